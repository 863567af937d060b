// Reading register rows from the data file (the row itself is RegisterRow.cpp's, the order and
// the balance walk the register model's, the search RegisterSearch.cpp's).
#include "ui/register/RegisterRows.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <thread>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/LentRead.h"
#include "data/ParallelReads.h"
#include "platform/format/NumberFormat.h"
#include "platform/listbox/SortKeys.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SqlValues.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"
#include "ui/NameCaches.h"
#include "ui/register/RegisterFillTexts.h"

namespace Register {

namespace {

using FillTexts::Resolved;
using FillTexts::TextPool;

// The columns of Transactions a register row is made of (Col); reading only these keeps the
// record set of a long register a third smaller than all of them would.
const QString& transactionColumns() {
  static const QString columns = QStringLiteral(
      "ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, Memo, "
      "Status, Status2, Rate, InvestmentTransaction, InvestmentID, InvestmentAction, "
      "InvestmentQuantity, InvestmentPrice");
  return columns;
}

// The same columns for an own row, which reads no status of the other side nor a rate: those
// two come as none, which SQLite gives without reading the record.
const QString& ownColumns() {
  static const QString columns =
      QString(transactionColumns())
          .replace(QLatin1String("Status2, Rate"), QLatin1String("NULL AS Status2, NULL AS Rate"));
  return columns;
}

// One row of a stepped query read in place: the values a record set would hold, without one.
// The columns are those of transactionColumns(), in its order.
enum Col {
  kId,
  kAccount,
  kDate,
  kNumber,
  kPayee,
  kCategory,
  kWithdrawal,
  kDeposit,
  kMemo,
  kStatus,
  kStatus2,
  kRate,
  kInvest,
  kInvestId,
  kAction,
  kQuantity,
  kPrice
};

// Each column is asked of the statement once and read as its value after (as the column calls
// read it): a fill steps a statement on one thread at a time, and most columns are read more
// than once (whether NULL, then the value; a text, then its length).
struct StepRow {
  explicit StepRow(sqlite3_stmt* statement) : st(statement) {}
  sqlite3_stmt* st;
  sqlite3_value* value(int c) const {
    sqlite3_value*& v = mValues[size_t(c)];
    if (!v) v = sqlite3_column_value(st, c);
    return v;
  }
  bool isNull(int c) const { return sqlite3_value_type(value(c)) == SQLITE_NULL; }
  qint64 integer(int c) const { return sqlite3_value_int64(value(c)); }
  double real(int c) const { return sqlite3_value_double(value(c)); }
  QString text(int c) const {
    if (isNull(c)) return {};
    sqlite3_value* v = value(c);
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(chars, sqlite3_value_bytes(v));
  }

 private:
  // The most columns a fill's query has (Col's).
  mutable std::array<sqlite3_value*, 17> mValues{};
};

// A row's two amount columns as setAmounts reads them.
struct Amounts {
  bool hasWithdrawal, hasDeposit;
  double withdrawal, deposit;
  static Amounts of(const StepRow& t, int withdrawal, int deposit) {
    Amounts a{!t.isNull(withdrawal), !t.isNull(deposit), 0, 0};
    if (a.hasWithdrawal) a.withdrawal = t.real(withdrawal);
    if (a.hasDeposit) a.deposit = t.real(deposit);
    return a;
  }
};

// The columns of an own row that the row and the balance sums both read, each read once.
struct OwnColumns {
  qint64 id = 0, status = 0;
  Amounts amounts{};
  bool investment = false;
  static OwnColumns of(const StepRow& t) {
    OwnColumns c;
    c.id = t.integer(kId);
    c.status = t.integer(kStatus);
    c.amounts = Amounts::of(t, kWithdrawal, kDeposit);
    c.investment = t.integer(kInvest) != 0;
    return c;
  }
};

// A condition on the status of the viewed side; a NULL status is uncleared.
QString statusFilter(const QString& column, const BuildOptions& o) {
  if (o.hideCleared) return QStringLiteral(" AND IFNULL(%1,0) NOT IN (1,2)").arg(column);
  if (o.hideReconciled) return QStringLiteral(" AND IFNULL(%1,0) != 2").arg(column);
  return {};
}

QString dateFilter(const BuildOptions& o, QVariantList& params, const QString& column) {
  QString sql;
  if (o.startDate.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) >= ?").arg(column);
    params << o.startDate.toString(Qt::ISODate);
  }
  if (o.endDate.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) <= ?").arg(column);
    params << o.endDate.toString(Qt::ISODate);
  }
  return sql;
}

// The filter of the transactions a fill is for on `column` ("" for all).
QString transactionFilter(const BuildOptions& o, const QString& column, QVariantList& params) {
  if (o.txId == -1 && o.txIds.empty()) return QString();
  if (o.txId != -1) {
    params << o.txId;
    return QStringLiteral(" AND %1 = ?").arg(column);
  }
  // Transactions recorded together have consecutive ids: one range is one statement that is
  // prepared once, not a list of thousands of values parsed for each read.
  if (o.txIds.size() > 1 &&
      std::adjacent_find(o.txIds.begin(), o.txIds.end(),
                         [](qint64 a, qint64 b) { return b != a + 1; }) == o.txIds.end()) {
    params << o.txIds.front() << o.txIds.back();
    return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
  }
  for (const qint64 id : o.txIds) params << id;
  return QStringLiteral(" AND %1 IN (%2)")
      .arg(column, QStringList(qsizetype(o.txIds.size()), QStringLiteral("?")).join(u','));
}

// Values per transaction or line id, asked once per row of a fill: most rows have none, so
// the hash is asked only for the ids it holds, known from one bit per id while the ids are
// small (as a data file's ids are).
template <typename V>
class PerId {
 public:
  V& operator[](qint64 id) {
    mark(id);
    return mValues[id];
  }
  void insert(qint64 id, V value) {
    mark(id);
    mValues.insert(id, std::move(value));
  }
  // The value of `id`, null when it has none.
  const V* find(qint64 id) const {
    if (id >= 0 && id < qint64(mBits.size())) {
      if (!mBits[size_t(id)]) return nullptr;
    } else if (!mOutside) {
      return nullptr;
    }
    const auto it = mValues.constFind(id);
    return it == mValues.cend() ? nullptr : &it.value();
  }
  bool contains(qint64 id) const { return find(id) != nullptr; }

 private:
  void mark(qint64 id) {
    if (id < 0 || id >= kBitsLimit) {
      mOutside = true;
      return;
    }
    if (id >= qint64(mBits.size())) mBits.resize(std::max(size_t(id) + 1, mBits.size() * 2));
    mBits[size_t(id)] = true;
  }
  static constexpr qint64 kBitsLimit = qint64(1) << 26;
  std::vector<bool> mBits;
  bool mOutside = false;  // some id beyond the bits
  QHash<qint64, V> mValues;
};

