// The investment form as a person uses it: a buy typed in its window, a dividend inline over a
// register, the fields following the action, the rate of a transfer across currencies, the
// checks before recording, Add more and Cancel, and both hosts looked at in light and dark.
#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QAbstractItemView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <optional>

#include "FormTestSupport.h"
#include "Waits.h"
#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "transactions/InlineLayout.h"
#include "transactions/InvestmentWindows.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionHosts.h"
#include "ui/AmountFormat.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using Transactions::EditorArgs;

// Drives the real editor against a small data file: a dollar brokerage and bank, a euro and a
// pound account, one income category and two securities. Tests reach the editor in two ways, by
// building the window themselves or by asking OpenTransactionItem, which picks the host and blocks
// until it is closed.
class InvestmentFormTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // Dates such as 03/02/2026 and amounts such as 1,800,000,000,000,001.0000 are typed and
    // compared as text, so the locale of the machine must not decide how they read.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // With the form off, opening an item from a register gives the inline strip; the chooser width
    // test turns it on to get the window. It is set here for each test because the preference
    // outlives a single one.
    Preferences::UseTransactionForm = false;
    Transactions::InstallInvestmentTransactionHosts();
    brokerage = insert(
        QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Brokerage', 6, ?)"),
        {currencyId("USD")});
    bank = account(QStringLiteral("Checking"));
    euros = account(QStringLiteral("Euro savings"), QStringLiteral("EUR"));
    pounds = account(QStringLiteral("Pound savings"), QStringLiteral("GBP"));
    income = category(QStringLiteral("Dividends"));
    // These rates come back as the proposals for transfers from dollars: 0.9 to the euro account
    // and 0.8 to the pound account.
    setCurrencyRate("EUR", 0.9);
    setCurrencyRate("GBP", 0.8);
    // Fund is the security a new entry starts with, and its price of 12.5 is the one proposed.
    // Stock needs no stored id because tests choose it by name.
    fund = insert(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES ('Fund', 12.5)"));
    insert(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES ('Stock', 40)"));
  }
  // The hosts are registered for the whole process, so they are taken out again before the base
  // class tears down what they work with.
  void TearDown() override {
    Transactions::RegisterHost(Transactions::HostKind::InvestmentForm, nullptr);
    Transactions::RegisterHost(Transactions::HostKind::InlineInvestment, nullptr);
    FormTest::TearDown();
  }
  // Arguments without an item id mean a new entry. The row belongs to the brokerage in every case;
  // the viewing account says whose register it is opened from, and if that is another account the
  // form shows its account chooser.
  EditorArgs newEntry(qint64 viewing) {
    EditorArgs a;
    a.accountId = brokerage;
    a.viewingAccountId = viewing;
    return a;
  }
  // Holds every message since the test began. Tests that loop note the count first and look only
  // at what came after.
  QStringList messages() {
    QStringList out;
    for (const auto& a : prompts->messages()) out << a.text;
    return out;
  }
  QVariant column(qint64 id, const char* name) {
    return value(QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?").arg(name), {id});
  }
  // Shows the window and waits for its first focus.
  static void openForm(QWidget& window, InvestmentTransactionContainer* editor) {
    // The editor sets its first focus from a timer. Keys sent before it has run could land in one
    // field and then have the focus moved away beneath them.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_WAIT_TRUE(!editor->InitialFocusTimer->isActive(), 5000);
  }
  // Types a name as a user would and then leaves the field. The leaving counts: the price of a
  // security and the rate of a transfer are expected right after this call. The old text is
  // selected first so that the typing replaces it.
  static void choose(CustomComboBox* combo, const QString& text) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
    combo->clearFocus();
  }
  // From the date field of a new entry: a date, the default security, then the quantity and
  // the price typed, each left with Tab.
  void typeQuantityAndPrice(InvestmentTransactionContainer* e, const QString& quantity,
                            const QString& price) {
    // The focus has to be in the date field already. Two Tabs pass over the action to the
    // security, and one more reaches the quantity.
    type(QStringLiteral("03/02/2026"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_TRUE(in(e->InvestmentCombo));
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->QuantityField);
    type(quantity);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->PriceField);
    // The field already holds the proposed price, and without the selection the typed digits would
    // be added to it.
    e->PriceField->selectAll();
    type(price);
    // Leaves the price, so the total is worked out and the fee has the focus when the helper
    // returns. An ASSERT in here ends only the helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    key(Qt::Key_Tab);
  }
  qint64 brokerage = 0, bank = 0, euros = 0, pounds = 0, income = 0, fund = 0;
};

