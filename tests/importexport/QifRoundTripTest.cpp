// A demo-like file (bank, card, a savings account with a sub-account, an investment account with
// buys, sales, dividends and shares moved in, transfers, a split, opening balances) exported as
// QIF and read back into a fresh file, in a language whose short date has a month name, one
// that writes the month first and one that writes the day first with a decimal comma: the same
// accounts, rows, amounts and balances come back.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QLocale>

#include "ImportTestSupport.h"
#include "importexport/ImportReading.h"
#include "importexport/QifExport.h"
#include "importexport/QifImport.h"
#include "importexport/QifReading.h"
#include "platform/services/Clock.h"

namespace {

using namespace ImportExport::QIFImport;
using Platform::Currency;

Currency money(const char* text) { return ImportExport::parseMoney(QString::fromLatin1(text)).value(); }

struct Language {
  QLocale locale;
  const char* dateOrder;  // the row the user picks in the import window for the language
  const char* november5;  // how the export writes 5 November 2026 there
};
void PrintTo(const Language& l, std::ostream* os) { *os << l.locale.name().toStdString(); }

// A run in the parameter's language on a given day, the language put back after it.
template <typename Param>
class LanguageImportTest : public ImportTest::ImportFileTest,
                           public ::testing::WithParamInterface<Param> {
 protected:
  explicit LanguageImportTest(QDate today) : mToday(today) {}
  void SetUp() override {
    ImportFileTest::SetUp();
    Platform::Clock::setNow(QDateTime(mToday, QTime(9, 0)));
    QLocale::setDefault(this->GetParam().locale);
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ImportFileTest::TearDown();
  }
  qint64 insert(Data::CWDatabase& into, const char* table, const QVariantMap& values) {
    return DataTest::insertRow(into, QString::fromLatin1(table), values);
  }

 private:
  QDate mToday;
};

class QifRoundTripTest : public LanguageImportTest<Language> {
 protected:
  QifRoundTripTest() : LanguageImportTest(QDate(2026, 12, 1)) {}
  qint64 idIn(Data::CWDatabase& file, const QByteArray& name) {
    return file.SelectValue("SELECT ID FROM Accounts WHERE Name = ? AND Type <> 10",
                            {QString::fromUtf8(name)})
        .toLongLong();
  }
};

TEST_P(QifRoundTripTest, theExportReadsBackWithEveryAccountRowAndBalance) {
  const qint64 dollars = insert(*db, "Currencies", {{"Name", "Dollar"}, {"Decimals", 2}});
  auto acct = [&](const char* name, int type, double initial, QVariantMap more = {}) {
    more.insert({{"Name", name}, {"Type", type}, {"InitialBalance", initial},
                 {"CurrencyID", dollars}});
    return insert(*db, "Accounts", more);
  };
  const qint64 checking = acct("Checking", 0, 1500);
  const qint64 visa = acct("Visa", 1, 0);
  const qint64 savings = acct("Savings", 0, 500, {{"LastFourDigits", "9876"}});
  const qint64 emergency = acct("Emergency fund", 0, 1000, {{"ParentCategoryID", savings}});
  const qint64 brokerage = acct("Brokerage", 6, 2500);
  const qint64 groceries = insert(*db, "Accounts", {{"Name", "Groceries"}, {"Type", 10}, {"Expense", 1}});
  const qint64 household = insert(*db, "Accounts", {{"Name", "Household"}, {"Type", 10}, {"Expense", 1}});
  const qint64 xyz = insert(*db, "Investments", {{"Name", "XYZ Corp"}, {"Symbol", "XYZ"}});
  row(checking, "2026-11-01", std::nullopt, 2000.0, {{"Memo", "Salary"}});
  const qint64 split = row(checking, "2026-11-05", 80.0, std::nullopt, {});
  ImportFileTest::split(split, groceries, 30.0, std::nullopt);
  ImportFileTest::split(split, household, 50.0, std::nullopt);
  row(checking, "2026-11-10", 200.0, std::nullopt, {{"CategoryID", emergency}});
  row(checking, "2026-11-20", 40.0, std::nullopt, {{"CategoryID", visa}});
  row(visa, "2026-11-03", 45.5, std::nullopt, {{"CategoryID", groceries}});
  auto trade = [&](const char* date, int action, std::optional<double> w, std::optional<double> d,
                   double quantity, double price, double fee) {
    row(brokerage, date, w, d,
        {{"InvestmentTransaction", 1}, {"InvestmentAction", action}, {"InvestmentID", xyz},
         {"InvestmentQuantity", quantity}, {"InvestmentPrice", price}, {"InvestmentFee", fee}});
  };
  trade("2026-09-02", 0, 505.0, std::nullopt, 10, 50, 5);       // Buy
  trade("2026-09-30", 2, std::nullopt, 12.5, 0, 0, 0);          // Div
  trade("2026-10-15", 1, std::nullopt, 235.0, 4, 60, 5);        // Sell
  trade("2026-11-05", 10, std::nullopt, 0.0, 20, 0, 0);         // ShrsIn
  const QString exported = tempPath("demo.qif");
  ASSERT_TRUE(ImportExport::QIFExport::Export(*db, exported).ok);
  QFile f(exported);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains(u'D' + QString::fromUtf8(GetParam().november5) + u'\n')) << text.toStdString();
  EXPECT_TRUE(text.contains("NSavings 9876\n") && text.contains("L[Savings:Emergency fund]\n"));

