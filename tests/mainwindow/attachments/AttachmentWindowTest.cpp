// The attachment window on a real data file, opened the way a user opens it (the register's and
// the accounts page's attachment command): adding by the file chooser, by Return and by a drop,
// the list's size texts in two locales, export, preview, delete, the failures, and the change
// reaching a second workspace on the file.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>

#include <sys/stat.h>

#include "../register/RegisterFixtures.h"
#include "app/App.h"
#include "attachments/AttachmentWindow.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/AccountsPage.h"
#include "platform/desktop/Desktop.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/PushButtonDots.h"

namespace {

// Acts on attachment windows by key, click, drop or direct call, and compares the window's list,
// the Attachments table and the files on disk. A window comes either from the program's own
// command, with a modal handler working in it while the command waits, or from windowFor(), which
// sets the owner before loading. Answers to choosers and questions are given before the click that
// asks. State shared by the whole process (window openers, HOME, the last folder, the default
// locale) is put back or cleared at the end of the test that changes it.
QByteArray bytesOf(int size, char seed = 1) {
  QByteArray b(size, Qt::Uninitialized);
  // With seed 1 the bytes begin 1, 32, 63. As 31 is odd, the pattern repeats only after 256 bytes,
  // so a copy shifted by less than that doesn't compare equal.
  for (int i = 0; i < size; ++i) b[i] = char((i * 31 + seed) & 0xff);
  return b;
}

// Neither the group nor anyone else may enter or read it.
bool onlyTheOwners(QFile::Permissions p) {
  // The owner's write and execute rights aren't looked at, so the same check serves for a file and
  // for a folder.
  return !(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                QFile::WriteOther | QFile::ExeOther)) &&
         (p & QFile::ReadOwner);
}

// A file that can't be opened reads as empty, so a comparison with real content fails instead of
// stopping the program.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AttachmentWindowTest : public RegisterTest::RegisterFileFixture {
 protected:
  void SetUp() override {
    RegisterFileFixture::SetUp();
    // A fatal failure in the base's SetUp() returns only from that function; without this check
    // the inserts would run on a fixture that isn't ready.
    if (HasFatalFailure()) return;
    // The IDs are fixed so that tests can name them: accounts 5 and 6 here, and transactions 12
    // and 13 of account 5 below.
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(5, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 100), "
        "(6, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal) VALUES "
        "(12, 5, '2026-01-05', 20), (13, 5, '2026-01-06', 30)");
  }
  // Replaces a file that already has the name. The local QFile closes as the function returns, so
  // the bytes are written out before the caller uses the path.
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = tempPath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The condition is put into the SQL as it stands; "1" holds for every row and so counts the
  // whole table.
  qint64 count(const QString& where) {
    return db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Attachments WHERE ") + where)
        ->IdxField(1)
        .IntegerValue();
  }
  QByteArray stored(qint64 id) {
    auto rs = db->SQLSelectSafe(QStringLiteral("SELECT Data FROM Attachments WHERE ID = ?"), {id});
    return rs->IdxField(1).Value().toByteArray();
  }
  // Each row becomes "name|size", for example "receipt.pdf|1.5 KB".
  static QStringList rows(const AttachmentWindow* w) {
    QStringList out;
    for (int r = 0; r < w->FileList->RowCount(); ++r)
      out << w->FileList->Cell(r, 0) + QLatin1Char('|') + w->FileList->Cell(r, 1);
    return out;
  }
  // A window of the transaction, as the openers make it.
  std::unique_ptr<AttachmentWindow> windowFor(qint64 account, qint64 transaction) {
    // Both IDs have to be set before LoadFiles(), which lists the files of that owner. Tests of a
    // transaction's files pass 0 as the account.
    auto w = std::make_unique<AttachmentWindow>();
    w->AccountID = account;
    w->TransactionID = transaction;
    w->LoadFiles();
    return w;
  }
  // Without a row of that name the selection stays as it was, and among equal names the last one
  // wins.
  void selectRow(AttachmentWindow* w, const QString& name) {
    for (int r = 0; r < w->FileList->RowCount(); ++r)
      if (w->FileList->Cell(r, 0) == name) w->FileList->ListIndex(r);
  }
  QStringList messageTexts() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
};

