// The income and expense summary and detail, the date comparison and the transaction history on
// the reports page: the request from the page's choices, the run on the report's worker for the
// open file with the preview busy meanwhile, and the finished rows staged and shown in the page's
// preview with their CSV text.
#pragma once

#include <QDate>

#include "reports/CashFlowDetailReport.h"
#include "reports/ComparisonReport.h"
#include "reports/ReportRequest.h"
#include "reports/TransactionHistoryReport.h"

class ReportsPage;
namespace ReportKit {
class PreviewCC;
}

namespace Program {

// The CSV text of the report a preview shows, which Export, E-mail and Copy read. A report whose
// text is made from its rows keeps a maker instead, run once when the text is first asked for,
// so the first page goes on screen without waiting for it.
void SetShownCSV(ReportKit::PreviewCC& preview, const QString& text);
void SetShownCSV(ReportKit::PreviewCC& preview, std::function<QString()> make);
QString ShownCSV(const ReportKit::PreviewCC& preview);

// "start:end" in SQL dates; an open start is 1800-01-01.
QString ReportRangeText(const QDate& start, const QDate& end);

// The request's filters (its categories as filtered), subtotal and name over the date ranges.
Reporting::SummaryRequest SummaryRequestOf(const Reporting::ReportRequest& request,
                                           const QStringList& dateRanges);

// Starts the summary; the page's summary preview shows the report when it is done (a newer
// request of the page replaces an older one still running). False when no file is open.
bool StartCashFlowSummary(ReportsPage& page, const Reporting::SummaryRequest& request);

// Starts the detail of the request; the page's detail preview shows it when it is done.
bool StartCashFlowDetail(ReportsPage& page, const Reporting::SummaryRequest& request);

// The months of the period for a comparison, the last first, at most twelve; an open start
// gives the last twelve months.
QStringList ComparisonRanges(const QDate& start, const QDate& end);
// Starts the date comparison of the request, shown in the page's summary preview.
bool StartDateComparison(ReportsPage& page, const Reporting::SummaryRequest& request);

// Starts the transaction history of the request, shown in the page's detail preview.
bool StartTransactionHistory(ReportsPage& page, const Reporting::SummaryRequest& request);

// The workers of the open file, made on first use.
Reporting::CashFlowSummaryWorker* CashFlowSummaryWorker();
Reporting::CashFlowDetailWorker* CashFlowDetailWorker();
Reporting::TransactionHistoryWorker* TransactionHistoryWorker();
Reporting::DateComparisonWorker* DateComparisonWorker();

}  // namespace Program
