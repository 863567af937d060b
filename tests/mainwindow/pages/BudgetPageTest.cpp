// The budget page as a user meets it: switched to in a main window on a real file, its list
// filled from the budget engine with folders, category, parent-total and unbudgeted rows and a
// summary that agrees with them; folders opened and closed, the search typed, the period and
// the budget chosen from their menus.
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "PagesTestSupport.h"
#include "core/strings/Strings.h"
#include "entities/budgets/BudgetWindow.h"
#include "mainwindow/BudgetTitle.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/BudgetPage.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "reports/CashFlowDetailReport.h"
#include "ui/ColumnMeasure.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/dialogs/DateWindows.h"

namespace {

class BudgetPageTest : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    openFile();
    db = app().MainDatabase.get();
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Currencies (Name, Code, Prefix, Decimals, "
                                      "Rate, BaseCurrency) VALUES ('Dollar', 'USD', '$', 2, 1, 1)"),
                       Data::CommitFlag::No);
    const qint64 checking =
        add("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES "
            "('Checking', 0, 1)");
    savings = add("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Savings', 1, 1)");
    const qint64 food = add("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Food', 10, 1)");
    groceries =
        add("INSERT INTO Accounts (Name, Type, Expense, ParentCategoryID) VALUES "
            "('Groceries', 10, 1, ?)",
            {food});
    add("INSERT INTO Accounts (Name, Type, Expense, ParentCategoryID) VALUES "
        "('Dining', 10, 1, ?)",
        {food});
    const qint64 salary =
        add("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Salary', 10, 0)");
    const qint64 books = add("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Books', 10, 1)");
    const qint64 budget =
        add("INSERT INTO Budgets (Name, Period, RolloverStartDate, UnbudgetedExpenses) VALUES "
            "('Home & away', 0, '2024-01-01', 20)");
    for (const auto& [id, amount] : {std::pair{food, 50.0},
                                     {groceries, 100.0},
                                     {food + 2, 40.0},
                                     {salary, 3000.0},
                                     {savings, 150.0}})
      add("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, ?)",
          {budget, id, amount});
    auto spend = [&](const char* date, qint64 category, double withdrawal, double deposit = 0) {
      add("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, "
          "Deposit) VALUES (?, ?, ?, ?, ?)",
          {checking, QString::fromLatin1(date), category, withdrawal, deposit});
    };
    spend("2024-01-10", groceries, 140);
    spend("2024-03-02", groceries, 1234.5);
    spend("2024-03-05", food, 10);
    spend("2024-03-20", salary, 0, 3000);
    spend("2024-03-22", savings, 200);
    spend("2024-03-25", books, 45);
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

  BudgetPage& page() { return *window->budgetPage(); }
  CustomListBox& list() { return *page().BudgetList; }
  // Column 0 of folder rows, column 1 of the others: what the list reads as, top to bottom.
  QStringList captions() {
    QStringList out;
    for (int r = 0; r < list().RowCount(); ++r)
      out << (list().RowIsFolder(r) ? list().Cell(r, 0) : list().Cell(r, 1));
    return out;
  }
  int rowOf(const QString& caption) { return int(captions().indexOf(caption)); }
  QStringList amounts(const QString& caption) {
    const int r = rowOf(caption);
    QStringList out;
    for (int c = 2; c < list().ColumnCount() - 1; ++c) out << list().Cell(r, c);
    return out;
  }
  void shot(const QString& name) {
    const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
    if (!dir.isEmpty()) window->grab().save(dir + QLatin1Char('/') + name + ".png");
  }

  Data::CWDatabase* db = nullptr;
  qint64 groceries = 0, savings = 0;
};

