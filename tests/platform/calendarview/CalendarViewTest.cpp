// The calendar view as the reminders page uses it: a frozen fill, month stepping, styles, clicks
// on events and on a day's overflow indicator, double clicks, hovering, and its printed picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "TestSupport.h"
#include "platform/calendarview/CalendarDayList.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/services/Clock.h"

namespace {

using namespace Platform;

// Holds a 405 by 533 calendar on a fixed clock and fills it as the page does. Tests find a day's
// cell through the layout, aim mouse events at the rectangles in it, and read back what the
// callbacks, the layout or a grabbed picture give. What is expected rests on today being Wednesday
// 13 January 2027 and on weeks that begin on Sunday.
class CalendarViewTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    // Set before the calendar is made, so that it never sees the real date; the fill's colours and
    // the picture tests depend on which day is today.
    Clock::setNow(QDateTime(QDate(2027, 1, 13), QTime(9, 30)));
    calendar = std::make_unique<CalendarView>();
    calendar->resize(405, 533);
    calendar->show();
  }
  void TearDown() override {
    // The calendar goes first, while the isolated surroundings it was made in still stand.
    calendar.reset();
    IsolatedTest::TearDown();
  }

  // The reminders page's fill: frozen, cleared, styled, filled, dated, thawed.
  void fill(const std::vector<std::pair<QString, QDate>>& events, bool dark = false) {
    calendar->Freeze(true);
    calendar->DeleteAllEvents();
    // A style resets colours and text settings, so it has to come before all the assignments
    // below.
    calendar->SetStyle(0);
    calendar->Border(false);
    calendar->ViewType(2);
    calendar->DisplayWeeknumber(false);
    calendar->DragEvents = false;
    calendar->CreateWithDrag = false;
    CalendarColors& colors = calendar->MyColors;
    colors.WeekdayBackground = colors.WeekendBackground = colors.HeaderBackground =
        QColor(QRgb(0xFFFFFF));
    colors.MonthTitle = colors.WeekdayName = QColor(QRgb(0x333333));
    colors.DayNumber = colors.DayNumberOtherMonth = QColor(QRgb(0x777777));
    colors.GridLine = QColor(QRgb(0xE7E9ED));
    if (dark) {
      // Drops the light colours assigned just above; in the dark only the title and today differ
      // from the style's own.
      calendar->SetStyle(3);
      calendar->MyColors.MonthTitle = QColor(QRgb(0xFFFFFF));
      calendar->MyColors.Today = QColor(QRgb(0x333333));
    }
    // Set after the last SetStyle, which would put the default sizes back.
    calendar->MyStyle.EventTextSize = 12;
    calendar->MyStyle.EventLineHeight = 14;
    calendar->MyStyle.EventBold = true;
    calendar->MyStyle.EventSpacing = 1;
    for (const auto& [id, day] : events) {
      const QDateTime start(day, QTime(0, 0));
      // An event keeps the colour it is added with, so the colours must be final before this loop.
      const QColor color =
          day == Clock::today() ? calendar->MyColors.Today : calendar->MyColors.WeekdayBackground;
      // Only the event with id 1 has a second text, which the help tag test looks for. Start and
      // end are the same midnight.
      calendar->AddEvent(id, "Reminder " + id, id == "1" ? "-25.00" : "", start, start, color);
    }
    calendar->DisplayDate(QDate(2027, 1, 10));
    calendar->Freeze(false);
    calendar->Redisplay(false);
  }

  // Several events on the 12th, more than the cell holds on the 20th, one each elsewhere.
  void fillBusyMonth(bool dark = false) {
    std::vector<std::pair<QString, QDate>> events;
    for (int i = 1; i <= 3; ++i) events.push_back({QString::number(i), QDate(2027, 1, 12)});
    // Ten events, ids 10 to 19, so that the day needs its overflow indicator.
    for (int i = 10; i < 20; ++i) events.push_back({QString::number(i), QDate(2027, 1, 20)});
    // This is today, so its event takes the colour for today.
    events.push_back({"7", QDate(2027, 1, 13)});
    events.push_back({"8", QDate(2027, 1, 4)});
    // A day of the next month that is still on the page: January's six rows run from 27 December
    // to 6 February.
    events.push_back({"9", QDate(2027, 2, 2)});
    fill(events, dark);
  }

  // Cells lie in day order from the layout's first day: in January 2027 that is 27 December, so
  // the 12th is cell 16. The index is not checked, so the day must be on the page shown. Ask again
  // after a resize or a refill, as the rectangles change.
  const CalendarDayCell& cellOf(const QDate& day) {
    return calendar->Cells()[calendar->Layout().firstDay().daysTo(day)];
  }

  // Sent straight to the calendar, so the real pointer plays no part and the callbacks have run on
  // return.
  void moveTo(const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, QPointF(point), calendar->mapToGlobal(QPointF(point)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(calendar.get(), &move);
  }

  // What a person's double click sends: press, release, double click, release.
  void doubleClick(const QPoint& point) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      // A release no longer counts its own button among those held, while a press and a double
      // click do.
      const bool down = type != QEvent::MouseButtonRelease;
      QMouseEvent event(type, QPointF(point), calendar->mapToGlobal(QPointF(point)), Qt::LeftButton,
                        down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(calendar.get(), &event);
    }
  }

  std::unique_ptr<CalendarView> calendar;
};