// Ids asked for once per row of a fill: one bit per id while the ids are small (as a data
// file's ids are), a hash beyond.
class IdSet {
 public:
  // False when the id was in already.
  bool insert(qint64 id) {
    if (id >= 0 && id < kBitsLimit) {
      const size_t word = size_t(id) >> 6;
      if (word >= mBits.size()) mBits.resize(std::max(word + 1, mBits.size() * 2));
      const quint64 bit = quint64(1) << (id & 63);
      if (mBits[word] & bit) return false;
      mBits[word] |= bit;
      return true;
    }
    if (mBeyond.contains(id)) return false;
    mBeyond.insert(id);
    return true;
  }
  bool contains(qint64 id) const {
    if (id >= 0 && id < kBitsLimit) {
      const size_t word = size_t(id) >> 6;
      return word < mBits.size() && (mBits[word] >> (id & 63) & 1) != 0;
    }
    return mBeyond.contains(id);
  }

 private:
  static constexpr qint64 kBitsLimit = qint64(1) << 26;
  std::vector<quint64> mBits;
  QSet<qint64> mBeyond;
};

// A query of the fill stepped on the main connection, a failure shown and raised, or on a lent
// one, a failure only raised: the fill then reads again on the main connection, which shows it.
void step(Data::CWDatabase& db, bool lent, const QString& sql, const QVariantList& params,
          const std::function<void(sqlite3_stmt*)>& row) {
  Data::ReadConnection{db, lent}.step(sql, params, row);
}

// The tags of transactions or split lines by owner id, each owner's in the database's order:
// the distinct lists once, an owner naming its list, the text of a list made when a row first
// shows it.
class TagLists {
 public:
  void read(Data::CWDatabase& db, const QString& ownerColumn, const QString& where,
            const QVariantList& params, bool lent = false) {
    struct Pair {
      qint64 owner, tag;
    };
    std::vector<Pair> pairs;
    step(db, lent,
         QStringLiteral("SELECT %1, TagID FROM TransactionTags WHERE %1 IS NOT NULL%2 ORDER BY ID")
             .arg(ownerColumn, where),
         params, [&](sqlite3_stmt* st) {
           pairs.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
         });
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.owner < b.owner; });
    QHash<QByteArray, quint32> distinct;
    std::vector<qint64> list;
    for (size_t i = 0; i < pairs.size();) {
      size_t end = i;
      list.clear();
      for (; end < pairs.size() && pairs[end].owner == pairs[i].owner; ++end)
        list.push_back(pairs[end].tag);
      const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(list.data()),
                                                     qsizetype(list.size() * sizeof(qint64)));
      auto it = distinct.constFind(key);
      if (it == distinct.cend()) {
        it = distinct.insert(QByteArray(key.constData(), key.size()), quint32(mLists.size()));
        mLists.emplace_back(list.begin(), list.end());
        mTexts.push_back(kUnmade);
      }
      mListOf.insert(pairs[i].owner, it.value());
      i = end;
    }
  }
  // The text index of the owner's tags in `pool`, 0 for none.
  quint32 text(qint64 owner, TextPool& pool) { return text(owner, pool, mTexts); }
  // The same with the list texts a pool of its own made, for a reader on another thread.
  quint32 text(qint64 owner, TextPool& pool, std::vector<quint32>& made) const {
    const qint64 list = mListOf.find(owner);
    if (list < 0) return 0;
    if (made.size() < mLists.size()) made.resize(mLists.size(), kUnmade);
    quint32& text = made[size_t(list)];
    if (text == kUnmade) text = pool.tags(mLists[size_t(list)]);
    return text;
  }
  template <typename F>
  void forEachTag(F f) const {
    for (const QList<qint64>& list : mLists)
      for (qint64 id : list) f(id);
  }

 private:
  static constexpr quint32 kUnmade = std::numeric_limits<quint32>::max();
  // Each owner's list: asked for every row of a fill, and most rows have tags, so small ids
  // (as a data file's are) name theirs in a vector, 0 for none and list + 1 else.
  struct ListOf {
    static constexpr qint64 kFlatLimit = qint64(1) << 22;
    std::vector<quint32> flat;
    QHash<qint64, quint32> beyond;
    void insert(qint64 owner, quint32 list) {
      if (owner >= 0 && owner < kFlatLimit) {
        if (owner >= qint64(flat.size())) flat.resize(std::max(size_t(owner) + 1, flat.size() * 2));
        flat[size_t(owner)] = list + 1;
      } else {
        beyond.insert(owner, list);
      }
    }
    // The owner's list, or -1.
    qint64 find(qint64 owner) const {
      if (owner >= 0 && owner < kFlatLimit)
        return owner < qint64(flat.size()) ? qint64(flat[size_t(owner)]) - 1 : -1;
      const auto it = beyond.constFind(owner);
      return it == beyond.cend() ? -1 : qint64(it.value());
    }
  } mListOf;
  std::vector<QList<qint64>> mLists;
  std::vector<quint32> mTexts;
};

// The tags of transactions, read once for a fill's own and incoming rows: the whole table in
// one pass (a look-up of each tag row's transaction costs more than the reading), or those of
// the transactions a fill is for.
void readTransactionTags(TagLists& tags, Data::CWDatabase& db, const BuildOptions& o, bool lent) {
  QVariantList params;
  const QString where = transactionFilter(o, QStringLiteral("TransactionID"), params);
  tags.read(db, QStringLiteral("TransactionID"), where, params, lent);
}

// The tags of the split lines sent to the account.
void readLineTags(TagLists& tags, Data::CWDatabase& db, const BuildOptions& o, bool lent) {
  tags.read(db, QStringLiteral("SplitID"),
            QStringLiteral(" AND SplitID IN (SELECT ID FROM Splits WHERE CategoryID = ?)"),
            {o.accountId}, lent);
}

// The transactions with attachments (of the transactions a fill is for).
void readAttached(IdSet& attached, Data::CWDatabase& db, const BuildOptions& o, bool lent) {
  QVariantList params;
  const QString where = transactionFilter(o, QStringLiteral("TransactionID"), params);
  step(db, lent,
       QStringLiteral("SELECT DISTINCT TransactionID FROM Attachments WHERE "
                      "TransactionID IS NOT NULL%1")
           .arg(where),
       params, [&](sqlite3_stmt* st) { attached.insert(sqlite3_column_int64(st, 0)); });
}

