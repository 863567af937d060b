// The sidebar's splitter under a window manager, with the real pointer: the band that answers it
// is as wide as the platform's splitter handle and lies over the line drawn at the sidebar's
// edge; and a sidebar the user dragged keeps every balance whole when the window shrinks, and
// after a quit and a start again.
#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QStyle>

#include "ColumnsRoomFixture.h"
#include "SidebarSteps.h"
#include "ProgramRuns.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/SettingsTable.h"
#include "mainwindow/NavigationTabs.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/sidebar/SidebarRows.h"
#include "platform/segmented/SegmentedButton.h"
#include "ui/WindowOpening.h"
#include "ui/register/RegisterColumnTable.h"

namespace {

using SidebarSteps::xdotool;
using SidebarSteps::drag;

class SidebarHandleTest : public ColumnsRoomTest {
 protected:
  // Every balance of the sidebar shows whole.
  static void everyBalanceWhole(const CustomListBox& sidebar, const char* step) {
    const int size = sidebar.HasCustomTextSize ? int(sidebar.CustomTextSize) : 0;
    int balances = 0;
    for (int row = 0; row < sidebar.RowCount(); ++row) {
      if (sidebar.CellRef(row, 1).isEmpty()) continue;
      ++balances;
      EXPECT_GE(sidebar.TextRoom(row, 1), sidebar.CellWidthNeeded(row, 1, size))
          << step << ": " << sidebar.CellRef(row, 0).toStdString() << " "
          << sidebar.CellRef(row, 1).toStdString();
    }
    EXPECT_GT(balances, 3) << step;
  }
  // The page tabs that do not read whole, as their whole captions.
  static QStringList cutTabs(const MainWindow* w) {
    QStringList cut;
    for (const Platform::Label* label : {w->NavOverviewLabel, w->NavAccountsLabel,
                                         w->NavRemindersLabel, w->NavBudgetLabel,
                                         w->NavReportsLabel, w->NavInvoicesLabel})
      if (label->text().endsWith(QChar(0x2026)) || !label->toolTip().isEmpty())
        cut << label->toolTip();
    return cut;
  }
  // The sidebar's width with every balance whole beside its names' first letters.
  static int firstLetters(const MainWindow* w) {
    Sidebar::RowsMeasure rows;
    const int balances = Sidebar::BalancesLeastOf(*w->ShortcutsList, rows, true);
    const Platform::SegmentedButton* buttons = w->shortcutButtons;
    return std::max(2 * buttons->x() + buttons->width(), balances + w->SidebarFrameWidth());
  }
  static void sizeTo(MainWindow* w, int width, int height) {
    ASSERT_TRUE(xdotool({QStringLiteral("windowsize"), QString::number(w->winId()),
                         QString::number(width), QString::number(height)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(width, height); }, 20000))
        << w->width() << "x" << w->height();
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
};

TEST_F(SidebarHandleTest, thePointerTakesTheHandleOverTheDrawnEdgeAsWideAsThePlatformsHandle) {
  MainWindow* w = openDemo(false);
  // A press beside the handle lands on the page: on the Overview, as a fresh start shows it,
  // not on a register kept from an earlier start, whose blank rows open a new entry.
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& sidebar = *w->ShortcutsList;
  const int own = sidebar.width();
  // The sidebar's visible edge, in the window: its list's right edge.
  const auto edge = [&] { return sidebar.mapTo(w, QPoint(sidebar.width(), 0)).x(); };
  const int y = sidebar.mapTo(w, QPoint(0, sidebar.height() / 2)).y();
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-handle"));
  // A press beside the handle lands on the sidebar or the page, and may open a window there (a
  // register's blank rows open a new entry): it is closed as by its close box.
  UI::ScopedModalHandler closeWhatOpens([](QWidget*) {});
  // A press of the real pointer at each point across the edge, and a drag of 20 from there:
  // the points that take the handle.
  QList<int> taken;
  for (int dx = -8; dx <= 12; ++dx) {
    // A press on an account's row opens its register, which at its least here holds the bar
    // where it stands: each press starts from the Overview.
    if (w->CurrentPage != PageNavigation::kOverview) {
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
    }
    const int at = edge() + dx;
    drag(w->mapToGlobal(QPoint(at, y)), 20);
    if (sidebar.width() != own) {
      taken << dx;
      // Back to where it was, from the middle of the handle.
      Platform::WindowSplitter* s = w->NavShortcutsSplitter;
      drag(s->mapToGlobal(QPoint(s->width() / 2, s->height() / 2)), own - sidebar.width());
      ASSERT_EQ(sidebar.width(), own);
    }
  }
  const int platform = w->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, w);
  ASSERT_FALSE(taken.isEmpty());
  EXPECT_EQ(taken.first(), 0);
  EXPECT_EQ(taken.size(), platform);
  EXPECT_EQ(taken.last() - taken.first() + 1, taken.size());
}

TEST_F(SidebarHandleTest, aDraggedSidebarKeepsItsBalancesWholeInAShrunkWindowAndAfterAStartAgain) {
  MainWindow* w = openDemo(false);
  const QSize first(1024, 700 - w->menuBar()->height());
  sizeTo(w, first.width(), first.height());
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  everyBalanceWhole(sidebar, "at 1024 before the drag");
  const int own = sidebar.width();
  // Dragged away and back to its own width.
  Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
  const QPoint handle =
      splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2));
  drag(handle, 40);
  drag(handle + QPoint(40, 0), -40);
  ASSERT_TRUE(splitter->Dragged);
  ASSERT_EQ(sidebar.width(), own);
  const int ownAt = w->SplitterWindowPosition(splitter);
  sizeTo(w, 820, 600);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("dragged-sidebar-820x600"));
  EXPECT_FALSE(Preferences::HideSidebarBalances);
  everyBalanceWhole(sidebar, "at 820x600");
  // No narrower than the drag, and no wider than its balances need: the registers at their
  // least leave it nothing more at 820.
  EXPECT_GE(sidebar.width(), own);
  EXPECT_EQ(sidebar.width(), w->SidebarLeastWidth());
  const int shrunk = sidebar.width();
  // Grown again: the drag as the user left it, not what the shorter window needed.
  sizeTo(w, first.width(), first.height());
  everyBalanceWhole(sidebar, "at 1024 again");
  EXPECT_EQ(sidebar.width(), own);
  sizeTo(w, 820, 600);
  ASSERT_EQ(sidebar.width(), shrunk);

  // Quit, and start again with the settings the quit left: the drag and its balances whole.
  const QString file = app().MainDatabase->DatabaseFile();
  w->close();
  QCoreApplication::processEvents();
  const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
  EXPECT_TRUE(Preferences::ShortcutsSplitterDragged);
  // Stored as dragged, not as the shorter window held it.
  EXPECT_EQ(Preferences::ShortcutsSplitterPos, ownAt);
  ProgramRuns::endProgram();
  Preferences::ResetAllToDefaults();
  ProgramRuns::takeSettingsLeft(left);
  app().InitialFilename = file;
  w = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  ASSERT_EQ(w->size(), QSize(820, 600));
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("dragged-sidebar-820x600-after-a-restart"));
  EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
  everyBalanceWhole(*w->ShortcutsList, "after a restart");
  EXPECT_EQ(w->ShortcutsList->width(), shrunk);
}

