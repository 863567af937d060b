// The cash-flow engine over one small file: filters by date, account, payee, category, tax flag
// and tag; keys by category, parent, payee and tag; split lines, both sides of a transfer,
// foreign and rate-less currencies; the detail records and their line texts.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>
#include <cmath>
#include <map>
#include <tuple>

#include "ReportTestSupport.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/services/RuntimeException.h"
#include "platform/services/Threads.h"
#include "platform/shapes/Shapes.h"
#include "reports/CashFlow.h"
#include "reports/CashFlowDetailReport.h"
#include "reports/CashFlowSummary.h"
#include "reports/ComparisonReport.h"
#include "reports/ReportCharts.h"
#include "reports/ReportDrillDown.h"
#include "reports/ReportTemplates.h"
#include "reports/TransactionHistoryReport.h"
#include "ui/NameCaches.h"

namespace {

using Platform::Currency;
using Reporting::CashFlowQuery;
using Reporting::CashFlowResult;

class CashFlowTest : public ReportTest::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    UI::ResetCachedItems();
    checking = addAccount(QStringLiteral("Checking"), 0, 0, usd);
    savings = addAccount(QStringLiteral("Savings"), 0, 0, usd);
    euros = addAccount(QStringLiteral("Euro"), 0, 0, eur);
    odd = addAccount(QStringLiteral("Odd"), 0, 0, noRate);
    food = addCategory(QStringLiteral("Food"), 0, true);
    groceries = addCategory(QStringLiteral("Groceries"), food, true);
    organic = addCategory(QStringLiteral("Organic"), groceries, true);
    salary = addCategory(QStringLiteral("Salary"), 0, false);
    tax = addCategory(QStringLiteral("Tax"), 0, true, true);
    exec(QStringLiteral("INSERT INTO Tags (Name) VALUES ('One')"));
    one = db->LastRowID();
    exec(QStringLiteral("INSERT INTO Tags (Name) VALUES ('Two')"));
    two = db->LastRowID();

    // The first and last day of March at any hour count; April does not.
    t1 = row(checking, "2024-03-01 23:59:00", 0, 12.5, groceries, "Grocer", "fresh: greens");
    tag(one, t1, 0);
    row(checking, "2024-03-31 08:00:00", 1000, 0, salary, {}, {});
    t3 = row(euros, "2024-03-15 00:00:00", 0, 10, organic, {}, {});
    tag(one, t3, 0);
    tag(two, t3, 0);
    row(checking, "2024-04-01 00:00:00", 0, 50, food, {}, {});
    // A split transaction without a payee: its lines count like a plain transaction's.
    const qint64 t5 = row(checking, "2024-03-10 00:00:00", 0, 50, 0, {}, {});
    exec(QStringLiteral("UPDATE Transactions SET CategoryID = NULL WHERE ID = ?"), {t5});
    tag(two, 0, split(t5, groceries, 30, "split: one"));
    split(t5, tax, 20, {});
    // Both sides of a transfer of 200 from checking to savings.
    row(checking, "2024-03-20 00:00:00", 0, 200, savings, {}, {});
    row(savings, "2024-03-20 00:00:00", 200, 0, checking, {}, {});
    // A currency without a rate counts at par.
    row(odd, "2024-03-05 00:00:00", 0, 7, food, {}, {});
  }

  qint64 addCategory(const QString& name, qint64 parent, bool expense, bool taxRelated = false) {
    exec(QStringLiteral("INSERT INTO Accounts (Name, Type, ParentCategoryID, Expense, TaxRelated,"
                        " CurrencyID) VALUES (?, 10, ?, ?, ?, ?)"),
         {name, parent ? QVariant(parent) : QVariant(), expense, taxRelated, usd});
    return db->LastRowID();
  }
  qint64 row(qint64 account, const char* when, double deposit, double withdrawal, qint64 category,
             const QString& payee, const QString& memo) {
    const qint64 id = addRow(account, QDate(2000, 1, 1), deposit, withdrawal, 0, payee, memo);
    exec(QStringLiteral("UPDATE Transactions SET TransactionDate = ?, CategoryID = ? WHERE ID = ?"),
         {QString::fromLatin1(when), category, id});
    return id;
  }
  qint64 split(qint64 transaction, qint64 category, double withdrawal, const QString& memo) {
    exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Memo, Rate)"
                        " VALUES (?, ?, ?, ?, 5)"),
         {transaction, category, withdrawal, memo});
    return db->LastRowID();
  }
  void tag(qint64 tagId, qint64 transaction, qint64 splitId) {
    exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID, SplitID) VALUES (?, ?, "
                        "?)"),
         {tagId, transaction ? QVariant(transaction) : QVariant(),
          splitId ? QVariant(splitId) : QVariant()});
  }

  CashFlowQuery march() const {
    CashFlowQuery q;
    EXPECT_TRUE(q.setRange(QStringLiteral("2024-03-01:2024-03-31")));
    q.accounts = {checking, savings, euros, odd};
    exec2Payees(q);
    q.categories = {food, groceries, organic, salary, tax, checking, savings};
    return q;
  }
  void exec2Payees(CashFlowQuery& q) const {
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Payees"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) q.payees << rs->IdxField(1).IntegerValue();
  }
  static std::map<qint64, double> totals(const CashFlowResult& r) {
    std::map<qint64, double> out;
    for (const qint64 key : r.keys) out[key] = r.total(key).toDouble();
    return out;
  }

  qint64 t1 = 0, t3 = 0;
  qint64 checking = 0, savings = 0, euros = 0, odd = 0;
  qint64 food = 0, groceries = 0, organic = 0, salary = 0, tax = 0, one = 0, two = 0;
};

