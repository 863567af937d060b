// The entry form from the keyboard alone: Return on a focused button presses that button, Alt
// reaches the buttons by their letters and never types into an amount, and a new category
// typed as "Parent:Child" is made as the form offered it; saved split lines hand the keys on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <utility>

#include "FormTestSupport.h"
#include "app/App.h"
#include "app/AppUiShell.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/AppShell.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Drives a shown TransactionWindow by sending keys to whichever widget has the focus, then checks
// the focus, the prompts asked and the rows stored. The fixture installs the window hosts and the
// shell before each test and adds the Checking account that newEntry() uses. A window opened by a
// key is answered by a ScopedModalHandler, which must exist before that key is sent. Afterwards
// activate() brings the entry window back, since key() and type() need a focused widget.
class FormKeysTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    // FormTest names the base class here, not the namespace. It has to run first, because
    // account() below inserts into the data file it opens.
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    Entities::InstallEntityWindows();
    // The chooser finds the category just made through the application's shell, which an
    // earlier test's tear-down has let go.
    UI::setShell(&mShell);
    checking = account(QStringLiteral("Checking"));
  }
  // The openers and the default locale belong to the whole process. Resetting them here rather
  // than at the end of a test also covers a test that an ASSERT ends early under German or French.
  void TearDown() override {
    UI::windowOpeners().Clear();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FormTest::TearDown();
  }
  Transactions::EditorArgs newEntry() const {
    Transactions::EditorArgs a;
    a.accountId = checking;
    a.viewingAccountId = checking;
    return a;
  }
  // One prompt yields just its text, so comparing with a single question also fails if a second
  // one was asked: that would add a '|' and more text.
  QString messages() {
    QStringList out;
    for (const auto& a : prompts->messages()) out << a.text;
    return out.join('|');
  }
  qint64 entries() { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }
  // A window back in front after a window it opened has closed.
  static void activate(QWidget& w) {
    // A failed ASSERT in this helper returns from the helper only; the calling test goes on.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  qint64 checking = 0;
  // The shell is registered by address, so it is a member: gtest destroys the fixture only after
  // TearDown has run.
  AppUiShell mShell;
};