// Goes through the whole tab order with no mouse, checking the field that has the focus before
// typing into it. The order itself is thereby part of what is tested, and a field moved in the
// form shows up here first.
TEST_F(InvestmentFormTest, aBuyIsTypedInTheWindowFromTheKeyboardAndRecorded) {
  // The second argument hides the Add more button, as the test of Control+Return shows by passing
  // both values.
  InvestmentTransactionWindow w(newEntry(brokerage), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Add Transaction"));
  // The register's own account needs no chooser: 45 lower, the buttons with it.
  EXPECT_FALSE(e->AccountPopup->isVisible());
  EXPECT_EQ(w.height(), 315);
  EXPECT_EQ(e->RecordButtonsContainer1->geometry(), QRect(266, 263, 350, 32));
  EXPECT_FALSE(e->RateField->isVisible());
  EXPECT_FALSE(e->btnTransparent->isVisible());  // see-through is the inline strip's only
  EXPECT_FALSE(e->ClearedBox->isVisible());
  ASSERT_EQ(focused(), e->TransactionDate);
  type(QStringLiteral("03/02/2026"));
  key(Qt::Key_Tab);
  ASSERT_TRUE(in(e->ActionCombo));
  EXPECT_EQ(e->ActionCombo->Text(), QStringLiteral("Buy"));
  key(Qt::Key_Tab);
  ASSERT_TRUE(in(e->InvestmentCombo));
  EXPECT_EQ(e->InvestmentCombo->Text(), QStringLiteral("Fund"));
  EXPECT_EQ(e->PriceField->text(), QStringLiteral("12.5000"));  // the security's price
  EXPECT_FALSE(e->DividendField->isEnabled());
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), e->QuantityField);
  type(QStringLiteral("10"));
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), e->PriceField);
  // Leaving the quantity is enough to propose the total from the proposed price: 10 x 12.5 = 125.
  EXPECT_EQ(e->TotalField->text(), QStringLiteral("125.0000"));
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), e->FeeField);
  type(QStringLiteral("5"));
  key(Qt::Key_Tab);
  // The fee is added for a buy, 125 + 5 = 130, once its field is left.
  EXPECT_EQ(e->TotalField->text(), QStringLiteral("130.0000"));
  ASSERT_TRUE(in(e->TransferCombo));
  // Accounts stand in this chooser under a Transfer: prefix, which tells them from categories such
  // as Dividends.
  type(QStringLiteral("Transfer:Checking"));
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), e->TotalField);
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), e->MemoField);
  // Return in the memo records and closes, with no button pressed.
  key(Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  // 0 stands for a recorded entry. The messages are printed on a failure because a refusal
  // explains itself there.
  EXPECT_EQ(w.ButtonResult, 0) << messages().join('|').toStdString();
  const qint64 id = e->mNewItemID;
  EXPECT_EQ(app().LastAddedTransactionID, id);
  EXPECT_EQ(app().LastTransactionDate, QDate(2026, 3, 2));
  EXPECT_EQ(column(id, "InvestmentID").toLongLong(), fund);
  EXPECT_EQ(column(id, "InvestmentQuantity").toDouble(), 10);
  EXPECT_EQ(column(id, "Deposit").toDouble(), 130);  // paid from the bank
  EXPECT_EQ(column(id, "CategoryID").toLongLong(), bank);
}

// The price proposed for the first security follows another security chosen after it; a price
// the user typed stays whatever is chosen.
TEST_F(InvestmentFormTest, aProposedPriceFollowsTheChosenSecurityAndATypedOneStays) {
  // Follows the price through three states: proposed for Fund, proposed anew for Stock, and then
  // typed by the user. Only the last one has to survive another choice of security.
  InvestmentTransactionWindow w(newEntry(brokerage), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  type(QStringLiteral("03/02/2026"));
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);
  ASSERT_TRUE(in(e->InvestmentCombo));
  EXPECT_EQ(e->PriceField->text(), QStringLiteral("12.5000"));  // Fund's
  choose(e->InvestmentCombo, QStringLiteral("Stock"));
  EXPECT_EQ(e->InvestmentCombo->Text(), QStringLiteral("Stock"));
  EXPECT_EQ(e->PriceField->text(), QStringLiteral("40.0000"));  // Stock's, not Fund's
  // choose() leaves nothing focused, so the quantity is focused directly and not reached by Tab.
  e->QuantityField->setFocus();
  type(QStringLiteral("10"));
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), e->PriceField);
  // 10 x 40 = 400, so the total uses the price of the second security and not the 12.5 first
  // proposed.
  EXPECT_EQ(e->TotalField->text(), QStringLiteral("400.0000"));
  // From here on the price is the user's own, and choosing Fund again may not put 12.5 back.
  e->PriceField->selectAll();
  type(QStringLiteral("41.25"));
  key(Qt::Key_Tab);
  choose(e->InvestmentCombo, QStringLiteral("Fund"));
  EXPECT_EQ(e->InvestmentCombo->Text(), QStringLiteral("Fund"));
  // The user's.
  EXPECT_TRUE(e->PriceField->text().startsWith(QStringLiteral("41.25")))
      << e->PriceField->text().toStdString();
  w.close();
}

