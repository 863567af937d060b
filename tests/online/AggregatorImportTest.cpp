// The bank-connection download of one linked account on real files: posted records into
// downloaded rows, the aggregator id that keeps a record from being stored twice, payees and
// categories, reversed accounts, the opening balance of an account that was empty, investment
// actions and their securities, and the account's whole import with its commit, next start,
// duplicate pairs and the rollback after a security that cannot be added.
#include <gtest/gtest.h>

#include <functional>

#include "ImportTestSupport.h"
#include "online/AggregatorImport.h"
#include "online/ConnectClient.h"
#include "online/ConnectDownloadRun.h"
#include "platform/services/Clock.h"

namespace {

using namespace CWConnect;

// Builds a bank record from text fields, as the service delivers them. The defaults make it posted
// and give it a payee, so a test spells out only the id, day and amount it is about; an empty
// payee has to be passed explicitly.
AggregatorTransaction txn(const QString& id, const QString& date, const QString& amount,
                          const QString& payee = QStringLiteral("Shop"),
                          const QString& status = QStringLiteral("posted")) {
  AggregatorTransaction t;
  t.id = id;
  t.date = date;
  t.amount = amount;
  t.payee = payee;
  t.status = status;
  return t;
}

// Builds on txn, so a trade is posted too, on 2024-05-02 with the payee Broker. The fixed 10
// shares at 150.5 are the figures later tests expect in the quantity and price columns, so
// changing them here breaks those checks. The symbol is lower case on purpose: the tests store the
// security as "ACME" and expect it to be found.
AggregatorTransaction trade(const QString& id, const QString& action, const QString& amount,
                            const QString& symbol = QStringLiteral("acme")) {
  AggregatorTransaction t = txn(id, QStringLiteral("2024-05-02"), amount, QStringLiteral("Broker"));
  t.investmentTransaction = QStringLiteral("TRUE");
  t.action = action;
  t.symbol = symbol;
  t.quantity = QStringLiteral("10");
  t.price = QStringLiteral("150.5");
  return t;
}

// Balances stay text like the records' amounts, so a test can also report an empty or unreadable
// one.
AggregatorAccount reported(const QString& id, const QString& balance) {
  AggregatorAccount a;
  a.id = id;
  a.balance = balance;
  return a;
}

// Currency counts ten-thousandths, so -42.5 is expected as -425000. A fifth decimal rounds half
// away from zero: 0.12345 gives 1235 and -0.00005 gives -1, while 0.00004 falls to 0.
TEST(ServiceMoneyTest, theServicesNumbersReadStrictlyAndRoundPastFourDecimals) {
  const std::optional<qint64> none;
  // An empty optional marks text that must be refused rather than read in part. 922337203685478 is
  // a plain number, but times 10,000 it is 9223372036854780000, past the 64-bit limit of
  // 9223372036854775807. Blanks around a number are allowed; grouping commas, a trailing minus,
  // exponents and digits outside ASCII are not.
  const QList<QPair<QString, std::optional<qint64>>> cases{
      {"-42.5", -425000},         {"1200", 12000000},     {" 0.5 ", 5000},
      {"+3", 30000},              {".25", 2500},          {"7.", 70000},
      {"0.12345", 1235},          {"-0.00005", -1},       {"0.00004", 0},
      {"922337203685478", none},  {"1,234.50", none},     {"45.00-", none},
      {"-", none},                {"", none},             {"1e3", none},
      {"12.3.4", none},           {"\u0661", none},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text.toStdString());
    const std::optional<Currency> read = ReadServiceMoney(text);
    // Has to be an ASSERT: when only one side holds a value, going on would dereference an empty
    // expected.
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (read) {
      EXPECT_EQ(read->count(), *expected);
    }
  }
}

// The day is tested through ReadAggregatorEntry, with an amount that always reads, so the date
// text alone decides whether an entry comes back. An invalid QDate in the table stands for no
// entry: 2024-02-29 exists in a leap year, 2023-02-29 does not.
TEST(ServiceDayTest, theServicesDaysReadOnlyAsRealCalendarDays) {
  const QList<QPair<QString, QDate>> cases{
      {"2024-03-05", QDate(2024, 3, 5)}, {" 2024-12-31 ", QDate(2024, 12, 31)},
      {"2024-02-29", QDate(2024, 2, 29)}, {"2023-02-29", QDate()},
      {"2024-13-01", QDate()},           {"2024-00-10", QDate()},
      {"2024-04-31", QDate()},           {"2024/03/05", QDate()},
      {"2024-03-0x", QDate()},           {"", QDate()},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text.toStdString());
    AggregatorTransaction record = txn("D1", text, "-1");
    const auto entry = ReadAggregatorEntry(record);
    ASSERT_EQ(entry.has_value(), expected.isValid());
    if (entry) {
      EXPECT_EQ(entry->date, expected);
    }
  }
}

