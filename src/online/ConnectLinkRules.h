// The rule that the bank-connection service's setup window and its download share: how a
// number of the service becomes money.
#pragma once

#include <QStringView>
#include <optional>

#include "platform/currency/Currency.h"

namespace CWConnect {

// A number of the service as money: an optional sign, digits and a point, in the C locale;
// past four decimals it rounds half away from zero. Nothing for anything else ("1,234.50",
// "45.00-", "--5", "", "1e3", "NaN") and for what the money type cannot hold.
std::optional<Platform::Currency> ReadServiceMoney(QStringView text);

}  // namespace CWConnect
