// The reminders page's controls and the handlers of their events.
#include "mainwindow/pages/RemindersPage.h"

#include <QApplication>
#include <QHideEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShowEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/prompts/Prompts.h"
#include "platform/searchfield/SearchField.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

// Creates no controls: the page's pointers stay null until Build runs, so code that may be called
// earlier, such as SidebarDragLeast, tests them first.
RemindersPage::RemindersPage(MainWindow* window, QWidget* parent)
    : MainWindowPage(window, 1, parent) {}

// Creates the controls in an order the later steps rely on: the calendar and the list come before
// the splitter, because RemindersSplitter_Open hands both of them to it. Positions are design
// coordinates, and the anchors say which edges a control follows when the page is resized.
void RemindersPage::Build() {
  auto button = [this](const QString& caption, const char* name, const QRect& rect) {
    MyBevelButton* b = Pages::CommandButton(caption, name);
    Place(b, rect, AnchorTop | AnchorRight);
    return b;
  };
  sfReminders = Pages::PageSearchField("sfReminders");
  // The field ends at 897 + 205 = 1102, the same right edge as the Delete button below it (1012 +
  // 90).
  Place(sfReminders, QRect(897, 124, 205, 22), AnchorTop | AnchorRight);
  // Both signals run the same search on the field's whole text, so a press repeats the current
  // filter without any change of the text.
  connect(sfReminders, &SearchField::TextChanged, this, &RemindersPage::sfReminders_TextChanged);
  connect(sfReminders, &SearchField::Pressed, this, &RemindersPage::sfReminders_Pressed);
  // The buttons run from right to left, each starting 95 left of the one before: 90 for the button
  // and 5 for the gap, so 1012, 917, 822 and 727. A changed width or a new button moves all those
  // to its left.
  DeleteReminderButton =
      button(Strings::kDelete(), "DeleteReminderButton", QRect(1012, 159, 90, 22));
  EditReminderButton = button(Strings::kEdit(), "EditReminderButton", QRect(917, 159, 90, 22));
  NewReminderButton = button(Strings::kAdd(), "NewReminderButton", QRect(822, 159, 90, 22));
  btnRecordReminder = button(Strings::kRecord(), "btnRecordReminder", QRect(727, 159, 90, 22));
  connect(DeleteReminderButton, &MyBevelButton::Action, this,
          &RemindersPage::DeleteReminderButton_Action);
  connect(EditReminderButton, &MyBevelButton::Action, this,
          &RemindersPage::EditReminderButton_Action);
  connect(NewReminderButton, &MyBevelButton::Action, this,
          &RemindersPage::NewReminderButton_Action);
  connect(btnRecordReminder, &MyBevelButton::Action, this,
          &RemindersPage::btnRecordReminder_Action);

  // The list and the splitter are still null here. The calendar's RoomBesideList callback is set
  // during this call and tests for that itself.
  buildCalendar();

  ReminderList = new CustomListBox();
  ReminderList->setObjectName(QStringLiteral("ReminderList"));
  // Calendar, splitter and list adjoin without a gap: 230 + 405 = 635 and 635 + 20 = 655, with one
  // top and one height. The list and the splitter are anchored on the right but not on the left,
  // which leaves a wider window's extra room to the calendar, anchored on all sides.
  Place(ReminderList, QRect(655, 199, 444, 533), AnchorTop | AnchorRight | AnchorBottom);
  ReminderList->HasHeader(true);
  ReminderList->HasBorder(true);
  ReminderList->ScrollBarVertical(true);
  ReminderList->ScrollBarHorizontal(true);
  ReminderList->AutoHideScrollbars(true);
  ReminderList->ColumnCount(1);
  ReminderList->DefaultRowHeight(-1);
  ReminderList->ColumnsResizable(false);
  ReminderList->RowSelectionType(ListBox::SelectionMultiple);
  // The list may have no current row, so handlers check ListIndex or a null RowReminder before
  // they use one.
  ReminderList->RequiresSelection(false);
  ReminderList->GridLinesHorizontal(0);
  ReminderList->GridLinesVertical(0);
  // QColor built from a QRgb ignores the alpha bits, so a six-digit value gives an opaque colour.
  ReminderList->CustomGridLineColor = QColor(QRgb(0xE7E9ED));
  ReminderList->HasCustomBgColor = true;
  ReminderList->HasCustomTextColor = true;
  ReminderList->HasCustomTextSize = true;
  ReminderList->setFocusPolicy(Qt::StrongFocus);
  Pages::ApplyListColours(*ReminderList);
  ReminderList->onCellTextPaint = [this](CellGraphics& g, int row, int column, int x, int y) {
    return ReminderList_CellTextPaint(g, row, column, x, y);
  };
  ReminderList->onDoubleClick = [this] { ReminderList_DoubleClick(); };
  ReminderList->onKeyDown = [this](const QString& key) { return ReminderList_KeyDown(key); };
  ReminderList->onEditCopy = [this] { ReminderList_EditCopy(); };
  ReminderList->onCellBackgroundPaint = [this](CellGraphics& g, int row, int column) {
    return ReminderList_CellBackgroundPaint(g, row, column);
  };
  ReminderList->onOpen = [this] { ReminderList_Open(); };
  ReminderList->onConstructContextualMenu = [this](QMenu& base, int x, int y) {
    return ReminderList_ConstructContextualMenu(base, x, y);
  };
  ReminderList->onHeaderContentPaint = [this](CellGraphics& g, int column) {
    return ReminderList_HeaderContentPaint(g, column);
  };
  ReminderList->onCompareRows = [this](int row1, int row2, int column, int& result) {
    return ReminderList_CompareRows(row1, row2, column, result);
  };

  RemindersSplitter = new WindowSplitter();
  RemindersSplitter->setObjectName(QStringLiteral("RemindersSplitter"));
  Place(RemindersSplitter, QRect(635, 199, 20, 533), AnchorTop | AnchorRight | AnchorBottom);
  RemindersSplitter->MinBeforeArea = 110;
  RemindersSplitter->MinAfterArea = 200;
  RemindersSplitter->DockBefore = false;
  RemindersSplitter->DockAfter = false;
  RemindersSplitter->DockBeforeSize = 10;
  RemindersSplitter->DockAfterSize = 10;
  RemindersSplitter->DoubleClickAction = 0;
  RemindersSplitter->MacStyle = RemindersSplitter->WinStyle = RemindersSplitter->LinuxStyle = 2;
  RemindersSplitter->CursorSmoothing = false;
  RemindersSplitter->WinLiveMove = false;
  connect(RemindersSplitter, &WindowSplitter::Open, this, &RemindersPage::RemindersSplitter_Open);
  RemindersSplitter->onPaint = [this](QPainter& g, bool flag) { RemindersSplitter_Paint(g, flag); };
  connect(RemindersSplitter, &WindowSplitter::SplitterMoved, this,
          &RemindersPage::RemindersSplitter_SplitterMoved);

  ViewCalendarReminderTimer2 = new Timer(Window(), 50);
  ViewCalendarReminderTimer2->setObjectName(QStringLiteral("ViewCalendarReminderTimer2"));
  ViewCalendarReminderTimer2->onAction = [this](Timer*) { ViewCalendarReminderTimer2_Action(); };

  // Runs last: the Open handler must be connected and both panes must exist before the splitter is
  // given them.
  RemindersSplitter->RunOpen();
}

