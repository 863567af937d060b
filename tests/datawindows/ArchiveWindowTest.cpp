// The archive window: layout and default date, the save dialog's suggestion, archiving, the
// refusal of the open file as the archive, and a failure that keeps the window open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "DataWindowsTestSupport.h"
#include "core/strings/Strings.h"
#include "datawindows/ArchiveWindow.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"

namespace {

// Gives the tests one account with three transactions around a fixed today, 15 March 2025. The
// window's default date is then 28 February, which puts two rows into the archive and leaves one
// behind; the counts 2, 1 and 3 expected below come from these rows.
class ArchiveWindowTest : public DataWindowsTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Set before a window is created, because the expected default date is worked out from this
    // clock and not from the day the tests run.
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    openDataFile(QStringLiteral("Household.cwd"));
    database->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Accounts (ID, Name, Type, InitialBalance) VALUES (1, 'Cash', 2, 0)"),
        Data::CommitFlag::No);
    // The second date equals the default limit and the third is the day after it, so an archive of
    // two rows proves that the limit day itself is included.
    for (const char* date : {"2025-01-10", "2025-02-28", "2025-03-01"})
      database->SQLExecuteSafe(
          QStringLiteral(
              "INSERT INTO Transactions (AccountID, TransactionDate, Deposit, Withdrawal) "
              "VALUES (1, ?, 10, 0)"),
          {QString::fromLatin1(date)}, Data::CommitFlag::No);
  }
  // The QPointer turns null once the window is deleted. That lets a test tell a window that closed
  // and went away from one still open, where a plain pointer would dangle.
  QPointer<ArchiveWindow> open() {
    QPointer<ArchiveWindow> w = new ArchiveWindow;
    UI::OpenWindow(w, false, true, nullptr);
    return w;
  }
  int transactions(Data::CWDatabase& db) {
    return db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt();
  }
};

TEST_F(ArchiveWindowTest, layoutAndTheDefaultDate) {
  auto w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Archive accounts"));
  EXPECT_EQ(w->size(), QSize(444, 195));
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->ArchiveTransactionsDateLabel->text(), QStringLiteral("Archive transactions up to:"));
  EXPECT_EQ(w->ArchiveTransactionsDateLabel->geometry(), QRect(20, 17, 241, 20));
  EXPECT_EQ(w->DateField->geometry(), QRect(273, 14, 151, 23));
  EXPECT_EQ(w->DeleteRadio->geometry(), QRect(42, 56, 402, 20));
  EXPECT_EQ(w->KeepRadio->geometry(), QRect(42, 82, 402, 20));
  EXPECT_EQ(w->PleaseWaitLabel->geometry(), QRect(20, 149, 404, 20));
  EXPECT_EQ(windowPos(w->OKCancelButtonsContainer1), QPoint(184, 143));
  EXPECT_EQ(windowPos(w->HelpButton), QPoint(20, 148));
  EXPECT_TRUE(w->DeleteRadio->isChecked());
  EXPECT_FALSE(w->PleaseWaitLabel->isVisible());
  EXPECT_EQ(w->PleaseWaitLabel->text(), QStringLiteral("Please wait..."));
  EXPECT_EQ(w->DateField->DateValue().date(), QDate(2025, 2, 28));
  EXPECT_EQ(w->HelpButton->toolTip(), QStringLiteral("Help"));
  shot(w, QStringLiteral("archive"));

  // The command brings the open window forward instead of a second one.
  auto second = new ArchiveWindow;
  EXPECT_EQ(UI::OpenWindow(second, false, true, nullptr), 1);
  w->close();
}

TEST_F(ArchiveWindowTest, archivingWritesTheCopyRemovesTheOldRowsAndCloses) {
  auto w = open();
  // Queued before the click, since the click itself leads to the save dialog. The answer has no
  // extension; the archive is later opened as Old.cwd, so the window must have completed the path.
  prompts->answerFile(tempPath(QStringLiteral("Old")));
  w->OKCancelButtonsContainer1->OKButton()->click();
  settle();
  EXPECT_FALSE(w);  // closed and gone
  // The save dialog, then the archive's end message.
  ASSERT_EQ(prompts->asked.size(), 2);
  const Platform::FileRequest request = prompts->asked.first().fileRequest;
  EXPECT_EQ(request.mode, Platform::FileRequest::Mode::Save);
  EXPECT_EQ(request.fileName, QStringLiteral("Household Archive 2025-02-28.cwd"));
  EXPECT_EQ(request.folder, QFileInfo(database->DatabaseFile()).absolutePath());
  EXPECT_TRUE(host.errors.isEmpty());

  // A second connection reads the written file by itself. Its 2 rows and the 1 left in the open
  // file add up to the 3 inserted, so none was lost or copied without being removed.
  Data::CWDatabase archive;
  archive.setDatabaseFile(tempPath(QStringLiteral("Old.cwd")));
  ASSERT_TRUE(archive.Connect());
  EXPECT_EQ(transactions(archive), 2);
  EXPECT_EQ(transactions(*database), 1);
  // The archive ends saying how many went where, and that they left the open file.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text,
            QStringLiteral("2 transactions were archived to:\n%1\nThey were removed from the open "
                           "file; every account keeps its balance.")
                .arg(QDir::toNativeSeparators(tempPath(QStringLiteral("Old.cwd")))));
}

