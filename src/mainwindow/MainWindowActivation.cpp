// A main window coming to the front and its other window events: the first activation's
// restore of the stored frame and splitters, the daily timers of every activation, losing the
// front, moving, minimizing and dropped files.
#include <QEvent>
#include <QMoveEvent>
#include <QTimer>
#include <limits>

#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "ui/WindowFrames.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/invoices/InvoicesLayout.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/services/Clock.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/timer/Timer.h"
#include "ui/AmountFormat.h"
#include "ui/PageCodes.h"
#include "ui/ScreenFit.h"
#include "ui/controls/CustomListBox.h"

namespace {

// What the first activation adds to the splitters' minimum areas.
constexpr int kSplitterMargin = 110;
// How often and how long a frame put on before the window manager's border looks for it.
constexpr int kFrameLookMs = 50;
constexpr int kFrameLooks = 100;

}  // namespace

bool MainWindow::event(QEvent* event) {
  // The base makes the window the application's current one first.
  const bool handled = MainWindowBase::event(event);
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  if (event->type() == QEvent::WindowDeactivate) Event_Deactivate();
  return handled;
}

void MainWindow::moveEvent(QMoveEvent* event) {
  MainWindowBase::moveEvent(event);
  noteNormalFrameMargins();
  if (isVisible()) Event_Moved();
}

void MainWindow::noteNormalFrameMargins() {
  if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized |
                                        Qt::WindowFullScreen)))
    return;
  mNormalFrameMargins = UI::FrameMarginsOf(*this);
  if (mNormalFrameMargins.isNull()) return;
  // A frame stored from an earlier run is the window's: taken once the border is known, as the
  // first activation takes it (a window opened in front of it holds that off), rather than a
  // first frame (and the measure of the registers it takes) that the activation undoes.
  const std::optional<Preferences::Frame> stored =
      alreadyActivated ? std::nullopt
                       : Preferences::MainWindowFrameToApply(
                             width(), height(), Preferences::MainScreenAvailableArea());
  if (mFirstFramePending && stored) {
    applyStoredFrame(*stored, mNormalFrameMargins);
  } else if (mFirstFramePending) {
    mFirstFramePending = false;
    PlaceFirstFrame(mNormalFrameMargins);
  }
  if (mStoredFramePending) {
    const Preferences::Frame stored = *mStoredFramePending;
    mStoredFramePending.reset();
    applyStoredFrame(stored, mNormalFrameMargins);
  }
}

void MainWindow::lookForTheFrame(int tries) {
  if ((!mStoredFramePending && !mFirstFramePending) || tries <= 0) return;
  QTimer::singleShot(kFrameLookMs, this, [this, tries] {
    noteNormalFrameMargins();
    lookForTheFrame(tries - 1);
  });
}

Preferences::StoredFrameOnWindow MainWindow::applyStoredFrame(const Preferences::Frame& stored,
                                                              const QMargins& border) {
  const Preferences::StoredFrameOnWindow on = Preferences::MainWindowStoredFrameOn(stored, border);
  move(int(stored.left), int(stored.top));
  resize(int(on.inside.width), int(on.inside.height));
  return on;
}

void MainWindow::Event_Activate() {
  app().MainWindowPointer = this;
  if (!alreadyActivated) {
    // Set first: a failure in the steps below is not tried again.
    alreadyActivated = true;
    firstActivation();
  }
  if (CurrentPage == PageNavigation::kReminders)
    if (auto* calendar = findChild<Platform::CalendarView*>(QStringLiteral("ReminderCalendar")))
      calendar->Redisplay(false);
  tmrProcessReminders->RunMode(1);
  tmrSoftwareUpdate->RunMode(1);
  UpdateWindowTitle(QString());
}

