// The data-file windows' place in the application: the prompt service that asks a data file's
// password in the program's own window, the data-file browser as the file openers' chooser, and
// the help manual's opener, which the application provides.
#pragma once

#include <functional>

#include "platform/prompts/Prompts.h"

namespace DataWindows {

class DataWindowPrompts : public Platform::WidgetPrompts {
 public:
  // EnterPasswordWindow, shown modally with the file's name.
  std::optional<QString> password(const Platform::PasswordRequest& request) override;
};

// Installs the prompt service above and the data-file browser as the openers' file chooser;
// the help opener shows a page of the help manual (nothing happens without one).
void InstallDataWindows(std::function<void(qint64 page)> helpManualOpener = {});

// App.OpenHelpManual through the installed opener.
void OpenHelpManual(qint64 page);

}  // namespace DataWindows
