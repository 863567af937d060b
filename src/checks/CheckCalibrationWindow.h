// The check calibration window: the report kit's designer showing the sample check of one
// preset, above a strip with the bottom margin in centimetres, the pointer readout, Print Test,
// Help, Save and Cancel. Save stores the positions and the margin in the preset's preferences
// in memory (the Print Checks window writes the file when it closes); a test print stores
// nothing.
#pragma once

#include <QSize>
#include <QString>

#include "checks/CheckCalibration.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class ColonLabel;
class CustomHelpButton;
class CustomPushButton;
class OKCancelButtonsContainer;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace DataWindows {
class UpDownArrows;
}

namespace ReportKit {
class DesignerCC;
class PreviewCC;
class ProgressWheel;
}  // namespace ReportKit

namespace Checks {

// The calibration window's size on a screen with `room` for a window's own area (the screen's
// free area less the window manager's frame): the design, shrunk to the room; and the least
// size the user may make it, the design's least unless the room is smaller still. Below the
// design's least the window's content keeps that size and scrolls.
struct CalibrationWindowRoom {
  QSize size;
  QSize least;
};
CalibrationWindowRoom FitCalibrationWindow(const QSize& design, const QSize& least,
                                           const QSize& room);

class winReportDesigner : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit winReportDesigner(QWidget* parent = nullptr);
  ~winReportDesigner() override;

  // Set by the opener before the window shows: the preset calibrated (Preset) with its stored
  // layout, and the print options the test print uses. While the margin field keeps the text it
  // opened with (BottomMarginText), Save and the test print take the stored margin's very
  // points.
  CalibrationHandOver Options;

  // 0 the design view; the preview panel is never shown here.
  void SwitchView(int view);
  // Takes the size FitCalibrationWindow gives it on the screen it opens on; where it stands is
  // its opening's (over its owner).
  void FitToScreen();

  // Everything the window shows, in a page that scrolls when the window is smaller than the
  // content's least size (a small screen): the wheel scrolls it and a control the keyboard
  // reaches comes into view.
  QScrollArea* Page;

  ReportKit::DesignerCC* DesignSpace;
  ColonLabel* ColonLabel1;
  QLineEdit* BottomMarginTextField;
  DataWindows::UpDownArrows* BottomMarginTextFieldUpDownArrows;
  CustomPushButton* TestButton;
  CustomHelpButton* HelpButton;
  QLabel* lblLoadStatus;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  // The kit window's own, hidden and out of sight.
  QStackedWidget* ppView;
  ReportKit::PreviewCC* PreviewCC1;
  QFrame* Placard1;
  ReportKit::ProgressWheel* ProgressWheel2;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void TestButton_Action();
  void BottomMarginTextFieldUpDownArrows_Down();
  void BottomMarginTextFieldUpDownArrows_Up();
  void DesignSpace_MouseCoordinates(qint64 x, qint64 y);
  void DesignSpace_LoadStatusUpdate(const QString& text);
  void UpdateToolbarMenuItems() {}
  // The check items' positions as the design shows them, over the given layout.
  void readLayout(CheckLayout& layout) const;
  // The margin in points the field stands for; nothing when its text is no number.
  std::optional<double> marginPoints() const;

  qint64 mPointerX = 0;
  qint64 mPointerY = 0;
  // What the chosen text size adds to the page's design.
  QSize mTextRoom{0, 0};
};

// Builds the sample check of the preset from the bundled check layout, opens the calibration
// window on it and waits until it closes.
void OpenCheckCalibration(const CalibrationHandOver& handOver);

// Registers the opener under "winReportDesigner".
void InstallCheckCalibration();

}  // namespace Checks
