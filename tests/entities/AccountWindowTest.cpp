// The account editor as a user meets it: what it shows for each type and stored account, the
// type switch's sizes, the Record with its checks, and the list window around it.
#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <optional>

#include "EntitiesTestSupport.h"
#include "Waits.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountRecord.h"
#include "entities/AccountWindow.h"
#include "entities/AccountsWindow.h"
#include "entities/EntityWindows.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using namespace Entities;

// The base of the two locale fixtures further down as well, so a change to its setup or helpers
// reaches the German and French tests too.
class AccountWindowTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Has to follow the base setup and come before a test opens anything by request, since the
    // editor and list tests that go through UI::OpenItemWindow or the list's buttons depend on
    // these openers.
    InstallEntityWindows();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the openers go before the base fixture is torn down,
    // so none is left for a later test.
    UI::windowOpeners().Clear();
    EditorTest::TearDown();
  }
  // Runs the window's opening step without showing it, which is enough to read fields and
  // geometry; tests that need focus or animation call show() themselves. An id of -1 means a new
  // account and a type of -1 leaves the choice to the editor. The caller owns the window.
  std::unique_ptr<AccountWindow> open(qint64 id, const QString& name = {}, qint64 type = -1,
                                      double balance = 0) {
    auto w =
        std::make_unique<AccountWindow>(id, name, type, Platform::Currency::fromDouble(balance));
    w->runOpen();
    return w;
  }
  // Returns the texts in the box's order, so comparing with a list checks order and count along
  // with content.
  static QStringList rows(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  // Goes by the item's data, so the order of the popup doesn't matter. The index change raises the
  // same signal as a user's choice. A type that isn't in the popup gives -1 from findData and
  // clears the selection.
  static void setType(AccountWindow& w, qint64 type) {
    w.TypePopup->setCurrentIndex(w.TypePopup->findData(type));
  }
  // Reads the stored value, not what the window shows. A column name can't be a bound parameter,
  // so it is put into the SQL text; pass literal column names and leave the id to the binding.
  QVariant column(qint64 id, const char* name) {
    return value(QStringLiteral("SELECT %1 FROM Accounts WHERE ID = ?").arg(QLatin1String(name)),
                 {id});
  }
};

TEST_F(AccountWindowTest, tabLeavesTheNotesForSaveAndTheFocusedButtonShowsIt) {
  auto w = open(-1);
  w->show();
  w->activateWindow();
  // Qt reports a focus widget just for the active window, so without this wait the focus checks
  // below could run too early.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->NotesField->setFocus(Qt::TabFocusReason);
  auto* save = w->findChild<QPushButton*>(QStringLiteral("RecordButton"));
  auto* cancel = w->findChild<QPushButton*>(QStringLiteral("CancelButton"));
  ASSERT_TRUE(save && cancel);
  // Taken while the notes hold the focus, so both pictures show the buttons without it and can
  // serve as the baseline for the comparison below.
  const QImage unfocused[] = {save->grab().toImage(), cancel->grab().toImage()};
  QTest::keyClicks(w->NotesField, QStringLiteral("a"));
  // Control+Tab types the tab a note may want; Tab moves on and types nothing.
  QTest::keyClick(w->NotesField, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w->NotesField->toPlainText(), QStringLiteral("a\t"));
  QTest::keyClick(w->NotesField, Qt::Key_Tab);
  EXPECT_FALSE(w->NotesField->hasFocus());
  EXPECT_EQ(w->NotesField->toPlainText(), QStringLiteral("a\t"));

  // Tab reaches Save and Cancel; each draws its focus, the default Save as much as Cancel.
  for (int b = 0; b < 2; ++b) {
    QPushButton* button = b == 0 ? save : cancel;
    // The limit of 40 turns a broken tab order into a failed assertion instead of an endless loop.
    // The search for Cancel carries on from Save, where the first pass left the focus.
    for (int i = 0; i < 40 && QApplication::focusWidget() != button; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button) << b;
    EXPECT_NE(button->grab().toImage(), unfocused[b]) << b;
  }
  w->close();
}

