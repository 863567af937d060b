// The Direct Connect setup as the user meets it: the setup window through the program's opener,
// a new connection through the institution window against the local server, its accounts
// linked in the accounts window and the pick dialog, unlinking, and deleting a connection.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "DirectConnectFixture.h"
#include "online/directconnect/DirectConnectChangePasswordWindow.h"
#include "online/directconnect/DirectConnectAccountsWindow.h"
#include "online/directconnect/DirectConnectFIWindow.h"
#include "online/directconnect/DirectConnectPickAccountWindow.h"
#include "online/directconnect/DirectConnectSetupWindow.h"
#include "online/directconnect/InstitutionList.h"
#include "program/ProgramWindows.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"

namespace {

using DirectConnect::OfxAccount;

// Drives the Direct Connect windows with simulated clicks and keys, then checks what reached the
// database, the keychain and the local server. A window that opens modally blocks its caller, so a
// ScopedModalHandler must be in place before the call that opens it; the handler receives the
// shown window and tells its type by qobject_cast. Windows opened from one another are handled
// nested, so the code after a click or key press runs once the inner windows have closed. Answers
// to prompts are set beforehand through prompts, and results are read back afterwards.
class SetupWindowsTest : public DirectConnectWindowsTest {
 protected:

  // Clicks the middle cell of a row of the accounts list, as the mouse does.
  static void clickAction(DirectConnectAccountsWindow* w, int row) {
    CustomListBox* list = w->AccountList;
    QWidget* view = list->viewport();
    // Searches a grid of points, 2 pixels apart down and 10 across, for one that falls in the
    // wanted row and column 1. The row must be scrolled into view, otherwise no point matches and
    // the helper reports a failure.
    for (int y = 1; y < view->height(); y += 2) {
      for (int x = 1; x < view->width(); x += 10) {
        // RowFromXY and ColumnFromXY are given coordinates of the list, while the click below goes
        // to the viewport in the viewport's own coordinates. Mixing the two would shift the hit by
        // the list's frame or header.
        const QPoint at = view->mapTo(list, QPoint(x, y));
        if (list->RowFromXY(at.x(), at.y()) == row && list->ColumnFromXY(at.x(), at.y()) == 1) {
          QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
          // The click only arms the timer; its action runs from the event loop.
          EXPECT_TRUE(QTest::qWaitFor([&] { return !w->Timer1->isActive(); }));
          // One click per call: going on with the scan would hit the same cell again at the next
          // matching point and start its action twice.
          return;
        }
      }
    }
    ADD_FAILURE() << "no action cell for row " << row;
  }

