#include "data/FreedRoom.h"

#include <sqlite3.h>

#include "data/CWDatabase.h"
#include "platform/services/FreedMemory.h"

namespace Data {

void GiveBackFreedRoomAtRest(const std::shared_ptr<CWDatabase>& db) {
  Platform::GiveBackFreedMemoryAtRest([file = std::weak_ptr<CWDatabase>(db)] {
    if (const std::shared_ptr<CWDatabase> open = file.lock())
      sqlite3_db_release_memory(open->handle());
    // The pages let go lie between blocks still in use: after a register's fill they come to
    // less than the allocator's own measure of what is worth the walk, yet some 3 MiB of the
    // program's resident set at rest after its start.
    Platform::GiveBackFreedMemory();
  });
}

void GiveBackFreedRoomNow(CWDatabase& db) {
  if (db.handle()) sqlite3_db_release_memory(db.handle());
  Platform::GiveBackFreedMemory();
}

namespace {

// The pragma's own answer: pages when positive, KiB when negative; 0 without a connection.
qint64 cacheSize(sqlite3* h) {
  sqlite3_stmt* st = nullptr;
  qint64 size = 0;
  if (h && sqlite3_prepare_v2(h, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    size = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  return size;
}

void setCacheSize(sqlite3* h, qint64 size) {
  const QByteArray pragma = "PRAGMA cache_size = " + QByteArray::number(size);
  sqlite3_exec(h, pragma.constData(), nullptr, nullptr, nullptr);
}

}  // namespace

SmallPageCache::SmallPageCache(CWDatabase& db, int pages)
    : mHandle(db.handle()), mSize(cacheSize(mHandle)) {
  if (mSize != 0) setCacheSize(mHandle, pages);
}

SmallPageCache::~SmallPageCache() {
  if (mSize == 0) return;
  // The pages a read over every row left are of no use to the next read.
  sqlite3_db_release_memory(mHandle);
  setCacheSize(mHandle, mSize);
}

}  // namespace Data
