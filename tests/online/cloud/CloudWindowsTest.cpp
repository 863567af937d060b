// The cloud windows as a user reaches them, through the program's own openers and a real main
// window: set-up from the Tools menu makes the open file the account's cloud data and File Save
// syncs it (other computers' changes reaching every workspace); a start with a last cloud user
// opens the cloud window, whose sign-in downloads the working copy, remembers the password in
// the keychain and is pre-filled on the next start; a wrong password says so; the File menu's
// password command changes the cloud password and re-keys the file.

#include "CloudWindowsFixture.h"
#include "WaitingPairSupport.h"
#include "datawindows/SmallControls.h"

#include <QTcpServer>

namespace {

// Set-up is driven by keys alone, then a second copy of the cloud data plays another computer. The
// handler gets the cloud window as well as the progress window that the sign-in brings up, so it
// asks progress() first and treats what is left as the cloud window.
TEST_F(CloudWindowsTest, setUpFromToolsMakesTheOpenFileCloudDataAndSaveSyncsEveryWorkspace) {
  app().LastFile = makeDataFile("Home.cwd");
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  // This second window is kept for the loop near the end, where a change that came in by sync must
  // show in both windows and not just in the one that began the set-up.
  MainWindow* second = addWorkspace();
  // Stays false if the handler never meets a cloud window, so the check after the block also fails
  // when the menu action opens nothing.
  bool sawSetUpLook = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (progress(w)) return;
      auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
      ASSERT_TRUE(cloud);
      EXPECT_EQ(cloud->size(), QSize(305, 360));
      sawSetUpLook = cloud->StatusLabel->text() == "Not signed in" && !cloud->chkRemember->isVisible() &&
                     cloud->ClearCacheLink->isVisible() && !cloud->DeleteButton->isVisible();
      if (const QByteArray dir = qgetenv("CW_CLOUD_PICTURES"); !dir.isEmpty())
        cloud->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("cloud-setup.png"));
      // The name is typed with blanks on both sides, while the window title checked below must
      // start with the bare name, so blanks that were kept would fail the test.
      typeInto(cloud->UsernameField, QStringLiteral("  me@example.com "));
      QTest::keyClick(cloud->UsernameField, Qt::Key_Tab);
      // The password and Return keys go to whatever widget has the focus, so the test stops here
      // if Tab landed elsewhere.
      ASSERT_EQ(cloud->focusWidget(), cloud->PasswordField->PasswordField());
      QTest::keyClicks(cloud->focusWidget(), "cloud-pw");
      // The lines below look at the window as soon as this key press returns, so the sign-in has
      // to be finished by then, not merely begun.
      QTest::keyClick(cloud->focusWidget(), Qt::Key_Return);
      EXPECT_EQ(cloud->StatusLabel->text(), "Signed in");
      EXPECT_FALSE(cloud->UsernameField->isEnabled());
      EXPECT_TRUE(cloud->DeleteButton->isVisible());
      EXPECT_TRUE(cloud->ChangePasswordLink->isVisible());
      if (const QByteArray dir = qgetenv("CW_CLOUD_PICTURES"); !dir.isEmpty())
        cloud->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("cloud-signed-in.png"));
    });
    EXPECT_TRUE(first->_ToolsCoinwickCloud_Action());
  }
  EXPECT_TRUE(sawSetUpLook);
  EXPECT_EQ(progressWindows.join(","), "winCloudUpload");
  EXPECT_EQ(messages().join("|"), Strings::kCoinwickCloudSetupSuccessful());
  EXPECT_TRUE(app().CloudSignedIn);
  EXPECT_EQ(app().CloudUsername, kUser);
  ASSERT_TRUE(app().MainDatabase);
  // The program has moved from Home.cwd to the user's working copy; from here on, changes made
  // through MainDatabase go to that file.
  EXPECT_TRUE(Data::IsSameFile(app().MainDatabase->DatabaseFile(), workingCopy()));
  EXPECT_TRUE(first->windowTitle().startsWith("me@example.com"));
  EXPECT_TRUE(first->btnCloudSync->isVisible());
  // The file the user had stays as it was.
  EXPECT_TRUE(openFile(tempPath("Home.cwd"), QString()));

  // Another computer adds an account; File Save sends this one's payee and brings it here.
  auto other = download(tempPath("other.cwd"));
  // This copy is downloaded before either side changes anything, so the account added here and the
  // payee added to the open file are both news to the other side.
  ASSERT_TRUE(other);
  exec(*other, "INSERT INTO Accounts (Name, Type) VALUES ('Savings', 1)");
  ASSERT_TRUE(sync(*other));
  exec(*app().MainDatabase, "INSERT INTO Payees (Name) VALUES ('Grocer')");
  // The upload window and the success message of the set-up are dropped, so the checks after the
  // save see what the save alone caused.
  progressWindows.clear();
  prompts->asked.clear();
  {
    UI::ScopedModalHandler handler([&](QWidget* w) { EXPECT_TRUE(progress(w)); });
    EXPECT_TRUE(app()._FileSave_Action());
  }
  EXPECT_EQ(progressWindows.join(","), "winCloudSync");
  EXPECT_TRUE(prompts->errors().isEmpty());
  EXPECT_EQ(value(*app().MainDatabase, "SELECT COUNT(*) FROM Accounts WHERE Name = 'Savings'").toInt(), 1);
  for (MainWindow* w : {first, second}) {
    QStringList names;
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row) names << w->ShortcutsList->Cell(row, 0);
    EXPECT_TRUE(names.join('|').contains("Savings")) << names.join('|').toStdString();
  }
  // The other copy last synced before the payee was saved. A second sync that brings the payee in
  // shows that the save really sent it to the server.
  ASSERT_TRUE(sync(*other));
  EXPECT_EQ(rows(*other, "SELECT Name FROM Payees"), QStringList({"Grocer"}));
}

