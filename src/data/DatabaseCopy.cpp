// The copy of the open data file under another name.
#include "data/DatabaseCopy.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "platform/sqlite/PrivateFiles.h"

namespace Data {

namespace {

constexpr int kSqliteBusy = 5;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteMisuse = 21;

// Removes a temporary file unless it was handed over.
struct TemporaryFile {
  QString path;
  bool keep = false;
  ~TemporaryFile() {
    if (keep || path.isEmpty()) return;
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
  }
};

}  // namespace

bool IsSameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  if (CanonicalPath(a) == CanonicalPath(b)) return true;
  struct stat sa {};
  struct stat sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
  if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

DatabaseCopyResult CopyOpenDatabase(CWDatabase& database, const QString& target) {
  if (!database.IsConnected()) return {kSqliteMisuse, QStringLiteral("The data file is not open.")};
  if (IsSameFile(target, database.DatabaseFile()))
    return {kSqliteMisuse, QStringLiteral("The copy cannot replace the open data file.")};
  // A copy taken inside someone's change would hold half of it.
  if (database.InTransaction())
    return {
        kSqliteBusy,
        QStringLiteral("The copy cannot be made while a change to the data file is in progress.")};

  const QFileInfo targetInfo(target);
  TemporaryFile temp;
  temp.path = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
              QStringLiteral(".copy-%1")
                  .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  QFile::remove(temp.path);
  // The copy holds every transaction: nobody else may read it, not even while it is written,
  // nor its journal, which takes the copy's permissions.
  if (!Platform::createPrivateFile(temp.path))
    return {int(QFileDevice::OpenError), QStringLiteral("The copy could not be created.")};

  // The export writes every table, index and trigger through the cipher with the file's own key,
  // so the copy opens with the same password as the file it was made from.
  const QString key = database.EncryptionKey();
  const QString alias = QStringLiteral("cw_copy");
  if (!database.AttachDatabase(temp.path, alias, key))
    return {database.ErrorCode() ? database.ErrorCode() : kSqliteMisuse, database.ErrorMessage()};
  const QVariant version = database.SelectValue(QStringLiteral("PRAGMA main.user_version"));
  int code = database.ErrorCode();
  QString message = database.ErrorMessage();
  if (code == 0) {
    database.SQLExecute(QStringLiteral("SELECT sqlcipher_export('cw_copy')"));
    code = database.ErrorCode();
    message = database.ErrorMessage();
  }
  if (code == 0) {
    database.SQLExecute(
        QStringLiteral("PRAGMA cw_copy.user_version = %1").arg(version.toLongLong()));
    code = database.ErrorCode();
    message = database.ErrorMessage();
  }
  database.DetachDatabase(alias);
  if (code != 0) return {code, message};
  database.clearError();

  {
    // The copy must open with the key before it may take the target's place.
    Platform::SQLiteDatabase check;
    check.setDatabaseFile(temp.path);
    check.setEncryptionKey(key);
    check.setReadOnly(true);
    if (!check.Connect())
      return {check.ErrorCode() ? check.ErrorCode() : kSqliteCorrupt,
              QStringLiteral("The copy does not open: ") + check.ErrorMessage()};
    check.Close();
  }
  // The copy is as private as the file it was made from, and writable by its owner, since the
  // program goes on working in it.
  QFile::setPermissions(temp.path, QFile::permissions(database.DatabaseFile()) | QFile::ReadOwner |
                                       QFile::WriteOwner);
  if (std::rename(QFile::encodeName(temp.path).constData(),
                  QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0)
    return {int(QFileDevice::RenameError), QStringLiteral("The copy could not be put in place.")};
  temp.keep = true;
  return {};
}

}  // namespace Data
