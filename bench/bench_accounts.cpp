// The accounts page on a generated 100,000-transaction file: filling its list with every folder
// open (balances, cleared balances, holdings, last reconcile dates, marks, totals, roll-ups) next
// to the bare balance and cleared-balance lookups of the same accounts in the same run. The
// two take turns; the ratio of the fill to the lookups is printed at the end, and more than 2
// fails the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <optional>

#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"
#include "support/RatioReporter.h"
#include "ui/AccountFigures.h"
#include "ui/controls/CustomListBox.h"

namespace {

struct Fixture {
  Bench::GeneratedFileShell shell{QStringLiteral("accounts.cwd")};
  QList<qint64> openAccounts;
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    Preferences::ResetAllToDefaults();
    auto rs = made->shell.db->SQLSelectSafe(QStringLiteral(
        "SELECT ID FROM Accounts WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')"));
    for (; !rs->AfterLastRow(); rs->MoveNext())
      made->openAccounts.append(rs->IdxField(1).IntegerValue());
    return made;
  }();
  return *f;
}

// The floor: the balance and the cleared balance of every open account, nothing else.
void BM_BareBalances(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    qint64 sum = 0;
    for (qint64 id : f.openAccounts) {
      sum += f.shell.db->GetAccountBalance(id, false, QDate()).count();
      sum += f.shell.db->GetAccountBalance(id, true, QDate()).count();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["accounts"] = double(f.openAccounts.size());
}

void BM_FillAccountsPage(benchmark::State& state) {
  Fixture& f = fixture();
  CustomListBox list;
  list.Hierarchical(true);
  QHash<qint64, QVariant> cache;
  int rows = 0;
  for (auto _ : state) {
    cache.clear();
    AccountsList::Context context{*f.shell.db, cache};
    // As the page wires it: every folder the fill opens fills at once.
    list.onExpandRow = [&](int row) { AccountsList::ExpandFolder(list, row, context); };
    const AccountsList::Totals totals = AccountsList::Populate(list, context);
    rows = list.RowCount();
    benchmark::DoNotOptimize(totals.count);
  }
  state.counters["rows"] = rows;
}

// The holdings of every investment account as the aggregate gives them, checked against reading
// the rows one by one with a price lookup each, the slow way the aggregate replaces.
bool holdingsAgree() {
  Fixture& f = fixture();
  Data::CWDatabase& db = *f.shell.db;
  UI::AccountFigures figures(db);
  bool same = true;
  for (qint64 id : f.openAccounts) {
    if (figures.Type(id) != 6) continue;
    Platform::Currency slow;
    auto rows = db.SQLSelectSafe(
        QStringLiteral("SELECT InvestmentID, InvestmentAction, InvestmentQuantity FROM Transactions"
                       " WHERE AccountID = ? AND InvestmentTransaction = '1'"),
        {id});
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
      auto price = db.SQLSelect(
          QStringLiteral("SELECT Price FROM Investments WHERE ID = ? AND Price IS NOT NULL"),
          {rows->IdxField(1).Value()});
      const double p =
          price && !price->AfterLastRow()
              ? Platform::Currency::fromDouble(price->IdxField(1).DoubleValue()).toDouble()
              : 0.0;
      const qint64 action = rows->IdxField(2).IntegerValue();
      const double q = rows->IdxField(3).DoubleValue();
      double sign = 0;
      if (action == 0 || action == 3 || action == 5 || action == 10) sign = 1;
      if (action == 1 || action == 4 || action == 11) sign = -1;
      slow = Platform::Currency::fromDouble(slow.toDouble() + sign * q * p);
    }
    const std::optional<Platform::Currency> fast = figures.Holdings(id);
    std::printf("Holdings of account %lld: %.4f (row by row %.4f)\n", static_cast<long long>(id),
                fast ? fast->toDouble() : NAN, slow.toDouble());
    same = same && fast == slow;
  }
  return same;
}

// Repeated, so that the fill and its floor take turns.
BENCHMARK(BM_BareBalances)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(BM_FillAccountsPage)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  fixture();
  Bench::RatioReporter reporter(
      "BM_BareBalances", "Times relative to the bare balance lookups (fill: goal at most 2 x):",
      " x");
  reporter.requireRatio("BM_FillAccountsPage", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const bool same = holdingsAgree();
  std::printf("Holdings agree with the row-by-row reading: %s\n", same ? "yes" : "NO");
  return same && reporter.goalsMet() ? 0 : 1;
}
