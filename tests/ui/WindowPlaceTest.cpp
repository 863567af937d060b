// Where a window stands and how large it opens: its frame, borders included, on the screen.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "data/preferences/WindowGeometry.h"
#include "ui/RememberedPlace.h"
#include "ui/ScreenFit.h"
#include "ui/WindowRoom.h"

namespace {

TEST(WindowPlace, aGrownWindowsFrameStaysOnTheScreenEvenBeforeItsBordersAreReported) {
  const struct {
    const char* name;
    int x, width, frame, left, roomLeft, roomWidth, placed;
  } cases[] = {
      // 471 + 900 + 1 = 1372 <= 1600.
      {"room beside it: where it is", 471, 900, 2, 1, 0, 1600, 471},
      // The frame's right border at 1600 - 1: the area from 1600 - 1 - 1598 = 1.
      {"as wide as the screen: its left border at the edge", 471, 1598, 2, 1, 0, 1600, 1},
      {"its borders not yet parted: taken as even", 471, 1598, 2, 0, 0, 1600, 1},
      {"all of them reported on the left: taken as even", 471, 1598, 2, 2, 0, 1600, 1},
      {"opened past the left edge: moved in", -50, 800, 2, 1, 0, 1600, 1},
      // A panel of 48 on the left: 48 + 1552 - 1 - 1500 = 99.
      {"past the right edge beside a panel", 300, 1500, 2, 1, 48, 1552, 99},
      {"no frame (no window manager)", 471, 1600, 0, 0, 0, 1600, 0},
      // A frame of 4 on the left and 6 on the right: 1600 - 6 - 1590 = 4.
      {"a frame wider on its right", 200, 1590, 10, 4, 0, 1600, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::WindowLeftOnScreen(c.x, c.width, c.frame, c.left, c.roomLeft, c.roomWidth),
              c.placed);
  }
}

// Over an owner smaller than it, a window that can be sized opens as large as the owner, never
// under its least; one fixed that way keeps its size (the figures are the windows' own).
TEST(WindowPlace, aSizeableWindowOpensNoLargerThanASmallOwner) {
  const QSize fixed(16777215, 16777215);
  const struct {
    const char* name;
    QSize own, owner, least, most, opens;
  } cases[] = {
      // The connection setup, 1100×700 at least 850×500, over 818×575: 850 (its least) × 575.
      {"larger both ways, its least wider than the owner", {1100, 700}, {818, 575}, {850, 500},
       fixed, {850, 575}},
      {"larger both ways, its least small", {919, 810}, {818, 575}, {64, 64}, fixed, {818, 575}},
      {"smaller than the owner: as it is", {635, 500}, {818, 575}, {500, 400}, fixed,
       {635, 500}},
      {"fixed across, sizeable down", {900, 700}, {818, 575}, {900, 300}, {900, 16777215},
       {900, 575}},
      {"fixed both ways", {1011, 600}, {818, 575}, {1011, 600}, {1011, 600}, {1011, 600}},
      {"no owner in sight", {1100, 700}, {0, 0}, {850, 500}, fixed, {1100, 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::SizeOverOwner(c.own, c.owner, c.least, c.most), c.opens);
  }
}

// A window that widens for its list's texts (the portfolio, reconcile, the duplicates) keeps its
// centre, so that one opened over its owner stays over it; the screen's edges still hold it.
TEST(WindowPlace, aWidenedWindowKeepsItsCentreOnTheScreen) {
  const struct {
    const char* name;
    int x, now, wanted, frame, left, roomLeft, roomWidth, placed;
  } cases[] = {
      // 841 → 988: 147 wider, half of it, 73, on the left: 300 - 73.
      {"room on both sides: its centre kept", 300, 841, 988, 2, 1, 0, 1280, 227},
      // 10 - 100 = -90: its left border at the screen's edge, 0 + 1.
      {"near the left edge: no further than the edge", 10, 800, 1000, 2, 1, 0, 1600, 1},
      // 700 - 100 = 600, its frame to 600 + 1000 + 1 = 1601: back to 1600 - 1 - 1000 = 599.
      {"near the right edge: moved in", 700, 800, 1000, 2, 1, 0, 1600, 599},
      {"not widened: where it is", 471, 900, 900, 2, 1, 0, 1600, 471},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::WidenedWindowLeft(c.x, c.now, c.wanted, c.frame, c.left, c.roomLeft,
                                    c.roomWidth),
              c.placed);
  }
}

// A window opened from a maximized one is framed as a normal window: openbox drops a maximized
// window's borders (0, 19, 0, 0 here, against 1, 20, 1, 5 for a normal one), and a window placed
// by those ran 5 px past a 700-high screen's bottom; the common frame's title bar (30) instead
// of its own put a window over it 4 px off its centre, 7 at the scale 1.25.
TEST(WindowPlace, aNewWindowIsPlacedByANormalWindowsFrameNotAMaximizedOnes) {
  using UI::ShownFrame;
  const QMargins normal(1, 20, 1, 5), maximized(0, 19, 0, 0);
  const struct {
    const char* name;
    std::vector<ShownFrame> shown;
    QMargins frame;
  } cases[] = {
      {"opened from a normal window: its frame", {{normal, true}}, normal},
      // Its title bar is a normal window's less the border above it (the common frame's).
      {"opened from a maximized window, alone: its title bar in the common frame's borders",
       {{maximized, false}},
       QMargins(4, 23, 4, 6)},
      {"opened from a maximized window beside a normal one: the normal one's",
       {{maximized, false}, {QMargins(2, 24, 2, 2), true}},
       QMargins(2, 24, 2, 2)},
      {"a window not yet framed tells nothing", {{QMargins(), true}, {normal, true}}, normal},
      {"nothing shown: the common frame", {}, UI::FrameNotYetKnown()},
  };
  for (const auto& c : cases) EXPECT_EQ(UI::NormalFrameFrom(c.shown), c.frame) << c.name;
}

// Find (1360×851 pixels) and Reconcile (1180×600) over their owner, as the window manager then
// frames them (openbox: 1, 20, 1, 5 pixels for a normal window, 0, 19, 0, 0 for a maximized
// one, at every scale), on 1600×900 and 1024×700 screens at the scales 1 and 1.25, the owner
// maximized or not, beside no other window: the frame's centre on the owner's centre within a
// pixel at a whole scale, and at 1.25 within what the points' rounding gives (the owner's
// centre and the window's place each a whole point, the fit's extra point at the bottom: a
// pixel and a half), or moved onto the screen wholly. The frames as the program reads them are
// the pixels over the scale, rounded.
TEST(WindowPlace, aWindowOverAMaximizedOwnerIsCentredByTheFrameItGetsAtEveryScale) {
  const QMargins normalPixels(1, 20, 1, 5), maximizedPixels(0, 19, 0, 0);
  const struct {
    const char* name;
    QSize screen;  // pixels
    double scale;
    bool maximized;
    QRect owner;  // the owner's frame in pixels where not maximized
    QSize size;   // the window, in pixels
  } cases[] = {
      {"Find, 1600x900 at 1.25, a maximized owner", {1600, 900}, 1.25, true, {}, {1360, 851}},
      {"Reconcile, 1600x900 at 1.25, a maximized owner", {1600, 900}, 1.25, true, {},
       {1180, 600}},
      {"Reconcile, 1600x900 at 1.25, a normal owner", {1600, 900}, 1.25, false,
       {100, 50, 1400, 800}, {1180, 600}},
      {"Find, 1024x700 at 1, a maximized owner", {1024, 700}, 1.0, true, {}, {640, 560}},
      {"Reconcile, 1024x700 at 1, a maximized owner", {1024, 700}, 1.0, true, {}, {900, 600}},
      {"Reconcile, 1024x700 at 1, a normal owner", {1024, 700}, 1.0, false, {0, 40, 822, 625},
       {700, 500}},
  };
  const auto points = [](const QMargins& m, double scale) {
    return QMargins(qRound(m.left() / scale), qRound(m.top() / scale), qRound(m.right() / scale),
                    qRound(m.bottom() / scale));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect area(QPoint(0, 0), (QSizeF(c.screen) / c.scale).toSize());
    const QRect ownerPixels = c.maximized ? QRect(QPoint(0, 0), c.screen) : c.owner;
    const QRect owner(qRound(ownerPixels.x() / c.scale), qRound(ownerPixels.y() / c.scale),
                      qRound(ownerPixels.width() / c.scale),
                      qRound(ownerPixels.height() / c.scale));
    const QMargins shown = points(c.maximized ? maximizedPixels : normalPixels, c.scale);
    const QMargins border =
        UI::BorderToFitBy(UI::NormalFrameFrom({{shown, !c.maximized}}), c.scale);
    const QSize size = (QSizeF(c.size) / c.scale).toSize();
    const QRect opens = UI::OpeningFrame(size, std::nullopt, border, area, {64, 64}, owner);
    // As the window manager frames it, in pixels.
    const QRect inside(qRound(opens.x() * c.scale), qRound(opens.y() * c.scale),
                       qRound(opens.width() * c.scale), qRound(opens.height() * c.scale));
    const QRect frame = inside.marginsAdded(normalPixels);
    const QRect screen(QPoint(0, 0), c.screen);
    EXPECT_TRUE(screen.contains(frame)) << frame.top() << " " << frame.bottom();
    // Centred: twice each centre, so that a half pixel counts.
    const QPoint off = (frame.topLeft() + frame.bottomRight()) -
                       (ownerPixels.topLeft() + ownerPixels.bottomRight());
    // Moved onto the screen where centred it would run past it.
    const int roomY = std::min(ownerPixels.top(), c.screen.height() - 1 - ownerPixels.bottom());
    const int within = c.scale == 1.0 ? 2 : 3;
    if (frame.height() / 2 <= ownerPixels.height() / 2 + roomY) {
      EXPECT_LE(std::abs(off.y()), within) << "off by " << off.y() / 2.0;
    }
    EXPECT_LE(std::abs(off.x()), within) << "off by " << off.x() / 2.0;
  }
}

}  // namespace

