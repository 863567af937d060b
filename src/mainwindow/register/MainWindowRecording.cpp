// Recording from the register: opening a row in the transaction editor, and refreshing the
// cached balances of exactly the accounts a change touched.
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/FreedRoom.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterOpening.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"
#include "ui/ItemWindows.h"
#include "ui/Openers.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

// The as-of day of cached balances: today with "show today's balance", else every date.
QDate cachedAsOf() {
  return Preferences::ShowTodaysBalance ? Platform::Clock::now().date() : QDate();
}

using Stamp = std::pair<qint64, qint64>;

// The balance of `id` as of `asOf` from its kept tally: as it stands when the file is still where
// the tally was read (`stampNow`); summed on over `added` when only those came since `before`;
// else read again and kept, with the stamp taken before the reading, so a commit from elsewhere
// meanwhile makes the next one read again.
Platform::Currency keptBalance(QHash<qint64, MainWindow::BalanceTally>& tallies,
                               Data::CWDatabase& db, qint64 id, const QDate& asOf,
                               const Stamp& stampNow, const QList<qint64>& added = {},
                               const QList<qint64>& before = {}) {
  auto kept = tallies.find(id);
  const bool usable = kept != tallies.end() && kept->sums.asOf == asOf;
  if (usable && kept->stamp == stampNow) return kept->sums.balance;
  if (usable && !added.isEmpty() && before.size() == 2 &&
      kept->stamp == Stamp{before[0], before[1]} &&
      Data::AddToAccountTally(db, kept->sums, added)) {
    kept->stamp = stampNow;
    return kept->sums.balance;
  }
  kept = tallies.insert(id, {Data::ReadAccountTally(db, id, false, asOf), stampNow});
  return kept->sums.balance;
}

}  // namespace

qint64 MainWindow::OpenTransaction(const QString& tag, qint64 row, bool cleared, bool hideAddMore,
                                   bool forceForm, qint64 column) {
  QString id = tag.isEmpty() ? QStringLiteral("-1") : tag;
  qint64 result = 1;
  try {
    // Record and open another: each pass is a new entry in the same register.
    for (;;) {
      result = OpenTransactionOnce(id, row, cleared, hideAddMore, forceForm, column);
      if (result != 2) break;
      id = QStringLiteral("-1");
      row = -1;
      cleared = hideAddMore = forceForm = false;
      column = -1;
    }
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the steps not reached are not done.
    result = 1;
  }
  return result;
}

qint64 MainWindow::OpenTransactionOnce(const QString& id, qint64 row, bool cleared,
                                       bool hideAddMore, bool forceForm, qint64 column) {
  RegisterListBox* list = registerList();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return 1;
  const bool isNew = id == QLatin1String("-1");

  if (isNew && CurrentAccountID() > 0 &&
      db->GetAccountType(CurrentAccountID()) == Data::kInvestment) {
    auto securities = db->SQLSelectSafe(QStringLiteral("SELECT ID FROM Investments LIMIT 1"));
    if (securities->AfterLastRow()) {
      if (Platform::yesNo(Strings::kYouMustAddAnInvestment(), Strings::kAddInvestmentTransaction(),
                          true, Platform::MessageIcon::Information))
        UI::OpenPortfolio();
      return 1;
    }
  }

  const std::optional<qint64> account = RegisterOpening::entryAccount(*db, id, CurrentAccountID());
  if (!account) {
    // Deleted meanwhile (from another workspace): its row goes, nothing opens.
    if (list && row >= 0 && row < list->RowCount()) list->RemoveRow(int(row));
    Platform::beep();
    return 1;
  }
  if (!isNew && RegisterOpening::isReconciled(*db, id, CurrentAccountID()) &&
      !Platform::yesNo(Strings::kTransactionIsReconciledAreYouSure(), QString(), true,
                       Platform::MessageIcon::Information))
    return 1;

  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Transaction;
  request.itemId = id;
  request.accountId = isNew ? (*account > 0 ? *account : -1) : *account;
  request.cleared = cleared;
  request.hideAddMore = hideAddMore;
  request.list = list;
  request.row = row;
  request.parentWindow = this;
  request.forceForm = forceForm;
  request.column = column;
  // This window puts the entry's rows into its own register below; the change report the
  // save sends every main window meanwhile must not refill this one under the form.
  mOwnEntryChange = {};
  // What the register's reads and the steps before left freed goes back before the form
  // builds and draws its window, so that the form's room comes on top of what is in use, not
  // on top of that as well.
  Data::GiveBackFreedRoomNow(*db);
  const qint64 result = [&] {
    const QScopedValueRollback ownEntry(mOwnEntryOpen, true);
    // The # the entry's field shows (none for a new one): the register holds room beyond it
    // only where that room shows nothing.
    const QPointer<RegisterListBox> entryList(list);
    if (entryList) UI::NoteEntryRow(*entryList, isNew ? -1 : row >= 0 ? int(row) : -2);
    const auto forget = qScopeGuard([entryList] {
      if (entryList) UI::NoteEntryRow(*entryList, -2);
    });
    return UI::OpenItemWindow(request);
  }();
  const OwnEntryChange told = std::exchange(mOwnEntryChange, {});
  if (result == 1) return result;

  const qint64 txId =
      isNew ? app().LastAddedTransactionID : RegisterOpening::transactionIdOfTag(id);
  const QString idText = QString::number(txId);
  const bool onRegister =
      list && CurrentPage == PageNavigation::kRegister && CurrentAccountID() != -1;
  const auto selectEntry = [&] {
    for (int r = 0; r < list->RowCount(); ++r) {
      if (list->RowTagRef(r).toString() == idText) {
        list->ListIndex(-1);
        list->ListIndex(r);
        break;
      }
    }
  };
  // The change the form's save told, held while the form was open, is shown as every other
  // window shows it: an addition's rows put in and the balances summed on, an edit's register
  // read again with its view kept; the notice already moved the other accounts' balances. A
  // save that told nothing of this register left it as it is.
  if (onRegister && told.heard && registerPage()) {
    if (told.onlyAdded)
      registerPage()->RefreshRegisterKeepingView(told.added, told.changesBefore);
    else
      registerPage()->RefreshRegisterKeepingView({}, {});
    // The shown account's balance is the register's, read just now.
    PopulateShortcutsListBalances();
    selectEntry();
  }
  UI::CloseInlineWindows(this);
  return result;
}

