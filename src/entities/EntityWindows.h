// Puts the editors and list windows of accounts and categories into the running program: the
// Tools menu's list windows and the item opener's account, category and payee kinds.
#pragma once

namespace Entities {

// The application calls it once at start-up, after the application object exists.
void InstallEntityWindows();

}  // namespace Entities
