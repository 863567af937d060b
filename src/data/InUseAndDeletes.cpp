// The table of references between tables, the in-use checks that read it, and the cascading
// deletes. The deletes join the caller's transaction: every write passes the commit flag false.
#include <QPointer>
#include <algorithm>

#include "data/Deletes.h"
#include "platform/services/Host.h"
#include "platform/services/MainWindows.h"
#include "platform/services/Yield.h"

namespace Data {

const std::vector<TableReference>& tableReferences() {
  using L = QLatin1StringView;
  using K = RowKind;
  // clang-format off
  static const std::vector<TableReference> references = {
      // table                  column                          refers to        owned  position in the checks:
      //                                                                                account, category, parent, payee, follows a merge
      // Accounts and categories. The in-use checks consult these, in this order.
      {L("Transactions"),       L("AccountID"),                 K::Account,      false, 1, 0, 0, 0, false},
      {L("Transactions"),       L("CategoryID"),                K::Account,      false, 2, 1, 0, 0, true},
      {L("Splits"),             L("CategoryID"),                K::Account,      false, 3, 2, 0, 0, true},
      {L("Reminders"),          L("CategoryID"),                K::Account,      false, 4, 3, 0, 0, true},
      {L("Reminders"),          L("AccountID"),                 K::Account,      false, 5, 0, 0, 0, false},
      {L("Accounts"),           L("ParentCategoryID"),          K::Account,      false, 6, 0, 1, 0, true},
      {L("BudgetItems"),        L("CategoryID"),                K::Account,      false, 7, 4, 0, 0, false},
      // References that do not keep an account or a category from being deleted.
      {L("Reminders"),          L("LoanAccountID"),             K::Account,      false, 0, 0, 0, 0, false},
      {L("Reminders"),          L("LoanEscrowCategoryID"),      K::Account,      false, 0, 0, 0, 0, true},
      {L("Reminders"),          L("LoanInterestCategoryID"),    K::Account,      false, 0, 0, 0, 0, true},
      {L("BudgetTransfers"),    L("SourceCategoryID"),          K::Account,      false, 0, 0, 0, 0, true},
      {L("BudgetTransfers"),    L("DestinationCategoryID"),     K::Account,      false, 0, 0, 0, 0, true},
      {L("ImportFilters"),      L("CategoryID"),                K::Account,      false, 0, 0, 0, 0, true},
      {L("Attachments"),        L("AccountID"),                 K::Account,      false, 0, 0, 0, 0, false},
      {L("Payees"),             L("LastCategoryID"),            K::Account,      false, 0, 0, 0, 0, true},
      {L("Hollenmark"),         L("LastAccountId"),             K::Account,      false, 0, 0, 0, 0, false},
      // Payees.
      {L("Transactions"),       L("PayeeID"),                   K::Payee,        false, 0, 0, 0, 1, true},
      {L("Reminders"),          L("PayeeID"),                   K::Payee,        false, 0, 0, 0, 2, true},
      {L("ImportFilters"),      L("PayeeID"),                   K::Payee,        false, 0, 0, 0, 0, true},
      {L("Invoices"),           L("PayeeID"),                   K::Payee,        false, 0, 0, 0, 0, true},
      // Rows that belong to a transaction, a reminder, a split line or a budget.
      {L("Splits"),             L("TransactionID"),             K::Transaction,  true,  0, 0, 0, 0, false},
      {L("TransactionTags"),    L("TransactionID"),             K::Transaction,  true,  0, 0, 0, 0, false},
      {L("Attachments"),        L("TransactionID"),             K::Transaction,  true,  0, 0, 0, 0, false},
      {L("Splits"),             L("ReminderID"),                K::Reminder,     true,  0, 0, 0, 0, false},
      {L("TransactionTags"),    L("ReminderID"),                K::Reminder,     true,  0, 0, 0, 0, false},
      {L("TransactionTags"),    L("SplitID"),                   K::Split,        true,  0, 0, 0, 0, false},
      {L("BudgetItems"),        L("BudgetID"),                  K::Budget,       true,  0, 0, 0, 0, false},
      {L("BudgetTransfers"),    L("BudgetID"),                  K::Budget,       true,  0, 0, 0, 0, false},
      // Other references.
      {L("TransactionTags"),    L("TagID"),                     K::Tag,          false, 0, 0, 0, 0, false},
      {L("Hollenmark"),         L("BudgetId"),                  K::Budget,       false, 0, 0, 0, 0, false},
      {L("SavedReports"),       L("BudgetID"),                  K::Budget,       false, 0, 0, 0, 0, false},
      {L("ReportTemplates"),    L("BudgetId"),                  K::Budget,       false, 0, 0, 0, 0, false},
      {L("Accounts"),           L("CurrencyID"),                K::Currency,     false, 0, 0, 0, 0, false},
      {L("Investments"),        L("CurrencyID"),                K::Currency,     false, 0, 0, 0, 0, false},
      {L("Transactions"),       L("InvestmentID"),              K::Investment,   false, 0, 0, 0, 0, false},
      {L("Accounts"),           L("OFXConnectionID"),           K::OfxConnection, false, 0, 0, 0, 0, false},
  };
  // clang-format on
  return references;
}

QLatin1StringView tableOf(RowKind kind) {
  switch (kind) {
    case RowKind::Account: return QLatin1StringView("Accounts");
    case RowKind::Payee: return QLatin1StringView("Payees");
    case RowKind::Transaction: return QLatin1StringView("Transactions");
    case RowKind::Reminder: return QLatin1StringView("Reminders");
    case RowKind::Split: return QLatin1StringView("Splits");
    case RowKind::Tag: return QLatin1StringView("Tags");
    case RowKind::Budget: return QLatin1StringView("Budgets");
    case RowKind::Currency: return QLatin1StringView("Currencies");
    case RowKind::Investment: return QLatin1StringView("Investments");
    case RowKind::OfxConnection: return QLatin1StringView("OFXConnections");
  }
  return {};
}

const std::vector<QLatin1StringView>& columnsOutsideReferences() {
  static const std::vector<QLatin1StringView> outside = {
      // An institution of the program's own directory, not a row of the file.
      QLatin1StringView("Accounts.OfxInstitutionDBId"),
      // The bank-connection service's category.
      QLatin1StringView("Accounts.YodleeCategoryID"),
      // A row of this computer's own connections, which no copy carries and no sync renumbers.
      QLatin1StringView("Accounts.PlaidConnectionID"),
  };
  return outside;
}

namespace {

// Runs the tests of one check in their order; true at the first that finds a row.
bool anyReference(CWDatabase& db, qint64 id, int TableReference::*position) {
  std::vector<const TableReference*> tests;
  for (const TableReference& r : tableReferences())
    if (r.*position > 0) tests.push_back(&r);
  std::sort(tests.begin(), tests.end(),
            [position](const TableReference* a, const TableReference* b) {
              return a->*position < b->*position;
            });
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
  while (!rs->AfterLastRow()) {
    DeleteRecordSafe(*rs, db, false);
    rs->MoveNext();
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
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID = ?"), {splitId},
                      CommitFlag::No);
    DeleteRecordSafe(splits, db, false);
    splits.MoveNext();
    yielder.step();
  }
}

RecordSetPtr selectSplits(CWDatabase& db, const QString& ownerColumn, qint64 id) {
  return db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Splits WHERE %1 = ?").arg(ownerColumn),
                          {id});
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

void DeleteAccountFromDB(CWDatabase& db, qint64 id) {
  deleteRow(db, QStringLiteral("Accounts"), id);
}

void DeleteCategoryFromDB(CWDatabase& db, qint64 id) {
  deleteRow(db, QStringLiteral("Accounts"), id);
}

void DeletePayeeFromDB(CWDatabase& db, qint64 id) { deleteRow(db, QStringLiteral("Payees"), id); }

void DeleteBudgetRows(CWDatabase& db, qint64 id) {
  // No yielding here: nothing else may run while the caller's transaction is open.
  const QStringList selects{QStringLiteral("SELECT ID FROM BudgetItems WHERE BudgetID = ?"),
                            QStringLiteral("SELECT ID FROM BudgetTransfers WHERE BudgetID = ?"),
                            QStringLiteral("SELECT ID FROM Budgets WHERE ID = ?")};
  for (const QString& sql : selects) {
    RecordSetPtr rs = db.SQLSelectSafe(sql, {id});
    for (; !rs->AfterLastRow(); rs->MoveNext()) DeleteRecordSafe(*rs, db, false);
  }
}

void ForgetShownBudget(qint64 id) {
  QList<QPointer<QObject>> windows;
  for (QObject* w : Platform::host().MainWindowObjects()) windows.append(w);
  Platform::Yielder yielder;
  for (const QPointer<QObject>& w : windows) {
    if (!w) continue;  // closed while we yielded
    auto* window = dynamic_cast<Platform::MainWindowFace*>(w.data());
    if (window && window->ShownBudget() == id) window->SetShownBudget(-1);
    yielder.step();
  }
}

void DeleteBudgetFromDB(CWDatabase& db, qint64 id) {
  DeleteBudgetRows(db, id);
  // Last, so that a failed delete leaves the windows as they were. A rollback does not undo it.
  ForgetShownBudget(id);
}

void DeleteReminderFromDB(CWDatabase& db, qint64 id) {
  deleteRow(db, QStringLiteral("Reminders"), id);
  RecordSetPtr splits = selectSplits(db, QStringLiteral("ReminderID"), id);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE ReminderID = ?"), {id},
                    CommitFlag::No);
  deleteSplits(db, *splits);
}

void DeleteTransactionFromDB(CWDatabase& db, qint64 id) {
  RecordSetPtr splits = selectSplits(db, QStringLiteral("TransactionID"), id);
  deleteSplits(db, *splits);
  deleteRow(db, QStringLiteral("Transactions"), id);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE TransactionID = ?"), {id},
                    CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM Attachments WHERE TransactionID = ?"), {id},
                    CommitFlag::No);
}

}  // namespace Data
