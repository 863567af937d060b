// The entry form as a person uses it: typed into from the keyboard in its window and inline
// over a register, checked before saving, and looked at in light and dark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <optional>

#include "FormTestSupport.h"
#include "Waits.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "platform/desktop/Desktop.h"
#include "transactions/InlineLayout.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/ComboSelection.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

// Drives the transaction editor with keys, clicks and direct field writes, then compares the
// stored rows, the prompts and the layout. Tests of the form build a TransactionWindow and read
// its ButtonResult: 0 after a save, 1 after a cancel, 2 after Add More. Tests of the inline editor
// show a Register and call OpenTransactionItem, which returns once the editor has ended; their
// steps are therefore queued on a timer before the call and must end the editor themselves. SetUp
// supplies the account, category and payee they share.
class TransactionFormTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    checking = account(QStringLiteral("Checking"));
    food = category(QStringLiteral("Food"));
    acme = payee(QStringLiteral("ACME"));
  }
  void TearDown() override {
    // The default locale belongs to the whole process, so a test that ended in German would change
    // how later ones read and show amounts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FormTest::TearDown();
  }
  // The item id keeps its default, which opens a new entry. Viewing the entry's own account makes
  // the form leave out its account chooser.
  Transactions::EditorArgs newEntry() {
    Transactions::EditorArgs a;
    a.accountId = checking;
    a.viewingAccountId = checking;
    return a;
  }
  // Streamed into failed checks, so that a refused save shows the text it was refused with.
  QString messages() {
    QStringList out;
    for (const auto& a : prompts->messages()) out << a.text;
    return out.join('|');
  }
  qint64 checking = 0, food = 0, acme = 0;
};

TEST_F(TransactionFormTest, aNewEntryIsTypedAndRecordedFromTheKeyboardAloneInTwoLocales) {
  // The date and amount are typed the way the locale writes them; meant and stored are what must
  // reach the database. German "12,5" has to become 12.5, not 125.
  struct Case {
    QLocale locale;
    QString date, amount;
    QDate meant;
    double stored;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "03/15/2025", "1234.5", QDate(2025, 3, 15),
       1234.5},
      {QLocale(QLocale::German, QLocale::Germany), "15.03.2025", "12,5", QDate(2025, 3, 15), 12.5},
  };
  for (const Case& c : cases) {
    // Set before the window is built, so that whatever the form takes from the default locale
    // already follows this case.
    QLocale::setDefault(c.locale);
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    // The register's own account needs no chooser: the form is 45 shorter, its buttons with it.
    EXPECT_FALSE(e->AccountPopup->isVisible());
    // The full form is 445 high, and 445 - 45 = 400.
    EXPECT_EQ(w.height(), 400);
    EXPECT_EQ(e->RecordButtonsContainer1->geometry(), QRect(288, 348, 350, 32));
    if (const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR"); !dir.isEmpty())
      w.grab().save(dir + "/transaction-register-" + c.locale.name() + ".png");
    // Stops the test on a wrong focus, because keys go to whichever field has it and the later
    // checks would then say nothing.
    ASSERT_EQ(focused(), e->TransactionDate);
    type(c.date);
    key(Qt::Key_Tab);
    ASSERT_TRUE(in(e->NumberField));
    type(QStringLiteral("101"));
    key(Qt::Key_Tab);
    type(QStringLiteral("acme"));
    key(Qt::Key_Tab);
    type(QStringLiteral("Food"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->TagFieldContainer1->TagField());
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->DebitField);
    type(c.amount);
    key(Qt::Key_Tab);
    // Leaving the field rewrites the amount with two decimals and no grouping: 1234.5 becomes
    // 1234.50, since the comma of "1,234.50" is removed, and the German case becomes 12,50.
    EXPECT_EQ(e->DebitField->text(),
              c.locale.toString(c.stored, 'f', 2).remove(c.locale.groupSeparator()));
    ASSERT_EQ(focused(), e->CreditField);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->TSplitButton);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->MemoField);
    type(QStringLiteral("lunch"));
    key(Qt::Key_Return);
    // No wait comes before this check: saving and closing must be finished when the key press
    // returns.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.ButtonResult, 0) << messages().toStdString();
    const qint64 id = e->mNewItemID;
    // Compares the first ten characters, the date part, so a time stored behind it does not
    // matter.
    EXPECT_EQ(
        QDate::fromString(
            value("SELECT substr(TransactionDate, 1, 10) FROM Transactions WHERE ID = ?", {id})
                .toString(),
            Qt::ISODate),
        c.meant);
    EXPECT_EQ(value("SELECT Number FROM Transactions WHERE ID = ?", {id}).toString(),
              QStringLiteral("101"));
    EXPECT_EQ(value("SELECT PayeeID FROM Transactions WHERE ID = ?", {id}).toLongLong(), acme);
    EXPECT_EQ(value("SELECT CategoryID FROM Transactions WHERE ID = ?", {id}).toLongLong(), food);
    EXPECT_DOUBLE_EQ(value("SELECT Withdrawal FROM Transactions WHERE ID = ?", {id}).toDouble(),
                     c.stored);
    // The unused side and the rate must have no value at all, which differs from a stored 0.
    EXPECT_FALSE(value("SELECT Deposit FROM Transactions WHERE ID = ?", {id}).isValid());
    EXPECT_FALSE(value("SELECT Rate FROM Transactions WHERE ID = ?", {id}).isValid());
    EXPECT_EQ(value("SELECT Memo FROM Transactions WHERE ID = ?", {id}).toString(),
              QStringLiteral("lunch"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Payees"), 1) << "acme is the listed ACME";
    // The application remembers the date of the entry just saved.
    EXPECT_EQ(app().LastTransactionDate, c.meant);
  }
}

