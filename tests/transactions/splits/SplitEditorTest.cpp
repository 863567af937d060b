// The split editor as a person uses it: lines typed into the splits window in two locales,
// edited in the single-line dialog, deleted, saved or cancelled, with rates for transfers into
// other currencies, and a split transaction recorded through the entry form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <optional>

#include "../FormTestSupport.h"
#include "Waits.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "ui/WindowFrames.h"
#include "platform/desktop/Desktop.h"
#include "transactions/EditSplitWindow.h"
#include "transactions/SplitLines.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/Choosers.h"
#include "ui/FigureWidths.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

using Platform::Currency;
using Transactions::SplitLine;
using Transactions::SplitLines;

// The type counts ten-thousandths, as the -12345 for -1.2345 further down shows, so money(-60) is
// a count of -600000.
Currency money(double v) { return Currency::fromDouble(v); }

// The static type() and key() send to whatever widget has the application's focus, not to a named
// one. A test must therefore have its window active and the right field focused before it types,
// and the tests can check where the focus went by typing on.
class SplitEditorTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    checking = account(QStringLiteral("Checking"));
    savings = account(QStringLiteral("Savings"));
    euros = account(QStringLiteral("Euro account"), QStringLiteral("EUR"));
    food = category(QStringLiteral("Food"));
    rent = category(QStringLiteral("Rent"));
    home = tag(QStringLiteral("Home"));
    travel = tag(QStringLiteral("Travel"));
  }
  void TearDown() override {
    // The default locale belongs to the whole process and several tests change it. Tests that
    // expect texts such as 1,234.50 without setting a locale depend on this being put back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FormTest::TearDown();
  }
  // The amounts add up to -100, the entry amount most windows here are given, so such a window
  // opens with nothing unassigned. Rent is stored before Food on purpose for the sort check: the
  // grid shows them the other way round. Ids 71 and 72 mark the lines as already stored; a new
  // line has -1.
  SplitLines twoStoredLines() {
    SplitLine a;
    a.id = 71;
    a.categoryId = rent;
    a.amount = money(-60);
    a.memo = QStringLiteral("june");
    SplitLine b;
    b.id = 72;
    b.categoryId = food;
    b.amount = money(-40);
    b.tagNames = {QStringLiteral("Home"), QStringLiteral("Travel")};
    return {a, b};
  }
  static void show(QWidget& w) {
    w.show();
    // Without an active window there is no focus widget, and type() and key() would have nothing
    // to send to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // A window back in front after a dialog, or a dialog shown by the modal handler.
  static void activate(QWidget& w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  static QWidget* focused() { return QApplication::focusWidget(); }
  // Some of the controls hold an inner editor that takes the keyboard focus for them, so a focused
  // descendant counts as the control itself being focused.
  static bool in(QWidget* control) {
    QWidget* f = focused();
    return f && (f == control || control->isAncestorOf(f));
  }
  static void type(const QString& text) { QTest::keyClicks(focused(), text); }
  static void key(Qt::Key k) { QTest::keyClick(focused(), k); }
  // Types a line as a person does: category, Tab, withdrawal, Tab, deposit, Tab, tags, Tab...
  static void typeLine(SplitsWindow& w, const QString& category, const QString& withdrawal,
                       const QString& deposit, const QString& tags, const QString& memo) {
    // A dialog may have been in front since the last line, so the window is made active again
    // before the first key.
    activate(w);
    w.SCategoryCombo->setFocus();
    type(category);
    key(Qt::Key_Tab);
    type(withdrawal);
    key(Qt::Key_Tab);
    type(deposit);
    key(Qt::Key_Tab);
    if (!tags.isEmpty()) type(tags);
    // The memo is focused directly, so the helper does not depend on where Tab leads from the tag
    // field, for instance when a rate field is showing. It leaves the focus in the memo, and
    // callers that press Return next press it there.
    w.SMemoField->setFocus();
    type(memo);
  }
  static QStringList column(SplitsWindow& w, int c) {
    QStringList out;
    for (int r = 0; r < w.SplitList->RowCount(); ++r) out << w.SplitList->Cell(r, c);
    return out;
  }
  // Joins the texts of the questions and refusals so far, in order, so one comparison checks both
  // their wording and their sequence. The list keeps growing until prompts->asked is cleared,
  // which is why loops clear it for a new case.
  QString messages() {
    QStringList out;
    for (const auto& a : prompts->messages()) out << a.text;
    return out.join('|');
  }
  qint64 checking = 0, savings = 0, euros = 0, food = 0, rent = 0, home = 0, travel = 0;
};

TEST_F(SplitEditorTest, linesTypedEditedAndDeletedComeBackInGridOrderInTwoLocales) {
  struct Case {
    QLocale locale;
    QString withdrawal, editedDeposit, shownAmount, shownUnassigned;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "1234.5", "7.25", "-1,234.50",
       "Unassigned: 1,234.50"},
      {QLocale(QLocale::German, QLocale::Germany), "1234,5", "7,25", "-1.234,50",
       "Unassigned: 1.234,50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // Set before the window is built, so that the grid, the labels and the amount fields all work
    // in the case's locale from the start.
    QLocale::setDefault(c.locale);
    prompts->asked.clear();
    SplitLines lines = twoStoredLines();
    // The window gets a pointer to the caller's lines and works on its own rows; the checks below
    // show that lines changes on an accepted save and not on a refused one.
    SplitsWindow w(checking, money(-100), &lines, false);
    show(w);
    EXPECT_EQ(column(w, 0), (QStringList{"Food", "Rent"})) << "sorted by category";
    EXPECT_EQ(column(w, 3), (QStringList{"Home, Travel", ""}));
    // The totals follow the grid's order, not the stored one: Food gives -40, then Rent makes it
    // -40 - 60 = -100.
    EXPECT_EQ(column(w, 4),
              (QStringList{c.locale.toString(-40.0, 'f', 2), c.locale.toString(-100.0, 'f', 2)}))
        << "running totals";
    EXPECT_EQ(w.UnassignedLabel->text(),
              QStringLiteral("Unassigned: 0") + c.locale.decimalPoint() + QStringLiteral("00"));

    // A new line: Return in the memo field presses Add, not Save.
    typeLine(w, QStringLiteral("Transfer:Savings"), c.withdrawal, QString(), QString(), "moved");
    key(Qt::Key_Return);
    ASSERT_TRUE(w.isVisible()) << messages().toStdString();
    EXPECT_EQ(column(w, 0), (QStringList{"Food", "Rent", "Savings"}));
    EXPECT_EQ(column(w, 1)[2], c.shownAmount);
    EXPECT_EQ(w.UnassignedLabel->text(), c.shownUnassigned);
    EXPECT_TRUE(w.SCategoryCombo->Text().isEmpty());
    EXPECT_TRUE(w.SWithdrawalField->text().isEmpty());
    EXPECT_TRUE(w.SMemoField->text().isEmpty());
    EXPECT_TRUE(in(w.SCategoryCombo));

    // Edit the Rent line in the dialog: typed as a deposit, its tags and memo changed.
    w.SplitList->ListIndex(1);
    bool dialogSeen = false;
    {
      // The handler has to be in place before the button is clicked, because the dialog opens, is
      // worked and closes within that click. The braces end the handler's life straight after.
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* d = qobject_cast<EditSplitWindow*>(shown);
        ASSERT_NE(d, nullptr);
        dialogSeen = true;
        activate(*d);
        EXPECT_EQ(d->SCategoryCombo->Text(), QStringLiteral("Rent"));
        // The stored -60 appears as a positive 60 on the withdrawal side; the side carries the
        // sign.
        EXPECT_EQ(d->SWithdrawalField->text(),
                  QStringLiteral("60") + c.locale.decimalPoint() + "00");
        d->SDepositField->setFocus();
        QTest::keyClicks(d->SDepositField, c.editedDeposit);
        EXPECT_TRUE(d->SWithdrawalField->text().isEmpty()) << "one side only";
        d->TagFieldContainer1->TagField()->setFocus();
        QTest::keyClicks(d->TagFieldContainer1->TagField(), QStringLiteral("Travel"));
        d->OKCancelButtonsContainer1->OKButton()->click();
      });
      w.SEditButton->click();
    }
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(w.SplitList->Cell(1, 0), QStringLiteral("Rent"));
    EXPECT_EQ(w.SplitList->Cell(1, 3), QStringLiteral("Travel"));
    EXPECT_EQ(w.SplitList->RowTag(1).toLongLong(), 71) << "the row keeps its split id";

    // Delete Food (stored) and the new Savings line.
    w.SplitList->Selected(0, true);
    // Row 1 is still selected from the edit above, so it has to be deselected or Rent would be
    // deleted as well.
    w.SplitList->Selected(1, false);
    w.SplitList->Selected(2, true);
    prompts->answerYes();
    w.SDeleteButton->click();
    EXPECT_EQ(column(w, 0), (QStringList{"Rent"}));
    // The stored Food line leaves its id 72 for the caller to delete from the data file, while the
    // Savings line was never stored and leaves -1.
    EXPECT_EQ(w.DeletedItemIDs, (QList<qint64>{72, -1}));

    // One line is refused; a second makes the split savable.
    w.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(messages().contains("You need to add more than one split"));
    EXPECT_EQ(lines.size(), 2u) << "a refused save leaves the caller's lines";
    // Typed in lower case, the name still finds the existing Food category, as the saved line's
    // categoryId shows below.
    typeLine(w, QStringLiteral("food"), QStringLiteral("3"), QString(), QStringLiteral("Home"),
             QString());
    w.OKCancelButtonsContainer1->OKButton()->click();  // the pending line is added, then saved
    EXPECT_FALSE(w.isVisible()) << messages().toStdString();
    EXPECT_EQ(w.ButtonResult, 0);
    ASSERT_EQ(lines.size(), 2u);
    // The lines come back in grid order, so the new Food line stands before Rent although it was
    // added later. Its id of -1 says it has no stored row yet. Rent keeps id 71 and its memo, and
    // its amount is now the positive 7.25 typed as a deposit. The sum, 4.25, is far from -100: a
    // save does not require the lines to balance.
    EXPECT_EQ(lines[0].categoryId, food);
    EXPECT_EQ(lines[0].id, -1);
    EXPECT_EQ(lines[0].amount, money(-3));
    EXPECT_EQ(lines[0].tagNames, QStringList{"Home"});
    EXPECT_EQ(lines[1].id, 71);
    EXPECT_EQ(lines[1].amount, money(7.25));
    EXPECT_EQ(lines[1].memo, QStringLiteral("june"));
    EXPECT_EQ(lines[1].tagNames, QStringList{"Travel"});
  }
}

