// The overview as a user meets it: the net worth and the cash-flow figures checked against
// sums computed apart in the test, the bills due and the budget as flat lists, the pie drawn
// from the period's spending, and the period, grouping and budget menus and the two choosers
// refilling the page of a real main window on a real file.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "PagesTestSupport.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "importexport/ImportFrame.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/overview/OverviewFigures.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "ui/AccountFigures.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

using Platform::Currency;

namespace {

class OverviewTest : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    openFile();
    db = app().MainDatabase.get();
    add("INSERT INTO Currencies (Name, Code, Prefix, Decimals, Rate, BaseCurrency) VALUES "
        "('Dollar', 'USD', '$', 2, 1, 1)");
    add("INSERT INTO Currencies (Name, Code, Prefix, Decimals, Rate, BaseCurrency) VALUES "
        "('Euro', 'EUR', '', 2, 2, 0)");
    checking =
        add("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance, IncludeInCashFlow) "
            "VALUES ('Checking', 0, 1, 1000, 1)");
    euro =
        add("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance, IncludeInCashFlow) "
            "VALUES ('Euro cash', 2, 2, 100, 0)");
    closed =
        add("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance, Closed) VALUES "
            "('Old', 0, 1, 5000, 1)");
    broker =
        add("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance) VALUES "
            "('Broker', 6, 2, 200)");
    food = add("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Food', 10, 1)");
    rent = add("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Rent', 10, 1)");
    salary = add("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Salary', 10, 0)");
    const qint64 share = add("INSERT INTO Investments (Name, Price) VALUES ('Share', 25)");
    const qint64 unpriced = add("INSERT INTO Investments (Name) VALUES ('Unpriced')");
    // Buy 10, sell 4 at 25: 150; a dividend (2) and an unpriced buy add nothing.
    for (const auto& [action, quantity, security] :
         {std::tuple{0, 10.0, share}, {1, 4.0, share}, {2, 7.0, share}, {0, 3.0, unpriced}})
      add("INSERT INTO Transactions (AccountID, TransactionDate, InvestmentTransaction, "
          "InvestmentAction, InvestmentQuantity, InvestmentID) VALUES (?, '2024-05-01', 1, ?, "
          "?, ?)",
          {broker, action, quantity, security});
    spend("2024-03-02", food, 120.25);
    spend("2024-03-05", rent, 800);
    spend("2024-03-10", salary, 0, 2500);
    spend("2024-02-10", food, 60);
    spend("2024-04-20", food, 33);  // next month
    // Spending in an account the overview does not count.
    add("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
        "(?, '2024-03-03', ?, 40)",
        {euro, food});
  }
  void TearDown() override {
    Platform::Clock::reset();
    QLocale::setDefault(QLocale::system());
    PageFixture::TearDown();
  }
  qint64 add(const char* sql, const QVariantList& params = {}) {
    db->SQLExecuteSafe(QString::fromLatin1(sql), params, Data::CommitFlag::No);
    return db->LastRowID();
  }
  void spend(const char* date, qint64 category, double withdrawal, double deposit = 0) {
    add("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, Deposit) "
        "VALUES (?, ?, ?, ?, ?)",
        {checking, QString::fromLatin1(date), category,
         withdrawal ? QVariant(withdrawal) : QVariant(), deposit ? QVariant(deposit) : QVariant()});
  }
  // The same figure summed by SQL of its own, apart from the code under test.
  double sqlSum(const QString& sql) {
    auto rs = db->SQLSelectSafe(sql);
    return rs->AfterLastRow() ? 0 : rs->Field(rs->ColumnName(1)).DoubleValue();
  }
  void showOverview() {
    showAt(1110, 766);
    app().MainWindowPointer = window.get();
    if (!app().MainWindows.contains(window.get())) app().MainWindows.append(window.get());
    window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  }
  OverviewPage& page() { return *window->findChild<OverviewPage*>(); }
  // The broker's trades in the share priced 25: 4 bought on 5 March for 100, 2 sold on 20 March
  // (after today) for 50.
  void addBrokerTrades() {
    const qint64 share = db->SelectValue(QStringLiteral("SELECT ID FROM Investments WHERE Name = "
                                                        "'Share'"))
                             .toLongLong();
    add("INSERT INTO Transactions (AccountID, TransactionDate, InvestmentTransaction, "
        "InvestmentAction, InvestmentQuantity, InvestmentID, CategoryID, Withdrawal) VALUES (?, "
        "'2024-03-05', 1, 0, 4, ?, 0, 100)",
        {broker, share});
    add("INSERT INTO Transactions (AccountID, TransactionDate, InvestmentTransaction, "
        "InvestmentAction, InvestmentQuantity, InvestmentID, CategoryID, Deposit) VALUES (?, "
        "'2024-03-20', 1, 1, 2, ?, 0, 50)",
        {broker, share});
  }
  Data::CWDatabase* db = nullptr;
  qint64 checking = 0, euro = 0, closed = 0, broker = 0, food = 0, rent = 0, salary = 0;
};

TEST_F(OverviewTest, theNetWorthDayFollowsThePeriodAndTheTodaysBalanceSetting) {
  const QDate today(2024, 3, 15);
  struct Case {
    qint64 code;
    bool showToday;
    QDate expected;
  } cases[] = {{5, false, QDate(2024, 2, 29)},
               {5, true, QDate(2024, 2, 29)},
               {1, true, today},
               {1, false, QDate()},
               {2, false, QDate()}};
  for (const Case& c : cases)
    EXPECT_EQ(Overview::NetWorthAsOf(c.code, c.showToday, today), c.expected) << c.code;
  EXPECT_EQ(Overview::NetWorthAsOf(5, false, QDate(2024, 1, 3)), QDate(2023, 12, 31));
}

