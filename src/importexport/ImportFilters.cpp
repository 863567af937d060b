/*
 * Keeps the rules that give an imported transaction its payee and category: matches them, lists
 * and edits them, and makes new ones from stored transactions. An ImportFilters object reads the
 * table once in its constructor and lookup() works on that copy, so later changes need a new
 * object. The other functions go to the database directly, and batches run inside one Transaction.
 * The id -1 means a filter not stored yet on the way in, and no match or a vanished row on the way
 * out of a lookup.
 */
#include "importexport/ImportFilters.h"

#include <sqlite3.h>

#include <QSet>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "platform/sqlite/DatabaseRecord.h"

namespace ImportExport {

namespace {

// SQLite's text pointer holds only until the statement moves on, so the text is copied into a
// QString at once. NULL gives a null string.
QString textAt(sqlite3_stmt* st, int column) {
  const auto* t = sqlite3_column_text(st, column);
  return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
}

}  // namespace

// Longer search texts come first, because lookup() stops at its first match: for \"COFFEE HOUSE
// 12\" a filter \"coffee house\" wins over \"coffee\". Equal lengths go by the lower ID.
ImportFilters::ImportFilters(Data::CWDatabase& db) {
  // The joins tell a stored id whose row has gone (0 and NULL are no id).
  db.SQLStepSafe(QStringLiteral(
                     "SELECT f.SearchText, IFNULL(f.PayeeID, 0), IFNULL(f.CategoryID, 0), "
                     "p.ID IS NOT NULL, a.ID IS NOT NULL FROM ImportFilters f "
                     "LEFT JOIN Payees p ON p.ID = f.PayeeID "
                     "LEFT JOIN Accounts a ON a.ID = f.CategoryID "
                     "ORDER BY LENGTH(f.SearchText) DESC, f.ID"),
                 {}, [&](sqlite3_stmt* st) {
                   Row row;
                   row.searchText = textAt(st, 0);
                   row.payeeId = sqlite3_column_int64(st, 1);
                   row.categoryId = sqlite3_column_int64(st, 2);
                   // With a stored PayeeID of 12 and no such payee left, the join finds nothing
                   // and the id becomes -1, while 0 stays 0. A caller can thus tell a lost payee
                   // from a filter that sets none.
                   if (row.payeeId != 0 && sqlite3_column_int(st, 3) == 0) row.payeeId = -1;
                   if (row.categoryId != 0 && sqlite3_column_int(st, 4) == 0) row.categoryId = -1;
                   mRows << row;
                 });
}

// The first matching filter decides, even if its id is 0 or -1; later ones are not tried for a
// better answer. The category wins when both flags are set, and with neither set the result is -1.
qint64 ImportFilters::lookup(const QString& payee, const QString& memo, bool wantCategory,
                             bool wantPayee) const {
  for (const Row& row : mRows) {
    // No editor writes an empty search text; one would match every transaction.
    if (row.searchText.isEmpty()) continue;
    if (!payee.contains(row.searchText, Qt::CaseInsensitive) &&
        !memo.contains(row.searchText, Qt::CaseInsensitive))
      continue;
    if (wantCategory) return row.categoryId;
    if (wantPayee) return row.payeeId;
  }
  return -1;
}

// Reads the whole table for a single answer. For a run of many transactions, one ImportFilters
// object with repeated lookup() calls avoids that.
qint64 GetFilterResult(Data::CWDatabase& db, const QString& payee, const QString& memo,
                       bool wantCategory, bool wantPayee) {
  return ImportFilters(db).lookup(payee, memo, wantCategory, wantPayee);
}

QList<ImportFilterListRow> ListImportFilters(Data::CWDatabase& db) {
  QList<ImportFilterListRow> rows;
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT ID, SearchText, CategoryID, PayeeID FROM "
                                      "ImportFilters ORDER BY ID"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ImportFilterListRow row;
    // IdxField() is used with columns counted from 1 here, while textAt() and the sqlite3 calls
    // count from 0.
    row.filter.id = rs->IdxField(1).IntegerValue();
    row.filter.searchText = rs->IdxField(2).StringValue();
    row.filter.categoryId = rs->IdxField(3).IntegerValue();
    row.filter.payeeId = rs->IdxField(4).IntegerValue();
    rows << row;
  }
  // The names are looked up in a second pass, once the walk through the record set is over, so
  // these calls do not mix with its reading.
  for (ImportFilterListRow& row : rows) {
    row.categoryName = db.GenerateCategoryName(row.filter.categoryId);
    row.payeeName = db.GetPayeeName(row.filter.payeeId);
  }
  return rows;
}

ImportFilterRow LoadImportFilter(Data::CWDatabase& db, qint64 id) {
  ImportFilterRow row;
  row.id = id;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT SearchText, CategoryID, PayeeID FROM ImportFilters WHERE ID = ?"),
      {id});
  // An id without a row gives back the same id with default values, so the id alone does not show
  // whether the filter was found.
  if (rs->AfterLastRow()) return row;
  row.searchText = rs->IdxField(1).StringValue();
  row.categoryId = rs->IdxField(2).IntegerValue();
  row.payeeId = rs->IdxField(3).IntegerValue();
  return row;
}