TEST_F(SplitEditorTest, theCategoriesReadWholeBesideEmptyMemosAndTagsAndTheFiguresTakeTheirTexts) {
  const qint64 groceries = category(QStringLiteral("Groceries and household supplies"));
  const qint64 repairs = category(QStringLiteral("Home repairs and garden upkeep"));
  SplitLine a;
  a.categoryId = groceries;
  a.amount = money(-60);
  SplitLine b;
  b.categoryId = repairs;
  b.amount = money(-40);
  SplitLines lines{a, b};
  SplitsWindow w(checking, money(-100), &lines, false);
  show(w);
  QCoreApplication::processEvents();
  CustomListBox& list = *w.SplitList;
  ASSERT_EQ(list.RowCount(), 2);
  // The cell widths must be measured at the size the list draws with; 0 stands for a list without
  // a text size of its own.
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  // The amounts and totals exactly as wide as their texts, the empty memos and tags as their
  // headings, and the categories whole in the rest, nothing past the edge.
  const std::vector<int> figures = UI::WidestCellWidths(list, {1, 4});
  EXPECT_EQ(list.ColumnWidthActual(1), figures[0]);
  EXPECT_EQ(list.ColumnWidthActual(4), figures[1]);
  for (const int c : {2, 3}) EXPECT_EQ(list.ColumnWidthActual(c), list.HeadingWidthNeeded(c));
  for (int r = 0; r < list.RowCount(); ++r)
    EXPECT_LE(list.CellWidthNeeded(r, 0, size), list.TextRoom(r, 0))
        << list.Cell(r, 0).toStdString();
  // Equality matters in both directions: a smaller sum would leave an empty strip at the right, a
  // larger one would push a column past the edge.
  int used = 0;
  for (int c = 0; c < list.ColumnCount(); ++c) used += list.ColumnWidthActual(c);
  EXPECT_EQ(used, list.ColumnsAreaWidth());
}

