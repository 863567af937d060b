// The shell that has nothing open, used until the application installs its own.
#include "ui/AppShell.h"

#include <QGuiApplication>
#include <QPalette>

#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "platform/services/Host.h"
#include "ui/Openers.h"

namespace UI {

namespace {
AppShell* gShell = nullptr;
}

bool AppShell::IsBlackMode() const {
  // Lightness runs from 0 to 255, so 128 is the middle: a window colour of lightness 50 counts as
  // dark, one of 240 as light.
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

Data::CWDatabase* AppShell::MainDatabase() const {
  // The cast gives null both when the host has no handle and when the handle is of another type.
  return dynamic_cast<Data::CWDatabase*>(Platform::host().MainDatabaseHandle());
}

void AppShell::SetMainDatabase(std::shared_ptr<Data::CWDatabase>) {}

bool AppShell::ResetApp(bool) { return true; }

std::shared_ptr<Data::CWDatabase> AppShell::OpenDatabaseFile(const QString& nativePath,
                                                             const QString& password) {
  // The UI:: is needed: inside the class the bare name finds this member, which hides the free
  // function.
  return UI::OpenDatabaseFile(MainWindowPointer(), nativePath, password);
}

std::optional<Data::PreparedRestore> AppShell::PrepareRestore(const QString& nativePath) {
  return UI::PrepareRestore(MainWindowPointer(), nativePath);
}

std::shared_ptr<Data::CWDatabase> AppShell::RestorePrepared(
    const Data::PreparedRestore& prepared) {
  return UI::RestorePrepared(MainWindowPointer(), prepared);
}

void AppShell::SwitchPage(qint64, qint64, qint64, bool) {}

void AppShell::RefreshWindowContents(bool, bool) {}

AppShell& shell() {
  // Built on the first call that gets here and kept until the program ends. The choice is made per
  // call, so a reference held across setShell still names the earlier shell.
  static AppShell none;
  return gShell ? *gShell : none;
}

void setShell(AppShell* s) { gShell = s; }

}  // namespace UI
