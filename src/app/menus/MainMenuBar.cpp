/*
 * Builds the menus from the menu table, keeps their items by name, and decides which are enabled
 * and who carries out a chosen one. A choice goes to the item's own action, then outward from the
 * focused control to the front window and last to the application. Enabling steps run the other
 * way, application first and focused control last, so the nearest one has the final word.
 * UpdateMenus runs when a menu is about to show and when a key press matches a known shortcut. The
 * application's step also rebuilds the list of open windows.
 */
#include "app/menus/MainMenuBar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include "app/menus/MenuTable.h"
#include "app/menus/OpenWindows.h"
#include "platform/listbox/ListBox.h"

namespace {

// ---- Text controls serve the clipboard items themselves -------------------------------------

struct TextControl {
  QLineEdit* line = nullptr;
  QTextEdit* rich = nullptr;
  QPlainTextEdit* plain = nullptr;
  // False when no text control was found; textControl sets at most one of the three pointers.
  explicit operator bool() const { return line || rich || plain; }
};

// Finds the text editor behind a widget, so that editable combo boxes and spin boxes are served
// through their inner line edit. A null widget gives an empty result, since qobject_cast passes
// null through.
TextControl textControl(QWidget* w) {
  TextControl t;
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    t.line = line;
  } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
    t.rich = rich;
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    t.plain = plain;
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A combo box that is not editable has no line edit, so the result stays empty and the box
    // does not count as a text control.
    t.line = combo->lineEdit();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
    // QAbstractSpinBox keeps its lineEdit() accessor protected, so the editor is looked up as a
    // child.
    t.line = spin->findChild<QLineEdit*>();
  }
  return t;
}

bool isClipboardItem(const QString& name) {
  return name == QLatin1String("EditCut") || name == QLatin1String("EditCopy") ||
         name == QLatin1String("EditPaste") || name == QLatin1String("EditClear") ||
         name == QLatin1String("EditSelectAll");
}

// Asks for text only: with just an image on the clipboard, enableText does not enable EditPaste.
bool clipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

// Carries out one of the names isClipboardItem accepts; Choose checks that first. The answer is
// true even when there was nothing to cut or paste, so the command does not travel on to the front
// window or App.
bool handleText(const TextControl& t, const QString& name) {
  const bool cut = name == QLatin1String("EditCut");
  const bool copy = name == QLatin1String("EditCopy");
  const bool paste = name == QLatin1String("EditPaste");
  const bool clear = name == QLatin1String("EditClear");
  if (t.line) {
    if (cut) t.line->cut();
    if (copy) t.line->copy();
    if (paste) t.line->paste();
    // With no selection, del() removes the character to the right of the cursor, whereas the rich
    // and plain editors below remove a selection only.
    if (clear && !t.line->isReadOnly()) t.line->del();
    if (name == QLatin1String("EditSelectAll")) t.line->selectAll();
  } else if (t.rich) {
    if (cut) t.rich->cut();
    if (copy) t.rich->copy();
    if (paste) t.rich->paste();
    // textCursor() returns a copy, but an edit through it still changes the document, even a
    // read-only one, hence the test before it.
    if (clear && !t.rich->isReadOnly()) t.rich->textCursor().removeSelectedText();
    if (name == QLatin1String("EditSelectAll")) t.rich->selectAll();
  } else if (t.plain) {
    if (cut) t.plain->cut();
    if (copy) t.plain->copy();
    if (paste) t.plain->paste();
    if (clear && !t.plain->isReadOnly()) t.plain->textCursor().removeSelectedText();
    if (name == QLatin1String("EditSelectAll")) t.plain->selectAll();
  }
  return true;
}

