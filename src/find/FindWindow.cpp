// The find window and its factory.
#include "find/FindWindow.h"

#include "core/strings/Strings.h"
#include "ui/DateTexts.h"
#include "ui/NotAvailableNote.h"
#include "ui/WindowOpeners.h"

FindWindow::FindWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FindWindow"));
  setWindowTitle(UI::SmartTitleCase(Strings::kFind()));
  const UI::NotAvailableNote note = UI::AddNotAvailableNote(this, Strings::kFindNotAvailableYet());
  lblNotAvailable = note.label;
  CloseButton = note.closeButton;
}

namespace Find {

void InstallFindWindows() {
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("FindWindow"),
                                               [] { return new FindWindow; });
}

}  // namespace Find
