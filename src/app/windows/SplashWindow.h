// The splash window: on screen while the start-up work runs, which its one-shot timer starts
// 500 ms after the window is shown; it closes when that work has ended, also when it failed.
#pragma once

#include <QTimer>

#include "ui/controls/HighContrastFriendlyWindow.h"

class DotsLabel;
class QLabel;
class QWidget;

class SplashWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // Shows the window modally and returns when it has closed.
  void Display();

  QLabel* AppIcon = nullptr;  // the application icon, 48 x 48
  QWidget* ProgressWheel1 = nullptr;
  DotsLabel* WaitLabel = nullptr;
  QTimer* tmrSplash = nullptr;

 private:
  void tmrSplash_Action();
  void HandleInitialize();
};
