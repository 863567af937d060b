// The release-notes window: shows the notes of the offered release and lets the user download
// it now (result 0) or be reminded later (result 1).
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomPushButton;
namespace Platform {
class HTMLViewer;
}

class SoftwareUpdateWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit SoftwareUpdateWindow(bool translate, QWidget* parent = nullptr);

  // Load the release notes in the user's language.
  bool Translate = false;

  Platform::HTMLViewer* HTMLViewer1;
  CustomPushButton* RemindLaterButton;
  CustomPushButton* DownloadButton;

  // Makes both buttons visible and ends the wait cursor.
  void ShowButtons();

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;
  // The wait cursor ends with the window, also when it closes before the notes arrive.
  void hideEvent(QHideEvent* event) override;

 private:
  void HTMLViewer1_DocumentComplete(const QString& url);
  void HTMLViewer1_Error(qint64 errorNumber, const QString& errorText);
  void DownloadButton_Action();
  void RemindLaterButton_Action();
  void placeControls();
};
