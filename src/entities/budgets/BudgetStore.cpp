// Loading, checking, saving and deleting budgets.
#include "entities/budgets/BudgetStore.h"

#include <algorithm>

#include "core/text/CaseBlind.h"
#include "core/text/NameCompare.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SqlValues.h"

namespace Budgets {

namespace {

using Data::kCategoryType;

// Moves budgets between the data file and the editor's drafts. LoadBudgetFields reads a budget's
// own row and LoadBudgetItems its amounts, given the separateMonths flag from that row;
// BudgetCandidates lists what can be budgeted. Before a save, CheckBudgetDraft gives the verdict
// but writes nothing, and SaveBudget does not repeat its checks, so callers have to run it first.
// In the load, HasAmounts and the save, the same flag decides whether one amount or twelve count.
// Saving and deleting each run in a single transaction.
QString amountColumn(int month) {
  return month == 0 ? QStringLiteral("Amount") : QStringLiteral("Amount%1").arg(month + 1);
}

// Stored REAL amounts pass through the currency type, so they carry at most four decimals.
double stored(Currency c) { return c.toDouble(); }

}  // namespace

// The items are not filled in here. When no row matches, the draft still carries the id it was
// asked for, with defaults in the other fields.
BudgetDraft LoadBudgetFields(Data::CWDatabase& db, qint64 budgetId) {
  BudgetDraft d;
  d.id = budgetId;
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT * FROM Budgets WHERE ID = ?"), {budgetId});
  if (rs->AfterLastRow()) return d;
  d.name = rs->Field(QStringLiteral("Name")).StringValue();
  d.notes = rs->Field(QStringLiteral("Notes")).StringValue();
  d.unbudgetedExpenses = rs->Field(QStringLiteral("UnbudgetedExpenses")).DoubleValue();
  d.separateMonths = rs->Field(QStringLiteral("SeparateMonths")).BooleanValue();
  const QString excluded = rs->Field(QStringLiteral("ExcludeAccounts")).StringValue();
  // Splitting an empty string would give a list holding one empty entry, so an empty column leaves
  // the list empty.
  if (!excluded.isEmpty()) d.excludeAccounts = excluded.split(QLatin1Char(','));
  d.period = rs->Field(QStringLiteral("Period")).IntegerValue();
  // A null and an unreadable date both leave rolloverStart unset, which means the budget has no
  // rollover.
  if (!rs->Field(QStringLiteral("RolloverStartDate")).IsNull()) {
    const QDate start = rs->Field(QStringLiteral("RolloverStartDate")).DateValue();
    if (start.isValid()) d.rolloverStart = start;
  }
  return d;
}

std::vector<StoredItem> LoadBudgetItems(Data::CWDatabase& db, qint64 budgetId,
                                        bool separateMonths) {
  std::vector<StoredItem> items;
  // A new budget has no stored items, so the query is skipped.
  if (budgetId == -1) return items;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT * FROM BudgetItems WHERE BudgetID = ? ORDER BY ID"), {budgetId});
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    StoredItem item;
    item.itemId = rs->Field(QStringLiteral("ID")).IntegerValue();
    item.categoryId = rs->Field(QStringLiteral("CategoryID")).IntegerValue();
    const int months = separateMonths ? 12 : 1;
    // Index 0 reads Amount, index 1 Amount2 and index 11 Amount12. With one amount per period the
    // other eleven stay zero in the result, whatever their columns hold.
    for (int m = 0; m < months; ++m)
      item.amounts[size_t(m)] = Currency::fromDouble(rs->Field(amountColumn(m)).DoubleValue());
    items.push_back(item);
  }
  return items;
}

