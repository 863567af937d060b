// Account figures over small data files: every account type, holdings, credit, currencies
// (foreign, without a row, without a rate), sub-accounts and the as-of day.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLocale>
#include <cstring>
#include <optional>
#include <vector>

#include "TestSupport.h"
#include "data/CWDatabase.h"
#include "data/Holdings.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/AccountFigures.h"

namespace {

using Platform::Currency;
using UI::AccountFigures;

// Checks the figures AccountFigures works out by writing rows straight into a new data file and
// reading them back. The fixture pins the clock, the locale and the preferences and puts in four
// known currencies; its helpers add accounts, transactions, securities and shares. A test writes
// its rows and sets the preferences first, then builds an AccountFigures over the same database
// and compares its answers with numbers worked out by hand. Where rows or currencies change later
// on, a new object is built to read them.
Currency money(double v) { return Currency::fromDouble(v); }

// GoogleTest makes a new fixture object for each test, so the database and the row IDs do not
// carry over from one test to the next.
class AccountFiguresTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Preferences::ResetAllToDefaults();
    // Format takes its grouping and decimal signs from the default locale, so texts such as "$
    // -1,234.50" hold only with this one set.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Fixes today as 14 March 2025, so that yesterday and tomorrow in the tests are 13 and 15
    // March whatever day they run on.
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("figures.cwd")));
    // A fatal failure leaves SetUp here, before the statements below would go through a null db,
    // and the test body is not run.
    ASSERT_TRUE(db);
    // Empties the table so that the four rows below are the only currencies and usd the only base
    // one.
    exec(QStringLiteral("DELETE FROM Currencies"));
    // A rate is the number of units that make one unit of the base currency: at rate 2, 300.00 in
    // eur are 150.00 in usd.
    usd = addCurrency(QStringLiteral("USD"), QStringLiteral("$"), QString(), 2, 1, true);
    eur = addCurrency(QStringLiteral("EUR"), QString(), QStringLiteral("EUR"), 2, 2, false);
    jpy = addCurrency(QStringLiteral("JPY"), QStringLiteral("Y"), QString(), 0, 150, false);
    // A rate of 0 means that none is known. Conversions then count it as 1, which keeps them from
    // dividing by zero.
    noRate = addCurrency(QStringLiteral("XNR"), QString(), QStringLiteral("XNR"), 2, 0, false);
  }
  void TearDown() override {
    // Destroys the database while the base class is still set up; left to the member's destructor,
    // it would outlive IsolatedTest::TearDown.
    db.reset();
    // The default locale belongs to the whole process, so it has to be put back for tests that run
    // after this one.
    QLocale::setDefault(QLocale::system());
    Preferences::ResetAllToDefaults();
    IsolatedTest::TearDown();
  }

  // Binds params to the ? marks in their order. It gives nothing back, so a helper that needs the
  // new row's ID asks LastRowID right after.
  void exec(const QString& sql, const QVariantList& params = {}) {
    db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
  }
  // Name and Code get the same text. The rate is a QVariant so that a test can store NULL, a
  // different case from a stored 0.
  qint64 addCurrency(const QString& code, const QString& prefix, const QString& suffix,
                     int decimals, QVariant rate, bool base) {
    exec(QStringLiteral("INSERT INTO Currencies (Name, Code, Prefix, Suffix, Decimals, Rate,"
                        " BaseCurrency) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {code, code, prefix, suffix, decimals, rate, base ? 1 : 0});
    return db->LastRowID();
  }
  // An empty parent makes a top-level account. The type decides which figures apply: in these
  // tests 6 has holdings, 1 can have remaining credit and 10 is a category.
  qint64 addAccount(const QString& name, int type, double initial, qint64 currency,
                    QVariant parent = {}, bool closed = false, double creditLimit = 0) {
    exec(QStringLiteral("INSERT INTO Accounts (Name, Type, InitialBalance, CurrencyID,"
                        " ParentCategoryID, Closed, CreditLimit) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {name, type, initial, currency, parent, closed ? 1 : 0, creditLimit});
    return db->LastRowID();
  }
  // Writes the day with a midnight time behind it, while addShares writes the bare date, so the
  // figures are read from both forms. Status 1 makes the row count as cleared; 0 leaves it
  // uncleared.
  void addRow(qint64 account, const QDate& date, double deposit, double withdrawal,
              int status = 0) {
    exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Deposit,"
                        " Withdrawal, Status) VALUES (?, ?, ?, ?, ?)"),
         {account, date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), deposit, withdrawal,
          status});
  }
  // An empty price is stored as NULL: the security exists, but its shares are worth nothing.
  qint64 addSecurity(QVariant price) {
    exec(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES ('Fund', ?)"), {price});
    return db->LastRowID();
  }
  // Actions 0 and 3 add shares, 1 and 4 take them away, and 2 leaves the quantity alone. Deposit
  // and Withdrawal are not set, so these rows move shares and no cash.
  void addShares(qint64 account, qint64 security, QVariant action, double quantity,
                 const QDate& date = QDate(2025, 1, 2)) {
    exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate,"
                        " InvestmentTransaction, InvestmentID, InvestmentAction,"
                        " InvestmentQuantity) VALUES (?, ?, 1, ?, ?, ?)"),
         {account, date.toString(Qt::ISODate), security, action, quantity});
  }

  // Stays null if the file could not be made; the reset in TearDown accepts that.
  std::unique_ptr<Data::CWDatabase> db;
  qint64 usd = 0, eur = 0, jpy = 0, noRate = 0;
};

}  // namespace

