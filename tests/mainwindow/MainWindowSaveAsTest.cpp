// File > Save As against real files: the copy of a plain and an encrypted file and the window
// going on in it, the open file refused under another spelling, a cloud copy only beeping, a
// failed copy leaving an old file at the place whole, and a copy that does not open leaving the
// window on the file it had.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"

namespace {

class MainWindowSaveAsTest : public WindowLifeTest {
 protected:
  MainWindow* openOn(const QString& file, const QString& password = {}) {
    if (!password.isEmpty()) prompts->answerPassword(password);
    app().LastFile = file;
    MainWindow* w = startWindow();
    EXPECT_TRUE(app().MainDatabase);
    return w;
  }
  qint64 accountsIn(const QString& file, const QString& key = {}) {
    Platform::SQLiteDatabase db;
    db.setDatabaseFile(file);
    db.setEncryptionKey(key);
    if (!db.Connect()) return -1;
    return db.SelectValue(QStringLiteral("SELECT count(*) FROM Accounts WHERE Name = 'Checking'"))
        .toLongLong();
  }
  QByteArray bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(MainWindowSaveAsTest, thePlainFileIsCopiedAndTheWindowGoesOnInTheCopy) {
  const QString original = makeDataFile(QStringLiteral("Home.cwd"));
  // A private file.
  QFile::setPermissions(original, QFile::ReadOwner | QFile::WriteOwner);
  MainWindow* w = openOn(original);
  const QByteArray before = bytes(original);
  const QString copy = tempPath(QStringLiteral("Copy"));  // typed without the extension
  prompts->answerFile(copy);
  EXPECT_TRUE(w->_FileSaveAs_Action());

  const QString copyFile = copy + QStringLiteral(".cwd");
  ASSERT_EQ(prompts->asked.first().fileRequest.fileName, QStringLiteral("Untitled.cwd"));
  EXPECT_EQ(prompts->asked.first().fileRequest.folder, QFileInfo(original).absolutePath());
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).canonicalFilePath(),
            QFileInfo(copyFile).canonicalFilePath());
  EXPECT_EQ(QDir::fromNativeSeparators(app().LastFile), copyFile);
  EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Copy - ")));
  EXPECT_EQ(accountsIn(copyFile), 1);
  // The copy is as private as the file.
  EXPECT_FALSE(QFile::permissions(copyFile) & (QFile::ReadOther | QFile::ReadGroup));
  EXPECT_EQ(bytes(original), before);  // the file that was open is unchanged
  EXPECT_TRUE(prompts->errors().isEmpty());
  // The window works in the copy: a change lands there, not in the original.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Checking', 1)"),
      Data::CommitFlag::Yes);
  EXPECT_EQ(accountsIn(copyFile), 2);
  EXPECT_EQ(accountsIn(original), 1);
}

TEST_F(MainWindowSaveAsTest, anEncryptedFilesCopyKeepsItsPasswordAndReplacesAnOldFile) {
  const QString original = makeDataFile(QStringLiteral("Secret.cwd"), QStringLiteral("s3cret"));
  MainWindow* w = openOn(original, QStringLiteral("s3cret"));
  // An older, locked file at the place is replaced.
  const QString target = tempPath(QStringLiteral("Old.cwd"));
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  QFile::setPermissions(target, QFile::ReadOwner);
  prompts->answerFile(target);
  prompts->answerPassword(QStringLiteral("s3cret"));  // the copy asks for its password
  EXPECT_TRUE(w->_FileSaveAs_Action());
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(), QStringLiteral("Old.cwd"));
  EXPECT_EQ(accountsIn(target, QStringLiteral("s3cret")), 1);
  EXPECT_EQ(accountsIn(target), -1);  // still encrypted
  EXPECT_FALSE(bytes(target).contains("SQLite format 3"));
}

