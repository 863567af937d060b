// The user's own date order from a date format.
#include "importexport/DateOrderProposal.h"

#include <QLocale>

namespace ImportExport {

// Notes where the first day, month and year runs start and compares only those positions:
// "d.M.yyyy" gives 0, 2 and 4, so "ddmmyy".
QString DateOrderOfFormat(QStringView format) {
  if (format.trimmed().isEmpty()) return QStringLiteral("yymmdd");
  qsizetype day = -1, month = -1, year = -1;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == u'\'') {
      // "''" toggles twice: a quote character, in or out of quoted text.
      quoted = !quoted;
      ++i;
      continue;
    }
    // The run is taken whole: stepping letter by letter, the last two letters of "dddd" would pass
    // for a day number.
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if (!quoted) {
      if (c == u'd' && run <= 2 && day < 0) day = i;
      if (c == u'M' && month < 0) month = i;
      if (c == u'y' && year < 0) year = i;
    }
    i += run;
  }
  // A missing field (-1) comes after every present one, so "yyyy-MM" still counts as year first.
  const auto before = [](qsizetype a, qsizetype b) { return a >= 0 && (b < 0 || a < b); };
  if (before(year, month) && before(year, day)) return QStringLiteral("yymmdd");
  if (day >= 0 && before(day, month)) return QStringLiteral("ddmmyy");
  return QStringLiteral("mmddyy");
}

QString DateOrderOfLocale(const QLocale& locale) {
  return DateOrderOfFormat(locale.dateFormat(QLocale::ShortFormat));
}

}  // namespace ImportExport
