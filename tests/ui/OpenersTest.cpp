// The file, restore, wizard and assistant openers: which window they show, and what follows
// after it has closed.
#include <QPointer>

#include "FakeShell.h"
#include "UiTestSupport.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/FileNotice.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "ui/ButtonResultWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace {

using UiTest::FakeShell;

// Drives the openers with fake windows and a recording shell, then checks the shell's calls and
// the state left in the host. SetUp fills the window registry with factories for the fakes, and
// answer() installs a modal handler that acts as the user: it sets a result on the window shown
// and closes it. The opener then goes on with that result, and shell.calls keeps what it asked
// for, in order. Settings such as shell.open or shell.resetAnswer must be in place before the
// opener is called.
class FakeChooser : public ButtonResultWindow, public UI::FileChooserWindow {
  Q_OBJECT

 public:
  explicit FakeChooser(bool restoreMode) : restoreMode(restoreMode) {}
  QString File() const override { return chosen; }
  bool restoreMode;
  // Set by the modal handler before it closes the window; empty goes with a Cancel.
  QString chosen;
};

// One fake serves the import, download and setup windows. Its file is what the opener passed on,
// and stays empty for windows made without one.
class FakeAssistant : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit FakeAssistant(const QString& file = {}) : file(file) {}
  QString file;
};

class FakeWelcome : public ButtonResultWindow, public UI::WelcomeWizardWindow {
  Q_OBJECT

 public:
  void ShowWizard() override { wizardShown = true; }
  bool mOK() const override { return ok; }
  bool wizardShown = false;
  // Stays false unless a handler sets it, so a welcome window that is merely closed counts as left
  // without a file.
  bool ok = false;
};

class OpenersTest : public UiTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The registry is shared by the whole process, so the old content is copied here and put back
    // in TearDown.
    saved = UI::windowOpeners();
    UI::WindowOpeners& f = UI::windowOpeners();
    // Starting from an empty registry means that only the fakes registered below can be made.
    f.Clear();
    f.Register<UI::MakeResultWindowWithFlag>(QStringLiteral("FileBrowserWindow"),
                                             [this](bool restore) {
                                               auto* w = new FakeChooser(restore);
                                               // Noted when the window is made, so chooserModes
                                               // gives the mode of each chooser in the order they
                                               // were opened.
                                               chooserModes << restore;
                                               return w;
                                             });
    for (const char* name : {"ImportQIFWindow", "ImportCSVWindow", "ImportOFXWindow"})
      f.Register<UI::MakeResultWindowForFile>(
          QLatin1String(name), [](const QString& file) { return new FakeAssistant(file); });
    for (const char* name : {"ImportDirectConnectCoinwickConnectWindow", "DirectConnectSetupWindow",
                             "CoinwickConnectSetupWindow", "InvestmentManagerWindow"})
      f.Register<UI::MakeResultWindow>(QLatin1String(name), [] { return new FakeAssistant; });
    f.Register<UI::MakeWindow>(QStringLiteral("WelcomeWindow"), [] { return new FakeWelcome; });
  }
  void TearDown() override {
    UI::windowOpeners() = saved;
    WindowTest::TearDown();
  }

  // The chooser answers with a file (OK) or nothing (Cancel); assistants with a result.
  void answer(const QString& file, qint64 assistantResult = 1) {
    handler.reset();  // the old one restores its predecessor when it goes
    // Captures file and assistantResult by value, because the handler runs long after answer() has
    // returned.
    handler = std::make_unique<UI::ScopedModalHandler>([=, this](QWidget* w) {
      // Counts the windows that reached the handler; a test expecting no window checks that it is
      // still 0.
      ++shown;
      if (auto* chooser = qobject_cast<FakeChooser*>(w)) {
        chooser->chosen = file;
        // 0 stands for OK and 1 for Cancel, so an empty file turns into a Cancel.
        chooser->ButtonResult = file.isEmpty() ? 1 : 0;
      } else if (auto* assistant = qobject_cast<FakeAssistant*>(w)) {
        shownFile = assistant->file;
        assistant->ButtonResult = assistantResult;
      }
      // Runs for every kind of window. A window that is neither fake above is closed with its
      // result untouched.
      w->close();
    });
  }

  FakeShell shell;
  UI::WindowOpeners saved;
  std::unique_ptr<UI::ScopedModalHandler> handler;
  QList<bool> chooserModes;
  int shown = 0;
  QString shownFile;
};

