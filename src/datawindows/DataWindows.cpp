// Installing the data-file windows: the password prompt behind the prompt service, the
// data-file browser behind the file openers, and the help opener.
#include "datawindows/DataWindows.h"

#include <QFileInfo>

#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "datawindows/EnterPasswordWindow.h"
#include "datawindows/FileBrowserWindow.h"
#include "platform/services/Host.h"
#include "ui/AppShell.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace DataWindows {

namespace {
// Empty until InstallDataWindows fills it, and possibly empty after that, since its argument has
// an empty default. Calling an empty std::function throws, hence the test in OpenHelpManual.
std::function<void(qint64)> gHelpManualOpener;
}

// Runs the prompt window and turns its result into an optional: nullopt when it was not ended by
// OK, otherwise the typed text, which may be empty. Callers must keep those two apart.
std::optional<QString> DataWindowPrompts::password(const Platform::PasswordRequest& request) {
  EnterPasswordWindow window;
  if (!request.fileName.isEmpty()) window.FilenameLabel->setText(request.fileName);
  // Decorated as the window opens.
  if (!request.prompt.isEmpty()) window.Label1->setText(request.prompt);
  if (UI::OpenWindow(&window, true, false, nullptr) != 0) return std::nullopt;
  return window.Password;
}

void InstallDataWindows(std::function<void(qint64)> helpManualOpener) {
  // Static, because the prompt service keeps a pointer to it after this function returns.
  static DataWindowPrompts prompts;
  // On a second call the installed service is already this one. Setting it as its own fallback
  // would make message() and the other forwarded calls recurse without end.
  if (&Platform::prompts() != &prompts) prompts.setOthers(&Platform::prompts());
  Platform::setPrompts(&prompts);
  gHelpManualOpener = std::move(helpManualOpener);
  UI::windowOpeners().Register<UI::MakeResultWindowWithFlag>(
      QStringLiteral("FileBrowserWindow"),
      [](bool restoreMode) -> ButtonResultWindow* { return new FileBrowserWindow(restoreMode); });
}

void OpenHelpManual(qint64 page) {
  if (gHelpManualOpener) gHelpManualOpener(page);
}

QString StartFolder() {
  QString folder;
  const Data::CWDatabase* database = UI::shell().MainDatabase();
  const QString lastFile = Platform::host().State().LastFile;
  // The last file counts only while a database with a file name is open; in other cases folder
  // stays empty and the data folder is used.
  if (database && !database->DatabaseFile().isEmpty())
    folder = QFileInfo(lastFile.isEmpty() ? database->DatabaseFile() : lastFile).absolutePath();
  return folder.isEmpty() ? Data::GetDataFolder() : folder;
}

}  // namespace DataWindows
