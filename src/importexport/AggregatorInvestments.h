// Investment transactions of the bank-connection service: the aggregator's type names as the
// program's investment actions, the security found or added by its symbol, and the columns of
// an investment row.
#pragma once

#include <QDate>
#include <QString>

#include "platform/currency/Currency.h"
#include "platform/services/RuntimeException.h"
#include "platform/sqlite/DatabaseRecord.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport::CoinwickConnect {

using Platform::Currency;

// What an aggregator type name does to a record.
struct InvestmentPlan {
  qint64 action = 0;  // the shared action code: 0 buy ... 11 shares out
  Currency amount;    // the cash column's amount, > 0 a deposit
  bool known = true;  // false: no type name matched and the record is kept as cash
  bool needsSecurity() const { return action != 6 && action != 7; }
};

// The type name compared whole, letter case ignored. Buys and cash out always take money out;
// a name the table does not hold keeps its cash as a deposit (>= 0) or a withdrawal, so an
// unknown type never turns into a buy of a made-up security.
InvestmentPlan PlanInvestment(const QString& typeName, Currency amount);

// A security the import could not add: the account's import is abandoned as a whole.
class SecurityCreationFailed : public Platform::RuntimeException {
 public:
  SecurityCreationFailed(const QString& symbol, const QString& databaseError);
  QString TypeName() const override { return QStringLiteral("ImportExport.SecurityCreationFailed"); }
  QString symbol;  // as the record gave it
};

// The security whose symbol is the record's (letter case ignored), added with the symbol as its
// name and symbol, price 0 on the day and the base currency when there is none. An empty symbol
// names no security: 0. A refused insert (shown by the data layer) raises SecurityCreationFailed.
qint64 FindOrAddSecurity(Data::CWDatabase& db, const QString& symbol, const QDate& today);

// The investment columns of a row (the cash column is the resolver's).
void SetInvestmentColumns(Platform::DatabaseRecord& row, const InvestmentPlan& plan,
                          qint64 securityId, Currency price, double quantity);

}  // namespace ImportExport::CoinwickConnect
