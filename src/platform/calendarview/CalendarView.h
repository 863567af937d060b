// CalendarView: a month calendar holding events. It shows the month of its display date in week
// rows (from Sunday by default, as many rows as the month spans), with the month title, the
// locale's weekday names and each day's events; a day with more events than its cell holds shows
// an overflow indicator that opens the calendar's own list of that day's events. Frozen, it keeps
// its last picture until it is thawed. Owners may place their own controls inside it (the page's
// month arrows sit in the title band's corners).
#pragma once

#include <QDate>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "platform/calendarview/CalendarEvent.h"
#include "platform/calendarview/CalendarStyle.h"
#include "platform/calendarview/MonthLayout.h"

namespace Platform {

class CalendarDayList;

class CalendarView : public QWidget {
  Q_OBJECT

 public:
  enum ViewTypes { ViewMonthPicker = 0, ViewWeek = 1, ViewMonth = 2 };

  explicit CalendarView(QWidget* parent = nullptr);
  ~CalendarView() override;

  // ---- Events ----
  // Appends a copy; events with equal ids are all kept.
  void AddEvent(const CalendarEvent& event);
  void AddEvent(CalendarEvent&& event);
  void AddEvent(const QString& id, const QString& title, const QString& location,
                const QDateTime& start, const QDateTime& end, const QColor& color);
  void DeleteAllEvents();
  int EventCount() const { return int(mEvents.size()); }
  const CalendarEvent& Event(int index) const { return mEvents.at(index); }
  // The visible events covering a day, in the order the day's cell shows them.
  std::vector<const CalendarEvent*> EventsOn(const QDate& day) const;

  // ---- Display ----
  // While frozen, changes are gathered and the calendar keeps showing its last picture.
  bool Freeze() const { return mFrozen; }
  void Freeze(bool frozen);
  QDate DisplayDate() const { return mDisplayDate; }
  void DisplayDate(const QDate& date);
  void DisplayDate(const QDateTime& date) { DisplayDate(date.date()); }
  // In month view moves the display date to the 1st of the month `months` away; the second
  // amount belongs to the day views and is ignored here. Scroll(0, 0) changes nothing.
  void Scroll(int months, int days);
  // Redraws (unless frozen); eraseBackground is accepted for callers and changes nothing.
  void Redisplay(bool eraseBackground = false);

  // Resets MyColors and MyStyle to a style: 0 light, 3 dark (1 and 2 are light as well).
  void SetStyle(int style);
  int Style() const { return mStyle; }
  // The colour and text settings; change them, then Redisplay.
  CalendarColors MyColors;
  CalendarTextStyle MyStyle;

  // Every view type draws the month view; the others are kept for callers that set them.
  int ViewType() const { return mViewType; }
  void ViewType(int type);
  int ViewDays = 5;

  bool Border() const { return mBorder; }
  void Border(bool on);
  bool DisplayWeeknumber() const { return mWeekNumbers; }
  void DisplayWeeknumber(bool on);
  bool UseISOWeekNumber() const { return mIsoWeekNumbers; }
  void UseISOWeekNumber(bool on);
  bool AdaptWeeksPerMonth() const { return mAdaptive; }
  void AdaptWeeksPerMonth(bool on);
  // 1 Sunday ... 7 Saturday; 0 (the design's value) becomes Sunday.
  int FirstDayOfWeek() const { return mFirstDayOfWeek; }
  void FirstDayOfWeek(int day);
  // Weekend cells in WeekendBackground rather than WeekdayBackground.
  bool ColorWeekend() const { return mColorWeekend; }
  void ColorWeekend(bool on);
  // Month view neither drags events between days nor creates events by dragging; the switches
  // are kept for callers.
  bool DragEvents = false;
  bool CreateWithDrag = false;

  // January to December; by default the program's own localized month names, read again when
  // the language changes unless the owner has set its own.
  QStringList MonthNames() const { return mMonthNames; }
  void MonthNames(const QStringList& names);
  // The weekday name over a column for its width: long, else short, else narrow.
  QString WeekdayName(int column, int width) const;
  QString MonthTitle() const;
  // The room the owner's controls take at either end of the title band (its month arrows): the
  // title stays centred between them, and ends in "…" where they leave it too little room.
  void KeepTitleClear(int left, int right);
  // The title as it is drawn in the present width.
  QString ShownMonthTitle() const;
  // The least width that shows every month's title of the shown year whole between the ends
  // kept clear, and every day's number (today's in bold) and weekday's narrowest name whole in
  // its column.
  int LeastWidth() const;

