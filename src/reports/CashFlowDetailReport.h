// The income and expense detail: every transaction and split line behind the cash-flow totals
// of a period, grouped by category, parent category, payee or tag, with the income and expense
// totals of the engine, staged into CashFlowDetail, its template patched, the preview loaded and
// the CSV text made. The rows are computed on any connection (a report worker's snapshot);
// staging, template and preview belong to the main thread.
#pragma once

#include "platform/currency/Currency.h"
#include "reports/CashFlowSummary.h"

namespace ReportKit {
class DataTable;
}

namespace Reporting {

// One row of CashFlowDetail, in its column order (DisplayAmount stays NULL).
struct DetailRow {
  QString dateValue, dateDisplay, type, categorySort, category, subCategory;
  std::optional<double> income, expense;
  double amount = 0;
  QString payee, memo, transactionId, accountName, checkNumber;
};

// The group key of the two total rows, after every name.
inline QString DetailSummarySortKey() { return QStringLiteral("zzzzzzzzzz"); }

// The period the detail covers: the earliest start to the latest end of the ranges; empty
// without ranges.
QString DetailPeriod(const QStringList& dateRanges);

struct DetailRows {
  QString period;
  std::vector<DetailRow> rows;  // the transaction rows, then by category or parent the totals
  Platform::Currency income, expense;
};
// The request's fields as the summary's (the title is the detail's). Raises as the engine does.
DetailRows CashFlowDetailRows(Data::CWDatabase& db, const SummaryRequest& request,
                              const std::function<bool()>& cancelled = {});

// The template text patched for the grouping, period, title, base currency and appearance.
QString PatchDetailTemplate(const QString& templateText, int subtotal, const QString& period,
                            const QString& title, qint64 baseDecimals, const QString& basePrefix,
                            const QString& baseSuffix, bool dark);
// Hides the parent column except by parent category.
void HideDetailBands(QJsonObject& root, int subtotal);

// The CSV text of the staged detail: the heading of the grouping, one line per transaction row
// (by date within its group) and, by parent category, a subtotal line after each group; each
// amount as the report shows it with the base currency's decimals.
QString DetailCSV(Platform::SQLiteDatabase& staging, int subtotal, qint64 decimals);
// The same text from the rows before they are staged.
QString DetailCSV(const DetailRows& rows, int subtotal, qint64 decimals);

// The rows written to the staging table CashFlowDetail, in the order the template lists them.
void StageCashFlowDetail(const DetailRows& rows, Platform::SQLiteDatabase* staging);
// The template's query of the staged rows, and its result made from the rows in memory: cell
// for cell what the kit reads back from StageCashFlowDetail's table.
QString DetailQuerySQL();
std::shared_ptr<ReportKit::DataTable> DetailTable(const DetailRows& rows);

HandOver ShowCashFlowDetail(const DetailRows& rows, const SummaryRequest& request,
                            const ReportContext& context, bool outputOnly, QString* csv);
HandOver CashFlowDetailReport(const SummaryRequest& request, const ReportContext& context,
                              bool outputOnly, QString* csv);

using DetailResult = RequestResult<DetailRows>;
using DetailResultPtr = std::shared_ptr<const DetailResult>;
using CashFlowDetailWorker = SummaryRequestWorker<DetailRows, &CashFlowDetailRows>;

}  // namespace Reporting

Q_DECLARE_METATYPE(Reporting::DetailResultPtr)
