// Putting the application back to no open data file, and the Save command.
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/DataFiles.h"
#include "ui/NameCaches.h"
#include "ui/Openers.h"
#include "ui/WindowOpening.h"

namespace {

// The windows a user sees as open: menus, tool tips and the like are not among them.
// The open windows, front to back.
QList<QWidget*> openWindows() {
  QList<QWidget*> out;
  for (QWidget* w : UI::windowList())
    if (w->isVisible()) out.append(w);
  return out;
}

}  // namespace

bool App::ResetApp(bool skipCloudSync) {
  if (MainDatabase) {
    if (!skipCloudSync && !UI::CopyRemoteFileBack(MainDatabase.get())) return false;
    Data::MakeAutomatedBackup(MainDatabase.get(), 1);
  }

  const QList<QWidget*> windows = openWindows();
  for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
    QPointer<QWidget> w(*it);
    if (w && !qobject_cast<MainWindowBase*>(w.data())) w->close();
  }
  const auto mainWindows = MainWindows;
  for (qsizetype i = mainWindows.size() - 1; i >= 1; --i) {
    QPointer<MainWindowBase> w = mainWindows[i];
    if (!w) continue;
    w->mDontQuit = true;
    w->close();
    // A closed window deletes itself later; one still visible refused to close, and stays a
    // window whose own closing later is the program's as any other's.
    if (w && !w->isVisible()) MainWindows.removeAll(w);
    else if (w) w->mDontQuit = false;
  }
  MainWindows.removeIf([](const QPointer<MainWindowBase>& w) { return w.isNull(); });
  // Never left on a window that has closed: the first remaining main window takes its place.
  if (MainWindowPointer.isNull() || !MainWindows.contains(MainWindowPointer))
    MainWindowPointer = MainWindows.isEmpty() ? nullptr : MainWindows.first().data();

  int stillOpen = int(MainWindows.size());
  for (QWidget* w : openWindows())
    if (!qobject_cast<MainWindowBase*>(w)) ++stillOpen;
  if (stillOpen > 1) return false;

  if (MainDatabase) {
    MainDatabase->Close();
    MainDatabase.reset();
  }
  LastFile.clear();
  // A remembered entry date belongs to the file it was entered in.
  LastTransactionDate = QDate();
  MainWindowBase* current = MainWindowPointer.data();
  if (current) {
    current->SetCurrentAccountID(-1);
    current->CurrentBudgetId = -1;
  }
  CloudUsername.clear();
  CloudPassword.clear();
  CloudSignedIn = false;
  ConnectUsername.clear();
  ConnectPassword.clear();
  ImportedTransactionIDs.clear();
  UI::ResetCachedItems();
  if (current) {
    current->mInitialized = false;
    if (current->btnResetReport) current->btnResetReport->click();
    current->SwitchPage(-1, -1, -1, false);
  }
  return true;
}

void App::FileSaveHandler() {
  UI::CopyRemoteFileBack(MainDatabase.get());
  UI::ShowWaitCursor(true);
  if (!CloudSignedIn && mSavePauseMs > 0) {
    // The pause tells the user the file was saved; the window keeps painting meanwhile.
    QEventLoop pause;
    QTimer::singleShot(mSavePauseMs, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (MainWindowPointer) MainWindowPointer->RefreshWindowContents(true, true);
  UI::ShowWaitCursor(false);
}
