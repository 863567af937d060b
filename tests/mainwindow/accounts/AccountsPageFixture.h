// The accounts page tests' fixture: a main window on a new data file with seed currencies, rows
// added by SQL, and the list read back as the user sees it.
#pragma once

#include <QApplication>
#include <QLocale>

#include "../pages/PagesTestSupport.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/pages/AccountsPage.h"
#include "platform/desktop/Desktop.h"
#include "platform/services/Clock.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

namespace AccountsTest {

// Gives each test a new data file, a fixed clock and the US English locale, so amounts and dates
// read the same on every machine. SetUp() makes the file; tests write to it with exec(),
// addAccount() and addTx(), then call showAccounts(), which makes the window on first use and has
// the page fill its list. list(), rows() and rowOf() work only after that. The db pointer is
// borrowed from the database that app().MainDatabase holds.
class AccountsPageFixture : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    desktop = std::make_unique<Platform::Desktop::RecordingHandler>();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    std::shared_ptr<Data::CWDatabase> created =
        Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Accounts.cwd")));
    // A fatal failure in SetUp() makes gtest skip the test's body, so no test runs with a null db.
    ASSERT_TRUE(created);
    db = created.get();
    app().MainDatabase = created;
    usd = value(QStringLiteral("SELECT ID FROM Currencies WHERE Code = 'USD'")).toLongLong();
    exec(QStringLiteral("UPDATE Currencies SET Rate = 2 WHERE Code = 'EUR'"));
    eur = value(QStringLiteral("SELECT ID FROM Currencies WHERE Code = 'EUR'")).toLongLong();
  }
  void TearDown() override {
    Platform::host().State().ImportedTransactionIDs.clear();
    QLocale::setDefault(QLocale::system());
    PageFixture::TearDown();
    desktop.reset();
  }

  void exec(const QString& sql, const QVariantList& params = {}) {
    db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
  }
  QVariant value(const QString& sql, const QVariantList& params = {}) {
    auto rs = db->SQLSelectSafe(sql, params);
    // Fields count from 1. An empty result gives an invalid QVariant, which toLongLong() turns
    // into 0.
    return rs->AfterLastRow() ? QVariant() : rs->IdxField(1).Value();
  }
  qint64 addAccount(const QString& name, int type, double initial, QVariant parent = {},
                    qint64 currency = 0, bool closed = false, double creditLimit = 0,
                    const QString& digits = {}) {
    exec(QStringLiteral("INSERT INTO Accounts (Name, Type, InitialBalance, ParentCategoryID,"
                        " CurrencyID, Closed, CreditLimit, LastFourDigits)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {name, type, initial, parent, currency ? currency : usd, closed ? 1 : 0, creditLimit,
          digits});
    return db->LastRowID();
  }
  qint64 addTx(qint64 account, const QDate& date, double deposit, double withdrawal, int status = 0,
               QVariant category = {}, int status2 = 0) {
    exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Deposit,"
                        " Withdrawal, Status, CategoryID, Status2) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {account, date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), deposit, withdrawal,
          status, category, status2});
    return db->LastRowID();
  }

  // Shows the accounts page, which fills its list.
  void showAccounts() {
    // The window is made once per test; later calls only switch to the page again, which tests use
    // to refill the list.
    if (!window) showAt(1110, 766);
    window->SwitchPage(5, -1, -1, false);
    QCoreApplication::processEvents();
  }
  AccountsPage& page() { return *window->accountsPage(); }
  CustomListBox& list() { return *page().AccountsList; }

  // Every row's five cells, indented by depth with ">".
  QStringList rows() {
    QStringList out;
    // Trailing empty cells are dropped, inner ones kept: depth 1 with the cells A, B and three
    // empty ones gives ">A|B".
    for (int r = 0; r < list().RowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < AccountsList::kColumnCount; ++c) cells.append(list().Cell(r, c));
      while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
      out.append(QString(list().RowDepth(r), QLatin1Char('>')) + cells.join(QLatin1Char('|')));
    }
    return out;
  }
  // Folders are tagged with text and accounts with their qint64 ID, so the argument must be of the
  // same kind. -1 also means an account hidden in a closed folder.
  int rowOf(const QVariant& tag) {
    for (int r = 0; r < list().RowCount(); ++r)
      if (list().RowTag(r) == tag) return r;
    return -1;
  }

  std::unique_ptr<Platform::Desktop::RecordingHandler> desktop;
  Data::CWDatabase* db = nullptr;
  qint64 usd = 0, eur = 0;
};

}  // namespace AccountsTest
