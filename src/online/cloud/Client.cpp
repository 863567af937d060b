#include "online/cloud/Client.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "data/CWDatabase.h"
#include "data/DatabaseCopy.h"
#include "data/preferences/Preferences.h"
#include "online/cloud/CloudTexts.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace CWCloud {

QString kSignInInvalid() { return QStringLiteral("Coinwick Cloud Sign In Invalid"); }
QString kNoDatabaseFile() { return QStringLiteral("Can't find database file"); }
QString kSyncInProgress() { return QStringLiteral("Sync Already In Progress"); }
QString kSyncInProgressTryAgain() {
  return QStringLiteral("Sync Already In Progress - Please try again");
}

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

namespace {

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

QString jsonText(const QJsonObject& o) {
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

Client::Client(QObject* parent) : QObject(parent) {
  connect(&mConnection, &Platform::Http::Connection::PageReceived, this,
          [this](const QUrl&, int, const QByteArray& body) { onPage(body); });
  connect(&mConnection, &Platform::Http::Connection::Error, this,
          [this](qint64, const QString& message) {
            mUnreached = true;
            fail(message);
          });
  connect(&mWatcher, &QFutureWatcherBase::finished, this, [this] {
    const PreparedCopy copy = mWatcher.result();
    QJsonObject body = mWatcher.property("body").toJsonObject();
    const QString operation = mWatcher.property("operation").toString();
    mTemp.reset();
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
}

void Client::ResetStatus() {
  mConnection.Disconnect();
  mErrorMessage.clear();
  mDataDownload.clear();
  mDataDownloadIDs.clear();
  mPassword.clear();
  mError = mSuccess = mUnreached = false;
  mOp = Op::None;
  mLengthDownload = mLengthDownloadIDs = mMainSyncVersion = 0;
  mSent = {};
}

void Client::fail(const QString& message) {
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
  options.extraCaCertificates =
      Platform::Http::certificatesFromFile(Preferences::CloudCertificateAuthorities);
  const qint64 seconds = qMax<qint64>(1, Preferences::CloudTimeoutSeconds);
  options.timeoutMs = int(seconds * 1000);
  options.deadlineMs = int(seconds * 1000);
  // The service's answer is in the body, whatever the status.
  options.anyStatus = true;
  options.maxBodyBytes = qint64(1) << 30;
  mConnection.Post(QUrl(QStringLiteral("https://") + host + QStringLiteral("/cloud/v4.3/") + operation),
                   "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact), options);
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
  mTemp = std::make_unique<QTemporaryDir>();
  const QString path = mTemp->isValid() ? mTemp->filePath(QStringLiteral("copy.cwd")) : QString();
  const Data::DatabaseCopyResult copied =
      path.isEmpty() ? Data::DatabaseCopyResult{-1, mTemp->errorString()}
                     : Data::CopyOpenDatabase(database, path);
  if (!copied.ok()) {
    mTemp.reset();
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

void Client::onPage(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return fail(QString::fromUtf8(body));
  JSONReceived(document.object());
}

// A reply without a key the operation reads: the service's own refusal when it gave one (the
// callers act on those texts), else the whole reply.
void Client::failMissing(const QJsonObject& reply) {
  if (reply.contains(QLatin1String("result")))
    return fail(reply.value(QLatin1String("result")).toVariant().toString());
  fail(jsonText(reply));
}

void Client::JSONReceived(const QJsonObject& reply) {
  const auto expectResult = [&](const QString& success) {
    if (!reply.contains(QLatin1String("result"))) return fail(jsonText(reply));
    const QString result = reply.value(QLatin1String("result")).toVariant().toString();
    if (same(result, success)) return succeed();
    fail(result);
  };
  switch (mOp) {
    case Op::Upload:
      return expectResult(QStringLiteral("Upload Success"));
    case Op::Download:
      if (!reply.contains(QLatin1String("dataDownload"))) return failMissing(reply);
      mDataDownload =
          QByteArray::fromBase64(reply.value(QLatin1String("dataDownload")).toString().toLatin1());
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
  mDataDownload =
      QByteArray::fromBase64(reply.value(QLatin1String("dataDownload")).toString().toLatin1());
  mLengthDownload = reply.value(QLatin1String("lengthDownload")).toInteger();
  mDataDownloadIDs =
      QByteArray::fromBase64(reply.value(QLatin1String("dataDownloadIDs")).toString().toLatin1());
  mLengthDownloadIDs = reply.value(QLatin1String("lengthDownloadIDs")).toInteger();
  const QJsonValue version = reply.value(QLatin1String("mainSyncVersion"));
  if (!version.isDouble()) return fail(jsonText(reply));
  mMainSyncVersion = version.toInteger();
  if (!mMainDB || !mMainDB->IsConnected()) return fail(Texts::CannotOpen());

  QTemporaryDir temp;
  const QString changes = temp.filePath(QStringLiteral("changes.cwd"));
  const QString ids = temp.filePath(QStringLiteral("ids.cwd"));
  for (const auto& [path, bytes] : {std::pair{changes, mDataDownload}, std::pair{ids, mDataDownloadIDs}}) {
    QFile f(path);
    if (!temp.isValid() || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        f.write(bytes) != bytes.size())
      return fail(Texts::CannotWrite(f.errorString()));
  }
  const Outcome outcome =
      ApplySyncReply(*mMainDB, changes, ids, mPassword, mMainSyncVersion, mSent, probe);
  if (!outcome.ok) return fail(outcome.message);
  if (mCloseDB) mMainDB->Close();
  succeed();
}

}  // namespace CWCloud
