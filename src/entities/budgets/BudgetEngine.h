// The budget engine: one computation of a budget's figures over a period, read by every place
// that shows them (the budget page's list and totals header, the overview's budget panel, the
// budget report, the budget-transfer window). It reads the data file with a few set-based
// queries and applies the row rules with the money type; it touches no widget and keeps no
// state, so each reader holds its own result and no reader changes what another shows.
//
// Signs: money coming in is positive, expense figures negative (budgeted amounts of expense
// items and the unbudgeted allowance are negated; actual amounts are deposits less
// withdrawals). A positive difference is better than budget on every row.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "entities/budgets/BudgetStore.h"
#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Budgets {

// Whole budget periods in [first, last] (both days counted; 0 when last is before first).
// Monthly: calendar months touched, counted as 1 + the whole months from first to last;
// weekly: ceiling of (days + 1) / 7.02 in calendar days; bi-weekly: the weekly count halved,
// rounded up; annually: 1. The same counter serves the shown period and the elapsed periods
// before it, so the page, its header and every other reader agree. A monthly budget's figures
// take the share of months a span is instead, so a week is not given a month's amount.
qint64 BudgetPeriodCount(const QDate& first, const QDate& last, qint64 period);
// Calendar months touched by [first, last] (1 + whole months); 0 when last is before first.
qint64 BudgetMonthCount(const QDate& first, const QDate& last);

enum class BudgetRowKind { Category, ParentTotal, Unbudgeted };

// One row of a folder, as every list of the budget shows it.
struct BudgetRow {
  BudgetRowKind kind = BudgetRowKind::Category;
  // Category row: the item's Accounts id; parent total: the top-level parent; unbudgeted: 0.
  qint64 id = 0;
  QString caption;       // full category name, account display name, "Food Total", …
  bool expense = false;  // the item's sign rule: budgeted amounts negated
  Platform::Currency budgeted, actual, rollover;
  Platform::Currency difference;  // actual - (budgeted - rollover)
  // Actual as a percentage of (budgeted - rollover), two decimals; none when that is 0.
  std::optional<Platform::Currency> percent;
  bool overBudget = false;  // an expense-side row whose difference is below 0
  // The categories a drill-down on the row reports on.
  QList<qint64> ids;
};

// The three folders of category rows, in the order the lists show them.
enum class BudgetFolder { Income = 0, Expense = 1, Transfer = 2 };

// Sums of a result's figures: one beyond the money type stays at the type's end (the result
// is then marked beyondMoney), never wrapped; a figure already at an end keeps what it adds to
// there, so no total built on it shows as a figure just inside the type.
inline bool BudgetAtEnd(Platform::Currency c) { return c.atEnd(); }
inline Platform::Currency BudgetPlus(Platform::Currency a, Platform::Currency b) {
  return Platform::Currency::saturatingAdd(a, b);
}
inline Platform::Currency BudgetMinus(Platform::Currency a, Platform::Currency b) {
  return Platform::Currency::saturatingSub(a, b);
}

struct BudgetTotals {
  Platform::Currency budgetedIncome, budgetedExpense;  // budgetedExpense includes the allowance
  Platform::Currency actualIncome, actualExpense;      // actualExpense includes unbudgeted
  Platform::Currency rolloverIncome, rolloverExpense;  // 0 without rollover

  Platform::Currency differenceIncome() const {
    return BudgetMinus(actualIncome, BudgetMinus(budgetedIncome, rolloverIncome));
  }
  Platform::Currency differenceExpense() const {
    return BudgetMinus(actualExpense, BudgetMinus(budgetedExpense, rolloverExpense));
  }
  Platform::Currency budgetedDifference() const {
    return BudgetPlus(budgetedIncome, budgetedExpense);
  }
  Platform::Currency actualDifference() const { return BudgetPlus(actualIncome, actualExpense); }
  Platform::Currency rolloverDifference() const {
    return BudgetPlus(rolloverIncome, rolloverExpense);
  }
  Platform::Currency differenceDifference() const {
    return BudgetPlus(differenceIncome(), differenceExpense());
  }
};

struct BudgetResult {
  bool found = false;  // the budget has a row; without one every figure is 0
  qint64 budgetId = -1;
  QString name;
  qint64 period = Monthly;
  bool separateMonths = false;
  QDate periodStart, periodEnd;
  bool rolloverApplies = false;  // a rollover start strictly before the period start
  std::optional<QDate> rolloverStart;
  qint64 periodCount = 0;     // budget periods in the shown range
  qint64 elapsedPeriods = 0;  // budget periods from the rollover start to the day before
  qint64 itemCount = 0;       // the budget's items, duplicates included
  // The allowance for expenses outside the items over the shown range, negated.
  Platform::Currency allowance;
  BudgetTotals totals;
  // What is left of the expense budget, rollover included: the header's expense difference.
  Platform::Currency left;
  // Per folder: the category rows sorted by path, each run of two or more rows under one
  // top-level parent followed by its parent-total row, and in the expense folder the
  // unbudgeted row last when there is an allowance.
  std::array<std::vector<BudgetRow>, 3> folders;
  std::array<qint64, 3> overBudgetCount{};  // category and unbudgeted rows over budget
  // A sum went beyond the money type (a file holding such amounts): the figures concerned
  // stand at the type's ends and the pages say the budget's amounts are too large.
  bool beyondMoney = false;

  const std::vector<BudgetRow>& rows(BudgetFolder f) const { return folders[size_t(f)]; }
  qint64 overBudget(BudgetFolder f) const { return overBudgetCount[size_t(f)]; }
};

// The figures of a budget over [start, end] (both days included). A database failure has been
// reported and raises Data::CWDatabaseException.
BudgetResult ComputeBudget(Data::CWDatabase& db, qint64 budgetId, const QDate& start,
                           const QDate& end);

}  // namespace Budgets
