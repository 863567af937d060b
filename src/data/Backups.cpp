// Backups of the open data file: the manual backup to a chosen file, the automatic backup into
// the backup folder with the expiry of old ones, and the file copy they share with restore and
// archiving.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "data/preferences/Preferences.h"
#include "platform/files/RegularFile.h"
#include "platform/files/ReplacingFile.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"
#include "platform/services/Yield.h"

namespace Data {

namespace {

bool hasExtension(const QString& fileName, const QString& extension) {
  return fileName.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive);
}

}  // namespace

// ---- File kinds -------------------------------------------------------------------------------

QString DataExtension() { return QStringLiteral("cwd"); }
QString BackupExtension() { return QStringLiteral("cwb"); }

bool IsDataFileName(const QString& fileName) {
  return hasExtension(QFileInfo(fileName).fileName(), DataExtension());
}

bool IsBackupFileName(const QString& fileName) {
  return hasExtension(QFileInfo(fileName).fileName(), BackupExtension());
}

QString WithDataExtension(const QString& fileName) {
  if (hasExtension(fileName, DataExtension())) return fileName;
  return fileName + QLatin1Char('.') + DataExtension();
}

bool IsDemoFileName(const QString& path) {
  return QFileInfo(path).fileName().compare(QLatin1String("Demo Database.cwd"),
                                            Qt::CaseInsensitive) == 0;
}

// ---- Files ------------------------------------------------------------------------------------

QString CanonicalPath(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return info.canonicalFilePath();
  const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
  return QDir::cleanPath((parent.isEmpty() ? info.absolutePath() : parent) + QLatin1Char('/') +
                         info.fileName());
}

void ClearLockedFlag(const QString& path) {
  const QFile::Permissions p = QFile::permissions(path);
  if (!(p & QFile::WriteOwner))
    QFile::setPermissions(path, p | QFile::WriteOwner | QFile::WriteUser);
}

int CopyFileOver(const QString& source, const QString& target) {
  QFile in;
  Platform::RegularFile opened = Platform::RegularFile::Open(source);
  if (!opened.HandTo(in, QIODevice::ReadOnly)) return int(QFileDevice::OpenError);
  Platform::ReplacingFile out(target);
  if (!out.open()) return int(out.error());
  QByteArray chunk;
  while (!in.atEnd()) {
    chunk = in.read(1 << 20);
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError) return int(QFileDevice::ReadError);
    if (out.write(chunk) != chunk.size()) return int(QFileDevice::WriteError);
  }
  // Renamed over the target in one step: the old target stays whole until the copy is.
  return out.commit() ? 0 : int(out.error());
}

// ---- Manual backup ----------------------------------------------------------------------------

bool MakeBackup(CWDatabase* database, const QString& target) {
  if (!database || target.isEmpty()) return false;
  const QString dataFile = database->DatabaseFile();
  if (CanonicalPath(target) == CanonicalPath(dataFile)) {
    Platform::host().ShowError(QStringLiteral("The backup cannot replace the open data file."), 0,
                               QStringLiteral("Data.MakeBackup"));
    return false;
  }
  // A copy taken inside someone's transaction would hold half of their change, or none of it.
  if (database->InTransaction()) {
    Platform::host().ShowError(
        QStringLiteral("The backup cannot be made while a change to the data file is in progress."),
        0, QStringLiteral("Data.MakeBackup"));
    return false;
  }
  try {
    RecordSetPtr rs =
        database->SQLSelectSafe(QStringLiteral("SELECT OriginalFilename FROM Hollenmark"));
    EditSafe(*rs, *database);
    rs->Field(QStringLiteral("OriginalFilename"))
        .setStringValue(WithDataExtension(QFileInfo(dataFile).fileName()));
    UpdateSafe(*rs, *database, true);
  } catch (const CWDatabaseException&) {
    return false;  // shown by the wrapper
  }
  const int code = CopyFileOver(dataFile, target);
  if (code != 0) {
    Platform::host().ShowError(QStringLiteral("Error copying database file"), code,
                               QStringLiteral("Data.MakeBackup"));
    return false;
  }
  return true;
}

// ---- Automatic backup -------------------------------------------------------------------------

