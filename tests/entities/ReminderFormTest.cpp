// The reminder form without a window: its Repeat text against the recurrence engine, the row
// it writes per kind (new and stored), its split lines and tags, its checks, and the loaders.
#include <gtest/gtest.h>

#include <functional>

#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/reminders/ReminderForm.h"
#include "platform/prompts/Prompts.h"
#include "scheduling/ReminderRecurrence.h"

namespace {

using Reminders::RecurrenceChoice;
using Reminders::ReminderForm;
using Reminders::ReminderKind;

// Days count from 1 for Sunday to 7 for Saturday, while the array starts at 0, so day 6, a Friday,
// is ticked at index 5. With no days given the choice has none ticked, which some tests need.
RecurrenceChoice weekly(qint64 code, std::initializer_list<int> days) {
  RecurrenceChoice c;
  c.kindCode = 1;
  c.weekCode = code;
  for (int d : days) c.weekdays[size_t(d - 1)] = true;
  return c;
}

// Days 1 to 31 are dates and 32 stands for the last day of the month, so the array needs 32 places
// and day 32 is ticked at index 31.
RecurrenceChoice monthly(qint64 code, std::initializer_list<int> days) {
  RecurrenceChoice c;
  c.kindCode = 2;
  c.monthCode = code;
  for (int d : days) c.monthDays[size_t(d - 1)] = true;
  return c;
}

// Used for the kinds without day boxes: 0 repeats after a number of days, 3 annually and 4 once.
// The days text defaults to "1" because the reader leaves that in the choice when a kind has no
// count; another default would break the comparisons.
RecurrenceChoice kind(qint64 code, const QString& days = QStringLiteral("1")) {
  RecurrenceChoice c;
  c.kindCode = code;
  c.daysText = days;
  return c;
}

// Checks each choice three ways: the text it is written as, the choice read back from that text,
// and the date the recurrence engine makes of it. A change to the format on one side alone fails
// here.
TEST(ReminderRepeatText, everyPageWritesTheTextTheEngineReadsBackToTheSameRule) {
  struct Case {
    RecurrenceChoice choice;
    const char* text;
    QDate from;
    QDate next;  // invalid: the one-time reminder ends
  };
  // Some dates worth following: 14 days after January 15 is the 29th. With the last day every
  // three months, January 31 leads to April 30. With both the 31st and the last day ticked,
  // February 28 leads to March 31 once, not twice. A yearly February 29 falls on the 28th in 2025.
  const Case cases[] = {
      {kind(4), "4", {2025, 1, 15}, {}},
      {kind(0, QStringLiteral("14")), "0,14", {2025, 1, 15}, {2025, 1, 29}},
      {weekly(0, {2, 6}), "1,0,2,6", {2025, 1, 13}, {2025, 1, 17}},
      {weekly(6, {6}), "1,6,6", {2025, 1, 31}, {2025, 2, 28}},
      {weekly(0, {1, 2, 3, 4, 5, 6, 7}), "1,0,1,2,3,4,5,6,7", {2025, 1, 1}, {2025, 1, 2}},
      {monthly(0, {1, 15}), "2,0,1,15", {2025, 1, 15}, {2025, 2, 1}},
      {monthly(2, {32}), "2,2,32", {2025, 1, 31}, {2025, 4, 30}},
      {monthly(0, {31, 32}), "2,0,31,32", {2025, 2, 28}, {2025, 3, 31}},
      {kind(3), "3", {2024, 2, 29}, {2025, 2, 28}},
  };
  for (const Case& c : cases) {
    const QString text = Reminders::RepeatText(c.choice);
    EXPECT_EQ(text, QLatin1String(c.text));
    EXPECT_EQ(Reminders::RecurrenceFromText(text), c.choice) << c.text;
    const Scheduling::Occurrence o = Scheduling::NextOccurrence(c.from, text);
    // A one-time reminder has no following date, so its invalid date asks for the Ended step and
    // no date is compared.
    if (c.next.isValid()) {
      EXPECT_EQ(o.step, Scheduling::Occurrence::Next) << c.text;
      EXPECT_EQ(o.date, c.next) << c.text;
    } else {
      EXPECT_EQ(o.step, Scheduling::Occurrence::Ended) << c.text;
    }
  }
}

// A weekly or monthly reminder with no day ticked repeats on its Next date's day; a day the
// user ticked, another kind, or no Next date leaves the choice as it was.
TEST(ReminderRepeatText, noDayTickedTicksTheNextDatesDay) {
  // The ticked day is the Next date's own number and not the last-day box: January 31 ticks 31 and
  // February 28 ticks 28, never 32. Weekdays start at Sunday, so Wednesday, January 14, 2026 gives
  // 4.
  const struct {
    const char* what;
    RecurrenceChoice choice;
    QDate next;
    bool ticked;
    QString repeat;
  } cases[] = {
      {"monthly, none ticked", monthly(0, {}), QDate(2026, 1, 15), true, "2,0,15"},
      {"monthly every 3 months, the 31st", monthly(2, {}), QDate(2026, 1, 31), true, "2,2,31"},
      {"monthly, the 28th of a February", monthly(0, {}), QDate(2026, 2, 28), true, "2,0,28"},
      {"monthly, a day ticked", monthly(0, {3}), QDate(2026, 1, 15), false, "2,0,3"},
      {"monthly, only the last day ticked", monthly(0, {32}), QDate(2026, 1, 15), false, "2,0,32"},
      {"weekly, none ticked: a Wednesday", weekly(0, {}), QDate(2026, 1, 14), true, "1,0,4"},
      {"weekly, a Sunday", weekly(1, {}), QDate(2026, 1, 18), true, "1,1,1"},
      {"weekly, a Saturday", weekly(6, {}), QDate(2026, 1, 17), true, "1,6,7"},
      {"weekly, a day ticked", weekly(0, {2}), QDate(2026, 1, 14), false, "1,0,2"},
      {"monthly without a Next date", monthly(0, {}), QDate(), false, "2,0"},
      {"once", kind(4), QDate(2026, 1, 14), false, "4"},
      {"every N days", kind(0, QStringLiteral("10")), QDate(2026, 1, 14), false, "0,10"},
      {"annually", kind(3), QDate(2026, 1, 14), false, "3"},
  };
  for (const auto& c : cases) {
    // The function changes the choice it is given, so it works on a copy of the constant case.
    RecurrenceChoice choice = c.choice;
    EXPECT_EQ(Reminders::TickNextDateDay(choice, c.next), c.ticked) << c.what;
    // The text is compared in both outcomes, so a call that reports no tick but still changes the
    // choice is caught. Without a Next date the text stays "2,0", with no day in it.
    EXPECT_EQ(Reminders::RepeatText(choice), c.repeat) << c.what;
  }
}

// A stored text may hold more or less than its kind needs. After "0,7" the further fields mean
// nothing and are passed over, and "1,0" is a weekly choice with no day ticked.
TEST(ReminderRepeatText, storedTextsShowInTheControlsAndStrayFieldsAreSkipped) {
  EXPECT_EQ(Reminders::RecurrenceFromText(QStringLiteral("0,7,1,2")), kind(0, QStringLiteral("7")));
  EXPECT_EQ(Reminders::RecurrenceFromText(QStringLiteral("1,0")), weekly(0, {}));
  // 8 is no weekday and x no number; a leading zero still reads as the number.
  EXPECT_EQ(Reminders::RecurrenceFromText(QStringLiteral("1,0,8,01,x")), weekly(0, {1}));
  // A day is a tick and not a count, so naming the 5th twice is the same as naming it once.
  EXPECT_EQ(Reminders::RecurrenceFromText(QStringLiteral("2,0,5,5")), monthly(0, {5}));
  EXPECT_EQ(Reminders::RecurrenceFromText(QStringLiteral("2,4,32")), monthly(4, {32}));
  // Nothing readable keeps the monthly default.
  EXPECT_EQ(Reminders::RecurrenceFromText(QString()), RecurrenceChoice());
  // The end date is stored apart from the repeat text and handed in beside it; a valid one also
  // ticks the repeat-until box.
  const RecurrenceChoice ended =
      Reminders::RecurrenceFromText(QStringLiteral("3"), QDate(2026, 5, 1));
  EXPECT_TRUE(ended.repeatUntil);
  EXPECT_EQ(ended.endDate, QDate(2026, 5, 1));
  // A once reminder never keeps an end date, even with the box still ticked.
  RecurrenceChoice once = ended;
  // The box and the date stay in the choice when the kind changes, so code that stores an end date
  // must ask hasEndDate and not look at the box alone.
  once.kindCode = 4;
  EXPECT_FALSE(once.hasEndDate());
}

// Gives the form's functions a database with two plain accounts, a loan taken, a loan given, three
// categories, a payee and two tags. No window is opened: tests fill a form, save it and read the
// rows back.
class ReminderFormTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The platform keeps a pointer to this fixture's member, so TearDown takes it out again before
    // the member is destroyed.
    Platform::setPrompts(&prompts);
    checking = account(QStringLiteral("Checking"));
    savings = account(QStringLiteral("Savings"));
    loan = account(QStringLiteral("Car loan"), 5);
    lent = account(QStringLiteral("Loan to Sam"), 5);
    // Both loan accounts have the same type; the LendingLoan flag is what marks this one as money
    // lent. The helper named insert runs any statement, here an update.
    insert(QStringLiteral("UPDATE Accounts SET LendingLoan = 1, InitialBalance = 1200, "
                          "Interest = 12 WHERE ID = ?"),
           {lent});
    rent = category(QStringLiteral("Rent"));
    interest = category(QStringLiteral("Interest"));
    escrow = category(QStringLiteral("Escrow"));
    landlord = insert(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Landlord')"));
    tagA = insert(QStringLiteral("INSERT INTO Tags (Name) VALUES ('home')"));
    tagB = insert(QStringLiteral("INSERT INTO Tags (Name) VALUES ('bills')"));
  }
  void TearDown() override {
    Platform::setPrompts(nullptr);
    EditorTest::TearDown();
  }
  Data::CWDatabase& db() { return *app().MainDatabase; }

