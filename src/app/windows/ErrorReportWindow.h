// The error report window: the report text, read only, with a button that copies it.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomPushButton;
class QPlainTextEdit;

class ErrorReportWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ErrorReportWindow(QWidget* parent = nullptr);

  QPlainTextEdit* ErrorReportField = nullptr;
  CustomPushButton* CopyButton = nullptr;
  CustomPushButton* OKButton = nullptr;

  void CopyButton_Action();
  void OKButton_Action();

 protected:
  void Open() override;
};
