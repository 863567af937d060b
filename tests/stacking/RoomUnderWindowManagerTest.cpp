// The room of the main window's columns as a user sees it: the real window on an X server with
// openbox, maximized and restored by the window manager, at the default size and at 1024×700, on
// the demo and on the long names a bank connection gives its accounts, with fresh settings and
// with those an earlier run left.
#include <QDir>
#include <QScopeGuard>
#include <QScreen>

#include "ColumnsRoomFixture.h"
#include "ProgramRuns.h"
#include "WindowStack.h"
#include "data/preferences/SettingsTable.h"
#include "mainwindow/invoices/InvoicesLayout.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/reportkit/Preview.h"
#include "platform/searchfield/SearchField.h"
#include "reconcile/ReconcileWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

using UiTest::dragSplitter;

class RoomUnderWindowManagerTest : public ColumnsRoomTest {
 protected:
  // Maximized or restored by the window manager, as the title bar's button does it.
  static void maximize(MainWindow* w, bool on) {
    if (on)
      w->showMaximized();
    else
      w->showNormal();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->isMaximized() == on && (on ? wideAsTheScreen(w) : w->width() < 1400); },
        10000));
    QCoreApplication::processEvents();
  }
  // The window closed, as on quitting, and the program started again with the splitters'
  // settings that closing stored (the rest fresh).
  void restart(MainWindow* w) {
    w->close();
    QCoreApplication::processEvents();
    const qint64 reminders = Preferences::RemindersSplitterPos;
    const qint64 sidebar = Preferences::ShortcutsSplitterPos;
    const qint64 sidebarWindow = Preferences::ShortcutsSidebarWindowWidth;
    const bool remindersDragged = Preferences::RemindersSplitterDragged;
    const bool sidebarDragged = Preferences::ShortcutsSplitterDragged;
    TearDown();
    SetUp();
    Preferences::RemindersSplitterPos = reminders;
    Preferences::ShortcutsSplitterPos = sidebar;
    Preferences::ShortcutsSidebarWindowWidth = sidebarWindow;
    Preferences::RemindersSplitterDragged = remindersDragged;
    Preferences::ShortcutsSplitterDragged = sidebarDragged;
  }
  static int calendarWidth(MainWindow* w) { return w->remindersPage()->ReminderCalendar->width(); }
  // The cells of the column that do not show their first three letters and "…" at least (the
  // whole text where it is shorter), as "row: text": a text of "…" alone says nothing.
  static QStringList withoutFirstLetters(const CustomListBox& list, int column) {
    QStringList out;
    for (int row = 0; row < list.RowCount(); ++row) {
      const QString& text = list.CellRef(row, column);
      const QString start = text.size() > 3 ? text.left(3) + QChar(0x2026) : text;
      if (list.TextWidthNeeded(start, column, size(list)) > list.TextRoom(row, column))
        out << QStringLiteral("%1: %2").arg(row).arg(text);
    }
    return out;
  }
  // The page shown, waited for until it has settled: the calendar beside the list, never
  // narrower than its least (the week's names and the month's title whole), and giving way to
  // the descriptions wherever it has more; the list's dates, amounts and states whole.
  static void calendarHasItsRoom(MainWindow* w, const char* step) {
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    const RemindersPage& page = *w->remindersPage();
    const QWidget& calendar = *page.ReminderCalendar;
    const CustomListBox& list = *page.ReminderList;
    // The calendar's least is a function of the page's room: measured as the page stands.
    int least = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          least = std::max(page.ReminderCalendar->LeastWidth(), 110);
          return calendarWidth(w) >= least &&
                 calendar.geometry().right() < list.geometry().left() &&
                 (calendarWidth(w) == least || cut(list, {1}).isEmpty());
        },
        5000))
        << step << ": the calendar is " << calendarWidth(w) << " (least " << least
        << ") beside a list of " << list.width() << " needing at least "
        << w->RemindersListWidths().first << ", " << w->RemindersListWidths().second
        << " whole; sidebar " << w->ShortcutsList->width() << ", window " << w->width() << "; cut "
        << join(cut(list, {1})) << widthsOf(list);
    EXPECT_EQ(cut(list, {0, 2, 3}), QStringList()) << step;
    EXPECT_EQ(cut(list, {1}).filter(QStringLiteral("heading/")), QStringList())
        << step << ": the calendar " << calendarWidth(w) << " (least " << least << "), sidebar "
        << w->ShortcutsList->width() << ", window " << w->width() << widthsOf(list);
  }
  // What the calendar at its width fails to read, as "what: text": a weekday's name in a form
  // shorter than the locale's short one, the month's title cut, and with `events` an event's
  // word cut to fewer than its first two letters and "…".
  static QStringList calendarUnread(const RemindersCalendar& c, bool events = true) {
    QStringList out;
    const QLocale locale;
    const Platform::MonthLayout layout = c.Layout();
    for (int column = 0; column < 7; ++column) {
      const int day = layout.dayOfWeekOf(column);
      const QString shown = c.WeekdayName(column, layout.weekdayRect(column).width());
      if (shown != locale.dayName(day, QLocale::ShortFormat).remove(QLatin1Char(',')) &&
          shown != locale.dayName(day, QLocale::LongFormat).remove(QLatin1Char(',')))
        out << QStringLiteral("weekday: ") + shown;
    }
    if (c.ShownMonthTitle() != c.MonthTitle())
      out << QStringLiteral("title: ") + c.ShownMonthTitle();
    const QChar ellipsis(0x2026);
    for (const Platform::CalendarDayCell& cell : c.Cells())
      for (int i = 0; events && i < cell.shown(); ++i) {
        const QStringList words = c.Event(cell.events[size_t(i)]).Title.split(QLatin1Char(' '));
        for (const QString& line : c.ShownEventLines(cell, i))
          for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!word.endsWith(ellipsis)) continue;
            const QString stem = word.chopped(1);
            if (stem.size() < 2 && !words.contains(stem)) out << QStringLiteral("event: ") + line;
          }
      }
    return out;
  }
};

