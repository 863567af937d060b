// The date field's start value, shortcuts and short-year entry over Qt's date edit.
#include "ui/controls/CustomDateControl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "platform/services/Clock.h"
#include "ui/controls/DateFieldRules.h"
#include "platform/listbox/KeyText.h"

CustomDateControl::CustomDateControl(QWidget* parent) : QDateTimeEdit(parent) {
  setDisplayFormat(DateFieldRules::numericDateFormat(QLocale().dateFormat(QLocale::ShortFormat)));
  setCalendarPopup(true);
  // The earliest date the edit can hold; later years below 1000 are short ones.
  setMinimumDate(QDate(100, 1, 1));
  setDateValue(Platform::Clock::now());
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
  if (hasFocus()) const_cast<CustomDateControl*>(this)->commitTypedText();
  return dateTime();
}

void CustomDateControl::setDateValue(const QDateTime& value) {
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
  mKey.clear();
  emit GotFocus();
}

void CustomDateControl::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) commitTypedText();
  QDateTimeEdit::focusOutEvent(event);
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
  if (DateFieldRules::isShortcut(key) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    mKey = key;
    HandleKeyDown();
    event->accept();
    return;
  }
  const int code = Platform::keyCode(key);
  if (code == Platform::Keys::Return || code == Platform::Keys::Enter) commitTypedText();
  QDateTimeEdit::keyPressEvent(event);
}

void CustomDateControl::HandleKeyDown() {
  if (const auto value = DateFieldRules::applyShortcut(mKey, DateValue(), Platform::Clock::now()))
    setDateValue(*value);
}
