// The register's commands that add and remove transactions, on a main window over a real data
// file: duplicate, copy and paste into other registers, cut, and delete with its questions, each
// with the rows and cached balances afterwards and its failure rolled back.
#include <QMenu>
#include <QTest>

#include "../../WaitingPairSupport.h"
#include "CommandsFixture.h"
#include "datawindows/ChangePasswordWindow.h"

namespace {

using CommandsTest::RegisterCommandsTest;

// ---- Copy, paste and duplicate -------------------------------------------------------------

TEST_F(RegisterCommandsTest, duplicateMakesASplitTransactionAgainWithItsLinesAndTags) {
  open(501);
  select({QStringLiteral("3")});
  // Chosen from the register's context menu.
  QMenu menu;
  ASSERT_TRUE(window->registerPage()->RegisterList_ConstructContextualMenu(menu, 0, 0));
  auto* item = menu.findChild<QAction*>(QStringLiteral("DuplicateTransaction"));
  ASSERT_TRUE(item);
  item->trigger();

  const qint64 id = newestId();
  ASSERT_EQ(id, 6);
  EXPECT_TRUE(val(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = 6")).isNull());
  EXPECT_EQ(val(QStringLiteral("SELECT TransactionDate FROM Transactions WHERE ID = 6")),
            QVariant(QStringLiteral("2025-12-05 00:00:00")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID = 6 "
                                 "AND TagID = 701")),
            1);
  // Each line again under a new id, its own tag with it, its status not carried over.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = 6")), 2);
  EXPECT_EQ(count(QStringLiteral(
                "SELECT COUNT(*) FROM Splits s JOIN TransactionTags t ON t.SplitID = s.ID "
                "WHERE s.TransactionID = 6 AND s.CategoryID = 503 AND s.Withdrawal = 60 "
                "AND s.Memo = 'rent part' AND t.TagID = 702 AND s.Status IS NULL")),
            1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = 6 AND "
                                 "CategoryID = 502 AND Withdrawal = 40")),
            1);
  // The new row is selected, and both accounts the lines move show their new balances.
  EXPECT_EQ(list()->ListIndex(), rowOf(QStringLiteral("6")));
  EXPECT_EQ(cached(501), money(1000 + 2500 - 300 - 100 - 20 - 100));
  EXPECT_EQ(cached(502), money(300 + 40 + 40));
  // The selected row went to the system clipboard as text.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("\"Odd\"")));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(RegisterCommandsTest, pasteFollowsTheRegisterItLandsIn) {
  open(501);
  select({QStringLiteral("1"), QStringLiteral("2")});
  window->EditCopyMenuHandler();
  ASSERT_EQ(window->mCopiedTransactions.size(), 2);

  // Into Savings: the transfer into Savings itself is passed over; the reconciled deposit comes
  // as cleared and never as downloaded.
  open(502);
  window->EditPasteMenuHandler();
  EXPECT_EQ(newestId(), 6);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 6 AND "
                                 "AccountID = 502 AND Deposit = 2500 AND Status = 1 AND "
                                 "PlaidTransactionID IS NULL")),
            1);
  EXPECT_EQ(list()->ListIndex(), rowOf(QStringLiteral("6")));

  // On the register of all transactions each goes back to its own account.
  open(0);
  window->EditPasteMenuHandler();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID > 6 AND "
                                 "AccountID = 501")),
            2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID > 6 AND "
                                 "CategoryID = 502 AND Withdrawal = 300 AND Status2 = 1")),
            1);

  // Plain transactions do not go into an investment account, nor the reverse.
  const qint64 before = newestId();
  open(505);
  window->EditPasteMenuHandler();
  EXPECT_EQ(newestId(), before);
  open(0);
  select({QStringLiteral("4")});
  window->EditCopyMenuHandler();
  open(501);
  window->EditPasteMenuHandler();
  EXPECT_EQ(newestId(), before);
  open(505);
  window->EditPasteMenuHandler();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID > %1 AND "
                                 "AccountID = 505 AND InvestmentQuantity = 10 AND "
                                 "InvestmentPrice = 5 AND InvestmentTransaction = 1")
                      .arg(before)),
            1);
  EXPECT_TRUE(prompts->messages().isEmpty());  // passing over says nothing
}