TEST_F(RoomUnderWindowManagerTest, theRemindersCalendarKeepsItsRoomThroughAMaximizeARestoreAndARun) {
  for (const bool bankNames : {false, true})
    for (const bool earlierRun : {false, true}) {
      SCOPED_TRACE(bankNames ? "bank names" : "demo");
      SCOPED_TRACE(earlierRun ? "an earlier run's settings" : "fresh settings");
      if (earlierRun) {
        // What a run before this one stored on quitting: a calendar crushed to its least, a
        // sidebar the program had widened, neither dragged by the user.
        Preferences::RemindersSplitterPos = 350;
        Preferences::ShortcutsSplitterPos = 300;
      }
      MainWindow* w = openDemo(bankNames);
      w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
      maximize(w, true);
      calendarHasItsRoom(w, "maximized");
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      maximize(w, false);
      calendarHasItsRoom(w, "restored");
      // At 1024×700, restored on another page.
      w->resize(1024, 700 - w->menuBar()->height());
      calendarHasItsRoom(w, "1024");
      w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
      maximize(w, true);
      calendarHasItsRoom(w, "maximized from 1024");
      w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
      maximize(w, false);
      calendarHasItsRoom(w, "restored to 1024");
      // The next run starts from what this one stores.
      restart(w);
      EXPECT_FALSE(Preferences::RemindersSplitterDragged);
      MainWindow* next = openDemo(bankNames);
      calendarHasItsRoom(next, "the next run");
      TearDown();
      SetUp();
    }
}

// The calendar dragged by the user: no narrower than its least (the month's title and the
// week's names whole), however far the bar is dragged; a width dragged to stays when the
// window is maximized and restored, the list taking the rest.
TEST_F(RoomUnderWindowManagerTest, theRemindersCalendarKeepsItsLeastUnderADragAndTheDragAsTheWindowGrows) {
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  calendarHasItsRoom(w, "before the drag");
  RemindersPage& page = *w->remindersPage();
  const int least = std::max(page.ReminderCalendar->LeastWidth(), 110);
  dragSplitter(page.RemindersSplitter, -1000);
  QCoreApplication::processEvents();
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("reminders-calendar-dragged-to-its-least"));
  EXPECT_EQ(calendarWidth(w), least);
  dragSplitter(page.RemindersSplitter, 40);
  QCoreApplication::processEvents();
  const int chosen = calendarWidth(w);
  ASSERT_EQ(chosen, least + 40);
  // The user's width whatever the list's descriptions would take; their figures whole.
  for (const bool maximized : {true, false}) {
    SCOPED_TRACE(maximized ? "maximized" : "restored");
    maximize(w, maximized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarWidth(w) == chosen; }, 5000))
        << calendarWidth(w);
    EXPECT_LT(page.ReminderCalendar->geometry().right(), page.ReminderList->geometry().left());
    EXPECT_EQ(cut(*page.ReminderList, {0, 2, 3}), QStringList());
  }
}

// The calendar at its least reads, in every locale: dragged as far as it goes in a maximized
// window the weekdays by their short names, the month's title whole and each event's words from
// their first two letters ("Lo… ap… Ly…", not "L… a… L…"); a drag stops there and a stored drag
// comes back no narrower. In a window of 820×600, where the list's least needs some of it, it
// gives way down to its weekdays' short names and title whole, no further.
TEST_F(RoomUnderWindowManagerTest, theRemindersCalendarAtItsLeastReadsItsWeekdaysTitleAndEvents) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const char* locale : {"fr_FR", "de_DE", "en_US"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    MainWindow* w = openDemo(false);
    RemindersPage& page = *w->remindersPage();
    const RemindersCalendar& calendar = *page.ReminderCalendar;
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    ASSERT_GT(calendar.EventCount(), 3);
    const int readable = calendar.ReadableLeastWidth();
    EXPECT_GT(readable, calendar.Platform::CalendarView::LeastWidth()) << "the events decide";
    maximize(w, true);
    dragSplitter(page.RemindersSplitter, -2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(calendarWidth(w), readable) << "maximized, dragged";
    EXPECT_EQ(join(calendarUnread(calendar)), "") << "maximized, dragged, at " << calendarWidth(w);
    screenShot("CW_WINDOW_PICTURES",
               QStringLiteral("reminders-calendar-at-its-least-%1").arg(QLatin1String(locale)));
    // At 820×600 the dragged calendar gives way for the list's least, its names still whole.
    restoreAndSize(w, 820, 600);
    EXPECT_TRUE(WindowStack::resizeSettled(w));
    const int least = std::max(calendar.LeastWidth(), 110);
    EXPECT_GE(least, calendar.WholeLeastWidth());
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarWidth(w) == least; }, 5000))
        << "820: " << calendarWidth(w) << " of its least " << least;
    EXPECT_EQ(join(calendarUnread(calendar, false)), "") << "820, at " << calendarWidth(w);
    EXPECT_EQ(cut(*page.ReminderList, {0, 2, 3}), QStringList()) << "820";
    // Stored as dragged, and shown again at the next start no narrower than what it reads.
    maximize(w, true);
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    TearDown();
    SetUp();
    ProgramRuns::takeSettingsLeft(left);
    MainWindow* next = openDemo(false);
    maximize(next, true);
    next->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    const RemindersCalendar& again = *next->remindersPage()->ReminderCalendar;
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarWidth(next) == readable; }, 5000))
        << "the next start: " << calendarWidth(next) << " of " << readable;
    EXPECT_EQ(join(calendarUnread(again)), "") << "the next start, at " << calendarWidth(next);
    TearDown();
    SetUp();
  }
}

