/*
 * Moves one value between SQLite and a QIODevice through SQLite's incremental blob interface. A
 * write runs SetZeroBlob to fix the length, opens a writable BlobStream and hands it to WriteFrom;
 * ReadTo copies the other way. The size is taken once at opening and bounds both copy loops,
 * because a blob handle can overwrite bytes but not change the length. The stream keeps a
 * reference to the SQLiteDatabase, which must outlive it.
 */
#include "platform/sqlite/BlobStream.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QIODevice>

#include "platform/sqlite/SQLiteDatabase.h"

namespace Platform {

namespace {

// Prefers the connection's own code and falls back to rc when the connection holds none; without a
// handle the text comes from rc alone.
void reportFailure(SQLiteDatabase& db, int rc) {
  sqlite3* h = db.handle();
  const int code = h ? sqlite3_errcode(h) : rc;
  db.setError(code != SQLITE_OK ? code : rc, h ? QString::fromUtf8(sqlite3_errmsg(h))
                                                : QString::fromUtf8(sqlite3_errstr(rc)));
}

}  // namespace

BlobStream::BlobStream(SQLiteDatabase& db, const QString& table, const QString& column,
                       qint64 rowId, bool writable)
    : mDb(db) {
  if (!db.handle()) {
    db.setError(SQLITE_MISUSE, QStringLiteral("No database connection"));
    return;
  }
  const int rc = sqlite3_blob_open(db.handle(), "main", table.toUtf8().constData(),
                                   column.toUtf8().constData(), rowId, writable ? 1 : 0, &mBlob);
  if (rc != SQLITE_OK) {
    // Reported before the close below: the error text belongs to the connection, and a later
    // SQLite call may replace it.
    reportFailure(db, rc);
    sqlite3_blob_close(mBlob);  // a failed open may still hand back a handle
    mBlob = nullptr;
    return;
  }
  mSize = sqlite3_blob_bytes(mBlob);
  db.clearError();
}

BlobStream::~BlobStream() { close(); }

void BlobStream::close() {
  if (!mBlob) return;
  sqlite3_blob_close(mBlob);
  mBlob = nullptr;
}

bool BlobStream::read(char* data, int length, qint64 offset) {
  // SQLite takes the offset as an int, so a larger one is refused here rather than cut by the
  // cast.
  if (!mBlob || offset < 0 || offset > INT_MAX) return false;
  const int rc = sqlite3_blob_read(mBlob, data, length, int(offset));
  if (rc != SQLITE_OK) reportFailure(mDb, rc);
  return rc == SQLITE_OK;
}

bool BlobStream::write(const char* data, int length, qint64 offset) {
  if (!mBlob || offset < 0 || offset > INT_MAX) return false;
  const int rc = sqlite3_blob_write(mBlob, data, length, int(offset));
  if (rc != SQLITE_OK) reportFailure(mDb, rc);
  return rc == SQLITE_OK;
}

namespace Blob {

bool SetZeroBlob(SQLiteDatabase& db, const QString& table, const QString& column, qint64 rowId,
                 qint64 size) {
  // Names cannot be bound as parameters, so they go into the text; size and row id are bound. An
  // UPDATE that matches no row is no error to SQLite, so true does not prove that the row exists.
  db.SQLExecute(QStringLiteral("UPDATE %1 SET %2 = zeroblob(?) WHERE rowid = ?")
                    .arg(table, column),
                {size, rowId});
  return !db.Error();
}

CopyResult WriteFrom(BlobStream& blob, QIODevice& in, int chunk,
                     const std::function<void(qint64)>& afterChunk) {
  if (!blob.isOpen()) return CopyResult::NoValue;
  QByteArray buffer(chunk, Qt::Uninitialized);
  qint64 done = 0;
  for (;;) {
    const qint64 n = in.read(buffer.data(), chunk);
    if (n < 0) return CopyResult::ReadError;
    if (n == 0) break;
    // Checked before writing, so nothing goes past the end. With a chunk of 1000 and a value of
    // 2500, reads of 1000, 1000 and 500 end in Ok; a third read of 600 gives LengthMismatch, with
    // the first 2000 bytes already written.
    if (done + n > blob.size()) return CopyResult::LengthMismatch;
    if (!blob.write(buffer.constData(), int(n), done)) return CopyResult::WriteError;
    done += n;
    if (afterChunk) afterChunk(done);
  }
  return done == blob.size() ? CopyResult::Ok : CopyResult::LengthMismatch;
}

CopyResult ReadTo(BlobStream& blob, QIODevice& out, int chunk,
                  const std::function<void(qint64)>& afterChunk) {
  if (!blob.isOpen()) return CopyResult::NoValue;
  QByteArray buffer(chunk, Qt::Uninitialized);
  // The chunk must be at least 1, or done would never advance. The last piece is cut to what is
  // left: 2500 bytes go as 1000, 1000 and 500.
  for (qint64 done = 0; done < blob.size();) {
    const int n = int(qMin<qint64>(chunk, blob.size() - done));
    if (!blob.read(buffer.data(), n, done)) return CopyResult::ReadError;
    if (out.write(buffer.constData(), n) != n) return CopyResult::WriteError;
    done += n;
    if (afterChunk) afterChunk(done);
  }
  return CopyResult::Ok;
}

}  // namespace Blob

}  // namespace Platform
