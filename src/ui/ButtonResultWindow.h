// The base of every editor and prompt that reports a result code: 0 recorded, 1 cancelled (the
// start value, kept by Cancel and the close box), 2 recorded and open another, 3 reminder
// skipped. The code stays readable on the window after it has closed. Every way out (a button
// that closes, Escape, the close box, quitting) passes the close question once.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class ButtonResultWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  using HighContrastFriendlyWindow::HighContrastFriendlyWindow;

  qint64 ButtonResult = 1;

  // The close question: true keeps the window open. A window with nothing to lose asks
  // nothing.
  virtual bool Event_CancelClose() { return false; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool mCloseAsked = false;  // the close in progress has passed Event_CancelClose
};
