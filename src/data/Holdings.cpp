// Holdings values through an aggregate that applies each row in turn exactly as a row-by-row
// reading would, inside one statement.
#include "data/Holdings.h"

#include <sqlite3.h>

#include <QHash>
#include <QMutex>
#include <QSet>
#include <cmath>
#include <optional>

#include "data/CWDatabase.h"
#include "data/ConnectionRules.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

namespace {

using Platform::Currency;

// The aggregate's state: the running value in ten-thousandths, and whether a row's value or
// the sum has left the money type (from then on there is no figure).
struct HoldingsState {
  qint64 value;
  bool beyond;
  bool below;  // beyond the lower end
};

// Whether a value of the money type's unit (not yet scaled) is beyond what it holds.
bool beyondMoney(double v) {
  return !std::isfinite(v) || std::fabs(v * 10000.0) >= 9.2233720368547758e18;
}

// cw_holdings_sum(action, quantity, price): the exact sum in ten-thousandths, or NULL when it is
// beyond the money type.
void holdingsStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* state = static_cast<HoldingsState*>(sqlite3_aggregate_context(ctx, sizeof(HoldingsState)));
  if (!state) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (state->beyond) return;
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
  const double rawPrice =
      sqlite3_value_type(argv[2]) == SQLITE_NULL ? 0.0 : sqlite3_value_double(argv[2]);
  if (beyondMoney(rawPrice)) {
    state->beyond = true;
    state->below = (rawPrice < 0) != (sign * quantity < 0);
    return;
  }
  const double product = sign * quantity * Currency::fromDouble(rawPrice).toDouble();
  if (beyondMoney(product)) {
    state->beyond = true;
    state->below = product < 0;
    return;
  }
  const std::optional<Currency> next =
      Currency::checkedAdd(Currency::fromCount(state->value), Currency::fromDouble(product));
  if (next) {
    state->value = next->count();
  } else {
    state->beyond = true;
    state->below = product < 0;
  }
}

void holdingsFinal(sqlite3_context* ctx) {
  auto* state = static_cast<HoldingsState*>(sqlite3_aggregate_context(ctx, 0));
  if (state && state->beyond && state->below)
    sqlite3_result_text(ctx, "below", -1, SQLITE_STATIC);
  else if (state && state->beyond)
    sqlite3_result_null(ctx);
  else
    sqlite3_result_int64(ctx, state ? state->value : 0);
}

QMutex gMutex;
QSet<sqlite3*> gConnections;

// The values last read on each connection, by account and last day (0: every day), with the
// connection's change stamp then: the sidebar, its balances and the overview's net worth each
// ask for the same holdings as a file opens, and a file unchanged since gives the same answer.
// Forgotten with the connection.
struct Known {
  std::pair<qint64, qint64> stamp;
  std::optional<Currency> value;
  bool below = false;
};
QHash<sqlite3*, QHash<std::pair<qint64, qint64>, Known>> gKnown;

void forget(void* handle) {
  QMutexLocker lock(&gMutex);
  gConnections.remove(static_cast<sqlite3*>(handle));
  gKnown.remove(static_cast<sqlite3*>(handle));
}

// Whether the aggregate is on the connection: with it, what is known is forgotten when the
// connection closes.
bool registered(sqlite3* handle) {
  QMutexLocker lock(&gMutex);
  return handle && gConnections.contains(handle);
}

}  // namespace

bool addHoldingsSum(sqlite3* handle) {
  QMutexLocker lock(&gMutex);
  if (gConnections.contains(handle)) return true;
  if (sqlite3_create_function_v2(handle, "cw_holdings_sum", 3,
                                 SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                 handle, nullptr, holdingsStep, holdingsFinal, forget) != SQLITE_OK)
    return false;
  gConnections.insert(handle);
  return true;
}

std::optional<Currency> GetHoldingsValue(CWDatabase& db, qint64 accountId, const QDate& upTo,
                                         bool* below) {
  if (below) *below = false;
  sqlite3* const handle = db.handle();
  const bool kept = registered(handle);
  const std::pair<qint64, qint64> stamp = db.ChangeStamp();
  const std::pair<qint64, qint64> key{accountId, upTo.isValid() ? upTo.toJulianDay() : 0};
  if (kept) {
    QMutexLocker lock(&gMutex);
    if (const auto on = gKnown.constFind(handle); on != gKnown.constEnd())
      if (const auto known = on->constFind(key); known != on->constEnd() && known->stamp == stamp) {
        if (below) *below = known->below;
        return known->value;
      }
  }
  const auto remember = [&](const std::optional<Currency>& value, bool isBelow) {
    if (kept && db.ChangeStamp() == stamp) {
      QMutexLocker lock(&gMutex);
      gKnown[handle].insert(key, {stamp, value, isBelow});
    }
    return value;
  };
  QString sql = QStringLiteral(
      "SELECT cw_holdings_sum(t.InvestmentAction, t.InvestmentQuantity, i.Price)"
      " FROM Transactions t LEFT JOIN Investments i ON i.ID = t.InvestmentID"
      " WHERE t.AccountID = ? AND t.InvestmentTransaction = '1'");
  QVariantList params{accountId};
  if (upTo.isValid()) {
    sql += QStringLiteral(" AND DATE(t.TransactionDate) <= ?");
    params.append(Platform::sqlDate(upTo));
  }
  RecordSetPtr rs = db.SQLSelectSafe(sql, params);
  if (rs->RecordCount() == 0) return remember(Currency(), false);
  const QVariant sum = rs->at(0, 0);
  if (sum.isNull()) return remember(std::nullopt, false);
  if (sum.typeId() == QMetaType::QString) {
    if (below) *below = true;
    return remember(std::nullopt, true);
  }
  return remember(Currency::fromCount(sum.toLongLong()), false);
}

}  // namespace Data