TEST_F(BudgetPageTest, thePageShowsEveryFolderWithRowsAndASummaryThatAgrees) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  EXPECT_EQ(window->BudgetLabel->text(), QStringLiteral("Home & away"));
  EXPECT_EQ(page().BudgetPeriodBtn->text(), QStringLiteral("This month \u25BE"));
  EXPECT_EQ(captions(),
            (QStringList{"INCOME", "Salary", "", "EXPENSE", "Food", "Food:Dining", "Food:Groceries",
                         "Food Total", "Unbudgeted expenses", "", "TRANSFER", "Savings", "",
                         "SUMMARY", "Total income", "Total expense", "Difference"}));
  // Rollover, budget, actual, difference: two months of 100.00 less 140.00 carried.
  EXPECT_EQ(list().Heading(2), QStringLiteral("Rollover"));
  EXPECT_EQ(amounts("Food:Groceries"), (QStringList{"60.00", "-100.00", "-1,234.50", "-1,074.50"}));
  EXPECT_EQ(amounts("Food Total"), (QStringList{"240.00", "-190.00", "-1,244.50", "-814.50"}));
  EXPECT_TRUE(list().CellBold(rowOf("Food Total"), 1));
  // Books spent 45.00 against 20.00 allowed and two months of 20.00 carried.
  EXPECT_EQ(amounts("Unbudgeted expenses"), (QStringList{"40.00", "-20.00", "-45.00", "15.00"}));
  // The summary's lines read as the header beside them, and what is left of the budget.
  const ccBudgetTitle& header = *window->ccBudgetTitle1;
  const auto texts = [](std::initializer_list<const Platform::Label*> labels) {
    QStringList out;
    for (const Platform::Label* l : labels) out << l->text();
    return out;
  };
  EXPECT_EQ(amounts("Total income"), texts({header.lblRolloverIncome, header.lblBudgetedIncome,
                                            header.lblActualIncome, header.lblDifferenceIncome}));
  EXPECT_EQ(amounts("Total income")[1], QStringLiteral("$ 3,000.00"));
  EXPECT_EQ(amounts("Total expense"),
            (QStringList{"$ 580.00", "$ -360.00", "$ -1,489.50", "$ -549.50"}));
  EXPECT_EQ(amounts("Difference"),
            texts({header.lblRolloverDifference, header.lblBudgetedDifference,
                   header.lblActualDifference, header.lblDifferenceDifference}));
  // Income plus expense: 3,000.00 - 360.00 budgeted, 3,000.00 - 1,489.50 spent.
  EXPECT_EQ(amounts("Difference")[1], QStringLiteral("$ 2,640.00"));
  EXPECT_EQ(amounts("Difference")[2], QStringLiteral("$ 1,510.50"));
  EXPECT_EQ(header.lblRolloverExpense->text(), QStringLiteral("$ 580.00"));
  EXPECT_EQ(header.lblBudgetedExpense->text(), QStringLiteral("$ -360.00"));
  EXPECT_EQ(header.lblDifferenceExpense->text(), QStringLiteral("$ -549.50"));
  EXPECT_EQ(page().Budget().left, Platform::Currency::fromDouble(-549.50));
  // Of the expense and transfer rows only groceries is over its budget; total rows never count.
  EXPECT_EQ(window->mBudgetCategoryCount, 5);
  EXPECT_EQ(window->mBudgetOverCountExpense, 1);
  EXPECT_EQ(window->mBudgetOverCountTransfer, 0);
  shot("budget-page-light");
  {
    const QPalette light = QApplication::palette();
    QApplication::setPalette(PagesTest::DarkPalette(light));
    page().PopulateBudget(true, false);
    shot("budget-page-dark");
    QApplication::setPalette(light);
  }

  // Closing a folder takes its rows and its over-budget count away, and stays closed.
  list().Expanded(rowOf("EXPENSE"), false);
  EXPECT_FALSE(Preferences::BudgetExpensesExpanded);
  EXPECT_EQ(window->mBudgetOverCountExpense, 0);
  EXPECT_EQ(rowOf("Food:Groceries"), -1);
  page().PopulateBudget(false, false);
  EXPECT_EQ(rowOf("Food:Groceries"), -1);
  shot("budget-page-collapsed");
  list().Expanded(rowOf("EXPENSE"), true);
  EXPECT_TRUE(Preferences::BudgetExpensesExpanded);
  EXPECT_EQ(window->mBudgetOverCountExpense, 1);
}

