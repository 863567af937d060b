// The merge log, per open file and kind, and the look-up of an item that may be gone.
#include "data/MergedItems.h"

#include <QHash>
#include <QMutex>

#include "data/CWDatabase.h"

namespace Data {

namespace {

using Key = std::pair<QString, int>;  // the file, the kind

QMutex gMutex;
QHash<Key, QHash<qint64, qint64>> gMerged;

Key keyOf(CWDatabase& db, MergedKind kind) { return {db.DatabaseFile(), int(kind)}; }

bool exists(CWDatabase& db, MergedKind kind, qint64 id) {
  const QString table = kind == MergedKind::Category ? QStringLiteral("Accounts")
                        : kind == MergedKind::Payee  ? QStringLiteral("Payees")
                                                     : QStringLiteral("Tags");
  return !db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(table), {id})
              ->AfterLastRow();
}

}  // namespace

void noteMerged(CWDatabase& db, MergedKind kind, const QList<qint64>& ids, qint64 target) {
  QMutexLocker lock(&gMutex);
  auto& merged = gMerged[keyOf(db, kind)];
  for (qint64 id : ids)
    if (id != target) merged.insert(id, target);
}

qint64 liveItemId(CWDatabase& db, MergedKind kind, qint64 id) {
  if (id <= 0) return id;
  QHash<qint64, qint64> merged;
  {
    QMutexLocker lock(&gMutex);
    merged = gMerged.value(keyOf(db, kind));
  }
  // A chain of merges ends at an item that exists; a loop or a gone end means none.
  for (int step = 0; step <= merged.size(); ++step) {
    if (exists(db, kind, id)) return id;
    if (!merged.contains(id)) return 0;
    id = merged.value(id);
  }
  return 0;
}

}  // namespace Data
