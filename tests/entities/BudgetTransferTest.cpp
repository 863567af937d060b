// Budget transfers: the choosers offer the budget's items by id with their Difference, the
// checks refuse what names no item, and a transfer is one row dated today that the next
// window's figures already count.
#include <QApplication>
#include <QTest>

#include "EntitiesTestSupport.h"
#include "core/strings/Strings.h"
#include "entities/budgets/BudgetEngineRows.h"
#include "entities/budgets/BudgetTransferWindow.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/Labels.h"

namespace {

using namespace Budgets;

// Seeds one monthly budget with rollover from January 2025 and pins the clock to 14 March, so each
// expected figure can be worked out by hand. The tests reach the transfer window in two ways: two
// fill BudgetID and mRows, call Init and press its buttons directly, while the last goes through
// RunBudgetTransfers and answers each modal window from a handler. Results are read from the
// choosers' captions, the recorded prompts and the BudgetTransfers table. The captions double as
// typed input, so a change to the seeded amounts must be carried into the strings typed by the
// tests.
class BudgetTransferTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The expected captions and typed amounts use a comma for grouping and a point for decimals,
    // so the default locale must not depend on the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Pinning the date makes March the current month, with January and February as the rollover,
    // and gives the stored transfer a known date.
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 0)));
    food = category(QStringLiteral("Food"));
    groceries = category(QStringLiteral("Groceries"), food);
    fun = category(QStringLiteral("Fun"));
    unused = category(QStringLiteral("Unused"));
    savings = account(QStringLiteral("Savings"), 1);
    checking = account(QStringLiteral("Checking"));
    budget = insert(
        "INSERT INTO Budgets (Name, RolloverStartDate, Period) VALUES "
        "('Home', '2025-01-01', 0)");
    // Food and Unused get no item, so neither is offered on its own; Food shows only as the prefix
    // of Food:Groceries. Over January to March groceries collect 3 × 400 = 1,200, less February's
    // 10, which gives 1,190. Savings has no spending and reaches 3 × 100 = 300.
    for (const auto& [id, amount] :
         {std::pair{groceries, 400.0}, std::pair{fun, 50.0}, std::pair{savings, 100.0}})
      insert("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, ?)",
             {budget, id, amount});
    // This month: 62.50 spent on fun, 12.50 more than its month's budget.
    insert(
        "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal) "
        "VALUES (?, '2025-03-02', ?, 62.5)",
        {checking, fun});
    // Last month does not count for this month's figure.
    insert(
        "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal) "
        "VALUES (?, '2025-02-02', ?, 10)",
        {checking, groceries});
  }
  // The default locale and the clock are process-wide, so both are put back or later tests would
  // inherit them.
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    EditorTest::TearDown();
  }
  QStringList captions(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  qint64 food = 0, groceries = 0, fun = 0, unused = 0, savings = 0, checking = 0, budget = 0;
};

