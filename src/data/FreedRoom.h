// The room a long job over the file freed goes back to the system once the program rests: the
// file's pages the job read into the connection's page cache (which would keep them for as long
// as the file is open, while the job's window holds its own values), and what the job freed,
// which the allocator would keep for the program between blocks still in use. A burst of jobs
// (a refill after each of several entries, a sort after a search) gives it back once, at its end.
#pragma once

#include <memory>

namespace Data {

class CWDatabase;

// After a job over `db`: its page cache is let go of once the program rests, if the file is
// still open then, and the allocator's free pages go back with it.
void GiveBackFreedRoomAtRest(const std::shared_ptr<CWDatabase>& db);

}  // namespace Data