// AggregatorRows keeps one row per record in the order given, even for records it cannot read, so
// the checks below go by index. An unreadable record shows as a row with empty optionals, not as a
// missing row.
TEST(AggregatorRowsTest, everyRecordBecomesARowOfTheStatement) {
  AggregatorTransaction later = txn("P1", "2024-05-03T08:30:00", "-4", "Cafe", "pending");
  AggregatorTransaction badPrice = trade("B1", "buy", "100");
  // The amount of 100 is fine; the comma in the price alone must empty the whole row's date and
  // amount, so that a trade is never kept half read.
  badPrice.price = "1,5";
  AggregatorTransaction sold = trade("S1", "sell", "1505");
  sold.baseType = "debit";  // the service's own mark, whatever the type says
  AggregatorTransaction noMerchant = txn("N1", "2024-05-01", "12.5", "");
  // With an empty payee the memo takes its place, and the blanks around the category code are
  // dropped before it is read as 27.
  noMerchant.memo = "TRANSFER IN";
  noMerchant.categoryID = " 27 ";
  const QList<ImportExport::ImportRow> rows = AggregatorRows(
      {later, txn("U1", "2024-05-32", "-1"), badPrice, sold, noMerchant});
  ASSERT_EQ(rows.size(), 5);
  // A pending record keeps the day it names, its time aside; nothing else of it counts.
  EXPECT_EQ(rows[0].status, ImportExport::RowStatus::Pending);
  EXPECT_EQ(rows[0].date, QDate(2024, 5, 3));
  EXPECT_FALSE(rows[0].amount.has_value());
  // A day no calendar has, a price that is no number: neither date nor amount.
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].status, ImportExport::RowStatus::Cleared);
    EXPECT_FALSE(rows[i].date.has_value());
    EXPECT_FALSE(rows[i].amount.has_value());
  }
  ASSERT_TRUE(rows[3].trade.has_value());
  // The debit mark turns the unsigned 1505 into money out: -1505 times 10,000. The price is
  // counted the same way, 150.5 becoming 1505000, while the quantity stays a plain number.
  EXPECT_EQ(rows[3].amount->count(), -15050000);
  EXPECT_EQ(rows[3].trade->typeName, "sell");
  EXPECT_EQ(rows[3].trade->security, "acme");
  EXPECT_EQ(rows[3].trade->quantity, 10.0);
  EXPECT_EQ(rows[3].trade->price->count(), 1505000);
  EXPECT_FALSE(rows[4].trade.has_value());
  EXPECT_EQ(rows[4].payee, "TRANSFER IN");
  EXPECT_EQ(rows[4].categoryCode, 27);
  EXPECT_EQ(rows[4].amount->count(), 125000);
  EXPECT_EQ(rows[4].onlineId, "N1");
}

// Runs the import against a database with two linked accounts. Each test prepares rows and
// settings, calls run and then reads the stored rows back by their aggregator id, so ids must be
// distinct within a test unless a repeat is what it checks.
class AggregatorImportTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    // The clock and the settings name the same fixed day, so results that count from today, such
    // as the next download's start, do not change with the day the tests run.
    Platform::Clock::setNow(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    settings.today = QDate(2024, 5, 20);
    checking = linked("Checking", 0, "acc-1");
    savings = linked("Savings", 0, "acc-2");
  }
  // Returns the new account's row ID. The type decides how trades are stored: 6 is an investment
  // account, 0 a bank account. The online id is what ties the account to a reported balance, and
  // initial lets a test see whether the opening balance was touched.
  qint64 linked(const QString& name, int type, const QString& onlineId, double initial = 0) {
    return DataTest::insertRow(*db, "Accounts",
                               {{"Name", name}, {"Type", type}, {"YodleeAccountID", onlineId},
                                {"InitialBalance", initial}});
  }
  AggregatorImportReport run(const AggregatorTransactions& records, qint64 accountId,
                             const AggregatorAccounts& accounts = {},
                             const QString& onlineId = QStringLiteral("acc-1")) {
    // Emptied first, so that after a second run in the same test the list holds that run's rows
    // alone.
    newIds.clear();
    return ParseYodleeTransactions(*db, records, accounts, newIds, accountId, onlineId, settings);
  }
  QVariant value(const QString& sql, const QVariantList& params = {}) {
    return db->SelectValue(sql, params);
  }
  double initialBalance(qint64 accountId) {
    return value("SELECT InitialBalance FROM Accounts WHERE ID = ?", {accountId}).toDouble();
  }
  // Gives 0 when no row carries the id, since an empty result converts to 0; tests use that to
  // show a record was not stored.
  qint64 rowWithId(const QString& onlineId) {
    return value("SELECT ID FROM Transactions WHERE YodleeTransactionID = ?", {onlineId})
        .toLongLong();
  }
  QString payeeOf(qint64 transactionId) {
    return value("SELECT Name FROM Payees WHERE ID = (SELECT PayeeID FROM Transactions WHERE ID "
                 "= ?)",
                 {transactionId})
        .toString();
  }

  // Tests change these switches before calling run, and a change stays in force for the later runs
  // of the same test.
  AggregatorSettings settings;
  QList<qint64> newIds;
  qint64 checking = 0, savings = 0;
};

