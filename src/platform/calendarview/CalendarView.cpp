// The calendar view widget: state, drawing, and the mouse handling that turns clicks, double
// clicks and hovering into the owner's handlers.
#include "CalendarView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "platform/calendarview/CalendarDayList.h"
#include "platform/calendarview/EventTextLines.h"
#include "platform/services/Clock.h"

namespace Platform {

namespace {

// The month names of the locale the weekday names come from, so the title and the row of days
// under it read in one language.
QStringList localeMonthNames() {
  const QLocale locale;
  QStringList list;
  // QLocale counts months from 1, so January lands at index 0, which is why MonthTitle looks a
  // name up with month() - 1.
  for (int month = 1; month <= 12; ++month)
    list << locale.standaloneMonthName(month, QLocale::LongFormat);
  return list;
}

// Measuring and drawing both get their fonts here, so a width found in advance matches the text as
// painted. Sizes below 1 are raised to 1, because QFont refuses a pixel size of zero or less.
QFont pixelFont(const QFont& base, int pixels, bool bold) {
  QFont font = base;
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  return font;
}

// Qt counts Monday as 1 and Sunday as 7, so 6 and 7 are the weekend. FirstDayOfWeek uses another
// numbering, in which Sunday is 1.
bool isWeekend(int qtDayOfWeek) { return qtDayOfWeek >= 6; }

// Copies an event for a handler, which may change the calendar's events while it runs.
std::optional<CalendarEvent> copyOf(const std::vector<CalendarEvent>& events, int index) {
  // An index of -1 stands for no event and gives an empty result, which the mouse handlers turn
  // into a null pointer for the owner.
  if (index < 0 || index >= int(events.size())) return std::nullopt;
  return events[index];
}

// The room of an event's title inside its box.
QRect eventTextRect(const QRect& box) { return box.adjusted(2, 0, -1, 0); }

}  // namespace

CalendarView::CalendarView(QWidget* parent) : QWidget(parent) {
  mMonthNames = localeMonthNames();
  mDisplayDate = Clock::today();
  SetStyle(CalendarStyleLight);
  // Without tracking, Qt sends move events only while a button is held, and hovering would neither
  // show help tags nor reach onMouseMove.
  setMouseTracking(true);
  // Qt no longer clears the widget before painting, so paintEvent has to cover the whole rectangle
  // itself, frozen or not.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

CalendarView::~CalendarView() = default;

// ---- Events ----

void CalendarView::AddEvent(const CalendarEvent& event) {
  // Growing the vector can move its elements, so pointers obtained from EventsOn, EventAt or Event
  // may dangle after an event is added.
  mEvents.push_back(event);
  changed();
}

void CalendarView::AddEvent(CalendarEvent&& event) {
  mEvents.push_back(std::move(event));
  changed();
}

void CalendarView::AddEvent(const QString& id, const QString& title, const QString& location,
                            const QDateTime& start, const QDateTime& end, const QColor& color) {
  CalendarEvent event;
  event.ID = id;
  event.Title = title;
  event.Location = location;
  event.StartDate = start;
  event.EndDate = end;
  event.EventColor = color;
  AddEvent(event);
}

void CalendarView::DeleteAllEvents() {
  mEvents.clear();
  // The hover state is an index into the vector just emptied. The day list's rows report indexes
  // into it as well, so the list is hidden too.
  mHoverEvent = -1;
  if (mDayList) mDayList->hide();
  changed();
}

std::vector<const CalendarEvent*> CalendarView::EventsOn(const QDate& day) const {
  // Ordered as a cell orders them, also for days outside the displayed month.
  MonthLayoutOptions options = Layout().options();
  // Laying out the month of the asked day puts that day inside the grid even when the calendar
  // shows another month. The other options stay those in use.
  options.displayDate = day;
  const MonthLayout layout(options);
  const std::vector<CalendarDayCell> cells = layout.placeEvents(mEvents);
  std::vector<const CalendarEvent*> result;
  // Cells follow one another day by day from firstDay, so the distance in days is the cell's
  // index. In a grid starting on 25 February 2024, 15 March is at offset 19. The pointers returned
  // refer into mEvents.
  const qint64 offset = layout.firstDay().daysTo(day);
  if (offset >= 0 && offset < qint64(cells.size()))
    for (int index : cells[offset].events) result.push_back(&mEvents[index]);
  return result;
}

// ---- Display ----

void CalendarView::changed() {
  // Three caches depend on the settings and events: the cells, the event text size and the
  // picture. They are marked stale even while frozen, so the first paint after thawing takes in
  // everything gathered. update() only schedules a paint, so a run of changes normally costs one
  // drawing.
  mStale = true;
  mEventSizeValid = false;
  mPictureStale = true;
  if (!mFrozen) update();
}

void CalendarView::Freeze(bool frozen) {
  if (mFrozen == frozen) return;
  mFrozen = frozen;
  // changed() requests no paint while frozen, so thawing has to. paintEvent then redraws if the
  // picture went stale in the meantime.
  if (!frozen) update();
}

void CalendarView::DisplayDate(const QDate& date) {
  // An invalid date is ignored, so the calendar keeps its last usable month. Setting the same date
  // again costs no new layout.
  if (!date.isValid() || date == mDisplayDate) return;
  mDisplayDate = date;
  changed();
}

void CalendarView::Scroll(int months, int /*days*/) {
  if (months == 0) return;
  // Counting from the 1st keeps the day from being clamped in a shorter month: from 31 January,
  // one month on is 1 February, and one month back is 1 December.
  DisplayDate(QDate(mDisplayDate.year(), mDisplayDate.month(), 1).addMonths(months));
}

// MyColors and MyStyle are plain public fields that nobody watches, so their new values are picked
// up by marking everything stale here.
void CalendarView::Redisplay(bool /*eraseBackground*/) { changed(); }

void CalendarView::SetStyle(int style) {
  mStyle = style;
  // Both settings are replaced whole, so an owner's own adjustments to them have to come after
  // this call.
  MyColors = calendarColorsFor(style);
  MyStyle = calendarTextStyleFor(style);
  changed();
}

void CalendarView::ViewType(int type) {
  mViewType = type;
  changed();
}

void CalendarView::Border(bool on) {
  mBorder = on;
  changed();
}

void CalendarView::DisplayWeeknumber(bool on) {
  mWeekNumbers = on;
  changed();
}

void CalendarView::UseISOWeekNumber(bool on) {
  mIsoWeekNumbers = on;
  changed();
}

void CalendarView::AdaptWeeksPerMonth(bool on) {
  mAdaptive = on;
  changed();
}

void CalendarView::FirstDayOfWeek(int day) {
  mFirstDayOfWeek = day >= 1 && day <= 7 ? day : 1;
  changed();
}

void CalendarView::ColorWeekend(bool on) {
  mColorWeekend = on;
  changed();
}

void CalendarView::MonthNames(const QStringList& names) {
  // The title looks its month up by position, so a list that isn't exactly twelve names long is
  // ignored and the current names stay.
  if (names.size() != 12) return;
  mMonthNames = names;
  // From here on changeEvent leaves the names alone when the language or locale changes.
  mOwnMonthNames = true;
  changed();
}

void CalendarView::KeepTitleClear(int left, int right) {
  mTitleClearLeft = left;
  mTitleClearRight = right;
  update();
}

QString CalendarView::ShownMonthTitle() const {
  // Room, font and eliding are the same as in draw(), which is what makes this the title on
  // screen. A change to one needs the same change in the other.
  const QRect room = TitleRoom(Layout().titleRect(), mTitleClearLeft, mTitleClearRight);
  return QFontMetrics(pixelFont(font(), MyStyle.MonthTitleSize, true))
      .elidedText(MonthTitle(), Qt::ElideRight, room.width());
}

int CalendarView::LeastWidth() const {
  const int borders = mBorder ? 2 : 0;
  const QFontMetrics title(pixelFont(font(), MyStyle.MonthTitleSize, true));
  const QDate shown = mDisplayDate.isValid() ? mDisplayDate : Clock::today();
  // All twelve names are measured, not just the shown one, so the result stays the same while
  // scrolling within a year.
  int widestTitle = 0;
  for (const QString& month : mMonthNames)
    widestTitle = std::max(widestTitle, title.horizontalAdvance(month + QLatin1Char(' ') +
                                                                QString::number(shown.year())));
  // The title is centred, so the larger end counts on both sides. With 30 kept clear on the left,
  // 24 on the right and a widest title of 120, the need is 120 + 2 * 30 = 180. The 0 keeps
  // negative ends from shrinking it.
  const int titleNeed = widestTitle + 2 * std::max({mTitleClearLeft, mTitleClearRight, 0});
  // A number stands 5 points in from its cell's right edge (as it is drawn); a weekday's name
  // keeps 2 points either side (as WeekdayName fits it).
  const QFontMetrics number(pixelFont(font(), MyStyle.DayNumberSize, true));
  const QFontMetrics weekday(pixelFont(font(), MyStyle.WeekdayNameSize, false));
  const QLocale locale;
  int column = 0;
  for (int day = 1; day <= 31; ++day)
    column = std::max(column, number.horizontalAdvance(QString::number(day)) + 5);
  for (int day = 1; day <= 7; ++day)
    column =
        std::max(column, weekday.horizontalAdvance(locale.dayName(day, QLocale::NarrowFormat)) + 4);
  // Layout() leaves weekNumberWidth at its default, so a default-built options object gives the
  // width really used, without depending on the widget's present size.
  const int numbers = mWeekNumbers ? MonthLayoutOptions().weekNumberWidth : 0;
  // Title and columns share the same width, so the larger need wins. With a border, a title need
  // of 180 and columns of 22 without week numbers, that is 2 + max(180, 154) = 182.
  return borders + std::max(titleNeed, 7 * column + numbers);
}

QString CalendarView::MonthTitle() const {
  const QDate shown = mDisplayDate.isValid() ? mDisplayDate : Clock::today();
  return mMonthNames.value(shown.month() - 1) + QLatin1Char(' ') + QString::number(shown.year());
}

QString CalendarView::WeekdayName(int column, int width) const {
  // One form for every column, the longest that fits them all, so the row reads evenly.
  const QLocale locale;
  const QFontMetrics metrics(pixelFont(font(), MyStyle.WeekdayNameSize, false));
  const MonthLayout layout = Layout();
  for (QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
    bool fits = true;
    // One name that is too wide rejects the form for all seven columns: if "Wednesday" doesn't
    // fit, "Friday" is shortened as well. The comma is dropped before measuring because it is also
    // dropped from the name returned.
    for (int day = 1; day <= 7 && fits; ++day) {
      QString name = locale.dayName(day, format);
      name.remove(QLatin1Char(','));
      fits = metrics.horizontalAdvance(name) <= width - 4;
    }
    if (fits) return locale.dayName(layout.dayOfWeekOf(column), format).remove(QLatin1Char(','));
  }
  // The narrow form is the last resort and is returned unmeasured. LeastWidth reserves the room it
  // needs.
  return locale.dayName(layout.dayOfWeekOf(column), QLocale::NarrowFormat);
}

QString CalendarView::HelpTagText(const CalendarEvent& event) {
  return event.Location.isEmpty() ? event.Title : event.Title + QLatin1Char('\n') + event.Location;
}

// ---- Geometry ----

MonthLayout CalendarView::Layout() const {
  // The layout is computed afresh on each call from the present size and settings. A first pass
  // with the designed line height gives the day widths, from which the event text size follows; a
  // second pass is made only if that size came out smaller.
  MonthLayoutOptions options;
  options.size = size();
  options.displayDate = mDisplayDate;
  options.firstDayOfWeek = mFirstDayOfWeek;
  options.adaptiveWeeks = mAdaptive;
  options.weekNumbers = mWeekNumbers;
  options.isoWeekNumbers = mIsoWeekNumbers;
  options.border = mBorder;
  options.eventLineHeight = MyStyle.EventLineHeight;
  options.eventSpacing = MyStyle.EventSpacing;
  // Each band grows with its text above a floor: day numbers of size 9 or less get 16 pixels, size
  // 12 gets 19.
  options.dayNumberHeight = std::max(16, MyStyle.DayNumberSize + 7);
  options.weekdayHeight = std::max(18, MyStyle.WeekdayNameSize + 11);
  options.titleHeight = std::max(38, MyStyle.MonthTitleSize + 21);
  const MonthLayout designed(options);
  // A smaller event text takes lines as much lower, so a day holds the events it shows.
  const int shown = eventTextSizeIn(designed);
  // The second condition also keeps the division below from dividing by zero.
  if (shown == MyStyle.EventTextSize || MyStyle.EventTextSize <= 0) return designed;
  // The line height shrinks in proportion to the text, rounded to nearest by adding half the
  // divisor. With lines of 15 designed for size 12 and text shown at 10, this is (150 + 6) / 12 =
  // 13.
  options.eventLineHeight =
      std::max(1, (MyStyle.EventLineHeight * shown + MyStyle.EventTextSize / 2) /
                      MyStyle.EventTextSize);
  return MonthLayout(options);
}

int CalendarView::eventTextSizeIn(const MonthLayout& layout) const {
  // A single size serves all days, so the narrowest column decides it.
  int narrowest = std::numeric_limits<int>::max();
  for (int column = 0; column < 7; ++column)
    narrowest = std::min(narrowest, layout.cellRect(0, column).width());
  // A column 80 wide leaves 76 after the 4 taken here, and eventTextRect takes 3 more, so the text
  // has 73.
  const int room = eventTextRect(QRect(0, 0, std::max(0, narrowest - 4), 1)).width();
  // The page sets MyStyle directly: its size and weight are in the key with the day's width.
  const std::array<int, 3> key{room, MyStyle.EventTextSize, MyStyle.EventBold ? 1 : 0};
  // The titles aren't part of the key. They are covered by changed(), which clears mEventSizeValid
  // whenever events are added or deleted.
  if (mEventSizeValid && key == mEventSizeKey) return mEventSize;
  QStringList titles;
  for (const CalendarEvent& event : mEvents) titles << event.Title;
  // Repeated titles would give the same measurement, so each distinct one is tried once.
  titles.removeDuplicates();
  const QFont base = font();
  mEventSize = EventTextSizeFor(
      titles,
      [&](const QString& text, int size) {
        return QFontMetrics(pixelFont(base, size, MyStyle.EventBold)).horizontalAdvance(text);
      },
      room, MyStyle.EventTextSize, kLeastEventTextSize);
  mEventSizeKey = key;
  mEventSizeValid = true;
  return mEventSize;
}

// Layout() is called for its side effect: it runs eventTextSizeIn, which brings mEventSize up to
// date for the present width and style.
int CalendarView::ShownEventTextSize() const {
  (void)Layout();
  return mEventSize;
}

const std::vector<CalendarDayCell>& CalendarView::Cells() const {
  if (mStale) {
    // Layout() has to come before placing the events, because it settles mEventSize, which
    // wrappedTitle uses for its font and its key.
    const MonthLayout layout = Layout();
    // The callback tells the layout how many lines a title takes at a given box width, so that box
    // heights can follow the text. ShownEventLines later wraps to the line count the box was
    // actually given.
    mCells = layout.placeEvents(mEvents, [&](int event, int width) {
      return int(wrappedTitle(mEvents[size_t(event)].Title,
                              eventTextRect(QRect(0, 0, width, 1)).width(), 0)
                     .size());
    });
    mStale = false;
  }
  // The reference is to the cache, whose contents are replaced at the next rebuild. A caller that
  // runs owner handlers in between has to copy what it needs, as clickAt does.
  return mCells;
}

CalendarHit CalendarView::HitTest(const QPoint& point) const {
  // The layout is new while the cells may be cached. They describe the same grid because
  // resizeEvent and changed() both mark the cells stale.
  return Layout().hitTest(Cells(), point);
}

const CalendarEvent* CalendarView::EventAt(const QPoint& point) const {
  const CalendarHit hit = HitTest(point);
  return hit.kind == CalendarHit::Event ? &mEvents[hit.event] : nullptr;
}

QString CalendarView::ShownEventTitle(const CalendarDayCell& cell, int index) const {
  return ShownEventLines(cell, index).join(QLatin1Char('\n'));
}

QStringList CalendarView::ShownEventLines(const CalendarDayCell& cell, int index) const {
  // The index counts the events shown in this cell, not those in mEvents; cell.events translates
  // it. The rectangles and line counts run parallel to the shown events.
  if (index < 0 || index >= cell.shown()) return {};
  return wrappedTitle(mEvents[size_t(cell.events[size_t(index)])].Title,
                      eventTextRect(cell.eventRects[size_t(index)]).width(),
                      cell.eventLines[size_t(index)]);
}

const QStringList& CalendarView::wrappedTitle(const QString& title, int width, int maxLines) const {
  // The event font's size and weight are in the key: the page sets them on MyStyle directly.
  const auto unit = [](int n) { return QChar(char16_t(qBound(0, n, 0xFFFF))); };
  // Four single UTF-16 units come first, then the title, so the numbers can't run into the text
  // and two different requests can't share a key within the clamped range. The font family isn't
  // in it, hence forgetWrappedTitles on a font change.
  QString key;
  key.reserve(title.size() + 4);
  key.append(unit(width)).append(unit(maxLines)).append(unit(mEventSize));
  key.append(unit(MyStyle.EventBold ? 1 : 0)).append(title);
  auto found = mWrapped.constFind(key);
  if (found != mWrapped.constEnd()) return *found;
  // Bounded: a calendar scrolled through years of distinct titles does not keep them all.
  if (mWrapped.size() >= 4096) mWrapped.clear();
  const QFontMetrics metrics(pixelFont(font(), mEventSize, MyStyle.EventBold));
  // The returned reference points into the hash, which the next call may clear or rearrange.
  // Callers copy the list or read its size at once.
  return *mWrapped.insert(key, EventTextLines(title, metrics, width, maxLines));
}

void CalendarView::forgetWrappedTitles() { mWrapped.clear(); }

void CalendarView::resizeEvent(QResizeEvent* event) {
  // Only the cells need marking. The event text size notices a new width through its key, and
  // paintEvent compares the picture's size itself.
  mStale = true;
  QWidget::resizeEvent(event);
}

void CalendarView::changeEvent(QEvent* event) {
  if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) &&
      !mOwnMonthNames)
    mMonthNames = localeMonthNames();
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::LanguageChange) {
    // Titles wrapped with the old font would otherwise still be found under the same key.
    forgetWrappedTitles();
    changed();
  }
  QWidget::changeEvent(event);
}

