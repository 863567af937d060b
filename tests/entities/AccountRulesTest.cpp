// The account editor's rules without a window: the layout per type, the opening balance's sign
// and display, the checks and the writes of a save and a delete, against a real data file.
#include <QObject>

#include "EntitiesTestSupport.h"
#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "entities/AccountRecord.h"
#include "entities/AmountText.h"
#include "platform/services/MainWindows.h"

namespace {

using namespace Entities;

// Exercises the editor's rules at two levels. The plain tests call pure functions with tables of
// cases: layout, sign and display of the opening balance, reading of amounts and web addresses.
// The tests on this fixture build accounts in a real database, pass an AccountDraft to
// CheckAccountDraft or SaveAccount, or ids to DeleteAccounts, and then read the rows back with
// SQL. Checking and saving are separate calls. Errors reported to the user are collected in
// host.errors.
class AccountRulesTest : public EntitiesTest::EditorTest {};

// The height starts at 447. A credit card's interest and credit limit rows add 34 each, 447 + 68 =
// 515. A loan's interest and lender together add 34, which gives 481. Routing and parent are
// switched off rather than hidden, so they do not change the height.
TEST(AccountTypeLayoutTest, eachTypeShowsItsRowsAndTheHeightFollowsFromThem) {
  struct Row {
    qint64 type;
    QString caption;
    bool routing, interest, credit, lender, parent;
    int height;
  };
  const Row rows[] = {
      {kBank, Strings::kInitialBalance(), true, false, false, false, true, 447},
      {kCreditCard, Strings::kInitialBalanceOwed(), false, true, true, false, true, 515},
      {kCash, Strings::kInitialBalance(), true, false, false, false, true, 447},
      {kLoan, Strings::kLoanPrincipal(), false, true, false, true, true, 481},
      {kOtherAsset, Strings::kInitialBalance(), true, false, false, false, true, 447},
      {kOtherLiability, Strings::kInitialBalanceOwed(), false, false, false, false, true, 447},
      {kInvestment, Strings::kInitialBalance(), true, false, false, false, false, 447},
  };
  for (const Row& r : rows) {
    // Names the type in a failure message, as the rows share the same checks.
    SCOPED_TRACE(r.type);
    const AccountTypeLayout l = AccountTypeLayoutFor(r.type);
    EXPECT_EQ(l.balanceCaption, r.caption);
    EXPECT_EQ(l.routingEnabled, r.routing);
    EXPECT_EQ(l.interestShown, r.interest);
    EXPECT_EQ(l.creditLimitShown, r.credit);
    EXPECT_EQ(l.lenderShown, r.lender);
    EXPECT_EQ(l.parentEnabled, r.parent);
    EXPECT_EQ(l.height, r.height);
  }
}

// Bank, cash and investment balances keep the sign as typed. A credit card's amount is owed and
// gets negated, unless a plus was typed to mark a balance in the user's favour. A loan is positive
// when the user is the lender. Another liability is stored negative whatever sign or plus was
// typed.
TEST(OpeningBalanceTest, theSignFollowsTheTypeThePlusAndTheLender) {
  struct Row {
    qint64 type;
    double typed;
    // plus tells that the text began with a plus sign, which the number alone no longer shows.
    // lending means the user gave the loan.
    bool plus, lending;
    double stored;
  };
  const Row rows[] = {
      {kBank, 100, false, false, 100},
      {kBank, -50, false, false, -50},
      {kCreditCard, 100, false, false, -100},
      {kCreditCard, 100, true, false, 100},
      {kLoan, 100, false, false, -100},
      {kLoan, 100, false, true, 100},
      {kLoan, -100, false, true, 100},
      {kOtherLiability, 100, false, false, -100},
      {kOtherLiability, -100, false, false, -100},
      {kOtherLiability, 100, true, false, -100},
      {kCash, 5, false, false, 5},
      {kInvestment, -5, false, false, -5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.type << " " << r.typed << " " << r.plus);
    EXPECT_EQ(SignedOpeningBalance(r.type, r.typed, r.plus, r.lending), r.stored);
  }
}

// The counterpart of the sign rule above: a card stored as -40 shows 40.00, and typing 40 stores
// -40 again. A stored 40 shows +40.00, whose plus keeps it positive on the way back. Loans lent
// out show no plus. Type -1 stands for no known type and shows the plain signed number.
TEST(OpeningBalanceTest, theFieldShowsOwedAmountsPositiveAndAFavourWithPlus) {
  struct Row {
    qint64 type;
    double stored;
    bool lending;
    // The number of decimals comes from the caller: with 0, 12.34 shows as 12. No thousands
    // separator is written, so 12345 reads 12345.00.
    qint64 decimals;
    QString shown;
  };
  const Row rows[] = {
      {kCreditCard, 40, false, 2, QStringLiteral("+40.00")},
      {kCreditCard, -40, false, 2, QStringLiteral("40.00")},
      {kBank, -40, false, 2, QStringLiteral("-40.00")},
      {kLoan, 1000, true, 2, QStringLiteral("1000.00")},
      {kLoan, 0, true, 2, QStringLiteral("0.00")},
      {kBank, 12345, false, 2, QStringLiteral("12345.00")},
      {kBank, 12.34, false, 0, QStringLiteral("12")},
      {-1, -20, false, 2, QStringLiteral("-20.00")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shown.toStdString());
    EXPECT_EQ(DisplayOpeningBalanceText(r.type, r.stored, r.lending, r.decimals), r.shown);
  }
}

TEST(AmountTextTest, readsWhatTheFieldsShowAndRatesKeepFourPlaces) {
  // The plus that the card display writes must be readable too, or an untouched field would fail.
  EXPECT_EQ(ReadAmountText(QStringLiteral("+12.50")), 12.5);
  EXPECT_EQ(ReadAmountText(QStringLiteral(" -3 ")), -3.0);
  // Empty and unreadable text give no value rather than 0, so a caller can tell them from a typed
  // zero.
  EXPECT_FALSE(ReadAmountText(QString()));
  EXPECT_FALSE(ReadAmountText(QStringLiteral("abc")));
  // A rate shows at least two and at most four decimals: 5 becomes 5.00, 3.875 stays as it is, and
  // 4.12345 is rounded to 4.1235.
  EXPECT_EQ(FormatRateForEditing(3.875), QStringLiteral("3.875"));
  EXPECT_EQ(FormatRateForEditing(5), QStringLiteral("5.00"));
  EXPECT_EQ(FormatRateForEditing(4.12345), QStringLiteral("4.1235"));
  // A field left as shown gives back the stored value, not the rounded text.
  EXPECT_EQ(AmountKeptOrRead(QStringLiteral("12.35"), QStringLiteral("12.35"), 12.3456), 12.3456);
  // The text differs from what was shown, so it is read and the stored 12.3456 is given up.
  EXPECT_EQ(AmountKeptOrRead(QStringLiteral("12.30"), QStringLiteral("12.35"), 12.3456), 12.3);
}

TEST(WebsiteTest, aSchemeIsAddedOnlyWhereNoneIs) {
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral("bank.example")),
            QStringLiteral("https://bank.example"));
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral(" bank.example ")),
            QStringLiteral("https://bank.example"));
  // The colon before a port must not be taken for the end of a scheme.
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral("bank.example:8443/x")),
            QStringLiteral("https://bank.example:8443/x"));
  // A scheme is recognised in any case and left as typed.
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral("HTTPS://bank.example")),
            QStringLiteral("HTTPS://bank.example"));
  EXPECT_EQ(WebAddress::WithScheme(QStringLiteral("http://x")), QStringLiteral("http://x"));
  // Empty text stays empty; adding the scheme would turn a blank field into an address.
  EXPECT_EQ(WebAddress::WithScheme(QString()), QString());
}