// The list's least, which bounds the sidebar on every page, is the budget's whole: measured
// from its rows before its page was shown as the page measures them with every folder open,
// the same with a folder closed, and read from the file again only once the file's contents or
// the text size changed (never at a page switch or a refill).
TEST_F(BudgetPageTest, theListsLeastIsTheWholeBudgetsReadAgainOnlyOnceTheFileOrTheTextChanged) {
  const auto back = qScopeGuard([] { Preferences::TextSize = 0; });
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  const int least = page().ListLeast();
  EXPECT_GT(least, 0);
  // Read once for the state the file and the text are in, whatever asks for it.
  const int measures = page().ListLeastMeasures();
  EXPECT_EQ(page().ListLeast(), least);
  // The page shown, every folder open: its own widths.
  const auto shownLeast = [&] {
    window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
    for (int r = 0; r < list().RowCount(); ++r)
      if (list().RowIsFolder(r) && !list().Expanded(r)) list().Expanded(r, true);
    std::vector<int> all;
    for (int c = 0; c < list().ColumnCount(); ++c) all.push_back(c);
    const std::vector<int> widest = UI::WidestCellWidths(list(), all);
    const int frame =
        2 * list().frameWidth() + list().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                              list().verticalScrollBar());
    return BudgetPage::ListLeastFor(page().Columns(), QList<int>(widest.begin(), widest.end()),
                                    frame);
  };
  EXPECT_EQ(shownLeast(), least);
  list().Expanded(rowOf("EXPENSE"), false);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  EXPECT_EQ(page().ListLeast(), least);
  EXPECT_EQ(page().ListLeastMeasures(), measures);
  // Groceries budgeted a million: the figures widen, and the least with them.
  db->SQLExecuteSafe(QStringLiteral("UPDATE BudgetItems SET Amount = 1234567.89 WHERE "
                                    "CategoryID = ?"),
                     {groceries}, Data::CommitFlag::No);
  const int wider = page().ListLeast();
  EXPECT_GT(wider, least);
  EXPECT_EQ(page().ListLeastMeasures(), measures + 1);
  EXPECT_EQ(shownLeast(), wider);
  EXPECT_EQ(page().ListLeast(), wider);
  EXPECT_EQ(page().ListLeastMeasures(), measures + 1);
  // The larger text.
  Preferences::TextSize = 2;
  const int larger = page().ListLeast();
  EXPECT_GT(larger, wider);
  EXPECT_EQ(page().ListLeastMeasures(), measures + 2);
  EXPECT_EQ(shownLeast(), larger);
}

TEST_F(BudgetPageTest, sumsBeyondTheMoneyTypeSayWhatTheTypeHoldsInsteadOfACappedFigure) {
  // Food and groceries at 600,000,000,000,000 a month each: every row is a money value, their
  // sum is not (the type holds 922,337,203,685,477.5807). Without rollover.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Budgets SET RolloverStartDate = NULL"),
                     Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("UPDATE BudgetItems SET Amount = 600000000000000 WHERE "
                                    "CategoryID IN (SELECT ID FROM Accounts WHERE Name IN "
                                    "('Food', 'Groceries'))"),
                     Data::CommitFlag::No);
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  ASSERT_EQ(list().Heading(2), QStringLiteral("Budget"));
  const QString over = QStringLiteral("> 922,337,203,685,477");
  const QString under = QStringLiteral("< -922,337,203,685,477");
  // Budget, actual, difference (actual less budget).
  EXPECT_EQ(amounts("Food"),
            (QStringList{"-600,000,000,000,000.00", "-10.00", "599,999,999,999,990.00"}));
  EXPECT_EQ(amounts("Food:Groceries"),
            (QStringList{"-600,000,000,000,000.00", "-1,234.50", "599,999,999,998,765.50"}));
  EXPECT_EQ(amounts("Food Total"), (QStringList{under, "-1,244.50", over}));
  EXPECT_EQ(amounts("Total income")[0], QStringLiteral("$ 3,000.00"));
  EXPECT_EQ(amounts("Total expense"), (QStringList{under, "$ -1,489.50", over}));
  // Income plus an expense beyond the type is beyond it too, not a figure just inside.
  EXPECT_EQ(amounts("Difference"), (QStringList{under, "$ 1,510.50", over}));
  const ccBudgetTitle& header = *window->ccBudgetTitle1;
  EXPECT_EQ(header.lblBudgetedExpense->text(), under);
  EXPECT_EQ(header.lblBudgetedDifference->text(), under);
  EXPECT_EQ(header.lblDifferenceExpense->text(), over);
  EXPECT_EQ(header.lblDifferenceDifference->text(), over);
  EXPECT_EQ(header.lblBudgetedIncome->text(), QStringLiteral("$ 3,000.00"));
  // Nowhere a capped figure: the type's end shows only as the text that says so.
  const auto noCappedFigure = [](const QString& cell) {
    return !cell.contains(QStringLiteral("922,337,203,685,477.")) &&
           !cell.contains(QStringLiteral("922,337,203,685,476"));
  };
  for (int r = 0; r < list().RowCount(); ++r)
    for (int c = 0; c < list().ColumnCount(); ++c)
      EXPECT_TRUE(noCappedFigure(list().Cell(r, c))) << list().Cell(r, c).toStdString();

  // The overview's budget panel reads the same figures.
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  CustomListBox& panel = *window->lstBudget;
  int foodTotals = 0;
  for (int r = 0; r < panel.RowCount(); ++r) {
    EXPECT_TRUE(noCappedFigure(panel.Cell(r, 2))) << panel.Cell(r, 2).toStdString();
    if (panel.Cell(r, 1) == QStringLiteral("Food Total")) {
      ++foodTotals;
      EXPECT_EQ(panel.Cell(r, 2), over);
    }
  }
  EXPECT_EQ(foodTotals, 1);
}