// A calendar width the user dragged to, across a quit and a start again with every setting the
// run left: the next run shows it, gives way in a window of 820×600 (the calendar at its least
// beside the list's figures) and brings it back as the window grows; a quit in the narrow window
// keeps the drag as the user made it, not as that window held it.
TEST_F(RoomUnderWindowManagerTest, aCalendarDraggedInOneRunShowsInTheNextGivingWayInANarrowWindow) {
  const auto quitAndStartAgain = [&](MainWindow* w) {
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    TearDown();
    SetUp();
    ProgramRuns::takeSettingsLeft(left);
    MainWindow* next = openDemo(false);
    next->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    EXPECT_TRUE(WindowStack::resizeSettled(next));
    return next;
  };
  MainWindow* w = openDemo(false);
  maximize(w, true);
  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  calendarHasItsRoom(w, "before the drag");
  const int least = std::max(w->remindersPage()->ReminderCalendar->LeastWidth(), 110);
  dragSplitter(w->remindersPage()->RemindersSplitter, -1000);
  QCoreApplication::processEvents();
  dragSplitter(w->remindersPage()->RemindersSplitter, 80);
  QCoreApplication::processEvents();
  const int chosen = calendarWidth(w);
  // As far as the list's least lets it: a small screen's maximized window may leave it less.
  const RemindersPage& dragged = *w->remindersPage();
  const int most = dragged.ReminderList->geometry().right() + 1 - dragged.ReminderCalendar->x() -
                   dragged.RemindersSplitter->width() - w->RemindersListWidths().first;
  ASSERT_EQ(chosen, std::max(least, std::min(least + 80, most)));

  // Maximized at the quit and at the start.
  w = quitAndStartAgain(w);
  ASSERT_TRUE(w->isMaximized());
  EXPECT_TRUE(QTest::qWaitFor([&] { return calendarWidth(w) == chosen; }, 5000))
      << "maximized after the start: " << calendarWidth(w) << " of " << chosen;
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("reminders-dragged-after-a-restart-maximized"));
  // At 820×600 it gives way to the list's figures down to its least (there the list, narrower
  // than its own least, scrolls sideways to them).
  // The descriptions keep their first letters, the list scrolling sideways to the rest.
  const auto givesWayAt820 = [&](const char* step) {
    // There the list's least takes what the calendar holds beyond its names whole.
    int there = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          there = std::max(w->remindersPage()->ReminderCalendar->LeastWidth(), 110);
          return calendarWidth(w) == there;
        },
        5000))
        << step << ": " << calendarWidth(w) << " of its least " << there;
    const CustomListBox& list = *w->remindersPage()->ReminderList;
    EXPECT_EQ(cut(list, {0, 2, 3}), QStringList()) << step;
    EXPECT_EQ(join(withoutFirstLetters(list, 1)), "") << step << widthsOf(list);
  };
  restoreAndSize(w, 820, 600);
  givesWayAt820("820 after the start");
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("reminders-dragged-after-a-restart-820"));
  maximize(w, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return calendarWidth(w) == chosen; }, 5000))
      << "maximized again: " << calendarWidth(w) << " of " << chosen;

  // Quit at 820×600, where the drag gave way: the next run at that size gives way as well, and
  // maximized it shows the drag.
  restoreAndSize(w, 820, 600);
  w = quitAndStartAgain(w);
  ASSERT_FALSE(w->isMaximized());
  // As narrow as it was left (the frame it opens in may round the inside by a point or two).
  ASSERT_LE(w->width(), 824);
  givesWayAt820("820 at the start");
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("reminders-dragged-after-a-restart-at-820"));
  maximize(w, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return calendarWidth(w) == chosen; }, 5000))
      << "maximized after a start at 820: " << calendarWidth(w) << " of " << chosen;
}

// The calendar not dragged, in a window of 820×600: at its least beside the list, whose
// descriptions read from their first three letters and "…" beside whole dates, amounts and
// states, the list scrolling sideways to the rest.
TEST_F(RoomUnderWindowManagerTest, at820TheRemindersDescriptionsKeepTheirFirstLetters) {
  MainWindow* w = openDemo(false);
  restoreAndSize(w, 820, 600);
  w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  EXPECT_TRUE(WindowStack::resizeSettled(w));
  const int least = std::max(w->remindersPage()->ReminderCalendar->LeastWidth(), 110);
  EXPECT_TRUE(QTest::qWaitFor([&] { return calendarWidth(w) == least; }, 5000))
      << calendarWidth(w) << " of its least " << least;
  const CustomListBox& list = *w->remindersPage()->ReminderList;
  EXPECT_EQ(join(withoutFirstLetters(list, 1)), "") << widthsOf(list);
  EXPECT_EQ(cut(list, {0, 2, 3}), QStringList()) << widthsOf(list);
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("reminders-820-not-dragged"));
}

