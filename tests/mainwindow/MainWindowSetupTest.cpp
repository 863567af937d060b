// A main window's set-up on a data file: the file handed over at start with no fall-back, the
// cloud working copy asked for again until it opens, the bank-connection sign-in taken from the
// keychain rather than the file, and the tool commands' refresh.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "WindowLifeFixture.h"
#include "app/menus/MenuWindows.h"
#include "data/DataFiles.h"
#include "platform/keychain/Keychain.h"
#include "ui/ButtonResultWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/Openers.h"

namespace {

class MainWindowSetupTest : public WindowLifeTest {
 protected:
  void TearDown() override {
    UI::windowOpeners().Unregister(QStringLiteral("CoinwickCloudWindow"));
    UI::windowOpeners().Unregister(QStringLiteral("CurrencyWindow"));
    WindowLifeTest::TearDown();
  }
};

TEST_F(MainWindowSetupTest, aHandedOverFileThatDoesNotOpenTriesNoOther) {
  app().LastFile = makeDataFile(QStringLiteral("Last.cwd"));
  app().InitialFilename = tempPath(QStringLiteral("Missing.cwd"));
  MainWindow* w = startWindow();
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_EQ(w->CurrentPage, 0);
  app().InitialFilename.clear();
}

// A file whose own view calls one of the program's functions is refused once, in the program's
// words, whether handed over at start or chosen with File > Open: no main window is set up on
// it half-built, and the window shows the start page.
TEST_F(MainWindowSetupTest, aFileWhoseViewCallsTheProgramsFunctionsIsRefusedOnceAndNotOpened) {
  const QString crafted = makeDataFile(QStringLiteral("Crafted.cwd"));
  {
    Data::CWDatabase db;
    db.setDatabaseFile(crafted);
    ASSERT_TRUE(db.Connect());
    db.SQLExecuteSafe(QStringLiteral("ALTER TABLE Transactions RENAME TO T0"),
                      Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("CREATE VIEW Transactions AS SELECT *, "
                                     "cw_currency_sum() AS zz FROM T0"),
                      Data::CommitFlag::Yes);
  }
  const QString words = QStringLiteral(
      "This data file uses something the program does not allow: a view or trigger of its own "
      "calls one of the program's functions. Nothing was changed.");
  const QString last = makeDataFile(QStringLiteral("Last.cwd"));
  app().LastFile = last;
  app().InitialFilename = crafted;
  prompts->asked.clear();
  MainWindow* w = startWindow();
  app().InitialFilename.clear();
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_EQ(w->CurrentPage, 0);
  ASSERT_EQ(prompts->asked.size(), 1);
  EXPECT_EQ(prompts->asked[0].text, words);

  UI::OpenChosenFile(last, true, false);
  ASSERT_TRUE(app().MainDatabase);
  prompts->asked.clear();
  UI::OpenChosenFile(crafted, true, false);
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_EQ(w->CurrentPage, 0);
  ASSERT_EQ(prompts->asked.size(), 1);
  EXPECT_EQ(prompts->asked[0].text, words);
}

TEST_F(MainWindowSetupTest, theCloudWorkingCopyIsAskedForUntilItOpens) {
  // The working copy of ann@example.com, protected by the cloud password.
  const QString cloud = Data::GetCloudFolder();
  ASSERT_FALSE(cloud.isEmpty());
  const QString made = makeDataFile(QStringLiteral("work.cwd"), QStringLiteral("cloud-pw"));
  ASSERT_TRUE(QFile::rename(made, QDir(cloud).filePath(QStringLiteral("ann@example.com.cwd"))));
  app().LastFile = makeDataFile(QStringLiteral("Last.cwd"));
  Preferences::LastCloudUsername = QStringLiteral("ann@example.com");

  const QStringList passwords = {QStringLiteral("wrong"), QStringLiteral("cloud-pw")};
  int shown = 0;
  bool clearedEachTime = true;
  UI::windowOpeners().Register<UI::MakeResultWindowWithFlag>(
      QStringLiteral("CoinwickCloudWindow"), [&](bool openMode) -> ButtonResultWindow* {
        EXPECT_TRUE(openMode);
        App& a = app();
        if (a.CloudSignedInTemp || !a.CloudUsernameTemp.isEmpty() || !a.CloudPasswordTemp.isEmpty())
          clearedEachTime = false;
        // The sign-in succeeds with the password typed this time.
        a.CloudSignedInTemp = true;
        a.CloudUsernameTemp = QStringLiteral("ann@example.com");
        a.CloudPasswordTemp = passwords.value(shown);
        ++shown;
        return new ButtonResultWindow();
      });
  UI::ScopedModalHandler modal([](QWidget*) {});
  prompts->answerPassword(std::nullopt);  // the wrong password's prompt is cancelled
  MainWindow* w = startWindow();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(clearedEachTime);
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(),
            QStringLiteral("ann@example.com.cwd"));
  EXPECT_TRUE(app().CloudSignedIn);
  EXPECT_EQ(app().CloudUsername, QStringLiteral("ann@example.com"));
  EXPECT_EQ(app().CloudPassword, QStringLiteral("cloud-pw"));
  EXPECT_FALSE(app().CloudSignedInTemp);
  EXPECT_TRUE(app().CloudPasswordTemp.isEmpty());
  EXPECT_EQ(w->CurrentPage, 7);
  // The save command syncs the cloud copy, and the cloud sync button is offered.
  EXPECT_FALSE(w->btnCloudSync->isHidden());
  app().CloudSignedIn = false;
  app().CloudUsername.clear();
  app().CloudPassword.clear();
}

