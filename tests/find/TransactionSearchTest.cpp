// The transaction search on a small data file: which rows each criterion finds, how each row
// reads from the account it is seen from, and the total in the base currency.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QVariantMap>
#include <cstring>

#include "TestSupport.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "find/FoundListBox.h"
#include "find/FoundRows.h"
#include "ui/DateTexts.h"
#include "find/TransactionSearch.h"

using Find::CriteriaProblem;
using Find::FoundKind;
using Find::SearchCriteria;
using Platform::Currency;

namespace {

Currency money(double v) { return Currency::fromDouble(v); }

// Checking and Savings in dollars (the base currency), Euro in euros at 0.5 to the dollar.
// Food > Groceries > Snacks, Household. Transactions, all in 2025:
//   T1 01-10 Checking, Acme Market, Groceries, -12.50, memo "weekly", number "a-1", tags 1+2
//   T2 01-12 Checking, Bob's Diner, Snacks, -5.00, tag 1 twice
//   T3 01-15 Checking, Acme Market, split -100: Groceries 60 "food part", Household 40 "soap"
//        (the soap line tagged 1+2)
//   T4 01-20 Checking to Savings, -100, cleared in Checking, uncleared in Savings
//   T5 01-25 Checking to Euro, -100 dollars at rate 0.5 (50 euros), cleared in Euro
//   T6 02-01 Checking, 100% Juice, split -50: to Savings 30, Household 20
//   T7 02-05 Euro, Food, -50 euros (100 dollars)
class TransactionSearchTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(tempPath(QStringLiteral("find.cwd")));
    ASSERT_TRUE(db->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    insert("Currencies", {{"ID", 1},
                          {"Code", "USD"},
                          {"Prefix", "$"},
                          {"Decimals", 2},
                          {"Rate", 1.0},
                          {"BaseCurrency", true}});
    insert("Currencies", {{"ID", 2},
                          {"Code", "EUR"},
                          {"Suffix", "EUR"},
                          {"Decimals", 2},
                          {"Rate", 0.5},
                          {"BaseCurrency", false}});
    insert("Accounts", {{"ID", 1}, {"Name", "Checking"}, {"Type", 0}, {"CurrencyID", 1}});
    insert("Accounts", {{"ID", 2}, {"Name", "Savings"}, {"Type", 0}, {"CurrencyID", 1}});
    insert("Accounts", {{"ID", 3}, {"Name", "Euro"}, {"Type", 0}, {"CurrencyID", 2}});
    insert("Accounts", {{"ID", 10}, {"Name", "Food"}, {"Type", 10}, {"ParentCategoryID", 0}});
    insert("Accounts", {{"ID", 11}, {"Name", "Groceries"}, {"Type", 10}, {"ParentCategoryID", 10}});
    insert("Accounts", {{"ID", 12}, {"Name", "Snacks"}, {"Type", 10}, {"ParentCategoryID", 11}});
    insert("Accounts", {{"ID", 13}, {"Name", "Household"}, {"Type", 10}, {"ParentCategoryID", 0}});
    insert("Payees", {{"ID", 1}, {"Name", "Acme Market"}});
    insert("Payees", {{"ID", 2}, {"Name", "Bob's Diner"}});
    insert("Payees", {{"ID", 3}, {"Name", "100% Juice"}});
    tx(1, 1, "2025-01-10", 1, 11, 12.5, {{"Memo", "weekly"}, {"Number", "a-1"}, {"Status", 1}});
    tx(2, 1, "2025-01-12", 2, 12, 5, {{"Status", 0}});
    tx(3, 1, "2025-01-15", 1, {}, 100, {{"Status", 0}});
    split(1, 3, 11, 60, "food part");
    split(2, 3, 13, 40, "soap");
    // Entered in the program: no number is stored as an empty text, not as NULL.
    tx(4, 1, "2025-01-20", 0, 2, 100, {{"Status", 1}, {"Status2", 0}, {"Number", ""}});
    tx(5, 1, "2025-01-25", 0, 3, 100, {{"Rate", 0.5}, {"Status", 0}, {"Status2", 1}});
    tx(6, 1, "2025-02-01", 3, {}, 50, {{"Status", 0}});
    split(3, 6, 2, 30, {});
    split(4, 6, 13, 20, {});
    tx(7, 3, "2025-02-05", 0, 10, 50, {{"Status", 1}});
    insert("TransactionTags", {{"TagID", 1}, {"TransactionID", 1}});
    insert("TransactionTags", {{"TagID", 2}, {"TransactionID", 1}});
    insert("TransactionTags", {{"TagID", 1}, {"TransactionID", 2}});
    insert("TransactionTags", {{"TagID", 1}, {"TransactionID", 2}});
    insert("TransactionTags", {{"TagID", 1}, {"SplitID", 2}});
    insert("TransactionTags", {{"TagID", 2}, {"SplitID", 2}});
  }

  void insert(const char* table, const QVariantMap& values) {
    Platform::DatabaseRecord record;
    for (auto it = values.begin(); it != values.end(); ++it) record.set(it.key(), it.value());
    db->InsertRecordSafe(QString::fromLatin1(table), record, false);
  }
  void tx(qint64 id, qint64 account, const char* date, qint64 payee, QVariant category,
          double withdrawal, QVariantMap more) {
    more.insert({{"ID", id},
                 {"AccountID", account},
                 {"TransactionDate", date},
                 {"PayeeID", payee},
                 {"CategoryID", category},
                 {"Withdrawal", withdrawal}});
    insert("Transactions", more);
  }
  void split(qint64 id, qint64 transaction, qint64 category, double withdrawal, QVariant memo) {
    insert("Splits", {{"ID", id},
                      {"TransactionID", transaction},
                      {"CategoryID", category},
                      {"Withdrawal", withdrawal},
                      {"Memo", memo},
                      {"Status", 0}});
  }

  Find::SearchResult find(const SearchCriteria& c) { return Find::searchTransactions(*db, c); }

