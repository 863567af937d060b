// Account balances, the movement before a day, exchange factors and loan interest, against a
// small hand-computed ledger and, for the in-database summing, against a row-by-row reading of
// random rows.
#include <gtest/gtest.h>

#include <QHash>
#include <QRandomGenerator>
#include <QTimer>
#include <limits>
#include <optional>

#include "DataTestSupport.h"
#include "core/money/Money.h"
#include "data/AccountRows.h"
#include "data/Balances.h"

using Platform::Currency;

namespace {

using DataTest::insertRow;

Currency money(double v) { return Currency::fromDouble(v); }

const QVariant null;

class BalancesTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("b.cwd"));
    usd = insertRow(*db, "Currencies", {{"Code", "USD"}, {"Rate", 1.0}, {"BaseCurrency", 1}});
    eur = insertRow(*db, "Currencies", {{"Code", "EUR"}, {"Rate", 0.9}, {"BaseCurrency", 0}});
  }
  qint64 account(int type, qint64 currency, double initial = 0, const QVariantMap& more = {}) {
    QVariantMap v = more;
    v.insert("Type", type);
    v.insert("CurrencyID", currency);
    v.insert("InitialBalance", initial);
    return insertRow(*db, "Accounts", v);
  }
  qint64 category() { return insertRow(*db, "Accounts", {{"Type", 10}}); }
  // A row of an account: a negative amount is a withdrawal, a positive one a deposit.
  qint64 txn(qint64 acct, const char* date, const QVariant& cat, double amount,
             const QVariant& status = 0, const QVariant& status2 = null,
             const QVariant& rate = null, const QVariant& action = null) {
    return insertRow(*db, "Transactions",
                     {{"AccountID", acct},
                      {"TransactionDate", date},
                      {"CategoryID", cat},
                      {amount < 0 ? "Withdrawal" : "Deposit", std::abs(amount)},
                      {"Status", status},
                      {"Status2", status2},
                      {"Rate", rate},
                      {"InvestmentAction", action}});
  }
  qint64 split(const QVariant& transaction, const QVariant& cat, double amount,
               const QVariant& status = 0, const QVariant& rate = null,
               const QVariant& reminder = null) {
    return insertRow(*db, "Splits",
                     {{"TransactionID", transaction},
                      {"ReminderID", reminder},
                      {"CategoryID", cat},
                      {amount < 0 ? "Withdrawal" : "Deposit", std::abs(amount)},
                      {"Status", status},
                      {"Rate", rate}});
  }
  std::unique_ptr<Data::CWDatabase> db;
  qint64 usd = 0, eur = 0;
};

// ---- A hand-computed ledger --------------------------------------------------------------------

class LedgerTest : public BalancesTest {
 public:
  void SetUp() override {
    BalancesTest::SetUp();
    Data::Transaction fill(*db);
    checking = account(0, usd, 1000);
    savings = account(0, usd);
    euro = account(0, eur);
    broker = account(6, usd);
    brokerCash = account(0, usd);
    groceries = category();
    salary = category();

    txn(checking, "2025-01-10", groceries, -50, 1);
    txn(checking, "2025-01-15", salary, 2000, 0);
    txn(checking, "2025-01-20", savings, -300, 1, 0);        // out to savings, uncleared there
    txn(savings, "2025-01-25", checking, -100, 0, 2);        // in from savings, reconciled here
    txn(checking, "2025-01-31", euro, -200, 1, null, 0.9);   // 180.00 in euros
    txn(euro, "2025-02-01", checking, 50, 1, null, 1.1111);  // a deposit there takes 55.555 here
    const qint64 split1 = txn(checking, "2025-02-05", null, -120, 1);
    split(split1, groceries, -70, 0);
    split(split1, euro, -50, 0, 0.9);  // 45.00 in euros, uncleared there
    const qint64 split2 = txn(savings, "2025-01-28 18:30:00", null, -80, 1);
    split(split2, checking, -30, 1);  // a transfer line into checking
    split(split2, groceries, -50, 0);
    split(null, savings, -999, 1, null, 1);  // a reminder's line never counts
    txn(checking, "2025-02-10", groceries, -10, 0);
    txn(checking, "2025-02-11", groceries, -5, 2);
    txn(brokerCash, "2025-02-12", euro, -1000, 0, 0, 0.0);  // rate 0 adds nothing there

    // Investment rows: only those that move the account's own cash count.
    txn(broker, "2025-01-05", brokerCash, 5000, 0, 0, null, 7);   // deposit from the bank
    txn(broker, "2025-01-06", brokerCash, -1000, 0, 0, null, 0);  // buy settled through the bank
    txn(broker, "2025-01-07", null, -800, 0, 0, null, 0);         // buy with no category
    txn(broker, "2025-01-07", salary, -100, 0, 0, null, 0);       // buy with a category
    txn(broker, "2025-01-08", null, 40, 0, 0, null, 3);           // reinvested dividend
    txn(broker, "2025-01-08", null, 500, 0, 0, null, 10);         // shares in
    txn(broker, "2025-01-08", null, -200, 0, 0, null, 11);        // shares out
    txn(broker, "2025-01-09", brokerCash, -300, 0, 0, null, 6);   // withdrawal to the bank
    txn(broker, "2025-01-09", null, 25, 0, 0, null, 2);           // dividend kept as cash
    fill.commit();
  }
  qint64 checking = 0, savings = 0, euro = 0, broker = 0, brokerCash = 0, groceries = 0, salary = 0;
};