TEST_F(SplitEditorTest, totalsBeyondTheMoneyTypeSayTheyAreAndTheFormRefusesThem) {
  // Two lines of 600,000,000,000,000 each fit the type (922,337,203,685,477.5807), their sum
  // does not.
  SplitLines lines = twoStoredLines();
  // In ten-thousandths each line is -6e18, which a signed 64-bit count holds, but their sum of
  // -1.2e19 is below its least, about -9.22e18. Plain wrapping would turn that into a positive
  // figure near 6.4e18.
  lines[0].amount = money(-600e12);
  lines[1].amount = money(-600e12);
  SplitsWindow w(checking, money(-100), &lines, false);
  show(w);
  // The first running total still fits and is shown in full; the second shows the limit with a
  // sign saying the real total lies beyond it. Unassigned is -100 less that total, so it passes
  // the limit on the positive side.
  EXPECT_EQ(column(w, 4), (QStringList{"-600,000,000,000,000.00", "< -922,337,203,685,477"}));
  EXPECT_EQ(w.UnassignedLabel->text(), QStringLiteral("Unassigned: > 922,337,203,685,477"));
  // The form's amount is the lines' total: beyond the type it stays at its end, never a
  // wrapped figure, and the amount reader refuses it as too large.
  EXPECT_TRUE(Transactions::SplitTotal(lines).atEnd());
  // Being at an end does not say which one; this tells that the total stopped at the negative end.
  EXPECT_LT(Transactions::SplitTotal(lines), Currency());
}

TEST_F(SplitEditorTest, cancelOrCloseLeavesTheCallersLinesAndAsksOnlyAfterChanges) {
  SplitLines lines = twoStoredLines();
  // A copy taken before any window sees the lines, to compare with after both ways of leaving.
  const SplitLines before = lines;
  {
    SplitsWindow w(checking, money(-100), &lines, false);
    show(w);
    // The help link opens its page wherever the mouse is let go, and changes nothing here.
    Platform::Desktop::RecordingHandler desktop;
    Preferences::WebSiteAddress = QStringLiteral("https://site.test");
    QTest::mousePress(w.lblTransferHowTo, Qt::LeftButton, {}, QPoint(300, 10));
    // The release lies outside the label, left of its edge, and the link must open all the same.
    // The size check that follows protects the call to first().
    QTest::mouseRelease(w.lblTransferHowTo, Qt::LeftButton, {}, QPoint(-200, 40));
    ASSERT_EQ(desktop.addresses.size(), 1);
    EXPECT_EQ(desktop.addresses.first().toString(),
              QStringLiteral("https://site.test/adding-transfers"));
    Preferences::WebSiteAddress.clear();
    w.OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.ButtonResult, 1);
    EXPECT_TRUE(prompts->asked.isEmpty()) << "nothing changed, nothing asked";
  }
  SplitsWindow w(checking, money(-100), &lines, false);
  show(w);
  // Deleting a row makes this window differ from the caller's lines, which is what makes leaving
  // it ask.
  w.SplitList->ListIndex(0);
  prompts->answerYes();
  w.SDeleteButton->click();
  // The answer is set ahead because the question is asked and answered while Escape is being
  // handled.
  prompts->answerNo();
  QTest::keyClick(focused(), Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible()) << "No keeps the window open";
  EXPECT_EQ(w.SplitList->RowCount(), 1);
  prompts->answerYes();
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 1);
  ASSERT_EQ(lines.size(), before.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].id, before[i].id);
    EXPECT_EQ(lines[i].amount, before[i].amount);
  }
  // One question for the delete, one for Escape and one for close(); the first window added none.
  EXPECT_EQ(prompts->messages().size(), 3);
}

