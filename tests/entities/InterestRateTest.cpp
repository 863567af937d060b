// Interest rates read as people type them, in two locales, and held to the range a rate has.
#include <gtest/gtest.h>

#include <QLocale>

#include "entities/InterestRate.h"

namespace {

using Entities::RateCheck;

// The functions under test take nothing but the text, so a test picks the locale by changing Qt's
// process-wide default before it calls them.
class InterestRateTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so the last locale of a table does not leak into the next
  // test.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// The same mark can group or divide. In the United States "1,000" is 1000 but "18,9" is 18.9,
// because a lone 9 is no group of three. In Germany the comma divides, so "3,875" is 3.875 while
// "1.000" is 1000.
TEST_F(InterestRateTest, ratesAreReadAsTypedInTheLocaleWithAPercentSignOrTheOtherSeparator) {
  struct Case {
    QLocale::Language language;
    QLocale::Country country;
    const char* typed;
    std::optional<double> read;
  } cases[] = {
      {QLocale::English, QLocale::UnitedStates, "18.9", 18.9},
      {QLocale::English, QLocale::UnitedStates, "18,9", 18.9},
      {QLocale::English, QLocale::UnitedStates, "18.9%", 18.9},
      {QLocale::English, QLocale::UnitedStates, " 18.9 % ", 18.9},
      {QLocale::English, QLocale::UnitedStates, "+5", 5},
      {QLocale::English, QLocale::UnitedStates, "-250.75", -250.75},
      {QLocale::English, QLocale::UnitedStates, "-18.9%", -18.9},
      {QLocale::English, QLocale::UnitedStates, "1,000", 1000},  // grouping, not 1 %
      {QLocale::English, QLocale::UnitedStates, "abc", std::nullopt},
      {QLocale::English, QLocale::UnitedStates, "%", std::nullopt},
      {QLocale::English, QLocale::UnitedStates, "18.9.1", std::nullopt},
      {QLocale::German, QLocale::Germany, "18,9", 18.9},
      {QLocale::German, QLocale::Germany, "18.9", 18.9},
      {QLocale::German, QLocale::Germany, "18,9 %", 18.9},
      {QLocale::German, QLocale::Germany, "3,875", 3.875},
      {QLocale::German, QLocale::Germany, "1.000", 1000},
      {QLocale::German, QLocale::Germany, "1.234,5", 1234.5},
      {QLocale::German, QLocale::Germany, "-0,5", -0.5},
  };
  for (const Case& c : cases) {
    QLocale::setDefault(QLocale(c.language, c.country));
    const std::optional<double> read = Entities::ReadRateText(QString::fromUtf8(c.typed));
    // Fatal, because the comparison below dereferences the expected value as well. Where both are
    // empty the row is done.
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.typed << " " << c.language;
    if (read) {
      EXPECT_DOUBLE_EQ(*read, *c.read) << c.typed << " " << c.language;
    }
  }
}

// Both ends belong to the range. "-250.75" reads as a number in the table above and is refused
// here for its size alone.
TEST_F(InterestRateTest, aRateIsFromZeroToAHundredAndBlankIsNone) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    const char* typed;
    RateCheck check;
  } cases[] = {
      {"", RateCheck::Ok},
      {"  ", RateCheck::Ok},
      {"0", RateCheck::Ok},
      {"100", RateCheck::Ok},
      {"100%", RateCheck::Ok},
      {"100.01", RateCheck::OutOfRange},
      {"-0.01", RateCheck::OutOfRange},
      {"-250.75", RateCheck::OutOfRange},
      {"250.75", RateCheck::OutOfRange},
      {"abc", RateCheck::NotANumber},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Entities::CheckRateText(QString::fromUtf8(c.typed)), c.check) << c.typed;
  // The refusal takes no argument, so one sentence has to fit both a number out of range and text
  // that is no number.
  EXPECT_EQ(Entities::RateRefusal(),
            QStringLiteral("Interest rate must be a number from 0 to 100"));
}

}  // namespace
