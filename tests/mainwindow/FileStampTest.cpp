// The file's last change as every writer leaves it, in the running program: each writer used as
// a person uses it on a file whose stamp is old, then quit and open. The overview's stamp is the
// change's time, and the open leaves the file's modification time no earlier than the change,
// so a backup going by time and size sees the changed file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <functional>

#include "WindowLifeFixture.h"
#include "datawindows/ArchiveWindow.h"
#include "datawindows/EnterPasswordWindow.h"
#include "entities/AccountWindow.h"
#include "find/BulkSet.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "online/AggregatorImport.h"
#include "platform/services/Clock.h"
#include "platform/statusbar/StatusBar.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "setup/WelcomeWindow.h"
#include "transactions/EditorForm.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/Choosers.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// The time the fixture's clock gives the program: the stamp a change writes.
const QDateTime kNow(QDate(2025, 3, 20), QTime(8, 0));
// More than five years older than `kNow`, so a writer that leaves the stamp alone shows up as a
// plain mismatch.
const char* const kOldStamp = "2020-01-01 00:00:00";

// Fixture for the tests below. Its helpers reach the data through `app().MainDatabase`, so apart
// from `makeFile`, `qif` and `open` itself they need `open` to have run first.
class FileStampTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    // A fixed clock lets the tests compare stamps for equality. The file times are measured
    // against the real clock instead, through `QDateTime::currentDateTime()`.
    Platform::Clock::setNow(kNow);
    // The tests type dates in the US order, such as 3/20/2025, whatever the machine's own locale
    // is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // These ids hang on `app()` and not on a file, so they are cleared on both sides of a test;
    // otherwise one test's imports could reach into the next.
    app().ImportedTransactionIDs.clear();
  }
  void TearDown() override {
    app().ImportedTransactionIDs.clear();
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }

  // Checking with 10.00 spent in March and 5.00 last June, Savings, a category; linked for
  // downloads.
  QString makeFile(const QString& name) {
    // The ids 501 to 503 and 1 to 2 are fixed here because the tests name rows by them. If the
    // file can't be created, the failure is recorded and the path still comes back.
    const QString path = tempPath(name);
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    if (!db) return path;
    const auto exec = [&](const char* sql) {
      db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes);
    };
    // The opening balance of 1000 less the 10 and 5 spent gives 985, the balance the reconcile
    // case types. The currency's ID is looked up because the new file assigns it.
    exec("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, YodleeAccountID) "
         "VALUES (501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000, "
         "'acc-1'), (502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, "
         "NULL)");
    // A category is a row of Accounts too, so a transaction's CategoryID can hold 503 or, as in
    // the bulk set case, the account 502.
    exec("INSERT INTO Accounts (ID, Name, Type, Expense) VALUES (503, 'Utilities', 10, 1)");
    // The two dates lie on either side of 2024-12-31, the archive case's cut-off, and both
    // statuses start at 0 so that the reconcile case can see them move.
    exec("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo, "
         "Status, Status2) VALUES (1, 501, '2025-03-01', 503, 10, 'power', 0, 0), "
         "(2, 501, '2024-06-01', 503, 5, 'water', 0, 0)");
    // Closed here so that the program opens the path itself, as it would a file from an earlier
    // run.
    db->Close();
    return path;
  }
  MainWindow* open(const QString& path) {
    // The start takes its file from this field. It is emptied straight after so that a later start
    // doesn't pick up the same path.
    app().InitialFilename = path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(app().MainDatabase);
    return w;
  }
  // Gives the stamp to the second, as text that a failed comparison prints readably. A null stamp
  // makes an invalid QDateTime, whose text is empty, so a file never changed gives "".
  std::string stamp() {
    return app()
        .MainDatabase->SelectValue(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark"))
        .toDateTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
  }
  // Precondition: the window has its register page, which `onChecking` sees to in the cases that
  // use the list.
  static RegisterListBox& list(MainWindow& w) { return *w.registerPage()->RegisterList; }
  // Finds the row by the transaction's ID in its tag, so the list's sort order doesn't matter. A
  // missing tag is recorded as a failure but doesn't stop the caller.
  static void selectRow(MainWindow& w, const QString& tag) {
    for (int r = 0; r < list(w).RowCount(); ++r)
      if (list(w).RowTag(r).toString() == tag) {
        list(w).ListIndex(r);
        return;
      }
    ADD_FAILURE() << "no row " << tag.toStdString();
  }
  // Picks the entry by the ID in its tag, not by its text or position.
  static void choose(QComboBox* box, qint64 id) {
    box->setCurrentIndex(int(UI::GetPopupRowFromTag(box, id)));
  }
  QString qif() {
    const QString path = tempPath(QStringLiteral("statement.qif"));
    QFile f(path);
    // WriteOnly truncates, so each call leaves the same single transaction. The text is flushed
    // when `f` goes out of scope on return, before the import reads it.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!Type:Bank\nD3/10/2025\nT-12.50\nPCorner Shop\nMbread\n^\n");
    return path;
  }
  // File > Import QIF of the file into Checking; `duplicates` answers the duplicates window.
  void importIntoChecking(const std::function<void(DuplicateTransactionsWindow*)>& duplicates) {
    const QString path = qif();
    // One handler answers each window the import shows, told apart by type. A window of an
    // unexpected type falls through to the last ASSERT, which names its class; that ASSERT leaves
    // only the lambda, not the test.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      if (auto* window = qobject_cast<DuplicateTransactionsWindow*>(w)) {
        // An empty function tests false, so a caller passing nullptr states that no duplicates
        // window may appear.
        ASSERT_TRUE(duplicates) << "no pairs expected";
        duplicates(window);
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      ASSERT_TRUE(assistant) << w->metaObject()->className();
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      assistant->BankRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    // The handler must still be in scope here, as the windows are shown and answered inside this
    // call.
    EXPECT_TRUE(app()._FileImportQIF_Action());
  }
  // The entry form on the register, as the register's opener shows it.
  static void throughTheForm(MainWindow& w, const QString& tag,
                             const std::function<void(TransactionContainer*)>& fill) {
    Preferences::UseTransactionForm = true;
    // Set only inside the handler, so it stays false when no form is shown, and the check at the
    // end fails.
    bool recorded = false;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* form = qobject_cast<TransactionWindow*>(shown);
      ASSERT_TRUE(form) << shown->metaObject()->className();
      fill(form->mTransactionContainer);
      form->RecordButtonPush();
      recorded = form->ButtonResult == 0;
    });
    // Stays -1 when no row carries the tag.
    int row = -1;
    for (int r = 0; r < list(w).RowCount(); ++r)
      if (list(w).RowTag(r).toString() == tag) row = r;
    w.OpenTransaction(tag, row, false, false, false, -1);
    EXPECT_TRUE(recorded);
  }
};

