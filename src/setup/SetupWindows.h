// Installing the welcome window and the windows its wizard opens (the new-reminder and
// new-budget editors, the QIF import assistant) behind the openers of the lower libraries.
#pragma once

namespace Setup {

// Called once at start-up, after the editors of the lower libraries have installed theirs.
void InstallSetupWindows();

}  // namespace Setup
