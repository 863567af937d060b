// The split lines of the transaction in the editor, and the storing of one line with its tags
// inside the record step's open database transaction.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/currency/Currency.h"
#include "transactions/TransactionDraft.h"

namespace Data {
class CWDatabase;
}

namespace Transactions {

// The separator of a line's tag names (ten asterisks).
inline const QString kSplitTagSeparator = QStringLiteral("**********");

using SplitLines = Data::SplitLines;

// The names of a line's tags text (names joined by the separator); an empty text has none.
QStringList SplitTagNames(const QString& tags);
QString SplitTagText(const QStringList& names);

// Stores one line of the transaction ownerId: a new row when the line has no id or when a
// reminder's due transaction is recorded (its ids name the reminder's rows, which stay), else
// the line's row is updated; the line's tag rows are written anew. Commits nothing; a failure
// raises Data::CWDatabaseException for the caller to roll back. Answers the line's row id.
qint64 SaveSplitToDB(Data::CWDatabase& db, qint64 ownerId, qint64 reminderId,
                     const SplitLine& line);

// The total of the lines.
Platform::Currency SplitTotal(const SplitLines& lines);

}  // namespace Transactions
