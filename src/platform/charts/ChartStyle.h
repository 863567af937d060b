// What the pie and line charts share: the number format set on a chart, the fonts at the
// pictures' scale, and the expenses palette.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace Charts {

// The pictures are drawn at twice the size of the canvas that shows them.
inline constexpr int kScale = 2;

// A chart's number format: the grouping separator (empty: no grouping), the decimal point and
// the sign put before a negative number.
struct NumberFormat {
  QString thousandsSeparator;
  QString decimalPoint = QStringLiteral(".");
  QString sign = QStringLiteral("-");
};

// The format of a locale's marks: grouped by its own mark (a blank such as U+202F is a mark
// too; none where the locale does not group), with its decimal mark, which "." would make a
// group mark where the locale groups with ".".
NumberFormat localeNumberFormat(const QString& groupMark, const QString& decimalMark);

// The value with the given decimals, grouped by threes.
QString formatNumber(double value, int decimals, const NumberFormat& format);
// The value rounded to the given significant digits (the hover labels show four), with only
// the decimals those digits need.
QString formatSignificant(double value, int digits, const NumberFormat& format);

// The charts' face at a size in picture pixels; bold for the pie's sector labels.
QFont chartFont(int pixelSize, bool bold = false);

// The expenses pie's five colours, repeated five times: sector k takes colour k mod 5.
QList<QColor> expensesPalette();

}  // namespace Charts
