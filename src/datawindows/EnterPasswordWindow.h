// The password prompt of a protected data file: one masked entry under the file's name. It only
// collects the text; the open operation decides whether it is right.
#pragma once

#include <QLabel>
#include <QWidget>

#include "ui/ButtonResultWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/WrappingLabel.h"

class EnterPasswordWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit EnterPasswordWindow(QWidget* parent = nullptr);

  QWidget* AppIcon;
  ColonLabel* Label1;
  CustomPasswordControl* PasswordField;
  // The file's name, or whose password it is and where it goes: shown whole, on as many lines
  // as it needs, the window growing to hold them.
  WrappingLabel* FilenameLabel;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  // The text as typed, set by OK; empty otherwise.
  QString Password;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Gives the name label the height its text needs and the window the rest.
  void fitFilenameLabel();
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
};