TEST(WindowPlace, aWindowTallerOrWiderThanTheScreensFreeAreaOpensShrunkToIt) {
  const QMargins frame(1, 24, 1, 1);  // a title bar of 24 and borders of 1
  const struct {
    const char* name;
    QSize own, least;
    QRect available;
    std::optional<QSize> shrunk;
  } cases[] = {
      {"fits: as it is", {919, 810}, {64, 64}, {0, 0, 1600, 1000}, std::nullopt},
      // 720 - 24 - 1 = 695 high.
      {"taller than a 1280x720 screen", {919, 810}, {64, 64}, {0, 0, 1280, 720}, QSize(919, 695)},
      // 1024 - 2 = 1022 wide; 600 - 25 = 575 high, a panel of 40 above.
      {"wider and taller", {1100, 700}, {500, 400}, {0, 40, 1024, 600}, QSize(1022, 575)},
      {"exactly the area with its frame", {1278, 695}, {64, 64}, {0, 0, 1280, 720}, std::nullopt},
      {"its least larger than the area: its least",
       {919, 810},
       {600, 750},
       {0, 0, 1280, 720},
       QSize(919, 750)},
      {"a window that cannot change size keeps it",
       {500, 800},
       {500, 800},
       {0, 0, 1280, 720},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::SizeOnScreen(c.own, frame, c.available, c.least), c.shrunk);
  }
}

