// The rows of the budget engine that the budget-transfer window reads: each item of a budget by
// id with its caption and its Difference for the period that contains a date. The budget
// engine of the budget page computes these figures once for every reader; until it is in the
// program, this function gives them for the one period that contains the date, rollover
// included as the net of the transfers since the rollover start.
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

// One row per item of the budget, accounts first, then categories, each by caption.
std::vector<BudgetEngineRow> BudgetEngineRows(Data::CWDatabase& db, qint64 budgetId,
                                              const QDate& date);

}  // namespace Budgets
