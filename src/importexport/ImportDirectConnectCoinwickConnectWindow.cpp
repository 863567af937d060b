// The download window and the import windows' factories.
#include "importexport/ImportDirectConnectCoinwickConnectWindow.h"

#include "core/strings/Strings.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "ui/NotAvailableNote.h"
#include "ui/OpenerWindows.h"

ImportDirectConnectCoinwickConnectWindow::ImportDirectConnectCoinwickConnectWindow(QWidget* parent)
    : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("ImportDirectConnectCoinwickConnectWindow"));
  setWindowTitle(Strings::kImportDirectConnectCoinwickConnect());
  const UI::NotAvailableNote note =
      UI::AddNotAvailableNote(this, Strings::kDownloadNotAvailableYet());
  lblNotAvailable = note.label;
  CloseButton = note.closeButton;
}

namespace ImportExport {

void InstallImportWindows() {
  UI::OpenerWindowFactories& f = UI::openerWindows();
  f.ImportQIFWindow = [](const QString& file) -> ButtonResultWindow* {
    return new ImportQIFWindow(file);
  };
  f.ImportOFXWindow = [](const QString& file) -> ButtonResultWindow* {
    return new ImportOFXWindow(file);
  };
  f.ImportCSVWindow = [](const QString& file) -> ButtonResultWindow* {
    return new ImportCSVWindow(file);
  };
  f.ImportDirectConnectCoinwickConnectWindow = []() -> ButtonResultWindow* {
    return new ImportDirectConnectCoinwickConnectWindow;
  };
}

}  // namespace ImportExport
