// Recording an invoice's payment through the real transaction editor: a partial payment, the
// payment of the rest, cancelling, and a failing invoice update that takes the deposit back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FormTestSupport.h"
#include "Waits.h"
#include "app/App.h"
#include "entities/invoices/InvoiceStore.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"

namespace {

using Invoices::PaymentOutcome;

class InvoicePaymentTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    Transactions::InstallTransactionWindows();
    checking = account(QStringLiteral("Checking"));
    customer = payee(QStringLiteral("Acme"));
    invoice = insert(QStringLiteral(
                         "INSERT INTO Invoices (Name, Address, PayeeID, PayeeAddress, Number, "
                         "InvoiceDate, DueDate, PaidDate, Items, Amount, Message) VALUES ('Me', "
                         "'Here', ?, 'There', '1001', '2025-03-01', '2025-03-31', NULL, ?, 100, '')"),
                     {customer, QStringLiteral("Work\tMarch\t1\t100\t100\n")});
  }

  // Records the payment with the editor driven as a user drives it: the deposit typed over
  // the one proposed (or kept), then Save; or Cancel.
  PaymentOutcome pay(const QString& deposit, const QString& proposed = QStringLiteral("100.00"),
                     bool cancel = false, const QString& withdrawal = {}) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      TransactionWindow* w = nullptr;
      ASSERT_WAIT_TRUE(
          (w = [] {
             for (QWidget* top : QApplication::topLevelWidgets())
               if (auto* t = qobject_cast<TransactionWindow*>(top); t && t->isVisible()) return t;
             return static_cast<TransactionWindow*>(nullptr);
           }()),
          5000);
      TransactionContainer* e = w->mTransactionContainer;
      ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
      seen = true;
      EXPECT_EQ(e->CreditField->text(), proposed);
      if (cancel) {
        e->RecordButtonsContainer1->CancelButton()->click();
        return;
      }
      if (!deposit.isEmpty()) {
        e->CreditField->setFocus();
        e->CreditField->selectAll();
        QTest::keyClicks(e->CreditField, deposit);
      }
      if (!withdrawal.isEmpty()) {
        e->CreditField->setFocus();
        e->CreditField->selectAll();
        QTest::keyClick(e->CreditField, Qt::Key_Backspace);
        e->DebitField->setFocus();
        QTest::keyClicks(e->DebitField, withdrawal);
      }
      e->RecordButtonsContainer1->RecordButton()->click();
    });
    const PaymentOutcome outcome = Invoices::RecordInvoicePayment(*db, invoice);
    EXPECT_TRUE(seen);
    return outcome;
  }

  QVariant column(const char* name) {
    return value(QStringLiteral("SELECT %1 FROM Invoices WHERE ID = ?").arg(QLatin1String(name)),
                 {invoice});
  }

  qint64 checking = 0, customer = 0, invoice = 0;
};

TEST_F(InvoicePaymentTest, aPartialPaymentLowersTheAmountAndTheRestMarksThePaidDate) {
  EXPECT_EQ(pay(QStringLiteral("40")), PaymentOutcome::Partial);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE Deposit = 40"), 1);
  EXPECT_DOUBLE_EQ(column("Amount").toDouble(), 60.0);
  EXPECT_FALSE(column("PaidDate").isValid());
  // Dated the due date the editor proposed.
  EXPECT_EQ(column("Items").toString(),
            QStringLiteral("Work\tMarch\t1\t100\t100\n\nPartial payment\t2025-03-31\t1\t-40\t-40\n"));

  // The editor now proposes the 60 still owed; keeping it pays the invoice, and the amount
  // stays at the rest it covered.
  EXPECT_EQ(pay({}, QStringLiteral("60.00")), PaymentOutcome::Paid);
  EXPECT_EQ(column("PaidDate").toString().left(10), QStringLiteral("2025-03-31"));
  EXPECT_DOUBLE_EQ(column("Amount").toDouble(), 60.0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 2);
}

// With no last account the payment goes to the first account the sidebar lists: the bank
// account, not the card whose name comes first in the chooser.
TEST_F(InvoicePaymentTest, withNoLastAccountThePaymentGoesToTheFirstAccountTheSidebarLists) {
  const qint64 card = account(QStringLiteral("Amex"));
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Type = 1 WHERE ID = ?"), {card},
                     Data::CommitFlag::Yes);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Type = 0 WHERE ID = ?"), {checking},
                     Data::CommitFlag::Yes);
  app().LastAccountID = -1;
  EXPECT_EQ(pay({}), PaymentOutcome::Paid);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Deposit = 100 AND "
                                 "AccountID = ?"),
                  {checking}),
            1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = ?"), {card}),
            0);
}

TEST_F(InvoicePaymentTest, cancellingWritesNothingAndAFailingUpdateTakesTheDepositBack) {
  EXPECT_EQ(pay({}, QStringLiteral("100.00"), true), PaymentOutcome::Cancelled);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
  EXPECT_DOUBLE_EQ(column("Amount").toDouble(), 100.0);

  insert(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Invoices BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_EQ(pay({}), PaymentOutcome::Failed);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
  EXPECT_FALSE(column("PaidDate").isValid());
  EXPECT_FALSE(db->InTransaction());
  insert(QStringLiteral("DROP TRIGGER refuse"));

  // The full amount, as proposed: paid on the entry's date, amount and lines unchanged.
  EXPECT_EQ(pay({}), PaymentOutcome::Paid);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE Deposit = 100"), 1);
  EXPECT_EQ(column("PaidDate").toString().left(10), QStringLiteral("2025-03-31"));
  EXPECT_DOUBLE_EQ(column("Amount").toDouble(), 100.0);
  EXPECT_EQ(column("Items").toString(), QStringLiteral("Work\tMarch\t1\t100\t100\n"));
}

TEST_F(InvoicePaymentTest, aWithdrawalIsRecordedButLeavesTheInvoiceAloneAndSaysSo) {
  prompts->asked.clear();
  EXPECT_EQ(pay({}, QStringLiteral("100.00"), false, QStringLiteral("40")),
            PaymentOutcome::NoDeposit);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE Deposit IS NULL"), 1);
  EXPECT_DOUBLE_EQ(column("Amount").toDouble(), 100.0);
  EXPECT_EQ(column("Items").toString(), QStringLiteral("Work\tMarch\t1\t100\t100\n"));
  EXPECT_FALSE(column("PaidDate").isValid());
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_TRUE(prompts->messages().first().text.contains(QStringLiteral("no deposit")));
}

}  // namespace
