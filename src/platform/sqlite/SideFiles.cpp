/*
 * Decides whether what stands under the journal, log and index names beside a data file lets it be
 * opened, and words the refusal for the user. SideFileRefusal looks at the three names in turn and
 * returns the text for the first that fails, where an empty text means go on. RefusedForSideFiles
 * turns that text into a connection's error.
 */
#include "platform/sqlite/SideFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/text/ReplyExcerpt.h"

namespace Platform {

namespace {

// Expects the mode of something other than a regular file, so what is left at the end is a
// character or block device. The macro only marks the words; the caller translates them.
const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return QT_TRANSLATE_NOOP("Files", "a symbolic link");
  if (S_ISDIR(mode)) return QT_TRANSLATE_NOOP("Files", "a folder");
  if (S_ISFIFO(mode)) return QT_TRANSLATE_NOOP("Files", "a named pipe");
  if (S_ISSOCK(mode)) return QT_TRANSLATE_NOOP("Files", "a socket");
  return QT_TRANSLATE_NOOP("Files", "a device");
}

}  // namespace

QString SideFileRefusal(const QString& file) {
  if (file.isEmpty() || file == QLatin1String(":memory:")) return {};
  const QString shownFile = ReplyExcerpt(QFileInfo(file).fileName());
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString side = file + QLatin1String(suffix);
    const QString shown = ReplyExcerpt(QFileInfo(side).fileName());
    struct stat st {};
    // lstat looks at a link itself, so even a link to an acceptable file is refused.
    if (::lstat(QFile::encodeName(side).constData(), &st) != 0) {
      // Kept at once, since later calls may overwrite errno.
      const int error = errno;
      // A name too long to be made cannot be there either.
      if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG) continue;
      return QCoreApplication::translate(
                 "Files",
                 "\u201C%1\u201D beside \u201C%2\u201D cannot be checked (%3), so the "
                 "file was not opened.")
          .arg(shown, shownFile, qt_error_string(error));
    }
    // The first test that fails gives the reason: mode 0664 is refused for its group write bit,
    // 0644 passes.
    QString why;
    if (!S_ISREG(st.st_mode))
      why = QCoreApplication::translate("Files", "is %1, not a regular file")
                .arg(QCoreApplication::translate("Files", kindOf(st.st_mode)));
    else if (st.st_uid != ::geteuid())
      why = QCoreApplication::translate("Files", "belongs to another user");
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
      why = QCoreApplication::translate("Files", "can be changed by other users");
    if (why.isEmpty()) continue;
    // One arg call fills all three places together, so a "%1" inside a file name is not filled in
    // again.
    return QCoreApplication::translate(
               "Files",
               "\u201C%1\u201D beside \u201C%2\u201D %3: what it holds would be written "
               "into the file, so the file was not opened. Move \u201C%1\u201D away, "
               "then open the file again.")
        .arg(shown, shownFile, why);
  }
  return {};
}

bool RefusedForSideFiles(SQLiteDatabase& connection, const QString& file) {
  const QString why = SideFileRefusal(file);
  // An accepted file leaves the connection's error state as it was.
  if (why.isEmpty()) return false;
  connection.setError(SQLITE_CANTOPEN, why);
  return true;
}

}  // namespace Platform
