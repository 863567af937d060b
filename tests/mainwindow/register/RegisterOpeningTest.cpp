// Opening register rows and the selection commands on a real data file: the investment and
// reconciled guards, an edit that moves a transfer or the whole transaction elsewhere, record
// and open another, marking rows cleared and uncleared (and a commit that fails), and the
// attachments of a row.
#include <gtest/gtest.h>

#include "../pages/PagesTestSupport.h"
#include "RecordingFakes.h"
#include "attachments/AttachmentWindow.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/services/Clock.h"
#include "transactions/ItemOpener.h"
#include "transactions/RecordInApp.h"
#include "transactions/TransactionHosts.h"
#include "ui/AmountFormat.h"
#include "ui/ButtonResultWindow.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/RegisterListBox.h"

namespace {

using namespace Transactions;
using Platform::Currency;

using RecordingFakes::DraftForm;
using RecordingFakes::FakeHost;

// Builds on the recording fixture's data file, window, scripted prompts and list of opened
// entries, and adds a brokerage and a card to it. Tests store their rows first, show a register,
// then call the window's commands and check three things: what was asked, what was opened and what
// the database and the list hold afterwards.
class RegisterOpeningTest : public RecordingFakes::RecordingFixture {
 protected:
  void SetUp() override {
    RecordingFixture::SetUp();
    // The base set-up comes first because exec needs its database. 503 is the account whose new
    // entries need a security; 504 is a place for transfers and moved transactions to go. Both
    // take the base currency by lookup, so no currency id is fixed here.
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(503, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(504, 'Visa', 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  }
  // Commits with each statement, so the rows are stored before a register is shown and no
  // transaction is left open for the command under test.
  void exec(const char* sql) { db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes); }
  // Reads the first column of the result, as IdxField counts from 1; the queries passed in select
  // one value by ID.
  qint64 integer(const QString& sql) { return db->SQLSelectSafe(sql)->IdxField(1).IntegerValue(); }
  // Makes the window on the first call and reuses it afterwards, so one test can go from register
  // to register. Rows have to be inserted before this call to be in the list it shows.
  void showRegister(qint64 account) {
    if (!window) showAt(1110, 766);
    window->SwitchPage(4, account, -1, false);
    QCoreApplication::processEvents();
  }
  // The dictionary holds Currency counts, not amounts as doubles. An account without an entry
  // reads as zero, so a check for 0.00 means something only if another figure was put there first.
  Currency cached(qint64 account) const {
    return Currency::fromCount(window->mAccountBalanceDict.value(account).toLongLong());
  }
  // Records the open form as `edit` shapes its draft.
  UI::ScopedModalHandler recordWith(std::function<void(TransactionDraft&)> edit,
                                    bool addAnother = false) {
    // The handler works while the returned object lives, so callers keep it in a local variable.
    // `edit` is captured by value because the caller's lambda is gone by the time a window is
    // shown. Windows that are not a FakeHost are left alone.
    return UI::ScopedModalHandler([this, edit, addAnother](QWidget* shown) {
      auto* h = dynamic_cast<FakeHost*>(shown);
      if (!h) return;
      DraftForm form;
      form.host = h;
      form.d.itemId = h->request.request.itemId;
      form.d.accountId = h->request.request.accountId;
      form.d.viewingAccountId = h->request.viewingAccountId;
      form.d.date = QDate(2026, 1, 9);
      // Runs after the defaults, so an edit can replace any of them, such as the account. Amounts
      // and category are not copied from the stored transaction; an edit that wants them has to
      // set them.
      edit(form.d);
      recordEntryInApp(form, addAnother);
    });
  }
};

// A new entry is asked for with the item id -1; the register on screen, here the brokerage's,
// decides that a security is needed.
TEST_F(RegisterOpeningTest, aNewInvestmentEntryNeedsASecurityFirst) {
  showRegister(503);
  UI::ScopedModalHandler closeAll([](QWidget*) {});
  // No security: the question, and neither answer opens the editor; Yes asks for the manager.
  prompts->answerNo();
  // The answer is queued before the call, because the question comes up and is answered inside
  // OpenTransaction.
  window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
  prompts->answerYes();
  window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
  EXPECT_TRUE(requests.isEmpty());
  const auto asked = prompts->messages();
  // Three messages from two attempts: the question answered No, the question answered Yes, then
  // the notice that the portfolio window is not available.
  ASSERT_EQ(asked.size(), 3);
  EXPECT_EQ(asked[0].text, Strings::kYouMustAddAnInvestment());
  EXPECT_EQ(asked[0].messageRequest.title, Strings::kAddInvestmentTransaction());
  EXPECT_EQ(asked[2].text, Strings::kWindowNotAvailable().arg(Strings::kPortfolio()));

  // With one, the editor opens without a question.
  exec("INSERT INTO Investments (ID, Name) VALUES (1, 'Fund')");
  // Lets the host of the plain entry form serve as the investment editor too, so that this opening
  // is noted in `requests`.
  RegisterHost(HostKind::InvestmentForm, FindHost(HostKind::Form));
  window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
  // Still the three messages from before: with a security stored, nothing more was asked.
  EXPECT_EQ(prompts->messages().size(), 3);
  EXPECT_EQ(requests.size(), 1);
}

// A transfer has a status for each side: Status for the account that owns it, Status2 for the
// account it goes to. 2 means reconciled. The question depends on the side being viewed, not on
// the transaction as a whole.
TEST_F(RegisterOpeningTest, aReconciledRowAsksOnTheSideWhereItIsReconciled) {
  // 20 is reconciled on the 502 side only, 21 on the 501 side only. 22 is not reconciled itself,
  // but its split is.
  exec(
      "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, Withdrawal, Status, "
      "Status2) VALUES (20, 501, 502, '2026-01-05', 5, 0, 2), "
      "(21, 501, 502, '2026-01-05', 6, 2, 0), (22, 501, -1, '2026-01-05', 7, 0, 0)");
  // A split line carries its own Status. Seen from 502 this one has the tag "22;40", the
  // transaction's id and then the split's, and it asks although transaction 22 has Status 0.
  exec(
      "INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Status) VALUES "
      "(40, 22, 502, 7, 2)");
  // The field ends in an underscore because `register` is a reserved word in C++.
  const struct {
    const char* tag;
    qint64 register_;
    bool asks;
  } cases[] = {{"20", 502, true},  {"20", 501, false},   {"21", 501, true},
               {"21", 502, false}, {"22;40", 502, true}, {"22", 501, false}};
  UI::ScopedModalHandler closeAll([](QWidget*) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag + QString::number(c.register_).toStdString());
    showRegister(c.register_);
    // Openings are cleared for each case, while messages pile up over the loop and are therefore
    // counted from `before`.
    requests.clear();
    const int before = int(prompts->messages().size());
    if (c.asks) prompts->answerNo();
    window->OpenTransaction(QString::fromLatin1(c.tag), -1, false, false, false, -1);
    const auto asked = prompts->messages();
    // Asserted rather than expected, since last() must not be called on an empty list.
    ASSERT_EQ(asked.size(), before + (c.asks ? 1 : 0));
    if (c.asks) {
      EXPECT_EQ(asked.last().text, Strings::kTransactionIsReconciledAreYouSure());
    }
    // No leaves it unopened; without the question the editor opens in the owner's account.
    ASSERT_EQ(requests.size(), c.asks ? 0 : 1);
    if (!c.asks) {
      // Transaction 21 shows the point: opened from the register of 502, it still comes up under
      // 501, the account that owns it.
      EXPECT_EQ(requests[0].request.accountId, 501);
    }
  }
}

// Two edits of rows in the checking register: 30 stays in 501 but transfers to another account, 31
// moves to another account altogether.
TEST_F(RegisterOpeningTest, anEditRefreshesTheOldAndNewTransferAccountAndDropsARowThatLeft) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, Withdrawal, Status, "
      "Status2) VALUES (30, 501, 502, '2026-01-05', 100, 0, 0), "
      "(31, 501, -1, '2026-01-06', 10, 0, 0)");
  showRegister(501);
  // The window is not in the application's list, so only the command itself refreshes it.
  window->mAccountBalanceDict.insert(502, QVariant::fromValue(Currency::fromDouble(100).count()));
  // The starting figures match the stored transfer: 100.00 has reached 502 and nothing has reached
  // 504. Because 502 starts at 100.00, the zero expected later proves a refresh and not a missing
  // entry.
  window->mAccountBalanceDict.insert(504, QVariant::fromValue(Currency::fromDouble(0).count()));
  {
    // The braces end this handler before the second edit installs its own.
    auto handler = recordWith([](TransactionDraft& d) {
      d.categoryText = QStringLiteral("Visa");
      d.categoryId = 504;
      // The same 100.00 as stored, so only the target changes: 502 goes from 100.00 to 0.00 and
      // 504 from 0.00 to 100.00.
      d.withdrawal = Platform::Currency::fromDouble(100);
    });
    window->OpenTransaction(QStringLiteral("30"), rowOf(QStringLiteral("30")), false, false, false,
                            -1);
  }
  EXPECT_EQ(cached(502), Currency::fromDouble(0));  // the account the transfer left
  EXPECT_EQ(cached(504), Currency::fromDouble(100));
  // The transaction still belongs to 501, so its row stays and is the selected one.
  EXPECT_EQ(list()->ListIndex(), rowOf(QStringLiteral("30")));

  // Moved to the card with no transfer back: its row leaves the checking register.
  const int rows = list()->RowCount();
  {
    auto handler = recordWith([](TransactionDraft& d) {
      // Only the owning account changes; the viewing account remains the one the request named.
      // With no category pointing back to 501, nothing ties the transaction to the register on
      // screen.
      d.accountId = 504;
      d.withdrawal = Platform::Currency::fromDouble(10);
    });
    window->OpenTransaction(QStringLiteral("31"), rowOf(QStringLiteral("31")), false, false, false,
                            -1);
  }
  // Shows that the transaction was moved and not deleted, which the list alone could not tell.
  EXPECT_EQ(integer(QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = 31")), 504);
  EXPECT_EQ(rowOf(QStringLiteral("31")), -1);
  // Exactly one row fewer: the other rows were neither dropped nor doubled.
  EXPECT_EQ(list()->RowCount(), rows - 1);
}

TEST_F(RegisterOpeningTest, recordAndNewReplacesTheBlankRowAndOpensTheNextEntry) {
  showRegister(502);
  // Reduces the list to a single row without a tag, so that the count at the end tells a replaced
  // row from an added one.
  list()->DeleteAllRows();
  list()->AddRow(QString());  // the blank entry row, without a tag
  int pass = 0;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* h = dynamic_cast<FakeHost*>(shown);
    // The window type is tested first, so only entry forms count as passes. Without the pass limit
    // each recorded entry would open another and the test would not end.
    if (!h || ++pass > 1) return;  // the second entry is closed unrecorded
    DraftForm form;
    form.host = h;
    form.d.accountId = 502;
    form.d.viewingAccountId = 502;
    form.d.date = QDate(2020, 1, 1);  // outside any register range
    form.d.deposit = Platform::Currency::fromDouble(40);
    // `true` asks for another entry once this one is recorded.
    recordEntryInApp(form, true);
  });
  window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
  // The entry opened by the test and the one that followed it; the second again has the id -1, so
  // it is a new entry and not the one just recorded.
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[1].request.itemId, "-1");
  ASSERT_EQ(list()->RowCount(), 1);
  // The row that had no tag now carries the id given to the recorded transaction.
  EXPECT_EQ(list()->RowTag(0).toString(), QString::number(app().LastAddedTransactionID));
  EXPECT_EQ(cached(502), Currency::fromDouble(40));
}

