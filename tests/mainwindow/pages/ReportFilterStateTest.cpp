// The reports page's filter state as data: the group rows of the four lists, which filters each
// report type turns on, the reset, what a report needs before it can be built, and the copy of
// checks the customize window works on.
#include <gtest/gtest.h>

#include "core/strings/Strings.h"
#include "mainwindow/pages/ReportFilterState.h"

namespace {

using Kind = ReportFilterRow::Kind;
using namespace Reports;

QList<QPair<qint64, QString>> items(std::initializer_list<qint64> ids) {
  QList<QPair<qint64, QString>> list;
  for (qint64 id : ids) list.append({id, QStringLiteral("Item %1").arg(id)});
  return list;
}

ReportFilterState filled() {
  ReportFilterState s;
  s.Accounts.Fill(items({11, 12}));
  s.Categories.Fill(items({21, 22, 23}));
  s.Payees.Fill(items({31}));
  s.Tags.Fill(items({41, 42}));
  s.Reset();
  return s;
}

TEST(ReportFilterState, eachListStartsWithItsGroupRowsThenOneRowPerItemById) {
  ReportFilterState s = filled();
  const auto kinds = [](const ReportFilterList& list) {
    QList<Kind> k;
    for (const ReportFilterRow& row : list.Rows()) k.append(row.kind);
    return k;
  };
  EXPECT_EQ(kinds(s.Accounts), (QList<Kind>{Kind::All, Kind::Item, Kind::Item}));
  EXPECT_EQ(kinds(s.Categories), (QList<Kind>{Kind::All, Kind::TaxRelated, Kind::Blank, Kind::Item,
                                              Kind::Item, Kind::Item}));
  EXPECT_EQ(kinds(s.Payees), (QList<Kind>{Kind::All, Kind::Blank, Kind::Item}));
  EXPECT_EQ(kinds(s.Tags), (QList<Kind>{Kind::All, Kind::Blank, Kind::Item, Kind::Item}));
  EXPECT_EQ(s.Accounts.Row(0).text, QStringLiteral("<All>"));
  EXPECT_EQ(s.Categories.Row(1).text, QStringLiteral("<Tax-related>"));
  EXPECT_EQ(s.Payees.Row(1).text, QStringLiteral("<Blank>"));
  EXPECT_EQ(s.Payees.Row(1).id, 0);
  EXPECT_EQ(s.Accounts.Row(2).id, 12);
  EXPECT_EQ(s.Accounts.Row(2).text, QStringLiteral("Item 12"));
  // Blank stands for the items with none: id 0 among the checked ids.
  EXPECT_EQ(s.Payees.CheckedIds(), (QList<qint64>{0, 31}));
}

TEST(ReportFilterState, resetChecksAccountsCategoriesAndPayeesButNoTagAndClearsTheChoices) {
  ReportFilterState s = filled();
  s.Accounts.CheckAll(false);
  s.Categories.SetChecked(4, false);
  s.Tags.SetChecked(3, true);
  s.ExcludeTransfers = true;
  s.PopulateSubtotals(true);
  s.Subtotal.Select(3);
  s.Reset();
  EXPECT_EQ(s.Accounts.Checks(), (QList<bool>{true, true, true}));
  EXPECT_EQ(s.Categories.Checks(), QList<bool>(6, true));
  EXPECT_EQ(s.Payees.Checks(), QList<bool>(3, true));
  EXPECT_EQ(s.Tags.Checks(), QList<bool>(4, false));
  EXPECT_FALSE(s.ExcludeTransfers);
  EXPECT_EQ(s.Subtotal.Selected, 0);
  EXPECT_EQ(s.Subtotal.SelectedTag(), kByCategory);
}

// Which filters apply to each built-in report type.
struct TypeFlags {
  int type;
  bool accounts, categories, payees, tags, subtotal, excludeTransfers, budget, period;
  bool tagSubtotal;
};

class ReportTypeFlags : public ::testing::TestWithParam<TypeFlags> {};

TEST_P(ReportTypeFlags, choosingTheTypeSetsWhichFiltersApply) {
  const TypeFlags& f = GetParam();
  ReportFilterState s = filled();
  // From the opposite state, so that every flag is really set by the choice.
  s.ApplyReportType(f.type == kBudgetReport ? kIncomeVsExpenseSummary : kBudgetReport,
                    QList<QPair<qint64, QString>>{{7, QStringLiteral("Home")}});
  s.ApplyReportType(f.type, QList<QPair<qint64, QString>>{{7, QStringLiteral("Home")},
                                                          {9, QStringLiteral("Trip")}});
  EXPECT_EQ(s.Accounts.Enabled, f.accounts);
  EXPECT_EQ(s.Categories.Enabled, f.categories);
  EXPECT_EQ(s.Payees.Enabled, f.payees);
  EXPECT_EQ(s.Tags.Enabled, f.tags);
  EXPECT_EQ(s.Subtotal.Enabled, f.subtotal);
  EXPECT_EQ(s.ExcludeTransfersEnabled, f.excludeTransfers);
  EXPECT_EQ(s.Budget.Enabled, f.budget);
  EXPECT_EQ(s.PeriodEnabled, f.period);
  // Every choice refills the subtotal kinds with the first chosen, and the budgets.
  EXPECT_EQ(s.Subtotal.Rows.size(), f.tagSubtotal ? 4 : 3);
  EXPECT_EQ(s.Subtotal.Selected, 0);
  EXPECT_EQ(s.Budget.Rows.size(), 2);
  EXPECT_EQ(s.Budget.SelectedTag(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBuiltInType, ReportTypeFlags,
    ::testing::Values(
        //        type                 acc    cat    pay    tag    sub    excl   bud    period
        //        tagSub
        TypeFlags{kIncomeVsExpenseSummary, true, true, true, true, true, true, false, true, true},
        TypeFlags{kIncomeVsExpenseDetail, true, true, true, true, true, true, false, true, true},
        TypeFlags{kDateComparison, true, true, true, true, false, true, false, true, false},
        TypeFlags{kAccountHistory, true, false, false, false, false, false, false, true, false},
        TypeFlags{kTransactionHistory, true, true, true, true, false, true, false, true, false},
        TypeFlags{kBalanceSheet, true, false, false, false, false, false, false, true, false},
        TypeFlags{kExpensesChart, true, true, true, true, true, true, false, true, false},
        TypeFlags{kNetWorthTrendChart, true, false, false, false, false, false, false, false,
                  false},
        TypeFlags{kBudgetReport, false, false, false, false, false, false, true, true, false}));

TEST(ReportFilterState, withoutAnOpenFileTheBudgetChooserKeepsItsRowsAndFlag) {
  ReportFilterState s = filled();
  s.ApplyReportType(kIncomeVsExpenseSummary,
                    QList<QPair<qint64, QString>>{{5, QStringLiteral("A")}});
  s.ApplyReportType(kBudgetReport, std::nullopt);
  EXPECT_EQ(s.Budget.Rows.size(), 1);
  EXPECT_FALSE(s.Budget.Enabled);
  EXPECT_TRUE(s.Accounts.Enabled);
}

TEST(ReportFilterState, aReportStopsWithTheMessageOfTheFirstSetItLacks) {
  ReportFilterState s = filled();
  s.PopulateBudgets({});
  EXPECT_EQ(s.MissingSelection(kIncomeVsExpenseSummary), std::nullopt);

  // The account history starts with no account checked.
  s.ApplyReportType(kAccountHistory, QList<QPair<qint64, QString>>{});
  EXPECT_EQ(s.MissingSelection(kAccountHistory), Strings::kSelectAccountsToIncludeInReport());
  s.Accounts.SetChecked(1, true);
  EXPECT_EQ(s.MissingSelection(kAccountHistory), std::nullopt);
  // <All> over a list without accounts (a file whose accounts are gone) chooses none.
  ReportFilterState empty;
  empty.Accounts.CheckAll(true);
  EXPECT_EQ(empty.MissingSelection(kAccountHistory), Strings::kSelectAccountsToIncludeInReport());
  EXPECT_EQ(empty.MissingSelection(kBalanceSheet), std::nullopt);

  s.Reset();
  s.Payees.CheckAll(false);
  EXPECT_EQ(s.MissingSelection(kExpensesChart), Strings::kSelectPayeesToIncludeInReport());
  // The balance sheet and the trend chart take no payees or categories.
  EXPECT_EQ(s.MissingSelection(kBalanceSheet), std::nullopt);
  EXPECT_EQ(s.MissingSelection(kNetWorthTrendChart), std::nullopt);

  // <All> and <Tax-related> alone are no categories; <Blank> is.
  s.Reset();
  s.Categories.CheckOnly({}, true, true, false);
  EXPECT_EQ(s.MissingSelection(kTransactionHistory), Strings::kSelectCategoriesToIncludeInReport());
  s.Categories.CheckOnly({}, false, false, true);
  EXPECT_EQ(s.MissingSelection(kTransactionHistory), std::nullopt);

  // A file without budgets leaves the budget report nothing to work on, whatever else is set.
  s.Accounts.CheckAll(false);
  EXPECT_EQ(s.MissingSelection(kBudgetReport), Strings::kSelectBudgetToIncludeInReport());
  s.PopulateBudgets({{3, QStringLiteral("Home")}});
  EXPECT_EQ(s.MissingSelection(kBudgetReport), std::nullopt);
}

TEST(ReportFilterState, aRefillFromTheFileKeepsEveryCheckAndANewItemFollowsAll) {
  // The user's choices, then the file's lists again with 12 gone and 13 new.
  const struct {
    const char* name;
    QList<qint64> checked;  // the account items checked before the refill
    bool all;
    QList<qint64> after;
  } cases[] = {
      {"all checked: the new account is taken in", {11, 12}, true, {11, 13}},
      {"one chosen: the new one is not", {11}, false, {11}},
      {"none chosen", {}, false, {}},
      {"the gone one chosen alone", {12}, false, {}},
  };
  for (const auto& c : cases) {
    ReportFilterState s = filled();
    s.Accounts.CheckOnly(c.checked, c.all);
    s.Tags.CheckOnly({42}, false, false, true);
    s.Categories.CheckOnly({22}, false, true, false);
    s.RefillLists(items({11, 13}), items({21, 22, 24}), items({31, 32}), items({42, 43}));
    EXPECT_EQ(s.Accounts.CheckedIds(), c.after) << c.name;
    EXPECT_EQ(s.Accounts.IsChecked(Kind::All), c.all) << c.name;
    EXPECT_EQ(s.Categories.CheckedIds(), QList<qint64>{22}) << c.name;
    EXPECT_TRUE(s.Categories.IsChecked(Kind::TaxRelated)) << c.name;
    // Payees were all checked from the reset: the new payee and <Blank> with them.
    EXPECT_EQ(s.Payees.CheckedIds(), (QList<qint64>{0, 31, 32})) << c.name;
    EXPECT_EQ(s.Tags.CheckedIds(), (QList<qint64>{0, 42})) << c.name;
    EXPECT_EQ(s.Tags.Row(s.Tags.RowCount() - 1).text, QStringLiteral("Item 43")) << c.name;
  }
}

TEST(ReportFilterState, theCustomizeWindowsChecksComeBackRowByRow) {
  ReportFilterState s = filled();
  QList<bool> checks = s.Categories.Checks();
  checks[0] = false;
  checks[4] = false;
  checks.append(true);  // beyond the list: ignored
  s.Categories.SetChecks(checks);
  EXPECT_EQ(s.Categories.Checks(), (QList<bool>{false, true, true, true, false, true}));
  EXPECT_EQ(s.Categories.CheckedIds(), (QList<qint64>{0, 21, 23}));
  EXPECT_TRUE(s.Categories.IsChecked(Kind::TaxRelated));
  EXPECT_FALSE(s.Categories.IsChecked(Kind::All));
  // A saved report checks exactly its items.
  s.Tags.CheckOnly({42});
  EXPECT_EQ(s.Tags.CheckedIds(), (QList<qint64>{42}));
}

}  // namespace
