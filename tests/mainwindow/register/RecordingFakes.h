// The register's recording tests: stand-ins for the transaction form (a host that remembers the
// request it was opened for, and the form's side of the Record action filled from a draft), and
// a main window on a data file with a checking and a savings account whose editors open them.
#pragma once

#include "../pages/PagesTestSupport.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/services/Clock.h"
#include "transactions/ItemOpener.h"
#include "transactions/RecordAction.h"
#include "transactions/TransactionHosts.h"
#include "ui/ButtonResultWindow.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/RegisterListBox.h"

namespace RecordingFakes {

class FakeHost : public ButtonResultWindow {
 public:
  explicit FakeHost(const Transactions::HostRequest& r) : request(r) {}
  Transactions::HostRequest request;
};

struct DraftForm : Transactions::RecordForm {
  Transactions::TransactionDraft d;
  ButtonResultWindow* host = nullptr;
  bool checkSplitOpen() override { return false; }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return true; }
  Transactions::TransactionDraft draft() const override { return d; }
  void finish(qint64 result) override {
    host->ButtonResult = result;
    host->close();
  }
};

class RecordingFixture : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Record.cwd")));
    ASSERT_TRUE(db);
    app().MainDatabase = db;
    db->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
            "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
            "(502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)"),
        Data::CommitFlag::Yes);
    Transactions::InstallTransactionWindows();
    Transactions::RegisterHost(Transactions::HostKind::Form,
                               [this](const Transactions::HostRequest& r) {
                                 requests.append(r);
                                 return new FakeHost(r);
                               });
    // Listed as the program lists every main window: the saves' notices reach it.
    makeWindow();
    app().MainWindows.append(window.get());
  }
  void TearDown() override {
    app().MainWindows.removeAll(window.get());
    UI::windowOpeners().Clear();
    Platform::Clock::reset();
    db.reset();
    PageFixture::TearDown();
  }
  RegisterListBox* list() const { return window->registerPage()->RegisterList; }
  int rowOf(const QString& tag) const {
    for (int r = 0; r < list()->RowCount(); ++r)
      if (list()->RowTag(r).toString() == tag) return r;
    return -1;
  }

  std::shared_ptr<Data::CWDatabase> db;
  QList<Transactions::HostRequest> requests;
};

}  // namespace RecordingFakes
