/*
 * Turns key codes, row numbers and folder states into decisions for the sidebar, keeping no state
 * and using -1 for no row.
 */
#include "mainwindow/sidebar/SidebarKeys.h"

#include "platform/listbox/KeyText.h"

namespace Sidebar {

RowPress PressOf(int keyCode, bool withCommandModifier, const SidebarTag& row) {
  const bool press = keyCode == Platform::Keys::Return || keyCode == Platform::Keys::Enter ||
                     keyCode == u' ';
  if (!press || withCommandModifier) return RowPress::None;
  if (row.isFolder()) return RowPress::Toggle;
  if (row.kind == SidebarTag::Account || row.kind == SidebarTag::Report) return RowPress::Open;
  return RowPress::None;
}

int BarRow(int shownRow, int selectedRow) {
  if (shownRow < 0) return -1;
  // A selection elsewhere wins: shown row 4 with row 2 selected gives -1, while selected -1 or 4
  // gives 4.
  return selectedRow < 0 || selectedRow == shownRow ? shownRow : -1;
}

int ShownAccountRow(int ownRow, bool keptOut, FolderRow typeFolder, FolderRow accountsFolder) {
  if (ownRow >= 0) return ownRow;
  if (keptOut) return -1;
  // A type folder that has a row settles it: when open it gives -1, without asking the accounts
  // folder.
  if (typeFolder.row >= 0) return typeFolder.open ? -1 : typeFolder.row;
  return accountsFolder.row >= 0 && !accountsFolder.open ? accountsFolder.row : -1;
}

int KeyRow(int selectedRow, int barRow) { return selectedRow >= 0 ? selectedRow : barRow; }

}  // namespace Sidebar
