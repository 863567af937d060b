// A main window's set-up: once per window (menu bar, drops, tab captions, the choice of the
// file to open while none is open, colours) and on every data file opened into it (history,
// due automatic reminders, sidebar, the bank-connection sign-in, the save segment, the start
// page).
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>

#include "app/App.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "platform/keychain/Keychain.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "ui/Openers.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace {

void clearCloudAttempt(App& a) {
  a.CloudSignedInTemp = false;
  a.CloudPasswordTemp.clear();
  a.CloudUsernameTemp.clear();
}

}  // namespace

std::function<bool(Data::CWDatabase*)>& MainWindowLife::AutoRecordReminders() {
  static std::function<bool(Data::CWDatabase*)> hook;
  return hook;
}

void MainWindowLife::ProcessAutoRecordReminders(Data::CWDatabase* database, const QString& today) {
  // A recorder may show windows; a second start meanwhile (another window activated) waits for
  // the next activation.
  static bool running = false;
  const auto& record = AutoRecordReminders();
  if (running || !record || !database) return;
  running = true;
  const struct Reset {
    ~Reset() { running = false; }
  } reset;
  if (record(database)) app().LastProcessAutoRecordReminders = today;
}

QString MainWindowLife::ConnectKeychainAccount(const QString& dataFile, const QString& user) {
  return user + QLatin1Char('@') + Data::CanonicalPath(dataFile);
}

void MainWindow::InitiateWindow() {
  App& a = app();
  tmrProcessReminders->onAction = [this](Platform::Timer*) { tmrProcessReminders_Action(); };
  tmrResizeOverview->onAction = [this](Platform::Timer*) { ResizeOverviewScreen(); };
  // A page's splitter is held to its minimum once the page is shown and laid out.
  connect(MainPanel, &QStackedWidget::currentChanged, this,
          [this] { QTimer::singleShot(0, this, [this] { clampPageSplitters(); }); });
  menuBar()->setVisible(true);
  // Any file may be dropped; the drop timer picks the importer by the file's name.
  setAcceptDrops(true);
  const struct {
    Platform::Label* label;
    QString caption;
  } tabs[] = {{NavOverviewLabel, Strings::kOverview()},   {NavAccountsLabel, Strings::kAccounts()},
              {NavRemindersLabel, Strings::kReminders()}, {NavBudgetLabel, Strings::kBudget()},
              {NavReportsLabel, Strings::kReports()},     {NavInvoicesLabel, Strings::kInvoices()}};
  for (const auto& t : tabs) t.label->setCursor(Qt::PointingHandCursor);
  for (const auto& t : tabs) t.label->setText(t.caption.toUpper());
  // Each caption is cut to its tab, the tabs sized by their captions.
  relayNavigationTabs();
  mAccountBalanceDict.clear();

  // Only the first window of a run chooses a file; a failed choice tries no other one.
  if (!a.MainDatabase) {
    if (!a.InitialFilename.isEmpty()) {
      a.MainDatabase = UI::OpenDatabaseFile(this, a.InitialFilename, QString());
    } else if (!Preferences::LastCloudUsername.isEmpty()) {
      openCloudWorkingCopy();
    } else if (!a.LastFile.isEmpty()) {
      a.MainDatabase = UI::OpenDatabaseFile(this, a.LastFile, QString());
    }
  }

  InitiateColors();
  mOverviewChartSubtotal = Preferences::OverviewChartSubtotal;
  HideSidebar();
  if (a.MainDatabase) {
    InitiateLoadedFile();
  } else {
    // The empty page hands over to the welcome window.
    SwitchPage(PageNavigation::kStartPage, -1, -1, false);
  }
  if (auto* types = findChild<QComboBox*>(QStringLiteral("ReportTypePopup"));
      types && types->count() > 0)
    types->setCurrentIndex(0);
  ResizeOverviewScreen();
}

void MainWindow::tmrProcessReminders_Action() {
  // At most once per calendar day for the whole application.
  App& a = app();
  const QString today = Platform::Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
  if (a.LastProcessAutoRecordReminders == today) return;
  MainWindowLife::ProcessAutoRecordReminders(a.MainDatabase.get(), today);
}

void MainWindow::openCloudWorkingCopy() {
  App& a = app();
  for (;;) {
    UI::OpenCoinwickCloudWindow(true);
    if (!a.CloudSignedInTemp) return;
    // The typed user name becomes one plain file name inside the cloud folder.
    const QString path =
        MainWindowLife::CloudWorkingCopyPath(Data::GetCloudFolder(), a.CloudUsernameTemp);
    if (path.isEmpty()) {
      clearCloudAttempt(a);
      a.ShowError(QStringLiteral("The cloud folder cannot be used for this account."), 0,
                  QStringLiteral("MainWindow.InitiateWindow"));
      return;
    }
    // The cloud password is the working copy's password.
    a.MainDatabase = UI::OpenDatabaseFile(this, path, a.CloudPasswordTemp);
    if (a.MainDatabase) {
      a.CloudSignedIn = true;
      a.CloudUsername = a.CloudUsernameTemp;
      a.CloudPassword = a.CloudPasswordTemp;
      clearCloudAttempt(a);
      return;
    }
    clearCloudAttempt(a);
  }
}

