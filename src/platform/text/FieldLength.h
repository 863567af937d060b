// The longest text one field of an imported file keeps: a line of a text file, a cell, an
// element's value. A longer one is cut there.
#pragma once

#include <QtGlobal>

namespace Platform {

inline constexpr qsizetype kMaxFieldLength = 65536;

}  // namespace Platform