// Only switches items on and turns nothing off, so it builds on the reset UpdateMenus has already
// done.
void enableText(const TextControl& t, const Platform::MenuItems& items) {
  // readOnly starts as true, so nothing that edits is enabled unless a control reports that it can
  // be edited.
  bool selection = false, readOnly = true, hasText = false, secret = false;
  if (t.line) {
    selection = t.line->hasSelectedText();
    readOnly = t.line->isReadOnly();
    hasText = !t.line->text().isEmpty();
    // Any echo mode but Normal counts as secret. A password field with selected text gets
    // EditClear and EditSelectAll, and EditPaste if the clipboard holds text, but neither EditCopy
    // nor EditCut.
    secret = t.line->echoMode() != QLineEdit::Normal;
  } else if (t.rich) {
    selection = t.rich->textCursor().hasSelection();
    readOnly = t.rich->isReadOnly();
    hasText = !t.rich->document()->isEmpty();
  } else if (t.plain) {
    selection = t.plain->textCursor().hasSelection();
    readOnly = t.plain->isReadOnly();
    hasText = !t.plain->document()->isEmpty();
  }
  if (selection && !secret) items.Enable(QStringLiteral("EditCopy"));
  if (selection && !secret && !readOnly) items.Enable(QStringLiteral("EditCut"));
  if (selection && !readOnly) items.Enable(QStringLiteral("EditClear"));
  if (!readOnly && clipboardHasText()) items.Enable(QStringLiteral("EditPaste"));
  if (hasText) items.Enable(QStringLiteral("EditSelectAll"));
}

// Climbs from parent to parent until an entry has none and returns that entry's name; an entry
// without a parent is its own root. The parent links in the table must not form a circle, or the
// climb would not end.
QString rootOf(const Menus::MenuEntry& entry) {
  QString name = QString::fromLatin1(entry.name);
  QString parent = QString::fromLatin1(entry.parent);
  while (!parent.isEmpty()) {
    name = parent;
    // Cleared before the search, so that a parent missing from the table ends the loop instead of
    // repeating it.
    parent.clear();
    for (const auto& e : Menus::MenuTable())
      if (name == QLatin1String(e.name)) parent = QString::fromLatin1(e.parent);
  }
  return name;
}

bool isParentOfOthers(const char* name) {
  for (const auto& e : Menus::MenuTable())
    if (QLatin1String(e.parent) == QLatin1String(name)) return true;
  return false;
}

}  // namespace

// ---- Building -----------------------------------------------------------------------------------

MainMenuBar::MainMenuBar() {
  // Held as a replaceable function; the methods that use it also cope with an empty one and then
  // work without a front window.
  FrontWindow = [] { return Menus::FrontWindow(); };
  // The order of these calls is the order of the menus on the bar, as each one appends its top
  // item to mMenus.
  FileMenu();
  EditMenu();
  ViewMenu();
  ToolsMenu();
  WindowMenu();
  HelpMenu();
  // Installed on the application, the filter sees key events of every window, which eventFilter
  // needs to refresh the items before a shortcut is matched.
  qApp->installEventFilter(this);
}

MainMenuBar::~MainMenuBar() {
  // qApp is null once the application object is gone.
  if (qApp) qApp->removeEventFilter(this);
  // The menus hold the items; the items and menus have no widget parent, so they go here.
  for (const QPointer<MenuItem>& item : std::as_const(mBuildOrder)) delete item.data();
  // Items appended later without a name are not in mBuildOrder; Append has seen to it that they
  // have a parent.
  qDeleteAll(mMenuWidgets);
}

void MainMenuBar::FileMenu() { buildMenu("FileMenu"); }
void MainMenuBar::EditMenu() { buildMenu("EditMenu"); }
void MainMenuBar::ViewMenu() { buildMenu("ViewMenu"); }
void MainMenuBar::ToolsMenu() { buildMenu("ToolsMenu"); }
void MainMenuBar::WindowMenu() { buildMenu("WindowMenu"); }
void MainMenuBar::HelpMenu() { buildMenu("HelpMenu"); }

