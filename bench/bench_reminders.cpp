// Reminders on the generated file with its reminders of every recurrence, as the running
// program meets them:
// - automatic recording of 1,000 due occurrences (100 weekly reminders ten weeks behind) on a
//   main window showing the register they record into, the windows' refresh at the end
//   included, next to its floor: the due reminders read, and bare inserts of the same
//   transactions with the same reminder updates, account dates and payee memories through one
//   prepared statement each on the plain SQLite API, all in one transaction, the writes checked
//   equal to the run's;
// - the start of the file in a main window with 365 due occurrences (one daily reminder a year
//   behind), from the window's making to its start page shown after the run;
// - the next-occurrence step over ten years of every reminder of the file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/AutoRecordReminders.h"
#include "mainwindow/MainWindowLife.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "scheduling/ReminderRecurrence.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/MainWindowStart.h"
#include "support/PlainSql.h"
#include "support/RatioReporter.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionWindows.h"
#include "ui/PageCodes.h"

namespace {

constexpr int kReminders = 100;
constexpr int kWeeksBehind = 9;   // ten occurrences each, today's included
constexpr int kDaysBehind = 364;  // 365 occurrences of one daily reminder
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

enum class Due { Weekly, Daily };

// A fresh copy of the generated file whose only automatic reminders are the due ones.
QString freshCopy(Due due) {
  const QString copy = QDir(Bench::scratchFolder()).filePath(QStringLiteral("reminders-run.cwd"));
  QFile::remove(copy);
  QFile::copy(generated().path, copy);
  Data::CWDatabase db;
  db.setDatabaseFile(copy);
  if (!db.Connect()) std::exit(1);
  const Bench::GeneratedDataFile& g = generated();
  db.SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET AutoRecord = 0"), Data::CommitFlag::No);
  Data::Transaction t(db);
  const int count = due == Due::Weekly ? kReminders : 1;
  const QDate first =
      due == Due::Weekly ? kToday.addDays(-7 * kWeeksBehind) : kToday.addDays(-kDaysBehind);
  const QString repeat = due == Due::Weekly ? QStringLiteral("0,7") : QStringLiteral("0,1");
  for (int i = 0; i < count; ++i)
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "LoanReminder, AccountID, PayeeID, CategoryID, Withdrawal, Repeat, "
                       "AutoRecord, AutoRecordDays) VALUES ('Bench', ?, 1, 0, ?, ?, ?, 12.5, "
                       "?, 1, 0)"),
        {first.toString(Qt::ISODate), g.checking, g.payeeIds.at(i % g.payeeIds.size()),
         g.categoryIds.at(i % g.categoryIds.size()), repeat},
        Data::CommitFlag::No);
  t.commit();
  db.Close();
  return copy;
}

std::shared_ptr<Data::CWDatabase> connected(const QString& path) {
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(path);
  if (!db->Connect()) std::exit(1);
  app().MainDatabase = db;
  return db;
}

qint64 transactions(Data::CWDatabase& db) {
  return db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
}

// The bench's reminders moved on past today, as both the run and its floor leave them.
qint64 remindersAdvanced(Data::CWDatabase& db) {
  return db
      .SelectValue(QStringLiteral("SELECT count(*) FROM Reminders WHERE Description = 'Bench' "
                                  "AND AutoRecord = 1 AND ReminderDate = ?"),
                   {kToday.addDays(7).toString(Qt::ISODate)})
      .toLongLong();
}