// At a fractional scale the frame's border is read rounded: the window is fitted by a border a
// point wider on each side, two at the right and bottom, and placed wholly on the area within it.
// Each case is worked in the screen's own pixels too: an openbox frame of 1, 20, 1, 1 there.
TEST(WindowPlace, aShrunkWindowsFrameStaysOnTheScreenAtAFractionalScale) {
  const struct {
    const char* name;
    double scale;
    QMargins read;
    QSize own;
    QRect available;
    std::optional<QRect> over;
    QSize size;
    QPoint at;
  } cases[] = {
      // 1920×1200 at 1.5: 1280×800 of room, the border read 1, 13, 1, 0, fitted by 2, 14, 3, 2:
      // 800 - 16 = 784 high. The frame 924×800, centred on the owner's (84, 0, 1112, 800) at
      // (639, 399): from (178, 0). In pixels: the window's top 21, its frame's 1, its bottom
      // 21 + 1176 + 1 = 1198 of 1200 (the toolkit's own fit left it 1201).
      {"the budget editor over its owner at 1.5", 1.5, {1, 13, 1, 0}, {919, 810}, {0, 0, 1280, 800},
       QRect(84, 0, 1112, 800), {919, 784}, {180, 14}},
      // 1600×900 at 1.25: 1280×720, the border read 1, 16, 1, 1, fitted by 2, 17, 3, 3: 700 high.
      // The frame 924×720 centred on the area at (639, 359): from (178, 0). In pixels: the
      // window's top 21, its frame's 1, its bottom 21 + 875 + 1 = 897 of 900.
      {"a plain window at 1.25", 1.25, {1, 16, 1, 1}, {919, 810}, {0, 0, 1280, 720}, std::nullopt,
       {919, 700}, {180, 17}},
      // At a whole scale the border is as read: 720 - 25 = 695 high, the frame 921×720 from
      // (179, 0).
      {"a whole scale", 1.0, {1, 24, 1, 1}, {919, 810}, {0, 0, 1280, 720}, std::nullopt,
       {919, 695}, {180, 24}},
      {"twice the scale is whole", 2.0, {1, 12, 1, 1}, {919, 810}, {0, 0, 1280, 800}, std::nullopt,
       {919, 787}, {180, 12}},
      // An owner near the right edge: the frame 602×720 centred at (979, 299) would end at
      // 1280 and start at -60: moved to end at 1279 and start at 0.
      {"over an owner at the edge", 1.0, {1, 24, 1, 1}, {600, 800}, {0, 0, 1280, 720},
       QRect(700, 100, 560, 400), {600, 695}, {679, 24}},
      // On an area below a panel of 30 at 1.5: 770 - 16 = 754 high, from the area's top.
      {"below a panel at 1.5", 1.5, {1, 13, 1, 0}, {919, 810}, {0, 30, 1280, 770}, std::nullopt,
       {919, 754}, {180, 44}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QMargins room = UI::BorderToFitBy(c.read, c.scale);
    const auto size = UI::SizeOnScreen(c.own, room, c.available, {64, 64});
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, c.size);
    const QPoint at = UI::PlaceOnScreen(*size, room, c.available, c.over);
    EXPECT_EQ(at, c.at);
    EXPECT_TRUE(c.available.contains(QRect(at, *size).marginsAdded(room)));
  }
  // A window larger than the area even at its least keeps its title bar in sight.
  EXPECT_EQ(UI::PlaceOnScreen({900, 800}, {1, 24, 1, 1}, {0, 0, 800, 600}, std::nullopt),
            QPoint(1, 24));
  // No frame (no window manager): nothing to round.
  EXPECT_EQ(UI::BorderToFitBy({}, 1.5), QMargins());
}

