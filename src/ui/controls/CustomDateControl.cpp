// The date field's start value, shortcuts and short-year entry over Qt's date edit.
#include "ui/controls/CustomDateControl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/strings/Strings.h"
#include "platform/listbox/KeyText.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "ui/controls/DateFieldRules.h"

CustomDateControl::CustomDateControl(QWidget* parent) : QDateTimeEdit(parent) {
  setDisplayFormat(DateFieldRules::numericDateFormat(QLocale().dateFormat(QLocale::ShortFormat)));
  setCalendarPopup(true);
  // The earliest date the edit can hold; later years below 1000 are short ones.
  setMinimumDate(QDate(100, 1, 1));
  setDateTime(Platform::Clock::now());
}

QString WidestDateText(const QString& format, const QFontMetrics& metrics) {
  auto widestOf = [&](int from, int to, int digits) {
    QString widest;
    for (int v = from; v <= to; ++v) {
      const QString text = QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0'));
      if (widest.isEmpty() || metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
        widest = text;
    }
    return widest;
  };
  QString out;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format.at(i);
    qsizetype run = 1;
    while (i + run < format.size() && format.at(i + run) == c) ++run;
    const int digits = run >= 2 ? 2 : 1;
    if (c == QLatin1Char('d')) {
      out += widestOf(1, 31, digits);
    } else if (c == QLatin1Char('M')) {
      out += widestOf(1, 12, digits);
    } else if (c == QLatin1Char('y')) {
      // Any digit may stand anywhere in a year the field shows (0100 to 9999).
      out += widestOf(0, 9, 1).repeated(run >= 3 ? 4 : 2);
    } else {
      out += QString(c).repeated(run);
    }
    i += run;
  }
  return out;
}

int CustomDateControl::LeastWidth() const {
  const QFontMetrics metrics(font());
  const int text = metrics.horizontalAdvance(WidestDateText(displayFormat(), metrics));
  // What the style keeps of the field's width for its frame and drop-down button: the line
  // edit gets the rest.
  QStyleOptionComboBox option;
  option.initFrom(this);
  option.editable = true;
  option.frame = true;
  option.subControls = QStyle::SC_ComboBoxEditField;
  constexpr int kProbe = 400;
  option.rect = QRect(0, 0, kProbe, std::max(height(), sizeHint().height()));
  const int edit =
      style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
          .width();
  // The line edit's own: 2 points each side of its text, its text margins, and the cursor.
  const QMargins margins = lineEdit()->textMargins();
  return kProbe - edit + 2 * 2 + margins.left() + margins.right() + 1 + text;
}

int CustomDateControl::LeastWidthIn(const QFont& font) {
  // One field measured per font and way dates read: a register's fill asks on every refresh.
  static QHash<QString, int> measured;
  const QString key = font.key() + QLatin1Char('|') + QLocale().dateFormat(QLocale::ShortFormat) +
                      QLatin1Char('|') + QApplication::style()->name();
  if (const auto it = measured.constFind(key); it != measured.constEnd()) return *it;
  CustomDateControl probe;
  probe.setFont(font);
  const int width = probe.LeastWidth();
  measured.insert(key, width);
  return width;
}

QDateTime CustomDateControl::safeDateValue(const QDateTime& value) {
  return DateFieldRules::safeDateValue(value);
}

void CustomDateControl::commitTypedText() {
  const QString typed = lineEdit()->text();
  const QString expanded = DateFieldRules::expandShortYear(typed, displayFormat());
  if (expanded != typed) lineEdit()->setText(expanded);
  interpretText();
}

QDateTime CustomDateControl::DateValue() const {
  // An owner reading the field while the user is still in it sees what was typed.
  if (mTyped) {
    if (const auto typed = mTyped->value(date())) return QDateTime(*typed, time());
    return dateTime();
  }
  if (hasFocus()) const_cast<CustomDateControl*>(this)->commitTypedText();
  return dateTime();
}

QValidator::State CustomDateControl::validate(QString& text, int& pos) const {
  if (mTyped) return QValidator::Intermediate;
  return QDateTimeEdit::validate(text, pos);
}

