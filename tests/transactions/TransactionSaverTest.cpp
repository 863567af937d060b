// Recording transactions against real data files: rows, splits, transfers, tags, payee memory,
// the edit rules, rollback on failure and the Record action's result codes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "TestSupport.h"
#include "data/FileNotice.h"
#include "data/Lookups.h"
#include "data/Schema.h"
#include "platform/prompts/Prompts.h"
#include "transactions/RecordAction.h"
#include "transactions/TransactionSaver.h"

using namespace Transactions;
using Platform::Currency;

namespace {

// Drafts are built in memory, saved through saveTransaction or recordEntry into a real temporary
// data file, and then checked by reading the rows back with SQL. SetUp fills that file with a
// small set of currencies, accounts, a payee and tags, and keeps their ids in the fixture. The
// draft builders and expected values use those ids, so they make sense only after SetUp has run.
// The googletest framework constructs the fixture anew for each test, so rows pile up only within
// one test, and the tests that loop over cases allow for that.
class SaverTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(tempPath(QStringLiteral("record.cwd")));
    ASSERT_TRUE(db->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    // Currencies go in first because the accounts below store their ids.
    usd = insert("Currencies", {{"Code", "USD"}, {"Rate", 1.0}, {"BaseCurrency", 1}});
    eur = insert("Currencies", {{"Code", "EUR"}, {"Rate", 0.9}, {"BaseCurrency", 0}});
    checking = insert("Accounts", {{"Name", "Checking"}, {"Type", 0}, {"CurrencyID", usd}});
    savings = insert("Accounts", {{"Name", "Savings"}, {"Type", 0}, {"CurrencyID", usd}});
    euros = insert("Accounts", {{"Name", "Euro"}, {"Type", 0}, {"CurrencyID", eur}});
    // Categories sit in the same Accounts table as real accounts, here with Type 10 against Type
    // 0, so the two share one range of ids. That is why a test can turn an expense into a transfer
    // just by putting savings or euros into categoryId.
    food = insert("Accounts", {{"Name", "Food"}, {"Type", 10}});
    rent = insert("Accounts", {{"Name", "Rent"}, {"Type", 10}});
    grocer = insert("Payees", {{"Name", "Grocer"}});
    tagA = insert("Tags", {{"Name", "Holiday"}});
    tagB = insert("Tags", {{"Name", "Work"}});
  }

  // Returns the id of the new row. LastRowID speaks of the latest insert on this connection, so it
  // has to be read right after the insert, before another row is written.
  qint64 insert(const char* table, const QVariantMap& values) {
    Platform::DatabaseRecord r;
    for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
    db->InsertRecordSafe(QString::fromLatin1(table), r, false);
    return db->LastRowID();
  }
  // Gives the first column of the first row. With no row the result is an invalid QVariant, which
  // also answers true to isNull and reads as 0 or an empty string.
  QVariant value(const QString& sql, const QVariantList& params = {}) {
    Data::RecordSetPtr rs = db->SQLSelectSafe(sql, params);
    return rs->AfterLastRow() ? QVariant() : rs->IdxField(1).Value();
  }
  // Reads any single integer, not just COUNT(*): tests also fetch ids and status columns with it.
  // NULL and no row both come out as 0.
  qint64 count(const QString& sql, const QVariantList& params = {}) {
    return value(sql, params).toLongLong();
  }

