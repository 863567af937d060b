// The one length cap of every import reader: a line of a line-based format, a field of a
// delimited one and a text of a markup one are kept up to this many characters, so that no
// outside file can make a name, memo or number of any length. The markup reader below this
// layer keeps the same cap.
#pragma once

#include "platform/text/FieldLength.h"

namespace ImportExport {

inline constexpr qsizetype kMaxImportTextLength = Platform::kMaxFieldLength;

}  // namespace ImportExport
