// The save dialog of every export: it starts in the folder of the last export, else the user's
// documents folder (never the program's working directory), and a chosen file's folder becomes
// the last export folder.
#pragma once

#include <QString>

namespace UI {

// The chosen path, or empty when cancelled.
QString ChooseExportFile(const QString& title, const QString& fileName, const QString& filter);
// The folder the next export's dialog starts in.
QString ExportStartFolder();
// The user's documents folder, or the home folder when there is none (a fresh home): a file
// chooser sent to a missing folder offers that folder's name as the file to open.
QString DocumentsFolderOrHome();
// What an export the user asked for says at its end: how much it wrote, and the file's path on
// a line of its own ("1 row was exported to:\n<path>", "N rows were exported to:\n<path>").
QString ExportedText(int count, const QString& one, const QString& many, const QString& target);

}  // namespace UI
