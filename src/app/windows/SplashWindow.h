// The splash window: on screen while the start-up work runs, which starts as soon as the window
// is drawn on the screen (its one-shot timer starts it 500 ms after the window is shown at the
// latest, for a screen that never draws it); it closes when that work has ended, also when it
// failed, and not before: the user cannot close it.
#pragma once

#include <QTimer>

#include "ui/controls/HighContrastFriendlyWindow.h"

class DotsLabel;
class AppIconCanvas;
class QLabel;
class QWidget;

class SplashWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // Shows the window modally and returns when it has closed.
  void Display();

  AppIconCanvas* AppIcon = nullptr;
  QWidget* ProgressWheel1 = nullptr;
  DotsLabel* WaitLabel = nullptr;
  QTimer* tmrSplash = nullptr;

 protected:
  // The user cannot close the splash: the start-up work it runs must not be skipped.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool event(QEvent* event) override;

 private:
  void tmrSplash_Action();
  void HandleInitialize();

  // Set once the start-up work has begun, and once it has ended, when the window closes itself.
  bool mWorkBegun = false;
  bool mWorkDone = false;
};