// The invoices page with an invoice shown at 820×600 and 1024×700, in English at the normal text
// and in French at the Large: the preview's Print, Export and Email all stay in its top rows, side
// by side, never left out. Where the row is too short for their captions whole beside the
// toolbar, the toolbar keeps the top row alone and the buttons read whole in a row under it; the
// list keeps its customers' first letters beside them as far as the toolbar's least allows.
TEST_F(RoomUnderWindowManagerTest, theInvoicePreviewKeepsItsOutputButtonsAt820And1024) {
  // The bundled templates and the staging database the invoice is made with.
  ASSERT_TRUE(ReportStaging::Open());
  const QLocale before;
  const auto closed = qScopeGuard([&] {
    ReportStaging::Close();
    QLocale::setDefault(before);
    Preferences::TextSize = 0;
  });
  const struct {
    const char* locale;
    int textSize;
  } states[] = {{"en_US", 0}, {"fr_FR", 1}};
  for (const auto& state : states) {
    SCOPED_TRACE(testing::Message() << state.locale << " text " << state.textSize);
    QLocale::setDefault(QLocale(QString::fromLatin1(state.locale)));
    Preferences::TextSize = state.textSize;
    // The demo has no invoices: one, due in ten days.
    MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
      const QDate today = Platform::Clock::today();
      db.SQLExecuteSafe(
          QStringLiteral("INSERT INTO Invoices (Name, PayeeID, Number, InvoiceDate, DueDate, "
                         "PaidDate, Items, Amount) VALUES ('Me', (SELECT MIN(ID) FROM Payees), "
                         "'INV-1', ?, ?, NULL, 'Design\tWork\t1\t12345.67\t12345.67\n', "
                         "12345.67)"),
          {today.addDays(-20), today.addDays(10)}, Data::CommitFlag::Yes);
    });
    for (const QSize size : {QSize(820, 600), QSize(1024, 700)}) {
      SCOPED_TRACE(size.width());
      restoreAndSize(w, size.width(), size.height());
      w->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
      InvoicesPage& page = *w->invoicesPage();
      ASSERT_GT(page.InvoiceList->RowCount(), 0);
      // Shown in the preview as a click on its row shows it.
      CustomListBox& list = *page.InvoiceList;
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualRect(list.model()->index(0, 0)).center());
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            const auto doc = page.InvoicePreview->ctlViewer->Document();
            return !page.InvoicePreview->isBusy() && doc && doc->PageCount() > 0;
          },
          10000));
      EXPECT_TRUE(WindowStack::resizeSettled(w));
      for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
      const ReportKit::PreviewCC& preview = *page.InvoicePreview;
      screenShot("CW_WINDOW_PICTURES", QStringLiteral("invoices-with-an-invoice-%1-%2-text-%3")
                                           .arg(size.width())
                                           .arg(QLatin1String(state.locale))
                                           .arg(state.textSize));
      // By hand: each caption whole with its face's 10, closed up 3 apart from 5 in, and the
      // frame's pixel; one row adds the toolbar's least.
      int buttonsWhole = 5 + 3 * 3 + 1;
      for (const MyBevelButton* b :
           {page.btnPrintInvoice, page.btnExportInvoice, page.btnEmailInvoice})
        buttonsWhole += b->fontMetrics().horizontalAdvance(ReportsRowRoom::WholeCaptionOf(*b)) + 10;
      const bool twoRows = preview.width() < buttonsWhole + preview.leastToolbarWidth();
      int right = preview.x();
      for (const MyBevelButton* b :
           {page.btnPrintInvoice, page.btnExportInvoice, page.btnEmailInvoice}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isVisible());
        EXPECT_GT(b->x(), right);
        EXPECT_GT(b->width(), 0);
        EXPECT_EQ(b->text(), ReportsRowRoom::WholeCaptionOf(*b))
            << "in a preview of " << preview.width() << " (" << buttonsWhole << " whole)";
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 10, b->width())
            << b->text().toStdString() << " in " << b->width();
        // On the toolbar's row or in their own under it, over no page.
        EXPECT_EQ(b->y() - preview.y(), twoRows ? 1 + preview.kToolbarHeight : 1);
        EXPECT_LE(b->geometry().bottom(), preview.y() + preview.ctlViewer->y());
        right = b->geometry().right();
      }
      EXPECT_LE(right, preview.geometry().right());
      if (!twoRows) EXPECT_LT(right, preview.x() + preview.hostButtonsWidth());
      // Beside those buttons the customers read from their first letters, the figures whole,
      // where the toolbar's least alone leaves the list that room.
      const int both = list.geometry().right() - preview.x() - page.InvoicesSplitter->width();
      const int listLeast = page.ListFirstLettersNeeded();
      if (both - (5 + preview.leastToolbarAloneWidth() + 1) >= listLeast) {
        EXPECT_EQ(join(withoutFirstLetters(list, InvoicesLayout::kCustomerColumn)), "")
            << widthsOf(list);
        EXPECT_EQ(cut(list, {0, 2, 3}), QStringList()) << widthsOf(list);
      } else {
        EXPECT_EQ(preview.width(), 5 + preview.leastToolbarAloneWidth() + 1)
            << "a list of " << list.width();
      }
    }
    // The next state a start of its own, as a user's next run.
    ReportStaging::Close();
    TearDown();
    SetUp();
    ASSERT_TRUE(ReportStaging::Open());
  }
}