TEST_F(OverviewTest, theNetWorthCountsOpenAccountsAtTheirRatesAndHoldingsAtCurrentPrices) {
  addBrokerTrades();
  // Checking: 1000 + 2500 - 120.25 - 800 - 60, and -33 when the future row counts.
  const double checkingNow = sqlSum(
      QStringLiteral(
          "SELECT 1000 + SUM(IFNULL(Deposit,0) - IFNULL(Withdrawal,0)) FROM Transactions WHERE "
          "AccountID = %1 AND TransactionDate <= '2024-03-15'")
          .arg(checking));
  const double checkingAll = sqlSum(
      QStringLiteral(
          "SELECT 1000 + SUM(IFNULL(Deposit,0) - IFNULL(Withdrawal,0)) FROM Transactions WHERE "
          "AccountID = %1")
          .arg(checking));
  const double checkingFeb = 1000 - 60;
  // Euro cash 100 - 40 at rate 2. The broker's cash and shares, both in its currency at rate 2,
  // on the same day: on 29 February its 200 alone; on 15 March 200 - 100 and the 4 shares
  // bought (100); with every row 200 - 100 + 50 and 4 - 2 + 10 - 4 shares at 25 (200).
  struct Case {
    QDate asOf;
    double expected;
  } cases[] = {{QDate(2024, 3, 15), checkingNow + (100 - 40) / 2.0 + (100 + 100) / 2.0},
               {QDate(), checkingAll + (100 - 40) / 2.0 + (150 + 200) / 2.0},
               {QDate(2024, 2, 29), checkingFeb + 100 / 2.0 + 200 / 2.0}};
  for (const Case& c : cases)
    EXPECT_EQ(Overview::NetWorth(*db, c.asOf), Currency::fromDouble(c.expected))
        << c.asOf.toString().toStdString();
  // A rate of 0 counts the account 1:1 instead of dividing by it.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = 0 WHERE ID = 2"),
                     Data::CommitFlag::No);
  EXPECT_EQ(Overview::NetWorth(*db, QDate()),
            Currency::fromDouble(checkingAll + (100 - 40) + 150 + 200));
}

// Last month's net worth on the page: the cash and the shares of its last day, the shares
// bought and sold since counted in neither.
TEST_F(OverviewTest, lastMonthsNetWorthTakesTheSharesAndTheCashOfItsLastDay) {
  addBrokerTrades();
  Preferences::OverviewTxRange = 5;
  showOverview();
  // 29 February: checking 1000 - 60, euro cash 100 at rate 2, the broker's 200 at rate 2.
  EXPECT_EQ(window->lblNetWorth->text(),
            UI::SmartTitleCase(QStringLiteral("Net worth")) + QStringLiteral(": $ 1,090.00"));
  // This month with every row counted, as the page has it: checking 2486.75 (its April row
  // too), euro cash 60 at rate 2 and the broker's 150 and 8 shares at 25 at rate 2.
  Preferences::OverviewTxRange = 1;
  window->RefreshOverviewPage(false);
  EXPECT_EQ(window->lblNetWorth->text(),
            UI::SmartTitleCase(QStringLiteral("Net worth")) + QStringLiteral(": $ 2,691.75"));
}

// An import that only adds rows to accounts it reached before tells the windows by the rows
// added: the overview's net worth and its period's amounts follow them as the sidebar does.
TEST_F(OverviewTest, theFiguresFollowAnImportThatOnlyAddsRows) {
  const qint64 earlier = add(
      "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Deposit) VALUES (?, "
      "'2024-03-01', 0, 5)",
      {checking});
  app().ImportedTransactionIDs = {earlier};
  showOverview();
  const QString worthBefore = window->lblNetWorth->text();
  const ImportExport::FileShape before = ImportExport::ReadFileShape(*db);
  const qint64 added = add(
      "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Deposit) VALUES (?, "
      "'2024-03-12', ?, 500)",
      {checking, salary});
  app().ImportedTransactionIDs.append(added);
  ImportExport::TellMainWindowsImported(*db, before, {{added}, true});
  const Currency worth = *Overview::NetWorth(*db, QDate());
  EXPECT_EQ(window->lblNetWorth->text(),
            UI::SmartTitleCase(QStringLiteral("Net worth")) + QStringLiteral(": $ ") +
                QLocale().toString(worth.toDouble(), 'f', 2));
  EXPECT_NE(window->lblNetWorth->text(), worthBefore);
  // 2500 + 5 + 500 of income this month.
  EXPECT_EQ(page().lblIncome->text(), QStringLiteral("$ 3,005.00"));
  app().ImportedTransactionIDs.clear();
}

TEST_F(OverviewTest, theOverviewsNetWorthIsTheAccountsPagesTotalWithHoldingsInTheirCurrency) {
  showOverview();
  const QString shown = window->lblNetWorth->text().section(QStringLiteral(": "), 1);
  window->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  EXPECT_EQ(shown, window->mAccountTotal);
  // The same after the base currency moves to the broker's euro (the dollar then at 0.5).
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET BaseCurrency = (ID = 2), Rate = "
                                    "CASE ID WHEN 1 THEN 0.5 ELSE 1 END"),
                     Data::CommitFlag::No);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  const QString inEuro = window->lblNetWorth->text().section(QStringLiteral(": "), 1);
  window->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  EXPECT_EQ(inEuro, window->mAccountTotal);
  EXPECT_NE(inEuro, shown);
}

