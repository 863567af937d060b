// What a click on a budget row asks of the detail report: the budget period, the row's
// categories, every account but those the budget leaves out, every payee and no payee, and the
// budget's name. A value, so the detail report can be started from it wherever it lives.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace Data {
class CWDatabase;
}

namespace Budgets {

struct BudgetDrillDown {
  QDate start, end;
  QList<qint64> categories;
  QList<qint64> accounts;  // every account (no category) the budget counts, in table order
  QList<qint64> payees;    // every payee, then 0 for rows without one
  QString name;            // the budget's name as stored (ampersands single)

  // The report's date range as its requests name one: "YYYY-MM-DD:YYYY-MM-DD".
  QString dateRange() const;
};

BudgetDrillDown MakeBudgetDrillDown(Data::CWDatabase& db, qint64 budgetId,
                                    const QList<qint64>& categories, const QDate& start,
                                    const QDate& end);

}  // namespace Budgets