// Gives an account of each type from 0 to 6 the same three rows and reads them with and without a
// day. For Bank that is 100 + 10 - 3 - 1 = 106 with no day, and 109 as of today, when tomorrow's
// 3.00 is left out.
TEST_F(AccountFiguresTest, balancesOfEveryTypeFollowTheAsOfDay) {
  const QDate today = Platform::Clock::today();
  struct Case {
    const char* name;
    int type;
    double initial;
  };
  const Case cases[] = {{"Bank", 0, 100},   {"Card", 1, -20}, {"Cash", 2, 5},   {"Loan", 3, -900},
                        {"House", 4, 1000}, {"Owed", 5, -50}, {"Broker", 6, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 id = addAccount(QString::fromLatin1(c.name), c.type, c.initial, usd);
    addRow(id, today, 10, 0, 1);          // cleared, today
    addRow(id, today.addDays(1), 0, 3);   // tomorrow
    addRow(id, today.addDays(-1), 0, 1);  // uncleared, yesterday

    // Has to be set before the object is built, which takes its day from the preference: AsOf is
    // invalid here and today further down.
    Preferences::ShowTodaysBalance = false;
    AccountFigures all(*db);
    EXPECT_FALSE(all.AsOf().isValid());
    EXPECT_EQ(all.Balance(id), money(c.initial + 10 - 3 - 1));
    // Just the row with status 1 counts, so yesterday's withdrawal is left out although its day
    // has passed.
    EXPECT_EQ(all.ClearedBalance(id), money(c.initial + 10));
    EXPECT_EQ(all.ShownBalance(id), money(c.initial + 6));  // no holdings

    Preferences::ShowTodaysBalance = true;
    AccountFigures now(*db);
    EXPECT_EQ(now.AsOf(), today);
    EXPECT_EQ(now.Balance(id), money(c.initial + 10 - 1));
    // An invalid date given with the call overrides the object's own day, so tomorrow's withdrawal
    // counts again.
    EXPECT_EQ(now.Balance(id, QDate()), money(c.initial + 6));
  }
}

// Reads the figures after ReadEveryBalance has fetched them together. The transfer and the
// purchase matter here because one row then changes the figures of two accounts.
TEST_F(AccountFiguresTest, everyBalanceReadAtOnceIsEachAccountsFigureAsOfItsDay) {
  const QDate today = Platform::Clock::today();
  QList<std::pair<qint64, double>> accounts;
  // Naming std::pair in the first element lets the compiler deduce the list's type; the bare
  // braces after it are converted to that same pair of int and double.
  for (const auto& [type, initial] : {std::pair{0, 100.0}, {1, -20.0}, {3, -900.0}, {6, 10.0}}) {
    const qint64 id = addAccount(QStringLiteral("Account"), type, initial, usd);
    addRow(id, today, 10, 0, 1);          // cleared, today
    addRow(id, today.addDays(1), 0, 3);   // tomorrow
    addRow(id, today.addDays(-1), 0, 1);  // uncleared, yesterday
    accounts.append({id, initial});
  }
  // A transfer of 2.00 from the first account into the second, cleared there, today.
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                      "Withdrawal, Status, Status2) VALUES (?, ?, ?, 2, 0, 1)"),
       {accounts[0].first, today.toString(Qt::ISODate), accounts[1].first});
  // A category is a row of the Accounts table, so its ID goes into CategoryID just as the
  // receiving account's ID does in a transfer.
  const qint64 category = addAccount(QStringLiteral("Food"), 10, 0, usd);
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                      "Withdrawal) VALUES (?, ?, ?, 4)"),
       {accounts[2].first, today.toString(Qt::ISODate), category});

  // What the transfer and the purchase change, by account: the giver loses 2, the receiver gains
  // 2, the buyer loses 4. The first account thus stands at 100 + 10 - 1 - 2 = 107 as of today and
  // at 104 with no day.
  const auto moved = [&](qsizetype i) { return i == 0 ? -2.0 : i == 1 ? 2.0 : i == 2 ? -4.0 : 0; };
  for (const bool todays : {false, true}) {
    SCOPED_TRACE(todays);
    Preferences::ShowTodaysBalance = todays;
    AccountFigures figures(*db);
    figures.ReadEveryBalance();
    for (qsizetype i = 0; i < accounts.size(); ++i) {
      const auto [id, initial] = accounts[i];
      SCOPED_TRACE(id);
      // Tomorrow's 3.00 counts only with no day.
      EXPECT_EQ(figures.Balance(id), money(initial + 10 - 1 - (todays ? 0 : 3) + moved(i)));
      // Status speaks for the row's own account and Status2 for the one receiving the transfer.
      // Here Status2 alone is 1, so the receiver's cleared figure gains 2 while the giver's loses
      // nothing.
      EXPECT_EQ(figures.ClearedBalance(id), money(initial + 10 + (i == 1 ? 2 : 0)));
      // Another day, and a category, are still looked up on their own.
      EXPECT_EQ(figures.Balance(id, today.addDays(-1)), money(initial - 1));
    }
    // A withdrawal booked to a category raises that category's balance, so the 4.00 reads as a
    // positive figure.
    EXPECT_EQ(figures.Balance(category), money(4));
  }
}

