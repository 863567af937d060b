// The CSV importer: records split as RFC 4180 reads them, dates in the three orders with the
// century rule, the amount cleaning table, sign markers, and whole files stored into real data
// files (mapping, signs, categories made on demand, start date, skipped rows, rollback, the id
// lists), with every CSV file of the shared corpus stored as its expected results say.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ImportTestSupport.h"
#include "importexport/CsvImport.h"
#include "importexport/ImportReading.h"

namespace {

using namespace ImportExport::CSVImport;
using ImportExport::parseMoney;
using Platform::Currency;

// Parses an expected amount with the importer's own parseMoney. Text it cannot read records a test
// failure but does not stop the test: the caller goes on with a default Currency, so a comparison
// after it may fail as well.
Currency money(const QString& text) {
  const auto m = parseMoney(text);
  EXPECT_TRUE(m.has_value()) << text.toStdString();
  return m.value_or(Currency());
}

TEST(CsvRecordsTest, quotesDelimitersAndLineEndsReadAsRfc4180) {
  struct Case {
    QString text;
    QChar delimiter;
    QList<QStringList> records;
  };
  // Blanks before an opening quote stay in the field, yet the quote still opens it: ` "a,b",c`
  // gives ` a,b` and `c`. Text after a closing quote is joined on, so `"x" "y",z` gives `x y`. A
  // lone CR ends a record just as LF and CRLF do, and a line of nothing but blanks makes no
  // record, while `,,c` keeps its two empty fields.
  const QList<Case> cases = {
      {R"("a,b","c,d",e)", u',', {{"a,b", "c,d", "e"}}},
      {R"(x,"a""b",c)", u',', {{"x", "a\"b", "c"}}},
      {R"("a,""b"",c",d)", u',', {{"a,\"b\",c", "d"}}},
      {R"("x" "y",z)", u',', {{"x y", "z"}}},
      {"a!@b,c", u',', {{"a!@b", "c"}}},
      {",,c", u',', {{"", "", "c"}}},
      {"\tb\tc", u'\t', {{"", "b", "c"}}},
      {"a  b", u' ', {{"a", "", "b"}}},
      {"\"two\nlines\",2\n3,4", u',', {{"two\nlines", "2"}, {"3", "4"}}},
      {"a,1\rb,2\r\nc,3\n", u',', {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"a;1\n   \n\nb;2", u';', {{"a", "1"}, {"b", "2"}}},
      // A quote counts only at a field's start; elsewhere it is text as written.
      {"NL00\",\"EUR\",\"5\"\nx,y", u',', {{"NL00\"", "EUR", "5"}, {"x", "y"}}},
      {"a b\"c,d\n1,2", u',', {{"a b\"c", "d"}, {"1", "2"}}},
      {" \"a,b\",c", u',', {{" a,b", "c"}}},
      // A quoted field that never closes costs its own record only.
      {"\"a,b\nc,d\ne,f", u',', {{"c", "d"}, {"e", "f"}}},
  };
  for (const Case& c : cases) {
    const QList<Record> got = splitRecords(c.text, c.delimiter);
    // Fatal on purpose: the loop below indexes the expected records by the size of what was read,
    // so a surplus record would reach past their end.
    ASSERT_EQ(got.size(), c.records.size()) << c.text.toStdString();
    for (qsizetype i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i].fields, c.records[i]) << c.text.toStdString();
  }
  // Line numbers are physical lines, past a quoted line break and blank lines.
  const QList<Record> lines = splitRecords(u"h\n\"x\ny\",1\n\nz,2", u',');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1].line, 2);
  EXPECT_EQ(lines[2].line, 5);
  // The cap counts a field's characters across its quotes: a quote inside a field is text,
  // and what passes the cap is cut and counted once.
  const QString nearCap(65530, u'x');
  // The numbers sit right at the cap of 65536: 65530 x, the quote and five y fill it, and the
  // other five y are dropped. The comma after them must still end the field, or z would be lost
  // too.
  const QList<Record> capped =
      splitRecords(nearCap + QStringLiteral("\"yyyyyyyyyy,z\nshort,\"q\""), u',');
  ASSERT_EQ(capped.size(), 2);
  EXPECT_EQ(capped[0].fields, (QStringList{nearCap + QStringLiteral("\"yyyyy"), "z"}));
  // Counts fields, not characters: five characters were dropped from one field, so this is 1.
  EXPECT_EQ(capped[0].cutFields, 1);
  EXPECT_EQ(capped[1].fields, (QStringList{"short", "q"}));
  EXPECT_EQ(capped[1].cutFields, 0);
  // Tab and space are given by name, as they are in the stored options; other text such as "|"
  // stands for itself.
  EXPECT_EQ(delimiterChar("tab"), QChar(u'\t'));
  EXPECT_EQ(delimiterChar("space"), QChar(u' '));
  EXPECT_EQ(delimiterChar("|"), QChar(u'|'));
}

