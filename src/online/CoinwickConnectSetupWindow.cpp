/*
 * Runs the dialog that signs in to the bank-connection service, lists its accounts and bills, and
 * links them to items of the data file. A request starts on the shared client Client1 and a timer
 * polls it until it ends; the step that follows may start the next, so a sign-in leads from Login
 * to Accounts to the filled list. mBusy spans such a chain and holds back a second request. Mouse
 * and keyboard both end in runCommand, which opens dialogs through one-shot timers. mRows and the
 * list's rows share one index, so they are filled and emptied together.
 */
#include "online/CoinwickConnectSetupWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <map>
#include <memory>

#include "app/App.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "datawindows/SmallControls.h"
#include "mainwindow/MainWindowLife.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/CoinwickConnectPickWindows.h"
#include "online/CoinwickConnectSetupRoom.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "online/ConnectAccountWindows.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/keychain/Keychain.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/prompts/Prompts.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SignInGroup.h"

using namespace CWConnect;

namespace {

// The error text by which TimerLogin_Action tells a refused sign-in from the service's other
// errors. It is compared, not shown: if it no longer matched, a wrong password would go on to
// Register instead of asking the user to check it.
const QLatin1String kSignInRefused("Coinwick Connect Sign In Invalid");

// Null while no data file is open, so callers test the result before they use it.
Data::CWDatabase* db() { return app().MainDatabase.get(); }

// The window of a class that is open, or null.
template <typename Window>
Window* openWindowOf() {
  for (QWidget* w : UI::windowList())
    if (auto* mine = qobject_cast<Window*>(w); mine && mine->isVisible()) return mine;
  return nullptr;
}

// The caption of a row's button in the column.
QString buttonCaption(int column, bool linked) {
  // The bill flag is passed as false on purpose of the caption: a bill's link button reads the
  // same as an account's, and Command::LinkBill has no case here, so a true flag could end in the
  // blank default.
  switch (CommandAt(column, linked, false)) {
    case Command::LinkAccount:
      return linked ? Strings::kUnlink() : Strings::kLink();
    case Command::Refresh:
      return Strings::kRefresh();
    case Command::Edit:
      return Strings::kEdit();
    case Command::Delete:
      return Strings::kDelete();
    default:
      return {};
  }
}

// A link that shows when it has the keyboard, as the buttons beside it do: a frame around its
// text.
class LinkLabel : public Platform::Label {
 public:
  using Platform::Label::Label;

