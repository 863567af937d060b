// App's menu commands over stand-in main windows: the manual backup's name and its refusal of
// the open data file, the register settings and which windows they refresh, the sort commands,
// the custom date range, the sidebar commands, the Tools windows with their refreshes, the Help
// folder and About, Print in front of a reconcile window, the guards when a target is missing,
// and the application's enabling step through the menu bar.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>

#include "../AppTestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/MainMenuBar.h"
#include "app/menus/MenuWindows.h"
#include "app/windows/AboutWindow.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/desktop/Desktop.h"
#include "platform/services/Clock.h"
#include "ui/ButtonResultWindow.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/dialogs/DateWindows.h"

// The reconcile window's class as the menu commands recognise it.
class ReconcileWindow2 : public QWidget {
  Q_OBJECT

 public:
  ReconcileWindow2() {
    auto* print = new QPushButton(this);
    print->setObjectName(QStringLiteral("PrintButton"));
    connect(print, &QPushButton::clicked, [this] { ++prints; });
  }
  int prints = 0;
};

namespace {

// A main window that records what the commands ask of it.
class RecordingMainWindow : public MainWindowBase {
 public:
  void SortRegister(qint64 column, bool descending) override { sorts.append({column, descending}); }
  void HideSidebar(bool) override { ++sidebarLayouts; }
  bool SidebarVisible() const override { return sidebarVisible; }
  void UpdateBadges() override { ++badgeCounts; }
  void PushNewTxButton() override { ++newTransactions; }
  void NewAccountAction() override { ++newAccounts; }

  QList<QPair<qint64, bool>> sorts;
  int sidebarLayouts = 0;
  int badgeCounts = 0;
  int newTransactions = 0;
  int newAccounts = 0;
  bool sidebarVisible = true;
};

class MenuCommandsTest : public AppTest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Preferences::ResetAllToDefaults();
    saved = UI::windowOpeners();
  }
  void TearDown() override {
    UI::windowOpeners() = saved;
    AppFixture::TearDown();
  }
  void openFile(const QString& name = QStringLiteral("Household.cwd")) {
    a().MainDatabase = UI::OpenDatabaseFile(nullptr, makeDataFile(name), QString());
    ASSERT_TRUE(a().MainDatabase);
  }
  RecordingMainWindow* addMainWindow(qint64 page) {
    auto* w = new RecordingMainWindow();
    w->mDontQuit = true;
    w->CurrentPage = page;
    a().MainWindows.append(w);
    if (!a().MainWindowPointer) a().MainWindowPointer = w;
    return w;
  }
  bool run(const char* name) { return Menus::RunAppMenuHandler(a(), QLatin1String(name)); }

  UI::WindowOpeners saved;
};