// The line counts of split transactions by id: a few by their ids; many (the split rows of a
// whole account, say) in one pass over the index of every line, which costs less than a look-up
// each.
void countSplits(Data::CWDatabase& db, bool lent, const std::vector<qint64>& ids,
                 PerId<int>& counts) {
  if (ids.empty()) return;
  const auto count = [&](sqlite3_stmt* st) {
    counts.insert(sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1));
  };
  constexpr size_t kListed = 2000, kBatch = 500;
  if (ids.size() <= kListed) {
    for (size_t first = 0; first < ids.size(); first += kBatch) {
      QVariantList batch;
      QString marks;
      for (size_t k = first; k < std::min(ids.size(), first + kBatch); ++k) {
        batch << ids[k];
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
      }
      step(db, lent,
           QStringLiteral("SELECT TransactionID, COUNT(ID) FROM Splits WHERE TransactionID IN (%1) "
                          "GROUP BY TransactionID")
               .arg(marks),
           batch, count);
    }
  } else {
    step(db, lent,
         QStringLiteral("SELECT TransactionID, COUNT(ID) FROM Splits WHERE TransactionID IS NOT "
                        "NULL GROUP BY TransactionID"),
         {}, count);
  }
}

void setAmounts(RegisterRow& row, const Amounts& a, double rate, bool reverse) {
  SetViewedAmounts(row, a.hasWithdrawal, a.withdrawal, a.hasDeposit, a.deposit, rate, reverse);
}

using Data::ExactColumn;

// The balance passes' sums over the rows a fill reads (Sums, the passes' columns), each row's
// columns read as the passes read them.
template <typename Sums>
struct RowSums : Sums {
  // A status column as the passes test it: CAST AS INTEGER, NULL as 0.
  static bool statusSet(sqlite3_stmt* st, int column) {
    return sqlite3_column_type(st, column) != SQLITE_NULL && sqlite3_column_int64(st, column) != 0;
  }
  static bool has(sqlite3_stmt* st, int column) {
    return sqlite3_column_type(st, column) != SQLITE_NULL;
  }
  // A NULL rate counts as none.
  static double rate(sqlite3_stmt* st, int column) {
    return has(st, column) ? sqlite3_column_double(st, column) : 1.0;
  }
  // A NULL status reads as 0.
  void addOwn(const OwnColumns& c) {
    Sums::addOwn(c.amounts.hasWithdrawal, c.amounts.withdrawal, c.amounts.hasDeposit,
                 c.amounts.deposit, c.status != 0);
  }
  void addIncoming(sqlite3_stmt* st) {
    Sums::addIncoming(has(st, kWithdrawal), sqlite3_column_double(st, kWithdrawal),
                      has(st, kDeposit), sqlite3_column_double(st, kDeposit), rate(st, kRate),
                      statusSet(st, kStatus2));
  }
  void addLine(sqlite3_stmt* st, int withdrawal, int deposit, int rateColumn, int status) {
    Sums::addLine(has(st, withdrawal), sqlite3_column_double(st, withdrawal), has(st, deposit),
                  sqlite3_column_double(st, deposit), rate(st, rateColumn), statusSet(st, status));
  }
};

// The sums of one part of a fill read apart.
using PartSums = RowSums<Data::PassColumns<ExactColumn>>;

// The sums of a whole fill, kept with its balances so rows added later are summed on.
struct BalanceSums : RowSums<Data::BalanceSums> {
  void save(FillBalances& out) {
    const auto columns = each();
    for (size_t k = 0; k < columns.size(); ++k)
      out.columns[k] = {columns[k]->all, columns[k]->cleared, columns[k]->magnitude};
    out.columnsKnown = true;
  }
  void load(const FillBalances& in) {
    const auto columns = each();
    for (size_t k = 0; k < columns.size(); ++k)
      *columns[k] = {in.columns[k].all, in.columns[k].cleared, in.columns[k].magnitude};
  }
};

// The filters after an own row's account: dates, the one transaction, statuses.
QString ownFilters(const BuildOptions& o, QVariantList& params) {
  QString where = dateFilter(o, params, QStringLiteral("TransactionDate"));
  where += transactionFilter(o, QStringLiteral("ID"), params);
  return where + statusFilter(QStringLiteral("Status"), o);
}

// The query of transfers and categorised transactions recorded elsewhere.
QString incomingQuery(const BuildOptions& o, QVariantList& params) {
  params = {o.accountId};
  QString sql =
      QStringLiteral("SELECT %1 FROM Transactions WHERE CategoryID = ?").arg(transactionColumns());
  sql += dateFilter(o, params, QStringLiteral("TransactionDate"));
  sql += transactionFilter(o, QStringLiteral("ID"), params);
  return sql + statusFilter(QStringLiteral("Status2"), o);
}

enum {
  kLine,
  kLineWithdrawal,
  kLineDeposit,
  kLineMemo,
  kLineRate,
  kLineStatus,
  kParent,
  kParentAccount,
  kParentDate,
  kParentNumber,
  kParentPayee
};

// The query of split lines sent to this account or category (the columns above).
QString linesQuery(const BuildOptions& o, QVariantList& params) {
  params = {o.accountId};
  // A line whose transaction is missing shows no row, but counts towards the balance as the
  // balance passes count it.
  // Given transactions' lines are looked up by their transactions, not searched for among the
  // account's.
  QString sql = QStringLiteral(
                    "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
                    "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S LEFT JOIN "
                    "Transactions T ON T.ID = S.TransactionID WHERE %1S.CategoryID = ? AND "
                    "S.TransactionID IS NOT NULL")
                    .arg(o.txIds.empty() ? QString() : QStringLiteral("+"));
  sql += dateFilter(o, params, QStringLiteral("T.TransactionDate"));
  sql += transactionFilter(o, QStringLiteral("S.TransactionID"), params);
  sql += statusFilter(QStringLiteral("S.Status"), o);
  return sql + QStringLiteral(" ORDER BY S.ID");
}

// The values of an own row read in place, but for its names, tags, pictures and decimals; an
// investment row's number too.
RegisterRow ownValues(const StepRow& t, const OwnColumns& c, TextPool& pool) {
  RegisterRow row;
  row.kind = RowKind::Own;
  row.transactionId = c.id;
  row.accountId = t.integer(kAccount);
  row.date = pool.date(t.value(kDate));
  setAmounts(row, c.amounts, 1.0, false);
  if (!c.investment) pool.set(row, RowText::Number, pool.text(t.value(kNumber)));
  row.status = c.status == 2 ? 2 : c.status == 1 ? 1 : 0;
  pool.set(row, RowText::Memo, pool.text(t.value(kMemo)));
  return row;
}

