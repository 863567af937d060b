// What a run of automatic recording asks of every occurrence it saves, kept for the run.
#pragma once

#include <QHash>
#include <memory>
#include <optional>

#include "platform/sqlite/RowInserter.h"

namespace Data {

class CWDatabase;

// Open on the stack for one run on one connection, on the thread that runs it. The run adds
// transactions and moves reminders on but makes no account or category, so whether an id names
// an account holds for its length; the new rows go through one statement kept prepared.
class RecordingRun {
 public:
  explicit RecordingRun(CWDatabase& db);
  ~RecordingRun();
  RecordingRun(const RecordingRun&) = delete;
  RecordingRun& operator=(const RecordingRun&) = delete;

  // The run open on this connection on this thread, if any.
  static RecordingRun* on(const CWDatabase& db);

  // The columns a new transaction row sets, in the order its saver gives their values.
  static const QStringList& transactionColumns();
  Platform::RowInserter& transactionRows();

  std::optional<bool> knownAccount(qint64 id) const;
  void rememberAccount(qint64 id, bool account) { mAccounts.insert(id, account); }

 private:
  CWDatabase& mDb;
  RecordingRun* mOuter;
  std::unique_ptr<Platform::RowInserter> mTransactionRows;
  QHash<qint64, bool> mAccounts;
};

}  // namespace Data