TEST_F(FormKeysTest, returnOnSplitOpensTheLinesAndRecordsNothing) {
  TransactionWindow w(newEntry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->DebitField->setFocus();
  type(QStringLiteral("50"));
  e->TSplitButton->setFocus();
  bool splitsShown = false;
  {
    // The handler is called while Return is still being handled, so it has to close the window
    // itself. If the cast fails, ASSERT_NE leaves only the lambda, and splitsShown stays false for
    // the check below.
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* s = qobject_cast<SplitsWindow*>(shown);
      ASSERT_NE(s, nullptr);
      splitsShown = true;
      s->OKCancelButtonsContainer1->CancelButton()->click();
    });
    key(Qt::Key_Return);
  }
  EXPECT_TRUE(splitsShown);
  // A Return that had also reached Save would have closed the form and added a row.
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(entries(), 0);
  activate(w);
  // Return on Cancel cancels; the form asks first because something was typed.
  e->RecordButtonsContainer1->CancelButton()->setFocus();
  // The answer is queued before the key, as the question comes up while the key is handled. No
  // keeps the form open.
  prompts->answerNo();
  key(Qt::Key_Return);
  EXPECT_EQ(messages(), QStringLiteral("Are you sure you want to cancel?"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(entries(), 0);
}

// Split saved with Return from a blank line leaves Split behind: the keys are in the memo, the
// field after the split ones, so the next Return saves the entry instead of opening the lines
// again. A cancelled Split keeps them on Split.
TEST_F(FormKeysTest, savedSplitsHandTheKeysOnSoReturnSavesTheEntryInTwoLocales) {
  // Food is added before Rent and so gets the lower ID, which the ORDER BY CategoryID comparison
  // at the end relies on.
  const qint64 food = category(QStringLiteral("Food"));
  const qint64 rent = category(QStringLiteral("Rent"));
  // Both cases spell the same values, so one expected row serves both. The lines use up the whole
  // amount: 12.50 + 37.50 = 50.00.
  struct Case {
    QLocale locale;
    QString date, amount, food, rent;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "12/31/2025", "50.00", "12.50", "37.50"},
      {QLocale(QLocale::German, QLocale::Germany), "31.12.2025", "50,00", "12,50", "37,50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // A new default reaches only QLocale objects made afterwards, so it is set before the window
    // is built.
    QLocale::setDefault(c.locale);
    prompts->asked.clear();
    // The rows of the first locale stay in the file: before is 0 in the first pass and 1 in the
    // second.
    const qint64 before = entries();
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    ASSERT_TRUE(in(e->TransactionDate));
    e->TransactionDate->selectAll();
    type(c.date);
    // Number, payee, category, tags, then the withdrawal.
    for (int i = 0; i < 5; ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(in(e->DebitField));
    type(c.amount);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), e->TSplitButton);
    int shown = 0;
    {
      UI::ScopedModalHandler handler([&](QWidget* s) {
        auto* splits = qobject_cast<SplitsWindow*>(s);
        ASSERT_NE(splits, nullptr);
        activate(*splits);
        // The first opening is cancelled, the second filled in; the count tells them apart because
        // one handler serves both Returns.
        if (++shown == 1) {
          splits->OKCancelButtonsContainer1->CancelButton()->click();
          return;
        }
        splits->SCategoryCombo->setFocus();
        const std::pair<const char*, QString> lines[] = {{"Food", c.food}, {"Rent", c.rent}};
        for (const auto& [name, amount] : lines) {
          // After the first line this also checks that Return in the amount took the line and put
          // the focus back on the category.
          ASSERT_TRUE(in(splits->SCategoryCombo));
          type(QString::fromLatin1(name));
          key(Qt::Key_Tab);
          type(amount);
          key(Qt::Key_Return);
        }
        ASSERT_EQ(splits->SplitList->RowCount(), 2) << messages().toStdString();
        key(Qt::Key_Return);  // from the blank line: the lines are done
      });
      key(Qt::Key_Return);
      ASSERT_EQ(shown, 1);
      activate(w);
      EXPECT_EQ(focused(), e->TSplitButton);
      key(Qt::Key_Return);
    }
    ASSERT_EQ(shown, 2);
    activate(w);
    EXPECT_EQ(e->CategoryCombo->Text(), QStringLiteral("Split"));
    ASSERT_TRUE(in(e->MemoField)) << (focused() ? focused()->metaObject()->className() : "none");
    type(QStringLiteral("weekly shop"));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); })) << messages().toStdString();
    EXPECT_EQ(w.ButtonResult, 0);
    ASSERT_EQ(entries(), before + 1);
    // SQLite writes the stored number as 50.0 whatever the locale, so "50,00" typed in German must
    // give the same text as "50.00".
    EXPECT_EQ(value(QStringLiteral("SELECT substr(TransactionDate, 1, 10) || ' ' || Memo || ' ' || "
                                   "Withdrawal FROM Transactions WHERE ID = ?"),
                    {e->mNewItemID})
                  .toString(),
              QStringLiteral("2025-12-31 weekly shop 50.0"));
    // The inner SELECT orders the rows before they are joined. With IDs 2 and 3 the result would
    // be "2:12.5 3:37.5".
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(CategoryID || ':' || Withdrawal, ' ') FROM "
                                   "(SELECT * FROM Splits WHERE TransactionID = ? ORDER BY "
                                   "CategoryID)"),
                    {e->mNewItemID})
                  .toString(),
              QStringLiteral("%1:12.5 %2:37.5").arg(food).arg(rent));
  }
}

