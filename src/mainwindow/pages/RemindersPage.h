// RemindersPage: the reminders of the open data file in a month calendar on the left and a list
// on the right with a splitter between them, the buttons Record, Add, Edit and Delete and the
// search field above, with the handlers of their events.
#pragma once

#include <QPointer>
#include <optional>
#include <vector>

#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "mainwindow/reminders/RemindersCalendar.h"

class CustomListBox;
class MyBevelButton;
class QMenu;
namespace Platform {
class CalendarView;
struct CalendarEvent;
class CellGraphics;
class Label;
class SearchField;
class Timer;
class WindowSplitter;
}  // namespace Platform

// What the calendar's month title keeps clear at either end, for the month arrows over it: each
// arrow's inset from its edge, the room it takes there, and a gap beside it. The calendar's least
// is its widest title between these ends (CalendarView::LeastWidth), so a clear wider than the
// arrow takes the list's room for nothing.
namespace RemindersCalendarRoom {

struct Arrow {
  int inset = 0;  // from the calendar's edge to the arrow's label
  int box = 0;    // the label's width: the arrow's click area
  int glyph = 0;  // the arrow as drawn, from the label's edge at that side
};

struct Clear {
  int left = 0, right = 0;
  bool operator==(const Clear&) const = default;
};
Clear TitleClear(const Arrow& left, const Arrow& right, int gap);

}  // namespace RemindersCalendarRoom

class RemindersPage : public MainWindowPage {
  Q_OBJECT

 public:
  RemindersPage(MainWindow* window, QWidget* parent);
  void Build() override;

  // Controls, in creation order.
  MyBevelButton* DeleteReminderButton = nullptr;
  MyBevelButton* EditReminderButton = nullptr;
  MyBevelButton* NewReminderButton = nullptr;
  MyBevelButton* btnRecordReminder = nullptr;
  Platform::SearchField* sfReminders = nullptr;
  RemindersCalendar* ReminderCalendar = nullptr;
  // The calendar's width the user dragged its splitter to (0: none); it keeps it whatever
  // width the window passes through, as far as the list keeps its least.
  int CalendarWidthChosen = 0;
  Platform::Label* CalendarLeftLabel = nullptr;
  Platform::Label* CalendarRightLabel = nullptr;
  CustomListBox* ReminderList = nullptr;
  Platform::WindowSplitter* RemindersSplitter = nullptr;
  Platform::Timer* ViewCalendarReminderTimer2 = nullptr;

  // The months by which the arrows moved the calendar from the current month.
  int mCalendarScrollX = 0;
  // A click on a day's overflow shows the day's list; the click that follows is not an event's.
  bool mShowMoreEvents = false;
  QString mLastCalendarTooltipText;
  // The reminders the list shows, as read by the last fill; a list row's source indexes them.
  std::vector<ReminderPane::ReminderRow> mRows;

  // Refills the search field, the calendar, the list and the status bar from the file.
  void PopulateReminders();
  // The calendar's events from the reminders (every occurrence up to the calendar's caps); with
  // display, the calendar shows the month of the earliest one.
  void PopulateReminderCalendar(const std::vector<ReminderPane::ReminderRow>& rows, bool display);
  // The list's rows from the reminders, sorted by date; the counts go to the main window.
  void PopulateReminderList(ReminderPane::ReminderList&& data);
  // Hides the rows that do not match the text; an empty text shows all.
  void PerformSearchReminders(const QString& text);
  // The reminder of a list row, or null.
  const ReminderPane::ReminderRow* RowReminder(int row) const;
  // The ids of the selected rows, top to bottom.
  QList<qint64> SelectedReminderIds() const;
  // Moves the calendar back to the month the user had stepped to after a refill.
  void ReapplyCalendarOffset();
  bool _GoToWebsiteReminder_Action();
  // The payee's web address of the current row's reminder; empty without one.
  QString CurrentReminderWebsite() const;

  void DeleteReminderButton_Action();
  void EditReminderButton_Action();
  void NewReminderButton_Action();
  void btnRecordReminder_Action();
  void sfReminders_TextChanged();
  void sfReminders_Pressed();
  bool ReminderCalendar_DoubleClick(int x, int y, const Platform::CalendarEvent* event);
  void ReminderCalendar_MouseMove(const Platform::CalendarEvent* event);
  void ReminderCalendar_EventClicked(const Platform::CalendarEvent* event);
  bool ReminderCalendar_ShowMoreEvents(const QDate& day);
  bool ReminderCalendar_ShowHelptag(const QString& text, const Platform::CalendarEvent* event);
  void ReminderCalendar_MouseExit();
  bool CalendarLeftLabel_MouseDown(int x, int y);
  void CalendarLeftLabel_Open();
  bool CalendarRightLabel_MouseDown(int x, int y);
  void CalendarRightLabel_Open();
  bool ReminderList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  void ReminderList_DoubleClick();
  bool ReminderList_KeyDown(const QString& key);
  void ReminderList_EditCopy();
  bool ReminderList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  void ReminderList_Open();
  bool ReminderList_ConstructContextualMenu(QMenu& base, int x, int y);
  bool ReminderList_HeaderContentPaint(Platform::CellGraphics& g, int column);
  bool ReminderList_CompareRows(int row1, int row2, int column, int& result);
  void RemindersSplitter_Open();
  void RemindersSplitter_Paint(QPainter& g, bool flag);
  void RemindersSplitter_SplitterMoved(int x, int y);
  void ViewCalendarReminderTimer2_Action();

  // What the page needs in its panel while the sidebar's bar is dragged
  // (RemindersLayout::SidebarDragLeast); 0 before it is laid out.
  int SidebarDragLeast() const;
  // What the list's descriptions need at their least beside the sidebar more than their heading
  // (SidebarRoom::TextsLeastPastHeading): ten characters, their widest where that is narrower.
  int DescriptionsLeastPastHeading() const;

 private:
  void buildCalendar();
  // The list's columns by the no-cut rule: dates, amounts and states whole, descriptions the rest.
  void fitListColumns();
  // Moves the calendar by months; the calendar itself follows.
  void scrollCalendar(int months);
};
