// What the entry form must never change or hide, typed as a person types in the shown window:
// amounts beyond the money type and amounts that are no number, dates that do not exist,
// a whole date typed over a selected one, a stored date kept through the open step, a long
// memo, a tag deleted while the form was open and names that differ only in case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "FormTestSupport.h"
#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/CategoryRecord.h"
#include "entities/PayeeRecord.h"
#include "platform/services/Clock.h"
#include "transactions/AmountText.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionSaver.h"
#include "transactions/TransactionWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"

// Texts in failure messages as people read them.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

using Platform::Currency;
using Transactions::AmountReading;

// Fixture for entries made through the shown window and then looked up in the database. The
// account and the category exist before each test, so a form can be completed with "Food" and an
// amount.
class EntryFaultsTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    checking = account(QStringLiteral("Checking"));
    food = category(QStringLiteral("Food"));
  }
  void TearDown() override {
    Platform::Clock::reset();
    // Several tests switch the process-wide default locale; it goes back to US English here, also
    // when a test has stopped at a failed assertion.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FormTest::TearDown();
  }
  // Arguments for a blank entry seen from its own account. A test that opens something stored adds
  // its id to the result.
  Transactions::EditorArgs newEntry() {
    Transactions::EditorArgs a;
    a.accountId = checking;
    a.viewingAccountId = checking;
    return a;
  }
  QString lastMessage() {
    const auto m = prompts->messages();
    // Without a prompt the answer is an empty text, which fails the comparison plainly, where
    // last() on an empty list would be undefined.
    return m.isEmpty() ? QString() : m.last().text;
  }
  // Selects what the field shows, as a drag across it does, and types over it.
  static void typeOver(QWidget* field, const QString& text) {
    // The mouse reason keeps Qt from selecting text by itself, as it does when Tab brings the
    // focus, so the selection typed over is the one made below.
    field->setFocus(Qt::MouseFocusReason);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
    // A composite field may hand the focus to an inner editor, so the widget that really has it is
    // asked for after setFocus.
    QWidget* target = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
    // A combo box without an editable text has no line edit, hence the second condition.
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
      combo->lineEdit()->selectAll();
    type(text);
  }
  // Counts the whole table, so a test that expects 0 relies on no row being left from an earlier
  // case.
  qint64 rows() { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }
  qint64 checking = 0, food = 0;
};

TEST_F(EntryFaultsTest, amountsAreReadExactlyAndTheOutOfRangeOnesAreTold) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale de(QLocale::German, QLocale::Germany);
  // The count is in ten-thousandths: "12.34" gives 123400 and "1e3" gives 10000000. Half a unit
  // goes away from zero, so "-0.00005" is -1. The largest qint64, 9223372036854775807, is
  // 922337203685477.5807; one ten-thousandth more is too large. The German rows swap the roles of
  // point and comma.
  const struct {
    QLocale locale;
    const char* text;
    AmountReading::Kind kind;
    qint64 count;
  } cases[] = {
      {us, "", AmountReading::Empty, 0},
      {us, "12.34", AmountReading::Amount, 123400},
      {us, "1,234.5", AmountReading::Amount, 12345000},
      {us, "-0.00005", AmountReading::Amount, -1},
      {us, "922337203685477.5807", AmountReading::Amount, std::numeric_limits<qint64>::max()},
      {us, "922337203685477.5808", AmountReading::TooLarge, 0},
      {us, "1000000000000000", AmountReading::TooLarge, 0},
      {us, "99999999999999999999", AmountReading::TooLarge, 0},
      {us, "1e308", AmountReading::TooLarge, 0},
      {us, "1e3", AmountReading::Amount, 10000000},
      {us, "12abc", AmountReading::NotANumber, 0},
      {us, "five", AmountReading::NotANumber, 0},
      {de, "1.234,56", AmountReading::Amount, 12345600},
      {de, "12,5", AmountReading::Amount, 125000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const AmountReading r = Transactions::readAmountText(QString::fromLatin1(c.text), c.locale);
    EXPECT_EQ(r.kind, c.kind);
    // The count of a refused text is not compared; the zeros in those rows are fillers.
    if (c.kind == AmountReading::Amount) {
      EXPECT_EQ(r.amount.count(), c.count);
    }
  }
}

