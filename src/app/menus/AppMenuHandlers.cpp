#include "app/menus/AppMenuHandlers.h"

#include <vector>

#include "app/App.h"

namespace Menus {

namespace {

struct AppHandler {
  const char* name;
  bool (*run)(App&);
};

const std::vector<AppHandler>& handlers() {
  static const std::vector<AppHandler> table = {};
  return table;
}

}  // namespace

bool AppHasMenuHandler(const QString& name) {
  for (const AppHandler& h : handlers())
    if (name == QLatin1String(h.name)) return true;
  return false;
}

bool RunAppMenuHandler(App& app, const QString& name) {
  for (const AppHandler& h : handlers())
    if (name == QLatin1String(h.name)) return h.run(app);
  return false;
}

QStringList AppMenuHandlerNames() {
  QStringList names;
  for (const AppHandler& h : handlers()) names.append(QLatin1String(h.name));
  return names;
}

}  // namespace Menus
