// The exact reading of a typed amount into ten-thousandths, with its range checked.
#include "core/money/AmountReading.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/strings/Strings.h"
#include "platform/text/ReplyExcerpt.h"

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

// Whether c is a blank a locale may group digits with, or one a user types in its place.
bool isGroupingBlank(QChar c) { return c == u' ' || c == u'\u00a0' || c == u'\u202f'; }

bool isGroupSeparator(QChar c, const QString& group) {
  if (group.size() == 1 && c == group.front()) return true;
  // A locale that groups with a blank is written with whichever blank the keyboard gives.
  return group.size() == 1 && isGroupingBlank(group.front()) && isGroupingBlank(c);
}

// The digits without their grouping; nothing when a separator stands anywhere but between two
// digits before the decimal point, or when the digits after it are no group of thousands:
// "1,500.25,3" and "1,,500" are no amounts, and "12,50" under a point locale is not 1250. A
// group before the last may hold two digits, as the locales that group by lakhs write it.
std::optional<QString> ungrouped(QStringView t, const QString& group, QChar point) {
  QString out;
  out.reserve(t.size());
  bool afterPoint = false, grouped = false;
  int run = 0;  // digits since the last separator, before the point
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!afterPoint && c != point && isGroupSeparator(c, group)) {
      const bool betweenDigits =
          i > 0 && t[i - 1].isDigit() && i + 1 < t.size() && t[i + 1].isDigit();
      if (!betweenDigits || (grouped && run != 2 && run != 3)) return std::nullopt;
      grouped = true;
      run = 0;
      continue;
    }
    if (c == point && !afterPoint) {
      if (grouped && run != 3) return std::nullopt;
      afterPoint = true;
    } else if (!afterPoint && c.isDigit()) {
      ++run;
    } else if (afterPoint && isGroupSeparator(c, group)) {
      return std::nullopt;
    }
    out += c;
  }
  if (!afterPoint && grouped && run != 3) return std::nullopt;
  return out;
}

bool isMinus(QChar c, const QLocale& locale) {
  return c == u'-' || c == u'\u2212' || locale.negativeSign() == QString(c);
}

bool isPlus(QChar c, const QLocale& locale) {
  return c == u'+' || locale.positiveSign() == QString(c);
}

// Takes a sign off the front of t; false when there is none.
bool takeSign(QString& t, const QLocale& locale, bool& negative) {
  if (t.isEmpty()) return false;
  if (!isMinus(t.front(), locale) && !isPlus(t.front(), locale)) return false;
  negative = isMinus(t.front(), locale);
  t = t.mid(1).trimmed();
  return true;
}

// Takes a currency symbol off either end of t: the locale's own, or any currency sign ("€",
// "$", "£"), as the amount is shown or copied from a statement.
void takeSymbol(QString& t, const QLocale& locale) {
  const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
  const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
  for (const QString& s : {symbol, code}) {
    if (s.isEmpty()) continue;
    if (t.startsWith(s)) t = t.mid(s.size()).trimmed();
    if (t.endsWith(s)) t = t.chopped(s.size()).trimmed();
  }
  while (!t.isEmpty() && t.front().category() == QChar::Symbol_Currency) t = t.mid(1).trimmed();
  while (!t.isEmpty() && t.back().category() == QChar::Symbol_Currency) t = t.chopped(1).trimmed();
}

}  // namespace

AmountReading readAmountText(const QString& text, const QLocale& locale) {
  AmountReading reading;
  QString t = text.trimmed();
  if (t.isEmpty()) return reading;
  // "-€ 1 500,25", "€ -1 500,25" and "1 500,25 €" all read as the figure with its sign.
  bool negative = false;
  const bool signedFirst = takeSign(t, locale, negative);
  takeSymbol(t, locale);
  if (!signedFirst) takeSign(t, locale, negative);
  if (t.isEmpty() || isMinus(t.front(), locale) || isPlus(t.front(), locale)) {
    reading.kind = AmountReading::NotANumber;
    return reading;
  }
  const QString sign = negative ? QStringLiteral("-") : QString();
  const QString group = locale.groupSeparator();
  const QString point = locale.decimalPoint();
  const QChar localPoint = point.size() == 1 ? point.front() : QChar(u'.');
  bool tooLarge = false;
  std::optional<qint64> count;
  if (const auto digits = ungrouped(t, group, localPoint))
    count = readDecimal(sign + *digits, localPoint, tooLarge);
  // A plain decimal with "." is read where "." is neither separator of the locale.
  if (!count && !tooLarge && localPoint != u'.' && group != QStringLiteral(".")) {
    if (const auto digits = ungrouped(t, group, u'.'))
      count = readDecimal(sign + *digits, u'.', tooLarge);
  }
  if (count) {
    reading.kind = AmountReading::Amount;
    reading.amount = Platform::Currency::fromCount(*count);
    return reading;
  }
  if (tooLarge) {
    reading.kind = AmountReading::TooLarge;
    return reading;
  }
  // A number with an exponent ("1e3"); nothing else gets past the rule above this way.
  bool ok = false;
  double v = 0;
  if (t.contains(u'e', Qt::CaseInsensitive)) {
    const QString e = sign + t;
    v = locale.toDouble(e, &ok);
    if (!ok) v = QLocale::c().toDouble(e, &ok);
  }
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

QString TooLargeMessage(const QString& typed) {
  return Strings::kTheAmountIsTooLarge().arg(
      Platform::ReplyExcerpt(typed.trimmed(), kMaxQuotedAmountChars), largestAmountText());
}

QString RefusalMessage(const AmountReading& reading, const QString& typed) {
  switch (reading.kind) {
    case AmountReading::NotANumber:
      return Strings::kTheAmountMustBeANumber();
    case AmountReading::TooLarge:
      return TooLargeMessage(typed);
    default:
      return {};
  }
}

}  // namespace MoneyText