TEST_F(OverviewTest, holdingsBeyondTheMoneyTypeSayWhatTheTypeHoldsOnTheOverviewAndAccountsPage) {
  // The broker's 6 shares at 200,000,000,000,000 are worth 1,200,000,000,000,000: past the
  // type's 922,337,203,685,477.5807, so no figure is shown, clamped or wrapped.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Investments SET Price = 200000000000000 WHERE "
                                    "Name = 'Share'"),
                     Data::CommitFlag::No);
  EXPECT_FALSE(Overview::NetWorth(*db, QDate()));
  const QString beyond = QStringLiteral("> 922,337,203,685,477");
  showOverview();
  EXPECT_EQ(window->lblNetWorth->text().section(QStringLiteral(": "), 1), beyond);
  *AccountsList::FolderPreference(6) = true;
  window->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  EXPECT_EQ(window->mAccountTotal, beyond);
  CustomListBox* list = window->accountsPage()->AccountsList;
  int brokerRows = 0;
  for (int row = 0; row < list->RowCount(); ++row)
    if (AccountsList::AccountOfRow(*list, row) == broker) {
      ++brokerRows;
      EXPECT_EQ(list->Cell(row, AccountsList::kBalanceColumn), beyond);
    }
  EXPECT_EQ(brokerRows, 1);

  // Back inside the type, the figures come back: 6 × 25 again.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Investments SET Price = 25 WHERE Name = 'Share'"),
                     Data::CommitFlag::No);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  EXPECT_NE(window->lblNetWorth->text().section(QStringLiteral(": "), 1), beyond);
}

TEST_F(OverviewTest, aFileWithoutOpenAccountsIsWorthZero) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Closed = 1 WHERE Type != 10"),
                     Data::CommitFlag::No);
  EXPECT_EQ(Overview::NetWorth(*db, QDate()), Currency());
}

TEST_F(OverviewTest, theSelectionAndCashFlowFollowTheStoredChoices) {
  Overview::Selection s = Overview::LoadSelection(*db);
  EXPECT_EQ(s.accounts, QList<qint64>{checking});
  EXPECT_EQ(s.payees, QList<qint64>{0});
  EXPECT_EQ(s.categories.first(), 0);
  EXPECT_TRUE(s.categories.contains(euro));  // a transfer account counts while not excluded
  const QDate start(2024, 3, 1), end(2024, 3, 31);
  Overview::CashFlowFigures f = Overview::CashFlow(*db, s, start, end);
  const double expense = sqlSum(
      QStringLiteral(
          "SELECT -SUM(Withdrawal) FROM Transactions WHERE AccountID = %1 AND TransactionDate "
          "BETWEEN '2024-03-01' AND '2024-03-31' AND Withdrawal > 0")
          .arg(checking));
  EXPECT_EQ(f.income, Currency::fromDouble(2500));
  EXPECT_EQ(f.expense, Currency::fromDouble(expense));
  EXPECT_EQ(f.difference(), Currency::fromDouble(2500 + expense));

  // A hidden category and excluded transfers leave the lists and the totals.
  Overview::SaveOverviewCategories(*db, {rent}, true);
  s = Overview::LoadSelection(*db);
  EXPECT_FALSE(s.categories.contains(rent));
  EXPECT_FALSE(s.categories.contains(euro));
  EXPECT_TRUE(s.categories.contains(food));
  EXPECT_EQ(Overview::CashFlow(*db, s, start, end).expense, Currency::fromDouble(-120.25));
  const auto slices = Overview::ExpenseSlices(*db, s, start, end, 0);
  ASSERT_EQ(slices.size(), 1u);
  EXPECT_EQ(slices[0].key, food);
  EXPECT_EQ(slices[0].amount, Currency::fromDouble(-120.25));
}

TEST_F(OverviewTest, aPeriodCountsItsFirstAndLastDayAtAnyHourAndAnEmptyOneCountsNothing) {
  spend("2024-07-01", food, 7);
  spend("2024-07-31 23:59:00", food, 3);
  spend("2024-08-01", food, 1000);
  // The day before the period, late, among the rows read for it by their dates as stored.
  spend("2024-06-30 23:59:59", food, 500);
  const Overview::Selection s = Overview::LoadSelection(*db);
  EXPECT_EQ(Overview::CashFlow(*db, s, QDate(2024, 7, 1), QDate(2024, 7, 31)).expense,
            Currency::fromDouble(-10));
  const auto july = Overview::ExpenseSlices(*db, s, QDate(2024, 7, 1), QDate(2024, 7, 31), 0);
  ASSERT_EQ(july.size(), 1u);
  EXPECT_EQ(july[0].amount, Currency::fromDouble(-10));
  // A month without rows, as a month just begun.
  const Overview::CashFlowFigures none =
      Overview::CashFlow(*db, s, QDate(2024, 9, 1), QDate(2024, 9, 30));
  EXPECT_EQ(none.income, Currency());
  EXPECT_EQ(none.expense, Currency());
  EXPECT_TRUE(Overview::ExpenseSlices(*db, s, QDate(2024, 9, 1), QDate(2024, 9, 30), 0).empty());
}

TEST_F(OverviewTest, theNetWorthTakesTheBalancesTheWindowHoldsForItsOwnDayOnly) {
  const QDate asOf = UI::BalanceAsOfDate();
  const std::optional<Currency> summed = Overview::NetWorth(*db, asOf);
  ASSERT_TRUE(summed);
  // Checking held 1 more than its rows give: the held figure stands, the others are summed
  // and added to what is held.
  const Currency checkingBalance = db->GetAccountBalance(checking, false, asOf);
  QHash<qint64, QVariant> held{{checking, QVariant::fromValue(checkingBalance.count() + 10000)}};
  EXPECT_EQ(Overview::NetWorth(*db, asOf, &held), Currency::fromCount(summed->count() + 10000));
  EXPECT_TRUE(held.contains(euro));
  // Another day than the one the balances are held for reads the rows.
  const QDate other = QDate(2024, 2, 29);
  EXPECT_EQ(Overview::NetWorth(*db, other, &held), Overview::NetWorth(*db, other));
}

TEST_F(OverviewTest, aFailedChooserStoreRollsEveryRowBack) {
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Accounts WHEN NEW.ID "
                                    "= %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(broker),
                     Data::CommitFlag::No);
  EXPECT_THROW(Overview::SaveCashFlowAccounts(*db, {euro}), Data::CWDatabaseException);
  EXPECT_THROW(Overview::SaveOverviewCategories(*db, {food}, true), Data::CWDatabaseException);
  EXPECT_FALSE(db->InTransaction());
  const Overview::Selection s = Overview::LoadSelection(*db);
  EXPECT_EQ(s.accounts, QList<qint64>{checking});
  EXPECT_TRUE(s.categories.contains(food));
  EXPECT_FALSE(s.excludeTransfers);
}

