// The register on generated 100,000- and 300,000-transaction files, as the main window shows
// it: showing the busiest account's register and the all-accounts register (the fill and every
// refresh step after it, the sort-done step included) next to the floor, a raw sqlite3 step
// loop over the same rows and columns (own rows, incoming transfers, split lines) whose row
// count is checked against the register's; a click on each header and emptying the search,
// each with its sort-done step; and the memory the all-accounts register takes. Each figure is
// the median of repeated runs; the ratios and the memory per row are printed at the end, and a
// figure beyond its limit fails the run.
//
// CW_REGISTER_TRANSACTIONS=n runs one size only.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Folders.h"
#include "platform/timer/Timer.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/GeneratedFileShell.h"
#include "support/MainWindowStart.h"
#include "support/StepFloor.h"
#include "ui/AppShell.h"
#include "ui/controls/RegisterListBox.h"

namespace {

long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

struct Fixture {
  int transactions = 0;
  Bench::GeneratedFileShell shell;
  Bench::GeneratedDataFile& file = shell.file;
  MainWindow* window = nullptr;
  qint64 busiest = 0;
  // The register's sort as a new program has it.
  qint64 defaultSortColumn = 0;
  bool defaultSortDescending = false;
  // Memory of the all-accounts register, measured when it was first shown.
  int allRows = 0;
  double allMb = 0;
};

Fixture* gFixture = nullptr;

Fixture* makeFixture(int transactions) {
  auto* f = new Fixture;
  f->transactions = transactions;
  Bench::DataGeneratorOptions options;
  options.transactions = transactions;
  f->shell.generate(QStringLiteral("register-%1.cwd").arg(transactions), options);
  f->shell.openAsTheProgramDoes();
  app().MainDatabase = f->shell.db;
  f->busiest = f->shell.busiestAccount();
  Preferences::ResetAllToDefaults();
  f->defaultSortColumn = Preferences::RegisterSortColumn;
  f->defaultSortDescending = Preferences::RegisterSortDescending;
  f->window = new MainWindow();
  f->window->resize(1500, 800);
  f->window->show();
  QCoreApplication::processEvents();
  // The program settled first: its start-up timers (the daily backup, the reminders) would
  // otherwise run during the show and count as the register's.
  Bench::settle(*f->window);
  QCoreApplication::processEvents();
  const long before = residentKb();
  f->window->SwitchPage(4, 0, -1, false);
  QCoreApplication::processEvents();
  f->allRows = f->window->registerPage()->RegisterList->RowCount();
  f->allMb = (residentKb() - before) / 1024.0;
  return f;
}

RegisterListBox& list() { return *gFixture->window->registerPage()->RegisterList; }

// The register as a user waits for it: the refill and its sort-done step.
void show(qint64 account) {
  MainWindow& w = *gFixture->window;
  if (w.CurrentAccountID() != account) {
    w.SwitchPage(4, account, -1, false);
  } else {
    w.RefreshRegister();
  }
  QCoreApplication::processEvents();
}

// ---- The floor ----

int stepRows(sqlite3* h, const char* sql, qint64 id, bool bind) {
  return Bench::StepAllColumns(h, sql, bind ? std::optional<qint64>(id) : std::nullopt);
}

#define CW_COLUMNS                                                                           \
  "ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, Memo, " \
  "Status, Status2, Rate, InvestmentTransaction, InvestmentID, InvestmentAction, "           \
  "InvestmentQuantity, InvestmentPrice"

// The rows a register lists: the account's own, and for one account the transfers and split
// lines other transactions send to it.
int floorRows(qint64 account) {
  sqlite3* h = gFixture->shell.db->handle();
  if (account == 0)
    return stepRows(h,
                    "SELECT " CW_COLUMNS
                    " FROM Transactions WHERE AccountID IN (SELECT ID FROM Accounts WHERE "
                    "Type != 10 AND (Closed IS NULL OR Closed = 0))",
                    0, false);
  return stepRows(h, "SELECT " CW_COLUMNS " FROM Transactions WHERE AccountID = ?", account, true) +
         stepRows(h, "SELECT " CW_COLUMNS " FROM Transactions WHERE CategoryID = ?", account,
                  true) +
         stepRows(h,
                  "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
                  "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S JOIN "
                  "Transactions T ON T.ID = S.TransactionID WHERE S.CategoryID = ?",
                  account, true);
}

// The register's own rows: no projected row, nor the blank row of an empty register.
int recordedRows() {
  int rows = 0;
  for (int r = 0; r < list().RowCount(); ++r) {
    const QVariant& tag = list().RowTagRef(r);
    if (tag.isValid() && !tag.toString().startsWith(QLatin1String("reminder;"))) ++rows;
  }
  return rows;
}

void BM_Floor(benchmark::State& state, qint64 account) {
  int rows = 0;
  for (auto _ : state) rows = floorRows(account);
  state.counters["rows"] = rows;
}

void BM_Show(benchmark::State& state, qint64 account) {
  for (auto _ : state) show(account);
  const int rows = recordedRows(), floor = floorRows(account);
  state.counters["rows"] = rows;
  if (rows != floor)
    state.SkipWithError(QStringLiteral("%1 register rows, %2 floor rows")
                            .arg(rows)
                            .arg(floor)
                            .toUtf8()
                            .constData());
}

// The first click on a header of a register just shown, its sort-done step (the balance walk)
// included. Each repetition meets a fresh register, as a user meets it: the register's sort
// back at the program's default, another register shown and then this one again, so no click
// meets the orders, ranks or caches an earlier one made for this register.
void BM_HeaderClick(benchmark::State& state, qint64 account, int column) {
  show(account);
  RegisterListBox& l = list();
  // Only the columns the register has are registered: another count is a fault.
  if (column >= l.ColumnCount()) {
    state.SkipWithError("the register has no such column");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Preferences::RegisterSortColumn = gFixture->defaultSortColumn;
    Preferences::RegisterSortDescending = gFixture->defaultSortDescending;
    show(account == 0 ? gFixture->busiest : 0);
    show(account);
    // A click on the sorted column turns its direction round.
    const int shownColumn = l.SortedColumn();
    if (column == shownColumn)
      l.ColumnSortDirection(column, l.ColumnSortDirection(column) == 1 ? -1 : 1);
    state.ResumeTiming();
    l.PressHeader(column);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = l.RowCount();
  Preferences::RegisterSortColumn = gFixture->defaultSortColumn;
  Preferences::RegisterSortDescending = gFixture->defaultSortDescending;
}

// Emptying the search of a register: every row back, the sort and the sort-done step; the
// process's CPU is what the user's machine spends, and what memory the runs left behind.
void BM_EmptySearch(benchmark::State& state, qint64 account) {
  show(account);
  MainWindow& w = *gFixture->window;
  const long before = residentKb();
  for (auto _ : state) {
    state.PauseTiming();
    w.PerformSearch(QStringLiteral("gro"));
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w.PerformSearch(QString());
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = list().RowCount();
  state.counters["grown_MB"] = (residentKb() - before) / 1024.0;
}

// "name/size" (or "name_column"), made in a buffer: GCC 12 warns wrongly about the lengths of
// concatenated std::strings here.
std::string named(const char* name, int number, char separator = '/') {
  char text[128];
  std::snprintf(text, sizeof text, "%s%c%d", name, separator, number);
  return text;
}

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      // The first repetition of a run: the first click on a fresh register in this process.
      if (run.run_type == Run::RT_Iteration && !first.count(name)) {
        first[name] = run.GetAdjustedRealTime();
        firstCpu[name] = run.GetAdjustedCPUTime();
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedRealTime();
        cpu[name] = run.GetAdjustedCPUTime();
        median[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !median[name]) {
        times[name] = run.GetAdjustedRealTime();
        cpu[name] = run.GetAdjustedCPUTime();
      } else {
        continue;
      }
      for (const char* counter : {"rows", "grown_MB"})
        if (const auto it = run.counters.find(counter); it != run.counters.end())
          counters[name][counter] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The figures of one size against their limits; false when one is missed or did not run.
  bool print(int size) {
    bool ok = true;
    // Other work on the machine stretches the wall times: its load goes beside them.
    QFile load(QStringLiteral("/proc/loadavg"));
    const QByteArray loadText =
        load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("unknown");
    std::printf("\nRegister of the %d-transaction file (medians; load average %s):\n", size,
                loadText.constData());
    const auto at = [&](const std::string& n, const std::map<std::string, double>& of) {
      const auto it = of.find(named(n.c_str(), size));
      return it == of.end() ? -1.0 : it->second;
    };
    const auto wall = [&](const std::string& n) { return at(n, times); };
    const auto counter = [&](const std::string& n, const char* c) {
      const auto it = counters.find(named(n.c_str(), size));
      return it == counters.end() || !it->second.count(c) ? -1.0 : it->second.at(c);
    };
    for (const char* which : {"Busiest", "AllAccounts"}) {
      const std::string show = std::string("BM_Show_") + which;
      const std::string floorName = std::string("BM_Floor_") + which;
      const double shown = wall(show), floor = wall(floorName);
      const double shownCpu = at(show, cpu), floorCpu = at(floorName, cpu);
      // The wait is held to the limit beside the floor, which takes turns with it and so meets
      // the same load; a long fill reads on several threads to shorten that wait, and the CPU
      // it spends for it has a limit of its own.
      const bool good =
          shown > 0 && floor > 0 && floorCpu > 0 && shown <= 2 * floor && shownCpu <= 2 * floorCpu;
      ok = ok && good;
      if (shown > 0 && floor > 0 && floorCpu > 0)
        std::printf(
            "  %-12s shown in %8.1f ms (CPU %8.1f ms), floor %8.1f ms (CPU %8.1f ms), "
            "%.0f rows: %5.2f x wall (limit 2), %5.2f x CPU (limit 2)%s\n",
            which, shown, shownCpu, floor, floorCpu, counter(show, "rows"), shown / floor,
            shownCpu / floorCpu, good ? "" : "  <- over");
      else
        std::printf("  %-12s shown: did not run\n", which);
    }
    for (const char* which : {"Busiest", "AllAccounts"}) {
      // Every first click is held to the limit: the first repetition of each column, and the
      // median of its repetitions, each on a register shown afresh. With no floor beside it to
      // meet the same load, a click is held to the limit in the CPU the process spends on it,
      // which other work on the machine does not stretch; the wall time is shown beside it.
      double slowest = 0, slowestWall = 0;
      int slowestColumn = -1, columnsRun = 0;
      std::string columns;
      for (int c = 0; c <= 10; ++c) {
        const std::string n = named((std::string("BM_HeaderClick_") + which).c_str(), c, '_');
        const double t = at(n, firstCpu), m = at(n, cpu), tw = at(n, first), mw = wall(n);
        if (t < 0 || m < 0 || tw < 0 || mw < 0) continue;
        ++columnsRun;
        char one[96];
        std::snprintf(one, sizeof one, " %d: %.1f (median %.1f; wall %.1f, %.1f)", c, t, m, tw, mw);
        columns += one;
        slowestWall = std::max({slowestWall, tw, mw});
        if (std::max(t, m) > slowest) {
          slowest = std::max(t, m);
          slowestColumn = c;
        }
      }
      const bool good = columnsRun > 0 && columnsRun == expectedColumns(which) && slowest <= 100;
      ok = ok && good;
      std::printf(
          "  %-12s slowest first header click %8.1f ms CPU (limit 100), wall %.1f ms, column %d, "
          "%d columns%s\n",
          which, slowest, slowestWall, slowestColumn, columnsRun, good ? "" : "  <- over");
      std::printf("  %-12s first click by column, CPU ms:%s\n", which, columns.c_str());
    }
    for (const char* which : {"Busiest", "AllAccounts"}) {
      // Held in CPU, as a click is.
      const std::string n = std::string("BM_EmptySearch_") + which;
      const bool good = wall(n) > 0 && at(n, cpu) > 0 && at(n, cpu) <= 100;
      ok = ok && good;
      std::printf(
          "  %-12s emptying the search %8.1f ms, CPU %8.1f ms (limit 100), %.0f rows, "
          "memory grown %.1f MB%s\n",
          which, wall(n), at(n, cpu), counter(n, "rows"), counter(n, "grown_MB"),
          good ? "" : "  <- over");
    }
    const double perRow = gFixture->allRows ? gFixture->allMb * 1024.0 / gFixture->allRows : 0.0;
    const bool small = gFixture->allRows > 0 && perRow <= 0.25;
    ok = ok && small;
    std::printf("  all-accounts register: %d rows, %.1f MB, %.3f KB a row (limit 0.25)%s\n",
                gFixture->allRows, gFixture->allMb, perRow, small ? "" : "  <- over");
    return ok;
  }

 private:
  std::map<std::string, double> times;
  std::map<std::string, double> cpu;
  std::map<std::string, bool> median;
  std::map<std::string, double> first;
  std::map<std::string, double> firstCpu;
  std::map<std::string, std::map<std::string, double>> counters;

 public:
  // The columns each register has, as registered.
  int busiestColumns = 0, allColumns = 0;
  int expectedColumns(const char* which) const {
    return std::string(which) == "Busiest" ? busiestColumns : allColumns;
  }
};

void registerBenchmarks(int size, Reporter& reporter) {
  const qint64 busiest = gFixture->busiest;
  auto add = [&](const std::string& name, auto fn) {
    return benchmark::RegisterBenchmark(named(name.c_str(), size).c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        // The fill lends work to other threads: the CPU the user's machine spends is the
        // process's.
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  };
  add("BM_Floor_Busiest", [=](benchmark::State& st) { BM_Floor(st, busiest); });
  add("BM_Show_Busiest", [=](benchmark::State& st) { BM_Show(st, busiest); });
  add("BM_Floor_AllAccounts", [](benchmark::State& st) { BM_Floor(st, 0); });
  add("BM_Show_AllAccounts", [](benchmark::State& st) { BM_Show(st, 0); });
  // Each register's own columns: one account's register has fewer than the all-accounts one.
  show(busiest);
  const int busiestColumns = list().ColumnCount();
  show(0);
  const int allColumns = list().ColumnCount();
  reporter.busiestColumns = busiestColumns;
  reporter.allColumns = allColumns;
  for (int c = 0; c < std::max(busiestColumns, allColumns); ++c) {
    if (c < busiestColumns)
      add(named("BM_HeaderClick_Busiest", c, '_'),
          [=](benchmark::State& st) { BM_HeaderClick(st, busiest, c); })
          ->Iterations(1)
          ->Repetitions(3)
          ->ReportAggregatesOnly(false);
    if (c < allColumns)
      add(named("BM_HeaderClick_AllAccounts", c, '_'),
          [c](benchmark::State& st) { BM_HeaderClick(st, 0, c); })
          ->Iterations(1)
          ->Repetitions(3)
          ->ReportAggregatesOnly(false);
  }
  add("BM_EmptySearch_Busiest", [=](benchmark::State& st) {
    BM_EmptySearch(st, busiest);
  })->Iterations(4);
  add("BM_EmptySearch_AllAccounts", [](benchmark::State& st) {
    BM_EmptySearch(st, 0);
  })->Iterations(4);
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  std::vector<int> sizes{100000, 300000};
  if (const int one = qEnvironmentVariableIntValue("CW_REGISTER_TRANSACTIONS"); one > 0)
    sizes = {one};
  Reporter reporter;
  bool ok = true;
  for (const int size : sizes) {
    gFixture = makeFixture(size);
    registerBenchmarks(size, reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    ok = reporter.print(size) && ok;
    // The window and its file go before the next size is made.
    delete gFixture->window;
    app().MainDatabase.reset();
    gFixture->shell.SetMainDatabase(nullptr);
  }
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
