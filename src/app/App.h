// The application object: the open data file, the main windows, the staging and reference
// databases and the rest of the state that belongs to the running program; its launch and
// document events, the start-up work, appearance, error reporting, versions, the reset and
// Save command, the Tools commands and the cash-register sound.
#pragma once

#include <QApplication>
#include <QDate>
#include <QList>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>

#include "app/menus/AppMenus.h"
#include "data/CWDatabase.h"
#include "platform/services/Host.h"
#include "platform/services/MainWindows.h"

class AppPrompts;
class AppUiShell;
class CalculatorShell;
class MainWindowBase;
class QPrinter;
class QWidget;

namespace Platform {
class SQLiteDatabase;
}

// The page setup of a run, held as a printer. Made at the start; the platform's printer behind
// it at its first use, since making one loads the system's printing libraries (some 3.5 MiB of
// the program's memory) that a run which never prints does not need. Its defaults are the
// platform's either way.
class PrinterSetup {
 public:
  PrinterSetup();
  PrinterSetup(PrinterSetup&&) noexcept;
  PrinterSetup& operator=(PrinterSetup&&) noexcept;
  ~PrinterSetup();
  // A setup whose printer is made when it is first used.
  static PrinterSetup AtFirstUse();
  // This printer as the setup.
  PrinterSetup& operator=(std::unique_ptr<QPrinter> printer) noexcept;
  // No setup.
  void reset() noexcept;

  explicit operator bool() const { return mPending || mPrinter; }
  friend bool operator==(const PrinterSetup& s, std::nullptr_t) { return !s; }
  // The printer, made now if it was not yet; null for no setup.
  QPrinter* get();
  QPrinter* operator->() { return get(); }
  QPrinter& operator*() { return *get(); }

 private:
  std::unique_ptr<QPrinter> mPrinter;
  bool mPending = false;
};

class App : public QApplication, public Platform::AppState, public Platform::Host {
  Q_OBJECT

 public:
  App(int& argc, char** argv);
  ~App() override;

  // ---- State ----------------------------------------------------------------------------------

  // The open data file, or null while none is open.
  std::shared_ptr<Data::CWDatabase> MainDatabase;
  // The current main window; never left on a closed one (see ResetApp and MainWindowBase).
  QPointer<MainWindowBase> MainWindowPointer;
  // The open main windows, first to last. Iterate over a copy: closing one removes it.
  QList<QPointer<MainWindowBase>> MainWindows;
  // Set by the first document event; from then on document events do nothing.
  bool mInitialized = false;
  // The report staging and reference databases. Initialize only clears the previous run's
  // files; each is prepared at its first use (ReportStaging, Reference), so a run that makes no
  // report never starts their encryption. Null until then (or set directly by a caller).
  std::unique_ptr<Platform::SQLiteDatabase> ReportStagingDB;
  std::unique_ptr<Platform::SQLiteDatabase> ReferenceDB;
  // The database itself, prepared now when Initialize has run and it is not yet (a failure is
  // shown once, and the database then fails its statements cleanly); null before Initialize.
  Platform::SQLiteDatabase* ReportStaging();
  Platform::SQLiteDatabase* Reference();
  // Both to be made in `logFolder` with `key` when first asked for (Initialize's step), the
  // previous run's files deleted now; an empty folder: neither is made. The ones made before
  // are closed.
  void PrepareReportDatabasesAtFirstUse(const QString& logFolder, const QString& key);
  // The page setup of this run.
  PrinterSetup PSetup;
  // Starts the calculator without waiting; reports through CalcCompleted.
  CalculatorShell* CalcShell = nullptr;

