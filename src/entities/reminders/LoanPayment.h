// The payment of a loan the user has lent, as the reminder window computes it: the mean of the
// balance plus one month's simple interest and the balance plus n months' interest, spread
// over the n payments of a year.
#pragma once

#include "platform/currency/Currency.h"

namespace Reminders {

// balance: the loan account's opening balance; ratePercent: its yearly interest in percent;
// paymentsPerYear: the number the chosen row reads as. 0 payments a year gives 0.
Platform::Currency LendingLoanPayment(double balance, double ratePercent, double paymentsPerYear);

}  // namespace Reminders
