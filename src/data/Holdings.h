// The value of an investment account's holdings at the securities' current prices, read in one
// aggregate query instead of one price lookup per transaction.
#pragma once

#include <QDate>
#include <optional>

#include "platform/currency/Currency.h"

namespace Data {

class CWDatabase;

// Shares added (actions 0, 3, 5, 10; NULL reads as 0) and removed (1, 4, 11) by the account's
// investment rows, each row's quantity × its security's price (four decimals), rounded to a
// ten-thousandth, added exactly. Nothing when a price, a row's value or the sum is beyond the
// money type: no clamped figure reaches a caller. A security without a row or
// without a price values its rows at 0. Only rows dated up to `upTo` count when it is valid, else
// every row. A failed select is shown and raises CWDatabaseException.
// `below`, when given, says whether a value beyond the type is beyond its lower end.
std::optional<Platform::Currency> GetHoldingsValue(CWDatabase& db, qint64 accountId,
                                                   const QDate& upTo = QDate(),
                                                   bool* below = nullptr);

}  // namespace Data
