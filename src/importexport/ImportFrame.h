// The frame every import window runs its import in: the account chooser over the account the
// main window shows, the duplicates window and the pairs an earlier import left unanswered, the
// run on the open file, and after it every main window on the file shown what the import
// added: the new rows handed on as after an entry, or the windows refreshed in full when the
// import changed more than rows.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "importexport/ImportRun.h"

class QWidget;
class SelectQIFAccountWindow;

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// What an import window's store answers of what it stored.
struct ImportedRows {
  QList<qint64> ids;    // the new rows, in any order
  bool listed = true;   // false: it stored rows that ids leaves out
};

struct ImportFrame {
  QWidget* window = nullptr;  // the import window, over which the duplicates window opens
  QString title;              // the window's title, for the report of a missing window
  // The file the import reads: anything but a regular file there (a pipe, a link, a folder) is
  // refused in the words File > Open uses, before anything is read or stored.
  QString file;
  // The account chooser for a statement, made on the account the main window shows (-1 for
  // none) and opened modal over chooserParent (the screen's centre for none).
  std::function<std::unique_ptr<SelectQIFAccountWindow>(qint64 currentAccount,
                                                         const ImportStatement& statement)>
      makeChooser;
  QWidget* chooserParent = nullptr;
  std::function<void(const ImportOutcome&)> showEnd;
  // The duplicate check's share done, for the window's progress bar (ImportRun::Hooks).
  std::function<void(int done, int total)> showProgress;
};

// The run's hooks that the frame gives: the chooser, the duplicates window, the unanswered
// pairs of an earlier import offered first, and the end.
ImportRun::Hooks ImportFrameHooks(const ImportFrame& frame);

// One import through the frame on the open file: body stores through the run and answers what
// it stored; then the main windows are told (TellMainWindowsImported) and the run's end is shown
// and answered. Without an open file the end says it failed.
using ImportBody = std::function<ImportedRows(Data::CWDatabase& db, ImportRun& run)>;
ImportOutcome RunImportInFrame(const ImportFrame& frame, const ImportBody& body);

// What the main windows show of an import besides its rows, as it stood before: the accounts the
// sidebar marks as reached by the session's imports (Data::ImportMarkedAccounts). What an import
// adds besides rows (an account, a category, a security, a price, an opening balance) its
// writer tells itself (Data::tellWholeFileChanged), with the run's change.
struct FileShape {
  QList<qint64> changeStamp;  // the file's change stamp (SQLiteDatabase::ChangeStamp)
  QSet<qint64> markedAccounts;
};
FileShape ReadFileShape(Data::CWDatabase& db);

// How the main windows learn of an import's rows: not at all (none stayed), by the added rows
// (rows went into accounts the windows mark already), or in full (it marked another account,
// or stored rows it does not list).
enum class ImportRefresh { None, AddedRows, Full };
ImportRefresh RefreshAfterImport(const FileShape& before, const FileShape& after, bool listed,
                                 qsizetype keptRows);

// Every main window on the file shows what the import stored since before.
void TellMainWindowsImported(Data::CWDatabase& db, const FileShape& before,
                             const ImportedRows& rows);

}  // namespace ImportExport
