// The new-file wizard step by step: the names step 1 refuses, replacing a file and then
// cancelling or finishing, the base currency, accounts and categories, the password with the
// file reopened with and without it, each step's failure, the import window's hold on Next
// and Cancel, the headings and captions on the way, and a whole run through the opener.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "SetupTestSupport.h"
#include "app/WebPages.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "entities/AccountWindow.h"
#include "entities/EntityWindows.h"
#include "entities/budgets/BudgetGridModel.h"
#include "entities/budgets/BudgetWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "platform/shapes/Shapes.h"
#include "ui/Choosers.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using SetupTest::addAccount;

// Tests reach a later step by going through the earlier ones, so the file, the base currency and
// the categories are there as the wizard itself made them, not as a test set them up.
class WizardTest : public SetupTest::WelcomeTest {
 protected:
  // A wizard whose file was made on step 1, now on the given step (2 to 7).
  WelcomeWindow* wizardOnStep(int step, const QString& name = QStringLiteral("Home")) {
    // Steps count from 1 and mPage from 0, so step 4 is mPage 3. The checks in here are EXPECT and
    // not ASSERT because the function returns a value, which ASSERT does not allow.
    WelcomeWindow* w = newWizard();
    w->FilenameField->setText(name);
    next(w);
    EXPECT_EQ(w->mPage, 1) << messages().join(QLatin1Char('|')).toStdString();
    if (step >= 3) next(w);
    // Step 3 lets nobody past without an account, so one is put straight into the database before
    // Next is pressed.
    if (step >= 4) {
      addAccount(QStringLiteral("Checking"));
      next(w);
    }
    // From step 4 on there is one press for each step left: for step 7 the loop runs with 5, 6 and
    // 7, and for step 4 or lower not at all.
    for (int s = 5; s <= step; ++s) next(w);
    EXPECT_EQ(w->mPage, step - 1);
    return w;
  }
  // Reads through the wizard's own open connection, so a file must be open when this is called:
  // after a cancel MainDatabase is empty.
  static qint64 count(const QString& sql) {
    return app().MainDatabase->SelectValue(sql).toLongLong();
  }
};

TEST_F(WizardTest, stepOneRefusesNamesThatAreBlankOrCouldLeaveTheDataFolder) {
  struct Case {
    QString typed;
    QString message;
  };
  // The message has a place for the field's name; it is filled in here as the wizard is expected
  // to fill it, so the whole text can be compared.
  const QString blank =
      Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kFilename());
  // The cases also fix the order of the checks. "../Elsewhere" begins with a full stop and holds a
  // slash, and the slash is what gets reported; ".." has no slash and gets the full stop message.
  // For the length the ending counts too: 252 letters and ".cwd" make 256 bytes, one more than
  // 255, and so do 63 characters of four bytes, though they are far fewer characters.
  const Case cases[] = {
      {QString(), blank},
      {QStringLiteral("   "), blank},
      {QStringLiteral("../Elsewhere"),
       Strings::kTheFileNameCannotContainSlashesOrControlCharacters()},
      {QStringLiteral("a/b"), Strings::kTheFileNameCannotContainSlashesOrControlCharacters()},
      {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"),
       Strings::kTheFileNameCannotContainSlashesOrControlCharacters()},
      {QStringLiteral("tab\there"), Strings::kTheFileNameCannotContainSlashesOrControlCharacters()},
      {QStringLiteral("line\nbreak"),
       Strings::kTheFileNameCannotContainSlashesOrControlCharacters()},
      {QStringLiteral(".hidden"), Strings::kTheFileNameCannotBeginWithAFullStop()},
      {QStringLiteral(".."), Strings::kTheFileNameCannotBeginWithAFullStop()},
      {QString(252, QLatin1Char('x')), Strings::kTheFileNameIsTooLong()},
      // Four bytes a character: too long in bytes long before 255 characters.
      {QString::fromUtf8("\xF0\x9F\x92\xB0").repeated(63), Strings::kTheFileNameIsTooLong()},
      {QStringLiteral("Demo Database"), Strings::kThisNameBelongsToTheDemoFile()},
      {QStringLiteral("demo database"), Strings::kThisNameBelongsToTheDemoFile()},
  };
  // One window goes through all the cases, so a refusal must leave step 1 ready for the next name.
  WelcomeWindow* w = newWizard();
  for (const Case& c : cases) {
    prompts->asked.clear();
    w->FilenameField->setText(c.typed);
    next(w);
    EXPECT_EQ(w->mPage, 0) << c.typed.toStdString();
    ASSERT_EQ(messages().size(), 1) << c.typed.toStdString();
    EXPECT_EQ(messages().first(), c.message) << c.typed.toStdString();
    // The field is locked once the file has been made, so a field still enabled, together with no
    // open database, shows that the refusal came before any file was created.
    EXPECT_TRUE(w->FilenameField->isEnabled());
    EXPECT_FALSE(app().MainDatabase);
  }
  EXPECT_TRUE(QDir(dataFolder()).entryList(QDir::Files).isEmpty());
  // The listing above covers the data folder alone; a file made through "../" would lie outside it
  // and has to be looked for by its own path.
  EXPECT_FALSE(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("../Elsewhere.cwd"))));
}

TEST_F(WizardTest, stepOneTakesTheNameAsTypedAndMakesTheFileOnce) {
  WelcomeWindow* w = newWizard();
  EXPECT_EQ(w->FilenameField->text(), QStringLiteral("My finances"));
  EXPECT_EQ(w->FilenameField->selectedText(), QStringLiteral("My finances"));
  // The colon and the blank at the end must both come through: the file is "Family: 2025 .cwd",
  // neither trimmed nor cleaned up. setText goes past the key handling that drops a typed colon.
  w->FilenameField->setText(QStringLiteral("Family: 2025 "));
  next(w);
  ASSERT_EQ(w->mPage, 1);
  const QString path = dataFile(QStringLiteral("Family: 2025 .cwd"));
  EXPECT_TRUE(QFileInfo::exists(path));
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), path);
  // From here on the file exists under this name, and the locked field keeps the two from drifting
  // apart.
  EXPECT_FALSE(w->FilenameField->isEnabled());
  EXPECT_EQ(w->BaseCurrencyPopup->currentText(), QStringLiteral("United States Dollar (USD)"));

  // Back and Next again: no question, no second file.
  w->BackButton->Push();
  EXPECT_EQ(w->mPage, 0);
  EXPECT_TRUE(w->BackButton->isHidden());
  // With the file already made, step 1 has nothing left to create. If it went through its checks
  // again, it would find its own file and ask whether to replace it.
  next(w);
  EXPECT_EQ(w->mPage, 1);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(WizardTest, typingAColonBeepsAndInsertsNothingWhilePastingKeepsIt) {
  WelcomeWindow* w = newWizard();
  w->FilenameField->clear();
  w->FilenameField->setFocus();
  // Three key events are sent, and the middle one, the colon, leaves no character behind: "ab".
  // The insert further down puts its text in without key events, as a paste does, at the cursor
  // after the b, which gives "ab:c".
  QTest::keyClicks(w->FilenameField, QStringLiteral("a:b"));
  EXPECT_EQ(w->FilenameField->text(), QStringLiteral("ab"));
  w->FilenameField->insert(QStringLiteral(":c"));
  EXPECT_EQ(w->FilenameField->text(), QStringLiteral("ab:c"));
}