  // A complete bill that passes the checks, from which each test changes what it is about. IDs are
  // set beside the names because saving does not go through a window that would look them up.
  ReminderForm bill() {
    ReminderForm f;
    f.description = QStringLiteral("Rent");
    f.nextDate = QDate(2025, 3, 1);
    f.recurrence = monthly(0, {1});
    f.accountId = checking;
    f.payeeText = QStringLiteral("Landlord");
    f.payeeId = landlord;
    f.categoryText = QStringLiteral("Rent");
    f.categoryId = rent;
    f.debitText = QStringLiteral("950.00");
    // The blanks around the memo are there to show that it is trimmed when stored.
    f.memo = QStringLiteral(" March ");
    // The first tag is listed twice on purpose: two links, not three, must come of it.
    f.tagIds = {tagA, tagB, tagA};
    return f;
  }
  // The form carries its own lending flag, which has to agree with the account, so it is derived
  // here. Escrow fields are filled for a lent loan too, to show that they are not written for one.
  ReminderForm loanPayment(qint64 loanAccount) {
    ReminderForm f;
    f.kind = ReminderKind::Loan;
    f.description = QStringLiteral("Car");
    f.nextDate = QDate(2025, 3, 5);
    f.recurrence = monthly(0, {5});
    f.loanSourceAccountId = checking;
    f.loanAccountId = loanAccount;
    f.lending = loanAccount == lent;
    f.loanInterestText = QStringLiteral("Interest");
    f.loanInterestCategoryId = interest;
    f.loanEscrowCategoryText = QStringLiteral("Escrow");
    f.loanEscrowCategoryId = escrow;
    f.loanPaymentText = QStringLiteral("500.00");
    f.loanEscrowText = QStringLiteral("120.00");
    f.paymentsPerYear = QStringLiteral("12");
    f.loanTagIds = {tagB};
    return f;
  }
  // Returns the reminder's ID, or -1 when nothing was stored. SaveReminder also hands back the
  // source account through its last argument, which is dropped here; the test that needs it calls
  // SaveReminder directly.
  qint64 save(const ReminderForm& f) {
    qint64 last = -1;
    return Reminders::SaveReminder(db(), f, last);
  }
  // The columns of the row as text, NULL shown as "NULL".
  QString row(qint64 id, const QString& columns) {
    // Reads one column per query. The name goes into the statement's text because a bound value
    // cannot stand for a column. NULL is spelled out so that it can be told from an empty text,
    // which shows as nothing between two bars.
    QStringList out;
    for (const QString& c : columns.split(QLatin1Char(','))) {
      const QVariant v =
          value(QStringLiteral("SELECT %1 FROM Reminders WHERE ID = ?").arg(c), {id});
      out << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    return out.join(QLatin1Char('|'));
  }

  // Hides the base fixture's member of the same name, which is reached through a pointer; code
  // here talks to this object.
  Platform::ScriptedPrompts prompts;
  qint64 checking = 0, savings = 0, loan = 0, lent = 0, rent = 0, interest = 0, escrow = 0;
  qint64 landlord = 0, tagA = 0, tagB = 0;
};

// The kind can be read from two columns: a transaction has TransactionReminder 1, a memo 0, and a
// loan NULL there with LoanReminder 1. Columns of the other kinds have to be NULL in a new row,
// not 0 or empty.
TEST_F(ReminderFormTest, aNewReminderOfEachKindWritesEveryColumnOfItsKindAndNullsTheRest) {
  const QString cols = QStringLiteral(
      "TransactionReminder,LoanReminder,AccountID,PayeeID,CategoryID,Withdrawal,Deposit,Memo,"
      "LoanAccountID,LoanInterestCategoryID,LoanEscrowCategoryID,LoanPayment,LoanEscrow,"
      "LoanPaymentsPerYear,Repeat,EndDate,ReminderDate");
  const qint64 t = save(bill());
  EXPECT_EQ(row(t, cols), QStringLiteral("1|NULL|%1|%2|%3|950|NULL|March|NULL|NULL|NULL|NULL|NULL|"
                                         "NULL|2,0,1|NULL|2025-03-01")
                              .arg(checking)
                              .arg(landlord)
                              .arg(rent));
  ReminderForm memo;
  memo.kind = ReminderKind::Memo;
  memo.description = QStringLiteral("Call the plumber");
  memo.nextDate = QDate(2025, 3, 2);
  memo.memoText = QStringLiteral("About the boiler");
  // The form has two memo fields and a memo reminder stores memoText; this one must not reach the
  // row.
  memo.memo = QStringLiteral("never written");
  memo.recurrence = kind(4);
  // A one-time reminder with the box still ticked: EndDate must come out NULL.
  memo.recurrence.repeatUntil = true;
  memo.recurrence.endDate = QDate(2026, 1, 1);
  EXPECT_EQ(row(save(memo), cols),
            QStringLiteral("0|NULL|NULL|NULL|NULL|NULL|NULL|About the boiler|NULL|NULL|NULL|NULL|"
                           "NULL|NULL|4|NULL|2025-03-02"));
  // Paying off a loan takes both parts from the source account, so Withdrawal is 500 + 120 = 620
  // while the parts keep their own columns. PayeeID is 0 and the memo an empty text, where the
  // other kinds of row have NULL or a value.
  ReminderForm borrowed = loanPayment(loan);
  borrowed.recurrence.repeatUntil = true;
  borrowed.recurrence.endDate = QDate(2027, 3, 5);
  EXPECT_EQ(row(save(borrowed), cols),
            QStringLiteral("NULL|1|%1|0|NULL|620|NULL||%2|%3|%4|500|120|12|2,0,5|2027-03-05|"
                           "2025-03-05")
                .arg(checking)
                .arg(loan)
                .arg(interest)
                .arg(escrow));
  // With money lent the payment comes in, so 500 stands in Deposit and Withdrawal is NULL. Escrow
  // has no part in it: its amount and category are NULL although the form holds both.
  ReminderForm lentLoan = loanPayment(lent);
  lentLoan.description = QStringLiteral("Sam");
  EXPECT_EQ(row(save(lentLoan), cols),
            QStringLiteral("NULL|1|%1|0|NULL|NULL|500||%2|%3|NULL|500|NULL|12|2,0,5|NULL|"
                           "2025-03-05")
                .arg(checking)
                .arg(lent)
                .arg(interest));
  // A reminder's own tags once each; none for a memo.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE ReminderID = ?"), {t}),
            2);
  // Saving a bill with a plain category also stores that category as the payee's last one.
  EXPECT_EQ(value(QStringLiteral("SELECT LastCategoryID FROM Payees WHERE ID = ?"), {landlord}),
            QVariant(rent));
}

