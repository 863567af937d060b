// The account's recorded history as forecast rows, read straight from the data file: the same
// rows, names, amounts and order as the register's own reading, without what only a register
// shows (tags, attachments, import marks) and without register rows in between. The same pass
// totals the cleared balance by the balance's own rules (data/Balances.h), so the rows are read
// once.
#include <sqlite3.h>

#include <QHash>
#include <array>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "forecast/ForecastEntries.h"
#include "ui/AmountFormat.h"
#include "ui/NameCaches.h"
#include "ui/register/RegisterRows.h"

namespace Forecast {

namespace {

// One stepped row read in place. Each column's value is taken from the statement once: every
// statement call takes the connection's lock, a value's own readers do not.
struct Step {
  sqlite3_stmt* st;
  mutable std::array<sqlite3_value*, 16> values{};

  sqlite3_value* value(int c) const {
    if (!values[size_t(c)]) values[size_t(c)] = sqlite3_column_value(st, c);
    return values[size_t(c)];
  }
  bool isNull(int c) const { return sqlite3_value_type(value(c)) == SQLITE_NULL; }
  qint64 integer(int c) const { return sqlite3_value_int64(value(c)); }
  double real(int c) const { return sqlite3_value_double(value(c)); }
  QString text(int c) const {
    if (isNull(c)) return {};
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value(c)));
    return QString::fromUtf8(chars, sqlite3_value_bytes(value(c)));
  }
  QDate date(int c) const {
    if (isNull(c)) return {};
    return Register::StoredDate(reinterpret_cast<const char*>(sqlite3_value_text(value(c))),
                                sqlite3_value_bytes(value(c)));
  }
};

// The name caches answer under a lock; a fill asks them once per id.
class Names {
 public:
  QString payee(qint64 id) { return look(mPayees, id, UI::GetCachedPayee); }
  QString category(qint64 id) { return look(mCategories, id, UI::GetCachedCategory); }

 private:
  static QString look(QHash<qint64, QString>& memo, qint64 id, QString (*get)(qint64)) {
    auto found = memo.constFind(id);
    if (found == memo.constEnd()) found = memo.insert(id, get(id));
    return *found;
  }
  QHash<qint64, QString> mPayees, mCategories;
};

int statusOf(qint64 stored) { return stored == 2 ? 2 : stored == 1 ? 1 : 0; }

// One side of a recorded row before it becomes a forecast row: its amounts as the register
// sets them (Register::SetViewedAmounts).
struct Side {
  bool hasWithdrawal = false, hasDeposit = false;
  Currency withdrawal, deposit;  // the withdrawal held negated
  bool withdrawalMovesCash = true, depositMovesCash = true;

  // reverse: the receiving side's view, where what left the other account came in here.
  void set(const Step& t, int withdrawalColumn, int depositColumn, double rate, bool reverse) {
    Register::SetViewedAmounts(*this, !t.isNull(withdrawalColumn), t.real(withdrawalColumn),
                               !t.isNull(depositColumn), t.real(depositColumn), rate, reverse);
  }
  Currency effect() const {
    Currency e;
    if (hasWithdrawal && withdrawalMovesCash) e += withdrawal;
    if (hasDeposit && depositMovesCash) e += deposit;
    return e;
  }
};

class HistoryReader {
 public:
  HistoryReader(qint64 decimals, qint64 baseDecimals, std::vector<ForecastRow>& out)
      : mDecimals(decimals), mBase(baseDecimals), mOut(out) {}

  // The row with its side, listed once as the register lists it. The balances start from the
  // opening balance, so every recorded row, cleared or not, starts counted: a cleared row left
  // out showed the closing cleared balance on every row before it.
  void add(ForecastRow&& row, const Side& side, int status) {
    row.kind = status == 0 ? RowKind::Uncleared : RowKind::Recorded;
    row.hasAmount = side.hasWithdrawal || side.hasDeposit;
    row.deposit = side.hasDeposit && !side.hasWithdrawal;
    row.decimals = mDecimals;
    row.amount = RoundToShown(side.effect(), mDecimals, mBase);
    row.included = true;
    mOut.push_back(std::move(row));
  }

 private:
  qint64 mDecimals, mBase;
  std::vector<ForecastRow>& mOut;
};

}  // namespace

std::vector<ForecastRow> RegisterEntries(Data::CWDatabase& db, qint64 accountId,
                                         qint64 baseDecimals) {
  return ReadHistory(db, accountId, baseDecimals).rows;
}