 protected:
  void paintEvent(QPaintEvent* event) override {
    Platform::Label::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    // The frame is the text's width plus 3 points on either side, but no wider than the label: a
    // text of 100 gives 106, one of 230 in a label of 221 gives 221.
    QRect frame(0, 0, std::min(fontMetrics().horizontalAdvance(text()) + 6, width()), height());
    frame.moveCenter(rect().center());
    painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
    // drawRect with a one-point pen reaches one point past the rectangle's width and height, so
    // the rectangle is shortened by one each way to keep the right and bottom lines inside the
    // label.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
  }
};

// The control after (or before) current among the stops, going round: the next one that can
// take the keys now (shown, enabled, taking Tab). A control inside a stop (a list's viewport)
// counts as that stop; null when current is none of them or no stop can take the keys.
QWidget* nextTabStop(const QList<QWidget*>& stops, const QWidget* current, bool forward) {
  qsizetype at = -1;
  for (qsizetype i = 0; i < stops.size() && at < 0; ++i)
    if (current && (stops[i] == current || stops[i]->isAncestorOf(current))) at = i;
  if (at < 0) return nullptr;
  const qsizetype n = stops.size();
  // The count runs up to n, not n - 1, so the last stop tried is the current one: when no other
  // can take the keys, the focus stays where it is.
  for (qsizetype step = 1; step <= n; ++step) {
    // Adding n before the second remainder keeps the index from going negative. With 12 stops, one
    // step back from stop 0 gives -1, then 11, which is the last stop.
    QWidget* w = stops[((at + (forward ? step : -step)) % n + n) % n];
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return w;
  }
  return nullptr;
}

void bringForward(QWidget* w) {
  w->raise();
  w->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

CoinwickConnectSetupWindow::CoinwickConnectSetupWindow(QWidget* parent)
    : ButtonResultWindow(parent) {
  using namespace Platform;
  setObjectName(QStringLiteral("CoinwickConnectSetupWindow"));
  setWindowTitle(Strings::kCoinwickConnectSetup());
  // The least size given here holds only until fitLeast below replaces its width with a measured
  // one; the least height of 500 is not touched there.
  AnchorLayout* layout = SetUpResizableFrame(QSize(1100, 700), QSize(850, 500));
  // Close and zoom boxes, no minimize box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

  Canvas1 = new Canvas(this);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->onPaint = [this](QPainter& g) { g.drawPixmap(0, 0, Backdrop); };
  layout->Place(Canvas1, QRect(36, 20, 230, 60), AnchorLT);
  const UI::SignInGroup group(this, QRect(20, 97, 258, 215), QPoint(37, 117), true);
  GroupBox1 = group.Frame;
  layout->Place(GroupBox1, GroupBox1->geometry(), AnchorLT);
  UsernameField = group.Username;
  UsernameField->setAccessibleName(Strings::kEmailAddress());
  PasswordField = group.Password;
  OKCancelButtonsContainer1 = group.Buttons;
  // Sign out is no cancel button: Escape closes the window as its close box does.
  OKCancelButtonsContainer1->CancelButton()->setCancel(false);
  chkRememberPassword = new QCheckBox(Strings::kRememberPassword(), GroupBox1);
  group.Place(chkRememberPassword, "chkRememberPassword", QRect(40, 222, 218, 20));
  const auto link = [&](const QString& text, const char* name, int top) {
    auto* label = new LinkLabel(text, GroupBox1);
    group.Place(label, name, QRect(37, top, 221, 20));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    // The link takes the keyboard too: Space or Return follows it.
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(this);
    label->onMouseDown = [](int, int) { return true; };
    return label;
  };
  // This link and NewAccountLink share the same place. showSignedIn and showSignedOut swap them,
  // so a change that shows one has to hide the other.
  ChangePasswordLink = link(Strings::kChangePassword(), "ChangePasswordLink", 253);
  ChangePasswordLink->onMouseUp = [this](int, int) { ChangePasswordLink_MouseUp(); };
  ChangePasswordLink->hide();
  ForgotPasswordLink = link(Strings::kForgotPassword(), "ForgotPasswordLink", 283);
  ForgotPasswordLink->onMouseUp = [this](int, int) { ForgotPasswordLink_MouseUp(); };
  NewAccountLink = link(Strings::kCreateACoinwickConnectAccoun(), "NewAccountLink", 253);
  NewAccountLink->onMouseUp = [this](int, int) { NewAccountLink_MouseUp(); };
  StatusLabel = new QLabel(Strings::kNotSignedIn(), this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  StatusLabel->setAlignment(Qt::AlignCenter);
  layout->Place(StatusLabel, QRect(22, 323, 246, 20), AnchorLT);

  AccountList = new CustomListBox(this);
  AccountList->setObjectName(QStringLiteral("AccountList"));
  AccountList->ColumnCount(6);
  AccountList->ColumnWidths(QStringLiteral("*,100,*,100,100,100"));
  AccountList->InitialValue(QStringList{Strings::kOnlineAccount(), QStringLiteral(" "),
                                        Strings::kCoinwickAccount(), QStringLiteral(" "),
                                        QStringLiteral(" "), QStringLiteral(" ")}
                                .join(u'\t'));
  AccountList->HasHeader(true);
  AccountList->ScrollBarVertical(true);
  AccountList->ScrollBarHorizontal(false);
  AccountList->ColumnsResizable(false);
  AccountList->HasBorder(true);
  AccountList->RowSelectionType(Platform::ListBox::SelectionSingle);
  AccountList->RequiresSelection(false);
  AccountList->HasCustomBgColor = true;
  AccountList->HasCustomTextSize = true;
  AccountList->HasCustomTextColor = true;
  AccountList->setFocusPolicy(Qt::StrongFocus);
  AccountList->setAccessibleName(Strings::kOnlineAccount());
  layout->Place(AccountList, QRect(302, 17, 783, 624), AnchorAll);
  AccountList->onOpen = [this] { AccountList_Open(); };
  AccountList->onChange = [this] {
    // The list keeps no selection, since its buttons act on a cell and the keyboard has its own
    // mark in mKeyRow and mKeyColumn. The test for -1 ends the round if clearing the selection
    // reports a change in turn.
    if (AccountList->ListIndex() != -1) AccountList->ListIndex(-1);
  };
  AccountList->onCellBackgroundPaint = [this](Platform::CellGraphics& g, int row, int column) {
    return AccountList_CellBackgroundPaint(g, row, column);
  };
  AccountList->onCellTextPaint = [this](Platform::CellGraphics& g, int row, int column, int x,
                                        int y) {
    return AccountList_CellTextPaint(g, row, column, x, y);
  };
  AccountList->onMouseDown = [this](int x, int y) { return AccountList_MouseDown(x, y); };
  AccountList->onKeyDown = [this](const QString& key) { return AccountList_KeyDown(key); };
  // The frame around the keyboard's button is painted only while the list has the focus, so both
  // gaining and losing it need a repaint.
  AccountList->onGotFocus = [this] { AccountList->InvalidateCell(-1, -1); };
  AccountList->onLostFocus = [this] { AccountList->InvalidateCell(-1, -1); };

  WaitWheel = new DataWindows::ProgressWheel(this);
  WaitWheel->setObjectName(QStringLiteral("WaitWheel"));
  layout->Place(WaitWheel, QRect(20, 662, 16, 16), AnchorLeft | AnchorBottom);
  WaitWheel->hide();
  WaitLabel = new DotsLabel(Strings::kPleaseWait(), this);
  WaitLabel->setObjectName(QStringLiteral("WaitLabel"));
  layout->Place(WaitLabel, QRect(44, 659, 100, 20), AnchorLeft | AnchorBottom);
  WaitLabel->hide();
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  layout->Place(HelpButton, QRect(292, 662, 34, 20), AnchorLeft | AnchorBottom);
  btnReset = new CustomPushButton(Strings::kResetConnections(), this);
  btnReset->setObjectName(QStringLiteral("btnReset"));
  btnReset->setAutoDefault(false);
  layout->Place(btnReset, QRect(338, 659, 200, 20), AnchorLeft | AnchorBottom);
  AddButton = new CustomPushButton(Strings::kAddConnection(), this);
  AddButton->setObjectName(QStringLiteral("AddButton"));
  layout->Place(AddButton, QRect(800, 659, 280, 20), AnchorRight | AnchorBottom);
  // Adding and resetting need a signed-in user; the steps that end a request enable these two
  // buttons again.
  setConnectionButtons(false);
  // The design's least (850) ran past a screen of 820: the least is what the captions and
  // headings take, and the foot's buttons give their design's room beyond their captions.
  layout->SetAfterPlacing([this] { fitFoot(); });
  fitLeast();

  // Makes one 100 ms timer bound to a step of this window. Steps that wait for the client run it
  // with RunMode(2) and are called again until the request ends; RunMode(1) gives a single call,
  // used to leave an event handler before a dialog opens.
  const auto timer = [this](const char* name, void (CoinwickConnectSetupWindow::*step)()) {
    auto* t = new Platform::Timer(this);
    t->setObjectName(QLatin1String(name));
    t->Period(100);
    t->onAction = [this, step](Platform::Timer*) { (this->*step)(); };
    return t;
  };
  TimerLogin = timer("TimerLogin", &CoinwickConnectSetupWindow::TimerLogin_Action);
  TimerRegister = timer("TimerRegister", &CoinwickConnectSetupWindow::TimerRegister_Action);
  TimerAccounts = timer("TimerAccounts", &CoinwickConnectSetupWindow::TimerAccounts_Action);
  TimerRefresh = timer("TimerRefresh", &CoinwickConnectSetupWindow::TimerRefresh_Action);
  TimerLink = timer("TimerLink", &CoinwickConnectSetupWindow::TimerLink_Action);
  TimerLinkReminder =
      timer("TimerLinkReminder", &CoinwickConnectSetupWindow::TimerLinkReminder_Action);
  TimerUnregister = timer("TimerUnregister", &CoinwickConnectSetupWindow::TimerUnregister_Action);
  tmrDeleteAccount =
      timer("tmrDeleteAccount", &CoinwickConnectSetupWindow::tmrDeleteAccount_Action);

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &CoinwickConnectSetupWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &CoinwickConnectSetupWindow::OKCancelButtonsContainer1_CancelAction);
  connect(chkRememberPassword, &QCheckBox::clicked, this,
          &CoinwickConnectSetupWindow::chkRememberPassword_Action);
  connect(HelpButton, &CustomHelpButton::Action, this,
          &CoinwickConnectSetupWindow::HelpButton_Action);
  connect(AddButton, &QPushButton::clicked, this, &CoinwickConnectSetupWindow::AddButton_Action);
  connect(btnReset, &QPushButton::clicked, this, &CoinwickConnectSetupWindow::btnReset_Action);

  CustomPushButton* signOut = OKCancelButtonsContainer1->CancelButton();
  CustomPushButton* signIn = OKCancelButtonsContainer1->OKButton();
  UsernameField->installEventFilter(this);
  // The filter goes on the line edit inside the password control, because that is the widget that
  // gets the key presses; the control around it would not see them as its own.
  PasswordField->PasswordField()->installEventFilter(this);
  // The order here is the Tab order. Links that are hidden at the moment and disabled buttons may
  // stay in the list, as nextTabStop passes over them.
  mTabStops = {UsernameField,      PasswordField->PasswordField(), signOut, signIn,
               chkRememberPassword, NewAccountLink, ChangePasswordLink, ForgotPasswordLink,
               AccountList,        HelpButton->HelpButton(), btnReset, AddButton};
}

bool CoinwickConnectSetupWindow::focusNextPrevChild(bool next) {
  // The window's own round of stops: Qt's focus chain, as the reordering left it, ran from the
  // list back to the password and never reached the address again.
  if (QWidget* to = nextTabStop(mTabStops, QApplication::focusWidget(), next)) {
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  // Reached when the focus is on none of the stops, or none can take the keys.
  return ButtonResultWindow::focusNextPrevChild(next);
}

CoinwickConnectSetupWindow::~CoinwickConnectSetupWindow() {
  // Covers a window destroyed during a request without having been closed. After a normal close
  // mBusy is already false, so the wait cursor is not taken back twice.
  if (mBusy) UI::ShowWaitCursor(false);
}

void CoinwickConnectSetupWindow::AccountList_Open() {
  const bool dark = UI::shell().IsBlackMode();
  AccountList->CustomBgColor = dark ? Preferences::BackColorDark : Preferences::BackColor;
  AccountList->CustomBgColor2 = dark ? Preferences::BackColorDark2 : Preferences::BackColor2;
  AccountList->CustomTextColor = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
  AccountList->CustomTextSize = UI::GetTextSizePreference(false);
  AccountList->DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  AccountList->Bold(Preferences::TextBold);
  AccountList->AutoHideScrollbars(true);
  for (int c = 0; c < 6; ++c) AccountList->HeaderType(c, Platform::ListBox::HeaderNotSortable);
}

void CoinwickConnectSetupWindow::Open() {
  CustomPushButton* signIn = OKCancelButtonsContainer1->OKButton();
  signIn->setText(UI::SmartTitleCase(Strings::kSignIn()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kSignOut()));
  // Return never signs in: the window's default button is Add connection.
  signIn->setDefault(false);
  signIn->setAutoDefault(false);
  OKCancelButtonsContainer1->CancelButton()->setAutoDefault(false);
  OKCancelButtonsContainer1->CancelButton()->setEnabled(false);
  AddButton->setDefault(true);
  // Emptying the list also fits its columns, which puts the button columns at their blank headings
  // before the first rows arrive.
  clearList();
  if (Data::CWDatabase* d = db()) {
    // Kept apart from the field, which the user may overwrite: mayDropStaleLinks later compares
    // this name with the one that signed in.
    mFileUser = d->GetConnectUsername();
    UsernameField->setText(mFileUser);
  }
  const bool dark = UI::shell().IsBlackMode();
  const QColor linkColour = dark ? QColor(255, 255, 255) : QColor(0, 0, 255);
  ChangePasswordLink->TextColor(linkColour);
  ForgotPasswordLink->TextColor(linkColour);
  NewAccountLink->TextColor(linkColour);
  Backdrop = dark ? logo1x() : logocolor1x();
  // Measured again in the list's text size, which its opening set.
  fitLeast();
  // The plain logo sits further right; the layout keeps it there.
  if (auto* layout = qobject_cast<Platform::AnchorLayout*>(this->layout()))
    layout->SetCurrentGeometry(Canvas1, QRect(dark ? 68 : 36, 20, 230, 60));
  Canvas1->update();
  const App& a = app();
  // With both a name and a password already held by the application, the sign-in starts by itself
  // and the user need not press the button.
  if (!a.ConnectUsername.isEmpty() && !a.ConnectPassword.isEmpty()) GetAccounts();
}

// ---- Sign-in ----

void CoinwickConnectSetupWindow::OKCancelButtonsContainer1_OKAction() {
  // The click may still come from Return in a field or from a queued event, so the flag is tested
  // here as well as the button being disabled.
  if (mBusy) return;
  if (CWConnect::TakeTypedSignIn(UsernameField, PasswordField,
                                 chkRememberPassword->isChecked()))
    GetAccounts();
}

void CoinwickConnectSetupWindow::chkRememberPassword_Action() {
  CWConnect::CheckRememberPassword(chkRememberPassword);
}

void CoinwickConnectSetupWindow::GetAccounts() {
  // Busy comes before processEvents below: that call can deliver waiting clicks, and by then the
  // buttons that would start another request are disabled.
  setBusy(true);
  WaitWheel->repaint();
  WaitLabel->repaint();
  // Lets the wheel and the label reach the screen before the request begins.
  QCoreApplication::processEvents();
  Client1.Login(app().ConnectUsername, app().ConnectPassword);
  TimerLogin->RunMode(2);
}

// Tells a polling step whether the client is done; neither flag set means the request still runs
// and the step simply returns to wait for its next call.
bool CoinwickConnectSetupWindow::requestEnded(Platform::Timer* timer) {
  if (!Client1.Error && !Client1.Success) return false;
  // The timer stops before the caller acts on the outcome. The steps show message boxes, which run
  // an event loop, and a timer still repeating would enter the same step again behind the box.
  timer->RunMode(0);
  return true;
}

void CoinwickConnectSetupWindow::setBusy(bool busy) {
  // Repeated calls with the same value do nothing, so closing the window may switch busy off
  // whatever the state, and each wait cursor shown is taken back once.
  if (busy == mBusy) return;
  mBusy = busy;
  CustomPushButton* signIn = OKCancelButtonsContainer1->OKButton();
  if (busy) {
    // One request at a time: a second sign-in would take over the first one's outcome.
    mSignInWasEnabled = signIn->isEnabled();
    signIn->setEnabled(false);
    // Only the switch to busy touches these buttons. Going back to idle leaves them disabled, so
    // the step that ends a chain must decide whether they may be pressed.
    setConnectionButtons(false);
  } else {
    // Brings back the state from before the request, not plainly enabled: a user who is signed in
    // must not find Sign in active again after, say, a deletion. Steps that change the sign-in
    // state overwrite mSignInWasEnabled.
    signIn->setEnabled(mSignInWasEnabled);
  }
  WaitWheel->setVisible(busy);
  WaitLabel->setVisible(busy);
  UI::ShowWaitCursor(busy);
}

void CoinwickConnectSetupWindow::setConnectionButtons(bool enabled) {
  AddButton->setEnabled(enabled);
  btnReset->setEnabled(enabled);
}

// Sorts the outcome of Login, and the order of the tests matters: an error after a registration
// was tried, then a refused password, then a service that did not answer, then any other error,
// which leads to Register, and last success.
void CoinwickConnectSetupWindow::TimerLogin_Action() {
  if (!requestEnded(TimerLogin)) return;
  // A registration is tried once. When Login fails again after it, the error is shown and the list
  // emptied, where the last error case below would register over and over.
  if (Client1.Error && mTriedRegister) {
    setBusy(false);
    AccountList->setEnabled(false);
    clearList();
    chkRememberPassword->setEnabled(true);
    Platform::msgBox(Client1.ShownError());
    return;
  }
  if (Client1.Error && Client1.ErrorMessage.compare(kSignInRefused, Qt::CaseInsensitive) == 0) {
    // Set before setBusy(false), which copies it to the Sign in button, so the user can type the
    // password again and retry.
    mSignInWasEnabled = true;
    setBusy(false);
    showSignedOut();
    AccountList->setEnabled(true);
    Platform::msgBox(Strings::kCheckUsernameAndPassword());
    return;
  }
  if (Client1.Error && !Client1.ServiceAnswered()) {
    // No address, a time-out, a connection or certificate failure, a page that is no answer
    // of the service: registering at the same failing service would only hide it.
    setBusy(false);
    showSignedOut();
    setConnectionButtons(false);
    Platform::msgBox(Client1.ShownError());
    return;
  }
  // What is left is an error the service itself answered with, other than the refused sign-in. The
  // same name and password are registered, and busy stays on until TimerRegister_Action.
  if (Client1.Error) {
    mTriedRegister = true;
    Client1.Register(app().ConnectUsername, app().ConnectPassword);
    TimerRegister->RunMode(2);
    return;
  }
  // showSignedIn disables Sign in, but TimerAccounts_Action later calls setBusy(false), which
  // restores the remembered state. Without this line that call would enable the button for a user
  // already signed in.
  mSignInWasEnabled = false;
  showSignedIn();
  Client1.Accounts(app().ConnectUsername, app().ConnectPassword);
  TimerAccounts->RunMode(2);
}

// The last step of both chains that register, the one from a first sign-in and the one from a
// reset; it ends the wait that the start of the chain switched on.
void CoinwickConnectSetupWindow::TimerRegister_Action() {
  if (!requestEnded(TimerRegister)) return;
  setBusy(false);
  setConnectionButtons(true);
}

void CoinwickConnectSetupWindow::showSignedIn() {
  chkRememberPassword->setEnabled(false);
  AccountList->setEnabled(true);
  OKCancelButtonsContainer1->CancelButton()->setEnabled(true);
  OKCancelButtonsContainer1->OKButton()->setEnabled(false);
  StatusLabel->setText(Strings::kSignedIn());
  ChangePasswordLink->show();
  ForgotPasswordLink->hide();
  NewAccountLink->hide();
  PasswordField->setEnabled(false);
  // The field is emptied once signed in; later requests take the password from the application
  // object, not from here.
  PasswordField->setText(QString());
  UsernameField->setEnabled(false);
}

// The counterpart of showSignedIn: what one enables or shows, the other disables or hides. The
// connection buttons and the list are left to the caller, because a refused sign-in, a service
// failure and a sign-out treat them differently.
void CoinwickConnectSetupWindow::showSignedOut() {
  StatusLabel->setText(Strings::kNotSignedIn());
  PasswordField->setEnabled(true);
  UsernameField->setEnabled(true);
  chkRememberPassword->setEnabled(true);
  OKCancelButtonsContainer1->CancelButton()->setEnabled(false);
  OKCancelButtonsContainer1->OKButton()->setEnabled(true);
  ChangePasswordLink->hide();
  ForgotPasswordLink->show();
  NewAccountLink->show();
}

void CoinwickConnectSetupWindow::OKCancelButtonsContainer1_CancelAction() {
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToProceed())) return;
  App& a = app();
  // The password is cleared but the user name stays, since it is part of the key under which the
  // keychain entry is deleted below.
  a.ConnectPassword.clear();
  if (Data::CWDatabase* d = db()) {
    // The remembered password goes, in the keychain and in a file that still holds one.
    try {
      a.KeychainDeleteItem(
          MainWindowLife::kConnectKeychainService(),
          MainWindowLife::ConnectKeychainAccount(d->DatabaseFile(), a.ConnectUsername));
    } catch (const Platform::Keychain::KeychainException&) {
      // Without a keychain nothing was remembered there.
    }
    // The update is skipped while a transaction is open on the data file, so it does not become
    // part of other work that may still be rolled back.
    if (!d->InTransaction())
      d->SQLExecute(QStringLiteral("UPDATE Hollenmark SET connect_password = '' WHERE ID = 1"));
  }
  PasswordField->setText(QString());
  showSignedOut();
  setConnectionButtons(false);
  clearList();
  AccountList->setEnabled(false);
}

void CoinwickConnectSetupWindow::ChangePasswordLink_MouseUp() {
  ChangeCoinwickConnectPassword dialog;
  UI::OpenWindow(&dialog, true, false, nullptr);
}

void CoinwickConnectSetupWindow::ForgotPasswordLink_MouseUp() { app().OpenForgotPassword(); }

void CoinwickConnectSetupWindow::NewAccountLink_MouseUp() {
  // Nothing is read back: signing in with the new account is the user's next step here.
  NewCoinwickConnectAccountWindow dialog;
  UI::OpenWindow(&dialog, true, false, this);
}

void CoinwickConnectSetupWindow::HelpButton_Action() { app().OpenHelpManual(18); }

bool CoinwickConnectSetupWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == ChangePasswordLink || watched == ForgotPasswordLink ||
       watched == NewAccountLink) &&
      event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == ChangePasswordLink)
        ChangePasswordLink_MouseUp();
      else if (watched == NewAccountLink)
        NewAccountLink_MouseUp();
      else
        ForgotPasswordLink_MouseUp();
      // The key counts as handled here. Passed on, Return would also reach the window and press
      // its default button.
      return true;
    }
  }
  // Return in the sign-in fields presses Sign in (while it can be pressed); elsewhere it
  // presses the window's default button, Add connection.
  if ((watched == UsernameField || watched == PasswordField->PasswordField()) &&
      event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    CustomPushButton* signIn = OKCancelButtonsContainer1->OKButton();
    // With Sign in disabled, as during a request, the key is not taken and goes the usual way.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && signIn->isEnabled()) {
      signIn->click();
      return true;
    }
  }
  return ButtonResultWindow::eventFilter(watched, event);
}