TEST_F(AccountWindowTest, theNotesShowAScrollBarOnlyWhenTheirTextNeedsOne) {
  auto w = open(-1);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  QScrollBar* bar = w->NotesField->verticalScrollBar();
  EXPECT_FALSE(bar->isVisible());
  w->NotesField->setPlainText(QStringLiteral("line\n").repeated(40));
  // The bar may appear or vanish after the text call has returned, so both directions are waited
  // for rather than read at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
  w->NotesField->clear();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }));
}

TEST_F(AccountWindowTest, aNewAccountOpensAsABankAccountWithTheOpenTopLevelBankParents) {
  const qint64 checking = account(QStringLiteral("Checking"), kBank, QStringLiteral("1234"));
  // Each of these must stay out of the parent popup for its own reason: Old is closed, Child is
  // itself a sub-account, Card and Broker are of other types and Food is a category. That leaves
  // Checking.
  account(QStringLiteral("Old"), kBank, {}, {}, 1);
  account(QStringLiteral("Child"), kBank, {}, checking);
  account(QStringLiteral("Card"), kCreditCard);
  account(QStringLiteral("Broker"), kInvestment);
  category(QStringLiteral("Food"));
  auto w = open(-1);
  w->show();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Account"));
  EXPECT_EQ(w->TypePopup->currentText(), Strings::kBank());
  EXPECT_EQ(w->height(), 447);
  EXPECT_EQ(w->InitialBalanceLabel->text(), Strings::kInitialBalance() + QLatin1Char(':'));
  EXPECT_TRUE(w->InterestField->isHidden());
  EXPECT_TRUE(w->txtCreditLimit->isHidden());
  EXPECT_TRUE(w->RoutingNumberField->isEnabled());
  EXPECT_TRUE(w->AccountClosedCheck->isHidden());
  EXPECT_EQ(rows(w->puParent), (QStringList{Strings::kNone(), QStringLiteral("Checking 1234")}));
  EXPECT_EQ(w->CurrencyPopup->currentData().toLongLong(), currencyId(QStringLiteral("USD")));
  // Filling in the defaults must not count as an edit by the user.
  EXPECT_FALSE(w->mChanged);
  // The bottom block sits one row step higher per hidden row.
  EXPECT_EQ(w->AccountClosedCheck->y(), 348);
  EXPECT_EQ(w->RecordButtonsContainer1->y(), 405);
  EXPECT_EQ(w->NotesField->y(), 267);
  EXPECT_EQ(w->NameField->geometry(), QRect(185, 16, 340, 22));
}

