// Recording from the register of a main window on a real data file: the New button opens the
// transaction host through the item opener, the recorded row appears with its balance, the
// cached balances of the touched accounts follow, and a cancelled editor changes nothing.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTest>
#include <functional>

#include "../pages/PagesTestSupport.h"
#include "Pictures.h"
#include "RecordingFakes.h"
#include "Waits.h"
#include "data/FileNotice.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/services/Clock.h"
#include "platform/timer/Timer.h"
#include "transactions/ItemOpener.h"
#include "transactions/RecordInApp.h"
#include "transactions/TransactionHosts.h"
#include "ui/ButtonResultWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

using namespace Transactions;

using RecordingFakes::DraftForm;
using RecordingFakes::FakeHost;

using RegisterRecordingTest = RecordingFakes::RecordingFixture;

TEST_F(RegisterRecordingTest, aTransferRecordedFromTheNewButtonAppearsAndRefreshesBothAccounts) {
  showAt(1110, 766);
  app().MainWindows.append(window.get());  // as the application lists the windows it opens
  window->SwitchPage(4, 501, -1, false);
  QCoreApplication::processEvents();

  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* host = dynamic_cast<FakeHost*>(shown);
    ASSERT_TRUE(host);
    DraftForm form;
    form.host = host;
    form.d.accountId = host->request.request.accountId;
    form.d.viewingAccountId = host->request.viewingAccountId;
    form.d.date = QDate(2026, 1, 9);
    form.d.categoryText = QStringLiteral("Savings");
    form.d.categoryId = 502;
    form.d.withdrawal = Platform::Currency::fromDouble(250);
    EXPECT_EQ(recordEntryInApp(form, false).kind, RecordOutcome::Recorded);
  });
  window->registerPage()->NewTxButton->Push();

  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].request.itemId, "-1");
  EXPECT_EQ(requests[0].request.accountId, 501);
  EXPECT_EQ(requests[0].viewingAccountId, 501);  // the owning window's register, passed in
  const qint64 id = app().LastAddedTransactionID;
  ASSERT_GT(id, 0);
  EXPECT_EQ(app().LastEditedTransactionID, -1);
  const int row = rowOf(QString::number(id));
  ASSERT_GE(row, 0);
  EXPECT_EQ(list()->ListIndex(), row);  // the row at today is chosen again
  EXPECT_EQ(window->mAccountBalanceDict.value(501).toLongLong(),
            Platform::Currency::fromDouble(750).count());
  EXPECT_EQ(window->mAccountBalanceDict.value(502).toLongLong(),
            Platform::Currency::fromDouble(250).count());
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(RegisterRecordingTest, aCancelledEditorChangesNothingAndReturnOnTheSelectedRowEditsIt) {
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                     "Withdrawal, Status, Status2) VALUES (9, 501, '2026-01-05', 5, 0, 0)"),
      Data::CommitFlag::Yes);
  showAt(1110, 766);
  window->SwitchPage(4, 501, -1, false);
  QCoreApplication::processEvents();
  const int row = rowOf(QStringLiteral("9"));
  ASSERT_GE(row, 0);
  list()->ListIndex(row);

  UI::ScopedModalHandler handler([&](QWidget*) {});  // closed by its close box: result 1
  EXPECT_TRUE(window->registerPage()->RegisterList_KeyDown(QString(QChar(13))));
  // The row opens from the register's deferred open, however late its timer fires; once it
  // has, nothing is left to open the row a second time.
  ASSERT_WAIT_EQ(requests.size(), 1, 20000);
  EXPECT_EQ(window->DoubleClickTimer->RunMode(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].request.itemId, "9");
  EXPECT_EQ(requests[0].request.accountId, 501);
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions"))
                ->IdxField(1)
                .IntegerValue(),
            1);
}

// The Record action's side of the form, filled from a draft; the host is none.
struct EntryForm : RecordForm {
  TransactionDraft d;
  bool checkSplitOpen() override { return false; }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return true; }
  TransactionDraft draft() const override { return d; }
  void finish(qint64) override {}
};

