// The register's rows read from a data file: own rows, transfers, split lines, filters,
// investment rows, order and running balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>

#include <QRandomGenerator>
#include <QSet>

#include "RegisterFixture.h"
#include "core/strings/Strings.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/NameCaches.h"
#include "ui/register/RegisterModel.h"
#include "ui/register/RegisterRows.h"

using namespace Register;
using RegisterTest::RegisterFixture;

namespace {

class RegisterRowsTest : public RegisterFixture {
 protected:
  std::vector<RegisterRow> build(qint64 accountId, BuildOptions o = {}) {
    o.accountId = accountId;
    return BuildRegisterRows(*db, o);
  }
  static const RegisterRow* byTag(const std::vector<RegisterRow>& rows, const QString& tag) {
    for (const auto& r : rows)
      if (r.rowTagText() == tag) return &r;
    return nullptr;
  }
};

const QDate kMar1(2024, 3, 1);

TEST_F(RegisterRowsTest, ownRowsCarryTheirSignedAmountsStatusesSplitsAndTags) {
  const qint64 w = tx(checking, kMar1, -25.00, groceries, 1, QStringLiteral("milk"));
  const qint64 d = tx(checking, kMar1.addDays(1), 1200.50, -1, 2);
  const qint64 s = tx(checking, kMar1.addDays(2), -30, -1, 0);
  split(s, groceries, -10);
  split(s, groceries, -15);
  split(s, savings, -5);
  const qint64 t = tx(checking, kMar1.addDays(3), -40, savings, 0);
  exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (800, %1), "
                      "(801, %1)")
           .arg(w));

  const auto rows = build(checking);
  ASSERT_EQ(rows.size(), 4u);
  const RegisterRow* rw = byTag(rows, QString::number(w));
  ASSERT_TRUE(rw);
  EXPECT_TRUE(rw->hasWithdrawal);
  EXPECT_FALSE(rw->hasDeposit);
  EXPECT_EQ(rw->withdrawal, Currency::fromDouble(-25.0));
  EXPECT_EQ(rw->effect(), Currency::fromDouble(-25.0));
  EXPECT_EQ(rw->status, 1);
  EXPECT_EQ(rw->category(), QStringLiteral("Groceries"));
  EXPECT_EQ(rw->payee(), QStringLiteral("ABC Store"));
  EXPECT_EQ(rw->tags(), QStringLiteral("food, weekly"));
  EXPECT_EQ(rw->memo(), QStringLiteral("milk"));
  EXPECT_EQ(rw->rowTag().typeId(), QMetaType::LongLong);

  const RegisterRow* rd = byTag(rows, QString::number(d));
  EXPECT_EQ(rd->deposit, Currency::fromDouble(1200.50));
  EXPECT_EQ(rd->status, 2);
  EXPECT_FALSE(rd->isSplit);
  EXPECT_TRUE(rd->tags().isEmpty());

  const RegisterRow* rs = byTag(rows, QString::number(s));
  EXPECT_TRUE(rs->isSplit);
  EXPECT_EQ(rs->category(), QStringLiteral("3 ") + Strings::kSplits());
  EXPECT_EQ(rs->tags(), Strings::kSplit2());

  EXPECT_EQ(byTag(rows, QString::number(t))->category(), QStringLiteral("Savings"));
}

TEST_F(RegisterRowsTest, otherAccountsSendTransfersAndSplitLinesWithReversedConvertedAmounts) {
  const qint64 out = tx(checking, kMar1, -100, savings, 0, QString(), -1);
  exec(QStringLiteral("UPDATE Transactions SET Status2 = 2 WHERE ID = %1").arg(out));
  const qint64 in = tx(checking, kMar1, 50, savings, 1);
  const qint64 rated = tx(checking, kMar1, -100, yen, 0, QString(), 0.5);
  const qint64 parent = tx(checking, kMar1.addDays(4), -70, -1, 0);
  const qint64 s1 = split(parent, savings, -20, 0, QStringLiteral("part one"));
  const qint64 s2 = split(parent, savings, -30, 1, QStringLiteral("part two"));
  split(parent, groceries, -20);
  exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES "
                      "(99999, %1, 5)")
           .arg(savings));  // an orphan: its transaction is gone

  const auto rows = build(savings);
  ASSERT_EQ(rows.size(), 4u);
  const RegisterRow* a = byTag(rows, QString::number(out));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->kind, RowKind::Incoming);
  EXPECT_TRUE(a->hasDeposit);
  EXPECT_EQ(a->deposit, Currency::fromDouble(100));
  EXPECT_EQ(a->status, 2);  // the receiving side's state
  EXPECT_EQ(a->category(), QStringLiteral("Checking"));
  const RegisterRow* b = byTag(rows, QString::number(in));
  EXPECT_EQ(b->withdrawal, Currency::fromDouble(-50));
  EXPECT_EQ(b->status, 0);
  const RegisterRow* l1 = byTag(rows, QStringLiteral("%1;%2").arg(parent).arg(s1));
  const RegisterRow* l2 = byTag(rows, QStringLiteral("%1;%2").arg(parent).arg(s2));
  ASSERT_TRUE(l1 && l2);
  EXPECT_EQ(l1->kind, RowKind::SplitLine);
  EXPECT_EQ(l1->deposit, Currency::fromDouble(20));
  EXPECT_EQ(l1->memo(), QStringLiteral("part one"));
  EXPECT_EQ(l1->date, kMar1.addDays(4));
  EXPECT_EQ(l2->status, 1);

  // Foreign currency: the row's own rate converts it.
  const auto yenRows = build(yen);
  ASSERT_EQ(yenRows.size(), 1u);
  EXPECT_EQ(yenRows[0].rowTagText(), QString::number(rated));
  EXPECT_EQ(yenRows[0].deposit, Currency::fromDouble(50));
  EXPECT_EQ(yenRows[0].decimals, 0);
}

TEST_F(RegisterRowsTest, hidingClearedOrReconciledCountsAMissingStatusAsUncleared) {
  struct Case {
    bool hideReconciled, hideCleared;
    int expected;  // rows of: NULL, 0, 1, 2 own; NULL, 2 incoming; NULL, 1 split lines
  };
  tx(savings, kMar1, -1, -1, -1);
  tx(savings, kMar1, -2, -1, 0);
  tx(savings, kMar1, -3, -1, 1);
  tx(savings, kMar1, -4, -1, 2);
  const qint64 nullIn = tx(checking, kMar1, -5, savings, 0);
  exec(QStringLiteral("UPDATE Transactions SET Status2 = NULL WHERE ID = %1").arg(nullIn));
  const qint64 recIn = tx(checking, kMar1, -6, savings, 0);
  exec(QStringLiteral("UPDATE Transactions SET Status2 = 2 WHERE ID = %1").arg(recIn));
  const qint64 p = tx(checking, kMar1, -15, -1, 0);
  split(p, savings, -7, -1);
  split(p, savings, -8, 1);
  for (const Case& c : {Case{false, false, 8}, Case{true, false, 6}, Case{false, true, 4}}) {
    BuildOptions o;
    o.hideReconciled = c.hideReconciled;
    o.hideCleared = c.hideCleared;
    EXPECT_EQ(int(build(savings, o).size()), c.expected)
        << c.hideReconciled << " " << c.hideCleared;
  }
}

TEST_F(RegisterRowsTest, theDateWindowTheAllAccountsRegisterAndSubAccounts) {
  tx(checking, QDate(2024, 2, 29), -1);
  exec(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) VALUES "
                     "(%1, '2024-03-01 18:30:00', 2), (%1, '2024-03-31', 3), (%1, '2024-04-01', 4)")
          .arg(checking));
  BuildOptions march;
  march.startDate = QDate(2024, 3, 1);
  march.endDate = QDate(2024, 3, 31);
  EXPECT_EQ(build(checking, march).size(), 2u);

  const qint64 closed = account("Old", 1, 900, 0, -1, true);
  tx(closed, kMar1, -9);
  const qint64 sub = account("Sub", 1, 900, 0, checking);
  const qint64 subsub = account("Subsub", 1, 900, 0, sub);
  tx(sub, kMar1, -11);
  tx(subsub, kMar1, -12);
  tx(savings, kMar1, -13, checking);  // a transfer into checking

  const auto all = build(0);
  EXPECT_EQ(all.size(), 7u);  // 4 checking, sub, subsub, the transfer; not the closed account's
  for (const auto& r : all) {
    EXPECT_EQ(r.kind, RowKind::Own);
    EXPECT_FALSE(r.accountName().isEmpty());
  }
  BuildOptions withSubs;
  withSubs.includeSubAccounts = true;
  const auto parent = build(checking, withSubs);
  EXPECT_EQ(parent.size(), 5u);  // own 4 + the direct sub-account, no incoming row
}

