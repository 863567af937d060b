// The reminders page: the calendar's occurrences of every schedule, the list's amounts, due
// texts, total and order, the search, the badge, and recording, deleting and opening a payee's
// site through the page's own buttons and timers on a real file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include "PagesTestSupport.h"
#include "Pictures.h"
#include "Waits.h"
#include "app/App.h"
#include "datagen/DataGenerator.h"
#include "entities/reminders/ViewGeneralReminderWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "mainwindow/reminders/ReminderViewing.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "platform/badge/Badge.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/desktop/Desktop.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/timer/Timer.h"
#include "ui/ColumnMeasure.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using ReminderPane::CalendarDates;

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// ---- The calendar's dates ---------------------------------------------------------------------

TEST(ReminderCalendarDates, everyKindStepsAcrossMonthEndsAndLeapDaysWithinItsCap) {
  struct Case {
    const char* repeat;
    QDate first;
    QDate endDate;
    int count;
    QList<QDate> leading;  // the first dates
    QDate last;
  };
  const Case cases[] = {
      // Every 7 days over 29 February: 181 events, the last 1260 days on.
      {"0,7",
       d(2024, 2, 26),
       {},
       181,
       {d(2024, 2, 26), d(2024, 3, 4)},
       d(2024, 2, 26).addDays(1260)},
      // Weekly on Monday and Thursday from a Friday: the next listed weekdays, not Tuesday.
      {"1,0,2,5", d(2025, 3, 7), {}, 27, {d(2025, 3, 7), d(2025, 3, 10), d(2025, 3, 13)}, {}},
      // Monthly on the 31st: the month's last day where it has none, 29 February in 2024.
      {"2,0,31",
       d(2024, 1, 31),
       {},
       7,
       {d(2024, 1, 31), d(2024, 2, 29), d(2024, 3, 31)},
       d(2024, 7, 31)},
      // Annually from 29 February: 28 February in the common years.
      {"3", d(2024, 2, 29), {}, 3, {d(2024, 2, 29), d(2025, 2, 28), d(2026, 2, 28)}, {}},
      {"4", d(2025, 5, 5), {}, 1, {d(2025, 5, 5)}, {}},
      // An end date between the third and the fourth occurrence; one before the first date.
      {"0,10",
       d(2025, 1, 1),
       d(2025, 1, 25),
       3,
       {d(2025, 1, 1), d(2025, 1, 11), d(2025, 1, 21)},
       {}},
      {"0,10", d(2025, 1, 1), d(2024, 12, 1), 1, {d(2025, 1, 1)}, {}},
      // Malformed schedules show their own day once instead of breaking the fill.
      {"", d(2025, 1, 1), {}, 1, {d(2025, 1, 1)}, {}},
      {"0", d(2025, 1, 1), {}, 1, {d(2025, 1, 1)}, {}},
      {"9,1", d(2025, 1, 1), {}, 1, {d(2025, 1, 1)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeat);
    const QList<QDate> dates = CalendarDates(c.first, QString::fromLatin1(c.repeat), c.endDate);
    ASSERT_EQ(dates.size(), c.count);
    EXPECT_EQ(dates.mid(0, c.leading.size()), c.leading);
    if (c.last.isValid()) {
      EXPECT_EQ(dates.last(), c.last);
    }
    for (int i = 1; i < dates.size(); ++i) EXPECT_LT(dates[i - 1], dates[i]);
  }
}

// ---- Due texts, search and order ----------------------------------------------------------------

TEST(ReminderListTexts, dueTextsByCalendarDays) {
  const std::pair<int, const char*> cases[] = {{-3, "Past due 3 days"},
                                               {-1, "Past due 1 day"},
                                               {0, "Due Today"},
                                               {1, "Due 1 day"},
                                               {10, "Due 10 days"}};
  for (const auto& [days, text] : cases) EXPECT_EQ(ReminderPane::DueText(days), text) << days;
}

TEST(ReminderListTexts, searchMatchesAnyShownCellCaseBlindAndAmountsWithoutSeparators) {
  const QStringList row = {"3/1/25", "Rent", "$ -1,250.00", "Past due 9 days"};
  const std::pair<const char*, bool> cases[] = {
      {"", true},        {"   ", true},     {"rENT", true},   {"PAST", true},
      {"3/1", true},     {"1250", true},    {"1,250", true},  {" -1,25 ", true},
      {"salary", false}, {"1,2500", false}, {"today", false},
  };
  for (const auto& [text, matches] : cases)
    EXPECT_EQ(ReminderPane::RowMatchesSearch(row, QString::fromLatin1(text), ","), matches) << text;
}

TEST(ReminderListTexts, ordersByDateAndAmountWithTiesByTheLowerId) {
  ReminderPane::ReminderRow a, b, c;
  a.id = 7, a.date = d(2025, 1, 5), a.amount = Platform::Currency::fromDouble(-20);
  b.id = 3, b.date = d(2025, 1, 5), b.amount = Platform::Currency::fromDouble(-20);
  c.id = 1, c.date = d(2024, 12, 31), c.amount = Platform::Currency::fromDouble(10);
  EXPECT_EQ(ReminderPane::CompareRows(b, a, 0), -1);
  EXPECT_EQ(ReminderPane::CompareRows(a, b, 0), 1);
  EXPECT_EQ(ReminderPane::CompareRows(c, a, 0), -1);  // across the year, whatever the text
  EXPECT_EQ(ReminderPane::CompareRows(a, c, 2), -1);  // a withdrawal before a deposit
  EXPECT_EQ(ReminderPane::CompareRows(b, a, 2), -1);
  EXPECT_FALSE(ReminderPane::CompareRows(a, b, 1).has_value());
}

// ---- The page on a real file --------------------------------------------------------------------

class RemindersPageTest : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Platform::Clock::setNow(QDateTime(d(2025, 3, 10), QTime(9, 30)));
    openFile();
    exec(
        "INSERT INTO Currencies (ID, Name, Code, Prefix, Suffix, Decimals, Rate, BaseCurrency) "
        "VALUES (1, 'Dollar', 'USD', '$', '', 2, 1, 1), (2, 'Euro', 'EUR', '', 'EUR', 2, 2, 0)");
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID) VALUES (1, 'Checking', 0, 1), "
        "(2, 'Euro', 0, 2)");
    exec(
        "INSERT INTO Payees (ID, Name, Website) VALUES (1, 'Landlord', 'landlord.example'), "
        "(2, 'Odd', 'file:///etc/passwd')");
    rent = add("'Rent', '2025-03-01', 1, 0, 1, 1, 1250, NULL, '2,0,1', 0");
    salary = add("'Salary', '2025-03-10', 1, 0, 1, NULL, NULL, 3000, '0,14', 0");
    plumber = add("'  Call the plumber ', '2025-03-11', 0, 0, 1, NULL, NULL, NULL, '4', 0");
    euro = add("'Euro bill', '2025-03-20', 1, 0, 2, 2, 50, NULL, '3', 1");
    loan = add("'Loan', '2025-03-09', 0, 1, 1, NULL, 200, NULL, '2,0,9', 0");
  }
  void TearDown() override {
    if (form) UI::RegisterItemWindowOpener(UI::ItemKind::Transaction, previousForm);
    // The next test's file numbers its transactions from 1 again.
    app().LastAddedTransactionID = 0;
    PageFixture::TearDown();
  }

  void exec(const char* sql, const QVariantList& params = {}) {
    app().MainDatabase->SQLExecuteSafe(QString::fromLatin1(sql), params, Data::CommitFlag::No);
  }
  qint64 add(const char* values) {
    exec(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                        "LoanReminder, AccountID, PayeeID, Withdrawal, Deposit, Repeat, "
                        "AutoRecord) VALUES (%1)")
             .arg(QLatin1String(values))
             .toLatin1()
             .constData());
    return app()
        .MainDatabase->SelectValue(QStringLiteral("SELECT max(ID) FROM Reminders"))
        .toLongLong();
  }
  QVariant value(const QString& sql, const QVariantList& params = {}) {
    return app().MainDatabase->SelectValue(sql, params);
  }

  RemindersPage& page() { return *window->remindersPage(); }
  void showReminders() {
    showAt(1110, 766);
    window->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    QCoreApplication::processEvents();
  }
  QStringList column(int c) {
    QStringList texts;
    for (int row = 0; row < page().ReminderList->RowCount(); ++row)
      texts << page().ReminderList->Cell(row, c);
    return texts;
  }
  int rowOf(qint64 id) {
    for (int row = 0; row < page().ReminderList->RowCount(); ++row)
      if (page().ReminderList->RowTag(row).toLongLong() == id) return row;
    return -1;
  }

  // The transaction form: answers `result`, and for a record adds a transaction as the form does.
  void useForm(qint64 result) {
    if (!form) previousForm = UI::ItemWindowOpenerOf(UI::ItemKind::Transaction);
    form = true;
    UI::RegisterItemWindowOpener(
        UI::ItemKind::Transaction, [this, result](const UI::ItemWindowRequest& r) {
          formRequests.append(r.reminderId);
          if (result == 0) {
            Data::Transaction t(*app().MainDatabase);
            exec(formEnters);
            t.commit();
            app().LastAddedTransactionID =
                value(QStringLiteral("SELECT max(ID) FROM Transactions")).toLongLong();
          }
          return result;
        });
  }

  qint64 rent = 0, salary = 0, plumber = 0, euro = 0, loan = 0;
  bool form = false;
  const char* formEnters =
      "INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) VALUES (1, "
      "'2025-03-10', 1)";
  UI::ItemWindowOpener previousForm;
  QList<qint64> formRequests;
};

