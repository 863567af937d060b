// The file and assistant openers: each shows its registered window modally, then opens the
// chosen file into the main window or refreshes it.
#include "ui/Openers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/DataFiles.h"
#include "data/FileNotice.h"
#include "platform/files/RegularFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "platform/text/ReplyExcerpt.h"
#include "ui/AppShell.h"
#include "ui/ButtonResultWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace UI {

namespace {

// An opener's window: dropped when the opener returns, unless it went away by itself.
class OwnedWindow {
 public:
  explicit OwnedWindow(QWidget* window) : mWindow(window) {}
  ~OwnedWindow() { delete mWindow.data(); }
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;
  QWidget* get() const { return mWindow.data(); }
  void reset(QWidget* window) {
    delete mWindow.data();
    mWindow = window;
  }
  explicit operator bool() const { return !mWindow.isNull(); }

 private:
  QPointer<QWidget> mWindow;
};

// Shows an opener's window modally, reusing a visible twin; 1 when it is not available.
template <typename Signature, typename... Args>
qint64 openModal(const QString& className, const QString& caption, Args&&... args) {
  const std::function<Signature> factory = FindOrReport<Signature>(className, caption);
  if (!factory) return 1;
  OwnedWindow window(factory(std::forward<Args>(args)...));
  if (!window) return 1;
  return OpenWindow(window.get(), true, true, nullptr);
}

// The window a file is opened from goes (or hides) as the open file closes: a box of the open
// stands where its frame was (none: empty).
QRect frameOfTheOpener() {
  const QWidget* opener = frontmostWindow();
  if (!opener) return {};
  return opener->windowHandle() ? opener->windowHandle()->frameGeometry() : opener->frameGeometry();
}

void showStartPage() { shell().SwitchPage(PageNavigation::kStartPage, -1, -1, false); }

// The data-file chooser in open or restore mode, owned by `owner` when given; the chosen file's
// path, or empty.
QString chooseFile(bool restoreMode, QWidget* owner = nullptr) {
  const auto factory = FindOrReport<MakeResultWindowWithFlag>(
      QStringLiteral("FileBrowserWindow"),
      restoreMode ? Strings::kRestoreBackupFile() : Strings::kSelectFile());
  if (!factory) return {};
  OwnedWindow window(factory(restoreMode));
  if (!window) return {};
  const qint64 result = OpenWindow(window.get(), true, true, owner);
  if (result != 0 || !window) return {};
  auto* chooser = dynamic_cast<FileChooserWindow*>(window.get());
  return chooser ? chooser->File() : QString();
}

// Opens a file into the main window and hands it over; false (and the start page) when
// nothing was opened.
std::shared_ptr<Data::CWDatabase> openIntoMainWindow(
    const QString& path, const QString& password,
    const std::optional<Data::PreparedRestore>& prepared = std::nullopt) {
  std::shared_ptr<Data::CWDatabase> database =
      prepared ? shell().RestorePrepared(*prepared) : shell().OpenDatabaseFile(path, password);
  shell().SetMainDatabase(database);
  if (!database) showStartPage();
  return database;
}

// A chosen file that cannot be opened is said in words, and the file open stays open.
bool refusedChoice(const QString& path) {
  const std::optional<QString> why = ChosenFileRefusal(path);
  if (why) Platform::msgBox(*why, {}, Platform::MessageIcon::Warning);
  return why.has_value();
}

}  // namespace

std::optional<QString> ChosenFileRefusal(const QString& path) {
  return Platform::ChosenFileRefusal(path);
}

