// Moving the demo data file's dates to the present: it was recorded in April and May 2012, and
// opening it makes May the current month and April the month before.
#pragma once

#include <QDate>
#include <QString>

namespace Data {
class CWDatabase;
}

namespace Setup {

// The date with the target's month and year and its own day, or the target month's last day
// when that month is shorter: a day never spills into the month after.
QDate MoveToMonth(const QDate& date, const QDate& target);

// A stored date text moved to the target month, keeping a time of day that follows the date;
// the text unchanged when it holds no date.
QString MoveStoredDate(const QString& stored, const QDate& target);

// The date the demo gives a reminder stored on `stored` with that Repeat text: one of May 2012
// moves to today's month, then on to the first day of its schedule from its own day there, so
// that it falls due no earlier than the demo meant and it and the dates the calendar projects
// from it lie on its schedule; any other stays (invalid).
QDate DemoReminderDate(const QDate& stored, const QString& repeat, const QDate& today);

// Moves the transactions and the securities' price dates of May 2012 to today's month and those
// of April 2012 to the month before, and the reminders of May 2012 to today's month on their
// schedules (DemoReminderDate), all in one transaction. False when a database failure (already
// shown) rolled everything back.
bool ShiftDemoDates(Data::CWDatabase& database, const QDate& today);

}  // namespace Setup
