// What opening a register row in the transaction editor reads from the file before and after
// the editor: the account that owns the entry, whether the row is reconciled on the side the
// register shows, and the accounts the transaction transfers to.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace Data {
class CWDatabase;
}

namespace RegisterOpening {

// The transaction id of a row tag ("12" or "12;34"); 0 for anything else.
qint64 transactionIdOfTag(const QString& tag);
// The split id of a split line's tag ("12;34" gives 34); 0 for a transaction's own row.
qint64 splitIdOfTag(const QString& tag);

// The account the entry is edited in: the register's for a new entry ("-1"), else the owner of
// the transaction; nothing when the transaction is no longer in the file.
std::optional<qint64> entryAccount(Data::CWDatabase& db, const QString& tag,
                                   qint64 registerAccountId);

// Whether the row is reconciled on the side the register shows: a split line by its split's
// status, a transaction by Status or Status2 as the viewing account decides.
bool isReconciled(Data::CWDatabase& db, const QString& tag, qint64 registerAccountId);

// Whether the transaction has a row in the register of that account (0: every account):
// false once an edit moved it out.
bool belongsToRegister(Data::CWDatabase& db, qint64 transactionId, qint64 registerAccountId);

}  // namespace RegisterOpening
