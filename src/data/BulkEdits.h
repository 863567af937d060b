// Bulk edits: one field written into many chosen transactions at once, each edit in one
// database transaction of its own, so either every listed transaction changes or none does.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "data/CWDatabase.h"

namespace Data {

// `ids` are the chosen register rows' tags, each a transaction id. Tags of split lines listed by
// themselves ("1234;56") and of projected reminders are left out, as are ids without a row.
// A database failure has been shown when these return; the whole edit is then rolled back.

// Makes the category (or the account of a transfer) the value, and remembers it as each changed
// transaction's payee's last category. Leaves out investment transactions, split transactions
// and transactions of the value's own account. A category target clears the transfer's rate and
// second status; a transfer to an account in another currency needs a rate the row already has
// for that currency, else the row is left unchanged and the user is told how many were.
void SetBulkTransactionCategory(CWDatabase& db, qint64 categoryId, const QStringList& ids);
// An invalid date changes nothing.
void SetBulkTransactionDate(CWDatabase& db, const QDate& date, const QStringList& ids);
void SetBulkTransactionMemo(CWDatabase& db, const QString& memo, const QStringList& ids);
// Leaves out investment transactions.
void SetBulkTransactionNumber(CWDatabase& db, const QString& number, const QStringList& ids);
void SetBulkTransactionPayee(CWDatabase& db, qint64 payeeId, const QStringList& ids);
// Replaces the tags of each transaction by the given tag ids (none: removes them all). Leaves
// out investment and split transactions; tags of split lines are never touched.
void SetBulkTransactionTags(CWDatabase& db, const QStringList& tagIds, const QStringList& ids);

}  // namespace Data
