// The register's room as a user meets it under the window manager: the demo and the long names
// a bank connection gives, at the default size, maximized and at 1024×700, with fresh settings
// and with those an earlier run left; a column dragged with the mouse, accounts opened through
// the sidebar.
#include <QScreen>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "data/preferences/SettingsTable.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "platform/searchfield/SearchField.h"
#include "platform/segmented/SegmentedButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// Small: 1024×700; Between: 989×744; Tiny: 900×560.
enum class Size { Default, Maximized, Small, Between, Tiny };

class RegisterRoomTest : public ColumnsRoomTest {
 protected:
  static void sizeTo(MainWindow* w, Size size) {
    if (size == Size::Maximized) {
      maximizeAndWait(w);
    } else {
      const auto [width, height] = size == Size::Small     ? std::pair{1024, 700}
                                   : size == Size::Between ? std::pair{989, 744}
                                   : size == Size::Tiny    ? std::pair{900, 560}
                                                           : std::pair{MainWindow::kDesignWidth, 0};
      restoreAndSize(w, width, height);
    }
    // The sidebar follows once the window has kept its size for a moment.
    EXPECT_TRUE(WindowStack::sizeSettled(w));
  }
  // The window closed as on quitting, and the program started again with every setting that
  // run left, as its preferences file carries them.
  void restartWithTheSettingsLeft(MainWindow* w) {
    w->close();
    QCoreApplication::processEvents();
    QList<std::pair<const Preferences::Setting*, std::optional<QString>>> left;
    for (const Preferences::Setting& s : Preferences::allSettings())
      left.append({&s, Preferences::settingText(s)});
    TearDown();
    SetUp();
    for (const auto& [setting, text] : left)
      if (text && !text->isEmpty()) Preferences::assignSettingText(*setting, *text);
  }
  // The demo as the program opens it again after an earlier run that ended maximized on the
  // accounts page, its sidebar as wide as its names; without one, as opened fresh.
  MainWindow* openDemoAfter(bool earlierRun, bool bankNames) {
    MainWindow* w = openDemo(bankNames);
    if (!earlierRun) return w;
    sizeTo(w, Size::Maximized);
    w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    restartWithTheSettingsLeft(w);
    return openDemo(bankNames);
  }
  // The sidebar's row of the account clicked, as the user opens its register.
  static void openThroughSidebar(MainWindow* w, const QString& name) {
    clickSidebarRow(w, name);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
  }
  // Every sidebar name shows its first three characters and "…" at least.
  static bool everyNameShowsItsStart(const CustomListBox& sidebar) {
    const int s = size(sidebar);
    for (int row = 0; row < sidebar.RowCount(); ++row) {
      const QString name = sidebar.Cell(row, 0);
      const QString trimmed = name.trimmed();
      if (trimmed.size() <= 3) continue;
      // The row as it stands, its text its start and "…" instead.
      const QString start = name.left(name.indexOf(trimmed) + 3) + QChar(0x2026);
      if (sidebar.CellWidthNeeded(row, 0, s) - sidebar.TextWidthNeeded(name, 0, s) +
              sidebar.TextWidthNeeded(start, 0, s) >
          sidebar.TextRoom(row, 0))
        return false;
    }
    return true;
  }
  // The right edge of the column's heading dragged by dx, as the mouse drags it.
  static void dragHeadingEdge(CustomListBox& list, int column, int dx) {
    QHeaderView& header = *list.header();
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) - 1,
                    header.height() / 2);
    QWidget* viewport = header.viewport();
    QTest::mouseMove(viewport, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(viewport, at + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(dx, 0));
    QTest::qWait(100);
  }
  // The screen, when the run asks for pictures (CW_WINDOW_PICTURES: their folder).
  static void savePicture(const QString& page, bool bankNames, bool earlierRun, Size size) {
    const QString folder = qEnvironmentVariable("CW_WINDOW_PICTURES");
    if (folder.isEmpty()) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral("%1/%2-%3-%4-%5.png")
            .arg(folder, page, bankNames ? QStringLiteral("bank") : QStringLiteral("demo"),
                 earlierRun ? QStringLiteral("earlier") : QStringLiteral("fresh"))
            .arg(int(size)));
  }
  // The register's least: its payees whole or their least width, every figure whole, the
  // payees and categories cut before the memos and tags.
  // The # gives way (its texts ending in "…") before the payees go under their least, down to
  // a short number.
  static void keepsItsLeast(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    EXPECT_GE(list.ColumnWidthActual(c.payee),
              std::min(need(list, c.payee), UI::PayeeLeastWidth(list, c.payee)))
        << widthsOf(list);
    const int number = std::min(UI::WidestCellWidths(list, {c.number})[0],
                                UI::DigitsWidth(list, c.number, UI::kCheckNumberDigits));
    EXPECT_LE(list.ColumnWidthActual(c.number), number) << widthsOf(list);
    EXPECT_GE(list.ColumnWidthActual(c.number),
              std::min(number, UI::DigitsWidth(list, c.number, UI::kShortNumberDigits)))
        << widthsOf(list);
    figuresTakeTheirTexts(list, {c.date, c.withdrawal, c.deposit, c.cleared, c.balance},
                          {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                          {c.memo, c.tags});
  }
  // The widest text of the column, its heading included.
  static int need(const CustomListBox& list, int column) {
    int widest = list.HeadingWidthNeeded(column);
    for (int row = 0; row < list.RowCount(); ++row)
      widest = std::max(widest, list.CellWidthNeeded(row, column, size(list)));
    return widest;
  }
};

