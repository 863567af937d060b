/*
 * Runs four reports on workers and puts their rows into the reports page's two previews. A Start
 * function marks the preview busy, sends the request to its worker and stores a key of worker and
 * request id on the preview. When the worker signals a result or a failure, that key decides
 * whether it may still be shown. The summary and the comparison share the summary preview, the
 * detail and the history share the detail preview. Each finished report also leaves its CSV text,
 * or a function that makes it, as a property of the preview, where ShownCSV finds it.
 */
#include "program/CashFlowSummaryBuilder.h"

#include <QApplication>
#include <QPointer>
#include <optional>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Host.h"
#include "platform/services/RuntimeException.h"
#include "reports/CashFlowDetailReport.h"
#include "reports/ComparisonReport.h"
#include "reports/TransactionHistoryReport.h"
#include "ui/NameCaches.h"

namespace Program {

namespace {

// The property the page's CSV commands read the shown report's text from: a QString, or a
// LazyCsvPtr whose text is made on first use.
const char* const kCsvProperty = "ReportCSV";

// Held through a shared pointer because property() returns a copy of the stored value: text made
// through one copy is then there for the next reader too.
struct LazyCsv {
  // Runs at most once with success and is then cleared. An empty function gives an empty text.
  std::function<QString()> make;
  // Unset means not made yet. An empty string counts as made, so a report without text does not
  // run its maker again.
  std::optional<QString> text;
};
using LazyCsvPtr = std::shared_ptr<LazyCsv>;

}  // namespace
}  // namespace Program

// Stands outside the namespace because the macro specialises a template of Qt's own, and before
// the first use of the type in a QVariant.
Q_DECLARE_METATYPE(Program::LazyCsvPtr)

namespace Program {

void SetShownCSV(ReportKit::PreviewCC& preview, const QString& text) {
  // Replaces whichever form was stored before, so a maker left by the previous report is dropped
  // with the rows it held.
  preview.setProperty(kCsvProperty, text);
}

void SetShownCSV(ReportKit::PreviewCC& preview, std::function<QString()> make) {
  auto lazy = std::make_shared<LazyCsv>();
  lazy->make = std::move(make);
  preview.setProperty(kCsvProperty, QVariant::fromValue(LazyCsvPtr(std::move(lazy))));
}

QString ShownCSV(const ReportKit::PreviewCC& preview) {
  const QVariant value = preview.property(kCsvProperty);
  // The stored type tells the two forms apart. A preview that never had a report has an invalid
  // value, which falls through to toString() and gives an empty string.
  if (value.metaType() == QMetaType::fromType<LazyCsvPtr>()) {
    const LazyCsvPtr lazy = value.value<LazyCsvPtr>();
    if (!lazy) return QString();
    if (!lazy->text) {
      // If the maker throws, the text stays unset and the maker is kept, so the next call tries
      // again.
      lazy->text = lazy->make ? lazy->make() : QString();
      lazy->make = nullptr;  // the rows it held go
    }
    return *lazy->text;
  }
  return value.toString();
}

namespace {
// The request a preview waits for: two reports share each preview, and only the one asked for
// last may fill it, whichever worker ends first.
const char* const kWantedProperty = "cwWantedReport";

// The worker's address is part of the key, so equal ids from two workers sharing a preview still
// differ: id 7 gives "4096:7" for one and "8192:7" for the other.
QString requestKey(const QObject* worker, qint64 id) {
  return QString::number(quintptr(worker)) + u':' + QString::number(id);
}
// A preview nothing was asked of holds an empty string, which equals no key, since a key contains
// at least the colon.
bool wanted(const ReportKit::PreviewCC* preview, const QObject* worker, qint64 id) {
  return preview && preview->property(kWantedProperty).toString() == requestKey(worker, id);
}

// Keeps one worker of a kind between reports and replaces it when the open file changes.
template <typename Worker>
struct WorkerSlot {
  // Turns null by itself when the worker is deleted elsewhere, for instance along with its parent,
  // so get() makes a new one instead of using a dangling pointer.
  QPointer<Worker> worker;
  // The file the worker was made for. It is only compared by address here, never read through.
  Data::CWDatabase* database = nullptr;