TEST_F(AccountFiguresTest, holdingsByActionAtTheCurrentPrice) {
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 100, usd);
  const qint64 priced = addSecurity(12.5);
  const qint64 unpriced = addSecurity(QVariant());
  addShares(broker, priced, 0, 10);          // bought
  addShares(broker, priced, 1, 4);           // sold
  addShares(broker, priced, 2, 99);          // dividend: no change
  addShares(broker, priced, QVariant(), 2);  // no action reads as a purchase
  addShares(broker, unpriced, 0, 50);        // no price: 0
  addShares(broker, 999, 0, 50);             // security gone: 0
  // Dated tomorrow, still counted while balances stop at today.
  addShares(broker, priced, 3, 1, Platform::Clock::today().addDays(1));
  Preferences::ShowTodaysBalance = true;
  AccountFigures f(*db);
  // Nine shares at 12.5 make 112.5. The unpriced and the missing security add nothing and do not
  // spoil the sum, and the shown balance puts the cash of 100 on top.
  EXPECT_EQ(f.Holdings(broker), money((10 - 4 + 2 + 1) * 12.5));
  EXPECT_EQ(f.ShownBalance(broker), money(100 + 112.5));

  // More shares out than in gives a negative value; other types have none.
  const qint64 shorted = addAccount(QStringLiteral("Short"), 6, 0, usd);
  // Three shares go out with none bought before: -3 × 12.5 = -37.5, not cut off at zero.
  addShares(shorted, priced, 4, 3);
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 0, usd);
  // The bank account gets a share row as well, so its empty holdings below come from its type and
  // not from a lack of rows.
  addShares(bank, priced, 0, 3);
  // Built after the two accounts were added; f dates from before they existed.
  AccountFigures g(*db);
  EXPECT_EQ(g.Holdings(shorted), money(-37.5));
  EXPECT_EQ(g.Holdings(bank), Currency());
  EXPECT_EQ(g.ShownBalance(bank), Currency());
}

