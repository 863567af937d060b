// Reading register rows from the data file, their order, running balances and search.
#include "ui/register/RegisterRows.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "core/money/Money.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/listbox/SortKeys.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"
#include "ui/NameCaches.h"

namespace Register {

void RegisterRow::setText(RowText which, const QString& given) {
  if (!mTexts || mTexts->ref.loadAcquire() != 1) {
    // Other rows name this table's texts by their indexes: this row takes its own.
    const QString text = given;
    QExplicitlySharedDataPointer<RowTexts> own(new RowTexts);
    for (quint32& index : mText)
      if (index != 0) index = own->add(mTexts->at(index));
    mTexts = std::move(own);
    mText[size_t(which)] = mTexts->add(text);
    return;
  }
  mText[size_t(which)] = mTexts->add(given);
}

QVariant RegisterRow::rowTag() const {
  switch (kind) {
    case RowKind::Own:
    case RowKind::Incoming:
      return QVariant(transactionId);
    case RowKind::SplitLine:
      return QString::number(transactionId) + QLatin1Char(';') + QString::number(splitId);
    case RowKind::Projected:
      return QStringLiteral("reminder;") + QString::number(reminderId);
    case RowKind::BalanceOnly:
    case RowKind::BlankEntry:
      break;
  }
  return {};
}

namespace {

// The columns of Transactions a register row is made of (Col); reading only these keeps the
// record set of a long register a third smaller than all of them would.
const QString& transactionColumns() {
  static const QString columns = QStringLiteral(
      "ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, Memo, "
      "Status, Status2, Rate, InvestmentTransaction, InvestmentID, InvestmentAction, "
      "InvestmentQuantity, InvestmentPrice");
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

// The texts of one fill, each distinct one added once to the table the rows share (numbers,
// memos, tag lists repeat across a register); the names the rows show asked of the shared
// caches once per id and fill.
class TextPool {
 public:
  TextPool() : mTable(new RowTexts) {}
  const QExplicitlySharedDataPointer<RowTexts>& table() const { return mTable; }
  void set(RegisterRow& row, RowText which, quint32 index) const {
    row.setTextIndex(mTable, which, index);
  }

  quint32 payee(qint64 id) { return name(mPayees, id, UI::GetCachedPayee); }
  quint32 category(qint64 id) { return name(mCategories, id, UI::GetCachedCategory); }
  quint32 account(qint64 id) { return name(mAccounts, id, UI::GetCachedAccount); }
  qint64 decimals(qint64 id) {
    const auto it = mDecimals.constFind(id);
    if (it != mDecimals.cend()) return it.value();
    const qint64 value = UI::GetCachedDecimalPlaces(id);
    mDecimals.insert(id, value);
    return value;
  }

  // A text column of the stepped row, NULL and empty alike the empty text.
  quint32 text(sqlite3_stmt* st, int c) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const int n = sqlite3_column_bytes(st, c);
    if (n == 0) return 0;
    const auto it = mBytes.constFind(QByteArray::fromRawData(chars, n));
    if (it != mBytes.cend()) return it.value();
    const quint32 index = mTable->add(QString::fromUtf8(chars, n));
    mBytes.insert(QByteArray(chars, n), index);
    return index;
  }
  quint32 shared(const QString& text) {
    if (text.isEmpty()) return 0;
    const auto it = mTexts.constFind(text);
    if (it != mTexts.cend()) return it.value();
    const quint32 index = mTable->add(text);
    mTexts.insert(text, index);
    return index;
  }
  // "3 Splits": the category a split transaction shows.
  quint32 splits(int count) {
    const auto it = mSplits.constFind(count);
    if (it != mSplits.cend()) return it.value();
    const quint32 index = shared(QString::number(count) + QLatin1Char(' ') + Strings::kSplits());
    mSplits.insert(count, index);
    return index;
  }
  // The names of a row's tags joined, in the database's order.
  quint32 tags(const QList<qint64>& ids) {
    QString joined;
    for (qint64 id : ids) {
      if (!joined.isEmpty()) joined += QStringLiteral(", ");
      joined += UI::GetCachedTag(id);
    }
    return shared(joined);
  }

 private:
  // The names of one kind by id: small ids (as a data file's are) straight from a vector.
  struct Names {
    static constexpr quint32 kUnasked = std::numeric_limits<quint32>::max();
    static constexpr qint64 kFlatLimit = 1 << 20;
    std::vector<quint32> flat;
    QHash<qint64, quint32> beyond;
  };
  template <typename Ask>
  quint32 name(Names& names, qint64 id, Ask ask) {
    if (id >= 0 && id < Names::kFlatLimit) {
      if (id < qint64(names.flat.size()) && names.flat[size_t(id)] != Names::kUnasked)
        return names.flat[size_t(id)];
      const quint32 index = shared(ask(id));
      if (id >= qint64(names.flat.size())) names.flat.resize(size_t(id) + 1, Names::kUnasked);
      names.flat[size_t(id)] = index;
      return index;
    }
    const auto it = names.beyond.constFind(id);
    if (it != names.beyond.cend()) return it.value();
    const quint32 index = shared(ask(id));
    names.beyond.insert(id, index);
    return index;
  }
  QExplicitlySharedDataPointer<RowTexts> mTable;
  QHash<QByteArray, quint32> mBytes;
  QHash<QString, quint32> mTexts;
  Names mPayees, mCategories, mAccounts;
  QHash<qint64, qint64> mDecimals;
  QHash<int, quint32> mSplits;
};

struct StepRow {
  sqlite3_stmt* st;
  bool isNull(int c) const { return sqlite3_column_type(st, c) == SQLITE_NULL; }
  qint64 integer(int c) const { return sqlite3_column_int64(st, c); }
  double real(int c) const { return sqlite3_column_double(st, c); }
  QString text(int c) const {
    if (isNull(c)) return {};
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return QString::fromUtf8(chars, sqlite3_column_bytes(st, c));
  }
  QDate date(int c) const {
    if (isNull(c)) return {};
    return StoredDate(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                      sqlite3_column_bytes(st, c));
  }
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

// The tags of transactions or split lines by owner id, each owner's in the database's order:
// the distinct lists once, an owner naming its list, the text of a list made when a row first
// shows it.
class TagLists {
 public:
  void read(Data::CWDatabase& db, const QString& ownerColumn, const QString& where,
            const QVariantList& params) {
    struct Pair {
      qint64 owner, tag;
    };
    std::vector<Pair> pairs;
    db.SQLStepSafe(QStringLiteral("SELECT %1, TagID FROM TransactionTags WHERE %1 IS NOT NULL%2 "
                                  "ORDER BY ID")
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
  quint32 text(qint64 owner, TextPool& pool) {
    const quint32* list = mListOf.find(owner);
    if (!list) return 0;
    quint32& text = mTexts[*list];
    if (text == kUnmade) text = pool.tags(mLists[*list]);
    return text;
  }

 private:
  static constexpr quint32 kUnmade = std::numeric_limits<quint32>::max();
  PerId<quint32> mListOf;
  std::vector<QList<qint64>> mLists;
  std::vector<quint32> mTexts;
};

// The tags of transactions, read once for a fill's own and incoming rows: the whole table in
// one pass (a look-up of each tag row's transaction costs more than the reading), or those of
// the one transaction a fill is for.
TagLists transactionTags(Data::CWDatabase& db, const BuildOptions& o) {
  TagLists tags;
  if (o.txId != -1)
    tags.read(db, QStringLiteral("TransactionID"), QStringLiteral(" AND TransactionID = ?"),
              {o.txId});
  else
    tags.read(db, QStringLiteral("TransactionID"), QString(), {});
  return tags;
}

void setAmounts(RegisterRow& row, const Amounts& a, double rate, bool reverse) {
  SetViewedAmounts(row, a.hasWithdrawal, a.withdrawal, a.hasDeposit, a.deposit, rate, reverse);
}

// The balance passes' sums over the rows a fill reads: per pass and column, in
// ten-thousandths, each amount (times its rate) rounded on its own, saturating at the range,
// over every row and over the rows whose status is set.
struct BalanceSums {
  struct Column {
    qint64 all = 0, cleared = 0;
  };
  Column ownDeposit, ownWithdrawal, inWithdrawal, inDeposit, splitWithdrawal, splitDeposit;

  static void add(qint64& sum, qint64 count) {
    if (__builtin_add_overflow(sum, count, &sum))
      sum = count > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  // A non-NULL amount of a row; `factor` as the pass's second argument, NULL counting as none.
  static void add(Column& column, sqlite3_stmt* st, int amount, int factor, bool cleared) {
    if (sqlite3_column_type(st, amount) == SQLITE_NULL) return;
    double value = sqlite3_column_double(st, amount);
    if (factor >= 0 && sqlite3_column_type(st, factor) != SQLITE_NULL)
      value *= sqlite3_column_double(st, factor);
    const qint64 count = Currency::fromDouble(value).count();
    add(column.all, count);
    if (cleared) add(column.cleared, count);
  }
  // A status column as the passes test it: CAST AS INTEGER, NULL as 0.
  static bool statusSet(sqlite3_stmt* st, int column) {
    return sqlite3_column_type(st, column) != SQLITE_NULL && sqlite3_column_int64(st, column) != 0;
  }
  static Currency net(const Column& plus, const Column& minus, bool cleared) {
    return cleared ? Currency::fromCount(plus.cleared) - Currency::fromCount(minus.cleared)
                   : Currency::fromCount(plus.all) - Currency::fromCount(minus.all);
  }
  Currency movement(bool cleared) const {
    return net(ownDeposit, ownWithdrawal, cleared) + net(inWithdrawal, inDeposit, cleared) +
           net(splitWithdrawal, splitDeposit, cleared);
  }
};

void ownRows(Data::CWDatabase& db, const BuildOptions& o, TagLists& tags,
             std::vector<RegisterRow>& out, TextPool& pool, BalanceSums* sums) {
  QVariantList params;
  QString where;
  const bool severalAccounts = o.accountId == 0 || o.includeSubAccounts;
  if (o.accountId == 0) {
    where = QStringLiteral(
        "AccountID IN (SELECT ID FROM Accounts WHERE Type != 10 AND "
        "(Closed IS NULL OR Closed = 0))");
  } else if (o.includeSubAccounts) {
    where = QStringLiteral(
        "(AccountID = ? OR AccountID IN (SELECT ID FROM Accounts WHERE "
        "ParentCategoryID = ?))");
    params << o.accountId << o.accountId;
  } else {
    where = QStringLiteral("AccountID = ?");
    params << o.accountId;
  }
  where += dateFilter(o, params, QStringLiteral("TransactionDate"));
  if (o.txId != -1) {
    where += QStringLiteral(" AND ID = ?");
    params << o.txId;
  }
  where += statusFilter(QStringLiteral("Status"), o);
  // The rows without a category are split ones when they have lines: their counts are read
  // once the step has found them (out[k] for k in `uncategorised`).
  std::vector<size_t> uncategorised;
  PerId<char> attached;
  db.SQLStepSafe(QStringLiteral("SELECT DISTINCT TransactionID FROM Attachments WHERE "
                                "TransactionID IS NOT NULL%1")
                     .arg(o.txId != -1 ? QStringLiteral(" AND TransactionID = ?") : QString()),
                 o.txId != -1 ? QVariantList{o.txId} : QVariantList(),
                 [&](sqlite3_stmt* st) { attached.insert(sqlite3_column_int64(st, 0), 1); });

  const qint64 registerDecimals = UI::GetCachedDecimalPlaces(o.accountId);
  qint64 lastAccount = 0, lastDecimals = 0;
  quint32 lastAccountName = 0;
  bool lastKnown = false;
  const auto read = [&](sqlite3_stmt* st) {
    const StepRow t{st};
    if (sums) {
      const bool cleared = BalanceSums::statusSet(st, kStatus);
      BalanceSums::add(sums->ownDeposit, st, kDeposit, -1, cleared);
      BalanceSums::add(sums->ownWithdrawal, st, kWithdrawal, -1, cleared);
    }
    RegisterRow row;
    row.kind = RowKind::Own;
    row.transactionId = t.integer(kId);
    row.accountId = t.integer(kAccount);
    row.date = t.date(kDate);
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
    const Amounts amounts = Amounts::of(t, kWithdrawal, kDeposit);
    setAmounts(row, amounts, 1.0, false);
    if (!o.forReconcile && attached.contains(row.transactionId)) row.picture = Picture::Paperclip;
    if (t.integer(kInvest) != 0) {
      const qint64 action = t.integer(kAction);
      pool.set(row, RowText::Number, pool.shared(InvestmentActionName(action)));
      pool.set(row, RowText::Payee,
               pool.shared(UI::GetCachedInvestment(t.integer(kInvestId)) + QStringLiteral(": ") +
                           UI::FormatAmount(Currency::fromDouble(t.real(kQuantity)), true, 4) +
                           QStringLiteral(" @ ") +
                           UI::FormatAmount(Currency::fromDouble(t.real(kPrice)), true, 4)));
      if (!amounts.hasDeposit) {
        row.hasDeposit = false;
        row.hasWithdrawal = true;
        row.withdrawal = Currency::fromDouble(-amounts.withdrawal);
      }
      const CashSides cash = InvestmentCashSides(
          action, row.hasWithdrawal, !noCategory && UI::GetCachedIsAccountID(categoryId));
      row.withdrawalMovesCash = cash.withdrawal;
      row.depositMovesCash = cash.deposit;
    } else {
      pool.set(row, RowText::Number, pool.text(st, kNumber));
      pool.set(row, RowText::Payee, pool.payee(t.integer(kPayee)));
    }
    const qint64 status = t.integer(kStatus);
    row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
    pool.set(row, RowText::Memo, pool.text(st, kMemo));
    if (UI::CheckImportedTransactionIDs(row.transactionId)) row.picture = Picture::DownArrow;
    out.push_back(std::move(row));
  };
  db.SQLStepSafe(
      QStringLiteral("SELECT %1 FROM Transactions WHERE ").arg(transactionColumns()) + where,
      params, read);
  if (uncategorised.empty()) return;
  PerId<int> splitCounts;
  const auto count = [&](sqlite3_stmt* st) {
    splitCounts.insert(sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1));
  };
  // A few by their ids; many (the split rows of a whole account, say) in one pass over the
  // index of every line, which costs less than a look-up each.
  constexpr size_t kListed = 2000, kBatch = 500;
  if (uncategorised.size() <= kListed) {
    for (size_t first = 0; first < uncategorised.size(); first += kBatch) {
      QVariantList ids;
      QString marks;
      for (size_t k = first; k < std::min(uncategorised.size(), first + kBatch); ++k) {
        ids << out[uncategorised[k]].transactionId;
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
      }
      db.SQLStepSafe(QStringLiteral("SELECT TransactionID, COUNT(ID) FROM Splits WHERE "
                                    "TransactionID IN (%1) GROUP BY TransactionID")
                         .arg(marks),
                     ids, count);
    }
  } else {
    db.SQLStepSafe(QStringLiteral("SELECT TransactionID, COUNT(ID) FROM Splits WHERE "
                                  "TransactionID IS NOT NULL GROUP BY TransactionID"),
                   {}, count);
  }
  for (const size_t k : uncategorised) {
    RegisterRow& row = out[k];
    const int* lines = splitCounts.find(row.transactionId);
    if (lines && *lines > 0) {
      row.isSplit = true;
      pool.set(row, RowText::Category, pool.splits(*lines));
      pool.set(row, RowText::Tags, pool.shared(Strings::kSplit2()));
    } else {
      pool.set(row, RowText::Category, pool.category(0));
    }
  }
}

void otherAccountRows(Data::CWDatabase& db, const BuildOptions& o, TagLists& tags,
                      std::vector<RegisterRow>& out, TextPool& pool, BalanceSums* sums) {
  const qint64 decimals = UI::GetCachedDecimalPlaces(o.accountId);
  {  // transfers and categorised transactions recorded elsewhere
    QVariantList params{o.accountId};
    QString sql = QStringLiteral("SELECT %1 FROM Transactions WHERE CategoryID = ?")
                      .arg(transactionColumns());
    sql += dateFilter(o, params, QStringLiteral("TransactionDate"));
    if (o.txId != -1) {
      sql += QStringLiteral(" AND ID = ?");
      params << o.txId;
    }
    sql += statusFilter(QStringLiteral("Status2"), o);
    db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
      const StepRow t{st};
      if (sums) {
        const bool cleared = BalanceSums::statusSet(st, kStatus2);
        BalanceSums::add(sums->inWithdrawal, st, kWithdrawal, kRate, cleared);
        BalanceSums::add(sums->inDeposit, st, kDeposit, kRate, cleared);
      }
      RegisterRow row;
      row.kind = RowKind::Incoming;
      row.transactionId = t.integer(kId);
      row.accountId = t.integer(kAccount);
      row.date = t.date(kDate);
      pool.set(row, RowText::Number, pool.text(st, kNumber));
      pool.set(row, RowText::Payee, pool.payee(t.integer(kPayee)));
      pool.set(row, RowText::Tags, tags.text(row.transactionId, pool));
      pool.set(row, RowText::Category, pool.category(row.accountId));
      setAmounts(row, Amounts::of(t, kWithdrawal, kDeposit), t.isNull(kRate) ? 1.0 : t.real(kRate),
                 true);
      const qint64 status = t.integer(kStatus2);
      row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
      pool.set(row, RowText::Memo, pool.text(st, kMemo));
      row.decimals = decimals;
      out.push_back(std::move(row));
    });
  }
  {  // split lines sent to this account or category
    QVariantList params{o.accountId};
    // A line whose transaction is missing shows no row, but counts towards the balance as the
    // balance passes count it.
    QString sql = QStringLiteral(
        "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, T.AccountID, "
        "T.TransactionDate, T.Number, T.PayeeID FROM Splits S LEFT JOIN Transactions T ON T.ID = "
        "S.TransactionID WHERE S.CategoryID = ? AND S.TransactionID IS NOT NULL");
    sql += dateFilter(o, params, QStringLiteral("T.TransactionDate"));
    if (o.txId != -1) {
      sql += QStringLiteral(" AND S.TransactionID = ?");
      params << o.txId;
    }
    sql += statusFilter(QStringLiteral("S.Status"), o);
    sql += QStringLiteral(" ORDER BY S.ID");
    TagLists lineTags;
    lineTags.read(db, QStringLiteral("SplitID"),
                  QStringLiteral(" AND SplitID IN (SELECT ID FROM Splits WHERE CategoryID = ?)"),
                  {o.accountId});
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
    db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
      const StepRow t{st};
      if (sums) {
        const bool cleared = BalanceSums::statusSet(st, kLineStatus);
        BalanceSums::add(sums->splitWithdrawal, st, kLineWithdrawal, kLineRate, cleared);
        BalanceSums::add(sums->splitDeposit, st, kLineDeposit, kLineRate, cleared);
      }
      if (t.isNull(kParent)) return;
      RegisterRow row;
      row.kind = RowKind::SplitLine;
      row.splitId = t.integer(kLine);
      row.transactionId = t.integer(kParent);
      row.accountId = t.integer(kParentAccount);
      row.date = t.date(kParentDate);
      pool.set(row, RowText::Number, pool.text(st, kParentNumber));
      pool.set(row, RowText::Payee, pool.payee(t.integer(kParentPayee)));
      pool.set(row, RowText::Category, pool.category(row.accountId));
      pool.set(row, RowText::Tags, lineTags.text(row.splitId, pool));
      setAmounts(row, Amounts::of(t, kLineWithdrawal, kLineDeposit),
                 t.isNull(kLineRate) ? 1.0 : t.real(kLineRate), true);
      const qint64 status = t.integer(kLineStatus);
      row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
      pool.set(row, RowText::Memo, pool.text(st, kLineMemo));
      row.decimals = decimals;
      out.push_back(std::move(row));
    });
  }
}

}  // namespace

