// The error window: the message with its code, a link to the support page, and the report
// that the user can open and copy.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomPushButton;
class QGroupBox;
class QLabel;

class ErrorWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ErrorWindow(QWidget* parent = nullptr);

  // The report text; a report about OFX takes the OFX log once, at the first press of the
  // report button.
  QString ErrorReport;

  QGroupBox* GroupBox1 = nullptr;
  QLabel* ErrorText = nullptr;
  QLabel* SupportLink = nullptr;
  CustomPushButton* ErrorReportButton = nullptr;
  CustomPushButton* ContinueButton = nullptr;

  void SupportLink_MouseUp();
  void ErrorReportButton_Action();
  void ContinueButton_Action();

 protected:
  void Open() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool mOfxLogAppended = false;
};
