// First Aid: compacts the open data file, then removes the rows that have lost what they belong
// to (transactions without an account or with an unusable date, splits and tag links whose
// owner is gone). It runs on the main thread in short slices driven by its window's timer, so
// the window stays responsive and no second connection to the file is needed.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "data/CWDatabase.h"

namespace Data {

class FirstAid {
 public:
  enum class Phase {
    Idle,                   // not started, or between runs
    WaitingForTransaction,  // another job's transaction is open; nothing is touched until it ends
    Compacting,
    TransactionsWithoutAccount,
    TransactionsWithBadDate,
    SplitsWithoutOwner,
    TagLinksWithoutOwner,
    Finished,  // every check ran to its end
    Stopped,   // an error ended the run early; errorMessage() says which
  };

  // Writes the safety copy of the file before the first removal of a run and answers its path,
  // or an empty text when the copy failed (after showing why). The default copies the file into
  // the backup folder.
  using BackupMaker = std::function<QString(CWDatabase&)>;

  explicit FirstAid(CWDatabase& database);
  void setBackupMaker(BackupMaker maker) { mBackupMaker = std::move(maker); }

  // Begins a new run: the counters start again from zero.
  void start();
  // Works for about budgetMs milliseconds (at least one step) and answers whether the run is
  // still under way. Calling it with no run under way does nothing.
  bool step(int budgetMs = 20);
  // Runs the whole check at once (headless use).
  void runToEnd();

  Phase phase() const { return mPhase; }
  bool isRunning() const;
  bool isWaiting() const { return mPhase == Phase::WaitingForTransaction; }
  // Why a stopped run stopped; empty otherwise.
  QString errorMessage() const { return mErrorMessage; }
  // The copy made before the first removal of this run; empty when nothing was removed.
  QString backupFile() const { return mBackupFile; }

  // Rows removed in this run, rows the current check reads, rows of it handled so far.
  qint64 mErrors = 0;
  qint64 mMax = 1;
  qint64 mProgress = 0;

  // A stored transaction date is usable when its characters 1-4, 6-7 and 9-10 form a valid
  // year-month-day date; separators and anything after the tenth character are not examined.
  static bool IsUsableTransactionDate(const QVariant& stored);
  // The default safety copy: the automatic backup's name and folder.
  static QString MakeSafetyBackup(CWDatabase& database);

 private:
  bool advance();
  void beginCheck(Phase phase);
  void handleRow();
  bool rowIsBroken();
  bool missing(const char* table, qint64 id);
  bool removeRow();
  void stop(const QString& message);

  CWDatabase& mDb;
  BackupMaker mBackupMaker;
  Phase mPhase = Phase::Idle;
  RecordSetPtr mRows;
  QString mErrorMessage;
  QString mBackupFile;
};

}  // namespace Data
