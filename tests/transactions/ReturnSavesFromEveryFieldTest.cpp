// Return saves the entry from every field of Add and Edit Transaction, as the default button
// says; in the tags field the typed text becomes a tag first, and Control+Return there adds
// another as it does in the memo.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <functional>

#include "FormTestSupport.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionHosts.h"
#include "transactions/TransactionWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

class ReturnSavesTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    checking = account(QStringLiteral("Checking"));
  }
  Transactions::EditorArgs entry(const QString& itemId = QStringLiteral("-1")) const {
    Transactions::EditorArgs a;
    a.itemId = itemId;
    a.accountId = checking;
    a.viewingAccountId = checking;
    return a;
  }
  qint64 entries() { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }
  QString tagsOf(qint64 transaction) {
    return value(QStringLiteral("SELECT group_concat(Tags.Name, ',') FROM TransactionTags JOIN "
                                "Tags ON Tags.ID = TransactionTags.TagID WHERE "
                                "TransactionTags.TransactionID = ?"),
                 {transaction})
        .toString();
  }
  qint64 checking = 0;
};

// Each field of a new entry (the form shows no cleared box) with 12.50 typed as its withdrawal: the
// focus put there, what a person types there, then Return.
TEST_F(ReturnSavesTest, returnInEveryFieldOfANewEntrySavesIt) {
  using Field = std::function<QWidget*(TransactionContainer*)>;
  struct Case {
    const char* field;
    Field widget;
    QString typed;
    QString tags;  // stored afterwards
  } cases[] = {
      {"date", [](TransactionContainer* e) { return e->TransactionDate; }, {}, {}},
      {"number", [](TransactionContainer* e) { return e->NumberField; }, "101", {}},
      {"payee", [](TransactionContainer* e) { return e->PayeeCombo; }, "Corner shop", {}},
      {"category", [](TransactionContainer* e) { return e->CategoryCombo; }, {}, {}},
      {"tags, empty",
       [](TransactionContainer* e) { return e->TagFieldContainer1->TagField(); },
       {},
       {}},
      {"tags, a new one typed",
       [](TransactionContainer* e) { return e->TagFieldContainer1->TagField(); }, "trip", "trip"},
      {"memo", [](TransactionContainer* e) { return e->MemoField; }, "bread", {}},
      {"withdrawal", [](TransactionContainer* e) { return e->DebitField; }, {}, {}},
      {"deposit", [](TransactionContainer* e) { return e->CreditField; }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const qint64 before = entries();
    TransactionWindow w(entry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    e->DebitField->setFocus();
    type(QStringLiteral("12.50"));
    QWidget* field = c.widget(e);
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(in(field));
    if (!c.typed.isEmpty()) type(c.typed);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    EXPECT_EQ(w.ButtonResult, 0);
    ASSERT_EQ(entries(), before + 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Withdrawal FROM Transactions WHERE ID = ?"), {e->mNewItemID})
            .toDouble(),
        12.5);
    EXPECT_EQ(tagsOf(e->mNewItemID), c.tags);
  }
}

// Editing: Return in the tags field saves the change with the tag typed there, and Enter on
// the keypad does the same.
TEST_F(ReturnSavesTest, returnInTheTagsFieldSavesAnEditedEntryWithTheTypedTag) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString tag;
  } cases[] = {{Qt::Key_Return, Qt::NoModifier, "work"},
               {Qt::Key_Enter, Qt::KeypadModifier, "home"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag.toStdString());
    const qint64 id = insert(QStringLiteral("INSERT INTO Transactions (AccountID, "
                                            "TransactionDate, Withdrawal, Memo, Status, Status2) "
                                            "VALUES (?, '2026-03-02', 40, 'fuel', 0, 0)"),
                             {checking});
    TransactionWindow w(entry(QString::number(id)), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    TokenField* tags = e->TagFieldContainer1->TagField();
    tags->setFocus(Qt::TabFocusReason);
    type(c.tag);
    key(c.key, c.modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    EXPECT_EQ(w.ButtonResult, 0);
    EXPECT_EQ(tagsOf(id), c.tag);
    EXPECT_EQ(value(QStringLiteral("SELECT Memo FROM Transactions WHERE ID = ?"), {id}).toString(),
              "fuel");
  }
}

// Control+Return in the tags field is Add More, as in the memo: the entry is saved and the
// form stays for the next one.
TEST_F(ReturnSavesTest, controlReturnInTheTagsFieldAddsAnother) {
  TransactionWindow w(entry(), false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->DebitField->setFocus();
  type(QStringLiteral("5"));
  e->TagFieldContainer1->TagField()->setFocus(Qt::TabFocusReason);
  type(QStringLiteral("coffee"));
  const qint64 before = entries();
  key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return entries() == before + 1; }, 5000));
  EXPECT_EQ(tagsOf(value(QStringLiteral("SELECT MAX(ID) FROM Transactions")).toLongLong()),
            "coffee");
}

// Return goes on from the tags field to save only where it took no suggestion.
TEST(TagsReturn, goesOnToSaveOnlyWithNoSuggestionShown) {
  EXPECT_TRUE(ReturnGoesOnFromTags(false));
  EXPECT_FALSE(ReturnGoesOnFromTags(true));
}

// "hol" typed where the file has a tag "holiday": the suggestion is shown, and Return (or
// Enter on the keypad) takes it and no more; the entry is saved by the next Return, with the
// tag. A new entry and an edited one alike.
TEST_F(ReturnSavesTest, returnWithTheSuggestionShownTakesItAndTheNextOneSaves) {
  insert(QStringLiteral("INSERT INTO Tags (Name) VALUES ('holiday')"));
  const qint64 edited = insert(QStringLiteral("INSERT INTO Transactions (AccountID, "
                                              "TransactionDate, Withdrawal, Status, Status2) "
                                              "VALUES (?, '2026-03-02', 40, 0, 0)"),
                               {checking});
  const struct {
    const char* what;
    QString itemId;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"new entry, Return", "-1", Qt::Key_Return, Qt::NoModifier},
      {"edited entry, keypad Enter", QString::number(edited), Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 before = entries();
    TransactionWindow w(entry(c.itemId), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    if (c.itemId == "-1") {
      e->DebitField->setFocus();
      type(QStringLiteral("12.50"));
    }
    TokenField* tags = e->TagFieldContainer1->TagField();
    tags->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("hol"));
    ASSERT_TRUE(tags->AutoCompleteShown());
    key(c.key, c.modifiers);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(tags->AutoCompleteShown());
    EXPECT_TRUE(in(tags));
    EXPECT_EQ(entries(), before);
    const QList<TokenPtr> chosen = tags->SelectedTokens();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first()->myText, "holiday");
    key(c.key, c.modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    EXPECT_EQ(w.ButtonResult, 0);
    const qint64 saved = c.itemId == "-1" ? e->mNewItemID : edited;
    EXPECT_EQ(tagsOf(saved), "holiday");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tags")), 1);
  }
}

}  // namespace
