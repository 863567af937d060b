// The Tools menu's Direct Connect setup command of a main window, with a second workspace on
// the same file: the setup window opens over it, and what it changes is the file's for both.
#include <gtest/gtest.h>

#include "../../../mainwindow/WindowLifeFixture.h"
#include <QLineEdit>

#include "HttpsTestServer.h"
#include "OfxServer.h"
#include "online/directconnect/DirectConnectFIWindow.h"
#include "online/directconnect/DirectConnectPickAccountWindow.h"
#include "online/directconnect/DirectConnectSetupAccountWindow.h"
#include "online/directconnect/DirectConnectSetupWindow.h"
#include "online/directconnect/InstitutionList.h"
#include "online/directconnect/OnlineBillPayWindow.h"
#include "entities/AccountWindow.h"
#include "entities/ItemEditorWindow.h"
#include "data/DataFiles.h"
#include "platform/keychain/Keychain.h"
#include "platform/timer/Timer.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/Openers.h"

namespace {

// Reads the rows as they stand, without waiting, so a caller must already have let the workspace
// refresh. It matches on part of the text in column 0: a row "Online savings 5501" counts as
// listing "Online savings".
bool sidebarLists(MainWindow& w, const QString& name) {
  for (int r = 0; r < w.ShortcutsList->RowCount(); ++r)
    if (w.ShortcutsList->Cell(r, 0).contains(name)) return true;
  return false;
}

TEST_F(ProgramWindowsTest, theToolsCommandOpensTheSetupWindowOverEitherWorkspace) {
  // LastFile has to be set before startWindow(), which opens that file and so gives the program
  // its MainDatabase.
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  MainWindow* second = addWorkspace();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO OFXConnections (Name, User) VALUES ('Bank', 'u')"),
                    Data::CommitFlag::No);
  const qint64 connection = db.LastRowID();
  // With no WHERE clause the link goes to every account in the file, so the count of linked
  // accounts at the end speaks for the whole table.
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET OFXConnectionID = ?, OfxAccountNumber = '9', "
                     "OfxBankAccountType = 'SAVINGS'"),
      {connection}, Data::CommitFlag::No);

  // Tells the two openings apart: the first must list one connection and the second none, because
  // the first removes it.
  int opened = 0;
  // An ASSERT that fails in here leaves only this lambda, and the test body goes on after it; the
  // count of openings is therefore checked again at the end.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* setup = qobject_cast<DirectConnectSetupWindow*>(w);
    ASSERT_TRUE(setup);
    ++opened;
    ASSERT_EQ(setup->ConnectionList->RowCount(), opened == 1 ? 1 : 0);
    if (opened == 1) {
      setup->ConnectionList->ListIndex(0);
      // The answer is queued before the click because click() runs to its end before it returns,
      // and the question comes up inside it. The button that removes the selected connection is
      // the container's CancelButton().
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
  // Removing the connection clears the account's link but not its bank details: the SAVINGS
  // written above is still there.
  EXPECT_EQ(db.SelectValue("SELECT OfxBankAccountType FROM Accounts WHERE Name = 'Checking'").toString(),
            "SAVINGS");
  // The rows above were written with CommitFlag::No; once both windows have closed, no transaction
  // may be left open on the database the workspaces share.
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(app().MainWindows.size(), 2);
}

