// The register page's selection commands: a transaction's row shown and selected, select all,
// marking the selected transactions cleared or uncleared (the model's values follow the cells),
// and the selected transaction's attachments. The main window keeps its names of them as
// forwarders.
#include <algorithm>
#include <unordered_set>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterCommands.h"
#include "mainwindow/register/RegisterOpening.h"
#include "mainwindow/register/RegisterSelection.h"
#include "platform/prompts/Prompts.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Yield.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

int RegisterPage::RowOfTransaction(qint64 transactionId, bool orSplitLine) const {
  const RegisterListBox* list = RegisterList;
  if (!list || transactionId <= 0) return -1;
  const auto names = [&](Register::RowKind kind, qint64 id) {
    return id == transactionId &&
           (kind == Register::RowKind::Own || kind == Register::RowKind::Incoming ||
            (orSplitLine && kind == Register::RowKind::SplitLine));
  };
  // The model's values name the transaction's rows; the list's order says which comes first.
  std::unordered_set<int> sources;
  if (list->Model == &Model)
    for (int i = 0; i < Model.size(); ++i)
      if (const Register::RegisterRow& r = Model.row(i); names(r.kind, r.transactionId))
        sources.insert(i);
  if (!sources.empty()) {
    const std::vector<int> shown = list->RowSources();
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [&](int source) { return sources.count(source) > 0; });
    if (at != shown.end()) return int(at - shown.begin());
  }
  // Rows written cell by cell (a recorded row put in place) carry their tags only.
  const bool fromModel = list->Model == &Model;
  for (int r = 0; r < list->RowCount(); ++r) {
    if (fromModel && list->RowSource(r) >= 0) continue;
    const RegisterCommands::SelectedRow row = RegisterCommands::rowOf(r, list->RowTagRef(r));
    const bool own = row.kind == RegisterPane::RowKind::Transaction;
    const bool line = orSplitLine && row.kind == RegisterPane::RowKind::SplitLine;
    if ((own || line) && row.transactionId == transactionId) return r;
  }
  return -1;
}

bool RegisterPage::SelectTransaction(qint64 transactionId, bool orSplitLine) {
  RegisterListBox* list = RegisterList;
  const int row = RowOfTransaction(transactionId, orSplitLine);
  if (!list || row < 0) return false;
  const int top = list->ScrollPosition();
  const int inView = std::max(1, list->viewport()->height() / std::max(1, list->RowHeight()));
  list->ListIndex(row);
  if (row < top || row >= top + inView) list->ScrollPosition(std::max(0, row - 5));
  return true;
}

bool RegisterPage::Show(qint64 accountId, qint64 transactionId) {
  MainWindow* w = Window();
  if (!w || !RegisterList || accountId <= 0) return false;
  const bool shown = w->CurrentPage == PageNavigation::kRegister && mAccount == accountId &&
                     mShownAccount == accountId;
  if (shown) {
    if (SelectTransaction(transactionId)) {
      RegisterList->setFocus();
      return true;
    }
    // Only a search can hide a row that a refill would show.
    if (!sfRegister || sfRegister->text().isEmpty()) return false;
  }
  mWantedTransaction = transactionId;
  w->SwitchPage(PageNavigation::kRegister, accountId, -1, false);
  mWantedTransaction = 0;
  if (w->CurrentPage != PageNavigation::kRegister || mShownAccount != accountId) return false;
  const int row = RowOfTransaction(transactionId);
  return row >= 0 && RegisterList->ListIndex() == row;
}

void RegisterPage::EditSelectAllHandler() {
  // One range: a selection made a row at a time costs more with every row it holds.
  if (RegisterListBox* list = RegisterList) list->SelectAllRows();
}

void RegisterPage::MarkCleared(bool cleared) {
  RegisterListBox* list = RegisterList;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db) return;
  if (list->SelCount() == 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    list->setFocus();
    return;
  }
  const int column = int(Preferences::ClearedColumnIndex());
  const QList<int> chosen = RegisterSelection::rowsToMark(*list);
  const std::vector<int> rows(chosen.begin(), chosen.end());
  const std::vector<qint64> sides(rows.size(), mAccount);
  UI::ClearedMarks marks;
  try {
    Data::Transaction transaction(*db);
    marks = UI::StoreTransactionsCleared(rows, sides, cleared, *list, column);
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    // Shown; nothing was stored and the cells still show the stored statuses.
    return;
  }
  UI::ShowTransactionsCleared(marks, *list);
  MainWindow* w = Window();
  // Rows the store passed over are the reconciled ones clearing leaves as they are.
  const QString done = RegisterSelection::markedText(int(marks.rows.size()),
                                                     int(rows.size() - marks.rows.size()), cleared);
  if (mAccount <= 0) {
    RefreshBalances(false, true);
    w->SayDone(done);
    return;
  }
  // A mark moves no amount: the running balances and the columns' widths stand, and the
  // cleared balance alone is read again.
  const QDate asOf =
      Preferences::RegisterTxRange == 3 ? Preferences::RegisterTxRangeEndDate : QDate();
  Register::FillBalances kept;
  try {
    // The marks brought the register's kept balances up to date when they stood.
    mClearedBalance = !asOf.isValid() && Model.fillBalances(mAccount, db->ChangeStamp(), kept)
                          ? kept.cleared
                          : db->GetAccountBalance(mAccount, true, asOf);
  } catch (const Data::CWDatabaseException&) {
    // Shown; the marks are stored, and the next refresh reads the balance again.
  }
  w->SayDone(done);
}

void RegisterPage::OpenAttachments() {
  RegisterListBox* list = RegisterList;
  if (!list || !app().MainDatabase) return;
  const int row = list->ListIndex();
  const QString tag = row >= 0 ? list->RowTagRef(row).toString() : QString();
  if (tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive)) return;
  // The blank entry row is no transaction: files attached there would belong to nothing.
  const qint64 transactionId = RegisterOpening::transactionIdOfTag(tag);
  if (transactionId <= 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  Window()->ShowAttachments(0, transactionId);
  if (row < list->RowCount()) list->ListIndex(row);
}

void MainWindow::EditSelectAllHandler() {
  if (RegisterPage* page = registerPage()) page->EditSelectAllHandler();
}
void MainWindow::MarkCleared(bool cleared) {
  if (RegisterPage* page = registerPage()) page->MarkCleared(cleared);
}
void MainWindow::OpenAttachments() {
  if (RegisterPage* page = registerPage()) page->OpenAttachments();
}
