// The item openers this library registers: the transaction editor and the check-number preset.
#pragma once

#include "ui/ItemWindows.h"

namespace Transactions {

// Kind 1: the host chosen for the request, shown modally (or recorded unseen), answering its
// result code; 1 when an inline editor already lies over the same window (the list is then
// scrolled to it) or no host is available.
qint64 OpenTransactionItem(const UI::ItemWindowRequest& request);

// Kind 6: the window that adds a check-number preset, shown modally; its result code.
qint64 OpenNumberItem(const UI::ItemWindowRequest& request);

// Registers both openers; the application calls it once at start-up.
void InstallTransactionWindows();

}  // namespace Transactions
