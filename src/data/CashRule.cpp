// The investment and status rules, in C++ for a row shown and in SQL for the reads.
#include "data/CashRule.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "data/AccountTypes.h"

namespace Data {

namespace {

// Cash withdrawals and deposits move the account's cash even when settled through another
// account; reinvested dividends and share transfers never do.
constexpr qint64 kAlwaysCash[] = {6, 7};
constexpr qint64 kNeverCash[] = {3, 10, 11};

template <size_t N>
bool among(const qint64 (&codes)[N], qint64 action) {
  return std::find(std::begin(codes), std::end(codes), action) != std::end(codes);
}

template <size_t N>
QString sqlList(const qint64 (&codes)[N]) {
  QStringList out;
  for (const qint64 code : codes) out.append(QString::number(code));
  return out.join(QStringLiteral(", "));
}

}  // namespace

bool InvestmentRowMovesCash(bool investmentAccount, qint64 action, bool categoryIsAccount) {
  if (!investmentAccount || among(kAlwaysCash, action)) return true;
  return !among(kNeverCash, action) && !categoryIsAccount;
}

const QString& InvestmentCashSql() {
  static const QString rule =
      QStringLiteral(
          "(COALESCE(CAST(InvestmentAction AS INTEGER), 0) IN (%1)"
          " OR (COALESCE(CAST(InvestmentAction AS INTEGER), 0) NOT IN (%2)"
          " AND NOT EXISTS (SELECT 1 FROM Accounts a"
          " WHERE a.ID = COALESCE(CAST(Transactions.CategoryID AS INTEGER), 0)"
          " AND COALESCE(CAST(a.Type AS INTEGER), 0) <> %3)))")
          .arg(sqlList(kAlwaysCash), sqlList(kNeverCash), QString::number(kCategoryType));
  return rule;
}

QString AccountCashSql(const std::vector<qint64>* investmentAccounts) {
  if (investmentAccounts && investmentAccounts->empty()) return QStringLiteral("1");
  QString accounts;
  if (investmentAccounts) {
    // Ids the program read, written as numbers: the statement tests each row's account against
    // them as it steps, with no list looked up per row.
    QStringList ids;
    for (const qint64 id : *investmentAccounts) ids.append(QString::number(id));
    accounts = ids.join(QStringLiteral(", "));
  } else {
    accounts = QStringLiteral(
                   "SELECT i.ID FROM Accounts i WHERE COALESCE(CAST(i.Type AS INTEGER), 0) = %1")
                   .arg(QString::number(kInvestment));
  }
  return QStringLiteral("(CASE WHEN Transactions.AccountID IN (%1) THEN %2 ELSE 1 END)")
      .arg(accounts, InvestmentCashSql());
}

const QString& HoldingsOnlySql() {
  static const QString rule = QStringLiteral(
      "((Transactions.InvestmentTransaction = '1') IS 1"
      " AND COALESCE(CAST(Transactions.InvestmentAction AS INTEGER), 0) IN (0, 1, 3, 4, 5, 10, 11)"
      " AND COALESCE(CAST(Transactions.CategoryID AS INTEGER), 0) = 0)");
  return rule;
}

QString NotReconciledSql(const QString& column) {
  return QStringLiteral("IFNULL(%1,0) != 2").arg(column);
}

QString UnclearedSql(const QString& column) {
  return QStringLiteral("IFNULL(%1,0) NOT IN (1,2)").arg(column);
}

}  // namespace Data