TEST_F(CashFlowTest, filtersAndKeysGiveTheTotalsOfTheRowsTheyAdmit) {
  const qint64 grocerPayee = [&] {
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Payees WHERE Name = 'Grocer'"));
    return rs->IdxField(1).IntegerValue();
  }();
  struct Case {
    const char* name;
    std::function<void(CashFlowQuery&)> change;
    std::map<qint64, double> totals;
    double income, expense;
  };
  const std::vector<Case> cases = {
      {"by category, both sides of the transfer, splits by their own category",
       [](CashFlowQuery&) {},
       {{groceries, -42.5},
        {salary, 1000},
        {organic, -5},
        {tax, -20},
        {food, -7},
        {savings, -200},
        {checking, 200}},
       1200,
       -274.5},
      {"one account: the transfer's other side is not counted",
       [&](CashFlowQuery& q) { q.accounts = {checking}; },
       {{groceries, -42.5}, {salary, 1000}, {tax, -20}, {savings, -200}},
       1000,
       -262.5},
      {"tax-related only: nothing else reaches the income or expense total",
       [](CashFlowQuery& q) { q.taxRelated = true; },
       {{tax, -20}},
       0,
       -20},
      {"no payee chosen: rows and split lines without a payee still count",
       [](CashFlowQuery& q) { q.payees.clear(); },
       {{salary, 1000},
        {organic, -5},
        {groceries, -30},
        {tax, -20},
        {food, -7},
        {savings, -200},
        {checking, 200}},
       1200,
       -262},
      {"parent kept: one level up",
       [](CashFlowQuery& q) {
         q.subtotal = Reporting::kCashFlowByParent;
         q.keepParentCategory = true;
       },
       {{food, -49.5},
        {groceries, -5},
        {salary, 1000},
        {tax, -20},
        {savings, -200},
        {checking, 200}},
       1200,
       -274.5},
      {"parent not kept: keys by category",
       [](CashFlowQuery& q) { q.subtotal = Reporting::kCashFlowByParent; },
       {{groceries, -42.5},
        {salary, 1000},
        {organic, -5},
        {tax, -20},
        {food, -7},
        {savings, -200},
        {checking, 200}},
       1200,
       -274.5},
      {"by payee: rows without one under 0",
       [](CashFlowQuery& q) { q.subtotal = Reporting::kCashFlowByPayee; },
       {{grocerPayee, -12.5}, {0, 938}},
       1200,
       -274.5},
      {"expenses only: income rows leave the totals but not the income total",
       [&](CashFlowQuery& q) {
         q.expensesOnly = true;
         q.accounts = {checking};
       },
       {{groceries, -42.5}, {tax, -20}, {savings, -200}},
       1000,
       -262.5},
      {"one tag: rows carrying it, by their own tags only",
       [&](CashFlowQuery& q) { q.tagIds = {one}; },
       {{groceries, -12.5}, {organic, -5}},
       0,
       -17.5},
      {"untagged and a tag: every row but the one tagged with the other tag only",
       [&](CashFlowQuery& q) {
         q.tagIds = {0, two};
       },
       {{salary, 1000},
        {organic, -5},
        {groceries, -30},
        {tax, -20},
        {food, -7},
        {savings, -200},
        {checking, 200}},
       1200,
       -262},
      {"untagged only, by tag: nothing",
       [](CashFlowQuery& q) {
         q.tagIds = {0};
         q.subtotal = Reporting::kCashFlowByTag;
       },
       {},
       0,
       0},
      {"by tag: a row with two chosen tags counts under each",
       [&](CashFlowQuery& q) {
         q.tagIds = {one, two};
         q.subtotal = Reporting::kCashFlowByTag;
       },
       {{groceries, -42.5}, {organic, -10}},
       0,
       -52.5},
      {"a later 0 is an ordinary tag id",
       [&](CashFlowQuery& q) {
         q.tagIds = {one, 0};
       },
       {{groceries, -12.5}, {organic, -5}},
       0,
       -17.5},
      {"no category chosen: nothing", [](CashFlowQuery& q) { q.categories.clear(); }, {}, 0, 0},
      {"a range without rows: nothing",
       [](CashFlowQuery& q) { q.setRange(QStringLiteral("2024-04-02:2024-04-30")); },
       {},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CashFlowQuery q = march();
    c.change(q);
    const CashFlowResult r = Reporting::DetermineCashFlow(*db, q);
    EXPECT_EQ(totals(r), c.totals);
    EXPECT_DOUBLE_EQ(r.income.toDouble(), c.income);
    EXPECT_DOUBLE_EQ(r.expense.toDouble(), c.expense);
  }
}

TEST_F(CashFlowTest, detailRecordsCarryExactAmountsAndGiveTheLineText) {
  CashFlowQuery q = march();
  q.tagIds = {one, two};
  q.subtotal = Reporting::kCashFlowByTag;
  const CashFlowResult r = Reporting::DetermineCashFlow(*db, q);
  QStringList lines = r.detailLines();
  lines.sort();
  const auto t = [](qint64 v) { return QString::number(v); };
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT TransactionID FROM Splits LIMIT 1"));
  const QString splitParent = rs->IdxField(1).StringValue();
  QStringList expected = {
      t(groceries) + u':' + t(t1) + QStringLiteral(":-12.50:fresh  greens:") + t(one),
      t(organic) + u':' + t(t3) + QStringLiteral(":-5.00::") + t(one),
      t(organic) + u':' + t(t3) + QStringLiteral(":-5.00::") + t(two),
      t(groceries) + u':' + splitParent + QStringLiteral(":-30.00:split  one:") + t(two)};
  expected.sort();
  EXPECT_EQ(lines, expected);

  // A rate of 3: each withdrawal of 10 is -3.3333, and three of them -9.9999, not -10.
  exec(QStringLiteral("UPDATE Currencies SET Rate = 3 WHERE ID = ?"), {eur});
  for (int i = 0; i < 2; ++i) row(euros, "2024-03-16 00:00:00", 0, 10, organic, {}, {});
  exec(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Big')"));
  row(checking, "2024-03-17 00:00:00", 1234.56, 0, salary, QString(), QStringLiteral("x"));
  CashFlowQuery all = march();
  const CashFlowResult exact = Reporting::DetermineCashFlow(*db, all);
  EXPECT_EQ(exact.total(organic), Currency::fromCount(-99999));
  EXPECT_TRUE(exact.detailLines().contains(t(salary) + u':' + t(db->LastRowID()) +
                                           QStringLiteral(":1,234.56:x")));
  EXPECT_EQ(exact.baseDecimals, 2);
}

// Asking for the transactions' own columns changes no figure, and every record, a split line's
// too, carries those of its own transaction, by category and by tag.
TEST_F(CashFlowTest, transactionFactsComeWithTheirRecordsAndChangeNoFigure) {
  exec(QStringLiteral("UPDATE Transactions SET Number = 'N' || ID"));
  for (const int subtotal : {int(Reporting::kCashFlowByCategory), int(Reporting::kCashFlowByTag)}) {
    CashFlowQuery q = march();
    q.subtotal = subtotal;
    if (subtotal == Reporting::kCashFlowByTag) q.tagIds = {one, two};
    const CashFlowResult plain = Reporting::DetermineCashFlow(*db, q);
    q.withTransactionFacts = true;
    const CashFlowResult withFacts = Reporting::DetermineCashFlow(*db, q);
    EXPECT_EQ(withFacts.detailLines(), plain.detailLines()) << subtotal;
    EXPECT_EQ(totals(withFacts), totals(plain));
    EXPECT_EQ(withFacts.income, plain.income);
    EXPECT_EQ(withFacts.expense, plain.expense);
    ASSERT_FALSE(withFacts.details.empty());
    bool sawSplit = false;
    for (const Reporting::CashFlowDetail& d : withFacts.details) {
      sawSplit |= d.split;
      auto rs = db->SQLSelectSafe(QStringLiteral("SELECT TransactionDate, Number, PayeeID, "
                                                 "AccountID, CategoryID FROM Transactions "
                                                 "WHERE ID = ?"),
                                  {d.transactionId});
      ASSERT_EQ(rs->RecordCount(), 1);
      EXPECT_EQ(d.date, rs->IdxField(1).StringValue());
      EXPECT_EQ(d.number, rs->IdxField(2).StringValue());
      EXPECT_EQ(d.payee, rs->IdxField(3).IntegerValue());
      EXPECT_EQ(d.account, rs->IdxField(4).IntegerValue());
      EXPECT_EQ(d.transactionCategory, rs->IdxField(5).IntegerValue());
      EXPECT_TRUE(d.textDate);
    }
    EXPECT_TRUE(sawSplit) << subtotal;
  }
}

// Without detail records every figure and the order of the keys stay as with them, in every
// grouping, with and without the expenses-only rule, over one range and several.
TEST_F(CashFlowTest, totalsWithoutDetailsAreTheTotalsWithThem) {
  const std::vector<Reporting::CashFlowRange> ranges = {
      {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")},
      {QStringLiteral("2024-03-10"), QStringLiteral("2024-04-30")}};
  for (const int subtotal : {0, 1, 2, 3})
    for (const bool expensesOnly : {false, true}) {
      CashFlowQuery q = march();
      q.subtotal = subtotal;
      q.keepParentCategory = true;
      q.expensesOnly = expensesOnly;
      if (subtotal == Reporting::kCashFlowByTag) q.tagIds = {one, two};
      const std::vector<CashFlowResult> full = Reporting::DetermineCashFlows(*db, q, ranges);
      q.withDetails = false;
      const std::vector<CashFlowResult> bare = Reporting::DetermineCashFlows(*db, q, ranges);
      ASSERT_EQ(bare.size(), full.size());
      for (size_t i = 0; i < full.size(); ++i) {
        const std::string where = std::to_string(subtotal) + " " +
                                  std::to_string(expensesOnly) + " " + std::to_string(i);
        ASSERT_FALSE(full[i].details.empty()) << where;
        EXPECT_TRUE(bare[i].details.empty()) << where;
        EXPECT_EQ(bare[i].keys, full[i].keys) << where;
        EXPECT_EQ(totals(bare[i]), totals(full[i])) << where;
        EXPECT_EQ(bare[i].income, full[i].income) << where;
        EXPECT_EQ(bare[i].expense, full[i].expense) << where;
      }
    }
}

// Split lines read from Splits come in the order SQLite's own plan gives them (account, date,
// category, payee, transaction, line), whatever order they were entered in: the keys met
// first, the records and every figure are the same, by category, parent and payee, with the
// transactions' own columns and over several ranges.
TEST_F(CashFlowTest, splitLinesReadFromSplitsComeInTheOrderOfTheEnginesOwnPlan) {
  const auto splitRow = [&](qint64 account, const char* when, const QString& payee) {
    const qint64 id = row(account, when, 0, 10, 0, payee, {});
    exec(QStringLiteral("UPDATE Transactions SET CategoryID = NULL WHERE ID = ?"), {id});
    return id;
  };
  // Entered late to early, savings before checking, a transaction's lines out of their order.
  const qint64 late = splitRow(savings, "2024-03-25 00:00:00", QStringLiteral("Baker"));
  const qint64 early = splitRow(checking, "2024-03-12 00:00:00", QStringLiteral("Grocer"));
  const qint64 sameDay = splitRow(checking, "2024-03-12 00:00:00", {});
  const qint64 numeric = splitRow(euros, "2024-03-12", QStringLiteral("Baker"));
  split(late, salary, -40, QStringLiteral("late pay"));
  split(early, organic, 3, QStringLiteral("second line"));
  split(sameDay, tax, 2, QStringLiteral("no payee"));
  split(late, groceries, 6, QStringLiteral("late food"));
  split(early, savings, 5, QStringLiteral("a transfer in a line"));
  split(numeric, food, 4, QStringLiteral("euro line"));
  split(early, groceries, 1, QStringLiteral("first line"));
  // A long category list, as a report of every category has: SQLite then walks the
  // transactions of the accounts (with a short one it reads the lines by category).
  const auto manyCategories = [&] {
    CashFlowQuery q = march();
    for (qint64 id = 100000; id < 100100; ++id) q.categories << id;
    return q;
  };
  const int before = Reporting::SplitLinesReadFromSplits;
  for (const int subtotal : {0, 1, 2}) {
    for (const bool facts : {false, true}) {
      CashFlowQuery q = manyCategories();
      q.subtotal = subtotal;
      q.keepParentCategory = true;
      q.withTransactionFacts = facts;
      CashFlowQuery own = q;
      own.fasterSplitLines = false;
      const CashFlowResult fast = Reporting::DetermineCashFlow(*db, q);
      const CashFlowResult expected = Reporting::DetermineCashFlow(*db, own);
      const std::string where = std::to_string(subtotal) + (facts ? " facts" : "");
      EXPECT_EQ(fast.keys, expected.keys) << where;
      EXPECT_EQ(totals(fast), totals(expected)) << where;
      EXPECT_EQ(fast.detailLines(), expected.detailLines()) << where;
      QStringList a, b;
      for (const auto& d : fast.details) a << d.date + u'|' + QString::number(d.split);
      for (const auto& d : expected.details) b << d.date + u'|' + QString::number(d.split);
      EXPECT_EQ(a, b) << where;
      EXPECT_EQ(fast.income, expected.income) << where;
      EXPECT_EQ(fast.expense, expected.expense) << where;
      const std::vector<Reporting::CashFlowRange> ranges = {
          {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-12")},
          {QStringLiteral("2024-03-12"), QStringLiteral("2024-03-31")}};
      const auto fastRanges = Reporting::DetermineCashFlows(*db, q, ranges);
      const auto ownRanges = Reporting::DetermineCashFlows(*db, own, ranges);
      for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(fastRanges[i].keys, ownRanges[i].keys) << where << " " << i;
        EXPECT_EQ(fastRanges[i].detailLines(), ownRanges[i].detailLines()) << where << " " << i;
      }
    }
  }
  // The faster reading was taken, and the lines come by account, date, payee (none first) and
  // line, not in the order they were entered.
  EXPECT_GT(Reporting::SplitLinesReadFromSplits, before);
  CashFlowQuery q = manyCategories();
  q.withTransactionFacts = true;
  QStringList memos;
  for (const auto& d : Reporting::DetermineCashFlow(*db, q).details)
    if (d.split) memos << d.memo;
  EXPECT_EQ(memos,
            (QStringList{QStringLiteral("split: one"), QString(), QStringLiteral("no payee"),
                         QStringLiteral("second line"), QStringLiteral("a transfer in a line"),
                         QStringLiteral("first line"), QStringLiteral("late pay"),
                         QStringLiteral("late food"), QStringLiteral("euro line")}));
}

// Several ranges read in one pass give each range what a call for it alone gives, in every
// grouping: ranges that touch at a day or overlap, a gap, a range before the data, split
// lines, both sides of a transfer and foreign amounts.
TEST_F(CashFlowTest, severalRangesInOnePassEqualOneCallPerRange) {
  row(checking, "2024-03-15 12:00:00", 0, 3.25, groceries, "Grocer", "touching day");
  const std::vector<Reporting::CashFlowRange> ranges = {
      {QStringLiteral("2024-03-15"), QStringLiteral("2024-03-31")},
      {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-15")},
      {QStringLiteral("2024-03-10"), QStringLiteral("2024-03-20")},
      {QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30")},
      {QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31")},
      {QStringLiteral("2024-03-21"), QStringLiteral("2024-03-21")}};
  for (const int subtotal : {0, 1, 2, 3}) {
    CashFlowQuery q = march();
    q.categories << food;
    q.subtotal = subtotal;
    q.keepParentCategory = true;
    if (subtotal == Reporting::kCashFlowByTag) q.tagIds = {one, two};
    const std::vector<CashFlowResult> together = Reporting::DetermineCashFlows(*db, q, ranges);
    ASSERT_EQ(together.size(), ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
      CashFlowQuery alone = q;
      alone.startDate = ranges[i].start;
      alone.endDate = ranges[i].end;
      const CashFlowResult expected = Reporting::DetermineCashFlow(*db, alone);
      const std::string where = std::to_string(subtotal) + " " + std::to_string(i);
      EXPECT_EQ(together[i].keys, expected.keys) << where;
      EXPECT_EQ(totals(together[i]), totals(expected)) << where;
      EXPECT_EQ(together[i].detailLines(), expected.detailLines()) << where;
      EXPECT_EQ(together[i].income, expected.income) << where;
      EXPECT_EQ(together[i].expense, expected.expense) << where;
      EXPECT_EQ(together[i].subtotal, expected.subtotal) << where;
      EXPECT_EQ(together[i].baseDecimals, expected.baseDecimals) << where;
    }
    // The touching day counts in both ranges that hold it.
    if (subtotal == 0) {
      EXPECT_NE(together[0].total(groceries), Currency());
      EXPECT_TRUE(together[0].detailLines().join(u'|').contains(QStringLiteral("touching day")));
      EXPECT_TRUE(together[1].detailLines().join(u'|').contains(QStringLiteral("touching day")));
    }
  }
}

TEST_F(CashFlowTest, sharesBoughtOrSoldAreNeitherIncomeNorExpenseAndARowWithBothSidesMovesBoth) {
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 0, usd);
  const qint64 other = addAccount(QStringLiteral("Other"), 0, 0, usd);
  // Investment rows of March: the cash into shares and back inside the account, and the shares
  // alone, count nowhere; a dividend, a misc expense, a cash deposit and a buy paid from
  // another account count as any row of theirs does.
  struct Row {
    const char* what;
    int action;
    double deposit, withdrawal;
    qint64 category;
  };
  const Row rows[] = {{"buy", 0, 0, 250, 0},          {"sell", 1, 100, 0, 0},
                      {"reinvest", 3, 0, 20, 0},      {"short sell", 4, 40, 0, 0},
                      {"cover short", 5, 0, 45, 0},   {"shares in", 10, 0, 0, 0},
                      {"shares out", 11, 0, 0, 0},    {"dividend", 2, 15, 0, salary},
                      {"misc expense", 9, 0, 5, food}, {"cash deposit", 7, 60, 0, 0},
                      {"buy paid from checking", 0, 0, 30, checking}};
  for (const Row& r : rows) {
    const qint64 id = row(broker, "2024-03-12 00:00:00", r.deposit, r.withdrawal, r.category, {},
                          QString::fromLatin1(r.what));
    exec(QStringLiteral("UPDATE Transactions SET InvestmentTransaction = 1, InvestmentAction = ? "
                        "WHERE ID = ?"),
         {r.action, id});
  }
  // Another program's row with both sides moves its deposit less its withdrawal: +70.
  row(other, "2024-03-12 00:00:00", 100, 30, food, {}, {});

  CashFlowQuery q;
  ASSERT_TRUE(q.setRange(QStringLiteral("2024-03-01:2024-03-31")));
  q.accounts = {broker, other};
  exec2Payees(q);
  q.categories = {0, food, salary, checking};
  const CashFlowResult r = Reporting::DetermineCashFlow(*db, q);
  EXPECT_EQ(totals(r), (std::map<qint64, double>{{0, 60}, {salary, 15}, {food, 65}, {checking, -30}}));
  EXPECT_EQ(r.income, Currency::fromDouble(75));
  EXPECT_EQ(r.expense, Currency::fromDouble(35));
}

TEST_F(CashFlowTest, aFailingQueryRaisesToTheCaller) {
  exec(QStringLiteral("DROP TABLE Splits"));
  EXPECT_THROW(Reporting::DetermineCashFlow(*db, march()), Data::CWDatabaseException);
}

// ---- The summary ----------------------------------------------------------------------------

class CashFlowSummaryTest : public CashFlowTest {
 protected:
  Reporting::SummaryRequest request(int subtotal) const {
    const CashFlowQuery q = march();
    Reporting::SummaryRequest r;
    r.dateRanges = {QStringLiteral("2024-03-01:2024-03-31")};
    r.subtotal = subtotal;
    r.accounts = q.accounts;
    r.payees = q.payees;
    r.categories = q.categories;
    return r;
  }
  // Type|Category|SubCategory|Income|Expense|Amount|CategoryID|SubCategoryID|PayeeID, with the
  // ids' range suffix cut to R.
  static QStringList texts(const std::vector<Reporting::SummaryRow>& rows) {
    QStringList out;
    const auto id = [](const QVariant& v) {
      return v.toString().replace(QStringLiteral("2024-03-01:2024-03-31"), QStringLiteral("R"));
    };
    const auto number = [](const std::optional<double>& v) {
      return v ? QString::number(*v) : QString();
    };
    for (const auto& r : rows)
      out << QStringList{r.type,           r.category,          r.subCategory,
                         number(r.income), number(r.expense),   QString::number(r.amount),
                         id(r.categoryId), id(r.subCategoryId), id(r.payeeId)}
                 .join(u'|');
    return out;
  }
  QString n(qint64 id) const { return QString::number(id); }
  // Amounts that land on half cents: a Euro account's, at 2 euros to the dollar, in March by
  // category Travel (with Fuel and Toll under it) and Tips. Fuel -1.005 dollars, Toll -0.005,
  // Tips 0.165 and Travel -10 from the checking account; the request by the subtotal given.
  Reporting::SummaryRequest halfCents(int subtotal) {
    const qint64 travel = addCategory(QStringLiteral("Travel"), 0, true);
    const qint64 fuel = addCategory(QStringLiteral("Fuel"), travel, true);
    const qint64 toll = addCategory(QStringLiteral("Toll"), travel, true);
    const qint64 tips = addCategory(QStringLiteral("Tips"), 0, false);
    row(euros, "2024-03-05 00:00:00", 0, 2.01, fuel, {}, {});
    row(euros, "2024-03-06 00:00:00", 0, 0.01, toll, {}, {});
    row(euros, "2024-03-07 00:00:00", 0.33, 0, tips, {}, {});
    row(checking, "2024-03-08 00:00:00", 0, 10, travel, {}, {});
    Reporting::SummaryRequest r = request(subtotal);
    r.categories = {travel, fuel, toll, tips};
    return r;
  }
  // The context of a report shown in the preview with the base currency's decimals, the file's
  // base currency set to them too.
  Reporting::ReportContext withBaseDecimals(int decimals, ReportKit::PreviewCC& preview) {
    exec(QStringLiteral("UPDATE Currencies SET Decimals = ? WHERE ID = ?"), {decimals, usd});
    Reporting::ReportContext c = context(&preview);
    c.baseDecimals = decimals;
    return c;
  }
  // September 2017 on a new account Giro, with uncategorised entries and transfers to
  // Savings of both signs. Uncategorised: deposits 3 x 845.92 + 750 = 3287.76, withdrawals
  // 2000 + 512 + 466.83 = 2978.83; Savings: 30 in, 50 out; Food 20 out; Salary 100 in.
  Reporting::SummaryRequest september() {
    const qint64 giro = addAccount(QStringLiteral("Giro"), 0, 0, usd);
    struct Entry {
      const char* day;
      double deposit, withdrawal;
      qint64 category;
    };
    for (const Entry& e : {Entry{"2017-09-07", 845.92, 0, 0}, Entry{"2017-09-14", 845.92, 0, 0},
                           Entry{"2017-09-21", 845.92, 0, 0}, Entry{"2017-09-01", 750, 0, 0},
                           Entry{"2017-09-04", 0, 2000, 0}, Entry{"2017-09-01", 0, 512, 0},
                           Entry{"2017-09-05", 0, 466.83, 0}, Entry{"2017-09-10", 0, 20, food},
                           Entry{"2017-09-11", 100, 0, salary}, Entry{"2017-09-12", 0, 50, savings},
                           Entry{"2017-09-13", 30, 0, savings}})
      row(giro, e.day, e.deposit, e.withdrawal, e.category, {}, {});
    Reporting::SummaryRequest r;
    r.dateRanges = {QStringLiteral("2017-09-01:2017-09-30")};
    r.accounts = {giro};
    r.categories = {0, food, salary, savings};
    return r;
  }
};

TEST_F(CashFlowSummaryTest, rowsByCategoryParentPayeeAndTag) {
  // By category: names are paths, the type and column follow the category's own flag.
  QStringList rows = texts(Reporting::SummaryRows(*db, request(0)));
  EXPECT_TRUE(rows.contains(QStringLiteral("Expense|Food:Groceries|Food:Groceries||-42.5|-42.5|") +
                            n(groceries) + QStringLiteral(";R|") + n(groceries) +
                            QStringLiteral(";R|")))
      << rows.join(u'\n').toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral(" Income|Salary|Salary|1000||1000|") + n(salary) +
                            QStringLiteral(";R|") + n(salary) + QStringLiteral(";R|")));
  // The transfer between Checking and Savings, both in the report, moves money inside it: no
  // row of either account.
  EXPECT_EQ(rows.size(), 5) << rows.join(u'\n').toStdString();
  EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("Checking")));
  EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("Savings")));
  // With Savings outside the report the 200 Checking paid to it is spent, on a row of its side
  // (a transfer's other account has no kind of its own); Savings' own row is not the report's.
  Reporting::SummaryRequest withoutSavings = request(0);
  withoutSavings.accounts.removeAll(savings);
  rows = texts(Reporting::SummaryRows(*db, withoutSavings));
  EXPECT_TRUE(rows.contains(QStringLiteral("Expense|Savings|Savings||-200|-200|") + n(savings) +
                            QStringLiteral(";R;expense|") + n(savings) +
                            QStringLiteral(";R;expense|")))
      << rows.join(u'\n').toStdString();
  EXPECT_EQ(rows.size(), 6);

  // By parent: the first and last parts of the path, the top level's id and flag.
  rows = texts(Reporting::SummaryRows(*db, request(1)));
  EXPECT_TRUE(rows.contains(QStringLiteral("Expense|Food|Organic||-5|-5|") + n(food) +
                            QStringLiteral(";R|") + n(organic) + QStringLiteral(";R|")))
      << rows.join(u'\n').toStdString();

  // By payee: the sign decides the column, and the range's total follows the last payee.
  rows = texts(Reporting::SummaryRows(*db, request(2)));
  rows.sort();
  const QString grocer = [&] {
    return n(db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Payees WHERE Name = 'Grocer'"))
                 ->IdxField(1)
                 .IntegerValue());
  }();
  EXPECT_EQ(rows, (QStringList{QStringLiteral(" |Blank|Blank|938||938|||0;R"),
                               QStringLiteral(" |Grocer|Grocer||-12.5|-12.5|||") + grocer +
                                   QStringLiteral(";R"),
                               QStringLiteral("{Total}| | |||925.5|-1|-1|")}));

  // By tag: each line under its own category (a split line too), then the tags' totals and
  // the range's total; a row with two chosen tags counts under both.
  Reporting::SummaryRequest byTag = request(3);
  byTag.tagIds = {one, two};
  rows = texts(Reporting::SummaryRows(*db, byTag));
  const auto tagRow = [&](const char* tag, const QString& name, qint64 category, double amount,
                          qint64 tagId) {
    return QString::fromLatin1(tag) + u'|' + name + u'|' + name + QStringLiteral("||") +
           QString::number(amount) + u'|' + QString::number(amount) + u'|' + n(category) +
           QStringLiteral(";R;") + n(tagId) + u'|' + n(category) + QStringLiteral(";R;") +
           n(tagId) + u'|';
  };
  EXPECT_EQ(rows,
            (QStringList{tagRow("One", QStringLiteral("Food:Groceries"), groceries, -12.5, one),
                         tagRow("One", QStringLiteral("Food:Groceries:Organic"), organic, -5, one),
                         tagRow("Two", QStringLiteral("Food:Groceries:Organic"), organic, -5, two),
                         tagRow("Two", QStringLiteral("Food:Groceries"), groceries, -30, two),
                         QStringLiteral("One|[One Total]|[One Total]|||-17.5|-1|-1|"),
                         QStringLiteral("Two|[Two Total]|[Two Total]|||-35|-1|-1|"),
                         QStringLiteral("{Total}| | |||-52.5|-1|-1|")}));

  // The split's other line tagged too: it stays under its own category, not the first line's.
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Splits WHERE CategoryID = ?"), {tax});
  tag(two, 0, rs->IdxField(1).IntegerValue());
  rows = texts(Reporting::SummaryRows(*db, byTag));
  EXPECT_TRUE(rows.contains(tagRow("Two", QStringLiteral("Tax"), tax, -20, two)))
      << rows.join(u'\n').toStdString();
  EXPECT_TRUE(rows.contains(tagRow("Two", QStringLiteral("Food:Groceries"), groceries, -30, two)));
}