// The demo at its first size, its names whole (314 on 1366×768), dragged away and back: a
// window of 820×600 gives the pages their room as it does without the drag, the balances whole
// and no more; the window grown again, the drag is back as the user left it, and stored so.
TEST_F(SidebarHandleTest, aDraggedSidebarGivesWayInASmallWindowAndComesBackWhenItGrows) {
  MainWindow* w = openDemo(false, nullptr, true);
  const QSize first = w->size();
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int own = sidebar.width();
  Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
  const QPoint handle =
      splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2));
  drag(handle, 60);
  drag(handle + QPoint(60, 0), -60);
  ASSERT_TRUE(splitter->Dragged);
  ASSERT_EQ(sidebar.width(), own);
  const int ownAt = w->SplitterWindowPosition(splitter);
  for (const QSize size : {QSize(820, 600), first, QSize(820, 600)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    sizeTo(w, size.width(), size.height());
    everyBalanceWhole(sidebar, "after the size");
    if (size == first) {
      EXPECT_EQ(sidebar.width(), own);
    } else {
      screenShot("CW_WINDOW_PICTURES", QStringLiteral("dragged-wide-sidebar-820x600"));
      EXPECT_EQ(sidebar.width(), w->SidebarLeastWidth());
      EXPECT_LT(sidebar.width(), own);
    }
  }
  w->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Preferences::ShortcutsSplitterDragged);
  EXPECT_EQ(Preferences::ShortcutsSplitterPos, ownAt);
  EXPECT_EQ(Preferences::ShortcutsSidebarWindowWidth, first.width());
}

