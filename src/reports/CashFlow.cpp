#include "reports/CashFlow.h"

#include <sqlite3.h>

#include <QDate>

#include "core/money/AmountReading.h"
#include "data/CWDatabase.h"
#include "data/CashRule.h"
#include "platform/services/RuntimeException.h"

namespace Reporting {

using Platform::Currency;

namespace {

QString columnText(sqlite3_stmt* s, int c) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
  return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, c)) : QString();
}

QString valueText(sqlite3_value* v) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return text ? QString::fromUtf8(text, sqlite3_value_bytes(v)) : QString();
}

// The plain decimal ids of the tag filter, without quotes: they stand in subqueries.
QString plainIdList(const QList<qint64>& ids) {
  QStringList out;
  out.reserve(ids.size());
  for (const qint64 id : ids) out.append(QString::number(id));
  return out.join(QStringLiteral(", "));
}

// Lookups of one call, asked of the file once per id: the answers cannot change within a call
// (a worker reads one snapshot; the main thread does not write meanwhile).
class Lookups {
 public:
  explicit Lookups(Data::CWDatabase& db) : mDb(db) {}

  double rate(qint64 account) {
    auto it = mRates.constFind(account);
    if (it == mRates.constEnd()) it = mRates.insert(account, mDb.GetCorrectRate(account));
    return *it;
  }
  bool taxRelated(qint64 category) {
    auto it = mTax.constFind(category);
    if (it == mTax.constEnd()) it = mTax.insert(category, mDb.IsTaxRelatedCategory(category));
    return *it;
  }
  qint64 parent(qint64 category) {
    auto it = mParents.constFind(category);
    if (it == mParents.constEnd()) it = mParents.insert(category, mDb.GetParentCategory(category));
    return *it;
  }
  // The classification of the data layer, with the row's own sign and account.
  bool isExpense(qint64 category, Currency amount, qint64 account) {
    if (category == 0) return amount.count() <= 0;
    auto it = mKinds.constFind(category);
    if (it == mKinds.constEnd()) {
      // 0 an account, 1 an expense category (or a non-category row), 2 income or no row.
      int kind = 2;
      if (mDb.IsAccountId(category))
        kind = 0;
      else if (mDb.IsCategoryExpense(category, Currency(), 0))
        kind = 1;
      it = mKinds.insert(category, kind);
    }
    if (*it == 0) return category == account ? amount.count() > 0 : amount.count() <= 0;
    return *it == 1;
  }

 private:
  Data::CWDatabase& mDb;
  QHash<qint64, double> mRates;
  QHash<qint64, bool> mTax;
  QHash<qint64, qint64> mParents;
  QHash<qint64, int> mKinds;
};

// The details of SQLite's plan of a statement, one line per step; empty when it fails.
QStringList queryPlan(Data::CWDatabase& db, const QString& sql, const QVariantList& params) {
  QStringList out;
  if (!db.SQLStep(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params,
                  [&](sqlite3_stmt* s) { out << columnText(s, 3); }))
    return {};
  return out;
}

// SQLite finds split lines by walking every transaction of the accounts through the index on
// account, date, category and payee and looking up each one's lines. Where that is its plan,
// the lines are read from Splits instead (one look-up per line) and put in the order that walk
// gives them; else the statement stays as it is.
QString fasterSplitPass(Data::CWDatabase& db, const QString& splitPass,
                        const QVariantList& params) {
  const QString from = QStringLiteral(
      " FROM Transactions JOIN Splits ON Transactions.ID = Splits.TransactionID "
      "WHERE ");
  if (splitPass.count(from) != 1) return splitPass;
  const QStringList plan = queryPlan(db, splitPass, params);
  if (plan.size() != 2 ||
      (plan[0] !=
           QLatin1String("SEARCH Transactions USING INDEX Transactions_Index (AccountID=?)") &&
       plan[0] != QLatin1String("SEARCH Transactions USING COVERING INDEX Transactions_Index "
                                "(AccountID=?)")) ||
      plan[1] != QLatin1String("SEARCH Splits USING INDEX Splits_Transaction (TransactionID=?)"))
    return splitPass;
  ++SplitLinesReadFromSplits;
  return QString(splitPass).replace(
             from, QStringLiteral(" FROM Splits NOT INDEXED CROSS JOIN Transactions ON "
                                  "Transactions.ID = Splits.TransactionID WHERE ")) +
         QStringLiteral(
             " ORDER BY Transactions.AccountID, Transactions.TransactionDate, "
             "Transactions.CategoryID, Transactions.PayeeID, Transactions.ID, Splits.ID");
}

}  // namespace