// ---- Selection, clearing, attachments ---------------------------------------------------------

class RegisterSelectionTest : public RegisterOpeningTest {
 protected:
  // Gives the checking register one row of each kind that marking has to tell apart: its own, its
  // own reconciled, the far side of a transfer, a split of another account's transaction, the
  // blank row and a projected one.
  void SetUp() override {
    RegisterOpeningTest::SetUp();
    // 1 and 2 belong to 501, 2 being reconciled. 3 belongs to 502 and reaches 501 as a transfer. 4
    // belongs to 502 too and reaches 501 only through its split, as the row "4;41".
    exec(
        "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, Withdrawal, "
        "Status, Status2) VALUES (1, 501, -1, '2026-01-02', 1, 0, 0), "
        "(2, 501, -1, '2026-01-03', 2, 2, 0), (3, 502, 501, '2026-01-04', 3, 0, 0), "
        "(4, 502, -1, '2026-01-05', 4, 0, 0)");
    exec(
        "INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Status) VALUES "
        "(41, 4, 501, 4, 0)");
    // Comes after the inserts, which the register reads, and before the two rows added by hand,
    // which are in the list but not in the database.
    showRegister(501);
    // The blank entry row and a projected reminder row, as the register shows them.
    list()->AddRow(QString());
    list()->AddRow(QStringLiteral("reminder"));
    // AddRow sets the text of the row; the tag that identifies it is set separately, on the row
    // just added.
    list()->RowTag(list()->LastIndex(), QStringLiteral("reminder;9"));
    column = int(Preferences::ClearedColumnIndex());
  }
  qint64 status(const char* sql) { return integer(QString::fromLatin1(sql)); }
  // The column of the cleared mark, looked up in SetUp from the preferences.
  int column = 0;
};

