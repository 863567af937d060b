// The overview's bills, the budget list and the reminders calendar at every text size, from
// 820×600 to maximized, with fresh settings and with a stored sidebar drag: the bills' dates,
// amounts and "Due" whole beside the descriptions; the budget's figures whole in view beside
// categories that read apart row from row, the list scrolling sideways only where the figures
// leave no room for that; and every event in a day of the calendar showing its first letters, drawn
// as counted. Pictures go to CW_SHOTS.
#include <QScreen>
#include <QScrollBar>

#include "BudgetRowsApart.h"
#include "ColumnsRoomFixture.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/RemindersCalendar.h"
#include "platform/calendarview/CalendarView.h"
#include "ui/FigureWidths.h"

namespace {

class LargeTextSmallWindowRoomTest : public ColumnsRoomTest {
 protected:
  struct Size {
    const char* name;
    int width = 0, height = 0;  // 0: maximized
  };
  static constexpr Size kSizes[] = {
      {"820x600", 820, 600}, {"1024x700", 1024, 700}, {"1280x800", 1280, 800}, {"maximized", 0, 0}};

  // Whether the window can take the size on this screen (maximized always can).
  static bool fits(const MainWindow* w, const Size& size) {
    const QRect area = w->screen()->availableGeometry();
    return size.width == 0 || (size.width <= area.width() && size.height <= area.height());
  }
  static void showAt(MainWindow* w, const Size& size) {
    if (size.width == 0)
      maximizeAndWait(w);
    else
      restoreAndSize(w, size.width, size.height);
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }

  template <typename Check>
  void everywhere(const Check& check) {
    for (const int textSize : {0, 1, 2})
      for (const bool stored : {false, true}) {
        const QString state = QStringLiteral("text%1-%2").arg(textSize).arg(
            stored ? QStringLiteral("dragged") : QStringLiteral("fresh"));
        SCOPED_TRACE(state.toStdString());
        Preferences::TextSize = textSize;
        // An earlier run's sidebar drag, as quitting stored it.
        if (stored) Preferences::ShortcutsSplitterPos = 300;
        MainWindow* w = openDemo(false, nullptr, true);
        for (const Size& size : kSizes) {
          if (!fits(w, size)) continue;
          SCOPED_TRACE(size.name);
          showAt(w, size);
          check(w, state + QLatin1Char('-') + QLatin1String(size.name));
        }
        TearDown();
        SetUp();
      }
  }
};

TEST_F(LargeTextSmallWindowRoomTest, theBillsDatesAmountsAndDueReadWholeBesideTheirDescriptions) {
  everywhere([&](MainWindow* w, const QString& at) {
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    const CustomListBox& bills = *w->overviewPage()->lstReminders;
    ASSERT_GT(bills.RowCount(), 0);
    EXPECT_TRUE(whole(bills, {0, 2})) << widthsOf(bills);
    // The due texts whole, or where the descriptions lack their first words, "Due" whole.
    EXPECT_TRUE(headingsWhole(bills, {3})) << widthsOf(bills);
    if (!cut(bills, {3}).isEmpty())
      EXPECT_LE(bills.ColumnWidthActual(1), UI::DigitsWidth(bills, 1, 14)) << widthsOf(bills);
    allInSight(bills);
    UiTest::shotIfAsked(w, QStringLiteral("overview-") + at);
  });
}

TEST_F(LargeTextSmallWindowRoomTest, theBudgetsFiguresReadWholeInViewBesideItsCategories) {
  everywhere([&](MainWindow* w, const QString& at) {
    w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
    const BudgetPage& page = *w->budgetPage();
    const CustomListBox& list = *page.BudgetList;
    const Budgets::BudgetColumns& columns = page.Columns();
    ASSERT_EQ(list.ColumnCount(), columns.count);
    ASSERT_GT(list.RowCount(), 5);
    QList<int> figures;
    for (int c = 0; c < columns.count; ++c)
      if (columns.isAmount(c)) figures << c;
    // Settled: the fit follows the list's last room.
    for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    EXPECT_TRUE(whole(list, figures)) << widthsOf(list);
    EXPECT_TRUE(BudgetRows::readApart(list, columns.name)) << widthsOf(list);
    // What the figures, the bar and the blank last column leave the categories.
    const int others = used(list) - list.ColumnWidthActual(columns.name);
    const int fewest = BudgetPage::ApartWidthOf(page.Budget(), columns, list);
    if (others + fewest <= list.ColumnsAreaWidth()) {
      // Every column in view, the last one's right edge inside the list's viewport.
      allInSight(list);
      EXPECT_GE(list.ColumnWidthActual(columns.name), fewest) << widthsOf(list);
      int right = 0;
      for (int c = 0; c <= columns.difference; ++c) right += list.ColumnWidthActual(c);
      EXPECT_LE(right, list.viewport()->width()) << widthsOf(list);
    } else {
      // The figures too wide for that: the list scrolls for the categories' rows to read apart.
      BudgetRows::scrollsOnlyForTheNames(page, list);
    }
    UiTest::shotIfAsked(w, QStringLiteral("budget-") + at);
  });
}

TEST_F(LargeTextSmallWindowRoomTest, everyEventInADayShowsItsFirstLettersAsCounted) {
  everywhere([&](MainWindow* w, const QString& at) {
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    RemindersCalendar& calendar = *w->remindersPage()->ReminderCalendar;
    // The demo's reminders fall in January and February.
    for (const QDate month : {QDate(2026, 1, 1), QDate(2026, 2, 1)}) {
      calendar.DisplayDate(month);
      for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
      const int size = calendar.ShownEventTextSize();
      EXPECT_LE(size, calendar.MyStyle.EventTextSize);
      EXPECT_GE(size, Platform::CalendarView::kLeastEventTextSize);
      QFont font = calendar.font();
      font.setPixelSize(size);
      font.setBold(calendar.MyStyle.EventBold);
      const QFontMetrics metrics(font);
      int events = 0;
      for (const auto& cell : calendar.Cells())
        for (int i = 0; i < cell.shown(); ++i) {
          ++events;
          const QStringList lines = calendar.ShownEventLines(cell, i);
          ASSERT_FALSE(lines.isEmpty()) << qPrintable(cell.date.toString());
          const QString& title = calendar.Event(cell.events[size_t(i)]).Title;
          // The text's room in the event's box: 2 in on its left, 1 on its right.
          const int room = cell.eventRects[size_t(i)].width() - 3;
          for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), room);
          // Its first letter, "…" after it where the word goes on.
          EXPECT_TRUE(lines.first() != QString(QChar(0x2026)))
              << qPrintable(cell.date.toString()) << " " << qPrintable(title) << " in " << room;
          EXPECT_TRUE(lines.first().startsWith(title.trimmed().left(1))) << qPrintable(title);
        }
      EXPECT_GT(events, 0) << qPrintable(month.toString());
      UiTest::shotIfAsked(w, QStringLiteral("calendar-%1-%2").arg(at).arg(month.month()));
    }
  });
}

}  // namespace
