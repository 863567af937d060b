// The import filters: the lookup that every importer asks, and the reads and writes of the
// filters list, the filter editor and the trainer. The lookup's filter with the longest search
// text found, letter case ignored, in the payee text or else the memo gives the payee or the
// category. The rows are read once per import run: no filter can change while an import
// blocks input.
#pragma once

#include <QList>
#include <QString>

namespace Data {
class CWDatabase;
}

namespace ImportExport {

class ImportFilters {
 public:
  // Reads every filter, longest search text first.
  explicit ImportFilters(Data::CWDatabase& db);

  // The category of the first matching filter when wantCategory, else its payee when
  // wantPayee; -1 when none matches or neither is wanted. A NULL column answers 0; an id
  // whose payee or category has gone answers -1, so the importer's own rules apply.
  qint64 lookup(const QString& payee, const QString& memo, bool wantCategory,
                bool wantPayee) const;

 private:
  struct Row {
    QString searchText;
    qint64 payeeId = 0;
    qint64 categoryId = 0;
  };
  QList<Row> mRows;
};

// The one-call form under the importers' name: the table read for this call.
qint64 GetFilterResult(Data::CWDatabase& db, const QString& payee, const QString& memo,
                       bool wantCategory, bool wantPayee);

// One filter row; id -1 for one not stored yet. NULL columns read 0 or empty.
struct ImportFilterRow {
  qint64 id = -1;
  QString searchText;
  qint64 categoryId = 0;
  qint64 payeeId = 0;
};

// A row of the filters list: the filter and the names its ids show as (empty for an id
// without its row).
struct ImportFilterListRow {
  ImportFilterRow filter;
  QString categoryName;
  QString payeeName;
};

// Every filter in stored order.
QList<ImportFilterListRow> ListImportFilters(Data::CWDatabase& db);
// The filter with the id; an id without a row (-1 included) gives the empty row with that id.
ImportFilterRow LoadImportFilter(Data::CWDatabase& db, qint64 id);
// Inserts the row (id -1) or updates the row of its id, its search text trimmed, and commits;
// answers the stored row's id. Failures are shown and raised.
qint64 SaveImportFilter(Data::CWDatabase& db, const ImportFilterRow& row);
// Deletes the filters in one transaction; a failure is shown, rolled back and raised.
void DeleteImportFilters(Data::CWDatabase& db, const QList<qint64>& ids);

// Shorter payee names would, as substrings, rename most imported texts.
constexpr int kShortestTrainedName = 3;
struct TrainedFilters {
  int filters = 0;       // filters added
  int transactions = 0;  // transaction rows gone through, the skipped ones included
};
// One filter per payee name (letter case ignored) not yet a filter's search text, from the
// first transaction of that payee that has a category, in one transaction; answers how many
// it added from how many transactions. A failure is shown, rolled back (no filter of the run
// stays) and raised.
TrainedFilters TrainImportFilters(Data::CWDatabase& db);
// What the trainer says at its end: how many filters came from how many transactions.
QString TrainedFiltersText(const TrainedFilters& trained);

}  // namespace ImportExport
