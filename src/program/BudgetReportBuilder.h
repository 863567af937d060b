// The budget report: one budget over the report's span, every folder open, from the budget
// engine's figures. It reads no list of the budget page and changes neither the window's
// current budget nor the folders' open flags, so the budget page shows what it showed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "entities/budgets/BudgetColumns.h"
#include "reports/ReportPipeline.h"
#include "reports/ReportRequest.h"

namespace Program {

// One row of the budget list with every folder open, as staged: the sort key, the caption and
// the amounts (Rollover holds the budgeted amount without a rollover column).
struct BudgetReportRow {
  QString categorySort, category, rollover, budget, actual, difference;
  QStringList cells;  // the list row's cells, for the CSV text
};

// "zzz1" for the income total, "zzz2" for the expense total, "zzz3" for an empty caption,
// "Food:zzz" for "Food Total", else the caption (the tests ignore case).
QString BudgetCategorySort(const QString& caption);

// The list's rows with every folder open: each folder row, its rows and a blank row, and the
// summary folder with its three total rows.
std::vector<BudgetReportRow> BudgetReportRows(const Budgets::BudgetResult& result,
                                              const Budgets::BudgetColumns& columns,
                                              const QString& prefix, const QString& suffix);

// Builds the report of the request's budget over the span of its ranges into the context's
// preview; `csv` receives the list's text with its headings. A failing staging write raises
// and shows no report.
void BuildBudgetReport(const Reporting::ReportRequest& request, const Reporting::ReportContext& c,
                       QString* csv);

}  // namespace Program
