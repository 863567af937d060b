// The launch: the open event's forced light appearance, the start-up work, and the document
// events that start the application once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "app/Appearance.h"
#include "app/CalculatorShell.h"
#include "app/MainWindowBase.h"
#include "app/ReportDatabases.h"
#include "app/windows/SplashWindow.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

class AppStartupTest : public AppTest::AppFixture {
 protected:
  void TearDown() override {
    a().PreferencesLoaded = false;
    AppTest::AppFixture::TearDown();
  }
  QString prefsFile() { return QDir(appDataFolder()).filePath("Coinwick Prefs"); }
  QString log() { return Data::GetLogFolder(); }
  QByteArray prefsBytes() {
    QFile f(prefsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A first run in which the user changes settings and quits: the preferences file as the
  // program leaves it.
  QByteArray runOnceChangingSettings() {
    a().mInitialized = false;
    a().Event_NewDocument();
    Preferences::TextSize = 2;
    Preferences::ForceLightAppearance = false;
    Preferences::StandardCheckDateLeft = 401;
    quit();
    Preferences::ResetAllToDefaults();
    a().PreferencesLoaded = false;
    return prefsBytes();
  }
  // Starts the application as its first document event does, the user trying to close the
  // splash the moment it shows (its close, Escape); answers whether the splash was seen.
  bool startClosingTheSplashAtOnce() {
    a().mInitialized = false;
    bool seen = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<SplashWindow*>(w) || !w->isVisible()) continue;
        seen = true;
        w->close();
        QTest::keyClick(w, Qt::Key_Escape);
      }
    });
    closer.start(0);
    a().Event_NewDocument();
    return seen;
  }
  // Closes the last main window, as quitting does.
  void quit() {
    ASSERT_EQ(a().MainWindows.size(), 1);
    QPointer<MainWindowBase> window = a().MainWindows.first();
    window->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
  }
};

