// The customize window's room: how wide its two columns of lists are and how high a list is so
// that it ends at a whole row. Pure, so the rules are checked without a window.
#pragma once

namespace CustomizeLayout {

struct Widths {
  int left = 0, right = 0;
};

// Each column of lists at its design width at least, grown to what its widest row needs to read
// whole, while the window's growth stays within `spare` (what the screen leaves beside the window
// at its design width). Short of room, the columns share the spare by what each lacks.
Widths ListWidths(int leftNeeds, int rightNeeds, int designWidth, int spare);

// The height of a list of `design` height or less whose rows below its heading and frame
// (`chrome`) fill it with whole rows, so no row is cut at its end.
int WholeRowsHeight(int design, int chrome, int rowHeight);

// The height of each of the two rows of lists in a window `designWindow` high with lists of
// `design` height, on a screen whose free area leaves `freeHeight` for the window inside its
// frame: the design where the window fits, else the two rows give way alike by what it lacks,
// never below `least` (the controls under the lists and their buttons stay in view).
int ListHeightOnScreen(int design, int designWindow, int freeHeight, int least);

}  // namespace CustomizeLayout
