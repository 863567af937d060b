// The rows a new data file starts with: the currencies, the Number presets and the default
// category tree. They write inside the caller's transaction and never commit.
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"

namespace Data {

namespace {

// Plain byte strings, so the table is fixed when the program is built and the conversion to
// QString waits until AddDefaultCurrencies walks it. The source text is UTF-8, because symbols
// such as € and ₹ stand in it directly.
struct SeedCurrency {
  // Plain ASCII, which is why it may be read as Latin-1. It is also what picks the base currency,
  // by comparison with "USD".
  const char* code;
  const char* name;
  // Not unique: USD, AUD, CAD and others share "$", so a currency can't be told from its symbol
  // alone.
  const char* prefix;
  // May hold U+200F, the invisible right-to-left mark, alone (JOD) or after the text (LBP). A
  // suffix that looks empty on screen need not be, so compare it by its characters.
  const char* suffix;
  // Differs by currency, so don't assume 2: JPY and KRW have 0, JOD and BHD have 3.
  int decimals;
};

// In insertion order, so a new file gives USD the id 1. The names are data, not interface
// texts: they stay as written in every language.
const SeedCurrency kCurrencies[] = {
    {"USD", "United States Dollar", "$", "", 2},
    {"JPY", "Japanese Yen", "¥", "", 0},
    {"AUD", "Australian Dollar", "$", "", 2},
    {"BSD", "Bahamian Dollar", "B$", "", 2},
    {"BMD", "Bermudian Dollar", "BD$", "", 2},
    {"BRL", "Brazilian Real", "R$", "", 2},
    {"GBP", "British Pound", "£", "", 2},
    {"BGN", "Bulgarian Lev", "", "lv", 2},
    {"CAD", "Canadian Dollar", "$", "", 2},
    {"CLP", "Chilean Pesos", "Ch$", "", 2},
    {"CNY", "Chinese Renminbi Yuan", "Y", "", 2},
    {"CRC", "Costa Rican Colon", "", "CRC", 2},
    {"DKK", "Danish Krone", "", "kr.", 2},
    {"EGP", "Egyptian Pound", "L.E.", "", 2},
    {"EUR", "Euro", "€", "", 2},
    {"FJD", "Fijian Dollar", "FJ$", "", 2},
    {"HKD", "Hong Kong Dollar", "HK$", "", 2},
    {"ISK", "Icelandic Króna", "", "Íkr", 2},
    {"INR", "Indian Rupee", "₹", "", 2},
    {"IDR", "Indonesian Rupiah", "Rp", "", 2},
    {"ILS", "Israeli New Shekel", "", "NIS", 2},
    {"JMD", "Jamaican Dollar", "$", "", 2},
    {"JOD", "Jordanian Dinar", "JD", "\u200F", 3},
    {"LBP", "Lebanese Pound", "", "L.L.\u200F", 2},
    {"MYR", "Malaysian Ringgit", "RM", "", 2},
    {"MXN", "Mexican Peso", "$", "", 2},
    {"NZD", "New Zealand Dollar", "$", "", 2},
    {"KPW", "North Korean Won", "", "Wn", 2},
    {"NOK", "Norwegian Krone", "kr", "", 2},
    {"PKR", "Pakistani Rupee", "Rs.", "", 2},
    {"PHP", "Philippine Peso", "P", "", 2},
    {"RON", "Romanian Leu", "", "lei", 2},
    {"SAR", "Saudi Riyal", "SR", "\u200F", 2},
    {"SGD", "Singapore Dollar", "$", "", 2},
    {"ZAR", "South African Rand", "R", "", 2},
    {"KRW", "South Korean Won", "", "W", 0},
    {"SDD", "Sudanese Pound", "£", "", 2},
    {"TWD", "Taiwan Dollar", "$", "", 2},
    {"THB", "Thai Baht", "฿", "", 2},
    {"TTD", "Trinidad and Tobago Dollar", "TT$", "", 2},
    {"TRY", "Turkish Lira", "", "TL", 2},
    {"VEF", "Venezuelan Bolivar", "Bs", "", 2},
    {"ZMK", "Zambian Kwacha", "ZK", "", 2},
    {"SEK", "Swedish Krona", "", "kr", 2},
    {"CHF", "Swiss Franc", "SFr.", "", 2},
    {"PEN", "Peruvian Nuevo Sol", "S/.", "", 2},
    {"PLN", "Polish Złoty", "", "zł", 2},
    {"ARS", "Argentine Peso", "", "ARS", 2},
    {"NGN", "Nigerian Naira", "", "₦", 2},
    {"COP", "Colombian Peso", "COL$", "", 2},
    {"GEL", "Georgian Lari", "", "Lari", 2},
    {"RUB", "Russian Ruble", "", "р.", 2},
    {"AED", "U.A.E. Dirham", "", "DH", 2},
    {"VND", "Vietnam Dong", "", "VND", 2},
    {"LKR", "Sri Lankan Rupee", "Rs.", "", 2},
    {"CZK", "Czech Koruna", "", "Kč", 2},
    {"PYG", "Paraguayan Guarani", "", "PYG", 2},
    {"GTQ", "Guatemalan Quetzal", "Q", "", 2},
    {"LVL", "Latvian lats", "Ls", "", 2},
    {"BHD", "Bahraini dinar", "BD", "", 3},
    {"BBD", "Barbadian dollar", "Bds$", "", 2},
    {"XOF", "CFA franc (West Africa)", "XOF", "", 2},
    {"XAF", "CFA franc (Central Africa)", "XAF", "", 2},
    {"KYD", "Cayman Islands dollar", "$", "", 2},
    {"SRD", "Surinamese dollar", "$", "", 2},
    {"ANG", "Netherlands Antillean guilder", "ANG", "", 2},
    {"AWG", "Aruban florin", "AWG", "", 2},
    {"KES", "Kenyan shilling", "KSh", "", 2},
    {"HUF", "Hungarian forint", "Ft", "", 2},
    {"BDT", "Bangladeshi taka", "৳", "", 2},
    {"NPR", "Nepalese rupee", "Rs.", "", 2},
    {"ALL", "Albanian lek", "", "Lekë", 2},
    {"OMR", "Omani rial", "OMR", "", 2},
    {"BYN", "Belarusian ruble", "Br", "", 2},
    {"MDL", "Moldovan leu", "L", "", 2},
    {"UAH", "Ukrainian hryvnia", "₴", "", 2},
    {"SCR", "Seychelles rupee", "SR", "", 2},
    {"MAD", "Moroccan Dirham", "DH", "", 2},
    {"XCD", "Eastern Caribbean dollar", "$", "", 2},
    {"HTG", "Haitian gourde", "G", "", 2},
    {"MGA", "Malagasy ariary", "Ar", "", 2},
    {"MOP", "Macau pataca", "MOP$", "", 2},
    {"PGK", "Papua New Guinean kina", "K", "", 2},
    {"TZS", "Tanzanian shilling", "TSh", "", 2},
    {"MZN", "Mozambican metical", "MT", "", 2},
    {"KWD", "Kuwaiti dinar", "KD", "", 2},
    {"QAR", "Qatari riyal", "QR", "", 2},
    {"AMD", "Armenian dram", "֏", "", 2},
    {"BOB", "Bolivian boliviano", "Bs", "", 2},
    {"MVR", "Maldivian rufiyaa", "Rf", "", 2},
    {"MUR", "Mauritian rupee", "Rs.", "", 2},
    {"HNL", "Honduran lempira", "L", "", 2},
    {"UZS", "Uzbekistani som", "", "som", 2},
    {"DOP", "Dominican peso", "RD$", "", 2},
    {"UYU", "Uruguayan peso", "$U", "", 2},
    {"RSD", "Serbian dinar", "DIN", "", 2},
    {"XPF", "CFP franc", "F", "", 2},
    {"NIO", "Nicaraguan córdoba", "C$", "", 2},
};

// One row of the default tree. A row doesn't name its parent; its place in the table decides that,
// so the fields make sense only together with the order of the rows.
struct SeedCategory {
  // A function rather than a text, so the name is fetched when the file is seeded. One function
  // can serve two rows: kAutomobile names a top-level category and also the child under
  // kInsurance.
  QString (*name)(const QString& language);
  bool child;  // hangs under the top-level category listed last before it
  // False marks income, which here is just the last three rows.
  bool expense;
  // Stated for each row and not taken from the parent: kBusinessExpense and its child
  // kNonReimbursed have it, while its other child kReimbursed does not.
  bool taxRelated;
  // No key: kElectric, kGarbage, kGas and kWaterSewer share 39, and many rows hold 0. The number
  // is stored as it stands, 0 included.
  qint64 yodleeCategoryId;
};

// Order is structure here. A top-level row must come directly before its own children, and the
// first row must be top-level, since a child takes the parent seen last. A new top-level row put
// between kBills and kCableSatellite would take over all the children of kBills.
const SeedCategory kCategories[] = {
    {Strings::kMiscellaneous, false, true, false, 19},
    {Strings::kAutomobile, false, true, false, 0},
    {Strings::kFuel, true, true, false, 2},
    {Strings::kService, true, true, false, 0},
    {Strings::kBankCharge, false, true, false, 24},
    {Strings::kBills, false, true, false, 0},
    {Strings::kCableSatellite, true, true, false, 15},
    {Strings::kElectric, true, true, false, 39},
    {Strings::kGarbage, true, true, false, 39},
    {Strings::kGas, true, true, false, 39},
    {Strings::kHomeownersDues, true, true, false, 0},
    {Strings::kInternet, true, true, false, 15},
    {Strings::kMortgage, true, true, false, 18},
    {Strings::kPhone, true, true, false, 15},
    {Strings::kRent, true, true, false, 21},
    {Strings::kWaterSewer, true, true, false, 39},
    {Strings::kNewspaper, true, true, false, 0},
    {Strings::kBusinessExpense, false, true, true, 45},
    {Strings::kNonReimbursed, true, true, true, 0},
    {Strings::kReimbursed, true, true, false, 0},
    {Strings::kCashWithdrawal, false, true, false, 25},
    {Strings::kCharitableDonation, false, true, true, 3},
    {Strings::kChildcare, false, true, true, 0},
    {Strings::kClothing, false, true, false, 0},
    {Strings::kComputer, false, true, false, 0},
    {Strings::kEducation, false, true, true, 6},
    {Strings::kEntertainment, false, true, false, 7},
    {Strings::kFood, false, true, false, 0},
    {Strings::kGroceries, true, true, false, 10},
    {Strings::kDiningOut, true, true, false, 22},
    {Strings::kGifts, false, true, false, 9},
    {Strings::kHealthcare, false, true, true, 11},
    {Strings::kDental, true, true, true, 0},
    {Strings::kHospital, true, true, true, 0},
    {Strings::kPhysician, true, true, true, 0},
    {Strings::kPrescriptions, true, true, true, 0},
    {Strings::kVision, true, true, true, 0},
    {Strings::kHome, false, true, false, 13},
    {Strings::kInsurance, false, true, false, 14},
    {Strings::kAutomobile, true, true, false, 0},
    {Strings::kHealth, true, true, true, 0},
    {Strings::kHomeowners, true, true, false, 0},
    {Strings::kLife, true, true, false, 0},
    {Strings::kLoan, false, true, false, 17},
    {Strings::kPayment, true, true, false, 0},
    {Strings::kPersonalCare, false, true, false, 20},
    {Strings::kPetCare, false, true, false, 42},
    {Strings::kTaxes, false, true, true, 37},
    {Strings::kVacation, false, true, false, 0},
    {Strings::kOtherIncome, false, false, true, 0},
    {Strings::kRetirementIncome, false, false, true, 0},
    {Strings::kSalary, false, false, true, 0},
};

}  // namespace

// Adds one row and looks for nothing first: it neither checks whether the code is already there
// nor clears BaseCurrency on another row. Keeping one base currency is up to the caller.
void CWDatabase::AddCurrencyToDB(const QString& code, const QString& name, const QString& prefix,
                                 const QString& suffix, qint64 decimals, double rate,
                                 bool baseCurrency) {
  DatabaseRecord record;
  record.Column(QStringLiteral("Code"), code);
  record.Column(QStringLiteral("Name"), name);
  record.Column(QStringLiteral("Prefix"), prefix);
  record.Column(QStringLiteral("Suffix"), suffix);
  record.IntegerColumn(QStringLiteral("Decimals"), decimals);
  record.DoubleColumn(QStringLiteral("Rate"), rate);
  record.BooleanColumn(QStringLiteral("BaseCurrency"), baseCurrency);
  InsertRecordSafe(QStringLiteral("Currencies"), record, false);
}

// Meant to run once per file, as a second run would insert the whole table again. Every currency
// starts at a rate of 1.0, and USD alone is the base.
void CWDatabase::AddDefaultCurrencies() {
  for (const SeedCurrency& c : kCurrencies) {
    // Names and symbols need fromUtf8: read as Latin-1, the three bytes of "€" would become three
    // characters. qstrcmp compares the text, where == would compare two pointers.
    AddCurrencyToDB(QString::fromLatin1(c.code), QString::fromUtf8(c.name),
                    QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix), c.decimals, 1.0,
                    qstrcmp(c.code, "USD") == 0);
  }
}

