// The new-file wizard at the text size the user chose: each step is a hand-laid form of its own
// and takes the size as the other forms do; the steps then share the largest step's size, and
// the wizard's frame (its heading band, the line and the buttons under the steps) makes room for
// them.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace Setup {

// The room a step fitted to the text size needs: its width, and its lowest control with the
// margin the steps keep below their lists.
QSize WizardStepNeed(int width, int lowestBottom);

// The steps' size once each was fitted (`needs`, in any order): the design's, grown to hold
// the largest of them, never smaller than the design.
QSize WizardStepSize(const QSize& design, const std::vector<QSize>& needs);

// One control of the wizard's frame: where the design puts it, and how it follows the steps as
// they grow: across the wizard (it widens), hung on its right edge (it moves right), and under
// the steps (it moves down).
struct WizardFramePart {
  QRect at;
  bool across = false;
  bool right = false;
  bool below = false;
};

// Each part's place once the steps grew by `grownBy` (width, height); never less than the
// design's.
std::vector<QRect> WizardFramePlaces(const std::vector<WizardFramePart>& parts,
                                     const QSize& grownBy);

}  // namespace Setup
