// Money: a mutable amount with four decimals, kept as a count of ten-thousandths. Operations
// that change the value return the object itself, so calls chain.
#pragma once

#include <QString>

#include "platform/currency/Currency.h"

class Money {
 public:
  Money() = default;
  // The double times 10000, truncated toward zero.
  explicit Money(double x);
  Money(const Money& other) = default;
  Money& operator=(const Money& other) = default;

  Money& LoadCurr(Platform::Currency c) {
    intVal = c.count();
    return *this;
  }
  Platform::Currency AsCurr() const { return Platform::Currency::fromCount(intVal); }
  qint64 AsInt() const { return intVal; }
  double AsDbl() const { return double(intVal) / 10000.0; }

  // Rounds to whole cents, half away from zero.
  Money& RoundCentsA();

  static qint64 TruncToInt64(double x);

 private:
  qint64 intVal = 0;
  qint64 saveVal = 0;
};