TEST_F(WizardTest, replacingAFileKeepsTheOldOneAsideUntilCancelPutsItBack) {
  { DataFilesFixture::write(dataFile(QStringLiteral("Home.cwd")), "the old household"); }
  WelcomeWindow* w = newWizard();
  w->FilenameField->setText(QStringLiteral("Home"));

  prompts->answerNo();
  // After No nothing may have happened yet: the wizard is still on step 1 and the old file has its
  // old bytes.
  next(w);
  EXPECT_EQ(w->mPage, 0);
  EXPECT_EQ(messages(), QStringList{Strings::kFileAlreadyExistsReplace()});
  EXPECT_EQ(DataFilesFixture::read(dataFile(QStringLiteral("Home.cwd"))), "the old household");

  prompts->answerYes();
  next(w);
  ASSERT_EQ(w->mPage, 1);
  ASSERT_TRUE(app().MainDatabase);
  // The new file is built beside the old one, which stays whole under its name.
  const QString building = w->CreatedFile();
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), building);
  EXPECT_EQ(QFileInfo(building).absolutePath(), dataFolder());
  // The working name begins with a full stop, which step 1 refuses in a typed name, so it cannot
  // be a name the user chose. It also makes the file a hidden one, which is why the listing after
  // the cancel asks for hidden files as well.
  EXPECT_TRUE(QFileInfo(building).fileName().startsWith(QStringLiteral(".Home.cwd.new-")));
  EXPECT_EQ(w->ReplaceTarget(), dataFile(QStringLiteral("Home.cwd")));
  EXPECT_EQ(DataFilesFixture::read(dataFile(QStringLiteral("Home.cwd"))), "the old household");

  prompts->answerYes();
  w->CancelButton->Push();
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_EQ(DataFilesFixture::read(dataFile(QStringLiteral("Home.cwd"))), "the old household");
  // The old file being alone in the folder, hidden files included, shows that the half-built one
  // was deleted and not just closed.
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("Home.cwd")});
  EXPECT_TRUE(w->cnvWelcome->isVisibleTo(w));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Coinwick 2025"));
  EXPECT_TRUE(w->mCanceled);
  EXPECT_TRUE(w->FilenameField->isEnabled());
  // The typed name is gone as well: a cancelled run leaves the field with the proposed name, as
  // for a first run.
  EXPECT_EQ(w->FilenameField->text(), QStringLiteral("My finances"));
}

TEST_F(WizardTest, replacingAFileDeletesTheOldOneOnlyAtTheFinish) {
  DataFilesFixture::write(dataFile(QStringLiteral("Home.cwd")), "the old household");
  // The answer is queued before the walk, because the question about replacing comes up inside
  // wizardOnStep, at its first Next.
  prompts->answerYes();
  WelcomeWindow* w = wizardOnStep(7);
  // Six steps are done, with an account and the categories recorded, and the old file still has
  // its bytes: all that work went into the file beside it.
  EXPECT_EQ(DataFilesFixture::read(dataFile(QStringLiteral("Home.cwd"))), "the old household");
  next(w);
  EXPECT_TRUE(w->mOK());
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("Home.cwd")});
  // The new file took the name, and the open file follows it there.
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), dataFile(QStringLiteral("Home.cwd")));
  // This count runs on the connection that was open during the rename, so it shows that the
  // database can still be read under its new name and is the one with this run's account.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Name = 'Checking'")), 1);
}

TEST_F(WizardTest, aFailedRenameAtTheFinishKeepsBothFilesAndTheLastStep) {
  DataFilesFixture::write(dataFile(QStringLiteral("Home.cwd")), "the old household");
  prompts->answerYes();
  WelcomeWindow* w = wizardOnStep(7);
  // The path is noted before the finish, so that the check afterwards looks for the file where it
  // was built.
  const QString building = w->CreatedFile();
  // A folder cannot be renamed over by a file.
  QFile::remove(dataFile(QStringLiteral("Home.cwd")));
  ASSERT_TRUE(QDir(dataFolder()).mkdir(QStringLiteral("Home.cwd")));
  // The name is now taken by a folder, so the rename fails. The wizard has to stay on step 7,
  // which is mPage 6, with the database open, so that nothing entered is lost.
  next(w);
  EXPECT_FALSE(w->mOK());
  EXPECT_EQ(w->mPage, 6);
  EXPECT_EQ(errors(), QStringList{QStringLiteral("Error deleting old file")});
  EXPECT_TRUE(QFileInfo::exists(building));
  ASSERT_TRUE(app().MainDatabase);
  // The account can still be read through the open connection, so the failed finish neither closed
  // the new file nor emptied it.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Name = 'Checking'")), 1);
}

TEST_F(WizardTest, stepOnePutsBackAFileAnEarlierVersionsUnfinishedReplaceLeftAside) {
  // An earlier version moved the file aside and made the new one under its name; it was killed.
  DataFilesFixture::write(dataFile(QStringLiteral("Home.cwd.replaced")), "the old household");
  // Two files lie there at the start: the user's own under the ".replaced" name, and an unfinished
  // one under the name the user knows.
  DataFilesFixture::write(dataFile(QStringLiteral("Home.cwd")), "an unfinished new file");
  WelcomeWindow* w = newWizard();
  w->FilenameField->setText(QStringLiteral("Home"));
  prompts->answerNo();
  // The old file is put back before the question is asked, so even a No leaves the household under
  // its own name. The unfinished file is renamed to ".unfinished" and not deleted, and the
  // ".replaced" name is free again.
  next(w);
  EXPECT_EQ(messages(), QStringList{Strings::kFileAlreadyExistsReplace()});
  EXPECT_EQ(DataFilesFixture::read(dataFile(QStringLiteral("Home.cwd"))), "the old household");
  EXPECT_EQ(DataFilesFixture::read(dataFile(QStringLiteral("Home.cwd.unfinished"))),
            "an unfinished new file");
  EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Home.cwd.replaced"))));
}

TEST_F(WizardTest, cancelOnALaterStepDeletesOnlyTheFileThisRunMade) {
  WelcomeWindow* w = wizardOnStep(4);
  // The path must be read now, while the run still has its file; the checks after the cancel need
  // it to see that just this file went away.
  const QString path = w->CreatedFile();
  ASSERT_TRUE(QFileInfo::exists(path));

  prompts->answerNo();
  w->CancelButton->Push();
  // After No the run goes on as if Cancel had not been pressed: still step 4, with the database
  // open.
  EXPECT_EQ(w->mPage, 3);
  EXPECT_TRUE(app().MainDatabase);

  prompts->answerYes();
  w->CancelButton->Push();
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(app().MainDatabase);

  // A new run starts at step 1 and makes the file again.
  w->ShowWizard();
  EXPECT_EQ(w->lblHeading->text(), Strings::kFile());
  EXPECT_EQ(w->lblStep->text(), QStringLiteral("Step 1 / 7"));
  // Back has been visible since step 2 of the run before, so a new run has to hide it again.
  EXPECT_TRUE(w->BackButton->isHidden());
  EXPECT_EQ(w->FilenameField->text(), QStringLiteral("My finances"));
  w->FilenameField->setText(QStringLiteral("Home"));
  // The same name can be used at once, because the cancel deleted the file: step 1 finds nothing
  // to replace and goes on to step 2.
  next(w);
  EXPECT_EQ(w->mPage, 1);
  EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(WizardTest, theHeadingsStepLinesAndCaptionsFollowTheSteps) {
  WelcomeWindow* w = newWizard();
  EXPECT_EQ(w->windowTitle(), Strings::kSetup());
  const QString headings[] = {Strings::kFile(),      Strings::kCurrency(), Strings::kAccounts(),
                              Strings::kReminders(), Strings::kBudget(),   Strings::kPassword(),
                              Strings::kFinished()};
  // Each pass first does what the step being left asks for and then presses Next: the name is set
  // when step is 2, just before leaving step 1, and the account is added when step is 4, just
  // before leaving step 3.
  for (int step = 1; step <= 7; ++step) {
    if (step == 2) w->FilenameField->setText(QStringLiteral("Steps"));
    if (step == 4) addAccount(QStringLiteral("Checking"));
    if (step > 1) next(w);
    ASSERT_EQ(w->mPage, step - 1) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->lblHeading->text(), headings[step - 1]);
    EXPECT_EQ(w->lblStep->text(), QStringLiteral("Step %1 / 7").arg(step));
    EXPECT_EQ(w->BackButton->isHidden(), step == 1);
    // Each caption with its letter for Alt.
    EXPECT_EQ(w->NextButton->text(), step == 7 ? "&Finished" : "&Next");
    EXPECT_EQ(w->BackButton->text(), QStringLiteral("&Back"));
    // All seven canvases are looked at on every step, since a canvas left showing from the step
    // before would lie over the present one or under it.
    for (int other = 1; other <= 7; ++other)
      EXPECT_EQ(w->StepCanvas(other)->isVisibleTo(w), other == step) << step << " " << other;
  }
  // Going back from step 7 must undo its special caption: the button reads Next again, not
  // Finished.
  w->BackButton->Push();
  EXPECT_EQ(w->NextButton->text(), QStringLiteral("&Next"));
  EXPECT_EQ(w->lblHeading->text(), Strings::kPassword());
}

