// Picks the account of the data file that an institution's account is linked to, or creates
// one, with the date downloads start from. The date box only enables the date field: OK
// always returns the date the field shows (1 January 2000 unless changed). Accounts the
// caller has linked already are not offered.
#pragma once

#include <QDateTime>
#include <QList>

#include "ui/ButtonResultWindow.h"

class ColonCheckBox;
class ColonLabel;
class CustomDateControl;
class CustomPushButton;
class OKCancelButtonsContainer;
class SafePopupMenu;

class DirectConnectPickAccountWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // The list is filled here, already without the linked accounts.
  DirectConnectPickAccountWindow(const QList<qint64>& linkedAccounts, const QString& initialType,
                                 const QString& initialName, QWidget* parent = nullptr);

  QList<qint64> mLinkedAccounts;
  // The institution's service type ("BANKING", "CREDITCARD", "INVESTMENT") and account name:
  // the type and proposed name of an account made with Add account.
  QString mInitialType;
  QString mInitialName;
  // Set by OK: the chosen Accounts.ID and the start date at 00:00:00.
  qint64 RowTag = 0;
  QDateTime StartDate;

  ColonLabel* SelectAccountLabel;
  SafePopupMenu* AccountPopup;
  CustomPushButton* AddAccountButton;
  ColonCheckBox* DateCheck;
  CustomDateControl* StartDateField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void AddAccountButton_Action();
  void OKCancelButtonsContainer1_OKAction();

 private:
  void AccountPopup_Open();
  void RemoveLinkedAccounts();
};
