// The shared resolver with each importer's flags, on real files: the start-date cut, the OFX
// text rules, the known-id test, filters, payees, the remembered category, the own-account
// rule, the status columns and the id lists; and the filter lookup itself.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "importexport/ImportResolver.h"

namespace {

using namespace ImportExport;
using Platform::Currency;

// Amounts in these tests are plain signed units: a negative one is money leaving the account and a
// positive one money coming in.
Currency money(double units) { return Currency::fromDouble(units); }

// The fixture gives each test two accounts and two categories. Their ids serve alike as category
// ids, which is how a row becomes a transfer: a row in Checking whose category is the id of
// Savings moves money between the two.
class ImportResolverTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    checking = account("Checking");
    savings = account("Savings");
    food = category("Food");
    fuel = category("Fuel");
  }
  // Builds a transaction dated 1 March 2024 and leaves the time, number, online id, category and
  // cleared mark at their defaults, so that a test sets just the fields its rule depends on.
  ImportedTransaction tx(const QString& payee, double amount, const QString& memo = {}) {
    ImportedTransaction t;
    t.date = QDate(2024, 3, 1);
    t.payee = payee;
    t.memo = memo;
    t.amount = money(amount);
    return t;
  }
  // The payee and category come as QVariant so that a test can store NULL as well as 0; the lookup
  // test at the end relies on a filter whose category is NULL.
  qint64 filter(const QString& text, QVariant payee, QVariant category) {
    return DataTest::insertRow(*db, "ImportFilters",
                               {{"SearchText", text}, {"PayeeID", payee}, {"CategoryID", category}});
  }
  // A lastCategory of 0 stands for a payee with nothing remembered, so a category found on its
  // rows must come from somewhere else.
  qint64 payee(const QString& name, qint64 lastCategory = 0) {
    return DataTest::insertRow(*db, "Payees", {{"Name", name}, {"LastCategoryID", lastCategory}});
  }
  qint64 checking = 0, savings = 0, food = 0, fuel = 0;
};