TEST_F(CalendarViewTest, aFrozenFillShowsNothingUntilItIsThawed) {
  {
    // Frozen before it was ever drawn: its background only.
    CalendarView fresh;
    fresh.resize(300, 300);
    fresh.Freeze(true);
    fresh.AddEvent("1", "Rent", "", QDateTime(Clock::today(), {}), {}, Qt::red);
    const QImage blank = fresh.grab().toImage();
    EXPECT_EQ(blank.pixelColor(150, 20), fresh.MyColors.WeekdayBackground);
    // Opposite corners alike: neither a title nor a grid has been drawn.
    EXPECT_EQ(blank.pixelColor(5, 5), blank.pixelColor(295, 295));
  }
  // Draws another month first, so that a frozen calendar has an earlier picture to hold on to.
  calendar->DisplayDate(QDate(2026, 11, 5));
  const QImage before = calendar->grab().toImage();
  calendar->Freeze(true);
  calendar->AddEvent("1", "Rent", "", QDateTime(QDate(2027, 1, 4), {}),
                     QDateTime(QDate(2027, 1, 4), {}), Qt::red);
  calendar->DisplayDate(QDate(2027, 1, 10));
  // Asking for a redraw while frozen must not break the freeze.
  calendar->Redisplay(false);
  EXPECT_EQ(calendar->grab().toImage(), before);
  calendar->Freeze(false);
  EXPECT_NE(calendar->grab().toImage(), before);
  EXPECT_EQ(calendar->MonthTitle(), "January 2027");
}

TEST_F(CalendarViewTest, theFillKeepsEqualIdsAndScrollingStepsWholeMonths) {
  fill({{"5", QDate(2027, 1, 4)}, {"5", QDate(2027, 2, 4)}, {"5", QDate(2027, 3, 4)}});
  // Ids need not be unique: a reminder that recurs adds one event per date under the same id, and
  // none replaces another.
  EXPECT_EQ(calendar->EventCount(), 3);
  // January 2027 starts on a Friday: 5 days before it and its own 31 make 36 cells, more than five
  // rows hold.
  EXPECT_EQ(calendar->Layout().rows(), 6);
  calendar->Scroll(0, 0);
  // A step of zero keeps the day, the 10th; the other steps land on the first of their month.
  EXPECT_EQ(calendar->DisplayDate(), QDate(2027, 1, 10));
  calendar->Scroll(1, 0);
  EXPECT_EQ(calendar->DisplayDate(), QDate(2027, 2, 1));
  EXPECT_EQ(calendar->Layout().rows(), 5);  // February 2027 starts on a Monday
  calendar->Scroll(-3, 0);
  // Three months back from February crosses into the year before.
  EXPECT_EQ(calendar->DisplayDate(), QDate(2026, 11, 1));
  EXPECT_EQ(calendar->MonthTitle(), "November 2026");
  calendar->Scroll(14, 0);
  EXPECT_EQ(calendar->MonthTitle(), "January 2028");

  calendar->DisplayDate(QDate(2027, 2, 20));
  const std::vector<const CalendarEvent*> onFourth = calendar->EventsOn(QDate(2027, 2, 4));
  // All three events share the id, so finding one shows that the date alone selects.
  ASSERT_EQ(onFourth.size(), 1u);
  EXPECT_EQ(onFourth[0]->ID, "5");
}