// A period read with a status filter, as a reconciliation reads its rows, over the dates a file
// may hold: a day is what DATE() makes of the stored value, so a text that is no day is left
// out even where it sorts inside the period, and a day number counts as its day.
TEST_F(RegisterRowsTest, aPeriodWithAStatusFilterTakesEachStoredDateAsTheDayItNames) {
  struct Row {
    bool incoming;
    const char* date;  // SQL value
    const char* status;
    bool all, notReconciled, uncleared;  // listed with no filter, reconciled hidden, cleared too
  };
  const Row rows[] = {
      {false, "'2024-03-01 18:30:00'", "0", true, true, true},
      {false, "'2024-03-31 23:59:59'", "1", true, true, false},
      {false, "'2024-03-15'", "2", true, false, false},
      {false, "'2024-04-01'", "0", false, false, false},
      {false, "'2024-02-29 23:00:00'", "0", false, false, false},
      {false, "'soon'", "0", false, false, false},
      {false, "NULL", "0", false, false, false},
      {false, "'2024-03-1x'", "0", false, false, false},
      {false, "'2024-03-05 junk'", "1", false, false, false},
      {false, "'2024-03-10T09:00'", "NULL", true, true, true},
      {false, "2460384.5", "0", true, true, true},  // the Julian day of 2024-03-15
      {true, "'2024-03-05'", "0", true, true, true},
      {true, "'2024-03-1x'", "0", false, false, false},
      {true, "'2024-03-20'", "2", true, false, false},
      {true, "'2024-03-20'", "1", true, true, false},
  };
  std::vector<qint64> ids;
  for (const Row& r : rows) {
    const qint64 id = r.incoming ? tx(checking, kMar1, -1, savings) : tx(savings, kMar1, -1);
    exec(QStringLiteral("UPDATE Transactions SET TransactionDate = %1, %2 = %3 WHERE ID = %4")
             .arg(QLatin1String(r.date))
             .arg(r.incoming ? QStringLiteral("Status2") : QStringLiteral("Status"))
             .arg(QLatin1String(r.status))
             .arg(id));
    ids.push_back(id);
  }
  for (const int mode : {0, 1, 2}) {
    BuildOptions o;
    o.startDate = QDate(2024, 3, 1);
    o.endDate = QDate(2024, 3, 31);
    o.hideReconciled = mode == 1;
    o.hideCleared = mode == 2;
    QSet<qint64> listed;
    for (const RegisterRow& r : build(savings, o)) listed.insert(r.transactionId);
    for (size_t i = 0; i < std::size(rows); ++i) {
      const bool expected = mode == 0   ? rows[i].all
                            : mode == 1 ? rows[i].notReconciled
                                        : rows[i].uncleared;
      EXPECT_EQ(listed.contains(ids[i]), expected) << "row " << i << ", filter " << mode;
    }
  }
}

TEST_F(RegisterRowsTest, investmentRowsCountOnlyTheCashTheyMove) {
  const qint64 brokerage = account("Brokerage", 6, 900, 0);
  exec(QStringLiteral("INSERT INTO Investments (ID, Name) VALUES (600, 'Acme')"));
  struct Case {
    int action;
    double amount;
    qint64 category;
    bool moves;
  };
  const Case cases[] = {{0, -255, checking, false}, {3, -10, -1, false},     {10, -10, -1, false},
                        {11, 10, -1, false},        {6, -5, checking, true}, {2, 7, -1, true}};
  QList<qint64> ids;
  for (const Case& c : cases) {
    const qint64 id = tx(brokerage, kMar1, c.amount, c.category);
    exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, InvestmentID = 600, "
                        "InvestmentAction = %1, InvestmentQuantity = 10, InvestmentPrice = 25.5 "
                        "WHERE ID = %2")
             .arg(c.action)
             .arg(id));
    ids << id;
  }
  const auto rows = build(brokerage);
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const RegisterRow* r = byTag(rows, QString::number(ids[i]));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->effect().count() != 0, cases[i].moves) << cases[i].action;
  }
  const RegisterRow* buy = byTag(rows, QString::number(ids[0]));
  EXPECT_EQ(buy->number(), Strings::kBuy());
  EXPECT_EQ(buy->payee(), QStringLiteral("Acme: 10.0000 @ 25.5000"));
  EXPECT_EQ(buy->withdrawal, Currency::fromDouble(-255));  // shown, not counted
}

// The account's balance and the register's running balance count an own row by one rule:
// in an investment account a reinvested dividend or a share transfer, and a row settled through
// another account unless it is a cash withdrawal or deposit, moves none of its cash, whichever
// sides it holds (a file written elsewhere may fill both), whether or not it is marked as an
// investment row (a plain transfer typed in a brokerage register reads as action 0, settled
// through the account it names); any other account's rows move all.
TEST_F(RegisterRowsTest, theBalanceAndTheRegisterCountAnInvestmentRowsCashAlike) {
  exec(QStringLiteral("INSERT INTO Investments (ID, Name) VALUES (600, 'Acme')"));
  struct Sides {
    const char* what;
    const char* withdrawal;
    const char* deposit;
    double moved;  // deposit less withdrawal
  } const sides[] = {{"withdrawal", "10", "NULL", -10}, {"deposit", "NULL", "7", 7},
                     {"both", "10", "7", -3}};
  enum class Category { None, Category, Account };
  for (const int type : {6, 1})
    for (const bool marked : {true, false})
      for (int action = -1; action <= 11; ++action)  // -1: none stored
        for (const Category category : {Category::None, Category::Category, Category::Account})
          for (const Sides& side : sides) {
          const bool toAccount = category == Category::Account;
          const qint64 acct = account("Case", type, 900, 100);
          const qint64 id = tx(acct, kMar1, 0,
                               toAccount                        ? checking
                               : category == Category::Category ? groceries
                                                                : -1);
          exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = %1, InvestmentID = "
                              "%2, InvestmentAction = %3, Withdrawal = %4, Deposit = %5 WHERE "
                              "ID = %6")
                   .arg(marked ? "1" : "NULL", marked ? "600" : "NULL",
                        action < 0 ? QStringLiteral("NULL") : QString::number(action))
                   .arg(QLatin1String(side.withdrawal), QLatin1String(side.deposit))
                   .arg(id));
          const bool noCash = action == 3 || action == 10 || action == 11;
          const bool moves =
              type != 6 || action == 6 || action == 7 || (!noCash && !toAccount);
          const Currency expected = Currency::fromDouble(moves ? side.moved : 0);
          const QString what =
              QStringLiteral("type %1, %2, action %3, %4, %5")
                  .arg(type)
                  .arg(marked ? "marked" : "not marked")
                  .arg(action)
                  .arg(toAccount                        ? "to an account"
                       : category == Category::Category ? "to a category"
                                                        : "no category")
                  .arg(QLatin1String(side.what));
          EXPECT_EQ(db->GetAccountBalance(acct, false, {}) - Currency::fromDouble(100), expected)
              << qPrintable(what);
          RegisterRow sided;
          sided.hasWithdrawal = std::strcmp(side.withdrawal, "NULL") != 0;
          sided.hasDeposit = std::strcmp(side.deposit, "NULL") != 0;
          sided.withdrawal = Currency::fromDouble(-10);
          sided.deposit = Currency::fromDouble(7);
          sided.withdrawalMovesCash = sided.depositMovesCash =
              Data::InvestmentRowMovesCash(type == 6, std::max(action, 0), toAccount);
          EXPECT_EQ(sided.effect(), expected) << qPrintable(what);
          Currency running;
          for (const RegisterRow& r : build(acct)) running += r.effect();
          EXPECT_EQ(running, expected) << qPrintable(what);
        }
}

