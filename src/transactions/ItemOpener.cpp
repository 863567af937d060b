// The transaction editor's opener (the host chosen for a request) and the check-number preset's,
// as the running program registers them.
#include "transactions/ItemOpener.h"

#include <QPointer>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/reminders/ReminderWindow.h"
#include "platform/prompts/Prompts.h"
#include "transactions/ReminderDraft.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionHosts.h"
#include "transactions/TransactionWindows.h"
#include "ui/ButtonResultWindow.h"
#include "ui/InlineEditors.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/dialogs/NumberItemsWindows.h"

namespace Transactions {

namespace {

// The account shown by the window that owns the request, else the request's own account.
qint64 viewingAccountOf(const UI::ItemWindowRequest& r) {
  if (auto* w = qobject_cast<MainWindowBase*>(r.parentWindow)) return w->CurrentAccountID();
  return r.accountId;
}

bool isInvestmentEntry(const UI::ItemWindowRequest& r) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return false;
  if (r.itemId.trimmed() == QStringLiteral("-1"))
    return r.accountId > 0 && db->GetAccountType(r.accountId) == Data::kInvestment;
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
  UI::ReportWindowNotAvailable(UI::ItemWindowCaption(UI::ItemKind::Transaction));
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
  // A due reminder recorded unseen needs no window: the draft comes from the reminder itself.
  if (r.recordWithoutShowing && r.reminderId != -1)
    return RecordReminderWithoutWindow(r.reminderId, r.reminderDate);
  if (scrolledToOpenInlineEditor(r)) return 1;
  const bool investment = isInvestmentEntry(r);
  const qint64 viewing = viewingAccountOf(r);
  HostRequest h{r, -1, viewing};
  const auto make = [](HostKind kind, const HostRequest& request) -> ButtonResultWindow* {
    const HostFactory factory = FindHost(kind);
    return factory ? factory(request) : nullptr;
  };
  switch (chooseHost(r, investment, Preferences::UseTransactionForm, viewing)) {
    case HostKind::InvestmentForm: {
      ButtonResultWindow* host = make(HostKind::InvestmentForm, h);
      if (!host) break;
      return runModal(host);
    }
    case HostKind::Form: {
      ButtonResultWindow* host = make(HostKind::Form, h);
      if (!host) break;
      // The form records its entry without being shown: its Record button pressed from code.
      if (auto* form = qobject_cast<TransactionWindow*>(host); form && r.recordWithoutShowing) {
        const QPointer<ButtonResultWindow> owned(host);
        form->RecordButtonPush();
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
      ButtonResultWindow* host =
          make(investment ? HostKind::InlineInvestment : HostKind::Inline, h);
      // Without an inline editor the form window serves.
      if (!host)
        host = make(investment ? HostKind::InvestmentForm : HostKind::Form,
                    HostRequest{r, -1, viewing});
      if (!host) break;
      return runModal(host);
    }
  }
  showNotAvailable();
  return 1;
}

qint64 OpenNumberItem(const UI::ItemWindowRequest&) {
  // The window adds one new preset; an open one of its kind comes to the front instead.
  const QPointer<NumberItemWindow> window(new NumberItemWindow);
  const qint64 result = UI::OpenWindow(window, true, true, nullptr);
  delete window.data();
  return result;
}

void InstallTransactionWindows() {
  UI::RegisterItemWindowOpener(UI::ItemKind::Transaction, &OpenTransactionItem);
  UI::RegisterItemWindowOpener(UI::ItemKind::NumberItem, &OpenNumberItem);
  // The reminder editor's split lines: reminder lines carry no exchange rate.
  UI::windowOpeners().Register<Reminders::SplitEditorOpener>(
      QLatin1String(Reminders::kSplitEditorClass),
      [](qint64 account, Platform::Currency amount, SplitLines& lines, QList<qint64>& deleted) {
        return EditSplitLines(account, amount, lines, true, deleted);
      });
}

}  // namespace Transactions
