// Asking the user for a date, a date range or two date ranges in a small modal dialog. On OK
// the caller's dates take the chosen year, month and day at once and keep their time of day;
// on Cancel they are left as they were.
#pragma once

#include <QDateTime>

namespace UI {

bool OpenDateWindow(QDateTime& date);
bool OpenDateRangeWindow(QDateTime& start, QDateTime& end);
bool OpenTwoDateRangesWindow(QDateTime& start1, QDateTime& end1, QDateTime& start2,
                             QDateTime& end2);

}  // namespace UI
