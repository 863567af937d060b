#include "data/FreedRoom.h"

#include <sqlite3.h>

#include "data/CWDatabase.h"
#include "platform/services/FreedMemory.h"

namespace Data {

void GiveBackFreedRoomAtRest(const std::shared_ptr<CWDatabase>& db) {
  Platform::GiveBackFreedMemoryAtRest([file = std::weak_ptr<CWDatabase>(db)] {
    if (const std::shared_ptr<CWDatabase> open = file.lock())
      sqlite3_db_release_memory(open->handle());
  });
}

}  // namespace Data
