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

// The room the window takes its size within: its screen's free area inside its frame, no more
// than its owner's own size where that is smaller (a window opened from a small owner stays
// within it, centred over it, its lists giving way), never less than `design` wide, so the
// owner's width takes nothing from the design. No owner (0): the screen's.
struct Room {
  int spare = 0;       // what the window may grow past its design width
  int freeHeight = 0;  // the height its lists give way to
};
Room RoomWithin(int designWidth, int screenWidth, int screenHeight, int ownerWidth,
                int ownerHeight);

}  // namespace CustomizeLayout