// An investment account's rows lie all over a large file: its holdings are read from an index
// alone, or the page cache would keep most of the file's pages, with or without a day.
TEST_F(AccountFiguresTest, holdingsAreReadFromTheirIndexAlone) {
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 0, usd);
  const qint64 fund = addSecurity(2.5);
  addShares(broker, fund, 0, 4);
  addShares(broker, fund, 0, 2, QDate(2025, 2, 3));
  QStringList statements;
  // Collects the statements as SQLite runs them. The expanded text has the bound values written
  // in, so it can be run again below behind EXPLAIN QUERY PLAN without any parameters.
  sqlite3_trace_v2(
      db->handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* out, void* statement, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        // Keeps the holdings statement and drops the rest. The expansion can come back null when
        // memory or a length limit runs out, hence the check before strstr.
        if (sql && std::strstr(sql, "cw_holdings_sum"))
          static_cast<QStringList*>(out)->append(QString::fromUtf8(sql));
        // The text belongs to the caller and is freed whether it was kept or not; the list has its
        // own copy, and sqlite3_free accepts null.
        sqlite3_free(sql);
        return 0;
      },
      &statements);
  // Six shares at 2.5 are 15. As of 31 January the two bought in February are left out, which
  // gives 10.
  EXPECT_EQ(Data::GetHoldingsValue(*db, broker), money(15));
  EXPECT_EQ(Data::GetHoldingsValue(*db, broker, QDate(2025, 1, 31)), money(10));
  // Tracing has to stop before the plans are read: their statements contain the same marker and
  // would be appended to the list while the loop walks it.
  sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
  ASSERT_EQ(statements.size(), 2);
  for (const QString& sql : statements) {
    // A query plan comes back as rows, one to a step, whose text is in the column "detail".
    auto plan = db->SQLSelectSafe(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList steps;
    for (; !plan->AfterLastRow(); plan->MoveNext())
      steps << plan->Field(QStringLiteral("detail")).StringValue();
    // COVERING means that the values come from the index entries themselves, with no visit to the
    // table's own pages.
    EXPECT_TRUE(steps.contains(
        QStringLiteral("SEARCH t USING COVERING INDEX Transactions_Holdings (AccountID=?)")))
        << steps.join(u'\n').toStdString();
  }
}

// The sidebar, its balances and the net worth read the same holdings as a file opens; each read
// after a change shows it, whether this connection made it or another one did.
TEST_F(AccountFiguresTest, holdingsReadAgainShowEveryChangeSinceTheLastRead) {
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 0, usd);
  const qint64 fund = addSecurity(10);
  addShares(broker, fund, 0, 3);
  // Builds a new object for each read, so a figure left over from an earlier read could only come
  // from something that outlives the object.
  const auto read = [&] { return AccountFigures(*db).Holdings(broker); };
  EXPECT_EQ(read(), money(30));
  EXPECT_EQ(read(), money(30));
  // Three shares at the new price of 12 are 36; selling one leaves 2 × 12 = 24.
  exec(QStringLiteral("UPDATE Investments SET Price = 12 WHERE ID = ?"), {fund});
  EXPECT_EQ(read(), money(36));
  addShares(broker, fund, 1, 1);
  EXPECT_EQ(read(), money(24));
  // A second connection to the same file. Its update does not pass through db, so no call made on
  // db tells that the price is now 20.
  Platform::SQLiteDatabase other;
  other.setDatabaseFile(db->DatabaseFile());
  ASSERT_TRUE(other.Connect());
  other.SQLExecute(QStringLiteral("UPDATE Investments SET Price = 20"));
  EXPECT_EQ(read(), money(40));
  // A day's holdings are their own.
  EXPECT_EQ(Data::GetHoldingsValue(*db, broker, QDate(2024, 12, 31)), Currency());
  // The dated read in between gave 0, as it lies before the first purchase, and must not take the
  // place of the figure without a day.
  EXPECT_EQ(read(), money(40));
}

