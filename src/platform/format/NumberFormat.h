// Number formatting with a pattern, one implementation for the windows and the report kit.
//
// A pattern has up to three sections separated by ";": positive (and zero), negative, zero. A
// negative value formatted by the negative section shows its magnitude; with one section it
// shows a minus sign, at a "-" of the pattern or else in front. In a section:
//   #      integer digits (all of them; a zero integer part shows nothing: 0.35 with #.0 is .4)
//   0      one digit always shown: before the point a minimum of integer digits, after it a
//          decimal place shown with its trailing zero
//   # after the point  a decimal place shown only when it is not a trailing zero
//   .      the locale's decimal separator (the first "." only)
//   ,      after an integer digit: group the integer digits by three with the locale's
//          separator (so "-#," groups and shows no decimals)
//   -      a minus sign when the value is negative, nothing otherwise
//   +      "+" for a value of zero or more, "-" below zero
//   %      the value times 100, and a "%"
//   \c     the character c itself;  "text"  the text itself
// Every other character stands for itself. The value is rounded half away from zero to the
// decimal places of the section, taken from its shortest decimal form (so 1.005 with 0.00 is
// 1.01). A value that rounds to zero shows no minus sign. There is no exponent form.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace Platform {

struct NumberSymbols {
  QString decimalPoint = QStringLiteral(".");
  QString groupSeparator = QStringLiteral(",");
};

// The separators of a locale; a locale set to omit grouping gives an empty group separator.
NumberSymbols numberSymbols(const QLocale& locale);
// Those of the default locale (the system's unless the program set another), cached per
// thread until the default locale changes.
const NumberSymbols& currentNumberSymbols();

// Formats with the separators of the default locale.
QString formatNumber(double value, QStringView pattern);
QString formatNumber(double value, QStringView pattern, const NumberSymbols& symbols);
// Appends the formatted number to text (the default locale's separators), sparing a copy where
// the number is one part of a longer text.
void appendFormattedNumber(QString& text, double value, QStringView pattern);
// The same for count × 10^-scale, written from the count's digits (no double between, so every
// count comes out exact however large).
QString formatScaled(qint64 count, int scale, QStringView pattern);
void appendFormattedScaled(QString& text, qint64 count, int scale, QStringView pattern);

}  // namespace Platform
