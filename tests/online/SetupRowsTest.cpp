// The setup window's rows and writes, on a real data file: the display texts, the link look-up
// (case-blind, account before reminder, first found), the clean-up of links no row shows, the
// strict reading of the service's balances, the opening-balance rule, the bill amounts and the
// proposed download start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DataFileTest.h"
#include "online/ConnectDownloadRun.h"
#include "online/ConnectLinkRules.h"
#include "online/ConnectSetupRows.h"

namespace {

using namespace CWConnect;
using Platform::Currency;

// Only the id, name, type and balance vary between tests. The owner is empty and the number fixed,
// so every record made here displays as its name followed by " - xx1234", which the sorting and
// display expectations rely on.
CWConnect::Record record(const QString& id, const QString& name = QStringLiteral("Checking"),
                         const QString& type = QStringLiteral("bank"),
                         const QString& balance = QString()) {
  return {{"id", id},          {"providerAccountId", "9001"}, {"name", name},
          {"owner", ""},       {"number", "xx1234"},          {"type", type},
          {"balance", balance}};
}

// Tests insert their rows with plain SQL and not through LinkAccount or LinkReminder. A file can
// then start in states those calls are meant to resolve, such as two accounts and a reminder all
// holding one online id.
class SetupRowsTest : public UiTest::DataFileTest {
 protected:
  SetupRowsTest() : DataFileTest(QStringLiteral("Rows.cwd")) {}
  // The opening balance is 5 and not zero, so a test can tell a balance that was left alone from
  // one that was written. With the default arguments the online id and the last date are stored as
  // NULL, which is an unlinked account.
  qint64 account(const QString& name, const QVariant& online = {}, const QVariant& last = {}) {
    return insert(
        QStringLiteral("INSERT INTO Accounts (Name, Type, InitialBalance, YodleeAccountID, "
                       "YodleeLastDate) VALUES (?, 0, 5, ?, ?)"),
        {name, online, last});
  }
  // The withdrawal of 10 plays the same part as the account's 5: it shows whether linking replaced
  // the amount. Deposit is not set, so it stays at the column's default.
  qint64 reminder(const QString& description, const QVariant& online = {}) {
    return insert(QStringLiteral("INSERT INTO Reminders (Description, Withdrawal, YodleeAccountID) "
                                 "VALUES (?, 10, ?)"),
                  {description, online});
  }
  // Table and column names cannot be bound as SQL parameters, so they are put into the text, while
  // the id is bound. Pass only literal names here.
  QVariant column(const QString& table, const QString& name, qint64 id) {
    return value(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(name, table), {id});
  }
};

// The owner stands in brackets after a name but without them when it stands alone. The dash
// belongs to the name or owner before it: a number alone has none, while a name with no number
// keeps it and ends in "Checking - ".
TEST(SetupRowsText, theDisplayTextLeavesOutWhatIsEmpty) {
  struct Case {
    const char* name;
    const char* owner;
    const char* number;
    const char* shown;
  };
  const Case cases[] = {
      {"Checking", "Pat Doe", "xx12", "Checking (Pat Doe) - xx12"},
      {"", "Pat Doe", "xx12", "Pat Doe - xx12"},
      {"Checking", "", "xx12", "Checking - xx12"},
      {"", "", "xx12", "xx12"},
      {"Checking", "", "", "Checking - "},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    CWConnect::Record r{{"name", c.name}, {"owner", c.owner}, {"number", c.number}};
    EXPECT_EQ(DisplayText(r), QString::fromUtf8(c.shown)) << c.name << "|" << c.owner;
  }
}

// Counts are ten-thousandths of the currency unit, so "1234.56" gives 12345600. Half a count
// rounds up: "0.00005" is 0.5 of one and reads as 1. An empty text is a balance of zero, whereas
// exponents, grouping commas, trailing signs and values too large for the type give no balance at
// all.
TEST(SetupRowsText, theServiceBalanceReadsOnlyAsAPlainDecimalTheMoneyTypeHolds) {
  struct Case {
    const char* text;
    std::optional<qint64> count;
  };
  const Case cases[] = {
      {"", 0},          {"1234.56", 12345600}, {"-250", -2500000}, {"-45.10", -451000},
      {"0.00005", 1},   {"1e400", {}},         {"NaN", {}},        {"--5", {}},
      {"1,234.50", {}}, {"45.00-", {}},        {"inf", {}},        {"99999999999999999999", {}},
  };
  for (const Case& c : cases) {
    const auto read = OnlineBalance({{"balance", QString::fromUtf8(c.text)}});
    // Whether there is a value is asserted first, so the expected count below is dereferenced only
    // when the case has one.
    ASSERT_EQ(read.has_value(), c.count.has_value()) << c.text;
    if (read) {
      EXPECT_EQ(read->count(), *c.count) << c.text;
    }
  }
}

// What a server can send as an account's currency: only three letters A-Z name one; anything
// else is unknown, and linking an account that keeps euros asks about it as about dollars. The
// link's questions quote the server's account name with its controls as blanks.
TEST(SetupRowsText, theServiceCurrencyIsACodeOrUnknownAndTheQuestionsQuoteNothingRaw) {
  // With the lone high surrogate added below, this makes sixteen code units ending in half a pair.
  // The whole text has to be refused, not shortened to something that looks like a code.
  const QString fifteen = QStringLiteral("ABCDEFGHIJKLMNO");
  struct Case {
    const char* what;
    QString sent, code;
  };
  const Case cases[] = {
      {"a code", QStringLiteral("USD"), QStringLiteral("USD")},
      {"the account's own", QStringLiteral("EUR"), QStringLiteral("EUR")},
      {"lower case", QStringLiteral("usd"), {}},
      {"two letters", QStringLiteral("US"), {}},
      {"four letters", QStringLiteral("USDX"), {}},
      {"none", {}, {}},
      {"escape", QStringLiteral("\x1b[31mUSD"), {}},
      {"C1 controls", QStringLiteral("U\u0085S\u009bD"), {}},
      {"right-to-left override", QStringLiteral("\u202EDSU"), {}},
      {"line separator", QStringLiteral("US\u2028D"), {}},
      {"new line", QStringLiteral("US\nD"), {}},
      {"zero", QStringLiteral("US") + QChar(0), {}},
      {"half a pair after a cap", fifteen + QChar(0xD83D), {}},
      {"blanks around", QStringLiteral(" USD"), {}},
      {"other letters", QStringLiteral("ÜSD"), {}},
  };
  // The override and the new line are two characters and each becomes one blank, which is why the
  // expected questions have two blanks between "Pat" and "Doe".
  const QString online = QStringLiteral("Pat\u202E\nDoe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ServiceCurrencyCode(c.sent), c.code);
    // An empty question means there is nothing to ask, so the link can go ahead. That happens when
    // both currencies agree, or when the file names none for the account.
    const QString question = CurrencyLinkQuestion(QStringLiteral("Checking"),
                                                  QStringLiteral("EUR"), online, c.sent);
    if (c.code == QLatin1String("EUR")) {
      EXPECT_EQ(question, QString());
      continue;
    }
    EXPECT_EQ(question.toStdString(),
              QString::fromUtf8("“Checking” keeps its money in EUR, the online account “Pat  Doe” "
                                "in %1: its amounts would be filed in EUR as they stand. Link "
                                "them all the same?")
                  .arg(c.code.isEmpty() ? QStringLiteral("an unknown currency") : c.code)
                  .toStdString());
    // An account whose file names no currency takes any.
    EXPECT_EQ(CurrencyLinkQuestion(QStringLiteral("Checking"), {}, online, c.sent), QString());
  }
  // A code in another letter case than the account's is the same currency.
  EXPECT_EQ(CurrencyLinkQuestion(QStringLiteral("Checking"), QStringLiteral("eur"), online,
                                 QStringLiteral("EUR")),
            QString());
  // The unlink question quotes the server's name the same way.
  Row row;
  // The row is filled by hand with the two fields the question quotes: the file's name for the
  // account first, the service's text second.
  row.linkName = QStringLiteral("Checking");
  row.display = online;
  EXPECT_EQ(UnlinkQuestion(row), QString::fromUtf8("Unlink “Checking” from “Pat  Doe”?"));
}

TEST(SetupRowsText, eachColumnHasItsCommandOnlyWhereItsButtonShows) {
  // The last argument chooses between the account and the bill command in column 1. A bill row
  // that is already linked still gives LinkBill.
  EXPECT_EQ(CommandAt(1, false, false), Command::LinkAccount);
  EXPECT_EQ(CommandAt(1, true, true), Command::LinkBill);
  // ButtonColumns decides where a button is drawn and CommandAt what a click does. If the two
  // disagreed, a blank cell would act or a visible button would do nothing, so all six columns are
  // compared in both link states.
  for (const bool linked : {false, true}) {
    for (int column = 0; column < 6; ++column) {
      const bool button = ButtonColumns(linked).contains(column);
      EXPECT_EQ(CommandAt(column, linked, false) != Command::None, button)
          << column << " linked " << linked;
    }
  }
  // Refresh and Edit are asked of a linked row, Delete of an unlinked one, since an account can be
  // deleted without ever being linked.
  EXPECT_EQ(CommandAt(3, true, false), Command::Refresh);
  EXPECT_EQ(CommandAt(4, true, false), Command::Edit);
  EXPECT_EQ(CommandAt(5, false, false), Command::Delete);
}

// Several service words share one code, such as "Loan" and "mortgage" with 3. A bill and an empty
// type fall back to 0, the code "depository" has.
TEST(SetupRowsText, anOnlineTypeGivesTheNewAccountsTypeInAnyLetterCase) {
  const std::pair<const char*, qint64> cases[] = {
      {"depository", 0}, {"CREDIT", 1},     {"creditcard", 1}, {"Loan", 3}, {"mortgage", 3},
      {"brokerage", 6},  {"INVESTMENT", 6}, {"bill", 0},       {"", 0}};
  for (const auto& [type, code] : cases)
    EXPECT_EQ(AccountTypeForOnlineType(QString::fromUtf8(type)), code) << type;
}

TEST_F(SetupRowsTest, rowsFindTheirLinksAndTheCleanUpDropsWhatNoRowShows) {
  // First, Twin and Shadowed hold one id in three spellings, so a single service record matches
  // all three and only one may win. The quote inside the id would break any statement that pasted
  // it in unescaped.
  const qint64 first =
      account(QStringLiteral("First"), QStringLiteral("ab'1"), QStringLiteral("2024-01-01"));
  const qint64 twin =
      account(QStringLiteral("Twin"), QStringLiteral("AB'1"), QStringLiteral("2024-02-02"));
  const qint64 shadowed = reminder(QStringLiteral("Shadowed"), QStringLiteral("Ab'1"));
  const qint64 phone = reminder(QStringLiteral("Phone"), QStringLiteral("b-7"));
  // Gone and Old bill hold ids that are in none of the records passed to BuildRows, so no row can
  // show them and the clean-up has to clear both.
  const qint64 gone =
      account(QStringLiteral("Gone"), QStringLiteral("old"), QStringLiteral("2024-03-03"));
  const qint64 goneReminder = reminder(QStringLiteral("Old bill"), QStringLiteral("old-bill"));
  // An account with no link at all, to show that the clean-up leaves its opening balance alone.
  const qint64 plain = account(QStringLiteral("Plain"));

  // The records come in the order Zeta, Phone, Alpha, and the rows must come back as Alpha, Phone,
  // Zeta. Each id is also spelled unlike at least one stored copy, so an exact comparison would
  // miss links.
  const QList<Row> rows = BuildRows(
      *db, {record(QStringLiteral("AB'1"), QStringLiteral("Zeta")),
            record(QStringLiteral("B-7"), QStringLiteral("Phone"), QStringLiteral("bill")),
            record(QStringLiteral("new"), QStringLiteral("Alpha"))});
  ASSERT_EQ(rows.size(), 3);
  // Sorted by display text; the ids are matched in any letter case.
  EXPECT_EQ(rows[0].display, QStringLiteral("Alpha - xx1234"));
  EXPECT_FALSE(rows[0].linked());
  EXPECT_EQ(rows[1].link, LinkKind::Reminder);
  EXPECT_EQ(rows[1].linkId, phone);
  EXPECT_TRUE(rows[1].isBill());
  // The account wins over the reminder, the first account over its twin.
  EXPECT_EQ(rows[2].link, LinkKind::Account);
  EXPECT_EQ(rows[2].linkId, first);
  EXPECT_EQ(rows[2].linkName, QStringLiteral("First"));
  // These lists hold only the winners of the look-up. Twin and Shadowed are absent although their
  // ids match a record.
  EXPECT_EQ(LinkedAccountIds(rows), QList<qint64>{first});
  EXPECT_EQ(LinkedReminderIds(rows), QList<qint64>{phone});

  // The clean-up works from the links the rows ended up with, not from the ids the service sent.
  // Twin and Shadowed therefore lose their ids, although the service still knows the account. The
  // rows must be built first from the full list, or links still in use would be dropped.
  DropStaleLinks(*db, rows);
  // A kept link stays exactly as stored: the id is not rewritten to the service's spelling and the
  // last date survives.
  EXPECT_EQ(column("Accounts", "YodleeAccountID", first).toString(), QStringLiteral("ab'1"));
  EXPECT_EQ(column("Accounts", "YodleeLastDate", first).toString(), QStringLiteral("2024-01-01"));
  for (const qint64 id : {twin, gone}) {
    EXPECT_TRUE(column("Accounts", "YodleeAccountID", id).isNull()) << id;
    EXPECT_TRUE(column("Accounts", "YodleeLastDate", id).isNull()) << id;
  }
  EXPECT_TRUE(column("Reminders", "YodleeAccountID", shadowed).isNull());
  EXPECT_TRUE(column("Reminders", "YodleeAccountID", goneReminder).isNull());
  EXPECT_EQ(column("Reminders", "YodleeAccountID", phone).toString(), QStringLiteral("b-7"));
  EXPECT_EQ(column("Accounts", "InitialBalance", plain).toDouble(), 5.0);
  // The clean-up must not leave a transaction open behind it, or later writes would become part of
  // it.
  EXPECT_FALSE(db->InTransaction());
}

// Unlink takes the service's id, not an account's, so one call frees each account and reminder
// that holds it. An account's last date is cleared with its id, and a link to another id keeps its
// date.
TEST_F(SetupRowsTest, unlinkingClearsTheIdOnEveryAccountAndReminderInAnyCase) {
  const qint64 a =
      account(QStringLiteral("A"), QStringLiteral("x'9"), QStringLiteral("2024-01-01"));
  const qint64 b =
      account(QStringLiteral("B"), QStringLiteral("X'9"), QStringLiteral("2024-01-02"));
  const qint64 r = reminder(QStringLiteral("R"), QStringLiteral("x'9"));
  const qint64 other =
      account(QStringLiteral("Other"), QStringLiteral("y"), QStringLiteral("2024-05-05"));
  Unlink(*db, QStringLiteral("X'9"));
  for (const qint64 id : {a, b}) {
    EXPECT_TRUE(column("Accounts", "YodleeAccountID", id).isNull());
    EXPECT_TRUE(column("Accounts", "YodleeLastDate", id).isNull());
  }
  EXPECT_TRUE(column("Reminders", "YodleeAccountID", r).isNull());
  EXPECT_EQ(column("Accounts", "YodleeLastDate", other).toString(), QStringLiteral("2024-05-05"));
}

// A download is its link's first while no row of the account that came from the service lies on
// or after the day it asks from: a link made again from its newest entry over rows of an earlier
// one is a new link too, and stays so in a later run of the program (the rule reads only the
// file); the first row a download stores ends it, and one that failed or brought nothing does
// not.
TEST_F(SetupRowsTest, aDownloadIsTheLinksFirstUntilARowCameFromTheDayItAsksFrom) {
  const qint64 id = account(QStringLiteral("Checking"));
  // A fixed day keeps the last step, which counts back a year from today, independent of the
  // clock.
  const QDate today(2025, 6, 2);
  // The connection the download reads through: the program's, or a later run's own.
  Data::CWDatabase* reading = db;
  // This outlives the steps because `reading` points into it once the program has been "started
  // again".
  std::unique_ptr<Data::CWDatabase> later;
  // The day the next download asks from, as the download reads it from the file.
  const auto first = [&] {
    // The stored date goes through DownloadFromDate just as for a download, so an account with no
    // date gets the default start instead of an invalid day.
    const QString from = CWConnect::DownloadFromDate(
        column("Accounts", "YodleeLastDate", id).toString(), today);
    return IsLinksFirstDownload(*reading, id,
                                QDate::fromString(from, QStringLiteral("yyyy-MM-dd")));
  };
  // A download that stored a row dated `day` moves the day asked for to a week before it.
  const auto stored = [&](const char* day, const char* onlineId) {
    // The online transaction id is what marks a row as coming from the service. The entry typed by
    // hand further down has none and so never counts.
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                          "YodleeTransactionID) VALUES (?, ?, ?)"),
           {id, QString::fromLatin1(day), QString::fromLatin1(onlineId)});
    // A row dated 2025-01-03 moves the start to 2024-12-27. The row then lies after the day asked
    // from, which is why storing it ends the link's first download.
    insert(QStringLiteral("UPDATE Accounts SET YodleeLastDate = date(?, '-7 days') WHERE ID = ?"),
           {QString::fromLatin1(day), id});
  };
  // The steps build on one another in one file, so their order matters: each expected answer
  // depends on the rows and dates left by the steps before it. A new step belongs where its
  // history is right.
  const struct {
    const char* what;
    std::function<void()> step;
    bool first;
  } steps[] = {
      {"linked from a day", [&] { LinkAccount(*db, QStringLiteral("101"), id, QDate(2025, 1, 1), {}); }, true},
      {"its download failed or brought nothing, keeping the day", [] {}, true},
      {"its download stored a row", [&] { stored("2025-01-03", "5001"); }, false},
      {"an entry typed by hand after it", [&] {
         // This entry lies on 2025-03-01, the very day the account is linked again from. The rule
         // would turn false there if it counted entries of any origin. The only service row so
         // far, from 2025-01-03, lies before that day, so the new link is a first one.
         insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate) VALUES "
                               "(?, '2025-03-01')"),
                {id});
       }, false},
      {"unlinked", [&] { Unlink(*db, QStringLiteral("101")); }, false},
      {"linked again from its newest entry",
       [&] { LinkAccount(*db, QStringLiteral("101"), id, QDate(2025, 3, 1), {}); }, true},
      {"the program started again", [&] {
         // A second connection to the same file shares nothing the first one holds in memory, so
         // the same answer from it shows that the rule rests on stored rows alone.
         later = std::make_unique<Data::CWDatabase>();
         later->setDatabaseFile(db->DatabaseFile());
         ASSERT_TRUE(later->Connect());
         reading = later.get();
       }, true},
      {"that download stored a later row", [&] { stored("2025-05-20", "5002"); }, false},
      {"linked again from no day, which asks from a year before today", [&] {
         // Unlinking clears the old date, and linking with no day leaves it empty, so the start
         // becomes 2024-06-02. Both service rows, from January and May 2025, lie after it, and the
         // download is not a first one.
         Unlink(*db, QStringLiteral("101"));
         LinkAccount(*db, QStringLiteral("101"), id, std::nullopt, {});
       }, false},
  };
  for (const auto& s : steps) {
    s.step();
    EXPECT_EQ(first(), s.first) << s.what;
  }
}

