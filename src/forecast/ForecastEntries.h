// What a forecast reads from the data file: the account's opening balance, its recorded
// transactions, and every occurrence of the reminders that move money
// into or out of the account up to the end date (transfers, split lines, and the principal,
// interest and escrow parts of loan payments). Nothing is written. A failing query has been
// shown and raises Data::CWDatabaseException.
#pragma once

#include <QDate>
#include <QList>
#include <vector>

#include "forecast/ForecastRows.h"
#include "scheduling/ProjectedReminders.h"

namespace Data {
class CWDatabase;
}

namespace Forecast {

// A reminder's dates up to `until`, as a forecast projects them.
inline constexpr auto OccurrenceDates = &Scheduling::ProjectedDates;

// The reminder rows of `accountId` up to `endDate`, in no particular order. Transfers from an
// account of another currency are converted at the currency table's rate where it has one.
std::vector<ForecastRow> ReminderRows(Data::CWDatabase& db, qint64 accountId, const QDate& endDate,
                                      qint64 baseDecimals);

// The account's recorded transactions, each once and each counted, cleared or not. The
// uncleared entries are read from the file, not from what a register shows.
std::vector<ForecastRow> RegisterEntries(Data::CWDatabase& db, qint64 accountId,
                                         qint64 baseDecimals);
// The same rows with the account's opening balance, which their balances start from.
struct History {
  std::vector<ForecastRow> rows;
  Currency opening;
};
History ReadHistory(Data::CWDatabase& db, qint64 accountId, qint64 baseDecimals);

// The balance before the account's first entry, the start of a list of its whole history.
Currency OpeningBalance(Data::CWDatabase& db, qint64 accountId);

// A whole forecast: every row in list order, the start value (the opening balance: the list
// holds the whole history) and the balance after each row.
struct ForecastResult {
  std::vector<ForecastRow> rows;
  Currency start;
  std::vector<Currency> balances;
};
ForecastResult BuildForecast(Data::CWDatabase& db, qint64 accountId, const QDate& endDate,
                             qint64 baseDecimals);

}  // namespace Forecast
