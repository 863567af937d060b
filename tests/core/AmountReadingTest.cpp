// Typed amounts read in four locales: grouping as each writes it (and a plain blank where it
// groups with one), signs and currency symbols, and the texts that are refused rather than
// read as another figure.
#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"

namespace {

using MoneyText::AmountReading;

TEST(AmountReadingTest, eachLocalesAmountsAreReadAsItWritesThemAndTheRestIsRefused) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
  const QLocale fr(QLocale::French, QLocale::France);
  const QLocale de(QLocale::German, QLocale::Germany);
  const QString frGroup = fr.groupSeparator();  // as the locale writes it (U+202F)
  constexpr auto Amount = AmountReading::Amount;
  constexpr auto NaN = AmountReading::NotANumber;
  constexpr auto Large = AmountReading::TooLarge;
  constexpr qint64 most = std::numeric_limits<qint64>::max();
  const struct {
    QLocale locale;
    QString text;
    AmountReading::Kind kind;
    qint64 count;  // ten-thousandths
  } cases[] = {
      {us, "1,500.25", Amount, 15002500},
      {us, "-$1,500.25", Amount, -15002500},
      {us, "$ -1,500.25", Amount, -15002500},
      {us, "1,234,567.8", Amount, 12345678000},
      {us, "922,337,203,685,477.5807", Amount, most},
      {us, "922,337,203,685,477.5808", Large, 0},
      {us, "99999999999999999999", Large, 0},
      {us, "1,500.25,3", NaN, 0},
      {us, "12,50", NaN, 0},  // a decimal comma here would be read as 1250
      {us, "1,,500", NaN, 0},
      {us, ",500", NaN, 0},
      {us, "1 500.25", NaN, 0},
      {us, "+-5", NaN, 0},
      {us, "abc", NaN, 0},
      {gb, "£1,500.25", Amount, 15002500},
      {gb, QStringLiteral("\u22125.5"), Amount, -55000},
      {gb, "£", NaN, 0},
      {fr, "1 500,25", Amount, 15002500},
      {fr, "3 000,00", Amount, 30000000},
      {fr, "1" + frGroup + "500,25", Amount, 15002500},
      {fr, QStringLiteral("1\u00a0500,25"), Amount, 15002500},
      {fr, "-2 500,75 €", Amount, -25007500},
      {fr, "1 000 000,5", Amount, 10000005000},
      {fr, "1500,25", Amount, 15002500},
      {fr, "1500.25", Amount, 15002500},
      {fr, "1 500,25,3", NaN, 0},
      {fr, "1 50,25", NaN, 0},
      {fr, "1 500,2 5", NaN, 0},
      {fr, "abc", NaN, 0},
      {fr, "1 000 000 000 000 000", Large, 0},
      {de, "1.500,25", Amount, 15002500},
      {de, "-1.500,25 €", Amount, -15002500},
      {de, "12,5", Amount, 125000},
      {de, "1.5", NaN, 0},  // no group of thousands: neither 15 nor 1,5
      {de, "1.500.25", NaN, 0},
      {de, "1 500,25", NaN, 0},
      {de, "1234567890123456,00", Large, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.locale.name() + QLatin1Char(' ') + c.text).toStdString());
    const AmountReading r = MoneyText::readAmountText(c.text, c.locale);
    EXPECT_EQ(r.kind, c.kind);
    if (c.kind == Amount) {
      EXPECT_EQ(r.amount.count(), c.count);
    }
  }
}

// A refused amount is quoted by its beginning only: a pasted column of digits must not make the
// message as wide as the text.
TEST(AmountReadingTest, theTooLargeMessageQuotesAtMostThirtyTwoCharactersOfTheText) {
  const QString more = QStringLiteral("\u2026");
  const struct {
    const char* what;
    QString typed;
    QString quoted;
  } cases[] = {
      {"short", QStringLiteral("1e308"), QStringLiteral("1e308")},
      {"blanks around are dropped", QStringLiteral("  1e308 "), QStringLiteral("1e308")},
      {"grouped, 21 characters", QStringLiteral("1 000 000 000 000 000"),
       QStringLiteral("1 000 000 000 000 000")},
      {"grouped with four decimals, 26 characters", QStringLiteral("1,800,000,000,000,001.0000"),
       QStringLiteral("1,800,000,000,000,001.0000")},
      {"exactly 32", QString(32, u'9'), QString(32, u'9')},
      {"33", QString(33, u'9'), QString(32, u'9') + more},
      {"200 digits", QString(200, u'9'), QString(32, u'9') + more},
      {"a line break in it", QStringLiteral("12\n34"), QStringLiteral("12 34")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MoneyText::TooLargeMessage(c.typed),
              Strings::kTheAmountIsTooLarge().arg(c.quoted, MoneyText::largestAmountText()));
  }
}

}  // namespace