  // A new entry, since itemId is left unset. The blanks around the number and the memo are
  // deliberate: the tests expect "101" and "weekly" in the row, which shows that the saver trims
  // them.
  TransactionDraft plain() {
    TransactionDraft d;
    d.accountId = checking;
    d.viewingAccountId = checking;
    d.date = QDate(2026, 3, 14);
    d.number = QStringLiteral(" 101 ");
    d.payeeText = QStringLiteral("Grocer");
    d.payeeId = grocer;
    d.categoryText = QStringLiteral("Food");
    d.categoryId = food;
    d.withdrawal = Platform::Currency::fromDouble(42.50);
    d.memo = QStringLiteral(" weekly ");
    return d;
  }
  // Turns the plain entry into a split one. The tag on the entry itself stays set on purpose, so
  // that a test can show it is not written when the entry is split.
  TransactionDraft splitDraft() {
    TransactionDraft d = plain();
    d.split = true;
    d.categoryText = QStringLiteral("Split");
    d.categoryId = -1;
    d.tagIds = {tagA};
    // An id of -1 marks a line not stored yet. Amounts are signed, with money out negative: -30 is
    // stored as a Withdrawal of 30 and no Deposit. The two lines add up to -42.5, matching the
    // withdrawal of 42.50 taken from plain().
    d.splits = {{-1,
                 food,
                 Currency::fromDouble(-30),
                 0.0,
                 QStringLiteral("bread"),
                 {QStringLiteral("Holiday")}},
                {-1,
                 rent,
                 Currency::fromDouble(-12.5),
                 0.0,
                 QStringLiteral("room"),
                 {QStringLiteral("Work"), QStringLiteral("work")}}};
    return d;
  }

  std::unique_ptr<Data::CWDatabase> db;
  qint64 usd = 0, eur = 0, checking = 0, savings = 0, euros = 0, food = 0, rent = 0, grocer = 0,
         tagA = 0, tagB = 0;
};

// Each case changes a fresh plain draft, saves it and compares the stored row with the table. Rows
// of earlier cases stay in the file, so the row is looked up by the id the save returned.
TEST_F(SaverTest, NewEntriesAreWrittenAsTabled) {
  struct Case {
    const char* name;
    std::function<void(TransactionDraft&)> change;
    // Expected column values; a default QVariant stands for a column that must hold no value.
    QVariant payee, category, withdrawal, deposit, rate;
    // Accounts the save must report as changed. A plain category such as Food is not among them,
    // while the target account of a transfer is.
    QSet<qint64> touched;
  };
  const std::vector<Case> cases = {
      {"plain", [](TransactionDraft&) {}, grocer, food, 42.5, QVariant(), QVariant(), {checking}},
      {"no payee, blank category",
       [](TransactionDraft& d) {
         d.payeeText.clear();
         d.payeeId = -1;
         // A category of blanks only must count as no category, just like an empty one.
         d.categoryText = QStringLiteral("  ");
         d.categoryId = -1;
       },
       0,
       0,
       42.5,
       QVariant(),
       QVariant(),
       {checking}},
      {"deposit",
       [](TransactionDraft& d) {
         // The withdrawal has to be cleared as well, because plain() sets it and this case expects
         // only the Deposit column to be filled.
         d.withdrawal.reset();
         d.deposit = Platform::Currency::fromDouble(7);
       },
       grocer,
       food,
       QVariant(),
       7.0,
       QVariant(),
       {checking}},
      {"transfer",
       [this](TransactionDraft& d) { d.categoryId = savings; },
       grocer,
       savings,
       42.5,
       QVariant(),
       QVariant(),
       {checking, savings}},
      {"foreign transfer with rate",
       [this](TransactionDraft& d) {
         // Checking is in USD and this account in EUR, so the draft carries a rate. The blanks
         // around 0.9 check that the text is trimmed before it is read as a number.
         d.categoryId = euros;
         d.rateVisible = true;
         d.rateText = QStringLiteral(" 0.9 ");
       },
       grocer,
       euros,
       42.5,
       QVariant(),
       0.9,
       {checking, euros}},
  };
  // Alone, and in a recording run through the statement and answers it keeps.
  for (const bool inRun : {false, true}) {
    // The first pass has no run at all. In the second, one run is opened before the first case and
    // lives until the pass ends, so all five saves share what it keeps, and a value left over from
    // one case would show up in the next.
    std::optional<Data::RecordingRun> run;
    if (inRun) run.emplace(*db);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (inRun ? " in a run" : ""));
      TransactionDraft d = plain();
      c.change(d);
      const SaveResult r = saveTransaction(*db, d);
      ASSERT_TRUE(r.saved);
      EXPECT_TRUE(r.added);
      EXPECT_EQ(r.touchedAccounts, c.touched);
      Data::RecordSetPtr rs = db->SQLSelectSafe(
          QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"), {r.transactionId});
      ASSERT_FALSE(rs->AfterLastRow());
      EXPECT_EQ(rs->Field("AccountID").IntegerValue(), checking);
      EXPECT_EQ(rs->Field("TransactionDate").DateValue(), QDate(2026, 3, 14));
      EXPECT_EQ(rs->Field("Number").StringValue(), "101");
      EXPECT_EQ(rs->Field("Memo").StringValue(), "weekly");
      EXPECT_EQ(rs->Field("PayeeID").Value(), c.payee);
      // Compared as integers, so the blank category passes whether the column holds 0 or NULL. The
      // payee above is compared as it is stored.
      EXPECT_EQ(rs->Field("CategoryID").Value().toLongLong(), c.category.toLongLong());
      EXPECT_EQ(rs->Field("Withdrawal").Value(), c.withdrawal);
      EXPECT_EQ(rs->Field("Deposit").Value(), c.deposit);
      EXPECT_EQ(rs->Field("Rate").Value(), c.rate);
      EXPECT_EQ(rs->Field("Status").IntegerValue(), 0);
      EXPECT_EQ(rs->Field("Status2").Value().toLongLong(), 0);
    }
  }
  EXPECT_EQ(value("SELECT LastTransactionDate FROM Accounts WHERE ID = ?", {checking}).toString(),
            "2026-03-14");
}

