// The find window, modeless; any number may be open at once. For now it says that searching
// the file's transactions is not available yet; the criteria and the result list grow here in
// place.
#pragma once

#include <QWidget>

class CustomPushButton;
class QLabel;

class FindWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FindWindow(QWidget* parent = nullptr);

  QLabel* lblNotAvailable;
  CustomPushButton* CloseButton;
};

namespace Find {
// Lets Edit > Find and the register's find button open this window.
void InstallFindWindows();
}  // namespace Find