// Uncategorised rows and transfers have no kind of their own: each row counts where the engine
// counted it, a deposit as income and a withdrawal as expense, so the report's totals are the
// engine's and Total income + Total expense is the Difference, on screen and in the PDF.
TEST_F(CashFlowSummaryTest, uncategorisedDepositsAreIncomeAndTheTotalsAddUp) {
  Reporting::SummaryRequest r = september();

  const auto number = [](const std::optional<double>& v) {
    return v ? QString::number(*v) : QString();
  };
  for (const int subtotal : {0, 1}) {
    SCOPED_TRACE(subtotal);
    r.subtotal = subtotal;
    QStringList rows;
    for (const auto& row : Reporting::SummaryRows(*db, r))
      rows << QStringList{row.type, row.category, number(row.income), number(row.expense),
                          QString::number(row.amount)}
                  .join(u'|');
    rows.sort();
    EXPECT_EQ(rows, (QStringList{" Income|Blank|3287.76||3287.76", " Income|Salary|100||100",
                                 " Income|Savings|30||30", "Expense|Blank||-2978.83|-2978.83",
                                 "Expense|Food||-20|-20", "Expense|Savings||-50|-50"}));
  }

  // Income 3287.76 + 100 + 30; expense -2978.83 - 20 - 50; the difference their sum.
  CashFlowQuery q;
  ASSERT_TRUE(q.setRange(r.dateRanges.front()));
  q.accounts = r.accounts;
  q.categories = r.categories;
  const CashFlowResult flow = Reporting::DetermineCashFlow(*db, q);
  EXPECT_EQ(flow.income, Currency::fromDouble(3417.76));
  EXPECT_EQ(flow.expense, Currency::fromDouble(-3048.83));

  r.subtotal = 0;
  ReportKit::PreviewCC preview;
  Reporting::CashFlowSummary(r, context(&preview), false, nullptr);
  const QStringList shown = shownTexts(preview);
  for (const char* t : {"Total income:", "$ 3,417.76", "Total expense:", "$ -3,048.83",
                        "Difference:", "$ 368.93", "$ 3,287.76", "$ -2,978.83"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(t)))
        << t << " in " << shown.join(u'|').toStdString();
  const QString pdf = pdfText(preview, QStringLiteral("summary"));
  for (const char* t : {"3,417.76", "-3,048.83", "368.93", "3,287.76", "-2,978.83"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << " in " << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("308.93"))) << pdf.toStdString();
}

