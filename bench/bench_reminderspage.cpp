// The reminders page on the generated file with 500 reminders of every schedule: the refill of
// the calendar (every occurrence) and the list (amounts, due texts, sort, widths) as the user
// waits for it on a page switch, next to the floor, a raw sqlite3 step loop over the same
// reminders and columns.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RemindersPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "ui/controls/CustomListBox.h"

namespace {

constexpr int kReminders = 500;
const QDate kToday(2026, 6, 1);

MainWindow* gWindow = nullptr;

const char* const kRepeats[] = {"0,7", "1,0,2,6", "2,0,1,15", "2,1,31", "3",
                                "4",   "0,30",    "1,2,5",    "2,0,28", "0,1"};

void makeFixture() {
  Bench::DataGeneratorOptions o;
  o.richData = true;
  o.transactions = 20000;
  o.lastDay = kToday;
  const Bench::GeneratedDataFile g = Bench::generateDataFile(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("reminderspage.cwd")), o);
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(g.path);
  if (g.path.isEmpty() || !db->Connect()) {
    std::fprintf(stderr, "could not generate the data file\n");
    std::exit(1);
  }
  for (const QString& sql : Data::schemaLookupIndexStatements()) db->SQLExecute(sql);
  const qint64 have =
      db->SelectValue(QStringLiteral("SELECT count(*) FROM Reminders")).toLongLong();
  Data::Transaction t(*db);
  for (int i = int(have); i < kReminders; ++i)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "LoanReminder, AccountID, PayeeID, Withdrawal, Deposit, Repeat, "
                       "AutoRecord) VALUES (?, ?, 1, 0, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("Bill %1").arg(i), kToday.addDays(i % 60 - 20).toString(Qt::ISODate),
         g.accountIds.at(i % 4), g.payeeIds.at(i % g.payeeIds.size()),
         i % 3 ? QVariant(12.5 + i) : QVariant(), i % 3 ? QVariant() : QVariant(900.0 + i),
         QLatin1String(kRepeats[i % 10]), i % 7 == 0},
        false);
  t.commit();
  app().MainDatabase = db;
  Preferences::ResetAllToDefaults();
  gWindow = new MainWindow();
  gWindow->resize(1400, 900);
  gWindow->show();
  QCoreApplication::processEvents();
}

RemindersPage& page() { return *gWindow->remindersPage(); }

// The page as the user waits for it when switching to it.
void BM_RemindersPage(benchmark::State& state) {
  for (auto _ : state) {
    gWindow->SwitchPage(1, -1, -1, false);
    QCoreApplication::processEvents();
  }
  if (page().ReminderList->RowCount() != kReminders) state.SkipWithError("rows differ");
  state.counters["rows"] = page().ReminderList->RowCount();
  state.counters["events"] = page().ReminderCalendar->EventCount();
}

// The bare select of the same reminders and columns.
void BM_BareSelect(benchmark::State& state) {
  sqlite3* h = app().MainDatabase->handle();
  int rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT ID, Description, ReminderDate, EndDate, Repeat, AccountID, "
                       "TransactionReminder, LoanReminder, AutoRecord, Withdrawal, Deposit FROM "
                       "Reminders ORDER BY DATE(ReminderDate), ID",
                       -1, &st, nullptr);
    rows = 0;
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < 11; ++c) {
        sum += sqlite3_column_int64(st, c);
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      }
      ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
  }
  if (rows != kReminders) state.SkipWithError("rows differ");
  state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_RemindersPage)->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->Repetitions(7);

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  Platform::Clock::setNow(QDateTime(kToday, QTime(9, 0)));
  App application(argc, argv);
  makeFixture();
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareSelect", "The reminders page against a bare select:", " x");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  delete gWindow;
  app().MainDatabase.reset();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() ? 0 : 1;
}
