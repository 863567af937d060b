// The payment of a lent loan, with the worked values of its formula.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/reminders/LoanPayment.h"

TEST(LoanPayment, theMeanOfOneAndNMonthsInterestOverTheYearsPayments) {
  struct Case {
    double balance, rate, perYear;
    qint64 cents;
  };
  const Case cases[] = {
      {1200, 12, 12, 10650}, {1200, 12, 26, 5238},     {1200, 12, 1, 121200},
      {5000, 0, 12, 41667},  {120000, 5, 12, 1027083}, {1200, 12, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        std::llround(Reminders::LendingLoanPayment(c.balance, c.rate, c.perYear).toDouble() * 100),
        c.cents)
        << c.balance << " " << c.rate << " " << c.perYear;
}