TEST_F(WizardTest, stepTwoMakesTheChosenCurrencyTheOnlyBaseAtRateOne) {
  WelcomeWindow* w = wizardOnStep(2);
  auto* db = app().MainDatabase.get();
  const double gbpRate = 0.79;
  // Both rates are set to values that tell something: the pound's 0.79 must still be there
  // afterwards, while the dinar's 3.5 must become 1, because a base currency is worth one of
  // itself.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = ? WHERE Code = 'GBP'"), {gbpRate},
                     Data::CommitFlag::Yes);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = 3.5 WHERE Code = 'JOD'"),
                     Data::CommitFlag::Yes);
  // The text is in small letters on purpose: the row is to be found whatever the case. A wrong row
  // would show below, where JOD is expected as the base.
  w->BaseCurrencyPopup->setCurrentIndex(
      int(UI::GetPopupRowFromText(w->BaseCurrencyPopup, QStringLiteral("jordanian dinar (jod)"))));
  next(w);
  EXPECT_EQ(w->mPage, 2);
  // The dollar was the base until now, so a count of 1 shows that its mark was taken away and not
  // merely that the dinar got one.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Currencies WHERE BaseCurrency = 1")), 1);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Code FROM Currencies WHERE BaseCurrency = 1")),
            QStringLiteral("JOD"));
  EXPECT_EQ(
      db->SelectValue(QStringLiteral("SELECT Rate FROM Currencies WHERE Code = 'JOD'")).toDouble(),
      1.0);
  EXPECT_EQ(
      db->SelectValue(QStringLiteral("SELECT Rate FROM Currencies WHERE Code = 'GBP'")).toDouble(),
      gbpRate);
  // The dinar has three decimal places, so the number the program works with must follow the new
  // base at once, without the file being opened again.
  EXPECT_EQ(host.state.BaseDecimalPlaces, 3);
}

TEST_F(WizardTest, eachStepsDatabaseFailureIsShownAndKeepsTheStep) {
  struct Case {
    const char* name;
    int step;
    const char* sabotage;   // makes the step's work fail
    const char* unchanged;  // a count that must stay as it was
  };
  // Each trigger makes SQLite abort the very statement the step depends on. For the currency, the
  // dollar must still be the base, so clearing the old mark has to be undone with the rest. For
  // the categories, COUNT(*) + 1 is 1 just when there are none, so both cases can expect the same
  // number.
  const Case cases[] = {
      {"currency", 2,
       "CREATE TRIGGER NoNewBase BEFORE UPDATE ON Currencies WHEN NEW.BaseCurrency = 1 "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END",
       "SELECT COUNT(*) FROM Currencies WHERE BaseCurrency = 1 AND Code = 'USD'"},
      {"categories", 3,
       "CREATE TRIGGER NoCategories BEFORE INSERT ON Accounts WHEN NEW.Type = 10 "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END",
       "SELECT COUNT(*) + 1 FROM Accounts WHERE Type = 10"},
  };
  for (const Case& c : cases) {
    host.errors.clear();
    // The case's name becomes the file's name, so each case has a file and a wizard of its own.
    WelcomeWindow* w = wizardOnStep(c.step, QString::fromLatin1(c.name));
    // Without an account step 3 would stop with its own message and never come to the categories,
    // where the trigger waits.
    if (c.step == 3) addAccount(QStringLiteral("Checking"));
    auto* db = app().MainDatabase.get();
    // The trigger is added once the wizard is on the step: it lives in the file, which exists only
    // after step 1.
    db->SQLExecuteSafe(QString::fromLatin1(c.sabotage), Data::CommitFlag::Yes);
    // Another currency than the present base is chosen, so that the step has a base to change.
    if (c.step == 2)
      w->BaseCurrencyPopup->setCurrentIndex(
          int(UI::GetPopupRowFromText(w->BaseCurrencyPopup, QStringLiteral("Euro (EUR)"))));
    next(w);
    EXPECT_EQ(w->mPage, c.step - 1) << c.name;
    EXPECT_FALSE(host.errors.isEmpty()) << c.name;
    EXPECT_EQ(count(QString::fromLatin1(c.unchanged)), 1) << c.name;
    // A transaction left open after the failure would hold up whatever is done next, so the failed
    // step must have rolled back its own.
    EXPECT_FALSE(db->InTransaction()) << c.name;
    prompts->answerYes();
    w->CancelButton->Push();
  }
}

TEST_F(WizardTest, stepThreeWantsAnAccountAndAddsTheDefaultCategoriesOnce) {
  WelcomeWindow* w = wizardOnStep(3);
  next(w);
  EXPECT_EQ(w->mPage, 2);
  EXPECT_EQ(messages(), QStringList{Strings::kYouMustSetupAtLeastOneAccount()});

  // The account editor, recording one account and asking for another, then cancelled.
  int opened = 0;
  // The number returned tells the wizard how the editor ended: 2 is recorded with another one
  // wanted, so it is opened again, and 1 is cancelled, which ends the series. One press therefore
  // leads to two calls, the first adding the account. The item id -1 asks for a new account, not
  // an existing one.
  UI::RegisterItemWindowOpener(UI::ItemKind::Account,
                               [&opened](const UI::ItemWindowRequest& r) -> qint64 {
                                 EXPECT_EQ(r.itemId, QStringLiteral("-1"));
                                 if (++opened == 1) {
                                   addAccount(QStringLiteral("Checking"));
                                   return 2;
                                 }
                                 return 1;
                               });
  w->AddAccountButton->Push();
  EXPECT_EQ(opened, 2);
  next(w);
  EXPECT_EQ(w->mPage, 3);
  const qint64 categories = count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Type = 10"));
  // This is the full default set, added when step 3 is left and not when the file is made.
  EXPECT_EQ(categories, 52);
  w->BackButton->Push();
  next(w);
  // Leaving step 3 a second time must find the categories there; adding them again would give 104
  // in place of 52.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Type = 10")), categories);
}

TEST_F(WizardTest, theAccountsStepRefusesARateOutOfRangeAndReadsOneAsTypedInTwoLocales) {
  Entities::InstallEntityWindows();
  Setup::InstallSetupWindows();
  WelcomeWindow* w = wizardOnStep(3);
  // The German rows show the two readings apart: "18,9" with the decimal comma, and "18.9", where
  // the point must be taken as a decimal sign too and not as a thousands mark, which would give
  // 189. The refused ones lie below 0 or above 100, in the notation of their own locale.
  struct Case {
    QLocale locale;
    QString name;
    QStringList refused;  // typed one after the other, each refused by the Record
    QString accepted;
    double stored;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates),
       "Visa",
       {"-250.75", "250.75", "-5"},
       "18.9%",
       18.9},
      {QLocale(QLocale::English, QLocale::UnitedStates), "Amex", {}, "18.9", 18.9},
      {QLocale(QLocale::German, QLocale::Germany), "Karte", {"-0,5", "100,5"}, "18,9", 18.9},
      {QLocale(QLocale::German, QLocale::Germany), "Karte 2", {}, "18.9", 18.9},
  };
  const QString refusal = QStringLiteral("Interest rate must be a number from 0 to 100");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // The locale is set before the editor is opened, so that the window is built and the typed
    // text read under the same one.
    QLocale::setDefault(c.locale);
    prompts->asked.clear();
    int editors = 0;
    {
      // The handler plays the user. It runs inside the Push further down, while the editor is
      // open, and an ASSERT that fails in it leaves the handler, not the test.
      UI::ScopedModalHandler handler([&](QWidget* window) {
        auto* editor = qobject_cast<Entities::AccountWindow*>(window);
        ASSERT_TRUE(editor);
        ++editors;
        ASSERT_TRUE(TestSupport::activateWindow(editor));
        QTest::keyClicks(editor->NameField, c.name);
        // The rate field shows up once a credit card is chosen, so the type has to be set before
        // anything is typed there.
        editor->TypePopup->setCurrentIndex(editor->TypePopup->findData(qint64(Data::kCreditCard)));
        ASSERT_FALSE(editor->InterestField->isHidden());
        editor->InterestField->setFocus(Qt::TabFocusReason);
        for (const QString& typed : c.refused) {
          SCOPED_TRACE(typed.toStdString());
          // Select all first, so that the keys replace the refused text and are not added to it.
          QTest::keyClick(editor->InterestField, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(editor->InterestField, typed);
          const qsizetype before = prompts->messages().size();
          QTest::keyClick(editor->InterestField, Qt::Key_Return);
          // Exactly one new message for each try. The editor stays open with the focus in the
          // field and the text as typed, so the user can correct it in place.
          ASSERT_EQ(prompts->messages().size(), before + 1);
          EXPECT_EQ(prompts->messages().last().text, refusal);
          EXPECT_TRUE(editor->isVisible());
          EXPECT_EQ(QApplication::focusWidget(), editor->InterestField);
          EXPECT_EQ(editor->InterestField->text(), typed) << "the rate stays as typed";
        }
        QTest::keyClick(editor->InterestField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor->InterestField, c.accepted);
        // Tab leaves the field, and Return then goes to whichever control comes next: the record
        // must work from there too, with the rate already read.
        QTest::keyClick(editor->InterestField, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      });
      w->AddAccountButton->Push();
    }
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(prompts->messages().size(), c.refused.size()) << messages().join(u'|').toStdString();
    const QVariant stored = app().MainDatabase->SelectValue(
        QStringLiteral("SELECT Interest FROM Accounts WHERE Name = ?"), {c.name});
    ASSERT_TRUE(stored.isValid()) << "recorded";
    EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored);
  }
  // The default locale belongs to the whole process, so it is set back to the C locale for the
  // tests that follow.
  QLocale::setDefault(QLocale::c());
}