TEST_F(AttachmentWindowTest, aFileAttachedFromTheRegisterIsExportedPreviewedDeletedAndSeenInTheOtherWorkspace) {
  const QByteArray receipt = bytesOf(1536);
  const QString path = file(QStringLiteral("receipt.pdf"), receipt);
  // windowOpeners() gives the shared table itself, so this copy is what the test's last line puts
  // back.
  const UI::WindowOpeners saved = UI::windowOpeners();
  Program::InstallProgramWindows();
  openRegister(5);
  // Listed and made current by hand, as the test made this window itself; the new workspace then
  // becomes the second entry.
  app().MainWindows.append(window.get());
  app().MainWindowPointer = window.get();
  app().MainWindowFactory = [] { return new MainWindow(); };
  app()._FileNewWorkspace_Action();
  ASSERT_EQ(app().MainWindows.size(), 2);
  auto* other = qobject_cast<MainWindow*>(app().MainWindows.last().data());
  ASSERT_TRUE(other);
  other->mDontQuit = true;
  // Makes the first window the current one again, whichever the new workspace left there.
  app().MainWindowPointer = window.get();
  other->SwitchPage(4, 5, -1, false);
  QCoreApplication::processEvents();
  RegisterListBox* otherList = other->registerPage()->RegisterList;
  // Looks the row up at every use, since a refill after a change may move it. The tag is compared
  // as text.
  const auto otherRow = [&] {
    for (int r = 0; r < otherList->RowCount(); ++r)
      if (otherList->RowTag(r).toString() == QLatin1String("12")) return r;
    return -1;
  };
  ASSERT_GE(otherRow(), 0);
  EXPECT_TRUE(otherList->RowPicture(otherRow()).isNull());

  Platform::Desktop::RecordingHandler desktop;
  const QString exported = tempPath(QStringLiteral("copy.pdf"));
  // The export target already exists with other content, so the comparison with the receipt also
  // shows that export replaces a file completely.
  file(QStringLiteral("copy.pdf"), "an older file of that name");
  QStringList shownRows;
  QString previewPath;
  // Works in the window while _FileAttachment_Action() is still waiting, and closes it at the end
  // to let the command return. What is checked after the closing is copied out to shownRows and
  // previewPath.
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* w = dynamic_cast<AttachmentWindow*>(shown);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TransactionID, 12);
    EXPECT_EQ(w->windowTitle(), UI::SmartTitleCase(Strings::kFileAttachment()));
    EXPECT_EQ(w->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Add"));
    EXPECT_EQ(w->OKCancelButtonsContainer1->CancelButton()->text(), QStringLiteral("Delete"));
    // Return presses Add, which opens the file chooser.
    prompts->answerFile(path);
    // With the focus in the list, Return has to reach Add through the window and not as a press on
    // a focused button.
    w->FileList->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    shownRows = rows(w);
    ASSERT_EQ(w->FileList->RowCount(), 1);
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/attachments.png"));

    w->FileList->ListIndex(0);
    prompts->answerFile(exported);
    w->btnExport->click();
    // The chooser is offered the stored name, although the answer picks another.
    EXPECT_EQ(prompts->asked.last().fileRequest.fileName, QStringLiteral("receipt.pdf"));

    w->btnPreview->click();
    ASSERT_EQ(desktop.addresses.size(), 1);
    previewPath = desktop.addresses[0].toLocalFile();
    EXPECT_EQ(readAll(previewPath), receipt);
    // The inner QFileInfo finds the preview's folder and the outer one reads that folder's
    // permissions, so it is the folder that must be closed to others.
    EXPECT_TRUE(onlyTheOwners(QFileInfo(QFileInfo(previewPath).absolutePath()).permissions()));
    w->close();
  });
  const int row = rowOf(QStringLiteral("12"));
  ASSERT_GE(row, 0);
  list()->ListIndex(row);
  window->_FileAttachment_Action();

  // 1536 bytes divided by 1024 are 1.5 KB.
  EXPECT_EQ(shownRows, QStringList{QStringLiteral("receipt.pdf|1.5 KB")});
  // An attachment of a transaction leaves its AccountID null, so it isn't also listed as a file of
  // the account.
  EXPECT_EQ(count(QStringLiteral("TransactionID = 12 AND AccountID IS NULL AND Size = 1536")), 1);
  const qint64 id = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Attachments"))->IdxField(1).IntegerValue();
  EXPECT_EQ(stored(id), receipt);
  EXPECT_EQ(readAll(exported), receipt);
  EXPECT_EQ(QFileInfo(previewPath).fileName(), QStringLiteral("receipt.pdf"));
  EXPECT_TRUE(QFileInfo(previewPath).absolutePath().startsWith(Data::GetLogFolder()));
  // The window closed: no preview of the document stays in clear.
  EXPECT_FALSE(QFileInfo::exists(previewPath));
  // The preview's own folder must go as well, not just the file in it.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(previewPath).absolutePath()));
  EXPECT_FALSE(db->InTransaction());
  // Both workspaces show the row's paperclip; the opener's row stays selected.
  EXPECT_FALSE(list()->RowPicture(rowOf(QStringLiteral("12"))).isNull());
  EXPECT_FALSE(otherList->RowPicture(otherRow()).isNull());
  EXPECT_EQ(list()->ListIndex(), row);

  // Delete: No keeps the row, Yes removes it.
  UI::ScopedModalHandler deleting([&](QWidget* shown) {
    auto* w = dynamic_cast<AttachmentWindow*>(shown);
    ASSERT_TRUE(w);
    // The window opens with no row selected, so this first click is refused before any question is
    // asked.
    w->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(messageTexts().last(), Strings::kNoItemIsSelected());
    w->FileList->ListIndex(0);
    prompts->answerNo();
    w->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(w->FileList->RowCount(), 1);
    prompts->answerYes();
    w->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(w->FileList->RowCount(), 0);
  });
  window->_FileAttachment_Action();
  EXPECT_EQ(count(QStringLiteral("1")), 0);
  EXPECT_TRUE(otherList->RowPicture(otherRow()).isNull());

  // Both windows leave the program's list before they are destroyed, so that it keeps no entry for
  // a window that is gone.
  app().MainWindows.removeAll(other);
  delete other;
  app().MainWindows.removeAll(window.get());
  app().MainWindowFactory = nullptr;
  app().MainWindowPointer = nullptr;
  UI::windowOpeners() = saved;
}

