// The invoice value and its Items codec.
#include "entities/invoices/Invoice.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

#include "core/money/AmountReading.h"
#include "data/CWDatabase.h"

namespace Invoices {

namespace {

const QChar kTab(u'\t');

// A cell that cannot be read as an amount counts as 0 and does not stop the line from being kept.
Currency fromQuantityText(const QString& cell, const QLocale& locale) {
  const MoneyText::AmountReading r = MoneyText::readAmountText(cell, locale);
  return r.kind == MoneyText::AmountReading::Amount ? r.amount : Currency();
}

}  // namespace

// Works on the whole count of ten-thousandths, with no floating point, so ReadNumberText gets back
// the same value. A count of 125000 gives "12.5".
QString NumberText(Currency value) {
  const qint64 count = value.count();
  // The magnitude as unsigned, so the type's lowest value still prints.
  const quint64 magnitude = count < 0 ? quint64(0) - quint64(count) : quint64(count);
  QString text = QString::number(magnitude / 10000);
  quint64 fraction = magnitude % 10000;
  if (fraction != 0) {
    // The padding to four digits keeps the leading zeros: a count of 10050 has the fraction 50,
    // written "0050" and cut to "005", giving "1.005" and not "1.5".
    QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    text += QLatin1Char('.') + digits;
  }
  return count < 0 ? QLatin1Char('-') + text : text;
}

std::optional<Currency> ReadNumberText(const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
  // The pattern limits input to the form NumberText writes, so grouping marks, a plus sign or an
  // exponent are turned away before the more general amount reader sees them.
  if (!plain.match(text).hasMatch()) return std::nullopt;
  const MoneyText::AmountReading r = MoneyText::readAmountText(text, QLocale::c());
  if (r.kind != MoneyText::AmountReading::Amount) return std::nullopt;
  return r.amount;
}

// Numbers with other characters in them, negative ones and those too long for 64 bits are ignored.
// "0007", "INV-9" and "12" give "13"; a list with no number above 0 starts at 1001.
QString NextInvoiceNumber(const QStringList& numbers) {
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  qint64 largest = 0;
  for (const QString& n : numbers) {
    const QString t = n.trimmed();
    if (!whole.match(t).hasMatch()) continue;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (ok && v > largest) largest = v;
  }
  if (largest == 0) return QStringLiteral("1001");
  // Adding in unsigned arithmetic keeps the step past the largest qint64 from overflowing.
  return QString::number(quint64(largest) + 1);
}

// Rounds half away from zero by working on the magnitude and restoring the sign. For 1.5 times
// 0.35 at 2 decimals, the product is 15000 * 3500 = 52500000 and the unit 1000000; adding half a
// unit and dividing gives 53, and times 100 that is a count of 5300, or 0.53.
std::optional<Currency> LineAmount(Currency quantity, Currency price, int decimals) {
  // The product in hundred-millionths, then down to ten-thousandths and the decimals, exactly.
  __int128 unit = 10000;
  for (int i = qBound(0, decimals, 4); i < 4; ++i) unit *= 10;
  const __int128 product = __int128(quantity.count()) * price.count();
  const __int128 magnitude = product < 0 ? -product : product;
  __int128 rounded = (magnitude + unit / 2) / unit * (unit / 10000);
  if (product < 0) rounded = -rounded;
  // The range is checked while the value is still 128 bits wide, since the cast below would
  // silently change one that does not fit.
  if (rounded > std::numeric_limits<qint64>::max() || rounded < std::numeric_limits<qint64>::min())
    return std::nullopt;
  return Currency::fromCount(qint64(rounded));
}

// Tabs separate the cells of a stored line and line breaks end it, so one left inside a text would
// shift or split the item when it is read back.
QString CleanCell(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c == kTab || c == u'\r' || c == u'\n') c = u' ';
  return out.trimmed();
}

QString EncodeItems(const QList<LineItem>& items) {
  QString text;
  for (const LineItem& i : items) {
    text += QStringList{CleanCell(i.product), CleanCell(i.description), NumberText(i.quantity),
                        NumberText(i.rate), NumberText(i.amount)}
                .join(kTab);
    text += QLatin1Char('\n');
  }
  return text;
}