TEST_F(MenuCommandsTest, theManualBackupSuggestsADatedNameAndNeverReplacesTheOpenFile) {
  openFile();
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
  const QString target = tempPath(QStringLiteral("Household 2025-03-07 14.05.09.cwb"));
  prompts->answerFile(target);
  EXPECT_TRUE(run("FileBackup"));
  // The save dialog, then the backup's end message.
  ASSERT_EQ(prompts->asked.size(), 2);
  EXPECT_EQ(prompts->asked[1].kind, Platform::ScriptedPrompts::Kind::Message);
  const Platform::FileRequest request = prompts->asked[0].fileRequest;
  EXPECT_EQ(request.mode, Platform::FileRequest::Mode::Save);
  EXPECT_EQ(request.fileName, QStringLiteral("Household 2025-03-07 14.05.09.cwb"));
  EXPECT_TRUE(request.filter.contains(QLatin1String("*.cwb")));
  // The dialog opens in the backup folder, not in the program's working directory.
  EXPECT_EQ(QDir(request.folder).canonicalPath(), QDir(Data::GetBackupFolder()).canonicalPath());
  EXPECT_FALSE(request.folder.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(target));
  // The backup ends saying where it went.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text,
            QStringLiteral("The backup was saved to:\n") + QDir::toNativeSeparators(target));

  // Choosing the open data file itself is refused, and the file stays whole.
  const QString dataFile = a().MainDatabase->DatabaseFile();
  const qint64 size = QFileInfo(dataFile).size();
  prompts->answerFile(dataFile);
  EXPECT_TRUE(run("FileBackup"));
  EXPECT_EQ(prompts->errors().size(), 1);
  EXPECT_EQ(QFileInfo(dataFile).size(), size);
  EXPECT_TRUE(a().MainDatabase->SQLSelect(QStringLiteral("SELECT ID FROM Hollenmark")));
  // A failed backup is said as a failure only.
  prompts->answerFile(tempPath(QStringLiteral("no/such/folder/x.cwb")));
  EXPECT_TRUE(run("FileBackup"));
  ASSERT_EQ(prompts->errors().size(), 2);
  EXPECT_TRUE(prompts->errors()[1].text.startsWith(QStringLiteral("Error copying database file")));
  EXPECT_EQ(prompts->messages().size(), 1);

  // Cancelling writes nothing and says nothing.
  prompts->answerFile(QString());
  const int before = int(QDir(temp->path()).entryList({QStringLiteral("*.cwb")}).size());
  EXPECT_TRUE(run("FileBackup"));
  EXPECT_EQ(QDir(temp->path()).entryList({QStringLiteral("*.cwb")}).size(), before);
  EXPECT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->errors().size(), 2);
}

TEST_F(MenuCommandsTest, registerSettingsRefreshOnlyTheWindowsThatShowARegister) {
  RecordingMainWindow* onRegister = addMainWindow(4);
  RecordingMainWindow* onReports = addMainWindow(2);
  const struct {
    const char* item;
    qint64 range;
  } ranges[] = {{"ViewAllTransactions", 0},
                {"ViewThisWeeksTransactions", 4},
                {"ViewThisMonthsTransactions", 1},
                {"ViewThisYearsTransactions", 2},
                {"ViewLast12Months", 8}};
  int refreshes = onRegister->mPageRefreshes;
  for (const auto& r : ranges) {
    EXPECT_TRUE(run(r.item));
    EXPECT_EQ(Preferences::RegisterTxRange, r.range) << r.item;
    EXPECT_EQ(onRegister->mPageRefreshes, ++refreshes) << r.item;
  }
  // The same range again still refreshes.
  EXPECT_TRUE(run("ViewLast12Months"));
  EXPECT_EQ(onRegister->mPageRefreshes, ++refreshes);
  EXPECT_TRUE(run("ViewHideClearedTransactions"));
  EXPECT_TRUE(Preferences::RegisterHideCleared);
  EXPECT_TRUE(run("ViewHideClearedTransactions"));
  EXPECT_FALSE(Preferences::RegisterHideCleared);
  EXPECT_TRUE(run("ViewHideReconciledTransactions"));
  EXPECT_TRUE(Preferences::RegisterHideReconciled);
  EXPECT_TRUE(run("ViewOnlyDownloaded"));
  EXPECT_TRUE(Preferences::OnlyDownloadedTransactions);
  EXPECT_EQ(onReports->mPageRefreshes, 0);
  EXPECT_EQ(onRegister->mShortcutRefills, 0);  // the sidebar is not refilled
}

