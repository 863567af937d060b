// The sign-in frame of the service windows: a frame without a caption holding the e-mail
// address and the password and, where the window signs in through OK and Cancel, those two.
// Places are the window's own coordinates, as the windows are laid out.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class CustomPasswordControl;
class OKCancelButtonsContainer;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace UI {

class SignInGroup {
 public:
  // The frame at `frame`; the address field at `fields` and the password field 28 below it,
  // each 221 by 22; with `withButtons`, OK and Cancel (221 by 32) 61 below the address. Tab
  // runs from the address to the password.
  SignInGroup(QWidget* window, const QRect& frame, QPoint fields, bool withButtons);

  // Places a further control of the frame, named, at the window's coordinates.
  void Place(QWidget* control, const char* name, const QRect& inWindow) const;

  // The address and password typed into a group's fields, trimmed. A blank one is named in a
  // message and takes the focus, and the answer is false.
  static bool ReadTyped(QLineEdit* userField, CustomPasswordControl* passwordField, QString* user,
                        QString* password);

  QGroupBox* Frame;
  QLineEdit* Username;
  CustomPasswordControl* Password;
  OKCancelButtonsContainer* Buttons = nullptr;
};

}  // namespace UI