MenuItem* MainMenuBar::createItem(const Menus::MenuEntry& entry) {
  const QString name = QString::fromLatin1(entry.name);
  const QString caption = entry.builtCaption();
  MenuItem* item = nullptr;
  switch (entry.itemClass) {
    case Menus::ItemClass::MenuItem:
      item = new MenuItem(name, caption);
      break;
    case Menus::ItemClass::MenuItemTitleCase:
      item = new MenuItemTitleCase(name, caption);
      break;
    case Menus::ItemClass::MenuItemDots:
      item = new MenuItemDots(name, caption);
      break;
    case Menus::ItemClass::AppleMenuItem:
      item = new AppleMenuItem(name, caption);
      break;
    case Menus::ItemClass::AppleMenuItemDots:
      item = new AppleMenuItemDots(name, caption);
      break;
    case Menus::ItemClass::PrefsMenuItemDots:
      item = new PrefsMenuItemDots(name, caption);
      break;
    case Menus::ItemClass::QuitMenuItem:
      item = new QuitMenuItem(name, caption);
      break;
  }
  // Kept on the item because each UpdateMenus starts again from this value.
  item->AutoEnabled = entry.autoEnabled;
  // Until the first update, as every update starts.
  item->setEnabled(entry.autoEnabled);
  item->Index = entry.index;
  if (entry.mnemonic) item->SetMnemonic(QChar::fromLatin1(entry.mnemonic));
  item->setVisible(true);
  // The items stay where the table puts them; no platform moves them by their captions.
  item->setMenuRole(QAction::NoRole);
  if (!entry.isSeparator() && entry.shortcut && *entry.shortcut) {
    const QKeySequence key = Menus::ShortcutFromText(QString::fromLatin1(entry.shortcut));
    item->setShortcut(key);
    // Shortcuts work whatever window is in front; a modal window still holds them back.
    item->setShortcutContext(Qt::ApplicationShortcut);
    // Collects the keys that IsShortcut recognises. An empty sequence is left out, as its first
    // key would enter the set as 0.
    if (!key.isEmpty()) mShortcuts.insert(key[0].toCombined());
  } else if (entry.itemClass == Menus::ItemClass::QuitMenuItem) {
    // The platform's own quit key; where the platform names none, Control+Q as on the desktops.
    QKeySequence key(QKeySequence::Quit);
    // Qt names no quit key on Windows, for one.
    if (key.isEmpty()) key = QKeySequence(Qt::CTRL | Qt::Key_Q);
    item->setShortcut(key);
    item->setShortcutContext(Qt::ApplicationShortcut);
    mShortcuts.insert(key[0].toCombined());
  }
  return item;
}

// Makes an item findable by name and connects it. A repeated name takes over the entry in mItems,
// while mBuildOrder keeps both, so the destructor still reaches the earlier item.
void MainMenuBar::registerItem(MenuItem* item) {
  mItems.insert(item->Name(), item);
  mBuildOrder.append(item);
  // triggered() comes from a click and from a shortcut alike, so both end in Choose.
  connect(item, &QAction::triggered, this, [this, guard = QPointer<MenuItem>(item)] {
    if (guard) Choose(guard.data());
  });
}

// Goes through the whole table and takes the entries whose root is this menu. A parent has to
// stand before its children in the table: its QMenu must exist when a child is added, otherwise
// the child is registered but shown in no menu.
void MainMenuBar::buildMenu(const char* menuName) {
  for (const Menus::MenuEntry& entry : Menus::MenuTable()) {
    if (rootOf(entry) != QLatin1String(menuName)) continue;
    MenuItem* item = createItem(entry);
    registerItem(item);
    const bool onBar = !*entry.parent;
    QMenu* submenu = nullptr;
    if (onBar || isParentOfOthers(entry.name)) {
      // The menu's own action is what the bar and the parent menu show, so that Qt finds the
      // items' shortcuts through it; it follows the named item's caption and state.
      submenu = new QMenu;
      submenu->setObjectName(item->Name());
      auto follow = [submenu, item] {
        submenu->setTitle(item->text());
        submenu->menuAction()->setEnabled(item->isEnabled());
        submenu->menuAction()->setVisible(item->isVisible());
      };
      // Called once by hand, since changed() reports only what happens after the connection is
      // made.
      follow();
      connect(item, &QAction::changed, submenu, follow);
      // Brings the items up to date right before the user sees them.
      connect(submenu, &QMenu::aboutToShow, this, &MainMenuBar::UpdateMenus);
      mMenuWidgets.insert(item->Name(), submenu);
      // Leads from the action Qt shows back to the named item, which Children and UpdateMenus work
      // with.
      mShownItems.insert(submenu->menuAction(), item);
    }
    if (onBar) {
      mMenus.append(item);
    } else if (QMenu* parent = menuOf(QString::fromLatin1(entry.parent))) {
      parent->addAction(submenu ? submenu->menuAction() : item);
    }
  }
}

// ---- Items ------------------------------------------------------------------------------------

QAction* MainMenuBar::Item(const QString& name) const { return MenuItemNamed(name); }

// An unknown name gives null, so callers have to test the result.
MenuItem* MainMenuBar::MenuItemNamed(const QString& name) const {
  return mItems.value(name).data();
}