struct AssistantCase {
  const char* what;
  std::function<void()> open;
  // Applies to a ButtonResult of 0; refreshesOnCancel applies to 1.
  bool refreshesOnSuccess;
  bool refreshesOnCancel;
  // The front window refreshed, or the change told every main window on the file.
  const char* refresh = "refresh 1 1";
};

// A file's import and the bank download tell every main window what they stored themselves
// (the new rows as an entry's), so their openers refresh nothing after them; a setup window's
// opener tells the whole file once.
const AssistantCase kAssistants[] = {
    {"QIF", [] { UI::OpenImportQifWindow(QStringLiteral("/in/a.qif")); }, false, false},
    {"CSV", [] { UI::OpenImportCsvWindow(QStringLiteral("/in/a.csv")); }, false, false},
    {"OFX", [] { UI::OpenImportOfxWindow(QStringLiteral("/in/a.ofx")); }, false, false},
    {"download", [] { UI::OpenImportDirectConnectCoinwickConnectWindow(); }, false, false},
    {"Direct Connect setup", [] { UI::OpenDirectConnectSetupWindow(); }, true, true,
     "the whole file told, sidebar 1"},
    {"Coinwick Connect setup", [] { UI::OpenCoinwickConnectSetupWindow(); }, true, true,
     "the whole file told, sidebar 1"},
};

TEST_F(OpenersTest, assistantsRefreshTheMainWindowAfterSuccessAndSetupWindowsAlways) {
  shell.main = FakeShell::named(QStringLiteral("/data/open.cwd"));
  // Setting the sink returns the one before it, which is put back after the loop. Changes that do
  // not cover the whole file are not recorded, so they would not show in shell.calls.
  const Data::FileNoticeSink before = Data::setFileNoticeSink(
      [this](const Platform::FileChange& change, const Platform::MainWindowFace*) {
        if (change.whole)
          shell.calls
              << QStringLiteral("the whole file told, sidebar %1").arg(change.refillSidebar);
      });
  for (const AssistantCase& c : kAssistants) {
    SCOPED_TRACE(c.what);
    for (qint64 result : {0, 1}) {
      shell.calls.clear();
      answer({}, result);
      c.open();
      // For QIF both results expect an empty list. For Direct Connect setup both expect the one
      // "whole file told" entry, even after a Cancel.
      const bool refresh = result == 0 ? c.refreshesOnSuccess : c.refreshesOnCancel;
      EXPECT_EQ(shell.calls, refresh ? QStringList{QLatin1String(c.refresh)} : QStringList{});
    }
  }
  Data::setFileNoticeSink(before);
  // The last row of the loop passes no file, so shownFile is empty by now and b.csv can only come
  // from this call.
  answer({}, 0);
  UI::OpenImportCsvWindow(QStringLiteral("/in/b.csv"));
  EXPECT_EQ(shownFile, QStringLiteral("/in/b.csv"));
}

TEST_F(OpenersTest, anAssistantAlreadyOpenComesForwardAndNothingIsRefreshed) {
  // The QIF factory makes a FakeAssistant as well, so this window stands for one that is already
  // open.
  auto* open = new FakeAssistant;
  UI::OpenWindow(open, false, false, nullptr);
  answer({}, 0);
  UI::OpenImportQifWindow({});
  // The handler never ran, so no second window was shown modally.
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(shell.calls.isEmpty());
  EXPECT_EQ(UI::frontmostWindow(), open);
}

