// The reconcile window's Add, Edit and Delete: each writes to the data file at once, then the
// rows of the transaction concerned are read again (or dropped) and the figures recomputed.
#include <QSet>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/NamedQuestions.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"

using Register::RegisterRow;
using Register::RowKind;

namespace {

bool isTransactionRow(const RegisterRow& r) {
  return r.kind == RowKind::Own || r.kind == RowKind::Incoming || r.kind == RowKind::SplitLine;
}

}  // namespace

qint64 ReconcileWindow2::openEditor(const QString& id, qint64 account, bool cleared, int row) {
  UI::ItemWindowRequest r;
  r.itemId = id;
  r.kind = UI::ItemKind::Transaction;
  r.accountId = account;
  r.cleared = cleared;
  r.list = RegisterList;
  r.row = row;
  r.parentWindow = this;
  // With the sub-accounts the editor offers its account chooser, so an entry can go into one.
  r.forceAccountPopup = Subaccounts;
  return UI::OpenItemWindow(r);
}

QString ReconcileWindow2::reloadTransaction(qint64 txId) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db || txId <= 0) return {};
  // Every date: an entry dated after the statement is listed too.
  std::vector<RegisterRow> fresh =
      Reconcile::LoadRows(*db, mAccountID, QDate(), QDate(), Subaccounts, txId);
  std::vector<RegisterRow> rows;
  rows.reserve(size_t(mModel.size()) + fresh.size());
  for (const RegisterRow& r : mModel.rows())
    if (!(isTransactionRow(r) && r.transactionId == txId)) rows.push_back(r);
  const QString key = fresh.empty() ? QString() : Reconcile::RowKey(fresh.front(), mAccountID);
  for (RegisterRow& r : fresh) rows.push_back(std::move(r));
  mModel.assign(std::move(rows));
  return key;
}

void ReconcileWindow2::AddItemButton_Action() {
  const qint64 result = openEditor(QStringLiteral("-1"), mAccountID, true, RegisterList->ListIndex());
  if (result == 1) return;
  QString key;
  try {
    key = reloadTransaction(app().LastAddedTransactionID);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the list keeps what it showed.
  }
  showRows(key);
  UpdateBalanceStats();
  UI::CloseInlineWindows(this);
  if (result == 2) AddItemButton->click();
}

void ReconcileWindow2::EditItemButton_Action() {
  if (!UI::CheckSelected(*RegisterList)) return;
  const int row = RegisterList->ListIndex();
  const RegisterRow* v = RowValue(row);
  // A row without a transaction (none is listed so far) has nothing to edit.
  if (!v || !isTransactionRow(*v)) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  const QString tag = v->rowTagText();
  const qint64 txId = v->transactionId;
  qint64 account = mAccountID;
  Data::RecordSetPtr rs = db->SQLSelectSafe(
      QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = ?"), {txId});
  if (!rs->AfterLastRow()) account = rs->IdxField(1).IntegerValue();
  const bool cleared = RegisterList->CellCheck(row, int(Preferences::ClearedColumnIndex()));
  const qint64 result = openEditor(tag, account, cleared, row);
  if (result == 1) return;
  QString key;
  try {
    key = reloadTransaction(txId);
  } catch (const Data::CWDatabaseException&) {
  }
  showRows(key);
  UpdateBalanceStats();
  UI::CloseInlineWindows(this);
  if (result == 2) AddItemButton->click();
}

void ReconcileWindow2::DeleteItemsButton_Action() {
  if (!UI::CheckSelected(*RegisterList)) {
    RegisterList->setFocus();
    return;
  }
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  QList<qint64> ids;
  QList<UI::TransactionShown> going;
  bool splitLine = false;
  for (int r = 0; r < RegisterList->RowCount(); ++r) {
    if (!RegisterList->Selected(r)) continue;
    const RegisterRow* v = RowValue(r);
    if (!v || !isTransactionRow(*v)) continue;
    splitLine = splitLine || v->kind == RowKind::SplitLine;
    if (!ids.contains(v->transactionId)) {
      ids.append(v->transactionId);
      going << UI::TransactionShownInRow(*RegisterList, r);
    }
  }
  if (ids.isEmpty()) return;
  // A split line belongs to a transaction of another account, all of which goes: say so.
  const QString question = splitLine ? Strings::kDeletingASplitLineDeletesItsWholeTransaction()
                                     : Strings::kAreYouSureYouWantToDelete();
  if (!UI::YesNoAbout(question, UI::TransactionsToDeleteNote(going), true,
                      Platform::MessageIcon::Information))
    return;
  try {
    Data::Transaction transaction(*db);
    // Told while the rows are there: the main windows hear the accounts they moved once the
    // deletion stands, as they hear an edit made from this window.
    Data::tellTransactionsChanging(*db, ids);
    for (const qint64 id : ids) {
      Data::DeleteTransactionFromDB(*db, id);
      Platform::yieldToBackground();
    }
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; nothing was deleted and the list is as it was
  }
  for (const qint64 id : ids) app().ImportedTransactionIDs.removeOne(id);
  std::vector<RegisterRow> rows;
  for (const RegisterRow& r : mModel.rows())
    if (!(isTransactionRow(r) && ids.contains(r.transactionId))) rows.push_back(r);
  mModel.assign(std::move(rows));
  showRows();
  UpdateBalanceStats();
}