// The title's month and the weekdays under it read in one language, the locale's, whatever the
// program's texts are translated to.
TEST_F(CalendarViewTest, monthAndWeekdayNamesComeFromTheSameLocale) {
  // A default QLocale is a copy of the current default, which the whole process shares. The checks
  // are EXPECTs, so a failure still reaches the line that puts it back; an ASSERT would leave
  // German set for later tests.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  CalendarView view;
  view.resize(700, 500);
  view.DisplayDate(QDate(2027, 1, 3));
  EXPECT_EQ(view.MonthTitle(), QString("Januar 2027"));
  view.DisplayDate(QDate(2027, 3, 3));
  EXPECT_EQ(view.MonthTitle(), QString("M\u00e4rz 2027"));
  EXPECT_EQ(view.MonthNames().at(1), "Februar");
  // Wide columns take the long names, narrow ones a shorter form for every column alike.
  EXPECT_EQ(view.WeekdayName(0, 100), "Sonntag");
  EXPECT_EQ(view.WeekdayName(1, 100), "Montag");
  const QString narrow = view.WeekdayName(3, 30);
  // The exact short form is the locale data's affair, so only its length and first letter are held
  // to.
  EXPECT_LT(narrow.size(), 4);
  EXPECT_TRUE(QString("Mittwoch").startsWith(narrow.left(1)));
  view.FirstDayOfWeek(2);
  // The index counts columns, not weekdays: with the week's start moved, column 0 has become
  // Monday.
  EXPECT_EQ(view.WeekdayName(0, 100), "Montag");
  QLocale::setDefault(saved);
}

// At its least width, and with the reminders page's arrows kept clear, every month's title of the
// year reads whole and every day's number fits its cell beside the 5 points it keeps; a point
// narrower, the widest title is cut.
TEST_F(CalendarViewTest, atItsLeastWidthEveryMonthsTitleAndEveryDayReadWhole) {
  const QLocale saved;
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    CalendarView view;
    view.Border(false);
    // Each side is 4 more than the arrows of the last test take: 6 + 31 = 37 on the left, 5 + 26 =
    // 31 on the right.
    view.KeepTitleClear(41, 35);
    view.resize(700, 500);
    view.DisplayDate(QDate(2027, 1, 3));
    // Asked once, with January shown, yet it must do for all twelve months below.
    const int least = view.LeastWidth();
    view.resize(least, 500);
    // Shows that the least width is not larger than needed. A shorter title still fits a point
    // below it, so one cut title in the year is enough.
    bool oneCutANarrower = false;
    QFont number = view.font();
    number.setPixelSize(view.MyStyle.DayNumberSize);
    number.setBold(true);
    // The number's font is rebuilt here from the style's size, in bold, to measure two digits
    // independently of the calendar.
    const int numberWidth = QFontMetrics(number).horizontalAdvance(QStringLiteral("28"));
    for (int month = 1; month <= 12; ++month) {
      // The end of each round leaves the view a point narrower, so the width is put back first.
      view.resize(least, 500);
      view.DisplayDate(QDate(2027, month, 3));
      EXPECT_EQ(view.ShownMonthTitle(), view.MonthTitle());
      for (const auto& cell : view.Cells())
        EXPECT_GE(cell.rect.width() - 5, numberWidth) << qPrintable(cell.date.toString());
      view.resize(least - 1, 500);
      oneCutANarrower = oneCutANarrower || view.ShownMonthTitle() != view.MonthTitle();
    }
    EXPECT_TRUE(oneCutANarrower) << least;
  }
  QLocale::setDefault(saved);
}

