// The transfer rate decisions and the rate text, as tables against a real data file.
#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "transactions/TransferRate.h"

using Transactions::RateDecision;

namespace {

class TransferRateTest : public FormTest::FormTest {};

TEST_F(TransferRateTest, theChosenRowDecidesWhetherARateIsAsked) {
  setCurrencyRate(QStringLiteral("USD"), 1.0);
  setCurrencyRate(QStringLiteral("EUR"), 0.9);
  const qint64 checking = account(QStringLiteral("Checking"));
  const qint64 savings = account(QStringLiteral("Savings"));
  const qint64 euro = account(QStringLiteral("Euro"), QStringLiteral("EUR"));
  const qint64 food = category(QStringLiteral("Food"));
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
  ASSERT_TRUE(Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("USD")));
  EXPECT_DOUBLE_EQ(*Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("USD")),
                   0.9);
  // No rate is proposed from a missing currency or a stored rate of 0.
  EXPECT_FALSE(Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("XXX")));
  setCurrencyRate(QStringLiteral("USD"), 0.0);
  EXPECT_FALSE(Transactions::ProposedRate(*db, QStringLiteral("EUR"), QStringLiteral("USD")));
}

TEST_F(TransferRateTest, aTypedRateIsAFiniteNumberAboveZeroInTheUsersLocale) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale de(QLocale::German, QLocale::Germany);
  struct Case {
    QString text;
    QLocale locale;
    std::optional<double> rate;
  } cases[] = {
      {"0.9", us, 0.9},        {" 1.05 ", us, 1.05},      {"0,9", de, 0.9},
      {"0", us, std::nullopt}, {"-1", us, std::nullopt},  {"abc", us, std::nullopt},
      {"", de, std::nullopt},  {"inf", us, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Transactions::ParseRate(c.text, c.locale), c.rate) << c.text.toStdString();
  for (const QLocale& l : {us, de})
    EXPECT_NEAR(Transactions::ParseRate(Transactions::RateText(1.0 / 3.0, l), l).value(), 1.0 / 3.0,
                1e-10);
  EXPECT_EQ(Transactions::RateText(0.9, de), QStringLiteral("0,9"));
  EXPECT_EQ(Transactions::RateText(1234.5, us), QStringLiteral("1234.5"));
}

}  // namespace
