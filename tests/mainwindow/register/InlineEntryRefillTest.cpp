// An inline entry the user is typing, bank or investment, meets a refill of its register the user
// did not ask for: an import's (or a download's, a bulk change's) whole-file notice and the
// refresh after Preferences ask first and record or discard as answered; an addition another
// window tells puts its rows in under the entry, which stays open with what was typed.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTest>
#include <algorithm>

#include "RecordingFakes.h"
#include "Waits.h"
#include "core/strings/Strings.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "transactions/InvestmentWindows.h"
#include "transactions/TransactionWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"

namespace {

// Opens an inline entry in a real main window, types into it from inside a modal handler, and
// refills the register while that handler still runs. The enum names the refills; the fixture's
// refill() turns each into the notice or refresh the program would send, and count() reads back
// what was stored. OpenTransaction returns only after the handler has run, so values noted inside
// it are checked afterwards. Scripted answers must be queued before the entry opens, since the
// question comes up in the middle of the refill.
enum class Refill { WholeFile, Preferences, AddedElsewhere };

// Adds to the recording fixture a brokerage account, 503, and one investment priced 20, so the
// same window can show a bank register or an investment register.
class InlineEntryRefillTest : public RecordingFakes::RecordingFixture {
 protected:
  void SetUp() override {
    RecordingFixture::SetUp();
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(503, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
                       "0)"),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Investments (ID, Name, Price) VALUES (1, 'Fund', 20)"),
        Data::CommitFlag::Yes);
    // With the form off, entries open inline over the register, which is what the casts to the
    // Inline window classes in the tests expect.
    Preferences::UseTransactionForm = false;
    // The real hosts, bank and investment, inline over the register.
    Transactions::InstallTransactionHosts();
    Transactions::InstallInvestmentTransactionHosts();
  }
  // Runs one refill to its end, on the caller's stack, while the entry is open. Any question it
  // raises takes the next queued answer before this returns.
  void refill(Refill how) {
    switch (how) {
      case Refill::WholeFile:
        Data::tellWholeFileChanged(*db, true);
        break;
      case Refill::Preferences:
        window->RefreshWindowContents(true, true);
        break;
      case Refill::AddedElsewhere: {
        db->SQLExecuteSafe(
            QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) VALUES "
                           "(502, '2026-01-09', 5)"),
            Data::CommitFlag::Yes);
        // The row was inserted just above, so the highest ID is taken as its own. It has no memo,
        // so the tests' counts by memo do not pick it up.
        const qint64 id = db->SQLSelectSafe(QStringLiteral("SELECT MAX(ID) FROM Transactions"))
                              ->IdxField(1)
                              .Value()
                              .toLongLong();
        Data::tellTransactionsAdded(*db, {502}, {id});
        break;
      }
    }
    // Lets work the notice has posted run now, so the caller sees the entry's final state, closed
    // or still open.
    QCoreApplication::processEvents();
  }
  // COUNT(*) gives one row even when nothing matches, so the field is read without an empty check.
  // The condition goes into the statement as written, so callers supply their own quotes around
  // text.
  qint64 count(const QString& where) {
    return db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ") + where)
        ->IdxField(1)
        .Value()
        .toLongLong();
  }
};

