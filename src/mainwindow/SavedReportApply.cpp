// The selection rule of saved reports and their stored date ranges.
#include "mainwindow/SavedReportApply.h"

#include <QStringList>

namespace SavedReportApply {

// Turns the texts stored with a report back into filter state: ApplySelection checks rows in the
// list it is given, and StoredRange parses a pair of dates or answers none.
void ApplySelection(ReportFilterList& list, const QString& stored,
                    const std::function<bool(qint64)>& isTaxRelated) {
  using Kind = ReportFilterRow::Kind;
  if (stored.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
    for (int row = 0; row < list.RowCount(); ++row) list.SetChecked(row, true);
    return;
  }
  if (stored.compare(QLatin1String("tax-related"), Qt::CaseInsensitive) == 0) {
    // Rows of a kind not named here keep their state. Without a predicate every category row is
    // cleared.
    for (int row = 0; row < list.RowCount(); ++row) {
      const ReportFilterRow& r = list.Row(row);
      if (r.kind == Kind::TaxRelated)
        list.SetChecked(row, true);
      else if (r.kind == Kind::Item)
        list.SetChecked(row, isTaxRelated && isTaxRelated(r.id));
      else if (r.kind == Kind::Blank)
        list.SetChecked(row, false);
    }
    return;
  }
  // An empty text leaves the list as it was.
  if (stored.isEmpty()) return;
  // With "3,x,0" the row of id 3 is checked, "x" is skipped as no number, and 0 checks the first
  // blank row or item of id 0.
  for (const QString& element : stored.split(QLatin1Char(','))) {
    bool ok = false;
    const qint64 id = element.toLongLong(&ok);
    if (!ok) continue;
    for (int row = 0; row < list.RowCount(); ++row) {
      const ReportFilterRow& r = list.Row(row);
      const bool matches =
          (r.kind == Kind::Item && r.id == id) || (r.kind == Kind::Blank && id == 0);
      if (matches) {
        list.SetChecked(row, true);
        break;
      }
    }
  }
}

std::optional<std::pair<QDate, QDate>> StoredRange(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(':'));
  // A missing or a second ":" gives no range.
  if (parts.size() != 2) return std::nullopt;
  const QDate start = QDate::fromString(parts[0].trimmed(), Qt::ISODate);
  const QDate end = QDate::fromString(parts[1].trimmed(), Qt::ISODate);
  if (!start.isValid() || !end.isValid()) return std::nullopt;
  return std::make_pair(start, end);
}

}  // namespace SavedReportApply
