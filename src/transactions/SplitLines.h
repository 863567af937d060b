// The split lines of the transaction in the editor, and the storing of one line with its tags
// inside the record step's open database transaction.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Transactions {

// The separator of a line's tag names (ten asterisks).
inline const QString kSplitTagSeparator = QStringLiteral("**********");

struct SplitLine {
  qint64 id = -1;          // the Splits row; -1 for a line not yet stored
  qint64 categoryId = -1;  // category, or the account of a transfer line
  Platform::Currency amount;  // positive a deposit, zero or negative a payment
  QString memo;
  double rate = 0;  // 0: none
  QString tags;     // tag names joined by kSplitTagSeparator
};
using SplitLines = std::vector<SplitLine>;

// The names of a line's tags text; an empty text has none.
QStringList SplitTagNames(const QString& tags);

// Stores one line of the transaction ownerId: a new row when the line has no id or when a
// reminder's due transaction is recorded (its ids name the reminder's rows, which stay), else
// the line's row is updated; the line's tag rows are written anew. Commits nothing; a failure
// raises Data::CWDatabaseException for the caller to roll back. Answers the line's row id.
qint64 SaveSplitToDB(Data::CWDatabase& db, qint64 ownerId, qint64 reminderId,
                     const SplitLine& line);

// The total of the lines.
Platform::Currency SplitTotal(const SplitLines& lines);

}  // namespace Transactions
