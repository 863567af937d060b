// The report templates of the application's "Resources" folder: each file read once per run on
// first use and served from memory afterwards (a file that cannot be read stays empty text for
// the run), and the clean-up that puts a template on one line before it is parsed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Reporting {

// The file names of the templates the report builders use.
namespace Templates {
inline QString AccountDetail() { return QStringLiteral("Account Detail.zuzoro_report"); }
inline QString AccountsReport() { return QStringLiteral("Accounts Report.zuzoro_report"); }
inline QString NetWorthReport() { return QStringLiteral("Net Worth Report.zuzoro_report"); }
inline QString ReconcileReport() { return QStringLiteral("Reconcile Report.zuzoro_report"); }
inline QString InvoiceReport() { return QStringLiteral("Invoice Report.zuzoro_report"); }
inline QString CashFlowSummary() { return QStringLiteral("Cash Flow Summary.zuzoro_report"); }
inline QString BudgetReport() { return QStringLiteral("Budget Report.zuzoro_report"); }
inline QString BudgetReportRollover() {
  return QStringLiteral("Budget Report Rollover.zuzoro_report");
}
inline QString CashFlowDetail() { return QStringLiteral("Cash Flow Detail.zuzoro_report"); }
// By the number of period columns the template holds: 3, 6, 9 or 12.
inline QString Comparison(int columns) {
  return columns == 12 ? QStringLiteral("Comparison Report.zuzoro_report")
                       : QStringLiteral("Comparison Report %1.zuzoro_report").arg(columns);
}
// The sample check the calibration lays out.
inline QString ChecksReport() { return QStringLiteral("Checks Report.zuzoro_report"); }
inline QString TransactionHistory() {
  return QStringLiteral("TransactionHistoryReport.zuzoro_report");
}
// Every template file the application reads.
QStringList All();
}  // namespace Templates

// The folder the templates are read from; the program points it at its "Resources" folder.
// Until set it is the "Resources" folder beside the executable's folder.
void SetTemplateFolder(std::function<QString()> folder);

// The template's text: read on the first call of the run (also when called from several
// threads at once: the others wait for that read), then from memory.
QString TemplateText(const QString& fileName);
// Forgets every text read, so the next call reads again (tests only).
void ForgetTemplates();

// The text without the characters of codes 0 to 31.
QString CleanUpText(const QString& text);

}  // namespace Reporting