// ---- Drawing ----

void CalendarView::draw(QPainter& painter) const {
  const MonthLayout layout = Layout();
  const std::vector<CalendarDayCell>& cells = Cells();
  const QDate today = Clock::today();
  const QFont base = font();

  // This covers the full widget, so nothing of an earlier drawing remains in the reused picture.
  // Cell fills, grid lines and texts go on top in that order, with the border last.
  painter.fillRect(rect(), MyColors.WeekdayBackground);
  painter.fillRect(layout.titleRect(), MyColors.HeaderBackground);
  // The band spans the title's full width, so it also colours the corner above the week numbers,
  // which no weekday column covers.
  const QRect weekdayBand = layout.weekdayRect(0).united(layout.weekdayRect(6));
  painter.fillRect(QRect(layout.titleRect().left(), weekdayBand.top(), layout.titleRect().width(),
                         weekdayBand.height()),
                   MyColors.HeaderBackground);

  painter.setFont(pixelFont(base, MyStyle.MonthTitleSize, true));
  painter.setPen(MyColors.MonthTitle);
  const QRect titleRoom = TitleRoom(layout.titleRect(), mTitleClearLeft, mTitleClearRight);
  painter.drawText(titleRoom, Qt::AlignCenter,
                   painter.fontMetrics().elidedText(MonthTitle(), Qt::ElideRight, titleRoom.width()));

  painter.setFont(pixelFont(base, MyStyle.WeekdayNameSize, false));
  painter.setPen(MyColors.WeekdayName);
  for (int column = 0; column < 7; ++column) {
    const QRect cell = layout.weekdayRect(column);
    painter.drawText(cell, Qt::AlignCenter, WeekdayName(column, cell.width()));
  }

  // Day cells.
  auto cellFill = [&](const CalendarDayCell& cell) {
    // Today is tested first, so it keeps its own colour on a weekend too.
    if (cell.date == today) return MyColors.Today;
    if (mColorWeekend && isWeekend(cell.date.dayOfWeek())) return MyColors.WeekendBackground;
    return MyColors.WeekdayBackground;
  };
  for (const CalendarDayCell& cell : cells) {
    const QColor fill = cellFill(cell);
    if (fill != MyColors.WeekdayBackground) painter.fillRect(cell.rect, fill);
  }

  // Grid lines: one above every row and left of every column but the first.
  painter.setPen(QPen(MyColors.GridLine, 1));
  const QRect grid = layout.gridRect();
  // With week numbers on, the row lines start further left so that they separate the numbers as
  // well.
  const int gridLeft = mWeekNumbers ? grid.left() - layout.options().weekNumberWidth : grid.left();
  for (int row = 0; row < layout.rows(); ++row) {
    const int y = layout.cellRect(row, 0).top();
    painter.drawLine(gridLeft, y, grid.right(), y);
  }
  for (int column = 1; column < 7; ++column) {
    const int x = layout.cellRect(0, column).left();
    painter.drawLine(x, grid.top(), x, grid.bottom());
  }
  if (mWeekNumbers) painter.drawLine(grid.left(), grid.top(), grid.left(), grid.bottom());

  if (mWeekNumbers) {
    painter.setFont(pixelFont(base, MyStyle.DayNumberSize, false));
    painter.setPen(MyColors.WeekNumber);
    for (int row = 0; row < layout.rows(); ++row) {
      const QRect band = layout.weekNumberRect(row).adjusted(0, 2, 0, 0);
      // A row is numbered by the date in its first column, so the number depends on the first day
      // of the week.
      const int number = MonthLayout::weekNumber(layout.dateOf(row, 0), mIsoWeekNumbers);
      painter.drawText(
          QRect(band.left(), band.top(), band.width(), layout.options().dayNumberHeight),
          Qt::AlignCenter, QString::number(number));
    }
  }

  // Day numbers, events and overflow indicators.
  const QFont numberFont = pixelFont(base, MyStyle.DayNumberSize, false);
  const QFont todayFont = pixelFont(base, MyStyle.DayNumberSize, true);
  const int eventSize = ShownEventTextSize();
  const QFont eventFont = pixelFont(base, eventSize, MyStyle.EventBold);
  const QFont moreFont = pixelFont(base, eventSize, true);
  const QFontMetrics moreMetrics(moreFont);
  const int numberHeight = layout.options().dayNumberHeight;
  const int eventLine = layout.options().eventLineHeight;
  for (const CalendarDayCell& cell : cells) {
    painter.setFont(cell.date == today ? todayFont : numberFont);
    painter.setPen(cell.inMonth ? MyColors.DayNumber : MyColors.DayNumberOtherMonth);
    painter.drawText(
        QRect(cell.rect.left(), cell.rect.top() + 1, cell.rect.width() - 5, numberHeight - 1),
        Qt::AlignRight | Qt::AlignVCenter, QString::number(cell.date.day()));

    painter.setFont(eventFont);
    for (int i = 0; i < cell.shown(); ++i) {
      const CalendarEvent& event = mEvents[cell.events[i]];
      const QRect box = cell.eventRects[i];
      // An event in its cell's own colour (as the reminders page colours them) needs no box.
      if (event.EventColor != cellFill(cell)) {
        // Smoothing is on just for the rounded corners, and off again afterwards so later straight
        // lines stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(event.EventColor);
        painter.drawRoundedRect(QRectF(box), 3, 3);
        painter.setRenderHint(QPainter::Antialiasing, false);
      }
      // Lightness runs from 0 to 255 as the mean of the strongest and weakest channel. A pale
      // (200, 220, 240) gives 220 and takes EventText; a navy (0, 0, 128) gives 64 and takes
      // EventTextOnDark.
      painter.setPen(event.EventColor.lightness() >= 140 ? MyColors.EventText
                                                         : MyColors.EventTextOnDark);
      const QRect text = eventTextRect(box);
      const QStringList lines = ShownEventLines(cell, i);
      for (int line = 0; line < lines.size(); ++line)
        painter.drawText(QRect(text.left(), text.top() + line * eventLine, text.width(), eventLine),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[line]);
    }
    if (!cell.moreRect.isEmpty()) {
      painter.setFont(moreFont);
      painter.setPen(MyColors.MoreEvents);
      const QRect text = cell.moreRect.adjusted(3, 0, -2, 0);
      QString more = tr("+%1 more").arg(cell.hidden());
      // Translations differ in length, so the width is measured with the bold font used for
      // drawing. Where "+3 more" is too wide, "+3" is drawn.
      if (moreMetrics.horizontalAdvance(more) > text.width())
        more = QStringLiteral("+%1").arg(cell.hidden());
      painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, more);
    }
  }

  if (mBorder) {
    painter.setPen(QPen(MyColors.Border, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline of a QRect reaches one pixel past its right and bottom edges, so the
    // rectangle is made smaller by one to keep those sides visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void CalendarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  // The picture is kept in device pixels for a sharp result: 300 by 200 at a ratio of 1.5 is 450
  // by 300. Its ratio is set to match, so draw() works in widget coordinates.
  const QSize pixels = size() * ratio;
  if (mFrozen && !mExporting) {
    // Keep showing the last complete drawing (none before the first) until the owner thaws it.
    painter.fillRect(rect(), MyColors.WeekdayBackground);
    if (!mPicture.isNull()) painter.drawImage(QPoint(0, 0), mPicture);
    return;
  }
  if (mPicture.size() != pixels || mPictureStale || mExporting) {
    if (mPicture.size() != pixels) {
      mPicture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
      mPicture.setDevicePixelRatio(ratio);
    }
    // This second painter ends with the block, so the picture is finished before it is copied to
    // the widget.
    QPainter picture(&mPicture);
    draw(picture);
    mPictureStale = false;
  }
  painter.drawImage(QPoint(0, 0), mPicture);
}

QImage CalendarView::ExportAsPicture() {
  QImage image(size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // render() calls paintEvent before it returns. The flag makes that paint draw the present state
  // even if the calendar is frozen or its picture is up to date.
  mExporting = true;
  render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  mExporting = false;
  return image;
}

// ---- Mouse ----

void CalendarView::reportClick(int index) {
  // The handler receives a pointer to this local copy, which stays valid if the handler deletes
  // events but ends when this function returns.
  const std::optional<CalendarEvent> event = copyOf(mEvents, index);
  if (event && onEventClicked) onEventClicked(&*event);
}

void CalendarView::clickAt(const QPoint& point) {
  const CalendarHit hit = HitTest(point);
  if (hit.kind == CalendarHit::Event) {
    reportClick(hit.event);
  } else if (hit.kind == CalendarHit::MoreEvents) {
    const qint64 offset = Layout().firstDay().daysTo(hit.date);
    // The cell is copied because the handler below may change events and cause mCells to be
    // rebuilt. With 5 events of which 3 are shown, events[3] is the one reported.
    const CalendarDayCell cell = Cells()[offset];
    const QPointer<CalendarView> alive(this);
    // With no handler set the answer counts as false, and the day list opens.
    const bool suppressList = onShowMoreEvents && onShowMoreEvents(hit.date);
    if (!alive) return;
    if (!suppressList) ShowDayList(hit.date);
    // The indicator stands for the events it hides; the first of them is the one reported.
    if (cell.hidden() > 0) reportClick(cell.events[cell.shown()]);
  }
}

void CalendarView::mousePressEvent(QMouseEvent* event) {
  // Another button stores an empty hit, so its release can't complete a click.
  mPress = event->button() == Qt::LeftButton ? HitTest(event->position().toPoint()) : CalendarHit();
  QWidget::mousePressEvent(event);
}

void CalendarView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && mPress.kind != CalendarHit::Nothing) {
    const CalendarHit hit = HitTest(event->position().toPoint());
    // Press and release must land on the same target. Pressing one event and letting go over
    // another does nothing, while moving within one event still counts.
    const bool same =
        hit.kind == mPress.kind && hit.date == mPress.date && hit.event == mPress.event;
    mPress = CalendarHit();
    if (same) {
      // A handler may close the window that holds the calendar.
      const QPointer<CalendarView> alive(this);
      clickAt(event->position().toPoint());
      // The base class would otherwise be called on a destroyed widget.
      if (!alive) return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void CalendarView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  const QPoint point = event->position().toPoint();
  // The release that follows is a second click, as it is for any click.
  mPress = HitTest(point);
  // A double click on an event therefore reaches the owner as onEventClicked, onDoubleClick and
  // onEventClicked again, the last from the closing release.
  const std::optional<CalendarEvent> under =
      copyOf(mEvents, mPress.kind == CalendarHit::Event ? mPress.event : -1);
  if (onDoubleClick) onDoubleClick(point.x(), point.y(), under ? &*under : nullptr);
  // Month view has no view of its own to change to, whatever the answer.
}

void CalendarView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const CalendarHit hit = HitTest(point);
  const int index = hit.kind == CalendarHit::Event ? hit.event : -1;
  const std::optional<CalendarEvent> under = copyOf(mEvents, index);
  // The help tag is decided when the pointer enters a different event, not on every move within
  // it. onMouseMove below runs on each move.
  if (index != mHoverEvent) {
    mHoverEvent = index;
    if (under) {
      const QString text = HelpTagText(*under);
      const bool suppress = onShowHelptag && onShowHelptag(text, &*under);
      if (!suppress) {
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
        mHelpTagShown = true;
      }
    } else if (mHelpTagShown) {
      QToolTip::hideText();
      mHelpTagShown = false;
    }
  }
  const QPointer<CalendarView> alive(this);
  if (onMouseMove) onMouseMove(under ? &*under : nullptr);
  if (alive) QWidget::mouseMoveEvent(event);
}

void CalendarView::leaveEvent(QEvent* event) {
  // Forgetting the event lets its tag appear again when the pointer comes back to it.
  mHoverEvent = -1;
  if (mHelpTagShown) {
    QToolTip::hideText();
    mHelpTagShown = false;
  }
  const QPointer<CalendarView> alive(this);
  if (onMouseExit) onMouseExit();
  if (alive) QWidget::leaveEvent(event);
}

// ---- The day list ----

void CalendarView::ShowDayList(const QDate& day) {
  if (!mDayList) {
    mDayList = new CalendarDayList(this);
    // The list hands back the index it was filled with, which is a position in mEvents, so a
    // choice there goes the same way as a click in a cell.
    mDayList->onChosen = [this](int index) { reportClick(index); };
  }
  std::vector<std::pair<int, CalendarEvent>> events;
  // EventsOn returns pointers into mEvents, so subtracting the start of the vector gives each
  // event's index. The list gets the index with a copy of the event.
  for (const CalendarEvent* event : EventsOn(day))
    events.emplace_back(int(event - mEvents.data()), *event);
  mDayList->Fill(day, events, MyColors, MyStyle);
  QRect cell = Layout().cellRect(day);
  // A day without a cell in the shown grid gives an empty rectangle, and the list then opens from
  // the middle of the calendar.
  if (cell.isEmpty()) cell = QRect(rect().center(), QSize(1, 1));
  // QRect::bottom() is the last row inside the cell, so one more is the first row below it: a cell
  // at 100 with height 80 puts the list at 180.
  mDayList->move(mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
  mDayList->show();
}

QWidget* CalendarView::DayList() const {
  // The list object is kept for reuse after it closes, so a hidden one counts as none.
  return mDayList && mDayList->isVisible() ? mDayList.data() : nullptr;
}

}  // namespace Platform