TEST_F(AggregatorImportTest, postedRecordsBecomeDownloadedRowsAndTheRestIsLeftOut) {
  AggregatorTransaction shop = txn("T1", "2024-05-01", "-42.5", "Corner Shop");
  shop.memo = "CARD 1234 CORNER";
  shop.number = "Debit";
  AggregatorTransaction pay = txn("T2", "2024-05-03", "1200.00", "", "POSTED");
  pay.memo = "PAYROLL ACME";
  // Six records with one outcome each: T1 and T2 are stored, T3 is not posted, and T4 (amount), T5
  // (a 30 February) and T6 (no date) are unreadable, so the three counts 2, 1 and 3 add up to the
  // six. T2's "POSTED" shows that the case of the status does not matter.
  const AggregatorTransactions records{
      shop, pay, txn("T3", "2024-05-04", "-9", "Pending", "pending"),
      txn("T4", "2024-05-04", "12,5x"), txn("T5", "2024-02-30", "-3"), txn("T6", "", "-3")};

  const AggregatorImportReport report = run(records, checking);
  EXPECT_TRUE(report.handled);
  EXPECT_EQ(report.stored, 2);
  EXPECT_EQ(report.notPosted, 1);
  EXPECT_EQ(report.unreadable, 3);
  EXPECT_EQ(count("Transactions"), 2);

  const QVariantMap first = read(rowWithId("T1"));
  EXPECT_EQ(first["TransactionDate"].toString(), "2024-05-01");
  // The sign picks the column and the value is stored without it: -42.5 is a withdrawal of 42.5,
  // and the deposit stays null rather than 0.
  EXPECT_DOUBLE_EQ(first["Withdrawal"].toDouble(), 42.5);
  EXPECT_TRUE(first["Deposit"].isNull());
  EXPECT_EQ(first["Number"].toString(), "Debit");
  EXPECT_EQ(first["Memo"].toString(), "CARD 1234 CORNER");
  // Status is 1 because rows are marked cleared by default; Status2 stays 0 because this row is no
  // transfer to another account.
  EXPECT_EQ(first["Status"].toInt(), 1);
  EXPECT_EQ(first["Status2"].toInt(), 0);
  EXPECT_EQ(first["CategoryID"].toInt(), 0);
  EXPECT_EQ(first["PlaidTransactionID"].toString(), "1");
  EXPECT_EQ(payeeOf(rowWithId("T1")), "Corner Shop");

  // No payee: the description names it and stays the memo.
  const QVariantMap second = read(rowWithId("T2"));
  EXPECT_DOUBLE_EQ(second["Deposit"].toDouble(), 1200);
  EXPECT_EQ(second["Memo"].toString(), "PAYROLL ACME");
  EXPECT_EQ(payeeOf(rowWithId("T2")), "PAYROLL ACME");

  const QList<qint64> stored{rowWithId("T1"), rowWithId("T2")};
  // The new ids come back in the order of the records, and the program's shared state receives the
  // same list.
  EXPECT_EQ(newIds, stored);
  EXPECT_EQ(host.state.ImportedTransactionIDs, stored);
}

// The account is empty and a balance of 500 is reported, yet without records the import must not
// count as handled, nor set the opening balance.
TEST_F(AggregatorImportTest, noRecordsWriteNothingEvenWithAReportedBalance) {
  const AggregatorImportReport report = run({}, checking, {reported("acc-1", "500")});
  EXPECT_FALSE(report.handled);
  EXPECT_EQ(count("Transactions"), 0);
  EXPECT_EQ(initialBalance(checking), 0);
}

// An id can already be stored in three places, and each counts: on a row of the account itself, as
// the second id of another account's transfer into it, and on a split line that names it. The
// comparison ignores case, and neither day nor amount takes part.
TEST_F(AggregatorImportTest, theAggregatorIdAloneDecidesWhatIsAlreadyStored) {
  row(checking, "2024-04-30", 10.0, std::nullopt, {{"YodleeTransactionID", "abc-1"}});
  row(savings, "2024-04-30", 30.0, std::nullopt,
      {{"CategoryID", checking}, {"YodleeTransactionID2", "XFER-9"}});
  const qint64 parent = row(savings, "2024-04-30", 50.0, std::nullopt);
  split(parent, checking, 50.0, std::nullopt, {{"YodleeTransactionID", "Spl-3"}});
  const qint64 before = count("Transactions");

  // The first three match the stored ids in another case and on another day. The apostrophe in the
  // fourth has to reach the database unharmed, both when it is looked up and when it is stored.
  const AggregatorTransactions records{
      txn("ABC-1", "2024-05-01", "-12.00"),  // the service corrected the amount
      txn("xfer-9", "2024-05-01", "30"), txn("SPL-3", "2024-05-01", "-50"),
      txn("O'Brien-7", "2024-05-02", "-7"), txn("", "2024-05-02", "-1")};
  AggregatorImportReport report = run(records, checking);
  EXPECT_EQ(report.alreadyStored, 3);
  EXPECT_EQ(report.stored, 2);
  EXPECT_EQ(read(newIds.first())["YodleeTransactionID"].toString(), "O'Brien-7");
  // An empty id is stored as null, so a record without one can never match a later one.
  EXPECT_TRUE(read(newIds.last())["YodleeTransactionID"].isNull());

  // The next download's overlap: only the record without an id comes in again.
  report = run(records, checking);
  EXPECT_EQ(report.alreadyStored, 4);
  EXPECT_EQ(report.stored, 1);
  // The first run added two rows and the second one, the record without an id once more.
  EXPECT_EQ(count("Transactions"), before + 3);
}

