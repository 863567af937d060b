// The First Aid window: its layout and captions, a run from Verify to the closing message, a
// run that stops early, and Close before any run.
#include <gtest/gtest.h>

#include "DataWindowsTestSupport.h"
#include "core/strings/Strings.h"
#include "datawindows/FirstAidWindow.h"
#include "ui/WindowOpening.h"

namespace {

// Drives the First Aid window modally over a real data file seeded with rows the check removes.
// Verify starts a run that advances on Timer1, so each test presses the button, pumps events until
// the timer stops and then looks at the window, the prompts and the database. The window's result
// is 1 when it closes without a run and 0 once a run has ended, whether it finished or stopped
// early.
class FirstAidWindowTest : public DataWindowsTest::WindowTest {
 protected:
  // Rows with AccountID 0 are what the run removes, and each counts as one issue: three rows give
  // "3 issues resolved".
  void addOrphans(int count) {
    for (int i = 0; i < count; ++i)
      database->SQLExecuteSafe(
          QStringLiteral(
              "INSERT INTO Transactions (AccountID, TransactionDate) VALUES (0, '2024-05-07')"),
          Data::CommitFlag::No);
  }
  // Presses Verify, waits for the run's end, then runs `after` and presses Close.
  qint64 verifyThen(const std::function<void(winFirstAid*)>& after) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* fa = qobject_cast<winFirstAid*>(w);
      ASSERT_TRUE(fa);
      fa->OKCancelButtonsContainer1->OKButton()->click();
      // The click returns while the run is still under way, and from that moment neither button
      // may be used.
      EXPECT_FALSE(fa->OKCancelButtonsContainer1->OKButton()->isEnabled());
      EXPECT_FALSE(fa->OKCancelButtonsContainer1->CancelButton()->isEnabled());
      // The stopped timer marks the end of the run. waitUntil has to process events here, since
      // the timer cannot fire without them.
      ASSERT_TRUE(waitUntil([&] { return !fa->Timer1.isActive(); }));
      after(fa);
      fa->OKCancelButtonsContainer1->CancelButton()->click();
    });
    winFirstAid window;
    return UI::OpenWindow(&window, true, false, nullptr);
  }
};

TEST_F(FirstAidWindowTest, layoutAndCaptions) {
  openDataFile(QStringLiteral("Household.cwd"));
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* fa = qobject_cast<winFirstAid*>(w);
    EXPECT_EQ(fa->windowTitle(), QStringLiteral("First aid"));
    EXPECT_EQ(fa->size(), QSize(418, 200));
    EXPECT_FALSE(fa->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(windowPos(fa->OKCancelButtonsContainer1), QPoint(177, 148));
    EXPECT_EQ(fa->lblTop->geometry(), QRect(20, 20, 378, 60));
    EXPECT_EQ(fa->ProgressBar1->geometry(), QRect(20, 73, 378, 20));
    EXPECT_EQ(fa->lblPhase->geometry(), QRect(41, 101, 205, 20));
    EXPECT_EQ(fa->ProgressWheel1->geometry(), QRect(20, 104, 16, 16));
    // The wheel turns only while the run waits for another job, so it is hidden at first.
    EXPECT_FALSE(fa->ProgressWheel1->isVisible());
    EXPECT_EQ(fa->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Verify"));
    EXPECT_EQ(fa->OKCancelButtonsContainer1->CancelButton()->text(), QStringLiteral("Close"));
    EXPECT_EQ(fa->lblTop->text(), Strings::kFirstAidAllows());
    shot(fa, QStringLiteral("first-aid"));
    fa->OKCancelButtonsContainer1->CancelButton()->click();
  });
  winFirstAid window;
  EXPECT_EQ(UI::OpenWindow(&window, true, false, nullptr), 1);  // closed without a run
}