TEST_F(MenuCommandsTest, sortCommandsStoreThePhysicalColumnAndSortEveryRegisterShown) {
  RecordingMainWindow* first = addMainWindow(4);
  RecordingMainWindow* budget = addMainWindow(3);
  RecordingMainWindow* second = addMainWindow(4);
  Preferences::SwitchAmountColumns = true;
  EXPECT_TRUE(run("SortColumnDebit"));
  EXPECT_EQ(Preferences::RegisterSortColumn, 4);
  EXPECT_TRUE(run("SortColumnCredit"));
  EXPECT_EQ(Preferences::RegisterSortColumn, 3);
  Preferences::RegisterSortDescending = true;
  EXPECT_TRUE(run("SortColumnCategory"));
  EXPECT_EQ(Preferences::RegisterSortColumn, 5);
  EXPECT_EQ(first->sorts, (QList<QPair<qint64, bool>>{{4, false}, {3, false}, {5, true}}));
  EXPECT_EQ(second->sorts, first->sorts);
  EXPECT_TRUE(budget->sorts.isEmpty());
  // The direction commands sort by the stored column.
  EXPECT_TRUE(run("ViewSortAscending"));
  EXPECT_FALSE(Preferences::RegisterSortDescending);
  EXPECT_EQ(first->sorts.last(), (QPair<qint64, bool>{5, false}));
  // With the Category field before the amount pair its stored position stands unshifted.
  Preferences::SetCategoryColumnIndex(2);
  Preferences::SetPayeeColumnIndex(4);
  EXPECT_TRUE(run("SortColumnCategory"));
  EXPECT_EQ(Preferences::RegisterSortColumn, 2);
}

TEST_F(MenuCommandsTest, theCustomRangeStoresTodayAsDefaultAndTheChosenDatesOnOK) {
  Platform::Clock::setNow(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
  Preferences::RegisterTxRange = 1;
  {
    UI::ScopedModalHandler cancel([](QWidget* w) {
      auto* dialog = qobject_cast<DateRangeWindow*>(w);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->StartDate->DateValue().date(), QDate(2025, 6, 15));
      dialog->OKCancelButtonsContainer1->CancelButton()->Push();
    });
    EXPECT_TRUE(run("ViewCustomDateRange"));
  }
  EXPECT_EQ(Preferences::RegisterTxRange, 1);
  EXPECT_EQ(Preferences::RegisterTxRangeStartDate, QDate(2025, 6, 15));
  EXPECT_EQ(Preferences::RegisterTxRangeEndDate, QDate(2025, 6, 15));

  RecordingMainWindow* onRegister = addMainWindow(4);
  UI::ScopedModalHandler confirm([](QWidget* w) {
    auto* dialog = qobject_cast<DateRangeWindow*>(w);
    dialog->StartDate->setDateValue(QDateTime(QDate(2025, 1, 1), QTime()));
    dialog->EndDate->setDateValue(QDateTime(QDate(2025, 1, 1), QTime()));
    dialog->OKCancelButtonsContainer1->OKButton()->Push();
  });
  EXPECT_TRUE(run("ViewCustomDateRange"));
  EXPECT_EQ(Preferences::RegisterTxRange, 3);
  EXPECT_EQ(Preferences::RegisterTxRangeStartDate, QDate(2025, 1, 1));
  EXPECT_EQ(Preferences::RegisterTxRangeEndDate, QDate(2025, 1, 1));
  EXPECT_EQ(onRegister->mPageRefreshes, 1);
}

TEST_F(MenuCommandsTest, theSidebarCommandsReachEveryMainWindow) {
  EXPECT_TRUE(run("ViewHideSidebar"));  // no main window: nothing changes
  EXPECT_FALSE(Preferences::HideSidebar);
  RecordingMainWindow* first = addMainWindow(5);
  RecordingMainWindow* second = addMainWindow(7);
  EXPECT_TRUE(run("ViewHideSidebar"));
  EXPECT_TRUE(Preferences::HideSidebar);
  EXPECT_EQ(first->sidebarLayouts + second->sidebarLayouts, 2);
  first->sidebarVisible = false;
  EXPECT_TRUE(run("ViewHideSidebar"));
  EXPECT_FALSE(Preferences::HideSidebar);
  EXPECT_TRUE(run("ViewHideBalances"));
  EXPECT_TRUE(Preferences::HideSidebarBalances);
  EXPECT_EQ(first->mShortcutRefills, 1);
  EXPECT_EQ(second->mShortcutRefills, 1);
}