// Shows that rounding is done row by row. Adding the shares first would give 0.99999 × 1.0001,
// rounded to 1.0001, one ten-thousandth less than the three rounded rows. fromCount takes
// ten-thousandths, so 10002 stands for 1.0002.
TEST_F(AccountFiguresTest, holdingsKeepFourDecimalsAfterEveryRow) {
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 0, usd);
  const qint64 fund = addSecurity(1.00005);  // held as 1.0001
  for (int i = 0; i < 3; ++i) addShares(broker, fund, 0, 0.33333);
  AccountFigures f(*db);
  // Each row: 0.33333 × 1.0001 = 0.333363... → 0.3334; three rows 1.0002 (not 1.0001).
  EXPECT_EQ(f.Holdings(broker), Currency::fromCount(10002));
}

// Follows an overflow from one figure to the next. Holdings go into the shown balance and the
// worth, so when they have no value the other two have none either, while either of those can also
// overflow by itself.
TEST_F(AccountFiguresTest, holdingsBeyondTheMoneyTypeAreNoFigureAndSayWhatTheTypeHolds) {
  // The type holds 922,337,203,685,477.5807; each case's value is worked out by hand.
  const qint64 half = addCurrency(QStringLiteral("XHF"), QString(), QString(), 2, 0.5, false);
  struct Row {
    QVariant action;
    double quantity;
  };
  struct Case {
    const char* name;
    double price;
    std::vector<Row> rows;
    double cash;
    qint64 currency;
    std::optional<double> holdings, shown, worth;  // nothing: beyond the type
    bool below = false;                            // beyond the type's lower end
  };
  const std::optional<double> beyond;
  // The limit is about 922e12. Two shares at 500e12 pass it; 900e12 fits until 100e12 in cash is
  // added; 600e12 fits until the rate of 0.5 makes it 1,200e12 in the base currency; and 2 ×
  // 461e12 = 922e12 stays just inside.
  const Case cases[] = {
      {"a product past the top", 500e12, {{0, 2}}, 0, usd, beyond, beyond, beyond},
      {"a product past the bottom", 500e12, {{1, 2}}, 0, usd, beyond, beyond, beyond, true},
      {"a negative price past the bottom", -1e308, {{0, 1}}, 0, usd, beyond, beyond, beyond, true},
      {"two sales that fit, their sum does not",
       500e12,
       {{1, 1}, {4, 1}},
       0,
       usd,
       beyond,
       beyond,
       beyond,
       true},
      {"two rows that fit, their sum does not",
       500e12,
       {{0, 1}, {3, 1}},
       0,
       usd,
       beyond,
       beyond,
       beyond},
      {"a price the type cannot hold", 1e308, {{0, 0.5}}, 0, usd, beyond, beyond, beyond},
      {"holdings that fit, with the cash they do not",
       900e12,
       {{0, 1}},
       100e12,
       usd,
       900e12,
       beyond,
       beyond},
      {"a worth that fits until the base rate doubles it",
       300e12,
       {{0, 2}},
       0,
       half,
       600e12,
       600e12,
       beyond},
      {"just inside", 461e12, {{0, 2}}, 0, usd, 922e12, 922e12, 922e12},
  };
  for (const Case& c : cases) {
    const qint64 broker = addAccount(QStringLiteral("Broker"), 6, c.cash, c.currency);
    const qint64 fund = addSecurity(c.price);
    for (const Row& r : c.rows) addShares(broker, fund, r.action, r.quantity);
    AccountFigures f(*db);
    // Turns the expected double into an optional Currency, so that one comparison covers both a
    // figure and its absence.
    const auto expected = [](const std::optional<double>& v) {
      return v ? std::optional<Currency>(money(*v)) : std::nullopt;
    };
    EXPECT_EQ(f.Holdings(broker), expected(c.holdings)) << c.name;
    EXPECT_EQ(f.ShownBalance(broker), expected(c.shown)) << c.name;
    // Takes the balance and the holdings separately, not the shown balance, so holdings without a
    // value have to be passed on as such.
    const std::optional<Currency> worth =
        f.WorthInBaseCurrency(broker, f.Balance(broker), f.Holdings(broker));
    EXPECT_EQ(worth, expected(c.worth)) << c.name;
    if (!c.shown) {
      // A figure that does not fit is printed as the end it passed, without the fraction: the
      // limit of 922,337,203,685,477.5807 loses its last four digits.
      EXPECT_EQ(f.Format(broker, f.ShownBalance(broker)),
                c.below ? QStringLiteral("< -922,337,203,685,477")
                        : QStringLiteral("> 922,337,203,685,477"))
          << c.name;
    }
    if (!c.worth) {
      if (!c.below) {
        EXPECT_EQ(f.FormatBase(worth), QStringLiteral("> 922,337,203,685,477")) << c.name;
      }
      // An absent figure makes the whole sum absent, even when the other part is zero, so a total
      // cannot quietly leave an account out.
      EXPECT_FALSE(AccountFigures::Sum(Currency(), worth)) << c.name;
    }
  }
  // A total of figures that each fit says so once their exact sum does not.
  EXPECT_FALSE(AccountFigures::Sum(money(500e12), money(500e12)));
  // Opposite amounts cancel to an exact 0, whereas 500e12 taken twice is 1,000e12 and beyond the
  // type.
  EXPECT_EQ(AccountFigures::Sum(money(500e12), money(-500e12)), Currency());
}

