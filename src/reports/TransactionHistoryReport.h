// The transaction history: every entry of the cash flow of a period, one row per transaction
// or split line, in date order with a running balance over all of them, staged into
// TransactionHistory, its template patched, the preview loaded and the CSV text made. The rows
// are computed on any connection (a report worker's snapshot); staging, template and preview
// belong to the main thread.
#pragma once

#include "platform/currency/Currency.h"
#include "reports/CashFlowSummary.h"

namespace Reporting {

// One row of TransactionHistory, in its column order (Debit and Credit stay NULL).
struct HistoryRow {
  QString transactionId, dateValue, dateDisplay, num, payee, category, tags, memo, amount;
  double amountValue = 0;
  QString balance, c, account;
};

struct HistoryRows {
  QString period;
  std::vector<HistoryRow> rows;  // by date, same-day rows in the engine's order
  Platform::Currency closingBalance;
};
// The request's fields as the summary's (the title is the history's). Raises as the engine does.
HistoryRows TransactionHistoryRows(Data::CWDatabase& db, const SummaryRequest& request,
                                   const std::function<bool()>& cancelled = {});

QString PatchHistoryTemplate(const QString& templateText, const QString& period,
                             const QString& title, qint64 baseDecimals, const QString& basePrefix,
                             const QString& baseSuffix, bool dark);

// Heading "Date,#,Payee,Memo,Category,Tag,Amount,Total,C,Account" and one line per staged row.
QString HistoryCSV(Platform::SQLiteDatabase& staging);

HandOver ShowTransactionHistory(const HistoryRows& rows, const SummaryRequest& request,
                                const ReportContext& context, bool outputOnly, QString* csv);
HandOver TransactionHistoryReport(const SummaryRequest& request, const ReportContext& context,
                                  bool outputOnly, QString* csv);

using HistoryResult = RequestResult<HistoryRows>;
using HistoryResultPtr = std::shared_ptr<const HistoryResult>;
using TransactionHistoryWorker = SummaryRequestWorker<HistoryRows, &TransactionHistoryRows>;

}  // namespace Reporting

Q_DECLARE_METATYPE(Reporting::HistoryResultPtr)