TEST_F(OpenersTest, anOpenerWhoseWindowIsNotAvailableSaysSoAndDoesNothingElse) {
  // Removes what SetUp registered, so no opener below finds a factory for its window.
  UI::windowOpeners().Clear();
  const std::function<void()> openers[] = {
      [] { UI::OpenOpenFileWindow(true, false); },
      [] { UI::OpenRestoreFileWindow({}, false); },
      [] { UI::OpenImportQifWindow({}); },
      [] { UI::OpenImportCsvWindow({}); },
      [] { UI::OpenImportOfxWindow({}); },
      [] { UI::OpenImportDirectConnectCoinwickConnectWindow(); },
      [] { UI::OpenDirectConnectSetupWindow(); },
      [] { UI::OpenCoinwickConnectSetupWindow(); },
      [] { UI::OpenCoinwickCloudWindow(false); },
      [] { UI::OpenPortfolio(); },
  };
  QStringList texts;
  for (const auto& open : openers) open();
  for (const auto& asked : prompts->messages()) texts << asked.text;
  EXPECT_EQ(texts.size(), 10);
  // removeDuplicates returns how many entries it took out; 0 means that the ten texts all differ.
  EXPECT_EQ(texts.removeDuplicates(), 0) << "each message names its window";
  EXPECT_TRUE(texts.contains(Strings::kWindowNotAvailable().arg(Strings::kPortfolio())));
  EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(OpenersTest, aCancelledChooserKeepsTheOpenFileOrShowsTheStartPage) {
  for (bool fromWelcome : {false, true}) {
    SCOPED_TRACE(fromWelcome);
    shell.calls.clear();
    shell.main = FakeShell::named(QStringLiteral("/data/open.cwd"));
    answer({});
    UI::OpenOpenFileWindow(true, fromWelcome);
    UI::OpenRestoreFileWindow({}, fromWelcome);
    // Two openers are cancelled in each round. From the welcome window each asks for page 0, which
    // makes two entries; from the menu neither calls the shell.
    const QStringList expected =
        fromWelcome ? QStringList{QStringLiteral("page 0"), QStringLiteral("page 0")}
                    : QStringList{};
    EXPECT_EQ(shell.calls, expected);
    ASSERT_TRUE(shell.main);
    EXPECT_EQ(shell.main->DatabaseFile(), QStringLiteral("/data/open.cwd"));
  }
  // Each round opens the plain chooser first and then the one in restore mode, and there are two
  // rounds.
  EXPECT_EQ(chooserModes, (QList<bool>{false, true, false, true}));
}

TEST_F(OpenersTest, openingAFileResetsOpensRecordsAndSetsTheMainWindowUp) {
  host.state.LastFile = QStringLiteral("/data/old.cwd");
  answer(QStringLiteral("/data/new.cwd"));
  UI::OpenOpenFileWindow(true, false);
  // The order matters: the open file is let go before the new one is opened, and the main window
  // is set up only once there is a file. The quotes hold the password, empty here.
  EXPECT_EQ(shell.calls,
            (QStringList{QStringLiteral("reset"), QStringLiteral("open /data/new.cwd with ''"),
                         QStringLiteral("initiate")}));
  ASSERT_TRUE(shell.main);
  EXPECT_EQ(host.state.LastFile, QStringLiteral("/data/new.cwd"));
}

TEST_F(OpenersTest, aChosenBackupLeavesTheRestoredFileAsTheLastFile) {
  // The data layer restores a backup into the data folder and opens the copy.
  shell.open = [](const QString&) { return FakeShell::named(QStringLiteral("/data/Home.cwd")); };
  answer(QStringLiteral("/backup/Home 2024-05-01.cwb"));
  UI::OpenOpenFileWindow(true, false);
  // LastFile follows the path of the file that was opened, not the path picked in the chooser. Had
  // the .cwb been recorded, this would fail.
  EXPECT_EQ(host.state.LastFile, QStringLiteral("/data/Home.cwd"));
}

TEST_F(OpenersTest, aBackupChosenToOpenIsRestoredAndTheRestoredFileIsTheLastFile) {
  // The preference is shared by the process, so its value is kept here and put back at the end.
  const QString savedFolder = Preferences::DataFolder;
  Preferences::DataFolder.clear();
  // The backup's own name carries a date and time, while the row below stores Home.cwd as the
  // original name. The restored file is expected under the stored name.
  const QString backup = tempPath(QStringLiteral("Home 2024-05-01 10.00.00.cwb"));
  {
    // Lives in a block of its own, so this connection is gone before the opener turns to the file.
    Data::CWDatabase db;
    db.setDatabaseFile(backup);
    ASSERT_TRUE(db.CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db.SQLExecuteSafe(sql, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID, SchemaVersion, "
                                     "OriginalFilename) VALUES (1, ?, 'Home.cwd')"),
                      {Data::kSchemaVersion}, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Currencies (Name, Code, Decimals, Rate, "
                                     "BaseCurrency) VALUES ('Euro', 'EUR', 2, 1.0, 1)"),
                      Data::CommitFlag::No);
  }
  shell.useDataLayer = true;
  answer(backup);
  UI::OpenOpenFileWindow(true, false);
  ASSERT_TRUE(shell.main);
  const QString restored = QDir(Data::GetDataFolder()).filePath(QStringLiteral("Home.cwd"));
  // Canonical paths resolve links and relative parts, so two spellings of the same file compare
  // equal.
  EXPECT_EQ(QFileInfo(shell.main->DatabaseFile()).canonicalFilePath(),
            QFileInfo(restored).canonicalFilePath());
  EXPECT_EQ(QFileInfo(host.state.LastFile).canonicalFilePath(),
            QFileInfo(restored).canonicalFilePath());
  EXPECT_TRUE(shell.calls.contains(QStringLiteral("initiate")));
  // Lets go of the restored file before the preference and the fixture are put back.
  shell.main.reset();
  Preferences::DataFolder = savedFolder;
}

TEST_F(OpenersTest, aRefusedResetLeavesEverythingAsItWas) {
  shell.resetAnswer = false;
  shell.main = FakeShell::named(QStringLiteral("/data/open.cwd"));
  host.state.CloudSignedInTemp = true;
  answer(QStringLiteral("/data/new.cwd"));
  UI::OpenOpenFileWindow(true, true);
  UI::OpenRestoreFileWindow(QStringLiteral("/backup/x.cwb"), true);
  // The plain open stops at its reset. The restore prepares the backup first and stops at its own
  // reset. No "page 0" follows, although both calls come from the welcome window.
  EXPECT_EQ(shell.calls, (QStringList{QStringLiteral("reset"),
                                      QStringLiteral("prepare /backup/x.cwb"),
                                      QStringLiteral("reset")}));
  EXPECT_TRUE(shell.main);
  // The pending cloud sign-in must survive, since no file was opened with it.
  EXPECT_TRUE(host.state.CloudSignedInTemp);
}

// The chosen file's password is asked before the open file is closed: a Cancel leaves the user
// where they were, and a password that opens the file is not asked again by the open.
TEST_F(OpenersTest, aChosenFilesPasswordIsAskedWhileTheOpenFileIsStillOpen) {
  const QString locked = tempPath(QStringLiteral("Locked.cwd"));
  {
    Data::CWDatabase db;
    db.setDatabaseFile(locked);
    ASSERT_TRUE(db.CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db.SQLExecuteSafe(sql, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID, SchemaVersion) VALUES (1, ?)"),
                      {Data::kSchemaVersion}, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Currencies (Name, Code, Decimals, Rate, "
                                     "BaseCurrency) VALUES ('Euro', 'EUR', 2, 1.0, 1)"),
                      Data::CommitFlag::No);
    // Encrypted last, after the schema and rows have been written through the same connection.
    ASSERT_TRUE(db.Encrypt(QStringLiteral("right"))) << db.ErrorMessage().toStdString();
  }
  shell.useDataLayer = true;
  struct Case {
    const char* what;
    bool fromWelcome;
    // The password prompts' answers in order; nullopt is a Cancel.
    std::vector<std::optional<QString>> typed;
    QStringList calls;  // of the shell; %1 the chosen file
    bool opened;
  } cases[] = {
      {"cancelled from the menu", false, {std::nullopt}, {}, false},
      {"cancelled from the welcome window", true, {std::nullopt}, {"page 0"}, false},
      {"a wrong password, then Cancel", false, {QStringLiteral("wrong"), std::nullopt}, {}, false},
      {"a wrong password, then the right one",
       false,
       {QStringLiteral("wrong"), QStringLiteral("right")},
       {"reset", "open %1 with 'right'", "initiate"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell.calls.clear();
    prompts->asked.clear();
    shell.main = FakeShell::named(QStringLiteral("/data/open.cwd"));
    host.state.LastFile = QStringLiteral("/data/open.cwd");
    for (const auto& typed : c.typed) prompts->answerPassword(typed);
    answer(locked);
    UI::OpenOpenFileWindow(true, c.fromWelcome);
    QStringList expected;
    // The path is known only at run time, so the table holds %1 and the real path goes in here.
    for (const QString& call : c.calls)
      expected << QString(call).replace(QLatin1String("%1"), locked);
    EXPECT_EQ(shell.calls, expected);
    // Nothing left over: each queued answer was used up by a prompt.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    int asked = 0;
    for (const auto& a : prompts->asked)
      if (a.kind == Platform::ScriptedPrompts::Kind::Password) {
        ++asked;
        EXPECT_EQ(a.text, QStringLiteral("Locked.cwd"));
      }
    // The last case types "wrong" and then "right", which makes two prompts. A third would mean
    // that the open asked again for a password already found to fit.
    EXPECT_EQ(asked, int(c.typed.size()));  // the open asked no more
    ASSERT_TRUE(shell.main);
    // In the cancelled cases the shell still holds the file from before, and LastFile is unchanged
    // too.
    EXPECT_EQ(shell.main->DatabaseFile(), c.opened ? locked : QStringLiteral("/data/open.cwd"));
    EXPECT_EQ(host.state.LastFile, c.opened ? locked : QStringLiteral("/data/open.cwd"));
  }
  shell.main.reset();
}

TEST_F(OpenersTest, aFileThatDoesNotOpenEndsOnTheStartPage) {
  // A null answer stands for a file that could not be opened.
  shell.open = [](const QString&) { return nullptr; };
  answer(QStringLiteral("/data/broken.cwd"));
  UI::OpenOpenFileWindow(true, false);
  // A backup whose copy failed once the open file was closed opens nothing either.
  UI::OpenRestoreFileWindow(QStringLiteral("/backup/x.cwb"), false);
  // Both attempts get past the reset, so the old file is already closed when they fail. That is
  // why each ends on page 0 even though it came from a menu, and why "initiate" is missing.
  EXPECT_EQ(shell.calls,
            (QStringList{QStringLiteral("reset"), QStringLiteral("open /data/broken.cwd with ''"),
                         QStringLiteral("page 0"), QStringLiteral("prepare /backup/x.cwb"),
                         QStringLiteral("reset"), QStringLiteral("restore /backup/x.cwb"),
                         QStringLiteral("page 0")}));
  EXPECT_FALSE(shell.main);
}

TEST_F(OpenersTest, aRestoreThatStopsAtItsQuestionClosesNothing) {
  // Answered No at the replace question, or a backup that cannot be restored: from a menu the
  // open file stays open; from the welcome window the start page stays.
  shell.restoreGoesOn = false;
  for (bool fromWelcome : {false, true}) {
    SCOPED_TRACE(fromWelcome);
    shell.calls.clear();
    shell.main = FakeShell::named(QStringLiteral("/data/open.cwd"));
    answer(QStringLiteral("/backup/x.cwb"));
    // The chosen file is a .cwb, so the plain open takes the restore's path and makes the same
    // calls as the restore opener after it.
    UI::OpenOpenFileWindow(true, fromWelcome);
    UI::OpenRestoreFileWindow({}, fromWelcome);
    QStringList expected{QStringLiteral("prepare /backup/x.cwb")};
    if (fromWelcome) expected << QStringLiteral("page 0");
    // Appends the list to itself, once for each opener. From the welcome window that gives
    // prepare, page 0, prepare, page 0.
    expected << expected;
    EXPECT_EQ(shell.calls, expected);
    ASSERT_TRUE(shell.main);
    EXPECT_EQ(shell.main->DatabaseFile(), QStringLiteral("/data/open.cwd"));
  }
}

TEST_F(OpenersTest, thePendingCloudSignInBecomesCurrentOnlyWhenTheCopyOpens) {
  for (bool opens : {false, true}) {
    SCOPED_TRACE(opens);
    // Set afresh in each round, since the round that opens the file moves these values.
    host.state.CloudSignedIn = false;
    host.state.CloudSignedInTemp = true;
    host.state.CloudUsernameTemp = QStringLiteral("anna");
    host.state.CloudPasswordTemp = QStringLiteral("s3cret");
    shell.calls.clear();
    shell.open = [opens](const QString& path) { return opens ? FakeShell::named(path) : nullptr; };
    answer(QStringLiteral("/cloud/anna.cwd"));
    UI::OpenOpenFileWindow(true, false);
    // The pending password is handed to the open in both rounds, before it is known whether the
    // file opens.
    EXPECT_TRUE(shell.calls.contains(QStringLiteral("open /cloud/anna.cwd with 's3cret'")));
    EXPECT_EQ(host.state.CloudSignedIn, opens);
    // On success the pending flag goes down as the current one goes up; on failure the sign-in
    // stays pending with its name.
    EXPECT_EQ(host.state.CloudSignedInTemp, !opens);
    if (opens) {
      EXPECT_EQ(host.state.CloudUsername, QStringLiteral("anna"));
      EXPECT_EQ(host.state.CloudPassword, QStringLiteral("s3cret"));
      EXPECT_TRUE(host.state.CloudUsernameTemp.isEmpty());
      EXPECT_TRUE(host.state.CloudPasswordTemp.isEmpty());
    } else {
      EXPECT_EQ(host.state.CloudUsernameTemp, QStringLiteral("anna"));
    }
  }
}

TEST_F(OpenersTest, aGivenBackupIsRestoredWithoutTheChooser) {
  // Would cancel any chooser that appeared, and the restore below could then not run to its end.
  answer({});
  UI::OpenRestoreFileWindow(QStringLiteral("/backup/x.cwb"), false);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(shell.calls,
            (QStringList{QStringLiteral("prepare /backup/x.cwb"), QStringLiteral("reset"),
                         QStringLiteral("restore /backup/x.cwb"), QStringLiteral("initiate")}));
}

TEST_F(OpenersTest, aFinishedWizardsFileIsOpenedAgainByItsPath) {
  QWidget mainWindow;
  mainWindow.show();
  // A real widget, so that the handler can see it hidden while the welcome window is up.
  shell.mainWindow = &mainWindow;
  UI::ScopedModalHandler h([&](QWidget* w) {
    auto* welcome = qobject_cast<FakeWelcome*>(w);
    ASSERT_TRUE(welcome);
    EXPECT_TRUE(welcome->wizardShown);
    EXPECT_FALSE(mainWindow.isVisible());
    // Set while the window is open, as a finished wizard would leave it; the opener takes the path
    // to open from here.
    shell.main = FakeShell::named(QStringLiteral("/data/Family.cwd"));  // the wizard's file step
    welcome->ok = true;
    welcome->close();
  });
  UI::OpenWizardWindow(nullptr);
  // A single reset, although the wizard has made a file since: with no window given it belongs to
  // the start of the wizard, and the finished file is then opened by its path.
  EXPECT_EQ(shell.calls,
            (QStringList{QStringLiteral("reset"), QStringLiteral("open /data/Family.cwd with ''"),
                         QStringLiteral("initiate")}));
}

TEST_F(OpenersTest, aWizardLeftWithoutAFileDoesNothingFurther) {
  // Lives on the stack and is read after the opener returns, so the opener must leave a given
  // window's lifetime to its caller.
  FakeWelcome given;
  UI::ScopedModalHandler h([&](QWidget* w) { w->close(); });
  UI::OpenWizardWindow(&given);
  EXPECT_TRUE(given.wizardShown);
  EXPECT_TRUE(shell.calls.isEmpty()) << "a given welcome window needs no reset";
}

TEST_F(OpenersTest, aNewFileWithTheResetRefusedAsksForTheStartPage) {
  // No modal handler is installed in this test: a refused reset has to end the opener before any
  // window is shown.
  shell.resetAnswer = false;
  UI::OpenWizardWindow(nullptr);
  EXPECT_EQ(shell.calls, (QStringList{QStringLiteral("reset"), QStringLiteral("page 0")}));
}

}  // namespace

#include "OpenersTest.moc"