// What a run writes beside the reminders: the account's newest date, the payees' remembered
// entries and the transactions as stored, as text to compare.
QString writtenBesides(Data::CWDatabase& db) {
  QString out;
  auto rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT ID, LastAmount, LastMemo, LastNumber, LastTags, LastCategoryID FROM Payees ORDER BY "
      "ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    for (int f = 1; f <= 6; ++f) out += rs->IdxField(f).StringValue() + QLatin1Char('|');
  out += db.SelectValue(QStringLiteral("SELECT LastTransactionDate FROM Accounts WHERE ID = ?"),
                        {generated().checking})
             .toString();
  // The transactions recorded, as stored.
  out += db.SelectValue(QStringLiteral(
                            "SELECT group_concat(quote(AccountID) || quote(TransactionDate) || "
                            "quote(Number) || quote(PayeeID) || quote(CategoryID) || "
                            "quote(Withdrawal) || quote(Deposit) || quote(Memo) || quote(Status) "
                            "|| quote(Status2) || quote(Rate), '|') FROM (SELECT * FROM "
                            "Transactions ORDER BY ID DESC LIMIT %1)")
                            .arg(kReminders * (kWeeksBehind + 1)))
             .toString();
  return out;
}
// The first side to run sets what both must have written.
bool sameBesides(Data::CWDatabase& db) {
  static QString first;
  const QString now = writtenBesides(db);
  if (first.isEmpty()) first = now;
  return now == first;
}

// The page switch leaves layouts and zero-delay timers behind (the splitters' clamp, the
// columns' fit): they belong to the set-up, not to the timed run.
void drainEvents() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

void BM_AutoRecord(benchmark::State& state) {
  // Set while timing is paused and raised after the loop: a skipped run's timing is not resumed.
  const char* failure = nullptr;
  Platform::Clock::setNow(QDateTime(kToday, QTime(9, 0)));
  MainWindow* w = Bench::newMainWindow();
  w->show();
  Bench::settle(*w);
  for (auto _ : state) {
    state.PauseTiming();
    auto db = connected(freshCopy(Due::Weekly));
    const qint64 before = transactions(*db);
    // The day's backup of the file is no part of the run: the window has taken it already.
    w->mPreviousBackupDate = kToday;
    w->SwitchPage(PageNavigation::kRegister, generated().checking, -1, false);
    drainEvents();
    state.ResumeTiming();
    const bool complete = MainWindowLife::AutoRecordReminders()(db.get());
    QCoreApplication::processEvents();
    state.PauseTiming();
    const qint64 rows = transactions(*db) - before;
    if (!complete || rows != kReminders * (kWeeksBehind + 1) ||
        remindersAdvanced(*db) != kReminders)
      failure = "not every occurrence was recorded and advanced";
    else if (!sameBesides(*db))
      failure = "the transactions, account dates or payee memories differ from the floor's";
    state.counters["rows"] = double(rows);
    state.ResumeTiming();
  }
  if (failure) state.SkipWithError(failure);
  delete w;
  app().MainDatabase.reset();
}
// Many turns: the commit of each side waits on the disk, which other work on the machine shares.
BENCHMARK(BM_AutoRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);

