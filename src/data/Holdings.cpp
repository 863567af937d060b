// Holdings values through an aggregate that applies each row in turn exactly as a row-by-row
// reading would, inside one statement.
#include "data/Holdings.h"

#include <sqlite3.h>

#include <QMutex>
#include <QSet>
#include <cmath>

#include "data/CWDatabase.h"

namespace Data {

namespace {

using Platform::Currency;

// cw_holdings_sum(action, quantity, price): the running value in ten-thousandths.
void holdingsStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* value = static_cast<qint64*>(sqlite3_aggregate_context(ctx, sizeof(qint64)));
  if (!value) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  const qint64 action = sqlite3_value_int64(argv[0]);  // NULL reads as 0
  double sign = 0;
  switch (action) {
    case 0:
    case 3:
    case 5:
    case 10:
      sign = 1;
      break;
    case 1:
    case 4:
    case 11:
      sign = -1;
      break;
    default:
      return;
  }
  const double quantity = sqlite3_value_double(argv[1]);
  const double price = sqlite3_value_type(argv[2]) == SQLITE_NULL
                           ? 0.0
                           : Currency::fromDouble(sqlite3_value_double(argv[2])).toDouble();
  const double next = Currency::fromCount(*value).toDouble() + sign * quantity * price;
  if (std::isfinite(next)) *value = Currency::fromDouble(next).count();
}

void holdingsFinal(sqlite3_context* ctx) {
  auto* value = static_cast<qint64*>(sqlite3_aggregate_context(ctx, 0));
  sqlite3_result_int64(ctx, value ? *value : 0);
}

QMutex gMutex;
QSet<sqlite3*> gConnections;

void forget(void* handle) {
  QMutexLocker lock(&gMutex);
  gConnections.remove(static_cast<sqlite3*>(handle));
}

void ensureFunction(sqlite3* handle) {
  if (!handle) return;  // the select then fails and is reported
  QMutexLocker lock(&gMutex);
  if (gConnections.contains(handle)) return;
  if (sqlite3_create_function_v2(handle, "cw_holdings_sum", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                 handle, nullptr, holdingsStep, holdingsFinal, forget) == SQLITE_OK)
    gConnections.insert(handle);
}

}  // namespace

Currency GetHoldingsValue(CWDatabase& db, qint64 accountId) {
  ensureFunction(db.handle());
  RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT cw_holdings_sum(t.InvestmentAction, t.InvestmentQuantity, i.Price)"
                     " FROM Transactions t LEFT JOIN Investments i ON i.ID = t.InvestmentID"
                     " WHERE t.AccountID = ? AND t.InvestmentTransaction = '1'"),
      {accountId});
  if (rs->RecordCount() == 0) return {};
  return Currency::fromCount(rs->at(0, 0).toLongLong());
}

}  // namespace Data
