/*
 * Works out every open account's figures straight through SQLite's C interface, as a floor to
 * measure against. bareFigures() prepares its statements once, then for each account adds up its
 * own rows, the transfers that name it as their category and the split lines that do so. Money is
 * held as whole ten-thousandths, so 12.34 is 123400, and sums are exact. A second pass adds
 * sub-accounts to their parents and a third makes the totals; both need the first to be complete.
 */
#include "support/PlainBalances.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"

namespace Bench {

namespace {

// A prepared statement stepped row by row; ends the process when it fails, since a floor that
// did less is no floor.
class Plain {
 public:
  Plain(sqlite3* h, const char* sql) : mH(h) {
    if (sqlite3_prepare_v2(h, sql, -1, &mSt, nullptr) != SQLITE_OK) fail();
  }
  ~Plain() { sqlite3_finalize(mSt); }
  // The destructor finalizes the statement, so a copy would finalize it twice.
  Plain(const Plain&) = delete;
  Plain& operator=(const Plain&) = delete;
  void bind(qint64 id) {
    // SQLite refuses to bind a statement that has been stepped and not reset, so the reset comes
    // first.
    sqlite3_reset(mSt);
    sqlite3_bind_int64(mSt, 1, id);
  }
  bool next() {
    const int rc = sqlite3_step(mSt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail();
    return rc == SQLITE_ROW;
  }
  bool isNull(int c) const { return sqlite3_column_type(mSt, c) == SQLITE_NULL; }
  // SQLite reads NULL as 0 here, so a missing status, flag or action needs no test of its own.
  qint64 integer(int c) const { return sqlite3_column_int64(mSt, c); }
  double real(int c) const { return sqlite3_column_double(mSt, c); }
  // The amount in ten-thousandths, times the factor (NULL: 1), rounded half away from zero; a
  // NULL amount counts nothing.
  qint64 count(int c, int factor = -1) const {
    if (isNull(c)) return 0;
    double v = real(c);
    // 12.34 at a factor of 1.5 gives 18.51, returned as 185100.
    if (factor >= 0 && !isNull(factor)) v *= real(factor);
    return qint64(std::round(v * 10000.0));
  }
  // The newest of `newest` and the column's text, as SQLite's MAX orders texts.
  void keepNewest(int c, std::string& newest) const {
    // Dates written year first compare in date order: "2015-03-07" beats "2014-12-31", and any
    // date beats the empty start value. The text is copied because SQLite's pointer does not
    // outlive the next step.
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

}  // namespace

qint64 roundedToCents(qint64 count) {
  // A cent is 100 ten-thousandths, and the remainder keeps the sign of count: 123450 becomes
  // 123500 and -123450 becomes -123500.
  const qint64 r = count % 100;
  return count - r + (r >= 50 ? 100 : r <= -50 ? -100 : 0);
}

BareFigures bareFigures(sqlite3* h) {
  BareFigures out;
  // The left join keeps accounts whose currency is not found; their rate then reads as 0 and
  // becomes 1 below.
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
    // The rate is divided by later on, so zero, a missing rate and a value that is not finite all
    // become 1, as the base currency does.
    a.rate = accounts.integer(7) != 0 || rate == 0 || !std::isfinite(rate) ? 1.0 : rate;
    // The opening balance counts as cleared from the start.
    qint64 all = accounts.count(2), cleared = all;
    const auto add = [&](qint64 amount, bool isCleared) {
      all += amount;
      if (isCleared) cleared += amount;
    };
    // Any status but 0 makes an amount cleared; only status 2 also moves the reconciled date
    // forward.
    const auto reconciled = [](const Plain& st, int status, int date, std::string& newest) {
      if (st.integer(status) == 2) st.keepNewest(date, newest);
    };
    if (a.type == kInvestment) {
      ownInvestment.bind(a.id);
      while (ownInvestment.next()) {
        ++out.rows;
        const Plain& r = ownInvestment;
        // Column 4 is the query's cash test. Actions 6 and 7 always pass and 3, 10 and 11 never
        // do; the others pass unless the category is the ID of an account whose type is not 10.
        if (r.integer(4) != 0) add(r.count(0) - r.count(1), r.integer(2) != 0);
        reconciled(r, 2, 3, a.reconciled);
        // Rows not marked as investment transactions have done their part in cash and date, and
        // hold no quantity.
        if (r.integer(5) == 0) continue;
        const qint64 action = r.integer(6);
        const int sign = action == 0 || action == 3 || action == 5 || action == 10 ? 1
                         : action == 1 || action == 4 || action == 11              ? -1
                                                                                   : 0;
        if (sign == 0) continue;
        // The price is rounded to four decimals before it is multiplied: 3 units at 10.12346 count
        // as 3 x 10.1235, which adds 303705.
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
      // Seen from the other side of the transfer the signs turn round: a withdrawal there is money
      // coming in here. Column 2 is the row's rate, applied to each amount.
      add(transfers.count(0, 2) - transfers.count(1, 2), transfers.integer(3) != 0);
      reconciled(transfers, 3, 4, a.reconciled);
    }
    lines.bind(a.id);
    while (lines.next()) {
      ++out.rows;
      add(lines.count(0, 2) - lines.count(1, 2), lines.integer(3) != 0);
      reconciled(lines, 3, 4, a.reconciled);
    }
    // Rounded once, after all rows are in, so that fractions of a cent add up before they are cut.
    a.balance = roundedToCents(all);
    a.cleared = roundedToCents(cleared);
    a.shownBalance = a.balance + a.holdings;
    a.shownCleared = a.cleared;
    // Brings the figure into the base currency: 100.00 at a rate of 1.25 is worth 80.00, stored as
    // 800000.
    a.worth = qint64(std::round(double(a.balance + a.holdings) / 10000.0 / a.rate * 10000.0));
    out.accounts.push_back(std::move(a));
  }

  // A parent shows its own figures plus its open direct sub-accounts' in its currency.
  for (BareAccount& p : out.accounts) {
    bool isParent = false;
    qint64 balance = p.balance, cleared = p.cleared;
    for (const BareAccount& s : out.accounts) {
      // An account that names itself as its parent is not added to itself.
      if (s.parent != p.id || s.id == p.id) continue;
      isParent = true;
      double ratio = 1;
      // With rates of 1.5 for the sub-account and 1.2 for the parent the ratio is 1.25, so 100.00
      // adds 80.00. A ratio that rounds to 0 is replaced by 1 to keep the division possible.
      if (s.currency != p.currency) ratio = std::round(s.rate / p.rate * 10000.0) / 10000.0;
      if (ratio == 0) ratio = 1;
      balance += qint64(std::round(double(s.balance) / 10000.0 / ratio * 10000.0));
      cleared += qint64(std::round(double(s.cleared) / 10000.0 / ratio * 10000.0));
    }
    if (!isParent) continue;
    // Only the shown figures change. The sums above read balance and cleared, so the order of
    // accounts does not matter and deeper levels are not drawn in.
    p.shownBalance = balance;
    p.shownCleared = cleared;
  }
  for (const BareAccount& a : out.accounts) {
    // The type comes from the file and is used as an index, so one out of range goes into the
    // total alone. Adding worth, not the shown figures, keeps sub-accounts from counting twice.
    if (a.type >= 0 && a.type < Data::kAccountTypeCount) out.typeTotals[a.type] += a.worth;
    out.total += a.worth;
  }
  return out;
}

// Counts with one query the rows that bareFigures() steps through and adds up in rows, using the
// same test for open accounts.
qint64 storedRows(Data::CWDatabase& db) {
  return db
      .SelectValue(QStringLiteral(
          "SELECT (SELECT count(*) FROM Transactions WHERE AccountID IN (SELECT ID FROM Accounts"
          " WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')))"
          " + (SELECT count(*) FROM Transactions WHERE CategoryID IN (SELECT ID FROM Accounts"
          " WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')))"
          " + (SELECT count(*) FROM Splits WHERE TransactionID IS NOT NULL AND CategoryID IN"
          " (SELECT ID FROM Accounts WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')))"))
      .toLongLong();
}

std::optional<qint64> shownCents(const QString& text) {
  qint64 cents = 0;
  bool any = false;
  for (QChar c : text)
    if (c.isDigit()) {
      // Separators and currency signs are skipped, so the text must show two decimals: "-1,234.50"
      // gives -123450.
      cents = cents * 10 + c.digitValue();
      any = true;
    }
  // Text without a digit is no amount, which is kept apart from a shown zero.
  if (!any) return std::nullopt;
  return text.contains(QLatin1Char('-')) ? -cents : cents;
}

}  // namespace Bench
