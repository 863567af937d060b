// The sidebar on a generated 100,000-transaction file: a whole refill of a main window's tree
// (every folder open, the balance cache filled, the balance column with holdings and roll-ups)
// next to the floor, the bare reading of the same balances on the plain SQLite API: every row
// they come from stepped once and summed in integers. The two take turns; the ratio of their
// medians is printed with the rows read and fails the run above 2, and so does the ratio of the
// CPU they spend on all the process's threads (the fill reads on lent connections of other
// threads, the floor on one). The floor's figures and counts
// are then checked against what the sidebar shows, to the cent, and any difference fails the run
// too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <map>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/PlainBalances.h"
#include "support/RatioReporter.h"
#include "support/GeneratedFileShell.h"
#include "ui/AccountFigures.h"
#include "ui/controls/CustomListBox.h"

namespace {

struct Fixture {
  Bench::GeneratedFileShell shell{QStringLiteral("sidebar.cwd")};
  MainWindow* window = nullptr;
  QList<qint64> accounts;  // the open accounts the sidebar lists
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    Preferences::ResetAllToDefaults();
    // The main window reads the application's data file, the lower layers the shell's.
    app().MainDatabase = made->shell.db;
    auto rs = made->shell.db->SQLSelectSafe(QStringLiteral(
        "SELECT ID FROM Accounts WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')"));
    for (; !rs->AfterLastRow(); rs->MoveNext())
      made->accounts.append(rs->IdxField(1).IntegerValue());
    made->window = new MainWindow();
    return made;
  }();
  return *f;
}

// The floor: the rows every open account's balance and holdings come from, stepped on the plain
// SQLite API, with the roll-ups of sub-accounts the sidebar shows.
void BM_BareBalances(benchmark::State& state) {
  sqlite3* h = fixture().shell.db->handle();
  qint64 rows = 0;
  for (auto _ : state) {
    const Bench::BareFigures figures = Bench::bareFigures(h);
    rows = figures.rows;
    benchmark::DoNotOptimize(figures.total);
  }
  state.counters["rows"] = double(rows);
}
// Repeated, so that the fill and its floor take turns.
BENCHMARK(BM_BareBalances)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_SidebarFill(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) f.window->PopulateShortcutsList();
  state.counters["rows"] = double(f.window->ShortcutsList->RowCount());
}
// The fill reads on lent connections of other threads: its CPU is the whole process's.
BENCHMARK(BM_SidebarFill)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// The balance column alone, from a filled cache (what a refresh after a change costs).
void BM_SidebarBalanceColumn(benchmark::State& state) {
  Fixture& f = fixture();
  f.window->PopulateShortcutsList();
  for (auto _ : state) f.window->PopulateShortcutsListBalances();
}
BENCHMARK(BM_SidebarBalanceColumn)->Unit(benchmark::kMillisecond);

// The sidebar's balance column, row by row, against the floor's figures: every open account
// listed with the same shown balance to the cent (a parent its roll-up), no account row the floor
// lacks, and the floor having read every row the balances read.
bool figuresAgree(const Bench::BareFigures& bare, int& accountRows) {
  Fixture& f = fixture();
  f.window->PopulateShortcutsList();
  CustomListBox& list = *f.window->ShortcutsList;
  std::map<qint64, const Bench::BareAccount*> byId;
  for (const Bench::BareAccount& a : bare.accounts) byId[a.id] = &a;
  std::map<qint64, int> listed;
  bool same = true;
  accountRows = 0;
  for (int row = 0; row < list.RowCount(); ++row) {
    const SidebarTag tag = f.window->SidebarRowTag(row);
    if (tag.kind != SidebarTag::Account || tag.id <= 0) continue;
    ++accountRows;
    ++listed[tag.id];
    const auto it = byId.find(tag.id);
    if (it == byId.end()) {
      std::printf("  Account %lld is listed, the floor has no open account of it\n",
                  static_cast<long long>(tag.id));
      same = false;
      continue;
    }
    const QString shown = list.Cell(row, 1);
    const qint64 cents = Bench::roundedToCents(it->second->shownBalance) / 100;
    if (Bench::shownCents(shown) != cents) {
      std::printf("  Balance of account %lld: the sidebar shows \"%s\", the floor %lld cents\n",
                  static_cast<long long>(tag.id), qPrintable(shown),
                  static_cast<long long>(cents));
      same = false;
    }
  }
  for (const Bench::BareAccount& a : bare.accounts)
    if (listed[a.id] == 0) {
      std::printf("  Account %lld is open but not listed\n", static_cast<long long>(a.id));
      same = false;
    }
  if (qint64(bare.accounts.size()) != f.accounts.size()) {
    std::printf("  The floor read %zu open accounts, the file holds %lld\n", bare.accounts.size(),
                static_cast<long long>(f.accounts.size()));
    same = false;
  }
  const qint64 stored = Bench::storedRows(*f.shell.db);
  if (bare.rows != stored) {
    std::printf("  The floor read %lld rows, the balances read %lld\n",
                static_cast<long long>(bare.rows), static_cast<long long>(stored));
    same = false;
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  // The application's settings and folders live in the scratch folder, never the user's.
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  fixture();
  // The floor reads every date, as the sidebar does with the preferences' defaults.
  if (UI::BalanceAsOfDate().isValid() || Preferences::HideSidebarBalances) {
    std::fprintf(stderr, "the fixture's sidebar must show balances counting every date\n");
    return 1;
  }
  Bench::RatioReporter reporter(
      "BM_BareBalances",
      "The sidebar fill next to the bare reading of its balances' rows on the plain SQLite API "
      "(medians of 9 repetitions each, taking turns; goal: at most 2 x in wall time and in the CPU "
      "of all threads):",
      " x");
  reporter.requireRatio("BM_SidebarFill", 2);
  reporter.requireCpuRatio("BM_SidebarFill", 2, "BM_BareBalances");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const Bench::BareFigures bare = Bench::bareFigures(fixture().shell.db->handle());
  int accountRows = 0;
  const bool same = figuresAgree(bare, accountRows);
  std::printf("The floor: %zu open accounts, %lld rows read; the sidebar: %d account rows\n",
              bare.accounts.size(), static_cast<long long>(bare.rows), accountRows);
  std::printf("Every balance the sidebar shows equals the floor's: %s\n", same ? "yes" : "NO");
  return same && reporter.goalsMet() ? 0 : 1;
}
