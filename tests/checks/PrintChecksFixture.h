// A main window on a data file with the checking account and its payees, the program's
// windows installed as at start-up, so File > Print Checks opens the real windows; the openers,
// the check layout and the locale are put back afterwards.
#pragma once

#include <QApplication>

#include "ChecksTestSupport.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "ui/WindowOpeners.h"

namespace ChecksTest {

class PrintChecksFixture : public RegisterTest::RegisterFileFixture {
 protected:
  void SetUp() override {
    RegisterFileFixture::SetUp();
    if (HasFatalFailure()) return;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
    Preferences::SetFactoryCheckLayout();
    app().LastCheckPreset = 0;
    SeedAccountAndPayees(*db);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w->isVisible()) w->close();
    QCoreApplication::processEvents();
    UI::windowOpeners() = saved;
    Preferences::SetFactoryCheckLayout();
    QLocale::setDefault(QLocale::system());
    RegisterFileFixture::TearDown();
  }

  UI::WindowOpeners saved;
};

}  // namespace ChecksTest