// Two starts of the program in one test. The first finds no working copy and downloads one; the
// second, after quit(), finds that copy and syncs it. The name in progressWindows tells the two
// paths apart.
TEST_F(CloudWindowsTest, aStartWithALastCloudUserSignsInDownloadsAndRemembersThePassword) {
  {
    // The data is uploaded from a file outside the working copy's path. Created at workingCopy(),
    // as signedInAtStart() does it, the start would sync instead of download.
    auto first = newFile(tempPath("first.cwd"));
    exec(*first, "INSERT INTO Payees (Name) VALUES ('Landlord')");
    ASSERT_TRUE(upload(*first));
  }
  Preferences::LastCloudUsername = kUser;
  bool prefilled = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (progress(w)) return;
      auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
      ASSERT_TRUE(cloud);
      // With a last user known, the window is lower than in the set-up from the Tools menu (335
      // against 360) and has no status line.
      EXPECT_EQ(cloud->height(), 335);
      EXPECT_FALSE(cloud->StatusLabel->isVisible());
      // With the name already filled in, the focus must be on the password. Both are read before
      // any typing, which would change them.
      prefilled = cloud->UsernameField->text() == kUser &&
                  cloud->focusWidget() == cloud->PasswordField->PasswordField();
      QTest::keyClicks(cloud->PasswordField->PasswordField(), "cloud-pw");
      cloud->chkRemember->setFocus();
      QTest::keyClick(cloud->chkRemember, Qt::Key_Space);
      cloud->SignInButton->click();
    });
    startWindow();
  }
  EXPECT_TRUE(prefilled);
  EXPECT_EQ(progressWindows.join(","), "winCloudDownload");
  EXPECT_TRUE(app().CloudSignedIn);
  // Once the start is over, the sign-in must be held in CloudSignedIn, with the temporary flag no
  // longer set.
  EXPECT_FALSE(app().CloudSignedInTemp);
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_TRUE(Data::IsSameFile(app().MainDatabase->DatabaseFile(), workingCopy()));
  EXPECT_EQ(rows(*app().MainDatabase, "SELECT Name FROM Payees"), QStringList({"Landlord"}));
  EXPECT_TRUE(Preferences::RememberCloudPassword);
  EXPECT_EQ(keychain.items.value({"CoinwickCloud", "CoinwickCloud"}), QByteArray("cloud-pw"));

  // Quit and start again: the password comes from the keychain; the working copy is synced.
  quit();
  // quit() syncs as the last window closes and so adds a progress window of its own; without this
  // the list would hold that entry as well as the one from the second start.
  progressWindows.clear();
  bool remembered = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (progress(w)) return;
      auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
      ASSERT_TRUE(cloud);
      // Nothing is typed on this start, and quit() cleared app().CloudPassword, so the field can
      // have its text only from what was remembered. It is read before the click starts the
      // sign-in.
      remembered = cloud->PasswordField->Text() == "cloud-pw" && cloud->chkRemember->isChecked();
      cloud->SignInButton->click();
    });
    startWindow();
  }
  EXPECT_TRUE(remembered);
  EXPECT_EQ(progressWindows.join(","), "winCloudSync");
  EXPECT_TRUE(app().CloudSignedIn);
}

