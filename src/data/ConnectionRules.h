// What the data layer sets on every connection the program makes to a data file, whichever way
// it is made: at open, after a password change or a cloud swap reconnects, after a restore, on
// the report workers' and the lent read connections. CWDatabase::SetConnectionRules sets them
// all, and the connection runs it each time it connects; nothing sets one anywhere else.
//   - the functions the program's own statements call (each refused to the file's schema)
//   - the triggers that keep each waiting pair of an import with its rows (UndecidedPairsTable.h)
// The connection itself adds its own before these: no trusted schema, the busy wait, the day
// compare (SQLiteDatabase.cpp).
#pragma once

struct sqlite3;

namespace Data {

// Each module's functions, registered by that module; false when SQLite refused one.
bool addCurrencySum(sqlite3* handle);  // cw_currency_sum, cw_currency_part (Balances.cpp)
bool addHoldingsSum(sqlite3* handle);  // cw_holdings_sum (Holdings.cpp)
bool addNameKey(sqlite3* handle);      // cw_name_key (NameMatch.cpp)

}  // namespace Data
