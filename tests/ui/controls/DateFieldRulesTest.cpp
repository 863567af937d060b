// The date field's shortcuts, its safe value and the entry of two-digit years.
#include <gtest/gtest.h>

#include <string_view>

#include "ui/controls/DateFieldRules.h"

using namespace DateFieldRules;

namespace {

// Checks the date rules as plain calls, with no widget and no clock, since the current moment is
// passed in as an argument. The free functions turn a value, key, format or text into a result.
// TypedDate alone carries state: it is started empty or resumed from a shown date, fed one key at
// a time, and then read back through text().
QDateTime at(int y, int m, int d, QTime time = QTime(0, 0)) {
  return QDateTime(QDate(y, m, d), time);
}

TEST(DateFieldRulesTest, safeValueIsMidnightWithShortYearsInThe2000s) {
  EXPECT_EQ(safeDateValue(at(24, 5, 6, QTime(13, 14, 15))), at(2024, 5, 6));
  EXPECT_EQ(safeDateValue(at(5, 1, 1)), at(2005, 1, 1));
  // Three-digit years are shifted by 2000 as well, so 999 becomes 2999, while 1999 is left alone.
  EXPECT_EQ(safeDateValue(at(999, 1, 1)), at(2999, 1, 1));
  EXPECT_EQ(safeDateValue(at(1999, 12, 31, QTime(23, 59))), at(1999, 12, 31));
  EXPECT_EQ(safeDateValue(at(24, 2, 29)), at(2024, 2, 29));
}

TEST(DateFieldRulesTest, shortcutsMoveByDaysOrToTheEdgesOfThisMonthAndYear) {
  const QDateTime now = at(2024, 2, 10, QTime(9, 30));
  struct Case {
    const char* key;
    QDateTime value;
    QDateTime expected;
  };
  // The day steps return midnight and work from the field's value, whose short year is expanded
  // first: 1 March 24 plus a day is 2 March 2024. The letters ignore the value and keep the time
  // of now, 9:30.
  const Case cases[] = {
      {"+", at(2024, 1, 31, QTime(8, 0)), at(2024, 2, 1)},
      {"=", at(2024, 12, 31), at(2025, 1, 1)},
      {"-", at(2024, 3, 1), at(2024, 2, 29)},
      {"+", at(24, 3, 1), at(2024, 3, 2)},
      {"t", at(2000, 1, 1), now},
      {"T", at(2000, 1, 1), now},
      {"m", at(2000, 1, 1), at(2024, 2, 1, QTime(9, 30))},
      {"h", at(2000, 1, 1), at(2024, 2, 29, QTime(9, 30))},
      {"y", at(2000, 6, 1), at(2024, 1, 1, QTime(9, 30))},
      {"r", at(2000, 6, 1), at(2024, 12, 31, QTime(9, 30))},
  };
  for (const Case& c : cases)
    EXPECT_EQ(applyShortcut(QString::fromLatin1(c.key), c.value, now), c.expected) << c.key;
  // The month's end follows the calendar: 28 in February 2023, 29 in the leap year 2024 above.
  EXPECT_EQ(applyShortcut(QStringLiteral("h"), now, at(2023, 2, 3)), at(2023, 2, 28));
  // Only one exact shortcut key matches, so "tt" and the empty string yield no value, and neither
  // do digits.
  for (const char* key : {"1", "x", "", "tt", "\r"})
    EXPECT_FALSE(applyShortcut(QString::fromLatin1(key), now, now).has_value()) << key;
}

TEST(DateFieldRulesTest, entryFormatIsNumericWithFourDigitYears) {
  EXPECT_EQ(numericDateFormat(QStringLiteral("M/d/yy")), QStringLiteral("M/d/yyyy"));
  EXPECT_EQ(numericDateFormat(QStringLiteral("dd.MM.yy")), QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(numericDateFormat(QStringLiteral("yyyy-MM-dd")), QStringLiteral("yyyy-MM-dd"));
  // A month name cannot be typed as digits, so the format becomes two-digit and slashed, keeping
  // only the order of day and month.
  EXPECT_EQ(numericDateFormat(QStringLiteral("d MMM yyyy")), QStringLiteral("dd/MM/yyyy"));
  EXPECT_EQ(numericDateFormat(QStringLiteral("MMM d, yyyy")), QStringLiteral("MM/dd/yyyy"));
}

TEST(DateFieldRulesTest, twoDigitYearsAreTypedIntoThe2000s) {
  const QString us = QStringLiteral("M/d/yyyy");
  EXPECT_EQ(expandShortYear(QStringLiteral("3/1/24"), us), QStringLiteral("3/1/2024"));
  EXPECT_EQ(expandShortYear(QStringLiteral("3/1/2019"), us), QStringLiteral("3/1/2019"));
  // The year is found by its place in the format, so a leading 24 is expanded and the day 01 is
  // not.
  EXPECT_EQ(expandShortYear(QStringLiteral("24-03-01"), QStringLiteral("yyyy-MM-dd")),
            QStringLiteral("2024-03-01"));
  EXPECT_EQ(expandShortYear(QStringLiteral("1.3.5"), QStringLiteral("d.M.yyyy")),
            QStringLiteral("1.3.2005"));
  // A year not yet begun stays empty and is not filled in as 2000.
  EXPECT_EQ(expandShortYear(QStringLiteral("3/1/"), us), QStringLiteral("3/1/"));
}

// Keys on a typed date: digits, "/" and "<" for Backspace.
TEST(DateFieldRulesTest, aShownDateIsErasedThroughItsSeparatorsAndAYearTakesFourDigits) {
  struct Case {
    const char* format;
    const char* shown;  // resumed from; empty: typed from the start
    const char* keys;
    const char* text;
  };
  // Erasing treats a separator as one character: seven steps back from "23/01/2027" leave "23/",
  // and "2/25" makes it "23/2/25". Steps beyond the start do nothing. A fifth year digit is
  // dropped, so "20122" ends as 2012. Full parts bring their separator along, as in "202612"
  // giving "2026-12-", and typing one as well does not double it.
  const Case cases[] = {
      {"dd/MM/yyyy", "23/01/2027", "<<<<", "23/01/"},
      {"dd/MM/yyyy", "23/01/2027", "<<<<<", "23/01"},
      {"dd/MM/yyyy", "23/01/2027", "<<<<<<<<<<", ""},
      {"dd/MM/yyyy", "23/01/2027", "<<<<<<<<<<<<20/12/2026", "20/12/2026"},
      {"dd/MM/yyyy", "23/01/2027", "<<<<<<<2/25", "23/2/25"},
      {"dd/MM/yyyy", "23/01/", "20122", "23/01/2012"},
      {"dd/MM/yyyy", "", "20/12/20265", "20/12/2026"},
      {"M/d/yyyy", "1/23/2027", "<<<<<<<<<12/15/2026", "12/15/2026"},
      {"yyyy-MM-dd", "2027-01-23", "<<<<<<<<<<202612", "2026-12-"},
  };
  for (const Case& c : cases) {
    TypedDate typed{QString::fromLatin1(c.format)};
    const QString shown = QString::fromLatin1(c.shown);
    if (shown.isEmpty())
      typed.start(0, {});
    else
      typed.resume(shown);
    // typeSeparator takes no character, so "/" in the keys stands for whichever separator the
    // format uses.
    for (const char key : std::string_view(c.keys)) {
      if (key == '<')
        typed.backspace();
      else if (key >= '0' && key <= '9')
        typed.typeDigit(QChar(key));
      else
        typed.typeSeparator();
    }
    EXPECT_EQ(typed.text(), QString::fromLatin1(c.text)) << c.shown << " " << c.keys;
  }
}

}  // namespace