TEST_F(InlineEntryRefillTest, aTypedEntryIsAskedForOrKeptOpenWhenItsRegisterRefills) {
  struct Case {
    bool investment;
    Refill how;
    int answer;  // 0 Record, 1 Discard; -1 nothing is to be asked
    const char* name;
  };
  // Record and Discard each meet both kinds of entry, with the refills swapped between them: bank
  // records on an import and discards on Preferences, investment the other way round.
  const Case cases[] = {
      {false, Refill::WholeFile, 0, "bank, import: Record"},
      {false, Refill::Preferences, 1, "bank, Preferences OK: Discard"},
      {false, Refill::AddedElsewhere, -1, "bank, an addition elsewhere"},
      {true, Refill::WholeFile, 1, "investment, import: Discard"},
      {true, Refill::Preferences, 0, "investment, Preferences OK: Record"},
      {true, Refill::AddedElsewhere, -1, "investment, an addition elsewhere"},
  };
  // The window and database last through all the cases, so each entry gets its own number. "Memo
  // 4" can only come from the fourth case, and an earlier row cannot satisfy a later count.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    const QString payee = QStringLiteral("Typed %1").arg(n);
    const QString memo = QStringLiteral("Memo %1").arg(n);
    if (!window) showAt(1110, 766);
    window->SwitchPage(4, c.investment ? 503 : 501, -1, false);
    QCoreApplication::processEvents();
    prompts->asked.clear();
    // Queued only where a question is expected. An answer nobody takes would stay in line and show
    // in the pendingAnswers check.
    if (c.answer >= 0) prompts->answerButton(c.answer);
    bool keptOpen = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      EditorForm* form = nullptr;
      if (auto* bank = qobject_cast<InlineTransactionWindow*>(w)) {
        TransactionContainer* e = bank->mTransactionContainer;
        // Typing waits for the entry's own initial focus step, which could otherwise move the
        // focus between fields halfway through.
        ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
        e->PayeeCombo->setFocus();
        QTest::keyClicks(e->PayeeCombo, payee);
        e->DebitField->setFocus();
        QTest::keyClicks(e->DebitField, QStringLiteral("12"));
        e->MemoField->setFocus();
        QTest::keyClicks(e->MemoField, memo);
        form = e;
      } else if (auto* inv = qobject_cast<InlineInvestmentTransactionWindow*>(w)) {
        InvestmentTransactionContainer* e = inv->mInvestmentTransactionContainer;
        ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
        e->QuantityField->setFocus();
        QTest::keyClicks(e->QuantityField, QStringLiteral("3"));
        e->TransferCombo->setCurrentIndex(
            e->TransferCombo->findText(QStringLiteral("Transfer:Checking")));
        e->MemoField->setFocus();
        QTest::keyClicks(e->MemoField, memo);
        form = e;
      }
      // A window of neither kind leaves form null and fails here with its class name. ASSERT
      // leaves only the handler, so the checks after OpenTransaction still run.
      ASSERT_TRUE(form) << w->metaObject()->className();
      refill(c.how);
      keptOpen = w->isVisible();
      if (keptOpen) {
        // Still there with what was typed: the user records it.
        EXPECT_EQ(form->MemoField->text(), memo);
        form->RecordButtonsContainer1->RecordButton()->click();
      }
    });
    window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
    const QList<Platform::ScriptedPrompts::Asked> asked = prompts->messages();
    const int questions = int(std::count_if(asked.begin(), asked.end(), [](const auto& a) {
      return a.text == Strings::kTheEntryYouAreTypingIsNotRecorded();
    }));
    EXPECT_EQ(questions, c.answer >= 0 ? 1 : 0);
    EXPECT_EQ(keptOpen, c.answer < 0);
    // Only Discard leaves no row. An entry answered Record is stored by the refill, and one kept
    // open is stored by the click in the handler, so both give 1.
    EXPECT_EQ(count(QStringLiteral("Memo = '%1'").arg(memo)), c.answer == 1 ? 0 : 1);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
  }
}

// Record refused (the typed date is no date) says why and asks again, so the entry is not
// dropped behind the refusal; Discard then lets the refill go on with nothing stored.
TEST_F(InlineEntryRefillTest, aRefusedRecordAsksAgainUntilTheEntryIsRecordedOrDiscarded) {
  // A default-constructed QLocale holds the current default, and the guard puts it back however
  // the test ends. The US locale makes 02/30/2026 read as month, day, year: a day February lacks.
  const QLocale before;
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  showAt(1110, 766);
  window->SwitchPage(4, 503, -1, false);
  QCoreApplication::processEvents();
  // Answers are taken in the order queued, so these three must follow the order of the prompts:
  // question, refusal, question again.
  prompts->answerButton(0);  // Record
  prompts->answerButton(0);  // OK to the date's refusal
  prompts->answerButton(1);  // Discard
  bool closed = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(w);
    ASSERT_TRUE(host) << w->metaObject()->className();
    InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
    e->TransactionDate->setFocus(Qt::TabFocusReason);
    e->TransactionDate->selectAll();
    QTest::keyClicks(e->TransactionDate, QStringLiteral("02/30/2026"));
    QTest::keyClick(e->TransactionDate, Qt::Key_Tab);
    e->QuantityField->setFocus();
    QTest::keyClicks(e->QuantityField, QStringLiteral("3"));
    e->TransferCombo->setCurrentIndex(
        e->TransferCombo->findText(QStringLiteral("Transfer:Checking")));
    refill(Refill::WholeFile);
    // Noted inside the handler, straight after the refill, so it shows that Discard closed the
    // entry and not something later.
    closed = !host->isVisible();
  });
  window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  const QString question = Strings::kTheEntryYouAreTypingIsNotRecorded();
  EXPECT_EQ(said, (QStringList{question,
                               Strings::kTheDateDoesNotExist().arg("02/30/2026", "1/10/2026"),
                               question}))
      << said.join(" | ").toStdString();
  EXPECT_TRUE(closed);
  EXPECT_EQ(count(QStringLiteral("AccountID = 503")), 0);
}

}  // namespace
