// The program's start in a benchmark's child process, as the program's main makes it: for the
// benchmarks that time or weigh a whole start in a fresh process.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <functional>

#include "app/App.h"
#include "app/menus/MainMenuBar.h"
#include "mainwindow/MainWindow.h"
#include "online/CoinwickConnectFIWindow.h"
#include "platform/shapes/Shapes.h"
#include "platform/webview/engine/EnginePage.h"
#include "program/ProgramWindows.h"

namespace Bench {

// What the program's main gives the application once it is made: its windows, the bank pages'
// engine, its main windows and menus.
inline void InstallAsTheProgram(App& application) {
  Program::InstallProgramWindows();
  CoinwickConnectFIWindow::PageMaker() = [](QObject* parent) {
    return new Platform::WebView::EnginePage(parent);
  };
  application.MainWindowFactory = [] { return new MainWindow(); };
  application.EnableMenuItems = [] { MainMenuBar::Shared().UpdateMenus(); };
}

// Opens `file` as the program's start does and runs the application; `filled` runs once, at
// the first paint of a main window whose start page holds its figures (the window shows itself
// empty before its start page is filled), as that paint is delivered.
inline int RunStartUntilFilled(App& application, const QString& file,
                               std::function<void(MainWindow&)> filled) {
  struct PaintWatch : QObject {
    std::function<void(MainWindow&)> filled;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (!filled || e->type() != QEvent::Paint || !o->isWidgetType()) return false;
      auto* w = qobject_cast<MainWindow*>(static_cast<QWidget*>(o)->window());
      if (w && w->lblNetWorth && !w->lblNetWorth->text().isEmpty()) std::exchange(filled, {})(*w);
      return false;
    }
  } watch;
  watch.filled = std::move(filled);
  application.installEventFilter(&watch);
  application.Event_Open();
  QTimer::singleShot(0, &application,
                     [&application, file] { application.Event_OpenDocument(file); });
  return application.exec();
}

}  // namespace Bench
