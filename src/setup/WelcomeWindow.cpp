// The welcome window as a whole: its frame, the controls of both faces at their design
// positions, the light and dark colours, the open step that slides the welcome page in, the
// close request and close, and the two ways to the online help.
#include "setup/WelcomeWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include "app/App.h"
#include "app/WebPages.h"
#include "core/strings/Strings.h"
#include "mainwindow/FirstFrame.h"
#include "platform/animation/AnimationKit.h"
#include "platform/prompts/Prompts.h"
#include "platform/shapes/Shapes.h"
#include "setup/WelcomePlace.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/controls/AppIconCanvas.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

constexpr int kWelcomeWidth = 550;
constexpr int kWelcomeHeight = 420;
constexpr int kWizardWidth = 732;
constexpr int kWizardHeight = 385;
constexpr int kStepWidth = 732;
constexpr int kStepHeight = 261;
constexpr int kStepTop = 55;
constexpr double kMoveSeconds = 0.3;

const QColor kHeadingFill(0x41, 0x75, 0xD9);
const QColor kHeadingText(0xFF, 0xFF, 0xFF);

// The window's own canvases: plain containers that take the window's background.
QWidget* canvas(const char* name, QWidget* parent, int width, int height) {
  auto* c = new QWidget(parent);
  c->setObjectName(QLatin1String(name));
  c->resize(width, height);
  c->hide();
  return c;
}

MyBevelButton* bevelButton(const char* name, const QString& caption, QWidget* parent,
                           const QRect& geometry) {
  auto* b = new MyBevelButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->GrayBackground = true;
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  b->setGeometry(geometry);
  return b;
}