// The order of precedence is a matching filter, then the payee's last category, then the open
// category that carries the service's code. F and L both bring code 22, which would give
// Groceries, so they show that the earlier sources win.
TEST_F(AggregatorImportTest, payeesAndCategoriesComeFromFiltersThenThePayeeThenTheServicesCode) {
  const qint64 fuel = category("Fuel");
  const qint64 rent = category("Rent");
  const qint64 groceries = DataTest::insertRow(
      *db, "Accounts", {{"Name", "Groceries"}, {"Type", 10}, {"YodleeCategoryID", 22}});
  DataTest::insertRow(*db, "Accounts",
                      {{"Name", "Old dining"}, {"Type", 10}, {"YodleeCategoryID", 23}, {"Closed", 1}});
  // Code 0 must not be taken as a match for records that bring no code.
  DataTest::insertRow(*db, "Accounts", {{"Name", "Uncoded"}, {"Type", 10}, {"YodleeCategoryID", 0}});
  const qint64 station = DataTest::insertRow(*db, "Payees", {{"Name", "Station"}});
  DataTest::insertRow(*db, "ImportFilters",
                      {{"SearchText", "fuel"}, {"PayeeID", station}, {"CategoryID", fuel}});
  DataTest::insertRow(*db, "Payees", {{"Name", "Landlord"}, {"LastCategoryID", rent}});
  // A payee's last category can be an account, which makes the row a transfer. Self points at the
  // very account being imported into, which has to be dropped; Saver points at another one, which
  // is kept.
  DataTest::insertRow(*db, "Payees", {{"Name", "Self"}, {"LastCategoryID", checking}});
  DataTest::insertRow(*db, "Payees", {{"Name", "Saver"}, {"LastCategoryID", savings}});

  AggregatorTransaction byFilter = txn("F", "2024-05-01", "-40", "SHELL FUEL 22");
  byFilter.categoryID = "22";
  AggregatorTransaction landlord = txn("L", "2024-05-01", "-900", "Landlord");
  landlord.categoryID = "22";
  AggregatorTransaction coded = txn("C", "2024-05-01", "-12", "Grocer");
  coded.categoryID = "22";
  // Differs from the record before only in case and in having no code. It must share that record's
  // payee, but the Groceries category given there does not carry over to it.
  AggregatorTransaction sameGrocer = txn("C2", "2024-05-02", "-8", "GROCER");
  AggregatorTransaction closedCode = txn("D", "2024-05-02", "-8", "Diner");
  closedCode.categoryID = "23";
  const AggregatorTransactions records{byFilter,
                                       landlord,
                                       coded,
                                       sameGrocer,
                                       closedCode,
                                       txn("S", "2024-05-03", "-5", "Self"),
                                       txn("V", "2024-05-03", "-100", "Saver")};
  run(records, checking);

  auto categoryOf = [&](const char* id) { return read(rowWithId(id))["CategoryID"].toLongLong(); };
  EXPECT_EQ(categoryOf("F"), fuel);
  EXPECT_EQ(payeeOf(rowWithId("F")), "Station");
  EXPECT_EQ(categoryOf("L"), rent);
  EXPECT_EQ(categoryOf("C"), groceries);
  // No code, or the code of a closed category, names none: not the first category without one.
  EXPECT_EQ(categoryOf("C2"), 0);
  EXPECT_EQ(categoryOf("D"), 0);
  EXPECT_EQ(categoryOf("S"), 0);  // never the account itself
  EXPECT_EQ(categoryOf("V"), savings);
  // A transfer has a second side in the other account, and it is marked cleared along with the
  // first.
  EXPECT_EQ(read(rowWithId("V"))["Status2"].toInt(), 1);
  EXPECT_EQ(value("SELECT count(*) FROM Payees WHERE UPPER(Name) = 'GROCER'").toInt(), 1);
  EXPECT_EQ(payeeOf(rowWithId("C2")), "Grocer");
}

// The two switches are tried on their own kinds of row: dontCategorize must silence the payee's
// last category but not a filter, and with markCleared off both sides of a transfer stay at 0.
TEST_F(AggregatorImportTest, theImportSwitchesLeaveRowsUnclearedAndUncategorized) {
  const qint64 fuel = category("Fuel");
  const qint64 rent = category("Rent");
  DataTest::insertRow(*db, "ImportFilters", {{"SearchText", "fuel"}, {"CategoryID", fuel}});
  DataTest::insertRow(*db, "Payees", {{"Name", "Landlord"}, {"LastCategoryID", rent}});
  DataTest::insertRow(*db, "Payees", {{"Name", "Saver"}, {"LastCategoryID", savings}});
  settings.markCleared = false;
  settings.dontCategorize = true;
  run({txn("F", "2024-05-01", "-40", "Fuel stop"), txn("L", "2024-05-01", "-900", "Landlord")},
      checking);
  EXPECT_EQ(read(rowWithId("F"))["CategoryID"].toLongLong(), fuel);  // a filter still counts
  EXPECT_EQ(read(rowWithId("L"))["CategoryID"].toLongLong(), 0);

  // The transfer comes from the payee's last category, so categorizing has to be on again for this
  // run, while markCleared stays off.
  settings.dontCategorize = false;
  run({txn("V", "2024-05-03", "-100", "Saver")}, checking);
  const QVariantMap transfer = read(rowWithId("V"));
  EXPECT_EQ(transfer["CategoryID"].toLongLong(), savings);
  EXPECT_EQ(transfer["Status"].toInt(), 0);
  EXPECT_EQ(transfer["Status2"].toInt(), 0);
}

TEST_F(AggregatorImportTest, aReversedAccountTakesEveryAmountTheOtherWay) {
  const qint64 cards = linked("Cards", 0, "");
  const qint64 visa = DataTest::insertRow(*db, "Accounts",
                                          {{"Name", "Visa"}, {"Type", 1}, {"ParentCategoryID", cards},
                                           {"LastFourDigits", "1234"}, {"YodleeAccountID", "v"}});
  // The account is named by its path, parent and name joined by a colon, and is found whatever the
  // case. The last four digits the account also has are not part of the name to write here.
  settings.reverseAmountAccounts = {"cards:VISA"};
  run({txn("P", "2024-05-01", "25.10"), txn("R", "2024-05-02", "-5")}, visa);
  EXPECT_DOUBLE_EQ(read(rowWithId("P"))["Withdrawal"].toDouble(), 25.10);
  EXPECT_DOUBLE_EQ(read(rowWithId("R"))["Deposit"].toDouble(), 5);

  // Another account keeps the service's sign.
  run({txn("Q", "2024-05-01", "25.10")}, checking);
  EXPECT_DOUBLE_EQ(read(rowWithId("Q"))["Deposit"].toDouble(), 25.10);
}

