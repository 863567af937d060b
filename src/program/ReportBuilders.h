// The report builders of the reports page, installed at start-up.
#pragma once

#include <QString>

class ReportsPage;

namespace Program {

// Points the report templates at the application's resources and installs the reports page's
// builder: the account history and the balance sheet are built into the page's previews; the
// other types say they are not available yet.
void InstallReportBuilders();

// The CSV text of the report a preview shows (kept with the preview, so a drill-down and Back
// never hand on another report's text).
QString ShownReportCSV(const ReportsPage& page, bool detail);

}  // namespace Program