// A register over several accounts (every account, or a parent with its sub-accounts) counts
// each row by the cash rule of the account it is recorded in: as that account's own register
// counts it, so its rows there with the transfers and lines its own register adds run to its
// balance. A brokerage's rows of every kind, marked as investment rows or typed as plain ones,
// beside a checking account's, one of them marked too.
TEST_F(RegisterRowsTest, aRegisterOverSeveralAccountsCountsEachRowAsItsOwnAccountsRegister) {
  exec(QStringLiteral("UPDATE Accounts SET InitialBalance = 100 WHERE ID = %1").arg(checking));
  const qint64 brokerage = account("Brokerage", 6, 900, 1000, checking);
  exec(QStringLiteral("INSERT INTO Investments (ID, Name) VALUES (600, 'Acme')"));
  struct Case {
    const char* what;
    qint64 account, category;
    int action;  // -1: none stored
    bool marked;
    double amount;
    bool moves;
  };
  const Case cases[] = {
      {"buy", brokerage, -1, 0, true, -250, true},
      {"sell", brokerage, -1, 1, true, 300, true},
      {"dividend", brokerage, -1, 2, true, 12, true},
      {"reinvested dividend", brokerage, -1, 3, true, 40, false},
      {"buy settled through checking", brokerage, checking, 0, true, -100, false},
      {"cash deposit", brokerage, -1, 7, true, 25, true},
      {"marked transfer in", brokerage, checking, 7, true, 500, true},
      {"marked transfer out", brokerage, checking, 6, true, -60, true},
      {"plain transfer in", brokerage, checking, -1, false, 80, false},
      {"plain transfer out", brokerage, checking, -1, false, -30, false},
      {"plain interest", brokerage, groceries, -1, false, 5, true},
      {"checking's groceries", checking, groceries, -1, false, -20, true},
      {"checking's transfer to the brokerage", checking, brokerage, -1, false, -70, true},
      {"checking's row marked as a reinvested dividend", checking, -1, 3, true, 15, true},
  };
  QHash<qint64, const Case*> caseOf;
  for (const Case& c : cases) {
    const qint64 id = tx(c.account, kMar1, c.amount, c.category);
    exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = %1, InvestmentID = %2, "
                        "InvestmentAction = %3 WHERE ID = %4")
             .arg(c.marked ? "1" : "NULL", c.marked ? "600" : "NULL",
                  c.action < 0 ? QStringLiteral("NULL") : QString::number(c.action))
             .arg(id));
    caseOf.insert(id, &c);
  }
  // Each account's own register: what each of its own rows moves, and what it receives.
  QHash<qint64, Currency> ownEffect, received;
  for (const qint64 a : {checking, brokerage})
    for (const RegisterRow& r : build(a)) {
      if (r.kind == RowKind::Own)
        ownEffect.insert(r.transactionId, r.effect());
      else
        received[a] += r.effect();
    }
  struct Fill {
    const char* what;
    qint64 account;
    BuildOptions options;
  };
  BuildOptions mainOnly, lent, subAccounts;
  mainOnly.connections = 0;
  lent.connections = 2;
  subAccounts.includeSubAccounts = true;
  for (const Fill& f :
       {Fill{"every account", 0, mainOnly}, Fill{"every account over lent connections", 0, lent},
        Fill{"checking with its sub-accounts", checking, subAccounts}}) {
    QHash<qint64, Currency> running = received;
    int rows = 0;
    for (const RegisterRow& r : build(f.account, f.options)) {
      ASSERT_EQ(r.kind, RowKind::Own) << f.what;
      const Case* c = caseOf.value(r.transactionId);
      ASSERT_TRUE(c) << f.what;
      ++rows;
      EXPECT_EQ(r.effect(), Currency::fromDouble(c->moves ? c->amount : 0))
          << f.what << ": " << c->what;
      EXPECT_EQ(r.effect(), ownEffect.value(r.transactionId)) << f.what << ": " << c->what;
      running[r.accountId] += r.effect();
    }
    EXPECT_EQ(rows, int(std::size(cases))) << f.what;
    // The cash rule's column keeps the rows' walk, which the lent reads follow.
    if (f.options.connections > 0) {
      EXPECT_EQ(LastFillConnections(), 2) << f.what;
    }
    for (const qint64 a : {checking, brokerage})
      EXPECT_EQ(running.value(a) + db->GetAccountStart(a).initial,
                db->GetAccountBalance(a, false, {}))
          << f.what << ": account " << a;
  }
  // By hand: 100 - 20 - 70 + 15 in checking, with the brokerage's settled buy and plain
  // transfers (+100, -80, +30) and its marked ones (-500, +60) received; 1000 - 250 + 300 + 12
  // + 25 + 500 - 60 + 5 in the brokerage, with checking's 70 received.
  EXPECT_EQ(db->GetAccountBalance(checking, false, {}), Currency::fromDouble(-365));
  EXPECT_EQ(db->GetAccountBalance(brokerage, false, {}), Currency::fromDouble(1602));
}

// Another program's row, or a damaged one, may hold both a withdrawal and a deposit: every
// side that holds it shows both, and moves the deposit less the withdrawal, as the balance does.
TEST_F(RegisterRowsTest, aRowWithBothSidesShowsBothAndMovesWhatTheBalanceCounts) {
  const qint64 own = tx(checking, kMar1, 0, groceries);
  const qint64 sent = tx(checking, kMar1, 0, savings);
  const qint64 parent = tx(checking, kMar1, 0, -1);
  const qint64 line = split(parent, savings, 0);
  exec(QStringLiteral("UPDATE Transactions SET Withdrawal = 30, Deposit = 100 WHERE ID = %1")
           .arg(own));
  exec(QStringLiteral("UPDATE Transactions SET Withdrawal = 40, Deposit = 15 WHERE ID = %1")
           .arg(sent));
  exec(QStringLiteral("UPDATE Splits SET Withdrawal = 8, Deposit = 2 WHERE ID = %1").arg(line));
  struct Case {
    qint64 account;
    QString tag;
    double withdrawal, deposit;  // as shown, the withdrawal negated
  } const cases[] = {{checking, QString::number(own), -30, 100},
                     {checking, QString::number(sent), -40, 15},
                     {savings, QString::number(sent), -15, 40},
                     {savings, QStringLiteral("%1;%2").arg(parent).arg(line), -2, 8}};
  for (const Case& c : cases) {
    const auto rows = build(c.account);
    const RegisterRow* r = byTag(rows, c.tag);
    ASSERT_TRUE(r) << qPrintable(c.tag);
    EXPECT_TRUE(r->hasWithdrawal && r->hasDeposit) << qPrintable(c.tag);
    EXPECT_EQ(r->withdrawal, Currency::fromDouble(c.withdrawal)) << qPrintable(c.tag);
    EXPECT_EQ(r->deposit, Currency::fromDouble(c.deposit)) << qPrintable(c.tag);
    EXPECT_EQ(r->effect(), Currency::fromDouble(c.withdrawal + c.deposit)) << qPrintable(c.tag);
  }
  for (const qint64 account : {checking, savings}) {
    Currency running = db->GetAccountStart(account).initial;
    for (const RegisterRow& r : build(account)) running += r.effect();
    EXPECT_EQ(running, db->GetAccountBalance(account, false, {})) << account;
  }
}

// A cash row of an investment account names no security: it reads as its payee, or as its
// figures without a separator, never as ": 2.0000 @ ...". Over one connection and over lent ones.
TEST_F(RegisterRowsTest, investmentRowsWithoutASecurityShowTheirPayeeOrTheirFiguresAlone) {
  const qint64 brokerage = account("Brokerage", 6, 900, 0);
  exec(QStringLiteral("INSERT INTO Investments (ID, Name) VALUES (600, 'Acme')"));
  struct Case {
    int action;
    const char* security;  // SQL value
    const char* payee;     // SQL value
    double quantity;
    const char* shows;
  };
  const Case cases[] = {
      {0, "600", "700", 10, "Acme: 10.0000 @ 25.5000"},  // the security's name wins
      {7, "NULL", "700", 2, "ABC Store"},                // a deposit from the demo's shape
      {6, "0", "701", 28, "Employer"},                   // no security stored as 0
      {7, "NULL", "NULL", 2, "2.0000 @ 25.5000"},
      {7, "NULL", "NULL", 0, ""},
      {7, "NULL", "999", 0, ""},  // a payee that is not there
  };
  QList<qint64> ids;
  for (const Case& c : cases) {
    const qint64 id = tx(brokerage, kMar1, 100, checking);
    exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, InvestmentID = %1, "
                        "PayeeID = %2, InvestmentAction = %3, InvestmentQuantity = %4, "
                        "InvestmentPrice = 25.5 WHERE ID = %5")
             .arg(QLatin1String(c.security), QLatin1String(c.payee))
             .arg(c.action)
             .arg(c.quantity)
             .arg(id));
    ids << id;
  }
  for (const int connections : {0, 2}) {
    BuildOptions o;
    o.connections = connections;
    const auto rows = build(brokerage, o);
    for (int i = 0; i < int(std::size(cases)); ++i) {
      const RegisterRow* r = byTag(rows, QString::number(ids[i]));
      ASSERT_TRUE(r);
      EXPECT_EQ(r->payee(), QLatin1String(cases[i].shows)) << i << " over " << connections;
    }
  }
}