// Each case gets its own file and goes through the same steps: prepare, set the stamp back, write,
// check, quit, check the file's time, open again and check both once more. A new writer needs only
// a new entry in `cases`.
TEST_F(FileStampTest, everyWriterStampsItsChangeAndTheNextOpenKeepsTheFilesTimeAfterIt) {
  struct Case {
    // Printed with a failure through SCOPED_TRACE, to tell which writer it was.
    const char* what;
    // May be null, and is then skipped; `write` is called without a test and must be set.
    std::function<void(MainWindow&)> prepare;  // before the stamp is set back
    std::function<void(MainWindow&)> write;
  };
  const auto onChecking = [](MainWindow& w) {
    // 501 is Checking, the account that holds both transactions.
    w.SwitchPage(PageNavigation::kRegister, 501, -1, false);
    QCoreApplication::processEvents();
  };
  const Case cases[] = {
      {"an entry", onChecking,
       [&](MainWindow& w) {
         throughTheForm(w, QStringLiteral("-1"), [&](TransactionContainer* c) {
           choose(c->CategoryCombo, 503);
           c->DebitField->setText(QStringLiteral("40"));
         });
       }},
      {"an edit", onChecking,
       [&](MainWindow& w) {
         throughTheForm(w, QStringLiteral("1"), [&](TransactionContainer* c) {
           c->MemoField->setText(QStringLiteral("power, March"));
         });
       }},
      {"a delete", onChecking,
       [&](MainWindow& w) {
         selectRow(w, QStringLiteral("1"));
         // Queued before the delete, because the question is asked while `DeleteTx` runs.
         prompts->answerYes();
         w.DeleteTx();
         EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(),
                   1);
       }},
      {"an import", nullptr, [&](MainWindow&) { importIntoChecking(nullptr); }},
      {"the duplicates' answer", [&](MainWindow&) { importIntoChecking(nullptr); },
       [&](MainWindow&) {
         // `prepare` has already imported this statement, so the second import brings a copy: 2
         // transactions made with the file, plus 1, plus 1, less the copy resolved, leaves 3.
         bool answered = false;
         importIntoChecking([&](DuplicateTransactionsWindow* d) {
           // The copy is ticked as the window opens; Return resolves it.
           QTest::keyClick(d, Qt::Key_Return);
           answered = true;
         });
         EXPECT_TRUE(answered);
         EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(),
                   3);
       }},
      {"a reconcile's Finish", onChecking,
       [&](MainWindow& w) {
         // Two windows come in turn: the first takes the date and balance, the second the ticks.
         // `finished` turns true only if the second one closes on Finish.
         bool finished = false;
         UI::ScopedModalHandler handler([&](QWidget* shown) {
           if (auto* prompt = qobject_cast<ReconcileWindow*>(shown)) {
             prompt->EndDate->setFocus();
             prompt->EndDate->selectAll();
             QTest::keyClicks(prompt->EndDate, QStringLiteral("3/20/2025"));
             prompt->BalanceField->setFocus();
             // 1000 - 10 - 5, the balance with both transactions ticked.
             QTest::keyClicks(prompt->BalanceField, QStringLiteral("985"));
             // A click made in code doesn't move the focus, so Tab leaves the field first, as a
             // person's click would.
             QTest::keyClick(prompt->BalanceField, Qt::Key_Tab);
             prompt->OKCancelButtonsContainer1->OKButton()->click();
             return;
           }
           auto* working = qobject_cast<ReconcileWindow2*>(shown);
           ASSERT_TRUE(working) << shown->metaObject()->className();
           working->RegisterList->setFocus();
           // Space on each row ticks it; both are needed to reach 985.
           for (int r = 0; r < working->RegisterList->RowCount(); ++r) {
             working->RegisterList->ListIndex(r);
             QTest::keyClick(working->RegisterList, Qt::Key_Space);
           }
           working->FinishNowButton->click();
           finished = !working->isVisible();
         });
         w.registerPage()->ReconcileButton->Push();
         EXPECT_TRUE(finished);
         // The lowest status being 2 shows that no transaction was left behind at 0.
         EXPECT_EQ(app().MainDatabase->SelectValue("SELECT min(Status) FROM Transactions").toInt(),
                   2);
       }},
      {"a bulk set", onChecking,
       [&](MainWindow& w) {
         selectRow(w, QStringLiteral("1"));
         UI::ScopedModalHandler handler([&](QWidget* shown) {
           auto* bulk = qobject_cast<BulkWindow*>(shown);
           ASSERT_TRUE(bulk) << shown->metaObject()->className();
           // The row starts with 503, so reading 502 afterwards proves that the set reached it.
           choose(bulk->Combo, 502);
           bulk->OKCancelButtonsContainer1->OKButton()->click();
         });
         EXPECT_TRUE(w._SetCategory_Action());
         EXPECT_EQ(
             app().MainDatabase->SelectValue("SELECT CategoryID FROM Transactions WHERE ID = 1")
                 .toInt(),
             502);
       }},
      {"a download", nullptr,
       [&](MainWindow&) {
         // No window here: the import is called directly with one transaction and the account it
         // belongs to.
         CWConnect::AggregatorTransaction t;
         t.id = QStringLiteral("T1");
         t.date = QStringLiteral("2025-03-12");
         t.amount = QStringLiteral("-20");
         t.payee = QStringLiteral("Shop");
         t.status = QStringLiteral("posted");
         ASSERT_FALSE(
             CWConnect::ImportLinkedAccount(*app().MainDatabase, {t}, {}, 501).failed);
       }},
      {"an archive", nullptr,
       [&](MainWindow&) {
         EXPECT_TRUE(app()._FileArchiveAccounts_Action());
         // The action returns with the window still open, so it is looked for among the top-level
         // widgets instead of being answered by a modal handler.
         ArchiveWindow* archive = nullptr;
         for (QWidget* w : QApplication::topLevelWidgets())
           if (auto* a = qobject_cast<ArchiveWindow*>(w); a && a->isVisible()) archive = a;
         ASSERT_TRUE(archive);
         // Only the transaction of 2024-06-01 falls before this date; the one of 2025-03-01 stays,
         // hence the count of 1.
         archive->DateField->setDateValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
         // The file question comes up during the click, so its answer has to be waiting.
         prompts->answerFile(tempPath(QStringLiteral("Old.cwd")));
         archive->OKCancelButtonsContainer1->OKButton()->click();
         QCoreApplication::processEvents();
         EXPECT_EQ(app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toInt(),
                   1);
       }},
  };
  // Numbers the files, so no case opens one that an earlier case has changed.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = makeFile(QStringLiteral("Stamped %1.cwd").arg(++n));
    MainWindow* w = open(path);
    ASSERT_TRUE(w);
    if (c.prepare) c.prepare(*w);
    // Comes after `prepare`, which may write a stamp of its own, as the first import of the
    // duplicates case does. Set back any earlier, that stamp could pass for the writer's.
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = '%1'").arg(kOldStamp),
        Data::CommitFlag::Yes);
    // The file system's clock may run a little behind the wall clock: to the second.
    QDateTime before = QDateTime::currentDateTime();
    // Cuts the milliseconds: 10:15:30.734 becomes 10:15:30.000.
    before = before.addMSecs(-before.time().msec());
    c.write(*w);
    // A writer must have ended its transaction by the time it returns.
    EXPECT_FALSE(app().MainDatabase->InTransaction());
    EXPECT_EQ(stamp(), kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());

    ASSERT_TRUE(app().Quit());
    // The time on disk is read only once the database is gone, so that it includes whatever
    // closing wrote.
    ASSERT_FALSE(app().MainDatabase);
    EXPECT_GE(QFileInfo(path).lastModified(), before)
        << "as the change left it: " << QFileInfo(path).lastModified().toString().toStdString();
    w = open(path);
    ASSERT_TRUE(w);
    // Read through a newly opened database, so the stamp has come back from the file itself.
    EXPECT_EQ(stamp(), kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
    EXPECT_GE(QFileInfo(path).lastModified(), before)
        << "after the open: " << QFileInfo(path).lastModified().toString().toStdString();
    // The overview says when the file last changed.
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    EXPECT_TRUE(w->StatusBar1->Text(0).contains(QStringLiteral("Last updated")))
        << w->StatusBar1->Text(0).toStdString();
    // Closes the file again so that the next case starts with none open.
    ASSERT_TRUE(app().Quit());
  }
}

}  // namespace

