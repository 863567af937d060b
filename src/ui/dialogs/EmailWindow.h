// The recipient prompt of an e-mail: one address, checked before the window lets it go.
#pragma once

#include <QLineEdit>

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class OKCancelButtonsContainer;

class winEmail : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit winEmail(QWidget* parent = nullptr);

  // The accepted address, trimmed; empty unless Send closed the window.
  QString EmailAddress;

  ColonLabel* Label1;
  QLineEdit* txtEmail;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  // Dot-separated pieces of letters, digits and the address punctuation, the at sign, then
  // two or more dot-separated host labels with hyphens only inside.
  static bool IsValidAddress(const QString& address);

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
};
