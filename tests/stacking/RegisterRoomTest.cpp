// The register's room as a user meets it under the window manager: the demo and the long names
// a bank connection gives, at the default size, maximized and at 1024×700, with fresh settings
// and with those an earlier run left; a column dragged with the mouse, accounts opened through
// the sidebar.
#include <array>
#include <iostream>
#include <map>
#include <set>
#include <QFile>
#include <QScopeGuard>
#include <QTextStream>
#include <QScreen>

#include "ProgramRuns.h"
#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "data/preferences/SettingsTable.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "platform/searchfield/SearchField.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/statusbar/StatusBar.h"
#include "setup/WelcomeWindow.h"
#include "ui/AppShell.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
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
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    TearDown();
    SetUp();
    ProgramRuns::takeSettingsLeft(left);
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
  // Every figure whole, the payees and categories cut before the memos and tags: what holds
  // where the window is too narrow for the payees' ten characters beside the sidebar's names.
  static void figuresWhole(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    figuresTakeTheirTexts(list, {c.date, c.withdrawal, c.deposit, c.cleared, c.balance},
                          {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                          {c.memo, c.tags});
  }
  // The sidebar's width by its one rule (SidebarRoom::Width): the window's width, the names and
  // the file's registers, whatever the page.
  static int sidebarByItsRule(const MainWindow* w) { return w->SidebarWidthWanted(); }
  // A file the wizard made with three accounts and one transfer, the program started again on
  // it with no settings left, as a new user meets it.
  MainWindow* openAWizardFile() {
    app().LastFile = makeDataFile(QStringLiteral("Before.cwd"));
    startWindow();
    QString made;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* wizard = qobject_cast<WelcomeWindow*>(shown);
      if (!wizard) return;
      wizard->FilenameField->setText(QStringLiteral("Household"));
      wizard->NextButton->Push();
      wizard->NextButton->Push();
      ASSERT_EQ(wizard->mPage, 2);
      // What the accounts step's editor records.
      for (const auto& [name, type] : {std::pair{"Checking", 0}, {"Savings", 0}, {"Visa Card", 1}})
        app().MainDatabase->SQLExecuteSafe(
            QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, ?, (SELECT ID "
                           "FROM Currencies WHERE BaseCurrency = 1))"),
            {QString::fromLatin1(name), type}, Data::CommitFlag::Yes);
      for (int step = 2; step < 7 && !wizard->mOK(); ++step) wizard->NextButton->Push();
      ASSERT_TRUE(wizard->mOK());
      made = app().MainDatabase->DatabaseFile();
    });
    prompts->answerYes();
    (void)app()._FileNewFile_Action();
    EXPECT_FALSE(made.isEmpty());
    if (made.isEmpty()) return nullptr;
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                       "Withdrawal, Status) SELECT C.ID, '2026-01-10', S.ID, 250, 0 FROM Accounts "
                       "C, Accounts S WHERE C.Name = 'Checking' AND S.Name = 'Savings'"),
        Data::CommitFlag::Yes);
    // The program started again on it, with no settings left.
    const auto windows = app().MainWindows;
    for (const auto& old : windows)
      if (old) {
        old->mDontQuit = true;
        delete old.data();
      }
    app().MainWindows.clear();
    app().MainWindowPointer = nullptr;
    app().MainDatabase.reset();
    Preferences::ResetAllToDefaults();
    app().InitialFilename = made;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(app().MainDatabase);
    return w;
  }
  // On a screen narrower than the design the payees and categories are cut before the drag: a
  // drag of `dx` on the memo's edge (`before` wide) takes only what they have above their ten
  // characters and headings, the figures keep theirs, and what it shows is stored.
  static void dragStoppedAtTheTextsLeast(const CustomListBox& list, int before, int dx) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const int memo = list.ColumnWidthActual(c.memo);
    EXPECT_GT(memo, before) << widthsOf(list);
    EXPECT_LE(memo, before + dx) << widthsOf(list);
    EXPECT_GE(list.ColumnWidthActual(c.payee),
              std::min(need(list, c.payee), UI::PayeeLeastWidth(list, c.payee)))
        << widthsOf(list);
    EXPECT_GE(list.ColumnWidthActual(c.category), list.HeadingWidthNeeded(c.category))
        << widthsOf(list);
    if (memo < before + dx) {
      EXPECT_EQ(list.ColumnWidthActual(c.payee), UI::PayeeLeastWidth(list, c.payee))
          << "the drag stopped with room above the payees' least" << widthsOf(list);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::MemoColumnWidth == memo; }, 3000))
        << Preferences::MemoColumnWidth << " stored, " << memo << " shown";
    allInSight(list);
  }
  // The first window's width with fresh settings: what its texts want, no less than the design,
  // within the screen's free area less 40 around it; on a screen narrower than the design, as
  // wide as the free area beside the frame's border.
  static int firstWidthOnThisScreen(MainWindow* w) {
    const int room =
        w->screen()->availableGeometry().width() - (w->frameGeometry().width() - w->width());
    return std::max(std::min(MainWindow::kDesignWidth, room),
                    std::min(std::max(MainWindow::kDesignWidth, w->FirstWidthWanted()), room - 40));
  }
  // The widest text of the column, its heading included.
  static int need(const CustomListBox& list, int column) {
    int widest = list.HeadingWidthNeeded(column);
    for (int row = 0; row < list.RowCount(); ++row)
      widest = std::max(widest, list.CellWidthNeeded(row, column, size(list)));
    return widest;
  }
};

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
  // 30 wider: what the payees' ten characters leave at the design's size beside the names.
  const int before = list->ColumnWidthActual(c.memo);
  const qint64 stored = Preferences::MemoColumnWidth;
  dragHeadingEdge(*list, c.memo, 30);
  // The drag taken: stored, and the register laid out once the mouse let go.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Preferences::MemoColumnWidth != stored; }, 5000));
  QCoreApplication::processEvents();
  const int memo = list->ColumnWidthActual(c.memo);
  if (!screenNarrowerThanTheDesign(w))
    ASSERT_EQ(memo, before + 30);
  else
    dragStoppedAtTheTextsLeast(*list, before, 30);
  for (const Size size : {Size::Default, Size::Maximized, Size::Small, Size::Default}) {
    sizeTo(w, size);
    // Visa's memo as the rule gives it undragged.
    Preferences::MemoColumnWidth = 184;
    openThroughSidebar(w, QStringLiteral("Visa"));
    const int undragged = list->ColumnWidthActual(c.memo);
    Preferences::MemoColumnWidth = memo;
    for (const char* account : {"Visa", "Checking"}) {
      openThroughSidebar(w, QString::fromLatin1(account));
      const int shown = list->ColumnWidthActual(c.memo);
      // At 1024 it gives back what the payees and categories lack of their least, and keeps
      // the user's width for the next wider window. The drag is Checking's: Visa's register is
      // laid out as undragged.
      if (QByteArray(account) == "Visa")
        EXPECT_EQ(shown, undragged) << account << " at size " << int(size) << widthsOf(*list);
      else if (size == Size::Small)
        EXPECT_LE(shown, memo) << account;
      else
        EXPECT_EQ(shown, memo) << account << " at size " << int(size) << widthsOf(*list);
      EXPECT_EQ(Preferences::MemoColumnWidth, memo) << widthsOf(*list);
    }
  }
  restartWithTheSettingsLeft(w);
  w = openDemo(false);
  openThroughSidebar(w, QStringLiteral("Checking"));
  EXPECT_EQ(w->registerPage()->RegisterList->ColumnWidthActual(c.memo), memo);
}

// A column dragged wider takes its room from the spare and the memo's and tags' headings
// first, then from the category down to its heading's first letter and "…", never from the
// figures; beyond that the drag stops. What it shows is what is stored, and what comes back the
// next run.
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
    for (size_t k = 0; k < figures.size(); ++k) figureKeepsItsCells(*list, figures[k], widest[k]);
    EXPECT_GE(list->ColumnWidthActual(c.category), UI::ShortHeadingWidth(*list, c.category))
        << widthsOf(*list);
    // The memo and tags give their headings before the category's texts are cut.
    if (!cut(*list, {c.category}).isEmpty()) {
      for (const int column : {c.memo, c.tags})
        EXPECT_EQ(list->ColumnWidthActual(column), UI::ShortHeadingWidth(*list, column))
            << widthsOf(*list);
    }
    allInSight(*list);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::PayeeColumnWidth == shown; }, 3000))
        << Preferences::PayeeColumnWidth << " stored, " << shown << " shown";
    restartWithTheSettingsLeft(w);
    w = openDemo(false);
    sizeTo(w, size);
    openThroughSidebar(w, QStringLiteral("Checking"));
    list = w->registerPage()->RegisterList;
    EXPECT_EQ(list->ColumnWidthActual(c.payee), shown) << widthsOf(*list);
    EXPECT_GE(list->ColumnWidthActual(c.category), UI::ShortHeadingWidth(*list, c.category))
        << widthsOf(*list);
    TearDown();
    SetUp();
  }
}

// A column dragged wider and then narrower gives what it frees at once to the texts it cut: no
// empty band right of the last column while a text is cut, the category's heading its first
// letter and "…" at least, whole again once the drag gives back; with the long names and an
// earlier run's settings.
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
      if (!cut(*list, texts).isEmpty()) {
        EXPECT_EQ(used(*list), list->ColumnsAreaWidth())
            << join(cut(*list, texts).mid(0, 6)) << widthsOf(*list);
      }
      if (dx < 0)
        EXPECT_TRUE(headingsWhole(*list, {c.category})) << widthsOf(*list);
      else
        EXPECT_GE(list->ColumnWidthActual(c.category), UI::ShortHeadingWidth(*list, c.category))
            << widthsOf(*list);
      for (const int column : {c.memo, c.tags})
        EXPECT_GE(list->ColumnWidthActual(column), UI::ShortHeadingWidth(*list, column))
            << widthsOf(*list);
      allInSight(*list);
    }
    TearDown();
    SetUp();
  }
}

