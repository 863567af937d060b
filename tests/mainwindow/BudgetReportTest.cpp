// The budget report's rows: every folder open in the list's order, the staged sort keys and
// which cell feeds which staging column with and without a rollover column.
#include <gtest/gtest.h>

#include <limits>

#include "program/BudgetReportBuilder.h"

namespace {

using namespace Budgets;

TEST(BudgetReportTest, sortKeysPutTotalsLastAndSubtotalsAfterTheirCategory) {
  const std::pair<const char*, const char*> cases[] = {
      {"Total income", "zzz1"},
      {"TOTAL EXPENSE", "zzz2"},
      {"", "zzz3"},
      {"Food Total", "Food:zzz"},
      {"Grand Total Fund", "Grand:zzz Fund"},
      {"food total", "food:zzz"},
      {"Totally", "Totally"},
      {"Food:Dining", "Food:Dining"},
  };
  for (const auto& [caption, key] : cases)
    EXPECT_EQ(Program::BudgetCategorySort(QString::fromUtf8(caption)), QString::fromUtf8(key))
        << caption;
}

TEST(BudgetReportTest, everyFolderIsOpenAndTheCellsFollowTheRolloverColumn) {
  BudgetResult result;
  result.found = true;
  BudgetRow food;
  food.caption = QStringLiteral("Food");
  food.budgeted = Platform::Currency::fromDouble(-100);
  food.actual = Platform::Currency::fromDouble(-40);
  food.rollover = Platform::Currency::fromDouble(-5);
  food.difference = Platform::Currency::fromDouble(55);
  result.folders[size_t(BudgetFolder::Expense)].push_back(food);
  BudgetRow salary;
  salary.caption = QStringLiteral("Salary");
  result.folders[size_t(BudgetFolder::Income)].push_back(salary);

  for (bool rollover : {false, true}) {
    const auto rows = Program::BudgetReportRows(result, BudgetColumns::forRollover(rollover),
                                                QStringLiteral("$"), QString());
    QStringList captions, keys;
    for (const auto& r : rows) {
      captions << r.category;
      keys << r.categorySort;
    }
    // Income, its row, a blank; expense, its row, a blank; transfers, a blank; the summary.
    EXPECT_EQ(captions, (QStringList{"", "Salary", "", "", "Food", "", "", "", "", "Total income",
                                     "Total expense", ""}));
    EXPECT_EQ(keys.count(QStringLiteral("zzz3")), 8);
    EXPECT_EQ(rows[0].cells[0], QStringLiteral("INCOME"));
    const auto& f = rows[4];
    EXPECT_EQ(f.budget, QStringLiteral("-100.00"));
    EXPECT_EQ(f.actual, QStringLiteral("-40.00"));
    EXPECT_EQ(f.difference, QStringLiteral("55.00"));
    // Without a rollover column the budgeted amount stands in its place.
    EXPECT_EQ(f.rollover, rollover ? QStringLiteral("-5.00") : QStringLiteral("-100.00"));
    EXPECT_EQ(f.cells.size(), rollover ? 7 : 6);
  }
}

TEST(BudgetReportTest, figuresHeldAtTheMoneyTypesEndsSayWhatTheTypeHolds) {
  // The engine holds a sum beyond the type at its end; the report shows that as a word, and a
  // total built on it stays beyond the type instead of showing a figure just inside it.
  const Platform::Currency top = Platform::Currency::fromCount(std::numeric_limits<qint64>::max());
  const Platform::Currency bottom =
      Platform::Currency::fromCount(std::numeric_limits<qint64>::min());
  BudgetResult result;
  result.found = true;
  result.beyondMoney = true;
  BudgetRow food;
  food.caption = QStringLiteral("Food");
  food.expense = true;
  food.budgeted = bottom;
  food.actual = Platform::Currency::fromDouble(-40);
  food.difference = top;
  result.folders[size_t(BudgetFolder::Expense)].push_back(food);
  result.totals.budgetedExpense = bottom;
  result.totals.actualExpense = Platform::Currency::fromDouble(-40);
  result.totals.budgetedIncome = Platform::Currency::fromDouble(3000);
  const auto rows = Program::BudgetReportRows(result, BudgetColumns::forRollover(false),
                                              QStringLiteral("$"), QString());
  ASSERT_EQ(rows.size(), 11u);  // no income rows
  const QString over = QStringLiteral("> 922,337,203,685,477");
  const QString under = QStringLiteral("< -922,337,203,685,477");
  EXPECT_EQ(rows[3].budget, under);
  EXPECT_EQ(rows[3].actual, QStringLiteral("-40.00"));
  EXPECT_EQ(rows[3].difference, over);
  // Total income, total expense and their sum: 3,000.00 plus an expense beyond the type.
  EXPECT_EQ(rows[8].budget, QStringLiteral("$ 3,000.00"));
  EXPECT_EQ(rows[9].budget, under);
  EXPECT_EQ(rows[9].difference, over);
  EXPECT_EQ(rows[10].budget, under);
  EXPECT_EQ(rows[10].difference, over);
}

}  // namespace
