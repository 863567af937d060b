// Opening a data file: connecting with its password (asking until it is right or the user gives
// up), the schema version check and upgrade, and at the level of files, restoring a backup into
// the data folder before opening the copy.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/ConnectionKeychain.h"
#include "data/DataFiles.h"
#include "data/Schema.h"
#include "data/SchemaScan.h"
#include "data/UndecidedPairsTable.h"
#include "platform/files/RegularFile.h"
#include "platform/files/ReplacingFile.h"
#include "platform/services/Host.h"
#include "platform/services/Yield.h"
#include "platform/text/ReplyExcerpt.h"

namespace Data {

namespace {

const QString kOpenMethod = QStringLiteral("Data.OpenDatabaseFile");
const QString kLoadMethod = QStringLiteral("Data.CWDatabase.LoadDatabase");
// The longest data file name a restore can write: the file system's 255 bytes less what the
// copy's temporary name beside it adds ("." before, "." and six characters after).
constexpr qsizetype kNameMax = 255 - 8;

void showError(const QString& message, qint64 code, const QString& method) {
  Platform::host().ShowError(message, code, method);
}

void applyPageCache(CWDatabase& db) { db.setPageCache(2000000); }

// A file made before the register's look-up indexes existed gets them now. Only speed depends
// on them: a file that cannot take them (read-only, say) opens as it is. An index is no change
// of the file's content, so its modification date stays what it was.
void applyLookupIndexes(CWDatabase& db) {
  // "CREATE INDEX IF NOT EXISTS <name> ON ...": the names, to see which the file has.
  QVariantList names;
  for (const QString& sql : schemaLookupIndexStatements()) names << sql.section(u' ', 5, 5);
  RecordSetPtr rs = db.SQLSelect(
      QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN (%1)")
          .arg(QStringList(names.size(), QStringLiteral("?")).join(u',')),
      names);
  const bool complete =
      rs && rs->RecordCount() > 0 && rs->IdxField(1).IntegerValue() == names.size();
  rs.reset();
  db.clearError();
  if (complete) return;
  const QByteArray file = QFile::encodeName(db.DatabaseFile());
  struct stat before {};
  const bool dated = ::stat(file.constData(), &before) == 0;
  for (const QString& sql : schemaLookupIndexStatements()) db.SQLExecute(sql);
  db.clearError();
  // Making them read every row: the page cache would keep the whole file for the rest of the run.
  sqlite3_db_release_memory(db.handle());
  if (!dated) return;
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = before.st_mtim;
  ::utimensat(AT_FDCWD, file.constData(), times, 0);
}

// The pairs an import left waiting end with their rows from the first statement on (the due
// reminders recorded at open may be given a freed id), and those whose rows went while the file
// was elsewhere end now.
void applyUndecidedPairs(CWDatabase& db) {
  try {
    Transaction preparing(db);
    if (PrepareUndecidedPairs(db, false)) DropFallenUndecidedPairs(db);
    preparing.commit();
  } catch (const CWDatabaseException&) {
    // Shown by the wrapper; the offer at open tries again.
  }
}

// The file's modification date becomes the one stamped into its settings row, so that the file
// shows when its content last changed rather than when it was last opened; never earlier than
// the date the file had before the open (`floor`), which no change it holds can be later than:
// a backup going by date and size would skip a changed file. The time is set by name while the
// connection stays open: reconnecting would derive an encrypted file's key a second time, and
// closing another descriptor of the file would drop SQLite's locks on it.
bool applyModificationDate(CWDatabase& db, const std::optional<timespec>& floor) {
  RecordSetPtr rs =
      db.SQLSelect(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark WHERE ID = 1"));
  if (!rs || rs->RecordCount() == 0) return true;
  const QDateTime stamp = rs->Field(QStringLiteral("LastUpdateDate")).DateTimeValue();
  rs.reset();
  if (!stamp.isValid()) return true;
  const qint64 ms = stamp.toMSecsSinceEpoch();
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = time_t(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
  times[1].tv_nsec = long(((ms % 1000) + 1000) % 1000) * 1000000L;
  if (floor && (floor->tv_sec > times[1].tv_sec ||
                (floor->tv_sec == times[1].tv_sec && floor->tv_nsec > times[1].tv_nsec)))
    times[1] = *floor;
  ::utimensat(AT_FDCWD, QFile::encodeName(db.DatabaseFile()).constData(), times, 0);
  return true;
}

// The modification date of the file at `path` before anything opened it.
std::optional<timespec> modificationDateOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return st.st_mtim;
}

// The name recorded inside a backup, reduced to a plain data file name; empty when it is none.
// The name comes from a file that may have been crafted, so it must not lead anywhere but into
// the data folder.
QString plainDataFileName(const QString& recorded) {
  if (recorded.isEmpty() || recorded == QLatin1String(".") || recorded == QLatin1String("..") ||
      recorded.contains(QLatin1Char('/')) || recorded.contains(QLatin1Char('\\')))
    return {};
  // A zero or another control (a line break, an escape) would make a name nobody can type or
  // read back in a list.
  for (const QChar c : recorded)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      return {};
  const QString name = WithDataExtension(recorded);
  // Longer than a file name may be here: the copy would fail for a reason the user cannot see.
  if (QFile::encodeName(name).size() > kNameMax) return {};
  return name;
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

// Whether a backup is whole: every page readable and every index consistent with its table.
// Its key was already proven by opening it.
bool backupIsWhole(CWDatabase& backup, QString* problem) {
  RecordSetPtr rs = backup.SQLSelect(QStringLiteral("PRAGMA quick_check"));
  if (!rs) {
    *problem = backup.ErrorMessage();
    return false;
  }
  if (rs->RecordCount() == 1 && rs->at(0, 0).toString() == QLatin1String("ok")) return true;
  *problem = rs->RecordCount() > 0 ? rs->at(0, 0).toString() : QStringLiteral("no answer");
  return false;
}

// Nobody to ask replaces nothing.
bool replaceAnswered(const OpenQuestions& ask, const QString& target) {
  return ask.replace && ask.replace(target);
}

// The data file name a backup records; empty when it records none.
QString recordedFileName(CWDatabase& backup) {
  RecordSetPtr rs = backup.SQLSelectSafe(QStringLiteral("SELECT OriginalFilename FROM Hollenmark"));
  return rs->RecordCount() > 0 ? rs->Field(QStringLiteral("OriginalFilename")).StringValue()
                               : QString();
}

// The program's SQL functions are only for its own statements: an object of the file's schema
// that calls one would fail at every read that meets it, or (a CHECK, a generated column, an
// index) call it, so such a file is refused whole before anything reads it. What refuses it, in
// the words the error report keeps; empty when nothing does.
QString schemaCallOfOurs(CWDatabase& db) {
  const SchemaCall call = FindSchemaCall(db.handle());
  switch (call.kind) {
    case SchemaCall::Kind::None:
      return {};
    case SchemaCall::Kind::Calls:
      return QStringLiteral("The data file's own %1 \u201C%2\u201D calls the program's function %3().")
          .arg(call.type, Platform::ReplyExcerpt(call.name), call.function);
    case SchemaCall::Kind::Unreadable:
      return QStringLiteral("The data file's own %1 \u201C%2\u201D cannot be read: %3")
          .arg(call.type, Platform::ReplyExcerpt(call.name),
               Platform::ReplyExcerpt(call.problem));
  }
  return {};
}

// The backup a restore holds while LoadDatabase opens it for its check.
thread_local const Platform::RegularFile* tHeldBackup = nullptr;

const QString kBackupChanged = QStringLiteral(
    "The backup changed after it was checked and was not restored. The data file was left as it "
    "was.");

}  // namespace

// The backup file opened before it is checked, and its key and digest once the check proved
// it: the copy is taken from this descriptor, of exactly the bytes that were checked.
class HeldBackup {
 public:
  // `why`: what is said of anything but a regular file there (empty for a missing one).
  static std::shared_ptr<HeldBackup> Open(const QString& path, QString* why) {
    Platform::RegularFile file = Platform::RegularFile::Open(path);
    *why = file.RefusalText(path);
    if (!file.isOpen()) return nullptr;
    return std::shared_ptr<HeldBackup>(new HeldBackup(std::move(file)));
  }
  HeldBackup(const HeldBackup&) = delete;
  HeldBackup& operator=(const HeldBackup&) = delete;

  const Platform::RegularFile& file() const { return mFile; }
  // Whether the name still gives this file, unchanged.
  bool IsAt(const QString& path) const { return mFile.Unchanged() && mFile.IsAt(path); }
  // Takes the digest of the bytes as they are now; false when they cannot all be read.
  bool TakeDigest() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!readChecked([&](QByteArrayView bytes) {
          hash.addData(bytes);
          return true;
        }))
      return false;
    mDigest = hash.result();
    return true;
  }