std::vector<RegisterRow> BuildRegisterRows(Data::CWDatabase& db, const BuildOptions& given,
                                           FillBalances* balances) {
  BuildOptions o = given;
  if (o.hideCleared) o.hideReconciled = true;
  if (balances) *balances = {};
  UI::CacheDatabaseScope scope(db);
  UI::ResetCachedItems();
  // The rows read are every row of the balance passes only for the whole of one account.
  qint64 type = 0;
  Currency initial;
  bool summed = balances && o.accountId > 0 && !o.includeSubAccounts && o.txId == -1 &&
                !o.startDate.isValid() && !o.endDate.isValid() && !o.hideReconciled &&
                !o.excludeTransfers;
  if (summed) {
    auto rs = db.SQLSelectSafe(
        QStringLiteral("SELECT Type, InitialBalance FROM Accounts WHERE ID = ?"), {o.accountId});
    if (rs->RecordCount() > 0) {
      type = rs->Field(QStringLiteral("Type")).IntegerValue();
      initial = Currency::fromDouble(rs->Field(QStringLiteral("InitialBalance")).DoubleValue());
    }
    // An investment account's balance counts only the rows that move its cash.
    summed = type != Data::kInvestment;
  }
  BalanceSums sums;
  std::vector<RegisterRow> rows;
  TextPool pool;
  TagLists tags = transactionTags(db, o);
  ownRows(db, o, tags, rows, pool, summed ? &sums : nullptr);
  if (o.accountId == 0 || o.includeSubAccounts) o.excludeTransfers = true;
  if (!o.excludeTransfers) otherAccountRows(db, o, tags, rows, pool, summed ? &sums : nullptr);
  // The rows stay as long as the register: no room beyond them.
  rows.shrink_to_fit();
  if (summed) {
    const auto rounded = [](Currency total) {
      Money money;
      money.LoadCurr(total).RoundCentsA();
      return money.AsCurr();
    };
    *balances = {true, o.accountId, rounded(sums.movement(false) + initial),
                 rounded(sums.movement(true) + initial)};
  }
  return rows;
}