  // Ticks the date box, then types into the field. The click toggles the box, so call this once
  // per dialog. The text must be written in the order of the default QLocale, which the callers
  // set first.
  static void typeStartDate(DirectConnectPickAccountWindow* pick, const QString& typed) {
    activate(pick);
    pick->DateCheck->click();
    pick->StartDateField->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(pick->StartDateField, typed);
  }
};

TEST_F(SetupWindowsTest, aNewConnectionIsSetUpAndItsAccountsLinkedFromTheSetupWindow) {
  // Test Bank stands before Another on purpose, so the sorting check in the sign-in window means
  // something. The texts Test Bank and 1234 come back in the name of the keychain item checked at
  // the end.
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102"),
                   QStringLiteral("Another*A*1**https://127.0.0.1:1/ofx*n*102")});
  const qint64 checking =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES ('Household', 0, '4321')"));
  insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Visa', 1)"));

  // The default locale belongs to the whole process, so it is saved here and put back once the
  // windows have closed. Under en_US the typed 2/15/2025 reads as 15 February.
  const QLocale before;
  QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  // Collects the class names in the order the windows appear, so a missing, repeated or unexpected
  // window fails the comparison after the run.
  QStringList seen;
  QPixmap setupShot, accountsShot, signInShot;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << QString::fromLatin1(w->metaObject()->className());
    if (auto* setup = qobject_cast<DirectConnectSetupWindow*>(w)) {
      EXPECT_EQ(setup->windowTitle(), u"Direct Connect setup");
      EXPECT_EQ(setup->OKCancelButtonsContainer1->OKButton()->text(), u"Add");
      EXPECT_EQ(setup->ConnectionList->RowCount(), 0);
      setupShot = setup->grab();
      // Return presses Add, the default button.
      QTest::keyClick(setup, Qt::Key_Return);
      // The whole sign-in and linking sequence has run inside the key press above, so the new
      // connection is already listed. A failing ASSERT here leaves the lambda, not the test.
      ASSERT_EQ(setup->ConnectionList->RowCount(), 1);
      EXPECT_EQ(setup->ConnectionList->Cell(0, 0), u"Test Bank");
      setup->close();
    } else if (auto* fi = qobject_cast<DirectConnectFIWindow*>(w)) {
      // QApplication::focusWidget() is null without an active window, and the Tab steps below send
      // their keys to whatever it returns.
      activate(fi);
      CustomComboBox* combo = fi->FinancialInstitutionCombo;
      ASSERT_EQ(combo->count(), 2);
      EXPECT_EQ(combo->itemText(0), u"Another");  // sorted by name
      // Nothing is preselected, so the institution stored later can come from the typed name
      // alone.
      EXPECT_EQ(combo->currentIndex(), -1);
      EXPECT_EQ(fi->windowTitle(), u"Direct Connect setup");
      EXPECT_EQ(fi->UserLabel->text(), u"User ID:");
      // As a person types: the login, Tab, the password, Tab, the institution's name.
      EXPECT_TRUE(fi->UserField->hasFocus());
      // The blanks around the login are deliberate: the stored User is later expected to be
      // ofxuser without them.
      QTest::keyClicks(fi->UserField, QStringLiteral(" ofxuser "));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), fi->PasswordField->PasswordField());
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ofxpass"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), combo);
      // Typed in lower case; the combo must still settle on the entry spelled Test Bank, which is
      // checked after Return.
      QTest::keyClicks(combo, QStringLiteral("test bank"));
      signInShot = fi->grab();
      // Return presses OK (a first Return may take the offered name from the list).
      for (int i = 0; i < 2 && fi->isVisible(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(combo->currentText(), u"Test Bank");
      EXPECT_FALSE(fi->isVisible());
    } else if (auto* accounts = qobject_cast<DirectConnectAccountsWindow*>(w)) {
      ASSERT_EQ(accounts->AccountList->RowCount(), 3);
      EXPECT_EQ(accounts->AccountList->Cell(0, 0), u"Everyday checking 1001");
      // Finished refuses while nothing is linked.
      accounts->DoneButton->click();
      EXPECT_TRUE(accounts->isVisible());
      EXPECT_EQ(prompts->messages().last().text, u"You must link at least one account");
      // The pick dialog opens during this call and is answered by the last branch below, so row 0
      // is already linked when the next line looks at it.
      clickAction(accounts, 0);
      ASSERT_TRUE(accounts->RowCompleted(0));
      EXPECT_EQ(accounts->AccountList->Cell(0, 2), u"Household 4321");
      EXPECT_EQ(accounts->AccountList->ListIndex(), -1);
      accountsShot = accounts->grab();
      accounts->DoneButton->click();
    } else if (auto* pick = qobject_cast<DirectConnectPickAccountWindow*>(w)) {
      // The dialog gets the bank's bare account name; the list shows the same name with the number
      // 1001 appended.
      EXPECT_EQ(pick->mInitialName, u"Everyday checking");
      pick->AccountPopup->setCurrentIndex(pick->AccountPopup->findText(QStringLiteral("Household 4321")));
      // findText gives -1 when the label is missing, which clears the choice. Falling back to the
      // first entry lets OK go through, and a wrong account then shows up in the checks on
      // Household.
      if (pick->AccountPopup->currentIndex() < 0) pick->AccountPopup->setCurrentIndex(0);
      typeStartDate(pick, QStringLiteral("2/15/2025"));
      pick->OKCancelButtonsContainer1->OKButton()->click();
    }
  });
  // Returns after the setup window has closed, with the windows opened from it already handled;
  // the checks below depend on that.
  UI::OpenDirectConnectSetupWindow();
  QLocale::setDefault(before);
  // The pictures were grabbed while the windows were open. The results of saving are ignored, so
  // an unwritable /tmp does not fail the test.
  setupShot.save(QStringLiteral("/tmp/dc-setup.png"));
  accountsShot.save(QStringLiteral("/tmp/dc-accounts.png"));
  signInShot.save(QStringLiteral("/tmp/dc-signin.png"));

  EXPECT_EQ(seen, (QStringList{"DirectConnectSetupWindow", "DirectConnectFIWindow",
                               "DirectConnectAccountsWindow", "DirectConnectPickAccountWindow"}));
  EXPECT_TRUE(host.errors.isEmpty()) << errorMessages().join(u'\n').toStdString();
  EXPECT_EQ(prompts->messages().last().text, u"Success");
  // The connection row keeps no password; the keychain does.
  EXPECT_EQ(value(QStringLiteral("SELECT Password FROM OFXConnections")).toString(), QString());
  EXPECT_EQ(value(QStringLiteral("SELECT User FROM OFXConnections")).toString(), u"ofxuser");
  EXPECT_EQ(value(QStringLiteral("SELECT BillPayURL FROM OFXConnections")).toString(), server.url());
  // The item's account name is built as user@organisation/id followed by a blank and the host,
  // without the port.
  EXPECT_EQ(keychain.items.value({QStringLiteral("Coinwick Direct Connect"),
                                  QStringLiteral("ofxuser@Test Bank/1234 127.0.0.1")}),
            QByteArray("ofxpass"));
  // Here count simply fetches one integer, the ID of the sole connection, rather than a number of
  // rows.
  const qint64 connection = count(QStringLiteral("SELECT ID FROM OFXConnections"));
  EXPECT_EQ(count(QStringLiteral("SELECT OFXConnectionID FROM Accounts WHERE ID = ?"), {checking}),
            connection);
  // Joining with || yields NULL if one of the columns is NULL, so this single comparison also
  // proves that the five fields are filled. The typed 2/15/2025 is stored as 2025-02-15.
  EXPECT_EQ(value(QStringLiteral("SELECT OfxAccountNumber || '|' || OfxRoutingNumber || '|' || "
                                 "OfxBankAccountType || '|' || OfxAccountServiceType || '|' || "
                                 "OfxLastDate FROM Accounts WHERE ID = ?"),
                  {checking})
                .toString()
                .toStdString(),
            "1001|021000021|CHECKING|BANKING|2025-02-15");
}