// Rows are split into three lists, each sorted by itself, then joined as income, expense and
// accounts. The returned order is therefore by group first and by name within it.
std::vector<BudgetCandidate> BudgetCandidates(Data::CWDatabase& db) {
  std::vector<BudgetCandidate> accounts, income, expense;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, Type, Expense, Closed FROM Accounts ORDER BY ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    // Accounts holds both accounts and categories; Type tells them apart, and Expense then picks a
    // category's folder.
    if (rs->Field(QStringLiteral("Type")).IntegerValue() != kCategoryType) {
      // Closed accounts take no new budget amounts; closed categories still do.
      if (rs->Field(QStringLiteral("Closed")).BooleanValue()) continue;
      accounts.push_back({id, db.GenerateAccountName(id, false), Folder::Transfer});
    } else if (rs->Field(QStringLiteral("Expense")).BooleanValue()) {
      expense.push_back({id, db.GenerateCategoryName(id), Folder::Expense});
    } else {
      income.push_back({id, db.GenerateCategoryName(id), Folder::Income});
    }
  }
  std::vector<BudgetCandidate> all;
  for (auto* group : {&income, &expense, &accounts}) {
    // The sort is stable and the query is ordered by ID, so entries whose names compare equal keep
    // a fixed order.
    std::stable_sort(group->begin(), group->end(),
                     [](const BudgetCandidate& a, const BudgetCandidate& b) {
                       return Text::platformLess(a.name, b.name);
                     });
    all.insert(all.end(), group->begin(), group->end());
  }
  return all;
}

// Only year and month are compared. With today at 15 March 2024, 29 February 2024 and any day of
// 2023 pass, while 1 March 2024 does not.
bool RolloverStartAllowed(const QDate& start, const QDate& today) {
  if (!start.isValid()) return false;
  return start.year() < today.year() ||
         (start.year() == today.year() && start.month() < today.month());
}

// Returns the first failure found. The name is trimmed as SaveBudget trims it, so what is compared
// is what would be stored.
BudgetCheck CheckBudgetDraft(Data::CWDatabase& db, const BudgetDraft& draft, const QDate& today) {
  const QString name = draft.name.trimmed();
  if (name.isEmpty()) return BudgetCheck::BlankName;
  // A draft without a rollover start skips this check.
  if (draft.rolloverStart && !RolloverStartAllowed(*draft.rolloverStart, today))
    return BudgetCheck::RolloverTooLate;
  // Compared here rather than by SQLite's UPPER, which folds only ASCII letters.
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT Name FROM Budgets WHERE ID <> ?"), {draft.id});
  for (; !rs->AfterLastRow(); rs->MoveNext())
    if (Text::SameName(rs->Field(QStringLiteral("Name")).StringValue(), name))
      return BudgetCheck::DuplicateName;
  return BudgetCheck::Ok;
}

// With one amount per period, an item of 0 in the first month and 50 in the second answers false,
// and SaveBudget then drops it.
bool HasAmounts(const BudgetItemDraft& item, bool separateMonths) {
  const int months = separateMonths ? 12 : 1;
  for (int m = 0; m < months; ++m)
    if (item.amounts[size_t(m)] > Currency()) return true;
  return false;
}

