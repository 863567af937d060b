// What the user does on the accounts page: presses on folders and rows, closes and reopens
// folders (remembered), the colours of amounts, the contextual menu, the double click, copying
// the list, and the View and Delete buttons with their refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QTest>

#include "AccountsPageFixture.h"
#include "Waits.h"
#include "ui/WindowOpeners.h"
#include "attachments/AttachmentWindow.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountWindow.h"
#include "platform/listbox/CellGraphics.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"

namespace {

using AccountsTest::AccountsPageFixture;

// Drives the accounts page through its handlers, keys and buttons, and checks the outcome in the
// list's rows, the stored preferences, the recorded messages and the data file. Accounts are
// written by SQL before showAccounts(), because the list is filled when the page is shown and
// doesn't see later SQL until it is filled again. Rows are looked up by tag with rowOf() after
// anything that may refill or shift the list, as row numbers don't survive a closed folder.
// Answers to prompts are given before the push that asks for them.
class AccountsPageCommandsTest : public AccountsPageFixture {
 protected:
  // The row's centre in the list's coordinates, as the press handler receives it.
  QPoint pointOf(int row) {
    // Scans down at x = 100 in steps of two pixels and answers four pixels below the first hit, so
    // the press falls inside the row and not on its upper edge. For a row starting at y = 41 the
    // first hit is 42 and the answer 46. Rows must therefore be more than five pixels high.
    for (int y = 0; y < list().height(); y += 2)
      if (list().RowFromXY(100, y) == row) return QPoint(100, y + 4);
    // A row outside the visible height has no point; (-1, -1) lies outside the list.
    return QPoint(-1, -1);
  }
  QStringList messages() {
    QStringList out;
    for (const auto& m : prompts->messages()) out.append(m.text);
    return out;
  }
};

// The handler's result separates the rows: false for an account, true for a folder, a total or a
// blank row.
TEST_F(AccountsPageCommandsTest, pressesToggleFoldersAndRefuseRowsWithoutAnAccount) {
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 5);
  showAccounts();
  const int folder = rowOf(QStringLiteral("bank folder"));
  ASSERT_TRUE(list().Expanded(folder));
  const int account = rowOf(QVariant::fromValue(bank));
  // One account gives the rows folder, account, total, blank. The last two have no account tag to
  // search for, so they are reached by counting on from the account.
  const int total = account + 1;
  const int blank = total + 1;

  EXPECT_FALSE(page().AccountsList_MouseDown(pointOf(account).x(), pointOf(account).y()));
  EXPECT_TRUE(page().AccountsList_MouseDown(pointOf(total).x(), pointOf(total).y()));
  EXPECT_TRUE(page().AccountsList_MouseDown(pointOf(blank).x(), pointOf(blank).y()));
  // A press on the folder closes it and the choice is remembered for the next fill.
  EXPECT_TRUE(page().AccountsList_MouseDown(pointOf(folder).x(), pointOf(folder).y()));
  EXPECT_FALSE(list().Expanded(folder));
  EXPECT_FALSE(Preferences::AccountsBankExpanded);
  EXPECT_EQ(list().RowCount(), 2);  // the folder and its blank row
  // Fills the list again, so the folder can come back closed only from the stored preference.
  showAccounts();
  EXPECT_FALSE(list().Expanded(rowOf(QStringLiteral("bank folder"))));
  // The bank folder is the first row. This second press reopens it, which gives the account a row
  // to be found by again.
  page().AccountsList_MouseDown(pointOf(0).x(), pointOf(0).y());
  EXPECT_TRUE(Preferences::AccountsBankExpanded);
  EXPECT_GE(rowOf(QVariant::fromValue(bank)), 0);
}