TEST_F(CalendarViewTest, aStyleResetsTheColoursAndTheTextSettings) {
  // Values that no style should give, so that a reset which skipped them would show.
  calendar->MyColors.MonthTitle = QColor(1, 2, 3);
  calendar->MyStyle.EventTextSize = 16;
  calendar->SetStyle(3);
  EXPECT_EQ(calendar->MyColors.MonthTitle, calendarColorsFor(3).MonthTitle);
  // Lightness runs from 0 to 255, so below 64 is plainly a dark background.
  EXPECT_LT(calendar->MyColors.WeekdayBackground.lightness(), 64);
  EXPECT_EQ(calendar->MyStyle.EventTextSize, CalendarTextStyle().EventTextSize);
  calendar->SetStyle(0);
  EXPECT_EQ(calendar->MyColors.WeekdayBackground, QColor(Qt::white));
  EXPECT_EQ(calendar->Style(), 0);
}

// A day's cell is a seventh of the calendar: a title wider than it takes more lines of its
// cell, broken between words, and only a day too full for that elides one.
TEST_F(CalendarViewTest, aLongTitleTakesTheLinesItsCellHasSpare) {
  // Without events, this only sets up the month and the 12 pixel bold text that the measurements
  // below rely on.
  fill({});
  calendar->Freeze(true);
  const QDateTime alone(QDate(2027, 1, 14), QTime(0, 0));
  calendar->AddEvent("1", "Renew passport", "", alone, alone, calendar->MyColors.Today);
  const QDateTime crowded(QDate(2027, 1, 21), QTime(0, 0));
  const QString longTitle = QStringLiteral("Quarterly property tax instalment");
  for (const QString& id : {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
    calendar->AddEvent(id, id == "2" ? longTitle : "Rent", "", crowded, crowded,
                       calendar->MyColors.WeekdayBackground);
  calendar->Freeze(false);
  calendar->Redisplay(false);
  // The crowded day has three events, so it leaves no spare line only while a cell holds exactly
  // three.
  ASSERT_EQ(calendar->Layout().eventCapacity(), 3);
  // Must match the event text set by the fill, or the widths measured here say nothing about the
  // lines drawn.
  QFont font = calendar->font();
  font.setPixelSize(12);
  font.setBold(true);
  const QFontMetrics metrics(font);

  const CalendarDayCell& one = cellOf(QDate(2027, 1, 14));
  ASSERT_EQ(one.shown(), 1);
  // Too wide for one line: a word a line, a word wider than the cell cut with "…", no hyphen.
  const QStringList lines = calendar->ShownEventLines(one, 0);
  ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
  const QStringList words = {QStringLiteral("Renew"), QStringLiteral("passport")};
  for (int i = 0; i < 2; ++i) {
    // Whether "passport" fits a column of about 405 / 7 = 57 points depends on the installed font,
    // so both outcomes pass: the whole word, or a beginning of it before the ellipsis.
    if (lines[i].endsWith(QChar(0x2026)))
      EXPECT_TRUE(words[i].startsWith(lines[i].chopped(1))) << lines[i].toStdString();
    else
      EXPECT_EQ(lines[i], words[i]);
  }
  EXPECT_EQ(calendar->ShownEventTitle(one, 0), lines.join('\n'));
  // Text gets the box's width less 3; every line, cut or whole, has to stay within that.
  const int room = one.eventRects[0].width() - 3;
  for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
  // The whole box answers for the event: a click on its last line opens it.
  EXPECT_EQ(calendar->EventAt(QPoint(one.eventRects[0].center().x(), one.eventRects[0].bottom()))
                ->ID,
            QStringLiteral("1"));

  const CalendarDayCell& full = cellOf(QDate(2027, 1, 21));
  ASSERT_EQ(full.shown(), 3);
  // Makes sure the first box is the long title's before its lines are judged.
  ASSERT_EQ(calendar->Event(full.events[0]).Title, longTitle);
  const QStringList cut = calendar->ShownEventLines(full, 0);
  ASSERT_EQ(cut.size(), 1);
  EXPECT_TRUE(cut[0].endsWith(QChar(0x2026))) << cut[0].toStdString();
  EXPECT_LE(metrics.horizontalAdvance(cut[0]), room);
  EXPECT_EQ(calendar->ShownEventLines(full, 1), QStringList{QStringLiteral("Rent")});

  // Cells narrower than a letter still lay out, a letter a line.
  calendar->resize(49, 533);
  // 49 / 7 leaves 7 points a column. What matters is that wrapping ends and gives some line even
  // when nothing fits.
  const CalendarDayCell& tiny = cellOf(QDate(2027, 1, 14));
  ASSERT_EQ(tiny.shown(), 1);
  EXPECT_FALSE(calendar->ShownEventLines(tiny, 0).isEmpty());

  // The page sets the event font on the style directly: lines wrapped before are not reused.
  calendar->resize(405, 533);
  (void)calendar->ShownEventLines(cellOf(QDate(2027, 1, 14)), 0);
  calendar->MyStyle.EventTextSize = 22;
  calendar->MyStyle.EventLineHeight = 26;
  // The sizes above are plain fields with no setter behind them, so this call follows the change.
  calendar->Redisplay(false);
  font.setPixelSize(22);
  const QFontMetrics larger(font);
  const CalendarDayCell& again = cellOf(QDate(2027, 1, 14));
  ASSERT_GE(again.shown(), 1);
  // Measured with the 22 pixel font: lines kept from the 12 pixel wrapping would be too wide for
  // this room.
  const int roomAgain = again.eventRects[0].width() - 3;
  for (const QString& line : calendar->ShownEventLines(again, 0))
    EXPECT_LE(larger.horizontalAdvance(line), roomAgain) << line.toStdString();
}

TEST_F(CalendarViewTest, clicksOnEventsAndOnADaysOverflowReportTheClickedEvent) {
  fillBusyMonth();
  QStringList clicked, more;
  calendar->onEventClicked = [&](const CalendarEvent* event) {
    // The event may be null, so it is checked before its id is read.
    clicked << (event ? event->ID : "none");
  };
  bool suppressList = false;
  calendar->onShowMoreEvents = [&](const QDate& day) {
    more << day.toString(Qt::ISODate);
    // The answer decides about the list: false lets it open, true keeps it closed.
    return suppressList;
  };

  const CalendarDayCell& busy = cellOf(QDate(2027, 1, 12));
  ASSERT_EQ(busy.shown(), 3);
  QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, busy.eventRects[1].center());
  EXPECT_EQ(clicked, QStringList{"2"});
  // A press on one event and a release on another is no click.
  QTest::mousePress(calendar.get(), Qt::LeftButton, {}, busy.eventRects[0].center());
  // The press was on event 1 and the release is on event 3 of the same day, so being in one cell
  // is not enough to make a click.
  QTest::mouseRelease(calendar.get(), Qt::LeftButton, {}, busy.eventRects[2].center());
  EXPECT_EQ(clicked.size(), 1);
  // Nothing on an empty spot.
  QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, cellOf(QDate(2027, 1, 27)).rect.center());
  EXPECT_EQ(clicked.size(), 1);

  const CalendarDayCell& full = cellOf(QDate(2027, 1, 20));
  ASSERT_FALSE(full.moreRect.isEmpty());
  // The drawn events come first in the cell's list, so the index equal to their count is the first
  // one left out.
  const QString firstHidden = calendar->Event(full.events[full.shown()]).ID;
  QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, full.moreRect.center());
  EXPECT_EQ(more, QStringList{"2027-01-20"});
  // A click on the indicator reports twice: the day to one callback and its first hidden event to
  // the other.
  EXPECT_EQ(clicked, (QStringList{"2", firstHidden}));
  auto* list = qobject_cast<CalendarDayList*>(calendar->DayList());
  ASSERT_NE(list, nullptr);
  // The list holds the whole day, the events already visible in the cell included.
  EXPECT_EQ(list->Count(), 10);
  EXPECT_EQ(list->Day(), QDate(2027, 1, 20));
  EXPECT_EQ(list->ItemText(0), "Reminder 10");
  list->Choose(9);
  // Ids start at 10, so item 9 is event 19. Choosing it reports a click and closes the list.
  EXPECT_EQ(clicked.last(), "19");
  EXPECT_EQ(calendar->DayList(), nullptr);

  // Answering true keeps the list closed; the click is still reported.
  suppressList = true;
  QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, full.moreRect.center());
  EXPECT_EQ(calendar->DayList(), nullptr);
  // In order: "2", the first hidden event, "19" from the list, and the first hidden event again.
  EXPECT_EQ(clicked.size(), 4);
}

