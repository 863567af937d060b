// A private folder held by its descriptor, so that what is made and removed in it stays in it
// whatever its name comes to name meanwhile: a folder swapped for a link between the check and
// the use, or a folder inside swapped for a link while it is emptied, reaches nothing outside.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace Platform {

class HeldFolder {
 public:
  // The folder at `path` itself, made (0700) when missing: never what a link there names (a
  // link or a file in its place is removed first), and only a folder of this user, which then
  // only the user may enter. Null when there is none such.
  static std::unique_ptr<HeldFolder> OpenPrivate(const QString& path);
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  // A path that reaches the held folder through its descriptor, whatever is at its name now;
  // what is given a path inside it (a download, a database) works in this folder.
  QString Path() const;
  // A new empty file of the folder, the user's only (0600), made through the descriptor and
  // never through a link; its path through the descriptor, or empty when it cannot be made.
  QString CreateFile(const QString& name);
  // Removes the entry of that name (a path inside the folder is taken by its name), and when it
  // is a folder everything in it, through the descriptor; "." and ".." are no entry.
  void Remove(const QString& nameOrPath);

 private:
  explicit HeldFolder(int fd) : mFd(fd) {}
  int mFd;
};

// Removes the entry `name` of the folder open as `folderFd`, and when it is a folder everything
// in it, walking by descriptors: each folder is opened relative to the one holding it and never
// through a link, a link is removed itself, and a folder of this user that is read-only is made
// writable by its own descriptor first. What cannot be removed is passed over. `beforeEntry`,
// for tests, runs before each entry inside a folder is opened.
void RemoveEntryAt(int folderFd, const QByteArray& name,
                   const std::function<void(const QByteArray& entry)>& beforeEntry = {});

// The same for every name of `names` in the folder at `folder`.
void RemoveEntries(const QString& folder, const QStringList& names,
                   const std::function<void(const QByteArray& entry)>& beforeEntry = {});

}  // namespace Platform