TEST_F(AccountWindowTest, theTypeSwitchSizesTheWindowFromTheRowsShownEvenMidAnimation) {
  account(QStringLiteral("Visa"), kCreditCard);
  auto w = open(-1);
  w->show();
  setType(*w, kCreditCard);
  // The target is read because the window itself is still growing. Interest and credit limit add
  // two rows of 34 to the bank account's 447, which gives 447 + 68 = 515.
  EXPECT_EQ(w->TargetHeight(), 515);
  EXPECT_TRUE(w->mChanged);
  EXPECT_EQ(w->InitialBalanceLabel->text(), Strings::kInitialBalanceOwed() + QLatin1Char(':'));
  EXPECT_FALSE(w->InterestField->isHidden());
  EXPECT_FALSE(w->txtCreditLimit->isHidden());
  EXPECT_FALSE(w->RoutingNumberField->isEnabled());
  EXPECT_EQ(rows(w->puParent), (QStringList{Strings::kNone(), QStringLiteral("Visa")}));
  QTest::qWait(50);
  // Switching again while the window grows heads for the new type's height.
  setType(*w, kLoan);
  // One row of 34 over the bank account's height: 447 + 34 = 481. The closed box moves by the same
  // step, from 348 to 382.
  EXPECT_EQ(w->TargetHeight(), 481);
  EXPECT_FALSE(w->chkLendingLoan->isHidden());
  EXPECT_TRUE(w->txtCreditLimit->isHidden());
  EXPECT_EQ(w->InitialBalanceLabel->text(), Strings::kLoanPrincipal() + QLatin1Char(':'));
  EXPECT_WAIT_EQ(w->height(), 481, 2000);
  EXPECT_WAIT_EQ(w->minimumHeight(), 481, 2000);  // fixed again once there
  EXPECT_EQ(w->maximumHeight(), 481);
  EXPECT_EQ(w->width(), 545);
  EXPECT_EQ(w->AccountClosedCheck->y(), 382);
  setType(*w, kOtherLiability);
  // With the extra row gone the window shrinks back to the bank account's height, so the animation
  // is covered in both directions.
  EXPECT_WAIT_EQ(w->height(), 447, 2000);
  EXPECT_TRUE(w->chkLendingLoan->isHidden());
  EXPECT_TRUE(w->InterestField->isHidden());
  setType(*w, kInvestment);
  EXPECT_EQ(rows(w->puParent), QStringList{Strings::kNone()});
  // Visa is the one stored account, so a popup with just the None entry could also mean that
  // nothing matched. The disabled box and label show that an investment account takes no parent.
  EXPECT_FALSE(w->puParent->isEnabled());
  EXPECT_FALSE(w->lblParent->isEnabled());
}

// The cases follow one rule: the room is the smaller of the owner's and the free height, a zero
// counting as unknown, and what exceeds it is taken from the blank as far as the blank goes. A
// height of 455 over an owner of 420 is 35 too tall and becomes 420; over 386 it is 69 too tall,
// but the blank gives up just its 60, leaving 395.
TEST(AccountHeightInRoom, theBlankUnderTheFieldsClosesOnlyWhereTheWindowStandsTaller) {
  const struct {
    int height, blank, owner, free, expected;
  } cases[] = {
      {447, 60, 575, 900, 447},  // an owner taller than it: kept
      {447, 60, 447, 900, 447},  // as tall as its owner
      {455, 60, 386, 900, 395},  // the whole blank closes and it still stands taller
      {455, 60, 420, 900, 420},  // the blank closes only as far as the owner's height
      {455, 60, 0, 430, 430},    // no owner: the screen's free height is the room
      {455, 60, 600, 440, 440},  // the free height below the owner's
      {455, 0, 386, 900, 455},   // no blank to close
      {455, -5, 386, 900, 455},  // fields over the buttons' row close nothing
      {455, 60, 0, 0, 455},      // no room known
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " blank " << c.blank << " owner " << c.owner
                                    << " free " << c.free);
    EXPECT_EQ(AccountHeightInRoom(c.height, c.blank, c.owner, c.free), c.expected);
  }
}

