#pragma once

namespace ImportExport {
// Lets the import openers make the QIF, OFX and CSV windows, the duplicates window (also over
// the pairs an import left unanswered: "UndecidedDuplicates", void(QWidget* parent)) and the
// import filters' windows.
void InstallImportWindows();
}  // namespace ImportExport