TEST_F(SplitEditorTest, aLineKeepsItsIdAndItsExactAmountWhateverTheChooserOffers) {
  // A closed category and a closed account the chooser no longer offers, and an amount with
  // more decimals than the account shows.
  const qint64 closedCategory = category(QStringLiteral("Old hobby"));
  // Accounts and categories share the Accounts table and its ids, which is why one statement
  // closes both, and why a line's categoryId holding an account's id means a transfer.
  db->SQLExecuteSafe("UPDATE Accounts SET Closed = 1 WHERE ID IN (?, ?)", {closedCategory, savings},
                     Data::CommitFlag::No);
  // With two entries reading Savings, finding the line's target by its text could pick the
  // category; the line has to be carried by its id.
  const qint64 twin = category(QStringLiteral("Savings"));  // a category named like the account
  SplitLine a;
  a.id = 5;
  a.categoryId = closedCategory;
  // The grid shows two decimals, -1.23. Reading the amount back from the cell on save would lose
  // the 0.0045, so the exact count has to travel with the row.
  a.amount = Currency::fromCount(-12345);  // -1.2345
  SplitLine b;
  b.id = 6;
  b.categoryId = savings;
  b.amount = money(-20);
  // One name differs from the stored tag in case and the other has no tag at all; after the
  // dialog's OK the line has the tag's own spelling and the unknown name is gone.
  b.tagNames = {QStringLiteral("travel"), QStringLiteral("Gone")};
  SplitLines lines{a, b};
  SplitsWindow w(checking, {}, &lines, false);
  show(w);
  EXPECT_EQ(w.SplitList->Cell(0, 1), QStringLiteral("-1.23"));
  EXPECT_TRUE(w.UnassignedLabel->text().isEmpty()) << "no entry amount, no figure";
  // The dialog offers the closed account the line transfers to, selected.
  w.SplitList->ListIndex(1);
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* d = qobject_cast<EditSplitWindow*>(shown);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->SCategoryCombo->itemData(d->SCategoryCombo->currentIndex()).toLongLong(),
                savings);
      // OK without touching a field: the dialog must give back the same target it was opened with.
      d->OKCancelButtonsContainer1->OKButton()->click();
    });
    w.SEditButton->click();
  }
  w.OKCancelButtonsContainer1->OKButton()->click();
  ASSERT_EQ(w.ButtonResult, 0) << messages().toStdString();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].categoryId, closedCategory);
  EXPECT_EQ(lines[0].amount.count(), -12345);
  EXPECT_EQ(lines[1].categoryId, savings) << "not the category " << twin;
  EXPECT_EQ(lines[1].tagNames, QStringList{"Travel"}) << "as the tag spells it; no such tag: none";
}

TEST_F(SplitEditorTest, aTransferIntoAnotherCurrencyCarriesARateAboveZero) {
  setCurrencyRate(QStringLiteral("EUR"), 0.8);
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    prompts->asked.clear();
    // A stored foreign line that came without a rate must get one before the split saves.
    SplitLine stored;
    stored.id = 9;
    stored.categoryId = euros;
    stored.amount = money(-10);
    SplitLines lines{stored};
    SplitsWindow w(checking, money(-30), &lines, false);
    show(w);
    EXPECT_EQ(w.SplitList->ColumnCount(), 6) << "a foreign line brings the rate column";
    EXPECT_TRUE(w.SplitList->Cell(0, 5).isEmpty());
    EXPECT_FALSE(w.SplitRateField->isVisible());

    w.SCategoryCombo->setFocus();
    type(QStringLiteral("Transfer:Euro account"));
    // Leaving the chooser settles the category, and the rate field appears with the currency
    // table's 0.8. It takes its room from the tag field, which shrinks from 506 to 367 and grows
    // back after Add.
    key(Qt::Key_Tab);
    EXPECT_TRUE(w.SplitRateField->isVisible());
    EXPECT_EQ(w.SplitRateText->text(), QStringLiteral("Rate (USD/EUR):"));
    EXPECT_EQ(w.SplitRateField->text(), locale.toString(0.8));
    EXPECT_EQ(w.TagFieldContainer1->width(), 367);
    type(QStringLiteral("20"));
    w.SplitRateField->setFocus();
    // The proposal has to be selected first, or the typed rate would be mixed into the 0.8 that is
    // already there.
    w.SplitRateField->selectAll();
    type(locale == QLocale(QLocale::German, QLocale::Germany) ? "0,85" : "0.85");
    key(Qt::Key_Return);
    EXPECT_FALSE(w.SplitRateField->isVisible()) << "Add hides the rate again";
    EXPECT_EQ(w.TagFieldContainer1->width(), 506);
    // Return straight from the chooser: the rate is decided all the same.
    w.SWithdrawalField->setFocus();
    // The amount goes in before the category, so that Return can be pressed while the chooser
    // still has the focus and no Tab has settled its text.
    type(QStringLiteral("5"));
    w.SCategoryCombo->setFocus();
    type(QStringLiteral("Transfer:Euro account"));
    key(Qt::Key_Return);
    ASSERT_EQ(w.SplitList->RowCount(), 3) << messages().toStdString();

    w.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(messages().contains("rate")) << messages().toStdString();
    // The stored line gets its rate in the dialog, which proposes the currency table's.
    int storedRow = 0;
    while (!w.SplitList->Cell(storedRow, 1).contains("10")) ++storedRow;
    // The loop above looks for the amount: of 10, 20 and 5, just the stored line's contains the
    // digits 10.
    w.SplitList->ListIndex(storedRow);
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* d = qobject_cast<EditSplitWindow*>(shown);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->RateField->isVisible());
        EXPECT_EQ(d->RateField->text(), locale.toString(0.8));
        // OK with the proposal untouched is enough to give the stored line its 0.8.
        d->OKCancelButtonsContainer1->OKButton()->click();
      });
      w.SEditButton->click();
    }
    w.OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(w.ButtonResult, 0) << messages().toStdString();
    ASSERT_EQ(lines.size(), 3u);
    QList<double> rates{lines[0].rate, lines[1].rate, lines[2].rate};
    // The three lines share one target, so their order in the grid is not relied on. Sorted, the
    // rates are 0.8 from the dialog, 0.8 from Return in the chooser and the typed 0.85.
    std::sort(rates.begin(), rates.end());
    EXPECT_DOUBLE_EQ(rates[0], 0.8);
    EXPECT_DOUBLE_EQ(rates[1], 0.8);
    EXPECT_DOUBLE_EQ(rates[2], 0.85);
  }
}