  // Rows as "kind transaction/split seen-from amount".
  static QStringList table(const Find::SearchResult& r) {
    QStringList out;
    for (const Find::FoundRow& row : r.rows) {
      const char* kind = row.kind == FoundKind::Transaction    ? "T"
                         : row.kind == FoundKind::SplitLine    ? "S"
                         : row.kind == FoundKind::TransferSide ? "XT"
                                                               : "XS";
      out << QStringLiteral("%1 %2/%3 @%4 %5")
                 .arg(QLatin1String(kind))
                 .arg(row.transactionId)
                 .arg(row.splitId)
                 .arg(row.accountId)
                 .arg(row.amount ? row.amount->toDouble() : 0.0);
    }
    return out;
  }

  static SearchCriteria year() {
    SearchCriteria c;
    c.dates = SearchCriteria::Dates{QDate(2025, 1, 1), QDate(2025, 12, 31)};
    return c;
  }

  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(TransactionSearchTest, DateRangeListsEveryRowOnceAndTransfersCancelInTheTotal) {
  const Find::SearchResult r = find(year());
  // Newest first; on one day the direct row comes before the transfer side.
  EXPECT_EQ(table(r), QStringList({"T 7/0 @3 -50", "T 6/0 @1 -50", "XS 6/3 @2 30", "T 5/0 @1 -100",
                                   "XT 5/0 @3 50", "T 4/0 @1 -100", "XT 4/0 @2 100",
                                   "T 3/0 @1 -100", "T 2/0 @1 -5", "T 1/0 @1 -12.5"}));
  // Only money that left the accounts counts: 12.50 + 5 + 100 + 20 + 100 (50 euros).
  EXPECT_EQ(r.total, money(-237.5));
}

TEST_F(TransactionSearchTest, RowsReadAsTheirAccountSeesThem) {
  const Find::SearchResult r = find(year());
  const auto row = [&](FoundKind kind, qint64 id) {
    for (const Find::FoundRow& x : r.rows)
      if (x.kind == kind && x.transactionId == id) return x;
    ADD_FAILURE() << "no row for " << id;
    return Find::FoundRow{};
  };
  const Find::FoundRow split = row(FoundKind::Transaction, 3);
  EXPECT_EQ(split.category, "Split");
  EXPECT_EQ(split.payee, "Acme Market");
  EXPECT_EQ(split.account, "Checking");

  // The direct side of a currency transfer keeps its own dollars; the euro side gets the rate.
  const Find::FoundRow dollars = row(FoundKind::Transaction, 5);
  EXPECT_EQ(dollars.category, "Euro");
  EXPECT_EQ(dollars.currencyId, 1);
  const Find::FoundRow euros = row(FoundKind::TransferSide, 5);
  EXPECT_EQ(euros.category, "Checking");
  EXPECT_EQ(euros.account, "Euro");
  EXPECT_EQ(euros.recordingAccountId, 1);
  EXPECT_EQ(euros.currencyId, 2);
  EXPECT_TRUE(euros.amountText().contains("EUR")) << euros.amountText().toStdString();
  EXPECT_FALSE(euros.amountText().contains("$")) << euros.amountText().toStdString();
  EXPECT_FALSE(euros.amountText().contains("-")) << euros.amountText().toStdString();

  const Find::FoundRow line = row(FoundKind::TransferSideSplit, 6);
  EXPECT_EQ(line.account, "Savings");
  EXPECT_EQ(line.category, "Checking");
  EXPECT_EQ(line.payee, "100% Juice");
}

TEST_F(TransactionSearchTest, CategoryTakesDirectSubcategoriesAndSplitLines) {
  struct Case {
    qint64 category;
    QStringList rows;
    double total;
  };
  const Case cases[] = {
      // Snacks is a grandchild of Food and stays out.
      {10, {"T 7/0 @3 -50", "S 3/1 @1 -60", "T 1/0 @1 -12.5"}, -172.5},
      {11, {"S 3/1 @1 -60", "T 2/0 @1 -5", "T 1/0 @1 -12.5"}, -77.5},
      // Savings as the "category" of a transfer: the transfer and the split line into it, and
      // rows recorded in Savings as their other side sees them (there are none).
      {2, {"S 6/3 @1 -30", "T 4/0 @1 -100"}, -130},
  };
  for (const Case& c : cases) {
    SearchCriteria k;
    k.category = SearchCriteria::Category{c.category, false};
    const Find::SearchResult r = find(k);
    EXPECT_EQ(table(r), c.rows) << c.category;
    EXPECT_EQ(r.total, money(c.total)) << c.category;
  }
  SearchCriteria k;
  k.category = SearchCriteria::Category{11, false};
  const Find::SearchResult r = find(k);
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].category, "Food:Groceries");
  EXPECT_EQ(r.rows[0].memo, "food part");
}

TEST_F(TransactionSearchTest, AccountFindsTransfersIntoItAsItSeesThem) {
  SearchCriteria k;
  k.accountId = 2;
  const Find::SearchResult r = find(k);
  EXPECT_EQ(table(r), QStringList({"XS 6/3 @2 30", "XT 4/0 @2 100"}));
  for (const Find::FoundRow& row : r.rows) EXPECT_EQ(row.account, "Savings");
  EXPECT_EQ(r.total, money(130));
  // The account's own rows: a split transaction once, as its own row, never its lines.
  k.accountId = 1;
  EXPECT_EQ(table(find(k)), QStringList({"T 6/0 @1 -50", "T 5/0 @1 -100", "T 4/0 @1 -100",
                                         "T 3/0 @1 -100", "T 2/0 @1 -5", "T 1/0 @1 -12.5"}));
}

TEST_F(TransactionSearchTest, StatusIsTestedOnTheSideEachRowIsSeenFrom) {
  SearchCriteria k;
  k.status = std::optional<int>(0);
  const Find::SearchResult r = find(k);
  // The Savings side of T4 is uncleared although Checking cleared it; T5's Euro side is cleared.
  EXPECT_EQ(table(r), QStringList({"T 6/0 @1 -50", "T 5/0 @1 -100", "XT 4/0 @2 100",
                                   "T 3/0 @1 -100", "T 2/0 @1 -5"}));
  EXPECT_EQ(r.total, money(-155));
}