QMenu* MainMenuBar::menuOf(const QString& name) const { return mMenuWidgets.value(name); }

QMenu* MainMenuBar::SubMenu(const QString& name) const { return menuOf(name); }

// Lists the items in the order shown, replacing a submenu's action by its named item. Actions that
// are neither are skipped, and an unknown menu gives an empty list.
QList<MenuItem*> MainMenuBar::Children(const QString& menuName) const {
  QList<MenuItem*> children;
  if (QMenu* menu = menuOf(menuName)) {
    for (QAction* a : menu->actions()) {
      if (MenuItem* shown = mShownItems.value(a))
        children.append(shown);
      else if (auto* item = qobject_cast<MenuItem*>(a))
        children.append(item);
    }
  }
  return children;
}

void MainMenuBar::Append(const QString& menuName, MenuItem* item) {
  QMenu* menu = menuOf(menuName);
  if (!menu || !item) return;
  // An item without an owner is handed to the menu and deleted with it.
  if (!item->parent()) item->setParent(menu);
  // A named item is registered on its first append only; appending it again adds no second
  // connection, which would run its command twice. Unnamed items cannot be looked up and are just
  // connected to Choose.
  if (!item->Name().isEmpty() && !mItems.contains(item->Name())) {
    registerItem(item);
  } else if (item->Name().isEmpty()) {
    connect(item, &QAction::triggered, this, [this, guard = QPointer<MenuItem>(item)] {
      if (guard) Choose(guard.data());
    });
  }
  menu->addAction(item);
}

// The index counts all of the menu's actions, separators included; one out of range is ignored.
void MainMenuBar::RemoveAt(const QString& menuName, int index) {
  QMenu* menu = menuOf(menuName);
  if (!menu) return;
  const QList<QAction*> actions = menu->actions();
  if (index < 0 || index >= actions.size()) return;
  QAction* action = actions[index];
  menu->removeAction(action);
  // The name is given up at once although the item lives on until the event loop deletes it, so a
  // new item may take the name straight away.
  if (auto* item = qobject_cast<MenuItem*>(action); item && !item->Name().isEmpty())
    mItems.remove(item->Name());
  // A choice may be on its way out of this very item.
  action->deleteLater();
}

// Unlike RemoveAt, deletes the item immediately; Qt takes a deleted action out of its menus.
// Removing a name that is already gone does nothing, so the application's step can ask for it on
// every update.
void MainMenuBar::Remove(const QString& name) {
  MenuItem* item = MenuItemNamed(name);
  if (!item) return;
  mItems.remove(name);
  delete item;
}

// Returns the items in build order, leaving out deleted ones and those whose name was removed or
// now belongs to another item.
QList<MenuItem*> MainMenuBar::AllItems() const {
  QList<MenuItem*> items;
  for (const QPointer<MenuItem>& item : mBuildOrder)
    if (item && mItems.value(item->Name()) == item) items.append(item.data());
  return items;
}

// Can be called for several windows: the menus are shared, and each bar only shows their actions.
// Without a parent there is no F10 shortcut and the caller owns the bar.
QMenuBar* MainMenuBar::CreateMenuBar(QWidget* parent) {
  // The captions take their shown form before any bar shows them.
  for (MenuItem* item : AllItems()) item->UpdateItem();
  auto* bar = new QMenuBar(parent);
  for (MenuItem* menu : std::as_const(mMenus)) bar->addAction(menuOf(menu->Name())->menuAction());
  // F10 opens the bar's first menu, from where the arrows walk the bar, as on the desktops.
  if (parent) {
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), parent);
    // Limited to the parent's own window, so that F10 in one window does not open the menu of
    // another.
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, bar, [bar] {
      for (QAction* menu : bar->actions()) {
        if (!menu->isVisible() || !menu->isEnabled()) continue;
        bar->setActiveAction(menu);
        break;
      }
    });
  }
  return bar;
}

// Compares the first key of the sequence only and drops the keypad modifier: Ctrl+1 typed on the
// keypad matches a stored Ctrl+1.
bool MainMenuBar::IsShortcut(const QKeySequence& key) const {
  if (key.isEmpty()) return false;
  const QKeyCombination c = key[0];
  return mShortcuts.contains(
      QKeyCombination(c.keyboardModifiers() & ~Qt::KeypadModifier, c.key()).toCombined());
}

