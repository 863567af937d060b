/*
 * Shows one account's payments and payees at the bank and runs the commands of the two button
 * bars. Open fills the account chooser without choosing; Timer1 then picks the first account, and
 * that change of index starts SynchronizeAccount, as a choice by the user does. Rows carry the
 * bank's ids as tags, through which the commands find the downloaded records again. A command
 * disables its own bar, talks to the bank, downloads both lists again where something may have
 * changed, and ends in endCommand, which consults mSynced.
 */
#include "online/directconnect/OnlineBillPayWindow.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QScopeGuard>
#include <memory>

#include "core/strings/Strings.h"
#include "datawindows/SmallControls.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/OnlineBillPayBusy.h"
#include "online/directconnect/OnlineBillPayPayeeWindow.h"
#include "online/directconnect/OnlineBillPayPaymentWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/timer/Timer.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

CustomListBox* makeList(QWidget* parent, const char* name) {
  auto* list = new CustomListBox(parent);
  list->setObjectName(QLatin1String(name));
  list->HasHeader(false);
  list->ColumnsResizable(true);
  list->ScrollBarVertical(true);
  list->RowSelectionType(Platform::ListBox::SelectionSingle);
  list->RequiresSelection(false);
  return list;
}

// The bars come with record, cancel and add-more buttons; here these serve as Add, Delete and
// Edit. That is why the RecordAction handlers add, the CancelAction handlers delete and the
// AddMoreAction handlers edit.
void relabel(RecordButtonsContainer* bar) {
  bar->RecordButton()->setText(UI::SmartTitleCase(Strings::kAdd()));
  bar->CancelButton()->setText(UI::SmartTitleCase(Strings::kDelete()));
  bar->AddMoreButton()->setText(UI::SmartTitleCase(Strings::kEdit()));
}

QString cannotReadDate(const QString& text) {
  return QCoreApplication::translate("OnlineBillPay",
                                     "The payment's date \"%1\" cannot be read, so the payment "
                                     "cannot be changed here.")
      .arg(text);
}

}  // namespace

OnlineBillPayWindow::OnlineBillPayWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setWindowTitle(QStringLiteral("Online bill pay"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(642, 516);

  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setGeometry(20, 23, 16, 16);
  ProgressWheel1->hide();
  AccountPopup = new SafePopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AccountPopup->setGeometry(44, 20, 300, 22);

  // A group box of the window: its list over the height left above its bar, the bar at the
  // bottom right and the bar's wheel left of it, the bar disabled until an account is shown.
  const auto box = [this](const QString& title, int y, int height, const char* listName,
                          const char* barName, CustomListBox*& list, RecordButtonsContainer*& bar,
                          DataWindows::ProgressWheel*& wheel) {
    auto* b = new QGroupBox(title, this);
    b->setGeometry(20, y, 602, height);
    list = makeList(b, listName);
    // For the payments box, 220 high, the list is 146 high and ends at 170, which leaves 8 pixels
    // above the bar at 178.
    list->setGeometry(12, 24, 578, height - 74);
    bar = new RecordButtonsContainer(b);
    bar->setObjectName(QLatin1String(barName));
    bar->move(240, height - 42);
    bar->setEnabled(false);
    wheel = new DataWindows::ProgressWheel(b);
    wheel->setGeometry(214, height - 34, 16, 16);
    wheel->hide();
    return b;
  };
  PaymentsBox = box(Strings::kPayments(), 54, 220, "PaymentList", "PaymentsRecordButtons",
                    PaymentList, PaymentsRecordButtons, ProgressWheel2);
  PayeesBox = box(Strings::kPayees(), 282, 214, "PayeeList", "PayeesRecordButtons", PayeeList,
                  PayeesRecordButtons, ProgressWheel3);

  Timer1 = new Platform::Timer(this, 100);
  Timer1->onAction = [this](Platform::Timer*) { Timer1_Action(); };

  PaymentList_Open();
  PayeeList_Open();

  // The signal also fires when code changes the index, not just on a user's choice. Timer1_Action
  // depends on this, and Open has to block it.
  connect(AccountPopup, &QComboBox::currentIndexChanged, this,
          &OnlineBillPayWindow::AccountPopup_Change);
  connect(PaymentsRecordButtons, &RecordButtonsContainer::RecordAction, this,
          &OnlineBillPayWindow::PaymentsRecordButtons_RecordAction);
  connect(PaymentsRecordButtons, &RecordButtonsContainer::AddMoreAction, this,
          &OnlineBillPayWindow::PaymentsRecordButtons_AddMoreAction);
  connect(PaymentsRecordButtons, &RecordButtonsContainer::CancelAction, this,
          &OnlineBillPayWindow::PaymentsRecordButtons_CancelAction);
  connect(PayeesRecordButtons, &RecordButtonsContainer::RecordAction, this,
          &OnlineBillPayWindow::PayeesRecordButtons_RecordAction);
  connect(PayeesRecordButtons, &RecordButtonsContainer::AddMoreAction, this,
          &OnlineBillPayWindow::PayeesRecordButtons_AddMoreAction);
  connect(PayeesRecordButtons, &RecordButtonsContainer::CancelAction, this,
          &OnlineBillPayWindow::PayeesRecordButtons_CancelAction);
}

void OnlineBillPayWindow::PaymentList_Open() {
  // The column order here must match the order of the texts in the rows SynchronizeAccount adds.
  PaymentList->ColumnCount(4);
  PaymentList->Heading(0, UI::SmartTitleCase(Strings::kPayee()));
  PaymentList->Heading(1, UI::SmartTitleCase(Strings::kAmount()));
  PaymentList->Heading(2, UI::SmartTitleCase(Strings::kDate()));
  PaymentList->Heading(3, UI::SmartTitleCase(Strings::kStatus()));
}

void OnlineBillPayWindow::PayeeList_Open() {
  PayeeList->ColumnCount(1);
  PayeeList->Heading(0, UI::SmartTitleCase(Strings::kPayee()));
}

void OnlineBillPayWindow::Open() {
  relabel(PaymentsRecordButtons);
  relabel(PayeesRecordButtons);
  {
    // Filling an empty combo box selects its first item and would start a download while the
    // chooser is still being populated. The index is then put back to -1, so that the timer's
    // later move to 0 is a real change and emits the signal.
    const QSignalBlocker quiet(AccountPopup);
    UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, false, true, true, false);
    AccountPopup->setCurrentIndex(-1);
  }
  Timer1->RunMode(1);
}