void CustomDateControl::showTyping() {
  // The spin box must not read the half-typed text as a date of its own.
  const QSignalBlocker blocker(lineEdit());
  const QString text = mTyped->text();
  lineEdit()->setText(text);
  lineEdit()->setCursorPosition(int(text.size()));
}

void CustomDateControl::commitTyping() {
  if (!mTyped) return;
  const std::optional<QDate> typed = mTyped->value(date());
  if (!typed) {
    // Kept as typed: falling back to the date shown before would record a day nobody chose.
    Platform::beep();
    showTyping();
    return;
  }
  mTyped.reset();
  setDateTime(QDateTime(*typed, time()));
}

std::optional<QString> CustomDateControl::ImpossibleDateText() const {
  if (!mTyped || mTyped->value(date())) return std::nullopt;
  return mTyped->text();
}

bool CustomDateControl::ConfirmDateExists() {
  const std::optional<QString> impossible = ImpossibleDateText();
  if (!impossible) return true;
  Platform::msgBox(Strings::kTheDateDoesNotExist().arg(
      *impossible, QLocale().toString(Platform::Clock::now().date(), displayFormat())));
  setFocus(Qt::OtherFocusReason);
  // Selected to be typed over, also where Return in the field asked and the focus never left.
  showTyping();
  lineEdit()->selectAll();
  return false;
}

bool CustomDateControl::DatesExist(std::initializer_list<CustomDateControl*> fields) {
  for (CustomDateControl* field : fields)
    if (field && !field->ConfirmDateExists()) return false;
  return true;
}

void CustomDateControl::keepImpossibleText() {
  if (ImpossibleDateText() && lineEdit()->text() != mTyped->text()) showTyping();
}

void CustomDateControl::selectWholeText() {
  // The text typed so far stays as it is, selected, so the next digit starts a new date.
  const QSignalBlocker blocker(lineEdit());
  lineEdit()->selectAll();
}

bool CustomDateControl::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
    // Ctrl+A is the field's even where its window has a Select All of its own.
    event->accept();
    return true;
  }
  return QDateTimeEdit::event(event);
}

bool CustomDateControl::wholeTextSelected() const {
  const QLineEdit* edit = lineEdit();
  return edit->hasSelectedText() && edit->selectedText().size() == edit->text().size();
}

bool CustomDateControl::typeKey(const QString& key) {
  if (key.size() != 1) return false;
  const QChar c = key.front();
  if (c >= u'0' && c <= u'9') {
    // Typing over a selection starts afresh, at the selection's first section.
    if (mTyped && lineEdit()->hasSelectedText()) mTyped.reset();
    if (!mTyped) {
      mTyped.emplace(displayFormat());
      QStringList earlier;
      int current = currentSectionIndex();
      if (wholeTextSelected() || lineEdit()->text().isEmpty()) {
        current = 0;
      } else if (lineEdit()->hasSelectedText()) {
        const QString shown = lineEdit()->text();
        const int from = lineEdit()->selectionStart();
        current = 0;
        for (int i = 0; i < from && i < shown.size(); ++i)
          if (!shown.at(i).isDigit() && (i == 0 || shown.at(i - 1).isDigit())) ++current;
        current = std::min(current, sectionCount() - 1);
      }
      for (int i = 0; i < current && i < sectionCount(); ++i) earlier << sectionText(sectionAt(i));
      mTyped->start(std::max(current, 0), earlier);
    }
    if (!mTyped->typeDigit(c)) Platform::beep();
    showTyping();
    return true;
  }
  const int code = Platform::keyCode(key);
  if (!mTyped && (code == Platform::Keys::Backspace || code == Platform::Keys::Delete) &&
      (wholeTextSelected() || lineEdit()->text().isEmpty())) {
    // Clearing the whole date begins a new one; leaving it empty keeps the date it had.
    mTyped.emplace(displayFormat());
    mTyped->start(0, {});
    showTyping();
    return true;
  }
  if (!mTyped && code == Platform::Keys::Backspace && !lineEdit()->hasSelectedText() &&
      lineEdit()->cursorPosition() == lineEdit()->text().size()) {
    // From the end of the shown date Backspace erases it as typed text, through its
    // separators, where the spin box would stop at each section.
    mTyped.emplace(displayFormat());
    mTyped->resume(lineEdit()->text());
    mTyped->backspace();
    showTyping();
    return true;
  }
  if (!mTyped) return false;
  if (DateFieldRules::TypedDate::isSeparatorKey(key, displayFormat())) {
    mTyped->typeSeparator();
    showTyping();
    return true;
  }
  if (Platform::keyCode(key) == Platform::Keys::Backspace) {
    mTyped->backspace();
    showTyping();
    return true;
  }
  return false;
}

