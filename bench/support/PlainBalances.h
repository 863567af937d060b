// The bare reading of the account figures the accounts page and the sidebar show, on the plain
// SQLite API: every row they come from stepped once and summed in integers, the floor those
// benchmarks measure the program's fills against.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

#include "data/AccountTypes.h"
#include "mainwindow/accounts/AccountsListFill.h"

namespace Data {
class CWDatabase;
}

namespace Bench {

// For every open account: its own rows, the transfers into it and the split lines filed to it,
// each read once for the balance, the cleared balance (status set) and the newest reconciled date
// (status 2), summed in ten-thousandths with each amount rounded on its own as the money type
// rounds it; an investment account's own rows also give its holdings (the quantity at the
// security's price, by action) and count as cash only by the cash rule. Then what the page
// derives from them: the shown balance, the remaining credit, the roll-ups of sub-accounts, the
// folders' totals and the whole total in the base currency.

inline constexpr int kInvestment = 6;
inline constexpr int kCreditCard = 1;

struct BareAccount {
  qint64 id = 0, parent = 0, currency = 0;
  int type = 0;
  double rate = 1;          // units per base unit
  qint64 balance = 0;       // ten-thousandths, rounded to cents
  qint64 cleared = 0;       // the same
  qint64 holdings = 0;      // ten-thousandths
  qint64 creditLimit = 0;   // ten-thousandths
  std::string reconciled;   // the newest reconciled date as stored; empty: none
  qint64 shownBalance = 0;  // what the balance column shows (a parent: its roll-up)
  qint64 shownCleared = 0;  // the same for the cleared column
  qint64 worth = 0;         // what it adds to its folder's total, in the base currency
};

struct BareFigures {
  std::vector<BareAccount> accounts;  // the open ones
  qint64 typeTotals[Data::kAccountTypeCount] = {};
  qint64 total = 0;
  qint64 rows = 0;  // rows stepped
};

// A count of ten-thousandths rounded half away from zero to whole cents.
qint64 roundedToCents(qint64 count);

// Every open account's figures read from the file behind `h`.
BareFigures bareFigures(sqlite3* h);

// The rows the balances of the open accounts read, counted by SQL, to check the floor read them
// all.
qint64 storedRows(Data::CWDatabase& db);

// The cents a figure's text shows: its digits, negative with a minus sign; nothing when the text
// holds no digits.
std::optional<qint64> shownCents(const QString& text);

}  // namespace Bench
