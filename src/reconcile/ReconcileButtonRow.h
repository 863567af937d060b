// The working window's row of buttons between the window's margins (the list's edges): the
// finishing buttons at the row's right end, as the list ends there, the others from its left;
// where the row is short of room their padding gives way first, then their captions (RowRoom).
#pragma once

#include <span>
#include <vector>

#include "platform/anchors/RowRoom.h"

namespace Reconcile {

struct ButtonPlace {
  int left = 0;
  int width = 0;
  bool shown = true;
};

// The buttons' places in the row from `left` to `right` (one past its last pixel), in their
// order; those from `endsFrom` on end at `right`. Each keeps the gap after it its control names,
// the gap before the end ones at least.
std::vector<ButtonPlace> ButtonRow(std::span<const Platform::RowRoom::Control> buttons,
                                   size_t endsFrom, int left, int right);

}  // namespace Reconcile