namespace RemindersCalendarRoom {

// Each side is the arrow's inset, plus the narrower of its click area and its glyph, plus the gap.
// With inset 6, box 31, glyph 15 and gap 4 the title keeps 25 clear; a glyph of 40 would count as
// 31, the box's width, and give 41.
Clear TitleClear(const Arrow& left, const Arrow& right, int gap) {
  // The title may pass under the click area beyond the glyph, never under the glyph.
  const auto clear = [gap](const Arrow& a) { return a.inset + std::min(a.box, a.glyph) + gap; };
  return {clear(left), clear(right)};
}

}  // namespace RemindersCalendarRoom

// Makes the calendar and lays the two month arrows over it as its children, then measures the
// arrows as drawn to tell the calendar how much of its title row they take. The measuring has to
// follow the labels' font settings.
void RemindersPage::buildCalendar() {
  const QRect calendar(230, 199, 405, 533);
  ReminderCalendar = new RemindersCalendar();
  ReminderCalendar->setObjectName(QStringLiteral("ReminderCalendar"));
  // Without a focus policy a click on the calendar leaves the keyboard focus where it was, for
  // instance in the list or the search field.
  ReminderCalendar->setFocusPolicy(Qt::NoFocus);
  // As the design stores it; every fill of the page switches to the month view.
  ReminderCalendar->ViewType(CalendarView::ViewMonthPicker);
  ReminderCalendar->ViewDays = 5;
  ReminderCalendar->AdaptWeeksPerMonth(true);
  ReminderCalendar->FirstDayOfWeek(1);
  ReminderCalendar->DisplayWeeknumber(false);
  ReminderCalendar->UseISOWeekNumber(false);
  ReminderCalendar->ColorWeekend(false);
  ReminderCalendar->Border(true);
  ReminderCalendar->DragEvents = false;
  ReminderCalendar->CreateWithDrag = false;
  ReminderCalendar->onDoubleClick = [this](int x, int y, const CalendarEvent* event) {
    return ReminderCalendar_DoubleClick(x, y, event);
  };
  ReminderCalendar->onMouseMove = [this](const CalendarEvent* event) {
    ReminderCalendar_MouseMove(event);
  };
  ReminderCalendar->onEventClicked = [this](const CalendarEvent* event) {
    ReminderCalendar_EventClicked(event);
  };
  ReminderCalendar->onShowMoreEvents = [this](const QDate& day) {
    return ReminderCalendar_ShowMoreEvents(day);
  };
  ReminderCalendar->onShowHelptag = [this](const QString& text, const CalendarEvent* event) {
    return ReminderCalendar_ShowHelptag(text, event);
  };
  ReminderCalendar->onMouseExit = [this] { ReminderCalendar_MouseExit(); };
  Place(ReminderCalendar, calendar, AnchorAll);
  // Under what it reads whole the calendar gives way for the list's least alone.
  ReminderCalendar->RoomBesideList = [this] {
    MainWindow* w = Window();
    // The calendar can ask before Build has made the list and the splitter. The answer is then -1,
    // which cannot be mistaken for a real width, since the calculation below never goes under 0.
    if (!w || !ReminderList || !RemindersSplitter) return -1;
    const QRect at = WindowSplitter::currentGeometry(ReminderCalendar);
    // The room runs from the calendar's left edge to the list's right edge, less the splitter and
    // the list's least width. In the design's positions, with a list least of 300: 1099 - 230 - 20
    // - 300 = 549.
    const QRect list = WindowSplitter::currentGeometry(ReminderList);
    // A list needing more than both panes' room (a sidebar dragged wide beside another page)
    // leaves the calendar nothing beyond its names: it is no page without a list.
    return std::max(0, list.x() + list.width() - at.x() - RemindersSplitter->width() -
                           w->RemindersListWidths().first);
  };
  // The layout starts from the calendar's design size, so the arrows' anchors keep their distances
  // from its edges when the splitter or the window resizes it.
  auto* inCalendar = new AnchorLayout(ReminderCalendar, calendar.size());
  auto arrow = [&](const QString& text, const char* name, const QRect& rect, Anchors anchors,
                   Qt::Alignment alignment) {
    auto* label = new Label(text, ReminderCalendar);
    label->setObjectName(QLatin1String(name));
    // Size and weight also decide the glyph's width, which is measured further down for the
    // title's clear space.
    label->TextSize(20);
    label->Bold(true);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->TextColor(QColor(QRgb(0x000000)));
    Pages::PlaceIn(inCalendar, label, calendar, rect, anchors);
    return label;
  };
  // Each glyph is aligned to the outer side of its label, so the rest of the label towards the
  // title is click area with nothing drawn in it.
  const QRect left(236, 208, 31, 20), right(604, 208, 26, 20);
  CalendarLeftLabel =
      arrow(QStringLiteral("❮"), "CalendarLeftLabel", left, AnchorLT, Qt::AlignLeft);
  CalendarRightLabel = arrow(QStringLiteral("❯"), "CalendarRightLabel", right,
                             AnchorTop | AnchorRight, Qt::AlignRight);
  // The arrows keep their distance from the calendar's edges: the month's title stays clear of
  // them as drawn, a gap beside each.
  constexpr int kArrowGap = 4;
  const auto arrowAt = [](const Label& label, int inset, int box) {
    return RemindersCalendarRoom::Arrow{inset, box,
                                        label.fontMetrics().horizontalAdvance(label.text())};
  };
  // The insets come from the rectangles: 236 - 230 = 6 on the left and 634 - 629 = 5 on the right.
  // QRect::right() is one less than x plus width, but that cancels out as both terms use it.
  const RemindersCalendarRoom::Clear clear = RemindersCalendarRoom::TitleClear(
      arrowAt(*CalendarLeftLabel, left.left() - calendar.left(), left.width()),
      arrowAt(*CalendarRightLabel, calendar.right() - right.right(), right.width()), kArrowGap);
  ReminderCalendar->KeepTitleClear(clear.left, clear.right);
  CalendarLeftLabel->onMouseDown = [this](int x, int y) {
    return CalendarLeftLabel_MouseDown(x, y);
  };
  CalendarRightLabel->onMouseDown = [this](int x, int y) {
    return CalendarRightLabel_MouseDown(x, y);
  };
  CalendarLeftLabel_Open();
  CalendarRightLabel_Open();
}

