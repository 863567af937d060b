// The table of references between tables, the in-use checks that read it, and the cascading
// deletes. The deletes join the caller's transaction: every write passes the commit flag false.
#include <QPointer>
#include <algorithm>

#include "data/Deletes.h"
#include "platform/services/Host.h"
#include "platform/services/Yield.h"

namespace Data {

const std::vector<TableReference>& tableReferences() {
  using L = QLatin1StringView;
  static const std::vector<TableReference> references = {
      // Accounts and categories. The in-use checks consult these, in this order.
      {.table = L("Transactions"), .column = L("AccountID"), .refersTo = RowKind::Account, .accountCheck = 1},
      {.table = L("Transactions"), .column = L("CategoryID"), .refersTo = RowKind::Account, .accountCheck = 2,
       .categoryCheck = 1},
      {.table = L("Splits"), .column = L("CategoryID"), .refersTo = RowKind::Account, .accountCheck = 3,
       .categoryCheck = 2},
      {.table = L("Reminders"), .column = L("CategoryID"), .refersTo = RowKind::Account, .accountCheck = 4,
       .categoryCheck = 3},
      {.table = L("Reminders"), .column = L("AccountID"), .refersTo = RowKind::Account, .accountCheck = 5},
      {.table = L("Accounts"), .column = L("ParentCategoryID"), .refersTo = RowKind::Account, .accountCheck = 6,
       .categoryParentCheck = 1},
      {.table = L("BudgetItems"), .column = L("CategoryID"), .refersTo = RowKind::Account, .accountCheck = 7,
       .categoryCheck = 4},
      // References that do not keep an account or a category from being deleted.
      {.table = L("Reminders"), .column = L("LoanAccountID"), .refersTo = RowKind::Account},
      {.table = L("Reminders"), .column = L("LoanEscrowCategoryID"), .refersTo = RowKind::Account},
      {.table = L("Reminders"), .column = L("LoanInterestCategoryID"), .refersTo = RowKind::Account},
      {.table = L("BudgetTransfers"), .column = L("SourceCategoryID"), .refersTo = RowKind::Account},
      {.table = L("BudgetTransfers"), .column = L("DestinationCategoryID"), .refersTo = RowKind::Account},
      {.table = L("ImportFilters"), .column = L("CategoryID"), .refersTo = RowKind::Account},
      {.table = L("Attachments"), .column = L("AccountID"), .refersTo = RowKind::Account},
      {.table = L("Payees"), .column = L("LastCategoryID"), .refersTo = RowKind::Account},
      {.table = L("Hollenmark"), .column = L("LastAccountId"), .refersTo = RowKind::Account},
      // Payees.
      {.table = L("Transactions"), .column = L("PayeeID"), .refersTo = RowKind::Payee, .payeeCheck = 1},
      {.table = L("Reminders"), .column = L("PayeeID"), .refersTo = RowKind::Payee, .payeeCheck = 2},
      {.table = L("ImportFilters"), .column = L("PayeeID"), .refersTo = RowKind::Payee},
      {.table = L("Invoices"), .column = L("PayeeID"), .refersTo = RowKind::Payee},
      // Rows that belong to a transaction, a reminder, a split line or a budget.
      {.table = L("Splits"), .column = L("TransactionID"), .refersTo = RowKind::Transaction, .deletedWithTarget = true},
      {.table = L("TransactionTags"), .column = L("TransactionID"), .refersTo = RowKind::Transaction,
       .deletedWithTarget = true},
      {.table = L("Attachments"), .column = L("TransactionID"), .refersTo = RowKind::Transaction,
       .deletedWithTarget = true},
      {.table = L("Splits"), .column = L("ReminderID"), .refersTo = RowKind::Reminder, .deletedWithTarget = true},
      {.table = L("TransactionTags"), .column = L("ReminderID"), .refersTo = RowKind::Reminder,
       .deletedWithTarget = true},
      {.table = L("TransactionTags"), .column = L("SplitID"), .refersTo = RowKind::Split, .deletedWithTarget = true},
      {.table = L("BudgetItems"), .column = L("BudgetID"), .refersTo = RowKind::Budget, .deletedWithTarget = true},
      {.table = L("BudgetTransfers"), .column = L("BudgetID"), .refersTo = RowKind::Budget, .deletedWithTarget = true},
      // Other references.
      {.table = L("TransactionTags"), .column = L("TagID"), .refersTo = RowKind::Tag},
      {.table = L("Hollenmark"), .column = L("BudgetId"), .refersTo = RowKind::Budget},
      {.table = L("SavedReports"), .column = L("BudgetID"), .refersTo = RowKind::Budget},
      {.table = L("ReportTemplates"), .column = L("BudgetId"), .refersTo = RowKind::Budget},
      {.table = L("Accounts"), .column = L("CurrencyID"), .refersTo = RowKind::Currency},
      {.table = L("Investments"), .column = L("CurrencyID"), .refersTo = RowKind::Currency},
      {.table = L("Transactions"), .column = L("InvestmentID"), .refersTo = RowKind::Investment},
      {.table = L("Accounts"), .column = L("OFXConnectionID"), .refersTo = RowKind::OfxConnection},
  };
  return references;
}

namespace {

// Runs the tests of one check in their order; true at the first that finds a row.
bool anyReference(CWDatabase& db, qint64 id, int TableReference::*position) {
  std::vector<const TableReference*> tests;
  for (const TableReference& r : tableReferences())
    if (r.*position > 0) tests.push_back(&r);
  std::sort(tests.begin(), tests.end(),
            [position](const TableReference* a, const TableReference* b) { return a->*position < b->*position; });
  for (const TableReference* r : tests) {
    RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(r->table, r->column), {id});
    if (rs->RecordCount() > 0) return true;
  }
  return false;
}

// Deletes, one by one, every row of the table whose column holds the id.
void deleteRows(CWDatabase& db, const QString& table, const QString& column, qint64 id) {
  RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT ID FROM %1 WHERE %2 = ?").arg(table, column), {id});
  Platform::Yielder yielder;
  // A deleted row leaves the record set, so the cursor already stands on the next one.
  while (!rs->AfterLastRow()) {
    DeleteRecordSafe(*rs, db, false);
    yielder.step();
  }
}

void deleteRow(CWDatabase& db, const QString& table, qint64 id) {
  deleteRows(db, table, QStringLiteral("ID"), id);
}

// Split lines of a transaction or a reminder, each after its own tags.
void deleteSplits(CWDatabase& db, RecordSet& splits) {
  Platform::Yielder yielder;
  while (!splits.AfterLastRow()) {
    const qint64 splitId = splits.Field(QStringLiteral("ID")).IntegerValue();
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID = ?"), {splitId}, false);
    DeleteRecordSafe(splits, db, false);
    yielder.step();
  }
}

RecordSetPtr selectSplits(CWDatabase& db, const QString& ownerColumn, qint64 id) {
  return db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Splits WHERE %1 = ?").arg(ownerColumn), {id});
}

}  // namespace

