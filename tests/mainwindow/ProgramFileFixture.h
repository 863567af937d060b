// A main window on a real file with every window of the program registered as start-up
// registers them, and for the tests that show reports the bundled templates and the staging
// database start-up prepares.
#pragma once

#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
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
    if (app().ReportStagingDB) ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
    App::setBundleResourcesFolderOverride(QString());
    RegisterFileFixture::TearDown();
  }
  // The bundled templates and the staging database the reports are made with, put back in
  // TearDown; false (and the failure told) when the database could not be made.
  bool openStaging() {
    App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
    ReportDatabases::Failure failure;
    app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
        Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
    if (!failure.failed()) return true;
    ADD_FAILURE() << failure.message.toStdString();
    return false;
  }

  UI::WindowOpeners saved;
};

}  // namespace ProgramTest