TEST_F(TransactionSearchTest, TextsAreBoundAndKeepTheirWildcards) {
  struct Case {
    const char* name;
    std::function<void(SearchCriteria&)> set;
    QStringList rows;
  };
  const Case cases[] = {
      {"quote",
       [](SearchCriteria& k) {
         k.payee = SearchCriteria::Payee{"Bob's", false};
       },
       {"T 2/0 @1 -5"}},
      {"underscore",
       [](SearchCriteria& k) {
         k.payee = SearchCriteria::Payee{"b_b", false};
       },
       {"T 2/0 @1 -5"}},
      {"percent",
       [](SearchCriteria& k) {
         k.payee = SearchCriteria::Payee{"100%", false};
       },
       {"T 6/0 @1 -50", "XS 6/3 @2 30"}},
      {"injection",
       [](SearchCriteria& k) {
         k.payee = SearchCriteria::Payee{"x') OR 1=1 --", false};
       },
       {}},
      {"no payee",
       [](SearchCriteria& k) {
         k.payee = SearchCriteria::Payee{"Nobody", false};
       },
       {}},
      {"blank payee",
       [](SearchCriteria& k) {
         k.payee = SearchCriteria::Payee{"<Blank>", true};
       },
       {"T 7/0 @3 -50", "T 5/0 @1 -100", "T 4/0 @1 -100"}},
      {"number",
       [](SearchCriteria& k) { k.number = QStringLiteral("  A-1 "); },
       {"T 1/0 @1 -12.5"}},
      // A blank number finds the rows without one, however the file holds "none".
      {"blank number",
       [](SearchCriteria& k) {
         k.number = QStringLiteral("  ");
         k.payee = SearchCriteria::Payee{"<Blank>", true};
       },
       {"T 7/0 @3 -50", "T 5/0 @1 -100", "T 4/0 @1 -100"}},
      {"memo of a line",
       [](SearchCriteria& k) { k.memo = QStringLiteral("SOAP"); },
       {"S 3/2 @1 -40"}},
      {"memo quote", [](SearchCriteria& k) { k.memo = QStringLiteral("it's"); }, {}},
  };
  for (const Case& c : cases) {
    SearchCriteria k;
    c.set(k);
    const Find::SearchResult r = find(k);
    EXPECT_EQ(r.problem, CriteriaProblem::None) << c.name;
    EXPECT_EQ(table(r), c.rows) << c.name;
  }
}

TEST_F(TransactionSearchTest, TagsMustAllBeCarriedByTheRowItself) {
  SearchCriteria k;
  k.tagIds = QList<qint64>{1, 2};
  const Find::SearchResult r = find(k);
  // T2 carries tag 1 twice and not tag 2.
  EXPECT_EQ(table(r), QStringList({"S 3/2 @1 -40", "T 1/0 @1 -12.5"}));
  EXPECT_EQ(r.total, money(-52.5));
}

TEST_F(TransactionSearchTest, AmountRangesByType) {
  SearchCriteria k;
  k.amount = SearchCriteria::Amount{money(0), money(50), true};
  Find::SearchResult r = find(k);
  EXPECT_EQ(table(r), QStringList({"T 7/0 @3 -50", "T 6/0 @1 -50", "S 3/2 @1 -40", "T 2/0 @1 -5",
                                   "T 1/0 @1 -12.5"}));
  EXPECT_EQ(r.total, money(-207.5));

  // Deposits into the other side are the withdrawals of the recording side.
  k.amount = SearchCriteria::Amount{money(0), money(200), false};
  r = find(k);
  EXPECT_EQ(table(r), QStringList({"XS 6/3 @2 30", "XT 5/0 @3 50", "XT 4/0 @2 100"}));
  EXPECT_EQ(r.total, money(230));

  // A single amount; zero to zero finds zero amounts only.
  k.amount = SearchCriteria::Amount{money(12.5), std::nullopt, true};
  EXPECT_EQ(table(find(k)), QStringList({"T 1/0 @1 -12.5"}));
  k.amount = SearchCriteria::Amount{money(0), money(0), true};
  EXPECT_TRUE(find(k).rows.empty());
}

TEST_F(TransactionSearchTest, CriteriaAreCheckedInOrder) {
  struct Case {
    const char* name;
    std::function<void(SearchCriteria&)> set;
    CriteriaProblem problem;
    QString message;
  };
  const Case cases[] = {
      {"nothing", [](SearchCriteria&) {}, CriteriaProblem::NothingChosen, "Find cannot be blank"},
      {"category", [](SearchCriteria& k) { k.category = SearchCriteria::Category{}; },
       CriteriaProblem::CategoryBlank, "Category cannot be blank"},
      {"payee before tags",
       [](SearchCriteria& k) {
         k.payee = SearchCriteria::Payee{};
         k.tagIds = QList<qint64>{};
       },
       CriteriaProblem::PayeeBlank, "Payee cannot be blank"},
      {"tags", [](SearchCriteria& k) { k.tagIds = QList<qint64>{}; }, CriteriaProblem::TagsBlank,
       "Tags cannot be blank"},
      {"status", [](SearchCriteria& k) { k.status = std::optional<int>(); },
       CriteriaProblem::NoStatus,
       "Please choose one of the status options: Cleared, Uncleared, Reconciled"},
      {"dates",
       [](SearchCriteria& k) {
         k.dates = SearchCriteria::Dates{QDate(2025, 1, 2), QDate(2025, 1, 1)};
       },
       CriteriaProblem::EndBeforeStart, "End date can’t be before start date"},
      {"amounts",
       [](SearchCriteria& k) {
         k.amount = SearchCriteria::Amount{money(-60), money(50), true};
       },
       CriteriaProblem::AmountRange, "Amount start range can’t be greater than end range."},
      {"same day",
       [](SearchCriteria& k) {
         k.dates = SearchCriteria::Dates{QDate(2025, 1, 10), QDate(2025, 1, 10)};
       },
       CriteriaProblem::None, ""},
      {"negative start",
       [](SearchCriteria& k) {
         k.amount = SearchCriteria::Amount{money(-40), money(50), true};
       },
       CriteriaProblem::None, ""},
  };
  for (const Case& c : cases) {
    SearchCriteria k;
    c.set(k);
    EXPECT_EQ(Find::checkCriteria(k), c.problem) << c.name;
    EXPECT_EQ(Find::problemMessage(c.problem), c.message) << c.name;
    if (c.problem != CriteriaProblem::None) {
      EXPECT_TRUE(find(k).rows.empty()) << c.name;
    }
  }
  SearchCriteria day;
  day.dates = SearchCriteria::Dates{QDate(2025, 1, 10), QDate(2025, 1, 10)};
  EXPECT_EQ(table(find(day)), QStringList({"T 1/0 @1 -12.5"}));
}