// The sidebar keeps one width beside the register and the accounts page, its names' width up
// to what the registers leave at their least: the register gives way under it, its figures whole,
// its payees their ten characters where the window has room for them; the investment register's
// headings read whole and the accounts page has no sideways scroll bar; with the demo and the long
// names, fresh and with an earlier run's settings.
TEST_F(RegisterRoomTest, theSidebarKeepsItsWidthBesideTheRegisterAtEverySize) {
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
        const int sidebar = w->ShortcutsList->width();
        EXPECT_EQ(sidebar, sidebarByItsRule(w)) << widthsOf(list);
        if (size == Size::Small)
          figuresWhole(list);
        else
          keepsItsLeast(list);
        // The account's name in the heading whole, or its start and "…", before the search field.
        const AmpersandSafeLabel& heading = *w->AccountNameLabel;
        const QString shown = heading.ShownText();
        EXPECT_TRUE(shown == heading.text() || shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(heading.fontMetrics().horizontalAdvance(shown), heading.contentsRect().width());
        EXPECT_LE(heading.mapTo(w, QPoint(heading.width(), 0)).x(),
                  w->registerPage()->sfRegister->mapTo(w, QPoint()).x());
        // (On a screen narrower than the design, maximized is no wider than 1024: the payees and
        // categories keep their least, as checked above.)
        if (!bankNames && size == Size::Maximized && !screenNarrowerThanTheDesign(w)) {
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
        EXPECT_EQ(w->ShortcutsList->width(), sidebar) << "on the accounts page";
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
// design's size), the register gives them all it has: the memo and tags at "M…" and "T…", no
// band left empty, and the sidebar keeps its width by its one rule. Fresh and with an earlier
// run's settings, at the design's size, maximized and at 1024×700.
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
        // (A figure's heading gives way down to its cells, or its first letter and "…".)
        for (const int figure : {c.date, c.withdrawal, c.deposit, c.cleared, c.balance})
          needed += std::min(UI::WidestCellWidths(list, {figure})[0],
                             std::max(cellsWidth(list, figure), UI::ShortHeadingWidth(list, figure)));
        needed += std::min(UI::WidestCellWidths(list, {c.number})[0],
                           UI::DigitsWidth(list, c.number, UI::kCheckNumberDigits));
        needed += need(list, c.payee) + need(list, c.category);
        for (const int column : {c.memo, c.tags})
          needed += std::min(need(list, column), UI::ShortHeadingWidth(list, column));
        if (size == Size::Small)
          figuresWhole(list);
        else
          keepsItsLeast(list);
        if (needed <= list.ColumnsAreaWidth()) {
          EXPECT_TRUE(whole(list, {c.payee, c.category}))
              << needed << " of " << list.ColumnsAreaWidth() << widthsOf(list);
        } else {
          // (Maximized on a screen narrower than the design is as narrow as the screen.)
          if (!screenNarrowerThanTheDesign(w)) {
            EXPECT_NE(size, Size::Maximized) << needed << widthsOf(list);
          }
          for (const int column : {c.memo, c.tags})
            EXPECT_EQ(list.ColumnWidthActual(column),
                      std::min(need(list, column), UI::ShortHeadingWidth(list, column)))
                << widthsOf(list);
          EXPECT_EQ(used(list), list.ColumnsAreaWidth()) << widthsOf(list);
        }
        EXPECT_EQ(sidebar.width(), sidebarByItsRule(w)) << widthsOf(list);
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
// "…", download arrows included, and the register its figures whole: the demo after an import
// of every transaction and the long names, at the design's size and at 1024×700.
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
      figuresWhole(list);
      EXPECT_EQ(sidebar.width(), sidebarByItsRule(w));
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
        << step << ": sidebar " << sidebar.width() << " of " << w->SidebarWidthNeeded();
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
// account and back), its names' width up to what the registers leave at their least; the
// register keeps its figures whole beside it.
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
        EXPECT_EQ(sidebar.width(), sidebarByItsRule(w));
        EXPECT_TRUE(everyNameShowsItsStart(sidebar)) << "sidebar " << sidebar.width();
        figuresWhole(*w->registerPage()->RegisterList);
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
        db.SQLExecuteSafe(
            QStringLiteral(
                "UPDATE Transactions SET Number = CASE ID % 2 WHEN 0 THEN 'Print check' ELSE "
                "'DEBIT' "
                "END WHERE AccountID = (SELECT ID FROM Accounts WHERE Name = 'Checking')"),
            Data::CommitFlag::Yes);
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
      if (number > shortNumber) {
        EXPECT_GE(list.ColumnWidthActual(c.payee), UI::PayeeLeastWidth(list, c.payee))
            << widthsOf(list);
      }
      EXPECT_GE(number, shortNumber) << widthsOf(list);
      allInSight(list);
      savePicture(QStringLiteral("number"), false, stored, size);
      TearDown();
      SetUp();
    }
}

// A column the user dragged wider gives back for the sidebar's names as for the register's other
// texts: after the drag, another account and the first again, and in the next run, every name
// still shows its first characters (the payee its ten characters at least where the window has
// room for them, a date its texts).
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
            << step << ": sidebar " << sidebar.width() << " of " << w->SidebarWidthNeeded();
        // A date the user dragged keeps its width beyond its texts, or gives back down to them.
        const CustomListBox& list = *w->registerPage()->RegisterList;
        if (column == c.payee && size == Size::Default)
          keepsItsLeast(list);
        else if (column == c.payee)
          figuresWhole(list);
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
  // Maximized on the default screen the registers at their least leave the long names room:
  // they read whole. On a laptop's (at 1280 or 1024 wide) they do not: the sidebar takes what
  // its rule gives it there, every name its start and "…".
  const int room = w->centralWidget()->width() - w->PageMargins() - w->RegistersRoom().second;
  if (w->screen()->availableGeometry().width() >= 1600) {
    ASSERT_GE(room, w->SidebarWidthNeeded());
  }
  const int wanted =
      room >= w->SidebarWidthNeeded() ? w->SidebarWidthNeeded() : sidebarByItsRule(w);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->ShortcutsList->width() == wanted; }, 5000))
      << w->ShortcutsList->width() << " of " << w->SidebarWidthNeeded();
  EXPECT_TRUE(everyNameShowsItsStart(*w->ShortcutsList)) << w->ShortcutsList->width();
}

// With fresh settings the window opens as wide as the file's sidebar names and its registers'
// payees, categories and figures need, within the screen less its margin: on its first size the
// demo's names read whole on every page and the sidebar is as wide on each, and the demo's
// checking reads its payees and categories whole. With the long names a bank link gives the
// window stops at the screen's margin and the sidebar still keeps one width. On a screen too
// narrow for what the texts want (the demo's 1342 on 1366×768: 1324; on 1024×700 the screen's
// 1022 beside the frame's border) the sidebar keeps its rule's width, every name its start and
// "…", and the register its figures whole and its payees' least.
TEST_F(RegisterRoomTest, theFirstWindowIsAsWideAsTheFilesNamesPayeesAndCategoriesNeed) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "long names" : "demo");
    MainWindow* w = openDemo(bankNames, nullptr, true);
    const QRect area = w->screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return w->frameGeometry() != w->geometry() &&
                 (w->width() > MainWindow::kDesignWidth || screenNarrowerThanTheDesign(w));
        },
        5000))
        << w->width();
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(w->width(), firstWidthOnThisScreen(w));
    if (!screenNarrowerThanTheDesign(w)) {
      EXPECT_LE(w->frameGeometry().width(), area.width() - 40 + 1) << w->width();
    }
    const bool roomForAll = w->width() >= w->FirstWidthWanted();
    openEveryFolder(*w->ShortcutsList);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    const CustomListBox& sidebar = *w->ShortcutsList;
    const int first = sidebar.width();
    if (!bankNames && roomForAll) {
      EXPECT_GE(first, w->SidebarWidthNeeded());
    }
    if (!roomForAll) {
      EXPECT_EQ(first, sidebarByItsRule(w));
      EXPECT_TRUE(everyNameShowsItsStart(sidebar)) << first;
    }
    for (const int page : {PageNavigation::kOverview, PageNavigation::kAccounts,
                           PageNavigation::kReminders, PageNavigation::kBudget,
                           PageNavigation::kReports, PageNavigation::kInvoices}) {
      SCOPED_TRACE(page);
      w->SwitchPage(page, -1, -1, false);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      EXPECT_EQ(sidebar.width(), first);
      savePicture(QStringLiteral("first-%1").arg(page), bankNames, false, Size::Default);
    }
    openThroughSidebar(w, bankNames ? QString::fromLatin1(kBankNames[0].second)
                                    : QStringLiteral("Checking"));
    EXPECT_EQ(sidebar.width(), first) << "beside the register";
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const CustomListBox& list = *w->registerPage()->RegisterList;
    if (!bankNames && roomForAll) {
      EXPECT_TRUE(whole(list, {c.payee, c.category})) << widthsOf(list);
    }
    if (!roomForAll) figuresWhole(list);
    // The footer reads its count, its date range and its link whole beside the cleared balance.
    if (!bankNames) {
      const Platform::StatusBar& footer = *w->StatusBar1;
      EXPECT_EQ(footer.ShownText(0), footer.Text(0));
      EXPECT_EQ(footer.ShownText(1), footer.Text(1));
    }
    savePicture(QStringLiteral("first-register"), bankNames, false, Size::Default);
    TearDown();
    SetUp();
  }
}

