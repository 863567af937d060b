// The register's commands that act on rows in place, on a main window over a real data file:
// accept downloaded, go to the other side of a transfer, go to a payee's web site, split, and
// the bulk set of a field; and pictures of the register around them.
#include <QTest>

#include "CommandsFixture.h"
#include "Pictures.h"
#include "Waits.h"
#include "platform/searchfield/SearchField.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"

namespace {

using CommandsTest::RegisterCommandsTest;

// Set Category from the menu, the category (or account) of this id chosen in the window.
template <class Window>
bool setCategoryTo(Window& window, qint64 id) {
  UI::ScopedModalHandler choose([id](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    const int row = int(UI::GetPopupRowFromTag(bulk->Combo, id));
    ASSERT_GE(row, 0);
    bulk->Combo->setCurrentIndex(row);
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  return window.HandleMenuCommand(QStringLiteral("SetCategory"));
}

// What the status bar's left part says, without its lead and mark.
QString statusSays(MainWindow& w) {
  QString text = w.StatusBar1->Text(0).trimmed();
  if (text.startsWith(QStringLiteral("ⓘ "))) text = text.mid(2);
  return text;
}

// ---- Accept downloaded ---------------------------------------------------------------------

TEST_F(RegisterCommandsTest, acceptingClearsTheMarkAndLeavesTheDownloadedOnlyView) {
  const QString marked =
      QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE PlaidTransactionID = 1");
  // In the normal view the rows stay where they are.
  open(501);
  select({QStringLiteral("1")});
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("AcceptDownloadedTransaction")));
  EXPECT_EQ(count(marked), 1);
  EXPECT_GE(rowOf(QStringLiteral("1")), 0);

  // In the downloaded-only view the accepted row disappears; a failure keeps mark and row.
  exec("UPDATE Transactions SET PlaidTransactionID = 1 WHERE ID = 1");
  Preferences::OnlyDownloadedTransactions = true;
  open(501);
  ASSERT_EQ(list()->RowCount(), 2);
  exec("CREATE TRIGGER refuse BEFORE UPDATE ON Transactions BEGIN SELECT RAISE(ABORT, 'no'); END");
  select({QStringLiteral("1"), QStringLiteral("2")});
  window->_AcceptDownloadedTransaction_Action();
  EXPECT_EQ(count(marked), 2);
  EXPECT_EQ(list()->RowCount(), 2);
  EXPECT_FALSE(host.errors.isEmpty());
  EXPECT_FALSE(db->InTransaction());

  exec("DROP TRIGGER refuse");
  select({QStringLiteral("2")});
  window->_AcceptDownloadedTransaction_Action();
  EXPECT_EQ(count(marked), 1);
  ASSERT_EQ(list()->RowCount(), 1);
  EXPECT_EQ(list()->RowTag(0).toString(), QStringLiteral("1"));
  Preferences::OnlyDownloadedTransactions = false;
}

// ---- Go to transfer and web site -----------------------------------------------------------

TEST_F(RegisterCommandsTest, goToTransferOpensTheOtherSideWithItsRowSelected) {
  struct Case {
    qint64 from;
    const char* tag;
    qint64 expectedAccount;   // the register shown afterwards
    const char* expectedRow;  // selected there; null: the command did nothing
  };
  const Case cases[] = {
      {501, "2", 502, "2"},      // the sending side of a transfer
      {502, "2", 501, "2"},      // the receiving side
      {502, "3;802", 501, "3"},  // a split line: its transaction's own register
      {501, "3", 501, nullptr},  // the split transaction in its own register
      {501, "5", 501, nullptr},  // an ordinary category
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    open(c.from);
    select({QString::fromLatin1(c.tag)});
    const int before = list()->ListIndex();
    EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("GoToTransfer")));
    EXPECT_EQ(window->CurrentAccountID(), c.expectedAccount);
    if (c.expectedRow)
      EXPECT_EQ(list()->RowTag(list()->ListIndex()).toString(), QLatin1String(c.expectedRow));
    else
      EXPECT_EQ(list()->ListIndex(), before);
  }
}

TEST_F(RegisterCommandsTest, onlyWebAddressesOfPayeesOpen) {
  Platform::Desktop::RecordingHandler desktop;
  open(501);
  select({QStringLiteral("1")});  // ABC Store: shop.example.com, stored without a scheme
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("GoToWebsite")));
  ASSERT_EQ(desktop.addresses.size(), 1);
  EXPECT_EQ(desktop.addresses[0], QUrl(QStringLiteral("https://shop.example.com")));

  select({QStringLiteral("3")});  // a file path stored as the web site is refused
  window->_GoToWebsite_Action();
  select({QStringLiteral("2")});  // no payee
  window->_GoToWebsite_Action();
  EXPECT_EQ(desktop.addresses.size(), 1);
}

