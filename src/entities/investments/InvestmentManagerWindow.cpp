// The securities manager and its factory.
#include "entities/investments/InvestmentManagerWindow.h"

#include "core/strings/Strings.h"
#include "ui/DateTexts.h"
#include "ui/NotAvailableNote.h"
#include "ui/WindowOpeners.h"

InvestmentManagerWindow::InvestmentManagerWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("InvestmentManagerWindow"));
  setWindowTitle(UI::SmartTitleCase(Strings::kPortfolio()));
  const UI::NotAvailableNote note =
      UI::AddNotAvailableNote(this, Strings::kSecuritiesManagerNotAvailableYet());
  lblNotAvailable = note.label;
  CloseButton = note.closeButton;
}

namespace Entities {

void InstallInvestmentWindows() {
  UI::windowOpeners().Register<UI::MakeResultWindow>(
      QStringLiteral("InvestmentManagerWindow"),
      []() -> ButtonResultWindow* { return new InvestmentManagerWindow; });
}

}  // namespace Entities