// At the design's size, as an earlier run stored it, the sidebar keeps the width it has on the
// overview beside every register and on the reminders: the names give way only beside registers
// at their least, never because the page changed.
TEST_F(RegisterRoomTest, theSidebarKeepsOneWidthFromPageToPage) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "long names" : "demo");
    MainWindow* w = openDemo(bankNames);
    openEveryFolder(*w->ShortcutsList);
    for (const Size size : {Size::Default, Size::Small}) {
      SCOPED_TRACE(int(size));
      sizeTo(w, size);
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      const CustomListBox& sidebar = *w->ShortcutsList;
      const int overview = sidebar.width();
      EXPECT_EQ(overview, sidebarByItsRule(w));
      for (const char* account : {"Checking", "Euro checking", "Savings", "Visa"}) {
        SCOPED_TRACE(account);
        const int bank = QByteArray(account) == "Savings" ? 1 : QByteArray(account) == "Visa" ? 3 : 0;
        if (bankNames && QByteArray(account) == "Euro checking") continue;
        openThroughSidebar(w, bankNames ? QString::fromLatin1(kBankNames[bank].second)
                                        : QString::fromLatin1(account));
        EXPECT_EQ(sidebar.width(), overview);
        figuresWhole(*w->registerPage()->RegisterList);
      }
      w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      EXPECT_EQ(sidebar.width(), overview) << "on the reminders";
    }
    TearDown();
    SetUp();
  }
}

// The card's register at the large and the larger text in windows 681 high, 1024 (maximized on a
// 1024×700 screen) to 1180 wide, nl_NL, its payees or categories cut. As the demo has it, its
// deposits hold the payment of 1.757,17 (102 points at the larger text, its heading 99): every
// figure is as wide as its widest cell. Without the payments (a card with nothing under Deposit)
// that column keeps only its heading's first letter and "…" while a payee or category is cut (at
// 1100 wide it held its heading's 91 beside a payee of 106 for 219).
TEST_F(RegisterRoomTest, theCardsEmptyDepositsGiveTheirRoomToCutPayeesAtTheLargerText) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  for (const int width : {1024, 1100, 1180})
    for (const int textSize : {1, 2})
      for (const bool payments : {true, false}) {
        SCOPED_TRACE(testing::Message() << width << "x681, text size " << textSize
                                        << (payments ? ", as the demo has it" : ", no payments"));
        Preferences::TextSize = textSize;
        MainWindow* w = openDemo(
            false,
            [&](Data::CWDatabase& db) {
              if (payments) return;
              db.SQLExecuteSafe(
                  QStringLiteral("DELETE FROM Transactions WHERE CategoryID = (SELECT ID FROM "
                                 "Accounts WHERE Name = 'Visa') OR (Deposit <> 0 AND AccountID = "
                                 "(SELECT ID FROM Accounts WHERE Name = 'Visa'))"),
                  Data::CommitFlag::Yes);
            },
            true);
        openEveryFolder(*w->ShortcutsList);
        restoreAndSize(w, width, 681);
        EXPECT_TRUE(WindowStack::sizeSettled(w));
        openThroughSidebar(w, QStringLiteral("Visa"));
        const CustomListBox& list = *w->registerPage()->RegisterList;
        const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
        bool empty = true;
        for (int row = 0; row < list.RowCount(); ++row)
          empty = empty && list.Cell(row, c.deposit).trimmed().isEmpty();
        EXPECT_EQ(empty, !payments);
        const std::vector<int> figures{c.date, c.withdrawal, c.deposit, c.balance};
        const std::vector<int> widest = UI::WidestCellWidths(list, figures);
        bool cut = false;
        for (const int text : {c.payee, c.category})
          cut = cut || list.ColumnWidthActual(text) < need(list, text);
        if (cut && payments) {
          for (size_t k = 0; k < figures.size(); ++k)
            EXPECT_LE(list.ColumnWidthActual(figures[k]), widest[k]) << widthsOf(list);
        } else if (cut) {
          EXPECT_LE(list.ColumnWidthActual(c.deposit), UI::ShortHeadingWidth(list, c.deposit))
              << widthsOf(list);
        }
        TearDown();
        SetUp();
      }
}

// One long bank reference in the # ("20260115123456") reads whole from the room the payees and
// categories leave once they read whole; short of that the # is as wide as the account's check
// numbers and short words, the reference ending in "…" within it; the payees and categories
// keep the room they had before it came: at the design's size and maximized.
TEST_F(RegisterRoomTest, aLongBankReferenceReadsWholeOnlyFromTheRoomThePayeesLeave) {
  for (const Size size : {Size::Default, Size::Maximized}) {
    SCOPED_TRACE(int(size));
    std::array<int, 2> before{};
    int areaBefore = 0;
    for (const bool reference : {false, true}) {
      MainWindow* w = openDemo(false, [&](Data::CWDatabase& db) {
        if (reference)
          db.SQLExecuteSafe(
              QStringLiteral("UPDATE Transactions SET Number = '20260115123456' WHERE ID = (SELECT "
                             "MAX(ID) FROM Transactions WHERE AccountID = (SELECT ID FROM Accounts "
                             "WHERE Name = 'Checking'))"),
              Data::CommitFlag::Yes);
      });
      openEveryFolder(*w->ShortcutsList);
      sizeTo(w, size);
      openThroughSidebar(w, QStringLiteral("Checking"));
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      const CustomListBox& list = *w->registerPage()->RegisterList;
      // The demo's checks run to four digits, its words are "Debit": the # as wide as those.
      const int checks = std::max({UI::DigitsWidth(list, c.number, 4),
                                   list.TextWidthNeeded(QStringLiteral("Debit"), c.number, ColumnsRoomTest::size(list)),
                                   list.HeadingWidthNeeded(c.number)});
      EXPECT_EQ(std::max(UI::NumberColumnBound(list, c.number), list.HeadingWidthNeeded(c.number)),
                checks);
      // Whole from what the payees and categories leave once they read whole; short of that,
      // within the checks' width: the reference cuts no payee or category that read whole.
      const int number = list.ColumnWidthActual(c.number);
      if (number < UI::WidestCellWidths(list, {c.number})[0]) {
        EXPECT_TRUE(number <= checks ||
                    (list.ColumnWidthActual(c.payee) <= UI::MeasuredNeed(list, c.payee).value_or(0) &&
                     list.ColumnWidthActual(c.category) <=
                         UI::MeasuredNeed(list, c.category).value_or(0)))
            << widthsOf(list);
      }
      // The payees and categories keep their room up to what their texts need, less what the
      // list itself lost (the sidebar beside it may take a point or two for its own names).
      if (!reference) {
        before = {list.ColumnWidthActual(c.payee), list.ColumnWidthActual(c.category)};
        areaBefore = list.ColumnsAreaWidth();
      } else {
        const int lost = std::max(0, areaBefore - list.ColumnsAreaWidth());
        const int columns[] = {c.payee, c.category};
        for (int k = 0; k < 2; ++k) {
          const int kept = std::min(before[k], UI::MeasuredNeed(list, columns[k]).value_or(0));
          EXPECT_GE(list.ColumnWidthActual(columns[k]), kept - lost) << widthsOf(list);
        }
      }
      TearDown();
      SetUp();
    }
  }
}

// A file the setup wizard made (File > New File: its name, the base currency, three accounts,
// the other steps as they come, the finish), with one transfer between two of its accounts,
// opened again with fresh settings: the window opens as wide as its texts need, never under
// the design's width, and its sidebar reads whole with one width on every page and beside each
// register.
TEST_F(RegisterRoomTest, aFileTheWizardMadeOpensAtItsFirstSizeWithItsSidebarWholeOnEveryPage) {
  MainWindow* w = openAWizardFile();
  ASSERT_TRUE(w);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(w->width(), firstWidthOnThisScreen(w));
  const CustomListBox& sidebar = *w->ShortcutsList;
  const int first = sidebar.width();
  EXPECT_GE(first, w->SidebarWidthNeeded());
  for (const int page : {PageNavigation::kOverview, PageNavigation::kAccounts,
                         PageNavigation::kReminders, PageNavigation::kBudget,
                         PageNavigation::kReports, PageNavigation::kInvoices}) {
    SCOPED_TRACE(page);
    w->SwitchPage(page, -1, -1, false);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(sidebar.width(), first);
    savePicture(QStringLiteral("wizard-%1").arg(page), false, false, Size::Default);
  }
  for (const char* account : {"Checking", "Savings", "Visa Card"}) {
    SCOPED_TRACE(account);
    openThroughSidebar(w, QString::fromLatin1(account));
    EXPECT_EQ(sidebar.width(), first);
    figuresWhole(*w->registerPage()->RegisterList);
    savePicture(QStringLiteral("wizard-register-%1").arg(QString::fromLatin1(account)), false,
                false, Size::Default);
  }
}

