// The factories and the item-editor opener for the kinds this library brings.
#include "setup/SetupWindows.h"

#include "core/strings/Strings.h"
#include "entities/budgets/BudgetWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "platform/prompts/Prompts.h"
#include "setup/WelcomeWindow.h"
#include "ui/ItemWindows.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpening.h"

namespace Setup {

namespace {

// A modal editor shown the common way, reusing an open one of its kind; its result code.
qint64 openEditor(ButtonResultWindow* window) {
  const qint64 result = UI::OpenWindow(window, true, true, nullptr);
  delete window;
  return result;
}

}  // namespace

void InstallSetupWindows() {
  UI::OpenerWindowFactories& factories = UI::openerWindows();
  factories.WelcomeWindow = [] { return NewWelcomeWindow(); };
  if (!factories.ImportQIFWindow)
    factories.ImportQIFWindow = [](const QString& file) -> ButtonResultWindow* {
      return new ImportQIFWindow(file);
    };

  // New reminders and budgets open here until the editors' own opener takes them; every other
  // kind goes on to the opener that was there before.
  UI::ItemWindowOpener previous = UI::itemWindowOpener();
  UI::setItemWindowOpener([previous](const UI::ItemWindowRequest& request) -> qint64 {
    const bool isNew = request.itemId == QLatin1String("-1");
    if (isNew && request.kind == 2)
      return openEditor(
          new ReminderWindow(-1, request.transactionId, request.hideAddMore, request.text));
    if (isNew && request.kind == 3) return openEditor(new BudgetWindow(-1, -1));
    if (previous) return previous(request);
    const QString name = request.kind == 0 ? Strings::kAccount() : QString::number(request.kind);
    Platform::msgBox(Strings::kWindowNotAvailable().arg(name));
    return 1;
  });
}

}  // namespace Setup
