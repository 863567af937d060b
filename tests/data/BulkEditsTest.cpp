// Transaction status columns and writes, and the bulk edits: which rows each one leaves out,
// what a new category does to a transfer's rate and second status, and all-or-nothing writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "DataTestSupport.h"
#include "data/BulkEdits.h"

namespace {

using DataTest::insertRow;

// The bulk edits name rows by strings, and a bare decimal id stands for a whole transaction. Tests
// add a second part by hand, as in id;id for a split line.
QString tag(qint64 id) { return QString::number(id); }

using Left = Data::BulkEditLeft;
using LeftList = QList<QPair<qint64, Left>>;

// The setters' lists in one order: a set-based read need not keep the order of the ids.
template <typename T>
QList<T> sorted(QList<T> list) {
  // The list came in by value, so the caller's own list keeps its order. Pairs compare by id first
  // and then by the enum value, so LeftList sorts as well.
  std::sort(list.begin(), list.end());
  return list;
}

// Builds a fresh file for each test, with accounts in two currencies and six transactions that
// each stand for a different case. Edits made in one test can't be seen in the next, but within a
// test they add up.
class BulkEditsTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("e.cwd"));
    // The inserts share one transaction that must end at the commit below: several tests expect
    // InTransaction() to be false after an edit.
    Data::Transaction fill(*db);
    const qint64 usd =
        insertRow(*db, "Currencies", {{"Code", "USD"}, {"Rate", 1.0}, {"BaseCurrency", 1}});
    const qint64 eur = insertRow(*db, "Currencies", {{"Code", "EUR"}, {"Rate", 0.9}});
    // Two accounts per currency let a category change stay within a currency (savings, euro2 from
    // euro) or cross it (euro2 from checking).
    checking = insertRow(*db, "Accounts", {{"Type", 0}, {"CurrencyID", usd}});
    savings = insertRow(*db, "Accounts", {{"Type", 0}, {"CurrencyID", usd}});
    euro = insertRow(*db, "Accounts", {{"Type", 0}, {"CurrencyID", eur}});
    euro2 = insertRow(*db, "Accounts", {{"Type", 0}, {"CurrencyID", eur}});
    broker = insertRow(*db, "Accounts", {{"Type", 6}, {"CurrencyID", usd}});
    food = insertRow(*db, "Accounts", {{"Type", 10}});
    rent = insertRow(*db, "Accounts", {{"Type", 10}});
    grocer = insertRow(*db, "Payees", {{"Name", "Grocer"}});
    bank = insertRow(*db, "Payees", {{"Name", "Bank"}});
    exchange = insertRow(*db, "Payees", {{"Name", "Exchange"}});

    // Status is not set here, so a null Status later shows that nothing was written to it.
    plain = row(
        {{"AccountID", checking}, {"CategoryID", food}, {"PayeeID", grocer}, {"Number", "101"}});
    // A category that is an account makes the row a transfer. Status2 starts at 1 so that a reset
    // to 0 can be told from a value that was never there.
    transfer =
        row({{"AccountID", checking}, {"CategoryID", savings}, {"PayeeID", bank}, {"Status2", 1}});
    euroTransfer = row({{"AccountID", checking},
                        {"CategoryID", euro},
                        {"PayeeID", exchange},
                        {"Rate", 0.9},
                        {"Status2", 2}});
    // The parent has no CategoryID, because its category is on the line in Splits. Ids in the two
    // tables are counted separately, so a line and a transaction may share a number.
    split = row({{"AccountID", checking}, {"PayeeID", grocer}, {"Number", "102"}});
    splitLine = insertRow(*db, "Splits",
                          {{"TransactionID", split}, {"CategoryID", food}, {"Withdrawal", 5.0}});
    // It has a category, payee and number like an ordinary row, so an edit that passes it over
    // must go by what marks it as an investment.
    investment = row({{"AccountID", broker},
                      {"CategoryID", food},
                      {"PayeeID", grocer},
                      {"InvestmentTransaction", 1},
                      {"Number", "103"}});
    // Being in savings itself, this row would become a transfer to its own account if given
    // savings as category.
    ofSavings = row({{"AccountID", savings}, {"CategoryID", food}, {"PayeeID", grocer}});
    fill.commit();
  }
  // The date, amount and memo are put in last and replace any the caller passed, so a test can
  // count on "2025-01-10", 10.0 and "old" for each row made here.
  qint64 row(QVariantMap values) {
    values.insert("TransactionDate", "2025-01-10");
    values.insert("Withdrawal", 10.0);
    values.insert("Memo", "old");
    return insertRow(*db, "Transactions", values);
  }
  // Column and table names can't be bound in SQL and are pasted in, so pass fixed names; the id is
  // bound. A null column comes back as a null QVariant, which toLongLong() turns into 0, so use
  // isNull() where the two must differ.
  QVariant field(qint64 id, const QString& column,
                 const QString& table = QStringLiteral("Transactions")) {
    return db->SelectValue(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(column, table),
                           {id});
  }
  qint64 lastCategory(qint64 payee) {
    return field(payee, "LastCategoryID", "Payees").toLongLong();
  }
  // The order is that of insertion, and the date and memo test compares its result lists with this
  // order unsorted.
  QStringList every() const {
    return {tag(plain), tag(transfer),   tag(euroTransfer),
            tag(split), tag(investment), tag(ofSavings)};
  }
  // ORDER BY ID gives the tags in the order they were added, so a test can check the order too.
  // Tags of split lines are stored under SplitID and don't show up here.
  QList<qint64> tagsOf(qint64 transaction) {
    QList<qint64> out;
    auto rs = db->SQLSelectSafe(
        QStringLiteral("SELECT TagID FROM TransactionTags WHERE TransactionID = ? ORDER BY ID"),
        {transaction});
    for (; !rs->AfterLastRow(); rs->MoveNext()) out.append(rs->Field("TagID").IntegerValue());
    return out;
  }

  std::unique_ptr<Data::CWDatabase> db;
  qint64 checking = 0, savings = 0, euro = 0, euro2 = 0, broker = 0, food = 0, rent = 0;
  qint64 grocer = 0, bank = 0, exchange = 0;
  qint64 plain = 0, transfer = 0, euroTransfer = 0, split = 0, splitLine = 0, investment = 0,
         ofSavings = 0;
};