qint64 SaveImportFilter(Data::CWDatabase& db, const ImportFilterRow& row) {
  // lookup() searches for the text literally, so a stray space at the end would make the filter
  // miss a payee that ends with the word.
  const QString text = row.searchText.trimmed();
  if (row.id == -1) {
    Platform::DatabaseRecord record;
    record.Column(QStringLiteral("SearchText"), text);
    record.IntegerColumn(QStringLiteral("CategoryID"), row.categoryId);
    record.IntegerColumn(QStringLiteral("PayeeID"), row.payeeId);
    db.InsertRecordSafe(QStringLiteral("ImportFilters"), record, true);
    // Has to follow the insert directly, as another insert in between would change the last row
    // id.
    return db.LastRowID();
  }
  db.SQLExecuteSafe(QStringLiteral("UPDATE ImportFilters SET SearchText = ?, CategoryID = ?, "
                                   "PayeeID = ? WHERE ID = ?"),
                    {text, row.categoryId, row.payeeId, row.id}, Data::CommitFlag::Yes);
  return row.id;
}

// The rows are deleted without commits of their own, and an exception part way leaves before the
// commit() at the end. An id that is not in the table deletes nothing.
void DeleteImportFilters(Data::CWDatabase& db, const QList<qint64>& ids) {
  Data::Transaction transaction(db);
  for (qint64 id : ids)
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM ImportFilters WHERE ID = ?"), {id},
                      Data::CommitFlag::No);
  transaction.commit();
}

TrainedFilters TrainImportFilters(Data::CWDatabase& db) {
  // Names are compared case-folded and whole, though lookup() matches parts: an existing filter
  // \"coffee\" blocks the name \"Coffee\" but not \"Coffee House\".
  QSet<QString> known;
  db.SQLStepSafe(QStringLiteral("SELECT SearchText FROM ImportFilters"), {},
                 [&](sqlite3_stmt* st) { known.insert(textAt(st, 0).toCaseFolded()); });
  struct Candidate {
    qint64 payeeId;
    qint64 categoryId;
    QString name;
  };
  Data::Transaction transaction(db);
  TrainedFilters trained;
  // Counts every transaction, including those the query below leaves out, so the final message
  // speaks of the whole file.
  db.SQLStepSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions"), {},
                 [&](sqlite3_stmt* st) { trained.transactions = sqlite3_column_int(st, 0); });
  // The payees' names come with the rows, in the transactions' order. A row without a
  // category (NULL for a split, 0 for none) would give a filter that takes the category away.
  QList<Candidate> rows;
  // The rows are collected before the first insert, so no filter is written while this statement
  // is still being read. The inner join drops transactions whose payee has no row.
  db.SQLStepSafe(QStringLiteral("SELECT t.PayeeID, t.CategoryID, p.Name FROM Transactions t "
                                "JOIN Payees p ON p.ID = t.PayeeID "
                                "WHERE t.CategoryID IS NOT NULL AND t.CategoryID <> 0 "
                                "ORDER BY t.ID"),
                 {}, [&](sqlite3_stmt* st) {
                   rows.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                                   textAt(st, 2)});
                 });
  for (const Candidate& row : rows) {
    // A very short name would be found inside many unrelated payees and memos.
    if (row.name.size() < kShortestTrainedName) continue;
    const QString key = row.name.toCaseFolded();
    if (known.contains(key)) continue;
    Platform::DatabaseRecord record;
    record.Column(QStringLiteral("SearchText"), row.name);
    record.IntegerColumn(QStringLiteral("PayeeID"), row.payeeId);
    record.IntegerColumn(QStringLiteral("CategoryID"), row.categoryId);
    db.InsertRecordSafe(QStringLiteral("ImportFilters"), record, false);
    // Makes the earliest transaction decide: if transactions 5 and 9 share a payee name but not a
    // category, the filter takes the category of 5, and 9 is skipped as known.
    known.insert(key);
    ++trained.filters;
  }
  transaction.commit();
  return trained;
}

QString TrainedFiltersText(const TrainedFilters& trained) {
  const QString from = trained.transactions == 1
                           ? QStringLiteral("1 transaction")
                           : QStringLiteral("%1 transactions").arg(trained.transactions);
  // No new filter has two wordings, so that an empty file is told apart from one whose names were
  // all known, too short or without a category.
  QString what;
  if (trained.filters == 0 && trained.transactions == 0)
    what = QStringLiteral("no import filter was added; the file holds no transactions");
  else if (trained.filters == 0)
    what = QStringLiteral("no import filter was added from %1").arg(from);
  else if (trained.filters == 1)
    what = QStringLiteral("1 import filter was added from %1").arg(from);
  else
    what = QStringLiteral("%1 import filters were added from %2").arg(trained.filters).arg(from);
  return QStringLiteral("%1: %2.").arg(Strings::kFinished(), what);
}

}  // namespace ImportExport