// Where a window opens on a 1024×700 screen under a frame of 1, 20, 1, 5 (openbox's): placed
// afresh it is centred with its whole frame on the area, a window put somewhere stays there while
// its frame fits and moves in no further than it must, and before any frame is known the
// common one keeps the title bar below the top. The area's centre is (511, 349).
TEST(WindowPlace, aWindowOpensWithItsWholeFrameTitleBarIncludedOnTheArea) {
  const QMargins openbox(1, 20, 1, 5);
  const QRect screen(0, 0, 1024, 700);
  const struct {
    const char* name;
    QSize size;
    QMargins border;
    std::optional<QPoint> standsAt;
    std::optional<QRect> over;
    QPoint at;
  } cases[] = {
      // The frame 902×685 centred: from (511 - 450, 349 - 342) = (61, 7); inside at (62, 27).
      {"the forecast at its first height, on its own",
       {900, 660},
       openbox,
       std::nullopt,
       std::nullopt,
       {62, 27}},
      {"over the main window maximized", {900, 660}, openbox, std::nullopt, screen, {62, 27}},
      // Centred on the owner's (649, 449): from (199, 107), its bottom 791 past 699 and its right
      // 1100 past 1023: moved to (122, 15).
      {"over the main window moved to the lower right",
       {900, 660},
       openbox,
       std::nullopt,
       QRect(300, 200, 700, 500),
       {123, 35}},
      {"put on the area: it stays", {600, 400}, openbox, QPoint(40, 10), std::nullopt, {41, 30}},
      {"put with its title bar above the top: moved down",
       {600, 400},
       openbox,
       QPoint(40, -15),
       std::nullopt,
       {41, 20}},
      // The frame 602×425 from (700, 500) ends at (1301, 924): moved to end at (1023, 699).
      {"put past the lower right: moved in",
       {600, 400},
       openbox,
       QPoint(700, 500),
       std::nullopt,
       {423, 295}},
      // The frame 908×696 centred: from (511 - 453, 349 - 347) = (58, 2); inside at (62, 32).
      {"no frame known yet",
       {900, 660},
       UI::FrameNotYetKnown(),
       std::nullopt,
       std::nullopt,
       {62, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint at = UI::OpeningPlace(c.size, c.border, screen, c.standsAt, c.over);
    EXPECT_EQ(at, c.at);
    EXPECT_TRUE(screen.contains(QRect(at, c.size).marginsAdded(c.border)));
  }
}

// Find opening on the screens of the users who reported it, fresh and on an earlier run's frame
// (the normal one when it was closed maximized): its whole frame, title bar included, on the
// area. A 1 px border and a 24 px title bar: the frame is 703 wide and 25 higher than its inside.
TEST(WindowPlace, aWindowOpensFreshOrWhereTheUserHadItWithItsWholeFrameOnTheArea) {
  const QMargins border(1, 24, 1, 1);
  const QSize size(701, 690), least(657, 500);
  const struct {
    const char* name;
    QRect available;
    std::optional<QRect> stored;
    QRect opens;
  } cases[] = {
      // The frame 703x715 centred on (799, 499): from (448, 142), its inside at (449, 166).
      {"fresh, 1600x1000", {0, 0, 1600, 1000}, std::nullopt, {449, 166, 701, 690}},
      // 715 <= 768; centred on (682, 383): the frame from (331, 26).
      {"fresh, 1366x768", {0, 0, 1366, 768}, std::nullopt, {332, 50, 701, 690}},
      // 700 - 25 = 675 high; the frame 703x700 from (160, 0).
      {"fresh, 1024x700: shrunk", {0, 0, 1024, 700}, std::nullopt, {161, 24, 701, 675}},
      {"stored, 1600x1000: where it was",
       {0, 0, 1600, 1000},
       QRect(322, 40, 701, 660),
       {322, 40, 701, 660}},
      // The frame from 16 to 16 + 685 - 1 = 700 > 699: up by one.
      {"stored, 1024x700: one past the bottom",
       {0, 0, 1024, 700},
       QRect(322, 40, 701, 660),
       {322, 39, 701, 660}},
      // The frame from 59 to 773 on 768: up by 6, its inside at 77.
      {"stored, 1366x768: past the bottom",
       {0, 0, 1366, 768},
       QRect(663, 83, 701, 690),
       {663, 77, 701, 690}},
      // The frame's right at 699 + 703 - 1 = 1401: left to end at 1365, its inside at 664.
      {"stored, 1366x768: past the right edge",
       {0, 0, 1366, 768},
       QRect(700, 100, 701, 600),
       {664, 100, 701, 600}},
      // 690 + 25 > 700: shrunk to 675, the frame from the area's top.
      {"stored, 1024x700: taller than the area",
       {0, 0, 1024, 700},
       QRect(10, 0, 701, 690),
       {10, 24, 701, 675}},
      // Closed maximized: the normal frame before it, kept where it fits.
      {"stored maximized, 1366x768: its normal frame",
       {0, 0, 1366, 768},
       QRect(100, 30, 701, 690),
       {100, 30, 701, 690}},
      // A normal frame stored by its frame's corner, not its inside's: the title bar above the
      // top and the border left of the edge, moved in by them.
      {"stored maximized, 1024x700: at the corner",
       {0, 0, 1024, 700},
       QRect(0, 0, 701, 660),
       {1, 24, 701, 660}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect opens = UI::OpeningFrame(size, c.stored, border, c.available, least);
    EXPECT_EQ(opens, c.opens);
    EXPECT_TRUE(c.available.contains(opens.marginsAdded(border)));
  }
}

// A window opening over its owner: its frame centred over the owner's frame as the window manager
// drew it, moved wholly onto the free area as little as it takes, shrunk to the area first. The
// QIF export assistant (444×225), Find (657×690) and the reconcile window grown for its memos
// (1180×600) over an 820×600 main window at the screen's left edge and near its lower right, a
// maximized one, one partly off the screen and none, under openbox's frame of 1, 20, 1, 5 and the
// frame guessed before any is known. A QRect's centre is (left + right) / 2, and a frame W wide
// centred at x starts at x - (W - 1) / 2.
TEST(WindowPlace, aWindowOpensCentredOverItsOwnerWithItsWholeFrameOnTheArea) {
  const QMargins openbox(1, 20, 1, 5);
  const QSize qif(444, 225), find(657, 690), reconcile(1180, 600), chooser(556, 217);
  const QRect small(0, 0, 1024, 700), laptop(0, 0, 1366, 768), desktop(0, 0, 1600, 1000),
      wide(0, 0, 1600, 900);
  const struct {
    const char* name;
    QSize size;
    QRect available;
    std::optional<QRect> owner;  // its frame
    QMargins border;
    QRect opens;
  } cases[] = {
      // The owner's centre (410, 352); the frame 446×250 from (188, 228).
      {"the assistant over an 820x600 owner at the left edge, 1024x700",
       qif, small, QRect(0, 40, 822, 625), openbox, {189, 248, 444, 225}},
      // 715 > 700: shrunk to 675 high, the frame 659×700 from (81, 3) moved up to the top.
      {"Find over the same owner: shrunk and at the top",
       find, small, QRect(0, 40, 822, 625), openbox, {82, 20, 657, 675}},
      // The owner's centre (682, 383); the frame 1182×625 from (92, 71).
      {"reconcile over a maximized owner, 1366x768",
       reconcile, laptop, laptop, openbox, {93, 91, 1180, 600}},
      // The owner's centre (910, 412): the frame from 320 would end at 1501, moved to end at 1365.
      {"reconcile over an owner near the right edge, 1366x768",
       reconcile, laptop, QRect(500, 100, 822, 625), openbox, {185, 120, 1180, 600}},
      // The owner's centre (1168, 677): the frame 659×715 from 320 would end at 1034, moved up to
      // end at 999.
      {"Find over an 820x600 owner near the lower right, 1600x1000",
       find, desktop, QRect(758, 365, 822, 625), openbox, {840, 305, 657, 690}},
      // The owner's centre (799, 499); the frame from (577, 375).
      {"the assistant over a maximized owner, 1600x1000",
       qif, desktop, desktop, openbox, {578, 395, 444, 225}},
      // The owner's centre (110, 412): the frame from -480, moved to the left edge.
      {"reconcile over an owner partly off the left edge",
       reconcile, laptop, QRect(-300, 100, 822, 625), openbox, {1, 120, 1180, 600}},
      // The frame 452×261 centred at (682, 383): from (457, 253).
      {"no frame known yet, a maximized owner",
       qif, laptop, laptop, UI::FrameNotYetKnown(), {461, 283, 444, 225}},
      // The area's centre (511, 349): from (289, 225).
      {"no owner: on the area", qif, small, std::nullopt, openbox, {290, 245, 444, 225}},
      // The OFX import's progress page, 500×200 at (550, 377) on 1600×900: its frame's centre
      // (799, 469); the chooser's frame 558×242 from (521, 349).
      {"the OFX chooser over its import window, 1600x900",
       chooser, wide, QRect(549, 357, 502, 225), openbox, {522, 369, 556, 217}},
      // The import window dragged to the lower right, its frame's centre (1339, 772): the frame
      // from 1061 would end at 1618, moved to end at 1599.
      {"the OFX chooser over its import window at the right edge, 1600x900",
       chooser, wide, QRect(1089, 660, 502, 225), openbox, {1043, 672, 556, 217}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect opens =
        UI::OpeningFrame(c.size, std::nullopt, c.border, c.available, {64, 64}, c.owner);
    EXPECT_EQ(opens, c.opens);
    EXPECT_TRUE(c.available.contains(opens.marginsAdded(c.border)));
  }
}

// An import assistant's page of another height (500×376 to its progress page of 500×200, or
// grown for a long end text) keeps its frame's centre where it stood, so it stays over the owner
// it opened over; a frame the new size takes past the area's edge is moved onto it. A frame W
// wide centred at x starts at x - (W - 1) / 2; a QRect's centre is (left + right) / 2.
TEST(WindowPlace, aWindowWhoseSizeChangesKeepsItsFramesCentreOnTheArea) {
  const QMargins openbox(1, 20, 1, 5);
  const QRect desktop(0, 0, 1600, 1000), small(0, 0, 1024, 700);
  const struct {
    const char* name;
    QRect was;  // its frame before
    QSize size;
    QRect available;
    QMargins border;
    QRect stands;
  } cases[] = {
      // Centred over a maximized owner: the centre (799, 499), the new frame 502×225 from
      // (549, 387).
      {"shorter, over a maximized owner", {549, 299, 502, 401}, {500, 200}, desktop, openbox,
       {550, 407, 500, 200}},
      {"the same size stays", {549, 299, 502, 401}, {500, 376}, desktop, openbox,
       {550, 319, 500, 376}},
      // The centre (350, 562): the frame 502×325 from 400 would end at 724, moved to end at 699.
      {"taller near the bottom edge: moved up", {100, 450, 502, 225}, {500, 300}, small, openbox,
       {101, 395, 500, 300}},
      // The centre (150, 300): the frame from -100, moved to the left edge.
      {"partly off the left edge: moved in", {-100, 100, 502, 401}, {500, 200}, small, openbox,
       {1, 208, 500, 200}},
      // Guessed frame 508×236: the centre (798, 498), from (545, 381).
      {"the frame guessed", {545, 293, 508, 412}, {500, 200}, desktop, UI::FrameNotYetKnown(),
       {549, 411, 500, 200}},
      // No frame: the centre (799, 499), from (550, 400).
      {"no window manager", {550, 312, 500, 376}, {500, 200}, desktop, QMargins(),
       {550, 400, 500, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect stands = UI::FrameAfterSizeChange(c.was, c.size, c.border, c.available, c.size);
    EXPECT_EQ(stands, c.stands);
    EXPECT_TRUE(c.available.contains(stands.marginsAdded(c.border)));
  }
}

namespace {

// A window placed before it shows that changes size before the window manager frames it (the
// Splits window's 2 px in its open step, a form's growth for its texts, a page shorter) stands
// as the rule places a window of its new size: centred over its owner's frame, or at the corner
// it was put at, wholly on the area, its title bar in sight. A frame W wide centred at x starts
// at x - (W - 1) / 2; a QRect's centre is (left + right) / 2. Once framed, or moved by anything
// else, it is left where it stands.
TEST(WindowPlace, aWindowResizedBeforeItIsFramedIsPlacedByTheRuleAtItsNewSize) {
  const QMargins openbox(1, 20, 1, 5), guessed = UI::FrameNotYetKnown();
  const QPoint openboxCorner(1, 20), guessedCorner(4, 30);
  const QRect desktop(0, 0, 1600, 900), small(0, 0, 820, 600), panel(0, 30, 1600, 870);
  const struct {
    const char* name;
    UI::OpeningRule rule;
    QPoint placedAt, standsNow;
    QSize size;
    bool framed;
    std::optional<QPoint> corner;
  } cases[] = {
      // The form's frame 464,206 671×483: its centre (799, 447). 532 high it was placed from
      // 447 - 278 = 169; 534 high (frame 637×559) from 447 - 279 = 168, 799 - 318 = 481.
      {"the Splits window 2 px taller over its form",
       {openbox, openboxCorner, desktop, std::nullopt, QRect(464, 206, 671, 483)},
       {481, 169}, {481, 169}, {635, 534}, false, QPoint(481, 168)},
      // The form's frame 74,56 671×483 on 820×600: its centre (409, 297), the frame from 18.
      {"the same on a small screen",
       {openbox, openboxCorner, small, std::nullopt, QRect(74, 56, 671, 483)},
       {91, 19}, {91, 19}, {635, 534}, false, QPoint(91, 18)},
      // 600 high, its frame 625: centred from -15 it would end at 609, moved to end at 599, its
      // top then above the area's: at the area's top.
      {"grown past the free height: its title bar at the top",
       {openbox, openboxCorner, small, std::nullopt, QRect(74, 56, 671, 483)},
       {91, 19}, {91, 19}, {635, 600}, false, QPoint(91, 0)},
      // The owner 400,200 800×500 under a 30 px panel: its centre (799, 449); 710×210 framed
      // 712×235 from 799 - 355 = 444, 449 - 117 = 332.
      {"shorter, below a panel",
       {openbox, openboxCorner, panel, std::nullopt, QRect(400, 200, 800, 500)},
       {444, 211}, {444, 211}, {710, 210}, false, QPoint(444, 332)},
      // No frame seen yet: 500×200 within 4, 30, 4, 6 is 508×236, centred on the area's
      // (799, 449) from 799 - 253 = 546, 449 - 117 = 332.
      {"the frame guessed, centred on the area",
       {guessed, guessedCorner, desktop, std::nullopt, std::nullopt},
       {546, 420}, {546, 420}, {500, 200}, false, QPoint(546, 332)},
      {"where the user left it: its corner kept",
       {openbox, openboxCorner, desktop, QPoint(10, 30), std::nullopt},
       {10, 30}, {10, 30}, {400, 320}, false, QPoint(10, 30)},
      // Its frame 402×325 from 700 would end at 1024: moved up to end at 899, from 575.
      {"where the user left it, grown past the bottom: moved up",
       {openbox, openboxCorner, desktop, QPoint(10, 700), std::nullopt},
       {10, 700}, {10, 700}, {400, 300}, false, QPoint(10, 575)},
      {"moved by the window itself since (a stored place): left there",
       {openbox, openboxCorner, desktop, std::nullopt, QRect(464, 206, 671, 483)},
       {481, 169}, {300, 120}, {635, 534}, false, std::nullopt},
      {"framed already: the window manager's",
       {openbox, openboxCorner, desktop, std::nullopt, QRect(464, 206, 671, 483)},
       {481, 169}, {481, 169}, {635, 534}, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::FrameCornerAfterEarlyResize(c.rule, c.placedAt, c.standsNow, c.size, c.framed),
              c.corner);
  }
}

}  // namespace

namespace {

// A dialog that grows in its own showing, as a window's open step makes it.
class GrowsAsItShows : public QDialog {
 protected:
  void showEvent(QShowEvent* event) override {
    if (!mGrown) resize(width(), height() + 40);
    mGrown = true;
    QDialog::showEvent(event);
  }

 private:
  bool mGrown = false;
};

// Placed for 300×200 over its owner, it shows 300×240: it stands centred over the owner at that
// size. The offscreen platform frames windows by 2 points on every side: the owner's frame
// 98,98 604×404, its centre (98 + 603 / 2, 98 + 403 / 2) = (399, 299); the dialog's frame
// 304×244 from 399 - 151 = 248, 299 - 121 = 178 (placed for 200, 304×204, it stood from
// 299 - 101 = 198).
TEST(WindowPlace, aDialogThatGrowsAsItShowsStandsCentredOverItsOwner) {
  QWidget owner;
  owner.setGeometry(100, 100, 600, 400);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  ASSERT_EQ(owner.frameGeometry(), QRect(98, 98, 604, 404));
  GrowsAsItShows dialog;
  dialog.resize(300, 200);
  UI::FitOnScreenBeforeShow(dialog, &owner);
  EXPECT_EQ(dialog.pos(), QPoint(248, 198));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.size(), QSize(300, 240));
  EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(248, 178));
}

}  // namespace

// The frame a window about to show is fitted by: a normal window's, shown now or seen earlier,
// before a guess from a maximized one (openbox: 1, 20, 1, 5 against 0, 19, 0, 0), whose borders
// are no normal window's.
TEST(WindowPlace, aWindowAboutToShowIsFittedByANormalWindowsFrameShownOrSeenEarlier) {
  const QMargins normal(1, 20, 1, 5), maximized(0, 19, 0, 0), earlier(2, 24, 2, 2);
  const struct {
    const char* name;
    std::vector<UI::ShownFrame> shown;
    QMargins lastNormal, lastSeen, frame;
  } cases[] = {
      {"a normal owner: its frame", {{normal, true}}, earlier, {}, normal},
      {"a maximized owner alone: its title bar in the common borders",
       {{maximized, false}},
       {},
       {},
       QMargins(4, 23, 4, 6)},
      {"a maximized owner, a normal window seen earlier: that one's",
       {{maximized, false}},
       earlier,
       maximized,
       earlier},
      {"nothing framed shown: a normal window seen earlier", {{QMargins(), true}}, earlier, {},
       earlier},
      {"nothing framed ever: the last frame taken", {}, {}, normal, normal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UI::ExpectedFrameFrom(c.shown, c.lastNormal, c.lastSeen), c.frame) << c.name;
}

// The budget editor (919×810 inside) over its owner, maximized or 820×600, on the screens of a
// small laptop to a desktop, opened fresh or at the frame it was closed at, as openbox then
// frames it (1, 20, 1, 5; a maximized owner 0, 19, 0, 0). Its whole frame is on the screen and
// within its owner's where the owner is as large, at the design's size where that fits; a
// stored frame stays where the user left it while its frame fits. Fitted by the maximized
// owner's frame, it opened as tall as the owner's inside and its frame ran past both edges;
// beside an owner of 820×600 on a larger screen it stood larger than the owner.
TEST(WindowPlace, aTallWindowsWholeFrameStandsOnTheScreenAndWithinItsOwnerInEveryState) {
  const QMargins openbox(1, 20, 1, 5), maximizedFrame(0, 19, 0, 0);
  const QSize design(919, 810), least(64, 64), most(16777215, 16777215);
  for (const QSize screen : {QSize(820, 600), QSize(1024, 768), QSize(1366, 768),
                             QSize(1920, 1080)})
    for (const bool maximized : {true, false})
      for (const int stored : {0, 1, 2}) {  // fresh, the user's frame, an earlier open's frame
        const QRect area(QPoint(0, 0), screen);
        QRect owner(QPoint(0, 0), QSize(820, 600));
        owner.moveCenter(area.center());
        if (maximized) owner = area;
        SCOPED_TRACE(QStringLiteral("%1x%2 %3 %4")
                         .arg(screen.width())
                         .arg(screen.height())
                         .arg(maximized ? "maximized" : "820x600")
                         .arg(stored == 0   ? "fresh"
                              : stored == 1 ? "stored by the user"
                                            : "stored as an earlier open left it")
                         .toStdString());
        // The user's: 700×500 inside, 40 right of the area's corner and under its frame's top.
        // The earlier open's: as wide as the design or the screen, as tall as a maximized
        // owner's inside, under its title bar: inside the area, its frame not.
        std::optional<QRect> left;
        if (stored == 1) left = QRect(40, 60, 700, 500);
        if (stored == 2) {
          const int width = std::min(design.width(), screen.width());
          left = QRect((screen.width() - width) / 2, 19, width, screen.height() - 19);
        }
        const QMargins border = UI::ExpectedFrameFrom(
            {{maximized ? maximizedFrame : openbox, !maximized}}, QMargins(), QMargins());
        const QRect inside =
            left ? UI::OpeningFrame(left->size(), left, border, area, least)
                 : UI::OpeningFrame(UI::SizeOverOwner(design, owner.size().shrunkBy(border),
                                                      least, most),
                                    std::nullopt, border, area, least, owner);
        const QRect frame = inside.marginsAdded(openbox);
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (stored == 1) {
          EXPECT_EQ(inside, *left);
          continue;
        }
        // Fresh: within the owner, which holds its least; an earlier open's frame where the owner
        // is as large.
        if (stored == 0 || (owner.width() >= frame.width() && owner.height() >= frame.height())) {
          EXPECT_TRUE(owner.contains(frame))
              << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        }
        // The design where its frame fits the owner (a frame larger than openbox's counted).
        const QSize room = (stored == 0 ? owner.size() : area.size()).shrunkBy(border);
        if (stored == 0 && room.width() >= design.width() && room.height() >= design.height()) {
          EXPECT_EQ(inside.size(), design);
        }
        // Else no shorter or narrower than the frame takes.
        EXPECT_GE(inside.height(), std::min(design.height(), room.height()));
        EXPECT_GE(inside.width(), std::min(left ? left->width() : design.width(), room.width()));
        // Centred over the owner, twice each centre, unless the screen's edge held it.
        if (stored == 0) {
          const QPoint off = (frame.topLeft() + frame.bottomRight()) -
                             (owner.topLeft() + owner.bottomRight());
          if (frame.width() < area.width() - 2) EXPECT_LE(std::abs(off.x()), 6);
          if (frame.height() < area.height() - 6) EXPECT_LE(std::abs(off.y()), 8);
        }
      }
}

namespace StoredOverOwner {

// Where a window opens that belongs over its owner and stores the frame the user sized (the
// budget editor): the settings' frame when the screen test takes it, else fresh.
QRect opening(const std::optional<QRect>& settings, const QSize& design, const QSize& least,
              const QMargins& border, const QRect& area, const QRect& owner) {
  const QSize most(16777215, 16777215);
  qint64 left = Preferences::kUnsetGeometry, top = left, width = left, height = left;
  bool maximized = false;
  if (settings) left = settings->x(), top = settings->y(), width = settings->width(),
                height = settings->height();
  const Preferences::WindowFrameSettings keys{&left, &top, &width, &height, &maximized};
  const auto frame = Preferences::StoredFrameToApply(
      keys, least.width(), least.height(), {area.x(), area.y(), area.width(), area.height()});
  if (!frame)
    return UI::OpeningFrame(UI::SizeOverOwner(design, owner.size().shrunkBy(border), least, most),
                            std::nullopt, border, area, least, owner);
  return UI::StoredFrameOverOwner(QRect(int(frame->left), int(frame->top), int(frame->width),
                                        int(frame->height)),
                                  border, area, least, most, owner, true);
}

}  // namespace StoredOverOwner

// Over its owner as it stands now, at every owner's size and screen, fresh or at a frame the
// user left over a smaller or a larger owner or partly off the screen: centred over the owner
// with its whole frame within it (the owner holds its least), at the stored size where the
// owner's inside holds it, else no larger than the owner; a frame that fails the screen test
// opens fresh. A frame kept where it was left stood in a grown owner's corner, one kept at a
// large owner's size past a shrunk one's edges.
TEST(WindowPlace, aStoredFrameOpensCentredOverItsOwnerAsItIsNowAndNoLargerThanIt) {
  const QMargins openbox(1, 20, 1, 5);
  const QSize design(919, 810), least(640, 480);
  const struct {
    const char* name;
    QSize frame;  // its frame; maximized, the screen's area
  } owners[] = {{"maximized", {0, 0}},
                {"1022x743", {1024, 768}},
                {"shrunk to 820x575", {822, 600}},
                {"grown again to 1238x775", {1240, 800}}};
  for (const QSize screen :
       {QSize(820, 600), QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)})
    for (const auto& o : owners) {
      const QRect area(QPoint(0, 0), screen);
      const QRect owner = o.frame.isEmpty()
                              ? area
                              : QRect(QPoint(21, 20), o.frame).intersected(area);
      const QSize ownerInside = owner.size().shrunkBy(openbox);
      const struct {
        const char* name;
        std::optional<QRect> settings;
        bool applies;
      } stored[] = {
          {"fresh", std::nullopt, false},
          {"left over a smaller owner, in its corner", QRect(22, 40, 700, 520), true},
          {"left over a larger owner", QRect(53, 40, 919, 743), screen.height() >= 783},
          {"partly off the screen", QRect(-30, 40, 700, 520), false},
      };
      for (const auto& s : stored) {
        SCOPED_TRACE(QStringLiteral("%1x%2, %3, %4")
                         .arg(screen.width())
                         .arg(screen.height())
                         .arg(QLatin1String(o.name), QLatin1String(s.name))
                         .toStdString());
        const QRect inside =
            StoredOverOwner::opening(s.settings, design, least, openbox, area, owner);
        const QRect frame = inside.marginsAdded(openbox);
        EXPECT_TRUE(area.contains(frame));
        // The stored size, or the design, no larger than the owner's inside nor the screen's.
        const QSize wanted = s.applies ? s.settings->size() : design;
        EXPECT_EQ(inside.size(),
                  wanted.boundedTo(ownerInside).boundedTo(area.size().shrunkBy(openbox)))
            << inside.width() << "x" << inside.height();
        EXPECT_TRUE(owner.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " over " << owner.x() << "," << owner.y() << " " << owner.width() << "x"
            << owner.height();
        // Centred: each centre twice, so that odd sizes differ by one at most.
        const QPoint off =
            (frame.topLeft() + frame.bottomRight()) - (owner.topLeft() + owner.bottomRight());
        EXPECT_LE(std::abs(off.x()), 1);
        EXPECT_LE(std::abs(off.y()), 1);
      }
    }
}

// The two openings seen: a frame the user left at 820x575 in a small owner's corner (+22+40)
// opens centred over the owner grown to 1238x775 (its frame 21,20 1240x800: 21 + (1240 - 822)/2
// = 230, 20 + (800 - 600)/2 = 120, its inside a border and a title bar further); one left at
// 919x743 over a 1022x743 owner opens over the owner shrunk to 820x575 (its frame 1,20 822x600)
// as large as its inside, exactly over it. Without an owner shown it stays where it was left.
TEST(WindowPlace, aStoredFrameFollowsItsOwnerGrownOrShrunkSince) {
  const QMargins openbox(1, 20, 1, 5);
  const QSize least(640, 480), most(16777215, 16777215);
  const struct {
    const char* name;
    QRect area, stored;
    std::optional<QRect> owner;
    QRect opens;
  } cases[] = {
      {"small owner's corner, owner grown", {0, 0, 1280, 800}, {22, 40, 820, 575},
       QRect(21, 20, 1240, 800), {231, 140, 820, 575}},
      {"large owner's size, owner shrunk", {0, 0, 1024, 768}, {53, 40, 919, 743},
       QRect(1, 20, 822, 600), {2, 40, 820, 575}},
      {"no owner shown", {0, 0, 1024, 768}, {53, 40, 919, 700}, std::nullopt,
       {53, 40, 919, 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::StoredFrameOverOwner(c.stored, openbox, c.area, least, most, c.owner, true),
              c.opens);
  }
}

// A window opened fresh over a normal owner is no larger than the owner's inside, its frame
// centred over the owner's; where its least is taller, it stands on the screen centred on the
// owner as far as the screen lets it. Over a maximized owner, or none, only the screen bounds it.
// Openbox's frame: 1 at the sides, a 20-point title bar, 5 at the foot.
TEST(WindowPlace, aFreshWindowOpensNoLargerThanANormalOwner) {
  const QMargins openbox(1, 20, 1, 5);
  const QSize most(16777215, 16777215);
  const struct {
    const char* name;
    QRect area;
    QSize size, least, most;
    std::optional<QRect> owner;
    bool ownerNormal;
    QRect opens;
  } cases[] = {
      // Inside 1556x760: 848 high shrinks to 760; frame 1186x785 at 21 + (1558 - 1186)/2 = 207, 65.
      {"1184x848 over a 1558x785 owner", {0, 0, 1600, 900}, {1184, 848}, {640, 480}, most,
       QRect(21, 65, 1558, 785), true, {208, 85, 1184, 760}},
      // The frame 1186x873 centred on 1600x900: 207, 13.
      {"1184x848 over a maximized owner", {0, 0, 1600, 900}, {1184, 848}, {640, 480}, most,
       QRect(0, 0, 1600, 900), false, {208, 33, 1184, 848}},
      {"1184x848 with no owner shown", {0, 0, 1600, 900}, {1184, 848}, {640, 480}, most,
       std::nullopt, false, {208, 33, 1184, 848}},
      // Inside 1020x718: frame 978x743 at 1 + (1022 - 978)/2 = 23, 0.
      {"976x728 over a 1022x743 owner", {0, 0, 1024, 768}, {976, 728}, {640, 480}, most,
       QRect(1, 0, 1022, 743), true, {24, 20, 976, 718}},
      {"a window that fits stays its size", {0, 0, 1024, 768}, {800, 500}, {640, 480}, most,
       QRect(1, 0, 1022, 743), true, {112, 129, 800, 500}},
      // Least 560 over an inside 550 high: 560; its frame 585 high centred on 287 stood at -5,
      // moved down onto the screen.
      {"least taller than an 818x575 owner", {0, 0, 820, 600}, {812, 600}, {640, 560}, most,
       QRect(1, 0, 818, 575), true, {4, 20, 812, 560}},
      // A window that cannot be sized keeps its size, its title bar on the screen.
      {"fixed size over an 818x575 owner", {0, 0, 820, 600}, {700, 600}, {700, 600}, {700, 600},
       QRect(1, 0, 818, 575), true, {60, 20, 700, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::FreshFrameOverOwner(c.size, openbox, c.area, c.least, c.most, c.owner,
                                      c.ownerNormal),
              c.opens);
  }
}