TEST_F(SetupRowsTest, linkingSetsTheOpeningBalanceOnlyOfAnAccountNotInUse) {
  const qint64 empty = account(QStringLiteral("Empty"));
  // The helper writes 5, which would count as a balance typed by the user. Zero leaves the account
  // open to the bank's figure.
  insert(QStringLiteral("UPDATE Accounts SET InitialBalance = 0 WHERE ID = ?"), {empty});
  // An opening balance the user gave an account not yet in use is the user's, not the bank's.
  const qint64 typed = account(QStringLiteral("Typed"));
  const qint64 withEntry = account(QStringLiteral("With entry"));
  // The first of three kinds of use, each enough to protect the opening balance: an entry of the
  // account's own, a transfer that names it as category, and a split line that does.
  insert(QStringLiteral(
             "INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, '2024-03-01')"),
         {withEntry});
  const qint64 transferTarget = account(QStringLiteral("Transfer target"));
  // The transaction belongs to an id none of the accounts here has, so the target is in use only
  // through CategoryID, which holds an account's id for a transfer.
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, CategoryID, TransactionDate) "
                        "VALUES (?, ?, '2024-03-01')"),
         {empty + 1000, transferTarget});
  const qint64 reminderSplit = account(QStringLiteral("Reminder split"));
  // TransactionID 0 marks a split line that belongs to a reminder. Such a line counts as use
  // although no transaction has been entered.
  insert(
      QStringLiteral("INSERT INTO Splits (TransactionID, ReminderID, CategoryID) VALUES (0, 4, ?)"),
      {reminderSplit});

  // The result tells whether the opening balance was written. The count 12345600 is stored as
  // 1234.56, and the id and start date are written in the same call.
  EXPECT_TRUE(LinkAccount(*db, QStringLiteral("It's 1"), empty, QDate(2024, 5, 10),
                          Currency::fromCount(12345600)));
  EXPECT_EQ(column("Accounts", "InitialBalance", empty).toDouble(), 1234.56);
  EXPECT_EQ(column("Accounts", "YodleeAccountID", empty).toString(), QStringLiteral("It's 1"));
  EXPECT_EQ(column("Accounts", "YodleeLastDate", empty).toString(), QStringLiteral("2024-05-10"));
  // Typed has no entries at all and is kept back only by its balance of 5. The other three are
  // kept back by their use as well.
  for (const qint64 used : {withEntry, transferTarget, reminderSplit, typed}) {
    EXPECT_FALSE(
        LinkAccount(*db, QStringLiteral("u"), used, std::nullopt, Currency::fromCount(-2500000)));
    EXPECT_EQ(column("Accounts", "InitialBalance", used).toDouble(), 5.0) << used;
    EXPECT_TRUE(column("Accounts", "YodleeLastDate", used).isNull());
  }
  // A balance that did not read writes none.
  const qint64 unread = account(QStringLiteral("Unread"));
  EXPECT_FALSE(LinkAccount(*db, QStringLiteral("v"), unread, std::nullopt, std::nullopt));
  EXPECT_EQ(column("Accounts", "InitialBalance", unread).toDouble(), 5.0);
  EXPECT_FALSE(db->InTransaction());
}

