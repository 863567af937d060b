// The demo data file as the welcome page's button opens it, for tests that look at the program
// on it: a writable copy of the bundle's file with its dates moved to today's month. Only for
// test programs that define CW_BUNDLE_RESOURCES_DIR and link the setup library.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include "data/CWDatabase.h"
#include "data/DemoFile.h"
#include "platform/services/Clock.h"
#include "setup/DemoDates.h"

namespace TestSupport {

// The copy made in the folder, under the demo's own name; empty when it could not be made.
inline QString CopyDemoFile(const QString& folder) {
  const QString copy = QDir(folder).filePath(Data::DemoFileName());
  QFile::remove(copy);
  if (!QFile::copy(QDir(QStringLiteral(CW_BUNDLE_RESOURCES_DIR)).filePath(Data::DemoFileName()),
                   copy))
    return {};
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  Data::CWDatabase db;
  db.setDatabaseFile(copy);
  if (!db.Connect()) return {};
  const bool shifted = Setup::ShiftDemoDates(db, Platform::Clock::today());
  db.Close();
  return shifted ? copy : QString();
}

}  // namespace TestSupport
