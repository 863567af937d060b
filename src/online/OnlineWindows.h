// Registers the windows of the bank-connection service with the window openers' registry, so
// the setup windows, the importers, the reconcile window and the e-mail can open them by name.
#pragma once

namespace CWConnect {
void InstallOnlineWindows();
}  // namespace CWConnect