// The register's least beside the sidebar, with the demo's widths as the register measures them
// (date, #, payee, withdrawal, deposit, category, tags, memo, balance, C): the figures, the
// payees and categories whole up to thirty characters (here 240), the other texts' headings.
TEST(RegisterLeast, figuresPayeesAndCategoriesWholeAndTheOthersHeadings) {
  using C = SidebarRoom::RegisterColumn;
  const auto kept = [](int width) { return C{width}; };
  const auto sized = [](int width, int floor) { return C{width, 0, 0, 0, floor}; };
  const auto readFirst = [](int need, int heading) { return C{-1, need, heading, 240}; };
  const auto other = [](int need, int heading, int least = 0) { return C{-1, need, heading, least}; };
  const struct {
    const char* name;
    std::vector<C> columns;
    int least;
  } cases[] = {
      {"the demo's checking: 462 of figures, 183 and 208 of texts, 112 of headings",
       {kept(111), kept(52), readFirst(183, 62), kept(112), kept(80), readFirst(208, 90),
        other(155, 49), other(124, 63), kept(85), kept(22)},
       965},
      {"a transfer between long names counts up to its bound",
       {kept(111), kept(52), readFirst(183, 62), kept(112), kept(80), readFirst(650, 90),
        other(155, 49), other(124, 63), kept(85), kept(22)},
       997},
      {"a memo the user dragged keeps its width",
       {kept(111), kept(52), readFirst(183, 62), kept(112), kept(80), readFirst(208, 90),
        other(155, 49), kept(123), kept(85), kept(22)},
       1025},
      // At the names' start: the payees and categories ten characters (95), "T…" and "M…".
      {"at the names' start a payee dragged to 283 counts its ten characters, a date dragged "
       "40 wider its texts",
       {sized(151, 111), kept(52), sized(283, 95), kept(112), kept(80), C{-1, 208, 90, 95},
        other(155, 36), other(124, 41), kept(85), kept(22)},
       111 + 52 + 95 + 112 + 80 + 95 + 36 + 41 + 85 + 22},
      {"a payee dragged narrower than its ten characters counts as it stands",
       {kept(111), kept(52), sized(80, 95), kept(112), kept(80), C{-1, 208, 90, 95},
        other(155, 36), other(124, 41), kept(85), kept(22)},
       111 + 52 + 80 + 112 + 80 + 95 + 36 + 41 + 85 + 22},
      {"an investment's actions whole, its hidden tags nothing",
       {kept(111), other(151, 66, 1 << 30), readFirst(368, 111), kept(112), kept(80),
        readFirst(152, 90), kept(0), other(63, 63), kept(85), kept(22)},
       1016},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::RegisterLeast(c.columns), c.least);
  }
  // With the widest of them the sidebar takes its designed width in the default window (854 of
  // columns at 220) and at 1024 (768), and its names' width maximized (1250 at 314).
  const int demo = SidebarRoom::RegisterLeast(cases[0].columns);
  for (const auto& [area, now, share, bound] :
       {std::tuple{854, 220, 333, 220}, {768, 220, 307, 220}, {1250, 314, 480, 480}}) {
    SidebarRoom::Room room{220, share, 2000, now, area - demo};
    EXPECT_EQ(SidebarRoom::GrowthBound(room), bound) << area;
  }
}

// The sidebar's width beside the demo's Checking register over the states a user meets, from
// the widths those windows measure: what the register leaves the sidebar beside its least with
// the payees and categories whole (`whole`) and at its own least (`least`: ten characters,
// headings, "M…", "T…"), the names' width and their start (three characters and "…"; the
// sidebar's scroll bar at 560 high). The answer depends on those and the window alone: it is
// the same whatever width the sidebar had before (another account's, another size's).
TEST(SidebarWidth, oneRuleAtEverySizeWhateverTheSidebarsWidthBefore) {
  const struct {
    const char* name;
    int window, whole, least, names, start;
    int width;
  } cases[] = {
      // 113 < 220 beside the payees whole; 297 at the register's least: the names' start.
      {"the default size, the demo", 1110, 113, 297, 314, 234, 234},
      {"the default size, the long names", 1110, 24, 297, 537, 234, 234},
      {"the default size after an import: arrows and wider dates", 1110, 89, 273, 340, 268, 268},
      {"maximized, the demo: its names whole", 1600, 603, 787, 314, 234, 314},
      {"maximized, the long names: its share", 1600, 514, 698, 537, 234, 480},
      // The register short of its least even at 220: the names keep their start.
      {"1024×700, the demo", 1024, 27, 211, 314, 234, 234},
      {"989×744, the demo", 989, -8, 176, 314, 234, 234},
      {"900×560, the demo", 900, -97, 87, 328, 248, 248},
      // Short names give a register short of its least their room down to the buttons' 206.
      {"989×744, short names", 989, -8, 176, 212, 150, 206},
      {"989×744, short names, a register still 14 short at 206", 989, -8, 192, 212, 150, 206},
      {"1024×700, short names, a register at its least at 210", 1024, 27, 210, 212, 150, 210},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int before : {206, 220, 234, 314, 480}) {
      SCOPED_TRACE(before);
      SidebarRoom::Room room{220, c.window * 3 / 10, std::max(220, c.window - 7 - 200), before,
                             c.whole - before, 206, c.least - before};
      EXPECT_EQ(SidebarRoom::Width(room, c.names, c.start), c.width);
    }
  }
}

