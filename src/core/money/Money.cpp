#include "core/money/Money.h"

#include <cmath>
#include <limits>

qint64 Money::TruncToInt64(double x) {
  if (std::isnan(x)) return 0;
  const double t = x < 0 ? std::ceil(x) : std::floor(x);
  if (t >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
  if (t <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
  return qint64(t);
}

Money::Money(double x) : intVal(TruncToInt64(x * 10000.0)) {}

Money& Money::RoundCentsA() {
  const qint64 r = intVal % 100;
  if (r >= 50) intVal += 100;
  else if (r <= -50) intVal -= 100;
  intVal -= intVal % 100;
  return *this;
}