TEST_F(SaverTest, TagsAndPayeeMemory) {
  TransactionDraft d = plain();
  // The repeated tag must be stored once, giving two rows, and the payee remembers the tags in
  // order of first appearance: tagB, then tagA.
  d.tagIds = {tagB, tagA, tagB};
  const SaveResult r = saveTransaction(*db, d);
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID = ?", {r.transactionId}), 2);
  Data::RecordSetPtr p =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Payees WHERE ID = ?"), {grocer});
  EXPECT_EQ(p->Field("LastCategoryID").IntegerValue(), food);
  // The payee's memory holds one signed amount, so a withdrawal of 42.50 is remembered as -42.5.
  EXPECT_DOUBLE_EQ(p->Field("LastAmount").DoubleValue(), -42.5);
  EXPECT_EQ(p->Field("LastMemo").StringValue(), "weekly");
  EXPECT_EQ(p->Field("LastNumber").StringValue(), "101");
  EXPECT_EQ(p->Field("LastTags").StringValue(), QStringLiteral("%1,%2").arg(tagB).arg(tagA));
}

// The saver's lines go through the one line writer: a line without a memo stores an empty
// memo, never NULL, and a blank tag name links nothing.
TEST_F(SaverTest, SplitLinesAreWrittenByTheOneLineWriter) {
  TransactionDraft d = splitDraft();
  d.splits[0].memo = QString();
  // Two of the three names are blank, one empty and one made of spaces, so exactly one tag link is
  // expected for this line.
  d.splits[0].tagNames = {QString(), QStringLiteral("Holiday"), QStringLiteral("  ")};
  const SaveResult r = saveTransaction(*db, d);
  ASSERT_TRUE(r.saved);
  const QVariant memo = value("SELECT Memo FROM Splits WHERE TransactionID = ? AND CategoryID = ?",
                              {r.transactionId, food});
  // Both checks are needed: toString gives an empty string for NULL as well, so only isNull tells
  // a stored empty memo from a missing one.
  EXPECT_FALSE(memo.isNull());
  EXPECT_EQ(memo.toString(), QString());
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags t JOIN Splits s ON s.ID = t.SplitID "
                  "WHERE s.TransactionID = ? AND s.CategoryID = ?",
                  {r.transactionId, food}),
            1);
}

