// Reading and writing the editors' amount texts.
#include "entities/AmountText.h"

#include <cmath>

#include "core/money/AmountReading.h"
#include "ui/AmountFormat.h"

namespace Entities {

std::optional<double> ReadAmountText(const QString& text) {
  // The transaction form's reader: the editors must not read a figure it reads another way.
  const MoneyText::AmountReading reading = MoneyText::readAmountText(text);
  if (reading.kind != MoneyText::AmountReading::Amount) return std::nullopt;
  return reading.amount.toDouble();
}

double AmountTextValue(const QString& text) { return ReadAmountText(text).value_or(0.0); }

QString FormatAmountForEditing(Platform::Currency amount, qint64 decimals) {
  QString text = UI::FormatAmount(amount, true, decimals);
  // The number pattern leaves out a zero before the decimal point; a field shows "0.00".
  const QString point = UI::GetDecimalPoint();
  const qsizetype digitsAt = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  if (text.size() == digitsAt || (!point.isEmpty() && text.mid(digitsAt).startsWith(point)))
    text.insert(digitsAt, QLatin1Char('0'));
  return text;
}

QString FormatRateForEditing(double rate) {
  QString text = FormatAmountForEditing(Platform::Currency::fromDouble(rate), 4);
  const QString point = UI::GetDecimalPoint();
  const qsizetype at = text.lastIndexOf(point.isEmpty() ? QStringLiteral(".") : point);
  if (at < 0) return text;
  while (text.size() > at + 3 && text.endsWith(QLatin1Char('0'))) text.chop(1);
  return text;
}

double AmountKeptOrRead(const QString& text, const QString& shownText,
                        std::optional<double> shownValue) {
  if (shownValue && text == shownText) return *shownValue;
  return AmountTextValue(text);
}

}  // namespace Entities
