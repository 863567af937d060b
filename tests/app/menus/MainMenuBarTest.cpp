// The menu bar's update and dispatch: the reset and auto-enabling contract, the order of the
// enabling steps, the way a chosen item takes (focused control, front window, application),
// text fields serving the clipboard items, shortcuts matched after the menus are brought up to
// date, and the application step's Window menu list and removals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/menus/MainMenuBar.h"

namespace {

// A handler on the way a choice takes: handles the listed items and logs what it ran.
struct Handlers {
  QSet<QString> handles;
  // What run returns for a listed item. False stands for a handler that saw the command but leaves
  // it to the next target.
  bool answer = true;
  // May be empty, in which case the target has no enabling step of its own.
  std::function<void(const Platform::MenuItems&)> enabling;
  // The targets share one list, so the order of its entries is the order in which they were asked.
  QStringList* log = nullptr;
  QString tag;

  bool has(const QString& name) const { return handles.contains(name); }
  // An item that is not listed returns false without a log entry. A listed one is logged as
  // "tag:name" before the answer is given, so a declined command shows in the log too.
  bool run(const QString& name) {
    if (!handles.contains(name)) return false;
    if (log) log->append(tag + QLatin1Char(':') + name);
    return answer;
  }
};

// Serves both as the front window and as the focused control, so the two places on the way can be
// told apart by their tags alone.
class TargetWidget : public QWidget, public Platform::MenuTarget {
 public:
  explicit TargetWidget(QWidget* parent = nullptr) : QWidget(parent) {
    // A plain QWidget has no focus policy; this one takes the focus by Tab and by click, as a real
    // control does.
    setFocusPolicy(Qt::StrongFocus);
  }
  bool HasMenuHandler(const QString& name) const override { return h.has(name); }
  bool HandleMenuCommand(const QString& name) override { return h.run(name); }
  void EnableMenuItems(const Platform::MenuItems& items) override {
    if (h.enabling) h.enabling(items);
  }
  Handlers h;
};

class AppTarget : public Platform::MenuTarget {
 public:
  bool HasMenuHandler(const QString& name) const override { return h.has(name); }
  bool HandleMenuCommand(const QString& name) override { return h.run(name); }
  void EnableMenuItems(const Platform::MenuItems& items) override {
    // Counted before the step runs, so an update is seen even when no enabling function is set.
    // The shortcut test relies on this.
    ++passes;
    if (h.enabling) h.enabling(items);
  }
  Handlers h;
  int passes = 0;
};

class MainMenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TargetWidget>();
    window->setWindowTitle(QStringLiteral("Window"));
    auto* layout = new QVBoxLayout(window.get());
    // The window is the parent of the control and the field and deletes them, so the fixture keeps
    // plain pointers to both.
    control = new TargetWidget(window.get());
    field = new QLineEdit(window.get());
    layout->addWidget(control);
    layout->addWidget(field);
    bar.SetApplicationTarget(&application);
    // The front window is given by a function, asked when needed, so the bar does not depend on
    // which window the system has in front.
    bar.FrontWindow = [this] { return window.get(); };
    window->h.log = control->h.log = application.h.log = &log;
    window->h.tag = QStringLiteral("window");
    control->h.tag = QStringLiteral("control");
    application.h.tag = QStringLiteral("app");
    window->resize(300, 200);
    window->layout()->setMenuBar(bar.CreateMenuBar(window.get()));
    window->show();
    QApplication::setActiveWindow(window.get());
    // The keyboard focus takes effect in an active window, so the tests that set it must not start
    // before the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // The name must be one the bar still has: Item returns null for a removed item, and the result
  // is used unchecked.
  bool enabled(const char* name) const { return bar.Item(QString::fromLatin1(name))->isEnabled(); }

  // Members are destroyed in reverse order, so the window with its menu bar goes before the object
  // whose menus it shows.
  MainMenuBar bar;
  AppTarget application;
  std::unique_ptr<TargetWidget> window;
  TargetWidget* control = nullptr;
  QLineEdit* field = nullptr;
  QStringList log;
};