TEST_F(MainWindowSaveAsTest, theOpenFileUnderAnotherSpellingIsNeitherDeletedNorCopied) {
  const QString original = makeDataFile(QStringLiteral("Home.cwd"));
  QDir().mkpath(tempPath(QStringLiteral("sub")));
  ASSERT_TRUE(QFile::link(original, tempPath(QStringLiteral("Link.cwd"))));
  ASSERT_TRUE(QFile::link(temp->path(), tempPath(QStringLiteral("same"))));
  ASSERT_EQ(::link(QFile::encodeName(original).constData(),
                   QFile::encodeName(tempPath(QStringLiteral("Hard.cwd"))).constData()),
            0);
  MainWindow* w = openOn(original);
  const QByteArray before = bytes(original);
  const QStringList spellings = {
      tempPath(QStringLiteral("sub/../Home.cwd")), tempPath(QStringLiteral("Link.cwd")),
      tempPath(QStringLiteral("same/Home.cwd")), tempPath(QStringLiteral("Hard.cwd"))};
  for (const QString& spelling : spellings) {
    prompts->answerFile(spelling);
    EXPECT_TRUE(w->_FileSaveAs_Action()) << qPrintable(spelling);
    EXPECT_EQ(bytes(original), before) << qPrintable(spelling);
    EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(), QStringLiteral("Home.cwd"));
  }
  EXPECT_TRUE(prompts->errors().isEmpty());
  EXPECT_EQ(accountsIn(original), 1);
}

TEST_F(MainWindowSaveAsTest, aFailedCopyLeavesTheOldFileWholeAndTheWindowOnItsFile) {
  const QString original = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = openOn(original);
  const QString target = tempPath(QStringLiteral("Keep.cwd"));
  makeDataFile(QStringLiteral("Keep.cwd"));
  const QByteArray old = bytes(target);
  // A change in progress: a copy now would hold half of it.
  app().MainDatabase->BeginTransactionSafe();
  prompts->answerFile(target);
  EXPECT_FALSE(w->_FileSaveAs_Action());
  app().MainDatabase->RollbackTransactionSafe();
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_EQ(prompts->errors().first().errorRequest.method, QStringLiteral("MainWindow.FileSaveAs"));
  EXPECT_TRUE(prompts->errors().first().text.startsWith(QStringLiteral("Error copying new file.")));
  EXPECT_EQ(bytes(target), old);
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(), QStringLiteral("Home.cwd"));
  // Nothing is left beside the target.
  const QStringList leftovers =
      QDir(temp->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : leftovers)
    EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << qPrintable(name);
}

TEST_F(MainWindowSaveAsTest, aCopyThatIsNotOpenedLeavesTheWindowOnTheFileItHad) {
  const QString original = makeDataFile(QStringLiteral("Secret.cwd"), QStringLiteral("pw"));
  MainWindow* w = openOn(original, QStringLiteral("pw"));
  const QString title = w->windowTitle();
  prompts->answerFile(tempPath(QStringLiteral("Copy.cwd")));
  prompts->answerPassword(std::nullopt);  // the user cancels the copy's password prompt
  EXPECT_FALSE(w->_FileSaveAs_Action());
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_TRUE(app().MainDatabase->IsConnected());
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(), QStringLiteral("Secret.cwd"));
  EXPECT_EQ(QFileInfo(app().LastFile).fileName(), QStringLiteral("Secret.cwd"));
  EXPECT_EQ(w->windowTitle(), title);
  ASSERT_FALSE(prompts->messages().isEmpty());
  EXPECT_EQ(prompts->messages().last().text, Strings::kTheCopyCouldNotBeOpened());
  // The file that was open still works.
  EXPECT_NO_THROW(
      app().MainDatabase->SQLSelectSafe(QStringLiteral("SELECT count(*) FROM Accounts")));
}

TEST_F(MainWindowSaveAsTest, aCloudWorkingCopyOnlyBeepsAndACancelChangesNothing) {
  const QString original = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = openOn(original);
  app().CloudSignedIn = true;
  EXPECT_TRUE(w->_FileSaveAs_Action());
  EXPECT_TRUE(prompts->asked.isEmpty());  // no dialog
  app().CloudSignedIn = false;
  prompts->answerFile(QString());
  EXPECT_TRUE(w->_FileSaveAs_Action());
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).fileName(), QStringLiteral("Home.cwd"));
  // A last file that is gone: the dialog starts in the data folder.
  app().LastFile = tempPath(QStringLiteral("gone/Nothing.cwd"));
  prompts->answerFile(QString());
  EXPECT_TRUE(w->_FileSaveAs_Action());
  EXPECT_EQ(QDir(prompts->asked.last().fileRequest.folder).canonicalPath(),
            QDir(Data::GetDataFolder()).canonicalPath());
}

}  // namespace
