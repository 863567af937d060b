// A consistent copy of the open data file under another name: exported through SQLCipher with
// the file's own key while no change is in progress, checked to open, then renamed over the
// target in one step, so that a failed copy never harms a file already at the target.
#pragma once

#include <QString>

namespace Data {

class CWDatabase;

// Whether two paths name one file: the same canonical path, or (when both exist) the same
// device and inode, as with a hard link or another spelling of the same folder.
bool IsSameFile(const QString& a, const QString& b);

struct DatabaseCopyResult {
  // 0 when the copy is in place; else an SQLite result code or a QFileDevice error code.
  int code = 0;
  QString message;
  bool ok() const { return code == 0; }
};

// Writes the open database to target with the database's key. Refused (without touching the
// target) when a transaction is open or the target is the open file itself.
DatabaseCopyResult CopyOpenDatabase(CWDatabase& database, const QString& target);

}  // namespace Data
