/*
 * Runs one import for an import window on the open database and then tells the main windows what
 * changed. RunImportInFrame turns the window's callbacks into the run's hooks, checks the file,
 * notes the state of the database, lets the body store its rows and compares the state afterwards.
 * That comparison picks between no refresh, handing on the new rows and a full refresh. The first
 * state has to be read before the body stores anything, or the import's own effects would not show
 * as a difference.
 */
#include "importexport/ImportFrame.h"

#include <QSet>
#include <QWidget>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/FileNotice.h"
#include "data/TransactionAccounts.h"
#include "importexport/ImportEnd.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "platform/files/RegularFile.h"
#include "platform/prompts/Prompts.h"
#include "ui/WindowOpening.h"

namespace ImportExport {

ImportRun::Hooks ImportFrameHooks(const ImportFrame& frame) {
  ImportRun::Hooks hooks;
  hooks.showEnd = frame.showEnd;
  // The frame is captured by value, so the hook keeps its own copy of the callbacks. The widgets
  // it points to still have to outlive the run.
  hooks.chooseAccount = [frame](const ImportStatement& statement) {
    // Read at the time of the question, so a later statement's chooser starts from the account the
    // main window shows then.
    const qint64 current =
        app().MainWindowPointer ? app().MainWindowPointer->CurrentAccountID() : -1;
    std::optional<AccountChoice> answer;
    const std::unique_ptr<SelectQIFAccountWindow> chooser =
        frame.makeChooser ? frame.makeChooser(current, statement) : nullptr;
    // No chooser, or one that closes with anything but 0, gives an empty answer, which is how the
    // caller learns that no account was chosen.
    if (!chooser || UI::OpenWindow(chooser.get(), true, false, frame.chooserParent) != 0)
      return answer;
    answer = AccountChoice{chooser->AccountID, chooser->StartDate};
    return answer;
  };
  hooks.showDuplicates = DuplicatesWindowHook(frame.window, frame.title);
  hooks.ask = [](const QString& question) { return Platform::yesNo(question, {}, false); };
  hooks.checkProgress = frame.showProgress;
  hooks.offersUndecided = true;
  return hooks;
}

ImportOutcome RunImportInFrame(const ImportFrame& frame, const ImportBody& body) {
  const ImportRun::Hooks hooks = ImportFrameHooks(frame);
  Data::CWDatabase* db = app().MainDatabase.get();
  // An empty file name skips the check, since there is nothing to look at.
  const std::optional<QString> refused =
      frame.file.isEmpty() ? std::nullopt : Platform::ChosenFileRefusal(frame.file);
  if (refused) Platform::msgBox(*refused, {}, Platform::MessageIcon::Warning);
  // Neither the run nor the body is started here, but showEnd is still called, so the import
  // window leaves its progress page.
  if (!db || refused) {
    ImportOutcome outcome;
    outcome.failed = true;
    if (hooks.showEnd) hooks.showEnd(outcome);
    return outcome;
  }
  ImportRun run(*db, hooks);
  {
    // What the run's windows changed on the way (the duplicates resolved) and what it stored
    // reach the main windows as one change, when the run is over.
    Data::FileNoticeBatch batch;
    const FileShape before = ReadFileShape(*db);
    const ImportedRows rows = body(*db, run);
    try {
      TellMainWindowsImported(*db, before, rows);
    } catch (const Data::CWDatabaseException&) {
      // Shown by the wrapper; what the import stored stays, and its end is still said.
    }
  }
  // This stands after the block so that the notice batch is closed, and the main windows told,
  // before the end is shown.
  return run.end();
}

// The stamp stays empty without a connection; the marked accounts are read in either case.
FileShape ReadFileShape(Data::CWDatabase& db) {
  FileShape shape;
  if (db.IsConnected()) {
    const auto [changes, version] = db.ChangeStamp();
    shape.changeStamp = {changes, version};
  }
  shape.markedAccounts = Data::ImportMarkedAccounts(app(), db);
  return shape;
}

// The test for a full refresh comes first, so it wins even when no row was kept. With accounts 3
// and 5 marked before and after, 12 kept rows give AddedRows and 0 give None; if account 7 is
// marked as well afterwards, the answer is Full.
ImportRefresh RefreshAfterImport(const FileShape& before, const FileShape& after, bool listed,
                                 qsizetype keptRows) {
  if (!listed || before.markedAccounts != after.markedAccounts)
    return ImportRefresh::Full;
  return keptRows > 0 ? ImportRefresh::AddedRows : ImportRefresh::None;
}

void TellMainWindowsImported(Data::CWDatabase& db, const FileShape& before,
                             const ImportedRows& rows) {
  // Narrows the new ids to the rows still there, as the duplicates window may have removed some.
  // If 10 rows were stored and all 10 dropped again, the size is 0 and no refresh is due, unless
  // the marked accounts differ.
  const QList<qint64> kept = KeptIds(db, rows.ids);
  const FileShape after = ReadFileShape(db);
  switch (RefreshAfterImport(before, after, rows.listed, kept.size())) {
    case ImportRefresh::None:
      return;
    case ImportRefresh::AddedRows:
      // The main windows' path after an entry: each register puts the kept rows in and each
      // balance sums them on.
      Data::tellTransactionsAdded(db, {}, kept, before.changeStamp);
      return;
    case ImportRefresh::Full:
      Data::tellWholeFileChanged(db, true);
      return;
  }
}

}  // namespace ImportExport