std::atomic<int> SplitLinesReadFromSplits{0};

bool CashFlowQuery::setRange(const QString& range) {
  const qsizetype colon = range.indexOf(u':');
  if (colon < 0) return false;
  startDate = range.left(colon);
  endDate = range.mid(colon + 1);
  return true;
}

bool CashFlowResult::beyondMoney() const {
  if (income.atEnd() || expense.atEnd()) return true;
  for (const Currency& t : totals)
    if (t.atEnd()) return true;
  return false;
}

void RefuseBeyondMoney(bool beyond) {
  if (beyond)
    throw Platform::RuntimeException(
        QStringLiteral("This report can't be shown: one of its totals is too large (beyond %1).")
            .arg(MoneyText::largestAmountText()));
}

void RefuseBeyondMoney(const CashFlowResult& result) { RefuseBeyondMoney(result.beyondMoney()); }

QString ReportIdList(const QList<qint64>& ids) {
  QStringList out;
  out.reserve(ids.size());
  for (const qint64 id : ids) out.append(u'\'' + QString::number(id) + u'\'');
  return out.join(QStringLiteral(", "));
}

namespace {

// The tag filter as subqueries over TransactionTags: the same rows as lists of the ids found,
// without statements that grow with the file. A row is admitted by its own tags only. `tags`
// are the filter's tags without the leading 0 that also admits untagged rows.
struct TagFilter {
  QString transactions, splits;  // " AND (...)" of each pass, empty without a filter
  QList<qint64> tags;
};

TagFilter tagFilter(const QList<qint64>& tagIds) {
  TagFilter out;
  out.tags = tagIds;
  if (out.tags.isEmpty()) return out;
  bool untagged = false;
  if (out.tags.first() == 0) {
    untagged = true;
    out.tags.removeFirst();
  }
  const QString tagList = plainIdList(out.tags);
  out.transactions = QStringLiteral(
                         " AND (Transactions.ID IN (SELECT TransactionID FROM TransactionTags "
                         "WHERE TransactionID IS NOT NULL AND TagID IN (%1))")
                         .arg(tagList);
  out.splits = QStringLiteral(
                   " AND (Splits.ID IN (SELECT SplitID FROM TransactionTags "
                   "WHERE SplitID IS NOT NULL AND TagID IN (%1))")
                   .arg(tagList);
  if (untagged) {
    out.transactions += QStringLiteral(
        " OR NOT EXISTS (SELECT 1 FROM TransactionTags "
        "WHERE TransactionTags.TransactionID = Transactions.ID)");
    out.splits += QStringLiteral(
        " OR NOT EXISTS (SELECT 1 FROM TransactionTags WHERE TransactionTags.SplitID = "
        "Splits.ID)");
  }
  out.transactions += u')';
  out.splits += u')';
  return out;
}

// The base currency's decimals on every result, left as they are without a base currency.
void setBaseDecimals(Data::CWDatabase& db, std::vector<CashFlowResult>& results) {
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Decimals FROM Currencies WHERE BaseCurrency = '1' LIMIT 1"));
  if (rs->RecordCount() > 0)
    for (CashFlowResult& r : results)
      r.baseDecimals = rs->Field(QStringLiteral("Decimals")).IntegerValue();
}

// Several ranges are read in one pass over the span from the earliest start to the latest
// end; each row then counts in every range whose SQL dates hold its calendar day, compared
// as SQLite compares texts (their UTF-8 bytes).
struct Span {
  QByteArray start, end;
  std::vector<std::pair<QByteArray, QByteArray>> bounds;  // each range's, as UTF-8
};

Span spanOf(const std::vector<CashFlowRange>& ranges) {
  Span out{ranges.front().start.toUtf8(), ranges.front().end.toUtf8(), {}};
  for (const CashFlowRange& r : ranges) {
    out.bounds.emplace_back(r.start.toUtf8(), r.end.toUtf8());
    out.start = std::min(out.start, out.bounds.back().first);
    out.end = std::max(out.end, out.bounds.back().second);
  }
  return out;
}

// The statements of the two passes, the transactions' own rows and their split lines, with
// their values and the places of the columns that follow the pass's own. The rows of each
// range come in the order a query of that range alone gives them: the statement and its plan
// are the same.
struct Passes {
  QString transactions, splits;
  QVariantList params;
  int factsColumn = 7, dayColumn = 7;
};

Passes passStatements(const CashFlowQuery& query, bool byTag, bool several, const Span& span,
                      const TagFilter& tagged) {
  Passes out;
  const QString accountList = ReportIdList(query.accounts);
  const QString payeeList = ReportIdList(query.payees);
  const QString categoryList = ReportIdList(query.categories);
  const QString quotedTags = ReportIdList(tagged.tags);

  // The dates go in as parameters; the ids are integers we formatted. BETWEEN works out each
  // row's calendar day once (two comparisons would each work it out).
  QString dates = QStringLiteral("DATE(TransactionDate) BETWEEN ?1 AND ?2 ");
  // Days as stored from a week before the start (a day past its month's end, or 24:00, is
  // DATE()'s to move into the next days) to before the second day after the end (a time of day
  // with a zone east of UTC is DATE()'s to move into the day before).
  QVariantList storedBounds;
  if (query.storedDayBounds) {
    const QDate from = QDate::fromString(QString::fromUtf8(span.start), Qt::ISODate);
    const QDate to = QDate::fromString(QString::fromUtf8(span.end), Qt::ISODate);
    if (from.isValid() && to.isValid()) {
      dates += QStringLiteral(
          "AND Transactions.TransactionDate >= ?3 AND Transactions.TransactionDate < ?4 ");
      storedBounds << from.addDays(-7).toString(Qt::ISODate) << to.addDays(2).toString(Qt::ISODate);
    }
  }
  out.params =
      QVariantList{QString::fromUtf8(span.start), QString::fromUtf8(span.end)} + storedBounds;
  QString filters = QStringLiteral("AND Transactions.AccountID IN (%1) ").arg(accountList);
  // A transaction's own row counts unless it only moves cash into shares and back.
  QString ownFilters =
      filters + QStringLiteral("AND NOT ") + Data::HoldingsOnlySql() + QStringLiteral(" ");
  if (query.leaveOutInnerTransfers && !query.accounts.isEmpty()) {
    ownFilters += QStringLiteral("AND Transactions.CategoryID NOT IN (%1) ").arg(accountList);
    filters += QStringLiteral("AND Splits.CategoryID NOT IN (%1) ").arg(accountList);
  }
  // The transaction's own columns after the pass's own ones.
  // Several ranges also read the calendar day, last.
  const QString facts =
      (query.withTransactionFacts ? QStringLiteral(", Transactions.TransactionDate, "
                                                   "Transactions.Number, "
                                                   "Transactions.CategoryID")
                                  : QString()) +
      (several ? QStringLiteral(", DATE(Transactions.TransactionDate)") : QString());
  out.factsColumn = byTag ? 8 : 7;
  out.dayColumn = out.factsColumn + (query.withTransactionFacts ? 3 : 0);
  out.transactions =
      byTag ? QStringLiteral(
                  "SELECT Transactions.ID, Transactions.AccountID, Transactions.CategoryID, "
                  "Transactions.PayeeID, Transactions.Withdrawal, Transactions.Deposit, "
                  "Transactions.Memo, TransactionTags.TagID") +
                  facts +
                  QStringLiteral(
                      " FROM Transactions INNER JOIN "
                      "TransactionTags ON Transactions.ID = TransactionTags.TransactionID WHERE ") +
                  dates + ownFilters +
                  QStringLiteral(
                      "AND (Transactions.PayeeID IN (%1) OR Transactions.PayeeID IS "
                      "NULL) AND Transactions.CategoryID IN (%2) AND "
                      "TransactionTags.TagID IN (%3)")
                      .arg(payeeList, categoryList, quotedTags) +
                  tagged.transactions
            : QStringLiteral(
                  "SELECT Transactions.ID, Transactions.AccountID, Transactions.CategoryID, "
                  "Transactions.PayeeID, Transactions.Withdrawal, Transactions.Deposit, "
                  "Transactions.Memo") +
                  facts + QStringLiteral(" FROM Transactions WHERE ") + dates + ownFilters +
                  QStringLiteral(
                      "AND (Transactions.PayeeID IN (%1) OR Transactions.PayeeID IS "
                      "NULL) AND Transactions.CategoryID IN (%2)")
                      .arg(payeeList, categoryList) +
                  tagged.transactions;
  // Split lines take their transaction's payee rule too: a split transaction without a payee
  // counts like a plain one.
  out.splits =
      byTag ? QStringLiteral(
                  "SELECT Splits.TransactionID, Transactions.AccountID, Splits.CategoryID, "
                  "Transactions.PayeeID, Splits.Withdrawal, Splits.Deposit, Splits.Memo, "
                  "TransactionTags.TagID") +
                  facts +
                  QStringLiteral(
                      " FROM (Transactions INNER JOIN Splits ON "
                      "Transactions.ID = Splits.TransactionID) INNER JOIN TransactionTags ON "
                      "Splits.ID = TransactionTags.SplitID WHERE ") +
                  dates + filters +
                  QStringLiteral(
                      "AND (Transactions.PayeeID IN (%1) OR Transactions.PayeeID IS "
                      "NULL) AND Splits.CategoryID IN (%2) AND TransactionTags.TagID "
                      "IN (%3)")
                      .arg(payeeList, categoryList, quotedTags) +
                  tagged.splits
            : QStringLiteral(
                  "SELECT Splits.TransactionID, Transactions.AccountID, Splits.CategoryID, "
                  "Transactions.PayeeID, Splits.Withdrawal, Splits.Deposit, Splits.Memo") +
                  facts +
                  QStringLiteral(
                      " FROM Transactions JOIN Splits ON Transactions.ID = "
                      "Splits.TransactionID WHERE ") +
                  dates + filters +
                  QStringLiteral(
                      "AND (Transactions.PayeeID IN (%1) OR Transactions.PayeeID IS "
                      "NULL) AND Splits.CategoryID IN (%2)")
                      .arg(payeeList, categoryList) +
                  tagged.splits;
  return out;
}

// Each row a pass steps, counted into the results of the ranges that hold its day: its amount
// in the base currency, its key's total, its detail and the income or expense total.
class RowCounter {
 public:
  RowCounter(Data::CWDatabase& db, const CashFlowQuery& query, int subtotal, const Span& span,
             const Passes& passes, std::vector<CashFlowResult>& results)
      : mQuery(query),
        mSubtotal(subtotal),
        mByTag(subtotal == kCashFlowByTag),
        mSeveral(results.size() > 1),
        mSpan(span),
        mPasses(passes),
        mResults(results),
        mLook(db) {
    mCounted.reserve(results.size());
  }

