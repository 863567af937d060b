// The accounts each writer's change names, in the running program: every writer changes a
// transaction that moves several accounts (its own, a transfer, a split line into a third), and
// what the main windows hear names exactly the accounts it moved before the change and once it
// stood, worked out by the notice from the transactions the writer names.
#include <QLocale>
#include <QTest>
#include <functional>

#include "WindowLifeFixture.h"
#include "data/FileNotice.h"
#include "find/FoundRows.h"
#include "importexport/DuplicateResolving.h"
#include "mainwindow/pages/RegisterPage.h"
#include "online/AggregatorImport.h"
#include "platform/services/Clock.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "transactions/InvestmentDraft.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// These ids are typed again as plain numbers in makeFile's SQL, so the two have to change
// together. Food, 600, has no constant because no case expects it to be named.
constexpr qint64 kChecking = 501, kSavings = 502, kCard = 503, kCash = 504, kBrokerage = 505;

// Each case runs against a fresh file in a started program. The base fixture is set up first and
// torn down last, with the fixed clock and locale laid over it in between.
class WritersNoticeTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    // The reconcile prompt is typed into as "3/20/2025", which reads as a date only where the
    // month comes first.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    // The default locale belongs to the whole process, so tests run later would otherwise inherit
    // US English.
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }

  // Checking's transaction 1 spends 40.00: 25.00 to Savings, 10.00 to the card, 5.00 on food.
  // Brokerage's buy 2 is paid from Savings and holds a line into the card. Transaction 3 is a
  // downloaded copy of 1, lines and all. The shop's payee transfers to Savings.
  QString makeFile(int n) {
    const QString path = tempPath(QStringLiteral("Writers %1.cwd").arg(n));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    // EXPECT_TRUE lets the function go on, and ASSERT_TRUE cannot be used where a value is
    // returned, so this return keeps the null database from being used.
    if (!db) return path;
    const auto exec = [&](const char* sql) {
      db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes);
    };
    // SQLite names the columns of a VALUES list column1, column2 and so on. Selecting from it
    // gives all five accounts the base currency and an opening balance of 1000.
    exec("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, YodleeAccountID) "
         "SELECT column1, column2, column3, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
         "1000, column4 FROM (VALUES (501, 'Checking', 0, 'acc-1'), (502, 'Savings', 0, NULL), "
         "(503, 'Card', 2, NULL), (504, 'Cash', 0, NULL), (505, 'Brokerage', 6, NULL))");
    // Categories and accounts share this table, so a CategoryID of 502 is a transfer to Savings
    // while 600 is plain spending.
    exec("INSERT INTO Accounts (ID, Name, Type, Expense) VALUES (600, 'Food', 10, 1)");
    exec("INSERT INTO Investments (ID, Name, Price) VALUES (70, 'Fund', 10)");
    // The download case passes no category. Savings reaches it only through this payee's
    // LastCategoryID, found under the same name, Corner Shop.
    exec("INSERT INTO Payees (ID, Name, LastCategoryID) VALUES (80, 'Corner Shop', 502)");
    // The ids stop at 3, which is why the download case expects its new row to be 4.
    exec("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo, "
         "Status, Status2, InvestmentTransaction, InvestmentAction, InvestmentID, "
         "InvestmentQuantity, InvestmentPrice) VALUES "
         "(1, 501, '2025-03-01', 0, 40, 'shopping', 0, 0, 0, NULL, NULL, NULL, NULL), "
         "(2, 505, '2025-03-02', 502, 100, 'buy', 0, 0, 1, 0, 70, 10, 10), "
         "(3, 501, '2025-03-01', 0, 40, 'shopping', 0, 0, 0, NULL, NULL, NULL, NULL)");
    exec("INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Status) VALUES "
         "(11, 1, 502, 25, 0), (12, 1, 503, 10, 0), (13, 1, 600, 5, 0), (21, 2, 503, 0, 0), "
         "(31, 3, 502, 25, 0), (32, 3, 503, 10, 0), (33, 3, 600, 5, 0)");
    db->Close();
    return path;
  }

  static RegisterListBox& list(MainWindow& w) { return *w.registerPage()->RegisterList; }

  // Reconcile > the statement to 3/20/2025, then `work` in the working window.
  void reconcile(MainWindow& w, const std::function<void(ReconcileWindow2*)>& work) {
    // A failed ASSERT inside the handler leaves only the handler, so this flag is what shows that
    // the working window was reached.
    bool worked = false;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* prompt = qobject_cast<ReconcileWindow*>(shown)) {
        prompt->EndDate->setFocus();
        // The whole text is selected so that the typed date replaces what the field already holds.
        prompt->EndDate->selectAll();
        QTest::keyClicks(prompt->EndDate, QStringLiteral("3/20/2025"));
        prompt->BalanceField->setFocus();
        QTest::keyClicks(prompt->BalanceField, QStringLiteral("960"));
        QTest::keyClick(prompt->BalanceField, Qt::Key_Tab);
        prompt->OKCancelButtonsContainer1->OKButton()->click();
        return;
      }
      auto* working = qobject_cast<ReconcileWindow2*>(shown);
      ASSERT_TRUE(working) << shown->metaObject()->className();
      work(working);
      worked = true;
    });
    w.registerPage()->ReconcileButton->Push();
    EXPECT_TRUE(worked);
  }
};

