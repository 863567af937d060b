#include "ui/FieldsFromStart.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace UI {

namespace {

class FieldsFromStart : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      if (ShowsFromStartOnLeaving(static_cast<QFocusEvent*>(event)->reason()))
        if (QLineEdit* field = FieldOf(watched); field && !field->text().isEmpty())
          // After the field's own handling (and a window's select-all as it opens): a text
          // selected whole keeps its selection with its start in view, not its end.
          QTimer::singleShot(0, field, [field = QPointer<QLineEdit>(field)] {
            if (field) ShowSelectedWholeFromStart(*field);
          });
      return false;
    }
    if (event->type() != QEvent::FocusOut) return false;
    if (!ShowsFromStartOnLeaving(static_cast<QFocusEvent*>(event)->reason())) return false;
    QLineEdit* field = FieldOf(watched);
    if (!field || field->text().isEmpty()) return false;
    // After the field's own handling of the keys leaving (a completion, a formatted figure),
    // which sets its text and with it its end in view.
    QTimer::singleShot(0, field, [field = QPointer<QLineEdit>(field)] {
      if (!field || field->hasFocus()) return;
      if (auto* box = qobject_cast<QComboBox*>(field->parentWidget()); box && box->hasFocus())
        return;
      field->setCursorPosition(0);
    });
    return false;
  }
};

QPointer<FieldsFromStart> gFields;

}  // namespace

bool ShowsFromStartOnLeaving(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

QLineEdit* FieldOf(QObject* widget) {
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return field;
  if (auto* box = qobject_cast<QComboBox*>(widget); box && box->isEditable())
    return box->lineEdit();
  return nullptr;
}

void ShowSelectedWholeFromStart(QLineEdit& field) {
  const int length = int(field.text().size());
  if (length == 0 || !field.hasSelectedText() || field.selectedText() != field.text() ||
      field.cursorPosition() != length)
    return;
  field.setSelection(length, -length);
}

void ShowFromStartUnlessFocused(QWidget* widget) {
  QLineEdit* field = widget ? FieldOf(widget) : nullptr;
  if (!field || field->hasFocus() || widget->hasFocus()) return;
  field->setCursorPosition(0);
}

void installFieldsFromStart() {
  if (gFields || !qApp) return;
  gFields = new FieldsFromStart(qApp);
  qApp->installEventFilter(gFields);
}

}  // namespace UI
