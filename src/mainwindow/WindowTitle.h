// The main window's title from the data file's name, the program's version and the window's
// place among the open main windows.
#pragma once

#include <QString>

namespace WindowTitle {

// The file's name without its folder and without the first ".cwd" (any case).
QString FileTitle(const QString& fileName);

// fileName: the open data file's name, empty without one (the title is then the program's name
// alone). workspace: the window's number counted from 1 when two or more main windows are open,
// else 0.
QString Compose(const QString& fileName, const QString& version, int workspace);

}  // namespace WindowTitle
