// The investment form's security chooser as wide as its widest security, the form growing on
// its right within the screen's free width: by hand from the form's design places.
#include <gtest/gtest.h>

#include "transactions/SecurityChooserRoom.h"

namespace {

// The design places of the controls that decide (the form 636 wide, its right edge at 615).
enum { Chooser, Caption, Price, Total, Rate, Memo, Buttons, Date, Help, Hidden, Count };
std::vector<QRect> design() {
  std::vector<QRect> c(Count);
  c[Chooser] = QRect(436, 41, 179, 22);
  c[Caption] = QRect(436, 17, 179, 20);
  c[Price] = QRect(436, 98, 179, 22);
  c[Total] = QRect(436, 155, 85, 22);
  c[Rate] = QRect(527, 155, 88, 22);
  c[Memo] = QRect(21, 210, 594, 22);
  c[Buttons] = QRect(266, 308, 350, 32);
  c[Date] = QRect(21, 41, 181, 23);
  c[Help] = QRect(20, 318, 34, 20);
  c[Hidden] = QRect();  // the cleared box, hidden in the window
  return c;
}

// Over the screens (the rightmost a control may reach: 1024 wide less the frame and the form's
// right margin, 1003; 1440 wide, 1419), the text sizes and short and long names (the chooser's
// width for its widest: a short name in the design's 179 at normal, 150, and at Larger, 178; a
// long fund's 420 at normal and 520 at Larger, and one longer than any screen, 1200), the
// chooser takes its widest whole where the screen holds it, else all the screen gives; its
// caption and the price under it widen with it, the memo across the form widens, the rate and
// buttons at the edge move, and what stands left keeps its place.
TEST(SecurityChooserRoom, theChooserTakesItsWidestSecurityWithinTheScreensFreeWidth) {
  const struct {
    const char* name;
    int wanted, widestRight;
    int growth;  // by hand: min(wanted - 179, widestRight - 615), at least 0
  } cases[] = {
      {"1024x700, normal, short", 150, 1003, 0},  {"1024x700, Larger, short", 178, 1003, 0},
      {"1024x700, normal, long", 420, 1003, 241}, {"1024x700, Larger, long", 520, 1003, 341},
      {"1440x900, normal, long", 420, 1419, 241}, {"1440x900, Larger, long", 520, 1419, 341},
      {"1024x700, longer than the screen", 1200, 1003, 388},
      {"1440x900, longer than the screen", 1200, 1419, 804},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<QRect> was = design();
    const Transactions::SecurityRoom r =
        Transactions::RoomForSecurities(was, Chooser, k.wanted, k.widestRight);
    EXPECT_EQ(r.growth, k.growth);
    ASSERT_EQ(r.places.size(), was.size());
    EXPECT_EQ(r.places[Chooser], was[Chooser].adjusted(0, 0, k.growth, 0));
    EXPECT_EQ(r.places[Chooser].width(), std::max(179, std::min(k.wanted, 179 + k.growth)));
    for (const int widens : {Caption, Price, Memo})
      EXPECT_EQ(r.places[widens], was[widens].adjusted(0, 0, k.growth, 0)) << widens;
    for (const int moves : {Rate, Buttons})
      EXPECT_EQ(r.places[moves], was[moves].translated(k.growth, 0)) << moves;
    for (const int stays : {Total, Date, Help, Hidden})
      EXPECT_EQ(r.places[stays], was[stays]) << stays;
  }
}

}  // namespace