TEST_F(SaverTest, SplitEntryWritesLinesAndTheirTags) {
  const SaveResult r = saveTransaction(*db, splitDraft());
  ASSERT_TRUE(r.saved);
  // A split entry has no category of its own; its lines carry the categories. Likewise the tags
  // belong to the lines, so the next check finds none on the entry although the draft had tagA.
  EXPECT_TRUE(
      value("SELECT CategoryID FROM Transactions WHERE ID = ?", {r.transactionId}).isNull());
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID = ?", {r.transactionId}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?", {r.transactionId}), 2);
  EXPECT_DOUBLE_EQ(value("SELECT Withdrawal FROM Splits WHERE Memo = 'bread'").toDouble(), 30.0);
  EXPECT_TRUE(value("SELECT Deposit FROM Splits WHERE Memo = 'bread'").isNull());
  // "Work" twice in letter cases: one tag row.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags t JOIN Splits s ON s.ID = t.SplitID WHERE "
                  "s.Memo = 'room'"),
            1);
  Data::RecordSetPtr p =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Payees WHERE ID = ?"), {grocer});
  // What varies by line, the category and the tags, is not remembered for the payee, while the
  // total amount still is.
  EXPECT_TRUE(p->Field("LastCategoryID").IsNull());
  EXPECT_EQ(p->Field("LastTags").StringValue(), "");
  EXPECT_DOUBLE_EQ(p->Field("LastAmount").DoubleValue(), -42.5);
}

// A new split entry moves its own account and every line's account, never a line's category;
// a run of recordings tells the same accounts as a single save does.
TEST_F(SaverTest, ASplitEntryMovesTheAccountsOfItsLines) {
  for (const bool inRun : {false, true}) {
    std::optional<Data::RecordingRun> run;
    if (inRun) run.emplace(*db);
    for (const bool ofReminder : {false, true}) {
      SCOPED_TRACE(std::string(ofReminder ? "a reminder's" : "a new entry's") +
                   (inRun ? " in a run" : ""));
      TransactionDraft d = splitDraft();
      // The lines now point at food, euros and savings. Only the last two are accounts, so food
      // must be absent from the touched set, while checking is there as the entry's own account.
      d.splits[1].categoryId = euros;
      // This brings the lines to -43.5 while the withdrawal stays at 42.50; the save is still
      // expected to succeed.
      d.splits.push_back({-1, savings, Currency::fromDouble(-1), 0.0, QStringLiteral("move"), {}});
      if (ofReminder) d.reminderId = 7;
      const SaveResult r = saveTransaction(*db, d);
      ASSERT_TRUE(r.saved);
      EXPECT_EQ(r.touchedAccounts, (QSet<qint64>{checking, euros, savings}));
    }
  }
}