// A French user writes thousands with a plain blank: the opening balance is read as typed, and
// a text that is no amount is refused naming the field, never stored as 0.
TEST_F(WizardTest, theAccountsStepReadsAFrenchBalanceGroupedWithABlankAndRefusesAnUnreadableOne) {
  Entities::InstallEntityWindows();
  Setup::InstallSetupWindows();
  WelcomeWindow* w = wizardOnStep(3);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // The expected text is the field's name, a colon and the reason, so that a user with several
  // amounts on the screen knows which one is meant.
  const QString refusal = Strings::kInitialBalance() + QStringLiteral(": ") +
                          Strings::kTheAmountMustBeANumber();
  // "1 500,25" is read as 1500.25 and shown without the blank after Tab. "1 500,25,3" has a second
  // comma and is no number at all; it is refused once, and "3 000,00" is then typed over it in the
  // same editor.
  const struct {
    QString name;
    QString refused;  // typed first and refused by the Record, when set
    QString typed;
    QString shownAfterTab;
    double stored;
  } cases[] = {
      {"Courant", {}, "1 500,25", "1500,25", 1500.25},
      {"Livret", "1 500,25,3", "3 000,00", "3000,00", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    prompts->asked.clear();
    UI::ScopedModalHandler handler([&](QWidget* window) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(window);
      ASSERT_TRUE(editor);
      ASSERT_TRUE(TestSupport::activateWindow(editor));
      QTest::keyClicks(editor->NameField, c.name);
      CustomAmountField* balance = editor->InitialBalanceField;
      // Ends with Tab on purpose: leaving the field is what makes it read its text and show it in
      // its own form, and the Return sent afterwards goes to the next control.
      auto typeBalance = [&](const QString& text) {
        balance->setFocus(Qt::TabFocusReason);
        QTest::keyClick(balance, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(balance, text);
        QTest::keyClick(balance, Qt::Key_Tab);
      };
      if (!c.refused.isEmpty()) {
        typeBalance(c.refused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The refusal comes at the record, not at the Tab before it, and brings the focus back to
        // the balance with the text unchanged.
        ASSERT_EQ(prompts->messages().size(), 1);
        EXPECT_EQ(prompts->messages().last().text, refusal);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), balance);
        EXPECT_EQ(balance->text(), c.refused);
      }
      typeBalance(c.typed);
      EXPECT_EQ(balance->text(), c.shownAfterTab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    w->AddAccountButton->Push();
    // No message for the first account and one for the second: the corrected amount must be taken
    // without a further one.
    EXPECT_EQ(prompts->messages().size(), c.refused.isEmpty() ? 0 : 1);
    const QVariant stored = app().MainDatabase->SelectValue(
        QStringLiteral("SELECT InitialBalance FROM Accounts WHERE Name = ?"), {c.name});
    ASSERT_TRUE(stored.isValid()) << "recorded";
    EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored);
  }
  QLocale::setDefault(QLocale::c());
}

// Return and Space press the step button the focus is on, as in every dialog (Return in the
// wizard is Next only elsewhere), and the accounts step lists the accounts added so far, also
// after Back, on as many lines as the list needs, with "…" only where it runs past the room
// the step has above the note below it, which moves down with the list.
TEST_F(WizardTest, returnAndSpacePressTheFocusedButtonAndTheAccountsStepListsTheAccountsAdded) {
  WelcomeWindow* w = wizardOnStep(3);
  EXPECT_EQ(w->AddedAccountsText->text(), "No account added yet.");
  QStringList names{QStringLiteral("Checking")};
  int opened = 0;
  // The opener holds names and opened by reference, so the later parts of the test give it new
  // names by filling the list and setting the count to 0, without registering again. With four
  // names it answers 2 three times and 0 at the last.
  UI::RegisterItemWindowOpener(UI::ItemKind::Account,
                               [&](const UI::ItemWindowRequest&) -> qint64 {
                                 addAccount(names.value(opened++));
                                 // "Record and add another" while names are left.
                                 return opened < names.size() ? 2 : 0;
                               });
  // The focus is on Add account as the step shows.
  ASSERT_EQ(w->focusWidget(), w->AddAccountButton);
  QTest::keyClick(w->AddAccountButton, Qt::Key_Return);
  EXPECT_EQ(opened, 1);
  // Still on step 3: Return went to the focused button and was not taken as Next as well.
  EXPECT_EQ(w->mPage, 2);
  EXPECT_EQ(w->AddedAccountsText->text(), "Accounts added: Checking");
  names = {QStringLiteral("Savings")};
  opened = 0;
  QTest::keyClick(w->AddAccountButton, Qt::Key_Space);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(w->mPage, 2);
  EXPECT_EQ(w->AddedAccountsText->text(), "Accounts added: Checking, Savings");

  w->NextButton->setFocus();
  QTest::keyClick(w->NextButton, Qt::Key_Return);
  EXPECT_EQ(w->mPage, 3);
  w->BackButton->setFocus();
  QTest::keyClick(w->BackButton, Qt::Key_Return);
  EXPECT_EQ(w->mPage, 2);
  // Coming back to the step puts the focus where it was on the first visit, so a further account
  // can be added from the keyboard at once.
  EXPECT_EQ(w->focusWidget(), w->AddAccountButton);
  EXPECT_EQ(w->AddedAccountsText->text(), "Accounts added: Checking, Savings");

  // Four long names, wider than the step, added in one series: every name reads whole, on the
  // lines the list needs, each within the label, and the note stays below the list.
  names = {QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234"),
           QStringLiteral("Savings 5678 (Pat Doe) - xxxx5678"),
           QStringLiteral("Visa 9876 (Pat Doe) - xxxx9876"),
           QStringLiteral("Brokerage 4321 (Pat Doe) - xxxx4321")};
  opened = 0;
  QTest::keyClick(w->AddAccountButton, Qt::Key_Return);
  EXPECT_EQ(opened, 4);
  const QString whole =
      "Accounts added: Checking, Savings, Checking 1234 (Pat Doe) - xxxx1234, Savings 5678 "
      "(Pat Doe) - xxxx5678, Visa 9876 (Pat Doe) - xxxx9876, Brokerage 4321 (Pat Doe) - "
      "xxxx4321";
  QLabel* label = w->AddedAccountsText;
  // Checks the layout as it stands, whatever the font: no line wider than the label, the label
  // high enough for its lines, the note beginning below the label and ending inside the step. It
  // returns the lines, so that the caller can look at their text.
  const auto checkLaidOut = [&](const char* step) {
    const QStringList lines = label->text().split(u'\n');
    for (const QString& line : lines)
      EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width()) << step;
    EXPECT_GE(label->height(), int(lines.size()) * label->fontMetrics().lineSpacing()) << step;
    EXPECT_GE(w->Label5->y(), label->y() + label->height()) << step << ": the note covers it";
    EXPECT_LE(w->Label5->y() + w->Label5->height(), w->cnvStep3->height()) << step;
    return lines;
  };
  const QStringList lines = checkLaidOut("four long names");
  EXPECT_GE(lines.size(), 2);
  // Joined with blanks, the lines must give the whole text again: a break may take the place of a
  // blank, but no letter may be lost and no name split.
  EXPECT_EQ(lines.join(u' '), whole);
  EXPECT_EQ(label->toolTip(), whole);
  // Saves a picture of the window for a person to look at when CW_SHOTS names a folder; without it
  // nothing is written.
  if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
    w->grab().save(shots + QStringLiteral("/wizard-accounts-added.png"));

  // More than the step has room for: the last line there is room for ends in "…".
  names.clear();
  // The numbers run from 1000 to 1023, and both places marked %1 get the same one, so the last
  // name is "Card 1023 (Pat Doe) - xxxx1023".
  for (int i = 0; i < 24; ++i)
    names << QStringLiteral("Card %1 (Pat Doe) - xxxx%1").arg(1000 + i);
  opened = 0;
  QTest::keyClick(w->AddAccountButton, Qt::Key_Return);
  const QStringList cut = checkLaidOut("twenty-four more");
  EXPECT_TRUE(cut.last().endsWith(u'\u2026')) << cut.last().toStdString();
  // The tool tip still has the names that were cut from the label, down to the last one added.
  EXPECT_TRUE(label->toolTip().endsWith(QStringLiteral("Card 1023 (Pat Doe) - xxxx1023")));
}

// The reminders and budget steps list what was added, as the accounts step does: nothing
// yet, one, two in one series ("add another"), none after a cancelled editor, and the same
// after Back.
TEST_F(WizardTest, theRemindersAndBudgetStepsListWhatWasAdded) {
  // Both steps go through the same course, so the table holds what differs: the kind of editor,
  // the statement that records a name, and the three texts the line must show in turn.
  struct Step {
    int step;
    UI::ItemKind kind;
    const char* insert;
    QStringList names;
    QString none, one, two;
  } steps[] = {
      {4, UI::ItemKind::Reminder,
       "INSERT INTO Reminders (Description, ReminderDate, Repeat) VALUES (?, '2026-01-15', '4')",
       {"Rent", "Phone bill"}, "No reminder added yet.", "Reminders added: Rent",
       "Reminders added: Rent, Phone bill, Rent 2"},
      {5, UI::ItemKind::Budget, "INSERT INTO Budgets (Name) VALUES (?)",
       {"Household", "Holidays"}, "No budget added yet.", "Budgets added: Household",
       "Budgets added: Household, Holidays, Household 2"},
  };
  for (const Step& c : steps) {
    SCOPED_TRACE(c.step);
    // The step's number is part of the file's name, so the second pass does not meet the first
    // one's file and its question about replacing.
    WelcomeWindow* w = wizardOnStep(c.step, QStringLiteral("Home %1").arg(c.step));
    QLabel* line = c.step == 4 ? w->AddedRemindersText : w->AddedBudgetsText;
    MyBevelButton* add = c.step == 4 ? w->AddReminderButton : w->AddBudgetButton;
    EXPECT_EQ(line->text(), c.none);
    EXPECT_TRUE(line->isVisible());
    QStringList names{c.names[0]};
    int opened = 0;
    bool cancel = false;
    // Stands in for the editor. A cancelled one returns 1 and must leave the database alone;
    // otherwise a row is written and 2 asks for the next name until the list is used up.
    UI::RegisterItemWindowOpener(c.kind, [&](const UI::ItemWindowRequest&) -> qint64 {
      if (cancel) return 1;
      app().MainDatabase->SQLExecuteSafe(QString::fromLatin1(c.insert), {names.value(opened++)},
                                         Data::CommitFlag::Yes);
      return opened < names.size() ? 2 : 0;
    });
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(line->text(), c.one);
    // Two more names in one series: together with the first that makes "Rent, Phone bill, Rent 2",
    // in the order in which they were added.
    names = {c.names[1], c.names[0] + QStringLiteral(" 2")};
    opened = 0;
    add->Push();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(line->text(), c.two);
    cancel = true;
    add->Push();
    // The line is expected to be unchanged, since the cancelled editor recorded nothing; neither
    // an empty entry nor a repeated one may appear.
    EXPECT_EQ(line->text(), c.two);
    EXPECT_EQ(line->toolTip(), c.two);
    // Back and Next again: the step still lists them.
    w->BackButton->Push();
    // Next after Back returns to the same step, so the texts must have been kept or read again
    // from the file.
    w->NextButton->Push();
    EXPECT_EQ(w->mPage, c.step - 1);
    EXPECT_EQ(line->text(), c.two);
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
    w->hide();
  }
}

// The accounts-added line broken into the lines the room has: whole at every width it fits
// on, "…" on the last allowed line only when the text runs past it.
TEST_F(WizardTest, theAddedAccountsLineTakesTheLinesItNeedsAndEndsInAnEllipsisOnlyWhenCut) {
  // The widths are measured at run time with the same font that is passed in, so the cases hold on
  // a machine with other fonts.
  QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const QString line = QStringLiteral("Accounts added: Alpha, Beta, Gamma, Delta");
  const int whole = metrics.horizontalAdvance(line);
  const int upToBeta = metrics.horizontalAdvance(QStringLiteral("Accounts added: Alpha, Beta,"));
  // The width up to "Beta," with 4 to spare has room for the first two names but not for "Gamma,",
  // so the text needs two lines there. Allowed one line only, the same text must be cut. A most of
  // 0 counts as 1, so a step without room still shows a line.
  const struct {
    const char* name;
    int width, mostLines;
    QStringList expected;  // a last line of "" ends in "…", checked apart
  } cases[] = {
      {"room on one line", whole + 4, 3, {line}},
      {"two lines needed, three allowed", upToBeta + 4, 3,
       {QStringLiteral("Accounts added: Alpha, Beta,"), QStringLiteral("Gamma, Delta")}},
      {"two lines needed, one allowed", upToBeta + 4, 1, {QString()}},
      {"no line allowed is one line", whole + 4, 0, {line}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList got = WelcomeWindow::AddedAccountsLines(line, font, c.width, c.mostLines);
    ASSERT_EQ(got.size(), c.expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
      EXPECT_LE(metrics.horizontalAdvance(got[i]), c.width);
      // How much of the text stays before the "…" depends on the font, so a cut line is checked by
      // its beginning and its end and not as a whole.
      if (c.expected[i].isEmpty()) {
        EXPECT_TRUE(got[i].endsWith(u'\u2026')) << got[i].toStdString();
        EXPECT_TRUE(got[i].startsWith(QStringLiteral("Accounts added: Alpha"))) << got[i].toStdString();
      } else {
        EXPECT_EQ(got[i], c.expected[i]);
      }
    }
  }
}

TEST_F(WizardTest, thePasswordProtectsTheFileAndTheFieldsAreClearedAfterwards) {
  WelcomeWindow* w = wizardOnStep(6);
  const QString path = app().MainDatabase->DatabaseFile();

  // The two differ in nothing but the capital S, so the comparison has to mind the case.
  w->PasswordField->setText(QStringLiteral("Secret"));
  w->VerifyField->setText(QStringLiteral("secret"));
  next(w);
  EXPECT_EQ(w->mPage, 5);
  EXPECT_EQ(messages(), QStringList{Strings::kPasswordsDontMatch()});
  // Both fields are emptied after a mismatch: with the text hidden the user could not tell which
  // one was mistyped.
  EXPECT_TRUE(w->PasswordField->Text().isEmpty());
  EXPECT_TRUE(w->VerifyField->Text().isEmpty());

  w->PasswordField->setText(QStringLiteral("s3cret pass"));
  w->VerifyField->setText(QStringLiteral("s3cret pass"));
  next(w);
  ASSERT_EQ(w->mPage, 6);
  EXPECT_TRUE(w->PasswordField->Text().isEmpty());
  EXPECT_TRUE(w->VerifyField->Text().isEmpty());
  // The blank inside the password is part of the key, which must be the text exactly as typed.
  EXPECT_EQ(app().MainDatabase->EncryptionKey(), QStringLiteral("s3cret pass"));

  // A second connection of its own reads the file from the disk, so this shows that the file
  // itself was encrypted and not merely that the open database remembers a key.
  Data::CWDatabase withKey;
  withKey.setDatabaseFile(path);
  withKey.setEncryptionKey(QStringLiteral("s3cret pass"));
  EXPECT_TRUE(withKey.Connect());
  EXPECT_EQ(withKey.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Type <> 10"))
                .toLongLong(),
            1);
  Data::CWDatabase withoutKey;
  withoutKey.setDatabaseFile(path);
  // Without the key the same file must not open; otherwise the password would have been accepted
  // but not applied.
  EXPECT_FALSE(withoutKey.Connect());
}

TEST_F(WizardTest, emptyPasswordsLeaveTheFilePlainAndAFailedEncryptionKeepsTheStep) {
  WelcomeWindow* w = wizardOnStep(6);
  const QString path = app().MainDatabase->DatabaseFile();

  // A transaction left open refuses the new key.
  app().MainDatabase->BeginTransaction();
  w->PasswordField->setText(QStringLiteral("pw"));
  w->VerifyField->setText(QStringLiteral("pw"));
  // The two passwords match, so the step gets as far as the encryption, which the open transaction
  // stops.
  next(w);
  EXPECT_EQ(w->mPage, 5);
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().message.startsWith(QLatin1String("Error encrypting database:")));
  EXPECT_EQ(host.errors.first().method, QStringLiteral("WelcomeWindow.NextButton.Action"));
  // The file is still plain, so the database must not keep the new key: the two would no longer
  // fit each other.
  EXPECT_TRUE(app().MainDatabase->EncryptionKey().isEmpty());
  // The transaction was the cause of the failure; with it gone the same step can be tried again.
  app().MainDatabase->Rollback();

  // Two empty fields match and mean no password, so Next goes on without encrypting. The
  // connection below, which is given no key, can then open the file.
  w->PasswordField->setText(QString());
  w->VerifyField->setText(QString());
  next(w);
  EXPECT_EQ(w->mPage, 6);
  Data::CWDatabase plain;
  plain.setDatabaseFile(path);
  EXPECT_TRUE(plain.Connect());
}

TEST_F(WizardTest, cancelClearsThePasswordFields) {
  WelcomeWindow* w = wizardOnStep(6);
  w->PasswordField->setText(QStringLiteral("typed"));
  w->VerifyField->setText(QStringLiteral("typed"));
  // The Yes is for the question Cancel asks. What was typed must not be left in the fields for the
  // next run.
  prompts->answerYes();
  w->CancelButton->Push();
  EXPECT_TRUE(w->PasswordField->Text().isEmpty());
  EXPECT_TRUE(w->VerifyField->Text().isEmpty());
}

TEST_F(WizardTest, aVisibleImportWindowHoldsNextOnLaterStepsAndCancel) {
  WelcomeWindow* w = wizardOnStep(3);
  // The account is there so that the import window is the one reason left for Next to be refused.
  addAccount(QStringLiteral("Checking"));
  w->ImportQifButton->Push();
  ImportQIFWindow* import = w->findChild<ImportQIFWindow*>();
  ASSERT_TRUE(import);
  EXPECT_TRUE(import->isVisible());
  EXPECT_TRUE(import->PackageRadio->isChecked());

  next(w);
  EXPECT_EQ(w->mPage, 2);
  EXPECT_EQ(messages(), QStringList{Strings::kPleaseCloseTheQIFAssistantBeforeContinuing()});
  // No categories were added, so the import window is looked for before the step does its work and
  // not after it.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Type = 10")), 0);

  prompts->asked.clear();
  prompts->answerYes();
  w->CancelButton->Push();
  // Both texts in this order: the user first confirms the cancel and is then told to close the
  // assistant. The database stays open, since the import may still be writing to it.
  EXPECT_EQ(messages(), (QStringList{Strings::kAreYouSureYouWantToCancel(),
                                     Strings::kPleaseCloseTheQIFAssistant()}));
  EXPECT_TRUE(app().MainDatabase);
  EXPECT_TRUE(w->cnvWizard->isVisibleTo(w));

  // A second press brings the same window to the front.
  w->ImportQifButton->Push();
  settle();
  EXPECT_EQ(w->findChildren<ImportQIFWindow*>().size(), 1);

  import->hide();
  // The window is just hidden and still exists, so it is being visible that counts, not whether
  // there is one.
  next(w);
  EXPECT_EQ(w->mPage, 3);
}

TEST_F(WizardTest, quittingWithTheImportAssistantInFrontAsksTheWizardFirstAndIsRefused) {
  WelcomeWindow* w = wizardOnStep(3);
  const QString file = w->CreatedFile();
  w->ImportQifButton->Push();
  ImportQIFWindow* import = w->findChild<ImportQIFWindow*>();
  ASSERT_TRUE(import);
  ASSERT_TRUE(import->isVisible());
  // The assistant is the window in front, as when the user works in it.
  QApplication::setActiveWindow(import);
  // Makes sure the setup took hold; otherwise the quit would be tried with the wizard in front,
  // which is another case.
  ASSERT_EQ(QApplication::activeWindow(), import);

  prompts->asked.clear();
  // A quit goes to the wizard without its question about cancelling: the one message is the
  // request to close the assistant, and the step, the file and the database are all kept.
  EXPECT_FALSE(app().Quit());
  EXPECT_EQ(messages(), QStringList{Strings::kPleaseCloseTheQIFAssistant()});
  EXPECT_TRUE(import->isVisible());
  EXPECT_TRUE(w->cnvWizard->isVisibleTo(w));
  EXPECT_EQ(w->mPage, 2);
  EXPECT_TRUE(QFileInfo::exists(file));
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), file);
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());

  // With the assistant closed, quitting cancels the wizard without a question, and the quit
  // itself stops on the welcome page.
  import->close();
  prompts->asked.clear();
  // The answer is false this time as well, but the run is now cancelled: its file is deleted and
  // the window is back on the welcome page. Leaving the program takes a further close.
  EXPECT_FALSE(app().Quit());
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(w->cnvWelcome->isVisibleTo(w));
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_FALSE(app().MainDatabase);
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());
}

