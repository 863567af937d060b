/*
 * Averages two rounded balance-plus-interest totals and divides by n.
 */
#include "entities/reminders/LoanPayment.h"

namespace Reminders {

Platform::Currency LendingLoanPayment(double balance, double ratePercent, double n) {
  using Platform::Currency;
  if (n <= 0) return Currency();
  const double b = Currency::fromDouble(balance).toDouble();
  const Currency oneMonth = Currency::fromDouble(ratePercent * balance * 0.01 / 12.0 + b);
  const Currency nMonths = Currency::fromDouble(ratePercent * balance * 0.01 / (12.0 / n) + b);
  // 1200 at 12 percent with n = 12: (1212 + 1344) / 24 = 106.5.
  return Currency::fromDouble((oneMonth + nMonths).toDouble() / (n * 2.0));
}

}  // namespace Reminders