History ReadHistory(Data::CWDatabase& db, qint64 accountId, qint64 baseDecimals) {
  UI::CacheDatabaseScope scope(db);
  UI::ResetCachedItems();  // names as they are now, not as an earlier fill saw them
  Names names;
  const qint64 decimals = UI::GetCachedDecimalPlaces(accountId);
  History history;
  std::vector<ForecastRow>& out = history.rows;
  HistoryReader reader(decimals, baseDecimals, out);
  const QVariantList params{accountId};
  const Data::CWDatabase::AccountStart start = db.GetAccountStart(accountId);
  history.opening = start.initial;
  // An investment account's balance counts only the cash its actions move: that rule stays
  // the balance's own.
  const bool totals = start.type != Data::kInvestment;
  Data::BalanceSums sums;

  // The account's own transactions, in the order the account's index gives them.
  db.SQLStepSafe(
      QStringLiteral("SELECT ID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, "
                     "Deposit, Memo, Status, InvestmentTransaction, InvestmentID, "
                     "InvestmentAction, InvestmentQuantity, InvestmentPrice, CASE WHEN CategoryID "
                     "IS NULL THEN (SELECT COUNT(ID) FROM Splits WHERE Splits.TransactionID = "
                     "Transactions.ID) ELSE 0 END FROM Transactions WHERE AccountID = ?"),
      params, [&](sqlite3_stmt* st) {
        const Step t{st};
        ForecastRow row;
        row.transactionId = t.integer(0);
        row.tag = QString::number(row.transactionId);
        row.date = t.date(1);
        row.number = t.text(2);
        row.payee = names.payee(t.integer(3));
        const bool noCategory = t.isNull(4);
        const qint64 categoryId = t.integer(4);
        if (noCategory) {
          const qint64 splits = t.integer(14);
          row.category = splits > 0
                             ? QString::number(splits) + QLatin1Char(' ') + Strings::kSplits()
                             : names.category(0);
        } else {
          row.category = names.category(categoryId);
        }
        Side side;
        side.set(t, 5, 6, 1.0, false);
        if (t.integer(9) != 0) {
          const qint64 action = t.integer(11);
          row.number = Register::InvestmentActionName(action);
          row.payee = Register::InvestmentPayee(
              UI::GetCachedInvestment(t.integer(10)), row.payee, t.real(12),
              UI::FormatAmount(Currency::fromDouble(t.real(12)), true, 4) + QStringLiteral(" @ ") +
                  UI::FormatAmount(Currency::fromDouble(t.real(13)), true, 4));
          if (t.isNull(6)) {
            side.hasDeposit = false;
            side.hasWithdrawal = true;
            side.withdrawal = Currency::fromDouble(-(t.isNull(5) ? 0.0 : t.real(5)));
          }
          // Only the cash the action moves counts towards the balance.
          const Register::CashSides cash = Register::InvestmentCashSides(
              action, side.hasWithdrawal, !noCategory && UI::GetCachedIsAccountID(categoryId));
          side.withdrawalMovesCash = cash.withdrawal;
          side.depositMovesCash = cash.deposit;
        }
        row.memo = t.text(7);
        if (totals)
          sums.addOwn(!t.isNull(5), t.real(5), !t.isNull(6), t.real(6), t.integer(8) != 0);
        reader.add(std::move(row), side, statusOf(t.integer(8)));
      });

  // Transfers and categorised transactions recorded in other accounts, at their rates.
  db.SQLStepSafe(QStringLiteral("SELECT ID, AccountID, TransactionDate, Number, PayeeID, "
                                "Withdrawal, Deposit, Rate, Status2, Memo FROM Transactions "
                                "WHERE CategoryID = ?"),
                 params, [&](sqlite3_stmt* st) {
                   const Step t{st};
                   ForecastRow row;
                   row.transactionId = t.integer(0);
                   row.tag = QString::number(row.transactionId);
                   row.date = t.date(2);
                   row.number = t.text(3);
                   row.payee = names.payee(t.integer(4));
                   row.category = names.category(t.integer(1));
                   const double rate = t.isNull(7) ? 1.0 : t.real(7);
                   Side side;
                   side.set(t, 5, 6, rate, true);
                   row.memo = t.text(9);
                   if (totals)
                     sums.addIncoming(!t.isNull(5), t.real(5), !t.isNull(6), t.real(6), rate,
                                      t.integer(8) != 0);
                   reader.add(std::move(row), side, statusOf(t.integer(8)));
                 });

  // Split lines of other accounts' transactions sent to this account or category.
  db.SQLStepSafe(
      QStringLiteral("SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
                     "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S JOIN "
                     "Transactions T ON T.ID = S.TransactionID WHERE S.CategoryID = ? AND "
                     "S.TransactionID IS NOT NULL ORDER BY S.ID"),
      params, [&](sqlite3_stmt* st) {
        const Step t{st};
        ForecastRow row;
        row.transactionId = t.integer(6);
        row.tag =
            QString::number(row.transactionId) + QLatin1Char(';') + QString::number(t.integer(0));
        row.date = t.date(8);
        row.number = t.text(9);
        row.payee = names.payee(t.integer(10));
        row.category = names.category(t.integer(7));
        const double rate = t.isNull(4) ? 1.0 : t.real(4);
        Side side;
        side.set(t, 1, 2, rate, true);
        row.memo = t.text(3);
        if (totals)
          sums.addLine(!t.isNull(1), t.real(1), !t.isNull(2), t.real(2), rate, t.integer(5) != 0);
        reader.add(std::move(row), side, statusOf(t.integer(5)));
      });
  if (totals) history.cleared = sums.balance(start.initial, true);
  return history;
}

}  // namespace Forecast
