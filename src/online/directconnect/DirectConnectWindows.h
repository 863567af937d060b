// Registers the Direct Connect setup window with the window openers.
#pragma once

namespace DirectConnect {
void InstallDirectConnectWindows();
}