  // One row of the pass (`split`: of the split lines' pass).
  void count(sqlite3_stmt* s, bool split) {
    // Each column taken once as a value: a column call locks the connection every time, the
    // value's own calls do not (the statement is stepped on this thread alone).
    const auto column = [s](int c) { return sqlite3_column_value(s, c); };
    if (!findRanges(column)) return;
    const qint64 category = sqlite3_value_int64(column(2));
    if (mQuery.taxRelated && !mLook.taxRelated(category)) return;
    const qint64 account = sqlite3_value_int64(column(1));
    const Currency amount = movement(column(4), column(5), account);
    const bool expense = mLook.isExpense(category, amount, account);
    if (!mQuery.expensesOnly || expense) {
      const qint64 payee = mSubtotal == kCashFlowByPayee || mQuery.withTransactionFacts
                               ? sqlite3_value_int64(column(3))
                               : 0;
      qint64 key = category;
      if (mSubtotal == kCashFlowByParent)
        key = mLook.parent(category);
      else if (mSubtotal == kCashFlowByPayee)
        key = payee;
      addToTotals(key, amount);
      if (mQuery.withDetails) addDetail(column, key, amount, split, expense, payee, account);
    }
    for (CashFlowResult* result : mCounted) {
      Currency& sum = expense ? result->expense : result->income;
      sum = Currency::saturatingAdd(sum, amount);
    }
  }

