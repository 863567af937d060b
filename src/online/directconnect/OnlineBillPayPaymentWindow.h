// Describes one online bill payment of an account's Direct Connect connection: the payee from
// the bank's payee list (downloaded each time the dialog opens; a new one can be added on the
// way), the account number with the payee, a memo, the date and the amount. It sends nothing:
// after OK (result 0) the caller reads the Payee and Payment properties and makes the request.
// Three modes: a new payment (every field), a change (payee and account number hidden) and a
// reminder's bill-pay settings (date and amount hidden).
#pragma once

#include <QDateTime>
#include <optional>

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomAmountField;
class CustomDateControl;
class CustomHelpButton;
class CustomPushButton;
class OKCancelButtonsContainer;
class QLineEdit;
class SafePopupMenu;
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Timer;
}

class OnlineBillPayPaymentWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // amount: the bank's decimal text ("25.00") or empty.
  OnlineBillPayPaymentWindow(qint64 accountDBId, const QString& payeeListId,
                             const QString& payeeAccountNumber, const QString& memo,
                             const std::optional<QDateTime>& date, const QString& amount,
                             bool hideDateAndAmount, bool hidePayeeAndAccountNumber,
                             QWidget* parent = nullptr);

  QString PayeeAccountNumber;
  QString PayeeListId;
  // After OK: the amount as the field shows it, in the user's locale without grouping.
  QString PaymentAmount;
  std::optional<QDateTime> PaymentDate;
  QString PaymentMemo;
  // A change whose payee the bank no longer lists was refused by OK: nothing is to be sent,
  // and the lists are the bank's no more.
  bool PayeeGone = false;

  // Downloads the bank's payee list into the payee chooser; no row is chosen afterwards.
  void PopulatePayeePopup();

  ColonLabel* PayeeLabel;
  SafePopupMenu* PayeePopup;
  CustomPushButton* AddPayeeButton;
  ColonLabel* AccountNumberLabel;
  QLineEdit* AccountNumberField;
  ColonLabel* MemoLabel;
  QLineEdit* MemoField;
  ColonLabel* DateLabel;
  CustomDateControl* DateField;
  ColonLabel* AmountLabel;
  CustomAmountField* AmountField;
  CustomHelpButton* HelpButton;
  DataWindows::ProgressWheel* ProgressWheel1;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  Platform::Timer* Timer1;

 protected:
  void Open() override;

 private:
  void HelpButton_Action();
  void OKCancelButtonsContainer1_CancelAction();
  void OKCancelButtonsContainer1_OKAction();
  void AddPayeeButton_Action();
  void AmountField_LostFocus();
  void Timer1_Action();
  // The amount read in the locale given, with the account currency's decimals and no grouping.
  void selectPayee(const QString& payeeListId);
  QString formattedAmount(const QString& text, const QLocale& locale) const;

  qint64 mAccountDBId;
  bool mHideDateAndAmount;
  bool mHidePayeeAndAccountNumber;
};
