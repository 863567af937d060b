// A forecast's rows read from a real data file: reminder directions, transfers, split lines,
// loan payments worked by hand, currencies, dates, and the closing balance.
#include <gtest/gtest.h>

#include "DataFileTest.h"
#include "app/App.h"
#include "data/AccountRows.h"
#include "data/CWDatabase.h"
#include "forecast/ForecastEntries.h"
#include "ui/register/RegisterRows.h"

namespace {

using Forecast::Currency;
using Forecast::ForecastRow;
using Forecast::RowKind;

// Lets the tests compare amounts as Currency values, so an expected figure goes through the same
// conversion from double as the figures handed to the code under test.
Currency money(double v) { return Currency::fromDouble(v); }

// Fixture with one small set of data for the tests below: checking opens at 1000, savings at 0,
// and there is one expense category and one payee. Categories live in the Accounts table beside
// real accounts (Type 10, Expense 1), so a CategoryID that names a real account makes the entry a
// transfer.
class ForecastEntries : public UiTest::DataFileTest {
 protected:
  ForecastEntries() : DataFileTest(QStringLiteral("Forecast.cwd")) {}
  void SetUp() override {
    // The base set-up has to come first, because the currency lookup and the inserts below work on
    // the data file. The currency is looked up before the accounts, as account() stores it in each
    // row.
    DataFileTest::SetUp();
    usd = currencyId(QStringLiteral("USD"));
    checking = account("Checking", 1000);
    savings = account("Savings", 0);
    rent =
        insert(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Rent', 10, 1)"));
    payee = insert(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Landlord')"));
  }
  // Adds an account of Type 0 and returns its ID. A default argument cannot name a non-static
  // member, so -1 stands in for the dollar and is swapped for usd inside.
  qint64 account(const char* name, double initial, qint64 currency = -1) {
    return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance) "
                                 "VALUES (?, 0, ?, ?)"),
                  {QString::fromLatin1(name), currency == -1 ? usd : currency, initial});
  }
  // Stores one reminder and returns its ID. An empty QVariant is stored as NULL, which is how
  // callers leave out a side, a category or an end date. Payee, memo and number are the same for
  // each reminder, so tests tell rows apart by amount or date. Passing false for transaction gives
  // a reminder that is only a memo. The bound values must stay in the order of the question marks.
  qint64 reminder(qint64 owner, const QVariant& category, const QVariant& withdrawal,
                  const QVariant& deposit, const QString& date, const QString& repeat,
                  const QVariant& endDate = {}, bool transaction = true) {
    return insert(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "LoanReminder, AccountID, PayeeID, CategoryID, Withdrawal, Deposit, Memo, "
                       "Number, Repeat, EndDate) VALUES ('R', ?, ?, 0, ?, ?, ?, ?, ?, 'memo', "
                       "'101', ?, ?)"),
        {date, transaction ? 1 : 0, owner, payee, category, withdrawal, deposit, repeat, endDate});
  }
  // Reads the reminder rows alone, without recorded history or balances, as seen from the given
  // account, which need not be the one that owns the reminder.
  std::vector<ForecastRow> reminders(qint64 account, const QDate& end) {
    return Forecast::ReminderRows(*db, account, end, 2);
  }
  // Turns the dates into ISO text, so a failed comparison prints them readably.
  static QStringList dates(const std::vector<ForecastRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.date.toString(Qt::ISODate);
    return out;
  }
  qint64 usd = 0, checking = 0, savings = 0, rent = 0, payee = 0;
};

// One reminder owned by checking is looked at from both ends. A withdrawal of 100 reads as -100 in
// checking, but as +100 and a deposit in savings when savings is its category; a stored deposit
// turns both signs round.
TEST_F(ForecastEntries, aReminderOfTheAccountAndATransferIntoItTakeTheirSides) {
  struct Case {
    qint64 forecastOf;
    bool transfer;
    QVariant withdrawal, deposit;
    double expected;
    // Whether the row is expected to be marked as a deposit. It is checked apart from the amount's
    // sign, so the two cannot drift apart unnoticed.
    bool deposit_;
  };
  const Case cases[] = {
      {checking, false, 100, {}, -100, false}, {checking, false, {}, 100, 100, true},
      {savings, true, 100, {}, 100, true},     {savings, true, {}, 100, -100, false},
      {checking, false, 100, 70, -100, false},  // both stored: the withdrawal counts
  };
  for (const Case& c : cases) {
    // Each case starts with no reminders, otherwise those of earlier cases would add rows and the
    // check for exactly one row would fail.
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"), {}, Data::CommitFlag::Yes);
    reminder(checking, c.transfer ? savings : rent, c.withdrawal, c.deposit, "2026-03-05", "4");
    const auto rows = reminders(c.forecastOf, QDate(2026, 3, 31));
    ASSERT_EQ(rows.size(), 1u) << c.expected;
    EXPECT_EQ(rows[0].amount, money(c.expected));
    EXPECT_EQ(rows[0].deposit, c.deposit_);
    // A transfer is labelled with the account at the other end, so savings shows Checking, while
    // an ordinary entry shows its category.
    EXPECT_EQ(rows[0].category, c.transfer ? "Checking" : "Rent");
    EXPECT_EQ(rows[0].payee, "Landlord");
    EXPECT_EQ(rows[0].number, "101");
  }
  // Seen from an account it does not touch: nothing.
  EXPECT_TRUE(reminders(account("Other", 0), QDate(2026, 3, 31)).empty());
}

