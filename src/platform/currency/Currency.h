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
  // the range saturate. Every amount a double holds exactly comes back exactly: past 2^53
  // ten-thousandths the product by 10,000 would lose units, so there the whole units and the
  // fraction are scaled apart (below, the product is kept, so ordinary values round as ever).
  static Currency fromDouble(double v) {
    if (std::isnan(v)) return {};
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    constexpr double kExactProduct = 9007199254740992.0;  // 2^53
    const double scaled = v * 10000.0;
    if (scaled > -kExactProduct && scaled < kExactProduct)
      return fromCount(qint64(std::round(scaled)));
    // Whole units of 2^59 or more lie past the range (and may not fit an integer).
    if (v >= 5.764607523034235e17) return fromCount(most);
    if (v <= -5.764607523034235e17) return fromCount(least);
    const double whole = std::trunc(v);
    const __int128 count =
        __int128(qint64(whole)) * 10000 + qint64(std::round((v - whole) * 10000.0));
    if (count >= most) return fromCount(most);
    if (count <= least) return fromCount(least);
    return fromCount(qint64(count));
  }

  constexpr qint64 count() const { return mCount; }
  double toDouble() const {
    // Past 2^53 the count itself has no double: its whole units have (the type holds fewer than
    // 2^53 of them), so those stay exact and only the fraction is rounded.
    constexpr qint64 kExact = qint64(1) << 53;
    if (mCount > -kExact && mCount < kExact) return double(mCount) / 10000.0;
    return double(mCount / 10000) + double(mCount % 10000) / 10000.0;
  }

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

  // Totals shown as figures: a sum beyond the type stays at the end it passed, and a figure
  // already at an end keeps what it adds to there, so nothing built on it shows as a figure just
  // inside the type. Callers show a figure atEnd() as beyond the type, never as a number.
  constexpr bool atEnd() const {
    return mCount == std::numeric_limits<qint64>::max() ||
           mCount == std::numeric_limits<qint64>::min();
  }
  // The figure of a total summed exactly, wider than the type, as every balance takes it: at or
  // past either end it is beyond the type and stays at that end. The lower end begins one
  // ten-thousandth short of the lowest count, where a withdrawal read at the type's end puts a
  // balance; inside, the total itself.
  static constexpr Currency ofExactTotal(__int128 total) {
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    if (total >= most) return fromCount(most);
    if (total <= -__int128(most)) return fromCount(std::numeric_limits<qint64>::min());
    return fromCount(qint64(total));
  }
  static constexpr Currency saturatingAdd(Currency a, Currency b) {
    if (a.atEnd()) return a;
    if (b.atEnd()) return b;
    if (const std::optional<Currency> s = checkedAdd(a, b)) return *s;
    return fromCount(b.mCount > 0 ? std::numeric_limits<qint64>::max()
                                  : std::numeric_limits<qint64>::min());
  }
  static constexpr Currency saturatingSub(Currency a, Currency b) {
    if (a.atEnd()) return a;
    if (b.atEnd() || !checkedSub(a, b))
      return fromCount(b.mCount < 0 ? std::numeric_limits<qint64>::max()
                                    : std::numeric_limits<qint64>::min());
    return *checkedSub(a, b);
  }

 private:
  qint64 mCount = 0;
};

// A running balance walked row by row, kept wider than the type so that a stretch beyond it
// comes back to exact figures; shown() is at the end it passed while beyond. Started from a
// figure at an end (a total beyond the type), it stays there: nothing walked from it is known.
class RunningBalance {
 public:
  explicit constexpr RunningBalance(Currency start)
      : mValue(start.count()), mStuck(start.atEnd()) {}
  // From a total summed exactly, wider than the type: known even while it lies beyond, so the
  // figures walked back inside the range are exact whatever the total.
  static constexpr RunningBalance fromExact(__int128 start) {
    RunningBalance out{Currency()};
    out.mValue = start;
    return out;
  }
  constexpr void add(Currency c) {
    if (!mStuck) mValue += c.count();
  }
  constexpr void subtract(Currency c) {
    if (!mStuck) mValue -= c.count();
  }
  constexpr Currency shown() const { return Currency::ofExactTotal(mValue); }

 private:
  // Each step moves it by less than 2^64, so a walk of fewer than 2^63 rows cannot wrap.
  __int128 mValue;
  bool mStuck;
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
