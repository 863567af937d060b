// The base of every editor and prompt that reports a result code: 0 recorded, 1 cancelled (the
// start value, kept by Cancel and the close box), 2 recorded and open another, 3 reminder
// skipped. The code stays readable on the window after it has closed.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class ButtonResultWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  using HighContrastFriendlyWindow::HighContrastFriendlyWindow;

  qint64 ButtonResult = 1;
};