TEST_F(MenuCommandsTest, toolsWindowsOpenModallyAndRefreshWhatTheyMayHaveChanged) {
  openFile();
  RecordingMainWindow* front = addMainWindow(1);
  RecordingMainWindow* budget = addMainWindow(3);
  int shown = 0;
  auto factory = [&shown] {
    ++shown;
    return static_cast<QWidget*>(new ButtonResultWindow());
  };
  UI::ScopedModalHandler close([](QWidget* w) { w->close(); });
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("RemindersWindow"), factory);
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("BudgetsWindow"), factory);
  // Each window closed is one notice to every workspace, whatever page it shows.
  EXPECT_TRUE(run("ToolsBudgets"));
  EXPECT_EQ(front->mPageRefreshes, 1);
  EXPECT_EQ(budget->mPageRefreshes, 1);
  front->CurrentPage = 7;
  EXPECT_TRUE(run("ToolsBudgets"));
  EXPECT_EQ(front->mPageRefreshes, 2);
  EXPECT_EQ(budget->mPageRefreshes, 2);
  EXPECT_EQ(shown, 2);

  // The accounts and reminders windows tell the main windows of each change themselves
  // (through the real windows in the entities' and workspaces' tests): one that changed
  // nothing leaves them as they were, their badges not recounted.
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("AccountsWindow"), factory);
  front->CurrentPage = 4;
  const int pageRefreshes = front->mPageRefreshes;
  const int badgeCounts = front->badgeCounts;
  EXPECT_TRUE(run("ToolsAccounts"));
  EXPECT_TRUE(run("ToolsReminders"));
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(front->CurrentPage, 4);
  EXPECT_EQ(front->mShortcutRefills, 0);
  EXPECT_EQ(front->mPageRefreshes, pageRefreshes);
  EXPECT_EQ(budget->mPageRefreshes, pageRefreshes);
  EXPECT_EQ(front->badgeCounts, badgeCounts);

  // A window that is not there yet is reported, and nothing is refreshed.
  UI::windowOpeners().Unregister(QStringLiteral("TagsWindow"));
  front->CurrentPage = 4;
  const int refreshes = front->mPageRefreshes;
  EXPECT_TRUE(run("ToolsTags"));
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, QStringLiteral("The window “Tags” is not available yet."));
  EXPECT_EQ(front->mPageRefreshes, refreshes);
}

TEST_F(MenuCommandsTest, helpShowsTheApplicationDataFolderAndOneAboutWindow) {
  Platform::Desktop::RecordingHandler desktop;
  EXPECT_TRUE(run("HelpSupportFolder"));
  ASSERT_EQ(desktop.addresses.size(), 1);
  EXPECT_EQ(desktop.addresses[0], QUrl::fromLocalFile(Data::GetAppDataFolder()));
  EXPECT_TRUE(run("HelpAbout"));
  EXPECT_TRUE(run("HelpAbout"));
  int abouts = 0;
  for (QWidget* w : UI::windowList())
    if (qobject_cast<AboutWindow*>(w) && w->isVisible()) ++abouts;
  EXPECT_EQ(abouts, 1);
  for (QWidget* w : UI::windowList())
    if (qobject_cast<AboutWindow*>(w)) w->close();
}

// A system with no program for folders: the command says so, naming the folder, kept whole.
TEST_F(MenuCommandsTest, theLogFolderThatNoProgramCouldOpenIsSaid) {
  Platform::Desktop::RecordingHandler desktop;
  desktop.openFails = true;
  EXPECT_TRUE(run("HelpSupportFolder"));
  ASSERT_EQ(desktop.addresses.size(), 1);
  const QString folder = QDir::toNativeSeparators(Data::GetAppDataFolder());
  ASSERT_EQ(prompts->messages().size(), 1);
  const auto asked = prompts->messages()[0].messageRequest;
  EXPECT_EQ(asked.text, Strings::kNoProgramCouldOpen().arg(folder));
  EXPECT_EQ(asked.paths, QStringList{folder});
  EXPECT_EQ(asked.icon, Platform::MessageIcon::Warning);
}