// What an investment row shows in place of its number and payee, and how its amounts count.
struct Investment {
  size_t row = 0;  // its place among the rows read
  qint64 action = 0, security = 0, category = 0, payee = 0;
  double quantity = 0, price = 0, withdrawal = 0;
  bool hasDeposit = false, noCategory = false;
  static Investment of(const StepRow& t) {
    Investment v;
    v.action = t.integer(kAction);
    v.security = t.integer(kInvestId);
    v.payee = t.integer(kPayee);
    v.quantity = t.real(kQuantity);
    v.price = t.real(kPrice);
    const Amounts amounts = Amounts::of(t, kWithdrawal, kDeposit);
    v.withdrawal = amounts.withdrawal;
    v.hasDeposit = amounts.hasDeposit;
    v.noCategory = t.isNull(kCategory);
    v.category = t.integer(kCategory);
    return v;
  }
  // Asks the caches.
  void apply(RegisterRow& r, TextPool& pool) const {
    apply(r, pool, InvestmentActionName(action), UI::GetCachedInvestment(security),
          !noCategory && UI::GetCachedIsAccountID(category));
  }
  void apply(RegisterRow& r, TextPool& pool, const QString& actionName, const QString& securityName,
             bool categoryIsAccount) const {
    pool.set(r, RowText::Number, pool.shared(actionName));
    pool.set(r, RowText::Payee,
             pool.investmentPayee(securityName, quantity, price,
                                  securityName.isEmpty() && payee > 0 ? pool.payee(payee) : 0));
    if (!hasDeposit) {
      r.hasDeposit = false;
      r.hasWithdrawal = true;
      r.withdrawal = Currency::fromDouble(-withdrawal);
    }
    const CashSides cash = InvestmentCashSides(action, r.hasWithdrawal, categoryIsAccount);
    r.withdrawalMovesCash = cash.withdrawal;
    r.depositMovesCash = cash.deposit;
  }
};

// The values of a transfer or categorised transaction recorded elsewhere, but for its payee,
// tags and category.
RegisterRow incomingValues(const StepRow& t, TextPool& pool, qint64 decimals) {
  RegisterRow row;
  row.kind = RowKind::Incoming;
  row.transactionId = t.integer(kId);
  row.accountId = t.integer(kAccount);
  row.date = pool.date(t.value(kDate));
  pool.set(row, RowText::Number, pool.text(t.value(kNumber)));
  setAmounts(row, Amounts::of(t, kWithdrawal, kDeposit), t.isNull(kRate) ? 1.0 : t.real(kRate),
             true);
  const qint64 status = t.integer(kStatus2);
  row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
  pool.set(row, RowText::Memo, pool.text(t.value(kMemo)));
  row.decimals = decimals;
  return row;
}

// The values of a split line sent to the account, but for its payee, tags and category.
RegisterRow lineValues(const StepRow& t, TextPool& pool, qint64 decimals) {
  RegisterRow row;
  row.kind = RowKind::SplitLine;
  row.splitId = t.integer(kLine);
  row.transactionId = t.integer(kParent);
  row.accountId = t.integer(kParentAccount);
  row.date = pool.date(t.value(kParentDate));
  pool.set(row, RowText::Number, pool.text(t.value(kParentNumber)));
  setAmounts(row, Amounts::of(t, kLineWithdrawal, kLineDeposit),
             t.isNull(kLineRate) ? 1.0 : t.real(kLineRate), true);
  const qint64 status = t.integer(kLineStatus);
  row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
  pool.set(row, RowText::Memo, pool.text(t.value(kLineMemo)));
  row.decimals = decimals;
  return row;
}

void ownRows(Data::CWDatabase& db, const BuildOptions& o, TagLists& tags,
             std::vector<RegisterRow>& out, TextPool& pool, BalanceSums* sums) {
  QVariantList params;
  QString where;
  const bool severalAccounts = o.accountId == 0 || o.includeSubAccounts;
  if (o.accountId == 0) {
    where = QStringLiteral("AccountID IN (SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY
                           " AND "
                           "(Closed IS NULL OR Closed = 0))");
  } else if (o.includeSubAccounts) {
    where = QStringLiteral(
        "(AccountID = ? OR AccountID IN (SELECT ID FROM Accounts WHERE "
        "ParentCategoryID = ?))");
    params << o.accountId << o.accountId;
  } else {
    // Given transactions are looked up by their ids, not searched for among the account's.
    where = o.txIds.empty() ? QStringLiteral("AccountID = ?") : QStringLiteral("+AccountID = ?");
    params << o.accountId;
  }
  where += ownFilters(o, params);
  // The rows without a category are split ones when they have lines: their counts are read
  // once the step has found them (out[k] for k in `uncategorised`).
  std::vector<size_t> uncategorised;
  IdSet attached;
  readAttached(attached, db, o, false);

  const qint64 registerDecimals = UI::GetCachedDecimalPlaces(o.accountId);
  qint64 lastAccount = 0, lastDecimals = 0;
  quint32 lastAccountName = 0;
  bool lastKnown = false;
  const auto read = [&](sqlite3_stmt* st) {
    const StepRow t{st};
    const OwnColumns columns = OwnColumns::of(t);
    if (sums) sums->addOwn(columns);
    RegisterRow row = ownValues(t, columns, pool);
    row.decimals = registerDecimals;
    if (severalAccounts) {
      // The rows of one account mostly come together.
      if (row.accountId != lastAccount || !lastKnown) {
        lastKnown = true;
        lastAccount = row.accountId;
        lastAccountName = pool.account(row.accountId);
        lastDecimals = pool.decimals(row.accountId);
      }
      pool.set(row, RowText::AccountName, lastAccountName);
      row.decimals = lastDecimals;
    }
    const bool noCategory = t.isNull(kCategory);
    const qint64 categoryId = t.integer(kCategory);
    if (noCategory) {
      uncategorised.push_back(out.size());
    } else {
      if (o.excludeTransfers && UI::GetCachedIsAccountID(categoryId)) return;
      pool.set(row, RowText::Category, pool.category(categoryId));
      pool.set(row, RowText::Tags, tags.text(row.transactionId, pool));
    }
    if (!o.forReconcile && attached.contains(row.transactionId)) row.picture = Picture::Paperclip;
    if (columns.investment)
      Investment::of(t).apply(row, pool);
    else
      pool.set(row, RowText::Payee, pool.payee(t.integer(kPayee)));
    if (UI::CheckImportedTransactionIDs(row.transactionId)) row.picture = Picture::DownArrow;
    out.push_back(std::move(row));
  };
  db.SQLStepSafe(QStringLiteral("SELECT %1 FROM Transactions WHERE ").arg(ownColumns()) + where,
                 params, read);
  if (uncategorised.empty()) return;
  std::vector<qint64> ids;
  ids.reserve(uncategorised.size());
  for (const size_t k : uncategorised) ids.push_back(out[k].transactionId);
  PerId<int> splitCounts;
  countSplits(db, false, ids, splitCounts);
  for (const size_t k : uncategorised) {
    RegisterRow& row = out[k];
    const int* lines = splitCounts.find(row.transactionId);
    if (lines && *lines > 0) {
      row.isSplit = true;
      pool.set(row, RowText::Category, pool.splits(*lines));
      pool.set(row, RowText::Tags, pool.shared(pool.split2()));
    } else {
      pool.set(row, RowText::Category, pool.category(0));
    }
  }
}

