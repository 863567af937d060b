// The about window: the application icon, its name, version and copyright notice.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class AppIconCanvas;
class QLabel;

class AboutWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  AppIconCanvas* AppIcon = nullptr;
  QLabel* AppNameLabel = nullptr;
  QLabel* VersionLabel = nullptr;
  QLabel* CopyrightLabel = nullptr;

 protected:
  void Open() override;
};