// A key without a kind of its own can stand on an income row and an expense row: each row
// opens the entries it counts, so the detail adds up to the row; a real category opens all.
TEST_F(CashFlowSummaryTest, eachRowOfAKeyWithoutAKindOpensTheEntriesOfItsOwnSide) {
  Reporting::SummaryRequest r = september();
  struct Opened {
    int entries;
    double total;
  };
  const std::map<QString, Opened> expected = {
      {" Income|Blank", {4, 3287.76}}, {"Expense|Blank", {3, -2978.83}},
      {" Income|Savings", {1, 30}},    {"Expense|Savings", {1, -50}},
      {"Expense|Food", {1, -20}},      {" Income|Salary", {1, 100}}};
  const auto isChild = [&](qint64 parent, qint64 id) { return db->IsChildOfCategory(parent, id); };
  for (const int subtotal : {0, 1}) {
    r.subtotal = subtotal;
    int clicked = 0;
    for (const Reporting::SummaryRow& row : Reporting::SummaryRows(*db, r)) {
      const QString what = row.type + u'|' + row.category;
      SCOPED_TRACE(QString::number(subtotal).toStdString() + " " + what.toStdString());
      const auto want = expected.find(what);
      ASSERT_NE(want, expected.end());
      ++clicked;
      const auto detail = Reporting::DetailRequestForRow(
          {{QStringLiteral("CashFlowSummary.CategoryID"), row.categoryId.toString()},
           {QStringLiteral("CashFlowSummary.SubCategoryID"), row.subCategoryId.toString()},
           {QStringLiteral("CashFlowSummary.PayeeID"), QString()}},
          r, false, isChild);
      ASSERT_TRUE(detail);
      const Reporting::DetailRows opened = Reporting::CashFlowDetailRows(*db, *detail);
      int entries = 0;
      Currency total;
      for (const Reporting::DetailRow& d : opened.rows) {
        if (d.transactionId.isEmpty()) continue;  // the two total rows
        ++entries;
        total += Currency::fromDouble(d.amount);
        EXPECT_EQ(d.type, row.type);
      }
      EXPECT_EQ(entries, want->second.entries);
      EXPECT_EQ(total, Currency::fromDouble(want->second.total));
      EXPECT_EQ(total, Currency::fromDouble(row.amount));
      // The detail's own totals are those of the side shown.
      EXPECT_EQ(opened.income + opened.expense, total);
      EXPECT_EQ((row.expense ? opened.expense : opened.income), total);
    }
    EXPECT_EQ(clicked, 6);
  }

  // The expenses pie draws the withdrawals alone; its uncategorised and Savings sectors open
  // those: 2000 + 512 + 466.83 and 50.
  r.subtotal = 0;
  for (const auto& [sector, entries, total] :
       {std::tuple{qint64(0), 3, -2978.83}, std::tuple{savings, 1, -50.0}}) {
    SCOPED_TRACE(sector);
    const Reporting::SummaryRequest detail =
        Reporting::DetailRequestForSector(0, {sector}, {}, r, QStringLiteral("Pie"), isChild);
    const Reporting::DetailRows opened = Reporting::CashFlowDetailRows(*db, detail);
    int count = 0;
    Currency sum;
    for (const Reporting::DetailRow& d : opened.rows)
      if (!d.transactionId.isEmpty()) {
        ++count;
        sum += Currency::fromDouble(d.amount);
      }
    EXPECT_EQ(count, entries);
    EXPECT_EQ(sum, Currency::fromDouble(total));
    EXPECT_EQ(opened.expense, sum);
    EXPECT_EQ(opened.income, Currency());
  }
}