// Two resolvers over one database play two statements. Which of them resolves a row matters as
// much as the row itself, because an online id stored in the resolver's own run is judged
// differently from one that was there before it.
TEST_F(ImportResolverTest, ofxRowsFollowTheStatementRules) {
  // Both resolvers below append to this one list, so it ends up with the ids of both runs in the
  // order the rows were stored.
  QList<qint64> appList;
  ImportResolver r(*db, ResolverFlags::ofx(), {}, &appList);
  const QDateTime start(QDate(2024, 3, 1), QTime(0, 0));

  // 29 February 10:00 lies before the start of 1 March 00:00. The payee count after it shows that
  // the date is judged before a payee is made, so a row left out leaves no stray payee behind.
  ImportedTransaction early = tx("Shop", -5);
  early.date = QDate(2024, 2, 29);
  early.time = QTime(10, 0);
  EXPECT_EQ(r.resolve(early, checking, start).outcome, ResolveOutcome::BeforeStartDate);
  EXPECT_EQ(count("Payees"), 0);

  // The first reference is escaped twice: "&#38;#39;" must end as "&#39;" and not as an
  // apostrophe. An ampersand that has just been decoded may not begin another reference, or text
  // that a payee really contains would be changed.
  ImportedTransaction sameDay = tx("Caf&#38;#39;s &#39;n&#38; Co", 12.5, "&#39;memo");
  sameDay.time = QTime(14, 30);
  sameDay.number = "DEBIT";
  sameDay.cleared = true;
  sameDay.onlineId = "Fit-1";
  const ResolveResult first = r.resolve(sameDay, checking, start);
  ASSERT_TRUE(first.stored());
  QVariantMap row = read(first.transactionId);
  // With a start date given, the row keeps its day and loses its time: 14:30 on 1 March is stored
  // as midnight. The row resolved without a start date further down keeps 09:15:07.
  EXPECT_EQ(row["TransactionDate"].toString(), "2024-03-01 00:00:00");
  EXPECT_EQ(row["Withdrawal"].toDouble(), 12.5);  // "debit" turns a positive amount
  // The amount goes to one column and the other stays NULL, not 0.
  EXPECT_TRUE(row["Deposit"].isNull());
  EXPECT_EQ(row["Number"].toString(), "DEBIT");
  EXPECT_EQ(db->GetPayeeName(row["PayeeID"].toLongLong()), "Caf&#39;s 'n& Co");
  EXPECT_EQ(row["Memo"].toString(), "'memo");
  EXPECT_EQ(row["FiTId"].toString(), "Fit-1");
  // This column is 1 on rows of the downloading presets, OFX and the aggregator, and 0 on QIF and
  // CSV rows, as the preset table further down checks.
  EXPECT_EQ(row["PlaidTransactionID"].toLongLong(), 1);
  EXPECT_EQ(row["Status"].toInt(), 1);
  EXPECT_EQ(row["Status2"].toInt(), 0);
  EXPECT_EQ(row["CategoryID"].toLongLong(), 0);

  // The same FITID and amount in the next statement, in another letter case: nothing stored;
  // a second row of the same statement under it is another transaction, stored and said.
  sameDay.onlineId = "FIT-1";
  // A new resolver is what makes this the next statement. It finds the id and the amount of 12.5
  // already stored before its own run began and stores nothing.
  ImportResolver next(*db, ResolverFlags::ofx(), {}, &appList);
  EXPECT_EQ(next.resolve(sameDay, checking, start).outcome, ResolveOutcome::AlreadyStored);
  // The first resolver stored this id itself, so it takes the repeat for a second transaction of
  // the same statement, and sharedOnlineId tells the caller about it.
  const ResolveResult twice = r.resolve(sameDay, checking, start);
  EXPECT_TRUE(twice.stored() && twice.sharedOnlineId);
  // Another amount: stored again.
  sameDay.amount = money(13);
  // 13 under an id stored with 12.5 is not the same transaction. It is not reported as shared
  // either, since this run has stored no row under that id yet.
  const ResolveResult other = next.resolve(sameDay, checking, start);
  EXPECT_TRUE(other.stored() && !other.sharedOnlineId);

  // Without a start date the time stays; "credit" with a negative amount reads "Debit";
  // an empty payee takes the memo; an amount of 0 is a withdrawal of 0; "none" is no FITID.
  ImportedTransaction credit = tx("", -3, "Transfer fee");
  credit.time = QTime(9, 15, 7);
  credit.number = "credit";
  credit.onlineId = "NONE";
  const qint64 id = r.resolve(credit, checking).transactionId;
  row = read(id);
  EXPECT_EQ(row["TransactionDate"].toString(), "2024-03-01 09:15:07");
  EXPECT_EQ(row["Number"].toString(), "Debit");
  EXPECT_EQ(row["Withdrawal"].toDouble(), 3.0);
  EXPECT_EQ(db->GetPayeeName(row["PayeeID"].toLongLong()), "Transfer fee");
  // The memo moves into the payee and is not copied: the row's own memo is left empty.
  EXPECT_EQ(row["Memo"].toString(), "");
  EXPECT_TRUE(row["FiTId"].isNull());

  // Payee and memo are both empty here, so there is no text to fall back on and the row gets payee
  // 0.
  const qint64 zero = r.resolve(tx("", 0), checking).transactionId;
  row = read(zero);
  EXPECT_EQ(row["Withdrawal"].toDouble(), 0.0);
  EXPECT_TRUE(row["Deposit"].isNull());
  EXPECT_EQ(row["PayeeID"].toLongLong(), 0);  // an empty payee is no payee, as in QIF and CSV

  // Each resolver lists its own run alone, while the shared list holds both runs in storing order,
  // with the second resolver's row between those of the first. The rows that were not stored
  // appear in neither.
  EXPECT_EQ(r.newIds(), (QList<qint64>{first.transactionId, twice.transactionId, id, zero}));
  EXPECT_EQ(next.newIds(), QList<qint64>{other.transactionId});
  EXPECT_EQ(appList, (QList<qint64>{first.transactionId, twice.transactionId, other.transactionId,
                                    id, zero}));
}

// Only the two references are undone, one pass each; a bare "&" anywhere stays as it is.
TEST(StripHtml, undoesTheTwoReferencesAndLeavesBareAmpersands) {
  // The pairs cover a lone ampersand inside a word, at the end, right before a real reference
  // ("&&#38;" gives "&&"), and a reference broken off by the end of the text, which stays as it
  // is.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"MERCHANT & CO", "MERCHANT & CO"},
      {"R&D &#39;x", "R&D 'x"},
      {"a &", "a &"},
      {"&&#38;", "&&"},
      {"&#38;#39;", "&#39;"},
      {"&#", "&#"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripHtml(QString::fromUtf8(c.in)), c.out) << c.in;
}

