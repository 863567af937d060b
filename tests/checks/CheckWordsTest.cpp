// The amount in words, blanks included, in two locales and for the base currency's decimals.
#include <gtest/gtest.h>

#include <limits>

#include "ChecksTestSupport.h"
#include "checks/CheckWords.h"

namespace {

using Platform::Currency;

using CheckWordsTest = ChecksTest::CheckTest;

// The amount goes to GenerateText as written here, and the words are compared character for
// character, read as Latin-1.
struct WordsCase {
  double amount;
  const char* words;
};

// The doubled blanks belong to the expected text. A round hundred, a round ten from twenty up or a
// group name leaves a second blank before what follows: 40.10 gives "Forty  and", 19.99 only
// "Nineteen and". A group of zeros adds no word, so 2000015.07 goes from "Million" straight to
// "Fifteen".
const WordsCase kCases[] = {
    {1245.23, "One Thousand Two Hundred Forty Five and 23/100"},
    {19.99, "Nineteen and 99/100"},
    {7, "Seven and 00/100"},
    {101, "One Hundred One and 00/100"},
    {1001, "One Thousand One and 00/100"},
    {2000015.07, "Two Million Fifteen and 07/100"},
    {110000, "One Hundred Ten Thousand  and 00/100"},
    {100, "One Hundred  and 00/100"},
    {40.10, "Forty  and 10/100"},
    {1000000, "One Million  and 00/100"},
    {1000000.01, "One Million  and 01/100"},
    {120000, "One Hundred Twenty  Thousand  and 00/100"},
    {0.50, "Zero and 50/100"},
    {0.07, "Zero and 07/100"},
    {0, "Zero and 00/100"},
    {12, "Twelve and 00/100"},
    {3000000000.0, "Three Billion  and 00/100"},
};

TEST_F(CheckWordsTest, AmountsReadAsTheCheckLine) {
  // A refused amount shows up as the text "refused" in the failure, and the loop goes on to the
  // remaining rows.
  for (const WordsCase& c : kCases)
    EXPECT_EQ(Checks::GenerateText(c.amount).value_or(QStringLiteral("refused")),
              QString::fromLatin1(c.words))
        << c.amount;
}

TEST_F(CheckWordsTest, TheLargestAmountOfTheMoneyTypeNeedsFiveGroups) {
  // 922,337,203,685,477.5807: the cents are those of the two-decimal text.
  const auto words = Checks::GenerateText(Currency::fromCount(std::numeric_limits<qint64>::max()));
  // The fraction .5807 becomes 58/100, and the groups run from trillions down to units.
  EXPECT_EQ(words.value_or(QString()),
            QStringLiteral("Nine Hundred Twenty Two Trillion Three Hundred Thirty Seven Billion "
                           "Two Hundred Three Million Six Hundred Eighty Five Thousand Four "
                           "Hundred Seventy Seven and 58/100"));
}

TEST_F(CheckWordsTest, NegativeAmountsAreRefused) {
  EXPECT_FALSE(Checks::GenerateText(-12.0).has_value());
  // The whole part is zero here, so the sign has to be noticed on the cents alone.
  EXPECT_FALSE(Checks::GenerateText(-0.01).has_value());
  // The smallest qint64 has no positive counterpart, so it cannot simply be negated and then
  // spelled.
  EXPECT_FALSE(Checks::GenerateText(Currency::fromCount(std::numeric_limits<qint64>::min())));
}

TEST_F(CheckWordsTest, TheBaseCurrencysDecimalsAndTheLocalesSeparator) {
  // The cents keep two digits whatever the base currency's decimals are: none gives 00, and one
  // turns 12.5 into 50/100.
  host.state.BaseDecimalPlaces = 0;
  EXPECT_EQ(*Checks::GenerateText(12.0), QStringLiteral("Twelve and 00/100"));
  host.state.BaseDecimalPlaces = 1;
  EXPECT_EQ(*Checks::GenerateText(12.5), QStringLiteral("Twelve and 50/100"));
  // With three decimals 12.345 is expected to read 34/100, not 35/100.
  host.state.BaseDecimalPlaces = 3;
  EXPECT_EQ(*Checks::GenerateText(12.345), QStringLiteral("Twelve and 34/100"));
  host.state.BaseDecimalPlaces = 2;
  // German writes the decimal separator as a comma, and the words must come out the same. The
  // fixture's TearDown resets the default locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(*Checks::GenerateText(1245.23),
            QStringLiteral("One Thousand Two Hundred Forty Five and 23/100"));
}

}  // namespace