// Over an owner shorter than it (the setup window), at each text size: the blank under the
// last field closes and the buttons move up with it, the fields standing where they stood over
// a tall owner; a type switch that shows the lender box keeps it clear of the buttons.
TEST_F(AccountWindowTest, overAShortOwnerTheBlankUnderTheFieldsClosesAndTheButtonsMoveUp) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The text size is shared by the whole program; the guard resets it even when an ASSERT leaves
  // the test early.
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  // Finds the first pixel row below the lowest field that isn't hidden. QRect::bottom() is the
  // last row inside the rectangle, hence the + 1. Hidden boxes keep a geometry, so counting them
  // would give a false foot.
  auto foot = [](const AccountWindow& w) {
    int bottom = 0;
    for (const QWidget* f : {static_cast<const QWidget*>(w.NotesField),
                             static_cast<const QWidget*>(w.AccountClosedCheck),
                             static_cast<const QWidget*>(w.chkLendingLoan)})
      if (!f->isHidden()) bottom = std::max(bottom, f->geometry().bottom() + 1);
    return bottom;
  };
  auto buttonsTop = [](const AccountWindow& w) {
    return std::min(w.HelpButton->y(), w.RecordButtonsContainer1->y());
  };
  for (const qint64 size : {0, 1, 2}) {
    Preferences::TextSize = size;
    struct Seen {
      int height, notesY, buttonsFromFoot;
    };
    // Declared inside the size loop, so each text size gets its own reference. The tall owner has
    // to come first in the list below: its pass fills this and moves on, and the short owner's
    // pass is compared with it.
    std::optional<Seen> tall;
    for (const int ownerHeight : {screen.height() - 40, 386}) {
      SCOPED_TRACE(testing::Message() << "text size " << size << " owner " << ownerHeight);
      MainWindowBase owner;
      owner.setGeometry(QRect(screen.x() + 40, screen.y() + 20, 732, ownerHeight));
      owner.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
      app().MainWindowPointer = &owner;
      // Declared after the owner and before the editor, so on leaving the scope the editor goes
      // first, then the pointer is cleared, then the owner is destroyed. The pointer thus doesn't
      // outlive its window, even on an early return or the continue below.
      const auto forget = qScopeGuard([] { app().MainWindowPointer = nullptr; });
      AccountWindow w(-1, {}, -1, {});
      w.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
      // The last member is the distance from the buttons' top to the window's bottom edge. It has
      // to stay the same when the window gets shorter, while the notes' y shows that the fields
      // didn't move.
      const Seen seen{w.height(), w.NotesField->y(), w.height() - buttonsTop(w)};
      if (!tall) {
        tall = seen;
        continue;
      }
      // Without this precondition the editor might fit its owner, and the comparisons below would
      // have nothing to prove.
      ASSERT_GT(tall->height, 386);  // the case of the fault: taller than the owner
      EXPECT_LT(w.height(), tall->height);
      // The whole blank went, to the kept gap, or the window is as tall as its owner.
      EXPECT_TRUE(buttonsTop(w) - foot(w) == 12 || w.height() == ownerHeight)
          << buttonsTop(w) - foot(w) << " " << w.height();
      EXPECT_GE(w.height(), ownerHeight);
      EXPECT_EQ(w.NotesField->y(), tall->notesY);
      EXPECT_EQ(w.height() - buttonsTop(w), tall->buttonsFromFoot);
      // Allows two pixels, since the centre of a rectangle is rounded to whole pixels.
      EXPECT_NEAR(w.geometry().center().y(), owner.geometry().center().y(), 2);
      // Ends with the bank type on purpose: the height after the loop is compared with the one the
      // window opened with.
      for (const qint64 type : {kLoan, kCreditCard, kBank}) {
        setType(w, type);
        // The window's height is fixed again when the animation ends, so equal limits mark the
        // moment from which the positions can be read.
        EXPECT_WAIT_EQ(w.minimumHeight(), w.maximumHeight(), 2000);
        EXPECT_GE(buttonsTop(w) - foot(w), 12) << type;
        EXPECT_LE(w.geometry().bottom(), screen.bottom()) << type;
      }
      EXPECT_EQ(w.height(), seen.height);  // back at a bank account's height
      // The type switches marked the window as changed; clearing the mark leaves close() no edit
      // to ask about.
      w.mChanged = false;
      w.close();
    }
  }
}

