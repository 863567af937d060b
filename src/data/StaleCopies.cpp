// What an interrupted job leaves beside a data file, cleaned up when the file is next opened:
// the copies of a re-key, of a file copy and of an archive, and a data file that a restore of an
// earlier version set aside and never put back.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "data/DataFiles.h"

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

}  // namespace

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
  for (const QString& entry : entries) {
    if (entry == name) continue;
    if (isStaleCopyOf(entry, name) || isStaleArchiveCopy(entry))
      QFile::remove(folder.filePath(entry));
  }
}

}  // namespace Data
