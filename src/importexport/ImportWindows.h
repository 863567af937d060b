#pragma once

namespace ImportExport {
// Lets the import openers make the QIF, OFX and CSV windows, the duplicates window and the
// import filters' windows.
void InstallImportWindows();
}  // namespace ImportExport