TEST_F(SetupWindowsTest, aBankThatDemandsANewPasswordGetsItBeforeTheAccountsAreAsked) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*211")});
  // Must be set before Add is pressed, since the profile request is the first one the server gets.
  server.profilePinChangeFirst = true;
  bool accountsShown = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* fi = qobject_cast<DirectConnectFIWindow*>(w)) {
      QTest::keyClicks(fi->UserField, QStringLiteral("ofxuser"));
      QTest::keyClicks(fi->PasswordField->PasswordField(), QStringLiteral("ofxpass"));
      fi->FinancialInstitutionCombo->setCurrentIndex(0);
      fi->OKCancelButtonsContainer1->OKButton()->click();
    } else if (auto* ask = qobject_cast<DirectConnectChangePasswordWindow*>(w)) {
      // The bank wants a new password first, typed twice.
      activate(ask);
      EXPECT_TRUE(ask->NewPasswordField->hasFocus());
      QTest::keyClicks(ask->NewPasswordField, QStringLiteral("s3cret-new"));
      QTest::keyClick(ask->NewPasswordField, Qt::Key_Tab);
      QTest::keyClicks(ask->VerifyPasswordField, QStringLiteral("s3cret-new"));
      QTest::keyClick(ask->VerifyPasswordField, Qt::Key_Return);
      EXPECT_FALSE(ask->isVisible());
    } else if (auto* accounts = qobject_cast<DirectConnectAccountsWindow*>(w)) {
      // Recorded in a flag and checked after the run: an expectation placed only here would pass
      // silently if the accounts window never appeared.
      accountsShown = accounts->AccountList->RowCount() == 3;
      accounts->close();
    }
  });
  // Shown without blocking, so the test can still read its list after the click on Add has run the
  // inner windows to their end.
  DirectConnectSetupWindow setup;
  setup.show();
  setup.OKCancelButtonsContainer1->OKButton()->click();
  EXPECT_TRUE(accountsShown) << errorMessages().join(u'\n').toStdString();
  const QList<QByteArray> requests = server.requests();
  ASSERT_EQ(requests.size(), 3);  // profile, profile with the new password, account list
  // The second request carries the new password as the replacement, and the third signs on with
  // it, which shows that the change took effect before the accounts were asked for.
  EXPECT_TRUE(requests[1].contains("<NEWUSERPASS>s3cret-new</NEWUSERPASS>"));
  EXPECT_TRUE(requests[2].contains("<USERPASS>s3cret-new</USERPASS>"));
  EXPECT_EQ(keychain.items.value({QStringLiteral("Coinwick Direct Connect"),
                                  QStringLiteral("ofxuser@Test Bank/1234 127.0.0.1")}),
            QByteArray("s3cret-new"));
  EXPECT_FALSE(logText().contains(u"s3cret-new"));
  // The accounts window closed without Finished and the sign-in window cancelled: the
  // connection stays, and the setup window lists it once.
  EXPECT_EQ(setup.ConnectionList->RowCount(), 1);
  setup.close();
}

