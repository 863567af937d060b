// The data-file browser: what it lists in each mode and in which order, choosing by OK, double
// click, Browse and the cloud sign-in, and Cancel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "DataWindowsTestSupport.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "datawindows/FileBrowserWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace {

// Fills the data or backup folder with small dated files, shows the browser modally and compares
// its list, result and chosen path. Each test passes its clicks as a callback to browse, which
// runs them while the window is open and returns once it has closed: 0 after a choice, 1 after
// Cancel. Windows opened from within the browser go to mCloudAct instead. The column-width rule is
// also checked on bare numbers, without a window.
class FileBrowserWindowTest : public DataWindowsTest::WindowTest {
 protected:
  // The cloud test registers an opener in a registry that outlives the fixture; removing it here
  // keeps it out of the tests that run later.
  void TearDown() override {
    UI::windowOpeners().Unregister(QStringLiteral("CoinwickCloudWindow"));
    WindowTest::TearDown();
  }
  // An ASSERT in this helper returns from the helper only, so the calling test records the failure
  // and goes on.
  static void touch(const QString& folder, const QString& name, const QDateTime& modified) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // The time is set on a second opening, after the byte has been written and the file closed; a
    // write flushed later would stamp the file with the current time. ReadWrite keeps the content,
    // and setFileTime needs an open file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
  }
  static QStringList column(Platform::ListBox* list, int c) {
    QStringList out;
    for (int row = 0; row < list->RowCount(); ++row) out << list->Cell(row, c);
    return out;
  }
  // Shows the browser; `act` works in it while it is shown.
  qint64 browse(bool backup, const std::function<void(FileBrowserWindow*)>& act,
                QString* file = nullptr) {
    // The handler has to be in place before OpenWindow, because `act` runs inside that call. It is
    // asked again for a window opened from the browser, and the cast tells the two apart.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* browser = qobject_cast<FileBrowserWindow*>(w))
        act(browser);
      else if (mCloudAct)
        mCloudAct(w);
    });
    FileBrowserWindow window(backup);
    const qint64 result = UI::OpenWindow(&window, true, false, nullptr);
    // The path is read after the modal call has ended but while the window object still lives on
    // this stack.
    if (file) *file = window.File();
    return result;
  }
  // A fixed time with one-digit month, day, minute and second, so the expected text 2024-03-05
  // 14:07:09 also proves the zero padding.
  const QDateTime base{QDate(2024, 3, 5), QTime(14, 7, 9)};
  // Runs for any shown window that is not the browser; while empty, such a window gets no action.
  // The handler reads it at each call, so a test may replace it between two clicks.
  std::function<void(QWidget*)> mCloudAct;
};

