// File > Restore on a file that is open in its main window, its own backup chosen in the real
// backup chooser: No at the replace question leaves the file open where the user was, Yes puts
// the backup's content in its place, the content that was checked whatever is put under the
// backup's name meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <functional>
#include <optional>

#include "PlantedFiles.h"
#include "app/App.h"
#include "app/menus/AppMenuHandlers.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "datawindows/FileBrowserWindow.h"
#include "pages/PagesTestSupport.h"
#include "platform/services/Host.h"
#include "program/ProgramWindows.h"
#include "ui/Openers.h"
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
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "Withdrawal, Memo) VALUES (1, 501, '2026-01-02', 10, "
                                      "'in the backup')"),
                       Data::CommitFlag::Yes);
    backup = QDir(Data::GetBackupFolder()).filePath(QStringLiteral("Essai 9a 2026-01-05.cwb"));
    ASSERT_TRUE(Data::MakeBackup(db.get(), backup));
    // Entered after the backup: only the open file has it.
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "Withdrawal, Memo) VALUES (2, 501, '2026-01-06', 4, "
                                      "'after the backup')"),
                       Data::CommitFlag::Yes);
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
    // The question; after a Yes, the restore's word of what it did.
    ASSERT_EQ(prompts->messages().size(), replace ? 2 : 1);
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
  EXPECT_EQ(window->CurrentAccountID(), 501);
  EXPECT_EQ(app().LastFile, QDir::toNativeSeparators(path));
  EXPECT_EQ(memos(), (QStringList{"in the backup", "after the backup"}));
}

TEST_F(RestoreFromMenuTest, yesReplacesTheFileWithTheBackupAndOpensIt) {
  restore(true);
  ASSERT_TRUE(app().MainDatabase);
  // It ends saying which backup it restored and where the file now is.
  ASSERT_EQ(prompts->messages().size(), 2);
  EXPECT_EQ(prompts->messages()[1].text,
            QStringLiteral("The file was restored from the backup:\n%1\nIt is now open from:\n%2")
                .arg(QDir::toNativeSeparators(backup),
                     QDir::toNativeSeparators(app().MainDatabase->DatabaseFile())));
  EXPECT_EQ(QFileInfo(app().MainDatabase->DatabaseFile()).canonicalFilePath(),
            QFileInfo(path).canonicalFilePath());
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

// File > Open of what is no data file, chosen through the chooser's Browse: a named pipe or a
// folder under a data file's name, or a link; and File > Restore of a link or a pipe given as
// the backup. The open file stays open on its page, and the one message says in words why the
// choice was refused, with no code of its own.
TEST_F(RestoreFromMenuTest, aChoiceThatCannotBeOpenedIsSaidBeforeTheOpenFileIsClosed) {
  struct Case {
    const char* name;
    TestPlant::Kind kind;
    const char* why;
    const char* pointsTo = nullptr;  // a link's target, planted as a regular file
    const char* menu = "FileOpen";
  };
  const Case cases[] = {
      {"Pipe.cwd", TestPlant::Kind::NamedPipe, "is a named pipe"},
      {"Folder.cwd", TestPlant::Kind::Folder, "is a folder"},
      {"l.cwd", TestPlant::Kind::SymbolicLink, "is a symbolic link", "Target.cwd"},
      {"l.cwb", TestPlant::Kind::SymbolicLink, "is a symbolic link", "Target.cwb", "FileRestore"},
      {"Pipe.cwb", TestPlant::Kind::NamedPipe, "is a named pipe", nullptr, "FileRestore"},
  };
  Data::CWDatabase* before = app().MainDatabase.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString chosenPath = tempPath(QString::fromLatin1(c.name));
    QString target;
    if (c.pointsTo) {
      target = tempPath(QString::fromLatin1(c.pointsTo));
      ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::Regular, target));
    }
    ASSERT_TRUE(TestPlant::plant(c.kind, chosenPath, target));
    prompts->asked.clear();
    prompts->answerFile(chosenPath);
    {
      UI::ScopedModalHandler chooser([&](QWidget* w) {
        auto* browser = qobject_cast<FileBrowserWindow*>(w);
        ASSERT_TRUE(browser);
        browser->BrowseButton->click();
      });
      EXPECT_TRUE(Menus::RunAppMenuHandler(app(), QLatin1String(c.menu)));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(app().MainDatabase.get(), before);
    EXPECT_TRUE(app().MainDatabase->IsConnected());
    EXPECT_EQ(window->CurrentPage, 4);
    EXPECT_EQ(window->CurrentAccountID(), 501);
    EXPECT_EQ(memos(), (QStringList{"in the backup", "after the backup"}));
    EXPECT_TRUE(prompts->errors().isEmpty());
    ASSERT_EQ(prompts->messages().size(), 1);
    const QString said = prompts->messages()[0].text;
    EXPECT_TRUE(said.contains(QString::fromLatin1(c.name))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String(c.why))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("(0)"))) << said.toStdString();
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.value(0).message.toStdString();
  }
}