  QString ConnectUsername;
  QString ConnectPassword;
  qint64 LastAccountID = 0;
  qint64 LastAddedTransactionID = 0;
  qint64 LastEditedTransactionID = 0;
  QDate LastTransactionDate;
  qint64 LastAddedCategoryID = -1;
  // The reminder the reminder editor recorded last as new.
  qint64 LastAddedReminderID = -1;
  qint64 LastParentCategoryID = -1;
  qint64 LastReminderAccountID = -1;
  qint64 LastCheckPreset = 0;
  QString LastProcessAutoRecordReminders;
  QList<qint64> LastDeletedTransactionAccounts;
  // One-shot: the next transaction form opens its split editor at once.
  bool SplitTransaction = false;
  QPointer<QWidget> AttachmentWindowPointer;
  QPointer<QWidget> winScanMacPointer;

  // ---- Launch and document events -------------------------------------------------------------

  // Once at launch, before any document event: menus, and the forced light appearance.
  void Event_Open();
  // The first document event starts the application (splash, Initialize, first main window);
  // any later one does nothing. On this platform the file named on the command line, or a
  // second start's file, arrives as the open-document event.
  void Event_NewDocument();
  void Event_OpenDocument(const QString& item);
  void Event_Activate() {}
  void Event_Deactivate() {}
  void Event_Close() {}

  // The start-up work, run by the splash window.
  void Initialize();
  // Set once the start-up work has read the preferences file. A run that never read it never
  // writes it, so the user's settings are not replaced by the factory values.
  bool PreferencesLoaded = false;
  // The folder "Resources" beside the executable's folder: the reference database and the
  // sound. Tests point it elsewhere.
  static QString BundleResourcesFolder();
  static void setBundleResourcesFolderOverride(const QString& folder);
  // Creates the report worker threads (start-up step); the report subsystem installs it, since
  // it lives above this library.
  std::function<void()> CreateReportWorkers;
  // Runs the menu-enabling pass; the menu bar installs it.
  std::function<void()> EnableMenuItems;

  // ---- Appearance -----------------------------------------------------------------------------

  // The application is drawn dark: the palette's window colour is dark.
  bool IsBlackMode() const;
  // The appearance changed while running: the current main window takes the new colours and
  // shows the overview page.
  void Event_AppearanceChanged();

  // ---- Errors ---------------------------------------------------------------------------------

  // Shows the error window with the message and code and waits until it is closed.
  void ShowError(const QString& message, qint64 code, const QString& where) override;
  // Reports an exception no handler caught; always true, so the application goes on.
  bool Event_UnhandledException(const std::exception* error);
  // The report text of an error, line by line.
  QString BuildErrorReport(const QString& message, qint64 code, const QString& where) const;

  // ---- Versions -------------------------------------------------------------------------------

  QString GetVersion() const;
  QString GetOSVersion() const;

  // ---- Reset, Save ----------------------------------------------------------------------------

  // Back to no open data file: cloud copy written back (unless skipped), automatic backup,
  // other windows closed, file closed, sign-ins and caches cleared, the first main window on
  // its empty page. False when the cloud copy failed or a window stayed open.
  bool ResetApp(bool skipCloudSync);
  // File > Save: writes a cloud copy back and refreshes the current main window.
  void FileSaveHandler();
  bool ShouldHideDirectConnect() const { return true; }
  // How long Save shows the wait cursor for a local file; tests shorten it.
  int mSavePauseMs = 1000;

  // ---- Quitting -------------------------------------------------------------------------------

  // The one way the application quits: every window is offered its close, the other windows
  // first (front to back), then the current main window, whose closing stores the settings and
  // resets the application, then any main window left. The first window that refuses ends the
  // quit with the rest still open. True when the application quits.
  bool Quit();
  // True while Quit offers the windows their close: a main window closing then runs the last
  // window's path whatever the number of workspaces.
  bool Quitting() const { return mQuitting; }
  // True while the application ends: its quit runs, or its last main window closes (and may
  // still be writing a cloud copy back). A later start then waits for this process to end.
  bool Ending() const { return mQuitting || mEndingDepth > 0; }
  // Marks the closing of the last main window for as long as it lives.
  class EndingScope {
   public:
    explicit EndingScope(App& a) : mApp(a) { ++mApp.mEndingDepth; }
    ~EndingScope() { --mApp.mEndingDepth; }
    EndingScope(const EndingScope&) = delete;
    EndingScope& operator=(const EndingScope&) = delete;