  auto target = makeSchemaFile("fresh.cwk");
  insert(*target, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}, {"Decimals", 2}});
  Options options;
  options.dateFormat = QString::fromLatin1(GetParam().dateOrder);
  const Report r = Import(*target, exported, options, Settings{}, Hooks{});
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  EXPECT_EQ(r.skipped, 0) << r.skippedMessage().toStdString();

  // The same accounts, the sub-account under its parent again.
  EXPECT_EQ(target->SelectValue("SELECT group_concat(Name || '/' || Type, ', ') FROM (SELECT "
                                "Name, Type FROM Accounts WHERE Type <> 10 ORDER BY Name)")
                .toString(),
            "Brokerage/6, Checking/0, Emergency fund/0, Savings 9876/0, Visa/1");
  const qint64 newSavings = idIn(*target, "Savings 9876");
  EXPECT_EQ(target->SelectValue("SELECT ParentCategoryID FROM Accounts WHERE ID = ?",
                                {idIn(*target, "Emergency fund")})
                .toLongLong(),
            newSavings);
  // By hand: Checking 1500 + 2000 - 80 - 200 - 40; Visa -45.50 + 40; the fund 1000 + 200;
  // Brokerage's cash 2500 - 505 + 12.50 + 235 (shares moved in bring no cash).
  const struct {
    const char* name;  // in the fresh file: the file's accounts carry no last four digits
    const char* balance;
    int rows;  // the opening row and the account's own rows; a transfer on its source side
  } wants[] = {{"Checking", "3180.00", 5}, {"Visa", "-5.50", 2}, {"Savings 9876", "500.00", 1},
               {"Emergency fund", "1200.00", 1}, {"Brokerage", "2242.50", 5}};
  const QDate end(2030, 1, 1);
  for (const auto& want : wants) {
    SCOPED_TRACE(want.name);
    const qint64 id = idIn(*target, want.name);
    ASSERT_GT(id, 0);
    EXPECT_EQ(target->GetAccountBalance(id, false, end), money(want.balance));
    EXPECT_EQ(db->GetAccountBalance(idIn(*db, QByteArray(want.name).replace(" 9876", "")), false, end),
              money(want.balance));
    EXPECT_EQ(target->SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ?", {id})
                  .toInt(),
              want.rows);
  }
  // The transfers name the accounts they went to, the split keeps its two lines.
  EXPECT_EQ(target->SelectValue("SELECT Withdrawal FROM Transactions WHERE AccountID = ? AND "
                                "CategoryID = ?",
                                {idIn(*target, "Checking"), idIn(*target, "Emergency fund")})
                .toDouble(),
            200.0);
  EXPECT_EQ(target->SelectValue("SELECT group_concat(Withdrawal, ' ') FROM (SELECT Withdrawal "
                                "FROM Splits ORDER BY Withdrawal)")
                .toString(),
            "30.0 50.0");
  // Every trade with its day, action, cash, shares and price.
  const auto trades = target->SQLSelectSafe(
      "SELECT TransactionDate, InvestmentAction, ifnull(Deposit, 0) - ifnull(Withdrawal, 0), "
      "InvestmentQuantity, InvestmentPrice FROM Transactions WHERE AccountID = ? AND "
      "TransactionDate <> '1969-01-01' ORDER BY TransactionDate",
      {idIn(*target, "Brokerage")});
  const struct {
    const char* date;
    int action;
    double cash, quantity, price;
  } tradesWanted[] = {{"2026-09-02", 0, -505, 10, 50}, {"2026-09-30", 2, 12.5, 0, 0},
                      {"2026-10-15", 1, 235, 4, 60}, {"2026-11-05", 10, 0, 20, 0}};
  ASSERT_EQ(trades->RecordCount(), int(std::size(tradesWanted)));
  for (const auto& want : tradesWanted) {
    SCOPED_TRACE(want.date);
    EXPECT_EQ(trades->IdxField(1).StringValue(), QString::fromLatin1(want.date));
    EXPECT_EQ(trades->IdxField(2).IntegerValue(), want.action);
    EXPECT_DOUBLE_EQ(trades->IdxField(3).DoubleValue(), want.cash);
    EXPECT_DOUBLE_EQ(trades->IdxField(4).DoubleValue(), want.quantity);
    EXPECT_DOUBLE_EQ(trades->IdxField(5).DoubleValue(), want.price);
    trades->MoveNext();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QifRoundTripTest,
    ::testing::Values(Language{QLocale::c(), "mmddyy", "5 Nov 2026"},
                      Language{QLocale(QLocale::English, QLocale::UnitedStates), "mmddyy", "11/5/2026"},
                      Language{QLocale(QLocale::German, QLocale::Germany), "ddmmyy", "05.11.2026"}),
    [](const auto& info) {
      return std::string(info.index == 0 ? "C" : info.index == 1 ? "enUS" : "deDE");
    });