// ---- The list ----

bool CoinwickConnectSetupWindow::RowCompleted(qint64 row) const {
  // A row outside mRows counts as not linked, so the painting and key code may ask about a row
  // without testing the range first.
  return row >= 0 && row < mRows.size() && mRows[row].linked();
}

// True when the file names no user, or the same one as signed in, in any letter case. Under
// another user's sign-in the list shows that user's accounts, and links of this file missing from
// it could be taken for stale ones.
bool CoinwickConnectSetupWindow::mayDropStaleLinks() const {
  return mFileUser.isEmpty() || mFileUser.compare(app().ConnectUsername, Qt::CaseInsensitive) == 0;
}

void CoinwickConnectSetupWindow::TimerAccounts_Action() {
  if (!requestEnded(TimerAccounts)) return;
  // Busy ends and the buttons come back before the error is looked at, so a failed list still
  // leaves the user able to add or reset connections.
  setBusy(false);
  setConnectionButtons(true);
  if (Client1.Error) {
    Platform::msgBox(Client1.ShownError());
    return;
  }
  // A second kind of failure: the request itself succeeded, but its answer gave no usable records.
  // The list then keeps the rows it had.
  const CWConnect::Records records = Client1.GetAccounts();
  if (!records.ok()) {
    Platform::msgBox(records.error);
    return;
  }
  PopulateAccounts(records.list);
}

