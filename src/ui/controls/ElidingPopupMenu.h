// A popup menu whose shown text, when its room is short, ends in "…" rather than being cut at
// the field's edge by the style, so a cut name never reads as another name.
#pragma once

#include "ui/controls/SafePopupMenu.h"

class ElidingPopupMenu : public SafePopupMenu {
 public:
  using SafePopupMenu::SafePopupMenu;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
