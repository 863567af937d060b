// Where the Add Transaction window opens with no place kept: over the register's rows, clear of
// the sidebar beside them, never past its owner's frame, wholly on the screen. Frames of 4, 30, 4 and 6 around the form's
// 651×445: 659×481 framed.
#include <gtest/gtest.h>

#include "transactions/FormPlace.h"

namespace {

TEST(FormPlace, theFormOpensOverTheRegistersRowsClearOfTheSidebarAndOnTheScreen) {
  const QSize form(651, 445);
  const QMargins border(4, 30, 4, 6);
  const struct {
    const char* name;
    QRect available;
    std::optional<QRect> rows, owner;
    QPoint frame;
  } cases[] = {
      // Centred over the rows (657, 424): 657 - 329, 424 - 240; the sidebar ends at 295.
      {"1024×700 maximized", {0, 0, 1024, 700}, QRect(304, 200, 707, 450), {}, {328, 184}},
      // Centred it would start at 310, left of the rows' 330: moved to 330, its right at 988.
      {"1024×700, the window 900×640",
       {0, 0, 1024, 700},
       QRect(330, 170, 620, 420),
       {},
       {330, 139}},
      // The sidebar dragged to 470: no room right of it; as far right as the screen goes.
      {"1024×700, the sidebar dragged wide",
       {0, 0, 1024, 700},
       QRect(480, 200, 530, 450),
       {},
       {365, 184}},
      // Rows low on the screen: its bottom on the screen's, 699 - 480.
      {"1024×700, the rows low", {0, 0, 1024, 700}, QRect(304, 400, 707, 280), {}, {328, 219}},
      // A panel above: its top below the panel's 24.
      {"1024×700 under a panel, the rows high",
       {0, 24, 1024, 676},
       QRect(304, 60, 707, 200),
       {},
       {328, 24}},
      {"1366×768 maximized", {0, 0, 1366, 768}, QRect(330, 200, 1020, 520), {}, {510, 219}},
      {"1366×768, the window 1250×700",
       {0, 0, 1366, 768},
       QRect(380, 200, 910, 480),
       {},
       {505, 199}},
      {"1600×1000 maximized", {0, 0, 1600, 1000}, QRect(330, 200, 1255, 760), {}, {628, 339}},
      {"1600×1000, the window 1316×800",
       {0, 0, 1600, 1000},
       QRect(460, 270, 980, 600),
       {},
       {620, 329}},
      // With its owner: the rows' place where the owner holds it, (1024×700 maximized).
      {"1024×700 maximized, its owner given",
       {0, 0, 1024, 700},
       QRect(304, 200, 707, 450),
       QRect(0, 0, 1024, 700),
       {328, 184}},
      // An 820×600 owner at the screen's left edge: centred over the rows (527, 679) it starts
      // at 198 and ends at 856, past the owner's right edge at 821; right of the rows (240) it
      // would end at 898: moved left until its right is the owner's, 821 - 658.
      {"1600×1000, an 820×600 owner at the left edge",
       {0, 0, 1600, 1000},
       QRect(240, 440, 575, 480),
       QRect(0, 330, 822, 626),
       {163, 439}},
      // The same owner near the lower right (778..1599, 340..965): rows 1018..1592, 450..929,
      // centre (1305, 689): 976..1634 moved to the owner's right, 1599 - 658; 449..929 inside.
      {"1600×1000, an 820×600 owner near the lower right",
       {0, 0, 1600, 1000},
       QRect(1018, 450, 575, 480),
       QRect(778, 340, 822, 626),
       {941, 449}},
      // Rows low in their owner (100..919, 250..809): centred over them (627, 654) the form
      // stands at 298..956, 414..894, past the owner's right and bottom: moved to 919 - 658 and
      // 809 - 480.
      {"rows low in their owner",
       {0, 0, 1600, 1000},
       QRect(340, 500, 575, 309),
       QRect(100, 250, 820, 560),
       {261, 329}},
      // An owner smaller than the form: centred over the owner, (399, 299) - (329, 240).
      {"an owner smaller than the form",
       {0, 0, 1024, 700},
       QRect(250, 180, 440, 300),
       QRect(100, 100, 600, 400),
       {70, 59}},
      // Opened with no register (from Find): centred over its owner, (511, 349).
      {"no rows: over the owner", {0, 0, 1024, 700}, {}, QRect(0, 0, 1024, 700), {182, 109}},
      {"no rows, no owner: on the screen", {0, 0, 1600, 1000}, {}, {}, {470, 259}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint at = Transactions::FormPlace(form, border, c.available, c.rows, c.owner);
    EXPECT_EQ(at, c.frame);
    const QRect frame(at, form.grownBy(border));
    EXPECT_TRUE(c.available.contains(frame));
    if (c.rows && c.rows->width() >= frame.width()) {
      EXPECT_GE(frame.left(), c.rows->left());
    }
  }
}

}  // namespace
