// The openers of the account, category and payee windows.
#include "entities/EntityWindows.h"

#include <QPointer>

#include "entities/AccountWindow.h"
#include "entities/AccountsWindow.h"
#include "entities/CategoriesWindow.h"
#include "entities/CategoryWindow.h"
#include "entities/PayeeWindow.h"
#include "entities/budgets/BudgetWindow.h"
#include "entities/budgets/BudgetsWindow.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace Entities {

namespace {

// Runs the window modally and frees it afterwards. The QPointer turns null if the window is
// destroyed while it is open, so the delete is then a no-op instead of a second deletion. The
// result is held in a local because the window is gone before it is returned.
qint64 showModal(QWidget* window) {
  const QPointer<QWidget> owned(window);
  const qint64 result = UI::OpenWindow(window, true, true, nullptr);
  delete owned.data();
  return result;
}

// Turns the request's text id into a number. Text that does not read as a whole number gives -1,
// the id the editors take for a new item.
qint64 idOf(const UI::ItemWindowRequest& request) {
  bool ok = false;
  const qint64 id = request.itemId.toLongLong(&ok);
  return ok ? id : -1;
}

}  // namespace

// The list windows are registered by name with factories that only construct them; the item kinds
// get openers that build an editor, run it through showModal and answer its result.
void InstallEntityWindows() {
  UI::WindowOpeners& openers = UI::windowOpeners();
  openers.Register<UI::MakeWindow>(QStringLiteral("AccountsWindow"),
                                   [] { return new AccountsWindow; });
  openers.Register<UI::MakeWindow>(QStringLiteral("CategoriesWindow"),
                                   [] { return new CategoriesWindow; });
  openers.Register<UI::MakeWindow>(QStringLiteral("BudgetsWindow"),
                                   [] { return new BudgetsWindow; });
  UI::RegisterItemWindowOpener(UI::ItemKind::Account, [](const UI::ItemWindowRequest& r) {
    auto* editor = new AccountWindow(idOf(r), r.text, r.accountType, r.amount);
    // Set between construction and showModal, since the number is not a constructor argument and
    // the form must have it before it opens.
    editor->mInitialNumber = r.accountNumber;
    return showModal(editor);
  });
  UI::RegisterItemWindowOpener(UI::ItemKind::Budget, [](const UI::ItemWindowRequest& r) {
    return showModal(new BudgetWindow(idOf(r), -1));
  });
  UI::RegisterItemWindowOpener(UI::ItemKind::Category, [](const UI::ItemWindowRequest& r) {
    return showModal(new CategoryWindow(idOf(r), r.text));
  });
  UI::RegisterItemWindowOpener(UI::ItemKind::Payee, [](const UI::ItemWindowRequest& r) {
    return showModal(new PayeeWindow(idOf(r)));
  });
}

}  // namespace Entities
