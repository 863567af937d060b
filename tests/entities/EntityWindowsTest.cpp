// The editors in the running program: the Tools commands open the list windows and refresh
// the main window after them, and the item opener opens the account and category editors.
#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "entities/AccountWindow.h"
#include "entities/AccountsWindow.h"
#include "entities/CategoriesWindow.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace {

using namespace Entities;

class EntityWindowsTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallEntityWindows();
  }
  void TearDown() override {
    UI::windowOpeners().Clear();
    app().MainWindowPointer = nullptr;
    EditorTest::TearDown();
  }
};

TEST_F(EntityWindowsTest, theAccountsCommandLeavesARegisterWhoseAccountWasDeleted) {
  const qint64 gone = account(QStringLiteral("Gone"));
  MainWindowBase window;
  window.CurrentPage = 4;
  window.CurrentAccountID = gone;
  app().MainWindowPointer = &window;
  host.mainWindows << &window;
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    shown << w->metaObject()->className();
    auto* list = qobject_cast<AccountsWindow*>(w);
    ASSERT_TRUE(list);
    list->AccountList->ListIndex(0);
    prompts->answerYes();
    list->ButtonsContainer->CancelButton()->click();
  });
  const int refreshes = window.mShortcutRefills;
  app()._ToolsAccounts_Action();
  EXPECT_EQ(shown, QStringList{QStringLiteral("Entities::AccountsWindow")});
  EXPECT_EQ(window.CurrentAccountID, -1);
  EXPECT_EQ(window.CurrentPage, 5);
  EXPECT_GT(window.mShortcutRefills, refreshes);
}

TEST_F(EntityWindowsTest, theCategoriesCommandOpensTheListAndTheOpenerTheEditors) {
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) { shown << w->metaObject()->className(); });
  app()._ToolsCategories_Action();
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Category;
  EXPECT_EQ(UI::OpenItemWindow(request), 1);
  request.kind = UI::ItemKind::Account;
  EXPECT_EQ(UI::OpenItemWindow(request), 1);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Entities::CategoriesWindow"),
                                QStringLiteral("Entities::CategoryWindow"),
                                QStringLiteral("Entities::AccountWindow")}));
  // Kinds the editors of later parts open still say so.
  request.kind = UI::ItemKind::Transaction;
  EXPECT_EQ(UI::OpenItemWindow(request), 1);
  EXPECT_EQ(prompts->messages().last().text,
            Strings::kWindowNotAvailable().arg(Strings::kTransaction()));
}

}  // namespace