TEST_F(TransactionFormTest, theInputCheckRefusesWhatCannotBeStored) {
  const qint64 euro = account(QStringLiteral("Euro"), QStringLiteral("EUR"));
  // Both rates must be stored before a form opens: the last case expects the form to propose 0.9
  // for a transfer from USD to EUR.
  setCurrencyRate(QStringLiteral("USD"), 1.0);
  setCurrencyRate(QStringLiteral("EUR"), 0.9);
  struct Case {
    const char* name;
    QString payee, category, debit, credit, rate;
    // Answers no to the question raised by a category that is not listed.
    bool answerNo;
    bool ok;
    // An empty message or focus means that this case leaves that point unchecked.
    QString message;
    const char* focus;
  } cases[] = {
      {"no amount", "", "Food", "", "", "", false, false, "Amount cannot be blank", "debit"},
      {"own account", "", "Transfer:Checking", "5.00", "", "", false, false,
       "Category can\u2019t be the same as the source account", "category"},
      {"both amounts", "", "", "5.00", "6.00", "", false, false,
       "Enter either a withdrawal or a deposit, not both.", "debit"},
      {"amount text", "", "", "five", "", "", false, false, "The amount must be a number.",
       "debit"},
      {"missing category declined", "", "Travel", "5.00", "", "", true, false, "", ""},
      {"zero passes, no category", "", "", "0", "", "", false, true, "", ""},
      {"transfer with a zero rate", "", "Transfer:Euro", "5.00", "", "0", false, false,
       "The rate must be a number above 0.", "rate"},
      {"transfer with the proposed rate", "", "Transfer:Euro", "5.00", "", "", false, true, "", ""},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that last() below cannot return a message from an earlier one.
    prompts->asked.clear();
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    e->PayeeCombo->SetText(c.payee);
    e->CategoryCombo->SetText(c.category);
    UI::EnsureComboSelection(e->CategoryCombo);
    e->DebitField->setText(c.debit);
    e->CreditField->setText(c.credit);
    // An empty rate in the table means keeping what the form proposed, not blanking the field; the
    // last case depends on that.
    if (!c.rate.isEmpty()) e->RateField->setText(c.rate);
    // The question comes up inside ValidateTransactionInput, so the answer has to be ready before
    // the call.
    if (c.answerNo) prompts->answerNo();
    EXPECT_EQ(e->ValidateTransactionInput(), c.ok) << c.name;
    if (!c.message.isEmpty()) {
      EXPECT_EQ(prompts->messages().last().text, c.message) << c.name;
    }
    const QString where = QString::fromLatin1(c.focus);
    if (where == "debit") {
      EXPECT_EQ(focused(), e->DebitField) << c.name;
    }
    if (where == "rate") {
      EXPECT_EQ(focused(), e->RateField) << c.name;
    }
    if (where == "category") {
      EXPECT_TRUE(e->CategoryCombo->hasFocus()) << c.name;
    }
    // Declining the new category also takes its text out of the field, so "Travel" must be gone.
    if (c.answerNo) {
      EXPECT_TRUE(e->CategoryCombo->Text().isEmpty()) << c.name;
    }
    // The two accounts differ in currency, so the rate field appears and the deposit gives up room
    // for it: 177 wide here, 242 with the rate hidden.
    if (QString::fromLatin1(c.name) == "transfer with the proposed rate") {
      EXPECT_TRUE(e->RateField->isVisible());
      EXPECT_EQ(e->RateField->text(), QStringLiteral("0.9"));
      EXPECT_EQ(e->RateLabel->text(), QStringLiteral("Rate (USD/EUR):"));
      EXPECT_EQ(e->CreditField->width(), 177);
    }
    // The check does not close the window, so the test ends it, with the result a save would have
    // left.
    w.ButtonResult = 0;
    w.close();
  }
  // The account is reached through its name in "Transfer:Euro"; its id is not needed.
  Q_UNUSED(euro);
}

