// Data.UpdateReminder: the next date by the recurrence rule, or the reminder's end.
#include "scheduling/AdvanceReminder.h"

#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "platform/prompts/Prompts.h"
#include "scheduling/ReminderRecurrence.h"

namespace Data {

QDate ReminderDay(const QString& stored) {
  return QDate::fromString(stored.trimmed().left(10), Qt::ISODate);
}

QString StuckReminderMessage(const QString& description) {
  return QStringLiteral(
             "The reminder \"%1\" has no later date by its schedule, so it was left on its "
             "date. Edit the reminder to give it a schedule that moves on.")
      .arg(description);
}

AdvanceResult UpdateReminder(CWDatabase& db, qint64 reminderId, bool quiet) {
  AdvanceResult result = AdvanceResult::Stuck;
  QString description;
  bool found = false;
  try {
    db.BeginTransactionSafe();
    RecordSetPtr rs =
        db.SQLSelectSafe(QStringLiteral("SELECT * FROM Reminders WHERE ID = ?"), {reminderId});
    if (!rs->AfterLastRow()) {
      found = true;
      description = rs->Field(QStringLiteral("Description")).StringValue();
      const QDate date = ReminderDay(rs->Field(QStringLiteral("ReminderDate")).StringValue());
      const Scheduling::Occurrence next =
          Scheduling::NextOccurrence(date, rs->Field(QStringLiteral("Repeat")).StringValue());
      const QString endText = rs->Field(QStringLiteral("EndDate")).StringValue();
      const QDate end = ReminderDay(endText);
      if (next.step == Scheduling::Occurrence::Ended && date.isValid()) {
        DeleteReminderFromDB(db, reminderId);
        result = AdvanceResult::Deleted;
      } else if (next.step == Scheduling::Occurrence::Next) {
        EditSafe(*rs, db);
        rs->Field(QStringLiteral("ReminderDate"))
            .setStringValue(next.date.toString(QStringLiteral("yyyy-MM-dd")));
        UpdateSafe(*rs, db, false);
        result = AdvanceResult::Moved;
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
  if (result == AdvanceResult::Stuck && found && !quiet)
    Platform::msgBox(StuckReminderMessage(description));
  return result;
}

}  // namespace Data
