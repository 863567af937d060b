// The budget engine over a real data file: one household's year of transactions read as a
// table of budgets and periods, each case checked row by row, and in every case the totals
// equal the sums of the rows they stand for.
#include <QTimeZone>
#include <optional>

#include "EntitiesTestSupport.h"
#include "entities/budgets/BudgetEngine.h"
#include "entities/budgets/BudgetEngineRows.h"

namespace {

using namespace Budgets;
using Platform::Currency;

Currency money(double v) { return Currency::fromDouble(v); }

TEST(BudgetPeriodCountTest, countsWholePeriodsInCalendarDays) {
  struct Case {
    QDate first, last;
    qint64 period, expected;
  } cases[] = {
      {QDate(2024, 3, 1), QDate(2024, 3, 31), Monthly, 1},
      {QDate(2024, 1, 15), QDate(2024, 2, 14), Monthly, 1},
      {QDate(2024, 1, 15), QDate(2024, 2, 15), Monthly, 2},
      {QDate(2024, 1, 1), QDate(2024, 12, 31), Monthly, 12},
      {QDate(2024, 1, 1), QDate(2024, 1, 1), Weekly, 1},  // one day is one week, never 0
      {QDate(2024, 1, 1), QDate(2024, 1, 7), Weekly, 1},
      {QDate(2024, 1, 1), QDate(2024, 1, 8), Weekly, 2},
      {QDate(2024, 2, 1), QDate(2024, 2, 29), Weekly, 5},
      {QDate(2023, 1, 1), QDate(2023, 12, 31), Weekly, 52},
      {QDate(2024, 1, 1), QDate(2024, 12, 31), Weekly, 53},
      // Whole days, whatever the clock does: this week holds the autumn clock change.
      {QDate(2024, 10, 26), QDate(2024, 11, 1), Weekly, 1},
      {QDate(2024, 3, 4), QDate(2024, 3, 17), BiWeekly, 1},
      {QDate(2024, 3, 1), QDate(2024, 3, 31), BiWeekly, 3},
      {QDate(2024, 3, 1), QDate(2024, 3, 31), Annually, 1},
      {QDate(2024, 1, 1), QDate(2024, 12, 31), Annually, 1},
      {QDate(2024, 3, 2), QDate(2024, 3, 1), Monthly, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.period));
    EXPECT_EQ(BudgetPeriodCount(c.first, c.last, c.period), c.expected);
  }
}

class BudgetEngineTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    const qint64 foreign = insert(
        "INSERT INTO Currencies (Name, Code, Decimals, Rate, BaseCurrency) VALUES "
        "('Test', 'XTS', 2, 1.25, 0)");
    checking = account("Checking");
    cash = account("Cash");
    euro = insert("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Euro', 0, ?)", {foreign});
    savings = account("Savings", 1);
    food = category("Food");
    groceries = category("Groceries", food);
    dining = category("Dining", food);
    drink = category("Food & Drink");
    salary = category("Salary", {}, false);
    gifts = category("Gifts", {}, false);
    fun = category("Fun");
    books = category("Books");

    auto tx = [this](const char* date, qint64 acct, QVariant cat, double w, double d = 0) {
      return insert(
          "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, "
          "Deposit) VALUES (?, ?, ?, ?, ?)",
          {acct, QString::fromLatin1(date), cat, w, d});
    };
    auto split = [this](QVariant parent, qint64 cat, double w) {
      insert("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES (?, ?, ?)",
             {parent, cat, w});
    };
    tx("2024-01-10", checking, groceries, 60);
    tx("2024-02-10 18:30:00", checking, groceries, 80);
    tx("2024-03-01", checking, groceries, 30);        // the period's first day
    tx("2024-03-31 23:00:00", euro, groceries, 100);  // 100 at 1.25 to the base: 80
    tx("2024-04-01", checking, groceries, 999);       // the day after the period
    tx("2024-03-15", cash, groceries, 500);           // an excluded account
    const qint64 parent = tx("2024-03-05", checking, QVariant(), 50);
    split(parent, dining, 20);
    split(parent, fun, 30);
    split(tx("2024-03-06", cash, QVariant(), 40), dining, 40);  // parent in an excluded account
    split(QVariant(), dining, 1000);                            // a reminder's line
    tx("2024-03-10", checking, food, 10);
    tx("2024-03-12", checking, food, 0, 4);  // a refund
    tx("2024-03-20", checking, salary, 0, 3000);
    tx("2024-03-21", checking, gifts, 0, 100);  // income outside the budget never counts
    tx("2024-03-22", checking, savings, 200);   // a transfer to the savings account
    tx("2024-02-05", checking, books, 25);
    tx("2024-03-25", checking, books, 15);

    budget = insert("INSERT INTO Budgets (Name, Period) VALUES ('Home', 0)");
    for (const auto& [id, amount] : {std::pair{food, 50.0},
                                     {groceries, 100.0},
                                     {dining, 40.0},
                                     {drink, 10.0},
                                     {salary, 3000.0},
                                     {savings, 150.0}})
      insert("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, ?)",
             {budget, id, amount});
    // Month amounts, read only while the budget keeps separate months.
    db->SQLExecuteSafe(QStringLiteral("UPDATE BudgetItems SET Amount2 = 110, Amount3 = 120, "
                                      "Amount11 = 90, Amount12 = 95 WHERE CategoryID = ?"),
                       {groceries}, Data::CommitFlag::No);
    insert(
        "INSERT INTO BudgetTransfers (BudgetID, MovementDate, Amount, SourceCategoryID, "
        "DestinationCategoryID) VALUES (?, '2024-03-03', 25, ?, ?)",
        {budget, groceries, dining});
    insert(
        "INSERT INTO BudgetTransfers (BudgetID, MovementDate, Amount, SourceCategoryID, "
        "DestinationCategoryID) VALUES (?, '2023-12-03', 99, ?, ?)",
        {budget, groceries, dining});
  }

  void setBudget(qint64 period, bool separate, const QVariant& rollover, double allowance) {
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Budgets SET Period = ?, SeparateMonths = ?, RolloverStartDate = "
                       "?, UnbudgetedExpenses = ?, ExcludeAccounts = ? WHERE ID = ?"),
        {period, separate ? 1 : 0, rollover, allowance,
         QString::number(cash) + QStringLiteral(",1 OR 1=1"), budget},
        Data::CommitFlag::No);
  }

  static const BudgetRow* find(const BudgetResult& r, BudgetFolder f, const QString& caption) {
    for (const BudgetRow& row : r.rows(f))
      if (row.caption == caption) return &row;
    return nullptr;
  }

  // The header's totals are the sums of the rows of the folders they stand for.
  static void expectTotalsAreTheRowSums(const BudgetResult& r) {
    BudgetTotals sums;
    for (size_t f = 0; f < 3; ++f)
      for (const BudgetRow& row : r.folders[f]) {
        if (row.kind == BudgetRowKind::ParentTotal) continue;
        const bool expenseSide = f != size_t(BudgetFolder::Income);
        (expenseSide ? sums.budgetedExpense : sums.budgetedIncome) += row.budgeted;
        (expenseSide ? sums.actualExpense : sums.actualIncome) += row.actual;
        (expenseSide ? sums.rolloverExpense : sums.rolloverIncome) += row.rollover;
        EXPECT_EQ(row.difference, row.actual - (row.budgeted - row.rollover));
      }
    EXPECT_EQ(r.totals.budgetedIncome, sums.budgetedIncome);
    EXPECT_EQ(r.totals.budgetedExpense, sums.budgetedExpense);
    EXPECT_EQ(r.totals.actualIncome, sums.actualIncome);
    EXPECT_EQ(r.totals.actualExpense, sums.actualExpense);
    EXPECT_EQ(r.totals.rolloverIncome, sums.rolloverIncome);
    EXPECT_EQ(r.totals.rolloverExpense, sums.rolloverExpense);
    EXPECT_EQ(r.left, r.totals.differenceExpense());
  }

  qint64 checking = 0, cash = 0, euro = 0, savings = 0, food = 0, groceries = 0, dining = 0,
         drink = 0, salary = 0, gifts = 0, fun = 0, books = 0, budget = 0;
};

