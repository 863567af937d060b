// The windows of the user's bank-connection service account: the password change with its
// progress window, and the creation of a new account. Each has its own client and asks the
// service one thing; the progress window holds the user until the service has answered.
#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "online/ConnectClient.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class ColonLabel;
class CustomPasswordControl;
class DotsLabel;
class OKCancelButtonsContainer;
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Timer;
}

// The service's password change while the user waits: no close box, closes itself once the
// service has answered. Error and Result tell the opener how it went.
class winConnectChangePassword : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  winConnectChangePassword(const QString& connectUsername, const QString& connectPassword,
                           const QString& oldPassword, QWidget* parent = nullptr);

  QString ConnectUsername;
  QString ConnectPassword;  // the new one
  QString OldPassword;
  CWConnect::Client Client1;
  bool Error = false;
  QString Result;

  DataWindows::ProgressWheel* ProgressWheel1;
  DotsLabel* Label1;
  Platform::Timer* tmrConnectSync;

  void tmrConnectSync_Action();

 protected:
  void Open() override;
  // Only the service's answer ends the wait.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool mActive = false;
  bool mDone = false;
};

// The change of the service password: the current one and the new one twice.
class ChangeCoinwickConnectPassword : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ChangeCoinwickConnectPassword(QWidget* parent = nullptr);

  ColonLabel* ColonLabel1;
  CustomPasswordControl* CurrentField;
  ColonLabel* Label1;
  CustomPasswordControl* NewField;
  ColonLabel* Label2;
  CustomPasswordControl* VerifyField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
};

// A new account at the service: the address and a password typed twice.
class NewCoinwickConnectAccountWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit NewCoinwickConnectAccountWindow(QWidget* parent = nullptr);

  ColonLabel* ColonLabel1;
  CustomPasswordControl* EmailField;
  ColonLabel* Label1;
  CustomPasswordControl* PasswordField;
  ColonLabel* Label2;
  CustomPasswordControl* VerifyField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  CWConnect::Client Client1;

  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

 private:
  void Client1_Finished();
  // The fields and OK while the service is asked.
  void setEntryEnabled(bool enabled);
  bool mWaiting = false;
};

namespace CWConnect {

// The cloud service's password change window, as the cloud sync registers it in the window
// openers' registry under "winCloudChangePassword": given the cloud user name, the new and the
// current password, it runs the change modally and answers (Error, Result).
using RunCloudChangePassword = std::pair<bool, QString>(const QString& user,
                                                         const QString& newPassword,
                                                         const QString& currentPassword);

}  // namespace CWConnect