TEST_F(OverviewTest, thePageShowsTheFiguresBillsDueAndBudgetOfThePeriod) {
  add("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
      "Withdrawal) VALUES ('Phone', '2024-03-01', 1, ?, 45)",
      {checking});
  add("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
      "Withdrawal) VALUES ('Insurance', '2024-03-28', 1, ?, 100)",
      {checking});
  add("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
      "Withdrawal) VALUES ('Later', '2024-04-28', 1, ?, 70)",
      {checking});
  add("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
      "Withdrawal) VALUES ('Euro bill', '2024-03-20', 1, ?, 70)",
      {euro});
  const qint64 budget = add("INSERT INTO Budgets (Name, Period) VALUES ('Home', 0)");
  add("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, 200)", {budget, food});
  add("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, 700)", {budget, rent});
  add("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, 3000)",
      {budget, salary});
  showOverview();
  OverviewPage& p = page();
  EXPECT_EQ(window->lblNetWorth->text(),
            (UI::SmartTitleCase(QStringLiteral("Net worth")) + QStringLiteral(": $ %1"))
                .arg(QLocale().toString(Overview::NetWorth(*db, QDate())->toDouble(), 'f', 2)));
  EXPECT_EQ(p.lblIncome->text(), QStringLiteral("$ 2,500.00"));
  EXPECT_EQ(p.lblExpense->text(), QStringLiteral("$ -920.25"));
  EXPECT_EQ(p.lblDifference->text(), QStringLiteral("$ 1,579.75"));
  EXPECT_EQ(p.btnOverviewPeriod->text(),
            UI::SmartTitleCase(QStringLiteral("This month")) + QStringLiteral(" \u25BE"));
  EXPECT_EQ(p.lblExpensesByCategory->text(), QStringLiteral("Expenses by Category \u25BE"));
  // The overdue and this month's bills of the counted account, the later one not.
  CustomListBox& bills = *window->lstReminders;
  ASSERT_EQ(bills.RowCount(), 2);
  EXPECT_EQ(bills.Cell(0, 1), QStringLiteral("Phone"));
  EXPECT_EQ(bills.Cell(1, 1), QStringLiteral("Insurance"));
  EXPECT_EQ(window->lblBillsDue->text(), QStringLiteral("$ -145.00 Due"));
  // The budget as one flat list of its rows, with what is left.
  window->CurrentBudgetId = budget;
  window->PopulateOverviewPage();
  CustomListBox& list = *window->lstBudget;
  QStringList captions;
  for (int r = 0; r < list.RowCount(); ++r) {
    EXPECT_FALSE(list.RowIsFolder(r));
    captions << list.Cell(r, 1);
  }
  EXPECT_TRUE(captions.contains(QStringLiteral("Food")));
  EXPECT_TRUE(captions.contains(QStringLiteral("Rent")));
  EXPECT_FALSE(captions.contains(QStringLiteral("Salary")));  // no income folder on the overview
  // Each row's share of its budget is drawn as the budget page draws it, as a coloured bar.
  const QImage drawn = list.grab().toImage();
  const QList<QRgb> bands{0x77AC67, 0xF6D392, 0xEB7847, 0xBE3819};
  bool bar = false;
  for (int y = 0; y < drawn.height() && !bar; ++y)
    for (int x = 0; x < std::min(50, drawn.width()) && !bar; ++x)
      bar = bands.contains(drawn.pixel(x, y) & 0xFFFFFF);
  EXPECT_TRUE(bar);
  EXPECT_EQ(window->lblBudgetSmall->text(), QStringLiteral("Home \u25BE"));
  // The budget counts every account: 900 less 920.25 and the euro account's 40 at rate 2.
  EXPECT_EQ(window->lblBudgetLeft->text(), QStringLiteral("$ -40.25"));
  // A click on a row asks for the detail of its categories over the overview's period.
  int foodRow = captions.indexOf(QStringLiteral("Food"));
  const qsizetype asked = prompts->messages().size();
  EXPECT_TRUE(p.lstBudget_MouseDown(
      list.width() / 2, list.HeaderHeight() + foodRow * list.RowHeight() + list.RowHeight() / 2));
  EXPECT_EQ(prompts->messages().size(), asked + 1);  // the detail report is not available
  ASSERT_TRUE(p.mLastDrillDown);
  EXPECT_EQ(p.mLastDrillDown->categories, QList<qint64>{food});
  EXPECT_EQ(p.mLastDrillDown->dateRange(), QStringLiteral("2024-03-01:2024-03-31"));
  // The pie: one sector per spending category.
  EXPECT_EQ(p.mPie.sectorCount(), 2);
  EXPECT_EQ(p.scrollOverview->value(), 0);
}

// Rows without a category count in Income and Expense as the pie shows them in its "None"
// sector: 2,500 + 40 received, 120.25 + 800 + 30 + 15 spent.
TEST_F(OverviewTest, rowsWithoutACategoryCountInTheTotalsAsInThePie) {
  // Stored as an import stores them: category 0.
  spend("2024-03-11", 0, 30);
  spend("2024-03-12", 0, 15);
  spend("2024-03-13", 0, 0, 40);
  showOverview();
  OverviewPage& p = page();
  EXPECT_EQ(p.lblIncome->text(), QStringLiteral("$ 2,540.00"));
  EXPECT_EQ(p.lblExpense->text(), QStringLiteral("$ -965.25"));
  EXPECT_EQ(p.lblDifference->text(), QStringLiteral("$ 1,574.75"));
  ASSERT_EQ(p.mPie.sectorCount(), 3);
  QStringList titles;
  for (int i = 0; i < p.mPie.sectorCount(); ++i) titles << p.mPie.titleOf(i);
  EXPECT_TRUE(titles.filter(Strings::kNone()).size() == 1) << titles.join(" | ").toStdString();
  // The summary report the amounts open counts the same rows.
  p.GenerateReport();
  ASSERT_TRUE(p.mLastRequest);
  EXPECT_EQ(p.mLastRequest->categories.value(0), 0);
}