TEST_F(RemindersPageTest, theListShowsAmountsDueStatesAndTheTotalInTheBaseCurrency) {
  const ReminderPane::ReminderList data =
      ReminderPane::LoadReminders(*app().MainDatabase, Platform::Clock::today());
  ASSERT_EQ(data.rows.size(), 5u);
  // 1,250 + 50 at a rate of 2 + the loan's 200; deposits and the memo add nothing.
  EXPECT_EQ(data.withdrawalTotal, Platform::Currency::fromDouble(1475));
  EXPECT_EQ(data.dueCount, 3);

  // With an end date and accounts: the end date itself included, other accounts left out.
  const auto filtered = ReminderPane::LoadReminders(*app().MainDatabase, d(2025, 3, 10),
                                                    d(2025, 3, 10), QList<qint64>{1});
  ASSERT_EQ(filtered.rows.size(), 3u);
  EXPECT_EQ(filtered.withdrawalTotal, Platform::Currency::fromDouble(1450));
  EXPECT_TRUE(ReminderPane::LoadReminders(*app().MainDatabase, d(2025, 3, 10), d(2025, 12, 31),
                                          QList<qint64>{})
                  .rows.empty());

  showReminders();
  EXPECT_EQ(column(1), (QStringList{"Rent", "Loan", "Salary", "Call the plumber", "Euro bill"}));
  EXPECT_EQ(column(2), (QStringList{"$ -1,250.00", "$ -200.00", "$ 3,000.00", "", "-50.00 EUR"}));
  EXPECT_EQ(column(3), (QStringList{"Past due 9 days", "Past due 1 day", "Due Today", "Due 1 day",
                                    "Due 10 days"}));
  CustomListBox& list = *page().ReminderList;
  EXPECT_EQ(list.CellTag(0, 0).toString(), QStringLiteral("2025-03-01"));
  EXPECT_FALSE(list.CellTag(rowOf(plumber), 2).isValid());
  EXPECT_FALSE(list.RowPicture(rowOf(euro)).isNull());
  EXPECT_TRUE(list.RowPicture(rowOf(rent)).isNull());
  EXPECT_EQ(window->mReminderCount, 5);
  EXPECT_EQ(window->mReminderDue, 3);
  EXPECT_TRUE(window->BadgeReminder->isVisibleTo(window.get()));
  EXPECT_EQ(window->BadgeReminder->Value(), 3);
  EXPECT_TRUE(window->BadgeReminder->Active());
  // 5 points past the tab's centred caption, also after the bar is laid out anew.
  window->NavRemindersLabel->setText(QStringLiteral("REMINDERS"));
  window->UpdateBadges();
  auto badgeX = [&] {
    const QWidget* tab = window->NavRemindersRect;
    const double text = QFontMetricsF(window->NavRemindersLabel->font())
                            .horizontalAdvance(window->NavRemindersLabel->text());
    return int(tab->x() + tab->width() / 2.0 + int(text) / 2.0 + 5);
  };
  EXPECT_EQ(window->BadgeReminder->x(), badgeX());
  showAt(1400, 900);
  EXPECT_EQ(window->BadgeReminder->x(), badgeX());
  // On another page the badge stays, not marked; with nothing due yet it goes.
  window->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  window->UpdateBadges();
  EXPECT_TRUE(window->BadgeReminder->isVisibleTo(window.get()));
  EXPECT_FALSE(window->BadgeReminder->Active());
  Platform::Clock::setNow(QDateTime(d(2025, 2, 1), QTime(8, 0)));
  window->UpdateBadges();
  EXPECT_FALSE(window->BadgeReminder->isVisibleTo(window.get()));
  Platform::Clock::setNow(QDateTime(d(2025, 3, 10), QTime(9, 30)));
  window->SwitchPage(PageNavigation::kReminders, -1, -1, false);

  // By amount: the largest withdrawal first; the status heading does not sort.
  list.PressHeader(2);
  EXPECT_EQ(column(1).first(), QStringLiteral("Rent"));
  EXPECT_EQ(column(1).last(), QStringLiteral("Salary"));
  list.PressHeader(3);
  EXPECT_EQ(list.SortedColumn(), 2);
}

