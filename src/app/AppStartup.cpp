// The launch: the open event, the document events that start the application once, and the
// start-up work the splash window runs.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/App.h"
#include "app/Appearance.h"
#include "app/CalculatorShell.h"
#include "app/MainWindowBase.h"
#include "app/ReportDatabases.h"
#include "app/StartupSteps.h"
#include "app/windows/SplashWindow.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/ValueText.h"
#include "platform/services/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {
QString gBundleResourcesOverride;
}

QString App::BundleResourcesFolder() {
  if (!gBundleResourcesOverride.isEmpty()) return gBundleResourcesOverride;
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

void App::setBundleResourcesFolderOverride(const QString& folder) {
  gBundleResourcesOverride = folder;
}

void App::Event_Open() {
  if (EnableMenuItems) EnableMenuItems();
  const QString stored = Preferences::LoadPref(QStringLiteral("ForceLightAppearance"));
  // The program itself writes "True": booleans read without regard to case.
  if (!stored.isEmpty())
    Preferences::ForceLightAppearance =
        Preferences::ValueText::booleanValue(stored).value_or(false);
  if (Preferences::ForceLightAppearance)
    modAppAppearance::setmacOSAppAppearance(modAppAppearance::kLight);
}

void App::Event_NewDocument() { handleDocumentEvent(nullptr); }

void App::Event_OpenDocument(const QString& item) { handleDocumentEvent(&item); }

void App::handleDocumentEvent(const QString* item) {
  if (mInitialized || ClosingForUpdate) return;
  mInitialized = true;
  {
    SplashWindow splash;
    splash.Display();
  }
  // A data file and a backup alike: the main window's set-up decides what to do with it.
  if (item) InitialFilename = QDir::toNativeSeparators(QFileInfo(*item).absoluteFilePath());
  MainWindowBase* window = NewMainWindow();
  MainWindowPointer = window;
  MainWindows.append(window);
  window->InitiateWindow();
}

Platform::SQLiteDatabase* App::ReportStaging() {
  if (!ReportStagingDB && mPendingReportDatabases.staging) {
    mPendingReportDatabases.staging = false;
    ReportDatabases::Failure failure;
    ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
        mPendingReportDatabases.logFolder, mPendingReportDatabases.key, &failure);
    if (failure.failed())
      ShowError(failure.message, failure.code, QStringLiteral("App.ReportStaging"));
  }
  return ReportStagingDB.get();
}

Platform::SQLiteDatabase* App::Reference() {
  if (!ReferenceDB && mPendingReportDatabases.reference) {
    mPendingReportDatabases.reference = false;
    ReportDatabases::Failure failure;
    ReferenceDB = ReportDatabases::OpenReferenceDatabase(mPendingReportDatabases.logFolder,
                                                         mPendingReportDatabases.key, &failure);
    if (failure.failed()) ShowError(failure.message, failure.code, QStringLiteral("App.Reference"));
  }
  return ReferenceDB.get();
}

void App::PrepareReportDatabasesAtFirstUse(const QString& logFolder, const QString& key) {
  ReportDatabases::CloseStagingDatabase(ReportStagingDB);
  ReferenceDB.reset();
  const bool armed = !logFolder.isEmpty();
  if (armed)
    ReportDatabases::RemoveDatabaseFile(
        QDir(logFolder).filePath(ReportDatabases::StagingFileName()));
  // The reference copy is made now, as a plain file: a bundle without it is said at the start.
  bool copied = false;
  if (armed) {
    ReportDatabases::Failure failure;
    copied = ReportDatabases::CopyReferenceDatabase(BundleResourcesFolder(), logFolder, &failure);
    if (failure.failed())
      ShowError(failure.message, failure.code, QStringLiteral("App.Initialize"));
  }
  mPendingReportDatabases = {logFolder, key, armed, copied};
}

void App::Initialize() {
  // 1, 2: factory check layout and default folders, which the stored preferences override.
  Preferences::SetFactoryCheckLayout();
  Preferences::BackupFolder = QDir::toNativeSeparators(Data::GetDefaultBackupFolder());
  Preferences::DataFolder = QDir::toNativeSeparators(Data::GetDefaultDataFolder());

  // 3, 4: the first start of this edition takes over an earlier edition's files.
  const QStringList earlier = StartupSteps::EarlierEditionFolders();
  StartupSteps::CarryOverPreferences(Data::GetAppDataFolder(), earlier);
  StartupSteps::CarryOverDataFiles(Data::GetDataFolder(), earlier);

  // 5: the preferences.
  Preferences::LoadOptions();
  Preferences::LoadAdvancedOptions();
  PreferencesLoaded = true;

  // 6: the calculator shell.
  if (!CalcShell) {
    CalcShell = new CalculatorShell(this);
    connect(CalcShell, &CalculatorShell::Completed, this, &App::CalcCompleted);
  }

  // 7, 8: the staging and reference databases in the log folder. The previous run's files go
  // now, so no copy of its report rows outlives the start; the databases themselves are made at
  // their first use, which keeps a run without reports from starting their encryption.
  const QString logFolder = Data::GetLogFolder();
  if (logFolder.isEmpty())
    throw Platform::RuntimeException(
        QStringLiteral("The log folder of the application-data folder cannot be obtained."));
  PrepareReportDatabasesAtFirstUse(logFolder, ReportDatabases::RunTimeKey());

  // 9: what the previous run left.
  StartupSteps::DeleteLeftovers(logFolder);

  // 10, 11: the printer setup and the report workers.
  PSetup = PrinterSetup::AtFirstUse();
  if (CreateReportWorkers) CreateReportWorkers();

  // 12, 13: the share prompt when it is due, and a quiet update check at every start, which
  // must not hold the splash while the server takes its time.
  CheckShowShare();
  CheckUpdateInBackground();
}