TEST_F(BudgetEngineTest, figuresPerBudgetAndPeriodAgreeWithTheirTotals) {
  struct Expect {
    BudgetFolder folder;
    QString caption;
    double budgeted, actual, rollover;
  };
  struct Case {
    const char* name;
    qint64 period;
    bool separate;
    QVariant rollover;
    double allowance;
    QDate start, end;
    std::vector<Expect> rows;
    std::optional<double> left;
  };
  const auto E = BudgetFolder::Expense, I = BudgetFolder::Income, T = BudgetFolder::Transfer;
  const Case cases[] = {
      {"monthly, no rollover: splits by their parent, foreign rates, refunds, exclusions",
       Monthly,
       false,
       {},
       0,
       QDate(2024, 3, 1),
       QDate(2024, 3, 31),
       {{E, "Food", -50, -6, 0},
        {E, "Food:Dining", -40, -20, 0},
        {E, "Food:Groceries", -100, -110, 0},
        {E, "Food Total", -190, -136, 0},
        {E, "Food & Drink", -10, 0, 0},
        {I, "Salary", 3000, 3000, 0},
        {T, "Savings", -150, -200, 0}},
       14},
      // Two elapsed months of 100.00 less 140.00 spent leave 60.00; the transfer of the
      // period moves 25.00 from groceries to dining, the one before the start counts not.
      {"monthly, rollover from the 1st, allowance",
       Monthly,
       false,
       "2024-01-01",
       20,
       QDate(2024, 3, 1),
       QDate(2024, 3, 31),
       {{E, "Food:Groceries", -100, -110, 35},
        {E, "Food:Dining", -40, -20, 105},
        {I, "Salary", 3000, 3000, -6000},
        // Fun and Books spent 45.00 in March, Books 25.00 before; two months of 20.00 allowed.
        {E, "Unbudgeted expenses", -20, -45, 15}},
       -336 - 45 - (-350 - 20 - (35 + 105 + 100 + 20 + 300 + 15))},
      {"a rollover starting on the period's first day carries nothing",
       Monthly,
       false,
       "2024-03-01",
       0,
       QDate(2024, 3, 1),
       QDate(2024, 3, 31),
       {{E, "Food:Groceries", -100, -110, 0}},
       14},
      {"weekly: two elapsed weeks before the third",
       Weekly,
       false,
       "2024-01-01",
       0,
       QDate(2024, 1, 15),
       QDate(2024, 1, 21),
       {{E, "Food:Groceries", -100, 0, 140}},
       -(-350 - (140 + 100 + 80 + 20 + 300))},
      {"bi-weekly: a month holds three periods",
       BiWeekly,
       false,
       {},
       0,
       QDate(2024, 3, 1),
       QDate(2024, 3, 31),
       {{E, "Food:Groceries", -300, -110, 0}},
       -336 + 1050},
      {"annual: one period in a year",
       Annually,
       false,
       {},
       0,
       QDate(2024, 1, 1),
       QDate(2024, 12, 31),
       {{E, "Food:Groceries", -100, -60 - 80 - 30 - 80 - 999, 0}, {I, "Salary", 3000, 3000, 0}},
       -60 - 80 - 30 - 80 - 999 - 6 - 20 - 200 + 350},
      // January and February come off the rollover, not March.
      {"separate months, rollover",
       Monthly,
       true,
       "2024-01-01",
       0,
       QDate(2024, 3, 1),
       QDate(2024, 3, 31),
       {{E, "Food:Groceries", -120, -110, 45}, {E, "Food", 0, -6, 50}},
       -336 - (-120 - (45 + 50 + 65 + 10 + 150))},
      // A week of a monthly budget is measured against the week's 7/31 of March's amounts.
      {"monthly, shown for a week",
       Monthly,
       false,
       {},
       0,
       QDate(2024, 3, 4),
       QDate(2024, 3, 10),
       {{E, "Food", -11.2903, -10, 0},
        {E, "Food:Dining", -9.0323, -20, 0},
        {E, "Food:Groceries", -22.5806, 0, 0},
        {E, "Food & Drink", -2.2581, 0, 0},
        {I, "Salary", 677.4194, 0, 0},
        {T, "Savings", -33.8710, 0, 0}},
       -30 + 11.2903 + 9.0323 + 22.5806 + 2.2581 + 33.8710},
      // Three days of January's 100.00 and four of February's 110.00 for the groceries.
      {"separate months, a week across two months",
       Monthly,
       true,
       {},
       0,
       QDate(2024, 1, 29),
       QDate(2024, 2, 4),
       {{E, "Food:Groceries", -9.6774 - 15.1724, 0, 0}, {E, "Food", -4.8387, 0, 0}},
       9.6774 + 15.1724 + 4.8387 + 3.8710 + 0.9677 + 14.5161},
      // Rollover from mid-January to the day before 1 March: 17 of January's 31 days and the
      // whole of February, of 100.00 (54.8387 + 100), the sum of the two months' parts.
      {"monthly rollover from the middle of a month",
       Monthly,
       false,
       "2024-01-15",
       0,
       QDate(2024, 3, 1),
       QDate(2024, 3, 31),
       {{E, "Food:Groceries", -100, -110, 154.8387 - 80 - 25}},
       std::nullopt},
      {"separate months across the year's end",
       Monthly,
       true,
       {},
       0,
       QDate(2023, 11, 1),
       QDate(2024, 1, 31),
       {{E, "Food:Groceries", -285, -60, 0}},
       -60 + 285 + 50 + 40 + 10 + 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setBudget(c.period, c.separate, c.rollover, c.allowance);
    const BudgetResult r = ComputeBudget(*db, budget, c.start, c.end);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.itemCount, 6);
    for (const Expect& e : c.rows) {
      SCOPED_TRACE(e.caption.toStdString());
      const BudgetRow* row = find(r, e.folder, e.caption);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->budgeted, money(e.budgeted));
      EXPECT_EQ(row->actual, money(e.actual));
      EXPECT_EQ(row->rollover, money(e.rollover));
    }
    if (c.left) {
      EXPECT_EQ(r.left, money(*c.left));
    }
    expectTotalsAreTheRowSums(r);
  }
}