namespace {

// The data file's name without the first ".cwd": what its automatic backups' names begin with.
QString automatedBackupBase(const QString& dataFileName) {
  QString base = dataFileName;
  const QString dotExtension = QLatin1Char('.') + DataExtension();
  const qsizetype at = base.indexOf(dotExtension, 0, Qt::CaseInsensitive);
  if (at >= 0) base.remove(at, dotExtension.size());
  return base;
}

// Whether a file name is one the automatic backup gives the data file's backups.
bool isAutomatedBackupOf(const QString& fileName, const QString& base) {
  static const QRegularExpression stamp(
      QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}\.\d{2}\.\d{2}\.cwb$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QString prefix = base + QLatin1Char(' ');
  if (!fileName.startsWith(prefix)) return false;
  return stamp.match(QStringView(fileName).mid(prefix.size())).hasMatch();
}

// ".<automatic backup name>." and six letters or digits: the copy CopyFileOver writes beside
// an automatic backup before renaming it into place.
bool isHalfWrittenCopyOf(const QString& fileName, const QString& base) {
  if (!fileName.startsWith(QLatin1Char('.')) || fileName.size() < 8) return false;
  const QString suffix = fileName.right(7);
  if (suffix.front() != QLatin1Char('.')) return false;
  for (qsizetype i = 1; i < suffix.size(); ++i)
    if (!suffix[i].isLetterOrNumber() || suffix[i].unicode() > 127) return false;
  return isAutomatedBackupOf(fileName.mid(1, fileName.size() - 8), base);
}

}  // namespace

QString AutomatedBackupName(const QString& dataFileName, const QDateTime& moment) {
  const QString base = automatedBackupBase(dataFileName);
  return base + QLatin1Char(' ') + moment.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) +
         QLatin1Char('.') + BackupExtension();
}

AutomatedBackupOutcome MakeAutomatedBackup(CWDatabase* database, qint64 number) {
  Q_UNUSED(number);
  if (!database) return AutomatedBackupOutcome::Skipped;
  if (IsDemoFile(database)) return AutomatedBackupOutcome::Skipped;
  // Jobs that yield inside their transaction (imports, First Aid, bulk edits) may be below us
  // on the stack: neither copy nor commit their half-done work. The caller tries again later.
  if (database->InTransaction()) return AutomatedBackupOutcome::Deferred;

  const QString name =
      AutomatedBackupName(QFileInfo(database->DatabaseFile()).fileName(), Platform::Clock::now());
  const QString folder = GetBackupFolder();
  if (folder.isEmpty()) {
    Platform::host().ShowError(QStringLiteral("Error getting folder item"), 0,
                               QStringLiteral("Data.MakeAutomatedBackup"));
    return AutomatedBackupOutcome::Failed;
  }
  const QString target = QDir(folder).filePath(name);
  // A backup made in the same second is replaced, even when locked.
  if (QFileInfo::exists(target)) ClearLockedFlag(target);
  if (!MakeBackup(database, target)) return AutomatedBackupOutcome::Failed;

  // Compacting runs only with no transaction open (checked above, nothing opened since).
  if (!database->InTransaction()) database->SQLExecute(QStringLiteral("VACUUM"));

  CheckExpiredBackups(database->DatabaseFile(), target);
  return AutomatedBackupOutcome::Made;
}

namespace {
QStringList& backupsInUse() {
  static QStringList paths;
  return paths;
}
}  // namespace

BackupInUse::BackupInUse(const QString& backupPath) : mPath(CanonicalPath(backupPath)) {
  if (!mPath.isEmpty()) backupsInUse().append(mPath);
}

BackupInUse::~BackupInUse() {
  if (!mPath.isEmpty()) backupsInUse().removeOne(mPath);
}

void CheckExpiredBackups(const QString& dataFile, const QString& keep) {
  const QString base = automatedBackupBase(QFileInfo(dataFile).fileName());
  if (base.isEmpty()) return;
  const QDate today = Platform::Clock::today();
  const QString folder = GetBackupFolder();
  if (folder.isEmpty()) return;
  const QString kept = keep.isEmpty() ? QString() : CanonicalPath(keep);
  const QFileInfoList items =
      QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    const QFileInfo& item = items[i];
    // The half-written copy of an automatic backup that was interrupted: never a backup, and as
    // private as the file. Only the backup being written now has a copy that is not stale.
    if (isHalfWrittenCopyOf(item.fileName(), base)) {
      RemoveStrayFile(item.absoluteFilePath());
      continue;
    }
    // Only this file's automatic backups expire: a backup the user made, or another file's,
    // is never deleted here.
    if (!isAutomatedBackupOf(item.fileName(), base)) continue;
    if (!kept.isEmpty() && item.canonicalFilePath() == kept) continue;
    if (backupsInUse().contains(item.canonicalFilePath())) continue;
    // Calendar days, so that a change of daylight saving time in between does not keep a
    // backup one day longer.
    const QDate day = item.lastModified().date();
    if (!day.isValid()) continue;
    if (day.daysTo(today) >= Preferences::BackupDays &&
        RemoveStrayFile(item.absoluteFilePath()) == StrayRemoval::Failed) {
      Platform::host().ShowError(QStringLiteral("Error deleting backup file ") + item.fileName(),
                                 int(QFileDevice::RemoveError),
                                 QStringLiteral("Data.CheckExpiredBackups"));
      return;
    }
    Platform::yieldToBackground();
  }
}

}  // namespace Data
