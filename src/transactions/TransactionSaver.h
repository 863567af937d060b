// Writing a recorded transaction: the row, its tags, its split lines and the payee's memory of
// the entry, all in one database transaction.
#pragma once

#include <QString>

#include "data/CWDatabase.h"
#include "transactions/TransactionDraft.h"

namespace Transactions {

// Why the draft cannot be recorded as it stands (a shown exchange rate that is not a finite
// number above 0); empty when it can. Checked by saveTransaction too.
QString draftProblem(const TransactionDraft& draft);

// Writes the draft inside one transaction. A caller that holds a Data::CompositeScope has the
// save join its change; otherwise the save commits or rolls back on its own. A database failure
// has been shown by the wrapper; the save is then rolled back whole and answers saved false. A
// draft with a problem is refused with its message shown and nothing begun.
SaveResult saveTransaction(Data::CWDatabase& db, const TransactionDraft& draft);

// The payee's memory of the entry as tabled: category, signed amount, memo, number, tags. Each
// write stands on its own; a failed one is skipped. Joins the caller's transaction.
void writePayeeMemory(Data::CWDatabase& db, const TransactionDraft& draft,
                      const QList<qint64>& writtenTagIds);

}  // namespace Transactions
