// Setting, changing or removing the open data file's password: the new password twice.
#pragma once

#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/HighContrastFriendlyWindow.h"
#include "ui/controls/Labels.h"

class ChangePasswordWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ChangePasswordWindow(QWidget* parent = nullptr);

  ColonLabel* Label1;
  CustomPasswordControl* NewField;
  ColonLabel* Label2;
  CustomPasswordControl* VerifyField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 private:
  void OKCancelButtonsContainer1_OKAction();
};