// Edit > Paste is one change of the file: the window shows it once, as the notice sent at the
// paste's commit has it, with the pasted rows in, the last one selected and both sides of the
// pasted transfer at their new balances.
TEST_F(RegisterCommandsTest, aPasteIsShownOnceWithItsRowsAndBothSidesBalances) {
  open(501);
  select({QStringLiteral("2"), QStringLiteral("5")});
  window->EditCopyMenuHandler();
  const int refreshes = window->mRefreshes;
  const int rows = list()->RowCount();
  EXPECT_TRUE(list()->HandleMenuCommand(QStringLiteral("EditPaste")));
  EXPECT_EQ(window->mRefreshes, refreshes + 1);
  ASSERT_EQ(newestId(), 7);
  EXPECT_EQ(list()->RowCount(), rows + 2);
  EXPECT_GE(rowOf(QStringLiteral("6")), 0);
  EXPECT_EQ(list()->ListIndex(), rowOf(QStringLiteral("7")));
  // 1000 + 2500 - 300 - 100 - 20, then the copies of the 300 transfer and the 20 lunch.
  EXPECT_EQ(cached(501), money(3080 - 300 - 20));
  // The transfer and the split line in, then the pasted transfer's 300.
  EXPECT_EQ(cached(502), money(300 + 40 + 300));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(RegisterCommandsTest, twoLinesOfOneTransactionCopyItOnce) {
  exec("INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal) VALUES (803, 3, 502, 5)");
  open(502);
  select({QStringLiteral("3;802"), QStringLiteral("3;803")});
  ASSERT_TRUE(window->CopyTransactions());
  ASSERT_EQ(window->mCopiedTransactions.size(), 1);
  EXPECT_EQ(window->mCopiedTransactions[0].splits.size(), 3u);
  // Its lines reach Savings, so it is not pasted into Savings itself.
  window->EditPasteMenuHandler();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID > 5")), 0);
  open(501);
  window->EditPasteMenuHandler();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID > 5")), 1);
}

TEST_F(RegisterCommandsTest, duplicateWithTodaysDateStoresTheDayAtMidnight) {
  open(501);
  select({QStringLiteral("5")});
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("DuplicateAndUseTodaysDate")));
  EXPECT_EQ(val(QStringLiteral("SELECT TransactionDate FROM Transactions WHERE ID = 6")),
            QVariant(QStringLiteral("2026-01-10 00:00:00")));
  // The attachment stays with the original.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Attachments WHERE TransactionID = 6")), 0);
}

TEST_F(RegisterCommandsTest, aFailedPasteLeavesNothingAndTheSameClipboardPastesLater) {
  open(501);
  select({QStringLiteral("3"), QStringLiteral("5")});
  window->EditCopyMenuHandler();
  exec("CREATE TRIGGER refuse BEFORE INSERT ON Splits BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const int rows = list()->RowCount();
  window->EditPasteMenuHandler();
  EXPECT_EQ(newestId(), 5);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags")), 2);
  ASSERT_FALSE(host.errors.isEmpty());
  EXPECT_TRUE(host.errors[0].message.startsWith(QStringLiteral("Error inserting record:")));
  EXPECT_EQ(list()->RowCount(), rows);
  EXPECT_FALSE(db->InTransaction());

  exec("DROP TRIGGER refuse");
  window->EditPasteMenuHandler();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID > 5")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Splits")), 4);
}

TEST_F(RegisterCommandsTest, aCopyThatFailsToReadDuplicatesAndCutsNothing) {
  open(501);
  select({QStringLiteral("5")});
  exec("DROP TABLE TransactionTags");
  const int rows = list()->RowCount();
  window->_DuplicateTransaction_Action();
  ASSERT_FALSE(host.errors.isEmpty());
  EXPECT_TRUE(host.errors[0].message.startsWith(QStringLiteral("Error selecting record(s):")));
  EXPECT_EQ(newestId(), 5);
  window->_EditCut_Action();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 5")), 1);
  EXPECT_EQ(list()->RowCount(), rows);
  EXPECT_TRUE(prompts->messages().isEmpty());  // not even the delete question
}

// ---- Delete and cut ------------------------------------------------------------------------

