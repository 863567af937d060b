// The handlers of the other pages and of the window's own controls: the overview's scrolling
// area, the sidebar bar's tooltips and menus, the register's delayed search and keys, the
// import menu, the budget chooser on a real file, the calendar's arrows, the messages of
// commands with nothing selected, and overview cards that show no figure of their own.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include "PagesTestSupport.h"
#include "core/strings/Strings.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/searchfield/SearchField.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/timer/Timer.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// Drives the pages through their own buttons, keys and mouse moves, then reads back widget
// geometry, preferences, database rows and the window's current page, account and budget. Popup
// menus and message prompts don't wait for a user. The fixture records them in menus and prompts,
// in the order they opened, and popupAnswers or answerYes and answerNo settle the choice
// beforehand. An answer therefore has to be set before the push that uses it. Tests that need rows
// open a file and insert them before the page that reads them is shown.
class PageHandlersTest : public PagesTest::PageFixture {};

TEST_F(PageHandlersTest, theOverviewScrollsOnlyWhileItsAreaIsLowerThanItsColumn) {
  showAt(1110, 766);
  showPage(7);
  OverviewPage& o = *window->overviewPage();
  // Half the page area less 40, 701 / 2 - 40 = 310, grown to the 379 that shows the choosers
  // whole from the cards' 301, which keep more than their lists' few rows. The chart is drawn
  // for what the area shows: below the column there is nothing to scroll to.
  EXPECT_EQ(o.cnvOverview->height(), 379);
  EXPECT_FALSE(o.scrollOverview->isVisible());
  EXPECT_EQ(o.OverviewContainerControl1->y(), 0);
  // The last argument is the distance to scroll. With the bar hidden its 30 must be swallowed, or
  // the container would slide up and leave a gap below the column.
  o.cnvOverview_MouseWheel(0, 0, 0, 30);
  EXPECT_EQ(o.scrollOverview->value(), 0);
  EXPECT_EQ(o.OverviewContainerControl1->y(), 0);
  // The cards share the page below it, 15 points down: 55 % of the page less 40, and 45 %.
  EXPECT_EQ(inWindow(window->overviewPage()->cnvBillsDue),
            QRect(230, 99 + 379 + 15, 449, 701 - 379 - 90));
  // Both cards have the same top and height: 99 + 379 + 15 = 493 and 701 - 379 - 90 = 232.
  EXPECT_EQ(inWindow(window->cnvBudget), QRect(230 + 449 + 15, 493, 400, 232));

  // A page of 350: the area 350 / 2 - 40 = 135, the cards' 125 under their rows giving nothing.
  // The column at 14 needs 166 (its choosers side by side from 141, 20 high, 5 under them): the
  // area scrolls the 31 it lacks.
  showAt(1110, 415);
  ASSERT_EQ(window->MainPanel->height(), 350);
  EXPECT_EQ(o.cnvOverview->height(), 135);
  ASSERT_TRUE(o.scrollOverview->isVisible());
  EXPECT_EQ(o.scrollOverview->maximum(), 31);
  EXPECT_EQ(o.scrollOverview->height(), 135);
  // QRect::right() is x + width - 1, so a bar flush with the area's edge ends at width - 1.
  EXPECT_EQ(o.scrollOverview->geometry().right(), o.cnvOverview->width() - 1);
  o.scrollOverview->setValue(10);
  EXPECT_EQ(o.OverviewContainerControl1->y(), -10);
  // The container keeps its full 426 while the area shows 135 of it; scrolling moves the container
  // and doesn't resize it.
  EXPECT_EQ(o.OverviewContainerControl1->height(), 426);
  // The wheel adds to the present value: 10 + 15 = 25.
  o.cnvOverview_MouseWheel(0, 0, 0, 15);
  EXPECT_EQ(o.scrollOverview->value(), 25);
  // Past the end the wheel stops at it.
  o.cnvOverview_MouseWheel(0, 0, 0, 30);
  // 25 + 30 would be 55, which is held at the maximum of 31.
  EXPECT_EQ(o.scrollOverview->value(), 31);
  // 20 lies between both ends, so a resize that fell back to 0 or jumped to 31 would show.
  o.scrollOverview->setValue(20);
  // A resize keeps the place scrolled to.
  showAt(1210, 415);
  EXPECT_EQ(o.OverviewContainerControl1->y(), -20);
  EXPECT_EQ(o.OverviewContainerControl1->width(), o.cnvOverview->width());

  // Tall enough for the whole container: no scroll bar, back at the top, the wheel does nothing.
  showAt(1110, 1000);
  // The page is 65 lower than the window, as 415 gave 350, so here it is 935. Half of that less 40
  // is 427, one more than the container's 426, and the area stops at the container's height.
  EXPECT_EQ(o.cnvOverview->height(), 426);
  EXPECT_FALSE(o.scrollOverview->isVisible());
  EXPECT_EQ(o.scrollOverview->value(), 0);
  EXPECT_EQ(o.OverviewContainerControl1->y(), 0);
  o.cnvOverview_MouseWheel(0, 0, 0, 30);
  EXPECT_EQ(o.scrollOverview->value(), 0);
}

