/*
 * Applies the shared readability set-up to a popup menu at construction.
 */
#include "ui/controls/ElidingPopupMenu.h"

#include "ui/ChooserRoom.h"

ElidingPopupMenu::ElidingPopupMenu(QWidget* parent) : SafePopupMenu(parent) {
  UI::KeepChooserEntriesReadable(this);
}
