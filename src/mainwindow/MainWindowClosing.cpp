// Closing a main window: a workspace among others only leaves; the last one (or any while the
// application quits) writes a cloud copy back, stores its frame and splitters and the cloud
// user, writes the preferences while the data file is still open, then resets the application.
#include <QCloseEvent>

#include "app/App.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "ui/WindowFrames.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/invoices/InvoicesLayout.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/RemindersLayout.h"
#include "platform/desktop/Desktop.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/Openers.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"

namespace {

// The current main window after one has left: the frontmost remaining one.
MainWindowBase* frontmostMainWindow(const App& a) {
  for (QWidget* w : UI::windowList())
    for (const auto& m : a.MainWindows)
      if (m && m.data() == w) return m.data();
  return a.MainWindows.isEmpty() ? nullptr : a.MainWindows.first().data();
}

// Takes a window out of the application's list, and never leaves the current main window on it.
void leaveMainWindows(App& a, MainWindowBase* window) {
  a.MainWindows.removeAll(window);
  a.MainWindows.removeIf([](const QPointer<MainWindowBase>& w) { return w.isNull(); });
  if (a.MainWindowPointer.isNull() || a.MainWindowPointer == window)
    a.MainWindowPointer = frontmostMainWindow(a);
  // The remaining windows' workspace numbers follow the list.
  for (const auto& w : a.MainWindows)
    if (w) w->UpdateWindowTitle(QString());
}

}  // namespace

void MainWindow::closeEvent(QCloseEvent* event) {
  if (Event_CancelClose(app().Quitting())) {
    event->ignore();
    return;
  }
  event->accept();
  Event_Close();
}

