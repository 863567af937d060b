// The invoices page's data, read once per fill and kept as values: every invoice with its
// customer, amount, due and paid dates and due state, the due figures of the status bar and the
// badge, the status texts and the list's order. Nothing here touches a widget, so all of it is
// tested headless; the due texts are the reminders page's own.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace InvoicePane {

// One invoice as the page shows it.
struct InvoiceRow {
  qint64 id = -1;
  qint64 payeeId = 0;
  QString customer;  // the payee's name, empty when the payee is gone
  Platform::Currency amount;
  QDate dueDate;   // invalid: none stored (or not a date)
  QDate paidDate;  // invalid while unpaid
  bool paid = false;
  int dueDays = 0;  // calendar days from today to the due date; negative: past due

  // Unpaid and due today or earlier; an invoice without a due date is never due.
  bool isDue() const { return !paid && dueDate.isValid() && dueDays <= 0; }
};

// The invoices of the file in the order of the list's default sort (due date, then id) and the
// figures of the unpaid ones due today or earlier. The balance is nothing when it is beyond the
// money type.
struct InvoiceList {
  std::vector<InvoiceRow> rows;
  qint64 dueCount = 0;
  std::optional<Platform::Currency> dueBalance = Platform::Currency();
};
InvoiceList LoadInvoices(Data::CWDatabase& db, const QDate& today);

// The due figures alone, counted by the database (the navigation badge and the status bar), by
// the same rule as the list's due rows.
struct DueInvoices {
  qint64 count = 0;
  std::optional<Platform::Currency> balance = Platform::Currency();
};
DueInvoices CountDueInvoices(Data::CWDatabase& db, const QDate& today);

// "Paid on 3/10/2025", "Past due 3 days", "Due Today", "Due 1 day"; empty for an unpaid
// invoice without a due date.
QString StatusText(const InvoiceRow& row);

// The list's order for a column, ascending: by due date or by amount, ties by the lower id;
// nullopt for the columns the list compares by text.
std::optional<int> CompareRows(const InvoiceRow& a, const InvoiceRow& b, int column);

}  // namespace InvoicePane
