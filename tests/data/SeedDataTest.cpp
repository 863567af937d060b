// The seed rows of a new file: the currency list with its exact symbols, the Number presets
// and the default category tree, in the interface language, all inside the caller's
// transaction.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMap>
#include <QTranslator>

#include "DataTestSupport.h"

using Data::CWDatabase;

namespace {

// The currencies as the list of a new file gives them, grouped the way they were specified:
// insertion order with names, then the codes of each prefix and each suffix.
// clang-format off
const char* const kOrderAndNames =
    "USD United States Dollar;JPY Japanese Yen;AUD Australian Dollar;BSD Bahamian Dollar;BMD Bermudian Dollar;"
    "BRL Brazilian Real;GBP British Pound;BGN Bulgarian Lev;CAD Canadian Dollar;CLP Chilean Pesos;"
    "CNY Chinese Renminbi Yuan;CRC Costa Rican Colon;DKK Danish Krone;EGP Egyptian Pound;EUR Euro;"
    "FJD Fijian Dollar;HKD Hong Kong Dollar;ISK Icelandic Króna;INR Indian Rupee;IDR Indonesian Rupiah;"
    "ILS Israeli New Shekel;JMD Jamaican Dollar;JOD Jordanian Dinar;LBP Lebanese Pound;MYR Malaysian Ringgit;"
    "MXN Mexican Peso;NZD New Zealand Dollar;KPW North Korean Won;NOK Norwegian Krone;PKR Pakistani Rupee;"
    "PHP Philippine Peso;RON Romanian Leu;SAR Saudi Riyal;SGD Singapore Dollar;ZAR South African Rand;"
    "KRW South Korean Won;SDD Sudanese Pound;TWD Taiwan Dollar;THB Thai Baht;TTD Trinidad and Tobago Dollar;"
    "TRY Turkish Lira;VEF Venezuelan Bolivar;ZMK Zambian Kwacha;SEK Swedish Krona;CHF Swiss Franc;"
    "PEN Peruvian Nuevo Sol;PLN Polish Złoty;ARS Argentine Peso;NGN Nigerian Naira;COP Colombian Peso;"
    "GEL Georgian Lari;RUB Russian Ruble;AED U.A.E. Dirham;VND Vietnam Dong;LKR Sri Lankan Rupee;"
    "CZK Czech Koruna;PYG Paraguayan Guarani;GTQ Guatemalan Quetzal;LVL Latvian lats;BHD Bahraini dinar;"
    "BBD Barbadian dollar;XOF CFA franc (West Africa);XAF CFA franc (Central Africa);KYD Cayman Islands dollar;"
    "SRD Surinamese dollar;ANG Netherlands Antillean guilder;AWG Aruban florin;KES Kenyan shilling;"
    "HUF Hungarian forint;BDT Bangladeshi taka;NPR Nepalese rupee;ALL Albanian lek;OMR Omani rial;"
    "BYN Belarusian ruble;MDL Moldovan leu;UAH Ukrainian hryvnia;SCR Seychelles rupee;MAD Moroccan Dirham;"
    "XCD Eastern Caribbean dollar;HTG Haitian gourde;MGA Malagasy ariary;MOP Macau pataca;"
    "PGK Papua New Guinean kina;TZS Tanzanian shilling;MZN Mozambican metical;KWD Kuwaiti dinar;"
    "QAR Qatari riyal;AMD Armenian dram;BOB Bolivian boliviano;MVR Maldivian rufiyaa;MUR Mauritian rupee;"
    "HNL Honduran lempira;UZS Uzbekistani som;DOP Dominican peso;UYU Uruguayan peso;RSD Serbian dinar;"
    "XPF CFP franc;NIO Nicaraguan córdoba";

// Maps a symbol to the codes that use it, separated by single blanks, which the test splits on. A
// code missing here is expected to have an empty prefix. Some codes, such as SAR and JOD, stand
// both here and among the suffixes.
const QMap<QString, QString> kPrefixCodes = {
    {"$", "USD AUD CAD JMD MXN NZD SGD TWD KYD SRD XCD"}, {"¥", "JPY"}, {"B$", "BSD"}, {"BD$", "BMD"},
    {"R$", "BRL"}, {"£", "GBP SDD"}, {"Ch$", "CLP"}, {"Y", "CNY"}, {"L.E.", "EGP"}, {"€", "EUR"},
    {"FJ$", "FJD"}, {"HK$", "HKD"}, {"₹", "INR"}, {"Rp", "IDR"}, {"RM", "MYR"}, {"kr", "NOK"},
    {"Rs.", "PKR LKR NPR MUR"}, {"P", "PHP"}, {"R", "ZAR"}, {"฿", "THB"}, {"TT$", "TTD"}, {"Bs", "VEF BOB"},
    {"ZK", "ZMK"}, {"SFr.", "CHF"}, {"S/.", "PEN"}, {"COL$", "COP"}, {"Q", "GTQ"}, {"Ls", "LVL"}, {"BD", "BHD"},
    {"Bds$", "BBD"}, {"XOF", "XOF"}, {"XAF", "XAF"}, {"ANG", "ANG"}, {"AWG", "AWG"}, {"KSh", "KES"},
    {"Ft", "HUF"}, {"৳", "BDT"}, {"OMR", "OMR"}, {"Br", "BYN"}, {"L", "MDL HNL"}, {"₴", "UAH"}, {"SR", "SCR SAR"},
    {"DH", "MAD"}, {"G", "HTG"}, {"Ar", "MGA"}, {"MOP$", "MOP"}, {"K", "PGK"}, {"TSh", "TZS"}, {"MT", "MZN"},
    {"KD", "KWD"}, {"QR", "QAR"}, {"֏", "AMD"}, {"Rf", "MVR"}, {"RD$", "DOP"}, {"$U", "UYU"}, {"DIN", "RSD"},
    {"F", "XPF"}, {"C$", "NIO"}, {"JD", "JOD"}};

const QMap<QString, QString> kSuffixCodes = {
    {"lv", "BGN"}, {"CRC", "CRC"}, {"kr.", "DKK"}, {"Íkr", "ISK"}, {"NIS", "ILS"}, {"Wn", "KPW"},
    {"lei", "RON"}, {"W", "KRW"}, {"TL", "TRY"}, {"kr", "SEK"}, {"zł", "PLN"}, {"ARS", "ARS"}, {"₦", "NGN"},
    {"Lari", "GEL"}, {"р.", "RUB"}, {"DH", "AED"}, {"VND", "VND"}, {"Kč", "CZK"}, {"PYG", "PYG"},
    {"Lekë", "ALL"}, {"som", "UZS"}, {"L.L.\u200F", "LBP"}, {"\u200F", "JOD SAR"}};
// clang-format on

class SeedDataTest : public DataTest::DataFileTest {
 protected:
  // The base class is set up first, before tempPath is used. If the file cannot be created, the
  // ASSERT here makes GoogleTest skip the test body, so the tests can use db without checking it.
  void SetUp() override {
    DataFileTest::SetUp();
    db = CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("seed.cwd")));
    ASSERT_TRUE(db);
  }
  // The seeding call leaves the transaction to its caller, so it is opened and committed here.
  // Without the commit the rows would be rolled back when tx goes out of scope.
  void addCategories() {
    Data::Transaction tx(*db);
    db->AddDefaultCategories();
    tx.commit();
  }
  // A new file for each test, since GoogleTest builds a fresh fixture object every time. It holds
  // the currencies and the settings row but no accounts, which lets the category tests count all
  // rows of Accounts.
  std::unique_ptr<CWDatabase> db;
};

