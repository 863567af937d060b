#include "online/ConnectAccountWindows.h"

#include <QCloseEvent>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "datawindows/SmallControls.h"
#include "mainwindow/MainWindowLife.h"
#include "platform/keychain/Keychain.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/dialogs/EmailWindow.h"

namespace {

const QString kConnectTitle = QStringLiteral("Coinwick Connect");

// A right-aligned caption and its password field, at the dialog's places.
void placeRow(QWidget* window, ColonLabel*& label, const QString& caption, const char* labelName,
              QRect labelRect, CustomPasswordControl*& field, const char* fieldName,
              QRect fieldRect) {
  label = new ColonLabel(caption, window);
  label->setObjectName(QLatin1String(labelName));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setGeometry(labelRect);
  field = new CustomPasswordControl(window);
  field->setObjectName(QLatin1String(fieldName));
  field->setGeometry(fieldRect);
}

void fixedDialog(QWidget* window, const char* name, const QString& title) {
  window->setObjectName(QLatin1String(name));
  window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  window->setFixedSize(444, 187);
  window->setWindowTitle(title);
}

OKCancelButtonsContainer* buttonBar(QWidget* window) {
  auto* bar = new OKCancelButtonsContainer(window);
  bar->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  bar->setGeometry(201, 135, 221, 32);
  bar->OKButton()->setDefault(true);
  return bar;
}

void tell(const QString& text, CustomPasswordControl* focus = nullptr) {
  Platform::msgBox(text);
  if (focus) focus->SetFocus();
}

}  // namespace

// ---- winConnectChangePassword -------------------------------------------------------------------

