/*
 * Signs the user in to the service with a typed address and password, polling for the answer
 * instead of blocking the window. The OK action checks both fields, makes them the application's
 * sign-in and stores what may be remembered; GetAccounts then starts the login from those
 * application values and sets the timer going. Each tick reads Client1's Error and Success flags
 * until one is set, then either closes the window with Success true or shows the error and lets
 * the user try again.
 */
#include "mainwindow/CoinwickConnectSigninWindow.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/MainWindowLife.h"
#include "platform/keychain/Keychain.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

CoinwickConnectSigninWindow::CoinwickConnectSigninWindow(QWidget* parent)
    : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("CoinwickConnectSigninWindow"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(300, 400);
  setWindowTitle(QStringLiteral("Coinwick Connect"));
  UsernameField = new QLineEdit(this);
  UsernameField->setObjectName(QStringLiteral("UsernameField"));
  UsernameField->setPlaceholderText(Strings::kEmailAddress());
  UsernameField->setGeometry(37, 117, 221, 22);
  PasswordField = new CustomPasswordControl(this);
  PasswordField->setObjectName(QStringLiteral("PasswordField"));
  PasswordField->setHint(Strings::kPassword());
  PasswordField->setGeometry(37, 145, 221, 22);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(37, 178, 221, 32);
  chkRememberPassword = new QCheckBox(Strings::kRememberPassword(), this);
  chkRememberPassword->setObjectName(QStringLiteral("chkRememberPassword"));
  chkRememberPassword->setGeometry(40, 220, 180, 20);
  WaitLabel = new DotsLabel(Strings::kPleaseWait(), this);
  WaitLabel->setObjectName(QStringLiteral("WaitLabel"));
  WaitLabel->setGeometry(44, 359, 100, 20);
  WaitLabel->hide();
  TimerLogin = new Platform::Timer(this);
  TimerLogin->Period(100);
  TimerLogin->onAction = [this](Platform::Timer*) { TimerLogin_Action(); };
  // The password control wraps an inner field, so the tab order has to name that field and not the
  // control around it.
  setTabOrder(UsernameField, PasswordField->PasswordField());
  setTabOrder(PasswordField->PasswordField(), OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &CoinwickConnectSigninWindow::OKCancelButtonsContainer1_OKAction);
}

void CoinwickConnectSigninWindow::Open() {
  CustomPushButton* ok = OKCancelButtonsContainer1->OKButton();
  ok->setText(UI::SmartTitleCase(Strings::kSignIn()));
  ok->setDefault(true);
  // The close box is the way out without signing in.
  OKCancelButtonsContainer1->CancelButton()->setEnabled(false);
  OKCancelButtonsContainer1->CancelButton()->hide();
  // Without an open data file the address simply stays empty.
  if (Data::CWDatabase* db = app().MainDatabase.get())
    UsernameField->setText(db->GetConnectUsername());
}

void CoinwickConnectSigninWindow::OKCancelButtonsContainer1_OKAction() {
  // Both are trimmed before the checks, so an entry of spaces counts as blank; spaces at either
  // end of a password are dropped too.
  const QString user = UsernameField->text().trimmed();
  const QString password = PasswordField->Text().trimmed();
  if (user.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kEmailAddress()));
    UsernameField->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (password.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kPassword()));
    PasswordField->SetFocus();
    return;
  }
  App& a = app();
  // Set before GetAccounts runs, which takes the sign-in from the application and not from the
  // fields.
  a.ConnectUsername = user;
  a.ConnectPassword = password;
  if (Data::CWDatabase* db = a.MainDatabase.get()) {
    // Best effort, as the address is only offered again next time.
    db->SQLExecute(QStringLiteral("UPDATE Hollenmark SET connect_username = ? WHERE ID = 1"),
                   {user});
    // The password is kept in the user's keychain, never in the data file.
    if (chkRememberPassword->isChecked()) {
      // A keychain failure is shown but does not stop the sign-in: control still goes on to
      // GetAccounts.
      try {
        a.KeychainSetPassword(MainWindowLife::kConnectKeychainService(),
                              MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), user),
                              password);
      } catch (const Platform::Keychain::KeychainException& e) {
        Platform::msgBox(e.Message);
      }
    }
  }
  GetAccounts();
}

void CoinwickConnectSigninWindow::GetAccounts() {
  UI::ShowWaitCursor(true);
  WaitLabel->show();
  Client1.Login(app().ConnectUsername, app().ConnectPassword);
  TimerLogin->RunMode(2);
}

void CoinwickConnectSigninWindow::TimerLogin_Action() {
  // Neither flag set means the answer is still awaited, so the form is locked and the timer left
  // running.
  if (!Client1.Error && !Client1.Success) {
    OKCancelButtonsContainer1->OKButton()->setEnabled(false);
    PasswordField->setEnabled(false);
    UsernameField->setEnabled(false);
    // Login already has the password by now. After a refusal that follows such a tick it must be
    // typed again, while the address is still there.
    PasswordField->setText(QString());
    return;
  }
  // Stopped before the message box below, so that later ticks cannot report the same answer again
  // while it is open.
  TimerLogin->RunMode(0);
  UI::ShowWaitCursor(false);
  if (!Client1.Error) {
    // Set before closing, so the caller can read the outcome once the window has closed.
    Success = true;
    close();
    return;
  }
  WaitLabel->hide();
  Platform::msgBox(Client1.ErrorMessage);
  PasswordField->setEnabled(true);
  UsernameField->setEnabled(true);
  OKCancelButtonsContainer1->OKButton()->setEnabled(true);
}
