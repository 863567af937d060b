// Data.ProcessAutoRecordReminders and the automatic mode of UI.OpenViewReminderWindow.
#include "scheduling/AutoRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <cmath>
#include <optional>

#include "core/money/AmountReading.h"
#include "data/CWDatabase.h"
#include "data/Lookups.h"
#include "data/PayeeMemory.h"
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
  Data::KnownReminder known;
  qint64 daysAhead = 0;  // recorded this many days before its date (0 when out of range)
  bool amountTooLarge = false;
  bool daysOutOfRange = false;
};

// A count out of the editor's range (an older file's) is never taken as it stands: the
// reminder is reported on its own day instead of recording far ahead.
bool dueBy(const DueRow& row, const QDate& today) {
  const QDate from = row.known.date.addDays(-row.daysAhead);
  return from.isValid() && from <= today;
}

// The row as its recorded occurrence's advance leaves it in the file (UpdateReminder's rule on
// the same reading): on its next date, or nothing once the reminder is gone.
std::optional<DueRow> advancedRow(DueRow row) {
  const Scheduling::Occurrence next = Scheduling::NextOccurrence(row.known.date, row.known.repeat);
  if (next.step != Scheduling::Occurrence::Next) return std::nullopt;
  if (row.known.endDate.isValid() && next.date > row.known.endDate) return std::nullopt;
  row.known.date = next.date;
  return row;
}

// A stored amount the money type holds (NULL is none); the form would otherwise record it
// clamped to the type's end.
bool heldByMoney(Platform::DatabaseField f) {
  if (f.IsNull()) return true;
  const double v = f.DoubleValue();
  return std::isfinite(v) && std::fabs(v) < 922337203685477.5807;
}

QList<DueRow> dueRows(Data::CWDatabase& db, const QDate& today) {
  QList<DueRow> rows;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, ReminderDate, AutoRecordDays, Repeat, Description, Withdrawal, "
                     "Deposit, LoanPayment, LoanEscrow, TransactionReminder, LoanReminder, "
                     "EndDate FROM Reminders WHERE AutoRecord = '1'"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const QDate date = Data::ReminderDay(rs->IdxField(2).StringValue());
    if (!date.isValid()) continue;
    // NULL reads as 0; the count carries across month and year ends.
    const qint64 days = rs->IdxField(3).IntegerValue();
    const bool daysOutOfRange = days < 0 || days > Data::kMaxAutoRecordDays;
    DueRow row;
    row.known.date = date;
    row.daysAhead = daysOutOfRange ? 0 : days;
    row.daysOutOfRange = daysOutOfRange;
    if (!dueBy(row, today)) continue;
    bool held = true;
    for (int column = 6; column <= 9; ++column) held = held && heldByMoney(rs->IdxField(column));
    row.id = rs->IdxField(1).IntegerValue();
    row.known.memo = !rs->IdxField(10).BooleanValue() && !rs->IdxField(11).BooleanValue();
    row.known.description = rs->IdxField(5).StringValue();
    row.known.repeat = Scheduling::Recurrence::parse(rs->IdxField(4).StringValue());
    row.known.endDate = Data::ReminderDay(rs->IdxField(12).StringValue());
    row.amountTooLarge = !held;
    rows.append(std::move(row));
  }
  return rows;
}

}  // namespace