TEST_F(WritersNoticeTest, eachWriterNamesTheAccountsItsTransactionsMovedBeforeAndAfter) {
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> write;
    QSet<qint64> accounts;  // every account heard of, over the writer's changes
    QList<qint64> added;    // the rows the last change put in, when it only added
    const char* gone;       // a transaction the writer deleted
  };
  // Events are processed after the switch so that work it queued is done before a case looks
  // through the register's rows.
  const auto onChecking = [](MainWindow& w) {
    w.SwitchPage(PageNavigation::kRegister, kChecking, -1, false);
    QCoreApplication::processEvents();
  };
  const Case cases[] = {
      {"the investment form's edit moving the buy's payment from Savings to Cash",
       [&](MainWindow&) {
         // Before the edit the buy touches Brokerage, Savings and the card; afterwards Brokerage,
         // Cash and the card. The expected set is the union of four, so naming only one side of
         // the change fails.
         Transactions::InvestmentDraft d;
         d.itemId = QStringLiteral("2");
         d.accountId = kBrokerage;
         d.viewingAccountId = kBrokerage;
         d.action = Transactions::Buy;
         d.securityId = 70;
         d.securityText = QStringLiteral("Fund");
         d.date = QDate(2025, 3, 2);
         d.quantity = Transactions::AmountEntry::of(10);
         d.price = Transactions::AmountEntry::of(10);
         d.total = Transactions::AmountEntry::of(100);
         d.transferId = kCash;
         ASSERT_TRUE(Transactions::SaveInvestmentTransaction(*app().MainDatabase, d).saved);
       },
       {kBrokerage, kSavings, kCash, kCard}, {}, nullptr},
      {"a download into Checking whose payee transfers to Savings",
       [&](MainWindow&) {
         CWConnect::AggregatorTransaction t;
         t.id = QStringLiteral("T1");
         t.date = QStringLiteral("2025-03-12");
         t.amount = QStringLiteral("-20");
         t.payee = QStringLiteral("Corner Shop");
         t.status = QStringLiteral("posted");
         ASSERT_FALSE(
             CWConnect::ImportLinkedAccount(*app().MainDatabase, {t}, {}, kChecking).failed);
       },
       {kChecking, kSavings}, {4}, nullptr},
      {"the register's delete",
       [&](MainWindow& w) {
         onChecking(w);
         for (int r = 0; r < list(w).RowCount(); ++r)
           if (list(w).RowTag(r).toString() == QLatin1String("1")) list(w).ListIndex(r);
         // The answer is set up first because the question comes up inside DeleteTx, before it
         // returns.
         prompts->answerYes();
         w.DeleteTx();
       },
       {kChecking, kSavings, kCard}, {}, "1"},
      {"the reconcile window's delete",
       [&](MainWindow& w) {
         onChecking(w);
         reconcile(w, [&](ReconcileWindow2* working) {
           for (int r = 0; r < working->RegisterList->RowCount(); ++r)
             if (const auto* v = working->RowValue(r); v && v->transactionId == 1)
               working->RegisterList->ListIndex(r);
           prompts->answerYes();
           working->DeleteItemsButton->click();
           working->FinishLaterButton->click();
         });
       },
       {kChecking, kSavings, kCard}, {}, "1"},
      {"Find's delete",
       [&](MainWindow&) {
         ASSERT_TRUE(Find::deleteFoundTransactions(*app().MainDatabase, {1}).ok);
       },
       {kChecking, kSavings, kCard}, {}, "1"},
      {"the duplicates' answer taking the copy out",
       [&](MainWindow&) {
         // Transaction 3 is removed and 1 stays. The accounts expected are those of the copy's own
         // lines, 31 and 32, and its food line adds none.
         EXPECT_EQ(ImportExport::ResolveDuplicates(*app().MainDatabase, kChecking,
                                                   {{3, 1, std::nullopt, true}}, false),
                   QList<qint64>{3});
       },
       {kChecking, kSavings, kCard}, {}, "3"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app().InitialFilename = makeFile(++n);
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(w && app().MainDatabase);
    QList<Platform::FileChange> heard;
    // The lambda holds `sent` by reference, and this same statement fills it with the sink that
    // was there before. Each change is recorded and then passed on, so the windows still hear it.
    const Data::FileNoticeSink sent = Data::setFileNoticeSink(
        [&](const Platform::FileChange& change, const Platform::MainWindowFace* except) {
          heard << change;
          if (sent) sent(change, except);
        });
    c.write(*w);
    // The recording sink refers to `heard` and `sent`, which end with this pass of the loop, so it
    // is taken out before Quit runs.
    Data::setFileNoticeSink(sent);
    EXPECT_FALSE(app().MainDatabase->InTransaction());
    // This stops the test on an empty list, since heard.last() below needs at least one change.
    ASSERT_FALSE(heard.isEmpty());
    QSet<qint64> accounts;
    for (const Platform::FileChange& change : heard) {
      EXPECT_FALSE(change.whole);
      for (const qint64 account : change.accounts) accounts.insert(account);
    }
    // A writer may send several changes, so their accounts are pooled first. Comparing whole sets
    // fails on an extra account, such as Food, as well as on a missing one.
    EXPECT_EQ(accounts, c.accounts);
    // Only the final change is checked for added rows: {4} for the download, none for the edit and
    // the deletes.
    EXPECT_EQ(heard.last().added, c.added);
    if (c.gone)
      EXPECT_EQ(app()
                    .MainDatabase
                    ->SelectValue(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = ") +
                                  QString::fromLatin1(c.gone))
                    .toInt(),
                0);
    // The program is quit in each pass so that the next case starts with its own file and window.
    ASSERT_TRUE(app().Quit());
  }
}

}  // namespace
