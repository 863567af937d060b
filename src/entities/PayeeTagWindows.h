// Puts the payee and tag windows into the running program: the Tools menu's Payees and Tags
// list windows and the item opener's payee kind.
#pragma once

namespace Entities {

// The application calls it once at start-up, after InstallEntityWindows.
void InstallPayeeTagWindows();

}  // namespace Entities