TEST_F(RegisterRowsTest, rowsOfAFillShareEachTextOnceAndAChangedRowKeepsTheOthersAsTheyWere) {
  const qint64 a = tx(checking, kMar1, -5, groceries, 0, QStringLiteral("milk"));
  const qint64 b = tx(checking, kMar1, -6, groceries, 0, QStringLiteral("milk"));
  const qint64 c = tx(savings, kMar1, -7, groceries);
  // Numbers as the file may hold them: a whole number, an empty text, a word.
  exec(QStringLiteral("UPDATE Transactions SET Number = 1001 WHERE ID = %1").arg(a));
  exec(QStringLiteral("UPDATE Transactions SET Number = '' WHERE ID = %1").arg(b));
  exec(QStringLiteral("UPDATE Transactions SET Number = 'ATM' WHERE ID = %1").arg(c));
  // Tags, an attachment and split lines, read for every account at once.
  exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (801, %1), "
                      "(800, %1)")
           .arg(a));
  exec(QStringLiteral("INSERT INTO Attachments (TransactionID, Name) VALUES (%1, 'r.pdf')").arg(b));
  const qint64 s = tx(savings, kMar1, -9);
  split(s, groceries, -4);
  split(s, groceries, -5);

  const auto rows = build(0);
  const RegisterRow* ra = byTag(rows, QString::number(a));
  const RegisterRow* rb = byTag(rows, QString::number(b));
  const RegisterRow* rc = byTag(rows, QString::number(c));
  ASSERT_TRUE(ra && rb && rc);
  EXPECT_EQ(ra->number(), QStringLiteral("1001"));
  EXPECT_TRUE(rb->number().isEmpty());
  EXPECT_EQ(rc->number(), QStringLiteral("ATM"));
  EXPECT_EQ(ra->accountName(), QStringLiteral("Checking"));
  EXPECT_EQ(rc->accountName(), QStringLiteral("Savings"));
  EXPECT_EQ(ra->tags(), QStringLiteral("weekly, food"));
  EXPECT_TRUE(rb->tags().isEmpty());
  EXPECT_EQ(ra->picture, Picture::None);
  EXPECT_EQ(rb->picture, Picture::Paperclip);
  const RegisterRow* rs = byTag(rows, QString::number(s));
  ASSERT_TRUE(rs);
  EXPECT_TRUE(rs->isSplit);
  EXPECT_EQ(rs->category(), QStringLiteral("2 ") + Strings::kSplits());
  EXPECT_EQ(rs->tags(), Strings::kSplit2());
  // One copy of each text for every row that shows it.
  EXPECT_EQ(&ra->payee(), &rb->payee());
  EXPECT_EQ(&ra->category(), &rc->category());
  EXPECT_EQ(&ra->memo(), &rb->memo());
  EXPECT_EQ(&ra->accountName(), &rb->accountName());

  // One account's register: its own rows and a transfer in carry their tags, read once.
  const qint64 in = tx(checking, kMar1, -3, savings);
  exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (800, %1)")
           .arg(in));
  const auto savingsRows = build(savings);
  ASSERT_EQ(savingsRows.size(), 3u);
  EXPECT_EQ(byTag(savingsRows, QString::number(in))->tags(), QStringLiteral("food"));
  EXPECT_TRUE(byTag(savingsRows, QString::number(c))->tags().isEmpty());
  EXPECT_EQ(byTag(build(checking), QString::number(a))->tags(), QStringLiteral("weekly, food"));
  BuildOptions one;
  one.txId = a;
  const auto single = build(checking, one);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].tags(), QStringLiteral("weekly, food"));

  RegisterRow changed = *ra;
  changed.setMemo(QStringLiteral("eggs"));
  changed.setPayee(changed.category());  // a text read from the row it is set on
  EXPECT_EQ(changed.memo(), QStringLiteral("eggs"));
  EXPECT_EQ(changed.payee(), QStringLiteral("Groceries"));
  EXPECT_EQ(changed.number(), QStringLiteral("1001"));
  EXPECT_EQ(changed.accountName(), QStringLiteral("Checking"));
  EXPECT_EQ(ra->memo(), QStringLiteral("milk"));
  EXPECT_EQ(rb->memo(), QStringLiteral("milk"));
  EXPECT_EQ(ra->payee(), QStringLiteral("ABC Store"));

  RegisterRow fresh;
  EXPECT_TRUE(fresh.payee().isEmpty());
  fresh.setPayee(QStringLiteral("one"));
  fresh.setPayee(QStringLiteral("two"));
  fresh.setMemo(QString());
  EXPECT_EQ(fresh.payee(), QStringLiteral("two"));
  EXPECT_TRUE(fresh.memo().isEmpty());
}

TEST(RegisterRowTexts, eachTextReadsBackAsSetWhereverItStandsInTheFillsTable) {
  // A fill's table that runs past the places a row names its texts by: the row named last
  // before the end and one beyond it both read each text as set, the others of their six with
  // it, and the rows and the table they share are left as they were.
  QExplicitlySharedDataPointer<RowTexts> table(new RowTexts);
  const QString filler = QStringLiteral("filler");
  while (table->size() < RegisterRow::kMostTextIndex) table->add(filler);
  const quint32 last = table->add(QStringLiteral("last"));
  const quint32 beyond = table->add(QStringLiteral("beyond"));
  ASSERT_EQ(last, RegisterRow::kMostTextIndex);
  ASSERT_EQ(beyond, RegisterRow::kMostTextIndex + 1);

  const struct {
    RowText which;
    quint32 index;
    const char* text;
  } cases[] = {
      {RowText::Number, last, "last"},      {RowText::Payee, beyond, "beyond"},
      {RowText::Category, 1, "filler"},     {RowText::Tags, last, "last"},
      {RowText::Memo, 0, ""},               {RowText::AccountName, beyond, "beyond"},
  };
  RegisterRow mixed;
  for (const auto& c : cases) mixed.setTextIndex(table, c.which, c.index);
  for (const auto& c : cases)
    EXPECT_EQ(mixed.text(c.which), QString::fromLatin1(c.text)) << int(c.which);
  // The text beyond went into a table of the row's own.
  EXPECT_NE(mixed.textTable(), table.data());

  // Every place at its last value, then one cleared: its neighbours keep theirs.
  RegisterRow full;
  for (int t = 0; t < int(RowText::Count); ++t) full.setTextIndex(table, RowText(t), last);
  full.setTextIndex(table, RowText::Category, 0);
  for (int t = 0; t < int(RowText::Count); ++t)
    EXPECT_EQ(full.text(RowText(t)), RowText(t) == RowText::Category ? QString() : "last") << t;
  EXPECT_EQ(full.textTable(), table.data());

  RegisterRow shared;
  shared.setTextIndex(table, RowText::Payee, 1);
  EXPECT_EQ(shared.payee(), filler);
  EXPECT_EQ(shared.textTable(), table.data());
  EXPECT_EQ(table->size(), RegisterRow::kMostTextIndex + 2);
  EXPECT_EQ(table->at(beyond), QStringLiteral("beyond"));
}

TEST_F(RegisterRowsTest, rowsWithoutACategoryShowTheirSplitCountsHoweverManyThereAre) {
  // A few such rows are counted by their ids, many in one pass over every line.
  for (const int uncategorised : {3, 2100}) {
    const qint64 account = this->account(uncategorised < 10 ? "Few" : "Many", 1, 900, 0);
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                        "%1) INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                        "SELECT %2, '2024-03-01', 1 FROM n")
             .arg(uncategorised - 1)
             .arg(account));
    const qint64 s = tx(account, kMar1, -9);
    split(s, groceries, -4);
    split(s, groceries, -5);
    const qint64 other = tx(checking, kMar1, -9);  // lines of another account's row
    split(other, groceries, -9);

    const auto rows = build(account);
    ASSERT_EQ(rows.size(), size_t(uncategorised));
    for (const RegisterRow& r : rows) {
      const bool isS = r.transactionId == s;
      EXPECT_EQ(r.isSplit, isS) << uncategorised;
      EXPECT_EQ(r.category(), isS ? QStringLiteral("2 ") + Strings::kSplits() : rows[0].category())
          << uncategorised;
      EXPECT_EQ(r.tags(), isS ? Strings::kSplit2() : QString()) << uncategorised;
    }
    EXPECT_FALSE(rows[0].isSplit);
  }
}

RegisterRow row(qint64 id, const QDate& date, double amount, const QString& payee = {},
                RowKind kind = RowKind::Own) {
  RegisterRow r;
  r.kind = kind;
  if (kind == RowKind::Projected)
    r.reminderId = id;
  else
    r.transactionId = id;
  r.date = date;
  r.setPayee(payee);
  if (amount < 0) {
    r.hasWithdrawal = true;
    r.withdrawal = Currency::fromDouble(amount);
  } else {
    r.hasDeposit = true;
    r.deposit = Currency::fromDouble(amount);
  }
  return r;
}

QList<qint64> ids(const std::vector<RegisterRow>& rows) {
  QList<qint64> out;
  for (const auto& r : rows) out << (r.isProjected() ? -r.reminderId : r.transactionId);
  return out;
}

TEST(RegisterOrder, sortsByTypedKeysWithProjectedRowsAsOneBlockAtTheFarEnd) {
  const QDate d(2024, 5, 1);
  const std::vector<RegisterRow> base = {
      row(3, d.addDays(2), -50, QStringLiteral("zeta")),
      row(1, d, 20, QStringLiteral("Alpha")),
      row(7, d.addDays(1), -5, QStringLiteral("beta"), RowKind::Projected),
      row(2, d, -20, QStringLiteral("alpha")),
      row(4, d.addDays(-3), 1000, QStringLiteral("Gamma")),
  };
  struct Case {
    SortKey key;
    bool descending;
    QList<qint64> expected;
  };
  const Case cases[] = {
      {SortKey::Date, false, {4, 1, 2, 3, -7}},  // deposits before withdrawals on one date
      {SortKey::Date, true, {-7, 3, 2, 1, 4}},
      {SortKey::Payee, false, {1, 2, 4, 3, -7}},  // case ignored, ties by id
      {SortKey::Withdrawal, false, {3, 2, 1, 4, -7}},
      {SortKey::Deposit, true, {-7, 4, 1, 3, 2}},
  };
  for (const Case& c : cases) {
    std::vector<RegisterRow> rows = base;
    SortRows(rows, c.key, c.descending);
    EXPECT_EQ(ids(rows), c.expected) << int(c.key) << c.descending;
  }
}

