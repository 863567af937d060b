// The one store of a statement's rows, on real files: which rows it leaves out and why, a
// trade as cash outside an investment account, the categories a row names, its split lines and
// tags, a trade's columns by its source's rules, and the prices trades record.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "importexport/ImportRowStore.h"
#include "importexport/ImportSecurities.h"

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
    // Asked first, the store answers what it then does, and writes nothing for the answer.
    EXPECT_EQ(store.wouldStore(c.row, statement, c.intoBrokerage ? brokerage : checking,
                               std::nullopt),
              c.stored);
    EXPECT_EQ(count("Transactions"), before);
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

// Whether a statement's row would be stored, asked before storing anything: a row or trade the
// account holds (its bank id) or one before the start date would not; asking makes no row,
// payee, category or security.
TEST_F(ImportRowStoreTest, wouldStoreAnswersAsTheStoreDoesWithoutWriting) {
  ImportRow cash = row("Shop", -5);
  cash.onlineId = "F1";
  cash.category = "Food";
  ImportRow buy = trade(0, -25, 10.0, 2.5);
  buy.onlineId = "T1";
  const ImportStatement statement;
  const QDateTime march2(QDate(2024, 3, 2), QTime(0, 0));
  const auto tables = [this] {
    return QList<qint64>{count("Transactions"), count("Payees"), count("Accounts"),
                         count("Investments")};
  };
  {
    ImportRowStore asking(*db, ResolverFlags::ofx(), {});
    const QList<qint64> before = tables();
    EXPECT_TRUE(asking.wouldStore(cash, statement, checking, std::nullopt));
    EXPECT_TRUE(asking.wouldStore(buy, statement, brokerage, std::nullopt));
    EXPECT_FALSE(asking.wouldStore(cash, statement, checking, march2));
    EXPECT_FALSE(asking.wouldStore(buy, statement, brokerage, march2));
    EXPECT_EQ(tables(), before);
  }
  {
    ImportRowStore storing(*db, ResolverFlags::ofx(), {});
    ASSERT_TRUE(storing.store(cash, statement, checking, std::nullopt).stored());
    ASSERT_TRUE(storing.store(buy, statement, brokerage, std::nullopt).stored());
  }
  ImportRowStore again(*db, ResolverFlags::ofx(), {});
  EXPECT_FALSE(again.wouldStore(cash, statement, checking, std::nullopt));
  EXPECT_FALSE(again.wouldStore(buy, statement, brokerage, std::nullopt));
  // The same bank id on another amount is another row, as the store has it.
  ImportRow other = cash;
  other.amount = money(-6);
  EXPECT_EQ(again.wouldStore(other, statement, checking, std::nullopt),
            again.store(other, statement, checking, std::nullopt).stored());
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

// The rules a source's trade is written by: shares of a short sale and a cover, the quantity's
// sign, the dividend's, the fee the source names, the security's key and where the trade goes.
TEST_F(ImportRowStoreTest, aTradesRulesSetItsColumns) {
  const std::nullopt_t none = std::nullopt;
  struct Case {
    const char* name;
    qint64 action;
    double total;
    std::optional<double> quantity;
    bool quantityAsGiven, dividendAsSize;
    std::optional<double> commission;
    // Read back: the columns, NULL as none.
    std::optional<double> wantQuantity, wantPrice, wantFee, wantDividend;
  };
  const std::vector<Case> cases{
      // 10 sold short at 4.00 for 38.50: the 1.50 short of the shares' worth is the fee.
      {"a short sale", 4, 38.5, -10.0, false, false, none, 10.0, 4.0, 1.5, none},
      {"a short sale with its commission", 4, 38.5, 10.0, true, false, 2.0, 10.0, 4.0, 2.0, none},
      // Covered for 41.00: the 1.00 beyond the worth is the fee.
      {"a cover", 5, -41, 10.0, false, false, none, 10.0, 4.0, 1.0, none},
      {"a short sale whose source gives no shares", 4, 38.5, none, false, false, none, none, none,
       none, none},
      {"a sale keeping the quantity's sign", 1, 40, -10.0, true, false, 0.0, -10.0, 4.0, 0.0, none},
      {"a dividend reversed, as signed", 2, -3.25, 0.0, false, false, none, none, none, none,
       -3.25},
      {"a dividend reversed, as its size", 2, -3.25, 0.0, false, true, none, none, none, none,
       3.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRowStore store(*db, ResolverFlags::ofx(), {});
    ImportRow r = trade(c.action, c.total, c.quantity, 4.0);
    r.trade->quantityAsGiven = c.quantityAsGiven;
    r.trade->dividendAsSize = c.dividendAsSize;
    if (c.commission) r.trade->commission = money(*c.commission);
    const ResolveResult got = store.store(r, ImportStatement(), brokerage, std::nullopt);
    ASSERT_TRUE(got.stored());
    auto value = [&](const char* name) -> std::optional<double> {
      const QVariant v = column(got.transactionId, name);
      if (v.isNull()) return std::nullopt;
      return v.toDouble();
    };
    EXPECT_EQ(column(got.transactionId, "InvestmentAction").toLongLong(), c.action);
    EXPECT_EQ(value("InvestmentQuantity"), c.wantQuantity);
    EXPECT_EQ(value("InvestmentPrice"), c.wantPrice);
    EXPECT_EQ(value("InvestmentFee"), c.wantFee);
    EXPECT_EQ(value("InvestmentDividend"), c.wantDividend);
    EXPECT_GT(column(got.transactionId, "InvestmentID").toLongLong(), 0);
  }
}

TEST_F(ImportRowStoreTest, aSourceThatFilesTradesAsRowsKeepsPayeeNumberAndItsOwnSecurityKey) {
  ImportRowStore store(*db, ResolverFlags::aggregator(), {});
  ImportStatement statement;
  statement.tradesAsRows = true;
  // A buy naming no symbol, into the brokerage and into checking.
  ImportRow buy = trade(0, -27, 10.0, 2.5);
  buy.trade->securityKey = SecurityKey::SymbolOrNone;
  buy.trade->security.clear();
  buy.trade->status = RowStatus::Uncleared;
  buy.onlineId = "S1";
  ImportRow asCash = buy;
  asCash.onlineId = "S2";
  const ResolveResult a = store.store(buy, statement, brokerage, std::nullopt);
  const ResolveResult b = store.store(asCash, statement, checking, std::nullopt);
  ASSERT_TRUE(a.stored() && b.stored());
  for (const ResolveResult& r : {a, b}) {
    const QVariantMap v = read(r.transactionId);
    EXPECT_EQ(db->GetPayeeName(v["PayeeID"].toLongLong()), "Broker");
    EXPECT_EQ(v["Number"].toString(), "101");
    EXPECT_EQ(v["Withdrawal"].toDouble(), 27.0);
  }
  EXPECT_EQ(read(a.transactionId)["InvestmentTransaction"].toInt(), 1);
  EXPECT_EQ(read(a.transactionId)["Status"].toInt(), 0);
  EXPECT_TRUE(column(a.transactionId, "InvestmentID").isNull());
  EXPECT_EQ(column(a.transactionId, "InvestmentQuantity").toDouble(), 10.0);
  EXPECT_NE(read(b.transactionId)["InvestmentTransaction"].toInt(), 1);
  EXPECT_EQ(count("Investments"), 0);

  // A source whose trades are trades in any account, by its days alone.
  ImportRowStore file(*db, ResolverFlags::qif(false), {});
  ImportStatement register_;
  register_.tradesInAnyAccount = true;
  register_.tradeDaysOnly = true;
  ImportRow record = trade(0, -27, 10.0, 2.5);
  record.trade->securityKey = SecurityKey::NameOrSymbol;
  record.trade->security = "Acme Corp";
  const ResolveResult c =
      file.store(record, register_, checking, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
  ASSERT_TRUE(c.stored());
  EXPECT_EQ(column(c.transactionId, "TransactionDate").toString(), "2024-03-01");
  EXPECT_EQ(read(c.transactionId)["InvestmentTransaction"].toInt(), 1);
  EXPECT_EQ(db->SelectValue("SELECT Name || '/' || Symbol FROM Investments").toString(),
            "Acme Corp/Acme Corp");
}

// A stored trade's price goes into its security's history once; a trade left out adds none,
// and the entry of the latest day sets the current price.
TEST_F(ImportRowStoreTest, aTradesPriceIsRecordedOnceWhenItIsStored) {
  ImportRowStore store(*db, ResolverFlags::qif(false), {});
  ImportStatement statement;
  auto priced = [&](const QDate& day, double price) {
    ImportRow r = trade(0, -10 * price, 10.0, price);
    r.date = day;
    r.trade->securityKey = SecurityKey::NameOrSymbol;
    r.trade->priceToRecord = money(price);
    return r;
  };
  const QDateTime start(QDate(2024, 2, 1), QTime(0, 0));
  EXPECT_TRUE(store.store(priced(QDate(2024, 3, 5), 2.5), statement, brokerage, start).stored());
  EXPECT_TRUE(store.store(priced(QDate(2024, 3, 1), 2.25), statement, brokerage, start).stored());
  EXPECT_EQ(store.store(priced(QDate(2024, 1, 9), 9), statement, brokerage, start).outcome,
            ResolveOutcome::BeforeStartDate);
  // Cash out names the security's price without a share: recorded, no security column.
  ImportRow fee = priced(QDate(2024, 3, 2), 2.4);
  fee.trade->action = 6;
  fee.amount = money(-1);
  const ResolveResult cash = store.store(fee, statement, brokerage, start);
  ASSERT_TRUE(cash.stored());
  EXPECT_TRUE(column(cash.transactionId, "InvestmentID").isNull());
  store.writePrices();
  store.writePrices();
  EXPECT_EQ(count("Investments"), 1);
  Data::RecordSetPtr rs =
      db->SQLSelectSafe("SELECT PriceHistory, PriceDate, Price FROM Investments");
  EXPECT_EQ(rs->Field("PriceHistory").StringValue(),
            "2024-03-05=2.5;2024-03-01=2.25;2024-03-02=2.4;");
  EXPECT_EQ(rs->Field("PriceDate").StringValue().left(10), "2024-03-05");
  EXPECT_EQ(rs->Field("Price").DoubleValue(), 2.5);
}

}  // namespace

// A security named without a ticker, by its unique id and its list's name, over the securities
// a file may hold: the one an earlier import filed under the id; else one of that name without
// a symbol that no other id of the run took; else a new one with the list's name (the id when
// it names none) and the id as its symbol.
TEST_F(ImportRowStoreTest, aSecurityWithoutATickerGoesByItsIdThenItsNameNeverTwoIdsAsOne) {
  struct Held {
    const char* name;
    const char* symbol;
    bool byId;  // filed by an earlier import under the symbol as its unique id
  };
  struct Ask {
    const char* id;
    const char* name;
    int found;  // the held security's place (1-based), 0: a new one
    const char* newName;
  };
  struct Case {
    const char* what;
    QList<Held> held;
    QList<Ask> asks;
  };
  const Case cases[] = {
      {"an empty file: one security for each id, by the list's name",
       {},
       {{"123456789", "Growth Fund", 0, "Growth Fund"},
        {"987654321", "Bond Fund", 0, "Bond Fund"},
        {"123456789", "Growth Fund", -1, nullptr}}},  // -1: the first ask's
      {"filed before under its id, letter case aside",
       {{"Growth Fund", "12345678X", true}},
       {{"12345678x", "Renamed Fund", 1, nullptr}}},
      {"by the name, a security without a symbol",
       {{"Growth Fund", "", false}},
       {{"123456789", "growth fund", 1, nullptr}}},
      {"the name of one with a symbol is not enough",
       {{"Growth Fund", "GRWTX", false}},
       {{"123456789", "Growth Fund", 0, "Growth Fund"}}},
      {"two ids of one name are two securities",
       {{"Money Fund", "", false}},
       {{"111111111", "Money Fund", 1, nullptr}, {"222222222", "Money Fund", 0, "Money Fund"}}},
      {"a list without a name: the id names it", {}, {{"FUND-7", "", 0, "FUND-7"}}},
      {"the old nameless one is no fund of the list",
       {{"", "", false}},
       {{"123456789", "", 0, "123456789"}}},
      // A unique id is only ever matched against unique ids.
      {"a ticker that is the id is another security",
       {{"Index Fund", "111", false}},
       {{"111", "Growth Fund", 0, "Growth Fund"}}},
      {"a typed symbol that is the id, letter case aside, is another security",
       {{"Mine", "fund7", false}},
       {{"FUND7", "Bond Fund", 0, "Bond Fund"}}},
      // Files of earlier versions hold their imported funds without a mark.
      {"filed before its ids were marked: its name and its id",
       {{"Growth Fund", "123456789", false}},
       {{"123456789", "growth fund", 1, nullptr}, {"123456789", "Growth Fund", 1, nullptr}}},
      {"filed nameless before its ids were marked",
       {{"FUND-7", "FUND-7", false}},
       {{"fund-7", "", 1, nullptr}}},
  };
  int files = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = makeSchemaFile(QStringLiteral("securities%1.cwk").arg(++files));
    DataTest::insertRow(*file, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
    QList<qint64> heldIds;
    for (const Held& h : c.held)
      heldIds << (h.byId ? ImportSecurities(*file, QDate(2024, 1, 1))
                               .byUniqueId(QString::fromUtf8(h.symbol), QString::fromUtf8(h.name))
                         : DataTest::insertRow(*file, "Investments",
                                               {{"Name", QString::fromUtf8(h.name)},
                                                {"Symbol", QString::fromUtf8(h.symbol)}}));
    const qint64 before = file->SelectValue("SELECT count(*) FROM Investments").toLongLong();
    ImportSecurities securities(*file, QDate(2024, 3, 1));
    QList<qint64> given;
    qint64 added = 0;
    for (const Ask& a : c.asks) {
      const QString id = QString::fromLatin1(a.id), name = QString::fromUtf8(a.name);
      const std::optional<qint64> existing = securities.existingByUniqueId(id, name);
      const qint64 got = securities.byUniqueId(id, name);
      given << got;
      if (a.found > 0) {
        EXPECT_EQ(got, heldIds[a.found - 1]) << a.id;
        EXPECT_EQ(existing, got) << a.id;
      } else if (a.found < 0) {
        EXPECT_EQ(got, given.first()) << a.id;
        EXPECT_EQ(existing, got) << a.id;
      } else {
        ++added;
        EXPECT_FALSE(heldIds.contains(got)) << a.id;
        EXPECT_EQ(existing, std::nullopt) << a.id;
        EXPECT_EQ(file->SelectValue("SELECT Name FROM Investments WHERE ID = ?", {got}).toString(),
                  QString::fromUtf8(a.newName));
        EXPECT_EQ(
            file->SelectValue("SELECT Symbol FROM Investments WHERE ID = ?", {got}).toString(), id);
      }
    }
    EXPECT_EQ(file->SelectValue("SELECT count(*) FROM Investments").toLongLong(), before + added);
  }
}

// The other way round: no ticker or symbol finds a security filed under a unique id, in the run
// that filed it or a later one, and a mark left by a security that is gone, or that has another
// symbol now, files nothing.
TEST_F(ImportRowStoreTest, noSymbolFindsASecurityFiledUnderAUniqueId) {
  const auto file = makeSchemaFile(QStringLiteral("ids.cwk"));
  DataTest::insertRow(*file, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
  ImportSecurities first(*file, QDate(2024, 3, 1));
  const qint64 fund = first.byUniqueId(QStringLiteral("222"), QStringLiteral("Growth Fund"));
  EXPECT_EQ(first.existingBySymbol(QStringLiteral("222")), std::nullopt);
  const qint64 ticker = first.bySymbol(QStringLiteral("222"));
  EXPECT_NE(ticker, fund);
  ImportSecurities later(*file, QDate(2024, 3, 2));
  EXPECT_EQ(later.existingBySymbol(QStringLiteral("222")), ticker);
  EXPECT_EQ(later.existingByUniqueId(QStringLiteral("222"), QStringLiteral("Other")), fund);
  EXPECT_EQ(later.byExactSymbol(QStringLiteral("222")), ticker);

  // The user typed a ticker for the fund: it is no longer the fund of that id.
  file->SQLExecuteSafe(QStringLiteral("UPDATE Investments SET Symbol = 'GRWTX' WHERE ID = ?"),
                       {fund}, Data::CommitFlag::Yes);
  EXPECT_EQ(ImportSecurities(*file).existingByUniqueId(QStringLiteral("222"), QStringLiteral("X")),
            std::nullopt);
  // A table of that name in another shape is made again at the next fund.
  file->SQLExecuteSafe(QStringLiteral("DROP TABLE ImportSecurityIds"), Data::CommitFlag::Yes);
  file->SQLExecuteSafe(QStringLiteral("CREATE TABLE ImportSecurityIds (Other TEXT)"),
                       Data::CommitFlag::Yes);
  ImportSecurities again(*file);
  const qint64 bond = again.byUniqueId(QStringLiteral("333"), QStringLiteral("Bond Fund"));
  EXPECT_EQ(ImportSecurities(*file).existingByUniqueId(QStringLiteral("333"), QStringLiteral("X")),
            bond);
}
