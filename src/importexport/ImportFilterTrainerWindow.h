// The filter trainer, a sheet of the filters list: OK makes one filter per payee name from
// the transactions the file holds, in one transaction, says "Finished" and closes. After a
// failure (shown and rolled back) Cancel is usable again, so the sheet can be left.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomPushButton;
class DotsLabel;
class QLabel;

class ImportFilterTrainerWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit ImportFilterTrainerWindow(QWidget* parent = nullptr);

  CustomPushButton* StartButton;
  CustomPushButton* CancelButton;
  QLabel* Label1;
  DotsLabel* Label2;

 private:
  void StartButton_Action();
};