// How each column counts, from the rule's view of it and never from the width the last fit gave
// it (which follows the sidebar): with room, and at the names' start where the payees and
// categories take their ten characters (95).
TEST(RegisterLeast, aColumnCountsWhatItNeedsAndKeepsNotTheWidthItShows) {
  using R = UI::ColumnRoom;
  const auto with = [](R r, int floor) {
    r.floor = floor;
    return r;
  };
  const struct {
    const char* name;
    R room;
    int least;  // its least at the names' start
    int withRoom, atTheNamesStart;
  } cases[] = {
      {"a figure its texts", R{R::Whole, 0, 111}, 0, 111, 111},
      {"a # with a bank's word: no more than a check number, at the start a short one",
       with(R{R::Whole, 0, 70, 0, 0, 50}, 43), 0, 50, 43},
      {"a date the user dragged 40 wider: that width, at the start its texts",
       with(R{R::Whole, 0, 151}, 111), 0, 151, 111},
      {"a payee dragged to 283: that width, at the start its ten characters",
       with(R{R::Kept, 283}, 62), 95, 283, 95},
      {"a payee dragged under its ten characters: as it stands", with(R{R::Kept, 80}, 62), 95,
       80, 80},
      {"a hidden column nothing", R{R::Kept, 0}, 0, 0, 0},
      {"a payee whole up to its claim, at the start its ten characters",
       R{R::Text, 114, 183, 62, 1, 0, 95, 240}, 95, 183, 95},
      {"a long transfer's category up to its claim, at the start ten characters",
       R{R::Text, 105, 650, 90, 1, 0, 0, 240}, 95, 240, 95},
      {"a memo its heading, at the start its first letter and …",
       R{R::Text, 184, 124, 63, 0, 0, 0, 0, 41}, 0, 63, 41},
      {"an investment's action whole", R{R::Text, 85, 151, 66, 0, 0, 1 << 30}, 1 << 30, 151, 151},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SidebarRoom::RegisterLeast({SidebarRoom::Counted(c.room, false, c.least)}),
              c.withRoom);
    EXPECT_EQ(SidebarRoom::RegisterLeast({SidebarRoom::Counted(c.room, true, c.least)}),
              c.atTheNamesStart);
  }
}

// A bank's word in the # ("DEBIT", 55 wide, a check number 50) gives way, down to a short
// number (43), before the payees go under their ten characters (95): fresh, and at the width
// stored for the # (85). Columns: date, #, payee, category, withdrawal, deposit, C, memo,
// balance, tags.
TEST(RegisterColumnRoles, theNumberGivesWayBeforeThePayeesGoUnderTheirTenCharacters) {
  UI::ColumnRoles roles({0, 1, 4, 5, 6, 8}, {2, 3, 7, 9}, {2, 3});
  roles.atMost.insert(1, 50);
  roles.givesBack.insert(1, 43);
  roles.least.insert(2, 95);
  roles.claim.insert(2, 240);
  roles.claim.insert(3, 240);
  roles.yields.insert(7, 30);
  roles.yields.insert(9, 30);
  const struct {
    const char* name;
    bool stored;
    int available;
    QList<int> widths;
  } cases[] = {
      // 390 of figures, 225 of the texts' least: 5 short, the # gives them; the payee takes
      // the 20 left and 25 of the memo's and tags' headings.
      {"fresh, 5 short", false, 610, {80, 45, 95, 70, 75, 75, 20, 30, 90, 30}},
      {"its stored width, 40 short", true, 610, {80, 45, 95, 70, 75, 75, 20, 30, 90, 30}},
      // At a short number the payee takes what is left: 50 + 12 + 25.
      {"fresh, 15 short: the # at a short number", false, 600,
       {80, 43, 87, 70, 75, 75, 20, 30, 90, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UI::ColumnsAsTheyStand now;
    now.designed = {120, 85, 114, 105, 76, 76, 32, 184, 88, 105};
    now.headings = {{1, 20}, {2, 50}, {3, 70}, {7, 45}, {9, 40}};
    const QList<int> needs{80, 55, 150, 160, 75, 75, 20, 45, 90, 40};
    for (int col = 0; col < needs.size(); ++col) {
      now.hidden.append(false);
      now.chosen.append(c.stored && col == 1);
      now.needs.append({col, needs[col]});
    }
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(roles, now), c.available), c.widths);
  }
}