TEST_F(CalendarViewTest, aDoubleClickReportsThePointAndTheEventUnderIt) {
  fillBusyMonth();
  struct Call {
    int x, y;
    QString id;
  };
  std::vector<Call> calls;
  int clicks = 0;
  calendar->onEventClicked = [&](const CalendarEvent*) { ++clicks; };
  calendar->onDoubleClick = [&](int x, int y, const CalendarEvent* event) {
    // An empty id stands for a null event, that is, a double click beside any event.
    calls.push_back({x, y, event ? event->ID : QString()});
    return true;
  };
  const QPoint empty = cellOf(QDate(2027, 1, 27)).rect.center();
  doubleClick(empty);
  ASSERT_EQ(calls.size(), 1u);
  // The point arrives in the calendar's own coordinates, just as it was sent.
  EXPECT_EQ(QPoint(calls[0].x, calls[0].y), empty);
  EXPECT_TRUE(calls[0].id.isEmpty());
  EXPECT_EQ(clicks, 0);

  doubleClick(cellOf(QDate(2027, 1, 4)).eventRects[0].center());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].id, "8");
  EXPECT_EQ(clicks, 2);  // each click of the two is reported
}

TEST_F(CalendarViewTest, hoveringReportsTheEventUnderThePointerAndOffersAHelpTag) {
  fillBusyMonth();
  QStringList moves, tags;
  int exits = 0;
  calendar->onMouseMove = [&](const CalendarEvent* event) { moves << (event ? event->ID : "-"); };
  calendar->onShowHelptag = [&](const QString& text, const CalendarEvent*) {
    // The text is the event's title and, on a line of its own, its second text.
    tags << text;
    return true;
  };
  calendar->onMouseExit = [&] { ++exits; };
  const CalendarDayCell& busy = cellOf(QDate(2027, 1, 12));
  moveTo(busy.eventRects[0].center());
  // One point further on the same event: reported as a move again, but without a second tag.
  moveTo(busy.eventRects[0].center() + QPoint(1, 0));
  // Still inside the day's cell but off its events, so the move carries no event and the next one
  // counts as a fresh arrival.
  moveTo(busy.rect.bottomLeft() + QPoint(3, -2));
  moveTo(busy.eventRects[0].center());
  EXPECT_EQ(moves, (QStringList{"1", "1", "-", "1"}));
  // The tag is offered when the pointer reaches an event, not on every move over it.
  EXPECT_EQ(tags, (QStringList{"Reminder 1\n-25.00", "Reminder 1\n-25.00"}));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(calendar.get(), &leave);
  EXPECT_EQ(exits, 1);
}