TEST_F(ReminderFormTest, aStoredReminderClearsTheSideItNoLongerHasAndKeepsOtherKindsColumns) {
  // The row starts as a deposit of 40 with an end date, and with a loan account of 77 that no
  // transaction form shows. That column tells whether an update touches more than its own kind's
  // fields.
  const qint64 id = insert(
      QStringLiteral(
          "INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
          "CategoryID, Withdrawal, Deposit, Repeat, EndDate, LoanAccountID) VALUES ('Rent', "
          "'2025-03-01', 1, ?, ?, NULL, 40, '2,0,1', '2026-01-01', 77)"),
      {checking, rent});
  std::optional<ReminderForm> f = Reminders::LoadStoredReminder(db(), id);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->creditText, QStringLiteral("40.00"));
  EXPECT_TRUE(f->debitText.isEmpty());
  EXPECT_TRUE(f->recurrence.repeatUntil);
  // Moves the amount from the deposit to the withdrawal side. The old side has to be written as
  // NULL, or the row would hold both 40 and 25.
  f->creditText.clear();
  f->debitText = QStringLiteral("25");
  f->recurrence.repeatUntil = false;
  // The word in the category field decides: the form still holds the rent category's ID, yet
  // CategoryID becomes NULL because the split lines carry the categories.
  f->categoryText = QStringLiteral("Split");
  f->splits = {{-1, rent, Platform::Currency::fromDouble(-25), 0, QStringLiteral("a"), {}}};
  // Returning the same ID shows that the stored row was updated and no second one added.
  EXPECT_EQ(save(*f), id);
  EXPECT_EQ(row(id, QStringLiteral("Withdrawal,Deposit,CategoryID,EndDate,LoanAccountID,"
                                   "TransactionReminder")),
            QStringLiteral("25|NULL|NULL|NULL|77|1"));

  // A stored lent loan: the payment on the deposit side, escrow 0, no escrow category.
  ReminderForm l = loanPayment(loan);
  const qint64 loanId = save(l);
  l = *Reminders::LoadStoredReminder(db(), loanId);
  EXPECT_EQ(l.loanEscrowText, QStringLiteral("120.00"));
  // Turns a stored loan payment into one received. The escrow becomes 0 here, while a new lent
  // reminder has NULL, so code that reads the column must expect both.
  l.loanAccountId = lent;
  l.lending = true;
  qint64 last = -1;
  Reminders::SaveReminder(db(), l, last);
  // The last argument comes back as the source account, here the checking account.
  EXPECT_EQ(last, checking);
  EXPECT_EQ(row(loanId, QStringLiteral("Withdrawal,Deposit,LoanEscrow,LoanEscrowCategoryID")),
            QStringLiteral("NULL|500|0|NULL"));

  // A stored memo reminder changes no account, amount or category.
  const qint64 memo = insert(
      QStringLiteral(
          "INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, AccountID, "
          "Withdrawal, Memo, Repeat) VALUES ('Note', '2025-03-01', 0, ?, 5, 'old', '3')"),
      {checking});
  // The row has an account and a withdrawal although it is a memo reminder. The memo form has no
  // fields for them, so saving must leave both alone: the account and the 5 are still there beside
  // the new text.
  ReminderForm m = *Reminders::LoadStoredReminder(db(), memo);
  EXPECT_EQ(m.kind, ReminderKind::Memo);
  m.memoText = QStringLiteral("new");
  save(m);
  EXPECT_EQ(row(memo, QStringLiteral("AccountID,Withdrawal,Memo,Repeat")),
            QStringLiteral("%1|5|new|3").arg(checking));
}

