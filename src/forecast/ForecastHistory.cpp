// The account's recorded history as forecast rows, from the account's one reading of its rows
// (data/AccountRows.h): the same rows, names, amounts and order as the register's, without what
// only a register shows (tags, attachments, import marks).
#include <sqlite3.h>

#include <QHash>

#include "core/strings/Strings.h"
#include "data/AccountRows.h"
#include "data/CWDatabase.h"
#include "forecast/ForecastEntries.h"
#include "ui/AmountFormat.h"
#include "ui/NameCaches.h"
#include "ui/register/RegisterRows.h"

namespace Forecast {

namespace {

// The name caches answer under a lock; a fill asks them once per id.
class Names {
 public:
  QString payee(qint64 id) { return look(mPayees, id, UI::GetCachedPayee); }
  QString category(qint64 id) { return look(mCategories, id, UI::GetCachedCategory); }
  // A split's category, "3 Splits": made once per count, so the rows of one count share it.
  QString splits(qint64 count) {
    return look(mSplits, count, [](qint64 n) {
      return QString::number(n) + QLatin1Char(' ') + Strings::kSplits();
    });
  }

 private:
  static QString look(QHash<qint64, QString>& memo, qint64 id, QString (*get)(qint64)) {
    auto found = memo.constFind(id);
    if (found == memo.constEnd()) found = memo.insert(id, get(id));
    return *found;
  }
  QHash<qint64, QString> mPayees, mCategories, mSplits;
};

// One side of a recorded row before it becomes a forecast row: its amounts as the register
// sets them (Register::SetViewedAmounts).
struct Side {
  bool hasWithdrawal = false, hasDeposit = false;
  Currency withdrawal, deposit;  // the withdrawal held negated
  bool withdrawalMovesCash = true, depositMovesCash = true;

  // reverse: the receiving side's view, where what left the other account came in here.
  void set(const Data::AccountRow& r, bool reverse) {
    Register::SetViewedAmounts(*this, r.hasWithdrawal, r.withdrawal, r.hasDeposit, r.deposit,
                               reverse ? r.rate : 1.0, reverse);
  }
  Currency effect() const { return Data::MovedCash(*this); }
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

// The forecast's row of a recorded one, with its side.
ForecastRow rowOf(const Data::AccountRow& r, Names& names, Side& side) {
  using Kind = Data::AccountRow::Kind;
  ForecastRow row;
  row.transactionId = r.transactionId;
  row.tag = QString::number(r.transactionId);
  if (r.kind == Kind::Line) row.tag += QLatin1Char(';') + QString::number(r.lineId);
  if (r.date && sqlite3_value_type(r.date) != SQLITE_NULL)
    row.date = Register::StoredDate(reinterpret_cast<const char*>(sqlite3_value_text(r.date)),
                                    sqlite3_value_bytes(r.date));
  row.number = Data::AccountRow::text(r.number);
  row.payee = names.payee(r.payeeId);
  row.memo = Data::AccountRow::text(r.memo);
  side.set(r, r.kind != Kind::Own);
  if (r.kind != Kind::Own) {
    // Transfers and lines from other accounts show that account as their category.
    row.category = names.category(r.accountId);
    return row;
  }
  if (!r.hasCategory)
    row.category = r.splitCount > 0 ? names.splits(r.splitCount) : names.category(0);
  else
    row.category = names.category(r.categoryId);
  // The reader's cash rule decides every own row, an investment row or not.
  side.withdrawalMovesCash = side.depositMovesCash = r.movesCash;
  if (r.investment) {
    row.number = Register::InvestmentActionName(r.action);
    row.payee = Register::InvestmentPayee(
        UI::GetCachedInvestment(r.security), row.payee, r.quantity,
        UI::FormatAmount(Currency::fromDouble(r.quantity), true, 4) + QStringLiteral(" @ ") +
            UI::FormatAmount(Currency::fromDouble(r.price), true, 4));
    if (!r.hasDeposit) {
      side.hasDeposit = false;
      side.hasWithdrawal = true;
      side.withdrawal = Currency::fromDouble(-r.withdrawal);
    }
  }
  return row;
}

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
  const Data::CWDatabase::AccountStart start = db.GetAccountStart(accountId);
  history.opening = start.initial;
  Data::AccountRowsQuery q;
  q.accountId = accountId;
  q.accountType = start.type;
  q.splitCounts = true;
  Data::AccountRows::readAll(Data::ReadConnection{db}, q, [&](const Data::AccountRow& r) {
    if (!r.hasTransaction) return;
    Side side;
    ForecastRow row = rowOf(r, names, side);
    reader.add(std::move(row), side, r.shownStatus());
  });
  return history;
}

}  // namespace Forecast
