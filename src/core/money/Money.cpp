// The money type's arithmetic on ten-thousandths (saturating at the 64-bit range), its roundings,
// and amounts read from and written as text.
#include "core/money/Money.h"

#include <cmath>
#include <limits>

#include "platform/format/NumberFormat.h"
#include "platform/services/NilObjectException.h"

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// An addition overflows only when both operands have the same sign, so the sign of b alone tells
// which end was passed.
qint64 addSaturated(qint64 a, qint64 b) {
  qint64 out;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? kMax : kMin;
  return out;
}

// The reverse of the addition: taking away a negative b can only overflow upward, a positive one
// only downward.
qint64 subSaturated(qint64 a, qint64 b) {
  qint64 out;
  if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? kMax : kMin;
  return out;
}

// Neither factor is zero when a product overflows, so comparing the signs is enough to choose the
// end.
qint64 mulSaturated(qint64 a, qint64 b) {
  qint64 out;
  if (__builtin_mul_overflow(a, b, &out)) return (a < 0) != (b < 0) ? kMin : kMax;
  return out;
}

// The leading decimal digits of a text as a count (other characters end it; too many digits
// for 64 bits give the largest count).
qint64 leadingDigits(QStringView text, qsizetype maxDigits = -1) {
  qint64 value = 0;
  qsizetype read = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9' || (maxDigits >= 0 && read == maxDigits)) break;
    // Once the value reaches kMax it stays there, since both steps saturate again on further
    // digits.
    value = addSaturated(mulSaturated(value, 10), c.unicode() - u'0');
    ++read;
  }
  return value;
}

}  // namespace

// Truncates x, then judges the fraction in ten-thousandths: 2.5 gives t = 2 and f = 5000, so 3,
// and -2.5 gives -3. f has the sign of x, hence the two separate tests.
qint64 Money::RoundAI(double x) {
  const qint64 t = TruncToInt64(x);
  if (std::isnan(x) || std::fabs(x) >= 4503599627370496.0) return t;  // 2^52: no fraction left
  const qint64 f = TruncToInt64((x - double(t)) * 10000.0);
  if (f >= 5000) return addSaturated(t, 1);
  if (f <= -5000) return subSaturated(t, 1);
  return t;
}

qint64 Money::RoundBI(double x) {
  const qint64 t = TruncToInt64(x);
  if (std::isnan(x) || std::fabs(x) >= 4503599627370496.0) return t;
  const qint64 f = TruncToInt64((x - double(t)) * 10000.0);
  if (f > 5000) return addSaturated(t, 1);
  if (f < -5000) return subSaturated(t, 1);
  // An exact half moves only an odd t: 2.5 stays 2, 3.5 becomes 4. The remainder of a negative odd
  // t is -1, so the test must be against zero and not for 1.
  if ((f == 5000 || f == -5000) && t % 2 != 0)
    return x < 0 ? subSaturated(t, 1) : addSaturated(t, 1);
  return t;
}

qint64 Money::scaled(double x, qint64 (*rule)(double)) {
  const double product = x * 10000.0;
  if (!(std::fabs(product) >= 9007199254740992.0)) return rule(product);  // 2^53; NaN too
  // Whole units of 2^59 or more lie past the range, and the rule saturates them.
  if (std::fabs(x) >= 5.764607523034235e17) return rule(product);
  // For 1000000000000.5 the product is about 10^16, past 2^53: the whole part gives 10^16 exactly
  // and the rule adds 5000 for the fraction.
  const double whole = std::trunc(x);
  return addSaturated(mulSaturated(qint64(whole), 10000), rule((x - whole) * 10000.0));
}

// Reads the text by position and without a locale. Spaces and minus signs are dropped wherever
// they stand, but only a minus at the front, once spaces are gone, makes the amount negative. A
// text without leading digits counts as 0 rather than failing.
qint64 Money::StringToMoneyInt(const QString& input, bool evenRounding) {
  QString text = input;
  text.remove(u' ');
  const bool negative = text.startsWith(u'-');
  text.remove(u'-');

  // The last point or comma is taken as the decimal separator and earlier ones as grouping:
  // "1,234.56" is 1234.56, while "1,234" is 1.234, a count of 12340.
  qsizetype separator = -1;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    if (text[i] == u'.' || text[i] == u',') {
      separator = i;
      break;
    }
  }
  auto withoutGrouping = [](QString s) {
    s.remove(u'.');
    s.remove(u',');
    return s;
  };
  const QString whole = withoutGrouping(separator < 0 ? text : text.left(separator));
  QString fraction = separator < 0 ? QString() : withoutGrouping(text.mid(separator + 1));
  // The fraction's decimals are read by position; a character that is no digit ends them.
  qsizetype digits = 0;
  while (digits < fraction.size() && fraction[digits] >= u'0' && fraction[digits] <= u'9') ++digits;
  fraction.truncate(digits);
  // Eight zeros guarantee that both four-digit slices below are full, so "5" is read as 5000 and
  // not as 5.
  fraction += QStringLiteral("00000000");

  const qint64 w = leadingDigits(whole);
  const qint64 f = leadingDigits(QStringView(fraction).mid(0, 4));
  const qint64 r = leadingDigits(QStringView(fraction).mid(4, 4));
  qint64 count = addSaturated(mulSaturated(w, 10000), f);
  // r holds the fifth to eighth decimals, and later ones are ignored. "0.00005" has count 0 and r
  // = 5000: even rounding leaves 0, the other gives 1. "0.00015" gives 2 either way.
  if (evenRounding ? (r > 5000 || (r == 5000 && count % 2 != 0)) : r >= 5000)
    count = addSaturated(count, 1);
  // count lies between 0 and kMax here, so negating it cannot overflow.
  return negative ? -count : count;
}

