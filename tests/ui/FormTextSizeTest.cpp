// The text size on a hand-laid form: the point size each setting gives, and the room a caption
// walled by the field it names gets when its row has none left.
#include <gtest/gtest.h>

#include "ui/FieldRoom.h"
#include "ui/FormTextSize.h"

namespace {

TEST(FormTextSizeTest, largeAndLargerTakeFourteenPointsAndTheRestTheStyles) {
  const struct {
    qint64 setting;
    int points;
  } cases[] = {{0, 0}, {1, 14}, {2, 14}, {3, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(UI::FormTextPointSize(c.setting), c.points) << c.setting;
}

// The print window's column: captions 0..194 right-aligned, the fields beside them from 203,
// an account chooser above spanning both, a button right of a field. At the larger size
// "Checks on first page:" needs 217 and another caption 206.
TEST(FormTextSizeTest, aWalledCaptionPushesTheColumnOfFieldsRightAndTheFormGrows) {
  using UI::WidthPlace;
  const std::vector<WidthPlace> column = {
      {QRect(21, 37, 306, 20)},             // 0 the chooser across the form
      {QRect(0, 200, 195, 20), 217, true},  // 1 a caption lacking 22, no room on its left
      {QRect(203, 200, 100, 22)},           // 2 its field
      {QRect(0, 235, 195, 20), 190, true},  // 3 a caption that fits
      {QRect(203, 235, 100, 20)},           // 4 its field
      {QRect(236, 312, 30, 30)},            // 5 a button right of the column's start
      {QRect(0, 270, 195, 20), 206, true},  // 6 a caption lacking 11, widened with the strip
      {QRect(203, 270, 100, 20)},           // 7 its field
  };
  const UI::CaptionRoom room = UI::RoomForWalledCaptions(column);
  EXPECT_EQ(room.growth, 22);
  // Everything from 203 on 22 further right, the gap of 8 before each field kept.
  EXPECT_EQ(room.places, (std::vector<QRect>{QRect(21, 37, 328, 20), QRect(0, 200, 217, 20),
                                             QRect(225, 200, 100, 22), QRect(0, 235, 195, 20),
                                             QRect(225, 235, 100, 20), QRect(258, 312, 30, 30),
                                             QRect(0, 270, 206, 20), QRect(225, 270, 100, 20)}));

  // Blank room on its left is taken first: nothing moves but the caption.
  const std::vector<WidthPlace> roomLeft = {
      {QRect(0, 300, 20, 20)}, {QRect(40, 300, 150, 20), 170, true}, {QRect(200, 300, 80, 20)}};
  const UI::CaptionRoom left = UI::RoomForWalledCaptions(roomLeft);
  EXPECT_EQ(left.growth, 0);
  EXPECT_EQ(left.places, (std::vector<QRect>{QRect(0, 300, 20, 20), QRect(20, 300, 170, 20),
                                             QRect(200, 300, 80, 20)}));

  // Nothing beside a lacking caption (the rows' rule grows the form for it), or none lacking:
  // nothing moves.
  const std::vector<WidthPlace> alone = {{QRect(0, 0, 100, 20), 130, true},
                                         {QRect(0, 40, 100, 20), 90, true},
                                         {QRect(120, 40, 100, 20)}};
  const UI::CaptionRoom same = UI::RoomForWalledCaptions(alone);
  EXPECT_EQ(same.growth, 0);
  EXPECT_EQ(same.places, (std::vector<QRect>{QRect(0, 0, 100, 20), QRect(0, 40, 100, 20),
                                             QRect(120, 40, 100, 20)}));
}

// Choosers in a column ending at 325: one showing "Preset A" wider than its 100 widens into its
// row's blank room; one of long names stops at the form's edge; one walled by a button stops
// before it; one that fits stays.
TEST(FormTextSizeTest, aChooserWidensForItsWidestRowUpToTheFormsEdge) {
  using UI::WidthPlace;
  const std::vector<WidthPlace> controls = {
      {QRect(225, 10, 100, 20), 112},  // 0 the presets
      {QRect(225, 40, 100, 20), 400},  // 1 the fonts
      {QRect(225, 70, 60, 20), 90},    // 2 a chooser with a button right of it
      {QRect(290, 70, 30, 20)},        // 3 the button
      {QRect(225, 100, 100, 20), 80},  // 4 a chooser that fits
  };
  EXPECT_EQ(
      UI::RoomForChoosers(controls, 324),
      (std::vector<QRect>{QRect(225, 10, 100, 20), QRect(225, 40, 100, 20), QRect(225, 70, 65, 20),
                          QRect(290, 70, 30, 20), QRect(225, 100, 100, 20)}));
  EXPECT_EQ(UI::RoomForChoosers(controls, 348)[0], QRect(225, 10, 112, 20));
  EXPECT_EQ(UI::RoomForChoosers(controls, 348)[1], QRect(225, 40, 124, 20));
}

// Rows laid out 35 apart, 20 high, whose fields grow to 26: the blank between them takes the
// growth down to the 4 kept, nothing moves; a note growing from 103 to 190 sends the buttons 13
// below it down by 87 less the 9 their blank gives, and the form grows by that.
TEST(FormTextSizeTest, theBlankBetweenRowsTakesTheGrowthFirst) {
  const std::vector<UI::FieldPlace> fields = {
      {QRect(203, 200, 100, 20), 26},   // 0
      {QRect(203, 235, 100, 20), 26},   // 1, 15 below 0
      {QRect(203, 270, 100, 20), 26},   // 2
      {QRect(20, 482, 306, 103), 190},  // 3 the note
      {QRect(105, 598, 221, 32), 0},    // 4 the buttons, 13 below it
  };
  const UI::FieldRoom room = UI::RoomForLines(fields, 4);
  EXPECT_EQ(room.places, (std::vector<QRect>{QRect(203, 200, 100, 26), QRect(203, 235, 100, 26),
                                             QRect(203, 270, 100, 26), QRect(20, 482, 306, 190),
                                             QRect(105, 676, 221, 32)}));
  EXPECT_EQ(room.growth, 78);
  // Without a gap kept every row moves by all the rows above it grew: the entry windows' rule.
  const UI::FieldRoom tight = UI::RoomForLines(fields);
  EXPECT_EQ(tight.places[1], QRect(203, 241, 100, 26));
  EXPECT_EQ(tight.places[2], QRect(203, 282, 100, 26));
}

}  // namespace
