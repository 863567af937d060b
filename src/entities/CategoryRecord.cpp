// The category editor's rules and writes, the merge engine and the CSV file.
#include "entities/CategoryRecord.h"

#include <QSet>

#include "core/strings/Strings.h"
#include "data/Deletes.h"
#include "data/MergedItems.h"
#include "data/NameMatch.h"
#include "entities/AccountRecord.h"
#include "platform/files/ReplacingFile.h"
#include "platform/services/Host.h"
#include "platform/services/MainWindows.h"
#include "platform/services/Yield.h"

namespace Entities {

// Checks, saves, deletes and merges categories, which are stored as rows of the Accounts table. A
// CategoryDraft goes to CheckCategoryDraft, whose result CategoryCheckMessage turns into text, and
// then to SaveCategory; the save does not repeat the checks, so its caller must run them first.
// MergeCategories does call CheckMerge itself. The save, the delete and the merge each open one
// transaction around all their writes, and a raise on the way skips the commit at the end. The
// static category list is built on the first call, and its order is the order the editor's popup
// shows.
const QList<AggregatorCategory>& AggregatorCategories() {
  static const QList<AggregatorCategory> rows = {
      {"None", -1},
      {"ATM/Cash Withdrawals", 25},
      {"Automotive Fuel", 2},
      {"Cable/Satellite/Telecom", 15},
      {"Charitable Giving", 3},
      {"Check Payment", 33},
      {"Education", 6},
      {"Electronics/General Merchandise", 43},
      {"Entertainment/Recreation", 7},
      {"Gifts", 9},
      {"Groceries", 10},
      {"Healthcare/Medical", 11},
      {"Home Improvement", 13},
      {"Insurance", 14},
      {"Loans", 17},
      {"Mortgage", 18},
      {"Office Supplies", 45},
      {"Other Expenses", 19},
      {"Personal/Family", 20},
      {"Pets/Pet Care", 42},
      {"Postage/Shipping", 104},
      {"Rent", 21},
      {"Restaurants", 22},
      {"Service Charges/Fees", 24},
      {"Services/Supplies", 16},
      {"Subscriptions/Renewals", 108},
      {"Taxes", 37},
      {"Travel", 23},
      {"Utilities", 39},
  };
  return rows;
}

// The number of parts decides: "Fuel" gives the name "Fuel" and no parent, "Auto:Fuel" gives the
// name "Fuel" and the parent "Auto", and "Auto:Car:Fuel" has three parts and gives an empty
// preset. The parts are not trimmed.
CategoryPreset ParseCategoryPreset(const QString& preset) {
  const QStringList parts = preset.split(QLatin1Char(':'));
  if (parts.size() == 1) return {preset, std::nullopt};
  if (parts.size() == 2) return {parts[1], parts[0]};
  return {};
}

CategoryCheck CheckCategoryDraft(Data::CWDatabase& db, const CategoryDraft& d) {
  const QString name = d.name.trimmed();
  if (name.isEmpty()) return CategoryCheck::BlankName;
  // The colon separates the levels of a full name, so a name holding one could not be told from a
  // parent and its child.
  if (d.name.contains(QLatin1Char(':'))) return CategoryCheck::ContainsColon;
  // The possible ancestor is the first argument of IsChildOfCategory: a parent lying below the
  // category itself would close a circle. A new category (-1) has nothing below it, so it skips
  // the test.
  if (d.id != -1 && d.parentId && (*d.parentId == d.id || db.IsChildOfCategory(d.id, *d.parentId)))
    return CategoryCheck::OwnParentOrChild;
  // The row's own id is left out, so saving a category under its unchanged name is no duplicate.
  // The parameters must keep the order of the placeholders: name, id, then the parent if there is
  // one.
  QString sql = QStringLiteral("SELECT ID FROM Accounts WHERE ") +
                Data::nameMatches(db, QStringLiteral("Name")) +
                QStringLiteral(" AND ID <> ? AND " CW_IS_CATEGORY);
  QVariantList params{name, d.id};
  if (d.parentId) {
    sql += QStringLiteral(" AND ParentCategoryID IS NOT NULL AND ParentCategoryID = ?");
    params << *d.parentId;
  } else {
    // A top-level category stores NULL as its parent, and in SQL "= NULL" matches no row, so this
    // case needs a clause of its own.
    sql += QStringLiteral(" AND ParentCategoryID IS NULL");
  }
  if (db.SQLSelectSafe(sql + QStringLiteral(" LIMIT 1"), params)->RecordCount() > 0)
    return CategoryCheck::Duplicate;
  return CategoryCheck::Ok;
}

QString CategoryCheckMessage(CategoryCheck check) {
  switch (check) {
    case CategoryCheck::BlankName:
      return Strings::kFieldCantBeBlank().arg(Strings::kName());
    case CategoryCheck::ContainsColon:
      return Strings::kNameCantContain().arg(QStringLiteral(":"));
    case CategoryCheck::OwnParentOrChild:
      return Strings::kCategoryCantBeSelectedAsItsOwnParentOrChild();
    case CategoryCheck::Duplicate:
      return Strings::kItemAlreadyExists();
    case CategoryCheck::Ok:
      break;
  }
  return {};
}

qint64 SaveCategory(Data::CWDatabase& db, const CategoryDraft& d) {
  Data::Transaction transaction(db);
  qint64 id = d.id;
  if (d.id == -1) {
    Platform::DatabaseRecord record;
    record.Column(QStringLiteral("Name"), d.name.trimmed());
    record.IntegerColumn(QStringLiteral("Type"), kCategoryType);
    if (d.parentId) record.IntegerColumn(QStringLiteral("ParentCategoryID"), *d.parentId);
    record.BooleanColumn(QStringLiteral("Expense"), d.expense);
    record.BooleanColumn(QStringLiteral("TaxRelated"), d.taxRelated);
    // A new row has no stored code to keep, so a draft without one gets -1, the code of "None".
    record.IntegerColumn(QStringLiteral("YodleeCategoryID"), d.aggregatorCode.value_or(-1));
    db.InsertRecordSafe(QStringLiteral("Accounts"), record, false);
    id = db.LastRowID();
  } else {
    Data::RecordSetPtr rs =
        db.SQLSelectSafe(QStringLiteral("SELECT * FROM Accounts WHERE ID = ?"), {d.id});
    // The row may have been deleted since the editor read it; raising here keeps the lines below
    // from editing a record that is not there.
    if (rs->AfterLastRow())
      db.ReportAndRaise(QStringLiteral("Error editing record:"), QStringLiteral("Data.EditSafe"),
                        {}, false);
    Data::EditSafe(*rs, db);
    rs->Field(QStringLiteral("Name")).setStringValue(d.name.trimmed());
    if (d.parentId)
      rs->Field(QStringLiteral("ParentCategoryID")).setIntegerValue(*d.parentId);
    else
      rs->Field(QStringLiteral("ParentCategoryID")).setNull();
    rs->Field(QStringLiteral("Expense")).setBooleanValue(d.expense);
    rs->Field(QStringLiteral("TaxRelated")).setBooleanValue(d.taxRelated);
    rs->Field(QStringLiteral("Closed")).setBooleanValue(d.closed);
    // Without a chosen code the column is not touched, which is how a code missing from the list
    // survives an edit.
    if (d.aggregatorCode)
      rs->Field(QStringLiteral("YodleeCategoryID")).setIntegerValue(*d.aggregatorCode);
    Data::UpdateSafe(*rs, db, false);
  }
  transaction.commit();
  return id;
}

QList<qint64> DeleteCategories(Data::CWDatabase& db, const QList<qint64>& ids,
                               const std::function<void(qint64)>& inUse) {
  QList<qint64> deleted;
  Data::Transaction transaction(db);
  Platform::Yielder yielder(1);
  for (qint64 id : ids) {
    // Tested inside the loop, after the earlier deletes: a parent listed after its only
    // sub-category can go, while the same two in the other order stop at the parent with nothing
    // deleted.
    if (Data::CheckCategoryInUse(db, id) || Data::CheckCategoryParent(db, id)) {
      if (inUse) inUse(id);
      // Leaves only the loop, so the commit below still keeps the deletes made so far.
      break;
    }
    ClearReferencesTo(db, id);
    Data::DeleteCategoryFromDB(db, id);
    deleted << id;
    yielder.step();
  }
  transaction.commit();
  return deleted;
}

namespace {

// Builds the text for an SQL IN clause: 3 and 7 give "(3,7)". Ids are numbers, so the text needs
// no quoting.
QString idList(const QList<qint64>& ids) {
  QStringList parts;
  for (qint64 id : ids) parts << QString::number(id);
  return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Accounts and categories share one table, so finding the id is not enough.
bool isCategory(Data::CWDatabase& db, qint64 id) {
  return db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE ID = ? AND " CW_IS_CATEGORY),
                          {id})
             ->RecordCount() > 0;
}

}  // namespace

MergeCheck CheckMerge(Data::CWDatabase& db, const QList<qint64>& selected, qint64 target) {
  if (selected.size() < 2) return MergeCheck::TooFew;
  if (target <= 0 || !isCategory(db, target)) return MergeCheck::NoTarget;
  // The target may be among the selected and is skipped. Merging "Auto" into "Auto:Fuel" is
  // refused: moving the sub-categories of "Auto" to the target would make "Fuel" its own parent.
  for (qint64 id : selected)
    if (id != target && db.IsChildOfCategory(id, target)) return MergeCheck::AncestorOfTarget;
  return MergeCheck::Ok;
}

bool MergeCategories(Data::CWDatabase& db, const QList<qint64>& selected, qint64 target) {
  if (CheckMerge(db, selected, target) != MergeCheck::Ok) return false;
  const QString mergeList = idList(selected);
  QList<qint64> deleting;
  // With 5 and 8 selected and 8 the target, mergeList is "(5,8)" but deleteList only "(5)", so the
  // target's row stays.
  for (qint64 id : selected)
    if (id != target) deleting << id;
  const QString deleteList = idList(deleting);
  const QString t = QString::number(target);

  Data::Transaction transaction(db);
  // Every reference that follows a merge, transfers between budget categories included, so
  // none names a deleted category.
  for (const Data::TableReference& r : Data::tableReferences())
    if (r.refersTo == Data::RowKind::Account && r.followsMerge)
      db.SQLExecuteSafe(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IN %4")
                            .arg(r.table, r.column, t, mergeList),
                        Data::CommitFlag::No);

  // A report keeps its categories as one text, which the UPDATE above cannot change id by id, so
  // each report is read and rewritten.
  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM SavedReports"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    // All selected ids are taken out, the target included, and the target is then added once, so
    // it cannot appear twice: "3,5,8" with 5 and 8 merged into 8 becomes "3", then "3,8". No
    // result leaves the report as it is.
    const auto kept =
        IdListWithout(rs->Field(QStringLiteral("Categories")).StringValue(), selected);
    if (!kept) continue;
    QString text = *kept;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += t;
    Data::EditSafe(*rs, db);
    rs->Field(QStringLiteral("Categories")).setStringValue(text);
    Data::UpdateSafe(*rs, db, false);
  }
  // Empty when the selection is only the target repeated, which still passes CheckMerge's count of
  // two.
  if (!deleting.isEmpty()) {
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Accounts WHERE ID IN ") + deleteList,
                      Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM BudgetItems WHERE CategoryID IN ") + deleteList,
                      Data::CommitFlag::No);
  }
  transaction.commit();
  // Noted only after the commit, so a merge that was rolled back leaves no note and moves no
  // window.
  Data::noteMerged(db, Data::MergedKind::Category, deleting, target);
  // A register that showed a merged category shows the one its transactions went to.
  for (Platform::MainWindowFace* window : Platform::mainWindows()) {
    if (deleting.contains(window->CurrentAccountID())) window->SetCurrentAccountID(target);
  }
  return true;
}

bool WriteCsvFile(const QString& path, const QString& text, const QString& method) {
  const QFileDevice::FileError error = Platform::WriteWholeFile(path, text.toUtf8());
  if (error == QFileDevice::NoError) return true;
  Platform::host().ShowError(QStringLiteral("Error saving CSV file."), qint64(error), method);
  return false;
}

}  // namespace Entities
