/*
 * Builds the three pages in fixed positions and drives the installation from button clicks and two
 * timers. Continue moves from page to page and starts a one-shot timer; that timer either records
 * an error or starts the worker thread, and then starts a polling timer. The polling timer is the
 * one place where the outcome is taken up: a failure is shown and ends the program, a success
 * registers the desktop entry and launches the installed copy. The radio buttons hold the choice
 * of folder throughout and are read again at each step, which works because page 2 no longer shows
 * them.
 */
#include "installer/InstallerWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include "installer/InstallerStrings.h"
#include "platform/desktop/Desktop.h"
#include "platform/prompts/Prompts.h"
#include "platform/release/Release.h"

namespace Installer {

namespace {

// The pages are 635 wide: 595 from x = 20 ends at 615, leaving the same margin of 20 on both
// sides. The page owns the line.
QFrame* separator(QWidget* page, int y) {
  auto* line = new QFrame(page);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(20, y, 595, 2);
  return line;
}

QLabel* heading(const QString& text, QWidget* page, int x) {
  auto* label = new QLabel(text, page);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setGeometry(x, 16, 560, 20);
  return label;
}

// Radio buttons with the same parent exclude one another, so the two choices of the location page
// need no button group. The accept button, on another page, stays independent of them.
QRadioButton* radio(const QString& text, QWidget* page, int y, bool bold) {
  auto* button = new QRadioButton(text, page);
  if (bold) {
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
  }
  button->setGeometry(40, y, 575, 24);
  return button;
}

}  // namespace

winMain::winMain(Options options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mOptions(std::move(options)) {
  // Filled in before anything can be clicked, so the later steps call the runner without testing
  // it.
  if (!mOptions.runner) mOptions.runner = PkexecRunner(mOptions.places.helper);
  setObjectName(QStringLiteral("winMain"));
  setWindowTitle(Strings::kInstallCoinwick());
  setFixedSize(635, 408);
  // Centred on the main screen, there being no parent window to centre on.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  pgMain = new QStackedWidget(this);
  // The pages end at 356 of the window's 408, which leaves a strip of 52 for the version and the
  // buttons. Those are children of the window, not of a page, and so stay put as the pages change.
  pgMain->setGeometry(0, 0, 635, 356);
  auto* licence = new QWidget(pgMain);
  auto* location = new QWidget(pgMain);
  auto* installing = new QWidget(pgMain);
  // The order of adding gives the indexes 0, 1 and 2 that btnContinue_Action and closeEvent test;
  // a page put in between would shift them.
  pgMain->addWidget(licence);
  pgMain->addWidget(location);
  pgMain->addWidget(installing);

  lblLicense = heading(Strings::kLicenseAgreement(), licence, 20);
  txtLicense = new QTextEdit(licence);
  txtLicense->setObjectName(QStringLiteral("txtLicense"));
  txtLicense->setReadOnly(true);
  txtLicense->setAcceptRichText(false);
  txtLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtLicense->setGeometry(20, 44, 595, 252);
  rdAccept = radio(Strings::kIAccept(), licence, 306, true);
  rdAccept->setGeometry(20, 306, 595, 24);
  separator(licence, 348);

  lblLocation = heading(Strings::kInstallLocation(), location, 20);
  // With "/opt" as the system folder the caption reads "For all users - /opt". A translation
  // without "/Applications" in it is left as it is.
  QString forAll = Strings::kForAllUsersApplications();
  // The caption names the folder this system installs into.
  forAll.replace(QStringLiteral("/Applications"), QDir::toNativeSeparators(mOptions.places.systemFolder));
  rdForAll = radio(forAll, location, 60, true);
  rdForMe = radio(Strings::kForMe(), location, 92, false);
  // The starting choice; Event_Open, called last, may turn it to this user.
  rdForAll->setChecked(true);
  chkDockShortcut = new QCheckBox(Strings::kAddShortcutToDock(), location);
  chkDockShortcut->setGeometry(40, 136, 575, 24);
  chkDockShortcut->setChecked(true);
  separator(location, 348);

  lblInstalling = heading(Strings::kInstalling(), installing, 44);
  cnvIcon = new QLabel(installing);
  cnvIcon->setGeometry((635 - 128) / 2, 52, 128, 128);
  cnvIcon->setAlignment(Qt::AlignCenter);
  lblWait = new QLabel(Strings::kPleaseWaitWhileCoinwickIsBei(), installing);
  lblWait->setObjectName(QStringLiteral("lblWait"));
  lblWait->setWordWrap(true);
  lblWait->setAlignment(Qt::AlignCenter);
  lblWait->setGeometry((635 - 416) / 2, 190, 416, 60);
  ProgressBar1 = new QProgressBar(installing);
  ProgressBar1->setGeometry((635 - 266) / 2, 262, 266, 16);
  ProgressBar1->setRange(0, 0);  // indeterminate
  ProgressBar1->setTextVisible(false);
  separator(installing, 348);

  lblVersion = new QLabel(Strings::kVersion(), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setGeometry(20, 370, 296, 22);
  btnCancel = new QPushButton(Strings::kCancel(), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  // Counted from the right edge: Cancel starts at 363 and ends at 483, then a gap of 12 leads to
  // Continue at 495, which ends at 615.
  btnCancel->setGeometry(635 - 20 - 120 - 12 - 120, 368, 120, 26);
  btnCancel->setAutoDefault(false);
  btnContinue = new QPushButton(Strings::kContinue(), this);
  btnContinue->setObjectName(QStringLiteral("btnContinue"));
  btnContinue->setGeometry(635 - 20 - 120, 368, 120, 26);
  btnContinue->setDefault(true);
  btnContinue->setAutoDefault(true);

  tmrStart = new QTimer(this);
  tmrStart->setSingleShot(true);
  // The pause between showing page 2 and starting the work. The timer is single-shot, so one press
  // of Install starts one installation.
  tmrStart->setInterval(mOptions.startDelayMs);
  tmrShell = new QTimer(this);
  tmrShell->setInterval(50);

  connect(btnContinue, &QPushButton::clicked, this, &winMain::btnContinue_Action);
  connect(btnCancel, &QPushButton::clicked, this, &winMain::btnCancel_Action);
  connect(tmrStart, &QTimer::timeout, this, &winMain::tmrStart_Action);
  connect(tmrShell, &QTimer::timeout, this, &winMain::tmrShell_Action);

  // Comes last because it reads and completes the widgets made above.
  Event_Open();
}

// The thread object has no parent, so it is deleted here. Waiting first is needed: Qt aborts the
// program when a QThread is destroyed while it still runs.
winMain::~winMain() {
  if (mShell) {
    mShell->wait();
    delete mShell;
  }
}

// Completes the widgets with what depends on this computer and user. For the home folder
// "/home/user" the second choice reads "For me - /home/user/Applications (admin password not
// required)"; without a home folder the path is left out.
void winMain::Event_Open() {
  const Places& places = mOptions.places;
  QString forMe = rdForMe->text();
  if (!places.home.isEmpty()) {
    forMe += QStringLiteral(" - ") + QDir::toNativeSeparators(places.userFolder());
    // An earlier installation for this user makes that the choice again.
    if (QFileInfo(QDir(places.userFolder()).filePath(BundleName())).exists())
      rdForMe->setChecked(true);
  }
  rdForMe->setText(forMe + QStringLiteral(" (") + Strings::kAdminPasswordNotRequired() +
                   QLatin1Char(')'));
  // A long home path is cut off at the window's edge; the whole caption shows on hovering.
  rdForMe->setToolTip(rdForMe->text());

  QFile licence(QDir(places.resources).filePath(Strings::kLicenseFile()));
  if (licence.open(QIODevice::ReadOnly)) txtLicense->setPlainText(QString::fromUtf8(licence.readAll()));
  // Dark or light is decided once, as the window opens.
  if (palette().color(QPalette::Window).lightness() < 128) {
    QPalette p = txtLicense->palette();
    p.setColor(QPalette::Text, Qt::white);
    txtLicense->setPalette(p);
  }
  const QPixmap icon(QDir(places.resources).filePath(QStringLiteral("AppIcon.svg")));
  if (!icon.isNull()) cnvIcon->setPixmap(icon.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  lblVersion->setText(lblVersion->text() + QLatin1Char(' ') + Platform::Release::VersionText());
}

// Empty when this user is chosen and there is no home folder; tmrStart_Action turns that case into
// an error before any unpacking.
QString winMain::targetFolder() const {
  return rdForAll->isChecked() ? mOptions.places.systemFolder : mOptions.places.userFolder();
}

QString winMain::shownFolder() const { return QDir::toNativeSeparators(targetFolder()); }

// One button serves all pages, and the current page decides what it does. Each early return leaves
// the page as it was, so the user can change the choice and press again.
void winMain::btnContinue_Action() {
  switch (pgMain->currentIndex()) {
    case 0:
      if (!rdAccept->isChecked()) {
        Platform::msgBox(Strings::kPleaseAcceptTheLicenseAgreement());
        return;
      }
      pgMain->setCurrentIndex(1);
      btnContinue->setText(Strings::kInstall());
      return;
    case 1: {
      if (rdForAll->isChecked()) {
        // The rights are asked for now, so a refusal leaves the user on this page.
        const HelperRun granted = mOptions.runner({QStringLiteral("--check")});
        // Tested before the exit code: a request that could not start has a code other than 0 too,
        // and would otherwise bring up the advice about passwords.
        if (granted.pkexecMissing) {
          // No password was asked for: the program that asks for it is not there.
          Platform::msgBox(QStringLiteral(
              "Installing for all users needs pkexec, which is not installed on this computer. "
              "Install it (the package \"pkexec\"), or choose the install \"for me\" option "
              "instead, which doesn't require an administrator password."));
          return;
        }
        if (granted.exitCode != 0) {
          Platform::msgBox(Strings::kInstallingForAllUsers() + QStringLiteral("\n\n* ") +
                           Strings::kInstallingForAllUsers2());
          return;
        }
      }
      if (!targetFolder().isEmpty())
        lblWait->setText(Strings::kPleaseWaitWhileCoinwickIsBei().arg(shownFolder()));
      pgMain->setCurrentIndex(2);
      // From here on there is no way back: closeEvent also looks at whether Cancel is visible, and
      // the disabled Continue keeps Return from starting a second run.
      btnCancel->hide();
      btnContinue->setEnabled(false);
      tmrStart->start();
      return;
    }
    default:
      return;
  }
}

// An error found here goes into mResult and no thread is made. tmrShell is started in either case,
// so its first tick reports the error by the same path as a failed unpacking.
void winMain::tmrStart_Action() {
  const Places& places = mOptions.places;
  const bool forAll = rdForAll->isChecked();
  if (!QFileInfo(places.archive()).isFile()) {
    mResult = QStringLiteral("Can't find application archive.");
  } else if (!forAll && places.userFolder().isEmpty()) {
    mResult = QStringLiteral("Error getting Applications folder: ") + QString::number(-43);
  } else {
    // The thread gets copies of all it needs and never reads the window's members or widgets,
    // which belong to the window's thread.
    const QString archive = places.archive();
    const QString signature = places.signature();
    const QString folder = targetFolder();
    const PrivilegedRunner runner = mOptions.runner;
    // The unpacking runs off the window's thread; tmrShell watches for its end.
    auto outcome = std::make_shared<QString>();
    // Both sides share the text without a lock: the thread alone writes it, and the window reads
    // it only after isFinished().
    mOutcome = outcome;
    mShell = QThread::create([outcome, forAll, archive, signature, folder, runner] {
      QString& result = *outcome;
      if (forAll) {
        // The helper takes the archive beside its own program, the one shown here.
        const HelperRun run = runner({QStringLiteral("--system-install")});
        // The helper writes nothing on success, so any output is the reason for a failure. A code
        // without output still has to count as one: 126 gives "The installation for all users
        // ended with code 126."
        result = run.output.trimmed();
        if (result.isEmpty() && run.exitCode != 0)
          result = QStringLiteral("The installation for all users ended with code ") +
                   QString::number(run.exitCode) + QLatin1Char('.');
      } else {
        result = InstallInto(archive, signature, folder, false);
      }
    });
    mShell->start();
  }
  tmrShell->start();
}

// Without a thread, or once it has finished, the first tick goes past the test. The timer is
// stopped before any message opens, so a message that runs its own event loop cannot let a second
// tick in.
void winMain::tmrShell_Action() {
  if (mShell && !mShell->isFinished()) return;
  tmrShell->stop();
  ProgressBar1->hide();
  // The thread has ended: what it wrote is ours to read.
  if (mOutcome) mResult = *mOutcome;
  if (!mResult.isEmpty()) {
    finish(mResult);
    return;
  }
  const bool forAll = rdForAll->isChecked();
  // Only the system copy remains after an installation for all users.
  if (forAll) RemoveCopy(mOptions.places.userFolder());
  // Done by the window's own process in the user's data folder, also after an installation for all
  // users. A failure here is told but does not undo the installation, and the program is still
  // started.
  const QString registered =
      RegisterDesktop(mOptions.places.dataHome, targetFolder(), chkDockShortcut->isChecked());
  if (!registered.isEmpty()) Platform::msgBox(registered);
  LaunchApp();
}

void winMain::LaunchApp() {
  // The closing message is answered before the program starts: the program's first window
  // would come up over the unanswered message and take its Return.
  const QString success = Strings::kTheInstallationWasSuccessful().arg(shownFolder());
  // showEnd and not finish, which would quit before the program had been started.
  showEnd(success, true);
  const QString bundle = QDir(targetFolder()).filePath(BundleName());
  QString why;
  if (!Platform::Desktop::handler().launchDetached(QDir(bundle).filePath(ProgramPath()), {},
                                                   bundle, &why)) {
    // The copy is in place; only its first start failed.
    const QString failure =
        QStringLiteral("Error launching ") + ProgramName() + QStringLiteral(": ") + why;
    lblWait->setText(failure);
    Platform::msgBox(failure);
  }
  quit();
}

// The end of a run that failed, unless the caller passes installed as true; it returns from the
// message before it quits.
void winMain::finish(const QString& message, bool installed) {
  showEnd(message, installed);
  quit();
}

void winMain::showEnd(const QString& message, bool installed) {
  lblInstalling->setText(installed ? Strings::kInstallationComplete()
                                   : Strings::kInstallationFailed());
  // A failure's reason may run long: the message tells it whole, the page only its heading.
  lblWait->setText(installed ? message : QString());
  ProgressBar1->hide();
  Platform::msgBox(message);
}

// mEnded is set first, so that a close event caused by quitting is accepted instead of being
// ignored or asking about cancelling.
void winMain::quit() {
  mEnded = true;
  Platform::Desktop::handler().quitApplication(0);
}

// Answering no changes nothing. closeEvent calls this too and then reads mEnded to learn the
// answer.
void winMain::btnCancel_Action() {
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  mEnded = true;
  Platform::Desktop::handler().quitApplication(0);
}

// The window is a plain widget, not a dialog, so Qt does not pass Return on to the default button
// by itself. click() runs the same path as the mouse.
void winMain::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      btnContinue->isEnabled() && btnContinue->isVisible()) {
    btnContinue->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void winMain::closeEvent(QCloseEvent* event) {
  // The window manager's close is Cancel before the installation starts, and is ignored
  // while it runs.
  if (!mEnded && pgMain->currentIndex() < 2 && btnCancel->isVisible()) btnCancel_Action();
  if (mEnded)
    event->accept();
  else
    event->ignore();
}

}  // namespace Installer