// ---- Status
// ----------------------------------------------------------------------------------------

TEST(StatusFieldTest, theTargetOfATransferHasTheSecondColumn) {
  // The first argument is the row's own account and the second the viewed one. Zero, for no
  // account, and the own account both give the first column.
  EXPECT_EQ(Data::CWDatabase::StatusField(7, 0), QStringLiteral("Status"));
  EXPECT_EQ(Data::CWDatabase::StatusField(7, 7), QStringLiteral("Status"));
  EXPECT_EQ(Data::CWDatabase::StatusField(7, 9), QStringLiteral("Status2"));
}

TEST_F(BulkEditsTest, setTransactionStatusWritesTheViewedColumnOrTheSplitLine) {
  // With a second id in the tag the status goes to the split line, and the parent's Status stays
  // null.
  db->SetTransactionStatus(tag(split) + ";" + tag(splitLine), checking, 1);
  EXPECT_EQ(field(splitLine, "Status", "Splits").toLongLong(), 1);
  EXPECT_TRUE(field(split, "Status").isNull());

  db->SetTransactionStatus(tag(transfer), 0, 2);
  EXPECT_EQ(field(transfer, "Status").toLongLong(), 2);
  db->SetTransactionStatus(tag(transfer), checking, 1);
  EXPECT_EQ(field(transfer, "Status").toLongLong(), 1);
  // Savings is the target of this transfer, so the write goes to Status2 and the 1 set from the
  // checking side must survive.
  db->SetTransactionStatus(tag(transfer), savings, 2);
  EXPECT_EQ(field(transfer, "Status2").toLongLong(), 2);
  EXPECT_EQ(field(transfer, "Status").toLongLong(), 1);
  EXPECT_FALSE(db->InTransaction());

  // It joins the caller's transaction and leaves the commit to it.
  db->BeginTransactionSafe();
  db->SetTransactionStatus(tag(plain), 0, 1);
  EXPECT_TRUE(db->InTransaction());
  // Had the call committed by itself, this rollback would come too late and Status would read 1
  // instead of null.
  db->RollbackTransactionSafe();
  EXPECT_TRUE(field(plain, "Status").isNull());
  EXPECT_TRUE(host.errors.isEmpty());
}

