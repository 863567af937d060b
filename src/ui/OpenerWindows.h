// The windows that the file and assistant openers create belong to later parts of the program
// (data-file chooser, welcome window and wizard, importers, online setup, cloud sync,
// securities manager). Each registers here how its window is made; until it does, its opener
// tells the user the window is not available. Every factory returns a new, hidden window.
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

struct OpenerWindowFactories {
  // A ButtonResultWindow that is also a FileChooserWindow.
  std::function<ButtonResultWindow*(bool restoreMode)> FileBrowserWindow;
  // A window that is also a WelcomeWizardWindow.
  std::function<QWidget*()> WelcomeWindow;
  // The file to import, or empty to let the assistant ask.
  std::function<ButtonResultWindow*(const QString& file)> ImportQIFWindow;
  std::function<ButtonResultWindow*(const QString& file)> ImportCSVWindow;
  std::function<ButtonResultWindow*(const QString& file)> ImportOFXWindow;
  std::function<ButtonResultWindow*()> ImportDirectConnectCoinwickConnectWindow;
  std::function<ButtonResultWindow*()> DirectConnectSetupWindow;
  std::function<ButtonResultWindow*()> CoinwickConnectSetupWindow;
  std::function<ButtonResultWindow*(bool forFileChoice)> CoinwickCloudWindow;
  std::function<ButtonResultWindow*()> InvestmentManagerWindow;
};

// The one set of factories; the subsystems fill in theirs at start-up.
OpenerWindowFactories& openerWindows();

}  // namespace UI
