// The main window in the menu bar: every command reaches a handler somewhere on its way, the
// window's own enabling step and its gates, the page commands by shortcut, the sidebar list
// taking Copy away, workspaces and their titles, and the Window menu's list of windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "TestSupport.h"
#include "app/App.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/MainMenuBar.h"
#include "app/menus/MenuEnabling.h"
#include "app/menus/MenuTable.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "platform/prompts/Prompts.h"
#include "online/cloud/ProgressWindows.h"
#include "ui/controls/CustomListBox.h"


namespace {

// The fixture works on process-wide state: the App object, its preferences and the shared menu bar
// outlive a single test. SetUp therefore starts from default preferences, and TearDown takes back
// what a test put into the App.
class MainWindowMenusTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Preferences::ResetAllToDefaults();
    app().MainWindowFactory = [] { return new MainWindow(); };
  }
  void TearDown() override {
    // Iterates over a copy, so the loop does not depend on app().MainWindows staying unchanged
    // while its windows are being destroyed.
    const auto windows = app().MainWindows;
    for (const auto& w : windows) delete w.data();
    app().MainWindows.clear();
    app().MainWindowPointer = nullptr;
    // Released only after the windows are deleted, so a window's destructor still finds the
    // database it was showing.
    app().MainDatabase.reset();
    app().MainWindowFactory = nullptr;
    IsolatedTest::TearDown();
  }

  // Builds a bare window: InitiateWindow is not called, so a test that needs the file's title or
  // start page calls it itself. Being in app().MainWindows is also what gets the window deleted in
  // TearDown.
  MainWindow* addWindow() {
    auto* w = new MainWindow();
    w->mDontQuit = true;
    app().MainWindows.append(w);
    return w;
  }
  // Activation is asynchronous, so this waits until the window really is in front before menu
  // states are checked. A failed ASSERT ends only this helper, not the calling test.
  void activate(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  // Creates a new data file in the test's temporary folder, with the full schema and one
  // Hollenmark row of ID 1. It touches no window: one that already exists has to be moved by
  // SwitchPage, one made later by InitiateWindow.
  void openFile(const QString& name) {
    auto db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(tempPath(name));
    ASSERT_TRUE(db->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID) VALUES (1)"),
                       Data::CommitFlag::No);
    // Published last, so the App never sees a file whose tables are still incomplete, and a failed
    // creation leaves MainDatabase as it was.
    app().MainDatabase = db;
  }
  // Reads the state left by the last enabling pass and starts none itself, so UpdateMenus or
  // EnableMenuItems has to run first. The name must exist in the bar, as the item is dereferenced
  // unchecked.
  bool enabled(const char* name) {
    return MainMenuBar::Shared().Item(QLatin1String(name))->isEnabled();
  }
};

