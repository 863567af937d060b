/*
 * Carries settings between runs within one process as texts, and tears down the windows before the
 * database they were opened on.
 */
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/App.h"
#include "mainwindow/MainWindow.h"

namespace ProgramRuns {

SettingsLeft settingsLeft() {
  SettingsLeft left;
  for (const Preferences::Setting& s : Preferences::allSettings())
    left.append({&s, Preferences::settingText(s)});
  return left;
}

void takeSettingsLeft(const SettingsLeft& left) {
  // An absent or empty text is skipped, so that setting keeps its current value.
  for (const auto& [setting, text] : left)
    if (text && !text->isEmpty()) Preferences::assignSettingText(*setting, *text);
}

void endProgram() {
  // Looping over a copy stays valid even if deleting a window changes the list.
  const auto windows = app().MainWindows;
  for (const auto& old : windows)
    if (old) {
      old->mDontQuit = true;
      delete old.data();
    }
  app().MainWindows.clear();
  app().MainWindowPointer = nullptr;
  if (app().MainDatabase) app().MainDatabase->Close();
  app().MainDatabase.reset();
  // Objects given to deleteLater() go now, without waiting for an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ProgramRuns
