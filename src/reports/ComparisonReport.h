// The date comparison: one row per category (payee, tag) with its total in each of up to
// twelve periods side by side and a total column (with two periods: their difference), one
// engine call per period for every row at once, staged into Comparison with a total row, the
// template of its column count patched with each period's caption, the preview loaded and the
// CSV text made.
#pragma once

#include "platform/currency/Currency.h"
#include "reports/CashFlowSummary.h"

namespace Reporting {

// One row of Comparison. Period i (0-based) is column F(i+1): the last range is F01.
struct ComparisonRow {
  QString categorySort, category;
  std::vector<QString> shown;   // formatted amounts, one per column in use (12 on the total row)
  std::vector<QString> values;  // plain amounts
  std::vector<QString> tags;    // "id;range", -1 on the total row
  QString total;
};

struct ComparisonRows {
  QStringList captions;  // one per column in use, F01 first
  QString totalCaption;
  std::vector<ComparisonRow> rows;  // in the order of the chosen ids, then the total row
};

// The caption of a column: by two ranges their short dates, else the month's short name for a
// whole calendar month and the two short dates for any other range.
QString ComparisonCaption(const QString& range, bool twoRanges);

// Raises as the engine does, and Platform::RuntimeException without ranges or with more than
// twelve.
ComparisonRows DateComparisonRows(Data::CWDatabase& db, const SummaryRequest& request,
                                  const std::function<bool()>& cancelled = {});

// The template file for the number of columns.
QString ComparisonTemplateFor(int columns);

QString ComparisonCSV(const ComparisonRows& rows);

HandOver ShowDateComparison(const ComparisonRows& rows, const SummaryRequest& request,
                            const ReportContext& context, bool outputOnly, QString* csv);
HandOver DateComparisonReport(const SummaryRequest& request, const ReportContext& context,
                              bool outputOnly, QString* csv);

using ComparisonResult = RequestResult<ComparisonRows>;
using ComparisonResultPtr = std::shared_ptr<const ComparisonResult>;
using DateComparisonWorker = SummaryRequestWorker<ComparisonRows, &DateComparisonRows>;

}  // namespace Reporting

Q_DECLARE_METATYPE(Reporting::ComparisonResultPtr)