// The rows a balance walk names for the balance column's widest text show every shape of
// figure the walked balances show, in any decimals: balances of one size whose rounding
// carries to a digit more (9,999.995 as 10,000.00) or takes the minus sign off (-0.004 as
// 0.00), and sizes that hold figures of two lengths (60.00 and 104.00, -53,700.00 and
// -100,500.00) among them.
TEST(RegisterBalanceShapes, theRowsNamedForTheWidestShowEveryShapeTheBalancesShow) {
  const qint64 balances[] = {600000, 1040000, 70000000,   99999950,
                             -40,    -50,     -537000000, -1005000000};
  std::vector<RegisterRow> rows;
  for (size_t k = 0; k < std::size(balances); ++k) {
    // Each row moves the balance from the one before it to its own.
    RegisterRow r = row(qint64(k) + 1, QDate(2024, 5, 1), 0);
    r.deposit = Currency::fromCount(k == 0 ? 0 : balances[k] - balances[k - 1]);
    rows.push_back(r);
  }
  RegisterModel model;
  model.assign(rows);
  std::vector<int> identity(rows.size());
  for (size_t i = 0; i < identity.size(); ++i) identity[i] = int(i);
  std::vector<int> named;
  EXPECT_FALSE(model.balanceShapeRows(named));  // no walk yet
  model.walkBalances(identity, false, Currency::fromCount(balances[std::size(balances) - 1]), {});
  for (size_t k = 0; k < std::size(balances); ++k)
    ASSERT_EQ(model.row(int(k)).balance.count(), balances[k]) << k;
  ASSERT_TRUE(model.balanceShapeRows(named));
  for (const qint64 decimals : {0, 2, 4}) {
    // A figure's shape: its text with every digit as 0.
    const auto shape = [&](int i) {
      QString text = UI::FormatAmount(model.row(i).balance, false, decimals);
      for (QChar& c : text)
        if (c.isDigit()) c = QLatin1Char('0');
      return text;
    };
    QSet<QString> every, ofNamed;
    for (int i = 0; i < model.size(); ++i) every.insert(shape(i));
    for (const int i : named) ofNamed.insert(shape(i));
    const auto listed = [](const QSet<QString>& shapes) {
      QStringList out(shapes.begin(), shapes.end());
      out.sort();
      return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(listed(ofNamed), listed(every)) << decimals;
  }
  // A change of a row lets the named rows go until the next walk.
  model.changeRow(0).status = 1;
  EXPECT_FALSE(model.balanceShapeRows(named));
}

TEST(RegisterOrder, theModelsOrderIsTheStableSortOfItsKeysForLongRegisters) {
  // Many rows on few days, ties included (balance-only rows share a key, and rows of one id),
  // amounts of wide keys, texts, check numbers and statuses, projected rows among them.
  QRandomGenerator random(5);
  const QDate d(2024, 1, 1);
  std::vector<RegisterRow> rows;
  for (int i = 0; i < 3000; ++i) {
    const int kind = int(random.bounded(20));
    RegisterRow r = row(1 + random.bounded(400), d.addDays(random.bounded(60)),
                        random.bounded(2) ? -double(random.bounded(100000)) / 100 : 12.5,
                        QStringLiteral("p%1").arg(random.bounded(30)),
                        kind == 0 ? RowKind::Projected : RowKind::Own);
    if (kind == 1) r.kind = RowKind::BalanceOnly;
    if (kind == 2) r.kind = RowKind::SplitLine;
    r.reminderId = i % 7;
    r.status = quint8(random.bounded(3));
    r.setMemo(random.bounded(3) ? QString() : QStringLiteral("m%1").arg(random.bounded(50)));
    r.setNumber(kind == 3 ? QStringLiteral("ATM") : QString::number(random.bounded(900)));
    rows.push_back(r);
  }
  RegisterModel model;
  model.assign(rows);
  for (const SortKey key : {SortKey::Date, SortKey::Number, SortKey::Payee, SortKey::Withdrawal,
                            SortKey::Deposit, SortKey::Cleared, SortKey::Memo, SortKey::Tags})
    for (const bool descending : {false, true}) {
      std::vector<Platform::ListSortKey> keys;
      ASSERT_TRUE(MakeOrderKeys(rows, key, keys));
      std::vector<int> expected(rows.size());
      for (size_t i = 0; i < expected.size(); ++i) expected[i] = int(i);
      std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        const int c = Platform::compareSortKeys(keys[size_t(a)], keys[size_t(b)]);
        return descending ? c > 0 : c < 0;
      });
      EXPECT_EQ(model.order(key, descending), expected) << int(key) << descending;
    }
}

TEST(RegisterBalances, runFromTheAnchorAtTheNewestEndWithProjectedRowsContinuingOutward) {
  const QDate d(2024, 5, 1);
  for (bool descending : {false, true}) {
    std::vector<RegisterRow> rows = {row(1, d, 0), row(2, d.addDays(1), 20),
                                     row(3, d.addDays(2), -50),
                                     row(8, d.addDays(40), -200, {}, RowKind::Projected),
                                     row(9, d.addDays(41), 50, {}, RowKind::Projected)};
    rows[0].hasDeposit = false;  // a row that moves nothing
    // Given in no order: the model's one order puts them in place for the walk.
    std::swap(rows[0], rows[3]);
    RegisterModel model;
    model.assign(rows);
    model.walkBalances(model.order(SortKey::Date, descending), descending,
                       Currency::fromDouble(100), Currency::fromDouble(1000));
    QMap<qint64, double> byId;
    for (const auto& r : model.rows())
      byId[r.isProjected() ? -r.reminderId : r.transactionId] = r.balance.toDouble();
    EXPECT_DOUBLE_EQ(byId[3], 100);
    EXPECT_DOUBLE_EQ(byId[2], 150);
    EXPECT_DOUBLE_EQ(byId[1], 130);
    EXPECT_DOUBLE_EQ(byId[-8], 800);
    EXPECT_DOUBLE_EQ(byId[-9], 850);
  }
}

// A withdrawal and a deposit past either end of the type, then 5: walked back from the
// account's balance of 5.00, the oldest row's balance lands one ten-thousandth short of the
// lowest count, where the balance's rule says a balance is beyond the type, as its withdrawal
// is; not a figure of -922,337,203,685,477.58.
TEST(RegisterBalances, aBalanceAtTheEndAWithdrawalPastItLeavesIsBeyondTheType) {
  const QDate d(2024, 5, 1);
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  const std::vector<RegisterRow> rows = {row(1, d, -1e300), row(2, d.addDays(1), 1e300),
                                         row(3, d.addDays(2), 5)};
  ASSERT_EQ(rows[0].effect().count(), least);
  ASSERT_EQ(rows[1].effect().count(), most);
  for (const bool descending : {false, true}) {
    RegisterModel model;
    model.assign(rows);
    model.walkBalances(model.order(SortKey::Date, descending), descending,
                       Platform::RunningBalance(Currency::fromDouble(5)),
                       Platform::RunningBalance(Currency()));
    EXPECT_EQ(model.row(0).balance.count(), least) << descending;
    EXPECT_EQ(model.row(1).balance, Currency()) << descending;
    EXPECT_EQ(model.row(2).balance, Currency::fromDouble(5)) << descending;
  }
}

// Past the type's end (922,337,203,685,477.5807) the anchor is known only as the exact sum
// behind it: walked back from that, every balance inside the range is exact; from the end
// itself (no sum known) nothing is.
TEST(RegisterBalances, anAnchorPastTheTypesEndLeavesTheBalancesInsideItExact) {
  const QDate d(2024, 5, 1);
  const qint64 most = std::numeric_limits<qint64>::max();
  const std::vector<RegisterRow> rows = {row(1, d, 600'000'000'000'000.0),
                                         row(2, d.addDays(1), 322'337'203'685'477.0),
                                         row(3, d.addDays(2), 1)};
  struct Case {
    Platform::RunningBalance anchor;
    std::vector<qint64> balances;  // oldest first
  };
  const Case cases[] = {
      {Platform::RunningBalance::fromExact(__int128(922'337'203'685'478) * 10000),
       {6'000'000'000'000'000'000, 9'223'372'036'854'770'000, most}},
      {Platform::RunningBalance(Currency::fromCount(most)), {most, most, most}},
  };
  for (const Case& c : cases)
    for (const bool descending : {false, true}) {
      RegisterModel model;
      model.assign(rows);
      model.walkBalances(model.order(SortKey::Date, descending), descending, c.anchor,
                         Platform::RunningBalance(Currency()));
      for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(model.row(int(k)).balance.count(), c.balances[k]) << k << descending;
    }
}

