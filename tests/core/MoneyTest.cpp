// The money type's conversions and its two rounding families, with the doubles that lie just
// below the amounts they print as, and text read and written back.
#include <gtest/gtest.h>

#include <limits>

#include "core/money/Money.h"
#include "platform/currency/Currency.h"
#include "platform/services/NilObjectException.h"

namespace {

// Checks an amount kept as a signed 64-bit count of ten-thousandths, so 12345 stands for 1.2345.
// Most tests build their input from an exact count through the helper here and read the result
// back with AsInt, which keeps double error out of both ends. Where doubles or texts come in, the
// tests pin which entry truncates, which rounds a half to the even neighbour and which rounds it
// away from zero. The rest cover the ends of the range, the exchange with the currency type, and
// the copy a value keeps of itself between Save and Load.
Money count(qint64 c) { return Money().SetAsInt(c); }

}  // namespace

// The double nearest 0.57 lies just below it, so truncating its ten-thousandths gives 5699 while
// Load gives 5700. The double for 0.29 is low as well, but its product by 10,000 rounds to exactly
// 2900, so truncation loses nothing there.
TEST(MoneyTest, theDoubleConstructorTruncatesWhileLoadRounds) {
  EXPECT_EQ(Money().AsInt(), 0);
  EXPECT_EQ(Money(0.57).AsInt(), 5699);
  EXPECT_EQ(Money(19.99).AsInt(), 199899);
  EXPECT_EQ(Money(0.29).AsInt(), 2900);
  EXPECT_EQ(Money(-0.57).AsInt(), -5699);
  EXPECT_EQ(Money().Load(0.57).AsInt(), 5700);
  EXPECT_EQ(Money().LoadA(0.57).AsInt(), 5700);
  EXPECT_EQ(Money().SetAsDbl(19.99).AsInt(), 199900);
  EXPECT_DOUBLE_EQ(count(12345).AsDbl(), 1.2345);
}

TEST(MoneyTest, aHalfCentRoundsDependOnHowTheAmountCameIn) {
  // 1.005 as a double lies below 1.005, so the truncating constructor loses the half.
  EXPECT_EQ(Money(1.005).AsInt(), 10049);
  // 10049 is 49 ten-thousandths above 1.00, one short of the half cent, so even rounding away from
  // zero goes down to 10000.
  EXPECT_EQ(Money(1.005).RoundCentsA().AsInt(), 10000);
  // The double nearest 0.005 is not below it, so the count is a full 50 and the half cent goes up
  // to 100.
  EXPECT_EQ(Money(0.005).RoundCentsA().AsInt(), 100);
  // Loaded from the currency type the count is exact and the half rounds up.
  EXPECT_EQ(Money().LoadCurr(Platform::Currency::fromCount(100050)).RoundCentsA().AsCurr().count(),
            100100);
}

// Round and RoundCents take a half to the even neighbour, RoundA and RoundCentsA take it away from
// zero, and the Trunc pair cuts toward zero. The whole-unit methods judge the last four digits of
// the count, the cent methods the last two.
TEST(MoneyTest, roundingOfTheStoredValueInBothFamilies) {
  struct Case {
    qint64 in;
    qint64 round, roundA, cents, centsA, trunc, truncCents;
  };
  // The families differ only on an exact half beside an even neighbour: 25000 (2.5) gives 20000 or
  // 30000, and 250 (2.5 cents) gives 200 or 300. At 15000 both answer 20000, because the even
  // neighbour is also the one away from zero. One step past or short of the half, as in 15001 and
  // 24999, they agree again.
  const Case cases[] = {
      {15000, 20000, 20000, 15000, 15000, 10000, 15000},
      {25000, 20000, 30000, 25000, 25000, 20000, 25000},
      {-25000, -20000, -30000, -25000, -25000, -20000, -25000},
      {-35000, -40000, -40000, -35000, -35000, -30000, -35000},
      {13000, 10000, 10000, 13000, 13000, 10000, 13000},
      {15001, 20000, 20000, 15000, 15000, 10000, 15000},
      {24999, 20000, 20000, 25000, 25000, 20000, 24900},
      {150, 0, 0, 200, 200, 0, 100},
      {250, 0, 0, 200, 300, 0, 200},
      {130, 0, 0, 100, 100, 0, 100},
      {12345, 10000, 10000, 12300, 12300, 10000, 12300},
      {50, 0, 0, 0, 100, 0, 0},
      {-50, 0, 0, 0, -100, 0, 0},
      {49, 0, 0, 0, 0, 0, 0},
      {19999, 20000, 20000, 20000, 20000, 10000, 19900},
      {-19999, -20000, -20000, -20000, -20000, -10000, -19900},
      {-12399, -10000, -10000, -12400, -12400, -10000, -12300},
  };
  // Each call starts from a fresh count, so no result depends on what an earlier rounding did to
  // its object.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(count(c.in).Round().AsInt(), c.round);
    EXPECT_EQ(count(c.in).RoundA().AsInt(), c.roundA);
    EXPECT_EQ(count(c.in).RoundCents().AsInt(), c.cents);
    EXPECT_EQ(count(c.in).RoundCentsA().AsInt(), c.centsA);
    EXPECT_EQ(count(c.in).Trunc().AsInt(), c.trunc);
    EXPECT_EQ(count(c.in).TruncCents().AsInt(), c.truncCents);
  }
}