// What is left is the limit plus the balance, which is negative for money owed: 1000 - 300 = 700.
// A limit of 0, the helper's default, gives no figure, and neither does a limit on a bank account.
TEST_F(AccountFiguresTest, remainingCreditOnlyForCardsWithALimit) {
  const qint64 card = addAccount(QStringLiteral("Card"), 1, -300, usd, {}, false, 1000);
  const qint64 noLimit = addAccount(QStringLiteral("Card 2"), 1, -300, usd);
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, -300, usd, {}, false, 1000);
  AccountFigures f(*db);
  EXPECT_EQ(f.RemainingCredit(card, f.Balance(card)), money(700));
  EXPECT_FALSE(f.RemainingCredit(noLimit, f.Balance(noLimit)));
  EXPECT_FALSE(f.RemainingCredit(bank, f.Balance(bank)));
}

TEST_F(AccountFiguresTest, baseCurrencyAmountsAndTotals) {
  const qint64 missing = 4242;  // a CurrencyID without a row
  struct Case {
    qint64 currency;
    double rate;
  };
  // Pairs a currency with the rate BaseRate should give. 300.00 become 150 at rate 2 and 2 at rate
  // 150; a rate of 0 and a currency without a row both count as 1 and leave 300.
  const Case cases[] = {{usd, 1}, {eur, 2}, {jpy, 150}, {noRate, 1}, {missing, 1}};
  const qint64 nullRate =
      addCurrency(QStringLiteral("XNU"), QString(), QString(), 2, QVariant(), false);
  Currency total;
  double expected = 0;
  for (const Case& c : cases) {
    const qint64 id = addAccount(QStringLiteral("A"), 0, 300, c.currency);
    AccountFigures f(*db);
    EXPECT_DOUBLE_EQ(f.BaseRate(id), c.rate);
    EXPECT_EQ(f.InBaseCurrency(id, money(300)), money(300 / c.rate));
    f.AddToBaseTotal(total, id, money(300));
    // Rounds to the money type after each addition, as the running total does, so both gather the
    // same rounding. The five amounts come to 300 + 150 + 2 + 300 + 300 = 1052.
    expected = Currency::fromDouble(expected + 300 / c.rate).toDouble();
  }
  const qint64 n = addAccount(QStringLiteral("N"), 0, 10, nullRate);
  AccountFigures f(*db);
  // A NULL rate counts as 1 too, like the stored 0 above.
  EXPECT_DOUBLE_EQ(f.BaseRate(n), 1.0);
  EXPECT_EQ(total, money(expected));
  EXPECT_TRUE(std::isfinite(total.toDouble()));
}

