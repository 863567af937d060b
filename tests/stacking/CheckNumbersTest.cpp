// The next check number as the real windows propose it under the window manager: checks 1001 to
// 1025 and a bank's reference that came in with a QIF import; the editor opened from the register
// and File > Print Checks both offer 1026, never the reference plus one.
#include <QLineEdit>

#include "ImportWindowsFixture.h"
#include "checks/CheckWindows.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/RegisterPage.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using namespace ImportWindows;

// Seeds the Checking account with 25 numbered checks and one imported row whose number is a bank
// reference, then opens windows through the program's own commands. Each test installs a modal
// handler before running the command, because the command returns only once the window has closed.
// The handler reads or types inside the open window, stores what it saw in locals and closes it,
// and the expectations on those locals follow.
class CheckNumbersTest : public ImportWindowsTest {
 protected:
  void SetUp() override {
    ImportWindowsTest::SetUp();
    // A fatal assertion in the base SetUp ends only that function, so without this check the lines
    // below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET Type = 0, CurrencyID = (SELECT ID FROM Currencies "
                       "WHERE BaseCurrency = 1) WHERE Name = 'Checking'"),
        Data::CommitFlag::Yes);
    checking = accountId(QStringLiteral("Checking"));
    // i runs from 0 to 24, giving numbers 1001 to 1025 dated 10 January to 3 February 2025. The
    // refusal test relies on that last date and on the amount of 5.
    for (int i = 0; i < 25; ++i)
      app().MainDatabase->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                         "Withdrawal) VALUES (?, ?, ?, 5)"),
          {checking, QDate(2025, 1, 10).addDays(i).toString(Qt::ISODate),
           QString::number(1001 + i)},
          Data::CommitFlag::Yes);
    // The rows went straight into the database by SQL, so the window is refreshed before the
    // account is shown.
    main->RefreshWindowContents(true, true);
    showAccount(checking);
    // The bank's file: its N lines hold its references, not checks.
    runImport(Format::Qif,
              file(QStringLiteral("bank.qif"),
                   "!Type:Bank\nD03/10/2025\nT-45.00\nN987654321012\nPPower Company\nC*\n^\n"),
              {[](SelectQIFAccountWindow* chooser) {
                 // Return accepts whichever account is preselected, so a wrong one has to stop the
                 // import here.
                 ASSERT_EQ(chooser->AccountPopup->currentText(), QStringLiteral("Checking"));
                 QTest::keyClick(focused(chooser), Qt::Key_Return);
               },
               [](ButtonResultWindow* assistant, OKCancelButtonsContainer*) {
                 QTest::keyClick(focused(assistant), Qt::Key_Return);
               },
               {}});
    // 25 checks plus the imported row. Had the reference not come in, 1026 would be proposed
    // anyway and the tests would prove nothing.
    ASSERT_EQ(rowsIn(QStringLiteral("Checking")), 26);
    // Leaves only the windows a test opens itself for its comparison of seen.
    seen.clear();
  }
  void TearDown() override {
    // The preference is static and would carry over into later tests. TearDown also runs after a
    // failed assertion, so it is put back here and not at the end of a test.
    Preferences::UseTransactionForm = formBefore;
    ImportWindowsTest::TearDown();
  }

  qint64 checking = -1;
  // Initialised when the fixture is constructed, before a test body can change the preference.
  bool formBefore = Preferences::UseTransactionForm;
};

TEST_F(CheckNumbersTest, theEditorFromTheRegisterOffersTheCheckAfterTheLastNotTheBanksReference) {
  Preferences::UseTransactionForm = true;
  QString proposed;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      seen << stepName(w);
      auto* form = qobject_cast<TransactionWindow*>(w);
      ASSERT_TRUE(form);
      activate(form);
      TransactionContainer* e = form->mTransactionContainer;
      // The keys go to whatever holds the focus in the form, so the number field must have it
      // first.
      e->NumberField->setFocus();
      QTest::keyClicks(focused(form), QStringLiteral("Next check number"));
      proposed = e->NumberField->Text();
      shoot(form, "next check number");
      form->close();
    });
    main->registerPage()->NewTxButton->Push();
  }
  EXPECT_EQ(seen, QStringList{QStringLiteral("TransactionWindow")});
  // Counting on from the reference would give 987654321013 instead.
  EXPECT_EQ(proposed, QStringLiteral("1026"));
}

