// Number patterns as the program uses them: amount masks, probes of the separators, one-decimal
// readouts, sections for negatives, escapes, and the rounding of the last shown decimal.
#include <gtest/gtest.h>

#include "platform/format/DateFormat.h"
#include "platform/format/NumberFormat.h"

namespace {

// Formats doubles through number patterns and compares the exact text. Most checks go through fmt
// with a fixed set of separators, so the machine's locale cannot change their result. The last two
// tests instead change process-wide state, the default QLocale and the short date override, and
// put it back before they end.
const Platform::NumberSymbols kUs{QStringLiteral("."), QStringLiteral(",")};
const Platform::NumberSymbols kGerman{QStringLiteral(","), QStringLiteral(".")};
const Platform::NumberSymbols kNoGrouping{QStringLiteral("."), QString()};

QString fmt(double v, const char* pattern, const Platform::NumberSymbols& s = kUs) {
  return Platform::formatNumber(v, QString::fromUtf8(pattern), s);
}

}  // namespace

TEST(NumberFormatTest, patternsAsTheProgramWritesThem) {
  struct Case {
    double value;
    const char* pattern;
    const char* us;
    const char* german;
  };
  // In a pattern the point and comma mark roles, and the symbols passed in decide what is printed.
  // A # prints nothing for a missing digit, so 0.5 gives ".50", while the decimal separator stays
  // even with no digit after it, as in "12.". A minus in the pattern shows only for negatives, and
  // a value that rounds to zero loses its sign.
  const Case cases[] = {
      {1234.5, "-#,.00", "1,234.50", "1.234,50"},
      {-1234.5, "-#,.00", "-1,234.50", "-1.234,50"},
      {1234.5678, "-#.0000", "1234.5678", "1234,5678"},
      {1234.6, "-#,", "1,235", "1.235"},
      {-1234567.891, "-#,.00", "-1,234,567.89", "-1.234.567,89"},
      {0.5, "-#,.00", ".50", ",50"},
      {0, "-#,.00", ".00", ",00"},
      {-0.001, "-#,.00", ".00", ",00"},
      {999.999, "-#,.00", "1,000.00", "1.000,00"},
      {0.1, ".#", ".1", ",1"},
      {1234, "#,###", "1,234", "1.234"},
      {0.35, "#.0", ".4", ",4"},
      {-0.35, "#.0", "-.4", "-,4"},
      {0, "#.0", ".0", ",0"},
      {3.5278, "#.0", "3.5", "3,5"},
      {1.6, "0.0", "1.6", "1,6"},
      {0.04, "0.0", "0.0", "0,0"},
      {24.0, "00", "24", "24"},
      {3, "00", "03", "03"},
      {2024, "####", "2024", "2024"},
      {5, "000", "005", "005"},
      {1.44140625, "#,##0.0", "1.4", "1,4"},
      {12345.6, "#,##0.0", "12,345.6", "12.345,6"},
      {0.25, "0%", "25%", "25%"},
      {-5, "+0", "-5", "-5"},
      {5, "+0", "+5", "+5"},
      {12.5, "0.##", "12.5", "12,5"},
      {12, "0.##", "12.", "12,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
    EXPECT_EQ(fmt(c.value, c.pattern), QString::fromUtf8(c.us));
    EXPECT_EQ(fmt(c.value, c.pattern, kGerman), QString::fromUtf8(c.german));
  }
}

TEST(NumberFormatTest, theLastShownDecimalRoundsHalfAwayFromZeroOnTheDecimalValue) {
  // 1.005 and 2.675 lie below their halves as doubles; the amounts they stand for round up.
  EXPECT_EQ(fmt(1.005, "0.00"), QStringLiteral("1.01"));
  EXPECT_EQ(fmt(2.675, "0.00"), QStringLiteral("2.68"));
  EXPECT_EQ(fmt(-2.675, "-0.00"), QStringLiteral("-2.68"));
  EXPECT_EQ(fmt(0.125, "0.00"), QStringLiteral("0.13"));
  EXPECT_EQ(fmt(0.5, "0"), QStringLiteral("1"));
  EXPECT_EQ(fmt(-0.5, "0"), QStringLiteral("-1"));
  // Rounded once from the full value: going by way of 1.005 would wrongly give 1.01.
  EXPECT_EQ(fmt(1.0049, "0.00"), QStringLiteral("1.00"));
}

TEST(NumberFormatTest, sectionsEscapesAndLiterals) {
  const char* accounting = "\\$#,##0.00;(\\$#,##0.00)";
  EXPECT_EQ(fmt(1234.5, accounting), QStringLiteral("$1,234.50"));
  EXPECT_EQ(fmt(-1234.5, accounting), QStringLiteral("($1,234.50)"));
  // The section is chosen after rounding: -0.001 becomes zero, so it takes the first section here
  // and the third, "nil", where there is one.
  EXPECT_EQ(fmt(-0.001, accounting), QStringLiteral("$0.00"));
  EXPECT_EQ(fmt(0, "0.00;(0.00);\"nil\""), QStringLiteral("nil"));
  EXPECT_EQ(fmt(-0.001, "0.00;(0.00);\"nil\""), QStringLiteral("nil"));
  // A negative section supplies its own sign, so the minus appears once here and not at all in the
  // parenthesised form.
  EXPECT_EQ(fmt(-3, "0;-0 \"owed\""), QStringLiteral("-3 owed"));
  // The report kit's masks: the prefix and the suffix escaped character by character.
  EXPECT_EQ(fmt(-1234.5, "\\$\\ -#,.00"), QStringLiteral("$ -1,234.50"));
  EXPECT_EQ(fmt(1234.5, "-#,.00\\ \\E\\U\\R"), QStringLiteral("1,234.50 EUR"));
  EXPECT_EQ(fmt(5, "\\#0"), QStringLiteral("#5"));
  EXPECT_EQ(fmt(5, "(0)"), QStringLiteral("(5)"));
  EXPECT_EQ(fmt(5, "0 cm"), QStringLiteral("5 cm"));
  EXPECT_EQ(fmt(-5, "$0"), QStringLiteral("-$5"));
}

TEST(NumberFormatTest, aLocaleThatDoesNotGroupAndTheExtremes) {
  EXPECT_EQ(fmt(1234567.5, "-#,.00", kNoGrouping), QStringLiteral("1234567.50"));
  QLocale unGrouped(QLocale::English, QLocale::UnitedStates);
  unGrouped.setNumberOptions(QLocale::OmitGroupSeparator);
  EXPECT_TRUE(Platform::numberSymbols(unGrouped).groupSeparator.isEmpty());
  // The double nearest this count is ...477.625, whose shortest form is ...477.6.
  EXPECT_EQ(fmt(922337203685477.5807, "-#,.0000"), QStringLiteral("922,337,203,685,477.6000"));
  // A comma with no placeholder after it still groups; it does not divide by a thousand.
  EXPECT_EQ(fmt(1e20, "#,"), QStringLiteral("100,000,000,000,000,000,000"));
  EXPECT_EQ(fmt(5e-324, "0.00"), QStringLiteral("0.00"));
  EXPECT_EQ(fmt(std::numeric_limits<double>::quiet_NaN(), "0.00"), QStringLiteral("NaN"));
  EXPECT_EQ(fmt(-std::numeric_limits<double>::infinity(), "0.00"), QStringLiteral("-Infinity"));
  // Absurdly many places are capped rather than overrunning anything.
  const QString many = QString(300, u'0') + u'.' + QString(300, u'0');
  // 201 characters leave room for 100 digits on each side of the point, out of the 300 asked for.
  EXPECT_EQ(Platform::formatNumber(1.5, many, kUs).size(), 201);
  // The cap does not cut the value's own digits: the largest double has 309 of them, and (309 - 1)
  // / 3 = 102 separators.
  EXPECT_EQ(fmt(1.7976931348623157e308, "#,").size(), 309 + 102);
}

TEST(NumberFormatTest, theDefaultLocaleGivesTheSeparators) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Platform::formatNumber(1234.5, u"-#,.00"), QStringLiteral("1.234,50"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Platform::formatNumber(1234.5, u"-#,.00"), QStringLiteral("1,234.50"));
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // The French group separator is read from the locale because it is a kind of space that depends
  // on Qt's locale data.
  EXPECT_EQ(Platform::formatNumber(1234.5, u"-#,.00"),
            QStringLiteral("1") + QLocale().groupSeparator() + QStringLiteral("234,50"));
  QLocale::setDefault(QLocale::system());
}

TEST(DateFormatTest, theOverrideStandsInForTheLocaleShortDate) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Platform::systemShortDate(QDate(2024, 1, 5)), QStringLiteral("1/5/24"));
  Platform::setShortDateFormatOverride(QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(Platform::systemShortDate(QDate(2024, 1, 5)), QStringLiteral("05.01.2024"));
  // An empty override is still an override and yields empty text; only nullopt gives the choice
  // back to the locale.
  Platform::setShortDateFormatOverride(QString());
  EXPECT_EQ(Platform::systemShortDate(QDate(2024, 1, 5)), QString());
  Platform::setShortDateFormatOverride(std::nullopt);
  QLocale::setDefault(QLocale::system());
}
