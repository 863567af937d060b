#include "platform/services/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  // Walks every arena, not only the main one, and gives back free pages inside each, not
  // only those at its top.
  malloc_trim(0);
#endif
}

}  // namespace Platform
