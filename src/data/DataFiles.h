// Data files as files: telling a data file from a backup, opening one (a backup is restored
// first), the folders of this edition, manual and automatic backups, and the copy-back of a
// cloud working copy.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace Data {

class CWDatabase;

// ---- File kinds -----------------------------------------------------------------------------

// "cwd" and "cwb": the first extensions of the data and backup file types.
QString DataExtension();
QString BackupExtension();
// By extension only, case-blind: *.cwd is a data file, *.cwb a backup.
bool IsDataFileName(const QString& fileName);
bool IsBackupFileName(const QString& fileName);
// The name with ".cwd" appended unless it already ends in it (any case).
QString WithDataExtension(const QString& fileName);
// Whether the path names the demo file ("Demo Database.cwd", any case), which is never backed
// up nor remembered as the last file.
bool IsDemoFileName(const QString& path);

// ---- Opening a data file --------------------------------------------------------------------

// What opening a file needs the user for, asked by the caller above the data layer (the
// program's windows give UI::AskingOpenQuestions). Without one nobody is asked: no password is
// tried and no file is replaced.
struct OpenQuestions {
  // Why a password is asked: the first time, after one that did not open the file, or after
  // one that did not open the cloud's working copy, whose password is the cloud password.
  enum class Retry { First, Incorrect, NotTheCloudPassword };
  // The password of the file of that name; nothing when the user gave up.
  std::function<std::optional<QString>(const QString& fileName, Retry why)> password;
  // Whether the data file `target` may be replaced by the backup restored into it.
  std::function<bool(const QString& target)> replace;
};

// Opens a data file in place or restores a backup into the data folder and opens the copy.
// Records the opened data file in App.LastFile and sets the file's modification date from its
// settings row. A backup that fails its check is refused before any question; the restored
// copy is written beside its place and renamed into it. A file that cannot be opened says why
// (damaged, not a data file, locked by another program); only a file that may be encrypted
// asks for its password. Null when the file does not exist, the user cancelled or opening failed; a
// safe wrapper's failure raises CWDatabaseException after it was shown.
std::unique_ptr<CWDatabase> OpenDatabaseFile(QObject* window, const QString& path,
                                             const QString& password, const OpenQuestions& ask);

// The password a data file needs, asked the way the open asks it, so that it can be asked while
// another file is still open: empty when the file needs none (or cannot be opened, which the
// open says), nothing when the user gave up. A password that does not open the file is asked
// again.
std::optional<QString> PasswordBeforeOpen(const QString& path, const OpenQuestions& ask);

// A restore in two halves, so that everything it has to ask is asked before the open data file
// is closed for it. The first checks the backup, works out the data file it restores into (the
// name recorded in it, in the data folder) and asks before an existing file there is replaced;
// nothing when the restore cannot or should not go on, each reason shown or answered already.
// The second copies the backup as it was checked (from the descriptor the check opened, so a
// file put under the backup's name meanwhile is never read), checks the copy, and only then puts
// it in that file's place and opens it as OpenDatabaseFile does; when anything changed the data
// file stays as it was.
class HeldBackup;
struct PreparedRestore {
  QString backup;  // absolute path
  QString target;
  bool replaceAgreed = false;
  std::shared_ptr<const HeldBackup> held;  // the backup file as checked
};
std::optional<PreparedRestore> PrepareRestore(QObject* window, const QString& backupPath,
                                              const OpenQuestions& ask);
std::unique_ptr<CWDatabase> RestorePrepared(QObject* window, const PreparedRestore& prepared,
                                            const OpenQuestions& ask);

// Cleans up after a job that was interrupted (the program killed, the machine down): removes
// the copies that a re-key, a file copy, an archive, a Save As or the new-file wizard left in the
// data file's folder, puts back a data file that an interrupted restore set aside as
// "<name>.tmp" when none is under its name, and puts back one that an earlier version's wizard
// set aside as "<name>.replaced" (its unfinished file kept as "<name>.unfinished"). Runs
// whenever a data file is opened, before it is opened.
void SweepStaleCopies(const QString& dataFile);
// Removes a file a job left behind (or an expired backup) only when it is a regular file, opened
// without waiting on it or following a link; anything else under the name stays, and the user
// is told once what it is.
enum class StrayRemoval { Removed, LeftAsItIs, Failed };
StrayRemoval RemoveStrayFile(const QString& path);
// Removes the super-journals SQLite left beside the data file that no journal lists any more
// (part of the sweep above; run again once the file is open, its hot journal rolled back).
void SweepSuperJournals(const QString& dataFile);

