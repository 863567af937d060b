// The data-file windows' place in the application: the prompt service that asks a data file's
// password in the program's own window, the data-file browser as the file openers' chooser, and
// the help manual's opener, which the application provides.
#pragma once

#include <functional>

#include "platform/prompts/Prompts.h"

namespace DataWindows {

// Asks a data file's password in EnterPasswordWindow, shown modally with the file's name, and
// leaves every other prompt to the service it was put in front of (the application's own, with
// its error window), or to the plain dialogs.
class DataWindowPrompts : public Platform::PromptService {
 public:
  explicit DataWindowPrompts(Platform::PromptService* others = nullptr) : mOthers(others) {}
  void setOthers(Platform::PromptService* others) { mOthers = others; }

  int message(const Platform::MessageRequest& request) override {
    return others().message(request);
  }
  QStringList chooseFiles(const Platform::FileRequest& request) override {
    return others().chooseFiles(request);
  }
  void error(const Platform::ErrorRequest& request) override { others().error(request); }
  std::optional<QString> password(const Platform::PasswordRequest& request) override;
  std::optional<Platform::PrintAnswer> print(const Platform::PrintRequest& request) override {
    return others().print(request);
  }

 private:
  Platform::PromptService& others() { return mOthers ? *mOthers : mWidgets; }
  Platform::PromptService* mOthers;
  Platform::WidgetPrompts mWidgets;
};

// Puts the prompt service above in front of the one installed now, and the data-file browser
// behind the openers' file chooser; the help opener shows a page of the help manual (nothing
// happens without one). The application calls it once at start-up, after it made its own
// prompt service.
void InstallDataWindows(std::function<void(qint64 page)> helpManualOpener = {});

// App.OpenHelpManual through the installed opener.
void OpenHelpManual(qint64 page);

// Where a file dialog of these windows starts: with a data file open, the folder of the file
// last opened (App.LastFile, else the open file); otherwise the data folder.
QString StartFolder();

}  // namespace DataWindows
