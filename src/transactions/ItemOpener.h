// The one opener of item editors as the running program installs it: transactions here, the
// account and category editors through their library, and the notice for kinds not built.
#pragma once

#include "ui/ItemWindows.h"

namespace Transactions {

// Kind 1: the host chosen for the request, shown modally (or recorded unseen), answering its
// result code; 1 when an inline editor already lies over the same window (the list is then
// scrolled to it) or no host is available.
qint64 OpenTransactionItem(const UI::ItemWindowRequest& request);

// Every kind: 0-7 as the editors answer, 0 for a kind outside 0 to 7.
qint64 OpenItem(const UI::ItemWindowRequest& request);

// Installs OpenItem as UI::OpenItemWindow's opener; the application calls it once at start-up,
// after the entity windows are installed.
void InstallTransactionWindows();

}  // namespace Transactions