TEST(CsvDatesTest, theThreeOrdersAndTheCenturyRule) {
  struct Case {
    QString text;
    DateOrder order;
    QDate want;  // invalid: no date
  };
  const auto mdy = DateOrder::MonthDayYear, dmy = DateOrder::DayMonthYear,
             ymd = DateOrder::YearMonthDay;
  // Two-digit years are judged against the 2030 passed below: 31 becomes 2031, 32 falls back to
  // 1932 and 99 to 1999. A year written 0024 gets the same rule and becomes 2024. A date without
  // separators, a month by name, and a day or month that does not exist all give no date.
  const QList<Case> cases = {
      {"12/31/2024", mdy, QDate(2024, 12, 31)},  {"2024-01-15T10:30", ymd, QDate(2024, 1, 15)},
      {"15.01.2024", dmy, QDate(2024, 1, 15)},   {"1/5/24", mdy, QDate(2024, 1, 5)},
      {"31.12.99", dmy, QDate(1999, 12, 31)},    {"12/31/31", mdy, QDate(2031, 12, 31)},
      {"12/31/32", mdy, QDate(1932, 12, 31)},    {"1/5/0024", mdy, QDate(2024, 1, 5)},
      {"2025.12.04", ymd, QDate(2025, 12, 4)},   {"20240115", ymd, QDate()},
      {"Jan 15, 2024", mdy, QDate()},            {"02/30/2024", mdy, QDate()},
      {"", mdy, QDate()},                        {"13/01/2024", mdy, QDate()},
  };
  for (const Case& c : cases) {
    // The current year is passed in, so the results do not change with the clock. A missing date
    // becomes an invalid QDate, which equals the invalid one in the table.
    const auto got = readDate(c.text, c.order, 2030);
    EXPECT_EQ(got.value_or(QDate()), c.want) << c.text.toStdString();
  }
  // One date after another is built whole: the first line's month never leaks into the next.
  EXPECT_EQ(readDate(u"02/15/2024", mdy, 2030), QDate(2024, 2, 15));
  // The result is the century to add to the two digits, not the finished year: 2000 + 31 is 2031,
  // and 1900 + 32 is 1932.
  EXPECT_EQ(GetCorrectCentury(31, 2030), 2000);
  EXPECT_EQ(GetCorrectCentury(32, 2030), 1900);
}

