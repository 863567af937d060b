// A register column dragged wide in one account, as a new user did under the window manager at
// the larger text: the payee's edge dragged with the mouse in Checking, Savings (transfers with
// no payee) and Mortgage opened through the sidebar, the program quit and started again with the
// settings it left. In the other accounts the drag gives way before their texts are cut; in
// Checking it is back as the user left it.
#include <QApplication>
#include <QHeaderView>

#include "ProgramRuns.h"
#include "RegisterStepsFixture.h"
#include "WindowStack.h"
#include "transactions/InvestmentContainer.h"
#include "ui/DragRoom.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterColumnTable.h"

namespace {

class DragAcrossAccountsTest : public RegisterStepsTest {
 protected:
  // In another account's register: no room beyond the payee's widest text (heading included)
  // while another text (the # aside, whose bank words end in "…" at its bound) is cut.
  static void givesWayBeforeItsTextsAreCut(const CustomListBox& list, int dragged) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const int payee = list.ColumnWidthActual(c.payee);
    EXPECT_LT(payee, dragged) << widthsOf(list);
    QList<int> others;
    for (int col = 0; col < list.ColumnCount(); ++col)
      if (col != c.payee && col != c.number && list.ColumnWidthActual(col) > 0) others << col;
    const int widest =
        std::max(UI::WidestCellWidths(list, {c.payee})[0], list.HeadingWidthNeeded(c.payee));
    if (payee > widest) {
      EXPECT_TRUE(whole(list, others)) << widthsOf(list);
    }
  }
};

TEST_F(DragAcrossAccountsTest,
       aPayeeDraggedWideInCheckingGivesWayInSavingsAndMortgageOverARestart) {
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false);
  maximizeAndWait(w);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  openEveryFolder(*w->ShortcutsList);
  openThroughSidebar(w, QStringLiteral("Checking"));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox* list = w->registerPage()->RegisterList;
  const int before = list->ColumnWidthActual(c.payee);
  ASSERT_TRUE(dragRegisterHeading(*list, c.payee, 160)) << widthsOf(*list);
  EXPECT_GT(list->ColumnWidthActual(c.payee), before) << widthsOf(*list);
  const int dragged = int(Preferences::PayeeColumnWidth);
  EXPECT_EQ(list->ColumnWidthActual(c.payee), dragged) << widthsOf(*list);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("drag-checking"));
  // Where the drag holds, the register as the drag left it.
  openThroughSidebar(w, QStringLiteral("Visa"));
  openThroughSidebar(w, QStringLiteral("Checking"));
  const QList<int> checking = widthsNow(*list);
  EXPECT_EQ(checking[c.payee], dragged) << widthsOf(*list);

  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "started again" : "the run the drag was made in");
    if (again) {
      w = startAgain(w);
      maximizeAndWait(w);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      openEveryFolder(*w->ShortcutsList);
      list = w->registerPage()->RegisterList;
    }
    for (const char* account : {"Savings", "Mortgage"}) {
      SCOPED_TRACE(account);
      openThroughSidebar(w, QString::fromLatin1(account));
      givesWayBeforeItsTextsAreCut(*list, dragged);
      screenShot("CW_WINDOW_PICTURES",
                 QStringLiteral("drag-%1-%2").arg(QLatin1String(account)).arg(again ? 2 : 1));
      EXPECT_EQ(Preferences::PayeeColumnWidth, dragged);
    }
    openThroughSidebar(w, QStringLiteral("Checking"));
    EXPECT_EQ(widthsNow(*list), checking) << widthsOf(*list);
  }
}

// Every register width the settings keep, with the room and the list it was dragged in.
QList<qint64> storedWidths() {
  QList<qint64> out;
  for (const UI::RegisterColumnInfo& k : UI::RegisterColumnTable())
    if (k.width) out << *k.width << (k.room ? *k.room : -1) << (k.roomList ? *k.roomList : -1);
  return out;
}

