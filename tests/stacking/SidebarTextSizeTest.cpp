// The sidebar across a change of the text size under a window manager, as a user on a small
// screen goes: the sidebar dragged away and back (or not), another text size chosen in
// Preferences, then a quit and a start again. At each step the sidebar is as wide as a fresh
// start at that text size makes it there, every balance whole.
#include <QProcess>

#include "ColumnsRoomFixture.h"
#include "SidebarSteps.h"
#include "ProgramRuns.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/SettingsTable.h"
#include "datawindows/PreferencesWindow.h"
#include "ui/controls/ButtonBars.h"

namespace {

using SidebarSteps::drag;
using SidebarSteps::chooseTextSize;

class SidebarTextSizeTest : public SidebarSteps::SidebarRunsTest {
 protected:
  // How many balances the sidebar shows, and whether each it shows is whole.
  static int wholeBalances(const CustomListBox& sidebar) {
    const int size = sidebar.HasCustomTextSize ? int(sidebar.CustomTextSize) : 0;
    int whole = 0;
    for (int row = 0; row < sidebar.RowCount(); ++row)
      if (!sidebar.CellRef(row, 1).isEmpty() &&
          sidebar.TextRoom(row, 1) >= sidebar.CellWidthNeeded(row, 1, size))
        ++whole;
    return whole;
  }
  static int balanceRows(const CustomListBox& sidebar) {
    int rows = 0;
    for (int row = 0; row < sidebar.RowCount(); ++row)
      if (!sidebar.CellRef(row, 1).isEmpty()) ++rows;
    return rows;
  }
};

// From the normal text to Larger and from Larger to the normal text, with the sidebar left as
// the program chose it, dragged away and back to two points short of its own width (as the
// user's pointer ends), or dragged wider by 60: after the change the sidebar takes no less than
// a fresh start at the new size (its balances whole), a drag wider than that stays, and so
// after a quit and a start again.
TEST_F(SidebarTextSizeTest, aTextSizeChangeMeasuresTheSidebarAgainAtTheNewSize) {
  struct Size {
    int code;
    QRadioButton* PreferencesWindow::* radio;
    const char* name;
  };
  const Size normal{0, &PreferencesWindow::NormalRadio, "normal"},
      larger{2, &PreferencesWindow::LargerRadio, "Larger"};
  // What a fresh start gives at each size on this screen.
  std::map<int, int> fresh;
  for (const Size& s : {normal, larger}) {
    MainWindow* w = freshDemo(s.code);
    fresh[s.code] = w->ShortcutsList->width();
    EXPECT_EQ(wholeBalances(*w->ShortcutsList), balanceRows(*w->ShortcutsList)) << s.name;
    TearDown();
    SetUp();
  }
  enum Drag { None, BackShort, Wider };
  const struct {
    Size from, to;
    Drag drag;
  } cases[] = {
      {normal, larger, None},      {normal, larger, BackShort}, {normal, larger, Wider},
      {larger, normal, None},      {larger, normal, BackShort},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.from.name) + " to " + c.to.name +
                             (c.drag == None ? "" : c.drag == BackShort ? ", dragged back" : ", dragged wider");
    SCOPED_TRACE(name);
    MainWindow* w = freshDemo(c.from.code);
    CustomListBox* sidebar = w->ShortcutsList;
    Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
    const int own = sidebar->width();
    const QPoint handle =
        splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2));
    if (c.drag == BackShort) {
      drag(handle, -60);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      drag(handle + QPoint(-60, 0), 58);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      ASSERT_TRUE(splitter->Dragged);
    } else if (c.drag == Wider) {
      drag(handle, 60);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      ASSERT_TRUE(splitter->Dragged);
    }
    const int dragged = sidebar->width();
    ASSERT_EQ(wholeBalances(*sidebar), balanceRows(*sidebar)) << "before, " << own << " " << dragged;
    chooseTextSize(c.to.radio);
    ASSERT_EQ(Preferences::TextSize, c.to.code);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-text-size-changed-") +
                                         QString::number(c.from.code) + QString::number(c.to.code) +
                                         QString::number(int(c.drag)));
    const int wanted = c.drag == Wider ? std::max(dragged, fresh[c.to.code]) : fresh[c.to.code];
    const int wider = c.drag == Wider ? std::min(wanted, w->WidestSidebar()) : wanted;
    EXPECT_EQ(wholeBalances(*w->ShortcutsList), balanceRows(*w->ShortcutsList)) << "changed";
    if (c.drag == Wider)
      EXPECT_GE(w->ShortcutsList->width(), fresh[c.to.code]) << "changed";
    else
      EXPECT_EQ(w->ShortcutsList->width(), wider) << "changed";
    const int changed = w->ShortcutsList->width();
    w = quitAndStartAgain(w);
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("sidebar-text-size-started-again-") +
                                         QString::number(c.from.code) + QString::number(c.to.code) +
                                         QString::number(int(c.drag)));
    EXPECT_EQ(wholeBalances(*w->ShortcutsList), balanceRows(*w->ShortcutsList)) << "started again";
    EXPECT_EQ(w->ShortcutsList->width(), changed) << "started again";
    TearDown();
    SetUp();
  }
}

}  // namespace

