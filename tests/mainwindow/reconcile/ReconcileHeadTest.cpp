// The working window's head laid out for its width: the design's places wherever the window
// holds them, else the first laying that keeps every box and caption whole; and the window's
// size over its owner, which re-lays its head for a small owner instead of standing wider than
// it.
#include <gtest/gtest.h>

#include <array>

#include "reconcile/ReconcileHead.h"

namespace {

using Platform::RowRoom::Control;

// The design's places; the buttons' captions as wide as `captions` (English at the normal text,
// or a language with longer ones), 12 of face beside each, the design's gaps.
Reconcile::Head headWith(const std::array<int, 8>& captions) {
  Reconcile::Head h;
  h.design = QSize(1011, 600);
  h.figures = {QRect(20, 44, 140, 53), QRect(172, 44, 140, 53), QRect(324, 44, 140, 53),
               QRect(476, 44, 140, 53), QRect(630, 44, 140, 53)};
  h.help = QRect(931, 66, 34, 20);
  h.buttons = {QRect(20, 109, 105, 22),  QRect(131, 109, 105, 22), QRect(242, 109, 105, 22),
               QRect(353, 109, 105, 22), QRect(464, 109, 125, 22), QRect(595, 109, 105, 22),
               QRect(705, 109, 150, 22), QRect(860, 110, 145, 22)};
  const int gaps[] = {6, 6, 6, 6, 6, 5, 5, -1};
  for (size_t i = 0; i < 8; ++i)
    h.faces[i] =
        Control{captions[i], captions[i], 12, h.buttons[i].width() - captions[i] - 12, gaps[i]};
  h.selectAll = QRect(20, 142, 130, 22);
  h.hideCleared = QRect(162, 144, 335, 20);
  h.hideClearedLeast = 180;
  h.list = QRect(20, 176, 971, 408);
  h.listLeast = 24 + 6 * 22;
  return h;
}

// Captions 352 in all: the row needs 488 with the gaps.
const Reconcile::Head kEnglish = headWith({25, 24, 37, 44, 58, 28, 64, 72});
// Captions 660: the row needs 796, the first six 527 and the finishing two 264.
const Reconcile::Head kLonger = headWith({70, 68, 50, 75, 110, 52, 120, 115});

TEST(ReconcileHead, theFirstLayingThatHoldsEveryCaptionWholeWins) {
  const struct {
    const char* what;
    const Reconcile::Head& head;
    int width;
    int laying;
    bool fits;
  } cases[] = {
      // The design needs the help button's right edge and the margin: 965 + 20.
      {"English, design width", kEnglish, 1011, 0, true},
      {"English, the design's least", kEnglish, 985, 0, true},
      {"English, help to the row's end", kEnglish, 984, 1, true},
      // Five boxes, the gap and the help button: 770 + 12 + 34 + 20.
      {"English, five boxes' least", kEnglish, 836, 1, true},
      {"English, 820x600 owner", kEnglish, 818, 2, true},
      // Three boxes and the help button (510 + 20) hold the row of buttons (508 + 20) too.
      {"English, least", kEnglish, 530, 2, true},
      {"English, under its least", kEnglish, 529, 3, false},
      {"longer, design width", kLonger, 1011, 0, true},
      {"longer, help to the row's end", kLonger, 836, 1, true},
      // The row of eight needs 20 + 796 + 20: the buttons take two rows.
      {"longer, 820x600 owner", kLonger, 818, 3, true},
      {"longer, least", kLonger, 567, 3, true},
      {"longer, under its least", kLonger, 566, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Reconcile::HeadPlaces at = Reconcile::LayHead(c.head, c.width);
    EXPECT_EQ(at.laying, c.laying);
    EXPECT_EQ(at.fits, c.fits);
    if (!c.fits) continue;
    // Inside the margins, no two apart controls over each other, each button's caption whole,
    // the list under all of them.
    std::vector<QRect> all(at.figures.begin(), at.figures.end());
    all.push_back(at.help);
    all.insert(all.end(), at.buttons.begin(), at.buttons.end());
    all.push_back(at.selectAll);
    all.push_back(at.hideCleared);
    for (size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_GE(all[i].left(), 20);
      EXPECT_LE(all[i].right(), c.width - 21);
      EXPECT_LT(all[i].bottom(), at.listTop);
      for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(all[i].intersects(all[j])) << j;
    }
    for (size_t i = 0; i < 8; ++i)
      EXPECT_GE(at.buttons[i].width(), c.head.faces[i].caption + 12) << i;
    EXPECT_GE(at.hideCleared.width(), 180);
    // Finish now ends where the list does.
    EXPECT_EQ(at.buttons[7].right(), c.width - 21);
  }
  EXPECT_EQ(Reconcile::LeastWidth(kEnglish), 530);
  EXPECT_EQ(Reconcile::LeastWidth(kLonger), 567);
}

TEST(ReconcileHead, eachLayingMovesWhatStandsBelowItDownByTheRowsItAdds) {
  // At the design's width: the design's places, the list where the design has it.
  const Reconcile::HeadPlaces design = Reconcile::LayHead(kEnglish, 1011);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(design.figures[i], kEnglish.figures[i]);
  EXPECT_EQ(design.help, kEnglish.help);
  EXPECT_EQ(design.selectAll, kEnglish.selectAll);
  EXPECT_EQ(design.listTop, 176);
  EXPECT_EQ(design.buttons[0].topLeft(), QPoint(20, 109));

  // Two rows of figures: the last two under the first two, 53 + 12 lower; the help button at
  // the first row's end; all below 65 lower.
  const Reconcile::HeadPlaces two = Reconcile::LayHead(kEnglish, 818);
  EXPECT_EQ(two.figures[3], QRect(20, 109, 140, 53));
  EXPECT_EQ(two.figures[4], QRect(172, 109, 140, 53));
  EXPECT_EQ(two.help, QRect(764, 66, 34, 20));
  EXPECT_EQ(two.buttons[0].top(), 174);
  EXPECT_EQ(two.buttons[7].top(), 175);
  EXPECT_EQ(two.selectAll.top(), 207);
  EXPECT_EQ(two.listTop, 241);

  // The finishing buttons on a row of their own, 33 lower, at the right; all below 65 + 33.
  const Reconcile::HeadPlaces four = Reconcile::LayHead(kLonger, 818);
  EXPECT_EQ(four.buttons[5].top(), 174);
  EXPECT_EQ(four.buttons[0].left(), 20);
  EXPECT_EQ(four.buttons[6].top(), 207);
  EXPECT_EQ(four.buttons[7].top(), 208);
  EXPECT_EQ(four.buttons[7].right(), 797);
  EXPECT_EQ(four.selectAll.top(), 240);
  EXPECT_EQ(four.listTop, 274);

  // The least height: the head, six rows of the list with its heading, the foot's 16.
  EXPECT_EQ(Reconcile::LeastHeight(kEnglish, 1011), 176 + 156 + 16);
  EXPECT_EQ(Reconcile::LeastHeight(kEnglish, 818), 241 + 156 + 16);
  EXPECT_EQ(Reconcile::LeastHeight(kLonger, 818), 274 + 156 + 16);
}

// Over each owner a user leaves it at, on each screen, at each text size (the design grown for
// the list's texts: 1160, 1360, 1600 wide) fresh, and with a frame of 1400x700 stored; the
// window framed by 2 across and 26 down, the owner's size inside its own frame.
TEST(ReconcileHead, theWindowIsNoLargerThanItsOwnerItsHeadReLaidForIt) {
  const QSize fresh[] = {{1160, 600}, {1360, 600}, {1600, 600}};
  const QSize stored(1400, 700);
  const struct {
    const char* what;
    QSize owner, room;
    std::array<int, 4> widths;   // fresh at each text size, stored
    std::array<int, 2> heights;  // fresh, stored
  } cases[] = {
      {"820x600 screen, owner maximized", {818, 574}, {818, 574}, {818, 818, 818, 818}, {574, 574}},
      {"1024x768, owner maximized", {1022, 742}, {1022, 742}, {1022, 1022, 1022, 1022}, {600, 700}},
      {"1024x768, owner 1024x700", {1022, 674}, {1022, 742}, {1022, 1022, 1022, 1022}, {600, 674}},
      {"1024x768, owner 820x600", {818, 574}, {1022, 742}, {818, 818, 818, 818}, {574, 574}},
      {"1600x1000, owner maximized",
       {1598, 974},
       {1598, 974},
       {1160, 1360, 1598, 1400},
       {600, 700}},
      {"1600x1000, owner 1024x700", {1022, 674}, {1598, 974}, {1022, 1022, 1022, 1022}, {600, 674}},
      {"1600x1000, owner 820x600", {818, 574}, {1598, 974}, {818, 818, 818, 818}, {574, 574}},
      {"1600x1000, no owner in sight", {0, 0}, {1598, 974}, {1160, 1360, 1598, 1400}, {600, 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t t = 0; t < 3; ++t) {
      const QSize got = Reconcile::SizeBesideOwner(kEnglish, fresh[t], c.owner, c.room);
      EXPECT_EQ(got, QSize(c.widths[t], c.heights[0])) << "text size " << t;
      EXPECT_TRUE(Reconcile::LayHead(kEnglish, got.width()).fits);
    }
    EXPECT_EQ(Reconcile::SizeBesideOwner(kEnglish, stored, c.owner, c.room),
              QSize(c.widths[3], c.heights[1]))
        << "stored";
  }
  // Longer captions re-lay their buttons in two rows to stay over an 820x600 owner; a head that
  // needs more than its owner stands wider, its captions whole.
  EXPECT_EQ(Reconcile::SizeBesideOwner(kLonger, fresh[1], {818, 574}, {1598, 974}),
            QSize(818, 574));
  const Reconcile::Head longest = headWith({90, 90, 90, 90, 140, 90, 160, 160});
  const int least = Reconcile::LeastWidth(longest);
  EXPECT_EQ(least, 20 + 90 * 4 + 140 + 90 + 6 * 12 + 5 * 6 + 20);
  EXPECT_EQ(Reconcile::SizeBesideOwner(longest, fresh[0], {640, 480}, {1598, 974}).width(), least);
}

}  // namespace
