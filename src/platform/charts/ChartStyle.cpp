// Number texts and fonts of the charts.
#include "platform/charts/ChartStyle.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace Charts {

namespace {

// Expects bare digits without a sign. The first group takes the remainder: seven digits give a
// lead of 1, so 1234567 gets separators before indexes 1 and 4. With a lead of 0, the i > 0 test
// keeps a separator off the front.
QString grouped(const QString& digits, const QString& separator) {
  if (separator.isEmpty() || digits.size() <= 3) return digits;
  QString out;
  out.reserve(digits.size() + digits.size() / 3 * separator.size());
  const int lead = int(digits.size()) % 3;
  for (int i = 0; i < digits.size(); ++i) {
    if (i > 0 && (i - lead) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace

QString formatNumber(double value, int decimals, const NumberFormat& format) {
  if (!std::isfinite(value)) return QString();
  decimals = std::clamp(decimals, 0, 10);
  QString text = QString::number(std::abs(value), 'f', decimals);
  // The sign depends on the rounded text, so -0.004 at two decimals gives 0.00 without a minus.
  const bool negative = value < 0 && std::any_of(text.cbegin(), text.cend(), [](QChar c) {
                          return c >= QLatin1Char('1') && c <= QLatin1Char('9');
                        });
  QString whole = text, fraction;
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    whole = text.left(dot);
    fraction = text.mid(dot + 1);
  }
  QString out = grouped(whole, format.thousandsSeparator);
  if (!fraction.isEmpty()) out += format.decimalPoint + fraction;
  return negative ? format.sign + out : out;
}

// An empty group mark turns grouping off, while an empty decimal mark keeps the format's default.
NumberFormat localeNumberFormat(const QString& groupMark, const QString& decimalMark) {
  NumberFormat format;
  format.thousandsSeparator = groupMark;
  if (!decimalMark.isEmpty()) format.decimalPoint = decimalMark;
  return format;
}

QString formatSignificant(double value, int digits, const NumberFormat& format) {
  if (!std::isfinite(value)) return QString();
  // Zero has no finite logarithm to take a magnitude from.
  if (value == 0) return QStringLiteral("0");
  const int magnitude = int(std::floor(std::log10(std::abs(value))));
  const int decimals = std::max(0, digits - 1 - magnitude);
  // The place of the last digit kept: 1234 at three digits has magnitude 3 and step 10, giving
  // 1230; 0.01234 has magnitude -2 and four decimals, giving 0.0123.
  const double step = std::pow(10.0, magnitude + 1 - digits);
  const double rounded = std::round(value / step) * step;
  QString text = formatNumber(rounded, decimals, format);
  // Trailing zeros of the fraction carry no digit the reader needs.
  if (decimals > 0) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(format.decimalPoint)) text.chop(format.decimalPoint.size());
  }
  return text;
}

QFont chartFont(int pixelSize, bool bold) {
  QFont font = QGuiApplication::font();
  // Qt accepts only pixel sizes above zero.
  font.setPixelSize(std::max(1, pixelSize));
  font.setBold(bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QList<QColor> expensesPalette() {
  // Written without alpha; QColor's QRgb constructor ignores it and makes them opaque. The colours
  // repeat after five entries.
  static const QRgb five[] = {0xEB7847, 0xF6D392, 0xB3ECFC, 0xA4CD98, 0xF1A6E8};
  QList<QColor> out;
  for (int round = 0; round < 5; ++round)
    for (QRgb c : five) out.append(QColor(c));
  return out;
}

}  // namespace Charts
