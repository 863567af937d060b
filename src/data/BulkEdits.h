// Bulk edits: one field written into many chosen transactions at once, each edit in one
// database transaction of its own, so either every listed transaction changes or none does.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "data/CWDatabase.h"

namespace Data {

// Why a bulk edit left a chosen transaction as it was.
enum class BulkEditLeft {
  Split,       // its category and tags are on its split lines
  Investment,  // an investment transaction is changed in its own form
  OwnAccount,  // the category chosen is the transaction's own account: no transfer to itself
  NeedsRate,   // a transfer into another currency without a rate for that currency
};

// What a bulk edit did with the transactions it was given, each counted once.
struct BulkEditResult {
  bool written = false;  // committed; false when a failure (shown) rolled everything back
  QList<qint64> set;     // the chosen transactions that hold the value now
  QList<QPair<qint64, BulkEditLeft>> left;  // the other chosen transactions the file holds

  int leftFor(BulkEditLeft why) const;
  // The chosen transactions the file holds.
  int chosen() const { return int(set.size() + left.size()); }
};

// `ids` are the chosen register rows' tags, each a transaction id. Tags of split lines listed by
// themselves ("1234;56") and of projected reminders are left out, as are ids without a row.
// A database failure has been shown when these return; the whole edit is then rolled back and
// the result says nothing was written. None of them tells the user anything else: the caller
// says what the result holds.

// Makes the category (or the account of a transfer) the value, and remembers it as each changed
// transaction's payee's last category. Leaves out investment transactions, split transactions
// and transactions of the value's own account. A category target clears the transfer's rate and
// second status; a transfer to an account in another currency needs a rate the row already has
// for that currency, else the row is left unchanged. A row that had the value already counts as
// set.
BulkEditResult SetBulkTransactionCategory(CWDatabase& db, qint64 categoryId,
                                          const QStringList& ids);
// An invalid date changes nothing.
BulkEditResult SetBulkTransactionDate(CWDatabase& db, const QDate& date, const QStringList& ids);
BulkEditResult SetBulkTransactionMemo(CWDatabase& db, const QString& memo, const QStringList& ids);
// Leaves out investment transactions.
BulkEditResult SetBulkTransactionNumber(CWDatabase& db, const QString& number,
                                        const QStringList& ids);
BulkEditResult SetBulkTransactionPayee(CWDatabase& db, qint64 payeeId, const QStringList& ids);
// Replaces the tags of each transaction by the given tag ids (none: removes them all). Leaves
// out investment and split transactions; tags of split lines are never touched.
BulkEditResult SetBulkTransactionTags(CWDatabase& db, const QStringList& tagIds,
                                      const QStringList& ids);

}  // namespace Data