// The window is opened directly, with no main window started. The first case has cloud data but a
// wrong password; the second has a right password for an account that never uploaded a file, and
// its message also carries the Clear Cache advice.
TEST_F(CloudWindowsTest, aWrongPasswordOrNoDataSaysSoAndLeavesTheWindowReady) {
  struct Case {
    const char* name;
    bool account;
    QString message;
  } cases[] = {
      {"wrong password", true, "Error. Check your username and password, and try again."},
      {"no data", false,
       "Error: " + Strings::kNoCloudDataWasFound() + "\n\nIf the error persists, please click Clear Cache and try again."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.account) {
      auto first = newFile(tempPath("first.cwd"));
      ASSERT_TRUE(upload(*first));
    }
    prompts->asked.clear();
    bool ready = false;
    // Declared inside the loop, so that each case has its own handler, which is gone before the
    // next case installs another.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (progress(w)) return;
      auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
      ASSERT_TRUE(cloud);
      // typeInto() selects and deletes what is there before typing, so text already in the field
      // cannot mix with this case's name.
      typeInto(cloud->UsernameField, c.account ? kUser : QStringLiteral("nobody@example.com"));
      typeInto(cloud->PasswordField->PasswordField(), c.account ? "guess" : "cloud-pw");
      cloud->SignInButton->click();
      // Read inside the handler, right after the failed attempt: the window must still be open and
      // usable for another try.
      ready = cloud->isVisible() && cloud->UsernameField->isEnabled() && cloud->SignInButton->isEnabled();
    });
    if (!c.account) server.addAccount("nobody@example.com", "cloud-pw");
    UI::OpenCoinwickCloudWindow(true);
    EXPECT_TRUE(ready);
    EXPECT_EQ(messages().join(" / "), c.message);
    EXPECT_FALSE(app().CloudSignedInTemp);
  }
}

TEST_F(CloudWindowsTest, withoutTheServicesAddressTheSetUpSaysSoAtOnceAndCopiesNothing) {
  app().LastFile = makeDataFile("Home.cwd");
  MainWindow* first = startWindow();
  ASSERT_TRUE(app().MainDatabase);
  // Noted before the attempt, so that the end of the test can show the program still has the same
  // file open and did not move to a working copy.
  const QString file = app().MainDatabase->DatabaseFile();
  // Cleared after the start, so the file is already open and the missing address can matter only
  // to the set-up.
  Preferences::CloudHost.clear();
  // This counter hides the fixture's list of the same name within the test. progress() still adds
  // to the list, while the handler counts here.
  int progressWindows = 0;
  bool ready = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (progress(w)) {
      ++progressWindows;
      return;
    }
    auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
    ASSERT_TRUE(cloud);
    typeInto(cloud->UsernameField, kUser);
    typeInto(cloud->PasswordField->PasswordField(), "cloud-pw");
    cloud->SignInButton->click();
    ready = cloud->isVisible() && cloud->UsernameField->isEnabled() &&
            cloud->StatusLabel->text() == "Not signed in";
  });
  EXPECT_TRUE(first->_ToolsCoinwickCloud_Action());
  EXPECT_TRUE(ready);
  EXPECT_EQ(progressWindows, 0);
  EXPECT_EQ(messages().join(" / "),
            "Error: The cloud service's address (CloudHost) is not set in the preferences.");
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), file);
  EXPECT_FALSE(app().CloudSignedIn);
}

