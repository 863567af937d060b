// Money: a mutable amount with four decimals, kept as a count of ten-thousandths (the scale of
// the currency type). Operations that change the value return the object itself, so calls
// chain. Two rounding families: plain names round half to even, names ending in A round half
// away from zero. Results beyond the 64-bit range stop at its ends.
#pragma once

#include <QString>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/currency/Currency.h"

class Money {
 public:
  Money() = default;
  // The double times 10000, truncated toward zero (0.57 holds 0.5699).
  explicit Money(double x) : intVal(scaled(x, TruncToInt64)) {}
  Money(const Money& other) = default;
  // As SetAsString.
  explicit Money(const QString& text);
  Money& operator=(const Money& other) = default;

  // ---- Loading and saving --------------------------------------------------------------
  // The count saved by Save(), or 0 when nothing was saved.
  Money& Load();
  // As SetAsDbl: x times 10000, half to even.
  Money& Load(double x);
  Money& Load(const Money& other);
  // As SetAsString: fifth and further decimals round half to even.
  Money& Load(const QString& text);
  // x times 10000, half away from zero.
  Money& LoadA(double x);
  // The text with fifth and further decimals rounded half away from zero.
  Money& LoadA(const QString& text);
  Money& LoadCurr(Platform::Currency c) {
    intVal = c.count();
    return *this;
  }

  Money& Save();
  Money& Save(Platform::Currency& into);
  Money& Save(double& into);
  // With fresh true the variable first gets a new Money, replacing what it held; then the
  // variable's object takes this count. An empty variable with fresh false raises
  // Platform::NilObjectException.
  Money& Save(std::shared_ptr<Money>& into, bool fresh);

  // ---- Arithmetic ----------------------------------------------------------------------
  // A double operand is first truncated to a ten-thousandth, as the double constructor does.
  Money& Operator_Add(double x);
  Money& Operator_Add(const Money& other);
  Money& Operator_Subtract(double x);
  Money& Operator_Subtract(const Money& other);
  Money& operator+=(const Money& other) { return Operator_Add(other); }
  Money& operator-=(const Money& other) { return Operator_Subtract(other); }

  // Products and quotients land on a ten-thousandth; a Money operand is used as its AsDbl.
  Money& Mult(double factor);
  Money& Mult(const Money& factor);
  Money& MultA(double factor);
  Money& MultA(const Money& factor);
  Money& Div(double divisor);
  Money& Div(const Money& divisor);
  Money& DivA(double divisor);
  Money& DivA(const Money& divisor);

  // ---- Rounding --------------------------------------------------------------------------
  // Inline, as balances round every amount they add.
  Money& Round() {  // whole unit, half to even
    intVal = roundEven(intVal, 10000);
    return *this;
  }
  Money& RoundA() {  // whole unit, half away from zero
    intVal = roundAway(intVal, 10000);
    return *this;
  }
  Money& RoundCents() {  // whole cent, half to even
    intVal = roundEven(intVal, 100);
    return *this;
  }
  Money& RoundCentsA() {  // whole cent, half away from zero
    intVal = roundAway(intVal, 100);
    return *this;
  }
  Money& Trunc() {  // toward zero to a whole unit
    intVal = intVal - intVal % 10000;
    return *this;
  }
  Money& TruncCents() {  // toward zero to a whole cent
    intVal = intVal - intVal % 100;
    return *this;
  }

  // ---- Comparisons (this on the left) ----------------------------------------------------
  bool Equals(double x) const;
  bool Equals(const Money& other) const;
  bool GreaterOrEqual(double x) const;
  bool GreaterOrEqual(const Money& other) const;
  bool GreaterThan(double x) const;
  bool GreaterThan(const Money& other) const;
  bool LessOrEqual(double x) const;
  bool LessOrEqual(const Money& other) const;
  bool LessThan(double x) const;
  bool LessThan(const Money& other) const;
  bool operator==(const Money& other) const { return intVal == other.intVal; }
  auto operator<=>(const Money& other) const { return intVal <=> other.intVal; }

  // ---- Conversions -----------------------------------------------------------------------
  qint64 AsInt() const { return intVal; }
  Money& SetAsInt(qint64 count) {
    intVal = count;
    return *this;
  }
  double AsDbl() const { return double(intVal) / 10000.0; }
  Money& SetAsDbl(double x) { return Load(x); }
  Platform::Currency AsCurr() const { return Platform::Currency::fromCount(intVal); }
  Money& SetAsCurr(Platform::Currency c) { return LoadCurr(c); }
  // "-" for a negative amount, the whole part without grouping, ".", two decimals and the
  // third and fourth up to the last one that is not zero ("0.00", "1234.5678", "-0.005").
  QString AsString() const;
  Money& SetAsString(const QString& text) { return Load(text); }

  // The amount as a double, formatted with a number pattern ("-#,.00").
  QString ToString(const QString& pattern) const;
  QString ToText(const QString& pattern) const { return ToString(pattern); }

  void Go() {}

  // ---- Class-level -----------------------------------------------------------------------
  static qint64 CurrAsInt(Platform::Currency c) { return c.count(); }
  static Platform::Currency IntAsCurr(qint64 count) { return Platform::Currency::fromCount(count); }
  // The integer part, toward zero (NaN gives 0; beyond the range, its ends). Within the range
  // the conversion itself truncates; 2^63 is whole, so comparing x is comparing its whole part.
  static qint64 TruncToInt64(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (x <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return qint64(x);
  }
  // Nearest integer, half away from zero / half to even, judging the fraction by its first four
  // decimals only (2.50004 counts as an exact half).
  static qint64 RoundAI(double x);
  static qint64 RoundBI(double x);
  // The count a text denotes; evenRounding chooses how a fifth and further decimals round.
  static qint64 StringToMoneyInt(const QString& text, bool evenRounding);

 private:
  // x times 10000 by `rule`. Past 2^53 ten-thousandths the product would lose units, so the
  // whole units and the fraction are scaled apart: the whole part's count is even and whole,
  // so the rule gives the same on the fraction's alone.
  static qint64 scaled(double x, qint64 (*rule)(double));
  // v to a whole unit; a step past the 64-bit range stops at its end before the remainder goes.
  static qint64 stepSaturated(qint64 v, qint64 unit) {
    qint64 out;
    if (__builtin_add_overflow(v, unit, &out))
      return unit > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return out;
  }
  static qint64 roundAway(qint64 v, qint64 unit) {
    const qint64 r = v % unit;
    if (r >= unit / 2)
      v = stepSaturated(v, unit);
    else if (r <= -(unit / 2))
      v = stepSaturated(v, -unit);
    return v - v % unit;
  }
  static qint64 roundEven(qint64 v, qint64 unit) {
    const qint64 r = v % unit;
    const qint64 h = unit / 2;
    const bool oddWhole = (v / unit) % 2 != 0;
    if (r > h || (r == h && oddWhole))
      v = stepSaturated(v, unit);
    else if (r < -h || (r == -h && oddWhole))
      v = stepSaturated(v, -unit);
    return v - v % unit;
  }

  qint64 intVal = 0;
  qint64 saveVal = 0;
};
