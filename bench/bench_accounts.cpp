// The accounts page on a generated 100,000-transaction file: filling its list with every folder
// open (balances, cleared balances, holdings, last reconcile dates, marks, totals, roll-ups) next
// to the floor, the bare reading of the same figures on the plain SQLite API: every row they come
// from stepped once and summed in integers. The two take turns; the ratio of their medians is
// printed with the rows read and fails the run above 2. The floor's figures and counts are then
// checked against what the page shows, to the cent, and any difference fails the run too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"
#include "support/PlainBalances.h"
#include "support/RatioReporter.h"
#include "ui/AccountFigures.h"
#include "ui/DateTexts.h"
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

using Bench::BareAccount;
using Bench::BareFigures;
using Bench::kCreditCard;
using Bench::roundedToCents;
using Bench::shownCents;

BareFigures bareFigures() { return Bench::bareFigures(fixture().shell.db->handle()); }

qint64 storedRows() { return Bench::storedRows(*fixture().shell.db); }

void BM_BareFigures(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) {
    const BareFigures figures = bareFigures();
    rows = figures.rows;
    benchmark::DoNotOptimize(figures.total);
  }
  state.counters["rows"] = double(rows);
}

// What the user waits for: the list rebuilt, every remembered folder opening and filling at once,
// as the page wires it.
AccountsList::Totals fill(CustomListBox& list, QHash<qint64, QVariant>& cache) {
  cache.clear();
  AccountsList::Context context{*fixture().shell.db, cache};
  list.onExpandRow = [&](int row) { AccountsList::ExpandFolder(list, row, context); };
  const AccountsList::Totals totals = AccountsList::Populate(list, context);
  list.onExpandRow = nullptr;
  return totals;
}

void BM_FillAccountsPage(benchmark::State& state) {
  CustomListBox list;
  list.Hierarchical(true);
  QHash<qint64, QVariant> cache;
  for (auto _ : state) benchmark::DoNotOptimize(fill(list, cache).count);
  state.counters["list_rows"] = list.RowCount();
}

// The page's figures, row by row, against the floor's: every open account listed once in its
// type's folder with the same balance, cleared balance, remaining credit and last reconcile to
// the cent, every folder's total and the whole total the same, and the floor having read every
// row the balances read.
bool figuresAgree(const BareFigures& bare, qint64& listRows) {
  CustomListBox list;
  list.Hierarchical(true);
  QHash<qint64, QVariant> cache;
  const AccountsList::Totals totals = fill(list, cache);
  listRows = list.RowCount();
  bool same = true;
  const auto differs = [&](const char* what, qint64 id, const QString& shown, qint64 cents) {
    std::printf("  %s of account %lld: the page shows \"%s\", the floor %lld cents\n", what,
                static_cast<long long>(id), qPrintable(shown), static_cast<long long>(cents));
    same = false;
  };
  const auto check = [&](const char* what, qint64 id, const QString& shown, qint64 count) {
    const qint64 cents = roundedToCents(count) / 100;
    if (shownCents(shown) != cents) differs(what, id, shown, cents);
  };
  std::map<qint64, const BareAccount*> byId;
  for (const BareAccount& a : bare.accounts) byId[a.id] = &a;
  std::map<qint64, int> listed;
  int type = -1;
  for (int row = 0; row < list.RowCount(); ++row) {
    if (list.RowDepth(row) == 0) {
      type = AccountsList::TypeOfFolderTag(list.RowTag(row));
      continue;
    }
    if (type < 0) continue;
    const std::optional<qint64> id = AccountsList::AccountOfRow(list, row);
    if (!id) {  // the folder's total
      check("Folder total", type, list.Cell(row, AccountsList::kBalanceColumn),
            bare.typeTotals[type]);
      continue;
    }
    ++listed[*id];
    const auto it = byId.find(*id);
    if (it == byId.end()) {
      std::printf("  Account %lld is listed, the floor has no open account of it\n",
                  static_cast<long long>(*id));
      same = false;
      continue;
    }
    const BareAccount& a = *it->second;
    if (a.type != type) {
      std::printf("  Account %lld is listed in folder %d, its type is %d\n",
                  static_cast<long long>(a.id), type, a.type);
      same = false;
    }
    check("Balance", a.id, list.Cell(row, AccountsList::kBalanceColumn), a.shownBalance);
    check("Cleared balance", a.id, list.Cell(row, AccountsList::kClearedColumn), a.shownCleared);
    const QString credit = list.Cell(row, AccountsList::kCreditColumn);
    if (a.type == kCreditCard && a.creditLimit != 0)
      check("Remaining credit", a.id, credit, a.creditLimit + a.balance);
    else if (!credit.isEmpty())
      differs("Remaining credit", a.id, credit, 0);
    const QString reconciled = list.Cell(row, AccountsList::kReconcileColumn);
    const QString expected =
        a.reconciled.empty()
            ? Strings::kNone()
            : UI::SafeShortDate(QDate::fromString(
                  QString::fromStdString(a.reconciled.substr(0, 10)), Qt::ISODate));
    if (reconciled != expected) {
      std::printf("  Last reconcile of account %lld: the page shows \"%s\", the floor \"%s\"\n",
                  static_cast<long long>(a.id), qPrintable(reconciled), qPrintable(expected));
      same = false;
    }
  }
  for (const BareAccount& a : bare.accounts)
    if (listed[a.id] != 1) {
      std::printf("  Account %lld is listed %d times\n", static_cast<long long>(a.id),
                  listed[a.id]);
      same = false;
    }
  if (totals.count != qint64(bare.accounts.size())) {
    std::printf("  The page counts %lld open accounts, the floor %zu\n",
                static_cast<long long>(totals.count), bare.accounts.size());
    same = false;
  }
  check("The whole total", 0, totals.total, bare.total);
  const qint64 stored = storedRows();
  if (bare.rows != stored) {
    std::printf("  The floor read %lld rows, the balances read %lld\n",
                static_cast<long long>(bare.rows), static_cast<long long>(stored));
    same = false;
  }
  return same;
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
BENCHMARK(BM_BareFigures)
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
  // The floor reads every date, as the page does with the preferences' defaults.
  if (UI::BalanceAsOfDate().isValid()) {
    std::fprintf(stderr, "the fixture's balances must count every date\n");
    return 1;
  }
  Bench::RatioReporter reporter(
      "BM_BareFigures",
      "The accounts page fill next to the bare reading of its figures' rows on the plain SQLite "
      "API (medians of 9 repetitions each, taking turns; goal: at most 2 x):",
      " x");
  reporter.requireRatio("BM_FillAccountsPage", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const BareFigures bare = bareFigures();
  qint64 listRows = 0;
  const bool figuresSame = figuresAgree(bare, listRows);
  std::printf("The floor: %zu open accounts, %lld rows read; the page: %lld list rows\n",
              bare.accounts.size(), static_cast<long long>(bare.rows),
              static_cast<long long>(listRows));
  std::printf("Every figure and count the page shows equals the floor's: %s\n",
              figuresSame ? "yes" : "NO");
  const bool same = holdingsAgree();
  std::printf("Holdings agree with the row-by-row reading: %s\n", same ? "yes" : "NO");
  return figuresSame && same && reporter.goalsMet() ? 0 : 1;
}