// Add's chooser starts in the documents folder, or in the home folder where a fresh home has
// none (a chooser sent to a missing folder offers its name as the file to open), then in the
// folder of the file last added; never in the program's working folder.
TEST_F(AttachmentWindowTest, addStartsInTheDocumentsFolderOrHomeThenInTheLastFolderUsed) {
  const QByteArray savedHome = qgetenv("HOME");
  // This folder lies outside both homes, so the second chooser can start there only because of the
  // file just added.
  QDir(temp->path()).mkdir(QStringLiteral("Receipts"));
  const QString receipt = file(QStringLiteral("Receipts/shop.pdf"), bytesOf(40));
  struct Case {
    const char* home;
    bool hasDocuments;
    const char* firstFolder;
  };
  const Case cases[] = {
      {"fresh", false, "fresh"},
      {"used", true, "used/Documents"},
  };
  int added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    const QString home = tempPath(QString::fromLatin1(c.home));
    QDir().mkpath(home);
    if (c.hasDocuments) QDir(home).mkdir(QStringLiteral("Documents"));
    // Qt takes the home folder from HOME on Unix, so it is set before the chooser is asked for.
    qputenv("HOME", QFile::encodeName(home));
    // The last folder is static and shared by all attachment windows; cleared, each case begins as
    // if nothing had been added yet.
    AttachmentWindow::LastAddFolder.clear();
    auto w = windowFor(0, 12);
    QStringList started;
    // The first round notes the documents or home folder, the second the folder of the receipt
    // added in the first.
    for (int i = 0; i < 2; ++i) {
      prompts->answerFile(receipt);
      QTest::mouseClick(w->OKCancelButtonsContainer1->OKButton(), Qt::LeftButton);
      ASSERT_EQ(prompts->asked.last().kind, Platform::ScriptedPrompts::Kind::Files);
      started << QDir::cleanPath(prompts->asked.last().fileRequest.folder);
      ++added;
    }
    EXPECT_EQ(started, (QStringList{QDir::cleanPath(tempPath(QString::fromLatin1(c.firstFolder))),
                                    QDir::cleanPath(QFileInfo(receipt).absolutePath())}));
    EXPECT_NE(started[0], QDir::cleanPath(QDir::currentPath()));
  }
  qputenv("HOME", savedHome);
  // Two homes with two adds each make four rows: the same file added again gets a row of its own.
  EXPECT_EQ(count(QStringLiteral("TransactionID = 12")), added);
  AttachmentWindow::LastAddFolder.clear();
}