// A drag of the payee's edge widens it by what the mouse moved, as far as the texts to its
// right have room above their headings' first letter and "…"; the figures and the # keep their
// widths. What it shows is stored and stays in another account and the next run. At the first
// size (room for all) and at the design's (the category 18 above its heading).
TEST_F(RegisterRoomTest, aPayeeDraggedWiderWidensByTheDragWhileTheTextsToItsRightHaveRoom) {
  for (const bool firstSize : {true, false}) {
    SCOPED_TRACE(firstSize ? "first size" : "design size");
    MainWindow* w = openDemo(false, nullptr, firstSize);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    openThroughSidebar(w, QStringLiteral("Checking"));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    RegisterListBox* list = w->registerPage()->RegisterList;
    const std::vector<int> kept{c.date, c.number, c.withdrawal, c.deposit, c.cleared, c.balance};
    std::vector<int> before;
    for (const int column : kept) before.push_back(list->ColumnWidthActual(column));
    const int payee = list->ColumnWidthActual(c.payee);
    int spare = list->ColumnsAreaWidth() - used(*list);
    for (const int column : {c.category, c.memo, c.tags})
      if (column > c.payee)
        spare += list->ColumnWidthActual(column) - UI::ShortHeadingWidth(*list, column);
    // And what the figures' headings take beyond their cells.
    for (const int column : {c.date, c.withdrawal, c.deposit, c.cleared, c.balance})
      spare += std::max(0, list->ColumnWidthActual(column) -
                               std::max(cellsWidth(*list, column),
                                        UI::ShortHeadingWidth(*list, column)));
    const int shown = payee + std::min(87, spare);
    dragHeadingEdge(*list, c.payee, 87);
    savePicture(QStringLiteral("drag87"), false, false,
                firstSize ? Size::Maximized : Size::Default);
    EXPECT_EQ(list->ColumnWidthActual(c.payee), shown) << widthsOf(*list);
    // (A figure's heading beyond its cells is room the drag may take.)
    for (size_t k = 0; k < kept.size(); ++k) figureKeepsItsCells(*list, kept[k], before[k]);
    for (const int column : {c.category, c.memo, c.tags})
      EXPECT_GE(list->ColumnWidthActual(column), UI::ShortHeadingWidth(*list, column))
          << widthsOf(*list);
    allInSight(*list);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::PayeeColumnWidth == shown; }, 3000))
        << Preferences::PayeeColumnWidth << " stored, " << shown << " shown";
    openThroughSidebar(w, QStringLiteral("Visa"));
    openThroughSidebar(w, QStringLiteral("Checking"));
    EXPECT_EQ(list->ColumnWidthActual(c.payee), shown) << widthsOf(*list);
    const QSize size = w->size();
    restartWithTheSettingsLeft(w);
    w = openDemo(false);
    restoreAndSize(w, size.width(), 0);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    openThroughSidebar(w, QStringLiteral("Checking"));
    list = w->registerPage()->RegisterList;
    EXPECT_EQ(list->ColumnWidthActual(c.payee), shown) << widthsOf(*list);
    TearDown();
    SetUp();
  }
}

// Right after a download or import brought a payee of 41 characters (its register's widths
// measured anew), a drag of the payee's edge that brings the texts to its right down to their
// headings' room (at the design's size, one of 40 under it), and one 2 further, each take what
// they widen the payee by from the texts to its right and give nothing to any other column: a
// memo or tags column at "M…" or "T…" already keeps what it had. Another account and back, the register shows the widths the drags left. At the
// first size and at the design's.
TEST_F(RegisterRoomTest, aDragRightAfterALongPayeeCameInTakesOnlyWhatItWidensBy) {
  for (const bool firstSize : {true, false}) {
    SCOPED_TRACE(firstSize ? "first size" : "design size");
    MainWindow* w = openDemo(false, nullptr, firstSize);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    const qint64 checking = clickSidebarRow(w, QStringLiteral("Checking"));
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    Data::CWDatabase& db = *app().MainDatabase;
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
                      {QStringLiteral("Northern Regional Water Utility Authority")},
                      Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "PayeeID, Withdrawal, Status) VALUES (?, '2026-01-14', "
                                     "(SELECT MAX(ID) FROM Payees), 61.2, 0)"),
                      {checking}, Data::CommitFlag::Yes);
    // What an import's end does: every window on the file shows it.
    UI::shell().RefreshWindowContents(true, true);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    RegisterListBox* list = w->registerPage()->RegisterList;
    ASSERT_LT(c.payee, std::min({c.category, c.memo, c.tags}));
    const QList<int> right{c.category, c.memo, c.tags};
    int aboveTheHeadings = 0;
    for (const int column : right)
      aboveTheHeadings += list->ColumnWidthActual(column) - list->HeadingWidthNeeded(column);
    // At the design's size they are under their headings' room already.
    QList<int> widths;
    for (const int dx : {aboveTheHeadings > 2 ? aboveTheHeadings : 40, 2}) {
      SCOPED_TRACE(dx);
      QList<int> before;
      for (int col = 0; col < list->ColumnCount(); ++col) before << list->ColumnWidthActual(col);
      dragHeadingEdge(*list, c.payee, dx);
      savePicture(QStringLiteral("long-payee-drag%1").arg(dx), false, false,
                  firstSize ? Size::Maximized : Size::Default);
      EXPECT_EQ(list->ColumnWidthActual(c.payee), before[c.payee] + dx) << widthsOf(*list);
      // What the payee widens by comes from the texts to its right, each giving some or none;
      // where the memo and tags were at their shortest already, the category gives it all.
      int given = 0;
      for (int col = 0; col < list->ColumnCount(); ++col) {
        if (col == c.payee) continue;
        if (!right.contains(col)) {
          // (A figure's heading beyond its cells is room the drag may take too.)
          if (col == c.number) {
            EXPECT_EQ(list->ColumnWidthActual(col), before[col])
                << "column " << col << widthsOf(*list);
          } else {
            figureKeepsItsCells(*list, col, before[col]);
          }
          given += before[col] - list->ColumnWidthActual(col);
          continue;
        }
        EXPECT_LE(list->ColumnWidthActual(col), before[col]) << "column " << col << widthsOf(*list);
        if (col != c.category && before[col] <= UI::ShortHeadingWidth(*list, col)) {
          EXPECT_EQ(list->ColumnWidthActual(col), before[col])
              << "column " << col << widthsOf(*list);
        }
        given += before[col] - list->ColumnWidthActual(col);
      }
      EXPECT_EQ(given, dx) << widthsOf(*list);
      allInSight(*list);
      widths.clear();
      for (int col = 0; col < list->ColumnCount(); ++col) widths << list->ColumnWidthActual(col);
    }
    // Another account and back: the payee as the drags left it, the others fitted around it
    // (a figure's heading may take back what a drag took from it).
    openThroughSidebar(w, QStringLiteral("Visa"));
    openThroughSidebar(w, QStringLiteral("Checking"));
    EXPECT_EQ(list->ColumnWidthActual(c.payee), widths[c.payee]) << widthsOf(*list);
    for (const int col : {c.date, c.withdrawal, c.deposit, c.cleared, c.balance})
      figureKeepsItsCells(*list, col, UI::WidestCellWidths(*list, {col})[0]);
    allInSight(*list);
    TearDown();
    SetUp();
  }
}

// A window shrunk by hand below what the register's figures and headings need (820×600, the
// window's least being far smaller): every payee, category, memo and tag shows its start or
// "…" and every heading its first letter and "…", the figures whole; what the list cannot hold
// lies behind its sideways scroll bar, which reaches the last column. The demo and the long
// names, fresh and with an earlier run's settings, a bank account and a card; and the wizard's
// file.
TEST_F(RegisterRoomTest, aWindowShrunkByHandScrollsTheRegisterSidewaysRatherThanCutATextToNothing) {
  enum { Demo, BankNames, Wizard };
  for (const int file : {Demo, BankNames, Wizard})
    for (const bool earlierRun : {false, true}) {
      if (file == Wizard && earlierRun) continue;
      const bool bankNames = file == BankNames;
      SCOPED_TRACE(file == Wizard ? "the wizard's file" : bankNames ? "long names" : "demo");
      SCOPED_TRACE(earlierRun ? "an earlier run's settings" : "fresh settings");
      MainWindow* w = file == Wizard ? openAWizardFile() : openDemoAfter(earlierRun, bankNames);
      ASSERT_TRUE(w);
      restoreAndSize(w, 820, 600);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      EXPECT_EQ(w->width(), 820);
      const std::pair<const char*, const char*> wizardAccounts[] = {{"Checking", "Checking"},
                                                                    {"Visa Card", "Visa Card"}};
      for (const auto& [name, bankName] :
           file == Wizard ? std::vector(std::begin(wizardAccounts), std::end(wizardAccounts))
                          : std::vector{kBankNames[0], kBankNames[3]}) {
        SCOPED_TRACE(name);
        openThroughSidebar(w, QString::fromLatin1(bankNames ? bankName : name));
        const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
        CustomListBox& list = *w->registerPage()->RegisterList;
        savePicture(QStringLiteral("820x600-%1%2")
                        .arg(file == Wizard ? QStringLiteral("wizard-") : QString(),
                             QString::fromLatin1(name)),
                    bankNames, earlierRun, Size::Default);
        QFont bold = list.listFont();
        bold.setBold(true);
        for (const int column : {c.payee, c.category, c.memo, c.tags}) {
          SCOPED_TRACE(column);
          EXPECT_GE(list.ColumnWidthActual(column),
                    std::min(list.HeadingWidthNeeded(column), UI::ShortHeadingWidth(list, column)))
              << widthsOf(list);
          const int room = list.ColumnWidthActual(column) - 8;
          EXPECT_FALSE(QFontMetrics(bold)
                           .elidedText(list.Heading(column), Qt::ElideRight,
                                       room - (list.SortedColumn() == column ? 12 : 0))
                           .isEmpty())
              << widthsOf(list);
          for (int row = 0; row < list.RowCount(); ++row) {
            const QString text = list.CellRef(row, column);
            if (text.isEmpty()) continue;
            ASSERT_FALSE(
                QFontMetrics(list.listFont()).elidedText(text, Qt::ElideRight, room).isEmpty())
                << row << ": " << text.toStdString() << widthsOf(list);
          }
        }
        const std::vector<int> figures{c.date, c.withdrawal, c.deposit, c.cleared, c.balance};
        const std::vector<int> widest = UI::WidestCellWidths(list, figures);
        for (size_t k = 0; k < figures.size(); ++k)
          if (!allEmpty(list, figures[k])) figureKeepsItsCells(list, figures[k], widest[k]);
        // Past the list's edge only what it cannot hold, and the scroll bar reaches it.
        const QScrollBar& sideways = *list.horizontalScrollBar();
        if (used(list) > list.ColumnsAreaWidth()) {
          EXPECT_TRUE(QTest::qWaitFor([&] { return sideways.isVisible(); }, 5000))
              << widthsOf(list);
          EXPECT_EQ(sideways.maximum(), used(list) - list.ColumnsAreaWidth()) << widthsOf(list);
        } else {
          EXPECT_EQ(used(list), list.ColumnsAreaWidth()) << widthsOf(list);
        }
        if (qEnvironmentVariableIsSet("CW_REGISTER_LACK"))
          std::fprintf(stderr, "%s: %s\n", name, widthsOf(list).c_str());
      }
      TearDown();
      SetUp();
    }
}