TEST_F(RemindersPageTest, onANarrowListTheStatusStaysWholeAndInViewAndTheDescriptionsGive) {
  showReminders();
  CustomListBox& list = *page().ReminderList;
  for (const int width : {1110, 900}) {
    window->resize(width, window->height());
    QCoreApplication::processEvents();
    list.viewport()->repaint();
    int used = 0;
    for (int c = 0; c < list.header()->count(); ++c) used += list.header()->sectionSize(c);
    EXPECT_LE(used, list.viewport()->width()) << width;
    // The state reads whole, as the dates and amounts do, never out of sight; the descriptions
    // take what those leave.
    EXPECT_EQ(list.ColumnWidthActual(3), UI::WidestCellWidths(list, {3})[0]) << width;
  }
}

// The split as a user meets it, window by window, at each text size, in English and German,
// fresh or with a calendar dragged to 300 stored: the calendar's least is its widest title
// (159, "September 2025" in either language; the day columns' 7 × 19 take less) between the
// arrows as drawn (6 in and 17 wide on the left, 5 in and 17 on the right, 4 apart from the
// title: 27 and 26), 213, and not their labels' boxes (31 and 26 wide: 241). Where the list
// cannot have its texts beside that least, the calendar keeps it (its month's name whole) and
// the list scrolls sideways. The list's widths of the order measured, frame included: at normal
// text its figures 305 and descriptions 170 (heading 85), at Large in German 337 and 190 (100),
// at Larger 392 and 220 (110). Room for both panes: 530 at 820, 600 at 1024 in German at Large,
// 990 at 1280, 1310 maximized at 1600.
TEST(RemindersCalendarRoomTest, theCalendarsLeastIsItsTitleBetweenTheArrowsAsDrawn) {
  const RemindersCalendarRoom::Clear clear =
      RemindersCalendarRoom::TitleClear({6, 31, 17}, {5, 26, 17}, 4);
  EXPECT_EQ(clear, (RemindersCalendarRoom::Clear{27, 26}));
  const int least = std::max(159 + 2 * std::max(clear.left, clear.right), 7 * 19);
  struct List {
    int figures, descriptions, heading;
  };
  const List normal{305, 170, 85}, germanLarge{337, 190, 100}, larger{392, 220, 110};
  const struct {
    const char* state;
    const List& list;
    int both;
    int dragged;  // the calendar's stored width, 0: fresh
    int listWidth;
  } cases[] = {
      // 530 less the calendar's 213: 317, the figures and 12 of the descriptions.
      {"820, normal, fresh", normal, 530, 0, 317},
      {"820, normal, dragged", normal, 530, 300, 317},
      // 600 less 213: 387, 50 of the descriptions' 190.
      {"1024, German, Large, fresh", germanLarge, 600, 0, 387},
      {"1024, German, Large, dragged", germanLarge, 600, 300, 387},
      // 317 under the figures' 392: the list scrolls sideways.
      {"820, Larger, fresh", larger, 530, 0, 317},
      // Room for the list's texts whole: the calendar takes the rest.
      {"1280, normal, fresh", normal, 990, 0, 475},
      {"1280, normal, dragged", normal, 990, 300, 690},
      {"1280, Larger, fresh", larger, 990, 0, 612},
      {"maximized, German, Large, fresh", germanLarge, 1310, 0, 527},
      {"maximized, German, Large, dragged", germanLarge, 1310, 300, 1010},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    RemindersLayout::Room room;
    room.calendarLeft = 0;
    room.splitterWidth = 20;
    room.listRight = k.both + 20;
    room.calendarChosen = k.dragged;
    room.calendarLeast = least;
    room.listLeast = k.list.figures + k.list.heading;
    room.listWhole = k.list.figures + k.list.descriptions;
    EXPECT_EQ(room.listRight - RemindersLayout::SplitterPosition(room) - 20, k.listWidth);
  }
}