TEST_F(SetupWindowsTest, thePickDialogOffersOnlyUnlinkedAccountsAndTakesATypedDate) {
  // This row has no connection in the database. The dialog leaves it out because its ID is passed
  // in the list given to the constructor.
  const qint64 linked = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Linked', 0)"));
  const qint64 free = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Free', 0)"));
  // Both texts mean 1 March 2024, month first in one locale and day first in the other. Reading
  // either in the wrong order would give 3 January.
  const struct {
    const char* locale;
    const char* typed;
  } cases[] = {{"en_US", "3/1/2024"}, {"de_DE", "1.3.2024"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const QLocale before;
    QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    DirectConnectPickAccountWindow pick({linked}, QStringLiteral("BANKING"), QStringLiteral("Bank"));
    pick.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick));
    EXPECT_EQ(pick.AccountPopup->findData(linked), -1);
    ASSERT_NE(pick.AccountPopup->findData(free), -1);
    pick.AccountPopup->setCurrentIndex(pick.AccountPopup->findData(free));
    typeStartDate(&pick, QString::fromLatin1(c.typed));
    pick.OKCancelButtonsContainer1->OKButton()->click();
    QLocale::setDefault(before);
    EXPECT_EQ(pick.ButtonResult, 0);
    EXPECT_EQ(pick.RowTag, free);
    EXPECT_EQ(pick.StartDate, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
  }
}

