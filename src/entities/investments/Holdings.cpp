// The holdings engine and its two queries.
#include "entities/investments/Holdings.h"

#include <QHash>

#include "data/CWDatabase.h"

namespace Investments {

namespace {

// A stored real as an amount of four decimals.
Money amount(double x) { return Money().Load(x); }

}  // namespace

// The test for zero comes before the division, so an empty cost basis never yields infinity or
// NaN. For example, a gain of 25 on a cost basis of 200 gives 12.5.
double PercentOf(const Money& gain, const Money& marketValue, const Money& costBasis) {
  if (marketValue.AsInt() == 0 || costBasis.AsInt() == 0) return 0.0;
  return gain.AsDbl() / costBasis.AsDbl() * 100.0;
}

// First sums each security's transactions, then values what is left. Buying 10 shares for 1000 and
// selling 4 for 500 leaves 6 shares on a cost basis of 500; at a price of 110 they are worth 660,
// a gain of 160 or 32 percent.
Holdings ComputeHoldings(const QList<Security>& securities,
                         const QList<HoldingTransaction>& transactions, HoldingsShown shown) {
  QList<Holding> all;
  all.reserve(securities.size());
  // Maps a security's id to its position in all, which stays valid because all does not grow after
  // this loop.
  QHash<qint64, qsizetype> index;
  for (const Security& s : securities) {
    index.insert(s.id, all.size());
    all.append(Holding{s, {}, {}, {}, {}, 0.0});
  }
  for (const HoldingTransaction& t : transactions) {
    const auto found = index.constFind(t.securityId);
    // A row whose security is not in the given list is passed over, so the list decides what is
    // counted.
    if (found == index.constEnd()) continue;
    Holding& h = all[*found];
    switch (t.action) {
      case 0:   // buy
      case 3:   // reinvested dividend
      case 5:   // cover short
      case 10:  // shares in
        h.shares += amount(t.quantity);
        // A purchase normally carries its cost as the withdrawal; in a transfer from another
        // account the amount stands in the deposit. The sell branch mirrors this.
        h.costBasis += amount(t.categoryIsAccount ? t.deposit : t.withdrawal);
        break;
      case 1:   // sell
      case 4:   // short sell
      case 11:  // shares out
        h.shares -= amount(t.quantity);
        h.costBasis -= amount(t.categoryIsAccount ? t.withdrawal : t.deposit);
        break;
      default:  // dividends, cash and miscellaneous rows change neither
        break;
    }
  }
  Holdings out;
  HoldingsTotals totals;
  for (Holding& h : all) {
    // The filter runs only after all rows are summed, and a skipped security is left out of the
    // totals too. Bought for 1000 and sold out for 1200, it shows in the entire list with a cost
    // basis of -200, a value of 0 and a gain of 200. Short positions have negative shares and
    // stay.
    if (shown == HoldingsShown::InPortfolio && h.shares.AsInt() == 0) continue;
    // A value beyond the money type stays at the end it passed (Money saturates the product),
    // and so do the gain and the totals built on it: they are shown as beyond, never as a
    // figure just inside the type.
    h.marketValue = Money().LoadA(h.security.price * h.shares.AsDbl());
    h.gain.SetAsCurr(Platform::Currency::saturatingSub(h.marketValue.AsCurr(), h.costBasis.AsCurr()));
    h.percentGain = PercentOf(h.gain, h.marketValue, h.costBasis);
    totals.marketValue.SetAsCurr(
        Platform::Currency::saturatingAdd(totals.marketValue.AsCurr(), h.marketValue.AsCurr()));
    totals.costBasis.SetAsCurr(
        Platform::Currency::saturatingAdd(totals.costBasis.AsCurr(), h.costBasis.AsCurr()));
    totals.gain.SetAsCurr(Platform::Currency::saturatingAdd(totals.gain.AsCurr(), h.gain.AsCurr()));
    out.rows.append(h);
  }
  if (!out.rows.isEmpty()) {
    // The percentage comes from the summed amounts, not from the rows' percentages: gains of 10 on
    // 100 and 90 on 300 give 25 percent, not the average of 10 and 30.
    totals.percentGain = PercentOf(totals.gain, totals.marketValue, totals.costBasis);
    out.totals = totals;
  }
  return out;
}

QList<Security> LoadSecurities(Data::CWDatabase& db) {
  QList<Security> out;
  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT ID, IFNULL(Symbol, ''), IFNULL(Name, ''), IFNULL(Price, 0) FROM Investments "
      "ORDER BY UPPER(Name)"));
  // IdxField counts columns from 1, in the order of the SELECT list, so a change to one must be
  // matched in the other.
  for (; !rs->AfterLastRow(); rs->MoveNext())
    out.append({rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue(),
                rs->IdxField(3).StringValue(), rs->IdxField(4).DoubleValue()});
  return out;
}