// All cases run against one database, so rows and payees pile up from case to case. A case that
// expects a new payee needs a name that no earlier case has stored.
TEST_F(ImportResolverTest, filtersPayeesAndCategoriesByTheImportersFlags) {
  // Shell Station has no remembered category, so fuel on its rows comes from the filter; Corner
  // Shop remembers food and matches no filter, so food on its rows can come from its memory.
  const qint64 shell = payee("Shell Station");
  const qint64 corner = payee("Corner Shop", food);
  filter("SHELL", shell, fuel);
  filter("self", 0, savings);  // a filter that makes the row a transfer to Savings
  filter("own", 0, checking);  // a filter naming the importing account itself

  // The columns expected of the stored row, with 0 for no payee or no category. A filter whose
  // payee is 0 leaves the row without one: "to self" makes no payee of that name.
  struct Case {
    const char* what;
    ResolverFlags flags;
    bool dontCategorize;
    ImportedTransaction t;
    qint64 payee;  // -2: a new payee
    qint64 category;
    int status2;
  };
  // A category of -1 means that the source names none. Rows are cleared unless a case says
  // otherwise, so that a Status2 of 0 shows a row that is no transfer and not merely one that is
  // uncleared.
  auto with = [&](ImportedTransaction t, qint64 category, bool cleared = true) {
    t.categoryId = category;
    t.cleared = cleared;
    return t;
  };
  const qint64 newPayee = -2;
  const Case cases[] = {
      {"OFX: the filter's payee and category", ResolverFlags::ofx(), false,
       with(tx("shell 0042", -40), -1), shell, fuel, 0},
      {"OFX: the filter found in the memo", ResolverFlags::ofx(), false,
       with(tx("Card 77", -40, "at Shell"), -1), shell, fuel, 0},
      {"OFX: a transfer by filter, cleared", ResolverFlags::ofx(), false,
       with(tx("to self", -40), -1), 0, savings, 1},
      {"OFX: a transfer by filter, not cleared", ResolverFlags::ofx(), false,
       with(tx("to self", -40), -1, false), 0, savings, 0},
      {"OFX: a filter naming the account itself", ResolverFlags::ofx(), false,
       with(tx("own money", -40), -1), 0, 0, 0},
      {"OFX: the payee's remembered category", ResolverFlags::ofx(), false,
       with(tx("CORNER SHOP", -9), -1), corner, food, 0},
      {"OFX: no remembered category by preference", ResolverFlags::ofx(), true,
       with(tx("Corner Shop", -9), -1), corner, 0, 0},
      {"QIF from a bank: the record's own category wins over the filter",
       ResolverFlags::qif(true), false, with(tx("Shell", -40), food), shell, food, 0},
      {"QIF from a bank: the filter's category when the record has none",
       ResolverFlags::qif(true), false, with(tx("Shell", -40), -1), shell, fuel, 0},
      {"QIF from a bank: an empty payee stays empty whatever the filter", ResolverFlags::qif(true),
       false, with(tx("", -40, "Shell"), -1), 0, fuel, 0},
      {"QIF not from a bank: no filters", ResolverFlags::qif(false), false,
       with(tx("Shell", -40), -1), newPayee, 0, 0},
      {"QIF: a category equal to the account is none, then remembered",
       ResolverFlags::qif(false), false, with(tx("Corner Shop", -1), checking), corner, food, 0},
      {"CSV: a cleared transfer by the record's category", ResolverFlags::csv(true), false,
       with(tx("Bank", 100), savings), newPayee, savings, 1},
      {"aggregator: no payee and no memo is no payee", ResolverFlags::aggregator(), false,
       with(tx("", 25), -1), 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Counted again for each case, because earlier cases may have added payees.
    const qint64 payeesBefore = count("Payees");
    // The flags are fixed when a resolver is made, so each case needs its own.
    ImportResolver r(*db, c.flags, {c.dontCategorize});
    const ResolveResult result = r.resolve(c.t, checking);
    ASSERT_TRUE(result.stored()) << c.what;
    const QVariantMap row = read(result.transactionId);
    if (c.payee == newPayee) {
      EXPECT_EQ(count("Payees"), payeesBefore + 1) << c.what;
      EXPECT_EQ(db->GetPayeeName(row["PayeeID"].toLongLong()), c.t.payee) << c.what;
    } else {
      EXPECT_EQ(row["PayeeID"].toLongLong(), c.payee) << c.what;
      // This holds for payee 0 too: a row without a payee must not add an empty one to the table.
      EXPECT_EQ(count("Payees"), payeesBefore) << c.what;
    }
    EXPECT_EQ(row["CategoryID"].toLongLong(), c.category) << c.what;
    EXPECT_EQ(row["Status"].toInt(), c.t.cleared ? 1 : 0) << c.what;
    // Status2 needs both a cleared row and a category that is another account: cleared "to self"
    // with Savings gives 1, the same row uncleared gives 0, and a cleared row under fuel gives 0.
    EXPECT_EQ(row["Status2"].toInt(), c.status2) << c.what;
  }
}

// The steps build on each other: the first import teaches the payee its category, the second reads
// it back, and the later ones must leave it unchanged.
TEST_F(ImportResolverTest, qifWritesPayeeMemoryAndListsOnlyAsItsFlagsSay) {
  QList<qint64> appList;
  ImportedTransaction t = tx("Corner Shop", -12.5);
  t.categoryId = food;
  {
    // A QIF file that is not from a bank puts the stored row's id in neither list, although the
    // list is handed over.
    ImportResolver plain(*db, ResolverFlags::qif(false), {}, &appList);
    ASSERT_TRUE(plain.resolve(t, checking).stored());
    EXPECT_TRUE(plain.newIds().isEmpty());
    EXPECT_TRUE(appList.isEmpty());
  }
  const qint64 corner = db->GetPayeeID("CORNER SHOP");
  // The category the record named is now the payee's remembered one. The payee is found in another
  // letter case, so there is one payee and not two.
  EXPECT_EQ(db->GetLastPayeeCategoryId(corner), food);

  ImportResolver bank(*db, ResolverFlags::qif(true), {}, &appList);
  // The record now names no category, and this test has no filters, so food can come only from
  // what the first import wrote to the payee.
  t.categoryId = -1;
  const ResolveResult r = bank.resolve(t, checking);
  EXPECT_EQ(read(r.transactionId)["CategoryID"].toLongLong(), food);
  EXPECT_EQ(bank.newIds(), QList<qint64>{r.transactionId});
  EXPECT_EQ(appList, QList<qint64>{r.transactionId});

  // OFX and CSV leave the payee's memory alone.
  ImportedTransaction csv = tx("Corner Shop", -3);
  // A category other than the remembered one, so that a write to the payee's memory would show as
  // fuel in place of food.
  csv.categoryId = fuel;
  ImportResolver(*db, ResolverFlags::csv(true), {}).resolve(csv, checking);
  EXPECT_EQ(db->GetLastPayeeCategoryId(corner), food);

  // A split transaction's row has no category of its own.
  ImportedTransaction split = tx("Corner Shop", -3);
  // Corner Shop still remembers food, but the split lines carry the categories. The row gets NULL,
  // unlike a row that merely has none, which gets 0.
  split.hasSplitLines = true;
  const qint64 s = ImportResolver(*db, ResolverFlags::qif(false), {}).resolve(split, checking)
                       .transactionId;
  EXPECT_TRUE(read(s)["CategoryID"].isNull());
}

// The amounts come signed as the account takes them (the store reverses a card's); the
// aggregator id alone says "already stored", whatever the amount.
TEST_F(ImportResolverTest, aggregatorStoresItsIdAndStopsAtKnownIdsOfAnyAmount) {
  ImportResolver r(*db, ResolverFlags::aggregator(), {});
  ImportedTransaction t = tx("Payroll", 250);
  t.onlineId = "agg-9";
  // The fallback is used here because nothing comes before it: the transaction names no category,
  // no filter exists and Payroll is a new payee with nothing remembered.
  t.fallbackCategoryId = food;
  const ResolveResult first = r.resolve(t, savings);
  ASSERT_TRUE(first.stored());
  const QVariantMap row = read(first.transactionId);
  EXPECT_EQ(row["Deposit"].toDouble(), 250.0);
  EXPECT_EQ(row["YodleeTransactionID"].toString(), "agg-9");
  EXPECT_EQ(row["CategoryID"].toLongLong(), food);
  // The same resolver turns the repeat away, even within its own run, where the OFX rules would
  // store it as a second transaction.
  EXPECT_EQ(r.resolve(t, savings).outcome, ResolveOutcome::AlreadyStored);
  t.amount = money(-250);
  EXPECT_EQ(r.resolve(t, savings).outcome, ResolveOutcome::AlreadyStored);
}

// One bank row and one investment row of each importer's preset, from the same values: the
// bank row goes through the prepared statement, the investment row through the record that
// takes the caller's columns. Both write every column alike, and each id goes to the lists its
// preset names.
TEST_F(ImportResolverTest, bankAndInvestmentRowsOfEveryImporterWriteTheSameColumns) {
  // What a preset should do. The run flags speak of the list passed last to the resolver, the app
  // flags of the one passed before it, once for the preset itself and once for its investment
  // form.
  struct Case {
    const char* importer;
    ResolverFlags flags;
    const char* idColumn;  // where the online id is kept; nullptr: nowhere
    bool downloaded;
    bool bankRun, bankApp, investmentRun, investmentApp;
  };
  const Case cases[] = {
      {"QIF from a bank", ResolverFlags::qif(true), nullptr, false, true, true, true, true},
      {"QIF of a program", ResolverFlags::qif(false), nullptr, false, false, false, true, false},
      {"CSV from a bank", ResolverFlags::csv(true), nullptr, false, true, true, true, true},
      {"CSV of a program", ResolverFlags::csv(false), nullptr, false, true, false, true, false},
      {"OFX and Direct Connect", ResolverFlags::ofx(), "FiTId", true, true, true, true, true},
      {"bank connection", ResolverFlags::aggregator(), "YodleeTransactionID", true, true, true,
       true, true},
  };
  // The online id columns are left out because the two rows carry different ids, and
  // InvestmentTransaction because it is what sets them apart.
  const QStringList columns = {"TransactionDate", "Number",     "PayeeID",  "CategoryID",
                               "Withdrawal",      "Deposit",    "Rate",     "Memo",
                               "Status",          "Status2",    "AccountID", "PlaidTransactionID"};
  // Numbers the online ids so that no case meets one stored by an earlier case: the fifth, OFX,
  // uses B5 for its bank row and I5 for its investment row.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.importer);
    // The resolvers fill these lists through pointers while they store, so the lists are declared
    // first and outlive them.
    QList<qint64> bankApp, bankRun, investmentApp, investmentRun;
    ImportResolver bank(*db, c.flags, {}, &bankApp, &bankRun);
    ImportedTransaction t;
    t.date = QDate(2024, 3, 1);
    t.time = QTime(9, 30);
    t.number = "101";
    t.payee = "Shop";
    t.memo = "memo";
    t.amount = money(-12.5);
    t.categoryId = savings;  // a transfer, cleared: Status2 is set too
    t.cleared = true;
    t.rate = 0.9;
    t.unsignedAmounts = false;
    t.onlineId = QStringLiteral("B%1").arg(++n);
    const ResolveResult b = bank.resolve(t, checking);
    // Made once the bank row's payee is stored, so that both rows find the same one.
    ImportResolver investment(*db, c.flags.forInvestmentRows(), {}, &investmentApp,
                              &investmentRun);
    // The investment row needs its own id: under the bank row's, with the same amount and in a
    // later run, the OFX and aggregator rules would answer that it is already stored.
    t.onlineId = QStringLiteral("I%1").arg(n);
    // Added after the bank row has been resolved, because both rows are made from the same
    // transaction and the bank row is to go without extra columns.
    t.extraColumns = [](Platform::DatabaseRecord& row) {
      row.BooleanColumn("InvestmentTransaction", true);
      return true;
    };
    const ResolveResult i = investment.resolve(t, checking);
    ASSERT_TRUE(b.stored());
    ASSERT_TRUE(i.stored());
    const QVariantMap bankRow = read(b.transactionId), investmentRow = read(i.transactionId);
    // Each row is checked against fixed values as well as against the other; equality alone would
    // pass if both were wrong in the same way.
    for (const QVariantMap* row : {&bankRow, &investmentRow}) {
      SCOPED_TRACE(row == &bankRow ? "bank row" : "investment row");
      EXPECT_EQ((*row)["TransactionDate"].toString(), "2024-03-01 09:30:00");
      EXPECT_EQ((*row)["Number"].toString(), "101");
      EXPECT_EQ((*row)["PayeeID"].toLongLong(), db->GetPayeeID("Shop"));
      EXPECT_EQ((*row)["CategoryID"].toLongLong(), savings);
      EXPECT_EQ((*row)["Withdrawal"].toDouble(), 12.5);
      EXPECT_TRUE((*row)["Deposit"].isNull());
      EXPECT_EQ((*row)["Rate"].toDouble(), 0.9);
      EXPECT_EQ((*row)["Memo"].toString(), "memo");
      EXPECT_EQ((*row)["Status"].toInt(), 1);
      EXPECT_EQ((*row)["Status2"].toInt(), 1);
      EXPECT_EQ((*row)["AccountID"].toLongLong(), checking);
      EXPECT_EQ((*row)["PlaidTransactionID"].toLongLong(), c.downloaded ? 1 : 0);
      for (const char* idColumn : {"FiTId", "YodleeTransactionID"}) {
        const QVariant id = (*row)[idColumn];
        // The null test comes first because QIF and CSV keep no online id. QByteArray then
        // compares the text of the names, where two char pointers would compare addresses.
        if (c.idColumn && QByteArray(c.idColumn) == idColumn)
          EXPECT_EQ(id.toString(), QStringLiteral("%1%2").arg(row == &bankRow ? "B" : "I").arg(n));
        else
          EXPECT_TRUE(id.isNull() || id.toString().isEmpty()) << idColumn;
      }
    }
    // Compares the values as read, so a NULL in one row against a 0 in the other counts as a
    // difference.
    for (const QString& column : columns)
      EXPECT_EQ(bankRow[column], investmentRow[column]) << column.toStdString();
    EXPECT_EQ(investmentRow["InvestmentTransaction"].toInt(), 1);
    EXPECT_EQ(bankRun, c.bankRun ? QList<qint64>{b.transactionId} : QList<qint64>{});
    EXPECT_EQ(bankApp, c.bankApp ? QList<qint64>{b.transactionId} : QList<qint64>{});
    EXPECT_EQ(investmentRun, c.investmentRun ? QList<qint64>{i.transactionId} : QList<qint64>{});
    EXPECT_EQ(investmentApp, c.investmentApp ? QList<qint64>{i.transactionId} : QList<qint64>{});
  }
}

