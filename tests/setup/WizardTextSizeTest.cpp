// The new-file wizard's room at the larger text sizes: the steps take the largest step's need,
// and the wizard's frame follows them.
#include <gtest/gtest.h>

#include "setup/WizardTextSize.h"

namespace {

// The steps are 732 × 261 in the design; a step needs its lowest control and 10 below it.
TEST(WizardTextSizeTest, theStepsTakeTheLargestStepsNeedNeverLessThanTheDesign) {
  EXPECT_EQ(Setup::WizardStepNeed(732, 277), QSize(732, 288));
  const QSize design(732, 261);
  const struct {
    const char* steps;
    std::vector<QSize> needs;
    QSize size;
  } cases[] = {
      {"every step within the design", {{732, 226}, {732, 250}}, {732, 261}},
      {"a note on a third line", {{732, 226}, {732, 288}, {732, 240}}, {732, 288}},
      {"a heading wider and another step taller", {{760, 226}, {732, 288}}, {760, 288}},
      {"no step fitted", {}, {732, 261}},
  };
  for (const auto& c : cases) EXPECT_EQ(Setup::WizardStepSize(design, c.needs), c.size) << c.steps;
}

// The design's frame: the heading band across the top with its step line on the right, the line
// under the steps across, the icon, Back and Next on the right below, help and Cancel on the left
// below.
TEST(WizardTextSizeTest, theFrameWidensAcrossMovesOnTheRightAndGoesDownBelow) {
  const std::vector<Setup::WizardFramePart> parts = {
      {QRect(0, 0, 732, 53), true, false, false},      // the band
      {QRect(529, 20, 170, 20), false, true, false},   // "Step 1 / 7"
      {QRect(20, 315, 690, 4), true, false, true},     // the line
      {QRect(659, 325, 57, 57), false, true, true},    // the icon
      {QRect(14, 341, 34, 20), false, false, true},    // help
      {QRect(53, 339, 100, 22), false, false, true},   // Cancel
      {QRect(426, 339, 100, 22), false, true, true},   // Back
      {QRect(538, 339, 100, 22), false, true, true}};  // Next
  std::vector<QRect> design;
  for (const auto& p : parts) design.push_back(p.at);
  EXPECT_EQ(Setup::WizardFramePlaces(parts, {0, 0}), design);
  EXPECT_EQ(Setup::WizardFramePlaces(parts, {-5, -8}), design) << "never less than the design";
  EXPECT_EQ(
      Setup::WizardFramePlaces(parts, {0, 27}),
      (std::vector<QRect>{QRect(0, 0, 732, 53), QRect(529, 20, 170, 20), QRect(20, 342, 690, 4),
                          QRect(659, 352, 57, 57), QRect(14, 368, 34, 20), QRect(53, 366, 100, 22),
                          QRect(426, 366, 100, 22), QRect(538, 366, 100, 22)}));
  EXPECT_EQ(
      Setup::WizardFramePlaces(parts, {40, 27}),
      (std::vector<QRect>{QRect(0, 0, 772, 53), QRect(569, 20, 170, 20), QRect(20, 342, 730, 4),
                          QRect(699, 352, 57, 57), QRect(14, 368, 34, 20), QRect(53, 366, 100, 22),
                          QRect(466, 366, 100, 22), QRect(578, 366, 100, 22)}));
}

}  // namespace