TEST_F(FileBrowserWindowTest, openModeListsTheDataFolderByName) {
  const QString data = Data::GetDataFolder();
  // Five files, three of them listed: the journal and the dot file are left out, while the text
  // file stays although it has another extension. A.cwd is three days newer than b.cwd and
  // notes.txt one day newer, so the expected order A, b, notes matches neither direction of date.
  touch(data, QStringLiteral("b.cwd"), base);
  touch(data, QStringLiteral("A.cwd"), base.addDays(3));
  touch(data, QStringLiteral("b.cwd-journal"), base);
  touch(data, QStringLiteral(".hidden.cwd"), base);
  touch(data, QStringLiteral("notes.txt"), base.addDays(1));
  const qint64 result = browse(false, [&](FileBrowserWindow* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select file"));
    EXPECT_EQ(w->size(), QSize(600, 400));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->FileList->geometry(), QRect(7, 7, 585, 337));
    EXPECT_EQ(w->BrowseButton->geometry(), QRect(8, 358, 110, 22));
    EXPECT_EQ(w->CloudButton->geometry(), QRect(126, 358, 170, 22));
    EXPECT_EQ(windowPos(w->OKCancelButtonsContainer1), QPoint(371, 356));
    EXPECT_EQ(w->BrowseButton->text(), QStringLiteral("Browse..."));
    EXPECT_EQ(w->CloudButton->text(), QStringLiteral("Coinwick Cloud..."));
    EXPECT_TRUE(w->CloudButton->isVisible());
    EXPECT_EQ(w->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Open"));
    EXPECT_EQ(w->FileList->Heading(0), QStringLiteral("Filename"));
    EXPECT_EQ(w->FileList->Heading(1), QStringLiteral("Date modified"));
    EXPECT_EQ(column(w->FileList, 0), (QStringList{QStringLiteral("A.cwd"), QStringLiteral("b.cwd"),
                                                   QStringLiteral("notes.txt")}));
    // Row 1 is b.cwd, which was given the base time unchanged.
    EXPECT_EQ(w->FileList->Cell(1, 1), QStringLiteral("2024-03-05 14:07:09"));
    shot(w, QStringLiteral("file-browser-open"));

    // The first file is chosen as the window opens; OK with nothing chosen only says so.
    EXPECT_EQ(w->FileList->ListIndex(), 0);
    // An index of -1 clears the choice made at opening; without this OK would open A.cwd at once.
    w->FileList->ListIndex(-1);
    w->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages().first().text, QStringLiteral("No item is selected"));
    // Row 2 is notes.txt. The double click ends the window with the same result, 0, as choosing by
    // OK.
    w->FileList->ListIndex(2);
    w->FileList->Event_DoubleClick();
  });
  EXPECT_EQ(result, 0);
}

// A folder of one file: Return opens it without a word.
TEST_F(FileBrowserWindowTest, returnOpensTheOnlyFileListed) {
  const QString data = Data::GetDataFolder();
  touch(data, QStringLiteral("Haushalt.cwd"), base);
  QString file;
  const qint64 result = browse(
      false,
      [&](FileBrowserWindow* w) {
        // The test selects nothing itself, so Return can only work through the row that is chosen
        // when the window opens.
        QTest::keyClick(w->FileList, Qt::Key_Return);
        EXPECT_TRUE(prompts->messages().isEmpty());
      },
      &file);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(file, QDir(data).filePath(QStringLiteral("Haushalt.cwd")));
}

