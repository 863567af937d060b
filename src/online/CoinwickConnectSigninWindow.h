// The sign-in of the user's service account, which the e-mail commands need: the typed address
// and password become the application's sign-in, the address is kept in the data file and, when
// asked, the password in the user's keychain. Success tells the caller whether the service took
// the sign-in; a refusal shows the service's words and keeps the window open.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>

#include "online/ConnectClient.h"
#include "ui/ButtonResultWindow.h"

class CustomHelpButton;
class CustomPasswordControl;
class DotsLabel;
class OKCancelButtonsContainer;
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Canvas;
class Label;
class Timer;
}  // namespace Platform

class CoinwickConnectSigninWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit CoinwickConnectSigninWindow(QWidget* parent = nullptr);

  bool Success = false;

  Platform::Canvas* Canvas1;
  // The logo the canvas shows, chosen for the appearance when the window opens.
  QPixmap Backdrop;
  QGroupBox* GroupBox1;
  QLineEdit* UsernameField;
  CustomPasswordControl* PasswordField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  QCheckBox* chkRememberPassword;
  Platform::Label* ForgotPasswordLink;
  DataWindows::ProgressWheel* WaitWheel;
  DotsLabel* WaitLabel;
  CustomHelpButton* HelpButton;
  Platform::Timer* TimerLogin;
  CWConnect::Client Client1;

  void OKCancelButtonsContainer1_OKAction();
  void TimerLogin_Action();
  bool ForgotPasswordLink_MouseDown(int x, int y);
  void ForgotPasswordLink_MouseUp(int x, int y);
  void HelpButton_Action();
  void chkRememberPassword_Action();

 protected:
  void Open() override;

 private:
  void GetAccounts();
};

namespace CWConnect {
// Closes the first open bank-link form in window order, as the windows that can have one open
// do when they close.
void CloseOpenLinkForm();
// A typed service sign-in takes hold: both fields trimmed and filled (else the blank one is
// named and gets the focus, and false), the application's sign-in replaced, the address kept in
// the data file and, when asked, the password in the user's keychain.
bool TakeTypedSignIn(QLineEdit* userField, CustomPasswordControl* passwordField, bool remember);
// "Remember password" needs a file that a password protects: a tick on another is taken back.
void CheckRememberPassword(QCheckBox* box);
}  // namespace CWConnect