TEST_F(AccountWindowTest, presetsAndStoredAccountsShowInTheirOwnSignAndCurrency) {
  auto preset = open(-1, QStringLiteral("Travel card"), kCreditCard, -250);
  EXPECT_EQ(preset->NameField->text(), QStringLiteral("Travel card"));
  EXPECT_EQ(preset->TypePopup->currentData().toLongLong(), kCreditCard);
  // An amount owed on a card is stored as negative and shown without a sign, so -250 reads 250.00.
  // The bank account below keeps its sign, and -20 reads -20.00.
  EXPECT_EQ(preset->InitialBalanceField->text(), QStringLiteral("250.00"));
  EXPECT_EQ(preset->height(), 515);
  EXPECT_FALSE(preset->mChanged);
  EXPECT_EQ(open(-1, {}, -1, -20)->InitialBalanceField->text(), QStringLiteral("-20.00"));

  // A file whose base currency has no decimals still shows a dollar account in cents.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET BaseCurrency = (Code = 'JPY')"),
                     Data::CommitFlag::No);
  // The decimal places are held apart from the Currencies table, so both have to change for the
  // base currency to count as one without decimals.
  host.state.BaseDecimalPlaces = 0;
  const qint64 card = account(QStringLiteral("Card"), kCreditCard);
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET InitialBalance = 12.3456, Interest = 3.875, "
                     "CreditLimit = 1500, Notes = ? WHERE ID = ?"),
      {QStringLiteral("a\r\nb"), card}, Data::CommitFlag::No);
  auto w = open(card);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Account"));
  // A positive balance on a card is money in the holder's favour. It needs the plus sign, because
  // a bare 12.35 would read as owed.
  EXPECT_EQ(w->InitialBalanceField->text(), QStringLiteral("+12.35"));
  EXPECT_EQ(w->InterestField->text(), QStringLiteral("3.875"));
  EXPECT_EQ(w->txtCreditLimit->text(), QStringLiteral("1500.00"));
  // The stored CR LF comes back as a single line feed, and loading it must not mark the window as
  // changed, which is checked below.
  EXPECT_EQ(w->NotesField->toPlainText(), QStringLiteral("a\nb"));
  EXPECT_FALSE(w->AccountClosedCheck->isHidden());
  EXPECT_FALSE(w->mChanged);
  // Saving an unrelated change writes the amounts back as they were stored.
  w->NotesField->setPlainText(QStringLiteral("c"));
  w->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(w->ButtonResult, 0);
  // The field showed +12.35, so a save that read the rounded text back would store 12.35 and lose
  // the remaining digits.
  EXPECT_EQ(column(card, "InitialBalance").toDouble(), 12.3456);
  EXPECT_EQ(column(card, "Interest").toDouble(), 3.875);
  EXPECT_EQ(column(card, "CreditLimit").toDouble(), 1500);
  EXPECT_EQ(column(card, "Notes").toString(), QStringLiteral("c"));
}

TEST_F(AccountWindowTest, aLentLoanShowsUnsignedAndTheFieldsReformatOnLeaving) {
  const qint64 loan = account(QStringLiteral("To Sam"), kLoan);
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET InitialBalance = 1000, LendingLoan = 1 WHERE ID = ?"),
      {loan}, Data::CommitFlag::No);
  auto w = open(loan);
  // Lending turns the sign round: the positive 1000 is the normal case here and shows bare, where
  // the same sign on a card shows a plus.
  EXPECT_EQ(w->InitialBalanceField->text(), QStringLiteral("1000.00"));
  EXPECT_FALSE(w->chkLendingLoan->isHidden());
  EXPECT_TRUE(w->chkLendingLoan->isChecked());
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  struct Row {
    QString typed, shown;
  };
  for (const Row& r :
       {Row{QStringLiteral("+12"), QStringLiteral("+12.00")},
        Row{QStringLiteral("12"), QStringLiteral("12.00")},
        Row{QStringLiteral("-12"), QStringLiteral("-12.00")}, Row{QString(), QString()}}) {
    // The reformatting comes with leaving the field, so it has to hold the focus before the name
    // field takes it. A typed sign is kept, decimals are filled up to two, and an empty field
    // stays empty instead of turning into zero.
    w->InitialBalanceField->setFocus();
    w->InitialBalanceField->setText(r.typed);
    w->NameField->setFocus();
    EXPECT_EQ(w->InitialBalanceField->text(), r.shown);
  }
  w->InterestField->setFocus();
  w->InterestField->setText(QStringLiteral("5"));
  w->NameField->setFocus();
  EXPECT_EQ(w->InterestField->text(), QStringLiteral("5.00"));
}