// ---- Buttons: in RemindersPageCommands.cpp ---------------------------------------------

void RemindersPage::sfReminders_TextChanged() { PerformSearchReminders(sfReminders->text()); }

void RemindersPage::sfReminders_Pressed() { PerformSearchReminders(sfReminders->text()); }

// ---- Calendar -------------------------------------------------------------------------------

void RemindersPage::scrollCalendar(int months) {
  // The offset is counted along with the scroll, so that ReapplyCalendarOffset can return to the
  // same month after a refill. Two steps forward and one back leave it at 1. A scroll made past
  // this method would not be counted.
  ReminderCalendar->Scroll(months, 0);
  mCalendarScrollX += months;
  ReminderCalendar->Redisplay();
}

bool RemindersPage::ReminderCalendar_DoubleClick(int, int y, const CalendarEvent* event) {
  // Not on an event, and not on the month's title at the top.
  if (!event && y > 30) NewReminderButton->Push();
  return true;
}

// Sets the hand cursor and the tooltip for the event under the pointer. mLastCalendarTooltipText
// holds the text now shown, and empty means that the page has put up no tooltip.
void RemindersPage::ReminderCalendar_MouseMove(const CalendarEvent* event) {
  // In an inactive window the cursor and the tooltip stay as they are; ReminderCalendar_MouseExit
  // clears them without this test.
  if (!isActiveWindow()) return;
  if (!event) {
    ReminderCalendar->unsetCursor();
    // QToolTip has one tooltip for the whole application, so it is hidden only when the page has
    // shown one; otherwise another widget's could vanish.
    if (!mLastCalendarTooltipText.isEmpty()) {
      QToolTip::hideText();
      mLastCalendarTooltipText.clear();
    }
    return;
  }
  ReminderCalendar->setCursor(Qt::PointingHandCursor);
  // An event titled "Rent" with the location "Bank" reads "Rent: Bank"; without a location the
  // title stands alone.
  QString text = event->Title;
  if (!event->Location.isEmpty()) text += QStringLiteral(": ") + event->Location;
  // Moves within one event arrive repeatedly. Showing the same text again would make the tooltip
  // follow the pointer.
  if (text == mLastCalendarTooltipText) return;
  mLastCalendarTooltipText = text;
  // showText takes global coordinates, as QCursor::pos gives them; the offset puts the tooltip
  // lower, away from the pointer.
  QToolTip::showText(QCursor::pos() + QPoint(0, 20), text, ReminderCalendar);
}

