// The case-blind text rule, the plain number reading of texts, Boolean and colour texts, and
// dates set as a whole with the calendar's carry.
#include <gtest/gtest.h>

#include <cmath>

#include "core/text/CaseBlind.h"
#include "core/text/Dates.h"
#include "core/text/ValueText.h"

// Checks the small text and date helpers: comparison without regard to case, numbers, Booleans and
// colours read from text, and dates built from parts that may lie out of range. The readers take
// what they can from the start of a text, and the leading variants tell "no number" from zero.
// Tests that depend on the locale set the process-wide default and put the system's back at the
// end, since later tests in the same process would inherit it.
TEST(CaseBlindTest, equalitySearchAndReplacementIgnoreCase) {
  EXPECT_TRUE(Text::equals(u"Groceries", u"GROCERIES"));
  EXPECT_TRUE(Text::equals(u"Äpfel", u"äPFEL"));
  EXPECT_FALSE(Text::equals(u"Groceries", u"Grocerie"));
  EXPECT_TRUE(Text::contains(u"Bank of Somewhere", u"OF some"));
  EXPECT_TRUE(Text::startsWith(u"Transfer:Savings", u"transfer:"));
  EXPECT_TRUE(Text::endsWith(u"file.CWD", u".cwd"));
  // The search starts at index 3, so the lower-case c at 2 is passed over.
  EXPECT_EQ(Text::indexOf(u"abcABC", u"C", 3), 5);
  EXPECT_EQ(
      Text::replaceAll(QStringLiteral("Pdf and pDF"), QStringLiteral("pdf"), QStringLiteral("PDF")),
      QStringLiteral("PDF and PDF"));
  const QStringList list{QStringLiteral("Food"), QStringLiteral("Rent")};
  EXPECT_EQ(Text::indexIn(list, u"RENT"), 1);
  EXPECT_FALSE(Text::listContains(list, u"Fuel"));
  EXPECT_LT(Text::compare(u"apple", u"BANANA"), 0);
}

TEST(CaseBlindTest, theDictionaryFilesKeysRegardlessOfCaseAndKeepsTheFirstSpelling) {
  Text::CaseBlindHash<int> ids;
  ids.insert(QStringLiteral("Acme"), 1);
  // The second insert finds the key filed under "Acme", so it replaces the value with 2 but not
  // the spelling.
  ids.insert(QStringLiteral("ACME"), 2);
  EXPECT_EQ(ids.size(), 1);
  EXPECT_EQ(ids.value(QStringLiteral("acme")), 2);
  EXPECT_EQ(ids.keys(), QStringList{QStringLiteral("Acme")});
  EXPECT_EQ(ids.value(QStringLiteral("other"), -1), -1);
  EXPECT_TRUE(ids.remove(QStringLiteral("aCmE")));
  EXPECT_TRUE(ids.isEmpty());
}

TEST(CaseBlindTest, sortsFollowTheLocaleTextOrder) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QStringList names{QStringLiteral("banana"), QStringLiteral("Apple"), QStringLiteral("cherry")};
  Text::sortTexts(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Apple"), QStringLiteral("banana"),
                                QStringLiteral("cherry")}));
  // Plain code-unit order would fail both of these checks: "B" comes before "a" there, and the
  // accented e comes after "f".
  EXPECT_TRUE(Text::platformLess(QStringLiteral("a"), QStringLiteral("B")));
  EXPECT_TRUE(Text::platformLess(QStringLiteral("\u00e9clair"), QStringLiteral("fig")));
  QLocale::setDefault(QLocale::system());
}

