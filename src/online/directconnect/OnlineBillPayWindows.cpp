/*
 * Fills two named slots of the window opener registry and sets the bill payer that
 * TransactionContainer holds. The opener bodies run only when a window is asked for, so installing
 * builds no window.
 */
#include "online/directconnect/OnlineBillPayWindows.h"

#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/OnlineBillPayPaymentWindow.h"
#include "online/directconnect/OnlineBillPayWindow.h"
#include "transactions/TransactionContainer.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace DirectConnect {

void InstallOnlineBillPayWindows() {
  UI::windowOpeners().Register<UI::MakeWindow>(
      QStringLiteral("OnlineBillPayWindow"), [] { return static_cast<QWidget*>(new OnlineBillPayWindow); });
  UI::windowOpeners().Register<UI::ChooseBillPayPayee>(
      QStringLiteral("OnlineBillPayPaymentWindow"),
      [](qint64 accountId, QString& payeeListId, QString& payeeAccountNumber, QString& memo) {
        OnlineBillPayPaymentWindow dialog(accountId, payeeListId, payeeAccountNumber, memo,
                                          std::nullopt, {}, true, false);
        // The dialog lives on the stack, so its fields have to be copied out before the lambda
        // returns. A nonzero result returns false ahead of those three assignments.
        if (UI::OpenWindow(&dialog, true, false, nullptr) != 0) return false;
        payeeListId = dialog.PayeeListId;
        payeeAccountNumber = dialog.PayeeAccountNumber;
        memo = dialog.PaymentMemo;
        return true;
      });
  TransactionContainer::setBillPayer(&DirectConnect::PayBillOnline);
}

}  // namespace DirectConnect
