// The holdings engine as a table of cases, and the price history's text and the storing of
// downloaded prices, without windows.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "entities/investments/Holdings.h"
#include "entities/investments/Prices.h"

namespace {

using namespace Investments;

// Expected amounts pass through Money, so they are compared at its four decimals and not as raw
// doubles.
Money m(double x) { return Money().Load(x); }

// The withdrawal is the cash paid out and the deposit the cash received: a buy of 10 for 100 is
// row(1, 0, 10, 100, 0). With toAccount set the two change places.
HoldingTransaction row(qint64 security, int action, double quantity, double withdrawal,
                       double deposit, bool toAccount = false) {
  return {security, action, quantity, withdrawal, deposit, toAccount};
}

TEST(HoldingsTest, sharesAndCostBasisFollowEachAction) {
  // With ACME at 12.5, 10 shares bought for 100 are worth 125: a gain of 25, which is 25 % of the
  // cost basis.
  const QList<Security> securities{{1, "ACME", "Acme", 12.5}, {2, "BOLT", "Bolt", 3}};
  struct Case {
    const char* name;
    QList<HoldingTransaction> rows;
    // A sale takes its whole proceeds off the cost basis, not the average cost of the shares sold.
    // Buying 10 for 100 and selling 4 for 60 leaves 6 shares at a cost of 40, worth 75: gain 35,
    // or 87.5 %. In the swapped case the 999 amounts stand on the side that must be ignored, so
    // the cost is 100 - 30 = 70.
    double shares, cost, value, gain, percent;
  } cases[] = {
      {"a buy", {row(1, 0, 10, 100, 0)}, 10, 100, 125, 25, 25},
      {"buy then sell part", {row(1, 0, 10, 100, 0), row(1, 1, 4, 0, 60)}, 6, 40, 75, 35, 87.5},
      {"a reinvested dividend adds its shares and its amount",
       {row(1, 0, 10, 100, 0), row(1, 3, 1, 12, 0)},
       11,
       112,
       137.5,
       25.5,
       25.5 / 112 * 100},
      {"dividends, cash and miscellaneous rows change nothing",
       {row(1, 0, 10, 100, 0), row(1, 2, 0, 0, 7), row(1, 6, 0, 50, 0), row(1, 7, 0, 0, 50),
        row(1, 8, 0, 0, 3), row(1, 9, 0, 3, 0), row(1, 42, 5, 5, 5)},
       10,
       100,
       125,
       25,
       25},
      {"shares in and out", {row(1, 10, 8, 80, 0), row(1, 11, 2, 0, 30)}, 6, 50, 75, 25, 50},
      // Nothing held is worth nothing: 0 %, whatever the gain the cost basis leaves.
      {"short sell and cover", {row(1, 4, 5, 0, 70), row(1, 5, 5, 60, 0)}, 0, -10, 0, 10, 0},
      {"sold out at a profit of 0.18",
       {row(1, 0, 10, 100, 0), row(1, 1, 10, 0, 100.18)},
       0,
       -0.18,
       0,
       0.18,
       0},
      {"a category that is an account swaps the cash side",
       {row(1, 0, 10, 999, 100, true), row(1, 1, 2, 30, 999, true)},
       8,
       70,
       100,
       30,
       30 / 70.0 * 100},
      {"after a two-for-one split the shares double and the cost stays",
       {row(1, 0, 20, 100, 0)},
       20,
       100,
       250,
       150,
       150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Holdings h = ComputeHoldings(securities, c.rows, HoldingsShown::EntireList);
    // The entire list keeps a row for each security in the order given, held or not. The assertion
    // stops the case before the indexing below could run past the end.
    ASSERT_EQ(h.rows.size(), 2);
    const Holding& a = h.rows[0];
    EXPECT_EQ(a.shares, m(c.shares));
    EXPECT_EQ(a.costBasis, m(c.cost));
    EXPECT_EQ(a.marketValue, m(c.value));
    EXPECT_EQ(a.gain, m(c.gain));
    // The percentage is a plain double, so it gets a tolerance, while the Money fields above must
    // match exactly.
    EXPECT_NEAR(a.percentGain, c.percent, 1e-9);
    // The other security has no rows: all zero, and 0 % rather than a division by zero.
    EXPECT_EQ(h.rows[1].shares, Money());
    EXPECT_EQ(h.rows[1].percentGain, 0.0);
    ASSERT_TRUE(h.totals);
    // BOLT adds nothing, so the totals have to equal ACME's own row.
    EXPECT_EQ(h.totals->marketValue, a.marketValue);
    EXPECT_EQ(h.totals->gain, a.gain);
  }
}

TEST(HoldingsTest, inPortfolioListsHeldSecuritiesOnlyAndTheTotalsAddTheRows) {
  const QList<Security> securities{
      {1, "A", "Alpha", 10}, {2, "B", "Beta", 0}, {3, "C", "Gamma", 2}};
  // Alpha in two accounts (both rows count), Beta priced at 0, Gamma sold out exactly.
  const QList<HoldingTransaction> rows{row(1, 0, 5, 40, 0),       row(1, 0, 5, 45, 0),
                                       row(2, 0, 3, 30, 0),       row(3, 0, 0.1234, 1, 0),
                                       row(3, 1, 0.1234, 0, 1.5), row(9, 0, 1, 1, 0)};
  // Gamma's shares come to exactly 0, which drops its row although 1 - 1.5 leaves a cost basis of
  // -0.5. The row for security 9 matches nothing in the list and is passed over.
  const Holdings h = ComputeHoldings(securities, rows, HoldingsShown::InPortfolio);
  ASSERT_EQ(h.rows.size(), 2);
  EXPECT_EQ(h.rows[0].security.name, "Alpha");
  EXPECT_EQ(h.rows[0].shares, m(10));
  EXPECT_EQ(h.rows[0].costBasis, m(85));
  // A price of 0 is a market value of 0: the gain is the negative cost basis, the percentage 0.
  EXPECT_EQ(h.rows[1].security.name, "Beta");
  EXPECT_EQ(h.rows[1].gain, m(-30));
  EXPECT_EQ(h.rows[1].percentGain, 0.0);
  ASSERT_TRUE(h.totals);
  EXPECT_EQ(h.totals->marketValue, m(100));
  // Alpha's 85 and Beta's 30; Gamma's -0.5 would show here if securities left out of the rows
  // still counted.
  EXPECT_EQ(h.totals->costBasis, m(115));
  EXPECT_EQ(h.totals->gain, m(-15));
  // Worked out from the summed gain and cost, about -13.04 %, and not by adding or averaging the
  // rows' percentages.
  EXPECT_NEAR(h.totals->percentGain, -15 / 115.0 * 100, 1e-9);
  // The entire list with nothing held but Gamma sold out at a profit of 0.50: the totals are
  // worth nothing, so their percentage is 0 as a row's is.
  const Holdings soldOut = ComputeHoldings({{3, "C", "Gamma", 2}}, rows, HoldingsShown::EntireList);
  ASSERT_TRUE(soldOut.totals);
  EXPECT_EQ(soldOut.totals->costBasis, m(-0.5));
  EXPECT_EQ(soldOut.totals->gain, m(0.5));
  EXPECT_EQ(soldOut.totals->percentGain, 0.0);
  // Nothing held: no rows and no totals.
  EXPECT_FALSE(ComputeHoldings(securities, {}, HoldingsShown::InPortfolio).totals);
  // Without securities there is nothing to list, so even the entire list has no totals, whatever
  // transactions are passed.
  EXPECT_FALSE(ComputeHoldings({}, rows, HoldingsShown::EntireList).totals);
}

TEST(HoldingsTest, sumsAreExactAtFourDecimals) {
  // Ten buys of 0.1 share for 0.1 each: exactly 1 share and 1.0000 cost, no drift.
  QList<HoldingTransaction> rows;
  // 0.1 has no exact binary form, and ten of them added as doubles fall just short of 1. The sum
  // comes out whole only if each amount is turned into Money before it is added.
  for (int i = 0; i < 10; ++i) rows << row(1, 0, 0.1, 0.1, 0);
  const Holdings h = ComputeHoldings({{1, "X", "X", 1.00005}}, rows, HoldingsShown::EntireList);
  // AsInt gives the count of ten-thousandths, so 10000 is 1.0000 and a drift of a single unit
  // would show.
  EXPECT_EQ(h.rows[0].shares.AsInt(), 10000);
  EXPECT_EQ(h.rows[0].costBasis.AsInt(), 10000);
  EXPECT_EQ(h.rows[0].marketValue.AsInt(), 10001);  // the full stored price, rounded once
  EXPECT_EQ(h.rows[0].gain.AsInt(), 1);
}

TEST(PriceTextTest, writtenInTheCLocaleAndReadWithEitherMark) {
  // German writes a decimal comma, so text that followed the default locale would fail the checks
  // below.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(PriceText(12.5), "12.5");
  // At most four decimals are written, and trailing zeros are dropped along with the mark.
  EXPECT_EQ(PriceText(10), "10");
  EXPECT_EQ(PriceText(0.00005), "0");
  EXPECT_EQ(PriceText(1234.56789), "1234.5679");
  EXPECT_EQ(ReadPriceText("12.5"), 12.5);
  EXPECT_EQ(ReadPriceText(" 12,5 "), 12.5);
  // A comma is read as a decimal mark, never as a thousands separator, so text holding both marks
  // is refused and not guessed at.
  EXPECT_FALSE(ReadPriceText("1,234.5"));
  EXPECT_FALSE(ReadPriceText("abc"));
  // Qt's own number parsing accepts "inf", so a price has to be checked for being finite as well.
  EXPECT_FALSE(ReadPriceText("inf"));
  // The default locale belongs to the whole process; left at German it would reach the tests that
  // run after this one.
  QLocale::setDefault(QLocale::c());

  const QString history =
      AppendPriceEntry(AppendPriceEntry({}, {2024, 3, 1}, 10), {2024, 2, 1}, 9.75);
  // Entries go on the end in the order of the calls and are not sorted by date.
  EXPECT_EQ(history, "2024-03-01=10;2024-02-01=9.75;");
  // An entry that cannot be read, such as "junk" or one with month 13, is skipped alone; its
  // neighbours survive and keep their order.
  EXPECT_EQ(ReadPriceHistory(history + "2024-01-01=8,5;junk;2024-13-01=1;"),
            (QList<PriceEntry>{{{2024, 3, 1}, 10}, {{2024, 2, 1}, 9.75}, {{2024, 1, 1}, 8.5}}));
  EXPECT_TRUE(ReadPriceHistory({}).isEmpty());
}

TEST(PriceTextTest, aDownloadedPriceMovesTheOldOneIntoTheHistoryOncePerDay) {
  const QDate day(2024, 3, 4);
  // The symbol has blanks and lower case on purpose: it must still match a quote for "ACME". The
  // last field says that quotes are to be divided by 100, so 1234.5 becomes 12.345.
  const StoredPrice stored{" acme ", 10, {2024, 3, 1}, "2024-02-01=9;", false};
  struct Case {
    const char* name;
    StoredPrice stored;
    QList<SecurityQuote> quotes;
    // No value means there is nothing to write. Otherwise the old price is filed under its own
    // date and the new one takes the day passed in: 10 from 2024-03-01 becomes "2024-03-01=10;" at
    // the end of the history. An old price from the same day is replaced without an entry, and one
    // without a date has no day to be filed under.
    std::optional<StoredPrice> expected;
  } cases[] = {
      {"a new day",
       stored,
       {{"ACME", 11}},
       StoredPrice{" acme ", 11, day, "2024-02-01=9;2024-03-01=10;", false}},
      {"the same day replaces today's price",
       {"ACME", 11, day, "", false},
       {{"ACME", 12}},
       StoredPrice{"ACME", 12, day, "", false}},
      {"the later quote wins",
       stored,
       {{"ACME", 5}, {"acme", 11}},
       StoredPrice{" acme ", 11, day, "2024-02-01=9;2024-03-01=10;", false}},
      {"an equal price writes nothing", stored, {{"ACME", 10.00001}}, std::nullopt},
      {"no match", stored, {{"ACM", 11}}, std::nullopt},
      {"unusable prices are ignored",
       stored,
       {{"ACME", 0}, {"ACME", -3}, {"ACME", NAN}},
       std::nullopt},
      {"divided by 100",
       {"X", 10, {2024, 3, 1}, "", true},
       {{"X", 1234.5}},
       StoredPrice{"X", 12.345, day, "2024-03-01=10;", true}},
      {"without a price date no history entry",
       {"X", 10, {}, "", false},
       {{"X", 11}},
       StoredPrice{"X", 11, day, "", false}},
      {"no symbol never matches", {"", 10, {}, "", false}, {{"", 11}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = ApplyQuotes(c.stored, c.quotes, day);
    // Once both are known to agree, the expected value can be read below without a check of its
    // own.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    // Compared to within a few units in the last place, since the division by 100 need not give
    // the exact double of the literal.
    EXPECT_DOUBLE_EQ(got->price, c.expected->price);
    EXPECT_EQ(got->priceDate, c.expected->priceDate);
    EXPECT_EQ(got->history, c.expected->history);
  }
}

TEST(PriceTextTest, aSparkReplyGivesTheQuotesItCarriesOrFailsWhole) {
  const QByteArray good = R"({"spark":{"result":[
      {"response":[{"meta":{"symbol":"ACME","regularMarketPrice":12.5}}]},
      {"response":[{"meta":{"symbol":"BOLT"}},{"meta":{"symbol":"BAD","regularMarketPrice":-1}},
                   {"meta":{"symbol":"NUL","regularMarketPrice":null}},
                   {"meta":{"symbol":"acme","regularMarketPrice":13}}]},
      {"symbol":"X"}]}})";
  // An entry without a usable price is skipped without spoiling the rest. Symbols that differ only
  // in case both stay, in the reply's order, which matters because ApplyQuotes lets the later
  // quote win.
  const auto quotes = ParseSecuritySparkReply(good);
  ASSERT_TRUE(quotes);
  ASSERT_EQ(quotes->size(), 2);
  EXPECT_EQ((*quotes)[0].symbol, "ACME");
  EXPECT_EQ((*quotes)[0].price, 12.5);
  EXPECT_EQ((*quotes)[1].symbol, "acme");
  // A reply with nothing in it is an empty list and not a failure; the failures below are text
  // that is not JSON and a result that is not an array.
  EXPECT_TRUE(ParseSecuritySparkReply("")->isEmpty());
  EXPECT_TRUE(ParseSecuritySparkReply(R"({"spark":{}})")->isEmpty());
  EXPECT_TRUE(ParseSecuritySparkReply(R"({"other":1})")->isEmpty());
  EXPECT_FALSE(ParseSecuritySparkReply("<html>Service unavailable</html>"));
  EXPECT_FALSE(ParseSecuritySparkReply(R"({"spark":{"result":{}}})"));
  // Prices the money type cannot hold are refused and counted, never stored clamped.
  const QByteArray odd = R"({"spark":{"result":[{"response":[
      {"meta":{"symbol":"HUGE","regularMarketPrice":1e308}},
      {"meta":{"symbol":"PAST","regularMarketPrice":922337203685478}},
      {"meta":{"symbol":"TINY","regularMarketPrice":0.00001}},
      {"meta":{"symbol":"NEG","regularMarketPrice":-5}},
      {"meta":{"symbol":"TEXT","regularMarketPrice":"12.5"}},
      {"meta":{"symbol":"NUL","regularMarketPrice":null}},
      {"meta":{"symbol":"TOP","regularMarketPrice":922337203685476}},
      {"meta":{"symbol":"LOW","regularMarketPrice":0.0001}}]}]}})";
  // A signed 64-bit count of ten-thousandths ends at 922337203685477.5807, so PAST lies beyond it
  // and TOP fits. At the other end 0.00001 rounds to 0 while 0.0001 is one whole unit.
  int refused = 0;
  const auto kept = ParseSecuritySparkReply(odd, &refused);
  ASSERT_TRUE(kept);
  QStringList symbols;
  for (const SecurityQuote& q : *kept) symbols << q.symbol;
  EXPECT_EQ(symbols, (QStringList{"TOP", "LOW"}));
  // Six of the eight entries are left out but five are counted, so being left out and being
  // counted as refused are not the same thing.
  EXPECT_EQ(refused, 5);
  // ApplyQuotes turns down the oversized price by itself, so quotes that did not come through the
  // parser are held to the same limit.
  EXPECT_FALSE(ApplyQuotes({"X", 10, {}, "", false}, {{"X", 1e308}}, QDate(2024, 3, 1)));
  // The host may carry a port. The comma between symbols is percent-encoded as %2C, while the dot
  // inside a symbol stays as it is.
  EXPECT_EQ(SecuritySparkUrl("q.example:8443", {"ACME", "BRK.B"}).toEncoded(),
            QByteArray("https://q.example:8443/v7/finance/spark?symbols=ACME%2CBRK.B"));
  EXPECT_FALSE(SecuritySparkUrl(" ", {"A"}).isValid());
}

}  // namespace
