// What the bill-pay window keeps of one synchronisation: the bank's payee list and payment
// records as parallel texts, in the bank's order, and the payment list's rows built from them.
// Bank texts are not locale texts: amounts are OFX decimals ("123.45") and due dates the
// engine's "MM/dd/yyyy hh:mm:ss AP", whatever the user's locale.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/currency/Currency.h"

namespace DirectConnect {

struct BillPayPayees {
  QStringList listId, name, address1, address2, address3, city, state, postalCode, country,
      phone, accountNum;
  void clear() { *this = {}; }
  // The first entry of that payee list id in the bank's order (case-blind), or -1.
  qsizetype indexOf(const QString& payeeListId) const;
  // The last such entry, or -1.
  qsizetype lastIndexOf(const QString& payeeListId) const;
};

struct BillPayPayments {
  QStringList payeeListId, memo, accountNumber, amount, date, status, id;
  void clear() { *this = {}; }
  qsizetype size() const { return id.size(); }
  // The last entry of that payment id (case-blind), or -1.
  qsizetype lastIndexOf(const QString& paymentId) const;
};

// One row of the payment list. Every row carries its payment id; only the first row built for
// an id shows as the payment's own (the others are its earlier records).
struct PaymentRow {
  QString payee, amount, date, status;
  QString paymentId;
  qsizetype entry = -1;
  bool firstOfPayment = false;
};

// "Processed", "In Process", "No Funds", "Failed", "Canceled", or empty for another code.
QString PaymentStatusText(const QString& code);

// An OFX decimal as money; zero for an empty or unreadable text.
Platform::Currency BankAmount(const QString& text);
// The engine's due date text; an invalid date when it cannot be read.
QDate BankDueDate(const QString& text);

// Completes every record from the earlier records of its payment (due date, payee list id,
// memo, account number and amount, where a later record left them empty) and answers the rows,
// the last record first.
QList<PaymentRow> BuildPaymentRows(BillPayPayments& payments, const BillPayPayees& payees);

}  // namespace DirectConnect