TEST_F(BudgetEngineTest, rowsFollowTheirParentWithATotalAndTheUnbudgetedRowComesLast) {
  setBudget(Monthly, false, "2024-01-01", 20);
  const BudgetResult r = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
  QStringList captions;
  for (const BudgetRow& row : r.rows(BudgetFolder::Expense)) captions << row.caption;
  // "Food & Drink" sorts after every sub-category of Food, so the run is not broken.
  EXPECT_EQ(captions, (QStringList{"Food", "Food:Dining", "Food:Groceries", "Food Total",
                                   "Food & Drink", "Unbudgeted expenses"}));
  const BudgetRow& total = r.rows(BudgetFolder::Expense)[3];
  EXPECT_EQ(total.kind, BudgetRowKind::ParentTotal);
  EXPECT_EQ(total.ids, (QList<qint64>{food, dining, groceries, food}));
  EXPECT_EQ(total.difference, r.rows(BudgetFolder::Expense)[0].difference +
                                  r.rows(BudgetFolder::Expense)[1].difference +
                                  r.rows(BudgetFolder::Expense)[2].difference);
  // Transactions first, then split lines; each category once.
  const BudgetRow& unbudgeted = r.rows(BudgetFolder::Expense).back();
  EXPECT_EQ(unbudgeted.ids, (QList<qint64>{books, fun}));
  // -45.00 spent against 20.00 allowed and 15.00 carried: the only row over budget, since
  // groceries' rollover covers its 10.00 over.
  EXPECT_TRUE(unbudgeted.overBudget);
  EXPECT_EQ(r.overBudget(BudgetFolder::Expense), 1);
  EXPECT_EQ(*unbudgeted.percent, money(128.57));  // -45 / -35
}