TEST_F(FileBrowserWindowTest, restoreModeListsBackupsNewestFirstWithoutTheCloud) {
  const QString backups = Data::GetBackupFolder();
  // The files are made in the order 5, 9, 7 March, so neither the order of creation nor its
  // reverse gives the expected 9, 7, 5.
  touch(backups, QStringLiteral("Household 2024-03-05.cwb"), base);
  touch(backups, QStringLiteral("Household 2024-03-09.cwb"), base.addDays(4));
  touch(backups, QStringLiteral("Household 2024-03-07.cwb"), base.addDays(2));
  QString file;
  const qint64 result = browse(
      true,
      [&](FileBrowserWindow* w) {
        EXPECT_FALSE(w->CloudButton->isVisible());
        EXPECT_EQ(w->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Open"));
        EXPECT_EQ(column(w->FileList, 0),
                  (QStringList{QStringLiteral("Household 2024-03-09.cwb"),
                               QStringLiteral("Household 2024-03-07.cwb"),
                               QStringLiteral("Household 2024-03-05.cwb")}));
        shot(w, QStringLiteral("file-browser-restore"));
        EXPECT_EQ(w->FileList->ListIndex(), 0);  // the newest
        // Row 1, the backup of 7 March, is not the row chosen at opening, so the path checked
        // below proves that the new selection is the one used.
        w->FileList->ListIndex(1);
        w->OKCancelButtonsContainer1->OKButton()->click();
      },
      &file);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(file, QDir(backups).filePath(QStringLiteral("Household 2024-03-07.cwb")));
}

TEST_F(FileBrowserWindowTest, cancelAnswersOneWithNoFileEvenAfterASelection) {
  touch(Data::GetDataFolder(), QStringLiteral("a.cwd"), base);
  // Starts with a text so that the empty answer below must have come from the window and not from
  // the variable's initial state.
  QString file = QStringLiteral("unset");
  const qint64 result = browse(
      false,
      [&](FileBrowserWindow* w) {
        w->FileList->ListIndex(0);
        w->OKCancelButtonsContainer1->CancelButton()->click();
      },
      &file);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(file.isEmpty());
}

TEST_F(FileBrowserWindowTest, browseStartsInTheDataFolderOrBesideTheOpenFile) {
  QString file;
  // No data file open: the data folder, in restore mode too; a cancelled dialog changes nothing.
  browse(
      true,
      [&](FileBrowserWindow* w) {
        // The answer is queued before the click because the file dialog is answered during it. An
        // empty path means the dialog was cancelled, and the browser must then stay open.
        prompts->answerFile(QString());
        w->BrowseButton->click();
        EXPECT_TRUE(w->isVisible());
        // A real path both closes the browser and becomes its file, even though it lies outside
        // the listed folder.
        prompts->answerFile(tempPath(QStringLiteral("elsewhere.cwb")));
        w->BrowseButton->click();
      },
      &file);
  ASSERT_EQ(prompts->asked.size(), 2);
  EXPECT_EQ(prompts->asked[0].fileRequest.folder, Data::GetDataFolder());
  EXPECT_TRUE(prompts->asked[0].fileRequest.filter.contains(QStringLiteral("*.cwb")));
  EXPECT_EQ(file, tempPath(QStringLiteral("elsewhere.cwb")));

  // From here on a data file is open, so the dialog should start in that file's folder. The mode
  // changes as well, and with it the filter from *.cwb to *.cwd.
  openDataFile(QStringLiteral("Household.cwd"));
  prompts->answerFile(QString());
  browse(false, [&](FileBrowserWindow* w) {
    w->BrowseButton->click();
    // The cancelled dialog leaves the browser open, so it has to be closed by its own Cancel.
    w->OKCancelButtonsContainer1->CancelButton()->click();
  });
  EXPECT_EQ(prompts->asked.last().fileRequest.folder,
            QFileInfo(database->DatabaseFile()).absolutePath());
  EXPECT_TRUE(prompts->asked.last().fileRequest.filter.contains(QStringLiteral("*.cwd")));
}

TEST_F(FileBrowserWindowTest, theCloudSignInChoosesTheUsersWorkingCopyInsideTheCloudFolder) {
  // The browser finds the cloud window by this registered name, so a plain result window can take
  // its place and the test needs no network.
  UI::windowOpeners().Register<UI::MakeResultWindowWithFlag>(
      QStringLiteral("CoinwickCloudWindow"), [](bool) { return new ButtonResultWindow; });
  QString file;
  // Closing the cloud window without signing in keeps the browser open.
  mCloudAct = [](QWidget* cloud) { cloud->close(); };
  qint64 result = browse(
      false,
      [&](FileBrowserWindow* w) {
        w->CloudButton->click();
        EXPECT_TRUE(w->isVisible());
        // Replaces the action between the two clicks: the first cloud window closed without a
        // sign-in, the second leaves its flag and user name in the shared state before it closes.
        mCloudAct = [&](QWidget* cloud) {
          host.state.CloudSignedInTemp = true;
          // A user name made of path steps must not lead out of the cloud folder. Each slash
          // becomes %2F and the leading dot %2E, so ../../escape turns into the single file name
          // %2E.%2F..%2Fescape.cwd.
          host.state.CloudUsernameTemp = QStringLiteral("../../escape");
          cloud->close();
        };
        w->CloudButton->click();
      },
      &file);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(Data::GetCloudFolder()).absolutePath());
  EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("%2E.%2F..%2Fescape.cwd"));
}

}  // namespace