// Captions are enabled and dimmed together with what they describe. Case 3 alone loses the
// transfer caption, and case 6 loses quantity, fee and security but keeps the transfer. The list
// ends with 0, a buy, so captions dimmed by earlier cases have to come back.
TEST_F(InvestmentFormTest, theFormsCaptionsFollowTheirFieldsAndAReinvestmentDimsTheCategory) {
  InvestmentTransactionWindow w(newEntry(brokerage), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  struct Case {
    int action;
    bool quantity, fee, security, transferCaption;
  } cases[] = {{3, true, true, true, false},
               {6, false, false, false, true},
               {8, false, false, true, true},
               {0, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // The position in the chooser is the action's code, so the table's numbers can be used for
    // both.
    e->ActionCombo->setCurrentIndex(c.action);
    EXPECT_EQ(e->QuantityLabel->isEnabled(), c.quantity);
    EXPECT_EQ(e->FeeLabel->isEnabled(), c.fee);
    EXPECT_EQ(e->InvestmentLabel->isEnabled(), c.security);
    EXPECT_EQ(e->TransferLabel->isEnabled(), c.transferCaption);
    // Switching between actions must not pick a category or account on its own.
    EXPECT_EQ(e->TransferCombo->currentIndex(), -1);
  }
}

// Opens the strip the way a register does and works in it from inside the modal call. Afterwards
// the row is read back from the data file, because the host is gone by then.
TEST_F(InvestmentFormTest, aDividendIsRecordedInlineOverItsRegister) {
  QWidget window;
  window.resize(1000, 500);
  auto* list = new CustomListBox(&window);
  list->setGeometry(10, 40, 960, 420);
  list->ColumnCount(11);
  // One width for each of the eleven columns. The strip is laid over a list, so the test gives it
  // one with real columns to sit on.
  list->ColumnWidths(QStringLiteral("80,60,150,80,80,120,90,100,80,30,60"));
  list->HasHeader(true);
  for (int i = 0; i < 5; ++i) list->AddRow(QStringLiteral("row %1").arg(i));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Transaction;
  request.accountId = brokerage;
  request.list = list;
  request.parentWindow = &window;
  request.column = 1;  // the action's column
  bool looked = false;
  // Installed before the opening because OpenTransactionItem does not return until the host is
  // closed; the lambda is called with that host while it is shown. A failed ASSERT inside leaves
  // only the lambda, not the test.
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(shown);
    ASSERT_TRUE(host);
    InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
    // Checked after the call, so a handler that never ran or gave up early cannot pass unnoticed.
    looked = true;
    EXPECT_EQ(host->parentWidget(), list);
    EXPECT_TRUE(e->btnTransparent->isVisible());
    EXPECT_FALSE(e->AccountPopup->isVisible());
    // The action's field has the focus with its text selected.
    ASSERT_TRUE(in(e->ActionCombo));
    EXPECT_EQ(e->ActionCombo->lineEdit()->selectedText(), QStringLiteral("Buy"));
    // Lower case is enough to find the action Dividend, and leaving the field with Tab makes the
    // choice take effect.
    type(QStringLiteral("dividend"));
    key(Qt::Key_Tab);
    EXPECT_EQ(e->ActionCode(), Transactions::Dividend);
    EXPECT_TRUE(e->DividendField->isEnabled());
    EXPECT_FALSE(e->QuantityField->isEnabled());
    EXPECT_FALSE(e->PriceField->isEnabled());  // the proposed price stays there, unused
    choose(e->InvestmentCombo, QStringLiteral("stock"));
    e->DividendField->setFocus();
    type(QStringLiteral("30"));
    e->FeeField->setFocus();
    type(QStringLiteral("2"));
    // Moving on to the memo leaves the fee field, which brings the total up to date: 30 - 2 = 28.
    e->MemoField->setFocus();
    EXPECT_EQ(e->TotalField->text(), QStringLiteral("28.0000"));
    choose(e->TransferCombo, QStringLiteral("Dividends"));
    e->ClearedBox->setChecked(true);
    // See-through and back: every field still holds what it held.
    e->btnTransparent->click();
    EXPECT_FALSE(e->TotalField->isVisible());
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(host->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.4);
    e->btnTransparent->click();
    EXPECT_TRUE(e->TotalField->isVisible());
    EXPECT_EQ(e->TotalField->text(), QStringLiteral("28.0000"));
    // Recording closes the strip, and with it the modal call below returns 0.
    e->RecordButtonsContainer1->RecordButton()->click();
  });
  EXPECT_EQ(Transactions::OpenTransactionItem(request), 0) << messages().join('|').toStdString();
  EXPECT_TRUE(looked);
  // The editor no longer exists here, so the id comes from the application and not from
  // mNewItemID.
  const qint64 id = app().LastAddedTransactionID;
  EXPECT_EQ(column(id, "InvestmentAction").toInt(), Transactions::Dividend);
  EXPECT_EQ(column(id, "InvestmentDividend").toDouble(), 30);
  EXPECT_EQ(column(id, "InvestmentFee").toDouble(), 2);
  EXPECT_EQ(column(id, "Deposit").toDouble(), 28);
  EXPECT_EQ(column(id, "InvestmentPrice").toDouble(), 0);  // kept in the dimmed field only
  EXPECT_EQ(column(id, "CategoryID").toLongLong(), income);
  EXPECT_EQ(column(id, "Status").toInt(), 1);
}