TEST_F(SeedDataTest, currenciesFollowTheListWithTheirExactSymbolsAndDecimals) {
  QMap<QString, QString> prefix, suffix;
  // Turns both tables round, from symbol to codes into code to symbol. The entry "Rs." with "PKR
  // LKR NPR MUR", for instance, gives four entries in prefix, each with the value "Rs.".
  for (auto [symbols, into] :
       {std::pair{&kPrefixCodes, &prefix}, std::pair{&kSuffixCodes, &suffix}})
    for (auto it = symbols->begin(); it != symbols->end(); ++it)
      for (const QString& code : it.value().split(QLatin1Char(' '))) into->insert(code, it.key());
  // Lists the exceptions; the lookup further down falls back to 2 for any other code.
  const QMap<QString, int> decimals = {{"JPY", 0}, {"KRW", 0}, {"JOD", 3}, {"BHD", 3}};

  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT * FROM Currencies ORDER BY ID"));
  const QStringList entries = QString::fromUtf8(kOrderAndNames).split(QLatin1Char(';'));
  // A fatal check, because the loop moves the result set along with the expected list and would
  // otherwise read past the last row of a shorter table.
  ASSERT_EQ(rs->RecordCount(), 98);
  for (int i = 0; i < entries.size(); ++i, rs->MoveNext()) {
    // An entry is a code of three letters, a blank and the name, so the name starts at position 4:
    // "USD United States Dollar" gives "USD" and "United States Dollar".
    const QString code = entries[i].left(3);
    SCOPED_TRACE(code.toStdString());
    // IDs run from 1 without gaps in the order of the list, so USD must be first. A currency put
    // in the middle would shift the numbers of those after it.
    EXPECT_EQ(rs->Field(QStringLiteral("ID")).IntegerValue(), i + 1);
    EXPECT_EQ(rs->Field(QStringLiteral("Code")).StringValue(), code);
    EXPECT_EQ(rs->Field(QStringLiteral("Name")).StringValue(), entries[i].mid(4));
    // The unused symbol is stored as the empty text, never NULL.
    EXPECT_EQ(rs->Field(QStringLiteral("Prefix")).Value(), QVariant(prefix.value(code)));
    // value() returns an empty string for a code that has no entry, so the codes without a suffix
    // are checked as well as those with one.
    EXPECT_EQ(rs->Field(QStringLiteral("Suffix")).Value(), QVariant(suffix.value(code)));
    EXPECT_EQ(rs->Field(QStringLiteral("Decimals")).Value(),
              QVariant(qint64(decimals.value(code, 2))));
    EXPECT_EQ(rs->Field(QStringLiteral("Rate")).Value(), QVariant(1.0));
    // USD alone is the base currency of a new file. The comparison gives 1 for it and 0 for the
    // others, as the column holds integers.
    EXPECT_EQ(rs->Field(QStringLiteral("BaseCurrency")).Value(),
              QVariant(qint64(code == QLatin1String("USD"))));
  }
  // The invisible right-to-left mark survives untrimmed.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT hex(Suffix) FROM Currencies WHERE Code = 'SAR'"))
                .toString(),
            QStringLiteral("E2808F"));
}