TEST_F(TransactionSearchTest, aLongResultIsNewestFirstAndKeepsTheFoundOrderWithinADay) {
  // 2,500 withdrawals of 7 from Savings on four days, every 700th with a date that is none.
  db->SQLExecuteSafe(
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE "
                     "i < 3500) INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                     "PayeeID, CategoryID, Withdrawal, Status) SELECT i, 2, CASE WHEN i % 700 "
                     "= 0 THEN 'unknown' ELSE '2025-03-0' || (i % 4 + 1) END, 2, 13, 7, 0 "
                     "FROM n"),
      Data::CommitFlag::No);
  SearchCriteria k;
  k.amount = SearchCriteria::Amount{money(7), std::nullopt, true};
  const Find::SearchResult r = find(k);

  QList<qint64> expected;
  for (int day = 4; day >= 1; --day)
    for (qint64 id = 1001; id <= 3500; ++id)
      if (id % 700 != 0 && id % 4 + 1 == day) expected << id;
  for (qint64 id = 1001; id <= 3500; ++id)
    if (id % 700 == 0) expected << id;
  QList<qint64> ids;
  for (const Find::FoundRow& row : r.rows) ids << row.transactionId;
  EXPECT_EQ(ids, expected);
  ASSERT_EQ(r.rows.size(), 2500u);
  EXPECT_EQ(r.rows.front().date, QDate(2025, 3, 4));
  EXPECT_EQ(r.rows.front().payee, "Bob's Diner");
  EXPECT_FALSE(r.rows.back().date.isValid());
  EXPECT_EQ(r.total, money(-17500));
}

TEST_F(TransactionSearchTest, aSearchOverAllDatesKeepsFewOfTheFilesPagesCached) {
  // Some 2,000 pages of rows, read on a connection with the program's own cache size.
  db->SQLExecuteSafe(
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE "
                     "i < 21000) INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                     "PayeeID, CategoryID, Withdrawal, Memo, Status) SELECT i, 1 + i % 3, "
                     "'2024-0' || (i % 9 + 1) || '-1' || (i % 10), 1, CASE WHEN i % 5 = 0 "
                     "THEN 2 ELSE 11 END, 3, printf('%.300c', 'm'), 0 FROM n"),
      Data::CommitFlag::No);
  db->SQLExecute(QStringLiteral("PRAGMA cache_size = 2000000"));
  sqlite3_db_release_memory(db->handle());
  SearchCriteria all;
  all.dates = SearchCriteria::Dates{QDate(1900, 1, 1), QDate(2100, 12, 31)};
  const Find::FoundSearch found = Find::searchTransactionsAsFound(*db, all);
  EXPECT_GT(found.table.values.size(), 20000u);
  int used = 0, highest = 0;
  sqlite3_db_status(db->handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
  // At most some hundreds of pages of 4 KiB, of the file's thousands.
  EXPECT_LT(used, 2 << 20) << "the search kept the pages it read";
  EXPECT_EQ(db->SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong(), 2000000);
}

TEST(FoundRowOrder, placesAreNewestFirstWithADaysRowsInTheListsOwnOrder) {
  Find::FoundTable table;
  const auto add = [&](qint64 day, qint32 transaction, qint32 split, FoundKind kind) {
    Find::FoundValue& v = table.values.emplace_back();
    table.setDay(v, day);
    v.transactionCode = transaction;
    v.kind = kind;
    table.setTexts(v, 0, 0, split);
  };
  add(5, 3, 0, FoundKind::Transaction);
  add(5, 1, 0, FoundKind::TransferSide);
  add(7, 2, 0, FoundKind::Transaction);
  add(5, 1, 0, FoundKind::Transaction);
  add(Find::FoundValue::kNoDay, 9, 0, FoundKind::Transaction);
  add(5, 1, 4, FoundKind::SplitLine);
  // Day 7, then day 5 by transaction, split line and kind, last the row without a date; the
  // same whether the places came by days (a search's order) or not.
  const std::vector<quint32> newest{2, 0, 5, 1, 3, 4};
  for (const std::vector<quint32>& from :
       {std::vector<quint32>{2, 0, 1, 3, 5, 4}, std::vector<quint32>{0, 1, 2, 3, 4, 5}}) {
    std::vector<quint32> places = from;
    Find::FoundListBox::sortByDate(table, places, true);
    EXPECT_EQ(places, newest);
    Find::FoundListBox::sortByDate(table, places, false);
    EXPECT_EQ(places, (std::vector<quint32>{4, 3, 1, 5, 0, 2}));
  }
}

// A split line's id is kept beside its row's texts: rows of every kind sharing a number and
// memo, and split lines sharing their texts, each read back its own, in the search's table and
// put in another whose texts lie at other places (a row read again after a change).
TEST(FoundTable, eachRowReadsItsOwnSplitLineNumberAndMemoWhereverItIsPut) {
  struct Case {
    FoundKind kind;
    const char* number;
    const char* memo;
    qint64 split;  // what the row says; rows of whole transactions keep none
  };
  const Case cases[] = {
      {FoundKind::Transaction, "101", "rent", 0},
      {FoundKind::SplitLine, "101", "rent", 7},
      {FoundKind::TransferSideSplit, "101", "rent", 7},
      {FoundKind::SplitLine, "101", "rent", 8},
      {FoundKind::TransferSide, "101", "rent", 0},
      {FoundKind::SplitLine, "", "", 9},
      {FoundKind::SplitLine, "", "", 0},
      {FoundKind::TransferSideSplit, "", "gift", qint64(9000000000)},
      {FoundKind::SplitLine, "ATM", "", -3},
  };
  Find::FoundTable found;
  for (const Case& c : cases) {
    Find::FoundValue& v = found.values.emplace_back();
    v.kind = c.kind;
    const quint32 number = found.textPlace(QString::fromUtf8(c.number));
    found.setTexts(v, number, found.textPlace(QString::fromUtf8(c.memo)), c.split);
  }
  found.doneAdding();
  Find::FoundTable other;
  other.textPlace(QStringLiteral("gift"));
  other.textPlace(QStringLiteral("elsewhere"));
  for (size_t i = 0; i < found.values.size(); ++i) other.put(other.values.size(), found, i);
  for (const Find::FoundTable* table : {&found, &other})
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(testing::Message() << (table == &found ? "found, row " : "put, row ") << i);
      const Find::FoundValue& v = table->values[i];
      EXPECT_EQ(v.kind, cases[i].kind);
      EXPECT_EQ(table->splitId(v), cases[i].split);
      EXPECT_EQ(table->number(v), QString::fromUtf8(cases[i].number));
      EXPECT_EQ(table->memo(v), QString::fromUtf8(cases[i].memo));
    }
}