void otherAccountRows(Data::CWDatabase& db, const BuildOptions& o, TagLists& tags,
                      std::vector<RegisterRow>& out, TextPool& pool, BalanceSums* sums) {
  const qint64 decimals = UI::GetCachedDecimalPlaces(o.accountId);
  QVariantList params;
  const QString incoming = incomingQuery(o, params);
  db.SQLStepSafe(incoming, params, [&](sqlite3_stmt* st) {
    const StepRow t{st};
    if (sums) sums->addIncoming(st);
    RegisterRow row = incomingValues(t, pool, decimals);
    pool.set(row, RowText::Payee, pool.payee(t.integer(kPayee)));
    pool.set(row, RowText::Tags, tags.text(row.transactionId, pool));
    pool.set(row, RowText::Category, pool.category(row.accountId));
    out.push_back(std::move(row));
  });
  const QString lines = linesQuery(o, params);
  TagLists lineTags;
  if (o.withTags) readLineTags(lineTags, db, o, false);
  db.SQLStepSafe(lines, params, [&](sqlite3_stmt* st) {
    const StepRow t{st};
    if (sums) sums->addLine(st, kLineWithdrawal, kLineDeposit, kLineRate, kLineStatus);
    if (t.isNull(kParent)) return;
    RegisterRow row = lineValues(t, pool, decimals);
    pool.set(row, RowText::Payee, pool.payee(t.integer(kParentPayee)));
    pool.set(row, RowText::Category, pool.category(row.accountId));
    pool.set(row, RowText::Tags, lineTags.text(row.splitId, pool));
    out.push_back(std::move(row));
  });
}

// ---- The fill over connections lent for one read ----

// Ranges of ids per connection: the parts take the next range as they end one, so an uneven
// spread of the rows still keeps every connection busy.
constexpr int kRangesPerConnection = 4;
// How many connections a fill reads over unless told: LentRead::kRegisterFill, and below
// LentRead::kLendFrom own rows one connection reads alone.
constexpr Data::Lending kLending = Data::LentRead::kRegisterFill;

// The page cache of a lent connection while the fill reads over it.
constexpr int kReadCachePages = 64;

thread_local int tLastFillConnections = 0;

// The payee and category an incoming or line row names, asked for once the parts have ended.
struct Pending {
  qint64 payee = 0, category = 0;
};

// One read of the fill: a range of ids of the own rows, the own rows' order, the incoming
// transfers, the split lines, or the tags and attachments the rows show.
struct Task {
  enum Kind { kOwn, kIncoming, kLines, kTags, kAttached, kOrder } kind = kOwn;
  QString sql;
  QVariantList params;
  int part = -1;  // the connection that read it, whose texts its rows name
  size_t offset = 0;
  std::vector<RegisterRow> rows;
  std::vector<Pending> pending;
  std::vector<Investment> investments;
  PartSums sums;
  // An own range's ids, from `from` (unless first) to before `to` (unless last), and the line
  // counts of its rows without a category.
  qint64 from = 0, to = 0;
  bool first = true, last = true;
  size_t count = 0;
  std::vector<qint64> uncategorised;
  PerId<int> splitCounts;
  // An own range read once the own rows' places were known writes its rows there; one read
  // before keeps them in `rows`, in the order read.
  bool direct = false;

  void countLines(Data::CWDatabase& c) {
    if (uncategorised.size() <= 64) return countSplits(c, true, uncategorised, splitCounts);
    // Many: one walk of the lines' index over the range, which costs less than a look-up each.
    QString sql = QStringLiteral(
        "SELECT TransactionID, COUNT(ID) FROM Splits WHERE TransactionID IS NOT NULL");
    QVariantList bounds;
    if (!first) {
      sql += QStringLiteral(" AND TransactionID >= ?");
      bounds << from;
    }
    if (!last) {
      sql += QStringLiteral(" AND TransactionID < ?");
      bounds << to;
    }
    step(c, true, sql + QStringLiteral(" GROUP BY TransactionID"), bounds, [&](sqlite3_stmt* st) {
      splitCounts.insert(sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1));
    });
  }
};

// What one connection's thread keeps: its texts and the ids its rows name.
struct Part {
  explicit Part(const Resolved* resolved) : pool(resolved) {}
  TextPool pool;
  std::vector<qint64> payees, categories, accounts;
  IdSet seenPayees, seenCategories, seenAccounts;
  std::vector<quint32> tagTexts, lineTagTexts;

  static void note(IdSet& seen, std::vector<qint64>& ids, qint64 id) {
    if (seen.insert(id)) ids.push_back(id);
  }
};

// The accounts of a fill over lent connections: one, or every open one.
QString ownAccounts(const BuildOptions& o, QVariantList& params) {
  if (o.accountId != 0) {
    params << o.accountId;
    return QStringLiteral("AccountID = ?");
  }
  return QStringLiteral("AccountID IN (SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY
                        " AND (Closed IS NULL OR Closed = 0))");
}

// The condition of its own rows, as the main connection alone reads them.
QString ownWhere(const BuildOptions& o, QVariantList& params) {
  const QString account = ownAccounts(o, params);
  return account + ownFilters(o, params);
}

// The plan of a query as text, with covering index walks told as the same walk.
QString planOf(Data::CWDatabase& c, const QString& sql, const QVariantList& params) {
  QString plan;
  step(c, true, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, [&](sqlite3_stmt* st) {
    plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                              sqlite3_column_bytes(st, 3)) +
            QLatin1Char('\n');
  });
  return plan.replace(QLatin1String("USING COVERING INDEX"), QLatin1String("USING INDEX"));
}

// The own rows' reads: the ids in the query's order, and the rows themselves in ranges of
// ids, each a walk of its part of the table (no look-up of each row from the index), together
// covering every id. False when the query's order could not be told from its index walk.
bool ownTasks(Data::CWDatabase& c, const BuildOptions& o, int connections, std::vector<Task>& tasks,
              QString& orderSql, QVariantList& orderParams, qint64& low, qint64& high) {
  QVariantList params, filterParams;
  const QString filters = ownFilters(o, filterParams);
  const QString account = ownAccounts(o, params);
  params += filterParams;
  const QString select = QStringLiteral("SELECT %1 FROM Transactions WHERE ").arg(ownColumns());
  orderSql = QStringLiteral("SELECT ID FROM Transactions WHERE ") + account + filters;
  orderParams = params;
  if (planOf(c, orderSql, params) != planOf(c, select + account + filters, params)) return false;
  const Data::IdSpan span = Data::ReadConnection{c, true}.span(QStringLiteral("Transactions"));
  low = span.low;
  high = span.high;
  if (span.empty()) return true;
  // The account's condition kept from the index ("+"), so each range walks the table.
  const QString ranged = select + QLatin1Char('+') + account + filters;
  const int ranges = int(std::min<qint64>(connections * kRangesPerConnection, span.ids()));
  for (const Data::IdRange& range : span.ranges(ranges)) {
    Task task;
    task.params = params;
    task.sql = ranged + range.sql(QStringLiteral("ID"), task.params);
    task.from = range.from.value_or(low);
    task.to = range.to.value_or(high + 1);
    task.first = !range.from;
    task.last = !range.to;
    tasks.push_back(std::move(task));
  }
  return true;
}

