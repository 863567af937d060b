// The rules that the bank-connection service's setup window and its download share: how a
// number of the service becomes money, and what of its currency a link believes.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "platform/currency/Currency.h"

namespace CWConnect {

// A number of the service as money: an optional sign, digits and a point, in the C locale;
// past four decimals it rounds half away from zero. Nothing for anything else ("1,234.50",
// "45.00-", "--5", "", "1e3", "NaN") and for what the money type cannot hold.
std::optional<Platform::Currency> ReadServiceMoney(QStringView text);

// The currency code the service sent, when it is three letters A-Z ("USD"); anything else
// ("usd", "US", "USDX", none, or a text with controls in it) is an unknown currency: empty.
QString ServiceCurrencyCode(QStringView sent);

// The question before an account that keeps `accountCurrency` ("EUR"; empty when its file names
// none) is linked to the online account shown as `onlineName` whose service sent
// `onlineCurrency`; empty when there is nothing to ask: the codes are the same, or the account's
// file names no currency. An unknown online currency is asked about as another one is. The
// online account's name is the server's text, quoted as an excerpt.
QString CurrencyLinkQuestion(const QString& accountName, const QString& accountCurrency,
                             const QString& onlineName, QStringView onlineCurrency);

}  // namespace CWConnect
