// The download of transactions from the bank connections. For now it says that downloading is
// not available yet; its result stays "cancelled", so nothing is refreshed as if something had
// been downloaded. The account list and the download grow here in place.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomPushButton;
class QLabel;

class ImportDirectConnectCoinwickConnectWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit ImportDirectConnectCoinwickConnectWindow(QWidget* parent = nullptr);

  QLabel* lblNotAvailable;
  CustomPushButton* CloseButton;
};

namespace ImportExport {
// Lets the import openers make the QIF, OFX, CSV and download windows.
void InstallImportWindows();
}  // namespace ImportExport
