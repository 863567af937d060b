// Reading an amount as the user typed it into the transaction form: the money type's value, or
// why there is none (not a number, or beyond what the money type holds).
#pragma once

#include <QLocale>
#include <QString>

#include "platform/currency/Currency.h"

namespace Transactions {

struct AmountReading {
  enum Kind { Empty, Amount, NotANumber, TooLarge } kind = Empty;
  Platform::Currency amount;  // set for Amount
};

// The text in the locale's form (its decimal separator, grouping allowed), a plain decimal
// with "." or a number with an exponent. Fifth and further decimals round half away from zero.
AmountReading readAmountText(const QString& text, const QLocale& locale = QLocale());

// The largest whole amount the money type holds, in the locale's form with grouping.
QString largestAmountText(const QLocale& locale = QLocale());

}  // namespace Transactions
