// The payee and category combo boxes over the type-ahead combo box.
#include "ui/controls/CustomComboBox.h"

#include <QAbstractItemView>
#include <QTimer>

#include "platform/listbox/KeyText.h"
#include "ui/ComboSelection.h"

// Sets how the type-ahead searches and, shortly after a Down key or a click on the arrow, lines
// the menu up with the typed text. The owner is asked first; a key or click it takes starts no
// timer.
CustomComboBox::CustomComboBox(QWidget* parent) : AutoCompleteTextfield_Class(parent) {}

void CustomComboBox::raiseOpen() {
  SearchStartPosition = 0;
  UseWordSegments = 1;
  // Comes after the defaults, so that a subclass can replace them, as CategoryComboBox does.
  raiseOwnOpen();
}

void CategoryComboBox::raiseOwnOpen() {
  // A subcategory's name finds the entry written as parent, colon, subcategory.
  SearchStartPosition = 1;
  emit Open();
}

void CustomComboBox::startTimer() {
  // A second start within 100 ms drops the pending one, so foo runs once, counted from the last.
  delete mTimer;
  mTimer = new QTimer(this);
  mTimer->setSingleShot(true);
  mTimer->setInterval(100);
  connect(mTimer, &QTimer::timeout, this, &CustomComboBox::foo);
  mTimer->start();
}

bool CustomComboBox::raiseKeyDown(const QString& key) {
  if (AutoCompleteTextfield_Class::raiseKeyDown(key)) return true;
  if (Platform::keyCode(key) == Platform::Keys::Down) startTimer();
  return false;
}

bool CustomComboBox::raiseMouseDown(qint64 x, qint64 y) {
  if (AutoCompleteTextfield_Class::raiseMouseDown(x, y)) return true;
  if (x >= width() - 17) startTimer();  // the arrow button
  return false;
}

void CustomComboBox::raiseLostFocus() {
  // Before the signal, so owners find the selection already settled.
  UI::EnsureComboSelection(this);
  emit LostFocus();
}

void CustomComboBox::foo() {
  UI::EnsureComboSelection(this);
  // The index is -1 when no row is selected; the view then stays as it is.
  if (currentIndex() >= 0) {
    const QModelIndex index = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    view()->setCurrentIndex(index);
    view()->scrollTo(index);
  }
}