// A mark moves no day, amount or text: after rows are marked the model's orders are those of
// a model made afresh from the marked rows, the cleared column's included, whichever orders
// were made before the mark.
TEST(RegisterModel, aMarkLeavesEveryOrderAsAFreshModelOfTheMarkedRowsHasIt) {
  const QDate d(2024, 5, 1);
  std::vector<RegisterRow> rows;
  for (int i = 0; i < 40; ++i)
    rows.push_back(row(1 + i, d.addDays(i % 7), i % 3 ? -1.0 - i : 2.0 + i,
                       QStringLiteral("p%1").arg(i % 5)));
  rows.push_back(row(90, d.addDays(50), -5, {}, RowKind::Projected));
  const std::vector<std::pair<int, quint8>> marks{{3, 1}, {17, 1}, {17, 0}, {30, 2}, {0, 1}};
  std::vector<RegisterRow> marked = rows;
  for (const auto& [i, status] : marks) marked[size_t(i)].status = status;
  RegisterModel model, fresh;
  model.assign(rows);
  fresh.assign(marked);
  const SortKey keys[] = {SortKey::Date, SortKey::Payee, SortKey::Cleared, SortKey::Withdrawal};
  for (const SortKey key : keys) model.order(key, false);
  for (const auto& [i, status] : marks) model.changeStatus(i, status);
  for (const SortKey key : keys)
    for (const bool descending : {false, true})
      EXPECT_EQ(model.order(key, descending), fresh.order(key, descending))
          << int(key) << " " << descending;
  for (int i = 0; i < model.size(); ++i) EXPECT_EQ(model.row(i).status, marked[size_t(i)].status);
}

// A mark moves what the cleared column reads and nothing else: the other columns' widths,
// keyed on the revision without marks, stand; any other change moves that one too.
TEST(RegisterModel, aMarkMovesTheValuesRevisionButNotTheOneOfTheOtherColumns) {
  const QDate d(2024, 5, 1);
  RegisterModel model;
  model.assign({row(1, d, 10), row(2, d, -20)});
  quint64 values = model.valuesRevision(), others = model.valuesButStatusRevision();
  model.changeStatus(1, 1);
  EXPECT_NE(model.valuesRevision(), values);
  EXPECT_EQ(model.valuesButStatusRevision(), others);
  values = model.valuesRevision();
  model.changeRow(0).deposit = Currency::fromDouble(11);
  EXPECT_NE(model.valuesRevision(), values);
  EXPECT_NE(model.valuesButStatusRevision(), others);
  others = model.valuesButStatusRevision();
  model.addRecorded({row(3, d, 5)});
  EXPECT_NE(model.valuesButStatusRevision(), others);
}

// The recorded rows read as before while their revision stays: only additions after them and
// new projected rows keep it; any other change moves it, and no two models share one.
TEST(RegisterModel, theRecordedRowsKeepTheirRevisionWhileRowsOnlyComeAfterThem) {
  const QDate d(2024, 5, 1);
  const auto projected = [&](qint64 id) {
    return row(id, d.addDays(40), -5, {}, RowKind::Projected);
  };
  RegisterModel model, other;
  model.assign({row(1, d, 10), row(2, d, 20), projected(8)});
  other.assign({row(1, d, 10), row(2, d, 20), projected(8)});
  EXPECT_NE(model.recordedRevision(), other.recordedRevision());
  EXPECT_EQ(model.recordedEnd(), 2);
  const quint64 revision = model.recordedRevision();
  EXPECT_EQ(model.addRecorded({row(3, d, 30), row(4, d, 40)}), 2);
  EXPECT_EQ(model.recordedEnd(), 4);
  EXPECT_EQ(model.replaceProjected({projected(8), projected(9)}), 4);
  EXPECT_EQ(model.recordedEnd(), 4);
  EXPECT_EQ(model.size(), 6);
  EXPECT_EQ(model.recordedRevision(), revision);
  model.changeRow(5).status = 1;
  EXPECT_NE(model.recordedRevision(), revision);
  const quint64 changed = model.recordedRevision();
  model.assign({projected(8)});
  EXPECT_NE(model.recordedRevision(), changed);
  EXPECT_EQ(model.recordedEnd(), 0);
}

// A reader of the balances learns which rows still show the balance they showed at its stamp:
// a walk moves the rows from the first whose balance it changed, rows added after the others
// (the projected ones replaced) keep those before them, a changed row keeps those before it,
// other decimals and new rows move them all; a stamp too old to tell answers none.
TEST(RegisterModel, theBalanceStampTellsWhichRowsKeptTheirBalances) {
  const QDate d(2024, 5, 1);
  RegisterModel model;
  model.assign({row(1, d, 10), row(2, d.addDays(1), 20), row(3, d.addDays(2), 30),
                row(9, d.addDays(40), -5, {}, RowKind::Projected)});
  // In date order, as the register walks them.
  const auto walk = [&](Platform::Currency balance) {
    model.walkBalances(model.order(SortKey::Date, false), false, balance,
                       Platform::Currency::fromDouble(100));
  };
  walk(Platform::Currency::fromDouble(60));
  model.setBalanceDecimals(2);
  const quint64 walked = model.balanceStamp();
  EXPECT_EQ(model.balancesSameBelow(walked), model.size());
  // The same balances again: every row kept its own.
  walk(Platform::Currency::fromDouble(60));
  EXPECT_EQ(model.balancesSameBelow(walked), model.size());
  // One more at the newest end: the rows before it show what they showed.
  const quint64 beforeAdding = model.balanceStamp();
  model.addRecorded({row(4, d.addDays(3), 5)});
  model.replaceProjected({row(9, d.addDays(40), -5, {}, RowKind::Projected)});
  walk(Platform::Currency::fromDouble(65));
  EXPECT_EQ(model.balancesSameBelow(beforeAdding), 3);
  EXPECT_EQ(model.balancesSameBelow(walked), 3);
  // A row dated among them moves the balances of the rows after it in the walk's order.
  const quint64 beforeMiddle = model.balanceStamp();
  model.addRecorded({row(5, d.addDays(1), -1)});
  walk(Platform::Currency::fromDouble(64));
  EXPECT_EQ(model.balancesSameBelow(beforeMiddle), 2);
  const quint64 beforeChange = model.balanceStamp();
  model.changeRow(2).status = 1;
  EXPECT_EQ(model.balancesSameBelow(beforeChange), 2);
  const quint64 beforeDecimals = model.balanceStamp();
  model.setBalanceDecimals(2);
  EXPECT_EQ(model.balancesSameBelow(beforeDecimals), model.size());
  model.setBalanceDecimals(0);
  EXPECT_EQ(model.balancesSameBelow(beforeDecimals), 0);
  const quint64 beforeAssign = model.balanceStamp();
  model.assign({row(1, d, 10)});
  EXPECT_EQ(model.balancesSameBelow(beforeAssign), 0);
  for (int i = 0; i < 10; ++i) walk(Platform::Currency::fromDouble(10));
  const quint64 recent = model.balanceStamp();
  walk(Platform::Currency::fromDouble(10));
  EXPECT_EQ(model.balancesSameBelow(recent), 1);
  EXPECT_EQ(model.balancesSameBelow(beforeAssign + 1), 0);
}

TEST(RegisterSearch, matchesAnyCellCaseBlindWithSeparatorsIgnoredInAmounts) {
  // Columns: 0 payee, 1 withdrawal, 2 deposit, 3 balance.
  const QStringList cells = {QStringLiteral("ABC Store"), QString(), QStringLiteral("1,234.00"),
                             QStringLiteral("9,876.00")};
  struct Case {
    const char* search;
    bool matches;
  };
  for (const Case& c :
       {Case{"abc", true}, Case{"  ", true}, Case{"1234", true}, Case{"1,234", true},
        Case{"9,876", true}, Case{"9876", false}, Case{"xyz", false}}) {
    EXPECT_EQ(RowMatchesSearch(cells, QString::fromUtf8(c.search), 1, 2, QStringLiteral(",")),
              c.matches)
        << c.search;
  }
}

// The prepared search answers as QString::contains without case does, cell by cell, also for
// letters beyond ASCII in the text or in the search.
TEST(RegisterSearch, preparedSearchAnswersAsContainsWithoutCase) {
  const QStringList texts = {QStringLiteral("Grocery Mart"),
                             QStringLiteral("GROCERY"),
                             QStringLiteral("Caf\u00e9 Ol\u00e9"),
                             QStringLiteral("\u00c9mile"),
                             QStringLiteral("  gro  "),
                             QStringLiteral("g"),
                             QString(),
                             QStringLiteral("\u212a stop")};
  const QStringList searches = {QStringLiteral("gro"),       QStringLiteral("gRoC"),
                                QStringLiteral("CAF\u00c9"), QStringLiteral("\u00e9mi"),
                                QStringLiteral("ol\u00c9"),  QStringLiteral("mart!"),
                                QStringLiteral("k stop"),    QStringLiteral("g")};
  for (const QString& search : searches) {
    const RowSearch prepared(search, -1, -1, QString());
    for (const QString& text : texts)
      EXPECT_EQ(prepared.cellMatches(0, text), text.contains(search, Qt::CaseInsensitive))
          << search.toStdString() << " in " << text.toStdString();
  }
}

