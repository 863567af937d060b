/*
 * Ties the menu bar to App: the first Bar() call builds the bar together with a target that passes
 * its handler checks, commands and enabling step on to App.
 */
#include "app/menus/AppMenus.h"

#include "app/App.h"
#include "app/menus/AppMenuHandlers.h"
#include "app/menus/MainMenuBar.h"

namespace Menus {

namespace {

// The application at the end of the way a chosen item takes.
class AppMenuTarget : public Platform::MenuTarget {
 public:
  bool HasMenuHandler(const QString& name) const override { return AppHasMenuHandler(name); }
  bool HandleMenuCommand(const QString& name) override { return RunAppMenuHandler(app(), name); }
  void EnableMenuItems(const Platform::MenuItems& items) override {
    Q_UNUSED(items);
    app().Event_EnableMenuItems();
  }
};

}  // namespace

AppMenus::AppMenus() = default;
// Defined here because the unique_ptr members need their complete types to delete them.
AppMenus::~AppMenus() = default;

MainMenuBar& AppMenus::Bar() {
  if (!mBar) {
    mBar = std::make_unique<MainMenuBar>();
    mTarget = std::make_unique<AppMenuTarget>();
    // The bar gets a plain pointer; mTarget stays the owner.
    mBar->SetApplicationTarget(mTarget.get());
  }
  return *mBar;
}

}  // namespace Menus

MainMenuBar& MainMenuBar::Shared() { return app().mMenus.Bar(); }
