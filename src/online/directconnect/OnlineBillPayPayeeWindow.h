// Adds a payee to, or changes one in, the bank's bill-pay payee list of an account's Direct
// Connect connection. Save sends the request at once and closes only when the bank accepted
// it; after an add, PayeeListId holds the id the bank gave the new payee.
#pragma once

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomHelpButton;
class NoteLabel;
class OKCancelButtonsContainer;
class QLabel;
class QLineEdit;
class SafePopupMenu;
namespace DataWindows {
class ProgressWheel;
}

class OnlineBillPayPayeeWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // An empty payeeListId adds a payee; country is an alpha-3 code or empty.
  OnlineBillPayPayeeWindow(qint64 accountDBId, const QString& payeeListId, const QString& name,
                           const QString& address1, const QString& address2,
                           const QString& address3, const QString& city, const QString& state,
                           const QString& postalCode, const QString& country,
                           const QString& phone, const QString& accountNum,
                           QWidget* parent = nullptr);

  QString PayeeListId;

  ColonLabel* PNameText;
  QLineEdit* NameField;
  ColonLabel* PNotesText1;
  QLineEdit* Address1Field;
  QLineEdit* Address2Field;
  QLineEdit* Address3Field;
  ColonLabel* PNotesText11;
  QLineEdit* CityField;
  ColonLabel* PNotesText111;
  QLineEdit* StateField;
  QLabel* PNotesText1111;
  QLineEdit* PostalcodeField;
  ColonLabel* PNameText12;
  SafePopupMenu* CountryPopup;
  SafePopupMenu* CodesPopup;
  ColonLabel* PNameText11;
  QLineEdit* PhoneField;
  ColonLabel* AccountNumLabel;
  QLineEdit* AccountNumField;
  NoteLabel* NoteLabel1;
  CustomHelpButton* HelpButton;
  DataWindows::ProgressWheel* ProgressWheel1;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void HelpButton_Action();
  void CountryPopup_Change();
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

  qint64 mAccountDBId;
  QString mPayeeName, mPayeeAddress1, mPayeeAddress2, mPayeeAddress3, mPayeeCity, mPayeeState,
      mPayeePostalCode, mPayeeCountry, mPayeePhone, mPayeeAccountNum;
};
