// Writing invoices: the editor's save, the invoice logo, and recording a payment against an
// invoice through the transaction editor.
#pragma once

#include <QString>

#include "entities/invoices/Invoice.h"

namespace Invoices {

// Inserts the invoice (id -1; the new id is set on it) or updates its row, Items and Amount
// from its line items, PaidDate NULL unless paid. With writePayeeAddress (a new invoice, or
// its To address edited) the customer payee's Address becomes the invoice's, in the same
// transaction. Texts are stored trimmed. False, with nothing written, when the line amounts
// add up beyond the money type. A database failure rolls everything back and raises
// Data::CWDatabaseException after the wrapper has shown it.
bool SaveInvoice(Data::CWDatabase& db, Invoice& invoice, bool writePayeeAddress);

// The largest logo file taken, in bytes.
inline constexpr qint64 kMaxLogoBytes = 10'000'000;
// Stores the picture file as the invoice logo in the settings row, in one bound update. Only
// a file the image readers decode is taken. Answers the message for the user when the file
// is refused or unreadable (nothing changed then), empty once stored; a database failure
// raises as SaveInvoice does, the old logo kept.
QString SaveInvoiceLogo(Data::CWDatabase& db, const QString& path);
// The data file keeps no logo any more. A failure raises as SaveInvoice does.
void ClearInvoiceLogo(Data::CWDatabase& db);

// What recording a payment did to the invoice.
enum class PaymentOutcome {
  Cancelled,    // the editor recorded nothing
  Paid,         // the deposit covered the amount: PaidDate set
  Partial,      // a partial-payment line appended, Amount lowered
  NoDeposit,    // the entry was no deposit above 0: recorded, the invoice untouched
  NoInvoice,    // the invoice has gone: the entry recorded, nothing else
  Failed,       // a write failed (shown): nothing of it kept
};

// Opens the transaction editor in its invoice-payment mode and, when it records, updates the
// invoice; the entry and the invoice's change commit together or not at all. Amounts compare
// as money rounded to the base currency's decimals. Every main window then refreshes.
PaymentOutcome RecordInvoicePayment(Data::CWDatabase& db, qint64 invoiceId);

// The invoice changes a payment of that amount on that day makes (pure): a paid invoice, or
// the partial-payment line and the lower amount. Decimals are the base currency's.
struct PaymentChange {
  bool paid = false;
  QString items;
  Currency amount;
};
PaymentChange ApplyPayment(const QString& itemsText, Currency invoiceAmount, Currency deposit,
                           const QDate& date, int decimals);

// The amount rounded half away from zero to that many decimals (0 to 4).
Currency RoundToDecimals(Currency value, int decimals);

}  // namespace Invoices
