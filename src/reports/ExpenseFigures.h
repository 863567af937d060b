// The expense figures the expenses chart draws: per category, parent category or payee the net
// total (base currency) of the rows of one period that pass the account, payee, category and
// tag filters and whose category counts as an expense, and the expense total. The rows and
// their rules are those of the cash-flow engine's expenses-only call: a transaction row by its
// own category, a split transaction by its lines, deposits positive, withdrawals negative,
// converted at the rate of the row's account.
#pragma once

#include <QDate>
#include <QList>
#include <map>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Reporting {

struct ExpenseFigures {
  // Key: the category (subtotals 0 and 1) or payee (2; 0 for none) id.
  std::map<qint64, Platform::Currency> totals;
  Platform::Currency expenseTotal;
};

struct ExpenseFilter {
  QDate start, end;
  qint64 subtotal = 0;
  QList<qint64> accounts, payees, categories;
  // Empty: no tag filter. A leading 0 also admits rows without any tag.
  QList<qint64> tagIds;
};

ExpenseFigures ComputeExpenseFigures(Data::CWDatabase& db, const ExpenseFilter& filter);

}  // namespace Reporting