namespace Data {

AutoRecordRun ProcessAutoRecordReminders(CWDatabase& db, int maxOccurrences,
                                         int batchOccurrences) {
  AutoRecordRun run;
  // A run in progress (a message of the transaction editor runs the event loop) or another
  // job's open transaction: this trigger does nothing now.
  if (gRunning || db.InTransaction() || !db.IsConnected()) return run;
  RunningGuard guard;
  RecordingRun recording(db);
  run.started = true;
  QSet<qint64> leftOut;
  QHash<qint64, QDate> recordedOn;  // a run never records one reminder twice for one date

  // The occurrences go to the file in batches, each one transaction (a durable commit per
  // occurrence would cost more than the recording): the batch is the outer scope, and each
  // occurrence a scope inside it, so the file only ever holds whole occurrences.
  // The payee memories and account dates the batch wrote are known while it is open.
  struct Batch {
    explicit Batch(CWDatabase& db) : scope(db), writes(db) {}
    CompositeScope scope;
    RepeatedMemoryWrites writes;
  };
  std::optional<Batch> batch;
  quint64 batchesBegun = 0;
  quint64 batchesEnded = 0;  // committed or taken back
  QElapsedTimer batchClock;
  // What the batch's occurrences changed in the run's own books, undone if it rolls back.
  QList<std::pair<qint64, std::optional<QDate>>> batchRecorded;
  const auto forgetBatch = [&] {
    run.recorded -= int(batchRecorded.size());
    for (auto it = batchRecorded.crbegin(); it != batchRecorded.crend(); ++it) {
      if (it->second)
        recordedOn.insert(it->first, *it->second);
      else
        recordedOn.remove(it->first);
    }
    batchRecorded.clear();
  };
  const auto commitBatch = [&] {
    if (!batch) return;
    const bool committed = batch->scope.commit();
    batch.reset();
    ++batchesEnded;
    if (!committed) forgetBatch();
    batchRecorded.clear();
    // The windows paint between batches, with no transaction of this run open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  // The next pass's due rows as this pass's recordings left them. Only the run writes to the
  // reminders while its batch is open, so they stand for what the file holds until a batch
  // ends; a replaced viewer may write anything, and its runs read the file at every pass.
  std::optional<QList<DueRow>> carried;
  QDate carriedFor;
  try {
    for (;;) {
      const QDate today = Platform::Clock::today();
      bool recordedInPass = false;
      {
        UI::WaitCursorScope wait;
        QList<DueRow> rows = carried && carriedFor == today && batch ? std::move(*carried)
                                                                     : dueRows(db, today);
        carried.reset();
        // Rows read inside an open batch are what the file holds until that batch ends.
        const quint64 readIn = batch ? batchesBegun : 0;
        const quint64 endedAtRead = batchesEnded;
        QList<DueRow> next;
        for (const DueRow& row : rows) {
          if (leftOut.contains(row.id)) continue;
          const QDate& date = row.known.date;
          if (auto it = recordedOn.constFind(row.id); it != recordedOn.cend() && *it == date) {
            leftOut.insert(row.id);
            ++run.failed;
            continue;
          }
          if (Scheduling::NextOccurrence(date, row.known.repeat).step ==
              Scheduling::Occurrence::Stuck) {
            leftOut.insert(row.id);
            run.stuck.append(row.known.description);
            continue;
          }
          if (row.amountTooLarge || row.daysOutOfRange) {
            leftOut.insert(row.id);
            (row.amountTooLarge ? run.tooLarge : run.badDays).append(row.known.description);
            continue;
          }
          if (run.recorded >= maxOccurrences) {
            run.capped = true;
            break;
          }
          if (!batch) {
            batch.emplace(db);
            ++batchesBegun;
            batchClock.start();
          }
          const bool current = readIn != 0 && readIn == batchesBegun;
          bool ok = false;
          {
            CompositeScope occurrence(db);
            ok = UI::OpenViewReminderWindow(db, row.id, true, current ? &row.known : nullptr);
            ok = ok && occurrence.commit();
          }
          if (ok) {
            ++run.recorded;
            const auto previous = recordedOn.constFind(row.id);
            batchRecorded.append(
                {row.id, previous == recordedOn.cend() ? std::nullopt : std::optional(*previous)});
            recordedOn.insert(row.id, date);
            recordedInPass = true;
            if (std::optional<DueRow> moved = advancedRow(row); moved && dueBy(*moved, today))
              next.append(std::move(*moved));
            if (batchRecorded.size() >= batchOccurrences ||
                batchClock.elapsed() >= kAutoRecordBatchMs)
              commitBatch();
          } else {
            // What the failed occurrence wrote can only leave with its batch; the batch's
            // other occurrences, their reminders not advanced either, are due again and are
            // recorded by the next pass.
            batch.reset();
            ++batchesEnded;
            if (!batchRecorded.isEmpty()) recordedInPass = true;
            forgetBatch();
            leftOut.insert(row.id);
            ++run.failed;
          }
        }
        if (batch && batchesEnded == endedAtRead && !viewOverride()) {
          carried = std::move(next);
          carriedFor = today;
        }
      }
      if (run.capped || !recordedInPass) break;
    }
    commitBatch();
  } catch (const CWDatabaseException&) {
    // Already shown by the wrapper; the batches committed before stay recorded, and the open
    // one, rolled back, is due again at the next run.
    batch.reset();
    forgetBatch();
    run.databaseError = true;
  }
  if (!run.stuck.isEmpty())
    Platform::msgBox(QStringLiteral("These automatic reminders were not recorded because their "
                                    "schedule gives them no later date:\n\n%1\n\nEdit them to "
                                    "give them a schedule that moves on.")
                         .arg(run.stuck.join(QLatin1Char('\n'))));
  if (!run.tooLarge.isEmpty())
    Platform::msgBox(QStringLiteral("These automatic reminders were not recorded because an "
                                    "amount is too large:\n\n%1\n\nAn amount can be at most "
                                    "%2. Edit them to give them an amount that can be recorded.")
                         .arg(run.tooLarge.join(QLatin1Char('\n')), MoneyText::largestAmountText()));
  if (!run.badDays.isEmpty())
    Platform::msgBox(QStringLiteral("These automatic reminders were not recorded because their "
                                    "days in advance are not from 0 to %2:\n\n%1\n\nEdit them "
                                    "to record them again.")
                         .arg(run.badDays.join(QLatin1Char('\n')))
                         .arg(kMaxAutoRecordDays));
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

bool OpenViewReminderWindow(Data::CWDatabase& db, qint64 reminderId, bool automatic,
                            const Data::KnownReminder* known) {
  if (viewOverride()) return viewOverride()(db, reminderId, automatic);
  if (!automatic) known = nullptr;
  bool memo = false;
  if (known) {
    memo = known->memo;
  } else {
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT TransactionReminder, LoanReminder FROM Reminders WHERE ID = ?"),
        {reminderId});
    if (rs->AfterLastRow()) return false;
    memo = !rs->IdxField(1).BooleanValue() && !rs->IdxField(2).BooleanValue();
  }
  if (memo) {
    if (!automatic && generalViewer() && !generalViewer()(db, reminderId)) return false;
  } else {
    ItemWindowRequest r;
    r.kind = ItemKind::Transaction;
    r.reminderId = reminderId;
    r.recordWithoutShowing = automatic;
    if (known) r.reminderDate = known->date;
    r.hideAddMore = true;
    const qint64 result = OpenItemWindow(r);
    // 0 recorded, 3 the occurrence skipped; anything else leaves the reminder due.
    if (result != 0 && result != 3) return false;
  }
  const Data::AdvanceResult advanced = Data::UpdateReminder(db, reminderId, automatic, known);
  return advanced == Data::AdvanceResult::Moved || advanced == Data::AdvanceResult::Deleted;
}

}  // namespace UI