// January 2027 over Checking, Brokerage and Wallet, with Loan outside the report: 4632.10 moved
// from Checking to Brokerage (recorded in Brokerage, Checking its category) and 420 to Wallet
// (recorded in Checking) stay inside the report; salary 1000 in, food 300 out; 100 paid to the
// loan and 50 back from it, both recorded in Checking. Income 1000 + 50 = 1050, expense
// -300 - 100 = -400 in the summary, the detail and the expenses chart alike.
TEST_F(CashFlowSummaryTest, aTransferBetweenTwoAccountsOfTheReportIsNeitherIncomeNorExpense) {
  const qint64 giro = addAccount(QStringLiteral("Giro"), 0, 0, usd);
  const qint64 brokerage = addAccount(QStringLiteral("Brokerage"), 6, 0, usd);
  const qint64 wallet = addAccount(QStringLiteral("Wallet"), 2, 0, usd);
  const qint64 loan = addAccount(QStringLiteral("Loan"), 3, 0, usd);
  row(brokerage, "2027-01-07", 4632.10, 0, giro, {}, {});
  row(giro, "2027-01-08", 0, 420, wallet, {}, {});
  row(giro, "2027-01-09", 1000, 0, salary, {}, {});
  row(giro, "2027-01-10", 0, 300, food, {}, {});
  row(giro, "2027-01-11", 0, 100, loan, {}, {});
  row(giro, "2027-01-12", 50, 0, loan, {}, {});
  Reporting::SummaryRequest r;
  r.dateRanges = {QStringLiteral("2027-01-01:2027-01-31")};
  r.accounts = {giro, brokerage, wallet};
  r.payees = {0};
  r.categories = {0, food, salary, giro, brokerage, wallet, loan};

  const auto number = [](const std::optional<double>& v) {
    return v ? QString::number(*v) : QString();
  };
  QStringList summary;
  for (const auto& row : Reporting::SummaryRows(*db, r))
    summary << QStringList{row.type, row.category, number(row.income), number(row.expense)}.join(
        u'|');
  summary.sort();
  EXPECT_EQ(summary, (QStringList{" Income|Loan|50|", " Income|Salary|1000|", "Expense|Food||-300",
                                  "Expense|Loan||-100"}));

  // The detail lists each entry under the side its total counts it on.
  const Reporting::DetailRows detail = Reporting::CashFlowDetailRows(*db, r);
  QStringList entries;
  for (const auto& row : detail.rows)
    if (row.categorySort != Reporting::DetailSummarySortKey())
      entries << QStringList{row.type, row.category, number(row.income), number(row.expense)}.join(
          u'|');
  entries.sort();
  EXPECT_EQ(entries, summary);
  EXPECT_EQ(detail.income, Currency::fromDouble(1050));
  EXPECT_EQ(detail.expense, Currency::fromDouble(-400));

  // The expenses chart of the reports page: the food and the loan, -400 in all.
  Reporting::ExpensesChartInput in;
  in.canvas = QSize(400, 300);
  in.dateRanges = r.dateRanges;
  in.accounts = r.accounts;
  in.payees = r.payees;
  in.categories = r.categories;
  in.leaveOutInnerTransfers = true;
  Reporting::ExpensesChartState state;
  Platform::Label total;
  Reporting::ExpensesChart(*db, in, {nullptr, nullptr, &total}, state, false, {});
  EXPECT_EQ(state.sectorTitles,
            (QStringList{QStringLiteral("Food: -300.00"), QStringLiteral("Loan: -100.00")}));
  EXPECT_EQ(total.text(), QStringLiteral("$ -400.00"));
}

TEST_F(CashFlowSummaryTest, eachRangeHasItsOwnRowsAndTotals) {
  Reporting::SummaryRequest r = request(2);
  r.dateRanges = {QStringLiteral("2024-03-01:2024-03-15"), QStringLiteral("2024-03-16:2024-04-30")};
  const auto rows = Reporting::SummaryRows(*db, r);
  QStringList totals;
  for (const auto& row : rows)
    if (row.type.startsWith(u'{')) totals << row.dateValue + u'=' + QString::number(row.amount);
  // March 1-15: -12.5 -5 -30 -20 -7; then 1000 -200 +200 -50.
  EXPECT_EQ(totals, (QStringList{QStringLiteral("2024-03-01 to 2024-03-15=-74.5"),
                                 QStringLiteral("2024-03-16 to 2024-04-30=950")}));
  EXPECT_EQ(rows.front().dateDisplay, QStringLiteral("3/1/2024 to 3/15/2024"));

  r.dateRanges = {QStringLiteral("2024-03-01")};
  EXPECT_THROW(Reporting::SummaryRows(*db, r), Platform::RuntimeException);
}

TEST_F(CashFlowSummaryTest, theTemplateIsPatchedAndItsBandsHiddenByGrouping) {
  const QString text = Reporting::TemplateText(Reporting::Templates::CashFlowSummary());
  ASSERT_FALSE(text.isEmpty());
  const QString fragment = QStringLiteral("476.0,\r\n            0.0");
  ASSERT_EQ(text.count(fragment), 2);
  for (const char* caption : {"Income vs. Expense Summary", "Date:", "Amount",
                              "Total Expense:", "Total Income:", "Difference:", "Category"})
    EXPECT_EQ(text.count(QStringLiteral("\"data\":\"%1\"").arg(QLatin1String(caption))), 1)
        << caption;

  struct Case {
    int subtotal;
    bool band5, category1, band6, band9;
  };
  for (const Case c : {Case{0, false, false, false, true}, Case{1, true, true, true, true},
                       Case{2, false, false, false, false}, Case{3, false, false, true, false}}) {
    SCOPED_TRACE(c.subtotal);
    // A title with a quote and a backslash stays one string.
    const QString patched =
        Reporting::PatchSummaryTemplate(text, c.subtotal, QStringLiteral("My \"best\" \\ report"),
                                        2, QStringLiteral("$"), QString(), false);
    EXPECT_EQ(patched.count(QStringLiteral("976.0,")), c.subtotal == 3 ? 1 : 0);
    EXPECT_EQ(patched.indexOf(fragment) >= 0, true);
    EXPECT_EQ(patched.contains(QStringLiteral("\"data\":\"Payee\"")), c.subtotal == 2);
    QJsonObject root = ReportKit::Json::parseTemplate(Reporting::CleanUpText(patched));
    Reporting::HideSummaryBands(root, c.subtotal);
    std::map<QString, bool> visible;
    for (const QJsonValue band : root.value(QStringLiteral("Bands")).toArray()) {
      const QJsonObject b = band.toObject();
      const QString index = ReportKit::Json::textOf(b.value(QStringLiteral("index")));
      visible[index] = ReportKit::Json::boolOf(b.value(QStringLiteral("visible")), true);
      for (const QJsonValue item : b.value(QStringLiteral("Items")).toArray()) {
        const QJsonObject i = item.toObject();
        if (i.value(QStringLiteral("uid")).toString() == QLatin1String("CashFlowSummary.Category1"))
          visible[QStringLiteral("item")] =
              ReportKit::Json::boolOf(i.value(QStringLiteral("visible")), true);
        if (i.value(QStringLiteral("uid")).toString() == QLatin1String("Title")) {
          EXPECT_EQ(i.value(QStringLiteral("data")).toString(),
                    QStringLiteral("My \"best\" \\ report"));
        }
      }
    }
    EXPECT_EQ(visible[QStringLiteral("5")], c.band5);
    EXPECT_EQ(visible[QStringLiteral("item")], c.category1);
    EXPECT_EQ(visible[QStringLiteral("6")], c.band6);
    EXPECT_EQ(visible[QStringLiteral("9")], c.band9);
  }
  // Without bands only parent mode carries on.
  QJsonObject empty;
  EXPECT_NO_THROW(Reporting::HideSummaryBands(empty, 1));
  EXPECT_THROW(Reporting::HideSummaryBands(empty, 0), ReportKit::TemplateError);
}

TEST_F(CashFlowSummaryTest, theCsvByParentSubtotalsEachCategoryOfEachRangeAndReadsBackInPython) {
  Reporting::SummaryRequest r = request(1);
  r.dateRanges = {QStringLiteral("2024-03-01:2024-03-15"), QStringLiteral("2024-03-16:2024-03-31")};
  exec(QStringLiteral("UPDATE Accounts SET Name = 'Food, \"fine\"' WHERE ID = ?"), {food});
  QString csv;
  ReportKit::PreviewCC preview;
  Reporting::CashFlowSummary(r, context(&preview), false, &csv);
  const QString file = tempPath(QStringLiteral("summary.csv"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(csv.toUtf8());
  }
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv,sys\nfor row in csv.reader(open(sys.argv[1], "
                               "newline='', encoding='utf-8')): print('|'.join(row))"),
                file});
  ASSERT_TRUE(python.waitForFinished(120000));
  const QStringList lines =
      QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  // The first range: Food (groceries, the split's groceries line) then Tax; the second range
  // starts a new group; the transfer between Checking and Savings stays inside the report.
  const QString a = QStringLiteral("3/1/2024 to 3/15/2024"),
                b = QStringLiteral("3/16/2024 to 3/31/2024");
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("Date range|Category|Subcategory|Amount"),
                       a + QStringLiteral("|Food, \"fine\"|Food, \"fine\"|-7"),
                       a + QStringLiteral("|Food, \"fine\"|Groceries|-42.5"),
                       a + QStringLiteral("|Food, \"fine\"|Organic|-5"),
                       QStringLiteral("|Subtotal||-54.5"), a + QStringLiteral("|Tax|Tax|-20"),
                       QStringLiteral("|Subtotal||-20"), b + QStringLiteral("|Salary|Salary|1000"),
                       QStringLiteral("|Subtotal||1000")}))
      << csv.toStdString();

  // The preview shows the grouping: the parent's subtotal and the range's totals.
  const QStringList shown = shownTexts(preview);
  // Tax closing the first range and opening the second: two groups, one per range.
  row(checking, "2024-03-20 00:00:00", 0, 5, tax, {}, {});
  r.categories = {tax};
  QString taxOnly;
  Reporting::CashFlowSummary(r, context(), true, &taxOnly);
  EXPECT_EQ(taxOnly, QStringLiteral("Date range,Category,Subcategory,Amount\n\"") + a +
                         QStringLiteral("\",\"Tax\",\"Tax\",\"-20\"\n,Subtotal,,\"-20\"\n\"") + b +
                         QStringLiteral("\",\"Tax\",\"Tax\",\"-5\"\n,Subtotal,,\"-5\"\n"));
  for (const char* t : {"Income vs. Expense Summary", "Food, \"fine\"", "Groceries", "$ -54.50",
                        "Total income:", "$ 1,000.00"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(t)))
        << t << " in " << shown.join(u'|').toStdString();
}

