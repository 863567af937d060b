// Amounts of a file that does not show its decimal mark, read by the currency of the account
// they go into, in a CSV and a QIF file alike: a mark before three digits groups thousands in a
// currency of no or two decimals, and stays the decimal mark, said at the end, in one of three
// or where no currency is known. A file that shows its mark keeps it whatever the currency.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>

#include "ImportTestSupport.h"
#include "importexport/CsvImport.h"
#include "importexport/ImportReading.h"
#include "importexport/QifImport.h"
#include "platform/services/Clock.h"

namespace {

using namespace ImportExport;
using Platform::Currency;

Currency money(const char* text) {
  const auto m = parseMoney(QString::fromLatin1(text));
  EXPECT_TRUE(m.has_value()) << text;
  return m.value_or(Currency());
}

class ImportDecimalMarkTest : public ImportTest::ImportFileTest {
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
  // An account of a currency of the given decimals; none: an account with no currency.
  qint64 accountIn(std::optional<int> decimals) {
    QVariantMap values{{"Name", QStringLiteral("Account%1").arg(++accounts)}, {"Type", 0}};
    if (decimals)
      values["CurrencyID"] = DataTest::insertRow(
          *db, "Currencies",
          {{"Name", QStringLiteral("Currency%1").arg(accounts)}, {"Decimals", *decimals}});
    return DataTest::insertRow(*db, "Accounts", values);
  }
  QString file(const QString& name, const QString& text) {
    const QString path = tempPath(QStringLiteral("%1%2").arg(++files).arg(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
  }
  // The amounts stored, in the file's order, and what the end says of the mark.
  struct Read {
    QList<Currency> amounts;
    QString markNote;
  };
  Read csv(const QStringList& amounts, qint64 account) {
    QString text;
    for (const QString& a : amounts) text += QStringLiteral("1/2/2025,Shop,\"%1\"\n").arg(a);
    CSVImport::Options o;
    o.dateColumn = 1, o.payeeColumn = 2, o.withdrawalColumn = o.depositColumn = 3;
    o.numberColumn = o.memoColumn = o.categoryColumn = 0;
    const CSVImport::Report r =
        CSVImport::importFile(*db, file("s.csv", text), o, account, {}, CSVImport::Settings{});
    EXPECT_EQ(r.accountId, account) << r.error.toStdString();
    EXPECT_EQ(r.skipped, 0);
    Read out{{}, r.markGuesses.message()};
    for (qint64 id : r.newIds) out.amounts << storedAmount(id);
    return out;
  }
  Read qif(const QStringList& amounts, qint64 account) {
    QString text = QStringLiteral("!Type:Bank\n");
    for (const QString& a : amounts) text += QStringLiteral("D1/2/2025\nPShop\nT%1\n^\n").arg(a);
    QIFImport::Hooks h;
    h.chooseAccount = [&](StatementKind) { return QIFImport::ChooserAnswer{account, std::nullopt}; };
    const QIFImport::Report r =
        QIFImport::Import(*db, file("s.qif", text), QIFImport::Options{}, QIFImport::Settings{}, h);
    EXPECT_TRUE(r.completed) << r.error.toStdString();
    EXPECT_EQ(r.skippedMessage().toStdString(), "");
    Read out{{}, r.markGuesses.message()};
    auto rs = db->SQLSelectSafe("SELECT ID FROM Transactions WHERE AccountID = ? ORDER BY ID",
                                {account});
    for (; !rs->AfterLastRow(); rs->MoveNext()) out.amounts << storedAmount(rs->Field("ID").IntegerValue());
    return out;
  }
  Currency storedAmount(qint64 id) {
    const QVariantMap r = read(id);
    return Currency::fromDouble(r["Deposit"].toDouble() - r["Withdrawal"].toDouble());
  }
  int accounts = 0, files = 0;
};

TEST_F(ImportDecimalMarkTest, anAmountThatShowsNoDecimalMarkReadsByTheAccountsCurrency) {
  struct Case {
    QStringList amounts;  // one file's
    // The first amount as stored in a currency of 0, 2 and 3 decimals and with none known.
    const char* read[4];
    bool said[4];  // the end says which mark was taken
  };
  const Case cases[] = {
      {{"120,000"}, {"120000", "120000", "120", "120"}, {false, false, true, true}},
      {{"-3.500"}, {"-3500", "-3500", "-3.5", "-3.5"}, {false, false, true, true}},
      {{"1,234,567"}, {"1234567", "1234567", "1234.567", "1234.567"}, {false, false, true, true}},
      {{"¥120,000"}, {"120000", "120000", "120", "120"}, {false, false, true, true}},
      // No mark, or one that cannot group thousands: one reading.
      {{"7"}, {"7", "7", "7", "7"}, {false, false, false, false}},
      {{"1.2345"}, {"1.2345", "1.2345", "1.2345", "1.2345"}, {false, false, false, false}},
      // The file shows its mark, by another amount or by both marks: the currency has no say.
      {{"120,000", "12,50"}, {"120", "120", "120", "120"}, {false, false, false, false}},
      {{"120,000", "1,200.00"}, {"120000", "120000", "120000", "120000"},
       {false, false, false, false}},
  };
  const std::optional<int> currencies[] = {0, 2, 3, std::nullopt};
  for (const Case& c : cases)
    for (int k = 0; k < 4; ++k)
      for (const bool isCsv : {true, false}) {
        SCOPED_TRACE(c.amounts.join(u' ').toStdString() + (isCsv ? " CSV" : " QIF") +
                     " decimals " + (currencies[k] ? std::to_string(*currencies[k]) : "none"));
        const qint64 account = accountIn(currencies[k]);
        const Read got = isCsv ? csv(c.amounts, account) : qif(c.amounts, account);
        ASSERT_EQ(got.amounts.size(), c.amounts.size());
        EXPECT_EQ(got.amounts.front(), money(c.read[k]));
        EXPECT_EQ(!got.markNote.isEmpty(), c.said[k]) << got.markNote.toStdString();
      }
}

// The end names the amount, its line, the mark taken and both readings in the user's marks.
TEST_F(ImportDecimalMarkTest, theEndSaysWhichMarkWasTakenInTheUsersOwnMarks) {
  const QLocale before;
  const struct {
    QLocale locale;
    const char* said;
  } locales[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates),
       "2 amounts of the file do not show their decimal mark, nor does the account's currency: "
       "\",\" was taken as it, so \"120,000\" (line 2) reads as 120.000, not 120,000."},
      {QLocale(QLocale::German, QLocale::Germany),
       "2 amounts of the file do not show their decimal mark, nor does the account's currency: "
       "\",\" was taken as it, so \"120,000\" (line 2) reads as 120,000, not 120.000."},
  };
  for (const auto& l : locales) {
    QLocale::setDefault(l.locale);
    SCOPED_TRACE(l.locale.name().toStdString());
    const qint64 dinars = accountIn(3);
    EXPECT_EQ(csv({"7", "120,000", "5,500"}, dinars).markNote.toStdString(), l.said);
    // In the QIF file the second record's amount stands on line 8.
    const std::string qifSaid =
        QString::fromLatin1(l.said).replace("(line 2)", "(line 8)").toStdString();
    EXPECT_EQ(qif({"7", "120,000", "5,500"}, accountIn(3)).markNote.toStdString(), qifSaid);
  }
  QLocale::setDefault(before);
}

// Before the account is chosen the preview says how such an amount reads either way; a file
// whose amounts read one way in every currency says nothing.
TEST_F(ImportDecimalMarkTest, thePreviewSaysHowAnAmountWithoutItsMarkReads) {
  CSVImport::Options o;
  o.withdrawalColumn = 3, o.depositColumn = 4, o.startRow = 2;
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(CSVImport::amountReadingNote(u"Date,Payee,Out,In\n1/2/2025,Shop,7,\n"
                                         u"1/3/2025,Shop,,\"120,000\"\n",
                                         o)
                .toStdString(),
            "The amounts do not show their decimal mark: \"120,000\" (line 3) reads as 120,000 in "
            "an account whose currency has no decimals or two, and as 120.000 in one with three.");
  for (const char16_t* text : {u"Date,Payee,Out,In\n1/2/2025,Shop,\"1,250\",\n1/3/2025,S,,\"5,50\"\n",
                               u"Date,Payee,Out,In\n1/2/2025,Shop,7,\n1/3/2025,Shop,1.2345,\n",
                               u"Date,Payee,\"120,000\",In\n1/2/2025,Shop,7,\n"})
    EXPECT_EQ(CSVImport::amountReadingNote(text, o), QString()) << QString::fromUtf16(text).toStdString();
  QLocale::setDefault(before);
}

}  // namespace
