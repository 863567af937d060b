// The report kit's hooks as the application installs them: amount colours follow the appearance
// and the colour preferences at every call; pictures come from the log folder.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/Appearance.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/Hooks.h"

namespace {

class ReportKitHooksTest : public AppTest::AppFixture {};

TEST_F(ReportKitHooksTest, amountColoursFollowTheAppearanceAndThePreferences) {
  modAppAppearance::setmacOSAppAppearance(modAppAppearance::kLight);
  EXPECT_EQ(ReportKit::amountColour(true), Preferences::ToQColor(Preferences::DebitColor));
  EXPECT_EQ(ReportKit::amountColour(false), Preferences::ToQColor(Preferences::CreditColor));
  modAppAppearance::setmacOSAppAppearance(modAppAppearance::kDark);
  Preferences::DebitColorDark = 0x000000FF;
  EXPECT_EQ(ReportKit::amountColour(true), QColor(0, 0, 0xFF));
  EXPECT_EQ(ReportKit::amountColour(false), Preferences::ToQColor(Preferences::CreditColorDark));
  modAppAppearance::setmacOSAppAppearance(modAppAppearance::kLight);
  EXPECT_EQ(ReportKit::hooks().imageFolder(), Data::GetLogFolder());
  EXPECT_TRUE(ReportKit::hooks().showSearchField());  // no main window in front
}

}  // namespace