// The sign picks the column and the amount is stored without it: "-45.10" becomes a withdrawal of
// 45.1 and "12.5" a deposit, with the opposite column emptied. Zero and an empty text count as a
// deposit of 0. An unreadable balance still makes the link but leaves the helper's withdrawal of
// 10.
TEST_F(SetupRowsTest, aBillsBalanceBecomesTheRemindersAmountOnItsSide) {
  struct Case {
    const char* balance;
    QVariant withdrawal;
    QVariant deposit;
  };
  const Case cases[] = {{"-45.10", 45.1, {}},
                        {"12.5", {}, 12.5},
                        {"0", {}, 0.0},
                        {"", {}, 0.0},
                        {"--45.10", 10.0, {}}};
  for (const Case& c : cases) {
    // A new reminder for each case starts again from a withdrawal of 10, so no amount carries over
    // from the case before.
    const qint64 r = reminder(QStringLiteral("Bill"));
    LinkReminder(*db, QStringLiteral("bill'1"), r,
                 OnlineBalance({{"balance", QString::fromUtf8(c.balance)}}));
    EXPECT_EQ(column("Reminders", "YodleeAccountID", r).toString(), QStringLiteral("bill'1"));
    EXPECT_EQ(column("Reminders", "Withdrawal", r), c.withdrawal) << c.balance;
    EXPECT_EQ(column("Reminders", "Deposit", r), c.deposit) << c.balance;
  }
}

