#include "online/cloud/Client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "app/ServiceClients.h"
#include "app/StartupSteps.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"
#include "data/preferences/Preferences.h"
#include "online/cloud/CloudTexts.h"
#include "online/cloud/ReplyFile.h"
#include "platform/files/HeldFolder.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace CWCloud {

QString kSignInInvalid() { return QStringLiteral("Coinwick Cloud Sign In Invalid"); }
QString kNoDatabaseFile() { return QStringLiteral("Can't find database file"); }
QString kSyncInProgress() { return QStringLiteral("Sync Already In Progress"); }
QString kSyncInProgressTryAgain() {
  return QStringLiteral("Sync Already In Progress - Please try again");
}

namespace {
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

QString EncodeLines(const QByteArray& bytes) {
  const QByteArray base64 = bytes.toBase64();
  QString text;
  text.reserve(base64.size() + base64.size() / 38 + 2);
  for (qsizetype i = 0; i < base64.size(); i += 76) {
    if (i > 0) text += QLatin1String("\r\n");
    text += QLatin1String(base64.constData() + i, std::min<qsizetype>(76, base64.size() - i));
  }
  return text;
}

std::unique_ptr<Platform::HeldFolder> ScratchFolder() {
  const QString log = Data::GetLogFolder();
  if (log.isEmpty()) return nullptr;
  // The copies hold every row of the data file: the folder is the name itself, never what a
  // link there names, and a link or a file in its place is the user's own log folder's, and goes.
  return Platform::HeldFolder::OpenPrivate(
      QDir(log).filePath(StartupSteps::CloudScratchFolderName()));
}

namespace {

// A new name in the scratch folder.
QString scratchName(const char* kind, const char* suffix) {
  return QStringLiteral("%1-%2%3")
      .arg(QLatin1String(kind))
      .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
      .arg(QLatin1String(suffix));
}

// On the worker, with its own connection to the copy: nothing of the copy's preparation runs
// on the data file's connection.
PreparedCopy prepare(const QString& path, const QString& key, bool trim) {
  PreparedCopy out;
  {
    Platform::SQLiteDatabase copy;
    copy.setDatabaseFile(path);
    copy.setEncryptionKey(key);
    if (!copy.Connect()) {
      out.error = Texts::CannotOpen();
      return out;
    }
    // A scratch copy: nothing is gained by waiting for the disk after each step.
    copy.SQLExecute(QStringLiteral("PRAGMA synchronous = OFF"));
    copy.SQLExecute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    copy.BeginTransaction();
    bool ok = !copy.Error() && DropTriggers(copy);
    for (const QString& t : SyncedTables())
      ok = ok && (!trim || UploadSyncTable(copy, t));
    ok = ok && RemoveSecretsAndAttachments(copy) && (!trim || ReadSentMarks(copy, &out.marks));
    if (ok) copy.Commit();
    if (ok && !copy.Error()) copy.SQLExecute(QStringLiteral("VACUUM"));
    if (!ok || copy.Error()) {
      out.error = Texts::CannotWrite(copy.ErrorMessage());
      return out;
    }
    copy.Close();
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    out.error = Texts::CannotWrite(file.errorString());
    return out;
  }
  const QByteArray bytes = file.readAll();
  out.length = bytes.size();
  out.base64 = EncodeLines(bytes);
  return out;
}


}  // namespace

Client::Client(QObject* parent) : QObject(parent) {
  connect(&mConnection, &Platform::Http::Connection::FileReceived, this,
          [this](const QUrl&, int, const QString& path) { onReply(path); });
  connect(&mConnection, &Platform::Http::Connection::Error, this,
          [this](qint64, const QString& message) {
            mUnreached = true;
            fail(message);
          });
  connect(&mWatcher, &QFutureWatcherBase::finished, this, [this] {
    const PreparedCopy copy = mWatcher.result();
    QJsonObject body = mWatcher.property("body").toJsonObject();
    const QString operation = mWatcher.property("operation").toString();
    // The copy goes as soon as its text is made.
    removeScratch();
    if (!copy.error.isEmpty()) return fail(copy.error);
    mSent = copy.marks;
    body.insert(QStringLiteral("dataUpload"), copy.base64);
    body.insert(QStringLiteral("lengthUpload"), copy.length);
    SendRequest(operation, body);
  });
}

Client::~Client() {
  mConnection.Disconnect();
  mWatcher.waitForFinished();
  removeScratch();
}

void Client::removeScratch() {
  if (mFolder)
    for (const QString& path : std::as_const(mScratch)) mFolder->Remove(path);
  mScratch.clear();
}

bool Client::holdScratchFolder() {
  if (!mFolder) mFolder = ScratchFolder();
  return mFolder != nullptr;
}

void Client::ResetStatus() {
  mConnection.Disconnect();
  mWatcher.waitForFinished();
  removeScratch();
  mFolder.reset();
  mErrorMessage.clear();
  mDataDownload.clear();
  mDataDownloadIDs.clear();
  mDecoded.clear();
  mPassword.clear();
  mError = mSuccess = mReplyNotRead = mUnreached = false;
  mOp = Op::None;
  mLengthDownload = mLengthDownloadIDs = mMainSyncVersion = 0;
  mSent = {};
}

QString Client::ShownError() const {
  if (!mReplyNotRead) return mErrorMessage;
  // The service's own refusals in plain text are answers the callers act on.
  for (const QString& known :
       {kSignInInvalid(), kNoDatabaseFile(), kSyncInProgress(), kSyncInProgressTryAgain()})
    if (same(mErrorMessage, known)) return mErrorMessage;
  return Texts::ReplyNotUnderstood(mErrorMessage);
}

void Client::failUnread(const QString& excerpt) {
  fail(excerpt);
  mReplyNotRead = true;
}

void Client::fail(const QString& message) {
  mReplyNotRead = false;
  mErrorMessage = message;
  mError = true;
  mSuccess = false;
  emit Ended();
}

void Client::succeed() {
  mSuccess = true;
  emit Ended();
}

void Client::SendRequest(const QString& operation, QJsonObject body) {
  const QString host = Preferences::CloudHost.trimmed();
  if (host.isEmpty()) return fail(Texts::HostNotSet());
  Platform::Http::Options options;
  Platform::Http::trustSetting(options, QStringLiteral("CloudCertificateAuthorities"),
                               Preferences::CloudCertificateAuthorities);
  const qint64 seconds = qMax<qint64>(1, Preferences::CloudTimeoutSeconds);
  options.timeoutMs = int(seconds * 1000);
  options.deadlineMs = int(seconds * 1000);
  // The service's answer is in the body, whatever the status.
  options.anyStatus = true;
  // The reply goes to the disk as it comes, never whole into memory.
  options.maxBodyBytes = kMaxReplyBytes;
  if (!holdScratchFolder()) return fail(Texts::CannotWrite(Texts::NoScratchFolder()));
  if (probe) probe(QStringLiteral("scratch folder held"));
  // Made through the folder's descriptor, and written through it.
  const QString reply = mFolder->CreateFile(scratchName("reply", ""));
  if (reply.isEmpty()) return fail(Texts::CannotWrite(Texts::NoScratchFolder()));
  mScratch.append(reply);
  mConnection.PostToFile(
      QUrl(QStringLiteral("https://") + host + QStringLiteral("/cloud/v4.3/") + operation),
      "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact), reply, options);
}

namespace {
QJsonObject credentials(const QString& username, const QString& password) {
  return {{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};
}
}  // namespace

void Client::ChangePassword(const QString& username, const QString& password,
                            const QString& newPassword) {
  ResetStatus();
  mOp = Op::ChangePassword;
  QJsonObject body = credentials(username, password);
  body.insert(QStringLiteral("newPassword"), newPassword);
  SendRequest(QStringLiteral("changePassword"), body);
}

void Client::Delete(const QString& username, const QString& password) {
  ResetStatus();
  mOp = Op::Delete;
  SendRequest(QStringLiteral("delete"), credentials(username, password));
}

void Client::Download(const QString& username, const QString& password) {
  ResetStatus();
  mOp = Op::Download;
  mPassword = password;
  SendRequest(QStringLiteral("download"), credentials(username, password));
}

void Client::DownloadOld(const QString& username, const QString& password) {
  ResetStatus();
  mOp = Op::Download;
  mPassword = password;
  SendRequest(QStringLiteral("downloadOld"), credentials(username, password));
}

void Client::prepareAndSend(Data::CWDatabase& database, bool trim, const QString& operation,
                            QJsonObject body) {
  // The copy is exported with no transaction open, so it is whole; the file's triggers stay.
  // It is made in the scratch folder, which the next start empties should the program be
  // killed before the copy goes.
  if (!holdScratchFolder()) return fail(Texts::CannotWrite(Texts::NoScratchFolder()));
  if (probe) probe(QStringLiteral("scratch folder held"));
  // A path through the folder's descriptor: the copy is made in the folder that was checked.
  const QString path = mFolder->Path() + u'/' + scratchName("copy", ".cwd");
  mScratch.append(path);
  const Data::DatabaseCopyResult copied = Data::CopyOpenDatabase(database, path);
  if (!copied.ok()) {
    removeScratch();
    return fail(Texts::CannotWrite(copied.message));
  }
  mWatcher.setProperty("body", body);
  mWatcher.setProperty("operation", operation);
  mWatcher.setFuture(QtConcurrent::run(prepare, path, database.EncryptionKey(), trim));
}

void Client::Upload(const QString& username, const QString& password, Data::CWDatabase& database) {
  ResetStatus();
  mOp = Op::Upload;
  if (database.InTransaction()) return fail(Texts::TransactionOpen());
  database.BeginTransaction();
  const bool ok = DropTriggers(database) && SetUpTracking(database) && AddTriggers(database);
  if (!ok) {
    const QString message = database.ErrorMessage();
    database.Rollback();
    return fail(Texts::CannotWrite(message));
  }
  database.Commit();
  prepareAndSend(database, false, QStringLiteral("upload"), credentials(username, password));
}

void Client::Sync(Data::CWDatabase& database, const QString& username, const QString& password,
                  bool closeDatabase) {
  ResetStatus();
  mOp = Op::Sync;
  mPassword = password;
  mMainDB = &database;
  mCloseDB = closeDatabase;
  if (!database.IsConnected()) return fail(Texts::CannotOpen());
  if (database.InTransaction()) return fail(Texts::TransactionOpen());
  if (!IsTracked(database)) return fail(Texts::NotTracked());
  // A working copy that lost its triggers (a crash during an older sync) records again.
  if (!AddTriggers(database)) return fail(Texts::CannotWrite(database.ErrorMessage()));
  QJsonObject body = credentials(username, password);
  body.insert(QStringLiteral("syncVersion"), LocalSyncVersion(database));
  prepareAndSend(database, true, QStringLiteral("sync"), body);
}

void Client::onReply(const QString& path) {
  const ReplyFile reply =
      ReadReplyFile(path, {QStringLiteral("dataDownload"), QStringLiteral("dataDownloadIDs")},
                    QFileInfo(path).absolutePath(), kMaxDataFileBytes);
  if (mFolder) mFolder->Remove(path);
  mScratch.removeAll(path);
  for (const QString& decoded : reply.decoded) mScratch.append(decoded);
  if (!reply.error.isEmpty()) return fail(Texts::CannotReadReply(reply.error));
  if (!reply.isObject) {
    // Its beginning only: a page of HTML is no message, and its line breaks and controls
    // would lay out the message box. The service's own refusals in plain text stay whole.
    return failUnread(Platform::ReplyExcerpt(reply.start));
  }
  mDecoded = reply.decoded;
  QJsonObject members = reply.members;
  for (auto it = reply.decoded.cbegin(); it != reply.decoded.cend(); ++it)
    members.insert(it.key(), QString());
  JSONReceived(members);
}

// A reply without a key the operation reads: the service's own refusal when it gave one (the
// callers act on those texts), else the program's sentence; nothing else of the reply is shown.
void Client::failMissing(const QJsonObject& reply) {
  if (reply.contains(QLatin1String("result")))
    return fail(Platform::ReplyExcerpt(reply.value(QLatin1String("result")).toVariant().toString()));
  fail(Texts::ReplyWithoutAnswer());
}

void Client::JSONReceived(const QJsonObject& reply) {
  const auto expectResult = [&](const QString& success) {
    if (!reply.contains(QLatin1String("result"))) return fail(Texts::ReplyWithoutAnswer());
    const QString result = reply.value(QLatin1String("result")).toVariant().toString();
    if (same(result, success)) return succeed();
    fail(Platform::ReplyExcerpt(result));
  };
  switch (mOp) {
    case Op::Upload:
      return expectResult(QStringLiteral("Upload Success"));
    case Op::Download:
      if (!reply.contains(QLatin1String("dataDownload"))) return failMissing(reply);
      if (const QString file = mDecoded.value(QStringLiteral("dataDownload"));
          !file.isEmpty() && QFileInfo(file).size() > 0)
        mDataDownload = file;
      return succeed();
    case Op::Delete:
      return expectResult(QStringLiteral("Delete Successful"));
    case Op::ChangePassword:
      return expectResult(QStringLiteral("Change Password Successful"));
    case Op::Sync:
      return syncReply(reply);
    case Op::None:
      return;
  }
}

void Client::syncReply(const QJsonObject& reply) {
  for (const char* key :
       {"dataDownload", "lengthDownload", "dataDownloadIDs", "lengthDownloadIDs", "mainSyncVersion"})
    if (!reply.contains(QLatin1String(key))) return failMissing(reply);
  mLengthDownload = reply.value(QLatin1String("lengthDownload")).toInteger();
  mLengthDownloadIDs = reply.value(QLatin1String("lengthDownloadIDs")).toInteger();
  const QJsonValue version = reply.value(QLatin1String("mainSyncVersion"));
  if (!version.isDouble()) return fail(Texts::ReplyWithoutAnswer());
  mMainSyncVersion = version.toInteger();
  if (!mMainDB || !mMainDB->IsConnected()) return fail(Texts::CannotOpen());
  // Both databases were decoded into files of their own as the reply was read.
  const QString changes = mDecoded.value(QStringLiteral("dataDownload"));
  const QString ids = mDecoded.value(QStringLiteral("dataDownloadIDs"));
  if (changes.isEmpty() || ids.isEmpty()) return fail(Texts::ReplyWithoutAnswer());
  mDataDownload = changes;
  mDataDownloadIDs = ids;
  const Outcome outcome =
      ApplySyncReply(*mMainDB, changes, ids, mPassword, mMainSyncVersion, mSent, probe);
  if (!outcome.ok) return fail(outcome.message);
  if (mCloseDB) mMainDB->Close();
  succeed();
}

}  // namespace CWCloud