const Data::OpenQuestions& AskingOpenQuestions() {
  static const Data::OpenQuestions questions{
      [](const QString& fileName, Data::OpenQuestions::Retry why) {
        if (why == Data::OpenQuestions::Retry::Incorrect)
          Platform::msgBox(Strings::kIncorrectPassword());
        else if (why == Data::OpenQuestions::Retry::NotTheCloudPassword)
          Platform::msgBox(Strings::kYourLocalPasswordDoesNotMatchYourCoinwickCloudPassword());
        Platform::PasswordRequest request;
        request.fileName = fileName;
        request.title = Strings::kPassword();
        return Platform::prompts().password(request);
      },
      // The question keeps the wording other windows share; the file it would replace is named
      // under it, so the answer is given knowing which file goes.
      [](const QString& target) {
        Platform::MessageRequest r;
        r.text = Strings::kFileAlreadyExistsReplace();
        r.explanation =
            QStringLiteral("\u201C%1\u201D").arg(Platform::ReplyExcerpt(QFileInfo(target).fileName()));
        r.icon = Platform::MessageIcon::Information;
        r.buttons = {QCoreApplication::translate("Strings", "Yes"),
                     QCoreApplication::translate("Strings", "No")};
        r.defaultButton = 0;
        r.cancelButton = 1;
        return Platform::prompts().message(r) == 0;
      }};
  return questions;
}

std::unique_ptr<Data::CWDatabase> OpenDatabaseFile(QObject* window, const QString& path,
                                                   const QString& password) {
  // The file named at the start (the command line, the last file, a backup the system hands
  // over) is refused in the words a chosen one is.
  if (refusedChoice(path)) return nullptr;
  return Data::OpenDatabaseFile(window, path, password, AskingOpenQuestions());
}

std::unique_ptr<Data::CWDatabase> LoadDatabase(const QString& file, QObject* window, bool forBackup,
                                               const QString& password) {
  return Data::CWDatabase::LoadDatabase(file, window, forBackup, password, AskingOpenQuestions());
}

std::optional<Data::PreparedRestore> PrepareRestore(QObject* window, const QString& backupPath) {
  // A backup chosen is refused in the words a chosen data file is, before it is read.
  if (refusedChoice(backupPath)) return std::nullopt;
  return Data::PrepareRestore(window, backupPath, AskingOpenQuestions());
}

std::unique_ptr<Data::CWDatabase> RestorePrepared(QObject* window,
                                                  const Data::PreparedRestore& prepared) {
  return Data::RestorePrepared(window, prepared, AskingOpenQuestions());
}

void ShowOpeningNote(Data::CWDatabase& database) {
  const QString note = database.TakeOpeningNote();
  if (!note.isEmpty()) Platform::msgBox(note, {}, Platform::MessageIcon::Warning);
}

QString ChooseDataFile(bool restoreMode, QWidget* owner) {
  return chooseFile(restoreMode, owner);
}

bool CopyRemoteFileBack(Data::CWDatabase* database) {
  const Data::CopyBackOutcome outcome = Data::CopyRemoteFileBack(database);
  if (outcome) return true;
  Platform::MessageRequest request;
  request.text = outcome.message;
  Platform::prompts().message(request);
  return false;
}

void OpenOpenFileWindow(bool recordLastFile, bool startPageWhenNothing) {
  OpenChosenFile(chooseFile(false), recordLastFile, startPageWhenNothing);
}

