/*
 * Computes new places for a form's controls when its security chooser needs more width, and how
 * far the form must grow. It touches no widget: the caller applies the rectangles and the growth.
 * When nothing can or need change, the places come back as given with growth 0.
 */
#include "transactions/SecurityChooserRoom.h"

#include <algorithm>

#include "ui/FieldRoom.h"

namespace Transactions {

SecurityRoom RoomForSecurities(const std::vector<QRect>& controls, int chooser, int wanted,
                               int widestRight) {
  SecurityRoom out{controls, 0};
  if (chooser < 0 || size_t(chooser) >= controls.size() || controls[size_t(chooser)].isEmpty())
    return out;
  const QRect at = controls[size_t(chooser)];
  const int lacks = wanted - at.width();
  if (lacks <= 0) return out;
  int rightEdge = 0, leftMargin = at.left();
  for (const QRect& r : controls) {
    if (r.isEmpty()) continue;
    rightEdge = std::max(rightEdge, r.right());
    leftMargin = std::min(leftMargin, r.left());
  }
  // With the edge at 500, a lack of 60 and a limit of 540, the new edge is 540 and the growth 40.
  // A limit left of the present edge counts as that edge, so the form does not shrink.
  const int newRight = std::min(rightEdge + lacks, std::max(rightEdge, widestRight));
  if (newRight <= rightEdge) return out;
  std::vector<UI::AtRightEdge> how;
  for (const QRect& r : controls)
    how.push_back(r.left() == at.left() ? UI::AtRightEdge::Widens : UI::AtRightEdge::ByPlace);
  out.places = UI::KeepReachingRightEdge(controls, how, rightEdge, newRight, leftMargin);
  // A chooser short of the form's edge (something beside it on its right) widens no further
  // than its own lack.
  if (at.right() < rightEdge - 4) out.places[size_t(chooser)].setRight(at.right() + lacks);
  out.growth = newRight - rightEdge;
  return out;
}

}  // namespace Transactions