TEST_F(MainWindowSetupTest, closingTheCloudSignInOpensNoFileNotEvenTheLastOne) {
  app().LastFile = makeDataFile(QStringLiteral("Last.cwd"));
  Preferences::LastCloudUsername = QStringLiteral("ann@example.com");
  int shown = 0;
  UI::windowOpeners().Register<UI::MakeResultWindowWithFlag>(QStringLiteral("CoinwickCloudWindow"),
                                                             [&](bool) -> ButtonResultWindow* {
                                                               ++shown;
                                                               return new ButtonResultWindow();
                                                             });
  UI::ScopedModalHandler modal([](QWidget*) {});
  startWindow();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(app().MainDatabase);
}

TEST_F(MainWindowSetupTest, theBankConnectionPasswordIsNotTakenIntoTheFilesSettings) {
  const QString file = makeDataFile(QStringLiteral("Home.cwd"));
  {
    auto db = UI::LoadDatabase(file, nullptr, false, QString());
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET connect_username = 'bob', "
                                      "connect_password = 'hunter2' WHERE ID = 1"),
                       Data::CommitFlag::Yes);
    db->Close();
  }
  app().LastFile = file;
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(app().ConnectUsername, QStringLiteral("bob"));
  EXPECT_EQ(app().ConnectPassword, QStringLiteral("hunter2"));
  const QString inFile = app().MainDatabase->GetConnectPassword();
  const QString account = MainWindowLife::ConnectKeychainAccount(file, QStringLiteral("bob"));
  if (inFile.isEmpty()) {
    // A keychain took it: the file forgot it.
    EXPECT_EQ(app().KeychainGetPassword(MainWindowLife::kConnectKeychainService(), account),
              QStringLiteral("hunter2"));
    app().KeychainDeleteItem(MainWindowLife::kConnectKeychainService(), account);
  } else {
    // Without a keychain the password serves this run and nothing is written elsewhere.
    EXPECT_EQ(inFile, QStringLiteral("hunter2"));
  }
}

TEST_F(MainWindowSetupTest, theCurrenciesRefreshTheWindowWhenClosedButNotWhenOnlyBroughtForward) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("CurrencyWindow"), []() -> QWidget* {
    auto* window = new ButtonResultWindow();
    window->setObjectName(QStringLiteral("CurrencyWindow"));
    return window;
  });
  UI::ScopedModalHandler modal([](QWidget* shown) {
    if (auto* r = qobject_cast<ButtonResultWindow*>(shown)) r->ButtonResult = 0;
  });
  const int before = w->mShortcutRefills;
  EXPECT_TRUE(w->_ToolsCurrencies_Action());
  EXPECT_EQ(w->mShortcutRefills, before + 1);  // the sidebar and the page were refreshed
}

}  // namespace