// At 820×600 the calendar keeps its least, and where its widest month's title decides that
// least the title stands whole between the arrows as they are drawn, a gap beside each: no more
// blank beside the title than that gap (the arrows' click areas reach over the title band)
// while the list scrolls sideways. Where its days decide it, the title keeps at least the gap.
TEST_F(RemindersPageTest, atItsLeastTheCalendarsTitleStandsAGapFromItsArrows) {
  showAt(820, 600);
  window->InitiateWindow();
  window->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page().RemindersSplitter->LaidOut; }, 20000));
  const RemindersCalendar& calendar = *page().ReminderCalendar;
  ASSERT_TRUE(QTest::qWaitFor([&] { return calendar.width() == calendar.LeastWidth(); }, 5000))
      << calendar.width() << " of its least " << calendar.LeastWidth();
  QFont titleFont = calendar.font();
  titleFont.setPixelSize(calendar.MyStyle.MonthTitleSize);
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  int widest = 0;
  for (const QString& month : calendar.MonthNames())
    widest = std::max(widest, title.horizontalAdvance(month + QStringLiteral(" 2025")));
  // The arrows' glyphs as drawn: the left one from its label's left edge, the right one up to
  // its label's right edge.
  const Platform::Label& left = *page().CalendarLeftLabel;
  const Platform::Label& right = *page().CalendarRightLabel;
  const int leftEnd = left.x() + left.fontMetrics().horizontalAdvance(left.text());
  const int rightStart =
      right.x() + right.width() - right.fontMetrics().horizontalAdvance(right.text());
  const int titleLeft = (calendar.width() - widest) / 2;
  const int titleRight = titleLeft + widest;
  EXPECT_GE(titleLeft - leftEnd, 4);
  EXPECT_GE(rightStart - titleRight, 4);
  if (calendar.Platform::CalendarView::LeastWidth() == calendar.LeastWidth())
    EXPECT_LE(std::min(titleLeft - leftEnd, rightStart - titleRight), 4 + 1)
        << "the title " << widest << " in " << calendar.width() << ", the arrows end at " << leftEnd
        << " and start at " << rightStart;
}

