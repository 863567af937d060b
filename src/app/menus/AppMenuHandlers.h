// App's menu handlers by item name: an underscore, the item's name and "_Action" on App, each
// answering true when it handled the command.
#pragma once

#include <QString>
#include <QStringList>

class App;

namespace Menus {

bool AppHasMenuHandler(const QString& name);
// Runs App's handler of the item; false when App has none.
bool RunAppMenuHandler(App& app, const QString& name);
// The items App has a handler of.
QStringList AppMenuHandlerNames();

}  // namespace Menus
