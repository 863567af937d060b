#include "program/ReportBuilders.h"

#include <QComboBox>
#include <QDate>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/text/Csv.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "program/CashFlowSummaryBuilder.h"
#include "reports/AccountReports.h"
#include "reports/ReportTemplates.h"

namespace Program {

namespace {

const char* const kCsvProperty = "ReportCSV";

// The first and last day of a report period, counted from today.
std::pair<QDate, QDate> periodDates(int period, const QDate& today, const ReportsPage& page) {
  const QDate monthStart(today.year(), today.month(), 1);
  const auto monthsBack = [&](int months) {
    return std::pair{monthStart.addMonths(-(months - 1)), today};
  };
  const int weekday = today.dayOfWeek() - 1;  // Monday first
  switch (period) {
    case 0:
      return {monthStart, monthStart.addMonths(1).addDays(-1)};
    case 1:
      return {monthStart.addMonths(-1), monthStart.addDays(-1)};
    case 2:
      return monthsBack(3);
    case 3:
      return monthsBack(6);
    case 4:
      return monthsBack(9);
    case 5:
      return monthsBack(12);
    case 6:
    case 12:
      return {page.mCustomStart, page.mCustomEnd};
    case 7:
      return {QDate(today.year(), 1, 1), today};
    case 8:
      return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    case 9:
      return {today, today};
    case 10:
      return {page.mCustomEnd, page.mCustomEnd};
    case 11:
      return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    case 13:
      return {today.addDays(-weekday), today.addDays(6 - weekday)};
    case 14:
      return {today.addDays(-weekday - 7), today.addDays(-weekday - 1)};
    default:
      return {QDate(), today};
  }
}

Reporting::ReportContext contextFor(ReportKit::PreviewCC* preview) {
  Reporting::ReportContext c;
  c.staging = app().ReportStagingDB.get();
  c.data = app().MainDatabase.get();
  c.dark = app().IsBlackMode();
  c.baseDecimals = app().BaseDecimalPlaces;
  c.preview = preview;
  return c;
}

QString detailCsv(const std::vector<Register::RegisterRow>& rows) {
  QString out;
  for (const Reporting::AccountDetailRow& r : Reporting::AccountDetailRows(rows))
    out += Text::csvLine({r.date, r.number, r.payee, r.category, r.tags, r.memo, r.withdrawal,
                          r.deposit, r.balance, r.cleared});
  return out;
}

bool buildReport(ReportsPage& page, int type) {
  if (!app().MainDatabase || !app().ReportStagingDB) return false;
  Data::CWDatabase& db = *app().MainDatabase;
  const int period = page.SelectedPeriod();
  const auto [start, end] = periodDates(period, Platform::Clock::today(), page);
  QString templateText;
  switch (type) {
    case Reports::kIncomeVsExpenseSummary:
      return StartCashFlowSummary(page, SummaryRequestOf(page, {ReportRangeText(start, end)}));
    case Reports::kIncomeVsExpenseDetail:
      return StartCashFlowDetail(page, SummaryRequestOf(page, {ReportRangeText(start, end)}));
    case Reports::kDateComparison:
      return StartDateComparison(page, SummaryRequestOf(page, ComparisonRanges(start, end)));
    case Reports::kTransactionHistory:
      return StartTransactionHistory(page, SummaryRequestOf(page, {ReportRangeText(start, end)}));
    case Reports::kAccountHistory: {
      const QList<qint64> ids = page.Filters().Accounts.CheckedIds();
      if (ids.isEmpty()) return false;
      const qint64 account = ids.first();
      const auto rows = Reporting::AccountHistoryRows(db, account, start, end);
      QString title = page.mReportName;
      if (title.isEmpty()) title = db.GenerateAccountOrCategoryName(account);
      Reporting::AccountDetail(false, templateText, rows, title, contextFor(page.DetailPreviewCC));
      page.DetailPreviewCC->setProperty(kCsvProperty, detailCsv(rows));
      return true;
    }
    case Reports::kBalanceSheet: {
      QString csv;
      const QStringList ranges{start.toString(Qt::ISODate) + u':' + end.toString(Qt::ISODate)};
      Reporting::NetWorth(false, templateText, page.Filters().Accounts.CheckedIds(), ranges,
                          page.mReportName, contextFor(page.SummaryPreviewCC), &csv);
      page.SummaryPreviewCC->setProperty(kCsvProperty, csv);
      return true;
    }
    default:
      Menus::ReportNotAvailable(page.ReportTypePopup->currentText());
      return false;
  }
}

}  // namespace

void InstallReportBuilders() {
  Reporting::SetTemplateFolder([] { return App::BundleResourcesFolder(); });
  ReportsPage::SetReportBuilder(buildReport);
}

QString ShownReportCSV(const ReportsPage& page, bool detail) {
  const ReportKit::PreviewCC* preview = detail ? page.DetailPreviewCC : page.SummaryPreviewCC;
  return preview ? preview->property(kCsvProperty).toString() : QString();
}

}  // namespace Program