void RemindersPage::ReminderCalendar_EventClicked(const CalendarEvent* event) {
  // Uses up the mark left by ReminderCalendar_ShowMoreEvents. This comes before the null test, so
  // a click that carries no event clears the mark too, and the next click on an event counts
  // again.
  if (mShowMoreEvents) {
    mShowMoreEvents = false;
    return;
  }
  if (!event) return;
  // The reminder's id leads the event's id.
  qsizetype digits = 0;
  while (digits < event->ID.size() && event->ID.at(digits).isDigit()) ++digits;
  // An id such as "57-3" yields 57. One that starts with anything but a digit names no reminder,
  // and the click is dropped.
  if (digits == 0) return;
  const qint64 id = event->ID.left(digits).toLongLong();
  // The id is stored before the timer is started, so that it is in place whenever the timer's
  // action runs. The handler itself opens nothing.
  Window()->mReminderId = id;
  Window()->ViewCalendarReminderTimer->RunMode(1);
}

bool RemindersPage::ReminderCalendar_ShowMoreEvents(const QDate&) {
  // The mark lasts until the next call of ReminderCalendar_EventClicked, which skips that one
  // click.
  mShowMoreEvents = true;
  return false;
}

bool RemindersPage::ReminderCalendar_ShowHelptag(const QString&, const CalendarEvent*) {
  // The text offered here goes unused, as the page's tooltip comes from
  // ReminderCalendar_MouseMove.
  return true;
}