TEST_F(AggregatorImportTest, anEmptyAccountIsBroughtToTheBalanceOfItsFirstMatchingRecord) {
  // The reported balances are searched by online id and the first match counts: acc-9 is passed
  // over, and the second acc-1 with its 1 is never used.
  const AggregatorAccounts accounts{reported("acc-9", "7"), reported("acc-1", "2500.00"),
                                    reported("acc-1", "1")};
  run({txn("A", "2024-05-01", "1200"), txn("B", "2024-05-02", "-150.25"),
       txn("C", "2024-05-03", "-49.75")},
      checking, accounts);
  // The opening balance is the reported one less what the records add up to: 1200 - 150.25 - 49.75
  // is 1000, and 2500 - 1000 leaves 1500. The account's balance then equals the 2500 the service
  // reported.
  EXPECT_DOUBLE_EQ(initialBalance(checking), 1500);
  EXPECT_EQ(db->GetAccountBalance(checking, false).count(), 2500 * 10000);
}

// Each case has one reason to leave the opening balance alone. It starts at 75, so an unwanted
// change shows: 2500 less the posted 100 would make it 2400.
TEST_F(AggregatorImportTest, theOpeningBalanceStaysWhereTheAccountWasUsedOrNoBalanceIsKnown) {
  struct Case {
    const char* name;
    std::function<void(qint64)> before;
    AggregatorAccounts accounts;
    QString status;
  };
  const AggregatorAccounts good{reported("acc-1", "2500")};
  // The first three put a row into the account before the import, directly, as the target of a
  // transfer and as the target of a split line. The other four leave it empty but have no posted
  // record or no usable balance.
  const QList<Case> cases{
      {"an own row", [&](qint64 a) { row(a, "2024-01-01", 1.0, std::nullopt); }, good, "posted"},
      {"a transfer in",
       [&](qint64 a) { row(savings, "2024-01-01", 1.0, std::nullopt, {{"CategoryID", a}}); },
       good, "posted"},
      {"a split line",
       [&](qint64 a) { split(row(savings, "2024-01-01", 1.0, std::nullopt), a, 1.0, std::nullopt); },
       good, "posted"},
      {"pending records only", [](qint64) {}, good, "pending"},
      {"no record with the id", [](qint64) {}, {reported("acc-7", "2500")}, "posted"},
      {"an empty balance", [](qint64) {}, {reported("acc-1", "")}, "posted"},
      {"a balance that is no number", [](qint64) {}, {reported("acc-1", "2.500,00")}, "posted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 account = linked(QString::fromLatin1(c.name), 0, "acc-1", 75);
    c.before(account);
    // The account's row ID in the record id keeps the cases apart, so that no record is taken for
    // one an earlier case stored.
    run({txn(QStringLiteral("%1-x").arg(account), "2024-05-01", "100", "Shop", c.status)}, account,
        c.accounts);
    EXPECT_DOUBLE_EQ(initialBalance(account), 75);
  }
}

// The opening balance is the reported balance less B, where B is the records' cash plus the shares
// they leave, valued at the price stored with the security. That price is 150, not the 150.5 of
// the trades; with 150.5 the first case would come to 9975 instead of 9980.
TEST_F(AggregatorImportTest, anInvestmentAccountCountsItsHoldingsAtCurrentPrices) {
  struct Case {
    const char* name;
    AggregatorTransactions records;
    QString balance;
    double expected;
  };
  AggregatorTransaction sell = trade("S", "SELL", "560");
  sell.quantity = "4";
  const AggregatorTransactions buyAndDividend{trade("B", "BUY", "1500"),
                                              trade("D", "DIVIDEND_PAYMENT", "20")};
  const QList<Case> cases{
      // Cash -1,480.00; 10 shares at 150.00 add 1,500.00: B = 20.00.
      {"buy and dividend", buyAndDividend, "10000.00", 9980},
      // Cash -920.00; 6 shares left: B = -20.00.
      {"then a sale", buyAndDividend + AggregatorTransactions{sell}, "10000", 10020},
      // A security the import adds has no price yet: its shares add nothing.
      {"a new security", {trade("N", "BUY", "1000", "newco")}, "500", 1500},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString online = QStringLiteral("inv-%1").arg(++n);
    const qint64 brokerage = linked(QStringLiteral("Brokerage %1").arg(n), 6, online);
    // Every case starts with Acme as the only security, so one that an earlier case added cannot
    // be found again.
    db->SQLExecuteSafe("DELETE FROM Investments", Data::CommitFlag::No);
    DataTest::insertRow(*db, "Investments", {{"Name", "Acme"}, {"Symbol", "ACME"}, {"Price", 150}});
    AggregatorTransactions records = c.records;
    // The first two cases share their buy and dividend, so the ids get the case's own suffix;
    // otherwise the second case would skip them as already stored.
    for (AggregatorTransaction& r : records) r.id += online;
    run(records, brokerage, {reported(online, c.balance)}, online);
    EXPECT_DOUBLE_EQ(initialBalance(brokerage), c.expected);
  }
}

// The type's name picks the action, whether shares and a security are stored, and for some names
// the side the cash goes to. Where the name does not settle the side, the sign does: a DEPOSIT of
// -40 keeps action 7, but its cash is a withdrawal of 40.
TEST_F(AggregatorImportTest, investmentTypeNamesSetTheActionTheCashSideAndTheColumns) {
  const qint64 brokerage = linked("Brokerage", 6, "inv-1");
  const qint64 acme =
      DataTest::insertRow(*db, "Investments", {{"Name", "Acme"}, {"Symbol", "ACME"}, {"Price", 150}});
  struct Case {
    QString type;
    QString amount;
    int action;
    std::optional<double> withdrawal, deposit, dividend;
    bool shares;    // quantity, price and fee set
    bool security;  // InvestmentID set
  };
  const std::nullopt_t none = std::nullopt;
  // A buy goes out with either sign, while a dividend follows its sign and repeats the amount in
  // the dividend column. An amount of 0 is stored as a withdrawal of 0.0, not as null. Names match
  // in any case but not with a blank around them.
  const QList<Case> cases{
      {"buy", "25", 0, 25.0, none, none, true, true},
      {"BUY", "-25", 0, 25.0, none, none, true, true},
      {"SELL", "250", 1, none, 250.0, none, true, true},
      {"SELL", "-250", 1, 250.0, none, none, true, true},
      {"SHORT_SELL", "80", 4, none, 80.0, none, false, true},
      {"DIVIDEND_PAYMENT", "-30", 2, 30.0, none, 30.0, false, true},
      {"Dividend_Payment", "30", 2, none, 30.0, 30.0, false, true},
      {"DIVIDEND_REINVESTMENT", "-12", 3, 12.0, none, none, true, true},
      {"WIRE_FUNDS_OUT", "0", 6, 0.0, none, none, false, false},
      {"STATE_TAX_WITHHELD", "4", 6, 4.0, none, none, false, false},
      {"ORDER_OUT_FEE", "3", 6, 3.0, none, none, false, false},
      {"DEPOSIT", "-40", 7, 40.0, none, none, false, false},
      {"FED_TAX_WITHHELD", "4", 7, none, 4.0, none, false, false},
      {"MISCELLANEOUS_INCOME", "9", 7, none, 9.0, none, false, false},
      {"TRANSFER_SHARES_IN", "0", 10, 0.0, none, none, true, true},
      {"ORDER_OUT", "0", 11, 0.0, none, none, true, true},
      // No name of the table: kept as cash by its sign, no security bought.
      {" BUY", "25", 7, none, 25.0, none, false, false},
      {"", "-25", 6, 25.0, none, none, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString() + " " + c.amount.toStdString());
    const QString id = QStringLiteral("I%1").arg(++n);
    const AggregatorImportReport report = run({trade(id, c.type, c.amount)}, brokerage, {}, "inv-1");
    // Only the empty name and the one with a leading blank are unknown to the table, and each must
    // be counted once.
    EXPECT_EQ(report.unknownActions, c.type.trimmed() == c.type && !c.type.isEmpty() ? 0 : 1);
    // The columns are read back by position, counted from 1 in the order of this SELECT, so a
    // column added in the middle shifts every number below.
    auto rs = db->SQLSelectSafe(
        "SELECT InvestmentAction, Withdrawal, Deposit, InvestmentDividend, InvestmentQuantity, "
        "InvestmentPrice, InvestmentFee, InvestmentID, InvestmentTransaction FROM Transactions "
        "WHERE YodleeTransactionID = ?",
        {id});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), c.action);
    // Keeps null and 0 apart: an empty expectation means the column must be null, which reading it
    // as a double would not show.
    auto expectMoney = [&](int column, std::optional<double> v) {
      if (v) {
        EXPECT_DOUBLE_EQ(rs->IdxField(column).DoubleValue(), *v) << column;
      } else {
        EXPECT_TRUE(rs->IdxField(column).IsNull()) << column;
      }
    };
    expectMoney(2, c.withdrawal);
    expectMoney(3, c.deposit);
    expectMoney(4, c.dividend);
    expectMoney(5, c.shares ? std::optional(10.0) : none);
    expectMoney(6, c.shares ? std::optional(150.5) : none);
    expectMoney(7, c.shares ? std::optional(0.0) : none);
    if (c.security) {
      EXPECT_EQ(rs->IdxField(8).IntegerValue(), acme);
    } else {
      EXPECT_TRUE(rs->IdxField(8).IsNull());
    }
    EXPECT_EQ(rs->IdxField(9).IntegerValue(), 1);
  }
  // Acme is still the only security: "acme" was found under its stored "ACME", and the cash
  // actions added none although their records carry a symbol.
  EXPECT_EQ(count("Investments"), 1);
}