template <typename LabelType>
LabelType* label(const char* name, const QString& text, QWidget* parent, const QRect& geometry,
                 bool bold) {
  auto* l = new LabelType(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(geometry);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

Platform::Label* bandLabel(const char* name, QWidget* band, const QRect& geometry, int size,
                           Qt::Alignment alignment) {
  auto* l = new Platform::Label(QString(), band);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(geometry);
  l->TextSize(size);
  l->Bold(true);
  l->setAlignment(alignment | Qt::AlignVCenter);
  return l;
}

QFrame* separator(const char* name, QWidget* parent, const QRect& geometry) {
  auto* line = new QFrame(parent);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(geometry);
  return line;
}

}  // namespace

// ---- The file-name field ---------------------------------------------------------------------

void WelcomeFilenameField::keyPressEvent(QKeyEvent* event) {
  if (onKeyDown && !event->text().isEmpty() && onKeyDown(event->text())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// ---- Construction ----------------------------------------------------------------------------

WelcomeWindow::WelcomeWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("WelcomeWindow"));
  setWindowTitle(QStringLiteral("Coinwick 2025"));
  // A document window with a close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kWelcomeWidth, kWelcomeHeight);
  buildWelcomePage();
  buildWizardFrame();
  buildSteps();
  connectHandlers();
}

WelcomeWindow::~WelcomeWindow() = default;

void WelcomeWindow::buildWelcomePage() {
  cnvWelcome = canvas("cnvWelcome", this, kWelcomeWidth, kWelcomeHeight);

  rectWelcomeHeading = new Platform::Rectangle(cnvWelcome);
  rectWelcomeHeading->setObjectName(QStringLiteral("rectWelcomeHeading"));
  rectWelcomeHeading->setGeometry(0, 0, 550, 53);
  lblWelcomeHeading = bandLabel("lblWelcomeHeading", rectWelcomeHeading, QRect(20, 10, 510, 34), 25,
                                Qt::AlignHCenter);
  lblWelcomeHeading->setText(Strings::kWelcomeToCoinwick());

  SetupButton = bevelButton("SetupButton", Strings::kSetupForTheFirstTime(), cnvWelcome,
                            QRect(50, 85, 450, 32));
  DemoButton =
      bevelButton("DemoButton", Strings::kOpenDemoFile(), cnvWelcome, QRect(50, 128, 450, 32));
  OpenButton =
      bevelButton("OpenButton", Strings::kOpenExistingFile(), cnvWelcome, QRect(50, 172, 450, 32));
  RestoreButton = bevelButton("RestoreButton", Strings::kRestoreBackupFile(), cnvWelcome,
                              QRect(50, 215, 450, 32));

  HelpLink = new Platform::Label(Strings::kCoinwickHelp(), cnvWelcome);
  HelpLink->setObjectName(QStringLiteral("HelpLink"));
  HelpLink->setGeometry(90, 274, 380, 20);
  HelpLink->setAlignment(Qt::AlignCenter);
  QFont linkFont = HelpLink->font();
  linkFont.setUnderline(true);
  HelpLink->setFont(linkFont);

  Separator1 = separator("Separator1", cnvWelcome, QRect(20, 337, 500, 11));
  AppIcon = new AppIconCanvas(cnvWelcome);
  AppIcon->setObjectName(QStringLiteral("AppIcon"));
  AppIcon->move(472, 355);
}

void WelcomeWindow::buildWizardFrame() {
  cnvWizard = canvas("cnvWizard", this, kWizardWidth, kWizardHeight);

  rectHeading = new Platform::Rectangle(cnvWizard);
  rectHeading->setObjectName(QStringLiteral("rectHeading"));
  rectHeading->setGeometry(0, 0, 732, 53);
  lblHeading = bandLabel("lblHeading", rectHeading, QRect(31, 9, 389, 34), 25, Qt::AlignLeft);
  lblStep = bandLabel("lblStep", rectHeading, QRect(529, 20, 170, 20), 14, Qt::AlignRight);
  lblStep->setText(Strings::kStep() + QStringLiteral(" 1 / 7"));

  cnvStep1 = canvas("cnvStep1", cnvWizard, kStepWidth, kStepHeight);
  cnvStep1->move(0, kStepTop);
  cnvStep1->show();

  Separator2 = separator("Separator2", cnvWizard, QRect(20, 315, 690, 4));
  AppIcon2 = new AppIconCanvas(cnvWizard);
  AppIcon2->setObjectName(QStringLiteral("AppIcon2"));
  AppIcon2->move(659, 325);

  HelpButton = new CustomHelpButton(cnvWizard);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setGeometry(14, 341, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  CancelButton =
      bevelButton("CancelButton", Strings::kCancel(), cnvWizard, QRect(53, 339, 100, 22));
  BackButton = bevelButton("BackButton", Strings::kBack(), cnvWizard, QRect(426, 339, 100, 22));
  BackButton->hide();
  NextButton = bevelButton("NextButton", Strings::kNext(), cnvWizard, QRect(538, 339, 100, 22));
}

void WelcomeWindow::buildSteps() {
  // Step 1 lies inside the wizard canvas; steps 2 to 7 lie on the window, above it.
  cnvStep2 = canvas("cnvStep2", this, kStepWidth, kStepHeight);
  cnvStep3 = canvas("cnvStep3", this, kStepWidth, kStepHeight);
  cnvStep4 = canvas("cnvStep4", this, kStepWidth, kStepHeight);
  cnvStep5 = canvas("cnvStep5", this, kStepWidth, kStepHeight);
  cnvStep6 = canvas("cnvStep6", this, kStepWidth, kStepHeight);
  cnvStep7 = canvas("cnvStep7", this, kStepWidth, kStepHeight);

  Header1Text =
      label<ColonLabel>("Header1Text", Strings::kFirstLetsStartByPickingANameForYourNewFile(),
                        cnvStep1, QRect(37, 29, 608, 20), true);
  FilenameField = new WelcomeFilenameField(cnvStep1);
  FilenameField->setObjectName(QStringLiteral("FilenameField"));
  FilenameField->setGeometry(37, 61, 360, 22);
  FilenameField->setAttribute(Qt::WA_MacShowFocusRect, false);

  Header2Text1 =
      label<ColonLabel>("Header2Text1", Strings::kNowLetsSpecifyWhatYourLocalCurrencyIs(), cnvStep2,
                        QRect(37, 29, 614, 20), true);
  BaseCurrencyPopup = new SafePopupMenu(cnvStep2);
  BaseCurrencyPopup->setObjectName(QStringLiteral("BaseCurrencyPopup"));
  BaseCurrencyPopup->setGeometry(37, 65, 360, 20);

  Header2Text = label<ColonLabel>("Header2Text", Strings::kNowLetsSetupYourAccounts(), cnvStep3,
                                  QRect(37, 29, 608, 20), true);
  AddAccountButton =
      bevelButton("AddAccountButton", Strings::kAddAccount(), cnvStep3, QRect(37, 71, 185, 22));
  Label4 = label<QLabel>("Label4", Strings::kOr(), cnvStep3, QRect(223, 72, 30, 20), false);
  Label4->setAlignment(Qt::AlignCenter);
  ImportQifButton =
      bevelButton("ImportQifButton", Strings::kImportQIFQMTF(), cnvStep3, QRect(255, 71, 185, 22));
  AddedAccountsText = label<QLabel>("AddedAccountsText", AddedAccountsLine({}), cnvStep3,
                                    QRect(37, 107, 605, 20), false);
  AddedAccountsText->setTextFormat(Qt::PlainText);
  Label5 = label<NoteLabel>("Label5", Strings::kIfYouWantToImportADifferentFil(), cnvStep3,
                            QRect(37, 149, 605, 40), false);
  Label5->setWordWrap(true);

  Header3Text = label<ColonLabel>("Header3Text", Strings::kNowLetsSetupYourBillsAndReminders(),
                                  cnvStep4, QRect(37, 29, 613, 20), true);
  AddReminderButton = bevelButton("AddReminderButton", Strings::kAddBillOrReminder(), cnvStep4,
                                  QRect(37, 61, 280, 22));
  AddedRemindersText = label<QLabel>("AddedRemindersText", AddedRemindersLine({}), cnvStep4,
                                     QRect(37, 97, 605, 20), false);
  AddedRemindersText->setTextFormat(Qt::PlainText);

  Header4Text = label<ColonLabel>("Header4Text", Strings::kNowLetsSetupYourBudget(), cnvStep5,
                                  QRect(37, 29, 604, 20), true);
  AddBudgetButton =
      bevelButton("AddBudgetButton", Strings::kAddBudget(), cnvStep5, QRect(37, 61, 230, 22));
  AddedBudgetsText = label<QLabel>("AddedBudgetsText", AddedBudgetsLine({}), cnvStep5,
                                   QRect(37, 97, 605, 20), false);
  AddedBudgetsText->setTextFormat(Qt::PlainText);

  Header6Text = label<ColonLabel>("Header6Text", Strings::kNowLetsConfigureYourPassword(), cnvStep6,
                                  QRect(37, 19, 602, 20), true);
  ColonLabel2 = label<ColonLabel>("ColonLabel2", Strings::kPassword(), cnvStep6,
                                  QRect(37, 51, 363, 20), false);
  PasswordField = new CustomPasswordControl(cnvStep6);
  PasswordField->setObjectName(QStringLiteral("PasswordField"));
  PasswordField->setGeometry(37, 73, 363, 22);
  ColonLabel1 = label<ColonLabel>("ColonLabel1", Strings::kVerifyPassword(), cnvStep6,
                                  QRect(37, 103, 363, 20), false);
  VerifyField = new CustomPasswordControl(cnvStep6);
  VerifyField->setObjectName(QStringLiteral("VerifyField"));
  VerifyField->setGeometry(37, 125, 363, 22);

  Header5Text = label<QLabel>("Header5Text", Strings::kSetupComplete(), cnvStep7,
                              QRect(37, 29, 596, 20), true);
  Desc5Text = label<QLabel>("Desc5Text", ClosingText(WebPages::BaseAddress()), cnvStep7,
                            QRect(37, 61, 544, 103), false);
  Desc5Text->setTextFormat(Qt::PlainText);
  Desc5Text->setWordWrap(true);
  Desc5Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FileWrittenText =
      label<QLabel>("FileWrittenText", QString(), cnvStep7, QRect(37, 172, 596, 80), false);
  FileWrittenText->setTextFormat(Qt::PlainText);
  FileWrittenText->setWordWrap(true);
  FileWrittenText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  for (QWidget* step : {cnvStep2, cnvStep3, cnvStep4, cnvStep5, cnvStep6, cnvStep7}) step->raise();
}

void WelcomeWindow::connectHandlers() {
  HelpLink->onMouseDown = [this](int x, int y) { return HelpLink_MouseDown(x, y); };
  HelpLink->onMouseUp = [this](int x, int y) { HelpLink_MouseUp(x, y); };
  connect(HelpButton, &CustomHelpButton::Action, this, [this] { HelpButton_Action(); });
  const struct {
    MyBevelButton* button;
    void (WelcomeWindow::*handler)();
  } buttons[] = {
      {SetupButton, &WelcomeWindow::SetupButton_Action},
      {DemoButton, &WelcomeWindow::DemoButton_Action},
      {OpenButton, &WelcomeWindow::OpenButton_Action},
      {RestoreButton, &WelcomeWindow::RestoreButton_Action},
      {CancelButton, &WelcomeWindow::CancelButton_Action},
      {BackButton, &WelcomeWindow::BackButton_Action},
      {NextButton, &WelcomeWindow::NextButton_Action},
      {AddAccountButton, &WelcomeWindow::AddAccountButton_Action},
      {ImportQifButton, &WelcomeWindow::ImportQifButton_Action},
      {AddReminderButton, &WelcomeWindow::AddReminderButton_Action},
      {AddBudgetButton, &WelcomeWindow::AddBudgetButton_Action},
  };
  for (const auto& b : buttons) {
    // Queued-free and re-entrant: a handler may press its own button again from code.
    connect(b.button, &MyBevelButton::Action, this, [this, h = b.handler] { (this->*h)(); });
  }
  FilenameField->onKeyDown = [this](const QString& key) { return FilenameField_KeyDown(key); };
  // Return on any step presses Next, as the window's default button: the fields and the step
  // buttons pass Return on to the window, and the hidden button of the welcome page takes none.
  NextButton->setDefault(true);
}

QString WelcomeWindow::ClosingText(const QString& siteAddress) {
  // The closing sentence points to the web site; until an address is set it points to where
  // the program reaches the site, the Help menu's support command.
  const QString site = siteAddress.isEmpty()
                           ? UI::SmartTitleCase(Strings::kHelp()) + QStringLiteral(" > ") +
                                 UI::SmartTitleCase(Strings::kSupport())
                           : siteAddress;
  return Strings::kCongratulationsYouHaveCompletedAllTheSteps().arg(site);
}

QWidget* WelcomeWindow::StepFocusControl(qint64 step) const {
  switch (step) {
    case 1:
      // Once the file is made the name is fixed, and Next is what is left to do.
      return FilenameField->isEnabled() ? static_cast<QWidget*>(FilenameField) : NextButton;
    case 2:
      return BaseCurrencyPopup;
    case 3:
      return AddAccountButton;
    case 4:
      return AddReminderButton;
    case 5:
      return AddBudgetButton;
    case 6:
      return PasswordField;
    case 7:
      return NextButton;
    default:
      return nullptr;
  }
}

void WelcomeWindow::FocusStep() {
  if (QWidget* control = StepFocusControl(mPage + 1)) control->setFocus(Qt::TabFocusReason);
}

void WelcomeWindow::keyPressEvent(QKeyEvent* event) {
  // Escape is the wizard's Cancel; the welcome page has no Cancel, and its close box quits,
  // which a stray key must not do.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    if (cnvWizard->isVisible() && CancelButton->isVisible() && CancelButton->isEnabled())
      CancelButton->Push();
    return;
  }
  // Return presses the button the focus is on, as in every dialog; elsewhere (a field, the
  // currency list) the wizard's Return is its Next, the default button.
  const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (returnKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    auto* button = qobject_cast<MyBevelButton*>(focusWidget());
    if (button && isAncestorOf(button) && button->isVisible() && button->isEnabled()) {
      event->accept();
      button->click();
      return;
    }
  }
  HighContrastFriendlyWindow::keyPressEvent(event);
}

QWidget* WelcomeWindow::StepCanvas(qint64 step) const {
  switch (step) {
    case 1:
      return cnvStep1;
    case 2:
      return cnvStep2;
    case 3:
      return cnvStep3;
    case 4:
      return cnvStep4;
    case 5:
      return cnvStep5;
    case 6:
      return cnvStep6;
    case 7:
      return cnvStep7;
    default:
      return nullptr;
  }
}

// ---- Moves -----------------------------------------------------------------------------------

void WelcomeWindow::slide(QWidget* control, const QRect& target) {
  Platform::AnimationKit::Animate(control, target, kMoveSeconds);
}

namespace {

QMargins frameAround(const QWidget& w) {
  const QRect frame = w.frameGeometry();
  const QRect own = w.geometry();
  return QMargins(own.left() - frame.left(), own.top() - frame.top(),
                  frame.right() - own.right(), frame.bottom() - own.bottom());
}

// The frame the window manager will draw around a window not yet shown: that of a window it
// has framed already (it frames them alike; a hidden main window still knows its own), else none.
QMargins expectedFrame(const QWidget& window) {
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && !frameAround(*other).isNull()) return frameAround(*other);
  return {};
}

}  // namespace