TEST_F(AccountWindowTest, aParentNoLongerOfferedStaysTheParentThroughAnUnrelatedEdit) {
  // A closed account isn't among the parents normally offered. The editor has to show it for this
  // sub-account all the same, or saving the notes would drop the link.
  const qint64 parent = account(QStringLiteral("Closed parent"), kBank, {}, {}, 1);
  const qint64 sub = account(QStringLiteral("Sub"), kBank, {}, parent);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Closed = 1 WHERE ID = ?"), {sub},
                     Data::CommitFlag::No);
  auto w = open(sub);
  EXPECT_EQ(w->puParent->currentText(), QStringLiteral("Closed parent"));
  w->NotesField->setPlainText(QStringLiteral("x"));
  w->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(w->ButtonResult, 0);
  EXPECT_EQ(column(sub, "ParentCategoryID").toLongLong(), parent);
}

TEST_F(AccountWindowTest, theRecordRefusesWithItsMessageAndOtherwiseSavesAndCloses) {
  account(QStringLiteral("Checking"));
  // Neither a save (0) nor a cancel (1) gives this value, so the 0 expected below must come from
  // OpenWindow.
  qint64 result = -5;
  {
    AccountWindow w(-1, {}, -1, {});
    // Has to exist before OpenWindow is called, which doesn't return until the window closes; the
    // handler does the typing in the meantime. The first two Returns are refused and leave the
    // window open, and the third saves and ends the call.
    UI::ScopedModalHandler handler([&](QWidget*) {
      QTest::keyClicks(w.NameField, QStringLiteral(" Split"));
      QTest::keyClicks(w.WebsiteField, QStringLiteral("bank.example"));
      QTest::keyClick(&w, Qt::Key_Return);
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.WebsiteField->text(), QStringLiteral("https://bank.example"));
      // Differs from the stored Checking in case and by a trailing blank, and still has to count
      // as the same name.
      w.NameField->setText(QStringLiteral("checking "));
      QTest::keyClick(&w, Qt::Key_Return);
      EXPECT_TRUE(w.isVisible());
      w.NameField->setText(QStringLiteral("Savings"));
      w.InitialBalanceField->setText(QStringLiteral("100"));
      QTest::keyClick(&w, Qt::Key_Return);
    });
    result = UI::OpenWindow(&w, true, true, nullptr);
  }
  EXPECT_EQ(result, 0);
  // Two refusals and a silent save. The count is asserted because the next lines index into the
  // list.
  ASSERT_EQ(prompts->messages().size(), 2);
  EXPECT_EQ(prompts->messages()[0].text, QStringLiteral("Name can’t contain the text “Split\""));
  EXPECT_EQ(prompts->messages()[1].text, Strings::kItemAlreadyExists());
  // Relies on the new account being the last row inserted, so read it before inserting anything
  // else.
  const qint64 id = db->LastRowID();
  EXPECT_EQ(column(id, "Name").toString(), QStringLiteral("Savings"));
  EXPECT_EQ(column(id, "InitialBalance").toDouble(), 100);
  EXPECT_EQ(column(id, "Website").toString(), QStringLiteral("https://bank.example"));
}