// Monthly rules walked from a December start across February, in a common and a leap year:
// every listed day comes each month, one February lacks falls on its last day.
TEST(ForecastOccurrenceDates, monthlyRulesKeepFebruaryAndTheirStep) {
  auto d = [](int y, int m, int day) { return QDate(y, m, day); };
  struct Case {
    const char* repeat;
    QDate first, until, endDate;
    QList<QDate> dates;
  };
  // In these rules the leading 2 is monthly, the second number picks the step and the rest are
  // days of the month. The step is a choice, not a count: 0, 1 and 2 give one, two and three
  // months, but 4 gives six. The listed day survives a short month: day 30 every third month goes
  // from 30 November to 28 February and then back to 30 May, not on to 28 May.
  const Case cases[] = {
      {"2,0,1",
       d(2026, 12, 1),
       d(2027, 3, 31),
       {},
       {d(2026, 12, 1), d(2027, 1, 1), d(2027, 2, 1), d(2027, 3, 1)}},
      {"2,0,1,15",
       d(2026, 12, 1),
       d(2027, 3, 15),
       {},
       {d(2026, 12, 1), d(2026, 12, 15), d(2027, 1, 1), d(2027, 1, 15), d(2027, 2, 1),
        d(2027, 2, 15), d(2027, 3, 1), d(2027, 3, 15)}},
      {"2,0,22",
       d(2026, 12, 22),
       d(2027, 3, 31),
       {},
       {d(2026, 12, 22), d(2027, 1, 22), d(2027, 2, 22), d(2027, 3, 22)}},
      {"2,0,31",
       d(2026, 12, 31),
       d(2027, 3, 31),
       {},
       {d(2026, 12, 31), d(2027, 1, 31), d(2027, 2, 28), d(2027, 3, 31)}},
      {"2,0,31",
       d(2027, 12, 31),
       d(2028, 3, 31),
       {},
       {d(2027, 12, 31), d(2028, 1, 31), d(2028, 2, 29), d(2028, 3, 31)}},
      {"2,0,1,15",
       d(2027, 12, 15),
       d(2028, 3, 1),
       {},
       {d(2027, 12, 15), d(2028, 1, 1), d(2028, 1, 15), d(2028, 2, 1), d(2028, 2, 15),
        d(2028, 3, 1)}},
      {"2,0,32",
       d(2027, 1, 31),
       d(2028, 2, 29),
       d(2027, 3, 31),
       {d(2027, 1, 31), d(2027, 2, 28), d(2027, 3, 31)}},
      // Every other month, every third, every sixth.
      {"2,1,1,15",
       d(2025, 1, 1),
       d(2025, 5, 1),
       {},
       {d(2025, 1, 1), d(2025, 1, 15), d(2025, 3, 1), d(2025, 3, 15), d(2025, 5, 1)}},
      {"2,2,30",
       d(2025, 11, 30),
       d(2026, 5, 31),
       {},
       {d(2025, 11, 30), d(2026, 2, 28), d(2026, 5, 30)}},
      {"2,4,1",
       d(2026, 12, 1),
       d(2027, 12, 31),
       {},
       {d(2026, 12, 1), d(2027, 6, 1), d(2027, 12, 1)}},
      // The reminder's own end on the last day of February.
      {"2,0,22",
       d(2026, 12, 22),
       d(2027, 12, 31),
       d(2027, 2, 28),
       {d(2026, 12, 22), d(2027, 1, 22), d(2027, 2, 22)}},
  };
  // An empty endDate means the reminder has no end of its own, so until alone stops the walk. With
  // both set the earlier one wins: the rule with day 32 stops at 31 March 2027 although until is
  // in 2028.
  for (const Case& c : cases)
    EXPECT_EQ(Forecast::OccurrenceDates(c.first, QString::fromLatin1(c.repeat), c.until, c.endDate),
              c.dates)
        << c.repeat << " from " << c.first.toString(Qt::ISODate).toStdString();
}