// A duplicate has the same name, number and parent as another account, after trimming and without
// regard to case. Changing one of the three is enough: number 5678 passes, and so does Checking
// 1234 under Parent. The reserved word counts as a whole name, so Splitwise is allowed.
TEST_F(AccountRulesTest, theChecksRefuseBlankReservedAndDuplicateNamesOnTrimmedText) {
  const qint64 checking = account(QStringLiteral("Checking"), kBank, QStringLiteral("1234"));
  const qint64 parent = account(QStringLiteral("Parent"));
  account(QStringLiteral("Sub"), kBank, QStringLiteral("9"), parent);
  category(QStringLiteral("Food"));
  struct Row {
    QString name, number;
    std::optional<qint64> parentId;
    // -1 stands for an account not yet saved. With the id of an existing account, that account's
    // own row is left out of the duplicate search, so saving it unchanged is no conflict.
    qint64 id;
    AccountCheck expected;
  };
  const Row rows[] = {
      {QStringLiteral("   "), {}, {}, -1, AccountCheck::BlankName},
      {QStringLiteral("Split"), {}, {}, -1, AccountCheck::ReservedName},
      {QStringLiteral("sPLIT"), {}, {}, -1, AccountCheck::ReservedName},
      {QStringLiteral(" Split"), {}, {}, -1, AccountCheck::ReservedName},
      {QStringLiteral("Splitwise"), {}, {}, -1, AccountCheck::Ok},
      {QStringLiteral("Checking"), QStringLiteral("1234"), {}, -1, AccountCheck::Duplicate},
      {QStringLiteral(" checking "), QStringLiteral("1234 "), {}, -1, AccountCheck::Duplicate},
      {QStringLiteral("Checking"), QStringLiteral("5678"), {}, -1, AccountCheck::Ok},
      {QStringLiteral("Checking"), QStringLiteral("1234"), parent, -1, AccountCheck::Ok},
      {QStringLiteral("Checking"), QStringLiteral("1234"), {}, checking, AccountCheck::Ok},
      {QStringLiteral("Sub"), QStringLiteral("9"), parent, -1, AccountCheck::Duplicate},
      {QStringLiteral("Sub"), QStringLiteral("9"), {}, -1, AccountCheck::Ok},
      // Categories are no accounts.
      {QStringLiteral("Food"), {}, {}, -1, AccountCheck::Ok},
      {QStringLiteral("Kid's"), {}, {}, -1, AccountCheck::Ok},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name.toStdString() + "/" + r.number.toStdString());
    AccountDraft d;
    d.id = r.id;
    d.name = r.name;
    d.number = r.number;
    d.parentId = r.parentId;
    // Checks only read, so each row meets the same accounts regardless of the rows before it.
    EXPECT_EQ(CheckAccountDraft(*db, d), r.expected);
  }
  EXPECT_EQ(AccountCheckMessage(AccountCheck::BlankName), QStringLiteral("Name cannot be blank"));
  EXPECT_EQ(AccountCheckMessage(AccountCheck::ReservedName),
            QStringLiteral("Name can’t contain the text “Split\""));
}