// Does what a move off an event does, but also while the window is inactive, so no hand cursor or
// tooltip is left behind.
void RemindersPage::ReminderCalendar_MouseExit() {
  ReminderCalendar->unsetCursor();
  if (!mLastCalendarTooltipText.isEmpty()) {
    QToolTip::hideText();
    mLastCalendarTooltipText.clear();
  }
}

bool RemindersPage::CalendarLeftLabel_MouseDown(int, int) {
  scrollCalendar(-1);
  return false;
}

void RemindersPage::CalendarLeftLabel_Open() {}

bool RemindersPage::CalendarRightLabel_MouseDown(int, int) {
  scrollCalendar(1);
  return false;
}

void RemindersPage::CalendarRightLabel_Open() {}

// ---- The list -------------------------------------------------------------------------------

bool RemindersPage::ReminderList_CellTextPaint(CellGraphics& g, int row, int column, int, int) {
  const ReminderPane::ReminderRow* r = RowReminder(row);
  if (!r) return false;
  // The mode is read at each paint, so a switch between light and dark shows in the text at the
  // next repaint.
  const bool dark = UI::shell().IsBlackMode();
  const QColor debit =
      Preferences::ToQColor(dark ? Preferences::DebitColorDark : Preferences::DebitColor);
  // This column is tested before the due state, so an overdue reminder with a positive amount
  // keeps the credit colour here while its other cells take the debit colour. The sign is read
  // from the cell's text: "-12.50" counts as negative, "12.50" and "0.00" do not.
  if (column == 2) {
    const bool negative = ReminderList->CellRef(row, column).contains(QLatin1Char('-'));
    g.ForeColor(negative ? debit
                         : Preferences::ToQColor(dark ? Preferences::CreditColorDark
                                                      : Preferences::CreditColor));
  } else if (r->isDue()) {
    // Overdue and due today read in the debit colour.
    g.ForeColor(debit);
  }
  // Only the colour has been set; the handler draws no text itself.
  return false;
}

void RemindersPage::ReminderList_DoubleClick() { btnRecordReminder->Push(); }

bool RemindersPage::ReminderList_KeyDown(const QString& key) {
  // The key is judged together with whether a row is current. Any result but Open is returned as
  // unhandled; Open does the same as a double click and records the reminder.
  if (Pages::RowKeyOf(keyCode(key), ReminderList->ListIndex() >= 0) != Pages::RowKey::Open)
    return false;
  ReminderList_DoubleClick();
  return true;
}

void RemindersPage::ReminderList_EditCopy() { Window()->EditCopyMenuHandler(); }

bool RemindersPage::ReminderList_CellBackgroundPaint(CellGraphics&, int, int) { return false; }