// Edits the row with ID 1 and inserts none, so that row has to exist before this runs. The presets
// replace whatever NumberItems held.
void CWDatabase::AddDefaultNumberItems() {
  RecordSetPtr rs =
      SQLSelectSafe(QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = '1'"));
  // The record set has to be in edit mode before the field is set, and nothing is stored until
  // UpdateSafe below.
  EditSafe(*rs, *this);
  // One text with an entry per line. The empty last entry makes join end the text with a line
  // break after "POS", so dropping it would change the stored value.
  const QString items = QStringList{QStringLiteral("ATM"),
                                    Strings::kDebit(),
                                    Strings::kDeposit(),
                                    Strings::kTransfer(),
                                    QStringLiteral("EFT"),
                                    QStringLiteral("POS"),
                                    QString()}
                            .join(QLatin1Char('\n'));
  rs->Field(QStringLiteral("NumberItems")).setStringValue(items);
  UpdateSafe(*rs, *this, false);
}

// A parentId of -1 means top level. Such a call also records the new row's id in
// mLastAddedParentCategoryID, which AddDefaultCategories reads for the children that follow.
void CWDatabase::AddCategoryToDB(const QString& name, qint64 parentId, bool expense,
                                 bool taxRelated, qint64 yodleeCategoryId) {
  DatabaseRecord record;
  record.Column(QStringLiteral("Name"), name);
  // Categories share the Accounts table with real accounts, and this type sets them apart:
  // eachMoved in TransactionAccounts.cpp skips rows of type 10 when it collects the accounts a
  // transaction moves.
  record.IntegerColumn(QStringLiteral("Type"), 10);
  // For a top-level category the column is left out of the record, so -1 is never written as a
  // parent id.
  if (parentId != -1) record.IntegerColumn(QStringLiteral("ParentCategoryID"), parentId);
  record.BooleanColumn(QStringLiteral("Expense"), expense);
  record.BooleanColumn(QStringLiteral("TaxRelated"), taxRelated);
  record.IntegerColumn(QStringLiteral("YodleeCategoryID"), yodleeCategoryId);
  InsertRecordSafe(QStringLiteral("Accounts"), record, false);
  // Must directly follow the insert, since another insert in between would change the last row id.
  // A child leaves the member alone, so its siblings still find the same parent.
  if (parentId == -1) mLastAddedParentCategoryID = LastRowID();
}

// Depends on AddCategoryToDB updating the member between rows, so the rows must be added one by
// one in table order.
void CWDatabase::AddDefaultCategories() {
  for (const SeedCategory& c : kCategories) {
    // The parent is read before the call can change it. If kAutomobile is stored with id 2, kFuel
    // and kService both pass 2; kBankCharge then passes -1 and its own id becomes the next parent.
    AddCategoryToDB(c.name(QString()), c.child ? mLastAddedParentCategoryID : -1, c.expense,
                    c.taxRelated, c.yodleeCategoryId);
  }
}

}  // namespace Data