TEST_F(SaverTest, EditChangesAddsAndDeletesSplitLines) {
  SaveResult first = saveTransaction(*db, splitDraft());
  ASSERT_TRUE(first.saved);
  const qint64 tx = first.transactionId;
  // The ids are fetched before the edit, because the memos they are found by are about to change
  // or vanish.
  const qint64 bread = count("SELECT ID FROM Splits WHERE Memo = 'bread'");
  const qint64 room = count("SELECT ID FROM Splits WHERE Memo = 'room'");

  TransactionDraft d = splitDraft();
  // The id of a stored entry, given as text, is what makes the next save an edit, and so added
  // must come back false.
  d.itemId = QString::number(tx);
  // The line with a stored id is updated in place, the one with -1 is inserted. Together they are
  // again -42.5.
  d.splits = {{bread, savings, Currency::fromDouble(-20), 0.0, QStringLiteral("bread2"), {}},
              {-1,
               food,
               Currency::fromDouble(-22.5),
               0.0,
               QStringLiteral("new"),
               {QStringLiteral("Holiday")}}};
  // The -1 stands for a line that was never stored, and it must do no harm in the list of
  // deletions.
  d.deletedSplitIds = {-1, room};
  const SaveResult r = saveTransaction(*db, d);
  ASSERT_TRUE(r.saved);
  EXPECT_FALSE(r.added);
  EXPECT_EQ(r.touchedAccounts, (QSet<qint64>{checking, savings}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?", {tx}), 2);
  // The new line may take the deleted line's id again: look by content.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE Memo = 'room'"), 0);
  // Holds either way: if the new line took over the old id, both sides are 1, namely its Holiday
  // tag and the line itself. If it got another id, both are 0, which proves that the deleted
  // line's tag went with it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags WHERE SplitID = ?", {room}),
            count("SELECT COUNT(*) FROM Splits WHERE ID = ? AND Memo = 'new'", {room}));
  EXPECT_EQ(value("SELECT Memo FROM Splits WHERE ID = ?", {bread}).toString(), "bread2");
  // The edited line came with an empty tag list, so the Holiday link from the first save must be
  // gone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags WHERE SplitID = ?", {bread}), 0);
}

TEST_F(SaverTest, EditMovesAmountsAndClearsTheRate) {
  TransactionDraft d = plain();
  d.categoryId = euros;
  d.rateVisible = true;
  d.rateText = QStringLiteral("1.1");
  d.tagIds = {tagA};
  const qint64 tx = saveTransaction(*db, d).transactionId;
  d.itemId = QString::number(tx);
  d.categoryId = food;
  // The rate text stays at 1.1, but a hidden rate does not count, so the column must be emptied
  // rather than keep the old number.
  d.rateVisible = false;
  d.withdrawal.reset();
  d.deposit = Platform::Currency::fromDouble(5);
  d.tagIds = {};
  const SaveResult r = saveTransaction(*db, d);
  ASSERT_TRUE(r.saved);
  // An edit must report the accounts of the old row too: euros is no longer part of the entry, yet
  // its balance changes because the transfer left it.
  EXPECT_EQ(r.touchedAccounts, (QSet<qint64>{checking, euros}));
  EXPECT_TRUE(value("SELECT Withdrawal FROM Transactions WHERE ID = ?", {tx}).isNull());
  EXPECT_DOUBLE_EQ(value("SELECT Deposit FROM Transactions WHERE ID = ?", {tx}).toDouble(), 5.0);
  EXPECT_TRUE(value("SELECT Rate FROM Transactions WHERE ID = ?", {tx}).isNull());
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID = ?", {tx}), 0);
}

// A transfer has one status for each side: Status for the entry's own account, Status2 for the
// other. The cleared mark is set in all cases, but it is written only by the inline editor, only
// when the row is not shown as reconciled, and only to the side whose register is open.
TEST_F(SaverTest, StatusSideFollowsTheViewingAccountInlineOnly) {
  struct Case {
    const char* name;
    bool inlineEditor, reconciled;
    bool otherSide;
    qint64 status, status2;
  };
  const std::vector<Case> cases = {
      {"window leaves both", false, false, false, 0, 0},
      {"inline in own register", true, false, false, 1, 0},
      {"inline in the other account's register", true, false, true, 0, 1},
      {"inline on a reconciled row", true, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransactionDraft d = plain();
    d.categoryId = savings;
    // The first save creates the transfer between checking and savings; the second, with the
    // case's settings, is the edit under test.
    const qint64 tx = saveTransaction(*db, d).transactionId;
    d.itemId = QString::number(tx);
    d.inlineEditor = c.inlineEditor;
    d.reconciledShown = c.reconciled;
    // Viewing savings means looking at the transfer from its far end, so the mark is expected in
    // Status2 and Status stays 0.
    d.viewingAccountId = c.otherSide ? savings : checking;
    d.cleared = true;
    ASSERT_TRUE(saveTransaction(*db, d).saved);
    EXPECT_EQ(count("SELECT Status FROM Transactions WHERE ID = ?", {tx}), c.status);
    EXPECT_EQ(count("SELECT Status2 FROM Transactions WHERE ID = ?", {tx}), c.status2);
  }
}

TEST_F(SaverTest, ReminderLinesAreInsertedAndTheReminderKeepsItsOwn) {
  const qint64 reminder = insert("Reminders", {{"Description", "Rent"}});
  const qint64 line =
      insert("Splits", {{"ReminderID", reminder}, {"CategoryID", rent}, {"Withdrawal", 10.0}});
  TransactionDraft d = splitDraft();
  d.reminderId = reminder;
  // The line carries the id of the reminder's own row rather than -1. With a reminder set, it must
  // still be inserted as a new row, or the reminder would lose its line to the transaction.
  d.splits = {{line, rent, Currency::fromDouble(-10), 0.0, QString(), {}}};
  // Deletions are ignored here for the same reason: the id names the reminder's row, which has to
  // serve the next time as well.
  d.deletedSplitIds = {line};
  const SaveResult r = saveTransaction(*db, d);
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?", {r.transactionId}), 1);
  // Had the row been deleted, count would give 0 and not the reminder's id, so this covers both
  // its survival and its owner.
  EXPECT_EQ(count("SELECT ReminderID FROM Splits WHERE ID = ?", {line}), reminder);
}

TEST_F(SaverTest, AFailureLeavesNothingOfTheSave) {
  // The trigger makes SQLite refuse rows in Splits only, so the draft has to be a split one for
  // the save to fail partway.
  db->SQLExecuteSafe(
      QStringLiteral(
          "CREATE TRIGGER refuse BEFORE INSERT ON Splits BEGIN SELECT RAISE(ABORT, 'disk'); END"),
      Data::CommitFlag::No);
  const SaveResult r = saveTransaction(*db, splitDraft());
  EXPECT_FALSE(r.saved);
  EXPECT_FALSE(host.errors.isEmpty());
  // The failed save must also close its transaction. The checks after it cover the three places a
  // save writes besides the lines: the entry, the payee's memory and the account's last date.
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
  EXPECT_EQ(value("SELECT LastMemo FROM Payees WHERE ID = ?", {grocer}).toString(), "");
  EXPECT_TRUE(value("SELECT LastTransactionDate FROM Accounts WHERE ID = ?", {checking}).isNull());
}

TEST_F(SaverTest, InsideACallersScopeTheSaveNeitherCommitsNorRollsBackOnItsOwn) {
  {
    Data::CompositeScope caller(*db);
    insert("Payees", {{"Name", "Caller's"}});
    ASSERT_TRUE(saveTransaction(*db, plain()).saved);
    // Still open after a successful save: inside an outer scope the save joins the caller's
    // transaction and leaves the decision to it.
    EXPECT_TRUE(db->InTransaction());
    // Leaving without commit: the caller's change and the save go together.
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Payees WHERE Name = 'Caller''s'"), 0);
  {
    // The same steps again, this time committed by the caller. The count of 1 below is this save
    // alone, since the first one was undone.
    Data::CompositeScope caller(*db);
    insert("Payees", {{"Name", "Caller's"}});
    ASSERT_TRUE(saveTransaction(*db, plain()).saved);
    EXPECT_TRUE(caller.commit());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 1);
}

TEST_F(SaverTest, BadRatesAreRefusedBeforeAnyWrite) {
  // Covers text that is no number, numbers that are not above zero, and the floating point values
  // inf and nan, which a plain comparison or conversion may let through.
  for (const char* rate : {"", "abc", "0", "-2", "inf", "nan"}) {
    SCOPED_TRACE(rate);
    TransactionDraft d = plain();
    d.categoryId = euros;
    d.rateVisible = true;
    d.rateText = QString::fromLatin1(rate);
    EXPECT_FALSE(saveTransaction(*db, d).saved);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
  // At least one message for each of the six texts: a refusal has to be told to the user.
  EXPECT_GE(prompts->messages().size(), 6);
}

// The form as a script: what each hook answers and what the host was given.
struct ScriptedForm : RecordForm {
  // The defaults describe a hidden form that records straight away, so a case sets only what
  // differs.
  bool splitOpen = false, skip = false, valid = true, visible = false;
  TransactionDraft d;
  // Codes in the order they were given. An empty list means finish was not called, that is, the
  // form stays open.
  QList<qint64> finished;
  int validations = 0;
  std::function<void()> onValidate;  // what the form's checks write (a new payee, say)
  bool checkSplitOpen() override { return splitOpen; }
  bool skipReminder() const override { return skip; }
  // Counts the call before anything else, and runs the hook even when the answer will be false.
  bool validateInput() override {
    ++validations;
    if (onValidate) onValidate();
    return valid;
  }
  // Hands out d as it is at the moment of the call, so changes made by onValidate reach only a
  // draft fetched after validation.
  TransactionDraft draft() const override { return d; }
  void finish(qint64 result) override { finished << result; }
  bool hostVisible() const override { return visible; }
};

TEST_F(SaverTest, RecordActionResultCodes) {
  struct Case {
    const char* name;
    std::function<void(ScriptedForm&)> set;
    bool addAnother;
    // Expected codes: 0 for a recorded entry, 2 when another is to follow, 3 for a skipped
    // reminder. Nothing is expected when the form must stay open.
    QList<qint64> finished;
    qint64 rows;
    int validations;
  };
  const std::vector<Case> cases = {
      {"record", [](ScriptedForm&) {}, false, {0}, 1, 1},
      {"add another", [](ScriptedForm&) {}, true, {2}, 1, 1},
      {"split editor open", [](ScriptedForm& f) { f.splitOpen = true; }, false, {}, 0, 0},
      {"skip reminder", [](ScriptedForm& f) { f.skip = true; }, true, {3}, 0, 0},
      {"validation fails", [](ScriptedForm& f) { f.valid = false; }, true, {}, 0, 1},
      {"save fails: no 2 for add another",
       [](ScriptedForm& f) {
         // The form's own checks pass, so validation is counted once, and the refusal comes from
         // the saver. Even with add another asked for, no code may be given, or the form would
         // move on as if the entry had been stored.
         f.d.rateVisible = true;
         f.d.rateText = "x";
       },
       true,
       {},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the table so that the row count below belongs to this case alone.
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::No);
    ScriptedForm form;
    form.d = plain();
    c.set(form);
    LastEntry last;
    int sounds = 0;
    const RecordOutcome o = recordEntry(form, *db, c.addAnother, last, [&] { ++sounds; });
    EXPECT_EQ(form.finished, c.finished);
    EXPECT_EQ(form.validations, c.validations);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), c.rows);
    EXPECT_EQ(sounds, 0);  // never shown
    if (c.rows == 1) {
      EXPECT_EQ(last.lastAddedTransactionId, o.save.transactionId);
      // A new entry sets only the added id; the edited one keeps its -1.
      EXPECT_EQ(last.lastEditedTransactionId, -1);
      EXPECT_EQ(last.lastAccountId, checking);
      EXPECT_EQ(last.lastTransactionDate, QDate(2026, 3, 14));
    } else {
      EXPECT_EQ(last.lastAddedTransactionId, -1);
    }
  }
  // The same recording with a visible form must call the sound callback exactly once, against
  // never for the hidden forms above.
  ScriptedForm shown;
  shown.d = plain();
  shown.visible = true;
  LastEntry last;
  int sounds = 0;
  recordEntry(shown, *db, false, last, [&] { ++sounds; });
  EXPECT_EQ(sounds, 1);
}

// The entry's notice carries the file's stamp from before the names the form's checks added (a
// new payee, a new category): they move no balance, so the balances kept then take the new row
// summed on. A bare save takes the stamp as it starts.
TEST_F(SaverTest, TheEntryIsToldWithTheStampFromBeforeTheNamesItsFormAdded) {
  QList<Platform::FileChange> heard;
  // The sink is shared by the whole program, so the previous one is kept and put back at the end.
  // The lambda refers to the local list heard and must not outlive it.
  const Data::FileNoticeSink previous = Data::setFileNoticeSink(
      [&](const Platform::FileChange& change, const Platform::MainWindowFace*) {
        heard << change;
      });
  const auto stamp = [&] {
    const auto [changes, version] = db->ChangeStamp();
    return QList<qint64>{changes, version};
  };
  ScriptedForm form;
  form.d = plain();
  // Both writes happen during validation, after beforeRecord is taken and before the entry is
  // saved. A stamp read only when the save starts would already include them and fail the
  // comparison below.
  form.onValidate = [&] {
    form.d.payeeId = db->AddPayeeToDB(QStringLiteral("New Grocer"), true);
    form.d.categoryId = insert("Accounts", {{"Name", "Garden"}, {"Type", 10}});
  };
  const QList<qint64> beforeRecord = stamp();
  LastEntry last;
  const RecordOutcome o = recordEntry(form, *db, false, last);
  ASSERT_EQ(o.kind, RecordOutcome::Recorded);
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard[0].added, QList<qint64>{o.save.transactionId});
  EXPECT_EQ(heard[0].changesBefore, beforeRecord);

  // Cleared so that the single notice checked next is the one from the bare save.
  heard.clear();
  const QList<qint64> beforeSave = stamp();
  const SaveResult bare = saveTransaction(*db, plain());
  ASSERT_TRUE(bare.saved);
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard[0].changesBefore, beforeSave);
  Data::setFileNoticeSink(previous);
}

}  // namespace