// ---- Enabling ---------------------------------------------------------------------------------

QList<QWidget*> MainMenuBar::focusChain() const {
  QList<QWidget*> chain;
  QWidget* focus = QApplication::focusWidget();
  QWidget* front = FrontWindow ? FrontWindow() : nullptr;
  // Focus in a window other than the front one gives an empty chain, and commands then go straight
  // to the front window.
  if (!focus || !front || focus->window() != front) return chain;
  // The focused widget comes first and its parents follow. The front window is left out because
  // the callers ask it separately.
  for (QWidget* w = focus; w && w != front; w = w->parentWidget()) chain.append(w);
  return chain;
}

// Asks along the path from the focused control to the application whether the name has a handler,
// without running anything.
bool MainMenuBar::hasHandlerOnPath(const QString& name, const QList<QWidget*>& chain,
                                   QWidget* front) const {
  for (QWidget* w : chain) {
    // A widget that is a MenuTarget answers for itself, even if it is also a text control; the
    // built-in clipboard handling serves the others.
    if (auto* target = dynamic_cast<Platform::MenuTarget*>(w)) {
      if (target->HasMenuHandler(name)) return true;
    } else if (textControl(w) && isClipboardItem(name)) {
      return true;
    }
  }
  if (auto* target = dynamic_cast<Platform::MenuTarget*>(front))
    if (target->HasMenuHandler(name)) return true;
  return mApplication && mApplication->HasMenuHandler(name);
}

void MainMenuBar::UpdateMenus() {
  // A call that arrives while an update is running returns at once, so a step that leads back here
  // cannot start a second one.
  if (mUpdating) return;
  mUpdating = true;
  QWidget* front = FrontWindow ? FrontWindow() : nullptr;
  const QList<QWidget*> chain = focusChain();

  // The framework's reset, then the classes' own steps.
  QList<MenuItem*> everything;
  for (MenuItem* menu : std::as_const(mMenus)) {
    QList<MenuItem*> pending{menu};
    while (!pending.isEmpty()) {
      MenuItem* item = pending.takeFirst();
      everything.append(item);
      // Children go in front of the waiting siblings, which gives the order shown: a menu A with B
      // and C, where B holds D, is listed as A, B, D, C.
      if (menuOf(item->Name())) pending = Children(item->Name()) + pending;
    }
  }
  for (MenuItem* item : std::as_const(everything)) {
    // Separators and items that open a submenu carry out no command, so the search for a handler
    // would wrongly disable them.
    if (item->isSeparator() || menuOf(item->Name()))
      item->setEnabled(item->AutoEnabled);
    else
      item->setEnabled(item->AutoEnabled &&
                       (item->HasOwnAction() || hasHandlerOnPath(item->Name(), chain, front)));
  }
  // The last use of these plain pointers: the steps below may delete items, as
  // ApplyApplicationStep does through Remove.
  for (MenuItem* item : std::as_const(everything)) item->UpdateItem();

  // The enabling steps: the application, the front window, then the focused control last, so
  // that a control may still disable what the window enabled.
  if (mApplication) mApplication->EnableMenuItems(*this);
  if (auto* target = dynamic_cast<Platform::MenuTarget*>(front)) target->EnableMenuItems(*this);
  // The chain starts at the focused control, so counting down goes from the outermost parent
  // inward.
  for (qsizetype i = chain.size() - 1; i >= 0; --i) {
    if (auto* target = dynamic_cast<Platform::MenuTarget*>(chain[i]))
      target->EnableMenuItems(*this);
    else if (const TextControl t = textControl(chain[i]))
      enableText(t, *this);
  }
  mUpdating = false;
}

// Applies what Menus::AppEnableMenuItems decided. When the step did not run, everything stays as
// it was, the window list included. Removal follows enabling and checking, so those still find
// their items.
void MainMenuBar::ApplyApplicationStep(const Menus::EnableResult& result) {
  if (!result.ran) return;
  for (const QString& name : result.enable) Enable(name);
  for (auto it = result.checks.cbegin(); it != result.checks.cend(); ++it)
    Check(it.key(), it.value());
  for (const QString& name : result.remove) Remove(name);
  if (MenuItem* item = MenuItemNamed(QStringLiteral("FileDirectConnectCoinwickConnect")))
    item->SetText(result.directConnectCaption);
  rebuildWindowList(result.windowEntries);
}

