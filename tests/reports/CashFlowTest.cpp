// The cash-flow engine over one small file: filters by date, account, payee, category, tax flag
// and tag; keys by category, parent, payee and tag; split lines, both sides of a transfer,
// foreign and rate-less currencies; the detail records and their line texts.
#include <gtest/gtest.h>

#include <map>

#include "ReportTestSupport.h"
#include "reports/CashFlow.h"

namespace {

using Platform::Currency;
using Reporting::CashFlowQuery;
using Reporting::CashFlowResult;

class CashFlowTest : public ReportTest::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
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

TEST_F(CashFlowTest, aFailingQueryRaisesToTheCaller) {
  exec(QStringLiteral("DROP TABLE Splits"));
  EXPECT_THROW(Reporting::DetermineCashFlow(*db, march()), Data::CWDatabaseException);
}

TEST(ReportIdListTest, quotesEachIdInOrder) {
  EXPECT_EQ(Reporting::ReportIdList({}), QString());
  EXPECT_EQ(Reporting::ReportIdList({5}), QStringLiteral("'5'"));
  EXPECT_EQ(Reporting::ReportIdList({3, 3, -1}), QStringLiteral("'3', '3', '-1'"));
}

}  // namespace