TEST_F(TransactionFormTest, aNewPayeeIsStoredOnceTrimmedAndStaysWhenTheCheckFails) {
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->PayeeCombo->SetText(QStringLiteral("  Bolt & Sons  "));
  // The check stores the new payee before it stops at the missing amount, so the payee row exists
  // although the entry was refused.
  EXPECT_FALSE(e->ValidateTransactionInput());  // no amount
  EXPECT_EQ(count("SELECT COUNT(*) FROM Payees WHERE Name = 'Bolt & Sons'"), 1);
  e->DebitField->setText(QStringLiteral("3.00"));
  EXPECT_TRUE(e->ValidateTransactionInput());
  // Checking again must find the payee stored earlier instead of adding it once more. ACME from
  // SetUp and this one make the 2 expected below.
  EXPECT_TRUE(e->ValidateTransactionInput());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Payees"), 2);
  // The combo must now point at the stored row. count() returns the number a query yields, so it
  // serves here to fetch the id.
  EXPECT_EQ(e->PayeeCombo->itemData(e->PayeeCombo->currentIndex()).toLongLong(),
            count("SELECT ID FROM Payees WHERE Name = 'Bolt & Sons'"));
  w.ButtonResult = 0;
}

TEST_F(TransactionFormTest, controlReturnAddsMoreOnlyWhereTheButtonIsShown) {
  // The window's second argument hides the Add More button.
  for (const bool hidden : {true, false}) {
    TransactionWindow w(newEntry(), hidden);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    // Three Tabs lead from the date over number and payee to the category; the two after "Food"
    // pass the tags and reach the withdrawal.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type(QStringLiteral("Food"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type(QStringLiteral("7"));
    key(Qt::Key_Return, Qt::ControlModifier);
    if (hidden) {
      // Not "record and open another": the hidden button is not pressed.
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
      w.ButtonResult = 0;
      w.close();
    } else {
      EXPECT_FALSE(w.isVisible());
      EXPECT_EQ(w.ButtonResult, 2);
      EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 1);
    }
  }
}