// The invoices page at 820×600, 1024×700 and 1280×800, in English and French at the normal,
// Large and Larger text, before an invoice is shown and with one shown: where Print, Export and
// Email cannot read whole in one row (beside the toolbar once an invoice shows), they take rows of
// their own under it, as many side by side as read whole, and the preview keeps no more than
// those rows need while the list's customers want it (unless its toolbar reads its page count
// there, as at 1024); the list scrolls sideways only where the preview holds nothing beyond
// its rows.
TEST_F(RoomUnderWindowManagerTest, theInvoicePreviewTakesRowsBeforeTheListScrollsSideways) {
  ASSERT_TRUE(ReportStaging::Open());
  const QLocale before;
  const auto closed = qScopeGuard([&] {
    ReportStaging::Close();
    QLocale::setDefault(before);
    Preferences::TextSize = 0;
  });
  const struct {
    const char* locale;
    int textSize;
  } states[] = {{"en_US", 0}, {"en_US", 1}, {"fr_FR", 1}, {"fr_FR", 2}};
  for (const auto& state : states) {
    SCOPED_TRACE(testing::Message() << state.locale << " text " << state.textSize);
    QLocale::setDefault(QLocale(QString::fromLatin1(state.locale)));
    Preferences::TextSize = state.textSize;
    MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
      const QDate today = Platform::Clock::today();
      db.SQLExecuteSafe(
          QStringLiteral("INSERT INTO Invoices (Name, PayeeID, Number, InvoiceDate, DueDate, "
                         "PaidDate, Items, Amount) VALUES ('Me', (SELECT MIN(ID) FROM Payees), "
                         "'INV-1', ?, ?, NULL, 'Design\tWork\t1\t12345.67\t12345.67\n', "
                         "12345.67)"),
          {today.addDays(-20), today.addDays(10)}, Data::CommitFlag::Yes);
    });
    InvoicesPage& page = *w->invoicesPage();
    CustomListBox& list = *page.InvoiceList;
    const ReportKit::PreviewCC& preview = *page.InvoicePreview;
    const MyBevelButton* const buttons[] = {page.btnPrintInvoice, page.btnExportInvoice,
                                            page.btnEmailInvoice};
    for (const bool shown : {false, true})
      for (const QSize size : {QSize(820, 600), QSize(1024, 700), QSize(1280, 720)}) {
        SCOPED_TRACE(testing::Message() << size.width() << (shown ? " shown" : " none shown"));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (size.width() > area.width() || size.height() > area.height()) continue;
        restoreAndSize(w, size.width(), size.height());
        w->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
        if (shown && page.mPreviewInvoiceId == -1) {
          QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                            list.visualRect(list.model()->index(0, 0)).center());
          EXPECT_TRUE(QTest::qWaitFor(
              [&] {
                const auto doc = preview.ctlViewer->Document();
                return !preview.isBusy() && doc && doc->PageCount() > 0;
              },
              10000));
        }
        EXPECT_TRUE(WindowStack::resizeSettled(w));
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        screenShot("CW_WINDOW_PICTURES", QStringLiteral("invoices-rows-%1-%2-text-%3-%4")
                                             .arg(size.width())
                                             .arg(QLatin1String(state.locale))
                                             .arg(state.textSize)
                                             .arg(shown ? "shown" : "none"));
        // By hand: a button takes its caption and its face's 10, 3 after it; a row 5 in from the
        // preview's edge and its frame's pixel. In rows, the widest button alone, and the
        // toolbar's least alone on the top row, shown or not (the list offers the invoice: the
        // split keeps its room; before the first shows, its zoom menu counts its widest row, at
        // most); in one row all of them, beside the toolbar's least once it shows (alone on its
        // row its zoom menu as wide as its choice).
        int oneRow = 5 + 1 + (shown ? preview.leastToolbarWidth() : 0), widestAlone = 0;
        for (const MyBevelButton* b : buttons) {
          const int whole =
              b->fontMetrics().horizontalAdvance(ReportsRowRoom::WholeCaptionOf(*b)) + 10 + 3;
          oneRow += whole;
          widestAlone = std::max(widestAlone, 5 + whole + 1);
        }
        const int inRows = std::max(widestAlone, 5 + preview.leastToolbarAloneWidth() + 1);
        const bool rows = preview.width() < oneRow;
        int pagesTop = preview.y() + preview.ctlViewer->y();
        for (const MyBevelButton* b : buttons) {
          SCOPED_TRACE(b->objectName().toStdString());
          EXPECT_TRUE(b->isVisible());
          EXPECT_EQ(b->text(), ReportsRowRoom::WholeCaptionOf(*b))
              << "in a preview of " << preview.width() << " (" << oneRow << " in one row)";
          EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 10, b->width());
          EXPECT_LE(b->geometry().right(), preview.geometry().right());
          EXPECT_LE(b->geometry().bottom(), pagesTop);
          // Under the toolbar's row while it shows and the buttons are in rows.
          if (shown && rows) {
            EXPECT_GE(b->y(), preview.y() + 1 + preview.kToolbarHeight);
          } else if (!rows) {
            EXPECT_EQ(b->y(), preview.y() + 1);
          }
          for (const MyBevelButton* other : buttons) {
            if (other != b) {
              EXPECT_FALSE(b->geometry().intersects(other->geometry()));
            }
          }
        }
        // The pages keep their least under the rows, an invoice at the default zoom within the
        // preview's width (no sideways bar beside a page that fits).
        EXPECT_GE(preview.ctlViewer->height(), 150);
        if (shown) EXPECT_FALSE(preview.ctlViewer->horizontalScrollBar()->isVisible());
        const int both = list.geometry().right() - preview.x() - page.InvoicesSplitter->width();
        const int firstLetters = page.ListFirstLettersNeeded();
        // Its toolbar's page count (the field and "of 1", the word before them gone, 1 apart)
        // from the same margin.
        const int pageCount =
            5 + preview.pageTextToolbarWidth() - preview.PageLabel->sizeHint().width() - 1 + 1;
        // Nothing held in the preview beyond its rows while the list's customers want it, unless
        // the toolbar reads its page count in it.
        if (rows && list.width() < page.ListWidthWhole() &&
            !(shown && preview.width() >= pageCount)) {
          EXPECT_LE(preview.width(), inRows) << "a list of " << list.width() << " in " << both;
        }
        // Sideways only beside a preview at its rows' least.
        if (list.width() < firstLetters) {
          EXPECT_LE(preview.width(), inRows)
              << "a list of " << list.width() << " of " << firstLetters;
        } else {
          EXPECT_FALSE(list.horizontalScrollBar()->isVisible()) << widthsOf(list);
        }
      }
    ReportStaging::Close();
    TearDown();
    SetUp();
    ASSERT_TRUE(ReportStaging::Open());
  }
}

// The demo's invoices page (it has none) at 820×600 with the Large and the Larger text: the
// empty preview's toolbar shows nothing, so Print, Export and Email read whole and close up to
// its frame, and the list beside it keeps its headings whole.
TEST_F(RoomUnderWindowManagerTest, anEmptyInvoicePreviewLeavesNoBlankBesideCutCaptions) {
  for (const int textSize : {1, 2}) {
    SCOPED_TRACE(textSize);
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    restoreAndSize(w, 820, 600);
    w->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
    EXPECT_TRUE(WindowStack::resizeSettled(w));
    for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    InvoicesPage& page = *w->invoicesPage();
    ASSERT_EQ(page.InvoiceList->RowCount(), 0);
    const ReportKit::PreviewCC& preview = *page.InvoicePreview;
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("invoices-empty-820-text-%1").arg(textSize));
    for (const MyBevelButton* b :
         {page.btnPrintInvoice, page.btnExportInvoice, page.btnEmailInvoice}) {
      EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
      EXPECT_FALSE(b->text().contains(QChar(0x2026))) << b->text().toStdString();
    }
    // Short of the design, 3 and the frame's pixel beside Email.
    EXPECT_LE(preview.geometry().right() - page.btnEmailInvoice->geometry().right(), 4)
        << "a preview of " << preview.width();
    CustomListBox& list = *page.InvoiceList;
    for (int c = 0; c < list.header()->count(); ++c)
      EXPECT_GE(list.header()->sectionSize(c), list.HeadingWidthNeeded(c)) << widthsOf(list);
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  Preferences::TextSize = 0;
}