TEST_F(AttachmentWindowTest, theAccountsPageCommandWorksOnTheAccountsFilesOnly) {
  exec(
      "INSERT INTO Attachments (ID, AccountID, Name, Size) VALUES (1, 5, 'statement.pdf', 100), "
      "(2, 6, 'other.pdf', 10)");
  // Belongs to transaction 5, the same number as the account under test. It would show up in the
  // list if the two kinds of ID were mixed.
  exec("INSERT INTO Attachments (ID, TransactionID, Name, Size) VALUES (3, 5, 'receipt.png', 10)");
  const QString path = file(QStringLiteral("card.png"), bytesOf(10));
  showAt(1200, 766);
  window->SwitchPage(5, -1, -1, false);
  CustomListBox* accounts = window->accountsPage()->AccountsList;
  // Folder rows are passed over, as their tags aren't account numbers.
  for (int r = 0; r < accounts->RowCount(); ++r)
    if (!accounts->RowIsFolder(r) && accounts->RowTag(r).toLongLong() == 5) accounts->ListIndex(r);
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* a = dynamic_cast<AttachmentWindow*>(w);
    ASSERT_TRUE(a);
    shown = rows(a);
    a->AddFile(path, QStringLiteral("card.png"));
    shown = rows(a);
  });
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("FileAttachment")));
  // 100 bytes are 0.098 KB and show as 0.1; 10 bytes are 0.0098 KB and show as 0.0. The rows
  // inserted by SQL have no data, so their size text comes from the Size column.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("statement.pdf|0.1 KB"), QStringLiteral("card.png|0.0 KB")}));
  EXPECT_EQ(count(QStringLiteral("AccountID = 5 AND TransactionID IS NULL AND Name = 'card.png'")), 1);
}

TEST_F(AttachmentWindowTest, sizesUpToTheLimitAreStoredAndShownInTheUsersLocale) {
  struct Case {
    int size;
    QLocale locale;
    QString shown;  // empty: refused
  };
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  // The limit is 7,000,000 bytes and is itself accepted: divided by 1024 that is 6835.94, shown as
  // 6,835.9 or 6.835,9 by locale. One byte more is refused.
  const QList<Case> cases = {
      {0, english, QStringLiteral("0.0 KB")},
      {1536, german, QStringLiteral("1,5 KB")},
      {7000000, english, QStringLiteral("6,835.9 KB")},
      {7000000, german, QStringLiteral("6.835,9 KB")},
      {7000001, english, QString()},
  };
  // A QLocale made without arguments copies the default of this moment, which the last line sets
  // again.
  const QLocale before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    QLocale::setDefault(c.locale);
    // Empties the table, so that the counts and row 0 below belong to this case alone.
    exec("DELETE FROM Attachments");
    const QByteArray bytes = bytesOf(c.size, char(c.size));
    const QString path = file(QStringLiteral("doc.bin"), bytes);
    auto w = windowFor(0, 12);
    // Inside the loop this name is the number of messages so far and hides the locale outside,
    // which is used again after the loop.
    const int before = int(prompts->messages().size());
    w->AddFile(path, QStringLiteral("doc.bin"));
    if (c.shown.isEmpty()) {
      EXPECT_EQ(rows(w.get()), QStringList{});
      EXPECT_EQ(count(QStringLiteral("1")), 0);
      ASSERT_EQ(prompts->messages().size(), before + 1);
      EXPECT_EQ(prompts->messages().last().text, Strings::kMaximumAttachmentSize());
      continue;
    }
    EXPECT_EQ(rows(w.get()), QStringList{QStringLiteral("doc.bin|") + c.shown});
    EXPECT_EQ(stored(w->FileList->RowTag(0).toLongLong()), bytes);
  }
  QLocale::setDefault(before);
}

