// The value of an investment account's holdings at the securities' current prices, read in one
// aggregate query instead of one price lookup per transaction.
#pragma once

#include "platform/currency/Currency.h"

namespace Data {

class CWDatabase;

// Shares added (actions 0, 3, 5, 10; NULL reads as 0) and removed (1, 4, 11) by the account's
// investment rows, each row's quantity × its security's price (four decimals) added in turn;
// the running value is kept in the currency type after every row. A security without a row or
// without a price values its rows at 0. Dates play no part. A failed select is shown and raises
// CWDatabaseException.
Platform::Currency GetHoldingsValue(CWDatabase& db, qint64 accountId);

}  // namespace Data
