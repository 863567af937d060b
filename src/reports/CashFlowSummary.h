// The income and expense summary: per date range one cash-flow call, its rows by category,
// parent category, payee or tag with their total rows, staged into CashFlowSummary, the template
// patched for the grouping and the appearance, the preview loaded and the CSV text made. The
// rows are computed on any connection (a report worker's snapshot); staging, template and
// preview belong to the main thread.
#pragma once

#include <QMetaType>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/currency/Currency.h"
#include "reports/ReportPipeline.h"
#include "reports/ReportWorker.h"

namespace Reporting {

// Which of the entries the engine counts a report takes: a summary row of a key without an
// income or expense kind of its own (no category, a transfer) stands for one side only.
enum class EntrySide { Both, Income, Expense };

struct SummaryRequest {
  QStringList dateRanges;  // "start:end", SQL dates
  int subtotal = 0;        // 0 category, 1 parent category, 2 payee, 3 tag
  QList<qint64> accounts;
  QList<qint64> payees;
  QList<qint64> categories;
  bool taxRelated = false;
  QString name;  // the title; empty for the default
  QList<qint64> tagIds;
  EntrySide side = EntrySide::Both;
};

// The drill-down field that names a row's side, after the range (and a tag row's tag).
QString SideField(bool expense);
// The side a drill-down field names; none for any other text.
std::optional<EntrySide> SideOfField(const QString& field);

// One row of CashFlowSummary, in its column order.
struct SummaryRow {
  QString dateValue, dateDisplay, type, category, subCategory;
  std::optional<double> income, expense;
  double amount = 0;
  // "id;range" (tag rows "category;range;tag"), a key without a kind of its own followed by
  // ";" and its row's side; -1 on total rows, null where unused.
  QVariant categoryId, subCategoryId, payeeId;
};

// The rows of every range in the order they are staged. Raises Data::CWDatabaseException on a
// failing query and Platform::RuntimeException on a range text without ":". `cancelled` is
// asked between ranges.
std::vector<SummaryRow> SummaryRows(Data::CWDatabase& db, const SummaryRequest& request,
                                    const std::function<bool()>& cancelled = {});

// The template text patched for the grouping, title, base currency and appearance, before it
// is cleaned up and parsed.
QString PatchSummaryTemplate(const QString& templateText, int subtotal, const QString& title,
                             qint64 baseDecimals, const QString& basePrefix,
                             const QString& baseSuffix, bool dark);
// The bands and the parent column that the grouping does not show, hidden. Raises
// ReportKit::TemplateError where the template lacks them (not in parent mode, which shows all).
void HideSummaryBands(QJsonObject& root, int subtotal);

// A number as a plain decimal for CSV text: no grouping, no exponent, no trailing zeros.
QString PlainNumber(double v);
// A CSV subtotal summed with Currency::saturatingAdd: its plain number, or the text saying it
// is beyond the money type.
QString CsvTotalText(Platform::Currency sum);

// A figure as the report shows it with the base currency's decimals (rounded the report's way),
// written plainly for CSV text: a point, no grouping, no trailing zeros.
QString ShownPlainNumber(double v, qint64 decimals);
QString CsvTotalText(Platform::Currency sum, qint64 decimals);

// The CSV text of the staged summary: the heading of the grouping, one line per row in report
// order and, by parent category, a subtotal line after each category of a range; each amount
// as the report shows it with the decimals.
QString SummaryCSV(Platform::SQLiteDatabase& staging, int subtotal, qint64 decimals);

// Stages the rows, patches the template and hands it over (the preview loaded unless
// outputOnly). `csv` receives the CSV text. The title is the request's name or the default.
HandOver ShowCashFlowSummary(const std::vector<SummaryRow>& rows, const SummaryRequest& request,
                             const ReportContext& context, bool outputOnly, QString* csv);

// Rows and hand-over in one go on the context's data file (print, PDF and tests).
HandOver CashFlowSummary(const SummaryRequest& request, const ReportContext& context,
                         bool outputOnly, QString* csv);

// What a worker of the cash flow's reports hands back: the request with the rows made of it.
template <typename Rows>
struct RequestResult {
  SummaryRequest request;
  Rows rows;
};

// The worker of one of the cash flow's reports: a request is a SummaryRequest, a result a
// std::shared_ptr<const RequestResult<Rows>> holding the rows `read` made of it on the
// worker's snapshot.
template <typename Rows,
          Rows (*read)(Data::CWDatabase&, const SummaryRequest&, const std::function<bool()>&)>
class SummaryRequestWorker : public ReportWorker {
 public:
  using ReportWorker::ReportWorker;
  using Result = RequestResult<Rows>;

 protected:
  QVariant Compute(Data::CWDatabase& snapshot, const QVariant& request) override {
    auto result = std::make_shared<Result>();
    result->request = request.value<SummaryRequest>();
    result->rows = read(snapshot, result->request, [this] { return this->Cancelled(); });
    return QVariant::fromValue(std::shared_ptr<const Result>(std::move(result)));
  }
};

using SummaryResult = RequestResult<std::vector<SummaryRow>>;
using SummaryResultPtr = std::shared_ptr<const SummaryResult>;
using CashFlowSummaryWorker = SummaryRequestWorker<std::vector<SummaryRow>, &SummaryRows>;

}  // namespace Reporting

Q_DECLARE_METATYPE(Reporting::SummaryRequest)
Q_DECLARE_METATYPE(Reporting::SummaryResultPtr)