TEST_F(CalendarViewTest, thePictureIsTheControlAsShownWithItsChildControls) {
  fillBusyMonth();
  auto* arrow = new QLabel(QString(QChar(0x276E)), calendar.get());
  arrow->setGeometry(6, 9, 31, 20);
  arrow->setAutoFillBackground(true);
  QPalette palette = arrow->palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 0));
  arrow->setPalette(palette);
  arrow->show();

  const QImage picture = calendar->ExportAsPicture();
  EXPECT_EQ(picture.size(), calendar->size());
  EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
  EXPECT_EQ(picture.depth(), 32);
  // Two points in from the label's corner at 6, 9, where its red background shows; the picture
  // must therefore include child widgets.
  EXPECT_EQ(picture.pixelColor(8, 11), QColor(255, 0, 0));
  const QRect ordinary = cellOf(QDate(2027, 1, 27)).rect;  // an empty day
  EXPECT_EQ(picture.pixelColor(ordinary.center()), calendar->MyColors.WeekdayBackground);
  const QRect todays = cellOf(Clock::today()).rect;
  // Taken 3 points in from the corner to stay off the grid line.
  EXPECT_EQ(picture.pixelColor(todays.bottomRight() - QPoint(3, 3)), calendar->MyColors.Today);
}

TEST_F(CalendarViewTest, lightAndDarkWithAndWithoutWeekNumbersDrawTheirOwnColours) {
  // Set CW_CALENDAR_SHOTS to a folder to keep the pictures for a look.
  const QString shots = qEnvironmentVariable("CW_CALENDAR_SHOTS");
  // The page's month arrows, inside the calendar's title band.
  for (auto [text, x, w] : {std::tuple{0x276E, 6, 31}, std::tuple{0x276F, 405 - 5 - 26, 26}}) {
    auto* arrow = new QLabel(QString(QChar(text)), calendar.get());
    QFont font = arrow->font();
    font.setBold(true);
    font.setPixelSize(20);
    arrow->setFont(font);
    arrow->setStyleSheet("color: #B3B3B3");
    arrow->setAlignment(x < 100 ? Qt::AlignLeft : Qt::AlignRight);
    arrow->setGeometry(x, 9, w, 20);
    arrow->show();
  }
  for (bool dark : {false, true}) {
    for (bool weekNumbers : {false, true}) {
      fillBusyMonth(dark);
      // Has to follow the fill, which turns week numbers off each time.
      calendar->DisplayWeeknumber(weekNumbers);
      const QImage picture = calendar->ExportAsPicture();
      const QRect empty = cellOf(QDate(2027, 1, 27)).rect;
      EXPECT_EQ(picture.pixelColor(empty.center()),
                calendarColorsFor(dark ? 3 : 0).WeekdayBackground);
      // 27 December is the first cell of the first row. Its left edge lies beyond 20 only when a
      // column of week numbers stands before it.
      EXPECT_EQ(cellOf(QDate(2026, 12, 27)).rect.left() > 20, weekNumbers);
      // Opens the list directly, without a click on the indicator.
      calendar->ShowDayList(QDate(2027, 1, 20));
      auto* list = qobject_cast<CalendarDayList*>(calendar->DayList());
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->Count(), 10);
      EXPECT_EQ(list->palette().color(QPalette::Base), calendar->MyColors.WeekdayBackground);
      // The pictures are only for looking at; nothing is compared with them, and without the
      // variable none are written.
      if (!shots.isEmpty()) {
        const QString name = QString("calendar-%1-%2")
                                 .arg(dark ? "dark" : "light")
                                 .arg(weekNumbers ? "weeks" : "plain");
        picture.save(QDir(shots).filePath(name + ".png"));
        list->grab().save(QDir(shots).filePath(name + "-daylist.png"));
      }
      // Closed before the next round's fill deletes the events it lists.
      list->hide();
    }
  }
}

}  // namespace