void OnlineBillPayWindow::Timer1_Action() {
  // With no account to offer, nothing is downloaded and both bars stay disabled as the constructor
  // left them.
  if (AccountPopup->count() > 0) AccountPopup->setCurrentIndex(0);
}

// With no account chosen the item data is invalid and this answers 0.
qint64 OnlineBillPayWindow::accountId() const { return AccountPopup->currentData().toLongLong(); }

void OnlineBillPayWindow::setBarsEnabled(bool enabled) {
  PaymentsRecordButtons->setEnabled(enabled);
  PayeesRecordButtons->setEnabled(enabled);
}

// mSynced is still true after a dialog was cancelled, since no download was begun, so the bar
// comes back. After a download that broke off it is false and the bar stays disabled.
void OnlineBillPayWindow::endCommand(RecordButtonsContainer* bar) { bar->setEnabled(mSynced); }

void OnlineBillPayWindow::AccountPopup_Change() { SynchronizeAccount(); }

void OnlineBillPayWindow::SynchronizeAccount() {
  // Index -1 means no account is chosen; what is shown is then left alone.
  if (AccountPopup->currentIndex() < 0) return;
  mPayees.clear();
  mPayments.clear();
  // The lists never show another account's rows, whose commands would reach the wrong payee
  // or payment through this account's connection.
  PaymentList->DeleteAllRows();
  PayeeList->DeleteAllRows();
  // Cleared before the first request, so either early return below leaves empty lists and disabled
  // bars. It becomes true again at the very end, once both lists are filled.
  mSynced = false;
  setBarsEnabled(false);
  const DirectConnect::BillPayBusy busy(ProgressWheel1);
  const qint64 account = accountId();
  DirectConnect::BillPayPayees& e = mPayees;
  // Each request must succeed before the next step. Rows are added after both, because a payment
  // record holds just the payee's list id and its name comes from the payee list.
  if (!DirectConnect::GetPayees(account, e.listId, e.name, e.address1, e.address2, e.address3, e.city,
                      e.state, e.postalCode, e.country, e.phone, e.accountNum))
    return;
  DirectConnect::BillPayPayments& p = mPayments;
  if (!DirectConnect::GetOnlinePayments(account, p.payeeListId, p.memo, p.accountNumber, p.amount, p.date,
                              p.status, p.id))
    return;
  // BuildPaymentRows also writes to mPayments: it fills the gaps in the records, and Edit later
  // reads these completed records.
  for (const DirectConnect::PaymentRow& row : DirectConnect::BuildPaymentRows(mPayments, mPayees)) {
    PaymentList->AddRow(QStringList{row.payee, row.amount, row.date, row.status});
    // Earlier records of a payment get the same tag as its latest one, so a command on any of
    // these rows reaches the same payment.
    PaymentList->RowTag(PaymentList->LastIndex(), row.paymentId);
  }
  for (qsizetype k = 0; k < mPayees.name.size(); ++k) {
    PayeeList->AddRow(mPayees.name[k]);
    // Rows are counted by name; the check keeps a name beyond the end of the id list from reading
    // past it.
    PayeeList->RowTag(PayeeList->LastIndex(), k < mPayees.listId.size() ? mPayees.listId[k] : QString());
  }
  PaymentList->scrollToTop();
  PayeeList->scrollToTop();
  // No row starts out selected, so Edit and Delete first need a choice by the user.
  PaymentList->ListIndex(-1);
  PayeeList->ListIndex(-1);
  mSynced = true;
  setBarsEnabled(true);
}

