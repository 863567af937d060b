// The short date text of the default locale, or of the test override.
#include "platform/format/DateFormat.h"

#include <QLocale>
#include <QMutex>

namespace Platform {

namespace {
QMutex gMutex;
std::optional<QString> gOverride;
}  // namespace

QString systemShortDate(const QDate& date) {
  std::optional<QString> format;
  {
    QMutexLocker lock(&gMutex);
    format = gOverride;
  }
  const QLocale locale;
  if (format) return format->isEmpty() ? QString() : locale.toString(date, *format);
  return locale.toString(date, QLocale::ShortFormat);
}

QString systemShortDateFormat() {
  {
    QMutexLocker lock(&gMutex);
    if (gOverride) return *gOverride;
  }
  return QLocale().dateFormat(QLocale::ShortFormat);
}

void setShortDateFormatOverride(const std::optional<QString>& format) {
  QMutexLocker lock(&gMutex);
  gOverride = format;
}

}  // namespace Platform