// ---- Split ---------------------------------------------------------------------------------

class FakeForm : public ButtonResultWindow {};

TEST_F(RegisterCommandsTest, splitOpensTheSelectedRowAndNeverLeavesTheFlagBehind) {
  Preferences::ShowFutureTransactions = 1;
  exec(
      "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, AccountID, PayeeID, "
      "CategoryID, Withdrawal, Repeat) VALUES (71, '2026-01-15', 1, 501, 601, 503, 12, "
      "'2,0,15')");
  Transactions::InstallTransactionWindows();
  QStringList opened;
  bool flagWhenOpened = false;
  Transactions::RegisterHost(Transactions::HostKind::Form,
                             [&](const Transactions::HostRequest& r) -> ButtonResultWindow* {
                               opened << r.request.itemId;
                               flagWhenOpened = app().SplitTransaction;
                               return new FakeForm();
                             });
  UI::ScopedModalHandler closeAtOnce([](QWidget*) {});
  open(501);

  select({QStringLiteral("5")});
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("SplitTransaction")));
  EXPECT_TRUE(app().SplitTransaction);
  // The register's deferred open runs once, however late its timer fires.
  ASSERT_WAIT_EQ(window->DoubleClickTimer->RunMode(), 0, 20000);
  EXPECT_EQ(opened, QStringList{QStringLiteral("5")});
  EXPECT_TRUE(flagWhenOpened);  // the form that opens finds the request
  EXPECT_FALSE(app().SplitTransaction);

  // A projected row opens no transaction form: the request does not wait for the next one.
  select({QStringLiteral("reminder;71")});
  window->_SplitTransaction_Action();
  EXPECT_WAIT_EQ(window->DoubleClickTimer->RunMode(), 0, 20000);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_FALSE(app().SplitTransaction);
}

// ---- Bulk set ------------------------------------------------------------------------------

TEST_F(RegisterCommandsTest, theEditButtonsSetMemoTypesIntoTheBulkWindowAndKeepsTheSelection) {
  open(501);
  select({QStringLiteral("1"), QStringLiteral("5")});
  QString title;
  UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    title = bulk->windowTitle();
    ASSERT_TRUE(bulk->Field->isVisibleTo(bulk));
    QTest::keyClicks(bulk->Field, QStringLiteral("  checked twice "));
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  window->registerPage()->RunEditItem(int(RegisterPane::EditItem::SetMemo), QString());
  EXPECT_EQ(title, QStringLiteral("Set Memo"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Memo = 'checked twice'")),
            2);
  EXPECT_EQ(val(QStringLiteral("SELECT Memo FROM Transactions WHERE ID = 2")),
            QVariant(QStringLiteral("to savings")));
  EXPECT_EQ(list()->SelCount(), 2);
  EXPECT_TRUE(list()->Selected(rowOf(QStringLiteral("1"))));
  EXPECT_TRUE(list()->Selected(rowOf(QStringLiteral("5"))));
  // Nothing was left: the job ends saying what it did in the status bar, no message asked.
  EXPECT_TRUE(askedTexts().isEmpty());
  EXPECT_EQ(statusSays(*window), QStringLiteral("The memo was set on 2 transactions."));
  // The note gives way once the user goes on: a click on another row.
  const QModelIndex payee =
      list()->model()->index(rowOf(QStringLiteral("2")), int(list()->Columns().payee));
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(payee).center());
  QCoreApplication::processEvents();
  ASSERT_EQ(list()->SelCount(), 1);
  EXPECT_TRUE(statusSays(*window).startsWith(UI::SmartTitleCase(Strings::kTransactionCount())))
      << statusSays(*window).toStdString();
}

TEST_F(RegisterCommandsTest, aCancelledBulkSetAndAnEmptySelectionChangeNothing) {
  open(501);
  select({QStringLiteral("5")});
  UI::ScopedModalHandler cancel([](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    bulk->Combo->setEditText(QStringLiteral("never"));
    bulk->OKCancelButtonsContainer1->CancelButton()->click();
  });
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("SetNumber")));
  list()->ListIndex(-1);
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("SetMemo")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Number = 'never' OR "
                                 "Memo = 'never'")),
            0);
  EXPECT_EQ(askedTexts(), QStringList{Strings::kNoItemIsSelected()});
  // A cancel and an empty selection are no job done: the page's own text stays.
  EXPECT_FALSE(statusSays(*window).contains(QStringLiteral("changed")));
  EXPECT_FALSE(statusSays(*window).contains(QStringLiteral(" set on ")));
}