TEST_F(BudgetEngineTest, overBudgetIsAnyShownDifferenceBelowZeroAndPercentNeedsABudget) {
  setBudget(Monthly, false, {}, 0);
  db->SQLExecuteSafe(QStringLiteral("UPDATE BudgetItems SET Amount = 0 WHERE CategoryID = ?"),
                     {drink}, Data::CommitFlag::No);
  insert(
      "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
      "(?, '2024-03-09', ?, 0.4)",
      {checking, drink});
  const BudgetResult r = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
  const BudgetRow* drinkRow = find(r, BudgetFolder::Expense, "Food & Drink");
  ASSERT_NE(drinkRow, nullptr);
  EXPECT_EQ(drinkRow->difference, money(-0.40));
  EXPECT_TRUE(drinkRow->overBudget);  // 0.40 over is over
  EXPECT_FALSE(drinkRow->percent.has_value());
  const BudgetRow* groceriesRow = find(r, BudgetFolder::Expense, "Food:Groceries");
  EXPECT_EQ(*groceriesRow->percent, money(110));
  EXPECT_EQ(r.overBudget(BudgetFolder::Expense), 2);   // groceries and the drink
  EXPECT_EQ(r.overBudget(BudgetFolder::Transfer), 1);  // savings
}

// Uncategorized rows count as unbudgeted spending, but a trade in an investment account without
// a category only turns its cash into holdings (or back): it is no spending and no refund.
TEST_F(BudgetEngineTest, anUncategorizedTradeIsNoUnbudgetedSpending) {
  setBudget(Monthly, false, {}, 20);
  const qint64 brokerage = account("Brokerage", 6);
  struct Row {
    qint64 account;
    QVariant action;
    double withdrawal, deposit;
  } rows[] = {
      {brokerage, 0, 697.60, 0},   // buy, fee included
      {brokerage, 1, 0, 300},      // sell
      {brokerage, 3, 0, 16.43},    // reinvested dividend
      {brokerage, 4, 0, 120},      // short sell
      {brokerage, 5, 130, 0},      // cover short
      {brokerage, 10, 880.09, 0},  // shares in
      {brokerage, 11, 0, 50},      // shares out
      {brokerage, 2, 0, 9.22},     // a dividend without a category: money in, counts
      {brokerage, 9, 2, 0},        // a misc expense without a category: counts
      {brokerage, 6, 40, 0},       // cash taken out without a category: counts
      {checking, 0, 12.50, 0},     // a bank row is no trade, whatever its action column
  };
  for (const Row& row : rows)
    insert(
        "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, Deposit, "
        "InvestmentAction, InvestmentTransaction) VALUES (?, '2024-03-18', 0, ?, ?, ?, ?)",
        {row.account, row.withdrawal, row.deposit, row.action, row.account == brokerage ? 1 : 0});
  const BudgetResult r = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
  const BudgetRow* unbudgeted = find(r, BudgetFolder::Expense, "Unbudgeted expenses");
  ASSERT_NE(unbudgeted, nullptr);
  // Fun 30.00 and Books 15.00 as before, then +9.22 - 2.00 - 40.00 - 12.50.
  EXPECT_EQ(unbudgeted->actual, money(-45 + 9.22 - 2 - 40 - 12.50));
  expectTotalsAreTheRowSums(r);
}

