#include "online/cloud/ProgressWindows.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <sqlite3.h>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"
#include "data/FileListing.h"
#include "datawindows/SmallControls.h"
#include "platform/files/ReplacingFile.h"
#include "online/cloud/CloudTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/Labels.h"

CloudProgressWindow::CloudProgressWindow(const QString& username, const QString& password)
    : ButtonResultWindow(nullptr), CloudUsername(username), CloudPassword(password) {
  // No close button: the window ends when its request has.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(Strings::kCoinwickCloudSync());
  setFixedSize(333, 64);
  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  ProgressWheel1->setGeometry(20, 24, 16, 16);
  Label1 = new DotsLabel(Strings::kPleaseWait(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(41, 20, 285, 20);
  tmrCloudSync = new QTimer(this);
  tmrCloudSync->setInterval(100);
  connect(tmrCloudSync, &QTimer::timeout, this, [this] { tmrCloudSync_Action(); });
}

CloudProgressWindow::~CloudProgressWindow() {
  delete Client1;
  if (mOwnDB) mOwnDB->Close();
}

QString CloudProgressWindow::WorkingCopy() const {
  return Data::CloudWorkingCopyPath(Data::GetCloudFolder(), CloudUsername);
}

void CloudProgressWindow::Open() {
  // Its openers show it modally; shown otherwise (a test of what stands in front) it sends
  // nothing.
  if (mActive || windowModality() == Qt::NonModal) return;
  mActive = true;
  // The subclass is known only now, not in the base's constructor.
  setObjectName(QString::fromLatin1(metaObject()->className()));
  Client1 = new CWCloud::Client();
  tmrCloudSync->start();
  UI::ShowWaitCursor(true);
  // Started once the window has been drawn (see paintEvent). A window the system never draws
  // (covered, on another desktop) still gets its work done.
  QTimer::singleShot(500, this, [this] { startWork(); });
}

void CloudProgressWindow::paintEvent(QPaintEvent* event) {
  ButtonResultWindow::paintEvent(event);
  mDrawn = true;
  // After this paint has reached the screen: the children paint and the window is flushed
  // before the event loop runs the next posted call.
  if (mActive && !mStarted) QTimer::singleShot(0, this, [this] { startWork(); });
}

void CloudProgressWindow::startWork() {
  if (mStarted) return;
  mStarted = true;
  DrawnBeforeWork = mDrawn;
  Thread1_Run();
}

void CloudProgressWindow::failNow(const QString& text) {
  Error = true;
  Result = text;
  mEnded = true;
  tmrCloudSync->stop();
  if (mOwnDB) mOwnDB->Close();
  close();
  UI::ShowWaitCursor(false);
}

void CloudProgressWindow::tmrCloudSync_Action() {
  if (!Client1 || (!Client1->Success() && !Client1->Error())) return;
  tmrCloudSync->stop();
  if (Client1->Error()) {
    Error = true;
    Unreached = Client1->Unreached();
    Result = Client1->ShownError();
    if (Client1->ErrorMessage().compare(CWCloud::kSyncInProgress(), Qt::CaseInsensitive) == 0)
      Result = Strings::kSyncAlreadyInProgress();
  } else {
    afterSuccess();
  }
  // A connection of the window's own goes in every case, a failed sync's too.
  if (mOwnDB) mOwnDB->Close();
  mEnded = true;
  close();
  UI::ShowWaitCursor(false);
}

namespace {

Data::CWDatabase* openDatabase() { return app().MainDatabase.get(); }

bool isOpenFile(const QString& path) {
  Data::CWDatabase* db = openDatabase();
  return db && db->IsConnected() && Data::IsSameFile(db->DatabaseFile(), path);
}

std::unique_ptr<Data::CWDatabase> connectTo(const QString& path, const QString& key,
                                            int* errorCode = nullptr) {
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(path);
  db->setEncryptionKey(key);
  if (!db->Connect()) {
    if (errorCode) *errorCode = db->ErrorCode();
    return nullptr;
  }
  return db;
}

// A file copied beside the target, then renamed over it, so a failed copy leaves the old one.
QString copyBeside(const QString& source, const QString& target) {
  QTemporaryFile temp(QFileInfo(target).absoluteDir().filePath(QStringLiteral(".upload-XXXXXX.cwd")));
  QFile in(source);
  if (!temp.open() || !in.open(QIODevice::ReadOnly)) return in.errorString();
  while (!in.atEnd()) {
    const QByteArray piece = in.read(1 << 20);
    if (temp.write(piece) != piece.size()) return temp.errorString();
  }
  if (!temp.flush()) return temp.errorString();
  QFile::remove(target);
  if (!temp.rename(target)) return temp.errorString();
  temp.setAutoRemove(false);
  return {};
}

}  // namespace

void winCloudSync::Thread1_Run() {
  const QString copy = WorkingCopy();
  if (copy.isEmpty()) return failNow(CWCloud::Texts::NoWorkingCopy());
  if (isOpenFile(copy)) {
    SyncedOpenFile = true;
    return Client1->Sync(*openDatabase(), CloudUsername, CloudPassword, false);
  }
  int code = 0;
  mOwnDB = connectTo(copy, CloudPassword, &code);
  if (!mOwnDB) {
    // A wrong key reads as "not a database"; the sign-in can bring such a copy to the password.
    WrongKey = code == SQLITE_NOTADB;
    return failNow(CWCloud::Texts::CannotOpen());
  }
  Client1->Sync(*mOwnDB, CloudUsername, CloudPassword, true);
}

void winCloudUpload::Thread1_Run() {
  const QString target = WorkingCopy();
  if (target.isEmpty()) return failNow(CWCloud::Texts::NoWorkingCopy());
  Data::CWDatabase* open = openDatabase();
  if (TempFile.isEmpty() && !open) return failNow(CWCloud::Texts::NoFileOpen());
  if (isOpenFile(target)) {
    // The open file is the working copy already: it is uploaded as it is, never deleted first.
    if (!TempFile.isEmpty()) return failNow(CWCloud::Texts::FileIsOpen());
    if (open->EncryptionKey() != CloudPassword && !open->Encrypt(CloudPassword))
      return failNow(CWCloud::Texts::CannotWrite(open->ErrorMessage()));
    return Client1->Upload(CloudUsername, CloudPassword, *open);
  }
  if (TempFile.isEmpty()) {
    const Data::DatabaseCopyResult copied = Data::CopyOpenDatabase(*open, target);
    if (!copied.ok()) return failNow(CWCloud::Texts::CannotWrite(copied.message));
  } else if (const QString error = copyBeside(TempFile, target); !error.isEmpty()) {
    return failNow(CWCloud::Texts::CannotWrite(error));
  }
  QString key = open ? open->EncryptionKey() : CloudPassword;
  mOwnDB = connectTo(target, key);
  if (!mOwnDB && key != CloudPassword) mOwnDB = connectTo(target, key = CloudPassword);
  if (!mOwnDB) return failNow(CWCloud::Texts::CannotOpen());
  if (key != CloudPassword && !mOwnDB->Encrypt(CloudPassword))
    return failNow(CWCloud::Texts::CannotWrite(mOwnDB->ErrorMessage()));
  Client1->Upload(CloudUsername, CloudPassword, *mOwnDB);
}

void winCloudDownload::Thread1_Run() { Client1->Download(CloudUsername, CloudPassword); }

void winCloudDownload::afterSuccess() {
  if (Client1->DataDownloadFile().isEmpty()) return;
  const QString target = Target.isEmpty() ? WorkingCopy() : Target;
  Data::CWDatabase* open = openDatabase();
  const CWCloud::Outcome saved = CWCloud::SaveDownloadedDB(
      Client1->DataDownloadFile(), target, CloudPassword, open ? open->DatabaseFile() : QString());
  if (target.isEmpty() || !saved.ok) {
    Error = true;
    Result = target.isEmpty() ? CWCloud::Texts::NoWorkingCopy() : saved.message;
  }
}

void winCloudDownloadOld::Thread1_Run() { Client1->DownloadOld(CloudUsername, CloudPassword); }

void winCloudDownloadOld::afterSuccess() {
  if (Client1->DataDownloadFile().isEmpty()) {
    QFile::remove(mFile);
    return;
  }
  // A file of the previous format is upgraded by the sign-in, which opens it as a data file.
  if (Platform::CopyWholeFile(Client1->DataDownloadFile(), mFile) != QFileDevice::NoError) {
    Error = true;
    Result = CWCloud::Texts::CannotWrite(mFile);
  }
}

void winCloudDelete::Thread1_Run() { Client1->Delete(CloudUsername, CloudPassword); }

void winCloudChangePassword::Thread1_Run() {
  Client1->ChangePassword(CloudUsername, OldPassword, CloudPassword);
}

namespace CWCloud {

void RunProgressWindow(CloudProgressWindow& window) { UI::OpenWindow(&window, true, false, nullptr); }

}  // namespace CWCloud
