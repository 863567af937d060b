// The statement prompt that starts a reconciliation: the date of the last one, the statement's
// end date and balance, a note for liability accounts and the choice to include sub-accounts. The
// caller fits it to the account before showing it and reads its values after OK.
#pragma once

#include <QDateTime>

#include "platform/currency/Currency.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomAmountField;
class CustomDateControl;
class CustomHelpButton;
class NoteLabel;
class OKCancelButtonsContainer;
class QCheckBox;
class QLabel;

class ReconcileWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // accountId: the account of the register the reconciliation starts from.
  explicit ReconcileWindow(qint64 accountId, QWidget* parent = nullptr);

  // Set together on a successful OK.
  QDateTime StartD;
  QDateTime EndD;
  Platform::Currency Balance;
  QString BalanceText2;
  bool subaccounts = false;

  ColonLabel* LastDateLabel;
  QLabel* LastReconcileDate;
  ColonLabel* StatementDate;
  CustomDateControl* EndDate;
  CustomDateControl* StartDate;
  ColonLabel* BalanceText;
  CustomAmountField* BalanceField;
  NoteLabel* lblNote;
  QCheckBox* chkSub;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  // Takes dy points off the bottom: the controls held to the bottom edge move up with it.
  void ShrinkHeight(int dy);

  void BalanceField_LostFocus();
  void Open() override;
  void OKCancelButtonsContainer1_OKAction();

 private:
  qint64 mAccountID;
};
