// The Tools menu's Direct Connect setup command of a main window, with a second workspace on
// the same file: the setup window opens over it, and what it changes is the file's for both.
#include <gtest/gtest.h>

#include "../../mainwindow/WindowLifeFixture.h"
#include "directconnect/DirectConnectSetupWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

TEST_F(ProgramWindowsTest, theToolsCommandOpensTheSetupWindowOverEitherWorkspace) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO OFXConnections (Name, User) VALUES ('Bank', 'u')"), false);
  const qint64 connection = db.LastRowID();
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OFXConnectionID = ?, OfxAccountNumber = '9', "
                                   "OfxBankAccountType = 'SAVINGS'"),
                    {connection}, false);

  int opened = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* setup = qobject_cast<DirectConnectSetupWindow*>(w);
    ASSERT_TRUE(setup);
    ++opened;
    ASSERT_EQ(setup->ConnectionList->RowCount(), opened == 1 ? 1 : 0);
    if (opened == 1) {
      setup->ConnectionList->ListIndex(0);
      prompts->answerYes();
      setup->OKCancelButtonsContainer1->CancelButton()->click();
    }
    setup->close();
  });
  EXPECT_TRUE(second->_ToolsDirectConnectSetup_Action());
  // The other workspace opens the same file's setup, which has no connection left.
  EXPECT_TRUE(first->_ToolsDirectConnectSetup_Action());
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(db.SelectValue("SELECT count(*) FROM Accounts WHERE OFXConnectionID IS NOT NULL").toInt(), 0);
  EXPECT_EQ(db.SelectValue("SELECT OfxBankAccountType FROM Accounts WHERE Name = 'Checking'").toString(),
            "SAVINGS");
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(app().MainWindows.size(), 2);
}

}  // namespace