TEST_F(BudgetEngineTest, aCurrencyWithoutARateCountsAtPar) {
  setBudget(Monthly, false, {}, 0);
  const qint64 odd = insert(
      "INSERT INTO Currencies (Name, Code, Decimals, Rate, BaseCurrency) VALUES "
      "('Odd', 'ODD', 2, 0, 0)");
  const qint64 account =
      insert("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Odd', 0, ?)", {odd});
  insert(
      "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
      "(?, '2024-03-09', ?, 50)",
      {account, groceries});
  const BudgetResult r = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
  EXPECT_EQ(find(r, BudgetFolder::Expense, "Food:Groceries")->actual, money(-160));
}

// A span of a monthly budget is budgeted the sum of its parts in each calendar month: 15
// January to 14 February is 17/31 of January's amount and 14/29 of February's (2024), not one
// month, and splitting it at the month's end changes no figure.
TEST_F(BudgetEngineTest, aSpanAcrossTwoMonthsIsBudgetedTheSumOfItsParts) {
  for (const bool separate : {false, true}) {
    SCOPED_TRACE(separate ? "separate months" : "one amount");
    setBudget(Monthly, separate, {}, 0);
    const BudgetResult whole = ComputeBudget(*db, budget, QDate(2024, 1, 15), QDate(2024, 2, 14));
    const BudgetResult january =
        ComputeBudget(*db, budget, QDate(2024, 1, 15), QDate(2024, 1, 31));
    const BudgetResult february = ComputeBudget(*db, budget, QDate(2024, 2, 1), QDate(2024, 2, 14));
    ASSERT_TRUE(whole.found && january.found && february.found);
    for (const BudgetFolder f :
         {BudgetFolder::Expense, BudgetFolder::Income, BudgetFolder::Transfer}) {
      ASSERT_EQ(whole.rows(f).size(), january.rows(f).size());
      ASSERT_EQ(whole.rows(f).size(), february.rows(f).size());
      for (size_t k = 0; k < whole.rows(f).size(); ++k) {
        SCOPED_TRACE(whole.rows(f)[k].caption.toStdString());
        EXPECT_EQ(whole.rows(f)[k].budgeted.count(),
                  january.rows(f)[k].budgeted.count() + february.rows(f)[k].budgeted.count());
      }
    }
    if (!separate) {
      const BudgetRow* groceries = find(whole, BudgetFolder::Expense, "Food:Groceries");
      ASSERT_NE(groceries, nullptr);
      // 54.8387 + 48.2759 of 100.00 a month.
      EXPECT_EQ(groceries->budgeted, money(-103.1146));
    }
  }
}

TEST_F(BudgetEngineTest, sumsBeyondTheMoneyTypeAreMarkedAndHeldAtItsEnd) {
  // Two expense rows of 600,000,000,000,000 a month: each is a money value, their sum is not.
  setBudget(Monthly, false, {}, 0);
  for (const qint64 id : {fun, books})
    insert("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, ?)",
           {budget, id, 600000000000000.0});
  const BudgetResult r = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
  EXPECT_TRUE(r.beyondMoney);
  EXPECT_EQ(find(r, BudgetFolder::Expense, "Fun")->budgeted, money(-600000000000000.0));
  // Never wrapped round to a positive figure.
  EXPECT_LT(r.totals.budgetedExpense, money(-900000000000000.0));
  EXPECT_LT(r.totals.budgetedDifference(), money(-900000000000000.0));
  EXPECT_GT(r.left, money(900000000000000.0));
  // Two months of one such row alone pass the type too; one month of it does not.
  db->SQLExecuteSafe(QStringLiteral("UPDATE BudgetItems SET Amount = 0 WHERE CategoryID = ?"),
                     {books}, Data::CommitFlag::No);
  EXPECT_FALSE(ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31)).beyondMoney);
  EXPECT_TRUE(ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 4, 30)).beyondMoney);
}