// Accounts hang below their parent through ParentCategoryID, the column that categories use as
// well, so the category below the house must not turn up among its sub-accounts.
TEST_F(AccountFiguresTest, subAccountsRollUpByIdInTheParentsCurrency) {
  const qint64 house = addAccount(QStringLiteral("House"), 0, 1000, usd);
  const qint64 repairs = addAccount(QStringLiteral("repairs"), 0, 100, usd, house);
  const qint64 euros = addAccount(QStringLiteral("Euros"), 4, 100, eur, house);  // other folder
  const qint64 card = addAccount(QStringLiteral("Card"), 1, -10, usd, house);
  addAccount(QStringLiteral("Old"), 0, 500, usd, house, true);  // closed
  const qint64 grandchild = addAccount(QStringLiteral("Roof"), 0, 7, usd, repairs);
  // A category below the house and a folder-like top row with ParentCategoryID 0.
  exec(QStringLiteral("INSERT INTO Accounts (Name, Type, ParentCategoryID) VALUES ('Cat', 10, ?)"),
       {house});
  // Stores 0 where the other top-level accounts have NULL. Both mean that there is no parent, so
  // ParentOf has to give nothing, not the ID 0.
  const qint64 top0 = addAccount(QStringLiteral("Zero"), 0, 1, usd, 0);

  AccountFigures f(*db);
  EXPECT_EQ(f.OpenSubAccounts(house), (QList<qint64>{card, euros, repairs}));  // by name
  EXPECT_TRUE(f.IsParent(house));
  EXPECT_TRUE(f.IsParent(repairs));
  EXPECT_FALSE(f.IsParent(card));
  EXPECT_EQ(f.ParentOf(grandchild), repairs);
  EXPECT_EQ(f.ParentOf(top0), std::nullopt);
  EXPECT_TRUE(f.OpenSubAccounts(0).isEmpty());  // nothing hangs below id 0

  // One level deep: the grandchild counts only in its own parent.
  const Currency rolled =
      f.RollUp(house, f.Balance(house), [&](qint64 id) { return f.Balance(id); });
  // The 100.00 in euros count as 50.00 in the house's dollars, which makes 1140. The closed
  // account's 500 and the grandchild's 7 are left out.
  EXPECT_EQ(rolled, money(1000 + 100 + 50 - 10));
  // The parent's own figure comes from the caller and the sub-accounts' from the callback, so the
  // same roll-up works for any figure the callback can give.
  EXPECT_EQ(f.RollUp(repairs, money(100), [&](qint64 id) { return f.Balance(id); }), money(107));

  // A parent whose sub-accounts are all closed keeps its own figure.
  const qint64 lonely = addAccount(QStringLiteral("Lonely"), 0, 5, usd);
  addAccount(QStringLiteral("Gone"), 0, 9, usd, lonely, true);
  AccountFigures g(*db);
  // IsParent counts closed sub-accounts while RollUp skips them, so an account can be a parent and
  // still roll up to its own 5.00.
  EXPECT_TRUE(g.IsParent(lonely));
  EXPECT_EQ(g.RollUp(lonely, money(5), [&](qint64 id) { return g.Balance(id); }), money(5));
}