// The demo's investment register as measured at the default size (840 of columns): date 111,
// action 151 (heading 66), security 368 (111), withdrawal 112, deposit 80, category 152 (90),
// tags hidden, an empty memo (63, "M…" 41), balance 85, C 22. 410 of figures; the headings
// (330) leave 100: the action takes its 85 whole, the security and category claim 182 and 62
// and share the 15 left and the memo's 22 beyond "M…" by their designed widths (100 each):
// 18 and 19. Maximized (1250) every text its need (734 of 840), the 106 spare halved between
// the two read first.
TEST(RegisterColumnRoles, anInvestmentsMemoGivesItsHeadingsRoomToTheSecuritiesAndCategories) {
  UI::ColumnRoles roles({0, 3, 4, 9, 8}, {1, 2, 5, 7, 6}, {2, 5});
  roles.least.insert(1, std::numeric_limits<int>::max());
  roles.least.insert(2, 111);
  roles.claim.insert(2, 293);
  roles.claim.insert(5, 293);
  roles.yields.insert(7, 41);
  roles.yields.insert(6, 36);
  UI::ColumnsAsTheyStand now;
  now.designed = {111, 85, 100, 112, 80, 100, 0, 184, 85, 22};
  now.headings = {{1, 66}, {2, 111}, {5, 90}, {7, 63}};
  const QList<int> needs{111, 151, 368, 112, 80, 152, -1, 63, 85, 22};
  for (int col = 0; col < needs.size(); ++col) {
    now.hidden.append(col == 6);
    now.chosen.append(false);
    if (needs[col] >= 0) now.needs.append({col, needs[col]});
  }
  const QList<UI::ColumnRoom> rooms = UI::ColumnRooms(roles, now);
  EXPECT_EQ(UI::GiveTextsTheRest(rooms, 840), (QList<int>{111, 151, 129, 112, 80, 109, 0, 41, 85, 22}));
  EXPECT_EQ(UI::GiveTextsTheRest(rooms, 1250),
            (QList<int>{111, 151, 368 + 53, 112, 80, 152 + 53, 0, 63, 85, 22}));
}

TEST_F(RegisterRoomTest, aColumnDraggedWithTheMouseKeepsItsWidthInAnotherAccountAndTheNextRun) {
  MainWindow* w = openDemo(false);
  openThroughSidebar(w, QStringLiteral("Checking"));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox* list = w->registerPage()->RegisterList;
  const int memo = list->ColumnWidthActual(c.memo) + 60;
  dragHeadingEdge(*list, c.memo, 60);
  ASSERT_EQ(list->ColumnWidthActual(c.memo), memo);
  for (const Size size : {Size::Default, Size::Maximized, Size::Small, Size::Default}) {
    sizeTo(w, size);
    for (const char* account : {"Visa", "Checking"}) {
      openThroughSidebar(w, QString::fromLatin1(account));
      // At 1024 it gives back what the payees and categories lack of their least, and keeps
      // the user's width for the next wider window.
      if (size == Size::Small)
        EXPECT_LE(list->ColumnWidthActual(c.memo), memo) << account;
      else
        EXPECT_EQ(list->ColumnWidthActual(c.memo), memo) << account << " at size " << int(size);
      EXPECT_EQ(Preferences::MemoColumnWidth, memo) << widthsOf(*list);
    }
  }
  restartWithTheSettingsLeft(w);
  w = openDemo(false);
  openThroughSidebar(w, QStringLiteral("Checking"));
  EXPECT_EQ(w->registerPage()->RegisterList->ColumnWidthActual(c.memo), memo);
}