// Six reminders differ in amount so that their dates can be told apart after one reading. Overdue
// dates are kept, not skipped, and the walk runs up to 30 June 2026 or to the reminder's own end,
// if that comes first.
TEST_F(ForecastEntries, datesWalkTheEngineToTheEarlierOfBothEndsAndMemoRemindersGiveNone) {
  reminder(checking, rent, 10, {}, "2025-01-25", "0,14");                  // overdue, every 14 days
  reminder(checking, rent, 20, {}, "2026-03-10", "2,0,31", "2026-05-31");  // month ends
  reminder(checking, rent, 30, {}, "2026-03-01", "4");                     // once
  reminder(checking, rent, 40, {}, "2026-03-01", "9");                     // no next date
  reminder(checking, rent, 50, {}, "2026-03-02", "0,1", {}, false);        // memo
  reminder(checking, rent, 60, {}, "2026-03-01", "0,1", "2026-02-01");     // ends before
  const auto rows = reminders(checking, QDate(2026, 6, 30));
  // The slot is the withdrawal divided by ten, so the reminder of 20 fills slot 2. Amounts are
  // negative here, hence the minus sign; slot 0 stays unused and seven slots are enough for 10 to
  // 60.
  QStringList byAmount[7];
  for (const auto& r : rows)
    byAmount[int(-r.amount.toDouble() / 10)] << r.date.toString(Qt::ISODate);
  EXPECT_EQ(byAmount[1].first(), "2025-01-25");
  // 27 June 2026 is 518 days, or 37 steps of 14, after the first date. The next step would be 11
  // July, past the forecast's end.
  EXPECT_EQ(byAmount[1].last(), "2026-06-27");
  // The stored first date is listed as it stands, although 10 March is not a day the rule names.
  // From there the rule takes over with the last day of each month, and the reminder's end on 31
  // May is itself included.
  EXPECT_EQ(byAmount[2], (QStringList{"2026-03-10", "2026-03-31", "2026-04-30", "2026-05-31"}));
  EXPECT_EQ(byAmount[3], QStringList{"2026-03-01"});
  // A rule that yields no next date still gives the stored one, just as a reminder that happens
  // once does.
  EXPECT_EQ(byAmount[4], QStringList{"2026-03-01"});
  EXPECT_TRUE(byAmount[5].isEmpty());
  // The first date is listed even when the reminder's own end lies before it; the end only stops
  // the dates that follow.
  EXPECT_EQ(byAmount[6], QStringList{"2026-03-01"});
}

// A split reminder is read from two sides: from an account its lines name, where each such line
// becomes a row, and from the account that owns it, where it stays a single row.
TEST_F(ForecastEntries, everySplitLineIntoTheAccountCountsAndASplitOfItsOwnShowsItsTotal) {
  const qint64 other = account("Other", 0);
  // No category is stored, as the lines carry them. The lines net to 25 - 40 + 35 = 20, not the
  // 100 stored here, so the owner's row below shows which of the two figures is used.
  const qint64 split = reminder(other, {}, 100, {}, "2026-03-05", "4");
  for (const auto& [cat, w, d, memo] : std::vector<std::tuple<qint64, QVariant, QVariant, QString>>{
           {checking, 25, {}, "in"}, {checking, {}, 40, "back"}, {rent, 35, {}, "rent"}})
    insert(QStringLiteral("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal, Deposit, Memo) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {split, cat, w, d, memo});
  const auto rows = reminders(checking, QDate(2026, 3, 31));
  // The two lines naming checking stay separate instead of being netted to -15, and the rent line
  // adds nothing here.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].amount, money(25));
  EXPECT_EQ(rows[0].memo, "in");
  // Seen from the receiving account, the category is the account that owns the reminder and the
  // memo is the line's own.
  EXPECT_EQ(rows[0].category, "Other");
  EXPECT_EQ(rows[1].amount, money(-40));
  EXPECT_EQ(rows[1].memo, "back");

  const auto own = reminders(other, QDate(2026, 3, 31));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].category, "Split");
  // The owner's amount is the reminder's stored withdrawal, not the 20 its lines add up to.
  EXPECT_EQ(own[0].amount, money(-100));
  EXPECT_EQ(own[0].memo, "memo");
}

