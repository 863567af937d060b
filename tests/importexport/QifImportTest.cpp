// The QIF import: the value readers (amounts with the file's separator, fractions, dates and
// the century rule, action words, record lines and split entries), and whole files stored into
// real data files (account lists, transfers listed in both registers, split transfers, the
// chooser path with its start date and its cancel, investments and prices, skipped records,
// a failure that rolls everything back), every QIF file of the shared corpus, and the round
// trip through the QIF export.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "ImportTestSupport.h"
#include "importexport/DuplicateMatcher.h"
#include "importexport/ImportReading.h"
#include "importexport/QifExport.h"
#include "importexport/QifImport.h"
#include "importexport/QifReading.h"
#include "platform/services/Clock.h"

namespace {

using namespace ImportExport::QIFImport;
using Platform::Currency;

Currency money(const QString& text) {
  const auto m = ImportExport::parseMoney(text);
  EXPECT_TRUE(m.has_value()) << text.toStdString();
  return m.value_or(Currency());
}

// A figure of a file (grouping commas allowed, any number of decimals) at the four decimals an
// amount of the money type keeps, the fifth rounding half away from zero.
Currency atFourDecimals(QString text) {
  text.remove(u',');
  const bool negative = text.startsWith(u'-');
  if (negative) text.remove(0, 1);
  const qsizetype dot = text.indexOf(u'.');
  const QString fraction = ((dot < 0 ? QString() : text.mid(dot + 1)) + "00000").left(5);
  const qint64 count = (dot < 0 ? text : text.left(dot)).toLongLong() * 10000 +
                       fraction.left(4).toLongLong() + (fraction[4] >= u'5' ? 1 : 0);
  return Currency::fromCount(negative ? -count : count);
}

// The action codes of the investment action words the corpus files use.
qint64 actionCodeOf(const QString& word) {
  static const QHash<QString, qint64> codes{
      {"buy", 0},    {"buyx", 0},   {"sell", 1},     {"sellx", 1},    {"div", 2},
      {"cglong", 2}, {"cglongx", 2}, {"cgshortx", 2}, {"intinc", 2},  {"xin", 7},
      {"shrsin", 10}, {"shrsout", 11}};
  const auto c = codes.constFind(word.toLower());
  EXPECT_NE(c, codes.constEnd()) << word.toStdString();
  return c == codes.constEnd() ? -1 : *c;
}

class ClockIn2025 : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Clock::setNow(QDateTime(QDate(2025, 6, 1), QTime(9, 0))); }
  void TearDown() override { Platform::Clock::reset(); }
};

using QifReadingTest = ClockIn2025;

TEST_F(QifReadingTest, amountsReadByTheFilesSeparatorOrTheRightmostOne) {
  struct Case {
    QString text;
    std::optional<QChar> fileDecimal;
    std::optional<QString> want;  // nothing: no number
  };
  const QList<Case> cases = {
      {"$1,234.56", std::nullopt, "1234.56"},   {"1.234,56", std::nullopt, "1234.56"},
      {"1 234,56", std::nullopt, "1234.56"},    {"(1,234.56)", std::nullopt, "1234.56"},
      {"-$1,234.56", std::nullopt, "-1234.56"}, {"1,234", std::nullopt, "1.234"},
      {"1,234", QChar(u'.'), "1234"},           {"-12.345", std::nullopt, "-12.345"},
      {"1.000", QChar(u','), "1000"},           {"12,50", QChar(u','), "12.5"},
      {"", std::nullopt, "0"},                  {"abc", std::nullopt, "0"},
      {"45.00-", std::nullopt, std::nullopt},   {"1-2", std::nullopt, std::nullopt},
      // Past four decimals or eleven whole digits the value is rounded to ten-thousandths,
      // half away from zero.
      {"1.23456", std::nullopt, "1.2346"},      {"-0.00005", std::nullopt, "-0.0001"},
      {"12345678901.2345", std::nullopt, "12345678901.2345"},
      {"123456789012.5", std::nullopt, "123456789012.5"},
      {"0012.50", QChar(u'.'), "12.5"},         {"9.5", QChar(u','), "95"},
      {"-7", std::nullopt, "-7"},
      // Beyond what an amount may be, however many digits: no number.
      {"10000000000000000000", std::nullopt, std::nullopt},
      {"-123456789012345678901.5", std::nullopt, std::nullopt},
      {"1.000000000000000000001", std::nullopt, "1"},
  };
  for (const Case& c : cases) {
    const auto got = readAmount(c.text, c.fileDecimal);
    SCOPED_TRACE(c.text.toStdString());
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (c.want) {
      EXPECT_EQ(*got, money(*c.want));
    }
  }
  // A file's separator is decided by its amount lines, once.
  EXPECT_EQ(ImportExport::detectDecimalSeparator(
                amountTexts({u"!Type:Bank", u"T1.000", u"NCheck 1,5", u"T12,50"})),
            QChar(u','));
}

TEST_F(QifReadingTest, fractionsPricesAndTheCenturyRule) {
  EXPECT_EQ(GetDoubleFromFraction(u"3/8"), money("0.375"));
  EXPECT_EQ(GetDoubleFromFraction(u"1/16"), money("0.0625"));
  EXPECT_EQ(GetDoubleFromFraction(u"7/2"), money("3.5"));
  EXPECT_EQ(GetDoubleFromFraction(u"3.9/8"), money("0.375"));
  EXPECT_EQ(GetDoubleFromFraction(u"1/3"), money("0.3333"));
  EXPECT_FALSE(GetDoubleFromFraction(u"1/0"));
  EXPECT_EQ(readPrice(u"12 3/8", std::nullopt), money("12.375"));
  EXPECT_EQ(readPrice(u"1 15/16", std::nullopt), money("1.9375"));
  EXPECT_EQ(readPrice(u"1,234.50", std::nullopt), money("1234.5"));
  EXPECT_EQ(readPrice(u"", std::nullopt), Currency());
  EXPECT_FALSE(readPrice(u"99999999999999999999999999/2", std::nullopt));
  EXPECT_FALSE(readPrice(u"800000000000000 800000000000000/1", std::nullopt));
  EXPECT_FALSE(GetDoubleFromFraction(u"1/99999999999999999999"));
  // In 2025 the numbers up to 26 are of this century.
  EXPECT_EQ(GetCorrectCentury(26), 2000);
  EXPECT_EQ(GetCorrectCentury(27), 1900);
  EXPECT_EQ(GetCorrectCentury(0), 2000);
  EXPECT_EQ(GetCorrectCentury(99), 1900);

  struct DateCase {
    QString text, order;
    QDate want;
  };
  const QList<DateCase> dates = {
      {"1/15/98", "mmddyy", QDate(1998, 1, 15)},   {"1/15'98", "mmddyy", QDate(1998, 1, 15)},
      {"15.01.2024", "ddmmyy", QDate(2024, 1, 15)}, {"2024-01-15", "yymmdd", QDate(2024, 1, 15)},
      {"05/1/15", "yymmdd", QDate(2005, 1, 15)},    {"1/24/105", "mmddyy", QDate(2005, 1, 24)},
      {"1/ 5/98", "mmddyy", QDate(1998, 1, 5)},     {"13/40/2024", "mmddyy", QDate()},
      {"2/30/2024", "mmddyy", QDate()},             {"", "mmddyy", QDate()},
  };
  for (const DateCase& d : dates)
    EXPECT_EQ(recordDate(d.text, d.order).value_or(QDate()), d.want) << d.text.toStdString();
}

TEST_F(QifReadingTest, actionWordsSetTheCodeAndTheSign) {
  struct Case {
    QString word;
    QString amount, category;
    qint64 code;
    QString want;
  };
  const QList<Case> cases = {
      {"BUYX", "500", "[Checking]", 0, "500"}, {"Buy", "500", "Fees", 0, "-500"},
      {"Buy", "-500", "", 0, "-500"},          {"Sell", "-200", "", 1, "200"},
      {"Sell", "-200", "[Checking]", 1, "-200"}, {"Div", "12.34", "", 2, "12.34"},
      {"MiscInc", "12.34", "[Savings]", 2, "-12.34"}, {"MiscExp", "10", "[Checking]", 6, "-10"},
      {"Cash", "-5", "", 6, "-5"},             {"Cash", "5", "", 7, "5"},
      {"Cash", "0", "", 6, "0"},               {"XIn", "-100", "", 7, "100"},
      {"ContribX", "-100", "", 7, "100"},      {"Kauf", "10", "", 0, "-10"},
      {"ShrsIn", "10", "", 10, "-10"},         {"ReinvDiv", "10", "", 3, "-10"},
  };
  for (const Case& c : cases) {
    const auto a = investmentAction(c.word, money(c.amount), c.category);
    ASSERT_TRUE(a) << c.word.toStdString();
    EXPECT_EQ(a->code, c.code) << c.word.toStdString();
    EXPECT_EQ(a->amount, money(c.want)) << c.word.toStdString() << " " << c.amount.toStdString();
  }
  for (const char* unknown : {"Grant", "Vest", "Reminder", ""})
    EXPECT_FALSE(investmentAction(QString::fromLatin1(unknown), Currency(), u"")) << unknown;
  EXPECT_TRUE(isStockSplit(u"stksplit"));
}