bool MainWindow::Event_CancelClose(bool quitting) {
  // An entry being typed is asked about before anything closes or is stored, as a changed
  // editor window is; Cancel keeps the window, the program and the entry as they are.
  App& a = app();
  const bool othersStay =
      mDontQuit || (!quitting && a.MainWindows.size() >= 2 && a.MainWindows.contains(this));
  if (!UI::SettleInlineWindows(this, UI::TypedEntryChoice::OrCancel,
                               UI::ClosingStep(quitting, othersStay)))
    return true;
  CloseReportPopups();
  // A window that the reset closes (it marked it first) only leaves, while quitting too: the
  // settings are those of the window whose closing runs the reset.
  if (mDontQuit) {
    leaveMainWindows(a, this);
    return false;
  }
  if (!quitting && a.MainWindows.size() >= 2 && a.MainWindows.contains(this)) {
    mDontQuit = true;
    leaveMainWindows(a, this);
    return false;
  }

  if (alreadyCalled) return false;
  // The application ends with this window: a later start waits for it rather than handing its
  // file to a program that is going away.
  const App::EndingScope ending(a);
  if (a.MainDatabase && !UI::CopyRemoteFileBack(a.MainDatabase.get())) return true;

  // A window that never came to the front (the welcome window stood in for it) has neither
  // applied the stored frame nor shown its own: the stored one stays for the next start.
  if (alreadyActivated) {
    // The window's own state decides: a maximize also resizes the window, which would clear a
    // flag kept by the events.
    const Qt::WindowStates state = windowState();
    Preferences::WindowStateFlags flags;
    flags.mMaximized = state.testFlag(Qt::WindowMaximized);
    flags.mMinimized = state.testFlag(Qt::WindowMinimized);
    // The whole window, title bar and border included, as the first activation restores it.
    const QRect frame = frameGeometry();
    // Maximized, the rectangle the window would be restored to, in the same terms.
    std::optional<Preferences::Frame> inside;
    if (const QRect inner = normalGeometry(); inner.isValid())
      inside = Preferences::Frame{inner.left(), inner.top(), inner.width(), inner.height()};
    const std::optional<Preferences::Frame> normal =
        Preferences::MainWindowNormalFrame(mStoredFramePending, inside, mNormalFrameMargins);
    Preferences::StoreMainWindowFrame({frame.left(), frame.top(), frame.width(), frame.height()},
                                      flags, state.testFlag(Qt::WindowFullScreen), normal);
    auto store = [this](qint64& setting, Platform::WindowSplitter* splitter, bool page) {
      // A page never laid out has no position of its own: what was stored stays.
      if (!splitter || (page && !splitter->LaidOut)) return;
      setting = Preferences::SplitterPositionToStore(SplitterWindowPosition(splitter), width());
    };
    // The sidebar and the reminders calendar keep a width only the user dragged them to: one
    // the program chose is chosen again, for the names and the window of the next run.
    auto storeDragged = [&](qint64& setting, bool& dragged, Platform::WindowSplitter* splitter,
                            bool page) {
      if (!splitter || (page && !splitter->LaidOut)) return;
      dragged = splitter->Dragged;
      if (dragged)
        store(setting, splitter, page);
      else
        setting = Preferences::kUnsetGeometry;
    };
    storeDragged(Preferences::RemindersSplitterPos, Preferences::RemindersSplitterDragged,
                 RemindersSplitterControl(), true);
    // The calendar's drag as the user made it: a narrower window only held it narrower. A page
    // never laid out keeps what was stored.
    if (Platform::WindowSplitter* s = RemindersSplitterControl();
        s && s->LaidOut && remindersPage())
      Preferences::RemindersCalendarWidth =
          RemindersLayout::CalendarWidthToStore(s->Dragged, remindersPage()->CalendarWidthChosen);
    storeDragged(Preferences::ShortcutsSplitterPos, Preferences::ShortcutsSplitterDragged,
                 NavShortcutsSplitter, false);
    // The drag as the user left it: a narrower window only held it narrower.
    if (Preferences::ShortcutsSplitterDragged && NavShortcutsSplitter && ShortcutsList)
      Preferences::ShortcutsSplitterPos =
          Preferences::SplitterPositionToStore(std::min(SidebarDragToStore(), width()), width());
    Preferences::ShortcutsSplitterDragBalancesWhole =
        Preferences::ShortcutsSplitterDragged && mSidebarDrag.balancesWhole.value_or(false);
    // A width the program chose is kept for a window as wide at the next start.
    const bool chosen = NavShortcutsSplitter && !NavShortcutsSplitter->Dragged && ShortcutsList &&
                        !ShortcutsList->isHidden() && isVisible();
    Preferences::ShortcutsSidebarWidth =
        chosen ? ShortcutsList->width() : Preferences::kUnsetGeometry;
    Preferences::ShortcutsSidebarWindowWidth = chosen ? width() : Preferences::kUnsetGeometry;
    // A drag keeps the window it was made in: a narrower one at the next start takes its lack
    // from the drag first.
    if (Preferences::ShortcutsSplitterDragged && Preferences::ShortcutsSplitterPos >= 0 &&
        mSidebarDrag.window > 0)
      Preferences::ShortcutsSidebarWindowWidth = mSidebarDrag.window;
    store(Preferences::InvoicesSplitterPos, InvoicesSplitterControl(), true);
    // The list's width is what the user chose by the drag (its bar's x follows the window's
    // width and the sidebar's); a page never laid out keeps what was stored.
    if (Platform::WindowSplitter* s = InvoicesSplitterControl(); s && s->LaidOut && invoicesPage())
      Preferences::InvoicesListWidth =
          InvoicesLayout::ListWidthToStore(s->Dragged, invoicesPage()->ListWidthChosen);
  }
  Preferences::LastCloudUsername = a.CloudUsername;
  // Written while the data file is open, so the open file is remembered as the last one; a run
  // that never read the preferences never writes them.
  if (a.PreferencesLoaded) Preferences::SaveOptions();

  // The reset keeps the first main window and closes the others: this one must be the one kept.
  // A reset that another window refuses leaves the windows in their order and with their
  // workspace numbers as they were.
  const QList<QPointer<MainWindowBase>> order = a.MainWindows;
  a.MainWindows.removeAll(this);
  a.MainWindows.prepend(this);
  a.MainWindowPointer = this;
  if (!a.ResetApp(true)) {
    QList<QPointer<MainWindowBase>> kept;
    for (const auto& w : order)
      if (w && a.MainWindows.contains(w)) kept.append(w);
    for (const auto& w : a.MainWindows)
      if (w && !kept.contains(w)) kept.append(w);
    a.MainWindows = kept;
    for (const auto& w : a.MainWindows)
      if (w) w->UpdateWindowTitle(QString());
    return true;
  }
  alreadyCalled = true;
  return false;
}

void MainWindow::Event_Close() {
  if (mDontQuit) return;
  app().MainWindows.removeAll(this);
  Platform::Desktop::handler().quitApplication(0);
}