// The order and the balance walk are the register model's (RegisterModel.cpp).

namespace {

// QString::contains without regard to case, the same answers, faster on the short texts of a
// register: only places where the first character can match are compared in full (any
// character beyond ASCII is such a place, since case folding may map it onto an ASCII one).
bool containsCaseBlind(const QString& text, const QString& needle) {
  const qsizetype n = needle.size();
  if (n == 0) return true;
  const qsizetype last = text.size() - n;
  if (last < 0) return false;
  const char16_t first = needle.front().unicode();
  if (first >= 0x80) return text.contains(needle, Qt::CaseInsensitive);
  const char16_t lower = QChar::toLower(first), upper = QChar::toUpper(first);
  const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
  const QStringView wanted(needle);
  for (qsizetype i = 0; i <= last; ++i) {
    const char16_t c = data[i];
    if ((c == lower || c == upper || c >= 0x80) &&
        QStringView(data + i, n).compare(wanted, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

}  // namespace

RowSearch::RowSearch(const QString& search, int withdrawalColumn, int depositColumn,
                     const QString& thousandsSeparator)
    : mSearch(search.trimmed()),
      mSeparator(thousandsSeparator),
      mWithdrawal(withdrawalColumn),
      mDeposit(depositColumn) {
  mBareSearch = mSearch;
  if (!mSeparator.isEmpty()) mBareSearch.remove(mSeparator);
  mBareSearch = mBareSearch.trimmed();
}

bool RowSearch::cellMatches(int column, const QString& text) const {
  if (mSearch.isEmpty()) return true;
  // A trimmed search starts and ends with a non-space, so it is found in a cell's text exactly
  // when it is found in the trimmed text: no trimmed copy is needed.
  if (column == mWithdrawal || column == mDeposit) {
    if (!mSeparator.isEmpty() && text.contains(mSeparator)) {
      QString t = text.trimmed();
      t.remove(mSeparator);
      return t.contains(mBareSearch, Qt::CaseInsensitive);
    }
    return containsCaseBlind(text, mBareSearch);
  }
  return containsCaseBlind(text, mSearch);
}

bool RowMatchesSearch(const QStringList& cells, const QString& given, int withdrawalColumn,
                      int depositColumn, const QString& sep) {
  const RowSearch search(given, withdrawalColumn, depositColumn, sep);
  if (search.empty()) return true;
  for (int c = 0; c < cells.size(); ++c)
    if (search.cellMatches(c, cells[c])) return true;
  return false;
}

CashSides InvestmentCashSides(qint64 action, bool hasWithdrawal, bool categoryIsAccount) {
  CashSides cash;
  if (categoryIsAccount && action != 6 && action != 7)
    (hasWithdrawal ? cash.withdrawal : cash.deposit) = false;
  if (action == 3 || action == 10) cash.withdrawal = false;
  if (action == 11) cash.deposit = false;
  return cash;
}

QString InvestmentActionName(qint64 code) {
  switch (code) {
    case 0:
      return Strings::kBuy();
    case 1:
      return Strings::kSell();
    case 2:
      return Strings::kDividend();
    case 3:
      return Strings::kReinvestDividend();
    case 4:
      return Strings::kZuzorOell();
    case 5:
      return Strings::kCoverShort();
    case 6:
      return Strings::kWithdrawal();
    case 7:
      return Strings::kDeposit();
    case 8:
      return Strings::kMiscIncome();
    case 9:
      return Strings::kMiscExpense();
    case 10:
      return Strings::kSharesIn();
    case 11:
      return Strings::kSharesOut();
    default:
      return {};
  }
}

QDate StoredDate(const char* chars, int n) {
  if (!chars) return {};
  if (n >= 10 && chars[4] == '-' && chars[7] == '-') {
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    bool digits = true;
    for (int p = 0; p < 3 && digits; ++p)
      for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
        if (chars[i] < '0' || chars[i] > '9') {
          digits = false;
          break;
        }
        parts[p] = parts[p] * 10 + (chars[i] - '0');
      }
    if (digits) return QDate(parts[0], parts[1], parts[2]);
  }
  return QDate::fromString(QString::fromUtf8(chars, n).left(10), Qt::ISODate);
}

}  // namespace Register
