// Data.UpdateReminder: the next date by the recurrence rule, or the reminder's end.
#include "scheduling/AdvanceReminder.h"

#include <optional>

#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "platform/prompts/Prompts.h"
#include "platform/sqlite/SqlValues.h"
#include "scheduling/ReminderRecurrence.h"

namespace Data {

// " 2024-03-05 10:30" gives 5 March 2024. Empty or unreadable text gives an invalid date, which
// callers must test for; as an end date it means the reminder has no end.
QDate ReminderDay(const QString& stored) {
  return QDate::fromString(stored.trimmed().left(10), Qt::ISODate);
}

QString StuckReminderMessage(const QString& description) {
  return QStringLiteral(
             "The reminder \"%1\" has no later date by its schedule, so it was left on its "
             "date. Edit the reminder to give it a schedule that moves on.")
      .arg(description);
}

// The result starts as Stuck and changes only when the row is moved or deleted, so a missing row
// also answers Stuck, without a message. AutoRecord's advancedRow predicts the outcome by the same
// rule; a change here must be made there too.
AdvanceResult UpdateReminder(CWDatabase& db, qint64 reminderId, bool quiet,
                             const KnownReminder* known) {
  AdvanceResult result = AdvanceResult::Stuck;
  QString description;
  bool found = false;
  try {
    db.BeginTransactionSafe();
    std::optional<KnownReminder> read;
    if (known) {
      read = *known;
    } else {
      RecordSetPtr rs = db.SQLSelectSafe(
          QStringLiteral(
              "SELECT Description, ReminderDate, Repeat, EndDate FROM Reminders WHERE ID = ?"),
          {reminderId});
      if (!rs->AfterLastRow())
        read = KnownReminder{
            false, rs->IdxField(1).StringValue(), ReminderDay(rs->IdxField(2).StringValue()),
            Scheduling::Recurrence::parse(rs->IdxField(3).StringValue()), ReminderDay(rs->IdxField(4).StringValue())};
    }
    if (read) {
      found = true;
      description = read->description;
      const QDate date = read->date;
      const Scheduling::Occurrence next = Scheduling::NextOccurrence(date, read->repeat);
      const QDate end = read->endDate;
      // A reminder whose own date cannot be read is not deleted as ended; it stays in the file and
      // is answered as Stuck.
      if (next.step == Scheduling::Occurrence::Ended && date.isValid()) {
        DeleteReminderFromDB(db, reminderId);
        result = AdvanceResult::Deleted;
      } else if (next.step == Scheduling::Occurrence::Next) {
        db.SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET ReminderDate = ? WHERE ID = ?"),
                          {Platform::sqlDate(next.date), reminderId}, Data::CommitFlag::No);
        result = AdvanceResult::Moved;
        // The end date itself still counts: with an end of 30 June, a next date of 30 June is kept
        // and 1 July deletes the reminder. The update just made is in the same transaction, so the
        // passed date is never committed alone.
        if (end.isValid() && next.date > end) {
          DeleteReminderFromDB(db, reminderId);
          result = AdvanceResult::Deleted;
        }
      }
    }
    db.CommitTransactionSafe();
  } catch (const CWDatabaseException&) {
    db.RollbackTransactionSafe();
    return AdvanceResult::Failed;
  }
  // Asked after the commit, so the message box does not hold this function's own transaction open
  // while it waits.
  if (result == AdvanceResult::Stuck && found && !quiet)
    Platform::msgBox(StuckReminderMessage(description));
  return result;
}

}  // namespace Data