void WelcomeWindow::resizeWindowTo(const QSize& size) {
  // The window keeps its frame's centre while it takes the other face's size, and is fixed at
  // that size again once there, so the user never resizes it. One not yet shown has no
  // edges of its own yet (a geometry set from them would pin its title bar above the screen):
  // it opens centred on its screen, frame included.
  if (!isVisible() && !testAttribute(Qt::WA_Moved) && screen()) {
    const QMargins border = expectedFrame(*this);
    const QRect own =
        MainWindowLayout::FirstFrame(size, border, screen()->availableGeometry(), size);
    setFixedSize(size);
    // Placed by its frame's corner, which is what a window manager places a new window by.
    move(own.topLeft() - QPoint(border.left(), border.top()));
    return;
  }
  const QMargins border = UI::FrameMarginsOf(*this);
  QPoint frameAt = frameGeometry().topLeft();
  if (screen())
    frameAt = Setup::FaceFrameAt(QRect(frameAt, this->size().grownBy(border)), size, border,
                                 screen()->availableGeometry());
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  Platform::AnimationKit::Animate(this, QRect(frameAt + QPoint(border.left(), border.top()), size),
                                  kMoveSeconds);
  QPointer<WelcomeWindow> self(this);
  // A resize may carry the frame off its corner by the frame's border: put back once there.
  auto fix = [self, size, frameAt] {
    if (!self) return;
    self->setFixedSize(size);
    if (self->isVisible() && self->frameGeometry().topLeft() != frameAt) self->move(frameAt);
  };
  if (QPropertyAnimation* move = Platform::AnimationKit::CurrentAnimation(this))
    connect(move, &QAbstractAnimation::finished, this, fix);
  else
    fix();
}

