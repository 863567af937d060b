// The one store of a statement's rows, on real files: which rows it leaves out and why, a
// trade as cash outside an investment account, the categories a row names, its split lines and
// tags, and a trade's columns.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "importexport/ImportRowStore.h"

namespace {

using namespace ImportExport;
using Platform::Currency;

Currency money(double units) { return Currency::fromDouble(units); }

class ImportRowStoreTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    checking = account("Checking");
    brokerage = DataTest::insertRow(*db, "Accounts", {{"Name", "Brokerage"}, {"Type", 6}});
  }
  static ImportRow row(const QString& payee, double amount) {
    ImportRow r;
    r.date = QDate(2024, 3, 1);
    r.payee = payee;
    r.number = "101";
    r.amount = money(amount);
    return r;
  }
  static ImportRow trade(qint64 action, double total, std::optional<double> quantity,
                         double price) {
    ImportRow r = row("Broker", total);
    ImportTrade& t = r.trade.emplace();
    t.action = action;
    t.security = "ABC";
    t.quantity = quantity;
    t.price = money(price);
    return r;
  }
  // A column the shared read leaves out.
  QVariant column(qint64 id, const QString& name) {
    return db->SelectValue(QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?").arg(name),
                           {id});
  }
  qint64 checking = 0, brokerage = 0;
};

