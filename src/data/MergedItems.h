// What merges did to item ids while the file is open, so that rows copied before a merge (the
// register's clipboard) name the item the merge kept rather than one that is gone.
#pragma once

#include <QList>

namespace Data {

class CWDatabase;

enum class MergedKind { Category, Payee, Tag };

// Notes that the ids were merged into target (after the merge's commit).
void noteMerged(CWDatabase& db, MergedKind kind, const QList<qint64>& ids, qint64 target);

// The item an id stands for now: the id itself while the file holds it, else the item its
// merge kept (following later merges), else 0 for an item deleted outright. Ids of 0 and below
// come back as they are. A category id may name an account (a transfer): accounts count too.
qint64 liveItemId(CWDatabase& db, MergedKind kind, qint64 id);

}  // namespace Data
