// The turns of the main thread's event loop: what another thread or process did (a write to the
// file by another connection) can reach the program's own work only once the loop waited.
#pragma once

#include <QtGlobal>

namespace Platform {

// A count that moves each time the main thread's event loop is about to wait for events. 0 when
// it cannot be told (no application, or asked off the main thread): the caller then takes every
// call as a turn of its own.
quint64 LoopTurn();

}  // namespace Platform
