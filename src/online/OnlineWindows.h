// Registers the windows of the user's service account with the window openers' registry, so
// the setup windows can open them by class name.
#pragma once

namespace Online {
void InstallOnlineWindows();
}  // namespace Online