// The pick dialog opened from each row of the accounts window proposes an account of the
// kind Add would make: the one with the institution's number first (whole or its last four
// digits, never one of another kind), else the first of the kind, none when the file has
// none. The file is in the wizard's order; Return links what is proposed.
TEST_F(SetupWindowsTest, eachRowsPickDialogProposesAnAccountOfItsOwnKindForReturn) {
  // The order of these inserts matters: Checking precedes Savings, so a proposal of Savings must
  // come from its digits and not from being first of its kind.
  const qint64 card = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Card', 1)"));
  const qint64 checking = insert(
      QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES ('Checking', 0, '4444')"));
  const qint64 savings = insert(
      QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES ('Savings', 0, '1001')"));
  const auto account = [](const char* type, const char* number) {
    OfxAccount a;
    a.accountServiceType = QString::fromLatin1(type);
    a.accountnumber = QString::fromLatin1(number);
    return a;
  };
  // Row 0: 1001 matches Savings, which beats the earlier Checking. Row 1: the number ends in 4444,
  // the digits of Checking, but that is Type 0, so Card is proposed. Row 2: no account of that
  // kind exists. Row 3: an empty service type counts as Type 0 and 9 matches nothing, so Checking
  // comes first.
  const struct {
    OfxAccount bank;
    qint64 proposed;  // -1: none
  } cases[] = {{account("BANKING", "1001"), savings},
               {account("CREDITCARD", "4111222233334444"), card},
               {account("INVESTMENT", "INV-77"), -1},
               {account("", "9"), checking}};
  // Filled in the order of cases, so a row number in the window is also the index of its case.
  QList<OfxAccount> banks;
  for (const auto& c : cases) banks << c.bank;
  const qint64 connection = addConnection();
  DirectConnectAccountsWindow w(banks, connection);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (int row = 0; row < int(std::size(cases)); ++row) {
    SCOPED_TRACE(row);
    // Starts at 0, which no case expects, so a dialog that never opened is told apart from one
    // that proposed nothing (-1).
    qint64 proposed = 0;
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      auto* pick = qobject_cast<DirectConnectPickAccountWindow*>(dialog);
      ASSERT_TRUE(pick);
      activate(pick);
      proposed = pick->AccountPopup->currentIndex() < 0
                     ? -1
                     : pick->AccountPopup->currentData().toLongLong();
      QTest::keyClick(pick, Qt::Key_Return);
      // With nothing proposed, Return is refused and the dialog stays open. Cancel then has to
      // close it, or the modal call would not return to clickAction.
      if (pick->isVisible()) {
        EXPECT_EQ(prompts->messages().last().text, u"Account cannot be blank");
        pick->OKCancelButtonsContainer1->CancelButton()->click();
      }
    });
    clickAction(&w, row);
    EXPECT_EQ(proposed, cases[row].proposed);
    EXPECT_EQ(w.RowCompleted(row), cases[row].proposed != -1);
    if (cases[row].proposed != -1) {
      // The linked account's ID is kept as the tag of column 2, the column that shows its name.
      EXPECT_EQ(w.AccountList->CellTag(row, 2).toLongLong(), cases[row].proposed);
    }
  }
  // Three of the four rows had a proposal and were linked; the investment row was cancelled.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Accounts WHERE OFXConnectionID = ?"),
                  {connection}),
            3);
  w.close();
}

TEST_F(SetupWindowsTest, unlinkingAsksFirstAndKeepsTheBanksTypes) {
  const qint64 connection = addConnection();
  const qint64 account = addLinkedAccount(connection);
  // Gives the account a last date, so that the NULL found after unlinking shows the column was
  // cleared and not just empty from the start.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OfxLastDate = '2025-01-01'"),
                     Data::CommitFlag::No);
  // A name and a number are enough for row 0 to be recognised as the account already linked.
  OfxAccount bank;
  bank.name = QStringLiteral("Everyday checking");
  bank.accountnumber = QStringLiteral("1001");
  OfxAccount other;
  other.accountnumber = QStringLiteral("77");
  DirectConnectAccountsWindow w({bank, other}, connection, true);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_TRUE(w.RowCompleted(0));
  EXPECT_FALSE(w.RowCompleted(1));
  // Without a name the label is the bare number.
  EXPECT_EQ(w.AccountList->Cell(1, 0), u"77");
  // The answer must be set before the click, since the question is asked and answered inside
  // clickAction.
  prompts->answerNo();
  clickAction(&w, 0);
  EXPECT_TRUE(w.RowCompleted(0));
  // The question names the account it unlinks and the bank's account it is linked to.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, u"Are you sure you want to proceed?");
  EXPECT_EQ(prompts->messages()[0].messageRequest.explanation,
            u"Unlink “Checking” from “Everyday checking 1001”?");
  prompts->answerYes();
  clickAction(&w, 0);
  EXPECT_FALSE(w.RowCompleted(0));
  EXPECT_EQ(w.AccountList->Cell(0, 2), QString());
  // Unlinking clears the connection and the last date but leaves the bank account type, as the
  // next checks show.
  EXPECT_TRUE(value(QStringLiteral("SELECT OFXConnectionID FROM Accounts WHERE ID = ?"), {account}).isNull());
  EXPECT_TRUE(value(QStringLiteral("SELECT OfxLastDate FROM Accounts WHERE ID = ?"), {account}).isNull());
  EXPECT_EQ(value(QStringLiteral("SELECT OfxBankAccountType FROM Accounts WHERE ID = ?"), {account}).toString(),
            u"CHECKING");
  // Cancelling the pick dialog links nothing.
  int picks = 0;
  UI::ScopedModalHandler handler([&](QWidget* dialog) {
    auto* pick = qobject_cast<DirectConnectPickAccountWindow*>(dialog);
    ASSERT_TRUE(pick);
    ++picks;
    pick->OKCancelButtonsContainer1->CancelButton()->click();
  });
  clickAction(&w, 1);
  EXPECT_EQ(picks, 1);
  EXPECT_FALSE(w.RowCompleted(1));
  // The keyboard does the same: Down to the second row, Space presses its Link.
  w.AccountList->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w.AccountList, Qt::Key_Down);
  QTest::keyClick(w.AccountList, Qt::Key_Space);
  // The key press does not run the action at once, so the test waits until the handler has counted
  // a second dialog.
  EXPECT_TRUE(QTest::qWaitFor([&] { return picks == 2; }));
  // Row 0 was unlinked and row 1 never linked, so Finished must refuse and the window stays until
  // it is closed directly.
  w.DoneButton->click();
  EXPECT_TRUE(w.isVisible());
  w.close();
}

