#include "core/text/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Text {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

int digitValue(QChar c, int base) {
  int v = -1;
  if (c >= u'0' && c <= u'9')
    v = c.unicode() - u'0';
  else if (c >= u'a' && c <= u'z')
    v = c.unicode() - u'a' + 10;
  else if (c >= u'A' && c <= u'Z')
    v = c.unicode() - u'A' + 10;
  return v >= 0 && v < base ? v : -1;
}

// Digits after a radix prefix, as an unsigned count (wrapping beyond 64 bits, as the digits
// then no longer fit any value the program stores).
double radixValue(QStringView digits, int base) {
  quint64 value = 0;
  for (QChar c : digits) {
    const int d = digitValue(c, base);
    if (d < 0) break;
    value = value * quint64(base) + quint64(d);
  }
  return double(value);
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

double Val(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  if (i + 1 < n && text[i] == u'&') {
    const QChar kind = text[i + 1].toLower();
    if (kind == u'h') return radixValue(text.mid(i + 2), 16);
    if (kind == u'o') return radixValue(text.mid(i + 2), 8);
    if (kind == u'b') return radixValue(text.mid(i + 2), 2);
    return 0;
  }
  // Collect the longest leading part that forms a number, then let from_chars read it, which
  // does not depend on the C locale.
  std::string number;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) {
    if (text[i] == u'-') number += '-';
    ++i;
  }
  bool digits = false;
  while (i < n && isDigit(text[i])) {
    number += char(text[i].unicode());
    digits = true;
    ++i;
  }
  if (i < n && text[i] == u'.') {
    std::string fraction = ".";
    qsizetype j = i + 1;
    while (j < n && isDigit(text[j])) fraction += char(text[j++].unicode());
    if (fraction.size() > 1) {
      number += fraction;
      digits = true;
      i = j;
    } else if (digits) {
      i = j;
    }
  }
  if (!digits) return 0;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    std::string exponent = "e";
    qsizetype j = i + 1;
    if (j < n && (text[j] == u'-' || text[j] == u'+')) exponent += char(text[j++].unicode());
    const qsizetype firstDigit = j;
    while (j < n && isDigit(text[j])) exponent += char(text[j++].unicode());
    if (j > firstDigit) number += exponent;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone here: overflow goes to infinity, underflow to zero.
    const bool negative = !number.empty() && number[0] == '-';
    const bool tiny = number.find("e-") != std::string::npos;
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return value;
}

qint64 ValInteger(QStringView text) {
  const double v = Val(text);
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
  if (t <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
  return qint64(t);
}

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool readBool(QStringView text) { return text.compare(u"true", Qt::CaseInsensitive) == 0; }

quint32 colorValue(const QColor& color) {
  const QColor c = color.toRgb();
  return (quint32(255 - c.alpha()) << 24) | (quint32(c.red()) << 16) | (quint32(c.green()) << 8) |
         quint32(c.blue());
}

QColor colorFromValue(quint32 value) {
  return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF),
                255 - int(value >> 24));
}

QString colorText(const QColor& color) {
  return QStringLiteral("&h") +
         QStringLiteral("%1").arg(colorValue(color), 8, 16, QLatin1Char('0')).toUpper();
}

QColor colorFromText(QStringView text) {
  // The number value truncated to an integer; only its low 32 bits make the colour.
  const double t = std::trunc(Val(text));
  quint32 bits = 0;
  if (t >= 0 && t < 1.8446744073709552e19)
    bits = quint32(quint64(t) & 0xFFFFFFFFu);
  else if (t < 0 && t > -9.2233720368547758e18)
    bits = quint32(quint64(qint64(t)) & 0xFFFFFFFFu);
  return colorFromValue(bits);
}

}  // namespace Text
