// Reading numbers from the start of texts, and the Boolean and colour texts.
#include "core/text/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Text {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int digitValue(QChar c, int base) {
  int v = -1;
  if (isDigit(c))
    v = c.unicode() - u'0';
  else if (c >= u'a' && c <= u'z')
    v = c.unicode() - u'a' + 10;
  else if (c >= u'A' && c <= u'Z')
    v = c.unicode() - u'A' + 10;
  return v >= 0 && v < base ? v : -1;
}

// The number found at the start of a text: the digits after a radix prefix as a count (wrapping
// beyond 64 bits, as the digits then no longer fit any value the program stores), or the
// longest leading decimal text, whole when it has neither a fraction nor an exponent.
struct Scanned {
  bool radix = false;
  quint64 count = 0;
  std::string decimal;  // ASCII, for from_chars, which does not depend on the C locale
  bool whole = true;
};

std::optional<Scanned> scan(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  if (i + 1 < n && text[i] == u'&') {
    const QChar kind = text[i + 1].toLower();
    const int base = kind == u'h' ? 16 : kind == u'o' ? 8 : kind == u'b' ? 2 : 0;
    if (base == 0) return std::nullopt;
    Scanned found;
    found.radix = true;
    qsizetype j = i + 2;
    for (int d; j < n && (d = digitValue(text[j], base)) >= 0; ++j)
      found.count = found.count * quint64(base) + quint64(d);
    if (j == i + 2) return std::nullopt;
    return found;
  }
  Scanned found;
  std::string& number = found.decimal;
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
    if (fraction.size() > 1) {  // a point without digits after it ends the number
      number += fraction;
      digits = true;
      found.whole = false;
      i = j;
    }
  }
  if (!digits) return std::nullopt;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    std::string exponent = "e";
    qsizetype j = i + 1;
    if (j < n && (text[j] == u'-' || text[j] == u'+')) exponent += char(text[j++].unicode());
    const qsizetype firstDigit = j;
    while (j < n && isDigit(text[j])) exponent += char(text[j++].unicode());
    if (j > firstDigit) {
      number += exponent;
      found.whole = false;
    }
  }
  return found;
}

double decimalValue(const std::string& number) {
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

qint64 truncated(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
  if (t <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
  return qint64(t);
}

}  // namespace

std::optional<double> leadingNumber(QStringView text) {
  const auto found = scan(text);
  if (!found) return std::nullopt;
  if (found->radix) return double(found->count);
  return decimalValue(found->decimal);
}

std::optional<qint64> leadingInteger(QStringView text) {
  const auto found = scan(text);
  if (!found) return std::nullopt;
  if (found->radix) return qint64(found->count);
  if (found->whole) {
    long long value = 0;
    const std::string& d = found->decimal;
    if (std::from_chars(d.data(), d.data() + d.size(), value).ec == std::errc()) return value;
  }
  // A fraction, an exponent or a whole number beyond 64 bits.
  return truncated(decimalValue(found->decimal));
}

double Val(QStringView text) { return leadingNumber(text).value_or(0); }

qint64 ValInteger(QStringView text) { return leadingInteger(text).value_or(0); }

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
  return colorFromValue(quint32(quint64(ValInteger(text)) & 0xFFFFFFFFu));
}

}  // namespace Text
