// Opening a data file: connecting with its password (asking until it is right or the user gives
// up), the schema version check and upgrade, and at the level of files, restoring a backup into
// the data folder before opening the copy.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/Schema.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "platform/services/Yield.h"

namespace Data {

namespace {

const QString kOpenMethod = QStringLiteral("Data.OpenDatabaseFile");
const QString kLoadMethod = QStringLiteral("Data.CWDatabase.LoadDatabase");

void showError(const QString& message, qint64 code, const QString& method) {
  Platform::host().ShowError(message, code, method);
}

void applyPageCache(CWDatabase& db) {
  db.SQLExecute(QStringLiteral("PRAGMA cache_size = 2000000"));
}

// The file's modification date becomes the one stamped into its settings row, so that the file
// shows when its content last changed rather than when it was last opened.
bool applyModificationDate(CWDatabase& db) {
  RecordSetPtr rs =
      db.SQLSelect(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark WHERE ID = 1"));
  if (!rs || rs->RecordCount() == 0) return true;
  const QDateTime stamp = rs->Field(QStringLiteral("LastUpdateDate")).DateTimeValue();
  rs.reset();
  if (!stamp.isValid()) return true;
  db.Close();
  QFile file(db.DatabaseFile());
  if (file.open(QIODevice::ReadWrite)) {
    file.setFileTime(stamp, QFileDevice::FileModificationTime);
    file.close();
  }
  if (!db.Connect()) {
    showError(QStringLiteral("Error opening database, please try again."), db.ErrorCode(),
              kOpenMethod);
    return false;
  }
  applyPageCache(db);
  return true;
}

// The name recorded inside a backup, reduced to a plain data file name; empty when it is none.
// The name comes from a file that may have been crafted, so it must not lead anywhere but into
// the data folder.
QString plainDataFileName(const QString& recorded) {
  if (recorded.isEmpty() || recorded == QLatin1String(".") || recorded == QLatin1String("..") ||
      recorded.contains(QLatin1Char('/')) || recorded.contains(QLatin1Char('\\')) ||
      recorded.contains(QChar(0)))
    return {};
  return WithDataExtension(recorded);
}

// The target of a restore inside the data folder; empty when it would resolve elsewhere (a
// symbolic link at that name).
QString targetInside(const QString& folder, const QString& name) {
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
  if (canonicalFolder.isEmpty()) return {};
  const QString target = QDir(folder).filePath(name);
  const QFileInfo info(target);
  if (info.isSymLink()) return {};
  if (QFileInfo(CanonicalPath(target)).absolutePath() != canonicalFolder) return {};
  return target;
}

std::unique_ptr<CWDatabase> restoreBackup(QObject* window, const QString& path) {
  std::unique_ptr<CWDatabase> backup = CWDatabase::LoadDatabase(path, window, true, QString());
  if (!backup) return nullptr;

  RecordSetPtr rs =
      backup->SQLSelectSafe(QStringLiteral("SELECT OriginalFilename FROM Hollenmark"));
  const QString recorded = rs->RecordCount() > 0
                               ? rs->Field(QStringLiteral("OriginalFilename")).StringValue()
                               : QString();
  rs.reset();

  const QString folder = GetDataFolder();
  if (folder.isEmpty()) {
    showError(QStringLiteral("Error getting folder item"), 0, kOpenMethod);
    return nullptr;
  }
  const QString name = plainDataFileName(recorded);
  const QString target = name.isEmpty() ? QString() : targetInside(folder, name);
  if (target.isEmpty()) {
    showError(QStringLiteral("Error restoring backup: the data file name recorded in the backup "
                             "is not a plain file name in the data folder."),
              0, kOpenMethod);
    return nullptr;
  }

  QString setAside;
  if (QFileInfo::exists(target)) {
    if (!Platform::yesNo(Strings::kFileAlreadyExistsReplace(), QString(), true,
                         Platform::MessageIcon::Information))
      return nullptr;
    setAside = target + QStringLiteral(".tmp");
    QFile existing(target);
    if (!existing.rename(setAside)) {
      showError(QStringLiteral("Error renaming old file"), int(existing.error()), kOpenMethod);
      return nullptr;
    }
  }

  const int code = CopyFileOver(backup->DatabaseFile(), target);
  backup.reset();
  if (code == 0) {
    ClearLockedFlag(target);
    if (!setAside.isEmpty()) QFile::remove(setAside);
    return OpenDatabaseFile(window, target, QString());
  }

  showError(QStringLiteral("Error copying database file"), code, kOpenMethod);
  if (!setAside.isEmpty()) {
    QFile old(setAside);
    if (!old.rename(target))
      showError(QStringLiteral("Error renaming old file"), int(old.error()), kOpenMethod);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<CWDatabase> OpenDatabaseFile(QObject* window, const QString& path,
                                             const QString& password) {
  if (path.isEmpty()) return nullptr;
  const QFileInfo item(QDir::fromNativeSeparators(path));
  if (!item.exists() || item.isDir()) return nullptr;

  std::unique_ptr<CWDatabase> db;
  if (IsDataFileName(item.fileName())) {
    db = CWDatabase::LoadDatabase(item.absoluteFilePath(), window, false, password);
    Platform::host().State().LastFile = QDir::toNativeSeparators(item.absoluteFilePath());
  } else {
    db = restoreBackup(window, item.absoluteFilePath());
  }
  if (db && !applyModificationDate(*db)) return nullptr;
  return db;
}

std::unique_ptr<CWDatabase> CWDatabase::LoadDatabase(const QString& file, QObject* window,
                                                     bool forBackup, const QString& password) {
  Q_UNUSED(window);
  auto db = std::make_unique<CWDatabase>();
  db->setDatabaseFile(file);
  if (!password.isEmpty()) db->setEncryptionKey(password);

  if (!db->Connect()) {
    Platform::AppState& state = Platform::host().State();
    bool askAgain = true;
    bool connected = false;
    bool mismatchShown = false;
    while (askAgain) {
      Platform::PasswordRequest request;
      request.fileName = QFileInfo(file).fileName();
      request.title = Strings::kPassword();
      const std::optional<QString> typed = Platform::prompts().password(request);
      if (!typed) {
        askAgain = false;
      } else {
        db->setEncryptionKey(*typed);
        if (db->Connect()) {
          // The cloud password changed elsewhere: the old local password opened the file, which
          // now takes the cloud password as its key.
          if (mismatchShown && !db->Encrypt(state.CloudPasswordTemp))
            showError(QStringLiteral("Error changing the password of the data file:\n") +
                          db->ErrorMessage(),
                      db->ErrorCode(), kLoadMethod);
          connected = true;
          askAgain = false;
        } else if (state.CloudSignedInTemp) {
          Platform::msgBox(Strings::kYourLocalPasswordDoesNotMatchYourCoinwickCloudPassword());
          mismatchShown = true;
        } else {
          Platform::msgBox(Strings::kIncorrectPassword());
        }
      }
      Platform::yieldToBackground();
    }
    if (!connected) return nullptr;
  }

  qint64 version = 0;
  {
    RecordSetPtr rs = db->SQLSelect(QStringLiteral("SELECT * FROM Hollenmark"));
    const bool readable =
        rs && rs->RecordCount() > 0 && !rs->Field(QStringLiteral("SchemaVersion")).IsNull();
    if (!readable) {
      showError(QStringLiteral("Error opening database, please try again."), db->ErrorCode(),
                kLoadMethod);
      return nullptr;
    }
    version = rs->Field(QStringLiteral("SchemaVersion")).IntegerValue();
  }

  if (version > kSchemaVersion) {
    showError(QStringLiteral("The specified file cannot be opened because its schema version "
                             "appears to be newer than the schema version supported by your copy "
                             "of Coinwick.\n\nFile's Version:  ") +
                  QString::number(version) + QStringLiteral(" - Supported Version:  ") +
                  QString::number(kSchemaVersion),
              db->ErrorCode(), kLoadMethod);
    return nullptr;
  }

  if (version < kSchemaVersion && !forBackup) {
    if (!db->UpdateDatabaseSchema(version)) return nullptr;
  }

  RecordSetPtr currency =
      db->SQLSelectSafe(QStringLiteral("SELECT Decimals FROM Currencies WHERE BaseCurrency = '1'"));
  // A file without a base currency (none made by this program) formats with two places.
  Platform::host().State().BaseDecimalPlaces =
      currency->RecordCount() > 0 ? currency->Field(QStringLiteral("Decimals")).IntegerValue() : 2;
  currency.reset();

  applyPageCache(*db);
  return db;
}

}  // namespace Data
