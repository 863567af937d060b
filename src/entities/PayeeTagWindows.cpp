// The factories of the payee and tag windows.
#include "entities/PayeeTagWindows.h"

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "entities/PayeesWindow.h"
#include "entities/TagWindows.h"

namespace Entities {

void InstallPayeeTagWindows() {
  app().ToolWindows.PayeesWindow = [] { return new PayeesWindow; };
  Menus::menuWindows().TagsWindow = [] { return new TagsWindow; };
}

}  // namespace Entities