// Unlike with an empty address, there is a host to try, so a progress window does open before the
// failure. The file is created at the working copy's path, which makes the attempt a sync and not
// a download.
TEST_F(CloudWindowsTest, withTheServiceDownTheSignInNamesTheServiceAndGivesNoClearCacheAdvice) {
  {
    auto first = newFile(workingCopy());
    ASSERT_TRUE(upload(*first));
  }
  // A port nothing listens on any more: the connection is refused.
  QTcpServer closed;
  // Listening without naming a port lets the system pick a free one. The number has to be read
  // before close(), because a server that no longer listens reports port 0.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString down = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
  closed.close();
  Preferences::CloudHost = down;
  Preferences::LastCloudUsername = kUser;
  bool ready = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (progress(w)) return;
      auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
      ASSERT_TRUE(cloud);
      // Only the password is typed, since the user name comes from LastCloudUsername, set above.
      QTest::keyClicks(cloud->PasswordField->PasswordField(), kPassword);
      cloud->SignInButton->click();
      ready = cloud->isVisible() && cloud->UsernameField->isEnabled() &&
              cloud->SignInButton->isEnabled();
    });
    UI::OpenCoinwickCloudWindow(true);
  }
  EXPECT_TRUE(ready);
  EXPECT_EQ(progressWindows.join(","), "winCloudSync");
  // The whole text is compared, so advice added at its end, as in the no-data case, would fail
  // here.
  EXPECT_EQ(messages().join(" / "),
            "Error: The connection to Coinwick Cloud at " + down + " failed: Connection refused");
  EXPECT_FALSE(app().CloudSignedInTemp);
}

TEST_F(CloudWindowsTest, theFileMenusPasswordCommandChangesTheCloudPasswordAndRekeysTheFile) {
  signedInAtStart();
  // A failed ASSERT inside signedInAtStart() leaves only that helper. Without this check the test
  // would go on with no database open.
  if (HasFatalFailure()) return;
  // Differs from both the old and the new cloud password, so the check further down passes only if
  // the change really reached this value.
  app().ConnectPassword = "old-connect";
  int attempts = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (progress(w)) return;
    auto* dialog = qobject_cast<ChangeCoinwickCloudPassword*>(w);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->size(), QSize(444, 187));
    ++attempts;
    // Too short first, then a match.
    QTest::keyClicks(dialog->CurrentField->PasswordField(), "cloud-pw");
    // Three characters draw the too-short message. The apostrophe, also in the accepted password,
    // makes quoting matter wherever the password ends up inside SQL text.
    QTest::keyClicks(dialog->NewField->PasswordField(), "n'w");
    QTest::keyClicks(dialog->VerifyField->PasswordField(), "n'w");
    dialog->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_TRUE(dialog->isVisible());
    // The first try left text in both fields, so it is replaced and not added to. The current
    // password is not typed again: the dialog must have kept it after the refusal.
    typeInto(dialog->NewField->PasswordField(), "new'pw");
    typeInto(dialog->VerifyField->PasswordField(), "new'pw");
    dialog->OKCancelButtonsContainer1->OKButton()->click();
  });
  EXPECT_TRUE(app()._FilePassword_Action());
  // Both tries took place in one dialog; a refusal that closed it and opened another would count
  // two.
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(messages().join(" / "), Strings::kPasswordTooShort() + " / " + Strings::kSuccess());
  EXPECT_EQ(app().CloudPassword, "new'pw");
  EXPECT_EQ(server.accounts[kUser].password, "new'pw");
  // The bank-connection sign-in of the same user (its name in another case) follows.
  EXPECT_EQ(app().ConnectPassword, "new'pw");
  // Closed first, so that the file on disk is opened afresh: the new password must open it and the
  // old one must not.
  app().MainDatabase->Close();
  EXPECT_TRUE(openFile(workingCopy(), "new'pw"));
  EXPECT_FALSE(openFile(workingCopy(), kPassword));
}

// The bank-connection password dialog of the same user runs the cloud's own change through
// the program's opener: the service and the file both take the new password.
TEST_F(CloudWindowsTest, theBankConnectionPasswordChangeOfTheCloudUserChangesTheCloudsToo) {
  signedInAtStart();
  if (HasFatalFailure()) return;
  const auto make = UI::windowOpeners().Find<UI::MakeWindow>("ChangeCoinwickConnectPassword");
  ASSERT_TRUE(make);
  // The test owns the window that the opener makes. OpenWindow below gets a plain pointer, and the
  // window is deleted when the test ends.
  std::unique_ptr<QWidget> window(make());
  int dialogs = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (progress(w)) return;
      auto* dialog = qobject_cast<ChangeCoinwickConnectPassword*>(w);
      ASSERT_TRUE(dialog);
      ++dialogs;
      QTest::keyClicks(dialog->CurrentField->PasswordField(), kPassword);
      QTest::keyClicks(dialog->NewField->PasswordField(), "next-pw");
      QTest::keyClicks(dialog->VerifyField->PasswordField(), "next-pw");
      dialog->OKCancelButtonsContainer1->OKButton()->click();
    });
    UI::OpenWindow(window.get(), true, false, nullptr);
  }
  EXPECT_EQ(dialogs, 1);
  // The first entry comes from the sign-in in signedInAtStart(), as the list is not cleared in
  // between; the password change adds the second.
  EXPECT_EQ(progressWindows.join(","), "winCloudSync,winCloudChangePassword");
  EXPECT_EQ(server.accounts[kUser].password, "next-pw");
  EXPECT_EQ(app().CloudPassword, "next-pw");
  EXPECT_EQ(app().ConnectPassword, "next-pw");
  app().MainDatabase->Close();
  EXPECT_TRUE(openFile(workingCopy(), "next-pw"));
  EXPECT_FALSE(openFile(workingCopy(), kPassword));
}