// The names of the payees `ids` by id, as the name caches read each (the text of its Name,
// none for a payee not there), in one walk of the payees: a fill that names many would
// otherwise ask once for each. False when a question each costs less (few ids, or few among
// many payees) or the walk fails; `names` is then left as it was.
bool readPayeeNames(Data::CWDatabase& db, const std::vector<qint64>& ids,
                    QHash<qint64, QString>& names) {
  constexpr size_t kWalkFrom = 16;
  constexpr qint64 kPayeesPerId = 32;
  if (ids.size() < kWalkFrom) return false;
  const QVariant most = db.SelectValue(QStringLiteral("SELECT MAX(ID) FROM Payees"));
  if (db.Error() || most.toLongLong() > qint64(ids.size()) * kPayeesPerId) return false;
  IdSet wanted;
  for (const qint64 id : ids) wanted.insert(id);
  QHash<qint64, QString> read;
  const bool walked =
      db.SQLStep(QStringLiteral("SELECT ID, Name FROM Payees"), {}, [&](sqlite3_stmt* st) {
        const qint64 id = sqlite3_column_int64(st, 0);
        if (!wanted.contains(id)) return;
        read.insert(id, Platform::variantToText(Platform::columnValue(st, 1)));
      });
  if (!walked) return false;
  for (const qint64 id : ids) names.insert(id, read.value(id));
  return true;
}

// The most ids a fill over lent connections keeps a place for: beyond, the main connection
// reads alone.
constexpr qint64 kMostPlacedIds = qint64(1) << 23;

// The names the parts' rows ask for, once per distinct id, asked of the caches on the main
// connection once the parts have read.
void resolveNames(Data::CWDatabase& db, const std::vector<std::unique_ptr<Part>>& parts,
                  const std::vector<Task>& tasks, const TagLists& tags, const TagLists& lineTags,
                  Resolved& resolved) {
  std::vector<qint64> payees;
  {
    IdSet seen;
    for (const auto& part : parts)
      for (const qint64 id : part->payees)
        if (seen.insert(id)) payees.push_back(id);
  }
  if (readPayeeNames(db, payees, resolved.payees))
    // A later addition of a few rows then finds them, without a statement per payee.
    UI::KeepCachedPayees(resolved.payees);
  else
    for (const qint64 id : payees) resolved.payees.insert(id, UI::GetCachedPayee(id));
  for (const auto& part : parts) {
    for (const qint64 id : part->categories)
      if (!resolved.categories.contains(id))
        resolved.categories.insert(id, UI::GetCachedCategory(id));
    for (const qint64 id : part->accounts)
      if (!resolved.accounts.contains(id)) {
        resolved.accounts.insert(id, UI::GetCachedAccount(id));
        resolved.decimals.insert(id, UI::GetCachedDecimalPlaces(id));
      }
  }
  bool uncategorised = false;
  for (const Task& task : tasks) uncategorised = uncategorised || !task.uncategorised.empty();
  if (uncategorised && !resolved.categories.contains(0))
    resolved.categories.insert(0, UI::GetCachedCategory(0));
  const auto tag = [&](qint64 id) {
    if (!resolved.tags.contains(id)) resolved.tags.insert(id, UI::GetCachedTag(id));
  };
  tags.forEachTag(tag);
  lineTags.forEachTag(tag);
  resolved.splits = Strings::kSplits();
  resolved.split2 = Strings::kSplit2();
  for (const Task& task : tasks)
    for (const Investment& v : task.investments) {
      if (!resolved.actions.contains(v.action))
        resolved.actions.insert(v.action, InvestmentActionName(v.action));
      if (!resolved.securities.contains(v.security))
        resolved.securities.insert(v.security, UI::GetCachedInvestment(v.security));
      if (!v.noCategory && !resolved.isAccount.contains(v.category))
        resolved.isAccount.insert(v.category, UI::GetCachedIsAccountID(v.category));
    }
}

