/*
 * Forwards calls from the UI helpers to the application object and its current main window. Every
 * method fetches app() anew, so a changed main window or database is seen at the next call. With
 * no main window, page and refresh requests do nothing.
 */
#include "app/AppUiShell.h"

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/DataFiles.h"
#include "ui/Openers.h"

bool AppUiShell::IsBlackMode() const { return app().IsBlackMode(); }

// The pointer is borrowed from the application's shared_ptr: it may be null, and SetMainDatabase
// can end its life, so fetch it again after a switch.
Data::CWDatabase* AppUiShell::MainDatabase() const { return app().MainDatabase.get(); }

void AppUiShell::SetMainDatabase(std::shared_ptr<Data::CWDatabase> database) {
  app().MainDatabase = std::move(database);
}

bool AppUiShell::ResetApp(bool skipCloudSync) { return app().ResetApp(skipCloudSync); }

qint64 AppUiShell::LastAddedCategoryID() const { return app().LastAddedCategoryID; }

std::shared_ptr<Data::CWDatabase> AppUiShell::OpenDatabaseFile(const QString& nativePath,
                                                               const QString& password) {
  return UI::OpenDatabaseFile(app().MainWindowPointer.data(), nativePath, password);
}

QWidget* AppUiShell::MainWindowPointer() const { return app().MainWindowPointer.data(); }

void AppUiShell::SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory) {
  if (MainWindowBase* w = app().MainWindowPointer) w->SwitchPage(page, id, id2, fromHistory);
}

void AppUiShell::RefreshWindowContents(bool refillSidebar, bool refreshPage) {
  if (MainWindowBase* w = app().MainWindowPointer)
    w->RefreshWindowContents(refillSidebar, refreshPage);
}

void AppUiShell::InitiateLoadedFile() {
  if (MainWindowBase* w = app().MainWindowPointer) w->InitiateLoadedFile();
}

// -1 stands for no main window, here and in CurrentAccountID, so callers need no null check first.
qint64 AppUiShell::CurrentPage() const {
  const MainWindowBase* w = app().MainWindowPointer;
  return w ? w->CurrentPage : -1;
}

qint64 AppUiShell::CurrentAccountID() const {
  const MainWindowBase* w = app().MainWindowPointer;
  return w ? w->CurrentAccountID() : -1;
}
