#include "online/CoinwickConnectSigninWindow.h"

#include <QCoreApplication>
#include <QPainter>

#include "app/App.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "datawindows/SmallControls.h"
#include "mainwindow/MainWindowLife.h"
#include "platform/keychain/Keychain.h"
#include "platform/prompts/Prompts.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SignInGroup.h"

CoinwickConnectSigninWindow::CoinwickConnectSigninWindow(QWidget* parent)
    : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("CoinwickConnectSigninWindow"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(300, 400);
  setWindowTitle(QStringLiteral("Coinwick Connect"));
  Canvas1 = new Platform::Canvas(this);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->setGeometry(36, 20, 230, 60);
  Canvas1->onPaint = [this](QPainter& g) { g.drawPixmap(0, 0, Backdrop); };
  // The entry controls sit in a frame without a caption; their places are the window's.
  const UI::SignInGroup group(this, QRect(20, 97, 258, 178), QPoint(37, 117), true);
  GroupBox1 = group.Frame;
  UsernameField = group.Username;
  PasswordField = group.Password;
  OKCancelButtonsContainer1 = group.Buttons;
  chkRememberPassword = new QCheckBox(Strings::kRememberPassword(), GroupBox1);
  group.Place(chkRememberPassword, "chkRememberPassword", QRect(40, 220, 180, 20));
  ForgotPasswordLink = new Platform::Label(Strings::kForgotPassword(), GroupBox1);
  group.Place(ForgotPasswordLink, "ForgotPasswordLink", QRect(37, 243, 221, 20));
  ForgotPasswordLink->setAlignment(Qt::AlignCenter);
  QFont linkFont = ForgotPasswordLink->font();
  linkFont.setUnderline(true);
  ForgotPasswordLink->setFont(linkFont);
  ForgotPasswordLink->onMouseDown = [this](int x, int y) {
    return ForgotPasswordLink_MouseDown(x, y);
  };
  ForgotPasswordLink->onMouseUp = [this](int x, int y) { ForgotPasswordLink_MouseUp(x, y); };
  WaitWheel = new DataWindows::ProgressWheel(this);
  WaitWheel->setObjectName(QStringLiteral("WaitWheel"));
  WaitWheel->setGeometry(20, 362, 16, 16);
  WaitWheel->hide();
  WaitLabel = new DotsLabel(Strings::kPleaseWait(), this);
  WaitLabel->setObjectName(QStringLiteral("WaitLabel"));
  WaitLabel->setGeometry(44, 359, 100, 20);
  WaitLabel->hide();
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setGeometry(246, 359, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  connect(HelpButton, &CustomHelpButton::Action, this,
          &CoinwickConnectSigninWindow::HelpButton_Action);
  TimerLogin = new Platform::Timer(this);
  TimerLogin->Period(100);
  TimerLogin->onAction = [this](Platform::Timer*) { TimerLogin_Action(); };
  setTabOrder(PasswordField->PasswordField(), OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &CoinwickConnectSigninWindow::OKCancelButtonsContainer1_OKAction);
  connect(chkRememberPassword, &QCheckBox::clicked, this,
          &CoinwickConnectSigninWindow::chkRememberPassword_Action);
  connect(this, &QDialog::finished, this, [] { CWConnect::CloseOpenLinkForm(); });
}

void CoinwickConnectSigninWindow::chkRememberPassword_Action() {
  CWConnect::CheckRememberPassword(chkRememberPassword);
}

void CWConnect::CheckRememberPassword(QCheckBox* box) {
  // A password is remembered only for a file that a password protects.
  Data::CWDatabase* db = app().MainDatabase.get();
  if (box->isChecked() && (!db || db->EncryptionKey().isEmpty())) {
    Platform::msgBox(Strings::kYouMustPasswordProtectYourFile());
    box->setChecked(false);
  }
}

void CWConnect::CloseOpenLinkForm() {
  for (QWidget* w : UI::windowList())
    if (w && w->isVisible() &&
        qstrcmp(w->metaObject()->className(), "CoinwickConnectFIWindow") == 0) {
      w->close();
      return;
    }
}

void CoinwickConnectSigninWindow::Open() {
  CustomPushButton* ok = OKCancelButtonsContainer1->OKButton();
  ok->setText(UI::SmartTitleCase(Strings::kSignIn()));
  ok->setDefault(true);
  // The close box is the way out without signing in.
  OKCancelButtonsContainer1->CancelButton()->setEnabled(false);
  OKCancelButtonsContainer1->CancelButton()->hide();
  if (Data::CWDatabase* db = app().MainDatabase.get())
    UsernameField->setText(db->GetConnectUsername());
  ForgotPasswordLink->TextColor(QColor(0, 0, 255));
  Backdrop = logocolor1x();
  Canvas1->move(36, 20);
  if (UI::shell().IsBlackMode()) {
    Backdrop = logo1x();
    Canvas1->move(36 + 32, 20);
    ForgotPasswordLink->TextColor(QColor(255, 255, 255));
  }
  Canvas1->update();
  ForgotPasswordLink->setCursor(Qt::PointingHandCursor);
  // The user types first where nothing is filled in yet.
  if (!UsernameField->text().isEmpty() && PasswordField->Text().isEmpty())
    PasswordField->PasswordField()->setFocus(Qt::OtherFocusReason);
}

bool CoinwickConnectSigninWindow::ForgotPasswordLink_MouseDown(int, int) { return true; }

void CoinwickConnectSigninWindow::ForgotPasswordLink_MouseUp(int, int) {
  app().OpenForgotPassword();
}

void CoinwickConnectSigninWindow::HelpButton_Action() { app().OpenHelpManual(18); }

void CoinwickConnectSigninWindow::OKCancelButtonsContainer1_OKAction() {
  if (CWConnect::TakeTypedSignIn(UsernameField, PasswordField,
                                 chkRememberPassword->isChecked()))
    GetAccounts();
}

bool CWConnect::TakeTypedSignIn(QLineEdit* userField, CustomPasswordControl* passwordField,
                                bool remember) {
  QString user;
  QString password;
  if (!UI::SignInGroup::ReadTyped(userField, passwordField, &user, &password)) return false;
  App& a = app();
  a.ConnectUsername = user;
  a.ConnectPassword = password;
  if (Data::CWDatabase* db = a.MainDatabase.get()) {
    // Best effort, as the address is only offered again next time.
    db->SQLExecute(QStringLiteral("UPDATE Hollenmark SET connect_username = ? WHERE ID = 1"),
                   {user});
    // The password is kept in the user's keychain, never in the data file.
    if (remember) {
      try {
        a.KeychainSetPassword(MainWindowLife::kConnectKeychainService(),
                              MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), user),
                              password);
      } catch (const Platform::Keychain::KeychainException& e) {
        Platform::msgBox(e.Message);
      }
    }
  }
  return true;
}

void CoinwickConnectSigninWindow::GetAccounts() {
  UI::ShowWaitCursor(true);
  WaitWheel->show();
  WaitLabel->show();
  // The wheel and the label appear before the request goes out.
  WaitWheel->repaint();
  WaitLabel->repaint();
  repaint();
  QCoreApplication::processEvents();
  Client1.Login(app().ConnectUsername, app().ConnectPassword);
  TimerLogin->RunMode(2);
}

void CoinwickConnectSigninWindow::TimerLogin_Action() {
  if (!Client1.Error && !Client1.Success) {
    OKCancelButtonsContainer1->OKButton()->setEnabled(false);
    PasswordField->setEnabled(false);
    UsernameField->setEnabled(false);
    PasswordField->setText(QString());
    return;
  }
  TimerLogin->RunMode(0);
  UI::ShowWaitCursor(false);
  if (!Client1.Error) {
    Success = true;
    close();
    return;
  }
  WaitWheel->hide();
  WaitLabel->hide();
  Platform::msgBox(Client1.ShownError());
  PasswordField->setEnabled(true);
  UsernameField->setEnabled(true);
  OKCancelButtonsContainer1->OKButton()->setEnabled(true);
}
