// An invoice as one value: the row of Invoices, its line items read from and written to the
// Items text. The codec is pure; the editor's grid, payment recording and the printable
// invoice all go through it, so they agree on the format.
#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Invoices {

using Platform::Currency;

struct LineItem {
  QString product;
  QString description;
  Currency quantity;
  Currency rate;
  Currency amount;
  bool operator==(const LineItem&) const = default;
};

struct Invoice {
  qint64 id = -1;  // -1 until inserted
  QString name;
  QString address;
  qint64 payeeId = 0;
  QString payeeAddress;
  QString number;
  QDate invoiceDate;
  QDate dueDate;
  QDate paidDate;  // invalid: unpaid
  QList<LineItem> items;
  Currency amount;
  QString message;
  bool paid() const { return paidDate.isValid(); }
};

// One row of the editor's grid as its cells show it.
struct GridRow {
  QString product;
  QString description;
  QString quantity;
  QString rate;
  QString amount;
};

// Plain C-locale decimal text: "-" for negatives, "." as the point, up to four decimals with
// trailing zeros dropped, no grouping ("300", "0.1", "-40.25").
QString NumberText(Currency value);
// Number text back to the money type, fifth and further decimals rounded half away from zero;
// nothing for anything else.
std::optional<Currency> ReadNumberText(const QString& text);

// The number "Next invoice #" proposes: one more than the largest stored number that is a
// whole number above 0 (blanks around it and leading zeros allowed, so "0042" is 42); "1001"
// when there is none.
QString NextInvoiceNumber(const QStringList& numbers);

// A line's amount: quantity times price, rounded half away from zero to the decimals (0 to
// 4); nothing when it leaves the money type.
std::optional<Currency> LineAmount(Currency quantity, Currency price, int decimals);

// A cell's text made safe for the Items line: TAB, CR and LF become blanks, then trimmed.
QString CleanCell(const QString& text);

// The stored text of line items: one line each, five TAB-separated fields, each line ended
// by LF.
QString EncodeItems(const QList<LineItem>& items);
// Lines with fewer than five fields are skipped, fields past the fifth ignored; CR LF, CR
// and LF all end a line. A number field that is not number text reads as 0.
QList<LineItem> DecodeItems(const QString& text);

// The grid's rows as line items: rows whose product or description is blank are left out;
// number cells are read in the locale's form (grouping allowed), an empty cell as 0.
QList<LineItem> ItemsFromGrid(const QList<GridRow>& rows, const QLocale& locale);
// The sum of the line amounts, in the money type; nothing when it leaves the type's range.
std::optional<Currency> ItemsTotal(const QList<LineItem>& items);

// The line a partial payment appends: "Partial payment", the date as yyyy-MM-dd, 1, and the
// payment negated twice.
LineItem PartialPaymentLine(const QDate& date, Currency payment);
// Items after a partial payment: the old text, an empty line, then the payment's line.
QString AppendPartialPayment(const QString& itemsText, const QDate& date, Currency payment);

// The invoice of that id; nothing when it has no row. A failing read raises
// Data::CWDatabaseException after the wrapper has shown it.
std::optional<Invoice> ReadInvoice(Data::CWDatabase& db, qint64 id);

}  // namespace Invoices