// ---- Category
// ------------------------------------------------------------------------------------

TEST_F(BulkEditsTest, aNewCategoryLeavesOutSplitInvestmentAndOwnAccountRowsAndClearsTransferState) {
  const Data::BulkEditResult r = Data::SetBulkTransactionCategory(*db, rent, every());
  EXPECT_TRUE(r.written);
  EXPECT_EQ(sorted(r.set), sorted(QList<qint64>{plain, transfer, euroTransfer, ofSavings}));
  EXPECT_EQ(sorted(r.left), sorted(LeftList{{split, Left::Split}, {investment, Left::Investment}}));
  for (qint64 id : {plain, transfer, euroTransfer, ofSavings})
    EXPECT_EQ(field(id, "CategoryID").toLongLong(), rent) << id;
  // A split's category belongs to its lines, so the parent must not gain one.
  EXPECT_TRUE(field(split, "CategoryID").isNull());
  EXPECT_EQ(field(investment, "CategoryID").toLongLong(), food);
  // A transfer that becomes a category keeps no rate and no state in its old target account.
  EXPECT_TRUE(field(euroTransfer, "Rate").isNull());
  EXPECT_EQ(field(euroTransfer, "Status2").toLongLong(), 0);
  EXPECT_EQ(field(transfer, "Status2").toLongLong(), 0);
  // The payee's remembered category follows the rows that were set: grocer gets rent through plain
  // and ofSavings, although its split and investment rows were left out.
  EXPECT_EQ(lastCategory(grocer), rent);
  EXPECT_EQ(lastCategory(bank), rent);
  EXPECT_EQ(lastCategory(exchange), rent);
  EXPECT_TRUE(prompts->messages().isEmpty());

  // A transfer to the rows' own account is never made. A row counted twice is one row.
  const Data::BulkEditResult own =
      Data::SetBulkTransactionCategory(*db, savings, {tag(ofSavings), tag(plain), tag(plain)});
  EXPECT_EQ(own.set, QList<qint64>{plain});
  EXPECT_EQ(own.left, (LeftList{{ofSavings, Left::OwnAccount}}));
  // Three tags went in, but plain was named twice: one row set and one left make 2.
  EXPECT_EQ(own.chosen(), 2);
  EXPECT_EQ(field(ofSavings, "CategoryID").toLongLong(), rent);
  EXPECT_EQ(field(plain, "CategoryID").toLongLong(), savings);
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BulkEditsTest, aTransferToAnotherCurrencyNeedsARateForThatCurrency) {
  const Data::BulkEditResult r =
      Data::SetBulkTransactionCategory(*db, euro2, {tag(plain), tag(transfer), tag(euroTransfer)});
  // The target is in euros and all three rows are in a dollar account. Only euroTransfer has a
  // rate, 0.9, from its earlier euro target; the other two have none and are left.
  EXPECT_EQ(r.set, QList<qint64>{euroTransfer});
  EXPECT_EQ(sorted(r.left), sorted(LeftList{{plain, Left::NeedsRate}, {transfer, Left::NeedsRate}}));
  EXPECT_EQ(r.leftFor(Left::NeedsRate), 2);
  // Its rate converted into euros already: it stays, and the new account has not cleared it.
  EXPECT_EQ(field(euroTransfer, "CategoryID").toLongLong(), euro2);
  EXPECT_DOUBLE_EQ(field(euroTransfer, "Rate").toDouble(), 0.9);
  // The rate can stay because the currency is the same, but the 2 in Status2 was the state in the
  // old account, so it is cleared even so.
  EXPECT_EQ(field(euroTransfer, "Status2").toLongLong(), 0);
  EXPECT_EQ(lastCategory(exchange), euro2);
  // No rate to turn dollars into euros: left as they were; the caller tells the user.
  EXPECT_EQ(field(plain, "CategoryID").toLongLong(), food);
  EXPECT_EQ(field(transfer, "CategoryID").toLongLong(), savings);
  EXPECT_EQ(field(transfer, "Status2").toLongLong(), 1);
  // Of the rows passed, only plain has this payee, and it was left out, so nothing is remembered.
  EXPECT_EQ(lastCategory(grocer), 0);
  EXPECT_TRUE(prompts->messages().isEmpty());

  // Back to the dollar account: the same currency needs no rate.
  Data::SetBulkTransactionCategory(*db, savings, {tag(euroTransfer)});
  EXPECT_EQ(field(euroTransfer, "CategoryID").toLongLong(), savings);
  EXPECT_TRUE(field(euroTransfer, "Rate").isNull());
}