TEST_F(AccountRulesTest, aNewAccountIsWrittenTrimmedOpenWithItsCashFlowFlag) {
  AccountDraft d;
  // Surrounding blanks are typed here because the save does its own trimming and does not rely on
  // the check having done so.
  d.name = QStringLiteral("  Travel card ");
  d.number = QStringLiteral(" 4321 ");
  d.type = kCreditCard;
  d.currencyId = currencyId(QStringLiteral("EUR"));
  d.initialBalance = -250;
  d.interest = 19.99;
  d.creditLimit = 500;
  d.website = QStringLiteral("http://card.example");
  d.notes = QStringLiteral("note\n");
  // The draft's id is left at its default, which makes this an insert; the new row's id is the
  // result.
  const qint64 id = SaveAccount(*db, d);
  // The column name is put into the SQL text, since a bound parameter can stand for a value but
  // not for a column.
  auto col = [&](const char* c) {
    return value(QStringLiteral("SELECT %1 FROM Accounts WHERE ID = ?").arg(QLatin1String(c)),
                 {id});
  };
  EXPECT_EQ(col("Name").toString(), QStringLiteral("Travel card"));
  EXPECT_EQ(col("LastFourDigits").toString(), QStringLiteral("4321"));
  EXPECT_EQ(col("Type").toLongLong(), kCreditCard);
  EXPECT_EQ(col("CurrencyID").toLongLong(), currencyId(QStringLiteral("EUR")));
  EXPECT_EQ(col("InitialBalance").toDouble(), -250);
  EXPECT_EQ(col("Interest").toDouble(), 19.99);
  EXPECT_EQ(col("CreditLimit").toDouble(), 500);
  EXPECT_EQ(col("Notes").toString(), QStringLiteral("note"));
  // The flag follows the type when the account is created: 0 for a credit card, 1 for the cash
  // account below.
  EXPECT_EQ(col("IncludeInCashFlow").toLongLong(), 0);
  // An open account has NULL here, not 0, and the missing parent is NULL as well.
  EXPECT_TRUE(col("Closed").isNull());
  EXPECT_TRUE(col("ParentCategoryID").isNull());
  // The same draft is saved again under another name and type. It still carries no id, so a second
  // account is created.
  d.type = kCash;
  d.name = QStringLiteral("Wallet");
  EXPECT_EQ(value(QStringLiteral("SELECT IncludeInCashFlow FROM Accounts WHERE ID = ?"),
                  {SaveAccount(*db, d)})
                .toLongLong(),
            1);
}

