// What the find window's commands do to the rows the search found, as functions of the typed
// rows and the data file: the order of the result list, marking, the delete and its questions,
// and the accounts a change touches. Each row acts by its kind: a split line through its own
// split, the other side of a transfer through that side's status.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

// The accounts a change of found rows moved come from the data layer's one answer
// (Data::AccountsMovedBy), as every writer's do.
#include "data/TransactionAccounts.h"
#include "find/TransactionSearch.h"

namespace Data {
class CWDatabase;
}

namespace Find {

// The result list's columns.
enum FoundColumn {
  kDateColumn = 0,
  kNumberColumn = 1,
  kPayeeColumn = 2,
  kCategoryColumn = 3,
  kAmountColumn = 4,
  kMemoColumn = 5,
  kAccountColumn = 6,
  kFoundColumns = 7,
};

// The one order of the result list: negative, zero or positive as `a` goes before, with or
// after `b` ascending by the column. Dates by day, amounts by value (none counts as 0), "#" by
// number when both are numbers, else every column by its text ignoring case. Equal keys are
// told apart by transaction, split line and kind, so only a row and itself compare equal.
int compareFoundRows(const FoundRow& a, const FoundRow& b, int column);
// The number a "#" text holds for that order, when it holds one.
std::optional<double> foundNumber(const QString& text);

// The status each row shows: the split line's own, or the side of the transfer it stands for.
// Nothing for a row whose record is gone.
std::vector<std::optional<int>> foundRowStatuses(Data::CWDatabase& db,
                                                 const std::vector<FoundRow>& rows);
std::vector<std::optional<int>> foundRowStatuses(Data::CWDatabase& db,
                                                 const std::vector<FoundRowIds>& rows);

struct FoundChange {
  bool ok = false;  // false: rolled back after a failure the data layer has shown
  int rows = 0;     // rows written or transactions deleted
  QSet<qint64> touchedAccounts;
};

// Writes cleared (1) or uncleared (0) on each row's own status, in one database transaction.
// "Cleared" leaves a reconciled row reconciled. A row whose write fails (shown) is passed over.
FoundChange markFoundRows(Data::CWDatabase& db, const std::vector<FoundRow>& rows, bool cleared);
FoundChange markFoundRows(Data::CWDatabase& db, const std::vector<FoundRowIds>& rows,
                          bool cleared);

// What the delete asks before it changes anything.
struct FoundDeletePlan {
  QList<qint64> transactionIds;  // each once, in row order
  bool reconciled = false;       // some row is reconciled on the side it shows
  // Transactions that go whole because a split line of theirs was chosen.
  QList<qint64> wholeForSplitLines;
};
FoundDeletePlan planFoundDelete(Data::CWDatabase& db, const std::vector<FoundRow>& rows);
FoundDeletePlan planFoundDelete(Data::CWDatabase& db, const std::vector<FoundRowIds>& rows);
// The question before a split line's transaction goes whole: what is deleted, one line per
// transaction (account, date, amount, number of lines).
QString splitLineDeletesTransactionText();
QString wholeTransactionQuestion(Data::CWDatabase& db, const QList<qint64>& transactionIds);

// Deletes the transactions with their split lines, tags and attachments in one database
// transaction, told to the change notice before they go; on a failure (shown) nothing is
// deleted.
FoundChange deleteFoundTransactions(Data::CWDatabase& db, const QList<qint64>& transactionIds);

}  // namespace Find
