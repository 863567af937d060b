// The download window and the import windows' factories.
#include "importexport/ImportDirectConnectCoinwickConnectWindow.h"

#include "core/strings/Strings.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportFiltersWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "ui/NotAvailableNote.h"
#include "ui/WindowOpeners.h"

// The note supplies both the label and the close button; the window only publishes them in its
// fields and adds no action that could set a result.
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

// Registers a factory under each window's name, so an opener can make the window from the name
// alone. The name must therefore match the one the opener asks for. The three file importers take
// a path and hand it to their constructor; the download window is registered under the type
// without an argument. The lambdas return the common base class, and the windows are made without
// a parent.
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
  openers.Register<UI::MakeResultWindow>(
      QStringLiteral("ImportDirectConnectCoinwickConnectWindow"),
      []() -> ButtonResultWindow* { return new ImportDirectConnectCoinwickConnectWindow; });
  // These two register their own windows, so one call of this function covers them as well.
  InstallDuplicatesWindow();
  InstallImportFilterWindows();
}

}  // namespace ImportExport
