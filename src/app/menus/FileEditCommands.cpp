// App's handlers of the File and Edit menus: new transaction, account, workspace and file,
// open, close, save, page setup, print, check printing, the importers, QIF export, archive,
// the manual backup, restore, password and find.
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MainWindowBase.h"
#include "app/menus/MenuWindows.h"
#include "app/menus/OpenWindows.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "datawindows/ArchiveWindow.h"
#include "datawindows/ChangePasswordWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/NamedQuestions.h"
#include "ui/Openers.h"
#include "ui/WindowOpening.h"

namespace {

// Presses a window's button of that name as a click would.
void pressButton(QWidget* window, const char* name) {
  if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name))) button->click();
}

// An import refills the registers once it has written, and a new file closes them: an entry
// being typed in one is asked about before the step's window opens, while Cancel still leaves
// everything as it was.
bool settleTypedEntries(UI::EntryStep step = UI::EntryStep::ShowRegisterAgain) {
  return UI::SettleEveryInlineWindowFirst(step);
}

bool frontIs(const char* className) {
  QWidget* front = Menus::FrontWindow();
  return front && front->inherits(className);
}

}  // namespace

bool App::_FileNewTransaction_Action() {
  if (MainWindowPointer) MainWindowPointer->PushNewTxButton();
  return true;
}

bool App::_FileNewAccount_Action() {
  if (MainWindowPointer && MainDatabase) MainWindowPointer->NewAccountAction();
  return true;
}

bool App::_FileNewWorkspace_Action() {
  // A workspace is another window on the open data file.
  if (!MainWindowPointer || !MainDatabase) return true;
  MainWindowBase* front = MainWindowPointer;
  MainWindowBase* window = NewMainWindow();
  MainWindows.append(window);
  front->UpdateWindowTitle(QString());
  window->InitiateWindow();
  window->show();
  return true;
}

bool App::_FileNewFile_Action() {
  // The new file closes the open one: an entry being typed is asked about before anything else.
  if (MainDatabase && !settleTypedEntries(UI::EntryStep::MakeNewFile)) return true;
  if (MainDatabase && !UI::YesNoAbout(Strings::kAreYouSureYouWantToProceed(),
                                      UI::OpenFileWillCloseNote(MainDatabase->DatabaseFile()), true,
                                      Platform::MessageIcon::Information))
    return true;
  UI::OpenWizardWindow(nullptr);
  return true;
}

bool App::_FileOpen_Action() {
  UI::OpenOpenFileWindow(true, false);
  return true;
}

bool App::_FileCloseWindow_Action() {
  if (QWidget* front = Menus::FrontWindow()) front->close();
  return true;
}

bool App::_FileSave_Action() {
  FileSaveHandler();
  return true;
}

bool App::_FilePageSetup_Action() {
  if (!PSetup) return true;
  auto* dialog = new QPageSetupDialog(PSetup.get());
  // The choice stays in the printer setup; the answer is not used.
  Menus::OpenMenuWindow(dialog, true, false);
  return true;
}

bool App::_FilePrint_Action() {
  // Reached when the front window has no print command of its own.
  if (frontIs("BalanceForecastWindow2")) pressButton(Menus::FrontWindow(), "PrintButton");
  if (frontIs("ReconcileWindow2")) pressButton(Menus::FrontWindow(), "PrintButton");
  return true;
}

bool App::_FilePrintChecks_Action() {
  // Each print run tells every main window of the check numbers it assigned.
  if (MainDatabase)
    Menus::OpenMenuWindow(QStringLiteral("PrintChecksWindow"), Strings::kPrintCheck(), true, true);
  return true;
}

bool App::_FileImportOfxQfx_Action() {
  if (!settleTypedEntries()) return true;
  UI::OpenImportOfxWindow(QString());
  return true;
}

bool App::_FileImportQIF_Action() {
  if (!settleTypedEntries()) return true;
  UI::OpenImportQifWindow(QString(), false);
  return true;
}

bool App::_FileImportCSV_Action() {
  if (!settleTypedEntries()) return true;
  UI::OpenImportCsvWindow(QString(), false);
  return true;
}

bool App::_FileExportQIF_Action() {
  if (MainDatabase)
    Menus::OpenMenuWindow(QStringLiteral("ExportQifWindow"), Strings::kExportQIF(), false, true);
  return true;
}

bool App::_FileArchiveAccounts_Action() {
  if (MainDatabase) Menus::OpenMenuWindow(new ArchiveWindow(), false, true);
  return true;
}

bool App::_FileBackup_Action() {
  if (!MainDatabase) return true;
  const QString suggested = Data::AutomatedBackupName(
      QFileInfo(MainDatabase->DatabaseFile()).fileName(), Platform::Clock::now());
  // The dialog starts where the backups live, not wherever the program was started from.
  const QString target = Platform::chooseSaveFile(QString(), Data::GetBackupFolder(), suggested,
                                                  MainFileTypes::CoinwickBackup().Filter());
  if (target.isEmpty()) return true;
  // The backup refuses the open data file as its target and reports its own failures; a copy
  // is written beside the target and renamed over it, so nothing is deleted first.
  // A backup saved ends saying where it went, as an export does.
  if (Data::MakeBackup(MainDatabase.get(), target))
    Platform::msgBox(QStringLiteral("The backup was saved to:\n") +
                     QDir::toNativeSeparators(target));
  return true;
}

bool App::_FileRestore_Action() {
  UI::OpenRestoreFileWindow(QString(), false);
  return true;
}

bool App::_FilePassword_Action() {
  if (CloudSignedIn) {
    Menus::OpenMenuWindow(QStringLiteral("ChangeCoinwickCloudPassword"), Strings::kPassword(), true,
                          true);
  } else if (MainDatabase) {
    Menus::OpenMenuWindow(new ChangePasswordWindow(), true, false);
  }
  return true;
}

bool App::_EditFind_Action() {
  // Every Find opens one more find window.
  if (MainDatabase)
    Menus::OpenMenuWindow(QStringLiteral("FindWindow"), Strings::kFind(), false, false);
  return true;
}
