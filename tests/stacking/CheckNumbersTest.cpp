// The next check number as the real windows propose it under the window manager: checks 1001 to
// 1025 and a bank's reference that came in with a QIF import; the editor opened from the register
// and File > Print Checks both offer 1026, never the reference plus one.
#include <QLineEdit>

#include "ImportWindowsFixture.h"
#include "checks/CheckWindows.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/RegisterPage.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using namespace ImportWindows;

class CheckNumbersTest : public ImportWindowsTest {
 protected:
  void SetUp() override {
    ImportWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET Type = 0 WHERE Name = 'Checking'"), true);
    checking = accountId(QStringLiteral("Checking"));
    for (int i = 0; i < 25; ++i)
      app().MainDatabase->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                         "Withdrawal) VALUES (?, ?, ?, 5)"),
          {checking, QDate(2025, 1, 10).addDays(i).toString(Qt::ISODate),
           QString::number(1001 + i)},
          true);
    main->RefreshWindowContents(true, true);
    showAccount(checking);
    // The bank's file: its N lines hold its references, not checks.
    runImport(Format::Qif,
              file(QStringLiteral("bank.qif"),
                   "!Type:Bank\nD03/10/2025\nT-45.00\nN987654321012\nPPower Company\nC*\n^\n"),
              {[](SelectQIFAccountWindow* chooser) {
                 ASSERT_EQ(chooser->AccountPopup->currentText(), QStringLiteral("Checking"));
                 QTest::keyClick(focused(chooser), Qt::Key_Return);
               },
               [](ButtonResultWindow* assistant, OKCancelButtonsContainer*) {
                 QTest::keyClick(focused(assistant), Qt::Key_Return);
               },
               {}});
    ASSERT_EQ(rowsIn(QStringLiteral("Checking")), 26);
    seen.clear();
  }
  void TearDown() override {
    Preferences::UseTransactionForm = formBefore;
    ImportWindowsTest::TearDown();
  }

  qint64 checking = -1;
  bool formBefore = Preferences::UseTransactionForm;
};

TEST_F(CheckNumbersTest, theEditorFromTheRegisterOffersTheCheckAfterTheLastNotTheBanksReference) {
  Preferences::UseTransactionForm = true;
  QString proposed;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      seen << stepName(w);
      auto* form = qobject_cast<TransactionWindow*>(w);
      ASSERT_TRUE(form);
      activate(form);
      TransactionContainer* e = form->mTransactionContainer;
      e->NumberField->setFocus();
      QTest::keyClicks(focused(form), QStringLiteral("Next check number"));
      proposed = e->NumberField->Text();
      shoot(form, "next check number");
      form->close();
    });
    main->registerPage()->NewTxButton->Push();
  }
  EXPECT_EQ(seen, QStringList{QStringLiteral("TransactionWindow")});
  EXPECT_EQ(proposed, QStringLiteral("1026"));
}

TEST_F(CheckNumbersTest, printChecksProposesTheCheckAfterTheLastNotTheBanksReference) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Number) "
                     "VALUES (?, '2025-03-15', 25, 'Print check')"),
      {checking}, true);
  QString proposed;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << stepName(w);
    auto* print = qobject_cast<Checks::PrintChecksWindow*>(w);
    ASSERT_TRUE(print);
    proposed = print->FirstCheckNumberField->text();
    shoot(print, "options");
    print->close();
  });
  ASSERT_TRUE(app()._FilePrintChecks_Action());
  EXPECT_EQ(seen, QStringList{QStringLiteral("PrintChecksWindow")});
  EXPECT_EQ(proposed, QStringLiteral("1026"));
}

}  // namespace