// Only four decimals of the fraction decide: 2.50004 counts as exactly .5000 and goes to the even
// 2, while 2.5001 is above the half and gives 3. 2.49995 has to stay 2, so its fraction must not
// be lifted to .5000 before it is judged.
TEST(MoneyTest, classLevelRoundingJudgesFourDecimalsOfTheFraction) {
  EXPECT_EQ(Money::RoundBI(2.5), 2);
  EXPECT_EQ(Money::RoundBI(3.5), 4);
  EXPECT_EQ(Money::RoundBI(-2.5), -2);
  EXPECT_EQ(Money::RoundBI(-3.5), -4);
  EXPECT_EQ(Money::RoundBI(2.50004), 2);
  EXPECT_EQ(Money::RoundBI(2.5001), 3);
  EXPECT_EQ(Money::RoundAI(2.5), 3);
  EXPECT_EQ(Money::RoundAI(-2.5), -3);
  EXPECT_EQ(Money::RoundAI(2.49995), 2);
  EXPECT_EQ(Money::TruncToInt64(-1.9), -1);
  // Converting NaN to an integer is undefined in C++, so it needs an answer of its own, zero.
  EXPECT_EQ(Money::TruncToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
}

// A result between two counts is rounded by the same two rules: 1 divided by 2 is half a
// ten-thousandth, 0 to even and 1 away from zero.
TEST(MoneyTest, productsAndQuotientsLandOnATenThousandth) {
  EXPECT_EQ(count(100000).Div(3).AsInt(), 33333);
  EXPECT_EQ(count(100000).DivA(3).AsInt(), 33333);
  EXPECT_EQ(count(1).Div(2).AsInt(), 0);
  EXPECT_EQ(count(1).DivA(2).AsInt(), 1);
  EXPECT_EQ(count(5).Mult(0.5).AsInt(), 2);
  EXPECT_EQ(count(5).MultA(0.5).AsInt(), 3);
  // The factor is itself a count, 5000 for 0.5, so the raw product 25000 has to be scaled down by
  // 10,000 to 2.5 before it is rounded to 3.
  EXPECT_EQ(count(5).MultA(count(5000)).AsInt(), 3);
  EXPECT_EQ(count(-5).MultA(0.5).AsInt(), -3);
}

// A double operand goes through truncation first, so 0.57 adds and subtracts 5699: 15699 and 4301.
TEST(MoneyTest, doubleOperandsOfSumsAndComparisonsAreTruncated) {
  EXPECT_EQ(count(10000).Operator_Add(0.57).AsInt(), 15699);
  EXPECT_EQ(count(10000).Operator_Subtract(0.57).AsInt(), 4301);
  // The loaded amount is 5700 and the compared double becomes 5699, hence greater and not equal to
  // the figure it was loaded from. Compare with a loaded Money where equality matters.
  const Money m = Money().Load(0.57);
  EXPECT_FALSE(m.Equals(0.57));
  EXPECT_TRUE(m.GreaterThan(0.57));
  EXPECT_TRUE(m.GreaterOrEqual(0.57));
  EXPECT_FALSE(m.LessOrEqual(0.57));
  EXPECT_TRUE(m.Equals(Money().Load(0.57)));
  EXPECT_TRUE(count(1).LessThan(count(2)));
  Money sum;
  sum += count(3);
  sum -= count(1);
  EXPECT_EQ(sum.AsInt(), 2);
}

TEST(MoneyTest, theRangeEndsHoldInsteadOfWrapping) {
  const qint64 max = std::numeric_limits<qint64>::max();
  const qint64 min = std::numeric_limits<qint64>::min();
  EXPECT_EQ(count(max).Operator_Add(count(1)).AsInt(), max);
  EXPECT_EQ(count(min).Operator_Subtract(count(1)).AsInt(), min);
  // Rounding up from 922337203685477.5807 would pass the end of the type. The result must still be
  // a whole unit, so the plain maximum is no valid answer here.
  EXPECT_EQ(count(max).RoundA().AsInt() % 10000, 0);
  EXPECT_EQ(Money(1e30).AsInt(), max);
  EXPECT_EQ(Money(-1e30).AsInt(), min);
  // The magnitude of the minimum has no positive qint64, so the digits can't be had by simply
  // negating the count.
  EXPECT_EQ(count(min).AsString(), QStringLiteral("-922337203685477.5808"));
  EXPECT_EQ(count(max).AsString(), QStringLiteral("922337203685477.5807"));
  EXPECT_EQ(Money::StringToMoneyInt(QStringLiteral("99999999999999999999999"), true), max);
  EXPECT_EQ(Money(QStringLiteral("922337203685477.5807")).AsInt(), max);
  EXPECT_EQ(Money(QStringLiteral("-922337203685477.5807")).AsInt(), -max);
}

// Dividing the count as a double would give 500,000,000,000,100.0625: the 448 extra
// ten-thousandths are enough to reach the next double.
TEST(MoneyTest, aCurrencyPastWhatADoubleCountsKeepsItsWholeUnits) {
  using Platform::Currency;
  // 500,000,000,000,100 either way: its count has no double (the nearest is 448 above), its
  // whole units have.
  EXPECT_EQ(Currency::fromCount(5'000'000'000'001'000'000).toDouble(), 500'000'000'000'100.0);
  EXPECT_EQ(Currency::fromCount(-5'000'000'000'001'000'000).toDouble(), -500'000'000'000'100.0);
  // Below 2^53 the count's own quotient, as before.
  EXPECT_EQ(Currency::fromCount(123'456).toDouble(), 12.3456);
  EXPECT_EQ(Currency::fromCount(-1).toDouble(), -0.0001);
}

// A stored amount is a double; every one a double holds exactly comes back exactly, also where
// its count of ten-thousandths has no double (from 2^53 on, the product by 10,000 would round
// it). Expected counts: whole units times 10,000 plus the fraction times 10,000.
TEST(MoneyTest, doublesNearTheTypesEndComeBackExactly) {
  using Platform::Currency;
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  struct Case {
    double stored;
    qint64 count;
  };
  // Near the type's end doubles lie 0.125 apart, so .5 and .875 are held exactly and must come
  // back to the last digit.
  const Case cases[] = {
      {922'337'203'685'477.0, 9'223'372'036'854'770'000},
      {-922'337'203'685'477.0, -9'223'372'036'854'770'000},
      {922'337'203'685'477.5, 9'223'372'036'854'775'000},
      {922'337'203'685'476.875, 9'223'372'036'854'768'750},
      {400'000'000'000'000.25, 4'000'000'000'000'002'500},
      {-500'000'000'000'100.0, -5'000'000'000'001'000'000},
      // The double nearest 922,337,203,685,477.58 is .625, past the type's end.
      {922'337'203'685'477.58, most},
      {-922'337'203'685'477.58, least},
      {1e18, most},
      {-std::numeric_limits<double>::infinity(), least},
      // Ordinary amounts round as ever.
      {10.005, 100'050},
      {0.57, 5'700},
      {-19.99, -199'900},
  };
  for (const Case& c : cases) {
    // Fixed notation keeps large amounts from being shown with an exponent in the failure message.
    SCOPED_TRACE(testing::Message() << std::fixed << c.stored);
    EXPECT_EQ(Currency::fromDouble(c.stored).count(), c.count);
    // A row held at an end has lost its stored value, so there is no return trip to compare.
    if (c.count == most || c.count == least) continue;
    EXPECT_EQ(Currency::fromDouble(Currency::fromCount(c.count).toDouble()).count(), c.count);
    EXPECT_EQ(Money().Load(c.stored).AsInt(), c.count);
    EXPECT_EQ(Money().LoadA(c.stored).AsInt(), c.count);
  }
  // The truncating constructor keeps every ten-thousandth the double holds, too.
  EXPECT_EQ(Money(922'337'203'685'477.5).AsInt(), 9'223'372'036'854'775'000);
  EXPECT_EQ(Money(-922'337'203'685'476.875).AsInt(), -9'223'372'036'854'768'750);
  EXPECT_EQ(Money(1e18).AsInt(), most);
}

TEST(MoneyTest, readingText) {
  struct Case {
    const char* text;
    qint64 even, away;
  };
  // With two kinds of separator the last one is the decimal mark, so "1,234.56" and "1.234,56"
  // read alike, and a lone comma is decimal too: "1,234" is 1.234. The fifth decimal decides the
  // rounding and later ones are not looked at: "12.345650001" still counts as a half and gives
  // 123456 to even.
  const Case cases[] = {
      {"5", 50000, 50000},
      {"1.5", 15000, 15000},
      {"12.5", 125000, 125000},
      {"1,234.56", 12345600, 12345600},
      {"1.234,56", 12345600, 12345600},
      {"1,234", 12340, 12340},
      {"-12.345", -123450, -123450},
      {"12.34-", 123400, 123400},
      {" 1 2 . 3 ", 123000, 123000},
      {".5", 5000, 5000},
      {"12.", 120000, 120000},
      {"", 0, 0},
      {"-", 0, 0},
      {"12.34565", 123456, 123457},
      {"12.34575", 123458, 123458},
      {"12.345650001", 123456, 123457},
      {"-12.34565", -123456, -123457},
      {"(12.50)", 5000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Money::StringToMoneyInt(QString::fromUtf8(c.text), true), c.even);
    EXPECT_EQ(Money::StringToMoneyInt(QString::fromUtf8(c.text), false), c.away);
  }
  // The constructor takes the half to even and LoadA away from zero, matching true and false in
  // the calls above.
  EXPECT_EQ(Money(QStringLiteral("12.34565")).AsInt(), 123456);
  EXPECT_EQ(Money().LoadA(QStringLiteral("12.34565")).AsInt(), 123457);
}

TEST(MoneyTest, writingTextKeepsTwoToFourDecimalsAndReadsBack) {
  struct Case {
    qint64 count;
    const char* text;
  };
  // Zeros are dropped from the end only down to two decimals: 12345670 loses one, 12345000 keeps
  // "50". Zeros inside the fraction stay, as in "1234.009".
  const Case cases[] = {
      {0, "0.00"},
      {12345678, "1234.5678"},
      {12345670, "1234.567"},
      {12345600, "1234.56"},
      {12345000, "1234.50"},
      {12340090, "1234.009"},
      {12340900, "1234.09"},
      {-50, "-0.005"},
      {50000, "5.00"},
      {-1, "-0.0001"},
      {100000000000, "10000000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(count(c.count).AsString(), QString::fromUtf8(c.text));
    EXPECT_EQ(Money().SetAsString(count(c.count).AsString()).AsInt(), c.count);
  }
}

// Load without an argument puts the saved count back into the object itself, which is why the
// later saves write 1234 and not 99. With nothing saved it gives zero.
TEST(MoneyTest, saveAndLoadKeepOneCopy) {
  Money m = count(1234);
  m.Save();
  m.SetAsInt(99);
  EXPECT_EQ(m.Load().AsInt(), 1234);
  EXPECT_EQ(Money().Load().AsInt(), 0);

  Platform::Currency c;
  double d = 0;
  m.Save(c).Save(d);
  EXPECT_EQ(c.count(), 1234);
  EXPECT_DOUBLE_EQ(d, 0.1234);

  // Two pointers share one Money. Saving with true gives the holder a new object and leaves the
  // shared one at 7; false writes to the object already held.
  auto held = std::make_shared<Money>(count(7));
  auto before = held;
  m.Save(held, true);
  EXPECT_NE(held, before);
  EXPECT_EQ(held->AsInt(), 1234);
  EXPECT_EQ(before->AsInt(), 7);
  m.Save(before, false);
  EXPECT_EQ(before->AsInt(), 1234);

  // With false there must be an object to write to, so an empty pointer throws.
  std::shared_ptr<Money> none;
  EXPECT_THROW(m.Save(none, false), Platform::NilObjectException);
  m.Go();
  EXPECT_EQ(m.AsInt(), 1234);
}

TEST(MoneyTest, toStringFormatsTheAmountWithAPattern) {
  // The separators come from the default locale, which is process-wide, so it is fixed for the
  // checks and set back to the system's afterwards.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(count(-12345000).ToString(QStringLiteral("-#,.00")), QStringLiteral("-1,234.50"));
  EXPECT_EQ(count(12345678).ToText(QStringLiteral("#.0000")), QStringLiteral("1234.5678"));
  QLocale::setDefault(QLocale::system());
}