// The register's Set Category goes the Find window's way: the split transaction keeps its
// lines, and the message counts the rows set and names the one left and why.
TEST_F(RegisterCommandsTest, aBulkCategorySaysWhichRowsItSetAndWhichSplitItLeft) {
  open(501);
  select({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")});
  EXPECT_TRUE(setCategoryTo(*window, 503));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE CategoryID = 503")), 2);
  EXPECT_EQ(val(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = 3")), QVariant());
  EXPECT_EQ(askedTexts(),
            QStringList{QStringLiteral(
                "The category was set on 2 of 3 transactions.\n\nLeft unchanged:\n1 split "
                "transaction: the categories of a split transaction are on its split lines; "
                "change them in the split editor.")});
  EXPECT_EQ(statusSays(*window),
            QStringLiteral("The category was set on 2 of 3 transactions; left unchanged: 1 split "
                           "transaction."));
}

// A split and rows that would need an exchange rate: one message names both reasons, where the
// data layer used to say the second one in a message of its own.
TEST_F(RegisterCommandsTest, aBulkCategoryTellsEveryReasonInOneMessage) {
  exec("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES (506, 'Euro', 0, "
       "(SELECT ID FROM Currencies WHERE Code = 'EUR'), 0)");
  ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = 506 AND CurrencyID IS "
                                 "NOT NULL")),
            1);
  open(501);
  select({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")});
  EXPECT_TRUE(setCategoryTo(*window, 506));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE CategoryID = 506")), 0);
  EXPECT_EQ(askedTexts(),
            QStringList{QStringLiteral(
                "The category was set on 0 of 3 transactions.\n\nLeft unchanged:\n1 split "
                "transaction: the categories of a split transaction are on its split lines; "
                "change them in the split editor.\n2 transfers to an account in another "
                "currency: it needs an exchange rate.")});
  EXPECT_EQ(statusSays(*window),
            QStringLiteral("Nothing was changed; left unchanged: 1 split transaction, 2 transfers "
                           "without an exchange rate."));
}

TEST_F(RegisterCommandsTest, setDateTakesAWholeDateTypedInTheUsersLocale) {
  struct Case {
    const char* locale;
    const char* typed;
    QDate expected;
  };
  const Case cases[] = {{"en_US", "3/1/2026", QDate(2026, 3, 1)},
                        {"de_DE", "2.3.2026", QDate(2026, 3, 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    open(501);
    select({QStringLiteral("5")});
    UI::ScopedModalHandler typeAndOk([&](QWidget* shown) {
      auto* bulk = dynamic_cast<BulkWindow*>(shown);
      ASSERT_TRUE(bulk && bulk->CustomDateControl1);
      bulk->show();
      bulk->CustomDateControl1->setFocus();
      QTest::keyClicks(bulk->CustomDateControl1, QString::fromLatin1(c.typed));
      bulk->OKCancelButtonsContainer1->OKButton()->click();
    });
    EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("SetDate")));
    EXPECT_EQ(val(QStringLiteral("SELECT date(TransactionDate) FROM Transactions WHERE ID = 5")),
              QVariant(c.expected.toString(Qt::ISODate)));
    // The register is in date order again, the changed row still selected.
    EXPECT_EQ(list()->RowTag(list()->ListIndex()).toString(), QStringLiteral("5"));
    EXPECT_EQ(list()->ListIndex(), list()->RowCount() - 1);
  }
  QLocale::setDefault(QLocale::c());
}

// A bulk set is one change of the file: the register shows it once, through the notice, with
// every row the user had selected still selected (the split it left as well), the list where it
// was scrolled, the new category in the rows and the transfer's other side at its new balance.
TEST_F(RegisterCommandsTest, aBulkSetIsShownOnceKeepingTheSelectionAndTheScrollPlace) {
  // Sixty one-dollar rows before the fixture's, so the register scrolls.
  QStringList fillers;
  for (int i = 0; i < 60; ++i)
    fillers << QStringLiteral("(%1, 501, '%2 00:00:00', 1, 'filler')")
                   .arg(100 + i)
                   .arg(QDate(2025, 10, 1).addDays(i).toString(Qt::ISODate));
  exec(("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, Memo) VALUES " +
        fillers.join(u','))
           .toUtf8()
           .constData());
  open(501);
  const QStringList chosen{QStringLiteral("110"), QStringLiteral("112"), QStringLiteral("3"),
                           QStringLiteral("5")};
  select(chosen);
  list()->ScrollPosition(8);
  const int scroll = list()->ScrollPosition();
  ASSERT_GT(scroll, 0);
  const int category = list()->Columns().category;
  const auto shown = [&](const QString& tag) { return list()->Cell(rowOf(tag), category); };
  const QString split = shown(QStringLiteral("3"));
  const QString savings = shown(QStringLiteral("2"));  // the fixture's transfer to Savings
  ASSERT_NE(shown(QStringLiteral("110")), savings);
  const int refreshes = window->mRefreshes;

  EXPECT_TRUE(setCategoryTo(*window, 502));

  EXPECT_EQ(window->mRefreshes, refreshes + 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE CategoryID = 502")), 4);
  EXPECT_EQ(list()->SelCount(), 4);
  for (const QString& tag : chosen) EXPECT_TRUE(list()->Selected(rowOf(tag))) << tag.toStdString();
  EXPECT_EQ(list()->ScrollPosition(), scroll);
  for (const QString& tag : {QStringLiteral("110"), QStringLiteral("112"), QStringLiteral("5")})
    EXPECT_EQ(shown(tag), savings) << tag.toStdString();
  EXPECT_EQ(shown(QStringLiteral("3")), split);
  // Savings: the 300 transfer and the 40 split line, then 1 + 1 + 20 moved in. Checking keeps
  // 1000 + 2500 - 300 - 100 - 20 - 60.
  EXPECT_EQ(cached(502), money(340 + 22));
  EXPECT_EQ(cached(501), money(3020));
}

// The rows a search found and the user set a field on stay as they were: the search, its rows
// and the selection among them.
TEST_F(RegisterCommandsTest, aBulkSetOnSearchedRowsKeepsTheSearch) {
  open(501);
  RegisterPage& page = *window->registerPage();
  QTest::keyClicks(page.sfRegister, QStringLiteral("ABC Store"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.tmrSearch->RunMode() == 0; }, 20000));
  QCoreApplication::processEvents();
  ASSERT_EQ(list()->RowCount(), 2);  // the salary and the lunch
  select({QStringLiteral("1"), QStringLiteral("5")});
  UI::ScopedModalHandler typeAndOk([](QWidget* shown) {
    auto* bulk = dynamic_cast<BulkWindow*>(shown);
    ASSERT_TRUE(bulk);
    QTest::keyClicks(bulk->Field, QStringLiteral("checked"));
    bulk->OKCancelButtonsContainer1->OKButton()->click();
  });
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("SetMemo")));
  EXPECT_EQ(page.sfRegister->text(), QStringLiteral("ABC Store"));
  EXPECT_EQ(list()->RowCount(), 2);
  EXPECT_EQ(list()->SelCount(), 2);
  for (const QString& tag : {QStringLiteral("1"), QStringLiteral("5")}) {
    ASSERT_GE(rowOf(tag), 0) << tag.toStdString();
    EXPECT_TRUE(list()->Selected(rowOf(tag))) << tag.toStdString();
    EXPECT_EQ(list()->Cell(rowOf(tag), list()->Columns().memo), QStringLiteral("checked"));
  }
}

// ---- Pictures ------------------------------------------------------------------------------

// Run by hand (scripts/pictures): the register before and after each command.
CW_PICTURE(RegisterCommandsTest, pictures) {
  open(501);
  window->grab().save(QStringLiteral("/tmp/commands-0-before.png"));
  select({QStringLiteral("3")});
  window->_DuplicateTransaction_Action();
  window->grab().save(QStringLiteral("/tmp/commands-1-duplicated.png"));
  select({QStringLiteral("2")});
  prompts->answerYes();
  window->DeleteTx();
  window->grab().save(QStringLiteral("/tmp/commands-2-deleted.png"));
  select({QStringLiteral("5")});
  window->_DuplicateAndUseTodaysDate_Action();
  window->grab().save(QStringLiteral("/tmp/commands-3-duplicated-today.png"));
  Preferences::OnlyDownloadedTransactions = true;
  open(501);
  window->grab().save(QStringLiteral("/tmp/commands-4-downloaded-only.png"));
  select({QStringLiteral("1")});
  window->_AcceptDownloadedTransaction_Action();
  window->grab().save(QStringLiteral("/tmp/commands-5-accepted.png"));
  Preferences::OnlyDownloadedTransactions = false;
  open(502);
  select({QStringLiteral("3;802")});
  window->_GotoTransfer_Action();
  window->grab().save(QStringLiteral("/tmp/commands-6-gone-to-transfer.png"));
  select({QStringLiteral("1"), QStringLiteral("5")});
  QString name;
  UI::ScopedModalHandler shot([&](QWidget* shown) {
    shown->show();
    QCoreApplication::processEvents();
    shown->grab().save(QStringLiteral("/tmp/commands-7-bulk-%1.png").arg(name));
  });
  for (const char* field : {"Memo", "Payee", "Category", "Tags", "Date"}) {
    name = QString::fromLatin1(field);
    window->HandleMenuCommand(QStringLiteral("Set") + name);
  }
}

}  // namespace