TEST_F(RegisterCommandsTest, deletingATransferRefreshesBothSidesAndSelectsTheRowAbove) {
  app().ImportedTransactionIDs = {7, 2, 9};
  open(501);
  select({QStringLiteral("2")});
  const int at = list()->ListIndex();
  ASSERT_GE(at, 1);
  const QString above = list()->RowTag(at - 1).toString();
  prompts->answerYes();
  EXPECT_TRUE(window->registerPage()->RegisterList_KeyDown(QString(QChar(127))));

  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 2")), 0);
  EXPECT_EQ(askedTexts(), QStringList{Strings::kAreYouSureYouWantToDelete()});
  EXPECT_EQ(rowOf(QStringLiteral("2")), -1);
  EXPECT_EQ(list()->SelCount(), 1);
  EXPECT_EQ(list()->RowTag(list()->ListIndex()).toString(), above);
  EXPECT_EQ(cached(501), money(1000 + 2500 - 100 - 20));
  EXPECT_EQ(cached(502), money(40));
  EXPECT_EQ(app().ImportedTransactionIDs, (QList<qint64>{7, 9}));
}

// The copy an import left waiting, deleted in the register, ends its pair: the row typed next,
// given its id, is never asked about as the import's copy.
TEST_F(RegisterCommandsTest, deletingAWaitingCopyEndsItsPairAndTheRowGivenItsIdIsNeverAsked) {
  const TestSupport::WaitingPair pair =
      TestSupport::LeaveWaitingPair(*db, 501, QStringLiteral("2025-12-09"), 7.77);
  open(501);
  select({QString::number(pair.copy)});
  prompts->answerYes();
  EXPECT_TRUE(window->registerPage()->RegisterList_KeyDown(QString(QChar(127))));
  TestSupport::ExpectTypedRowNeverTheCopy(*db, pair, 501, QStringLiteral("2025-12-09"), 7.77);
}

// The same after File > Password set a password on the file and then took it off again, each
// change connecting to the file anew: the copy deleted in the register still ends its pair.
TEST_F(RegisterCommandsTest, afterFilePasswordDeletingAWaitingCopyStillEndsItsPair) {
  const TestSupport::WaitingPair pair =
      TestSupport::LeaveWaitingPair(*db, 501, QStringLiteral("2025-12-09"), 7.77);
  open(501);
  for (const QString& typed : {QStringLiteral("Secret"), QString()}) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* change = qobject_cast<ChangePasswordWindow*>(w);
      ASSERT_TRUE(change);
      QTest::keyClicks(change->NewField->PasswordField(), typed);
      QTest::keyClicks(change->VerifyField->PasswordField(), typed);
      change->OKCancelButtonsContainer1->OKButton()->click();
    });
    EXPECT_TRUE(app()._FilePassword_Action());
    EXPECT_EQ(db->EncryptionKey(), typed);
  }
  select({QString::number(pair.copy)});
  prompts->answerYes();
  EXPECT_TRUE(window->registerPage()->RegisterList_KeyDown(QString(QChar(127))));
  TestSupport::ExpectTypedRowNeverTheCopy(*db, pair, 501, QStringLiteral("2025-12-09"), 7.77);
}

TEST_F(RegisterCommandsTest, theDeleteQuestionNamesTheTransactionOrCountsThem) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  open(501);
  // One row, the Delete key in the list: named by its date, payee and amount as the row shows
  // them. No deletes nothing.
  select({QStringLiteral("5")});
  list()->setFocus();
  prompts->answerNo();
  QTest::keyClick(list(), Qt::Key_Delete);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kAreYouSureYouWantToDelete());
  EXPECT_EQ(prompts->messages()[0].messageRequest.explanation,
            QStringLiteral("\u201C07/12/2025  ABC Store  -20,00\u201D will be deleted."));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 5")), 1);
  // Several rows: how many transactions go.
  select({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")});
  prompts->answerNo();
  QTest::keyClick(list(), Qt::Key_Delete);
  ASSERT_EQ(prompts->messages().size(), 2);
  EXPECT_EQ(prompts->messages()[1].messageRequest.explanation,
            QStringLiteral("3 transactions will be deleted."));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 5);
  QLocale::setDefault(before);
}