// Dates whose month is a word read whatever order the user picked, in the user's language or in
// English; numbers that make no day read as no date, and a word that is no month leaves the
// date to its numbers.
TEST(QifMonthWordDates, readInEveryOrder) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    const char* text;
    const char* order;
    QDate want;
  } cases[] = {
      {"1 Nov 2026", "mmddyy", QDate(2026, 11, 1)},  {"1 Nov 2026", "yymmdd", QDate(2026, 11, 1)},
      {"Nov 1, 2026", "ddmmyy", QDate(2026, 11, 1)}, {"01-JAN-1969", "mmddyy", QDate(1969, 1, 1)},
      {"3. März 2026", "ddmmyy", QDate(2026, 3, 3)}, {"30 Sept. 2026", "mmddyy", QDate(2026, 9, 30)},
      {"5 Dec 98", "ddmmyy", QDate(1998, 12, 5)},    {"98 Dec 5", "yymmdd", QDate(1998, 12, 5)},
      {"31 Feb 2026", "mmddyy", QDate()},            {"1 Foo 2026", "mmddyy", QDate()},
      {"1 Nov", "mmddyy", QDate()},                  {"1/15/98 x", "mmddyy", QDate(1998, 1, 15)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(recordDate(QString::fromUtf8(c.text), QString::fromLatin1(c.order)).value_or(QDate()),
              c.want)
        << c.text << " " << c.order;
  // The record keeps such a date line ("Sept" is one group, not four).
  QIFRecordState record;
  ApplyQIFLineCode(record, u'D', u"30 Sept 2026", 0, QString(), std::nullopt);
  EXPECT_EQ(record.dateText, "30 Sept 2026");
  QLocale::setDefault(QLocale::system());
  Platform::Clock::reset();
}

// The order proposed for a file: the only one its dates can be read in, the user's own when
// several can, and the one that reads the most when none reads them all. Descriptions of
// accounts and categories are no dates; prices' dates are.
TEST(QifDateOrderProposal, followsTheFilesDatesThenTheUsersOrder) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
  const QLocale gb(QLocale::English, QLocale::UnitedKingdom), us(QLocale::English, QLocale::UnitedStates),
      fr(QLocale::French, QLocale::France), se(QLocale::Swedish, QLocale::Sweden),
      de(QLocale::German, QLocale::Germany);
  const struct {
    const char* file;
    QLocale locale;
    const char* want;
  } cases[] = {
      {"!Type:Bank\nD03/12/2026\n^\nD22/01/2026\n^\n", us, "ddmmyy"},
      {"!Type:Bank\nD12/31/2026\n^\n", gb, "mmddyy"},
      {"!Type:Bank\nD2026-01-22\n^\n", us, "yymmdd"},
      {"D22/01/2026\nT-1\n^\n", us, "ddmmyy"},  // no header: one register
      // Every date fits both: the user's order.
      {"!Type:Bank\nD03/12/2026\n^\nD01/01/1969\n^\n", gb, "ddmmyy"},
      {"!Type:Bank\nD03/12/2026\n^\nD01/01/1969\n^\n", us, "mmddyy"},
      {"!Type:Bank\nD03/12/2026\n^\nD01/01/1969\n^\n", fr, "ddmmyy"},
      {"!Type:Bank\nD03.12.2026\n^\n", de, "ddmmyy"},
      {"!Type:Bank\nD5 Nov 2026\n^\n", se, "yymmdd"},
      {"!Account\nNSavings\nD13/25/99 fund\n^\n!Type:Cat\nNFood\nD31/31/31\n^\n"
       "!Type:Bank\nD1/2/2026\n^\n", gb, "ddmmyy"},
      // The user's order cannot read it and two others can: the first of them.
      {"!Type:Prices\n\"ACME\",12.5,\"22/01/26\"\n^\n", us, "ddmmyy"},
      {"!Type:Bank\nD22/01/2026\n^\nD01/22/2026\n^\nD01/23/2026\n^\n", gb, "mmddyy"},
      {"!Type:Cat\nNFood\n^\n", gb, ""},
  };
  for (const auto& c : cases) {
    QLocale::setDefault(c.locale);
    const QString text = QString::fromUtf8(c.file);
    EXPECT_EQ(proposeDateOrder(fitDateOrders(ImportExport::lineViews(text)), {localeDateOrder()}),
              QString::fromLatin1(c.want))
        << c.file << " in " << c.locale.name().toStdString();
  }
  const QString text = QString::fromLatin1(cases[0].file);
  const QList<DateOrderFit> fits = fitDateOrders(ImportExport::lineViews(text));
  ASSERT_EQ(fits.size(), 3);
  EXPECT_EQ(fits[0].order, "mmddyy");
  EXPECT_EQ(fits[0].dates, 2);
  EXPECT_EQ(fits[0].unreadable, 1);
  EXPECT_EQ(fits[0].firstLine, 4);
  EXPECT_EQ(fits[0].firstText, "22/01/2026");
  QLocale::setDefault(QLocale::system());
  Platform::Clock::reset();
}