// A row's day, amount and share of the total read back as set, in the table they were set in
// and put in another that already holds wide values of its own: each side of the line past
// which a day or an amount is kept apart from its row, a share that is not the amount's own
// value on amounts of both kinds, and no day or no amount.
TEST(FoundTable, eachRowReadsItsOwnDayAmountAndShareWhereverItIsPut) {
  const qint64 wideDay = Find::FoundTable::kWideDays, ownAmount = Find::FoundTable::kOwnAmount;
  struct Case {
    qint64 day;
    std::optional<qint64> count;
    double base;  // the share of the total
  };
  const std::vector<Case> cases{
      {QDate(2025, 3, 4).toJulianDay(), 123400, 12.34},
      {Find::FoundValue::kNoDay, std::nullopt, 0},
      {0, -ownAmount + 1, Currency::fromCount(-ownAmount + 1).toDouble()},
      {wideDay - 1, ownAmount, Currency::fromCount(ownAmount).toDouble()},
      {wideDay, 500000, 100.0},  // 50 euros counted as 100 dollars
      {-1, -ownAmount, -250.5},
      {qint64(1) << 40, 0, 0},
      {Find::FoundValue::kNoDay + 1, -25000128800, -2500012.88},
      {QDate(1, 1, 1).toJulianDay(), std::nullopt, 0},
  };
  Find::FoundTable found;
  for (const Case& c : cases) {
    Find::FoundValue& v = found.values.emplace_back();
    found.setDay(v, c.day);
    if (c.count) found.setAmount(v, *c.count);
    found.setBase(v, c.base);
  }
  found.doneAdding();
  Find::FoundTable other;
  for (const Case& c : {cases[5], cases[6]}) {
    Find::FoundValue& v = other.values.emplace_back();
    other.setDay(v, c.day);
    other.setAmount(v, *c.count);
    other.setBase(v, 7.0);
  }
  for (size_t i = 0; i < found.values.size(); ++i) other.put(other.values.size(), found, i);
  for (const Find::FoundTable* table : {&found, &other})
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(testing::Message() << (table == &found ? "found, row " : "put, row ") << i);
      const Find::FoundValue& v = table->values[table == &found ? i : i + 2];
      EXPECT_EQ(table->day(v), cases[i].day);
      EXPECT_EQ(table->amount(v).has_value(), cases[i].count.has_value());
      EXPECT_EQ(table->amountCount(v), cases[i].count.value_or(0));
      EXPECT_EQ(table->baseAmount(v), cases[i].base);
    }
  EXPECT_EQ(other.baseAmount(other.values[0]), 7.0);
  EXPECT_EQ(other.day(other.values[1]), qint64(1) << 40);
}

// A row's day is its own code within the span around the table's first day, and kept apart
// once outside it however many rows share it; a transaction's id is its own code below the
// line, kept apart past it. Each reads back as set, also put in another table.
TEST(FoundTable, daysAndTransactionsEachSideOfTheirOwnCodesReadBackAsSet) {
  using Find::FoundTable;
  const qint64 first = QDate(2025, 3, 4).toJulianDay();
  const qint64 base = first - FoundTable::kDaysBefore;
  const qint64 own = FoundTable::kOwnTransaction;
  struct Case {
    qint64 day, transaction;
    bool wideDay;
  };
  const std::vector<Case> cases{
      {first, 1, false},
      {base, own - 1, false},
      {base + FoundTable::kWideDays - 1, 0, false},
      {base - 1, own, true},
      {base + FoundTable::kWideDays, -1, true},
      {base - 1, qint64(1) << 40, true},  // the same day again: kept once
      {Find::FoundValue::kNoDay, std::numeric_limits<qint64>::max(), false},
      {Find::FoundValue::kNoDay + 1, std::numeric_limits<qint64>::min(), true},
  };
  FoundTable found;
  for (const Case& c : cases) {
    Find::FoundValue& v = found.values.emplace_back();
    found.setDay(v, c.day);
    found.setTransaction(v, c.transaction);
  }
  EXPECT_EQ(found.wideDays.size(), 3u);
  FoundTable other;
  for (size_t i = 0; i < found.values.size(); ++i) other.put(other.values.size(), found, i);
  for (const FoundTable* table : {&found, &other})
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(testing::Message() << (table == &found ? "found, row " : "put, row ") << i);
      EXPECT_EQ(table->day(table->values[i]), cases[i].day);
      EXPECT_EQ(table->transactionId(table->values[i]), cases[i].transaction);
    }
  EXPECT_EQ(other.wideDays.size(), 3u);
}

// A refresh puts each row again over its old value: a wide amount or share put over a wide one
// takes that one's room, so a long result refreshed again and again grows no table, and each
// row, put over another's value too, reads its own figures.
TEST(FoundTable, aRowPutAgainOverItsWideFigureTakesNoNewRoom) {
  const qint64 ownAmount = Find::FoundTable::kOwnAmount;
  const std::vector<std::pair<qint64, double>> figures{
      {500000, 100.0},  // 50 euros counted as 100 dollars
      {ownAmount, Currency::fromCount(ownAmount).toDouble()},
      {123400, 12.34},
      {-ownAmount, -250.5}};
  Find::FoundTable found;
  for (const auto& [count, base] : figures) {
    Find::FoundValue& v = found.values.emplace_back();
    found.setAmount(v, count);
    found.setBase(v, base);
  }
  Find::FoundTable shown;
  for (size_t i = 0; i < found.values.size(); ++i) shown.put(i, found, i);
  ASSERT_EQ(shown.wideAmounts.size(), 3u);
  for (int again = 0; again < 3; ++again)
    for (size_t i = 0; i < found.values.size(); ++i) shown.put(i, found, i);
  EXPECT_EQ(shown.wideAmounts.size(), 3u);
  // Each row put over the one before it, the first over the last.
  for (size_t i = 0; i < found.values.size(); ++i)
    shown.put((i + 3) % found.values.size(), found, i);
  for (size_t i = 0; i < found.values.size(); ++i) {
    SCOPED_TRACE(i);
    const Find::FoundValue& v = shown.values[(i + 3) % found.values.size()];
    EXPECT_EQ(shown.amountCount(v), figures[i].first);
    EXPECT_EQ(shown.baseAmount(v), figures[i].second);
  }
}

