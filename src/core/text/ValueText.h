// The plain text forms of numbers, Booleans and colours that settings files, templates and SQL
// texts use: "." as the decimal point whatever the locale, "True"/"False", "&hAARRGGBB".
#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

namespace Text {

// The number at the start of a text: optional blanks, an optional sign, digits, an optional
// "." with digits and an optional exponent; "&h", "&o" and "&b" read hexadecimal, octal and
// binary digits. A text without a number at its start reads 0.
double Val(QStringView text);
// Val truncated toward zero, held within the 64-bit range.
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
// The number value of the text (Val), its low 32 bits taken as a colour value.
QColor colorFromText(QStringView text);

}  // namespace Text
