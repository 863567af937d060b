// The demo's date shift. The rows are walked and written back through their query's record set,
// one by one, yielding to the event loop after each so the window stays painted.
#include "setup/DemoDates.h"

#include "data/CWDatabase.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SqlValues.h"
#include "scheduling/ReminderRecurrence.h"

namespace Setup {

namespace {

constexpr int kDemoYear = 2012;

// The month a stored date moves to, or an invalid date when it stays.
using TargetRule = QDate (*)(const QDate& date, const QDate& now, const QDate& previous);

QDate transactionTarget(const QDate& date, const QDate& now, const QDate& previous) {
  if (date.year() != kDemoYear) return {};
  if (date.month() == 5) return now;
  if (date.month() == 4) return previous;
  return {};
}

QDate storedDate(const QString& stored) {
  return QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
}

void shiftColumn(Data::CWDatabase& db, const QString& table, const QString& column, TargetRule rule,
                 const QDate& now, const QDate& previous) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
  while (!rs->AfterLastRow()) {
    const QString stored = rs->Field(column).StringValue();
    const QDate target = rule(storedDate(stored), now, previous);
    if (target.isValid()) {
      Data::EditSafe(*rs, db);
      rs->Field(column).setStringValue(MoveStoredDate(stored, target));
      Data::UpdateSafe(*rs, db, false);
    }
    Platform::yieldToBackground();
    rs->MoveNext();
  }
}

// The reminders' dates, each placed by its own Repeat text.
void shiftReminders(Data::CWDatabase& db, const QDate& today) {
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT ReminderDate, Repeat FROM Reminders"));
  while (!rs->AfterLastRow()) {
    const QString stored = rs->Field(QStringLiteral("ReminderDate")).StringValue();
    const QDate target = DemoReminderDate(storedDate(stored),
                                          rs->Field(QStringLiteral("Repeat")).StringValue(), today);
    if (target.isValid()) {
      Data::EditSafe(*rs, db);
      rs->Field(QStringLiteral("ReminderDate"))
          .setStringValue(target.toString(QStringLiteral("yyyy-MM-dd")) + stored.mid(10));
      Data::UpdateSafe(*rs, db, false);
    }
    Platform::yieldToBackground();
    rs->MoveNext();
  }
}

}  // namespace

QDate DemoReminderDate(const QDate& stored, const QString& repeat, const QDate& today) {
  if (!stored.isValid() || stored.year() != kDemoYear || stored.month() != 5) return {};
  // The bundle's reminders fall due a day apart whatever their rules; moved by their day of
  // the month alone, a weekday's rule would not hold either.
  return Scheduling::FirstScheduledDay(MoveToMonth(stored, today),
                                       Scheduling::Recurrence::parse(repeat));
}

QDate MoveToMonth(const QDate& date, const QDate& target) {
  if (!date.isValid() || !target.isValid()) return date;
  const int lastDay = QDate(target.year(), target.month(), 1).daysInMonth();
  return QDate(target.year(), target.month(), std::min(date.day(), lastDay));
}

QString MoveStoredDate(const QString& stored, const QDate& target) {
  const QDate date = storedDate(stored);
  if (!date.isValid()) return stored;
  return MoveToMonth(date, target).toString(QStringLiteral("yyyy-MM-dd")) + stored.mid(10);
}

bool ShiftDemoDates(Data::CWDatabase& database, const QDate& today) {
  const QDate now(today.year(), today.month(), 1);
  const QDate previous = now.addMonths(-1);
  try {
    Data::Transaction transaction(database);
    shiftColumn(database, QStringLiteral("Transactions"), QStringLiteral("TransactionDate"),
                transactionTarget, now, previous);
    shiftReminders(database, today);
    // The securities' prices are as old as the last transaction, and move with it.
    shiftColumn(database, QStringLiteral("Investments"), QStringLiteral("PriceDate"),
                transactionTarget, now, previous);
    // The shift is the copy's latest change: the overview's "Last updated" shows it.
    database.SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = ? WHERE ID = 1"),
                            {Platform::sqlDateTime(Platform::Clock::now())}, Data::CommitFlag::No);
    transaction.commit();
    return true;
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper that raised it; the guard has rolled the shift back.
    return false;
  }
}

}  // namespace Setup