// Rows an import stored while its duplicates window waited, their ids taken meanwhile by
// another computer: File > Save syncs and renumbers them, and the file's offer asks every pair
// still, each copy ticked; OK leaves each row once.
TEST_F(CloudWindowsTest, aSyncThatRenumbersImportedRowsKeepsTheirPairsAsked) {
  signedInAtStart();
  if (HasFatalFailure()) return;
  // Also the distance between a row and its copy: rows 1 to 100 are the originals, and 101 to 200
  // are the ids that both computers go on to use.
  constexpr int kRows = 100;
  Data::CWDatabase& db = *app().MainDatabase;
  // Adds kRows rows with ids counting up from the given one. The amount repeats every kRows ids:
  // id 1 gives 1 % 100 + 1 = 2, and id 101 gives 2 as well, so row 101 is a duplicate of row 1.
  const auto insertRows = [](Data::CWDatabase& into, int from) {
    exec(into, "WITH RECURSIVE n(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 + ?2 "
               "- 1) INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, Memo) "
               "SELECT i, 1, '2025-03-01', i % ?2 + 1, 'bill' FROM n",
         {from, kRows});
  };
  insertRows(db, 1);
  {
    UI::ScopedModalHandler handler([&](QWidget* w) { EXPECT_TRUE(progress(w)); });
    EXPECT_TRUE(app()._FileSave_Action());
  }
  auto other = download(tempPath("other.cwd"));
  ASSERT_TRUE(other);
  exec(*other, "INSERT INTO Transactions (ID, AccountID, Memo) SELECT ID + ?, 1, 'theirs' FROM "
               "Transactions",
       {kRows});
  // The other computer's rows 101 to 200 must be on the server before this one saves its own rows
  // under the same ids; that order is what forces this side's rows to be renumbered.
  ASSERT_TRUE(sync(*other));
  insertRows(db, kRows + 1);
  ImportExport::UndecidedPairs pairs{1, {}, {}, std::nullopt};
  // Pairs each new row with the original of the same amount: 101 with 1, up to 200 with 100.
  for (int i = 1; i <= kRows; ++i) {
    pairs.newIds << kRows + i;
    pairs.existingIds << i;
  }
  {
    // The marks are committed and the transaction has ended before File Save starts its sync.
    Data::Transaction marking(db);
    ImportExport::MarkUndecided(db, pairs);
    marking.commit();
  }
  progressWindows.clear();
  {
    UI::ScopedModalHandler handler([&](QWidget* w) { EXPECT_TRUE(progress(w)); });
    EXPECT_TRUE(app()._FileSave_Action());
  }
  EXPECT_EQ(progressWindows.join(","), "winCloudSync");
  EXPECT_TRUE(prompts->errors().isEmpty());
  // Ids up to 200 are taken by the originals and the other computer's rows, so this side's 100
  // copies must all have moved above 200. If they had not, the rest of the test would prove
  // nothing about renumbering.
  ASSERT_EQ(value(db, "SELECT count(*) FROM Transactions WHERE ID > ? AND Memo = 'bill'",
                  {2 * kRows})
                .toInt(),
            kRows);

  // Comes before the lookup, so that the import windows' openers are in place when the offer is
  // searched for by name.
  ImportExport::InstallImportWindows();
  auto offer = UI::windowOpeners().Find<void(QWidget*)>(QStringLiteral("UndecidedDuplicates"));
  ASSERT_TRUE(offer);
  int asked = 0;
  QList<bool> ticks;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* w = qobject_cast<DuplicateTransactionsWindow*>(shown);
      if (!w) return;
      ++asked;
      for (int r = 0; r < w->TxList->RowCount(); ++r) ticks << w->TxList->CellCheck(r, 0);
      w->OKButton->click();
    });
    offer(nullptr);
  }
  EXPECT_EQ(asked, 1);
  // Compares length and values together: exactly 100 rows, all ticked. A pair lost in the
  // renumbering would make the list shorter.
  EXPECT_EQ(ticks, QList<bool>(kRows, true));
  EXPECT_EQ(value(db, "SELECT count(*) FROM Transactions WHERE Memo = 'bill'").toInt(), kRows);
  // Together with the count this shows which rows stayed: 100 bills with no id above 100 are the
  // originals, so the renumbered copies are the ones removed.
  EXPECT_EQ(value(db, "SELECT max(ID) FROM Transactions WHERE Memo = 'bill'").toInt(), kRows);
}