TEST_F(WizardTest, theRemindersAndBudgetStepsRecordThroughTheirEditors) {
  // The budget editor comes from its own library's opener, as the program installs it.
  Entities::InstallEntityWindows();
  Setup::InstallSetupWindows();
  WelcomeWindow* w = wizardOnStep(4);
  int editors = 0;
  // One handler serves both editors and tells them apart by their class. It fills the window in
  // and records, and the count shows that each press opened one editor.
  UI::ScopedModalHandler handler([&editors](QWidget* window) {
    ++editors;
    if (auto* reminder = qobject_cast<ReminderWindow*>(window)) {
      // The editor offers no "add another": one bill per press of the wizard's button.
      EXPECT_FALSE(reminder->RecordButtonsContainer1->AddMoreButton()->isVisible());
      reminder->DescriptionField->setText(QStringLiteral("Rent"));
      reminder->DebitField->setText(QStringLiteral("950"));
      // The first box stands for day 1, which is the 1 at the end of the stored '2,0,1'.
      reminder->MonthCheckBoxes[0]->click();
      reminder->RecordButtonsContainer1->RecordButton()->click();
    } else if (auto* budget = qobject_cast<BudgetWindow*>(window)) {
      budget->NameField->setText(QStringLiteral("Household"));
      // The amount is set through the grid's model with the edit role, the way a finished edit in
      // the cell would deliver it.
      budget->Grid->setData(budget->Grid->AmountRows().first().siblingAtColumn(1),
                            QStringLiteral("120"), Qt::EditRole);
      budget->RecordButtonsContainer1->RecordButton()->click();
    }
  });
  w->AddReminderButton->Push();
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reminders WHERE Description = 'Rent' AND "
                                 "Withdrawal = 950 AND Repeat = '2,0,1'")),
            1);
  EXPECT_EQ(w->AddedRemindersText->text(), QStringLiteral("Reminders added: Rent"));
  next(w);
  w->AddBudgetButton->Push();
  EXPECT_EQ(editors, 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Budgets WHERE Name = 'Household'")), 1);
  // The budget's name alone would not show that the grid was saved, so its item is looked for too,
  // by the amount typed.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetItems WHERE Amount = 120")), 1);
  EXPECT_EQ(w->mPage, 4);
  EXPECT_EQ(w->AddedBudgetsText->text(), QStringLiteral("Budgets added: Household"));
}

