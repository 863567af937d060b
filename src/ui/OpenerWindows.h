// What the file and assistant openers read of the windows they create, which belong to later
// parts of the program (data-file chooser, welcome window and wizard, importers, online setup,
// cloud sync, securities manager). Each registers how its window is made in the window
// openers' registry (ui/WindowOpeners.h) under the window's class name:
//   FileBrowserWindow (MakeResultWindowWithFlag: restore mode; also a FileChooserWindow),
//   WelcomeWindow (MakeWindow; also a WelcomeWizardWindow),
//   ImportQIFWindow, ImportCSVWindow, ImportOFXWindow (MakeResultWindowForFile),
//   ImportDirectConnectCoinwickConnectWindow, DirectConnectSetupWindow,
//   CoinwickConnectSetupWindow, InvestmentManagerWindow (MakeResultWindow),
//   CoinwickCloudWindow (MakeResultWindowWithFlag: for a file choice).
// Until one does, its opener tells the user the window is not available.
#pragma once

#include <QString>
#include <functional>

class ButtonResultWindow;
class QWidget;

namespace UI {

// What the openers read of the data-file chooser after it has closed.
class FileChooserWindow {
 public:
  virtual ~FileChooserWindow() = default;
  // The chosen file's native path; empty until OK, Browse or Cloud chose one.
  virtual QString File() const = 0;
};

// What the wizard opener asks of the welcome window.
class WelcomeWizardWindow {
 public:
  virtual ~WelcomeWizardWindow() = default;
  // Turns the window from the welcome page to the first step of the new-file wizard.
  virtual void ShowWizard() = 0;
  // True after the wizard's last step finished a new data file.
  virtual bool mOK() const = 0;
};

}  // namespace UI