// A card whose rows show no deposit: a drag of its payee 100 wider takes its room first from
// the empty Deposit column, down to its heading's first letter and "…", then from the texts to
// its right, the tags and memo down to "T…" and "M…", the category not under "C…"; the other
// figures keep their widths, nothing behind the list's edge. At the design's size.
TEST_F(RegisterRoomTest, aPayeeDraggedWiderBesideEmptyDepositsTakesTheirRoomFirst) {
  MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
    const QString visa = QStringLiteral("(SELECT ID FROM Accounts WHERE Name = 'Visa')");
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits WHERE TransactionID IN (SELECT ID FROM "
                                     "Transactions WHERE Deposit > 0 AND AccountID = %1)")
                          .arg(visa),
                      Data::CommitFlag::Yes);
    // (A payment from another account is its row there, the card its category.)
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE (Deposit > 0 AND AccountID = "
                                     "%1) OR (Withdrawal > 0 AND CategoryID = %1)")
                          .arg(visa),
                      Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits WHERE CategoryID = %1").arg(visa),
                      Data::CommitFlag::Yes);
  });
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  openThroughSidebar(w, QStringLiteral("Visa"));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox* list = w->registerPage()->RegisterList;
  for (int row = 0; row < list->RowCount(); ++row)
    ASSERT_TRUE(list->CellRef(row, c.deposit).isEmpty())
        << row << ": " << list->CellRef(row, c.deposit).toStdString() << " "
        << list->CellRef(row, c.payee).toStdString();
  const int deposit = UI::ShortHeadingWidth(*list, c.deposit);
  const std::vector<int> kept{c.date, c.number, c.withdrawal, c.cleared, c.balance};
  std::vector<int> before;
  for (const int column : kept) before.push_back(list->ColumnWidthActual(column));
  const int payee = list->ColumnWidthActual(c.payee);
  int spare = list->ColumnsAreaWidth() - used(*list) + list->ColumnWidthActual(c.deposit) - deposit;
  for (const int column : {c.category, c.memo, c.tags})
    if (column > c.payee)
      spare += list->ColumnWidthActual(column) - UI::ShortHeadingWidth(*list, column);
  // And what the figures' headings take beyond their cells.
  for (const int column : {c.date, c.withdrawal, c.cleared, c.balance})
    spare += std::max(0, list->ColumnWidthActual(column) -
                             std::max(cellsWidth(*list, column), UI::ShortHeadingWidth(*list, column)));
  ASSERT_GT(spare, 0) << widthsOf(*list);
  dragHeadingEdge(*list, c.payee, 100);
  savePicture(QStringLiteral("visa-drag100"), false, false, Size::Default);
  EXPECT_EQ(list->ColumnWidthActual(c.payee), payee + std::min(100, spare)) << widthsOf(*list);
  for (size_t k = 0; k < kept.size(); ++k) figureKeepsItsCells(*list, kept[k], before[k]);
  // The empty deposits gave all they had before the category went under its heading.
  if (list->ColumnWidthActual(c.category) < list->HeadingWidthNeeded(c.category)) {
    EXPECT_EQ(list->ColumnWidthActual(c.deposit), deposit) << widthsOf(*list);
  }
  for (const int column : {c.category, c.memo, c.tags, c.deposit})
    EXPECT_GE(list->ColumnWidthActual(column), UI::ShortHeadingWidth(*list, column))
        << widthsOf(*list);
  allInSight(*list);
}

}  // namespace

namespace {

// Every account's register on its first visit, maximized, with the demo's names and the long
// ones a bank gives: its figures whole and its texts as the rule gives them, as after a sort.
TEST_F(RegisterRoomTest, everyAccountsRegisterOnItsFirstVisitIsLaidOutByTheRule) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "bank names" : "demo");
    MainWindow* w = openDemo(bankNames);
    openEveryFolder(*w->ShortcutsList);
    sizeTo(w, Size::Maximized);
    openThroughSidebar(w, QStringLiteral("All transactions"));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const CustomListBox& list = *w->registerPage()->RegisterList;
    figuresTakeTheirTexts(list, {c.date, c.withdrawal, c.deposit, c.cleared},
                          {c.payee, c.category, c.memo, c.tags, c.account},
                          {c.payee, c.category, c.account}, {c.memo, c.tags});
    savePicture(QStringLiteral("all-first"), bankNames, false, Size::Maximized);
    TearDown();
    SetUp();
  }
}

// All transactions from a fresh home and after a restart with the settings that run left, in
// the windows of the users who met it (1280, 1366 and 1600 wide, within the screen) and
// maximized: its first visit gives no name room another needs more, and its second visit,
// after an account's register, lays its columns out as its first.
TEST_F(RegisterRoomTest, everyAccountsRegisterIsLaidOutAlikeOnItsFirstAndSecondVisit) {
  // Between the payees, categories and account names of every account's register no room passes
  // from one to another that is short of its thirty characters (none under its heading or the
  // payees' ten characters) and makes more of their cells whole than it cuts: the demo's one long
  // account name ("Savings:Emergency fund") gives way to the categories of many rows rather than
  // keep a blank beside every other row.
  const auto noRoomPassesThatMakesMoreRowsWhole = [](const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const int s = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    const auto cutAt = [&](int column, int room) {
      int cut = 0;
      for (int row = 0; row < list.RowCount(); ++row)
        if (list.CellWidthNeeded(row, column, s) > room) ++cut;
      return cut;
    };
    const auto widest = [&](int column) {
      int out = list.HeadingWidthNeeded(column);
      for (int row = 0; row < list.RowCount(); ++row)
        out = std::max(out, list.CellWidthNeeded(row, column, s));
      return out;
    };
    const auto least = [&](int column) {
      return column == c.payee ? std::min(widest(c.payee), UI::PayeeLeastWidth(list, c.payee))
                               : list.HeadingWidthNeeded(column);
    };
    // What the figures' headings lent beyond their figures: a text it made whole gives it back
    // to them before it gives another text anything (they read whole again), so its own room is
    // what is left.
    int lent = 0, figuresCut = 0;
    for (const int figure : {c.date, c.withdrawal, c.deposit, c.cleared})
      if (list.ColumnWidthActual(figure) > 0 && widest(figure) > list.ColumnWidthActual(figure)) {
        lent += widest(figure) - list.ColumnWidthActual(figure);
        ++figuresCut;
      }
    for (const int to : {c.payee, c.category, c.account}) {
      const int wTo = list.ColumnWidthActual(to);
      if (wTo >= std::min(widest(to), UI::ReadWholeWidth(list, to))) continue;
      for (const int from : {c.payee, c.category, c.account}) {
        if (from == to) continue;
        const int wFrom = list.ColumnWidthActual(from);
        const int own = wFrom >= widest(from) && wFrom - lent < widest(from) ? wFrom - lent : wFrom;
        for (int row = 0; row < list.RowCount(); ++row) {
          const int by = list.CellWidthNeeded(row, to, s) - wTo;
          if (by <= 0 || by > own - least(from)) continue;
          const int gain =
              cutAt(to, wTo) - cutAt(to, wTo + by) + (own < wFrom ? figuresCut : 0);
          const int lost = cutAt(from, own - by) - cutAt(from, wFrom);
          EXPECT_LE(gain, lost) << by << " from column " << from << " to column " << to
                                << widthsOf(list);
          if (gain > lost) break;
        }
      }
    }
  };

  for (const bool earlierRun : {false, true})
    for (const int width : {1280, 1366, 1600, 0}) {
      SCOPED_TRACE(testing::Message() << (width ? std::to_string(width) : "maximized")
                                      << (earlierRun ? " after a restart" : " fresh"));
      MainWindow* w = openDemoAfter(earlierRun, false);
      openEveryFolder(*w->ShortcutsList);
      if (width)
        restoreAndSize(w, width, 0);
      else
        maximizeAndWait(w);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      const CustomListBox& list = *w->registerPage()->RegisterList;
      const auto widths = [&] {
        QList<int> out;
        for (int column = 0; column < list.ColumnCount(); ++column)
          out.append(list.ColumnWidthActual(column));
        return out;
      };
      openThroughSidebar(w, QStringLiteral("All transactions"));
      noRoomPassesThatMakesMoreRowsWhole(list);
      const QList<int> first = widths();
      const std::string firstText = widthsOf(list);
      savePicture(QStringLiteral("all-first-%1").arg(width), false, earlierRun, Size::Default);
      openThroughSidebar(w, QStringLiteral("Checking"));
      openThroughSidebar(w, QStringLiteral("All transactions"));
      EXPECT_EQ(widths(), first) << "first" << firstText << "\nsecond" << widthsOf(list);
      TearDown();
      SetUp();
    }
}

// In Russian, from a fresh home, in the windows of the users who met it and maximized: the
// Checking register's dates ("01.01.2026") read whole at its first showing.
TEST_F(RegisterRoomTest, inRussianTheDatesReadWholeAtTheRegistersFirstShowing) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const int width : {1280, 1366, 1600, 0}) {
    SCOPED_TRACE(width ? std::to_string(width) : std::string("maximized"));
    MainWindow* w = openDemo(false);
    openEveryFolder(*w->ShortcutsList);
    if (width)
      restoreAndSize(w, width, 0);
    else
      maximizeAndWait(w);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    openThroughSidebar(w, QStringLiteral("Checking"));
    const CustomListBox& list = *w->registerPage()->RegisterList;
    const int date = UI::RegisterColumns::fromPreferences().date;
    ASSERT_GT(list.RowCount(), 0);
    EXPECT_TRUE(list.CellRef(0, date).contains(QLatin1Char('.'))) << list.CellRef(0, date).toStdString();
    EXPECT_TRUE(whole(list, {date})) << widthsOf(list);
    savePicture(QStringLiteral("ru-checking-%1").arg(width), false, false, Size::Default);
    TearDown();
    SetUp();
  }
}

