// The QIF Export Assistant: one button picks the target file and runs the export at once; the
// window then closes by itself.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

class ExportQifWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ExportQifWindow(QWidget* parent = nullptr);

  void BrowseButton_Action();
  void OKButton_Action();

  QLabel* Label1 = nullptr;
  QPushButton* BrowseButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* OKButton = nullptr;
  QLineEdit* FilenameField = nullptr;
  QLabel* WaitText = nullptr;

 protected:
  void Open() override;
};

namespace ImportExport {
void InstallExportWindows();
}
