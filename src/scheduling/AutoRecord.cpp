// Data.ProcessAutoRecordReminders and the automatic mode of UI.OpenViewReminderWindow.
#include "scheduling/AutoRecord.h"

#include <QCoreApplication>
#include <QHash>

#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "scheduling/AdvanceReminder.h"
#include "scheduling/ReminderRecurrence.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpening.h"

namespace {

UI::ViewReminderFunction& viewOverride() {
  static UI::ViewReminderFunction f;
  return f;
}

UI::GeneralReminderViewer& generalViewer() {
  static UI::GeneralReminderViewer f;
  return f;
}

bool gRunning = false;

struct RunningGuard {
  RunningGuard() { gRunning = true; }
  ~RunningGuard() { gRunning = false; }
};

// One automatic reminder as the passes see it.
struct DueRow {
  qint64 id = -1;
  QDate date;
  QString repeat;
  QString description;
};

QList<DueRow> dueRows(Data::CWDatabase& db, const QDate& today) {
  QList<DueRow> rows;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, ReminderDate, AutoRecordDays, Repeat, Description FROM Reminders "
                     "WHERE AutoRecord = '1'"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const QDate date = Data::ReminderDay(rs->IdxField(2).StringValue());
    if (!date.isValid()) continue;
    // NULL reads as 0; the count carries across month and year ends.
    const qint64 days = rs->IdxField(3).IntegerValue();
    if (date.addDays(-days) > today) continue;
    rows.append({rs->IdxField(1).IntegerValue(), date, rs->IdxField(4).StringValue(),
                 rs->IdxField(5).StringValue()});
  }
  return rows;
}

}  // namespace

namespace Data {

AutoRecordRun ProcessAutoRecordReminders(CWDatabase& db, int maxOccurrences) {
  AutoRecordRun run;
  // A run in progress (a message of the transaction editor runs the event loop) or another
  // job's open transaction: this trigger does nothing now.
  if (gRunning || db.InTransaction() || !db.IsConnected()) return run;
  RunningGuard guard;
  run.started = true;
  QSet<qint64> leftOut;
  QHash<qint64, QDate> recordedOn;  // a run never records one reminder twice for one date
  try {
    for (;;) {
      const QDate today = Platform::Clock::today();
      bool recordedInPass = false;
      {
        UI::WaitCursorScope wait;
        for (const DueRow& row : dueRows(db, today)) {
          if (leftOut.contains(row.id)) continue;
          if (auto it = recordedOn.constFind(row.id); it != recordedOn.cend() && *it == row.date) {
            leftOut.insert(row.id);
            ++run.failed;
            continue;
          }
          if (Scheduling::NextOccurrence(row.date, row.repeat).step ==
              Scheduling::Occurrence::Stuck) {
            leftOut.insert(row.id);
            run.stuck.append(row.description);
            continue;
          }
          if (run.recorded >= maxOccurrences) {
            run.capped = true;
            break;
          }
          bool ok = false;
          {
            CompositeScope scope(db);
            ok = UI::OpenViewReminderWindow(db, row.id, true);
            ok = ok && scope.commit();
          }
          if (ok) {
            ++run.recorded;
            recordedOn.insert(row.id, row.date);
            recordedInPass = true;
          } else {
            leftOut.insert(row.id);
            ++run.failed;
          }
          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
      }
      if (run.capped || !recordedInPass) break;
    }
  } catch (const CWDatabaseException&) {
    // Already shown by the wrapper; what was recorded before stays recorded.
    run.databaseError = true;
  }
  if (!run.stuck.isEmpty())
    Platform::msgBox(QStringLiteral("These automatic reminders were not recorded because their "
                                    "schedule gives them no later date:\n\n%1\n\nEdit them to "
                                    "give them a schedule that moves on.")
                         .arg(run.stuck.join(QLatin1Char('\n'))));
  if (run.capped)
    Platform::msgBox(QStringLiteral("%1 automatic reminders were recorded. The occurrences "
                                    "still due will be recorded the next time reminders are "
                                    "processed.")
                         .arg(run.recorded));
  return run;
}

}  // namespace Data

namespace UI {

void setViewReminderFunction(ViewReminderFunction f) { viewOverride() = std::move(f); }
void setGeneralReminderViewer(GeneralReminderViewer f) { generalViewer() = std::move(f); }

bool OpenViewReminderWindow(Data::CWDatabase& db, qint64 reminderId, bool automatic) {
  if (viewOverride()) return viewOverride()(db, reminderId, automatic);
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT TransactionReminder, LoanReminder FROM Reminders WHERE ID = ?"),
      {reminderId});
  if (rs->AfterLastRow()) return false;
  const bool memo = !rs->IdxField(1).BooleanValue() && !rs->IdxField(2).BooleanValue();
  rs.reset();
  if (memo) {
    if (!automatic && generalViewer() && !generalViewer()(db, reminderId)) return false;
  } else {
    ItemWindowRequest r;
    r.kind = ItemKind::Transaction;
    r.reminderId = reminderId;
    r.recordWithoutShowing = automatic;
    r.hideAddMore = true;
    const qint64 result = OpenItemWindow(r);
    // 0 recorded, 3 the occurrence skipped; anything else leaves the reminder due.
    if (result != 0 && result != 3) return false;
  }
  const Data::AdvanceResult advanced = Data::UpdateReminder(db, reminderId, automatic);
  return advanced == Data::AdvanceResult::Moved || advanced == Data::AdvanceResult::Deleted;
}

}  // namespace UI