QList<LineItem> DecodeItems(const QString& text) {
  QString unified = text;
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QList<LineItem> items;
  for (const QString& line : unified.split(QLatin1Char('\n'))) {
    const QStringList f = line.split(kTab);
    // This passes over the empty piece after the last line break and the blank line
    // AppendPartialPayment puts in. Cells beyond the fifth are ignored.
    if (f.size() < 5) continue;
    // An unreadable number becomes 0 and the line stays, so its texts are not lost.
    items.append({f[0], f[1], ReadNumberText(f[2].trimmed()).value_or(Currency()),
                  ReadNumberText(f[3].trimmed()).value_or(Currency()),
                  ReadNumberText(f[4].trimmed()).value_or(Currency())});
  }
  return items;
}

QList<LineItem> ItemsFromGrid(const QList<GridRow>& rows, const QLocale& locale) {
  QList<LineItem> items;
  for (const GridRow& r : rows) {
    const QString product = CleanCell(r.product);
    const QString description = CleanCell(r.description);
    // Both texts are needed, and they are tested after cleaning, so a cell of blanks counts as
    // empty and its row is left out.
    if (product.isEmpty() || description.isEmpty()) continue;
    items.append({product, description, fromQuantityText(r.quantity, locale),
                  fromQuantityText(r.rate, locale), fromQuantityText(r.amount, locale)});
  }
  return items;
}

std::optional<Currency> ItemsTotal(const QList<LineItem>& items) {
  Currency total;
  for (const LineItem& i : items) {
    // The sum is checked at each step, so a total beyond the type gives nothing and not a wrapped
    // number.
    const std::optional<Currency> sum = Currency::checkedAdd(total, i.amount);
    if (!sum) return std::nullopt;
    total = *sum;
  }
  return total;
}

// The quantity is a count of 10000, which is 1, and rate and amount are negative. ItemsTotal thus
// falls by the payment: 200 with a payment of 50 gives 150.
LineItem PartialPaymentLine(const QDate& date, Currency payment) {
  return {QStringLiteral("Partial payment"), date.toString(QStringLiteral("yyyy-MM-dd")),
          Currency::fromCount(10000), -payment, -payment};
}

QString AppendPartialPayment(const QString& itemsText, const QDate& date, Currency payment) {
  QString text = itemsText;
  // A stored text ends with a line break; one that does not gets its own first.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
    text += QLatin1Char('\n');
  // The extra line break sets the payment off by a blank line, which DecodeItems skips.
  return text + QLatin1Char('\n') + EncodeItems({PartialPaymentLine(date, payment)});
}

std::optional<Invoice> ReadInvoice(Data::CWDatabase& db, qint64 id) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM Invoices WHERE ID = ?"), {id});
  if (rs->AfterLastRow()) return std::nullopt;
  Invoice inv;
  inv.id = id;
  inv.name = rs->Field(QStringLiteral("Name")).StringValue();
  inv.address = rs->Field(QStringLiteral("Address")).StringValue();
  inv.payeeId = rs->Field(QStringLiteral("PayeeID")).IntegerValue();
  inv.payeeAddress = rs->Field(QStringLiteral("PayeeAddress")).StringValue();
  inv.number = rs->Field(QStringLiteral("Number")).StringValue();
  inv.invoiceDate = rs->Field(QStringLiteral("InvoiceDate")).DateValue();
  inv.dueDate = rs->Field(QStringLiteral("DueDate")).DateValue();
  if (!rs->Field(QStringLiteral("PaidDate")).IsNull())
    inv.paidDate = rs->Field(QStringLiteral("PaidDate")).DateValue();
  inv.items = DecodeItems(rs->Field(QStringLiteral("Items")).StringValue());
  // The amount comes from its own column and is not summed from the items, so the two can differ.
  inv.amount = Currency::fromDouble(rs->Field(QStringLiteral("Amount")).DoubleValue());
  inv.message = rs->Field(QStringLiteral("Message")).StringValue();
  return inv;
}

}  // namespace Invoices
