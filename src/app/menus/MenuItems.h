// The menu item classes: the plain item with the properties the menu bar's layout sets, the
// items that put their stored sentence-case caption into its shown form the first time the menus
// are brought up to date (title case; title case and "..." for commands that open a window), the
// special items (application menu, preferences, quit) and the Window menu's entries of open
// windows. Every caption is literal: an "&" in it shows as itself.
#pragma once

#include <QAction>
#include <QString>
#include <QVariant>

class MenuItem : public QAction {
  Q_OBJECT

 public:
  MenuItem(const QString& name, const QString& caption, QObject* parent = nullptr);

  QString Name() const { return objectName(); }
  // The caption as shown, "&" included; SetText shows the text exactly as given, with the
  // item's mnemonic marked.
  QString Text() const;
  void SetText(const QString& caption);
  // The letter that chooses the item from the keyboard; setting it marks the current caption.
  QChar Mnemonic() const { return mMnemonic; }
  void SetMnemonic(QChar letter);

  // Enabled by the menu bar at every update when a handler of the item exists; otherwise the
  // item starts every update disabled and only an enabling step turns it on.
  bool AutoEnabled = true;
  // The place of the item in an indexed set of items of one name (0: none).
  qint64 Index = 0;
  // A value the owner keeps on the item (the Window menu keeps a window's handle).
  QVariant Tag;

  bool isSeparatorItem() const { return isSeparator(); }

  // The menu bar brings the menus up to date: the class's own step, then EnableMenu.
  void UpdateItem();
  // The item's own handling of a choice, before the command is offered to the focused control,
  // the front window and the application; true when the choice is dealt with.
  virtual bool RunOwnAction() { return false; }
  // True when the class handles a choice itself (the quit item), so the item counts as having a
  // handler for auto-enabling.
  virtual bool HasOwnAction() const { return false; }

 signals:
  void EnableMenu();
  void Action();

 protected:
  // The class's step of an update, base class first.
  virtual void decorate() {}

 private:
  QChar mMnemonic;
};

// The caption in title case, set once at the first update.
class MenuItemTitleCase : public MenuItem {
  Q_OBJECT

 public:
  using MenuItem::MenuItem;

 protected:
  void decorate() override;

 private:
  bool mInit = false;
};

// Title case, then "..." once: the command opens a dialog or a window.
class MenuItemDots : public MenuItemTitleCase {
  Q_OBJECT

 public:
  using MenuItemTitleCase::MenuItemTitleCase;

 protected:
  void decorate() override;

 private:
  bool mInit = false;
};

// An item that belongs in the application menu where the platform has one; here it stays in its
// menu, where the layout puts it.
class AppleMenuItem : public MenuItem {
  Q_OBJECT

 public:
  using MenuItem::MenuItem;
};

class AppleMenuItemDots : public AppleMenuItem {
  Q_OBJECT

 public:
  using AppleMenuItem::AppleMenuItem;

 protected:
  void decorate() override;

 private:
  bool mInit = false;
};

// The preferences item.
class PrefsMenuItem : public MenuItem {
  Q_OBJECT

 public:
  using MenuItem::MenuItem;
};

class PrefsMenuItemDots : public PrefsMenuItem {
  Q_OBJECT

 public:
  using PrefsMenuItem::PrefsMenuItem;

 protected:
  void decorate() override;

 private:
  bool mInit = false;
};

// The quit item: choosing it closes every window, as its close box would, and quits when none
// stayed open.
class QuitMenuItem : public MenuItem {
  Q_OBJECT

 public:
  using MenuItem::MenuItem;
  bool RunOwnAction() override;
  bool HasOwnAction() const override { return true; }
};

// An entry of the Window menu's list of open windows; its tag holds the window's handle.
class MenuItemWindow : public MenuItem {
  Q_OBJECT

 public:
  MenuItemWindow(const QString& caption, quint64 handle, QObject* parent = nullptr);
  // Brings the open window with the item's handle to the front; never counts as handled.
  bool RunOwnAction() override;
  bool HasOwnAction() const override { return true; }
};

// The handle of a window as the Window menu keeps it.
quint64 WindowHandle(const QWidget* window);
