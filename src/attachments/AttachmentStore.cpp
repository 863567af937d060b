#include "attachments/AttachmentStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <memory>

#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/FileNotice.h"
#include "platform/files/RegularFile.h"
#include "platform/format/NumberFormat.h"
#include "platform/sqlite/BlobStream.h"
#include "platform/sqlite/DatabaseRecord.h"

namespace Attachments {

namespace {

const QString kTable = QStringLiteral("Attachments");
const QString kData = QStringLiteral("Data");
// A yield between every chunk would make the copy of a large file crawl; every 64 KB keeps the
// window answering.
constexpr int kChunksPerYield = 64;

std::function<void(qint64)> everyFewChunks(const std::function<void()>& yield) {
  if (!yield) return {};
  return [yield, n = 0](qint64) mutable {
    if (++n % kChunksPerYield == 0) yield();
  };
}

// Every main window on the file shows the owner's attachment mark anew, once the change
// stands: the accounts list shows an account's, the register of its own account a
// transaction's (a transfer's other side shows none). A failed read of that account leaves
// every window to show its page again.
void tellMarkMoved(Data::CWDatabase& db, const Owner& owner) {
  if (owner.byAccount()) {
    Data::tellAccountsTouched(db, {owner.accountId});
    return;
  }
  auto rs = db.SQLSelect(QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = ?"),
                         {owner.transactionId});
  if (!rs || db.Error()) {
    Data::tellWholeFileChanged(db, false);
    return;
  }
  if (!rs->AfterLastRow()) Data::tellAccountsTouched(db, {rs->IdxField(1).IntegerValue()});
}

}  // namespace

std::optional<QList<FileEntry>> Load(Data::CWDatabase& db, const Owner& owner, QString* error) {
  auto rs = db.SQLSelect(
      owner.byAccount()
          ? QStringLiteral("SELECT ID, Name, Size FROM Attachments WHERE AccountID = ? ORDER BY ID")
          : QStringLiteral(
                "SELECT ID, Name, Size FROM Attachments WHERE TransactionID = ? ORDER BY ID"),
      {owner.byAccount() ? owner.accountId : owner.transactionId});
  if (!rs || db.Error()) {
    if (error) *error = db.ErrorMessage();
    return std::nullopt;
  }
  QList<FileEntry> files;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    files.append({rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue(),
                  rs->IdxField(3).IntegerValue()});
  return files;
}

QString SizeText(qint64 bytes) {
  return Platform::formatNumber(double(bytes) / 1024.0, u"#,##0.0") + QStringLiteral(" KB");
}

AddResult Add(Data::CWDatabase& db, const Owner& owner, const QString& path, const QString& name,
              const std::function<void()>& yield, qint64 limit) {
  // Only a regular file has a size to trust; a pipe or a device would hold the window until a
  // writer came or without end, and a link could lead anywhere.
  Platform::RegularFile opened = Platform::RegularFile::Open(path);
  if (!opened.isOpen()) return {AddOutcome::CannotRead};
  const qint64 size = opened.size();
  if (size > limit) return {AddOutcome::TooLarge};
  QFile file;
  if (!opened.HandTo(file, QIODevice::ReadOnly)) return {AddOutcome::CannotRead};

  Platform::DatabaseRecord record;
  record.Column(QStringLiteral("Name"), name);
  if (owner.byAccount())
    record.IntegerColumn(QStringLiteral("AccountID"), owner.accountId);
  else
    record.IntegerColumn(QStringLiteral("TransactionID"), owner.transactionId);
  record.IntegerColumn(QStringLiteral("Size"), size);

  try {
    // The row and its bytes stand or fall together: a row without its document is never left.
    Data::Transaction transaction(db);
    db.InsertRecordSafe(kTable, record, false);
    const qint64 id = db.LastRowID();
    if (!Platform::Blob::SetZeroBlob(db, kTable, kData, id, size)) return {AddOutcome::WriteFailed};
    Platform::BlobStream blob(db, kTable, kData, id, true);
    if (Platform::Blob::WriteFrom(blob, file, Platform::Blob::kChunk, everyFewChunks(yield)) !=
        Platform::Blob::CopyResult::Ok)
      return {AddOutcome::WriteFailed};
    blob.close();
    tellMarkMoved(db, owner);  // sent with the commit, nothing after a rollback
    transaction.commit();
    return {AddOutcome::Added, id};
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the transaction has rolled back.
    return {AddOutcome::InsertFailed};
  }
}

CopyOutcome CopyOut(Data::CWDatabase& db, qint64 id, QIODevice& out,
                    const std::function<void()>& yield) {
  Platform::BlobStream blob(db, kTable, kData, id, false);
  switch (Platform::Blob::ReadTo(blob, out, Platform::Blob::kChunk, everyFewChunks(yield))) {
    case Platform::Blob::CopyResult::Ok:
      return CopyOutcome::Copied;
    case Platform::Blob::CopyResult::NoValue:
      return CopyOutcome::NoData;
    case Platform::Blob::CopyResult::WriteError:
      return CopyOutcome::WriteError;
    default:
      return CopyOutcome::ReadError;
  }
}

bool Delete(Data::CWDatabase& db, qint64 id, QString* error) {
  // Whose mark it was, read before the row goes; none read, no window shows it.
  std::optional<Owner> owner;
  if (auto rs = db.SQLSelect(
          QStringLiteral("SELECT AccountID, TransactionID FROM Attachments WHERE ID = ?"), {id});
      rs && !db.Error() && !rs->AfterLastRow())
    owner = Owner{rs->IdxField(1).IntegerValue(), rs->IdxField(2).IntegerValue()};
  db.SQLExecute(QStringLiteral("DELETE FROM Attachments WHERE ID = ?"), {id});
  if (db.Error()) {
    if (error) *error = db.ErrorMessage();
    return false;
  }
  if (owner) tellMarkMoved(db, *owner);
  return true;
}

namespace {

const QString kPreviewPrefix = QStringLiteral("previews-");

std::unique_ptr<QTemporaryDir>& previewDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

}  // namespace

QString PreviewFolder() {
  std::unique_ptr<QTemporaryDir>& dir = previewDir();
  const QString log = Data::GetLogFolder();
  if (log.isEmpty()) return {};
  // A test or a new application-data folder moves the log folder: the folder follows it.
  if (dir && dir->isValid() && QFileInfo(dir->path()).absolutePath() == QDir(log).absolutePath())
    return dir->path();
  // One program runs at a time, so every earlier folder is a leftover of an earlier run.
  for (const QFileInfo& old : QDir(log).entryInfoList({kPreviewPrefix + QLatin1Char('*')},
                                                      QDir::Dirs | QDir::NoDotAndDotDot))
    if (!old.isSymLink()) QDir(old.absoluteFilePath()).removeRecursively();
  dir = std::make_unique<QTemporaryDir>(QDir(log).filePath(kPreviewPrefix + QStringLiteral("XXXXXX")));
  if (!dir->isValid()) {
    dir.reset();
    return {};
  }
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    qAddPostRoutine([] { previewDir().reset(); });
  }
  return dir->path();
}

void ClearPreviews() { previewDir().reset(); }

bool CouldRunAProgram(const QString& path) {
  static const QStringList kRunnable = {
      QStringLiteral("application/x-executable"),  QStringLiteral("application/x-sharedlib"),
      QStringLiteral("application/x-shellscript"), QStringLiteral("application/x-desktop"),
      QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msdownload"),
      QStringLiteral("application/x-perl"),        QStringLiteral("text/x-python"),
      QStringLiteral("text/x-python3"),            QStringLiteral("application/x-ruby"),
      QStringLiteral("application/java-archive"),  QStringLiteral("application/x-java-jnlp-file"),
      QStringLiteral("application/vnd.appimage"),  QStringLiteral("application/x-appimage"),
  };
  const QMimeDatabase mimes;
  for (const QMimeType& type : {mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension),
                                mimes.mimeTypeForFile(path, QMimeDatabase::MatchContent)})
    for (const QString& runnable : kRunnable)
      if (type.inherits(runnable)) return true;
  return false;
}

}  // namespace Attachments
