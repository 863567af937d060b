// The entries a reminder's occurrences would make in an account, under the two rules their
// readers ask for: the register's (the first split line naming the account, amounts as stored)
// and the forecast's (every such line, converted from the owner's currency).
#include <gtest/gtest.h>

#include "DataFileTest.h"
#include "scheduling/ProjectedReminders.h"

namespace {

using Platform::Currency;

// Each test starts with a fresh pair of accounts and one split reminder that belongs to Euros, so
// Checking meets the reminder only through its split lines.
class ProjectedReminders : public UiTest::DataFileTest {
 protected:
  ProjectedReminders() : DataFileTest(QStringLiteral("Projected.cwd")) {}
  void SetUp() override {
    DataFileTest::SetUp();
    const qint64 usd = currencyId(QStringLiteral("USD"));
    checking = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES "
                                     "('Checking', 0, ?)"),
                      {usd});
    euros = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES "
                                  "('Euros', 0, ?)"),
                   {currencyId(QStringLiteral("EUR"))});
    // A split reminder of the euro account, sending two lines to checking, every 14 days.
    const qint64 split = insert(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "LoanReminder, AccountID, CategoryID, Withdrawal, Memo, Repeat) VALUES "
                       "('R', '2026-03-02', 1, 0, ?, NULL, 100, 'memo', '0,14')"),
        {euros});
    // One line withdraws 60 and the other deposits 40, so both signs are covered. Each names
    // checking as its category, which is how a split line points at an account.
    for (const auto& [w, d, memo] : std::vector<std::tuple<QVariant, QVariant, QString>>{
             {60, {}, "in"}, {{}, 40, "back"}})
      insert(QStringLiteral("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal, Deposit, "
                            "Memo) VALUES (?, ?, ?, ?, ?)"),
             {split, checking, w, d, memo});
  }
  // Row ids, valid only once SetUp has run. The rate function below compares its owner with euros.
  qint64 checking = 0, euros = 0;
};

TEST_F(ProjectedReminders, theRegisterTakesTheFirstSplitLineAsStoredTheForecastEveryLineConverted) {
  struct Entry {
    QString date, memo;
    double amount;
    bool deposit;
  };
  struct Case {
    const char* rules;
    Scheduling::ProjectionRules rules_;
    std::vector<Entry> expected;
  };
  Scheduling::ProjectionRules forecast;
  forecast.everySplitLine = true;
  // Only the euro account gets a rate other than 1, so 60 becomes 75 and 40 becomes 50. A
  // conversion by the viewed account's currency would leave both unchanged.
  forecast.rateFrom = [this](qint64 owner) { return owner == euros ? 1.25 : 1.0; };
  // The forecast's expected order is by split line first and by date within it, not by date
  // overall.
  const Case cases[] = {
      {"register",
       {},
       {{"2026-03-02", "in", 60, true}, {"2026-03-16", "in", 60, true}}},
      {"forecast",
       forecast,
       {{"2026-03-02", "in", 75, true},
        {"2026-03-16", "in", 75, true},
        {"2026-03-02", "back", -50, false},
        {"2026-03-16", "back", -50, false}}},
  };
  for (const Case& c : cases) {
    // Steps of 14 days from 2 March give 16 and 30 March. The horizon of 29 March cuts off the
    // last, leaving two dates per line.
    const auto entries = Scheduling::ProjectReminders(*db, checking, QDate(2026, 3, 29), c.rules_);
    // A wrong size must stop the test here, because the loop indexes expected by the position in
    // entries.
    ASSERT_EQ(entries.size(), c.expected.size()) << c.rules;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].date.toString(Qt::ISODate), c.expected[i].date) << c.rules << i;
      EXPECT_EQ(entries[i].memo, c.expected[i].memo) << c.rules << i;
      EXPECT_EQ(entries[i].amount, Currency::fromDouble(c.expected[i].amount)) << c.rules << i;
      EXPECT_EQ(entries[i].deposit, c.expected[i].deposit) << c.rules << i;
      // Seen from checking, the category is the name of the account at the other end.
      EXPECT_EQ(entries[i].category, "Euros") << c.rules << i;
      EXPECT_EQ(entries[i].owner, euros) << c.rules << i;
      EXPECT_FALSE(entries[i].loanPart) << c.rules << i;
    }
  }
  // Its own account sees the split's total, never converted.
  const auto own = Scheduling::ProjectReminders(*db, euros, QDate(2026, 3, 2), forecast);
  // The horizon is the reminder's own first date, which still counts, so there is exactly one
  // entry.
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].category, "Split");
  // The amount is the 100 stored on the reminder, not the lines' net of 20, and stays 100 although
  // the forecast rules carry a rate of 1.25 for this account.
  EXPECT_EQ(own[0].amount, Currency::fromDouble(-100));
  EXPECT_FALSE(own[0].deposit);
}

}  // namespace
