// The date order an import proposes before it has a file to read: the one the user's own dates
// are written in.
#pragma once

#include <QString>
#include <QStringView>

class QLocale;

namespace ImportExport {

// The order ("mmddyy", "ddmmyy" or "yymmdd") of the day, month and year numbers in a date
// format of QLocale's kind: by the first field of each ("ddd" and "dddd" are weekday names,
// quoted text is literal). Year first is year/month/day; else the day before the month is
// day/month/year; else month/day/year. An empty format is that of a system without a short
// date, where dates are written year-month-day.
QString DateOrderOfFormat(QStringView format);
// The same for the locale's short date format.
QString DateOrderOfLocale(const QLocale& locale);

}  // namespace ImportExport