TEST_F(QifReadingTest, lineCodesFillTheRecordAndItsSplitEntries) {
  auto apply = [](QIFRecordState& r, const QStringList& lines, qint64 type = 0) {
    for (const QString& l : lines) ApplyQIFLineCode(r, l.front(), QStringView(l).mid(1), type, "Checking", std::nullopt);
  };
  QIFRecordState r;
  apply(r, {"T-1,234.56", "T99", "LFood:Groceries/Trip-Kids", "LDining", "C", "N101", "PShop"});
  EXPECT_EQ(r.amount, money("99"));
  EXPECT_EQ(r.category, "Dining");
  EXPECT_EQ(r.tagNames, (QStringList{"Trip", "Kids"}));
  EXPECT_TRUE(r.cleared);
  EXPECT_EQ(r.checkNumber, "101");

  QIFRecordState own;
  apply(own, {"L[ checking ]", "LTrip--Kids/Year - End--x"});
  EXPECT_EQ(own.tagNames, (QStringList{"Year", "End", "x"}));  // empty names make no tags
  QIFRecordState self;
  apply(self, {"L[ checking ]"});
  EXPECT_TRUE(self.category.isEmpty());

  QIFRecordState split;
  apply(split, {"SFood", "Elunch", "$12.50", "SFuel", "$30", "S[Checking]/Trip-Kids"});
  ASSERT_EQ(split.splitParts.size(), 3);
  EXPECT_EQ(splitValue(split.splitParts[0], u'C'), "Food");
  EXPECT_EQ(splitValue(split.splitParts[0], u'M'), "lunch");
  EXPECT_EQ(splitValue(split.splitParts[0], u'A'), "12.5");
  EXPECT_EQ(splitValue(split.splitParts[1], u'A'), "30");
  EXPECT_FALSE(hasSplitLine(split.splitParts[1], u'M'));
  EXPECT_EQ(splitValue(split.splitParts[2], u'C'), "[Checking]");  // kept on a split
  EXPECT_EQ(split.splitTags, (QStringList{"", "", "Trip-Kids"}));

  QIFRecordState byAmount;
  apply(byAmount, {"$10", "$20", "Enote"});
  ASSERT_EQ(byAmount.splitParts.size(), 2);
  EXPECT_EQ(splitValue(byAmount.splitParts[1], u'M'), "note");

  QIFRecordState investment;
  apply(investment, {"NBuy", "$5", "Q1,343.648538", "I30.34"}, 6);
  EXPECT_EQ(investment.actionName, "Buy");
  EXPECT_TRUE(investment.splitParts.isEmpty());
  EXPECT_EQ(investment.quantity, money("1343.6485"));

  QIFRecordState bad;
  apply(bad, {"T45.00-"});
  EXPECT_TRUE(bad.unreadable);
  EXPECT_EQ(amountKeyText(money("-100.50")), "-100.5");
  EXPECT_EQ(amountKeyText(money("25")), "25");
  EXPECT_EQ(amountKeyText(money("0")), "0");
  EXPECT_EQ(amountKeyText(money("-0.0001")), "-0.0001");
  EXPECT_EQ(amountKeyText(money("1000.05")), "1000.05");
  EXPECT_EQ(negatedAmountText("-25"), "25");
}

// ---- Whole files ---------------------------------------------------------------------------

class QifImportTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    DataTest::insertRow(*db, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
  }
  void TearDown() override {
    Platform::Clock::reset();
    ImportFileTest::TearDown();
  }
  QString file(const QString& text) {
    const QString path = tempPath(QStringLiteral("import%1.qif").arg(++files));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
  }
  Report import(const QString& path, bool bank = false, ChooserAnswer answer = {},
                Data::CWDatabase* target = nullptr) {
    Options o;
    o.importFilter = bank;
    Hooks h;
    h.chooseAccount = [&](ImportExport::StatementKind kind) {
      ++chooserShown;
      chooserKinds << kind;
      return answer;
    };
    h.progress = [&](int p) { progress << p; };
    return Import(target ? *target : *db, path, o, Settings{}, h, &appList);
  }
  qint64 idOf(const QString& name) {
    return db->SelectValue("SELECT ID FROM Accounts WHERE Name = ? AND Type <> 10 ORDER BY ID",
                           {name})
        .toLongLong();
  }
  qint64 rowsOf(qint64 accountId) {
    return db->SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ?", {accountId})
        .toLongLong();
  }
  Currency sumOf(qint64 accountId) {
    return Currency::fromDouble(
        db->SelectValue("SELECT total(ifnull(Deposit,0) - ifnull(Withdrawal,0)) FROM Transactions "
                        "WHERE AccountID = ?",
                        {accountId})
            .toDouble());
  }
  int files = 0;
  int chooserShown = 0;
  QList<ImportExport::StatementKind> chooserKinds;
  QList<int> progress;
  QList<qint64> appList;
};

// Checking lists a transfer to Savings and Savings lists it too, six days later: it is stored
// once, on the side read first; seven days apart both are stored. A split line to Savings is
// matched by the single row Savings lists for it, and a record whose only split is such a line
// is not stored at all. A transfer of 0.00 listed on both sides is stored once too.
TEST_F(QifImportTest, aTransferListedInBothRegistersIsStoredOnce) {
  const QString path = file(
      "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
      "D3/5/2024\nT-100.00\nL[Savings]\n^\n"
      "D3/10/2024\nT-40.00\nPSplit shop\nSFood\n$-15.00\nS[Savings]\n$-25.00\n^\n"
      "D4/1/2024\nT-60.00\nS[Savings]\n$-60.00\n^\n"
      "D5/1/2024\nT0.00\nL[Savings]\n^\n"
      "!Account\nNSavings\nTBank\n^\n!Type:Bank\n"
      "D3/11/2024\nT100.00\nL[checking]\n^\n"
      "D3/12/2024\nT100.00\nL[Checking]\n^\n"
      "D3/10/2024\nT25.00\nL[Checking]\n^\n"
      "D4/2/2024\nT60.00\nL[Checking]\n^\n"
      "D5/1/2024\nT0.00\nL[Checking]\n^\n");
  const Report r = import(path);
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  EXPECT_EQ(chooserShown, 0);
  const qint64 checking = idOf("Checking"), savings = idOf("Savings");
  EXPECT_EQ(rowsOf(checking), 4);
  // The 3/12 row is seven days from 3/5: a transfer of its own.
  EXPECT_EQ(rowsOf(savings), 1);
  EXPECT_EQ(sumOf(checking), money("-200"));
  EXPECT_EQ(db->SelectValue("SELECT count(*) FROM Splits").toLongLong(), 2);
  EXPECT_EQ(db->GetAccountBalance(savings, false, QDate(2030, 1, 1)), money("285"));
  EXPECT_EQ(progress, (QList<int>{0, 20, 60, 100}));
  EXPECT_TRUE(appList.isEmpty());  // not a bank's file
}

// An account the file adds counts in the overview's cash flow as one made in the account window
// would: bank and cash accounts do, the other kinds do not.
TEST_F(QifImportTest, addedAccountsCountInTheCashFlowByTheirKind) {
  const QString path = file(
      "!Account\nNBank\nTBank\n^\nNCard\nTCCard\n^\nNWallet\nTCash\n^\nNHouse\nTOth A\n^\n"
      "NTaxes\nTOther L\n^\nNBroker\nTInvst\n^\n"
      "!Account\nNBank\nTBank\n^\n!Type:Bank\nD3/5/2024\nT-10.00\nL[Savings]\n^\n");
  const Report r = import(path);
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  // Savings comes from the transfer's category, as a bank account.
  EXPECT_EQ(db->SelectValue("SELECT group_concat(Name || '=' || IncludeInCashFlow, ' ') FROM (SELECT "
                            "Name, IncludeInCashFlow FROM Accounts WHERE Type <> 10 ORDER BY Name)")
                .toString(),
            "Bank=1 Broker=0 Card=0 House=0 Savings=1 Taxes=0 Wallet=1");
}

// The report names the accounts the run made, in the order made (investment accounts are read
// first), and counts the categories it added: the list's new ones and those only a record
// names, a missing parent level included; what the data file had is neither named nor counted.
// A run the chooser's cancel undoes made nothing.
TEST_F(QifImportTest, theReportNamesTheAccountsAndCountsTheCategoriesTheRunAdded) {
  account("Checking");
  DataTest::insertRow(*db, "Accounts", {{"Name", "Food"}, {"Type", "10"}, {"Expense", "1"}});
  const QString list =
      "!Type:Cat\nNFood\nE\n^\nNFood:Lunch\nE\n^\nNSalary\nI\n^\n"
      "!Account\nNChecking\nTBank\n^\nNBroker\nTInvst\n^\n";
  const QString checking =
      "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD3/5/2024\nT-10.00\nL[Savings]\n^\n"
      "D3/6/2024\nT-5.00\nLTravel:Taxi\n^\n";
  const Report made = import(file(list + checking));
  ASSERT_TRUE(made.completed) << made.error.toStdString();
  EXPECT_EQ(made.accountsAdded, (QStringList{"Broker", "Savings"}));
  EXPECT_EQ(made.categoriesAdded, 4);  // Lunch, Salary, Travel and Taxi
  // The same file again: everything is there.
  const Report again = import(file(list + checking));
  ASSERT_TRUE(again.completed);
  EXPECT_EQ(again.accountsAdded, QStringList{});
  EXPECT_EQ(again.categoriesAdded, 0);

  const Report cancelled = import(file("!Type:Cat\nNRent\nE\n^\n!Type:Bank\nD3/5/2024\nT-1\n^\n"));
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(cancelled.categoriesAdded, 0);
}