TEST_F(AttachmentWindowTest, failuresLeaveNoRowAndNoFile) {
  auto w = windowFor(0, 12);
  // The insert refused: the wrapper's report, no row, no transaction left open.
  exec("CREATE TRIGGER NoMore BEFORE INSERT ON Attachments BEGIN SELECT RAISE(ABORT, 'full'); END");
  // The trigger aborts the insert after the file has been read, so this tests the database's
  // failure and not the file's.
  w->AddFile(file(QStringLiteral("a.txt"), "abc"), QStringLiteral("a.txt"));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors[0].message.startsWith(QStringLiteral("Error inserting record:")));
  EXPECT_EQ(count(QStringLiteral("1")), 0);
  EXPECT_FALSE(db->InTransaction());
  exec("DROP TRIGGER NoMore");

  // A file that cannot be read adds nothing; nor does anything but a regular file, at once
  // (a FIFO nobody writes to, a device without end, a folder).
  const QString pipe = tempPath(QStringLiteral("pipe"));
  // Opening a pipe that has no writer blocks the reader, so a window that simply opened it would
  // hang here.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // Nor a link, whatever it leads to.
  const QString real = tempPath(QStringLiteral("real.txt"));
  {
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a document");
  }
  const QString link = tempPath(QStringLiteral("link.txt"));
  ASSERT_TRUE(QFile::link(real, link));
  for (const QString& path : {tempPath(QStringLiteral("missing.txt")), pipe,
                              QStringLiteral("/dev/zero"), tempPath(QString()), link}) {
    w->AddFile(path, QStringLiteral("x"));
    // The message ends with the path, so each round is checked against its own message and not one
    // left by the round before.
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Error reading from file: ") + path);
  }
  EXPECT_EQ(count(QStringLiteral("1")), 0);

  // A row without data: export and preview say so and write nothing.
  exec("INSERT INTO Attachments (ID, TransactionID, Name, Size) VALUES (7, 12, 'empty.pdf', 10)");
  // The row was inserted by SQL, so the open window has to load its list again to show it.
  w->LoadFiles();
  Platform::Desktop::RecordingHandler desktop;
  w->FileList->ListIndex(0);
  const QString target = tempPath(QStringLiteral("out.pdf"));
  // A target is chosen all the same, so the check below proves that export leaves not even an
  // empty file behind.
  prompts->answerFile(target);
  w->btnExport->click();
  w->btnPreview->click();
  // The last two messages are one from export and one from preview.
  EXPECT_EQ(messageTexts().mid(messageTexts().size() - 2),
            (QStringList{QStringLiteral("This BLOB column has no data."),
                         QStringLiteral("This BLOB column has no data.")}));
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_TRUE(desktop.addresses.isEmpty());

  // Nothing selected.
  w->FileList->ListIndex(-1);
  const int before = int(prompts->messages().size());
  w->btnExport->click();
  w->btnPreview->click();
  EXPECT_EQ(messageTexts().mid(before),
            (QStringList{Strings::kNoItemIsSelected(), Strings::kNoItemIsSelected()}));
}