TEST_F(AggregatorImportTest, securitiesAreFoundByTheirSymbolOrAddedAndPlainRowsStayPlain) {
  const qint64 brokerage = linked("Brokerage", 6, "inv-1");
  // The type says BUY, but without the investment flag the record is plain money, so its unsigned
  // 25 goes by its sign and becomes a deposit.
  AggregatorTransaction noFlag = trade("P", "BUY", "25");
  noFlag.investmentTransaction = "false";
  AggregatorTransaction unreadable = trade("U", "BUY", "25");
  unreadable.quantity = "ten";
  // A adds the security and B, with the same symbol in capitals, must find it within the same run.
  // The quantity "ten" makes U unreadable, so it is left out entirely.
  run({trade("A", "BUY", "100", "newco"), trade("B", "SELL", "50", "NEWCO"),
       trade("E", "BUY", "10", ""), noFlag, unreadable},
      brokerage, {}, "inv-1");
  auto rs = db->SQLSelectSafe("SELECT ID, Name, Symbol, Price FROM Investments");
  ASSERT_EQ(rs->RecordCount(), 1);
  // The symbol is all that is known of the new security, so it serves as the name too, and the
  // price stays 0.
  EXPECT_EQ(rs->IdxField(2).StringValue(), "newco");
  EXPECT_EQ(rs->IdxField(3).StringValue(), "newco");
  EXPECT_EQ(rs->IdxField(4).DoubleValue(), 0);
  const qint64 newco = rs->IdxField(1).IntegerValue();
  auto security = [&](const char* id) {
    return value("SELECT InvestmentID FROM Transactions WHERE YodleeTransactionID = ?", {id});
  };
  EXPECT_EQ(security("A").toLongLong(), newco);
  EXPECT_EQ(security("B").toLongLong(), newco);
  EXPECT_TRUE(security("E").isNull());  // no symbol, no nameless security
  EXPECT_TRUE(value("SELECT InvestmentTransaction FROM Transactions WHERE YodleeTransactionID = 'P'")
                  .isNull());
  EXPECT_DOUBLE_EQ(read(rowWithId("P"))["Deposit"].toDouble(), 25);
  EXPECT_EQ(rowWithId("U"), 0);

  // On a bank account a buy is plain cash going out, and comes back only once.
  run({trade("K", "BUY", "25")}, checking);
  EXPECT_TRUE(value("SELECT InvestmentAction FROM Transactions WHERE YodleeTransactionID = 'K'")
                  .isNull());
  EXPECT_DOUBLE_EQ(read(rowWithId("K"))["Withdrawal"].toDouble(), 25);
  // Only the aggregator id is needed to recognize the trade, so the repeat is skipped on an
  // investment account as well.
  EXPECT_EQ(run({trade("A", "BUY", "100", "newco")}, brokerage, {}, "inv-1").alreadyStored, 1);
}