TEST_F(AppStartupTest, initializeOnAFreshMachinePreparesEverythingWithoutAnError) {
  int workers = 0;
  a().CreateReportWorkers = [&] { ++workers; };
  writeFile(QDir(log()).filePath("Expenses Chart.png"));
  a().Initialize();
  a().CreateReportWorkers = nullptr;

  EXPECT_TRUE(prompts->errors().isEmpty());
  ASSERT_TRUE(a().ReportStaging() && a().ReportStaging()->IsConnected());
  ASSERT_TRUE(a().Reference() && a().Reference()->IsConnected());
  EXPECT_EQ(QFileInfo(a().ReportStaging()->DatabaseFile()).absolutePath(),
            QDir(log()).absolutePath());
  EXPECT_GT(a().Reference()->SelectValue("SELECT count(*) FROM Calendar").toInt(), 100000);
  EXPECT_FALSE(QFileInfo::exists(QDir(log()).filePath("Expenses Chart.png")));
  EXPECT_TRUE(a().PSetup != nullptr);
  // Its printer is made at its first use, and a choice made on it stays for the later ones.
  QPrinter* printer = a().PSetup.get();
  ASSERT_NE(printer, nullptr);
  printer->setPageOrientation(QPageLayout::Landscape);
  EXPECT_EQ(a().PSetup.get(), printer);
  EXPECT_EQ(a().PSetup->pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_TRUE(a().CalcShell != nullptr);
  EXPECT_EQ(workers, 1);
  EXPECT_EQ(Preferences::StandardCheckDateLeft, 386);
  EXPECT_EQ(Preferences::StandardCheckStubCategoryTop2, 80);
  EXPECT_DOUBLE_EQ(Preferences::StandardCheckBottomMargin, 45.36);
  EXPECT_EQ(Preferences::DataFolder, QDir::toNativeSeparators(Data::GetDefaultDataFolder()));
  EXPECT_EQ(Preferences::BackupFolder, QDir::toNativeSeparators(Data::GetDefaultBackupFolder()));
}

TEST_F(AppStartupTest, storedPreferencesOverrideTheFactoryValuesAndEarlierEditionsCarryOver) {
  // The 2023 edition's preferences and data, this edition's first start.
  const QString old = QDir(tempPath("appdata")).filePath(Data::EditionIdentifier(2023));
  writeFile(QDir(old).filePath("Coinwick Prefs"), "StandardCheckDateLeft=400\n");
  writeFile(QDir(old).filePath("data/Home.cwd"));
  a().Initialize();
  EXPECT_EQ(Preferences::StandardCheckDateLeft, 400);
  EXPECT_EQ(Preferences::StandardCheckDateTop, 62);
  EXPECT_TRUE(QFileInfo::exists(QDir(Data::GetDefaultDataFolder()).filePath("Home.cwd")));
  EXPECT_TRUE(prompts->errors().isEmpty());
}

TEST_F(AppStartupTest, theReportDatabasesAreMadeKeyedAtTheirFirstUseNotAtTheStart) {
  // What the previous run left in the log folder, a report's rows among it.
  writeFile(QDir(log()).filePath("ReportStaging.sqlite"), "rows of the previous run");
  writeFile(QDir(log()).filePath("Reference.sqlite"), "altered by the user");
  const qint64 opened = Platform::SQLiteDatabase::connectionsOpened();
  a().Initialize();
  EXPECT_TRUE(prompts->errors().isEmpty());
  // Nothing of the previous run is left, and neither database is open yet: the reference
  // database is the bundle's fresh copy, a plain file until it is first read.
  EXPECT_FALSE(QFileInfo::exists(QDir(log()).filePath("ReportStaging.sqlite")));
  EXPECT_EQ(QFileInfo(QDir(log()).filePath("Reference.sqlite")).size(),
            QFileInfo(QDir(App::BundleResourcesFolder()).filePath("Reference.sqlite")).size());
  EXPECT_FALSE(a().ReportStagingDB);
  EXPECT_FALSE(a().ReferenceDB);
  EXPECT_EQ(Platform::SQLiteDatabase::connectionsOpened(), opened);

  // The first report asks for the staging database: made then, keyed, with its tables, and
  // the same one for every later report.
  Platform::SQLiteDatabase* staging = a().ReportStaging();
  ASSERT_TRUE(staging && staging->IsConnected());
  EXPECT_EQ(staging->SelectValue("SELECT count(*) FROM NetWorth").toInt(), 0);
  EXPECT_FALSE(staging->Error());
  EXPECT_EQ(a().ReportStaging(), staging);
  Platform::SQLiteDatabase withoutKey;
  withoutKey.setDatabaseFile(staging->DatabaseFile());
  EXPECT_FALSE(withoutKey.Connect());
  // The reference calendar is not made for it, only when it is read.
  EXPECT_FALSE(a().ReferenceDB);
  ASSERT_TRUE(a().Reference() && a().Reference()->IsConnected());
  EXPECT_GT(a().Reference()->SelectValue("SELECT count(*) FROM Calendar").toInt(), 100000);
  EXPECT_TRUE(prompts->errors().isEmpty());
}

TEST_F(AppStartupTest, aStagingDatabaseThatCannotBeMadeIsOneClearErrorAtTheFirstReport) {
  writeFile(QDir(log()).filePath("ReportStaging.sqlite/blocker"));
  a().Initialize();
  EXPECT_TRUE(prompts->errors().isEmpty());
  // The report finds a database that fails cleanly; a second report shows no second error.
  ASSERT_TRUE(a().ReportStaging());
  EXPECT_FALSE(a().ReportStaging()->IsConnected());
  ASSERT_EQ(prompts->errors().size(), 1);
  const auto e = prompts->errors().first().errorRequest;
  EXPECT_TRUE(e.message.contains("report staging database ReportStaging.sqlite"))
      << e.message.toStdString();
  EXPECT_EQ(e.method, QStringLiteral("App.ReportStaging"));
  // The reference database is prepared all the same.
  EXPECT_TRUE(a().Reference()->IsConnected());
  EXPECT_EQ(prompts->errors().size(), 1);
}

TEST_F(AppStartupTest, theOpenEventForcesTheLightAppearanceUnlessTurnedOff) {
  writeFile(prefsFile(), "ForceLightAppearance=false\n");
  a().Event_Open();
  EXPECT_FALSE(Preferences::ForceLightAppearance);

  QFile::remove(prefsFile());
  Preferences::ForceLightAppearance = true;
  a().Event_Open();
  EXPECT_TRUE(Preferences::ForceLightAppearance);
  EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
  EXPECT_FALSE(a().IsBlackMode());

  modAppAppearance::setmacOSAppAppearance(modAppAppearance::kDark);
  EXPECT_TRUE(a().IsBlackMode());
  modAppAppearance::setmacOSAppAppearance(modAppAppearance::kLight);
  EXPECT_FALSE(a().IsBlackMode());
  EXPECT_TRUE(modAppAppearance::IsDarkModeSupported());
}

TEST_F(AppStartupTest, theForcedLightAppearanceReadsTheStoredTextWithoutRegardToCase) {
  struct Case {
    const char* stored;
    bool forced;
  };
  const Case cases[] = {{"True", true},   {"true", true},   {"TRUE", true}, {"False", false},
                        {"false", false}, {"FALSE", false}, {"", true}};
  for (const Case& c : cases) {
    writeFile(prefsFile(), QByteArray("ForceLightAppearance=") + c.stored + "\n");
    Preferences::ForceLightAppearance = !c.forced;
    if (!*c.stored) Preferences::ForceLightAppearance = true;
    a().Event_Open();
    EXPECT_EQ(Preferences::ForceLightAppearance, c.forced) << c.stored;
  }

  // What the program itself writes reads back at the next start.
  for (bool forced : {false, true, false}) {
    Preferences::ForceLightAppearance = forced;
    Preferences::SaveOptions();
    Preferences::ForceLightAppearance = !forced;
    a().Event_Open();
    EXPECT_EQ(Preferences::ForceLightAppearance, forced) << prefsBytes().toStdString();
  }
}

TEST_F(AppStartupTest, aSplashClosedAtOnceSkipsNothingAndQuittingKeepsThePreferences) {
  const QByteArray before = runOnceChangingSettings();
  ASSERT_TRUE(before.contains("TextSize=2\n")) << before.toStdString();

  EXPECT_TRUE(startClosingTheSplashAtOnce());
  // The start-up work ran all the same: staging database, preferences, calculator shell.
  EXPECT_TRUE(a().ReportStaging() && a().ReportStaging()->IsConnected());
  EXPECT_TRUE(a().CalcShell != nullptr);
  EXPECT_TRUE(a().PreferencesLoaded);
  EXPECT_EQ(Preferences::TextSize, 2);
  EXPECT_EQ(Preferences::StandardCheckDateLeft, 401);
  ASSERT_EQ(a().MainWindows.size(), 1);
  EXPECT_TRUE(a().MainWindows.first()->isVisible());

  quit();
  EXPECT_EQ(prefsBytes().toStdString(), before.toStdString());

  // Started again: the settings are still the user's.
  Preferences::ResetAllToDefaults();
  a().PreferencesLoaded = false;
  startClosingTheSplashAtOnce();
  EXPECT_EQ(Preferences::TextSize, 2);
  EXPECT_FALSE(Preferences::ForceLightAppearance);
  quit();
  EXPECT_EQ(prefsBytes().toStdString(), before.toStdString());
}

// The start-up work begins as soon as the splash is drawn, without waiting out its timer (here
// an hour long; a watchdog ends a wait for it); a splash that is never drawn still runs the work
// when its timer fires. Either way the work runs once and the splash closes.
TEST_F(AppStartupTest, theStartUpWorkBeginsOnceTheSplashIsDrawn) {
  const struct {
    const char* name;
    bool drawn;
    int timerMs;
  } cases[] = {{"a splash on the screen", true, 3600 * 1000}, {"a splash never drawn", false, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int workers = 0;
    a().CreateReportWorkers = [&] { ++workers; };
    a().PreferencesLoaded = false;
    SplashWindow splash;
    splash.tmrSplash->setInterval(c.timerMs);
    splash.setUpdatesEnabled(c.drawn);
    bool waitedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      waitedOut = true;
      splash.tmrSplash->start(0);
    });
    watchdog.start(60000);
    splash.Display();
    watchdog.stop();
    a().CreateReportWorkers = nullptr;
    EXPECT_FALSE(waitedOut);
    EXPECT_TRUE(a().PreferencesLoaded);
    EXPECT_EQ(workers, 1);
    EXPECT_FALSE(splash.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(workers, 1);
  }
}

TEST_F(AppStartupTest, aRunThatNeverReadThePreferencesNeverWritesThem) {
  const QByteArray before = runOnceChangingSettings();
  // No start-up work ran (it failed before reading the file): the factory values are in memory.
  a().PreferencesLoaded = false;
  auto* window = new MainWindowBase();
  a().MainWindows.append(window);
  a().MainWindowPointer = window;
  window->show();
  quit();
  EXPECT_EQ(prefsBytes().toStdString(), before.toStdString());
}

// The first document event starts the application, once per run (each test here begins a run
// of its own).
TEST_F(AppStartupTest, theFirstDocumentEventStartsTheApplicationAndLaterOnesDoNothing) {
  a().mInitialized = false;
  a().ClosingForUpdate = true;
  a().Event_NewDocument();
  EXPECT_FALSE(a().mInitialized);
  a().ClosingForUpdate = false;

  const QString file = makeDataFile("Home.cwd");
  // The splash stays only as long as the start-up work: its showing is seen as it happens.
  struct ShowWatch : QObject {
    bool seen = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && qobject_cast<SplashWindow*>(o)) seen = true;
      return false;
    }
  } probe;
  qApp->installEventFilter(&probe);
  a().Event_OpenDocument(file);
  qApp->removeEventFilter(&probe);
  const bool splashSeen = probe.seen;

  EXPECT_TRUE(splashSeen);
  EXPECT_TRUE(a().mInitialized);
  EXPECT_TRUE(prompts->errors().isEmpty());
  EXPECT_TRUE(a().ReportStaging() && a().ReportStaging()->IsConnected());
  EXPECT_EQ(a().InitialFilename, QDir::toNativeSeparators(file));
  ASSERT_EQ(a().MainWindows.size(), 1);
  EXPECT_EQ(a().MainWindowPointer, a().MainWindows.first());
  ASSERT_TRUE(a().MainDatabase);
  EXPECT_EQ(QFileInfo(a().MainDatabase->DatabaseFile()).fileName(), QStringLiteral("Home.cwd"));
  EXPECT_TRUE(a().MainWindowPointer->isVisible());
  EXPECT_EQ(a().MainWindowPointer->CurrentPage, 7);

  // A second file, or a new document, while running: nothing happens.
  a().Event_OpenDocument(makeDataFile("Other.cwd"));
  a().Event_NewDocument();
  EXPECT_EQ(a().MainWindows.size(), 1);
  EXPECT_EQ(QFileInfo(a().MainDatabase->DatabaseFile()).fileName(), QStringLiteral("Home.cwd"));
}