namespace {

// A file just made has no change to tell of: the overview's status bar says nothing on its
// left, not a lone sign (once a change is made it says when: the test above).
TEST_F(FileStampTest, aNewFilesOverviewSaysNothingOfAChangeUntilOneIsMade) {
  const QString path = tempPath(QStringLiteral("New.cwd"));
  ASSERT_TRUE(Data::CWDatabase::CreateNewDatabase(path));
  MainWindow* w = open(path);
  ASSERT_TRUE(w);
  // An ASSERT, since the status bar check below means nothing if the file already carries a stamp.
  ASSERT_EQ(stamp(), "") << "a new file carries no stamp";
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  // Trimmed, so that blanks used as padding count as nothing; Qt treats a null and an empty
  // QString as equal.
  EXPECT_EQ(w->StatusBar1->Text(0).trimmed(), QString()) << w->StatusBar1->Text(0).toStdString();
  // Guards against the left side being empty merely because the whole bar is.
  EXPECT_NE(w->StatusBar1->Text(1).trimmed(), QString()) << "today's date stays on the right";
  ASSERT_TRUE(app().Quit());
}

}  // namespace

namespace {

// File > New file as a new user goes through it: each of setup's own writes (the base
// currency, an account with its opening balance through the accounts step's editor, the
// default categories) stamps the new file as any change does, the password keeps it, and so
// the file opens with its last change and its overview says when.
TEST_F(FileStampTest, setupsOwnWritesStampTheNewFileAsEveryChangeDoes) {
  // File > New is chosen with another file open, so that file has to give way first.
  MainWindow* w = open(makeFile(QStringLiteral("Before.cwd")));
  ASSERT_TRUE(w);
  const std::string now = kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  // Acts on whichever file is open when called. Inside the wizard that is the new one, and running
  // it after each reading means the next `now` can only come from the next step.
  const auto setBack = [] {
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = '%1'").arg(kOldStamp),
        Data::CommitFlag::Yes);
  };
  // Filled in as the handler's last act. An ASSERT that fails earlier only leaves the lambda, so
  // an empty `made` is what tells the test that setup broke off.
  QString made;
  std::vector<std::pair<std::string, std::string>> stamps;  // after each write
  int passwordsAsked = 0;
  // Stays in force to the end of the test, so it also answers the password question at the final
  // open. It is entered again from within itself when the wizard's push opens the account editor.
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* password = qobject_cast<EnterPasswordWindow*>(shown)) {
      ++passwordsAsked;
      password->PasswordField->setText(QStringLiteral("pw"));
      password->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    if (auto* editor = qobject_cast<Entities::AccountWindow*>(shown)) {
      // The keystrokes that follow depend on focus, so the editor must be the active window.
      ASSERT_TRUE(TestSupport::activateWindow(editor));
      QTest::keyClicks(editor->NameField, QStringLiteral("Checking"));
      editor->InitialBalanceField->setFocus(Qt::TabFocusReason);
      // Selects what the field already shows, so that 1250 replaces it instead of being added to
      // it.
      QTest::keyClick(editor->InitialBalanceField, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor->InitialBalanceField, QStringLiteral("1250"));
      QTest::keyClick(editor->InitialBalanceField, Qt::Key_Tab);
      // Sent to whatever Tab moved the focus to, not to a named button.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      return;
    }
    auto* wizard = qobject_cast<WelcomeWindow*>(shown);
    if (!wizard) return;
    wizard->FilenameField->setText(QStringLiteral("Fresh start"));
    // This push makes the file, so from here on `stamp()` and `setBack()` work on the new one.
    wizard->NextButton->Push();
    ASSERT_EQ(wizard->mPage, 1);
    stamps.emplace_back("the new file", stamp());
    setBack();
    wizard->NextButton->Push();
    ASSERT_EQ(wizard->mPage, 2);
    stamps.emplace_back("the base currency", stamp());
    setBack();
    // Returns once the editor has been filled in and closed by the branch above, so the stamp read
    // next already includes the account.
    wizard->AddAccountButton->Push();
    stamps.emplace_back("an account", stamp());
    setBack();
    wizard->NextButton->Push();
    ASSERT_EQ(wizard->mPage, 3);
    stamps.emplace_back("the categories", stamp());
    // Two pushes, from page 3 to page 5, with nothing to fill in between.
    wizard->NextButton->Push();
    wizard->NextButton->Push();
    ASSERT_EQ(wizard->mPage, 5);
    // The protection takes the stamp along into the encrypted file.
    wizard->PasswordField->setText(QStringLiteral("pw"));
    wizard->VerifyField->setText(QStringLiteral("pw"));
    // At most two pushes, and none once the wizard reports that it is done.
    for (int step = 5; step < 7 && !wizard->mOK(); ++step) wizard->NextButton->Push();
    ASSERT_TRUE(wizard->mOK());
    // Only a bare name was typed, so the full path is taken from the open database.
    made = app().MainDatabase->DatabaseFile();
  });
  prompts->answerYes();  // the open file closes
  // Taken before setup starts, so it is a lower bound for the time of the finished file.
  QDateTime before = QDateTime::currentDateTime();
  before = before.addMSecs(-before.time().msec());
  ASSERT_TRUE(app()._FileNewFile_Action());
  ASSERT_FALSE(made.isEmpty());
  EXPECT_EQ(passwordsAsked, 1);
  // Comparing the whole list checks the order and number of the readings too. The first is empty
  // because making a file is not itself a change.
  EXPECT_EQ(stamps, (std::vector<std::pair<std::string, std::string>>{{"the new file", ""},
                                                                      {"the base currency", now},
                                                                      {"an account", now},
                                                                      {"the categories", now}}));
  ASSERT_TRUE(app().MainDatabase);
  // The program must be left in the file just made, not back in the one it started with.
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), made);
  EXPECT_EQ(app()
                .MainDatabase
                ->SelectValue("SELECT InitialBalance FROM Accounts WHERE Name = "
                              "'Checking'")
                .toDouble(),
            1250.0);
  EXPECT_EQ(stamp(), now);
  ASSERT_TRUE(app().Quit());
  EXPECT_GE(QFileInfo(made).lastModified(), before);
  w = open(made);
  ASSERT_TRUE(w);
  // Once after setup and once for this open, which shows that the file kept its password.
  EXPECT_EQ(passwordsAsked, 2);
  EXPECT_EQ(stamp(), now);
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  EXPECT_TRUE(w->StatusBar1->Text(0).contains(QStringLiteral("Last updated")))
      << w->StatusBar1->Text(0).toStdString();
  ASSERT_TRUE(app().Quit());
}

}  // namespace