TEST_F(ImportResolverTest, filterLookupTakesTheLongestTextFoundInPayeeOrMemo) {
  // Neither name is itself searched for; the lookup goes by the filters' texts, and these ids are
  // merely the answers they give.
  const qint64 pA = payee("Amazon"), pB = payee("Prime");
  filter("AMAZON", pA, food);
  filter("AMAZON PRIME", pB, QVariant());
  filter("SHELL ", pA, fuel);
  filter("cat", pA, fuel);
  filter("a much longer memo text", pB, savings);
  const ImportFilters filters(*db);
  // The answer is an id, 0 when the chosen filter has no category, or -1 when no filter matches or
  // neither value is wanted.
  struct Case {
    const char* payee;
    const char* memo;
    bool wantCategory, wantPayee;
    qint64 answer;
  };
  // Length decides across payee and memo together: "Amazon Prime Video" holds both "AMAZON" (6
  // characters) and "AMAZON PRIME" (12), so the second answers, and a 23-character text in the
  // memo beats "AMAZON" in the payee. "DUPLICATE" matches because it contains "cat".
  const Case cases[] = {
      {"Amazon Prime Video", "", false, true, pB},
      {"Amazon Prime Video", "", true, false, 0},  // NULL category: 0, no later filter
      {"amazon.com", "", true, true, food},        // both wanted: the category
      {"amazon.com", "", false, false, -1},
      {"DUPLICATE CHARGE", "", false, true, pA},   // a plain substring
      {"SHELL", "", false, true, -1},              // blanks belong to the search text
      {"Amazon", "A MUCH LONGER MEMO TEXT here", false, true, pB},
      {"", "", true, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filters.lookup(c.payee, c.memo, c.wantCategory, c.wantPayee), c.answer)
        << c.payee << " / " << c.memo;
  // The free function looks the filters up straight from the database and must agree with the
  // object: "amazon" matches the shorter text alone and gives its payee.
  EXPECT_EQ(GetFilterResult(*db, "amazon", "", false, true), pA);
}

}  // namespace