TEST(RegisterDateRanges, resolveEachCodeRelativeToToday) {
  struct Case {
    QDate today;
    qint64 code;
    QDate first, last;
  };
  const QDate far(3000, 12, 31);
  const Case cases[] = {
      {QDate(2026, 1, 1), 4, QDate(2025, 12, 29), QDate(2026, 1, 4)},
      {QDate(2026, 1, 1), 7, QDate(2025, 12, 22), QDate(2025, 12, 28)},
      {QDate(2026, 1, 1), 5, QDate(2025, 12, 1), QDate(2025, 12, 31)},
      {QDate(2026, 1, 1), 6, QDate(2025, 7, 1), QDate(2025, 12, 31)},
      {QDate(2026, 1, 1), 8, QDate(2025, 1, 1), far},
      {QDate(2026, 1, 1), 12, QDate(2026, 1, 1), QDate(2026, 1, 1)},
      {QDate(2026, 1, 1), 11, QDate(2025, 1, 1), QDate(2025, 12, 31)},
      {QDate(2026, 1, 4), 4, QDate(2025, 12, 29), QDate(2026, 1, 4)},  // a Sunday
      {QDate(2026, 1, 12), 7, QDate(2026, 1, 5), QDate(2026, 1, 11)},
      {QDate(2026, 3, 10), 6, QDate(2025, 9, 1), QDate(2026, 2, 28)},
      {QDate(2024, 2, 29), 1, QDate(2024, 2, 1), QDate(2024, 2, 29)},
      {QDate(2024, 2, 29), 8, QDate(2023, 2, 1), far},
      {QDate(2026, 12, 31), 4, QDate(2026, 12, 28), QDate(2027, 1, 3)},
      {QDate(2026, 5, 5), 2, QDate(2026, 1, 1), QDate(2026, 12, 31)},
  };
  for (const Case& c : cases) {
    Platform::Clock::setNow(QDateTime(c.today, QTime(15, 45)));
    const DateRange r = ProcessTxRangeSettings(c.code, 4);
    EXPECT_EQ(r.first, QDateTime(c.first, QTime(0, 0)))
        << c.code << " " << c.today.toString().toStdString();
    EXPECT_EQ(r.last, QDateTime(c.last, QTime(0, 0))) << c.code;
  }
  // Undefined codes, and code 3 of a kind without custom dates: now, twice.
  Platform::Clock::setNow(QDateTime(QDate(2026, 5, 5), QTime(15, 45)));
  for (const auto& [code, kind] : {std::pair<qint64, qint64>{9, 4}, {10, 4}, {3, 5}}) {
    const DateRange r = ProcessTxRangeSettings(code, kind);
    EXPECT_EQ(r.first, QDateTime(QDate(2026, 5, 5), QTime(15, 45)));
    EXPECT_EQ(r.last, r.first);
  }
  Platform::Clock::reset();
}

// The balances a fill sums from its rows are those the balance passes read, on a file with every
// kind of row those passes treat apart; a fill that did not read every row tells none.
TEST_F(RegisterRowsTest, aWholeAccountsFillTellsTheBalancesTheBalancePassesRead) {
  exec(QStringLiteral("UPDATE Accounts SET InitialBalance = 100.005 WHERE ID = %1").arg(checking));
  tx(checking, kMar1, -25.125, groceries, 1);
  tx(checking, kMar1, 1200.50, -1, 2);
  tx(checking, kMar1.addDays(1), -0.00005, groceries, -1);
  const qint64 both = tx(checking, kMar1.addDays(2), -10, groceries, 0);
  exec(QStringLiteral("UPDATE Transactions SET Deposit = 4.5, Status = '1' WHERE ID = %1")
           .arg(both));
  const qint64 parent = tx(checking, kMar1.addDays(3), -30, -1, 0);
  split(parent, groceries, -30);
  // Money coming in and going out through other accounts, at a rate, with their own states.
  const qint64 in = tx(savings, kMar1, -40, checking, 0, {}, 1.3333);
  exec(QStringLiteral("UPDATE Transactions SET Status2 = 1 WHERE ID = %1").arg(in));
  tx(savings, kMar1.addDays(1), 15.25, checking, 0);
  const qint64 sent = tx(yen, kMar1, -5000, -1, 0);
  split(sent, checking, -3000, 1);
  split(sent, checking, 700, 0);
  exec(QStringLiteral("UPDATE Splits SET Rate = 0.0071 WHERE TransactionID = %1").arg(sent));
  // A line whose transaction is gone: no row, but it counts.
  exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Status) VALUES "
                      "(999999, %1, 2.5, 1)")
           .arg(checking));

  for (const qint64 account : {checking, savings, yen}) {
    FillBalances told;
    BuildOptions o;
    o.accountId = account;
    const auto rows = BuildRegisterRows(*db, o, &told);
    const auto read = db->GetAccountBalances(account);
    ASSERT_TRUE(told.known) << account;
    EXPECT_EQ(told.accountId, account);
    EXPECT_EQ(told.balance, read.balance) << account;
    EXPECT_EQ(told.cleared, read.cleared) << account;
    for (const auto& r : rows) EXPECT_NE(r.transactionId, 999999);
  }
  EXPECT_NE(db->GetAccountBalances(checking).balance, Platform::Currency());

  // An investment account's fill tells its balances by its cash rule, as the passes count them:
  // a reinvested dividend and a buy settled through another account move none of its cash.
  const qint64 broker = account("Broker", 6, 900, 0);
  tx(broker, kMar1, 50, -1, 0);
  const qint64 reinvested = tx(broker, kMar1, 40, -1, 1);
  const qint64 settled = tx(broker, kMar1, -70, checking, 1);
  exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, InvestmentAction = 3 "
                      "WHERE ID = %1")
           .arg(reinvested));
  exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, InvestmentAction = 0 "
                      "WHERE ID = %1")
           .arg(settled));
  {
    FillBalances told;
    BuildOptions o;
    o.accountId = broker;
    BuildRegisterRows(*db, o, &told);
    ASSERT_TRUE(told.known);
    EXPECT_EQ(told.balance, Currency::fromDouble(50));
    EXPECT_EQ(told.cleared, Currency());
    EXPECT_EQ(told.balance, db->GetAccountBalances(broker).balance);
  }

  // Fills that leave rows out.
  struct Case {
    const char* what;
    qint64 account;
    BuildOptions options;
  };
  BuildOptions dated, hidden, sub, one;
  dated.startDate = kMar1.addDays(1);
  hidden.hideReconciled = true;
  sub.includeSubAccounts = true;
  one.txId = in;
  for (Case c : {Case{"dated", checking, dated}, Case{"hidden", checking, hidden},
                 Case{"with sub-accounts", checking, sub}, Case{"one row", checking, one},
                 Case{"all accounts", 0, {}}}) {
    FillBalances told;
    c.options.accountId = c.account;
    BuildRegisterRows(*db, c.options, &told);
    EXPECT_FALSE(told.known) << c.what;
  }
}

// Everything a row shows and counts, as one text, so two fills compare row by row.
std::vector<std::string> described(const std::vector<RegisterRow>& rows) {
  std::vector<std::string> out;
  for (const RegisterRow& r : rows) {
    QStringList texts;
    for (int t = 0; t < int(RowText::Count); ++t) texts << r.text(RowText(t));
    out.push_back(
        QStringLiteral("%1 %2/%3 acct %4 %5 w%6:%7 d%8:%9 cash%10%11 tag%12 split%13 st%14 "
                       "pic%15 dec%16 bal%17 [%18]")
            .arg(int(r.kind))
            .arg(r.transactionId)
            .arg(r.splitId)
            .arg(r.accountId)
            .arg(QDate(r.date).toString(Qt::ISODate))
            .arg(r.hasWithdrawal)
            .arg(r.withdrawal.count())
            .arg(r.hasDeposit)
            .arg(r.deposit.count())
            .arg(r.withdrawalMovesCash)
            .arg(r.depositMovesCash)
            .arg(r.amountTagged)
            .arg(r.isSplit)
            .arg(r.status)
            .arg(int(r.picture))
            .arg(r.decimals)
            .arg(r.balance.count())
            .arg(texts.join(QLatin1Char('|')))
            .toStdString());
  }
  return out;
}

