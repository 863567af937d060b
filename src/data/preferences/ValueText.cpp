// Reading and writing setting values as text, independent of the user's locale. The number
// reading is the program's one (Text::leadingNumber); a setting only adds that a text without a
// number, or one too large for a double, leaves the setting as it was.
#include "data/preferences/ValueText.h"

#include <cmath>

#include "core/text/ValueText.h"
#include "platform/sqlite/SqlValues.h"

namespace Preferences::ValueText {

std::optional<double> numberValue(QStringView text) {
  const auto value = Text::leadingNumber(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<qint64> integerValue(QStringView text) { return Text::leadingInteger(text); }

std::optional<quint32> colorValue(QStringView text) {
  const auto value = integerValue(text);
  if (!value) return std::nullopt;
  return quint32(quint64(*value) & 0xFFFFFFFFu);
}

std::optional<bool> booleanValue(QStringView text) {
  if (text.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  if (text.compare(u"false", Qt::CaseInsensitive) == 0) return false;
  return std::nullopt;
}

std::optional<QDate> dateValue(QStringView text) {
  const QDate date = QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString booleanText(bool value) { return Text::boolText(value); }

QString integerText(qint64 value) { return QString::number(value); }

QString doubleText(double value) {
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString colorText(quint32 value) { return Text::colorText(Text::colorFromValue(value)); }

QString dateText(const QDate& date) { return Platform::sqlDate(date); }

}  // namespace Preferences::ValueText
