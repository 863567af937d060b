// The sidebar from the keyboard: what Return or Space does on the row the arrows rest on, and
// which row carries the bar of the account shown while the arrows are elsewhere, so that one
// row only is ever highlighted.
#pragma once

#include "mainwindow/sidebar/SidebarTags.h"

namespace Sidebar {

enum class RowPress { None, Toggle, Open };

// A key pressed on a row with that tag: Return, keypad Enter or Space opens or closes a folder
// and opens an account's register or a saved report, as a click does. Keys with Control, Alt or
// Meta are the menus' and the window's.
RowPress PressOf(int keyCode, bool withCommandModifier, const SidebarTag& row);

// The row the bar is drawn on: the shown account's row, unless the list's selection rests on
// another row (that row is the highlight then); -1 for none.
int BarRow(int shownRow, int selectedRow);

// A folder row of the sidebar: where it stands (-1: not in the list) and whether it is open.
struct FolderRow {
  int row = -1;
  bool open = false;
};

// The row that stands for the shown account: its own row (`ownRow`), else the closed folder that
// hides it, its type's folder (`typeFolder`), else the accounts folder; -1 where it has no row in
// an open folder or is kept out of the sidebar's folders (`keptOut`).
int ShownAccountRow(int ownRow, bool keptOut, FolderRow typeFolder, FolderRow accountsFolder);

// The row Return or Space acts on: the one the list shows marked, its selection, else the bar of
// the account shown; -1 for none. The row the list only holds current (the first one, once the
// sidebar takes the keys at a start) is drawn like any other, and a key pressed there would
// close the accounts folder unseen.
int KeyRow(int selectedRow, int barRow);

}  // namespace Sidebar