void BM_BareInsertsAndUpdates(benchmark::State& state) {
  // Set while timing is paused and raised after the loop: a skipped run's timing is not resumed.
  const char* failure = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = connected(freshCopy(Due::Weekly));
    const qint64 before = transactions(*db);
    state.ResumeTiming();
    int rows = 0;
    sqlite3* h = db->handle();
    Bench::PlainExec(h, "BEGIN");
    {
      // What the recording reads of each due reminder, and what it writes: the transactions,
      // the reminders moved on, the account's newest date after each pass and the payees'
      // remembered entries.
      struct DueReminder {
        qint64 id, account, payee, category;
        double withdrawal;
        QDate date;
      };
      std::vector<DueReminder> due;
      sqlite3_stmt* read = nullptr;
      sqlite3_prepare_v2(h,
                         "SELECT ID, ReminderDate, AccountID, PayeeID, CategoryID, Withdrawal "
                         "FROM Reminders WHERE AutoRecord = '1' ORDER BY ID",
                         -1, &read, nullptr);
      while (sqlite3_step(read) == SQLITE_ROW)
        due.push_back({sqlite3_column_int64(read, 0), sqlite3_column_int64(read, 2),
                       sqlite3_column_int64(read, 3), sqlite3_column_int64(read, 4),
                       sqlite3_column_double(read, 5),
                       QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(
                                             sqlite3_column_text(read, 1))),
                                         Qt::ISODate)});
      sqlite3_finalize(read);
      Bench::PlainStatement insert(h,
                                   "INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                                   "PayeeID, CategoryID, Withdrawal, Memo, Status, Status2) "
                                   "VALUES (?, ?, '', ?, ?, ?, '', 0, 0)");
      Bench::PlainStatement advance(h, "UPDATE Reminders SET ReminderDate = ? WHERE ID = ?");
      Bench::PlainStatement newest(h,
                                   "UPDATE Accounts SET LastTransactionDate = ?1 WHERE ID = ?2 "
                                   "AND LastTransactionDate IS NOT ?1");
      Bench::PlainStatement remember(
          h,
          "UPDATE Payees SET LastAmount = ?2, LastMemo = ?3, LastNumber = ?4, LastTags = ?5, "
          "LastCategoryID = ?6 WHERE ID = ?1 AND (LastAmount IS NOT ?2 OR LastMemo IS NOT ?3 OR "
          "LastNumber IS NOT ?4 OR LastTags IS NOT ?5 OR LastCategoryID IS NOT ?6)");
      for (int week = 0; week <= kWeeksBehind; ++week) {
        QDate latest;
        for (const DueReminder& r : due) {
          const QDate date = r.date.addDays(7 * week);
          // Stored as the program stores a transaction's date.
          insert.run({r.account, date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                      r.payee, r.category, r.withdrawal});
          advance.run({date.addDays(7).toString(Qt::ISODate), r.id});
          latest = std::max(latest, date);
          ++rows;
        }
        if (!due.empty()) newest.run({latest.toString(Qt::ISODate), due.front().account});
      }
      for (const DueReminder& r : due)
        remember.run({r.payee, -r.withdrawal, QVariant(), QVariant(), QVariant(), r.category});
    }
    Bench::PlainExec(h, "COMMIT");
    state.PauseTiming();
    if (transactions(*db) - before != rows || rows != kReminders * (kWeeksBehind + 1) ||
        remindersAdvanced(*db) != kReminders)
      failure = "rows or reminders differ from the run's";
    else if (!sameBesides(*db))
      failure = "the transactions, account dates or payee memories differ from the run's";
    state.counters["rows"] = rows;
    app().MainDatabase.reset();
    state.ResumeTiming();
  }
  if (failure) state.SkipWithError(failure);
}
BENCHMARK(BM_BareInsertsAndUpdates)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(31);

// The start of a file whose daily automatic reminder fell due every day of a year while it was
// closed: from the window's making to its start page drawn, the run's refresh included.
void BM_StartWithDueReminders(benchmark::State& state) {
  Platform::Clock::setNow(QDateTime(kToday, QTime(9, 0)));
  for (auto _ : state) {
    state.PauseTiming();
    app().MainDatabase.reset();
    app().LastFile = freshCopy(Due::Daily);
    app().LastProcessAutoRecordReminders.clear();
    state.ResumeTiming();
    MainWindow* w = Bench::startMainWindow();
    state.PauseTiming();
    if (!app().MainDatabase) {
      state.SkipWithError("the file did not open");
    } else {
      const qint64 recorded =
          app()
              .MainDatabase
              ->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE Withdrawal = "
                                           "12.5 AND TransactionDate "
                                           ">= ?"),
                            {kToday.addDays(-kDaysBehind).toString(Qt::ISODate)})
              .toLongLong();
      // The generated rows of that amount are few and older than the reminder's year.
      if (recorded < kDaysBehind + 1) state.SkipWithError("not every occurrence was recorded");
      state.counters["rows"] = double(kDaysBehind + 1);
    }
    Bench::settle(*w);
    delete w;
    app().MainDatabase.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartWithDueReminders)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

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
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Preferences::ResetAllToDefaults();
  Transactions::InstallTransactionHosts();
  Transactions::InstallTransactionWindows();
  MainWindowLife::InstallAutoRecordReminders();
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareInsertsAndUpdates",
                                "Against bare inserts and updates in one transaction (goal: "
                                "automatic recording at most 2 x; the start under 2 s):",
                                " x");
  reporter.requireRatio("BM_AutoRecord", 2);
  reporter.requireTime("BM_StartWithDueReminders", 2000);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
