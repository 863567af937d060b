// Moving a reminder on once its occurrence has been recorded, acknowledged or skipped.
#pragma once

#include <QDate>
#include <QString>

#include "scheduling/ReminderRecurrence.h"

namespace Data {
class CWDatabase;

enum class AdvanceResult {
  Moved,    // the reminder has its next date
  Deleted,  // it had no further occurrence (one-time, or past its end date) and is gone
  Stuck,    // its schedule gives no later date (or the row cannot be read): nothing changed
  Failed,   // a database error was shown and everything rolled back
};

// A due reminder as a caller read it inside the transaction that records and advances its
// occurrence: what the file still holds until that transaction ends, so it is not read again.
struct KnownReminder {
  bool memo = false;  // neither a transaction nor a loan reminder
  QString description;
  QDate date;  // as ReminderDay reads it
  // Parsed once where it was read: a run steps each reminder many times.
  Scheduling::Recurrence repeat;
  QDate endDate;
};

// Gives the reminder its next date ("YYYY-MM-DD") or deletes it with its split lines and tag
// links, in one transaction (inside a CompositeScope it joins the scope's). A database error
// is shown, rolled back and answered as Failed; a failing rollback raises CWDatabaseException.
// A reminder that would not move is left as it was and said so, unless `quiet`. With `known`
// its schedule is taken from there.
AdvanceResult UpdateReminder(CWDatabase& db, qint64 reminderId, bool quiet = false,
                             const KnownReminder* known = nullptr);

// Reminder dates are days: the date part of a stored value, whatever time it carries.
QDate ReminderDay(const QString& stored);

// Shown when a reminder's schedule gives it no later date.
QString StuckReminderMessage(const QString& description);

}  // namespace Data