// Closing the folder of the selected account selects that folder, never the blank row that
// follows; a folder closed elsewhere leaves the selection on its account.
TEST_F(AccountsPageCommandsTest, closingTheSelectedAccountsFolderSelectsTheFolder) {
  // Types 0 and 1 put the two accounts in different folders, so closing the bank folder hides
  // Checking but not Visa.
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 5);
  const qint64 visa = addAccount(QStringLiteral("Visa"), 1, 0);
  showAccounts();
  const auto press = [&](int row) {
    page().AccountsList_MouseDown(pointOf(row).x(), pointOf(row).y());
  };
  list().ListIndex(rowOf(QVariant::fromValue(visa)));
  press(rowOf(QStringLiteral("bank folder")));
  // The selection is kept by account, not by number: Visa's row is looked up again because closing
  // a folder can shift the rows of the others.
  EXPECT_EQ(list().ListIndex(), rowOf(QVariant::fromValue(visa)));
  // Opens the folder again, since Checking has a row to select only while it is open.
  press(rowOf(QStringLiteral("bank folder")));

  list().ListIndex(rowOf(QVariant::fromValue(checking)));
  // This number stays good after the press, because closing a folder takes away only rows below
  // it.
  const int folder = rowOf(QStringLiteral("bank folder"));
  press(folder);
  ASSERT_FALSE(list().Expanded(folder));
  EXPECT_EQ(list().ListIndex(), folder);
  // Exactly one selected row: the selection was moved to the folder, not added to.
  EXPECT_EQ(list().SelCount(), 1);
}

TEST_F(AccountsPageCommandsTest, amountsAreColouredBySignUnlessSelected) {
  // Without transactions the balances are the opening ones, -5 and 5, so column 1 has one amount
  // of each sign.
  const qint64 owed = addAccount(QStringLiteral("Card"), 1, -5);
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 5);
  showAccounts();
  // Paints one cell on a pixmap, starting from the marker colour (1, 2, 3), and reads the text
  // colour back. Getting the marker back means that the handler left the colour alone. It must
  // return false for each cell tried here, whether it changed the colour or not.
  auto colour = [&](int row, int column) {
    QPixmap canvas(100, 30);
    QPainter painter(&canvas);
    Platform::CellGraphics g(painter, 100, 30, QFont(), QColor(1, 2, 3));
    EXPECT_FALSE(page().AccountsList_CellTextPaint(g, row, column, 0, 0));
    return g.ForeColor();
  };
  const int card = rowOf(QVariant::fromValue(owed));
  const int plain = rowOf(QVariant::fromValue(bank));
  EXPECT_EQ(colour(card, 1), Preferences::ToQColor(Preferences::DebitColor));
  EXPECT_EQ(colour(plain, 1), Preferences::ToQColor(Preferences::CreditColor));
  EXPECT_EQ(colour(plain, 0), QColor(1, 2, 3));
  EXPECT_EQ(colour(rowOf(QStringLiteral("bank folder")), 0), QColor(0x33, 0x33, 0x33));
  // Selecting the row is the only change since the debit colour was seen, so the marker below
  // shows that the selection alone switches the colouring off.
  list().ListIndex(card);
  EXPECT_EQ(colour(card, 1), QColor(1, 2, 3));
}

