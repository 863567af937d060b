/*
 * Packs the buttons from the left margin at the widths RowRoom fits to the room, then, if every
 * one is shown, pushes those from endsFrom on towards the right margin, last first.
 */
#include "reconcile/ReconcileButtonRow.h"

#include <algorithm>

namespace Reconcile {

std::vector<ButtonPlace> ButtonRow(std::span<const Platform::RowRoom::Control> buttons,
                                   size_t endsFrom, int left, int right) {
  constexpr int kGap = 6;
  const Platform::RowRoom::Fitted f =
      Platform::RowRoom::GiveWay(buttons, kGap, std::max(0, right - left));
  const auto gapAfter = [&](size_t i) {
    return buttons[i].gapAfter >= 0 ? buttons[i].gapAfter : kGap;
  };
  std::vector<ButtonPlace> row(buttons.size());
  int x = left;
  for (size_t i = 0; i < buttons.size(); ++i) {
    row[i].width = f.widths[i];
    row[i].shown = int(i) < f.shown;
    row[i].left = x;
    x += f.widths[i] + gapAfter(i);
  }
  // Every button shown: the end ones moved up to the right margin, the spare before them.
  if (f.shown == int(buttons.size()) && endsFrom < buttons.size()) {
    int end = right;
    for (size_t i = buttons.size(); i-- > endsFrom;) {
      // Held at its packed place or right of it. In a row from 0 to 300, two buttons 80 wide, the
      // second an end one, move that one from 86 to 220.
      const int at = std::max(row[i].left, end - row[i].width);
      row[i].left = at;
      end = at - (i > 0 ? gapAfter(i - 1) : 0);
    }
  }
  return row;
}

}  // namespace Reconcile