// What stands at a chosen name decides the refusal: a regular file and a missing one are left
// to the open; a link is never followed, so a link to a pipe is named as the link it is.
TEST_F(RestoreFromMenuTest, aChosenNameIsRefusedByWhatStandsThereNotByWhatALinkNames) {
  const QString file = tempPath(QStringLiteral("Real.cwd"));
  const QString pipe = tempPath(QStringLiteral("Fifo.cwd"));
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::Regular, file));
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::NamedPipe, pipe));
  const QString toFile = tempPath(QStringLiteral("ToFile.cwd"));
  const QString toPipe = tempPath(QStringLiteral("ToPipe.cwd"));
  const QString folder = tempPath(QStringLiteral("Folder.cwd"));
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::SymbolicLink, toFile, file));
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::SymbolicLink, toPipe, pipe));
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::Folder, folder));
  const QString link = QStringLiteral(
      "is a symbolic link, not a regular file: open the file it points to.");
  const struct {
    QString path;
    std::optional<QString> said;
  } cases[] = {
      {file, std::nullopt},
      {toFile, QStringLiteral("\u201CToFile.cwd\u201D cannot be opened.\n\n\u201CToFile.cwd\u201D ") + link},
      {toPipe, QStringLiteral("\u201CToPipe.cwd\u201D cannot be opened.\n\n\u201CToPipe.cwd\u201D ") + link},
      {pipe, QStringLiteral("\u201CFifo.cwd\u201D cannot be opened.\n\n\u201CFifo.cwd\u201D is a "
                            "named pipe, not a regular file, and was left as it is.")},
      {folder, QStringLiteral("\u201CFolder.cwd\u201D cannot be opened.\n\n\u201CFolder.cwd\u201D is a "
                              "folder, not a regular file, and was left as it is.")},
      {tempPath(QStringLiteral("Missing.cwd")), std::nullopt},
  };
  TestPlant::PipeWatch watch({pipe});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const std::optional<QString> said = UI::ChosenFileRefusal(c.path);
    EXPECT_EQ(said.value_or(QStringLiteral("(none)")).toStdString(),
              c.said.value_or(QStringLiteral("(none)")).toStdString());
  }
  watch.stop();
  EXPECT_FALSE(watch.held());
}

