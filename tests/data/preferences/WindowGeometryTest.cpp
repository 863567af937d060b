// Remembered window frames, splitter positions and folder flags: when a stored value is used,
// corrected or refused, and what a closing window stores.
#include <limits>

#include "PreferencesTestSupport.h"
#include "data/preferences/WindowGeometry.h"

namespace Preferences {
// Readable failures.
void PrintTo(const Frame& f, std::ostream* os) {
  *os << f.left << "," << f.top << " " << f.width << "x" << f.height;
}
}  // namespace Preferences

namespace {

using namespace Preferences;
using PreferencesTest::PreferencesFileTest;

// A screen of 1440 x 900 with a 25-point menu bar.
const Frame kArea{0, 25, 1440, 875};

TEST(PreferencesWindowGeometry, eachWindowHasItsKeys) {
  struct Member {
    const char* prefix;
    bool size;
    bool maximized;
  };
  const Member members[] = {{"MainWindow", true, true},
                            {"ReconcileWindow", true, true},
                            {"NotesWindow", true, true},
                            {"SplitsWindow", true, true},
                            {"AccountsWindow", true, true},
                            {"BudgetWindow", true, true},
                            {"BudgetsWindow", true, true},
                            {"CategoriesWindow", true, true},
                            {"TagsWindow", true, true},
                            {"InvoiceWindow", true, true},
                            {"CurrencyWindow", true, true},
                            {"PayeesWindow", true, true},
                            {"ForecastWindow", true, true},
                            {"RemindersWindow", true, true},
                            {"InvestmentManagerWindow", true, true},
                            {"DuplicatesWindow", true, false},
                            {"FindWindow", true, false},
                            {"TransactionWindow", false, false},
                            {"ReconcileStartWindow", false, false}};
  for (const Member& m : members) {
    const WindowFrameSettings s = FrameSettingsOf(QString::fromLatin1(m.prefix));
    EXPECT_TRUE(s.Left && s.Top) << m.prefix;
    EXPECT_EQ(s.Width != nullptr, m.size) << m.prefix;
    EXPECT_EQ(s.Height != nullptr, m.size) << m.prefix;
    EXPECT_EQ(s.Maximized != nullptr, m.maximized) << m.prefix;
  }
}

TEST_F(PreferencesFileTest, aStoredFrameIsUsedOnlyWhollyOnScreenAndAtLeastTheMinimumSize) {
  const WindowFrameSettings s = FrameSettingsOf("AccountsWindow");
  struct Case {
    Frame stored;
    bool applied;
  };
  const Case cases[] = {
      {{100, 100, 600, 400}, true},
      {{840, 100, 600, 400}, true},   // right edge exactly on the area's
      {{841, 100, 600, 400}, false},  // one point further
      {{100, 500, 600, 400}, true},   // bottom edge exactly on the area's
      {{100, 100, 600, 299}, false},  // one point below the minimum height
      {{100, 100, 399, 400}, false},
      {{-1, 100, 600, 400}, false},
      {{100, 24, 600, 400}, false},
      {{std::numeric_limits<qint64>::max(), 100, std::numeric_limits<qint64>::max(), 400}, false},
  };
  for (const Case& c : cases) {
    *s.Left = c.stored.left, *s.Top = c.stored.top;
    *s.Width = c.stored.width, *s.Height = c.stored.height;
    const auto frame = StoredFrameToApply(s, 400, 300, kArea);
    EXPECT_EQ(frame.has_value(), c.applied) << c.stored.left << "," << c.stored.top;
    if (frame) {
      EXPECT_EQ(*frame, c.stored);
    }
  }
  // The width alone says whether a frame is stored.
  *s.Left = 100, *s.Top = 100, *s.Height = 400;
  *s.Width = kUnsetGeometry;
  EXPECT_EQ(StoredFrameToApply(s, 400, 300, kArea), std::nullopt);
}

TEST_F(PreferencesFileTest, aStoredPositionIsUsedWhenTheWindowFitsThere) {
  const WindowFrameSettings s = FrameSettingsOf("TransactionWindow");
  EXPECT_EQ(StoredPositionToApply(s, 500, 300, kArea), std::nullopt);
  *s.Left = 940, *s.Top = 600;
  EXPECT_EQ(StoredPositionToApply(s, 500, 300, kArea), (Position{940, 600}));
  EXPECT_EQ(StoredPositionToApply(s, 501, 300, kArea), std::nullopt);
  EXPECT_EQ(StoredPositionToApply(s, 500, 301, kArea), std::nullopt);
}

TEST_F(PreferencesFileTest, aClosingWindowKeepsItsLastNormalFrame) {
  const WindowFrameSettings accounts = FrameSettingsOf("AccountsWindow");
  const Frame normal{10, 40, 700, 500};
  const Frame big{0, 25, 1440, 875};
  WindowStateFlags state;
  StoreWindowFrame(accounts, normal, state);
  state.Event_Maximize();
  StoreWindowFrame(accounts, big, state);
  EXPECT_EQ((Frame{*accounts.Left, *accounts.Top, *accounts.Width, *accounts.Height}), normal);
  EXPECT_TRUE(*accounts.Maximized);
  state.Event_Minimize();
  StoreWindowFrame(accounts, big, state);
  EXPECT_EQ(*accounts.Width, 700);
  EXPECT_FALSE(*accounts.Maximized);

  // Windows without a Maximized key store every time; position-only windows their position.
  const WindowFrameSettings find = FrameSettingsOf("FindWindow");
  StoreWindowFrame(find, big, state);
  EXPECT_EQ(*find.Width, 1440);
  const WindowFrameSettings transaction = FrameSettingsOf("TransactionWindow");
  StoreWindowFrame(transaction, normal, state);
  EXPECT_EQ(*transaction.Left, 10);
  EXPECT_EQ(*transaction.Top, 40);
}

// The one rule of the frame every closing window stores, the main window's, those with a
// Maximized key and Find's and the duplicates window's alike.
TEST(PreferencesWindowGeometry, aClosingWindowStoresItsFrameNeverTheMaximizedOne) {
  const Frame screenWide{0, 0, 1600, 976}, placed{300, 120, 760, 540};
  const std::optional<Frame> none;
  const struct {
    const char* name;
    Frame frame;
    bool away;
    std::optional<Frame> normal, stored;
  } cases[] = {
      {"normal: where it stands", placed, false, placed, placed},
      {"normal after a restore: where it stands", {40, 40, 900, 600}, false, placed,
       Frame{40, 40, 900, 600}},
      {"maximized: the frame before", screenWide, true, placed, placed},
      {"maximized, never normal: what is stored stays", screenWide, true, none, none},
      {"maximized, an empty normal frame: what is stored stays", screenWide, true,
       Frame{0, 0, 0, 0}, none},
      {"maximized, a normal frame at the marker: what is stored stays", screenWide, true,
       Frame{kUnsetGeometry, kUnsetGeometry, 700, 500}, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FrameToStore(c.frame, c.away, c.normal), c.stored);
  }
}

// The budget editor opens at a size of the program's own until the user sizes it (fitted to a
// small owner): closed at the size it opened at, moved or maximized only, it stores no frame and
// what is stored stays; sized, it stores the frame (closed maximized, the one it would be
// restored to). Its maximized state is stored every time.
TEST_F(PreferencesFileTest, aWindowSizedByTheProgramStoresOnlyAFrameTheUserSized) {
  const Frame users{100, 80, 1000, 700}, opened{231, 140, 820, 575}, screen{0, 25, 1440, 875};
  const Frame unset{kUnsetGeometry, kUnsetGeometry, kUnsetGeometry, kUnsetGeometry};
  const std::optional<Frame> none;
  const struct {
    const char* name;
    Frame before, closed;
    bool maximized;
    std::optional<Frame> normal;
    Frame after;
  } cases[] = {
      {"fresh, closed as it opened: still none", unset, opened, false, opened, unset},
      {"fresh, moved only: still none", unset, {10, 30, 820, 575}, false, opened, unset},
      {"fresh, maximized only: still none", unset, screen, true, opened, unset},
      {"fresh, sized: that frame", unset, {231, 140, 900, 575}, false, none,
       Frame{231, 140, 900, 575}},
      {"fresh, sized then maximized: the frame before", unset, screen, true,
       Frame{50, 60, 900, 600}, Frame{50, 60, 900, 600}},
      {"the user's, opened smaller over a small owner and closed so: the user's stays", users,
       opened, false, opened, users},
      {"the user's, sized again: the new one", users, {231, 140, 700, 500}, false, none,
       Frame{231, 140, 700, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowFrameSettings budget = FrameSettingsOf("BudgetWindow");
    *budget.Left = c.before.left, *budget.Top = c.before.top, *budget.Width = c.before.width,
    *budget.Height = c.before.height;
    WindowStateFlags state;
    if (c.maximized) state.Event_Maximize();
    StoreUsersWindowFrame(budget, c.closed, state, c.normal, opened.width, opened.height);
    EXPECT_EQ((Frame{*budget.Left, *budget.Top, *budget.Width, *budget.Height}), c.after);
    EXPECT_EQ(*budget.Maximized, c.maximized);
  }
}

// Closed maximized or minimized, a window stores the frame it would be restored to when the
// window system knows one (the user's last normal frame, never the maximized one), and keeps
// what is stored when it knows none; never-stored settings keep their marker then.
TEST_F(PreferencesFileTest, aWindowClosedMaximizedStoresTheFrameItWouldBeRestoredTo) {
  const Frame stored{10, 40, 700, 500};
  const Frame restored{30, 60, 1024, 700};
  const Frame big{0, 25, 1440, 875};
  const std::optional<Frame> none;
  struct Case {
    const char* name;
    bool maximized, minimized, fullScreen;
    std::optional<Frame> normal;
    bool neverStored;
    std::optional<Frame> expected;  // nothing: the marker
    bool expectedMaximized;
  };
  const Case cases[] = {
      {"normal", false, false, false, restored, false, big, false},
      {"maximized, its normal frame known", true, false, false, restored, false, restored, true},
      {"minimized, its normal frame known", false, true, false, restored, false, restored, false},
      {"maximized, no normal frame", true, false, false, none, false, stored, true},
      {"maximized, an empty normal frame", true, false, false, Frame{0, 0, 0, 0}, false, stored,
       true},
      {"maximized, never stored, no normal frame", true, false, false, none, true, none, true},
      {"maximized, never stored, its normal frame", true, false, false, restored, true, restored,
       true},
      {"full screen (main window)", false, false, true, restored, false, restored, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowStateFlags state;
    if (c.maximized) state.Event_Maximize();
    if (c.minimized) state.Event_Minimize();
    const WindowFrameSettings accounts = FrameSettingsOf("AccountsWindow");
    const Frame before = c.neverStored ? Frame{kUnsetGeometry, kUnsetGeometry, kUnsetGeometry,
                                               kUnsetGeometry}
                                       : stored;
    const auto put = [&](const Frame& f) {
      *accounts.Left = f.left, *accounts.Top = f.top, *accounts.Width = f.width,
      *accounts.Height = f.height;
      MainWindowLeft = f.left, MainWindowTop = f.top, MainWindowWidth = f.width,
      MainWindowHeight = f.height;
    };
    put(before);
    const Frame want = c.expected.value_or(
        Frame{kUnsetGeometry, kUnsetGeometry, kUnsetGeometry, kUnsetGeometry});
    if (!c.fullScreen) {
      StoreWindowFrame(accounts, big, state, c.normal);
      EXPECT_EQ((Frame{*accounts.Left, *accounts.Top, *accounts.Width, *accounts.Height}), want);
      EXPECT_EQ(*accounts.Maximized, c.expectedMaximized);
    }
    StoreMainWindowFrame(big, state, c.fullScreen, c.normal);
    EXPECT_EQ((Frame{MainWindowLeft, MainWindowTop, MainWindowWidth, MainWindowHeight}), want);
    EXPECT_EQ(MainWindowMaximized, c.expectedMaximized);
  }
}

TEST(PreferencesWindowGeometry, windowStateFollowsTheWindowsEvents) {
  WindowStateFlags s;
  s.Event_Maximize();
  EXPECT_TRUE(s.mMaximized && !s.mMinimized);
  s.Event_Minimize();
  EXPECT_TRUE(!s.mMaximized && s.mMinimized);
  s.Event_Resized();
  EXPECT_TRUE(!s.mMaximized && s.mMinimized);
  s.Event_Maximize();
  s.Event_Resized();
  EXPECT_FALSE(s.mMaximized);
  s.Event_Minimize();
  s.Event_Restore();
  EXPECT_TRUE(!s.mMaximized && !s.mMinimized);
}

TEST_F(PreferencesFileTest, theMainWindowIsMovedAndShrunkOntoTheScreenNeverRefused) {
  EXPECT_EQ(MainWindowFrameToApply(800, 600, kArea), std::nullopt);
  struct Case {
    Frame stored;
    Frame applied;
  };
  const Case cases[] = {
      {{100, 100, 800, 600}, {100, 100, 800, 600}},
      {{1500, 100, 800, 600}, {0, 100, 800, 600}},   // left beyond the width
      {{100, 100, 2000, 600}, {0, 100, 1440, 600}},  // too wide
      {{100, 100, 0, 0}, {100, 100, 1000, 700}},     // the current size stands in
      {{100, 10, 800, 600}, {100, 25, 800, 600}},    // above the area
      {{100, 500, 800, 600}, {100, 25, 800, 875}},   // bottom beyond the area's height
      // Top at the area's bottom edge (25 + 875): it still fits there, so only the overhang moves
      // it.
      {{-50, 900, 800, 600}, {0, 25, 800, 875}},
      {{-50, 901, 800, 600}, {0, 25, 800, 600}},  // below the area's bottom edge
      {{std::numeric_limits<qint64>::max(), 0, std::numeric_limits<qint64>::max(), 1},
       {0, 25, 1440, 1}},
  };
  for (const Case& c : cases) {
    MainWindowLeft = c.stored.left, MainWindowTop = c.stored.top;
    MainWindowWidth = c.stored.width, MainWindowHeight = c.stored.height;
    EXPECT_EQ(MainWindowFrameToApply(1000, 700, kArea), c.applied)
        << c.stored.left << "," << c.stored.top << " " << c.stored.width << "x" << c.stored.height;
  }
}

TEST_F(PreferencesFileTest, theMainWindowStoresNoFrameFromFullScreen) {
  WindowStateFlags state;
  StoreMainWindowFrame({5, 30, 900, 700}, state, false);
  state.Event_Maximize();
  StoreMainWindowFrame({0, 0, 1440, 900}, state, true);
  EXPECT_EQ(MainWindowWidth, 900);
  EXPECT_TRUE(MainWindowMaximized);
  state.Event_Restore();
  StoreMainWindowFrame({0, 0, 1440, 900}, state, true);
  EXPECT_EQ(MainWindowLeft, 5);
  EXPECT_FALSE(MainWindowMaximized);
}

TEST_F(PreferencesFileTest, splitterPositionsComeBackOnlyWhenPossible) {
  EXPECT_EQ(ShortcutsSplitterPositionToApply(220, 110), 220);
  EXPECT_EQ(ShortcutsSplitterPositionToApply(90, 110), 110);
  ShortcutsSplitterPos = 50;
  EXPECT_EQ(ShortcutsSplitterPositionToApply(220, 110), 110);
  ShortcutsSplitterPos = 300;
  EXPECT_EQ(ShortcutsSplitterPositionToApply(220, 110), 300);
  EXPECT_EQ(StoredSplitterPosition(RemindersSplitterPos), std::nullopt);
  EXPECT_EQ(StoredSplitterPosition(40), 40);
  EXPECT_EQ(SplitterPositionToStore(500, 499), kUnsetGeometry);
  EXPECT_EQ(SplitterPositionToStore(500, 500), 500);
}

TEST_F(PreferencesFileTest, budgetFolderFlagsComeBackAfterABuilderExpandedThem) {
  BudgetIncomeExpanded = false;
  BudgetSummaryExpanded = false;
  try {
    KeepBudgetFolderFlags keep;
    BudgetIncomeExpanded = BudgetExpensesExpanded = BudgetTransfersExpanded =
        BudgetSummaryExpanded = true;
    throw std::runtime_error("report failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(BudgetIncomeExpanded);
  EXPECT_TRUE(BudgetExpensesExpanded);
  EXPECT_TRUE(BudgetTransfersExpanded);
  EXPECT_FALSE(BudgetSummaryExpanded);
}

TEST_F(PreferencesFileTest, theAppearancePicksTheColourSet) {
  EXPECT_EQ(ListColors(false).text, 0x333333u);
  EXPECT_EQ(ListColors(true).back, 0x1B1B1Bu);
  EXPECT_EQ(ListColors(true).back2, 0x000000u);
  EXPECT_EQ(AmountColors(false).debit, 0x800000u);
  EXPECT_EQ(AmountColors(true).credit, 0x00A000u);
  EXPECT_EQ(ToQColor(0x009E1200), QColor(158, 18, 0));
  EXPECT_EQ(ToQColor(0x80000000).alpha(), 127);
  EXPECT_EQ(FromQColor(QColor(158, 18, 0)), 0x009E1200u);
  EXPECT_EQ(FromQColor(ToQColor(0x7F123456)), 0x7F123456u);
}

}  // namespace

// A main window the user sized, maximized, restored and quit, at every start after: the window
// manager frames it with openbox's border (1, 20, 1, 5) only after its first activation, as a
// busy one does. Every restore shows the inside the user gave it, 1398×785 at 21,65, and the
// settings keep its whole frame, 20,45 1400×810, however many starts.
TEST_F(PreferencesFileTest, theMainWindowComesBackAtTheSizeTheUserGaveItAfterAMaximize) {
  const QMargins border(1, 20, 1, 5);
  const Frame userInside{21, 65, 1398, 785};
  const Frame userFrame{20, 45, 1400, 810};
  const Frame maximized{0, 0, 1440, 900};
  struct Case {
    const char* name;
    bool stored;          // a frame stored by an earlier run, else a fresh start
    bool storedMaximized;
    bool quitMaximized;   // maximized at each quit, else restored first
    int cycles;
  };
  const Case cases[] = {
      {"fresh, restored at the quit, one start", false, false, false, 1},
      {"fresh, restored at the quit, three starts", false, false, false, 3},
      {"fresh, maximized at the quit, one start", false, false, true, 1},
      {"fresh, maximized at the quit, three starts", false, false, true, 3},
      {"stored, restored at the quit, one start", true, false, false, 1},
      {"stored, restored at the quit, three starts", true, false, false, 3},
      {"stored maximized, restored at the quit, one start", true, true, false, 1},
      {"stored maximized, maximized at the quit, three starts", true, true, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindowLeft = MainWindowTop = MainWindowWidth = MainWindowHeight = kUnsetGeometry;
    MainWindowMaximized = false;
    if (c.stored) {
      MainWindowLeft = userFrame.left, MainWindowTop = userFrame.top;
      MainWindowWidth = userFrame.width, MainWindowHeight = userFrame.height;
      MainWindowMaximized = c.storedMaximized;
    }
    for (int cycle = 0; cycle <= c.cycles; ++cycle) {
      SCOPED_TRACE(cycle);
      // The start: the stored frame put on before the border is known; a fresh start is the
      // user's own window (cycle 0 of a fresh case).
      Frame inside = userInside;
      std::optional<Frame> pending;
      bool isMaximized = false;
      QMargins normalBorder = border;
      if (const auto fitted = MainWindowFrameToApply(800, 600, {0, 0, 1440, 900})) {
        const StoredFrameOnWindow on = MainWindowStoredFrameOn(*fitted, QMargins());
        inside = on.inside;
        if (on.again) pending = fitted;
        isMaximized = MainWindowMaximized;
        // Framed: a normal window takes the frame again by the border it now has.
        if (pending && !isMaximized) {
          inside = MainWindowStoredFrameOn(*pending, border).inside;
          pending.reset();
        }
        // A window that came up maximized has had no border of its own while normal.
        if (isMaximized) normalBorder = QMargins();
      } else {
        ASSERT_EQ(cycle, 0) << "a frame was stored at the last quit";
      }
      // The user restores a maximized window: the stored frame is taken by the border it has.
      const auto restore = [&] {
        if (pending) {
          inside = MainWindowStoredFrameOn(*pending, border).inside;
          pending.reset();
        }
        isMaximized = false;
        normalBorder = border;
      };
      // Seen restored: at once, or after the user restores the window that came up maximized
      // (at the last start; before, one quit maximized stays so).
      if (cycle > 0 && isMaximized && (cycle == c.cycles || !c.quitMaximized)) restore();
      if (cycle > 0 && !isMaximized) {
        EXPECT_EQ(inside, userInside) << "restored after the start";
      }
      if (cycle == c.cycles) break;
      // A maximize and a restore, and maximized again when the user quits so.
      if (cycle == 0 || !c.quitMaximized) restore();
      if (c.quitMaximized) isMaximized = true;
      WindowStateFlags state;
      if (isMaximized) state.Event_Maximize();
      const Frame whole{inside.left - border.left(), inside.top - border.top(),
                        inside.width + border.left() + border.right(),
                        inside.height + border.top() + border.bottom()};
      StoreMainWindowFrame(isMaximized ? maximized : whole, state, false,
                           MainWindowNormalFrame(pending, inside, normalBorder));
      EXPECT_EQ((Frame{MainWindowLeft, MainWindowTop, MainWindowWidth, MainWindowHeight}), userFrame)
          << "stored at the quit";
      EXPECT_EQ(MainWindowMaximized, c.quitMaximized);
    }
  }
}