// An entry recorded among older rows reaches both main windows on the file: the account's
// register in one shows it where a refill would, with the refill's balances and the selected
// row still selected; every account's register in the other shows it in its place too, and both
// sidebars hold the account's new balance.
TEST_F(RegisterRecordingTest, anEntryRecordedAmongOlderRowsShowsInEveryMainWindowAsARefill) {
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, "
                     "Withdrawal, Deposit, Memo, Status, Status2) VALUES "
                     "(11, 501, '2026-01-02', NULL, NULL, 500, 'pay', 0, NULL), "
                     "(12, 501, '2026-01-04', 502, 100, NULL, 'to savings', 0, 0), "
                     "(13, 502, '2026-01-03', NULL, NULL, 20, 'interest', 0, NULL), "
                     "(14, 501, '2026-01-08', NULL, 30, NULL, 'late', 0, NULL)"),
      Data::CommitFlag::Yes);
  showAt(1110, 766);
  app().MainWindows.append(window.get());
  auto other = std::make_unique<MainWindow>();
  other->show();
  app().MainWindows.append(other.get());
  const auto cleanUp = qScopeGuard([&] {
    app().MainWindows.removeAll(window.get());
    app().MainWindows.removeAll(other.get());
  });
  window->SwitchPage(4, 501, -1, false);
  other->SwitchPage(4, 0, -1, false);
  QCoreApplication::processEvents();
  RegisterListBox* all = other->registerPage()->RegisterList;
  const int balance = UI::RegisterColumns::fromPreferences().balance;
  const auto shown = [&](const RegisterListBox* l, bool balances) {
    QStringList out;
    for (int r = 0; r < l->RowCount(); ++r)
      out << l->RowTagRef(r).toString() +
                 (balances ? QLatin1Char('=') + l->CellRef(r, balance) : QString());
    return out;
  };
  ASSERT_EQ(shown(list(), false), QStringList({"11", "12", "14"}));
  list()->ListIndex(rowOf(QStringLiteral("14")));

  EntryForm form;
  form.d.accountId = 501;
  form.d.viewingAccountId = 501;
  form.d.date = QDate(2026, 1, 3);
  form.d.withdrawal = Platform::Currency::fromDouble(45);
  form.d.memo = QStringLiteral("recorded");
  ASSERT_EQ(recordEntryInApp(form, false).kind, RecordOutcome::Recorded);
  QCoreApplication::processEvents();
  const QString id = QString::number(app().LastAddedTransactionID);

  // 1000 + 500 = 1500, less 45 = 1455, less 100 = 1355, less 30 = 1325.
  EXPECT_EQ(shown(list(), true),
            QStringList({"11=1,500.00", id + "=1,455.00", "12=1,355.00", "14=1,325.00"}));
  EXPECT_EQ(list()->ListIndex(), rowOf(QStringLiteral("14")));
  EXPECT_EQ(shown(all, false), QStringList({"11", "13", id, "12", "14"}));
  for (MainWindow* w : {window.get(), other.get()})
    EXPECT_EQ(w->mAccountBalanceDict.value(501).toLongLong(),
              Platform::Currency::fromDouble(1325).count());
  // As the refills of both registers show them.
  const QStringList placed = shown(list(), true), placedAll = shown(all, false);
  window->RefreshRegister();
  other->RefreshRegister();
  EXPECT_EQ(shown(list(), true), placed);
  EXPECT_EQ(shown(all, false), placedAll);
}

