/*
 * Turns invoice records into plain values and answers the questions the list asks of them.
 * LoadInvoices walks the joined query once, building one row per invoice and adding up the due
 * ones on the way; CountDueInvoices leaves the due test to SQL and only sums the amounts.
 * StatusText and CompareRows need no database: they work from the loaded rows alone.
 */
#include "mainwindow/invoices/InvoicePane.h"

#include <QLocale>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/RecordSet.h"

namespace InvoicePane {

using Platform::Currency;
using Platform::CurrencySum;

namespace {

// The due date as the day it names; the stored text may carry a time of day.
QDate storedDay(const Platform::DatabaseField& field) {
  if (field.IsNull()) return {};
  // The first ten characters hold the date in ISO text: "2025-03-10 14:30:00" gives 10 March 2025.
  // Text that does not parse this way falls back to the field's own date conversion.
  const QDate day = QDate::fromString(field.StringValue().left(10), Qt::ISODate);
  return day.isValid() ? day : field.DateValue();
}

// The rule of a due invoice as SQL: unpaid, with a due date on or before today.
const char* const kDueCondition = "PaidDate IS NULL AND DATE(DueDate) <= ?";

}  // namespace

InvoiceList LoadInvoices(Data::CWDatabase& db, const QDate& today) {
  InvoiceList out;
  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT Invoices.ID, Invoices.PayeeID, Payees.Name, Invoices.Amount, Invoices.DueDate, "
      "Invoices.PaidDate FROM Invoices LEFT JOIN Payees ON Payees.ID = Invoices.PayeeID "
      "ORDER BY DATE(Invoices.DueDate), Invoices.ID"));
  CurrencySum balance;
  Platform::Yielder yielder;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    InvoiceRow r;
    r.id = rs->IdxField(1).IntegerValue();
    r.payeeId = rs->IdxField(2).IntegerValue();
    r.customer = rs->IdxField(3).StringValue();
    r.amount = Currency::fromDouble(rs->IdxField(4).DoubleValue());
    r.dueDate = storedDay(rs->IdxField(5));
    r.paid = !rs->IdxField(6).IsNull();
    if (r.paid) r.paidDate = storedDay(rs->IdxField(6));
    // Calendar days, so a daylight-saving day of 23 or 25 hours counts as one day.
    if (r.dueDate.isValid()) r.dueDays = int(today.daysTo(r.dueDate));
    // isDue reads paid, dueDate and dueDays, so all three must be set by here. With today 10
    // March, an unpaid invoice due 8 March has dueDays -2 and is counted; one due 12 March has 2
    // and is not.
    if (r.isDue()) {
      ++out.dueCount;
      balance += r.amount;
    }
    out.rows.push_back(std::move(r));
    yielder.step();
  }
  out.dueBalance = balance.value();
  return out;
}

DueInvoices CountDueInvoices(Data::CWDatabase& db, const QDate& today) {
  DueInvoices out;
  // A null DueDate makes the comparison null, so such an invoice is not counted.
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Amount FROM Invoices WHERE ") + QLatin1String(kDueCondition),
      {today.toString(Qt::ISODate)});
  CurrencySum balance;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ++out.count;
    balance += Currency::fromDouble(rs->IdxField(1).DoubleValue());
  }
  out.balance = balance.value();
  return out;
}

QString StatusText(const InvoiceRow& row) {
  if (row.paid)
    return Strings::kPaidOn() + QLatin1Char(' ') +
           QLocale().toString(row.paidDate, QLocale::ShortFormat);
  if (!row.dueDate.isValid()) return QString();
  return ReminderPane::DueText(row.dueDays);
}

std::optional<int> CompareRows(const InvoiceRow& a, const InvoiceRow& b, int column) {
  int result = 0;
  // An invalid date compares below every valid one, so invoices without a due date come first.
  if (column == 0) {
    result = a.dueDate < b.dueDate ? -1 : (b.dueDate < a.dueDate ? 1 : 0);
  } else if (column == 2) {
    result = a.amount < b.amount ? -1 : (b.amount < a.amount ? 1 : 0);
  } else {
    return std::nullopt;
  }
  if (result != 0) return result;
  return a.id < b.id ? -1 : (b.id < a.id ? 1 : 0);
}

}  // namespace InvoicePane
