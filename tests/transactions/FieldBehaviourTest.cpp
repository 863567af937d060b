// The entry form's fields as a person uses them before recording: leaving the payee fills the
// entry from the payee's last one, the number field offers its presets, turns "Next check
// number" into the next number and steers Tab past the amount field that does not fit, and a
// bill paid online is recorded only when the bank accepted it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "FormTestSupport.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "transactions/CheckNumber.h"
#include "transactions/PayOnline.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/FieldsFromStart.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

using Transactions::numberFieldRows;

// The rows are sorted without regard to case, so "atm" comes before "EFT" and keeps its own
// spelling. The fixed entries are sorted in with the presets: "Next check number" stands before
// "POS". Both line endings are accepted, and the line break at the end adds no empty row.
TEST(NumberFieldRows, PresetsAndTheTwoFixedEntriesInAscendingOrder) {
  struct Case {
    QString stored;
    QStringList rows;
  } cases[] = {
      {"", {"Next check number", "Print check"}},
      {"ATM\nDebit\nDeposit\n", {"ATM", "Debit", "Deposit", "Next check number", "Print check"}},
      {"EFT\r\nPOS\r\natm\r\n", {"atm", "EFT", "Next check number", "POS", "Print check"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numberFieldRows(c.stored), c.rows) << c.stored.toStdString();
}

// Fixture with a payee, Grocer, that remembers a last entry: category, number, memo, amount and
// two tags. Tests type the payee's name and look at what the form takes over from it.
class FieldBehaviourTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    checking = account(QStringLiteral("Checking"));
    food = category(QStringLiteral("Food"));
    travel = category(QStringLiteral("Travel"));
    gifts = tag(QStringLiteral("gifts"));
    home = tag(QStringLiteral("home"));
    grocer = payee(QStringLiteral("Grocer"));
    // The negative amount stands for a withdrawal, so -12.5 shows up as 12.50 in the debit field.
    // The tags are stored as a list of ids with home first, against the order of their creation,
    // so the form's order can be told apart from that of the ids.
    db->SQLExecuteSafe(QStringLiteral("UPDATE Payees SET LastCategoryID = ?, LastNumber = '204', "
                                      "LastMemo = 'weekly', LastAmount = -12.5, LastTags = ? "
                                      "WHERE ID = ?"),
                       {food, QStringLiteral("%1,%2").arg(home).arg(gifts), grocer},
                       Data::CommitFlag::No);
  }
  void TearDown() override {
    // The preference and the bill payer are static and would carry over into the next test.
    Preferences::AutoFillTransaction = false;
    // The payer installed by a test refers to that test's local variables, so it must not outlive
    // the test.
    TransactionContainer::setBillPayer({});
    FormTest::TearDown();
  }
  Transactions::EditorArgs newEntry() const {
    Transactions::EditorArgs a;
    a.accountId = checking;
    a.viewingAccountId = checking;
    return a;
  }
  // Returns the tag ids as text in the order the field holds them, so a comparison covers the
  // order too.
  static QStringList tokens(TransactionContainer* e) {
    QStringList out;
    for (const auto& t : e->TagFieldContainer1->TagField()->SelectedTokens()) out << t->tag;
    return out;
  }
  qint64 checking = 0, food = 0, travel = 0, gifts = 0, home = 0, grocer = 0;
};

