// Putting a saved report's stored selections and dates back into the reports page's filters.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "mainwindow/pages/ReportFilterState.h"

namespace SavedReportApply {

// Checks the rows a stored selection names: "all" (any case) every row; "tax-related" (the
// category list) its group row and exactly the tax-related category rows; otherwise ids joined
// by "," (0 the blank row), each checking its row once. Apart from the tax-related case rows are
// only checked, never cleared; unknown ids are skipped.
void ApplySelection(ReportFilterList& list, const QString& stored,
                    const std::function<bool(qint64)>& isTaxRelated = {});

// A stored range "YYYY-MM-DD:YYYY-MM-DD"; none when it is not two valid dates.
std::optional<std::pair<QDate, QDate>> StoredRange(const QString& text);

}  // namespace SavedReportApply