void MainWindow::FileChanged(const Platform::FileChange& change) {
  if (change.whole)
    MainWindowBase::FileChanged(change);
  else
    RefreshAccountsAfterAdding(change.accounts, change.added, change.changesBefore);
}

void MainWindow::RefreshAccountsAfterAdding(const QList<qint64>& accountIds,
                                            const QList<qint64>& addedTransactions,
                                            const QList<qint64>& changesBefore) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  ++mRefreshes;
  const QDate asOf = cachedAsOf();
  const bool onRegister = CurrentPage == PageNavigation::kRegister && CurrentAccountID() >= 0;
  // The shown account's register refresh below reads its balance and caches it: one reading
  // of all its rows, not two.
  const qint64 readByRegister =
      onRegister && CurrentAccountID() > 0 && registerList() ? CurrentAccountID() : -1;
  // After an addition alone only the added rows are summed onto each kept balance.
  const Stamp stampNow = db->ChangeStamp();
  for (qint64 id : accountIds) {
    if (id <= 0) continue;
    if (id != readByRegister)
      mAccountBalanceDict.insert(
          id, QVariant::fromValue(keptBalance(mBalanceTallies, *db, id, asOf, stampNow,
                                              addedTransactions, changesBefore)
                                      .count()));
    if (!mTouchedAccounts.contains(id)) mTouchedAccounts.append(id);
  }
  if (onRegister) {
    const bool shown = CurrentAccountID() == 0 || accountIds.contains(CurrentAccountID());
    // A change from elsewhere can add or remove rows of the shown register, not only move its
    // balances.
    if (shown && mOwnEntryOpen) {
      // The form's owner shows it when the form has closed.
      mOwnEntryChange.heard = true;
      if (addedTransactions.isEmpty()) mOwnEntryChange.onlyAdded = false;
      if (mOwnEntryChange.changesBefore.isEmpty()) mOwnEntryChange.changesBefore = changesBefore;
      mOwnEntryChange.added.append(addedTransactions);
      mTouchedAccounts.clear();
      return;  // the sidebar too, with the shown account's balance
    } else if (shown && registerPage())
      registerPage()->RefreshRegisterKeepingView(addedTransactions, changesBefore);
  }
  mTouchedAccounts.clear();
  PopulateShortcutsListBalances();
  RefreshPageFigures();
}

void MainWindow::RefreshPageFigures() {
  // The pages of totals read what the sidebar now shows: the overview's net worth takes the
  // balances just kept, and its period's amounts, bills and budget are read again.
  switch (CurrentPage) {
    case PageNavigation::kOverview:
      RefreshOverviewPage(false);
      PopulateOverviewPage();
      break;
    case PageNavigation::kAccounts:
      if (CurrentAccountID() == -1) PopulateAccountList();
      break;
    case PageNavigation::kBudget:
      if (budgetPage()) budgetPage()->PopulateBudget(false, true);
      break;
    default:
      break;
  }
}

void MainWindow::RefreshAllAccountsBalances() {
  Data::CWDatabase* db = app().MainDatabase.get();
  RegisterListBox* list = registerList();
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
  // Every account's register shows no balances (its column has no width): only the cached
  // figures move, from the balances kept with the change when the file is still where they
  // were read.
  const QDate asOf = cachedAsOf();
  const Stamp stampNow = db->ChangeStamp();
  for (qint64 id : ids) {
    mAccountBalanceDict.insert(
        id, QVariant::fromValue(keptBalance(mBalanceTallies, *db, id, asOf, stampNow).count()));
    Platform::yieldToBackground();
  }
}