TEST_F(ForecastEntries, aLoanPaymentSplitsIntoPrincipalInterestAndEscrowWorkedByHand) {
  // The debt is a negative opening balance of 10000. Interest of 12 with the reminder's 12
  // payments a year makes the 1% used below.
  const qint64 loan = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, "
                                            "InitialBalance, Interest, LendingLoan) VALUES "
                                            "('Mortgage', 5, ?, -10000, 12, ?)"),
                             {usd, 0});
  const qint64 interest = insert(
      QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Interest', 10, 1)"));
  const qint64 escrow =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Escrow', 10, 1)"));
  // The withdrawal of 550 is the payment of 500 plus 50 of escrow. The loan is named both as the
  // category and as LoanAccountID. TransactionReminder is 0 here, so it is LoanReminder that must
  // make this give rows, unlike the memo reminder above.
  insert(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                        "LoanReminder, AccountID, PayeeID, CategoryID, Withdrawal, Memo, Repeat, "
                        "LoanAccountID, LoanPayment, LoanPaymentsPerYear, LoanInterestCategoryID, "
                        "LoanEscrow, LoanEscrowCategoryID) VALUES ('Loan', '2026-01-01', 0, 1, ?, "
                        "?, ?, 550, 'loan', '2,0,1', ?, 500, 12, ?, 50, ?)"),
         {checking, payee, loan, loan, interest, escrow});
  const QDate end(2026, 3, 31);
  // 1% a month on what is owed after the principal already projected: 100.00, 96.00, 91.96.
  auto amounts = [&](qint64 account) {
    QList<double> out;
    for (const auto& r : reminders(account, end)) out << r.amount.toDouble();
    return out;
  };
  // Principal is what the 500 leaves after interest. 500 - 100 = 400 brings the debt to 9600,
  // whose 1% is 96, so the next is 404; that leaves 9196, interest of 91.96 and principal of
  // 408.04. Each row thus depends on the ones before it.
  EXPECT_EQ(amounts(loan), (QList<double>{400, 404, 408.04}));
  EXPECT_EQ(amounts(interest), (QList<double>{100, 96, 91.96}));
  // Escrow does not depend on the debt, so it is the same each month.
  EXPECT_EQ(amounts(escrow), (QList<double>{50, 50, 50}));
  EXPECT_EQ(amounts(checking), (QList<double>{-550, -550, -550}));  // from its stored amount
  EXPECT_EQ(reminders(loan, end)[0].category, "Checking");

  // Lent out: the same parts, as withdrawals.
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LendingLoan = 1, InitialBalance = 10000 WHERE ID = ?"),
      {loan}, Data::CommitFlag::Yes);
  // The opening balance changes sign together with the flag, so the sums worked on stay 10000,
  // 9600 and 9196 and only the direction turns.
  EXPECT_EQ(amounts(interest), (QList<double>{-100, -96, -91.96}));
}

// The reminder is stored in the currency of the account that owns it, while the row must be in
// that of the account being forecast.
TEST_F(ForecastEntries, aTransferFromAnotherCurrencyIsConverted) {
  const qint64 eur = currencyId(QStringLiteral("EUR"));
  // Both rates are set here so that the result does not hang on what the data file holds: 100 at a
  // rate of 1 becomes 80 at a rate of 0.8.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = 1 WHERE ID = ?"), {usd},
                     Data::CommitFlag::Yes);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = 0.8 WHERE ID = ?"), {eur},
                     Data::CommitFlag::Yes);
  const qint64 euros = account("Euros", 0, eur);
  reminder(checking, euros, 100, {}, "2026-03-05", "4");
  const auto rows = reminders(euros, QDate(2026, 3, 31));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].amount, money(80));
}

// Recorded, uncleared and reminder rows are mixed, then the closing balance is checked twice:
// against the sum of the rows' effects, and against a figure worked by hand.
TEST_F(ForecastEntries, theBalancesRunFromTheOpeningBalanceAndCloseAtTheClearedOnePlusTheRest) {
  // Status 0 is an uncleared entry; 1 and 2 both count as recorded. The four entries below
  // therefore split two and two.
  auto tx = [&](const char* date, double withdrawal, int status) {
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, "
                          "Status, Status2) VALUES (?, ?, ?, ?, 0)"),
           {checking, QString::fromLatin1(date), withdrawal, status});
  };
  tx("2026-01-05", 10, 1);
  tx("2026-01-06", 20, 0);
  tx("2026-02-07", 30, 2);
  tx("2026-04-01", 5, 0);
  // Up to 31 May this falls on the first of March, April and May. The reminder after it belongs to
  // savings and names checking, so its 250 arrives here on the 15th of the same three months.
  reminder(checking, rent, 100, {}, "2026-03-01", "2,0,1");
  reminder(savings, checking, 250, {}, "2026-03-15", "2,0,15");
  const Forecast::ForecastResult f = Forecast::BuildForecast(*db, checking, QDate(2026, 5, 31), 2);
  // The start is the opening balance, not the cleared 960, because the recorded rows are in the
  // list and would otherwise be counted twice.
  EXPECT_EQ(f.start, money(1000));
  Currency counted;
  int recorded = 0, uncleared = 0;
  for (const auto& r : f.rows) {
    counted += r.effect();
    recorded += r.kind == RowKind::Recorded;
    uncleared += r.kind == RowKind::Uncleared;
  }
  EXPECT_EQ(recorded, 2);
  EXPECT_EQ(uncleared, 2);
  // Stops the test before back() is called on an empty vector, which is undefined.
  ASSERT_FALSE(f.balances.empty());
  EXPECT_EQ(f.balances.back(), f.start + counted);
  // The cleared balance 960, the uncleared 20 and 5, three rents and three transfers in.
  EXPECT_EQ(f.balances.back(), money(960 - 20 - 5 - 3 * 100 + 3 * 250));
  // Uses the forecast's own ordering, so recorded entries and reminders must be merged into one
  // order, not listed one kind after the other.
  EXPECT_TRUE(std::is_sorted(f.rows.begin(), f.rows.end(), Forecast::RowBefore));
}