TEST_F(EntryFaultsTest, recordRefusesAnAmountItCannotStoreAndSaysWhy) {
  // The message for a large amount quotes the text as typed and then the largest whole amount,
  // which is the qint64 limit divided by 10000 with its fraction cut off.
  const struct {
    const char* typed;
    QString message;
  } cases[] = {
      {"1000000000000000",
       Strings::kTheAmountIsTooLarge().arg("1000000000000000", "922,337,203,685,477")},
      {"1e308", Strings::kTheAmountIsTooLarge().arg("1e308", "922,337,203,685,477")},
      // Letters never get into an amount field; a malformed number still can.
      {"1..2", Strings::kTheAmountMustBeANumber()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Prompts from the previous case are dropped, so that an old refusal cannot pass for this
    // one's.
    prompts->asked.clear();
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    // A category and a readable amount are enough to record, as the memo test shows, so with the
    // category given the refusal rests on the amount.
    typeOver(e->CategoryCombo, QStringLiteral("Food"));
    typeOver(e->DebitField, QString::fromLatin1(c.typed));
    key(Qt::Key_Tab);  // leaving the field leaves what it cannot read as typed
    EXPECT_EQ(e->DebitField->text(), QString::fromLatin1(c.typed));
    QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
    // A refusal leaves the window open with the entry in it; the message and the empty table are
    // checked besides.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(lastMessage(), c.message);
    EXPECT_EQ(rows(), 0);
    w.ButtonResult = 0;
    w.close();
  }
  // A readable amount is written in the account's form on leaving the field.
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  typeOver(e->DebitField, QStringLiteral("1234.5"));
  key(Qt::Key_Tab);
  // The decimals are filled up to two and no thousands separator is put in.
  EXPECT_EQ(e->DebitField->text(), QStringLiteral("1234.50"));
  w.ButtonResult = 0;
  w.close();
}

// A pasted number of any length is quoted by its beginning in the refusal.
TEST_F(EntryFaultsTest, aPastedHugeAmountIsRefusedQuotingItsBeginning) {
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  typeOver(e->CategoryCombo, QStringLiteral("Food"));
  // The number comes through the clipboard because 200000 single key presses would be slow and a
  // paste delivers it in one piece.
  QApplication::clipboard()->setText(QString(200000, u'9'));
  e->DebitField->setFocus(Qt::MouseFocusReason);
  // The paste goes to the widget that holds the focus, which need not be DebitField itself.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  key(Qt::Key_Tab);
  QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
  EXPECT_TRUE(w.isVisible());
  // The quote is the first 32 digits and an ellipsis (U+2026), so the message stays short whatever
  // was pasted.
  EXPECT_EQ(lastMessage(), Strings::kTheAmountIsTooLarge().arg(QString(32, u'9') + QChar(0x2026),
                                                               "922,337,203,685,477"));
  EXPECT_EQ(rows(), 0);
  w.ButtonResult = 0;
  w.close();
}

TEST_F(EntryFaultsTest, aDateThatDoesNotExistStaysAsTypedAndIsRefused) {
  // The refusal shows today's date as a pattern to follow, so the clock is fixed to make its text
  // predictable.
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // Four ways not to exist: February has no 31st, the US order makes 13 a month, day and month are
  // zero, and the calendar of QDate has no year 0. The today column is 10 January 2026 as each
  // locale writes it, and valid is 28 February 2026 in both, which is why one stored date is
  // expected for all rows.
  const struct {
    QLocale locale;
    const char* typed;
    const char* today;
    const char* valid;
  } cases[] = {
      {gb, "31/02/2026", "10/01/2026", "28/02/2026"},
      {us, "13/01/2025", "1/10/2026", "2/28/2026"},
      {gb, "00/00/00", "10/01/2026", "28/02/2026"},
      {gb, "01/01/0000", "10/01/2026", "28/02/2026"},
  };
  for (const auto& c : cases) {
    const char* typed = c.typed;
    SCOPED_TRACE(typed);
    QLocale::setDefault(c.locale);
    prompts->asked.clear();
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    typeOver(e->TransactionDate, QString::fromLatin1(typed));
    key(Qt::Key_Tab);
    // The text is checked here on leaving the field and again after two other fields were filled,
    // since either step could have put a corrected date in its place.
    EXPECT_EQ(e->TransactionDate->text(), QString::fromLatin1(typed));
    typeOver(e->CategoryCombo, QStringLiteral("Food"));
    typeOver(e->DebitField, QStringLiteral("5"));
    key(Qt::Key_Tab);
    EXPECT_EQ(e->TransactionDate->text(), QString::fromLatin1(typed));
    QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(lastMessage(),
              Strings::kTheDateDoesNotExist().arg(QString::fromLatin1(typed), c.today));
    EXPECT_EQ(rows(), 0);
    // The focus returns to the faulty date, so the user can type at once.
    EXPECT_EQ(focused(), e->TransactionDate);
    // Typed again over it, the entry records on the new date.
    typeOver(e->TransactionDate, QString::fromLatin1(c.valid));
    // This second click works on the same window: the refusal must have left the category and the
    // amount in place for the entry to be recorded.
    QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(value("SELECT substr(TransactionDate, 1, 10) FROM Transactions").toString(),
              QStringLiteral("2026-02-28"));
    // The recorded row is removed, because the next case expects an empty table after its refusal.
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::No);
  }
}