// ---- Date, memo, number, payee
// ----------------------------------------------------------------------

TEST_F(BulkEditsTest, numberAndPayeeLeaveOutInvestmentsWhileDateAndMemoChangeEveryRow) {
  const QList<qint64> all{plain, transfer, euroTransfer, split, investment, ofSavings};
  // Both edits in the braces run before the first pass of the loop. The quote in the memo would
  // end an SQL literal early if the text were pasted into the statement.
  for (const Data::BulkEditResult& r :
       {Data::SetBulkTransactionDate(*db, QDate(2024, 12, 31), every()),
        Data::SetBulkTransactionMemo(*db, QStringLiteral("O'Brien's"), every())}) {
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.set, all);
    EXPECT_TRUE(r.left.isEmpty());
  }
  for (const Data::BulkEditResult& r :
       {Data::SetBulkTransactionNumber(*db, QStringLiteral("EFT"), every()),
        Data::SetBulkTransactionPayee(*db, bank, every())}) {
    // Unlike the category edit, these two do change the split transaction: number and payee belong
    // to the parent row.
    EXPECT_EQ(r.set, (QList<qint64>{plain, transfer, euroTransfer, split, ofSavings}));
    EXPECT_EQ(r.left, (LeftList{{investment, Left::Investment}}));
  }
  for (qint64 id : {plain, split, investment, euroTransfer}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(field(id, "TransactionDate").toString(), QStringLiteral("2024-12-31"));
    EXPECT_EQ(field(id, "Memo").toString(), QStringLiteral("O'Brien's"));
    EXPECT_EQ(field(id, "Number").toString(),
              id == investment ? QStringLiteral("103") : QStringLiteral("EFT"));
    EXPECT_EQ(field(id, "PayeeID").toLongLong(), id == investment ? grocer : bank);
  }
  EXPECT_EQ(lastCategory(bank), 0);  // only the category edit touches the payee memory
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(BulkEditsTest, tagsOfSplitLinesAndOfRemindersAreNotWholeTransactions) {
  // "1234;56" read as a number would name transaction 1234.
  const QStringList lines{tag(plain) + ";" + tag(splitLine),
                          QStringLiteral("reminder;") + tag(plain)};
  // The results are not looked at; what counts is that the fields of plain, whose id is in both
  // tags, still hold their first values after three edits.
  Data::SetBulkTransactionMemo(*db, QStringLiteral("new"), lines);
  Data::SetBulkTransactionCategory(*db, rent, lines);
  Data::SetBulkTransactionDate(*db, QDate(2020, 1, 1), lines);
  EXPECT_EQ(field(plain, "Memo").toString(), QStringLiteral("old"));
  EXPECT_EQ(field(plain, "CategoryID").toLongLong(), food);
  EXPECT_EQ(field(plain, "TransactionDate").toString(), QStringLiteral("2025-01-10"));
  EXPECT_EQ(field(splitLine, "CategoryID", "Splits").toLongLong(), food);
  // Ids without a row are passed over too.
  EXPECT_EQ(Data::SetBulkTransactionMemo(*db, QStringLiteral("new"),
                                         {QStringLiteral("424242"), tag(plain)})
                .chosen(),
            1);
  // The unknown id did not stop the edit: the real row beside it was written, and chosen() counted
  // that one alone.
  EXPECT_EQ(field(plain, "Memo").toString(), QStringLiteral("new"));
  EXPECT_TRUE(host.errors.isEmpty());
}

