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
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <thread>

#include "core/strings/Strings.h"
#include "data/AccountRows.h"
#include "data/AccountTypes.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/FreedRoom.h"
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

using Data::AccountRow;
namespace Rows = Data::AccountRows;

// The rows a fill is for, as the account's reading asks.
Data::AccountRowsQuery rowsQuery(const BuildOptions& o) {
  Data::AccountRowsQuery q;
  q.accountId = o.accountId;
  q.includeSubAccounts = o.includeSubAccounts;
  q.start = o.startDate;
  q.startAsStored = o.startAsStored;
  q.end = o.endDate;
  q.txId = o.txId;
  q.txIds = o.txIds;
  q.incomingTxIds = o.incomingTxIds;
  q.lineTxIds = o.lineTxIds;
  q.statuses = o.hideCleared      ? Data::AccountRowsQuery::Statuses::Uncleared
               : o.hideReconciled ? Data::AccountRowsQuery::Statuses::NoReconciled
                                  : Data::AccountRowsQuery::Statuses::All;
  return q;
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
  void read(Data::CWDatabase& db, Data::AccountRows::TagOwner owner, const QString& where,
            const QVariantList& params, bool lent = false) {
    const std::vector<Data::AccountRows::OwnerTag> pairs =
        Rows::tags(Data::ReadConnection{db, lent}, owner, where, params);
    QHash<QByteArray, quint32> distinct;
    std::vector<qint64> list;
    qint64 lastOwner = -1;
    for (const Data::AccountRows::OwnerTag& pair : pairs)
      lastOwner = std::max(lastOwner, pair.owner);
    mListOf.reserve(lastOwner);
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
    // Room for the owners up to `last` at once: grown by doubling as they come, the vector
    // would stand at up to twice that, beside its copies.
    void reserve(qint64 last) {
      if (last >= 0 && last < kFlatLimit && last >= qint64(flat.size()))
        flat.resize(size_t(last) + 1);
    }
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
void readTransactionTags(TagLists& tags, Data::CWDatabase& db, const Data::AccountRowsQuery& q,
                         bool lent) {
  QVariantList params;
  const QString where = Rows::transactions(q, QStringLiteral("TransactionID"), params);
  tags.read(db, Rows::TagOwner::Transaction, where, params, lent);
}

// The tags of the split lines sent to the account.
void readLineTags(TagLists& tags, Data::CWDatabase& db, qint64 accountId, bool lent) {
  QVariantList params;
  const QString where = Rows::lineTagsOf(accountId, params);
  tags.read(db, Rows::TagOwner::Line, where, params, lent);
}

// The transactions with attachments (of the transactions a fill is for).
void readAttached(IdSet& attached, Data::CWDatabase& db, const Data::AccountRowsQuery& q,
                  bool lent) {
  QVariantList params;
  const QString where = Rows::transactions(q, QStringLiteral("TransactionID"), params);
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

// A row's amounts as the viewed side sees them: `reverse` for a transfer or line received.
void setAmounts(RegisterRow& row, const AccountRow& r, bool reverse) {
  SetViewedAmounts(row, r.hasWithdrawal, r.withdrawal, r.hasDeposit, r.deposit,
                   reverse ? r.rate : 1.0, reverse);
}

using Data::ExactColumn;

// The sums of one part of a fill read apart.
using PartSums = Data::PassColumns<ExactColumn>;

using Data::BalanceSums;

// The values of an own row, but for its names, tags, pictures and decimals; an investment
// row's number too.
RegisterRow ownValues(const AccountRow& r, TextPool& pool) {
  RegisterRow row;
  row.kind = RowKind::Own;
  row.transactionId = r.transactionId;
  row.accountId = r.accountId;
  row.date = pool.date(r.date);
  setAmounts(row, r, false);
  // The reader's cash rule decides every own row by its account's type, marked as an
  // investment row or not (a plain transfer typed in a brokerage account too).
  row.withdrawalMovesCash = row.depositMovesCash = r.movesCash;
  if (!r.investment) pool.set(row, RowText::Number, pool.text(r.number));
  row.status = quint8(r.shownStatus());
  pool.set(row, RowText::Memo, pool.text(r.memo));
  return row;
}

// What an investment row shows in place of its number and payee, and its amounts' sides; what
// they move of the cash is the reader's, set with the row's values.
struct Investment {
  size_t row = 0;  // its place among the rows read
  qint64 action = 0, security = 0, payee = 0;
  double quantity = 0, price = 0, withdrawal = 0;
  bool hasDeposit = false;
  static Investment of(const AccountRow& r) {
    Investment v;
    v.action = r.action;
    v.security = r.security;
    v.payee = r.payeeId;
    v.quantity = r.quantity;
    v.price = r.price;
    v.withdrawal = r.withdrawal;
    v.hasDeposit = r.hasDeposit;
    return v;
  }
  // Asks the caches.
  void apply(RegisterRow& r, TextPool& pool) const {
    apply(r, pool, InvestmentActionName(action), UI::GetCachedInvestment(security));
  }
  void apply(RegisterRow& r, TextPool& pool, const QString& actionName,
             const QString& securityName) const {
    pool.set(r, RowText::Number, pool.shared(actionName));
    pool.set(r, RowText::Payee,
             pool.investmentPayee(securityName, quantity, price,
                                  securityName.isEmpty() && payee > 0 ? pool.payee(payee) : 0));
    if (!hasDeposit) {
      r.hasDeposit = false;
      r.hasWithdrawal = true;
      r.withdrawal = Currency::fromDouble(-withdrawal);
    }
  }
};

// The values of a transfer or categorised transaction recorded elsewhere, or of a split line
// sent to the account, but for its payee, tags and category.
RegisterRow receivedValues(const AccountRow& r, TextPool& pool, qint64 decimals) {
  RegisterRow row;
  const bool line = r.kind == AccountRow::Kind::Line;
  row.kind = line ? RowKind::SplitLine : RowKind::Incoming;
  if (line) row.splitId = r.lineId;
  row.transactionId = r.transactionId;
  row.accountId = r.accountId;
  row.date = pool.date(r.date);
  pool.set(row, RowText::Number, pool.text(r.number));
  setAmounts(row, r, true);
  row.status = quint8(r.shownStatus());
  pool.set(row, RowText::Memo, pool.text(r.memo));
  row.decimals = qint8(decimals);
  return row;
}

bool readPayeeNames(Data::CWDatabase& db, const std::vector<qint64>& ids,
                    QHash<qint64, QString>& names);

// Rows (by their place among those read) and the payees they show, named once all are read.
using PayeesLater = std::vector<std::pair<size_t, qint64>>;

// The payees of `later` set on their rows. Names the caches were emptied of for the fill are
// read in one walk of the payees when the rows name many, not asked one by one.
void namePayees(Data::CWDatabase& db, bool walk, const PayeesLater& later,
                std::vector<RegisterRow>& out, TextPool& pool) {
  if (walk) {
    std::vector<qint64> ids;
    IdSet seen;
    for (const auto& [place, id] : later)
      if (seen.insert(id)) ids.push_back(id);
    QHash<qint64, QString> names;
    if (readPayeeNames(db, ids, names)) UI::KeepCachedPayees(names);
  }
  for (const auto& [place, id] : later) pool.set(out[place], RowText::Payee, pool.payee(id));
}

// The names, category, tags and pictures of an own row read on the main connection, its payee
// left in `payees` for the row's `place`; false for a row the fill leaves out (a transfer,
// when they are).
bool nameOwnRow(RegisterRow& row, const AccountRow& r, const BuildOptions& o, TagLists& tags,
                const IdSet& attached, TextPool& pool, size_t place, PayeesLater& payees) {
  if (r.hasCategory) {
    if (o.excludeTransfers && UI::GetCachedIsAccountID(r.categoryId)) return false;
    pool.set(row, RowText::Category, pool.category(r.categoryId));
    pool.set(row, RowText::Tags, tags.text(row.transactionId, pool));
  }
  if (!o.forReconcile && attached.contains(row.transactionId)) row.picture = Picture::Paperclip;
  if (r.investment)
    Investment::of(r).apply(row, pool);
  else
    payees.emplace_back(place, r.payeeId);
  if (UI::CheckImportedTransactionIDs(row.transactionId)) row.picture = Picture::DownArrow;
  return true;
}

// The category of the rows without one: split ones when they have lines, whose counts are read
// once the step has found them (out[k] for k in `uncategorised`).
void nameUncategorised(Data::CWDatabase& db, const std::vector<size_t>& uncategorised,
                       std::vector<RegisterRow>& out, TextPool& pool) {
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

void ownRows(Data::CWDatabase& db, const BuildOptions& o, const Data::AccountRowsQuery& q,
             TagLists& tags, std::vector<RegisterRow>& out, TextPool& pool, BalanceSums* sums,
             PayeesLater& payees) {
  const bool severalAccounts = o.accountId == 0 || o.includeSubAccounts;
  std::vector<size_t> uncategorised;
  IdSet attached;
  // Reconcile shows no paperclip.
  if (!o.forReconcile) readAttached(attached, db, q, false);

  const qint64 registerDecimals = UI::GetCachedDecimalPlaces(o.accountId);
  qint64 lastAccount = 0, lastDecimals = 0;
  quint32 lastAccountName = 0;
  bool lastKnown = false;
  Rows::readOwn(Data::ReadConnection{db}, q, Rows::own(q), [&](const AccountRow& r) {
    if (sums) r.addTo(*sums);
    RegisterRow row = ownValues(r, pool);
    row.decimals = qint8(registerDecimals);
    if (severalAccounts) {
      // The rows of one account mostly come together.
      if (row.accountId != lastAccount || !lastKnown) {
        lastKnown = true;
        lastAccount = row.accountId;
        lastAccountName = pool.account(row.accountId);
        lastDecimals = pool.decimals(row.accountId);
      }
      pool.set(row, RowText::AccountName, lastAccountName);
      row.decimals = qint8(lastDecimals);
    }
    if (!r.hasCategory) uncategorised.push_back(out.size());
    if (!nameOwnRow(row, r, o, tags, attached, pool, out.size(), payees)) return;
    out.push_back(std::move(row));
  });
  nameUncategorised(db, uncategorised, out, pool);
}

// The transfers and split lines other transactions send to the account.
void otherAccountRows(Data::CWDatabase& db, const Data::AccountRowsQuery& q, TagLists& tags,
                      std::vector<RegisterRow>& out, TextPool& pool, BalanceSums* sums,
                      bool withTags, PayeesLater& payees) {
  const qint64 decimals = UI::GetCachedDecimalPlaces(q.accountId);
  const Data::ReadConnection main{db};
  Rows::readIncoming(main, Rows::incoming(q), [&](const AccountRow& r) {
    if (sums) r.addTo(*sums);
    RegisterRow row = receivedValues(r, pool, decimals);
    payees.emplace_back(out.size(), r.payeeId);
    pool.set(row, RowText::Tags, tags.text(row.transactionId, pool));
    pool.set(row, RowText::Category, pool.category(row.accountId));
    out.push_back(std::move(row));
  });
  const Rows::Statement lines = Rows::lines(q);
  TagLists lineTags;
  if (withTags) readLineTags(lineTags, db, q.accountId, false);
  Rows::readLines(main, lines, [&](const AccountRow& r) {
    if (sums) r.addTo(*sums);
    if (!r.hasTransaction) return;
    RegisterRow row = receivedValues(r, pool, decimals);
    payees.emplace_back(out.size(), r.payeeId);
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

// The condition of its own rows, as the main connection alone reads them.
QString ownWhere(const Data::AccountRowsQuery& q, QVariantList& params) {
  const QString account = Rows::accounts(q, params);
  return account + Rows::filters(q, params);
}

// The plan of a query as text, with covering index walks told as the same walk. A value the
// select list looks up for each row or finds once for the statement (the cash rule's) leaves
// the walk as it is: the steps of subqueries are left out (the accounts' list of the condition,
// the same in both plans, too).
QString planOf(Data::CWDatabase& c, const QString& sql, const QVariantList& params) {
  QString plan;
  QSet<int> lookups;  // the ids of the steps that are such look-ups or inside one
  step(c, true, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, [&](sqlite3_stmt* st) {
    const QString detail = QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), sqlite3_column_bytes(st, 3));
    const int id = sqlite3_column_int(st, 0), parent = sqlite3_column_int(st, 1);
    if (lookups.contains(parent) ||
        detail.startsWith(QLatin1String("CORRELATED SCALAR SUBQUERY")) ||
        detail.startsWith(QLatin1String("LIST SUBQUERY"))) {
      lookups.insert(id);
      return;
    }
    plan += detail + QLatin1Char('\n');
  });
  return plan.replace(QLatin1String("USING COVERING INDEX"), QLatin1String("USING INDEX"));
}

// The own rows' reads: the ids in the query's order, and the rows themselves in ranges of
// ids, each a walk of its part of the table (no look-up of each row from the index), together
// covering every id. False when the query's order could not be told from its index walk.
bool ownTasks(Data::CWDatabase& c, const Data::AccountRowsQuery& q, int connections,
              std::vector<Task>& tasks, QString& orderSql, QVariantList& orderParams, qint64& low,
              qint64& high) {
  QVariantList params;
  const QString where = ownWhere(q, params);
  orderSql = QStringLiteral("SELECT ID FROM Transactions WHERE ") + where;
  orderParams = params;
  if (planOf(c, orderSql, params) != planOf(c, Rows::ownSelect(q) + where, params)) return false;
  const Data::IdSpan span = Data::ReadConnection{c, true}.span(QStringLiteral("Transactions"));
  low = span.low;
  high = span.high;
  if (span.empty()) return true;
  const int ranges = int(std::min<qint64>(connections * kRangesPerConnection, span.ids()));
  for (const Data::IdRange& range : span.ranges(ranges)) {
    Task task;
    // The account's condition kept from the index, so each range walks the table.
    Rows::Statement s = Rows::own(q, range, true);
    task.sql = std::move(s.sql);
    task.params = std::move(s.params);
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
    }
}

// The number of connections a fill reads over, or 0 when it reads on the main connection alone:
// a fill of some transactions or with a filter the lent reads do not know, off the main
// thread, and (unless told) a file or an account too small for threads to pay.
int lentConnections(Data::CWDatabase& db, const BuildOptions& o, const Data::AccountRowsQuery& q) {
  if (o.txId != -1 || !o.txIds.empty() || o.includeSubAccounts || o.excludeTransfers ||
      o.connections == 0)
    return 0;
  if (!Data::LentRead::onMainThread()) return 0;
  if (o.connections > 0) return o.connections;
  if (!Data::LentRead::pays(db)) return 0;
  // Counted as far as the last bound only: a walk of that much of the index.
  QVariantList params;
  const QString where = ownWhere(q, params);
  const qint64 own = db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM "
                                                   "Transactions WHERE %1 LIMIT %2)")
                                        .arg(where)
                                        .arg(kLending.severalFrom),
                                    params)
                         .toLongLong();
  if (own < Data::LentRead::kLendFrom) return 0;
  return Data::LentRead::connectionsFor(kLending, own);
}

// The rows read over lent connections, the same as the main connection alone reads. The own
// rows' order is read first: an own range read once it is known writes each row once, straight
// to its place in the rows returned; one read before keeps its rows until the names are written.
// The payee and category an own row names wait in the row itself, in the split line and balance
// it has none of until then; whether it has a category and is an investment, in its id's mark.
class LentFill {
 public:
  LentFill(Data::CWDatabase& db, const BuildOptions& o, const Data::AccountRowsQuery& q,
           bool summed)
      : mDb(db),
        mO(o),
        mQ(q),
        mSummed(summed),
        mSeveral(o.accountId == 0),
        mSideLeft(mSeveral ? 0 : 2) {}

  // Nothing when a part fails or the rows' places cannot be told (the caller then reads on the
  // main connection).
  std::optional<std::vector<RegisterRow>> read(Data::LentRead& reads, BalanceSums& balance) {
    if (!plan(reads)) return std::nullopt;
    if (!reads.run([&](int i, Data::CWDatabase& c) { readParts(i, c); })) return std::nullopt;
    if (!everyRowOnce()) return std::nullopt;
    if (mSummed) joinSums(balance);
    if (!roomForReceived()) return std::nullopt;
    resolveNames(mDb, mParts, mTasks, mTags, mLineTags, mResolved);
    for (const qint64 id : Platform::host().State().ImportedTransactionIDs) mImported.insert(id);
    mRegisterDecimals = UI::GetCachedDecimalPlaces(mO.accountId);
    // Each part names the rows it read, in its own texts.
    reads.run([&](int i, Data::CWDatabase&) { nameParts(i); });
    if (mMisplaced) return std::nullopt;
    return std::move(mOut);
  }

 private:
  // Each id's mark: read, and how.
  enum : quint8 { kRead = 1, kNoCategory = 2, kInvestment = 4 };

  // The reads: the own rows' ranges, then their order, the transfers and lines (of one
  // account), the tags and the attachments; and the room for each id's mark and place. Made
  // here: room a part makes on its thread stays with that thread's heap when it is given back.
  bool plan(Data::LentRead& reads) {
    for (int i = 0; i < reads.size(); ++i) mParts.push_back(std::make_unique<Part>(&mResolved));
    try {
      if (!ownTasks(reads.first().db, mQ, reads.size(), mTasks, mOrderSql, mOrderParams, mLow,
                    mHigh))
        return false;
    } catch (const Data::LentReadFailed&) {
      return false;
    }
    if (mHigh - mLow + 1 > kMostPlacedIds) return false;
    mSpan = size_t(std::max<qint64>(mHigh - mLow + 1, 0));
    try {
      mFilled.assign(mSpan, 0);
      mPlaceOf.assign(mSpan, -1);
    } catch (const std::bad_alloc&) {
      return false;
    }
    const size_t own = mTasks.size();
    addTask(Task::kOrder);
    if (!mSeveral) {
      addTask(Task::kIncoming);
      addTask(Task::kLines);
    }
    addTask(Task::kTags);
    addTask(Task::kAttached);
    // The reads beside the own rows go first: each is one query, not to be left for last.
    for (size_t k = own; k < mTasks.size(); ++k) mSequence.push_back(k);
    for (size_t k = 0; k < own; ++k) mSequence.push_back(k);
    return true;
  }

  void addTask(Task::Kind kind) {
    Task task;
    task.kind = kind;
    Rows::Statement s;
    if (kind == Task::kIncoming) s = Rows::incoming(mQ);
    if (kind == Task::kLines) s = Rows::lines(mQ);
    if (kind == Task::kOrder) s = {mOrderSql, mOrderParams};
    task.sql = std::move(s.sql);
    task.params = std::move(s.params);
    mTasks.push_back(std::move(task));
  }

  // One connection's thread: the next read not taken, until none is left.
  void readParts(int i, Data::CWDatabase& c) {
    // The reads walk their ranges in order and visit each page about once: a few pages of
    // cache serve them, and little room is taken and left behind on this thread.
    c.SQLExecute(QStringLiteral("PRAGMA cache_size = %1").arg(kReadCachePages));
    Part& part = *mParts[size_t(i)];
    for (size_t n; (n = mNext++) < mSequence.size();) {
      Task& task = mTasks[mSequence[n]];
      task.part = i;
      switch (task.kind) {
        case Task::kTags:
          readTransactionTags(mTags, c, mQ, true);
          break;
        case Task::kAttached:
          readAttached(mAttached, c, mQ, true);
          break;
        case Task::kOrder:
          readOrder(task, c);
          break;
        case Task::kIncoming:
        case Task::kLines:
          readReceived(task, part, c);
          break;
        case Task::kOwn:
          readOwnRange(task, part, c);
          break;
      }
    }
  }

  // Each own row's place, in the query's order of their ids, and the room for every row. An
  // id outside the span or read twice leaves the places unknown.
  void readOrder(Task& task, Data::CWDatabase& c) {
    bool placed = true;
    step(c, true, task.sql, task.params, [&](sqlite3_stmt* st) {
      const qint64 id = sqlite3_column_int64(st, 0);
      if (!placed) return;
      placed = id >= mLow && id <= mHigh && mPlaceOf[size_t(id - mLow)] < 0 &&
               mOwnCount < size_t(std::numeric_limits<qint32>::max());
      if (placed) mPlaceOf[size_t(id - mLow)] = qint32(mOwnCount++);
    });
    if (!placed) return;
    // Room for the transfers' and split lines' rows too, at most as many as are sent here:
    // made later, it would move every own row.
    qint64 sent = 0;
    if (!mSeveral)
      step(c, true,
           QStringLiteral("SELECT (SELECT COUNT(*) FROM Transactions WHERE CategoryID = "
                          "?) + (SELECT COUNT(*) FROM Splits WHERE CategoryID = ?)"),
           {mO.accountId, mO.accountId},
           [&](sqlite3_stmt* st) { sent = sqlite3_column_int64(st, 0); });
    // And room for rows recorded while the register is shown, so that adding them moves none
    // of those read (a sixteenth more, mostly never written).
    mOut.reserve(
        mOwnCount +
        std::max(size_t(std::max<qint64>(sent, 0)), mSideLeft == 0 ? mSideRows.load() : size_t(0)) +
        std::max<size_t>(1024, mOwnCount / 16));
    mOut.resize(mOwnCount);
    mPlaced.store(true, std::memory_order_release);
  }

  // The transfers or the split lines sent to the account, their names asked for later.
  void readReceived(Task& task, Part& part, Data::CWDatabase& c) {
    const Data::ReadConnection lent{c, true};
    const auto keep = [&](const AccountRow& r) {
      if (mSummed) r.addTo(task.sums);
      if (!r.hasTransaction) return;
      task.rows.push_back(receivedValues(r, part.pool, 0));
      task.pending.push_back({r.payeeId, r.accountId});
      Part::note(part.seenPayees, part.payees, r.payeeId);
      Part::note(part.seenCategories, part.categories, r.accountId);
    };
    if (task.kind == Task::kIncoming) {
      Rows::readIncoming(lent, {task.sql, task.params}, keep);
    } else {
      readLineTags(mLineTags, c, mO.accountId, true);
      Rows::readLines(lent, {task.sql, task.params}, keep);
    }
    mSideRows += task.rows.size();
    --mSideLeft;
  }

  // A range of the own rows: each row at its place once the places are known, else kept in
  // the order read; what it names noted, the line counts of its rows without a category read.
  void readOwnRange(Task& task, Part& part, Data::CWDatabase& c) {
    task.direct = mPlaced.load(std::memory_order_acquire);
    // Room for every id of the range, backed by memory only as rows are read.
    if (!task.direct) task.rows.reserve(size_t(task.to - task.from));
    Rows::readOwn(
        Data::ReadConnection{c, true}, mQ, {task.sql, task.params}, [&](const AccountRow& r) {
          const qint64 id = r.transactionId;
          if (id < mLow || id > mHigh || mFilled[size_t(id - mLow)] ||
              (task.direct && mPlaceOf[size_t(id - mLow)] < 0)) {
            mMisplaced = true;
            return;
          }
          if (mSummed) r.addTo(task.sums);
          const size_t at = size_t(id - mLow);
          RegisterRow* row = nullptr;
          if (task.direct) {
            row = &mOut[size_t(mPlaceOf[at])];
            *row = ownValues(r, part.pool);
          } else {
            row = &task.rows.emplace_back(ownValues(r, part.pool));
          }
          ++task.count;
          mFilled[at] =
              quint8(kRead | (r.hasCategory ? 0 : kNoCategory) | (r.investment ? kInvestment : 0));
          row->splitId = r.payeeId;
          row->balance = Currency::fromCount(r.categoryId);
          if (!r.hasCategory)
            task.uncategorised.push_back(id);
          else
            Part::note(part.seenCategories, part.categories, r.categoryId);
          if (r.investment) {
            Investment v = Investment::of(r);
            v.row = at;
            task.investments.push_back(v);
          }
          // An investment row without a security shows its payee instead.
          Part::note(part.seenPayees, part.payees, r.payeeId);
          if (mSeveral) Part::note(part.seenAccounts, part.accounts, row->accountId);
        });
    task.countLines(c);
  }

  // Every row of the query read once, and only those: else their places are not known.
  bool everyRowOnce() const {
    size_t ownRead = 0;
    for (const Task& task : mTasks) ownRead += task.count;
    return !mMisplaced && mPlaced && ownRead == mOwnCount;
  }

  // The parts' sums joined.
  void joinSums(BalanceSums& balance) const {
    std::vector<const PartSums*> sums;
    for (const Task& task : mTasks) sums.push_back(&task.sums);
    balance = {};
    balance.join(sums);
  }

  // The transfers and split lines after the own rows, each read's from its offset: moved
  // there read by read, so that no more than one read's rows stand twice.
  bool roomForReceived() {
    size_t total = mOwnCount;
    for (Task& task : mTasks) {
      if (task.kind == Task::kOwn) continue;
      task.offset = total;
      total += task.rows.size();
    }
    try {
      mOut.reserve(total);
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (Task& task : mTasks) {
      if (task.kind == Task::kOwn) continue;
      std::move(task.rows.begin(), task.rows.end(), std::back_inserter(mOut));
      std::vector<RegisterRow>().swap(task.rows);
    }
    return true;
  }

  // The rows the part `i` read, named in its own texts.
  void nameParts(int i) {
    Part& part = *mParts[size_t(i)];
    for (Task& task : mTasks) {
      if (task.part != i) continue;
      if (task.kind == Task::kOwn)
        nameOwnRange(task, part);
      else
        nameReceived(task, part);
    }
  }

  void nameOwnRange(Task& task, Part& part) {
    if (task.count == 0) return;
    TextPool& pool = part.pool;
    // A range read before the places were known: its rows to their places first.
    for (RegisterRow& row : task.rows) {
      const qint32 place = mPlaceOf[size_t(row.transactionId - mLow)];
      if (place < 0) {
        mMisplaced = true;
        break;
      }
      mOut[size_t(place)] = std::move(row);
    }
    std::vector<RegisterRow>().swap(task.rows);
    if (mMisplaced) return;
    const size_t from = task.first ? 0 : size_t(task.from - mLow);
    const size_t to = task.last ? mSpan : size_t(task.to - mLow);
    for (size_t at = from; at < to; ++at) {
      const quint8 mark = mFilled[at];
      if (!mark) continue;
      RegisterRow& row = mOut[size_t(mPlaceOf[at])];
      const qint64 payee = row.splitId, category = row.balance.count();
      row.splitId = 0;
      row.balance = {};
      row.decimals = qint8(mRegisterDecimals);
      if (mSeveral) {
        pool.set(row, RowText::AccountName, pool.account(row.accountId));
        row.decimals = qint8(pool.decimals(row.accountId));
      }
      if (!(mark & kNoCategory)) {
        pool.set(row, RowText::Category, pool.category(category));
        pool.set(row, RowText::Tags, mTags.text(row.transactionId, pool, part.tagTexts));
      } else if (const int* lines = task.splitCounts.find(row.transactionId); lines && *lines > 0) {
        row.isSplit = true;
        pool.set(row, RowText::Category, pool.splits(*lines));
        pool.set(row, RowText::Tags, pool.shared(pool.split2()));
      } else {
        pool.set(row, RowText::Category, pool.category(0));
      }
      if (!mO.forReconcile && mAttached.contains(row.transactionId))
        row.picture = Picture::Paperclip;
      if (!(mark & kInvestment)) pool.set(row, RowText::Payee, pool.payee(payee));
      if (mImported.contains(row.transactionId)) row.picture = Picture::DownArrow;
    }
    for (const Investment& v : task.investments)
      v.apply(mOut[size_t(mPlaceOf[v.row])], pool, mResolved.actions.value(v.action),
              mResolved.securities.value(v.security));
  }

  // The transfers' or lines' rows at their places after the own rows, named.
  void nameReceived(Task& task, Part& part) {
    TextPool& pool = part.pool;
    for (size_t k = 0; k < task.pending.size(); ++k) {
      RegisterRow& row = mOut[task.offset + k];
      const Pending& p = task.pending[k];
      row.decimals = qint8(mRegisterDecimals);
      pool.set(row, RowText::Payee, pool.payee(p.payee));
      pool.set(row, RowText::Category, pool.category(p.category));
      if (row.kind == RowKind::Incoming)
        pool.set(row, RowText::Tags, mTags.text(row.transactionId, pool, part.tagTexts));
      else
        pool.set(row, RowText::Tags, mLineTags.text(row.splitId, pool, part.lineTagTexts));
    }
    std::vector<Pending>().swap(task.pending);
  }

  Data::CWDatabase& mDb;
  const BuildOptions& mO;
  const Data::AccountRowsQuery& mQ;
  const bool mSummed, mSeveral;

  Resolved mResolved;
  std::vector<std::unique_ptr<Part>> mParts;
  std::vector<Task> mTasks;
  std::vector<size_t> mSequence;  // the tasks in the order they are taken
  TagLists mTags, mLineTags;
  IdSet mAttached, mImported;
  size_t mOwnCount = 0;  // the own rows, as their order read them
  QString mOrderSql;
  QVariantList mOrderParams;
  qint64 mLow = 0, mHigh = -1;
  size_t mSpan = 0;
  std::vector<quint8> mFilled;   // each id's mark
  std::vector<qint32> mPlaceOf;  // each id's place among the own rows, -1 for none
  std::vector<RegisterRow> mOut;
  qint64 mRegisterDecimals = 0;
  // Whether the own rows' places are known, and their room made.
  std::atomic<bool> mPlaced{false};
  // The transfers' and split lines' rows, counted as their reads end, so the room made for the
  // own rows can take them too.
  std::atomic<size_t> mSideRows{0};
  std::atomic<int> mSideLeft;
  std::atomic<size_t> mNext{0};
  std::atomic<bool> mMisplaced{false};
};

// The rows read over lent connections; nothing when no connections are lent or a part fails
// (the caller then reads on the main connection).
std::optional<std::vector<RegisterRow>> lentRows(Data::CWDatabase& db, const BuildOptions& o,
                                                 const Data::AccountRowsQuery& q, bool summed,
                                                 BalanceSums& balance) {
  tLastFillConnections = 0;
  const int connections = lentConnections(db, o, q);
  if (connections == 0) return std::nullopt;
  // A read long enough to lend for makes many rows: they take the room given back first.
  Data::GiveBackFreedRoomNow(db);
  Data::LentRead reads(db, connections, kLending);
  if (reads.empty()) return std::nullopt;
  auto rows = LentFill(db, o, q, summed).read(reads, balance);
  if (rows) tLastFillConnections = reads.size();
  return rows;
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
  const bool oneAccount = o.accountId > 0 && !o.includeSubAccounts;
  if (oneAccount) start = db.GetAccountStart(o.accountId);
  const Currency initial = start.initial;
  Data::AccountRowsQuery rowsRead = rowsQuery(o);
  if (oneAccount) {
    rowsRead.accountType = start.type;
  } else {
    // The cash rule of a read over several accounts tests each row's account against these.
    rowsRead.investmentAccounts = Data::AccountRows::InvestmentAccounts(Data::ReadConnection{db});
  }
  const Data::AccountRowsQuery& q = rowsRead;
  BalanceSums sums;
  std::vector<RegisterRow> rows;
  if (auto lent = lentRows(db, o, q, summed, sums)) {
    rows = std::move(*lent);
  } else {
    sums = {};
    TextPool pool;
    TagLists tags;
    if (o.withTags) readTransactionTags(tags, db, q, false);
    PayeesLater payees;
    ownRows(db, o, q, tags, rows, pool, summed ? &sums : nullptr, payees);
    if (o.accountId == 0 || o.includeSubAccounts) o.excludeTransfers = true;
    if (!o.excludeTransfers)
      otherAccountRows(db, q, tags, rows, pool, summed ? &sums : nullptr, o.withTags, payees);
    namePayees(db, !given.namesCurrent, payees, rows, pool);
    // The rows stay as long as the register: no room beyond them.
    rows.shrink_to_fit();
  }
  if (summed) {
    balances->known = o.txIds.empty();
    balances->summed = true;
    balances->accountId = o.accountId;
    balances->type = start.type;
    balances->initial = initial;
    balances->sums = sums;
    balances->settle();
  }
  return rows;
}

}  // namespace Register
