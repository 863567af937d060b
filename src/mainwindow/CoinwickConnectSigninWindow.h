// The sign-in of the user's service account, which the e-mail commands need: the typed address
// and password become the application's sign-in, the address is kept in the data file and, when
// asked, the password in the user's keychain. Success tells the caller whether the service took
// the sign-in; a refusal shows the service's words and keeps the window open.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

#include "app/ServiceClients.h"
#include "ui/ButtonResultWindow.h"

class CustomPasswordControl;
class DotsLabel;
class OKCancelButtonsContainer;
namespace Platform {
class Timer;
}

class CoinwickConnectSigninWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit CoinwickConnectSigninWindow(QWidget* parent = nullptr);

  bool Success = false;

  QLineEdit* UsernameField;
  CustomPasswordControl* PasswordField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  QCheckBox* chkRememberPassword;
  DotsLabel* WaitLabel;
  Platform::Timer* TimerLogin;
  CWConnect::Client Client1;

  void OKCancelButtonsContainer1_OKAction();
  void TimerLogin_Action();

 protected:
  void Open() override;

 private:
  void GetAccounts();
};
