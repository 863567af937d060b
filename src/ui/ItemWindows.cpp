// The item editor opener: each kind goes to the opener its editor's library registered under
// the editor's class name, or to the one "not available" message.
#include "ui/ItemWindows.h"

#include "core/strings/Strings.h"
#include "ui/WindowOpeners.h"

namespace UI {

// The name is the registry key for both registering and finding an opener, so a changed string
// here must match on both sides. A value cast from outside the enum matches no case and gets an
// empty name, which OpenItemWindow tests for.
QString ItemWindowClass(ItemKind kind) {
  switch (kind) {
    case ItemKind::Account:
      return QStringLiteral("AccountWindow");
    case ItemKind::Transaction:
      return QStringLiteral("TransactionContainer");
    case ItemKind::Reminder:
      return QStringLiteral("ReminderWindow");
    case ItemKind::Budget:
      return QStringLiteral("BudgetWindow");
    case ItemKind::Category:
      return QStringLiteral("CategoryWindow");
    case ItemKind::Payee:
      return QStringLiteral("PayeeWindow");
    case ItemKind::NumberItem:
      return QStringLiteral("NumberItemWindow");
    case ItemKind::ImportFilter:
      return QStringLiteral("ImportFilterWindow");
  }
  return {};
}

QString ItemWindowCaption(ItemKind kind) {
  switch (kind) {
    case ItemKind::Account:
      return Strings::kAccount();
    case ItemKind::Transaction:
      return Strings::kTransaction();
    case ItemKind::Reminder:
      return Strings::kReminder();
    case ItemKind::Budget:
      return Strings::kBudget();
    case ItemKind::Category:
      return Strings::kCategory();
    case ItemKind::Payee:
      return Strings::kPayee();
    case ItemKind::NumberItem:
      return Strings::kNumberItems();
    case ItemKind::ImportFilter:
      return Strings::kImportFilters();
  }
  return {};
}

// The signature named here has to stay the same as the one in ItemWindowOpenerOf, since both
// address the same registry entry.
void RegisterItemWindowOpener(ItemKind kind, ItemWindowOpener opener) {
  windowOpeners().Register<qint64(const ItemWindowRequest&)>(ItemWindowClass(kind),
                                                             std::move(opener));
}

ItemWindowOpener ItemWindowOpenerOf(ItemKind kind) {
  return windowOpeners().Find<qint64(const ItemWindowRequest&)>(ItemWindowClass(kind));
}

qint64 OpenItemWindow(const ItemWindowRequest& request) {
  const QString className = ItemWindowClass(request.kind);
  // An unknown kind ends here with 0, before the registry is asked and without any message.
  if (className.isEmpty()) return 0;
  // The opener's result code goes back to the caller unchanged. With no opener registered for
  // Budget, the lookup of "BudgetWindow" comes back empty, the message names the budget caption
  // and the answer is 1.
  if (const ItemWindowOpener opener = ItemWindowOpenerOf(request.kind)) return opener(request);
  ReportWindowNotAvailable(ItemWindowCaption(request.kind));
  return 1;
}

}  // namespace UI
