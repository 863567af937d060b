// Recording from the register: opening a row in the transaction editor, and refreshing the
// cached balances of exactly the accounts a change touched.
#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"
#include "ui/ItemWindows.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

// The as-of day of cached balances: today with "show today's balance", else every date.
QDate cachedAsOf() {
  return Preferences::ShowTodaysBalance ? Platform::Clock::now().date() : QDate();
}

}  // namespace

qint64 MainWindow::OpenTransaction(const QString& tag, qint64 row, bool cleared, bool hideAddMore,
                                   bool forceForm, qint64 column) {
  RegisterListBox* list = registerPage() ? registerPage()->RegisterList : nullptr;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return 1;
  UI::ItemWindowRequest request;
  request.kind = 1;
  request.itemId = tag.isEmpty() ? QStringLiteral("-1") : tag;
  // An existing row is edited in its own account; a new entry belongs to the register's.
  const qint64 txId = request.itemId.section(QLatin1Char(';'), 0, 0).toLongLong();
  request.accountId = request.itemId == QStringLiteral("-1")
                          ? (CurrentAccountID > 0 ? CurrentAccountID : -1)
                          : db->GetTransactionAccountId(txId);
  request.cleared = cleared;
  request.hideAddMore = hideAddMore;
  request.list = list;
  request.row = row;
  request.parentWindow = this;
  request.forceForm = forceForm;
  request.column = column;

  qint64 result = UI::OpenItemWindow(request);
  // Add more: each further blank entry is opened here, one after another.
  while (result == 2) {
    if (list && CurrentPage == 4) RefreshRegister();
    request.itemId = QStringLiteral("-1");
    request.accountId = CurrentAccountID > 0 ? CurrentAccountID : -1;
    request.cleared = false;
    request.row = -1;
    request.column = -1;
    result = UI::OpenItemWindow(request);
  }
  if (result != 1 && list && CurrentPage == 4) RefreshRegister();
  return result;
}

void MainWindow::RefreshTouchedAccounts(const QList<qint64>& accountIds) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  const QDate asOf = cachedAsOf();
  for (qint64 id : accountIds) {
    if (id <= 0) continue;
    mAccountBalanceDict.insert(id,
                               QVariant::fromValue(db->GetAccountBalance(id, false, asOf).count()));
    if (!mTouchedAccounts.contains(id)) mTouchedAccounts.append(id);
  }
  if (CurrentPage == 4 && CurrentAccountID >= 0) {
    const bool shown = CurrentAccountID == 0 || accountIds.contains(CurrentAccountID);
    if (shown) RefreshBalances(false, true);
  }
  mTouchedAccounts.clear();
  PopulateShortcutsListBalances();
}

void MainWindow::RefreshAllAccountsBalances() {
  Data::CWDatabase* db = app().MainDatabase.get();
  RegisterListBox* list = registerPage() ? registerPage()->RegisterList : nullptr;
  if (!db || !list) return;
  // The accounts of the last change: the touched set, else the last deletion's, else the
  // account of the last recorded entry. Each list is used once, so a later refresh never
  // redoes an old deletion's accounts instead of its own.
  QList<qint64> ids = mTouchedAccounts;
  if (ids.isEmpty()) ids = app().LastDeletedTransactionAccounts;
  app().LastDeletedTransactionAccounts.clear();
  if (ids.isEmpty()) {
    const qint64 tx = app().LastEditedTransactionID != -1 ? app().LastEditedTransactionID
                                                          : app().LastAddedTransactionID;
    const qint64 account = tx > 0 ? db->GetTransactionAccountId(tx) : 0;
    if (account > 0) ids.append(account);
  }
  const QDate asOf = cachedAsOf();
  for (qint64 id : ids) {
    UI::PopulateRegisterListBalances(id, *list, QDate());
    mAccountBalanceDict.insert(id,
                               QVariant::fromValue(db->GetAccountBalance(id, false, asOf).count()));
    Platform::yieldToBackground();
  }
}

void MainWindow::FinishRegisterRefresh() {
  RegisterListBox* list = registerPage() ? registerPage()->RegisterList : nullptr;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db || CurrentAccountID == -1) return;
  const int dateColumn = int(Preferences::DateColumnIndex());
  std::vector<RegisterPane::RefreshRow> rows;
  rows.reserve(size_t(list->RowCount()));
  for (int r = 0; r < list->RowCount(); ++r) {
    const QVariant& tag = list->RowTagRef(r);
    rows.push_back({tag.isValid() && !tag.toString().isEmpty(), tag.toString(),
                    list->CellTag(r, dateColumn).toString()});
  }
  const int chosen = RegisterPane::chooseRefreshRow(
      rows, Preferences::RegisterSortColumn == dateColumn, Preferences::RegisterSortDescending,
      Platform::Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")));
  if (chosen >= 0) {
    list->ListIndex(-1);
    list->ListIndex(chosen);
    list->ScrollPosition(std::max(0, chosen - 5));
  }

  if (Preferences::OnlyDownloadedTransactions) {
    // From the bottom, so a removal never shifts a row still to be visited. A split line is
    // judged by its transaction's mark.
    for (int r = list->RowCount() - 1; r >= 0; --r) {
      const QString tag = list->RowTagRef(r).toString();
      if (tag.isEmpty()) continue;
      if (tag.contains(QLatin1String("reminder"), Qt::CaseInsensitive)) {
        list->RemoveRow(r);
        continue;
      }
      auto rs = db->SQLSelectSafe(
          QStringLiteral("SELECT PlaidTransactionID FROM Transactions WHERE ID = ?"),
          {RegisterPane::downloadedLookupId(tag)});
      if (!rs->AfterLastRow() &&
          rs->Field(QStringLiteral("PlaidTransactionID")).IntegerValue() == 0)
        list->RemoveRow(r);
    }
  }

  if (AccountNameLabel) {
    AccountNameLabel->SetText(CurrentAccountID == 0
                                  ? UI::SmartTitleCase(Strings::kAllTransactions())
                                  : db->GenerateAccountName(CurrentAccountID, false));
  }
}