// A monthly bill with a Next date and no day ticked, as a new user leaves it on step 4: it is
// recorded on its Next date's day, with no "Day cannot be blank", and the step lists it.
TEST_F(WizardTest, aBillWithNoDayTickedIsRecordedOnItsNextDatesDay) {
  Entities::InstallEntityWindows();
  Setup::InstallSetupWindows();
  WelcomeWindow* w = wizardOnStep(4);
  bool shown = false;
  UI::ScopedModalHandler handler([&](QWidget* window) {
    auto* reminder = qobject_cast<ReminderWindow*>(window);
    // Any other modal window is passed over; shown tells afterwards whether the reminder editor
    // really came up.
    if (!reminder) return;
    shown = true;
    reminder->DescriptionField->setText(QStringLiteral("Phone"));
    reminder->DebitField->setText(QStringLiteral("35"));
    // The 9th of February is given and no day is ticked, so the record has to derive the day: box
    // 8, counted from 0, is day 9, and the stored text ends in 9.
    reminder->NextDateField->setDateValue(QDateTime(QDate(2026, 2, 9), QTime()));
    reminder->RecordButtonsContainer1->RecordButton()->click();
    EXPECT_TRUE(reminder->MonthCheckBoxes[8]->isChecked());
  });
  w->AddReminderButton->Push();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
  // The date is compared by its beginning, so that a time stored after the day makes no
  // difference.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Reminders WHERE Description = 'Phone' AND "
                                 "Repeat = '2,0,9' AND ReminderDate LIKE '2026-02-09%'")),
            1);
  EXPECT_EQ(w->AddedRemindersText->text(), QStringLiteral("Reminders added: Phone"));
}

