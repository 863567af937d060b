// A main window on a real file with every window of the program registered as start-up
// registers them, and for the tests that show reports the bundled templates and the staging
// database start-up prepares.
#pragma once

#include "ReportStaging.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "ui/WindowOpeners.h"

namespace ProgramTest {

class ProgramFileFixture : public RegisterTest::RegisterFileFixture {
 protected:
  void SetUp() override {
    RegisterFileFixture::SetUp();
    if (HasFatalFailure()) return;
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
  }
  void TearDown() override {
    UI::windowOpeners() = saved;
    ReportStaging::Close();
    RegisterFileFixture::TearDown();
  }
  // The bundled templates and the staging database the reports are made with, put back in
  // TearDown; false (and the failure told) when the database could not be made.
  bool openStaging() { return ReportStaging::Open(); }

  UI::WindowOpeners saved;
};

}  // namespace ProgramTest