Money::Money(const QString& text) : intVal(StringToMoneyInt(text, true)) {}

// The saved count is kept, so the same value can be restored repeatedly.
Money& Money::Load() {
  intVal = saveVal;
  return *this;
}

Money& Money::Load(double x) {
  intVal = scaled(x, RoundBI);
  return *this;
}

// Takes only the current count; this object's own saved count survives, whereas assignment with
// operator= replaces both.
Money& Money::Load(const Money& other) {
  intVal = other.intVal;
  return *this;
}

Money& Money::Load(const QString& text) {
  intVal = StringToMoneyInt(text, true);
  return *this;
}

Money& Money::LoadA(double x) {
  intVal = scaled(x, RoundAI);
  return *this;
}

Money& Money::LoadA(const QString& text) {
  intVal = StringToMoneyInt(text, false);
  return *this;
}

Money& Money::Save() {
  saveVal = intVal;
  return *this;
}

Money& Money::Save(Platform::Currency& into) {
  into = AsCurr();
  return *this;
}

Money& Money::Save(double& into) {
  into = AsDbl();
  return *this;
}

Money& Money::Save(std::shared_ptr<Money>& into, bool fresh) {
  if (fresh) into = std::make_shared<Money>();
  if (!into) throw Platform::NilObjectException();
  // The pointed-to object is changed in place, so other holders of the same pointer see the new
  // count; its saved count is left alone.
  into->intVal = intVal;
  return *this;
}

Money& Money::Operator_Add(double x) { return Operator_Add(Money(x)); }

Money& Money::Operator_Add(const Money& other) {
  intVal = addSaturated(intVal, other.intVal);
  return *this;
}

Money& Money::Operator_Subtract(double x) { return Operator_Subtract(Money(x)); }

Money& Money::Operator_Subtract(const Money& other) {
  intVal = subSaturated(intVal, other.intVal);
  return *this;
}

// Computes in double, so counts beyond 2^53 may lose their last units before the rounding. A count
// of 5 times 0.5 lands on the half 2.5 and becomes 2. A product past the range stops at its ends,
// and NaN gives 0.
Money& Money::Mult(double factor) {
  intVal = RoundBI(double(intVal) / 10000.0 * factor * 10000.0);
  return *this;
}
Money& Money::Mult(const Money& factor) { return Mult(factor.AsDbl()); }

Money& Money::MultA(double factor) {
  intVal = RoundAI(double(intVal) / 10000.0 * factor * 10000.0);
  return *this;
}
Money& Money::MultA(const Money& factor) { return MultA(factor.AsDbl()); }

// A zero divisor raises nothing: the infinite quotient becomes the end of the range on the
// amount's side, and zero divided by zero is NaN, which gives 0.
Money& Money::Div(double divisor) {
  intVal = RoundBI(double(intVal) / 10000.0 / divisor * 10000.0);
  return *this;
}
Money& Money::Div(const Money& divisor) { return Div(divisor.AsDbl()); }

Money& Money::DivA(double divisor) {
  intVal = RoundAI(double(intVal) / 10000.0 / divisor * 10000.0);
  return *this;
}
Money& Money::DivA(const Money& divisor) { return DivA(divisor.AsDbl()); }

// The double overloads compare against the truncating constructor's count: 0.57 is compared as
// 5699, while Load(0.57) holds 5700.
bool Money::Equals(double x) const { return Equals(Money(x)); }
bool Money::Equals(const Money& other) const { return intVal == other.intVal; }
bool Money::GreaterOrEqual(double x) const { return GreaterOrEqual(Money(x)); }
bool Money::GreaterOrEqual(const Money& other) const { return intVal >= other.intVal; }
bool Money::GreaterThan(double x) const { return GreaterThan(Money(x)); }
bool Money::GreaterThan(const Money& other) const { return intVal > other.intVal; }
bool Money::LessOrEqual(double x) const { return LessOrEqual(Money(x)); }
bool Money::LessOrEqual(const Money& other) const { return intVal <= other.intVal; }
bool Money::LessThan(double x) const { return LessThan(Money(x)); }
bool Money::LessThan(const Money& other) const { return intVal < other.intVal; }

QString Money::AsString() const {
  // Negating in unsigned arithmetic also handles kMin, whose magnitude does not fit in qint64.
  const quint64 magnitude = intVal < 0 ? quint64(0) - quint64(intVal) : quint64(intVal);
  const quint64 fraction = magnitude % 10000;
  QString out;
  if (intVal < 0) out += u'-';
  out += QString::number(magnitude / 10000);
  out += u'.';
  out += QLatin1Char(char('0' + fraction / 1000));
  out += QLatin1Char(char('0' + fraction / 100 % 10));
  // A fourth decimal forces the third to be written even when it is zero: a count of 505 gives
  // "0.0505", and 50 gives "0.005".
  if (fraction % 10 != 0) {
    out += QLatin1Char(char('0' + fraction / 10 % 10));
    out += QLatin1Char(char('0' + fraction % 10));
  } else if (fraction / 10 % 10 != 0) {
    out += QLatin1Char(char('0' + fraction / 10 % 10));
  }
  return out;
}

QString Money::ToString(const QString& pattern) const {
  // The pattern formats a double, so a very large count may not show its last digits exactly;
  // AsString works on the integer count.
  return Platform::formatNumber(AsDbl(), pattern);
}
