// UI.OpenItemWindow as installed: the transaction hosts, the entity editors, and the notice of
// the editors not in the program yet.
#include "transactions/ItemOpener.h"

#include <QPointer>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/EntityWindows.h"
#include "platform/prompts/Prompts.h"
#include "transactions/TransactionHosts.h"
#include "ui/ButtonResultWindow.h"
#include "ui/InlineEditors.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"

namespace Transactions {

namespace {

constexpr int kInvestmentAccount = 6;

// The account shown by the window that owns the request, else the request's own account.
qint64 viewingAccountOf(const UI::ItemWindowRequest& r) {
  if (auto* w = qobject_cast<MainWindowBase*>(r.parentWindow)) return w->CurrentAccountID;
  return r.accountId;
}

bool isInvestmentEntry(const UI::ItemWindowRequest& r) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return false;
  if (r.itemId.trimmed() == QStringLiteral("-1"))
    return r.accountId > 0 && db->GetAccountType(r.accountId) == kInvestmentAccount;
  return db->IsInvestmentTransaction(r.itemId.section(QLatin1Char(';'), 0, 0).toLongLong());
}

// An inline editor already over the window's list: the list scrolls to it.
bool scrolledToOpenInlineEditor(const UI::ItemWindowRequest& r) {
  if (!r.parentWindow) return false;
  for (QWidget* w : UI::windowList()) {
    QList<QWidget*> candidates = w->findChildren<QWidget*>();
    candidates.prepend(w);
    for (QWidget* c : candidates) {
      auto* editor = dynamic_cast<InlineEditor*>(c);
      if (!editor || editor->GetParent() != r.parentWindow) continue;
      if (auto* list = dynamic_cast<Platform::ListBox*>(r.list);
          list && editor->GetScrollRow() >= 0)
        list->ScrollPosition(editor->GetScrollRow());
      return true;
    }
  }
  return false;
}

void showNotAvailable() {
  Platform::msgBox(Strings::kWindowNotAvailable().arg(Strings::kTransaction()));
}

// Shows a host modally and answers its result; the host goes when it has closed.
qint64 runModal(ButtonResultWindow* host) {
  const QPointer<ButtonResultWindow> owned(host);
  UI::OpenWindow(host, true, false, nullptr);
  const qint64 result = owned ? owned->ButtonResult : qint64(1);
  delete owned.data();
  return result;
}

}  // namespace

qint64 OpenTransactionItem(const UI::ItemWindowRequest& r) {
  if (scrolledToOpenInlineEditor(r)) return 1;
  const bool investment = isInvestmentEntry(r);
  const qint64 viewing = viewingAccountOf(r);
  TransactionHostFactories& hosts = transactionHosts();
  HostRequest h{r, -1, viewing};
  switch (chooseHost(r, investment, Preferences::UseTransactionForm, viewing)) {
    case HostKind::InvestmentForm: {
      ButtonResultWindow* host =
          hosts.InvestmentTransactionWindow ? hosts.InvestmentTransactionWindow(h) : nullptr;
      if (!host) break;
      return runModal(host);
    }
    case HostKind::Form: {
      ButtonResultWindow* host = hosts.TransactionWindow ? hosts.TransactionWindow(h) : nullptr;
      if (!host) break;
      if (r.recordWithoutShowing && hosts.RecordButtonPush) {
        const QPointer<ButtonResultWindow> owned(host);
        hosts.RecordButtonPush(host);
        const qint64 result = owned ? owned->ButtonResult : 1;
        delete owned.data();
        return result;
      }
      return runModal(host);
    }
    case HostKind::Inline:
    case HostKind::InlineInvestment: {
      auto* list = dynamic_cast<Platform::ListBox*>(r.list);
      const int sorted = list ? list->SortedColumn() : -1;
      h.row = inlineRowFor(r, list ? list->RowCount() : 0, sorted,
                           list && sorted >= 0 && list->ColumnSortDirection(sorted) == -1);
      if (list) list->ListIndex(int(h.row));
      const bool investmentHost = investment;
      auto& make =
          investmentHost ? hosts.InlineInvestmentTransactionWindow : hosts.InlineTransactionWindow;
      ButtonResultWindow* host = make ? make(h) : nullptr;
      if (!host) {
        // Without an inline editor the form window serves.
        auto& form = investmentHost ? hosts.InvestmentTransactionWindow : hosts.TransactionWindow;
        host = form ? form(HostRequest{r, -1, viewing}) : nullptr;
      }
      if (!host) break;
      return runModal(host);
    }
  }
  showNotAvailable();
  return 1;
}

qint64 OpenItem(const UI::ItemWindowRequest& r) {
  if (r.kind < 0 || r.kind > 7) return 0;
  if (r.kind == 1) return OpenTransactionItem(r);
  if (const auto result = Entities::OpenEntityItemWindow(r)) return *result;
  Platform::msgBox(Strings::kWindowNotAvailable().arg(r.kind == 2   ? Strings::kReminder()
                                                      : r.kind == 3 ? Strings::kBudget()
                                                      : r.kind == 5 ? Strings::kPayee()
                                                                    : QString::number(r.kind)));
  return 1;
}

void InstallTransactionWindows() { UI::setItemWindowOpener(&OpenItem); }

}  // namespace Transactions