void MainWindow::firstActivation() {
  const std::optional<Preferences::Frame> fitted = Preferences::MainWindowFrameToApply(
      width(), height(), Preferences::MainScreenAvailableArea());
  // Nothing stored: the designed size within the screen with the title bar and border, once
  // the window manager has given them (it may do so only after this first activation). A
  // stored frame is not overridden by the first one.
  mFirstFramePending = !fitted && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
  // The border the stored frame is taken off by here is the one it is stored with again.
  noteNormalFrameMargins();
  if (fitted) {
    // The stored frame is the whole window, its title bar and border included, so that all of
    // it lands on the screen. A window manager may frame the window only after this first
    // activation: the frame is then applied again by the border it gives.
    // A window maximized at once waits too: its restore takes the frame by its border.
    if (applyStoredFrame(*fitted, UI::FrameMarginsOf(*this)).again &&
        !(windowState() & Qt::WindowFullScreen))
      mStoredFramePending = fitted;
  }
  lookForTheFrame(kFrameLooks);
  if (Preferences::MainWindowMaximized) showMaximized();
  SetInitialSplitterPosition();
  // A position stored in a wider window leaves the pages their room in this one.
  KeepPagesRoom();
  // Now that the window has its size, the sidebar can take the room its texts need.
  KeepSidebarTextsWhole();

  // The page splitters keep the sidebar's width and a margin before them, and the room up to
  // their page's left control and a margin after them.
  const struct {
    Platform::WindowSplitter* splitter;
    const char* leftControl;
    qint64 stored;
  } pageSplitters[] = {
      {RemindersSplitterControl(), "ReminderCalendar", Preferences::RemindersSplitterPos},
      {InvoicesSplitterControl(), "InvoicePreview", Preferences::InvoicesSplitterPos}};
  for (const auto& p : pageSplitters) {
    if (!p.splitter) continue;
    const int parentLeft =
        p.splitter->parentWidget() ? p.splitter->parentWidget()->mapTo(this, QPoint(0, 0)).x() : 0;
    p.splitter->MinBeforeArea = std::max(0, ShortcutsList->width() + kSplitterMargin - parentLeft);
    if (QWidget* control = findChild<QWidget*>(QLatin1String(p.leftControl)))
      p.splitter->MinAfterArea = control->mapTo(this, QPoint(0, 0)).x() + kSplitterMargin;
    // A page not shown has no size of its own yet (the page area sizes only the page it
    // shows): the stored position waits for the page's first showing at its real size.
    if (p.splitter == InvoicesSplitterControl()) continue;
    // The calendar's dragged width, where it was stored, is the page's rule's to give way.
    if (p.splitter == RemindersSplitterControl() && remindersPage())
      if (const int chosen =
              RemindersLayout::CalendarChosenFromStored(Preferences::RemindersCalendarWidth)) {
        remindersPage()->CalendarWidthChosen = chosen;
        p.splitter->Dragged = true;
        continue;
      }
    if (const auto stored = Preferences::StoredSplitterPosition(p.stored);
        stored && (p.splitter != RemindersSplitterControl() || Preferences::RemindersSplitterDragged))
      p.splitter->PendingPosition = int(*stored);
  }
  // The invoices list keeps the width the user dragged it to, its bar wherever that leaves it.
  if (InvoicesPage* page = invoicesPage(); page && InvoicesSplitterControl()) {
    const bool dragged = Preferences::InvoicesListWidth != Preferences::kUnsetGeometry;
    page->ListWidthChosen = dragged ? InvoicesLayout::ListWidthWanted(Preferences::InvoicesListWidth) : 0;
    InvoicesSplitterControl()->Dragged = dragged;
  }
  // The design's top strip is not part of this layout: the top bar already sits at the top.
  // The set-up laid the sidebar out already and the splitter carries the page area with it;
  // only a hidden sidebar needs the page area laid out again.
  if (Preferences::HideSidebar) HideSidebar();
  PlaceBudgetTitle();
  // Laid out at once for the frame just taken: a start leaves nothing to wait for on a timer.
  ResizeOverviewScreen();
}

void MainWindow::SetInitialSplitterPosition() {
  if (!mFirstResize) return;
  mFirstResize = false;
  // Only a width the user dragged the sidebar to is restored: the program chooses its own again.
  if (const auto stored = Preferences::StoredSplitterPosition(Preferences::ShortcutsSplitterPos);
      stored && Preferences::ShortcutsSplitterDragged) {
    SetSplitterWindowPosition(NavShortcutsSplitter, int(*stored));
    NavShortcutsSplitter->Dragged = true;
    NoteSidebarDrag(true);
    // What the drag showed where it was made: a larger text now keeps its balances whole.
    if (Preferences::ShortcutsSplitterDragBalancesWhole) mSidebarDrag.balancesWhole = true;
    // The window it was dragged in, where the quit kept it.
    if (Preferences::ShortcutsSidebarWindowWidth > 0 &&
        Preferences::ShortcutsSidebarWindowWidth <= std::numeric_limits<int>::max())
      mSidebarDrag.window = int(Preferences::ShortcutsSidebarWindowWidth);
  } else if (Preferences::ShortcutsSidebarWidth > 0 &&
             Preferences::ShortcutsSidebarWidth <= Preferences::ShortcutsSidebarWindowWidth &&
             Preferences::ShortcutsSidebarWindowWidth <= std::numeric_limits<int>::max()) {
    mSidebarAtQuit = {};
    mSidebarAtQuit.window = int(Preferences::ShortcutsSidebarWindowWidth);
    mSidebarAtQuit.width = int(Preferences::ShortcutsSidebarWidth);
    mSidebarAtQuit.file = app().MainDatabase.get();
    // The text the quit left, which the lists take at this start.
    mSidebarAtQuit.textSize = int(UI::GetTextSizePreference(false));
    mSidebarAtQuit.bold = Preferences::TextBold;
  }
  if (NavShortcutsSplitter->Position() < NavShortcutsSplitter->MinBeforeArea)
    NavShortcutsSplitter->Position(NavShortcutsSplitter->MinBeforeArea);
}

Platform::WindowSplitter* MainWindow::RemindersSplitterControl() const {
  return findChild<Platform::WindowSplitter*>(QStringLiteral("RemindersSplitter"));
}

Platform::WindowSplitter* MainWindow::InvoicesSplitterControl() const {
  return findChild<Platform::WindowSplitter*>(QStringLiteral("InvoicesSplitter"));
}

int MainWindow::SplitterWindowPosition(const Platform::WindowSplitter* splitter) const {
  return splitter->mapTo(this, QPoint(0, 0)).x();
}

void MainWindow::SetSplitterWindowPosition(Platform::WindowSplitter* splitter, int x) {
  const int parentLeft =
      splitter->parentWidget() ? splitter->parentWidget()->mapTo(this, QPoint(0, 0)).x() : 0;
  splitter->Position(x - parentLeft);
}

void MainWindow::Event_Deactivate() { CloseReportPopups(); }

void MainWindow::Event_Moved() { CloseReportPopups(); }

void MainWindow::Event_Minimize() {
  CloseReportPopups();
  mMinimized = true;
  mMaximized = false;
}

void MainWindow::Event_DropObject(const QString& file) {
  mDragItem = file;
  tmrDrop->RunMode(1);
}

bool MainWindow::StartWorkPending() const {
  return !alreadyActivated || mFirstFramePending;
}