// Each row's mark is stored in a different place: Status for the account's own transactions,
// Status2 for the far side of a transfer, the split's Status for a split line.
TEST_F(RegisterSelectionTest, markingAllRowsChangesEachTransactionOnItsOwnSide) {
  // Takes in the blank and the projected row as well, so the command itself has to pass over them.
  window->EditSelectAllHandler();
  EXPECT_EQ(list()->SelCount(), list()->RowCount());

  window->MarkCleared(true);
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(status("SELECT Status FROM Transactions WHERE ID = 1"), 1);
  // Marking as cleared does not lower a reconciled row from 2 to 1, and its cell goes on showing
  // R.
  EXPECT_EQ(status("SELECT Status FROM Transactions WHERE ID = 2"), 2);  // reconciled stays
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("2")), column), QStringLiteral("R"));
  EXPECT_EQ(status("SELECT Status2 FROM Transactions WHERE ID = 3"), 1);  // this side only
  EXPECT_EQ(status("SELECT Status FROM Transactions WHERE ID = 3"), 0);
  EXPECT_EQ(status("SELECT Status FROM Splits WHERE ID = 41"), 1);
  // The split was marked, but the transaction around it is the business of 502 and keeps its
  // status.
  EXPECT_EQ(status("SELECT Status FROM Transactions WHERE ID = 4"), 0);
  EXPECT_TRUE(list()->CellCheck(rowOf(QStringLiteral("1")), column));
  EXPECT_EQ(list()->CellTag(rowOf(QStringLiteral("4;41")), column).toString(), QStringLiteral("C"));
  // The blank and projected rows are no transactions: untouched.
  EXPECT_FALSE(list()->CellCheck(rowOf(QString()), column));
  EXPECT_FALSE(list()->CellCheck(rowOf(QStringLiteral("reminder;9")), column));
  // The changes were committed and no transaction was left open.
  EXPECT_FALSE(db->InTransaction());

  window->MarkCleared(false);
  // Going the other way, reconciled is no exception: 2 becomes 0, and the cell's text, tag and
  // check are all emptied.
  EXPECT_EQ(status("SELECT Status FROM Transactions WHERE ID = 2"), 0);  // uncleared drops it
  const int reconciled = rowOf(QStringLiteral("2"));
  EXPECT_EQ(list()->Cell(reconciled, column), QString());
  EXPECT_EQ(list()->CellTag(reconciled, column).toString(), QString());
  EXPECT_FALSE(list()->CellCheck(reconciled, column));
}

