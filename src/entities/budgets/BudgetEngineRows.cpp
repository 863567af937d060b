// A budget's items with their Difference for one period, read from the budget engine.
#include "entities/budgets/BudgetEngineRows.h"

#include <algorithm>

#include "core/text/CaseBlind.h"
#include "data/CWDatabase.h"
#include "entities/budgets/BudgetEngine.h"
#include "entities/budgets/BudgetStore.h"
#include "ui/AmountFormat.h"

namespace Budgets {

// Qt numbers weekdays from Monday as 1 to Sunday as 7, so adding 1 - dayOfWeek days steps back to
// the Monday: a Wednesday (3) moves back 2 days, a Monday stays put. The end is the last day
// included, hence 6 and 13 rather than 7 and 14. A code outside the three cases gets the calendar
// month.
void BudgetPeriodOf(qint64 periodCode, const QDate& date, QDate& start, QDate& end) {
  switch (periodCode) {
    case Weekly:
      start = date.addDays(1 - date.dayOfWeek());
      end = start.addDays(6);
      return;
    case BiWeekly:
      start = date.addDays(1 - date.dayOfWeek());
      end = start.addDays(13);
      return;
    case Annually:
      start = QDate(date.year(), 1, 1);
      end = QDate(date.year(), 12, 31);
      return;
    default:
      start = QDate(date.year(), date.month(), 1);
      end = QDate(date.year(), date.month(), date.daysInMonth());
  }
}

// The budget's own stored period decides how wide a span is taken around the date; the overload
// below does the rest.
std::vector<BudgetEngineRow> BudgetEngineRows(Data::CWDatabase& db, qint64 budgetId,
                                              const QDate& date) {
  QDate start, end;
  BudgetPeriodOf(LoadBudgetFields(db, budgetId).period, date, start, end);
  return BudgetEngineRows(db, budgetId, start, end);
}

std::vector<BudgetEngineRow> BudgetEngineRows(Data::CWDatabase& db, qint64 budgetId,
                                              const QDate& start, const QDate& end) {
  std::vector<BudgetEngineRow> rows;
  const BudgetResult result = ComputeBudget(db, budgetId, start, end);
  for (const std::vector<BudgetRow>& folder : result.folders) {
    for (const BudgetRow& r : folder) {
      // Parent totals and the unbudgeted row are not items of the budget, so they must not become
      // rows here.
      if (r.kind != BudgetRowKind::Category) continue;
      // The first row met for an id is kept, in the folder order income, expense, transfer.
      if (std::any_of(rows.begin(), rows.end(),
                      [&](const BudgetEngineRow& e) { return e.id == r.id; }))
        continue;
      BudgetEngineRow row;
      row.id = r.id;
      row.account = db.IsAccountId(r.id);
      row.caption = row.account
                        ? UI::GetTransferCategoryPrefix() + db.GenerateAccountName(r.id, false)
                        : r.caption;
      row.difference = r.difference;
      rows.push_back(row);
    }
  }
  // Rows whose captions compare equal keep the order in which the engine gave them.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const BudgetEngineRow& a, const BudgetEngineRow& b) {
                     if (a.account != b.account) return a.account;
                     return Text::platformLess(a.caption, b.caption);
                   });
  return rows;
}

}  // namespace Budgets