TEST_F(OverviewTest, thePeriodGroupingAndBudgetMenusRefillThePage) {
  const qint64 budget = add("INSERT INTO Budgets (Name, Period) VALUES ('Home', 0)");
  showOverview();
  OverviewPage& p = page();
  EXPECT_EQ(window->lblBudgetSmall->text(), QStringLiteral("Home \u25BE"));
  popupAnswers.append(5);  // last month
  p.btnOverviewPeriod_Action();
  EXPECT_EQ(p.btnOverviewPeriod->text(),
            UI::SmartTitleCase(QStringLiteral("Last month")) + QStringLiteral(" \u25BE"));
  EXPECT_EQ(p.lblExpense->text(), QStringLiteral("$ -60.00"));
  EXPECT_EQ(p.lblIncome->text(), QStringLiteral("$ 0.00"));

  // The grouping already chosen refreshes nothing; another one does and is kept.
  popupAnswers.append(2);
  p.lblExpensesByCategory_MouseUp();
  EXPECT_EQ(window->mOverviewChartSubtotal, 2);
  EXPECT_EQ(Preferences::OverviewChartSubtotal, 2);
  EXPECT_EQ(p.lblExpensesByCategory->text(), QStringLiteral("Expenses by Payee \u25BE"));
  // The totals, read in the pie's pass, do not follow its grouping.
  EXPECT_EQ(p.lblExpense->text(), QStringLiteral("$ -60.00"));
  EXPECT_EQ(p.lblIncome->text(), QStringLiteral("$ 0.00"));
  p.lblExpensesByCategory_MouseUp();  // closed without a choice
  EXPECT_TRUE(menus.last().items[2].checked);
  EXPECT_FALSE(menus.last().items[0].checked);

  // No budget chosen: the heading says so; choosing one stores it.
  window->CurrentBudgetId = -1;
  p.PopulateOverviewPage();
  EXPECT_EQ(window->lblBudgetSmall->text(),
            UI::SmartTitleCase(QStringLiteral("No Budget")) + QStringLiteral(" \u25BE"));
  popupAnswers.append(int(budget));
  p.lblBudgetSmall_MouseUp();
  EXPECT_EQ(window->CurrentBudgetId, budget);
  EXPECT_EQ(window->lblBudgetSmall->text(), QStringLiteral("Home \u25BE"));
  EXPECT_EQ(sqlSum(QStringLiteral("SELECT BudgetId FROM Hollenmark WHERE ID = 1")), budget);
}

TEST_F(OverviewTest, theAccountsChooserStoresTicksAndRefreshesTheFigures) {
  showOverview();
  OverviewPage& p = page();
  int shown = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    ++shown;
    auto* list = w->findChild<QListWidget*>(QStringLiteral("AccountList"));
    ASSERT_TRUE(list);
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      // Count the euro account too.
      if (item->text().startsWith(QStringLiteral("Euro"))) item->setCheckState(Qt::Checked);
    }
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  p.btnChooseAccounts_Action();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(
      sqlSum(QStringLiteral("SELECT IncludeInCashFlow FROM Accounts WHERE ID = %1").arg(euro)), 1);
  // The euro account's 40 at its stored amount joins the expense.
  EXPECT_EQ(p.mSelection.accounts, (QList<qint64>{checking, euro}));
  EXPECT_NE(p.lblExpense->text(), QStringLiteral("$ -920.25"));
}

TEST_F(OverviewTest, thePieNamesItsSectorsAndADrillDownAsksForTheirDetail) {
  showOverview();
  OverviewPage& p = page();
  ASSERT_EQ(p.mPie.sectorCount(), 2);
  // The biggest expense first.
  EXPECT_TRUE(p.mPie.titleOf(0).contains(QStringLiteral("Rent")))
      << p.mPie.titleOf(0).toStdString();
  // Where the pointer finds the first sector on the canvas.
  QPoint at(-1, -1);
  for (int y = 0; y < p.cnvExpense->height() && at.x() < 0; y += 4)
    for (int x = 0; x < p.cnvExpense->width() && at.x() < 0; x += 4)
      if (p.PieSectorAt(QPoint(x, y)) == 0) at = QPoint(x, y);
  ASSERT_GE(at.x(), 0);
  // The move delivered to the canvas itself, as the pointer's move over it would be.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), p.cnvExpense->mapToGlobal(QPointF(at)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(p.cnvExpense, &move);
  EXPECT_EQ(p.mHoverSector, 0);
  const qsizetype asked = prompts->messages().size();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, QPointF(at), p.cnvExpense->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(p.cnvExpense, &click);
  }
  EXPECT_EQ(prompts->messages().size(), asked + 1);  // the detail report is not available
  ASSERT_TRUE(p.mLastRequest);
  const Reporting::SummaryRequest request = *p.mLastRequest;
  EXPECT_EQ(request.categories, QList<qint64>{rent});
  EXPECT_EQ(request.dateRanges, QStringList{QStringLiteral("2024-03-01:2024-03-31")});
  EXPECT_EQ(request.accounts, QList<qint64>{checking});
}