TEST_F(FormKeysTest, anAmountTakesNoLetterAndAltReachesTheButtonsInTwoLocales) {
  // The same keys go in under both locales. In French the typed point shows as a comma and the p
  // is dropped: "50.00p" reads "50,00" and is stored as 50.0.
  struct Case {
    QLocale locale;
    QString typed, shown;
    double stored;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "50.00p", "50.00", 50.0},
      {QLocale(QLocale::French, QLocale::France), "50.00p", "50,00", 50.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    const qint64 before = entries();
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    CustomPushButton* record = e->RecordButtonsContainer1->RecordButton();
    // The letter after & is the one Alt reaches. Split has S, so Save answers to V, which is
    // pressed below.
    EXPECT_EQ(e->TSplitButton->text(), QStringLiteral("&Split"));
    EXPECT_EQ(e->RecordButtonsContainer1->AddMoreButton()->text(), QStringLiteral("&Add more"));
    EXPECT_EQ(record->text(), QStringLiteral("Sa&ve"));
    EXPECT_EQ(e->RecordButtonsContainer1->CancelButton()->text(), QStringLiteral("&Cancel"));
    e->DebitField->setFocus();
    type(c.typed);
    // P is not the letter of any of the four buttons above, so the amount must simply stay as it
    // was.
    key(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(e->DebitField->text(), c.shown);
    // Leaving the field ends the editing, so the text is checked once more after it.
    key(Qt::Key_Tab);
    EXPECT_EQ(e->DebitField->text(), c.shown);
    key(Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); })) << messages().toStdString();
    EXPECT_EQ(w.ButtonResult, 0);
    ASSERT_EQ(entries(), before + 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Withdrawal FROM Transactions WHERE ID = ?"),
                           {e->mNewItemID})
                         .toDouble(),
                     c.stored);
  }
}

TEST_F(FormKeysTest, aTypedParentAndChildCategoryIsMadeAsOffered) {
  // Only Home exists beforehand. "Auto:Fuel" therefore offers its parent as new, while
  // "home:Garden" must find Home despite the small h.
  const qint64 home = category(QStringLiteral("Home"));
  struct Case {
    QString typed, offeredName, offeredParent, made;
  } cases[] = {
      {"Auto:Fuel", "Fuel", "Auto (New)", "Auto:Fuel"},
      {"home:Garden", "Garden", "Home", "Home:Garden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // The question is read below as messages()[0], so the prompts of the previous case have to go
    // first.
    prompts->asked.clear();
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    e->CategoryCombo->setFocus();
    type(c.typed);
    key(Qt::Key_Tab);
    e->DebitField->setFocus();
    type(QStringLiteral("20"));
    prompts->answerYes();  // Category does not exist, add it now?
    bool offered = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* editor = qobject_cast<Entities::CategoryWindow*>(shown);
        ASSERT_NE(editor, nullptr);
        offered = true;
        activate(*editor);
        EXPECT_EQ(editor->NameField->text(), c.offeredName);
        EXPECT_EQ(editor->ParentPopup->currentText(), c.offeredParent);
        editor->NameField->setFocus();
        QTest::keyClick(editor->NameField, Qt::Key_Return);
      });
      e->RecordButtonsContainer1->RecordButton()->setFocus();
      // This one key runs the whole chain: Save asks the question, the queued Yes opens the
      // category window, the handler accepts it with Return, and the entry is saved.
      key(Qt::Key_Return);
    }
    ASSERT_TRUE(offered);
    ASSERT_EQ(w.ButtonResult, 0) << messages().toStdString();
    ASSERT_FALSE(prompts->messages().isEmpty());
    EXPECT_EQ(prompts->messages()[0].text, u"Category does not exist, add it now?");
    EXPECT_EQ(prompts->messages()[0].messageRequest.explanation,
              QStringLiteral("“%1” is not a category yet.").arg(c.typed))
        << "the question names what was typed";
    const qint64 category =
        value(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = ?"), {e->mNewItemID})
            .toLongLong();
    EXPECT_EQ(db->GenerateCategoryName(category), c.made) << messages().toStdString();
  }
  // Garden must hang under the Home row made at the start, not under a second category of the same
  // name.
  EXPECT_EQ(value(QStringLiteral("SELECT ParentCategoryID FROM Accounts WHERE Name = 'Garden'"))
                .toLongLong(),
            home);
}

}  // namespace
