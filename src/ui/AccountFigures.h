// The figures shown for an account on the accounts page and in the sidebar: balance, cleared
// balance, holdings value, shown balance, remaining credit, the amount in the base currency and
// in a parent account's currency, and their texts. One object serves one fill: it reads the
// accounts and currencies once, so a fill over every account costs its balance queries and
// little more.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace UI {

// Balances count up to the end of today while Preferences.ShowTodaysBalance is on, else every
// row (an invalid date).
QDate BalanceAsOfDate();

class AccountFigures {
 public:
  using Currency = Platform::Currency;

  // The as-of day comes from the preferences and the clock now.
  explicit AccountFigures(Data::CWDatabase& db);
  AccountFigures(Data::CWDatabase& db, const QDate& asOf);

  const QDate& AsOf() const { return mAsOf; }
  Data::CWDatabase& Database() const { return mDb; }

  // The balance lookup of the data layer, as of AsOf() (or of the day given). Each figure is
  // looked up once per object: the fills ask for the same account more than once.
  Currency Balance(qint64 accountId);
  Currency Balance(qint64 accountId, const QDate& asOf);
  Currency ClearedBalance(qint64 accountId);
  // Reads the balance and the cleared balance of every account as of AsOf() at once, for a
  // fill over many accounts: the passes read in parts over lent connections, not one by one.
  void ReadEveryBalance();
  // Investment accounts only (0 for every other type); no date limit. Nothing when the value is
  // beyond the money type, as with every figure below that holds it.
  std::optional<Currency> Holdings(qint64 accountId);
  // The same for the shares held as of AsOf(), the day the cash is taken on, at the current
  // prices: a total of a day past (the overview's last month) counts a buy after it neither in
  // the cash nor in the shares.
  std::optional<Currency> HoldingsOnAsOfDay(qint64 accountId);
  // The balance, with the holdings value added for an investment account.
  std::optional<Currency> ShownBalance(qint64 accountId);
  std::optional<Currency> ShownBalance(qint64 accountId, Currency balance);
  // CreditLimit + balance for a credit card with a limit (at the type's end when beyond it, see
  // Currency::saturatingAdd); nothing for every other account.
  std::optional<Currency> RemainingCredit(qint64 accountId, Currency balance);

  // Units of the account's currency per unit of the base currency. The base currency, a
  // currency without a row and a rate that is NULL, 0 or not finite count as 1.
  double BaseRate(qint64 accountId);
  Currency InBaseCurrency(qint64 accountId, Currency amount);
  // total += amount / rate, in doubles, kept in the currency type.
  void AddToBaseTotal(Currency& total, qint64 accountId, Currency amount);
  // What the account adds to a total in the base currency: the balance and, for an investment
  // account, the holdings' value (both in the account's currency, since the securities are
  // priced in it), converted together. The one rule of the overview's net worth, the accounts
  // page's totals, the balance sheet and the net-worth trend.
  std::optional<Currency> WorthInBaseCurrency(qint64 accountId, Currency balance,
                                              std::optional<Currency> holdings);
  // The amount of the sub-account in the parent's currency: divided by the ratio of the two
  // rates held at four decimals; unchanged when both name the same currency.
  Currency InParentCurrency(qint64 subAccountId, qint64 parentId, Currency amount);

  // Account rows (Type not 10) and their tree. Only an account can be a parent; a
  // ParentCategoryID of 0 or less is a top-level account.
  int Type(qint64 accountId);  // -1 when no account row
  std::optional<qint64> ParentOf(qint64 accountId);
  // Whether any account row, open or closed, names it as its parent.
  bool IsParent(qint64 accountId);
  // The open accounts directly below, by name without regard to letter case.
  QList<qint64> OpenSubAccounts(qint64 parentId);
  // The parent's figure plus each open direct sub-account's figure in the parent's currency.
  Currency RollUp(qint64 parentId, Currency parentFigure,
                  const std::function<Currency(qint64)>& subAccountFigure);

  // A total of figures of which any may be beyond the money type: nothing when one is, or when
  // the exact sum is.
  static std::optional<Currency> Sum(const std::optional<Currency>& a,
                                     const std::optional<Currency>& b);

  // Texts: in the account's currency, and in the base currency (no base row: no prefix,
  // suffix or decimals).
  QString Format(qint64 accountId, Currency amount);
  QString FormatBase(Currency amount);
  // A figure beyond the money type (nothing) shows as "> " and the largest whole amount it
  // holds, as the status bar's sums do ("< -" below it); never a clamped figure.
  QString Format(qint64 accountId, const std::optional<Currency>& amount);
  QString FormatBase(const std::optional<Currency>& amount);

 private:
  struct CurrencyRow {
    QString code, prefix, suffix;
    qint64 decimals = 0;
    double rate = 1;  // already the usable rate
  };
  struct AccountRow {
    int type = 0;
    Currency creditLimit;
    qint64 currencyId = 0;
    qint64 parentId = 0;
    bool closed = false;
    QString upperName;
  };
  void load();
  const AccountRow* account(qint64 id);
  const CurrencyRow* currency(qint64 id);

  static QString balanceKey(qint64 accountId, bool clearedOnly, const QDate& asOf);
  Currency memoBalance(qint64 accountId, bool clearedOnly, const QDate& asOf);
  std::optional<Currency> holdings(qint64 accountId, const QDate& upTo,
                                   QHash<qint64, std::optional<Currency>>& known);

  Data::CWDatabase& mDb;
  QDate mAsOf;
  QHash<QString, Currency> mBalances;  // "id;cleared;day"
  QHash<qint64, std::optional<Currency>> mHoldings, mHoldingsOnDay;
  // Accounts whose figure beyond the type is beyond its lower end.
  QSet<qint64> mBeyondBelow;
  bool mLoaded = false;
  QHash<qint64, AccountRow> mAccounts;
  QHash<qint64, QList<qint64>> mOpenChildren;  // sorted by name
  QHash<qint64, int> mChildCount;              // open and closed
  QHash<qint64, CurrencyRow> mCurrencies;
  std::optional<CurrencyRow> mBase;
};

}  // namespace UI