TEST_F(TransactionSearchTest, rowsCenturiesApartAreNewestFirstToo) {
  for (const auto& [id, date] : {std::pair{5001, "1850-06-01"}, {5002, "2390-01-02"},
                                 {5003, "unknown"}, {5004, "2025-03-01"}, {5005, "2390-01-02"}})
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "PayeeID, CategoryID, Withdrawal, Status) VALUES (?, 2, ?, "
                                      "2, 13, 9.5, 0)"),
                       {id, QString::fromLatin1(date)}, Data::CommitFlag::No);
  SearchCriteria k;
  k.amount = SearchCriteria::Amount{money(9.5), std::nullopt, true};
  QList<qint64> ids;
  for (const Find::FoundRow& row : find(k).rows) ids << row.transactionId;
  EXPECT_EQ(ids, (QList<qint64>{5002, 5005, 5004, 5001, 5003}));
}


// ---- The result list's commands on the typed rows ----------------------------------------------

Find::FoundRow made(qint64 transaction, qint64 split, const char* date, std::optional<double> amount,
                    const char* number = "", const char* payee = "") {
  Find::FoundRow r;
  r.transactionId = transaction;
  r.splitId = split;
  r.kind = split ? FoundKind::SplitLine : FoundKind::Transaction;
  r.date = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
  if (amount) r.amount = money(*amount);
  r.number = QString::fromLatin1(number);
  r.payee = QString::fromLatin1(payee);
  return r;
}

TEST(FoundRowOrder, eachColumnComparesItsValueAndOnlyARowEqualsItself) {
  using Find::compareFoundRows;
  struct Case {
    const char* name;
    Find::FoundRow a, b;
    int column;
    int expected;
  };
  const Case cases[] = {
      {"date across the year", made(2, 0, "2023-12-31", 1), made(1, 0, "2024-01-02", 1),
       Find::kDateColumn, -1},
      {"amounts by value", made(1, 0, "2024-01-01", -500), made(2, 0, "2024-01-01", -20),
       Find::kAmountColumn, -1},
      {"a negative before a positive", made(3, 0, "2024-01-01", -20), made(1, 0, "2024-01-01", 15),
       Find::kAmountColumn, -1},
      {"no amount counts as 0", made(1, 0, "2024-01-01", std::nullopt),
       made(2, 0, "2024-01-01", -1), Find::kAmountColumn, 1},
      {"numbers by value", made(2, 0, "2024-01-01", 1, "99"), made(1, 0, "2024-01-01", 1, "100"),
       Find::kNumberColumn, -1},
      {"a number and a word by text", made(1, 0, "2024-01-01", 1, "ATM"),
       made(2, 0, "2024-01-01", 1, "100"), Find::kNumberColumn, 1},
      {"texts ignore case", made(2, 0, "2024-01-01", 1, "", "acme"),
       made(1, 0, "2024-01-01", 1, "", "Bob"), Find::kPayeeColumn, -1},
      {"equal dates by transaction", made(7, 0, "2024-01-01", 1), made(5, 0, "2024-01-01", 1),
       Find::kDateColumn, 1},
      {"equal amounts by split line", made(5, 2, "2024-01-01", 3), made(5, 1, "2024-01-01", 3),
       Find::kAmountColumn, 1},
      {"a row and itself", made(5, 1, "2024-01-01", 3), made(5, 1, "2024-01-01", 3),
       Find::kAmountColumn, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareFoundRows(c.a, c.b, c.column), c.expected) << c.name;
    EXPECT_EQ(compareFoundRows(c.b, c.a, c.column), -c.expected) << c.name;
  }
}

TEST_F(TransactionSearchTest, markWritesTheStatusEachRowShowsAndClearingKeepsReconciled) {
  SearchCriteria soap;
  soap.memo = QStringLiteral("soap");
  std::vector<Find::FoundRow> rows = find(soap).rows;  // the split line 3/2
  SearchCriteria transfer = year();
  transfer.accountId = 2;                                  // T4 and T6's line, from Savings
  for (const auto& r : find(transfer).rows) rows.push_back(r);
  SearchCriteria diner;
  diner.payee = SearchCriteria::Payee{QStringLiteral("Diner"), false};
  for (const auto& r : find(diner).rows) rows.push_back(r);  // T2
  ASSERT_EQ(table(Find::SearchResult{CriteriaProblem::None, rows, {}}),
            QStringList({"S 3/2 @1 -40", "XS 6/3 @2 30", "XT 4/0 @2 100", "T 2/0 @1 -5"}));
  db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = 2 WHERE ID = 2"),
                     Data::CommitFlag::No);

  const Find::FoundChange cleared = Find::markFoundRows(*db, rows, true);
  ASSERT_TRUE(cleared.ok);
  EXPECT_EQ(cleared.rows, 3);
  const auto value = [this](const char* sql) {
    auto rs = db->SQLSelectSafe(QString::fromLatin1(sql));
    return rs->IdxField(1).IntegerValue();
  };
  EXPECT_EQ(value("SELECT Status FROM Splits WHERE ID = 2"), 1);
  EXPECT_EQ(value("SELECT Status FROM Transactions WHERE ID = 3"), 0);  // the line, not its whole
  EXPECT_EQ(value("SELECT Status FROM Splits WHERE ID = 3"), 1);
  EXPECT_EQ(value("SELECT Status2 FROM Transactions WHERE ID = 4"), 1);  // Savings' side
  EXPECT_EQ(value("SELECT Status FROM Transactions WHERE ID = 4"), 1);
  EXPECT_EQ(value("SELECT Status FROM Transactions WHERE ID = 2"), 2);  // stays reconciled
  EXPECT_EQ(cleared.touchedAccounts, QSet<qint64>({1, 2}));

  ASSERT_TRUE(Find::markFoundRows(*db, rows, false).ok);
  EXPECT_EQ(value("SELECT Status FROM Transactions WHERE ID = 2"), 0);
  EXPECT_EQ(value("SELECT Status2 FROM Transactions WHERE ID = 4"), 0);
  EXPECT_EQ(value("SELECT Status FROM Transactions WHERE ID = 4"), 1);
  EXPECT_EQ(value("SELECT Status FROM Splits WHERE ID = 2"), 0);
}