TEST_F(BudgetPageTest, theSearchKeepsMatchingRowsAndAnEmptyFieldRefills) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  page().sfBudget->setFocus();
  QTest::keyClicks(page().sfBudget, QStringLiteral("GROC"));
  EXPECT_EQ(captions(), QStringList{"Food:Groceries"});
  // Amounts match without their thousands separator, either way round.
  for (const QString& text : {QStringLiteral("1234.5"), QStringLiteral("1,234.5")}) {
    page().sfBudget->Text(text);
    EXPECT_EQ(captions(), QStringList{"Food:Groceries"}) << text.toStdString();
  }
  page().sfBudget->Text(QStringLiteral("Total"));
  EXPECT_EQ(captions(), (QStringList{"Food Total", "Total income", "Total expense"}));
  shot("budget-page-searched");
  page().sfBudget->Text(QString());
  EXPECT_EQ(rowOf("INCOME"), 0);
  EXPECT_GT(rowOf("Food:Groceries"), 0);
}

TEST_F(BudgetPageTest, thePeriodAndBudgetMenusRefillThePage) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  popupAnswers.append(2);  // this year
  page().BudgetPeriodBtn->Push();
  EXPECT_EQ(Preferences::BudgetTxRange, 2);
  EXPECT_EQ(page().BudgetPeriodBtn->text(), QStringLiteral("This year \u25BE"));
  // A year from the rollover start: nothing carried, twelve months budgeted.
  EXPECT_EQ(list().ColumnCount(), 6);
  EXPECT_EQ(amounts("Food:Groceries"), (QStringList{"-1,200.00", "-1,374.50", "-174.50"}));

  add("INSERT INTO Budgets (Name, Period) VALUES ('Another', 0)");
  const qint64 another = db->LastRowID();
  popupAnswers.append(int(another));
  page().BudgetBtn->Push();
  EXPECT_EQ(window->CurrentBudgetId, another);
  EXPECT_EQ(window->BudgetLabel->text(), QStringLiteral("Another"));
  EXPECT_EQ(rowOf("Food:Groceries"), -1);
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT BudgetId FROM Hollenmark"))
                ->Field(QStringLiteral("BudgetId"))
                .IntegerValue(),
            another);
}

TEST_F(BudgetPageTest, thisWeekMeasuresTheWeekAgainstItsDaysShareOfTheMonthlyBudget) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  popupAnswers.append(4);  // this week: Monday 11 to Sunday 17 March
  page().BudgetPeriodBtn->Push();
  EXPECT_EQ(page().BudgetPeriodBtn->text(), QStringLiteral("This week \u25BE"));
  // Groceries: 7/31 of 100.00 budgeted, nothing spent this week. Carried from 1 January: two
  // months and 10 of March's 31 days budgeted (232.26) less 1,374.50 spent before.
  EXPECT_EQ(amounts("Food:Groceries"),
            (QStringList{"-1,142.24", "-22.58", "0.00", "-1,119.66"}));
  // Salary: 7/31 of 3,000.00.
  EXPECT_EQ(amounts("Salary").value(1), QStringLiteral("677.42"));
}

