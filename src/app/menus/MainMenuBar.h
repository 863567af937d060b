// MainMenuBar: the one set of menus of the application, built once from the menu table, shown
// by every main window in a menu bar of its own. It brings the items up to date before a menu
// opens and before a shortcut is matched (the enabling steps of the application, the front
// window and the focused control), and hands a chosen item to its handlers by the item's name:
// the item's own action, the focused control, the front window, then the application.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

#include "app/menus/MenuEnabling.h"
#include "app/menus/MenuItems.h"
#include "platform/menus/MenuTarget.h"

namespace Menus {
struct MenuEntry;
}

class QMenu;
class QMenuBar;
class QWidget;

class MainMenuBar : public QObject, public Platform::MenuItems {
  Q_OBJECT

 public:
  // Builds the six menus, File, Edit, View, Tools, Window and Help, in that order.
  MainMenuBar();
  ~MainMenuBar() override;

  // The application's one instance (App owns it); the first call builds it.
  static MainMenuBar& Shared();

  // The builders, run by the constructor in this order; each appends one menu to the bar.
  void FileMenu();
  void EditMenu();
  void ViewMenu();
  void ToolsMenu();
  void WindowMenu();
  void HelpMenu();

  // ---- Items ---------------------------------------------------------------------------------

  // The named item anywhere on the bar, or null (a removed item, a wrong name).
  QAction* Item(const QString& name) const override;
  MenuItem* MenuItemNamed(const QString& name) const;
  // The six menus' title items, in bar order.
  QList<MenuItem*> Menus() const { return mMenus; }
  // The menu that a menu's or submenu's item opens, or null for any other item.
  QMenu* SubMenu(const QString& name) const;
  // The items of a menu or submenu in order (separators included); empty for no such menu.
  QList<MenuItem*> Children(const QString& menuName) const;
  int Count(const QString& menuName) const { return int(Children(menuName).size()); }
  void Append(const QString& menuName, MenuItem* item);
  void RemoveAt(const QString& menuName, int index);
  // Takes an item off the bar for good.
  void Remove(const QString& name);
  // Every named item, in build order.
  QList<MenuItem*> AllItems() const;

  // A menu bar for a window that shows these menus.
  QMenuBar* CreateMenuBar(QWidget* parent);

  // ---- Enabling and choosing --------------------------------------------------------------------

  // The application: its handlers and its enabling step.
  void SetApplicationTarget(Platform::MenuTarget* target) { mApplication = target; }
  // The window in front; by default the active window.
  std::function<QWidget*()> FrontWindow;

  // Brings every item up to date: each item starts disabled, or enabled when it is auto-enabled
  // and a handler of it exists on the way a choice takes; the classes decorate their captions;
  // then the enabling steps of the application, the front window and the focused control run.
  void UpdateMenus();
  // A chosen item: its own action, then the focused control and the widgets holding it, then
  // the front window, then the application; true when a handler answered true.
  bool Choose(MenuItem* item);
  bool Choose(const QString& name);

  // The application's step: apply what it decided.
  void ApplyApplicationStep(const Menus::EnableResult& result);

  // True for a key that is the shortcut of an item, so the menus are brought up to date first.
  bool IsShortcut(const QKeySequence& key) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenu(const char* menuName);
  MenuItem* createItem(const Menus::MenuEntry& entry);
  void registerItem(MenuItem* item);
  QMenu* menuOf(const QString& name) const;
  QList<QWidget*> focusChain() const;
  bool hasHandlerOnPath(const QString& name, const QList<QWidget*>& focusChain,
                        QWidget* front) const;
  void rebuildWindowList(const QList<Menus::WindowMenuEntry>& entries);

  QList<MenuItem*> mMenus;
  QHash<QString, QPointer<MenuItem>> mItems;
  QList<QPointer<MenuItem>> mBuildOrder;
  QHash<QString, QMenu*> mMenuWidgets;
  // The menus' own actions, as shown in the bar and their parent menus, to their named items.
  QHash<QAction*, MenuItem*> mShownItems;
  QSet<int> mShortcuts;  // QKeyCombination::toCombined()
  Platform::MenuTarget* mApplication = nullptr;
  bool mUpdating = false;
  const QEvent* mLastOverride = nullptr;
  QPointer<QWidget> mLastOverrideTarget;
};
