// The type-ahead combo box: when typing searches, the popup's placement and the keys, clicks
// and focus changes that move between the field, its popup and its own menu.
#include "ui/controls/AutoCompleteTextfield.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>

#include "platform/listbox/KeyText.h"
#include "ui/controls/AutoCompleteContainer.h"
#include "ui/controls/AutoCompleteMatching.h"
#include "ui/controls/SuggestionListPlace.h"

AutoCompleteTextfield_Class::AutoCompleteTextfield_Class(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // The typed text never becomes a row, and the combo box completes nothing inline.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->installEventFilter(this);
  view()->installEventFilter(this);
  connect(this, &QComboBox::editTextChanged, this, &AutoCompleteTextfield_Class::handleTextChanged);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (mFilling) return;
    mIgnoreTextChange = true;
    emit Change();
  });
}

AutoCompleteTextfield_Class::~AutoCompleteTextfield_Class() {
  // The popup lives in the window, not in the field.
  delete mContainer.data();
}

void AutoCompleteTextfield_Class::doOpen() {
  raiseOpen();
  setCompleter(nullptr);
}

void AutoCompleteTextfield_Class::showEvent(QShowEvent* event) {
  runOpen();
  QComboBox::showEvent(event);
}

// ---- Rows and items ----------------------------------------------------------------------------

void AutoCompleteTextfield_Class::addMenuRow(const QString& text) {
  const bool wasEmpty = count() == 0;
  const QString typed = currentText();
  mFilling = true;
  addItem(text);
  if (wasEmpty) {
    setCurrentIndex(-1);
    setEditText(typed);
  }
  mFilling = false;
}

void AutoCompleteTextfield_Class::AddRow(const QString& text) {
  addMenuRow(text);
  AutoCommandMainList << text;
}

void AutoCompleteTextfield_Class::AddRowSpecial(const QString& text, bool notInMenu,
                                                bool notSearchable) {
  if (!notInMenu) addMenuRow(text);
  if (!notSearchable) AutoCommandMainList << text;
}

void AutoCompleteTextfield_Class::DeleteRow(int index) {
  if (index < 0 || index >= count()) return;
  const QString text = itemText(index);
  const QString typed = currentText();
  const bool wasCurrent = currentIndex() == index;
  mFilling = true;
  removeItem(index);
  if (wasCurrent) {
    setCurrentIndex(-1);
    setEditText(typed);
  }
  mFilling = false;
  AutoCommandMainList.removeOne(text);
}

void AutoCompleteTextfield_Class::DeleteAllRows() {
  const QString typed = currentText();
  mFilling = true;
  clear();
  setEditText(typed);
  mFilling = false;
  if (mContainer) mContainer->DeleteAllRows();
  AutoCommandMainList.clear();
}

void AutoCompleteTextfield_Class::SetCursorToEnd() {
  setFocus(Qt::OtherFocusReason);
  lineEdit()->deselect();
  lineEdit()->setCursorPosition(int(lineEdit()->text().size()));
}

QStringList AutoCompleteTextfield_Class::SearchFor(const QString& text) {
  return AutoCompleteMatching::SearchFor(text, AutoCommandMainList, SearchStartPosition);
}

AutoComplete_Container* AutoCompleteTextfield_Class::AutoCompleteContainer() const {
  return mContainer;
}

bool AutoCompleteTextfield_Class::popupShown() const {
  return mContainer && mContainer->isVisible();
}

// ---- Searching as the text changes -------------------------------------------------------------

void AutoCompleteTextfield_Class::placeContainer(const QStringList& shown, int rowsShown) {
  // Under the field, its list as wide as the field at least and as its widest suggestion
  // wherever the window's part of the screen holds it.
  const QPoint origin = mapTo(window(), QPoint(0, 0));
  const QListWidget& list = *mContainer->AC_Listbox;
  UI::SuggestionListInput in;
  in.under = QRect(origin.x() - 2, origin.y() + height() - 1, width() + 5,
                   mContainer->rowHeight() * rowsShown + 6);
  in.widestText = UI::WidestSuggestion(list, shown);
  in.besideText = mContainer->RoomBesideText();
  in.scrollBar = shown.size() > rowsShown ? UI::ListScrollBarWidth(list) : 0;
  in.freeArea = UI::SuggestionFreeArea(*window());
  mContainer->setGeometry(UI::PlaceSuggestionList(in));
}

