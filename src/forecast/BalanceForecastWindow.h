// The forecast prompt: the date up to which the balance is forecast. The account (the
// register's) and the start (the first of this month) are held in hidden controls.
#pragma once

#include <QDateTime>

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomDateControl;
class CustomHelpButton;
class OKCancelButtonsContainer;
class SafePopupMenu;

class BalanceForecastWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // currentAccountId: the account of the register the forecast starts from; -1 none, which
  // selects the first account.
  explicit BalanceForecastWindow(qint64 currentAccountId, QWidget* parent = nullptr);

  // Set by OK.
  qint64 AccountID = -1;
  QDateTime StartD;
  QDateTime EndD;

  ColonLabel* FutureDateLabel;
  CustomDateControl* EndDate;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  CustomDateControl* StartDate;
  ColonLabel* AccountLabel;
  SafePopupMenu* AccountPopup;

  void OKCancelButtonsContainer1_OKAction();

 protected:
  void Open() override;

 private:
  qint64 mCurrentAccountID;
};
