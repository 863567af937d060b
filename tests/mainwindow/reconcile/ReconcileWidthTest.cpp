// The working window's size over its owner: grown for its texts, or a stored frame's, no larger
// than its owner and the free area, where the list's columns give way instead; beside an owner
// smaller than its head's least (the head re-laid for it, ReconcileHead) it keeps that least.
#include <gtest/gtest.h>

#include "reconcile/ReconcileColumns.h"

namespace {

constexpr int kDesignWidth = 1011;
// The head at its least in English (ReconcileHeadTest), and its height there.
constexpr int kLeastWidth = 530;
constexpr int kLeastHeight = 413;

struct Case {
  const char* state;
  int wanted;  // the design grown for the texts at that text size, or a stored frame's
  int owner;   // the owner's width inside its frame, 0 with none in sight
  int room;    // the screen's free area less the window's frame
  int width;
};

TEST(ReconcileWidth, growsForItsTextsNoWiderThanItsOwnerOrTheScreen) {
  const Case cases[] = {
      // Fresh, the texts asking for more than the design.
      {"1600x900, owner shrunk to 820x600, Large", 1358, 820, 1598, 820},
      {"1600x900, owner 1558, Larger", 1598 + 200, 1558, 1598, 1558},
      {"1366x768, owner 1324, Large", 1360, 1324, 1364, 1324},
      {"1366x768, owner maximized, normal", 1200, 1366, 1364, 1200},
      {"1366x768, owner maximized, Larger", 1500, 1366, 1364, 1364},
      {"1024x700, owner 1024, texts fit the design", kDesignWidth, 1022, 1022, kDesignWidth},
      {"1024x700, owner 820x600, Larger", 1300, 820, 1022, 820},
      {"820x600 screen, owner maximized", 1300, 820, 818, 818},
      {"no owner in sight, 1600 screen", 1358, 0, 1598, 1358},
      // Stored frames.
      {"stored 1400 wide, owner now 1024", 1400, 1024, 1598, 1024},
      {"stored 1400 wide, owner now 820", 1400, 820, 1598, 820},
      {"stored 1400 wide, owner maximized on 1600", 1400, 1600, 1598, 1400},
      {"stored 900 wide, owner 820", 900, 820, 1598, 820},
      {"stored 500 wide, owner 820", 500, 820, 1598, 500},
      {"owner 400 wide, under the least", 1011, 400, 1598, kLeastWidth},
      {"stored 900 wide, owner 1558", 900, 1558, 1598, 900},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Reconcile::ExtentBesideOwner(kLeastWidth, c.wanted, c.owner, c.room), c.width)
        << c.state;
}

// A stored frame taller than a small owner is as tall as the owner, never under its least.
TEST(ReconcileWidth, aStoredFrameIsNoTallerThanItsOwnerOrTheScreen) {
  const Case cases[] = {
      {"stored 800 high, owner 700", 800, 700, 860, 700},
      {"stored 800 high, owner 560 (820x600 with its menu bar)", 800, 560, 860, 560},
      {"stored 800 high, owner 300", 800, 300, 860, kLeastHeight},
      {"stored 500 high, owner 560", 500, 560, 860, 500},
      {"stored 800 high, owner maximized on 768", 800, 740, 738, 738},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Reconcile::ExtentBesideOwner(kLeastHeight, c.wanted, c.owner, c.room), c.width)
        << c.state;
}

}  // namespace
