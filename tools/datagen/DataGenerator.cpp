// The seeded data-file generator. Rows go in through prepared statements inside one transaction,
// in date order, the way years of use would have added them.
#include "datagen/DataGenerator.h"

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace Bench {

namespace {

// A prepared INSERT into the named columns, run once per row.
class Insert {
 public:
  // The table and column names are pasted into the SQL as text, while the values are bound later
  // through one "?" per column. Two columns give "INSERT INTO T (A,B) VALUES (?,?)".
  Insert(sqlite3* db, const QString& table, const QStringList& columns) : mDb(db) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks.append(QStringLiteral("?"));
    const QByteArray sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
            .toUtf8();
    // A failed prepare is remembered and not reported here. The statement pointer is then null,
    // operator() returns 0 without touching it, and the owner finds out through failed().
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &mStatement, nullptr) != SQLITE_OK)
      mFailed = true;
  }
  // Finalizing a null statement does nothing, so this also holds after a failed prepare.
  ~Insert() { sqlite3_finalize(mStatement); }
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  // The values go to the columns by position, so the list must follow the order given to the
  // constructor. The result is the rowid of the new row, which the generator stores as the ID for
  // later references. After an earlier failure no more rows are written and 0 comes back. Callers
  // don't look at single ids; they ask failed() once at the end.
  qint64 operator()(const QVariantList& values) {
    if (mFailed) return 0;
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
    if (sqlite3_step(mStatement) != SQLITE_DONE) mFailed = true;
    // The reset makes the statement ready for the next row. Clearing the bindings as well sets the
    // parameters back to NULL, so no value of this row can leak into the next.
    sqlite3_reset(mStatement);
    sqlite3_clear_bindings(mStatement);
    return sqlite3_last_insert_rowid(mDb);
  }
  bool failed() const { return mFailed; }

 private:
  // Picks the SQLite storage class from the type held in the variant. The index starts at 1, as
  // SQLite counts parameters. Only a variant without a type, such as kNull, reaches the NULL
  // branch; an empty QString has a type and goes to the text branch.
  void bind(int index, const QVariant& v) {
    switch (v.typeId()) {
      case QMetaType::UnknownType:
        sqlite3_bind_null(mStatement, index);
        break;
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::Bool:
        sqlite3_bind_int64(mStatement, index, v.toLongLong());
        break;
      case QMetaType::Double:
        sqlite3_bind_double(mStatement, index, v.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array is local to this block
        // and gone before the statement is stepped.
        sqlite3_bind_blob(mStatement, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
      }
      // Names, dates and codes arrive as QString, string literals included, and are stored as
      // UTF-8 text.
      default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(mStatement, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
  }
  sqlite3* mDb;
  sqlite3_stmt* mStatement = nullptr;
  bool mFailed = false;
};

// A one-off statement with bound values.
class Statement {
 public:
  // Binds by position like Insert, but knows just doubles, integers and text: there is no NULL
  // branch, so kNull must not be passed here. When the prepare fails the values are skipped and
  // step() reports no row.
  Statement(sqlite3* db, const char* sql, const QVariantList& values) {
    if (sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) != SQLITE_OK) {
      mFailed = true;
      return;
    }
    for (int i = 0; i < values.size(); ++i) {
      const QVariant& v = values[i];
      if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(mStatement, i + 1, v.toDouble());
      } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        sqlite3_bind_int64(mStatement, i + 1, v.toLongLong());
      } else {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(mStatement, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
  }
  ~Statement() { sqlite3_finalize(mStatement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // True while a row is there.
  bool step() {
    if (mFailed) return false;
    // SQLITE_DONE is the normal end of a query and the normal result of an UPDATE, so it returns
    // false without counting as a failure. A caller that has to tell an empty result from an error
    // asks failed() afterwards.
    const int rc = sqlite3_step(mStatement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) mFailed = true;
    return rc == SQLITE_ROW;
  }
  sqlite3_stmt* get() const { return mStatement; }
  bool failed() const { return mFailed; }

 private:
  sqlite3_stmt* mStatement = nullptr;
  bool mFailed = false;
};

// A variant without a type, which Insert binds as SQL NULL.
const QVariant kNull;

// Rounds to two decimals, halves away from zero, so a withdrawal rounds like a deposit of the same
// size: 12.346 becomes 12.35 and -12.346 becomes -12.35.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

// The first pay cheque; it grows by 2.5 % a year.
constexpr double kHalfMonthPay = 4000.00;

// One row of kCategories. The row's position matters, because categoryIds is filled in the same
// order and the rest of the generator finds categories by that position.
struct CategorySeed {
  const char* name;
  int parent;  // index into the table, -1 at the top
  bool expense;
  bool taxRelated;
};

// The category tree; parents come before their children.
const CategorySeed kCategories[] = {
    {"Income", -1, false, false},             // 0
    {"Salary", 0, false, true},               // 1
    {"Bonus", 0, false, true},                // 2
    {"Interest income", 0, false, true},      // 3
    {"Dividends", 0, false, true},            // 4
    {"Other income", 0, false, false},        // 5
    {"Home", -1, true, false},                // 6
    {"Rent", 6, true, false},                 // 7
    {"Mortgage interest", 6, true, true},     // 8
    {"Repairs", 6, true, false},              // 9
    {"Furniture", 6, true, false},            // 10
    {"Utilities", -1, true, false},           // 11
    {"Electric", 11, true, false},            // 12
    {"Gas", 11, true, false},                 // 13
    {"Water/sewer", 11, true, false},         // 14
    {"Internet", 11, true, false},            // 15
    {"Phone", 11, true, false},               // 16
    {"Food", -1, true, false},                // 17
    {"Groceries", 17, true, false},           // 18
    {"Dining out", 17, true, false},          // 19
    {"Automobile", -1, true, false},          // 20
    {"Fuel", 20, true, false},                // 21
    {"Service", 20, true, false},             // 22
    {"Insurance", 20, true, false},           // 23
    {"Parking", 20, true, false},             // 24
    {"Health", -1, true, false},              // 25
    {"Physician", 25, true, true},            // 26
    {"Dental", 25, true, true},               // 27
    {"Prescriptions", 25, true, true},        // 28
    {"Entertainment", -1, true, false},       // 29
    {"Movies", 29, true, false},              // 30
    {"Books", 29, true, false},               // 31
    {"Travel", -1, true, false},              // 32
    {"Flights", 32, true, false},             // 33
    {"Hotels", 32, true, false},              // 34
    {"Clothing", -1, true, false},            // 35
    {"Personal care", -1, true, false},       // 36
    {"Gifts", -1, true, false},               // 37
    {"Charitable donation", -1, true, true},  // 38
    {"Education", -1, true, true},            // 39
    {"Taxes", -1, true, true},                // 40
    {"Federal", 40, true, true},              // 41
    {"State", 40, true, true},                // 42
    {"Bank charge", -1, true, false},         // 43
    {"Investment fees", -1, true, true},      // 44
};
// Positions in kCategories. The category column of kShops and the plain numbers in reminders(),
// budget(), richReminders() and richBudgets() are positions too, so a row inserted in the middle
// of the table would silently shift all of them.
constexpr int kSalary = 1, kInterestIncome = 3, kDividends = 4, kOtherIncome = 5,
              kMortgageInterest = 8, kGroceries = 18, kBankCharge = 43, kInvestmentFees = 44,
              kTaxesFederal = 41;

// Kinds of shop, each with its category, a typical amount range and how often it is visited
// (per thousand purchases).
struct ShopKind {
  // Joined with each of the prefixes to make the payee names, as in "Northside Market". In
  // capitals it also serves as the search text of an import filter.
  const char* noun;
  // Position in kCategories, not a database id.
  int category;
  // Both bounds must be above zero, because amount() takes their logarithms.
  double low, high;
  // Relative weight. The column adds up to 858 and purchase() draws from that sum, so the Market's
  // 140 gives it about 16 % of the purchases.
  int weight;
};
// The order counts here as well: mShopPayees runs parallel to this table, and the reminders pick
// shops by position, such as 21 for Power.
const ShopKind kShops[] = {
    {"Market", 18, 8, 180, 140},     {"Grocery", 18, 5, 150, 120},
    {"Bakery", 18, 3, 30, 60},       {"Cafe", 19, 3, 25, 120},
    {"Bistro", 19, 20, 120, 40},     {"Pizzeria", 19, 12, 60, 40},
    {"Fuel", 21, 25, 90, 80},        {"Garage", 22, 60, 900, 6},
    {"Parking", 24, 2, 30, 40},      {"Pharmacy", 28, 5, 80, 30},
    {"Dental Care", 27, 80, 600, 4}, {"Clinic", 26, 30, 300, 8},
    {"Cinema", 30, 8, 40, 20},       {"Books", 31, 6, 60, 20},
    {"Outfitters", 35, 20, 250, 25}, {"Salon", 36, 15, 90, 15},
    {"Gift Shop", 37, 10, 120, 15},  {"Hardware", 9, 5, 400, 20},
    {"Furniture", 10, 80, 2000, 2},  {"Airlines", 33, 120, 1500, 3},
    {"Hotel", 34, 90, 900, 3},       {"Power", 12, 40, 220, 10},
    {"Gas Works", 13, 20, 180, 8},   {"Water", 14, 20, 90, 5},
    {"Broadband", 15, 30, 80, 5},    {"Mobile", 16, 20, 90, 8},
    {"Insurance", 23, 60, 400, 4},   {"College", 39, 100, 3000, 1},
    {"Charity", 38, 10, 500, 6},
};
// Six prefixes for each of the 29 kinds of shop give 174 shop payees.
const char* const kPrefixes[] = {"Northside", "Oak Street", "Riverside", "Green", "Corner", "City"};

// The base values from which price() computes a quote for any date. Nothing is stored per day, so
// a transaction, the price history and the current price agree wherever they share a date.
struct Security {
  const char* name;
  const char* symbol;
  double price;   // price at the start of the period
  double growth;  // yearly
};
const Security kSecurities[] = {
    {"Total Market Index Fund", "TMIX", 40, 0.07}, {"Global Bond Fund", "GBND", 10, 0.02},
    {"Harbor Industries", "HRBR", 25, 0.09},       {"Northwind Energy", "NWEN", 60, 0.03},
    {"Contoso Pharma", "CTSP", 80, 0.05},          {"Fabrikam Robotics", "FBRK", 12, 0.15},
};

// Fills an open database that already has its tables. The steps share mOut, which is the caller's
// result and also the place where later steps look up the ids made by earlier ones. They also
// share one seeded random stream, so an added, dropped or moved draw changes every random value
// after it.
class Generator {
 public:
  // The three insert statements used throughout are prepared here, so the tables must exist before
  // a Generator is made. Without a valid first day the period is counted back from the last one:
  // 30 June 2024 and 10 years give 30 June 2014.
  Generator(sqlite3* db, const DataGeneratorOptions& options, GeneratedDataFile& out)
      : mDb(db),
        mOptions(options),
        mOut(out),
        mRng(options.seed),
        mFirstDay(options.firstDay.isValid() ? options.firstDay
                                             : options.lastDay.addYears(-options.years)),
        mTransactions(db, "Transactions",
                      {"AccountID",
                       "TransactionDate",
                       "Number",
                       "PayeeID",
                       "CategoryID",
                       "Withdrawal",
                       "Deposit",
                       "Memo",
                       "Status",
                       "Status2",
                       "Rate",
                       "InvestmentTransaction",
                       "InvestmentID",
                       "InvestmentAction",
                       "InvestmentQuantity",
                       "InvestmentPrice",
                       "InvestmentDividend",
                       "InvestmentFee",
                       "PlaidTransactionID",
                       "FiTId"}),
        mSplits(db, "Splits",
                {"TransactionID", "ReminderID", "CategoryID", "Withdrawal", "Deposit", "Memo",
                 "Rate", "Status"}),
        mTags(db, "TransactionTags", {"TagID", "TransactionID", "ReminderID", "SplitID"}) {}

  // The order follows the ids: categories need the base currency, payees need categories,
  // transactions need accounts, payees and securities, and the settings row needs the budget. A
  // failing step does not stop the run; failures are latched and combined at the end, and the
  // caller then rolls everything back.
  bool run() {
    currencies();
    categories();
    accounts();
    payeesAndTags();
    securities();
    transactions();
    reminders();
    budget();
    extras();
    if (mOptions.richData) richData();
    return !mFailed && !mTransactions.failed() && !mSplits.failed() && !mTags.failed();
  }

 private:
  // ---- Random helpers
  // ----------------------------------------------------------------------------
  double uniform(double low, double high) { return low + mRng.generateDouble() * (high - low); }
  // A whole number from 0 to n - 1. The argument must be at least 1, so callers guard against
  // empty ranges before they come here.
  int below(int n) { return int(mRng.bounded(n)); }
  // True with probability p. It uses up one draw whatever the result.
  bool chance(double p) { return mRng.generateDouble() < p; }
  // Amounts spread evenly on a log scale, as prices are.
  double amount(double low, double high) {
    // Drawing the logarithm makes small amounts more common than an even spread would. For 8 to
    // 180 half of the results lie below about 38, the square root of 8 * 180, while the middle of
    // the range is 94.
    return cents(std::exp(uniform(std::log(low), std::log(high))));
  }
  template <typename T>
  const T& oneOf(const QList<T>& list) {
    // The list must not be empty. The reference points into the list and is good only as long as
    // the list is left alone.
    return list[below(int(list.size()))];
  }

  // The common time axis of the exchange rate, the prices and the salary. Days after the last day
  // simply go on counting.
  int daysFromStart(const QDate& d) const { return int(mFirstDay.daysTo(d)); }
  // Euros per dollar on a day: drifts between about 0.75 and 0.95.
  double eurPerUsd(const QDate& d) const {
    // The rate depends on the date alone and uses no random draw, so a transfer and the currency
    // row agree for the same day. The first day gives 0.8500; a slow wave of about eleven years
    // and a small one of about ten months move it from there.
    const double t = daysFromStart(d);
    return std::round((0.85 + 0.08 * std::sin(t / 650.0) + 0.02 * std::sin(t / 47.0)) * 10000.0) /
           10000.0;
  }
  double price(int security, const QDate& d) const {
    const Security& s = kSecurities[security];
    // Steady exponential growth with a wave of up to 15 % on top. The security's index shifts the
    // phase so that the securities don't rise and fall together. On the first day security 0 is at
    // 40.00, while security 1 already stands at 10 * (1 + 0.15 * sin 1) = 11.26.
    const double years = daysFromStart(d) / 365.25;
    return cents(s.price * std::exp(s.growth * years) *
                 (1.0 + 0.15 * std::sin(years * 2.1 + security)));
  }
  // Older rows are mostly reconciled, recent ones mostly uncleared.
  int status(const QDate& d) {
    const qint64 age = d.daysTo(mOptions.lastDay);
    // Drawn before the age is looked at, so a status costs exactly one draw for any date. The
    // codes are 2 for reconciled, 1 for the step before it and 0 for uncleared. Post-dated rows
    // have a negative age and fall through to the last line, where 70 % get 0.
    const double r = mRng.generateDouble();
    if (age > 60) return r < 0.95 ? 2 : r < 0.999 ? 1 : 0;  // now and then a cheque never cashed
    if (age > 10) return r < 0.6 ? 1 : r < 0.7 ? 2 : 0;
    return r < 0.3 ? 1 : 0;
  }

  // Latches a failure: once set, a later success does not clear it. run() reads the flag at the
  // end.
  void check(bool ok) { mFailed = mFailed || !ok; }
  void exec(const char* sql) {
    check(sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
  }
  // The first column of the first row of a query with bound values; 0 when there is none.
  qint64 idOf(const char* sql, const QVariantList& values = {}) {
    // A query that fails also gives 0 and leaves mFailed alone. Callers that need the row check
    // for an id above 0 themselves, while categories() takes 0 as the sign to insert.
    Statement st(mDb, sql, values);
    return st.step() ? sqlite3_column_int64(st.get(), 0) : 0;
  }
  void execBound(const char* sql, const QVariantList& values) {
    Statement st(mDb, sql, values);
    // The return value is not needed, since an UPDATE yields no rows. An UPDATE that matches
    // nothing counts as success.
    st.step();
    check(!st.failed());
  }
  // A category of the new-file seed that stands for a generator category: one of the same
  // name under the same parent, else one of that name anywhere; 0 when there is none.
  qint64 seededCategory(const CategorySeed& c, const QVariant& parent) {
    // Type 10 marks the categories within the Accounts table. At the top level a parent of NULL, 0
    // or below counts as none. The second search covers a seed that keeps the same category under
    // another parent. Where several rows match, the lowest ID wins, which keeps the choice
    // repeatable.
    const QString name = QString::fromUtf8(c.name);
    const qint64 sameParent =
        parent.isValid()
            ? idOf(
                  "SELECT ID FROM Accounts WHERE Type = 10 AND Name = ? COLLATE NOCASE AND "
                  "ParentCategoryID = ? ORDER BY ID",
                  {name, parent})
            : idOf(
                  "SELECT ID FROM Accounts WHERE Type = 10 AND Name = ? COLLATE NOCASE AND "
                  "(ParentCategoryID IS NULL OR ParentCategoryID <= 0) ORDER BY ID",
                  {name});
    if (sameParent > 0) return sameParent;
    return idOf("SELECT ID FROM Accounts WHERE Type = 10 AND Name = ? COLLATE NOCASE ORDER BY ID",
                {name});
  }

  // ---- Fixed rows
  // --------------------------------------------------------------------------------
  void currencies() {
    // A new-file database already holds its currencies, so they are looked up by code and not
    // inserted again.
    if (mOptions.newFileSeed) {
      // The seed's own rows; the foreign currency takes the generator's rate.
      mOut.baseCurrencyId = idOf("SELECT ID FROM Currencies WHERE Code = 'USD'");
      mOut.foreignCurrencyId = idOf("SELECT ID FROM Currencies WHERE Code = 'EUR'");
      execBound("UPDATE Currencies SET Rate = ? WHERE ID = ?",
                {eurPerUsd(mOptions.lastDay), mOut.foreignCurrencyId});
      // Without both ids the later transfers and accounts would refer to currency 0, so a missing
      // row fails the whole run.
      check(mOut.baseCurrencyId > 0 && mOut.foreignCurrencyId > 0);
      return;
    }
    Insert insert(mDb, "Currencies",
                  {"Name", "Code", "Prefix", "Suffix", "Decimals", "Rate", "BaseCurrency"});
    // Rates are units per US dollar, which is why the base currency has 1.0 and the euro takes
    // eurPerUsd() of the last day.
    mOut.baseCurrencyId = insert({"US Dollar", "USD", "$", "", 2, 1.0, 1});
    mOut.foreignCurrencyId = insert({"Euro", "EUR", "", " €", 2, eurPerUsd(mOptions.lastDay), 0});
    insert({"British Pound", "GBP", "£", "", 2, 0.79, 0});
    insert({"Japanese Yen", "JPY", "¥", "", 0, 149.5, 0});
    check(!insert.failed());
  }

  void categories() {
    // Categories live in the Accounts table next to the real accounts. Their ids therefore come
    // from the same sequence, and an id in a CategoryID column may mean either one.
    Insert insert(mDb, "Accounts",
                  {"Name", "Type", "ParentCategoryID", "Expense", "TaxRelated", "CurrencyID"});
    for (const CategorySeed& c : kCategories) {
      // Reads the id of a row handled earlier in this loop, which works because a parent stands
      // above its children in kCategories.
      const QVariant parent = c.parent < 0 ? kNull : QVariant(mOut.categoryIds[c.parent]);
      const qint64 existing = mOptions.newFileSeed ? seededCategory(c, parent) : 0;
      // One id is appended per table row, found or inserted, so categoryIds[i] belongs to
      // kCategories[i]. Skipping a row here would shift the lookups that follow.
      mOut.categoryIds.append(existing > 0 ? existing
                                           : insert({c.name, 10, parent, c.expense ? 1 : 0,
                                                     c.taxRelated ? 1 : 0, mOut.baseCurrencyId}));
    }
    mOut.groceries = mOut.categoryIds[kGroceries];
    mOut.salary = mOut.categoryIds[kSalary];
    check(!insert.failed());
  }

  void accounts() {
    Insert insert(
        mDb, "Accounts",
        {"Name", "Type", "LastFourDigits", "InitialBalance", "Interest", "ParentCategoryID",
         "CurrencyID", "Closed", "LendingLoan", "IncludeInCashFlow", "CreditLimit"});
    const qint64 usd = mOut.baseCurrencyId;
    // Adds one account and records its id. A currency of 0 stands for US dollars. The cash flow
    // flag follows from the type: 0, 1 and 2 (bank, card and cash here) are included, loans, the
    // house, taxes and the brokerage are not.
    auto add = [&](const char* name, int type, const QVariant& digits, double initial,
                   double interest = 0, const QVariant& parent = kNull, qint64 currency = 0,
                   bool closed = false, bool lending = false, const QVariant& limit = kNull) {
      const qint64 id =
          insert({name, type, digits, initial, interest, parent, currency ? currency : usd,
                  closed ? 1 : 0, lending ? 1 : 0, type <= 2 ? 1 : 0, limit});
      mOut.accountIds.append(id);
      return id;
    };
    mOut.checking = add("Checking", 0, "1234", 2500.00);
    mOut.savings = add("Savings", 0, "9876", 10000.00, 1.5);
    // The last argument makes this a sub-account of Savings; accounts use the same parent column
    // as categories.
    mOut.emergencyFund = add("Emergency fund", 0, kNull, 3000.00, 1.5, mOut.savings);
    mOut.creditCard = add("Visa", 1, "4321", 0, 0, kNull, 0, false, false, 8000.0);
    mOut.cash = add("Wallet", 2, kNull, 150.00);
    // The opening debt must match mortgageLeft in transactions(), which works out the monthly
    // interest from 250000.
    mOut.mortgage = add("Mortgage", 3, "0077", -250000.00, 4.5);
    // A loan given, not taken: the balance is positive and the lending flag is set. transactions()
    // counts the same 6000 down in its variable lent.
    mOut.loanToFamily = add("Loan to Sam", 3, kNull, 6000.00, 3.0, kNull, 0, false, true);
    mOut.house = add("House", 4, kNull, 310000.00);
    mOut.taxesOwed = add("Taxes owed", 5, kNull, 0);
    mOut.brokerage = add("Brokerage", 6, "5555", 5000.00);
    mOut.euroChecking = add("Euro checking", 0, "2468", 1500.00, 0, kNull, mOut.foreignCurrencyId);
    mOut.closedAccount = add("Old checking", 0, "1111", 800.00, 0, kNull, 0, true);
    check(!insert.failed());
    // This set tells accounts from categories later on. track() and splitLine() use it to decide
    // whether a CategoryID is the other side of a transfer.
    for (qint64 id : mOut.accountIds) mAccounts.insert(id);
    // Starting points for the running balances; an account without an entry starts at 0 on first
    // use. The amounts repeat the opening balances above and have to change with them.
    mBalance[mOut.checking] = 2500.00;
    mBalance[mOut.savings] = 10000.00;
  }

  void payeesAndTags() {
    Insert payee(mDb, "Payees", {"Name", "LastCategoryID", "Website"});
    for (const ShopKind& shop : kShops) {
      // The six payees of one kind of shop stay together as one list, so that purchase() can
      // choose the kind by weight first and then one of its payees evenly.
      QList<qint64> ids;
      for (const char* prefix : kPrefixes) {
        const QString name =
            QStringLiteral("%1 %2").arg(QLatin1String(prefix), QLatin1String(shop.noun));
        ids.append(payee({name, mOut.categoryIds[shop.category], QString()}));
      }
      mShopPayees.append(ids);
      mOut.payeeIds.append(ids);
    }
    // Payees with a fixed role. They join payeeIds but not mShopPayees, so random purchases never
    // land on them.
    auto special = [&](const char* name, int category) {
      const qint64 id = payee({name, mOut.categoryIds[category], QString()});
      mOut.payeeIds.append(id);
      return id;
    };
    mEmployer = special("Acme Corporation", kSalary);
    mBank = special("First Harbor Bank", kBankCharge);
    mBroker = special("Harbor Brokerage", kDividends);
    mRevenue = special("Internal Revenue", kTaxesFederal);
    mFamily = special("Sam", kOtherIncome);
    mEuroTenant = special("Mieter GmbH", kOtherIncome);
    check(!payee.failed());

    // reminders() picks tags by position, 7 for "Home office" and 2 for "Tax", so new names belong
    // at the end.
    Insert tag(mDb, "Tags", {"Name"});
    for (const char* name :
         {"Business", "Vacation", "Tax", "Reimbursable", "Kids", "Gift", "Medical", "Home office"})
      mOut.tagIds.append(tag({name}));
    check(!tag.failed());
  }

  void securities() {
    Insert insert(mDb, "Investments", {"Name", "Symbol", "CurrencyID", "Price", "PriceDate"});
    // The ids run parallel to kSecurities. The current price is that of the last day, from the
    // same formula that prices the transactions.
    for (int i = 0; i < int(std::size(kSecurities)); ++i)
      mOut.investmentIds.append(
          insert({kSecurities[i].name, kSecurities[i].symbol, QString::number(mOut.baseCurrencyId),
                  price(i, mOptions.lastDay), mOptions.lastDay.toString(Qt::ISODate)}));
    check(!insert.failed());
  }

  // ---- Transactions
  // ------------------------------------------------------------------------------
  enum class Kind {
    Expense,
    SplitExpense,
    AtmWithdrawal,
    SavingsTransfer,
    SavingsWithdrawal,
    CardPayment,
    Salary,
    MortgagePayment,
    EuroTransferOut,
    EuroTransferIn,
    EuroSplit,
    EuroIncome,
    Investment,
    Dividend,
    LendingRepayment,
    HouseValue,
    TaxAccrual,
    OldAccount,
    InterestIncome
  };
  // Only the date and the kind are fixed at this point. Amounts are drawn later, in date order,
  // because some of them depend on the balance reached by then.
  struct Event {
    QDate date;
    Kind kind;
  };

  // What a transaction needs before it becomes a database row. The defaults describe a plain entry
  // without payee or category, and add() turns the fields into column values.
  struct Row {
    qint64 account = 0;
    QDate date;
    QVariant number, payee, category;
    double amount = 0;  // negative: a withdrawal
    // category may hold an account id, which makes the row a transfer. status2 is then the status
    // on the other account's side, and rate turns the amount into that account's currency.
    QVariant memo, status2, rate;
    // -1 means an ordinary row. From 0 up it is an action code of investment(), and add() then
    // fills the investment columns too.
    int investmentAction = -1;
    int security = -1;
    double quantity = 0, unitPrice = 0, fee = 0;
  };

  // Keeps the running balances that the monthly card payment and the saving follow.
  void track(qint64 account, const QVariant& category, double amount, const QVariant& rate) {
    // The account takes the signed amount. If the category is itself an account, that one gets the
    // opposite, converted by the rate. A transfer of -100 at a rate of 0.85 takes 100 from
    // checking and adds 85 to the euro account.
    mBalance[account] += amount;
    if (category.isValid() && mAccounts.contains(category.toLongLong()))
      mBalance[category.toLongLong()] -= amount * (rate.isValid() ? rate.toDouble() : 1.0);
  }

  // The single way into the Transactions table, so balances, count and tags stay in step with the
  // rows. The sign of the amount chooses the column: -25 is stored as a withdrawal of 25, and zero
  // or more as a deposit, with NULL in the other column. The id returned is what splitLine()
  // needs.
  qint64 add(const Row& r) {
    const bool investment = r.investmentAction >= 0;
    track(r.account, r.category, r.amount, r.rate);
    const int own = status(r.date);
    // Rows that aren't transfers store 0 for the other side.
    const QVariant transferStatus = r.status2.isValid() ? r.status2 : QVariant(0);
    const qint64 id = mTransactions(
        {r.account,
         r.date.toString(Qt::ISODate),
         r.number,
         r.payee,
         r.category,
         r.amount < 0 ? QVariant(-r.amount) : kNull,
         r.amount >= 0 ? QVariant(r.amount) : kNull,
         r.memo,
         own,
         transferStatus,
         r.rate,
         investment ? 1 : 0,
         investment && r.security >= 0 ? QVariant(mOut.investmentIds[r.security]) : kNull,
         investment ? QVariant(r.investmentAction) : kNull,
         investment ? QVariant(r.quantity) : kNull,
         investment ? QVariant(r.unitPrice) : kNull,
         kNull,
         investment ? QVariant(r.fee) : kNull,
         "0",
         chance(0.2) ? QVariant(QString::number(mRng.generate64(), 16)) : kNull});
    // extras() uses this count as the highest transaction id when it hands out attachments, so
    // each inserted row must be counted.
    ++mOut.transactionCount;
    if (chance(0.1)) tagTransaction(id);
    return id;
  }

  void tagTransaction(qint64 id) {
    const int first = below(int(mOut.tagIds.size()));
    mTags({mOut.tagIds[first], id, kNull, kNull});
    ++mOut.transactionTagCount;
    // A quarter of the tagged transactions get a second tag. With 8 tags the step from the first
    // one is 1 to 7, so the same tag can't come up twice: first 6 and a draw of 3 give (6 + 1 + 3)
    // % 8 = 2.
    if (chance(0.25)) {
      mTags({mOut.tagIds[(first + 1 + below(int(mOut.tagIds.size()) - 1)) % mOut.tagIds.size()], id,
             kNull, kNull});
      ++mOut.transactionTagCount;
    }
  }

  // A split line of a transaction; negative amounts are withdrawals.
  void splitLine(qint64 transaction, qint64 category, double amount, const QVariant& rate,
                 const QDate& date, const QVariant& memo = kNull) {
    // Only the line's own target is adjusted. The paying account was already charged with the
    // whole sum when add() wrote the parent row.
    if (mAccounts.contains(category))
      mBalance[category] -= amount * (rate.isValid() ? rate.toDouble() : 1.0);
    const qint64 id = mSplits({transaction, kNull, category, amount < 0 ? QVariant(-amount) : kNull,
                               amount >= 0 ? QVariant(amount) : kNull, memo, rate, status(date)});
    ++mOut.splitCount;
    if (chance(0.15)) {
      // A tag on a split line carries the split's id and leaves the transaction column NULL. It
      // still counts in transactionTagCount.
      mTags({oneOf(mOut.tagIds), kNull, kNull, id});
      ++mOut.transactionTagCount;
    }
  }

  // A payee, its category and a typical amount.
  struct Purchase {
    qint64 payee;
    qint64 category;
    double amount;
  };
  Purchase purchase() {
    // Summed once, on first use, since the table is constant.
    static const int totalWeight = [] {
      int t = 0;
      for (const ShopKind& shop : kShops) t += shop.weight;
      return t;
    }();
    // Walks the weights until the draw falls inside one. A draw of 300 passes Market (300 - 140 =
    // 160) and Grocery (160 - 120 = 40) and stops at Bakery, as 40 is below 60. The draw is
    // smaller than the sum of the weights, so the walk ends inside the table.
    int r = below(totalWeight);
    int kind = 0;
    while (r >= kShops[kind].weight) r -= kShops[kind++].weight;
    const ShopKind& shop = kShops[kind];
    // A braced list is evaluated from left to right, so the payee is drawn before the amount.
    // Other code that changes this order would give different rows for the same seed.
    return {oneOf(mShopPayees[kind]), mOut.categoryIds[shop.category], amount(shop.low, shop.high)};
  }

  // Builds the list of what happens when, cut to the number of transactions asked for. Fixed
  // monthly events come first, random ones fill up the rest, and the sort then brings both into
  // date order.
  std::vector<Event> schedule() {
    std::vector<Event> events;
    // What happens every month: pay, the mortgage, the card bill, saving, rent from abroad.
    for (QDate month(mFirstDay.year(), mFirstDay.month(), 1); month <= mOptions.lastDay;
         month = month.addMonths(1)) {
      // A day past the end of the month moves to its last day. Events outside the period are
      // dropped, so a period that starts on the 10th has no mortgage payment or first salary in
      // its first month.
      auto at = [&](int day, Kind kind) {
        const QDate d(month.year(), month.month(), std::min(day, month.daysInMonth()));
        if (d >= mFirstDay && d <= mOptions.lastDay) events.push_back({d, kind});
      };
      // The mortgage is listed before the salary of the same day, and the stable sort below keeps
      // it that way.
      at(1, Kind::MortgagePayment);
      at(1, Kind::Salary);
      at(15, Kind::Salary);
      at(3, Kind::SavingsTransfer);
      at(22, Kind::CardPayment);
      at(28, Kind::EuroIncome);
      at(28, Kind::InterestIncome);
      // Dividends come in March, June, September and December, tax in January, April, July and
      // October.
      if (month.month() % 3 == 0) at(20, Kind::Dividend);
      if (month.month() % 3 == 1) at(10, Kind::TaxAccrual);
      if (month.month() == 12) at(31, Kind::HouseValue);
    }
    // A full calendar year has 93 of these: seven a month, four dividends, four tax accruals and
    // one house value. The random events are counted from here up to the requested total.
    const int regular = int(events.size());
    const int span = int(mFirstDay.daysTo(mOptions.lastDay));
    struct Weight {
      Kind kind;
      int weight;
    };
    // Relative weights with a sum of 950, so plain expenses make up about 74 % of the random
    // events.
    const Weight weights[] = {
        {Kind::Expense, 700},          {Kind::SplitExpense, 70},    {Kind::AtmWithdrawal, 30},
        {Kind::SavingsWithdrawal, 15}, {Kind::SavingsTransfer, 15}, {Kind::EuroTransferOut, 10},
        {Kind::EuroTransferIn, 10},    {Kind::EuroSplit, 5},        {Kind::Investment, 80},
        {Kind::LendingRepayment, 5},   {Kind::OldAccount, 10},
    };
    int total = 0;
    for (const Weight& w : weights) total += w.weight;
    // Does not run at all when the monthly events alone reach the requested number.
    for (int i = regular; i < mOptions.transactions; ++i) {
      // The same walk as in purchase(), here with the remainder lowered step by step until it fits
      // a weight.
      int r = below(total);
      Kind kind = Kind::Expense;
      for (const Weight& w : weights) {
        if (r < w.weight) {
          kind = w.kind;
          break;
        }
        r -= w.weight;
      }
      // A few post-dated cheques lie after the last day.
      const int day = mOptions.postDated && chance(0.002) ? span + 1 + below(30) : below(span + 1);
      QDate date = mFirstDay.addDays(day);
      // The closed account was used in the first quarter of the period only. The date drawn above
      // is replaced, and the lower bound of 1 keeps below() valid for very short periods.
      if (kind == Kind::OldAccount) date = mFirstDay.addDays(below(std::max(1, span / 4)));
      events.push_back({date, kind});
    }
    // Stable, so events of one day stay in the order in which they were added, and the same seed
    // gives the same file.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.date < b.date; });
    // Cuts from the end, so the latest events are lost. With 500 transactions over ten full years
    // the 930 or so monthly events are kept only into the sixth year. A negative number is taken
    // as zero.
    if (int(events.size()) > mOptions.transactions)
      events.resize(size_t(std::max(0, mOptions.transactions)));
    return events;
  }

  // Turns the events into rows one after the other. The check number, the open mortgage, the money
  // still lent and mBalance carry over from one event to the next, so the loop depends on the date
  // order made by schedule().
  void transactions() {
    int checkNumber = 1001;
    double mortgageLeft = 250000.00;
    double lent = 6000.00;
    for (const Event& e : schedule()) {
      const QDate d = e.date;
      Row r;
      r.date = d;
      // Once the loan is repaid its events become purchases, so the count stays exact.
      const Kind kind = e.kind == Kind::LendingRepayment && lent < 1 ? Kind::Expense : e.kind;
      switch (kind) {
        case Kind::Expense: {
          const Purchase p = purchase();
          // Out of 100 purchases about 45 go to checking, 35 to the card, 12 to cash and 8 to the
          // euro account.
          const int where = below(100);
          if (where < 45) {
            // Only checking rows get a number: 15 % a cheque number that rises with the date, the
            // others "Debit" or "EFT" in equal parts.
            r.account = mOut.checking;
            if (chance(0.15))
              r.number = QString::number(checkNumber++);
            else
              r.number = chance(0.5) ? QStringLiteral("Debit") : QStringLiteral("EFT");
          } else if (where < 80) {
            r.account = mOut.creditCard;
          } else if (where < 92) {
            r.account = mOut.cash;
          } else {
            r.account = mOut.euroChecking;
          }
          r.payee = p.payee;
          r.category = p.category;
          r.amount = chance(0.03) ? p.amount : -p.amount;  // now and then a refund
          if (chance(0.1)) r.memo = QStringLiteral("Receipt %1").arg(below(100000));
          add(r);
          break;
        }
        case Kind::SplitExpense: {
          r.account = chance(0.6) ? mOut.checking : mOut.creditCard;
          // Two to four lines, each a purchase of its own. The payee comes from the first one, and
          // the parent row has no category because its lines carry them.
          const int lines = 2 + below(3);
          QList<Purchase> parts;
          double total = 0;
          for (int i = 0; i < lines; ++i) {
            parts.append(purchase());
            total += parts.last().amount;
          }
          r.payee = parts.first().payee;
          // The parts are whole cents, but their sum may be off by a tiny binary fraction.
          // Rounding makes the parent row equal to its lines.
          r.amount = -cents(total);
          // The parent goes in first, since the split lines store its id.
          const qint64 id = add(r);
          for (const Purchase& p : parts) splitLine(id, p.category, -p.amount, kNull, d);
          break;
        }
        case Kind::AtmWithdrawal:
          r.account = mOut.checking;
          r.number = QStringLiteral("ATM");
          // The category is the wallet account, which makes this a transfer; its other side gets a
          // status of its own. Amounts are multiples of 20 from 20 to 200.
          r.category = mOut.cash;
          r.amount = -20.0 * (1 + below(10));
          r.status2 = status(d);
          add(r);
          break;
        case Kind::SavingsTransfer:
          r.account = mOut.checking;
          r.category = chance(0.8) ? mOut.savings : mOut.emergencyFund;
          // Saves what checking holds above 5000, but at least 50 and at most 6000. A balance of
          // 7300 moves 2300, 3000 moves 50 and 20000 moves 6000. This is what keeps checking from
          // growing without end.
          r.amount = -cents(std::clamp(mBalance[mOut.checking] - 5000, 50.0, 6000.0));
          r.status2 = status(d);
          add(r);
          break;
        case Kind::SavingsWithdrawal:
          r.account = mOut.savings;
          r.category = mOut.checking;
          // Tops checking up with a fixed 2500 when it has dropped below 1000; otherwise a random
          // 200 to 800 is moved.
          r.amount = -cents(mBalance[mOut.checking] < 1000 ? 2500 : uniform(200, 800));
          r.status2 = status(d);
          add(r);
          break;
        case Kind::CardPayment:
          r.account = mOut.checking;
          r.payee = mBank;
          r.category = mOut.creditCard;
          // A debt is a negative card balance, hence the sign change. With 432.10 owed, 432.10 is
          // paid and track() brings the card back to zero. A card with little or no debt still
          // gets a payment of 25.
          r.amount = -cents(std::max(25.0, -mBalance[mOut.creditCard]));  // the whole statement
          r.status2 = status(d);
          add(r);
          break;
        case Kind::Salary:
          r.account = mOut.checking;
          r.payee = mEmployer;
          r.category = mOut.salary;
          // The rise is spread over the days and not given in yearly steps: two years in, the base
          // is 4000 * 1.025² = 4202.50, plus or minus up to 40.
          r.amount =
              cents(kHalfMonthPay * std::pow(1.025, daysFromStart(d) / 365.25) + uniform(-40, 40));
          add(r);
          break;
        case Kind::MortgagePayment: {
          // Principal to the loan account, interest to its category.
          const double interest = cents(mortgageLeft * 0.045 / 12);
          // The payment is 1400 in all. In the first month 250000 * 0.045 / 12 = 937.50 is
          // interest and 462.50 principal; next month 249537.50 is left, so interest falls to
          // 935.77. The maximum stops the debt from growing if the interest were ever above 1400.
          const double principal = cents(std::max(0.0, 1400.0 - interest));
          mortgageLeft -= principal;
          r.account = mOut.checking;
          r.payee = mBank;
          r.amount = -cents(interest + principal);
          const qint64 id = add(r);
          // The mortgage is an account, so this line is a transfer that lowers the debt, while the
          // interest line below goes to an ordinary category. Both are negative, like the parent
          // row they add up to.
          splitLine(id, mOut.mortgage, -principal, kNull, d, QStringLiteral("Principal"));
          splitLine(id, mOut.categoryIds[kMortgageInterest], -interest, kNull, d,
                    QStringLiteral("Interest"));
          break;
        }
        case Kind::EuroTransferOut:
          r.account = mOut.checking;
          r.category = mOut.euroChecking;
          r.amount = -cents(uniform(50, 400));
          // Euros per dollar, as the amount is in dollars, the currency of the paying account.
          r.rate = eurPerUsd(d);
          r.status2 = status(d);
          add(r);
          break;
        case Kind::EuroTransferIn:
          r.account = mOut.euroChecking;
          r.category = mOut.checking;
          r.amount = -cents(uniform(50, 300));
          // The opposite direction needs dollars per euro, so the day's rate is inverted and
          // rounded to four places: 0.85 gives 1.1765.
          r.rate = std::round(10000.0 / eurPerUsd(d)) / 10000.0;
          r.status2 = status(d);
          add(r);
          break;
        case Kind::EuroSplit: {
          // A payment abroad: the euros through a transfer line, the fee as an expense.
          const double euros = cents(uniform(20, 300));
          const double fee = cents(uniform(1, 15));
          r.account = mOut.checking;
          r.payee = mBank;
          r.amount = -cents(euros + fee);
          const qint64 id = add(r);
          // The rate belongs to this line alone. In the running balance a line of 100 at 0.85 adds
          // 85 to the euro account. The fee line has no rate and is a plain expense.
          splitLine(id, mOut.euroChecking, -euros, eurPerUsd(d), d);
          splitLine(id, mOut.categoryIds[kBankCharge], -fee, kNull, d);
          break;
        }
        case Kind::EuroIncome:
          r.account = mOut.euroChecking;
          r.payee = mEuroTenant;
          r.category = mOut.categoryIds[kOtherIncome];
          r.amount = cents(uniform(720, 760));
          add(r);
          break;
        case Kind::InterestIncome:
          r.account = chance(0.5) ? mOut.savings : mOut.emergencyFund;
          r.payee = mBank;
          r.category = mOut.categoryIds[kInterestIncome];
          r.amount = cents(uniform(2, 40));
          add(r);
          break;
        case Kind::Dividend:
          // Uses action 2, the dividend kept as cash, so that each quarter has at least one such
          // row while the period and the row limit last.
          investment(r, 2);
          break;
        case Kind::Investment: {
          // Repeated codes act as weights. Of the 19 entries five are buys, three are sales and
          // two are reinvested dividends; the other codes appear once each.
          const int actions[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11};
          investment(r, actions[below(int(std::size(actions)))]);
          break;
        }
        case Kind::LendingRepayment: {
          // The last repayment is cut to what is still owed, so the loan does not go below zero.
          // The test for less than 1 at the top of the loop allows for the small rounding rest.
          const double repaid = cents(std::min(lent, uniform(50, 400)));
          lent -= repaid;
          r.account = mOut.loanToFamily;
          r.payee = mFamily;
          // Entered from the loan's side: a withdrawal there with checking as the category, so
          // checking receives the money.
          r.category = mOut.checking;
          r.amount = -repaid;
          r.status2 = status(d);
          add(r);
          break;
        }
        case Kind::HouseValue:
          r.account = mOut.house;
          r.category = mOut.categoryIds[kOtherIncome];
          // May be negative, and is then stored as a withdrawal: the house can lose value as well.
          r.amount = cents(uniform(-5000, 15000));
          r.memo = QStringLiteral("Revaluation");
          add(r);
          break;
        case Kind::TaxAccrual:
          r.account = mOut.taxesOwed;
          r.payee = mRevenue;
          r.category = mOut.categoryIds[kTaxesFederal];
          // Negative, because the account holds what is owed; each accrual increases the debt.
          r.amount = -cents(uniform(500, 2500));
          add(r);
          break;
        case Kind::OldAccount: {
          const Purchase p = purchase();
          r.account = mOut.closedAccount;
          r.payee = p.payee;
          r.category = p.category;
          r.amount = -p.amount;
          add(r);
          break;
        }
      }
    }
  }

  // One row of the brokerage account by its action code.
  void investment(Row& r, int action) {
    // Security, quantity and fee are drawn for every action, also for those that don't use them in
    // the amount, so the values go into the row's investment columns in all cases.
    const int security = below(int(std::size(kSecurities)));
    const double unit = price(security, r.date);
    const double quantity = 1 + below(40);
    const double fee = chance(0.5) ? 4.95 : 0;
    r.account = mOut.brokerage;
    r.payee = mBroker;
    r.investmentAction = action;
    r.security = security;
    r.quantity = quantity;
    r.unitPrice = unit;
    r.fee = fee;
    switch (action) {
      case 0:  // buy, now and then paid from the bank
        // Ten shares at 40.00 with the fee cost 404.95. The sale below subtracts the fee instead
        // and would bring 395.05.
        r.amount = -cents(quantity * unit + fee);
        if (chance(0.1)) {
          // Paid from the bank: the bank's side loses the amount; this account's cash is untouched.
          r.amount = -r.amount;
          // With the sign turned, track() adds the amount to the brokerage and takes it from
          // checking.
          r.category = mOut.checking;
          r.status2 = status(r.date);
        }
        break;
      case 1:  // sell
        r.amount = cents(quantity * unit - fee);
        break;
      case 5:  // cover short: the shares are bought back, so the cash goes out as for a buy
        r.amount = -cents(quantity * unit + fee);
        break;
      case 4:  // short sell
        r.amount = cents(quantity * unit - fee);
        break;
      case 2:  // dividend kept as cash
      case 3:  // reinvested dividend
        // Two percent of the value of the shares: ten shares at 40.00 pay 8.00.
        r.amount = cents(quantity * unit * 0.02);
        r.category = mOut.categoryIds[kDividends];
        // The cash dividend is left without a category, so just the reinvested one keeps the
        // dividend category.
        if (action == 2) r.category = kNull;
        break;
      case 6:  // cash out to the bank
        r.amount = -cents(uniform(200, 3000));
        r.category = mOut.checking;
        r.status2 = status(r.date);
        // Pure cash movements belong to no security; -1 makes add() store NULL as the investment.
        r.security = -1;
        break;
      case 7:  // cash in from the bank
        r.amount = cents(uniform(500, 5000));
        r.category = mOut.checking;
        r.status2 = status(r.date);
        r.security = -1;
        break;
      case 8:  // miscellaneous income
        r.amount = cents(uniform(1, 50));
        r.category = mOut.categoryIds[kOtherIncome];
        break;
      case 9:  // miscellaneous expense
        r.amount = -cents(uniform(5, 60));
        r.category = mOut.categoryIds[kInvestmentFees];
        break;
      case 10:  // shares in
        r.amount = cents(quantity * unit);
        break;
      case 11:  // shares out
        r.amount = -cents(quantity * unit);
        break;
    }
    add(r);
  }

  // ---- Reminders, budget and the rest
  // ------------------------------------------------------------
  void reminders() {
    // The value lists below must match these sixteen columns by position. Index 1 is the date,
    // which the helper may replace.
    Insert insert(
        mDb, "Reminders",
        {"Description", "ReminderDate", "TransactionReminder", "AccountID", "PayeeID", "CategoryID",
         "Withdrawal", "Deposit", "Repeat", "AutoRecord", "LoanReminder", "LoanAccountID",
         "LoanPaymentsPerYear", "LoanPayment", "LoanInterestCategoryID", "AutoRecordDays"});
    const QString next =
        (mOptions.reminderDate.isValid() ? mOptions.reminderDate : mOptions.lastDay.addDays(5))
            .toString(Qt::ISODate);
    // With a date of their own, the reminders fall due a day apart from it on.
    auto add = [&](QVariantList values) {
      // The number of reminders added so far is the offset in days: the first falls on the given
      // date, the second a day later. The list is passed by value, so it can be changed here.
      if (mOptions.reminderDate.isValid())
        values[1] = mOptions.reminderDate.addDays(mOut.reminderIds.size()).toString(Qt::ISODate);
      mOut.reminderIds.append(insert(values));
    };
    // Month code 0 steps one month; 1 would be every other month.
    add({"Pay day", next, 1, mOut.checking, mEmployer, mOut.salary, kNull, 2600.0, "2,0,1,15", 1, 0,
         kNull, kNull, kNull, kNull, 0});
    // The category is the loan account itself, and the loan columns hold twelve payments a year of
    // 1400, the same sum as the monthly payment in transactions().
    add({"Mortgage", next, 1, mOut.checking, mBank, mOut.mortgage, 1400.0, kNull, "2,0,1", 0, 1,
         mOut.mortgage, 12, 1400.0, mOut.categoryIds[kMortgageInterest], 0});
    add({"Card bill", next, 1, mOut.checking, mBank, mOut.creditCard, 900.0, kNull, "2,0,22", 0, 0,
         kNull, kNull, kNull, kNull, 0});
    add({"Savings", next, 1, mOut.checking, kNull, mOut.savings, 300.0, kNull, "2,0,3", 1, 0, kNull,
         kNull, kNull, kNull, 2});
    add({"Euros home", next, 1, mOut.checking, kNull, mOut.euroChecking, 500.0, kNull, "2,3,28", 0,
         0, kNull, kNull, kNull, kNull, 0});
    // No category of its own, since the two split lines further down carry them; their 120 and 60
    // make up the 180 here.
    add({"Utilities", next, 1, mOut.checking, oneOf(mShopPayees[21]), kNull, 180.0, kNull, "2,0,10",
         0, 0, kNull, kNull, kNull, kNull, 0});
    add({"Renew passport", next, 0, kNull, kNull, kNull, kNull, kNull, "4", 0, 0, kNull, kNull,
         kNull, kNull, 0});
    check(!insert.failed());
    // The utilities reminder is split, with tags on it and on one of its lines.
    const qint64 split = mOut.reminderIds[5];
    // Split lines of a reminder fill the reminder column and leave the transaction column NULL.
    // They bypass splitLine(), so splitCount stays a count of transaction splits.
    mSplits({kNull, split, mOut.categoryIds[12], 120.0, kNull, kNull, kNull, 0});
    // Must be read before the next insert on this connection, which would replace it with the id
    // of the second line.
    const qint64 line = sqlite3_last_insert_rowid(mDb);
    mSplits({kNull, split, mOut.categoryIds[14], 60.0, kNull, kNull, kNull, 0});
    // The first tag hangs on the reminder, the second on its first split line. Neither is added to
    // transactionTagCount.
    mTags({mOut.tagIds[7], kNull, split, kNull});
    mTags({mOut.tagIds[2], kNull, kNull, line});
  }

  void budget() {
    Insert budgets(mDb, "Budgets", {"Name", "UnbudgetedExpenses", "SeparateMonths", "Period"});
    mOut.budgetId = budgets({"Household", 200.0, 0, 0});
    Insert items(mDb, "BudgetItems", {"BudgetID", "CategoryID", "Amount"});
    // Positions in kCategories, for example 7 for rent and 18 for groceries. Each gets a random
    // amount between 30 and 900.
    for (int c : {7, 12, 13, 14, 15, 16, 18, 19, 21, 22, 28, 30, 35, 36, 37})
      items({mOut.budgetId, mOut.categoryIds[c], cents(uniform(30, 900))});
    check(!budgets.failed() && !items.failed());
    // The transfers use fixed amounts and no random draw, so this option does not alter the rows
    // written after it.
    if (!mOptions.budgetTransfers) return;
    Insert transfers(
        mDb, "BudgetTransfers",
        {"BudgetID", "MovementDate", "Amount", "SourceCategoryID", "DestinationCategoryID"});
    // Two months back 50 moves from dining out to groceries; a month later 25 moves from movies to
    // clothing.
    transfers({mOut.budgetId, mOptions.lastDay.addMonths(-2).toString(Qt::ISODate), 50.0,
               mOut.categoryIds[19], mOut.categoryIds[18]});
    transfers({mOut.budgetId, mOptions.lastDay.addMonths(-1).toString(Qt::ISODate), 25.0,
               mOut.categoryIds[30], mOut.categoryIds[35]});
    check(!transfers.failed());
  }

  void extras() {
    // Settings row, a few attachments and import rules, and the accounts' last entry dates.
    const QString updated = mOptions.lastDay.toString(Qt::ISODate) + QStringLiteral(" 18:00:00");
    // The settings are a single row with ID 1. A new-file database already has it, so it is
    // updated there; a bare schema needs the insert.
    if (mOptions.newFileSeed) {
      // The settings row of the new-file seed, with its Number presets.
      execBound(
          "UPDATE Hollenmark SET BudgetId = ?, OverviewExcludeTransfers = 1, LastUpdateDate = ?, "
          "LastAccountId = ? WHERE ID = 1",
          {mOut.budgetId, updated, mOut.checking});
    } else {
      Insert settings(mDb, "Hollenmark",
                      {"ID", "SchemaVersion", "OriginalFilename", "BudgetId", "NumberItems",
                       "OverviewExcludeTransfers", "LastUpdateDate", "LastAccountId"});
      settings({1, Data::kSchemaVersion, "", mOut.budgetId,
                "ATM\nEFT\nDebit\nDeposit\nTransfer\nPayment\n", 1, updated, mOut.checking});
      check(!settings.failed());
    }
    Insert attachments(mDb, "Attachments", {"TransactionID", "Name", "Size", "Data", "AccountID"});
    // The second condition keeps below() from being called with 0 when there are no transactions.
    for (int i = 0; i < mOptions.attachments && mOut.transactionCount > 0; ++i) {
      // Relies on transaction ids running from 1 to transactionCount without gaps.
      const qint64 id = 1 + below(mOut.transactionCount);
      // Between 256 and 2303 bytes of one repeated letter, which changes from a to z with the
      // index. Being a QByteArray, it is stored as a blob.
      const QByteArray data(256 + below(2048), char('a' + i % 26));
      attachments(
          {id, QStringLiteral("receipt-%1.pdf").arg(i), qint64(data.size()), data, mOut.checking});
    }
    Insert filters(mDb, "ImportFilters", {"SearchText", "CategoryID", "PayeeID"});
    // The first twelve kinds of shop, each with its noun in capitals as the search text and its
    // first payee as the match.
    for (int i = 0; i < 12; ++i) {
      const int kind = i % int(std::size(kShops));
      filters({QString::fromLatin1(kShops[kind].noun).toUpper(),
               mOut.categoryIds[kShops[kind].category], mShopPayees[kind].first()});
    }
    check(!attachments.failed() && !filters.failed());
    // Has to follow transactions(). Only rows entered in the account itself count, not transfers
    // that name it as their category. Accounts without rows get NULL, and categories (type 10) are
    // left out.
    exec(
        "UPDATE Accounts SET LastTransactionDate = (SELECT MAX(DATE(TransactionDate)) FROM "
        "Transactions"
        " WHERE Transactions.AccountID = Accounts.ID) WHERE Type <> 10");
  }

  // ---- The richer data of the reports' benchmarks
  // ---------------------------------------------------------
  // Written after everything else from a random stream of its own, so that the rows above stay
  // byte for byte what they are without it, and no transaction is added.
  void richData() {
    // The XOR gives a stream that differs from mRng's but still follows from the seed, so the
    // extra data is repeatable too. The helpers that draw take this generator as a parameter and
    // should not call below() or oneOf(), which use mRng.
    QRandomGenerator rng(mOptions.seed ^ 0x5EC0DA7Au);
    priceHistories();
    richReminders(rng);
    richBudgets(rng);
    richTags(rng);
    foreignAccounts();
  }

  // Weekly prices from the first day on, newest last: "YYYY-MM-DD=price;" entries.
  void priceHistories() {
    // The prices come from price(), so the history fits the unit prices in the transactions. The
    // last day is not in the text; its price is in the row's own price column. For security 0 the
    // first entry ends in "=40.00;".
    for (int i = 0; i < int(std::size(kSecurities)); ++i) {
      QString history;
      for (QDate d = mFirstDay; d < mOptions.lastDay; d = d.addDays(7))
        history += d.toString(Qt::ISODate) + QLatin1Char('=') +
                   QString::number(price(i, d), 'f', 2) + QLatin1Char(';');
      execBound("UPDATE Investments SET PriceHistory = ? WHERE ID = ?",
                {history, mOut.investmentIds[i]});
    }
  }

  // One reminder of every recurrence the program knows, some recorded automatically, two loans,
  // a transfer and a split one, a few with an end date.
  void richReminders(QRandomGenerator& rng) {
    Insert insert(mDb, "Reminders",
                  {"Description", "ReminderDate", "TransactionReminder", "AccountID", "PayeeID",
                   "CategoryID", "Withdrawal", "Deposit", "Repeat", "AutoRecord", "LoanReminder",
                   "LoanAccountID", "LoanPaymentsPerYear", "LoanPayment", "LoanInterestCategoryID",
                   "AutoRecordDays", "EndDate", "Memo", "Number"});
    const QDate base =
        mOptions.reminderDate.isValid() ? mOptions.reminderDate : mOptions.lastDay.addDays(5);
    // Like oneOf(), but on the separate stream. The remainder keeps any shop number inside the
    // list.
    auto payee = [&](int shop) {
      const QList<qint64>& list = mShopPayees[shop % mShopPayees.size()];
      return list[int(rng.bounded(int(list.size())))];
    };
    // An even spread, unlike amount(), which favours small values.
    auto money = [&](double low, double high) {
      return cents(low + rng.generateDouble() * (high - low));
    };
    // One line of the table below. shop and category are positions in kShops and kCategories, and
    // the description puts the repeat code in words, so the two have to be changed together.
    struct Seed {
      const char* description;
      const char* repeat;
      int shop;  // -1: no payee
      int category;
      // Sets the automatic flag and also a value of 3 for AutoRecordDays; the others get 0 for
      // both.
      bool automatic;
      int endMonths;  // 0: no end
    };
    const Seed seeds[] = {
        {"Pet food", "0,14", 0, kGroceries, false, 0},
        {"Water delivery", "0,10", 21, 14, true, 0},
        {"Gym on Mondays and Thursdays", "1,0,2,5", 3, 28, false, 0},
        {"Cleaner on Fridays", "1,0,6", 4, 12, true, 18},
        {"Book club, second Tuesday", "1,2,3", 5, 30, false, 0},
        {"Council meeting, last Wednesday", "1,6,4", 6, 35, false, 0},
        {"Rent share on the 1st and 15th", "2,0,1,15", 7, 7, true, 0},
        {"Phone bill on the last day", "2,0,32", 21, 13, false, 0},
        {"Water rates every two months", "2,1,20", 21, 14, false, 24},
        {"Car insurance each quarter", "2,2,5", 8, 16, false, 0},
        {"Property tax twice a year", "2,4,1", 9, 21, false, 0},
        {"Domain renewal", "3", 10, 36, true, 0},
        {"Dentist appointment", "4", 11, 22, false, 0},
    };
    int offset = 0;
    qint64 rent = 0;
    for (const Seed& r : seeds) {
      // Spreads the due dates over nine days; the tenth reminder is back on the base date.
      const QDate date = base.addDays(offset++ % 9);
      // Counted from the reminder's own date and not from the base date.
      const QVariant end =
          r.endMonths ? QVariant(date.addMonths(r.endMonths).toString(Qt::ISODate)) : kNull;
      mOut.reminderIds.append(
          insert({r.description, date.toString(Qt::ISODate), 1, mOut.checking,
                  r.shop < 0 ? kNull : QVariant(payee(r.shop)), mOut.categoryIds[r.category],
                  money(15, 400), kNull, r.repeat, r.automatic ? 1 : 0, 0, kNull, kNull, kNull,
                  kNull, r.automatic ? 3 : 0, end, kNull, kNull}));
      // Remembers the rent share for its split lines at the end of this method. It is found by its
      // repeat code, which occurs once in the table; the comparison is by content, not by pointer.
      if (QLatin1String(r.repeat) == QLatin1String("2,0,1,15")) rent = mOut.reminderIds.last();
    }
    // A transfer to savings every week, recorded automatically, and a deposit each fortnight.
    mOut.reminderIds.append(insert({"Weekly saving", base.toString(Qt::ISODate), 1, mOut.checking,
                                    kNull, mOut.savings, 75.0, kNull, "1,0,6", 1, 0, kNull, kNull,
                                    kNull, kNull, 0, kNull, "Round-up", kNull}));
    mOut.reminderIds.append(
        insert({"Freelance invoice", base.addDays(3).toString(Qt::ISODate), 1, mOut.checking,
                mEmployer, mOut.categoryIds[kOtherIncome], kNull, money(400, 900), "0,14", 0, 0,
                kNull, kNull, kNull, kNull, 0, kNull, kNull, "INV"}));
    // Loans: the family loan's repayments come in; the card's instalment plan goes out.
    mOut.reminderIds.append(
        insert({"Sam repays", base.addDays(1).toString(Qt::ISODate), 1, mOut.checking, mFamily,
                mOut.loanToFamily, kNull, 250.0, "2,0,28", 0, 1, mOut.loanToFamily, 12, 250.0,
                mOut.categoryIds[kOtherIncome], 0, kNull, kNull, kNull}));
    // The same loan as the monthly mortgage reminder, but as 26 payments of 700, which makes 18200
    // a year against 16800.
    mOut.reminderIds.append(
        insert({"Mortgage, fortnightly", base.addDays(2).toString(Qt::ISODate), 1, mOut.checking,
                mBank, mOut.mortgage, 700.0, kNull, "0,14", 1, 1, mOut.mortgage, 26, 700.0,
                mOut.categoryIds[kMortgageInterest], 1, kNull, kNull, kNull}));
    // A note-only reminder (no transaction) every year.
    mOut.reminderIds.append(
        insert({"Check the smoke alarms", base.toString(Qt::ISODate), 0, kNull, kNull, kNull, kNull,
                kNull, "3", 0, 0, kNull, kNull, kNull, kNull, 0, kNull, kNull, kNull}));
    check(!insert.failed());
    // The rent share is split between two categories.
    mSplits({kNull, rent, mOut.categoryIds[7], 600.0, kNull, kNull, kNull, 0});
    mSplits({kNull, rent, mOut.categoryIds[14], 40.0, kNull, kNull, kNull, 0});
  }

  // A monthly budget with its own amount per month that rolls over, with transfers between its
  // categories, and an annual one; both over every expense category.
  void richBudgets(QRandomGenerator& rng) {
    Insert budgets(mDb, "Budgets",
                   {"Name", "UnbudgetedExpenses", "SeparateMonths", "Period", "RolloverStartDate",
                    "Notes", "ExcludeAccounts"});
    // Separate amounts per month are switched on, and the rollover starts on 1 January of the year
    // before the last day.
    const qint64 monthly = budgets({"Monthly with rollover", 150.0, 1, 0,
                                    QDate(mOptions.lastDay.year() - 1, 1, 1).toString(Qt::ISODate),
                                    "Carries what is left over into the next month.", QString()});
    // One amount for the whole year. The closed account is left out of it, and its id is stored as
    // text.
    const qint64 annual = budgets(
        {"Annual plan", 2000.0, 0, 3, kNull, QString(), QString::number(mOut.closedAccount)});
    // Starts with the budget made by budget(), which therefore has to run before this.
    mOut.budgetIds = {mOut.budgetId, monthly, annual};
    QStringList columns = {"BudgetID", "CategoryID", "Amount"};
    // The first month uses the plain Amount column, the others Amount2 to Amount12. With the two
    // ids that makes 14 columns, matching the 14 values put together below.
    for (int m = 2; m <= 12; ++m) columns.append(QStringLiteral("Amount%1").arg(m));
    Insert items(mDb, "BudgetItems", columns);
    Insert annualItems(mDb, "BudgetItems", {"BudgetID", "CategoryID", "Amount"});
    // Positions in kCategories, not ids. Parent categories such as Food are included along with
    // their children.
    QList<int> expenses;
    for (int i = 0; i < int(std::size(kCategories)); ++i)
      if (kCategories[i].expense) expenses.append(i);
    for (int c : expenses) {
      // Between 20 and 620 a month. The monthly budget varies this by up to 20 % either way, and
      // the annual one takes twelve times the figure: 100 gives months from 80 to 120 and a year
      // of 1200.
      const double typical = cents(20 + rng.generateDouble() * 600);
      QVariantList values = {monthly, mOut.categoryIds[c]};
      for (int m = 1; m <= 12; ++m)
        values.append(cents(typical * (0.8 + 0.4 * rng.generateDouble())));
      items(values);
      annualItems({annual, mOut.categoryIds[c], cents(typical * 12)});
    }
    check(!budgets.failed() && !items.failed() && !annualItems.failed());
    Insert transfers(
        mDb, "BudgetTransfers",
        {"BudgetID", "MovementDate", "Amount", "SourceCategoryID", "DestinationCategoryID"});
    // One transfer for each of the twelve months before the last day.
    for (int month = 1; month <= 12; ++month) {
      const int from = expenses[int(rng.bounded(int(expenses.size())))];
      int to = expenses[int(rng.bounded(int(expenses.size())))];
      // A transfer needs two different categories. If both draws agree, the next one in the list
      // is taken, wrapping round at the end.
      if (to == from) to = expenses[(expenses.indexOf(from) + 1) % expenses.size()];
      transfers({monthly, mOptions.lastDay.addMonths(-month).toString(Qt::ISODate),
                 cents(10 + rng.generateDouble() * 90), mOut.categoryIds[from],
                 mOut.categoryIds[to]});
    }
    check(!transfers.failed());
  }

  // One transaction in twenty gets a tag it does not have yet.
  void richTags(QRandomGenerator& rng) {
    // The pairs written so far, so that a transaction does not get the same tag twice. The query
    // has a block of its own and is finalized before new rows go into the table it reads.
    QSet<QPair<qint64, qint64>> existing;
    {
      Statement pairs(mDb,
                      "SELECT TagID, TransactionID FROM TransactionTags "
                      "WHERE TransactionID IS NOT NULL",
                      {});
      while (pairs.step())
        existing.insert(
            {sqlite3_column_int64(pairs.get(), 0), sqlite3_column_int64(pairs.get(), 1)});
      check(!pairs.failed());
    }
    // The fixed order matters: one number is drawn per row, so another order would choose other
    // transactions for the same seed.
    Statement ids(mDb, "SELECT ID FROM Transactions ORDER BY ID", {});
    QList<qint64> chosen;
    while (ids.step())
      if (rng.bounded(20) == 0) chosen.append(sqlite3_column_int64(ids.get(), 0));
    check(!ids.failed());
    // The ids are collected first and the tags written after the query has run to its end.
    for (qint64 id : chosen) {
      const qint64 tag = mOut.tagIds[int(rng.bounded(int(mOut.tagIds.size())))];
      // Skipped without a second try, so slightly fewer than one in twenty end up with a new tag.
      if (existing.contains({tag, id})) continue;
      existing.insert({tag, id});
      mTags({tag, id, kNull, kNull});
      ++mOut.transactionTagCount;
    }
  }

  // Accounts in the pound and the yen (their rates are in the currency table), without rows.
  void foreignAccounts() {
    // Both currencies must be there already, either from currencies() or from the new-file
    // database; otherwise the run fails.
    const qint64 gbp = idOf("SELECT ID FROM Currencies WHERE Code = 'GBP'");
    const qint64 jpy = idOf("SELECT ID FROM Currencies WHERE Code = 'JPY'");
    check(gbp > 0 && jpy > 0);
    Insert insert(mDb, "Accounts",
                  {"Name", "Type", "InitialBalance", "CurrencyID", "Closed", "IncludeInCashFlow"});
    mOut.foreignAccountIds = {insert({"Pound savings", 0, 4200.00, gbp, 0, 1}),
                              insert({"Yen travel cash", 2, 85000.0, jpy, 0, 1})};
    // These accounts join the list late and are not in mAccounts or mBalance, which matter only
    // while transactions are being written.
    mOut.accountIds.append(mOut.foreignAccountIds);
    check(!insert.failed());
  }

  // Borrowed from the caller, which opens and closes the connection.
  sqlite3* mDb;
  // References, so the options and the result must outlive the generator.
  const DataGeneratorOptions& mOptions;
  GeneratedDataFile& mOut;
  // The main random stream. Its state after each step determines the values of the next.
  QRandomGenerator mRng;
  QDate mFirstDay;
  // Prepared with the object and finalized with it, which is why the callers end the object's
  // scope before they commit.
  Insert mTransactions;
  Insert mSplits;
  Insert mTags;
  bool mFailed = false;
  // Parallel to kShops: entry k holds the six payees of shop k.
  QList<QList<qint64>> mShopPayees;
  QSet<qint64> mAccounts;
  QHash<qint64, double> mBalance;
  qint64 mEmployer = 0, mBank = 0, mBroker = 0, mRevenue = 0, mFamily = 0, mEuroTenant = 0;
};

}  // namespace

namespace {

// The new-file seed: the program's own new file, its default categories added, then the
// generator's rows, all of the latter in one transaction.
GeneratedDataFile generateFromNewFile(const QString& path, const DataGeneratorOptions& options) {
  GeneratedDataFile out;
  // Without a database there is nothing to clean up, and the empty result goes back with no path
  // set.
  std::unique_ptr<Data::CWDatabase> db = Data::CWDatabase::CreateNewDatabase(path);
  if (!db) return out;
  bool ok = false;
  try {
    db->BeginTransactionSafe();
    // Must come before the generator, which looks for these categories and inserts just those it
    // can't find.
    db->AddDefaultCategories();
    {
      // The generator's statements must be finalized before the commit.
      Generator generator(db->handle(), options, out);
      ok = generator.run();
    }
    if (ok)
      db->CommitTransactionSafe();
    else
      db->RollbackTransactionSafe();
  } catch (const Data::CWDatabaseException&) {
    // Needed because the commit itself may throw after run() has succeeded.
    ok = false;
  }
  // Done after the commit, on the finished file, and only when a key was given. A failure here
  // counts like a failed run.
  if (ok && !options.key.isEmpty()) ok = db->Encrypt(options.key);
  // Closed before the file is removed, since some platforms refuse to delete an open file.
  db->Close();
  if (!ok) {
    QFile::remove(path);
    // A fresh result, so that no ids from the rolled back rows reach the caller.
    return GeneratedDataFile();
  }
  // Set only on success, which lets the caller tell a finished file from a failure.
  out.path = path;
  return out;
}

}  // namespace

GeneratedDataFile generateDataFile(const QString& path, const DataGeneratorOptions& options) {
  GeneratedDataFile out;
  // An existing file of that name is replaced, whichever of the two ways is taken.
  QFile::remove(path);
  if (options.newFileSeed) return generateFromNewFile(path, options);
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(path);
  // The key is set before the file is created, whereas the new-file way encrypts at the end.
  db.setEncryptionKey(options.key);
  if (!db.CreateDatabaseFile()) return out;
  // Tables first, then the indexes on them, and all of it before the Generator, whose constructor
  // prepares inserts into these tables.
  for (const QString& sql : Data::schemaCreateTableStatements()) db.SQLExecute(sql);
  db.SQLExecute(Data::schemaIndexStatement());
  for (const QString& sql : Data::schemaLookupIndexStatements()) db.SQLExecute(sql);
  if (db.Error()) return out;
  // One transaction around all rows spares SQLite a commit per insert and allows a failed run to
  // be undone as a whole.
  db.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
  bool ok = false;
  {
    // The generator's statements must be finalized before the commit.
    Generator generator(db.handle(), options, out);
    ok = generator.run();
  }
  db.SQLExecute(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
  // Also catches a failed commit. As above, the ids gathered so far are dropped and an empty
  // result is returned.
  if (!ok || db.Error()) return GeneratedDataFile();
  db.Close();
  out.path = path;
  return out;
}

}  // namespace Bench
