// EditSplitWindow: the dialog that edits one line of a split (category or transfer account,
// amount as a withdrawal or a deposit, memo, tags and, for a transfer into another currency,
// its rate). The opener sets the properties, calls Initialize and shows it; after result 0 it
// reads the properties back. It writes nothing to the data file itself.
#pragma once

#include <QStringList>

#include "platform/currency/Currency.h"
#include "ui/ButtonResultWindow.h"

class CategoryComboBox;
class ColonLabel;
class CustomAmountField;
class OKCancelButtonsContainer;
class QLineEdit;
class TagFieldContainer;

class EditSplitWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit EditSplitWindow(QWidget* parent = nullptr);
  ~EditSplitWindow() override;

  qint64 AccountID = 0;
  // In: the line's category or account (0 none). Out: the chosen row's id, 0 for none.
  qint64 CategoryID = 0;
  Platform::Currency Amount;
  QString Memo;
  double Rate = 0.0;  // 0: none
  QStringList Tags;   // tag names
  bool IgnoreRate = false;

  ColonLabel* SCategoryText;
  CategoryComboBox* SCategoryCombo;
  ColonLabel* SWithdrawalText;
  CustomAmountField* SWithdrawalField;
  ColonLabel* SDepositText;
  CustomAmountField* SDepositField;
  ColonLabel* TagLabel;
  TagFieldContainer* TagFieldContainer1;
  ColonLabel* SMemoText;
  QLineEdit* SMemoField;
  ColonLabel* RateText;
  QLineEdit* RateField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void Initialize();
  void CheckShowRate();
  void ShowRateField(bool show, const QString& otherCode, const QString& ownCode);
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int mDecimals = 2;
};