// Three levels are needed, P above S above G, to show where the closing stops.
TEST_F(AccountRulesTest, closingCarriesDownOneLevelAndAnOpenSubAccountReopensItsParent) {
  const qint64 p = account(QStringLiteral("P"));
  const qint64 s = account(QStringLiteral("S"), kBank, {}, p);
  const qint64 g = account(QStringLiteral("G"), kBank, {}, s);
  // Gives P values that the draft has no place for, so a save that rewrote the whole row would
  // lose them.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET IncludeInCashFlow = 1, OfxAccountNumber = "
                                    "'777' WHERE ID = ?"),
                     {p}, Data::CommitFlag::No);
  auto closed = [&](qint64 id) {
    // NULL reads as 0 through toLongLong(), so an open account gives 0 in either form.
    return value(QStringLiteral("SELECT Closed FROM Accounts WHERE ID = ?"), {id}).toLongLong();
  };
  AccountDraft d;
  d.id = p;
  d.name = QStringLiteral("P");
  // A new credit card would get cash flow 0. P is changed to that type here and must still keep
  // its 1.
  d.type = kCreditCard;
  d.closed = true;
  SaveAccount(*db, d);
  EXPECT_EQ(closed(p), 1);
  EXPECT_EQ(closed(s), 1);
  // G belongs to S and not to P, so it is left open.
  EXPECT_EQ(closed(g), 0);
  // What the editor does not show stays as it was, also after a change of type.
  EXPECT_EQ(value(QStringLiteral("SELECT IncludeInCashFlow FROM Accounts WHERE ID = ?"), {p})
                .toLongLong(),
            1);
  EXPECT_EQ(
      value(QStringLiteral("SELECT OfxAccountNumber FROM Accounts WHERE ID = ?"), {p}).toString(),
      QStringLiteral("777"));
  d.closed = false;
  SaveAccount(*db, d);
  // Opening the parent again does not open its sub-accounts; S stays closed until it is saved
  // itself.
  EXPECT_EQ(closed(s), 1);
  // The draft describes the whole edited state: what is left unset, here the parent, is written as
  // empty.
  AccountDraft sub;
  sub.id = s;
  sub.name = QStringLiteral("S");
  SaveAccount(*db, sub);  // no parent chosen: the link goes, the former parent reopens
  EXPECT_TRUE(
      value(QStringLiteral("SELECT ParentCategoryID FROM Accounts WHERE ID = ?"), {s}).isNull());
}

