#include "importexport/ImportWindows.h"

#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportFiltersWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "ui/WindowOpeners.h"

namespace ImportExport {

void InstallImportWindows() {
  UI::WindowOpeners& openers = UI::windowOpeners();
  openers.Register<UI::MakeResultWindowForFile>(
      QStringLiteral("ImportQIFWindow"),
      [](const QString& file) -> ButtonResultWindow* { return new ImportQIFWindow(file); });
  openers.Register<UI::MakeResultWindowForFile>(
      QStringLiteral("ImportOFXWindow"),
      [](const QString& file) -> ButtonResultWindow* { return new ImportOFXWindow(file); });
  openers.Register<UI::MakeResultWindowForFile>(
      QStringLiteral("ImportCSVWindow"),
      [](const QString& file) -> ButtonResultWindow* { return new ImportCSVWindow(file); });
  InstallDuplicatesWindow();
  InstallImportFilterWindows();
}

}  // namespace ImportExport