void CoinwickConnectSetupWindow::PopulateAccounts(const QList<CWConnect::Record>& records) {
  Data::CWDatabase* d = db();
  if (!d) return;
  // Taken before the rows go and set again at the end, so linking an item far down does not throw
  // the user back to the top.
  const int scroll = AccountList->ScrollPosition();
  // From here until the loop ends mRows and the list differ; list row i has to show mRows[i],
  // because painting, clicks and commands look up the record by the row's number.
  mRows = BuildRows(*d, records);
  AccountList->DeleteAllRows();
  for (qsizetype i = 0; i < mRows.size(); ++i) {
    const CWConnect::Row& r = mRows[i];
    AccountList->AddRow(QStringList{r.display, QStringLiteral(" "),
                                    r.linked() ? r.linkName : u'<' + Strings::kNone() + u'>',
                                    QString(), QString(), QString()});
    const int row = int(i);
    // The tags carry what the row's commands need: column 1 tells a bill from an account, column 2
    // holds the link, such as "account;12" for an account with ID 12, and columns 3 to 5 hold the
    // ids for refresh, edit and delete.
    AccountList->CellTag(row, 1, r.isBill() ? QStringLiteral("bill") : QStringLiteral("no"));
    if (r.linked())
      AccountList->CellTag(
          row, 2,
          (r.link == LinkKind::Account ? QStringLiteral("account;") : QStringLiteral("reminder;")) +
              QString::number(r.linkId));
    AccountList->CellTag(row, 3, r.providerAccountId());
    AccountList->CellTag(row, 4, r.providerAccountId());
    AccountList->CellTag(row, 5, r.onlineId());
  }
  fitAccountColumns();
  // The keyboard's mark stays within the new rows: at row 7 with 3 rows left it moves to 2, and
  // with none it goes to 0. The inner max keeps the upper bound from being -1.
  mKeyRow = qBound(0, mKeyRow, std::max(0, int(mRows.size()) - 1));
  // The row now under the mark may have other buttons than before, for instance after an unlink;
  // column 1 is the fallback.
  if (!ButtonColumns(RowCompleted(mKeyRow)).contains(mKeyColumn)) mKeyColumn = 1;
  if (mayDropStaleLinks()) {
    try {
      DropStaleLinks(*d, mRows);
    } catch (const Data::CWDatabaseException&) {
      // Shown and rolled back: the stored links stay as they were.
    }
  }
  AccountList->ScrollPosition(scroll);
}

