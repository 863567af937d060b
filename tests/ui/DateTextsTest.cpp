// Short dates with four-digit years on systems with two- and four-digit years or none, the SQL
// form, the day-month order, month names, and the casing of captions in both casing modes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "platform/format/DateFormat.h"
#include "platform/services/NilObjectException.h"
#include "platform/services/OutOfBoundsException.h"
#include "ui/DateTexts.h"

namespace {

// Checks the date and caption texts under a controlled environment. A test sets the system's short
// date pattern through system() before it calls the UI functions, and TearDown lifts that override
// so that no pattern reaches the next test. Caption casing depends on a translated switch instead,
// which one test turns on by installing a translator for a while.
class DateTextsTest : public ::testing::Test {
 protected:
  void TearDown() override { Platform::setShortDateFormatOverride(std::nullopt); }
  void system(const char* format) {
    Platform::setShortDateFormatOverride(QString::fromLatin1(format));
  }
};

// A language whose table switches title casing on.
class TitleCaseTranslator : public QTranslator {
 public:
  // Answers a single key, the title casing switch. The null string for everything else means no
  // translation, so Qt falls back to the source text.
  QString translate(const char* context, const char*, const char* key, int) const override {
    if (QLatin1String(context) == QLatin1String("UI") &&
        QLatin1String(key) == QLatin1String("kTitleCase"))
      return QStringLiteral("yes");
    return QString();
  }
  // The base class counts a translator with no loaded data as empty. This one answers from code,
  // so it has to say that it is not.
  bool isEmpty() const override { return false; }
};

}  // namespace

TEST_F(DateTextsTest, shortDatesAlwaysCarryFourDigitYears) {
  struct Case {
    const char* format;
    QDate date;
    const char* text;
  };
  // The pattern decides order, separators and padding, while yy is widened to the full year:
  // M/d/yy gives 1/5/2024. The year 987 is not padded to four digits, and an empty or blank
  // pattern falls back to year-month-day.
  const Case cases[] = {
      {"M/d/yy", QDate(2024, 1, 5), "1/5/2024"},
      {"dd.MM.yy", QDate(2024, 1, 5), "05.01.2024"},
      {"dd/MM/yyyy", QDate(2024, 1, 5), "05/01/2024"},
      {"M/d/yy", QDate(2024, 2, 29), "2/29/2024"},
      {"yy-MM-dd", QDate(1996, 3, 4), "1996-03-04"},
      {"M/d/yy", QDate(987, 6, 7), "6/7/987"},
      {"", QDate(2024, 1, 5), "2024-01-05"},
      {" ", QDate(2024, 1, 5), "2024-01-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    system(c.format);
    EXPECT_EQ(UI::SafeShortDate(c.date), QString::fromLatin1(c.text));
  }
  // An invalid date throws instead of giving an empty text.
  EXPECT_THROW(UI::SafeShortDate(QDate()), Platform::NilObjectException);
}

TEST_F(DateTextsTest, sqlDatesDependOnTheDateAlone) {
  system("M/d/yy");
  EXPECT_EQ(UI::SafeSQLDate(QDate(2024, 1, 5)), QStringLiteral("2024-01-05"));
  system("");
  EXPECT_EQ(UI::SafeSQLDate(QDate(2024, 12, 31)), QStringLiteral("2024-12-31"));
  EXPECT_THROW(UI::SafeSQLDate(QDate()), Platform::NilObjectException);
}

TEST_F(DateTextsTest, dayBeforeMonthIsTold) {
  struct Case {
    const char* format;
    bool euro;
  };
  // Day first counts only in the numeric patterns here: d MMM yyyy, with its month as a name, is
  // reported as false.
  const Case cases[] = {{"dd.MM.yyyy", true}, {"dd/MM/yy", true},    {"M/d/yy", false},
                        {"MM/dd/yy", false},  {"yyyy/MM/dd", false}, {"d MMM yyyy", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    system(c.format);
    EXPECT_EQ(UI::EuroDateFormat(), c.euro);
  }
}

TEST_F(DateTextsTest, monthNames) {
  // Month 0 is accepted and gives an empty name; 13 and -1 are out of range and throw.
  EXPECT_EQ(UI::GetMonthName(0), QString());
  EXPECT_EQ(UI::GetMonthName(1), QStringLiteral("January"));
  EXPECT_EQ(UI::GetMonthName(12), QStringLiteral("December"));
  EXPECT_THROW(UI::GetMonthName(13), Platform::OutOfBoundsException);
  EXPECT_THROW(UI::GetMonthName(-1), Platform::OutOfBoundsException);
}

TEST_F(DateTextsTest, englishCaptionsGetTheirFirstLetterRaised) {
  // Without a translator the switch reads No, which selects the mode tested here: only the
  // caption's first letter is raised.
  EXPECT_EQ(UI::kTitleCase(), QStringLiteral("No"));
  struct Case {
    const char* in;
    const char* out;
  };
  // Later words keep their case, as in first Aid, except for known abbreviations, which are put in
  // capitals. At the start, ofx is raised even inside ofxlog, but ok only when it stands alone, so
  // okay becomes Okay.
  const Case cases[] = {
      {"export to pdf", "Export to PDF"},
      {"about coinwick", "About Coinwick"},
      {"ok", "OK"},
      {"Ok", "OK"},
      {"import qif file", "Import QIF file"},
      {"ofxlog", "OFXlog"},
      {"first Aid", "First Aid"},
      {"", ""},
      {"okay", "Okay"},
      {"csv and Qbo and qfx and qmtf", "CSV and QBO and QFX and QMTF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(UI::SmartTitleCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
  }
}

TEST_F(DateTextsTest, aLanguageThatAsksForTitleCaseGetsEveryWordCased) {
  TitleCaseTranslator translator;
  QCoreApplication::installTranslator(&translator);
  EXPECT_EQ(UI::SmartTitleCase(QStringLiteral("export qif file")),
            QStringLiteral("Export QIF File"));
  // Words in capitals are lowered after their first letter, but abbreviations stay whole.
  EXPECT_EQ(UI::SmartTitleCase(QStringLiteral("QIF IMPORT")), QStringLiteral("QIF Import"));
  // An apostrophe or a leading digit starts no new word, so the results are Don't and 2nd, while a
  // letter after a bracket is raised.
  EXPECT_EQ(UI::SmartTitleCase(QStringLiteral("don't show the 2nd (last) page")),
            QStringLiteral("Don't Show The 2nd (Last) Page"));
  // With the translator gone, the last check gets the first-letter mode back, so the switch is
  // looked up on each call and not remembered.
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(UI::SmartTitleCase(QStringLiteral("export qif file")),
            QStringLiteral("Export QIF file"));
}
