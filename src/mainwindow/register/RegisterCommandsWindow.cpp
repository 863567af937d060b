// The main window's side of the register commands: which rows are selected, the questions, the
// clipboards, and the list and balances afterwards. The changes themselves are in
// RegisterCommands.cpp.
#include <QHash>
#include <QSet>
#include <vector>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "data/TransactionAccounts.h"
#include "data/preferences/Preferences.h"
#include "find/BulkSet.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "platform/timer/Timer.h"
#include "ui/ListUtilities.h"
#include "ui/NamedQuestions.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"

namespace {

using Handler = bool (MainWindow::*)();

const QHash<QString, Handler>& commandHandlers() {
  static const QHash<QString, Handler> table = {
      {QStringLiteral("EditCopy"), &MainWindow::_EditCopy_Action},
      {QStringLiteral("EditCut"), &MainWindow::_EditCut_Action},
      {QStringLiteral("DuplicateTransaction"), &MainWindow::_DuplicateTransaction_Action},
      {QStringLiteral("DuplicateAndUseTodaysDate"), &MainWindow::_DuplicateAndUseTodaysDate_Action},
      {QStringLiteral("GoToTransfer"), &MainWindow::_GotoTransfer_Action},
      {QStringLiteral("GoToWebsite"), &MainWindow::_GoToWebsite_Action},
      {QStringLiteral("AcceptDownloadedTransaction"),
       &MainWindow::_AcceptDownloadedTransaction_Action},
      {QStringLiteral("SplitTransaction"), &MainWindow::_SplitTransaction_Action},
      {QStringLiteral("SetPayee"), &MainWindow::_SetPayee_Action},
      {QStringLiteral("SetCategory"), &MainWindow::_SetCategory_Action},
      {QStringLiteral("SetNumber"), &MainWindow::_SetNumber_Action},
      {QStringLiteral("SetTags"), &MainWindow::_SetTags_Action},
      {QStringLiteral("SetMemo"), &MainWindow::_SetMemo_Action},
      {QStringLiteral("SetDate"), &MainWindow::_SetDate_Action},
  };
  return table;
}

// Removes every row naming one of the deleted transactions (a split transaction may show two
// lines here), after moving the selection next to them: above the first selected row, or the
// first row that stays when the deletion starts at the top.
void removeDeletedRows(CustomListBox& list, const QList<qint64>& deletedIds) {
  const QSet<qint64> deleted(deletedIds.begin(), deletedIds.end());
  const int count = list.RowCount();
  std::vector<bool> doomed(size_t(count), false);
  int first = -1;
  for (int r = 0; r < count; ++r) {
    const RegisterCommands::SelectedRow row = RegisterCommands::rowOf(r, list.RowTagRef(r));
    if (!row.namesTransaction() || !deleted.contains(row.transactionId)) continue;
    doomed[size_t(r)] = true;
    if (first < 0) first = r;
  }
  if (first < 0) return;
  int target = -1;
  if (first >= 1) {
    for (int r = list.ListIndex() - 1; r >= 0 && target < 0; --r)
      if (!doomed[size_t(r)]) target = r;
  }
  for (int r = 0; r < count && target < 0; ++r)
    if (!doomed[size_t(r)]) target = r;
  int above = 0;
  for (int r = 0; r < target; ++r) above += doomed[size_t(r)] ? 1 : 0;
  // The selection goes first and the view is rebuilt once for all of them: row by row, each
  // removal costs as much as the selection and the rows the view still tracks.
  list.ListIndex(-1);
  list.BeginBulkRowChanges();
  for (int r = count - 1; r >= 0; --r)
    if (doomed[size_t(r)]) list.RemoveRow(r);
  list.EndBulkRowChanges();
  list.ListIndex(target < 0 ? -1 : target - above);
}

}  // namespace

bool MainWindow::HasRegisterCommand(const QString& name) const {
  return commandHandlers().contains(name);
}

bool MainWindow::RunRegisterCommand(const QString& name) {
  const Handler handler = commandHandlers().value(name);
  return handler && (this->*handler)();
}

// ---- Copy and cut --------------------------------------------------------------------------

bool MainWindow::CopyTransactions() {
  RegisterListBox* list = registerList();
  Data::CWDatabase* db = app().MainDatabase.get();
  mCopiedTransactions.clear();
  if (!list || !db) return false;
  try {
    RegisterCommands::copyTransactions(
        *db, RegisterCommands::transactionIds(RegisterCommands::selectedRows(*list)),
        mCopiedTransactions);
  } catch (const Data::CWDatabaseException&) {
    return false;  // shown by the wrapper
  }
  return true;
}