TEST_F(AccountRulesTest, aFailingRowUpdateRollsBackTheCascadeBeforeIt) {
  const qint64 p = account(QStringLiteral("P"));
  const qint64 s = account(QStringLiteral("S"), kBank, {}, p);
  // The trigger refuses just the update that sets the name to Boom. The closing of the sub-account
  // touches another column and gets through, so there is something to undo.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Name ON Accounts WHEN "
                                    "NEW.Name = 'Boom' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  AccountDraft d;
  d.id = p;
  d.name = QStringLiteral("Boom");
  d.closed = true;
  // The exception reaches the caller in addition to the message checked below.
  EXPECT_THROW(SaveAccount(*db, d), Data::CWDatabaseException);
  // A transaction left open would swallow later writes into it.
  EXPECT_FALSE(db->InTransaction());
  // S had already been closed inside the transaction; after the rollback it is open again.
  EXPECT_EQ(value(QStringLiteral("SELECT Closed FROM Accounts WHERE ID = ?"), {s}).toLongLong(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Accounts WHERE ID = ?"), {p}).toString(),
            QStringLiteral("P"));
  // Stops here on an empty list, since last() needs an entry.
  ASSERT_FALSE(host.errors.isEmpty());
  EXPECT_TRUE(host.errors.last().message.startsWith(QStringLiteral("Error updating record:")));
}

TEST_F(AccountRulesTest, deletingLeavesAccountsInUseAndClearsWhatCannotKeepTheOthers) {
  // Four accounts: one held by a transaction, one by a reminder, and two with links that do not
  // prevent deletion.
  const qint64 used = account(QStringLiteral("Used"));
  const qint64 a = account(QStringLiteral("A"));
  const qint64 b = account(QStringLiteral("B"));
  const qint64 byReminder = account(QStringLiteral("R"));
  insert(QStringLiteral("INSERT INTO Transactions (AccountID) VALUES (?)"), {used});
  insert(QStringLiteral("INSERT INTO Reminders (AccountID) VALUES (?)"), {byReminder});
  // A payee's last category, an import filter, an attachment and a saved report all point at A or
  // B. Such a link must be cleared, or it would refer to a row that is gone.
  const qint64 payee =
      insert(QStringLiteral("INSERT INTO Payees (Name, LastCategoryID) VALUES ('P', ?)"), {a});
  insert(QStringLiteral("INSERT INTO ImportFilters (SearchText, CategoryID) VALUES ('x', ?)"), {b});
  insert(QStringLiteral("INSERT INTO Attachments (Name, AccountID) VALUES ('statement', ?)"), {a});
  // The kept account stands between the two deleted ones, so ids must be removed from both ends of
  // the list without leaving a comma.
  const qint64 report =
      insert(QStringLiteral("INSERT INTO SavedReports (Name, Accounts) VALUES ('R', ?)"),
             {QStringLiteral("%1,%2,%3").arg(a).arg(used).arg(b)});

  Platform::RecordingMainWindow front, other, elsewhere;
  for (QObject* w : {&front, &other, &elsewhere}) host.mainWindows << w;
  // Each window shows another account, two that go and one that stays, to see that only the
  // affected windows change.
  front.setProperty("CurrentAccountID", a);
  other.setProperty("CurrentAccountID", b);
  elsewhere.setProperty("CurrentAccountID", used);

  QList<qint64> told;
  // The ids alternate between refused and deletable ones: a refusal must not stop the rest. The
  // callback is told the refused ids, the result lists the deleted ones, and both keep the given
  // order.
  const QList<qint64> deleted =
      DeleteAccounts(*db, {used, a, byReminder, b}, [&](qint64 id) { told << id; });
  EXPECT_EQ(deleted, (QList<qint64>{a, b}));
  EXPECT_EQ(told, (QList<qint64>{used, byReminder}));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID IN (?,?)"), {a, b}), 0);
  EXPECT_TRUE(
      value(QStringLiteral("SELECT LastCategoryID FROM Payees WHERE ID = ?"), {payee}).isNull());
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(*) FROM ImportFilters WHERE CategoryID IS NOT NULL")), 0);
  // An attachment of a deleted account goes with it, while the payee's row stays and merely loses
  // its link.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Attachments")), 0);
  EXPECT_EQ(
      value(QStringLiteral("SELECT Accounts FROM SavedReports WHERE ID = ?"), {report}).toString(),
      QString::number(used));
  // -1 tells a window that it has no current account; the one showing the kept account is not
  // touched.
  EXPECT_EQ(front.property("CurrentAccountID").toLongLong(), -1);
  EXPECT_EQ(other.property("CurrentAccountID").toLongLong(), -1);
  EXPECT_EQ(elsewhere.property("CurrentAccountID").toLongLong(), used);
  // A new account taking a freed id inherits nothing.
  AccountDraft d;
  d.name = QStringLiteral("New");
  const qint64 fresh = SaveAccount(*db, d);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees WHERE LastCategoryID = ?"), {fresh}),
            0);
}

}  // namespace
