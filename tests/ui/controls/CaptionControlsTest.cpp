// Colons after captions, and the help button's size and event.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "ui/controls/CaptionControls.h"
#include "ui/controls/Labels.h"

namespace {

// Parents heap-allocated caption controls to a QDialog on the stack, which deletes them when the
// test ends. Text is checked after construction and again after each caption change. The help
// button is measured on both sides of show(), because showing the window changes its height.
TEST(CaptionControlsTest, labelsAndCheckBoxesShowTheirCaptionWithAColon) {
  QDialog window;
  auto* label = new ColonLabel(QStringLiteral("Payee"), &window);
  auto* check = new ColonCheckBox(QStringLiteral("Repeat"), &window);
  check->setChecked(true);
  int toggled = 0;
  // Connected after setChecked(true), so the initial check is not counted and the single click()
  // below gives exactly 1.
  QObject::connect(check, &QCheckBox::toggled, [&] { ++toggled; });
  window.show();
  EXPECT_EQ(label->text(), QStringLiteral("Payee:"));
  EXPECT_EQ(check->text(), QStringLiteral("Repeat:"));
  EXPECT_TRUE(check->isChecked());
  label->SetText(QStringLiteral("Category"));
  EXPECT_EQ(label->text(), QStringLiteral("Category:"));
  label->SetText(QString());
  EXPECT_EQ(label->text(), QStringLiteral(":"));
  // The colon is appended without looking at the caption's end, so "Every:" gains a second one.
  check->SetCaption(QStringLiteral("Every:"));
  EXPECT_EQ(check->text(), QStringLiteral("Every::"));
  check->click();
  EXPECT_EQ(toggled, 1);
}

TEST(CaptionControlsTest, theHelpButtonEndsThirtyFourByTwentyFiveAndTellsItsWindow) {
  QDialog window;
  auto* help = new CustomHelpButton(&window);
  help->move(10, 10);
  EXPECT_EQ(help->size(), QSize(34, 20));
  window.show();
  EXPECT_EQ(help->size(), QSize(34, 25));
  // The inner button sits 3 below the top: 3 + 19 = 22, which leaves 3 of the 25 free beneath it.
  EXPECT_EQ(help->HelpButton()->geometry(), QRect(0, 3, 34, 19));
  EXPECT_EQ(help->HelpButton()->focusPolicy(), Qt::NoFocus);
  int asked = 0;
  QObject::connect(help, &CustomHelpButton::Action, [&] { ++asked; });
  QTest::mouseClick(help->HelpButton(), Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  // without a handler the press does nothing
  QDialog lonely;
  auto* unused = new CustomHelpButton(&lonely);
  lonely.show();
  unused->HelpButton()->click();
}

}  // namespace
