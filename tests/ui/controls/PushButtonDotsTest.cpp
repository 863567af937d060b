// Buttons that open a further dialog: title-cased caption with "..." once their window opens.
#include <gtest/gtest.h>

#include "ui/controls/HighContrastFriendlyWindow.h"
#include "ui/controls/PushButtonDots.h"

namespace {

TEST(PushButtonDotsTest, theCaptionGainsThreeFullStopsOnceWhenTheWindowOpens) {
  HighContrastFriendlyWindow window;
  auto* button = new PushButtonDots(QStringLiteral("save as"), &window);
  int opened = 0;
  QObject::connect(button, &CustomPushButton::Open, [&] {
    ++opened;
    EXPECT_EQ(button->text(), QStringLiteral("Save as..."));
  });
  EXPECT_EQ(button->text(), QStringLiteral("save as"));
  window.show();
  EXPECT_EQ(button->text(), QStringLiteral("Save as..."));
  EXPECT_EQ(opened, 1);
  window.hide();
  window.show();
  EXPECT_EQ(button->text(), QStringLiteral("Save as..."));
  EXPECT_FALSE(button->text().contains(QChar(0x2026)));

  // A caption set after the opening is shown as set.
  button->setText(QStringLiteral("Select"));
  window.hide();
  window.show();
  EXPECT_EQ(button->text(), QStringLiteral("Select"));
  EXPECT_EQ(opened, 1);
}

}  // namespace
