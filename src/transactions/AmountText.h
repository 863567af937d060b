// The transaction form reads typed amounts with the money type's one reader.
#pragma once

#include "core/money/AmountReading.h"

namespace Transactions {

using MoneyText::AmountReading;
using MoneyText::largestAmountText;
using MoneyText::readAmountText;

}  // namespace Transactions
