/*
 * Turns a currency amount into check wording by rounding its fixed-point count, splitting off the
 * cents and spelling the whole part in groups of three digits, taken from the right. GenerateText
 * hands each group to GetHundreds, which builds on GetTens and GetDigit, and then adds the group's
 * scale word. The helpers work on digit strings and return an empty string where there is no word
 * to say, which lets the callers skip zero groups.
 */
#include "checks/CheckWords.h"

#include <algorithm>

#include "core/text/ValueText.h"
#include "ui/AmountFormat.h"

namespace Checks {

namespace {

qint64 valueOf(const QString& digits) { return Text::ValInteger(digits); }

}  // namespace

QString GetDigit(const QString& digit) {
  static const char* const kWords[] = {"",     "One", "Two",   "Three", "Four",
                                       "Five", "Six", "Seven", "Eight", "Nine"};
  const qint64 v = valueOf(digit);
  return v >= 1 && v <= 9 ? QString::fromLatin1(kWords[v]) : QString();
}

QString GetTens(const QString& digits) {
  // A leading 1 is caught first because the teens are single words: "14" takes kTeens[4], while
  // "45" is built as "Forty " plus "Five".
  if (valueOf(digits.left(1)) == 1) {
    static const char* const kTeens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                         "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    const qint64 v = valueOf(digits);
    return v >= 10 && v <= 19 ? QString::fromLatin1(kTeens[v - 10]) : QString();
  }
  static const char* const kTens[] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                                      "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};
  const qint64 t = valueOf(digits.left(1));
  const QString tens = t >= 2 && t <= 9 ? QString::fromLatin1(kTens[t]) : QString();
  return tens + GetDigit(digits.right(1));
}

QString GetHundreds(const QString& group) {
  if (valueOf(group) == 0) return {};
  // Padding gives the three digits fixed positions: "7" becomes "007", so the indexing below stays
  // inside the string.
  const QString digits = (QStringLiteral("000") + group).right(3);
  QString words;
  if (digits[0] != u'0') words = GetDigit(digits.mid(0, 1)) + QStringLiteral(" Hundred ");
  if (digits[1] != u'0')
    words += GetTens(digits.mid(1, 2));
  else
    words += GetDigit(digits.mid(2, 1));
  return words;
}

std::optional<QString> GenerateText(Platform::Currency amount) {
  if (amount < Platform::Currency()) return std::nullopt;
  // The digits come from the fixed-point count itself, rounded half up to the base currency's
  // decimals as its formatting rounds, so even the largest amount keeps its exact digits; the
  // words do not depend on the locale's separators.
  const qint64 decimals = std::clamp<qint64>(UI::ResolvedAmountDecimals(-1), 0, 4);
  // Ten-thousandths in the last decimal kept: with two decimals unit is 100, and a count of 12350
  // becomes 12400, so 24 cents.
  quint64 unit = 1;
  for (qint64 d = decimals; d < 4; ++d) unit *= 10;
  const quint64 rounded = (quint64(amount.count()) + unit / 2) / unit * unit;
  // Cut, not rounded, to two digits: a third decimal is dropped.
  const qint64 cents = decimals == 0 ? 0 : qint64(rounded % 10000 / 100);
  QString whole = QString::number(rounded / 10000);
  static const char* const kScales[] = {"",          "",          " Thousand ",
                                        " Million ", " Billion ", " Trillion "};
  QString result;
  // An empty group drops its scale word too, but the counter still advances: 1000005 gives "Five",
  // skips the thousands, then puts "One Million " in front.
  for (int group = 1; !whole.isEmpty(); ++group) {
    const QString words = GetHundreds(whole.right(3));
    if (!words.isEmpty())
      result = words + QString::fromLatin1(group <= 5 ? kScales[group] : "") + result;
    whole.chop(std::min<qsizetype>(3, whole.size()));
  }
  if (result.isEmpty()) result = QStringLiteral("Zero");
  return result + QStringLiteral(" and ") + QStringLiteral("%1").arg(cents, 2, 10, QChar(u'0')) +
         QStringLiteral("/100");
}

std::optional<QString> GenerateText(double amount) {
  return GenerateText(Platform::Currency::fromDouble(amount));
}

}  // namespace Checks