  enum class Copy { Copied, Changed, Failed };
  // The bytes that were checked into `out`: a file that grew or shrank is refused before its
  // first byte is copied, and one written since (whatever its size and times say) before the
  // copy is used. Its change time is no test here: the name may have gone from it meanwhile,
  // and the bytes held are still the ones checked.
  Copy CopyTo(Platform::ReplacingFile& out) const {
    if (mDigest.isEmpty() || mFile.SizeNow() != mFile.size()) return Copy::Changed;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    bool written = true;
    const bool read = readChecked([&](QByteArrayView bytes) {
      hash.addData(bytes);
      written = out.write(QByteArray::fromRawData(bytes.data(), bytes.size())) == bytes.size();
      return written;
    });
    if (!written) return Copy::Failed;
    if (!read || hash.result() != mDigest) return Copy::Changed;
    return Copy::Copied;
  }

  QString key;

 private:
  explicit HeldBackup(Platform::RegularFile file) : mFile(std::move(file)) {}

  // Hands the first size() bytes to `take` a piece at a time; false when fewer were there, more
  // are there now, or `take` refused.
  template <typename Take>
  bool readChecked(Take take) const {
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    const off_t size = off_t(mFile.size());
    for (off_t at = 0; at < size;) {
      const size_t want = size_t(qMin<off_t>(off_t(chunk.size()), size - at));
      const ssize_t n = ::pread(mFile.fd(), chunk.data(), want, at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      if (!take(QByteArrayView(chunk.constData(), qsizetype(n)))) return false;
      at += n;
    }
    char more = 0;
    return ::pread(mFile.fd(), &more, 1, size) == 0;
  }

  Platform::RegularFile mFile;
  QByteArray mDigest;
};

namespace {

// The copy of the backup before it takes the data file's place: it opens with the backup's key,
// is whole, and records the same data file.
bool copyIsTheChecked(const QString& copyPath, const QString& key, const QString& target) {
  CWDatabase copy;
  copy.setDatabaseFile(copyPath);
  copy.setEncryptionKey(key);
  if (!copy.Connect()) return false;
  QString problem;
  bool same = backupIsWhole(copy, &problem);
  if (same) {
    try {
      same = plainDataFileName(recordedFileName(copy)) == QFileInfo(target).fileName();
    } catch (const CWDatabaseException&) {
      same = false;
    }
  }
  copy.Close();
  return same;
}

}  // namespace

std::optional<PreparedRestore> PrepareRestore(QObject* window, const QString& backupPath,
                                              const OpenQuestions& ask) {
  const QString path = QFileInfo(QDir::fromNativeSeparators(backupPath)).absoluteFilePath();
  // Opened before the check, so the restore copies the very file that was checked; and only a
  // regular file, so that a pipe cannot hold the restore and a link cannot lead it elsewhere.
  QString why;
  const std::shared_ptr<HeldBackup> held = HeldBackup::Open(path, &why);
  if (!held) {
    if (!why.isEmpty())
      showError(QStringLiteral("The backup cannot be restored.\n\n") + why, 0, kOpenMethod);
    return std::nullopt;
  }
  std::unique_ptr<CWDatabase> backup;
  {
    // The backup is read through the file held, not whatever its name gives by then.
    struct Holding {
      explicit Holding(const Platform::RegularFile& file) { tHeldBackup = &file; }
      ~Holding() { tHeldBackup = nullptr; }
    } holding(held->file());
    backup = CWDatabase::LoadDatabase(path, window, true, QString(), ask);
  }
  if (!backup) return std::nullopt;
  if (!held->IsAt(path)) {
    showError(kBackupChanged, 0, kOpenMethod);
    return std::nullopt;
  }
  held->key = backup->EncryptionKey();

  // A damaged backup must never take the place of a good file, so it is checked before anyone
  // is asked to let it.
  QString problem;
  if (!backupIsWhole(*backup, &problem)) {
    showError(QStringLiteral("The backup is damaged and cannot be restored.\n\n") + problem,
              backup->ErrorCode(), kOpenMethod);
    return std::nullopt;
  }

  const QString recorded = recordedFileName(*backup);
  backup.reset();
  // Checked by its name: the name must still give the file held, whose bytes are now those that
  // were checked.
  if (!held->IsAt(path) || !held->TakeDigest() || !held->IsAt(path)) {
    showError(kBackupChanged, 0, kOpenMethod);
    return std::nullopt;
  }

  const QString folder = GetDataFolder();
  if (folder.isEmpty()) {
    showError(QStringLiteral("Error getting folder item"), 0, kOpenMethod);
    return std::nullopt;
  }
  const QString name = plainDataFileName(recorded);
  const QString target = name.isEmpty() ? QString() : targetInside(folder, name);
  if (target.isEmpty()) {
    showError(QStringLiteral("Error restoring backup: the data file name recorded in the backup "
                             "is not a plain file name in the data folder."),
              0, kOpenMethod);
    return std::nullopt;
  }

  // A file an interrupted restore set aside is back under its name before anyone is asked.
  SweepStaleCopies(target);
  PreparedRestore prepared{path, target, false, held};
  if (QFileInfo::exists(target)) {
    if (!replaceAnswered(ask, target)) return std::nullopt;
    prepared.replaceAgreed = true;
  }
  return prepared;
}

std::unique_ptr<CWDatabase> RestorePrepared(QObject* window, const PreparedRestore& prepared,
                                            const OpenQuestions& ask) {
  if (prepared.backup.isEmpty() || prepared.target.isEmpty() || !prepared.held) return nullptr;
  SweepStaleCopies(prepared.target);
  // Nothing stood under the name when the user was asked; something does now.
  if (!prepared.replaceAgreed && QFileInfo::exists(prepared.target) &&
      !replaceAnswered(ask, prepared.target))
    return nullptr;

  // The copy is written beside the target from the file that was checked, checked itself, and
  // only then renamed over the target: at every moment a whole file, old or new, is under the
  // name, and the old one stays when the backup changed after its check.
  Platform::ReplacingFile out(prepared.target);
  if (!out.open()) {
    showError(QStringLiteral("Error copying database file"), int(out.error()), kOpenMethod);
    return nullptr;
  }
  const HeldBackup::Copy copied = prepared.held->CopyTo(out);
  if (copied == HeldBackup::Copy::Failed || (copied == HeldBackup::Copy::Copied && !out.flush())) {
    showError(QStringLiteral("Error copying database file"), int(QFileDevice::WriteError),
              kOpenMethod);
    return nullptr;
  }
  if (copied == HeldBackup::Copy::Changed ||
      !copyIsTheChecked(out.writingName(), prepared.held->key, prepared.target)) {
    out.cancelWriting();
    showError(kBackupChanged, 0, kOpenMethod);
    return nullptr;
  }
  if (!out.commit()) {
    showError(QStringLiteral("Error copying database file"), int(out.error()), kOpenMethod);
    return nullptr;
  }
  ClearLockedFlag(prepared.target);
  return OpenDatabaseFile(window, prepared.target, QString(), ask);
}

namespace {

// Why a first connect failed, as far as the file itself tells.
enum class OpenFailure {
  MayBeEncrypted,  // only a password can tell
  Plaintext,       // an unencrypted SQLite file: a key cannot help
  NotADataFile,    // no database of any kind
  Busy,            // another program holds the file locked
  Unreadable,      // the file cannot be opened or read at all
};

// Read from the file checked, not from whatever its name gives by now.
OpenFailure classifyOpenFailure(const Platform::RegularFile& file, int code) {
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenFailure::Busy;
  if (code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_IOERR || !file.isOpen())
    return OpenFailure::Unreadable;
  char head[16] = {};
  if (::pread(file.fd(), head, sizeof head, 0) == ssize_t(sizeof head) &&
      std::memcmp(head, "SQLite format 3", 16) == 0)
    return OpenFailure::Plaintext;
  // An encrypted database is whole pages, and a page is at least 512 bytes.
  const qint64 size = file.SizeNow();
  if (size < 512 || size % 512 != 0) return OpenFailure::NotADataFile;
  return OpenFailure::MayBeEncrypted;
}

const QString kInUse = QStringLiteral(
    "The data file is in use by another program. Close it there, then open it again.");
const QString kChangedWhileAsked = QStringLiteral(
    "The data file changed or went while its password was asked for, and was not opened. "
    "Open it again.");
const QString kNotADataFile =
    QStringLiteral("The file is not a Coinwick data file and cannot be opened.");

}  // namespace

std::optional<QString> PasswordBeforeOpen(const QString& path, const OpenQuestions& ask) {
  const QFileInfo item(QDir::fromNativeSeparators(path));
  if (!ask.password || !IsDataFileName(item.fileName())) return QString();
  const Platform::RegularFile file = Platform::RegularFile::Open(item.absoluteFilePath());
  if (!file.isOpen() || !file.RefusalText(item.absoluteFilePath()).isEmpty()) return QString();
  // Read only, on the very file checked: trying a password writes nothing.
  CWDatabase probe;
  probe.setDatabaseFile(item.absoluteFilePath());
  probe.setReadOnly(true);
  probe.setExpectedFile(quint64(file.status().st_dev), quint64(file.status().st_ino));
  if (probe.Connect() ||
      classifyOpenFailure(file, probe.ErrorCode()) != OpenFailure::MayBeEncrypted)
    return QString();
  OpenQuestions::Retry why = OpenQuestions::Retry::First;
  for (;;) {
    const std::optional<QString> typed = ask.password(item.fileName(), why);
    if (!typed) return std::nullopt;
    probe.setEncryptionKey(*typed);
    // A file locked or replaced meanwhile is left to the open, which says so.
    if (probe.Connect() || probe.ErrorCode() == SQLITE_BUSY || probe.ErrorCode() == SQLITE_LOCKED ||
        probe.ErrorCode() == SQLITE_CANTOPEN)
      return *typed;
    why = OpenQuestions::Retry::Incorrect;
    Platform::yieldToBackground();
  }
}

std::unique_ptr<CWDatabase> OpenDatabaseFile(QObject* window, const QString& path,
                                             const QString& password, const OpenQuestions& ask) {
  if (path.isEmpty()) return nullptr;
  QFileInfo item(QDir::fromNativeSeparators(path));
  if (IsDataFileName(item.fileName())) {
    SweepStaleCopies(item.absoluteFilePath());
    item.refresh();
  }
  if (!item.exists() || item.isDir()) return nullptr;
  // A pipe or a device under a data file's name would hold the open until something wrote to
  // it, and a link would lead it to another file.
  if (IsDataFileName(item.fileName())) {
    const QString why =
        Platform::RegularFile::Open(item.absoluteFilePath()).RefusalText(item.absoluteFilePath());
    if (!why.isEmpty()) {
      showError(QStringLiteral("The data file cannot be opened.\n\n") + why, 0, kOpenMethod);
      return nullptr;
    }
  }

  // The date before the open's own writes (a restore's: the backup's), below which it sets none.
  const std::optional<timespec> before = modificationDateOf(item.absoluteFilePath());
  std::unique_ptr<CWDatabase> db;
  if (IsDataFileName(item.fileName())) {
    db = CWDatabase::LoadDatabase(item.absoluteFilePath(), window, false, password, ask);
    Platform::host().State().LastFile = QDir::toNativeSeparators(item.absoluteFilePath());
  } else if (const std::optional<PreparedRestore> prepared =
                 PrepareRestore(window, item.absoluteFilePath(), ask)) {
    db = RestorePrepared(window, *prepared, ask);
  }
  if (db && !applyModificationDate(*db, before)) return nullptr;
  if (db) SweepSuperJournals(db->DatabaseFile());
  return db;
}

std::unique_ptr<CWDatabase> CWDatabase::LoadDatabase(const QString& file, QObject* window,
                                                     bool forBackup, const QString& password,
                                                     const OpenQuestions& ask) {
  Q_UNUSED(window);
  auto db = std::make_unique<CWDatabase>();
  db->setDatabaseFile(file);
  if (!password.isEmpty()) db->setEncryptionKey(password);
  // SQLite opens the very file checked here (or the backup held before its check), whatever
  // takes the name meanwhile.
  Platform::RegularFile opened;
  const Platform::RegularFile* checked = tHeldBackup;
  if (!checked) {
    opened = Platform::RegularFile::Open(file);
    if (const QString why = opened.RefusalText(file); !why.isEmpty()) {
      showError(QStringLiteral("The data file cannot be opened.\n\n") + why, 0, kLoadMethod);
      return nullptr;
    }
    checked = &opened;
  }
  if (checked->isOpen())
    db->setExpectedFile(quint64(checked->status().st_dev), quint64(checked->status().st_ino));

  if (!db->Connect()) {
    // Only a file that may be encrypted is worth a password; every other failure says what it
    // is, once.
    switch (classifyOpenFailure(*checked, db->ErrorCode())) {
      case OpenFailure::Busy:
        showError(kInUse, db->ErrorCode(), kLoadMethod);
        return nullptr;
      case OpenFailure::Unreadable:
        showError(QStringLiteral("The data file cannot be read:\n") + db->ErrorMessage(),
                  db->ErrorCode(), kLoadMethod);
        return nullptr;
      case OpenFailure::NotADataFile:
        showError(kNotADataFile, db->ErrorCode(), kLoadMethod);
        return nullptr;
      case OpenFailure::Plaintext:
        // A password given for a file that has none: the file opens without it.
        db->setEncryptionKey(QString());
        if (!password.isEmpty() && db->Connect()) break;
        showError(
            QStringLiteral("The data file is damaged and cannot be opened.\n") + db->ErrorMessage(),
            db->ErrorCode(), kLoadMethod);
        return nullptr;
      case OpenFailure::MayBeEncrypted:
        break;
    }
  }
  if (!db->IsConnected()) {
    Platform::AppState& state = Platform::host().State();
    bool askAgain = static_cast<bool>(ask.password);
    bool connected = false;
    bool mismatchShown = false;
    OpenQuestions::Retry why = OpenQuestions::Retry::First;
    while (askAgain) {
      const std::optional<QString> typed = ask.password(QFileInfo(file).fileName(), why);
      if (why == OpenQuestions::Retry::NotTheCloudPassword) mismatchShown = true;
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
        } else if (db->ErrorCode() == SQLITE_BUSY || db->ErrorCode() == SQLITE_LOCKED) {
          // Locked meanwhile: no password would help now.
          showError(kInUse, db->ErrorCode(), kLoadMethod);
          askAgain = false;
        } else if (db->ErrorCode() == SQLITE_CANTOPEN) {
          // Gone, or another file under its name since it was checked: nor would a password.
          showError(kChangedWhileAsked, db->ErrorCode(), kLoadMethod);
          askAgain = false;
        } else {
          // Told by the one who asks, before asking again.
          why = state.CloudSignedInTemp ? OpenQuestions::Retry::NotTheCloudPassword
                                        : OpenQuestions::Retry::Incorrect;
        }
      }
      Platform::yieldToBackground();
    }
    if (!connected) return nullptr;
  }

  if (const QString call = schemaCallOfOurs(*db); !call.isEmpty()) {
    showError(call, 0, kLoadMethod);
    return nullptr;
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
  if (!forBackup) {
    applyLookupIndexes(*db);
    applyUndecidedPairs(*db);
    db->mOpeningNote = MoveConnectionPasswordsToKeychain(*db);
  }
  return db;
}

}  // namespace Data
