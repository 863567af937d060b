// The sidebar on a generated 100,000-transaction file: a whole refill of a main window's tree
// (every folder open, the balance cache filled, the balance column with holdings and roll-ups)
// next to the bare balance queries of the same accounts, in the same run. The ratio is printed
// at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <map>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"
#include "support/GeneratedFileShell.h"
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

// The floor: one balance lookup per open account, as any sidebar must make.
void BM_BareBalances(benchmark::State& state) {
  Fixture& f = fixture();
  Data::CWDatabase& db = *app().MainDatabase;
  for (auto _ : state) {
    for (qint64 id : f.accounts) benchmark::DoNotOptimize(db.GetAccountBalance(id, false, QDate()));
  }
  state.counters["accounts"] = double(f.accounts.size());
}
// Repeated, so that the fill and its floor take turns.
BENCHMARK(BM_BareBalances)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_SidebarFill(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) f.window->PopulateShortcutsList();
  state.counters["rows"] = double(f.window->ShortcutsList->RowCount());
}
BENCHMARK(BM_SidebarFill)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

// The balance column alone, from a filled cache (what a refresh after a change costs).
void BM_SidebarBalanceColumn(benchmark::State& state) {
  Fixture& f = fixture();
  f.window->PopulateShortcutsList();
  for (auto _ : state) f.window->PopulateShortcutsListBalances();
}
BENCHMARK(BM_SidebarBalanceColumn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  // The application's settings and folders live in the scratch folder, never the user's.
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareBalances",
                                "Times relative to the bare balance queries (fill: goal at most 2 x):",
                                " x");
  reporter.requireRatio("BM_SidebarFill", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