TEST_F(ImportRowStoreTest, rowsThatCannotBeStoredSayWhyAndWriteNothing) {
  ImportRow undated = row("Shop", -5);
  undated.date.reset();
  ImportRow noAmount = row("Shop", -5);
  noAmount.amount.reset();
  const ImportRow buyWithoutShares = trade(0, -27, std::nullopt, 2.5);
  const ImportRow noTradeKind = trade(-1, 0, 0.0, 0);
  struct Case {
    const char* name;
    ImportRow row;
    bool intoBrokerage;
    RowSkip skip;
    bool stored;
  };
  const std::vector<Case> cases{
      {"no date", undated, false, RowSkip::Undated, false},
      {"no amount", noAmount, false, RowSkip::Unreadable, false},
      {"a buy without its shares", buyWithoutShares, true, RowSkip::Unreadable, false},
      // Outside an investment account a trade is its cash: the shares are not asked for.
      {"the same buy into checking", buyWithoutShares, false, RowSkip::None, true},
      {"a kind that moves nothing", noTradeKind, true, RowSkip::UnknownAction, false},
      {"that kind into checking", noTradeKind, false, RowSkip::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 before = count("Transactions");
    ImportRowStore store(*db, ResolverFlags::csv(false), {});
    ImportStatement statement;
    RowSkip why = RowSkip::None;
    const ResolveResult r =
        store.store(c.row, statement, c.intoBrokerage ? brokerage : checking, std::nullopt, &why);
    EXPECT_EQ(why, c.skip);
    EXPECT_EQ(r.stored(), c.stored);
    EXPECT_EQ(count("Transactions"), before + (c.stored ? 1 : 0));
    EXPECT_EQ(store.newIds().size(), c.stored ? 1 : 0);
  }
  // The two trades stored as cash kept their payee, number and amount, and no trade columns.
  const QVariantMap cash = read(db->SelectValue("SELECT MIN(ID) FROM Transactions").toLongLong());
  EXPECT_EQ(db->GetPayeeName(cash["PayeeID"].toLongLong()), "Broker");
  EXPECT_EQ(cash["Number"].toString(), "101");
  EXPECT_EQ(cash["Withdrawal"].toDouble(), 27.0);
  EXPECT_NE(cash["InvestmentTransaction"].toInt(), 1);
  EXPECT_EQ(count("Investments"), 0);
}

TEST_F(ImportRowStoreTest, aNamedCategoryIsFoundOrMadeOnceAndTheStatusIsTheRows) {
  ImportRowStore store(*db, ResolverFlags::csv(false), {});
  const ImportStatement statement;
  ImportRow first = row("Plumber", -80);
  first.category = "Home:Repairs";
  first.status = RowStatus::Cleared;
  ImportRow second = row("Glazier", -40);
  second.category = " home : REPAIRS ";
  ImportRow none = row("Shop", -5);
  const qint64 categoriesBefore = db->SelectValue("SELECT COUNT(*) FROM Accounts").toLongLong();
  const ResolveResult a = store.store(first, statement, checking, std::nullopt);
  const ResolveResult b = store.store(second, statement, checking, std::nullopt);
  const ResolveResult c = store.store(none, statement, checking, std::nullopt);
  ASSERT_TRUE(a.stored() && b.stored() && c.stored());
  // "Home" and "Repairs" below it, once.
  EXPECT_EQ(db->SelectValue("SELECT COUNT(*) FROM Accounts").toLongLong(), categoriesBefore + 2);
  const QVariantMap ra = read(a.transactionId), rb = read(b.transactionId),
                    rc = read(c.transactionId);
  EXPECT_GT(ra["CategoryID"].toLongLong(), 0);
  EXPECT_EQ(ra["CategoryID"], rb["CategoryID"]);
  EXPECT_EQ(rc["CategoryID"].toLongLong(), 0);
  EXPECT_EQ(ra["Status"].toInt(), 1);
  EXPECT_EQ(rb["Status"].toInt(), 0);
  EXPECT_EQ(store.newIds(), (QList<qint64>{a.transactionId, b.transactionId, c.transactionId}));
}

TEST_F(ImportRowStoreTest, aTradeIntoAnInvestmentAccountWritesItsShares) {
  ImportRowStore store(*db, ResolverFlags::ofx(), {});
  const ImportStatement statement;
  // A buy of 10 at 2.50 for 27.00 names no fee: the 2.00 beyond the shares' worth is it.
  ImportRow derived = trade(0, -27, -10.0, 2.5);
  derived.onlineId = "T1";
  // A named commission is the fee, whatever the total holds.
  ImportRow named = trade(0, -27, 10.0, 2.5);
  named.onlineId = "T2";
  named.trade->commission = money(1.5);
  // A dividend moves no shares: its cash and the security.
  ImportRow dividend = trade(2, 4.2, 0.0, 0);
  dividend.onlineId = "T3";
  QList<qint64> ids;
  for (const ImportRow& r : {derived, named, dividend}) {
    const ResolveResult got = store.store(r, statement, brokerage, std::nullopt);
    ASSERT_TRUE(got.stored());
    ids << got.transactionId;
  }
  const QVariantMap d = read(ids[0]), n = read(ids[1]), v = read(ids[2]);
  EXPECT_EQ(d["InvestmentQuantity"].toDouble(), 10.0);
  EXPECT_EQ(d["InvestmentPrice"].toDouble(), 2.5);
  EXPECT_EQ(column(ids[0], "InvestmentFee").toDouble(), 2.0);
  EXPECT_EQ(d["InvestmentAction"].toInt(), 0);
  EXPECT_EQ(d["InvestmentTransaction"].toInt(), 1);
  EXPECT_TRUE(d["Number"].isNull());
  EXPECT_EQ(d["PayeeID"].toLongLong(), 0);
  EXPECT_EQ(d["Status"].toInt(), 1);  // a reported trade is cleared
  EXPECT_EQ(d["Withdrawal"].toDouble(), 27.0);
  EXPECT_EQ(column(ids[1], "InvestmentFee").toDouble(), 1.5);
  EXPECT_EQ(column(ids[2], "InvestmentDividend").toDouble(), 4.2);
  EXPECT_EQ(v["Deposit"].toDouble(), 4.2);
  // One security by its symbol for all three.
  EXPECT_EQ(count("Investments"), 1);
  const QVariant security = column(ids[0], "InvestmentID");
  EXPECT_GT(security.toLongLong(), 0);
  EXPECT_EQ(column(ids[1], "InvestmentID"), security);
  EXPECT_EQ(column(ids[2], "InvestmentID"), security);
}

TEST_F(ImportRowStoreTest, aStoredRowsSplitLinesAndTagsFollowIt) {
  ImportRowStore store(*db, ResolverFlags::csv(false), {});
  const ImportStatement statement;
  ImportRow lunch = row("Cafe", -30);
  lunch.tags = {"Trip", "Work"};
  lunch.splits = {{"Food:Lunch", "soup", money(-20), {"trip"}},
                  {"", "", money(-12.5), {}},
                  {"Food:Lunch", "refund", money(2.5), {}}};
  // Before the start: neither the row nor its lines nor tags.
  const ResolveResult early =
      store.store(lunch, statement, checking, QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
  EXPECT_EQ(early.outcome, ResolveOutcome::BeforeStartDate);
  EXPECT_EQ(count("Splits"), 0);
  EXPECT_EQ(count("TransactionTags"), 0);
  EXPECT_EQ(count("Tags"), 0);

  const ResolveResult r = store.store(lunch, statement, checking, std::nullopt);
  ASSERT_TRUE(r.stored());
  Data::RecordSetPtr rs = db->SQLSelectSafe(
      "SELECT ID, CategoryID, ifnull(Withdrawal, 0) AS W, ifnull(Deposit, 0) AS D, Memo FROM "
      "Splits WHERE TransactionID = ? ORDER BY ID",
      {r.transactionId});
  struct Line {
    qint64 id, category;
    double withdrawal, deposit;
    QString memo;
  };
  QList<Line> lines;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    lines.append({rs->Field("ID").IntegerValue(), rs->Field("CategoryID").IntegerValue(),
                  rs->Field("W").DoubleValue(), rs->Field("D").DoubleValue(),
                  rs->Field("Memo").StringValue()});
  ASSERT_EQ(lines.size(), 3);
  EXPECT_GT(lines[0].category, 0);
  EXPECT_EQ(lines[2].category, lines[0].category);  // "Food:Lunch" made once
  EXPECT_EQ(lines[1].category, 0);                  // a line without a category
  EXPECT_EQ(lines[0].withdrawal, 20.0);
  EXPECT_EQ(lines[1].withdrawal, 12.5);
  EXPECT_EQ(lines[2].deposit, 2.5);
  EXPECT_EQ(lines[0].memo, "soup");
  EXPECT_EQ(lines[2].memo, "refund");
  // The row's two tags and the first line's, which is the row's "Trip" under another case.
  EXPECT_EQ(count("Tags"), 2);
  const auto tagsOf = [&](const char* column, qint64 id) {
    return db
        ->SelectValue(QStringLiteral("SELECT group_concat(TagID) FROM (SELECT TagID FROM "
                                     "TransactionTags WHERE %1 = ? ORDER BY TagID)")
                          .arg(column),
                      {id})
        .toString();
  };
  const qint64 trip = db->GetTagID("Trip"), work = db->GetTagID("Work");
  EXPECT_EQ(tagsOf("TransactionID", r.transactionId),
            QString("%1,%2").arg(std::min(trip, work)).arg(std::max(trip, work)));
  EXPECT_EQ(tagsOf("SplitID", lines[0].id), QString::number(trip));
  EXPECT_EQ(tagsOf("SplitID", lines[1].id), "");
}

TEST_F(ImportRowStoreTest, aReadersOwnSettlerNamesTheLinesCategoriesAndTheRowsIdStands) {
  const qint64 savings = account("Savings");
  ImportRowStore store(*db, ResolverFlags::csv(false), {});
  QStringList asked;
  store.setCategorySettler([&](const QString& text) {
    asked << text;
    return text == "[Savings]" ? savings : qint64(-1);
  });
  ImportRow moved = row("Move", -100);
  moved.category = "Not asked";
  moved.categoryId = -1;
  moved.splits = {{"[Savings]", "", money(-60), {}}, {"Unknown", "", money(-40), {}}};
  const ResolveResult r = store.store(moved, ImportStatement(), checking, std::nullopt);
  ASSERT_TRUE(r.stored());
  EXPECT_EQ(asked, (QStringList{"[Savings]", "Unknown"}));
  EXPECT_EQ(db->SelectValue("SELECT group_concat(CategoryID) FROM (SELECT CategoryID FROM Splits "
                            "WHERE TransactionID = ? ORDER BY ID)",
                            {r.transactionId})
                .toString(),
            QString("%1,0").arg(savings));
}

}  // namespace
