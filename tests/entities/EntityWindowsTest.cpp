// The editors in the running program: the Tools commands open the list windows and refresh
// the main window after them, and the item opener opens the account and category editors.
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "entities/AccountWindow.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountsWindow.h"
#include "entities/CategoriesWindow.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "entities/ItemListWindow.h"
#include "entities/PayeeTagWindows.h"
#include "entities/PayeeWindow.h"
#include "entities/PayeesWindow.h"
#include "entities/TagWindows.h"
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
    InstallPayeeTagWindows();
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
  window.SetCurrentAccountID(gone);
  app().MainWindowPointer = &window;
  host.mainWindows << &window;
  // Listed as the program lists every main window, so the change notice reaches it.
  app().MainWindows.append(&window);
  const auto unlisted = qScopeGuard([&] { app().MainWindows.removeAll(&window); });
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
  EXPECT_EQ(window.CurrentAccountID(), -1);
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

// The keyboard as a user has it: keys go to the widget that has the focus.
QWidget* focused() { return QApplication::focusWidget(); }

void activate(QWidget* window) { ASSERT_TRUE(TestSupport::activateWindow(window)); }

TEST_F(EntityWindowsTest, eachEditorOpensWithItsFirstFieldTakingTheTypedText) {
  const qint64 shop = category(QStringLiteral("Shopping"));
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<QLineEdit*(QWidget*)> nameField;
  } cases[] = {
      {"new account",
       [] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Account;
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<AccountWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"new category",
       [] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Category;
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<CategoryWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"stored category",
       [shop] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Category;
         r.itemId = QString::number(shop);
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<CategoryWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"new payee",
       [] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Payee;
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<PayeeWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"new tag from the tags list", [] { app()._ToolsTags_Action(); },
       [](QWidget* w) {
         auto* e = qobject_cast<TagWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int editors = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* tags = qobject_cast<TagsWindow*>(w)) {
        // Add, as the list's default button.
        activate(tags);
        QTest::keyClick(focused(), Qt::Key_Return);
        return;
      }
      QLineEdit* name = c.nameField(w);
      ASSERT_TRUE(name) << w->metaObject()->className();
      ++editors;
      activate(w);
      ASSERT_EQ(focused(), name);
      // Typed at once: the letters land in the name and the space presses nothing.
      name->clear();
      QTest::keyClicks(focused(), QStringLiteral("Zed 1"));
      EXPECT_EQ(name->text(), QStringLiteral("Zed 1"));
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(prompts->messages().isEmpty());
      // Escape is Cancel: it asks, as the text changed, and closes.
      prompts->answerYes();
      QTest::keyClick(focused(), Qt::Key_Escape);
      EXPECT_FALSE(w->isVisible());
    });
    prompts->asked.clear();
    c.open();
    EXPECT_EQ(editors, 1);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages().first().text, Strings::kAreYouSureYouWantToCancel());
  }
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Name = 'Zed 1'")).toInt(), 0);
}

TEST_F(EntityWindowsTest, escapeClosesEveryListWindow) {
  category(QStringLiteral("Shopping"));
  const struct {
    const char* name;
    bool (App::*command)();
  } commands[] = {{"Accounts", &App::_ToolsAccounts_Action},
                  {"Categories", &App::_ToolsCategories_Action},
                  {"Payees", &App::_ToolsPayees_Action},
                  {"Tags", &App::_ToolsTags_Action}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    int lists = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      ++lists;
      activate(w);
      ASSERT_TRUE(focused());
      QTest::keyClick(focused(), Qt::Key_Escape);
      EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    });
    (app().*command.command)();
    EXPECT_EQ(lists, 1);
  }
}

// Each list window from its Tools command at each text size: its items and row height at the
// size the register's rows take (the normal size leaves the list its own).
TEST_F(EntityWindowsTest, everyListWindowShowsItsItemsAtTheChosenTextSize) {
  category(QStringLiteral("Shopping"));
  const struct {
    const char* name;
    bool (App::*command)();
  } commands[] = {{"Accounts", &App::_ToolsAccounts_Action},
                  {"Categories", &App::_ToolsCategories_Action},
                  {"Payees", &App::_ToolsPayees_Action},
                  {"Tags", &App::_ToolsTags_Action}};
  const struct {
    qint64 setting;
    bool custom;
    int points, rowHeight;
  } sizes[] = {{0, false, 0, 0}, {1, true, 14, 35}, {2, true, 16, 40}};
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  for (const auto& size : sizes) {
    Preferences::TextSize = size.setting;
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(command.name) + " at text size " + std::to_string(size.setting));
      int lists = 0;
      UI::ScopedModalHandler handler([&](QWidget* w) {
        ++lists;
        auto* window = qobject_cast<ItemListWindow*>(w);
        ASSERT_TRUE(window);
        const CustomListBox& list = *window->List;
        EXPECT_EQ(list.HasCustomTextSize, size.custom);
        if (size.custom) {
          EXPECT_EQ(list.CustomTextSize, size.points);
          EXPECT_EQ(list.TextSize(), size.points);
          EXPECT_EQ(list.DefaultRowHeight(), size.rowHeight);
        }
        w->close();
      });
      (app().*command.command)();
      EXPECT_EQ(lists, 1);
    }
  }
}

}  // namespace