// A proposed rate may be replaced by the next proposal, but a typed one may not. The test then
// checks that a rate of 0 is refused and that the stored rate comes back when the row is edited.
TEST_F(InvestmentFormTest, aTransferAcrossCurrenciesProposesTheRateOfItsPair) {
  InvestmentTransactionWindow w(newEntry(brokerage), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  choose(e->TransferCombo, QStringLiteral("Transfer:Euro savings"));
  ASSERT_TRUE(e->RateField->isVisible());
  EXPECT_EQ(e->RateLabel->text(), QStringLiteral("Rate (USD/EUR):"));
  EXPECT_EQ(e->RateField->text(), QStringLiteral("0.9"));
  // Another foreign account: the proposal follows the pair.
  choose(e->TransferCombo, QStringLiteral("Transfer:Pound savings"));
  EXPECT_EQ(e->RateLabel->text(), QStringLiteral("Rate (USD/GBP):"));
  EXPECT_EQ(e->RateField->text(), QStringLiteral("0.8"));
  // A typed rate stays, also through a category and back.
  e->RateField->setFocus();
  // The typed text replaces the proposal. The choose() call that follows takes the focus away, so
  // the rate is left as it would be by hand.
  e->RateField->selectAll();
  type(QStringLiteral("0.79"));
  choose(e->TransferCombo, QStringLiteral("Dividends"));
  EXPECT_FALSE(e->RateField->isVisible());
  choose(e->TransferCombo, QStringLiteral("Transfer:Euro savings"));
  // The euro pair would propose 0.9; getting 0.79 back shows that hiding the field for a category
  // did not forget the typed rate.
  EXPECT_EQ(e->RateField->text(), QStringLiteral("0.79"));
  // A rate that is no number is refused before anything is written.
  e->RateField->setText(QStringLiteral("0"));
  // Quantity and total are filled in so that the rate is the only thing left to refuse, and
  // exactly one message is expected.
  e->QuantityField->setText(QStringLiteral("1"));
  e->TotalField->setText(QStringLiteral("12.5"));
  e->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(messages(), QStringList{Strings::kTheRateMustBeANumberAboveZero()});
  EXPECT_TRUE(w.isVisible());
  e->RateField->setText(QStringLiteral("0.9"));
  e->RecordButtonsContainer1->RecordButton()->click();
  // Fatal because the id of the recorded row is used in everything that follows.
  ASSERT_FALSE(w.isVisible());
  EXPECT_EQ(column(e->mNewItemID, "Rate").toDouble(), 0.9);

  // Opened again to edit, the label names the pair in the same order.
  EditorArgs edit = newEntry(brokerage);
  // With the stored id the same arguments open the row for editing.
  edit.itemId = QString::number(e->mNewItemID);
  InvestmentTransactionWindow again(edit, false);
  openForm(again, again.mInvestmentTransactionContainer);
  EXPECT_EQ(again.windowTitle(), QStringLiteral("Edit Transaction"));
  EXPECT_EQ(again.mInvestmentTransactionContainer->RateLabel->text(),
            QStringLiteral("Rate (USD/EUR):"));
  EXPECT_EQ(again.mInvestmentTransactionContainer->RateField->text(), QStringLiteral("0.9"));
  EXPECT_EQ(again.mInvestmentTransactionContainer->RecordButtonsContainer1->AddMoreButton()->text(),
            QStringLiteral("&Add more"));
}

// The rate depends on both ends of the transfer, so changing the source account has to check it
// again just as changing the target does.
TEST_F(InvestmentFormTest, anotherSourceAccountChecksTheRateAgain) {
  // Added before the window is built, so that its account chooser can offer it.
  const qint64 euroBrokerage = insert(
      QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Euro broker', 6, ?)"),
      {currencyId("EUR")});
  // Viewing from the bank makes the account chooser available, which the rest of the test needs.
  InvestmentTransactionWindow w(newEntry(bank), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  choose(e->TransferCombo, QStringLiteral("Transfer:Euro savings"));
  ASSERT_TRUE(e->RateField->isVisible());
  // From a euro account to a euro account no rate is needed; back to dollars it is again.
  e->AccountPopup->setCurrentIndex(e->AccountPopup->findText(QStringLiteral("Euro broker")));
  // The chooser changes the account the row is recorded for, and the entry counts as changed.
  EXPECT_EQ(e->mAccountID, euroBrokerage);
  EXPECT_TRUE(e->mChanged);
  EXPECT_FALSE(e->RateField->isVisible());
  e->AccountPopup->setCurrentIndex(e->AccountPopup->findText(QStringLiteral("Brokerage")));
  EXPECT_TRUE(e->RateField->isVisible());
  EXPECT_EQ(e->RateField->text(), QStringLiteral("0.9"));
}

// The result has three values: 1 until something is recorded, 0 after Record and 2 after Add more.
// A refused Add more must stay at 1, or the caller would open the next entry although this one was
// never stored.
TEST_F(InvestmentFormTest, anUnknownSecurityIsRefusedAndAddMoreAnswersTwoOnlyAfterARecord) {
  InvestmentTransactionWindow w(newEntry(bank), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  EXPECT_TRUE(e->AccountPopup->isVisible());  // another register's account: the chooser shows
  choose(e->InvestmentCombo, QStringLiteral("Fnud"));
  EXPECT_EQ(e->InvestmentCombo->Text(), QStringLiteral("Fnud"));  // never the first security
  e->QuantityField->setText(QStringLiteral("2"));
  e->TotalField->setText(QStringLiteral("25"));
  e->RecordButtonsContainer1->AddMoreButton()->click();
  EXPECT_EQ(messages(), QStringList{Strings::kInvestmentDoesNotExist().arg("Fnud")});
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
  // The lower-case name still finds Fund, so unlike the misspelt one it is a known security.
  choose(e->InvestmentCombo, QStringLiteral("fund"));
  e->RecordButtonsContainer1->AddMoreButton()->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 2);
  EXPECT_EQ(column(e->mNewItemID, "InvestmentID").toLongLong(), fund);
}

// After typing, the cursor stands at the end and the field shows the tail of the name. Leaving it
// has to bring the start back into view while the text stays whole.
TEST_F(InvestmentFormTest, aLongSecurityNameLeftWithTabShowsFromItsStart) {
  // Longer than any screen's room for the chooser, which is as wide as its widest security.
  const QString name = QStringLiteral(
      "Total Market Index Fund Admiral Shares Class of the Global Sustainable Infrastructure "
      "Trust for Retirement Savers in Every Market of the World, Institutional Plus Units");
  // Inserted before the window is built, so the typed name is one the chooser knows.
  insert(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES (?, 100)"), {name});
  InvestmentTransactionWindow w(newEntry(brokerage), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  type(QStringLiteral("03/02/2026"));
  key(Qt::Key_Tab);
  key(Qt::Key_Tab);
  ASSERT_TRUE(in(e->InvestmentCombo));
  QLineEdit* field = e->InvestmentCombo->lineEdit();
  field->selectAll();
  type(name);
  // A precondition: if the name fitted into the field, the cursor check below would prove nothing
  // about what is seen.
  ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), e->QuantityField);
  // Waited for and not read at once, since the cursor may be moved only after the key has been
  // handled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return field->cursorPosition() == 0; }, 2000))
      << field->cursorPosition();
  EXPECT_EQ(field->text(), name);
}

// The Add Transaction form opened from a register with the form on, at the normal and the
// larger text, with the demo's short names and with a long fund's beside them, the first time
// and again: the security chooser is as wide as its widest security where the screen's free
// width holds the form (past it, as wide as the screen lets it), the price under it keeps its
// column, nothing stands past the form's edge and the window stays on the screen; its list,
// opened by typing, shows every name whole.
TEST_F(InvestmentFormTest, theSecurityChooserIsAsWideAsItsWidestSecurity) {
  const QString longName = QStringLiteral("Contoso Global Sustainable Infrastructure Fund Class A");
  QWidget window;
  window.resize(1000, 500);
  auto* list = new CustomListBox(&window);
  list->setGeometry(10, 40, 960, 420);
  list->ColumnCount(11);
  list->HasHeader(true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Sends the request to the window and not to the inline strip. The handler checks for that by
  // casting to the window class.
  Preferences::UseTransactionForm = true;
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  // The short names have to come first, because the long fund stays in the data file once it is
  // inserted.
  for (const bool longNames : {false, true}) {
    if (longNames)
      insert(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES (?, 9)"), {longName});
    for (const int textSize : {0, 2})
      for (const bool again : {false, true}) {
        SCOPED_TRACE(testing::Message() << (longNames ? "long names" : "short names")
                                        << (textSize ? ", Larger" : ", normal")
                                        << (again ? ", again" : ", first"));
        // Set before the item is opened, so the form is built with this text size.
        Preferences::TextSize = textSize;
        UI::ItemWindowRequest request;
        request.kind = UI::ItemKind::Transaction;
        request.accountId = brokerage;
        request.list = list;
        request.parentWindow = &window;
        bool looked = false;
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          auto* host = qobject_cast<InvestmentTransactionWindow*>(shown);
          ASSERT_TRUE(host) << shown->metaObject()->className();
          InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
          ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
          looked = true;
          CustomComboBox* chooser = e->InvestmentCombo;
          const QFontMetrics m(chooser->font());
          int widest = 0;
          for (int i = 0; i < chooser->count(); ++i)
            widest = std::max(widest, m.horizontalAdvance(chooser->itemText(i)));
          // What the chooser's field shows of a text: its width less its frame and button.
          QStyleOptionComboBox option;
          // The style is asked for the edit area of an editable combo of this size, since frame
          // and button take a share of the width that differs from style to style.
          option.initFrom(chooser);
          option.editable = true;
          option.rect = chooser->rect();
          const int shows =
              chooser->style()
                  ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                   chooser)
                  .width();
          // A window within two pixels of the screen's free width counts as filling it. In that
          // case the chooser may be narrower than its widest name.
          const bool atScreen = host->frameGeometry().width() >= free.width() - 2;
          EXPECT_TRUE(shows >= widest || atScreen)
              << shows << " of " << widest << " in a frame " << host->frameGeometry().width();
          // With short names at the normal text size nothing has to grow, so the chooser keeps its
          // usual width.
          if (!longNames && textSize == 0) EXPECT_EQ(chooser->width(), 179);
          EXPECT_EQ(e->PriceField->x(), chooser->x());
          EXPECT_EQ(e->PriceField->width(), chooser->width());
          // Direct children only, since a nested widget's geometry is measured from its own parent
          // and not from the form's edge.
          for (QWidget* w : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(e)) EXPECT_LE(w->geometry().right(), e->width());
          EXPECT_LE(host->frameGeometry().width(), free.width());
          // Its list, opened by its button, shows each name whole.
          QTest::mouseClick(chooser, Qt::LeftButton, {},
                            QPoint(chooser->width() - 8, chooser->height() / 2));
          // The popup may take a moment to appear, and its viewport has no useful width before
          // that.
          ASSERT_WAIT_TRUE(chooser->view()->isVisible(), 5000);
          QAbstractItemView* rows = chooser->view();
          for (int i = 0; i < chooser->count(); ++i)
            EXPECT_LE(rows->fontMetrics().horizontalAdvance(chooser->itemText(i)) + 8,
                      rows->viewport()->width())
                << chooser->itemText(i).toStdString();
          if (!again && longNames && textSize == 2)
            host->grab().save(QStringLiteral("/tmp/investment-form-long-security.png"));
          chooser->hidePopup();
          // Nothing was typed, so cancelling closes the form without a question and leaves no row
          // behind.
          e->RecordButtonsContainer1->CancelButton()->click();
        });
        Transactions::OpenTransactionItem(request);
        EXPECT_TRUE(looked);
      }
  }
  // The preference would otherwise carry the larger text into the tests that run after this one.
  Preferences::TextSize = 0;
}

// The product is worked out beyond the range of the money type and shown exactly, once with a fee
// and once without. Recording then refuses it with the full figure in the message, keeps the
// window open and moves the focus to the total.
TEST_F(InvestmentFormTest, aTotalBeyondTheMoneyTypeShowsWholeAndIsRefusedAsTooLarge) {
  // 900,000,000,000,000 x 2 (+ a fee of 1) is past 922,337,203,685,477.5807.
  const struct {
    const char* fee;
    const char* total;
  } table[] = {{"1", "1,800,000,000,000,001.0000"}, {"", "1,800,000,000,000,000.0000"}};
  for (const auto& r : table) {
    SCOPED_TRACE(r.fee);
    // Messages from the first round are still in the list during the second, so only those after
    // this count are compared.
    const qsizetype before = messages().size();
    InvestmentTransactionWindow w(newEntry(brokerage), false);
    InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
    openForm(w, e);
    ASSERT_NO_FATAL_FAILURE(
        typeQuantityAndPrice(e, QStringLiteral("2"), QStringLiteral("900000000000000")));
    ASSERT_EQ(focused(), e->FeeField);
    // The empty fee of the second case sends no keys, and the field is left as it was.
    type(QString::fromLatin1(r.fee));
    key(Qt::Key_Tab);
    EXPECT_EQ(e->TotalField->text(), QString::fromLatin1(r.total));
    e->RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(messages().mid(before), QStringList{Strings::kTheAmountIsTooLarge().arg(
                              QString::fromLatin1(r.total), "922,337,203,685,477")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(focused(), e->TotalField);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
  }
}

// A price typed below a ten-thousandth stays as typed when the field is left (never "0.0000"),
// and recording refuses it as the security editor does: nothing is stored for 0.00.
TEST_F(InvestmentFormTest, aPriceTheMoneyTypeHoldsOnlyAsZeroIsRefused) {
  InvestmentTransactionWindow w(newEntry(brokerage), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  // Only messages that appear after the window is open are compared below.
  const qsizetype before = messages().size();
  ASSERT_NO_FATAL_FAILURE(
      typeQuantityAndPrice(e, QStringLiteral("1000000"), QStringLiteral("1e-300")));
  EXPECT_EQ(e->PriceField->text(), "1e-300");
  e->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(messages().mid(before),
            QStringList{QStringLiteral("The price \u201c1e-300\u201d cannot be stored: a price must "
                                       "be 0 or a number from 0.0001 to 922,337,203,685,477.")});
  EXPECT_TRUE(w.isVisible());
  // The refusal takes the user to the field that has to be corrected.
  EXPECT_EQ(focused(), e->PriceField);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
}

// Control+Return stands for the Add more button, so it must do nothing of its own where that
// button is hidden. The results tell the two apart: 2 when it added more, 0 when the entry was
// simply recorded.
TEST_F(InvestmentFormTest, controlReturnAddsMoreOnlyWhereTheButtonShows) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    InvestmentTransactionWindow w(newEntry(brokerage), hidden);
    InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
    openForm(w, e);
    e->QuantityField->setFocus();
    type(QStringLiteral("1"));
    e->TotalField->setFocus();
    e->TotalField->selectAll();  // the total the quantity proposed
    type(QStringLiteral("12.5"));
    key(Qt::Key_Return, Qt::ControlModifier);
    // Hidden, the key is the field's own Return (which may press Save), never Add more.
    if (w.isVisible()) e->RecordButtonsContainer1->RecordButton()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.ButtonResult, hidden ? 0 : 2) << messages().join('|').toStdString();
  }
}

// A click in the register chooses where editing starts. Memo and total are reached from their
// columns with the text selected; columns whose field is not a candidate, and no column at all,
// lead to the date.
TEST_F(InvestmentFormTest, theInlineEditorFocusesTheFieldUnderTheClickedColumn) {
  const qint64 id = insert(
      QStringLiteral("INSERT INTO Transactions (AccountID, CategoryID, TransactionDate, "
                     "InvestmentTransaction, InvestmentAction, InvestmentID, InvestmentQuantity, "
                     "InvestmentPrice, Withdrawal, PayeeID, Memo, Status, Status2) VALUES (?, 0, "
                     "'2026-01-05', 1, 0, ?, 2, 12.5, 25, 0, 'lunch money', 0, 0)"),
      {brokerage, fund});
  QWidget window;
  window.resize(1000, 400);
  auto* list = new CustomListBox(&window);
  list->setGeometry(10, 40, 960, 320);
  list->ColumnCount(11);
  list->ColumnWidths(QStringLiteral("80,60,150,80,80,120,90,100,80,30,60"));
  list->HasHeader(true);
  for (int i = 0; i < 5; ++i) list->AddRow(QStringLiteral("row %1").arg(i));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The column numbers come from the preferences and are not written out, so the cases follow the
  // register's arrangement.
  const Transactions::InlineColumnMap m = Transactions::InlineColumnMapFromPreferences();
  const struct {
    const char* what;
    int column;
    const char* field;
    QString selected;
  } cases[] = {{"memo", m.memo, "MemoField", "lunch money"},
               {"total", m.balance, "TotalField", "25.0000"},
               {"quantity: not a candidate", m.deposit, "TransactionDate", ""},
               {"cleared: not a candidate", m.cleared, "TransactionDate", ""},
               {"none: the first column's", -1, "TransactionDate", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::Transaction;
    request.itemId = QString::number(id);
    request.accountId = brokerage;
    request.list = list;
    request.parentWindow = &window;
    request.row = 1;
    request.column = c.column;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(shown);
      ASSERT_TRUE(host);
      InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
      ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
      // Any name other than the memo and the total stands for the date field, the fallback the
      // last three cases expect.
      QWidget* expected =
          QString::fromLatin1(c.field) == "MemoField"    ? static_cast<QWidget*>(e->MemoField)
          : QString::fromLatin1(c.field) == "TotalField" ? static_cast<QWidget*>(e->TotalField)
                                                         : e->TransactionDate;
      EXPECT_TRUE(in(expected));
      if (!c.selected.isEmpty()) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(expected)->selectedText(), c.selected);
      }
      // Filling the fields from a stored row must not count as a change. That also lets Cancel
      // close the strip without a question.
      EXPECT_FALSE(e->mChanged);
      e->RecordButtonsContainer1->CancelButton()->click();
    });
    // 1 is the answer for an editor that was cancelled.
    EXPECT_EQ(Transactions::OpenTransactionItem(request), 1);
  }
}