// What the end says the run made: up to four accounts by name, more as three and how many
// more; the categories by their count; nothing for none.
TEST(QifImportEndTest, theEndNamesTheAccountsMadeAndCountsTheCategories) {
  const struct {
    QStringList accounts;
    int categories;
    const char* said;
  } cases[] = {
      {{}, 0, ""},
      {{"Savings"}, 0, "1 account was added: Savings."},
      {{}, 1, "1 category was added."},
      {{"Savings", "Broker"}, 2, "2 accounts were added: Savings and Broker. 2 categories were added."},
      {{"ABC Bank", "SlaveCardt", "pocket cash"},
       75,
       "3 accounts were added: ABC Bank, SlaveCardt and pocket cash. 75 categories were added."},
      {{"A", "B", "C", "D"}, 0, "4 accounts were added: A, B, C and D."},
      // The end's box wraps: every name up to ten is said, beyond that nine and the rest.
      {{"A", "B", "C", "D", "E", "F"}, 0, "6 accounts were added: A, B, C, D, E and F."},
      {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
       0,
       "10 accounts were added: A, B, C, D, E, F, G, H, I and J."},
      {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
       0,
       "11 accounts were added: A, B, C, D, E, F, G, H, I and 2 more."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    Report r;
    r.accountsAdded = c.accounts;
    r.categoriesAdded = c.categories;
    EXPECT_EQ(r.addedMessage().toStdString(), c.said);
  }
}

// The chooser hears the kind of account the file's first register is for, as the reader reads
// its header (lists before it are passed over); a file without a register header names none.
TEST_F(QifImportTest, theChooserHearsTheKindTheFirstRegisterNames) {
  using ImportExport::StatementKind;
  const qint64 checking = account("Checking");
  const struct {
    const char* header;
    StatementKind kind;
  } cases[] = {{"!Type:Bank", StatementKind::Bank},
               {"!Type:Cash", StatementKind::Cash},
               {"!Type:CCard", StatementKind::Card},
               {"!Type:Invst", StatementKind::Investment},
               {"!Type:Oth A", StatementKind::OtherAsset},
               {"!Type:Oth L", StatementKind::OtherLiability},
               {"!Type:Cat\nNFood\nE\n^\n!type:ccard", StatementKind::Card},
               {"", StatementKind::Unknown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    chooserKinds.clear();
    const QString header = QString::fromLatin1(c.header);
    const QString text = (header.isEmpty() ? QString() : header + u'\n') +
                         QStringLiteral("D3/1/2024\nT-1.00\nPShop\n^\n");
    import(file(text), true, ChooserAnswer{checking, std::nullopt});
    EXPECT_EQ(chooserKinds, QList<StatementKind>{c.kind});
  }
}

// A bank's file without an account list goes into the chosen account from its start date;
// the ids reach both lists; a second import of it pairs every new row with the first's.
TEST_F(QifImportTest, theChooserPathWithAStartDateAndASecondImport) {
  const qint64 checking = account("Checking");
  const QString path = file(
      "!Type:Bank\nD02/29/2024\nT-1.00\nPEarly\n^\n"
      "D03/01/2024\nT-12.50\nPCorner Shop\nLCar:Fuel\n^\n"
      "D03/02/2024\nT40\nPcorner shop\nC\n^\n"
      "D3/40/2024\nT-3\n^\n"
      "D3/3/2024\nT45.00-\n^\n");
  ChooserAnswer answer{checking, QDate(2024, 3, 1)};
  const Report r = import(path, true, answer);
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  EXPECT_EQ(chooserShown, 1);
  EXPECT_EQ(r.accountId, checking);
  ASSERT_EQ(r.newIds.size(), 2);
  EXPECT_EQ(appList, r.newIds);
  EXPECT_EQ(r.skipped, 2);
  EXPECT_EQ(r.skippedLines, (QList<int>{16, 19}));
  EXPECT_FALSE(r.skippedMessage().isEmpty());
  const QVariantMap fuel = read(r.newIds[0]);
  EXPECT_EQ(fuel["Withdrawal"].toDouble(), 12.5);
  EXPECT_EQ(db->GenerateCategoryName(fuel["CategoryID"].toLongLong()), "Car:Fuel");
  // A bank's rows are cleared unless the preference says otherwise; one payee for both.
  EXPECT_EQ(fuel["Status"].toInt(), 1);
  EXPECT_EQ(read(r.newIds[1])["PayeeID"], fuel["PayeeID"]);
  EXPECT_EQ(count("Payees"), 1);

  const Report again = import(path, true, answer);
  ASSERT_EQ(again.newIds.size(), 2);
  QList<qint64> ids = again.newIds, existing;
  ImportExport::CheckForDuplicates(*db, ids, existing, checking);
  EXPECT_EQ(existing, r.newIds);
}

// The file is decoded once, whatever its encoding and line ends: a payee with an accent
// comes back whole from UTF-8 with a BOM, UTF-16 and Windows-1252 files, with CR, LF or CRLF.
TEST_F(QifImportTest, oneDecodingPerFileWithAnyLineEnds) {
  const QString text = QStringLiteral("!Type:Bank\nD1/2/2024\nT-5.25\nPCaf\u00e9 R\u00f6ssli\n^\n");
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray utf16("\xff\xfe");
  const QString crlf = QString(text).replace(u'\n', QStringLiteral("\r\n"));
  for (QChar c : crlf)
    utf16 += char(c.unicode() & 0xff), utf16 += char(c.unicode() >> 8);
  const QList<Case> cases = {
      {"UTF-8 with a BOM, LF", "\xef\xbb\xbf" + text.toUtf8()},
      {"UTF-16LE, CRLF", utf16},
      {"Windows-1252, CR", QString(text).replace(u'\n', u'\r').toLatin1()},
  };
  const qint64 checking = account("Checking");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = tempPath(QStringLiteral("enc%1.qif").arg(++files));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    const Report r = import(path, true, ChooserAnswer{checking, std::nullopt});
    ASSERT_EQ(r.newIds.size(), 1) << r.error.toStdString();
    EXPECT_EQ(read(r.newIds[0])["Withdrawal"].toDouble(), 5.25);
    EXPECT_EQ(db->GetPayeeName(read(r.newIds[0])["PayeeID"].toLongLong()).toStdString(),
              "Caf\u00e9 R\u00f6ssli");
  }
}

// A QIF file in a bank's Cyrillic code page, which names none: its payees and memos come in
// whole, under a locale of another page too.
TEST_F(QifImportTest, aFileInItsBanksCodePageKeepsItsPayeesWhole) {
  const qint64 checking = account("Checking");
  const Report r = import(QStringLiteral(CW_CODEPAGE_FIXTURES "/cyrillic-1251.qif"), true,
                          ChooserAnswer{checking, std::nullopt});
  ASSERT_EQ(r.newIds.size(), 2) << r.error.toStdString();
  EXPECT_EQ(db->GetPayeeName(read(r.newIds[0])["PayeeID"].toLongLong()), "Пятёрочка");
  EXPECT_EQ(read(r.newIds[0])["Memo"].toString(), "Покупка продуктов");
  EXPECT_EQ(db->GetPayeeName(read(r.newIds[1])["PayeeID"].toLongLong()), "ООО Ромашка");
}

// A bank's Japanese file in Shift_JIS, which names no page, and a Western one of too few
// accented letters to tell its page, under each locale a user reads them in: the payees come
// in whole, and the report names the page where the bytes did not tell it.
TEST_F(QifImportTest, aFileReadsInItsOwnPageUnderEveryLocale) {
  const qint64 checking = account("Checking");
  const struct {
    const char* file;
    const char* locale;
    const char* payee;  // of the first record
    const char* page;
    bool sure;
  } cases[] = {
      {"japanese-sjis.qif", "en_US", "セブンイレブン新宿店", "shift_jis", true},
      {"japanese-sjis.qif", "de_DE", "セブンイレブン新宿店", "shift_jis", true},
      {"japanese-sjis.qif", "ru_RU", "セブンイレブン新宿店", "shift_jis", true},
      {"japanese-sjis.qif", "pl_PL", "セブンイレブン新宿店", "shift_jis", true},
      {"japanese-sjis.qif", "lt_LT", "セブンイレブン新宿店", "shift_jis", true},
      {"western-few-1252.qif", "en_US", "Café Müller", "cp1252", false},
      {"western-few-1252.qif", "de_DE", "Café Müller", "cp1252", false},
      {"western-few-1252.qif", "ru_RU", "Café Müller", "cp1252", false},
      // The user's page holds these letters at the same bytes: it is the one named.
      {"western-few-1252.qif", "pl_PL", "Café Müller", "windows-1250", false},
      {"western-few-1252.qif", "lt_LT", "Café Müller", "windows-1257", false},
  };
  const QLocale before;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " under " + c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const Report r = import(QStringLiteral(CW_CODEPAGE_FIXTURES "/") + QString::fromLatin1(c.file),
                            true, ChooserAnswer{checking, std::nullopt});
    QLocale::setDefault(before);
    ASSERT_FALSE(r.newIds.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(db->GetPayeeName(read(r.newIds[0])["PayeeID"].toLongLong()),
              QString::fromUtf8(c.payee));
    EXPECT_EQ(r.page.name, QString::fromLatin1(c.page));
    EXPECT_EQ(r.page.sure, c.sure);
  }
}

// A cancelled chooser leaves the file as it was, the categories and securities of the file and
// an account the editor stored with a commit included; the same account stays after OK.
TEST_F(QifImportTest, aCancelledChooserUndoesEverythingAndTheEditorsCommitJoinsTheImport) {
  const QString path = file(
      "!Type:Cat\nNHome:Repairs\nE\n^\n!Type:Security\nNAcme\nSACME\n^\n"
      "!Type:Bank\nD1/2/2024\nT-5\n^\n");
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Options o;
    Hooks h;
    h.chooseAccount = [&](ImportExport::StatementKind) {
      DataTest::insertRow(*db, "Accounts", {{"Name", "Added"}, {"Type", 0}});
      db->CommitTransactionSafe();  // what the account editor does
      return ChooserAnswer{ok ? idOf("Added") : -1, std::nullopt};
    };
    const Report r = Import(*db, path, o, Settings{}, h, nullptr);
    EXPECT_EQ(r.cancelled, !ok);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(count("Investments"), ok ? 1 : 0);
    EXPECT_EQ(db->SelectValue("SELECT count(*) FROM Accounts WHERE Name = 'Added'").toInt(), ok ? 1 : 0);
    EXPECT_EQ(count("Transactions"), ok ? 1 : 0);
  }
}

