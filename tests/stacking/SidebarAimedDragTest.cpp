// A sidebar dragged outwards in a shrunk window, the bar stopped short of the pointer, under a
// window manager with the real pointer: the window grown again gives the sidebar no less than it
// has there without a drag, in the run, after a quit and a start again in the shrunk window,
// and after a larger text chosen there.
#include <QProcess>

#include "ColumnsRoomFixture.h"
#include "ProgramRuns.h"
#include "SidebarSteps.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/SettingsTable.h"
#include "datawindows/PreferencesWindow.h"

namespace {

using SidebarSteps::chooseTextSize;
using SidebarSteps::drag;
using SidebarSteps::xdotool;

class SidebarAimedDragTest : public SidebarSteps::SidebarRunsTest {
 protected:
  static void sizeTo(MainWindow* w, const QSize& size) {
    ASSERT_TRUE(xdotool({QStringLiteral("windowsize"), QString::number(w->winId()),
                         QString::number(size.width()), QString::number(size.height())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == size; }, 20000))
        << w->width() << "x" << w->height();
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
};

// The demo at its first size (1238×775 on 1280×800), shrunk to 820×575 and its sidebar dragged
// 150 outwards, which the page tabs stop short: grown back, the sidebar is no narrower than it
// was there before the drag; shrunk, it stands where the drag stopped. Quit there: the drag is
// stored (no width the program chose, the drag's window, how far past it the pointer went) and
// comes back so, and grown again it is as wide as in the run. Larger chosen at 820×575, then the
// window grown: no narrower than at the normal text, nor than a fresh start at Larger gives it
// at that size; and so after a quit at 820×575 and a start again.
TEST_F(SidebarAimedDragTest,
       aDragOutwardsStoppedShortOfThePointerKeepsItsAimAcrossAStartAndATextSize) {
  MainWindow* w = freshDemo(0);
  const QSize first = w->size();
  const int own = w->ShortcutsList->width();
  TearDown();
  SetUp();
  w = freshDemo(2);
  sizeTo(w, first);
  const int ownLarger = w->ShortcutsList->width();
  TearDown();
  SetUp();

  w = freshDemo(0);
  ASSERT_EQ(w->size(), first);
  const QSize shrunk(820, 575);
  sizeTo(w, shrunk);
  const int before = w->ShortcutsList->width();
  Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
  drag(splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2)), 150);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  ASSERT_TRUE(splitter->Dragged);
  const int stood = w->ShortcutsList->width();
  ASSERT_GT(stood, before);
  ASSERT_LT(stood, before + 140) << "not stopped short of the pointer";
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("aimed-drag-820x575"));

  sizeTo(w, first);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("aimed-drag-grown"));
  const int grown = w->ShortcutsList->width();
  EXPECT_GE(grown, own) << "in the run";
  sizeTo(w, shrunk);
  EXPECT_EQ(w->ShortcutsList->width(), stood) << "shrunk again";

  w = quitAndStartAgain(w, [&] {
    EXPECT_TRUE(Preferences::ShortcutsSplitterDragged);
    EXPECT_EQ(Preferences::ShortcutsSidebarWidth, Preferences::kUnsetGeometry);
    EXPECT_EQ(Preferences::ShortcutsSidebarWindowWidth, shrunk.width());
    EXPECT_GT(Preferences::ShortcutsSplitterDragAimedPast, 0);
  });
  ASSERT_EQ(w->size(), shrunk);
  EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
  EXPECT_EQ(w->ShortcutsList->width(), stood) << "started again";
  sizeTo(w, first);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("aimed-drag-started-again-grown"));
  EXPECT_EQ(w->ShortcutsList->width(), grown) << "started again and grown";

  sizeTo(w, shrunk);
  chooseTextSize(&PreferencesWindow::LargerRadio);
  ASSERT_EQ(Preferences::TextSize, 2);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("aimed-drag-larger-820x575"));
  sizeTo(w, first);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("aimed-drag-larger-grown"));
  // The larger text keeps the drag's departure: no narrower than at the normal text, nor than
  // no drag at the larger one.
  EXPECT_GE(w->ShortcutsList->width(), grown) << "Larger and grown";
  EXPECT_GE(w->ShortcutsList->width(), ownLarger) << "Larger and grown";
  const int largerGrown = w->ShortcutsList->width();
  // Quit at 820×575, where the page tabs hold the drag narrower than it is at Larger: started
  // again and grown, as wide as in the run.
  sizeTo(w, shrunk);
  const int largerShrunk = w->ShortcutsList->width();
  w = quitAndStartAgain(w, [] { EXPECT_EQ(Preferences::TextSize, 2); });
  ASSERT_EQ(w->size(), shrunk);
  EXPECT_EQ(w->ShortcutsList->width(), largerShrunk) << "started again at Larger";
  sizeTo(w, first);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("aimed-drag-larger-started-again-grown"));
  EXPECT_EQ(w->ShortcutsList->width(), largerGrown) << "started again at Larger and grown";
}

}  // namespace