bool MainWindow::EditCopyMenuHandler() {
  UI::WaitCursorScope wait;
  CustomListBox* list = nullptr;
  bool selectedOnly = false;
  switch (CurrentPage) {
    case 4:
      if (!CopyTransactions()) return false;
      list = registerList();
      selectedOnly = true;
      break;
    case 1:
      list = remindersPage() ? remindersPage()->ReminderList : nullptr;
      break;
    case 3:
      list = budgetPage() ? budgetPage()->BudgetList : nullptr;
      break;
    case 5:
      list = accountsPage() ? accountsPage()->AccountsList : nullptr;
      break;
    case 6:
      list = invoicesPage() ? invoicesPage()->InvoiceList : nullptr;
      break;
    default:
      // The reports page copies its report text itself; other pages copy nothing.
      return true;
  }
  if (list) UI::CopyToSpreadsheet(*list, selectedOnly, false, 9);
  return true;
}

bool MainWindow::_EditCopy_Action() {
  EditCopyMenuHandler();
  return false;
}

// Copy, then the delete command's whole path on the copied rows.
bool MainWindow::_EditCut_Action() {
  UI::WaitCursorScope wait;
  RegisterListBox* list = registerList();
  if (!list) return true;
  if (!CopyTransactions()) return true;
  UI::CopyToSpreadsheet(*list, true, false, 9);
  DeleteTx();
  return true;
}

// ---- Paste and duplicate -------------------------------------------------------------------

void MainWindow::EditPasteMenuHandler(const std::optional<QDate>& date) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  UI::WaitCursorScope wait;
  const RegisterCommands::PasteResult result =
      RegisterCommands::pasteTransactions(*db, mCopiedTransactions, CurrentAccountID(), date);
  if (!result.ok) return;
  app().PlayCashRegisterSound();
  // The notice sent at the paste's commit put the rows into this register and moved the
  // balances of every account they reach: the last pasted row is selected in it.
  if (registerPage() && result.lastInsertedId > 0)
    registerPage()->SelectTransaction(result.lastInsertedId);
}

namespace {

// Copy, then paste; a copy that failed (shown) pastes nothing rather than part of it.
void duplicate(MainWindow& w, const std::optional<QDate>& date) {
  if (w.CurrentPage != PageNavigation::kRegister) return;
  if (w.EditCopyMenuHandler()) w.EditPasteMenuHandler(date);
}

}  // namespace

bool MainWindow::_DuplicateTransaction_Action() {
  duplicate(*this, std::nullopt);
  return true;
}

bool MainWindow::_DuplicateAndUseTodaysDate_Action() {
  duplicate(*this, Platform::Clock::now().date());
  return true;
}

// ---- Delete --------------------------------------------------------------------------------

void MainWindow::EditClearMenuHandler() { DeleteTx(); }

void MainWindow::DeleteTx() {
  RegisterListBox* list = registerList();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db) return;
  if (!UI::CheckSelected(*list)) {
    list->setFocus();
    return;
  }
  // Every question comes before the file changes, so nothing runs in a dialog's event loop
  // while the deletion's transaction is open.
  const std::vector<RegisterCommands::SelectedRow> rows = RegisterCommands::selectedRows(*list);
  // The question names what goes, which a long selection may have scrolled out of sight.
  QList<UI::TransactionShown> going;
  QSet<qint64> named;
  for (const RegisterCommands::SelectedRow& r : rows)
    if (r.namesTransaction() && !named.contains(r.transactionId)) {
      named.insert(r.transactionId);
      going << UI::TransactionShownInRow(*list, r.row);
    }
  if (!UI::YesNoAbout(Strings::kAreYouSureYouWantToDelete(), UI::TransactionsToDeleteNote(going),
                      true, Platform::MessageIcon::Information))
    return;
  RegisterCommands::DeletePlan plan;
  try {
    plan = RegisterCommands::planDelete(*db, rows, CurrentAccountID(), list->SelCount());
  } catch (const Data::CWDatabaseException&) {
    return;  // shown
  }
  for (int i = 0; i < plan.reminderRows; ++i) Platform::msgBox(Strings::kToHideReminders());
  if (CurrentPage != PageNavigation::kRegister || plan.transactionIds.isEmpty()) return;
  if (plan.reconciled && !Platform::yesNo(Strings::kTransactionIsReconciledAreYouSure(), QString(),
                                          true, Platform::MessageIcon::Information))
    return;

  // The notice the deletion tells at its commit is heard once its rows are out of this list,
  // so the selection moves next to them rather than the list being read again first.
  const Data::FileNoticeBatch heardAfterRemoval;
  const RegisterCommands::DeleteResult result =
      RegisterCommands::deleteTransactions(*db, plan.transactionIds);
  if (!result.ok || result.deletedIds.isEmpty()) return;
  App& a = app();
  for (qint64 account : result.touchedAccounts)
    if (!a.LastDeletedTransactionAccounts.contains(account))
      a.LastDeletedTransactionAccounts.append(account);
  for (qint64 id : result.deletedIds) a.ImportedTransactionIDs.removeOne(id);
  removeDeletedRows(*list, result.deletedIds);
}

// ---- Go to transfer and web site -----------------------------------------------------------

