// The accounts a transaction moves: its own account, a transfer's other account and every split
// line's account. Categories are no accounts and are left out. The change notice, the import
// marks and every writer that must say what it moved ask this one question.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>

namespace Platform {
struct AppState;
}

namespace Data {

class CWDatabase;

// The ids as the one JSON array text that "IN (SELECT value FROM json_each(?))" binds, so that
// any number of them binds as one value: "[3,5,8]".
QString IdArrayText(const QList<qint64>& ids);
QString IdArrayText(const qint64* ids, qsizetype count);

// The accounts these transactions move as the file holds them now (ids of no transaction add
// nothing), read in one statement over the whole set.
QSet<qint64> AccountsMovedBy(CWDatabase& db, const QList<qint64>& transactionIds);
// The same, kept apart per transaction: a transaction moving no account has no entry.
QHash<qint64, QList<qint64>> AccountsMovedByEach(CWDatabase& db,
                                                 const QList<qint64>& transactionIds);

// The accounts the transactions imported during this run move (state.ImportedTransactionIDs), as
// the sidebar, the accounts page and the import's end mark them. Held beside the imported ids:
// only ids added since the last answer are read, and an id removed takes its marks with it.
const QSet<qint64>& ImportMarkedAccounts(Platform::AppState& state, CWDatabase& db);

}  // namespace Data