  // Settings of the week and year views, which the month view does not read.
  int DayStartHour = 0;
  int DayEndHour = 0;
  int minHGap = 0;
  int minVGap = 0;
  int minHourHeight = 0;
  int ScrollPosition = 0;
  bool ForceAM_PM = false;
  bool YearHeatMap = false;
  int YearMonthsAmount = 0;
  bool YearMultipleEvents = false;
  QString HelpTagFormat;
  QString WeekHeaderTextFormat;
  QString TextFont;
  bool FilterEvents = false;
  bool HighlightLockedEvents = false;
  bool LockDayEventsHeight = false;
  bool DisableScroll = false;
  bool TransparentBackground = false;
  bool DoubleBuffer = false;
  bool Animate = false;

  // ---- Geometry ----
  MonthLayout Layout() const;
  // The grid's days with the events they show, as last laid out (laid out now when stale).
  const std::vector<CalendarDayCell>& Cells() const;
  CalendarHit HitTest(const QPoint& point) const;
  // The event under a point, or null.
  const CalendarEvent* EventAt(const QPoint& point) const;
  // The size the events' texts are drawn at: MyStyle.EventTextSize where the narrowest day
  // shows every event's first letter and "…" at it, else as much smaller as that needs, down
  // to kLeastEventTextSize (EventTextSizeFor); the events' lines are then as much lower.
  static constexpr int kLeastEventTextSize = 9;
  int ShownEventTextSize() const;
  // The title of the cell's shown event `index` as it is drawn: its lines (one per line of its
  // box, the last elided when the title needs more), joined by line breaks.
  QString ShownEventTitle(const CalendarDayCell& cell, int index) const;
  QStringList ShownEventLines(const CalendarDayCell& cell, int index) const;

  // A new picture of the control as it shows on screen, its own size, 32 bits per pixel.
  QImage ExportAsPicture();

  // The calendar's own list of a day's events; ShowDayList opens it below the day's cell.
  void ShowDayList(const QDate& day);
  QWidget* DayList() const;

  // ---- Handlers (all on the main thread; a null event means none) ----
  // A click on an event, or on a day's overflow indicator right after onShowMoreEvents (then with
  // the first event the cell could not show), or on an event in the day list.
  std::function<void(const CalendarEvent* event)> onEventClicked;
  // A click on a day's overflow indicator; answering false lets the calendar show its day list.
  std::function<bool(const QDate& day)> onShowMoreEvents;
  // Answering true skips the calendar's own double-click behaviour (which month view has none).
  std::function<bool(int x, int y, const CalendarEvent* event)> onDoubleClick;
  // Before the calendar shows its help tag for the event under the pointer; true suppresses it.
  std::function<bool(const QString& text, const CalendarEvent* event)> onShowHelptag;
  std::function<void(const CalendarEvent* event)> onMouseMove;
  std::function<void()> onMouseExit;

  // The text the calendar proposes as an event's help tag.
  static QString HelpTagText(const CalendarEvent& event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int mTitleClearLeft = 0, mTitleClearRight = 0;
  void changed();
  void draw(QPainter& painter) const;
  // An event title wrapped to a width, remembered: a reminder's occurrences repeat its title on
  // many days, and each repaint would shape the same words again.
  const QStringList& wrappedTitle(const QString& title, int width, int maxLines) const;
  void forgetWrappedTitles();
  // The events' text size in the layout's narrowest day (EventTextSizeFor), kept while the day's
  // room, the designed size and weight and the events stay.
  int eventTextSizeIn(const MonthLayout& layout) const;
  void clickAt(const QPoint& point);
  void reportClick(int index);

  std::vector<CalendarEvent> mEvents;
  QDate mDisplayDate;
  bool mFrozen = false;
  int mStyle = 0;
  int mViewType = ViewMonthPicker;
  bool mBorder = true;
  bool mWeekNumbers = false;
  bool mIsoWeekNumbers = false;
  bool mAdaptive = true;
  int mFirstDayOfWeek = 1;
  bool mColorWeekend = false;
  QStringList mMonthNames;
  bool mOwnMonthNames = false;

  mutable bool mStale = true;
  mutable std::vector<CalendarDayCell> mCells;
  mutable QHash<QString, QStringList> mWrapped;  // key: width, line limit, font, title
  // The events' text size (eventTextSizeIn) and the day's room, designed size and weight it
  // was found for; forgotten when the events change.
  mutable int mEventSize = 0;
  mutable std::array<int, 3> mEventSizeKey{};
  mutable bool mEventSizeValid = false;
  QImage mPicture;                               // the last drawing, shown while frozen
  bool mPictureStale = true;
  bool mExporting = false;
  CalendarHit mPress;
  int mHoverEvent = -1;
  bool mHelpTagShown = false;
  QPointer<CalendarDayList> mDayList;
};

}  // namespace Platform