TEST_F(TransactionSearchTest, theDeletePlanReadsTheSideARowShowsAndNamesWholeTransactions) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = 2 WHERE ID = 4"),
                     Data::CommitFlag::No);
  const std::vector<Find::FoundRow> all = find(year()).rows;
  const auto pick = [&](const QString& line) {
    std::vector<Find::FoundRow> out;
    const QStringList lines = table(Find::SearchResult{CriteriaProblem::None, all, {}});
    out.push_back(all[size_t(lines.indexOf(line))]);
    return out;
  };
  // Reconciled in Checking, uncleared in Savings: only Checking's row asks.
  EXPECT_TRUE(Find::planFoundDelete(*db, pick("T 4/0 @1 -100")).reconciled);
  EXPECT_FALSE(Find::planFoundDelete(*db, pick("XT 4/0 @2 100")).reconciled);
  // Among several rows one reconciled row is enough.
  std::vector<Find::FoundRow> both = pick("T 2/0 @1 -5");
  both.push_back(pick("T 4/0 @1 -100").front());
  EXPECT_TRUE(Find::planFoundDelete(*db, both).reconciled);

  SearchCriteria soap;
  soap.memo = QStringLiteral("soap");
  const Find::FoundDeletePlan line = Find::planFoundDelete(*db, find(soap).rows);
  EXPECT_EQ(line.transactionIds, QList<qint64>{3});
  EXPECT_EQ(line.wholeForSplitLines, QList<qint64>{3});
  const QString question = Find::wholeTransactionQuestion(*db, line.wholeForSplitLines);
  EXPECT_TRUE(question.startsWith(Find::splitLineDeletesTransactionText())) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("Checking, %1, $ -100.00, 2 lines")
                                    .arg(UI::SafeShortDate(QDate(2025, 1, 15)))))
      << question.toStdString();
}

TEST_F(TransactionSearchTest, deletingRemovesTheWholeTransactionsInOneStepOrNothing) {
  insert("Attachments", {{"ID", 1}, {"TransactionID", 6}, {"Name", "receipt"}});
  const auto count = [this](const char* sql) {
    return db->SQLSelectSafe(QString::fromLatin1(sql))->IdxField(1).IntegerValue();
  };
  // A failure on the last step leaves every transaction, line and tag in place.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Attachments BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  const Find::FoundChange failed = Find::deleteFoundTransactions(*db, {3, 6});
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(host.errors.size(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE ID IN (3, 6)"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags WHERE SplitID = 2"), 2);
  EXPECT_FALSE(db->InTransaction());

  db->SQLExecuteSafe(QStringLiteral("DROP TRIGGER refuse"), Data::CommitFlag::No);
  const Find::FoundChange done = Find::deleteFoundTransactions(*db, {3, 6, 6, 999});
  ASSERT_TRUE(done.ok);
  EXPECT_EQ(done.rows, 2);
  // Checking's own, and Savings through T6's line.
  EXPECT_EQ(done.touchedAccounts, QSet<qint64>({1, 2}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE ID IN (3, 6)"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags WHERE SplitID IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags"), 4);  // T1's and T2's stay
  EXPECT_EQ(count("SELECT COUNT(*) FROM Attachments"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 5);
}

TEST_F(TransactionSearchTest, rowsAreReadAgainByTheirKind) {
  SearchCriteria soap;
  soap.memo = QStringLiteral("soap");
  std::vector<Find::FoundRow> rows = find(soap).rows;  // S 3/2
  SearchCriteria savings = year();
  savings.accountId = 2;
  for (const auto& r : find(savings).rows) rows.push_back(r);  // XS 6/3, XT 4/0
  rows.push_back(find(year()).rows.back());                     // T 1/0
  db->SQLExecuteSafe(QStringLiteral("UPDATE Splits SET Memo = 'soap and brush', Withdrawal = 45 "
                                    "WHERE ID = 2"),
                     Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Withdrawal = 120 WHERE ID = 4"),
                     Data::CommitFlag::No);
  // T6's line now goes to a category: no longer a transfer, it is read as T6's own row.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Splits SET CategoryID = 13 WHERE ID = 3"),
                     Data::CommitFlag::No);
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = 1"), Data::CommitFlag::No);

  const std::vector<std::optional<Find::FoundRow>> again = Find::rereadFoundRows(*db, rows);
  ASSERT_EQ(again.size(), 4u);
  ASSERT_TRUE(again[0] && again[1] && again[2]);
  EXPECT_EQ(again[0]->kind, FoundKind::SplitLine);
  EXPECT_EQ(again[0]->memo, QStringLiteral("soap and brush"));
  EXPECT_EQ(again[0]->amount, money(-45));
  EXPECT_EQ(again[1]->kind, FoundKind::Transaction);
  EXPECT_EQ(again[1]->transactionId, 6);
  EXPECT_EQ(again[1]->category, Strings::kSplit2());
  EXPECT_EQ(again[2]->kind, FoundKind::TransferSide);
  EXPECT_EQ(again[2]->amount, money(120));  // as Savings sees it
  EXPECT_EQ(again[2]->account, QStringLiteral("Savings"));
  EXPECT_FALSE(again[3]);
}

TEST_F(TransactionSearchTest, rowsReadAgainKeepTheirShareOfTheTotal) {
  const Find::SearchResult r = find(year());
  std::vector<Find::FoundRow> rows;
  for (const auto& row : Find::rereadFoundRows(*db, r.rows)) {
    ASSERT_TRUE(row);
    rows.push_back(*row);
  }
  ASSERT_EQ(rows.size(), r.rows.size());
  // Euro's rows count in dollars: T7's 50 euros out are 100 dollars, T5's 50 euros in as many.
  EXPECT_EQ(rows[0].transactionId, 7);
  EXPECT_EQ(rows[0].baseAmount, -100.0);
  EXPECT_EQ(rows[4].kind, FoundKind::TransferSide);
  EXPECT_EQ(rows[4].baseAmount, 100.0);
  EXPECT_EQ(Find::foundTotal(rows), money(-237.5));
}

