// The room a long job over the file freed goes back to the system once the program rests: the
// file's pages the job read into the connection's page cache (which would keep them for as long
// as the file is open, while the job's window holds its own values), and what the job freed,
// which the allocator would keep for the program between blocks still in use. A burst of jobs
// (a refill after each of several entries, a sort after a search) gives it back once, at its end.
#pragma once

#include <QtGlobal>
#include <memory>

struct sqlite3;

namespace Data {

class CWDatabase;

// After a job over `db`: its page cache is let go of once the program rests, if the file is
// still open then, and the allocator's free pages go back with it.
void GiveBackFreedRoomAtRest(const std::shared_ptr<CWDatabase>& db);

// Before a long read that makes many rows, such as a whole register's: the file's pages `db`
// holds and the allocator's free pages go back at once, so that the rows made next take room
// the program gave back instead of standing beside what it still held (the start's and a
// refresh's peaks). Costs the walk GiveBackFreedMemory costs.
void GiveBackFreedRoomNow(CWDatabase& db);

// While it lives, the connection's page cache holds at most `pages` pages; the pages beyond them
// are let go of at once, and at its end the pages the read left go too and the connection's own
// cache size comes back. For a read that walks every row of the file and visits each page about
// once: the program's large cache would keep every page it read resident for the whole read,
// and what the read left in the small one would stand under the rows it made until the
// program rests.
class SmallPageCache {
 public:
  SmallPageCache(CWDatabase& db, int pages);
  ~SmallPageCache();
  SmallPageCache(const SmallPageCache&) = delete;
  SmallPageCache& operator=(const SmallPageCache&) = delete;

 private:
  sqlite3* mHandle;
  qint64 mSize;  // the cache size the connection had, as its pragma answers it
};

}  // namespace Data