// A column dragged wider takes its room from the spare and the memo's and tags' headings
// first, then from the category's texts down to its heading, never from the figures; beyond
// that the drag stops. What it shows is what is stored, and what comes back the next run.
TEST_F(RegisterRoomTest, aPayeeDraggedWiderTakesItsRoomFromWhatHasSomeToSpareAndComesBackAsLeft) {
  for (const Size size : {Size::Default, Size::Small}) {
    SCOPED_TRACE(int(size));
    MainWindow* w = openDemo(false);
    sizeTo(w, size);
    openThroughSidebar(w, QStringLiteral("Checking"));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    RegisterListBox* list = w->registerPage()->RegisterList;
    // (The # may give way to a short number: keepsItsLeast.)
    const std::vector<int> figures{c.date, c.withdrawal, c.deposit, c.cleared, c.balance};
    const std::vector<int> widest = UI::WidestCellWidths(*list, figures);
    const int before = list->ColumnWidthActual(c.payee);
    dragHeadingEdge(*list, c.payee, 100);
    const int shown = list->ColumnWidthActual(c.payee);
    EXPECT_GT(shown, before) << widthsOf(*list);
    EXPECT_LE(shown, before + 100);
    for (size_t k = 0; k < figures.size(); ++k)
      EXPECT_EQ(list->ColumnWidthActual(figures[k]), widest[k]) << "column " << figures[k];
    EXPECT_GE(list->ColumnWidthActual(c.category), list->HeadingWidthNeeded(c.category))
        << widthsOf(*list);
    // The memo and tags give their headings before the category's texts are cut.
    if (!cut(*list, {c.category}).isEmpty())
      for (const int column : {c.memo, c.tags})
        EXPECT_EQ(list->ColumnWidthActual(column), UI::ShortHeadingWidth(*list, column))
            << widthsOf(*list);
    allInSight(*list);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::PayeeColumnWidth == shown; }, 3000))
        << Preferences::PayeeColumnWidth << " stored, " << shown << " shown";
    restartWithTheSettingsLeft(w);
    w = openDemo(false);
    sizeTo(w, size);
    openThroughSidebar(w, QStringLiteral("Checking"));
    list = w->registerPage()->RegisterList;
    EXPECT_EQ(list->ColumnWidthActual(c.payee), shown) << widthsOf(*list);
    EXPECT_GE(list->ColumnWidthActual(c.category), list->HeadingWidthNeeded(c.category))
        << widthsOf(*list);
    TearDown();
    SetUp();
  }
}

// A column dragged wider and then narrower gives what it frees at once to the texts it cut: no
// empty band right of the last column while a text is cut, the category's and the tags'
// headings whole again; with the long names and an earlier run's settings.
TEST_F(RegisterRoomTest, aColumnDraggedNarrowerGivesWhatItFreesToTheTextsItCut) {
  for (const bool earlierRun : {false, true}) {
    SCOPED_TRACE(earlierRun ? "an earlier run's settings" : "fresh settings");
    MainWindow* w = openDemoAfter(earlierRun, true);
    if (earlierRun) sizeTo(w, Size::Default);
    openThroughSidebar(w, QString::fromLatin1(kBankNames[0].second));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    RegisterListBox* list = w->registerPage()->RegisterList;
    const QList<int> texts{c.payee, c.category, c.memo, c.tags};
    for (const int dx : {100, -150}) {
      SCOPED_TRACE(dx);
      dragHeadingEdge(*list, c.payee, dx);
      savePicture(QStringLiteral("drag%1").arg(dx), true, earlierRun, Size::Default);
      if (!cut(*list, texts).isEmpty())
        EXPECT_EQ(used(*list), list->ColumnsAreaWidth())
            << join(cut(*list, texts).mid(0, 6)) << widthsOf(*list);
      EXPECT_TRUE(headingsWhole(*list, {c.category})) << widthsOf(*list);
      for (const int column : {c.memo, c.tags})
        EXPECT_GE(list->ColumnWidthActual(column), UI::ShortHeadingWidth(*list, column))
            << widthsOf(*list);
      allInSight(*list);
    }
    TearDown();
    SetUp();
  }
}