TEST_F(BudgetTransferTest, theChoosersOfferTheItemsWithTheirDifferenceKeyedById) {
  // The rows are computed once because nothing is stored in this test; both palette passes show
  // the same figures.
  const std::vector<BudgetEngineRow> rows = BudgetEngineRows(*db, budget, Platform::Clock::today());
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  for (const bool dark : {false, true}) {
    // Declared before the window, so it is destroyed after it and the palette holds for the
    // window's whole life in this pass.
    std::optional<UiTest::ScopedDarkPalette> darkPalette;
    if (dark) darkPalette.emplace();
    BudgetTransferWindow w;
    w.BudgetID = budget;
    w.mRows = rows;
    w.Init();
    // Two months of rollover: 100.00 of fun left before March's 62.50 against 50.00.
    const QStringList expected{"Transfer:Savings: +300.00", "Food:Groceries: +1,190.00",
                               "Fun: +87.50"};
    EXPECT_EQ(captions(w.catFrom), expected);
    EXPECT_EQ(captions(w.catTo), expected);
    // The item data carries the category id, not the budget item's row id. For Savings that id is
    // the account's own.
    EXPECT_EQ(w.catTo->itemData(1).toLongLong(), groceries);
    EXPECT_EQ(w.catFrom->itemData(0).toLongLong(), savings);
    w.show();
    EXPECT_EQ(w.size(), QSize(398, 244));
    EXPECT_EQ(w.lblTo->text(), QStringLiteral("To:"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Transfer"));
    w.catFrom->setCurrentIndex(1);
    w.txtAmount->setText(QStringLiteral("25.00"));
    if (!dir.isEmpty())
      w.grab().save(dir + (dark ? "/budget-transfer-dark.png" : "/budget-transfer-light.png"));
  }
}

// After the refusals the same window stays in use, so the later steps also show that a refused
// Record leaves it able to save.
TEST_F(BudgetTransferTest, theChecksRefuseInTheirOrderAndATransferIsOneRowDatedToday) {
  BudgetTransferWindow w;
  w.BudgetID = budget;
  w.mRows = BudgetEngineRows(*db, budget, Platform::Clock::today());
  w.Init();
  w.show();
  // Each case is typed as text. Pairing a bad amount with a blank destination shows that the
  // amount is checked first, and pairing Fnu with a blank side shows that an unknown name is
  // reported ahead of the blank. The padded entries expect surrounding spaces to be ignored, both
  // in matching and in the message.
  struct Case {
    QString amount, from, to, message;
  } cases[] = {
      {"", "Fun: +87.50", "Transfer:Savings: +300.00", "Amount cannot be blank"},
      {"0", "Fun: +87.50", "Transfer:Savings: +300.00", "Amount cannot be blank"},
      // An amount that cannot be read is refused as such, never taken for 0 or blank.
      {"1.2.3", "Fun: +87.50", "", Strings::kTheAmountMustBeANumber()},
      {"1000000000000000", "Fun: +87.50", "",
       Strings::kTheAmountIsTooLarge().arg("1000000000000000", "922,337,203,685,477")},
      {"5", "", "", "Category cannot be blank"},
      // A typo names no item: said so, not called blank.
      {"5", "Fnu", "", Strings::kCategoryNotInTheList().arg("Fnu")},
      {"5", "", " Nothing ", Strings::kCategoryNotInTheList().arg("Nothing")},
      {"5", " Fun: +87.50 ", "Fun: +87.50", Strings::kCategoryCantBeTheSameAsTheSourceCategory()},
  };
  for (const Case& c : cases) {
    w.txtAmount->setText(c.amount);
    w.catFrom->setEditText(c.from);
    w.catTo->setEditText(c.to);
    w.OKCancelButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(prompts->messages().last().text, c.message) << c.from.toStdString();
    EXPECT_TRUE(w.isVisible());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetTransfers"), 0);
  // ButtonResult stays 1 while nothing has been saved and becomes 0 once Record succeeds below.
  EXPECT_EQ(w.ButtonResult, 1);

  // Leaving the amount shows it in the base currency's decimals, without grouping.
  QApplication::setActiveWindow(&w);
  w.txtAmount->setFocus();
  w.txtAmount->setText(QStringLiteral("1234.5"));
  w.catTo->setFocus();
  // The reformatting happens when the amount loses focus, so the test stops here if the focus did
  // not really move.
  ASSERT_TRUE(w.catTo->hasFocus());
  EXPECT_EQ(w.txtAmount->text(), QStringLiteral("1234.50"));
  // What it cannot read stays as typed, for the Record to refuse.
  w.txtAmount->setFocus();
  w.txtAmount->setText(QStringLiteral("1.2.3"));
  w.catTo->setFocus();
  EXPECT_EQ(w.txtAmount->text(), QStringLiteral("1.2.3"));

  // One side alone is a transfer to or from nothing.
  w.txtAmount->setText(QStringLiteral("20"));
  // Only one blank side is accepted; the case above with both sides blank was refused.
  w.catFrom->setEditText(QString());
  w.catTo->setEditText(QStringLiteral("Fun: +87.50"));
  w.OKCancelButtonsContainer1->RecordButton()->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 0);
  EXPECT_EQ(value("SELECT MovementDate FROM BudgetTransfers").toString(), "2025-03-14");
  EXPECT_EQ(value("SELECT Amount FROM BudgetTransfers").toDouble(), 20);
  // A null column would also read as 0 here, so this accepts either way of storing no source.
  EXPECT_EQ(value("SELECT SourceCategoryID FROM BudgetTransfers").toLongLong(), 0);
  EXPECT_EQ(value("SELECT DestinationCategoryID FROM BudgetTransfers").toLongLong(), fun);
}

TEST_F(BudgetTransferTest, thePageButtonRunsWindowsUntilSaveAndTheNextShowsTheNewFigures) {
  int windows = 0;
  int refreshes = 0;
  QList<QStringList> seen;
  // The handler stands in for the user on each modal window. It notes the captions before typing,
  // so seen holds the figures each window opened with.
  UI::ScopedModalHandler handler([&](QWidget* window) {
    auto* w = qobject_cast<BudgetTransferWindow*>(window);
    ASSERT_TRUE(w);
    ++windows;
    seen << captions(w->catFrom);
    // The typed text has to match the captions of the window at hand. The first transfer of 100
    // takes groceries from 1,190 to 1,090 and brings fun from 87.50 to 187.50.
    w->catFrom->setEditText(windows == 1 ? QStringLiteral("Food:Groceries: +1,190.00")
                                         : QStringLiteral("Food:Groceries: +1,090.00"));
    w->catTo->setEditText(windows == 1 ? QStringLiteral("Fun: +87.50")
                                       : QStringLiteral("Fun: +187.50"));
    w->txtAmount->setText(QStringLiteral("100"));
    if (windows == 1)
      w->OKCancelButtonsContainer1->AddMoreButton()->click();
    else
      w->OKCancelButtonsContainer1->RecordButton()->click();
  });
  EXPECT_TRUE(RunBudgetTransfers(budget, [&] { ++refreshes; }));
  EXPECT_EQ(windows, 2);
  // The callback runs once per stored transfer, including the last one that ends the loop.
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(seen[1], (QStringList{"Transfer:Savings: +300.00", "Food:Groceries: +1,090.00",
                                  "Fun: +187.50"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetTransfers WHERE SourceCategoryID = ? AND "
                  "DestinationCategoryID = ?",
                  {groceries, fun}),
            2);

  // Without rollover, or without a budget, no window opens.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Budgets SET RolloverStartDate = NULL"),
                     Data::CommitFlag::No);
  EXPECT_FALSE(RunBudgetTransfers(budget, {}));
  EXPECT_EQ(prompts->messages().last().text, Strings::kYouMustEnableRollover());
  EXPECT_FALSE(RunBudgetTransfers(-1, {}));
  EXPECT_EQ(prompts->messages().last().text, Strings::kNoItemIsSelected());
  // The handler is still installed, so a window opened by either refused call would have raised
  // this count.
  EXPECT_EQ(windows, 2);
}

}  // namespace
