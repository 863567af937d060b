// The one way the program writes a whole file to a name the user chose (exports, PDF, printing
// to a file, backups): the bytes go to a new file beside the target, which is then renamed over
// the target's name. A symbolic link planted under that name is replaced itself, never written
// through, a failed write leaves an older file whole, and the file is the user's only (0600).
// In a sticky folder such as /tmp a name another user holds cannot be replaced: the write fails.
#pragma once

#include <QFileDevice>
#include <QString>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace Platform {

class ReplacingFile {
 public:
  explicit ReplacingFile(const QString& target);
  // Drops what was written unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the new file beside the target; false when the folder takes none.
  bool open();
  // The open file to write into (a PDF writer's device, say); nullptr before open.
  QIODevice* device() const;
  // The name of the new file while it is written, for writers that open a file by name.
  QString writingName() const;
  qint64 write(const QByteArray& bytes);
  // Hands what was written to the file, for a writer that opens it by name; false on failure.
  bool flush();
  // Flushes the bytes to the disk and renames them over the target; false (the target left
  // as it was) on any failure.
  bool commit();
  void cancelWriting();
  QFileDevice::FileError error() const { return mError; }
  QString target() const { return mTarget; }

 private:
  QString mTarget;
  std::unique_ptr<QTemporaryFile> mFile;
  QFileDevice::FileError mError = QFileDevice::NoError;
};

// Writes the bytes as the whole file; NoError on success.
QFileDevice::FileError WriteWholeFile(const QString& target, const QByteArray& bytes);
// Writes the source file's bytes as the whole target, a piece at a time; NoError on success.
QFileDevice::FileError CopyWholeFile(const QString& source, const QString& target);

}  // namespace Platform