TEST_F(RegisterOpeningTest, aSelectionSumBeyondTheMoneyTypeSaysSoInTheStatusBar) {
  const QLocale before;
  // The expected texts have US grouping and decimal marks. `before` took the default locale when
  // it was constructed and is put back at the end; the checks are EXPECTs, which do not leave the
  // test, so a failed one does not skip that step.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Two withdrawals of 600,000,000,000,000: each one a money value, their sum is not.
  exec(
      "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, Withdrawal, "
      "Deposit, Status) VALUES (1, 501, -1, '2026-01-02', 600000000000000, NULL, 0), "
      "(2, 501, -1, '2026-01-03', 600000000000000, NULL, 0), "
      "(3, 501, -1, '2026-01-04', NULL, 25, 0)");
  showRegister(501);
  window->EditSelectAllHandler();
  QCoreApplication::processEvents();
  const StatusBarTexts::PageState s = window->StatusState();
  // 600 + 600 trillion is 1,200 trillion, past the type's end, so the text names the limit instead
  // of a figure. The deposits are summed apart from the withdrawals and stay exact.
  EXPECT_EQ(s.selectedWithdrawals, QStringLiteral("> 922,337,203,685,477"));
  EXPECT_EQ(s.selectedDeposits, QStringLiteral("25.00"));
  QLocale::setDefault(before);
}

