// Investment transactions of the bank-connection service: the aggregator's type names as the
// program's investment actions.
#pragma once

#include <QDate>
#include <QString>

#include "platform/currency/Currency.h"

namespace CWConnect {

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

}  // namespace CWConnect
