// What the data-file browser lists: the visible items of the data or backup folder with their
// modification times, and the file name of a cloud user's working copy in the cloud folder.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace Data {

struct ListedFile {
  QString name;      // as the file system gives it, extension included
  QString modified;  // "2024-03-05 14:07:09", local time, so the text sorts by time
  QString path;      // absolute path of the item
};

// Every item of the folder that is not hidden and whose name does not end in "-journal" (any
// case); files of any kind and folders alike. Yields to background work between items.
QList<ListedFile> ListFolderForBrowser(const QString& folder);
// The modification time as the browser shows it.
QString BrowserDateText(const QDateTime& moment);

// The working copy of a cloud user's file: the user name as a plain file name with ".cwd"
// (characters that could leave the folder or hide the file written as %XX; a name too long for
// the file system by its SHA-256), in the cloud folder. Empty for a blank user name.
QString CloudWorkingCopyName(const QString& username);
// The path of that file in the folder; empty when there is none or it would lie elsewhere.
QString CloudWorkingCopyPath(const QString& cloudFolder, const QString& username);

}  // namespace Data
