// The factories and the item opener of the account and category windows.
#include "entities/EntityWindows.h"

#include <QPointer>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "entities/AccountWindow.h"
#include "entities/AccountsWindow.h"
#include "entities/CategoriesWindow.h"
#include "entities/CategoryWindow.h"
#include "entities/PayeeWindow.h"
#include "entities/budgets/BudgetWindow.h"
#include "entities/budgets/BudgetsWindow.h"
#include "platform/prompts/Prompts.h"
#include "ui/WindowOpening.h"

namespace Entities {

namespace {

qint64 showModal(QWidget* window) {
  const QPointer<QWidget> owned(window);
  const qint64 result = UI::OpenWindow(window, true, true, nullptr);
  delete owned.data();
  return result;
}

}  // namespace

std::optional<qint64> OpenEntityItemWindow(const UI::ItemWindowRequest& request) {
  bool ok = false;
  qint64 id = request.itemId.toLongLong(&ok);
  if (!ok) id = -1;
  switch (request.kind) {
    case 0:
      return showModal(new AccountWindow(id, request.text, request.accountType, request.amount));
    case 3:
      return showModal(new BudgetWindow(id, -1));
    case 4:
      return showModal(new CategoryWindow(id, request.text));
    case 5:
      return showModal(new PayeeWindow(id));
    default:
      return std::nullopt;
  }
}

void InstallEntityWindows() {
  Menus::menuWindows().AccountsWindow = [] { return new AccountsWindow; };
  Menus::menuWindows().BudgetsWindow = [] { return new BudgetsWindow; };
  app().ToolWindows.CategoriesWindow = [] { return new CategoriesWindow; };
  UI::setItemWindowOpener([](const UI::ItemWindowRequest& request) -> qint64 {
    if (const auto result = OpenEntityItemWindow(request)) return *result;
    Platform::msgBox(Strings::kWindowNotAvailable().arg(request.kind == 1 ? Strings::kTransaction()
                                                        : request.kind == 2 ? Strings::kReminder()
                                                        : request.kind == 3 ? Strings::kBudget()
                                                        : request.kind == 5
                                                            ? Strings::kPayee()
                                                            : QString::number(request.kind)));
    return 1;
  });
}

}  // namespace Entities