// The demo at its first size, its names whole, dragged wide and back to a pixel short of its
// own width: its names stay whole, and so after a quit and a start again.
TEST_F(SidebarHandleTest, aDragBackAPixelShortOfItsOwnWidthCutsNoNameNorAfterARestart) {
  MainWindow* w = openDemo(false, nullptr, true);
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const auto everyNameWhole = [](const CustomListBox& list, const char* step) {
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    for (int row = 0; row < list.RowCount(); ++row)
      EXPECT_GE(list.TextRoom(row, 0), list.CellWidthNeeded(row, 0, size))
          << step << ": " << list.CellRef(row, 0).toStdString();
  };
  everyNameWhole(sidebar, "fresh");
  const int own = sidebar.width();
  Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
  const QPoint handle =
      splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2));
  drag(handle, 280);
  drag(handle + QPoint(280, 0), -281);
  ASSERT_TRUE(splitter->Dragged);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  everyNameWhole(sidebar, "dragged back");
  EXPECT_EQ(sidebar.width(), own);

  const QString file = app().MainDatabase->DatabaseFile();
  w->close();
  QCoreApplication::processEvents();
  const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
  EXPECT_TRUE(Preferences::ShortcutsSplitterDragged);
  ProgramRuns::endProgram();
  Preferences::ResetAllToDefaults();
  ProgramRuns::takeSettingsLeft(left);
  app().InitialFilename = file;
  w = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-dragged-back-after-a-restart"));
  EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
  everyNameWhole(*w->ShortcutsList, "after a restart");
  EXPECT_EQ(w->ShortcutsList->width(), own);
}

// The demo at the normal text, its sidebar dragged down to every balance whole beside its
// names' first letters, then the Large text: the sidebar widens so its balances stay whole, and
// so after a quit and a start again at the Large text, as the drag showed them where it was made.
TEST_F(SidebarHandleTest, aDragThatLeftTheBalancesWholeKeepsThemWholeAtALargerTextAfterARestart) {
  MainWindow* w = openDemo(false, nullptr, true);
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
  const int least = w->SidebarLeastWidth();
  // Wider, then back to the least (where this screen's first width may already stand).
  const QPoint handle =
      splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2));
  drag(handle, 40);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  drag(handle + QPoint(40, 0), least - sidebar.width());
  ASSERT_TRUE(splitter->Dragged);
  EXPECT_EQ(sidebar.width(), least);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  everyBalanceWhole(sidebar, "dragged to its least");
  Preferences::TextSize = 1;
  w->RefreshWindowContents(true, true);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  everyBalanceWhole(*w->ShortcutsList, "at the Large text");

  const QString file = app().MainDatabase->DatabaseFile();
  w->close();
  QCoreApplication::processEvents();
  const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
  ProgramRuns::endProgram();
  Preferences::ResetAllToDefaults();
  ProgramRuns::takeSettingsLeft(left);
  ASSERT_EQ(Preferences::TextSize, 1);
  app().InitialFilename = file;
  w = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-dragged-to-least-large-restart"));
  EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
  everyBalanceWhole(*w->ShortcutsList, "after a restart at the Large text");
}