TEST_F(FieldBehaviourTest, leavingThePayeeFillsOnlyEmptyFieldsAndTheRestOnlyWithThePreference) {
  // A row gives the state before the payee is left and the state wanted after. In the last row the
  // withdrawal of 3.00 blocks the remembered 12.50 altogether, and it must not land in the deposit
  // either, while the other empty fields are still filled.
  struct Case {
    const char* name;
    bool preference;
    QString category, number, memo, debit, credit;
    bool tagged;
    // What the fields hold afterwards.
    QString wantCategory, wantNumber, wantMemo, wantDebit, wantCredit;
    bool wantTags;
  } cases[] = {
      {"preference off: only the category", false, "", "", "", "", "", false, "Food", "", "", "",
       "", false},
      {"preference on: every empty field", true, "", "", "", "", "", false, "Food", "204", "weekly",
       "12.50", "", true},
      {"filled fields stay", true, "Travel", "77", "mine", "", "", true, "Travel", "77", "mine",
       "12.50", "", false},
      {"a filled withdrawal keeps the amount out of both", true, "", "", "", "3.00", "", false,
       "Food", "204", "weekly", "3.00", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the window is built, so the form has the case's preference from its start.
    Preferences::AutoFillTransaction = c.preference;
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    // With no category in the row the combo box is left as the form opened it.
    if (!c.category.isEmpty())
      e->CategoryCombo->setCurrentIndex(e->CategoryCombo->findText(c.category));
    e->NumberField->SetText(c.number);
    e->MemoField->setText(c.memo);
    e->DebitField->setText(c.debit);
    e->CreditField->setText(c.credit);
    // One tag is chosen beforehand. The payee remembers two, so a count of 1 afterwards shows that
    // none were added.
    if (c.tagged) e->TagFieldContainer1->TagField()->SelectToken(QString::number(gifts));
    e->PayeeCombo->setFocus();
    // Typed in other letter case, with blanks around it.
    type(QStringLiteral("  gROCER "));
    // Leaving the payee field is what starts the filling; typing the name alone is not enough for
    // the comparisons below.
    key(Qt::Key_Tab);
    EXPECT_EQ(e->CategoryCombo->Text(), c.wantCategory);
    EXPECT_EQ(e->NumberField->Text(), c.wantNumber);
    EXPECT_EQ(e->MemoField->text(), c.wantMemo);
    EXPECT_EQ(e->DebitField->text(), c.wantDebit);
    EXPECT_EQ(e->CreditField->text(), c.wantCredit);
    // What the payee filled shows its start: the keys are elsewhere, and a long category in a
    // narrow column would otherwise read as its end.
    for (QWidget* filled :
         {static_cast<QWidget*>(e->CategoryCombo), static_cast<QWidget*>(e->NumberField),
          static_cast<QWidget*>(e->MemoField)})
      if (QLineEdit* field = UI::FieldOf(filled); field && !field->hasFocus())
        EXPECT_EQ(field->cursorPosition(), 0) << field->text().toStdString();
    if (c.wantTags)
      EXPECT_EQ(tokens(e), (QStringList{QString::number(home), QString::number(gifts)}));
    else
      EXPECT_EQ(tokens(e).size(), c.tagged ? 1 : 0);
  }
}

TEST_F(FieldBehaviourTest, aRememberedDepositAndANewPayee) {
  Preferences::AutoFillTransaction = true;
  // A positive remembered amount is a deposit and belongs in the credit field, with the debit
  // field left empty.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Payees SET LastAmount = 987.5 WHERE ID = ?"), {grocer},
                     Data::CommitFlag::No);
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->PayeeCombo->setFocus();
  type(QStringLiteral("Grocer"));
  key(Qt::Key_Tab);
  EXPECT_EQ(e->CreditField->text(), QStringLiteral("987.50"));
  EXPECT_TRUE(e->DebitField->text().isEmpty());

  // A name without a record has nothing remembered. The preference is still on, so the empty
  // fields come from the payee being new.
  TransactionWindow other(newEntry(), false);
  TransactionContainer* n = other.mTransactionContainer;
  open(other, n);
  n->PayeeCombo->setFocus();
  type(QStringLiteral("Someone new"));
  key(Qt::Key_Tab);
  EXPECT_TRUE(n->CategoryCombo->Text().isEmpty());
  EXPECT_TRUE(n->NumberField->Text().isEmpty());
  EXPECT_TRUE(n->DebitField->text().isEmpty() && n->CreditField->text().isEmpty());
}

