// The import filters' lookup: the filter with the longest search text found, letter case
// ignored, in the payee text or else the memo gives the payee or the category. The rows are
// read once per import run: no filter can change while an import blocks input.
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
  // wantPayee; -1 when none matches or neither is wanted. A NULL column answers 0.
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

}  // namespace ImportExport