TEST_F(ReminderFormTest, splitLinesFollowTheSignRuleAndRemovedLinesGoWithTheirTags) {
  // The split word is recognised in lower case as well; after loading it reads "Split".
  ReminderForm f = bill();
  f.categoryText = QStringLiteral("split");
  f.debitText = QStringLiteral("35.50");
  using Platform::Currency;
  // The sign picks the column: -25.5 is stored as a withdrawal of 25.5, 40 as a deposit, and 0 as
  // a withdrawal of 0. An ID of -1 marks a line not stored yet. The second line names an account
  // in place of a category, and its ID goes into the same column. Tags are found by name whatever
  // their case, so "HOME" finds "home".
  f.splits = {{-1,
               rent,
               Currency::fromDouble(-25.5),
               0,
               QStringLiteral("rent"),
               {QStringLiteral("HOME"), QStringLiteral("bills"), QStringLiteral("gone")}},
              {-1, savings, Currency::fromDouble(40), 0, {}, {}},
              {-1, rent, Currency(), 0, {}, {}}};
  const qint64 id = save(f);
  // Reads the stored lines afresh at each call, in the order they were added, with the number of
  // tags linked to each. It is used again after the second save. Fields are counted from 1.
  const auto lines = [&] {
    QStringList out;
    Data::RecordSetPtr rs = db().SQLSelectSafe(
        QStringLiteral("SELECT CategoryID, IFNULL(Withdrawal, 'NULL'), IFNULL(Deposit, 'NULL'), "
                       "(SELECT COUNT(*) FROM TransactionTags WHERE SplitID = Splits.ID) FROM "
                       "Splits WHERE ReminderID = ? ORDER BY ID"),
        {id});
    for (; !rs->AfterLastRow(); rs->MoveNext())
      out << QStringLiteral("%1 %2 %3 %4")
                 .arg(rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue(),
                      rs->IdxField(3).StringValue(), rs->IdxField(4).StringValue());
    return out;
  };
  // A tag name that names no tag links nothing.
  EXPECT_EQ(lines(), (QStringList{QStringLiteral("%1 25.5 NULL 2").arg(rent),
                                  QStringLiteral("%1 NULL 40.0 0").arg(savings),
                                  QStringLiteral("%1 0.0 NULL 0").arg(rent)}));
  // A split reminder has no tags of its own, and leaves the payee's memory alone.
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE ReminderID = ?"), {id}), 0);
  // No single category could be remembered for a split, so the payee's last category is still
  // NULL.
  EXPECT_TRUE(
      value(QStringLiteral("SELECT LastCategoryID FROM Payees WHERE ID = ?"), {landlord}).isNull());

  // Stored again: the first line turns into a deposit, the second is removed.
  ReminderForm stored = *Reminders::LoadStoredReminder(db(), id);
  ASSERT_EQ(stored.splits.size(), 3u);
  // The names come back as the tags are stored, so the "HOME" typed before is now "home", and the
  // unknown name is gone.
  EXPECT_EQ(stored.splits[0].tagNames,
            (QStringList{QStringLiteral("home"), QStringLiteral("bills")}));
  EXPECT_EQ(stored.categoryText, QStringLiteral("Split"));
  // The ID has to be taken before the line is erased, since the list of removed IDs is what makes
  // the save delete the row.
  const qint64 removed = stored.splits[1].id;
  // Changing the sign moves the line to the other column of the same row: Withdrawal becomes NULL
  // and Deposit 10, and its two tags stay linked.
  stored.splits[0].amount = Currency::fromDouble(10);
  stored.splits.erase(stored.splits.begin() + 1);
  // The -1 stands for a line added and removed before it was ever stored; it names no row and must
  // do no harm.
  stored.deletedSplitIds = {-1, removed};
  save(stored);
  EXPECT_EQ(lines(), (QStringList{QStringLiteral("%1 NULL 10.0 2").arg(rent),
                                  QStringLiteral("%1 0.0 NULL 0").arg(rent)}));
}