qint64 SaveBudget(Data::CWDatabase& db, const BudgetDraft& draft) {
  // Everything up to commit belongs to this transaction; an exception on the way leaves through
  // its destructor with nothing kept.
  Data::Transaction transaction(db);
  const QString name = draft.name.trimmed();
  const QString notes = draft.notes.trimmed();
  const QString excluded = draft.excludeAccounts.join(QLatin1Char(','));
  qint64 budgetId = draft.id;
  if (budgetId == -1) {
    Data::DatabaseRecord row;
    row.Column(QStringLiteral("Name"), name);
    row.Column(QStringLiteral("Notes"), notes);
    row.DoubleColumn(QStringLiteral("UnbudgetedExpenses"), draft.unbudgetedExpenses);
    row.BooleanColumn(QStringLiteral("SeparateMonths"), draft.separateMonths);
    row.Column(QStringLiteral("ExcludeAccounts"), excluded);
    row.IntegerColumn(QStringLiteral("Period"), draft.period);
    // Without a start the column is left out of the new row, whereas the update further down binds
    // a null to clear an earlier date.
    if (draft.rolloverStart)
      row.DateColumn(QStringLiteral("RolloverStartDate"), *draft.rolloverStart);
    db.InsertRecordSafe(QStringLiteral("Budgets"), row, false);
    // Read straight after the insert, because later inserts change the last row id and the items
    // below need this one.
    budgetId = db.LastRowID();
    // The first budget of a file is the one its budget page shows.
    db.SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET BudgetId = ? WHERE ID = 1 AND "
                                     "(BudgetId IS NULL OR BudgetId < 1)"),
                      {budgetId}, Data::CommitFlag::No);
  } else {
    // The values are bound by position, so their order has to follow the column order in the
    // statement.
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Budgets SET Name = ?, Notes = ?, UnbudgetedExpenses = ?, "
                       "SeparateMonths = ?, ExcludeAccounts = ?, Period = ?, "
                       "RolloverStartDate = ? WHERE ID = ?"),
        {name, notes, draft.unbudgetedExpenses, qint64(draft.separateMonths ? 1 : 0), excluded,
         draft.period,
         draft.rolloverStart ? QVariant(Platform::sqlDate(*draft.rolloverStart)) : QVariant(),
         budgetId},
        Data::CommitFlag::No);
  }

  // Each item ends in one of four ways: a new one is inserted or skipped, a stored one is updated
  // or deleted, depending on whether it has an amount that counts.
  for (const BudgetItemDraft& item : draft.items) {
    const bool keep = HasAmounts(item, draft.separateMonths);
    if (item.itemId == -1) {
      if (!keep) continue;
      Data::DatabaseRecord row;
      row.IntegerColumn(QStringLiteral("BudgetID"), budgetId);
      row.IntegerColumn(QStringLiteral("CategoryID"), item.categoryId);
      // A new row fills all twelve columns. With one amount per period the last eleven get 0, even
      // if the draft still holds monthly figures.
      for (int m = 0; m < 12; ++m)
        row.DoubleColumn(amountColumn(m),
                         draft.separateMonths || m == 0 ? stored(item.amounts[size_t(m)]) : 0.0);
      db.InsertRecordSafe(QStringLiteral("BudgetItems"), row, false);
    } else if (!keep) {
      db.SQLExecuteSafe(QStringLiteral("DELETE FROM BudgetItems WHERE ID = ?"), {item.itemId},
                        Data::CommitFlag::No);
    } else {
      QString sql = QStringLiteral("UPDATE BudgetItems SET CategoryID = ?, Amount = ?");
      // Parameters are appended in step with the placeholders added to the text, with the item's
      // ID last for the WHERE clause.
      QVariantList params{item.categoryId, stored(item.amounts[0])};
      // With one amount per period the monthly columns keep what they held.
      if (draft.separateMonths) {
        for (int m = 1; m < 12; ++m) {
          sql += QStringLiteral(", ") + amountColumn(m) + QStringLiteral(" = ?");
          params << stored(item.amounts[size_t(m)]);
        }
      }
      sql += QStringLiteral(" WHERE ID = ?");
      params << item.itemId;
      db.SQLExecuteSafe(sql, params, Data::CommitFlag::No);
    }
  }
  transaction.commit();
  return budgetId;
}

// Returns a reference to one value shared by the whole process, so a caller records an id by
// assigning to the result.
qint64& LastRecordedBudgetId() {
  static qint64 id = -1;
  return id;
}

void DeleteBudgets(Data::CWDatabase& db, const QList<qint64>& ids) {
  {
    // The inner block ends the transaction before any window is told; if a deletion throws, the
    // loop after it is never reached.
    Data::Transaction transaction(db);
    for (qint64 id : ids) Data::DeleteBudgetRows(db, id);
    transaction.commit();
  }
  for (qint64 id : ids) Data::ForgetShownBudget(id);
}

}  // namespace Budgets