// The cleared balance the account's one reading of its rows sums, the reading the forecast's
// recorded rows come from.
Currency clearedAsTheReaderSumsIt(Data::CWDatabase& db, qint64 account) {
  // Supplies both the account's type, which the query needs, and the opening balance, which the
  // sums do not include and which is added at the end.
  const Data::CWDatabase::AccountStart start = db.GetAccountStart(account);
  Data::AccountRowsQuery q;
  q.accountId = account;
  q.accountType = start.type;
  Data::BalanceSums sums;
  // The sums are filled in while the rows are read, so the callback for each row has nothing to
  // do.
  Data::AccountRows::readAll(Data::ReadConnection{db}, q, &sums, [](const Data::AccountRow&) {});
  // True asks for the cleared balance, matching the same flag of GetAccountBalance in the checks
  // that use this helper.
  return sums.balance(start.initial, true);
}

TEST_F(ForecastEntries, aSplitLineWhoseTransactionIsGoneShowsNoRowButCountsAsCleared) {
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                        "Deposit, Status) VALUES (?, '2026-01-05', ?, 50, 1)"),
         {checking, rent});
  // Its transaction was deleted and the line left behind: the balance still counts it.
  insert(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Status) "
                        "VALUES (999999, ?, 30, 1)"),
         {checking});
  const Forecast::History history = Forecast::ReadHistory(*db, checking, 2);
  // Only the deposit of 50 becomes a row. The line left behind has no transaction to take a date
  // or payee from, so adding up the rows gives 30 less than the balance.
  ASSERT_EQ(history.rows.size(), 1u);
  EXPECT_EQ(history.rows[0].amount, money(50));
  // 1000 opening, 50 in, and the line's 30 sent here, as the reading the rows come from sums it.
  EXPECT_EQ(clearedAsTheReaderSumsIt(*db, checking), money(1080));
  // The database's own balance is worked out by a separate call, so the two must treat the stray
  // line alike.
  EXPECT_EQ(clearedAsTheReaderSumsIt(*db, checking), db->GetAccountBalance(checking, true));
}

TEST_F(ForecastEntries, eachUnclearedEntryIsListedOnceAndCounted) {
  // As an import leaves them: everything uncleared but the opening entry, a transfer to a card
  // and a split among them.
  const qint64 card = account("Card", 0);
  // Returns the new ID, which the expected rows below are built from.
  auto tx = [&](const char* date, const QVariant& category, double withdrawal, int status) {
    return insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                 "CategoryID, Withdrawal, Status, Status2) VALUES (?, ?, ?, ?, "
                                 "?, 0)"),
                  {checking, QString::fromLatin1(date), category, withdrawal, status});
  };
  tx("2026-12-01", rent, 1, 1);
  const qint64 bakery = tx("2026-12-05", rent, 12.40, 0);
  const qint64 repayment = tx("2026-12-29", card, 200, 0);
  const qint64 split = tx("2026-12-30", {}, 85, 0);
  // The two lines add up to the 85 of their transaction and must not appear as rows of their own.
  for (const double line : {50.0, 35.0})
    insert(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES "
                          "(?, ?, ?)"),
           {split, rent, line});

  const Forecast::ForecastResult f = Forecast::BuildForecast(*db, checking, QDate(2027, 3, 31), 2);
  QStringList rows;
  // Each row is reduced to its transaction, amount and whether it counts, so an entry listed twice
  // or left uncounted shows up in one comparison.
  for (const ForecastRow& r : f.rows)
    rows << QStringLiteral("%1 %2 %3").arg(r.transactionId).arg(r.amount.toDouble()).arg(r.included);
  // The opening entry's ID was not kept; it was inserted just before the bakery one, so its ID is
  // one lower.
  EXPECT_EQ(rows, (QStringList{QStringLiteral("%1 -1 1").arg(bakery - 1),
                               QStringLiteral("%1 -12.4 1").arg(bakery),
                               QStringLiteral("%1 -200 1").arg(repayment),
                               QStringLiteral("%1 -85 1").arg(split)}));
  EXPECT_EQ(f.start, money(1000));
  // 999 is the opening 1000 less the cleared entry of 1; taking off the three uncleared ones
  // leaves 701.60.
  EXPECT_EQ(f.balances.back(), money(999 - 12.40 - 200 - 85));

  // The card's side of the transfer, once as well.
  const Forecast::ForecastResult onCard = Forecast::BuildForecast(*db, card, QDate(2027, 3, 31), 2);
  // The card receives the 200 through the transfer's category alone, as no transaction is stored
  // under the card itself.
  ASSERT_EQ(onCard.rows.size(), 1u);
  EXPECT_EQ(onCard.balances.back(), money(200));
}