TEST_F(MainWindowMenusTest, everyCommandOfTheBarReachesAHandler) {
  MainWindow* w = addWindow();
  // Commands that the focused control serves (lists, token and text fields) or that the item
  // handles itself.
  const QSet<QString> controls = {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
  for (const Menus::MenuEntry& e : Menus::MenuTable()) {
    const QString name = QString::fromLatin1(e.name);
    // Separators and entries that open a submenu are not commands, so no handler is expected for
    // them.
    if (e.isSeparator() || MainMenuBar::Shared().SubMenu(name)) continue;
    if (e.itemClass == Menus::ItemClass::QuitMenuItem || controls.contains(name)) continue;
    // One side is enough. FileBackup, for example, passes through the app's handlers alone, since
    // the window is shown below to have none for it.
    EXPECT_TRUE(Menus::AppHasMenuHandler(name) || w->HasMenuHandler(name)) << e.name;
  }
  // The main window handles only commands of the bar.
  EXPECT_FALSE(w->HasMenuHandler(QStringLiteral("FileBackup")));
}

TEST_F(MainWindowMenusTest, theWindowsStepEnablesItsCommandsOnlyWithAFileShown) {
  MainWindow* w = addWindow();
  activate(w);
  ASSERT_EQ(app().MainWindowPointer, w);
  // A new window shows no page until a file is open.
  ASSERT_EQ(w->CurrentPage, -1);
  MainMenuBar::Shared().UpdateMenus();
  for (const char* name : {"FileCloseWindow", "WindowOverview", "ViewSidebarAccounts", "FileBackup",
                           "FileNewTransaction"})
    EXPECT_FALSE(enabled(name)) << name;
  EXPECT_TRUE(enabled("WindowMinimize"));  // auto-enabled, with the window's handler

  // Without a file no page but the empty one is shown, so nothing acts on a file.
  w->SwitchPage(5, -1, -1, false);
  MainMenuBar::Shared().UpdateMenus();
  EXPECT_EQ(w->CurrentPage, -1);
  for (const char* name : {"FileBackup", "FileCloseWindow", "WindowOverview"})
    EXPECT_FALSE(enabled(name)) << name;

  openFile(QStringLiteral("Home.cwd"));
  // The same call left CurrentPage at -1 above; the difference now is the open database.
  w->SwitchPage(5, -1, -1, false);
  MainMenuBar::Shared().UpdateMenus();
  for (const char* name :
       {"FileCloseWindow", "ToolsCurrencies", "FileFirstAid", "ViewSidebarAccounts",
        "WindowOverview", "WindowAccounts", "WindowReminders", "WindowBudget", "WindowReports",
        "WindowInvoices", "FileBackup"})
    EXPECT_TRUE(enabled(name)) << name;
  EXPECT_FALSE(enabled("FileNewTransaction"));  // only on a register

  // Command-1 shows the overview.
  QTest::keyClick(w, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(w->CurrentPage, 7);
  // CurrentPage and the stacked widget's index are checked separately, because the recorded page
  // and the visible one have to agree.
  EXPECT_EQ(w->MainPanel->currentIndex(), 7);

  // A cloud progress window in front holds both steps back.
  winCloudSync progress(QStringLiteral("me@example.com"), QStringLiteral("pw"));
  // The file is still open and page 7 still current, so the items can go disabled only because
  // another window is in front.
  activate(&progress);
  MainMenuBar::Shared().UpdateMenus();
  EXPECT_FALSE(enabled("WindowOverview"));
  EXPECT_FALSE(enabled("FileBackup"));
}

TEST_F(MainWindowMenusTest, theKeyboardOpensTheMenusByF10AndByTheirLetters) {
  MainWindow* w = addWindow();
  activate(w);
  // Gives null when no popup is open, which is what the waits below use to tell an open menu from
  // a closed one.
  auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
  QTest::keyClick(w, Qt::Key_F10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }));
  EXPECT_EQ(openMenu()->objectName(), QStringLiteral("FileMenu"));
  QTest::keyClick(openMenu(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == nullptr; }));
  // Makes the main window active again after the popup closed, before the next key is sent.
  QApplication::setActiveWindow(w);
  QTest::keyClick(w, Qt::Key_W, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }));
  EXPECT_EQ(openMenu()->objectName(), QStringLiteral("WindowMenu"));
  // Within the menu, an item's letter chooses it: "Minimize" by M.
  QTest::keyClick(openMenu(), Qt::Key_M);
  ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == nullptr; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->isMinimized(); }));
}

TEST_F(MainWindowMenusTest, theSidebarListTakesCopyAwayWhileItHasTheFocus) {
  MainWindow* w = addWindow();
  activate(w);
  w->SwitchPage(3, -1, -1, false);
  const Platform::MenuItems& items = MainMenuBar::Shared();
  w->ShortcutsList->setFocus();
  ASSERT_TRUE(w->ShortcutsList->hasFocus());
  // Switched on by hand first, so the final false can come only from the window's own step, called
  // directly here without a full UpdateMenus.
  items.Enable(QStringLiteral("EditCopy"));
  w->EnableMenuItems(items);
  EXPECT_FALSE(enabled("EditCopy"));
}

TEST_F(MainWindowMenusTest, aNewWorkspaceNumbersTheWindowsInTheirTitles) {
  openFile(QStringLiteral("Home.CWD"));
  MainWindow* first = addWindow();
  first->InitiateWindow();
  activate(first);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Home - Coinwick 2025"));
  EXPECT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FileNewWorkspace")));
  ASSERT_EQ(app().MainWindows.size(), 2);
  auto* second = qobject_cast<MainWindow*>(app().MainWindows[1].data());
  ASSERT_NE(second, nullptr);
  // This window was made by the command and not by addWindow, so the flag is set here.
  second->mDontQuit = true;
  // Opening the second window also retitles the first: with a single window the title had no
  // workspace number.
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Home - Coinwick 2025 - Workspace 1"));
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Home - Coinwick 2025 - Workspace 2"));
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->CurrentPage, 7);
}