TEST_F(AccountWindowTest, editingOnlyTheWebsiteOrTheLenderBoxClosesWithoutAQuestion) {
  const qint64 loan = account(QStringLiteral("Loan"), kLoan);
  UI::ScopedModalHandler handler([](QWidget* shown) {
    auto* w = static_cast<AccountWindow*>(shown);
    w->WebsiteField->setText(QStringLiteral("x"));
    w->chkLendingLoan->setChecked(true);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  UI::ItemWindowRequest request;
  request.itemId = QString::number(loan);
  // A result of 1 is the cancelled window; the empty message list shows that Escape closed it
  // without asking.
  EXPECT_EQ(UI::OpenItemWindow(request), 1);
  EXPECT_TRUE(prompts->messages().isEmpty());
}

TEST_F(AccountWindowTest, theListShowsAccountsByDisplayNameAndDeletesWhatIsNotInUse) {
  const qint64 checking = account(QStringLiteral("Checking"), kBank, QStringLiteral("1111"));
  account(QStringLiteral("Savings"), kBank, QStringLiteral("1234"), checking);
  const qint64 used = account(QStringLiteral("Amex"), kCreditCard, {}, {}, 1);
  const qint64 cash = account(QStringLiteral("Wallet"), kCash);
  category(QStringLiteral("Food"));
  // This transaction is what puts Amex in use. Checking is held by its sub-account instead, so the
  // two refusals have different causes.
  insert(QStringLiteral("INSERT INTO Transactions (AccountID) VALUES (?)"), {used});
  AccountsWindow list;
  list.show();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Accounts"));
  QStringList texts;
  for (int i = 0; i < list.AccountList->RowCount(); ++i) texts << list.AccountList->Cell(i, 0);
  // Sorted by the text shown: a sub-account follows its parent's name and a colon, and the number
  // comes at the end. The closed Amex is listed too, while the category is not.
  EXPECT_EQ(texts,
            (QStringList{QStringLiteral("Amex"), QStringLiteral("Checking 1111"),
                         QStringLiteral("Checking:Savings 1234"), QStringLiteral("Wallet")}));
  EXPECT_EQ(list.AccountList->ListIndex(), -1);
  // Amex (in use), Checking (has a sub-account) and Wallet; only Wallet goes.
  list.AccountList->Selected(0, true);
  list.AccountList->Selected(1, true);
  list.AccountList->Selected(3, true);
  prompts->answerYes();
  // In this window the bar's CancelButton deletes and its AddMoreButton, used further down, edits.
  // The answer to the confirmation has to be set before the click.
  list.ButtonsContainer->CancelButton()->click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {cash}), 0);
  EXPECT_EQ(list.AccountList->RowCount(), 3);
  // After a deletion the old multiple selection is gone and just the first row is selected.
  EXPECT_EQ(list.AccountList->ListIndex(), 0);
  EXPECT_EQ(list.AccountList->SelCount(), 1);
  int inUse = 0;
  for (const auto& m : prompts->messages()) inUse += m.text == Strings::kTheAccountIsInUse();
  EXPECT_EQ(inUse, 2);
  // Edit opens the editor; a recorded edit reselects the account at its new place.
  UI::ScopedModalHandler handler([](QWidget* shown) {
    auto* w = static_cast<AccountWindow*>(shown);
    w->NameField->setText(QStringLiteral("Zeta"));
    w->RecordButtonsContainer1->RecordButton()->click();
  });
  // Row 1 is Checking. Its number stays when the name changes, so it is found again as Zeta 1111.
  list.AccountList->ListIndex(1);
  list.ButtonsContainer->AddMoreButton()->click();
  EXPECT_EQ(list.AccountList->Cell(list.AccountList->ListIndex(), 0), QStringLiteral("Zeta 1111"));
  // Return adds; the new account is selected in its place.
  list.AccountList->ListIndex(-1);
  // The handler above is still in force and names the new account Zeta as well. Both are accepted,
  // and the missing number tells the new one apart in the list.
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(list.AccountList->RowCount(), 4);
  EXPECT_EQ(list.AccountList->Cell(list.AccountList->ListIndex(), 0), QStringLiteral("Zeta"));
}

}  // namespace

