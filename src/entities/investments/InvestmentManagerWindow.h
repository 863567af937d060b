// The securities manager: the securities with their holdings and prices. For now it says that
// managing securities is not available yet; its result stays 1, as the manager reports none.
// The lists grow here in place.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomPushButton;
class QLabel;

class InvestmentManagerWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit InvestmentManagerWindow(QWidget* parent = nullptr);

  QLabel* lblNotAvailable;
  CustomPushButton* CloseButton;
};

namespace Entities {
// Lets the portfolio opener make this window.
void InstallInvestmentWindows();
}  // namespace Entities