// The payees and categories are read before the sidebar's names: the sidebar takes more than its
// designed width (and its names' first characters) only where they read whole (up to thirty
// characters), the payees keep ten characters, the investment register's headings read whole and
// the accounts page has no sideways scroll bar; with the demo and the long names, fresh and with
// an earlier run's settings.
TEST_F(RegisterRoomTest, thePayeesAndCategoriesHaveTheirRoomBeforeTheSidebarAtEverySize) {
  for (const bool bankNames : {false, true})
    for (const bool earlierRun : {false, true}) {
      SCOPED_TRACE(bankNames ? "long names" : "demo");
      SCOPED_TRACE(earlierRun ? "an earlier run's settings" : "fresh settings");
      MainWindow* w = openDemoAfter(earlierRun, bankNames);
      openEveryFolder(*w->ShortcutsList);
      const QString checking =
          bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking");
      for (const Size size : {Size::Default, Size::Maximized, Size::Small}) {
        SCOPED_TRACE(int(size));
        sizeTo(w, size);
        openThroughSidebar(w, checking);
        const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
        CustomListBox& list = *w->registerPage()->RegisterList;
        // Beyond its designed width and its names' first characters the sidebar takes only
        // what leaves them whole.
        const int sidebar = w->ShortcutsList->width();
        if (sidebar > std::max(220, w->SidebarWidthNeeded(true))) {
          for (const int column : {c.payee, c.category})
            EXPECT_GE(list.ColumnWidthActual(column),
                      std::min(need(list, column), UI::ReadWholeWidth(list, column)))
                << "sidebar " << sidebar << widthsOf(list);
        }
        keepsItsLeast(list);
        // The account's name in the heading whole, or its start and "…", before the search field.
        const AmpersandSafeLabel& heading = *w->AccountNameLabel;
        const QString shown = heading.ShownText();
        EXPECT_TRUE(shown == heading.text() || shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(heading.fontMetrics().horizontalAdvance(shown), heading.contentsRect().width());
        EXPECT_LE(heading.mapTo(w, QPoint(heading.width(), 0)).x(),
                  w->registerPage()->sfRegister->mapTo(w, QPoint()).x());
        if (!bankNames && size != Size::Small) {
          // The demo's usual payees and categories whole.
          QStringList usual;
          for (const QString& text : cut(list, {c.payee, c.category}))
            for (const char* name : {"City Hardware", "Home:Repairs", "Food:Groceries"})
              if (text.endsWith(QLatin1String(name))) usual << text;
          EXPECT_EQ(usual, QStringList()) << widthsOf(list);
        }

        savePicture(QStringLiteral("register"), bankNames, earlierRun, size);
        openThroughSidebar(w, QStringLiteral("Brokerage"));
        EXPECT_TRUE(headingsWhole(list, {c.number, c.payee, c.category})) << widthsOf(list);
        memoGivesWayToTheTextsReadFirst(list);
        allInSight(list);

        w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
        EXPECT_TRUE(WindowStack::sizeSettled(w));
        allInSight(*w->accountsPage()->AccountsList);
        savePicture(QStringLiteral("accounts"), bankNames, earlierRun, size);
      }
      TearDown();
      SetUp();
    }
}

// Every payee and category of the demo's bank accounts reads whole wherever the register's
// columns leave room for them: the figures at their texts, the # no wider than a check number,
// the memo's and tags' headings "M…" and "T…". Where they do not (the demo's checking at the
// default size: 930 of columns in 840), the register gives them all it has: the memo and tags
// at "M…" and "T…", no band left empty, and the sidebar no wider than its designed width or
// its names' start. Fresh and with an earlier run's settings, at the default size, maximized
// and at 1024×700 (where the payees keep their ten characters).
TEST_F(RegisterRoomTest, theDemosBankPayeesAndCategoriesReadWholeWhereverTheColumnsLeaveTheRoom) {
  for (const bool earlierRun : {false, true}) {
    SCOPED_TRACE(earlierRun ? "an earlier run's settings" : "fresh settings");
    MainWindow* w = openDemoAfter(earlierRun, false);
    openEveryFolder(*w->ShortcutsList);
    for (const Size size : {Size::Default, Size::Maximized, Size::Small}) {
      SCOPED_TRACE(int(size));
      sizeTo(w, size);
      for (const char* account : {"Checking", "Euro checking", "Savings", "Emergency fund"}) {
        SCOPED_TRACE(account);
        openThroughSidebar(w, QString::fromLatin1(account));
        const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
        const CustomListBox& list = *w->registerPage()->RegisterList;
        const CustomListBox& sidebar = *w->ShortcutsList;
        int needed = 0;
        for (const int figure : {c.date, c.withdrawal, c.deposit, c.cleared, c.balance})
          needed += UI::WidestCellWidths(list, {figure})[0];
        needed += std::min(UI::WidestCellWidths(list, {c.number})[0],
                           UI::DigitsWidth(list, c.number, UI::kCheckNumberDigits));
        needed += need(list, c.payee) + need(list, c.category);
        for (const int column : {c.memo, c.tags})
          needed += std::min(need(list, column), UI::ShortHeadingWidth(list, column));
        keepsItsLeast(list);
        if (needed <= list.ColumnsAreaWidth()) {
          EXPECT_TRUE(whole(list, {c.payee, c.category}))
              << needed << " of " << list.ColumnsAreaWidth() << widthsOf(list);
        } else {
          EXPECT_NE(size, Size::Maximized) << needed << widthsOf(list);
          for (const int column : {c.memo, c.tags})
            EXPECT_EQ(list.ColumnWidthActual(column),
                      std::min(need(list, column), UI::ShortHeadingWidth(list, column)))
                << widthsOf(list);
          EXPECT_EQ(used(list), list.ColumnsAreaWidth()) << widthsOf(list);
          if (size == Size::Default)
            EXPECT_LE(sidebar.width(), std::max(220, w->SidebarWidthNeeded(true)));
        }
        if (size == Size::Small && sidebar.width() > 220)
          EXPECT_GE(list.ColumnWidthActual(c.payee),
                    std::min(need(list, c.payee), UI::PayeeLeastWidth(list, c.payee)))
              << widthsOf(list);
        if (qEnvironmentVariableIsSet("CW_REGISTER_LACK"))
          std::fprintf(stderr, "%s at %d: %d of %d\n", account, int(size), needed,
                       list.ColumnsAreaWidth());
        savePicture(QStringLiteral("bank-%1").arg(QString::fromLatin1(account).left(4)), false,
                    earlierRun, size);
      }
    }
    TearDown();
    SetUp();
  }
}

// Beside a register short of room every sidebar name shows its first three characters and
// "…", download arrows included, while the register keeps its least (the payees and categories
// ten characters, the memo's and tags' headings shortened): the demo after an import of every
// transaction and the long names, at the default size. At 1024×700 the arrows' dates (135, not
// 111) leave the register short of that least at the designed width: the names keep their start
// all the same, the register's # and headings give way.
TEST_F(RegisterRoomTest, besideARegisterEverySidebarNameShowsItsFirstCharacters) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "long names" : "demo");
    MainWindow* w = openDemo(bankNames);
    Data::RecordSetPtr rs =
        app().MainDatabase->SQLSelectSafe(QStringLiteral("SELECT ID FROM Transactions"));
    for (; !rs->AfterLastRow(); rs->MoveNext())
      app().ImportedTransactionIDs << rs->IdxField(1).IntegerValue();
    w->PopulateShortcutsList();
    openEveryFolder(*w->ShortcutsList);
    const QString checking =
        bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking");
    for (const Size size : {Size::Default, Size::Small}) {
      SCOPED_TRACE(int(size));
      sizeTo(w, size);
      openThroughSidebar(w, checking);
      const CustomListBox& sidebar = *w->ShortcutsList;
      EXPECT_TRUE(QTest::qWaitFor([&] { return everyNameShowsItsStart(sidebar); }, 3000))
          << "sidebar " << sidebar.width() << " of " << w->SidebarWidthNeeded();
      if (size == Size::Small) {
        savePicture(QStringLiteral("sidebar-imported"), bankNames, false, size);
        continue;
      }
      const CustomListBox& list = *w->registerPage()->RegisterList;
      keepsItsLeast(list);
      savePicture(QStringLiteral("sidebar-imported"), bankNames, false, size);
    }
    app().ImportedTransactionIDs.clear();
    TearDown();
    SetUp();
  }
}