TEST_F(FirstAidWindowTest, aRunEndsWithTheCountAndTheBackupsName) {
  openDataFile(QStringLiteral("Household.cwd"));
  addOrphans(3);
  const qint64 result = verifyThen([&](winFirstAid* fa) {
    EXPECT_EQ(fa->ProgressBar1->value(), fa->ProgressBar1->maximum());
    EXPECT_TRUE(fa->lblPhase->text().isEmpty());
    EXPECT_FALSE(fa->ProgressWheel1->isVisible());
    EXPECT_TRUE(fa->OKCancelButtonsContainer1->OKButton()->isEnabled());
    ASSERT_EQ(prompts->messages().size(), 1);
    const auto message = prompts->messages().first().messageRequest;
    EXPECT_EQ(message.text, QStringLiteral("First aid finished: 3 issues resolved."));
    // Only the beginning is compared, because the backup's name follows the colon.
    EXPECT_TRUE(
        message.explanation.startsWith(Strings::kBackupSavedBeforeRepair() + QStringLiteral(": ")));
    // The message alone would not prove a backup, so the file itself must be on the disk.
    EXPECT_TRUE(QFile::exists(fa->run()->backupFile()));
    shot(fa, QStringLiteral("first-aid-finished"));

    // A second run counts only its own removals.
    fa->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !fa->Timer1.isActive(); }));
    ASSERT_EQ(prompts->messages().size(), 2);
    EXPECT_EQ(prompts->messages().last().messageRequest.text,
              QStringLiteral("First aid finished: 0 issues found."));
    // With nothing repaired there is no backup to name, so the explanation stays empty.
    EXPECT_TRUE(prompts->messages().last().messageRequest.explanation.isEmpty());
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(database->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 0);
}

TEST_F(FirstAidWindowTest, aRunThatStopsSaysSoWithTheError) {
  openDataFile(QStringLiteral("Household.cwd"));
  addOrphans(1);
  // The trigger makes every delete on Transactions fail with a known text, which must then turn up
  // in the closing message.
  database->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Transactions "
                                          "BEGIN SELECT RAISE(ABORT, 'row is locked'); END"),
                           Data::CommitFlag::No);
  const qint64 result = verifyThen([&](winFirstAid*) {
    ASSERT_EQ(prompts->messages().size(), 1);
    const auto message = prompts->messages().first().messageRequest;
    EXPECT_EQ(message.text, QStringLiteral("First aid stopped before it finished."));
    EXPECT_TRUE(message.explanation.contains(QStringLiteral("row is locked")));
    EXPECT_FALSE(message.text.contains(Strings::kFirstAidFinished()));
  });
  // The result is 0 although the run failed: it tells that a run took place, not that it
  // succeeded.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(host.errors.size(), 1);  // the removal's own report
}

TEST_F(FirstAidWindowTest, theWindowCannotBeClosedWhileTheCheckRuns) {
  openDataFile(QStringLiteral("Household.cwd"));
  addOrphans(1);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* fa = qobject_cast<winFirstAid*>(w);
    fa->OKCancelButtonsContainer1->OKButton()->click();
    // Closing the window and rejecting it are separate ways out, so both are tried before any
    // event can advance the run.
    fa->close();
    QMetaObject::invokeMethod(fa, "reject");
    EXPECT_TRUE(fa->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !fa->Timer1.isActive(); }));
    // The same call that was refused above works once the timer has stopped, and the result is
    // then 0.
    fa->close();
  });
  winFirstAid window;
  EXPECT_EQ(UI::OpenWindow(&window, true, false, nullptr), 0);
}

TEST_F(FirstAidWindowTest, whileAnotherJobsTransactionIsOpenTheRunWaitsAndMayBeAbandoned) {
  openDataFile(QStringLiteral("Household.cwd"));
  addOrphans(1);
  // The orphan row was inserted before this transaction began, so the rollback at the end of the
  // test does not take it away.
  database->BeginTransactionSafe();
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* fa = qobject_cast<winFirstAid*>(w);
    fa->OKCancelButtonsContainer1->OKButton()->click();
    // The visible wheel shows that the run has noticed the open transaction and is waiting.
    ASSERT_TRUE(waitUntil([&] { return fa->ProgressWheel1->isVisible(); }));
    EXPECT_EQ(fa->lblPhase->text(), Strings::kWaitingForAnotherTask() + QStringLiteral("..."));
    // While waiting nothing has been changed yet, so Close is allowed again, unlike during the
    // check itself. Verify stays disabled because the run is still pending.
    EXPECT_TRUE(fa->OKCancelButtonsContainer1->CancelButton()->isEnabled());
    EXPECT_FALSE(fa->OKCancelButtonsContainer1->OKButton()->isEnabled());
    shot(fa, QStringLiteral("first-aid-waiting"));
    fa->OKCancelButtonsContainer1->CancelButton()->click();
  });
  winFirstAid window;
  EXPECT_EQ(UI::OpenWindow(&window, true, false, nullptr), 1);
  // Giving up the wait must neither commit nor roll back a transaction that the window did not
  // begin.
  EXPECT_TRUE(database->InTransaction());  // still the other job's
  database->RollbackTransactionSafe();
  // The one orphan is still there, so the abandoned run removed nothing.
  EXPECT_EQ(database->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 1);
  EXPECT_TRUE(prompts->messages().isEmpty());
}

}  // namespace