namespace {

// The two columns share the room in halves while each holds its texts there; otherwise the
// dates keep what theirs need and the names the rest.
TEST(FileColumnWidths, noColumnKeepsBlankRoomWhileANameIsCut) {
  // Each case gives the room and the two needed widths, then the expected split. With 570 a half
  // is 285: a name of 400 does not fit, so the dates keep 140 and the names get 570 - 140 = 430.
  // An odd room gives its spare pixel to the names, 571 becoming 286 and 285. With a room of 100
  // the dates' 140 are capped at 100 and the names get 0.
  const struct {
    int room, name, date;
    DataWindows::FileColumns want;
  } cases[] = {
      {570, 200, 140, {285, 285, true}},   // both whole in halves: as designed
      {571, 285, 285, {286, 285, true}},   // exactly their halves
      {570, 400, 140, {430, 140, false}},  // a long name: the dates give up their blank
      {570, 600, 140, {430, 140, false}},  // a name longer than the room: still cut, dates whole
      {570, 100, 300, {270, 300, false}},  // dates wider than a half (a long heading)
      {100, 300, 140, {0, 100, false}},    // no room at all: nothing negative
      {0, 10, 10, {0, 0, false}},
  };
  for (const auto& c : cases) {
    // Adds the case's three inputs to a failure, which would otherwise not tell which row of the
    // table it came from.
    SCOPED_TRACE(testing::Message() << c.room << " " << c.name << " " << c.date);
    const DataWindows::FileColumns got = DataWindows::FileColumnWidths(c.room, c.name, c.date);
    EXPECT_EQ(got.name, c.want.name);
    EXPECT_EQ(got.date, c.want.date);
    EXPECT_EQ(got.halves, c.want.halves);
  }
}

// A long file name in the window: whole, or cut only once its date column holds no more than
// its widest text; short names keep the halves.
TEST_F(FileBrowserWindowTest, aLongFileNameTakesTheRoomItsDateLeaves) {
  const QString data = Data::GetDataFolder();
  for (const bool longName : {false, true}) {
    SCOPED_TRACE(longName ? "long name" : "short names");
    // Both passes use the same data folder, so the files of the pass before are removed to leave
    // just the names this pass is about.
    for (const QFileInfo& f : QDir(data).entryInfoList(QDir::Files)) QFile::remove(f.filePath());
    touch(data, QStringLiteral("Demo.cwd"), base);
    if (longName)
      touch(data,
            QStringLiteral("Household 2027 with a rather long file name, kept for the review.cwd"),
            base);
    browse(false, [&](FileBrowserWindow* w) {
      Platform::ListBox* list = w->FileList;
      // The columns have no real widths until the list has been laid out, so events are run until
      // the first one does.
      ASSERT_TRUE(QTest::qWaitFor([&] { return list->ColumnWidthActual(0) > 0; }, 3000));
      // The needed width of a column is the largest of its heading and its cells. It is measured
      // from the list itself because text widths depend on the platform's fonts.
      int name = list->HeadingWidthNeeded(0), date = list->HeadingWidthNeeded(1);
      for (int row = 0; row < list->RowCount(); ++row) {
        name = std::max(name, list->CellWidthNeeded(row, 0));
        date = std::max(date, list->CellWidthNeeded(row, 1));
      }
      const int room = list->ColumnsAreaWidth();
      EXPECT_LE(list->ColumnWidthActual(0) + list->ColumnWidthActual(1), room);
      // Taken with the check after it, a cut name means the date column is exactly as wide as its
      // widest text: no wider by this check, no narrower by the next.
      if (list->ColumnWidthActual(0) < name)
        EXPECT_LE(list->ColumnWidthActual(1), date) << "blank dates beside a cut name";
      EXPECT_GE(list->ColumnWidthActual(1), date) << "a cut date";
      // One pixel of difference is allowed because an odd room cannot be halved evenly.
      if (!longName) EXPECT_NEAR(list->ColumnWidthActual(0), list->ColumnWidthActual(1), 1);
      w->OKCancelButtonsContainer1->CancelButton()->click();
    });
  }
}

}  // namespace