TEST_F(RemindersPageTest, theCalendarShowsEveryOccurrenceFromTheEarliestMonth) {
  showReminders();
  Platform::CalendarView& c = *page().ReminderCalendar;
  // Monthly 7 + every 14 days 181 + once 1 + annual 3 + monthly 7.
  EXPECT_EQ(c.EventCount(), 7 + 181 + 1 + 3 + 7);
  EXPECT_EQ(c.DisplayDate().month(), 3);
  const auto today = c.EventsOn(d(2025, 3, 10));
  ASSERT_EQ(today.size(), 1u);
  EXPECT_EQ(today.front()->Title, QStringLiteral("Salary"));
  EXPECT_EQ(today.front()->Location, QStringLiteral("$ 3,000.00"));
  EXPECT_EQ(today.front()->EventColor, c.MyColors.Today);
  // Loans and memos carry no amount on the calendar; every occurrence carries the reminder's id.
  EXPECT_TRUE(c.EventsOn(d(2025, 3, 9)).front()->Location.isEmpty());
  EXPECT_EQ(c.EventsOn(d(2025, 4, 1)).front()->ID, QString::number(rent));
  EXPECT_EQ(c.EventsOn(d(2025, 4, 1)).front()->EventColor, c.MyColors.WeekdayBackground);
  EXPECT_FALSE(c.Freeze());
}

TEST_F(RemindersPageTest, typingFiltersTheListAndARefillShowsEveryReminderAgain) {
  showReminders();
  Platform::SearchField& search = *page().sfReminders;
  search.setFocus();
  QTest::keyClicks(&search, QStringLiteral("pa"));
  EXPECT_EQ(column(1), (QStringList{"Rent", "Loan"}));
  QTest::keyClicks(&search, QStringLiteral("x"));
  EXPECT_TRUE(column(1).isEmpty());
  QTest::keyClick(&search, Qt::Key_Backspace);
  EXPECT_EQ(column(1), (QStringList{"Rent", "Loan"}));
  search.setText(QStringLiteral("1250"));
  EXPECT_EQ(column(1), (QStringList{"Rent"}));
  // Copy takes the headings and the rows shown, selected or not.
  ASSERT_TRUE(window->EditCopyMenuHandler());
  const QStringList lines = QApplication::clipboard()->text().split(
      QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"Date\"\t\"Description\"")));
  EXPECT_TRUE(lines[1].contains(QStringLiteral("\"Rent\"")));
  // The calendar and the counts are not filtered.
  EXPECT_EQ(page().ReminderCalendar->EventCount(), 199);
  EXPECT_EQ(window->BadgeReminder->Value(), 3);
  page().PopulateReminders();
  EXPECT_TRUE(search.text().isEmpty());
  EXPECT_EQ(page().ReminderList->RowCount(), 5);
}

