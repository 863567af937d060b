// The welcome page's four buttons: the wizard in this window, a data file to open, a backup to
// restore, and the demo data file, copied from the bundle, opened and moved to the present.
#include <QDir>
#include <QFileInfo>
#include <QWindow>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"
#include "setup/DemoDates.h"
#include "setup/WelcomeWindow.h"
#include "ui/AppShell.h"
#include "ui/Openers.h"

void WelcomeWindow::SetupButton_Action() {
  // The window may be gone once the wizard has closed: nothing of it is used afterwards.
  UI::OpenWizardWindow(this);
}

// The file is chosen while this window is up, so the chooser belongs to it: once it has closed,
// only the program's hidden leader window would be left to own the chooser, and any window
// could cover it.
void WelcomeWindow::OpenButton_Action() {
  const QString file = UI::ChooseDataFile(false, this);
  mCanceled = false;
  // This window goes before the file opens: a box of the open stands where it was.
  const Platform::ScopedOpenerPlace place(windowHandle() ? windowHandle()->frameGeometry()
                                                         : frameGeometry());
  close();
  UI::OpenChosenFile(file, true, true);
}

void WelcomeWindow::RestoreButton_Action() {
  const QString backup = UI::ChooseDataFile(true, this);
  mCanceled = false;
  // This window goes before the file opens: a box of the open stands where it was.
  const Platform::ScopedOpenerPlace place(windowHandle() ? windowHandle()->frameGeometry()
                                                         : frameGeometry());
  close();
  UI::OpenChosenBackup(backup, true);
}

void WelcomeWindow::DemoButton_Action() {
  UI::AppShell& shell = UI::shell();
  const QString bundleFile = QDir(App::BundleResourcesFolder()).filePath(Data::DemoFileName());
  const QString dataFolder = Data::GetDataFolder();
  const QString copy =
      dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(Data::DemoFileName());
  // A fresh copy each time, written beside the old one and renamed over it; its outcome does
  // not matter, only whether a copy is there afterwards.
  if (!copy.isEmpty() && QFileInfo(bundleFile).isFile()) Data::CopyFileOver(bundleFile, copy);
  if (copy.isEmpty() || !QFileInfo(copy).isFile()) {
    Platform::msgBox(Strings::kError());
    return;
  }

  // The shift yields to the event loop after each row; a close meanwhile (which would quit and
  // close the file under it) waits until the demo has opened or failed.
  mOpeningDemo = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{mOpeningDemo};

  std::shared_ptr<Data::CWDatabase> database = shell.OpenDatabaseFile(copy, QString());
  shell.SetMainDatabase(database);
  if (!database) return;
  Platform::host().State().LastFile = database->DatabaseFile();

  // The mark, not the name, tells the rest of the program this is the demo; a copy that
  // cannot be marked, or whose dates cannot be moved, is closed again rather than left open
  // behind the welcome page.
  const bool ready =
      Data::MarkAsDemoFile(*database) && Setup::ShiftDemoDates(*database, Platform::Clock::today());
  if (!ready) {
    database->Close();
    shell.SetMainDatabase(nullptr);
    Platform::host().State().LastFile.clear();
    return;
  }

  shell.InitiateLoadedFile();
  mCanceled = false;
  mOpeningDemo = false;
  close();
}