void WelcomeWindow::moveEvent(QMoveEvent* event) {
  HighContrastFriendlyWindow::moveEvent(event);
  const QMargins border = UI::FrameMarginsOf(*this);
  if (!mCentreWhenFramed || !isVisible() || border.isNull() || !screen()) return;
  mCentreWhenFramed = false;
  const QRect own =
      MainWindowLayout::FirstFrame(size(), border, screen()->availableGeometry(), size());
  // Framed, the window is placed by its own area.
  if (geometry() != own) setGeometry(own);
}

// ---- Opening ---------------------------------------------------------------------------------

void WelcomeWindow::applyColours() {
  const bool dark = UI::shell().IsBlackMode();
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, dark ? QColor(0x00, 0x00, 0x00) : QColor(0xF7, 0xF7, 0xF7));
  // The steps' own texts in the appearance's default colour on that background.
  p.setColor(QPalette::WindowText, dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00));
  setPalette(p);
  HelpLink->TextColor(dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0xFF));
  rectWelcomeHeading->FillColor(kHeadingFill);
  lblWelcomeHeading->TextColor(kHeadingText);
  rectHeading->FillColor(kHeadingFill);
  lblHeading->TextColor(kHeadingText);
  lblStep->TextColor(kHeadingText);
}

void WelcomeWindow::Open() {
  applyColours();
  FilenameField->setFocus(Qt::OtherFocusReason);
  resetFilenameField();
  HelpLink_Open();
  // The welcome page slides in from the right.
  cnvWelcome->move(width(), 0);
  cnvWelcome->show();
  slide(cnvWelcome, QRect(0, 0, cnvWelcome->width(), cnvWelcome->height()));
}