// A name handed to the start (the command line, the system's open event) that is no regular file
// is refused in the words File > Open gives, and the program starts on its welcome page.
TEST_F(AppStartupTest, aStartingNameThatIsNoRegularFileIsSaidAsFileOpenSaysIt) {
  const QString file = makeDataFile("Home.cwd");
  const QString pipe = tempPath("Fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString folder = tempPath("y.cwd");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString toFile = tempPath("l.cwd"), toPipe = tempPath("p.cwd");
  ASSERT_TRUE(QFile::link(file, toFile));
  ASSERT_EQ(::symlink(QFile::encodeName(pipe).constData(), QFile::encodeName(toPipe).constData()),
            0);
  const QString link =
      QStringLiteral("is a symbolic link, not a regular file: open the file it points to.");
  const struct {
    QString path, said;
  } cases[] = {
      {folder,
       QStringLiteral("\u201Cy.cwd\u201D cannot be opened.\n\n\u201Cy.cwd\u201D is a folder, "
                      "not a regular file, and was left as it is.")},
      {toFile, QStringLiteral("\u201Cl.cwd\u201D cannot be opened.\n\n\u201Cl.cwd\u201D ") + link},
      {toPipe, QStringLiteral("\u201Cp.cwd\u201D cannot be opened.\n\n\u201Cp.cwd\u201D ") + link},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    a().mInitialized = false;
    prompts->asked.clear();
    a().Event_OpenDocument(c.path);
    EXPECT_FALSE(a().MainDatabase);
    EXPECT_TRUE(prompts->errors().isEmpty());
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0].text.toStdString(), c.said.toStdString());
    quit();
    a().InitialFilename.clear();
  }
}

}  // namespace