TEST_F(RemindersPageTest, recordOpensEverySelectedReminderInTurnAndRefillsAfterEachChange) {
  showReminders();
  useForm(0);
  CustomListBox& list = *page().ReminderList;
  list.Selected(rowOf(rent), true);
  list.Selected(rowOf(salary), true);
  // Clicking the arrows moves the month; the refills keep that offset.
  page().CalendarRightLabel_MouseDown(0, 0);
  page().CalendarRightLabel_MouseDown(0, 0);
  page().btnRecordReminder->Push();
  ASSERT_WAIT_EQ(formRequests.size(), 2, 10000);
  EXPECT_EQ(formRequests, (QList<qint64>{rent, salary}));
  EXPECT_WAIT_EQ(
      value(QStringLiteral("SELECT ReminderDate FROM Reminders WHERE ID = ?"), {salary}).toString(),
      QStringLiteral("2025-03-24"), 5000);
  EXPECT_EQ(
      value(QStringLiteral("SELECT ReminderDate FROM Reminders WHERE ID = ?"), {rent}).toString(),
      QStringLiteral("2025-04-01"));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 2);
  EXPECT_EQ(page().ReminderCalendar->DisplayDate().month(), 5);
  EXPECT_EQ(window->mReminderDue, 1);
  EXPECT_EQ(column(3).first(), QStringLiteral("Past due 1 day"));
}

// Recording a due reminder ends saying what was entered where: the transaction's payee and
// amount in its account's currency, and the account's name; a skip or a cancel says nothing.
TEST(ReminderRecordedText, namesThePayeeTheAmountAndTheAccount) {
  EXPECT_EQ(ReminderPane::RecordedText(QStringLiteral("Landlord"), QStringLiteral("$ -1,250.00"),
                                       QStringLiteral("Checking")),
            QStringLiteral("Entered into Checking: Landlord, $ -1,250.00."));
  EXPECT_EQ(ReminderPane::RecordedText({}, QStringLiteral("3.000,00 EUR"), QStringLiteral("Euro")),
            QStringLiteral("Entered into Euro: 3.000,00 EUR."));
}

TEST_F(RemindersPageTest, recordingADueReminderSaysWhatWasEnteredIntoWhichAccount) {
  showReminders();
  useForm(3);
  page().ReminderList->ListIndex(rowOf(rent));
  page().btnRecordReminder->Push();
  ASSERT_TRUE(QTest::qWaitFor([&] { return formRequests.size() == 1; }, 10000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompts->messages().isEmpty());

  // The form enters the withdrawal of 1,250.00 to the landlord into the euro account.
  useForm(0);
  formEnters = "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, Withdrawal) "
               "VALUES (2, '2025-03-10', 1, 1250)";
  page().ReminderList->ListIndex(rowOf(rent));
  page().btnRecordReminder->Push();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->messages().isEmpty(); }, 10000));
  EXPECT_EQ(formRequests.size(), 2);
  EXPECT_EQ(prompts->messages().first().text,
            QStringLiteral("Entered into Euro: Landlord, -1,250.00 EUR."));
}

