// The plain text forms of numbers, Booleans and colours that settings files, templates and SQL
// texts use: "." as the decimal point whatever the locale, "True"/"False", "&hAARRGGBB".
#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <optional>

namespace Text {

// The number at the start of a text: optional blanks, an optional sign, digits, an optional
// "." with digits and an optional exponent; "&h", "&o" and "&b" read hexadecimal, octal and
// binary digits (which wrap beyond 64 bits). Nothing when the text does not start with a
// number, so a caller can keep what it had instead of taking 0.
std::optional<double> leadingNumber(QStringView text);
// That number truncated toward zero, held within the 64-bit range; exact for whole numbers, and
// radix digits keep their 64 bits.
std::optional<qint64> leadingInteger(QStringView text);
// The same, where a text without a number at its start reads 0.
double Val(QStringView text);
qint64 ValInteger(QStringView text);

// "True" or "False".
QString boolText(bool value);
// True only for "true", letter case ignored.
bool readBool(QStringView text);

// Colours as 32 bits: alpha in bits 24 to 31 where 0 is opaque, then red, green and blue.
quint32 colorValue(const QColor& color);
QColor colorFromValue(quint32 value);
// "&h" and eight upper-case hexadecimal digits: alpha, red, green, blue (opaque white is
// "&h00FFFFFF").
QString colorText(const QColor& color);
// The low 32 bits of the text's whole number value (ValInteger) as a colour value.
QColor colorFromText(QStringView text);

}  // namespace Text