// Goes from the row's tag to the last record with that id, not to the record behind the row
// itself. With records A, B, A the rows show entries 2, 1, 0; selecting the bottom row still
// answers entry 2, the latest state of payment A.
qsizetype OnlineBillPayWindow::selectedPaymentEntry() const {
  const int row = PaymentList->ListIndex();
  if (row < 0) return -1;
  return mPayments.lastIndexOf(PaymentList->RowTag(row).toString());
}

// ---- Payments ----------------------------------------------------------------------------

void OnlineBillPayWindow::sendPayment(const PaymentDialog& dialog, const PaymentSender& send) {
  // Disabled before the dialog opens, so that this bar cannot start a second command while the
  // dialog or the request is running.
  PaymentsRecordButtons->setEnabled(false);
  try {
    // Read once, so that the dialog and the request after it use the same account.
    const qint64 account = accountId();
    // The function hands over a new window that this pointer then owns. It has to outlive the call
    // of send, which reads the user's values from its properties.
    const std::unique_ptr<OnlineBillPayPaymentWindow> d(dialog(account));
    if (UI::OpenWindow(d.get(), true, false, nullptr) == 0) {
      const DirectConnect::BillPayBusy busy(ProgressWheel2);
      // A payee gone from the bank was said; the lists show the bank's own again.
      if (send(account, *d) != DirectConnect::PaymentSent::Failed) SynchronizeAccount();
    } else if (d->PayeeGone) {
      SynchronizeAccount();  // said by the dialog, as sending says it
    }
  } catch (const std::exception&) {
    // Reported where it arose; the command only ends.
  }
  // Reached after OK, after a cancelled dialog and after a caught exception, so the bar is not
  // left disabled by one of these.
  endCommand(PaymentsRecordButtons);
}

void OnlineBillPayWindow::PaymentsRecordButtons_RecordAction() {
  sendPayment(
      [](qint64 account) {
        // Both flags are false: a new payment shows every field, and the fields start empty.
        return new OnlineBillPayPaymentWindow(account, {}, {}, {}, std::nullopt, {}, false, false);
      },
      [](qint64 account, const OnlineBillPayPaymentWindow& d) {
        return DirectConnect::SendBillPayment(account, d.PayeeListId, d.PayeeAccountNumber,
                                          d.PaymentMemo, d.PaymentAmount,
                                          d.PaymentDate.value_or(QDateTime()).date());
      });
}

void OnlineBillPayWindow::PaymentsRecordButtons_AddMoreAction() {
  // The checks up to the date come before sendPayment disables the bar, so they can simply return
  // with nothing to restore.
  if (!UI::CheckSelected(*PaymentList)) return;
  const qsizetype i = selectedPaymentEntry();
  if (i < 0) return;
  // The dialog is given a real date, so the bank's text must be readable first. If it is not, the
  // message quotes the text as received and no dialog opens.
  const QDate due = DirectConnect::BankDueDate(mPayments.date[i]);
  if (!due.isValid()) {
    Platform::msgBox(cannotReadDate(mPayments.date[i]));
    return;
  }
  const DirectConnect::BillPayPayments& p = mPayments;
  const QString paymentId = p.id[i];
  // Both functions capture local variables by reference. That works because sendPayment calls them
  // before it returns; they must not be kept for later.
  sendPayment(
      [&](qint64 account) {
        // Passes the bank's own decimal amount, not the formatted text of the row, as the dialog
        // expects. The flags show date and amount and hide payee and account number. Midnight is
        // just a filler, since only the date part is sent back.
        return new OnlineBillPayPaymentWindow(account, p.payeeListId[i], p.accountNumber[i],
                                              p.memo[i], QDateTime(due, QTime(0, 0)),
                                              p.amount[i], false, true);
      },
      [&](qint64 account, const OnlineBillPayPaymentWindow& d) {
        return DirectConnect::SendBillChange(account, paymentId, d.PayeeListId,
                                         d.PayeeAccountNumber, d.PaymentMemo, d.PaymentAmount,
                                         d.PaymentDate.value_or(QDateTime()).date());
      });
}