// ---- Folders of the edition -----------------------------------------------------------------
// Each answers an absolute path, or an empty text when the platform gives no application-data
// folder. The getters of this edition's folders create them when missing.

// The folder name of this edition's application-data folder, and of the earlier editions'.
QString EditionIdentifier();
QString EditionIdentifier(int year);  // 2018 ... 2025; empty for any other year

QString GetAppDataFolder();
QString GetDefaultDataFolder();
QString GetDefaultBackupFolder();
QString GetCloudFolder();
QString GetLogFolder();
// The folder the preference names when that item exists, else the default folder.
QString GetDataFolder();
QString GetBackupFolder();
// Earlier editions' folders, as formed: nothing is tested or created.
QString GetAppDataFolder2018();
QString GetAppDataFolder2019();
QString GetAppDataFolder2020();
QString GetAppDataFolder2021();
QString GetAppDataFolder2022();
QString GetAppDataFolder2023();
QString GetAppDataFolder2024();

// ---- Backups --------------------------------------------------------------------------------

// Copies the open data file to the target after stamping its name into the settings row. The
// copy is written beside the target and renamed over it, so a failed copy leaves an old target
// as it was. Refused (and shown) when the target is the open data file itself or a transaction
// is open. An empty target does nothing. True when the backup was written.
bool MakeBackup(CWDatabase* database, const QString& target);

enum class AutomatedBackupOutcome {
  Made,      // backup written, file compacted, expired backups removed
  Skipped,   // no database, or the demo file
  Deferred,  // a transaction is open: nothing done, try again later
  Failed,    // no backup folder, or the copy failed (shown)
};
// The name of the automatic backup of a data file at a moment:
// "Household 2025-03-07 09.05.31.cwb" for Household.cwd.
QString AutomatedBackupName(const QString& dataFileName, const QDateTime& moment);
// The automatic backup into the backup folder, then VACUUM of the open file and the expiry
// scan. Never runs while a transaction is open, so it never commits another job's work.
AutomatedBackupOutcome MakeAutomatedBackup(CWDatabase* database, qint64 number);
// Deletes the automatic backups of the data file (named as AutomatedBackupName names them) in
// the backup folder that are at least Preferences::BackupDays calendar days old, except `keep`
// (the backup just made). Other backups in the folder, the user's own and other files', stay.
void CheckExpiredBackups(const QString& dataFile, const QString& keep = {});
// While one lives, the expiry above leaves its backup alone: a backup chosen for a restore is
// still wanted after the automatic backup made as the open file closes.
class BackupInUse {
 public:
  explicit BackupInUse(const QString& backupPath);
  ~BackupInUse();
  BackupInUse(const BackupInUse&) = delete;
  BackupInUse& operator=(const BackupInUse&) = delete;

 private:
  QString mPath;
};

// Copies a file to a temporary name beside the target, then renames it over the target. 0 on
// success, else a QFileDevice::FileError code; the target is untouched on failure.
int CopyFileOver(const QString& source, const QString& target);
// The canonical form of a path whose last component need not exist yet.
QString CanonicalPath(const QString& path);
// The platform's "locked" flag: on this platform a file without write permission.
void ClearLockedFlag(const QString& path);

// ---- Copying a working copy back ------------------------------------------------------------

// For a cloud working copy: stamps the file's modification time into the settings row and runs
// the cloud sync. True for a local file or a successful sync; false with what the user is to be
// told ("Error: ..."), which the caller shows (UI::CopyRemoteFileBack).
struct CopyBackOutcome {
  bool ok = true;
  QString message;
  explicit operator bool() const { return ok; }
};
CopyBackOutcome CopyRemoteFileBack(CWDatabase* database);

}  // namespace Data
