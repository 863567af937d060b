// The text forms of setting values in the preferences file, and the number value of a text
// (the number at its start, "&h", "&o" and "&b" prefixes included; "." is always the point).
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace Preferences::ValueText {

// The number at the start of the text (after any blanks), or nullopt when it starts with none:
// "12.9" gives 12.9, "7px" 7, "&h00FF0000" 16711680, "abc" and "" nothing. Non-finite results
// count as none.
std::optional<double> numberValue(QStringView text);
// The same, truncated toward zero to a 64-bit integer (saturating); exact for whole numbers.
std::optional<qint64> integerValue(QStringView text);
// The number's low 32 bits as a colour.
std::optional<quint32> colorValue(QStringView text);
// "true" or "false" in any letter case; nullopt for any other text.
std::optional<bool> booleanValue(QStringView text);
// A year-month-day date ("2024-03-05"); nullopt when the text names no valid date.
std::optional<QDate> dateValue(QStringView text);

QString booleanText(bool value);      // "True" or "False"
QString integerText(qint64 value);    // "-999999999"
QString doubleText(double value);     // "45.36": plain notation, shortest exact form
QString colorText(quint32 value);     // "&h00333333"
QString dateText(const QDate& date);  // "2024-03-05"

}  // namespace Preferences::ValueText