// In German at the design's size, every demo account's register: a Deposit column keeps its
// figures whole, and gives what its heading takes beyond them (to "D…" only where it has none)
// only to the texts it would otherwise leave cut.
TEST_F(RegisterRoomTest, inGermanADepositHeadingGivesWayOnlyToCutTextsAndNeverUnderItsFigures) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  MainWindow* w = openDemo(false);
  openEveryFolder(*w->ShortcutsList);
  sizeTo(w, Size::Default);
  for (const char* name : {"Checking", "Savings", "Emergency fund", "Visa", "Wallet", "Loan to Sam",
                           "Taxes owed", "Euro checking"}) {
    SCOPED_TRACE(name);
    openThroughSidebar(w, QString::fromLatin1(name));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    const CustomListBox& list = *w->registerPage()->RegisterList;
    bool figures = false;
    for (int row = 0; row < list.RowCount() && !figures; ++row)
      figures = !list.CellRef(row, c.deposit).trimmed().isEmpty();
    const bool headingCut = !cut(list, {c.deposit}).filter(QStringLiteral("heading/")).isEmpty();
    const bool textsCut =
        !cut(list, {c.payee, c.category, c.memo, c.tags}).filter(QRegularExpression("^\\d")).isEmpty();
    // Its figures whole; its heading gives way only to texts that are cut, and never under its
    // figures ("D…" only over an empty column).
    EXPECT_GE(list.ColumnWidthActual(c.deposit), cellsWidth(list, c.deposit)) << widthsOf(list);
    if (headingCut) {
      EXPECT_TRUE(textsCut || !roomForAll(list)) << widthsOf(list);
    }
    if (figures) {
      EXPECT_GE(list.ColumnWidthActual(c.deposit), UI::ShortHeadingWidth(list, c.deposit))
          << widthsOf(list);
    }
    savePicture(QStringLiteral("de-%1").arg(QString::fromLatin1(name)), false, false, Size::Default);
  }
}


// All transactions from a fresh home in the windows of the users who met it (1280, 1366 and
// 1600 wide): no heading of a figure is cut for a text that gains no whole cell by it. The
// gain is over the widths the rule gives the same columns with every heading held whole.
// (At 1280 and 1600 the withdrawal's heading read "Withdra…" for a payee and a category cut.)
TEST_F(RegisterRoomTest, allTransactionsCutsNoFiguresHeadingWhileATextThatGainedItsRoomStaysCut) {
  for (const int width : {1280, 1366, 1600}) {
    SCOPED_TRACE(width);
    MainWindow* w = openDemoAfter(false, false);
    openEveryFolder(*w->ShortcutsList);
    restoreAndSize(w, width, 0);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    const CustomListBox& list = *w->registerPage()->RegisterList;
    openThroughSidebar(w, QStringLiteral("All transactions"));
    savePicture(QStringLiteral("all-headings-%1").arg(width), false, false, Size::Default);
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    int lent = 0;
    for (const int figure : {c.date, c.withdrawal, c.deposit, c.cleared, c.balance})
      if (list.ColumnWidthActual(figure) > 0)
        lent += std::max(0, need(list, figure) - list.ColumnWidthActual(figure));
    if (lent == 0) {
      TearDown();
      SetUp();
      continue;
    }
    QList<UI::ColumnRoom> headingsWhole = UI::RoomsAsLastFitted(list);
    ASSERT_EQ(headingsWhole.size(), list.ColumnCount());
    int shown = 0;
    for (int column = 0; column < list.ColumnCount(); ++column) {
      shown += list.ColumnWidthActual(column);
      if (headingsWhole[column].kind == UI::ColumnRoom::Whole) headingsWhole[column].shortHeading = 0;
    }
    const QList<int> without = UI::GiveTextsTheRest(headingsWhole, shown);
    // (A gain that makes some of its cells whole is no room given for nothing: in every
    // account's register the cells decide, and one long account name may stay cut beside the
    // 21 "Euro checking" the headings' room reads whole.)
    const auto cutCells = [&](int text, int width) {
      int n = 0;
      for (int row = 0; row < list.RowCount(); ++row)
        if (list.CellWidthNeeded(row, text, size(list)) > width) ++n;
      return n;
    };
    for (const int text : {c.payee, c.category, c.memo, c.tags, c.account}) {
      const int at = list.ColumnWidthActual(text);
      EXPECT_FALSE(at > without[text] && at < need(list, text) &&
                   cutCells(text, at) >= cutCells(text, without[text]))
          << "column " << text << " gained " << at - without[text]
          << " and shows no more of its cells whole" << widthsOf(list);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace {

// All transactions as a user meets it on a 1600×1000 screen, in the first window (1558×785) and
// maximized, fresh and after a restart, in en_US and de_DE, with the normal and the larger text:
// no heading (a figure's or a text's) is cut while the texts beside it hold what it lacks beyond
// the cells they show whole, and no room passes between its texts that makes more whole than it
// cuts. (Checking beside it, for the pictures: an account's register keeps its payees' and
// categories' claims.) (The account names held 87 points beyond
// "Euro checking" for one long name beside "M…"; maximized, the payees 12 beyond their widest
// whole one beside "M…".)
TEST_F(RegisterRoomTest, noHeadingIsCutWhileTheTextsBesideItHoldRoomThatShowsNothing) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const bool german : {false, true})
    for (const int textSize : {0, 2})
      for (const bool earlierRun : {false, true})
        for (const bool maximized : {false, true}) {
          SCOPED_TRACE(testing::Message() << (german ? "de_DE" : "en_US") << " text size "
                                          << textSize << (earlierRun ? " after a restart" : " fresh")
                                          << (maximized ? " maximized" : " first window"));
          QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : before);
          Preferences::TextSize = textSize;
          MainWindow* w = earlierRun ? openDemoAfter(true, false) : openDemo(false, nullptr, true);
          if (earlierRun) Preferences::TextSize = textSize;
          openEveryFolder(*w->ShortcutsList);
          if (maximized)
            maximizeAndWait(w);
          else if (earlierRun)
            restoreAndSize(w, 1558, 785 + w->menuBar()->height());
          EXPECT_TRUE(WindowStack::sizeSettled(w));
          for (const char* page : {"All transactions", "Checking"}) {
            SCOPED_TRACE(page);
            openThroughSidebar(w, QString::fromLatin1(page));
            const CustomListBox& list = *w->registerPage()->RegisterList;
            const bool every = std::string(page) == "All transactions";
            const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
            // The rule's room is the list's own viewport.
            EXPECT_EQ(list.ColumnsAreaWidth(), list.viewport()->width());
            const int s = size(list);
            std::vector<int> texts{c.payee, c.category, c.memo, c.tags};
            if (list.ColumnWidthActual(c.account) > 0) texts.push_back(c.account);
            const auto least = [&](int column) {
              if (column == c.memo || column == c.tags) return UI::ShortHeadingWidth(list, column);
              return std::max(list.HeadingWidthNeeded(column),
                              column == c.payee
                                  ? std::min(need(list, column), UI::PayeeLeastWidth(list, column))
                                  : 0);
            };
            // What a text holds beyond the widest it shows whole, its heading one of its cells.
            const auto blank = [&](int column) {
              const int width = list.ColumnWidthActual(column);
              int shown = list.HeadingWidthNeeded(column) <= width ? list.HeadingWidthNeeded(column) : 0;
              for (int row = 0; row < list.RowCount(); ++row) {
                const int cell = list.CellRef(row, column).isEmpty()
                                     ? 0
                                     : list.CellWidthNeeded(row, column, s);
                if (cell <= width) shown = std::max(shown, cell);
              }
              return std::max(0, width - std::max(shown, least(column)));
            };
            std::vector<int> shownColumns{c.date, c.withdrawal, c.deposit, c.cleared};
            shownColumns.insert(shownColumns.end(), texts.begin(), texts.end());
            for (const int column : shownColumns) {
              const int width = list.ColumnWidthActual(column);
              if (width <= 0) continue;
              const bool figure = std::find(texts.begin(), texts.end(), column) == texts.end();
              const int lacks = figure ? need(list, column) - width
                                       : list.HeadingWidthNeeded(column) - width;
              if (lacks <= 0) continue;
              int pool = 0;
              for (const int text : texts)
                if (text != column) pool += blank(text);
              if (every) EXPECT_GT(lacks, pool) << "column " << column << "'s heading cut beside " << pool
                                     << " points that show nothing" << widthsOf(list);
            }
            // No room passes between the texts (none under its least) that makes more of their
            // cells whole than it cuts, a heading one of its column's cells: one long account name
            // gives way to the memos of many rows. What the figures' headings lent a text to make
            // it whole goes back to them first when it gives.
            std::map<int, std::vector<int>> cellsOf;
            for (const int text : texts) {
              std::vector<int>& cells = cellsOf[text];
              for (int row = 0; row < list.RowCount(); ++row)
                if (!list.CellRef(row, text).isEmpty())
                  cells.push_back(list.CellWidthNeeded(row, text, s));
              cells.push_back(list.HeadingWidthNeeded(text));
            }
            const auto cutAt = [&](int column, int width) {
              const std::vector<int>& cells = cellsOf[column];
              return int(std::count_if(cells.begin(), cells.end(), [&](int w) { return w > width; }));
            };
            int lent = 0, figuresCut = 0;
            for (const int figure : {c.date, c.withdrawal, c.deposit, c.cleared})
              if (list.ColumnWidthActual(figure) > 0 && need(list, figure) > list.ColumnWidthActual(figure)) {
                lent += need(list, figure) - list.ColumnWidthActual(figure);
                ++figuresCut;
              }
            bool claimShort = false;
            for (const int text : {c.payee, c.category, c.account})
              if (list.ColumnWidthActual(text) > 0 &&
                  list.ColumnWidthActual(text) < std::min(need(list, text), UI::ReadWholeWidth(list, text)))
                claimShort = true;
            for (const int d : texts)
              for (const int r : texts) {
                if (d == r) continue;
                const int wd = list.ColumnWidthActual(d), wr = list.ColumnWidthActual(r);
                const int own = wd >= need(list, d) && wd - lent < need(list, d) ? wd - lent : wd;
                const bool yields = r == c.memo || r == c.tags;
                for (const int step : std::set<int>(cellsOf[r].begin(), cellsOf[r].end())) {
                  const int by = step - wr;
                  if (by <= 0 || by > own - std::min(own, least(d))) continue;
                  // (A memo or tags read only whole, or their heading, while a payee, category or
                  // account name is short of its thirty characters.)
                  if (yields && claimShort && step != need(list, r) &&
                      step != list.HeadingWidthNeeded(r))
                    continue;
                  const int gain = cutAt(r, wr) - cutAt(r, step) + (own < wd ? figuresCut : 0);
                  const int lost = cutAt(d, own - by) - cutAt(d, wd);
                  if (every) EXPECT_LE(gain, lost) << by << " from column " << d << " to column " << r
                                                   << widthsOf(list);
                }
              }
            savePicture(QStringLiteral("%1-%2-%3-%4")
                            .arg(QString::fromLatin1(page).remove(QLatin1Char(' ')),
                                 german ? QStringLiteral("de") : QStringLiteral("en"))
                            .arg(textSize)
                            .arg(maximized ? QStringLiteral("max") : QStringLiteral("first")),
                        false, earlierRun, Size::Default);
          }
          TearDown();
          SetUp();
        }
}

}  // namespace