// A trigger refuses the split line, so the save fails partway. The exception reaches the caller,
// the transaction is no longer open, and neither the reminder nor any tag link remains, so a retry
// starts from a clean state.
TEST_F(ReminderFormTest, aFailingWriteLeavesNothingOfTheRecording) {
  insert(
      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Splits BEGIN SELECT "
                     "RAISE(ABORT, 'refused'); END"));
  ReminderForm f = bill();
  f.categoryText = QStringLiteral("Split");
  f.splits = {{-1, rent, Platform::Currency::fromDouble(-5), 0, {}, {}}};
  EXPECT_THROW(save(f), Data::CWDatabaseException);
  EXPECT_FALSE(db().InTransaction());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reminders")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags")), 0);
}

TEST_F(ReminderFormTest, theChecksRefuseInTheirOrderAndAnEmptyPayeeAddsNone) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The destructor restores the locale even when a failed assertion leaves the test early. The
  // locale matters because the limit in the messages is printed with grouped digits.
  struct RestoreLocale {
    ~RestoreLocale() { QLocale::setDefault(QLocale::system()); }
  } restore;
  // Stores a reminder called "Rent" so that the duplicate check has something to find. It is the
  // first row of the table, which is why it is loaded by ID 1 further down.
  save(bill());
  Reminders::StoredNamesHost host(db());
  const QString blank = QStringLiteral(" cannot be blank");
  struct Case {
    const char* what;
    std::function<void(ReminderForm&)> change;
    QString message;
    Reminders::FormField focus;
  };
  using F = Reminders::FormField;
  // The message repeats the entry as it was typed, so "1e15" is not shown as a long figure.
  const auto tooLarge = [](const char* typed) {
    return QStringLiteral("The amount “%1” is too large. An amount can be at most "
                          "922,337,203,685,477.")
        .arg(QString::fromUtf8(typed));
  };
  const QString same = QStringLiteral("Category can’t be the same as the source account");
  // Each case spoils one thing in a valid form, so the message and the field to focus show which
  // check spoke. A name is compared without its outer blanks and case: " rENT " equals "Rent". The
  // missing day checks name no field, as the choice has a row of boxes and not a single entry.
  const Case cases[] = {
      {"blank", [](ReminderForm& f) { f.description = QStringLiteral("   "); },
       QStringLiteral("Description") + blank, F::Description},
      {"no account", [](ReminderForm& f) { f.accountId = -1; },
       QStringLiteral("Source account") + blank, F::SourceAccount},
      {"duplicate", [](ReminderForm& f) { f.description = QStringLiteral(" rENT "); },
       QStringLiteral("Item already exists"), F::Description},
      {"end on the next date",
       [](ReminderForm& f) {
         f.recurrence.repeatUntil = true;
         // The same date is already refused although the message speaks of "before": an end date
         // has to lie after the next one.
         f.recurrence.endDate = f.nextDate;
       },
       QStringLiteral("End date can’t be before start date"), F::EndDate},
      {"category is the account",
       [this](ReminderForm& f) { f.categoryId = f.accountId = checking; }, same, F::Category},
      {"no amount", [](ReminderForm& f) { f.debitText.clear(); }, QStringLiteral("Amount") + blank,
       F::Debit},
      {"no days", [](ReminderForm& f) { f.recurrence = kind(0, QStringLiteral("0")); },
       QStringLiteral("Day(s)") + blank, F::Days},
      {"no weekday", [](ReminderForm& f) { f.recurrence = weekly(0, {}); },
       QStringLiteral("day") + blank, F::None},
      {"no month day", [](ReminderForm& f) { f.recurrence = monthly(1, {}); },
       QStringLiteral("day") + blank, F::None},
      // Amounts as the transaction form reads them, never clamped or read as 0.
      {"1e15", [](ReminderForm& f) { f.debitText = QStringLiteral("1e15"); },
       tooLarge("1e15"), F::Debit},
      {"1e+308", [](ReminderForm& f) { f.debitText = QStringLiteral("1e+308"); },
       tooLarge("1e+308"), F::Debit},
      {"letters", [](ReminderForm& f) { f.debitText = QStringLiteral("abc"); },
       QStringLiteral("The amount must be a number."), F::Debit},
      {"deposit of sixteen digits",
       [](ReminderForm& f) {
         // The debit is emptied so that the entry under test is the credit, and the focus has to
         // follow it to that field.
         f.debitText.clear();
         f.creditText = QStringLiteral("1000000000000000");
       },
       tooLarge("1000000000000000"), F::Credit},
      {"days in advance past the list",
       [](ReminderForm& f) {
         // The days count when automatic recording is on, so it is switched on here. 31 is one
         // past the limit of 30; the case after this one uses a number that does not fit in 32
         // bits, which must be refused and not wrapped round.
         f.autoRecord = true;
         f.autoRecordDays = QStringLiteral("31");
       },
       QStringLiteral("Days in advance must be a whole number up to 30; an entry below 1 becomes 1."), F::AutoRecordDays},
      {"days in advance past any date",
       [](ReminderForm& f) {
         f.autoRecord = true;
         f.autoRecordDays = QStringLiteral("99999999999");
       },
       QStringLiteral("Days in advance must be a whole number up to 30; an entry below 1 becomes 1."), F::AutoRecordDays},
  };
  for (const Case& c : cases) {
    ReminderForm f = bill();
    // Renamed before the case's change, because "Rent" is already stored and the duplicate check
    // would answer first. The change comes after it, so a case can still set its own description.
    f.description = QStringLiteral("Water");
    c.change(f);
    const auto refusal = Reminders::ValidateReminder(db(), f, host);
    // Stops here when nothing was refused, since the lines below read the refusal's contents.
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(refusal->message, c.message) << c.what;
    EXPECT_EQ(refusal->focus, c.focus) << c.what;
  }
  // Editing the reminder itself keeps its description; an apostrophe is only a letter.
  ReminderForm own = *Reminders::LoadStoredReminder(db(), 1);
  own.payeeText = QStringLiteral("Landlord");
  own.categoryText = QStringLiteral("Rent");
  // Its description is in the table, but in its own row, and that does not count as a duplicate.
  EXPECT_FALSE(Reminders::ValidateReminder(db(), own, host));
  ReminderForm quote = bill();
  quote.description = QStringLiteral("Sam's loan");
  quote.payeeText.clear();
  quote.payeeId = -1;
  EXPECT_FALSE(Reminders::ValidateReminder(db(), quote, host));
  // The check writes to the form: an empty payee turns the -1 into 0, meaning none, and no payee
  // with an empty name is added to the table.
  EXPECT_EQ(quote.payeeId, 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees WHERE Name = ''")), 0);
  // A typed payee is stored before the form is.
  quote.payeeText = QStringLiteral("Water board");
  // Here the check stores the new payee and puts its ID in the form. It therefore has to run
  // before saving, and it can change the database even though it is called a check.
  EXPECT_FALSE(Reminders::ValidateReminder(db(), quote, host));
  EXPECT_GT(quote.payeeId, 0);

  // The loan page's checks.
  ReminderForm l = loanPayment(loan);
  // The loan account is now the same as the source account, which cannot pay itself; the refusal
  // points to the loan account's field.
  l.loanAccountId = checking;
  EXPECT_EQ(Reminders::ValidateReminder(db(), l, host)->focus, F::LoanAccount);
  l = loanPayment(loan);
  l.loanInterestText.clear();
  EXPECT_EQ(Reminders::ValidateReminder(db(), l, host)->message,
            QStringLiteral("Interest category") + blank);
  l = loanPayment(loan);
  // An escrow category is required as long as there is an escrow amount. With 120.00 its absence
  // is refused, and once the amount is 0 the same form passes.
  l.loanEscrowCategoryText.clear();
  l.loanEscrowCategoryId = -1;
  EXPECT_EQ(Reminders::ValidateReminder(db(), l, host)->focus, F::LoanEscrowCategory);
  l.loanEscrowText = QStringLiteral("0");
  EXPECT_FALSE(Reminders::ValidateReminder(db(), l, host));
  l = loanPayment(loan);
  l.loanEscrowText = QStringLiteral("1e308");
  EXPECT_EQ(Reminders::ValidateReminder(db(), l, host)->focus, F::LoanEscrow);
  l = loanPayment(loan);
  // Loan amounts have the same limit as the others. The payment and the escrow each lead to their
  // own field, so the user is not sent to the wrong one.
  l.loanPaymentText = QStringLiteral("1e20");
  EXPECT_EQ(Reminders::ValidateReminder(db(), l, host)->focus, F::LoanPayment);
  l.loanPaymentText.clear();
  EXPECT_EQ(Reminders::ValidateReminder(db(), l, host)->message,
            QStringLiteral("Loan payment") + blank);
}

