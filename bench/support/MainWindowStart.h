// A main window as the program's start makes one, for the benchmarks that link the main
// window's library: listed in the application's windows, set up on the application's last file,
// and settled once its start-up timers have run.
#pragma once

#include <QCoreApplication>

#include "app/App.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/timer/Timer.h"

namespace Bench {

// A new main window in the application's list, not yet set up.
inline MainWindow* newMainWindow() {
  auto* w = new MainWindow();
  app().MainWindowPointer = w;
  app().MainWindows.append(w);
  w->resize(1500, 800);
  return w;
}

// What a user waits for at the start: the window made, the file opened into it (its due
// automatic reminders recorded) and its start page drawn.
inline MainWindow* startMainWindow() {
  MainWindow* w = newMainWindow();
  w->InitiateWindow();
  QCoreApplication::processEvents();
  w->repaint();
  return w;
}

// The start-up timers (the daily backup, the reminders, the update check) run before a
// measurement, not in it.
inline void settle(MainWindow& w) {
  while (w.tmrSoftwareUpdate->RunMode() != 0 || w.tmrProcessReminders->RunMode() != 0)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QCoreApplication::processEvents();
}

// Until the register's deferred step after a sort has run.
inline void settleSort(MainWindow& w) {
  Platform::Timer* timer = w.registerPage()->SortDoneTimer;
  while (timer->RunMode() != 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QCoreApplication::processEvents();
}

}  // namespace Bench