TEST_F(TransactionSearchTest, amountsOfEverySizeReadWholeWithTheirShareOfTheTotal) {
  // Each side of the line past which an amount is kept apart from its row (2^30
  // ten-thousandths, 107,374.1824), both signs, and a sum far past it.
  struct Case {
    qint64 id;
    double withdrawal;
  };
  const std::vector<Case> cases{{21, 107374.1823}, {22, 107374.1824}, {23, -107374.1823},
                                {24, -107374.1824}, {25, 2500000.55},  {26, -0.01},
                                {27, 12.34}};
  for (const Case& c : cases) tx(c.id, 1, "2025-04-01", 1, {}, c.withdrawal, {{"Memo", "size"}});
  SearchCriteria k;
  k.memo = QStringLiteral("size");
  const Find::SearchResult r = find(k);
  ASSERT_EQ(r.rows.size(), cases.size());
  qint64 sum = 0;
  for (const Case& c : cases) {
    const auto row = std::find_if(r.rows.begin(), r.rows.end(),
                                  [&](const Find::FoundRow& f) { return f.transactionId == c.id; });
    ASSERT_NE(row, r.rows.end()) << c.id;
    ASSERT_TRUE(row->amount) << c.id;
    const qint64 expected = -qint64(std::llround(c.withdrawal * 10000));
    EXPECT_EQ(row->amount->count(), expected) << c.id;
    EXPECT_EQ(row->baseAmount, Currency::fromCount(expected).toDouble()) << c.id;
    sum += expected;
  }
  // -107,374.1823 - 107,374.1824 + 107,374.1823 + 107,374.1824 - 2,500,000.55 + 0.01 - 12.34
  EXPECT_EQ(sum, -25000128800);
  EXPECT_EQ(r.total.count(), -25000128800);
}

TEST_F(TransactionSearchTest, idsBeyondThirtyTwoBitsReadWholeAndAgain) {
  // A hand-made file's ids: past 32 bits and below zero.
  const qint64 far = 5000000000, payee = 6000000000, category = 7000000000;
  insert("Accounts", {{"ID", far}, {"Name", "Far Savings"}, {"Type", 0}, {"CurrencyID", 1}});
  insert("Accounts", {{"ID", category}, {"Name", "Far Category"}, {"Type", 10},
                      {"ParentCategoryID", 0}});
  insert("Payees", {{"ID", payee}, {"Name", "Far Payee"}});
  insert("Payees", {{"ID", -4}, {"Name", "Minus Payee"}});
  tx(8000000000, far, "2025-03-01", payee, category, 7, {{"Memo", "far"}});
  tx(9, 1, "2025-03-02", -4, far, 9, {{"Memo", "far"}});
  tx(10, 1, "2025-03-03", 1, {}, 3, {});
  insert("Splits", {{"ID", qint64(9000000000)}, {"TransactionID", 10}, {"CategoryID", far},
                    {"Withdrawal", 3}, {"Memo", "far"}, {"Status", 0}});
  SearchCriteria k;
  k.memo = QStringLiteral("far");
  const Find::SearchResult r = find(k);
  const QStringList expected{"S 10/9000000000 @1 -3",       "XS 10/9000000000 @5000000000 3",
                             "T 9/0 @1 -9",                 "XT 9/0 @5000000000 9",
                             "T 8000000000/0 @5000000000 -7"};
  EXPECT_EQ(table(r), expected);
  ASSERT_EQ(r.rows.size(), 5u);
  const auto names = [](const Find::FoundRow& row) {
    return QStringList{row.payee, row.category, row.account};
  };
  EXPECT_EQ(names(r.rows[1]), QStringList({"Acme Market", "Checking", "Far Savings"}));
  EXPECT_EQ(names(r.rows[3]), QStringList({"Minus Payee", "Checking", "Far Savings"}));
  EXPECT_EQ(r.rows[3].recordingAccountId, 1);
  EXPECT_EQ(names(r.rows[4]), QStringList({"Far Payee", "Far Category", "Far Savings"}));
  EXPECT_EQ(r.rows[4].date, QDate(2025, 3, 1));

  // Read again into a table of their own, each as it was.
  const std::vector<std::optional<Find::FoundRow>> again = Find::rereadFoundRows(*db, r.rows);
  Find::SearchResult reread;
  for (const auto& row : again) {
    ASSERT_TRUE(row);
    reread.rows.push_back(*row);
  }
  EXPECT_EQ(table(reread), expected);
  EXPECT_EQ(names(reread.rows[4]), names(r.rows[4]));
  EXPECT_EQ(reread.rows[3].payee, "Minus Payee");
}

// The names a long result shows follow the file. The program's own writes are seen at once;
// another connection's from the event loop's next turn. Between two turns the file is asked
// once, however many cells are read (a walk over a long result reads tens of thousands).
TEST_F(TransactionSearchTest, foundNamesFollowTheFileAskingItOnceATurn) {
  int asked = 0;
  sqlite3_trace_v2(
      db->handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* count, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strcmp(sql, "PRAGMA data_version") == 0) ++*static_cast<int*>(count);
        return 0;
      },
      &asked);
  Find::FoundNames names(db.get());
  const quint64 first = names.generation();
  EXPECT_EQ(names.payee(1), QStringLiteral("Acme Market"));
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(names.generation(), first);
  EXPECT_EQ(asked, 1);

  // The program's own rename, through the same connection.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Payees SET Name = 'Acme Shop' WHERE ID = 1"),
                     Data::CommitFlag::Yes);
  const quint64 renamed = names.generation();
  EXPECT_NE(renamed, first);
  EXPECT_EQ(names.payee(1), QStringLiteral("Acme Shop"));
  EXPECT_EQ(asked, 2);

  // Another connection's, seen once the loop has waited.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db->DatabaseFile().toUtf8().constData(), &other,
                            SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "UPDATE Payees SET Name = 'Diner' WHERE ID = 2", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(names.generation(), renamed);
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(0);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_NE(names.generation(), renamed);
  EXPECT_EQ(names.payee(2), QStringLiteral("Diner"));
  EXPECT_EQ(names.payee(1), QStringLiteral("Acme Shop"));
  sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
}

}  // namespace