TEST_F(MainMenuBarTest, aChoiceGoesToTheFocusedControlThenTheFrontWindowThenTheApplication) {
  control->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), control);
  // The three lists overlap on purpose. EditCopy is claimed by all three targets and stops at the
  // control, FilePrint skips the control and stops at the window, and FileBackup reaches the
  // application.
  control->h.handles = {QStringLiteral("EditCopy")};
  window->h.handles = {QStringLiteral("EditCopy"), QStringLiteral("FilePrint")};
  application.h.handles = {QStringLiteral("EditCopy"), QStringLiteral("FilePrint"),
                           QStringLiteral("FileBackup")};
  EXPECT_TRUE(bar.Choose(QStringLiteral("EditCopy")));
  EXPECT_TRUE(bar.Choose(QStringLiteral("FilePrint")));
  EXPECT_TRUE(bar.Choose(QStringLiteral("FileBackup")));
  EXPECT_EQ(log, (QStringList{"control:EditCopy", "window:FilePrint", "app:FileBackup"}));

  // A handler that answers false passes the command on.
  log.clear();
  // The window still logs the command but answers false, so the application runs it as well.
  // Choose returns true because the last target asked accepted it.
  window->h.answer = false;
  EXPECT_TRUE(bar.Choose(QStringLiteral("FilePrint")));
  EXPECT_EQ(log, (QStringList{"window:FilePrint", "app:FilePrint"}));
  // With no handler on the way, nothing happens.
  log.clear();
  EXPECT_FALSE(bar.Choose(QStringLiteral("FileSaveReport")));
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(MainMenuBarTest, autoEnabledItemsNeedAHandlerAndTheOthersStartEveryUpdateDisabled) {
  bar.UpdateMenus();
  EXPECT_FALSE(enabled("FilePageSetup"));  // auto-enabled, but nobody handles it
  EXPECT_TRUE(enabled("FileQuit"));        // the quit item handles itself
  EXPECT_TRUE(enabled("ViewSortColumn"));  // a submenu
  EXPECT_TRUE(bar.SubMenu(QStringLiteral("ViewSortColumn"))->menuAction()->isEnabled());
  EXPECT_FALSE(enabled("WindowMinimize"));

  // The two window items differ in kind: for WindowMinimize a handler is enough to enable it,
  // while FileNewAccount stays disabled despite its handler.
  window->h.handles = {QStringLiteral("WindowMinimize"), QStringLiteral("FileNewAccount")};
  application.h.handles = {QStringLiteral("FilePageSetup")};
  bar.UpdateMenus();
  EXPECT_TRUE(enabled("FilePageSetup"));
  EXPECT_TRUE(enabled("WindowMinimize"));
  EXPECT_FALSE(enabled("FileNewAccount"));  // not auto-enabled: only a step enables it

  application.h.enabling = [](const Platform::MenuItems& items) {
    items.Enable(QStringLiteral("FileNewAccount"));
  };
  bar.UpdateMenus();
  EXPECT_TRUE(enabled("FileNewAccount"));
  // With the step gone the next update disables the item again. A step therefore has to enable its
  // items anew on each update and cannot count on an earlier one.
  application.h.enabling = nullptr;
  bar.UpdateMenus();
  EXPECT_FALSE(enabled("FileNewAccount"));
}

TEST_F(MainMenuBarTest, theFocusedControlsStepComesLastAndMayDisable) {
  control->setFocus();
  QStringList order;
  application.h.enabling = [&](const Platform::MenuItems&) { order.append(QStringLiteral("app")); };
  // The window enables two items and the control then disables one of them. As the control runs
  // last, EditCopy ends disabled while EditPaste, which it leaves alone, stays enabled.
  window->h.enabling = [&](const Platform::MenuItems& items) {
    order.append(QStringLiteral("window"));
    items.Enable(QStringLiteral("EditCopy"));
    items.Enable(QStringLiteral("EditPaste"));
  };
  control->h.enabling = [&](const Platform::MenuItems& items) {
    order.append(QStringLiteral("control"));
    items.Disable(QStringLiteral("EditCopy"));
  };
  bar.UpdateMenus();
  EXPECT_EQ(order, (QStringList{"app", "window", "control"}));
  EXPECT_FALSE(enabled("EditCopy"));
  EXPECT_TRUE(enabled("EditPaste"));
}

