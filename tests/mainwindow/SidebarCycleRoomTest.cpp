// The sidebar's width through the sequences a user goes through, kept as the main window keeps
// it (SidebarRoom::Follow beside the registers' measure, SidebarRoom::DraggedWidth for a drag):
// at every step it is the width the rule gives for the names at the text size shown, the drag
// and the window's room, whatever sizes and text sizes the window passed through.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mainwindow/sidebar/SidebarRoom.h"

namespace {

// The demo at each text size, as this platform draws it: the names at their indent beside their
// balances, the narrowest that keeps every balance whole, and the registers at their least. The
// sidebar's scroll bar takes 14 more where its rows run past it: at the larger sizes in every
// window here, at the normal one in a window under 700 high.
struct Text {
  const char* name;
  int size, names, balances, registers;
};
constexpr Text kNormal{"normal", 12, 314, 234, 783};
constexpr Text kLarge{"Large", 14, 360, 265, 908};
constexpr Text kLarger{"Larger", 16, 390, 285, 995};

constexpr int kSplitter = 4, kMargins = 20, kButtons = 206;

// The main window's sidebar as it keeps it from one layout to the next: what it took by itself
// (and what the last quit left), the user's drag, and the registers' measure, taken only where
// the rule asks for it and kept while it stands.
struct Window {
  const void* file = nullptr;
  Text text = kNormal;
  int width = 0, height = 0, sidebar = 0;
  SidebarRoom::Kept kept, atQuit;
  bool dragged = false;
  int dragWidth = 0, dragWindow = 0;
  std::optional<bool> dragWhole;
  bool measured = false;
  SidebarRoom::MeasuredOn measuredOn;
  int registers = 0;