// Builds the list again from the answer the client already holds, with no new request. Links are
// read from the data file while the rows are built, so a link just made or removed shows.
void CoinwickConnectSetupWindow::refill() {
  const CWConnect::Records records = Client1.GetAccounts();
  PopulateAccounts(records.list);
}

CWConnect::SetupRoom::Measures CoinwickConnectSetupWindow::RoomMeasures() const {
  CWConnect::SetupRoom::Measures m;
  m.help = HelpButton->width();
  const auto button = [](const CustomPushButton* b) {
    // The button's size hint less its caption gives what its face needs. A hint of 150 with a
    // caption of 118 leaves 32 for the ends; a hint smaller than the caption counts as 0.
    const int caption = b->fontMetrics().horizontalAdvance(b->text());
    return CWConnect::SetupRoom::Button{caption, std::max(0, b->sizeHint().width() - caption)};
  };
  m.reset = button(btnReset);
  m.add = button(AddButton);
  // A frame on both sides, and the vertical bar's width whether or not the bar is showing.
  m.listFrame = 2 * AccountList->frameWidth() + AccountList->VerticalScrollbarWidth();
  for (int c = 0; c < AccountList->ColumnCount(); ++c)
    m.headings << AccountList->HeadingWidthNeeded(c);
  return m;
}