TEST_F(PageHandlersTest, theOverviewShownAtTheStartFillsItsCardsFromTheFile) {
  openFile();
  showAt(1110, 766);
  window->InitiateWindow();
  // Runs the events still queued after the start, so that the labels are read once that work is
  // done.
  QCoreApplication::processEvents();
  EXPECT_EQ(window->CurrentPage, 7);
  // An empty file: nothing due, no budget, worth nothing.
  EXPECT_EQ(window->lblBillsDue->text(), QStringLiteral("0.00 Due"));
  EXPECT_EQ(window->overviewPage()->lblBudgetLeft->text(), QStringLiteral("0.00"));
  // Compares the end of the label alone, leaving the caption before the colon free.
  EXPECT_TRUE(window->lblNetWorth->text().endsWith(QStringLiteral(": 0.00")))
      << window->lblNetWorth->text().toStdString();
}

TEST_F(PageHandlersTest, theSidebarBarsTooltipFollowsThePointerIn36PointBands) {
  showAt(1110, 766);
  // Both ends of the bands are tried: 0 to 36 is the first, 37 to 72 the second, and so on. The
  // last has no end at 180, as 181 still gives its tip.
  const struct {
    int x;
    const char* tip;
  } bands[] = {{0, "Save"},   {36, "Save"},   {37, "Open"},       {72, "Open"},
               {73, "Tools"}, {108, "Tools"}, {109, "Customize"}, {144, "Customize"},
               {145, "Help"}, {181, "Help"}};
  for (const auto& b : bands) {
    window->shortcutButtons_MouseMove(b.x, 5);
    EXPECT_EQ(window->shortcutButtons->toolTip(), QLatin1String(b.tip)) << b.x;
  }
  // Signing in changes the tip of the first band. The tip left from the loop is Help, so the new
  // text must come from this move.
  app().CloudSignedIn = true;
  window->shortcutButtons_MouseMove(10, 5);
  EXPECT_EQ(window->shortcutButtons->toolTip(), QStringLiteral("Cloud Sync"));
}

TEST_F(PageHandlersTest, theSidebarBarsMenusOfferTheirItemsUnderTheButton) {
  showAt(1110, 766);
  // The three presses open one menu apiece, so menus 0, 1 and 2 belong to buttons 2, 3 and 4.
  window->shortcutButtons->Press(2);
  window->shortcutButtons->Press(3);
  window->shortcutButtons->Press(4);
  ASSERT_EQ(menus.size(), 3);
  auto texts = [](const QList<Pages::PopupItem>& items) {
    QStringList t;
    for (const Pages::PopupItem& i : items) t.append(i.text);
    return t;
  };
  EXPECT_EQ(menus[0].control, window->shortcutButtons);
  EXPECT_EQ(texts(menus[0].items), (QStringList{"Categories", "Payees", "Notes", "Calculator"}));
  EXPECT_EQ(texts(menus[1].items),
            (QStringList{"Sidebar accounts/Favorites", "Saved reports/Favorites", "Preferences"}));
  // Stops the test here if the count differs, since the next check reads item 4.
  ASSERT_EQ(menus[2].items.size(), 5);
  EXPECT_EQ(texts(menus[2].items[4].submenu),
            (QStringList{"Facebook", "Twitter", "LinkedIn", "Email"}));
}