namespace {

class GermanAccountWindowTest : public AccountWindowTest {
 protected:
  void SetUp() override {
    AccountWindowTest::SetUp();
    // Set after the base setup and before a test builds its window, so the editor formats and
    // reads amounts in German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override {
    // The default locale belongs to the whole process; left in place, it would change the amounts
    // that later tests expect with a decimal point.
    QLocale::setDefault(QLocale::c());
    AccountWindowTest::TearDown();
  }
};

TEST_F(GermanAccountWindowTest, amountsTypedWithTheLocalesSeparatorsAreReadAndShownInThem) {
  const qint64 card = account(QStringLiteral("Karte"), kCreditCard);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET InitialBalance = -12.5, Interest = 3.875 "
                                    "WHERE ID = ?"),
                     {card}, Data::CommitFlag::No);
  auto w = open(card);
  EXPECT_EQ(w->InitialBalanceField->text(), QStringLiteral("12,50"));
  EXPECT_EQ(w->InterestField->text(), QStringLiteral("3,875"));
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->InitialBalanceField->setFocus();
  w->InitialBalanceField->selectAll();
  // Typed key by key, so the text passes through the field's own input handling, which setText
  // would bypass. The point groups and the comma is the decimal sign: 1.234,5 is 1234.5, shown
  // without grouping as 1234,50.
  QTest::keyClicks(w->InitialBalanceField, QStringLiteral("1.234,5"));
  w->NameField->setFocus();
  EXPECT_EQ(w->InitialBalanceField->text(), QStringLiteral("1234,50"));
  w->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(w->ButtonResult, 0);
  // Typed without a sign on a card, the amount is owed and is stored as negative.
  EXPECT_EQ(column(card, "InitialBalance").toDouble(), -1234.5);
  EXPECT_EQ(column(card, "Interest").toDouble(), 3.875);
}

}  // namespace

namespace {

class FrenchAccountWindowTest : public AccountWindowTest {
 protected:
  void SetUp() override {
    AccountWindowTest::SetUp();
    // Qt's French locale groups digits with a no-break space, not with the plain blank a keyboard
    // types, which is why this locale has a test of its own.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    AccountWindowTest::TearDown();
  }
};

// Both amounts of a card, grouped with a plain blank, are read; one beyond the money type is
// refused naming its field, with the focus back in it and nothing stored.
TEST_F(FrenchAccountWindowTest, aCardsBalanceAndLimitGroupedWithBlanksAreReadOrRefusedByName) {
  const qint64 card = account(QStringLiteral("Carte"), kCreditCard);
  auto w = open(card);
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  // Replaces the field's content as a user would and tabs out, so the reformatting on leaving has
  // run before the next step.
  auto typeInto = [&](CustomAmountField* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  };
  typeInto(w->InitialBalanceField, QStringLiteral("1 500,25"));
  typeInto(w->txtCreditLimit, QStringLiteral("1 000 000 000 000 000"));
  w->RecordButtonsContainer1->RecordButton()->click();
  // A single message means that the balance of 1 500,25 was read without complaint; the limit is
  // above the 922337203685477 quoted as the largest amount. The message repeats the text as typed
  // and formats the maximum by the locale.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text,
            Strings::kCreditLimit() + QStringLiteral(": ") +
                Strings::kTheAmountIsTooLarge().arg(QStringLiteral("1 000 000 000 000 000"),
                                                    QLocale().toString(922337203685477LL)));
  // Tab had already moved the focus on, so the refusal must have brought it back.
  EXPECT_EQ(QApplication::focusWidget(), w->txtCreditLimit);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(column(card, "CreditLimit").toDouble(), 0);

  typeInto(w->txtCreditLimit, QStringLiteral("2 000,50"));
  EXPECT_EQ(w->txtCreditLimit->text(), QStringLiteral("2000,50"));
  w->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(w->ButtonResult, 0);
  // The balance was typed before the refusal and not again, so this also shows that the refused
  // save left it in its field.
  EXPECT_EQ(column(card, "InitialBalance").toDouble(), -1500.25);  // owed on a card
  EXPECT_EQ(column(card, "CreditLimit").toDouble(), 2000.5);
}

}  // namespace