TEST_F(AccountsPageCommandsTest, theContextualMenuFollowsTheSelectedRow) {
  const qint64 withSite = addAccount(QStringLiteral("Bank"), 0, 5);
  // The menu offers the command for this address too; the refusal comes only when the command
  // runs.
  exec(QStringLiteral("UPDATE Accounts SET Website = 'file:///etc/passwd' WHERE ID = ?"),
       {withSite});
  const qint64 noSite = addAccount(QStringLiteral("Cash"), 2, 5);
  showAccounts();
  // Builds a new menu for each call, as its entries are made for the row selected at that moment.
  // A plus or minus after each name lets one comparison check the order and the enabled state
  // together.
  auto enabled = [&] {
    QMenu menu;
    EXPECT_TRUE(page().AccountsList_ConstructContextualMenu(menu, 0, 0));
    QStringList out;
    for (QAction* a : menu.actions())
      out.append(a->objectName() + (a->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")));
    return out;
  };
  // Nothing is selected after the fill: the four entries are listed but disabled.
  EXPECT_EQ(enabled(), (QStringList{"GoToWebsiteAccount-", "FileAttachment-", "EditAccount-",
                                    "ViewRegister-"}));
  list().ListIndex(rowOf(QVariant::fromValue(noSite)));
  EXPECT_EQ(enabled(), (QStringList{"GoToWebsiteAccount-", "FileAttachment+", "EditAccount+",
                                    "ViewRegister+"}));
  list().ListIndex(rowOf(QVariant::fromValue(withSite)));
  EXPECT_EQ(enabled().first(), QStringLiteral("GoToWebsiteAccount+"));
  // A stored address of another scheme never reaches the desktop.
  page().RunListCommand(QStringLiteral("GoToWebsiteAccount"));
  EXPECT_TRUE(desktop->addresses.isEmpty());
  // The list isn't filled again after this update, so the command has to read the address from the
  // file when it runs. An address without a scheme is opened as https.
  exec(QStringLiteral("UPDATE Accounts SET Website = 'example.com/bank' WHERE ID = ?"), {withSite});
  page().RunListCommand(QStringLiteral("GoToWebsiteAccount"));
  ASSERT_EQ(desktop->addresses.size(), 1);
  EXPECT_EQ(desktop->addresses[0].scheme(), QStringLiteral("https"));

  page().RunListCommand(QStringLiteral("ViewRegister"));
  // In the window's page numbers 4 is the register and 5 the accounts page.
  EXPECT_EQ(window->CurrentPage, 4);
  EXPECT_EQ(window->CurrentAccountID(), withSite);
}

TEST_F(AccountsPageCommandsTest, aDoubleClickViewsTheAccountOrOpensItsAttachments) {
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 5);
  showAccounts();
  const int row = rowOf(QVariant::fromValue(bank));
  list().ListIndex(row);
  // The double click handler takes no position, so the real cursor is moved first. x = 200 is
  // clear of the attachment mark, x = 25 further down is on it.
  QCursor::setPos(list().mapToGlobal(QPoint(200, pointOf(row).y())));
  page().AccountsList_DoubleClick();
  EXPECT_EQ(window->CurrentPage, 5);  // only after 50 ms
  ASSERT_WAIT_EQ(window->CurrentPage, 4, 5000);
  EXPECT_EQ(window->CurrentAccountID(), bank);

  // On the attachment mark of an account with attachments: its attachments, not its register.
  exec(QStringLiteral("INSERT INTO Attachments (AccountID, Name) VALUES (?, 'a.pdf')"), {bank});
  // Returns from the register to the accounts page and fills the list again, so that it knows of
  // the attachment just inserted.
  showAccounts();
  const int marked = rowOf(QVariant::fromValue(bank));
  list().ListIndex(marked);
  QCursor::setPos(list().mapToGlobal(QPoint(25, pointOf(marked).y())));
  // Where the platform didn't move the cursor, the double click would test another spot, so the
  // test stops here.
  ASSERT_EQ(list().mapFromGlobal(QCursor::pos()).x(), 25);
  QList<qint64> attachmentsOf;
  // Installed before the double click, because the window opens only while the wait below runs
  // events. It is declared after attachmentsOf, which it refers to, and so is destroyed before it.
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* w = dynamic_cast<AttachmentWindow*>(shown)) attachmentsOf.append(w->AccountID);
  });
  page().AccountsList_DoubleClick();
  ASSERT_WAIT_EQ(attachmentsOf.size(), 1, 5000);
  EXPECT_EQ(attachmentsOf[0], bank);
  EXPECT_EQ(window->CurrentPage, 5);
}

