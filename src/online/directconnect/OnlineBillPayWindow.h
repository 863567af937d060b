// Online bill pay: for one account linked to a Direct Connect connection at a time, the
// payments the bank has scheduled and the bank's bill-pay payees, downloaded afresh whenever
// the account is chosen, with the commands that add, change and cancel payments and add,
// change and delete payees at the bank. Nothing of it is stored in the data file.
#pragma once

#include <functional>

#include "online/directconnect/AccountOperations.h"

#include "online/directconnect/OnlineBillPaySync.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomListBox;
class OnlineBillPayPaymentWindow;
class QGroupBox;
class RecordButtonsContainer;
class SafePopupMenu;
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Timer;
}

class OnlineBillPayWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit OnlineBillPayWindow(QWidget* parent = nullptr);

  SafePopupMenu* AccountPopup;
  DataWindows::ProgressWheel* ProgressWheel1;
  QGroupBox* PaymentsBox;
  CustomListBox* PaymentList;
  RecordButtonsContainer* PaymentsRecordButtons;
  DataWindows::ProgressWheel* ProgressWheel2;
  QGroupBox* PayeesBox;
  CustomListBox* PayeeList;
  RecordButtonsContainer* PayeesRecordButtons;
  DataWindows::ProgressWheel* ProgressWheel3;
  Platform::Timer* Timer1;

  // What the last synchronisation brought (the payment records completed).
  const DirectConnect::BillPayPayees& Payees() const { return mPayees; }
  const DirectConnect::BillPayPayments& Payments() const { return mPayments; }

  // Downloads the chosen account's payees and payments again and shows them.
  void SynchronizeAccount();

 protected:
  void Open() override;

 private:
  void PaymentList_Open();
  void PayeeList_Open();
  void Timer1_Action();
  void AccountPopup_Change();
  void PaymentsRecordButtons_RecordAction();
  void PaymentsRecordButtons_AddMoreAction();
  void PaymentsRecordButtons_CancelAction();
  void PayeesRecordButtons_RecordAction();
  void PayeesRecordButtons_AddMoreAction();
  void PayeesRecordButtons_CancelAction();

  qint64 accountId() const;
  // Add and Edit: the dialog made for the account, shown; after OK its values go to the bank,
  // and the lists come again once the bank accepted them.
  using PaymentDialog = std::function<OnlineBillPayPaymentWindow*(qint64 account)>;
  using PaymentSender = std::function<DirectConnect::PaymentSent(
      qint64 account, const OnlineBillPayPaymentWindow&)>;
  void sendPayment(const PaymentDialog& dialog, const PaymentSender& send);
  // The payment entry of the selected payment row, or -1.
  qsizetype selectedPaymentEntry() const;
  void setBarsEnabled(bool enabled);
  // A command's bar works again unless its refresh failed (then neither bar does).
  void endCommand(RecordButtonsContainer* bar);

  DirectConnect::BillPayPayees mPayees;
  DirectConnect::BillPayPayments mPayments;
  bool mSynced = false;  // the last synchronisation brought both lists
};
