// What a window or a control implements to take part in the menu bar: handlers of menu items by
// the item's name, and its own enabling step. A chosen item goes to the focused control (and the
// widgets holding it, up to its window), then to the front window, then to the application; the
// first handler that answers true ends the search.
#pragma once

#include <QAction>
#include <QString>

namespace Platform {

// The items of the menu bar, reached by name, for the enabling steps.
class MenuItems {
 public:
  virtual ~MenuItems() = default;
  // The item of that name, or null when it is not on the bar (a removed item, a wrong name).
  virtual QAction* Item(const QString& name) const = 0;

  void Enable(const QString& name) const {
    if (QAction* item = Item(name)) item->setEnabled(true);
  }
  void Disable(const QString& name) const {
    if (QAction* item = Item(name)) item->setEnabled(false);
  }
  void Check(const QString& name, bool checked) const {
    if (QAction* item = Item(name)) {
      item->setCheckable(true);
      item->setChecked(checked);
    }
  }
};

class MenuTarget {
 public:
  virtual ~MenuTarget() = default;
  // True when this target has a handler of that item; an auto-enabled item is enabled whenever
  // one exists on the way a choice takes.
  virtual bool HasMenuHandler(const QString& name) const = 0;
  // Runs the handler of that item; true when it handled the command.
  virtual bool HandleMenuCommand(const QString& name) = 0;
  // This target's enabling step; it runs after the application's (for a window) or the
  // window's (for the focused control), so a control may still disable an item.
  virtual void EnableMenuItems(const MenuItems& items) { Q_UNUSED(items); }
};

}  // namespace Platform