TEST_F(RegisterOpeningTest, aRunningBalanceBeyondTheMoneyTypeSaysSoAndTheRowsAroundItStayExact) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // 600 + 600 trillion passes the type (922,337,203,685,477.5807) at either end; the rows
  // after each pass bring the balance back inside, and those show exact figures again.
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(505, 'Vault', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  // Pairs of withdrawal and deposit, written as SQL text so that NULL can stand for the empty
  // side.
  const char* amounts[][2] = {{"NULL", "600000000000000"}, {"NULL", "600000000000000"},
                              {"600000000000000", "NULL"}, {"600000000000000", "NULL"},
                              {"600000000000000", "NULL"}, {"600000000000000", "NULL"},
                              {"NULL", "600000000000000"}, {"NULL", "600000000000000"}};
  // Ids 11 to 18 on 10 to 17 January. The day is a 1 followed by the loop's digit, so this pattern
  // serves at most ten rows.
  for (int i = 0; i < 8; ++i)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (ID, AccountID, CategoryID, "
                       "TransactionDate, Withdrawal, Deposit, Status) VALUES "
                       "(%1, 505, -1, '2026-01-1%2', %3, %4, 0)")
            .arg(11 + i)
            .arg(i)
            .arg(QString::fromLatin1(amounts[i][0]), QString::fromLatin1(amounts[i][1])),
        Data::CommitFlag::Yes);
  showRegister(505);
  const int column = int(Preferences::BalanceColumnIndex());
  // In trillions: 600, 1,200 (past the upper end), 600, 0, -600, -1,200 (past the lower end),
  // -600, 0. A total that stuck at the limit would give a wrong figure in the third row, 322
  // trillion instead of 600.
  const char* expected[] = {"600,000,000,000,000.00",  "> 922,337,203,685,477",
                            "600,000,000,000,000.00",  "0.00",
                            "-600,000,000,000,000.00", "< -922,337,203,685,477",
                            "-600,000,000,000,000.00", "0.00"};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(list()->Cell(rowOf(QString::number(11 + i)), column), QString::fromLatin1(expected[i]))
        << "row " << 11 + i;
  QLocale::setDefault(before);
}

// A withdrawal and a deposit past either end of the type, then a deposit of 5: the account's
// balance is 5.00, and walked back from it the oldest row's balance is beyond the type as its
// withdrawal is, never the figure just inside the end; in either locale's marks.
TEST_F(RegisterOpeningTest, theOldestRowsBalanceBesideAWithdrawalPastTheTypeIsBeyondIt) {
  const QLocale before;
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(509, 'Crafted', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  // Walking back from the account's 5.00: row 43 shows 5.00, row 42 shows 5.00 less its
  // successor's deposit of 5, which is 0.00, and row 41 lies 1e300 below that.
  exec(
      "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, Withdrawal, "
      "Deposit, Status) VALUES (41, 509, -1, '2026-01-10', 1e300, NULL, 0), "
      "(42, 509, -1, '2026-01-11', NULL, 1e300, 0), (43, 509, -1, '2026-01-12', NULL, 5, 0)");
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    // Shown anew for each locale, so the cells are written with its marks. The expected texts are
    // also made inside the loop, after the default locale is set.
    showRegister(509);
    const int column = int(Preferences::BalanceColumnIndex());
    const QString beyond = MoneyText::beyondAmountText(true);
    EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("41")), column), beyond);
    EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("42")), column),
              UI::FormatAmount(Platform::Currency(), false, -1));
    EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("43")), column),
              UI::FormatAmount(Platform::Currency::fromDouble(5), false, -1));
  }
  QLocale::setDefault(before);
}