// The period button shows its whole caption, widening to the left within its row; only a row
// too narrow for it shortens the caption with "…" and keeps the menu mark.
TEST_F(OverviewTest, thePeriodButtonShowsItsWholeCaptionOrShortensItNeverClips) {
  Preferences::OverviewTxRange = 3;
  Preferences::OverviewTxRangeStartDate = QDate(2026, 10, 1);
  Preferences::OverviewTxRangeEndDate = QDate(2026, 10, 31);
  const QString whole = UI::SafeShortDate(QDate(2026, 10, 1)) + QStringLiteral(" ") +
                        Strings::kTo() + QStringLiteral(" ") +
                        UI::SafeShortDate(QDate(2026, 10, 31)) + QStringLiteral(" \u25BE");
  showOverview();
  const auto fits = [](const MyBevelButton& b) {
    return b.fontMetrics().horizontalAdvance(b.text()) <= b.width() - 8;
  };
  // Where the net worth's centred text ends, on the button's left in the same row.
  const auto worthEnd = [this] {
    const QLabel& l = *window->lblNetWorth;
    return l.geometry().center().x() + l.fontMetrics().horizontalAdvance(l.text()) / 2;
  };
  for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
    SCOPED_TRACE(size.width());
    showAt(size.width(), size.height());
    OverviewPage& p = page();
    p.RefreshEveryOverview();
    QCoreApplication::processEvents();
    const MyBevelButton& b = *p.btnOverviewPeriod;
    EXPECT_EQ(b.text(), whole);
    EXPECT_TRUE(fits(b)) << b.width();
    // Still in its row: right-aligned with the canvas under it.
    EXPECT_EQ(b.geometry().right(), p.cnvOverview->geometry().right());
    EXPECT_GT(b.x(), worthEnd());
  }
  // A caption longer than the whole row.
  OverviewPage& p = page();
  const QString longer = QStringLiteral("1 October 2026 ").repeated(20) + QStringLiteral("\u25BE");
  p.ShowPeriodCaption(longer);
  const MyBevelButton& b = *p.btnOverviewPeriod;
  EXPECT_TRUE(b.text().contains(QChar(0x2026))) << b.text().toStdString();
  EXPECT_TRUE(b.text().startsWith(QLatin1Char('1'))) << b.text().toStdString();
  EXPECT_TRUE(b.text().endsWith(QStringLiteral(" \u25BE"))) << b.text().toStdString();
  EXPECT_TRUE(fits(b)) << b.width();
  EXPECT_GT(b.x(), worthEnd());
  EXPECT_LT(b.x(), worthEnd() + 20);
  EXPECT_EQ(b.toolTip(), longer.trimmed());
  // A shorter one again: whole, the button back to its width.
  p.RefreshEveryOverview();
  EXPECT_EQ(p.btnOverviewPeriod->text(), whole);
  EXPECT_GT(p.btnOverviewPeriod->x(), worthEnd() + 20);
  EXPECT_TRUE(p.btnOverviewPeriod->toolTip().isEmpty());
}

TEST_F(OverviewTest, theHeadingAndALongNetWorthNeverOverlapAtAnySize) {
  add("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance) VALUES "
      "('Savings', 0, 1, 9001380)");
  showOverview();
  // The texts' own rectangles, in the page's coordinates.
  const auto textRect = [](const QLabel& l) {
    const int width = l.fontMetrics().horizontalAdvance(l.text());
    const int left = (l.alignment() & Qt::AlignHCenter) ? l.x() + (l.width() - width) / 2 : l.x();
    return QRect(left, l.y(), width, l.height());
  };
  for (const QSize size : {QSize(800, 560), QSize(1024, 700), QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    showAt(size.width(), size.height());
    OverviewPage& p = page();
    p.RefreshEveryOverview();
    QCoreApplication::processEvents();
    const QLabel& heading = *window->OverviewLabel;
    const QLabel& worth = *window->lblNetWorth;
    ASSERT_TRUE(worth.text().contains(QStringLiteral("9,00"))) << worth.text().toStdString();
    EXPECT_GE(worth.width(), worth.fontMetrics().horizontalAdvance(worth.text()));
    EXPECT_FALSE(textRect(heading).intersects(textRect(worth)))
        << heading.text().toStdString() << " / " << worth.text().toStdString();
    EXPECT_LT(textRect(worth).right(), p.btnOverviewPeriod->x());
    EXPECT_TRUE(heading.text() == Strings::kOverview() || heading.text().endsWith(QChar(0x2026)))
        << heading.text().toStdString();
  }
}

TEST_F(OverviewTest, thePieLabelsStayInTheShownPartOfTheChartApartAndUnderTheHeading) {
  // Many spending categories with long names crowd both sides of the ring.
  for (int i = 0; i < 30; ++i) {
    const qint64 c =
        add(qPrintable(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES "
                                      "('Household and garden expense %1', 10, 1)")
                           .arg(i)));
    spend("2024-03-08", c, 10 + i);
  }
  showOverview();
  // At the design size, then larger: a resize lays the labels out again for the new area.
  for (const QSize size : {QSize(1110, 766), QSize(1400, 900)}) {
    showAt(size.width(), size.height());
    OverviewPage& p = page();
    ASSERT_EQ(p.mPie.sectorCount(), 24);
    // What the page shows of the canvas unscrolled, apart from the frame and the scroll bar.
    p.scrollOverview->setValue(0);
    QRect view = p.cnvOverview->rect().adjusted(1, 1, -1, -1);
    if (!p.scrollOverview->isHidden()) view.setRight(p.scrollOverview->x() - 1);
    const QRect shown = QRect(p.cnvExpense->mapFrom(p.cnvOverview, view.topLeft()), view.size())
                            .intersected(p.cnvExpense->rect())
                            .adjusted(0, p.lblExpensesByCategory->geometry().bottom() + 1, 0, 0);
    const QList<QRectF> boxes = p.mPie.labelBoxes();
    ASSERT_EQ(boxes.size(), 24);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      const QRectF onCanvas(boxes[i].topLeft() / 2 + QPointF(0, p.PieTop()), boxes[i].size() / 2);
      EXPECT_TRUE(QRectF(shown).contains(onCanvas))
          << size.width() << " label " << i << " at " << onCanvas.x() << "," << onCanvas.y();
      for (qsizetype j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(boxes[i].intersects(boxes[j])) << size.width() << " labels " << i << ", " << j;
    }
  }
}