TEST_F(RemindersPageTest, aCancelledOrFailedRecordingChangesNothing) {
  showReminders();
  Data::CWDatabase& db = *app().MainDatabase;
  useForm(1);
  EXPECT_EQ(ReminderPane::ViewDueReminder(db, rent), ReminderPane::ViewOutcome{});
  EXPECT_EQ(
      value(QStringLiteral("SELECT ReminderDate FROM Reminders WHERE ID = ?"), {rent}).toString(),
      QStringLiteral("2025-03-01"));
  useForm(3);
  EXPECT_EQ(ReminderPane::ViewDueReminder(db, rent).kind, ReminderPane::ViewOutcome::Skipped);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 0);

  // The reminder cannot move: the transaction recorded for it goes back too.
  useForm(0);
  exec("CREATE TRIGGER stop BEFORE UPDATE ON Reminders BEGIN SELECT RAISE(ABORT, 'locked'); END");
  const qint64 lastBefore = app().LastAddedTransactionID;
  EXPECT_FALSE(ReminderPane::ViewDueReminder(db, salary).changed());
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 0);
  EXPECT_EQ(app().LastAddedTransactionID, lastBefore);
  EXPECT_FALSE(db.InTransaction());
  ASSERT_FALSE(prompts->messages().isEmpty());
  EXPECT_TRUE(prompts->messages().last().text.contains(QStringLiteral("was not recorded")));
  exec("DROP TRIGGER stop");
  const ReminderPane::ViewOutcome recorded = ReminderPane::ViewDueReminder(db, salary);
  EXPECT_EQ(recorded.kind, ReminderPane::ViewOutcome::Recorded);
  EXPECT_EQ(recorded.transactionId,
            value(QStringLiteral("SELECT max(ID) FROM Transactions")).toLongLong());
}

TEST_F(RemindersPageTest, deleteAsksFirstAndRemovesTheReminder) {
  showReminders();
  CustomListBox& list = *page().ReminderList;
  list.ListIndex(rowOf(loan));
  prompts->answerNo();
  page().DeleteReminderButton->Push();
  EXPECT_EQ(list.RowCount(), 5);
  prompts->answerYes();
  page().DeleteReminderButton->Push();
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Reminders WHERE ID = ?"), {loan}).toInt(),
            0);
  EXPECT_EQ(list.RowCount(), 4);
  EXPECT_EQ(rowOf(loan), -1);
  EXPECT_EQ(window->BadgeReminder->Value(), 2);
}

TEST_F(RemindersPageTest, goToWebsiteOpensOnlyWebAddressesOfTheReminderPayee) {
  showReminders();
  Platform::Desktop::RecordingHandler desktop;
  CustomListBox& list = *page().ReminderList;
  auto menuItem = [&](int row) {
    list.ListIndex(row);
    QMenu menu;
    EXPECT_TRUE(page().ReminderList_ConstructContextualMenu(menu, 0, 0));
    return menu.actions().isEmpty() ? false : menu.actions().first()->isEnabled();
  };
  EXPECT_FALSE(menuItem(rowOf(salary)));  // no payee
  EXPECT_TRUE(menuItem(rowOf(rent)));
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("GoToWebsiteReminder")));
  ASSERT_EQ(desktop.addresses.size(), 1);
  EXPECT_EQ(desktop.addresses.first(), QUrl(QStringLiteral("https://landlord.example")));
  list.ListIndex(rowOf(euro));
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("GoToWebsiteReminder")));
  EXPECT_EQ(desktop.addresses.size(), 1);
}

TEST_F(RemindersPageTest, clickingACalendarEventOpensItsReminderAndKeepsTheUsersMonth) {
  showReminders();
  Platform::CalendarView& c = *page().ReminderCalendar;
  // One month on and back again, so the memo's day is on screen with the offset at 0 ... then
  // one month on for the refill to keep.
  page().CalendarRightLabel_MouseDown(0, 0);
  page().CalendarLeftLabel_MouseDown(0, 0);
  QCoreApplication::processEvents();
  const Platform::CalendarDayCell* cell = nullptr;
  for (const Platform::CalendarDayCell& day : c.Cells())
    if (day.date == d(2025, 3, 11)) cell = &day;
  ASSERT_TRUE(cell);
  ASSERT_GE(cell->shown(), 1);
  int shown = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* viewer = qobject_cast<ViewGeneralReminderWindow*>(w);
    ASSERT_TRUE(viewer);
    ++shown;
    // The user stepped a month on meanwhile; the refill goes back to it.
    page().CalendarRightLabel_MouseDown(0, 0);
    viewer->OKCancelButtonsContainer1->OKButton()->click();
  });
  QTest::mouseClick(&c, Qt::LeftButton, {}, cell->eventRects.front().center());
  ASSERT_WAIT_EQ(shown, 1, 10000);
  // A one-time memo confirmed is gone, from the list and from the calendar.
  EXPECT_WAIT_EQ(rowOf(plumber), -1, 5000);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Reminders WHERE ID = ?"), {plumber}).toInt(),
            0);
  EXPECT_TRUE(c.EventsOn(d(2025, 3, 11)).empty());
  EXPECT_EQ(c.DisplayDate().month(), 4);
}