// What the end says of a file's dates: the order used, and why, when the user's own leaves
// dates unread; how many dates the order used leaves unread, the first, and that their records
// were not imported, whether that order is the user's kept one or another; nothing when the
// order used reads every date and the user's does too, or is the user's.
TEST(QifDateOrderProposal, theEndSaysWhichOrderReadTheDatesAndTheRecordsItCouldNotRead) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
  const struct {
    const char* file;
    const char* users;
    const char* used;
    const char* said;
  } cases[] = {
      {"!Type:Bank\nD12/19/18\n^\nD01/05/18\n^\n", "ddmmyy", "mmddyy",
       "The dates were read as Month/Day/Year: 1 of the 2 is no Day/Month/Year date, "
       "\"12/19/18\" on line 2."},
      {"!Type:Bank\nD19/12/18\n^\n", "mmddyy", "ddmmyy",
       "The dates were read as Day/Month/Year: none of them is a Month/Day/Year date."},
      {"!Type:Bank\nD2018-12-19\n^\nD2018-12-20\n^\n", "ddmmyy", "yymmdd",
       "The dates were read as Year/Month/Day: none of them is a Day/Month/Year date."},
      {"!Type:Bank\nD12/19/18\n^\nD19/12/18\n^\n", "ddmmyy", "mmddyy",
       "1 of the 2 dates is no Month/Day/Year date: \"19/12/18\" on line 4; its record was "
       "not imported."},
      {"!Type:Bank\nD12/19/18\n^\nD19/12/18\n^\nD20/12/18\n^\n", "ddmmyy", "mmddyy",
       "2 of the 3 dates are no Month/Day/Year date, the first \"19/12/18\" on line 4; their "
       "records were not imported."},
      {"!Type:Bank\nD12/19/18\n^\nD12/20/18\n^\nD01/05/18\n^\n", "ddmmyy", "mmddyy",
       "The dates were read as Month/Day/Year: 2 of the 3 are no Day/Month/Year date, the "
       "first \"12/19/18\" on line 2."},
      // The user's order kept where it leaves dates unread.
      {"!Type:Bank\nD12/19/18\n^\nD01/05/18\n^\nD12/20/18\n^\n", "ddmmyy", "ddmmyy",
       "2 of the 3 dates are no Day/Month/Year date, the first \"12/19/18\" on line 2; their "
       "records were not imported."},
      {"!Type:Bank\nD12/19/18\n^\nD01/05/18\n^\n", "ddmmyy", "ddmmyy",
       "1 of the 2 dates is no Day/Month/Year date: \"12/19/18\" on line 2; its record was not "
       "imported."},
      {"!Type:Bank\nD12/19/18\n^\n", "ddmmyy", "ddmmyy",
       "The file's one date, \"12/19/18\" on line 2, is no Day/Month/Year date; its record was "
       "not imported."},
      {"!Type:Bank\nD12/19/18\n^\nD12/20/18\n^\n", "ddmmyy", "ddmmyy",
       "None of the 2 dates is a Day/Month/Year date, the first \"12/19/18\" on line 2; their "
       "records were not imported."},
      {"!Type:Bank\nD01/05/18\n^\n", "ddmmyy", "ddmmyy", ""},  // kept, and it reads
      {"!Type:Bank\nD01/05/18\n^\n", "ddmmyy", "mmddyy", ""},  // either reads it
      {"!Type:Cat\nNFood\n^\n", "ddmmyy", "mmddyy", ""},       // no dates
      // A payee list's "D" lines are no dates of the file.
      {"!Type:Payee\nNShop\nD19/12/18\n^\n!Type:Bank\nD12/19/18\n^\n", "ddmmyy", "mmddyy",
       "The dates were read as Month/Day/Year: none of them is a Day/Month/Year date."},
  };
  const QHash<QString, QString> names{
      {"mmddyy", "Month/Day/Year"}, {"ddmmyy", "Day/Month/Year"}, {"yymmdd", "Year/Month/Day"}};
  for (const auto& c : cases) {
    const QList<DateOrderFit> fits =
        fitDateOrders(ImportExport::lineViews(QString::fromLatin1(c.file)));
    const QString users = QString::fromLatin1(c.users), used = QString::fromLatin1(c.used);
    EXPECT_EQ(dateOrderNote(fits, users, used, names[users], names[used]),
              QString::fromLatin1(c.said))
        << c.file << " " << c.users << " as " << c.used;
  }
  Platform::Clock::reset();
}