TEST_F(PageHandlersTest, theRegisterSearchesOnceAfterTheLastKeyAndReturnOpensTheRow) {
  showAt(1110, 766);
  showPage(4);
  RegisterPage& r = *window->registerPage();
  r.sfRegister->setFocus();
  QTest::keyClicks(r.sfRegister, QStringLiteral("gas"));
  EXPECT_EQ(r.sfRegister->text(), QStringLiteral("gas"));
  // Mode 1 means the timer is waiting to search. Three keys have been typed and released by now,
  // and the one wait covers them all.
  EXPECT_EQ(window->tmrSearch->RunMode(), 1);
  // A press without its release stands for a key held down.
  QTest::keyPress(r.sfRegister, Qt::Key_S);
  EXPECT_EQ(window->tmrSearch->RunMode(), 0);  // a key held stops the wait
  QTest::keyRelease(r.sfRegister, Qt::Key_S);
  EXPECT_EQ(window->tmrSearch->RunMode(), 1);

  // Character 13 is Return. The handler answers true for a key it has used and opens the row
  // through the same timer as a double click.
  EXPECT_TRUE(r.RegisterList_KeyDown(QString(QChar(13))));
  EXPECT_EQ(window->DoubleClickTimer->RunMode(), 1);
  // Put back to 0 by hand, so that the check after the letter can tell whether the letter started
  // it.
  window->DoubleClickTimer->RunMode(0);
  EXPECT_FALSE(r.RegisterList_KeyDown(QStringLiteral("a")));
  EXPECT_EQ(window->DoubleClickTimer->RunMode(), 0);
}

TEST_F(PageHandlersTest, theRegisterOffersPortfolioForAnInvestmentAccountOnly) {
  openFile();
  // The two accounts differ in type, 0 and 6, and type 6 is the one that brings up the portfolio
  // button. The rows must be there before SwitchPage asks for accounts 3 and 8.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Accounts (ID, Name, Type) VALUES (3, 'Checking', 0), (8, 'Broker', 6)"),
      Data::CommitFlag::No);
  showAt(1110, 766);
  RegisterPage& r = *window->registerPage();
  // Taken before an account is shown, to compare with the layout once the portfolio button has
  // appeared.
  const QRect import = r.ImportBtn->geometry();
  window->SwitchPage(4, 3, -1, false);
  EXPECT_FALSE(r.PortfolioButton->isVisible());
  EXPECT_TRUE(r.ReconcileButton->isEnabled());
  window->SwitchPage(4, 8, -1, false);
  EXPECT_TRUE(r.PortfolioButton->isVisible());
  EXPECT_EQ(r.ImportBtn->geometry(), import);  // the others keep their places
  // The register of all transactions has nothing to reconcile or forecast.
  window->SwitchPage(4, 0, -1, false);
  EXPECT_FALSE(r.PortfolioButton->isVisible());
  EXPECT_FALSE(r.ReconcileButton->isEnabled());
  EXPECT_FALSE(r.ForecastButton->isEnabled());
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(PageHandlersTest, theResetViewLinkAsksFirstAndThenResetsTheRegistersView) {
  showAt(1110, 766);
  // All three settings start away from the values a reset gives, so that each check below sees a
  // real change.
  Preferences::RegisterTxRange = 4;
  Preferences::RegisterHideCleared = true;
  Preferences::RegisterSortDescending = true;
  prompts->answerNo();
  QTest::mouseClick(window->lblResetView, Qt::LeftButton);
  // After No the range is still 4.
  EXPECT_EQ(Preferences::RegisterTxRange, 4);
  prompts->answerYes();
  QTest::mouseClick(window->lblResetView, Qt::LeftButton);
  // Two messages show that the question was asked both times, before the refusal as well as before
  // the reset.
  ASSERT_EQ(prompts->messages().size(), 2);
  EXPECT_TRUE(prompts->messages()[1].text.endsWith(QStringLiteral("Do you want to continue?")));
  EXPECT_EQ(Preferences::RegisterTxRange, 0);
  EXPECT_FALSE(Preferences::RegisterHideCleared);
  EXPECT_FALSE(Preferences::RegisterSortDescending);
  // The sort column goes back to the date column, whose index is asked for and not written as a
  // number.
  EXPECT_EQ(Preferences::RegisterSortColumn, Preferences::DateColumnIndex());
}

