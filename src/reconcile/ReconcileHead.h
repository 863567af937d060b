// The working window's head above its list: the five figure boxes with the help button, the row
// of buttons and the Select all row. The design's places wherever the window holds them; in a
// narrower window the first laying that holds every box whole and every caption whole (the
// buttons' padding gives way first): the help button at the figures' row end, then the figures
// in two rows, then the buttons in two, the finishing ones on a row of their own at the right.
// Each laying moves what stands below it down by the rows it adds; the list takes the rest.
#pragma once

#include <QRect>
#include <array>

#include "platform/anchors/RowRoom.h"

namespace Reconcile {

// The head as the design places it (in the window's coordinates at the design size) and what
// its captions need.
struct Head {
  QSize design;                                     // the window's design size
  std::array<QRect, 5> figures;                     // the figure boxes, in reading order
  QRect help;                                       // the help button, right of the figures
  std::array<QRect, 8> buttons;                     // Add … Print, Finish later, Finish now
  std::array<Platform::RowRoom::Control, 8> faces;  // their captions, ends, padding and gaps
  QRect selectAll;
  QRect hideCleared;
  int hideClearedLeast = 0;  // its box and caption whole
  QRect list;
  int listLeast = 0;  // the list's heading and a few rows
};

struct HeadLaying {
  int firstRow;       // figure boxes on the first row, the others on a second one below it
  bool helpAtDesign;  // the help button at its design's place, else at the row's right end
  bool buttonsInTwo;  // the finishing buttons on a row of their own under the others
};

// The first is the design's.
inline constexpr HeadLaying kHeadLayings[] = {
    {5, true, false}, {5, false, false}, {3, false, false}, {3, false, true}};

struct HeadPlaces {
  int laying = 0;    // into kHeadLayings
  bool fits = true;  // false: the window is narrower than the last laying needs
  std::array<QRect, 5> figures;
  QRect help;
  std::array<QRect, 8> buttons;
  QRect selectAll;
  QRect hideCleared;
  int listTop = 0;
};

// The least width of the window that holds the laying whole.
int LeastWidth(const Head& head, const HeadLaying& laying);

// The narrowest width at which some laying holds the head whole.
int LeastWidth(const Head& head);

// The head laid out in a window `width` wide: the first laying that fits, else the last.
HeadPlaces LayHead(const Head& head, int width);

// The least height of a window `width` wide: the head as laid out there, the list at its least
// under it and the design's margin at the foot; never more than the design's height.
int LeastHeight(const Head& head, int width);

// The window's size over its owner (`owner`, inside its frame; 0 across or down with none in
// sight) where the screen's free area less the window's frame is `room`: `wanted` (the design
// grown for the list's texts, or a stored frame) no larger than either, never under what the
// head needs laid out at its least (ExtentBesideOwner).
QSize SizeBesideOwner(const Head& head, const QSize& wanted, const QSize& owner, const QSize& room);

}  // namespace Reconcile