TEST_F(BudgetPageTest, aClickOnARowAsksForTheDetailOfItsCategoriesOverTheBudgetPeriod) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Budgets SET ExcludeAccounts = ?"),
                     {QString::number(savings)}, Data::CommitFlag::No);
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  const int total = rowOf("Food Total");
  const Budgets::BudgetDrillDown request = page().DrillDownOf(total);
  EXPECT_EQ(request.categories,
            (QList<qint64>{groceries - 1, groceries + 1, groceries, groceries - 1}));
  EXPECT_EQ(request.dateRange(), QStringLiteral("2024-03-01:2024-03-31"));
  EXPECT_EQ(request.accounts, QList<qint64>{savings - 1});  // the excluded account left out
  EXPECT_EQ(request.payees, QList<qint64>{0});
  EXPECT_EQ(request.name, QStringLiteral("Home & away"));
  // Where a row lies in the list, below its heading.
  const auto yOf = [&](const char* caption) {
    return list().HeaderHeight() + rowOf(caption) * list().RowHeight() + list().RowHeight() / 2;
  };
  const int x = list().width() / 2;
  // Nothing for a summary row; the detail report for a category row; a folder row closes.
  const qsizetype asked = prompts->messages().size();
  EXPECT_TRUE(page().BudgetList_MouseDown(x, yOf("Total income")));
  EXPECT_EQ(prompts->messages().size(), asked);
  EXPECT_TRUE(page().BudgetList_MouseDown(x, yOf("Savings")));
  EXPECT_EQ(prompts->messages().size(), asked + 1);
  EXPECT_TRUE(page().BudgetList_MouseDown(x, yOf("EXPENSE")));
  EXPECT_FALSE(list().Expanded(rowOf("EXPENSE")));
  EXPECT_EQ(rowOf("Food Total"), -1);
}

// The detail behind "Unbudgeted expenses" lists what the row counts: the expense categories
// without an item and the rows without a category, but no purchase of shares (cash turned
// into holdings is no spending), and its totals make the row's actual.
TEST_F(BudgetPageTest, theUnbudgetedRowsDetailListsWhatTheRowCounts) {
  const qint64 checking = groceries - 3;
  const qint64 brokerage =
      add("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Brokerage', 6, 1)");
  const auto row = [&](qint64 account, const char* date, double withdrawal, double deposit,
                       const char* investment, int action) {
    add("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, Deposit, "
        "InvestmentTransaction, InvestmentAction) VALUES (?, ?, 0, ?, ?, ?, ?)",
        {account, QString::fromLatin1(date), withdrawal, deposit, QString::fromLatin1(investment),
         action});
  };
  row(checking, "2024-03-10", 30, 0, "0", 0);    // no category: spending
  row(checking, "2024-03-11", 0, 12, "0", 0);    // no category: a refund
  row(brokerage, "2024-03-12", 500, 0, "1", 0);  // a buy of shares: no spending
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  const int unbudgeted = rowOf(Strings::kUnbudgetedExpenses());
  ASSERT_GE(unbudgeted, 0) << captions().join(QLatin1Char('|')).toStdString();
  // Books 45 and the 30 less the 12 refunded.
  EXPECT_EQ(list().Cell(unbudgeted, page().Columns().actual), QStringLiteral("-63.00"));
  const Reporting::DetailRows detail =
      Reporting::CashFlowDetailRows(*db, BudgetPage::DetailRequestOf(page().DrillDownOf(unbudgeted)));
  EXPECT_EQ(detail.income + detail.expense, Platform::Currency::fromDouble(-63.0))
      << detail.income.toDouble() << " " << detail.expense.toDouble();
  QStringList shown;
  for (const Reporting::DetailRow& r : detail.rows)
    if (!r.transactionId.isEmpty()) shown << QString::number(r.amount);
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"-30", "-45", "12"}));
}

TEST_F(BudgetPageTest, aFirstCustomRangeCancelledKeepsThePeriodButStoresTodayAsItsDates) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  Preferences::BudgetTxRangeStartDate = QDate();
  Preferences::BudgetTxRangeEndDate = QDate();
  const qint64 code = Preferences::BudgetTxRange;
  const QString caption = page().BudgetPeriodBtn->text();
  int dialogs = 0;
  UI::ScopedModalHandler cancel([&](QWidget* w) {
    auto* dialog = qobject_cast<DateRangeWindow*>(w);
    ASSERT_NE(dialog, nullptr);
    ++dialogs;
    EXPECT_EQ(dialog->StartDate->DateValue().date(), QDate(2024, 3, 15));
    dialog->OKCancelButtonsContainer1->CancelButton()->Push();
  });
  popupAnswers.append(3);
  page().BudgetPeriodBtn->Push();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Preferences::BudgetTxRange, code);
  EXPECT_EQ(page().BudgetPeriodBtn->text(), caption);
  EXPECT_EQ(Preferences::BudgetTxRangeStartDate, QDate(2024, 3, 15));
  EXPECT_EQ(Preferences::BudgetTxRangeEndDate, QDate(2024, 3, 15));
}