// A Euro account's amounts, converted at 2 euros to the dollar, land on half cents: the CSV
// writes each figure and each subtotal as the report shows it, rounded half away from zero to
// the base currency's places, so a spreadsheet of the export holds what the report says.
TEST_F(CashFlowSummaryTest, theCsvWritesEachAmountRoundedAsTheReportShowsIt) {
  const Reporting::SummaryRequest r = halfCents(1);
  const QString d = QStringLiteral("\"3/1/2024 to 3/31/2024\",");
  const struct {
    int decimals;
    QString fuel, toll, tips, travel, travelSum;
    const char* shown[3];  // the same figures as the preview shows them
  } cases[] = {
      {2, "-1.01", "-0.01", "0.17", "-10", "-11.01", {"$ -1.01", "$ -0.01", "$ -11.01"}},
      {0, "-1", "0", "0", "-10", "-11", {"$ -1", "$ 0", "$ -11"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimals);
    ReportKit::PreviewCC preview;
    const Reporting::ReportContext shownIn = withBaseDecimals(c.decimals, preview);
    QString csv;
    Reporting::CashFlowSummary(r, shownIn, false, &csv);
    EXPECT_EQ(csv, QStringLiteral("Date range,Category,Subcategory,Amount\n") + d +
                       QStringLiteral("\"Tips\",\"Tips\",\"%1\"\n,Subtotal,,\"%1\"\n").arg(c.tips) +
                       d + QStringLiteral("\"Travel\",\"Fuel\",\"%1\"\n").arg(c.fuel) + d +
                       QStringLiteral("\"Travel\",\"Toll\",\"%1\"\n").arg(c.toll) + d +
                       QStringLiteral("\"Travel\",\"Travel\",\"%1\"\n").arg(c.travel) +
                       QStringLiteral(",Subtotal,,\"%1\"\n").arg(c.travelSum));
    const QStringList shown = shownTexts(preview);
    for (const char* t : c.shown)
      EXPECT_TRUE(shown.contains(QString::fromUtf8(t)))
          << t << " in " << shown.join(u'|').toStdString();
  }
}

TEST_F(CashFlowSummaryTest, totalsBeyondTheMoneyTypeAreNeverShownAsAFigure) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Two salaries of 600,000,000,000,000: each a money value, the category's total and the
  // income are not (the type ends at 922,337,203,685,477.5807).
  row(checking, "2024-03-02 00:00:00", 600e12, 0, salary, {}, {});
  row(checking, "2024-03-25 00:00:00", 600e12, 0, salary, {}, {});
  const CashFlowResult flow = DetermineCashFlow(*db, march());
  EXPECT_TRUE(flow.beyondMoney());
  EXPECT_TRUE(flow.total(salary).atEnd());
  EXPECT_TRUE(flow.income.atEnd());
  EXPECT_FALSE(flow.total(food).atEnd());

  // The summary, its detail and the history refuse to show a capped total, and say why.
  const QString refusal = QStringLiteral(
      "This report can't be shown: one of its totals is too large (beyond 922,337,203,685,477).");
  // (By tag only the tagged rows count, and the salaries carry no tag.)
  for (int subtotal : {0, 1, 2}) {
    try {
      Reporting::SummaryRows(*db, request(subtotal));
      ADD_FAILURE() << "no refusal by subtotal " << subtotal;
    } catch (const Platform::RuntimeException& e) {
      EXPECT_EQ(e.Message, refusal) << subtotal;
    }
  }
  EXPECT_THROW(Reporting::CashFlowDetailRows(*db, request(0)), Platform::RuntimeException);
  EXPECT_THROW(Reporting::TransactionHistoryRows(*db, request(0)), Platform::RuntimeException);

  // The comparison shows each range's figures and says which sums are beyond the type: March
  // 1-10 and 21-31 hold one salary each, the row's total and the column sums do not fit.
  Reporting::SummaryRequest three = request(0);
  three.dateRanges = {QStringLiteral("2024-03-01:2024-03-10"),
                      QStringLiteral("2024-03-11:2024-03-20"),
                      QStringLiteral("2024-03-21:2024-03-31")};
  const Reporting::ComparisonRows compared = Reporting::DateComparisonRows(*db, three);
  const auto find = [&](const QString& name) -> const Reporting::ComparisonRow* {
    for (const Reporting::ComparisonRow& r : compared.rows)
      if (r.category == name) return &r;
    return nullptr;
  };
  const Reporting::ComparisonRow* salaries = find(QStringLiteral("Salary"));
  ASSERT_TRUE(salaries);
  // F01 is the last range: 600 trillion and the 1,000.00 of the 31st.
  EXPECT_EQ(salaries->shown[0], QStringLiteral("600,000,000,001,000.00"));
  EXPECT_EQ(salaries->values[0], QStringLiteral("600000000001000"));
  EXPECT_EQ(salaries->shown[2], QStringLiteral("600,000,000,000,000.00"));
  EXPECT_EQ(salaries->total, QStringLiteral("> 922,337,203,685,477"));
  const Reporting::ComparisonRow& totalRow = compared.rows.back();
  EXPECT_EQ(totalRow.total, QStringLiteral("> 922,337,203,685,477"));
  EXPECT_NE(totalRow.shown[0], QStringLiteral("> 922,337,203,685,477"));
  EXPECT_TRUE(Reporting::ComparisonCSV(compared).contains(QStringLiteral("> 922,337,203,685,477")));

  // Two ranges show their difference, which fits although the sum would not.
  Reporting::SummaryRequest two = request(0);
  two.dateRanges = {QStringLiteral("2024-03-01:2024-03-10"),
                    QStringLiteral("2024-03-21:2024-03-31")};
  const Reporting::ComparisonRows difference = Reporting::DateComparisonRows(*db, two);
  for (const Reporting::ComparisonRow& r : difference.rows)
    if (r.category == QStringLiteral("Salary")) {
      EXPECT_EQ(r.total, QStringLiteral("$ -1,000.00"));
    }
  QLocale::setDefault(before);
}

// ---- The detail -----------------------------------------------------------------------------

TEST_F(CashFlowSummaryTest, detailRowsListEveryEntryWithTheEnginesTotals) {
  const auto details = Reporting::CashFlowDetailRows(*db, request(0));
  QStringList rows;
  for (const auto& r : details.rows)
    rows << QStringList{r.dateValue.left(10),
                        r.type,
                        r.category,
                        r.subCategory,
                        r.payee,
                        r.memo,
                        r.income ? QString::number(*r.income) : QString(),
                        r.expense ? QString::number(*r.expense) : QString(),
                        QString::number(r.amount),
                        r.accountName}
                .join(u'|');
  // Groceries: the plain row and the split line (by date), the split's memo kept; the transfer
  // between Checking and Savings stays inside the report; the totals close the list: income
  // 1000, expense -12.5 - 30 - 5 - 20 - 7 = -74.5.
  for (const QString& expected :
       {QStringLiteral("2024-03-01|Expense|Food:Groceries|Food:Groceries|Grocer|fresh: greens||"
                       "-12.5|-12.5|Checking"),
        QStringLiteral("2024-03-10|Expense|Food:Groceries|Food:Groceries||split: one||-30|-30|"
                       "Checking"),
        QStringLiteral("|Summary|Total|Total expense|||||-74.5|"),
        QStringLiteral("|Summary|Total| Total income|||||1000|")})
    EXPECT_TRUE(rows.contains(expected)) << expected.toStdString() << "\n"
                                         << rows.join(u'\n').toStdString();
  EXPECT_EQ(rows.size(), 8);  // six entries and the two totals
  // Made on several threads, a part each, the rows are the same in every grouping.
  const auto texts = [](const Reporting::DetailRows& d) {
    QStringList out;
    for (const auto& r : d.rows)
      out << QStringList{r.dateValue,
                         r.dateDisplay,
                         r.type,
                         r.categorySort,
                         r.category,
                         r.subCategory,
                         r.income ? QString::number(*r.income) : QStringLiteral("-"),
                         r.expense ? QString::number(*r.expense) : QStringLiteral("-"),
                         QString::number(r.amount),
                         r.payee,
                         r.memo,
                         r.transactionId,
                         r.accountName,
                         r.checkNumber}
                 .join(u'|');
    return out;
  };
  for (const int subtotal : {0, 1, 2, 3}) {
    Reporting::SummaryRequest r = request(subtotal);
    if (subtotal == 3) r.tagIds = {one, two};
    const QStringList once = texts(Reporting::CashFlowDetailRows(*db, r));
    Platform::SliceFrom = 1;
    const QStringList parted = texts(Reporting::CashFlowDetailRows(*db, r));
    Platform::SliceFrom = Platform::kThreadsPayFrom;
    EXPECT_EQ(parted, once) << subtotal;
    EXPECT_GE(once.size(), 4) << subtotal;
  }
  CashFlowQuery inside = march();
  inside.leaveOutInnerTransfers = true;
  const auto summary = Reporting::DetermineCashFlow(*db, inside);
  EXPECT_EQ(details.income, summary.income);
  EXPECT_EQ(details.expense, summary.expense);

  // Two ranges in either order give the whole period; by payee and tag there are no totals.
  EXPECT_EQ(Reporting::DetailPeriod(
                {QStringLiteral("2024-02-01:2024-02-29"), QStringLiteral("2024-01-01:2024-01-31")}),
            QStringLiteral("2024-01-01:2024-02-29"));
  Reporting::SummaryRequest byTag = request(3);
  byTag.tagIds = {one, two};
  QStringList tagged;
  for (const auto& r : Reporting::CashFlowDetailRows(*db, byTag).rows)
    tagged << r.type + u'|' + r.category + u'|' + QString::number(r.amount);
  tagged.sort();
  EXPECT_EQ(tagged, (QStringList{QStringLiteral("One|Food:Groceries:Organic|-5"),
                                 QStringLiteral("One|Food:Groceries|-12.5"),
                                 QStringLiteral("Two|Food:Groceries:Organic|-5"),
                                 QStringLiteral("Two|Food:Groceries|-30")}));
}

