// The reconcile window's Print: the reconciliation report of the rows the list shows and the
// figures as shown, laid out by the report kit and printed page by page on the application's
// printer setup, in landscape, the setup's own orientation back afterwards.
#include <QLabel>
#include <QPrinter>

#include "app/App.h"
#include "app/PrintSaying.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Output.h"
#include "platform/reportkit/ReportPF.h"
#include "reconcile/ReconcileWindow2.h"
#include "reports/DocumentReports.h"
#include "ui/DateTexts.h"
#include "ui/controls/RegisterListBox.h"

void ReconcileWindow2::PrintButton_Action() {
  if (!app().PSetup) return;
  Reporting::ReconcileTotals totals;
  totals.clearedBalance = ClearedText->text();
  totals.targetBalance = TargetText->text();
  totals.difference = DifferenceText->text();
  totals.clearedDeposits = DepositsText->text();
  totals.clearedWithdrawals = WithdrawalsText->text();
  totals.statementDate = UI::SafeShortDate(mEndDate.date());
  // The rows as the list shows them now, in its order: rows Hide cleared holds back are not
  // printed.
  std::vector<Register::RegisterRow> rows;
  for (int r = 0; r < RegisterList->RowCount(); ++r)
    if (const Register::RegisterRow* v = RowValue(r)) rows.push_back(*v);
  Reporting::ReportContext context;
  context.staging = app().ReportStaging();
  context.data = app().MainDatabase.get();
  context.dark = app().IsBlackMode();
  context.baseDecimals = app().BaseDecimalPlaces;
  QString text;
  const auto wrapper = Reporting::ReconcileReportPrint(true, text, rows, totals, context);
  ReportKit::ReportPF report(wrapper, ReportKit::Json::parseTemplate(text));
  ReportKit::Document document;
  for (const ReportKit::PagePtr& page : report.CreateReport(report.oDBWrapper))
    document.AppendPage(page);
  // No pages: no dialog, and the printer setup stays as it was.
  PrintAndSay(&document, *app().PSetup, true,
              QStringLiteral("ReconcileWindow2.PrintButton_Action"));
}
