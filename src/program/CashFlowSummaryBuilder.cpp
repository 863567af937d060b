#include "program/CashFlowSummaryBuilder.h"

#include <QApplication>
#include <QPointer>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Host.h"
#include "platform/services/RuntimeException.h"
#include "ui/NameCaches.h"

namespace Program {

namespace {

// The property the page's CSV commands read the shown report's text from.
const char* const kCsvProperty = "ReportCSV";

struct WorkerSlot {
  QPointer<Reporting::CashFlowSummaryWorker> worker;
  Data::CWDatabase* database = nullptr;
};
WorkerSlot& slot() {
  static WorkerSlot s;
  return s;
}

// The wheel over the hidden page view, the message centred on the view.
void showBusy(ReportKit::PreviewCC& preview) {
  preview.ProgressWheel1->show();
  preview.ctlViewer->hide();
  preview.Label2->setText(Strings::kPleaseWaitThisMayTakeAMoment());
  QWidget& message = *preview.cvsMessage;
  const QWidget& viewer = *preview.ctlViewer;
  message.move(int(viewer.x() + (viewer.width() - message.width()) / 2.0),
               int((preview.height() - message.height()) / 2.0));
  message.show();
}

// The busy state ends with what went wrong in its place.
void showFailure(ReportKit::PreviewCC& preview, const QString& message) {
  preview.ProgressWheel1->hide();
  preview.Label2->setText(message);
  preview.cvsMessage->show();
}

void showResult(ReportsPage& page, const Reporting::SummaryResult& result) {
  ReportKit::PreviewCC* preview = page.SummaryPreviewCC;
  if (!preview) return;
  QString message;
  try {
    if (!app().MainDatabase || !app().ReportStagingDB)
      throw Platform::RuntimeException(QStringLiteral("The data file has closed."));
    Reporting::ReportContext context;
    context.staging = app().ReportStagingDB.get();
    context.data = app().MainDatabase.get();
    context.dark = app().IsBlackMode();
    context.baseDecimals = app().BaseDecimalPlaces;
    context.preview = preview;
    QString csv;
    Reporting::ShowCashFlowSummary(result.rows, result.request, context, false, &csv);
    preview->setProperty(kCsvProperty, csv);
    return;
  } catch (const Data::CWDatabaseException& e) {
    message = e.Message;  // already shown by the data layer
    showFailure(*preview, message);
    return;
  } catch (const Platform::RuntimeException& e) {
    message = e.Message;
  } catch (const ReportKit::TemplateError& e) {
    message = e.message();
  } catch (const std::exception& e) {
    message = QString::fromLocal8Bit(e.what());
  }
  preview->setProperty(kCsvProperty, QString());
  showFailure(*preview, message);
  Platform::host().ShowError(message, 0, QStringLiteral("Reporting.CashFlowReport"));
}

}  // namespace

QString ReportRangeText(const QDate& start, const QDate& end) {
  const QString from = start.isValid() ? start.toString(Qt::ISODate) : QStringLiteral("1800-01-01");
  return from + u':' + end.toString(Qt::ISODate);
}

Reporting::SummaryRequest SummaryRequestOf(ReportsPage& page, const QStringList& dateRanges) {
  ReportFilterState& f = page.Filters();
  Reporting::SummaryRequest r;
  r.dateRanges = dateRanges;
  r.subtotal = int(f.Subtotal.SelectedTag().value_or(Reports::kByCategory));
  r.accounts = f.Accounts.CheckedIds();
  r.payees = f.Payees.CheckedIds();
  r.categories = f.Categories.CheckedIds();
  // A transfer is filed under the other account: with transfers included, every account
  // stands among the categories.
  if (!f.ExcludeTransfers)
    for (const ReportFilterRow& row : f.Accounts.Rows())
      if (row.kind == ReportFilterRow::Kind::Item) r.categories.append(row.id);
  if (f.Tags.Enabled) {
    r.tagIds = f.Tags.CheckedIds();
    // <Blank> asks for the rows without a tag only as the first id.
    if (r.tagIds.removeAll(0) > 0) r.tagIds.prepend(0);
  }
  r.name = page.mReportName;
  return r;
}

Reporting::CashFlowSummaryWorker* CashFlowSummaryWorker() {
  WorkerSlot& s = slot();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return nullptr;
  if (s.worker && (s.database != db || s.worker->IsStopped())) {
    s.worker->deleteLater();
    s.worker = nullptr;
  }
  if (!s.worker) {
    s.worker = new Reporting::CashFlowSummaryWorker(*db, qApp);
    s.database = db;
    QObject::connect(s.worker, &Reporting::ReportWorker::ResultReady, s.worker,
                     [](QWidget* window, qint64, const QVariant& value) {
                       auto* page = qobject_cast<ReportsPage*>(window);
                       const auto result = value.value<Reporting::SummaryResultPtr>();
                       if (page && result) showResult(*page, *result);
                     });
    QObject::connect(s.worker, &Reporting::ReportWorker::Failed, s.worker,
                     [](QWidget* window, qint64, const QString& message) {
                       auto* page = qobject_cast<ReportsPage*>(window);
                       if (page && page->SummaryPreviewCC)
                         showFailure(*page->SummaryPreviewCC, message);
                     });
  }
  return s.worker;
}

bool StartCashFlowSummary(ReportsPage& page, const Reporting::SummaryRequest& request) {
  Reporting::CashFlowSummaryWorker* worker = CashFlowSummaryWorker();
  if (!worker || !page.SummaryPreviewCC) return false;
  // Names changed since the last report are read afresh.
  UI::ResetCachedItems();
  showBusy(*page.SummaryPreviewCC);
  return worker->Request(&page, QVariant::fromValue(request)) > 0;
}

}  // namespace Program
