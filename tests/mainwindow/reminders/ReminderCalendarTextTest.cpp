// The reminders page's calendar on the demo file, at the default size, 1024 by 700 and
// maximized: every entry's lines show its description's own words, broken at blanks, a word
// too wide for its day cut with "…", and never a hyphen the description does not have.
#include <QMenuBar>

#include "CalendarLinesCheck.h"
#include "DemoFileCopy.h"
#include "../WindowLifeFixture.h"
#include "data/DemoFile.h"
#include "mainwindow/PageNavigation.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/services/Clock.h"

namespace {

class ReminderCalendarTextTest : public WindowLifeTest {};

TEST_F(ReminderCalendarTextTest, entriesBreakAtBlanksAndAddNoHyphenAtEverySize) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  const QString copy =
      TestSupport::CopyDemoFile(QFileInfo(tempPath(Data::DemoFileName())).absolutePath());
  ASSERT_FALSE(copy.isEmpty());
  app().InitialFilename = copy;
  MainWindow* w = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(app().MainDatabase);
  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  QCoreApplication::processEvents();
  auto* calendar = w->findChild<Platform::CalendarView*>(QStringLiteral("ReminderCalendar"));
  ASSERT_TRUE(calendar);

  std::vector<int> calendarWidths;
  // The window's own sizes, its menu bar within them.
  const int bar = w->menuBar()->height();
  for (const QSize size : {QSize(MainWindow::kDesignWidth, MainWindow::kDesignHeight + bar),
                           QSize(1024, 700), QSize(1920, 1040)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QCoreApplication::processEvents();
          return w->centralWidget()->width() == size.width() &&
                 w->MainPanel->x() + w->MainPanel->width() == size.width();
        },
        5000));
    calendarWidths.push_back(calendar->width());
    // What the drawing draws: paint once, then read the lines it drew from.
    calendar->grab();
    QStringList added, unfaithful;
    int entries = 0;
    for (const Platform::CalendarDayCell& cell : calendar->Cells())
      for (int i = 0; i < cell.shown(); ++i) {
        ++entries;
        const QString description = calendar->Event(cell.events[size_t(i)]).Title;
        const QStringList lines = calendar->ShownEventLines(cell, i);
        for (const QString& line : lines)
          if (line.endsWith(QLatin1Char('-')) && !description.contains(line))
            added << description + QStringLiteral(" as ") + lines.join(QLatin1Char('|'));
        const QString wrong = CalendarLinesCheck::Unfaithful(description, lines);
        if (!wrong.isEmpty()) unfaithful << description + QStringLiteral(": ") + wrong;
      }
    EXPECT_GT(entries, 0);
    EXPECT_EQ(added.join(QLatin1Char('|')).toStdString(), "");
    EXPECT_EQ(unfaithful.join(QLatin1Char('|')).toStdString(), "");
  }
  // The 1024-wide window did give the calendar less room than the default one.
  ASSERT_EQ(calendarWidths.size(), 3u);
  EXPECT_LT(calendarWidths[1], calendarWidths[0]);
}

}  // namespace