// The keyboard as a user has it: the key goes to the widget that has the focus.
QWidget* focused() { return QApplication::focusWidget(); }

// ASSERT returns just from this helper: a failure is recorded and the calling test goes on.
void activate(QWidget* window) { ASSERT_TRUE(TestSupport::activateWindow(window)); }

// Some controls are made of several widgets, and the focus may be on one inside them; that counts
// as the control having it. With no focus anywhere the answer is false.
bool hasFocusIn(const QWidget* control) {
  QWidget* f = focused();
  return f && (f == control || control->isAncestorOf(f));
}

TEST_F(WizardTest, everyStepIsDoneFromTheKeyboardAlone) {
  // The account editor of the running program, as the setup's opener passes it on.
  Entities::InstallEntityWindows();
  Setup::InstallSetupWindows();
  WelcomeWindow* w = newWizard();
  activate(w);
  // The widget is looked up anew for every key, because the key before may have moved the focus.
  // Nothing is sent to a control directly, so a focus in the wrong place shows up as a failure.
  auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(focused());
    QTest::keyClick(focused(), key, modifiers);
  };

  // Step 1: the proposed name is selected, so typing replaces it.
  ASSERT_TRUE(hasFocusIn(w->FilenameField));
  QTest::keyClicks(focused(), QStringLiteral("Keys"));
  EXPECT_EQ(w->FilenameField->text(), QStringLiteral("Keys"));
  press(Qt::Key_Return);
  ASSERT_EQ(w->mPage, 1) << messages().join(u'|').toStdString();
  EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files).size(), 1);

  // Step 2: the currency chooser; Return goes on.
  EXPECT_TRUE(hasFocusIn(w->BaseCurrencyPopup));
  press(Qt::Key_Return);
  ASSERT_EQ(w->mPage, 2);

  // Tab until the control has the focus, as a user does to reach Next.
  auto tabTo = [&](QWidget* control) {
    // Stops after 16 Tabs, so that a control left out of the Tab order fails the check below and
    // does not keep the test running.
    for (int i = 0; i < 16 && !hasFocusIn(control); ++i) press(Qt::Key_Tab);
    ASSERT_TRUE(hasFocusIn(control)) << control->objectName().toStdString();
  };

  // Step 3: Space on Add account opens the account editor, where the typed name lands in its
  // first field and Return records it; Return on Add account opens it again (the button the
  // focus is on, not Next).
  EXPECT_TRUE(hasFocusIn(w->AddAccountButton));
  int editors = 0;
  {
    // The handler must be in place before Space is pressed, since the editor opens and closes
    // again while that key is being handled.
    UI::ScopedModalHandler handler([&](QWidget* window) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(window);
      ASSERT_TRUE(editor);
      ++editors;
      activate(editor);
      ASSERT_TRUE(hasFocusIn(editor->NameField));
      QTest::keyClicks(focused(), QStringLiteral("Checking"));
      QTest::keyClick(focused(), Qt::Key_Return);
    });
    press(Qt::Key_Space);
  }
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Name = 'Checking'")), 1);
  // The editor had been the active window. The wizard is made active again, and the focus must
  // then be on the button it was on before.
  activate(w);
  EXPECT_TRUE(hasFocusIn(w->AddAccountButton));
  {
    UI::ScopedModalHandler handler([&](QWidget* window) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(window);
      ASSERT_TRUE(editor);
      ++editors;
      // Closed without recording, so the second editor adds nothing; it is opened to show that
      // Return presses the button and leaves the wizard on step 3.
      editor->close();
    });
    press(Qt::Key_Return);
  }
  EXPECT_EQ(editors, 2);
  EXPECT_EQ(w->mPage, 2);
  activate(w);
  EXPECT_TRUE(hasFocusIn(w->AddAccountButton));
  tabTo(w->NextButton);
  press(Qt::Key_Return);
  ASSERT_EQ(w->mPage, 3);

  // Steps 4 and 5: their buttons have the focus; Next is a Tab away, and Return on it goes on.
  EXPECT_TRUE(hasFocusIn(w->AddReminderButton));
  tabTo(w->NextButton);
  press(Qt::Key_Return);
  ASSERT_EQ(w->mPage, 4);
  EXPECT_TRUE(hasFocusIn(w->AddBudgetButton));
  tabTo(w->NextButton);
  press(Qt::Key_Return);
  ASSERT_EQ(w->mPage, 5);

  // Step 6: the password, Tab to the second field, Return.
  EXPECT_TRUE(hasFocusIn(w->PasswordField));
  QTest::keyClicks(focused(), QStringLiteral("pw"));
  press(Qt::Key_Tab);
  EXPECT_TRUE(hasFocusIn(w->VerifyField));
  QTest::keyClicks(focused(), QStringLiteral("pw"));
  // Return in the second password field works as Next; the key checked below shows that the text
  // went into both fields by typing alone.
  press(Qt::Key_Return);
  ASSERT_EQ(w->mPage, 6);
  EXPECT_EQ(app().MainDatabase->EncryptionKey(), QStringLiteral("pw"));

  // Step 7: Return on Finished ends the wizard.
  EXPECT_TRUE(hasFocusIn(w->NextButton));
  press(Qt::Key_Return);
  EXPECT_TRUE(w->mOK());
}

TEST_F(WizardTest, tabReachesEveryControlOfEachStepAndOfTheFrame) {
  Entities::InstallEntityWindows();
  Setup::InstallSetupWindows();
  WelcomeWindow* w = newWizard();
  activate(w);
  // The steps' own controls, step by step; the last step has none, and just the buttons of the
  // frame are expected there.
  const QList<QList<QWidget*>> steps = {{w->FilenameField},
                                        {w->BaseCurrencyPopup},
                                        {w->AddAccountButton, w->ImportQifButton},
                                        {w->AddReminderButton},
                                        {w->AddBudgetButton},
                                        {w->PasswordField, w->VerifyField},
                                        {}};
  for (int step = 1; step <= 7; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(w->mPage, step - 1);
    ASSERT_TRUE(focused());
    QList<QWidget*> expected = steps[step - 1];
    expected << w->CancelButton << w->NextButton;
    // Back is hidden on step 1 and so cannot be reached by Tab there.
    if (step > 1) expected << w->BackButton;
    QList<QWidget*> reached;
    // More Tabs than a step has controls, so the focus goes round at least once. The order does
    // not matter here, just that each expected control had the focus at some time and that it
    // stayed inside the window.
    for (int i = 0; i < 24; ++i) {
      for (QWidget* control : expected)
        if (hasFocusIn(control) && !reached.contains(control)) reached.append(control);
      QTest::keyClick(focused(), Qt::Key_Tab);
      ASSERT_TRUE(focused());
      EXPECT_EQ(focused()->window(), w);
    }
    for (QWidget* control : expected)
      EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();
    // Added after the round of Tabs and before Next, which would be refused on step 3 without an
    // account.
    if (step == 3) addAccount(QStringLiteral("Checking"));
    if (step < 7) {
      // Return on Next goes on.
      w->NextButton->setFocus();
      QTest::keyClick(focused(), Qt::Key_Return);
    }
  }
}

