// The rules that the bank-connection service's setup window and its download share: how a
// number of the service becomes money, and when an account counts as not yet in use (so the
// online balance may become its opening balance).
#pragma once

#include <QStringView>
#include <optional>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace CWConnect {

// A number of the service as money: an optional sign, digits and a point, in the C locale;
// past four decimals it rounds half away from zero. Nothing for anything else ("1,234.50",
// "45.00-", "--5", "", "1e3", "NaN") and for what the money type cannot hold.
std::optional<Platform::Currency> ReadServiceMoney(QStringView text);

// Whether an account holds no row of its own and is named by no transfer and no split line. A
// read that fails counts as "not empty", so a used account never looks new.
bool AccountIsEmpty(Data::CWDatabase& db, qint64 accountId);

}  // namespace CWConnect
