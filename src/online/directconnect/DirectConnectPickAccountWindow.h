// Picks the account of the data file that an institution's account is linked to, or creates
// one, with the date downloads start from. The date box only enables the date field: OK
// always returns the date the field shows (1 January 2000 unless changed). Accounts the
// caller has linked already are not offered. The account proposed is
// ImportExport::ProposeAccount's for the kind of account Add would make and the institution's
// account number (none when no account of that kind is offered).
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
                                 const QString& initialName, const QString& initialNumber = {},
                                 QWidget* parent = nullptr);

  QList<qint64> mLinkedAccounts;
  // The institution's service type ("BANKING", "CREDITCARD", "INVESTMENT") and account name:
  // the type and proposed name of an account made with Add account.
  QString mInitialType;
  QString mInitialName;
  // The institution's number of the account, by which an account of the data file is proposed.
  QString mInitialNumber;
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
  // The row of the account proposed; -1 for none.
  int proposedRow() const;
  void RemoveLinkedAccounts();
};
