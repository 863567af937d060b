// The turns of the main thread's event loop: a check for what another thread or process may have
// done (a write to the file by another connection) need not be made more than once a turn.
#pragma once

#include <QtGlobal>

namespace Platform {

// A count that moves each time the main thread's event loop is about to wait for events. 0 when
// it cannot be told (no application, or asked off the main thread): the caller then takes every
// call as a turn of its own.
quint64 LoopTurn();

}  // namespace Platform