bool MainWindow::_GotoTransfer_Action() {
  RegisterListBox* list = registerList();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db || list->ListIndex() < 0) return true;
  const RegisterCommands::SelectedRow row =
      RegisterCommands::rowOf(list->ListIndex(), list->RowTagRef(list->ListIndex()));
  qint64 target = 0;
  try {
    target = RegisterCommands::transferTarget(*db, row, CurrentAccountID());
  } catch (const Data::CWDatabaseException&) {
    return true;
  }
  if (target <= 0) return true;
  registerPage()->Show(target, row.transactionId);
  return true;
}

bool MainWindow::ShowTransaction(qint64 accountId, qint64 transactionId) {
  RegisterPage* page = registerPage();
  return page && page->Show(accountId, transactionId);
}

bool MainWindow::_GoToWebsite_Action() {
  RegisterListBox* list = registerList();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db || list->ListIndex() < 0) return true;
  const RegisterCommands::SelectedRow row =
      RegisterCommands::rowOf(list->ListIndex(), list->RowTagRef(list->ListIndex()));
  qint64 payee = 0;
  if (row.kind == RegisterPane::RowKind::Projected)
    payee = db->GetReminderPayeeID(row.reminderId);
  else if (row.namesTransaction())
    payee = db->GetTransactionPayeeID(row.transactionId);
  const QString site = payee > 0 ? db->GetPayeeWebsite(payee) : QString();
  // Only web addresses open; anything else stored there is refused.
  if (!site.trimmed().isEmpty() && !WebAddress::Open(site)) Platform::beep();
  return true;
}

// ---- Accept downloaded ---------------------------------------------------------------------

bool MainWindow::_AcceptDownloadedTransaction_Action() {
  RegisterListBox* list = registerList();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db) return true;
  const std::vector<RegisterCommands::SelectedRow> rows = RegisterCommands::selectedRows(*list);
  const RegisterCommands::AcceptResult result =
      RegisterCommands::acceptDownloaded(*db, RegisterCommands::transactionIds(rows));
  // A failure (shown) accepted nothing: every row stays where it was.
  if (!result.ok || !Preferences::OnlyDownloadedTransactions) return true;
  // Every row of an accepted transaction leaves the view, a second line of it included.
  const QSet<qint64> accepted(result.acceptedIds.begin(), result.acceptedIds.end());
  for (int r = list->RowCount() - 1; r >= 0; --r) {
    const RegisterCommands::SelectedRow row = RegisterCommands::rowOf(r, list->RowTagRef(r));
    if (row.namesTransaction() && accepted.contains(row.transactionId)) list->RemoveRow(r);
  }
  return true;
}

// ---- Split and the bulk set ----------------------------------------------------------------

bool MainWindow::_SplitTransaction_Action() {
  app().SplitTransaction = true;
  DoubleClickTimer->onAction = [this](Platform::Timer*) {
    OpenRegisterRow(true);
    // A form that opened has taken the flag; none did (a projected row, an investment
    // transaction with its own editor), so the next unrelated form must not open its splits.
    app().SplitTransaction = false;
  };
  DoubleClickTimer->RunMode(1);
  return true;
}

void MainWindow::SetBulkField(bool category, bool memo, bool number, bool payee, bool tags,
                              bool date) {
  RegisterListBox* list = registerList();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db) return;
  // A changed category or date can move amounts between accounts: the accounts before and
  // after are refreshed.
  const QList<qint64> ids = RegisterCommands::transactionIds(RegisterCommands::selectedRows(*list));
  QSet<qint64> touched;
  try {
    touched = Data::AccountsMovedBy(*db, ids);
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  const UI::BulkSetResult result =
      UI::OpenSetBulkWindow(*list, category, memo, number, payee, tags, date, false);
  if (!result.changed) {
    if (!result.done.isEmpty()) SayDone(result.done);
    return;
  }
  try {
    touched.unite(Data::AccountsMovedBy(*db, ids));
  } catch (const Data::CWDatabaseException&) {
  }
  // The notice shows it, this register included: filled again (a new date may move a row), the
  // rows that were selected still selected and the scroll place kept.
  Data::tellAccountsTouched(*db, touched);
  SayDone(result.done);
}

bool MainWindow::_SetPayee_Action() {
  SetBulkField(false, false, false, true, false, false);
  return true;
}
bool MainWindow::_SetCategory_Action() {
  SetBulkField(true, false, false, false, false, false);
  return true;
}
bool MainWindow::_SetNumber_Action() {
  SetBulkField(false, false, true, false, false, false);
  return true;
}
bool MainWindow::_SetTags_Action() {
  SetBulkField(false, false, false, false, true, false);
  return true;
}
bool MainWindow::_SetMemo_Action() {
  SetBulkField(false, true, false, false, false, false);
  return true;
}
bool MainWindow::_SetDate_Action() {
  SetBulkField(false, false, false, false, false, true);
  return true;
}