TEST_F(RegisterOpeningTest, aBalancePastTheMoneyTypeLeavesTheRunningBalancesBeforeItExact) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // 922,337,203,685,477 is the type's last whole unit and its double is exact; a deposit of 1
  // takes the balance past the end (922,337,203,685,477.5807), and only that row says so.
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(506, 'Vault', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  // 600,000,000,000,000 + 322,337,203,685,477 = 922,337,203,685,477, just inside the end at .5807;
  // the deposit of 1 makes it ...478, just outside. Only the first two rows have Status 1, so the
  // cleared balance stops at the last figure that fits.
  exec(
      "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, Withdrawal, "
      "Deposit, Status) VALUES (21, 506, -1, '2026-01-10', NULL, 600000000000000, 1), "
      "(22, 506, -1, '2026-01-11', NULL, 322337203685477, 1), "
      "(23, 506, -1, '2026-01-12', NULL, 1, 0)");
  showRegister(506);
  const int column = int(Preferences::BalanceColumnIndex());
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("21")), column),
            QStringLiteral("600,000,000,000,000.00"));
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("22")), column),
            QStringLiteral("922,337,203,685,477.00"));
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("23")), column),
            QStringLiteral("> 922,337,203,685,477"));
  // The cleared balance leaves the last deposit out and is a figure.
  EXPECT_TRUE(window->StatusState().clearedBalance.endsWith(u"922,337,203,685,477.00"))
      << window->StatusState().clearedBalance.toStdString();
  QLocale::setDefault(before);
}

// Past the type's end the status bar's cleared balance says so as the register's balances do;
// a row read at the end (its last cent has no double) is beyond the type in both.
TEST_F(RegisterOpeningTest, aClearedBalancePastTheMoneyTypeSaysSoInTheStatusBarAsTheRegister) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(507, 'Vault', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
      "(508, 'Edge', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  // In 507 the deposit of 1 is cleared as well, which takes the cleared balance to ...478 and past
  // the end. The uncleared withdrawal of 5 then brings the running balance back to ...473. In 508
  // the nearest double to 922,337,203,685,477.58 is ...477.625, as doubles of this size are 0.125
  // apart, and that is above ...477.5807.
  exec(
      "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, Withdrawal, "
      "Deposit, Status) VALUES (31, 507, -1, '2026-01-10', NULL, 600000000000000, 1), "
      "(32, 507, -1, '2026-01-11', NULL, 322337203685477, 1), "
      "(33, 507, -1, '2026-01-12', NULL, 1, 1), "
      "(34, 507, -1, '2026-01-13', 5, NULL, 0), "
      "(35, 508, -1, '2026-01-10', NULL, 922337203685477.58, 1)");
  const QString beyond = QStringLiteral("> 922,337,203,685,477");
  showRegister(507);
  const int column = int(Preferences::BalanceColumnIndex());
  // The last row shows an exact figure again, although the row before it has none.
  const char* balances[] = {"600,000,000,000,000.00", "922,337,203,685,477.00",
                            "> 922,337,203,685,477", "922,337,203,685,473.00"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(list()->Cell(rowOf(QString::number(31 + i)), column), QLatin1String(balances[i]))
        << "row " << 31 + i;
  // Compares the end of the text, so whatever stands before the amount does not matter.
  EXPECT_TRUE(window->StatusState().clearedBalance.endsWith(beyond))
      << window->StatusState().clearedBalance.toStdString();
  showRegister(508);
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("35")), column), beyond);
  EXPECT_TRUE(window->StatusState().clearedBalance.endsWith(beyond))
      << window->StatusState().clearedBalance.toStdString();
  QLocale::setDefault(before);
}