// One handler plays the user in all five windows. It is entered again for a window that opens
// while an earlier one is still being handled, so the Return pressed in the setup window comes
// back only when the whole chain is done.
TEST_F(ProgramWindowsTest, aConnectionLinkedByHandAddsItsNewAccountToEveryWorkspace) {
  TestServers::OfxServer server;
  ASSERT_TRUE(server.start());
  // An institution whose profile offers no account list: the account is typed by hand.
  server.profileWithout = {QStringLiteral("SIGNUPMSGSET")};
  Platform::Keychain::MemoryBackend keychain;
  Platform::Keychain::setBackend(&keychain);
  Preferences::OFXCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
  const QString list = tempPath(QStringLiteral("FI.txt"));
  {
    // The inner scope closes the file, which writes out what Qt still holds in its buffer, before
    // the list is read by its path.
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The server's address is known only once it has started, so the list is written at run time.
    // The name "Test Bank" must match the text set in the institution combo below.
    f.write(QStringLiteral("heading\n0*Test Bank*Test Bank*1234**%1*n*102\n").arg(server.url()).toUtf8());
  }
  DirectConnect::SetInstitutionListFileForTests(list);

  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* first = startWindow();
  MainWindow* second = addWorkspace();
  // Taken after both workspaces are up, so that refreshes of the start are not counted; the checks
  // at the end compare against these numbers.
  const int firstRefreshes = first->mRefreshes, secondRefreshes = second->mRefreshes;
  QStringList seen;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    // Names are kept in the order the windows open. A window in a namespace reports its qualified
    // name, hence "Entities::AccountWindow" beside the plain ones, and a window shown twice would
    // appear twice and fail the comparison.
    seen << QString::fromLatin1(w->metaObject()->className());
    // Qt delivers focus events only within the active window, and the Tab presses below count on
    // them to leave a field.
    activate(w);
    if (auto* setup = qobject_cast<DirectConnectSetupWindow*>(w)) {
      QTest::keyClick(setup, Qt::Key_Return);
      EXPECT_EQ(setup->ConnectionList->RowCount(), 1);
      setup->close();
    } else if (auto* fi = qobject_cast<DirectConnectFIWindow*>(w)) {
      QTest::keyClicks(fi->UserField, QStringLiteral("ofxuser"));
      QTest::keyClick(fi->UserField, Qt::Key_Tab);
      QTest::keyClicks(fi->PasswordField->PasswordField(), QStringLiteral("ofxpass"));
      fi->FinancialInstitutionCombo->SetText(QStringLiteral("Test Bank"));
      QTest::keyClick(fi, Qt::Key_Return);
    } else if (auto* details = qobject_cast<DirectConnectSetupAccountWindow*>(w)) {
      QTest::keyClicks(details->AccountNumberField, QStringLiteral("5501"));
      QTest::keyClick(details->AccountNumberField, Qt::Key_Tab);
      QTest::keyClicks(details->RoutingNumberField, QStringLiteral("021000021"));
      QTest::keyClick(details, Qt::Key_Return);
    } else if (auto* pick = qobject_cast<DirectConnectPickAccountWindow*>(w)) {
      // The click returns after the account editor has been filled in and recorded by the last
      // branch of this handler, so the popup can be read at once.
      pick->AddAccountButton->click();
      // The new account carries the number typed for the bank, so its name shows with it.
      EXPECT_EQ(pick->AccountPopup->currentText(), u"Online savings 5501");
      QTest::keyClick(pick, Qt::Key_Return);
    } else if (auto* editor = qobject_cast<Entities::AccountWindow*>(w)) {
      QTest::keyClicks(editor->NameField, QStringLiteral("Online savings"));
      editor->RecordButtonsContainer1->RecordButton()->click();
    }
  });
  EXPECT_TRUE(second->_ToolsDirectConnectSetup_Action());
  // The backend is a local of this test and only its address was handed over, so it is taken out
  // before it goes out of scope. The institution list is likewise set for the whole program.
  Platform::Keychain::setBackend(nullptr);
  DirectConnect::SetInstitutionListFileForTests({});

  EXPECT_EQ(seen, (QStringList{"DirectConnectSetupWindow", "DirectConnectFIWindow",
                               "DirectConnectSetupAccountWindow", "DirectConnectPickAccountWindow",
                               "Entities::AccountWindow"}));
  Data::CWDatabase& db = *app().MainDatabase;
  // Only 5501 and 021000021 were typed; the type, service and date are filled in by the program.
  // Joining with || gives NULL when one part is NULL, so a column left unset fails the check too.
  EXPECT_EQ(db.SelectValue("SELECT OfxAccountNumber || '|' || OfxRoutingNumber || '|' || "
                           "OfxBankAccountType || '|' || OfxAccountServiceType || '|' || OfxLastDate "
                           "FROM Accounts WHERE Name = 'Online savings'")
                .toString(),
            "5501|021000021|CHECKING|BANKING|2000-01-01");
  EXPECT_TRUE(sidebarLists(*first, QStringLiteral("Online savings")));
  EXPECT_TRUE(sidebarLists(*second, QStringLiteral("Online savings")));
  // The setup is one change of the file: each workspace shows it once.
  EXPECT_EQ(first->mRefreshes, firstRefreshes + 1);
  EXPECT_EQ(second->mRefreshes, secondRefreshes + 1);
  EXPECT_FALSE(db.InTransaction());
}