TEST_F(BudgetPageTest, aNewBudgetRecordedFromTheNewMenuIsShownAtOnce) {
  showAt(1110, 766);
  app().MainWindowPointer = window.get();
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  int editors = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* editor = qobject_cast<BudgetWindow*>(w);
    ASSERT_TRUE(editor);
    ++editors;
    editor->NameField->setText(QStringLiteral("Copy of home"));
    editor->RecordButtonsContainer1->RecordButton()->click();
  });
  popupAnswers.append(1);  // from the current budget
  page().NewBudgetButton->Push();
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(window->BudgetLabel->text(), QStringLiteral("Copy of home"));
  // The copy has the same items, without a rollover start of its own.
  EXPECT_EQ(amounts("Food:Groceries"), (QStringList{"-100.00", "-1,234.50", "-1,134.50"}));
  app().MainWindowPointer = nullptr;
}

// A rollover start that is no date, typed as a person types it and left with Tab, records
// nothing: Record says the text is no date and keeps the focus on it, where the budget rolled
// over from the day shown before; typed over, the budget rolls over from the day typed (a month
// before this one).
TEST_F(BudgetPageTest, aRolloverStartThatIsNoDateIsRefusedAndTheDayTypedOverIsRecorded) {
  showAt(1110, 766);
  app().MainWindowPointer = window.get();
  window->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  const auto budgets = [this] {
    return db->SelectValue(QStringLiteral("SELECT count(*) FROM Budgets")).toLongLong();
  };
  const qint64 before = budgets();
  QStringList said;
  bool stayed = false, focusOnDate = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* editor = qobject_cast<BudgetWindow*>(w);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(TestSupport::activateWindow(editor));
    editor->NameField->setText(QStringLiteral("Rolling"));
    if (!editor->RolloverStartCheck->isChecked()) editor->RolloverStartCheck->click();
    editor->RolloverStartDateField->setFocus(Qt::TabFocusReason);
    editor->RolloverStartDateField->selectAll();
    QTest::keyClicks(editor->RolloverStartDateField, QStringLiteral("02/30/2024"));
    QTest::keyClick(editor->RolloverStartDateField, Qt::Key_Tab);
    editor->RecordButtonsContainer1->RecordButton()->click();
    for (const auto& m : prompts->messages()) said << m.text;
    stayed = editor->isVisible();
    focusOnDate = editor->focusWidget() == editor->RolloverStartDateField;
    EXPECT_EQ(budgets(), before);
    QTest::keyClicks(editor->RolloverStartDateField, QStringLiteral("2/1/2024"));
    QTest::keyClick(editor->RolloverStartDateField, Qt::Key_Tab);
    editor->RecordButtonsContainer1->RecordButton()->click();
  });
  popupAnswers.append(1);  // from the current budget
  page().NewBudgetButton->Push();
  EXPECT_EQ(said, QStringList{Strings::kTheDateDoesNotExist().arg(QStringLiteral("02/30/2024"),
                                                                  QStringLiteral("3/15/2024"))});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(focusOnDate);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT date(RolloverStartDate) FROM Budgets WHERE "
                                           "Name = 'Rolling'"))
                .toString(),
            QStringLiteral("2024-02-01"));
  app().MainWindowPointer = nullptr;
}

}  // namespace

