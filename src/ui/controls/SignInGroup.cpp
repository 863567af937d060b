/*
 * Builds the address and password fields of a sign-in frame, with OK and Cancel on request, and
 * reads what was typed into them. The constructor creates the frame first, because Place makes
 * window coordinates relative to the frame's position. ReadTyped is static and takes the fields it
 * reads, so it needs no group object.
 */
#include "ui/controls/SignInGroup.h"

#include <QGroupBox>
#include <QLineEdit>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"

namespace UI {

SignInGroup::SignInGroup(QWidget* window, const QRect& frame, QPoint fields, bool withButtons) {
  Frame = new QGroupBox(window);
  Frame->setObjectName(QStringLiteral("GroupBox1"));
  Frame->setGeometry(frame);
  Username = new QLineEdit(Frame);
  Place(Username, "UsernameField", QRect(fields, QSize(221, 22)));
  Username->setPlaceholderText(Strings::kEmailAddress());
  Password = new CustomPasswordControl(Frame);
  Place(Password, "PasswordField", QRect(fields + QPoint(0, 28), QSize(221, 22)));
  Password->setHint(Strings::kPassword());
  if (withButtons) {
    Buttons = new OKCancelButtonsContainer(Frame);
    Place(Buttons, "OKCancelButtonsContainer1", QRect(fields + QPoint(0, 61), QSize(221, 32)));
  }
  QWidget::setTabOrder(Username, Password->PasswordField());
}

void SignInGroup::Place(QWidget* control, const char* name, const QRect& inWindow) const {
  control->setObjectName(QLatin1String(name));
  // With the frame at (20, 40), a control meant for (30, 100) in the window is set to (10, 60)
  // inside the frame.
  control->setGeometry(inWindow.translated(-Frame->pos()));
}

bool SignInGroup::ReadTyped(QLineEdit* userField, CustomPasswordControl* passwordField,
                            QString* user, QString* password) {
  *user = userField->text().trimmed();
  *password = passwordField->Text().trimmed();
  // The address is checked first, so with both blank only the address is reported. Both output
  // strings are already overwritten by now, even when the answer is false.
  if (user->isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kEmailAddress()));
    userField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (password->isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kPassword()));
    passwordField->SetFocus();
    return false;
  }
  return true;
}

}  // namespace UI