TEST_F(RoomUnderWindowManagerTest, aSidebarWidthTheProgramChoseIsChosenAgainAndADraggedOneStays) {
  // An earlier run left the sidebar at its designed width, the program's choice for the demo's
  // short names: with the long names it grows again.
  Preferences::ShortcutsSplitterPos = 220;
  MainWindow* w = openDemo(true);
  CustomListBox& sidebar = *w->ShortcutsList;
  EXPECT_TRUE(QTest::qWaitFor([&] { return sidebar.width() > 220; }, 5000)) << sidebar.width();
  // Maximized on the default screen, the registers at their least leave the long names room:
  // they read whole. On a laptop's (475 of the 537 they need at 1280, 219 at 1024) they do not:
  // the sidebar keeps its rule's width, the names cut.
  maximize(w, true);
  const int room = w->centralWidget()->width() - w->PageMargins() - w->RegistersRoom().second;
  if (w->screen()->availableGeometry().width() >= 1600) {
    ASSERT_GE(room, w->SidebarWidthNeeded());
  }
  if (room >= w->SidebarWidthNeeded()) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebar.width() == w->SidebarWidthNeeded(); }, 5000))
        << sidebar.width();
  } else {
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebar.width() == w->SidebarWidthWanted(); }, 5000))
        << sidebar.width() << " of " << w->SidebarWidthWanted();
    EXPECT_LT(sidebar.width(), w->SidebarWidthNeeded());
  }
  maximize(w, false);
  // The user drags it narrower: that width is the user's, in this run and the next.
  dragSplitter(w->NavShortcutsSplitter, 250 - sidebar.width());
  const int dragged = sidebar.width();
  restart(w);
  EXPECT_TRUE(Preferences::ShortcutsSplitterDragged);
  MainWindow* next = openDemo(true);
  EXPECT_EQ(next->ShortcutsList->width(), dragged);
}

TEST_F(RoomUnderWindowManagerTest, aDraggedRegisterColumnKeepsItsWidthInAnotherAccountAndBack) {
  MainWindow* w = openDemo(false);
  const qint64 checking = accountNamed(w, QStringLiteral("Checking"));
  const qint64 visa = accountNamed(w, QStringLiteral("Visa"));
  w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  QCoreApplication::processEvents();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox& list = *w->registerPage()->RegisterList;
  // The memo's edge dragged 30 points wider (what the payees' ten characters leave at the
  // design's size beside the sidebar's names), as the mouse drags it, then painted.
  // On a screen narrower than the design the payees and categories are cut already: the memo
  // takes what they have above their ten characters and headings, and keeps what it shows.
  const int before = list.ColumnWidthActual(c.memo);
  list.header()->resizeSection(c.memo, before + 30);
  list.viewport()->repaint();
  int memo = before + 30;
  if (screenNarrowerThanTheDesign(w)) {
    QCoreApplication::processEvents();
    memo = list.ColumnWidthActual(c.memo);
    EXPECT_GT(memo, before) << widthsOf(list);
    EXPECT_LE(memo, before + 30) << widthsOf(list);
    EXPECT_GE(list.ColumnWidthActual(c.payee), UI::PayeeLeastWidth(list, c.payee))
        << widthsOf(list);
    EXPECT_GE(list.ColumnWidthActual(c.category), list.HeadingWidthNeeded(c.category))
        << widthsOf(list);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return Preferences::MemoColumnWidth == memo; }, 5000))
      << Preferences::MemoColumnWidth << " stored, " << memo << " shown" << widthsOf(list);
  const auto show = [&](qint64 account) {
    w->SwitchPage(PageNavigation::kRegister, account, -1, false);
    for (int pass = 0; pass < 5; ++pass) {
      list.viewport()->repaint();
      QCoreApplication::processEvents();
    }
  };
  // Visa's memo as the rule gives it undragged.
  Preferences::MemoColumnWidth = 184;
  show(visa);
  const int undragged = list.ColumnWidthActual(c.memo);
  Preferences::MemoColumnWidth = memo;
  for (const qint64 account : {visa, checking}) {
    show(account);
    // Visa's texts were never seen beside the drag: there it stands as dragged only while every
    // other text reads whole beside it, else it gives way to them as far as the rule leaves it
    // undragged.
    const int shown = list.ColumnWidthActual(c.memo);
    QList<int> others;
    for (int col = 0; col < list.ColumnCount(); ++col)
      if (col != c.memo && col != c.number && list.ColumnWidthActual(col) > 0) others << col;
    if (account == checking || whole(list, others)) {
      EXPECT_EQ(shown, memo) << account << widthsOf(list);
    } else {
      EXPECT_LE(shown, std::min(memo, std::max(undragged, UI::ShortHeadingWidth(list, c.memo))))
          << widthsOf(list);
    }
  }
  // The widths the rule gave the other columns are no user's: their settings stay.
  EXPECT_EQ(Preferences::PayeeColumnWidth, 114);
  EXPECT_EQ(Preferences::CategoryColumnWidth, 105);
  EXPECT_EQ(Preferences::DateColumnWidth, 120);
}

TEST_F(RoomUnderWindowManagerTest, aBankReferenceInTheNumberColumnEndsInAnEllipsisBesideWholePayees) {
  const QString reference = QStringLiteral("987654321012");
  MainWindow* w = openDemo(false, [&](Data::CWDatabase& db) {
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Number = ? WHERE ID = (SELECT ID "
                                     "FROM Transactions WHERE AccountID = (SELECT ID FROM "
                                     "Accounts WHERE Name = 'Checking') LIMIT 1)"),
                      {reference}, Data::CommitFlag::Yes);
  });
  w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Checking")), -1, false);
  QCoreApplication::processEvents();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  CustomListBox& list = *w->registerPage()->RegisterList;
  int row = -1;
  for (int r = 0; r < list.RowCount(); ++r)
    if (list.CellRef(r, c.number) == reference) row = r;
  ASSERT_GE(row, 0);
  // The # no wider than a check number's room, the reference cut; the payees no narrower than
  // their share beside whole figures, their heading whole.
  EXPECT_LE(list.ColumnWidthActual(c.number),
            UI::DigitsWidth(list, c.number, UI::kCheckNumberDigits));
  EXPECT_GT(list.CellWidthNeeded(row, c.number, size(list)), list.TextRoom(row, c.number));
  figuresTakeTheirTexts(list, {c.date, c.withdrawal, c.deposit, c.cleared, c.balance},
                        {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                        {c.memo, c.tags});
  EXPECT_TRUE(cut(list, {c.payee}).filter(QStringLiteral("heading/")).isEmpty()) << widthsOf(list);
  allInSight(list);
}