// Gives its own suite name to the tests of ImportLinkedAccount, which wraps the record import of
// the tests above in a transaction, moves the next download's start and looks for duplicate pairs.
class LinkedAccountImportTest : public AggregatorImportTest {};

// An investment account's records as the service sends them and the client reads them: a buy
// (DEBIT 1,857.45 without a sign, 10 shares at 185.25), a DEBIT and a CREDIT whose type names
// the table does not know. Downloaded into an account of each kind it may be linked to, the
// base type alone gives the sign: 100 - 1,857.45 - 25 + 40 = -1,742.45.
TEST_F(LinkedAccountImportTest, anInvestmentDebitIsMoneyOutWhateverKindOfAccountItIsFiledIn) {
  // The amounts carry no sign, the base types come in both cases, and the buy even has a negative
  // quantity, so nothing but the base type can tell money out from money in.
  const QString reply = QStringLiteral(R"({"transaction":[
    {"CONTAINER":"investment","id":"buy","baseType":"DEBIT","type":"BUY","status":"POSTED",
     "date":"2024-05-02","amount":{"amount":1857.45},"price":{"amount":185.25},"quantity":-10,
     "symbol":"ORCH","merchant":{"name":"Broker"}},
    {"CONTAINER":"investment","id":"out","baseType":"debit","type":"MARGIN_CALL",
     "status":"POSTED","date":"2024-05-03","amount":{"amount":25},"merchant":{"name":"Broker"}},
    {"CONTAINER":"investment","id":"in","baseType":"CREDIT","type":"REBATE","status":"POSTED",
     "date":"2024-05-04","amount":{"amount":40},"merchant":{"name":"Broker"}}]})");
  const Records fromClient = Client::TransactionsFrom(reply);
  ASSERT_TRUE(fromClient.ok());
  const AggregatorTransactions records = AggregatorTransactionsOf(fromClient.list);
  const struct {
    const char* name;
    int type;
  } kinds[] = {{"bank", 0},   {"card", 1},  {"cash", 2},      {"loan", 3},
               {"asset", 4},  {"debt", 5},  {"investment", 6}};
  const struct {
    const char* id;
    double withdrawal, deposit;
  } expected[] = {{"buy", 1857.45, 0}, {"out", 25, 0}, {"in", 0, 40}};
  int n = 0;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    const qint64 account =
        linked(QString::fromLatin1(k.name), k.type, QStringLiteral("inv-%1").arg(++n), 100);
    AggregatorTransactions mine = records;
    // All seven accounts live in one database, so each gets its own ids, such as buy1 and buy2;
    // otherwise the later accounts could find the records already stored.
    for (AggregatorTransaction& t : mine) t.id += QString::number(n);
    // No balances are passed, so the opening 100 stays and the final sum can be checked against
    // it.
    const LinkedAccountImport result = ImportLinkedAccount(*db, mine, {}, account, settings);
    ASSERT_FALSE(result.failed);
    ASSERT_EQ(result.newIds.size(), 3);
    for (const auto& e : expected) {
      SCOPED_TRACE(e.id);
      const QVariantMap row = read(rowWithId(QString::fromLatin1(e.id) + QString::number(n)));
      // A null column reads as 0 here, so an expected 0 also covers the side that was left empty.
      EXPECT_DOUBLE_EQ(row["Withdrawal"].toDouble(), e.withdrawal);
      EXPECT_DOUBLE_EQ(row["Deposit"].toDouble(), e.deposit);
    }
    EXPECT_EQ(db->GetAccountBalance(account, false), Currency::fromDouble(-1742.45));
  }
}