TEST_F(CheckNumbersTest, printChecksProposesTheCheckAfterTheLastNotTheBanksReference) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Number) "
                     "VALUES (?, '2025-03-15', 25, 'Print check')"),
      {checking}, Data::CommitFlag::Yes);
  QString proposed;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << stepName(w);
    auto* print = qobject_cast<Checks::PrintChecksWindow*>(w);
    ASSERT_TRUE(print);
    // Read before any key is typed, so this is the window's own proposal.
    proposed = print->FirstCheckNumberField->text();
    shoot(print, "options");
    print->close();
  });
  ASSERT_TRUE(app()._FilePrintChecks_Action());
  EXPECT_EQ(seen, QStringList{QStringLiteral("PrintChecksWindow")});
  EXPECT_EQ(proposed, QStringLiteral("1026"));
}

// The user's trial: 1025, which the account holds, typed as the first number and Return; then
// one past the type's end. Each is refused at once, the held one naming its row, and nothing
// prints: the queued check keeps its marker and 1025 stays the number of one row.
TEST_F(CheckNumbersTest, returnOnAHeldOrEndlessFirstNumberRefusesItBeforeAnythingPrints) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Number) "
                     "VALUES (?, '2025-03-15', 25, 'Print check')"),
      {checking}, Data::CommitFlag::Yes);
  // Must directly follow the insert, since another one would change the last row ID.
  const qint64 queued = app().MainDatabase->LastRowID();
  QStringList said;
  bool shownAfterEach = true;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << stepName(w);
    auto* print = qobject_cast<Checks::PrintChecksWindow*>(w);
    ASSERT_TRUE(print);
    activate(print);
    // The second value is 2^63, one more than a signed 64-bit integer can hold.
    for (const QString& typed : {QStringLiteral("1025"), QStringLiteral("9223372036854775808")}) {
      print->FirstCheckNumberField->setFocus();
      // Typing then replaces the text already there; otherwise 1025 would be added to the proposed
      // 1026.
      print->FirstCheckNumberField->selectAll();
      QTest::keyClicks(print->FirstCheckNumberField, typed);
      QTest::keyClick(print->FirstCheckNumberField, Qt::Key_Return);
      // A missing message is stored as an empty string, so it shows up as a difference in the
      // comparison below.
      said << (prompts->messages().isEmpty() ? QString() : prompts->messages().last().text);
      // Once false it stays false, so both refusals must leave the window open with the focus in
      // the field.
      shownAfterEach = shownAfterEach && print->isVisible() &&
                       print->focusWidget() == print->FirstCheckNumberField;
    }
    shoot(print, "refused first number");
    print->close();
  });
  ASSERT_TRUE(app()._FilePrintChecks_Action());
  EXPECT_EQ(seen, QStringList{QStringLiteral("PrintChecksWindow")});
  // Check 1025 is the 25th, dated 24 days after 1/10/2025, for 5.00.
  EXPECT_EQ(said.join(QLatin1Char('\n')).toStdString(),
            (QStringList{QStringLiteral("Check number 1025 is already used in this account by the "
                                        "transaction of %1, amount -5.00. Type another first "
                                        "check number: 1026 is the next one free.")
                             .arg(UI::SafeShortDate(QDate(2025, 2, 3))),
                         QStringLiteral("The first check number cannot be above "
                                        "9223372036854775806: check numbers end there.")})
                .join(QLatin1Char('\n'))
                .toStdString());
  EXPECT_TRUE(shownAfterEach);
  for (const auto& asked : prompts->asked)
    EXPECT_NE(asked.kind, Platform::ScriptedPrompts::Kind::Print);
  EXPECT_EQ(
      app()
          .MainDatabase
          ->SelectValue(QStringLiteral("SELECT Number FROM Transactions WHERE ID = ?"), {queued})
          .toString(),
      QStringLiteral("Print check"));
  // A count of 2 would mean the queued check had taken the number as well.
  EXPECT_EQ(
      app()
          .MainDatabase
          ->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE Number = '1025'"))
          .toInt(),
      1);
}

}  // namespace
