// The register commands' fixture: a main window over a real data file with two bank accounts,
// categories, an investment account, a transfer, a split transaction with tagged lines, a
// reconciled and a downloaded row and an attachment, and helpers to select rows and read back.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "../../pages/PagesTestSupport.h"
#include "core/strings/Strings.h"
#include "find/BulkSet.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/desktop/Desktop.h"
#include "platform/services/Clock.h"
#include "platform/timer/Timer.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionHosts.h"
#include "ui/ButtonResultWindow.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/RegisterListBox.h"

namespace CommandsTest {

using PagesTest::PageFixture;
using Platform::Currency;

// Builds a new data file in a temporary path for each test, seeds it with SQL and leaves the main
// window closed until a test asks for it. A test calls open() first, because the list, row and
// selection helpers reach through the window. It then picks rows by tag, runs a command and reads
// the outcome back from the database, the window's cached balances or the recorded prompts. The
// window is also listed in the application's shared state, which teardown has to undo.
class RegisterCommandsTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    // Puts the present after the seeded rows, dated 1 to 7 December 2025, whatever day the tests
    // run.
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Commands.cwd")));
    ASSERT_TRUE(db);
    app().MainDatabase = db;
    // Application state is shared by the tests of one process, so what an earlier test left here
    // must go.
    app().LastDeletedTransactionAccounts.clear();
    app().ImportedTransactionIDs.clear();
    app().SplitTransaction = false;
    // Rent and Food have no currency and serve as categories: transactions and splits name them in
    // CategoryID, the same column that names another account for a transfer.
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(503, 'Rent', 10, NULL, 0), (504, 'Food', 10, NULL, 0), "
        "(505, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    exec(
        "INSERT INTO Payees (ID, Name, Website) VALUES (601, 'ABC Store', 'shop.example.com'), "
        "(602, 'Odd', 'file:///etc/passwd')");
    exec("INSERT INTO Tags (ID, Name) VALUES (701, 'home'), (702, 'work')");
    // Row 2 has Savings as its category, so this one row is both sides of a transfer. Checking
    // comes to 1000 + 2500 - 300 - 100 - 20 = 3080.
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, CategoryID, "
        "Withdrawal, Deposit, Memo, Status, Status2, PlaidTransactionID) VALUES "
        "(1, 501, '2025-12-01 00:00:00', 601, 504, NULL, 2500, 'salary', 2, 0, '1'), "
        "(2, 501, '2025-12-03 00:00:00', NULL, 502, 300, NULL, 'to savings', 0, 2, '1'), "
        "(3, 501, '2025-12-05 00:00:00', 602, NULL, 100, NULL, 'split', 0, 0, NULL), "
        "(5, 501, '2025-12-07 00:00:00', 601, 504, 20, NULL, 'lunch', 1, 0, NULL)");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal, "
        "InvestmentTransaction, InvestmentID, InvestmentAction, InvestmentQuantity, "
        "InvestmentPrice) VALUES (4, 505, '2025-12-06 00:00:00', 50, 1, 0, 1, 10, 5)");
    exec(
        "INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Memo, Status) VALUES "
        "(801, 3, 503, 60, 'rent part', 2), (802, 3, 502, 40, 'saved', 0)");
    exec(
        "INSERT INTO TransactionTags (TagID, TransactionID, SplitID) VALUES (701, 3, NULL), "
        "(702, NULL, 801)");
    exec("INSERT INTO Attachments (TransactionID, Name) VALUES (5, 'receipt.pdf')");
  }
  void TearDown() override {
    UI::windowOpeners().Clear();
    Platform::Clock::reset();
    // The list holds a raw pointer, so it must let go before the base fixture tears down.
    app().MainWindows.removeAll(window.get());
    db.reset();
    PageFixture::TearDown();
  }

  void exec(const char* sql) { db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes); }
  // Reads the first column of the first row; no row gives an invalid QVariant, which count() turns
  // into 0.
  QVariant val(const QString& sql) {
    auto rs = db->SQLSelectSafe(sql);
    return rs->AfterLastRow() ? QVariant() : rs->IdxField(1).Value();
  }
  qint64 count(const QString& sql) { return val(sql).toLongLong(); }
  qint64 newestId() { return count(QStringLiteral("SELECT MAX(ID) FROM Transactions")); }

  void open(qint64 account) {
    // Later calls reuse the window and only switch its account.
    if (!window) {
      showAt(1110, 766);
      app().MainWindows.append(window.get());  // so the change reports reach it
    }
    window->SwitchPage(4, account, -1, false);
    QCoreApplication::processEvents();
  }
  RegisterListBox* list() const { return window->registerPage()->RegisterList; }
  // Sorting moves rows, so tests find them by tag; -1 means not shown.
  int rowOf(const QString& tag) const {
    for (int r = 0; r < list()->RowCount(); ++r)
      if (list()->RowTag(r).toString() == tag) return r;
    return -1;
  }
  // Replaces the selection. A missing tag ends only this helper, and the test runs on with the
  // rows selected so far.
  void select(const QStringList& tags) {
    list()->ListIndex(-1);
    for (const QString& tag : tags) {
      const int r = rowOf(tag);
      ASSERT_GE(r, 0) << tag.toStdString();
      list()->Selected(r, true);
    }
  }
  qint64 cached(qint64 account) const {
    return window->mAccountBalanceDict.value(account).toLongLong();
  }
  static qint64 money(double v) { return Currency::fromDouble(v).count(); }
  QStringList askedTexts() const {
    QStringList texts;
    for (const auto& a : prompts->messages()) texts << a.text;
    return texts;
  }

  std::shared_ptr<Data::CWDatabase> db;
};

}  // namespace CommandsTest
