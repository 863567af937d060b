// A click on a row of the income and expense summary or the date comparison asks for the
// income and expense detail of that row's category, parent category or payee over the row's
// period; the row tells which through the ids its hidden fields carry.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "reports/CashFlowSummary.h"

namespace Reporting {

// One text of a clicked row: the staging field it shows ("Table.Column") and its text.
struct RowField {
  QString fieldName;
  QString text;
};

// The number a drill-down value begins with (a leading minus sign included); 0 when it begins
// with none.
qint64 LeadingId(const QString& text);

// The detail request for a click on the row, or none when the row leads nowhere (a total row,
// a row without ids). `shown` is the request of the summary or comparison on screen;
// `isChildOfCategory(parent, id)` tells whether id lies below parent at any depth (it may
// raise Data::CWDatabaseException). `clickedField` is the field of the item clicked: a
// comparison's amount cell opens its own column's period, the rest of its row every period.
std::optional<SummaryRequest> DetailRequestForRow(
    const QList<RowField>& row, const SummaryRequest& shown, bool comparison,
    const std::function<bool(qint64 parent, qint64 id)>& isChildOfCategory,
    const QString& clickedField = {});

}  // namespace Reporting

namespace Reporting {

// The detail request for a click on sector `sector` of the expenses pie: the sector's category,
// categories below a parent, or payee, over the chart's ranges, accounts and tags. A sector past
// the own sectors is "Other" and stands for every id gathered there. `chart` is the request the
// pie was drawn for (its categories as drawn); `title` the chart's title as shown. The detail
// lists the entries counted as expenses, as the pie does.
SummaryRequest DetailRequestForSector(
    qint64 sector, const QList<qint64>& sectorIds, const QList<qint64>& otherIds,
    const SummaryRequest& chart, const QString& title,
    const std::function<bool(qint64 parent, qint64 id)>& isChildOfCategory);

}  // namespace Reporting