TEST_F(RegisterCommandsTest, anIncomingReconciledTransferAsksFromTheShownSide) {
  open(502);
  select({QStringLiteral("2")});
  // No to the second question: nothing deleted, nothing recorded as touched.
  prompts->answerYes();
  prompts->answerNo();
  // The Edit button's Delete transaction.
  window->registerPage()->RunEditItem(int(RegisterPane::EditItem::Delete), QString());
  EXPECT_EQ(askedTexts(), (QStringList{Strings::kAreYouSureYouWantToDelete(),
                                       Strings::kTransactionIsReconciledAreYouSure()}));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 2")), 1);
  EXPECT_GE(rowOf(QStringLiteral("2")), 0);
  EXPECT_TRUE(app().LastDeletedTransactionAccounts.isEmpty());

  prompts->answerYes();
  prompts->answerYes();
  window->DeleteTx();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 2")), 0);
  // The sending account lost the transfer too, and its cached balance follows.
  EXPECT_EQ(cached(501), money(1000 + 2500 - 100 - 20));
  EXPECT_EQ(cached(502), money(40));
}

// The register keeps the balances its walk used, so the header clicks that follow walk them in
// memory while the file stands as it is: after a deletion, and in an investment account's
// register, whose fill sums no balance of its own.
TEST_F(RegisterCommandsTest, theRegisterKeepsTheFilesBalancesForTheClicksAfterItsWalk) {
  open(501);
  select({QStringLiteral("5")});
  prompts->answerYes();
  window->DeleteTx();
  QCoreApplication::processEvents();
  ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 5")), 0);
  const auto expectKept = [&](qint64 account, const char* what) {
    SCOPED_TRACE(what);
    Register::FillBalances kept;
    ASSERT_TRUE(window->registerPage()->Model.fillBalances(account, db->ChangeStamp(), kept));
    const Data::CWDatabase::AccountBalances read = db->GetAccountBalances(account);
    EXPECT_EQ(kept.balance, read.balance);
    EXPECT_EQ(kept.cleared, read.cleared);
  };
  // 1000 + 2500 − 300 − 100 without the cleared 20.00 of lunch; cleared 1000 + 2500.
  expectKept(501, "after the deletion");
  EXPECT_EQ(db->GetAccountBalances(501).balance.count(), money(3100));
  EXPECT_EQ(db->GetAccountBalances(501).cleared.count(), money(3500));
  list()->PressHeader(int(list()->Columns().payee));
  QCoreApplication::processEvents();
  expectKept(501, "after a header click");
  open(505);
  list()->PressHeader(int(list()->Columns().payee));
  QCoreApplication::processEvents();
  expectKept(505, "an investment account's register");
}

TEST_F(RegisterCommandsTest, aSplitLineDeletesItsWholeTransactionAfterItsOwnReconciledQuestion) {
  exec("UPDATE Splits SET Status = 2 WHERE ID = 802");
  open(502);
  select({QStringLiteral("3;802")});
  prompts->answerYes();
  prompts->answerYes();
  // The Edit menu's Delete, which the focused list takes itself.
  EXPECT_TRUE(list()->HandleMenuCommand(QStringLiteral("EditClear")));
  EXPECT_EQ(askedTexts().size(), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 3")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Splits")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags")), 0);
  EXPECT_EQ(cached(501), money(1000 + 2500 - 300 - 20));
  EXPECT_EQ(cached(502), money(300));
}

TEST_F(RegisterCommandsTest, remindersGetTheHintAndSeveralRowsSkipTheReconciledQuestion) {
  Preferences::ShowFutureTransactions = 1;
  exec(
      "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, AccountID, PayeeID, "
      "CategoryID, Withdrawal, Repeat) VALUES (71, '2026-01-15', 1, 501, 601, 503, 12, "
      "'2,0,15')");
  open(501);
  select({QStringLiteral("reminder;71"), QStringLiteral("1"), QStringLiteral("5")});
  prompts->answerYes();
  window->DeleteTx();
  EXPECT_EQ(askedTexts(),
            (QStringList{Strings::kAreYouSureYouWantToDelete(), Strings::kToHideReminders()}));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID IN (1, 5)")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Attachments")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reminders")), 1);
  EXPECT_GE(rowOf(QStringLiteral("reminder;71")), 0);

  // Copying only a projected row empties the clipboard, and the Edit menu offers no Paste.
  select({QStringLiteral("2")});
  window->EditCopyMenuHandler();
  ASSERT_EQ(window->mCopiedTransactions.size(), 1);
  select({QStringLiteral("reminder;71")});
  EXPECT_TRUE(MainWindowLife::EnabledItems(window->EnableSnapshot()).contains("EditCut"));
  window->EditCopyMenuHandler();
  EXPECT_TRUE(window->mCopiedTransactions.isEmpty());
  EXPECT_FALSE(MainWindowLife::EnabledItems(window->EnableSnapshot()).contains("EditPaste"));

  // Nothing selected: the message, and no question.
  list()->ListIndex(-1);
  window->DeleteTx();
  EXPECT_EQ(askedTexts().last(), Strings::kNoItemIsSelected());
}