TEST_F(PageHandlersTest, theImportMenuOffersTheFourKindsOnBothPages) {
  showAt(1110, 766);
  showPage(4);
  window->registerPage()->ImportBtn->Push();
  showPage(5);
  window->accountsPage()->ImportBtn1->Push();
  // One menu per push, the register's first and the accounts page's second; the control checks
  // below rely on this order.
  ASSERT_EQ(menus.size(), 2);
  for (const Menu& m : menus) {
    QStringList t;
    for (const Pages::PopupItem& i : m.items) t.append(i.text);
    EXPECT_EQ(t, (QStringList{"OFX/QFX/QBO", "QIF/QMTF", "CSV", "Coinwick Connect"}));
  }
  EXPECT_EQ(menus[0].control, window->registerPage()->ImportBtn);
  EXPECT_EQ(menus[1].control, window->accountsPage()->ImportBtn1);
}

TEST_F(PageHandlersTest, commandsWithNothingSelectedSaySo) {
  showAt(1110, 766);
  // The buttons are pushed without showing their pages or opening a file, so the handlers have to
  // cope with empty lists.
  window->accountsPage()->ViewAccountButton->Push();
  window->accountsPage()->EditAccountButton->Push();
  window->remindersPage()->btnRecordReminder->Push();
  window->invoicesPage()->DeleteInvoiceButton->Push();
  window->budgetPage()->EditBudgetButton->Push();
  // Listed in the order of the pushes, since the messages are compared by position.
  const QStringList expected = {"No item is selected", "No item is selected",
                                "Please select a reminder from the list to record.",
                                "Please select the invoice you want to delete from the list.",
                                "No item is selected"};
  ASSERT_EQ(prompts->messages().size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(prompts->messages()[i].text, expected[i]);
  // Still -1, the value before a page is shown: the refused commands haven't switched the window
  // to another page.
  EXPECT_EQ(window->CurrentPage, -1);
}

TEST_F(PageHandlersTest, aFolderRowOfTheAccountsListIsNoAccountToView) {
  openFile();
  showAt(1110, 766);
  showPage(5);
  AccountsPage& a = *window->accountsPage();
  a.AccountsList->ColumnCount(1);
  // The folder becomes row 0 and the account row 1.
  a.AccountsList->AddFolder(QStringLiteral("Bank"));
  a.AccountsList->AddRow(QStringLiteral("Checking"));
  // The row's tag carries the account's ID, which is what SelectedAccountId returns. The folder
  // row gets no tag here.
  a.AccountsList->RowTag(1, qint64(17));
  a.AccountsList->ListIndex(0);
  EXPECT_EQ(a.SelectedAccountId(), std::nullopt);
  a.AccountsList->ListIndex(1);
  EXPECT_EQ(a.SelectedAccountId(), 17);
  // Viewing goes to page 4, the register, and makes the tagged account the current one.
  a.ViewAccountButton->Push();
  EXPECT_EQ(window->CurrentPage, 4);
  EXPECT_EQ(window->CurrentAccountID(), 17);
}

TEST_F(PageHandlersTest, theBudgetChooserListsTheFilesBudgetsAndRemembersTheChoice) {
  openFile();
  showAt(1110, 766);
  BudgetPage& b = *window->budgetPage();
  b.BudgetBtn->Push();
  EXPECT_TRUE(menus.isEmpty());
  ASSERT_EQ(prompts->messages().size(), 1);  // no budget at all
  // The IDs and names sort in opposite ways, 4 before 7 but Home before travel, so the menu's
  // order below can't come from the IDs.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Budgets (ID, Name) VALUES (4, 'travel'), (7, 'Home')"),
      Data::CommitFlag::No);
  window->CurrentBudgetId = 4;
  // The answer is the budget's ID, not its place in the menu: 7 picks Home, which is item 0.
  popupAnswers = {7};
  b.BudgetBtn->Push();
  ASSERT_EQ(menus.size(), 1);
  ASSERT_EQ(menus[0].items.size(), 2);
  EXPECT_EQ(menus[0].items[0].text, QStringLiteral("Home"));
  // Item 1 is travel, budget 4, which was current when the menu opened. The choice of 7 comes
  // after that and doesn't alter the recorded check mark.
  EXPECT_TRUE(menus[0].items[1].checked);
  EXPECT_EQ(window->CurrentBudgetId, 7);
  // The choice is also written to the file, where it can be read again later.
  auto rs = app().MainDatabase->SQLSelectSafe(QStringLiteral("SELECT BudgetId FROM Hollenmark"));
  EXPECT_EQ(rs->Field(QStringLiteral("BudgetId")).IntegerValue(), 7);
  // From the current budget is offered only while there is one.
  window->CurrentBudgetId = -1;
  b.NewBudgetButton->Push();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_FALSE(menus[1].items[1].enabled);
}