TEST_F(TransactionFormTest, controlEnterIsNotTheAddMoreShortcutInAnyField) {
  // Enter is not Return: it goes on to the field and the window, never to Add More.
  for (const bool memo : {true, false}) {
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    CustomAmountField* amount = e->DebitField;
    amount->setFocus();
    type(QStringLiteral("7"));
    if (memo) {
      e->MemoField->setFocus();
      type(QStringLiteral("m"));
    }
    key(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    // Rules out Add More and nothing else. The key may or may not have closed the window, which is
    // why it is closed below only if still visible.
    EXPECT_NE(w.ButtonResult, 2) << (memo ? "memo" : "withdrawal");
    if (w.isVisible()) {
      w.ButtonResult = 0;
      w.close();
    }
  }
}

TEST_F(TransactionFormTest, aStoredEntryOpensAsStoredAndAnUntouchedSaveChangesNothing) {
  // With three decimals the stored 1.234 must be shown whole. Cut to 1.23, it would be written
  // back changed by a save in which nobody touched the amount.
  db->SQLExecuteSafe("UPDATE Currencies SET Decimals = 3 WHERE Code = 'EUR'", Data::CommitFlag::No);
  const qint64 euro = account(QStringLiteral("Euro"), QStringLiteral("EUR"));
  const qint64 closed = category(QStringLiteral("Old"));
  // Categories are rows of the Accounts table, so the category is closed there.
  db->SQLExecuteSafe("UPDATE Accounts SET Closed = 1 WHERE ID = ?", {closed}, Data::CommitFlag::No);
  const qint64 trip = tag(QStringLiteral("Trip"));
  const qint64 id = insert(
      "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
      "Withdrawal, Memo, Status) VALUES (?, '2025-02-01 00:00:00', ?, ?, 1.234, 'm', 2)",
      {euro, acme, closed});
  insert("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (?, ?)", {trip, id});
  Transactions::EditorArgs a;
  a.itemId = QString::number(id);
  a.accountId = euro;
  a.viewingAccountId = euro;
  TransactionWindow w(a, false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Transaction"));
  EXPECT_EQ(e->DebitField->text(), QStringLiteral("1.234"));
  EXPECT_EQ(e->CategoryCombo->Text(), QStringLiteral("Old"))
      << "a closed category is still offered";
  // Filling the fields from the stored row must not count as a change by the user.
  EXPECT_FALSE(e->mChanged);
  // The raw text of the tag field holds a chosen tag by its id, not its name.
  EXPECT_EQ(e->TagFieldContainer1->TagField()->GetRawText(), QStringLiteral("</%1/>").arg(trip));
  e->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(w.ButtonResult, 0) << messages().toStdString();
  EXPECT_DOUBLE_EQ(value("SELECT Withdrawal FROM Transactions WHERE ID = ?", {id}).toDouble(),
                   1.234);
  EXPECT_EQ(value("SELECT CategoryID FROM Transactions WHERE ID = ?", {id}).toLongLong(), closed);
  EXPECT_EQ(value("SELECT Status FROM Transactions WHERE ID = ?", {id}).toLongLong(), 2);
  // Still one link: the save neither lost the tag nor linked it twice.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID = ?", {id}), 1);
}

TEST_F(TransactionFormTest, aSplitEntryShowsItsTotalAndLocksTheSplitFields) {
  const qint64 t = insert(
      "INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, '2025-01-01')", {checking});
  // The entry row itself has no amount. The form nets the lines, 100 - 30 = 70, and shows a
  // positive total as a deposit with the withdrawal left empty.
  insert("INSERT INTO Splits (TransactionID, CategoryID, Deposit) VALUES (?, ?, 100.0)", {t, food});
  insert("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES (?, ?, 30.0)",
         {t, food});
  Transactions::EditorArgs a = newEntry();
  a.itemId = QString::number(t);
  TransactionWindow w(a, false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  ASSERT_EQ(e->mSplits.size(), 2u);
  EXPECT_EQ(e->CreditField->text(), QStringLiteral("70.00"));
  EXPECT_TRUE(e->DebitField->text().isEmpty());
  EXPECT_EQ(e->CategoryCombo->Text(), QStringLiteral("Split"));
  // Category and tags belong to the single lines of a split entry, so they cannot be edited on the
  // entry itself.
  EXPECT_FALSE(e->CategoryCombo->isEnabled());
  EXPECT_FALSE(e->TagFieldContainer1->isEnabled());
  e->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(w.ButtonResult, 0) << messages().toStdString();
  // "Split" is a text shown in the chooser and must not be stored as the entry's category.
  EXPECT_FALSE(value("SELECT CategoryID FROM Transactions WHERE ID = ?", {t}).isValid());
  // An untouched save keeps the two lines, neither dropping them nor inserting them again.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?", {t}), 2);
}

TEST_F(TransactionFormTest, aChangedFormAsksBeforeItIsCancelled) {
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  key(Qt::Key_Tab);
  type(QStringLiteral("5"));
  EXPECT_TRUE(e->mChanged);
  // The first Escape is answered with no and must leave the form open. The answer is then changed
  // to yes, and the same key closes it with the result of a cancel.
  prompts->answerNo();
  key(Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().last().text, QStringLiteral("Are you sure you want to cancel?"));
  prompts->answerYes();
  key(Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
}

// A register list with the default columns and a few rows, in a window of its own.
struct Register {
  QWidget window;
  // A Qt child of window, which deletes it; nothing else has to.
  CustomListBox* list;
  explicit Register(int rows) {
    window.resize(1000, 500);
    list = new CustomListBox(&window);
    list->setGeometry(10, 40, 960, 420);
    // Eleven columns for the eleven widths below. The inline editor lays its fields out by them,
    // so changing a width moves the places the tests expect.
    list->ColumnCount(11);
    list->ColumnWidths(QStringLiteral("80,60,150,80,80,120,90,100,80,30,60"));
    list->HasHeader(true);
    for (int i = 0; i < rows; ++i) list->AddRow(QStringLiteral("row %1").arg(i));
  }
  // Shows the window as the register of the account; true once it is the active window.
  bool showFor(qint64 account) {
    // A plain QWidget has no member for its account, so the account is attached as a property.
    window.setProperty("CurrentAccountID", account);
    window.show();
    // A window that is not active does not hold the keyboard focus, and the tests type into
    // whatever does. Callers assert the result for that reason.
    return QTest::qWaitForWindowActive(&window);
  }
  // A new entry of the account asked of this register.
  UI::ItemWindowRequest entryRequest(qint64 account) {
    // The item id and row keep their defaults, which stand for a new entry; a test that edits sets
    // both itself.
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::Transaction;
    request.accountId = account;
    request.list = list;
    request.parentWindow = &window;
    return request;
  }
};

TEST_F(TransactionFormTest, theInlineEditorLiesOverItsRowAndRecordsFromTheKeyboard) {
  // Without the form preference an ordinary entry is edited inline, which the tests over a
  // Register rely on.
  Preferences::UseTransactionForm = false;
  Register reg(5);
  ASSERT_TRUE(reg.showFor(checking));
  UI::ItemWindowRequest request = reg.entryRequest(checking);
  // A failing ASSERT inside the lambda leaves only the lambda, so this flag tells the test whether
  // the steps ran to their end.
  bool checked = false;
  // Queued first, because OpenTransactionItem holds the test until the editor ends; the steps run
  // from the event loop in the meantime.
  QTimer::singleShot(50, [&] {
    auto editors = reg.window.findChildren<InlineTransactionWindow*>();
    ASSERT_EQ(editors.size(), 1);
    InlineTransactionWindow* w = editors.first();
    TransactionContainer* e = w->mTransactionContainer;
    // While this timer runs the editor has yet to place its first focus, and keys sent now could
    // reach the wrong field.
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 2000);
    // Under the last row, which it leaves in sight, from the list's own geometry.
    Transactions::InlineListGeometry g;
    g.strip = Transactions::InlineStrip::AfterLastRow;
    g.rowCount = reg.list->RowCount();
    g.scrollOffset = reg.list->verticalScrollBar()->value();
    g.roomBelow = reg.list->RowsRoomBelow();
    g.width = reg.list->width();
    g.height = reg.list->height();
    g.border = reg.list->HasBorder();
    g.rowHeight = reg.list->RowHeight();
    g.headerHeight = reg.list->HeaderHeight();
    g.rowsOnScreen = reg.list->RowsOnScreen();
    g.verticalScrollbarWidth = reg.list->VerticalScrollbarWidth();
    g.horizontalScrollbarHeight = reg.list->HorizontalScrollbarHeight();
    // Rows count from 0, so the last of the five is 4.
    EXPECT_EQ(w->geometry(), Transactions::InlineEditorFrame(g, 4));
    EXPECT_EQ(w->GetScrollRow(), 4);
    // The withdrawal is the fourth column: 2 pixels in, then the widths of the three before it,
    // 292 in all.
    EXPECT_EQ(e->DebitField->x(), 2 + 80 + 60 + 150);
    EXPECT_FALSE(e->DateLabel->isVisible());
    ASSERT_EQ(focused(), e->TransactionDate);  // the first column's field
    // Two Tabs go from the date over the number to the payee.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type(QStringLiteral("ACME"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->DebitField);
    type(QStringLiteral("20"));
    // The inline order follows the columns, so the deposit and then the category come after the
    // withdrawal; in the window the category comes before both.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type(QStringLiteral("Food"));
    key(Qt::Key_Return);
    checked = true;
  });
  const qint64 result = Transactions::OpenTransactionItem(request);
  EXPECT_TRUE(checked);
  EXPECT_EQ(result, 0) << messages().toStdString();
  // Reads without a WHERE clause, which works because this is the sole entry in the file.
  EXPECT_DOUBLE_EQ(value("SELECT Withdrawal FROM Transactions").toDouble(), 20.0);
  EXPECT_EQ(value("SELECT CategoryID FROM Transactions").toLongLong(), food);
  EXPECT_EQ(value("SELECT PayeeID FROM Transactions").toLongLong(), acme);
}

TEST_F(TransactionFormTest, escapeCancelsTheInlineEditorFromAnyOfItsFields) {
  Preferences::UseTransactionForm = false;
  const struct {
    const char* name;
    // Tabs step through date, number, payee and withdrawal, so 0, 2 and 3 reach the fields named
    // in the cases.
    int tabs;      // from the date field
    bool changed;  // a typed letter first: Escape then asks
  } cases[] = {{"the date, untouched", 0, false},
               {"the payee, untouched", 2, false},
               {"the withdrawal, typed into", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts->asked.clear();
    Register reg(3);
    ASSERT_TRUE(reg.showFor(checking));
    bool escaped = false;
    // Capturing by reference works because the call below does not return before the editor ends,
    // so these variables outlive the steps.
    QTimer::singleShot(0, [&] {
      auto editors = reg.window.findChildren<InlineTransactionWindow*>();
      ASSERT_EQ(editors.size(), 1);
      TransactionContainer* e = editors.first()->mTransactionContainer;
      ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 2000);
      for (int i = 0; i < c.tabs; ++i) key(Qt::Key_Tab);
      if (c.changed) type(QStringLiteral("5"));
      ASSERT_TRUE(focused());
      // The key must be sent from inside the editor; with the focus in the register, Escape would
      // test something else.
      ASSERT_TRUE(editors.first()->isAncestorOf(focused()));
      key(Qt::Key_Escape);
      escaped = !editors.first()->isVisible();
      // Ends the editor's wait, should Escape have left it open.
      if (!escaped) e->RecordButtonsContainer1->CancelButton()->click();
    });
    // 1 is the result of a cancelled entry.
    EXPECT_EQ(Transactions::OpenTransactionItem(reg.entryRequest(checking)), 1);
    EXPECT_TRUE(escaped);
    // The inline editor goes without a question, and records nothing.
    EXPECT_TRUE(prompts->messages().isEmpty());
    // A closed editor may still exist as a hidden child until it is deleted, so hidden counts as
    // gone.
    EXPECT_TRUE(reg.window.findChildren<InlineTransactionWindow*>().isEmpty() ||
                !reg.window.findChildren<InlineTransactionWindow*>().first()->isVisible());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
}

TEST_F(TransactionFormTest, theInlineEditorFollowsItsRowWhenTheRegisterScrolls) {
  Preferences::UseTransactionForm = false;
  // Enough rows to scroll well past the edited one, which the jump to 40 needs.
  Register reg(60);
  ASSERT_TRUE(reg.showFor(checking));
  reg.list->ScrollPosition(0);
  UI::ItemWindowRequest request = reg.entryRequest(checking);
  request.itemId = QStringLiteral("5");  // an edit names its row
  // Counted from 0, and in view while the list stands at its top.
  request.row = 6;
  QTimer::singleShot(50, [&] {
    InlineTransactionWindow* w = reg.window.findChildren<InlineTransactionWindow*>().value(0);
    ASSERT_TRUE(w);
    const int rh = reg.list->RowHeight();
    const int top = w->y();
    reg.list->ScrollPosition(2);
    QApplication::processEvents();
    // Two rows down in the list moves the editor up by two row heights, so it stays on its entry.
    EXPECT_EQ(w->y(), top - 2 * rh);
    reg.list->ScrollPosition(40);  // the row above the visible ones: the editor waits at the top
    QApplication::processEvents();
    // Just under the header, one pixel lower if the list draws a border.
    EXPECT_EQ(w->y(), reg.list->HeaderHeight() + (reg.list->HasBorder() ? 1 : 0));
    // A second editor over the same window opens nothing and scrolls back to the open one.
    EXPECT_EQ(Transactions::OpenTransactionItem(request), 1);
    // Back from 40 to 6, the row of the open editor. The refused call returned 1 at once, without
    // waiting for that editor.
    EXPECT_EQ(reg.list->ScrollPosition(), 6);
    // Ends the first editor, which lets the outer call below return its own 1.
    w->mTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
  });
  EXPECT_EQ(Transactions::OpenTransactionItem(request), 1);
}

TEST_F(TransactionFormTest, theTransferHintOpensItsPageWhereverTheMouseIsReleased) {
  // Collects the addresses that would be opened, so the test can read them.
  Platform::Desktop::RecordingHandler desktop;
  Preferences::WebSiteAddress = QStringLiteral("https://site.test");
  // Both a new entry and a stored one must show the hint.
  for (const bool edit : {false, true}) {
    Transactions::EditorArgs a = newEntry();
    if (edit)
      a.itemId =
          QString::number(insert("INSERT INTO Transactions (AccountID, TransactionDate, "
                                 "Withdrawal) VALUES (?, '2025-03-01 00:00:00', 5)",
                                 {checking}));
    TransactionWindow w(a, false);
    open(w, w.mTransactionContainer);
    QLabel* hint = w.mTransactionContainer->lblTransferHowTo;
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("How do I add a transfer transaction?"));
    EXPECT_EQ(hint->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(hint->font().underline());
    // Taken before the press, to compare with the look while the button is held.
    const QString look = hint->styleSheet();
    desktop.addresses.clear();
    QTest::mousePress(hint, Qt::LeftButton, {}, QPoint(hint->width() - 5, 10));
    EXPECT_TRUE(desktop.addresses.isEmpty()) << "the press alone opens nothing";
    EXPECT_EQ(hint->styleSheet(), look) << "the press changes nothing on the hint";
    // Released over the memo field, well away from the hint.
    QTest::mouseRelease(hint, Qt::LeftButton, {}, QPoint(-150, 30));
    // The release point is relative to the hint, and x = -150 lies outside it. The press on the
    // hint is what decides, so the page opens exactly once.
    ASSERT_EQ(desktop.addresses.size(), 1);
    EXPECT_EQ(desktop.addresses.first().toString(),
              QStringLiteral("https://site.test/adding-transfers"));
    EXPECT_TRUE(w.isVisible());
    w.ButtonResult = 0;
    w.close();
  }
  // The address is a setting shared by the process, so it is emptied again after the test.
  Preferences::WebSiteAddress.clear();
}

TEST_F(TransactionFormTest, anAmountTypedOrPastedWithGroupingIsCleanedAndALetterIsRefused) {
  struct Case {
    QLocale locale;
    // The locale decides which sign is grouping: US input loses its comma, German input loses its
    // dot and keeps the comma as decimal sign. A plus passes, since the field accepts sums.
    QString typed;
    QString shown;
    QString pasted;  // what a paste of the same text leaves
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "1,234.56", "1234.56", "1234.56"},
      // A letter is refused: typed it is left out, a paste holding one is refused whole.
      {QLocale(QLocale::English, QLocale::UnitedStates), "12a", "12", ""},
      {QLocale(QLocale::English, QLocale::UnitedStates), "2,000+5", "2000+5", "2000+5"},
      {QLocale(QLocale::German, QLocale::Germany), "1.234,56", "1234,56", "1234,56"},
  };
  for (const Case& c : cases) {
    QLocale::setDefault(c.locale);
    for (const bool paste : {false, true}) {
      TransactionWindow w(newEntry(), false);
      open(w, w.mTransactionContainer);
      TransactionContainer* e = w.mTransactionContainer;
      for (CustomAmountField* field : {e->DebitField, e->CreditField}) {
        field->setFocus();
        field->clear();
        if (paste) {
          QApplication::clipboard()->setText(c.typed);
          // Pasted with the shortcut, because setText() would bypass the cleaning that this test
          // is about.
          key(Qt::Key_V, Qt::ControlModifier);
        } else {
          type(c.typed);
        }
        const QString& shown = paste ? c.pasted : c.shown;
        EXPECT_EQ(field->text(), shown) << c.typed.toStdString() << (paste ? " pasted" : "");
        // Removing a sign must not leave the cursor in the wrong place: "1,234.56" has 8
        // characters and "1234.56" has 7, so the cursor belongs at 7.
        EXPECT_EQ(field->cursorPosition(), shown.size());
        EXPECT_FALSE(field->hasSelectedText());
      }
      // Letters and grouping signs are dealt with silently, without a message to the user.
      EXPECT_TRUE(prompts->messages().isEmpty()) << messages().toStdString();
      w.ButtonResult = 0;
      w.close();
    }
  }
  // A program step that writes an amount is not the user's typing: it is left as written.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  TransactionWindow w(newEntry(), false);
  open(w, w.mTransactionContainer);
  w.mTransactionContainer->DebitField->setText(QStringLiteral("1,000.00"));
  EXPECT_EQ(w.mTransactionContainer->DebitField->text(), QStringLiteral("1,000.00"));
  w.ButtonResult = 0;
  w.close();
}

TEST_F(TransactionFormTest, theEyeButtonSeesThroughAndBringsTheFieldsBackAsTheyWere) {
  Preferences::UseTransactionForm = false;
  Register reg(5);
  ASSERT_TRUE(reg.showFor(checking));
  UI::ItemWindowRequest request = reg.entryRequest(checking);
  bool checked = false;
  QTimer::singleShot(50, [&] {
    InlineTransactionWindow* w = reg.window.findChildren<InlineTransactionWindow*>().value(0);
    ASSERT_TRUE(w);
    TransactionContainer* e = w->mTransactionContainer;
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 2000);
    QPushButton* eye = e->btnTransparent;
    ASSERT_TRUE(eye->isVisible());
    // A click on the eye must not take the focus from the field being edited.
    EXPECT_EQ(eye->focusPolicy(), Qt::NoFocus);
    // As the default button it would be pressed by Return, which is meant to save.
    EXPECT_FALSE(eye->isDefault());
    EXPECT_TRUE(eye->text().isEmpty()) << "the eye is drawn, not a font's glyph";
    // The eye shows in the button's text colour in its middle.
    const QImage picture = eye->grab().toImage();
    const QColor ink = eye->palette().color(QPalette::ButtonText);
    // Counts pixels close to the text colour: the differences in red, green and blue together must
    // stay under 60. Only the middle half of the width is searched, so the button's side edges do
    // not count as part of the eye.
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
        const QColor px = picture.pixelColor(x, y);
        if (std::abs(px.red() - ink.red()) + std::abs(px.green() - ink.green()) +
                std::abs(px.blue() - ink.blue()) <
            60)
          ++inked;
      }
    EXPECT_GT(inked, 20);

    e->MemoField->setFocus();
    type(QStringLiteral("lunch"));
    // Fields that are visible for any entry. Account, rate, cleared box and reconciled mark depend
    // on the entry and are checked on their own.
    const QList<QWidget*> always = {e->TransactionDate,
                                    e->NumberField,
                                    e->PayeeCombo,
                                    e->MemoField,
                                    e->TagFieldContainer1,
                                    e->DebitField,
                                    e->CreditField,
                                    e->CategoryCombo,
                                    e->BalanceLabel,
                                    e->TSplitButton,
                                    e->RecordButtonsContainer1,
                                    e->HelpButton};
    // Noted before the first click, because the second must restore this state and not simply show
    // the chooser.
    const bool accountShown = e->AccountPopup->isVisible();
    // A window without an effect counts as fully opaque, so both removing the effect and setting
    // it to 1.0 satisfy the check after the second click.
    auto opacity = [w] {
      auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
      return effect ? effect->opacity() : 1.0;
    };
    // An entry that is not reconciled: the cleared box goes and comes back.
    e->ClearedBox->show();
    e->ReconciledLabel->hide();
    QTest::mouseClick(eye, Qt::LeftButton);
    for (QWidget* c : always) EXPECT_FALSE(c->isVisible()) << c->metaObject()->className();
    EXPECT_FALSE(e->ClearedBox->isVisible());
    EXPECT_FALSE(e->RateField->isVisible());
    EXPECT_FALSE(e->AccountPopup->isVisible());
    EXPECT_TRUE(eye->isVisible());
    EXPECT_NEAR(opacity(), 0.4, 1e-6);
    QTest::mouseClick(eye, Qt::LeftButton);
    for (QWidget* c : always) EXPECT_TRUE(c->isVisible()) << c->metaObject()->className();
    EXPECT_TRUE(e->ClearedBox->isVisible());
    // The rate was hidden before the first click, so bringing back every field without regard to
    // its former state would fail here.
    EXPECT_FALSE(e->RateField->isVisible());
    EXPECT_FALSE(e->RateLabel->isVisible());
    EXPECT_EQ(e->AccountPopup->isVisible(), accountShown);
    EXPECT_EQ(e->AccountLabel->isVisible(), accountShown);
    EXPECT_DOUBLE_EQ(opacity(), 1.0);
    // Hiding and showing the field must not lose what was typed into it.
    EXPECT_EQ(e->MemoField->text(), QStringLiteral("lunch"));

    // A reconciled entry shows its mark in place of the cleared box: the mark goes and comes
    // back, the box stays away.
    e->ClearedBox->hide();
    e->ReconciledLabel->show();
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_FALSE(e->ReconciledLabel->isVisible());
    EXPECT_FALSE(e->ClearedBox->isVisible());
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_TRUE(e->ReconciledLabel->isVisible());
    EXPECT_FALSE(e->ClearedBox->isVisible());
    checked = true;
    // Ends the editor, without which the call below would not return.
    e->RecordButtonsContainer1->CancelButton()->click();
  });
  EXPECT_EQ(Transactions::OpenTransactionItem(request), 1);
  EXPECT_TRUE(checked);
}

TEST_F(TransactionFormTest, bothHostsAreLookedAtInLightAndDark) {
  // Without this variable no pictures are saved, but the checks of size and visibility still run.
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  Preferences::UseTransactionForm = false;
  for (const bool dark : {false, true}) {
    // Filled on the dark pass alone. Declared ahead of the windows, it is destroyed after them, so
    // the dark palette lasts as long as they do.
    std::optional<UiTest::ScopedDarkPalette> darkPalette;
    if (dark) darkPalette.emplace();
    const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
    Transactions::EditorArgs a = newEntry();
    // No account is on view, so the form needs its account chooser and takes its full height of
    // 445.
    a.viewingAccountId = -1;
    TransactionWindow w(a, false);
    open(w, w.mTransactionContainer);
    TransactionContainer* e = w.mTransactionContainer;
    EXPECT_EQ(w.size(), QSize(651, 445));
    EXPECT_EQ(e->PayeeCombo->geometry(), QRect(16, 86, 614, 22));
    EXPECT_EQ(e->DebitField->geometry(), QRect(16, 242, 280, 22));
    EXPECT_EQ(e->CreditField->width(), 242) << "rate hidden";
    EXPECT_EQ(e->DateLabel->text(), QStringLiteral("Date:"));
    EXPECT_FALSE(e->ClearedBox->isVisible());
    EXPECT_FALSE(e->lblReportNotice->isVisible());
    if (!dir.isEmpty()) w.grab().save(dir + "/transaction" + suffix);
    // The hint held down looks as it does at rest.
    QTest::mousePress(e->lblTransferHowTo, Qt::LeftButton, {}, QPoint(300, 10));
    if (!dir.isEmpty()) w.grab().save(dir + "/transaction-hint-pressed" + suffix);
    {
      // Needed just for the release, which opens the hint's page; the handler records the address
      // instead.
      Platform::Desktop::RecordingHandler desktop;
      QTest::mouseRelease(e->lblTransferHowTo, Qt::LeftButton, {}, QPoint(300, 10));
    }
    prompts->asked.clear();
    w.ButtonResult = 0;
    w.close();

    Register reg(8);
    ASSERT_TRUE(reg.showFor(checking));
    UI::ItemWindowRequest request = reg.entryRequest(checking);
    request.row = 2;
    request.itemId = QStringLiteral("-1");
    QTimer::singleShot(150, [&] {
      if (!dir.isEmpty()) reg.window.grab().save(dir + "/inline" + suffix);
      for (auto* w2 : reg.window.findChildren<InlineTransactionWindow*>()) {
        QPushButton* eye = w2->mTransactionContainer->btnTransparent;
        if (!dir.isEmpty()) eye->grab().scaled(eye->size() * 4).save(dir + "/inline-eye" + suffix);
        // Pressed twice, so the editor is back to normal after the see-through picture.
        eye->click();
        if (!dir.isEmpty()) reg.window.grab().save(dir + "/inline-seethrough" + suffix);
        eye->click();
      }
      // Cancelled once all pictures are taken, since the call below waits for the editor to end.
      for (auto* w2 : reg.window.findChildren<InlineTransactionWindow*>())
        w2->mTransactionContainer->RecordButtonsContainer1->CancelButton()->click();
    });
    EXPECT_EQ(Transactions::OpenTransactionItem(request), 1);
  }
}

}  // namespace