// The demo at Larger text on a 1024×768 screen, at its first size and with the sidebar dragged
// wide there, shrunk by the window manager: the page tabs read whole before the sidebar keeps
// room beyond its least (every balance whole beside its names' first three letters), and beyond
// it down to every balance whole beside its names' first letter; no further: at 820×600 it gives
// way below its least, and the blank at the bar's end gives the tabs what they still lack there,
// so every tab reads whole. The drag itself stops where a tab would end in "…", 250 short of the
// pointer or not. Grown again, the sidebar is back as it was; a quit and a start again at
// 820×600 shows it as before the quit.
TEST_F(SidebarHandleTest, thePageTabsReadWholeBeforeTheSidebarKeepsMoreThanItsLeast) {
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false, nullptr, true);
  const QSize first = w->size();
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(cutTabs(w).join(", "), "") << "at the first size";
  for (const int dragged : {0, 250}) {
    SCOPED_TRACE(dragged ? "dragged 250 wider" : "not dragged");
    // Dragged beside the overview (the reminders page at its least here holds the bar where it
    // stands), then shown beside the reminders.
    w->SwitchPage(dragged ? PageNavigation::kOverview : PageNavigation::kInvoices, -1, -1, false);
    const int undragged = sidebar.width();
    if (dragged) {
      Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
      drag(splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2)), dragged);
      ASSERT_TRUE(splitter->Dragged);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
    }
    // A drag this wide stops before the tabs cut, in its own window too.
    const int before = sidebar.width();
    const QString tabsBefore = cutTabs(w).join(", ");
    EXPECT_EQ(tabsBefore, "") << "sidebar " << before << ", the bar "
                              << w->NavigationRect->width();
    if (dragged) {
      screenShot("CW_WINDOW_PICTURES", QStringLiteral("page-tabs-%1x%2-larger-dragged-wide")
                                           .arg(w->width())
                                           .arg(w->height()));
      EXPECT_LT(before, undragged + dragged) << "held short of the pointer";
    }
    for (const QSize size : {QSize(900, 650), QSize(820, 600)}) {
      SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
      sizeTo(w, size.width(), size.height());
      screenShot("CW_WINDOW_PICTURES", QStringLiteral("page-tabs-%1x%2-larger%3")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(dragged ? "-dragged" : ""));
      everyBalanceWhole(sidebar, "shrunk");
      const int least = w->SidebarLeastWidth();
      const std::string widths = "sidebar " + std::to_string(sidebar.width()) + ", its least " +
                                 std::to_string(least) + ", the bar " +
                                 std::to_string(w->NavigationRect->width());
      if (size.width() == 900) {
        EXPECT_GE(sidebar.width(), least) << widths;
        // 900 - 7 - 299 leaves the tabs room: they read whole however far it was dragged.
        EXPECT_EQ(cutTabs(w).join(", "), "") << widths;
      } else {
        // 820 - 7 - 299 does not: the sidebar gives way below its least, down to every
        // balance whole beside its names' first letters, and the blank at the bar's end past
        // its bottom line gives the tabs the last points: every tab whole.
        EXPECT_LT(sidebar.width(), least) << widths;
        EXPECT_GE(sidebar.width(), firstLetters(w)) << widths;
        EXPECT_EQ(cutTabs(w).join(", "), "") << widths;
      }
    }
    sizeTo(w, first.width(), first.height());
    EXPECT_EQ(sidebar.width(), before) << "grown again";
    EXPECT_EQ(cutTabs(w).join(", "), tabsBefore) << "grown again";
  }

  // Quit at 820×600 and start again with the settings the quit left: as before the quit.
  sizeTo(w, 820, 600);
  const int atQuit = w->ShortcutsList->width();
  const QString tabsAtQuit = cutTabs(w).join(", ");
  const QString file = app().MainDatabase->DatabaseFile();
  w->close();
  QCoreApplication::processEvents();
  const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
  ProgramRuns::endProgram();
  Preferences::ResetAllToDefaults();
  ProgramRuns::takeSettingsLeft(left);
  app().InitialFilename = file;
  w = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  ASSERT_EQ(w->size(), QSize(820, 600));
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("page-tabs-820x600-larger-after-a-restart"));
  everyBalanceWhole(*w->ShortcutsList, "after a restart");
  EXPECT_EQ(w->ShortcutsList->width(), atQuit);
  EXPECT_EQ(cutTabs(w).join(", "), tabsAtQuit);
}

