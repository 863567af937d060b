// The detail report's inputs for a budget row.
#include "entities/budgets/BudgetDrillDown.h"

#include <QSet>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "entities/budgets/BudgetStore.h"
#include "platform/sqlite/SqlValues.h"

namespace Budgets {

// Collects what a detail report needs for a budget row: MakeBudgetDrillDown keeps the given dates
// and categories, reads the budget's name and left-out accounts, and queries the remaining
// accounts and the payees, while dateRange joins the two dates as text.
QString BudgetDrillDown::dateRange() const {
  return Platform::sqlDate(start) + QLatin1Char(':') + Platform::sqlDate(end);
}

BudgetDrillDown MakeBudgetDrillDown(Data::CWDatabase& db, qint64 budgetId,
                                    const QList<qint64>& categories, const QDate& start,
                                    const QDate& end) {
  BudgetDrillDown d;
  d.start = start;
  d.end = end;
  d.categories = categories;
  const BudgetDraft budget = LoadBudgetFields(db, budgetId);
  d.name = budget.name;
  QSet<qint64> excluded;
  for (const QString& text : budget.excludeAccounts) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // An entry that is not a whole number, such as "abc", is skipped and leaves out no account.
    if (ok) excluded.insert(id);
  }
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY " ORDER BY ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    // With accounts 1, 2 and 3 and "2" left out, this gives 1 and 3.
    if (!excluded.contains(id)) d.accounts << id;
  }
  rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Payees ORDER BY ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    d.payees << rs->Field(QStringLiteral("ID")).IntegerValue();
  d.payees << 0;
  return d;
}

}  // namespace Budgets
