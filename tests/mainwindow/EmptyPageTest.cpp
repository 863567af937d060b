// The main window without an open data file: whatever asks for a page (a tab, the history, a
// menu command) gets the empty page, which stays on screen, titled with the program's name.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include "TestSupport.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"

namespace {

// SetUp leaves a fresh window, already shown and sent to page -1, over default preferences and no
// main database. The tests then send it page requests by tab handler, SwitchPage and back/forward
// button, and expect CurrentPage to still be -1.
class EmptyPageTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Preferences::ResetAllToDefaults();
    // Dropped before the window is built, so its constructor and first show already run without a
    // database.
    app().MainDatabase.reset();
    window = std::make_unique<MainWindow>();
    window->show();
    window->SwitchPage(-1, -1, -1, false);
  }
  void TearDown() override {
    // Destroyed here because the fixture's members would otherwise outlive the base class's
    // teardown.
    window.reset();
    IsolatedTest::TearDown();
  }
  std::unique_ptr<MainWindow> window;
};

TEST_F(EmptyPageTest, withoutAnOpenFileTheTabsAndTheHistoryDoNothing) {
  const struct {
    const char* tab;
    bool (MainWindow::*press)(int, int);
  } tabs[] = {{"Overview", &MainWindow::NavOverviewLabel_MouseDown},
              {"Accounts", &MainWindow::NavAccountsLabel_MouseDown},
              {"Reminders", &MainWindow::NavRemindersLabel_MouseDown},
              {"Budget", &MainWindow::NavBudgetLabel_MouseDown},
              {"Reports", &MainWindow::NavReportsLabel_MouseDown},
              {"Invoices", &MainWindow::NavInvoicesLabel_MouseDown}};
  // Taken after SetUp's own SwitchPage, so only entries added by the tab presses could change it.
  const auto history = window->PageHistory.size();
  for (const auto& t : tabs) {
    (window.get()->*t.press)(0, 0);
    EXPECT_EQ(window->CurrentPage, -1) << t.tab;
    EXPECT_EQ(window->MainPanel->currentIndex(), 0) << t.tab;
    EXPECT_EQ(window->PageHistory.size(), history) << t.tab;
  }
  // A request naming account 12 must leave the current account at -1 too.
  window->SwitchPage(4, 12, -1, false);
  EXPECT_EQ(window->CurrentPage, -1);
  EXPECT_EQ(window->CurrentAccountID(), -1);
  window->btnBackForward_Pressed(0);
  window->btnBackForward_Pressed(1);
  EXPECT_EQ(window->CurrentPage, -1);
}

TEST_F(EmptyPageTest, theEmptyWindowIsTitledWithTheProgramsNameAlone) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Coinwick 2025"));
}

TEST_F(EmptyPageTest, theEmptyPageKeepsTheWindowShownUntilAWelcomeWindowExists) {
  ASSERT_FALSE(UI::windowOpeners().Contains(QStringLiteral("WelcomeWindow")));
  // Hidden first, so the visibility checked below can only come from SwitchPage.
  window->hide();
  window->SwitchPage(0, -1, -1, false);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
