// The cloud window (opening mode: bring the account's data here; set-up mode: make the open
// file the account's cloud data, or show the signed-in account with Delete and Change
// password), its sign-in, and the dialog that changes the cloud password. InstallCloudWindows
// registers them and the sync that saving a working copy runs.
#pragma once

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "ui/ButtonResultWindow.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class ColonLabel;
class CustomHelpButton;
class CustomPasswordControl;
class CustomPushButton;
class OKCancelButtonsContainer;
namespace Platform {
class Canvas;
class Label;
}  // namespace Platform

class CoinwickCloudWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit CoinwickCloudWindow(bool openMode);

  bool mOpenMode;
  QPixmap Backdrop;
  Platform::Canvas* Canvas1;
  QGroupBox* GroupBox1;
  QLineEdit* UsernameField;
  CustomPasswordControl* PasswordField;
  QCheckBox* chkRemember;
  CustomPushButton* SignInButton;
  CustomPushButton* DeleteButton;
  Platform::Label* ForgotPasswordLink;
  QLabel* StatusLabel;
  Platform::Label* ChangePasswordLink;
  Platform::Label* ClearCacheLink;
  CustomHelpButton* HelpButton;

  void SignInButton_Action();
  void DeleteButton_Action();
  void ClearCacheLink_MouseUp(int x, int y);
  void ChangePasswordLink_MouseUp(int x, int y);

 protected:
  void Open() override;

 private:
  // Whether the files may go: true unless some hold changes not synced yet (or cannot be read
  // to tell) and the user, asked again, keeps them.
  bool confirmLosingUnsyncedChanges(const QList<QFileInfo>& files);
  void showSignedIn();
  void placeBottom(int height);
};

class ChangeCoinwickCloudPassword : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ChangeCoinwickCloudPassword(QWidget* parent = nullptr);

  ColonLabel* ColonLabel1;
  CustomPasswordControl* CurrentField;
  ColonLabel* Label1;
  CustomPasswordControl* NewField;
  ColonLabel* Label2;
  CustomPasswordControl* VerifyField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void OKCancelButtonsContainer1_OKAction();
};

namespace CWCloud {

// The keychain item of the remembered cloud password (one for every account).
inline QString kKeychainItem() { return QStringLiteral("CoinwickCloud"); }

// Re-keys the open working copy to the new cloud password and keeps App.CloudPassword and a
// matching bank-connection sign-in in step; false (with a message shown) when the file kept its
// old key, App.CloudPassword then staying the file's key.
bool AdoptNewCloudPassword(const QString& newPassword);

// Registers the windows' openers and the sync run by saving a working copy.
void InstallCloudWindows();

}  // namespace CWCloud
