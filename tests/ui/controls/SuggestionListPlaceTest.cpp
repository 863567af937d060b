// The width and place of a field's suggestion list, over the states a user meets it in: the
// suggestions narrower or wider than the field, the field near the right edge of the screen's
// free area, a screen narrower than the text, at each text size (a larger text has wider
// fields, wider suggestions and a taller list).
#include <gtest/gtest.h>

#include <ostream>

#include "ui/controls/SuggestionListPlace.h"

// A place as x, y, width × height where a case fails.
static void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height();
}

namespace {

struct Case {
  const char* state;
  QRect under;
  int widestText, besideText, scrollBar;
  QRect freeArea;
  QRect expected;
};

// A type-ahead field's popup keeps 29 points beside its text (the row's 20 and 2, the list's
// frame of 1 a side and the panel's margins of 2 and 3); a 1280×800 screen's free area is
// 1280×770 under its panel. The figures of each text size: the inline category field's popup
// is 104, 113 and 123 wide; "Healthcare:Prescriptions" 150, 171 and 196 across.
// clang-format off
const Case kCases[] = {
    {"normal, suggestions narrower than the field", {298, 400, 104, 66}, 60, 29, 0,
     {0, 0, 1280, 770}, {298, 400, 104, 66}},
    {"normal, a suggestion wider than the field", {298, 400, 104, 66}, 150, 29, 0,
     {0, 0, 1280, 770}, {298, 400, 179, 66}},
    {"Large, a suggestion wider than the field", {298, 400, 113, 78}, 171, 29, 0,
     {0, 0, 1280, 770}, {298, 400, 200, 78}},
    {"Large, wider and the rows scroll", {298, 400, 113, 78}, 171, 29, 15, {0, 0, 1280, 770},
     {298, 400, 215, 78}},
    {"Larger, a suggestion wider than the field", {310, 420, 123, 90}, 196, 29, 0,
     {0, 0, 1280, 770}, {310, 420, 225, 90}},
    {"Larger, a suggestion just as wide as the field", {310, 420, 123, 90}, 94, 29, 0,
     {0, 0, 1280, 770}, {310, 420, 123, 90}},
    // Near the right edge the list moves left by what it would pass the edge, no further.
    {"normal, near the right edge, suggestions narrower", {1180, 400, 104, 66}, 60, 29, 0,
     {0, 0, 1280, 770}, {1176, 400, 104, 66}},
    {"Large, near the right edge, a suggestion wider", {1150, 400, 113, 78}, 171, 29, 0,
     {0, 0, 1280, 770}, {1080, 400, 200, 78}},
    {"Larger, near the right edge and the rows scroll", {1100, 420, 123, 90}, 196, 29, 15,
     {0, 0, 1280, 770}, {1040, 420, 240, 90}},
    {"Large, wider, its right end just at the edge", {1080, 400, 113, 78}, 171, 29, 0,
     {0, 0, 1280, 770}, {1080, 400, 200, 78}},
    // A window partly off the screen's left edge: its free area starts inside it.
    {"normal, the window's left off the screen", {18, 300, 104, 66}, 60, 29, 0,
     {120, 0, 904, 700}, {120, 300, 104, 66}},
    // A screen narrower than the text: the free area's whole width, from its left edge.
    {"normal, the screen narrower than the text", {600, 300, 104, 66}, 900, 29, 0,
     {0, 0, 820, 570}, {0, 300, 820, 66}},
    {"Larger, the screen narrower than the text", {500, 300, 123, 90}, 800, 29, 15,
     {0, 0, 820, 570}, {0, 300, 820, 90}},
    // A window narrower than its field's list bounds even the field's width.
    {"normal, a window narrower than the field", {-2, 50, 205, 54}, 40, 29, 0, {0, 0, 180, 100},
     {0, 50, 180, 54}},
    // No free area known: nothing bounds the list.
    {"Large, no free area known", {298, 400, 113, 78}, 171, 29, 0, {}, {298, 400, 200, 78}},
};
// clang-format on

TEST(SuggestionListPlaceTest, asWideAsTheWidestSuggestionWithinTheFreeArea) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.state);
    const UI::SuggestionListInput in{c.under, c.widestText, c.besideText, c.scrollBar, c.freeArea};
    EXPECT_EQ(UI::PlaceSuggestionList(in), c.expected);
  }
}

}  // namespace