void RemindersPage::ReminderList_Open() {
  // Unlike the cells' text colours, the highlight is chosen when this handler runs and not at each
  // paint.
  ReminderList->CustomHighlightColor =
      QColor(QRgb(UI::shell().IsBlackMode() ? 0x9AC32D : 0xDEE1E9));
  ReminderList->CustomHighlightTextColor = QColor(QRgb(0x333333));
}

bool RemindersPage::ReminderList_ConstructContextualMenu(QMenu& base, int, int) {
  QAction* item = base.addAction(UI::SmartTitleCase(Strings::kGoToWebsite()));
  item->setObjectName(QStringLiteral("GoToWebsiteReminder"));
  // Without a web address for the current row's reminder the item stays in the menu, disabled.
  item->setEnabled(!CurrentReminderWebsite().isEmpty());
  // The window is both the connection's context, which ends the connection when the window is
  // destroyed, and a guarded pointer that the handler tests before using it.
  QPointer<MainWindow> w = Window();
  connect(item, &QAction::triggered, w, [w] {
    if (w) w->HandleMenuCommand(QStringLiteral("GoToWebsiteReminder"));
  });
  return true;
}

bool RemindersPage::ReminderList_HeaderContentPaint(CellGraphics& g, int) {
  g.Bold(true);
  return false;
}

// Compares the reminders behind the rows, not the cells' texts. When a row has no reminder, or
// ReminderPane::CompareRows gives no order for the column, it returns false and leaves result
// untouched.
bool RemindersPage::ReminderList_CompareRows(int row1, int row2, int column, int& result) {
  const ReminderPane::ReminderRow* a = RowReminder(row1);
  const ReminderPane::ReminderRow* b = RowReminder(row2);
  if (!a || !b) return false;
  const std::optional<int> order = ReminderPane::CompareRows(*a, *b, column);
  if (!order) return false;
  result = *order;
  return true;
}

void RemindersPage::RemindersSplitter_Open() {
  // The flag tells the sides apart: true for the calendar, before the splitter, and false for the
  // list, after it.
  RemindersSplitter->AddControl(ReminderCalendar, true);
  RemindersSplitter->AddControl(ReminderList, false);
}

int RemindersPage::SidebarDragLeast() const {
  MainWindow* w = Window();
  // The calendar needs no test of its own, because Build creates it before the splitter.
  if (!w || !RemindersSplitter || !RemindersSplitter->parentWidget() || !ReminderList) return 0;
  using Platform::WindowSplitter;
  const QRect calendar = WindowSplitter::currentGeometry(ReminderCalendar);
  const QRect list = WindowSplitter::currentGeometry(ReminderList);
  RemindersLayout::Room room;
  room.calendarLeft = calendar.x();
  // x plus width is the edge just past the list; QRect::right() would be one pixel short.
  room.listRight = list.x() + list.width();
  room.splitterWidth = RemindersSplitter->width();
  room.listLeast = w->RemindersListWidths().first;
  // The list's least width with the description heading swapped for the column's first letters,
  // where those are narrower. With a least of 300 and a heading of 90, letters of 60 give 270,
  // while letters of 120 are capped at the heading and leave 300.
  const int heading = ReminderList->HeadingWidthNeeded(RemindersLayout::kDescriptionColumn);
  const int firstLetters =
      room.listLeast - heading +
      std::min(heading, RemindersLayout::FirstLettersWidth(*ReminderList,
                                                           RemindersLayout::kDescriptionColumn));
  return RemindersLayout::SidebarDragLeast(room, RemindersSplitter->parentWidget()->width(),
                                           ReminderCalendar->WholeLeastWidth(), firstLetters);
}

void RemindersPage::RemindersSplitter_Paint(QPainter&, bool) {}

void RemindersPage::RemindersSplitter_SplitterMoved(int x, int) {
  // The calendar ends where the splitter begins, so the difference is its width: a splitter at 700
  // beside a calendar at 230 gives 470.
  CalendarWidthChosen = x - ReminderCalendar->x();
  Window()->menuBar()->setVisible(true);
}
