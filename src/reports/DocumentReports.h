// The reports of the reconcile window and the invoices page: a reconciliation in progress with
// its totals, and one invoice with its lines, paid mark and logo.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "reports/ReportPipeline.h"
#include "ui/register/RegisterRows.h"

namespace Reporting {

// The reconcile window's totals as it shows them.
struct ReconcileTotals {
  QString clearedBalance, targetBalance, difference, clearedDeposits, clearedWithdrawals;
  QString statementDate;  // the statement's end date as shown
};

// The reconciliation of the rows (in their order); a row with a status other than 0 is ticked.
std::shared_ptr<ReportKit::DBWrapper> ReconcileReportPrint(
    bool outputOnly, QString& templateText, const std::vector<Register::RegisterRow>& rows,
    const ReconcileTotals& totals, const ReportContext& context);

// One item line of an invoice's item text.
struct InvoiceLine {
  int sortOrder;
  QString product, description;
  double quantity, rate, amount;
};
// The lines of an item text: one per text line with at least five tab-separated fields (the
// rest ignored); positions count every line, so skipped lines leave gaps.
std::vector<InvoiceLine> InvoiceLines(const QString& items);

// The invoice into the context's preview (always loaded when one is named). False when the
// file has no such invoice: the preview is then emptied, so nothing of another invoice is
// printed or sent in its place.
bool InvoiceReport(qint64 invoiceId, const ReportContext& context);

// The name under which the invoice's logo is offered to the report (never written to disk).
inline QString InvoiceLogoImageName() { return QStringLiteral("Invoice Logo"); }

}  // namespace Reporting
