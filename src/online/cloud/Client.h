// The cloud service client: one JSON POST to <CloudHost>/cloud/v4.3/<operation> per request,
// its outcome in Success, Error and ErrorMessage (never both true), and for a sync the reply
// applied to the working copy before Success is set. The request methods return once the
// request is sent; `Ended` follows from the event loop.
#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "online/cloud/Apply.h"
#include "platform/http/Http.h"

namespace Data {
class CWDatabase;
}

namespace CWCloud {

// What the worker makes of a copy to send.
struct PreparedCopy {
  QString error;  // empty when ready
  QString base64;
  qint64 length = 0;
  SentMarks marks;
};

// The service's success texts and the refusals callers act on.
QString kSignInInvalid();
QString kNoDatabaseFile();
QString kSyncInProgress();
QString kSyncInProgressTryAgain();

// Base64 in lines of 76 characters, "\r\n" between them.
QString EncodeLines(const QByteArray& bytes);

class Client : public QObject {
  Q_OBJECT

 public:
  explicit Client(QObject* parent = nullptr);
  ~Client() override;

  bool Success() const { return mSuccess; }
  bool Error() const { return mError; }
  QString ErrorMessage() const { return mErrorMessage; }
  // The failure came from the connection (refused, timed out, its certificate refused, cut
  // short), not from the service's reply or the work on a copy.
  bool Unreached() const { return mUnreached; }
  QByteArray DataDownload() const { return mDataDownload; }
  QByteArray DataDownloadIDs() const { return mDataDownloadIDs; }
  qint64 LengthDownload() const { return mLengthDownload; }
  qint64 LengthDownloadIDs() const { return mLengthDownloadIDs; }
  qint64 MainSyncVersion() const { return mMainSyncVersion; }
  QString Password() const { return mPassword; }

  void ChangePassword(const QString& username, const QString& password, const QString& newPassword);
  void Delete(const QString& username, const QString& password);
  void Download(const QString& username, const QString& password);
  void DownloadOld(const QString& username, const QString& password);
  // The first upload: the working copy is set up for tracking (its triggers stay), and a copy
  // without triggers, secrets or attachments is sent whole.
  void Upload(const QString& username, const QString& password, Data::CWDatabase& database);
  // Sends the marked rows and the deletions; the reply is applied to `database`, which is closed
  // after a success when closeDatabase is set. Refused while a transaction is open.
  void Sync(Data::CWDatabase& database, const QString& username, const QString& password,
            bool closeDatabase);

  // Tests stop the program at points of applying.
  ApplyProbe probe;

 signals:
  void Ended();

 private:
  enum class Op { None, Upload, Download, Sync, Delete, ChangePassword };
  void ResetStatus();
  void SendRequest(const QString& operation, QJsonObject body);
  void prepareAndSend(Data::CWDatabase& database, bool trim, const QString& operation,
                      QJsonObject body);
  void onPage(const QByteArray& body);
  void JSONReceived(const QJsonObject& reply);
  void syncReply(const QJsonObject& reply);
  void fail(const QString& message);
  void failMissing(const QJsonObject& reply);
  void succeed();

  Platform::Http::Connection mConnection;
  QFutureWatcher<PreparedCopy> mWatcher;
  std::unique_ptr<QTemporaryDir> mTemp;
  Op mOp = Op::None;
  bool mSuccess = false;
  bool mError = false;
  bool mUnreached = false;
  QString mErrorMessage;
  QByteArray mDataDownload, mDataDownloadIDs;
  qint64 mLengthDownload = 0, mLengthDownloadIDs = 0, mMainSyncVersion = 0;
  QString mPassword;
  QPointer<QObject> mAlive;
  Data::CWDatabase* mMainDB = nullptr;
  bool mCloseDB = false;
  SentMarks mSent;
};

}  // namespace CWCloud
