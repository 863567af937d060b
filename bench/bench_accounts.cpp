// The accounts page on a generated 100,000-transaction file: filling its list with every folder
// open (balances, cleared balances, holdings, last reconcile dates, marks, totals, roll-ups) next
// to the floor, the bare reading of the same figures on the plain SQLite API: every row they come
// from stepped once and summed in integers. The two take turns; the ratio of their medians is
// printed with the rows read and fails the run above 2. The floor's figures and counts are then
// checked against what the page shows, to the cent, and any difference fails the run too.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// ---- The floor: the rows the page's figures come from, stepped on the plain SQLite API -------
//
// For every open account: its own rows, the transfers into it and the split lines filed to it,
// each read once for the balance, the cleared balance (status set) and the newest reconciled date
// (status 2), summed in ten-thousandths with each amount rounded on its own as the money type
// rounds it; an investment account's own rows also give its holdings (the quantity at the
// security's price, by action) and count as cash only by the cash rule. Then what the page
// derives from them: the shown balance, the remaining credit, the roll-ups of sub-accounts, the
// folders' totals and the whole total in the base currency.

constexpr int kInvestment = 6;
constexpr int kCreditCard = 1;

// A prepared statement stepped row by row; ends the process when it fails, since a floor that
// did less is no floor.
class Plain {
 public:
  Plain(sqlite3* h, const char* sql) : mH(h) {
    if (sqlite3_prepare_v2(h, sql, -1, &mSt, nullptr) != SQLITE_OK) fail();
  }
  ~Plain() { sqlite3_finalize(mSt); }
  Plain(const Plain&) = delete;
  Plain& operator=(const Plain&) = delete;
  void bind(qint64 id) {
    sqlite3_reset(mSt);
    sqlite3_bind_int64(mSt, 1, id);
  }
  bool next() {
    const int rc = sqlite3_step(mSt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail();
    return rc == SQLITE_ROW;
  }
  bool isNull(int c) const { return sqlite3_column_type(mSt, c) == SQLITE_NULL; }
  qint64 integer(int c) const { return sqlite3_column_int64(mSt, c); }
  double real(int c) const { return sqlite3_column_double(mSt, c); }
  // The amount in ten-thousandths, times the factor (NULL: 1), rounded half away from zero; a
  // NULL amount counts nothing.
  qint64 count(int c, int factor = -1) const {
    if (isNull(c)) return 0;
    double v = real(c);
    if (factor >= 0 && !isNull(factor)) v *= real(factor);
    return qint64(std::round(v * 10000.0));
  }
  // The newest of `newest` and the column's text, as SQLite's MAX orders texts.
  void keepNewest(int c, std::string& newest) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mSt, c));
    if (text && std::strcmp(text, newest.c_str()) > 0) newest = text;
  }

 private:
  [[noreturn]] void fail() const {
    std::fprintf(stderr, "floor statement failed: %s\n", sqlite3_errmsg(mH));
    std::exit(1);
  }
  sqlite3* mH;
  sqlite3_stmt* mSt = nullptr;
};

struct BareAccount {
  qint64 id = 0, parent = 0, currency = 0;
  int type = 0;
  double rate = 1;          // units per base unit
  qint64 balance = 0;       // ten-thousandths, rounded to cents
  qint64 cleared = 0;       // the same
  qint64 holdings = 0;      // ten-thousandths
  qint64 creditLimit = 0;   // ten-thousandths
  std::string reconciled;   // the newest reconciled date as stored; empty: none
  qint64 shownBalance = 0;  // what the balance column shows (a parent: its roll-up)
  qint64 shownCleared = 0;  // the same for the cleared column
  qint64 worth = 0;         // what it adds to its folder's total, in the base currency
};

struct BareFigures {
  std::vector<BareAccount> accounts;  // the open ones
  qint64 typeTotals[AccountsList::kTypeCount] = {};
  qint64 total = 0;
  qint64 rows = 0;  // rows stepped
};

qint64 roundedToCents(qint64 count) {
  const qint64 r = count % 100;
  return count - r + (r >= 50 ? 100 : r <= -50 ? -100 : 0);
}

