// Reminders on the generated file with its reminders of every recurrence: automatic recording of
// 1,000 due occurrences (100 weekly reminders ten weeks behind), each read into the draft the
// transaction form records, next to bare inserts of the same transactions with the same
// reminder updates, one transaction per occurrence; and the next-occurrence step over ten
// years of every reminder of the file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "scheduling/AutoRecord.h"
#include "scheduling/ReminderRecurrence.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionWindows.h"

namespace {

constexpr int kReminders = 100;
constexpr int kWeeksBehind = 9;  // ten occurrences each, today's included
const QDate kToday(2026, 6, 1);

Bench::GeneratedDataFile& generated() {
  static Bench::GeneratedDataFile f = [] {
    Bench::DataGeneratorOptions o;
    o.richData = true;
    auto made = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("reminders.cwd")), o);
    if (made.path.isEmpty()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    return made;
  }();
  return f;
}

// A fresh copy of the generated file with the due automatic reminders, connected as the
// application's file.
std::shared_ptr<Data::CWDatabase> freshCopy() {
  const QString copy = QDir(Bench::scratchFolder()).filePath(QStringLiteral("reminders-run.cwd"));
  QFile::remove(copy);
  QFile::copy(generated().path, copy);
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(copy);
  if (!db->Connect()) std::exit(1);
  const Bench::GeneratedDataFile& g = generated();
  db->SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET AutoRecord = 0"), false);
  Data::Transaction t(*db);
  for (int i = 0; i < kReminders; ++i)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "LoanReminder, AccountID, PayeeID, CategoryID, Withdrawal, Repeat, "
                       "AutoRecord, AutoRecordDays) VALUES ('Bench', ?, 1, 0, ?, ?, ?, 12.5, "
                       "'0,7', 1, 0)"),
        {kToday.addDays(-7 * kWeeksBehind).toString(Qt::ISODate), g.checking,
         g.payeeIds.at(i % g.payeeIds.size()), g.categoryIds.at(i % g.categoryIds.size())},
        false);
  t.commit();
  app().MainDatabase = db;
  return db;
}

qint64 transactions(Data::CWDatabase& db) {
  return db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
}

void BM_AutoRecord(benchmark::State& state) {
  Platform::Clock::setNow(QDateTime(kToday, QTime(9, 0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshCopy();
    const qint64 before = transactions(*db);
    state.ResumeTiming();
    const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
    state.PauseTiming();
    if (run.recorded != kReminders * (kWeeksBehind + 1) ||
        transactions(*db) - before != run.recorded)
      state.SkipWithError("not every occurrence was recorded");
    state.counters["rows"] = run.recorded;
    app().MainDatabase.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AutoRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_BareInsertsAndUpdates(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshCopy();
    const qint64 before = transactions(*db);
    QList<std::pair<qint64, QDate>> due;
    auto rs = db->SQLSelectSafe(QStringLiteral(
        "SELECT ID, ReminderDate FROM Reminders WHERE AutoRecord = '1' ORDER BY ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext())
      due.append({rs->IdxField(1).IntegerValue(), rs->IdxField(2).DateValue()});
    const Bench::GeneratedDataFile& g = generated();
    state.ResumeTiming();
    int rows = 0;
    for (int week = 0; week <= kWeeksBehind; ++week) {
      for (int i = 0; i < due.size(); ++i) {
        const QDate date = due[i].second.addDays(7 * week);
        Data::Transaction t(*db);
        db->SQLExecuteSafe(
            QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                           "CategoryID, Withdrawal, Status, Status2) "
                           "VALUES (?, ?, ?, ?, 12.5, 0, 0)"),
            {g.checking, date.toString(Qt::ISODate), g.payeeIds.at(i % g.payeeIds.size()),
             g.categoryIds.at(i % g.categoryIds.size())},
            false);
        db->SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET ReminderDate = ? WHERE ID = ?"),
                           {date.addDays(7).toString(Qt::ISODate), due[i].first}, false);
        t.commit();
        ++rows;
      }
    }
    state.PauseTiming();
    if (transactions(*db) - before != rows) state.SkipWithError("rows differ");
    state.counters["rows"] = rows;
    app().MainDatabase.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareInsertsAndUpdates)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Every reminder of the generated file stepped over ten years from its date.
void BM_NextOccurrence(benchmark::State& state) {
  Data::CWDatabase db;
  db.setDatabaseFile(generated().path);
  if (!db.Connect()) std::exit(1);
  QList<std::pair<QDate, Scheduling::Recurrence>> reminders;
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ReminderDate, Repeat FROM Reminders"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    reminders.append({rs->IdxField(1).DateValue(),
                      Scheduling::Recurrence::parse(rs->IdxField(2).StringValue())});
  qint64 calls = 0;
  for (auto _ : state) {
    for (const auto& [first, rule] : reminders) {
      const QDate until = first.addYears(10);
      QDate d = first;
      while (d <= until) {
        const Scheduling::Occurrence o = Scheduling::NextOccurrence(d, rule);
        ++calls;
        if (o.step != Scheduling::Occurrence::Next) break;
        d = o.date;
      }
      benchmark::DoNotOptimize(d);
    }
  }
  state.counters["reminders"] = double(reminders.size());
  state.counters["per_call_ns"] =
      benchmark::Counter(double(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextOccurrence)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Transactions::InstallTransactionHosts();
  Transactions::InstallTransactionWindows();
  benchmark::Initialize(&argc, argv);
  Bench::RatioReporter reporter("BM_BareInsertsAndUpdates",
                                "Automatic recording against bare inserts and updates:", " x");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