TEST_F(SeedDataTest, numberPresetsEndWithALineEndAndReplaceWhatTheRowHeld) {
  // Puts a foreign value in place first, so the check below can tell replacing from appending: had
  // the presets been appended, the first piece would not be "ATM".
  db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET NumberItems = 'old'"),
                     Data::CommitFlag::No);
  db->AddDefaultNumberItems();
  const QString items =
      db->SelectValue(QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = 1")).toString();
  // Splitting a text that ends with a line end leaves an empty last piece. The seventh entry ""
  // therefore proves that the line end after "POS" is there.
  EXPECT_EQ(items.split(QLatin1Char('\n')),
            (QStringList{"ATM", "Debit", "Deposit", "Transfer", "EFT", "POS", ""}));
}

// Compares the categories as one list, so a wrong order, parent, flag or code, or a missing or
// surplus row, fails the test.
TEST_F(SeedDataTest, defaultCategoriesFormTheTreeWithTheirFlagsAndCodes) {
  addCategories();
  // Name, parent, E(xpense)/I(ncome), T(ax-related) or -, aggregator code; in insertion order.
  const QStringList expected = {"Miscellaneous||E-19",
                                "Automobile||E-0",
                                "Fuel|Automobile|E-2",
                                "Service|Automobile|E-0",
                                "Bank charge||E-24",
                                "Bills||E-0",
                                "Cable/satellite|Bills|E-15",
                                "Electric|Bills|E-39",
                                "Garbage|Bills|E-39",
                                "Gas|Bills|E-39",
                                "Homeowners dues|Bills|E-0",
                                "Internet|Bills|E-15",
                                "Mortgage|Bills|E-18",
                                "Phone|Bills|E-15",
                                "Rent|Bills|E-21",
                                "Water/sewer|Bills|E-39",
                                "Newspaper|Bills|E-0",
                                "Business expense||ET45",
                                "Non-reimbursed|Business expense|ET0",
                                "Reimbursed|Business expense|E-0",
                                "Cash withdrawal||E-25",
                                "Charitable donation||ET3",
                                "Child care||ET0",
                                "Clothing||E-0",
                                "Computer||E-0",
                                "Education||ET6",
                                "Entertainment||E-7",
                                "Food||E-0",
                                "Groceries|Food|E-10",
                                "Dining out|Food|E-22",
                                "Gifts||E-9",
                                "Healthcare||ET11",
                                "Dental|Healthcare|ET0",
                                "Hospital|Healthcare|ET0",
                                "Physician|Healthcare|ET0",
                                "Prescriptions|Healthcare|ET0",
                                "Vision|Healthcare|ET0",
                                "Home||E-13",
                                "Insurance||E-14",
                                "Automobile|Insurance|E-0",
                                "Health|Insurance|ET0",
                                "Homeowners|Insurance|E-0",
                                "Life|Insurance|E-0",
                                "Loan||E-17",
                                "Payment|Loan|E-0",
                                "Personal care||E-20",
                                "Pet care||E-42",
                                "Taxes||ET37",
                                "Vacation||E-0",
                                "Other income||IT0",
                                "Retirement income||IT0",
                                "Salary||IT0"};
  // Each row is put together as name|parent|flags and code, so Fuel reads "Fuel|Automobile|E-2".
  // The LEFT JOIN keeps top-level rows, with an empty parent. A flag that is neither 0 nor 1, or a
  // missing code, would make the whole text NULL instead of passing unnoticed.
  auto rs = db->SQLSelectSafe(QStringLiteral(
      "SELECT c.Name || '|' || ifnull(p.Name, '') || '|' || CASE c.Expense WHEN 1 THEN 'E' WHEN 0 "
      "THEN 'I' END "
      "|| CASE c.TaxRelated WHEN 1 THEN 'T' WHEN 0 THEN '-' END || c.YodleeCategoryID AS line "
      "FROM Accounts c LEFT JOIN Accounts p ON p.ID = c.ParentCategoryID ORDER BY c.ID"));
  QStringList lines;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    lines << rs->Field(QStringLiteral("line")).StringValue();
  EXPECT_EQ(lines, expected);

  // Top-level rows keep NULL (not -1) as parent; nothing else of a category row is set.
  EXPECT_EQ(db->SelectValue(
                  QStringLiteral("SELECT count(*) FROM Accounts WHERE ParentCategoryID IS NULL"))
                .toInt(),
            25);
  // Type 10 marks a category. The number equals the length of the list above, so not one of the
  // rows may have these other columns filled.
  EXPECT_EQ(db->SelectValue(
                  QStringLiteral("SELECT count(*) FROM Accounts WHERE Type = 10 AND Closed IS NULL "
                                 "AND CurrencyID IS NULL AND InitialBalance IS NULL"))
                .toInt(),
            52);
  // The member holds the ID of the last top-level row added. Salary ends the list and has no
  // parent, so it is the value left after seeding.
  EXPECT_EQ(db->mLastAddedParentCategoryID,
            db->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Salary'"))
                .toLongLong());
}

