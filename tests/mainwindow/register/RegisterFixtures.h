// Main windows on real data files for the register tests; the small one has a checking account with
// a withdrawal of 10.00, two deposits of 5.00, a withdrawal of 7.00 dated after today (10 January
// 2026) and a split line of a savings transaction that moves 30.00 into it; with clicks on rows
// as a user makes them.
#pragma once

#include <QHeaderView>
#include <QItemSelectionModel>

#include "../pages/PagesTestSupport.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/services/Clock.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "ui/controls/RegisterListBox.h"

namespace RegisterTest {

// A main window over a new data file of its own in the test's folder, today being 10 January
// 2026.
class RegisterFileFixture : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Register.cwd")));
    ASSERT_TRUE(db);
    app().MainDatabase = db;
  }
  void TearDown() override {
    Platform::Clock::reset();
    db.reset();
    PageFixture::TearDown();
  }
  void exec(const char* sql) { db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes); }
  RegisterListBox* list() const { return window->registerPage()->RegisterList; }
  int rowOf(const QString& tag) const {
    for (int r = 0; r < list()->RowCount(); ++r)
      if (list()->RowTag(r).toString() == tag) return r;
    return -1;
  }
  // The register of the account in the window, shown first at that width.
  void openRegister(qint64 account, int width = 1500) {
    if (!window) showAt(width, 766);
    window->SwitchPage(4, account, -1, false);
    QCoreApplication::processEvents();
  }

  std::shared_ptr<Data::CWDatabase> db;
};

class SmallRegisterFixture : public RegisterFileFixture {
 protected:
  void SetUp() override {
    RegisterFileFixture::SetUp();
    if (HasFatalFailure()) return;
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 100), "
        "(502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 500)");
    exec("INSERT INTO Payees (ID, Name) VALUES (601, 'Grocer'), (602, 'Employer')");
    // Ascending by date: 10.00 out, 5.00 in twice, 7.00 out after today, and a split of a
    // savings transaction that moves 30.00 into checking.
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, Withdrawal, "
        "Deposit, Memo) VALUES (1, 501, '2026-01-02', 601, 10, NULL, 'bread'), "
        "(2, 501, '2026-01-03', 602, NULL, 5, 'refund'), "
        "(3, 501, '2026-01-04', 602, NULL, 5, 'refund'), "
        "(4, 501, '2026-01-20', 601, 7, NULL, 'later'), "
        "(5, 502, '2026-01-06', 602, 30, NULL, 'split')");
    exec("INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal) VALUES (91, 5, 501, 30)");
  }
  // A click on the row's payee cell, as a user makes it (control adds to the selection).
  void click(int row, Qt::KeyboardModifiers modifiers = {}) {
    const QModelIndex index = list()->model()->index(row, int(list()->Columns().payee));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                      list()->visualRect(index).center());
    QCoreApplication::processEvents();
  }
  // Sixty withdrawals of 1.00 through 60.00 (ids 100 to 159), one a day from 1 October 2025.
  void addSixtyWithdrawals() {
    for (int i = 0; i < 60; ++i)
      db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                        "PayeeID, Withdrawal, Status) VALUES (%1, 501, "
                                        "date('2025-10-01', '+%2 days'), 601, %3, 0)")
                             .arg(100 + i)
                             .arg(i)
                             .arg(i + 1),
                         Data::CommitFlag::Yes);
  }
  // A click on a row scrolled into sight first, as a user scrolls to it.
  void clickShown(int row, Qt::KeyboardModifiers modifiers = {}) {
    list()->scrollTo(list()->model()->index(row, 0));
    QCoreApplication::processEvents();
    click(row, modifiers);
  }
  // Until the deferred step after a sort has run.
  void settle() {
    Platform::Timer* timer = window->registerPage()->SortDoneTimer;
    for (int i = 0; i < 200 && timer->RunMode() != 0; ++i)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
  }
  QStringList selectedTags() const {
    QStringList tags;
    for (const int r : list()->SelectedRows()) tags << list()->RowTag(r).toString();
    tags.sort();
    return tags;
  }
  int ranges() const { return int(list()->selectionModel()->selection().size()); }
  // A click on the middle of the column's heading.
  void clickHeader(int column) {
    QHeaderView* h = list()->header();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                    h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  QString statusLeft() const { return window->StatusBar1->Text(0); }
};

}  // namespace RegisterTest