namespace {

// Every register of the demo (an account's, a card's, savings, an investment's and All
// transactions) in the windows a new user meets on this screen: the first window, maximized
// and shrunk to 820×600, fresh and after a restart, with the normal and the larger text. No text
// or heading is cut while another column holds room beyond the widest cell it shows whole (its
// heading one of its cells, none under its least) that would make it whole (but for the heading
// of a column with nothing to show beside an account's payees: it gives way to them), no figure
// is wider than its widest figure or heading, and the list leaves none of its room unused
// beside a cut.
// (With the larger text on 1600, the brokerage's securities held 49 points past their widest
// whole name beside "Withdr…" and "M…", and maximized the card's memos 12 beside "Ta…".) The
// measured widths go to the test's log, as "column width/widest/heading"; CW_ROOMS_DUMP names a
// file for the rule's view of the columns.
TEST_F(RegisterRoomTest, noRegisterCutsATextWhileAnotherColumnHoldsRoomThatShowsNothing) {
  enum class Room { First, Maximized, Shrunk };
  for (const int textSize : {0, 2})
    for (const bool earlierRun : {false, true})
      for (const Room room : {Room::First, Room::Maximized, Room::Shrunk}) {
        const char* roomName =
            room == Room::First ? "first" : room == Room::Maximized ? "max" : "820x600";
        SCOPED_TRACE(testing::Message() << "text size " << textSize
                                        << (earlierRun ? " after a restart " : " fresh ") << roomName);
        Preferences::TextSize = textSize;
        MainWindow* w = earlierRun ? openDemoAfter(true, false) : openDemo(false, nullptr, true);
        if (earlierRun) Preferences::TextSize = textSize;
        openEveryFolder(*w->ShortcutsList);
        if (room == Room::Maximized)
          maximizeAndWait(w);
        else if (room == Room::Shrunk)
          restoreAndSize(w, 820, 600);
        else if (earlierRun)
          restoreAndSize(w, firstWidthOnThisScreen(w), 0);
        EXPECT_TRUE(WindowStack::sizeSettled(w));
        // The demo's bank, card and savings registers, the first investment's, and every
        // account's.
        QStringList pages{QStringLiteral("Checking"), QStringLiteral("Visa"),
                          QStringLiteral("Savings")};
        for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
          if (const qint64 id = w->SidebarRowTag(row).id;
              id > 0 && app().MainDatabase->GetAccountType(id) == 6) {
            pages << w->ShortcutsList->Cell(row, 0).trimmed();
            break;
          }
        pages << QStringLiteral("All transactions");
        for (const QString& pageName : pages) {
          const std::string page = pageName.toStdString();
          SCOPED_TRACE(page);
          const qint64 id = clickSidebarRow(w, pageName);
          EXPECT_TRUE(WindowStack::sizeSettled(w));
          const CustomListBox& list = *w->registerPage()->RegisterList;
          const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
          const bool investment = id > 0 && app().MainDatabase->GetAccountType(id) == 6;
          const int s = size(list);
          std::vector<int> texts{c.payee, c.category, c.memo, c.tags};
          if (list.ColumnWidthActual(c.account) > 0) texts.push_back(c.account);
          if (investment) texts.push_back(c.number);
          std::vector<int> figures{c.date, c.withdrawal, c.deposit, c.cleared, c.balance};
          if (!investment) figures.push_back(c.number);
          const auto isText = [&](int column) {
            return std::find(texts.begin(), texts.end(), column) != texts.end();
          };
          // Every cell's width and the heading's, of the texts: what a width shows whole.
          std::map<int, std::vector<int>> cellsOf;
          for (const int text : texts) {
            std::vector<int>& cells = cellsOf[text];
            for (int row = 0; row < list.RowCount(); ++row)
              if (!list.CellRef(row, text).isEmpty())
                cells.push_back(list.CellWidthNeeded(row, text, s));
            cells.push_back(list.HeadingWidthNeeded(text));
            std::sort(cells.begin(), cells.end());
          }
          // The least a text keeps for another: a memo's and tags' heading's first letter and
          // "…", a payee's and (in an account's register beside no column the user sized) a
          // category's ten characters, the others' headings.
          bool sized = false;
          for (int column = 0; column < list.ColumnCount(); ++column)
            sized = sized || list.ColumnWidthChosen(column);
          const auto least = [&](int column) {
            if (column == c.memo || column == c.tags) return UI::ShortHeadingWidth(list, column);
            const bool tenCharacters =
                column == c.payee || (column == c.category && id != 0 && !investment && !sized);
            return std::max(list.HeadingWidthNeeded(column),
                            tenCharacters
                                ? std::min(need(list, column), UI::PayeeLeastWidth(list, column))
                                : 0);
          };
          const auto blank = [&](int column) {
            const int width = list.ColumnWidthActual(column);
            int shown = 0;
            for (const int cell : cellsOf[column])
              if (cell <= width) shown = cell;
            return std::max(0, width - std::max(shown, least(column)));
          };
          // What the column lacks to show its next cell (or heading) whole.
          const auto lacks = [&](int column) {
            const int width = list.ColumnWidthActual(column);
            if (!isText(column)) return std::max(0, need(list, column) - width);
            for (const int cell : cellsOf[column])
              if (cell > width) return cell - width;
            return 0;
          };
          std::string measured;
          bool anyCut = false;
          for (int column = 0; column < list.ColumnCount(); ++column) {
            const int width = list.ColumnWidthActual(column);
            if (width <= 0) continue;
            measured += " " + std::to_string(column) + ":" + std::to_string(width) + "/" +
                        std::to_string(UI::WidestCellWidths(list, {column})[0]) + "/" +
                        std::to_string(list.HeadingWidthNeeded(column));
            if (!isText(column) &&
                std::find(figures.begin(), figures.end(), column) == figures.end())
              continue;
            if (!isText(column)) {
              EXPECT_LE(width, need(list, column))
                  << "figure " << column << " wider than its widest figure and heading"
                  << widthsOf(list);
            }
            const int lack = lacks(column);
            if (lack <= 0) continue;
            anyCut = true;
            // In an account's register a column with nothing to show gives its heading's room
            // to the payees and categories.
            if (id != 0 && allEmpty(list, column)) continue;
            int pool = 0;
            for (const int text : texts)
              if (text != column) pool += blank(text);
            EXPECT_GT(lack, pool) << "column " << column << " lacks " << lack << " beside " << pool
                                  << " points that show nothing" << widthsOf(list);
          }
          if (anyCut) {
            EXPECT_GE(used(list), list.ColumnsAreaWidth())
                << "room left unused beside a cut text" << widthsOf(list);
          }
          std::cout << "[room] " << page << " text " << textSize
                    << (earlierRun ? " restart " : " fresh ") << roomName << " area "
                    << list.ColumnsAreaWidth() << " used " << used(list) << ":" << measured
                    << std::endl;
          // The rule's view of the columns, for a table of the rule's own cases.
          if (const QString dump = qEnvironmentVariable("CW_ROOMS_DUMP"); !dump.isEmpty()) {
            QFile out(dump);
            if (out.open(QIODevice::Append | QIODevice::Text)) {
              QTextStream t(&out);
              t << "# " << pageName << " text " << textSize << (earlierRun ? " restart " : " fresh ")
                << roomName << " area " << list.ColumnsAreaWidth() << "\n";
              for (const UI::ColumnRoom& r : UI::RoomsAsLastFitted(list)) {
                t << int(r.kind) << ' ' << r.width << ' ' << r.need << ' ' << r.heading << ' '
                  << r.shares << ' ' << r.most << ' ' << r.least << ' ' << r.claim << ' '
                  << r.shortest << ' ' << r.floor << ' ' << int(r.givesFirst) << ' '
                  << int(r.wholeFirst) << ' ' << int(r.cellsDecide) << ' ' << r.emptyShortest
                  << ' ' << r.shortHeading << ' ' << r.narrowest << ' '
                  << int(r.roomBeyondWholeMoves) << " |";
                for (qsizetype k = 0; k < r.cells.size();) {
                  qsizetype n = 1;
                  while (k + n < r.cells.size() && r.cells[k + n] == r.cells[k]) ++n;
                  t << ' ' << r.cells[k] << 'x' << n;
                  k += n;
                }
                t << "\n";
              }
            }
          }
          savePicture(QStringLiteral("every-%1-%2-%3")
                          .arg(QString(pageName).remove(QLatin1Char(' ')))
                          .arg(textSize)
                          .arg(QString::fromLatin1(roomName)),
                      false, earlierRun, Size::Default);
        }
        TearDown();
        SetUp();
      }
}

}  // namespace


