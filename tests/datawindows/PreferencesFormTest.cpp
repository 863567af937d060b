// The preferences dialog's values: the appearance's colour set in and out, the start-page group,
// text size, the days field that keeps its number when left empty, the arrows and the restart
// note's condition.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/preferences/Preferences.h"
#include "datawindows/PreferencesForm.h"

namespace P = Preferences;
using namespace PreferencesDialog;

namespace {

// Tests the dialog's values without its window: LoadForm copies the preferences into a form, a
// test edits it, and StoreForm writes it back and answers whether a restart is needed. The
// preferences are shared by the whole program, so they are reset to their defaults before and
// after each test. The flag passed to both calls picks the dark or the light colour set.
class PreferencesFormTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    P::ResetAllToDefaults();
  }
  void TearDown() override {
    P::ResetAllToDefaults();
    IsolatedTest::TearDown();
  }
};

TEST_F(PreferencesFormTest, colorsGoInAndOutOfTheCurrentAppearancesSetOnly) {
  // The light and dark text colours differ, so reading the wrong set cannot go unnoticed.
  P::TextColor_ = 0x111111;
  P::TextColorDark = 0xEEEEEE;
  P::CreditColorDark = 0x00AA00;
  Form dark = LoadForm(true);
  EXPECT_EQ(dark.textColor, 0xEEEEEEu);
  EXPECT_EQ(dark.creditColor, 0x00AA00u);
  EXPECT_EQ(LoadForm(false).textColor, 0x111111u);

  dark.resetColors(true);
  StoreForm(dark, true);
  EXPECT_EQ(P::TextColorDark, 0xFFFFFFu);
  EXPECT_EQ(P::BackColorDark, 0x1B1B1Bu);
  EXPECT_EQ(P::BackColorDark2, 0x000000u);
  EXPECT_EQ(P::CreditColorDark, 0x00A000u);
  EXPECT_EQ(P::DebitColorDark, 0x9E1200u);
  EXPECT_EQ(P::TextColor_, 0x111111u);  // the light set is untouched

  Form light = LoadForm(false);
  light.debitColor = 0x123456;
  StoreForm(light, false);
  EXPECT_EQ(P::DebitColor, 0x123456u);
  EXPECT_EQ(P::DebitColorDark, 0x9E1200u);
}

TEST_F(PreferencesFormTest, radioGroupsAndTextSizeFollowTheDialogsRules) {
  // A size of 5 is above the range and loads as 2; storing the form then writes the 2 back.
  P::TextSize = 5;
  P::AccountsStart = true;
  P::BudgetStart = true;  // the last true flag wins
  Form f = LoadForm(false);
  EXPECT_EQ(f.textSize, 2);
  EXPECT_EQ(f.startPage, BudgetStart);
  StoreForm(f, false);
  EXPECT_EQ(P::TextSize, 2);
  EXPECT_FALSE(P::OverviewStart);
  EXPECT_FALSE(P::AccountsStart);
  EXPECT_TRUE(P::BudgetStart);

  // -1 means that no page is chosen, so storing it clears all five flags.
  f.startPage = -1;
  StoreForm(f, false);
  EXPECT_FALSE(P::OverviewStart || P::AccountsStart || P::RemindersStart || P::BudgetStart ||
               P::LastAccountStart);
}

TEST_F(PreferencesFormTest, anEmptyOrNonNumericDaysFieldKeepsTheStoredNumber) {
  P::BackupDays = 30;
  Form f = LoadForm(false);
  EXPECT_EQ(f.backupDays, QStringLiteral("30"));
  // Neither text is a number, so the stored 30 stays.
  for (const QString& text : {QString(), QStringLiteral("abc")}) {
    f.backupDays = text;
    StoreForm(f, false);
    EXPECT_EQ(P::BackupDays, 30);
  }
  f.backupDays = QStringLiteral("7");
  StoreForm(f, false);
  EXPECT_EQ(P::BackupDays, 7);
  EXPECT_EQ(P::LoadPref(QStringLiteral("BackupDays")), QStringLiteral("7"));  // saved to the file
  // Zero is a number and is stored, unlike the empty text.
  f.backupDays = QStringLiteral("0");
  StoreForm(f, false);
  EXPECT_EQ(P::BackupDays, 0);
}

TEST_F(PreferencesFormTest, arrowsStepTheNumberAndNeverGoBelowZero) {
  // An empty field counts as zero on the way up and gives 1, but stays empty on the way down. At 0
  // the down arrow leaves 0.
  struct Case {
    QString text, up, down;
  } cases[] = {
      {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")},
      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")},
      {QString(), QStringLiteral("1"), QString()},
      {QStringLiteral("999"), QStringLiteral("1000"), QStringLiteral("998")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(BackupDaysUp(c.text), c.up);
    EXPECT_EQ(BackupDaysDown(c.text), c.down);
  }
}

TEST_F(PreferencesFormTest, onlyAChangedLightAppearanceAsksForARestart) {
  Form f = LoadForm(false);
  EXPECT_FALSE(StoreForm(f, false));
  f.forceLightAppearance = !f.forceLightAppearance;
  EXPECT_TRUE(StoreForm(f, false));
  // The form is compared with what is stored, and the store before has already written the change,
  // so the same form no longer asks.
  EXPECT_FALSE(StoreForm(f, false));
}

}  // namespace
