// Writing a payee's memory of its last entry in one go.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/currency/Currency.h"

namespace Data {

class CWDatabase;

// The whole memory of one entry at once (the category only when given), inside the caller's
// transaction; nothing is written when the payee remembers it already, nor for an id without a
// row. Texts are stored unchanged, an empty text as empty text.
void SaveLastPayeeEntryToDB(CWDatabase& db, qint64 payeeId, std::optional<qint64> categoryId,
                            Platform::Currency amount, const QString& memo, const QString& number,
                            const QString& tags);

// While one lives, and until the transaction open when it was made ends, the payees' memories
// and the accounts' last dates written on `db` are known: writing one again as it stands asks
// nothing of the file. For a run that records the same few payees' entries many times in one
// transaction, in which nothing else writes those columns. The connection's commit and
// rollback hooks are the scope's while it lives.
class RepeatedMemoryWrites {
 public:
  explicit RepeatedMemoryWrites(CWDatabase& db);
  ~RepeatedMemoryWrites();
  RepeatedMemoryWrites(const RepeatedMemoryWrites&) = delete;
  RepeatedMemoryWrites& operator=(const RepeatedMemoryWrites&) = delete;
  struct Known;

 private:
  CWDatabase& mDb;
  std::unique_ptr<Known> mKnown;  // null: an outer scope knows
};

}  // namespace Data