void CoinwickConnectSetupWindow::fitLeast() {
  setMinimumWidth(CWConnect::SetupRoom::LeastWidth(RoomMeasures()));
}

// Runs after each placing by the layout, which would otherwise give the two buttons their design
// widths at any window size. Only the left edge and width change; the top and height remain the
// layout's.
void CoinwickConnectSetupWindow::fitFoot() {
  auto* layout = qobject_cast<Platform::AnchorLayout*>(this->layout());
  if (!layout) return;
  const CWConnect::SetupRoom::Foot foot = CWConnect::SetupRoom::FootAt(RoomMeasures(), width());
  // From the design's place at this size, so a second pass gives the same row.
  const QRect reset = layout->GeometryAt(btnReset, size());
  const QRect add = layout->GeometryAt(AddButton, size());
  btnReset->setGeometry(foot.resetLeft, reset.y(), foot.resetWidth, reset.height());
  AddButton->setGeometry(foot.addLeft, add.y(), foot.addWidth, add.height());
}

void CoinwickConnectSetupWindow::fitAccountColumns() {
  // A button column is as wide as the widest caption a row shows in it, with the button's inset
  // and its caption's margins; one no row uses is its blank heading, an empty list's every one.
  // The two names take the rest, each whole where it needs less than its part, so a short link
  // name leaves its room to a long online name.
  QFont bold = AccountList->font();
  // The same bold 10 point as AccountList_CellTextPaint draws with. If the two fonts part, the
  // columns no longer fit their captions.
  bold.setBold(true);
  bold.setPointSize(10);
  const QFontMetrics captions(bold);
  QList<int> headings;
  for (int c = 0; c < AccountList->ColumnCount(); ++c)
    headings << AccountList->HeadingWidthNeeded(c);
  QList<bool> linked;
  for (int row = 0; row < AccountList->RowCount(); ++row) linked << RowCompleted(row);
  const std::map<int, int> buttons = CWConnect::SetupRoom::ButtonColumnWidths(
      headings, linked, [&](int column, bool rowLinked) {
        // The 32 is the button's inset of 8 points on each side, as the background paints it, and
        // 8 more on each side of the caption: a caption of 40 gives a column of 72 and a button of
        // 56.
        return captions.horizontalAdvance(buttonCaption(column, rowLinked)) + 32;
      });
  // All six start as "*", sharing the rest of the room; the button columns are then overwritten
  // with fixed widths, which leaves the name columns 0 and 2 flexible.
  QStringList widths(6, QStringLiteral("*"));
  for (const auto& [column, width] : buttons) widths[column] = QString::number(width);
  AccountList->ColumnWidths(widths.join(u','));
  // A link name column of "<None>"s gives what its heading holds beyond them to cut online
  // names, as a register's short categories do.
  UI::ColumnRoles roles({}, {0, 2});
  roles.shortCellsGive = true;
  UI::KeepTextsWhole(*AccountList, roles);
  // Long names on both sides (a link to an account of the same long name) pass the list's
  // room: the window grows for them while the screen has room, as the other lists' windows do.
  int need = 0;
  for (const auto& [column, width] : buttons) need += width;
  // A name column without a measured need adds nothing. Buttons of 72, 80, 60 and 70 with names of
  // 250 and 300 make 832 points to ask the window for.
  for (const int column : {0, 2}) need += UI::MeasuredNeed(*AccountList, column).value_or(0);
  UI::WidenForNeed(*this, *AccountList, need);
}

// Both halves of the list go together; rows left in either one would pair a visible row with no
// record or the wrong one.
void CoinwickConnectSetupWindow::clearList() {
  mRows.clear();
  AccountList->DeleteAllRows();
  // The buttons' columns go back to their blank headings, and their room to the names'.
  fitAccountColumns();
}

bool CoinwickConnectSetupWindow::AccountList_CellBackgroundPaint(Platform::CellGraphics& g, int row,
                                                                 int column) {
  // The list also asks for the empty area below the last row, where there is no button to paint.
  if (row < 0 || row >= AccountList->RowCount()) return false;
  const bool linked = RowCompleted(row);
  if (ButtonColumns(linked).contains(column)) {
    // Grey marks the link button of a linked row, whose caption is Unlink; the other buttons are
    // blue.
    g.ForeColor(column == 1 && linked ? QColor(128, 128, 128) : QColor(76, 121, 204));
    g.FillRoundRect(8, 6, g.Width() - 16, g.Height() - 12, 5, 5);
    if (row == mKeyRow && column == mKeyColumn && AccountList->hasFocus()) {
      g.ForeColor(QColor(24, 56, 120));
      // The frame stands 2 points outside the button on every side: the button starts at 8, 6 and
      // the frame at 6, 4, while its width is 4 points greater.
      g.DrawRoundRect(6, 4, g.Width() - 12, g.Height() - 8, 5, 5);
    }
  }
  return true;
}

bool CoinwickConnectSetupWindow::AccountList_CellTextPaint(Platform::CellGraphics& g, int row,
                                                           int column, int, int) {
  if (column == 0 || column == 2) {
    // Asked at every paint, so a change of the appearance shows at once.
    g.ForeColor(UI::shell().IsBlackMode() ? QColor(255, 255, 255) : QColor(0, 0, 0));
    // With false the list draws the name itself, in the colour just set.
    return false;
  }
  const bool linked = RowCompleted(row);
  if (!ButtonColumns(linked).contains(column)) return false;
  const QString caption = buttonCaption(column, linked);
  g.ForeColor(QColor(255, 255, 255));
  g.Bold(true);
  g.TextSize(10);
  // Centres the caption, taking the vertical position as its baseline. In a cell of 72 by 24 a
  // caption 40 wide with a text height of 12 starts at 16 and stands at 15. The cell's own text in
  // these columns is blank, so nothing is drawn over it.
  g.DrawString(caption, (g.Width() - g.StringWidth(caption)) / 2,
               g.Height() / 2 + g.TextHeight() / 4);
  return false;
}