  // The worker of the open file: a new one for another file or once the old one stopped.
  Worker* get(bool* made) {
    *made = false;
    Data::CWDatabase* db = app().MainDatabase.get();
    if (!db) return nullptr;
    if (worker && (database != db || worker->IsStopped())) {
      // Deletion waits for the event loop, so a signal of the old worker that is being handled now
      // can return first.
      worker->deleteLater();
      worker = nullptr;
    }
    if (!worker) {
      // The application object owns the worker. The made flag tells the caller to connect its
      // signals exactly once; connecting on every call would show a result several times.
      worker = new Worker(*db, qApp);
      database = db;
      *made = true;
    }
    return worker;
  }
};
WorkerSlot<Reporting::CashFlowSummaryWorker>& summarySlot() {
  static WorkerSlot<Reporting::CashFlowSummaryWorker> s;
  return s;
}
WorkerSlot<Reporting::CashFlowDetailWorker>& detailSlot() {
  static WorkerSlot<Reporting::CashFlowDetailWorker> s;
  return s;
}
WorkerSlot<Reporting::DateComparisonWorker>& comparisonSlot() {
  static WorkerSlot<Reporting::DateComparisonWorker> s;
  return s;
}
WorkerSlot<Reporting::TransactionHistoryWorker>& historySlot() {
  static WorkerSlot<Reporting::TransactionHistoryWorker> s;
  return s;
}

// The page view hidden, the message centred with the wheel just above it.
void showBusy(ReportKit::PreviewCC& preview) {
  preview.ctlViewer->hide();
  preview.Label2->setText(Strings::kPleaseWaitThisMayTakeAMoment());
  preview.PlaceBusyIndicator();
  preview.ProgressWheel1->show();
  preview.cvsMessage->show();
}

// The busy state ends with what went wrong in its place.
void showFailure(ReportKit::PreviewCC& preview, const QString& message) {
  preview.ProgressWheel1->hide();
  preview.Label2->setText(message);
  preview.cvsMessage->show();
}

// A file can close between the request and its result, so both databases are checked again here.
// The exception is meant for showResult, which turns it into the preview's message.
Reporting::ReportContext contextFor(ReportKit::PreviewCC* preview) {
  if (!app().MainDatabase || !app().ReportStaging())
    throw Platform::RuntimeException(QStringLiteral("The data file has closed."));
  Reporting::ReportContext context;
  context.staging = app().ReportStaging();
  context.data = app().MainDatabase.get();
  context.dark = app().IsBlackMode();
  context.baseDecimals = app().BaseDecimalPlaces;
  context.preview = preview;
  return context;
}

// Shows the finished report in the preview and keeps its CSV text (or the maker of it); a
// failure ends its busy state with the message.
void showResult(ReportKit::PreviewCC* preview,
                const std::function<void(const Reporting::ReportContext&)>& show) {
  if (!preview) return;
  QString message;
  try {
    // The context is built inside the try, so a closed file ends the busy state like any other
    // failure.
    show(contextFor(preview));
    return;
  } catch (const Data::CWDatabaseException& e) {
    showFailure(*preview, e.Message);  // already shown by the data layer
    return;
  } catch (const Platform::RuntimeException& e) {
    message = e.Message;
  } catch (const ReportKit::TemplateError& e) {
    message = e.message();
  } catch (const std::exception& e) {
    message = QString::fromLocal8Bit(e.what());
  }
  // ShownCSV now gives an empty string, so the CSV commands do not hand out the earlier report's
  // text beside this message.
  preview->setProperty(kCsvProperty, QString());
  showFailure(*preview, message);
  Platform::host().ShowError(message, 0, QStringLiteral("Reporting.ReportWorker"));
}

// The summary and the history read their text back from the staged table, which the next
// report replaces: theirs is made at once.
void showSummary(ReportsPage& page, const Reporting::SummaryResult& result) {
  // The function runs before showResult returns, so it may hold the result by reference.
  showResult(page.SummaryPreviewCC, [&](const Reporting::ReportContext& context) {
    QString csv;
    Reporting::ShowCashFlowSummary(result.rows, result.request, context, false, &csv);
    SetShownCSV(*context.preview, csv);
  });
}

void showDetail(ReportsPage& page, const Reporting::DetailResultPtr& result) {
  showResult(page.DetailPreviewCC, [&](const Reporting::ReportContext& context) {
    Reporting::ShowCashFlowDetail(result->rows, result->request, context, false, nullptr);
    // This maker runs long after the call, so it owns a share of the result, which keeps the rows
    // alive until the text is made. The decimals are copied because the context is gone by then.
    SetShownCSV(*context.preview, [result, decimals = context.baseDecimals] {
      return Reporting::DetailCSV(result->rows, result->request.subtotal, decimals);
    });
  });
}

void showHistory(ReportsPage& page, const Reporting::HistoryResult& result) {
  showResult(page.DetailPreviewCC, [&](const Reporting::ReportContext& context) {
    QString csv;
    Reporting::ShowTransactionHistory(result.rows, result.request, context, false, &csv);
    SetShownCSV(*context.preview, csv);
  });
}

void showComparison(ReportsPage& page, const Reporting::ComparisonResultPtr& result) {
  showResult(page.SummaryPreviewCC, [&](const Reporting::ReportContext& context) {
    Reporting::ShowDateComparison(result->rows, result->request, context, false, nullptr);
    // Holds the shared result for the same reason as the detail's maker.
    SetShownCSV(*context.preview, [result] { return Reporting::ComparisonCSV(result->rows); });
  });
}

// Takes a pointer to the page's member, not a preview, because one worker serves every reports
// page: the preview is looked up on the window that sent the request. With the worker as context
// object the connection ends when the worker does.
void connectFailure(Reporting::ReportWorker* worker, ReportKit::PreviewCC* ReportsPage::*preview) {
  QObject::connect(worker, &Reporting::ReportWorker::Failed, worker,
                   [worker, preview](QWidget* window, qint64 id, const QString& message) {
                     auto* page = qobject_cast<ReportsPage*>(window);
                     // A failure of a request that has since been replaced is dropped, so it
                     // cannot cover the newer report.
                     if (page && wanted(page->*preview, worker, id))
                       showFailure(*(page->*preview), message);
                   });
}

}  // namespace

// From 2024-01-15 to 2024-03-10 the ranges are 2024-03-01:2024-03-10, 2024-02-01:2024-02-29 and
// 2024-01-15:2024-01-31.
QStringList ComparisonRanges(const QDate& start, const QDate& end) {
  QStringList out;
  // The empty list makes start() refuse the report.
  if (!end.isValid()) return out;
  // Calendar months, the last first, cut to the period at both ends.
  QDate month(end.year(), end.month(), 1);
  while (out.size() < 12) {
    const QDate from = start.isValid() && start > month ? start : month;
    // One month on and one day back is the month's last day. The end date cuts only the first
    // range made, as later ones lie in earlier months.
    out << ReportRangeText(from, std::min(end, month.addMonths(1).addDays(-1)));
    if (!start.isValid() || month <= start) break;
    month = month.addMonths(-1);
  }
  return out;
}

// The dates are written year first, as in 2024-01-15:2024-01-31.
QString ReportRangeText(const QDate& start, const QDate& end) {
  const QString from = start.isValid() ? start.toString(Qt::ISODate) : QStringLiteral("1800-01-01");
  return from + u':' + end.toString(Qt::ISODate);
}

Reporting::SummaryRequest SummaryRequestOf(const Reporting::ReportRequest& request,
                                           const QStringList& dateRanges) {
  Reporting::SummaryRequest r;
  r.dateRanges = dateRanges;
  r.subtotal = int(request.subtotal);
  r.accounts = request.accounts;
  r.payees = request.payees;
  // A transfer is filed under the other account, so the account rows of the category list
  // stand for transfers; the filtered list is without them when transfers are left out.
  r.categories = request.filteredCategories;
  // With the next step {5, 0, 7, 0} becomes {0, 5, 7}: repeated zeros shrink to one and the other
  // ids keep their order.
  r.tagIds = request.tagIds;
  // <Blank> asks for the rows without a tag only as the first id.
  if (r.tagIds.removeAll(0) > 0) r.tagIds.prepend(0);
  r.name = request.name;
  return r;
}

// Null when no file is open; made is false then, so nothing is connected to a null worker.
Reporting::CashFlowSummaryWorker* CashFlowSummaryWorker() {
  bool made = false;
  Reporting::CashFlowSummaryWorker* worker = summarySlot().get(&made);
  if (made) {
    QObject::connect(worker, &Reporting::ReportWorker::ResultReady, worker,
                     [worker](QWidget* window, qint64 id, const QVariant& value) {
                       auto* page = qobject_cast<ReportsPage*>(window);
                       const auto result = value.value<Reporting::SummaryResultPtr>();
                       // A value of another type gives a null result, and a window that is no
                       // reports page a null page; both are ignored.
                       if (page && result && wanted(page->SummaryPreviewCC, worker, id))
                         showSummary(*page, *result);
                     });
    connectFailure(worker, &ReportsPage::SummaryPreviewCC);
  }
  return worker;
}

Reporting::CashFlowDetailWorker* CashFlowDetailWorker() {
  bool made = false;
  Reporting::CashFlowDetailWorker* worker = detailSlot().get(&made);
  if (made) {
    QObject::connect(worker, &Reporting::ReportWorker::ResultReady, worker,
                     [worker](QWidget* window, qint64 id, const QVariant& value) {
                       auto* page = qobject_cast<ReportsPage*>(window);
                       // Passed on as the shared pointer, since the CSV maker has to keep the
                       // rows.
                       const auto result = value.value<Reporting::DetailResultPtr>();
                       if (page && result && wanted(page->DetailPreviewCC, worker, id))
                         showDetail(*page, result);
                     });
    connectFailure(worker, &ReportsPage::DetailPreviewCC);
  }
  return worker;
}

Reporting::TransactionHistoryWorker* TransactionHistoryWorker() {
  bool made = false;
  Reporting::TransactionHistoryWorker* worker = historySlot().get(&made);
  if (made) {
    QObject::connect(worker, &Reporting::ReportWorker::ResultReady, worker,
                     [worker](QWidget* window, qint64 id, const QVariant& value) {
                       auto* page = qobject_cast<ReportsPage*>(window);
                       // Passed on by reference, since the history's text is read before the
                       // handler returns.
                       const auto result = value.value<Reporting::HistoryResultPtr>();
                       if (page && result && wanted(page->DetailPreviewCC, worker, id))
                         showHistory(*page, *result);
                     });
    connectFailure(worker, &ReportsPage::DetailPreviewCC);
  }
  return worker;
}

Reporting::DateComparisonWorker* DateComparisonWorker() {
  bool made = false;
  Reporting::DateComparisonWorker* worker = comparisonSlot().get(&made);
  if (made) {
    QObject::connect(worker, &Reporting::ReportWorker::ResultReady, worker,
                     [worker](QWidget* window, qint64 id, const QVariant& value) {
                       auto* page = qobject_cast<ReportsPage*>(window);
                       const auto result = value.value<Reporting::ComparisonResultPtr>();
                       if (page && result && wanted(page->SummaryPreviewCC, worker, id))
                         showComparison(*page, result);
                     });
    connectFailure(worker, &ReportsPage::SummaryPreviewCC);
  }
  return worker;
}

namespace {

bool start(ReportKit::PreviewCC* preview, Reporting::ReportWorker* worker, ReportsPage& page,
           const Reporting::SummaryRequest& request) {
  // Refuses before the preview is touched, so the report on screen stays.
  if (!worker || !preview || request.dateRanges.isEmpty()) return false;
  // Names changed since the last report are read afresh.
  UI::ResetCachedItems();
  showBusy(*preview);
  const qint64 id = worker->Request(&page, QVariant::fromValue(request));
  // The id is known only once Request returns. Writing the key replaces the previous one, so
  // results of older requests, from either worker of this preview, no longer match.
  preview->setProperty(kWantedProperty, requestKey(worker, id));
  return id > 0;
}

}  // namespace

bool StartCashFlowSummary(ReportsPage& page, const Reporting::SummaryRequest& request) {
  page.mSummaryShown = request;
  // The comparison fills the same preview, so this flag tells which of the two reports the
  // remembered request belongs to.
  page.mSummaryShownIsComparison = false;
  return start(page.SummaryPreviewCC, CashFlowSummaryWorker(), page, request);
}

bool StartCashFlowDetail(ReportsPage& page, const Reporting::SummaryRequest& request) {
  // Leaves mSummaryShown alone, because the summary preview keeps its report while the detail
  // runs.
  return start(page.DetailPreviewCC, CashFlowDetailWorker(), page, request);
}

bool StartTransactionHistory(ReportsPage& page, const Reporting::SummaryRequest& request) {
  return start(page.DetailPreviewCC, TransactionHistoryWorker(), page, request);
}

bool StartDateComparison(ReportsPage& page, const Reporting::SummaryRequest& request) {
  page.mSummaryShown = request;
  // Marks the remembered request as a comparison, the counterpart of StartCashFlowSummary.
  page.mSummaryShownIsComparison = true;
  return start(page.SummaryPreviewCC, DateComparisonWorker(), page, request);
}

}  // namespace Program