// The amount fields take no sign: a "-" that reaches the form counts for nothing, as the field
// drops it. A day the calendar lacks is refused and never reaches the file.
// Record with no day ticked checks the reminder on its Next date's day, but the form takes
// that day only when it is recorded: a refused Record leaves no tick behind to outlive a Next
// date changed afterwards.
TEST_F(ReminderFormTest, aRefusedRecordLeavesTheDaysAsTheUserLeftThem) {
  Reminders::StoredNamesHost host(db());
  // Two changes that get the form refused for a reason unrelated to its days, and one that leaves
  // it fit to record.
  const auto noAmount = [](ReminderForm& f) { f.debitText.clear(); };
  const auto noDescription = [](ReminderForm& f) { f.description.clear(); };
  const auto nothing = [](ReminderForm&) {};
  const struct {
    const char* what;
    RecurrenceChoice days;
    std::function<void(ReminderForm&)> change;
    bool recorded;
    QString repeat;  // of the form afterwards
  } cases[] = {
      {"monthly, none ticked, no amount", monthly(0, {}), noAmount, false, "2,0"},
      {"monthly, none ticked, no description", monthly(0, {}), noDescription, false, "2,0"},
      {"weekly, none ticked, no amount", weekly(0, {}), noAmount, false, "1,0"},
      {"monthly, the 3rd ticked, no amount", monthly(0, {3}), noAmount, false, "2,0,3"},
      {"monthly, none ticked, recorded", monthly(0, {}), nothing, true, "2,0,12"},
      {"weekly, none ticked, recorded (a Tuesday)", weekly(0, {}), nothing, true, "1,0,3"},
      {"monthly, the 3rd ticked, recorded", monthly(0, {3}), nothing, true, "2,0,3"},
  };
  for (const auto& c : cases) {
    ReminderForm f = bill();
    f.description = QStringLiteral("Miete");
    // A Tuesday, so a weekly choice with nothing ticked is recorded on day 3 and a monthly one on
    // the 12th.
    f.nextDate = QDate(2027, 1, 12);
    f.recurrence = c.days;
    c.change(f);
    // No refusal means recorded. A form refused for its amount or description must still read
    // "2,0" or "1,0" afterwards, so the day is ticked for good only once the checks have passed. A
    // day the user ticked is kept in both outcomes.
    EXPECT_EQ(!Reminders::ValidateReminderToRecord(db(), f, host), c.recorded) << c.what;
    EXPECT_EQ(Reminders::RepeatText(f.recurrence), c.repeat) << c.what;
  }
}

