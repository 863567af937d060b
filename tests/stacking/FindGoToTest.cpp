// Find's way to a found transaction: going to it shows the main window, normal or maximized as
// it was, active on the transaction's register with its row selected, while Find, which belongs
// to it, stays in front of it.
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "StackingFixture.h"
#include "find/FindWindow.h"
#include "mainwindow/register/RegisterCommands.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// Two helpers serve the one test: rows written straight to the database, and a keyboard driver for
// the menu that Find's EditButton opens.
class FindGoToTest : public StackingTest {
 protected:
  // Returns the new row's ID by reading back the highest one, so no other insert may come between
  // the two statements.
  qint64 addWithdrawal(qint64 account, const char* day, double amount) {
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                       "VALUES (%1, '%2', %3)")
            .arg(account)
            .arg(QLatin1String(day))
            .arg(amount),
        Data::CommitFlag::Yes);
    return app().MainDatabase->SelectValue(QStringLiteral("SELECT max(ID) FROM Transactions"))
        .toLongLong();
  }
  // The action menu's entry `downs` down, chosen by the keyboard.
  static void chooseFromMenu(FindWindow* find, int downs) {
    // Started before the key press below, so it can still fire if the opened menu keeps that call
    // from returning. Find is its parent, so a poll that never meets a menu ends with the window.
    auto* poll = new QTimer(find);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, downs] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      // Stopped before any key is sent: a tick during the key handling would send the keys a
      // second time.
      poll->stop();
      for (int i = 0; i < downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
      // Deleted later because this runs inside the timer's own signal.
      poll->deleteLater();
    });
    poll->start(5);
    find->EditButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(find->EditButton, Qt::Key_Space);
  }
};

TEST_F(FindGoToTest, goingToAFoundTransactionShowsItsRowInTheMainWindowBehindFind) {
  const qint64 checking = app().MainDatabase->SelectValue(
      QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'")).toLongLong();
  const qint64 older = addWithdrawal(checking, "2025-03-01", 12.5);
  // A newer row in the same account, so that landing on the first row cannot pass for finding the
  // older one.
  addWithdrawal(checking, "2025-03-05", 40);
  // Both passes share the two rows added above, so the count of 2 holds in each.
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized before" : "normal before");
    // Leaves the register first; otherwise the second pass would start on the page it expects to
    // reach.
    main->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    if (maximized) main->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized() == maximized; }, 20000));
    ASSERT_TRUE(WindowStack::sizeSettled(main));
    app()._EditFind_Action();
    auto* find = WindowStack::shown<FindWindow>();
    ASSERT_TRUE(find);
    // March 1 to 31 takes in both days, the 1st and the 5th.
    find->DateCheck->setChecked(true);
    find->StartDate->setDate(QDate(2025, 3, 1));
    find->EndDate->setDate(QDate(2025, 3, 31));
    find->Find();
    ASSERT_EQ(find->TxList->RowCount(), 2);
    // Newest first: the older one is the second row.
    find->TxList->ListIndex(1);
    ASSERT_EQ(find->FoundRowAt(1).transactionId, older);

    ASSERT_TRUE(WindowStack::isAbove(find, main));
    ASSERT_TRUE(WindowStack::clickUncovered(find));
    chooseFromMenu(find, 4);  // Go to Transaction
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible() && main->isActiveWindow(); }, 20000));
    // Back in its own place, not only marked so.
    EXPECT_TRUE(WindowStack::standsWhereItSays(main))
        << WindowStack::placeOnScreen(main).y() << " for " << main->geometry().y();
    EXPECT_TRUE(WindowStack::hasKeyboard(main));
    EXPECT_TRUE(WindowStack::isAbove(find, main));
    EXPECT_EQ(main->isMaximized(), maximized);
    EXPECT_EQ(main->CurrentPage, PageNavigation::kRegister);
    EXPECT_EQ(main->CurrentAccountID(), checking);
    RegisterListBox* list = main->registerList();
    ASSERT_TRUE(list);
    // With nothing selected the index is negative, and the row lookup below must not run.
    ASSERT_GE(list->ListIndex(), 0);
    EXPECT_EQ(RegisterCommands::rowOf(list->ListIndex(), list->RowTagRef(list->ListIndex()))
                  .transactionId,
              older);
    shoot(main, maximized ? "back from find maximized" : "back from find");
    find->close();
    if (maximized) main->showNormal();
    QCoreApplication::processEvents();
  }
}

}  // namespace
