// The cash-flow engine: income and expense of one date range under account, payee, category and
// tag filters, totalled by category, parent category, payee or tag, with one detail record per
// counted row. It only reads the data file it is given and keeps nothing between calls, so the
// summary, detail, comparison and history reports, the charts and the overview all call it, on
// the main connection or on a report worker's snapshot.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Reporting {

// How the keys of the totals are made.
enum CashFlowSubtotal : int {
  kCashFlowByCategory = 0,
  kCashFlowByParent = 1,
  kCashFlowByPayee = 2,
  kCashFlowByTag = 3,
};

struct CashFlowQuery {
  // Both SQL dates included, compared with the calendar day of TransactionDate; an open start
  // is 1800-01-01.
  QString startDate;
  QString endDate;
  int subtotal = kCashFlowByCategory;
  QList<qint64> accounts;
  QList<qint64> payees;  // rows without a payee count in the transaction pass whatever this holds
  QList<qint64> categories;
  // Only rows whose category counts as an expense go into the totals and details (they still
  // add to the income or expense total).
  bool expensesOnly = false;
  // Only rows of tax-related categories count at all.
  bool taxRelated = false;
  // Without it, grouping by parent category keys by the category itself.
  bool keepParentCategory = false;
  // Empty: no tag filter. A leading 0 also admits rows that carry no tag (except by tag).
  QList<qint64> tagIds;
  // Each detail also carries its transaction's date, number, payee, account and category.
  bool withTransactionFacts = false;
  // Off: only the totals are kept, no detail record is made (a caller that shows no rows).
  bool withDetails = true;
  // Off: split lines are always read by the statement's own plan (the same lines in the same
  // order, more slowly; tests compare the two).
  bool fasterSplitLines = true;
  // On: the rows are also bounded by their dates as stored (ISO text, as the program writes
  // them), which the index on account and date answers, so that a period's rows cost what the
  // period holds rather than what the file holds; the calendar-day test still decides.
  bool storedDayBounds = false;
  // On: a transfer between two of the accounts (a row, or a split line, whose category is one
  // of them) only moves money inside them and is neither income nor expense; a transfer with
  // an account outside them still counts from the side recorded in one of them.
  bool leaveOutInnerTransfers = false;

  // "start:end" as the reports carry their ranges. False when the text has no ":".
  bool setRange(const QString& range);
};

// One counted row: a transaction's own row or one of its split lines.
struct CashFlowDetail {
  qint64 key = 0;
  qint64 transactionId = 0;   // a split line's transaction
  Platform::Currency amount;  // exact, in the base currency; withdrawals negative
  QString memo;
  qint64 tagId = 0;  // by tag only: the tag whose link brought the row in
  bool split = false;
  bool expense = false;  // counted in the expense total (else in the income total)
  // With withTransactionFacts only: the transaction's own columns (a split line's too).
  QString date, number;
  qint64 payee = 0, account = 0, transactionCategory = 0;
  bool textDate = true;  // stored as text; a number sorts before every text in SQLite

  // "key:transaction id:amount:memo[:tag id]", the amount with grouping and the base decimals,
  // colons of the memo as blanks.
  QString text(qint64 baseDecimals, bool byTag) const;
};

struct CashFlowResult {
  // Keys in the order they were first met, with their totals.
  std::vector<qint64> keys;
  QHash<qint64, Platform::Currency> totals;
  std::vector<CashFlowDetail> details;
  Platform::Currency income;
  Platform::Currency expense;
  qint64 baseDecimals = 0;             // of the base currency, 0 without one
  int subtotal = kCashFlowByCategory;  // as applied (by parent without keepParentCategory: 0)

  Platform::Currency total(qint64 key) const { return totals.value(key); }
  QStringList detailLines() const;
  // A total reached the money type's end (see Currency::saturatingAdd): it is no figure.
  bool beyondMoney() const;
};

// A report whose total is beyond the money type is not shown with a false figure: raises
// Platform::RuntimeException with the message saying so.
void RefuseBeyondMoney(bool beyond);
void RefuseBeyondMoney(const CashFlowResult& result);

// How many times split lines were read from Splits in the walk's order (tests look).
extern std::atomic<int> SplitLinesReadFromSplits;

// The ids as the text between the parentheses of an IN test: each quoted, joined by ", ".
QString ReportIdList(const QList<qint64>& ids);

// Raises Data::CWDatabaseException (after it was shown) when a query fails.
CashFlowResult DetermineCashFlow(Data::CWDatabase& db, const CashFlowQuery& query);

// Both SQL dates included, as CashFlowQuery's.
struct CashFlowRange {
  QString start, end;
};
// The results of the query's filters for each range (its own dates unused), read in one pass:
// each equal to DetermineCashFlow of that range alone.
std::vector<CashFlowResult> DetermineCashFlows(Data::CWDatabase& db, const CashFlowQuery& query,
                                               const std::vector<CashFlowRange>& ranges);

}  // namespace Reporting