// A database failure at the third record rolls back everything the import wrote and says so.
TEST_F(QifImportTest, aFailureMidImportRollsEverythingBack) {
  db->SQLExecuteSafe(
      "CREATE TRIGGER boom BEFORE INSERT ON Transactions WHEN NEW.Memo = 'boom' "
      "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
      Data::CommitFlag::No);
  const QString path = file(
      "!Type:Cat\nNNew:Level\n^\n!Account\nNFresh\nTBank\n^\n!Type:Bank\n"
      "D1/1/24\nT-1\nPA\n^\nD1/2/24\nT-2\nPB\nLOther\n^\nD1/3/24\nT-3\nMboom\n^\n");
  const Report r = import(path);
  EXPECT_FALSE(r.completed);
  EXPECT_NE(r.error.indexOf("nothing of the file was stored"), -1) << r.error.toStdString() << "|";
  EXPECT_NE(r.error.indexOf("refused by the test"), -1) << r.error.toStdString();
  EXPECT_TRUE(r.newIds.isEmpty());
  EXPECT_TRUE(appList.isEmpty());
  EXPECT_EQ(count("Transactions"), 0);
  EXPECT_EQ(count("Payees"), 0);
  EXPECT_EQ(count("Accounts"), 0);
  EXPECT_FALSE(db->InTransaction());

  const Report missing = import(tempPath("none.qif"));
  EXPECT_TRUE(missing.error.startsWith("Error opening QIF file.\n")) << missing.error.toStdString();
}

// A payee the file names that cannot be stored is quoted by its beginning, with nothing in it
// that could reorder the message; nothing of the file is stored.
TEST_F(QifImportTest, aPayeeThatCannotBeStoredIsQuotedShortAndInert) {
  db->SQLExecuteSafe(
      "CREATE TRIGGER boom BEFORE INSERT ON Payees WHEN length(NEW.Name) > 1000 "
      "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
      Data::CommitFlag::No);
  const Report r = import(file("!Account\nNFresh\nTBank\n^\n!Type:Bank\nD1/1/24\nT-1\nPShop" +
                               QString(QChar(0x202E)) + QString(100000, u'x') + "\n^\n"));
  EXPECT_FALSE(r.completed);
  // "Shop", the override as a blank, 195 x's: 200 characters and the mark that there was more.
  EXPECT_NE(r.error.indexOf("The payee \"Shop " + QString(195, u'x') + QChar(0x2026) +
                            "\" could not be stored."),
            -1)
      << r.error.left(400).toStdString();
  EXPECT_LT(r.error.size(), 1000);
  EXPECT_EQ(count("Transactions"), 0);
}

// Records that cannot be stored are counted and named by their first line: amounts and prices
// beyond what the money type holds. A record whose "^" the next section's header takes the
// place of is stored when its lines read, in a chosen account and in an account list, and so
// is the file's last record.
TEST_F(QifImportTest, recordsThatCannotBeStoredAreNamedByTheirLine) {
  const qint64 chosen = DataTest::insertRow(*db, "Accounts", {{"Name", "Chosen"}, {"Type", 0}});
  const Report bank = import(file("!Type:Bank\nD1/1/2024\nT-1.00\n^\n"
                                  "D1/2/2024\nT10000000000000000000\n^\n"
                                  "D1/3/2024\nT-3.00\n!Type:Cat\nNGifts\n^\n"
                                  "!Type:Bank\nD1/4/2024\nT-4.00\n^\nD1/5/2024\nT-5.00\n"),
                             false, ChooserAnswer{chosen, std::nullopt});
  ASSERT_TRUE(bank.completed) << bank.error.toStdString();
  EXPECT_EQ(rowsOf(chosen), 4);
  EXPECT_EQ(sumOf(chosen), money("-13"));
  EXPECT_EQ(bank.skipped, 1);
  EXPECT_EQ(bank.skippedLines, (QList<int>{5}));
  EXPECT_NE(bank.skippedMessage().indexOf("line(s) 5."), -1) << bank.skippedMessage().toStdString();

  const Report listed = import(file(
      "!Account\nNBroker\nTInvst\n^\n!Type:Invst\n"
      "D1/5/2024\nNBuy\nYACME\nI99999999999999999999999999/2\nQ10\nT100\n^\n"
      "D1/6/2024\nNBuy\nYACME\nI10\nQ10\nT100\n^\n"
      "!Account\nNSavings\nTBank\n^\n!Type:Bank\nD1/7/2024\nT-7\n"
      "!Account\nNOther\nTBank\n^\n!Type:Bank\nD1/8/2024\nT-8\n^\n"
      "!Type:Prices\n\"ACME\",99999999999999999999999999/2,\"1/10/2024\"\n^\n"));
  ASSERT_TRUE(listed.completed) << listed.error.toStdString();
  EXPECT_EQ(rowsOf(idOf("Broker")), 1);
  EXPECT_EQ(rowsOf(idOf("Savings")), 1);
  EXPECT_EQ(sumOf(idOf("Savings")), money("-7"));
  EXPECT_EQ(rowsOf(idOf("Other")), 1);
  EXPECT_EQ(listed.skippedLines, (QList<int>{6, 36}));
  EXPECT_EQ(db->SelectValue("SELECT PriceHistory FROM Investments").toString(), "2024-01-06=10;");
}

// The file's last record without its "^": stored when its lines read, whether or not a line
// end follows the last one (whatever the line ends, blank lines after it, in a chosen account
// or an account list, a trade too), once; named as cut off with its first line when a field
// of it cannot be read.
TEST_F(QifImportTest, aLastRecordWithoutItsCaretIsStoredUnlessAFieldOfItCannotBeRead) {
  struct Case {
    const char* what;
    QString text;
    bool listed;       // the file names its accounts; else it goes into Chosen
    int rows;          // of the last register's account
    const char* sum;
    int cutOffLine;    // 0: none
  };
  const QList<Case> cases = {
      {"a line end after the last line", "!Type:Bank\nD1/1/2024\nT-1.00\n^\nD1/2/2024\nT-2.00\nPShop\n",
       false, 2, "-3", 0},
      {"CR LF line ends", "!Type:Bank\r\nD1/1/2024\r\nT-1.00\r\n^\r\nD1/2/2024\r\nT-2.00\r\n",
       false, 2, "-3", 0},
      {"blank lines after it", "!Type:Bank\nD1/1/2024\nT-1.00\n^\nD1/2/2024\nT-2.00\n\n\n",
       false, 2, "-3", 0},
      {"the only record", "!Type:Bank\nD1/2/2024\nT-2.00\n", false, 1, "-2", 0},
      {"no line end after its amount", "!Type:Bank\nD1/1/2024\nT-1.00\n^\nD1/2/2024\nT-2.0",
       false, 2, "-3", 0},
      {"no line end after its date", "!Type:Bank\nD1/1/2024\nT-1.00\n^\nT-2.00\nD1/2/20",
       false, 2, "-3", 0},
      {"an amount that is no number", "!Type:Bank\nD1/1/2024\nT-1.00\n^\nD1/2/2024\nT-2.00-",
       false, 1, "-1", 5},
      {"no date", "!Type:Bank\nD1/1/2024\nT-1.00\n^\nT-2.00\nPShop\n", false, 1, "-1", 5},
      {"an action word outside the table",
       "!Account\nNBroker\nTInvst\n^\n!Type:Invst\nD1/5/2024\nNXIn\nT500\n^\n"
       "D1/6/2024\nNGrant\nT20",
       true, 1, "500", 10},
      {"the last register of an account list",
       "!Account\nNFirst\nTBank\n^\n!Type:Bank\nD1/1/2024\nT-1.00\n^\n"
       "!Account\nNLast\nTBank\n^\n!Type:Bank\nD1/3/2024\nT-3.00\n^\nD1/4/2024\nT-4.00\n",
       true, 2, "-7", 0},
      {"a trade in an investment register",
       "!Account\nNBroker\nTInvst\n^\n!Type:Invst\nD1/5/2024\nNXIn\nT500\n^\n"
       "D1/6/2024\nNXOut\nT20\n",
       true, 2, "480", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
    db->SQLExecuteSafe("DELETE FROM Accounts", Data::CommitFlag::No);
    const qint64 chosen = DataTest::insertRow(*db, "Accounts", {{"Name", "Chosen"}, {"Type", 0}});
    const Report r = import(file(c.text), false, ChooserAnswer{chosen, std::nullopt});
    ASSERT_TRUE(r.completed) << r.error.toStdString();
    const qint64 last = c.listed ? db->SelectValue("SELECT max(ID) FROM Accounts").toLongLong()
                                 : chosen;
    EXPECT_EQ(rowsOf(last), c.rows);
    EXPECT_EQ(sumOf(last), money(c.sum));
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.cutOffLine, c.cutOffLine);
    const std::string message = r.skippedMessage().toStdString();
    if (c.cutOffLine) {
      EXPECT_EQ(message, "The file ends inside the record that starts at line " +
                             std::to_string(c.cutOffLine) +
                             ": it is cut off, so it was not imported.");
    } else {
      EXPECT_EQ(message, "");
    }
  }
}