  int bar() const { return text.size > kNormal.size || height < 700 ? 14 : 0; }
  SidebarRoom::MeasuredOn on() const { return {file, text.size, false}; }
  SidebarRoom::Room room(bool besideThePages) {
    SidebarRoom::Room r;
    r.designed = 220;
    r.share = width * 3 / 10;
    r.widest = std::max(220, width - kSplitter - 200);
    r.least = SidebarRoom::LeastWidth(kButtons, text.balances + bar(), r.widest);
    if (besideThePages) {
      if (!SidebarRoom::MeasureStands(measured, measuredOn, on(), true, false)) {
        measured = true;
        measuredOn = on();
        registers = text.registers;
      }
      r.besideThePages = std::max(1, width - kMargins - registers);
    }
    return r;
  }
  SidebarRoom::Kept now() const {
    SidebarRoom::Kept k;
    k.window = width;
    k.textSize = text.size;
    k.pages = measured && SidebarRoom::MeasuredHere(measuredOn, on()) ? registers : 1;
    k.file = file;
    k.names = text.names + bar();
    return k;
  }
  void layOut() {
    const auto roomHere = [this](bool beside) { return room(beside); };
    if (!dragged) {
      sidebar = SidebarRoom::Follow(
          kept, atQuit, [this] { return now(); }, width, roomHere);
      return;
    }
    // A drag restored from the last quit: whether it showed every balance whole, without the
    // scroll bar this window may need.
    if (!dragWhole) dragWhole = dragWidth >= text.balances;
    sidebar = SidebarRoom::DraggedWidth(room(true), dragWidth, dragWindow, width, *dragWhole);
  }
  // What a quit stores and the next run starts from: the drag as the user left it and the
  // window it was made in, or the width the sidebar took and the window's width, the text size
  // kept; the next run's window `nextWidth` wide.
  Window startedAgain(int nextWidth) const {
    Window next;
    next.file = file;
    next.text = text;
    next.width = nextWidth;
    next.height = height;
    if (dragged) {
      next.dragged = true;
      next.dragWidth = dragWidth;
      next.dragWindow = dragWindow;
    } else {
      next.atQuit.width = sidebar;
      next.atQuit.window = width;
      next.atQuit.file = file;
      next.atQuit.textSize = text.size;
    }
    next.layOut();
    return next;
  }
};

enum class Step { Start, Size, TextSize, Drag, StartAgain };
struct Do {
  Step step;
  int width = 0, height = 0;
  const Text* text = nullptr;
};

// The width the rule gives, by hand: beside the registers at their least (a window w wide leaves
// w - 20 - registers), the names whole where that holds them, every balance whole at the least;
// a drag of 420 made in the window of 1324 holds in it and wider ones, and gives way in 820x600
// down to what the window gives without it.
int expected(const Text& text, int width, bool dragged) {
  struct Row {
    int width, normal, large, larger;
  };
  static const Row rows[] = {
      // 1324 - 20 - 995 = 309 at Larger; 396 leaves Large's 374 whole.
      {1324, 314, 374, 309},
      // The balances' least with the scroll bar: 234 + 14, 265 + 14, 285 + 14.
      {820, 248, 279, 299},
      // 1366 - 20 - 995 = 351.
      {1366, 314, 374, 351},
  };
  for (const Row& r : rows)
    if (r.width == width) {
      if (dragged && width != 820) return 420;
      return text.size == kNormal.size ? r.normal : text.size == kLarge.size ? r.large : r.larger;
    }
  ADD_FAILURE() << "no width by hand for " << width;
  return 0;
}

TEST(SidebarCycleRoom, theSidebarsWidthIsTheRulesAtEveryStepWhateverTheWindowPassedThrough) {
  const int demo = 0;
  const Do start{Step::Start, 1324, 743}, small{Step::Size, 820, 600}, back{Step::Size, 1324, 743},
      maximized{Step::Size, 1366, 749}, drag{Step::Drag, 420}, again{Step::StartAgain};
  const std::vector<Do> cycle = {small, maximized, small, back};
  const auto with = [](std::vector<Do> steps, const std::vector<Do>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
  };
  for (const Text* text : {&kNormal, &kLarge, &kLarger})
    for (const bool dragged : {false, true}) {
      const Do chosen{Step::TextSize, 0, 0, text};
      const std::vector<Do> first = dragged ? std::vector<Do>{start, drag} : std::vector<Do>{start};
      const struct {
        const char* name;
        std::vector<Do> steps;
        const Text* startText;
      } sequences[] = {
          {"fresh", first, text},
          {"shrunk to 820x600 and grown back", with(first, {small, back}), text},
          {"maximized and restored", with(first, cycle), text},
          {"after a start again", with(first, with({again}, with(cycle, {again}))), text},
          // Started at the normal size, the size chosen in Preferences at 1324.
          {"the text size chosen since",
           with(first, with({chosen}, with(cycle, {again, small, back}))), &kNormal},
      };
      for (const auto& s : sequences) {
        Window w;
        w.file = &demo;
        w.text = *s.startText;
        bool isDragged = false;
        int step = 0;
        for (const Do& d : s.steps) {
          SCOPED_TRACE(std::string(text->name) + (dragged ? ", dragged, " : ", ") + s.name +
                       ", step " + std::to_string(++step));
          switch (d.step) {
            case Step::Start:
            case Step::Size:
              w.width = d.width;
              w.height = d.height;
              w.layOut();
              break;
            case Step::TextSize:
              w.text = *d.text;
              w.layOut();
              break;
            case Step::Drag:
              // Dragged at the window it is in; its balances whole, as the drag showed them.
              w.dragged = isDragged = true;
              w.dragWidth = w.sidebar = d.width;
              w.dragWindow = w.width;
              w.dragWhole = d.width >= w.room(false).least;
              break;
            case Step::StartAgain: {
              // The quit stores the drag as the user left it and the window it was made in, or
              // the width the sidebar took and the window's width; the next run starts at the
              // frame the quit left, with nothing else of this one.
              w = w.startedAgain(w.width);
              break;
            }
          }
          if (d.step != Step::Drag) {
            EXPECT_EQ(w.sidebar, expected(w.text, w.width, isDragged));
          }
        }
      }
    }
}

}  // namespace

