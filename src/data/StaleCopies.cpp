// What an interrupted job leaves beside a data file, cleaned up when the file is next opened:
// the copies of a re-key, of a file copy, of an archive, of a Save As and of the new-file
// wizard, SQLite's super-journals no commit needs any more, and a data file that a restore or the
// wizard of an earlier version set aside and never put back.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>

#include "data/DataFiles.h"
#include "platform/files/RegularFile.h"
#include "platform/services/Host.h"

namespace Data {

namespace {

bool isHex(QStringView text, qsizetype length) {
  if (text.size() != length) return false;
  for (const QChar c : text)
    if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F')) return false;
  return true;
}

// A copy named by one of the data layer's jobs after the data file's name.
bool isStaleCopyName(const QString& entry, const QString& name) {
  // Re-key: "<name>.rekey-" and eight hex digits.
  const QString rekey = name + QStringLiteral(".rekey-");
  if (entry.startsWith(rekey)) return isHex(QStringView(entry).mid(rekey.size()), 8);
  const QString hidden = QLatin1Char('.') + name + QLatin1Char('.');
  if (!entry.startsWith(hidden)) return false;
  const QStringView rest = QStringView(entry).mid(hidden.size());
  // An archive cut under its target's name: ".<name>.archive-" and eight hex digits.
  if (rest.startsWith(u"archive-")) return isHex(rest.mid(8), 8);
  // A copy of the open file under this name: ".<name>.copy-" and eight hex digits.
  if (rest.startsWith(u"copy-")) return isHex(rest.mid(5), 8);
  // A file copy written beside its target: ".<name>." and six letters or digits.
  if (rest.size() != 6) return false;
  for (const QChar c : rest)
    if (!c.isLetterOrNumber() || c.unicode() > 127) return false;
  return true;
}

// A copy, or the journal SQLite kept beside the copy while the job changed it.
bool isStaleCopyOf(QString entry, const QString& name) {
  for (const char* journal : {"-journal", "-wal", "-shm"})
    if (entry.endsWith(QLatin1String(journal))) {
      entry.chop(qsizetype(qstrlen(journal)));
      break;
    }
  return isStaleCopyName(entry, name);
}

// Any archive copy in the folder (or the file copy that makes it, or its journal): archives are
// data files too, and a half-cut one holds the file's data as much as the file does.
bool isStaleArchiveCopy(const QString& entry) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^\..+\.archive-[0-9A-Fa-f]{8}(\.[A-Za-z0-9]{6})?(-journal|-wal|-shm)?$)"));
  return pattern.match(entry).hasMatch();
}

// Any copy a Save As or the new-file wizard was still making in the folder, or the re-key copy
// of the wizard's file, or their journals: the next file opened is seldom the copy's own.
bool isStaleSaveCopy(const QString& entry) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^\..+\.(copy|new)-[0-9A-Fa-f]{8}(\.rekey-[0-9A-Fa-f]{8})?(-journal|-wal|-shm)?$)"));
  return pattern.match(entry).hasMatch();
}

// A free name for a file kept aside: the base, then the base with "-1", "-2" and so on.
QString freeName(const QString& base) {
  QString candidate = base;
  for (int i = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++i)
    candidate = base + QStringLiteral("-%1").arg(i);
  return candidate;
}

bool renameFile(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// An earlier version's new-file wizard, told to replace a file, moved it to "<name>.replaced"
// ("<name>.replaced-1" and on when that was taken), made the new file under the name and deleted
// the old one only at its finish. One left behind is the user's file of a wizard that never
// finished: the first goes back under the name, and what stood there, the wizard's unfinished
// file, is kept beside as "<name>.unfinished", as are later ones, so nothing is deleted.
void putBackReplacedFile(const QDir& folder, const QString& name, const QStringList& entries) {
  const QString prefix = name + QStringLiteral(".replaced");
  QMap<int, QString> asides;
  for (const QString& entry : entries) {
    if (!entry.startsWith(prefix)) continue;
    const QStringView rest = QStringView(entry).mid(prefix.size());
    int number = 0;
    if (!rest.isEmpty()) {
      bool ok = false;
      number = rest.startsWith(u'-') ? rest.mid(1).toInt(&ok) : -1;
      if (!ok || number < 1) continue;
    }
    const QFileInfo aside(folder.filePath(entry));
    if (aside.isFile() && !aside.isSymLink()) asides.insert(number, aside.absoluteFilePath());
  }
  if (asides.isEmpty()) return;
  const QString path = folder.filePath(name);
  const QString unfinished = path + QStringLiteral(".unfinished");
  if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) &&
      !renameFile(path, freeName(unfinished)))
    return;
  auto it = asides.cbegin();
  if (!renameFile(*it, path)) return;
  for (++it; it != asides.cend(); ++it) renameFile(*it, freeName(unfinished));
}

