// The Tools menu's online bill pay command from two workspaces on one file: the first opens
// the window, the second brings that same window to the front.
#include <gtest/gtest.h>

#include "../../../mainwindow/WindowLifeFixture.h"
#include "online/directconnect/OnlineBillPayWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/SafePopupMenu.h"
#include "platform/timer/Timer.h"

namespace {

TEST_F(ProgramWindowsTest, theToolsCommandOpensOneBillPayWindowForEitherWorkspace) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  Data::CWDatabase& db = *app().MainDatabase;
  // A connection without a bill-pay address: listed, and nothing is asked of any bank.
  db.SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO OFXConnections (Name, User, BillPayURL) VALUES ('Bank', 'u', '')"),
      Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OFXConnectionID = ?"), {db.LastRowID()},
                    Data::CommitFlag::No);

  const auto billPayWindows = [] {
    QList<OnlineBillPayWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<OnlineBillPayWindow*>(w); b && b->isVisible()) out << b;
    return out;
  };
  activate(second);
  EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
  ASSERT_EQ(billPayWindows().size(), 1);
  OnlineBillPayWindow* w = billPayWindows()[0];
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->Timer1->RunMode() == 0; }));
  EXPECT_EQ(w->AccountPopup->currentText(), u"Checking");
  activate(first);
  EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
  ASSERT_EQ(billPayWindows().size(), 1);
  EXPECT_EQ(billPayWindows()[0], w);
  w->close();
  EXPECT_EQ(app().MainWindows.size(), 2);
}

}  // namespace
