// The one way the main windows on the open file learn that it changed. A writer says what it
// changed (the transactions it changed, deleted or only added, the accounts whose other rows or
// balances moved, or any part of the file); the data layer works out the accounts those
// transactions moved before the change and after it, stamps the file's last change in the
// writer's own transaction, and tells the host's main windows once the change stands: at once
// outside a transaction, at the outermost commit of the file's own transaction inside one
// (nothing after its rollback), and once, at its end, for all a FileNoticeBatch heard.
#pragma once

#include <QList>
#include <QSet>
#include <functional>

#include "platform/services/MainWindows.h"

namespace Data {

class CWDatabase;

// What changes told but not yet sent add up to: the accounts united, the added ids kept while
// every change only added, any whole change making the sum whole.
struct PendingFileChange {
  QSet<qint64> accounts;
  QSet<qint64> transactions;  // whose accounts are read once the change stands
  QList<qint64> added;
  bool onlyAdded = true;
  QList<qint64> changesBefore;  // the file's change stamp before the first of them
  bool whole = false;
  bool refillSidebar = false;
  int told = 0;  // how many changes were told into it

  bool empty() const { return accounts.isEmpty() && transactions.isEmpty() && !whole; }
  void add(const PendingFileChange& other);
  // As the main windows hear it; empty() sends nothing.
  Platform::FileChange change() const;
};

// Every main window on the open file shows what moved in these accounts of `db` (none: nothing
// is told), once `db`'s open transaction, if any, is committed. `except`, told at once only,
// shows the change itself.
void tellAccountsTouched(CWDatabase& db, const QSet<qint64>& accounts,
                         const Platform::MainWindowFace* except = nullptr);
// These transactions are about to be changed or deleted in `db`'s open transaction: told before
// the writes, so that the accounts they move now are read now, and those they move once the
// change stands are read then. One read over all the ids each time, whatever their number.
void tellTransactionsChanging(CWDatabase& db, const QList<qint64>& ids);
// A change that only added the transactions `ids`: a register puts their rows in instead of
// reading itself again. The accounts they move are read once the change stands; `accounts` adds
// any other whose balance moved. `changesBefore`, when known, is the file's change stamp
// (SQLiteDatabase::ChangeStamp) before the first of them: balances that stood then sum the
// added rows on.
void tellTransactionsAdded(CWDatabase& db, const QSet<qint64>& accounts, const QList<qint64>& ids,
                           const QList<qint64>& changesBefore = {});
// Any part of the file may have changed: every main window shows its page again, its sidebar
// refilled with `refillSidebar`. `except`, told at once only, shows the change itself.
void tellWholeFileChanged(CWDatabase& db, bool refillSidebar,
                          const Platform::MainWindowFace* except = nullptr);

// While one lasts, what is told is gathered and sent once, when the outermost ends: a run of many
// writes refreshes each account once. `eachChange` hears each change told meanwhile (a run's
// progress counts them).
class FileNoticeBatch {
 public:
  explicit FileNoticeBatch(std::function<void()> eachChange = {});
  ~FileNoticeBatch();
  FileNoticeBatch(const FileNoticeBatch&) = delete;
  FileNoticeBatch& operator=(const FileNoticeBatch&) = delete;

 private:
  std::function<void()> mPreviousEachChange;
};

// Where the notices go: by default the host's main windows (Platform::tellMainWindows); the
// application sends them to the windows it lists. An empty sink restores the default. Answers
// the sink it replaced.
using FileNoticeSink =
    std::function<void(const Platform::FileChange& change, const Platform::MainWindowFace* except)>;
FileNoticeSink setFileNoticeSink(FileNoticeSink sink);

namespace FileNoticeDetail {
// The file's transaction ended: what was told inside it is sent (committed) or dropped.
void transactionEnded(CWDatabase& db, bool committed);
}  // namespace FileNoticeDetail

}  // namespace Data