TEST_F(ForecastEntries, everyBalanceIsTheAccountsAfterItsRowFromTheOpeningBalance) {
  // A month reconciled, three later entries left uncleared, a monthly reminder after today.
  const qint64 current = account("Compte courant 12345", 0);
  struct Entry {
    const char* date;
    double amount;
    int status;
    double balance;  // worked by hand
  };
  // Each balance is the one before it plus the amount: 1234.56 - 120 = 1114.56, then - 200 =
  // 914.56. Six entries are reconciled and three uncleared, and the running figure takes no notice
  // of the difference.
  const std::vector<Entry> entries{
      {"2026-12-01", 1234.56, 2, 1234.56}, {"2026-12-03", -120, 2, 1114.56},
      {"2026-12-05", -200, 2, 914.56},     {"2026-12-08", -12.40, 2, 902.16},
      {"2026-12-10", -68.90, 2, 833.26},   {"2026-12-15", -29.99, 2, 803.27},
      {"2026-12-18", -54, 0, 749.27},      {"2026-12-20", 60, 0, 809.27},
      {"2026-12-28", -23.15, 0, 786.12},
  };
  // The sign picks the column: a negative amount is stored as a positive withdrawal, a positive
  // one as a deposit, with the other side NULL. The entry of 5 December goes to savings, so a
  // transfer is among them.
  for (const Entry& e : entries)
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                          "Withdrawal, Deposit, Status, Status2) VALUES (?, ?, ?, ?, ?, ?, 0)"),
           {current, QString::fromLatin1(e.date), e.date == QLatin1String("2026-12-05") ? savings
                                                                                      : rent,
            e.amount < 0 ? QVariant(-e.amount) : QVariant(),
            e.amount > 0 ? QVariant(e.amount) : QVariant(), e.status});
  // Falls on 9 January, February and March 2027, which adds three rows after the nine entries. The
  // first takes 786.12 down to -113.88.
  reminder(current, rent, 900, {}, "2027-01-09", "2,0,9");

  Forecast::ForecastResult f = Forecast::BuildForecast(*db, current, QDate(2027, 3, 31), 2);
  std::vector<double> expected;
  for (const Entry& e : entries) expected.push_back(e.balance);
  // After today (31 December) as the cleared 803.27 plus the uncleared entries gave them.
  for (const double after : {-113.88, -1013.88, -1913.88}) expected.push_back(after);
  // Must hold before the loop, which indexes the rows and balances by the expected count.
  ASSERT_EQ(f.rows.size(), expected.size());
  EXPECT_EQ(f.start, money(0));
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(f.rows[i].included) << i;
    EXPECT_EQ(f.balances[i], money(expected[i])) << i << " " << f.balances[i].toDouble();
  }

  // Unticking the reconciled 120.00 takes it out of its own balance and every later one.
  f.rows[1].included = false;
  // Changing a row does not touch the balances already in the result; they have to be worked out
  // again from the rows and the start.
  const std::vector<Currency> unticked = Forecast::RunningBalances(f.rows, f.start);
  EXPECT_EQ(unticked[0], money(1234.56));
  // The unticked row keeps its place in the list, so indexes still match. Its own balance becomes
  // 1114.56 + 120 = 1234.56, the same as the row before it.
  for (size_t i = 1; i < expected.size(); ++i)
    EXPECT_EQ(unticked[i], money(expected[i] + 120)) << i;
}

// The history as the account's register reads it, made into forecast rows: what the forecast's
// own reading must give, row for row.
std::vector<ForecastRow> historyAsTheRegisterReadsIt(Data::CWDatabase& db, qint64 account) {
  Register::BuildOptions options;
  options.accountId = account;
  std::vector<ForecastRow> out;
  for (const Register::RegisterRow& r : Register::BuildRegisterRows(db, options)) {
    ForecastRow row;
    row.kind = RowKind::Recorded;
    row.date = r.date;
    row.payee = r.payee();
    row.number = r.number();
    row.category = r.category();
    row.memo = r.memo();
    // Keeps an entry with no amount stored apart from one whose amount is zero.
    row.hasAmount = r.hasWithdrawal || r.hasDeposit;
    // When both sides are stored the row counts as a withdrawal, the same choice the reminder rows
    // make.
    row.deposit = r.hasDeposit && !r.hasWithdrawal;
    row.decimals = r.decimals;
    // The register's signed effect is rounded the way the forecast rounds it; without this, an
    // amount such as 1.23456 would differ between the two readings.
    row.amount = Forecast::RoundToShown(r.effect(), r.decimals, 2);
    // Each entry once and counted.
    row.kind = r.status == 0 ? RowKind::Uncleared : RowKind::Recorded;
    row.included = true;
    row.tag = r.rowTagText();
    row.transactionId = r.transactionId;
    out.push_back(row);
  }
  return out;
}

