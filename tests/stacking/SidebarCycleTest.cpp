// The sidebar's width at the larger text size under a window manager, as a user on a laptop's
// screen goes: the text size chosen in Preferences, the window shrunk to 820x600, maximized by a
// double click on its title, restored and sized back, then quit and started again. At each size
// the sidebar is as wide as a fresh start at that text size makes it there.
#include <QProcess>

#include "ProgramRuns.h"
#include "ColumnsRoomFixture.h"
#include "SidebarSteps.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/SettingsTable.h"
#include "datawindows/PreferencesWindow.h"
#include "ui/controls/ButtonBars.h"

namespace {

using SidebarSteps::xdotool;
using SidebarSteps::chooseTextSize;

class SidebarCycleTest : public ColumnsRoomTest {
 protected:
  static void sizeTo(MainWindow* w, int width, int height) {
    ASSERT_TRUE(xdotool({QStringLiteral("windowsize"), QString::number(w->winId()),
                         QString::number(width), QString::number(height)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(width, height); }, 20000))
        << w->width() << "x" << w->height();
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
  // A double click on the window's title, maximizing it or restoring it.
  static void doubleClickTitle(MainWindow* w, bool maximized) {
    const QRect frame = w->frameGeometry();
    const QPoint title(frame.center().x(), frame.top() + (w->geometry().top() - frame.top()) / 2);
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(title.x()),
                         QString::number(title.y()), QStringLiteral("click"),
                         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                         QStringLiteral("80"), QStringLiteral("1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() == maximized; }, 20000));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
  // The window closed as on quitting, and the program started again with every setting that
  // run left, on the same file.
  // `openWidth` (0: as the quit left it) is the width the next run's window opens at, as on
  // another screen.
  MainWindow* quitAndStartAgain(MainWindow* w, int openWidth = 0) {
    const QString file = app().MainDatabase->DatabaseFile();
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    ProgramRuns::endProgram();
    Preferences::ResetAllToDefaults();
    ProgramRuns::takeSettingsLeft(left);
    if (openWidth > 0) Preferences::MainWindowWidth = openWidth;
    // As the program starts it: shown, and active once the window manager has framed it.
    auto* again = new MainWindow();
    app().MainWindowPointer = again;
    app().MainWindows.append(again);
    app().InitialFilename = file;
    again->InitiateWindow();
    app().InitialFilename.clear();
    again->show();
    again->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(again, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->frameGeometry() != again->geometry(); }, 5000));
    EXPECT_TRUE(WindowStack::sizeSettled(again));
    openEveryFolder(*again->ShortcutsList);
    EXPECT_TRUE(WindowStack::sizeSettled(again));
    return again;
  }
  // The cycle of the sizes, the sidebar's width at each: 820x600, maximized, restored, back.
  static std::vector<int> cycle(MainWindow* w, const QSize& first, const QString& pictures) {
    std::vector<int> widths;
    const auto note = [&](const char* step) {
      widths.push_back(w->ShortcutsList->width());
      screenShot("CW_WINDOW_PICTURES", pictures + QLatin1String(step));
    };
    sizeTo(w, 820, 600);
    note("-820x600");
    doubleClickTitle(w, true);
    note("-maximized");
    doubleClickTitle(w, false);
    EXPECT_EQ(w->size(), QSize(820, 600));
    note("-restored");
    sizeTo(w, first.width(), first.height());
    note("-back");
    return widths;
  }
};

TEST_F(SidebarCycleTest, atTheLargerTextSizeTheSidebarIsAsAFreshStartHasItAfterEverySize) {
  // A fresh start at Larger: the widths the rule gives at each size, the window at its first
  // size on this screen.
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false, nullptr, true);
  const QSize first = w->size();
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int fresh = w->ShortcutsList->width();
  const std::vector<int> freshCycle = cycle(w, first, QStringLiteral("sidebar-larger-fresh"));
  // The names want more than the registers at their least leave them at this size (that is
  // why the sidebar is short of them), and the cycle comes back to the first showing's.
  EXPECT_LT(fresh, w->SidebarWidthNeeded());
  EXPECT_EQ(freshCycle.back(), fresh);
  TearDown();
  SetUp();

  // At the normal size, Larger chosen in Preferences at the same size: as the fresh start.
  Preferences::TextSize = 0;
  w = openDemo(false, nullptr, true);
  ASSERT_EQ(w->size(), first);
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  chooseTextSize(&PreferencesWindow::LargerRadio);
  ASSERT_EQ(Preferences::TextSize, 2);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-larger-chosen-before"));
  EXPECT_EQ(w->ShortcutsList->width(), fresh);
  EXPECT_EQ(cycle(w, first, QStringLiteral("sidebar-larger-chosen")), freshCycle);
  // Quit and started again at the size the quit left: the same, before and after the cycle.
  w = quitAndStartAgain(w);
  // The frame the quit stored, once the window manager has framed it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == first; }, 20000)) << w->width() << "x"
                                                                          << w->height();
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-larger-started-again"));
  EXPECT_EQ(w->ShortcutsList->width(), fresh);
  EXPECT_FALSE(w->NavShortcutsSplitter->Dragged);
  EXPECT_EQ(cycle(w, first, QStringLiteral("sidebar-larger-started-again")), freshCycle);
}

// On a middle-sized window (1110×695, as on a 1152×720 screen), at the normal size, Large
// chosen in Preferences, the program quit and started again in a window 1000 wide (another
// screen's), the normal size chosen again and the window sized back to 1110: the sidebar as
// wide as the normal size had it there, not the width the quit left at Large.
TEST_F(SidebarCycleTest, backAtTheNormalTextSizeTheSidebarTakesTheNormalSizesWidthAgain) {
  Preferences::TextSize = 0;
  MainWindow* w = openDemo(false, nullptr, true);
  openEveryFolder(*w->ShortcutsList);
  sizeTo(w, 1110, 695);
  const int normal = w->ShortcutsList->width();
  chooseTextSize(&PreferencesWindow::LargeRadio);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int large = w->ShortcutsList->width();
  // The registers at their least leave the names less at Large than at the normal size.
  ASSERT_LT(large, normal);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-large-1110"));
  w = quitAndStartAgain(w, 1000);
  // The frame's 1000, its border taken.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->width() < 1010; }, 20000)) << w->width();
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  chooseTextSize(&PreferencesWindow::NormalRadio);
  ASSERT_EQ(Preferences::TextSize, 0);
  sizeTo(w, 1110, 695);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-normal-again-1110"));
  EXPECT_EQ(w->ShortcutsList->width(), normal);
  EXPECT_FALSE(w->NavShortcutsSplitter->Dragged);
}

}  // namespace
