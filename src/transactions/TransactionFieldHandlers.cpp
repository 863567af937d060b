// The transaction form's reactions to edits before anything is stored: the payee auto-fill,
// the category from the payee, the number field's rows, next check number and Tab stops, and
// paying a reminder's bill online.
#include <QApplication>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "transactions/CheckNumber.h"
#include "transactions/PayOnline.h"
#include "transactions/PayeeAutoFill.h"
#include "transactions/TransactionContainer.h"
#include "ui/Choosers.h"
#include "ui/FieldsFromStart.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

Data::CWDatabase& db() { return *app().MainDatabase; }

TransactionContainer::BillPayer& billPayer() {
  static TransactionContainer::BillPayer payer;
  return payer;
}

// The payee's remembered category in the chooser, or nothing selected when the chooser does
// not list it.
void selectRememberedCategory(CategoryComboBox* combo, qint64 categoryId) {
  combo->setCurrentIndex(int(UI::GetPopupRowFromTag(combo, categoryId)));
  UI::ShowFromStartUnlessFocused(combo);
}

}  // namespace

void TransactionContainer::setBillPayer(BillPayer payer) { billPayer() = std::move(payer); }

// ---- Payee ------------------------------------------------------------------------------------

void TransactionContainer::PayeeCombo_LostFocus() {
  Transactions::AutoFillFields f;
  f.payeeText = PayeeCombo->Text().trimmed();
  if (f.payeeText.isEmpty()) return;
  f.categoryEmpty = CategoryCombo->Text().trimmed().isEmpty();
  f.number = NumberField->Text().trimmed();
  f.memo = MemoField->text().trimmed();
  f.withdrawal = DebitField->text().trimmed();
  f.deposit = CreditField->text().trimmed();
  f.tagsEmpty = TagFieldContainer1->TagField()->SelectedTokens().isEmpty();
  Transactions::AutoFill fill;
  try {
    fill = Transactions::payeeAutoFill(db(), f, mAccountID, Preferences::AutoFillTransaction);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper
  }
  // Filling is not the user's change of the entry.
  const bool changed = mChanged;
  if (fill.categoryId) selectRememberedCategory(CategoryCombo, *fill.categoryId);
  if (fill.number) NumberField->SetText(*fill.number);
  if (fill.memo) MemoField->setText(*fill.memo);
  UI::ShowFromStartUnlessFocused(NumberField);
  UI::ShowFromStartUnlessFocused(MemoField);
  if (fill.withdrawal) DebitField->setText(*fill.withdrawal);
  if (fill.deposit) CreditField->setText(*fill.deposit);
  for (qint64 tag : fill.tagIds) TagFieldContainer1->TagField()->SelectToken(QString::number(tag));
  mChanged = changed;
}

void TransactionContainer::PayeeCombo_Change() {
  if (mSaving) return;
  const QString payee = PayeeCombo->Text().trimmed();
  if (payee.isEmpty() || !CategoryCombo->Text().trimmed().isEmpty()) return;
  try {
    const qint64 id = db().GetPayeeID(payee);
    if (id == -1) return;
    selectRememberedCategory(CategoryCombo, db().GetLastPayeeCategoryId(id));
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper.
  }
}

// ---- Number field -----------------------------------------------------------------------------

void TransactionContainer::NumberField_Open() {
  try {
    Data::RecordSetPtr rs =
        db().SQLSelectSafe(QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = '1'"));
    const QString stored = rs->AfterLastRow() ? QString() : rs->IdxField(1).StringValue();
    for (const QString& row : Transactions::numberFieldRows(stored)) NumberField->AddRow(row);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the list stays empty.
  }
}

void TransactionContainer::NumberField_TextChanged() {
  std::optional<QString> next;
  try {
    next = Transactions::nextCheckNumberFor(db(), mAccountID, NumberField->Text());
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; the marker stays
  }
  // The new text passes through here again, and then only marks the change.
  if (next) NumberField->SetText(*next);
  mChanged = true;
}

void TransactionContainer::NumberField_Change() {
  // Skipped by Tab, the field still takes a click.
  DebitField->setFocusPolicy(Transactions::withdrawalTabStop(NumberField->Text()) ? Qt::StrongFocus
                                                                                  : Qt::ClickFocus);
}

void TransactionContainer::NumberField_LostFocus() {
  NumberField_Change();
  CreditField->setFocusPolicy(Transactions::depositTabStop(NumberField->Text()) ? Qt::StrongFocus
                                                                                : Qt::ClickFocus);
}

// ---- Pay online -------------------------------------------------------------------------------

void TransactionContainer::PayOnlineButton_Action() {
  if (!ValidateTransactionInput()) return;
  const BillPayer& payer = billPayer();
  if (!payer) {
    Platform::msgBox(Strings::kWindowNotAvailable().arg(Strings::kPayOnlineAndRecord()));
    return;
  }
  ProgressWheel1->show();
  UI::ShowWaitCursor(true);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  PayOnlineButton->setEnabled(false);

  const QPointer<TransactionContainer> self(this);
  const qint64 account = mAccountID;
  const QString listId = mOfxPayeeListId, payeeAccount = mOfxPayeeAccountNumber;
  const QString memo = mOfxPaymentMemo, amount = DebitField->text();
  const QDate date = TransactionDate->SafeDateValue().date();
  App& a = app();
  std::unique_ptr<Transactions::RecordForm> form = NewRecordForm();
  Transactions::LastEntry last{a.LastAddedTransactionID, a.LastEditedTransactionID,
                               a.LastTransactionDate, a.LastAccountID};
  Transactions::RecordOutcome outcome;
  try {
    outcome = Transactions::payAndRecord(*form, db(), last, [&] {
      UI::ShowWaitCursor(true);
      const bool paid = payer(account, listId, payeeAccount, memo, amount, date);
      UI::ShowWaitCursor(false);
      return paid;
    });
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; nothing was recorded.
  }
  UI::ShowWaitCursor(false);
  if (outcome.kind == Transactions::RecordOutcome::Recorded) {
    if (outcome.save.added) mNewItemID = outcome.save.transactionId;
    a.LastAddedTransactionID = last.lastAddedTransactionId;
    a.LastEditedTransactionID = last.lastEditedTransactionId;
    a.LastTransactionDate = last.lastTransactionDate;
    a.LastAccountID = last.lastAccountId;
  }
  // Recording closed the host, but the form lives until the opener drops it.
  if (!self) return;
  PayOnlineButton->setEnabled(true);
  ProgressWheel1->hide();
}