void AutoCompleteTextfield_Class::handleTextChanged() {
  if (mFilling) return;
  if (mIgnoreTextChange) {
    emit TextChanged();
    return;
  }
  if (currentText().isEmpty()) {
    if (mContainer) mContainer->hide();
    emit TextChanged();
    return;
  }
  if (IsPopped()) ClosePopup();
  if (!mContainer) {
    mContainer = new AutoComplete_Container(window());
    mContainer->pAutoCompleteTextField = this;
    mContainer->move(0, 0);
  }
  mContainer->show();
  mContainer->raise();
  mContainer->DeleteAllRows();
  if (SmallSystemFont) mContainer->useSmallSystemFont();

  const QStringList shown = whatToDisplay(SearchFor(currentText()));
  mContainer->DeleteAllRows();
  for (const QString& item : shown) mContainer->AddRow(item);
  const qint64 rows = std::min<qint64>(shown.size(), std::max<qint64>(ACListbox_MaxRows, 1));
  placeContainer(shown, int(rows));
  if (!shown.isEmpty()) {
    mContainer->AC_Listbox->setCurrentRow(0);
    mContainer->AC_Listbox->scrollToTop();
  } else {
    mContainer->hide();
  }
  emit TextChanged();
}

// ---- Keys -------------------------------------------------------------------------------------

bool AutoCompleteTextfield_Class::raiseKeyDown(const QString& key) {
  bool handled = false;
  emit KeyDown(key, &handled);
  return handled;
}

bool AutoCompleteTextfield_Class::raiseMouseDown(qint64 x, qint64 y) {
  bool handled = false;
  emit MouseDown(x, y, &handled);
  return handled;
}

bool AutoCompleteTextfield_Class::handleKeyDown(const QString& key) {
  if (raiseKeyDown(key)) return true;
  mIgnoreTextChange = false;
  const int code = Platform::keyCode(key);
  if (!popupShown() && code == Platform::Keys::Down) {
    showPopup();
    return true;
  }
  if (currentText().isEmpty() || !popupShown()) return false;
  QListWidget* list = mContainer->AC_Listbox;
  switch (code) {
    case Platform::Keys::Return:
    case Platform::Keys::Enter: {
      // Taking a suggestion is all the key does: the window's default button stays unpressed.
      // A text typed whole takes nothing new, and the key goes on as without the popup.
      const int row = list->currentRow();
      const bool typedWhole = row >= 0 && list->item(row)->text() == currentText();
      mContainer->UserSelected(row);
      return !typedWhole;
    }
    case Platform::Keys::Tab:
      mContainer->UserSelected(list->currentRow());
      return false;
    case Platform::Keys::Escape:
      mContainer->UserCanceled(false);
      return true;
    case Platform::Keys::Down:
      list->setFocus(Qt::OtherFocusReason);
      list->setCurrentRow(list->count() > 1 ? 1 : 0);
      return true;
    default:
      return false;
  }
}

bool AutoCompleteTextfield_Class::event(QEvent* event) {
  // A field that moves or widens while its suggestions show (an inline entry's column taking
  // room for the text being typed) keeps them under it.
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && mContainer &&
      mContainer->isVisible() && mContainer->AC_Listbox->count() > 0) {
    const bool handled = QComboBox::event(event);
    QStringList shown;
    for (int i = 0; i < mContainer->AC_Listbox->count(); ++i)
      shown << mContainer->AC_Listbox->item(i)->text();
    placeContainer(shown,
                   int(std::min<qint64>(shown.size(), std::max<qint64>(ACListbox_MaxRows, 1))));
    return handled;
  }
  // Tab moves the focus before any key handler sees it; the field must see it first.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      if (handleKeyDown(Platform::keyText(key))) {
        key->accept();
        return true;
      }
    }
  }
  return QComboBox::event(event);
}

