// A reminder's bill paid online, as the user sets it up and pays it: the reminder editor's
// bill-pay button chooses the payee in the online payment dialog, and recording the reminder
// from its viewer with Pay online sends the payment to the bank and records the entry.
#include <gtest/gtest.h>

#include "OnlineBillPayFixture.h"
#include "entities/reminders/ReminderWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/Choosers.h"
#include "ui/ItemWindows.h"
#include "ui/ReminderViewer.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomAmountField.h"

namespace {

// Follows one bill from setup to payment. The editReminder helper opens the reminder editor for a
// new or stored item, presses its bill-pay button, lets the caller act in the payment dialog and
// then records the reminder. The first pass stores a choice, the second cancels a change to it,
// and the stored columns are compared after both. The viewer then opens the transaction form,
// whose Pay online button must send that stored choice to the bank and enter the withdrawal. The
// order matters: the later steps use the reminder that the first pass created.
TEST_F(OnlineBillPayTest, aRemindersBillPayPayeeIsChosenOnlineAndItsBillPaidFromTheForm) {
  qint64 reminder = -1;
  int dialogs = 0;
  const auto editReminder = [&](const std::function<void(OnlineBillPayPaymentWindow*)>& choose,
                                const QString& itemId) {
    // One handler serves both windows. The editor arrives first; the click on its bill-pay button
    // below brings the payment dialog here again, nested inside the first call.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* d = qobject_cast<OnlineBillPayPaymentWindow*>(w)) {
        ++dialogs;
        settle(d);
        // The dialog for a new payment is 233 high; here it is 32 lower and has its amount hidden,
        // for the amount belongs to the reminder.
        EXPECT_EQ(d->height(), 201);
        EXPECT_TRUE(d->AmountField->isHidden());
        choose(d);
        return;
      }
      auto* e = qobject_cast<ReminderWindow*>(w);
      ASSERT_TRUE(e);
      // The id "-1" asks for a new reminder, so the fields are filled in this pass alone; the
      // second pass opens the stored one as it is.
      if (itemId == u"-1") {
        typeInto(e->DescriptionField, QStringLiteral("Gas bill"));
        e->SourceAccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(e->SourceAccountPopup, checking)));
        typeInto(e->PayeeCombo, QStringLiteral("City Gas"));
        typeInto(e->DebitField, QStringLiteral("45.5"));
        e->MonthCheckBoxes[14]->click();
      }
      // Hidden while Direct Connect is, but working.
      EXPECT_TRUE(e->ConfigureBillPayButton->isEnabled());
      e->ConfigureBillPayButton->click();
      // Reached after the payment dialog has closed, so what was chosen there is stored together
      // with the reminder.
      e->RecordButtonsContainer1->RecordButton()->click();
    });
    UI::ItemWindowRequest r;
    r.kind = UI::ItemKind::Reminder;
    r.itemId = itemId;
    return UI::OpenItemWindow(r);
  };
  EXPECT_EQ(editReminder(
                [&](OnlineBillPayPaymentWindow* d) {
                  EXPECT_EQ(d->windowTitle(), u"Add Online bill pay");
                  EXPECT_EQ(d->PayeePopup->currentIndex(), -1);
                  d->PayeePopup->setCurrentIndex(1);
                  typeInto(d->AccountNumberField, QStringLiteral("G-77"));
                  typeInto(d->MemoField, QStringLiteral("gas"));
                  d->OKCancelButtonsContainer1->OKButton()->click();
                  EXPECT_EQ(d->ButtonResult, 0);
                },
                QStringLiteral("-1")),
            0);
  // The editor does not hand the new id back here, so the newest reminder is taken as the one just
  // recorded.
  reminder = value(QStringLiteral("SELECT max(ID) FROM Reminders")).toLongLong();
  const auto stored = [&] {
    return value(QStringLiteral("SELECT OfxPayeeListId || '|' || OfxPayeeAccountNumber || '|' || "
                                "OfxPaymentMemo FROM Reminders WHERE ID = ?"),
                 {reminder})
        .toString();
  };
  EXPECT_EQ(stored(), u"P2|G-77|gas");

  // Again: the saved choice is shown; cancelling keeps it.
  EXPECT_EQ(editReminder(
                [&](OnlineBillPayPaymentWindow* d) {
                  EXPECT_EQ(d->windowTitle(), u"Edit Online bill pay");
                  EXPECT_EQ(d->PayeePopup->currentText(), u"City Gas");
                  EXPECT_EQ(d->AccountNumberField->text(), u"G-77");
                  EXPECT_EQ(d->MemoField->text(), u"gas");
                  // A change that Cancel must drop: the reminder is still recorded afterwards, and
                  // its memo has to stay "gas".
                  d->MemoField->setText(QStringLiteral("changed"));
                  d->OKCancelButtonsContainer1->CancelButton()->click();
                },
                QString::number(reminder)),
            0);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(stored(), u"P2|G-77|gas");

  // Recording it from the viewer with Pay online.
  const qsizetype from = server.requests().size();
  int forms = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* form = qobject_cast<TransactionWindow*>(w);
      ASSERT_TRUE(form);
      ++forms;
      TransactionContainer* e = form->mTransactionContainer;
      EXPECT_TRUE(e->PayOnlineButton->isEnabled());
      e->PayOnlineButton->click();
    });
    UI::OpenViewReminderWindow(db, reminder, false);
  }
  EXPECT_EQ(forms, 1);
  // The count starts after both editor passes, so the payee download here belongs to the payment
  // itself and comes before it.
  EXPECT_EQ(requestKinds(from), (QStringList{"PAYEESYNCRQ", "PMTRQ"}));
  const QByteArray pay = lastRequest("PMTRQ");
  EXPECT_EQ(field(pay, "PAYEELSTID"), u"P2");
  EXPECT_EQ(field(pay, "PAYACCT"), u"G-77");
  EXPECT_EQ(field(pay, "MEMO"), u"gas");
  // Typed as 45.5 in the reminder, the amount goes out with two decimals, while the entry in the
  // account holds 45.5.
  EXPECT_EQ(field(pay, "TRNAMT"), u"45.50");
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = ? AND Withdrawal = 45.5"),
                  {checking}),
            1);
  EXPECT_TRUE(host.errors.isEmpty());
}

}  // namespace