   private:
    App& mApp;
  };

  // ---- Tools ----------------------------------------------------------------------------------

  void HandleToolsCalculator();
  void HandleToolsCategories();
  void HandleToolsNotes();
  void HandleToolsOptions();
  void HandleToolsPayees();
  void HandleToolsSavedReports();
  // The calculator's start ended: a failure is reported.
  void CalcCompleted(CalculatorShell* shell);
  // The tool windows (CategoriesWindow, PayeesWindow, PreferencesWindow, SavedReportsWindow)
  // live in libraries above this one: each registers its opener in the window openers'
  // registry under its class name.

  // ---- Sound ----------------------------------------------------------------------------------

  // Plays the cash-register sound when sounds are on; never reports anything.
  void PlayCashRegisterSound();

  // ---- Framework ------------------------------------------------------------------------------

  bool notify(QObject* receiver, QEvent* event) override;

  // Platform::Host
  Platform::AppState& State() override { return *this; }
  Platform::SQLiteDatabase* MainDatabaseHandle() const override { return MainDatabase.get(); }
  QList<QObject*> MainWindowObjects() const override;

  // ---- Menus: the menu bar, the application's enabling step, the menu commands ----------------
  // (src/app/menus/)

  // The application's one menu bar, built on first use.
  Menus::AppMenus mMenus;
  // The main window lives above this library: the program installs how one is made. Without a
  // factory a plain MainWindowBase stands in (the application's own tests).
  std::function<MainWindowBase*()> MainWindowFactory;
  MainWindowBase* NewMainWindow();
  // The application's enabling step, run before a menu opens and before a shortcut is matched.
  void Event_EnableMenuItems();

  // The application's menu handlers, each named after its item; true when handled. Each does
  // nothing when the window or the data file it works on is missing.
  // File and Edit (FileEditCommands.cpp)
  bool _FileNewTransaction_Action();
  bool _FileNewAccount_Action();
  bool _FileNewWorkspace_Action();
  bool _FileNewFile_Action();
  bool _FileOpen_Action();
  bool _FileCloseWindow_Action();
  bool _FileSave_Action();
  bool _FilePageSetup_Action();
  bool _FilePrint_Action();
  bool _FilePrintChecks_Action();
  bool _FileImportOfxQfx_Action();
  bool _FileImportQIF_Action();
  bool _FileImportCSV_Action();
  bool _FileExportQIF_Action();
  bool _FileArchiveAccounts_Action();
  bool _FileBackup_Action();
  bool _FileRestore_Action();
  bool _FilePassword_Action();
  bool _EditFind_Action();
  // The register's sort column (SortCommands.cpp)
  bool _SortColumnDate_Action();
  bool _SortColumnNumber_Action();
  bool _SortColumnPayee_Action();
  bool _SortColumnDebit_Action();
  bool _SortColumnCredit_Action();
  bool _SortColumnCategory_Action();
  bool _SortColumnMemo_Action();
  bool _SortColumnCleared_Action();
  // View (ViewCommands.cpp)
  bool _ViewAllTransactions_Action();
  bool _ViewThisWeeksTransactions_Action();
  bool _ViewThisMonthsTransactions_Action();
  bool _ViewThisYearsTransactions_Action();
  bool _ViewLast12Months_Action();
  bool _ViewCustomDateRange_Action();
  bool _ViewHideClearedTransactions_Action();
  bool _ViewHideReconciledTransactions_Action();
  bool _ViewOnlyDownloaded_Action();
  bool _ViewSortAscending_Action();
  bool _ViewSortDescending_Action();
  bool _ViewColumnOrder_Action();
  bool _ViewHideSidebar_Action();
  bool _ViewHideBalances_Action();
  // Help (HelpCommands.cpp)
  bool _HelpAppHelp_Action();
  bool _HelpSupport_Action();
  bool _HelpMailingList_Action();
  bool _HelpFeedback_Action();
  bool _HelpShareFacebook_Action();
  bool _HelpShareTwitter_Action();
  bool _HelpShareLinkedIn_Action();
  bool _HelpShareEmail_Action();
  bool _HelpSupportFolder_Action();
  bool _HelpSoftwareUpdate_Action(qint64 index);
  bool _HelpAbout_Action();
  // Tools (ToolsMenuCommands.cpp)
  bool _ToolsAccounts_Action();
  bool _ToolsBudgets_Action();
  bool _ToolsReminders_Action();
  bool _ToolsTags_Action();
  bool _ToolsNumberItems_Action();
  bool _ToolsImportFilters_Action();
  bool _ToolsOnlineBillPay_Action();
  bool _ToolsCategories_Action();
  bool _ToolsPayees_Action();
  bool _ToolsNotes_Action();
  bool _ToolsSavedReports_Action();
  bool _ToolsOptions_Action();
  bool _ToolsCalculator_Action();

