/*
 * Hands printing and export the document of the page a main window is showing. PageDocumentOf
 * chooses by the window's current page: invoices and the text reports give the document already in
 * their viewer, while the other pages and the charts have one built from what their widgets show.
 * A page that has nothing to give leaves the document unset. InstallPageOutputs registers this
 * function and the reader of the CSV text with MainWindow, and has to run before either is asked
 * for.
 */
#include "program/PageOutput.h"

#include <QStackedWidget>

#include "app/App.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/reports/CustomizeReportWindow.h"
#include "mainwindow/reports/SavedReportsWindow.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/reportkit/Preview.h"
#include "platform/shapes/Shapes.h"
#include "program/ReportBuilders.h"
#include "reports/PageDocuments.h"
#include "ui/ListUtilities.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"

namespace Program {

namespace {

// The preview is left unset because the builders called here return their document instead of
// showing it.
Reporting::ReportContext outputContext() {
  Reporting::ReportContext c;
  c.staging = app().ReportStaging();
  c.data = app().MainDatabase.get();
  c.dark = app().IsBlackMode();
  c.baseDecimals = app().BaseDecimalPlaces;
  return c;
}

// The register's rows in the order and selection of rows the list shows.
std::vector<Register::RegisterRow> shownRegisterRows(const RegisterPage& page) {
  std::vector<Register::RegisterRow> rows;
  const RegisterListBox* list = page.RegisterList;
  for (int r = 0; r < list->RowCount(); ++r) {
    // Translates a list row to its row in the model. With sources 4, -1 and 0 the result is model
    // rows 4 and 0, in that order; the check keeps an index outside the model from being read.
    const int source = list->RowSource(r);
    if (source >= 0 && source < page.Model.size()) rows.push_back(page.Model.row(source));
  }
  return rows;
}

// The visible panel decides first, and only the chart panel goes on to look at the report type for
// a document.
MainWindow::PageDocument reportsPageDocument(ReportsPage& page) {
  using namespace Reports;
  MainWindow::PageDocument out;
  switch (page.ReportPanel->currentIndex()) {
    case ReportsPage::kSummaryPanel:
      out.document = page.SummaryPreviewCC->ctlViewer->Document();
      // The comparison has a column for each date range, so it gets the wide page; other reports
      // in this panel stay upright.
      out.landscape = page.mReportType == kDateComparison;
      return out;
    case ReportsPage::kDetailPanel:
      out.document = page.DetailPreviewCC->ctlViewer->Document();
      out.landscape = true;
      return out;
    default:
      // The chart panel holds only a picture, so its document is built below.
      break;
  }
  // Takes the texts and the total's colour from the labels on screen, so the printed chart carries
  // the same captions.
  Reporting::ChartPageLabels labels;
  labels.heading = page.ExpensesChartLabel->text();
  labels.date = page.ExpensesChartDateLabel->text();
  labels.total = page.ExpensesChartTotalLabel->text();
  labels.total2 = page.ExpensesChartTotalLabel2->text();
  labels.total3 = page.ExpensesChartTotalLabel3->text();
  labels.totalColour = page.ExpensesChartTotalLabel->TextColor();
  if (page.mReportType == kExpensesChart)
    out.document = Reporting::ExpensesChartDocument(page.mReportChartPic, labels, outputContext());
  else if (page.mReportType == kNetWorthTrendChart)
    out.document = Reporting::NetWorthChartDocument(page.mReportChartPic, labels, outputContext());
  // A report type that is neither chart leaves the document null, and then the orientation stays
  // at its default too.
  out.landscape = out.document != nullptr;
  return out;
}

}  // namespace

MainWindow::PageDocument PageDocumentOf(MainWindow& window) {
  using namespace PageNavigation;
  MainWindow::PageDocument out;
  // The pages staged for output need the staging database; the previews' documents do not.
  const bool staged = window.CurrentPage != kInvoices && window.CurrentPage != kReports;
  // Building one of these pages writes to the staging database, so without it the document stays
  // unset.
  if (staged && !app().ReportStaging()) return out;
  switch (window.CurrentPage) {
    case kAccounts:
      out.document = Reporting::AccountsPageDocument(outputContext());
      break;
    case kRegister:
      out.document =
          Reporting::RegisterPageDocument(shownRegisterRows(*window.registerPage()),
                                          window.AccountNameLabel->text(), outputContext());
      out.landscape = true;
      break;
    case kInvoices:
      out.document = window.invoicesPage()->InvoicePreview->ctlViewer->Document();
      break;
    case kBudget:
      // Built from the contents of the list as displayed, so the output follows the folders the
      // user has open.
      out.document =
          Reporting::BudgetPageDocument(UI::ItemViewContents(*window.budgetPage()->BudgetList),
                                        window.BudgetLabel->text(), outputContext());
      break;
    case kReminders: {
      RemindersPage& page = *window.remindersPage();
      // The calendar goes in as a picture and the reminder list as rows, both on one wide
      // document.
      out.document = Reporting::RemindersPageDocument(page.ReminderCalendar->ExportAsPicture(),
                                                      UI::ItemViewContents(*page.ReminderList),
                                                      outputContext());
      out.landscape = true;
      break;
    }
    case kReports:
      // Replaces the whole value, since the reports page chooses its orientation along with its
      // document.
      out = reportsPageDocument(*window.reportsPage());
      break;
    default:
      break;
  }
  return out;
}

// Only stores functions; no window or document is made until one of them is called.
void InstallPageOutputs() {
  ReportsPage::SetCustomizeWindow(CustomizeReport);
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("SavedReportsWindow"),
                                               [] { return new SavedReportsWindow; });
  // The first function supplies the document, the second the CSV text.
  MainWindow::SetPageOutputs({PageDocumentOf, [](MainWindow& window) {
                                ReportsPage& page = *window.reportsPage();
                                // The comparison is evaluated at each call, so the text comes from
                                // the detail preview while its panel is shown and otherwise from
                                // the summary preview.
                                return ShownReportCSV(page, page.ReportPanel->currentIndex() ==
                                                                ReportsPage::kDetailPanel);
                              }});
}

}  // namespace Program