BareFigures bareFigures() {
  sqlite3* h = fixture().shell.db->handle();
  BareFigures out;
  Plain accounts(h,
                 "SELECT a.ID, a.Type, a.InitialBalance, a.CreditLimit, a.ParentCategoryID,"
                 " a.CurrencyID, c.Rate, c.BaseCurrency FROM Accounts a"
                 " LEFT JOIN Currencies c ON c.ID = a.CurrencyID"
                 " WHERE a.Type != 10 AND (a.Closed IS NULL OR a.Closed = '0')");
  Plain own(h,
            "SELECT Deposit, Withdrawal, Status, TransactionDate FROM Transactions"
            " WHERE AccountID = ?");
  // The cash rule is the balance's own; holdings read the same rows.
  Plain ownInvestment(
      h,
      "SELECT t.Deposit, t.Withdrawal, t.Status, t.TransactionDate,"
      " (COALESCE(CAST(t.InvestmentAction AS INTEGER), 0) IN (6, 7)"
      " OR (COALESCE(CAST(t.InvestmentAction AS INTEGER), 0) NOT IN (3, 10, 11)"
      " AND NOT EXISTS (SELECT 1 FROM Accounts a"
      " WHERE a.ID = COALESCE(CAST(t.CategoryID AS INTEGER), 0)"
      " AND COALESCE(CAST(a.Type AS INTEGER), 0) <> 10))),"
      " t.InvestmentTransaction = '1', t.InvestmentAction, t.InvestmentQuantity, i.Price"
      " FROM Transactions t LEFT JOIN Investments i"
      " ON t.InvestmentTransaction = '1' AND i.ID = t.InvestmentID WHERE t.AccountID = ?");
  Plain transfers(h,
                  "SELECT Withdrawal, Deposit, Rate, Status2, TransactionDate"
                  " FROM Transactions WHERE CategoryID = ?");
  // A line's date is its transaction's, looked up only where the line is reconciled.
  Plain lines(h,
              "SELECT s.Withdrawal, s.Deposit, s.Rate, s.Status, t.TransactionDate FROM Splits s"
              " LEFT JOIN Transactions t ON s.Status = 2 AND t.ID = s.TransactionID"
              " WHERE s.CategoryID = ? AND s.TransactionID IS NOT NULL");

  while (accounts.next()) {
    BareAccount a;
    a.id = accounts.integer(0);
    a.type = int(accounts.integer(1));
    a.creditLimit = accounts.count(3);
    a.parent = accounts.integer(4);
    a.currency = accounts.integer(5);
    const double rate = accounts.real(6);
    a.rate = accounts.integer(7) != 0 || rate == 0 || !std::isfinite(rate) ? 1.0 : rate;
    qint64 all = accounts.count(2), cleared = all;
    const auto add = [&](qint64 amount, bool isCleared) {
      all += amount;
      if (isCleared) cleared += amount;
    };
    const auto reconciled = [](const Plain& st, int status, int date, std::string& newest) {
      if (st.integer(status) == 2) st.keepNewest(date, newest);
    };
    if (a.type == kInvestment) {
      ownInvestment.bind(a.id);
      while (ownInvestment.next()) {
        ++out.rows;
        const Plain& r = ownInvestment;
        if (r.integer(4) != 0) add(r.count(0) - r.count(1), r.integer(2) != 0);
        reconciled(r, 2, 3, a.reconciled);
        if (r.integer(5) == 0) continue;
        const qint64 action = r.integer(6);
        const int sign = action == 0 || action == 3 || action == 5 || action == 10 ? 1
                         : action == 1 || action == 4 || action == 11              ? -1
                                                                                   : 0;
        if (sign == 0) continue;
        const double price = double(r.count(8)) / 10000.0;
        a.holdings += qint64(std::round(sign * r.real(7) * price * 10000.0));
      }
    } else {
      own.bind(a.id);
      while (own.next()) {
        ++out.rows;
        add(own.count(0) - own.count(1), own.integer(2) != 0);
        reconciled(own, 2, 3, a.reconciled);
      }
    }
    transfers.bind(a.id);
    while (transfers.next()) {
      ++out.rows;
      add(transfers.count(0, 2) - transfers.count(1, 2), transfers.integer(3) != 0);
      reconciled(transfers, 3, 4, a.reconciled);
    }
    lines.bind(a.id);
    while (lines.next()) {
      ++out.rows;
      add(lines.count(0, 2) - lines.count(1, 2), lines.integer(3) != 0);
      reconciled(lines, 3, 4, a.reconciled);
    }
    a.balance = roundedToCents(all);
    a.cleared = roundedToCents(cleared);
    a.shownBalance = a.balance + a.holdings;
    a.shownCleared = a.cleared;
    a.worth = qint64(std::round(double(a.balance + a.holdings) / 10000.0 / a.rate * 10000.0));
    out.accounts.push_back(std::move(a));
  }

  // A parent shows its own figures plus its open direct sub-accounts' in its currency.
  for (BareAccount& p : out.accounts) {
    bool isParent = false;
    qint64 balance = p.balance, cleared = p.cleared;
    for (const BareAccount& s : out.accounts) {
      if (s.parent != p.id || s.id == p.id) continue;
      isParent = true;
      double ratio = 1;
      if (s.currency != p.currency) ratio = std::round(s.rate / p.rate * 10000.0) / 10000.0;
      if (ratio == 0) ratio = 1;
      balance += qint64(std::round(double(s.balance) / 10000.0 / ratio * 10000.0));
      cleared += qint64(std::round(double(s.cleared) / 10000.0 / ratio * 10000.0));
    }
    if (!isParent) continue;
    p.shownBalance = balance;
    p.shownCleared = cleared;
  }
  for (const BareAccount& a : out.accounts) {
    if (a.type >= 0 && a.type < AccountsList::kTypeCount) out.typeTotals[a.type] += a.worth;
    out.total += a.worth;
  }
  return out;
}

qint64 storedRows() {
  return fixture()
      .shell.db
      ->SelectValue(QStringLiteral(
          "SELECT (SELECT count(*) FROM Transactions WHERE AccountID IN (SELECT ID FROM Accounts"
          " WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')))"
          " + (SELECT count(*) FROM Transactions WHERE CategoryID IN (SELECT ID FROM Accounts"
          " WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')))"
          " + (SELECT count(*) FROM Splits WHERE TransactionID IS NOT NULL AND CategoryID IN"
          " (SELECT ID FROM Accounts WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')))"))
      .toLongLong();
}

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

// The cents a figure's text shows: its digits, negative with a minus sign; nothing when the text
// holds no digits.
std::optional<qint64> shownCents(const QString& text) {
  qint64 cents = 0;
  bool any = false;
  for (QChar c : text)
    if (c.isDigit()) {
      cents = cents * 10 + c.digitValue();
      any = true;
    }
  if (!any) return std::nullopt;
  return text.contains(QLatin1Char('-')) ? -cents : cents;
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