TEST(ChartTitleLines, aTitleTakesOneLineWhereItFitsElseBreaksBetweenWordsAndCutsOnlyBeyondThat) {
  // Ten pixels a character; the menu mark keeps to its word by a no-break space.
  const auto widthOf = [](const QString& text) { return int(text.size()) * 10; };
  const QString title = QStringLiteral("Expenses by Category\u00A0\u25BE");
  struct Case {
    int width, maxLines;
    QStringList expected;
  };
  const Case cases[] = {
      {300, 2, {title}},
      {220, 2, {title}},  // exactly as wide as the title
      {150, 2, {"Expenses by", "Category\u00A0\u25BE"}},
      {100, 2, {"Expenses", "by Catego\u2026"}},
      {150, 1, {"Expenses by Ca\u2026"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Overview::ChartTitleLines(title, c.width, c.maxLines, widthOf), c.expected)
        << c.width << " wide, " << c.maxLines << " lines";
  // A word wider than the room ends in "…" on its own line.
  EXPECT_EQ(Overview::ChartTitleLines(QStringLiteral("Unbudgeted"), 50, 2, widthOf),
            QStringList{QStringLiteral("Unbu\u2026")});
}

TEST(NoExpensesText, theEmptyChartNamesItsPeriod) {
  const QDate start(2024, 3, 1), end(2024, 3, 31);
  const struct {
    qint64 code;
    QDate start, end;
    const char* text;
  } cases[] = {
      {1, {}, {}, "No expenses this month"},
      {5, {}, {}, "No expenses last month"},
      {4, {}, {}, "No expenses this week"},
      {7, {}, {}, "No expenses last week"},
      {2, {}, {}, "No expenses this year"},
      {12, {}, {}, "No expenses so far this year"},
      {11, {}, {}, "No expenses last year"},
      {3, start, end, "No expenses from 3/1/2024 to 3/31/2024"},
      {3, {}, {}, "No expenses in this period"},  // custom dates never chosen
      {99, {}, {}, "No expenses in this period"},
  };
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  for (const auto& c : cases)
    EXPECT_EQ(Overview::NoExpensesText(c.code, c.start, c.end), QString::fromLatin1(c.text))
        << c.code;
  QLocale::setDefault(QLocale::system());
}

// A month whose only figures are money in (a gift, a refund) draws no pie: the chart's place
// says there were no expenses, until one comes, and names the period the menu then picks.
TEST_F(OverviewTest, anEmptyExpenseChartSaysThereWereNoExpensesInItsPeriod) {
  Platform::Clock::setNow(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
  Preferences::OverviewTxRange = 1;
  const qint64 gifts = add("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Gifts', 10, 0)");
  spend("2024-06-03", gifts, 0, 150);
  showOverview();
  OverviewPage& p = page();
  const auto saysNoExpenses = [&](const char* text) {
    EXPECT_EQ(p.mPie.sectorCount(), 0);
    EXPECT_TRUE(p.lblNoExpenses->isVisible());
    EXPECT_EQ(p.lblNoExpenses->text(), QString::fromLatin1(text));
    // Under the heading and whole in the part of the chart the page shows.
    const QRect shown(p.lblNoExpenses->mapTo(p.cnvOverview, QPoint(0, 0)), p.lblNoExpenses->size());
    EXPECT_TRUE(p.cnvOverview->rect().contains(shown));
    EXPECT_GT(p.lblNoExpenses->y(), p.lblExpensesByCategory->geometry().bottom());
    const QFontMetrics metrics(p.lblNoExpenses->font());
    EXPECT_LE(metrics.horizontalAdvance(p.lblNoExpenses->text()), p.lblNoExpenses->width());
  };
  EXPECT_EQ(p.lblIncome->text(), QStringLiteral("$ 150.00"));
  saysNoExpenses("No expenses this month");
  // A refund is money in as well.
  spend("2024-06-04", food, 0, 20);
  OverviewPage::RefreshEveryOverview();
  saysNoExpenses("No expenses this month");
  // The first expense draws the pie in its place.
  spend("2024-06-05", food, 35);
  OverviewPage::RefreshEveryOverview();
  EXPECT_EQ(p.mPie.sectorCount(), 1);
  EXPECT_FALSE(p.lblNoExpenses->isVisible());
  // May held nothing the overview counts.
  popupAnswers.append(5);
  p.btnOverviewPeriod_Action();
  saysNoExpenses("No expenses last month");
}

TEST_F(OverviewTest, theFrameStaysWholeUnderThePieInEitherAppearance) {
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    QApplication::setPalette(dark ? PagesTest::DarkPalette(light) : light);
    showOverview();
    OverviewPage& p = page();
    // The pie's canvas reaches below the part the viewport shows.
    ASSERT_GT(p.cnvExpense->mapTo(p.cnvOverview, QPoint(0, p.cnvExpense->height())).y(),
              p.cnvOverview->height());
    const QImage shot = p.cnvOverview->grab().toImage();
    const int bottom = p.cnvOverview->height() - 1;
    const QColor frame(QRgb(dark ? 0x4C4C4C : 0xD6D6D6));
    for (QWidget* under : std::initializer_list<QWidget*>{p.lblDifference, p.cnvExpense}) {
      const int x = under->mapTo(p.cnvOverview, under->rect().center()).x();
      EXPECT_EQ(shot.pixelColor(x, bottom), frame) << under->objectName().toStdString();
    }
  }
  QApplication::setPalette(light);
}

TEST_F(OverviewTest, theCategoriesChooserHidesUntickedCategoriesFromTheFigures) {
  showOverview();
  OverviewPage& p = page();
  // Two more windows on the file: one shows the overview, the other the budget.
  auto onOverview = std::make_unique<MainWindow>();
  auto elsewhere = std::make_unique<MainWindow>();
  for (MainWindow* w : {onOverview.get(), elsewhere.get()}) {
    app().MainWindows.append(w);
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  }
  elsewhere->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  const auto expenseOf = [](MainWindow& w) {
    return w.findChild<OverviewPage*>()->lblExpense->text();
  };
  ASSERT_EQ(expenseOf(*elsewhere), QStringLiteral("$ -920.25"));

  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* list = w->findChild<QListWidget*>(QStringLiteral("AccountList"));
    ASSERT_TRUE(list);
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == QStringLiteral("Rent"))
        list->item(i)->setCheckState(Qt::Unchecked);
    w->findChild<QCheckBox*>(QStringLiteral("chkExcludeTransfers"))->setChecked(true);
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  p.btnChooseCategories_Action();
  EXPECT_EQ(p.lblExpense->text(), QStringLiteral("$ -120.25"));
  EXPECT_EQ(p.mPie.sectorCount(), 1);
  EXPECT_TRUE(p.mSelection.excludeTransfers);
  EXPECT_EQ(expenseOf(*onOverview), QStringLiteral("$ -120.25"));
  // A window on another page recomputes its overview when it shows it again.
  EXPECT_EQ(expenseOf(*elsewhere), QStringLiteral("$ -920.25"));
  elsewhere->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  EXPECT_EQ(expenseOf(*elsewhere), QStringLiteral("$ -120.25"));

  // Cancel stores nothing.
  UI::ScopedModalHandler cancel([&](QWidget* w) {
    auto* list = w->findChild<QListWidget*>(QStringLiteral("AccountList"));
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  p.btnChooseCategories_Action();
  EXPECT_EQ(expenseOf(*window), QStringLiteral("$ -120.25"));
  for (MainWindow* w : {onOverview.get(), elsewhere.get()}) app().MainWindows.removeAll(w);
}

TEST_F(OverviewTest, theCaptionsAreTitleCasedAndTheChoosersEndInThreeFullStops) {
  showOverview();
  OverviewPage& p = page();
  const std::pair<QWidget*, const char*> captions[] = {
      {p.lblIncomeSmall, "Income"},
      {p.lblExpenseSmall, "Expense"},
      {p.lblDifferenceSmall, "Difference"},
      {p.btnChooseCategories, "Choose categories..."},
      {p.btnChooseAccounts, "Choose accounts..."},
  };
  for (const auto& [control, caption] : captions) {
    const QString text = control->property("text").toString();
    EXPECT_EQ(text, QString::fromUtf8(caption)) << control->objectName().toStdString();
    EXPECT_FALSE(text.contains(QChar(0x2026)));
  }
}

// A refill that gives a card's list rows it had not held gives them their room at once, without
// waiting for a resize: the blank rows the area took for its choosers come back.
TEST_F(OverviewTest, billsAddedOnARefillTakeBackTheRowsTheChoosersHadWhileTheListWasEmpty) {
  // The page of 900x650 as it opens under a window manager (its menu bar in the window there).
  showAt(898, 606);
  app().MainWindowPointer = window.get();
  if (!app().MainWindows.contains(window.get())) app().MainWindows.append(window.get());
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  OverviewPage& p = page();
  ASSERT_EQ(window->MainPanel->height(), 541);
  CustomListBox& bills = *window->lstReminders;
  ASSERT_EQ(bills.RowCount(), 0);
  EXPECT_EQ(bills.RowsOnScreen(), Overview::kCardFewestRows);
  const int areaBefore = p.cnvOverview->height();
  for (const char* bill : {"Phone", "Insurance", "Water"})
    add("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
        "Withdrawal) VALUES (?, '2024-03-28', 1, ?, 45)",
        {QString::fromLatin1(bill), checking});
  OverviewPage::RefreshEveryOverview();
  ASSERT_EQ(bills.RowCount(), 3);
  EXPECT_EQ(bills.RowsOnScreen(), 3);
  EXPECT_LT(p.cnvOverview->height(), areaBefore);
  // The choosers still show under the amounts.
  const QRect shown = p.cnvOverview->rect().adjusted(1, 1, -1, -1);
  for (const MyBevelButton* c : {p.btnChooseAccounts, p.btnChooseCategories})
    EXPECT_TRUE(shown.contains(QRect(c->mapTo(p.cnvOverview, QPoint(0, 0)), c->size())))
        << c->objectName().toStdString();
}

TEST_F(OverviewTest, theAreaShowsNoScrollBarWhileItsColumnIsInSight) {
  showOverview();
  OverviewPage& p = page();
  // 900x650 and 1024x700 as they open, the design size and a maximized 1920x1080: the column
  // fits each, its spacing or text given way below the design.
  for (const QSize size :
       {QSize(898, 606), QSize(1022, 656), QSize(1110, 766), QSize(1920, 1040)}) {
    SCOPED_TRACE(size.width());
    showAt(size.width(), size.height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.scrollOverview->isHidden()) << p.cnvOverview->height();
    const QRect shown = p.cnvOverview->rect().adjusted(1, 1, -1, -1);
    for (const MyBevelButton* c : {p.btnChooseAccounts, p.btnChooseCategories})
      EXPECT_TRUE(shown.contains(QRect(c->mapTo(p.cnvOverview, QPoint(0, 0)), c->size())))
          << c->objectName().toStdString();
  }
}

TEST_F(OverviewTest, aCardShortOfItsTextsGivesItsListItsMarginsAndAWideOneKeepsThem) {
  for (const char* bill :
       {"Quarterly insurance premium for the house, the garage and the barn", "Water and sewerage"})
    add("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
        "Withdrawal) VALUES (?, '2024-03-28', 1, ?, 45)",
        {QString::fromLatin1(bill), checking});
  showOverview();
  OverviewPage& p = page();
  CustomListBox& bills = *window->lstReminders;
  const auto sides = [&] {
    return std::pair{bills.x(), p.cnvBillsDue->width() - bills.x() - bills.width()};
  };
  // 820x600 as it opens: the long description is cut even with the cards one over the other,
  // so the card's margins go to it.
  showAt(818, 556);
  QCoreApplication::processEvents();
  ASSERT_EQ(bills.RowCount(), 2);
  EXPECT_EQ(sides(), std::pair(10, 10));
  // Maximized on 1920x1080 the card holds every text whole and keeps its designed margins.
  showAt(1920, 1040);
  QCoreApplication::processEvents();
  EXPECT_EQ(sides(), std::pair(20, 22));
}

}  // namespace