// ---- Tags
// ------------------------------------------------------------------------------------------

TEST_F(BulkEditsTest, tagsAreReplacedExceptOnSplitAndInvestmentTransactions) {
  for (qint64 t : {plain, split, investment})
    insertRow(*db, "TransactionTags", {{"TagID", 1}, {"TransactionID", t}});
  // This tag hangs on the split line through SplitID, so that an edit of whole transactions can be
  // shown to leave it in place.
  insertRow(*db, "TransactionTags", {{"TagID", 9}, {"SplitID", splitLine}});

  const Data::BulkEditResult r = Data::SetBulkTransactionTags(
      *db, {QStringLiteral("3"), QStringLiteral("4")}, {tag(plain), tag(split), tag(investment)});
  EXPECT_EQ(r.set, QList<qint64>{plain});
  EXPECT_EQ(r.left, (LeftList{{split, Left::Split}, {investment, Left::Investment}}));
  // The old tag 1 is gone, so the new tags replace the list and are not added to it.
  EXPECT_EQ(tagsOf(plain), (QList<qint64>{3, 4}));
  EXPECT_EQ(tagsOf(split), QList<qint64>{1});
  EXPECT_EQ(tagsOf(investment), QList<qint64>{1});

  // An empty tag list removes the tags a row has. The transfer had none, which is no error.
  Data::SetBulkTransactionTags(*db, {}, {tag(plain), tag(transfer)});
  EXPECT_TRUE(tagsOf(plain).isEmpty());
  EXPECT_EQ(
      db->SelectValue(QStringLiteral("SELECT count(*) FROM TransactionTags WHERE SplitID = ?"),
                      {splitLine})
          .toInt(),
      1);
}

// ---- One transaction per edit
// ---------------------------------------------------------------------

TEST_F(BulkEditsTest, aFailureHalfWayLeavesEveryTransactionAsItWas) {
  QStringList ids;
  for (int i = 0; i < 10; ++i) ids.append(tag(row({{"AccountID", checking}})));
  // The fifth of ten rows refuses its update. ABORT undoes just the failing statement and keeps
  // the transaction open, so rows changed by earlier statements go back only if the edit rolls
  // back. The id is pasted in because a trigger can't hold bound parameters.
  db->SQLExecuteSafe(
      QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Transactions WHEN NEW.ID = %1"
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END")
          .arg(ids[4]),
      Data::CommitFlag::No);
  const Data::BulkEditResult r = Data::SetBulkTransactionMemo(*db, QStringLiteral("new"), ids);
  EXPECT_FALSE(r.written);  // returns normally, and says nothing stayed
  EXPECT_TRUE(r.set.isEmpty());
  // An ASSERT, since the next line reads the last error and needs one to be there.
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("Error updating record:")));
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE Memo = 'new'"))
                .toInt(),
            0);

  // With no ids there is nothing to write: no transaction stays open, and the error count is still
  // the 1 from above.
  Data::SetBulkTransactionMemo(*db, QStringLiteral("new"), {});
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(host.errors.size(), 1);
}

}  // namespace