TEST_F(EntryFaultsTest, aWholeDateTypedOverASelectionStartsAtItsFirstSection) {
  // Day 1 and month 6 can be exchanged and still form a date, so starting in the wrong section
  // would give 6 January without any error. The two-digit year 24 has to become 2024.
  const struct {
    QLocale locale;
    const char* typed;
    QDate meant;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "01/06/24", QDate(2024, 6, 1)},
      {QLocale(QLocale::English, QLocale::UnitedStates), "06/01/24", QDate(2024, 6, 1)},
      {QLocale(QLocale::German, QLocale::Germany), "01.06.2024", QDate(2024, 6, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QLocale::setDefault(c.locale);
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    // The old date differs from the expected one in day and year, so a section that the typing
    // missed shows in the result.
    e->TransactionDate->setDateValue(QDateTime(QDate(2025, 6, 18), QTime(0, 0)));
    typeOver(e->TransactionDate, QString::fromLatin1(c.typed));
    key(Qt::Key_Tab);
    EXPECT_EQ(e->TransactionDate->SafeDateValue().date(), c.meant);
    w.ButtonResult = 0;
    w.close();
  }
}

// The stored entry is opened and recorded with no field touched. Its date must be the same in the
// form and, afterwards, in the table.
TEST_F(EntryFaultsTest, aStoredDateSurvivesTheFirstShowInEveryHost) {
  const qint64 id =
      insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                            "Withdrawal) VALUES (?, '2024-07-04 00:00:00', ?, 9)"),
             {checking, food});
  Transactions::EditorArgs a = newEntry();
  a.itemId = QString::number(id);
  TransactionWindow w(a, false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  EXPECT_EQ(e->TransactionDate->SafeDateValue().date(), QDate(2024, 7, 4));
  QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
  EXPECT_EQ(w.ButtonResult, 0);
  // The column also holds a time of day; the first ten characters are the date.
  EXPECT_EQ(value("SELECT substr(TransactionDate, 1, 10) FROM Transactions WHERE ID = ?", {id})
                .toString(),
            QStringLiteral("2024-07-04"));
  // A new entry opens on the last recorded date.
  app().LastTransactionDate = QDate(2024, 7, 4);
  // The last date was put into the application's state just before, so this part does not depend
  // on what recording the first entry left there.
  TransactionWindow next(newEntry(), false);
  open(next, next.mTransactionContainer);
  EXPECT_EQ(next.mTransactionContainer->TransactionDate->SafeDateValue().date(), QDate(2024, 7, 4));
  next.ButtonResult = 0;
  next.close();
}