TEST_F(AttachmentWindowTest, aDropAddsItsFirstFileAfterTheDropHasReturned) {
  auto w = windowFor(0, 13);
  w->show();
  const QString first = file(QStringLiteral("one.txt"), "1");
  const QString second = file(QStringLiteral("two.txt"), "22");
  // Sends the enter and the drop straight to the window and answers whether the enter was
  // accepted. The events only refer to the data, so the caller's QMimeData must outlive the call.
  const auto drop = [&](QMimeData* data) {
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.get(), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.get(), &dropped);
    return enter.isAccepted();
  };
  QMimeData text;
  text.setText(QStringLiteral("just words"));
  EXPECT_FALSE(drop(&text));
  QMimeData files;
  // Three entries, of which only the first may be added; the count for transaction 13 below would
  // show the others.
  files.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl::fromLocalFile(second)});
  EXPECT_TRUE(drop(&files));
  // Written by the timer, not by the drop.
  EXPECT_EQ(count(QStringLiteral("1")), 0);
  // The add happens once events run again, so the row is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->FileList->RowCount() == 1; }, 10000));
  EXPECT_EQ(rows(w.get()), QStringList{QStringLiteral("one.txt|0.0 KB")});
  EXPECT_EQ(count(QStringLiteral("TransactionID = 13")), 1);
  w->close();
}

TEST_F(AttachmentWindowTest, previewsStayPrivateAndALauncherIsNotOpened) {
  // A folder an earlier run left behind goes with this run's first preview.
  const QString leftover = QDir(Data::GetLogFolder()).filePath(QStringLiteral("previews-old"));
  ASSERT_TRUE(QDir().mkpath(leftover));
  file(QStringLiteral("x"), "");
  // A file inside makes sure that the old folder is removed with its content, not only when it is
  // empty.
  QFile::copy(tempPath(QStringLiteral("x")), leftover + QStringLiteral("/stale.pdf"));
  auto w = windowFor(0, 12);
  w->AddFile(file(QStringLiteral("run.desktop"),
                  "[Desktop Entry]\nType=Application\nName=x\nExec=sh -c 'touch /tmp/owned'\n"),
             QStringLiteral("run.desktop"));
  w->AddFile(file(QStringLiteral("a.txt"), "first"), QStringLiteral("../../a.txt"));
  Platform::Desktop::RecordingHandler desktop;
  selectRow(w.get(), QStringLiteral("run.desktop"));
  w->btnPreview->click();
  EXPECT_TRUE(desktop.addresses.isEmpty());
  EXPECT_EQ(messageTexts().last(), Strings::kAttachmentCouldRunAProgram());
  // The old folder is gone although this preview was refused, so the clearing doesn't depend on a
  // file being opened.
  EXPECT_FALSE(QFileInfo::exists(leftover));

  // A stored name with folder steps is taken as a plain file name inside the folder.
  selectRow(w.get(), QStringLiteral("../../a.txt"));
  w->btnPreview->click();
  ASSERT_EQ(desktop.addresses.size(), 1);
  const QFileInfo preview(desktop.addresses[0].toLocalFile());
  EXPECT_EQ(preview.fileName(), QStringLiteral("a.txt"));
  // Going up twice, from the file to its folder and from there to the parent, must end in the log
  // folder: the two "../" steps of the stored name had no effect.
  EXPECT_EQ(QFileInfo(preview.absolutePath()).absolutePath(), QDir(Data::GetLogFolder()).absolutePath());
  EXPECT_TRUE(onlyTheOwners(preview.permissions()));
  // The owner may read the preview but not execute it.
  EXPECT_FALSE(bool(preview.permissions() & (QFile::ExeOwner | QFile::ExeUser)));

  // With no program for the file, the preview says so, naming it.
  desktop.openFails = true;
  w->btnPreview->click();
  // The recorder notes the address even when the opening fails, hence two. The message is built
  // from the second, the path this preview actually used.
  ASSERT_EQ(desktop.addresses.size(), 2);
  EXPECT_EQ(messageTexts().last(),
            Strings::kNoProgramCouldOpen()
                .arg(QDir::toNativeSeparators(desktop.addresses[1].toLocalFile())));
}

}  // namespace