// The left join keeps rows without a matching category; for those the last column is 0, so they
// count as ordinary rows and not as transfers.
QList<HoldingTransaction> LoadHoldingTransactions(Data::CWDatabase& db, qint64 accountId) {
  // A category that is an account: an Accounts row of that id whose Type is not 10.
  QString sql = QStringLiteral(
      "SELECT t.InvestmentID, IFNULL(t.InvestmentAction, 0), IFNULL(t.InvestmentQuantity, 0), "
      "IFNULL(t.Withdrawal, 0), IFNULL(t.Deposit, 0), "
      "(c.ID IS NOT NULL AND IFNULL(c.Type, 0) <> 10) "
      "FROM Transactions t LEFT JOIN Accounts c ON c.ID = t.CategoryID "
      "WHERE t.InvestmentID IS NOT NULL");
  QVariantList args;
  if (accountId != -1) {
    sql += QStringLiteral(" AND t.AccountID = ?");
    args << accountId;
  }
  QList<HoldingTransaction> out;
  Data::RecordSetPtr rs = db.SQLSelectSafe(sql, args);
  for (; !rs->AfterLastRow(); rs->MoveNext())
    out.append({rs->IdxField(1).IntegerValue(), int(rs->IdxField(2).IntegerValue()),
                rs->IdxField(3).DoubleValue(), rs->IdxField(4).DoubleValue(),
                rs->IdxField(5).DoubleValue(), rs->IdxField(6).IntegerValue() != 0});
  return out;
}

// Runs the real engine on the security alone with the price in question, so the check cannot drift
// from the figures shown later. A security without transactions passes at any price.
bool PriceFitsHoldings(Data::CWDatabase& db, qint64 securityId, double price) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT t.AccountID, IFNULL(t.InvestmentAction, 0), "
                     "IFNULL(t.InvestmentQuantity, 0), IFNULL(t.Withdrawal, 0), "
                     "IFNULL(t.Deposit, 0), (c.ID IS NOT NULL AND IFNULL(c.Type, 0) <> 10) "
                     "FROM Transactions t LEFT JOIN Accounts c ON c.ID = t.CategoryID "
                     "WHERE t.InvestmentID = ?"),
      {securityId});
  QHash<qint64, QList<HoldingTransaction>> byAccount;
  QList<HoldingTransaction> all;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const HoldingTransaction t{securityId, int(rs->IdxField(2).IntegerValue()),
                               rs->IdxField(3).DoubleValue(), rs->IdxField(4).DoubleValue(),
                               rs->IdxField(5).DoubleValue(), rs->IdxField(6).IntegerValue() != 0};
    byAccount[rs->IdxField(1).IntegerValue()].append(t);
    all.append(t);
  }
  const QList<Security> security{Security{securityId, {}, {}, price}};
  const auto fits = [&](const QList<HoldingTransaction>& rows) {
    const Holdings h = ComputeHoldings(security, rows, HoldingsShown::InPortfolio);
    // Value and gain saturate, so an overflow shows up as an amount sitting at the end of the
    // type.
    for (const Holding& row : h.rows)
      if (row.marketValue.AsCurr().atEnd() || row.gain.AsCurr().atEnd()) return false;
    return true;
  };
  if (!fits(all)) return false;
  // The combined check does not cover the accounts: a long position in one and a short one in
  // another can cancel out in the sum while each alone is too large.
  for (auto it = byAccount.cbegin(); it != byAccount.cend(); ++it)
    if (!fits(*it)) return false;
  return true;
}

// Both arguments only read, so the order in which they are evaluated does not matter.
Holdings LoadHoldings(Data::CWDatabase& db, qint64 accountId, HoldingsShown shown) {
  return ComputeHoldings(LoadSecurities(db), LoadHoldingTransactions(db, accountId), shown);
}

}  // namespace Investments