TEST_F(EntryFaultsTest, aLongMemoIsStoredWhole) {
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  typeOver(e->CategoryCombo, QStringLiteral("Food"));
  typeOver(e->DebitField, QStringLiteral("5"));
  // The memo has 40003 characters, more than the 32767 that a QLineEdit accepts by default. The
  // different ending makes a cut visible in the stored text.
  const QString memo = QString(40000, QLatin1Char('m')) + QStringLiteral("end");
  QApplication::clipboard()->setText(memo);
  e->MemoField->setFocus();
  key(Qt::Key_V, Qt::ControlModifier);
  // Checking the length before recording tells a cut made by the field from one made on the way to
  // the table.
  EXPECT_EQ(e->MemoField->text().size(), memo.size());
  QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
  EXPECT_EQ(value("SELECT Memo FROM Transactions").toString(), memo);
}

// Calls the saver directly with a draft, as it would look if a form had kept the ids of its tags
// while one of them was deleted.
TEST_F(EntryFaultsTest, theSaverLinksOnlyTagsTheFileHas) {
  const qint64 trip = tag(QStringLiteral("Trip"));
  const qint64 gone = tag(QStringLiteral("Gone"));
  // The id stays in the variable, so the draft below can name a tag that existed once.
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Tags WHERE ID = ?"), {gone}, Data::CommitFlag::No);
  Transactions::TransactionDraft d;
  d.accountId = checking;
  d.viewingAccountId = checking;
  d.date = QDate(2026, 1, 2);
  d.categoryText = QStringLiteral("Food");
  d.categoryId = food;
  d.withdrawal = Currency::fromDouble(4);
  // One tag that exists, one deleted, one id that was not created here, and the first again. The
  // save must succeed and leave a single link, to trip.
  d.tagIds = {trip, gone, 9999, trip};
  d.splits = {};
  const Transactions::SaveResult r = Transactions::saveTransaction(*db, d);
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID = ?"),
                  {r.transactionId}),
            1);
  EXPECT_EQ(value(QStringLiteral("SELECT TagID FROM TransactionTags")).toLongLong(), trip);
}

// A comparison that folds just the letters A to Z would take "É" and "é" for different names.
// Lookup, adding and the draft checks must all agree that they are the same, or a second record
// could be made.
TEST_F(EntryFaultsTest, namesThatDifferOnlyInCaseAreOneNameBeyondAscii) {
  const qint64 grocery = payee(QString::fromUtf8("Épicerie"));
  const qint64 cafe = tag(QString::fromUtf8("Café"));
  const qint64 items = category(QString::fromUtf8("Ökologisch"));
  EXPECT_EQ(db->GetPayeeID(QString::fromUtf8("épicerie")), grocery);
  EXPECT_EQ(db->GetTagID(QString::fromUtf8("CAFÉ")), cafe);
  // Adding a name that exists in other letter case returns the id of the existing record.
  EXPECT_EQ(db->AddPayeeToDB(QString::fromUtf8("ÉPICERIE"), false), grocery);
  EXPECT_EQ(db->AddTagToDB(QString::fromUtf8("café"), false), cafe);
  Entities::PayeeDraft p;
  p.name = QString::fromUtf8("épicerie");
  EXPECT_EQ(Entities::CheckPayeeDraft(*db, p), Entities::PayeeCheck::Duplicate);
  // The blank in front must not make the name a new one either.
  EXPECT_EQ(Entities::CheckTagName(*db, -1, QString::fromUtf8(" cafÉ")),
            Entities::TagCheck::Duplicate);
  Entities::CategoryDraft c;
  c.name = QString::fromUtf8("ökologisch");
  EXPECT_EQ(Entities::CheckCategoryDraft(*db, c), Entities::CategoryCheck::Duplicate);
  // The id is not compared; the category has to exist for the duplicate check above.
  Q_UNUSED(items);
}

}  // namespace