TEST_F(MenuCommandsTest, pageSetupShowsThePlatformsDialogOnTheSharedPrinterSetup) {
  if (!a().PSetup) a().PSetup = std::make_unique<QPrinter>();
  QPrinter* setup = a().PSetup.get();
  bool shown = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* dialog = qobject_cast<QPageSetupDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->printer(), setup);
    shown = true;
    w->close();
  });
  EXPECT_TRUE(run("FilePageSetup"));
  EXPECT_TRUE(shown);
}

TEST_F(MenuCommandsTest, printInFrontOfAReconcileWindowPressesItsPrintButton) {
  ReconcileWindow2 reconcile;
  reconcile.show();
  reconcile.activateWindow();
  QApplication::setActiveWindow(&reconcile);
  EXPECT_TRUE(run("FilePrint"));
  EXPECT_EQ(reconcile.prints, 1);
}

TEST_F(MenuCommandsTest, commandsWithoutTheirWindowOrDataFileDoNothing) {
  for (const char* item :
       {"FileNewTransaction", "FileNewAccount", "FileNewWorkspace", "FilePrintChecks",
        "FileExportQIF", "FileArchiveAccounts", "FileBackup", "FilePassword", "EditFind",
        "ToolsAccounts", "ToolsBudgets", "ToolsReminders", "ToolsTags", "ToolsNumberItems",
        "ToolsImportFilters", "ToolsOnlineBillPay"}) {
    EXPECT_TRUE(run(item)) << item;
    EXPECT_TRUE(prompts->asked.isEmpty()) << item;
  }
  EXPECT_TRUE(a().MainWindows.isEmpty());
  // With a main window but no data file the account editor is not asked either.
  RecordingMainWindow* w = addMainWindow(5);
  EXPECT_TRUE(run("FileNewAccount"));
  EXPECT_EQ(w->newAccounts, 0);
  EXPECT_TRUE(run("FileNewTransaction"));
  EXPECT_EQ(w->newTransactions, 1);
}

TEST_F(MenuCommandsTest, theApplicationsStepRunsThroughTheMenuBar) {
  MainMenuBar& bar = MainMenuBar::Shared();
  RecordingMainWindow* w = addMainWindow(-1);
  bar.UpdateMenus();
  EXPECT_FALSE(bar.Item(QStringLiteral("FileBackup"))->isEnabled());
  EXPECT_TRUE(bar.Item(QStringLiteral("FilePageSetup"))->isEnabled());  // auto-enabled
  EXPECT_TRUE(bar.Item(QStringLiteral("HelpAbout"))->isEnabled());
  w->CurrentPage = 4;
  bar.UpdateMenus();
  EXPECT_TRUE(bar.Item(QStringLiteral("FileBackup"))->isEnabled());
  EXPECT_TRUE(bar.Item(QStringLiteral("FileNewTransaction"))->isEnabled());
  EXPECT_EQ(bar.Item(QStringLiteral("ToolsDirectConnectSetup")), nullptr);
  EXPECT_EQ(bar.MenuItemNamed(QStringLiteral("FileDirectConnectCoinwickConnect"))->Text(),
            QStringLiteral("Import Coinwick Connect"));
  // Every command App handles is on the bar, but for the bill-pay item that Direct Connect's
  // removal takes away.
  for (const QString& name : Menus::AppMenuHandlerNames()) {
    if (name == QLatin1String("ToolsOnlineBillPay")) continue;
    EXPECT_NE(bar.Item(name), nullptr) << name.toStdString();
  }
}

}  // namespace

#include "MenuCommandsTest.moc"
