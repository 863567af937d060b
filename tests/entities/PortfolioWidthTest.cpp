// The portfolio's width at its opening over the states a user reopens it in: fresh, with a
// width it chose itself, with one the user dragged, with one stored before whose it was was
// said; at each text size (its columns needing more room), on a small laptop's screen and a
// laptop's.
#include <gtest/gtest.h>

#include "entities/investments/PortfolioWidth.h"

namespace {

using Investments::OpeningWidth;
using Investments::PortfolioOpeningWidth;
using Investments::PortfolioWidthAtOpen;
using Investments::WidthOwner;

constexpr int kDesigned = 841;
// The window is 45 wider than its list's columns' room: 841 wide they have 796.
constexpr int kFrameOfList = 45;

TEST(PortfolioWidthTest, aWidthTheWindowChoseIsChosenAgainForTheTextsAndTheUsersHolds) {
  // What the columns need with every text whole: at the normal size 12 beyond the designed
  // room, 104 at Large, 234 at Larger.
  const int need[] = {808, 900, 1030};
  // The screens' room for the window's own area, the frame's 2 taken off.
  const int room1024 = 1022, room1366 = 1364;
  const struct {
    const char* state;
    bool stored;
    int storedWidth;
    WidthOwner owner;
    int widths1024[3], widths1366[3];  // at normal, Large, Larger
  } cases[] = {
      // 841 + 12, 841 + 104, 841 + 234 within the screen.
      {"fresh", false, 0, WidthOwner::Unsaid, {853, 945, 1022}, {853, 945, 1075}},
      // Stored at the normal size and never dragged: as fresh.
      {"own width of the normal size",
       true,
       853,
       WidthOwner::Window,
       {853, 945, 1022},
       {853, 945, 1075}},
      // Stored at Larger on the wide screen: narrower again at the smaller sizes.
      {"own width of Larger", true, 1075, WidthOwner::Window, {853, 945, 1022}, {853, 945, 1075}},
      // Dragged: held, whatever the texts need.
      {"dragged narrower", true, 845, WidthOwner::User, {845, 845, 845}, {845, 845, 845}},
      {"dragged wider", true, 1010, WidthOwner::User, {1010, 1010, 1010}, {1010, 1010, 1010}},
      // Stored before it was said whose: kept at the least, widened for what the texts lack.
      {"unsaid 853", true, 853, WidthOwner::Unsaid, {853, 945, 1022}, {853, 945, 1075}},
      {"unsaid 1010", true, 1010, WidthOwner::Unsaid, {1010, 1010, 1022}, {1010, 1010, 1075}},
  };
  for (const auto& c : cases)
    for (int size = 0; size < 3; ++size) {
      SCOPED_TRACE(std::string(c.state) + ", text size " + std::to_string(size));
      const OpeningWidth opening =
          PortfolioOpeningWidth(c.stored, c.storedWidth, c.owner, kDesigned);
      EXPECT_EQ(PortfolioWidthAtOpen(opening, kFrameOfList, need[size], room1024),
                c.widths1024[size]);
      EXPECT_EQ(PortfolioWidthAtOpen(opening, kFrameOfList, need[size], room1366),
                c.widths1366[size]);
    }
}

// At the close: the width it opened at or widened to is its own; any other width, or any while
// it keeps the user's, the user gave. Stored and read back, whose it is survives; a value the
// program never wrote reads as unsaid.
TEST(PortfolioWidthTest, theCloseStoresWhoseTheWidthIs) {
  const struct {
    qint64 stored;
    int widthSet;
    WidthOwner owner;
  } cases[] = {{853, 853, WidthOwner::Window},
               {900, 853, WidthOwner::User},
               {853, -1, WidthOwner::User},
               {1022, 1022, WidthOwner::Window}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " set " + std::to_string(c.widthSet));
    EXPECT_EQ(Investments::WidthOwnerToStore(c.stored, c.widthSet), c.owner);
    EXPECT_EQ(Investments::WidthOwnerOf(Investments::WidthOwnerValue(c.owner)), c.owner);
  }
  for (const qint64 foreign : {qint64(-999999999), qint64(2), qint64(-1)})
    EXPECT_EQ(Investments::WidthOwnerOf(foreign), WidthOwner::Unsaid) << foreign;
}

// The row below the list, left to right: "Account:", its chooser, "Show investments:" (aligned
// right), its chooser, as the design places them; at the normal size, at Large with the
// captions' and choosers' taller lines and a wider "Account:", with longer translations of
// the right-aligned caption, one the blank before it holds and one it does not, and with an
// account name its chooser is too narrow for.
TEST(PortfolioWidthTest, theRowBelowTheListGivesItsCaptionsTheirTextAndItsControlsTheirLines) {
  using Investments::FootControl;
  struct Case {
    const char* state;
    int captionLine, chooserLine, accountText, showText;
    std::vector<QRect> expected;
    int accountRows = 0;  // the width the account chooser's widest row needs
  };
  const Case cases[] = {
      {"normal size", 18, 20, 60, 130,
       {{20, 530, 65, 20}, {87, 529, 140, 20}, {449, 530, 219, 20}, {680, 530, 140, 20}}},
      // The chooser keeps its 2 after the caption, which ends at 102.
      {"Large", 22, 31, 83, 150,
       {{20, 530, 83, 22}, {105, 529, 140, 31}, {449, 530, 219, 22}, {680, 530, 140, 31}}},
      {"Large, a longer caption on the right", 22, 31, 83, 240,
       {{20, 530, 83, 22}, {105, 529, 140, 31}, {428, 530, 240, 22}, {680, 530, 140, 31}}},
      // It stops 8 after the account chooser (ending at 244) and pushes its chooser right.
      {"Large, a caption on the right its blank cannot hold", 22, 31, 83, 420,
       {{20, 530, 83, 22}, {105, 529, 140, 31}, {253, 530, 420, 22}, {681, 530, 140, 31}}},
      // "Brokerage 5555" at Large: the chooser widens right, the caption after it stays.
      {"Large, an account name wider than its chooser", 22, 31, 83, 150,
       {{20, 530, 83, 22}, {105, 529, 190, 31}, {449, 530, 219, 22}, {680, 530, 140, 31}},
       190},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const std::vector<FootControl> row = {
        {QRect(20, 530, 65, 20), c.captionLine, c.accountText, false},
        {QRect(87, 529, 140, 20), c.chooserLine, c.accountRows, false},
        {QRect(449, 530, 219, 20), c.captionLine, c.showText, true},
        {QRect(680, 530, 140, 20), c.chooserLine, 0, false}};
    EXPECT_EQ(Investments::PortfolioFootRow(row), c.expected);
  }
}

}  // namespace
