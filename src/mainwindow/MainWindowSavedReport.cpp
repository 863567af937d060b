// Entering the reports page with a saved report: its type, subtotal, period and dates, its
// filters and budget are put back, and the report is generated.
#include <QComboBox>
#include <optional>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SavedReportApply.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/prompts/Prompts.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// Selects the first row carrying the tag (the built-in types come before the saved reports);
// with no such row the chooser is left without a selection.
bool selectTag(QComboBox* popup, qint64 tag) {
  for (int i = 0; i < popup->count(); ++i) {
    const QVariant data = popup->itemData(i);
    if (data.isValid() && data.toLongLong() == tag) {
      popup->setCurrentIndex(i);
      return true;
    }
  }
  popup->setCurrentIndex(-1);
  return false;
}

}  // namespace

bool MainWindow::ApplySavedReport(qint64 reportId) {
  Data::CWDatabase* db = app().MainDatabase.get();
  auto rs =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM SavedReports WHERE ID = ?"), {reportId});
  // A saved report deleted while its entry stayed in the history: nothing to apply.
  if (!rs || rs->RecordCount() == 0) return false;
  auto text = [&rs](const char* column) { return rs->Field(QLatin1String(column)).StringValue(); };
  const qint64 type = rs->Field(QStringLiteral("Type")).IntegerValue();
  const qint64 period = text("Period").toLongLong();
  ReportsPage* page = reportsPage();
  ReportFilterState& filters = page->Filters();

  selectTag(page->ReportTypePopup, type);
  // A subtotal the type does not offer (a chart by tag) falls back to the first kind, and the
  // user is told so rather than shown another report without a word.
  const bool subtotalOffered =
      filters.Subtotal.SelectTag(rs->Field(QStringLiteral("Subtotal")).IntegerValue());
  page->mNoCustomDateRangePopup = true;
  selectTag(page->ReportPeriodPopup, type == Reports::kBalanceSheet && period == 0 ? 9 : period);
  page->mNoCustomDateRangePopup = false;

  // A custom period needs its stored dates: without them, or with an end before the start,
  // the report would cover a period the user never chose.
  std::optional<QString> datesFault;
  const auto storedRange = [&](const char* column) {
    const auto range = SavedReportApply::StoredRange(text(column));
    if (!range && !datesFault) datesFault = Strings::kThisSavedReportHasNoDatesForItsPeriod();
    if (range && range->second < range->first && !datesFault)
      datesFault = Strings::kEndDateCantBeBeforeStartDate();
    return datesFault ? std::nullopt : range;
  };
  if (period == 6 || period == 10 || period == 12) {
    if (const auto range = storedRange("CustomDateRange")) {
      page->mCustomStart = range->first;
      page->mCustomEnd = range->second;
    }
  }
  if (period == 12) {
    if (const auto range = storedRange("CustomDateRange2")) {
      page->mCustomStart2 = range->first;
      page->mCustomEnd2 = range->second;
    }
  }
  SavedReportApply::ApplySelection(filters.Accounts, text("Accounts"));
  SavedReportApply::ApplySelection(filters.Categories, text("Categories"),
                                   [db](qint64 id) { return db->IsTaxRelatedCategory(id); });
  SavedReportApply::ApplySelection(filters.Payees, text("Payees"));
  if (!text("Tags").isEmpty()) SavedReportApply::ApplySelection(filters.Tags, text("Tags"));
  filters.ExcludeTransfers = rs->Field(QStringLiteral("ExcludeTransfers")).BooleanValue();
  if (page->SelectedReportType() == Reports::kBudgetReport)
    filters.Budget.SelectTag(rs->Field(QStringLiteral("BudgetID")).IntegerValue());

  if (datesFault) {
    Platform::msgBox(*datesFault);
    return true;
  }
  if (!subtotalOffered) Platform::msgBox(Strings::kThisSavedReportsSubtotalIsNotOffered());
  // Whichever way the saved report was chosen, its report carries its name.
  page->mReportName = text("Name");
  page->mDontResetReportName = true;
  page->btnGenerateReport->Push();
  page->mDontResetReportName = false;
  return true;
}