TEST_F(WizardTest, escapeIsTheWizardsCancelAndDoesNothingOnTheWelcomePage) {
  WelcomeWindow* w = wizardOnStep(3);
  activate(w);
  // The answers come one at a time: after this No the wizard must still be on step 3, and the next
  // Escape has to ask again.
  prompts->answerNo();
  QTest::keyClick(focused(), Qt::Key_Escape);
  EXPECT_EQ(w->mPage, 2);
  EXPECT_TRUE(w->cnvWizard->isVisible());
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages().first(), Strings::kAreYouSureYouWantToCancel());
  prompts->answerYes();
  QTest::keyClick(focused(), Qt::Key_Escape);
  EXPECT_FALSE(w->cnvWizard->isVisible());
  EXPECT_TRUE(w->cnvWelcome->isVisible());
  EXPECT_FALSE(app().MainDatabase);
  // On the welcome page Escape neither asks nor closes (closing would quit).
  prompts->asked.clear();
  // The wizard's controls are hidden by now, so the focus is set on a button of the welcome page
  // to give Escape somewhere to go.
  w->SetupButton->setFocus();
  QTest::keyClick(focused(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(prompts->asked.isEmpty());
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());
}

TEST_F(WizardTest, escapeIsTheImportWindowsCancel) {
  const struct {
    const char* name;
    // A function and not a window, so that each one is made when its turn comes and is alone on
    // the screen when the key is sent.
    std::function<QWidget*()> make;
  } cases[] = {{"QIF", [] { return new ImportQIFWindow(QString()); }},
               {"OFX", [] { return new ImportOFXWindow(QString()); }},
               {"CSV", [] { return new ImportCSVWindow(QString()); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = c.make();
    w->show();
    activate(w);
    ASSERT_TRUE(focused());
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // The window has no parent and Escape merely hides it, so the test has to delete it.
    delete w;
  }
}

TEST_F(WizardTest, theLastStepEndsWithItsClosingSentence) {
  const QString withoutSite = WelcomeWindow::ClosingText(QString());
  EXPECT_TRUE(withoutSite.startsWith(QLatin1String("Congratulations, you have completed all")));
  EXPECT_TRUE(withoutSite.endsWith(QLatin1String("just visit our website at Help > Support.")))
      << withoutSite.toStdString();
  // With an address the sentence is filled in with it; with an empty one the text points to the
  // Help menu instead, as checked above.
  EXPECT_EQ(WelcomeWindow::ClosingText(QStringLiteral("https://example.org")),
            Strings::kCongratulationsYouHaveCompletedAllTheSteps().arg(
                QStringLiteral("https://example.org")));
  WelcomeWindow* w = wizardOnStep(7);
  EXPECT_EQ(w->Desc5Text->text(), withoutSite);
  // The whole text fits its label.
  const QRect needed = w->Desc5Text->fontMetrics().boundingRect(
      QRect(0, 0, w->Desc5Text->width(), 10000), Qt::TextWordWrap, w->Desc5Text->text());
  // The height was worked out for the label's own width with word wrap; the 10000 is just ample
  // room to measure in, not a limit.
  EXPECT_LE(needed.height(), w->Desc5Text->height());
}

// The last step says where the file is, after its closing sentence: the file's name and its
// folder, the name it takes at the finish when it replaces a file of that name.
TEST_F(WizardTest, theLastStepNamesTheFileAndItsFolder) {
  const QString folder = QDir::toNativeSeparators(dataFolder());
  WelcomeWindow* w = wizardOnStep(7, QStringLiteral("Huishouden Jansen"));
  EXPECT_EQ(w->Desc5Text->text(), WelcomeWindow::ClosingText(QString()));
  EXPECT_TRUE(w->FileWrittenText->isVisible());
  // The line about the file begins below the closing text's last row, so the two cannot cover each
  // other.
  EXPECT_GT(w->FileWrittenText->y(), w->Desc5Text->geometry().bottom());
  EXPECT_EQ(w->FileWrittenText->text(),
            QString::fromUtf8("The file \u201CHuishouden Jansen.cwd\u201D was written to the "
                              "folder %1.")
                .arg(folder));
  next(w);
  EXPECT_TRUE(w->mOK());
}

// A file of the name already there: the new one is built beside it and takes its name.
TEST_F(WizardTest, theLastStepNamesTheFileAReplacingFileTakes) {
  const QString folder = QDir::toNativeSeparators(dataFolder());
  DataFilesFixture::write(dataFile(QStringLiteral("Home.cwd")), "the old household");
  prompts->answerYes();
  WelcomeWindow* again = wizardOnStep(7);
  // Makes sure this run does replace a file; otherwise the text below would be the same as in the
  // plain case and show nothing.
  ASSERT_FALSE(again->ReplaceTarget().isEmpty());
  // The name shown is the one the file will have, Home.cwd, although at this moment the data is
  // still in the hidden file beside it.
  EXPECT_EQ(again->FileWrittenText->text(),
            QString::fromUtf8("The file \u201CHome.cwd\u201D was written to the folder %1.")
                .arg(folder));
}

TEST_F(WizardTest, aWholeRunThroughTheOpenerEndsWithTheProtectedFileOpen) {
  // The window is entered in the list and as the current one, so that the run has a main window to
  // work with. Both entries are cleared at the end before it is deleted, so the application is not
  // left with a dangling pointer.
  auto* mainWindow = app().NewMainWindow();
  app().MainWindows.append(mainWindow);
  app().MainWindowPointer = mainWindow;
  bool ran = false;
  // The whole run happens in here, while OpenWizardWindow is waiting for its modal window: the
  // name, the currency, an account, reminders and budget left empty, the password, and Finished as
  // the last press.
  UI::ScopedModalHandler handler([&ran](QWidget* window) {
    auto* w = qobject_cast<WelcomeWindow*>(window);
    if (!w) return;
    ran = true;
    w->FilenameField->setText(QStringLiteral("Whole run"));
    next(w);
    next(w);
    addAccount(QStringLiteral("Checking"));
    next(w);
    next(w);
    next(w);
    w->PasswordField->setText(QStringLiteral("pw"));
    w->VerifyField->setText(QStringLiteral("pw"));
    next(w);
    next(w);
  });
  // Queued before the opener is called, because the call does not return until the run is over and
  // the file is open.
  prompts->answerPassword(QStringLiteral("pw"));
  UI::OpenWizardWindow(nullptr);
  EXPECT_TRUE(ran);
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(),
            QStringLiteral("Whole run.cwd"));
  EXPECT_EQ(app().MainDatabase->EncryptionKey(), QStringLiteral("pw"));
  EXPECT_TRUE(desktop->quits.isEmpty());
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());
  // The database is let go first and the main window last, so nothing is still open when the
  // window is destroyed.
  app().MainDatabase.reset();
  app().MainWindows.clear();
  app().MainWindowPointer = nullptr;
  delete mainWindow;
}

}  // namespace

// Reached by the mouse, the accounts step shows its ring on Add account, where Space and
// Return go; Alt with Back's and Next's letters moves between the steps.
TEST_F(WizardTest, theAccountsStepShowsWhereTheFocusIsAndAltMovesBetweenSteps) {
  WelcomeWindow* w = newWizard();
  activate(w);
  QTest::keyClicks(focused(), QStringLiteral("Mouse"));
  QTest::mouseClick(w->NextButton, Qt::LeftButton);
  ASSERT_EQ(w->mPage, 1) << messages().join(u'|').toStdString();
  QTest::mouseClick(w->NextButton, Qt::LeftButton);
  ASSERT_EQ(w->mPage, 2);
  ASSERT_TRUE(w->AddAccountButton->hasFocus());
  // The ring's colour is taken from the button's own palette, so the count below holds under any
  // style or appearance.
  const QColor ring = w->AddAccountButton->palette().color(QPalette::Active, QPalette::Highlight);
  // Draws the button into a picture and counts the points that have exactly the ring's colour;
  // points blended with the background are left out.
  const auto ringPixels = [&](MyBevelButton* b) {
    const QImage face = b->grab().toImage();
    int n = 0;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x) n += face.pixelColor(x, y) == ring;
    return n;
  };
  // A line one point thick along a single side would give at most the button's width, so more than
  // that means that the ring runs on along other sides too.
  EXPECT_GT(ringPixels(w->AddAccountButton), w->AddAccountButton->width())
      << "the ring runs round the button";
  EXPECT_EQ(ringPixels(w->ImportQifButton), 0) << "only the focused button has one";

  // The letter comes from the & in the caption, here "&Back". The test waits for the page because
  // the step need not have changed yet when keyClick returns.
  QTest::keyClick(focused(), Qt::Key_B, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->mPage == 1; }));
  QTest::keyClick(focused(), Qt::Key_N, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->mPage == 2; }));
  // The focus is on Add account again after going back and forth by Alt, not on the Next button
  // that the letter pressed.
  EXPECT_TRUE(w->AddAccountButton->hasFocus());
}