TEST_F(FieldBehaviourTest, theNumberFieldOffersItsRowsAndTurnsNextCheckNumberIntoTheNextNumber) {
  // The presets are one text with a line for each, read when the form fills its number field, so
  // they are stored before the window is built.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET NumberItems = 'ATM\nDebit\nDeposit\n' "
                                    "WHERE ID = 1"),
                     Data::CommitFlag::No);
  // The rows are inserted out of date order, and the latest one holds "ATM". The next number must
  // come from 101, past the text and the older 98, which makes 102.
  for (const auto& [date, number] :
       {std::pair{"2026-01-03", "101"}, {"2026-01-02", "98"}, {"2026-01-04", "ATM"}})
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                          "Withdrawal) VALUES (?, ?, ?, 1)"),
           {checking, QString::fromLatin1(date), QString::fromLatin1(number)});
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  QStringList rows;
  for (int i = 0; i < e->NumberField->count(); ++i) rows << e->NumberField->itemText(i);
  EXPECT_EQ(rows, (QStringList{"ATM", "Debit", "Deposit", "Next check number", "Print check"}));

  // The form must count as unchanged here, so that the flag checked at the end is due to the
  // number.
  ASSERT_FALSE(e->mChanged);
  e->NumberField->setFocus();
  // No Tab follows: the replacement happens as soon as the typed text is complete, and in any
  // letter case.
  type(QStringLiteral("next check number"));
  EXPECT_EQ(e->NumberField->Text(), QStringLiteral("102"));
  EXPECT_TRUE(e->mChanged);
}

// Checks 1001 to 1025, then two rows of a bank's QIF whose N lines held its references (the
// import stores them as any row): the form offers 1026, never a reference plus one.
TEST_F(FieldBehaviourTest, aBankReferenceThatCameWithAnImportIsNeverTheNextCheckNumber) {
  // The dates run from 1 to 25 January and the numbers rise with them, so the last check is 1025.
  for (int i = 0; i < 25; ++i)
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                          "Withdrawal) VALUES (?, ?, ?, 5)"),
           {checking, QDate(2026, 1, 1).addDays(i).toString(Qt::ISODate),
            QString::number(1001 + i)});
  // Both references have later dates and higher values than the checks, so taking either the
  // latest or the highest number would offer 987654321014. Their statuses differ, so the status
  // cannot be what rules them out.
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, Withdrawal, "
                        "Status) VALUES (?, '2026-02-10', '987654321012', 45, 1), (?, "
                        "'2026-02-11', '987654321013', 120, 0)"),
         {checking, checking});
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->NumberField->setFocus();
  type(QStringLiteral("Next check number"));
  EXPECT_EQ(e->NumberField->Text(), QStringLiteral("1026"));
}

TEST_F(FieldBehaviourTest, depositAndDebitMakeTabSkipTheAmountFieldThatDoesNotFit) {
  // The flags say which amount fields remain Tab stops: "deposit" drops the withdrawal, "DEBIT"
  // drops the deposit and a check number keeps both. The words count in any letter case.
  struct Case {
    QString number;
    bool withdrawalStop, depositStop;
  } cases[] = {{"deposit", false, true}, {"DEBIT", true, false}, {"101", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number.toStdString());
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    e->NumberField->setFocus();
    type(c.number);
    key(Qt::Key_Tab);  // leaves the number field
    // The tag field is the stop before the amounts, so one Tab from here shows which amount field
    // comes first.
    e->TagFieldContainer1->TagField()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    QWidget* expected = c.withdrawalStop ? static_cast<QWidget*>(e->DebitField) : e->CreditField;
    EXPECT_EQ(focused(), expected);
    // For "deposit" the first Tab has already reached the credit field. For the others a second
    // Tab goes on from the debit field, to the credit field for "101" and past it to the split
    // button for "DEBIT".
    if (c.withdrawalStop) key(Qt::Key_Tab);
    if (c.depositStop)
      EXPECT_EQ(focused(), e->CreditField);
    else
      EXPECT_EQ(focused(), e->TSplitButton);
    // Skipped by Tab, still there for a click.
    QTest::mouseClick(e->DebitField, Qt::LeftButton);
    EXPECT_EQ(focused(), e->DebitField);
  }
}

