// The archive dialog: the cut-off date, whether the archived transactions leave the open file,
// and the archive file's name and place; then it runs the archive operation.
#pragma once

#include <QRadioButton>

#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/HighContrastFriendlyWindow.h"
#include "ui/controls/Labels.h"

class ArchiveWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ArchiveWindow(QWidget* parent = nullptr);

  ColonLabel* ArchiveTransactionsDateLabel;
  CustomDateControl* DateField;
  QRadioButton* DeleteRadio;
  QRadioButton* KeepRadio;
  DotsLabel* PleaseWaitLabel;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  CustomHelpButton* HelpButton;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void DateField_Open();
  void OKCancelButtonsContainer1_OKAction();
  void HelpButton_Action();
  void showBusy(bool busy);

  bool mBusy = false;
};