TEST_F(LedgerTest, balancesFollowStatusDateRateSplitAndCashRules) {
  struct Case {
    const char* what;
    qint64 LedgerTest::*account;
    bool clearedOnly;
    QDate asOf;
    double expected;
  };
  const QDate none;
  const Case cases[] = {
      // 1000 −50 +2000 −300 −200 −120 −10 −5 +100 −55.555 +30 = 2389.445, half a cent up.
      {"every row", &LedgerTest::checking, false, none, 2389.45},
      {"cleared: own Status, transfers by Status2, split lines by their own Status",
       &LedgerTest::checking, true, none, 455.00},
      {"the as-of day counts, the next day does not", &LedgerTest::checking, false,
       QDate(2025, 2, 10), 2394.45},
      {"split lines are dated by their transaction", &LedgerTest::checking, false,
       QDate(2025, 1, 31), 2580.00},
      {"cleared up to a day", &LedgerTest::checking, true, QDate(2025, 1, 31), 580.00},
      {"reminder lines never count", &LedgerTest::savings, false, none, 120.00},
      {"uncleared transfer in is left out", &LedgerTest::savings, true, none, -80.00},
      {"rates turn transfers and split lines into the account's currency", &LedgerTest::euro, false,
       none, 275.00},
      {"cleared in another currency", &LedgerTest::euro, true, none, 50.00},
      {"investment cash", &LedgerTest::broker, false, none, 3825.00},
      {"a category: withdrawals minus deposits filed to it", &LedgerTest::groceries, false, none,
       185.00},
      {"an income category", &LedgerTest::salary, false, none, -1900.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(db->GetAccountBalance(this->*c.account, c.clearedOnly, c.asOf), money(c.expected));
    // Both totals read in one go give the same figures.
    const auto both = db->GetAccountBalances(this->*c.account, c.asOf);
    EXPECT_EQ(c.clearedOnly ? both.cleared : both.balance, money(c.expected));
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(LedgerTest, balancesAtSeveralDaysFollowTheSameRulesDayByDay) {
  // The figures of the table above, read for several days in one go: split lines dated by
  // their transaction, rates, and only the rows that move an investment account's cash.
  struct Case {
    qint64 LedgerTest::*account;
    QList<QDate> days;
    QList<double> expected;
  };
  const QDate end(2030, 1, 1);
  const Case cases[] = {
      {&LedgerTest::checking,
       {QDate(2025, 1, 1), QDate(2025, 1, 31), QDate(2025, 2, 10), end},
       {1000.00, 2580.00, 2394.45, 2389.45}},
      {&LedgerTest::savings, {end}, {120.00}},
      {&LedgerTest::euro, {end}, {275.00}},
      {&LedgerTest::broker, {QDate(2025, 1, 6), end}, {5000.00, 3825.00}},
      {&LedgerTest::groceries, {end}, {185.00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(this->*c.account);
    const QList<Currency> at = db->GetAccountBalancesAt(this->*c.account, c.days);
    ASSERT_EQ(at.size(), c.expected.size());
    for (qsizetype i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], money(c.expected[i])) << i;
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(LedgerTest, everyAccountReadAtOnceGivesEachAccountsFigures) {
  struct Case {
    qint64 LedgerTest::*account;
    QDate asOf;
    double balance, cleared;
  };
  // By hand, as in the table above: checking up to the 10th of February takes 2580 (its
  // figure up to the 31st of January) −55.555 −120 −10 = 2394.445, the cleared ones 580 −120.
  // The bank account behind the broker: its own −1000, and from the broker −5000 +1000 +300
  // (other sides count whatever the broker's cash rule), all uncleared.
  const Case cases[] = {
      {&LedgerTest::checking, QDate(), 2389.45, 455.00},
      {&LedgerTest::checking, QDate(2025, 1, 31), 2580.00, 580.00},
      {&LedgerTest::checking, QDate(2025, 2, 10), 2394.45, 460.00},
      {&LedgerTest::savings, QDate(), 120.00, -80.00},
      {&LedgerTest::euro, QDate(), 275.00, 50.00},
      {&LedgerTest::broker, QDate(), 3825.00, 0.00},
      {&LedgerTest::brokerCash, QDate(), -4700.00, 0.00},
  };
  // On this connection, and over lent ones (each walking a part of the rows).
  for (const int connections : {0, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(QStringLiteral("account %1, %2, %3 connections")
                       .arg(this->*c.account)
                       .arg(c.asOf.toString(Qt::ISODate))
                       .arg(connections)
                       .toStdString());
      const auto every = db->GetEveryAccountBalance(c.asOf, connections);
      ASSERT_TRUE(every.contains(this->*c.account));
      EXPECT_EQ(every.value(this->*c.account).balance, money(c.balance));
      EXPECT_EQ(every.value(this->*c.account).cleared, money(c.cleared));
      // Categories are no accounts.
      EXPECT_FALSE(every.contains(groceries));
      EXPECT_EQ(every.size(), 5);
    }
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(LedgerTest, previousBalanceExcludesTheDayAndUsesTheSameRules) {
  // Before 10 February: 2389.445 less 1000 initial, less the rows of the 10th and 11th; unrounded.
  EXPECT_EQ(db->GetPreviousBalance(checking, QDate(2025, 2, 10), false), money(1404.445));
  EXPECT_EQ(db->GetPreviousBalance(checking, QDate(2025, 2, 11), true), money(-540.00));
  // Rates apply to transfers and split lines here too.
  EXPECT_EQ(db->GetPreviousBalance(euro, QDate(2026, 1, 1), false), money(275.00));
  // Reinvested dividends and share transfers move no cash here either.
  EXPECT_EQ(db->GetPreviousBalance(broker, QDate(2026, 1, 1), false), money(3825.00));
  EXPECT_EQ(db->GetPreviousBalance(broker, QDate(2025, 1, 7), false), money(5000.00));
}

TEST_F(LedgerTest, aTallySummedOnOverAddedTransactionsGivesWhatAFreshReadingGives) {
  struct Case {
    const char* what;
    qint64 LedgerTest::*account;
    bool clearedOnly;
    QDate asOf;
    double before, after;
  };
  // After the additions below. Checking: 2389.445 −0.0015 +12.50 +11.00 = 2412.9435; cleared
  // 455 −0.0015 +12.50 = 467.4985, the rounding of the whole, not of each part; up to the 21st
  // of February the line of the 1st of March is left out. The broker's settled buy moves the
  // bank's cash (+70), not the broker's; its deposit does (+100). Euros: its own −10 (the line
  // goes to checking at 1.1). Groceries: the 0.0015 filed to it.
  const QDate none;
  const Case cases[] = {
      {"every row", &LedgerTest::checking, false, none, 2389.45, 2412.94},
      {"cleared: own Status, transfers by Status2, lines by theirs", &LedgerTest::checking, true,
       none, 455.00, 467.50},
      {"as of a day", &LedgerTest::checking, false, QDate(2025, 2, 21), 2389.45, 2401.94},
      {"investment cash", &LedgerTest::broker, false, none, 3825.00, 3925.00},
      {"the bank behind the broker", &LedgerTest::brokerCash, false, none, -4700.00, -4630.00},
      {"another currency", &LedgerTest::euro, false, none, 275.00, 265.00},
      {"a category", &LedgerTest::groceries, false, none, 185.00, 185.00},
  };
  std::vector<Data::AccountTally> tallies;
  for (const Case& c : cases) {
    tallies.push_back(Data::ReadAccountTally(*db, this->*c.account, c.clearedOnly, c.asOf));
    EXPECT_EQ(tallies.back().balance, money(c.before)) << c.what;
  }
  QList<qint64> added;
  {
    Data::Transaction write(*db);
    added << txn(checking, "2025-02-20", groceries, -0.0015, 1);
    added << txn(savings, "2025-02-21", checking, -12.5, 0, 1);
    const qint64 lines = txn(euro, "2025-03-01", null, -10, 0);
    split(lines, checking, -10, 0, 1.1);
    added << lines;
    added << txn(broker, "2025-02-22", brokerCash, -70, 0, 0, null, 0);
    added << txn(broker, "2025-02-23", null, 100, 1, null, null, 7);
    write.commit();
  }
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Data::AddToAccountTally(*db, tallies[k], added));
    EXPECT_EQ(tallies[k].balance, money(c.after));
    EXPECT_EQ(tallies[k].balance, db->GetAccountBalance(this->*c.account, c.clearedOnly, c.asOf));
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// A tally brought up to date over the transactions a change touched, their rows read before the
// write and after it, shows what a fresh reading shows: a status on each side of a transfer and
// on a split line, an amount, a deletion, a day moved past the as-of day, an investment action.
TEST_F(LedgerTest, aTallyChangedOverSomeTransactionsGivesWhatAFreshReadingGives) {
  const auto idOf = [&](qint64 account, const char* date) {
    return db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ? AND "
                                            "TransactionDate = ? ORDER BY ID LIMIT 1"),
                             {account, QString::fromLatin1(date)})
        ->IdxField(1)
        .IntegerValue();
  };
  const qint64 salaryRow = idOf(checking, "2025-01-15"), fromSavings = idOf(savings, "2025-01-25");
  const qint64 lineOwner = idOf(savings, "2025-01-28 18:30:00");
  const qint64 ten = idOf(checking, "2025-02-10"), five = idOf(checking, "2025-02-11");
  const qint64 dividend = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Transactions WHERE "
                                                           "InvestmentAction = 3"))
                              ->IdxField(1)
                              .IntegerValue();
  struct Step {
    const char* what;
    qint64 LedgerTest::*account;
    QDate asOf;
    qint64 id;
    const char* sql;
    double balance, cleared;
  };
  // Checking from 2389.445 (2389.45) and 455.00 cleared, each step on the last one's file; up
  // to the 10th of February the same by then (the −5 of the 11th is gone); the broker 3825.00.
  const QDate none, tenth(2025, 2, 10);
  const Step steps[] = {
      {"own row cleared", &LedgerTest::checking, none, salaryRow,
       "UPDATE Transactions SET Status = 1 WHERE ID = ?", 2389.45, 2455.00},
      {"the transfer's side here uncleared", &LedgerTest::checking, none, fromSavings,
       "UPDATE Transactions SET Status2 = 0 WHERE ID = ?", 2389.45, 2355.00},
      {"the split line uncleared", &LedgerTest::checking, none, lineOwner,
       "UPDATE Splits SET Status = 0 WHERE TransactionID = ? AND Withdrawal = 30", 2389.45,
       2325.00},
      {"an amount", &LedgerTest::checking, none, ten,
       "UPDATE Transactions SET Withdrawal = 25 WHERE ID = ?", 2374.45, 2325.00},
      {"a deletion", &LedgerTest::checking, none, five, "DELETE FROM Transactions WHERE ID = ?",
       2379.45, 2330.00},
      // 2379.445 with the −25 moved past the day.
      {"a day past the as-of day", &LedgerTest::checking, tenth, ten,
       "UPDATE Transactions SET TransactionDate = '2025-02-20' WHERE ID = ?", 2404.45, 2330.00},
      {"a reinvested dividend kept as cash", &LedgerTest::broker, none, dividend,
       "UPDATE Transactions SET InvestmentAction = 2 WHERE ID = ?", 3865.00, 0.00},
  };
  std::optional<Data::AccountTally> tally;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Each tally is read once and kept over its steps.
    if (!tally || tally->accountId != this->*step.account || tally->asOf != step.asOf)
      tally = Data::ReadAccountTally(*db, this->*step.account, false, step.asOf);
    Data::Transaction write(*db);
    const Data::AccountTally before = Data::ReadTallyPart(*db, *tally, {step.id});
    db->SQLExecuteSafe(QString::fromLatin1(step.sql), QVariantList{step.id}, Data::CommitFlag::No);
    ASSERT_TRUE(
        Data::ChangeInAccountTally(*tally, before, Data::ReadTallyPart(*db, *tally, {step.id})));
    write.commit();
    EXPECT_EQ(tally->balance, money(step.balance));
    EXPECT_EQ(tally->cleared, money(step.cleared));
    const auto read = db->GetAccountBalances(tally->accountId, tally->asOf);
    EXPECT_EQ(tally->balance, read.balance);
    EXPECT_EQ(tally->cleared, read.cleared);
  }
  Data::AccountTally all = Data::ReadAccountTally(*db, checking, false);
  const Data::AccountTally asOf = Data::ReadAccountTally(*db, checking, false, tenth);
  // Another account's rows, or another day's, are no part of this tally.
  const Data::AccountTally savingsPart =
      Data::ReadTallyPart(*db, Data::ReadAccountTally(*db, savings, false), {fromSavings});
  EXPECT_FALSE(Data::JoinToAccountTally(all, savingsPart));
  EXPECT_FALSE(Data::ChangeInAccountTally(all, Data::ReadTallyPart(*db, asOf, {ten}),
                                          Data::ReadTallyPart(*db, asOf, {ten})));
  EXPECT_TRUE(host.errors.isEmpty());
}

// The account's rows as the register, the history and the forecast read them, each as "own",
// "in" or "line" with its stored amount (a withdrawal negative), sorted.
QStringList rowsRead(Data::CWDatabase& db, const Data::AccountRowsQuery& q) {
  QStringList out;
  Data::AccountRows::readAll<Data::BalanceSums>(
      Data::ReadConnection{db}, q, nullptr, [&](const Data::AccountRow& r) {
        using Kind = Data::AccountRow::Kind;
        const char* kind = r.kind == Kind::Own ? "own" : r.kind == Kind::Incoming ? "in" : "line";
        const double amount = r.hasDeposit ? r.deposit : -r.withdrawal;
        out << QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(amount);
      });
  out.sort();
  return out;
}

TEST_F(LedgerTest, theAccountsRowsReadOnceSumToThePassesTotals) {
  // The figures of the first table, summed from the rows as the readers get them.
  struct Case {
    qint64 LedgerTest::*account;
    double balance, cleared;
  };
  const Case cases[] = {
      {&LedgerTest::checking, 2389.45, 455.00}, {&LedgerTest::savings, 120.00, -80.00},
      {&LedgerTest::euro, 275.00, 50.00},       {&LedgerTest::groceries, 185.00, 0.00},
      {&LedgerTest::salary, -1900.00, 0.00},
      // The rows that move the investment account's cash alone, by its type.
      {&LedgerTest::broker, 3825.00, 0.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(this->*c.account);
    Data::AccountRowsQuery q;
    q.accountId = this->*c.account;
    q.accountType = db->GetAccountStart(q.accountId).type;
    Data::BalanceSums sums;
    Data::AccountRows::readAll(Data::ReadConnection{*db}, q, &sums, [](const Data::AccountRow&) {});
    const Currency initial = db->GetAccountStart(q.accountId).initial;
    EXPECT_EQ(sums.balance(initial, false), money(c.balance));
    EXPECT_EQ(sums.balance(initial, true), money(c.cleared));
  }
  // The transfer in from euros: its rate and its status on this side (none: uncleared).
  Data::AccountRowsQuery q;
  q.accountId = checking;
  int transfersIn = 0;
  Data::AccountRows::readIncoming(Data::ReadConnection{*db}, Data::AccountRows::incoming(q),
                                  [&](const Data::AccountRow& r) {
                                    if (r.accountId != euro) return;
                                    ++transfersIn;
                                    EXPECT_TRUE(r.hasDeposit);
                                    EXPECT_FALSE(r.hasWithdrawal);
                                    EXPECT_DOUBLE_EQ(r.deposit, 50);
                                    EXPECT_DOUBLE_EQ(r.rate, 1.1111);
                                    EXPECT_EQ(r.shownStatus(), 0);
                                  });
  EXPECT_EQ(transfersIn, 1);
  EXPECT_TRUE(host.errors.isEmpty());
}

// A read over several accounts judges each own row by the cash rule of the account it is
// recorded in: every row moves what it moves in its own account's read, and an account's rows
// there with the transfers and lines its own read adds give the account's balance.
TEST_F(LedgerTest, aReadOverSeveralAccountsCountsEachRowAsItsOwnAccountsReadDoes) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET ParentCategoryID = ? WHERE ID = ?"),
                     {checking, broker}, Data::CommitFlag::Yes);
  const Data::ReadConnection c{*db};
  struct Case {
    const char* what;
    qint64 account;
    bool subAccounts;
    std::vector<qint64> accounts;  // whose rows it reads
  };
  const Case cases[] = {
      {"every open account", 0, false, {checking, savings, euro, broker, brokerCash}},
      {"checking with its sub-account", checking, true, {checking, broker}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Data::AccountRowsQuery several;
    several.accountId = k.account;
    several.includeSubAccounts = k.subAccounts;
    QHash<qint64, bool> moves;
    QHash<qint64, Data::BalanceSums> sums;
    Data::AccountRows::readOwn(c, several, Data::AccountRows::own(several),
                               [&](const Data::AccountRow& r) {
                                 moves.insert(r.transactionId, r.movesCash);
                                 r.addTo(sums[r.accountId]);
                               });
    for (const qint64 account : k.accounts) {
      SCOPED_TRACE(account);
      Data::AccountRowsQuery own;
      own.accountId = account;
      own.accountType = db->GetAccountStart(account).type;
      int rows = 0;
      Data::AccountRows::readOwn(
          c, own, Data::AccountRows::own(own), [&](const Data::AccountRow& r) {
            ++rows;
            ASSERT_TRUE(moves.contains(r.transactionId));
            EXPECT_EQ(moves.value(r.transactionId), r.movesCash) << r.transactionId;
          });
      EXPECT_GT(rows, 0);
      Data::BalanceSums& s = sums[account];
      const auto add = [&](const Data::AccountRow& r) { r.addTo(s); };
      Data::AccountRows::readIncoming(c, Data::AccountRows::incoming(own), add);
      Data::AccountRows::readLines(c, Data::AccountRows::lines(own), add);
      const Currency initial = db->GetAccountStart(account).initial;
      const auto passes = db->GetAccountBalances(account);
      EXPECT_EQ(s.balance(initial, false), passes.balance);
      EXPECT_EQ(s.balance(initial, true), passes.cleared);
    }
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(LedgerTest, aLineWhoseTransactionIsGoneCountsButShowsNoRow) {
  const qint64 line = split(999999, checking, -40, 1);
  Data::AccountRowsQuery q;
  q.accountId = checking;
  Data::BalanceSums sums;
  int rows = 0, gone = 0;
  Data::AccountRows::readAll(Data::ReadConnection{*db}, q, &sums, [&](const Data::AccountRow& r) {
    ++rows;
    if (r.hasTransaction) return;
    ++gone;
    EXPECT_EQ(r.lineId, line);
    EXPECT_DOUBLE_EQ(r.withdrawal, 40);
  });
  EXPECT_EQ(rows, 11);
  EXPECT_EQ(gone, 1);
  // 2389.445 + 40 and 455 + 40, as the passes count it.
  const auto passes = db->GetAccountBalances(checking);
  EXPECT_EQ(sums.balance(money(1000), false), money(2429.45));
  EXPECT_EQ(sums.balance(money(1000), true), money(495.00));
  EXPECT_EQ(passes.balance, money(2429.45));
  EXPECT_EQ(passes.cleared, money(495.00));
}

TEST_F(LedgerTest, theFiltersPickTheRowsOfStatusesDatesAndTransactions) {
  QList<qint64> own;
  db->SQLStepSafe(QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ? ORDER BY ID"),
                  {checking}, [&](sqlite3_stmt* st) { own << sqlite3_column_int64(st, 0); });
  ASSERT_GE(own.size(), 3);
  using Statuses = Data::AccountRowsQuery::Statuses;
  struct Case {
    const char* what;
    Statuses statuses;
    QDate start, end;
    std::vector<qint64> txIds;
    QStringList expected;
  };
  const Case cases[] = {
      {"every row",
       Statuses::All,
       {},
       {},
       {},
       {"in -100", "in 50", "line -30", "own -10", "own -120", "own -200", "own -300", "own -5",
        "own -50", "own 2000"}},
      // Transfers in are judged by Status2 (the savings one is reconciled), lines by their own.
      {"none reconciled",
       Statuses::NoReconciled,
       {},
       {},
       {},
       {"in 50", "line -30", "own -10", "own -120", "own -200", "own -300", "own -50", "own 2000"}},
      {"uncleared only", Statuses::Uncleared, {}, {}, {}, {"in 50", "own -10", "own 2000"}},
      // A line is dated by its transaction, whose time of day is no later date.
      {"a week of dates",
       Statuses::All,
       QDate(2025, 1, 25),
       QDate(2025, 1, 31),
       {},
       {"in -100", "line -30", "own -200"}},
      {"two transactions in a row",
       Statuses::All,
       {},
       {},
       {own[0], own[1]},
       {"own -50", "own 2000"}},
      {"two transactions apart", Statuses::All, {}, {}, {own[0], own[2]}, {"own -300", "own -50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data::AccountRowsQuery q;
    q.accountId = checking;
    q.statuses = c.statuses;
    q.start = c.start;
    q.end = c.end;
    q.txIds = c.txIds;
    EXPECT_EQ(rowsRead(*db, q), c.expected);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(LedgerTest, theClearedBalanceAndTheOpenRowsReadTogetherAreThePassesAndTheReadersOwn) {
  // The investment rows cleared: only those that move the account's cash count in its balance,
  // but every one is open to reconcile.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = 1 WHERE AccountID = %1")
                         .arg(broker),
                     Data::CommitFlag::Yes);
  struct Case {
    const char* what;
    qint64 LedgerTest::*account;
    QDate asOf;
    double cleared;
    size_t listed;
  };
  const Case cases[] = {
      // Own rows but the reconciled one, the transfer from euros (not the reconciled one from
      // savings) and the split line from savings.
      {"split lines, a transfer at its rate, a reconciled row", &LedgerTest::checking, {}, 455.00,
       8},
      // Four own rows, the line dated by its transaction on the 28th.
      {"up to a day", &LedgerTest::checking, QDate(2025, 1, 31), 580.00, 5},
      {"a transfer in not yet cleared", &LedgerTest::savings, {}, -80.00, 3},
      {"another currency: transfers and a line in", &LedgerTest::euro, {}, 50.00, 4},
      {"a brokerage account's rows that move no cash", &LedgerTest::broker, {}, 3825.00, 9},
      {"a category: transfers and lines filed to it", &LedgerTest::groceries, {}, 0.00, 5},
  };
  using Kind = Data::AccountRow::Kind;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 id = this->*c.account;
    const Data::ClearedAndOpen read = Data::ReadClearedAndOpen(*db, id, c.asOf);
    EXPECT_EQ(read.cleared, money(c.cleared));
    EXPECT_EQ(read.cleared, db->GetAccountBalance(id, true, c.asOf));
    // The reader's rows not reconciled, each kind in the order it reads them.
    Data::AccountRowsQuery q;
    q.accountId = id;
    q.accountType = db->GetAccountStart(id).type;
    q.statuses = Data::AccountRowsQuery::Statuses::NoReconciled;
    q.end = c.asOf;
    std::vector<qint64> own, incoming, lines;
    Data::AccountRows::readAll(Data::ReadConnection{*db}, q, [&](const Data::AccountRow& r) {
      if (!r.hasTransaction) return;
      (r.kind == Kind::Own ? own : r.kind == Kind::Incoming ? incoming : lines)
          .push_back(r.transactionId);
    });
    EXPECT_EQ(read.own, own);
    EXPECT_EQ(read.incoming, incoming);
    EXPECT_EQ(read.lines, lines);
    EXPECT_EQ(read.own.size() + read.incoming.size() + read.lines.size(), c.listed);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BalancesTest, totalsRoundOnceToCentsHalfAwayFromZero) {
  struct Case {
    double initial;
    double expected;
  };
  for (const Case& c :
       {Case{10.0050, 10.01}, Case{-10.0050, -10.01}, Case{10.0049, 10.00}, Case{0, 0}}) {
    SCOPED_TRACE(c.initial);
    EXPECT_EQ(db->GetAccountBalance(account(0, usd, c.initial), false), money(c.expected));
  }
  // Ten deposits of 1.0005: an exact sum of 10.0050, which a sum of doubles falls just short of.
  const qint64 tenths = account(0, usd);
  for (int i = 0; i < 10; ++i) txn(tenths, "2025-01-01", null, 1.0005);
  EXPECT_EQ(db->GetAccountBalance(tenths, false), money(10.01));
  // A transfer of 20.01 at rate 0.5 arrives as 10.005.
  const qint64 target = account(0, eur);
  txn(account(0, usd), "2025-01-01", target, -20.01, 0, 0, 0.5);
  EXPECT_EQ(db->GetAccountBalance(target, false), money(10.01));
  EXPECT_EQ(db->GetAccountBalance(987654, false), Currency());
}

// ---- The in-database sums against the rows read one by one -------------------------------------

// The balance rules read row by row, with each row's amount turned into the currency type.
Currency rowByRow(Data::CWDatabase& db, qint64 id, bool cleared, const QString& op,
                  const QDate& day) {
  const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
  const QString sid = QString::number(id);
  const QString dateFilter =
      op.isEmpty() ? QString() : QStringLiteral(" AND DATE(TransactionDate) %1 '%2'").arg(op, d);
  const QString splitFilter = op.isEmpty()
                                  ? QString()
                                  : QStringLiteral(
                                        " AND TransactionID in (SELECT ID FROM Transactions WHERE "
                                        "DATE(TransactionDate) %1 '%2')")
                                        .arg(op, d);
  const qint64 type =
      db.SelectValue(QStringLiteral("SELECT Type FROM Accounts WHERE ID = '%1'").arg(sid))
          .toLongLong();
  Currency sum;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT * FROM Transactions WHERE AccountID = '%1'").arg(sid) + dateFilter);
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    if (cleared && rs->Field("Status").IntegerValue() == 0) continue;
    if (type == 6) {
      const qint64 action = rs->Field("InvestmentAction").IntegerValue();
      const bool counts = (!db.IsAccountId(rs->Field("CategoryID").IntegerValue()) && action != 3 &&
                           action != 10 && action != 11) ||
                          action == 6 || action == 7;
      if (!counts) continue;
    }
    if (!rs->Field("Withdrawal").IsNull())
      sum -= Currency::fromDouble(rs->Field("Withdrawal").DoubleValue());
    if (!rs->Field("Deposit").IsNull())
      sum += Currency::fromDouble(rs->Field("Deposit").DoubleValue());
  }
  auto inbound = [&](const QString& sql, const char* statusColumn) {
    auto rows = db.SQLSelectSafe(sql);
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
      const double factor = rows->Field("Rate").IsNull() ? 1.0 : rows->Field("Rate").DoubleValue();
      if (cleared && rows->Field(statusColumn).IntegerValue() == 0) continue;
      if (!rows->Field("Withdrawal").IsNull())
        sum += Currency::fromDouble(rows->Field("Withdrawal").DoubleValue() * factor);
      if (!rows->Field("Deposit").IsNull())
        sum -= Currency::fromDouble(rows->Field("Deposit").DoubleValue() * factor);
    }
  };
  inbound(
      QStringLiteral("SELECT * FROM Transactions WHERE CategoryID = '%1'").arg(sid) + dateFilter,
      "Status2");
  inbound(
      QStringLiteral("SELECT * FROM Splits WHERE CategoryID = '%1' AND TransactionID IS NOT NULL")
              .arg(sid) +
          splitFilter,
      "Status");
  return sum;
}

TEST_F(BalancesTest, inDatabaseSumsAgreeWithReadingEveryRow) {
  QRandomGenerator rng(424242);
  Data::Transaction fill(*db);
  const QVariantList statuses{null, 0, 1, 2, QStringLiteral("1"), QStringLiteral("0")};
  const QVariantList rates{null, null, null, 0.0, 0.5, 1.2345, 0.3333, QStringLiteral("2")};
  QList<qint64> ids;
  for (int type : {0, 0, 1, 6, 6, 3})
    ids.append(account(type, rng.bounded(2) ? usd : eur, rng.bounded(1000) / 7.0));
  for (int i = 0; i < 3; ++i) ids.append(category());
  const QList<qint64> accounts = ids.mid(0, 6);
  auto pick = [&](const QVariantList& from) {
    return from[int(rng.bounded(qsizetype(from.size())))];
  };
  auto anyCategory = [&]() -> QVariant {
    const int r = int(rng.bounded(ids.size() + 2));
    return r < ids.size() ? QVariant(ids[r]) : r == ids.size() ? null : QVariant(9999);
  };
  auto amount = [&] {
    // Cents, half cents and four-decimal amounts, either way.
    const double v =
        rng.bounded(3) == 0 ? rng.bounded(200000) / 10000.0 + 0.005 : rng.bounded(500000) / 100.0;
    return rng.bounded(2) ? v : -v;
  };
  QList<qint64> txns;
  for (int i = 0; i < 400; ++i) {
    const QString date = QDate(2024, 1, 1).addDays(rng.bounded(500)).toString(Qt::ISODate) +
                         (rng.bounded(4) == 0 ? QStringLiteral(" 12:30:00") : QString());
    txns.append(txn(accounts[int(rng.bounded(accounts.size()))], date.toUtf8().constData(),
                    anyCategory(), amount(), pick(statuses), pick(statuses), pick(rates),
                    rng.bounded(3) ? QVariant(int(rng.bounded(12))) : null));
  }
  for (int i = 0; i < 150; ++i) {
    const bool ofReminder = rng.bounded(6) == 0;
    split(ofReminder ? null : QVariant(txns[int(rng.bounded(txns.size()))]), anyCategory(),
          amount(), pick(statuses), pick(rates), ofReminder ? QVariant(1) : null);
  }
  fill.commit();

  for (qint64 id : ids) {
    const qint64 initial =
        Currency::fromDouble(
            db->SelectValue(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = ?"),
                            {id})
                .toDouble())
            .count();
    for (bool cleared : {false, true}) {
      for (const QDate& day : {QDate(), QDate(2024, 6, 30), QDate(2025, 1, 1)}) {
        SCOPED_TRACE(QStringLiteral("account %1 cleared %2 day %3")
                         .arg(id)
                         .arg(cleared)
                         .arg(day.toString())
                         .toStdString());
        Money expected;
        expected
            .LoadCurr(rowByRow(*db, id, cleared, day.isValid() ? "<=" : "", day) +
                      Currency::fromCount(initial))
            .RoundCentsA();
        EXPECT_EQ(db->GetAccountBalance(id, cleared, day), expected.AsCurr());
        if (day.isValid()) {
          EXPECT_EQ(db->GetPreviousBalance(id, day, cleared), rowByRow(*db, id, cleared, "<", day));
        }
      }
    }
  }
}

// Odd values the file may hold where ids, statuses, rates, actions, amounts and dates belong.
TEST_F(BalancesTest, everyAccountReadAtOnceAgreesWithEachAccountsPasses) {
  QRandomGenerator rng(5150);
  Data::Transaction fill(*db);
  const QVariantList statuses{null, 0, 1, 2, QStringLiteral("1"), QStringLiteral("0"),
                              QStringLiteral("abc"), 0.4, 2.5, QStringLiteral("3x")};
  const QVariantList rates{null, null, null, 0.0, 0.5, 1.2345, QStringLiteral("2"),
                           QStringLiteral("x")};
  const QVariantList actions{null, 0, 2, 3, 6, 7, 10, 11, QStringLiteral("6"), 7.9,
                             QStringLiteral("oops")};
  QList<qint64> ids;
  for (const QVariant& type : QVariantList{0, 0, 1, 6, 6, 3, QStringLiteral("6"), null})
    ids.append(insertRow(*db, "Accounts",
                         {{"Type", type},
                          {"CurrencyID", usd},
                          {"InitialBalance", rng.bounded(100000) / 7.0}}));
  for (int i = 0; i < 3; ++i) ids.append(category());
  const QList<qint64> accounts = ids.mid(0, 8);
  const auto pick = [&](const QVariantList& from) {
    return from[int(rng.bounded(qsizetype(from.size())))];
  };
  // Ids of accounts and categories, and values that name none: a missing id, text (one that
  // starts with an account's id), a fraction, NULL.
  const auto anyId = [&]() -> QVariant {
    const int r = int(rng.bounded(ids.size() + 5));
    if (r < ids.size()) return ids[r];
    const QVariantList odd{null, 9999, QStringLiteral("x"), QStringLiteral("%1abc").arg(ids[1]),
                           double(ids[0]) + 0.5};
    return odd[r - ids.size()];
  };
  const auto amount = [&]() -> QVariant {
    if (rng.bounded(20) == 0) return pick({QStringLiteral("12.5"), QStringLiteral("abc")});
    const double v =
        rng.bounded(3) == 0 ? rng.bounded(200000) / 10000.0 + 0.005 : rng.bounded(500000) / 100.0;
    return rng.bounded(2) ? v : -v;
  };
  const QStringList dates{QStringLiteral("2024-06-30"), QStringLiteral("2024-06-30 23:59:59"),
                          QStringLiteral("2024-07-01"),
                          // Its day is the 1st of July.
                          QStringLiteral("2024-06-30 23:00-05:00"), QStringLiteral("not a date"),
                          QString()};
  QList<qint64> txns;
  for (int i = 0; i < 600; ++i) {
    const int r = int(rng.bounded(dates.size() + 4));
    const QVariant date = r < dates.size() ? (dates[r].isEmpty() ? null : QVariant(dates[r]))
                                           : QVariant(QDate(2024, 1, 1)
                                                          .addDays(rng.bounded(400))
                                                          .toString(Qt::ISODate));
    const QVariant account = rng.bounded(10) == 0 ? anyId() : QVariant(accounts[int(
                                                                  rng.bounded(accounts.size()))]);
    QVariantMap row{{"AccountID", account},
                    {"TransactionDate", date},
                    {"CategoryID", anyId()},
                    {"Status", pick(statuses)},
                    {"Status2", pick(statuses)},
                    {"Rate", pick(rates)},
                    {"InvestmentAction", pick(actions)}};
    row.insert(rng.bounded(2) ? "Withdrawal" : "Deposit", amount());
    if (rng.bounded(8) == 0) row.insert("Deposit", amount());
    txns.append(insertRow(*db, "Transactions", row));
  }
  for (int i = 0; i < 250; ++i) {
    const int kind = int(rng.bounded(8));
    // Lines of transactions, of reminders, and of a transaction that is not there.
    const QVariant transaction =
        kind == 0 ? null : kind == 1 ? QVariant(99999) : QVariant(txns[int(rng.bounded(txns.size()))]);
    QVariantMap row{{"TransactionID", transaction},
                    {"ReminderID", kind == 0 ? QVariant(1) : null},
                    {"CategoryID", anyId()},
                    {"Status", pick(statuses)},
                    {"Rate", pick(rates)}};
    row.insert(rng.bounded(2) ? "Withdrawal" : "Deposit", amount());
    insertRow(*db, "Splits", row);
  }
  fill.commit();

  for (const QDate& day : {QDate(), QDate(2024, 6, 30), QDate(2024, 7, 1)}) {
    for (const int connections : {0, 1, 4}) {
      const auto every = db->GetEveryAccountBalance(day, connections);
      EXPECT_EQ(every.size(), accounts.size());
      for (const qint64 id : accounts) {
        SCOPED_TRACE(QStringLiteral("account %1, %2, %3 connections")
                         .arg(id)
                         .arg(day.toString(Qt::ISODate))
                         .arg(connections)
                         .toStdString());
        EXPECT_EQ(every.value(id).balance, db->GetAccountBalance(id, false, day));
        EXPECT_EQ(every.value(id).cleared, db->GetAccountBalance(id, true, day));
      }
    }
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BalancesTest, everyAccountReadAtOnceKeepsThePassesTotalsNearTheTypesEnd) {
  // Deposits of 600 trillion: two of them pass the type's end in any order, and a negative one
  // after them (by date) brings the balance back to 600 trillion less the withdrawal of 1.
  const qint64 big = account(0, usd);
  txn(big, "2025-01-03", null, -1);
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                    "Deposit) VALUES (?, '2025-01-03', -6e14), (?, "
                                    "'2025-01-01', 6e14), (?, '2025-01-02', 6e14)"),
                     {big, big, big}, Data::CommitFlag::No);
  const qint64 plain = account(0, usd, 10);
  txn(plain, "2025-01-01", null, 2.5, 1);
  for (const int connections : {0, 2}) {
    SCOPED_TRACE(connections);
    const auto every = db->GetEveryAccountBalance(QDate(), connections);
    EXPECT_EQ(every.value(big).balance, Currency::fromCount(5'999'999'999'999'990'000));
    EXPECT_EQ(every.value(big).balance, db->GetAccountBalance(big, false));
    EXPECT_EQ(every.value(big).cleared, db->GetAccountBalance(big, true));
    EXPECT_EQ(every.value(plain).balance, money(12.50));
    EXPECT_EQ(every.value(plain).cleared, money(12.50));
  }
}

TEST_F(BalancesTest, aBalancePastTheTypesEndIsBeyondItUntilItsRowsComeBackInside) {
  // The balance is the whole sum of the opening balance and the rows, beyond the type only when
  // that sum is: a stretch past the end that the later rows bring back gives an exact figure,
  // whichever pass the rows are summed in and whether a kept tally sums them on or every row is
  // read again.
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  // The type's last whole unit as an opening balance, which its double holds exactly.
  const double end = 922'337'203'685'477;
  struct Move {
    double effect;
    bool received = false;  // a transfer from another account rather than an own row
  };
  struct Case {
    const char* what;
    double initial;
    std::vector<Move> moves;
    std::optional<qint64> expected;  // in ten-thousandths; nothing: beyond the end `beyond`
    qint64 beyond = 0;
  };
  const Case cases[] = {
      {"past the end", 0, {{6e14}, {6e14}}, std::nullopt, most},
      {"past the end and back", 0, {{6e14}, {6e14}, {-6e14}}, 6'000'000'000'000'000'000},
      {"back by a transfer in", 1, {{6e14}, {6e14}, {-6e14, true}, {-6e14}}, 10'000},
      {"past the other end and back",
       -1,
       {{-6e14}, {-6e14}, {6e14, true}},
       -6'000'000'000'000'010'000},
      {"from the end, one more", end, {{1}}, std::nullopt, most},
      {"from the end, one more and back", end, {{1}, {-1}}, 9'223'372'036'854'770'000},
      {"from the other end, one more", -end, {{-1}}, std::nullopt, least},
      {"from the other end, one more and two back", -end, {{-1}, {2}}, -9'223'372'036'854'760'000},
      {"every row past the end one way and the other",
       0,
       {{6e14}, {6e14}, {-6e14}, {-6e14}, {-6e14}, {-6e14}, {6e14}, {6e14}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 id = account(0, usd, c.initial);
    const qint64 other = account(0, usd);
    QList<qint64> added;
    std::optional<Data::AccountTally> tally;
    QDate last;
    for (size_t k = 0; k < c.moves.size(); ++k) {
      const Move& m = c.moves[k];
      last = QDate(2025, 1, 1).addDays(qint64(k));
      const QByteArray day = last.toString(Qt::ISODate).toLatin1();
      const qint64 row = m.received ? txn(other, day.constData(), id, -m.effect, 0, 1)
                                    : txn(id, day.constData(), null, m.effect, 1);
      if (tally)
        added << row;
      else
        tally = Data::ReadAccountTally(*db, id, false);  // kept after the first row
    }
    const Currency expected = Currency::fromCount(c.expected ? *c.expected : c.beyond);
    EXPECT_TRUE(Data::AddToAccountTally(*db, *tally, added));
    EXPECT_EQ(tally->balance, expected);
    EXPECT_EQ(Data::ReadAccountTally(*db, id, false).balance, expected);
    EXPECT_EQ(Data::ReadAccountTally(*db, id, true).balance, expected);
    EXPECT_EQ(db->GetAccountBalance(id, false), expected);
    EXPECT_EQ(db->GetAccountBalance(id, true, last), expected);
    const Data::CWDatabase::AccountBalances both = db->GetAccountBalances(id);
    EXPECT_EQ(both.balance, expected);
    EXPECT_EQ(both.cleared, expected);
    // Not held to the range it is the whole sum, which the register walks back from.
    __int128 whole = __int128(qint64(c.initial)) * 10000;
    for (const Move& m : c.moves) whole += __int128(qint64(m.effect)) * 10000;
    EXPECT_TRUE(both.exactBalance == whole);
    EXPECT_EQ(db->GetAccountBalancesAt(id, {last}), QList<Currency>{expected});
    for (const int connections : {0, 2}) {
      const auto every = db->GetEveryAccountBalance(QDate(), connections);
      EXPECT_EQ(every.value(id).balance, expected) << connections;
      EXPECT_EQ(every.value(id).cleared, expected) << connections;
      EXPECT_TRUE(every.value(id).exactBalance == whole) << connections;
    }
    Data::AccountRowsQuery q;
    q.accountId = id;
    Data::BalanceSums sums;
    Data::AccountRows::readAll(Data::ReadConnection{*db}, q, &sums, [](const Data::AccountRow&) {});
    EXPECT_EQ(sums.balance(Currency::fromDouble(c.initial), false), expected);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BalancesTest, aMovementAtTheTypesEndStaysThereWhateverTheOpeningBalance) {
  // Two cleared deposits (or withdrawals) of 600 billion leave the passes at the type's end; the
  // opening balance added to that must not wrap the figure round to the other sign.
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  struct Case {
    double amount, initial;
    qint64 end;
  };
  // Two amounts whose sum is exact and just inside the type, which the opening balance passes.
  const double nearEnd = 461'168'601'842'738.5;
  const Case cases[] = {{6e14, 10, most},   {6e14, -10, most},   {-6e14, -10, least},
                        {-6e14, 10, least}, {nearEnd, 10, most}, {-nearEnd, -10, least}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " from " << c.initial);
    const qint64 id = account(0, usd, c.initial);
    txn(id, "2025-01-01", null, c.amount, 1);
    txn(id, "2025-01-02", null, c.amount, 1);
    const Currency expected = Currency::fromCount(c.end);
    EXPECT_EQ(db->GetAccountBalance(id, false), expected);
    EXPECT_EQ(db->GetAccountBalance(id, true, QDate(2025, 12, 31)), expected);
    const Data::CWDatabase::AccountBalances both = db->GetAccountBalances(id);
    EXPECT_EQ(both.balance, expected);
    EXPECT_EQ(both.cleared, expected);
    // Every account read at once, and the rows the register reads summed, by the same rule.
    const auto every = db->GetEveryAccountBalance(QDate(), 2);
    EXPECT_EQ(every.value(id).balance, expected);
    EXPECT_EQ(every.value(id).cleared, expected);
    Data::AccountRowsQuery q;
    q.accountId = id;
    Data::BalanceSums sums;
    Data::AccountRows::readAll(Data::ReadConnection{*db}, q, &sums, [](const Data::AccountRow&) {});
    EXPECT_EQ(sums.balance(Currency::fromDouble(c.initial), false), expected);
    EXPECT_EQ(sums.balance(Currency::fromDouble(c.initial), true), expected);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BalancesTest, aRowAtTheTypesEndIsBeyondItAndSoIsEveryBalanceThatHoldsIt) {
  // The largest cent the type holds has no double: stored, 922,337,203,685,477.58 reads as the
  // type's end, and a balance holding it is beyond the type, not the figure rounding brings back
  // inside. The largest amount a double holds inside the type stays a figure.
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  struct Case {
    const char* what;
    double amount;
    qint64 expected;
  } const cases[] = {
      {"the last cent", 922'337'203'685'477.58, most},
      {"the last cent below", -922'337'203'685'477.58, least},
      {"the last half a double holds", 922'337'203'685'477.5, 9'223'372'036'854'775'000},
      {"the type's last whole unit", -922'337'203'685'477.0, -9'223'372'036'854'770'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 id = account(0, usd);
    txn(id, "2025-01-01", null, c.amount, 1);
    const Currency expected = Currency::fromCount(c.expected);
    EXPECT_EQ(db->GetAccountBalance(id, false), expected);
    EXPECT_EQ(db->GetAccountBalance(id, true, QDate(2025, 1, 1)), expected);
    const Data::CWDatabase::AccountBalances both = db->GetAccountBalances(id);
    EXPECT_EQ(both.balance, expected);
    EXPECT_EQ(both.cleared, expected);
    // The register walks back from the exact balance when it is at the end.
    EXPECT_EQ(Data::RoundedToCents(both.exactBalance), expected);
    EXPECT_EQ(Data::ReadAccountTally(*db, id, false).balance, expected);
    EXPECT_EQ(db->GetEveryAccountBalance(QDate(), 0).value(id).balance, expected);
  }
  // Totals at the end or past it stay there; inside, they round to the cent.
  struct Total {
    __int128 total;
    qint64 rounded;
  } const totals[] = {{most, most},
                      {__int128(most) + 1, most},
                      {most - 7, most - 7},
                      {most - 57, most - 7},
                      {least, least},
                      {-most, least},
                      {least + 8, least + 8},
                      {12'345, 12'300},
                      {-12'350, -12'400}};
  for (const Total& t : totals) {
    EXPECT_EQ(Data::RoundedToCents(t.total).count(), t.rounded) << t.rounded;
    EXPECT_TRUE(Data::RoundedToCentsExact(t.total) == __int128(t.rounded)) << t.rounded;
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BalancesTest, everyAccountReadInsideATransactionSeesItsRowsAndAFailureIsShown) {
  const qint64 id = account(0, usd, 5);
  txn(id, "2025-01-01", null, 1);
  // Lent connections would not see the open transaction's row: this connection reads.
  db->BeginTransaction();
  txn(id, "2025-01-02", null, 2);
  EXPECT_EQ(db->GetEveryAccountBalance(QDate(), 3).value(id).balance, money(8));
  db->Rollback();
  EXPECT_EQ(db->GetEveryAccountBalance(QDate(), 3).value(id).balance, money(6));

  // A pass that fails on the lent connections is read again here, where it is shown once.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Splits"), Data::CommitFlag::No);
  for (const int connections : {0, 3}) {
    SCOPED_TRACE(connections);
    host.errors.clear();
    EXPECT_THROW(db->GetEveryAccountBalance(QDate(), connections), Data::CWDatabaseException);
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error selecting record(s):")));
  }
}

// The read lets timers run once it has read many rows: by then its lent connections are given
// back, so a write a timer makes (a backup's, say) goes through.
TEST_F(BalancesTest, everyAccountReadGivesItsConnectionsBackBeforeOtherWorkRuns) {
  const qint64 id = account(0, usd);
  {
    Data::Transaction fill(*db);
    for (int i = 0; i < 300; ++i) txn(id, "2025-01-01", null, 1);
    fill.commit();
  }
  bool wrote = false;
  QTimer::singleShot(0, [&] {
    db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = 'Kept' WHERE ID = ?"), {id},
                       Data::CommitFlag::Yes);
    wrote = true;
  });
  EXPECT_EQ(db->GetEveryAccountBalance(QDate(), 3).value(id).balance, money(300));
  EXPECT_TRUE(wrote);
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BalancesTest, balancesWorkOnEveryConnectionAndAfterAReconnect) {
  const qint64 id = account(0, usd, 12.34);
  txn(id, "2025-01-01", null, 1);
  EXPECT_EQ(db->GetAccountBalance(id, false), money(13.34));
  db->Close();
  ASSERT_TRUE(db->Connect());
  EXPECT_EQ(db->GetAccountBalance(id, false), money(13.34));
  Data::CWDatabase second;
  second.setDatabaseFile(db->DatabaseFile());
  ASSERT_TRUE(second.Connect());
  EXPECT_EQ(second.GetAccountBalance(id, false), money(13.34));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BalancesTest, aFailingPassRaisesAndReturnsNoBalance) {
  const qint64 id = account(0, usd, 5);
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Splits"), Data::CommitFlag::No);
  EXPECT_THROW(db->GetAccountBalance(id, false), Data::CWDatabaseException);
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error selecting record(s):")));
}

TEST_F(BalancesTest, anAccountStartsFromItsTypeAndOpeningBalanceAndOnlyTheAskingReadSaysItFailed) {
  const qint64 id = account(6, usd, 12.5);
  for (const auto& start : {db->GetAccountStart(id), *db->ReadAccountStart(id)}) {
    EXPECT_EQ(start.type, 6);
    EXPECT_EQ(start.initial, money(12.5));
  }
  const auto none = db->ReadAccountStart(id + 1);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->type, 0);
  EXPECT_EQ(none->initial, Currency());

  db->SQLExecuteSafe(QStringLiteral("ALTER TABLE Accounts RENAME TO AccountsGone"),
                     Data::CommitFlag::No);
  EXPECT_FALSE(db->ReadAccountStart(id).has_value());
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_THROW(db->GetAccountStart(id), Data::CWDatabaseException);
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error selecting record(s):")));
}

// ---- Exchange factors
// ----------------------------------------------------------------------------

TEST_F(BalancesTest, exchangeFactorsBetweenCurrenciesAndAgainstTheBase) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = 5 WHERE ID = ?"), {usd},
                     Data::CommitFlag::No);
  const qint64 base = account(0, usd), foreign = account(0, eur);
  EXPECT_DOUBLE_EQ(db->GetCorrectRate(base), 1.0);  // whatever the base row stores
  EXPECT_DOUBLE_EQ(db->GetCorrectRate(foreign), 0.9);
  EXPECT_DOUBLE_EQ(db->DetermineRate(QStringLiteral("EUR"), QStringLiteral("USD")), 0.9 / 5);
  EXPECT_DOUBLE_EQ(db->DetermineRate(QStringLiteral("USD"), QStringLiteral("EUR")), 5 / 0.9);
  EXPECT_DOUBLE_EQ(db->DetermineRate(QStringLiteral("EUR"), QStringLiteral("EUR")), 1.0);
  // No rate to divide by: no factor, rather than an infinite one.
  EXPECT_DOUBLE_EQ(db->DetermineRate(QStringLiteral("EUR"), QStringLiteral("XXX")), 0.0);
  const qint64 noRate = insertRow(*db, "Currencies", {{"Code", "JPY"}, {"Rate", 0.0}});
  EXPECT_DOUBLE_EQ(db->GetCorrectRate(account(0, noRate)), 1.0);
}

TEST_F(BalancesTest, foreignAccountTest) {
  const qint64 a = account(0, usd), b = account(0, usd), f = account(0, eur);
  const qint64 cat = insertRow(*db, "Accounts", {{"Type", 10}, {"CurrencyID", eur}});
  EXPECT_TRUE(db->IsForeignAccount(a, f));
  EXPECT_TRUE(db->IsForeignAccount(f, a));
  EXPECT_FALSE(db->IsForeignAccount(a, b));
  EXPECT_FALSE(db->IsForeignAccount(a, cat));
  EXPECT_FALSE(db->IsForeignAccount(0, f));
  EXPECT_FALSE(db->IsForeignAccount(a, -1));
  EXPECT_FALSE(db->IsForeignAccount(a, 424242));
}

// ---- Loan interest
// -------------------------------------------------------------------------------

TEST_F(BalancesTest, loanInterestDividesTheAnnualRateByThePaymentsPerYear) {
  const qint64 owed = account(3, usd, -10000, {{"Interest", 6.0}});
  const qint64 lent = account(3, usd, 10000, {{"Interest", 6.0}, {"LendingLoan", 1}});
  const qint64 free = account(3, usd, -10000, {{"Interest", 0.0}});
  EXPECT_EQ(db->GetLoanInterestPayment(owed, 12, {}), money(50.00));
  EXPECT_EQ(db->GetLoanInterestPayment(owed, 4, {}), money(150.00));
  EXPECT_EQ(db->GetLoanInterestPayment(owed, 12, money(2000)), money(40.00));  // off the principal
  EXPECT_EQ(db->GetLendingLoanInterestPayment(lent, 12, {}), money(50.00));
  EXPECT_EQ(db->GetLendingLoanInterestPayment(lent, 4, {}), money(150.00));
  EXPECT_EQ(db->GetLendingLoanInterestPayment(lent, 12, money(2000)), money(40.00));
  EXPECT_EQ(db->GetLoanInterestPayment(free, 12, {}), Currency());
  EXPECT_EQ(db->GetLendingLoanInterestPayment(free, 12, {}), Currency());
  EXPECT_EQ(db->GetLoanInterestPayment(424242, 12, {}), Currency());
  EXPECT_EQ(db->GetLoanInterestPayment(owed, 0, {}), Currency());
  EXPECT_EQ(db->GetLendingLoanInterestPayment(lent, 0, {}), Currency());
}

// The register, the account history and the forecast each sum a row's sides by this one rule: a
// row whose two sides together pass the money type's end stops at it instead of wrapping round
// to the other sign.
TEST(MovedCash, aRowSumsTheSidesThatMoveCashAndStopsAtTheMoneyTypesEnds) {
  struct Sides {
    bool hasWithdrawal = false, hasDeposit = false;
    Currency withdrawal, deposit;
    bool withdrawalMovesCash = true, depositMovesCash = true;
  };
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  struct Case {
    const char* what;
    Sides row;
    Currency moved;
  } cases[] = {
      {"no side", {}, Currency()},
      {"a withdrawal", {true, false, money(-25), {}}, money(-25)},
      {"both sides", {true, true, money(-25), money(40)}, money(15)},
      {"an amount with no side", {false, true, money(-25), money(40)}, money(40)},
      {"a side that moves no cash", {true, true, money(-25), money(40), true, false}, money(-25)},
      {"past the top",
       {true, true, Currency::fromCount(most), Currency::fromCount(1)},
       Currency::fromCount(most)},
      {"past the bottom",
       {true, true, Currency::fromCount(least + 1), Currency::fromCount(-2)},
       Currency::fromCount(least)},
      {"at the top, then back",
       {true, true, Currency::fromCount(most - 1), money(-1)},
       Currency::fromCount(most - 1 - 10000)},
  };
  for (const Case& c : cases) EXPECT_EQ(Data::MovedCash(c.row).count(), c.moved.count()) << c.what;
}

}  // namespace
