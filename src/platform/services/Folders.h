// The application-data folder's root. Tests give each run its own temporary folder here
// instead of QStandardPaths' shared test mode, which collides under parallel runs.
#pragma once

#include <QString>

namespace Platform::Folders {

// The folder under which each edition keeps its own application-data folder.
QString applicationDataRoot();
void setApplicationDataRootOverride(const QString& path);
QString applicationDataRootOverride();

}  // namespace Platform::Folders
