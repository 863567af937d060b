// In-use checks of accounts, categories and payees, the cascading deletes of budgets, reminders
// and transactions, and the one table of references between the data file's tables that the
// checks, the deletes' tests and the integrity check read.
#pragma once

#include <QLatin1StringView>
#include <vector>

#include "data/CWDatabase.h"

namespace Data {

// What a referencing column points at.
enum class RowKind {
  Account,  // a row of Accounts: an account or a category
  Payee,
  Transaction,
  Reminder,
  Split,
  Tag,
  Budget,
  Currency,
  Investment,
  OfxConnection,
};

// One column that holds the ID of a row of another table (or of its own).
struct TableReference {
  QLatin1StringView table;
  QLatin1StringView column;
  RowKind refersTo;
  // The referencing rows belong to the row they name and go when it is deleted.
  bool deletedWithTarget = false;
  // Position of this column among the tests of each in-use check (1 first); 0: not consulted.
  int accountCheck = 0;
  int categoryCheck = 0;
  int categoryParentCheck = 0;
  int payeeCheck = 0;
  // The column takes the kept row's id when categories or payees are merged into one.
  bool followsMerge = false;
};

// Every single-id reference of the schema: the in-use checks, the deletes, the merges and the
// cloud sync's renumbering all read it. Lists of ids kept in text columns (saved reports,
// budget exclusions, the payee's last tags) are not in it.
const std::vector<TableReference>& tableReferences();
// The table whose rows a reference names.
QLatin1StringView tableOf(RowKind kind);
// The integer columns named like ids that are deliberately no reference of the data file's
// rows, as "Table.Column".
const std::vector<QLatin1StringView>& columnsOutsideReferences();

// True when a row still refers to the id. Each check stops at the first test that finds a row.
bool CheckAccountInUse(CWDatabase& db, qint64 id);
bool CheckCategoryInUse(CWDatabase& db, qint64 id);
// True when a row of Accounts has the id as its parent.
bool CheckCategoryParent(CWDatabase& db, qint64 id);
bool CheckPayeeInUse(CWDatabase& db, qint64 id);

// The deletes join the caller's transaction and never commit; the caller rolls back on
// CWDatabaseException. An id that names no row deletes nothing.
// An account or a category: its Accounts row only (callers check first).
void DeleteAccountFromDB(CWDatabase& db, qint64 id);
void DeleteCategoryFromDB(CWDatabase& db, qint64 id);
void DeletePayeeFromDB(CWDatabase& db, qint64 id);
// With its items and transfers; then every main window showing it shows no budget (-1).
void DeleteBudgetFromDB(CWDatabase& db, qint64 id);
// The two halves of it: the budget's rows (items, transfers, the budget), for a caller that
// holds the transaction, and, once that has committed, every main window that showed the
// budget told it shows none.
void DeleteBudgetRows(CWDatabase& db, qint64 id);
void ForgetShownBudget(qint64 id);
// With its split lines and the tags of both.
void DeleteReminderFromDB(CWDatabase& db, qint64 id);
// With its split lines, the tags of both and its attachments.
void DeleteTransactionFromDB(CWDatabase& db, qint64 id);

}  // namespace Data
