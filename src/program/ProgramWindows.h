// The running program's windows: what every library registers in the window openers' registry
// at start-up. The application's main calls it once; tests of the program's own wiring call it
// too, so that what they open is what a user opens.
#pragma once

namespace Program {

// Registers every library's openers (after the application object exists).
void InstallProgramWindows();

}  // namespace Program