TEST_F(RegisterSelectionTest, withoutASelectionNothingIsMarked) {
  // -1 selects no row, which undoes any selection left from showing the register.
  list()->ListIndex(-1);
  // Goes through the menu action, which tells the user that nothing is selected; the other tests
  // call MarkCleared directly.
  window->_EditMarkCleared_Action();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kNoItemIsSelected());
  EXPECT_EQ(status("SELECT Status FROM Transactions WHERE ID = 1"), 0);
}

// Checks that the cells follow what was stored, not what was attempted: the update itself
// succeeds, and the failure comes only at the commit.
TEST_F(RegisterSelectionTest, aCommitThatFailsLeavesTheCellsAsStored) {
  // A deferred foreign key that the update breaks makes the commit itself fail.
  exec(
      "CREATE TABLE Guard (AccountID INTEGER REFERENCES Accounts(ID) DEFERRABLE INITIALLY "
      "DEFERRED)");
  // 99999 is the id of no account. Since the key is deferred, SQLite accepts the row when the
  // trigger inserts it and rejects it at the commit.
  exec(
      "CREATE TRIGGER GuardTrigger AFTER UPDATE ON Transactions BEGIN INSERT INTO Guard VALUES "
      "(99999); END");
  // SQLite enforces foreign keys only where this is switched on, for each connection, and ignores
  // the switch inside an open transaction.
  db->SQLExecuteSafe(QStringLiteral("PRAGMA foreign_keys = ON"), Data::CommitFlag::No);
  const int row = rowOf(QStringLiteral("1"));
  list()->ListIndex(row);
  window->MarkCleared(true);
  EXPECT_FALSE(host.errors.isEmpty());
  EXPECT_EQ(status("SELECT Status FROM Transactions WHERE ID = 1"), 0);
  EXPECT_FALSE(list()->CellCheck(row, column));
  EXPECT_EQ(list()->CellTag(row, column).toString(), QString());
  // A commit refused for a deferred key leaves SQLite's transaction open, so this holds only if
  // the command rolled back, which also put Status back to 0.
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(RegisterSelectionTest, attachmentsOpenForTheRowsTransactionAndNeverForTheBlankRow) {
  // One file for transaction 4 and one for transaction 1; the second must not turn up in the
  // window opened for 4.
  exec(
      "INSERT INTO Attachments (ID, TransactionID, Name, Size) VALUES (1, 4, 'receipt.pdf', 2048), "
      "(2, 1, 'other.png', 10)");
  QList<qint64> shownFor;
  QStringList names;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* w = dynamic_cast<AttachmentWindow*>(shown);
    ASSERT_TRUE(w);
    // Noted for each window shown, so the list tells how many opened as well as for which
    // transaction.
    shownFor.append(w->TransactionID);
    for (int r = 0; r < w->FileList->RowCount(); ++r) names.append(w->FileList->Cell(r, 0));
  });
  // A projected row opens nothing and says nothing, while the blank row below brings up the
  // message that no item is selected.
  list()->ListIndex(rowOf(QStringLiteral("reminder;9")));
  window->_FileAttachment_Action();
  EXPECT_TRUE(shownFor.isEmpty());
  EXPECT_TRUE(prompts->messages().isEmpty());
  // An empty string finds the blank row, since a row without a tag reads as one.
  list()->ListIndex(rowOf(QString()));
  window->_FileAttachment_Action();
  EXPECT_TRUE(shownFor.isEmpty());
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kNoItemIsSelected());

  // A split line shows its whole transaction's files; the row is selected again afterwards.
  list()->ListIndex(rowOf(QStringLiteral("4;41")));
  window->_FileAttachment_Action();
  // One window in the whole test, for transaction 4: the part of the tag "4;41" before the
  // semicolon.
  EXPECT_EQ(shownFor, QList<qint64>{4});
  EXPECT_EQ(names, QStringList{QStringLiteral("receipt.pdf")});
  EXPECT_EQ(list()->ListIndex(), rowOf(QStringLiteral("4;41")));
}

}  // namespace