// The demo beside its Checking register at 820×600 at the Large text and at 1024×700 at the
// normal one, the sidebar dragged 200 wider by the real pointer: the register at its least (and
// under it here) holds the bar where it stands, its columns as before, and the drag is the
// user's; a quit and a start again at that size shows the sidebar as the drag left it.
TEST_F(SidebarHandleTest, aDragBesideARegisterStopsWhereTheRegisterKeepsItsLeast) {
  const auto back = qScopeGuard([] { Preferences::TextSize = 0; });
  const struct { int textSize, width, height; } rooms[] = {{1, 820, 600}, {0, 1024, 700}};
  for (const auto& room : rooms) {
    SCOPED_TRACE(testing::Message()
                 << room.width << "x" << room.height << ", text size " << room.textSize);
    Preferences::TextSize = room.textSize;
    MainWindow* w = openDemo(false);
    sizeTo(w, room.width, room.height - w->menuBar()->height());
    clickSidebarRow(w, QStringLiteral("Checking"));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    const int before = w->ShortcutsList->width();
    const RegisterListBox& list = *w->registerList();
    const int listBefore = list.width();
    const QStringList cutBefore = cut(list, {0, 1, 2, 3, 4, 5, 6, 7});
    Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
    drag(splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2)), 200);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    screenShot(
        "CW_WINDOW_PICTURES",
        QStringLiteral("sidebar-dragged-beside-checking-%1x%2").arg(room.width).arg(room.height));
    EXPECT_TRUE(splitter->Dragged);
    EXPECT_EQ(w->ShortcutsList->width(), before);
    EXPECT_EQ(w->registerList()->width(), listBefore);
    EXPECT_EQ(cut(*w->registerList(), {0, 1, 2, 3, 4, 5, 6, 7}), cutBefore);
    EXPECT_EQ(cutTabs(w).join(", "), "");

    const QString file = app().MainDatabase->DatabaseFile();
    const QSize size = w->size();
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    EXPECT_TRUE(Preferences::ShortcutsSplitterDragged);
    ProgramRuns::endProgram();
    Preferences::ResetAllToDefaults();
    ProgramRuns::takeSettingsLeft(left);
    app().InitialFilename = file;
    w = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    // The frame fitted to the screen's free area where the window filled it.
    if (w->size() != size) sizeTo(w, size.width(), size.height());
    screenShot("CW_WINDOW_PICTURES",
               QStringLiteral("sidebar-dragged-beside-checking-%1x%2-after-a-restart")
                   .arg(room.width)
                   .arg(room.height));
    EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
    EXPECT_EQ(w->ShortcutsList->width(), before);
    w->close();
    QCoreApplication::processEvents();
    ProgramRuns::endProgram();
    Preferences::ResetAllToDefaults();
  }
}