// Writes out the fields being compared as one line of text. The amount goes in through count() and
// not as a formatted double, so small differences are not hidden by printing. Placeholders are
// filled from the lowest number up, so the calls must keep the order of the format.
QString describe(const ForecastRow& r) {
  return QStringLiteral("%1 %2 %3|%4|%5|%6|%7 %8%9 d%10 %11 [%12] #%13")
      .arg(int(r.kind))
      .arg(r.date.toString(Qt::ISODate), r.payee, r.number, r.category, r.memo)
      .arg(r.amount.count())
      .arg(r.deposit ? "D" : "W", r.hasAmount ? "" : " none")
      .arg(r.decimals)
      .arg(r.included ? "counted" : "not counted", r.tag)
      .arg(r.transactionId);
}

QStringList described(const std::vector<ForecastRow>& rows) {
  QStringList out;
  for (const ForecastRow& r : rows) out << describe(r);
  return out;
}

// Compares two readings of the same awkward entries, field by field and in the same order, from
// three accounts. Few amounts are stated by hand: what matters is that the forecast's reading and
// the register's agree.
TEST_F(ForecastEntries, theHistoryReadsAsTheRegisterReadsItTotalsTheClearedBalanceAndSorts) {
  const qint64 eur = currencyId(QStringLiteral("EUR"));
  const qint64 euros = account("Euros", 0, eur);
  const qint64 security =
      insert(QStringLiteral("INSERT INTO Investments (Name, Symbol) VALUES ('Fund', 'FND')"));
  // The memo is built from the date, so a row that picks up another entry's memo is noticed.
  auto tx = [&](qint64 owner, const QString& date, const QString& number, const QVariant& category,
                const QVariant& withdrawal, const QVariant& deposit, int status,
                const QVariant& rate = {}, int status2 = 0) {
    return insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                                 "PayeeID, CategoryID, Withdrawal, Deposit, Memo, Status, "
                                 "Status2, Rate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {owner, date, number, payee, category, withdrawal, deposit,
                   QStringLiteral("m") + date, status, status2, rate});
  };
  // Stores a plain entry first and then turns it into an investment one. The quantity of 2.5 at a
  // price of 10 matches the 25 of the buy below.
  auto invest = [&](const QString& date, int action, const QVariant& category,
                    const QVariant& withdrawal, const QVariant& deposit) {
    const qint64 id = tx(checking, date, QString(), category, withdrawal, deposit, 0);
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, "
                       "InvestmentID = ?, InvestmentAction = ?, "
                       "InvestmentQuantity = 2.5, InvestmentPrice = 10 WHERE ID = ?"),
        {security, action, id}, Data::CommitFlag::Yes);
  };
  auto splitLine = [&](qint64 transaction, qint64 category, const QVariant& withdrawal,
                       const QVariant& deposit, const QVariant& rate, int status) {
    insert(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Deposit, "
                          "Memo, Rate, Status) VALUES (?, ?, ?, ?, 'line', ?, ?)"),
           {transaction, category, withdrawal, deposit, rate, status});
  };
  // One day of ties: numbers, texts that differ in case alone, both sides, uncleared entries.
  tx(checking, "2026-01-05", "101", rent, 10.005, {}, 1);
  tx(checking, "2026-01-05", "ATM", rent, 20, {}, 0);
  tx(checking, "2026-01-05", "atm", rent, 21, {}, 0);
  tx(checking, "2026-01-05", "EFT", rent, {}, 5, 0);
  // Spaces around a number, no number at all and, below, a text that Qt can read as a
  // floating-point infinity each put the ordering by number to the test. The last also has a time
  // of day in its date.
  tx(checking, "2026-01-05", " 7 ", rent, 3, {}, 0);
  tx(checking, "2026-01-05", "", rent, 4, {}, 0);
  tx(checking, "2026-01-05 12:30:00", "inf", rent, 6, {}, 0);
  const qint64 ownSplit = tx(checking, "2026-01-06", "", {}, 30, {}, 0);
  splitLine(ownSplit, rent, 12, {}, {}, 0);
  splitLine(ownSplit, rent, 18, {}, {}, 0);
  tx(checking, "2026-01-07", "", {}, {}, 7, 2);               // no category, no split
  // This entry and the two after it hold different values in Status and Status2, so mixing up the
  // two columns would show.
  tx(checking, "2026-01-08", "", euros, 100, {}, 0, 0.8, 1);  // a transfer out, to euros
  tx(euros, "2026-01-09", "", checking, 50, {}, 1, 1.25, 0);  // a transfer in, from euros
  tx(savings, "2026-01-09", "", checking, {}, 40, 0, {}, 2);  // a transfer out of checking
  const qint64 otherSplit = tx(savings, "2026-01-10", "102", {}, 19, {}, 0);
  // The lines of one transaction reach both checking and euros, with no rate, a rate of 2 and a
  // rate of 0.9, so each line's own rate has to be used.
  splitLine(otherSplit, checking, 15, {}, {}, 0);
  splitLine(otherSplit, checking, {}, 4, 2, 1);
  splitLine(otherSplit, euros, 2.5, {}, 0.9, 0);
  invest("2026-01-11", 0, {}, 25, {});       // a buy
  invest("2026-01-11", 2, savings, {}, 12);  // a dividend into another account: no cash here
  invest("2026-01-12", 3, {}, {}, {});       // reinvested: no amount stored
  invest("2026-01-12", 11, {}, {}, 8);       // shares out
  // Cash moved in with no security: it reads as its payee.
  const qint64 cash = tx(checking, "2026-01-12", QString(), savings, {}, 30, 0);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, "
                                    "InvestmentAction = 7, InvestmentQuantity = 2, "
                                    "InvestmentPrice = 60 WHERE ID = ?"),
                     {cash}, Data::CommitFlag::Yes);

  // Both sides stored, no status, and a status the register does not know.
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Transactions SET Deposit = 2.00005 WHERE Number = '101'"), {},
      Data::CommitFlag::Yes);
  tx(checking, "2026-01-13", "", rent, 1.23456, {}, 0);
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Transactions SET Status = NULL WHERE TransactionDate = '2026-01-13'"),
      {}, Data::CommitFlag::Yes);
  // Amounts this small, and the 0.33335 at a rate of 3 below, sit at the edge of rounding, where
  // two readings that round at different steps would part.
  tx(checking, "2026-01-14", "", rent, 0.00005, {}, 3);
  tx(euros, "2026-01-14", "", checking, {}, 0.33335, 1, 3, 1);

  // Each transfer is read from both of its ends this way, once by its owner and once by the
  // account it names.
  for (const qint64 of : {checking, euros, savings}) {
    const Forecast::History history = Forecast::ReadHistory(*db, of, 2);
    const std::vector<ForecastRow>& read = history.rows;
    EXPECT_EQ(described(read), described(historyAsTheRegisterReadsIt(*db, of))) << of;
    EXPECT_EQ(clearedAsTheReaderSumsIt(*db, of).count(), db->GetAccountBalance(of, true).count())
        << of;
    std::vector<ForecastRow> sorted = read, compared = read;
    // SortRows must give exactly what a stable sort with RowBefore gives, so entries that tie keep
    // the order they were read in.
    Forecast::SortRows(sorted);
    std::stable_sort(compared.begin(), compared.end(), Forecast::RowBefore);
    EXPECT_EQ(described(sorted), described(compared)) << of;
  }
}

