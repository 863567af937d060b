// The factories of the payee and tag windows.
#include "entities/PayeeTagWindows.h"

#include "entities/PayeesWindow.h"
#include "entities/TagWindows.h"
#include "ui/WindowOpeners.h"

namespace Entities {

// Registers a factory for each of the two list windows under a fixed name; each call of a factory
// builds a new window for whoever asked for it.
void InstallPayeeTagWindows() {
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("PayeesWindow"),
                                               [] { return new PayeesWindow; });
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("TagsWindow"),
                                               [] { return new TagsWindow; });
}

}  // namespace Entities