// The sidebar is as wide as its tree, folded or not: the bank link's long names whole beside the
// registers at the first size, the ACCOUNTS folder closed and opened again by clicks leave it
// as wide, and the quit stores that width.
TEST_F(SidebarHandleTest, aClosedFolderLeavesTheSidebarAsWideAsItsTree) {
  MainWindow* w = openDemo(true, nullptr, true);
  CustomListBox& sidebar = *w->ShortcutsList;
  openEveryFolder(sidebar);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int tree = sidebar.width();
  const auto accounts = [&] {
    for (int r = 0; r < sidebar.RowCount(); ++r)
      if (sidebar.RowIsFolder(r) && sidebar.Cell(r, 0).trimmed() == QLatin1String("ACCOUNTS"))
        return r;
    return -1;
  };
  const int row = accounts();
  ASSERT_GE(row, 0);
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "opened again" : "closed");
    const QRect cell = sidebar.visualRect(sidebar.model()->index(row, 0));
    ASSERT_TRUE(WindowStack::clickAt(sidebar.viewport()->mapToGlobal(cell.center())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar.Expanded(row) == open; }, 20000));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    if (!open) screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-accounts-closed"));
    EXPECT_EQ(sidebar.width(), tree);
  }
  w->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(Preferences::ShortcutsSplitterDragged);
  EXPECT_EQ(Preferences::ShortcutsSidebarWidth, tree);
}

// The demo at its first size on a 1366×768 screen, a report saved under a long name: the name
// widens the sidebar only as far as the registers keep their payees and categories as they
// were, and ends in "…" there, fresh and after a restart; a drag back narrows the sidebar as
// the user leaves it, under what the long name would take, in this run and the next.
TEST_F(SidebarHandleTest, aDragBackNarrowsTheSidebarWhateverALongSavedReportNameWants) {
  MainWindow* w = openDemo(false, nullptr, true);
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int own = w->ShortcutsList->width();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const auto registerCuts = [&] {
    clickSidebarRow(w, QStringLiteral("Checking"));
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    return cut(*w->registerPage()->RegisterList, {c.payee, c.category}).size();
  };
  const qsizetype cutBefore = registerCuts();
  const QString name =
      QStringLiteral("January expenses by category for the household review meeting");
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO SavedReports (Name, Type, Period) VALUES (?, 1, 0)"), {name},
      Data::CommitFlag::Yes);
  w->PopulateShortcutsList();
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const auto savedRow = [&](const CustomListBox& sidebar) {
    for (int r = 0; r < sidebar.RowCount(); ++r)
      if (sidebar.CellRef(r, 0).trimmed() == name) return r;
    return -1;
  };
  const auto restart = [&] {
    const QString file = app().MainDatabase->DatabaseFile();
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    ProgramRuns::endProgram();
    Preferences::ResetAllToDefaults();
    ProgramRuns::takeSettingsLeft(left);
    app().InitialFilename = file;
    w = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    openEveryFolder(*w->ShortcutsList);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  };
  int saved = 0;
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "after a restart" : "saved");
    if (again) restart();
    CustomListBox& sidebar = *w->ShortcutsList;
    const int row = savedRow(sidebar);
    ASSERT_GE(row, 0);
    EXPECT_LT(sidebar.TextRoom(row, 0), sidebar.CellWidthNeeded(row, 0, size(sidebar)));
    everyBalanceWhole(sidebar, again ? "after a restart" : "saved");
    screenShot("CW_WINDOW_PICTURES", again ? QStringLiteral("saved-long-name-restarted")
                                           : QStringLiteral("saved-long-name"));
    if (!again) saved = sidebar.width();
    EXPECT_EQ(sidebar.width(), saved);
    EXPECT_EQ(registerCuts(), cutBefore);
  }

  // Dragged wider, then back 40 short of where it stood before the save.
  Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
  const QPoint handle =
      splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2));
  drag(handle, 130);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int wide = w->ShortcutsList->width();
  drag(handle + QPoint(130, 0), own - 40 - wide);
  ASSERT_TRUE(splitter->Dragged);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("saved-long-name-dragged-back"));
  EXPECT_EQ(w->ShortcutsList->width(), own - 40);
  restart();
  EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
  EXPECT_EQ(w->ShortcutsList->width(), own - 40);
  everyBalanceWhole(*w->ShortcutsList, "dragged back, after a restart");
}

}  // namespace
