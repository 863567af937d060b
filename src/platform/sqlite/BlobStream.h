// Incremental reading and writing of one BLOB value in place, so a large document moves between
// a file and the database in chunks without ever being held whole in memory. The row must exist;
// a writer first gives the column its final length (zero bytes), then fills it.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

struct sqlite3_blob;
class QIODevice;

namespace Platform {

class SQLiteDatabase;

class BlobStream {
 public:
  // Opens table.column of the row for reading, or for writing too; isOpen() says whether it
  // worked (a NULL or non-BLOB value does not open), the database's error state why not.
  // Table and column are our own names, never outside text.
  BlobStream(SQLiteDatabase& db, const QString& table, const QString& column, qint64 rowId,
             bool writable);
  ~BlobStream();
  BlobStream(const BlobStream&) = delete;
  BlobStream& operator=(const BlobStream&) = delete;

  bool isOpen() const { return mBlob != nullptr; }
  qint64 size() const { return mSize; }
  // Reads or writes bytes at offset; false (the database's error state set) when the range
  // lies outside the value or the database fails.
  bool read(char* data, int length, qint64 offset);
  bool write(const char* data, int length, qint64 offset);
  void close();

 private:
  SQLiteDatabase& mDb;
  sqlite3_blob* mBlob = nullptr;
  qint64 mSize = 0;
};

namespace Blob {

// The default chunk, small enough that a copy loop can yield between chunks.
constexpr int kChunk = 1000;

// Sets table.column of the row to `size` zero bytes; false with the database's error set.
bool SetZeroBlob(SQLiteDatabase& db, const QString& table, const QString& column, qint64 rowId,
                 qint64 size);

enum class CopyResult { Ok, NoValue, ReadError, WriteError, LengthMismatch };

// Fills the value from the device until it ends; the device must give exactly the value's
// length. afterChunk (when given) runs after every chunk with the bytes done so far.
CopyResult WriteFrom(BlobStream& blob, QIODevice& in, int chunk = kChunk,
                     const std::function<void(qint64)>& afterChunk = {});
// Copies the whole value to the device.
CopyResult ReadTo(BlobStream& blob, QIODevice& out, int chunk = kChunk,
                  const std::function<void(qint64)>& afterChunk = {});

}  // namespace Blob

}  // namespace Platform
