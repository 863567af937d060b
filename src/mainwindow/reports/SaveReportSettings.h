// The stored form of a report's settings in SavedReports: a filter's selection as "all",
// "tax-related" or its checked ids, and a date range as two SQL dates.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "mainwindow/pages/ReportFilterState.h"

namespace SaveReportSettings {

// "all" when <All> is checked; for the categories "tax-related" when <Tax-related> is;
// otherwise the checked ids (0 for <Blank>) in row order joined by ",".
QString SelectionText(const ReportFilterList& list);
// The same of a request's lists: whether <All> and <Tax-related> were checked, and the ids.
QString SelectionText(bool all, bool taxRelated, const QList<qint64>& ids);
// "YYYY-MM-DD:YYYY-MM-DD".
QString RangeText(const QDate& start, const QDate& end);
// The span of column ranges given newest first: the oldest start to the newest end.
QString OverallRange(const QStringList& ranges);

}  // namespace SaveReportSettings
