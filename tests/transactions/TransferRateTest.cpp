// The transfer rate decisions and the rate text, as tables against a real data file.
#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "transactions/TransferRate.h"

using Transactions::RateDecision;

namespace {

// Adds nothing to the shared fixture: db, account(), category() and setCurrencyRate() come from
// it, and the name groups these tests in the report.
class TransferRateTest : public FormTest::FormTest {};

TEST_F(TransferRateTest, theChosenRowDecidesWhetherARateIsAsked) {
  setCurrencyRate(QStringLiteral("USD"), 1.0);
  setCurrencyRate(QStringLiteral("EUR"), 0.9);
  const qint64 checking = account(QStringLiteral("Checking"));
  const qint64 savings = account(QStringLiteral("Savings"));
  const qint64 euro = account(QStringLiteral("Euro"), QStringLiteral("EUR"));
  const qint64 food = category(QStringLiteral("Food"));
  // The tag is the id the chosen row carries, a category's or an account's. A tag of -1 gives
  // Keep, while an id with no row behind it, 9999, gives Hide, so the two must stay separate
  // cases.
  struct Case {
    const char* name;
    qint64 account;
    bool selected;
    qint64 tag;
    RateDecision::Action action;
  } cases[] = {
      {"no selection", checking, false, euro, RateDecision::Action::Hide},
      {"row tagged -1", checking, true, -1, RateDecision::Action::Keep},
      {"a category in a foreign account", euro, true, food, RateDecision::Action::Hide},
      {"same currency", checking, true, savings, RateDecision::Action::Hide},
      {"another currency", checking, true, euro, RateDecision::Action::Show},
      {"no editor account", -1, true, euro, RateDecision::Action::Hide},
      {"chosen id without a row", checking, true, 9999, RateDecision::Action::Hide},
  };
  for (const Case& c : cases) {
    const RateDecision d = Transactions::DecideRate(*db, c.account, c.selected, c.tag);
    EXPECT_EQ(d.action, c.action) << c.name;
  }
  const RateDecision d = Transactions::DecideRate(*db, checking, true, euro);
  EXPECT_EQ(d.sourceCode, QStringLiteral("USD"));
  EXPECT_EQ(d.targetCode, QStringLiteral("EUR"));
  EXPECT_EQ(Transactions::RateCaption(d.sourceCode, d.targetCode),
            QStringLiteral("Rate (USD/EUR)"));
  // The target code goes first and the source second, the reverse of RateCaption. The expected 0.9
  // agrees with EUR's 0.9 over USD's 1.0. The assertion stops the test before an empty optional is
  // dereferenced.
  ASSERT_TRUE(Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("USD")));
  EXPECT_DOUBLE_EQ(*Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("USD")),
                   0.9);
  // No rate is proposed from a missing currency or a stored rate of 0.
  EXPECT_FALSE(Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("XXX")));
  // This comes last because it overwrites the USD rate that the 0.9 above rests on.
  setCurrencyRate(QStringLiteral("USD"), 0.0);
  EXPECT_FALSE(Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("USD")));
}

TEST_F(TransferRateTest, aTypedRateIsAFiniteNumberAboveZeroInTheUsersLocale) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale de(QLocale::German, QLocale::Germany);
  struct Case {
    QString text;
    QLocale locale;
    // Empty means the text is refused. Two optionals are equal when both are empty or both hold
    // equal values, so one comparison serves accepted and refused rows.
    std::optional<double> rate;
  } cases[] = {
      {"0.9", us, 0.9},        {" 1.05 ", us, 1.05},      {"0,9", de, 0.9},
      {"0", us, std::nullopt}, {"-1", us, std::nullopt},  {"abc", us, std::nullopt},
      {"", de, std::nullopt},  {"inf", us, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Transactions::ParseRate(c.text, c.locale), c.rate) << c.text.toStdString();
  // A third has no finite decimal form, so the round trip shows that RateText writes enough digits
  // to come back within 1e-10. On an empty result value() throws, which fails the test.
  for (const QLocale& l : {us, de})
    EXPECT_NEAR(Transactions::ParseRate(Transactions::RateText(1.0 / 3.0, l), l).value(), 1.0 / 3.0,
                1e-10);
  EXPECT_EQ(Transactions::RateText(0.9, de), QStringLiteral("0,9"));
  EXPECT_EQ(Transactions::RateText(1234.5, us), QStringLiteral("1234.5"));
}

// The amounts row of the design: the deposit from 308, the split button 560 to 630, the rate 64
// wide in between (7 after the deposit, 4 before the split), its caption reaching the split's end.
TEST(PlaceRateRow, theRateAndItsCaptionTakeFromTheDepositWhatTheyNeed) {
  // From 308 to 560 is 252; less the gaps of 7 and 4, deposit and rate share 241. In the third row
  // the caption needs 160, so the rate starts at 630 - 160 = 470, is 556 - 470 = 86 wide and
  // leaves the deposit 241 - 86 = 155. In the last row a deposit of 240 would leave the rate 1,
  // less than its 64, so the first row's places return.
  const struct {
    const char* what;
    int figureNeed, captionNeed, creditLeast;
    int creditWidth, rateLeft, rateWidth, captionWidth;
  } cases[] = {
      {"normal text: the design", 40, 100, 80, 177, 492, 64, 138},
      {"a figure wider than the design: 0,8733 at Large", 78, 100, 80, 163, 478, 78, 152},
      {"a caption longer than the design's 138: the field widens under it", 40, 160, 80, 155, 470,
       86, 160},
      {"the deposit keeps its least: the 241 between less its 90", 300, 100, 90, 90, 405, 151, 225},
      {"a row too short for the deposit's least keeps the design's rate", 300, 100, 240, 177, 492,
       64, 138},
  };
  for (const auto& c : cases) {
    const Transactions::RateRowPlaces r =
        Transactions::PlaceRateRow(308, 560, 630, 64, c.figureNeed, c.captionNeed, c.creditLeast);
    EXPECT_EQ(r.creditWidth, c.creditWidth) << c.what;
    EXPECT_EQ(r.rateLeft, c.rateLeft) << c.what;
    EXPECT_EQ(r.rateWidth, c.rateWidth) << c.what;
    EXPECT_EQ(r.captionWidth, c.captionWidth) << c.what;
    // Nothing overlaps: deposit, gap, rate, gap, split.
    EXPECT_LE(308 + r.creditWidth + 7, r.rateLeft) << c.what;
    EXPECT_EQ(r.rateLeft + r.rateWidth + 4, 560) << c.what;
  }
}

}  // namespace