TEST_F(AccountsPageCommandsTest, theKeyboardOpensARowByReturnAndTabsOnToTheButtonsAndSidebar) {
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 5);
  showAccounts();
  // Widgets have the keyboard focus only in an active window, so activation is awaited before the
  // focus is checked.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  list().setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(list().hasFocus());

  // Tab leaves the list for the sidebar, then the page in reading order: the buttons in their
  // row's order above the list, then the list again.
  QStringList reached;
  // Seven Tabs make a full round: the sidebar, five buttons, and the list again. Each key goes to
  // the widget that has the focus at that moment, or the round would not advance.
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.append(QApplication::focusWidget()->objectName());
  }
  EXPECT_EQ(reached, (QStringList{"ShortcutsList", "ViewAccountButton", "AddAccountButton",
                                  "EditAccountButton", "DeleteAccountButton", "ImportBtn1",
                                  "AccountsList"}));

  // Return on a folder closes it; on an account it shows the account's register.
  list().setFocus(Qt::TabFocusReason);
  const int folder = rowOf(QStringLiteral("bank folder"));
  list().ListIndex(folder);
  QTest::keyClick(&list(), Qt::Key_Return);
  EXPECT_FALSE(list().Expanded(folder));
  // The second Return reopens the folder, so that the account has a row to select.
  QTest::keyClick(&list(), Qt::Key_Return);
  ASSERT_TRUE(list().Expanded(folder));
  list().ListIndex(rowOf(QVariant::fromValue(bank)));
  QTest::keyClick(&list(), Qt::Key_Return);
  EXPECT_EQ(window->CurrentPage, 4);
  EXPECT_EQ(window->CurrentAccountID(), bank);
  // Return on the folder must not have ended in the "No item is selected" refusal either.
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

TEST_F(AccountsPageCommandsTest, copyPutsEveryRowOnTheClipboard) {
  addAccount(QStringLiteral("Bank"), 0, 5);
  showAccounts();
  page().AccountsList_EditCopy();
  const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  // Stops before the fixed indexes below could run past the end; the four lines are the header,
  // the folder, the account and its total.
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("\"Account\"\t\"Balance\"\t\"Cleared balance\"\t"
                                     "\"Last reconcile\"\t\"Remaining credit\""));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"BANK ACCOUNTS\"")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"Bank\"\t\"$ 5.00\"")));
}

TEST_F(AccountsPageCommandsTest, buttonsRefuseRowsThatAreNoAccount) {
  addAccount(QStringLiteral("Bank"), 0, 5);
  // The closed account goes to a folder of its own, tagged "closed", and adds no row to the bank
  // folder.
  addAccount(QStringLiteral("Old"), 0, 5, {}, 0, true);
  showAccounts();
  const int bankRow = rowOf(QStringLiteral("bank folder"));
  // Only the open account stands between the folder and its total, hence the two.
  const int folderTotal = bankRow + 2;
  for (const int row : {-1, bankRow, folderTotal, rowOf(QStringLiteral("closed"))}) {
    SCOPED_TRACE(row);
    // Starts the count afresh for each row, so that exactly three refusals are expected, one a
    // button.
    prompts->asked.clear();
    list().ListIndex(row);
    page().ViewAccountButton->Push();
    page().EditAccountButton->Push();
    page().DeleteAccountButton->Push();
    // Delete refuses like the others before it would ask for a confirmation, so no answer is
    // prepared.
    EXPECT_EQ(messages(), QStringList(3, QStringLiteral("No item is selected")));
    EXPECT_EQ(window->CurrentPage, 5);
  }
}

TEST_F(AccountsPageCommandsTest, editRecordsThroughTheEditorAndRefreshesOnlyAfterARecord) {
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 5);
  showAccounts();
  // Listed as the program lists its main windows, so the editor's change notice reaches it.
  app().MainWindows.append(window.get());
  // Takes the window off the list however the test ends, a failed ASSERT included.
  const auto unlist = qScopeGuard([&] { app().MainWindows.removeAll(window.get()); });
  // A change behind the page's back shows only when the page refreshes.
  exec(QStringLiteral("UPDATE Accounts SET InitialBalance = 7 WHERE ID = ?"), {bank});
  {
    UI::ScopedModalHandler cancel([](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    page().AddAccountButton->Push();
  }
  // The file already holds 7, so $ 5.00 proves that the cancelled editor caused no new fill.
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(bank)), 1), QStringLiteral("$ 5.00"));

  list().ListIndex(rowOf(QVariant::fromValue(bank)));
  {
    // Runs while Push() is still waiting for the editor, so the record is done when Push()
    // returns. An ASSERT in here leaves only the lambda, not the test.
    UI::ScopedModalHandler rename([](QWidget* shown) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(shown);
      ASSERT_TRUE(editor);
      editor->NameField->setText(QStringLiteral("Main bank"));
      editor->RecordButtonsContainer1->RecordButton()->click();
    });
    page().EditAccountButton->Push();
  }
  const int row = rowOf(QVariant::fromValue(bank));
  EXPECT_EQ(list().Cell(row, 0), QStringLiteral("Main bank"));
  // The 7 written by SQL appears together with the new name: the row was read again from the file,
  // not patched with the edited field.
  EXPECT_EQ(list().Cell(row, 1), QStringLiteral("$ 7.00"));
}

