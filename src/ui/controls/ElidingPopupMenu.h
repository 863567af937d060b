// A popup menu whose shown text, when its room is short, ends in "…" rather than being cut at
// the field's edge by the style, so a cut name never reads as another name; its list opens wide
// enough for its longest entry (UI::KeepChooserEntriesReadable).
#pragma once

#include "ui/controls/SafePopupMenu.h"

class ElidingPopupMenu : public SafePopupMenu {
 public:
  explicit ElidingPopupMenu(QWidget* parent = nullptr);
};