void OpenChosenFile(const QString& file, bool recordLastFile, bool startPageWhenNothing) {
  if (file.isEmpty()) {
    if (startPageWhenNothing) showStartPage();
    return;
  }
  // A data file that cannot be opened is refused before the open file is closed (a backup's
  // restore checks its own file before that too).
  if (Data::IsDataFileName(QFileInfo(file).fileName()) && refusedChoice(file)) {
    if (startPageWhenNothing) showStartPage();
    return;
  }
  // A backup chosen here is restored; its question comes before the open file is closed.
  std::optional<Data::PreparedRestore> prepared;
  if (!Data::IsDataFileName(QFileInfo(file).fileName())) {
    prepared = shell().PrepareRestore(file);
    if (!prepared) {
      if (startPageWhenNothing) showStartPage();
      return;
    }
  }
  std::optional<Data::BackupInUse> inUse;
  if (prepared) inUse.emplace(file);
  // Closing the open file closes an entry being typed: it is asked about first, and Cancel
  // leaves the file and the entry open.
  if (!SettleEveryInlineWindowFirst(prepared ? EntryStep::RestoreBackup
                                             : EntryStep::OpenAnotherFile))
    return;
  Platform::AppState& state = Platform::host().State();
  QString password = state.CloudSignedInTemp ? state.CloudPasswordTemp : QString();
  // The chosen file's password is asked while the open file is still open, so that a Cancel
  // leaves the user where they were.
  if (!prepared && !state.CloudSignedInTemp) {
    const std::optional<QString> asked = Data::PasswordBeforeOpen(file, AskingOpenQuestions());
    if (!asked) {
      if (startPageWhenNothing) showStartPage();
      return;
    }
    password = *asked;
  }
  const Platform::ScopedOpenerPlace place(frameOfTheOpener());
  if (!shell().ResetApp(false)) return;

  const std::shared_ptr<Data::CWDatabase> database = openIntoMainWindow(file, password, prepared);
  if (!database) return;

  if (state.CloudSignedInTemp) {
    state.CloudSignedIn = true;
    state.CloudUsername = state.CloudUsernameTemp;
    state.CloudPassword = state.CloudPasswordTemp;
    state.CloudSignedInTemp = false;
    state.CloudUsernameTemp.clear();
    state.CloudPasswordTemp.clear();
  }
  // The file that was opened, which for a chosen backup is the restored copy in the data
  // folder: naming the backup would restore it again at the next start.
  if (recordLastFile) state.LastFile = database->DatabaseFile();
  shell().InitiateLoadedFile();
}

void OpenRestoreFileWindow(const QString& backupFile, bool startPageWhenNothing) {
  OpenChosenBackup(backupFile.isEmpty() ? chooseFile(true) : backupFile, startPageWhenNothing);
}

void OpenChosenBackup(const QString& backup, bool startPageWhenNothing) {
  if (backup.isEmpty()) {
    if (startPageWhenNothing) showStartPage();
    return;
  }
  // Everything the restore asks is asked while the open file is still open, so that a No (or a
  // backup that cannot be restored) leaves the user where they were.
  const std::optional<Data::PreparedRestore> prepared = shell().PrepareRestore(backup);
  if (!prepared) {
    if (startPageWhenNothing) showStartPage();
    return;
  }
  const Data::BackupInUse inUse(backup);
  if (!SettleEveryInlineWindowFirst(EntryStep::RestoreBackup)) return;
  const Platform::ScopedOpenerPlace place(frameOfTheOpener());
  if (!shell().ResetApp(false)) return;
  const std::shared_ptr<Data::CWDatabase> restored =
      openIntoMainWindow(backup, QString(), prepared);
  if (!restored) return;
  shell().InitiateLoadedFile();
  // The restore ends saying what it did, as the backup does: a failure was said by the restore.
  Platform::msgBox(RestoredText(backup, restored->DatabaseFile()));
}

QString RestoredText(const QString& backup, const QString& dataFile) {
  return QStringLiteral("The file was restored from the backup:\n%1\nIt is now open from:\n%2")
      .arg(QDir::toNativeSeparators(backup), QDir::toNativeSeparators(dataFile));
}