TEST_F(MainMenuBarTest, aFocusedTextFieldServesTheClipboardItems) {
  field->setText(QStringLiteral("hello world"));
  field->setFocus();
  // Selects "hello", so that the clipboard items have something to work on.
  field->setSelection(0, 5);
  bar.UpdateMenus();
  EXPECT_TRUE(enabled("EditCopy"));
  EXPECT_TRUE(enabled("EditCut"));
  EXPECT_TRUE(enabled("EditClear"));
  EXPECT_TRUE(enabled("EditSelectAll"));
  // The window claims EditClear too, so the empty log below proves that the focused field is
  // served first.
  window->h.handles = {QStringLiteral("EditClear")};
  EXPECT_TRUE(bar.Choose(QStringLiteral("EditClear")));
  // Clear removes just the five selected letters, which leaves the space in front of "world".
  EXPECT_EQ(field->text(), QStringLiteral(" world"));
  EXPECT_TRUE(log.isEmpty());  // the window's handler never saw it
  EXPECT_TRUE(bar.Choose(QStringLiteral("EditSelectAll")));
  EXPECT_EQ(field->selectedText(), QStringLiteral(" world"));

  // The text is still selected from the step before. Read-only rules out the items that change the
  // text, but copying stays possible.
  field->setReadOnly(true);
  bar.UpdateMenus();
  EXPECT_TRUE(enabled("EditCopy"));
  EXPECT_FALSE(enabled("EditCut"));
  EXPECT_FALSE(enabled("EditClear"));
  // A password field must not give its text to the clipboard, so Copy goes as well. The menus show
  // this after the next update.
  field->setEchoMode(QLineEdit::Password);
  bar.UpdateMenus();
  EXPECT_FALSE(enabled("EditCopy"));
}

