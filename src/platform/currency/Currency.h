// The fixed-point currency type: a signed 64-bit count of ten-thousandths. Amounts travel in
// memory as this type; adding and subtracting are exact integer operations.
#pragma once

#include <QtGlobal>
#include <cmath>
#include <compare>
#include <limits>
#include <optional>

namespace Platform {

class Currency {
 public:
  constexpr Currency() = default;
  static constexpr Currency fromCount(qint64 tenThousandths) {
    Currency c;
    c.mCount = tenThousandths;
    return c;
  }
  // Rounds to the nearest ten-thousandth, half away from zero; NaN gives 0 and values beyond
  // the range saturate.
  static Currency fromDouble(double v) {
    if (std::isnan(v)) return {};
    const double scaled = std::round(v * 10000.0);
    if (scaled >= 9.2233720368547758e18) return fromCount(std::numeric_limits<qint64>::max());
    if (scaled <= -9.2233720368547758e18) return fromCount(std::numeric_limits<qint64>::min());
    return fromCount(qint64(scaled));
  }

  constexpr qint64 count() const { return mCount; }
  double toDouble() const { return double(mCount) / 10000.0; }

  constexpr Currency operator-() const { return fromCount(-mCount); }
  constexpr Currency operator+(Currency o) const { return fromCount(mCount + o.mCount); }
  constexpr Currency operator-(Currency o) const { return fromCount(mCount - o.mCount); }
  constexpr Currency& operator+=(Currency o) {
    mCount += o.mCount;
    return *this;
  }
  constexpr Currency& operator-=(Currency o) {
    mCount -= o.mCount;
    return *this;
  }
  // Products and quotients with a double round half away from zero to a ten-thousandth.
  Currency operator*(double f) const { return fromDouble(toDouble() * f); }
  Currency operator/(double d) const { return fromDouble(toDouble() / d); }

  constexpr auto operator<=>(const Currency&) const = default;

  // Sums and differences of user amounts go through these: nothing when the exact result is
  // beyond what the type holds, so a caller can refuse it instead of wrapping or clamping.
  static constexpr std::optional<Currency> checkedAdd(Currency a, Currency b) {
    qint64 out = 0;
    if (__builtin_add_overflow(a.mCount, b.mCount, &out)) return std::nullopt;
    return fromCount(out);
  }
  static constexpr std::optional<Currency> checkedSub(Currency a, Currency b) {
    qint64 out = 0;
    if (__builtin_sub_overflow(a.mCount, b.mCount, &out)) return std::nullopt;
    return fromCount(out);
  }
  static constexpr std::optional<Currency> checkedTimes(Currency a, qint64 n) {
    qint64 out = 0;
    if (__builtin_mul_overflow(a.mCount, n, &out)) return std::nullopt;
    return fromCount(out);
  }

 private:
  qint64 mCount = 0;
};

// A running total of user amounts that remembers when it left the type's range; from then on
// the value is no figure to show (callers say so), and nothing wraps.
class CurrencySum {
 public:
  CurrencySum() = default;
  explicit CurrencySum(Currency start) : mValue(start) {}
  CurrencySum& operator+=(Currency c) {
    if (mOverflowed) return *this;
    if (const std::optional<Currency> s = Currency::checkedAdd(mValue, c))
      mValue = *s;
    else
      mOverflowed = true;
    return *this;
  }
  CurrencySum& operator-=(Currency c) {
    if (mOverflowed) return *this;
    if (const std::optional<Currency> s = Currency::checkedSub(mValue, c))
      mValue = *s;
    else
      mOverflowed = true;
    return *this;
  }
  bool overflowed() const { return mOverflowed; }
  // The total, or nothing when it is beyond the type.
  std::optional<Currency> value() const {
    if (mOverflowed) return std::nullopt;
    return mValue;
  }

 private:
  Currency mValue;
  bool mOverflowed = false;
};

}  // namespace Platform
