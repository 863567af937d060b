// A main window's size and state changes: maximize, restore, the repeated resizing while the
// user drags the size and the one resized after the last change, and what anchors cannot do
// (filter lists closed, inline editors kept over their rows, page splitters kept at their
// minimum, the budget totals re-centred, the overview laid out, the report chart redrawn).
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <tuple>

#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/reportkit/Preview.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/timer/Timer.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"

namespace {

// The reminders list's column of descriptions.
constexpr int kReminderDescriptionColumn = 1;

int panelValue(const MainWindow* window, const char* name) {
  const auto* panel = window->findChild<QStackedWidget*>(QLatin1String(name));
  return panel ? panel->currentIndex() : 0;
}

}  // namespace

void MainWindow::changeEvent(QEvent* event) {
  MainWindowBase::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
  const Qt::WindowStates now = windowState();
  const Qt::WindowStates away = Qt::WindowMinimized | Qt::WindowMaximized;
  if (now.testFlag(Qt::WindowMinimized) && !before.testFlag(Qt::WindowMinimized))
    Event_Minimize();
  else if (now.testFlag(Qt::WindowMaximized) && !before.testFlag(Qt::WindowMaximized))
    Event_Maximize();
  else if (!(now & away) && (before & away)) {
    Event_Restore();
    // A stored frame that waited for the border while maximized is the one restored to.
    noteNormalFrameMargins();
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  MainWindowBase::resizeEvent(event);
  noteNormalFrameMargins();
  KeepPagesRoom();
  Event_Resizing();
  // The platform says nothing when a drag of the size ends: the last change counts once the
  // window has kept its size for a moment.
  if (!mResizedTimer) {
    mResizedTimer = new QTimer(this);
    mResizedTimer->setObjectName(QStringLiteral("ResizedTimer"));
    mResizedTimer->setSingleShot(true);
    mResizedTimer->setInterval(kResizedDelayMs);
    connect(mResizedTimer, &QTimer::timeout, this, &MainWindow::Event_Resized);
  }
  mResizedTimer->start();
}

void MainWindow::Event_Maximize() {
  CloseReportPopups();
  mMaximized = true;
  mMinimized = false;
  PlaceBudgetTitle();
  ResizeOverviewScreen();
}

void MainWindow::Event_Restore() {
  CloseReportPopups();
  mMaximized = false;
  mMinimized = false;
  PlaceBudgetTitle();
  ResizeOverviewScreen();
}

void MainWindow::Event_Resizing() {
  CloseReportPopups();
  UI::ResizeInlineWindows(this);
  if (CurrentPage == PageNavigation::kOverview) ResizeOverviewScreen();
}

void MainWindow::Event_Resized() {
  CloseReportPopups();
  if (mMaximized) mMaximized = false;
  // A window grown (maximized) has room for the sidebar's names.
  KeepSidebarTextsWhole();
  UI::ResizeInlineWindows(this);
  clampPageSplitters();
  if (CurrentPage == PageNavigation::kReports && panelValue(this, "ReportPanel") == 2) {
    UI::ShowWaitCursor(true);
    RedrawReportChart();
    UI::ShowWaitCursor(false);
  } else if (CurrentPage == PageNavigation::kOverview) {
    ResizeOverviewScreen();
    RefreshOverviewPage(true);
  }
}

void MainWindow::clampPageSplitters() {
  // A page that is not shown keeps the size it had when last shown (or none): its splitter is
  // held within both its areas once the page is shown at its real size, so a position stored
  // in a wider window leaves every pane its room in this one.
  for (Platform::WindowSplitter* s : {RemindersSplitterControl(), InvoicesSplitterControl()}) {
    if (!s || !s->isVisible()) continue;
    if (const std::optional<int> stored = std::exchange(s->PendingPosition, std::nullopt)) {
      // A position outside the page's room (another screen's, or a damaged file's) is not
      // restored: the page keeps its own layout.
      const int parentLeft = s->parentWidget() ? s->parentWidget()->mapTo(this, QPoint(0, 0)).x() : 0;
      if (const int wanted = *stored - parentLeft; s->AllowedPosition(wanted) == wanted) {
        SetSplitterWindowPosition(s, *stored);
        // Only a position the user dragged to is stored for the reminders page.
        if (s == RemindersSplitterControl() && remindersPage()) {
          s->Dragged = true;
          remindersPage()->CalendarWidthChosen =
              s->Position() -
              Platform::WindowSplitter::currentGeometry(remindersPage()->ReminderCalendar).x();
        }
      }
    }
    s->LaidOut = true;
    s->Position(s->Position());
  }
  KeepRemindersCalendarRoom();
  if (InvoicesPage* page = invoicesPage()) page->KeepSplitRoom();
  // The page shown may keep the sidebar narrower, or let it grow again.
  KeepSidebarTextsWhole();
}

std::pair<int, int> MainWindow::RemindersListWidths() const {
  if (!remindersPage()) return {0, 0};
  const CustomListBox& list = *remindersPage()->ReminderList;
  std::vector<int> columns;
  for (int c = 0; c < list.ColumnCount(); ++c) columns.push_back(c);
  const std::vector<int> widest = UI::WidestCellWidths(list, columns);
  const int frame = list.width() - list.ColumnsAreaWidth();
  int least = frame, whole = frame;
  for (size_t k = 0; k < columns.size(); ++k) {
    whole += widest[k];
    least += columns[k] == kReminderDescriptionColumn
                 ? list.HeadingWidthNeeded(kReminderDescriptionColumn)
                 : widest[k];
  }
  return {least, whole};
}

void MainWindow::KeepRemindersCalendarRoom() {
  Platform::WindowSplitter* s = RemindersSplitterControl();
  RemindersPage* page = remindersPage();
  if (!s || !page || !s->isVisible() || !s->LaidOut) return;
  using Platform::WindowSplitter;
  const QRect calendar = WindowSplitter::currentGeometry(page->ReminderCalendar);
  const QRect list = WindowSplitter::currentGeometry(page->ReminderList);
  RemindersLayout::Room room;
  room.calendarLeft = calendar.x();
  room.listRight = list.x() + list.width();
  room.splitterWidth = s->width();
  room.calendarChosen = s->Dragged ? page->CalendarWidthChosen : 0;
  room.calendarLeast =
      std::max(page->ReminderCalendar->LeastWidth(), RemindersLayout::kSplitterLeastCalendarWidth);
  std::tie(room.listLeast, room.listWhole) = RemindersListWidths();
  room.listHasRows = page->ReminderList->RowCount() > 0;
  // The bar goes as far right as the list's least allows, and no farther; the calendar's least
  // comes first (a bar held by the list's least squeezed it to a strip of cut days).
  if (QWidget* parent = s->parentWidget())
    s->MinAfterArea =
        std::max(0, RemindersLayout::ListLeastBeside(room) + parent->width() - room.listRight);
  // A drag stops at the calendar's least, as the layout does.
  s->MinBeforeArea = RemindersLayout::NearestPosition(room);
  const int at = RemindersLayout::SplitterPosition(room);
  if (at != s->Position()) s->Position(at);
}

int MainWindow::RemindersPageLeast() const {
  Platform::WindowSplitter* s = RemindersSplitterControl();
  RemindersPage* page = remindersPage();
  if (!s || !page || !s->parentWidget()) return 0;
  using Platform::WindowSplitter;
  // A page not shown since its panel changed size stands where its layout puts it there.
  const QRect calendar = WindowSplitter::currentGeometry(page->ReminderCalendar);
  const QRect list = WindowSplitter::currentGeometry(page->ReminderList);
  const int calendarLeast =
      std::max(page->ReminderCalendar->LeastWidth(), RemindersLayout::kSplitterLeastCalendarWidth);
  return SidebarRoom::SplitPageLeast(s->parentWidget()->width(), calendar.x(),
                                     list.x() + list.width(), s->width(), calendarLeast,
                                     RemindersListWidths().first);
}

int MainWindow::InvoicesPageLeast() const {
  Platform::WindowSplitter* s = InvoicesSplitterControl();
  InvoicesPage* page = invoicesPage();
  if (!s || !page || !s->parentWidget() || !page->InvoicePreview || !page->InvoiceList) return 0;
  using Platform::WindowSplitter;
  const QRect preview = WindowSplitter::currentGeometry(page->InvoicePreview);
  const QRect list = WindowSplitter::currentGeometry(page->InvoiceList);
  // The gap between the preview and the bar is the preview's side's. Where neither pane can
  // give, the preview keeps its output buttons and the list its customers' first letters.
  const int gap = WindowSplitter::currentGeometry(s).x() - (preview.x() + preview.width());
  return SidebarRoom::SplitPageLeast(s->parentWidget()->width(), preview.x(),
                                     list.x() + list.width(), s->width() + gap,
                                     page->PreviewButtonsLeastNeeded(),
                                     page->ListFirstLettersNeeded());
}

int MainWindow::BudgetPageLeast() const {
  BudgetPage* page = budgetPage();
  if (!page || !page->BudgetList || !page->BudgetList->parentWidget()) return 0;
  // Measured from the budget's rows, not from the list, which holds them only once the page
  // was shown and its folders opened: kept until the file or what it shows changes.
  const int least = page->ListLeast();
  if (least <= 0) return 0;
  const QRect at = Platform::WindowSplitter::currentGeometry(page->BudgetList);
  return page->BudgetList->parentWidget()->width() - at.width() + least;
}

int MainWindow::PageLeastBesideSidebar(int inPanel) const {
  if (inPanel <= 0 || !MainPanel || !ShortcutsList) return 0;
  // The sidebar's splitter lies between the sidebar and the panel.
  return centralWidget()->width() - ShortcutsList->width() - MainPanel->width() + inPanel;
}

void MainWindow::RedrawReportChart() {
  // The charts draw their picture for the canvas's size; the canvas then shows it at once.
  if (ReportsPage* page = reportsPage()) page->RedrawChart();
}

void MainWindow::RefreshOverviewPage(bool redraw) {
  if (CurrentPage == PageNavigation::kOverview) ++mPageRefreshes;
  if (OverviewPage* page = overviewPage()) page->RefreshOverviewPage(redraw);
}

void MainWindow::PopulateOverviewPage() {
  if (OverviewPage* page = overviewPage()) page->PopulateOverviewPage();
}
