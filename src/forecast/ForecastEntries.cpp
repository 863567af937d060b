// Reading a forecast's rows from the data file.
#include "forecast/ForecastEntries.h"

#include <QHash>
#include <optional>

#include "data/CWDatabase.h"
#include "scheduling/ProjectedReminders.h"
#include "transactions/TransferRate.h"

namespace Forecast {

namespace {

// Units of the account's currency per unit of another account's; nothing when they agree or
// no rate is known.
class Conversion {
 public:
  // Reads the account's own code once; if it comes back empty, rateFrom yields no rate for any
  // other account.
  Conversion(Data::CWDatabase& db, qint64 accountId) : mDb(db) { mCode = code(accountId); }
  std::optional<double> rateFrom(qint64 otherAccount) {
    const auto found = mRates.constFind(otherAccount);
    if (found != mRates.constEnd()) return *found;
    std::optional<double> rate;
    const QString other = code(otherAccount);
    if (!other.isEmpty() && !mCode.isEmpty() && other != mCode)
      rate = Transactions::ProposedRate(mDb, mCode, other);
    // A missing rate is stored too, so an account without one is not looked up again for each of
    // its reminders.
    mRates.insert(otherAccount, rate);
    return rate;
  }

 private:
  // An account whose currency id is zero or less gives an empty code, which rateFrom treats as no
  // known currency.
  QString code(qint64 account) {
    const qint64 currency = mDb.GetAccountCurrencyId(account);
    return currency > 0 ? mDb.GetCurrencyCode(currency) : QString();
  }
  Data::CWDatabase& mDb;
  QString mCode;
  QHash<qint64, std::optional<double>> mRates;
};

}  // namespace

std::vector<ForecastRow> ReminderRows(Data::CWDatabase& db, qint64 accountId, const QDate& endDate,
                                      qint64 baseDecimals) {
  Conversion conversion(db, accountId);
  Scheduling::ProjectionRules rules;
  rules.everySplitLine = true;
  // The lambda holds conversion by reference, so conversion must outlive the projection below.
  // Without a rate the amount counts one to one.
  rules.rateFrom = [&](qint64 owner) { return conversion.rateFrom(owner).value_or(1.0); };
  std::vector<ForecastRow> out;
  for (Scheduling::ProjectedEntry& entry :
       Scheduling::ProjectReminders(db, accountId, endDate, rules)) {
    ForecastRow row;
    row.kind = RowKind::Reminder;
    row.reminderId = entry.reminderId;
    row.date = entry.date;
    row.payee = std::move(entry.payee);
    row.number = std::move(entry.number);
    row.memo = std::move(entry.memo);
    row.category = std::move(entry.category);
    row.decimals = -1;
    // Decimals of -1 select baseDecimals: with 2, a count of 123456 (12.3456) becomes 123500,
    // shown as 12.35.
    row.amount = RoundToShown(entry.amount, -1, baseDecimals);
    // A transaction's figure shows on the side its sign tells; a loan's part on the loan's.
    row.deposit = entry.loanPart ? entry.deposit
                                 : entry.amount.count() > 0 ||
                                       (entry.amount.count() == 0 && entry.deposit);
    out.push_back(std::move(row));
  }
  return out;
}

// The same figure ReadHistory returns as its opening, for a caller that needs no rows.
Currency OpeningBalance(Data::CWDatabase& db, qint64 accountId) {
  return db.GetAccountStart(accountId).initial;
}

ForecastResult BuildForecast(Data::CWDatabase& db, qint64 accountId, const QDate& endDate,
                             qint64 baseDecimals) {
  ForecastResult result;
  // Only the rows are moved out of history; its opening is still read further down.
  History history = ReadHistory(db, accountId, baseDecimals);
  result.rows = std::move(history.rows);
  std::vector<ForecastRow> reminders = ReminderRows(db, accountId, endDate, baseDecimals);
  result.rows.insert(result.rows.end(), std::make_move_iterator(reminders.begin()),
                     std::make_move_iterator(reminders.end()));
  // Sorting must come before the balances, since balances[i] belongs to rows[i]. From 100, a
  // withdrawal of 30 and a deposit of 50 on one day sort deposit first and give 150, then 120.
  SortRows(result.rows);
  result.start = history.opening;
  result.balances = RunningBalances(result.rows, result.start);
  return result;
}

}  // namespace Forecast
