// The payees of a run that looks up or adds many names (an import): every name is read once, at
// the first look-up, and each look-up or addition after that takes about constant time however
// many payees the file or the run holds. It stays true while only its user writes payees.
#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "platform/sqlite/RowInserter.h"

namespace Data {

class CWDatabase;

class PayeeNames {
 public:
  explicit PayeeNames(CWDatabase& db) : mDb(db) {}

  // The first payee (lowest id) whose name is this one, letter case ignored as the data
  // layer's name look-ups ignore it; -1 when there is none.
  qint64 find(const QString& name);
  // find, else a new payee of that name (no commit); -1 when the insert fails, which the data
  // layer has shown.
  qint64 findOrAdd(const QString& name);
  // Whether the last findOrAdd made the payee.
  bool added() const { return mAdded; }

 private:
  void load();

  CWDatabase& mDb;
  std::optional<QHash<QString, qint64>> mIds;  // folded name → id
  std::unique_ptr<Platform::RowInserter> mInsert;  // made at the first new payee
  bool mAdded = false;
};

}  // namespace Data
