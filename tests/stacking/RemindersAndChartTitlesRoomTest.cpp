// The reminders list and the overview's titles as a user sees them under the window manager, on
// the demo, at 820×600, 900×560, 1024×700, 1280×800, 1366×768, the default size and maximized,
// with fresh settings and with those an earlier run stored, in English and in German, and at the
// size the window first opens at: the list's dates, amounts and states whole, its descriptions
// whole wherever the calendar has room to give beyond its least (its month's title, day numbers
// and weekdays' short names whole, its events' first letters where the list's least leaves
// them), and every title reads whole. Pictures go to CW_SHOTS.
#include <QDir>
#include <QScopeGuard>
#include <QScreen>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/shapes/Shapes.h"

namespace {

class RemindersAndChartTitlesRoomTest : public ColumnsRoomTest {
 protected:
  struct Size {
    const char* name;
    int width = 0, height = 0;  // 0: maximized; -1: the default; -2: as it opened
  };
  static constexpr Size kSizes[] = {{"first", -2, -2},       {"820x600", 820, 600},
                                    {"900x560", 900, 560},   {"1024x700", 1024, 700},
                                    {"1280x800", 1280, 800}, {"1366x768", 1366, 768},
                                    {"default", -1, -1},     {"maximized", 0, 0}};

  static void showAt(MainWindow* w, const Size& size) {
    if (size.width == 0)
      maximizeAndWait(w);
    else if (size.width == -1)
      restoreAndSize(w, MainWindow::kDesignWidth, 0);
    else if (size.width > 0)
      restoreAndSize(w, size.width, size.height);
    (void)WindowStack::resizeSettled(w);
  }
  static void shot(QWidget* window, const QString& name) { UiTest::shotIfAsked(window, name); }
  // An earlier run's settings, as quitting stored them: a calendar left at its least.
  static void storedSettings() {
    Preferences::RemindersSplitterPos = 350;
    Preferences::ShortcutsSplitterPos = 300;
  }
};

TEST_F(RemindersAndChartTitlesRoomTest,
       theListsFiguresAndStatesReadWholeAndItsDescriptionsWhereverTheCalendarHasRoomToGive) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const char* locale : {"en_US", "de_DE"})
    for (const bool stored : {false, true}) {
      SCOPED_TRACE(locale);
      SCOPED_TRACE(stored ? "stored settings" : "fresh settings");
      QLocale::setDefault(QLocale(QLatin1String(locale)));
      if (stored) storedSettings();
      MainWindow* w = openDemo(false, nullptr, true);
      for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        showAt(w, size);
        w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
        const RemindersPage& page = *w->remindersPage();
        const CustomListBox& list = *page.ReminderList;
        const RemindersCalendar& calendar = *page.ReminderCalendar;
        ASSERT_GT(list.RowCount(), 3);
        // Settled: the calendar beside the list, at its least or more, and giving way to the
        // descriptions wherever it has more. Its least is a function of the page's room (what
        // it reads, given down to its names whole for the list's least): measured as it stands.
        int least = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              least = std::max(calendar.LeastWidth(), 110);
              return calendar.width() >= least &&
                     calendar.geometry().right() < list.geometry().left() &&
                     (calendar.width() == least || cut(list, {1}).isEmpty());
            },
            5000))
            << "calendar " << calendar.width() << " of its least " << least << widthsOf(list);
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        // The month's title whole between its arrows, and every day's number whole in its cell.
        EXPECT_EQ(calendar.ShownMonthTitle(), calendar.MonthTitle());
        QFont number = calendar.font();
        number.setPixelSize(calendar.MyStyle.DayNumberSize);
        number.setBold(true);
        const int numberWidth = QFontMetrics(number).horizontalAdvance(QStringLiteral("28"));
        for (const auto& cell : calendar.Cells())
          EXPECT_GE(cell.rect.width() - 5, numberWidth) << qPrintable(cell.date.toString());
        // The dates, amounts and states exactly as wide as their widest texts, headings
        // included.
        const std::vector<int> widest = UI::WidestCellWidths(list, {0, 1, 2, 3});
        for (const int c : {0, 2, 3})
          EXPECT_EQ(list.ColumnWidthActual(c), widest[c]) << "column " << c << widthsOf(list);
        EXPECT_EQ(cut(list, {0, 2, 3}), QStringList()) << widthsOf(list);
        // A list narrower than its figures (the calendar kept its least) scrolls sideways to
        // them.
        if (used(list) <= list.ColumnsAreaWidth()) {
          allInSight(list);
        } else {
          EXPECT_TRUE(
              QTest::qWaitFor([&] { return list.horizontalScrollBar()->isVisible(); }, 5000))
              << widthsOf(list);
        }
        shot(w, QStringLiteral("reminders-%1-%2-%3")
                    .arg(QLatin1String(size.name), QLatin1String(locale),
                         stored ? QStringLiteral("stored") : QStringLiteral("fresh")));
      }
      TearDown();
      SetUp();
    }
}

TEST_F(RemindersAndChartTitlesRoomTest, theOverviewsTitlesReadWholeAtEverySize) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored settings" : "fresh settings");
    if (stored) storedSettings();
    MainWindow* w = openDemo(false);
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    OverviewPage& page = *w->overviewPage();
    for (const Size& size : kSizes) {
      SCOPED_TRACE(size.name);
      showAt(w, size);
      for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
      // Each title's lines no wider than its label, and the label inside what its card shows.
      for (Platform::Label* title :
           {page.lblExpensesByCategory, page.lblIncomeSmall, page.lblExpenseSmall,
            page.lblDifferenceSmall, page.lblBillsDueSmall, page.lblBudgetSmall}) {
        SCOPED_TRACE(title->objectName().toStdString());
        const QString text = title->text();
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
        const QFontMetrics metrics(title->font());
        for (const QString& line : text.split(QLatin1Char('\n')))
          EXPECT_LE(metrics.horizontalAdvance(line), title->width()) << line.toStdString();
        EXPECT_GE(title->height(), int(text.count(QLatin1Char('\n')) + 1) * metrics.height());
        // What the page shows of the title's canvas, clear of the overview's scroll bar.
        QRect shown = title->parentWidget()->rect();
        if (title->parentWidget() == page.cnvExpense)
          shown.setWidth(std::min(shown.width(), page.PieWidth()));
        EXPECT_TRUE(shown.contains(title->geometry()))
            << title->geometry().x() << "+" << title->geometry().width() << " in " << shown.width();
      }
      // The title's text reads whole: its grouping's heading, menu mark included.
      EXPECT_EQ(page.lblExpensesByCategory->text().simplified(),
                QStringLiteral("Expenses by Category \u25BE"));
      // The pie lies under its title.
      EXPECT_EQ(page.PieTop(), page.lblExpensesByCategory->geometry().bottom() + 1);
      shot(w, QStringLiteral("overview-%1-%2")
                  .arg(QLatin1String(size.name),
                       stored ? QStringLiteral("stored") : QStringLiteral("fresh")));
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