bool CoinwickConnectSetupWindow::AccountList_MouseDown(int x, int y) {
  // A press on the scroll bar is left to the list, so scrolling does not press a button in the row
  // beside it.
  if (x >= AccountList->width() - AccountList->VerticalScrollbarWidth()) return false;
  // Kept as members because linkRow reads them later, when the timer has fired and the mouse event
  // is gone.
  Row = AccountList->RowFromXY(x, y);
  Column = AccountList->ColumnFromXY(x, y);
  if (Row >= 0 && Row < AccountList->RowCount()) {
    // The keyboard's mark follows the mouse, so arrow keys go on from the row last clicked. The
    // column follows only if the row has a button there; a click on a name leaves it as it was.
    mKeyRow = int(Row);
    if (ButtonColumns(RowCompleted(Row)).contains(int(Column))) mKeyColumn = int(Column);
    runCommand(int(Row), int(Column));
  }
  return true;
}

bool CoinwickConnectSetupWindow::AccountList_KeyDown(const QString& key) {
  const int rows = AccountList->RowCount();
  if (rows == 0) return false;
  const int code = Platform::keyCode(key);
  const auto columns = [this] { return ButtonColumns(RowCompleted(mKeyRow)); };
  if (code == Platform::Keys::Up || code == Platform::Keys::Down) {
    // Up and Down stop at the first and last row and do not go round. If the new row has no button
    // in the marked column, the mark goes to column 1.
    mKeyRow = qBound(0, mKeyRow + (code == Platform::Keys::Up ? -1 : 1), rows - 1);
    if (!columns().contains(mKeyColumn)) mKeyColumn = 1;
    AccountList->InvalidateCell(-1, -1);
    return true;
  }
  if (code == Platform::Keys::Left || code == Platform::Keys::Right) {
    const QList<int> live = columns();
    // Left and Right step through the row's live columns, not through all six. With buttons in 1,
    // 3 and 5, Right from 3 goes to 5 and stops there; a mark that is not in the list counts as
    // the first.
    const int at = std::max(0, int(live.indexOf(mKeyColumn)));
    mKeyColumn =
        live[qBound(0, at + (code == Platform::Keys::Left ? -1 : 1), int(live.size()) - 1)];
    AccountList->InvalidateCell(-1, -1);
    return true;
  }
  if (key == u" " || code == Platform::Keys::Return || code == Platform::Keys::Enter) {
    // Row and Column are set as a click sets them, so the link step that runs from the timer finds
    // the same cell by either way.
    Row = mKeyRow = qBound(0, mKeyRow, rows - 1);
    Column = mKeyColumn;
    runCommand(mKeyRow, mKeyColumn);
    return true;
  }
  return false;
}

// The one place where a cell becomes an action, for mouse and keys alike. Cells without a button
// give Command::None, so a click on a name does nothing.
void CoinwickConnectSetupWindow::runCommand(int row, int column) {
  if (row < 0 || row >= mRows.size()) return;
  const CWConnect::Row& r = mRows[row];
  switch (CommandAt(column, r.linked(), r.isBill())) {
    case Command::LinkAccount:
      // The dialog opens from a one-shot timer, after the mouse or key handler has returned, and
      // not from within the list's own event.
      TimerLink->RunMode(1);
      return;
    case Command::LinkBill:
      TimerLinkReminder->RunMode(1);
      return;
    case Command::Refresh:
    case Command::Edit:
      // Columns 3 and 4 both carry the provider account's id, so the tag is read from whichever
      // was pressed; the column then tells editing from refreshing.
      mProviderAccountId = AccountList->CellTag(row, column).toString();
      mEdit = column == 4;
      TimerRefresh->RunMode(1);
      return;
    case Command::Delete: {
      // The client carries one request at a time.
      if (mBusy) return;
      if (!Platform::yesNo(Strings::kAreYouSureYouWantToDeleteThisConnection(), {}, true,
                           Platform::MessageIcon::Information))
        return;
      setBusy(true);
      // The online account's own id comes from column 5, not the provider account's id that
      // refresh and edit use.
      Client1.DeleteAccount(app().ConnectUsername, app().ConnectPassword,
                            AccountList->CellTag(row, 5).toString());
      tmrDeleteAccount->RunMode(1);
      return;
    }
    case Command::None:
      return;
  }
}

void CoinwickConnectSetupWindow::openForm(CoinwickConnectFIWindow& form) {
  // The form is this window's own. The web engine makes the form's native window anew once it
  // draws the page, and the new one keeps the owner only through the parent widget: an owner
  // given to the first native window alone is lost, and the window manager then keeps this
  // window, modal, in front of the form.
  // Framed as this window is, the bank's page fits the screen's free area whole.
  form.setGeometry(CWConnect::PageAlonePlace(this, form.size()));
  UI::OpenWindow(&form, true, false, this);
}

void CoinwickConnectSetupWindow::TimerRefresh_Action() {
  CoinwickConnectFIWindow form(true, mProviderAccountId, mEdit);
  openForm(form);
}

// The shared course of linking an account or a bill. A linked row is unlinked after a question; an
// unlinked one opens the Dialog, which offers all but the notOffered ids, and `link` stores the
// choice. Most ways out end in refill, which shows the new state.
template <typename Dialog, typename Link>
void CoinwickConnectSetupWindow::linkRow(const QList<qint64>& notOffered, Link link) {
  Data::CWDatabase* d = db();
  if (!d) return;
  if (Row >= 0 && Row < mRows.size() && Column == 1) {
    // A copy, not a reference: the question and the dialog run an event loop, and rows built anew
    // meanwhile would leave a reference pointing at freed memory.
    const CWConnect::Row r = mRows[Row];
    try {
      if (r.linked()) {
        if (!Platform::yesNo(UnlinkQuestion(r), {}, true, Platform::MessageIcon::Information)) {
          refill();
          return;
        }
        Unlink(*d, r.onlineId());
      } else {
        // A second press while such a dialog is open brings that one to the front, so two dialogs
        // cannot link the same row.
        if (auto* open = openWindowOf<Dialog>()) {
          bringForward(open);
          return;
        }
        // Empty when the online balance cannot be read. The dialog then starts from a zero amount,
        // while `link` gets the empty value and can tell it from a true balance of 0.00; the user
        // is told after linking.
        const std::optional<Platform::Currency> balance = OnlineBalance(r.record);
        auto dialog = std::make_unique<Dialog>(notOffered, r.record.value(QStringLiteral("type")),
                                               AccountList->Cell(int(Row), 0),
                                               balance.value_or(Platform::Currency()),
                                               r.record.value(QStringLiteral("number")));
        // Only the account dialog has SetOnlineCurrency. The test is made when the template is
        // compiled, so the reminder dialog needs no empty method of that name.
        if constexpr (requires { dialog->SetOnlineCurrency(QString()); })
          dialog->SetOnlineCurrency(r.record.value(QStringLiteral("currency")));
        UI::OpenWindow(dialog.get(), true, false, nullptr);
        // A cancelled dialog links nothing, but the list is still filled again below.
        if (dialog->ButtonResult == 0) {
          link(*d, r, *dialog, balance);
          if (!balance) Platform::msgBox(Strings::kTheOnlineBalanceCouldNotBeRead());
        }
      }
    } catch (const Data::CWDatabaseException&) {
      // Shown and rolled back; the list stays as it was.
      return;
    }
  }
  refill();
}