namespace {

// The rule's width by hand for the screens of a text size gone there and back: 1152×720 (the
// window 1110×695, short enough for the scroll bar at the normal size too: the names 328, the
// balances' least 248), 1366×768 (1324×743) and 1440×900 (1398×785), and a window of 1000 the
// next run may open in. Beside the registers at their least a window w wide leaves w - 20 -
// registers: 1110 leaves 307 at normal, under the balances' least at Large (279) and Larger
// (299); 1398 leaves 383 at Larger. A drag of 420 holds in its window and gives way in 1000 by
// what that lacks, down to what the window gives without a drag.
int expectedThereAndBack(const Text& text, int width, int height, int dragWindow) {
  const bool bar = text.size > kNormal.size || height < 700;
  const int least = text.balances + (bar ? 14 : 0);
  if (dragWindow > 0)
    return width >= dragWindow ? 420 : std::max(least, 420 - (dragWindow - width));
  struct Row {
    int width, height, normal, large, larger;
  };
  static const Row rows[] = {{1110, 695, 307, 279, 299}, {1324, 743, 314, 374, 309},
                             {1398, 785, 314, 374, 383}, {1000, 695, 248, 279, 299},
                             {1000, 743, 234, 279, 299}, {1000, 785, 234, 279, 299}};
  for (const Row& r : rows)
    if (r.width == width && r.height == height)
      return text.size == kNormal.size ? r.normal : text.size == kLarge.size ? r.large : r.larger;
  ADD_FAILURE() << "no width by hand for " << width << "x" << height;
  return 0;
}

// Normal, then Large or Larger chosen in Preferences, then normal again: at each step the width
// the rule gives at the text size shown, fresh, over a start again at the larger size, and over
// a start again in a window of another width sized back only once the text is normal again (a
// width the last quit left at the larger size is no width for the normal one).
TEST(SidebarCycleRoom, aTextSizeGoneThereAndBackLeavesTheSidebarAsTheRuleHasItAtEach) {
  const int demo = 0;
  const struct {
    const char* name;
    int width, height;
  } screens[] = {{"1152×720", 1110, 695}, {"1366×768", 1324, 743}, {"1440×900", 1398, 785}};
  for (const auto& screen : screens)
    for (const Text* larger : {&kLarge, &kLarger})
      for (const bool dragged : {false, true}) {
        const Do start{Step::Start, screen.width, screen.height}, drag{Step::Drag, 420},
            there{Step::TextSize, 0, 0, larger}, back{Step::TextSize, 0, 0, &kNormal},
            again{Step::StartAgain}, againNarrower{Step::StartAgain, 1000, screen.height},
            sizedBack{Step::Size, screen.width, screen.height};
        const auto steps = [&](std::vector<Do> more) {
          std::vector<Do> s = dragged ? std::vector<Do>{start, drag} : std::vector<Do>{start};
          s.insert(s.end(), more.begin(), more.end());
          return s;
        };
        const struct {
          const char* name;
          std::vector<Do> steps;
        } sequences[] = {
            {"fresh", steps({there, back})},
            {"stored", steps({there, again, back})},
            {"stored, opened 1000 wide", steps({there, againNarrower, back, sizedBack})},
        };
        for (const auto& s : sequences) {
          Window w;
          w.file = &demo;
          int step = 0, dragWindow = 0;
          for (const Do& d : s.steps) {
            SCOPED_TRACE(std::string(screen.name) + ", " + larger->name +
                         (dragged ? ", dragged, " : ", ") + s.name + ", step " +
                         std::to_string(++step));
            switch (d.step) {
              case Step::Start:
              case Step::Size:
                w.width = d.width;
                w.height = d.height;
                w.layOut();
                break;
              case Step::TextSize:
                w.text = *d.text;
                w.layOut();
                break;
              case Step::Drag:
                w.dragged = true;
                w.dragWidth = w.sidebar = d.width;
                w.dragWindow = dragWindow = w.width;
                w.dragWhole = true;
                break;
              case Step::StartAgain: {
                // The quit stores the drag and its window, or the width taken and the window's
                // width; the next run has the text size the quit left.
                w = w.startedAgain(d.width > 0 ? d.width : w.width);
                break;
              }
            }
            if (d.step != Step::Drag)
              EXPECT_EQ(w.sidebar, expectedThereAndBack(w.text, w.width, w.height, dragWindow));
          }
        }
      }
}

}  // namespace
