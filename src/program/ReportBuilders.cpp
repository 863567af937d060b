#include "program/ReportBuilders.h"

#include <QComboBox>
#include <QDate>
#include <QLayout>
#include <QStackedWidget>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "program/BudgetReportBuilder.h"
#include "program/CashFlowSummaryBuilder.h"
#include "reports/AccountReports.h"
#include "reports/ReportCharts.h"
#include "reports/ReportPeriods.h"
#include "reports/ReportTemplates.h"

namespace Program {

namespace {

const char* const kCsvProperty = "ReportCSV";

Reporting::ReportContext contextFor(ReportKit::PreviewCC* preview) {
  Reporting::ReportContext c;
  c.staging = app().ReportStaging();
  c.data = app().MainDatabase.get();
  c.dark = app().IsBlackMode();
  c.baseDecimals = app().BaseDecimalPlaces;
  c.preview = preview;
  return c;
}

// The chart canvas at the size it shows at: the chart page laid out before it is measured, so
// the picture is made for the canvas the user sees.
QSize chartCanvasSize(ReportsPage& page) {
  page.ReportPanel->setCurrentIndex(ReportsPage::kChartPanel);
  if (QLayout* layout = page.ReportPanel->currentWidget()->layout()) layout->activate();
  return page.ReportChartCanvas->size();
}

Reporting::ChartLabels chartLabels(ReportsPage& page) {
  return {page.ExpensesChartLabel, page.ExpensesChartDateLabel, page.ExpensesChartTotalLabel,
          page.ExpensesChartTotalLabel2, page.ExpensesChartTotalLabel3};
}

// The pie of the request, drawn for the canvas size: the categories as the chart counts them.
Reporting::ExpensesChartInput expensesInput(const Reporting::ReportRequest& request, QSize canvas) {
  Reporting::ExpensesChartInput input;
  input.canvas = canvas;
  input.dateRanges = request.dateRanges;
  input.subtotal = request.subtotal;
  input.accounts = request.accounts;
  input.payees = request.payees;
  input.categories = request.filteredCategories;
  input.tagIds = request.tagIds;
  input.reportName = request.name;
  // A transfer between two accounts of the report moves money inside them: no spending, as in
  // the income and expense reports.
  input.leaveOutInnerTransfers = true;
  return input;
}

// The chart just drawn on the chart page, shown at once.
void showChart(ReportsPage& page, const QImage& picture) {
  page.mReportChartPic = picture;
  page.ReportChartCanvas->update();
  page.ReportChartCanvas->repaint();
  page.update();
}

bool buildReport(ReportsPage& page, const Reporting::ReportRequest& request) {
  if (!app().MainDatabase || !app().ReportStaging()) return false;
  Data::CWDatabase& db = *app().MainDatabase;
  const qint64 type = request.type;
  // The whole span the ranges cover: the oldest range's start to the newest one's end.
  const auto [start, end] = Reporting::JoinedSpan(request.dateRanges);
  QString templateText;
  switch (type) {
    case Reports::kIncomeVsExpenseSummary:
      return StartCashFlowSummary(page, SummaryRequestOf(request, request.dateRanges));
    case Reports::kIncomeVsExpenseDetail:
      return StartCashFlowDetail(page,
                                 SummaryRequestOf(request, {Reporting::DateRangeText(start, end)}));
    case Reports::kDateComparison:
      // One column per range: the period's months, or a custom range's months.
      return StartDateComparison(page, SummaryRequestOf(request, request.dateRanges));
    case Reports::kTransactionHistory:
      return StartTransactionHistory(
          page, SummaryRequestOf(request, {Reporting::DateRangeText(start, end)}));
    case Reports::kAccountHistory: {
      // The first checked account only, over the joined span, from rows read off-screen: the
      // register page's list and search stay as the user left them.
      // A saved history over a file whose accounts are gone has none to show.
      if (request.accounts.isEmpty()) {
        Platform::msgBox(Strings::kSelectAccountsToIncludeInReport());
        return false;
      }
      const qint64 account = request.accounts.first();
      QString title = request.name;
      if (title.isEmpty())
        title = db.GenerateAccountName(account, false)
                    .replace(QStringLiteral("&&"), QStringLiteral("&"));
      // The CSV text is made when first asked: the first page does not wait for it.
      SetShownCSV(*page.DetailPreviewCC,
                  Reporting::AccountHistory(false, templateText, db, account, start, end, title,
                                            contextFor(page.DetailPreviewCC))
                      .csv);
      return true;
    }
    case Reports::kBalanceSheet: {
      QString csv;
      Reporting::NetWorth(false, templateText, request.accounts, request.dateRanges, request.name,
                          contextFor(page.SummaryPreviewCC), &csv);
      page.SummaryPreviewCC->setProperty(kCsvProperty, csv);
      return true;
    }
    case Reports::kExpensesChart: {
      page.ExpensesChartTotalLabel2->clear();
      page.ExpensesChartTotalLabel3->clear();
      showChart(page, Reporting::ExpensesChart(db, expensesInput(request, chartCanvasSize(page)),
                                               chartLabels(page), page.mReportPie, false,
                                               {app().IsBlackMode()}));
      return true;
    }
    case Reports::kNetWorthTrendChart:
      // No pie sector survives under the trend chart.
      page.mReportPie = Reporting::ExpensesChartState();
      // Only the accounts count: the period, payees, categories and tags play no part.
      showChart(page, Reporting::NetWorthChart(
                          db, chartCanvasSize(page), chartLabels(page), request.accounts,
                          page.mNetWorth, false, {app().IsBlackMode()}, Platform::Clock::today()));
      return true;
    case Reports::kBudgetReport: {
      QString csv;
      BuildBudgetReport(request, contextFor(page.SummaryPreviewCC), &csv);
      page.SummaryPreviewCC->setProperty(kCsvProperty, csv);
      return true;
    }
    default:
      Menus::ReportNotAvailable(page.ReportTypePopup->currentText());
      return false;
  }
}

// The chart shown, drawn again for the canvas's size: the pie computes its figures afresh, the
// trend draws the series it kept.
void redrawChart(ReportsPage& page) {
  if (!app().MainDatabase) return;
  Data::CWDatabase& db = *app().MainDatabase;
  const Reporting::ReportRequest& request = page.mReport;
  if (page.mReportType == Reports::kExpensesChart) {
    page.mReportChartPic =
        Reporting::ExpensesChart(db, expensesInput(request, page.ReportChartCanvas->size()),
                                 chartLabels(page), page.mReportPie, false, {app().IsBlackMode()});
  } else if (page.mReportType == Reports::kNetWorthTrendChart) {
    page.mReportChartPic = Reporting::NetWorthChart(
        db, chartCanvasSize(page), chartLabels(page), request.accounts, page.mNetWorth,
        true, {app().IsBlackMode()}, Platform::Clock::today());
  }
}

}  // namespace

void CreateReportWorkers() {
  // Each worker reads the open file; without one there is nothing to read yet, and the first
  // report of a file opened later makes its worker then.
  if (!app().MainDatabase) return;
  CashFlowSummaryWorker();
  CashFlowDetailWorker();
  TransactionHistoryWorker();
  DateComparisonWorker();
}

void InstallReportBuilders() {
  Reporting::SetTemplateFolder([] { return App::BundleResourcesFolder(); });
  ReportsPage::SetReportBuilder(buildReport);
  ReportsPage::SetDrillDownReports(StartCashFlowDetail, StartCashFlowSummary);
  ReportsPage::SetChartRedrawer(redrawChart);
  app().CreateReportWorkers = CreateReportWorkers;
}

QString ShownReportCSV(const ReportsPage& page, bool detail) {
  const ReportKit::PreviewCC* preview = detail ? page.DetailPreviewCC : page.SummaryPreviewCC;
  return preview ? ShownCSV(*preview) : QString();
}

}  // namespace Program
