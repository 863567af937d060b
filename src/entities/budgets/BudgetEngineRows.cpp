// A budget's items with their Difference for one period.
#include "entities/budgets/BudgetEngineRows.h"

#include <algorithm>

#include "core/text/CaseBlind.h"
#include "data/CWDatabase.h"
#include "entities/budgets/BudgetStore.h"
#include "platform/sqlite/SqlValues.h"
#include "ui/AmountFormat.h"

namespace Budgets {

namespace {

struct Period {
  QDate start, end;
};

Period periodOf(qint64 code, const QDate& date) {
  switch (code) {
    case Weekly: {
      const QDate start = date.addDays(1 - date.dayOfWeek());
      return {start, start.addDays(6)};
    }
    case BiWeekly: {
      const QDate start = date.addDays(1 - date.dayOfWeek());
      return {start, start.addDays(13)};
    }
    case Annually:
      return {QDate(date.year(), 1, 1), QDate(date.year(), 12, 31)};
    default:
      return {QDate(date.year(), date.month(), 1),
              QDate(date.year(), date.month(), date.daysInMonth())};
  }
}

// Withdrawals less deposits booked to the item in the period, split lines included.
Platform::Currency spent(Data::CWDatabase& db, qint64 id, const Period& p,
                         const QString& excluded) {
  const QString notExcluded =
      excluded.isEmpty() ? QString() : QStringLiteral(" AND t.AccountID NOT IN (%1)").arg(excluded);
  const QVariantList params{id, Platform::sqlDate(p.start), Platform::sqlDate(p.end)};
  double total = 0;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT TOTAL(IFNULL(t.Withdrawal,0) - IFNULL(t.Deposit,0)) AS Net FROM "
                     "Transactions t WHERE t.CategoryID = ? AND DATE(t.TransactionDate) >= ? AND "
                     "DATE(t.TransactionDate) <= ?") +
          notExcluded,
      params);
  total += rs->Field(QStringLiteral("Net")).DoubleValue();
  rs = db.SQLSelectSafe(
      QStringLiteral("SELECT TOTAL(IFNULL(s.Withdrawal,0) - IFNULL(s.Deposit,0)) AS Net FROM "
                     "Splits s JOIN Transactions t ON t.ID = s.TransactionID WHERE s.CategoryID = "
                     "? AND DATE(t.TransactionDate) >= ? AND DATE(t.TransactionDate) <= ?") +
          notExcluded,
      params);
  total += rs->Field(QStringLiteral("Net")).DoubleValue();
  return Platform::Currency::fromDouble(total);
}

}  // namespace

std::vector<BudgetEngineRow> BudgetEngineRows(Data::CWDatabase& db, qint64 budgetId,
                                              const QDate& date) {
  std::vector<BudgetEngineRow> rows;
  const BudgetDraft budget = LoadBudgetFields(db, budgetId);
  const Period period = periodOf(budget.period, date);
  QStringList excluded;
  for (const QString& id : budget.excludeAccounts) {
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    if (ok) excluded << QString::number(n);  // only numbers go into the statement
  }
  const int month = date.month() - 1;
  for (const StoredItem& item : LoadBudgetItems(db, budgetId, budget.separateMonths)) {
    BudgetEngineRow row;
    row.id = item.categoryId;
    row.account = db.IsAccountId(item.categoryId);
    row.caption = row.account ? UI::GetTransferCategoryPrefix() +
                                    db.GenerateAccountName(item.categoryId, false)
                              : db.GenerateCategoryName(item.categoryId);
    const Platform::Currency budgeted = item.amounts[size_t(budget.separateMonths ? month : 0)];
    const Platform::Currency out = spent(db, item.categoryId, period, excluded.join(','));
    const bool expense = db.IsCategoryExpense(item.categoryId, Platform::Currency(), 0);
    row.difference = expense ? budgeted - out : -out - budgeted;
    if (budget.rolloverStart) {
      Data::RecordSetPtr rs = db.SQLSelectSafe(
          QStringLiteral("SELECT TOTAL(CASE WHEN DestinationCategoryID = ?1 THEN Amount ELSE 0 "
                         "END) - TOTAL(CASE WHEN SourceCategoryID = ?1 THEN Amount ELSE 0 END) AS "
                         "Net FROM BudgetTransfers WHERE BudgetID = ?2 AND DATE(MovementDate) >= "
                         "?3 AND DATE(MovementDate) <= ?4"),
          {item.categoryId, budgetId, Platform::sqlDate(*budget.rolloverStart),
           Platform::sqlDate(period.end)});
      row.difference +=
          Platform::Currency::fromDouble(rs->Field(QStringLiteral("Net")).DoubleValue());
    }
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const BudgetEngineRow& r) { return r.id == row.id; }))
      continue;
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const BudgetEngineRow& a, const BudgetEngineRow& b) {
                     if (a.account != b.account) return a.account;
                     return Text::platformLess(a.caption, b.caption);
                   });
  return rows;
}

}  // namespace Budgets
