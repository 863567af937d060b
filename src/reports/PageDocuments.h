// The documents that printing and PDF export make of a main window's pages: the budget and
// reminders pages staged from the rows their lists show, the two charts of the reports page
// from their picture and labels, and the accounts list and a register built for output only
// (no preview on screen changes). Each answers the laid-out pages, or nothing when a staging
// write failed (the error is raised, so an incomplete report is never printed).
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

#include "platform/reportkit/Document.h"
#include "reports/ReportPipeline.h"
#include "ui/register/RegisterRows.h"

namespace UI {
class ListContents;
}

namespace Reporting {

namespace PageTemplates {
// The budget page prints with the budget report's templates (Templates::BudgetReport...).
inline QString RemindersReport() { return QStringLiteral("Reminders Report.zuzoro_report"); }
inline QString ReminderCalendarChart() {
  return QStringLiteral("Reminder Calendar Chart.zuzoro_report");
}
inline QString ExpensesChartGraph() { return QStringLiteral("Expenses Chart Graph.zuzoro_report"); }
inline QString NetWorthChartGraph() {
  return QStringLiteral("Net Worth Chart Graph.zuzoro_report");
}
// The names under which the pictures reach the templates' image items (in memory only).
inline QString CalendarImageName() { return QStringLiteral("Calendar"); }
inline QString ExpensesChartImageName() { return QStringLiteral("Expenses Chart"); }
inline QString NetWorthChartImageName() { return QStringLiteral("Net Worth Chart"); }
}  // namespace PageTemplates

// ---- Budget ---------------------------------------------------------------------------------

struct BudgetStagingRow {
  QString categorySort, category, rollover, budget, actual, difference;
  bool operator==(const BudgetStagingRow&) const = default;
};
// The sort key of a caption: the totals and the caption-less rows last, a subtotal after its
// parent's rows.
QString BudgetSortKey(const QString& caption);
// The rows the budget list shows, as shown: caption column 1, the amount columns by the
// list's layout (7 columns: with rollover).
std::vector<BudgetStagingRow> BudgetStagingRows(const UI::ListContents& list);
// Empties the staging table Budget and writes the rows (raises StagingError on failure).
void StageBudgetRows(const ReportContext& context, const std::vector<BudgetStagingRow>& rows);
// The budget page's document: the rows staged, the template with rollover when the list has
// its column, captions and the budget's name put in.
ReportKit::DocumentPtr BudgetPageDocument(const UI::ListContents& list, const QString& budgetName,
                                          const ReportContext& context);

// ---- Reminders ------------------------------------------------------------------------------

// The calendar's picture on its own pages, then the rows of the list (numbered from 1 in the
// order shown).
ReportKit::DocumentPtr RemindersPageDocument(const QImage& calendar, const UI::ListContents& list,
                                             const ReportContext& context);

// ---- Charts ---------------------------------------------------------------------------------

// What the chart page shows beside its picture.
struct ChartPageLabels {
  QString heading;  // the heading label's text
  QString date;     // the expenses chart's period
  QString total, total2, total3;
  QColor totalColour;  // the expenses chart's total as shown
};
ReportKit::DocumentPtr ExpensesChartDocument(const QImage& chart, const ChartPageLabels& labels,
                                             const ReportContext& context);
ReportKit::DocumentPtr NetWorthChartDocument(const QImage& chart, const ChartPageLabels& labels,
                                             const ReportContext& context);

// ---- Accounts and register ------------------------------------------------------------------

ReportKit::DocumentPtr AccountsPageDocument(const ReportContext& context);
ReportKit::DocumentPtr RegisterPageDocument(const std::vector<Register::RegisterRow>& rows,
                                            const QString& title, const ReportContext& context);

}  // namespace Reporting
