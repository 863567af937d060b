// Sets up a new Direct Connect connection: the institution from the built-in list, the user's
// login there; OK asks the institution for its profile (unless it takes none), stores the
// connection (its password in the keychain), asks for the user's accounts and opens the
// accounts window to link them.
#pragma once

#include <QList>

#include "ui/ButtonResultWindow.h"

class CustomPasswordControl;
class OKCancelButtonsContainer;
class QComboBox;
class QLineEdit;

class DirectConnectFIWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit DirectConnectFIWindow(QWidget* parent = nullptr);

  QComboBox* FIPopup;
  QLineEdit* UserField;
  CustomPasswordControl* PasswordField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void OKCancelButtonsContainer1_OKAction();

 protected:
  void Open() override;
};