// How each order reads the date column, from the first row on: a heading or a blank cell no
// order reads is left out; an ISO date reads only year first.
TEST(CsvDatesTest, eachOrderIsFittedToTheDateColumn) {
  // What one order makes of the column. `dates` counts the cells that at least one of the orders
  // can read, so it is the same for all three; `unreadable` counts those among them that this
  // order cannot. `line` and `first` give the first such cell, or 0 and empty text if there is
  // none.
  struct Fit {
    int dates, unreadable, line;
    const char* first;
  };
  const struct {
    const char* name;
    const char* text;
    int dateColumn;
    // Counted from 1. At 2, the row 13/01/2024 is passed over, so month first fits the remaining
    // 02/03/2024 with nothing unreadable.
    qint64 startRow;
    Fit mdy, dmy, ymd;
  } cases[] = {
      {"day first past 12", "Date,x\n01/09/2017,a\n13/09/2017,b\n,c\n28/09/2017,d\n", 1, 1,
       {3, 2, 3, "13/09/2017"}, {3, 0, 0, ""}, {3, 3, 2, "01/09/2017"}},
      {"month first past 12", "a;12/31/24\nb;01/02/24\n", 2, 1, {2, 0, 0, ""},
       {2, 1, 1, "12/31/24"}, {2, 1, 1, "12/31/24"}},
      {"rows before the start are not read", "13/01/2024\n02/03/2024\n", 1, 2,
       {1, 0, 0, ""}, {1, 0, 0, ""}, {1, 1, 2, "02/03/2024"}},
      {"year first", "2024-12-31\n", 1, 1, {1, 1, 1, "2024-12-31"}, {1, 1, 1, "2024-12-31"},
       {1, 0, 0, ""}},
      {"no date column", "01/02/2024\n", 0, 1, {0, 0, 0, ""}, {0, 0, 0, ""}, {0, 0, 0, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    // The delimiter hangs on the case's name. Under another name the text would be split at
    // commas, leaving no second column and so no dates to count.
    options.delimiter = QString::fromUtf8(c.name) == "month first past 12" ? ";" : ",";
    options.dateColumn = c.dateColumn;
    options.startRow = c.startRow;
    const QList<DateOrderFit> fits = fitDateOrders(QString::fromUtf8(c.text), options);
    ASSERT_EQ(fits.size(), 3);
    // Must stand in the order fitDateOrders returns its results: month first, day first, year
    // first. The tags below follow the same order.
    const Fit* want[] = {&c.mdy, &c.dmy, &c.ymd};
    const char* tags[] = {"mmddyy", "ddmmyy", "yymmdd"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(tags[i]);
      EXPECT_EQ(fits[i].order.toStdString(), tags[i]);
      EXPECT_EQ(fits[i].dates, want[i]->dates);
      EXPECT_EQ(fits[i].unreadable, want[i]->unreadable);
      EXPECT_EQ(fits[i].firstLine, want[i]->line);
      EXPECT_EQ(fits[i].firstText.toStdString(), want[i]->first);
    }
  }
}

TEST(CsvAmountsTest, cleaningKeepsItsTableExact) {
  struct Case {
    // The cleaned text when the decimal separator asked for is a point, and when it is a comma.
    QString in, point, comma;
  };
  const QList<Case> cases = {
      {"$1,234.56", "1234.56", "1234,56"}, {"1.234,56 €", "1234.56", "1234,56"},
      {"-45.00", "-45.00", "-45,00"},      {"(45.00)", "45.00", "45,00"},
      {"45.00-", "45.00-", "45,00-"},      {"45.00 CR", "45.00", "45,00"},
      {"1,234", "1.234", "1,234"},         {"1.234.567", "1234.567", "1234,567"},
      {"12 345", "12345", "12345"},        {"USD 7", "7", "7"},
      {"5.", "5.", "5,"},                  {"abc", "", ""},
      {"", "", ""},                        {"   ", "   ", "   "},
      {"1'234.50", "1234.50", "1234,50"},  {"1\u00a0234.50", "1234.50", "1234,50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CleanAmount(c.in, u'.'), c.point) << c.in.toStdString();
    EXPECT_EQ(CleanAmount(c.in, u','), c.comma) << c.in.toStdString();
  }
}

// Cleaning drops parentheses and letters, so the sign they carry has to be taken first: cleaned
// alone, (45.00) would come out as plain 45.00. Two markers at once, as in -(5) or --5, make the
// cell unreadable, while an empty cell reads as 0.
TEST(CsvAmountsTest, signMarkersAreReadBeforeCleaning) {
  struct Case {
    QString in;
    // The decimal separator known for the whole file, if there is one. It settles what a single
    // cell leaves open: 1,234 is 1234 when the file's decimal is a point, and 1.234 when nothing
    // is known.
    std::optional<QChar> fileDecimal;
    QChar userPoint;
    std::optional<QString> want;  // nothing: unreadable
  };
  const QList<Case> cases = {
      {"45.00-", {}, u'.', "-45"},        {"(45.00)", {}, u'.', "-45"},
      {"45.00 CR", {}, u'.', "45"},       {"45.00 dr", {}, u'.', "-45"},
      {"$(1,234.56)", {}, u'.', "-1234.56"}, {"-12.50", {}, u'.', "-12.5"},
      {"", {}, u'.', "0"},                {"abc", {}, u'.', std::nullopt},
      {"-(5)", {}, u'.', std::nullopt},   {"--5", {}, u'.', std::nullopt},
      {"1,234", u'.', u'.', "1234"},      {"1,234", {}, u'.', "1.234"},
      {"1.234,56 €", u',', u'.', "1234.56"}, {"12.50", {}, u',', "12.5"},
  };
  for (const Case& c : cases) {
    const AmountCell got = readAmount(c.in, c.fileDecimal, c.userPoint);
    EXPECT_EQ(got.ok, c.want.has_value()) << c.in.toStdString();
    // The amount is compared only when one is expected and one was read; a mismatch between the
    // two has already failed above.
    if (c.want && got.ok) {
      EXPECT_EQ(got.amount, money(*c.want)) << c.in.toStdString();
    }
  }
}

class CsvImportTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    checking = account("Checking");
  }
  QString file(const QByteArray& bytes) {
    // The counter gives each file of a test its own name, so a second import does not overwrite
    // the first one's statement.
    const QString path = tempPath(QStringLiteral("statement%1.csv").arg(++files));
    // The file is closed when `f` goes out of scope at the return, so its bytes are written out
    // before the caller imports the path.
    QFile f(path);
    // EXPECT rather than ASSERT, since gtest's fatal checks cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The layout of the seven-column statements below. Columns and rows count from 1, so startRow 2
  // passes over the heading; elsewhere in these tests a column of 0 means the file has none.
  Options columns() {
    Options o;
    o.dateColumn = 1, o.numberColumn = 2, o.payeeColumn = 3, o.memoColumn = 4;
    o.categoryColumn = 5, o.withdrawalColumn = 6, o.depositColumn = 7, o.startRow = 2;
    return o;
  }
  // The signed effect on the account. A null column reads as 0, so a withdrawal of 12.50 with no
  // deposit gives -12.50.
  Currency amount(qint64 id) {
    const QVariantMap r = read(id);
    return Currency::fromDouble(r["Deposit"].toDouble() - r["Withdrawal"].toDouble());
  }
  // Gives empty text when the row has no payee, as PayeeID 0 matches no row of Payees.
  QString payeeName(qint64 id) {
    auto rs = db->SQLSelectSafe("SELECT Name FROM Payees WHERE ID = ?", {read(id)["PayeeID"]});
    return rs->RecordCount() ? rs->IdxField(1).StringValue() : QString();
  }
  // Compares against the full name the database builds from a category and its parents, letter
  // case included, and gives -1 when none matches.
  qint64 categoryNamed(const QString& fullName) {
    auto rs = db->SQLSelectSafe("SELECT ID FROM Accounts WHERE Type = 10");
    for (; !rs->AfterLastRow(); rs->MoveNext())
      if (db->GenerateCategoryName(rs->IdxField(1).IntegerValue()) == fullName)
        return rs->IdxField(1).IntegerValue();
    return -1;
  }
  qint64 checking = 0;
  int files = 0;
};

TEST_F(CsvImportTest, rowsAreMappedSignedCategorizedAndCounted) {
  const QString path = file(
      "Date,Num,Payee,Memo,Category,Withdrawal,Deposit\n"
      "03/01/2024,101,Grocer,weekly,Food:Dining,12.50,\n"
      "03/02/2024,,Employer,\"pay, march\",,,\"1,000.00\"\n"
      "03/03/2024,,grocer,,food:dining,,-3\n"
      "13/45/2024,,Bad date,,,1.00,\n"
      "03/05/2024,,Bad amount,,,abc,\n"
      "   \n"
      "03/06/2024,,,,,45.00-,\n"
      "03/07/2024,,Both,,,5.00,7.00\n"
      "02/28/2024,,Early,,Old:Cat,1.00,\n");
  QList<qint64> appList;
  // The start date is a day without a time, which Qt takes as midnight. The row of 1 March is
  // stored, so the start day itself belongs to the import.
  const Report r = importFile(*db, path, columns(), checking, QDateTime(QDate(2024, 3, 1), QTime()),
                              Settings{}, &appList);
  ASSERT_EQ(r.accountId, checking) << r.error.toStdString();
  EXPECT_EQ(r.stored, 5);
  EXPECT_EQ(r.beforeStartDate, 1);
  EXPECT_EQ(r.skipped, 2);
  EXPECT_EQ(r.skippedLines, (QList<int>{5, 6}));
  ASSERT_EQ(r.newIds.size(), 5);
  EXPECT_TRUE(appList.isEmpty());  // another program's file

  // A minus in the deposit column makes the row an outflow, and a trailing minus in the withdrawal
  // column leaves it one: 45.00- is -45, not +45. When both columns are filled the withdrawal
  // wins, so 5.00 and 7.00 give -5.
  const QList<Currency> want = {money("-12.50"), money("1000"), money("-3"), money("-45"),
                                money("-5")};
  for (qsizetype i = 0; i < want.size(); ++i) EXPECT_EQ(amount(r.newIds[i]), want[i]) << i;

  const qint64 dining = categoryNamed("Food:Dining");
  ASSERT_NE(dining, -1);
  EXPECT_NE(categoryNamed("Old:Cat"), -1);  // made before the start-date cut
  // Checking, then Food, Food:Dining, Old and Old:Cat. The later food:dining finds the existing
  // category whatever its case, so it adds none.
  EXPECT_EQ(count("Accounts"), 1 + 4);
  const QVariantMap first = read(r.newIds[0]);
  EXPECT_EQ(first["Number"].toString(), "101");
  EXPECT_EQ(first["Memo"].toString(), "weekly");
  EXPECT_EQ(first["CategoryID"].toLongLong(), dining);
  // The Status given under default Settings; with dontClearImportedTransaction, as in the next
  // test, it is 0.
  EXPECT_EQ(first["Status"].toInt(), 1);
  EXPECT_EQ(first["Status2"].toInt(), 0);
  // The unused side is stored as null, not as 0.
  EXPECT_TRUE(first["Deposit"].isNull());
  EXPECT_TRUE(first["TransactionDate"].toString().startsWith("2024-03-01"));
  EXPECT_EQ(read(r.newIds[1])["Memo"].toString(), "pay, march");
  EXPECT_EQ(read(r.newIds[1])["CategoryID"].toLongLong(), 0);
  EXPECT_EQ(read(r.newIds[2])["CategoryID"].toLongLong(), dining);
  EXPECT_EQ(read(r.newIds[2])["PayeeID"], read(r.newIds[0])["PayeeID"]);
  EXPECT_EQ(read(r.newIds[3])["PayeeID"].toLongLong(), 0);
  // The two skipped rows and the early one leave no payee behind, though the early one's category
  // was made.
  EXPECT_EQ(count("Payees"), 3);  // Grocer, Employer, Both
}

TEST_F(CsvImportTest, oneAmountColumnAndTheDepositMarker) {
  Options o;
  // Naming one column for both sides makes it a signed amount: -12.50 is a withdrawal and 12.50 a
  // deposit.
  o.dateColumn = 1, o.numberColumn = 2, o.withdrawalColumn = 3, o.depositColumn = 3;
  o.payeeColumn = 0, o.memoColumn = 0, o.categoryColumn = 0;
  Settings noClear;
  noClear.dontClearImportedTransaction = true;
  const Report plain = importFile(*db, file("1/1/24,,-12.50\n1/2/24,,12.50\n"), o, checking, {},
                                  noClear);
  ASSERT_EQ(plain.newIds.size(), 2);
  EXPECT_EQ(amount(plain.newIds[0]), money("-12.5"));
  EXPECT_EQ(amount(plain.newIds[1]), money("12.5"));
  EXPECT_EQ(read(plain.newIds[0])["Status"].toInt(), 0);

  // Now the number column decides the direction: a cell equal to depositText, ignoring case, marks
  // a deposit, and any other text a withdrawal. An unmarked 20 thus becomes -20, and an unmarked
  // -20 stays -20 instead of turning positive.
  o.depositByNumber = true;
  o.depositText = "Credit";
  const Report marked =
      importFile(*db, file("1/1/24,CREDIT,20\n1/2/24,1234,20\n1/3/24,1234,-20\n"), o, checking, {},
                 Settings{});
  ASSERT_EQ(marked.newIds.size(), 3);
  EXPECT_EQ(amount(marked.newIds[0]), money("20"));
  EXPECT_EQ(amount(marked.newIds[1]), money("-20"));
  EXPECT_EQ(amount(marked.newIds[2]), money("-20"));
}

TEST_F(CsvImportTest, theFilesDecimalSeparatorDecidesGrouping) {
  Options o;
  o.dateColumn = 1, o.withdrawalColumn = 2, o.depositColumn = 2;
  o.numberColumn = o.payeeColumn = o.memoColumn = o.categoryColumn = 0;
  o.delimiter = ";";
  // Read with the default date order, so neither row is stored. The same bytes are then read year
  // first.
  const Report r = importFile(*db, file("2024-01-02;1.000\n2024-01-03;12,50\n"), o, checking, {},
                              Settings{});
  o.dateOrder = DateOrder::YearMonthDay;
  const Report ymd = importFile(*db, file("2024-01-02;1.000\n2024-01-03;12,50\n"), o, checking,
                                {}, Settings{});
  EXPECT_EQ(r.skipped, 2);  // read month/day/year, 2024 is no month
  ASSERT_EQ(ymd.newIds.size(), 2);
  // The 12,50 of the second row shows that the file's decimal is a comma, which makes the point in
  // 1.000 a grouping mark. The whole file has to be looked at before its first amount can be read.
  EXPECT_EQ(amount(ymd.newIds[0]), money("1000"));
  EXPECT_EQ(amount(ymd.newIds[1]), money("12.5"));
}

TEST_F(CsvImportTest, aDatabaseFailureRollsEverythingBackAndPublishesNoIds) {
  // Makes the third row's insert fail after two rows, their payees and the category New have been
  // written, so there is something to roll back.
  db->SQLExecuteSafe(
      "CREATE TRIGGER boom BEFORE INSERT ON Transactions WHEN NEW.Memo = 'boom' "
      "BEGIN SELECT RAISE(ABORT, 'boom'); END",
      Data::CommitFlag::No);
  Options o = columns();
  // Ids go to the application's list for bank files only. It is set for the failing import too, so
  // the list staying empty there is due to the failure and not to the kind of file.
  o.fromBank = true;
  QList<qint64> appList;
  const Report r = importFile(*db,
                              file("h\n1/1/24,,A,,New,1,\n1/2/24,,B,,,2,\n1/3/24,,C,boom,,3,\n"),
                              o, checking, {}, Settings{}, &appList);
  EXPECT_EQ(r.accountId, -1);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_TRUE(r.newIds.isEmpty());
  EXPECT_TRUE(appList.isEmpty());
  EXPECT_EQ(count("Transactions"), 0);
  EXPECT_EQ(count("Payees"), 0);
  // Only Checking is left; the category New is gone with the rows.
  EXPECT_EQ(count("Accounts"), 1);
  EXPECT_FALSE(db->InTransaction());

  // The same bank file without the failing row: its ids reach the application's list.
  const Report ok = importFile(*db, file("h\n1/1/24,,A,,New,1,\n1/2/24,,B,,,2,\n"), o, checking, {},
                               Settings{}, &appList);
  // The trigger is still in place, but no row here has the memo it waits for.
  EXPECT_EQ(ok.accountId, checking);
  EXPECT_EQ(appList, ok.newIds);
  EXPECT_EQ(ok.newIds.size(), 2);

  // A file that cannot be opened is reported like a database failure: account -1 and an error
  // text.
  const Report missing = importFile(*db, tempPath("none.csv"), o, checking, {}, Settings{});
  EXPECT_EQ(missing.accountId, -1);
  EXPECT_FALSE(missing.error.isEmpty());
}

// A row that lost its opening quote and a quote that never closes: every other row is stored,
// nothing is made of swallowed text, and the damage is named by its line.
TEST_F(CsvImportTest, damagedQuotesCostOnlyTheirOwnRow) {
  Options o;
  o.dateColumn = 3, o.withdrawalColumn = 4, o.depositColumn = 4, o.payeeColumn = 5;
  o.numberColumn = o.memoColumn = o.categoryColumn = 0;
  o.dateOrder = DateOrder::YearMonthDay;
  o.startRow = 2;
  // The third line's first field starts without a quote, so its closing quote is plain text and
  // the comma after it still ends the field. The date and amount therefore stay in columns 3 and
  // 4.
  const QByteArray lostQuote =
      "\"IBAN\",\"Currency\",\"Date\",\"Amount\",\"Name\"\n"
      "\"NL00BANK0123456789\",\"EUR\",\"2024-03-12\",\"-10.00\",\"Shop A\"\n"
      "NL00BANK0123456789\",\"EUR\",\"2024-03-14\",\"-20.50\",\"Shop B\"\n"
      "\"NL00BANK0123456789\",\"EUR\",\"2024-03-15\",\"100.00\",\"Employer\"\n"
      "\"NL00BANK0123456789\",\"EUR\",\"2024-03-16\",\"-5.25\",\"Shop C\"\n";
  QByteArray neverCloses = "\"2024-01-01,opening,1.00\n";
  for (int i = 0; i < 1000; ++i)
    neverCloses += QDate(2024, 1, 1).addDays(i).toString(u"yyyy-MM-dd").toLatin1() +
                   ",shop,-1.00\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    int dateColumn, amountColumn, startRow;
    int stored;
    QString sum;
    QList<int> unclosedLines;
  };
  const QList<Case> cases = {
      // -10.00 - 20.50 + 100.00 - 5.25
      {"lost opening quote", lostQuote, 3, 4, 2, 4, "64.25", {}},
      // 1,000 rows of -1.00 after the line that opens a quote
      {"quote never closes", neverCloses, 1, 3, 1, 1000, "-1000", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The payee column stays 5 for both cases. The second file's rows have three fields, and a
    // column past a row's end does not keep the row from being stored.
    o.dateColumn = c.dateColumn;
    o.withdrawalColumn = o.depositColumn = c.amountColumn;
    o.startRow = c.startRow;
    // An account for each case keeps the rows of the two files apart.
    const qint64 target = account(c.name);
    const Report r = importFile(*db, file(c.bytes), o, target, {}, Settings{});
    ASSERT_EQ(r.accountId, target) << r.error.toStdString();
    EXPECT_EQ(r.stored, c.stored);
    // A line lost to an unclosed quote is reported under unclosedQuotes and is not counted as
    // skipped.
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.unclosedQuotes, c.unclosedLines.size());
    EXPECT_EQ(r.unclosedQuoteLines, c.unclosedLines);
    Currency sum;
    for (qint64 id : r.newIds) sum += amount(id);
    EXPECT_EQ(sum, money(c.sum));
    if (!c.unclosedLines.isEmpty()) {
      EXPECT_NE(r.problemsMessage().indexOf("The quoted field opened at line 1 never closes"), -1)
          << r.problemsMessage().toStdString();
    } else {
      EXPECT_TRUE(r.problemsMessage().isEmpty()) << r.problemsMessage().toStdString();
    }
  }
  const qint64 damaged = read(db->SelectValue("SELECT ID FROM Transactions WHERE "
                                              "substr(TransactionDate, 1, 10) = '2024-03-14'")
                                  .toLongLong())["PayeeID"]
                             .toLongLong();
  EXPECT_EQ(db->GetPayeeName(damaged), "Shop B");
}

// A field of 10 MiB is kept up to the readers' one cap, and the row that held it is named.
TEST_F(CsvImportTest, aHugeFieldIsCutToTheCapAndSaidSo) {
  Options o;
  o.dateColumn = 1, o.payeeColumn = 2, o.withdrawalColumn = o.depositColumn = 3;
  o.numberColumn = o.memoColumn = o.categoryColumn = 0;
  // Used once bare and once in quotes, since both ways of reading a field have to keep to the cap.
  const QByteArray huge(10 * 1024 * 1024, 'x');
  const Report r = importFile(*db, file("1/2/2024,Shop,-1.00\n1/3/2024," + huge + ",-3.00\n"
                                        "1/4/2024,\"" + huge + "\",-4.00\n1/5/2024,Shop,-5.00\n"),
                              o, checking, {}, Settings{});
  ASSERT_EQ(r.accountId, checking) << r.error.toStdString();
  ASSERT_EQ(r.newIds.size(), 4);
  EXPECT_EQ(r.cutRows, 2);
  EXPECT_EQ(r.cutRowLines, (QList<int>{2, 3}));
  EXPECT_EQ(payeeName(r.newIds[1]).size(), 65536);
  EXPECT_EQ(payeeName(r.newIds[2]).size(), 65536);
  // The amount stands after the huge field, so a right value shows that the dropped text did not
  // shift the columns.
  EXPECT_EQ(amount(r.newIds[2]), money("-4"));
  EXPECT_EQ(amount(r.newIds[3]), money("-5"));
  EXPECT_NE(r.problemsMessage().indexOf("2 row(s) had a field longer than"), -1)
      << r.problemsMessage().toStdString();
}

// Every CSV file of the shared corpus, stored with the mapping its expected results name.
TEST_F(CsvImportTest, everyCorpusFileStoresItsExpectedRows) {
  const QString corpus = QStringLiteral(CW_IMPORT_TESTDATA);
  QDirIterator it(corpus, {"*.csv.expected.json"}, QDir::Files, QDirIterator::Subdirectories);
  int seen = 0;
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonObject want = o.value("expected").toObject();
    const QJsonObject layout = want.value("layout_read_with").toObject();
    SCOPED_TRACE(o.value("file").toString().toStdString());
    // Files expected to end in anything but an import are passed over and do not count towards
    // `seen`.
    if (o.value("outcome").toString() != "import") continue;
    ++seen;
    Options opt;
    opt.delimiter = layout.value("delimiter").toString(",");
    // With a heading the data starts at row 2, otherwise at row 1.
    opt.startRow = layout.value("header").toBool() ? 2 : 1;
    opt.dateColumn = layout.value("date_col").toInt();
    const QString order = layout.value("date_order").toString();
    // Any other value, a missing one included, is read month first.
    opt.dateOrder = order == "dmy"   ? DateOrder::DayMonthYear
                    : order == "ymd" ? DateOrder::YearMonthDay
                                     : DateOrder::MonthDayYear;
    // A missing key reads as 0, which means no such column. An amount_col of 4 sets both sides to
    // 4, giving one signed column; with 0 the two separate columns are used.
    const int single = layout.value("amount_col").toInt();
    opt.withdrawalColumn = single ? single : layout.value("withdrawal_col").toInt();
    opt.depositColumn = single ? single : layout.value("deposit_col").toInt();
    opt.payeeColumn = layout.value("payee_col").toInt();
    opt.numberColumn = opt.memoColumn = opt.categoryColumn = 0;

    const qint64 target = account(o.value("file").toString());
    const Report r = importFile(*db, corpus + u'/' + o.value("file").toString(), opt, target, {},
                                Settings{});
    ASSERT_EQ(r.accountId, target) << r.error.toStdString();
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.newIds.size(), want.value("transactions").toInt());
    Currency sum;
    for (qint64 id : r.newIds) sum += amount(id);
    EXPECT_EQ(sum, money(want.value("sum").toString()));
    const QJsonArray items = want.value("items").toArray();
    // Fatal, because the loop below takes the ids by the items' index. The expected items stand in
    // the order the rows were stored.
    ASSERT_EQ(items.size(), r.newIds.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
      const QJsonObject item = items[i].toObject();
      const qint64 id = r.newIds[i];
      EXPECT_TRUE(read(id)["TransactionDate"].toString().startsWith(item.value("date").toString()))
          << i;
      EXPECT_EQ(amount(id), money(item.value("amount").toString())) << i;
      // Payees are found by name ignoring case, so a later spelling takes the first one's.
      EXPECT_EQ(payeeName(id).compare(item.value("payee").toString(), Qt::CaseInsensitive), 0)
          << i << " " << payeeName(id).toStdString();
    }
  }
  // Keeps the test from passing with nothing checked, as it would if the corpus folder were empty
  // or its path wrong.
  EXPECT_GE(seen, 10);
}

}  // namespace