// A long range deleted at once: the rows that stay keep their order, the selection moves next
// to the range, and the file and the balance lose exactly the deleted rows.
TEST_F(RegisterCommandsTest, aRangeOfHalfTheRowsGoesWholeAndTheRestStayInOrder) {
  // Forty deposits of 10 into Savings, one a day from 1 October, before its transfer in and its
  // split line.
  for (int k = 0; k < 40; ++k)
    exec(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Deposit, "
                        "Status, Status2) VALUES (%1, 502, date('2025-10-01', '+%2 days'), 10, "
                        "0, 0)")
             .arg(1001 + k)
             .arg(k)
             .toUtf8()
             .constData());
  open(502);
  const auto shownTags = [&] {
    QStringList tags;
    for (int r = 0; r < list()->RowCount(); ++r) tags << list()->RowTag(r).toString();
    return tags;
  };
  QStringList expected;
  for (int k = 0; k < 40; ++k) expected << QString::number(1001 + k);
  expected << QStringLiteral("2") << QStringLiteral("3;802");
  ASSERT_EQ(shownTags(), expected);

  struct Case {
    const char* what;
    int first, last;   // the deposits selected, as shift-click from one to the other
    const char* next;  // the row selected afterwards
    double balance;    // Savings afterwards
  };
  // Savings holds 300 + 40 + 40 x 10 = 740 at first.
  const Case cases[] = {
      {"the middle half", 1011, 1030, "1010", 740 - 20 * 10},
      {"the top rows", 1001, 1005, "1006", 740 - 20 * 10 - 5 * 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> rows;
    for (qint64 id = c.first; id <= c.last; ++id) {
      rows.push_back(rowOf(QString::number(id)));
      expected.removeOne(QString::number(id));
    }
    list()->SelectRows(rows);
    ASSERT_EQ(list()->SelCount(), c.last - c.first + 1);
    prompts->answerYes();
    window->DeleteTx();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts->messages().last().messageRequest.explanation,
              QStringLiteral("%1 transactions will be deleted.").arg(c.last - c.first + 1));
    EXPECT_EQ(shownTags(), expected);
    EXPECT_EQ(list()->SelCount(), 1);
    EXPECT_EQ(list()->ListIndex(), rowOf(QString::fromLatin1(c.next)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID BETWEEN %1 AND %2")
                        .arg(c.first)
                        .arg(c.last)),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = 502")),
              expected.size() - 2);
    EXPECT_EQ(cached(502), money(c.balance));
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(RegisterCommandsTest, aFailedDeleteRollsBackEveryRow) {
  exec(
      "CREATE TRIGGER refuse BEFORE DELETE ON Transactions WHEN OLD.ID = 3 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  open(501);
  select({QStringLiteral("5"), QStringLiteral("3")});
  const int rows = list()->RowCount();
  prompts->answerYes();
  window->DeleteTx();
  ASSERT_FALSE(host.errors.isEmpty());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID IN (3, 5)")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = 3")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Attachments")), 1);
  EXPECT_EQ(list()->RowCount(), rows);
  EXPECT_EQ(list()->SelCount(), 2);
  EXPECT_TRUE(app().LastDeletedTransactionAccounts.isEmpty());
}

TEST_F(RegisterCommandsTest, cutAsksAsDeleteDoesAndPastesBackWithoutAttachments) {
  open(501);
  select({QStringLiteral("5")});
  prompts->answerNo();
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("EditCut")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 5")), 1);
  EXPECT_EQ(window->mCopiedTransactions.size(), 1);

  prompts->answerYes();
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("EditCut")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = 5")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Attachments")), 0);
  EXPECT_EQ(rowOf(QStringLiteral("5")), -1);
  EXPECT_EQ(cached(501), money(1000 + 2500 - 300 - 100));

  // The Edit menu's Paste, which the focused list takes itself.
  EXPECT_TRUE(list()->HandleMenuCommand(QStringLiteral("EditPaste")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = 501 AND "
                                 "Withdrawal = 20 AND Memo = 'lunch' AND Status = 1")),
            1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Attachments")), 0);
  EXPECT_EQ(cached(501), money(1000 + 2500 - 300 - 100 - 20));
}

}  // namespace