TEST_F(RemindersPageTest, editAndAddOpenTheEditorUntilTheUserStopsAndRefillOnlyAfterAChange) {
  showReminders();
  QList<QString> opened;
  QList<qint64> answers;
  const UI::ItemWindowOpener previous = UI::ItemWindowOpenerOf(UI::ItemKind::Reminder);
  UI::RegisterItemWindowOpener(UI::ItemKind::Reminder, [&](const UI::ItemWindowRequest& r) {
    opened.append(r.itemId);
    const qint64 answer = answers.takeFirst();
    if (answer != 1 && r.itemId == QStringLiteral("-1"))
      add("'New bill', '2025-02-01', 1, 0, 1, NULL, 5, NULL, '4', 0");
    return answer;
  });
  CustomListBox& list = *page().ReminderList;
  page().sfReminders->setText(QStringLiteral("a"));  // a refill would empty it
  list.ListIndex(rowOf(salary));
  // Cancel at once: nothing refilled, the same reminder current.
  answers = {1};
  page().EditReminderButton->Push();
  EXPECT_EQ(opened, (QList<QString>{QString::number(salary)}));
  EXPECT_EQ(page().sfReminders->text(), QStringLiteral("a"));
  // Recorded with another wanted, then a blank one cancelled: one refill, the edited one current.
  opened.clear();
  answers = {2, 1};
  page().EditReminderButton->Push();
  EXPECT_EQ(opened, (QList<QString>{QString::number(salary), QStringLiteral("-1")}));
  EXPECT_TRUE(page().sfReminders->text().isEmpty());
  EXPECT_EQ(list.RowCount(), 5);
  EXPECT_EQ(list.RowTag(list.ListIndex()).toLongLong(), salary);
  // Add with nothing selected records one and leaves no row current.
  list.ListIndex(-1);
  opened.clear();
  answers = {0};
  page().NewReminderButton->Push();
  EXPECT_EQ(list.RowCount(), 6);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Cell(0, 1), QStringLiteral("New bill"));
  UI::RegisterItemWindowOpener(UI::ItemKind::Reminder, previous);
}

// Pictures of the page on the generated file: a busy month, a day with more reminders than its
// cell holds, and the list searched, light and dark.
CW_PICTURE(RemindersPageTest, theGeneratedFileLightAndDark) {
  const QString folder = qEnvironmentVariable("CW_PAGE_SHOTS", QStringLiteral("/tmp/i35-shots"));
  QDir().mkpath(folder);
  window.reset();
  app().MainDatabase.reset();
  Platform::Clock::setNow(QDateTime(d(2025, 3, 14), QTime(9, 30)));
  Bench::DataGeneratorOptions o;
  o.richData = true;
  o.transactions = 3000;
  o.lastDay = d(2025, 3, 7);
  o.reminderDate = d(2025, 3, 12);
  const Bench::GeneratedDataFile g = Bench::generateDataFile(tempPath("Generated.cwd"), o);
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(g.path);
  ASSERT_TRUE(db->Connect());
  app().MainDatabase = db;
  // A busy 14 March: more bills than its cell holds.
  for (const char* bill : {"Water", "Power", "Phone", "Internet", "Insurance", "Gym", "Music"})
    exec(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                        "AccountID, Withdrawal, Repeat) VALUES ('%1', '2025-03-14', 1, ?, 42.5, "
                        "'2,0,14')")
             .arg(QLatin1String(bill))
             .toLatin1()
             .constData(),
         {g.checking});
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    window.reset();
    showAt(1400, 900);
    window->InitiateWindow();
    window->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    QCoreApplication::processEvents();
    // Wide enough for every column of the list.
    page().RemindersSplitter->Position(300);
    QCoreApplication::processEvents();
    const QString tone = dark ? QStringLiteral("dark") : QStringLiteral("light");
    window->grab().save(QStringLiteral("%1/reminders-%2.png").arg(folder, tone));
    page().ReminderCalendar->ShowDayList(d(2025, 3, 14));
    QCoreApplication::processEvents();
    if (QWidget* list = page().ReminderCalendar->DayList())
      list->grab().save(QStringLiteral("%1/reminders-daylist-%2.png").arg(folder, tone));
    window->grab().save(QStringLiteral("%1/reminders-overflow-%2.png").arg(folder, tone));
    page().sfReminders->setText(QStringLiteral("gym"));
    QCoreApplication::processEvents();
    window->grab().save(QStringLiteral("%1/reminders-searched-%2.png").arg(folder, tone));
  }
  QApplication::setPalette(light);
}

}  // namespace
