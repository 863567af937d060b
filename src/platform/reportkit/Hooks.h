// What the report kit needs of the application, installed by it at start-up (tests install
// their own): amount colours, the folder of pictures, and whether previews show a search field.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

namespace ReportKit {

struct Hooks {
  // The user's debit (negative) or credit colour for the current appearance, read anew each call.
  std::function<QColor(bool negative)> amountColour;
  // The folder whose pictures image items resolve to.
  std::function<QString()> imageFolder;
  // False while the window in front shows a page without report search.
  std::function<bool()> showSearchField;
};

// The installed hooks; unset members fall back to built-in defaults (the initial colours, no
// folder, search shown).
const Hooks& hooks();
void setHooks(Hooks h);

QColor amountColour(bool negative);

}  // namespace ReportKit