void MainWindow::InitiateLoadedFile() {
  App& a = app();
  PageHistory.clear();
  HistoryIndex = -1;
  const QDateTime now = Platform::Clock::now();
  PopulateShortcutsList();
  takeConnectSignIn();

  // The cloud sync button of the current main window, which during a new workspace's set-up
  // is the window that was in front before.
  if (MainWindowBase* current = a.MainWindowPointer.data()) {
    if (QWidget* sync = current->findChild<QWidget*>(QStringLiteral("btnCloudSync"))) {
      if (a.CloudSignedIn && sync->isHidden()) sync->show();
      if (!a.CloudSignedIn && !sync->isHidden()) sync->hide();
    }
  }
  Preferences::OnlyDownloadedTransactions = false;
  // The day a file is opened gets no automatic backup.
  mPreviousBackupDate = now.date();
  if (auto* buttons = findChild<Platform::SegmentedButton*>(QStringLiteral("shortcutButtons"))) {
    Platform::SegmentedButton::Segment save = buttons->GetSegment(0);
    save.Icon = QIcon(a.CloudSignedIn ? cloud16() : save16());
    buttons->SetSegment(0, save);
  }
  mInitialized = true;
  show();
  UI::ShowOpeningNote(*a.MainDatabase);
  // The window is on the screen before the due automatic reminders are recorded (a long run
  // shows its progress over it); the run refreshes the sidebar's accounts it touched, and the
  // start page is filled with what it recorded.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  MainWindowLife::ProcessAutoRecordReminders(a.MainDatabase.get(),
                                             now.date().toString(QStringLiteral("yyyy-MM-dd")));
  a.LastAccountID = -1;
  openStartPage();
  // An import that ended while its duplicates window waited left its rows beside their copies;
  // asked over the start page, whose refresh then shows the answer.
  if (const auto offer = UI::windowOpeners().Find<void(QWidget* parent)>(
          QStringLiteral("UndecidedDuplicates")))
    offer(this);
}

void MainWindow::takeConnectSignIn() {
  App& a = app();
  Data::CWDatabase* db = a.MainDatabase.get();
  a.ConnectUsername = db->GetConnectUsername();
  a.ConnectPassword.clear();
  if (a.ConnectUsername.isEmpty()) return;
  // The password lives in the user's keychain, never in the data file. A file that still holds
  // one in its settings row hands it to the keychain, and the row forgets it once it is kept.
  const QString account =
      MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), a.ConnectUsername);
  const QString inFile = db->GetConnectPassword();
  try {
    a.ConnectPassword = a.KeychainGetPassword(MainWindowLife::kConnectKeychainService(), account);
    if (!inFile.isEmpty()) {
      if (a.ConnectPassword.isEmpty()) {
        a.KeychainSetPassword(MainWindowLife::kConnectKeychainService(), account, inFile);
        a.ConnectPassword = inFile;
      }
      // Best effort: a file that cannot be written still opens, its copy of the password kept.
      if (!db->InTransaction())
        db->SQLExecute(QStringLiteral("UPDATE Hollenmark SET connect_password = '' WHERE ID = 1"));
    }
  } catch (const Platform::Keychain::KeychainException&) {
    // Without a keychain a password still in the file serves this run and stays where it is;
    // none is written anywhere else.
    if (a.ConnectPassword.isEmpty()) a.ConnectPassword = inFile;
  }
}

void MainWindow::openStartPage() {
  Data::CWDatabase* db = app().MainDatabase.get();
  qint64 stored = -1;
  if (Preferences::LastAccountStart) {
    Data::RecordSetPtr rs =
        db->SQLSelectSafe(QStringLiteral("SELECT LastAccountId FROM Hollenmark WHERE ID = 1"));
    if (rs && rs->RecordCount() > 0)
      stored = rs->Field(QStringLiteral("LastAccountId")).IntegerValue();
  }
  auto exists = [db](qint64 id) {
    Data::RecordSetPtr rs =
        db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE ID = ") +
                          QString::number(id) + QStringLiteral(" AND " CW_NOT_CATEGORY));
    return rs && rs->RecordCount() > 0;
  };
  qint64 account = -1;
  const qint64 page = MainWindowLife::StartPage(
      {Preferences::OverviewStart, Preferences::AccountsStart, Preferences::RemindersStart,
       Preferences::BudgetStart, Preferences::LastAccountStart},
      stored, exists, &account);
  SwitchPage(page, account, -1, false);
}