TEST_F(MainMenuBarTest, aShortcutIsMatchedAfterTheMenusAreBroughtUpToDate) {
  control->setFocus();
  application.h.handles = {QStringLiteral("FileNewTransaction")};
  QTest::keyClick(control, Qt::Key_N, Qt::ControlModifier);
  // The application has a handler for the item, but a shortcut respects the disabled state and the
  // handler is not called.
  EXPECT_TRUE(log.isEmpty());  // the item stayed disabled
  EXPECT_GE(application.passes, 1);

  application.h.enabling = [](const Platform::MenuItems& items) {
    items.Enable(QStringLiteral("FileNewTransaction"));
  };
  // Remembered here so that the next key press can be shown to cause exactly one update, and the
  // key that is no shortcut none.
  const int before = application.passes;
  QTest::keyClick(control, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(log, (QStringList{"app:FileNewTransaction"}));
  EXPECT_EQ(application.passes, before + 1);

  // A key that is no shortcut brings nothing up to date (Control+Q is Exit's).
  QTest::keyClick(control, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(application.passes, before + 1);
  // The modifiers belong to the match: Delete alone is a menu shortcut, Shift+Delete is not.
  EXPECT_TRUE(bar.IsShortcut(QKeySequence(Qt::Key_Delete)));
  EXPECT_FALSE(bar.IsShortcut(QKeySequence(Qt::Key_Delete | Qt::ShiftModifier)));
}

TEST_F(MainMenuBarTest, theApplicationStepRebuildsTheWindowListAndRemovesItemsForGood) {
  QWidget other;
  other.setWindowTitle(QStringLiteral("Smith & Sons"));
  Menus::EnableResult result;
  result.ran = true;
  result.directConnectCaption = QStringLiteral("Import Coinwick Connect");
  // These items are taken out of the menus, not just disabled; looking one up afterwards gives
  // null.
  result.remove = {QStringLiteral("ToolsDirectConnectSetup"), QStringLiteral("ToolsOnlineBillPay"),
                   QStringLiteral("UntitledSeparator5"), QStringLiteral("ToolsSeparator5")};
  // An entry holds the caption, the handle of its window and whether it is checked. The caption is
  // given as the window has it, with a single "&".
  result.windowEntries = {{QStringLiteral("Smith & Sons"), WindowHandle(&other), false},
                          {QStringLiteral("Window"), WindowHandle(window.get()), true}};
  // Applied twice because the step runs on each update: the second pass must replace the window
  // entries, not add to them, and must cope with the items already being removed.
  for (int pass = 0; pass < 2; ++pass) bar.ApplyApplicationStep(result);

  const QList<MenuItem*> windowMenu = bar.Children(QStringLiteral("WindowMenu"));
  // Nine fixed items at 0 to 8, the separator at 9 and the two windows at 10 and 11. Entries
  // doubled by the second pass would give more than 12.
  ASSERT_EQ(windowMenu.size(), 12);
  EXPECT_EQ(windowMenu[8]->Name(), QStringLiteral("WindowInvoices"));
  EXPECT_TRUE(windowMenu[9]->isSeparator());
  // Qt reads a single "&" in a menu text as the mark of a shortcut letter, so it is doubled for
  // display, while Text() gives the caption back unchanged.
  EXPECT_EQ(windowMenu[10]->text(), QStringLiteral("Smith && Sons"));
  EXPECT_EQ(windowMenu[10]->Text(), QStringLiteral("Smith & Sons"));
  EXPECT_FALSE(windowMenu[10]->isChecked());
  EXPECT_TRUE(windowMenu[11]->isChecked());
  EXPECT_TRUE(windowMenu[11]->isEnabled());

  // Choosing an entry brings its window to the front; it never counts as handled.
  EXPECT_FALSE(bar.Choose(windowMenu[10]));
  // This window had not been shown before, so its being visible proves that the entry ran although
  // Choose returned false.
  EXPECT_TRUE(other.isVisible());
  EXPECT_TRUE(log.isEmpty());

  QStringList tools;
  for (MenuItem* item : bar.Children(QStringLiteral("ToolsMenu"))) tools.append(item->Name());
  // ToolsSeaprator6 and ToolsSeparator6 are two different items, so these names must match letter
  // for letter.
  EXPECT_EQ(
      tools.mid(tools.indexOf(QStringLiteral("ToolsImportFilters"))),
      (QStringList{"ToolsImportFilters", "ToolsSeaprator6", "ToolsCoinwickConnectSetup",
                   "ToolsSeparator6", "ToolsCoinwickCloud", "UntitledSeparator1", "ToolsOptions"}));
  EXPECT_EQ(bar.Item(QStringLiteral("ToolsOnlineBillPay")), nullptr);
  EXPECT_EQ(bar.MenuItemNamed(QStringLiteral("FileDirectConnectCoinwickConnect"))->Text(),
            QStringLiteral("Import Coinwick Connect"));

  // An entry whose window has closed since does nothing.
  MenuItemWindow stale(QStringLiteral("Gone"), 12345);
  // The entry keeps a handle and not a pointer, so a window that is gone is simply not found and
  // the action returns false.
  EXPECT_FALSE(stale.RunOwnAction());
}

TEST_F(MainMenuBarTest, everyWindowsBarShowsTheSameMenus) {
  TargetWidget second;
  auto* layout = new QVBoxLayout(&second);
  QMenuBar* secondBar = bar.CreateMenuBar(&second);
  layout->setMenuBar(secondBar);
  QMenuBar* firstBar = window->findChild<QMenuBar*>();
  ASSERT_NE(firstBar, nullptr);
  ASSERT_EQ(firstBar->actions().size(), 6);
  // Compares the action pointers, not their texts: both bars hold the same objects, so an item
  // enabled once shows that state in each window's bar.
  EXPECT_EQ(firstBar->actions(), secondBar->actions());
  EXPECT_EQ(firstBar->actions()[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(firstBar->actions()[0]->menu(), bar.SubMenu(QStringLiteral("FileMenu")));
}

}  // namespace
