// The hand-written advanced preferences: the list of accounts whose downloaded amounts are
// reversed.
#include "PreferencesTestSupport.h"
#include "data/preferences/Preferences.h"

namespace {

using namespace Preferences;
using PreferencesTest::PreferencesFileTest;

TEST(PreferencesAdvanced, theValueIsAListOfQuotedNames) {
  const std::pair<const char*, QStringList> cases[] = {
      {"\"Visa\"", {"Visa"}},
      {"\"Visa\", \"Savings\"", {"Visa", "Savings"}},
      {"\"Visa\",\"Savings\"", {"Visa", "Savings"}},
      // Two blanks: the second name keeps a blank and a quote, so it never matches.
      {"\"Visa\",  \"Savings\"", {"Visa", " \"Savings"}},
      {"\"Checking:Visa\", \"A=B\"", {"Checking:Visa", "A=B"}},
      {"", {}},
      // Too short to hold a quoted name: nothing, and no failure.
      {"\"", {}},
      {"x", {}},
      {"\"Visa\",\"", {"Visa"}},
  };
  for (const auto& [value, names] : cases)
    EXPECT_EQ(ParseConnectReverseAmounts(QString::fromUtf8(value)), names) << value;
}

TEST_F(PreferencesFileTest, reversedAccountsMatchWholeNamesIgnoringCase) {
  LoadAdvancedOptions();
  EXPECT_TRUE(ConnectReverseAmounts.isEmpty());
  EXPECT_FALSE(GetConnectReverseAmounts("Visa"));

  writeFile(advancedPath(),
            "Other=1\nconnectreverseamounts=\"Visa\", \"Checking:Savings\"\n"
            "ConnectReverseAmounts=\"Ignored\"\n");
  LoadAdvancedOptions();
  EXPECT_TRUE(GetConnectReverseAmounts("visa"));
  EXPECT_TRUE(GetConnectReverseAmounts("CHECKING:SAVINGS"));
  EXPECT_FALSE(GetConnectReverseAmounts("Vis"));
  EXPECT_FALSE(GetConnectReverseAmounts("Savings"));  // a sub-account needs its parent's name
  EXPECT_FALSE(GetConnectReverseAmounts("Ignored"));
  EXPECT_EQ(LoadAdvancedPref("other"), "1");
  // The advanced settings are not in the preferences file, nor the reverse.
  EXPECT_EQ(LoadPref("Other"), QString());
}

}  // namespace