  // ---- Update check and download, web pages and share prompt, keychain ----------------------
  // (UpdateCheck.cpp, UpdateDownload.cpp, WebPages.cpp, Keychain.cpp)

  // Whether the maker's pages open in the user's language; set by every update check whose
  // request succeeded.
  bool TranslateURLs = false;
  // Set just before the application quits to start the update installer.
  bool ClosingForUpdate = false;

  // Asks the update server (forced, or at most once per calendar day), offers a newer release;
  // showResult also reports "up to date" and failed requests. Does nothing without an update host.
  void CheckUpdate(bool showResult, bool force);
  // The start-up's check: a quiet, forced check whose request never holds up the start; its
  // answer is handled when it comes (an offer of a newer release, nothing otherwise).
  void CheckUpdateInBackground();

  // The language code of the running localization ("en" in English); with a language, that
  // localization's code.
  QString kLanguage(const QString& language = {}) const;
  // The two language rules for the maker's addresses: the language as first path segment, or
  // as a "lang" query parameter.
  QString TranslateURL(const QString& address) const;
  QString TranslateURL2(const QString& address) const;
  // The maker's pages in the default browser; nothing happens without the web-site address.
  void OpenAddingTransfers();
  void OpenFeedback();
  void OpenForgotPassword();
  void OpenHelpManual(qint64 page);
  void OpenMailingList();
  void OpenMicrosoftMoneyImport();
  void OpenReminderOptions();
  void OpenSupport();
  // Share messages: a new mail, or the networks' share pages.
  void OpenShareEmail();
  void OpenShareFacebook();
  void OpenShareLinkedIn();
  void OpenShareTwitter();
  // Shows the share prompt when 30 days have passed since the last one.
  void CheckShowShare();

  // The user's secret store, one password per (service, account). Get answers "" when there is
  // no item; a store that cannot be reached raises Platform::Keychain::KeychainException.
  QString KeychainGetPassword(const QString& service, const QString& account);
  void KeychainSetPassword(const QString& service, const QString& account, const QString& password);
  void KeychainDeleteItem(const QString& service, const QString& account);

 protected:
  bool event(QEvent* event) override;

 private:
  void openSitePage(const QString& path, bool pathRule);
  void handleDocumentEvent(const QString* item);
  std::unique_ptr<AppPrompts> mPrompts;
  std::unique_ptr<AppUiShell> mUiShell;
  bool mAppearanceChangePending = false;
  QPointer<QObject> mBackgroundUpdateCheck;
  bool mQuitting = false;
  int mEndingDepth = 0;
  // Where and with which key the report databases are prepared at their first use; set by
  // Initialize, cleared once each is made.
  struct PendingReportDatabases {
    QString logFolder, key;
    bool staging = false, reference = false;
  } mPendingReportDatabases;
};

// The one application object.
App& app();