TEST_F(RegisterRowsTest, aFillOverLentConnectionsShowsWhatTheMainConnectionAloneShows) {
  const qint64 brokerage = account("Brokerage", 6, 900, 0);
  exec(QStringLiteral("INSERT INTO Investments (ID, Name) VALUES (600, 'Acme')"));
  exec(QStringLiteral("UPDATE Accounts SET InitialBalance = 12.5 WHERE ID = %1").arg(checking));
  QRandomGenerator random(28);
  const qint64 accounts[] = {checking, savings, yen, brokerage};
  const qint64 categories[] = {-1, groceries, savings, checking, yen};
  QList<qint64> imported;
  db->BeginTransaction();
  for (int i = 0; i < 1200; ++i) {
    const qint64 acct = accounts[random.bounded(4)];
    const qint64 category = categories[random.bounded(5)];
    const double amount = (random.bounded(40000) - 20000) / 100.0;
    const qint64 id =
        tx(acct, kMar1.addDays(random.bounded(900) - 450), amount, category == acct ? -1 : category,
           random.bounded(4) - 1, i % 3 ? QStringLiteral("memo %1").arg(i % 7) : QString(),
           i % 5 ? -1 : 0.75);
    if (i % 4 == 0)
      exec(QStringLiteral("UPDATE Transactions SET Number = %1 WHERE ID = %2").arg(i).arg(id));
    if (i % 6 == 0)
      exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (%1, %2)")
               .arg(800 + i % 2)
               .arg(id));
    if (i % 11 == 0)
      exec(QStringLiteral("INSERT INTO Attachments (TransactionID, Name) VALUES (%1, 'a.pdf')")
               .arg(id));
    if (i % 13 == 0) imported << id;
    if (category == -1 && i % 2 == 0) {
      const qint64 line = split(id, checking, amount / 2, random.bounded(3), QStringLiteral("l"));
      split(id, groceries, amount / 2);
      if (i % 4 == 0)
        exec(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (801, %1)")
                 .arg(line));
    }
    if (acct == brokerage && i % 3 == 0)
      exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, InvestmentID = 600, "
                          "InvestmentAction = %1, InvestmentQuantity = 3, InvestmentPrice = 9.25 "
                          "WHERE ID = %2")
               .arg(i % 12)
               .arg(id));
    // Cash moved in with no security: named by its payee, read on whichever connection.
    if (acct == brokerage && i % 3 == 1)
      exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, InvestmentID = NULL, "
                          "InvestmentAction = 7, InvestmentQuantity = 2, InvestmentPrice = 60.1 "
                          "WHERE ID = %1")
               .arg(id));
  }
  // Dates the file may hold that are no day: none, and a text.
  exec(QStringLiteral("UPDATE Transactions SET TransactionDate = NULL WHERE ID IN (5, 9)"));
  exec(QStringLiteral("UPDATE Transactions SET TransactionDate = 'soon' WHERE ID = 17"));
  // Values stored otherwise than their columns are declared: a figure that is no number, a
  // memo and a number given as figures, each read as the column calls read them.
  exec(QStringLiteral("UPDATE Transactions SET AccountID = %1, CategoryID = %2, "
                      "InvestmentTransaction = 0, Withdrawal = 'abc', Deposit = NULL, Memo = 12, "
                      "Number = 7.5, Status = '2', PayeeID = 712 WHERE ID = 23")
           .arg(checking)
           .arg(groceries));
  // Payees enough to be named in one walk of their table: one without a name, one named by a
  // figure, and two the rows name that are not there.
  for (int p = 0; p < 30; ++p)
    exec(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (%1, %2)")
             .arg(710 + p)
             .arg(p == 5   ? QStringLiteral("NULL")
                  : p == 6 ? QStringLiteral("42")
                           : QStringLiteral("'Payee %1'").arg(p)));
  exec("UPDATE Transactions SET PayeeID = 710 + ID % 32 WHERE ID % 3 != 0 AND ID != 23");
  db->Commit();
  host.state.ImportedTransactionIDs = imported;

  // Over one connection the ranges are long enough to count their split lines in one walk.
  const auto fill = [](qint64 accountId, int connections, bool hideReconciled = false,
                       const QDate& start = {}, const QDate& end = {}) {
    BuildOptions o;
    o.accountId = accountId;
    o.connections = connections;
    o.hideReconciled = hideReconciled;
    o.startDate = start;
    o.endDate = end;
    return o;
  };
  for (const auto& [what, lent] :
       {std::pair{"checking", fill(checking, 3)}, std::pair{"all accounts", fill(0, 3)},
        std::pair{"all accounts, one connection", fill(0, 1)},
        std::pair{"brokerage", fill(brokerage, 2)},
        std::pair{"yen, reconciled hidden", fill(yen, 3, true)},
        // The period's bounds and each range's are the statements' values in their order.
        std::pair{"checking, a period",
                  fill(checking, 3, false, kMar1.addDays(-200), kMar1.addDays(100))}}) {
    BuildOptions alone = lent;
    alone.connections = 0;
    FillBalances aloneBalances, lentBalances;
    std::vector<RegisterRow> one = BuildRegisterRows(*db, alone, &aloneBalances);
    EXPECT_EQ(LastFillConnections(), 0) << what;
    std::vector<RegisterRow> over = BuildRegisterRows(*db, lent, &lentBalances);
    EXPECT_EQ(LastFillConnections(), lent.connections) << what;
    ASSERT_GT(one.size(), 50u) << what;
    EXPECT_EQ(described(over), described(one)) << what;
    // The odd row's date lies outside the period.
    if (lent.accountId == checking && !lent.startDate.isValid()) {
      const RegisterRow* odd = byTag(over, QStringLiteral("23"));
      ASSERT_TRUE(odd) << what;
      EXPECT_TRUE(odd->hasWithdrawal && !odd->hasDeposit) << what;
      EXPECT_EQ(odd->withdrawal, Currency()) << what;
      EXPECT_EQ(odd->memo(), QStringLiteral("12")) << what;
      EXPECT_EQ(odd->number(), QStringLiteral("7.5")) << what;
      EXPECT_EQ(odd->status, 2) << what;
      EXPECT_EQ(odd->payee(), QStringLiteral("Payee 2")) << what;
      // The names walked are kept as their lookups would keep them, until the next fill: a
      // row added later names its payee without asking the file again.
      exec("UPDATE Payees SET Name = 'Renamed' WHERE ID = 712");
      EXPECT_EQ(UI::GetCachedPayee(712), QStringLiteral("Payee 2")) << what;
      EXPECT_EQ(UI::GetCachedPayee(715), QString()) << what;
      EXPECT_EQ(UI::GetCachedPayee(716), QStringLiteral("42")) << what;
      EXPECT_EQ(byTag(BuildRegisterRows(*db, lent), QStringLiteral("23"))->payee(),
                QStringLiteral("Renamed"))
          << what;
      exec("UPDATE Payees SET Name = 'Payee 2' WHERE ID = 712");
    }
    for (auto* rows : {&one, &over}) {
      SortRows(*rows, SortKey::Payee, false);
      ComputeBalances(*rows, false, Currency::fromDouble(100), Currency::fromDouble(100));
    }
    EXPECT_EQ(described(over), described(one)) << what;
    EXPECT_EQ(lentBalances.known, aloneBalances.known) << what;
    EXPECT_EQ(lentBalances.balance, aloneBalances.balance) << what;
    EXPECT_EQ(lentBalances.cleared, aloneBalances.cleared) << what;
  }

  // Inside a transaction the rows not yet committed show: the main connection reads alone.
  db->BeginTransaction();
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                    "Withdrawal) VALUES (%1, '2024-03-01', 1.25)")
                         .arg(checking),
                     Data::CommitFlag::No);
  const qint64 pending = lastId();
  BuildOptions lent;
  lent.accountId = checking;
  lent.connections = 3;
  const auto rows = BuildRegisterRows(*db, lent);
  EXPECT_EQ(LastFillConnections(), 0);
  EXPECT_TRUE(byTag(rows, QString::number(pending)));
  db->Rollback();
}

TEST_F(RegisterRowsTest, aFillLendsConnectionsOnlyForALongRegisterAndTwoOnlyForAVeryLongOne) {
  // Own rows added to Checking in one statement each time, up to each bound and past it.
  qint64 added = 0;
  const auto addRows = [&](qint64 upTo) {
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                        "%2) INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, "
                        "Status) SELECT %3, '2024-03-01', 1, 0 FROM n")
             .arg(added + 1)
             .arg(upTo)
             .arg(checking));
    added = upTo;
  };
  const int two = std::min(2, std::max(1, int(std::thread::hardware_concurrency())));
  for (const auto& [rows, connections] :
       {std::pair<qint64, int>{19999, 0}, {20000, 1}, {65535, 1}, {65536, two}}) {
    addRows(rows);
    const auto shown = build(checking);
    EXPECT_EQ(qint64(shown.size()), rows);
    EXPECT_EQ(LastFillConnections(), connections) << rows << " rows";
  }
}

}  // namespace