TEST_F(AccountsPageCommandsTest, theImportMenuOpensTheImportOfTheChosenKind) {
  // Without the import windows (whatever an earlier test installed), each opener says which
  // window it lacks.
  struct Restore {
    // Copies the whole table when the struct is made; the destructor puts it back, also when an
    // ASSERT ends the test early.
    UI::WindowOpeners saved = UI::windowOpeners();
    ~Restore() { UI::windowOpeners() = saved; }
  } restore;
  for (const char* name : {"ImportOFXWindow", "ImportQIFWindow", "ImportCSVWindow"})
    UI::windowOpeners().Unregister(QLatin1String(name));
  showAccounts();
  EXPECT_TRUE(page().ImportBtn1->text().endsWith(QStringLiteral(" \u25BE")));
  // Tags follow the importers, not the order: the first item is OFX, the second QIF.
  popupAnswers = {1, 0, 2, std::nullopt};
  // Each push uses up one answer: 1 leads to the OFX message, 0 to QIF and 2 to CSV, while the
  // empty one is a menu left without a choice. So four menus open but only three messages appear.
  for (int i = 0; i < 4; ++i) page().ImportBtn1->Push();
  ASSERT_EQ(messages().size(), 3);
  EXPECT_TRUE(messages()[0].contains(QLatin1String("OFX/QFX/QBO")));
  EXPECT_TRUE(messages()[1].contains(QLatin1String("QIF/QMTF")));
  EXPECT_TRUE(messages()[2].contains(QLatin1String("CSV")));
  EXPECT_EQ(menus.size(), 4);
}

TEST_F(AccountsPageCommandsTest, deleteRemovesAnUnusedAccountWithItsAttachments) {
  const qint64 used = addAccount(QStringLiteral("Used"), 0, 0);
  addTx(used, QDate(2025, 1, 1), 5, 0);
  const qint64 unused = addAccount(QStringLiteral("Unused"), 0, 0);
  exec(QStringLiteral("INSERT INTO Attachments (AccountID, Name) VALUES (?, 'a.pdf')"), {unused});
  showAccounts();

  list().ListIndex(rowOf(QVariant::fromValue(used)));
  // Yes is ready in advance, so only the in-use check can be what keeps the account.
  prompts->answerYes();
  page().DeleteAccountButton->Push();
  EXPECT_EQ(messages().last(), Strings::kTheAccountIsInUse());
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {used}), 1);

  // Answered No: nothing changes.
  list().ListIndex(rowOf(QVariant::fromValue(unused)));
  prompts->answerNo();
  page().DeleteAccountButton->Push();
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {unused}), 1);

  prompts->answerYes();
  // The account is still selected after the No, so it isn't selected again.
  page().DeleteAccountButton->Push();
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {unused}), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Attachments")), 0);
  EXPECT_EQ(rowOf(QVariant::fromValue(unused)), -1);
  // The selection must not pass to a neighbouring row, which a second press on Delete would then
  // hit.
  EXPECT_EQ(list().ListIndex(), -1);
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(AccountsPageCommandsTest, aFailedDeleteRollsEverythingBack) {
  const qint64 unused = addAccount(QStringLiteral("Unused"), 0, 0);
  showAccounts();
  // The attachments' table is gone, so the delete fails after the in-use check.
  exec(QStringLiteral("DROP TABLE Attachments"));
  list().ListIndex(rowOf(QVariant::fromValue(unused)));
  prompts->answerYes();
  page().DeleteAccountButton->Push();
  // The failure is reported to the host. The account must then still be in both the file and the
  // list, with no transaction left open.
  EXPECT_FALSE(host.errors.isEmpty());
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {unused}), 1);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_GE(rowOf(QVariant::fromValue(unused)), 0);
}

}  // namespace
