// The exact reading of a typed amount into ten-thousandths, with its range checked.
#include "core/money/AmountReading.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/strings/Strings.h"

namespace MoneyText {

namespace {

constexpr qint64 kMostCount = std::numeric_limits<qint64>::max();

// Digits with one optional decimal point, read exactly; nothing when the text is not of that
// shape. tooLarge is set when the digits are beyond the money type.
std::optional<qint64> readDecimal(QStringView t, QChar point, bool& tooLarge) {
  bool negative = false;
  if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
    negative = t.front() == u'-';
    t = t.mid(1);
  }
  if (t.isEmpty()) return std::nullopt;
  // Whole units as a count of ten-thousandths; the magnitude is kept below the range's end so
  // that its negation is always a money value too.
  unsigned __int128 count = 0;
  int decimals = -1;  // -1 before the point
  bool digits = false;
  int roundDigit = -1;
  for (QChar c : t) {
    if (c == point && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    digits = true;
    const int d = c.unicode() - u'0';
    if (decimals >= 4) {
      if (roundDigit < 0) roundDigit = d;
      continue;
    }
    if (decimals >= 0) ++decimals;
    if (tooLarge) continue;
    count = count * 10 + unsigned(d);
    // The count only grows from here on.
    if (count > (unsigned __int128)kMostCount) tooLarge = true;
  }
  if (!digits) return std::nullopt;
  if (tooLarge) return std::nullopt;
  for (int i = std::max(decimals, 0); i < 4; ++i) count *= 10;
  if (roundDigit >= 5) ++count;
  if (count > (unsigned __int128)kMostCount) {
    tooLarge = true;
    return std::nullopt;
  }
  const qint64 value = qint64(count);
  return negative ? -value : value;
}

}  // namespace

AmountReading readAmountText(const QString& text, const QLocale& locale) {
  AmountReading reading;
  QString t = text.trimmed();
  if (t.isEmpty()) return reading;
  const QString group = locale.groupSeparator();
  if (!group.isEmpty()) t.remove(group);
  // A grouping blank may be typed as a plain one.
  if (group == QStringLiteral("\u00a0") || group == QStringLiteral("\u202f"))
    t.remove(QLatin1Char(' '));
  const QString point = locale.decimalPoint();
  bool tooLarge = false;
  std::optional<qint64> count =
      readDecimal(t, point.size() == 1 ? point.front() : QChar(u'.'), tooLarge);
  if (!count && !tooLarge && point != QStringLiteral(".") && group != QStringLiteral("."))
    count = readDecimal(t, u'.', tooLarge);
  if (count) {
    reading.kind = AmountReading::Amount;
    reading.amount = Platform::Currency::fromCount(*count);
    return reading;
  }
  if (tooLarge) {
    reading.kind = AmountReading::TooLarge;
    return reading;
  }
  // A number with an exponent ("1e3").
  bool ok = false;
  double v = locale.toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  if (!ok || std::isnan(v)) {
    reading.kind = AmountReading::NotANumber;
    return reading;
  }
  if (!std::isfinite(v) || std::fabs(v) >= 9.2233720368547e14) {
    reading.kind = AmountReading::TooLarge;
    return reading;
  }
  reading.kind = AmountReading::Amount;
  reading.amount = Platform::Currency::fromDouble(v);
  return reading;
}

QString largestAmountText(const QLocale& locale) { return locale.toString(kMostCount / 10000); }

QString beyondAmountText(bool below) {
  return (below ? QStringLiteral("< -") : QStringLiteral("> ")) + largestAmountText();
}

QString RefusalMessage(const AmountReading& reading, const QString& typed) {
  switch (reading.kind) {
    case AmountReading::NotANumber:
      return Strings::kTheAmountMustBeANumber();
    case AmountReading::TooLarge:
      return Strings::kTheAmountIsTooLarge().arg(typed.trimmed(), largestAmountText());
    default:
      return {};
  }
}

}  // namespace MoneyText