void OpenWizardWindow(QWidget* welcome) {
  if (!welcome && !shell().ResetApp(false)) {
    showStartPage();
    return;
  }
  OwnedWindow created(nullptr);
  if (!welcome) {
    const auto factory =
        FindOrReport<MakeWindow>(QStringLiteral("WelcomeWindow"), Strings::kWelcomeToCoinwick());
    if (!factory) {
      showStartPage();
      return;
    }
    created.reset(factory());
    welcome = created.get();
    if (!welcome) {
      showStartPage();
      return;
    }
  }
  auto* wizard = dynamic_cast<WelcomeWizardWindow*>(welcome);
  if (!wizard) {
    showStartPage();
    return;
  }
  // Hidden only now that the welcome window is there to take its place.
  if (QWidget* mainWindow = shell().MainWindowPointer()) mainWindow->hide();
  QPointer<QWidget> guard(welcome);
  wizard->ShowWizard();
  OpenWindow(welcome, true, false, nullptr);
  if (!guard || !wizard->mOK()) return;

  Data::CWDatabase* createdFile = shell().MainDatabase();
  if (!createdFile) {
    showStartPage();
    return;
  }
  // The new file is opened again the common way, which also records it as the last file.
  const QString path = createdFile->DatabaseFile();
  if (openIntoMainWindow(path, QString())) shell().InitiateLoadedFile();
}

// The import windows tell every main window on the file what they stored, themselves.
void OpenImportQifWindow(const QString& file, bool) {
  openModal<MakeResultWindowForFile>(QStringLiteral("ImportQIFWindow"), Strings::kImportQIFQMTF(),
                                     file);
}

void OpenImportCsvWindow(const QString& file, bool) {
  openModal<MakeResultWindowForFile>(QStringLiteral("ImportCSVWindow"), Strings::kImportCSV(),
                                     file);
}

void OpenImportOfxWindow(const QString& file) {
  openModal<MakeResultWindowForFile>(QStringLiteral("ImportOFXWindow"), Strings::kImportOFXQFX(),
                                     file);
}

// The download as well, once for its whole run.
void OpenImportDirectConnectCoinwickConnectWindow() {
  openModal<MakeResultWindow>(QStringLiteral("ImportDirectConnectCoinwickConnectWindow"),
                              Strings::kImportDirectConnectCoinwickConnect());
}

namespace {
// The connections, links and accounts a setup window made or removed are the file's, for every
// workspace on it: one notice once the window has closed.
void tellSetupDone(const QString& window) {
  if (windowOpeners().Contains(window))
    if (Data::CWDatabase* db = shell().MainDatabase()) Data::tellWholeFileChanged(*db, true);
}
}  // namespace

void OpenDirectConnectSetupWindow() {
  const QString window = QStringLiteral("DirectConnectSetupWindow");
  openModal<MakeResultWindow>(window, Strings::kDirectConnectSetup());
  tellSetupDone(window);
}

void OpenCoinwickConnectSetupWindow() {
  const QString window = QStringLiteral("CoinwickConnectSetupWindow");
  openModal<MakeResultWindow>(window, Strings::kCoinwickConnectSetup());
  tellSetupDone(window);
}

void OpenCoinwickCloudWindow(bool forFileChoice) {
  openModal<MakeResultWindowWithFlag>(QStringLiteral("CoinwickCloudWindow"),
                                      Strings::kCoinwickCloudSync(), forFileChoice);
}

bool OpenCoinwickConnectSigninWindow() {
  const std::function<bool()> signIn = FindOrReport<bool()>(
      QStringLiteral("CoinwickConnectSigninWindow"), QStringLiteral("Coinwick Connect"));
  return signIn && signIn();
}

void OpenPortfolio() {
  const QString window = QStringLiteral("InvestmentManagerWindow");
  openModal<MakeResultWindow>(window, Strings::kPortfolio());
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db || !windowOpeners().Contains(window)) return;
  // The manager reports no result: the prices, securities and holdings it may have changed
  // are the investment accounts', told to every workspace once it has closed.
  QSet<qint64> investments;
  try {
    Data::RecordSetPtr rs = db->SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Accounts WHERE Type = ?"), {int(Data::kInvestment)});
    for (; !rs->AfterLastRow(); rs->MoveNext())
      investments.insert(rs->Field(QStringLiteral("ID")).IntegerValue());
    Data::tellAccountsTouched(*db, investments);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the workspaces keep what they showed.
  }
}

}  // namespace UI
