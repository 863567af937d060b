/*
 * Turns the raw texts of a synchronisation into the payment list's rows. BuildPaymentRows walks
 * the payment records from last to first, fills each record's gaps from earlier ones and passes
 * the texts through the small readers for status, amount and date. Payment and payee ids are
 * compared without regard to case throughout, and a lookup that finds nothing ends as an empty
 * text.
 */
#include "online/directconnect/OnlineBillPaySync.h"

#include <QLocale>
#include <QSet>

#include "core/money/AmountReading.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace DirectConnect {

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

qsizetype lastMatch(const QStringList& list, const QString& value) {
  for (qsizetype i = list.size() - 1; i >= 0; --i)
    if (same(list[i], value)) return i;
  return -1;
}

QString at(const QStringList& list, qsizetype i) {
  return i >= 0 && i < list.size() ? list[i] : QString();
}

}  // namespace

qsizetype BillPayPayees::indexOf(const QString& payeeListId) const {
  for (qsizetype i = 0; i < listId.size(); ++i)
    if (same(listId[i], payeeListId)) return i;
  return -1;
}

qsizetype BillPayPayees::lastIndexOf(const QString& payeeListId) const {
  return lastMatch(listId, payeeListId);
}

qsizetype BillPayPayments::lastIndexOf(const QString& paymentId) const {
  return lastMatch(id, paymentId);
}

QString PaymentStatusText(const QString& code) {
  // Each state has two accepted spellings; CANCELEDON has one L where CANCELLED has two, so both
  // must stay listed.
  static const struct {
    const char* code1;
    const char* code2;
    const char* text;
  } kStatuses[] = {{"PROCESSEDON", "PROCESSED", "Processed"},
                   {"WILLPROCESSON", "WILLPROCESS", "In Process"},
                   {"NOFUNDSON", "NOFUNDS", "No Funds"},
                   {"FAILEDON", "FAILED", "Failed"},
                   {"CANCELEDON", "CANCELLED", "Canceled"}};
  for (const auto& s : kStatuses)
    if (same(code, QLatin1String(s.code1)) || same(code, QLatin1String(s.code2)))
      return QLatin1String(s.text);
  return {};
}

Platform::Currency BankAmount(const QString& text) {
  const MoneyText::AmountReading r = MoneyText::readAmountText(text.trimmed(), QLocale::c());
  return r.kind == MoneyText::AmountReading::Amount ? r.amount : Platform::Currency();
}

QDate BankDueDate(const QString& text) {
  const QDateTime when =
      QLocale::c().toDateTime(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
  // The time of day is dropped: "03/04/2025 02:30:00 PM" gives 4 March 2025. A text without a time
  // fails the first format and is read by the second.
  if (when.isValid()) return when.date();
  return QLocale::c().toDate(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
}

QList<PaymentRow> BuildPaymentRows(BillPayPayments& p, const BillPayPayees& payees) {
  // The id list sets the record count. Padding or cutting the others to it makes index i valid in
  // each of them below.
  for (QStringList* list : {&p.payeeListId, &p.memo, &p.accountNumber, &p.amount, &p.date,
                            &p.status})
    list->resize(p.size());
  QList<PaymentRow> rows;
  QSet<QString> listed;
  for (qsizetype i = p.size() - 1; i >= 0; --i) {
    for (QStringList* field : {&p.date, &p.payeeListId, &p.memo, &p.accountNumber, &p.amount}) {
      if (!(*field)[i].isEmpty()) continue;
      // Takes the nearest earlier record that has a value. With amounts "25.00", "", "" for one
      // payment, record 2 skips record 1 and takes "25.00" from record 0. Status is not filled.
      for (qsizetype k = i - 1; k >= 0; --k) {
        if (same(p.id[k], p.id[i]) && !(*field)[k].isEmpty()) {
          (*field)[i] = (*field)[k];
          break;
        }
      }
    }
    PaymentRow row;
    row.entry = i;
    row.paymentId = p.id[i];
    row.status = PaymentStatusText(p.status[i]);
    row.payee = at(payees.name, payees.lastIndexOf(p.payeeListId[i]));
    row.amount = UI::FormatAmount(BankAmount(p.amount[i]), false, -1);
    // The bank's month-first text, shown as every other date of the program is.
    const QDate due = BankDueDate(p.date[i]);
    row.date = due.isValid() ? UI::SafeShortDate(due) : QString();
    // Folded so that the set agrees with the case-blind comparison above.
    const QString key = p.id[i].toCaseFolded();
    row.firstOfPayment = !listed.contains(key);
    listed.insert(key);
    rows << row;
  }
  return rows;
}

}  // namespace DirectConnect