// The file's last record, without its "^", whose date names no day: a date written whole (its
// line ends, or its three numbers are all there) is no date, said as in any other record; only
// a date that the file's end may have cut (the last line, without a line end, short of its
// three numbers) is said to be cut off.
TEST_F(QifImportTest, aLastRecordsImpossibleDateIsSaidToBeNoDateUnlessTheEndMayHaveCutIt) {
  const QString before = "!Type:Bank\nD1/1/2024\nT-1.00\n^\n";
  const std::string skipped =
      "1 record(s) of the file could not be read (a date, an amount or an investment action "
      "that is not one) and were skipped; the first at line(s) 5.";
  const std::string cut =
      "The file ends inside the record that starts at line 5: it is cut off, so it was not "
      "imported.";
  const struct {
    const char* what;
    const char* last;  // the last record
    const std::string* said;
  } cases[] = {
      {"lines after the date", "D13/45/2025\nT-2.00\nPShop\n", &skipped},
      {"lines after the date, none after the last", "D13/45/2025\nT-2.00\nPShop", &skipped},
      {"the date last, a line end after it", "T-2.00\nD13/45/2025\n", &skipped},
      {"the date last with its three numbers", "T-2.00\nD13/45/2025", &skipped},
      {"a line end and blank lines after", "T-2.00\nD31/31/2025\n\n\n", &skipped},
      {"its \"^\" after it", "D13/45/2025\nT-2.00\n^\n", &skipped},
      {"the date last, short of its numbers", "T-2.00\nD12/", &cut},
      {"no date at all", "T-2.00\nPShop\n", &cut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
    db->SQLExecuteSafe("DELETE FROM Accounts", Data::CommitFlag::No);
    const qint64 chosen = DataTest::insertRow(*db, "Accounts", {{"Name", "Chosen"}, {"Type", 0}});
    const Report r = import(file(before + c.last), false, ChooserAnswer{chosen, std::nullopt});
    ASSERT_TRUE(r.completed) << r.error.toStdString();
    EXPECT_EQ(rowsOf(chosen), 1);
    EXPECT_EQ(r.skippedMessage().toStdString(), *c.said);
  }
}

// Every section's last record is stored however it ends: at its "^", at the next section's
// header, or at the file's end with or without a line end after its last line; the same in a
// register and in the category, security and price lists. One of which a field cannot be read
// is not stored, and said by how it ended.
TEST_F(QifImportTest, aSectionsLastRecordIsStoredHoweverItEnds) {
  const struct {
    const char* what;
    const char* text;        // its last record open after its last line
    const char* unreadable;  // the same with a field of it that cannot be read; null for none
    const char* stored;      // SQL: how many of the section's two records are stored
    int headerLine;          // the line of a header after it
  } sections[] = {
      {"register", "!Type:Bank\nD01/14/2025\nT-8.00\n^\nD01/15/2025\nT-42.00\nPCorner Shop",
       "!Type:Bank\nD01/14/2025\nT-8.00\n^\nD01/15/2025\nT-42.00-\nPCorner Shop",
       "SELECT count(*) FROM Transactions", 8},
      {"categories", "!Type:Cat\nNFood\nE\n^\nNRent\nE", nullptr,
       "SELECT count(*) FROM Accounts WHERE Type = 10 AND Name IN ('Food', 'Rent')", 7},
      {"securities", "!Type:Security\nNAcme Corp\nSACME\n^\nNBeta Fund\nSBETA", nullptr,
       "SELECT count(*) FROM Investments", 7},
      {"prices",
       "!Type:Prices\n\"ACME\",12.5,\"1/2/2025\"\n^\n!Type:Prices\n\"BETA\",7.25,\"1/3/2025\"",
       "!Type:Prices\n\"ACME\",12.5,\"1/2/2025\"\n^\n!Type:Prices\n\"BETA\",7-25-,\"1/3/2025\"",
       "SELECT count(*) FROM Investments WHERE Price > 0", 6},
  };
  const struct {
    const char* what;
    const char* tail;
  } endings[] = {
      {"no \"^\" and no line end", ""},
      {"a line end", "\n"},
      {"its \"^\"", "\n^\n"},
      {"the next section's header", "\n!Type:Class\nNHome\n^\n"},
  };
  for (const auto& section : sections)
    for (bool readable : {true, false}) {
      if (!readable && !section.unreadable) continue;
      for (const auto& ending : endings) {
        SCOPED_TRACE(std::string(section.what) + (readable ? "" : ", unreadable") + ", " +
                     ending.what);
        for (const char* table : {"Transactions", "Investments", "Accounts"})
          db->SQLExecuteSafe(QStringLiteral("DELETE FROM %1").arg(table), Data::CommitFlag::No);
        const qint64 chosen =
            DataTest::insertRow(*db, "Accounts", {{"Name", "Chosen"}, {"Type", 0}});
        const QString text =
            QString::fromLatin1(readable ? section.text : section.unreadable) + ending.tail;
        const Report r = import(file(text), false, ChooserAnswer{chosen, std::nullopt});
        ASSERT_TRUE(r.completed) << r.error.toStdString();
        EXPECT_EQ(db->SelectValue(section.stored).toInt(), readable ? 2 : 1);
        std::string said;
        if (!readable) {
          const std::string tail = ending.tail;
          if (tail.empty() || tail == "\n")
            said = "The file ends inside the record that starts at line 5: it is cut off, so it "
                   "was not imported.";
          else if (tail.front() == '\n' && tail[1] == '^')
            said = "1 record(s) of the file could not be read (a date, an amount or an "
                   "investment action that is not one) and were skipped; the first at line(s) 5.";
          else
            said = "The record that starts at line 5 ends without its \"^\" at line " +
                   std::to_string(section.headerLine) +
                   " and a field of it cannot be read, so it was not imported.";
        }
        EXPECT_EQ(r.skippedMessage().toStdString(), said);
      }
    }
}

// A full export's payee, budget, class and memorized lists are passed over in an account list
// too, where they follow an account record directly: nothing of them is read as a register,
// nothing said to be unreadable, and the report names them in the file's order.
TEST_F(QifImportTest, sectionsTheImportDoesNotTakeArePassedOverAndNamed) {
  const QString list =
      "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\nNSavings\nTBank\n^\n!Clear:AutoSwitch\n";
  const QString checking =
      "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD01/15/2025\nT-42.00\nPCorner Shop\n^\n";
  const QString payees = "!Type:Payee\nNCorner Shop\nD2025-01-01\n^\nNBakery\n^\n";
  const QString budget = "!Type:Budget\nNFood\nB100.00\n^\nNRent\nB900.00\n^\n";
  const QString classes = "!Type:Class\nNHome\nDAt home\n^\n!Type:Memorized\nKP\nT-5\nPGym\n^\n";
  const struct {
    const char* what;
    QString text;
    QStringList named;
  } cases[] = {
      {"payees after the list", list + payees + budget + checking, {"Payee", "Budget"}},
      {"a budget after the list", list + budget + payees + checking, {"Budget", "Payee"}},
      {"class and memorized lists", list + classes + checking, {"Class", "Memorized"}},
      {"after an account's register", list + checking + payees, {"Payee"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"Transactions", "Payees", "Accounts"})
      db->SQLExecuteSafe(QStringLiteral("DELETE FROM %1").arg(table), Data::CommitFlag::No);
    const Report r = import(file(c.text));
    ASSERT_TRUE(r.completed) << r.error.toStdString();
    EXPECT_EQ(chooserShown, 0);
    EXPECT_EQ(count("Transactions"), 1);
    EXPECT_EQ(sumOf(idOf("Checking")), money("-42"));
    EXPECT_EQ(rowsOf(idOf("Savings")), 0);
    EXPECT_EQ(r.skippedMessage().toStdString(), "");
    EXPECT_EQ(r.sectionsNotImported, c.named);
  }
}

// The opening-balance record of an account the import did not create is stored only when the
// account has no opening balance yet: the same figure (the file read back) is not added twice,
// another one is not added on top of the account's own and is said. By hand: opening 2,774.95
// less 120.40 is 2,654.55.
TEST_F(QifImportTest, anOpeningBalanceTheAccountHasAlreadyIsNotAddedAgain) {
  const QString listed = QStringLiteral(
      "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
      "D1/1/1969\nMCoinwick Initial Account Balance\nC\nT2,774.95\n^\n"
      "D1/22/2026\nT-120.40\n^\n");
  const QString otherProgram = QStringLiteral(
      "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
      "D1/1/2026\nPOpening Balance\nL[Checking]\nT2774.95\n^\nD1/22/2026\nT-120.40\n^\n");
  const QString unlisted = QStringLiteral(
      "!Type:Bank\nD1/1/1969\nMcoinwick initial account balance\nT2774.95\n^\n"
      "D1/22/2026\nT-120.40\n^\n");
  const struct {
    const char* name;
    const QString& text;  // the unlisted one goes through the chooser, into Checking
    std::optional<double> initial;  // nothing: no Checking before the import
    std::optional<double> openingRow;  // a row of an earlier import carrying the opening memo
    const char* balance;
    int rowsAdded;
    int alreadyHeld;
    bool kept;  // another opening balance is kept and said
  } cases[] = {
      {"new account", listed, std::nullopt, std::nullopt, "2654.55", 2, 0, false},
      {"same initial balance", listed, 2774.95, std::nullopt, "2654.55", 1, 1, false},
      {"same opening row", listed, 0.0, 2774.95, "2654.55", 1, 1, false},
      {"no opening yet", listed, 0.0, std::nullopt, "2654.55", 2, 0, false},
      {"another opening", listed, 100.0, std::nullopt, "-20.40", 1, 0, true},
      {"another program's form", otherProgram, 2774.95, std::nullopt, "2654.55", 1, 1, false},
      {"chosen account", unlisted, 2774.95, std::nullopt, "2654.55", 1, 1, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = makeSchemaFile(QStringLiteral("opening%1.cwk").arg(++n));
    DataTest::insertRow(*target, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
    qint64 checking = -1;
    if (c.initial) {
      checking = DataTest::insertRow(*target, "Accounts",
                                     {{"Name", "Checking"}, {"Type", 0}, {"InitialBalance", *c.initial}});
      if (c.openingRow)
        DataTest::insertRow(*target, "Transactions",
                            {{"AccountID", checking}, {"TransactionDate", "1969-01-01"},
                             {"Deposit", *c.openingRow}, {"Memo", "Coinwick Initial Account Balance"}});
    }
    const int before = target->SelectValue("SELECT count(*) FROM Transactions").toInt();
    const Report r = import(file(c.text), false, ChooserAnswer{checking, std::nullopt}, target.get());
    ASSERT_TRUE(r.completed) << r.error.toStdString();
    checking = target->SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'").toLongLong();
    EXPECT_EQ(target->GetAccountBalance(checking, false, QDate(2030, 1, 1)), money(c.balance));
    EXPECT_EQ(target->SelectValue("SELECT count(*) FROM Transactions").toInt() - before, c.rowsAdded);
    EXPECT_EQ(r.openingsAlreadyHeld, c.alreadyHeld);
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.openingsKept.size(), c.kept ? 1 : 0);
    if (c.kept) {
      EXPECT_EQ(r.openingsKept[0].fileAmount, money("2774.95"));
      EXPECT_EQ(r.openingsKept[0].heldAmount, money("100"));
      EXPECT_NE(r.skippedMessage().indexOf("\"Checking\" an opening balance of 2"), -1)
          << r.skippedMessage().toStdString();
    } else {
      EXPECT_EQ(r.skippedMessage(), QString());
    }
  }
}

// A file of lists and registers but no account record: the chosen account's kind decides which
// registers are read. An investment register's Buy is never stored as a bank row: into a bank
// account it is left out and said, with its line (a record cut off at the file's end is counted
// with its register's); into an investment account it is a trade, and the bank register's
// records are the ones left out.
TEST_F(QifImportTest, aRegisterOfTheOtherKindThanTheChosenAccountIsLeftOutAndSaid) {
  const QString path = file(
      "!Type:Cat\nNGroceries\nE\n^\n"
      "!Type:Bank\nD3/1/2024\nT-12.50\nPCorner Shop\nLGroceries\n^\n"
      "!Type:Invst\nD3/2/2024\nNBuy\nYAcme Fund\nI10\nQ5\nT50.00\n^\n"
      "D3/3/2024\nNSell\nYAcme Fund\nQ1\nT10.00-");  // cut off: its amount is no number
  const qint64 checking = account("Checking");
  const Report bank = import(path, false, ChooserAnswer{checking, std::nullopt});
  ASSERT_TRUE(bank.completed) << bank.error.toStdString();
  EXPECT_EQ(rowsOf(checking), 1);
  EXPECT_EQ(sumOf(checking), money("-12.5"));
  EXPECT_EQ(db->SelectValue("SELECT count(*) FROM Transactions WHERE Withdrawal = 0 OR "
                            "Deposit = 0").toInt(), 0);
  EXPECT_EQ(count("Investments"), 0);
  EXPECT_EQ(bank.skipped, 0);
  EXPECT_EQ(bank.otherKind, 2);
  EXPECT_EQ(bank.skippedMessage().toStdString(),
            "2 record(s) of an investment register were not imported: the account chosen is not "
            "an investment account. The first at line(s) 12, 19. Import the file again into an "
            "investment account to take them.");

  const qint64 broker =
      DataTest::insertRow(*db, "Accounts", {{"Name", "Broker"}, {"Type", 6}});
  const Report invest = import(path, false, ChooserAnswer{broker, std::nullopt});
  ASSERT_TRUE(invest.completed) << invest.error.toStdString();
  ASSERT_EQ(rowsOf(broker), 1);
  const QVariantMap buy =
      read(db->SelectValue("SELECT ID FROM Transactions WHERE AccountID = ?", {broker}).toLongLong());
  EXPECT_EQ(buy["InvestmentAction"].toInt(), 0);
  EXPECT_EQ(buy["InvestmentQuantity"].toDouble(), 5);
  EXPECT_EQ(buy["Withdrawal"].toDouble(), 50);
  EXPECT_EQ(invest.otherKind, 1);
  EXPECT_EQ(invest.cutOffLine, 19);  // the cut-off sale, of its own register
  EXPECT_NE(invest.skippedMessage().indexOf("the account chosen is an investment account. The "
                                            "first at line(s) 6."),
            -1)
      << invest.skippedMessage().toStdString();
}

// Investments: the list's security found by its symbol in "Y", a price added to its history,
// prices of the prices section (the latest date wins), and a trade between two investment
// accounts stored on both sides.
TEST_F(QifImportTest, investmentsSecuritiesAndPrices) {
  const QString path = file(
      "!Type:Security\nNAcme Corp\nSACME\n^\n"
      "!Account\nNBroker\nTInvst\n^\n!Type:Invst\n"
      "D1/5/2024\nNBuy\nYACME\nI25.50\nQ10\nO4.95\nT259.95\n^\n"
      "D1/6/2024\nNDiv\nYacme corp\nT12.34\n^\n"
      "D1/7/2024\nNXIn\nT500\nL[Bank]\n^\n"
      "D1/8/2024\nNGrant\nYACME\nQ5\n^\n"
      "D1/9/2024\nNStkSplit\nYACME\nQ2\n^\n"
      "!Account\nNBank\nTBank\n^\n!Type:Bank\nD1/7/2024\nT-500\nL[Broker]\n^\n"
      "!Type:Prices\n\"ACME\",26 1/2,\"1/10/2024\"\n^\n!Type:Prices\n\"ACME\",20,\"1/1/2023\"\n^\n");
  const Report r = import(path);
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  const qint64 broker = idOf("Broker"), bank = idOf("Bank");
  EXPECT_EQ(rowsOf(broker), 3);
  EXPECT_EQ(rowsOf(bank), 0);  // its side of the XIn was stored by the investment register
  EXPECT_EQ(r.skipped, 1);     // Grant
  EXPECT_EQ(count("Investments"), 1);
  auto rs = db->SQLSelectSafe(
      "SELECT * FROM Transactions WHERE AccountID = ? ORDER BY TransactionDate", {broker});
  EXPECT_EQ(rs->Field("InvestmentAction").IntegerValue(), 0);
  EXPECT_EQ(rs->Field("InvestmentQuantity").DoubleValue(), 10);
  EXPECT_EQ(rs->Field("InvestmentPrice").DoubleValue(), 25.5);
  EXPECT_EQ(rs->Field("InvestmentFee").DoubleValue(), 4.95);
  EXPECT_EQ(rs->Field("Withdrawal").DoubleValue(), 259.95);
  EXPECT_TRUE(rs->Field("Deposit").Value().isNull());
  rs->MoveNext();
  EXPECT_EQ(rs->Field("InvestmentDividend").DoubleValue(), 12.34);
  rs->MoveNext();
  EXPECT_EQ(rs->Field("InvestmentAction").IntegerValue(), 7);
  EXPECT_EQ(rs->Field("CategoryID").IntegerValue(), bank);
  EXPECT_TRUE(rs->Field("InvestmentID").Value().isNull());
  auto acme = db->SQLSelectSafe("SELECT Price, PriceDate, PriceHistory FROM Investments");
  EXPECT_EQ(acme->Field("Price").DoubleValue(), 26.5);
  EXPECT_EQ(acme->Field("PriceDate").StringValue(), "2024-01-10");
  EXPECT_EQ(acme->Field("PriceHistory").StringValue(),
            "2024-01-05=25.5;2024-01-10=26.5;2023-01-01=20;");
}

// Every QIF file of the shared corpus gives the rows its expected results name, per account.
TEST_F(QifImportTest, everyCorpusFileStoresItsExpectedRows) {
  const QString corpus = QStringLiteral(CW_IMPORT_TESTDATA);
  QDirIterator it(corpus, {"*.qif.expected.json"}, QDir::Files, QDirIterator::Subdirectories);
  int seen = 0;
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    const QString name = o.value("file").toString();
    SCOPED_TRACE(name.toStdString());
    ASSERT_EQ(o.value("outcome").toString(), "import");
    ++seen;
    const QJsonObject want = o.value("expected").toObject();
    auto target = makeSchemaFile(QStringLiteral("corpus%1.cwk").arg(seen));
    DataTest::insertRow(*target, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
    const QJsonArray accounts = want.value("accounts").toArray();
    const bool listed = !want.value("accounts_listed").toArray().isEmpty();
    qint64 chosen = -1;
    if (!listed) {
      const bool investment = accounts[0].toObject().value("register_type").toString() == "Invst";
      chosen = DataTest::insertRow(*target, "Accounts",
                                   {{"Name", "Chosen"}, {"Type", investment ? 6 : 0}});
    }
    const Report r = import(corpus + u'/' + name, !listed, ChooserAnswer{chosen, std::nullopt},
                            target.get());
    ASSERT_TRUE(r.completed) << r.error.toStdString();
    // A record the file leaves without its "^" before the next section is stored too.
    EXPECT_EQ(r.skippedMessage().toStdString(), "");
    auto value = [&](const QString& sql, const QVariantList& params) {
      return target->SelectValue(sql, params);
    };
    for (const QString& listedName : want.value("accounts_listed").toVariant().toStringList())
      EXPECT_TRUE(value("SELECT count(*) FROM Accounts WHERE Name = ?", {listedName}).toInt() == 1)
          << listedName.toStdString();
    if (want.contains("categories")) {
      EXPECT_EQ(value("SELECT count(*) FROM Accounts WHERE Type = 10", {}).toInt(),
                want.value("categories").toObject().value("count").toInt());
    }
    for (const QJsonValue& av : accounts) {
      const QJsonObject a = av.toObject();
      const qint64 id = listed ? value("SELECT ID FROM Accounts WHERE Name = ?",
                                       {a.value("account").toString()})
                                     .toLongLong()
                               : chosen;
      EXPECT_EQ(value("SELECT count(*) FROM Transactions WHERE AccountID = ?", {id}).toInt(),
                a.value("transactions").toInt());
      const bool investment = a.value("register_type").toString() == "Invst";
      if (!investment) {
        EXPECT_EQ(Currency::fromDouble(
                      value("SELECT total(ifnull(Deposit,0) - ifnull(Withdrawal,0)) FROM "
                            "Transactions WHERE AccountID = ?",
                            {id})
                          .toDouble()),
                  money(a.value("sum").toString()));
        const QJsonObject splits = a.value("splits").toObject();
        EXPECT_EQ(value("SELECT count(DISTINCT s.TransactionID) FROM Splits s JOIN Transactions t "
                        "ON t.ID = s.TransactionID WHERE t.AccountID = ?",
                        {id})
                      .toInt(),
                  splits.value("transactions_with_splits").toInt());
        EXPECT_EQ(value("SELECT count(*) FROM Splits s JOIN Transactions t ON t.ID = "
                        "s.TransactionID WHERE t.AccountID = ?",
                        {id})
                      .toInt(),
                  splits.value("split_lines").toInt());
      }
      const QJsonArray range = a.value("date_range").toArray();
      EXPECT_EQ(value("SELECT min(substr(TransactionDate,1,10)) FROM Transactions WHERE AccountID = ?", {id})
                    .toString(),
                range[0].toString());
      EXPECT_EQ(value("SELECT max(substr(TransactionDate,1,10)) FROM Transactions WHERE AccountID = ?", {id})
                    .toString(),
                range[1].toString());
      const QJsonArray items = a.value("items").toArray();
      if (investment) {
        // The figures of the "T" lines as written, unsigned: each is one row's cash column.
        EXPECT_EQ(Currency::fromDouble(
                      value("SELECT total(ifnull(Deposit,0) + ifnull(Withdrawal,0)) FROM "
                            "Transactions WHERE AccountID = ?",
                            {id})
                          .toDouble()),
                  money(a.value("sum").toString()));
        QHash<qint64, int> byCode;
        const QJsonObject actions = a.value("actions").toObject();
        for (auto w = actions.begin(); w != actions.end(); ++w)
          byCode[actionCodeOf(w.key())] += w.value().toInt();
        for (auto c = byCode.begin(); c != byCode.end(); ++c)
          EXPECT_EQ(value("SELECT count(*) FROM Transactions WHERE AccountID = ? AND "
                          "InvestmentAction = ?",
                          {id, c.key()})
                        .toInt(),
                    c.value())
              << "action " << c.key();
      }
      const QJsonObject transfers = a.value("transfers_to").toObject();
      // A record's "L" line that names its own register's account names no transfer: the
      // reading beside the file counts it as one.
      const QString own = u'[' + a.value("account").toString() + u']';
      for (auto t = transfers.begin(); t != transfers.end(); ++t) {
        if (t.key() == a.value("account").toString()) continue;
        EXPECT_EQ(value("SELECT count(*) FROM Transactions WHERE AccountID = ? AND CategoryID = "
                        "(SELECT ID FROM Accounts WHERE Name = ? AND Type <> 10)",
                        {id, t.key()})
                      .toInt(),
                  t.value().toInt())
            << t.key().toStdString();
      }
      // Each row keeps its quantity at the four decimals of the money type, so a security's
      // holding is the sum of the file's quantities so rounded: within half a ten-thousandth
      // per row of the file's exact net.
      const QJsonObject shares = a.value("net_quantity_by_security").toObject();
      for (auto s = shares.begin(); s != shares.end(); ++s) {
        Currency rounded;
        int rows = 0;
        for (const QJsonValue& iv : items) {
          const QJsonObject item = iv.toObject();
          if (item.value("security").toString() != s.key() || !item.contains("quantity")) continue;
          const qint64 code = actionCodeOf(item.value("number").toString());
          const Currency q = atFourDecimals(item.value("quantity").toString());
          if (code == 0 || code == 3 || code == 5 || code == 10) rounded = rounded + q;
          if (code == 1 || code == 4 || code == 11) rounded = rounded - q;
          ++rows;
        }
        const Currency net = Currency::fromDouble(
            value("SELECT total(CASE WHEN InvestmentAction IN (0, 3, 5, 10) THEN InvestmentQuantity "
                  "WHEN InvestmentAction IN (1, 4, 11) THEN -InvestmentQuantity ELSE 0 END) FROM "
                  "Transactions t JOIN Investments i ON i.ID = t.InvestmentID "
                  "WHERE t.AccountID = ? AND i.Name = ?",
                  {id, s.key()})
                .toDouble());
        EXPECT_EQ(net, rounded) << s.key().toStdString();
        EXPECT_LE(2 * std::abs((net - atFourDecimals(s.value().toString())).count()), rows)
            << s.key().toStdString();
      }
      if (a.contains("cleared_marks")) {
        // Read as another application's file, only the records with a "C" line are cleared.
        int marks = 0;
        const QJsonObject cm = a.value("cleared_marks").toObject();
        for (auto m = cm.begin(); m != cm.end(); ++m) marks += m.value().toInt();
        auto plain = makeSchemaFile(QStringLiteral("corpus%1-plain.cwk").arg(seen));
        DataTest::insertRow(*plain, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
        const qint64 plainChosen =
            listed ? -1
                   : DataTest::insertRow(*plain, "Accounts",
                                         {{"Name", "Chosen"}, {"Type", investment ? 6 : 0}});
        ASSERT_TRUE(import(corpus + u'/' + name, false, ChooserAnswer{plainChosen, std::nullopt},
                           plain.get())
                        .completed);
        const qint64 plainId = listed ? plain->SelectValue("SELECT ID FROM Accounts WHERE Name = ?",
                                                           {a.value("account").toString()})
                                            .toLongLong()
                                      : plainChosen;
        EXPECT_EQ(plain->SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ? AND "
                                     "Status <> 0",
                                     {plainId})
                      .toInt(),
                  marks);
        plain->Close();
      }
      // The rows one by one, in the file's order.
      auto rs = target->SQLSelectSafe(
          "SELECT t.*, p.Name AS PayeeName, i.Name AS SecurityName FROM Transactions t LEFT JOIN "
          "Payees p ON p.ID = t.PayeeID LEFT JOIN Investments i ON i.ID = t.InvestmentID "
          "WHERE t.AccountID = ? ORDER BY t.ID",
          {id});
      for (qsizetype i = 0; i < items.size() && !rs->AfterLastRow(); ++i, rs->MoveNext()) {
        const QJsonObject item = items[i].toObject();
        EXPECT_TRUE(rs->Field("TransactionDate").StringValue().startsWith(item.value("date").toString())) << i;
        // Investment registers list the amounts as written, unsigned for trades.
        if (!investment) {
          EXPECT_EQ(Currency::fromDouble(rs->Field("Deposit").DoubleValue() -
                                         rs->Field("Withdrawal").DoubleValue()),
                    money(item.value("amount").toString()))
              << i;
        } else {
          EXPECT_EQ(Currency::fromDouble(rs->Field("Deposit").DoubleValue() +
                                         rs->Field("Withdrawal").DoubleValue()),
                    money(item.value("amount").toString()))
              << i;
          EXPECT_EQ(rs->Field("InvestmentAction").IntegerValue(),
                    actionCodeOf(item.value("number").toString()))
              << i;
          // Cash in and out name no security.
          const qint64 code = actionCodeOf(item.value("number").toString());
          if (code != 6 && code != 7)
            EXPECT_EQ(rs->Field("SecurityName").StringValue(), item.value("security").toString()) << i;
          const std::pair<const char*, const char*> figures[] = {
              {"quantity", "InvestmentQuantity"},
              {"price", "InvestmentPrice"},
              {"commission", "InvestmentFee"}};
          for (const auto& [key, column] : figures) {
            if (item.contains(key))
              EXPECT_EQ(Currency::fromDouble(rs->Field(column).DoubleValue()),
                        atFourDecimals(item.value(key).toString()))
                  << i << ' ' << key;
          }
        }
        // A bank's file through the chooser is cleared whole; another's only where it says so.
        EXPECT_EQ(rs->Field("Status").IntegerValue(), !listed || item.contains("cleared") ? 1 : 0) << i;
        EXPECT_EQ(rs->Field("PayeeName").StringValue(), item.value("payee").toString()) << i;
        if (item.contains("memo")) {
          EXPECT_EQ(rs->Field("Memo").StringValue(), item.value("memo").toString()) << i;
        }
        // A split row has no category of its own; its "L" line is not stored.
        const bool split = target->SelectValue("SELECT count(*) FROM Splits WHERE TransactionID = ?",
                                               {rs->Field("ID").IntegerValue()})
                               .toInt() > 0;
        if (item.contains("category") && !split && item.value("category").toString() != own) {
          const qint64 category = rs->Field("CategoryID").IntegerValue();
          const QString got = target->IsAccountId(category)
                                  ? u'[' + target->GenerateAccountName(category, true) + u']'
                                  : target->GenerateCategoryName(category);
          EXPECT_EQ(got.toStdString(), item.value("category").toString().toStdString()) << i;
        }
      }
    }
    if (name.endsWith("price.qif")) {
      auto abc = target->SQLSelectSafe("SELECT Price, PriceDate FROM Investments WHERE Symbol = 'ABC'");
      EXPECT_EQ(abc->Field("Price").DoubleValue(), 1.9375);
      EXPECT_EQ(abc->Field("PriceDate").StringValue(), "2019-01-03");
    }

    // A second import: a bank's file through the chooser pairs every new row with the first's;
    // a file with its own accounts is not checked, so its rows are there twice.
    const qint64 before = target->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
    const Report again = import(corpus + u'/' + name, !listed, ChooserAnswer{chosen, std::nullopt},
                                target.get());
    ASSERT_TRUE(again.completed);
    const qint64 after = target->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
    EXPECT_EQ(after, 2 * before);
    if (!listed) {
      QList<qint64> ids = again.newIds, existing;
      ImportExport::CheckForDuplicates(*target, ids, existing, chosen);
      EXPECT_EQ(existing.size(), again.newIds.size());
    }
    target->Close();
  }
  EXPECT_EQ(seen, 10);
}

// A file written by the QIF export and read into an empty file gives every account its
// balance back (the opening balance as a 1969 row), each transfer once.
TEST_F(QifImportTest, theExportReadBackGivesEveryBalance) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const qint64 dollars = DataTest::insertRow(*db, "Currencies", {{"Name", "Dollars"}, {"Decimals", 2}});
  auto acct = [&](const QString& n, int type, double initial) {
    return DataTest::insertRow(*db, "Accounts", {{"Name", n}, {"Type", type}, {"InitialBalance", initial}, {"CurrencyID", dollars}});
  };
  const qint64 checking = acct("Checking", 0, 1500);
  const qint64 savings = acct("Savings", 0, 200);
  const qint64 card = acct("Card", 1, 0);
  const qint64 food = DataTest::insertRow(*db, "Accounts", {{"Name", "Food"}, {"Type", 10}, {"Expense", 1}});
  const qint64 shop = DataTest::insertRow(*db, "Payees", {{"Name", "Corner Shop"}});
  row(checking, "2025-01-02", 82.17, std::nullopt, {{"PayeeID", shop}, {"CategoryID", food}});
  row(checking, "2025-01-03", std::nullopt, 2500.0, {{"Memo", "Salary"}});
  row(checking, "2025-01-04", 300.0, std::nullopt, {{"CategoryID", savings}});
  row(card, "2025-01-05", 45.5, std::nullopt, {{"CategoryID", food}});
  row(savings, "2025-01-06", 20.0, std::nullopt, {{"CategoryID", checking}});
  const qint64 split = row(checking, "2025-01-07", 90.0, std::nullopt, {});
  ImportFileTest::split(split, food, 30.0, std::nullopt);
  ImportFileTest::split(split, card, 60.0, std::nullopt);
  const QString exported = tempPath("roundtrip.qif");
  ASSERT_TRUE(ImportExport::QIFExport::Export(*db, exported).ok);

  auto target = makeSchemaFile("roundtrip.cwk");
  DataTest::insertRow(*target, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
  const Report r = import(exported, false, {}, target.get());
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  const QDate end(2030, 1, 1);
  for (const char* n : {"Checking", "Savings", "Card"}) {
    const qint64 from = idOf(n);
    const qint64 to = target->SelectValue("SELECT ID FROM Accounts WHERE Name = ?", {QString(n)}).toLongLong();
    ASSERT_GT(to, 0) << n;
    EXPECT_EQ(target->GetAccountBalance(to, false, end), db->GetAccountBalance(from, false, end)) << n;
  }
  // Three opening rows and the two transfers once each. Card's register comes first in the
  // file, so the split's line to Card is stored there as a transfer of 60, and the split, left
  // with its Food line alone, is one row of 30: seven rows for the six.
  EXPECT_EQ(target->SelectValue("SELECT count(*) FROM Transactions").toInt(), 10);
  EXPECT_EQ(target->SelectValue("SELECT count(*) FROM Splits").toInt(), 0);
  const qint64 newCard = target->SelectValue("SELECT ID FROM Accounts WHERE Name = 'Card'").toLongLong();
  const qint64 newChecking =
      target->SelectValue("SELECT ID FROM Accounts WHERE Name = 'Checking'").toLongLong();
  EXPECT_EQ(target->SelectValue("SELECT Deposit FROM Transactions WHERE AccountID = ? AND CategoryID = ?",
                                {newCard, newChecking})
                .toDouble(),
            60.0);
  EXPECT_EQ(target->SelectValue("SELECT count(*) FROM Transactions WHERE CategoryID = ? OR "
                                "(AccountID = ? AND CategoryID IN (SELECT ID FROM Accounts WHERE Type <> 10))",
                                {newChecking, newChecking})
                .toInt(),
            3);  // 300 to Savings, 20 from Savings, 60 from Card
  QLocale::setDefault(QLocale::system());
}


// Investment trades in their X forms (the cash through Checking), stored as the investment
// entry stores them, and transfers between a dollar and a euro account come back with every
// trade's action and every cash balance; each transfer once. QIF carries no exchange rate, so
// a transfer counts with its stored amount on both sides after the round trip.
TEST_F(QifImportTest, investmentTradesAndForeignTransfersComeBack) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const qint64 dollars = DataTest::insertRow(*db, "Currencies", {{"Name", "Dollars"}, {"Decimals", 2}});
  const qint64 euros = DataTest::insertRow(*db, "Currencies", {{"Name", "Euro"}, {"Decimals", 2}});
  auto acct = [&](const QString& n, int type, double initial, qint64 currency) {
    return DataTest::insertRow(*db, "Accounts", {{"Name", n}, {"Type", type}, {"InitialBalance", initial}, {"CurrencyID", currency}});
  };
  const qint64 brokerage = acct("Brokerage", 6, 1000, dollars);
  const qint64 checking = acct("Checking", 0, 5000, dollars);
  const qint64 euro = acct("Euro account", 0, 100, euros);
  const qint64 xyz = DataTest::insertRow(*db, "Investments", {{"Name", "XYZ Corp"}, {"Symbol", "XYZ"}});
  auto trade = [&](const char* date, int action, std::optional<double> w, std::optional<double> d,
                   double quantity, double price, double fee, bool viaChecking) {
    QVariantMap more{{"InvestmentTransaction", 1}, {"InvestmentAction", action},
                     {"InvestmentID", xyz}, {"InvestmentQuantity", quantity},
                     {"InvestmentPrice", price}, {"InvestmentFee", fee}};
    if (viaChecking) more.insert("CategoryID", checking);
    row(brokerage, date, w, d, more);
  };
  // Paid from Checking, a buy is the brokerage's deposit of the cash that its trade spends.
  trade("2025-02-03", 0, std::nullopt, 134.95, 10, 12.5, 9.95, true);  // BuyX: Checking -134.95
  trade("2025-02-04", 1, 95.0, std::nullopt, 5, 20, 5, true);           // SellX: Checking +95
  trade("2025-02-05", 2, 12.34, std::nullopt, 0, 0, 0, true);           // DivX: Checking +12.34
  trade("2025-02-06", 5, 20.0, std::nullopt, 2, 10, 0, false);          // cover short: -20
  trade("2025-02-07", 0, 50.0, std::nullopt, 1, 50, 0, false);          // buy: -50
  trade("2025-02-08", 4, std::nullopt, 60.0, 3, 20, 0, false);          // short sell: +60
  row(checking, "2025-02-10", 100.0, std::nullopt, {{"CategoryID", euro}, {"Rate", 0.9}});
  row(euro, "2025-02-11", 50.0, std::nullopt, {{"CategoryID", checking}, {"Rate", 1.1}});
  const QDate end(2030, 1, 1);
  // By hand: Brokerage 1000 - 20 - 50 + 60; Checking 5000 - 134.95 + 95 + 12.34 - 100 + 50 * 1.1;
  // the euro account 100 + 100 * 0.9 - 50.
  EXPECT_EQ(db->GetAccountBalance(brokerage, false, end), money("990.00"));
  EXPECT_EQ(db->GetAccountBalance(checking, false, end), money("4927.39"));
  EXPECT_EQ(db->GetAccountBalance(euro, false, end), money("140.00"));
  const QString exported = tempPath("trades.qif");
  ASSERT_TRUE(ImportExport::QIFExport::Export(*db, exported).ok);

  auto target = makeSchemaFile("trades.cwk");
  DataTest::insertRow(*target, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
  const Report r = import(exported, false, {}, target.get());
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  auto idIn = [&](const char* n) {
    return target->SelectValue("SELECT ID FROM Accounts WHERE Name = ? AND Type <> 10", {QString(n)})
        .toLongLong();
  };
  const qint64 newBrokerage = idIn("Brokerage"), newChecking = idIn("Checking"),
               newEuro = idIn("Euro account");
  EXPECT_EQ(target->GetAccountBalance(newBrokerage, false, end), money("990.00"));
  // Without the rates: Checking 5000 - 134.95 + 95 + 12.34 - 100 + 50; euros 100 + 100 - 50.
  EXPECT_EQ(target->GetAccountBalance(newChecking, false, end), money("4922.39"));
  EXPECT_EQ(target->GetAccountBalance(newEuro, false, end), money("150.00"));
  // Every trade on the investment side with its action, cash column and shares (a short sale
  // and its cover move shares too).
  const auto trades = target->SQLSelectSafe(
      "SELECT InvestmentAction, Withdrawal, Deposit, InvestmentQuantity, CategoryID FROM "
      "Transactions WHERE AccountID = ? AND InvestmentAction <> 7 ORDER BY TransactionDate",
      {newBrokerage});
  struct Want { int action; std::optional<double> w, d; double quantity; bool viaChecking; };
  const Want wants[] = {{0, std::nullopt, 134.95, 10, true}, {1, 95.0, std::nullopt, 5, true},
                        {2, 12.34, std::nullopt, 0, true},   {5, 20.0, std::nullopt, 2, false},
                        {0, 50.0, std::nullopt, 1, false},   {4, std::nullopt, 60.0, 3, false}};
  ASSERT_EQ(trades->RecordCount(), int(std::size(wants)));
  for (const Want& want : wants) {
    SCOPED_TRACE(want.action);
    EXPECT_EQ(trades->IdxField(1).IntegerValue(), want.action);
    EXPECT_EQ(trades->IdxField(2).IsNull(), !want.w);
    EXPECT_EQ(trades->IdxField(2).DoubleValue(), want.w.value_or(0));
    EXPECT_EQ(trades->IdxField(3).DoubleValue(), want.d.value_or(0));
    EXPECT_EQ(trades->IdxField(4).DoubleValue(), want.quantity);
    EXPECT_EQ(trades->IdxField(5).IntegerValue(), want.viaChecking ? newChecking : 0);
    trades->MoveNext();
  }
  // Each transfer once: the three trades through Checking and the two euro transfers.
  EXPECT_EQ(target->SelectValue("SELECT count(*) FROM Transactions WHERE CategoryID IN (?, ?, ?)",
                                {newBrokerage, newChecking, newEuro})
                .toInt(),
            5);
  QLocale::setDefault(QLocale::system());
}

}  // namespace
