// The cloud service client: one JSON POST to <CloudHost>/cloud/v4.3/<operation> per request,
// its outcome in Success, Error and ErrorMessage (never both true), and for a sync the reply
// applied to the working copy before Success is set. The request methods return once the
// request is sent; `Ended` follows from the event loop.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "online/cloud/Apply.h"
#include "platform/files/HeldFolder.h"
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

// The largest data file the cloud takes or sends, and the most a reply may hold on the disk
// (two such files in Base64 lines and the rest of the reply).
inline constexpr qint64 kMaxDataFileBytes = qint64(1) << 30;
inline constexpr qint64 kMaxReplyBytes = kMaxDataFileBytes / 3 * 8 + (qint64(1) << 20);

// The private folder of the sync's copies and replies while they are worked on, held by its
// descriptor: what is made there stays there whatever its name comes to name. Whatever a killed
// program left there goes at the next start. Null when there is no log folder or no folder of
// this user's at its name.
std::unique_ptr<Platform::HeldFolder> ScratchFolder();

class Client : public QObject {
  Q_OBJECT

 public:
  explicit Client(QObject* parent = nullptr);
  ~Client() override;

  bool Success() const { return mSuccess; }
  bool Error() const { return mError; }
  // The failure's text: the service's own answer (at most a reply's beginning, see
  // Platform::ReplyExcerpt), or the program's.
  QString ErrorMessage() const { return mErrorMessage; }
  // What a message shows of it: a reply that could not be read under a fixed sentence.
  QString ShownError() const;
  // The downloaded data file's bytes, decoded into a file of the scratch folder that lives as
  // long as the client's outcome; empty when the reply carried none.
  QString DataDownloadFile() const { return mDataDownload; }
  // The failure came from the connection (refused, timed out, its certificate refused, cut
  // short), not from the service's reply or the work on a copy.
  bool Unreached() const { return mUnreached; }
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
  void onReply(const QString& path);
  void JSONReceived(const QJsonObject& reply);
  void syncReply(const QJsonObject& reply);
  void removeScratch();
  void fail(const QString& message);
  void failMissing(const QJsonObject& reply);
  void failUnread(const QString& excerpt);
  void succeed();

  Platform::Http::Connection mConnection;
  QFutureWatcher<PreparedCopy> mWatcher;
  // The scratch folder of the request, and its files there: the copy sent, the reply, its
  // decoded members.
  bool holdScratchFolder();
  std::unique_ptr<Platform::HeldFolder> mFolder;
  QStringList mScratch;
  Op mOp = Op::None;
  bool mSuccess = false;
  bool mError = false;
  bool mReplyNotRead = false;
  bool mUnreached = false;
  QString mErrorMessage;
  QString mDataDownload, mDataDownloadIDs;
  QHash<QString, QString> mDecoded;  // the reply's decoded members and their files
  qint64 mLengthDownload = 0, mLengthDownloadIDs = 0, mMainSyncVersion = 0;
  QString mPassword;
  QPointer<QObject> mAlive;
  Data::CWDatabase* mMainDB = nullptr;
  bool mCloseDB = false;
  SentMarks mSent;
};

}  // namespace CWCloud
