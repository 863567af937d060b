// The income and expense summary on the reports page: the request from the page's choices, the
// run on the summary worker of the open file with the preview busy meanwhile, and the finished
// rows staged and shown in the page's summary preview with their CSV text.
#pragma once

#include <QDate>

#include "reports/CashFlowSummary.h"

class ReportsPage;

namespace Program {

// "start:end" in SQL dates; an open start is 1800-01-01.
QString ReportRangeText(const QDate& start, const QDate& end);

// The page's filters, subtotal and report name over the date ranges.
Reporting::SummaryRequest SummaryRequestOf(ReportsPage& page, const QStringList& dateRanges);

// Starts the summary; the page's summary preview shows the report when it is done (a newer
// request of the page replaces an older one still running). False when no file is open.
bool StartCashFlowSummary(ReportsPage& page, const Reporting::SummaryRequest& request);

// The worker of the open file, made on first use (tests wait on it).
Reporting::CashFlowSummaryWorker* CashFlowSummaryWorker();

}  // namespace Program