// The rows read over lent connections, the same as the main connection alone reads; nothing
// when no connections are lent or a part fails (the caller then reads on the main connection).
std::optional<std::vector<RegisterRow>> lentRows(Data::CWDatabase& db, const BuildOptions& o,
                                                 bool summed, BalanceSums& balance) {
  tLastFillConnections = 0;
  if (o.txId != -1 || !o.txIds.empty() || o.includeSubAccounts || o.excludeTransfers ||
      o.connections == 0)
    return std::nullopt;
  if (!Data::LentRead::onMainThread()) return std::nullopt;
  int connections = o.connections;
  if (o.connections < 0) {
    if (!Data::LentRead::pays(db)) return std::nullopt;
    // Counted as far as the last bound only: a walk of that much of the index.
    QVariantList params;
    const QString where = ownWhere(o, params);
    const qint64 own = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM "
                                                     "Transactions WHERE %1 LIMIT %2)")
                                          .arg(where)
                                          .arg(kLending.severalFrom),
                                      params)
                           .toLongLong();
    if (own < Data::LentRead::kLendFrom) return std::nullopt;
    connections = Data::LentRead::connectionsFor(kLending, own);
  }
  Data::LentRead reads(db, connections, kLending);
  if (reads.empty()) return std::nullopt;
  const bool several = o.accountId == 0;

  Resolved resolved;
  std::vector<std::unique_ptr<Part>> parts;
  for (int i = 0; i < reads.size(); ++i) parts.push_back(std::make_unique<Part>(&resolved));
  std::vector<Task> tasks;
  TagLists tags, lineTags;
  IdSet attached;
  std::vector<qint64> order;  // the own rows' ids in the query's order
  QString orderSql;
  QVariantList orderParams;
  qint64 low = 0, high = -1;
  try {
    if (!ownTasks(reads.first().db, o, reads.size(), tasks, orderSql, orderParams, low, high))
      return std::nullopt;
  } catch (const Data::LentReadFailed&) {
    return std::nullopt;
  }
  if (high - low + 1 > kMostPlacedIds) return std::nullopt;
  // The own rows' order is read first: an own range read once it is known writes each row
  // once, straight to its place in the rows returned; one read before keeps its rows until the
  // names are written. The payee and category an own row names wait in the row itself, in the
  // split line and balance it has none of until then; whether it has a category and is an
  // investment, in its id's mark. Made here: room a part makes on its thread stays with that
  // thread's heap when it is given back.
  const size_t span = size_t(std::max<qint64>(high - low + 1, 0));
  // Each id's mark: read, and how.
  enum : quint8 { kRead = 1, kNoCategory = 2, kInvestment = 4 };
  std::vector<quint8> filled;
  std::vector<qint32> placeOf;  // each id's place among the own rows, -1 for none
  try {
    filled.assign(span, 0);
    placeOf.assign(span, -1);
    order.reserve(span);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  std::vector<RegisterRow> out;
  // Whether the own rows' places are known, and their room made.
  std::atomic<bool> placed{false};
  // The transfers' and split lines' rows, counted as their reads end, so the room made for the
  // own rows can take them too.
  std::atomic<size_t> sideRows{0};
  std::atomic<int> sideLeft{several ? 0 : 2};

  const size_t own = tasks.size();
  const auto side = [&](Task::Kind kind) {
    Task task;
    task.kind = kind;
    if (kind == Task::kIncoming) task.sql = incomingQuery(o, task.params);
    if (kind == Task::kLines) task.sql = linesQuery(o, task.params);
    if (kind == Task::kOrder) {
      task.sql = orderSql;
      task.params = orderParams;
    }
    tasks.push_back(std::move(task));
  };
  side(Task::kOrder);
  if (!several) {
    side(Task::kIncoming);
    side(Task::kLines);
  }
  side(Task::kTags);
  side(Task::kAttached);
  // The reads beside the own rows go first: each is one query, not to be left for last.
  std::vector<size_t> sequence;
  for (size_t k = own; k < tasks.size(); ++k) sequence.push_back(k);
  for (size_t k = 0; k < own; ++k) sequence.push_back(k);
  std::atomic<size_t> next{0};
  std::atomic<bool> misplaced{false};
  const bool read = reads.run([&](int i, Data::CWDatabase& c) {
    // The reads walk their ranges in order and visit each page about once: a few pages of
    // cache serve them, and little room is taken and left behind on this thread.
    c.SQLExecute(QStringLiteral("PRAGMA cache_size = %1").arg(kReadCachePages));
    Part& part = *parts[size_t(i)];
    for (size_t n; (n = next++) < sequence.size();) {
      Task& task = tasks[sequence[n]];
      task.part = i;
      // The names the row just read asks for, looked up once the parts have ended.
      const auto named = [&](qint64 payee) {
        const qint64 category = task.rows.back().accountId;
        task.pending.push_back({payee, category});
        Part::note(part.seenPayees, part.payees, payee);
        Part::note(part.seenCategories, part.categories, category);
      };
      switch (task.kind) {
        case Task::kTags:
          readTransactionTags(tags, c, o, true);
          break;
        case Task::kAttached:
          readAttached(attached, c, o, true);
          break;
        case Task::kOrder: {
          step(c, true, task.sql, task.params,
               [&](sqlite3_stmt* st) { order.push_back(sqlite3_column_int64(st, 0)); });
          if (order.size() > size_t(std::numeric_limits<qint32>::max())) break;
          bool twice = false;
          for (size_t k = 0; k < order.size() && !twice; ++k) {
            const qint64 id = order[k];
            twice = id < low || id > high || placeOf[size_t(id - low)] >= 0;
            if (!twice) placeOf[size_t(id - low)] = qint32(k);
          }
          if (twice) break;
          // Room for the transfers' and split lines' rows too, at most as many as are sent
          // here: made later, it would move every own row.
          qint64 sent = 0;
          if (!several)
            step(c, true,
                 QStringLiteral("SELECT (SELECT COUNT(*) FROM Transactions WHERE CategoryID = "
                                "?) + (SELECT COUNT(*) FROM Splits WHERE CategoryID = ?)"),
                 {o.accountId, o.accountId},
                 [&](sqlite3_stmt* st) { sent = sqlite3_column_int64(st, 0); });
          // And room for rows recorded while the register is shown, so that adding them
          // moves none of those read (a sixteenth more, mostly never written).
          out.reserve(order.size() +
                      std::max(size_t(std::max<qint64>(sent, 0)),
                               sideLeft == 0 ? sideRows.load() : size_t(0)) +
                      std::max<size_t>(1024, order.size() / 16));
          out.resize(order.size());
          placed.store(true, std::memory_order_release);
          break;
        }
        case Task::kIncoming:
          step(c, true, task.sql, task.params, [&](sqlite3_stmt* st) {
            const StepRow t{st};
            if (summed) task.sums.addIncoming(st);
            task.rows.push_back(incomingValues(t, part.pool, 0));
            named(t.integer(kPayee));
          });
          sideRows += task.rows.size();
          --sideLeft;
          break;
        case Task::kLines:
          readLineTags(lineTags, c, o, true);
          step(c, true, task.sql, task.params, [&](sqlite3_stmt* st) {
            const StepRow t{st};
            if (summed)
              task.sums.addLine(st, kLineWithdrawal, kLineDeposit, kLineRate, kLineStatus);
            if (t.isNull(kParent)) return;
            task.rows.push_back(lineValues(t, part.pool, 0));
            named(t.integer(kParentPayee));
          });
          sideRows += task.rows.size();
          --sideLeft;
          break;
        case Task::kOwn:
          task.direct = placed.load(std::memory_order_acquire);
          // Room for every id of the range, backed by memory only as rows are read.
          if (!task.direct) task.rows.reserve(size_t(task.to - task.from));
          step(c, true, task.sql, task.params, [&](sqlite3_stmt* st) {
            const StepRow t{st};
            const OwnColumns columns = OwnColumns::of(t);
            const qint64 id = columns.id;
            if (id < low || id > high || filled[size_t(id - low)] ||
                (task.direct && placeOf[size_t(id - low)] < 0)) {
              misplaced = true;
              return;
            }
            if (summed) task.sums.addOwn(columns);
            const size_t at = size_t(id - low);
            RegisterRow* row = nullptr;
            if (task.direct) {
              row = &out[size_t(placeOf[at])];
              *row = ownValues(t, columns, part.pool);
            } else {
              row = &task.rows.emplace_back(ownValues(t, columns, part.pool));
            }
            ++task.count;
            const bool noCategory = t.isNull(kCategory);
            const qint64 category = t.integer(kCategory);
            const bool investment = columns.investment;
            const qint64 payee = t.integer(kPayee);
            filled[at] =
                quint8(kRead | (noCategory ? kNoCategory : 0) | (investment ? kInvestment : 0));
            row->splitId = payee;
            row->balance = Currency::fromCount(category);
            if (noCategory)
              task.uncategorised.push_back(id);
            else
              Part::note(part.seenCategories, part.categories, category);
            if (investment) {
              Investment v = Investment::of(t);
              v.row = at;
              task.investments.push_back(v);
            }
            // An investment row without a security shows its payee instead.
            Part::note(part.seenPayees, part.payees, payee);
            if (several) Part::note(part.seenAccounts, part.accounts, row->accountId);
          });
          task.countLines(c);
          break;
      }
    }
  });
  if (!read) return std::nullopt;
  size_t ownRead = 0;
  for (const Task& task : tasks) ownRead += task.count;
  // Every row of the query read once, and only those: else their places are not known.
  if (misplaced || !placed || ownRead != order.size()) return std::nullopt;
  if (summed) {
    std::vector<const Data::PassColumns<ExactColumn>*> sums;
    for (const Task& task : tasks) sums.push_back(&task.sums);
    BalanceSums joined;
    if (!joined.join(sums)) return std::nullopt;
    balance = joined;
  }

  size_t total = ownRead;
  for (Task& task : tasks) {
    if (task.kind == Task::kOwn) continue;
    task.offset = total;
    total += task.rows.size();
  }
  // The transfers and split lines after the own rows.
  try {
    out.resize(total);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }

  const qint64 registerDecimals = UI::GetCachedDecimalPlaces(o.accountId);
  resolveNames(db, parts, tasks, tags, lineTags, resolved);
  IdSet imported;
  for (const qint64 id : Platform::host().State().ImportedTransactionIDs) imported.insert(id);

  // Each part names the rows it read, in its own texts; the rows of the other reads go to
  // their places after the own rows.
  reads.run([&](int i, Data::CWDatabase&) {
    Part& part = *parts[size_t(i)];
    TextPool& pool = part.pool;
    for (Task& task : tasks) {
      if (task.part != i) continue;
      if (task.kind == Task::kOwn) {
        if (task.count == 0) continue;
        // A range read before the places were known: its rows to their places first.
        for (RegisterRow& row : task.rows) {
          const qint32 place = placeOf[size_t(row.transactionId - low)];
          if (place < 0) {
            misplaced = true;
            break;
          }
          out[size_t(place)] = std::move(row);
        }
        std::vector<RegisterRow>().swap(task.rows);
        if (misplaced) continue;
        const size_t from = task.first ? 0 : size_t(task.from - low);
        const size_t to = task.last ? span : size_t(task.to - low);
        for (size_t at = from; at < to; ++at) {
          const quint8 mark = filled[at];
          if (!mark) continue;
          RegisterRow& row = out[size_t(placeOf[at])];
          const qint64 payee = row.splitId, category = row.balance.count();
          row.splitId = 0;
          row.balance = {};
          row.decimals = registerDecimals;
          if (several) {
            pool.set(row, RowText::AccountName, pool.account(row.accountId));
            row.decimals = pool.decimals(row.accountId);
          }
          if (!(mark & kNoCategory)) {
            pool.set(row, RowText::Category, pool.category(category));
            pool.set(row, RowText::Tags, tags.text(row.transactionId, pool, part.tagTexts));
          } else if (const int* lines = task.splitCounts.find(row.transactionId);
                     lines && *lines > 0) {
            row.isSplit = true;
            pool.set(row, RowText::Category, pool.splits(*lines));
            pool.set(row, RowText::Tags, pool.shared(pool.split2()));
          } else {
            pool.set(row, RowText::Category, pool.category(0));
          }
          if (!o.forReconcile && attached.contains(row.transactionId))
            row.picture = Picture::Paperclip;
          if (!(mark & kInvestment)) pool.set(row, RowText::Payee, pool.payee(payee));
          if (imported.contains(row.transactionId)) row.picture = Picture::DownArrow;
        }
        for (const Investment& v : task.investments)
          v.apply(out[size_t(placeOf[v.row])], pool, resolved.actions.value(v.action),
                  resolved.securities.value(v.security),
                  !v.noCategory && resolved.isAccount.value(v.category));
        continue;
      }
      for (size_t k = 0; k < task.rows.size(); ++k) {
        RegisterRow& row = out[task.offset + k];
        row = std::move(task.rows[k]);
        const Pending& p = task.pending[k];
        row.decimals = registerDecimals;
        pool.set(row, RowText::Payee, pool.payee(p.payee));
        pool.set(row, RowText::Category, pool.category(p.category));
        if (row.kind == RowKind::Incoming)
          pool.set(row, RowText::Tags, tags.text(row.transactionId, pool, part.tagTexts));
        else
          pool.set(row, RowText::Tags, lineTags.text(row.splitId, pool, part.lineTagTexts));
      }
      std::vector<RegisterRow>().swap(task.rows);
      std::vector<Pending>().swap(task.pending);
    }
  });
  if (misplaced) return std::nullopt;
  tLastFillConnections = reads.size();
  return out;
}

}  // namespace