bool CheckAccountInUse(CWDatabase& db, qint64 id) {
  return anyReference(db, id, &TableReference::accountCheck);
}

bool CheckCategoryInUse(CWDatabase& db, qint64 id) {
  return anyReference(db, id, &TableReference::categoryCheck);
}

bool CheckCategoryParent(CWDatabase& db, qint64 id) {
  return anyReference(db, id, &TableReference::categoryParentCheck);
}

bool CheckPayeeInUse(CWDatabase& db, qint64 id) {
  return anyReference(db, id, &TableReference::payeeCheck);
}

void DeleteAccountFromDB(CWDatabase& db, qint64 id) { deleteRow(db, QStringLiteral("Accounts"), id); }

void DeleteCategoryFromDB(CWDatabase& db, qint64 id) { deleteRow(db, QStringLiteral("Accounts"), id); }

void DeletePayeeFromDB(CWDatabase& db, qint64 id) { deleteRow(db, QStringLiteral("Payees"), id); }

void DeleteBudgetFromDB(CWDatabase& db, qint64 id) {
  deleteRows(db, QStringLiteral("BudgetItems"), QStringLiteral("BudgetID"), id);
  deleteRows(db, QStringLiteral("BudgetTransfers"), QStringLiteral("BudgetID"), id);
  deleteRow(db, QStringLiteral("Budgets"), id);

  // Last, so that a failed delete leaves the windows as they were. A rollback does not undo it.
  QList<QPointer<QObject>> windows;
  for (QObject* w : Platform::host().MainWindowObjects()) windows.append(w);
  Platform::Yielder yielder;
  for (const QPointer<QObject>& w : windows) {
    if (!w) continue;  // closed while we yielded
    const QVariant shown = w->property("CurrentBudgetId");
    if (shown.isValid() && shown.toLongLong() == id) w->setProperty("CurrentBudgetId", qint64(-1));
    yielder.step();
  }
}

void DeleteReminderFromDB(CWDatabase& db, qint64 id) {
  deleteRow(db, QStringLiteral("Reminders"), id);
  RecordSetPtr splits = selectSplits(db, QStringLiteral("ReminderID"), id);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE ReminderID = ?"), {id}, false);
  deleteSplits(db, *splits);
}

void DeleteTransactionFromDB(CWDatabase& db, qint64 id) {
  RecordSetPtr splits = selectSplits(db, QStringLiteral("TransactionID"), id);
  deleteSplits(db, *splits);
  deleteRow(db, QStringLiteral("Transactions"), id);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE TransactionID = ?"), {id}, false);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM Attachments WHERE TransactionID = ?"), {id}, false);
}

}  // namespace Data