// Two hundred syncs of other computers, a payee each in a version of its own, reach this one in
// one reply: the sync window paints while they apply, not only once they are in, and every
// payee arrives.
TEST_F(CloudWindowsTest, theSyncWindowKeepsPaintingWhileAReplyOfManyVersionsApplies) {
  signedInAtStart();
  if (HasFatalFailure()) return;
  constexpr int kVersions = 200;
  {
    // As those syncs leave the service's file.
    TestServers::CloudServer::Account& account = server.accounts[kUser];
    auto master = openFile(account.master, account.password);
    ASSERT_TRUE(master);
    // The rows below are written with their sync columns filled in by hand, so the payee triggers
    // are taken away first and cannot act on those inserts.
    for (const char* trigger : {"Payees_add", "Payees_edit", "Payees_delete"})
      exec(*master, QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(QLatin1String(trigger)));
    for (int i = 1; i <= kVersions; ++i)
      exec(*master,
           "INSERT INTO Payees (Name, SyncAddVersion, SyncEditVersion, SyncDeleteVersion, SyncAdd, "
           "SyncEdit, SyncNewID) VALUES (?, ?, 0, 0, 0, 0, 0)",
           {QStringLiteral("Payee %1").arg(i), account.version + i});
    // Raised only after the loop, which counts from the old value. From version 3, say, the payees
    // get 4 to 203 and the account ends at 203, the number then written into the file as well.
    account.version += kVersions;
    exec(*master, "UPDATE Hollenmark SET SyncVersion = ?", {account.version});
  }

  struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++count;
      // The filter only counts; returning false lets the wheel still receive its events and paint.
      return false;
    }
  } wheelPaints;
  // The value -1 means that the probe never reached that point, which the check on atStart below
  // tells apart from a count of zero paints.
  int atStart = -1, atEnd = -1;
  progressWindows.clear();
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* sync = qobject_cast<winCloudSync*>(w);
      ASSERT_TRUE(sync && sync->Client1);
      sync->ProgressWheel1->installEventFilter(&wheelPaints);
      // Set before progress() starts to wait, so it is in place while the sync runs. The window
      // pointer is captured by value because it is local to the handler, while the counters
      // outlive the handler.
      sync->Client1->probe = [&, sync](const QString& point) {
        // A paint asked for as the versions begin shows only if the window is served before
        // they end.
        if (point == "ids") {
          atStart = wheelPaints.count;
          // update() only asks for a paint, which is delivered when events are next processed. If
          // the versions were applied without a break, the count would be the same at "commit" as
          // it was at "ids".
          sync->ProgressWheel1->update();
        } else if (point == "commit") {
          atEnd = wheelPaints.count;
        }
      };
      EXPECT_TRUE(progress(w));
    });
    EXPECT_TRUE(app()._FileSave_Action());
  }
  EXPECT_EQ(progressWindows.join(","), "winCloudSync");
  EXPECT_TRUE(prompts->errors().isEmpty());
  ASSERT_GE(atStart, 0);
  EXPECT_GT(atEnd, atStart);
  EXPECT_EQ(value(*app().MainDatabase, "SELECT count(*) FROM Payees WHERE Name LIKE 'Payee %'").toInt(),
            kVersions);
  // Reaching the server's raised version shows that the reply was taken to its end, beyond the
  // payees merely being there.
  EXPECT_EQ(value(*app().MainDatabase, "SELECT SyncVersion FROM Hollenmark").toLongLong(),
            server.accounts[kUser].version);
}

}  // namespace