void MainMenuBar::rebuildWindowList(const QList<Menus::WindowMenuEntry>& entries) {
  const QString windowMenu = QStringLiteral("WindowMenu");
  QMenu* menu = menuOf(windowMenu);
  if (!menu) return;
  // Counts down so that a removal does not shift the positions still to be visited. The fixed
  // items at the front stay.
  for (qsizetype i = menu->actions().size() - 1; i >= Menus::kWindowMenuFixedItems; --i)
    RemoveAt(windowMenu, int(i));
  // Stands behind the fixed items and so goes with the list at the next rebuild, which keeps it
  // from piling up.
  Append(windowMenu, new MenuItem(QString(), QStringLiteral("-"), menu));
  for (const Menus::WindowMenuEntry& entry : entries) {
    auto* item = new MenuItemWindow(entry.caption, entry.handle, menu);
    // Lets the entry pass the reset of a later update in which the application's step does not run
    // and the list is not rebuilt.
    item->AutoEnabled = true;
    item->setMenuRole(QAction::NoRole);
    item->setCheckable(true);
    item->setChecked(entry.checked);
    // Needed here because within UpdateMenus the reset is already over when the list is built.
    item->setEnabled(true);
    Append(windowMenu, item);
  }
}

// ---- Choosing ---------------------------------------------------------------------------------

bool MainMenuBar::Choose(const QString& name) { return Choose(MenuItemNamed(name)); }

// Offers the command to one receiver after another and stops at the first that answers true; false
// means nobody took it.
bool MainMenuBar::Choose(MenuItem* item) {
  if (!item) return false;
  // Copied before the item's own action runs, as nothing after that touches the item again and the
  // action may have removed it.
  const QString name = item->Name();
  if (item->RunOwnAction()) return true;
  // Without a name there is nothing a handler could recognise, so such an item has only its own
  // action.
  if (name.isEmpty()) return false;
  QWidget* front = FrontWindow ? FrontWindow() : nullptr;
  for (QWidget* w : focusChain()) {
    if (auto* target = dynamic_cast<Platform::MenuTarget*>(w)) {
      if (target->HandleMenuCommand(name)) return true;
    } else if (auto* list = dynamic_cast<Platform::ListBox*>(w)) {
      // The program's lists take the Edit commands themselves.
      if (list->HandleMenuCommand(name)) return true;
    } else if (const TextControl t = textControl(w); t && isClipboardItem(name)) {
      // Ends the search whatever the control did, so a clipboard command with focus in a text
      // field does not act on the window around it.
      return handleText(t, name);
    }
  }
  if (auto* target = dynamic_cast<Platform::MenuTarget*>(front))
    if (target->HandleMenuCommand(name)) return true;
  return mApplication && mApplication->HandleMenuCommand(name);
}

// Every object's events pass here, the web engine's internal ones too, whose classes the checked
// build's type check cannot resolve across that library's hidden symbols: it is left out here.
__attribute__((no_sanitize("vptr"))) bool MainMenuBar::eventFilter(QObject* watched,
                                                                    QEvent* event) {
  // Qt sends this event before it matches shortcuts, and a disabled action's shortcut does not
  // fire, so the items have to be right by now. With a popup open no update is made.
  if (event->type() == QEvent::ShortcutOverride && !QApplication::activePopupWidget()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // An override nobody accepts travels on to the widget's parents: one update is enough.
    // No qobject_cast: its inlined call carries the type check this function leaves out.
    auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    // The same address alone proves nothing, since a later event may reuse it; the receiver must
    // also be an ancestor of the previous one. The stored event pointer is only compared, not
    // read.
    const bool propagated = key == mLastOverride && widget && mLastOverrideTarget &&
                            widget != mLastOverrideTarget &&
                            widget->isAncestorOf(mLastOverrideTarget);
    // Recorded even when the key is no shortcut, so that each further parent is compared with the
    // receiver just before it.
    mLastOverride = key;
    mLastOverrideTarget = widget;
    if (!propagated && IsShortcut(QKeySequence(key->keyCombination()))) UpdateMenus();
  }
  // The event is only observed: the base filter returns false, and it goes on to its receiver.
  return QObject::eventFilter(watched, event);
}