// A plain transfer typed in a brokerage (not an investment row) is settled through the account
// it names: the history counts none of it, as the account's balance does.
TEST_F(ForecastEntries, aBrokeragesPlainTransferMovesNoneOfItsCashAsItsBalanceSays) {
  const qint64 brokerage =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance) "
                            "VALUES ('Brokerage', 6, ?, 1000)"),
             {usd});
  const QString row = QStringLiteral(
      "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, Deposit, "
      "Status) VALUES (?, ?, ?, ?, ?, 0)");
  // A deposit with no category counts in full, and so does the payment to rent; only the 200 that
  // names a real account is left out.
  insert(row, {brokerage, QStringLiteral("2026-01-05"), QVariant(), QVariant(), 500});
  insert(row, {brokerage, QStringLiteral("2026-01-06"), savings, 200, QVariant()});
  insert(row, {brokerage, QStringLiteral("2026-01-07"), rent, 100, QVariant()});
  // The history holds entries only, so the opening balance has to be put in first.
  Currency running = money(1000);
  for (const ForecastRow& r : Forecast::ReadHistory(*db, brokerage, 2).rows) running += r.amount;
  EXPECT_EQ(running, money(1000 + 500 - 100));
  // False takes in uncleared entries too, which is needed here because the three are stored with
  // status 0.
  EXPECT_EQ(db->GetAccountBalance(brokerage, false), money(1000 + 500 - 100));
}

TEST_F(ForecastEntries, aReminderOnTheEndDateIsCountedAndOneADayLaterIsNot) {
  reminder(checking, rent, 10, {}, "2026-03-31", "4");
  reminder(checking, rent, 20, {}, "2026-04-01", "4");
  // Its own end and the forecast's fall on the same day, and the weekly step lands on it: 3, 10,
  // 17, 24 and 31 March.
  reminder(checking, rent, 30, {}, "2026-03-03", "0,7", "2026-03-31");
  const Forecast::ForecastResult f = Forecast::BuildForecast(*db, checking, QDate(2026, 3, 31), 2);
  // 31 March appears twice, for the last weekly date and for the single reminder of 10; the one on
  // 1 April is missing.
  EXPECT_EQ(dates(f.rows), (QStringList{"2026-03-03", "2026-03-10", "2026-03-17", "2026-03-24",
                                        "2026-03-31", "2026-03-31"}));
  // Five weekly payments of 30 and one of 10 take 1000 down to 840.
  EXPECT_EQ(f.balances.back(), money(1000 - 4 * 30 - 30 - 10));
}

}  // namespace