// A file an older edition left with its bank password in clear, and a keychain item of another
// login named by the login alone: opened at start, the file holds no password, the file's is
// kept for its login and host, the earlier item stays where it is (only the user moves it to a
// host), and the bill pay window signs on with the file's.
TEST_F(ProgramWindowsTest, aFilesOwnBankPasswordsMoveToTheKeychainWhenItOpens) {
  TestServers::OfxServer server;
  ASSERT_TRUE(server.start());
  Platform::Keychain::MemoryBackend keychain;
  Platform::Keychain::setBackend(&keychain);
  // Runs on each way out of the test, a failed ASSERT included. It is declared after the keychain
  // and so destroyed before it, while the backend's address is still good.
  struct Restore {
    ~Restore() { Platform::Keychain::setBackend(nullptr); }
  } restore;
  Preferences::OFXCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
  const QString path = makeDataFile(QStringLiteral("Home.cwd"));
  {
    // A connection of the test's own, committed and closed before the program starts, so that the
    // program finds the passwords already in the file.
    Data::CWDatabase file;
    file.setDatabaseFile(path);
    ASSERT_TRUE(file.Connect());
    const QString url = server.url();
    const QString columns = QStringLiteral(
        "INSERT INTO OFXConnections (Name, User, Password, BankURL, CreditCardURL, InvestmentURL, "
        "BillPayURL, FiOrg, FiId, FiVer) VALUES (?, ?, ?, ?, ?, ?, ?, 'Test Bank', '1234', '102')");
    file.SQLExecuteSafe(columns, {"Test Bank", "ofxuser", "ofxpass", url, url, url, url},
                        Data::CommitFlag::Yes);
    // Read before the second insert, which would replace it: the accounts must be linked to "Test
    // Bank", not to "Other login".
    const qint64 connection = file.LastRowID();
    file.SQLExecuteSafe(columns, {"Other login", "other", "", url, url, url, url},
                        Data::CommitFlag::Yes);
    // The password now stands in two tables, the connection's row and the accounts', and the
    // opening has to empty both.
    file.SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET OFXConnectionID = ?, OfxPassword = 'ofxpass', "
                       "OfxAccountNumber = '1001', OfxRoutingNumber = '021000021', "
                       "OfxBankAccountType = 'CHECKING', OfxAccountServiceType = 'BANKING', "
                       "CurrencyID = (SELECT ID FROM Currencies WHERE BaseCurrency = 1)"),
        {connection}, Data::CommitFlag::Yes);
    file.Close();
  }
  const QString service = QStringLiteral("Coinwick Direct Connect");
  keychain.items.insert({service, QStringLiteral("other@Test Bank/1234")}, "otherpass");

  app().LastFile = path;
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  // Adds the counts of both tables, so 0 means neither holds a password. A NULL password is not
  // counted, since NULL <> '' is not true.
  EXPECT_EQ(db.SelectValue("SELECT (SELECT count(*) FROM OFXConnections WHERE Password <> '') + "
                           "(SELECT count(*) FROM Accounts WHERE OfxPassword <> '')")
                .toInt(),
            0);
  EXPECT_EQ(keychain.items,
            (QMap<QPair<QString, QString>, QByteArray>{
                {{service, "ofxuser@Test Bank/1234 127.0.0.1"}, "ofxpass"},
                {{service, "other@Test Bank/1234"}, "otherpass"}}));

  EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
  OnlineBillPayWindow* w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<OnlineBillPayWindow*>(top); b && b->isVisible()) w = b;
  ASSERT_TRUE(w);
  // Without the wait for two requests, the loop below could run over an empty list and pass
  // without checking a password.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= 2 && w->Timer1->RunMode() == 0; }));
  for (const QByteArray& request : server.requests())
    EXPECT_TRUE(request.contains("<USERPASS>ofxpass")) << request.constData();
  w->close();
}

