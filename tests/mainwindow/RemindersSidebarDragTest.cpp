// The reminders page during and after a drag of the sidebar's bar: the calendar keeps its month
// title, day numbers and short weekday names whole while the list beside it gives way, the drag
// stops where both keep their least, and it stays the user's drag; dragged back, the page is
// as it was, a calendar width the user chose included.
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "mainwindow/reminders/RemindersCalendar.h"
#include "mainwindow/reminders/RemindersLayout.h"

namespace {

class RemindersSidebarDragTest : public ColumnsRoomTest {
 protected:
  // The calendar's least that still reads: its title, day numbers and short weekday names.
  static int wholeLeast(const RemindersCalendar& calendar) {
    return std::max(calendar.WholeLeastWidth(), 110);
  }
  // The user's drag of `splitter` by `dx` in `steps` moves, `atEachStep` run after each.
  static void dragInSteps(QWidget* splitter, int dx, int steps,
                          const std::function<void(int)>& atEachStep) {
    const QPoint start(splitter->width() / 2, splitter->height() / 2);
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                          int by) {
      const QPoint at = start + QPoint(by, 0);
      QMouseEvent event(type, QPointF(at), QPointF(splitter->mapToGlobal(at)), button, held,
                        Qt::NoModifier);
      QApplication::sendEvent(splitter, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 0);
    for (int i = 1; i <= steps; ++i) {
      // The bar follows the pointer: each move is from where the bar now is.
      send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, dx / steps);
      atEachStep(i);
    }
    // Let go where the pointer is: beside the bar where the bar could not follow it.
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, dx / steps);
  }
};

// As the new-user trial met it (1024 in Dutch, 1366 at the large text) and beside it (1024 at
// the larger text, 1366 at the normal one), a short drag and one as far as it goes, the calendar
// as laid out and as the user dragged it 60 wider.
TEST_F(RemindersSidebarDragTest, theCalendarKeepsItsWholeLeastAndTheListGivesWayFirst) {
  const QLocale locale;
  const auto back = qScopeGuard([&] {
    Preferences::TextSize = 0;
    QLocale::setDefault(locale);
  });
  const struct {
    QLocale::Language language;
    QLocale::Territory territory;
    int textSize, width;
  } rooms[] = {{QLocale::Dutch, QLocale::Netherlands, 0, 1024},
               {QLocale::English, QLocale::UnitedStates, 1, 1366},
               {QLocale::English, QLocale::UnitedStates, 2, 1024},
               {QLocale::English, QLocale::UnitedStates, 0, 1366}};
  for (const auto& room : rooms)
    for (const int calendarDrag : {0, 60})
      for (const int drag : {200, 2000}) {
        SCOPED_TRACE(testing::Message()
                     << QLocale(room.language, room.territory).name().toStdString()
                     << ", text size " << room.textSize << ", " << room.width
                     << " wide, the calendar dragged " << calendarDrag << ", the sidebar " << drag);
        QLocale::setDefault(QLocale(room.language, room.territory));
        Preferences::TextSize = room.textSize;
        MainWindow* w = openDemo(false);
        resizeTo(w, room.width);
        w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
        QCoreApplication::processEvents();
        RemindersPage& page = *w->remindersPage();
        const RemindersCalendar& calendar = *page.ReminderCalendar;
        const CustomListBox& list = *page.ReminderList;
        ASSERT_GT(list.RowCount(), 3);
        if (calendarDrag) {
          UiTest::dragSplitter(page.RemindersSplitter, calendarDrag);
          QCoreApplication::processEvents();
        }
        const int calendarBefore = calendar.width();
        const int sidebarBefore = w->ShortcutsList->width();
        const int listLeast = w->RemindersListWidths().first;
        const bool room = w->MainPanel->width() > page.SidebarDragLeast();
        ASSERT_GE(calendarBefore, wholeLeast(calendar));

        dragInSteps(w->NavShortcutsSplitter, drag, 4, [&](int step) {
          EXPECT_GE(calendar.width(), wholeLeast(calendar)) << "step " << step;
          // While the list keeps more than its least the calendar gives nothing it reads.
          if (list.width() > listLeast)
            EXPECT_GE(calendar.width(), std::min(calendarBefore, calendar.ReadableLeastWidth()))
                << "step " << step << ", the list " << list.width() << " of its least "
                << listLeast;
        });
        EXPECT_TRUE(UiTest::resizeSettled(w));
        QCoreApplication::processEvents();
        const int sidebarAfter = w->ShortcutsList->width();
        // Where the page had room beyond its least the sidebar takes it, else the bar stays;
        // the user's drag either way.
        if (room) {
          EXPECT_GT(sidebarAfter, sidebarBefore) << "the drag went nowhere";
          EXPECT_GE(w->MainPanel->width(), page.SidebarDragLeast());
        } else {
          EXPECT_EQ(sidebarAfter, sidebarBefore);
        }
        EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
        EXPECT_GE(calendar.width(), wholeLeast(calendar));
        // The list at its least at most gives its descriptions' heading and first letters away,
        // never a date, an amount or a state.
        EXPECT_EQ(cut(list, {0, 2, 3}), QStringList())
            << "calendar " << calendar.width() << ", list " << list.width();
        // The page stays within its panel: the list does not run under the window's edge.
        EXPECT_LE(page.ReminderList->mapTo(w, QPoint(list.width(), 0)).x(),
                  w->MainPanel->mapTo(w, QPoint(w->MainPanel->width(), 0)).x());

        // Dragged back: the page as before the drag.
        UiTest::dragSplitter(w->NavShortcutsSplitter, sidebarBefore - sidebarAfter);
        EXPECT_TRUE(UiTest::resizeSettled(w));
        QCoreApplication::processEvents();
        EXPECT_EQ(w->ShortcutsList->width(), sidebarBefore);
        EXPECT_EQ(calendar.width(), calendarBefore) << "dragged back";
      }
}

// The sidebar dragged as far as it goes beside another page, then the reminders shown: no drag
// of theirs to stop, so beside the sidebar as the user left it the calendar keeps its names
// whole, no more while the list is under its least, and the list gives way (scrolling sideways
// to its figures where it must).
TEST_F(RemindersSidebarDragTest, aSidebarDraggedBesideAnotherPageLeavesTheCalendarItsWholeLeast) {
  const auto back = qScopeGuard([] { Preferences::TextSize = 0; });
  for (const int textSize : {0, 1})
    for (const int width : {1024, 1366}) {
      SCOPED_TRACE(testing::Message() << "text size " << textSize << ", " << width << " wide");
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      resizeTo(w, width);
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      QCoreApplication::processEvents();
      const int before = w->ShortcutsList->width();
      UiTest::dragSplitter(w->NavShortcutsSplitter, 2000);
      EXPECT_TRUE(UiTest::resizeSettled(w));
      ASSERT_GT(w->ShortcutsList->width(), before + 200);
      w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
      EXPECT_TRUE(UiTest::resizeSettled(w));
      QCoreApplication::processEvents();
      const RemindersCalendar& calendar = *w->remindersPage()->ReminderCalendar;
      EXPECT_GE(calendar.width(), wholeLeast(calendar));
      // The list under its least: the calendar gives it all it has beyond its names.
      if (w->remindersPage()->ReminderList->width() < w->RemindersListWidths().first)
        EXPECT_EQ(calendar.width(), wholeLeast(calendar));
      // Going from page to page leaves the sidebar where the user left it.
      EXPECT_GT(w->ShortcutsList->width(), before + 200);
    }
}

}  // namespace