TEST_F(SetupRowsTest, theProposedStartIsTheNewestOfEntriesTransfersAndTransactionSplits) {
  const QDate today(2025, 1, 1);
  const qint64 a = account(QStringLiteral("A"));
  const qint64 other = account(QStringLiteral("Other"));
  // With no entries there is no proposal, which callers must tell apart from a proposal of today.
  EXPECT_FALSE(ProposedStartDate(*db, a, today));
  // The stored date carries a time of day, and the proposal keeps only the day.
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, "
                        "'2024-03-01 14:30:00')"),
         {a});
  EXPECT_EQ(ProposedStartDate(*db, a, today), QDate(2024, 3, 1));
  // A transfer from the other account touches this one through CategoryID. At 2024-02-01 it is
  // older than the entry and changes nothing, while the next one, at 2024-05-10, becomes the
  // newest.
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, CategoryID, TransactionDate) "
                        "VALUES (?, ?, '2024-02-01')"),
         {other, a});
  EXPECT_EQ(ProposedStartDate(*db, a, today), QDate(2024, 3, 1));
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, CategoryID, TransactionDate) "
                        "VALUES (?, ?, '2024-05-10')"),
         {other, a});
  EXPECT_EQ(ProposedStartDate(*db, a, today), QDate(2024, 5, 10));
  // Split lines count through their transaction; a reminder's split line has none.
  const qint64 splitOnly = account(QStringLiteral("Split only"));
  insert(
      QStringLiteral("INSERT INTO Splits (TransactionID, ReminderID, CategoryID) VALUES (0, 3, ?)"),
      {splitOnly});
  EXPECT_FALSE(ProposedStartDate(*db, splitOnly, today));
  // The transaction is the other account's own. The split line below is its only tie to the
  // split-only account, and the date has to be read from the transaction.
  const qint64 t =
      insert(QStringLiteral(
                 "INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, '2023-11-30')"),
             {other});
  insert(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID) VALUES (?, ?)"),
         {t, splitOnly});
  EXPECT_EQ(ProposedStartDate(*db, splitOnly, today), QDate(2023, 11, 30));
}

// A download from a day after today brings nothing: rows dated in the future (the demo's, moved
// on with its dates) propose today.
TEST_F(SetupRowsTest, theProposedStartIsNoDayAfterToday) {
  // The proposal is the earlier of the newest entry and today. With the entry on 2027-01-20, a
  // today of 2027-01-19 proposes itself, and a today of 2027-03-01 proposes the entry's day.
  const qint64 a = account(QStringLiteral("A"));
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, "
                        "'2027-01-20')"),
         {a});
  const struct {
    QDate today, proposed;
  } cases[] = {{{2027, 1, 1}, {2027, 1, 1}},
               {{2027, 1, 19}, {2027, 1, 19}},
               {{2027, 1, 20}, {2027, 1, 20}},
               {{2027, 3, 1}, {2027, 1, 20}}};
  for (const auto& c : cases)
    EXPECT_EQ(ProposedStartDate(*db, a, c.today), c.proposed) << c.today.toString().toStdString();
  // The limit applies only to a date that was found: an account without entries still proposes
  // nothing, not today.
  EXPECT_FALSE(ProposedStartDate(*db, account(QStringLiteral("Empty")), QDate(2027, 1, 1)));
}

}  // namespace