// The ratio is the account's rate over the parent's, rounded to four decimals, and the amount is
// divided by it. The rounding shows where the ratio does not come out even.
TEST_F(AccountFiguresTest, parentCurrencyRatioIsHeldAtFourDecimals) {
  const qint64 odd = addCurrency(QStringLiteral("ODD"), QString(), QString(), 2, 3, false);
  const qint64 parent = addAccount(QStringLiteral("P"), 0, 0, usd);
  const qint64 sub = addAccount(QStringLiteral("S"), 0, 0, odd, parent);
  const qint64 same = addAccount(QStringLiteral("T"), 0, 0, usd, parent);
  const qint64 unrated = addAccount(QStringLiteral("U"), 0, 0, noRate, parent);
  const qint64 euroParent = addAccount(QStringLiteral("E"), 0, 0, eur);
  const qint64 yenChild = addAccount(QStringLiteral("Y"), 0, 0, jpy, euroParent);
  AccountFigures f(*db);
  // 3 / 1 = 3 exactly; 150 / 2 = 75; 1 / 3 = 0.3333 at four decimals.
  EXPECT_EQ(f.InParentCurrency(sub, parent, money(100)), money(100.0 / 3));
  // With 0.3333 in place of one third, 100.00 become 300.03 and not 300.00, so converting there
  // and back need not return the first amount.
  EXPECT_EQ(f.InParentCurrency(parent, sub, money(100)), money(100 / 0.3333));
  EXPECT_EQ(f.InParentCurrency(same, parent, money(100)), money(100));
  // An account without a rate counts as 1, the same as the parent's dollars, so the amount passes
  // unchanged.
  EXPECT_EQ(f.InParentCurrency(unrated, parent, money(100)), money(100));
  EXPECT_EQ(f.InParentCurrency(yenChild, euroParent, money(7500)), money(100));
}

// The currency's decimals decide the length of the number: two for usd and eur, none for jpy. A
// space parts it from the prefix or suffix, and the minus sign stays with the number, after the
// prefix.
TEST_F(AccountFiguresTest, textsInTheAccountsAndTheBaseCurrency) {
  const qint64 dollars = addAccount(QStringLiteral("D"), 0, 0, usd);
  const qint64 euros = addAccount(QStringLiteral("E"), 0, 0, eur);
  const qint64 yen = addAccount(QStringLiteral("Y"), 0, 0, jpy);
  AccountFigures f(*db);
  EXPECT_EQ(f.Format(dollars, money(-1234.5)), QStringLiteral("$ -1,234.50"));
  EXPECT_EQ(f.Format(euros, money(12)), QStringLiteral("12.00 EUR"));
  EXPECT_EQ(f.Format(yen, money(1234)), QStringLiteral("Y 1,234"));
  EXPECT_EQ(f.FormatBase(money(5)), QStringLiteral("$ 5.00"));

  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Uses the object built under the US locale, so the separators must be looked up when the text
  // is made, not when f was built.
  EXPECT_EQ(f.Format(euros, money(1234.5)), QStringLiteral("1.234,50 EUR"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  // A file without a base currency formats totals bare.
  exec(QStringLiteral("UPDATE Currencies SET BaseCurrency = 0"));
  AccountFigures g(*db);
  // Without a base currency there is neither a symbol nor a number of decimals to go by, hence "5"
  // and not "5.00".
  EXPECT_EQ(g.FormatBase(money(5)), QStringLiteral("5"));
}

TEST_F(AccountFiguresTest, aFailedSelectIsReportedAndRaised) {
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 0, usd);
  AccountFigures f(*db);
  EXPECT_EQ(f.Type(broker), 6);  // loaded before the table goes
  exec(QStringLiteral("DROP TABLE Investments"));
  // The failure is reported to the host as well as thrown, so a caller that catches the exception
  // does not hide it.
  EXPECT_THROW(f.Holdings(broker), Data::CWDatabaseException);
  EXPECT_FALSE(host.errors.isEmpty());
}