TEST_F(SplitEditorTest, aReminderSplitNeverShowsRatesAndTheLargeTextSizeApplies) {
  SplitLine l;
  l.categoryId = euros;
  l.amount = money(5);
  SplitLines lines{l, l};
  // Set before the window is built, since its fonts and row height are checked as soon as it is
  // shown. It is a global and is put back to 0 below, before the test ends.
  Preferences::TextSize = 2;
  // The last argument makes this a reminder's split. Both lines go to the euro account, yet the
  // grid has five columns and not the six an ordinary split gets.
  SplitsWindow w(checking, {}, &lines, true);
  show(w);
  EXPECT_EQ(w.SplitList->ColumnCount(), 5);
  EXPECT_EQ(w.SMemoField->font().pointSize(), 14);
  EXPECT_EQ(w.SCategoryText->font().pointSize(), 14);
  EXPECT_EQ(w.SplitList->CustomTextSize, 16);
  EXPECT_EQ(w.SplitList->DefaultRowHeight(), 40);
  Preferences::TextSize = 0;
  w.SCategoryCombo->setFocus();
  type(QStringLiteral("Transfer:Euro account"));
  // The same Tab that brings up the rate field for an ordinary split must leave it hidden here.
  key(Qt::Key_Tab);
  EXPECT_FALSE(w.SplitRateField->isVisible());
  w.OKCancelButtonsContainer1->CancelButton()->click();
}

TEST_F(SplitEditorTest, returnAddsTheLineFromEveryEntryField) {
  SplitLines lines;
  SplitsWindow w(checking, {}, &lines, false);
  show(w);
  // Edit and Delete want a selected line.
  w.SEditButton->click();
  w.SDeleteButton->click();
  QWidget* fields[] = {w.SCategoryCombo, w.SWithdrawalField, w.SDepositField,
                       w.TagFieldContainer1->TagField(), w.SMemoField};
  int expected = 0;
  for (QWidget* field : fields) {
    // Add blanks the entry fields, so the category and the amount are typed anew for each round.
    // Both are there before Return, because a line without an amount is refused and would not
    // raise the row count.
    w.SCategoryCombo->setFocus();
    type(QStringLiteral("Food"));
    w.SWithdrawalField->setFocus();
    type(QStringLiteral("1"));
    field->setFocus();
    key(Qt::Key_Return);
    ++expected;
    EXPECT_EQ(w.SplitList->RowCount(), expected) << field->metaObject()->className();
    EXPECT_TRUE(w.isVisible());
  }
  // The refusals: the split account itself, and no amount.
  w.SCategoryCombo->setFocus();
  type(QStringLiteral("Transfer:Checking"));
  w.SWithdrawalField->setFocus();
  type(QStringLiteral("1"));
  key(Qt::Key_Return);
  ASSERT_TRUE(in(w.SCategoryCombo)) << "the refusal puts the focus on the chooser";
  // The refusal keeps the typed category, so it is selected first for Food to replace it.
  QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
  type(QStringLiteral("Food"));
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), w.SWithdrawalField);
  QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
  // The 1 from the refused line is still in the field and has to go. Food remains in the chooser,
  // so there is still an entry pending and Return means Add, which then misses the amount, rather
  // than Save.
  key(Qt::Key_Backspace);
  key(Qt::Key_Return);
  EXPECT_EQ(w.SplitList->RowCount(), expected);
  EXPECT_EQ(messages().toStdString(),
            "No item is selected|No item is selected|"
            "Category can’t be the same as the source account|"
            "Amount cannot be blank");
}

TEST_F(SplitEditorTest, anAmountThatIsNoNumberOrTooLargeIsRefusedForWhatItIsNotAsBlank) {
  // The message quotes the amount as typed. The limit is the type's largest value without its
  // decimals, so 1000000000000000, about 1e15, is beyond 9.22e14.
  const QString tooLarge =
      QStringLiteral("The amount “%1” is too large. An amount can be at most 922,337,203,685,477.");
  const struct {
    const char* typed;
    QString said;  // empty: the line is added
  } cases[] = {
      {"18.25ee", QStringLiteral("The amount must be a number.")},
      {"1..2", QStringLiteral("The amount must be a number.")},
      {"1e308", tooLarge.arg("1e308")},
      {"1000000000000000", tooLarge.arg("1000000000000000")},
      {"18.25", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SplitLines lines;
    SplitsWindow w(checking, {}, &lines, false);
    show(w);
    w.SCategoryCombo->setFocus();
    type(QStringLiteral("Food"));
    w.SWithdrawalField->setFocus();
    type(QString::fromLatin1(c.typed));
    w.SAddButton->click();
    // An accepted line leaves no message, and Qt treats the empty joined text and the default-made
    // string as equal, so this check serves both kinds of row.
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(w.SplitList->RowCount(), c.said.isEmpty() ? 1 : 0);
    if (!c.said.isEmpty()) {
      EXPECT_TRUE(in(w.SWithdrawalField)) << "the refusal puts the focus on the amount";
      EXPECT_EQ(w.SWithdrawalField->text(), QString::fromLatin1(c.typed)) << "kept as typed";
    }
    // The prompts outlive the window of a case; without this the next case would compare against
    // both messages.
    prompts->asked.clear();
  }
}

TEST_F(SplitEditorTest, returnPressesTheFocusedButtonAndSaveTakesWhatWasTypedInTwoLocales) {
  struct Case {
    QLocale locale;
    QString deposit, selectedLine;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "12.5", "Food  -40.00"},
      {QLocale(QLocale::French, QLocale::France), "12,5", "Food  -40,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    {
      prompts->asked.clear();
      SplitLines lines = twoStoredLines();
      SplitsWindow w(checking, money(-100), &lines, false);
      show(w);
      EXPECT_EQ(w.OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("&Save"));
      EXPECT_EQ(w.SAddButton->text(), QStringLiteral("&Add"));
      // Return on Delete asks to delete; it adds nothing.
      w.SplitList->ListIndex(0);
      w.SDeleteButton->setFocus();
      // With No the row stays, so the unchanged count of 2 shows both that nothing was deleted and
      // that Return did not add a line.
      prompts->answerNo();
      key(Qt::Key_Return);
      EXPECT_EQ(messages(), QStringLiteral("Are you sure you want to delete the selected item?"));
      // The explanation gives the category and the amount in the case's locale, so the same line
      // reads -40.00 in one and -40,00 in the other.
      EXPECT_EQ(prompts->messages()[0].messageRequest.explanation, c.selectedLine)
          << "the question names the line it deletes";
      EXPECT_EQ(w.SplitList->RowCount(), 2);
      // Return on Save with the entry fields blank saves the lines as they are.
      w.OKCancelButtonsContainer1->OKButton()->setFocus();
      key(Qt::Key_Return);
      EXPECT_FALSE(w.isVisible()) << messages().toStdString();
      EXPECT_EQ(w.ButtonResult, 0);
      EXPECT_EQ(lines.size(), 2u);
    }
    {
      // An amount typed without a category is a line Save takes, by Alt and Save's letter.
      prompts->asked.clear();
      SplitLines lines = twoStoredLines();
      SplitsWindow w(checking, money(-100), &lines, false);
      show(w);
      w.SDepositField->setFocus();
      type(c.deposit);
      // The letter comes from the button's text, "&Save". Sent with Alt while the deposit field
      // has the focus, it must act as a shortcut and not be typed into the field.
      QTest::keyClick(focused(), Qt::Key_S, Qt::AltModifier);
      // A button pressed by its shortcut may finish its click after the key event returns, so the
      // test waits for the window to go.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); })) << messages().toStdString();
      EXPECT_EQ(w.ButtonResult, 0);
      EXPECT_TRUE(messages().isEmpty()) << messages().toStdString();
      ASSERT_EQ(lines.size(), 3u);
      // Looked up by its categoryId of 0, which marks a line without a category, so the test does
      // not depend on where such a line is sorted.
      const auto added = std::find_if(lines.begin(), lines.end(),
                                      [](const SplitLine& l) { return l.categoryId == 0; });
      ASSERT_NE(added, lines.end());
      EXPECT_EQ(added->amount, money(12.5));
    }
  }
}