// The floor holds after any way there at the default size, fresh settings: an account, another,
// the first again, the reminders, the reminders through a maximize and a restore. The sidebar
// beside an account is as wide as the first time there, whichever way the user came.
TEST_F(RegisterRoomTest, everySidebarNameShowsItsStartAfterARoundTripAndOnTheReminders) {
  MainWindow* w = openDemo(false);
  openEveryFolder(*w->ShortcutsList);
  sizeTo(w, Size::Default);
  const CustomListBox& sidebar = *w->ShortcutsList;
  const auto holds = [&](const char* step) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return everyNameShowsItsStart(sidebar); }, 3000))
        << step << ": sidebar " << sidebar.width() << " of " << w->SidebarWidthNeeded(true);
  };
  QHash<QString, int> first;
  for (const char* account : {"Checking", "Visa", "Checking", "Visa", "Checking"}) {
    openThroughSidebar(w, QString::fromLatin1(account));
    holds(account);
    if (!first.contains(QLatin1String(account))) first.insert(QLatin1String(account), sidebar.width());
    EXPECT_EQ(sidebar.width(), first.value(QLatin1String(account))) << account;
  }
  sizeTo(w, Size::Maximized);
  sizeTo(w, Size::Default);
  EXPECT_EQ(sidebar.width(), first.value(QStringLiteral("Checking"))) << "after a maximize";
  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  QTest::qWait(MainWindow::kResizedDelayMs + 100);
  holds("reminders");
  sizeTo(w, Size::Maximized);
  sizeTo(w, Size::Default);
  holds("reminders after a maximize and a restore");
}

// One rule at every size, with the demo and the long names, fresh and with an earlier run's
// settings: beside an account the sidebar is as wide whichever way the user came (another
// account and back); beside a register short of its least it gives way down to the names'
// first characters (or its buttons' room), no further; wherever it has more than that, the
// register keeps its least.
TEST_F(RegisterRoomTest, theSidebarBesideARegisterFollowsOneRuleAtEverySizeWhicheverWayTheUserCame) {
  for (const bool bankNames : {false, true})
    for (const bool earlierRun : {false, true}) {
      SCOPED_TRACE(bankNames ? "long names" : "demo");
      SCOPED_TRACE(earlierRun ? "an earlier run's settings" : "fresh settings");
      MainWindow* w = openDemoAfter(earlierRun, bankNames);
      openEveryFolder(*w->ShortcutsList);
      const auto named = [&](const char* demo, int bank) {
        return bankNames ? QString::fromLatin1(kBankNames[bank].second) : QString::fromLatin1(demo);
      };
      const CustomListBox& sidebar = *w->ShortcutsList;
      for (const Size size : {Size::Default, Size::Maximized, Size::Small, Size::Between, Size::Tiny}) {
        SCOPED_TRACE(int(size));
        sizeTo(w, size);
        openThroughSidebar(w, named("Checking", 0));
        const int first = sidebar.width();
        openThroughSidebar(w, named("Visa", 3));
        openThroughSidebar(w, named("Checking", 0));
        EXPECT_EQ(sidebar.width(), first) << "after another account and back";
        const int buttons = 2 * w->shortcutButtons->x() + w->shortcutButtons->width();
        const int start = std::max(buttons, std::min(w->SidebarWidthNeeded(true), w->SidebarWidthNeeded()));
        EXPECT_GE(sidebar.width(), start);
        EXPECT_TRUE(everyNameShowsItsStart(sidebar)) << "sidebar " << sidebar.width();
        if (sidebar.width() > start) keepsItsLeast(*w->registerPage()->RegisterList);
        savePicture(QStringLiteral("rule"), bankNames, earlierRun, size);
      }
      TearDown();
      SetUp();
    }
}

