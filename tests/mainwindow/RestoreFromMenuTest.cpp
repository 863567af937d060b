// File > Restore on a file that is open in its main window, its own backup chosen in the real
// backup chooser: No at the replace question leaves the file open where the user was, Yes puts
// the backup's content in its place.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "app/App.h"
#include "app/menus/AppMenuHandlers.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "datawindows/FileBrowserWindow.h"
#include "pages/PagesTestSupport.h"
#include "platform/services/Host.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"

namespace {

class RestoreFromMenuTest : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
    // The file lives in the data folder, where a restore of its backup writes.
    path = QDir(Data::GetDataFolder()).filePath(QStringLiteral("Essai 9a.cwd"));
    std::shared_ptr<Data::CWDatabase> db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(501, 'Courant', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
                       "100)"),
        true);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "Withdrawal, Memo) VALUES (1, 501, '2026-01-02', 10, "
                                      "'in the backup')"),
                       true);
    backup = QDir(Data::GetBackupFolder()).filePath(QStringLiteral("Essai 9a 2026-01-05.cwb"));
    ASSERT_TRUE(Data::MakeBackup(db.get(), backup));
    // Entered after the backup: only the open file has it.
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "Withdrawal, Memo) VALUES (2, 501, '2026-01-06', 4, "
                                      "'after the backup')"),
                       true);
    app().MainDatabase = db;
    app().LastFile = QDir::toNativeSeparators(path);
    showAt(1200, 700);
    window->mDontQuit = true;
    app().MainWindows.append(window.get());
    app().MainWindowPointer = window.get();
    window->SwitchPage(4, 501, -1, false);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentPage, 4);
  }
  void TearDown() override {
    app().MainWindows.removeAll(window.get());
    app().MainWindowPointer = nullptr;
    UI::windowOpeners() = saved;
    PageFixture::TearDown();
  }

  // File > Restore, the backup picked in the chooser and the replace question answered.
  void restore(bool replace) {
    UI::ScopedModalHandler chooser([&](QWidget* w) {
      auto* browser = qobject_cast<FileBrowserWindow*>(w);
      ASSERT_TRUE(browser);
      // The window's first activation may have made the day's automatic backup beside it.
      int row = -1;
      for (int i = 0; i < browser->FileList->RowCount(); ++i)
        if (QFileInfo(browser->FileList->RowTag(i).toString()).fileName() == chosen) row = i;
      ASSERT_GE(row, 0);
      browser->FileList->ListIndex(row);
      // The file is still open while the question is asked.
      ASSERT_TRUE(app().MainDatabase);
      browser->OKCancelButtonsContainer1->OKButton()->click();
    });
    prompts->answerButton(replace ? 0 : 1);
    EXPECT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FileRestore")));
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0].text, Strings::kFileAlreadyExistsReplace());
    EXPECT_EQ(prompts->messages()[0].messageRequest.explanation,
              QStringLiteral("\u201CEssai 9a.cwd\u201D"));
  }
  QStringList memos() const {
    QStringList texts;
    Data::RecordSetPtr rs = app().MainDatabase->SQLSelectSafe(
        QStringLiteral("SELECT Memo FROM Transactions ORDER BY ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) texts << rs->IdxField(1).StringValue();
    return texts;
  }

  QString path;
  QString backup;
  QString chosen = QStringLiteral("Essai 9a 2026-01-05.cwb");
  UI::WindowOpeners saved;
};

TEST_F(RestoreFromMenuTest, noAtTheReplaceQuestionLeavesTheFileOpenOnItsPage) {
  Data::CWDatabase* before = app().MainDatabase.get();
  restore(false);
  ASSERT_EQ(app().MainDatabase.get(), before);
  EXPECT_TRUE(app().MainDatabase->IsConnected());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CurrentPage, 4);
  EXPECT_EQ(window->CurrentAccountID, 501);
  EXPECT_EQ(app().LastFile, QDir::toNativeSeparators(path));
  EXPECT_EQ(memos(), (QStringList{"in the backup", "after the backup"}));
}

TEST_F(RestoreFromMenuTest, yesReplacesTheFileWithTheBackupAndOpensIt) {
  restore(true);
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).canonicalFilePath(),
            QFileInfo(path).canonicalFilePath());
  EXPECT_EQ(memos(), QStringList{"in the backup"});
  EXPECT_TRUE(window->isVisible());
  EXPECT_GE(window->CurrentPage, 0);
  EXPECT_EQ(QFileInfo(Platform::host().State().LastFile).canonicalFilePath(),
            QFileInfo(path).canonicalFilePath());
}

TEST_F(RestoreFromMenuTest, anExpiredAutomaticBackupChosenForTheRestoreOutlivesTheClosingBackup) {
  // The closing file's automatic backup deletes this file's automatic backups past their days;
  // the one being restored is not among them.
  const QString old =
      QDir(Data::GetBackupFolder()).filePath(QStringLiteral("Essai 9a 2025-01-05 09.00.00.cwb"));
  ASSERT_TRUE(QFile::rename(backup, old));
  chosen = QFileInfo(old).fileName();
  {
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-400),
                                 QFileDevice::FileModificationTime));
  }
  restore(true);
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(memos(), QStringList{"in the backup"});
  EXPECT_TRUE(QFileInfo::exists(old));
  // Once restored it is an old backup like any other: the next automatic backup may expire it.
  Data::CheckExpiredBackups(path);
  EXPECT_FALSE(QFileInfo::exists(old));
}

}  // namespace