// A plain TEST, since the function decides from two flags alone and needs no window or data file.
// The table holds the four combinations: a focused button wins whether or not an entry is pending,
// and the pending entry counts just when no button has the focus.
TEST(SplitsReturnTest, returnPressesTheFocusedButtonElseAddsAnEntryOrSavesWithoutOne) {
  using Transactions::SplitsReturn;
  struct Case {
    bool onButton, entryPending;
    SplitsReturn pressed;
  } cases[] = {
      {true, false, SplitsReturn::FocusedButton},
      {true, true, SplitsReturn::FocusedButton},
      {false, true, SplitsReturn::Add},
      {false, false, SplitsReturn::Save},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Transactions::SplitsReturnAction(c.onButton, c.entryPending), c.pressed)
        << c.onButton << c.entryPending;
}

TEST_F(SplitEditorTest, returnInABlankEntryFieldSavesAndWithTextAddsInTwoLocales) {
  struct Case {
    QLocale locale;
    QString withdrawal;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "7.25"},
      {QLocale(QLocale::German, QLocale::Germany), "7,25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    // A balanced window: Return from any blank entry field is Save, not a refused empty line.
    for (int field = 0; field < 5; ++field) {
      SCOPED_TRACE(field);
      prompts->asked.clear();
      SplitLines lines = twoStoredLines();
      SplitsWindow w(checking, money(-100), &lines, false);
      show(w);
      // The widgets belong to the window just built, so the list cannot be made once outside the
      // loop.
      QWidget* fields[] = {w.SCategoryCombo, w.SWithdrawalField, w.SDepositField,
                           w.TagFieldContainer1->TagField(), w.SMemoField};
      fields[field]->setFocus();
      key(Qt::Key_Return);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); })) << messages().toStdString();
      EXPECT_EQ(w.ButtonResult, 0);
      EXPECT_TRUE(messages().isEmpty()) << messages().toStdString();
      EXPECT_EQ(lines.size(), 2u);
    }
    prompts->asked.clear();
    SplitLines lines = twoStoredLines();
    SplitsWindow w(checking, money(-100), &lines, false);
    show(w);
    // Return on the focused Add button is still Add's, which wants an amount.
    w.SAddButton->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(messages().toStdString(), "Amount cannot be blank");
    EXPECT_TRUE(w.isVisible());
    // Text in an entry field is a line: Return adds it, then Return on the blank fields saves.
    prompts->asked.clear();
    typeLine(w, QStringLiteral("Food"), c.withdrawal, QString(), QString(), QString());
    key(Qt::Key_Return);
    ASSERT_EQ(w.SplitList->RowCount(), 3) << messages().toStdString();
    EXPECT_TRUE(w.isVisible());
    // The second Return depends on this: Add must have blanked the fields and put the focus back
    // on the chooser, or the key would not mean Save.
    ASSERT_TRUE(in(w.SCategoryCombo));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); })) << messages().toStdString();
    // The lines now total -107.25 against an entry of -100. The window saves with 7.25 unassigned,
    // so being balanced is no condition for Return.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const SplitLine& l) { return l.amount == money(-7.25); }),
              1);
    // A memo alone is a line begun: Return says what it lacks rather than saving over it.
    prompts->asked.clear();
    // No category and no amount, just a memo, is enough to count as a pending entry. Were it not,
    // Return would save and close, and the note would be lost without a word.
    SplitLines more = twoStoredLines();
    SplitsWindow m(checking, money(-100), &more, false);
    show(m);
    m.SMemoField->setFocus();
    type(QStringLiteral("note"));
    key(Qt::Key_Return);
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(messages().toStdString(), "Amount cannot be blank");
  }
  // Save's own check still holds: a single line is refused.
  prompts->asked.clear();
  SplitLines one = twoStoredLines();
  // Drops the Food line and leaves Rent alone. The entry fields are blank, so Return goes to Save,
  // and the message is Save's and not Add's.
  one.pop_back();
  SplitsWindow w(checking, money(-100), &one, false);
  show(w);
  w.SDepositField->setFocus();
  key(Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(messages().toStdString(), "You need to add more than one split");
}

