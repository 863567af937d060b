/*
 * Sums the spending of a period in two passes over the database, one for transactions by their own
 * category and one for split lines. Lookup tables for account kinds, rates, filters and tags are
 * filled first, so a row is judged without further queries. Both passes then feed the same lambda,
 * which filters a row, converts its amount, decides whether it is an expense and adds it to its
 * group and to the grand total. The expense total is therefore the sum of the groups.
 */
#include "reports/ExpenseFigures.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"

namespace Reporting {

namespace {

using Platform::Currency;

// This form sorts as text in date order, which the comparisons with the result of SQLite's DATE
// rely on.
QString sqlDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Which ids are accounts, and the Expense flag of every category: read once, not per row.
struct Kinds {
  QHash<qint64, bool> categoryExpense;
  QSet<qint64> accounts;
  // Account id to rate; amounts are divided by it.
  QHash<qint64, double> rates;
};

// An Expense flag that is NULL reads as 0, so such a category is no expense. The rates are fetched
// after the stepping has ended, once per account.
Kinds readKinds(Data::CWDatabase& db) {
  Kinds k;
  db.SQLStepSafe(QStringLiteral("SELECT ID, Type, Expense FROM Accounts"), {},
                 [&](sqlite3_stmt* st) {
                   const qint64 id = sqlite3_column_int64(st, 0);
                   if (sqlite3_column_int64(st, 1) == Data::kCategoryType)
                     k.categoryExpense.insert(id, sqlite3_column_int64(st, 2) != 0);
                   else
                     k.accounts.insert(id);
                 });
  for (qint64 id : k.accounts) k.rates.insert(id, db.GetCorrectRate(id));
  return k;
}

// Without a category the sign decides: -25.00 is an expense, +25.00 is not. A category that is
// itself an account is judged by sign too, with the test turned round when it is the row's own
// account. A real category counts by its flag whatever the sign, so a refund of 30.00 reduces
// spending of -100.00 to -70.00. An unknown id is no expense.
bool isExpense(const Kinds& k, qint64 category, Currency amount, qint64 account) {
  if (category == 0) return amount <= Currency();
  if (k.accounts.contains(category))
    return category == account ? amount > Currency() : amount <= Currency();
  return k.categoryExpense.value(category, false);
}

QSet<qint64> idsOf(Data::CWDatabase& db, const QString& sql, const QVariantList& params) {
  QSet<qint64> ids;
  db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) { ids.insert(sqlite3_column_int64(st, 0)); });
  return ids;
}

}  // namespace