 private:
  // The results whose ranges hold the row's day, in mCounted; false for none.
  template <class Column>
  bool findRanges(const Column& column) {
    mCounted.clear();
    if (!mSeveral) {
      mCounted.push_back(&mResults.front());
      return true;
    }
    sqlite3_value* const dayValue = column(mPasses.dayColumn);
    const auto* day = reinterpret_cast<const char*>(sqlite3_value_text(dayValue));
    if (!day) return false;
    const QByteArrayView d(day, sqlite3_value_bytes(dayValue));
    for (size_t i = 0; i < mSpan.bounds.size(); ++i)
      if (d.compare(mSpan.bounds[i].first) >= 0 && d.compare(mSpan.bounds[i].second) <= 0)
        mCounted.push_back(&mResults[i]);
    return !mCounted.empty();
  }

  // The row's movement, as its account's balance counts it: a row with both sides (another
  // program's, or a damaged one) moves its deposit less its withdrawal.
  Currency movement(sqlite3_value* withdrawal, sqlite3_value* deposit, qint64 account) {
    Currency amount;
    if (sqlite3_value_type(withdrawal) != SQLITE_NULL)
      amount = Currency::fromDouble(-sqlite3_value_double(withdrawal) / mLook.rate(account));
    if (sqlite3_value_type(deposit) != SQLITE_NULL)
      amount = Currency::saturatingAdd(
          amount, Currency::fromDouble(sqlite3_value_double(deposit) / mLook.rate(account)));
    return amount;
  }