TEST_F(SplitEditorTest, theSplitAccountIsNoTransferTargetOfItsOwnLines) {
  SplitLines lines = twoStoredLines();
  SplitsWindow w(checking, money(-100), &lines, false);
  show(w);
  // A negative row means the text is not in the chooser. Savings is looked up as well, so an empty
  // chooser could not pass.
  EXPECT_LT(UI::GetPopupRowFromText(w.SCategoryCombo, QStringLiteral("Transfer:Checking")), 0);
  EXPECT_GE(UI::GetPopupRowFromText(w.SCategoryCombo, QStringLiteral("Transfer:Savings")), 0);
  // Typed by its name it is refused as the account itself, not offered as a new category.
  typeLine(w, QStringLiteral("transfer:checking"), QStringLiteral("5"), QString(), QString(),
           QString());
  key(Qt::Key_Return);
  EXPECT_EQ(messages().toStdString(), "Category can’t be the same as the source account");
  EXPECT_EQ(w.SplitList->RowCount(), 2);

  EditSplitWindow d;
  // The dialog is used here without a splits window, so its fields are filled by hand, and before
  // Initialize(): the chooser has to know which account to leave out.
  d.AccountID = checking;
  d.CategoryID = food;
  d.Amount = money(-40);
  d.Initialize();
  EXPECT_LT(UI::GetPopupRowFromText(d.SCategoryCombo, QStringLiteral("Transfer:Checking")), 0);
  EXPECT_GE(UI::GetPopupRowFromText(d.SCategoryCombo, QStringLiteral("Transfer:Savings")), 0);
}

TEST_F(SplitEditorTest, aSplitIsRecordedThroughTheFormAndALineDeletedLater) {
  Transactions::InstallTransactionHosts();
  Transactions::EditorArgs args;
  args.accountId = checking;
  args.viewingAccountId = checking;
  // Kept outside the block because the first form is gone by the time the stored rows are read and
  // the transaction is opened again.
  qint64 id = -1;
  {
    TransactionWindow form(args, false);
    TransactionContainer* e = form.mTransactionContainer;
    show(form);
    // The form sets its first focus from a timer. Typing before it has fired could send the 50 to
    // another field.
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 2000);
    e->DebitField->setFocus();
    type(QStringLiteral("50"));
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* s = qobject_cast<SplitsWindow*>(shown);
        ASSERT_NE(s, nullptr);
        // The form hands its withdrawal over as -50, and without lines the whole amount is
        // unassigned. The two lines below, 30 and 20, use it up.
        EXPECT_EQ(s->UnassignedLabel->text(), QStringLiteral("Unassigned: -50.00"));
        typeLine(*s, QStringLiteral("Food"), QStringLiteral("30"), QString(),
                 QStringLiteral("Home"), QStringLiteral("groceries"));
        key(Qt::Key_Return);
        typeLine(*s, QStringLiteral("Rent"), QStringLiteral("20"), QString(), QString(), QString());
        key(Qt::Key_Return);
        s->OKCancelButtonsContainer1->OKButton()->click();
      });
      e->TSplitButton->click();
    }
    EXPECT_EQ(e->CategoryCombo->Text(), QStringLiteral("Split"));
    // The form's amount now comes from the lines and is written with two decimals, 50.00 where 50
    // was typed.
    EXPECT_EQ(e->DebitField->text(), QStringLiteral("50.00"));
    e->RecordButtonsContainer1->RecordButton()->click();
    ASSERT_EQ(form.ButtonResult, 0) << messages().toStdString();
    id = e->mNewItemID;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?", {id}), 2);
  // The table keeps the withdrawal as a positive figure in its own column, unlike the signed
  // amount of a SplitLine.
  EXPECT_DOUBLE_EQ(
      value("SELECT Withdrawal FROM Splits WHERE TransactionID = ? AND CategoryID = ?", {id, food})
          .toDouble(),
      30.0);
  // Tags hang on the split's own row through SplitID, so the join shows that Home went to a line
  // of this transaction.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags t JOIN Splits s ON s.ID = t.SplitID "
                  "WHERE s.TransactionID = ? AND t.TagID = ?",
                  {id, home}),
            1);

  // Opened again as the register's split command opens it (the form opens its splits window
  // by itself): the Food line is deleted, a Savings transfer takes its place.
  args.itemId = QString::number(id);
  bool splitsShown = false;
  // This handler lives to the end of the test and not in a block of its own, because the form
  // opens the splits window from the event loop at a moment the test does not choose.
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* s = qobject_cast<SplitsWindow*>(shown);
    ASSERT_NE(s, nullptr);
    splitsShown = true;
    ASSERT_EQ(s->SplitList->Cell(0, 0), QStringLiteral("Food"));
    s->SplitList->ListIndex(0);
    prompts->answerYes();
    s->SDeleteButton->click();
    typeLine(*s, QStringLiteral("Transfer:Savings"), QStringLiteral("30"), QString(), QString(),
             QString());
    // The Savings line is still in the entry fields; OK adds it and then saves, so no Return is
    // needed.
    s->OKCancelButtonsContainer1->OKButton()->click();
  });
  // Set before the form is built, as the form acts on it while opening. It is reset by then, as
  // checked below; left on, it would make the next form open its splits window too.
  app().SplitTransaction = true;
  TransactionWindow form(args, false);
  TransactionContainer* e = form.mTransactionContainer;
  // The form opens its splits window while it is being activated, so whether it is still the
  // active window when the wait looks depends on timing; the splits window is what counts.
  form.show();
  ASSERT_WAIT_TRUE(splitsShown, 5000);
  EXPECT_FALSE(app().SplitTransaction);
  e->RecordButtonsContainer1->RecordButton()->click();
  ASSERT_EQ(form.ButtonResult, 0) << messages().toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?", {id}), 2);
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ? AND CategoryID = ?", {id, food}),
      0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ? AND CategoryID = ?",
                  {id, savings}),
            1);
  // Counting by the tag alone is enough, as Home was used on the Food line and nowhere else.
  // Deleting the split has to remove its tag rows with it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags WHERE TagID = ?", {home}), 0);
}