ExpenseFigures ComputeExpenseFigures(Data::CWDatabase& db, const ExpenseFilter& f) {
  ExpenseFigures out;
  const Kinds kinds = readKinds(db);
  // An empty account or category list admits no row at all; it does not mean unfiltered.
  const QSet<qint64> accounts(f.accounts.cbegin(), f.accounts.cend());
  const QSet<qint64> payees(f.payees.cbegin(), f.payees.cend());
  const QSet<qint64> categories(f.categories.cbegin(), f.categories.cend());

  // The tag filter as the sets of admitted transactions and split lines.
  const bool tagFilter = !f.tagIds.isEmpty();
  QSet<qint64> taggedTransactions, taggedSplits;
  if (tagFilter) {
    // Only a 0 in first place has this meaning. The ids 0, 4, 7 give untagged rows plus two bound
    // parameters, 4 and 7.
    const bool untagged = f.tagIds.first() == 0;
    QStringList marks;
    QVariantList tags;
    for (qsizetype i = untagged ? 1 : 0; i < f.tagIds.size(); ++i) {
      marks << QStringLiteral("?");
      tags << f.tagIds[i];
    }
    // With 0 as the sole entry there is nothing to bind, and the queries with an IN list are
    // skipped.
    if (!tags.isEmpty()) {
      const QString in = marks.join(u',');
      taggedTransactions = idsOf(
          db,
          QStringLiteral("SELECT TransactionID FROM TransactionTags WHERE TransactionID IS NOT "
                         "NULL AND TagID IN (%1)")
              .arg(in),
          tags);
      taggedSplits = idsOf(
          db,
          QStringLiteral(
              "SELECT SplitID FROM TransactionTags WHERE SplitID IS NOT NULL AND TagID IN (%1)")
              .arg(in),
          tags);
    }
    if (untagged) {
      // The inner NULL test is essential: in SQL, NOT IN against a list containing a NULL is never
      // true, so no untagged row would be found.
      taggedTransactions.unite(
          idsOf(db,
                QStringLiteral("SELECT ID FROM Transactions WHERE ID NOT IN (SELECT TransactionID "
                               "FROM TransactionTags WHERE TransactionID IS NOT NULL)"),
                {}));
      taggedSplits.unite(idsOf(db,
                               QStringLiteral("SELECT ID FROM Splits WHERE ID NOT IN (SELECT "
                                              "SplitID FROM TransactionTags WHERE SplitID IS NOT "
                                              "NULL)"),
                               {}));
    }
  }

  // The deposit is read from the column right after withdrawalColumn, so both queries must select
  // the two side by side.
  const auto take = [&](qint64 account, qint64 payee, qint64 category, sqlite3_stmt* st,
                        int withdrawalColumn) {
    // Rows without a category arrive as 0 and pass only if the category list contains 0.
    if (!accounts.contains(account) || !categories.contains(category)) return;
    if (payee != 0 && !payees.contains(payee)) return;
    const double rate = kinds.rates.value(account, 1.0);
    // A withdrawal takes precedence over a deposit, and a row with neither is skipped. A
    // withdrawal of 50 at a rate of 2 becomes -25.
    Currency amount;
    if (sqlite3_column_type(st, withdrawalColumn) != SQLITE_NULL)
      amount = Currency::fromDouble(-sqlite3_column_double(st, withdrawalColumn) / rate);
    else if (sqlite3_column_type(st, withdrawalColumn + 1) != SQLITE_NULL)
      amount = Currency::fromDouble(sqlite3_column_double(st, withdrawalColumn + 1) / rate);
    else
      return;
    if (!isExpense(kinds, category, amount, account)) return;
    // Subtotals 0 and 1 are both keyed by the row's own category; no grouping under a parent
    // happens here.
    out.totals[f.subtotal == 2 ? payee : category] += amount;
    out.expenseTotal += amount;
  };
  // Both end days are included. A row whose date SQLite cannot read yields NULL and falls out of
  // the comparison.
  const QVariantList period{sqlDate(f.start), sqlDate(f.end)};
  // Rows without a payee count in both passes: a split transaction without a payee is spending
  // like any other.
  db.SQLStepSafe(
      QStringLiteral("SELECT ID, AccountID, IFNULL(PayeeID, 0), CategoryID, Withdrawal, Deposit "
                     "FROM Transactions WHERE CategoryID IS NOT NULL AND DATE(TransactionDate) "
                     ">= ? AND DATE(TransactionDate) <= ?"),
      period, [&](sqlite3_stmt* st) {
        if (tagFilter && !taggedTransactions.contains(sqlite3_column_int64(st, 0))) return;
        take(sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3),
             st, 4);
      });
  db.SQLStepSafe(
      QStringLiteral("SELECT s.ID, t.AccountID, IFNULL(t.PayeeID, 0), IFNULL(s.CategoryID, 0), "
                     "s.Withdrawal, s.Deposit FROM Splits s JOIN Transactions t ON t.ID = "
                     "s.TransactionID WHERE DATE(t.TransactionDate) >= ? AND "
                     "DATE(t.TransactionDate) <= ?"),
      period, [&](sqlite3_stmt* st) {
        // A split line is admitted by its own tags, not by those of its transaction, while
        // account, payee and date come from the transaction.
        if (tagFilter && !taggedSplits.contains(sqlite3_column_int64(st, 0))) return;
        take(sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3),
             st, 4);
      });
  return out;
}

}  // namespace Reporting