TEST_F(RoomUnderWindowManagerTest, longAccountNamesEndInAnEllipsisAndCarryTheirNumberOnce) {
  MainWindow* w = openDemo(true);
  const QString name = QString::fromLatin1(kBankNames[0].second);
  w->SwitchPage(PageNavigation::kRegister, accountNamed(w, name), -1, false);
  QCoreApplication::processEvents();
  AmpersandSafeLabel& heading = *w->AccountNameLabel;
  // "… xxxx1234", never "… xxxx1234 1234".
  EXPECT_EQ(heading.text(), name);
  for (const int width : {MainWindow::kDesignWidth, 1024}) {
    SCOPED_TRACE(width);
    resizeTo(w, width);
    const QString shown = heading.ShownText();
    EXPECT_LE(heading.fontMetrics().horizontalAdvance(shown), heading.contentsRect().width());
    if (shown != name) {
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    }
    // The heading ends before the search field beside it.
    const QWidget* search = w->registerPage()->sfRegister;
    if (search && search->isVisible()) {
      EXPECT_LE(heading.mapTo(w, QPoint(heading.width(), 0)).x(), search->mapTo(w, QPoint()).x());
    }
  }
}

// At 1024×700 the payees keep room for ten characters before the category beside them or the
// sidebar takes more, with the demo and with the long names.
TEST_F(RoomUnderWindowManagerTest, at1024ThePayeesKeepTenCharactersBesideTheCategoriesAndTheSidebar) {
  for (const bool bankNames : {false, true}) {
    SCOPED_TRACE(bankNames ? "long names" : "demo");
    MainWindow* w = openDemo(bankNames);
    const qint64 checking = accountNamed(
        w, bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking"));
    w->resize(1024, 700 - w->menuBar()->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->width() <= 1024; }, 5000));
    w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
    EXPECT_TRUE(WindowStack::resizeSettled(w));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    CustomListBox& list = *w->registerPage()->RegisterList;
    ASSERT_GT(list.RowCount(), 0);
    int widest = list.HeadingWidthNeeded(c.payee);
    for (int row = 0; row < list.RowCount(); ++row)
      widest = std::max(widest, list.CellWidthNeeded(row, c.payee, size(list)));
    const int least = std::min(widest, UI::PayeeLeastWidth(list, c.payee));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.ColumnWidthActual(c.payee) >= least; }, 3000))
        << widthsOf(list) << "; the payees need " << least << ", sidebar "
        << w->ShortcutsList->width();
    allInSight(list);
    TearDown();
    SetUp();
  }
}

// The investment register at the default size and maximized: every heading whole, the actions
// after the headings and the payees' least (at 1024×700 too: RegisterRoomTest); the memo's
// heading ends in "…" while the securities or categories are cut.
TEST_F(RoomUnderWindowManagerTest, theInvestmentRegistersHeadingsReadWhole) {
  MainWindow* w = openDemo(false);
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized);
    if (maximized) maximize(w, true);
    w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Brokerage")), -1, false);
    EXPECT_TRUE(WindowStack::resizeSettled(w));
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    CustomListBox& list = *w->registerPage()->RegisterList;
    ASSERT_GT(list.RowCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return headingsWhole(list, {c.number, c.payee, c.category}); }, 5000))
        << widthsOf(list) << join(cut(list, {c.number, c.payee, c.category, c.memo}));
    memoGivesWayToTheTextsReadFirst(list);
    allInSight(list);
  }
}

// Find on the long names, fresh: the window keeps its width over a search, its found rows' texts
// giving way inside it, and the disabled category field reads a long transfer from its start.
TEST_F(RoomUnderWindowManagerTest, findKeepsItsWidthForLongTextsAndItsCategoryReadsFromItsStart) {
  MainWindow* w = openDemo(true);
  w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QString::fromLatin1(kBankNames[0].second)),
                -1, false);
  QCoreApplication::processEvents();
  app()._EditFind_Action();
  FindWindow* find = findInSight();
  ASSERT_TRUE(find);
  const int opened = find->width();
  const QRect screen = find->screen()->availableGeometry();
  EXPECT_LE(find->frameGeometry().height(), screen.height());

  // The longest choice in the unticked category field: its start, and "…" where it is cut.
  AutoCompleteTextfield_Class& category = *find->CategoryCombo;
  int longest = 0;
  for (int i = 0; i < category.count(); ++i)
    if (category.itemText(i).size() > category.itemText(longest).size()) longest = i;
  category.setCurrentIndex(longest);
  ASSERT_FALSE(category.isEnabled());
  category.repaint();
  const QString text = category.itemText(longest);
  const QString shown = category.ShownText();
  EXPECT_TRUE(shown == text || (shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1))))
      << shown.toStdString() << " of " << text.toStdString();

  findBetween(find, QDate(2000, 1, 1), QDate(2030, 12, 31));
  CustomListBox& list = *find->TxList;
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.RowCount() > 0; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(find->frameGeometry()); }, 5000))
      << find->frameGeometry().x() << "," << find->frameGeometry().width();
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(find->width(), opened);
  // The dates, numbers and amounts whole; the names give way, ending in "…".
  EXPECT_TRUE(cut(list, {Find::kDateColumn, Find::kNumberColumn, Find::kAmountColumn}).isEmpty())
      << widthsOf(list);
  allInSight(list);
  find->close();
}

