// The bundled templates and the staging database the reports are made with, as the program's
// start gives them, for window tests that show reports or checks.
#pragma once

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"

namespace ReportStaging {

// False (and the failure told) when the database could not be made.
inline bool Open() {
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  if (!failure.failed()) return true;
  ADD_FAILURE() << failure.message.toStdString();
  return false;
}

inline void Close() {
  if (app().ReportStagingDB) ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
}

}  // namespace ReportStaging
