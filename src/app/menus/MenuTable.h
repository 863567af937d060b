// The layout of the menu bar as one table: every item of the six menus in build order, with its
// parent, class, caption, shortcut and auto-enabled flag. The menu bar is built from it, and the
// tests check it (names and shortcuts used once, handlers for every command).
#pragma once

#include <QKeySequence>
#include <QString>
#include <vector>

namespace Menus {

// The class an item is built from; it decides how the caption is decorated.
enum class ItemClass {
  MenuItem,           // plain item; every separator
  MenuItemTitleCase,  // caption title-cased once
  MenuItemDots,       // title-cased, then "..." once: the command opens a window
  AppleMenuItem,      // an application-menu item (stays in its menu on this platform)
  AppleMenuItemDots,  // the same with title case and "..."
  PrefsMenuItemDots,  // the preferences item, with title case and "..."
  QuitMenuItem,       // the quit item: choosing it quits the application
};

struct MenuEntry {
  const char* name;
  // The menu or submenu that holds the item; empty for the six menus on the bar.
  const char* parent;
  ItemClass itemClass;
  // The caption: a localized text, or else the fixed text ("-" for a separator).
  QString (*caption)(const QString& language);
  const char* fixedCaption;
  // "Cmd+Shift+N" notation; empty for none.
  const char* shortcut;
  bool autoEnabled;
  // Only HelpSoftwareUpdate carries one (1); 0 for the others.
  int index = 0;
  // The letter the item is chosen by from the keyboard within its menu; 0 for none.
  char mnemonic = 0;

  bool isSeparator() const;
  // The caption as built: the localized text read now, or the fixed text.
  QString builtCaption() const;
};

// The whole bar in build order: each menu's title first, then its items; a submenu's items
// follow their parent item.
const std::vector<MenuEntry>& MenuTable();

// The key of a shortcut text: "Cmd" is the Control key here, "Shift" the Shift key, the last
// word the key ("Del" alone the Delete key). Empty text gives an empty sequence.
QKeySequence ShortcutFromText(const QString& text);

// A window title as the caption of a menu item: every "&" shown as itself.
QString LiteralMenuCaption(const QString& title);

// The caption of a menu item with its mnemonic marked: every "&" of the text shown as itself and
// "&" before the mnemonic's letter (case-blind, a word's first letter first); a text without the
// letter gets none.
QString MenuCaption(const QString& title, QChar mnemonic);

// The text a caption shows: marks gone, "&&" as "&".
QString CaptionWithoutMnemonic(const QString& caption);

// The letter a caption's mark chooses, case-folded; null for none.
QChar MnemonicOf(const QString& caption);

}  // namespace Menus