void OnlineBillPayWindow::PaymentsRecordButtons_CancelAction() {
  if (!UI::CheckSelected(*PaymentList)) return;
  // Asked before the bar is disabled, so a refusal changes nothing.
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  PaymentsRecordButtons->setEnabled(false);
  try {
    const DirectConnect::BillPayBusy busy(ProgressWheel2);
    const qint64 account = accountId();
    for (int r = 0; r < PaymentList->RowCount(); ++r) {
      // Stops at the first cancellation that does not succeed. Rows without a selection are passed
      // over without a request.
      if (PaymentList->Selected(r) &&
          !DirectConnect::CancelOnlinePayment(account, PaymentList->RowTag(r).toString()))
        break;
      Platform::yieldToBackground();
    }
    // Runs after a failed cancellation too, so the list shows what the bank now holds. An
    // exception skips it and leaves the present rows in place.
    SynchronizeAccount();
  } catch (const std::exception&) {
  }
  endCommand(PaymentsRecordButtons);
}

// ---- Payees ------------------------------------------------------------------------------

void OnlineBillPayWindow::PayeesRecordButtons_RecordAction() {
  PayeesRecordButtons->setEnabled(false);
  // Restores the bar on every way out, including an exception, which is not caught here as it is
  // in the payment commands. Declared before the dialog, it runs after the dialog is destroyed.
  const auto end = qScopeGuard([this] { endCommand(PayeesRecordButtons); });
  OnlineBillPayPayeeWindow dialog(accountId(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
  // No payee values are read from the dialog here; result 0 just means that the lists must be
  // downloaded again.
  if (UI::OpenWindow(&dialog, true, false, nullptr) == 0) SynchronizeAccount();
}

void OnlineBillPayWindow::PayeesRecordButtons_AddMoreAction() {
  if (!UI::CheckSelected(*PayeeList)) return;
  // Looks the payee up by the row's tag instead of using the row number as an index. An id that is
  // not found ends the command before the bar is touched.
  const qsizetype k = mPayees.indexOf(PayeeList->RowTag(PayeeList->ListIndex()).toString());
  if (k < 0) return;
  PayeesRecordButtons->setEnabled(false);
  const auto end = qScopeGuard([this] { endCommand(PayeesRecordButtons); });
  const DirectConnect::BillPayPayees& e = mPayees;
  // One index serves all the parallel payee lists, so they must be equally long. The references
  // into them are needed only until the dialog is built; the refresh below clears the lists.
  OnlineBillPayPayeeWindow dialog(accountId(), e.listId[k], e.name[k], e.address1[k],
                                  e.address2[k], e.address3[k], e.city[k], e.state[k],
                                  e.postalCode[k], e.country[k], e.phone[k], e.accountNum[k]);
  if (UI::OpenWindow(&dialog, true, false, nullptr) == 0) SynchronizeAccount();
}

void OnlineBillPayWindow::PayeesRecordButtons_CancelAction() {
  if (!UI::CheckSelected(*PayeeList)) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::None))
    return;
  PayeesRecordButtons->setEnabled(false);
  const auto end = qScopeGuard([this] { endCommand(PayeesRecordButtons); });
  // Created after the guard and so destroyed before it: the busy state ends first, then the bar is
  // restored.
  const DirectConnect::BillPayBusy busy(ProgressWheel3);
  const qint64 account = accountId();
  for (int r = 0; r < PayeeList->RowCount(); ++r) {
    // As with payments, the first failed deletion ends the loop, and the refresh below follows in
    // either case. It downloads the payments as well, whose rows take their payee names from this
    // list.
    if (PayeeList->Selected(r) && !DirectConnect::DeleteOfxPayee(account, PayeeList->RowTag(r).toString()))
      break;
    Platform::yieldToBackground();
  }
  SynchronizeAccount();
}
