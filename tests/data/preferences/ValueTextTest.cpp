// The text forms of setting values: the number value of a text and the written forms.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "data/preferences/ValueText.h"

namespace {

using namespace Preferences::ValueText;

// Each text has two expected readings. An empty optional means that no number was found, which is
// not the same as 0: it lets a load keep the default.
struct NumberCase {
  const char* text;
  std::optional<double> number;
  std::optional<qint64> integer;
};

TEST(PreferencesValueText, theNumberAtTheStartOfATextIsItsValue) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  // The integer is the number cut toward zero, so -3.7 gives -3. An exponent without digits is
  // left off, so "1e" is 1. The double nearest to kMax is 9223372036854775808, one more than
  // qint64 can hold, so both huge texts must stop at kMax.
  const NumberCase cases[] = {
      {"12", 12, 12},
      {"12.9", 12.9, 12},
      {"-3.7", -3.7, -3},
      {"+5", 5, 5},
      {" \t-2.5", -2.5, -2},
      {"7px", 7, 7},
      {".5", 0.5, 0},
      {"5.", 5, 5},
      {"1e3", 1000, 1000},
      {"1e", 1, 1},
      {"2E-1", 0.2, 0},
      {"-999999999", -999999999, -999999999},
      {"&h00FF0000", 16711680, 16711680},
      {"&HFF", 255, 255},
      {"&o17", 15, 15},
      {"&b101", 5, 5},
      {"9223372036854775807", 9223372036854775807.0, kMax},
      {"99999999999999999999", 1e20, kMax},
      // No number at the start: no value at all.
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
      {" ", std::nullopt, std::nullopt},
      {"&h", std::nullopt, std::nullopt},
      {"&x1", std::nullopt, std::nullopt},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(numberValue(QString::fromLatin1(c.text)), c.number) << c.text;
    EXPECT_EQ(integerValue(QString::fromLatin1(c.text)), c.integer) << c.text;
  }
}

TEST(PreferencesValueText, coloursReadAsNumbersAndWriteAsEightHexDigits) {
  EXPECT_EQ(colorValue(u"&h00F9F9F9"), 0xF9F9F9u);
  EXPECT_EQ(colorValue(u"16382457"), 0xF9F9F9u);
  // A negative number keeps its low 32 bits, so -1 sets them all.
  EXPECT_EQ(colorValue(u"-1"), 0xFFFFFFFFu);
  EXPECT_EQ(colorValue(u"black"), std::nullopt);
  EXPECT_EQ(colorText(0x00A000), "&h0000A000");
  EXPECT_EQ(colorText(0xFFFFFF), "&h00FFFFFF");
  EXPECT_EQ(colorText(0x80ABCDEF), "&h80ABCDEF");
}

TEST(PreferencesValueText, booleansDatesAndDoublesKeepTheirForms) {
  EXPECT_EQ(booleanValue(u"TRUE"), true);
  EXPECT_EQ(booleanValue(u"true"), true);
  EXPECT_EQ(booleanValue(u"False"), false);
  // Other words have no value at all, so a setting that defaults to True is not switched off by
  // them.
  EXPECT_EQ(booleanValue(u"yes"), std::nullopt);
  EXPECT_EQ(booleanValue(u"1"), std::nullopt);
  EXPECT_EQ(booleanText(true), "True");
  EXPECT_EQ(booleanText(false), "False");

  EXPECT_EQ(dateValue(u"2024-03-05"), QDate(2024, 3, 5));
  // The form is right, but there is no such day.
  EXPECT_EQ(dateValue(u"2024-02-30"), std::nullopt);
  EXPECT_EQ(dateValue(u"05/03/2024"), std::nullopt);
  EXPECT_EQ(dateText(QDate(2024, 3, 5)), "2024-03-05");

  EXPECT_EQ(doubleText(45.36), "45.36");
  // The comparison is exact: the text must hold enough digits to give back the same double.
  EXPECT_EQ(numberValue(doubleText(45.36)), 45.36);
  EXPECT_EQ(doubleText(-0.5), "-0.5");
  EXPECT_EQ(doubleText(3), "3");
  // Large numbers are written out in full, without an exponent.
  EXPECT_EQ(doubleText(1e20), "100000000000000000000");
  EXPECT_EQ(integerText(-999999999), "-999999999");
}

}  // namespace
