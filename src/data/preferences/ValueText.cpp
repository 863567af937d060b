// Reading and writing setting values as text, independent of the user's locale.
#include "data/preferences/ValueText.h"

#include <cmath>
#include <limits>

namespace Preferences::ValueText {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int digitValue(QChar c, int base) {
  int d = -1;
  if (isDigit(c))
    d = c.unicode() - u'0';
  else if (c >= u'a' && c <= u'f')
    d = c.unicode() - u'a' + 10;
  else if (c >= u'A' && c <= u'F')
    d = c.unicode() - u'A' + 10;
  return d < base ? d : -1;
}

// A number found at the start of a text: a radix literal ("&h1F") is whole by nature, a decimal
// one is whole when it has neither a point nor an exponent.
struct Scanned {
  bool whole = false;
  QStringView digits;  // the decimal text, or the radix digits
  int base = 10;
};

std::optional<Scanned> scan(QStringView text) {
  while (!text.isEmpty() && (text[0] == u' ' || text[0] == u'\t')) text = text.mid(1);
  if (text.size() >= 2 && text[0] == u'&') {
    const QChar kind = text[1].toLower();
    const int base = kind == u'h' ? 16 : kind == u'o' ? 8 : kind == u'b' ? 2 : 0;
    if (base == 0) return std::nullopt;
    qsizetype end = 2;
    while (end < text.size() && digitValue(text[end], base) >= 0) ++end;
    if (end == 2) return std::nullopt;
    return Scanned{true, text.mid(2, end - 2), base};
  }
  qsizetype i = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  qsizetype mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  bool whole = true;
  if (i < text.size() && text[i] == u'.') {
    qsizetype j = i + 1;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > i + 1) {  // a point without digits after it ends the number
      mantissaDigits += j - i - 1;
      whole = false;
      i = j;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) ++j;
    const qsizetype expStart = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > expStart) {
      whole = false;
      i = j;
    }
  }
  return Scanned{whole, text.left(i), 10};
}

// Radix digits wrap modulo 2^64, as a 64-bit register would hold them.
quint64 radixValue(QStringView digits, int base) {
  quint64 value = 0;
  for (QChar c : digits) value = value * quint64(base) + quint64(digitValue(c, base));
  return value;
}

qint64 truncateToInteger(double value) {
  constexpr double kMax = 9223372036854775807.0;
  if (value >= kMax) return std::numeric_limits<qint64>::max();
  if (value <= -kMax) return std::numeric_limits<qint64>::min();
  return qint64(std::trunc(value));
}

}  // namespace

std::optional<double> numberValue(QStringView text) {
  const auto found = scan(text);
  if (!found) return std::nullopt;
  if (found->base != 10) return double(qint64(radixValue(found->digits, found->base)));
  bool ok = false;
  const double value = found->digits.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<qint64> integerValue(QStringView text) {
  const auto found = scan(text);
  if (!found) return std::nullopt;
  if (found->base != 10) return qint64(radixValue(found->digits, found->base));
  if (found->whole) {
    bool ok = false;
    const qint64 value = found->digits.toLongLong(&ok);
    if (ok) return value;
  }
  // A fraction, an exponent or a whole number beyond 64 bits.
  bool ok = false;
  const double value = found->digits.toDouble(&ok);
  if (std::isinf(value)) return truncateToInteger(value);
  if (!ok || std::isnan(value)) return std::nullopt;
  return truncateToInteger(value);
}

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

QString booleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString integerText(qint64 value) { return QString::number(value); }

QString doubleText(double value) {
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString colorText(quint32 value) {
  return QStringLiteral("&h") + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace Preferences::ValueText