// A file holding a bank password other than the one the keychain keeps for its login and host:
// opened at start, the keychain's stays, and the user is told once, over the window that shows
// the file; the open itself shows nothing.
TEST_F(ProgramWindowsTest, aPasswordTheFileHeldBesideAnotherKeptIsToldOnceOverTheOpenedFile) {
  Platform::Keychain::MemoryBackend keychain;
  Platform::Keychain::setBackend(&keychain);
  struct Restore {
    ~Restore() { Platform::Keychain::setBackend(nullptr); }
  } restore;
  const QString path = makeDataFile(QStringLiteral("Home.cwd"));
  {
    Data::CWDatabase file;
    file.setDatabaseFile(path);
    ASSERT_TRUE(file.Connect());
    file.SQLExecuteSafe(
        QStringLiteral("INSERT INTO OFXConnections (Name, User, Password, BankURL, FiOrg, FiId) "
                       "VALUES ('Bank', 'jdoe', 'old', 'https://ofx.bank.example/a', 'Bank', '1')"),
        Data::CommitFlag::Yes);
    file.Close();
  }
  // The item's name follows from the row above: User jdoe, FiOrg Bank, FiId 1 and the host of
  // BankURL, without its scheme or the path /a.
  const QPair<QString, QString> item{QStringLiteral("Coinwick Direct Connect"),
                                     QStringLiteral("jdoe@Bank/1 ofx.bank.example")};
  keychain.items.insert(item, "new");
  const QString note = QString::fromUtf8(
      "This data file held a password for “jdoe” at Bank (sent to ofx.bank.example) other than "
      "the one this computer keeps for it. The kept password is used, and the file’s was "
      "removed from the file.");
  // Opened here without a main window, to show that the note is left on the database for the
  // caller to take and is not put up as a message.
  std::unique_ptr<Data::CWDatabase> opened = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(opened);
  EXPECT_TRUE(prompts->messages().isEmpty());
  EXPECT_EQ(opened->TakeOpeningNote(), note);
  opened->Close();
  opened.reset();

  // The file holds its password again, and is opened as the program opens it at start.
  {
    Data::CWDatabase file;
    file.setDatabaseFile(path);
    ASSERT_TRUE(file.Connect());
    // The first opening removed the password from the file; without this write the second one
    // would have nothing to tell.
    file.SQLExecuteSafe(QStringLiteral("UPDATE OFXConnections SET Password = 'old'"),
                        Data::CommitFlag::Yes);
    file.Close();
  }
  app().LastFile = path;
  MainWindow* w = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  // Counts the exact note among the messages, so other messages of the start do not disturb the
  // check.
  EXPECT_EQ(said.count(note), 1) << said.join(u'|').toStdString();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(keychain.items.value(item), "new");
  EXPECT_EQ(app().MainDatabase->SelectValue("SELECT Password FROM OFXConnections").toString(),
            QString());
  addWorkspace();
  said.clear();
  // The messages pile up over the whole test and are gathered afresh, so a count still at 1 shows
  // that the second workspace did not repeat the note.
  for (const auto& m : prompts->messages()) said << m.text;
  EXPECT_EQ(said.count(note), 1);
}

}  // namespace