// A file exported where the short date is the user's is read back as a new user does it: the
// proposed order reads every date right, into a file whose account holds the same opening
// balance already, which is not added again. The other order is what went wrong: the days
// above 12 make no date and are said, never dropped quietly.
struct ExportLanguage {
  QLocale locale;
  const char* proposed;    // the order its exports call for
  const char* december3;  // how the export writes 3 December 2026 there
};
void PrintTo(const ExportLanguage& l, std::ostream* os) { *os << l.locale.name().toStdString(); }

class QifLocaleRoundTripTest : public LanguageImportTest<ExportLanguage> {
 protected:
  QifLocaleRoundTripTest() : LanguageImportTest(QDate(2026, 12, 30)) {}
};

TEST_P(QifLocaleRoundTripTest, theProposedOrderReadsTheExportBackWithoutASecondOpeningBalance) {
  const qint64 money2 = insert(*db, "Currencies", {{"Name", "Pound"}, {"Decimals", 2}});
  const qint64 current = insert(*db, "Accounts", {{"Name", "Current account"}, {"Type", 0},
                                                  {"InitialBalance", 2774.95}, {"CurrencyID", money2}});
  const qint64 groceries = insert(*db, "Accounts", {{"Name", "Groceries"}, {"Type", 10}, {"Expense", 1}});
  row(current, "2026-01-22", 120.40, std::nullopt, {{"CategoryID", groceries}});
  row(current, "2026-06-15", 15.19, std::nullopt, {});
  row(current, "2026-12-03", std::nullopt, 500.0, {{"Memo", "Salary"}});
  const QString exported = tempPath("round.qif");
  ASSERT_TRUE(ImportExport::QIFExport::Export(*db, exported).ok);
  const ImportExport::ImportFile file = ImportExport::readImportText(exported);
  ASSERT_TRUE(file.ok);
  ASSERT_TRUE(file.decoded.text.contains(u'D' + QString::fromUtf8(GetParam().december3) + u'\n'))
      << file.decoded.text.toStdString();
  const QString proposed =
      proposeDateOrder(fitDateOrders(ImportExport::lineViews(file.decoded.text)), {localeDateOrder()});
  EXPECT_EQ(proposed, QString::fromLatin1(GetParam().proposed));

  auto target = [this](const char* name, bool withAccount) {
    auto t = makeSchemaFile(QString::fromLatin1(name));
    const qint64 base = insert(*t, "Currencies", {{"Name", "Pound"}, {"BaseCurrency", "1"}, {"Decimals", 2}});
    if (withAccount)
      insert(*t, "Accounts", {{"Name", "Current account"}, {"Type", 0}, {"InitialBalance", 2774.95},
                              {"CurrencyID", base}});
    return t;
  };
  const QDate end(2030, 1, 1);
  // By hand: 2,774.95 - 120.40 - 15.19 + 500.00.
  for (const bool withAccount : {true, false}) {
    SCOPED_TRACE(withAccount ? "into the account the user made" : "into a fresh file");
    auto into = target(withAccount ? "existing.cwk" : "fresh.cwk", withAccount);
    Options options;
    options.dateFormat = proposed;
    const Report r = Import(*into, exported, options, Settings{}, Hooks{});
    ASSERT_TRUE(r.completed) << r.error.toStdString();
    EXPECT_EQ(r.skippedMessage(), QString());
    EXPECT_EQ(r.openingsAlreadyHeld, withAccount ? 1 : 0);
    const qint64 id =
        into->SelectValue("SELECT ID FROM Accounts WHERE Name = 'Current account'").toLongLong();
    EXPECT_EQ(into->GetAccountBalance(id, false, end), money("3139.36"));
    EXPECT_EQ(into->SelectValue("SELECT group_concat(TransactionDate, ' ') FROM (SELECT "
                                "TransactionDate FROM Transactions WHERE AccountID = ? AND "
                                "TransactionDate > '2000-01-01' ORDER BY TransactionDate)",
                                {id})
                  .toString(),
              "2026-01-22 2026-06-15 2026-12-03");
  }

  auto wrong = target("wrong.cwk", false);
  Options other;
  other.dateFormat = proposed == u"mmddyy" ? QStringLiteral("ddmmyy") : QStringLiteral("mmddyy");
  const Report r = Import(*wrong, exported, other, Settings{}, Hooks{});
  ASSERT_TRUE(r.completed) << r.error.toStdString();
  EXPECT_EQ(r.skipped, 2);
  EXPECT_EQ(r.skippedLines.size(), 2);
  EXPECT_NE(r.skippedMessage().indexOf("could not be read"), -1) << r.skippedMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QifLocaleRoundTripTest,
    ::testing::Values(
        ExportLanguage{QLocale(QLocale::English, QLocale::UnitedKingdom), "ddmmyy", "03/12/2026"},
        ExportLanguage{QLocale(QLocale::English, QLocale::UnitedStates), "mmddyy", "12/3/2026"},
        ExportLanguage{QLocale(QLocale::French, QLocale::France), "ddmmyy", "03/12/2026"}),
    [](const auto& info) {
      return std::string(info.index == 0 ? "enGB" : info.index == 1 ? "enUS" : "frFR");
    });

}  // namespace
