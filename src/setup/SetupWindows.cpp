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

qint64 notAvailable(UI::ItemKind kind) {
  UI::ReportWindowNotAvailable(UI::ItemWindowCaption(kind));
  return 1;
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

  // New reminders open here until the reminder editor takes existing ones too.
  UI::RegisterItemWindowOpener(UI::ItemKind::Reminder, [](const UI::ItemWindowRequest& request) {
    if (request.itemId != QLatin1String("-1")) return notAvailable(UI::ItemKind::Reminder);
    return openEditor(
        new ReminderWindow(-1, request.transactionId, request.hideAddMore, request.text));
  });
}

}  // namespace Setup
