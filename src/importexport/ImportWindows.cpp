#include "importexport/ImportWindows.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportEnd.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportFiltersWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/UndecidedPairs.h"
#include "platform/prompts/Prompts.h"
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
  // A file opened with pairs an import left unanswered asks them as it opens, and says what
  // the answer removed (an answer that kept every row was said by the window itself).
  openers.Register<void(QWidget*)>(QStringLiteral("UndecidedDuplicates"), [](QWidget* parent) {
    if (!app().MainDatabase) return;
    const QString removed = EarlierCopiesRemovedText(OfferUndecided(
        *app().MainDatabase, DuplicatesWindowHook(parent, Strings::kDuplicateTransaction())));
    if (!removed.isEmpty())
      Platform::msgBox(removed + QLatin1Char('.'), {}, Platform::MessageIcon::Information);
  });
  InstallImportFilterWindows();
}

}  // namespace ImportExport