TEST_F(ReminderFormTest, aSignInAnAmountAndADayTheCalendarLacksNeverReachTheFile) {
  ReminderForm debit = bill();
  // The column, not the sign, says which way the money goes, so "-5" in the debit field is stored
  // as a withdrawal of 5 and does not become a deposit.
  debit.debitText = QStringLiteral("-5");
  const qint64 id = save(debit);
  EXPECT_EQ(row(id, QStringLiteral("Withdrawal,Deposit")), "5|NULL");
  ReminderForm credit = bill();
  credit.description = QStringLiteral("Refund");
  credit.debitText.clear();
  credit.creditText = QStringLiteral("-12.50");
  EXPECT_EQ(row(save(credit), QStringLiteral("Withdrawal,Deposit")), "NULL|12.5");
  ReminderForm l = loanPayment(loan);
  // The signs have to be dropped before the two amounts are added, or the source account's total
  // would come out negative.
  l.loanPaymentText = QStringLiteral("-500.00");
  l.loanEscrowText = QStringLiteral("-120.00");
  // 500 + 120 leave the source account.
  EXPECT_EQ(row(save(l), QStringLiteral("LoanPayment,LoanEscrow,Withdrawal")), "500|120|620");

  Reminders::StoredNamesHost host(db());
  ReminderForm leap = bill();
  leap.description = QStringLiteral("Leap");
  // 2025 is no leap year, so Qt makes this an invalid date. The check reports it like an empty
  // date.
  leap.nextDate = QDate(2025, 2, 29);
  ASSERT_FALSE(leap.nextDate.isValid());
  const auto refusal = Reminders::ValidateReminder(db(), leap, host);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->message, Strings::kFieldCantBeBlank().arg(Strings::kDate()));
  const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM Reminders"));
  // Saving refuses the date by itself, without relying on the checks having been run: it returns
  // -1 and adds no row, so no reminder with a NULL date can come up later.
  EXPECT_EQ(save(leap), -1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reminders")), before);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reminders WHERE ReminderDate IS NULL")), 0);
}