// Skipping a reminder closes the form without writing an entry.
TEST_F(FieldBehaviourTest, controlReturnInTheNumberFieldOfAReminderSkipsIt) {
  const qint64 reminder = insert(
      QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, AccountID, Withdrawal) "
                     "VALUES ('Rent', '2026-02-01', ?, 900)"),
      {checking});
  Transactions::EditorArgs a = newEntry();
  a.reminderId = reminder;
  TransactionWindow w(a, false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->NumberField->setFocus();
  key(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(w.isVisible());
  // The result 3 sets a skip apart from the 0 that a recorded entry gives.
  EXPECT_EQ(w.ButtonResult, 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
}

// Paying online: the entry is in the file only when the bank accepted the payment.
class PayOnlineTest : public FieldBehaviourTest {
 protected:
  // A reminder's form with its bill to pay, the withdrawal filled.
  qint64 reminderWithBill() {
    // Returns the new reminder's id. The three Ofx columns are what the payer is later handed as
    // list id, payee account and memo.
    return insert(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, AccountID, PayeeID, "
                       "CategoryID, Withdrawal, OfxPayeeListId, OfxPayeeAccountNumber, "
                       "OfxPaymentMemo) VALUES ('Power', '2026-02-01', ?, ?, ?, 45.5, 'P7', "
                       "'ACCT-1', 'invoice 9')"),
        {checking, grocer, food});
  }
};

TEST_F(PayOnlineTest, aRefusedPaymentRecordsNothingAndAnAcceptedOneRecordsTheEntry) {
  const qint64 reminder = reminderWithBill();
  // Keeps the payer's arguments, so they can be checked after the call and the number of calls is
  // known.
  struct Payment {
    qint64 account;
    QString listId, payeeAccount, memo, amount;
  };
  // The refused payment goes first: it must leave the table empty and the reminder usable, since
  // the accepted round opens the same reminder and again expects one row while paying.
  for (const bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "accepted" : "refused");
    prompts->asked.clear();
    QList<Payment> sent;
    // The value -1 cannot be a row count, so it would show that the payer was not called.
    qint64 rowsWhilePaying = -1;
    // The payer writes to variables of this round; the next round installs a new one before
    // opening its form.
    TransactionContainer::setBillPayer([&](qint64 account, const QString& listId,
                                           const QString& payeeAccount, const QString& memo,
                                           const QString& amount, const QDate&) {
      sent.append({account, listId, payeeAccount, memo, amount});
      // Written before the bank is asked, inside the transaction that the answer decides.
      rowsWhilePaying = count("SELECT COUNT(*) FROM Transactions");
      return accepted;
    });
    Transactions::EditorArgs a = newEntry();
    a.reminderId = reminder;
    TransactionWindow w(a, false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    e->PayOnlineButton_Action();
    // Exactly one payment may be sent for one press, and the accesses to sent[0] below need it to
    // exist.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].account, checking);
    EXPECT_EQ(sent[0].listId, QStringLiteral("P7"));
    EXPECT_EQ(sent[0].payeeAccount, QStringLiteral("ACCT-1"));
    EXPECT_EQ(sent[0].memo, QStringLiteral("invoice 9"));
    // The bank is sent the amount as the field shows it.
    EXPECT_EQ(sent[0].amount, e->DebitField->text());
    EXPECT_EQ(rowsWhilePaying, 1);
    // The row seen while paying is gone after a refusal and stays after an acceptance.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), accepted ? 1 : 0);
    // After a refusal the form stays open, with the result at 1 and no message from the form
    // itself.
    EXPECT_EQ(w.isVisible(), !accepted);
    EXPECT_EQ(w.ButtonResult, accepted ? 0 : 1);
    EXPECT_EQ(prompts->messages().isEmpty() ? QString() : prompts->messages().last().text,
              accepted ? QStringLiteral("Success") : QString());
    // The button is usable again in both outcomes, so a refused payment can be tried once more.
    EXPECT_TRUE(e->PayOnlineButton->isEnabled());
  }
}

// No payer is installed here, and the fixture's clean-up removes one set by another test. The form
// then tells the user and stays open with nothing written.
TEST_F(PayOnlineTest, withoutTheBankServiceNothingIsPaidOrRecorded) {
  Transactions::EditorArgs a = newEntry();
  a.reminderId = reminderWithBill();
  TransactionWindow w(a, false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->PayOnlineButton_Action();
  // Asserted because the next check reads the first message.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text,
            QStringLiteral("The window \u201CPay online and record\u201D is not available yet."));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
}

}  // namespace