  void addToTotals(qint64 key, Currency amount) {
    for (CashFlowResult* result : mCounted) {
      auto it = result->totals.find(key);
      if (it == result->totals.end()) {
        result->keys.push_back(key);
        result->totals.insert(key, amount);
      } else {
        *it = Currency::saturatingAdd(*it, amount);
      }
    }
  }

  template <class Column>
  void addDetail(const Column& column, qint64 key, Currency amount, bool split, bool expense,
                 qint64 payee, qint64 account) {
    CashFlowDetail d;
    d.key = key;
    d.transactionId = sqlite3_value_int64(column(0));
    d.amount = amount;
    d.memo = valueText(column(6));
    d.split = split;
    d.expense = expense;
    if (mByTag) d.tagId = sqlite3_value_int64(column(7));
    if (mQuery.withTransactionFacts) {
      const int facts = mPasses.factsColumn;
      sqlite3_value* const dateValue = column(facts);
      // The type before the text: reading a number as text does not change its type.
      d.textDate = sqlite3_value_type(dateValue) == SQLITE_TEXT;
      d.date = sharedDate(dateValue);
      d.number = valueText(column(facts + 1));
      d.transactionCategory = sqlite3_value_int64(column(facts + 2));
      d.payee = payee;
      d.account = account;
    }
    for (size_t i = 1; i < mCounted.size(); ++i) mCounted[i]->details.push_back(d);
    mCounted.front()->details.push_back(std::move(d));
  }

  // Rows come mostly by date: a date like the row before's shares its text.
  QString sharedDate(sqlite3_value* dateValue) {
    const auto* date = reinterpret_cast<const char*>(sqlite3_value_text(dateValue));
    const QByteArrayView dateBytes =
        date ? QByteArrayView(date, sqlite3_value_bytes(dateValue)) : QByteArrayView();
    if (date && !mLastDate.isNull() && dateBytes == QByteArrayView(mLastDateBytes))
      return mLastDate;
    mLastDate = date ? QString::fromUtf8(dateBytes) : QString();
    mLastDateBytes = dateBytes.toByteArray();
    return mLastDate;
  }

  const CashFlowQuery& mQuery;
  const int mSubtotal;
  const bool mByTag, mSeveral;
  const Span& mSpan;
  const Passes& mPasses;
  std::vector<CashFlowResult>& mResults;
  Lookups mLook;
  std::vector<CashFlowResult*> mCounted;  // the results the row counts in
  QString mLastDate;
  QByteArray mLastDateBytes;
};

}  // namespace

CashFlowResult DetermineCashFlow(Data::CWDatabase& db, const CashFlowQuery& query) {
  return std::move(DetermineCashFlows(db, query, {{query.startDate, query.endDate}}).front());
}

std::vector<CashFlowResult> DetermineCashFlows(Data::CWDatabase& db, const CashFlowQuery& query,
                                               const std::vector<CashFlowRange>& ranges) {
  std::vector<CashFlowResult> results(std::max<size_t>(ranges.size(), 1));
  int subtotal = query.subtotal;
  if (subtotal == kCashFlowByParent && !query.keepParentCategory) subtotal = kCashFlowByCategory;
  for (CashFlowResult& r : results) r.subtotal = subtotal;
  if (ranges.empty()) return results;
  const bool byTag = subtotal == kCashFlowByTag;
  const TagFilter tagged = tagFilter(query.tagIds);
  setBaseDecimals(db, results);
  const Span span = spanOf(ranges);
  const Passes passes = passStatements(query, byTag, ranges.size() > 1, span, tagged);
  RowCounter counter(db, query, subtotal, span, passes, results);
  const QString splitRead = byTag || !query.tagIds.isEmpty() || !query.fasterSplitLines
                                ? passes.splits
                                : fasterSplitPass(db, passes.splits, passes.params);
  db.SQLStepSafe(passes.transactions, passes.params,
                 [&](sqlite3_stmt* s) { counter.count(s, false); });
  db.SQLStepSafe(splitRead, passes.params, [&](sqlite3_stmt* s) { counter.count(s, true); });
  return results;
}

}  // namespace Reporting