int LastFillConnections() { return tLastFillConnections; }

std::vector<RegisterRow> BuildRegisterRows(Data::CWDatabase& db, const BuildOptions& given,
                                           FillBalances* balances) {
  BuildOptions o = given;
  if (o.hideCleared) o.hideReconciled = true;
  if (balances) *balances = {};
  UI::CacheDatabaseScope scope(db);
  if (!o.namesCurrent) UI::ResetCachedItems();
  // The rows read are every row of the balance passes only for the whole of one account.
  Data::CWDatabase::AccountStart start;
  // Some transactions alone are summed for what they add to the account's.
  bool summed = balances && o.accountId > 0 && !o.includeSubAccounts && o.txId == -1 &&
                !o.startDate.isValid() && !o.endDate.isValid() && !o.hideReconciled &&
                !o.excludeTransfers;
  if (summed) {
    start = db.GetAccountStart(o.accountId);
    // An investment account's balance counts only the rows that move its cash.
    summed = start.type != Data::kInvestment;
  }
  const Currency initial = start.initial;
  BalanceSums sums;
  std::vector<RegisterRow> rows;
  if (auto lent = lentRows(db, o, summed, sums)) {
    rows = std::move(*lent);
  } else {
    sums = {};
    TextPool pool;
    TagLists tags;
    if (o.withTags) readTransactionTags(tags, db, o, false);
    ownRows(db, o, tags, rows, pool, summed ? &sums : nullptr);
    if (o.accountId == 0 || o.includeSubAccounts) o.excludeTransfers = true;
    if (!o.excludeTransfers) otherAccountRows(db, o, tags, rows, pool, summed ? &sums : nullptr);
    // The rows stay as long as the register: no room beyond them.
    rows.shrink_to_fit();
  }
  if (summed) {
    *balances = {o.txIds.empty(), o.accountId, sums.balance(initial, false),
                 sums.balance(initial, true)};
    balances->initial = initial;
    sums.save(*balances);
  }
  return rows;
}

bool JoinAddedRows(FillBalances& whole, const FillBalances& added) {
  if (!whole.known || !whole.columnsKnown || !added.columnsKnown ||
      whole.accountId != added.accountId)
    return false;
  FillBalances joined = whole;
  for (size_t k = 0; k < joined.columns.size(); ++k) {
    FillBalances::Column& c = joined.columns[k];
    const FillBalances::Column& a = added.columns[k];
    // While the sizes of all the amounts stay within the range no running sum in any order
    // leaves it, and the exact sums are the passes' own.
    if (__builtin_add_overflow(c.magnitude, a.magnitude, &c.magnitude) ||
        c.magnitude == std::numeric_limits<qint64>::max())
      return false;
    c.all += a.all;
    c.cleared += a.cleared;
  }
  BalanceSums sums;
  sums.load(joined);
  joined.balance = sums.balance(joined.initial, false);
  joined.cleared = sums.balance(joined.initial, true);
  whole = joined;
  return true;
}

}  // namespace Register
