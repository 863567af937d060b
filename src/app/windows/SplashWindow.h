// The splash window: on screen while the start-up work runs, which its one-shot timer starts
// 500 ms after the window is shown; it closes when that work has ended, also when it failed.
#pragma once

#include <QDialog>
#include <QTimer>

class SplashWindow : public QDialog {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // Shows the window modally and returns when it has closed.
  void Display();

  QTimer* tmrSplash = nullptr;

 private:
  void tmrSplash_Action();
  void HandleInitialize();
};