void AutoCompleteTextfield_Class::keyPressEvent(QKeyEvent* event) {
  const QString key = Platform::keyText(event);
  if (!key.isEmpty() && handleKeyDown(key)) {
    event->accept();
    return;
  }
  switch (event->key()) {
    // In a text field these keys move no row: the menu's rows change only by choosing.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (!(event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  QComboBox::keyPressEvent(event);
}

// ---- Focus and mouse --------------------------------------------------------------------------

void AutoCompleteTextfield_Class::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Opening the own menu or another window is no focus change of the form.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason ||
      view()->isVisible())
    return;
  mIgnoreTextChange = true;
  if (popupShown()) {
    delete mTimer2;
    mTimer2 = new QTimer(this);
    mTimer2->setSingleShot(true);
    mTimer2->setInterval(100);
    connect(mTimer2, &QTimer::timeout, this, &AutoCompleteTextfield_Class::HandleLostFocus);
    mTimer2->start();
  }
  mPopped = false;
  raiseLostFocus();
}

void AutoCompleteTextfield_Class::HandleLostFocus() {
  if (mContainer && window()->focusWidget() != mContainer->AC_Listbox) CloseAutocomplete();
}

bool AutoCompleteTextfield_Class::handleMouseDown(qint64 x, qint64 y) {
  if (raiseMouseDown(x, y)) return true;
  if (x >= width() - 20) {  // the arrow button
    mIgnoreTextChange = true;
    mPopped = true;
    CloseAutocomplete();
  }
  return false;
}

void AutoCompleteTextfield_Class::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && handleMouseDown(at.x(), at.y())) {
    event->accept();
    return;
  }
  QComboBox::mousePressEvent(event);
}

QRect AutoCompleteTextfield_Class::textRoom() const {
  // The line edit's own margins: its contents, its text margins and two pixels a side.
  const QLineEdit& edit = *lineEdit();
  const QMargins margins = edit.textMargins();
  return edit.contentsRect().adjusted(margins.left() + 2, margins.top(), -margins.right() - 2,
                                      -margins.bottom());
}

QString AutoCompleteTextfield_Class::ShownText() const {
  const QLineEdit* edit = lineEdit();
  if (!edit) return currentText();
  if (edit->isEnabled()) return edit->text();
  return edit->fontMetrics().elidedText(edit->text(), Qt::ElideRight, textRoom().width());
}

bool AutoCompleteTextfield_Class::eventFilter(QObject* watched, QEvent* event) {
  // A disabled field shows its text from the start, a long name by its beginning and "…" (the
  // line edit itself would show whatever its scrolling last left in sight).
  if (watched == lineEdit() && event->type() == QEvent::Paint && !lineEdit()->isEnabled()) {
    QLineEdit& edit = *lineEdit();
    if (edit.cursorPosition() != 0) edit.setCursorPosition(0);
    const QString shown = ShownText();
    if (shown != edit.text()) {
      QPainter painter(&edit);
      painter.fillRect(edit.rect(), edit.palette().brush(QPalette::Base));
      painter.setPen(edit.palette().color(QPalette::Text));
      painter.setFont(edit.font());
      painter.drawText(textRoom(), Qt::AlignLeft | Qt::AlignVCenter, shown);
      return true;
    }
  }
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = lineEdit()->mapTo(this, mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && handleMouseDown(at.x(), at.y())) return true;
  } else if (watched == view() && event->type() == QEvent::KeyPress) {
    // Typing while the own menu is open closes it and types into the field, which searches.
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (!text.isEmpty() && text.front().isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      hidePopup();
      setFocus(Qt::OtherFocusReason);
      QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), text);
      QCoreApplication::sendEvent(this, &copy);
      return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

// ---- The two lists ----------------------------------------------------------------------------

void AutoCompleteTextfield_Class::showPopup() {
  mPopped = true;
  CloseAutocomplete();  // the menu and the suggestions never show together
  QComboBox::showPopup();
}

void AutoCompleteTextfield_Class::hidePopup() {
  // A row picked from the menu changes the text; that change must not search.
  mIgnoreTextChange = true;
  mPopped = false;
  QComboBox::hidePopup();
}

void AutoCompleteTextfield_Class::CloseAutocomplete() {
  if (popupShown()) mContainer->UserCanceled(false);
}

void AutoCompleteTextfield_Class::ClosePopup() {
  const int start = lineEdit()->selectionStart();
  const int length = int(lineEdit()->selectedText().size());
  const int cursor = lineEdit()->cursorPosition();
  QComboBox::hidePopup();
  setFocus(Qt::OtherFocusReason);
  if (start >= 0) {
    lineEdit()->setSelection(start, length);
  } else {
    lineEdit()->setCursorPosition(cursor);
  }
  mPopped = false;
}
