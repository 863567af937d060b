// The openers of the windows this library brings, and of the item editors it opens.
#include "setup/SetupWindows.h"

#include "entities/budgets/BudgetWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "setup/WelcomeWindow.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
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
  UI::WindowOpeners& openers = UI::windowOpeners();
  openers.Register<UI::MakeWindow>(QStringLiteral("WelcomeWindow"),
                                   [] { return NewWelcomeWindow(); });
  if (!openers.Contains(QStringLiteral("ImportQIFWindow")))
    openers.Register<UI::MakeResultWindowForFile>(
        QStringLiteral("ImportQIFWindow"),
        [](const QString& file) -> ButtonResultWindow* { return new ImportQIFWindow(file); });

  // New reminders, stored ones and reminders made from a transaction.
  UI::RegisterItemWindowOpener(UI::ItemKind::Reminder, [](const UI::ItemWindowRequest& request) {
    bool ok = false;
    const qint64 id = request.itemId.trimmed().toLongLong(&ok);
    return openEditor(new ReminderWindow(ok ? id : -1, request.transactionId, request.hideAddMore,
                                         request.text, request.amount.toDouble()));
  });
}

}  // namespace Setup
