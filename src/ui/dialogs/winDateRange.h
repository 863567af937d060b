// The register's view dialog: which transactions the account register shows (all, this week,
// this month, this year, the last 12 months or a custom range) and whether reconciled and
// cleared ones are hidden. It reads and writes the register's view preferences in memory and
// nothing else; the register applies them when it is refreshed after OK (result 0).
#pragma once

#include "ui/ButtonResultWindow.h"

class OKCancelButtonsContainer;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

class winDateRange : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit winDateRange(QWidget* parent = nullptr);

  // The range choices, in the dialog's order, with the date-range codes they stand for.
  QRadioButton* btnAllTransactions;  // 0
  QRadioButton* btnThisWeeks;        // 4
  QRadioButton* btnThisMonths;       // 1
  QRadioButton* btnThisYears;        // 2
  QRadioButton* btnLast12Months;     // 8
  QRadioButton* btnCustomDateRange;  // 3
  QCheckBox* chkHideReconciled;
  QCheckBox* chkHideCleared;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  // Set at the end of Open; until then choosing the custom range does nothing.
  bool mInitialized = false;

 protected:
  void Open() override;

 private:
  void btnCustomDateRange_Action();
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

  QButtonGroup* mChoices;
};