// Answers as the scripted prompts do, and runs `atReplace` once the replace question is answered.
class SwapAtReplace : public Platform::ScriptedPrompts {
 public:
  int message(const Platform::MessageRequest& request) override {
    const int answer = ScriptedPrompts::message(request);
    if (request.text == Strings::kFileAlreadyExistsReplace() && atReplace) atReplace();
    return answer;
  }
  std::function<void()> atReplace;
};

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes this process has written so far, to files and everything else.
qint64 bytesWritten() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// The backup checked, then, while the user answers "File already exists, replace?", a damaged
// file, another data file's backup or a link to another data file put under its name: the
// restore puts in the file's place what was checked. Written over in place instead (even with
// another backup of the file, of the same size, its modification time put back), or grown, the
// backup is not what was checked: the restore says so at once, copies no more than was
// checked, and the data file stays as it was.
TEST_F(RestoreFromMenuTest, whatIsRestoredIsTheBackupThatWasChecked) {
  const QString other = QDir(Data::GetDataFolder()).filePath(QStringLiteral("Autre.cwd"));
  {
    std::shared_ptr<Data::CWDatabase> db = Data::CWDatabase::CreateNewDatabase(other);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(501, 'Autre', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)"),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "Withdrawal, Memo) VALUES (1, 501, '2026-01-02', 3, "
                                      "'another file')"),
                       Data::CommitFlag::Yes);
    ASSERT_TRUE(Data::MakeBackup(db.get(), temp->filePath(QStringLiteral("Autre.cwb"))));
  }
  QFile::copy(backup, temp->filePath(QStringLiteral("checked.cwb")));
  const auto putUnderTheName = [&](const QString& file) {
    const QString aside = backup + QStringLiteral(".new");
    QFile::remove(aside);
    ASSERT_TRUE(QFile::copy(file, aside));
    ASSERT_EQ(
        std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(backup).constData()),
        0);
  };
  const auto damage = [](const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(f.size() / 2));
    f.write(QByteArray(4096, '\xA5'));
  };
  const QString damaged = temp->filePath(QStringLiteral("damaged.cwb"));
  QFile::copy(backup, damaged);
  damage(damaged);
  const QString link = temp->filePath(QStringLiteral("link.cwb"));
  ASSERT_TRUE(QFile::link(other, link));
  // Another backup of this file, of the same size: a memo of the same length changed.
  const QString sameSize = temp->filePath(QStringLiteral("same size.cwb"));
  ASSERT_TRUE(QFile::copy(backup, sameSize));
  {
    Data::CWDatabase db;
    db.setDatabaseFile(sameSize);
    ASSERT_TRUE(db.Connect());
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Memo = 'in other copy' WHERE ID = 1"),
                      Data::CommitFlag::Yes);
    db.Close();
  }
  ASSERT_EQ(QFileInfo(sameSize).size(), QFileInfo(backup).size());

  struct Case {
    const char* what;
    std::function<void()> swap;
    bool restored;
  };
  const QList<Case> cases{
      {"a damaged file", [&] { putUnderTheName(damaged); }, true},
      {"another file's backup", [&] { putUnderTheName(temp->filePath("Autre.cwb")); }, true},
      {"a link to another file",
       [&] {
         QFile::remove(backup);
         ASSERT_TRUE(QFile::link(other, backup));
       },
       true},
      {"the backup written over", [&] { damage(backup); }, false},
      {"another backup of the file written over it, its time put back",
       [&] {
         struct stat checked {};
         ASSERT_EQ(::stat(QFile::encodeName(backup).constData(), &checked), 0);
         ASSERT_EQ(contents(sameSize).size(), qsizetype(checked.st_size));
         TestPlant::waitUntilChangeTimesPass(backup);
         QFile f(backup);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.write(contents(sameSize));
         f.close();
         const timespec times[2] = {checked.st_atim, checked.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(backup).constData(), times, 0), 0);
       },
       false},
      // A hole: quick to make, and copied it would be 256 MiB written beside the data file.
      {"the backup grown huge",
       [&] { ASSERT_EQ(::truncate(QFile::encodeName(backup).constData(), qint64(1) << 28), 0); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file open again as the user left it, its backup the one checked.
    QFile::remove(backup);
    ASSERT_TRUE(QFile::copy(temp->filePath(QStringLiteral("checked.cwb")), backup));
    if (!app().MainDatabase) app().MainDatabase = UI::OpenDatabaseFile(window.get(), path, {});
    ASSERT_TRUE(app().MainDatabase);
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT OR REPLACE INTO Transactions (ID, AccountID, TransactionDate, "
                       "Withdrawal, Memo) VALUES (2, 501, '2026-01-06', 4, 'after the backup')"),
        Data::CommitFlag::Yes);
    window->SwitchPage(4, 501, -1, false);
    const qsizetype errorsBefore = host.errors.size();
    SwapAtReplace swapping;
    swapping.atReplace = c.swap;
    UI::ScopedModalHandler chooser([&](QWidget* w) {
      auto* browser = qobject_cast<FileBrowserWindow*>(w);
      ASSERT_TRUE(browser);
      for (int i = 0; i < browser->FileList->RowCount(); ++i)
        if (QFileInfo(browser->FileList->RowTag(i).toString()).fileName() == chosen)
          browser->FileList->ListIndex(i);
      browser->OKCancelButtonsContainer1->OKButton()->click();
    });
    swapping.answerButton(0);
    const qint64 writtenBefore = bytesWritten();
    EXPECT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FileRestore")));
    QCoreApplication::processEvents();
    EXPECT_LT(bytesWritten() - writtenBefore, qint64(64) << 20) << "no more than was checked";
    ASSERT_FALSE(swapping.messages().isEmpty());
    EXPECT_EQ(swapping.messages()[0].text, Strings::kFileAlreadyExistsReplace());
    // What the data file now holds, read from the file itself.
    Data::CWDatabase file;
    file.setDatabaseFile(path);
    ASSERT_TRUE(file.Connect());
    QStringList held;
    Data::RecordSetPtr rs =
        file.SQLSelectSafe(QStringLiteral("SELECT Memo FROM Transactions ORDER BY ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) held << rs->IdxField(1).StringValue();
    rs.reset();
    file.Close();
    QStringList shown;
    for (const auto& e : host.errors.mid(errorsBefore)) shown << e.message;
    const bool saidRestored = swapping.messages().last().text.startsWith(
        QStringLiteral("The file was restored from the backup:"));
    if (c.restored) {
      EXPECT_EQ(held, QStringList{"in the backup"});
      ASSERT_TRUE(app().MainDatabase);
      EXPECT_EQ(memos(), QStringList{"in the backup"});
      EXPECT_EQ(shown, QStringList{});
      EXPECT_TRUE(saidRestored);
    } else {
      // The failure is said, and no word of a restore.
      EXPECT_FALSE(saidRestored);
      EXPECT_EQ(held, (QStringList{"in the backup", "after the backup"}));
      EXPECT_EQ(shown, QStringList{"The backup changed after it was checked and was not restored. "
                                   "The data file was left as it was."});
    }
  }
}

// What is no regular file given as the backup to restore (as the system hands over a file, or
// the welcome window's Restore) holds nothing and is not followed: a pipe, a folder or a link
// (to the backup itself or to a pipe) is refused in the words File > Open gives, with no code of
// its own, and the open file stays open where the user was.
TEST_F(RestoreFromMenuTest, aBackupThatIsNoRegularFileIsSaidAsFileOpenSaysItAndTheOpenFileStays) {
  const QString folder = Data::GetBackupFolder();
  const QString pipe = QDir(folder).filePath(QStringLiteral("Fifo.cwb"));
  ASSERT_TRUE(TestPlant::plant(TestPlant::Kind::NamedPipe, pipe));
  const QString link =
      QStringLiteral("is a symbolic link, not a regular file: open the file it points to.");
  const struct {
    const char* name;
    TestPlant::Kind kind;
    QString pointsTo;
    QString why;
  } cases[] = {
      {"Essai 9a.cwb",
       TestPlant::Kind::NamedPipe,
       {},
       QStringLiteral("is a named pipe, not a regular file, and was left as it is.")},
      {"Dossier.cwb",
       TestPlant::Kind::Folder,
       {},
       QStringLiteral("is a folder, not a regular file, and was left as it is.")},
      {"Lien.cwb", TestPlant::Kind::SymbolicLink, backup, link},
      {"Lien tube.cwb", TestPlant::Kind::SymbolicLink, pipe, link},
  };
  Data::CWDatabase* before = app().MainDatabase.get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString given = QDir(folder).filePath(QLatin1String(c.name));
    ASSERT_TRUE(TestPlant::plant(c.kind, given, c.pointsTo));
    const mode_t planted = TestPlant::typeAt(given);
    const qsizetype errorsBefore = host.errors.size();
    prompts->asked.clear();
    TestPlant::PipeWatch watch({given, pipe});
    UI::OpenChosenBackup(given, false);
    QCoreApplication::processEvents();
    watch.stop();
    EXPECT_FALSE(watch.held()) << "the restore waited on the pipe";
    EXPECT_EQ(app().MainDatabase.get(), before);
    EXPECT_EQ(window->CurrentPage, 4);
    QStringList shown;
    for (const auto& e : host.errors.mid(errorsBefore)) shown << e.message;
    EXPECT_EQ(shown.join(u'|').toStdString(), "") << "no error window, no code";
    const QString name = QLatin1String(c.name);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0].text.toStdString(),
              QStringLiteral("\u201C%1\u201D cannot be opened.\n\n\u201C%1\u201D %2")
                  .arg(name, c.why)
                  .toStdString());
    EXPECT_EQ(TestPlant::typeAt(given), planted);
    EXPECT_EQ(memos(), (QStringList{"in the backup", "after the backup"}));
  }
  EXPECT_EQ(TestPlant::typeAt(pipe), mode_t(S_IFIFO));
}

}  // namespace