TEST_F(MainWindowMenusTest, theWindowMenuListsTheOpenWindowsWithTheirTitlesAsTheyAre) {
  openFile(QStringLiteral("Smith & Sons.cwd"));
  MainWindow* w = addWindow();
  w->InitiateWindow();
  activate(w);
  MainMenuBar& bar = MainMenuBar::Shared();
  bar.UpdateMenus();
  // The second pass shows that the list is rebuilt and not appended to; a leftover list would
  // bring a second separator and fail the count at the end.
  bar.UpdateMenus();
  const QList<MenuItem*> items = bar.Children(QStringLiteral("WindowMenu"));
  // Nine fixed items at indexes 0 to 8, the separator at 9 and at least one window make 11.
  ASSERT_GE(items.size(), 11);
  EXPECT_TRUE(items[9]->isSeparator());
  bool listed = false;
  int separators = 0;
  for (qsizetype i = 9; i < items.size(); ++i) {
    separators += items[i]->isSeparator() ? 1 : 0;
    if (items[i]->Text() == QStringLiteral("Smith & Sons - Coinwick 2025")) {
      listed = true;
      // Qt reads a single & in an action's text as a mnemonic mark, so the title's & is doubled
      // there, while Text() returns the title as it is.
      EXPECT_EQ(items[i]->text(), QStringLiteral("Smith && Sons - Coinwick 2025"));
      EXPECT_TRUE(items[i]->isChecked());
    }
  }
  EXPECT_TRUE(listed);
  EXPECT_EQ(separators, 1);
}

// Windows opened through their own menu items are listed by their titles while they are open,
// and leave the list when they close.
TEST_F(MainWindowMenusTest, theWindowMenuListsEveryWindowOpenedFromTheMenus) {
  // The openers are global, so they are saved here and put back at the end. The test body uses
  // only EXPECT checks, so a failed one does not skip the restore.
  const UI::WindowOpeners saved = UI::windowOpeners();
  Program::InstallProgramWindows();
  openFile(QStringLiteral("Home.cwd"));
  MainWindow* w = addWindow();
  w->InitiateWindow();
  activate(w);
  MainMenuBar& bar = MainMenuBar::Shared();
  const auto listed = [&bar] {
    QStringList titles;
    const QList<MenuItem*> items = bar.Children(QStringLiteral("WindowMenu"));
    // Starts one past the fixed items to skip the separator, leaving just the window titles.
    for (qsizetype i = Menus::kWindowMenuFixedItems + 1; i < items.size(); ++i)
      titles << items[i]->Text();
    return titles;
  };
  const auto joined = [&] { return listed().join(u'|').toStdString(); };
  struct Case {
    const char* item;
    QString title;
  };
  // A QPointer turns null when its window is deleted, so the loops below skip windows that are
  // already gone.
  QList<QPointer<QWidget>> opened;
  for (const Case& k :
       {Case{"EditFind", Strings::kFind()}, Case{"ToolsNotes", Strings::kCoinwickNotes()},
        Case{"ToolsImportFilters", Strings::kImportFilters()}}) {
    SCOPED_TRACE(k.item);
    EXPECT_TRUE(bar.Choose(QLatin1String(k.item)));
    QWidget* window = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == k.title) window = top;
          return window != nullptr;
        },
        5000));
    opened << window;
    bar.UpdateMenus();
    // Windows opened in earlier rounds are checked again, so a newly listed one must not push them
    // out.
    for (const QPointer<QWidget>& each : opened)
      if (each) {
        EXPECT_TRUE(listed().contains(each->windowTitle())) << joined();
      }
    EXPECT_TRUE(listed().contains(w->windowTitle())) << joined();
  }
  for (const QPointer<QWidget>& each : opened)
    if (each) each->close();
  // Closing may finish later, so each poll rebuilds the menu before comparing. Equality demands
  // that the main window's title is the sole entry left.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        bar.UpdateMenus();
        return listed() == QStringList{w->windowTitle()};
      },
      5000))
      << joined();
  UI::windowOpeners() = saved;
}

}  // namespace