TEST_F(PageHandlersTest, thePeriodButtonsStoreTheChosenPeriodWithTheStoredOneChecked) {
  showAt(1110, 766);
  popupAnswers = {5};
  window->budgetPage()->BudgetPeriodBtn->Push();
  EXPECT_EQ(Preferences::BudgetTxRange, 5);
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0].items.size(), 8);
  // The check mark shows the period stored as the menu opened, 0, and not the 5 then chosen.
  EXPECT_TRUE(menus[0].items[0].checked);  // this month, the stored period
  popupAnswers = {2};
  window->overviewPage()->btnOverviewPeriod->Push();
  EXPECT_EQ(Preferences::OverviewTxRange, 2);
  // The overview keeps its period in a preference of its own, so choosing 2 there leaves the
  // budget's 5 alone.
  EXPECT_EQ(Preferences::BudgetTxRange, 5);
}

TEST_F(PageHandlersTest, theCalendarsArrowsMoveItAMonthAndCountTheMoves) {
  showAt(1110, 766);
  showPage(1);
  RemindersPage& r = *window->remindersPage();
  r.ReminderCalendar->DisplayDate(QDate(2025, 3, 14));
  QTest::mouseClick(r.CalendarLeftLabel, Qt::LeftButton);
  QTest::mouseClick(r.CalendarLeftLabel, Qt::LeftButton);
  QTest::mouseClick(r.CalendarRightLabel, Qt::LeftButton);
  // Left counts -1 and right +1: two lefts and one right leave -1.
  EXPECT_EQ(r.mCalendarScrollX, -1);
  // March goes to February, January and back to February. The day becomes the 1st, not the 14th it
  // started on.
  EXPECT_EQ(r.ReminderCalendar->DisplayDate(), QDate(2025, 2, 1));
  // The splitter moves the calendar's right edge and the list's left edge together.
  const int listRight = r.ReminderList->geometry().right();
  r.RemindersSplitter->Position(r.RemindersSplitter->Position() - 100);
  // Right edges are inclusive in QRect, so the calendar ends one point before the splitter and the
  // list starts one point after it, with no gap or overlap.
  EXPECT_EQ(r.ReminderCalendar->geometry().right(), r.RemindersSplitter->x() - 1);
  EXPECT_EQ(r.ReminderList->x(), r.RemindersSplitter->geometry().right() + 1);
  EXPECT_EQ(r.ReminderList->geometry().right(), listRight);
}

}  // namespace

namespace {

TEST_F(PageHandlersTest, theBudgetButtonsOpenTheEditorAndTheTransferWindow) {
  openFile();
  showAt(1110, 766);
  BudgetPage& b = *window->budgetPage();
  auto& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Budgets (ID, Name) VALUES (4, 'Home')"),
                    Data::CommitFlag::No);
  window->CurrentBudgetId = 4;
  QStringList shown;
  // Modal windows are handed to this function, which notes their class names. It holds shown by
  // reference, so the list is declared first and outlives the handler.
  UI::ScopedModalHandler handler([&](QWidget* w) { shown << w->metaObject()->className(); });
  // Answer 1 is the entry for a copy of the current budget, which needs the CurrentBudgetId set
  // above.
  popupAnswers = {1};
  b.NewBudgetButton->Push();  // from the current budget
  b.EditBudgetButton->Push();
  EXPECT_EQ(shown, (QStringList{"BudgetWindow", "BudgetWindow"}));
  // Transfers need rollover.
  b.btnTransferBudget->Push();
  EXPECT_EQ(prompts->messages().last().text, Strings::kYouMustEnableRollover());
  // The budget was inserted without a start date, which is why the first push was refused. With a
  // date set the same push opens the window.
  db.SQLExecuteSafe(QStringLiteral("UPDATE Budgets SET RolloverStartDate = '2020-01-01'"),
                    Data::CommitFlag::No);
  b.btnTransferBudget->Push();
  EXPECT_EQ(shown.last(), QStringLiteral("BudgetTransferWindow"));
  // The file still holds a budget with rollover, but none is current, so the message is about the
  // selection and not about rollover.
  window->CurrentBudgetId = -1;
  b.btnTransferBudget->Push();
  EXPECT_EQ(prompts->messages().last().text, Strings::kNoItemIsSelected());
}

}  // namespace
