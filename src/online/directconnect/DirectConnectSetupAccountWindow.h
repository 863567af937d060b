// The one account of an institution that reports no account list: its number, the bank's
// routing number and the kind of account, handed back as an OFX bank account type.
#pragma once

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class OKCancelButtonsContainer;
class QLineEdit;
class SafePopupMenu;

class DirectConnectSetupAccountWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit DirectConnectSetupAccountWindow(QWidget* parent = nullptr);

  // Results, set by OK: the two numbers trimmed, the type "CHECKING", "SAVINGS", "MONEYMRKT" or
  // "CREDITLINE".
  QString AccountNumber;
  QString RoutingNumber;
  QString BankAccountType;

  ColonLabel* AccountNumberLabel;
  QLineEdit* AccountNumberField;
  ColonLabel* RoutingNumberLabel;
  QLineEdit* RoutingNumberField;
  ColonLabel* AccountTypeLabel;
  SafePopupMenu* AccountTypePopup;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
};