namespace {

// The list's columns as designed where the texts fit (the bar 130, the amounts 120, the
// categories the rest), an amount wider where its figure is: a summary's total, the larger text
// size. The bar column holds no text of its own (the folders' captions run over their rows'
// empty cells), so its need is its bars' (18: the unbudgeted row's, set in by 10).
TEST(BudgetListRoomTest, theFiguresShowWholeAndTheBarGivesWayToTheCategories) {
  const struct {
    const char* what;
    bool rollover;
    int room;          // the list's columns' area (0: not known)
    QList<int> needs;  // each column's widest text, heading included
    QStringList widths;
    int apart = 0;  // what tells the categories' rows apart (0: not known)
  } cases[] = {
      {"nothing measured", false, 0, {}, {"130", "*", "120", "120", "120", "4"}},
      {"every text within the design", false, 0, {18, 204, 111, 111, 111, 13},
       {"130", "*", "120", "120", "120", "4"}},
      {"a summary's total wider than designed", false, 0, {18, 204, 111, 122, 111, 13},
       {"130", "*", "120", "122", "120", "4"}},
      // The captions at the larger text size (149 for "TRANSFER") no longer widen the bar.
      {"the larger text size", false, 0, {18, 265, 143, 157, 143, 13},
       {"130", "*", "143", "157", "143", "4"}},
      {"a rollover column", true, 0, {18, 265, 130, 143, 157, 143, 13},
       {"130", "*", "130", "143", "157", "143", "4"}},
      {"room for every text", false, 800, {18, 204, 111, 111, 111, 13},
       {"130", "*", "120", "120", "120", "4"}},
      // Categories short of room take the amounts' blank beyond their figures first: 680 leaves
      // them 186 of the 204 they need, the first two amounts give 9 each.
      {"categories short of a little", false, 680, {18, 204, 111, 111, 111, 13},
       {"130", "*", "111", "111", "120", "4"}},
      // Then the bar, down to 50 (the overview's budget list draws its bars as narrow), and the
      // figures come into view before the categories pass their least: a window of 820×600
      // leaves them 42 of 204; the amounts give 27 and the bar 80, 149. Short of their least
      // (150) by 1, they take those 149, which tell their rows apart (22), and every figure
      // reads whole in view with no sideways scroll.
      {"820x600, categories cut, every figure in view", false, 536,
       {18, 204, 111, 111, 111, 13}, {"50", "149", "111", "111", "111", "4"}, 22},
      // What tells them apart not known, they keep their least and the list scrolls 1 point.
      {"820x600, the categories' first letters not known", false, 536,
       {18, 204, 111, 111, 111, 13}, {"50", "150", "111", "111", "111", "4"}},
      // de_DE on 820×600: the summary's totals with the currency's sign ("$ -11.802,81" under
      // Actual) are the widest figures. 535 leave the categories 39 of 204; the budget and the
      // difference give 10 each, the bar 80: 139, every figure whole in view beside names cut
      // rather than the difference cut at the list's edge beside names of 150.
      {"820x600 de_DE, the summary's totals widest", false, 535,
       {18, 204, 110, 122, 110, 13}, {"50", "139", "110", "122", "110", "4"}, 22},
      // What is left (30) still tells the rows apart (22): the names take it, every figure
      // whole in view.
      {"less than the categories' first letters", false, 417, {18, 204, 111, 111, 111, 13},
       {"50", "30", "111", "111", "111", "4"}, 22},
      // The figures leave 13, less than that: the names keep what tells their rows apart (not
      // their least of 150) and the list scrolls sideways 9 points.
      {"the figures too wide for the rows to read apart", false, 400,
       {18, 204, 111, 111, 111, 13}, {"50", "22", "111", "111", "111", "4"}, 22},
      // 820×600 at the large text size: the figures whole at their widest (the summary's totals
      // at the list's foot) leave 54 beside the bar at its least, where "Automobile:S…" and
      // "Automobile …" need 118: the names keep 118 and the list scrolls 64 points, rather
      // than three rows reading "Aut…".
      {"820x600 Large", false, 511, {18, 240, 130, 143, 130, 13},
       {"50", "118", "130", "143", "130", "4"}, 118},
      // With room for that (575 leave 118), no sideways scroll.
      {"820x600 Large, the sidebar at its least", false, 575, {18, 240, 130, 143, 130, 13},
       {"50", "118", "130", "143", "130", "4"}, 118},
      // The larger text size there: the figures keep their widest texts, the bar gives all it
      // can (80), the categories keep what tells them apart (133) and the list scrolls on to
      // the figures.
      {"820x600 at the larger text size", false, 485, {18, 265, 143, 157, 143, 13},
       {"50", "133", "143", "157", "143", "4"}, 133},
      // Two names alike for long ("Home:Mortgage i…", "Home:Mortgage p…", 190) need more
      // than the categories' least: 627 leave them 170 beside the bar at its least and they
      // hold 190, the list scrolling 20 points; with 200 (657) they take the rest.
      {"names alike for long, short of room", false, 627, {18, 265, 130, 143, 130, 13},
       {"50", "190", "130", "143", "130", "4"}, 190},
      {"names alike for long, room enough", false, 657, {18, 265, 130, 143, 130, 13},
       {"50", "*", "130", "143", "130", "4"}, 190},
      // What tells them apart is never more than their widest.
      {"names apart only whole", false, 470, {18, 140, 111, 111, 111, 13},
       {"50", "140", "111", "111", "111", "4"}, 160},
      // The program's own size on 900×650 (614): the categories need 204 of the 120 left; the
      // amounts give 27 and the bar 57, and the difference reads whole in view rather than
      // behind a sideways scroll bar beside a bar of 103.
      {"900x650, the program's own size", false, 614, {18, 204, 111, 111, 111, 13},
       {"73", "*", "111", "111", "111", "4"}},
      // Categories narrower than their least keep no blank while a figure is out of sight:
      // 860×560 (574), the widest category 140 of the 80 left: the amounts give 27 and the bar
      // 33, every column whole in view.
      {"860x560, categories narrower than their least", false, 574,
       {18, 140, 111, 111, 111, 13}, {"97", "140", "111", "111", "111", "4"}},
      // Too little room even so: they keep their widest (140), not the least of longer ones.
      {"820x600, categories narrower than their least", false, 470,
       {18, 140, 111, 111, 111, 13}, {"50", "140", "111", "111", "111", "4"}},
      // With room to spare such categories take the rest.
      {"categories narrower than their least, room to spare", false, 800,
       {18, 140, 111, 111, 111, 13}, {"130", "*", "120", "120", "120", "4"}},
      // 1366×768 at the larger text size, the sidebar as it opens (410): every name whole beside
      // the bar as designed.
      {"1366x768 Larger, the sidebar as it opens", false, 884, {18, 265, 143, 157, 143, 13},
       {"130", "*", "143", "157", "143", "4"}},
      // The sidebar widened to 505 (a long account name, or dragged): 792 leave the categories
      // 215 of 265; the amounts are at their widest figures (the summary's totals with the
      // currency's sign, at the list's foot), so the bar gives the 50.
      {"1366x768 Larger, the sidebar wide", false, 792, {18, 265, 143, 157, 143, 13},
       {"80", "*", "143", "157", "143", "4"}},
      // 1024×700 at the large text size (and 1280×800 with the sidebar dragged to 520, 701):
      // 707 leave the categories 170 of 240, the bar gives 70.
      {"1024x700 Large", false, 707, {18, 240, 130, 143, 130, 13},
       {"60", "*", "130", "143", "130", "4"}},
      {"1280x800 Large, the sidebar dragged wide", false, 701, {18, 240, 130, 143, 130, 13},
       {"54", "*", "130", "143", "130", "4"}},
      // Maximized on 1600×1000: room to spare, the design.
      {"1600x1000 maximized", false, 1126, {18, 240, 130, 143, 130, 13},
       {"130", "*", "130", "143", "130", "4"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BudgetPage::ColumnWidthsFor(Budgets::BudgetColumns::forRollover(c.rollover), c.needs,
                                          c.room, c.apart),
              c.widths)
        << c.what;
}

// Each category's shortest text that tells it from every other: its letters as far as it reads
// like its nearest name and the one where they part, "…"; whole where at most one letter would
// go.
TEST(BudgetListRoomTest, eachCategoryKeepsTheLettersThatTellItFromItsNeighbours) {
  const QString e = QString(QChar(0x2026));
  const struct {
    const char* what;
    QStringList names, texts;
  } cases[] = {
      // A group's rows and its total: "Automobile:" and the first letter after it; the total
      // parts from them at its blank, the group's name whole.
      {"a group and its total",
       {"Automobile:Fuel", "Automobile:Service", "Automobile Total"},
       {"Automobile:F" + e, "Automobile:S" + e, "Automobile " + e}},
      {"another group beside it",
       {"Bills:Cable", "Bills:Electricity", "Bills Total", "Automobile Total"},
       {"Bills:C" + e, "Bills:E" + e, "Bills " + e, "A" + e}},
      {"the summary's totals", {"Total income", "Total expense", "Difference"},
       {"Total i" + e, "Total e" + e, "D" + e}},
      {"names alike for long", {"Home:Mortgage interest", "Home:Mortgage principal"},
       {"Home:Mortgage i" + e, "Home:Mortgage p" + e}},
      // One name inside another: the longer keeps the letter past it.
      {"a name inside another", {"Food", "Food:Dining out"}, {"Food", "Food:" + e}},
      // Alike names read alike at any width: they ask nothing of each other.
      {"names alike", {"Salary", "Salary", "Gifts"}, {"S" + e, "S" + e, "G" + e}},
      // Whole where the "…" would stand for one letter.
      {"short names and none", {"Tax", "", "Toys", "To"}, {"Tax", "", "Toys", "To"}},
      // A letter beyond the basic plane is not split from its second half.
      {"a letter of two halves", {QString::fromUtf8("\xF0\x9F\x8E\xB2 dice"), "Dice"},
       {QString::fromUtf8("\xF0\x9F\x8E\xB2") + e, "D" + e}},
  };
  for (const auto& c : cases) EXPECT_EQ(BudgetPage::TellApartTexts(c.names), c.texts) << c.what;
}

}  // namespace