TEST_F(SetupWindowsTest, deletingAConnectionUnlinksEveryAccountOfItInOneGo) {
  // Both connections carry the same name on purpose: only the ID can tell which one was deleted
  // and whose accounts were unlinked.
  const qint64 first = addConnection(QStringLiteral("102"), QStringLiteral("Same name"));
  const qint64 second = addConnection(QStringLiteral("102"), QStringLiteral("Same name"));
  const qint64 a = addLinkedAccount(second, QStringLiteral("A"));
  const qint64 b = addLinkedAccount(second, QStringLiteral("B"));
  const qint64 c = addLinkedAccount(first, QStringLiteral("C"));
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* setup = qobject_cast<DirectConnectSetupWindow*>(w);
    ASSERT_TRUE(setup);
    ASSERT_EQ(setup->ConnectionList->RowCount(), 2);
    // In this window the bar's Cancel button deletes the selected connection. Pressed with no row
    // selected, it just reports that.
    setup->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(prompts->messages().last().text, u"No item is selected");
    setup->ConnectionList->ListIndex(1);
    prompts->answerNo();
    setup->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(setup->ConnectionList->RowCount(), 2);
    prompts->answerYes();
    setup->OKCancelButtonsContainer1->CancelButton()->click();
    ASSERT_EQ(setup->ConnectionList->RowCount(), 1);
    // The row tag holds the connection's ID. Row 1 was deleted, so the connection added first must
    // remain.
    EXPECT_EQ(setup->ConnectionList->RowTag(0).toLongLong(), first);
    setup->close();
  });
  UI::OpenDirectConnectSetupWindow();
  // Both accounts of the deleted connection lose their link and account number, while the routing
  // number stays.
  for (qint64 id : {a, b}) {
    EXPECT_TRUE(value(QStringLiteral("SELECT OFXConnectionID FROM Accounts WHERE ID = ?"), {id}).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT OfxAccountNumber FROM Accounts WHERE ID = ?"), {id}).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT OfxRoutingNumber FROM Accounts WHERE ID = ?"), {id}).toString(),
              u"021000021");
  }
  EXPECT_EQ(count(QStringLiteral("SELECT OFXConnectionID FROM Accounts WHERE ID = ?"), {c}), first);
  // The login still has a connection, so its password stays.
  EXPECT_FALSE(keychain.items.isEmpty());

  // Its last connection deleted too, the password stays for a copy of the file that uses it.
  UI::ScopedModalHandler again([&](QWidget* w) {
    // The earlier handler is still in scope, but this window must reach the newer one: the first
    // insists on two rows and would fail with the one that is left.
    auto* setup = qobject_cast<DirectConnectSetupWindow*>(w);
    ASSERT_TRUE(setup);
    setup->ConnectionList->ListIndex(0);
    prompts->answerYes();
    setup->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(setup->ConnectionList->RowCount(), 0);
    setup->close();
  });
  UI::OpenDirectConnectSetupWindow();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OFXConnections"), {}), 0);
  // Looked up by login, organisation, id and addresses, with no connection row left in the file,
  // so the password can come only from the keychain.
  EXPECT_EQ(DirectConnect::ConnectionPassword("ofxuser", "Test Bank", "1234",
                                                         {server.url(), server.url(), server.url(), server.url()}), u"ofxpass");
}

}  // namespace