TEST(ValueTextTest, valReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that can't continue the number, so "1,234.5" is 1, and an
  // exponent without digits is left out: "1e" is 1. The prefixes &h, &o and &b select base 16, 8
  // and 2, so &o17 is 8 + 7 = 15. Eight hex digits stay unsigned: &hFFFFFFFF is 4294967295, not
  // -1.
  const Case cases[] = {
      {"12", 12},       {"12.9", 12.9}, {"-3.7", -3.7},  {"7px", 7},
      {"abc", 0},       {"", 0},        {"  +4", 4},     {".5", 0.5},
      {"-.25x", -0.25}, {"5.", 5},      {"1e3", 1000},   {"2.5E-2", 0.025},
      {"1e", 1},        {"3e+", 3},     {"1,234.5", 1},  {"&h00FF0000", 16711680},
      {"&hff", 255},    {"&o17", 15},   {"&b101", 5},    {"&hFFFFFFFF", 4294967295.0},
      {"-", 0},         {".", 0},       {"12abc.5", 12}, {"&x1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(Text::Val(QString::fromUtf8(c.text)), c.value);
  }
  // A number too large for a double becomes infinity here, while ValInteger stops at the largest
  // qint64.
  EXPECT_TRUE(std::isinf(Text::Val(u"1e999")));
  EXPECT_EQ(Text::ValInteger(u"12.9"), 12);
  // The fraction is cut toward zero, so this is -3 and not -4.
  EXPECT_EQ(Text::ValInteger(u"-3.7"), -3);
  EXPECT_EQ(Text::ValInteger(u"1e300"), std::numeric_limits<qint64>::max());
  // Whole numbers beyond a double's precision stay exact.
  EXPECT_EQ(Text::ValInteger(u"9007199254740993"), Q_INT64_C(9007199254740993));
}

TEST(ValueTextTest, noNumberAtTheStartIsNothingRatherThanZero) {
  // A sign, a point or a base prefix with no digit after it is not yet a number.
  for (const char* t : {"", "abc", "-", ".", "&h", "&x1", " "}) {
    EXPECT_EQ(Text::leadingNumber(QString::fromLatin1(t)), std::nullopt) << t;
    EXPECT_EQ(Text::leadingInteger(QString::fromLatin1(t)), std::nullopt) << t;
  }
  EXPECT_EQ(Text::leadingNumber(u"0"), 0.0);
  // A number was read and cut to zero, which must stay distinct from finding none.
  EXPECT_EQ(Text::leadingInteger(u"-0.9"), 0);
  EXPECT_EQ(Text::leadingInteger(u"&h00FF0000"), 16711680);
}

TEST(ValueTextTest, valIgnoresTheLocale) {
  // German writes the decimal mark as a comma. Val must still take only the point, so "45,36" ends
  // at 45.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_DOUBLE_EQ(Text::Val(u"45.36"), 45.36);
  EXPECT_DOUBLE_EQ(Text::Val(u"45,36"), 45);
  QLocale::setDefault(QLocale::system());
}

TEST(ValueTextTest, booleanTexts) {
  EXPECT_EQ(Text::boolText(true), QStringLiteral("True"));
  EXPECT_EQ(Text::boolText(false), QStringLiteral("False"));
  for (const char* t : {"true", "TRUE", "True"})
    EXPECT_TRUE(Text::readBool(QString::fromLatin1(t)));
  // Only the word itself counts: blanks are not trimmed, and 1 or yes are not taken as true.
  for (const char* t : {"", "1", "yes", "true "})
    EXPECT_FALSE(Text::readBool(QString::fromLatin1(t)));
}

// The top byte is 255 minus alpha, so opaque colours start with 00 and a fully transparent one
// with FF. Below it come red, green and blue.
TEST(ValueTextTest, colourTextsCarryTransparencyInTheTopByte) {
  EXPECT_EQ(Text::colorText(QColor(255, 255, 255)), QStringLiteral("&h00FFFFFF"));
  EXPECT_EQ(Text::colorText(QColor(0, 160, 0)), QStringLiteral("&h0000A000"));
  EXPECT_EQ(Text::colorText(QColor(0x12, 0x34, 0x56, 0)), QStringLiteral("&hFF123456"));
  EXPECT_EQ(Text::colorFromText(u"&h00FF0000"), QColor(255, 0, 0));
  // Decimal 16382457 is the same value as hex F9F9F9, so both spellings give one colour.
  EXPECT_EQ(Text::colorFromText(u"16382457"), QColor(0xF9, 0xF9, 0xF9));
  EXPECT_EQ(Text::colorFromText(u"&h00F9F9F9"), Text::colorFromText(u"16382457"));
  EXPECT_EQ(Text::colorFromText(u"&hFF000000").alpha(), 0);
  // -1 sets all 32 bits: white, with a top byte of FF and therefore alpha 0.
  EXPECT_EQ(Text::colorFromText(u"-1"), QColor(255, 255, 255, 0));
  EXPECT_EQ(Text::colorFromText(u"nonsense"), QColor(0, 0, 0));
  // Alpha 200 is stored as 55 in the top byte; a partial value shows that the inversion is undone
  // on reading.
  const QColor c(1, 2, 3, 200);
  EXPECT_EQ(Text::colorFromText(Text::colorText(c)), c);
  EXPECT_EQ(Text::colorFromValue(Text::colorValue(c)), c);
}

// Months count on from January of the given year, so 0 is the previous December and -11 the
// January before. Day 0 is the last day of the month before, 29 February for March 2024.
TEST(DatesTest, partsSetAsAWholeCarryIntoTheNextUnit) {
  EXPECT_EQ(Dates::make(2024, 2, 15), QDate(2024, 2, 15));
  EXPECT_EQ(Dates::make(2024, 13, 1), QDate(2025, 1, 1));
  EXPECT_EQ(Dates::make(2024, 0, 1), QDate(2023, 12, 1));
  EXPECT_EQ(Dates::make(2024, -11, 1), QDate(2023, 1, 1));
  EXPECT_EQ(Dates::make(2024, 25, 1), QDate(2026, 1, 1));
  EXPECT_EQ(Dates::make(2024, 3, 0), QDate(2024, 2, 29));
  EXPECT_EQ(Dates::make(2024, 1, 32), QDate(2024, 2, 1));
  EXPECT_EQ(Dates::make(2023, 2, 29), QDate(2023, 3, 1));
  EXPECT_EQ(Dates::make(2024, 12, 32), QDate(2025, 1, 1));
  EXPECT_FALSE(Dates::make(std::numeric_limits<qint64>::max(), 1, 1).isValid());
}

TEST(DatesTest, partsNearTheIntegerLimitsGiveNoDateAndNoOverflow) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  const qint64 parts[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
  for (const qint64 y : parts)
    for (const qint64 m : parts)
      for (const qint64 d : parts) {
        const QDate date = Dates::make(y, m, d);
        // Only years far out of range must give no date. For -1, 0 and 1 the call merely has to
        // cope with extreme months and days.
        if (y > 100000 || y < -100000) {
          EXPECT_FALSE(date.isValid()) << y << " " << m << " " << d;
        }
      }
  EXPECT_FALSE(Dates::make(2024, kMin, 1).isValid());
  EXPECT_FALSE(Dates::make(kMax, kMin, 1).isValid());
  EXPECT_FALSE(Dates::withMonth(QDate(2024, 1, 31), kMax).isValid());
  EXPECT_EQ(Dates::make(2024, 1, 0), QDate(2023, 12, 31));
}

TEST(DatesTest, settingTheWholeDateAvoidsTheOverflowOfOnePartAtATime) {
  // Moving 31 January to 15 February: all at once it lands there; the month alone first
  // would make 31 February, that is 2 March.
  const QDate jan31(2024, 1, 31);
  EXPECT_EQ(Dates::make(2024, 2, 15), QDate(2024, 2, 15));
  EXPECT_EQ(Dates::withMonth(jan31, 2), QDate(2024, 3, 2));
  EXPECT_EQ(Dates::withMonth(QDate(2024, 12, 10), 13), QDate(2025, 1, 10));
  EXPECT_EQ(Dates::withDay(QDate(2024, 3, 10), 0), QDate(2024, 2, 29));
  // 2025 has no 29 February, so the extra day carries into March.
  EXPECT_EQ(Dates::withYear(QDate(2024, 2, 29), 2025), QDate(2025, 3, 1));
  EXPECT_FALSE(Dates::withDay(QDate(), 3).isValid());

  const QDateTime moment(QDate(2024, 1, 31), QTime(14, 30, 5));
  const QDateTime moved = Dates::withDate(moment, QDate(2024, 2, 15));
  EXPECT_EQ(moved.date(), QDate(2024, 2, 15));
  EXPECT_EQ(moved.time(), QTime(14, 30, 5));
  // An invalid moment has no time to keep, so the new date starts at midnight.
  EXPECT_EQ(Dates::withDate(QDateTime(), QDate(2024, 2, 15)).time(), QTime(0, 0));
}