TEST_F(CashFlowSummaryTest, detailCsvAndPreviewByParentAndPayee) {
  ReportKit::PreviewCC preview;
  QString csv;
  Reporting::SummaryRequest r = request(1);
  r.name = QStringLiteral("Where \"it\" went");
  Reporting::CashFlowDetailReport(r, context(&preview), false, &csv);
  const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Category,Subcategory,Date,Payee,Memo,Account,#,Amount"));
  // Food's rows by date with their subtotal (the transfer between Checking and Savings stays
  // inside the report); the total rows are not in the text.
  EXPECT_EQ(lines[1], QStringLiteral("\"Food\",\"Food\",\"3/5/2024\",\"\",\"\",\"Odd\",\"\",\"-7\""));
  EXPECT_TRUE(lines.contains(QStringLiteral(",,,,,,Subtotal,\"-54.5\"")));
  EXPECT_FALSE(csv.contains(QStringLiteral("Total income")));
  const QStringList shown = shownTexts(preview);
  for (const char* t : {"Where \"it\" went", "3/1/2024 to 3/31/2024", "Groceries", "Food",
                        " Total income", "$ 1,000.00", "$ -54.50"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(t)))
        << t << " in " << shown.join(u'|').toStdString();

  // By payee the payee and category captions change places, and the parent column is hidden.
  Reporting::CashFlowDetailReport(request(2), context(&preview), false, &csv);
  EXPECT_TRUE(csv.startsWith(QStringLiteral("Payee,Date,Category,Memo,Account,#,Amount\n")));
  EXPECT_TRUE(csv.contains(QStringLiteral("\"Grocer\",\"3/1/2024\",\"Food:Groceries\"")))
      << csv.toStdString();
  const QJsonObject json = preview.json();
  for (const QJsonValue band : json.value(QStringLiteral("Bands")).toArray())
    for (const QJsonValue item : band.toObject().value(QStringLiteral("Items")).toArray())
      if (item.toObject().value(QStringLiteral("uid")) ==
          QStringLiteral("CashFlowDetail.Category1")) {
        EXPECT_EQ(item.toObject().value(QStringLiteral("visible")), QStringLiteral("false"));
      }
  const QString text = Reporting::TemplateText(Reporting::Templates::CashFlowDetail());
  EXPECT_LT(text.indexOf(QStringLiteral("\"data\":\"Payee\"")),
            text.indexOf(QStringLiteral("\"data\":\"Category\"")));
  const QString patched =
      Reporting::PatchDetailTemplate(text, 2, QStringLiteral("2024-03-01:2024-03-31"),
                                     QStringLiteral("T"), 2, QString(), QString(), false);
  EXPECT_LT(patched.indexOf(QStringLiteral("\"data\":\"Category\"")),
            patched.indexOf(QStringLiteral("\"data\":\"Payee\"")));
}