// SQLite's super-journal of a transaction over several files: "<name>-mj", six hex digits, "9"
// and two more.
bool isSuperJournalOf(const QString& entry, const QString& name) {
  const QString prefix = name + QStringLiteral("-mj");
  if (!entry.startsWith(prefix)) return false;
  const QStringView rest = QStringView(entry).mid(prefix.size());
  return rest.size() == 9 && rest.at(6) == u'9' && isHex(rest.left(6), 6) &&
         isHex(rest.right(2), 2);
}

// A stray under one of these names that is no regular file of ours (a pipe, a link, a folder)
// was put there by someone else: it stays, and the user is told once which it is.
void leaveAsItIs(const QString& path, Platform::FoundFile found) {
  static QSet<QString> named;
  struct stat st {};
  // An inode number comes back for a later file; its change time with it does not.
  const QString key = ::lstat(QFile::encodeName(path).constData(), &st) == 0
                          ? QStringLiteral("%1:%2:%3.%4")
                                .arg(st.st_dev)
                                .arg(st.st_ino)
                                .arg(st.st_ctim.tv_sec)
                                .arg(st.st_ctim.tv_nsec)
                          : path;
  if (named.contains(key)) return;
  named.insert(key);
  Platform::host().ShowError(Platform::LeftAsItIsText(path, found), 0,
                             QStringLiteral("Data.SweepStaleCopies"));
}

// A super-journal still decides a commit while a journal it lists is there (SQLite rolls that
// one back and removes it then); one whose journals are all gone is left over from a kill, and
// nothing reads it again.
bool isOrphanSuperJournal(const Platform::RegularFile& file) {
  // The journals' names, each ended by a zero byte; more than any commit of ours lists is no
  // super-journal of ours.
  constexpr qint64 kMostBytes = 64 * 1024;
  if (file.size() > kMostBytes) return false;
  QByteArray bytes(file.size(), Qt::Uninitialized);
  qsizetype read = 0;
  while (read < bytes.size()) {
    const ssize_t n = ::pread(file.fd(), bytes.data() + read, size_t(bytes.size() - read), read);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    read += n;
  }
  for (const QByteArray& journal : bytes.split('\0'))
    if (!journal.isEmpty() && QFileInfo::exists(QFile::decodeName(journal))) return false;
  return true;
}

}  // namespace

StrayRemoval RemoveStrayFile(const QString& path) {
  const Platform::RegularFile file = Platform::RegularFile::Open(path);
  if (file.isOpen()) return file.RemoveFrom(path) ? StrayRemoval::Removed : StrayRemoval::Failed;
  if (file.found() == Platform::FoundFile::Missing) return StrayRemoval::Removed;
  leaveAsItIs(path, file.found());
  return StrayRemoval::LeftAsItIs;
}

void SweepSuperJournals(const QString& dataFile) {
  const QFileInfo info(dataFile);
  const QString name = info.fileName();
  if (name.isEmpty()) return;
  const QDir folder = info.absoluteDir();
  for (const QString& entry : folder.entryList({name + QStringLiteral("-mj*")},
                                               QDir::Files | QDir::Hidden | QDir::System)) {
    if (!isSuperJournalOf(entry, name)) continue;
    const QString path = folder.filePath(entry);
    const Platform::RegularFile file = Platform::RegularFile::Open(path);
    if (!file.isOpen()) {
      if (file.found() != Platform::FoundFile::Missing) leaveAsItIs(path, file.found());
    } else if (isOrphanSuperJournal(file)) {
      file.RemoveFrom(path);
    }
  }
}

void SweepStaleCopies(const QString& dataFile) {
  const QFileInfo info(dataFile);
  const QString name = info.fileName();
  if (name.isEmpty()) return;
  const QDir folder = info.absoluteDir();

  // A restore of an earlier version renamed the file to "<name>.tmp" before its copy; killed
  // in between, the file is gone and the whole old one waits under the other name.
  const QString setAside = folder.filePath(name + QStringLiteral(".tmp"));
  if (!QFileInfo::exists(info.absoluteFilePath()) && QFileInfo(setAside).isFile() &&
      !QFileInfo(setAside).isSymLink())
    std::rename(QFile::encodeName(setAside).constData(),
                QFile::encodeName(info.absoluteFilePath()).constData());

  const QStringList entries =
      folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  putBackReplacedFile(folder, name, entries);
  for (const QString& entry : entries) {
    if (entry == name) continue;
    if (isStaleCopyOf(entry, name) || isStaleArchiveCopy(entry) || isStaleSaveCopy(entry))
      RemoveStrayFile(folder.filePath(entry));
  }
  SweepSuperJournals(dataFile);
}

}  // namespace Data
