// Recording from the register: opening a row in the transaction editor, and refreshing the
// cached balances of exactly the accounts a change touched.
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "ui/ItemWindows.h"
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