// A bank's words in the # ("Print check", "DEBIT") end in "…" before the payees go under their
// ten characters: at 1024×700 and 989×744, fresh and with the width stored for the #.
TEST_F(RegisterRoomTest, aBanksWordInTheNumberColumnGivesWayBeforeThePayees) {
  for (const bool stored : {false, true})
    for (const Size size : {Size::Small, Size::Between}) {
      SCOPED_TRACE(stored ? "a stored width" : "fresh");
      SCOPED_TRACE(int(size));
      if (stored) Preferences::NumberColumnWidth = 95;
      MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
        db.SQLExecuteSafe(QStringLiteral(
            "UPDATE Transactions SET Number = CASE ID % 2 WHEN 0 THEN 'Print check' ELSE 'DEBIT' "
            "END WHERE AccountID = (SELECT ID FROM Accounts WHERE Name = 'Checking')"),
            true);
      });
      openEveryFolder(*w->ShortcutsList);
      sizeTo(w, size);
      openThroughSidebar(w, QStringLiteral("Checking"));
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      const CustomListBox& list = *w->registerPage()->RegisterList;
      const int number = list.ColumnWidthActual(c.number);
      const int shortNumber = std::max(UI::DigitsWidth(list, c.number, UI::kShortNumberDigits),
                                       list.HeadingWidthNeeded(c.number));
      EXPECT_LT(number, UI::WidestCellWidths(list, {c.number})[0]) << widthsOf(list);
      if (number > shortNumber)
        EXPECT_GE(list.ColumnWidthActual(c.payee), UI::PayeeLeastWidth(list, c.payee))
            << widthsOf(list);
      EXPECT_GE(number, shortNumber) << widthsOf(list);
      allInSight(list);
      savePicture(QStringLiteral("number"), false, stored, size);
      TearDown();
      SetUp();
    }
}

// A column the user dragged wider gives back for the sidebar's names as for the register's other
// texts: after the drag, another account and the first again, and in the next run, every name
// still shows its first characters (the payee its ten characters at least, a date its texts).
TEST_F(RegisterRoomTest, aColumnDraggedWiderLeavesTheSidebarNamesTheirStartInEveryAccount) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const int column : {c.payee, c.date})
    for (const Size size : {Size::Default, Size::Small}) {
      SCOPED_TRACE(column == c.payee ? "payee" : "date");
      SCOPED_TRACE(int(size));
      MainWindow* w = openDemo(false);
      openEveryFolder(*w->ShortcutsList);
      sizeTo(w, size);
      // (The window of the run at hand: a restart opens another.)
      const auto holds = [&](const char* step) {
        const CustomListBox& sidebar = *w->ShortcutsList;
        EXPECT_TRUE(QTest::qWaitFor([&] { return everyNameShowsItsStart(sidebar); }, 3000))
            << step << ": sidebar " << sidebar.width() << " of " << w->SidebarWidthNeeded(true);
        // A date the user dragged keeps its width beyond its texts, or gives back down to them.
        const CustomListBox& list = *w->registerPage()->RegisterList;
        if (column == c.payee)
          keepsItsLeast(list);
        else
          EXPECT_GE(list.ColumnWidthActual(c.date), UI::WidestCellWidths(list, {c.date})[0])
              << widthsOf(list);
      };
      openThroughSidebar(w, QStringLiteral("Checking"));
      RegisterListBox* list = w->registerPage()->RegisterList;
      dragHeadingEdge(*list, column, 100);
      ASSERT_TRUE(list->ColumnWidthChosen(column));
      for (const char* account : {"Visa", "Checking"}) {
        openThroughSidebar(w, QString::fromLatin1(account));
        holds(account);
      }
      restartWithTheSettingsLeft(w);
      w = openDemo(false);
      openEveryFolder(*w->ShortcutsList);
      sizeTo(w, size);
      openThroughSidebar(w, QStringLiteral("Checking"));
      ASSERT_TRUE(w->registerPage()->RegisterList->ColumnWidthChosen(column));
      holds("the next run");
      TearDown();
      SetUp();
    }
}

// A sidebar width the program chose and stored at quit is chosen again in the next run: with
// longer names there, maximized, the sidebar grows for them.
TEST_F(RegisterRoomTest, aSidebarWidthStoredAtQuitStillGrowsForLongerNamesInTheNextRun) {
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  restartWithTheSettingsLeft(w);
  EXPECT_FALSE(Preferences::ShortcutsSplitterDragged);
  w = openDemo(true);
  w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  sizeTo(w, Size::Maximized);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return w->ShortcutsList->width() ==
               std::min(w->SidebarWidthNeeded(), w->centralWidget()->width() * 3 / 10);
      },
      5000))
      << w->ShortcutsList->width() << " of " << w->SidebarWidthNeeded();
}

}  // namespace