// Kept in the open file, or none up to the day: the ending says so.
TEST_F(ArchiveWindowTest, archivingSaysWhatItKeptInTheOpenFileAndWhenThereWasNothing) {
  // The rounds share one database, which works because none of them removes a row: two keep the
  // rows, and the third is set to delete but its day, 31 December 2024, lies before the earliest
  // transaction. The count therefore stays 3 throughout.
  struct Case {
    QDate day;
    bool keep;
    const char* said;
  };
  const Case cases[] = {
      {QDate(2025, 2, 28), true,
       "2 transactions were archived to:\n%1\nThey stay in the open file too."},
      {QDate(2025, 1, 10), true,
       "1 transaction was archived to:\n%1\nIt stays in the open file too."},
      {QDate(2024, 12, 31), false,
       "No transaction was dated up to that day: none was archived to:\n%1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
    // Without this the messages of earlier rounds would still be there and the check for exactly
    // one message would fail from the second round on.
    prompts->asked.clear();
    auto w = open();
    ASSERT_TRUE(w);
    // A new window starts with DeleteRadio checked, so a round that does not click here runs in
    // delete mode.
    if (c.keep) w->KeepRadio->click();
    w->DateField->setDateValue(QDateTime(c.day, QTime(0, 0)));
    // The same path serves each round, so from the second on the archive's target already exists.
    const QString file = tempPath(QStringLiteral("Kept.cwd"));
    prompts->answerFile(file);
    w->OKCancelButtonsContainer1->OKButton()->click();
    settle();
    EXPECT_FALSE(w);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages().first().text,
              QString::fromLatin1(c.said).arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(transactions(*database), 3);
  }
}

// DeleteRadio is left checked, so the unchanged count of 3 shows that the refusal comes before any
// row is removed. The single message is the refusal itself, with no end message after it.
TEST_F(ArchiveWindowTest, theOpenFileIsRefusedAsTheArchive) {
  auto w = open();
  prompts->answerFile(database->DatabaseFile());
  w->OKCancelButtonsContainer1->OKButton()->click();
  settle();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kTheArchiveCannotReplaceTheOpenDataFile());
  EXPECT_EQ(transactions(*database), 3);
  w->close();
}

TEST_F(ArchiveWindowTest, aFailedArchiveKeepsTheWindowOpenWithItsButtons) {
  auto w = open();
  w->KeepRadio->click();
  // The open transaction is what makes the archive fail. It is held until the checks are done and
  // then rolled back, so that the database is not left inside it when the test ends.
  database->BeginTransactionSafe();  // someone else's change in progress
  prompts->answerFile(tempPath(QStringLiteral("Old.cwd")));
  w->OKCancelButtonsContainer1->OKButton()->click();
  settle();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  // The window must be usable for another try: buttons back and enabled, wait text hidden. The
  // failure is reported through host.errors rather than as a prompt message, and no partly written
  // archive stays on disk.
  EXPECT_TRUE(w->OKCancelButtonsContainer1->isVisible());
  EXPECT_TRUE(w->OKCancelButtonsContainer1->isEnabled());
  EXPECT_FALSE(w->PleaseWaitLabel->isVisible());
  EXPECT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(prompts->messages().isEmpty());  // no word of an archive written
  EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("Old.cwd"))));
  database->RollbackTransactionSafe();
  w->close();
}

// An empty file name stands for a cancelled dialog. Unlike a refused target or a failed archive,
// this closes the window, and nothing is removed although DeleteRadio is checked.
TEST_F(ArchiveWindowTest, cancellingTheSaveDialogClosesTheWindow) {
  auto w = open();
  prompts->answerFile(QString());
  w->OKCancelButtonsContainer1->OKButton()->click();
  settle();
  EXPECT_FALSE(w);
  EXPECT_EQ(transactions(*database), 3);
  EXPECT_TRUE(prompts->messages().isEmpty());
}

}  // namespace
