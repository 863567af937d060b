// Asked when an institution demands a new online-banking password before it serves the user:
// the new password typed twice, or the word that it was already changed elsewhere. The
// connection procedure sends it; this dialog only collects the answer.
#pragma once

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class OKCancelButtonsContainer;
class QCheckBox;
class QLineEdit;

class DirectConnectChangePasswordWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit DirectConnectChangePasswordWindow(QWidget* parent = nullptr);

  // Results, set by OK: one or the other.
  bool AlreadyChangedPassword = false;
  QString NewPassword;

  ColonLabel* ChangePasswordLabel;
  ColonLabel* NewPasswordText;
  QLineEdit* NewPasswordField;
  ColonLabel* VerifyPasswordText;
  QLineEdit* VerifyPasswordField;
  QCheckBox* AlreadyChangedCheck;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 private:
  void AlreadyChangedCheck_Action();
  void OKCancelButtonsContainer1_OKAction();
};