// The detail's spreadsheet holds each entry and each parent's subtotal as the report shows
// them: the half cents of the Euro account rounded half away from zero to the base currency's
// places, also where it has none.
TEST_F(CashFlowSummaryTest, theDetailCsvWritesEachAmountRoundedAsTheReportShowsIt) {
  const Reporting::SummaryRequest r = halfCents(1);
  const struct {
    int decimals;
    QString tips, fuel, toll, travel, travelSum;
    const char* shown[3];  // the same figures as the preview shows them
  } cases[] = {
      {2, "0.17", "-1.01", "-0.01", "-10", "-11.01", {"$ 0.17", "$ -1.01", "$ -0.01"}},
      {0, "0", "-1", "0", "-10", "-11", {"$ 0", "$ -1", "$ -10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimals);
    ReportKit::PreviewCC preview;
    QString csv;
    Reporting::CashFlowDetailReport(r, withBaseDecimals(c.decimals, preview), false, &csv);
    const auto line = [](const char* category, const char* sub, const char* day,
                         const char* account, const QString& amount) {
      return QStringLiteral("\"%1\",\"%2\",\"%3\",\"\",\"\",\"%4\",\"\",\"%5\"\n")
          .arg(QString::fromUtf8(category), QString::fromUtf8(sub), QString::fromUtf8(day),
               QString::fromUtf8(account), amount);
    };
    const auto subtotal = [](const QString& amount) {
      return QStringLiteral(",,,,,,Subtotal,\"%1\"\n").arg(amount);
    };
    EXPECT_EQ(csv, QStringLiteral("Category,Subcategory,Date,Payee,Memo,Account,#,Amount\n") +
                       line("Tips", "Tips", "3/7/2024", "Euro", c.tips) + subtotal(c.tips) +
                       line("Travel", "Fuel", "3/5/2024", "Euro", c.fuel) +
                       line("Travel", "Toll", "3/6/2024", "Euro", c.toll) +
                       line("Travel", "Travel", "3/8/2024", "Checking", c.travel) +
                       subtotal(c.travelSum));
    const QStringList shown = shownTexts(preview);
    for (const char* t : c.shown)
      EXPECT_TRUE(shown.contains(QString::fromUtf8(t)))
          << t << " in " << shown.join(u'|').toStdString();
  }
}

// The CSV made from the rows before staging is the one read back from the staged table, in
// every grouping: case-blind ASCII keys only, code point order beyond ASCII (characters above
// U+FFFF after U+E000...U+FFFF), ties down to the staging order.
TEST_F(CashFlowSummaryTest, detailCsvFromTheRowsEqualsTheCsvOfTheStagedTable) {
  Reporting::DetailRows rows = Reporting::CashFlowDetailRows(*db, request(1));
  const auto add = [&](const char* type, const char* category, const char* sub, const char* date,
                       const char* payee, const char* memo, double amount) {
    Reporting::DetailRow r;
    r.type = QString::fromUtf8(type);
    r.category = r.categorySort = QString::fromUtf8(category);
    r.subCategory = QString::fromUtf8(sub);
    r.dateValue = QString::fromUtf8(date);
    r.dateDisplay = r.dateValue.left(10);
    r.payee = QString::fromUtf8(payee);
    r.memo = QString::fromUtf8(memo);
    r.amount = amount;
    r.accountName = QStringLiteral("Checking");
    rows.rows.insert(rows.rows.begin() + 2, r);
  };
  add("Expense", "food", "food", "2024-03-02", "b", "", -1);
  add("Expense", "Food", "Food", "2024-03-02", "a", "", -2);
  add("Expense", "\xC3\xA9picerie", "x", "2024-03-02", "", "", -3);  // é: not folded
  add("Expense", "Zoo", "zoo", "2024-03-02 10:00:00", "", "", -4);
  add("expense", "\xEF\xBC\xA1", "x", "2024-03-01", "", "", -5);      // U+FF21
  add("Expense", "\xF0\x9F\x98\x80", "x", "2024-03-01", "", "", -6);  // U+1F600
  add("Expense", "Food", "Food", "2024-03-02", "a", "", -2);          // a full tie
  add("Expense", "Food", "Food", "2024-03-02", "a", "", -2.5);
  // Texts a spreadsheet could take for formulas, quotes, and amounts of every form.
  add("Expense", "Food", "Food", "2024-03-03", "@home", "=SUM(A1)", 0.00001);
  add("Expense", "Food", "Food", "2024-03-03", "+x", "say \"hi\"", -1234567.125);
  add("Expense", "Food", "Food", "2024-03-03", "-5", "-5 EUR", 1e15);
  // Zero of either sign, a row with no texts, a number in the memo column.
  add("Expense", "Food", "Food", "2024-03-03", "", "", -0.0);
  rows.rows[2].income = 0.0;
  rows.rows[3].expense = -0.0;
  rows.rows[4].transactionId = QStringLiteral("17");
  add("", "", "", "", "", "", 0);
  for (const int subtotal : {0, 1, 2, 3}) {
    Reporting::StageCashFlowDetail(rows, staging.get());
    EXPECT_EQ(Reporting::DetailCSV(rows, subtotal, 2), Reporting::DetailCSV(*staging, subtotal, 2))
        << subtotal;
    // The rows the kit is given in memory are the ones it reads back from the staged table,
    // cell for cell: the same kinds, values and column names, also when the table is written
    // in parts on several threads (the parts' first rows inside a group).
    ReportKit::DBWrapper wrapper;
    wrapper.SQLiteDB(staging.get());
    const auto read = wrapper.run(
        {QStringLiteral("Rows"), QStringLiteral("CashFlowDetail"), Reporting::DetailQuerySQL()});
    for (const size_t threadsFrom : {Platform::kThreadsPayFrom, size_t(1)}) {
      Platform::SliceFrom = threadsFrom;
      const auto made = Reporting::DetailTable(rows);
      Platform::SliceFrom = Platform::kThreadsPayFrom;
      ASSERT_EQ(made->columns(), read->columns());
      ASSERT_EQ(made->rowCount(), read->rowCount());
      for (int row = 0; row < read->rowCount(); ++row)
        for (int c = 0; c < read->columnCount(); ++c) {
          const QVariant a = made->value(row, c), b = read->value(row, c);
          EXPECT_EQ(a.typeId(), b.typeId()) << row << " " << c << " " << threadsFrom;
          EXPECT_EQ(a, b) << row << " " << c << " " << a.toString().toStdString();
          EXPECT_EQ(std::signbit(a.toDouble()), std::signbit(b.toDouble())) << row << " " << c;
          if (row > 0) {
            EXPECT_EQ(made->sameValue(row - 1, row, c), read->sameValue(row - 1, row, c))
                << row << " " << c;
          }
        }
    }
    // Staged in the order the kit lists them: sorting as the kit once did leaves them in place.
    QStringList ids;
    for (int i = 1; i <= int(rows.rows.size()); ++i) ids << QString::number(i);
    EXPECT_EQ(staged(QStringLiteral("SELECT rowid FROM CashFlowDetail ORDER BY Upper(Type), "
                                    "Upper(CategorySort), Upper(SubCategory), DateValue, rowid")),
              ids)
        << subtotal;
  }
}

// ---- The transaction history --------------------------------------------------------------

TEST_F(CashFlowSummaryTest, historyRowsRunOneBalanceByDateRowByRow) {
  exec(QStringLiteral("UPDATE Transactions SET Status = 2 WHERE ID = ?"), {t1});
  exec(QStringLiteral("UPDATE Transactions SET Status = 1 WHERE CategoryID = ?"), {salary});
  Reporting::SummaryRequest r = request(0);
  r.accounts = {checking};
  const auto history = Reporting::TransactionHistoryRows(*db, r);
  QStringList rows;
  for (const auto& row : history.rows)
    rows << QStringList{row.dateValue, row.category, row.tags,   row.amount,
                        row.balance,   row.c,        row.account}
                .join(u'|');
  // The split transaction's two lines each show the balance after their own row.
  EXPECT_EQ(rows, (QStringList{
                      QStringLiteral("2024-03-01|Food:Groceries|One|$ -12.50|$ -12.50|R|Checking"),
                      QStringLiteral("2024-03-10|Food:Groceries|Split|$ -30.00|$ -42.50||Checking"),
                      QStringLiteral("2024-03-10|Tax|Split|$ -20.00|$ -62.50||Checking"),
                      QStringLiteral("2024-03-20|Savings||$ -200.00|$ -262.50||Checking"),
                      QStringLiteral("2024-03-31|Salary||$ 1,000.00|$ 737.50|C|Checking")}));

  // Over all dates the closing balance is the account's (a transfer is one row, on its side).
  exec(QStringLiteral("DELETE FROM Transactions WHERE AccountID = ? AND CategoryID = ?"),
       {savings, checking});
  r.dateRanges = {QStringLiteral("1800-01-01:2099-12-31")};
  EXPECT_EQ(Reporting::TransactionHistoryRows(*db, r).closingBalance,
            db->GetAccountBalance(checking, false));

  ReportKit::PreviewCC preview;
  QString csv;
  Reporting::TransactionHistoryReport(r, context(&preview), false, &csv);
  const QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.first(), QStringLiteral("Date,#,Payee,Memo,Category,Tag,Amount,Total,C,Account"));
  EXPECT_EQ(lines[1], QStringLiteral("\"3/1/2024\",\"\",\"Grocer\",\"fresh: greens\","
                                     "\"Food:Groceries\",\"One\",\"$ -12.50\",\"$ -12.50\","
                                     "\"R\",\"Checking\""));
  EXPECT_EQ(lines.size(), 7);
  const QStringList shown = shownTexts(preview);
  for (const char* t : {"Transaction history", "1/1/1800 to 12/31/2099", "Grocer", "Split",
                        "$ 687.50", "Total", "Tags"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(t)))
        << t << " in " << shown.join(u'|').toStdString();
}

// ---- The date comparison -------------------------------------------------------------------

TEST_F(CashFlowSummaryTest, comparisonPutsEachPeriodInItsColumnWithTotalsAndCaptions) {
  Reporting::SummaryRequest r = request(0);
  r.categories = {groceries, salary, organic, checking};
  r.dateRanges = {QStringLiteral("2024-03-16:2024-03-31"), QStringLiteral("2024-03-01:2024-03-15")};
  const auto two = Reporting::DateComparisonRows(*db, r);
  QStringList rows;
  for (const auto& row : two.rows)
    rows << row.category + u'|' + row.shown[0] + u'|' + row.shown[1] + u'|' +
                (row.shown.size() > 2 ? row.shown[2] : QStringLiteral("-")) + u'|' + row.total +
                u'|' + row.tags[0];
  // Two periods: the earlier first, the total their difference; the total row's third column
  // stays empty; organic (a foreign-currency row of the first half); the transfer between
  // Checking and Savings stays inside the report.
  const QString first = QStringLiteral(";2024-03-01:2024-03-15");
  EXPECT_EQ(rows,
            (QStringList{
                QStringLiteral("Food:Groceries|-42.50|0.00|-|$ 42.50|") + n(groceries) + first,
                QStringLiteral("Salary|0.00|1,000.00|-|$ 1,000.00|") + n(salary) + first,
                QStringLiteral("Food:Groceries:Organic|-5.00|0.00|-|$ 5.00|") + n(organic) + first,
                QStringLiteral("Total|-47.50|1,000.00||$ 1,047.50|-1")}));
  EXPECT_EQ(two.captions, (QStringList{QStringLiteral("3/1/2024 - 3/15/2024"),
                                       QStringLiteral("3/16/2024 - 3/31/2024")}));
  EXPECT_EQ(two.totalCaption, QStringLiteral("Difference"));

  // Whole months get their names, each column its own; a row without amounts is left out.
  r.dateRanges = {QStringLiteral("2024-04-01:2024-04-30"), QStringLiteral("2024-03-01:2024-03-31"),
                  QStringLiteral("2024-02-01:2024-02-29")};
  r.categories = {food, tax};
  auto months = Reporting::DateComparisonRows(*db, r);
  EXPECT_EQ(months.captions,
            (QStringList{QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr")}));
  ASSERT_EQ(months.rows.size(), 3u);
  EXPECT_EQ(months.rows[0].shown, (std::vector<QString>{"0.00", "-7.00", "-50.00"}));
  EXPECT_EQ(months.rows[0].total, QStringLiteral("$ -57.00"));
  EXPECT_EQ(months.rows[2].total, QStringLiteral("$ -77.00"));
  r.categories = {salary};
  r.dateRanges = {QStringLiteral("2024-02-01:2024-02-29")};
  EXPECT_TRUE(Reporting::DateComparisonRows(*db, r).rows.empty());
  // A category chosen twice is one row; a month so far goes by its name, other ranges by dates.
  r.categories = {tax, tax};
  r.dateRanges = {QStringLiteral("2024-03-01:2024-03-12")};
  months = Reporting::DateComparisonRows(*db, r);
  EXPECT_EQ(months.rows.size(), 1u);
  EXPECT_EQ(months.captions, QStringList{QStringLiteral("Mar")});
  EXPECT_EQ(Reporting::ComparisonCaption(QStringLiteral("2024-03-05:2024-04-04"), false),
            QStringLiteral("3/5/2024 - 4/4/2024"));

  for (const auto& [columns, file] :
       std::vector<std::pair<int, QString>>{{1, "Comparison Report 3.zuzoro_report"},
                                            {3, "Comparison Report 3.zuzoro_report"},
                                            {4, "Comparison Report 6.zuzoro_report"},
                                            {9, "Comparison Report 9.zuzoro_report"},
                                            {10, "Comparison Report.zuzoro_report"}}) {
    EXPECT_EQ(Reporting::ComparisonTemplateFor(columns), file);
    const QString text = Reporting::TemplateText(file);
    EXPECT_EQ(text.count(QStringLiteral("\"data\":\"[F")), file.contains(u'3')   ? 3
                                                           : file.contains(u'6') ? 6
                                                           : file.contains(u'9') ? 9
                                                                                 : 12);
    EXPECT_EQ(text.count(QStringLiteral("\"data\":\"[total]\"")), 1);
  }

  // By payee the rows are the payees; the preview shows the captions, the CSV the rows.
  r = request(2);
  r.dateRanges = {QStringLiteral("2024-03-01:2024-03-31")};
  ReportKit::PreviewCC preview;
  QString csv;
  Reporting::DateComparisonReport(r, context(&preview), false, &csv);
  EXPECT_EQ(csv, QStringLiteral("Category,Mar,Total\n\"Grocer\",\"-12.50\",\"$ -12.50\"\n"));
  const QStringList shown = shownTexts(preview);
  for (const char* t : {"Date comparison", "Mar", "Total", "Grocer", "$ -12.50"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(t)))
        << t << " in " << shown.join(u'|').toStdString();
}

// The comparison's spreadsheet copies each figure as the report shows it: the half cents of the
// Euro account, and the total row's sum of them, rounded half away from zero to the base
// currency's places.
TEST_F(CashFlowSummaryTest, theComparisonCsvWritesEachAmountRoundedAsTheReportShowsIt) {
  const Reporting::SummaryRequest r = halfCents(0);
  const struct {
    int decimals;
    const char* csv;
  } cases[] = {
      // The grand total: -10 - 1.005 - 0.005 + 0.165 = -10.845.
      {2,
       "Category,Mar,Total\n\"Tips\",\"0.17\",\"$ 0.17\"\n\"Travel\",\"-10.00\",\"$ -10.00\"\n"
       "\"Travel:Fuel\",\"-1.01\",\"$ -1.01\"\n\"Travel:Toll\",\"-0.01\",\"$ -0.01\"\n"
       "\"Total\",\"-10.85\",\"$ -10.85\"\n"},
      {0,
       "Category,Mar,Total\n\"Tips\",\"0\",\"$ 0\"\n\"Travel\",\"-10\",\"$ -10\"\n"
       "\"Travel:Fuel\",\"-1\",\"$ -1\"\n\"Travel:Toll\",\"0\",\"$ 0\"\n"
       "\"Total\",\"-11\",\"$ -11\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decimals);
    ReportKit::PreviewCC preview;
    QString csv;
    Reporting::DateComparisonReport(r, withBaseDecimals(c.decimals, preview), false, &csv);
    EXPECT_EQ(csv, QString::fromUtf8(c.csv));
  }
}

TEST(ReportIdListTest, quotesEachIdInOrder) {
  EXPECT_EQ(Reporting::ReportIdList({}), QString());
  EXPECT_EQ(Reporting::ReportIdList({5}), QStringLiteral("'5'"));
  EXPECT_EQ(Reporting::ReportIdList({3, 3, -1}), QStringLiteral("'3', '3', '-1'"));
}

}  // namespace