TEST_F(LinkedAccountImportTest, anAccountsDownloadCommitsMovesItsNextStartAndOffersPairs) {
  // Same amount as T1 and a day later, entered without an aggregator id: the import must still
  // store T1, and then offer the two as a possible duplicate.
  const qint64 byHand = row(checking, "2024-05-02", 42.5, std::nullopt);
  const AggregatorTransactions records{txn("T1", "2024-05-01", "-42.50"),
                                       txn("T2", "2024-05-10", "100")};
  LinkedAccountImport result = ImportLinkedAccount(*db, records, {}, checking, settings);
  ASSERT_FALSE(result.failed);
  // The import has ended its own transaction; opening the file again below shows that it was
  // committed.
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(result.newIds, (QList<qint64>{rowWithId("T1"), rowWithId("T2")}));
  // The next start lies seven days before the newest record, 2024-05-10, so that downloads overlap
  // and late records are still caught.
  EXPECT_EQ(value("SELECT YodleeLastDate FROM Accounts WHERE ID = ?", {checking}).toString(),
            "2024-05-03");
  EXPECT_EQ(result.pairedNewIds, QList<qint64>{rowWithId("T1")});
  EXPECT_EQ(result.pairedExistingIds, QList<qint64>{byHand});

  // Quit and start again: the rows are in the file, and the same reply adds nothing.
  const QString path = db->DatabaseFile();
  db->Close();
  // A new database object on the same file sees only what was written to it, not what the first
  // connection may have held in memory.
  db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(path);
  ASSERT_TRUE(db->Connect());
  EXPECT_EQ(count("Transactions"), 3);
  result = ImportLinkedAccount(*db, records, {}, checking, settings);
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(result.report.alreadyStored, 2);
  EXPECT_TRUE(result.newIds.isEmpty());
  EXPECT_TRUE(result.pairedNewIds.isEmpty());
  EXPECT_EQ(count("Transactions"), 3);
  // This time nothing new came in, and the start lies seven days before the fixed today,
  // 2024-05-20.
  EXPECT_EQ(value("SELECT YodleeLastDate FROM Accounts WHERE ID = ?", {checking}).toString(),
            "2024-05-13");
}

TEST_F(LinkedAccountImportTest, aSecurityThatCannotBeAddedUndoesTheWholeAccountAndTheNextGoesOn) {
  const qint64 brokerage = linked("Brokerage", 6, "inv-1");
  // A known start date makes the undo visible: had the failed import moved it, the check below
  // would find another day.
  db->SQLExecuteSafe("UPDATE Accounts SET YodleeLastDate = '2024-01-01'", Data::CommitFlag::No);
  // Makes the database itself refuse one security. Only the symbol 'bad' is affected, so the
  // records before it go through first and leave something to undo.
  db->SQLExecuteSafe(
      "CREATE TRIGGER refuse BEFORE INSERT ON Investments WHEN NEW.Symbol = 'bad' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END",
      Data::CommitFlag::No);
  // The failure shows a message, and this answers it in advance so the test does not wait for a
  // user.
  prompts->answerButton(0);
  AggregatorTransaction cafe = txn("C", "2024-05-01", "-5", "Cafe");
  // The order matters: the cafe row with its payee and the good security with its trade come
  // before the bad one, so the empty tables below prove an undo and not just an early stop.
  const LinkedAccountImport failed = ImportLinkedAccount(
      *db, {cafe, trade("G", "BUY", "10", "good"), trade("X", "BUY", "10", "bad")},
      {reported("inv-1", "100")}, brokerage, settings);
  EXPECT_TRUE(failed.failed);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count("Transactions"), 0);
  EXPECT_EQ(count("Investments"), 0);
  EXPECT_EQ(count("Payees"), 0);
  EXPECT_EQ(initialBalance(brokerage), 0);
  EXPECT_TRUE(failed.newIds.isEmpty());
  // The shared list must not keep ids of rows that were rolled back, or the program would point at
  // transactions that do not exist.
  EXPECT_TRUE(host.state.ImportedTransactionIDs.isEmpty());
  EXPECT_EQ(value("SELECT YodleeLastDate FROM Accounts WHERE ID = ?", {brokerage}).toString(),
            "2024-01-01");
  // The symbol appears in capitals although the record has it in lower case, and the text in
  // brackets is the one the trigger raised.
  const QString message =
      "The investment 'BAD' could not be added (error: refused)\n\nYou must manually add this "
      "investment in the Portfolio Manager before you can import transactions for it.";
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, message);
  EXPECT_EQ(failed.failureMessage, message);

  // Uses the very record that was undone. It is stored now, which shows that the failed import
  // left no trace of its id.
  const LinkedAccountImport next =
      ImportLinkedAccount(*db, {cafe}, {reported("acc-1", "20")}, checking, settings);
  EXPECT_FALSE(next.failed);
  EXPECT_EQ(count("Transactions"), 1);
  // The reported 20 less the record's -5 gives an opening balance of 25.
  EXPECT_DOUBLE_EQ(initialBalance(checking), 25);
  EXPECT_EQ(host.state.ImportedTransactionIDs, next.newIds);
  // Still the one message from the failed account; the second import went through without any.
  EXPECT_EQ(prompts->messages().size(), 1);
}

}  // namespace
