// Stand-in until the data-file management lands: the two folder functions the update needs.
#pragma once

#include <QString>

namespace Data {

// The folder name of this edition's application-data folder.
QString EditionIdentifier();
QString GetAppDataFolder();
// The folder "log" of the application-data folder, created when missing; empty without one.
QString GetLogFolder();

}  // namespace Data