void WelcomeWindow::resetFilenameField() {
  const QString proposed = UI::SmartTitleCase(Strings::kMyFinances());
  FilenameField->setEnabled(true);
  FilenameField->setText(proposed);
  FilenameField->setSelection(0, int(proposed.size()));
}

// ---- Closing ---------------------------------------------------------------------------------

std::function<bool()>& WelcomeWindow::AppQuitting() {
  static std::function<bool()> quitting = [] { return app().Quitting(); };
  return quitting;
}

bool WelcomeWindow::Event_CancelClose(bool appQuitting) {
  if (!cnvWizard->isVisibleTo(this) || mFinished) return false;
  if (!appQuitting && !mNoCloseMsg) {
    if (!Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                         Platform::MessageIcon::Information))
      return true;
  }
  if (importWindowVisible()) {
    Platform::msgBox(Strings::kPleaseCloseTheQIFAssistant());
    return true;
  }
  mNoCloseMsg = true;
  CancelButton->Push();
  return true;
}

void WelcomeWindow::closeEvent(QCloseEvent* event) {
  if (mOpeningDemo) {
    event->ignore();
    return;
  }
  const bool quitting = AppQuitting() && AppQuitting()();
  if (Event_CancelClose(quitting)) {
    event->ignore();
    return;
  }
  HighContrastFriendlyWindow::closeEvent(event);
  if (event->isAccepted()) Event_Close();
}

void WelcomeWindow::Event_Close() {
  if (!mCanceled) return;
  // Closing the window from its close box ends the application. A close that the program
  // itself makes on its way to another window (the reset before a file opens, the empty page
  // showing a fresh welcome window) leaves that window showing, and must not quit under it.
  QTimer::singleShot(0, qApp, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) return;
    // The one quit path: the hidden main window still stores its settings on the way out.
    app().Quit();
  });
}

// ---- Help ------------------------------------------------------------------------------------

void WelcomeWindow::HelpLink_Open() { HelpLink->setCursor(Qt::PointingHandCursor); }

bool WelcomeWindow::HelpLink_MouseDown(int, int) { return true; }

void WelcomeWindow::HelpLink_MouseUp(int, int) { app().OpenHelpManual(0); }

void WelcomeWindow::HelpButton_Action() { app().OpenHelpManual(1); }

namespace Setup {

QWidget* NewWelcomeWindow() { return new WelcomeWindow(); }

}  // namespace Setup
