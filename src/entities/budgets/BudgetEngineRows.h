// The rows of the budget engine that the budget-transfer window reads: each item of a budget by
// id with its caption and its Difference for the budget period that contains a date.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Budgets {

struct BudgetEngineRow {
  qint64 id = 0;    // Accounts.ID of the item's category or account
  QString caption;  // the item as the category choosers name it
  bool account = false;
  Platform::Currency difference;
};

// The budget period (month, week from Monday, two weeks from Monday, calendar year) that holds
// a date.
void BudgetPeriodOf(qint64 periodCode, const QDate& date, QDate& start, QDate& end);

// One row per item of the budget (an item named twice once), accounts first, then categories,
// each by caption; the Difference is the budget engine's for the period that contains date.
std::vector<BudgetEngineRow> BudgetEngineRows(Data::CWDatabase& db, qint64 budgetId,
                                              const QDate& date);
// The same for the period [start, end].
std::vector<BudgetEngineRow> BudgetEngineRows(Data::CWDatabase& db, qint64 budgetId,
                                              const QDate& start, const QDate& end);

}  // namespace Budgets
