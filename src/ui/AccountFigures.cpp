// Account figures over the data file, the preferences and the clock.
#include "ui/AccountFigures.h"

#include <algorithm>
#include <cmath>

#include "core/money/AmountReading.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/Holdings.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"

namespace UI {

namespace {

using Data::kCreditCard;
using Data::kInvestment;

// Amounts are divided by this rate, so 0, infinity and NaN become 1 and leave an amount
// unconverted instead of spoiling the sum.
double usableRate(double rate) { return rate == 0 || !std::isfinite(rate) ? 1.0 : rate; }

}  // namespace

QDate BalanceAsOfDate() {
  return Preferences::ShowTodaysBalance ? Platform::Clock::today() : QDate();
}

AccountFigures::AccountFigures(Data::CWDatabase& db) : AccountFigures(db, BalanceAsOfDate()) {}

// Nothing is read here. The tables are loaded on first need, while the as-of day is already fixed,
// so a fill that runs past midnight keeps one day throughout.
AccountFigures::AccountFigures(Data::CWDatabase& db, const QDate& asOf) : mDb(db), mAsOf(asOf) {}

// Runs once per object; account() and currency() call it, as do the methods that read the loaded
// tables directly. Changes made to accounts or currencies afterwards are not seen, so a new fill
// needs a new object.
void AccountFigures::load() {
  if (mLoaded) return;
  Data::RecordSetPtr currencies = mDb.SQLSelectSafe(QStringLiteral(
      "SELECT ID, Code, Prefix, Suffix, Decimals, Rate, BaseCurrency FROM Currencies ORDER BY ID"));
  for (; !currencies->AfterLastRow(); currencies->MoveNext()) {
    CurrencyRow c;
    c.code = currencies->Field(QStringLiteral("Code")).StringValue();
    c.prefix = currencies->Field(QStringLiteral("Prefix")).StringValue();
    c.suffix = currencies->Field(QStringLiteral("Suffix")).StringValue();
    c.decimals = currencies->Field(QStringLiteral("Decimals")).IntegerValue();
    const bool base = currencies->Field(QStringLiteral("BaseCurrency")).BooleanValue();
    // The base currency is the unit of every rate, whatever its own row says.
    c.rate = base ? 1.0 : usableRate(currencies->Field(QStringLiteral("Rate")).DoubleValue());
    // Rows come in ID order, so if several are marked as base, the one with the lowest ID supplies
    // the prefix, suffix and decimals. Each of them still gets the rate 1.
    if (base && !mBase) mBase = c;
    mCurrencies.insert(currencies->Field(QStringLiteral("ID")).IntegerValue(), c);
  }

  Data::RecordSetPtr accounts = mDb.SQLSelectSafe(QStringLiteral(
      "SELECT ID, Type, CreditLimit, CurrencyID, ParentCategoryID, Closed, Name FROM Accounts"
      " WHERE " CW_NOT_CATEGORY));
  QList<std::pair<QString, qint64>> open;
  for (; !accounts->AfterLastRow(); accounts->MoveNext()) {
    const qint64 id = accounts->Field(QStringLiteral("ID")).IntegerValue();
    AccountRow a;
    a.type = int(accounts->Field(QStringLiteral("Type")).IntegerValue());
    a.creditLimit = Platform::Currency::fromDouble(
        accounts->Field(QStringLiteral("CreditLimit")).DoubleValue());
    a.currencyId = accounts->Field(QStringLiteral("CurrencyID")).IntegerValue();
    a.parentId = accounts->Field(QStringLiteral("ParentCategoryID")).IntegerValue();
    a.closed = accounts->Field(QStringLiteral("Closed")).BooleanValue();
    // Folded once here, so the sort below compares names without regard to case and without
    // converting them at each comparison.
    a.upperName = accounts->Field(QStringLiteral("Name")).StringValue().toUpper();
    mAccounts.insert(id, a);
  }
  // Children lists once every row is known: a parent must itself be an account.
  for (auto it = mAccounts.cbegin(); it != mAccounts.cend(); ++it) {
    const qint64 parent = it->parentId;
    // Leaves out top-level accounts, an account naming itself and a parent that was not loaded.
    // Categories are absent from the query, so one named as parent fails the last test.
    if (parent <= 0 || parent == it.key() || !mAccounts.contains(parent)) continue;
    // Closed children count here but are not listed below: a parent with only closed children is
    // still a parent, yet has nothing to roll up.
    ++mChildCount[parent];
    if (!it->closed) mOpenChildren[parent].append(it.key());
  }
  for (QList<qint64>& children : mOpenChildren) {
    // The hash yields its rows in no fixed order, so equal names fall back to the ID to keep the
    // list the same from one fill to the next. Each ID came from mAccounts, so the [] lookups add
    // no rows.
    std::stable_sort(children.begin(), children.end(), [this](qint64 a, qint64 b) {
      const QString& na = mAccounts[a].upperName;
      const QString& nb = mAccounts[b].upperName;
      return na != nb ? na < nb : a < b;
    });
  }
  mLoaded = true;
}

// The pointer leads into mAccounts and stays good because rows are inserted only during the load.
// It is null for a category or an unknown ID.
const AccountFigures::AccountRow* AccountFigures::account(qint64 id) {
  load();
  const auto it = mAccounts.constFind(id);
  return it == mAccounts.constEnd() ? nullptr : &*it;
}

const AccountFigures::CurrencyRow* AccountFigures::currency(qint64 id) {
  load();
  const auto it = mCurrencies.constFind(id);
  return it == mCurrencies.constEnd() ? nullptr : &*it;
}

// ---- Balances --------------------------------------------------------------------------------

QString AccountFigures::balanceKey(qint64 accountId, bool clearedOnly, const QDate& asOf) {
  // Account 12, cleared only, without a day gives "12;1;0". Every invalid date maps to 0, so all
  // requests without a limit share one entry.
  return QStringLiteral("%1;%2;%3")
      .arg(accountId)
      .arg(clearedOnly ? 1 : 0)
      .arg(asOf.isValid() ? asOf.toJulianDay() : 0);
}

// Looks for the key's presence, not its value, so a balance of 0 is remembered too. A transaction
// saved after the first lookup does not change the figure this object returns.
AccountFigures::Currency AccountFigures::memoBalance(qint64 accountId, bool clearedOnly,
                                                     const QDate& asOf) {
  const QString key = balanceKey(accountId, clearedOnly, asOf);
  const auto it = mBalances.constFind(key);
  if (it != mBalances.constEnd()) return *it;
  const Currency balance = mDb.GetAccountBalance(accountId, clearedOnly, asOf);
  mBalances.insert(key, balance);
  return balance;
}

// Fills the cache under the same keys Balance and ClearedBalance build, so their later calls find
// an entry and run no query. An account missing from the result is still looked up singly, as is a
// balance for another day.
void AccountFigures::ReadEveryBalance() {
  const QHash<qint64, Data::CWDatabase::AccountBalances> every = mDb.GetEveryAccountBalance(mAsOf);
  for (auto it = every.cbegin(); it != every.cend(); ++it) {
    mBalances.insert(balanceKey(it.key(), false, mAsOf), it->balance);
    mBalances.insert(balanceKey(it.key(), true, mAsOf), it->cleared);
  }
}

AccountFigures::Currency AccountFigures::Balance(qint64 accountId) {
  return memoBalance(accountId, false, mAsOf);
}

AccountFigures::Currency AccountFigures::Balance(qint64 accountId, const QDate& asOf) {
  return memoBalance(accountId, false, asOf);
}

AccountFigures::Currency AccountFigures::ClearedBalance(qint64 accountId) {
  return memoBalance(accountId, true, mAsOf);
}

std::optional<AccountFigures::Currency> AccountFigures::Holdings(qint64 accountId) {
  // This cache and the one for the as-of day are separate because both are keyed by the account ID
  // alone; sharing one would mix values taken on different days.
  return holdings(accountId, QDate(), mHoldings);
}

std::optional<AccountFigures::Currency> AccountFigures::HoldingsOnAsOfDay(qint64 accountId) {
  return holdings(accountId, mAsOf, mHoldingsOnDay);
}

std::optional<AccountFigures::Currency> AccountFigures::holdings(
    qint64 accountId, const QDate& upTo, QHash<qint64, std::optional<Currency>>& known) {
  // Covers unknown IDs as well, whose type is -1: they have holdings of 0, not a missing value.
  if (Type(accountId) != kInvestment) return Currency();
  const auto it = known.constFind(accountId);
  // A remembered nothing is also an answer, so a value beyond the money type is not computed
  // again.
  if (it != known.constEnd()) return *it;
  bool below = false;
  const std::optional<Currency> value = Data::GetHoldingsValue(mDb, accountId, upTo, &below);
  // Keeps the direction of the overflow, which the empty result cannot carry, for Format to choose
  // its text.
  if (below) mBeyondBelow.insert(accountId);
  known.insert(accountId, value);
  return value;
}

std::optional<AccountFigures::Currency> AccountFigures::ShownBalance(qint64 accountId) {
  return ShownBalance(accountId, Balance(accountId));
}

std::optional<AccountFigures::Currency> AccountFigures::ShownBalance(qint64 accountId,
                                                                     Currency balance) {
  if (Type(accountId) != kInvestment) return balance;
  const std::optional<Currency> holdings = Holdings(accountId);
  if (!holdings) return std::nullopt;
  const std::optional<Currency> sum = Currency::checkedAdd(balance, *holdings);
  // Adding an amount of 0 or more cannot pass the lower end, so a failed sum lies below it only
  // when the holdings are negative.
  if (!sum && *holdings < Currency()) mBeyondBelow.insert(accountId);
  return sum;
}

std::optional<AccountFigures::Currency> AccountFigures::RemainingCredit(qint64 accountId,
                                                                        Currency balance) {
  const AccountRow* a = account(accountId);
  if (!a || a->type != kCreditCard || a->creditLimit.count() == 0) return std::nullopt;
  // A limit of 5000 with a balance of -1200 leaves 3800. The owed amount is negative, so it is
  // added, not subtracted.
  return Currency::saturatingAdd(a->creditLimit, balance);
}

// ---- Conversions -----------------------------------------------------------------------------

double AccountFigures::BaseRate(qint64 accountId) {
  const AccountRow* a = account(accountId);
  const CurrencyRow* c = a ? currency(a->currencyId) : nullptr;
  // An account without a row, or one naming an unknown currency, counts as being in the base
  // currency.
  return c ? c->rate : 1.0;
}

AccountFigures::Currency AccountFigures::InBaseCurrency(qint64 accountId, Currency amount) {
  // At a rate of 0.8, an amount of 100 becomes 125.
  return Currency::fromDouble(amount.toDouble() / BaseRate(accountId));
}

void AccountFigures::AddToBaseTotal(Currency& total, qint64 accountId, Currency amount) {
  // The sum is put back into the money type on each call, so every addition rounds once, unlike a
  // sum kept in doubles to the end.
  total = Currency::fromDouble(total.toDouble() + amount.toDouble() / BaseRate(accountId));
}

std::optional<AccountFigures::Currency> AccountFigures::WorthInBaseCurrency(
    qint64 accountId, Currency balance, std::optional<Currency> holdings) {
  std::optional<Currency> worth = balance;
  // Holdings passed for any other type are ignored. For an investment account, missing holdings
  // make the whole worth nothing, so the cash alone is never passed off as the full figure.
  if (Type(accountId) == kInvestment)
    worth = holdings ? Currency::checkedAdd(balance, *holdings) : std::nullopt;
  if (!worth) return std::nullopt;
  const double converted = worth->toDouble() / BaseRate(accountId);
  // Dividing by a rate below 1 enlarges the amount: at 0.5 it doubles, so a worth that fits can
  // leave the range once converted. The test scales to four decimals and compares with 2 to the
  // 63rd before fromDouble is reached.
  if (!std::isfinite(converted) || std::fabs(converted * 10000.0) >= 9.2233720368547758e18)
    return std::nullopt;
  return Currency::fromDouble(converted);
}

AccountFigures::Currency AccountFigures::InParentCurrency(qint64 subAccountId, qint64 parentId,
                                                          Currency amount) {
  const AccountRow* sub = account(subAccountId);
  const AccountRow* parent = account(parentId);
  // With either account unknown there is no pair of rates to compare, so the amount passes through
  // as it is.
  if (!sub || !parent || sub->currencyId == parent->currencyId) return amount;
  // Held at four decimals, as the money type holds it; a ratio that rounds to 0 counts as 1.
  const Currency ratio = Currency::fromDouble(BaseRate(subAccountId) / BaseRate(parentId));
  if (ratio.count() == 0) return amount;
  // Rates of 1.6 for the sub-account and 0.8 for the parent give a ratio of 2, so 100 becomes 50.
  // The rounding of the ratio shows in the result: one third is held as 0.3333, and 100 becomes
  // 300.03 instead of 300.
  return Currency::fromDouble(amount.toDouble() / ratio.toDouble());
}

// ---- The account tree ------------------------------------------------------------------------

int AccountFigures::Type(qint64 accountId) {
  const AccountRow* a = account(accountId);
  return a ? a->type : -1;
}

std::optional<qint64> AccountFigures::ParentOf(qint64 accountId) {
  const AccountRow* a = account(accountId);
  // The same tests as in the load, so an account has a parent here exactly when it was counted
  // among that parent's children. The account() call above has already filled mAccounts.
  if (!a || a->parentId <= 0 || a->parentId == accountId || !mAccounts.contains(a->parentId))
    return std::nullopt;
  return a->parentId;
}

bool AccountFigures::IsParent(qint64 accountId) {
  load();
  return mChildCount.value(accountId) > 0;
}

QList<qint64> AccountFigures::OpenSubAccounts(qint64 parentId) {
  load();
  // An account with no open children, or an unknown ID, gives an empty list.
  return mOpenChildren.value(parentId);
}

AccountFigures::Currency AccountFigures::RollUp(
    qint64 parentId, Currency parentFigure,
    const std::function<Currency(qint64)>& subAccountFigure) {
  // Goes one level down only; deeper accounts count only if the callback includes them. The
  // callback must answer in the sub-account's own currency: a parent at 100 with a sub-account at
  // 50 and a ratio of 2 totals 125.
  Currency total = parentFigure;
  for (qint64 sub : OpenSubAccounts(parentId))
    total += InParentCurrency(sub, parentId, subAccountFigure(sub));
  return total;
}

// ---- Texts -----------------------------------------------------------------------------------

QString AccountFigures::Format(qint64 accountId, Currency amount) {
  const AccountRow* a = account(accountId);
  const CurrencyRow* c = a ? currency(a->currencyId) : nullptr;
  // Without a currency row there is no prefix, suffix or decimal count to use, so the bare whole
  // amount is shown.
  if (!c) return FormatAmount(amount, false, 0);
  return FormatAmount(amount, false, c->decimals, c->prefix, c->suffix);
}

std::optional<AccountFigures::Currency> AccountFigures::Sum(const std::optional<Currency>& a,
                                                            const std::optional<Currency>& b) {
  // Once a running total is nothing it stays nothing, so one figure out of range marks the whole
  // chain of sums.
  if (!a || !b) return std::nullopt;
  return Currency::checkedAdd(*a, *b);
}

QString AccountFigures::Format(qint64 accountId, const std::optional<Currency>& amount) {
  // The direction is known only after Holdings, HoldingsOnAsOfDay or ShownBalance has run for this
  // account on this same object, so the figure must be computed before it is formatted.
  return amount ? Format(accountId, *amount)
                : MoneyText::beyondAmountText(mBeyondBelow.contains(accountId));
}

QString AccountFigures::FormatBase(const std::optional<Currency>& amount) {
  return amount ? FormatBase(*amount) : MoneyText::beyondAmountText();
}

QString AccountFigures::FormatBase(Currency amount) {
  // Needed because mBase is read directly, without account() or currency() to trigger the load.
  // Otherwise a first call would find no base currency and drop its prefix and decimals.
  load();
  if (!mBase) return FormatAmount(amount, false, 0);
  return FormatAmount(amount, false, mBase->decimals, mBase->prefix, mBase->suffix);
}

}  // namespace UI