namespace {

// What a text keeps before a figure's heading reads whole: its heading, its least, and where
// it is read first its claim, no more than it needs.
int keptBeforeTheHeadings(const UI::ColumnRoom& t) {
  int kept = std::max(t.heading, std::min(t.need, t.least));
  if (t.shares > 0 && t.claim > 0) kept = std::max(kept, std::min(t.need, t.claim));
  return kept;
}

// Checking after an import from a bank whose receipt runs long in one memo, just longer than
// the room the list leaves it (by less than "Withdrawal" holds beyond its figures), the rows the
// import brought marked or not: fresh in the first window and maximized, and after a restart
// that ended maximized, with the normal and the larger text. The memo ends in "…" and the
// heading reads whole ("Withdr…" beside a memo whole), no figure is cut, and no figure's heading
// is cut while the texts hold room for their cells beyond their headings, leasts and claims.
TEST_F(RegisterRoomTest, aFiguresHeadingReadsWholeBeforeAMemoKeepsRoomForItsWidestCell) {
  int made = 0;
  bool narrowScreen = false;
  for (const int textSize : {0, 2})
    for (const bool earlierRun : {false, true})
      for (const bool imported : {false, true})
        for (const bool maximized : {false, true}) {
          if (earlierRun && !maximized) continue;
          SCOPED_TRACE(testing::Message() << "text size " << textSize
                                          << (earlierRun ? ", after a restart" : ", fresh")
                                          << (imported ? ", imported marks" : "")
                                          << (maximized ? ", maximized" : ", first window"));
          Preferences::TextSize = textSize;
          MainWindow* w = openDemo(false, nullptr, true);
          if (earlierRun) {
            maximizeAndWait(w);
            restartWithTheSettingsLeft(w);
            w = openDemo(false, nullptr, true);
          }
          Preferences::TextSize = textSize;
          Data::CWDatabase& db = *app().MainDatabase;
          narrowScreen = narrowScreen || w->screen()->availableGeometry().width() < 1600;
          if (imported) {
            auto rs = db.SQLSelectSafe(QStringLiteral(
                "SELECT T.ID FROM Transactions T JOIN Accounts A ON A.ID = T.AccountID WHERE "
                "A.Name = 'Checking' ORDER BY T.ID DESC LIMIT 8"));
            for (int r = 0; r < rs->RecordCount(); ++r)
              app().ImportedTransactionIDs << rs->at(r, 0).toLongLong();
          }
          if (maximized && !earlierRun) maximizeAndWait(w);
          EXPECT_TRUE(WindowStack::sizeSettled(w));
          openThroughSidebar(w, QStringLiteral("Checking"));
          const CustomListBox& list = *w->registerPage()->RegisterList;
          const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
          // The room every column's widest text leaves, and what "Withdrawal" holds beyond its
          // figures: a receipt that much longer, less half of that, is the memo's widest.
          int needs = 0;
          for (int column = 0; column < list.ColumnCount(); ++column)
            if (list.ColumnWidthActual(column) > 0) needs += need(list, column);
          const int spare = list.ColumnsAreaWidth() - needs;
          const int headingRoom = need(list, c.withdrawal) - cellsWidth(list, c.withdrawal);
          if (spare >= 0 && headingRoom > 2) {
            const int wanted = need(list, c.memo) + spare + headingRoom / 2;
            QString receipt = QStringLiteral("Receipt 27975");
            while (list.TextWidthNeeded(receipt, c.memo, size(list)) < wanted)
              receipt += QLatin1Char(receipt.size() % 5 ? 'x' : ' ');
            db.SQLExecuteSafe(
                QStringLiteral("UPDATE Transactions SET Memo = ? WHERE ID = (SELECT T.ID FROM "
                               "Transactions T JOIN Accounts A ON A.ID = T.AccountID WHERE "
                               "A.Name = 'Checking' ORDER BY T.ID LIMIT 1)"),
                {receipt}, Data::CommitFlag::Yes);
            openThroughSidebar(w, QStringLiteral("Savings"));
            openThroughSidebar(w, QStringLiteral("Checking"));
            ++made;
            EXPECT_EQ(list.ColumnWidthActual(c.withdrawal), need(list, c.withdrawal))
                << "the heading cut for a memo of " << need(list, c.memo) << widthsOf(list);
            EXPECT_LT(list.ColumnWidthActual(c.memo), need(list, c.memo)) << widthsOf(list);
          }
          const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
          ASSERT_EQ(rooms.size(), list.ColumnCount());
          int beyond = 0;
          for (const int text : {c.payee, c.category, c.memo, c.tags})
            if (rooms[text].kind == UI::ColumnRoom::Text)
              beyond += std::max(0, list.ColumnWidthActual(text) -
                                        std::max(keptBeforeTheHeadings(rooms[text]),
                                                 rooms[text].narrowest));
          for (const int figure : {c.date, c.withdrawal, c.deposit, c.cleared, c.balance}) {
            EXPECT_GE(list.ColumnWidthActual(figure), cellsWidth(list, figure)) << widthsOf(list);
            if (rooms[figure].emptyShortest > 0) continue;
            const int lacks = need(list, figure) - list.ColumnWidthActual(figure);
            EXPECT_FALSE(lacks > 0 && beyond >= lacks)
                << "column " << figure << "'s heading " << lacks << " short beside " << beyond
                << " the texts hold for their cells" << widthsOf(list);
          }
          // The picture shows the receipt's row, the oldest.
          w->registerPage()->RegisterList->scrollToTop();
          QCoreApplication::processEvents();
          savePicture(QStringLiteral("headings-first-%1-%2").arg(textSize).arg(imported), false,
                      earlierRun, maximized ? Size::Maximized : Size::Default);
          app().ImportedTransactionIDs.clear();
          TearDown();
          SetUp();
        }
  // The memo was made just too long in some of those windows at least (on a laptop's screen,
  // narrower than 1600, the payees and categories are cut already: there is no such memo).
  if (!narrowScreen) EXPECT_GT(made, 0);
}

// The bank's CSV rows (payees, withdrawals, deposits; no #, categories, tags or memos) in a new
// account, at the larger text in a 1280×800 window with the sidebar dragged to 485, and at the
// normal text at 1024×768: while a payee is under its ten characters no figure's heading holds
// room beyond its figures (a heading gives way down to its first letter and "…"), and once the
// payees have it, every heading reads whole before they take more.
TEST_F(RegisterRoomTest, aPayeeUnderItsTenCharactersTakesTheRoomFiguresHeadingsHoldBeyondTheirFigures) {
  QFile csv(QStringLiteral(CW_IMPORT_TESTDATA "/bank2ynab/test_BOI_TransactionExport.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  lines.removeFirst();
  const struct {
    int textSize, width, height, sidebar;
  } states[] = {{2, 1280, 800, 485}, {2, 1280, 800, 0}, {0, 1024, 768, 0}};
  for (const auto& s : states) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << ", text size " << s.textSize
                                    << ", sidebar " << s.sidebar);
    Preferences::TextSize = s.textSize;
    MainWindow* w = openDemo(
        false,
        [&](Data::CWDatabase& db) {
          db.SQLExecuteSafe(
              QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Statement', "
                             "0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
              Data::CommitFlag::Yes);
          const qint64 account = db.LastRowID();
          for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char(','));
            if (f.size() < 4) continue;
            const QDate date = QDate::fromString(f[0], QStringLiteral("dd/MM/yyyy"));
            db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"), {f[1]},
                              Data::CommitFlag::Yes);
            const qint64 payee = db.LastRowID();
            db.SQLExecuteSafe(
                QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                               "Withdrawal, Deposit) VALUES (?, ?, ?, ?, ?)"),
                {account, date.toString(Qt::ISODate), payee,
                 f[2].isEmpty() ? QVariant() : QVariant(f[2].toDouble()),
                 f[3].isEmpty() ? QVariant() : QVariant(f[3].toDouble())},
                Data::CommitFlag::Yes);
          }
        },
        true);
    restoreAndSize(w, s.width, s.height);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    openThroughSidebar(w, QStringLiteral("Statement"));
    if (s.sidebar > 0) {
      UiTest::dragSplitter(w->NavShortcutsSplitter, s.sidebar - w->ShortcutsList->width());
      EXPECT_TRUE(WindowStack::sizeSettled(w));
    }
    const CustomListBox& list = *w->registerPage()->RegisterList;
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    ASSERT_GT(list.RowCount(), 20);
    const int least = std::min(need(list, c.payee), UI::PayeeLeastWidth(list, c.payee));
    const int payee = list.ColumnWidthActual(c.payee);
    for (const int figure : {c.date, c.withdrawal, c.deposit, c.cleared, c.balance}) {
      const int width = list.ColumnWidthActual(figure);
      EXPECT_GE(width, cellsWidth(list, figure)) << widthsOf(list);
      if (payee < least) {
        EXPECT_LE(width, std::max(cellsWidth(list, figure), UI::ShortHeadingWidth(list, figure)))
            << "column " << figure << " beside a payee of " << payee << " for " << least
            << widthsOf(list);
      } else if (payee > least && payee < need(list, c.payee)) {
        EXPECT_EQ(width, need(list, figure))
            << "column " << figure << " beside a payee of " << payee << widthsOf(list);
      }
    }
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("payees-least-%1-%2x%3-%4")
                                         .arg(s.textSize)
                                         .arg(s.width)
                                         .arg(s.height)
                                         .arg(s.sidebar));
    TearDown();
    SetUp();
  }
}

}  // namespace
