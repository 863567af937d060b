// The password field: masked at start, the eye toggles without losing the selection, it grows
// with its box, and Tab reaches the field but never the eye.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "ui/controls/CustomPasswordControl.h"

namespace {

// Toggles masking through the eye button and then checks layout and keyboard focus. The control is
// a container: text, selection and focus live in its inner line edit, so the tests look there
// after acting on the container or the button.
TEST(CustomPasswordControlTest, theEyeShowsAndHidesKeepingTheSelection) {
  QDialog window;
  auto* control = new CustomPasswordControl(&window);
  window.show();
  EXPECT_EQ(control->size(), QSize(300, 22));
  EXPECT_TRUE(control->isMasked());
  control->setText(QStringLiteral("hunter22"));
  control->setHint(QStringLiteral("Password"));
  EXPECT_EQ(control->Text(), QStringLiteral("hunter22"));
  EXPECT_EQ(control->PasswordField()->placeholderText(), QStringLiteral("Password"));
  // Start 2, length 2 in "hunter22" selects "nt".
  control->PasswordField()->setSelection(2, 2);

  control->ShowButton()->click();
  EXPECT_FALSE(control->isMasked());
  EXPECT_EQ(control->PasswordField()->selectionStart(), 2);
  EXPECT_EQ(control->PasswordField()->selectedText(), QStringLiteral("nt"));
  // Asks the dialog for its focus widget, which holds even when the window is not active.
  EXPECT_EQ(window.focusWidget(), control->PasswordField());

  control->ShowButton()->click();
  EXPECT_TRUE(control->isMasked());
  EXPECT_EQ(control->Text(), QStringLiteral("hunter22"));
}

TEST(CustomPasswordControlTest, theFieldGrowsAndTabSkipsTheEye) {
  QDialog window;
  auto* before = new QLineEdit(&window);
  auto* control = new CustomPasswordControl(&window);
  auto* after = new QLineEdit(&window);
  control->setGeometry(10, 40, 353, 22);
  window.show();
  // A border of 1 surrounds both parts: 1 + 321 = 322, where the eye starts, and 322 + 30 = 352,
  // one short of the width 353.
  EXPECT_EQ(control->PasswordField()->geometry(), QRect(1, 1, 321, 20));
  EXPECT_EQ(control->ShowButton()->geometry(), QRect(322, 1, 30, 20));
  EXPECT_EQ(control->ShowButton()->focusPolicy(), Qt::NoFocus);

  window.activateWindow();
  before->setFocus();
  // The container itself is next in the chain, yet Tab must land in its inner field.
  EXPECT_EQ(before->nextInFocusChain(), control);
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(window.focusWidget(), control->PasswordField());
  QTest::keyClick(control->PasswordField(), Qt::Key_Tab);
  EXPECT_EQ(window.focusWidget(), after);

  control->SetFocus();
  EXPECT_EQ(window.focusWidget(), control->PasswordField());
}

}  // namespace