// Children are attached through the remembered ID, so if adding a child changed it, the next child
// would land below its sibling instead of beside it.
TEST_F(SeedDataTest, aChildLeavesTheRememberedParentAlone) {
  Data::Transaction tx(*db);
  // The parent -1 asks for a top-level row, which is stored with a NULL parent, and makes the new
  // row the remembered one.
  db->AddCategoryToDB(QStringLiteral("Top"), -1, true, false, 0);
  // Copied before the child is added. Comparing the member with itself afterwards would prove
  // nothing.
  const qint64 top = db->mLastAddedParentCategoryID;
  db->AddCategoryToDB(QStringLiteral("Child"), top, false, true, 7);
  EXPECT_EQ(db->mLastAddedParentCategoryID, top);
  EXPECT_EQ(
      db->SelectValue(QStringLiteral("SELECT ParentCategoryID FROM Accounts WHERE Name = 'Child'"))
          .toLongLong(),
      top);
  tx.commit();
}

// The seed operations never commit: the caller's rollback takes everything back.
TEST_F(SeedDataTest, theSeedsJoinTheCallersTransaction) {
  {
    // The block ends without a commit, and the destructor of the transaction then rolls back. A
    // commit inside one of the three calls would let its rows outlive the block.
    Data::Transaction tx(*db);
    db->AddDefaultCategories();
    db->AddDefaultCurrencies();
    db->AddDefaultNumberItems();
  }
  // The file had no accounts before the block. The 98 currencies are those SetUp's new file came
  // with, so the second seeding has left no trace.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Accounts")).toInt(), 0);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Currencies")).toInt(), 98);
}

