// The holdings of the securities: per security the shares held, the cost basis (the money put
// in less the money taken out), the market value at the stored price, the gain and the gain as
// a percentage of the cost basis, for one investment account or for all accounts, and their
// totals. Shares, cost basis, value and gain are exact four-decimal amounts; only the product
// price x shares and the percentages are worked in doubles.
//
// The engine is a pure function of the transaction rows and the securities, so the manager
// window, the overview and the reports read the same figures; LoadHoldings reads both from a
// data file in two queries.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/money/Money.h"

namespace Data {
class CWDatabase;
}

namespace Investments {

struct Security {
  qint64 id = 0;
  QString symbol;
  QString name;
  double price = 0.0;  // the last known price of one share
};

// What one Transactions row brings to its security's figures. NULL columns read as 0, a NULL
// action as a buy.
struct HoldingTransaction {
  qint64 securityId = 0;
  int action = 0;
  double quantity = 0.0;
  double withdrawal = 0.0;
  double deposit = 0.0;
  // The row's category is an account (a transfer): the cash side of the row is the other one.
  bool categoryIsAccount = false;
};

struct Holding {
  Security security;
  Money shares;
  Money costBasis;
  Money marketValue;
  Money gain;
  double percentGain = 0.0;
};

struct HoldingsTotals {
  Money marketValue;
  Money costBasis;
  Money gain;
  double percentGain = 0.0;
};

struct Holdings {
  QList<Holding> rows;  // in the order of the securities given
  // Only when there is at least one row.
  std::optional<HoldingsTotals> totals;
};

enum class HoldingsShown {
  InPortfolio,  // only securities with shares held
  EntireList,   // every security, also one without a single transaction
};

// gain / cost basis x 100, or 0 when the market value or the cost basis is 0: what is worth
// nothing (no shares held, or a price of 0) shows 0, whatever gain its cost basis leaves.
double PercentOf(const Money& gain, const Money& marketValue, const Money& costBasis);

Holdings ComputeHoldings(const QList<Security>& securities,
                         const QList<HoldingTransaction>& transactions, HoldingsShown shown);

// The securities by name (upper-cased), as the manager lists them.
QList<Security> LoadSecurities(Data::CWDatabase& db);
// The rows of every security's transactions, of one account or (accountId -1) of every one.
QList<HoldingTransaction> LoadHoldingTransactions(Data::CWDatabase& db, qint64 accountId);
// Whether the security's holdings can be valued at that price: its shares' market value and
// their gain, in each account that holds them and in all accounts together, are amounts the
// money type holds. A price that fails would make every figure built on it beyond the type, so
// the download and the security editor refuse it.
bool PriceFitsHoldings(Data::CWDatabase& db, qint64 securityId, double price);

// A failing query has been shown and raises Data::CWDatabaseException.
Holdings LoadHoldings(Data::CWDatabase& db, qint64 accountId, HoldingsShown shown);

}  // namespace Investments