TEST_F(SplitEditorTest, storedBoundsApplyOnlyWhenTheyFitAndAMaximizedCloseKeepsThem) {
  const Preferences::Frame area = Preferences::MainScreenAvailableArea();
  // The first case fits and is used, even with a height of 420 below the usual 532. The second is
  // one taller than the screen area and the third, at 634, one narrower than 635; both open at 635
  // by 532.
  struct Case {
    QRect stored;
    bool maximized;
    QSize opened;
  } cases[] = {
      {QRect(int(area.left) + 5, int(area.top) + 5, 640, 420), false, QSize(640, 420)},
      {QRect(int(area.left), int(area.top), 635, int(area.height) + 1), true, QSize(635, 532)},
      {QRect(int(area.left), int(area.top), 634, 450), false, QSize(635, 532)},
  };
  for (const Case& c : cases) {
    Preferences::SplitsWindowLeft = c.stored.left();
    Preferences::SplitsWindowTop = c.stored.top();
    Preferences::SplitsWindowWidth = c.stored.width();
    Preferences::SplitsWindowHeight = c.stored.height();
    Preferences::SplitsWindowMaximized = c.maximized;
    SplitLines lines;
    SplitsWindow w(checking, {}, &lines, false);
    // Runs the opening step without showing the window, so the size is read before the window
    // system can change it, above all in the maximized case.
    w.runOpen();
    EXPECT_EQ(w.size(), c.opened) << c.stored.height();
    EXPECT_EQ(w.windowState().testFlag(Qt::WindowMaximized), c.maximized);
    w.show();
    w.close();
    // Closed maximised too, the bounds it would be restored to are stored.
    EXPECT_EQ(Preferences::SplitsWindowMaximized, c.maximized);
    // The height stored is the one the window opened with, 532 in the maximized case, not the
    // height of the full screen.
    EXPECT_EQ(Preferences::SplitsWindowHeight, c.opened.height());
  }
}

TEST_F(SplitEditorTest, bothWindowsAreLookedAtInLightAndDark) {
  // Pictures are written when this variable names a folder. Without it the test runs the same
  // steps and checks, and saves nothing.
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  setCurrencyRate(QStringLiteral("EUR"), 0.8);
  for (const bool dark : {false, true}) {
    // Holds the dark palette for one round: it is filled in the dark round alone, and its
    // destruction at the end of the round gives the old palette back.
    std::optional<UiTest::ScopedDarkPalette> darkPalette;
    if (dark) darkPalette.emplace();
    const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
    // The light round ends by storing 800 by 600. Without this reset the dark round would open at
    // that size and miss the geometry checks below.
    Preferences::SplitsWindowWidth = Preferences::kUnsetGeometry;
    SplitLines lines = twoStoredLines();
    SplitLine foreign;
    foreign.id = 80;
    foreign.categoryId = euros;
    foreign.amount = money(25);
    foreign.rate = 0.8;
    lines.push_back(foreign);
    SplitsWindow w(checking, money(-100), &lines, false);
    show(w);
    EXPECT_EQ(w.size(), QSize(635, 532));
    EXPECT_EQ(w.SplitList->geometry(), QRect(20, 179, 594, 259));
    EXPECT_EQ(w.OKCancelButtonsContainer1->geometry(), QRect(393, 482, 221, 32));
    EXPECT_EQ(w.OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("&Save"));
    EXPECT_EQ(w.SCategoryText->text(), QStringLiteral("Category:"));
    w.SCategoryCombo->setFocus();
    type(QStringLiteral("Transfer:Euro account"));
    // Leaves the chooser so that the rate field is showing when the picture is taken.
    key(Qt::Key_Tab);
    if (!dir.isEmpty()) w.grab().save(dir + "/splits" + suffix);
    ASSERT_EQ(w.SplitList->Cell(0, 0), QStringLiteral("Euro account"));
    w.SplitList->ListIndex(0);
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        EXPECT_EQ(shown->size(), QSize(558, 251));
        EXPECT_TRUE(static_cast<EditSplitWindow*>(shown)->RateField->isVisible());
        EXPECT_EQ(static_cast<EditSplitWindow*>(shown)->RateText->text(),
                  QStringLiteral("Rate (USD/EUR):"));
        if (!dir.isEmpty()) shown->grab().save(dir + "/edit-split" + suffix);
        // Cancel leaves the line as it was, so the dialog is looked at without changing the grid.
        static_cast<EditSplitWindow*>(shown)->OKCancelButtonsContainer1->CancelButton()->click();
      });
      w.SEditButton->click();
    }
    // Bigger, it keeps its anchors; the bounds are remembered when it closes.
    w.resize(800, 600);
    // The margins stay and the list grows: right of it 635 - 614 = 21 and 800 - 779 = 21, below it
    // 532 - 438 = 94 and 600 - 506 = 94. The buttons keep their size and move with the corner.
    EXPECT_EQ(w.SplitList->geometry(), QRect(20, 179, 759, 327));
    EXPECT_EQ(w.OKCancelButtonsContainer1->geometry(), QRect(558, 550, 221, 32));
    w.OKCancelButtonsContainer1->CancelButton()->click();
    // The window was cancelled, and its bounds are stored all the same: they do not depend on the
    // lines being saved.
    EXPECT_EQ(Preferences::SplitsWindowWidth, 800);
    EXPECT_EQ(Preferences::SplitsWindowHeight, 600);
  }
}

}  // namespace
