// The launch: the open event's forced light appearance, the start-up work, and the document
// events that start the application once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStyle>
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
  QString prefsFile() { return QDir(appDataFolder()).filePath("Coinwick Prefs"); }
  QString log() { return Data::GetLogFolder(); }
};

TEST_F(AppStartupTest, initializeOnAFreshMachinePreparesEverythingWithoutAnError) {
  int workers = 0;
  a().CreateReportWorkers = [&] { ++workers; };
  writeFile(QDir(log()).filePath("Expenses Chart.png"));
  a().Initialize();
  a().CreateReportWorkers = nullptr;

  EXPECT_TRUE(prompts->errors().isEmpty());
  ASSERT_TRUE(a().ReportStagingDB && a().ReportStagingDB->IsConnected());
  ASSERT_TRUE(a().ReferenceDB && a().ReferenceDB->IsConnected());
  EXPECT_EQ(QFileInfo(a().ReportStagingDB->DatabaseFile()).absolutePath(),
            QDir(log()).absolutePath());
  EXPECT_GT(a().ReferenceDB->SelectValue("SELECT count(*) FROM Calendar").toInt(), 100000);
  EXPECT_FALSE(QFileInfo::exists(QDir(log()).filePath("Expenses Chart.png")));
  EXPECT_TRUE(a().PSetup != nullptr);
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

TEST_F(AppStartupTest, aStagingDatabaseThatCannotBeMadeIsOneClearError) {
  writeFile(QDir(log()).filePath("ReportStaging.sqlite/blocker"));
  a().Initialize();
  ASSERT_EQ(prompts->errors().size(), 1);
  const auto e = prompts->errors().first().errorRequest;
  EXPECT_TRUE(e.message.contains("report staging database ReportStaging.sqlite"))
      << e.message.toStdString();
  EXPECT_EQ(e.method, QStringLiteral("App.Initialize"));
  // The reference database is prepared all the same.
  EXPECT_TRUE(a().ReferenceDB->IsConnected());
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

// The first document event starts the application, once per run: this test is the one that
// may start it.
TEST_F(AppStartupTest, theFirstDocumentEventStartsTheApplicationAndLaterOnesDoNothing) {
  a().ClosingForUpdate = true;
  a().Event_NewDocument();
  EXPECT_FALSE(a().mInitialized);
  a().ClosingForUpdate = false;

  const QString file = makeDataFile("Home.cwd");
  bool splashSeen = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<SplashWindow*>(w) && w->isVisible()) splashSeen = true;
  });
  probe.start(50);
  a().Event_OpenDocument(file);
  probe.stop();

  EXPECT_TRUE(splashSeen);
  EXPECT_TRUE(a().mInitialized);
  EXPECT_TRUE(prompts->errors().isEmpty());
  EXPECT_TRUE(a().ReportStagingDB && a().ReportStagingDB->IsConnected());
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

}  // namespace
