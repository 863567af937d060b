// The application's appearance. Qt 6.4 has no colour-scheme call, so the light appearance is
// Fusion with its own light palette, the dark one Fusion with a dark palette, and following
// the system puts back the style and palette the platform gave at start.
#pragma once

namespace modAppAppearance {

// The values of macOSAppAppearance: 1 light, 2 dark, anything else the system's.
enum NSAppearanceType { kSystem = 0, kLight = 1, kDark = 2 };

bool IsDarkModeSupported();
// Sets the appearance of the whole application.
void setmacOSAppAppearance(int value);

}  // namespace modAppAppearance