// As a new user did with the form off: Checking's payee dragged wide, Brokerage, Add, Escape.
// The entry's field room widened and gave back the investment's columns: none of that is a drag,
// so the settings keep the user's, and Checking shows it as left, in this run and the next.
TEST_F(DragAcrossAccountsTest, anInvestmentsInlineEntryClosedByEscapeLeavesTheUsersDragAsItWas) {
  Preferences::TextSize = 2;
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  maximizeAndWait(w);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  openEveryFolder(*w->ShortcutsList);
  openThroughSidebar(w, QStringLiteral("Checking"));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox* list = w->registerPage()->RegisterList;
  const int before = list->ColumnWidthActual(c.payee);
  ASSERT_TRUE(dragRegisterHeading(*list, c.payee, 150)) << widthsOf(*list);
  EXPECT_GT(list->ColumnWidthActual(c.payee), before) << widthsOf(*list);
  const QList<qint64> stored = storedWidths();
  const QList<int> checking = widthsNow(*list);

  openThroughSidebar(w, QStringLiteral("Brokerage"));
  int opened = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ++opened;
      auto* e = shown->findChild<InvestmentTransactionContainer*>();
      ASSERT_TRUE(e);
      ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
      list->viewport()->repaint();
      QCoreApplication::processEvents();
      screenShot("CW_WINDOW_PICTURES", QStringLiteral("drag-brokerage-entry"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    w->registerPage()->NewTxButton->Push();
  }
  ASSERT_EQ(opened, 1);
  // The widths the entry gave back are painted and any resize they make reported.
  list->viewport()->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(storedWidths(), stored);
  openThroughSidebar(w, QStringLiteral("Checking"));
  EXPECT_EQ(widthsNow(*list), checking) << widthsOf(*list);
  EXPECT_EQ(storedWidths(), stored);
  w = startAgain(w);
  maximizeAndWait(w);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  openEveryFolder(*w->ShortcutsList);
  openThroughSidebar(w, QStringLiteral("Checking"));
  EXPECT_EQ(widthsNow(*w->registerPage()->RegisterList), checking)
      << widthsOf(*w->registerPage()->RegisterList);
}

// As a new user did: Brokerage's securities dragged wider with the mouse, then Checking through
// the sidebar. Checking lays out as it did before the drag ("Entertainment:Movies" read
// "Entertainment:Mov…"), in this run and the next; in Brokerage the drag stands.
TEST_F(DragAcrossAccountsTest, aDragInBrokerageLeavesCheckingAsItWas) {
  for (const int textSize : {0, 2}) {
    SCOPED_TRACE(textSize == 0 ? "normal text" : "larger text");
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    maximizeAndWait(w);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    openEveryFolder(*w->ShortcutsList);
    openThroughSidebar(w, QStringLiteral("Checking"));
    RegisterListBox* list = w->registerPage()->RegisterList;
    const QList<int> checking = widthsNow(*list);
    openThroughSidebar(w, QStringLiteral("Brokerage"));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    ASSERT_TRUE(dragRegisterHeading(*list, c.payee, 100)) << widthsOf(*list);
    const QList<int> brokerage = widthsNow(*list);
    for (const bool again : {false, true}) {
      SCOPED_TRACE(again ? "started again" : "the run the drag was made in");
      if (again) {
        w = startAgain(w);
        maximizeAndWait(w);
        EXPECT_TRUE(WindowStack::sizeSettled(w));
        openEveryFolder(*w->ShortcutsList);
        list = w->registerPage()->RegisterList;
      }
      openThroughSidebar(w, QStringLiteral("Checking"));
      screenShot("CW_WINDOW_PICTURES",
                 QStringLiteral("brokerage-drag-checking-%1-%2").arg(textSize).arg(again));
      EXPECT_EQ(widthsNow(*list), checking) << widthsOf(*list);
      openThroughSidebar(w, QStringLiteral("Brokerage"));
      EXPECT_EQ(widthsNow(*list), brokerage) << widthsOf(*list);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
