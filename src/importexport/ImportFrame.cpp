#include "importexport/ImportFrame.h"

#include <QSet>
#include <algorithm>
#include <QWidget>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/ImportEnd.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "transactions/RecordInApp.h"
#include "ui/WindowOpening.h"

namespace ImportExport {

ImportRun::Hooks ImportFrameHooks(const ImportFrame& frame) {
  ImportRun::Hooks hooks;
  hooks.showEnd = frame.showEnd;
  hooks.chooseAccount = [frame](const ImportStatement& statement) {
    const qint64 current =
        app().MainWindowPointer ? app().MainWindowPointer->CurrentAccountID() : -1;
    std::optional<AccountChoice> answer;
    const std::unique_ptr<SelectQIFAccountWindow> chooser =
        frame.makeChooser ? frame.makeChooser(current, statement) : nullptr;
    if (!chooser || UI::OpenWindow(chooser.get(), true, false, frame.chooserParent) != 0)
      return answer;
    answer = AccountChoice{chooser->AccountID, chooser->StartDate};
    return answer;
  };
  hooks.showDuplicates = DuplicatesWindowHook(frame.window, frame.title);
  hooks.checkProgress = frame.showProgress;
  hooks.offersUndecided = true;
  return hooks;
}

ImportOutcome RunImportInFrame(const ImportFrame& frame, const ImportBody& body) {
  const ImportRun::Hooks hooks = ImportFrameHooks(frame);
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) {
    ImportOutcome outcome;
    outcome.failed = true;
    if (hooks.showEnd) hooks.showEnd(outcome);
    return outcome;
  }
  const FileShape before = ReadFileShape(*db, app().ImportedTransactionIDs);
  ImportRun run(*db, hooks);
  const ImportedRows rows = body(*db, run);
  try {
    TellMainWindowsImported(*db, before, rows);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; what the import stored stays, and its end is still said.
  }
  return run.end();
}

namespace {

// The accounts among the rows' own, transfer and split sides.
QSet<qint64> accountsOfRows(Data::CWDatabase& db, const QList<qint64>& ids) {
  QSet<qint64> accounts;
  if (ids.isEmpty()) return accounts;
  const QString list = IdListText(ids);
  auto rs = db.SQLSelectSafe(
      QStringLiteral(
          "SELECT AccountID AS ID FROM Transactions WHERE ID IN (SELECT value FROM json_each(?)) "
          "UNION SELECT CategoryID FROM Transactions WHERE ID IN (SELECT value FROM "
          "json_each(?)) UNION SELECT CategoryID FROM Splits WHERE TransactionID IN (SELECT "
          "value FROM json_each(?))"),
      {list, list, list});
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    const auto field = rs->Field(QStringLiteral("ID"));
    if (!field.IsNull() && field.IntegerValue() > 0) accounts.insert(field.IntegerValue());
  }
  for (auto it = accounts.begin(); it != accounts.end();)
    it = db.IsAccountId(*it) ? std::next(it) : accounts.erase(it);
  return accounts;
}

}  // namespace

FileShape ReadFileShape(Data::CWDatabase& db, const QList<qint64>& importedIds) {
  FileShape shape;
  if (db.IsConnected()) {
    const auto [changes, version] = db.ChangeStamp();
    shape.changeStamp = {changes, version};
  }
  shape.accounts =
      db.SelectValue(QStringLiteral("SELECT count(*) || ',' || coalesce(max(ID), 0) || ',' || "
                                    "total(InitialBalance) FROM Accounts"))
          .toString();
  shape.securities =
      db.SelectValue(QStringLiteral("SELECT count(*) || ',' || coalesce(max(ID), 0) || ',' || "
                                    "total(Price) || ',' || total(length(PriceHistory)) FROM "
                                    "Investments"))
          .toString();
  QList<qint64> marked = accountsOfRows(db, importedIds).values();
  std::sort(marked.begin(), marked.end());
  for (const qint64 id : marked) shape.markedAccounts += QString::number(id) + u',';
  return shape;
}

ImportRefresh RefreshAfterImport(const FileShape& before, const FileShape& after, bool listed,
                                 qsizetype keptRows) {
  if (!listed || before.accounts != after.accounts || before.securities != after.securities ||
      before.markedAccounts != after.markedAccounts)
    return ImportRefresh::Full;
  return keptRows > 0 ? ImportRefresh::AddedRows : ImportRefresh::None;
}

namespace {

// The main windows' path after an entry, with the import's kept rows: each register puts them
// in and each balance sums them on.
void handAddedRows(Data::CWDatabase& db, const QList<qint64>& kept,
                   const QList<qint64>& changesBefore) {
  Transactions::notifyTransactionsAdded(accountsOfRows(db, kept), kept, changesBefore);
}

}  // namespace

void TellMainWindowsImported(Data::CWDatabase& db, const FileShape& before,
                             const ImportedRows& rows) {
  const QList<qint64> kept = KeptIds(db, rows.ids);
  const FileShape after = ReadFileShape(db, app().ImportedTransactionIDs);
  switch (RefreshAfterImport(before, after, rows.listed, kept.size())) {
    case ImportRefresh::None:
      return;
    case ImportRefresh::AddedRows:
      handAddedRows(db, kept, before.changeStamp);
      return;
    case ImportRefresh::Full:
      for (QObject* o : app().MainWindowObjects())
        if (auto* w = qobject_cast<MainWindowBase*>(o)) w->RefreshWindowContents(true, true);
      return;
  }
}

}  // namespace ImportExport