void CustomDateControl::mousePressEvent(QMouseEvent* event) {
  commitTyping();
  QDateTimeEdit::mousePressEvent(event);
}

bool CustomDateControl::focusNextPrevChild(bool next) {
  commitTyping();
  return QWidget::focusNextPrevChild(next);
}

void CustomDateControl::setDateValue(const QDateTime& value) {
  // The open step sets today: it runs before any owner's value, never over it, so a window
  // that fills its date before it is first shown keeps that date.
  runOpen();
  mTyped.reset();
  // The edit holds no year before 100; such a year is a short one.
  if (value.isValid() && value.date().year() < 100) {
    const QDate date = value.date();
    setDateTime(QDateTime(QDate(date.year() + 2000, date.month(), date.day()), value.time()));
    return;
  }
  setDateTime(value);
}

void CustomDateControl::doOpen() {
  setDateValue(Platform::Clock::now());
  emit Open();
}

void CustomDateControl::showEvent(QShowEvent* event) {
  runOpen();
  QDateTimeEdit::showEvent(event);
}

void CustomDateControl::focusInEvent(QFocusEvent* event) {
  QDateTimeEdit::focusInEvent(event);
  if (ImpossibleDateText()) {
    // Back in the field, the date that does not exist is shown selected, to be typed over.
    showTyping();
    lineEdit()->selectAll();
  }
  mKey.clear();
  emit GotFocus();
}

bool CustomDateControl::restoreImpossibleText() {
  if (mKeepsImpossibleText || !ImpossibleDateText()) return false;
  Platform::beep();
  mTyped.reset();
  const QSignalBlocker blocker(lineEdit());
  lineEdit()->setText(textFromDateTime(dateTime()));
  return true;
}

void CustomDateControl::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) {
    commitTyping();
    restoreImpossibleText();
    if (!mTyped) commitTypedText();
  }
  QDateTimeEdit::focusOutEvent(event);
  keepImpossibleText();
  emit LostFocus();
}

void CustomDateControl::keyPressEvent(QKeyEvent* event) {
  const QString key = Platform::keyText(event);
  bool handled = false;
  emit KeyDown(key, &handled);
  if (handled) {
    event->accept();
    return;
  }
  mKey.clear();
  if (event->matches(QKeySequence::SelectAll)) {
    selectWholeText();
    event->accept();
    return;
  }
  const bool plain =
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  // Typing comes first: where the locale separates with "-", it separates while a date is
  // being typed and is the previous-day key otherwise.
  if (plain && typeKey(key)) {
    event->accept();
    return;
  }
  if (DateFieldRules::isShortcut(key) && plain) {
    commitTyping();
    mKey = key;
    HandleKeyDown();
    event->accept();
    return;
  }
  // Any other key ends the typing: Return, Tab, the arrows see the typed date.
  commitTyping();
  const int code = Platform::keyCode(key);
  if ((code == Platform::Keys::Return || code == Platform::Keys::Enter) &&
      restoreImpossibleText()) {
    // The user sees the date put back before anything is done with it.
    event->accept();
    return;
  }
  if (mTyped) {
    // A date that does not exist stays for the owner to refuse; the key goes on to the window
    // (Return to its default button, Escape to its cancel button).
    event->ignore();
    return;
  }
  if (code == Platform::Keys::Return || code == Platform::Keys::Enter) commitTypedText();
  QDateTimeEdit::keyPressEvent(event);
}

void CustomDateControl::HandleKeyDown() {
  if (const auto value = DateFieldRules::applyShortcut(mKey, DateValue(), Platform::Clock::now()))
    setDateValue(*value);
}