// With every account's register shown, the sidebar's balances after entries, another window's
// edit and delete are the fresh readings', each amount counted as it is and the total rounded
// once: a figure summed on from the shown (rounded) balance would be a cent off.
TEST_F(RegisterRecordingTest, theSidebarAfterEntriesEditsAndDeletesShowsWhatAFreshReadingShows) {
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Deposit, Status) "
                     "VALUES (21, 502, '2026-01-02', 0.005, 0)"),
      Data::CommitFlag::Yes);
  showAt(1110, 766);
  app().MainWindows.append(window.get());
  const auto cleanUp = qScopeGuard([&] { app().MainWindows.removeAll(window.get()); });
  window->PopulateShortcutsList();
  window->SwitchPage(4, 0, -1, false);
  QCoreApplication::processEvents();
  const auto sidebar = [&](qint64 account) {
    for (int row = 0; row < window->ShortcutsList->RowCount(); ++row)
      if (window->SidebarRowTag(row) == SidebarTag::account(account))
        return window->ShortcutsList->Cell(row, 1);
    return QStringLiteral("<no row>");
  };
  const auto record = [&](qint64 account, qint64 category, double withdrawal) {
    EntryForm form;
    form.d.accountId = account;
    form.d.viewingAccountId = 0;
    form.d.date = QDate(2026, 1, 5);
    if (category > 0) {
      form.d.categoryId = category;
      form.d.categoryText =
          category == 501 ? QStringLiteral("Checking") : QStringLiteral("Savings");
    }
    form.d.withdrawal = Platform::Currency::fromDouble(withdrawal);
    EXPECT_EQ(recordEntryInApp(form, false).kind, RecordOutcome::Recorded);
    QCoreApplication::processEvents();
    return app().LastAddedTransactionID;
  };
  const auto told = [&](const QString& sql) {
    db->SQLExecuteSafe(sql, Data::CommitFlag::Yes);
    Data::tellAccountsTouched(*db, {501, 502});
    QCoreApplication::processEvents();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    const char *checking, *savings;
  };
  qint64 transfer = 0, fromSavings = 0;
  const Step steps[] = {
      // 1000 − 45; 0.005 + 45 = 45.005.
      {"a transfer recorded", [&] { transfer = record(501, 502, 45); }, "$ 955.00", "$ 45.01"},
      // 45.005 − 45.01 = −0.005, rounded away from zero (45.01 − 45.01 would show 0.00).
      {"an entry recorded on it", [&] { fromSavings = record(502, 0, 45.01); }, "$ 955.00",
       "$ -0.01"},
      {"another window's edit",
       [&] {
         told(
             QStringLiteral("UPDATE Transactions SET Withdrawal = 40 WHERE ID = %1").arg(transfer));
       },
       "$ 960.00", "$ -5.01"},
      {"another window's delete",
       [&] { told(QStringLiteral("DELETE FROM Transactions WHERE ID = %1").arg(fromSavings)); },
       "$ 960.00", "$ 40.01"},
      // 40.005 − 0.01 = 39.995: 40.00.
      {"an entry after the refresh", [&] { record(502, 0, 0.01); }, "$ 960.00", "$ 40.00"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(sidebar(501), QString::fromUtf8(step.checking));
    EXPECT_EQ(sidebar(502), QString::fromUtf8(step.savings));
    for (const qint64 account : {501, 502})
      EXPECT_EQ(window->mAccountBalanceDict.value(account).toLongLong(),
                db->GetAccountBalance(account, false).count());
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

}  // namespace

namespace {

// Run by hand (scripts/pictures): the register after recording and editing.
CW_PICTURE(RegisterRecordingTest, pictures) {
  showAt(1110, 766);
  app().MainWindows.append(window.get());
  window->SwitchPage(4, 501, -1, false);
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* host = dynamic_cast<FakeHost*>(shown);
    DraftForm form;
    form.host = host;
    form.d.itemId = host->request.request.itemId;
    form.d.accountId = 501;
    form.d.viewingAccountId = 501;
    form.d.date = QDate(2026, 1, 8);
    form.d.categoryText = QStringLiteral("Savings");
    form.d.categoryId = 502;
    form.d.withdrawal = Platform::Currency::fromDouble(form.d.isNew() ? 250 : 275);
    form.d.memo = form.d.isNew() ? QStringLiteral("recorded") : QStringLiteral("edited");
    recordEntryInApp(form, false);
  });
  window->registerPage()->NewTxButton->Push();
  window->grab().save(QStringLiteral("/tmp/register-recorded.png"));
  const int row = rowOf(QString::number(app().LastAddedTransactionID));
  list()->ListIndex(row);
  window->OpenTransaction(QString::number(app().LastAddedTransactionID), row, false, false, false,
                          -1);
  window->grab().save(QStringLiteral("/tmp/register-edited.png"));
}

}  // namespace
