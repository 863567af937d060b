// The Direct Connect sign-in window: the user ID and password at an institution picked from the
// built-in institution list. OK runs the connection procedure (DirectConnectSetupFlow), which
// keeps the connection being set up in Flow; Cancel answers 1 unless a connection was already
// stored from this window, so the setup window lists it.
#pragma once

#include "online/directconnect/DirectConnectSetupFlow.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomComboBox;
class CustomPasswordControl;
class OKCancelButtonsContainer;
class QLineEdit;

class DirectConnectFIWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit DirectConnectFIWindow(QWidget* parent = nullptr);

  // The connection's state: login, institution fields, server addresses, client identifier,
  // the hand-typed account and the stored row's id.
  DirectConnect::DirectConnectSetupFlow Flow;

  ColonLabel* UserLabel;
  QLineEdit* UserField;
  ColonLabel* PasswordLabel;
  CustomPasswordControl* PasswordField;
  ColonLabel* FinancialInstitutionLabel;
  CustomComboBox* FinancialInstitutionCombo;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

 protected:
  void Open() override;

 private:
  void setBusy(bool on);
};
