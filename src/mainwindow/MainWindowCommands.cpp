// The main window's own enabling step and its Save As: the copy of the open data file under a
// new name, in which the window then goes on.
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStackedWidget>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/menus/OpenWindows.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"
#include "mainwindow/MainWindow.h"
#include "platform/listbox/ListBox.h"
#include "platform/menus/MenuTarget.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/Openers.h"

MainWindowLife::EnableSnapshot MainWindow::EnableSnapshot() const {
  MainWindowLife::EnableSnapshot s;
  s.page = CurrentPage;
  s.accountId = CurrentAccountID();
  s.budgetId = CurrentBudgetId;
  s.mainPanelPage = MainPanel->currentIndex();
  if (const auto* panel = findChild<QStackedWidget*>(QStringLiteral("ReportPanel")))
    s.reportPanel = panel->currentIndex();
  if (const auto* list = findChild<Platform::ListBox*>(QStringLiteral("RegisterList")))
    s.registerListIndex = list->ListIndex();
  s.hasCopiedTransactions = !mCopiedTransactions.isEmpty();
  if (QWidget* front = Menus::FrontWindow())
    s.frontmostClass = QString::fromLatin1(front->metaObject()->className());
  return s;
}

void MainWindow::Event_EnableMenuItems(const Platform::MenuItems& items) {
  for (const QString& name : MainWindowLife::EnabledItems(EnableSnapshot())) items.Enable(name);
}

bool MainWindow::_FileSaveAs_Action() {
  App& a = app();
  if (a.CloudSignedIn) {
    // A cloud working copy has no other name.
    Platform::beep();
    return true;
  }
  const std::shared_ptr<Data::CWDatabase> current = a.MainDatabase;
  if (!current) return true;

  QString folder;
  const QFileInfo last(a.LastFile);
  if (!a.LastFile.isEmpty() && last.exists()) folder = last.absolutePath();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = Data::GetDataFolder();
  const FileType& type = MainFileTypes::CoinwickData();
  QString chosen = Platform::chooseSaveFile(Strings::kSaveAs(), folder,
                                            Strings::kUntitled() + type.Extension(), type.Filter());
  if (chosen.isEmpty()) return true;
  // A name typed without the extension would not be taken for a data file when opened again.
  chosen = QFileInfo(Data::WithDataExtension(chosen)).absoluteFilePath();
  // The open file itself, by whatever spelling or link: nothing to copy.
  if (Data::IsSameFile(chosen, current->DatabaseFile())) return true;

  const QFileInfo target(chosen);
  if (target.exists()) {
    if (target.isDir()) {
      a.ShowError(QStringLiteral("Error deleting old file."), int(QFileDevice::RemoveError),
                  QStringLiteral("MainWindow.FileSaveAs"));
      return false;
    }
    Data::ClearLockedFlag(chosen);
  }
  // The copy replaces an old file at the place only once it is complete.
  const Data::DatabaseCopyResult copied = Data::CopyOpenDatabase(*current, chosen);
  if (!copied.ok()) {
    a.ShowError(QStringLiteral("Error copying new file."), copied.code,
                QStringLiteral("MainWindow.FileSaveAs"));
    return false;
  }

  std::unique_ptr<Data::CWDatabase> opened =
      UI::LoadDatabase(chosen, this, false, QString());
  if (!opened) {
    // The window stays on the file that was open, which is still open.
    Platform::msgBox(Strings::kTheCopyCouldNotBeOpened(), {}, Platform::MessageIcon::Warning);
    return false;
  }
  a.MainDatabase = std::move(opened);
  current->Close();
  UI::ShowOpeningNote(*a.MainDatabase);
  a.LastFile = QDir::toNativeSeparators(chosen);
  // Every main window works in the copy now, and each title names it.
  for (const auto& w : a.MainWindows)
    if (w) w->UpdateWindowTitle(QString());
  UpdateWindowTitle(QString());
  return true;
}
