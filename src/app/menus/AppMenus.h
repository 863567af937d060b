// What App holds of the menus: the one menu bar, built on first use, with App's handlers and
// enabling step attached to it. A member of App, so the menus go before the application object.
#pragma once

#include <memory>

class MainMenuBar;

namespace Platform {
class MenuTarget;
}

namespace Menus {

class AppMenus {
 public:
  AppMenus();
  ~AppMenus();
  AppMenus(const AppMenus&) = delete;
  AppMenus& operator=(const AppMenus&) = delete;

  // The application's menu bar; the first call builds it.
  MainMenuBar& Bar();
  bool IsBuilt() const { return mBar != nullptr; }

 private:
  std::unique_ptr<MainMenuBar> mBar;
  std::unique_ptr<Platform::MenuTarget> mTarget;
};

}  // namespace Menus