// An edit shows the stored values and proposes nothing. A price filled in by the form would look
// as if it belonged to the old row.
TEST_F(InvestmentFormTest, anEditShowsTheStoredRowAndNotTheSecuritysPrice) {
  // A stored dividend with no price: the security's price (12.5) is not proposed into it.
  const qint64 id = insert(
      QStringLiteral("INSERT INTO Transactions (AccountID, CategoryID, TransactionDate, "
                     "InvestmentTransaction, InvestmentAction, InvestmentID, InvestmentDividend, "
                     "InvestmentFee, Deposit, Memo, PayeeID, Status, Status2) VALUES (?, 0, "
                     "'2026-01-05', 1, 2, ?, 30, 0, 30, 'div', 0, 0, 0)"),
      {brokerage, fund});
  EditorArgs edit = newEntry(brokerage);
  edit.itemId = QString::number(id);
  InvestmentTransactionWindow w(edit, false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  EXPECT_EQ(e->ActionCode(), Transactions::Dividend);
  EXPECT_EQ(e->InvestmentCombo->currentText(), QStringLiteral("Fund"));
  EXPECT_TRUE(e->PriceField->text().isEmpty());
  // The row stores a fee of 0, and a stored zero is shown as an empty field.
  EXPECT_TRUE(e->FeeField->text().isEmpty());
  EXPECT_EQ(e->DividendField->text(),
            UI::FormatAmount(Platform::Currency::fromDouble(30), true, 4));
  EXPECT_TRUE(e->DividendField->isEnabled());
  EXPECT_FALSE(e->PriceField->isEnabled());
  EXPECT_EQ(e->MemoField->text(), QStringLiteral("div"));
  EXPECT_FALSE(e->mChanged);

  // A value typed into a field stays when the action no longer uses it.
  e->ActionCombo->setCurrentIndex(Transactions::Buy);
  e->QuantityField->setText(QStringLiteral("5"));
  // Going from Buy to Deposit disables the quantity but keeps its text, so going back to an action
  // that uses it would not lose the entry.
  e->ActionCombo->setCurrentIndex(Transactions::Deposit);
  EXPECT_FALSE(e->QuantityField->isEnabled());
  EXPECT_EQ(e->QuantityField->text(), QStringLiteral("5"));
}

// The row starts with status 2 and is edited through the real window, where only the memo is
// touched. The status must not fall to the 1 that an ordinary cleared mark stands for.
TEST_F(InvestmentFormTest, aReconciledRowEditedInTheWindowKeepsItsStatus) {
  const qint64 id = insert(
      QStringLiteral("INSERT INTO Transactions (AccountID, CategoryID, TransactionDate, "
                     "InvestmentTransaction, InvestmentAction, InvestmentID, InvestmentQuantity, "
                     "InvestmentPrice, Withdrawal, PayeeID, Status, Status2) VALUES (?, 0, "
                     "'2026-01-05', 1, 0, ?, 2, 12.5, 25, 0, 2, 0)"),
      {brokerage, fund});
  EditorArgs edit = newEntry(brokerage);
  edit.itemId = QString::number(id);
  // The arguments carry the cleared mark into the editor separately from the row that is loaded by
  // its id.
  edit.cleared = true;
  InvestmentTransactionWindow w(edit, false);
  openForm(w, w.mInvestmentTransactionContainer);
  w.mInvestmentTransactionContainer->MemoField->setText(QStringLiteral("checked"));
  w.mInvestmentTransactionContainer->RecordButtonsContainer1->RecordButton()->click();
  ASSERT_FALSE(w.isVisible()) << messages().join('|').toStdString();
  EXPECT_EQ(column(id, "Status").toInt(), 2);
  EXPECT_EQ(column(id, "Memo").toString(), QStringLiteral("checked"));
}

// Walks both answers to the question. No keeps the window and what was typed, Yes closes it, and
// in neither case is a row written.
TEST_F(InvestmentFormTest, cancellingAChangedEntryAsksInTheWindowOnly) {
  InvestmentTransactionWindow w(newEntry(brokerage), false);
  InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
  openForm(w, e);
  EXPECT_FALSE(e->mChanged);
  e->MemoField->setFocus();
  type(QStringLiteral("x"));
  prompts->answerNo();
  e->RecordButtonsContainer1->CancelButton()->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 1);
  EXPECT_EQ(messages(), QStringList{Strings::kAreYouSureYouWantToCancel()});
  prompts->answerYes();
  // Escape takes the same way as the Cancel button, so the second answer has to be ready before
  // the key is sent.
  key(Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 0);
}

