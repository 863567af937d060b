#include "importexport/ImportFilters.h"

#include <sqlite3.h>

#include "data/CWDatabase.h"

namespace ImportExport {

ImportFilters::ImportFilters(Data::CWDatabase& db) {
  db.SQLStepSafe(QStringLiteral("SELECT SearchText, PayeeID, CategoryID FROM ImportFilters "
                                "ORDER BY LENGTH(SearchText) DESC"),
                 {}, [&](sqlite3_stmt* st) {
                   Row row;
                   if (const auto* t = sqlite3_column_text(st, 0))
                     row.searchText = QString::fromUtf8(reinterpret_cast<const char*>(t));
                   row.payeeId = sqlite3_column_int64(st, 1);
                   row.categoryId = sqlite3_column_int64(st, 2);
                   mRows << row;
                 });
}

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

qint64 GetFilterResult(Data::CWDatabase& db, const QString& payee, const QString& memo,
                       bool wantCategory, bool wantPayee) {
  return ImportFilters(db).lookup(payee, memo, wantCategory, wantPayee);
}

}  // namespace ImportExport