TEST_F(BudgetEngineTest, sumsReadOverLentConnectionsAreTheMainConnectionsOwn) {
  // A row with ids far beyond the others makes the file long enough to read in parts over
  // lent connections; it has no category and counts nowhere.
  insert("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal) VALUES "
         "(60000, ?, '2024-03-02', 5)",
         {checking});
  // Two withdrawals of 300 billion on the period's last day: totals no part may add up apart.
  const auto huge = [this] {
    for (int i = 0; i < 2; ++i)
      insert("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal) "
             "VALUES (?, '2024-03-31', ?, 300000000000000.0123)",
             {checking, fun});
  };
  const auto same = [](const BudgetResult& a, const BudgetResult& b) {
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.beyondMoney, b.beyondMoney);
    EXPECT_EQ(a.totals.actualExpense, b.totals.actualExpense);
    EXPECT_EQ(a.totals.rolloverExpense, b.totals.rolloverExpense);
    EXPECT_EQ(a.totals.actualIncome, b.totals.actualIncome);
    for (size_t f = 0; f < 3; ++f) {
      ASSERT_EQ(a.folders[f].size(), b.folders[f].size());
      for (size_t i = 0; i < a.folders[f].size(); ++i) {
        const BudgetRow &x = a.folders[f][i], &y = b.folders[f][i];
        SCOPED_TRACE(x.caption.toStdString());
        EXPECT_EQ(x.caption, y.caption);
        EXPECT_EQ(x.ids, y.ids);
        EXPECT_EQ(x.actual, y.actual);
        EXPECT_EQ(x.rollover, y.rollover);
        EXPECT_EQ(x.difference, y.difference);
        EXPECT_EQ(x.percent, y.percent);
      }
    }
  };
  const qint64 opened = Platform::SQLiteDatabase::connectionsOpened();
  for (const bool large : {false, true}) {
    if (large) huge();
    for (const auto& [rollover, separate] :
         {std::pair{QVariant(), false}, {QVariant("2024-01-01"), false},
          {QVariant("2024-01-01"), true}}) {
      SCOPED_TRACE(QStringLiteral("rollover %1, separate %2, large %3")
                       .arg(rollover.toString())
                       .arg(separate)
                       .arg(large)
                       .toStdString());
      setBudget(Monthly, separate, rollover, 20);
      const BudgetResult lent = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
      // Inside a transaction the main connection reads alone.
      db->BeginTransaction();
      const BudgetResult own = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
      db->Rollback();
      same(lent, own);
      if (!large) {
        EXPECT_EQ(find(lent, BudgetFolder::Expense, "Food:Groceries")->actual, money(-110));
      }
    }
  }
  EXPECT_GT(Platform::SQLiteDatabase::connectionsOpened(), opened);
}

TEST_F(BudgetEngineTest, aBudgetWithoutARowHasNoFigures) {
  const BudgetResult r = ComputeBudget(*db, budget + 100, QDate(2024, 3, 1), QDate(2024, 3, 31));
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.left, Currency());
  for (const auto& folder : r.folders) EXPECT_TRUE(folder.empty());
}

TEST_F(BudgetEngineTest, theTransferWindowsRowsCarryTheEngineDifference) {
  setBudget(Monthly, false, "2024-01-01", 0);
  const std::vector<BudgetEngineRow> rows = BudgetEngineRows(*db, budget, QDate(2024, 3, 14));
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows.front().account);
  const BudgetResult r = ComputeBudget(*db, budget, QDate(2024, 3, 1), QDate(2024, 3, 31));
  for (const BudgetEngineRow& row : rows) {
    if (row.account) continue;
    const BudgetRow* same = find(r, BudgetFolder::Expense, row.caption);
    if (!same) same = find(r, BudgetFolder::Income, row.caption);
    ASSERT_NE(same, nullptr) << row.caption.toStdString();
    EXPECT_EQ(row.difference, same->difference);
  }
}

}  // namespace
