#include "app/windows/SplashWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <stdexcept>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "datawindows/SmallControls.h"
#include "ui/WindowOpening.h"
#include "ui/controls/AppIconCanvas.h"
#include "ui/controls/Labels.h"

SplashWindow::SplashWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setWindowTitle(QStringLiteral("Coinwick 2025"));
  // A movable dialog without close, minimize, maximize or full-screen buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(373, 88);

  AppIcon = new AppIconCanvas(this);
  AppIcon->setObjectName(QStringLiteral("AppIcon"));
  AppIcon->move(30, 18);
  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  ProgressWheel1->setGeometry(101, 35, 16, 16);
  WaitLabel = new DotsLabel(Strings::kPleaseWait(), this);
  WaitLabel->setObjectName(QStringLiteral("WaitLabel"));
  WaitLabel->setGeometry(122, 31, 231, 20);
  WaitLabel->setAttribute(Qt::WA_TranslucentBackground);

  tmrSplash = new QTimer(this);
  tmrSplash->setInterval(500);
  connect(tmrSplash, &QTimer::timeout, this, &SplashWindow::tmrSplash_Action);
}

void SplashWindow::Display() {
  tmrSplash->setSingleShot(true);
  tmrSplash->start();
  UI::OpenWindow(this, true, false, nullptr);
}

void SplashWindow::tmrSplash_Action() {
  tmrSplash->stop();
  if (mWorkBegun) return;
  mWorkBegun = true;
  HandleInitialize();
}

bool SplashWindow::event(QEvent* event) {
  const bool handled = HighContrastFriendlyWindow::event(event);
  // Drawn once, the window is in front of the user: the work need not wait any longer. It runs
  // after the paint has reached the screen.
  if (event->type() == QEvent::Paint && !mWorkBegun)
    QTimer::singleShot(0, this, &SplashWindow::tmrSplash_Action);
  return handled;
}

void SplashWindow::HandleInitialize() {
  try {
    app().Initialize();
  } catch (const std::exception& e) {
    // The remaining start-up steps are skipped, and the splash must not stay open for ever.
    app().Event_UnhandledException(&e);
  } catch (...) {
    const std::runtime_error unknown("unknown exception");
    app().Event_UnhandledException(&unknown);
  }
  mWorkDone = true;
  close();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
  if (!mWorkDone) {
    event->ignore();
    return;
  }
  HighContrastFriendlyWindow::closeEvent(event);
}

void SplashWindow::reject() {
  if (mWorkDone) HighContrastFriendlyWindow::reject();
}
