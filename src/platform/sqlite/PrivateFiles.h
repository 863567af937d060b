// Files and folders only their owner can read: data files, their copies and journals, the
// preferences and the application's folders. Also keeps a process that may hold a key in memory
// from leaving it in a core dump.
#pragma once

#include <QString>

namespace Platform {

// Creates an empty file readable and writable by its owner only (0600). False when it exists
// already or cannot be made; an existing file is left as it is.
bool createPrivateFile(const QString& path);

// Creates the folder and any missing parent, each new one 0700; folders already there keep
// their permissions. True when the folder exists afterwards.
bool makePrivateFolders(const QString& path);

// The permissions every private file gets, and a folder.
constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kPrivateFolderMode = 0700;

// Stops the process from dumping core or being attached to by other programs of the same
// user, so a key in memory stays there. Done once; later calls do nothing.
void disableCoreDumps();

}  // namespace Platform
