// The one source of "today" and "now". Tests fix it; everything that depends on the date
// (reminders, date ranges, backups, reports) asks here.
#pragma once

#include <QDate>
#include <QDateTime>

namespace Platform::Clock {

QDateTime now();
QDate today();
// Fixes the clock at a moment (an invalid date-time lets it run again).
void setNow(const QDateTime& fixed);
void reset();

}  // namespace Platform::Clock
