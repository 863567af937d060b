// The report builders of the reports page, installed at start-up.
#pragma once

#include <QString>

class ReportsPage;

namespace Program {

// Points the report templates at the application's resources and installs the reports page's
// builder, which builds every report type the type chooser offers.
void InstallReportBuilders();

// The report workers of the open data file (summary, detail, transaction history, date
// comparison), each with its own read connection; the start-up runs it through
// App.CreateReportWorkers, which InstallReportBuilders sets.
void CreateReportWorkers();

// The CSV text of the report a preview shows (kept with the preview, so a drill-down and Back
// never hand on another report's text).
QString ShownReportCSV(const ReportsPage& page, bool detail);

}  // namespace Program
