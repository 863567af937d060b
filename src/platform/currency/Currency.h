// The fixed-point currency type: a signed 64-bit count of ten-thousandths. Amounts travel in
// memory as this type; adding and subtracting are exact integer operations.
#pragma once

#include <QtGlobal>
#include <cmath>
#include <compare>
#include <limits>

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

 private:
  qint64 mCount = 0;
};

}  // namespace Platform