// A translator that marks every text, standing for another interface language.
class MarkingTranslator : public QTranslator {
 public:
  // No translation file is loaded, and the base class would report such a translator as empty.
  bool isEmpty() const override { return false; }
  // Marks texts of the context "Strings" and gives a null string for others, which tells Qt to
  // look further and finally to use the source text. A marked text in the database thus shows that
  // it was looked up in that context.
  QString translate(const char* context, const char* source, const char*, int) const override {
    return qstrcmp(context, "Strings") == 0 ? QStringLiteral("<%1>").arg(QString::fromUtf8(source))
                                            : QString();
  }
};

TEST_F(SeedDataTest, namesAndPresetsComeInTheInterfaceLanguage) {
  MarkingTranslator translator;
  // The seeds read their texts when they are called, so the translator has to be in place before
  // them. SetUp has already run by now, so the file itself was created without it.
  QCoreApplication::installTranslator(&translator);
  db->AddDefaultNumberItems();
  addCategories();
  // Taken out before the checks, so that the marks do not spread to texts that other tests in the
  // same process ask for.
  QCoreApplication::removeTranslator(&translator);

  // ATM, EFT and POS come out unmarked, so these abbreviations are the same in each language,
  // while the three words between them are translated.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT NumberItems FROM Hollenmark")).toString(),
            QStringLiteral("ATM\n<Debit>\n<Deposit>\n<Transfer>\nEFT\nPOS\n"));
  // Children are counted along with top-level rows: 52 is the size of the whole tree, so no name
  // was stored untranslated.
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Accounts WHERE Name LIKE '<%>'"))
                .toInt(),
            52);
  // The link between the rows is an ID and not a name, so the tree has to hold together when the
  // names differ from the English ones.
  EXPECT_EQ(
      db->SelectValue(
            QStringLiteral("SELECT Name FROM Accounts WHERE ID = (SELECT ParentCategoryID FROM "
                           "Accounts WHERE Name = '<Fuel>')"))
          .toString(),
      QStringLiteral("<Automobile>"));
}

}  // namespace