// The lines add up to the transaction: -25.5 + 10 = -15.5, its withdrawal. Amounts arrive in the
// form signed, although the table keeps them in two columns.
TEST_F(ReminderFormTest, aTransactionBecomesANewReminderWithItsSplitLinesAsNewLines) {
  const qint64 tx = insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                          "PayeeID, Number, Withdrawal, Memo) "
                                          "VALUES (?, '2025-02-10', ?, '101', 15.5, 'groceries')"),
                           {checking, landlord});
  const qint64 split = insert(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, "
                                             "Withdrawal) VALUES (?, ?, 25.5)"),
                              {tx, rent});
  insert(
      QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Deposit) VALUES (?, ?, 10)"),
      {tx, rent});
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (?, ?), (?, ?)"),
         {tagA, split, tagB, split});
  const std::optional<ReminderForm> f = Reminders::LoadFromTransaction(db(), tx);
  ASSERT_TRUE(f);
  // The form holds no reminder ID, so saving it adds a reminder and leaves the transaction alone.
  EXPECT_TRUE(f->isNew());
  EXPECT_EQ(f->nextDate, QDate(2025, 2, 10));
  EXPECT_EQ(f->debitText, QStringLiteral("15.50"));
  EXPECT_EQ(f->number, QStringLiteral("101"));
  ASSERT_EQ(f->splits.size(), 2u);
  // The line's own ID is replaced by -1. Keeping it would make a save write to the transaction's
  // split instead of adding a line for the reminder. Its tags come along as names for the same
  // purpose.
  EXPECT_EQ(f->splits[0].id, -1);
  EXPECT_EQ(f->splits[0].amount, Platform::Currency::fromDouble(-25.5));
  EXPECT_EQ(f->splits[0].tagNames, (QStringList{QStringLiteral("home"), QStringLiteral("bills")}));
  EXPECT_EQ(f->splits[1].amount, Platform::Currency::fromDouble(10));
  EXPECT_TRUE(f->splits[1].tagNames.isEmpty());
  // An ID with no row gives no form, from either loader, so callers have to test the result before
  // they use it.
  EXPECT_FALSE(Reminders::LoadFromTransaction(db(), 999));
  EXPECT_FALSE(Reminders::LoadStoredReminder(db(), 999));
}

// The two markers are added to the presets and sorted among them, not put at the front or the end.
TEST(ReminderNumberChoices, presetsAndBothMarkersSortedWhateverTheLineEnds) {
  const QStringList expected{QStringLiteral("ATM"),
                             QStringLiteral("Debit"),
                             QStringLiteral("Deposit"),
                             QStringLiteral("EFT"),
                             QStringLiteral("Next check number"),
                             QStringLiteral("POS"),
                             QStringLiteral("Print check"),
                             QStringLiteral("Transfer")};
  for (const char* sep : {"\n", "\r", "\r\n"}) {
    const QString s = QLatin1String(sep);
    // The one separator fills each %1, the last one included, so the text ends in a line break.
    // That must not add an empty choice, and "\r\n" must count as one break, not two.
    EXPECT_EQ(Reminders::NumberChoices(
                  QStringLiteral("ATM%1Debit%1Deposit%1Transfer%1EFT%1POS%1").arg(s)),
              expected);
  }
  // Without any presets the two markers are still offered.
  EXPECT_EQ(Reminders::NumberChoices({}),
            (QStringList{QStringLiteral("Next check number"), QStringLiteral("Print check")}));
}

}  // namespace