void CoinwickConnectSetupWindow::TimerLink_Action() {
  linkRow<CoinwickConnectPickAccountWindow>(
      LinkedAccountIds(mRows), [this](Data::CWDatabase& d, const CWConnect::Row& r,
                                      const CoinwickConnectPickAccountWindow& dialog,
                                      const std::optional<Platform::Currency>& balance) {
        // A null start date means none was chosen and is passed on as an empty optional, so that
        // it is not mistaken for a date.
        const std::optional<QDate> start = dialog.StartDate.isNull()
                                               ? std::nullopt
                                               : std::optional<QDate>(dialog.StartDate.date());
        LinkAccount(d, r.onlineId(), dialog.RowTag, start, balance);
      });
}

// As TimerLink_Action, for bills: the ids left out are those of linked reminders, and there is no
// start date to hand on.
void CoinwickConnectSetupWindow::TimerLinkReminder_Action() {
  linkRow<CoinwickConnectPickReminderWindow>(
      LinkedReminderIds(mRows), [](Data::CWDatabase& d, const CWConnect::Row& r,
                                   const CoinwickConnectPickReminderWindow& dialog,
                                   const std::optional<Platform::Currency>& balance) {
        LinkReminder(d, r.onlineId(), dialog.RowTag, balance);
      });
}

void CoinwickConnectSetupWindow::tmrDeleteAccount_Action() {
  if (!Client1.Error && !Client1.Success) {
    // This timer was started for a single call, so while the request runs the step has to start it
    // again; the other polling steps use a repeating timer.
    tmrDeleteAccount->RunMode(1);
    return;
  }
  tmrDeleteAccount->RunMode(0);
  if (Client1.Error) {
    setBusy(false);
    setConnectionButtons(true);
    Platform::msgBox(Client1.ShownError());
    return;
  }
  // Cleared by hand instead of by setBusy(false), which would hide the wheel and give back Sign in
  // for a moment. It must be false, though, or setBusy(true) in GetAccounts would return at once
  // and show no wait cursor.
  mBusy = false;  // the sign-in takes the wait over
  UI::ShowWaitCursor(false);
  GetAccounts();
}

// ---- Connections ----

void CoinwickConnectSetupWindow::AddButton_Action() {
  // One bank form at a time: an open one comes to the front.
  if (auto* open = openWindowOf<CoinwickConnectFIWindow>()) {
    bringForward(open);
    return;
  }
  CoinwickConnectFIWindow form(false, QString(), false);
  openForm(form);
  // Read after the form has closed. Without an error the whole sign-in chain runs again, which
  // fetches the list with the new connection in it.
  if (form.Error) return;
  GetAccounts();
}

void CoinwickConnectSetupWindow::btnReset_Action() {
  if (mBusy) return;
  if (!Platform::yesNo(Strings::kResetConnections() + u'?', {}, true, Platform::MessageIcon::None))
    return;
  setBusy(true);
  Client1.Unregister(app().ConnectUsername, app().ConnectPassword);
  // Busy stays on across two requests, Unregister and then Register, and ends in
  // TimerRegister_Action.
  TimerUnregister->RunMode(2);
}

void CoinwickConnectSetupWindow::TimerUnregister_Action() {
  // A failed unregister is followed by the same steps as a successful one.
  if (!requestEnded(TimerUnregister)) return;
  // The links in the file are removed before the service is registered anew, so that a failure in
  // the file ends the chain here with the list still matching it.
  if (Data::CWDatabase* d = db()) {
    try {
      ResetLinks(*d);
    } catch (const Data::CWDatabaseException&) {
      // Shown and rolled back: every link stays, and the buttons work again.
      setBusy(false);
      setConnectionButtons(true);
      return;
    }
  }
  clearList();
  Client1.Register(app().ConnectUsername, app().ConnectPassword);
  TimerRegister->RunMode(2);
}

// ---- Closing ----

bool CoinwickConnectSetupWindow::Event_CancelClose() {
  if (app().Quitting()) return false;
  // The question is asked only when the list has rows and none is linked; an empty list, or a
  // single link to an account or reminder, lets the window close at once.
  if (LinkedAccountIds(mRows).isEmpty() && LinkedReminderIds(mRows).isEmpty() &&
      AccountList->RowCount() > 0)
    return !Platform::yesNo(Strings::kYouMustLinkAtLeastOneAccount() + QStringLiteral("\n\n") +
                            Strings::kAreYouSureYouWantToCancel());
  return false;
}

void CoinwickConnectSetupWindow::closeEvent(QCloseEvent* event) {
  ButtonResultWindow::closeEvent(event);
  // The base class may have refused the close, for instance after the question above. The window
  // then goes on working, so its timers and request must be left alone.
  if (!event->isAccepted()) return;
  // The timers stop before the request is cancelled, so that no step can take the cancelled
  // request's outcome for an answer and start the next one or show a message for a closed window.
  for (Platform::Timer* t : {TimerLogin, TimerRegister, TimerAccounts, TimerRefresh, TimerLink,
                             TimerLinkReminder, TimerUnregister, tmrDeleteAccount})
    t->RunMode(0);
  Client1.Cancel();
  // Takes back the wait cursor if a request was running; with none it does nothing.
  setBusy(false);
  CWConnect::CloseOpenLinkForm();
  // The links and opening balances set here reach the main windows through the opener's one
  // notice, when this window has closed.
}
