/*
 * Collects the bytes in a hidden temporary file and puts it under the target's name in one step at
 * commit. The order is open, write, commit; resetting the QTemporaryFile before the rename deletes
 * it from the disk. A failure stays in mError until the next open and makes commit refuse, so the
 * two helpers at the end can report the outcome through error().
 */
#include "platform/files/ReplacingFile.h"

#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace Platform {

ReplacingFile::ReplacingFile(const QString& target)
    : mTarget(QFileInfo(target).absoluteFilePath()) {}

ReplacingFile::~ReplacingFile() { cancelWriting(); }

bool ReplacingFile::open() {
  cancelWriting();
  mError = QFileDevice::NoError;
  const QFileInfo info(mTarget);
  // A folder under the name would take the rename only when empty, and is never an export's.
  if (info.isDir() && !info.isSymLink()) {
    mError = QFileDevice::OpenError;
    return false;
  }
  // The same folder means the same file system, which rename needs. For "/tmp/a.csv" the template
  // is "/tmp/.a.csv.XXXXXX", whose X's Qt replaces to make a free name.
  mFile = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") +
                                           info.fileName() + QStringLiteral(".XXXXXX"));
  if (!mFile->open()) {
    mFile.reset();
    mError = QFileDevice::OpenError;
    return false;
  }
  return true;
}

QIODevice* ReplacingFile::device() const { return mFile.get(); }

QString ReplacingFile::writingName() const { return mFile ? mFile->fileName() : QString(); }

qint64 ReplacingFile::write(const QByteArray& bytes) {
  if (!mFile) return -1;
  const qint64 written = mFile->write(bytes);
  if (written != bytes.size()) mError = QFileDevice::WriteError;
  return written;
}

bool ReplacingFile::flush() {
  if (!mFile || !mFile->flush()) {
    mError = QFileDevice::WriteError;
    return false;
  }
  return true;
}

bool ReplacingFile::commit() {
  if (!mFile) {
    // Reached when open failed or was not called, and on a second commit; an error already
    // recorded is kept.
    if (mError == QFileDevice::NoError) mError = QFileDevice::OpenError;
    return false;
  }
  // The file's own error is asked too, since writers using device() bypass write(). Flush comes
  // before fsync, which sees only what has left Qt's buffer.
  if (mError == QFileDevice::NoError &&
      (mFile->error() != QFileDevice::NoError || !mFile->flush() || ::fsync(mFile->handle()) != 0))
    mError = QFileDevice::WriteError;
  if (mError != QFileDevice::NoError) {
    cancelWriting();
    return false;
  }
  // rename() replaces the directory entry, so a link under the name goes, not what it points to.
  if (std::rename(QFile::encodeName(mFile->fileName()).constData(),
                  QFile::encodeName(mTarget).constData()) != 0) {
    mError = QFileDevice::RenameError;
    cancelWriting();
    return false;
  }
  // The file now belongs to the target's name, so the reset below must only close it.
  mFile->setAutoRemove(false);
  mFile.reset();
  return true;
}

void ReplacingFile::cancelWriting() { mFile.reset(); }

QFileDevice::FileError WriteWholeFile(const QString& target, const QByteArray& bytes) {
  ReplacingFile out(target);
  if (out.open()) {
    out.write(bytes);
    out.commit();
  }
  return out.error();
}

QFileDevice::FileError CopyWholeFile(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return QFileDevice::ReadError;
  ReplacingFile out(target);
  if (!out.open()) return out.error();
  while (!in.atEnd()) {
    const QByteArray piece = in.read(qint64(1) << 20);
    // Returning early destroys `out`, which drops the partial copy and leaves the target
    // untouched.
    if (in.error() != QFileDevice::NoError) return QFileDevice::ReadError;
    if (out.write(piece) != piece.size()) return out.error();
  }
  out.commit();
  return out.error();
}

}  // namespace Platform
