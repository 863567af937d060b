// Where the Add Transaction window opens with no place kept: centred on its owner's frame, wholly
// on the screen. Frames of 4, 30, 4 and 6 around the form's 651×445: 659×481 framed, so its
// frame's top left stands 329 left of and 240 above the centre it takes.
#include <gtest/gtest.h>

#include "transactions/FormPlace.h"

namespace {

TEST(FormPlace, theFormOpensCentredOnItsOwnerAndOnTheScreen) {
  const QSize form(651, 445);
  const QMargins border(4, 30, 4, 6);
  const struct {
    const char* name;
    QRect available;
    std::optional<QRect> owner;
    QPoint frame;
  } cases[] = {
      // The owner's centre (511, 349).
      {"1024×700 maximized", {0, 0, 1024, 700}, QRect(0, 0, 1024, 700), {182, 109}},
      // (682, 383).
      {"1366×768 maximized", {0, 0, 1366, 768}, QRect(0, 0, 1366, 768), {353, 143}},
      // (799, 499).
      {"1600×1000, the window 1316×800",
       {0, 0, 1600, 1000},
       QRect(142, 100, 1316, 800),
       {470, 259}},
      // (410, 642).
      {"1600×1000, an 820×600 owner at the left edge",
       {0, 0, 1600, 1000},
       QRect(0, 330, 822, 626),
       {81, 402}},
      // (1188, 652).
      {"1600×1000, an 820×600 owner near the lower right",
       {0, 0, 1600, 1000},
       QRect(778, 340, 822, 626),
       {859, 412}},
      // (1110, 412): 781..1439 moved left until its right is the screen's, 1023 - 658.
      {"1024×700, an owner partly past the screen's right",
       {0, 0, 1024, 700},
       QRect(700, 100, 822, 626),
       {365, 172}},
      // (399, 299).
      {"an owner smaller than the form", {0, 0, 1024, 700}, QRect(100, 100, 600, 400), {70, 59}},
      // (511, 173): its top would stand at -67, above the panel's 24.
      {"under a panel, a short owner at its top",
       {0, 24, 1024, 676},
       QRect(0, 24, 1024, 300),
       {182, 24}},
      {"no owner: on the screen", {0, 0, 1600, 1000}, {}, {470, 259}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint at = Transactions::FormPlace(form, border, c.available, c.owner);
    EXPECT_EQ(at, c.frame);
    EXPECT_TRUE(c.available.contains(QRect(at, form.grownBy(border))));
  }
}

}  // namespace
