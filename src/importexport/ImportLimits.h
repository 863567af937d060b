// The one length cap of every import reader: a line of a line-based format, a field of a
// delimited one and a text of a markup one are kept up to this many characters, so that no
// outside file can make a name, memo or number of any length.
#pragma once

#include <QtGlobal>

namespace ImportExport {

inline constexpr qsizetype kMaxImportTextLength = 65536;

}  // namespace ImportExport
