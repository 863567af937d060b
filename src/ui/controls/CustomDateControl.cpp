#include "ui/controls/CustomDateControl.h"

#include <QLocale>

#include "platform/services/Clock.h"

namespace {

// The system's short date with a four-digit year.
QString fourDigitYearFormat() {
  QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return format;
}

}  // namespace

CustomDateControl::CustomDateControl(QWidget* parent) : QDateTimeEdit(parent) {
  setDisplayFormat(fourDigitYearFormat());
  setCalendarPopup(true);
  setMinimumDate(QDate(100, 1, 1));
  setDateValue(Platform::Clock::now());
}

QDateTime CustomDateControl::safeDateValue(const QDateTime& value) {
  QDate date = value.date();
  if (QString::number(date.year()).size() < 4) date = QDate(date.year() + 2000, date.month(), date.day());
  return QDateTime(date, QTime(0, 0, 0));
}

void CustomDateControl::doOpen() {
  setDateValue(Platform::Clock::now());
  emit Open();
}

void CustomDateControl::showEvent(QShowEvent* event) {
  runOpen();
  QDateTimeEdit::showEvent(event);
}