winConnectChangePassword::winConnectChangePassword(const QString& connectUsername,
                                                   const QString& connectPassword,
                                                   const QString& oldPassword, QWidget* parent)
    : HighContrastFriendlyWindow(parent),
      ConnectUsername(connectUsername),
      ConnectPassword(connectPassword),
      OldPassword(oldPassword) {
  setObjectName(QStringLiteral("winConnectChangePassword"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(333, 64);
  setWindowTitle(kConnectTitle);
  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  ProgressWheel1->setGeometry(20, 24, 16, 16);
  Label1 = new DotsLabel(Strings::kPleaseWait(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label1->setGeometry(41, 20, 285, 20);
  tmrConnectSync = new Platform::Timer(this, 100);
  tmrConnectSync->onAction = [this](Platform::Timer*) { tmrConnectSync_Action(); };
}

void winConnectChangePassword::Open() {
  if (mActive) return;
  mActive = true;
  tmrConnectSync->RunMode(2);
  UI::ShowWaitCursor(true);
  // The request goes out from the main thread, which owns the client's connection.
  Client1.ChangePassword(ConnectUsername, OldPassword, ConnectPassword);
}

void winConnectChangePassword::tmrConnectSync_Action() {
  if (!Client1.Success && !Client1.Error) return;
  tmrConnectSync->RunMode(0);
  if (Client1.Error) {
    Error = true;
    Result = Client1.ShownError();
  }
  mDone = true;
  close();
  UI::ShowWaitCursor(false);
}

void winConnectChangePassword::reject() {
  if (mDone) HighContrastFriendlyWindow::reject();
}

void winConnectChangePassword::closeEvent(QCloseEvent* event) {
  if (!mDone) {
    event->ignore();
    return;
  }
  HighContrastFriendlyWindow::closeEvent(event);
}

// ---- ChangeCoinwickConnectPassword --------------------------------------------------------------

ChangeCoinwickConnectPassword::ChangeCoinwickConnectPassword(QWidget* parent)
    : HighContrastFriendlyWindow(parent) {
  fixedDialog(this, "ChangeCoinwickConnectPassword", Strings::kChangePassword());
  placeRow(this, ColonLabel1, Strings::kCurrentPassword(), "ColonLabel1", {0, 35, 170, 20},
           CurrentField, "CurrentField", {174, 33, 250, 22});
  placeRow(this, Label1, Strings::kNewPassword(), "Label1", {0, 69, 170, 20}, NewField,
           "NewField", {174, 67, 250, 22});
  placeRow(this, Label2, Strings::kVerifyPassword(), "Label2", {0, 103, 170, 20}, VerifyField,
           "VerifyField", {176, 102, 248, 22});
  OKCancelButtonsContainer1 = buttonBar(this);
  setTabOrder(CurrentField->PasswordField(), NewField->PasswordField());
  setTabOrder(NewField->PasswordField(), VerifyField->PasswordField());
  setTabOrder(VerifyField->PasswordField(), OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &ChangeCoinwickConnectPassword::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &ChangeCoinwickConnectPassword::OKCancelButtonsContainer1_CancelAction);
}

void ChangeCoinwickConnectPassword::OKCancelButtonsContainer1_CancelAction() { close(); }

void ChangeCoinwickConnectPassword::OKCancelButtonsContainer1_OKAction() {
  if (CurrentField->Text().isEmpty())
    return tell(Strings::kFieldCantBeBlank().arg(Strings::kCurrentPassword()), CurrentField);
  if (NewField->Text().isEmpty())
    return tell(Strings::kFieldCantBeBlank().arg(Strings::kNewPassword()), NewField);
  if (NewField->Text().size() < 4) return tell(Strings::kPasswordTooShort(), NewField);
  if (NewField->Text() != VerifyField->Text()) {
    NewField->setText(QString());
    VerifyField->setText(QString());
    return tell(Strings::kPasswordsDontMatch(), NewField);
  }
  const QString current = CurrentField->Text();
  const QString newPassword = NewField->Text();
  App& a = app();
  Data::CWDatabase* db = a.MainDatabase.get();
  const QString user = db ? db->GetConnectUsername() : QString();

  bool fileKeptOldKey = false;
  if (a.CloudSignedIn && user.compare(a.CloudUsername, Qt::CaseInsensitive) == 0) {
    const auto run = UI::FindOrReport<CWConnect::RunCloudChangePassword>(
        QStringLiteral("winCloudChangePassword"), Strings::kChangePassword());
    if (!run) return;
    const auto [error, result] = run(a.CloudUsername, newPassword, current);
    if (error) return tell(Platform::ReplyExcerpt(result));
    a.CloudPassword = newPassword;
    // The service has the new password now; a file that could not follow keeps its old key,
    // and the user must hear which password opens it.
    if (db && !db->Encrypt(newPassword)) fileKeptOldKey = true;
  } else {
    winConnectChangePassword progress(user, newPassword, current);
    UI::OpenWindow(&progress, true, false, nullptr);
    if (progress.Error) return tell(progress.Result);
  }
  a.ConnectPassword = newPassword;
  // A remembered password follows the change, in the keychain where the sign-in keeps it.
  QString notRemembered;
  if (db && !user.isEmpty()) {
    const QString account = MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), user);
    try {
      if (!a.KeychainGetPassword(MainWindowLife::kConnectKeychainService(), account).isEmpty())
        a.KeychainSetPassword(MainWindowLife::kConnectKeychainService(), account, newPassword);
    } catch (const Platform::Keychain::KeychainException& e) {
      notRemembered = e.Message;
    }
  }
  if (fileKeptOldKey) Platform::msgBox(Strings::kTheServicePasswordChangedButTheFileKeptItsPassword());
  if (!notRemembered.isEmpty())
    Platform::msgBox(Strings::kTheServicePasswordChangedButNotRemembered().arg(notRemembered));
  Platform::msgBox(Strings::kSuccess());
  close();
}

// ---- NewCoinwickConnectAccountWindow ------------------------------------------------------------

NewCoinwickConnectAccountWindow::NewCoinwickConnectAccountWindow(QWidget* parent)
    : HighContrastFriendlyWindow(parent) {
  fixedDialog(this, "NewCoinwickConnectAccountWindow", kConnectTitle);
  placeRow(this, ColonLabel1, Strings::kEmailAddress(), "ColonLabel1", {20, 35, 144, 20},
           EmailField, "EmailField", {174, 33, 250, 22});
  placeRow(this, Label1, Strings::kPassword(), "Label1", {20, 69, 144, 20}, PasswordField,
           "PasswordField", {174, 67, 250, 22});
  placeRow(this, Label2, Strings::kVerifyPassword(), "Label2", {20, 103, 144, 20}, VerifyField,
           "VerifyField", {173, 101, 251, 22});
  OKCancelButtonsContainer1 = buttonBar(this);
  setTabOrder(EmailField->PasswordField(), PasswordField->PasswordField());
  setTabOrder(PasswordField->PasswordField(), VerifyField->PasswordField());
  setTabOrder(VerifyField->PasswordField(), OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &NewCoinwickConnectAccountWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &NewCoinwickConnectAccountWindow::OKCancelButtonsContainer1_CancelAction);
  connect(&Client1, &ServiceClients::Socket::finished, this,
          &NewCoinwickConnectAccountWindow::Client1_Finished, Qt::QueuedConnection);
}

void NewCoinwickConnectAccountWindow::OKCancelButtonsContainer1_CancelAction() { close(); }

void NewCoinwickConnectAccountWindow::OKCancelButtonsContainer1_OKAction() {
  // One request at a time: OK while the service is asked does nothing more.
  if (mWaiting) return;
  const QString address = EmailField->Text();
  if (address.isEmpty())
    return tell(Strings::kFieldCantBeBlank().arg(Strings::kEmailAddress()), EmailField);
  // Tested as typed: blanks around the address make it invalid here.
  if (!winEmail::IsValidAddress(address)) return tell(Strings::kEnterAValidEmailAddress(), EmailField);
  if (PasswordField->Text().isEmpty())
    return tell(Strings::kFieldCantBeBlank().arg(Strings::kPassword()), PasswordField);
  if (PasswordField->Text().size() < 4) return tell(Strings::kPasswordTooShort(), PasswordField);
  if (PasswordField->Text() != VerifyField->Text()) {
    PasswordField->setText(QString());
    VerifyField->setText(QString());
    return tell(Strings::kPasswordsDontMatch(), PasswordField);
  }
  mWaiting = true;
  UI::ShowWaitCursor(true);
  setEntryEnabled(false);
  Client1.CreateAccount(address.trimmed(), PasswordField->Text());
}

void NewCoinwickConnectAccountWindow::setEntryEnabled(bool enabled) {
  for (QWidget* w : {static_cast<QWidget*>(EmailField), static_cast<QWidget*>(PasswordField),
                     static_cast<QWidget*>(VerifyField)})
    w->setEnabled(enabled);
  OKCancelButtonsContainer1->OKButton()->setEnabled(enabled);
}

void NewCoinwickConnectAccountWindow::Client1_Finished() {
  if (!mWaiting) return;
  mWaiting = false;
  UI::ShowWaitCursor(false);
  setEntryEnabled(true);
  if (Client1.Success) {
    Platform::msgBox(Strings::kSuccess());
    close();
    return;
  }
  Platform::msgBox(Strings::kError() + QStringLiteral(": ") + Client1.ShownError());
}