// Pictures of the screen as the user sees it, for looking at (never compared): the register, the
// reminders page, the accounts page, Find, Print Checks' list and the reconcile window, with the
// demo and with the long names, at the first size, the design's, maximized and 1024 wide,
// written to CW_WINDOW_PICTURES.
TEST_F(RoomUnderWindowManagerTest, picture_everyListWithTheDemoAndTheLongNames) {
  const QString folder = qEnvironmentVariable("CW_WINDOW_PICTURES", QStringLiteral("/tmp"));
  QDir().mkpath(folder);
  for (const bool bankNames : {false, true}) {
    MainWindow* w = openDemo(bankNames, nullptr, true);
    openEveryFolder(*w->ShortcutsList);
    const qint64 checking = accountNamed(
        w, bankNames ? QString::fromLatin1(kBankNames[0].second) : QStringLiteral("Checking"));
    for (const QString& size : {QStringLiteral("first"), QStringLiteral("default"),
                                QStringLiteral("maximized"), QStringLiteral("1024")}) {
      if (size == QLatin1String("first")) {
        // As it opened with fresh settings.
      } else if (size == QLatin1String("maximized")) {
        maximize(w, true);
      } else {
        if (w->isMaximized()) maximize(w, false);
        w->resize(size == QLatin1String("1024") ? 1024 : MainWindow::kDesignWidth,
                  size == QLatin1String("1024") ? 700 - w->menuBar()->height()
                                                : MainWindow::kDesignHeight);
        // A picture maker asserts nothing: the pictures show what came.
        (void)QTest::qWaitFor([&] { return w->width() <= MainWindow::kDesignWidth; }, 5000);
      }
      const auto shot = [&](QWidget* window, const QString& name) {
        window->raise();
        window->activateWindow();
        (void)QTest::qWaitFor([&] { return window->isActiveWindow(); }, 3000);
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        window->repaint();
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(folder).filePath(QStringLiteral("%1-%2-%3.png")
                                      .arg(name, bankNames ? QStringLiteral("bank")
                                                           : QStringLiteral("demo"),
                                           size)));
      };
      // The sidebar and the pages settle once the window keeps its size.
      (void)QTest::qWaitFor([&] { return w->ShortcutsList->width() >= 220; }, 3000);
      for (const auto& [page, name] :
           {std::pair{PageNavigation::kRegister, QStringLiteral("register")},
            {PageNavigation::kReminders, QStringLiteral("reminders")},
            {PageNavigation::kAccounts, QStringLiteral("accounts")},
            {PageNavigation::kOverview, QStringLiteral("overview")},
            {PageNavigation::kBudget, QStringLiteral("budget")},
            {PageNavigation::kReports, QStringLiteral("reports")},
            {PageNavigation::kInvoices, QStringLiteral("invoices")}}) {
        w->SwitchPage(page, page == PageNavigation::kRegister ? checking : -1, -1, false);
        (void)WindowStack::resizeSettled(w);
        shot(w, name);
      }
      w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Brokerage")), -1,
                    false);
      (void)WindowStack::resizeSettled(w);
      shot(w, QStringLiteral("investment"));
      w->SwitchPage(PageNavigation::kRegister, checking, -1, false);
      QCoreApplication::processEvents();
      {
        UI::ScopedModalHandler handler([&](QWidget* dialog) {
          shot(dialog, QStringLiteral("print-checks"));
          dialog->close();
        });
        app()._FilePrintChecks_Action();
      }
      {
        UI::ScopedModalHandler handler([&](QWidget* dialog) {
          if (answerReconcilePrompt(dialog)) return;
          shot(dialog, QStringLiteral("reconcile"));
          dialog->close();
        });
        w->registerPage()->ReconcileButton->Push();
      }
      app()._EditFind_Action();
      QCoreApplication::processEvents();
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* find = qobject_cast<FindWindow*>(top); find && find->isVisible()) {
          findBetween(find, QDate(2000, 1, 1), QDate(2030, 12, 31));
          EXPECT_TRUE(QTest::qWaitFor([&] { return find->TxList->RowCount() > 0; }, 5000));
          (void)WindowStack::settle();
          shot(find, QStringLiteral("find"));
          find->close();
        }
    }
    TearDown();
    SetUp();
  }
}

// A reminder with a long description added at text size Large in French (1238×680, the window
// a 1280×720 screen leaves, and 820×600), not dragged: the calendar keeps the width it had, or
// its least where it had room above it for the list's texts, its weekdays by their short names
// and its events from their words' first letters, and so after a restart; the list's dates, amounts and states whole. A calendar crushed to one-letter weekdays
// and events of "…" beside a description still cut helped no one.
TEST_F(RoomUnderWindowManagerTest, aLongDescriptionAddedLeavesTheCalendarItsWidth) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
  for (const QSize size : {QSize(1238, 680), QSize(820, 600)}) {
    SCOPED_TRACE(size.width());
    Preferences::TextSize = 1;
    MainWindow* w = openDemo(false);
    restoreAndSize(w, size.width(), size.height());
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    EXPECT_TRUE(WindowStack::resizeSettled(w));
    RemindersPage& page = *w->remindersPage();
    const int width = calendarWidth(w);
    const bool roomy = width >= page.ReminderCalendar->ReadableLeastWidth();
    const auto addLong = [](Data::CWDatabase& db) {
      db.SQLExecuteSafe(
          QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                         "AccountID, Withdrawal) VALUES (?, '2026-01-20', 1, "
                         "(SELECT MIN(ID) FROM Accounts), 950)"),
          {QString::fromUtf8("Loyer appartement rue de la République")}, Data::CommitFlag::Yes);
    };
    addLong(*app().MainDatabase);
    page.PopulateReminders();
    const auto holds = [&](MainWindow* in, const char* step) {
      const RemindersPage& p = *in->remindersPage();
      // The width it had, or its least where it had more: the room above it went to the long
      // description, still cut.
      const int least = std::max(p.ReminderCalendar->LeastWidth(),
                                 RemindersLayout::kSplitterLeastCalendarWidth);
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return calendarWidth(in) == width || (width > least && calendarWidth(in) == least); },
          5000))
          << step << ": " << calendarWidth(in) << " of " << width << ", least " << least;
      EXPECT_EQ(join(calendarUnread(*p.ReminderCalendar, roomy)), "") << step;
      EXPECT_EQ(cut(*p.ReminderList, {0, 2, 3}), QStringList()) << step;
    };
    holds(w, "added");
    screenShot("CW_WINDOW_PICTURES",
               QStringLiteral("reminders-long-description-%1").arg(size.width()));
    restart(w);
    EXPECT_FALSE(Preferences::RemindersSplitterDragged);
    Preferences::TextSize = 1;
    // The file as this run left it, with the settings it stored.
    MainWindow* next = openDemo(false, addLong);
    restoreAndSize(next, size.width(), size.height());
    next->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    EXPECT_TRUE(WindowStack::resizeSettled(next));
    holds(next, "after a restart");
    TearDown();
    SetUp();
  }
}

}  // namespace