// Four rounds, light and dark with a buy and a dividend each, and each round looks at the window
// first and then at the strip. The layout checks run every time; pictures are a by-product for
// looking at by eye.
TEST_F(InvestmentFormTest, bothHostsAreLookedAtForABuyAndADividendInLightAndDark) {
  // Without this variable no picture is saved, and the checks are the same.
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  for (const bool dark : {false, true}) {
    // Held in an optional so that the dark palette covers both hosts of a round and ends with it,
    // before the next round starts.
    std::optional<UiTest::ScopedDarkPalette> darkPalette;
    if (dark) darkPalette.emplace();
    for (const int action : {Transactions::Buy, Transactions::Dividend}) {
      const QString name = QStringLiteral("%1-%2").arg(
          action == Transactions::Buy ? "buy" : "dividend", dark ? "dark.png" : "light.png");
      InvestmentTransactionWindow w(newEntry(bank), false);
      InvestmentTransactionContainer* e = w.mInvestmentTransactionContainer;
      openForm(w, e);
      e->ActionCombo->setCurrentIndex(action);
      e->QuantityField->setText(action == Transactions::Buy ? "10" : "");
      e->DividendField->setText(action == Transactions::Buy ? "" : "30.0000");
      // The texts are set by the program and no field is left by the user, so the total has to be
      // worked out by an explicit call.
      e->CalculateTotal();
      choose(e->TransferCombo, QStringLiteral("Transfer:Euro savings"));
      EXPECT_EQ(e->RateField->isVisible(), true);
      // The total makes room for the rate, and the pair's caption is shown whole.
      EXPECT_LT(e->TotalField->geometry().right(), e->RateField->geometry().left());
      // The width of the label is compared with that of its text, because a label cuts a long
      // caption without any error.
      EXPECT_LE(e->RateLabel->fontMetrics().horizontalAdvance(e->RateLabel->text()),
                e->RateLabel->width());
      EXPECT_GT(e->RateLabel->x(),
                e->TotalLabel->x() +
                    e->TotalLabel->fontMetrics().horizontalAdvance(e->TotalLabel->text()));
      if (!dir.isEmpty()) w.grab().save(dir + "/investment-window-" + name);
      w.ButtonResult = 0;
      w.close();

      QWidget window;
      window.resize(1000, 300);
      auto* list = new CustomListBox(&window);
      list->setGeometry(10, 40, 960, 240);
      list->ColumnCount(11);
      list->ColumnWidths(QStringLiteral("80,60,150,80,80,120,90,100,80,30,60"));
      list->HasHeader(true);
      for (int i = 0; i < 6; ++i) list->AddRow(QStringLiteral("row %1").arg(i));
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      UI::ItemWindowRequest request;
      request.kind = UI::ItemKind::Transaction;
      request.accountId = brokerage;
      request.list = list;
      request.parentWindow = &window;
      request.row = 2;
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(shown);
        ASSERT_TRUE(host);
        InvestmentTransactionContainer* ie = host->mInvestmentTransactionContainer;
        ASSERT_WAIT_TRUE(!ie->InitialFocusTimer->isActive(), 5000);
        ie->ActionCombo->setCurrentIndex(action);
        ie->QuantityField->setText(action == Transactions::Buy ? "10" : "");
        ie->DividendField->setText(action == Transactions::Buy ? "" : "30.0000");
        ie->CalculateTotal();
        // Every field inside the strip, none cut at its right edge.
        for (QWidget* f : std::initializer_list<QWidget*>{ie->TransactionDate, ie->ActionCombo,
                                                          ie->InvestmentCombo, ie->TotalField,
                                                          ie->RecordButtonsContainer1})
          EXPECT_LE(f->geometry().right(), host->width());
        if (!dir.isEmpty()) window.grab().save(dir + "/investment-inline-" + name);
        // The strip ends at once with the result 1, although its fields were filled in just
        // before.
        ie->RecordButtonsContainer1->CancelButton()->click();
      });
      EXPECT_EQ(Transactions::OpenTransactionItem(request), 1);
    }
  }
}

}  // namespace
