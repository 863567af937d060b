// The data-file browser's listing and the cloud working copy's name.
#include "data/FileListing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "platform/services/Yield.h"

namespace Data {

QList<ListedFile> ListFolderForBrowser(const QString& folder) {
  QList<ListedFile> out;
  // An empty path would make QDir list the program's current directory.
  if (folder.isEmpty()) return out;
  // Without QDir::Hidden the listing leaves out hidden items; System keeps broken links and
  // other special entries, which the browser lists like any other item.
  const QFileInfoList items = QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  Platform::Yielder yielder(50);
  for (const QFileInfo& item : items) {
    yielder.step();
    if (item.isHidden()) continue;
    // A name shorter than eight characters is compared whole and so stays listed.
    if (item.fileName().right(8).compare(QLatin1String("-journal"), Qt::CaseInsensitive) == 0)
      continue;
    out.append({item.fileName(), BrowserDateText(item.lastModified()), item.absoluteFilePath()});
  }
  return out;
}

QString BrowserDateText(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString CloudWorkingCopyName(const QString& username) {
  // Only this test trims: the name is built from the text as given, so " ann" and "ann" get
  // different files.
  if (username.trimmed().isEmpty()) return {};
  QString name;
  for (qsizetype i = 0; i < username.size(); ++i) {
    const QChar c = username.at(i);
    // The percent sign is escaped too, so that two user names cannot meet in one escaped name:
    // "a/b" gives "a%2Fb", while "a%2Fb" gives "a%252Fb". A dot counts only in first place, so
    // ".ann" gives "%2Eann" and "a.b" stays.
    const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('%') ||
                        c.unicode() < 0x20 || c.unicode() == 0x7F ||
                        (i == 0 && c == QLatin1Char('.'));
    if (unsafe)
      name += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      name += c;
  }
  // Added before the length test, so the limit covers the extension; the hashed form is always 64
  // hex digits plus 4 characters.
  name += QStringLiteral(".cwd");
  // File names are limited to 255 bytes.
  if (name.toUtf8().size() > 255)
    name = QString::fromLatin1(
               QCryptographicHash::hash(username.toUtf8(), QCryptographicHash::Sha256).toHex()) +
           QStringLiteral(".cwd");
  return name;
}

QString CloudWorkingCopyPath(const QString& cloudFolder, const QString& username) {
  const QString name = CloudWorkingCopyName(username);
  if (name.isEmpty() || cloudFolder.isEmpty()) return {};
  const QDir folder(cloudFolder);
  const QFileInfo file(folder.filePath(name));
  // The name must survive as the last path component, directly in the folder. The comparison is
  // textual and does not resolve symbolic links.
  if (file.fileName() != name ||
      QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(folder.absolutePath()))
    return {};
  return file.absoluteFilePath();
}

}  // namespace Data
