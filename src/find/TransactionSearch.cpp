#include "find/TransactionSearch.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <limits>
#include <new>
#include <numeric>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/FreedRoom.h"
#include "data/TransactionAccounts.h"
#include "platform/services/LoopTurns.h"
#include "ui/AmountFormat.h"
#include "ui/register/RegisterRows.h"

namespace Find {

namespace {

// ---- Conditions --------------------------------------------------------------------------------

struct Conditions {
  QStringList parts;
  QVariantList params;
  // Whether a condition tests a split line's own columns (not only its transaction's).
  bool ownSplitColumns = false;

  void add(const QString& sql, const QVariantList& values = {}) {
    parts << sql;
    params << values;
  }
  QString where() const { return parts.join(QStringLiteral(" AND ")); }
};

QString placeholders(qsizetype n) {
  QStringList marks;
  for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
  return marks.join(QStringLiteral(", "));
}

QVariantList variants(const QList<qint64>& ids) {
  QVariantList out;
  for (const qint64 id : ids) out << id;
  return out;
}

QList<qint64> distinctTags(const QList<qint64>& tags) {
  QList<qint64> out;
  for (const qint64 t : tags)
    if (!out.contains(t)) out << t;
  return out;
}

// The rows of a pass: transaction rows (alias t alone) or split lines (s, with t their parent).
enum class Side { Direct, TransferSide };

void addAmount(Conditions& c, const SearchCriteria::Amount& a, Side side, const QString& table) {
  Currency from = a.from;
  const Currency to = a.to.value_or(a.from);
  // A range that starts at zero means "up to", not "zero amounts too".
  if (to > Currency() && from == Currency()) from = Currency::fromCount(100);
  const bool withdrawal = (side == Side::Direct) == a.withdrawal;
  const QString column =
      table + (withdrawal ? QStringLiteral(".Withdrawal") : QStringLiteral(".Deposit"));
  c.add(QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(column), {from.toDouble(), to.toDouble()});
}

void addPayee(Conditions& c, const SearchCriteria::Payee& p, Side side) {
  QString sql = QStringLiteral("t.PayeeID IN (SELECT ID FROM Payees WHERE Name LIKE ?)");
  // The blank row stands for "no payee" only among the rows as recorded.
  if (p.blankRow && side == Side::Direct)
    sql = QStringLiteral("(") + sql + QStringLiteral(" OR t.PayeeID = 0)");
  c.add(sql, {QStringLiteral("%") + p.text + QStringLiteral("%")});
}

void addTags(Conditions& c, const QList<qint64>& chosen, const QString& idColumn,
             const QString& tagColumn) {
  const QList<qint64> tags = distinctTags(chosen);
  QVariantList params = variants(tags);
  params << qint64(tags.size());
  c.add(
      QStringLiteral("%1 IN (SELECT %2 FROM TransactionTags WHERE TagID IN (%3) AND %2 IS NOT NULL "
                     "GROUP BY %2 HAVING COUNT(DISTINCT TagID) = ?)")
          .arg(idColumn, tagColumn, placeholders(tags.size())),
      params);
}

// Conditions shared by the transaction and split queries of one side. `own` is the alias whose
// amount, category, memo and tags are tested (t for transactions, s for split lines).
Conditions conditions(const SearchCriteria& k, Side side, bool splits) {
  Conditions c;
  const QString own = splits ? QStringLiteral("s") : QStringLiteral("t");
  // Amount, category, memo, tags and the recorded status are the split line's own.
  c.ownSplitColumns = splits && (k.amount || (k.category && side == Side::Direct) || k.memo ||
                                 k.tagIds || (k.status && *k.status && side == Side::Direct) ||
                                 (k.accountId && side == Side::TransferSide));
  if (k.dates)
    c.add(QStringLiteral("DATE(t.TransactionDate) >= ? AND DATE(t.TransactionDate) <= ?"),
          {k.dates->start.toString(Qt::ISODate), k.dates->end.toString(Qt::ISODate)});
  if (k.amount) addAmount(c, *k.amount, side, own);
  if (k.payee) addPayee(c, *k.payee, side);
  if (k.category) {
    const qint64 id = k.category->id.value_or(0);
    if (side == Side::TransferSide)
      // Seen from the other side, the recording account stands in the category column.
      c.add(QStringLiteral("t.AccountID = ?"), {id});
    else if (k.category->blankRow)
      c.add(own + QStringLiteral(".CategoryID = 0"));
    else
      c.add(QStringLiteral("(%1.CategoryID = ? OR %1.CategoryID IN (SELECT ID FROM Accounts WHERE "
                           CW_IS_CATEGORY " AND ParentCategoryID = ?))")
                .arg(own),
            {id, id});
  }
  // The program stores no number as an empty text, an imported or older row as NULL: a blank
  // number finds both.
  if (k.number)
    c.add(QStringLiteral("UPPER(COALESCE(t.Number, '')) = ?"), {k.number->trimmed().toUpper()});
  if (k.memo)
    c.add(own + QStringLiteral(".Memo LIKE ?"),
          {QStringLiteral("%") + k.memo->trimmed() + QStringLiteral("%")});
  if (k.tagIds) {
    if (splits)
      addTags(c, *k.tagIds, QStringLiteral("s.ID"), QStringLiteral("SplitID"));
    else
      addTags(c, *k.tagIds, QStringLiteral("t.ID"), QStringLiteral("TransactionID"));
  }
  if (k.accountId) {
    if (side == Side::Direct)
      c.add(QStringLiteral("t.AccountID = ?"), {*k.accountId});
    else
      c.add(own + QStringLiteral(".CategoryID = ?"), {*k.accountId});
  }
  if (k.status && *k.status) {
    if (side == Side::Direct)
      c.add(own + QStringLiteral(".Status = ?"), {qint64(**k.status)});
    else
      // The other side of a transfer keeps its own status.
      c.add(QStringLiteral("t.Status2 = ?"), {qint64(**k.status)});
  }
  return c;
}

const char* const kTransactionColumns =
    "SELECT t.ID, t.AccountID, t.TransactionDate, t.Number, t.PayeeID, t.CategoryID, t.Withdrawal, "
    "t.Deposit, t.Memo, t.Rate FROM Transactions t";
const char* const kSplitColumns =
    "SELECT s.ID, s.TransactionID, s.CategoryID, s.Withdrawal, s.Deposit, s.Memo, s.Rate, "
    "t.AccountID, "
    "t.TransactionDate, t.Number, t.PayeeID FROM Splits s JOIN Transactions t ON t.ID = "
    "s.TransactionID";
// Only rows whose other side is an account: transfers, never ordinary categories or none.
const char* const kOtherIsAccount =
    " JOIN Accounts o ON o.ID = %1.CategoryID AND COALESCE(o.Type, 0) <> 10";

QString transactionQuery(const Conditions& c, Side side) {
  QString sql = QString::fromLatin1(kTransactionColumns);
  if (side == Side::TransferSide)
    sql += QString::fromLatin1(kOtherIsAccount).arg(QStringLiteral("t"));
  return sql + QStringLiteral(" WHERE ") + (c.parts.isEmpty() ? QStringLiteral("1") : c.where());
}

QString splitQuery(const Conditions& c, Side side) {
  QString sql = QString::fromLatin1(kSplitColumns);
  if (side == Side::TransferSide)
    sql += QString::fromLatin1(kOtherIsAccount).arg(QStringLiteral("s"));
  sql += QStringLiteral(" WHERE s.ReminderID IS NULL");
  if (!c.parts.isEmpty()) sql += QStringLiteral(" AND ") + c.where();
  return sql;
}

// ---- Reading a statement's columns -------------------------------------------------------------

struct Columns {
  sqlite3_stmt* st;
  bool empty(int i) const {
    const int type = sqlite3_column_type(st, i);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_column_bytes(st, i) == 0);
  }
  qint64 id(int i) const { return sqlite3_column_int64(st, i); }
  double number(int i) const { return empty(i) ? 0.0 : sqlite3_column_double(st, i); }
  std::optional<double> optional(int i) const {
    if (empty(i)) return std::nullopt;
    return sqlite3_column_double(st, i);
  }
  QString text(int i) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
  }
  QDate date(int i) const {
    return Register::StoredDate(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                sqlite3_column_bytes(st, i));
  }
};

// ---- Look-ups, once per search -----------------------------------------------------------------

// A set of row ids, one bit each: the ids of a file are dense from 1, and a search tests one
// for every split line it meets.
class IdBits {
 public:
  void insert(qint64 id) {
    if (id < 0 || id >= kMost) {
      mOthers.insert(id);
      return;
    }
    const size_t word = size_t(id) / 64;
    if (word >= mWords.size()) mWords.resize(std::max(word + 1, mWords.size() * 2), 0);
    mWords[word] |= quint64(1) << (id % 64);
  }
  bool contains(qint64 id) const {
    if (id < 0 || id >= kMost) return mOthers.contains(id);
    const size_t word = size_t(id) / 64;
    return word < mWords.size() && (mWords[word] >> (id % 64)) & 1;
  }

 private:
  // Ids beyond it (hand-made files) go to a hash set rather than a bitmap of their size.
  static constexpr qint64 kMost = qint64(1) << 26;
  std::vector<quint64> mWords;
  QSet<qint64> mOthers;
};

class Lookups {
 public:
  explicit Lookups(Data::CWDatabase& db, FoundTable& table) : mDb(db), mTable(table) {}

  const FoundAccountFormat& format(qint64 account) {
    auto it = mTable.formats.find(account);
    if (it == mTable.formats.end()) {
      FoundAccountFormat f;
      f.decimals = int(mDb.GetAccountDecimalPlaces(account));
      f.affixes = std::make_shared<const AmountAffixes>(
          AmountAffixes{mDb.GetAccountPrefix(account), mDb.GetAccountSuffix(account)});
      f.rate = mDb.GetCorrectRate(account);
      f.currencyId = mDb.GetAccountCurrencyId(account);
      it = mTable.formats.insert(account, f);
    }
    return *it;
  }
  bool hasSplitLines(qint64 transactionId) {
    if (!mWithSplits) {
      mWithSplits.emplace();
      mDb.SQLStepSafe(
          QStringLiteral(
              "SELECT DISTINCT TransactionID FROM Splits WHERE TransactionID IS NOT NULL"),
          {}, [&](sqlite3_stmt* st) { mWithSplits->insert(sqlite3_column_int64(st, 0)); });
    }
    return mWithSplits->contains(transactionId);
  }

 private:
  Data::CWDatabase& mDb;
  FoundTable& mTable;
  std::optional<IdBits> mWithSplits;
};

// ---- Rows and the total ------------------------------------------------------------------------

// The found values, each written once where it stays: in the order the passes find them, with
// room made for as many as the file can yield, so the vector never moves one. The newest-first
// order is a list of places beside them.
class FoundRowStore {
 public:
  // An upper bound of the rows to come; room a search does not fill is never touched. Only
  // room: without it the rows are moved as the vector grows.
  void expect(std::vector<FoundValue>& values, size_t rows) {
    try {
      values.reserve(std::min<size_t>(rows, kMostRows));
    } catch (const std::bad_alloc&) {
    }
  }

  // The rows' places newest first, stably; rows of one day keep the order they were found in
  // (an invalid date last). The days of a file span a few thousand: counted into their days
  // rather than sorted.
  static std::vector<quint32> orderOfDays(const FoundTable& table) {
    const std::vector<FoundValue>& values = table.values;
    const size_t n = values.size();
    std::vector<quint32> order(n);
    qint64 newest = std::numeric_limits<qint64>::min(), oldest = std::numeric_limits<qint64>::max();
    size_t undated = 0;
    for (const FoundValue& v : values) {
      const qint64 day = table.day(v);
      if (day == kUndated) {
        ++undated;
        continue;
      }
      newest = std::max(newest, day);
      oldest = std::min(oldest, day);
    }
    const size_t dated = n - undated;
    if (dated > 0 && quint64(newest - oldest) > std::max<quint64>(4 * quint64(n), 1 << 16)) {
      std::iota(order.begin(), order.end(), 0u);
      std::stable_sort(order.begin(), order.end(),
                       [&](quint32 a, quint32 b) {
                         return table.day(values[a]) > table.day(values[b]);
                       });
      return order;
    }
    // Where each day's rows begin, the newest day first; the undated rows after them all.
    std::vector<quint32> start(dated > 0 ? size_t(newest - oldest) + 2 : 1, 0);
    for (const FoundValue& v : values)
      if (table.day(v) != kUndated) ++start[size_t(newest - table.day(v)) + 1];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    quint32 undatedAt = quint32(dated);
    for (size_t i = 0; i < n; ++i) {
      const qint64 d = table.day(values[i]);
      order[d == kUndated ? undatedAt++ : start[size_t(newest - d)]++] = quint32(i);
    }
    return order;
  }

 private:
  // The day an invalid date counts as: after every other.
  static constexpr qint64 kUndated = FoundValue::kNoDay;
  static constexpr size_t kMostRows = size_t(1) << 24;
};

class Search {
 public:
  explicit Search(Data::CWDatabase& db)
      : mDb(db), mLookups(db, mTable), mNames(std::make_shared<FoundNames>(&db)) {}

  void directTransactions(const Conditions& c) {
    mDb.SQLStepSafe(transactionQuery(c, Side::Direct), c.params, [&](sqlite3_stmt* st) {
      const Columns col{st};
      // Without a category, 0 stands in the pair.
      FoundValue& row = begin(col, kTransactionLayout, FoundKind::Transaction);
      const qint64 id = col.id(kTransactionLayout.transaction);
      if (col.empty(kTransactionLayout.category)) row.split = mLookups.hasSplitLines(id);
      mFound.insert(id);
      finishDirect(col, kTransactionLayout, row);
    });
  }

  void directSplitLines(const Conditions& c) {
    mDb.SQLStepSafe(splitQuery(c, Side::Direct), c.params, [&](sqlite3_stmt* st) {
      const Columns col{st};
      if (mFound.contains(col.id(kSplitLayout.transaction))) return;
      FoundValue& row = begin(col, kSplitLayout, FoundKind::SplitLine);
      finishDirect(col, kSplitLayout, row);
    });
  }

  void transferSideTransactions(const Conditions& c) {
    transferSide(transactionQuery(c, Side::TransferSide), c.params, kTransactionLayout,
                 FoundKind::TransferSide);
  }
  void transferSideSplitLines(const Conditions& c) {
    transferSide(splitQuery(c, Side::TransferSide), c.params, kSplitLayout,
                 FoundKind::TransferSideSplit);
  }

  void expect(size_t rows) { FoundRowStore().expect(mTable.values, rows); }

  FoundSearch finishAsFound() {
    FoundSearch out;
    out.newestFirst = FoundRowStore::orderOfDays(mTable);
    // No text is added to a search's table after it.
    mTable.doneAdding();
    // Summed newest first, as the list shows them.
    for (const quint32 i : out.newestFirst) {
      const FoundValue& r = mTable.values[i];
      if (r.hasAmount)
        out.total = Currency::fromDouble(out.total.toDouble() + mTable.baseAmount(r));
    }
    out.table = std::move(mTable);
    out.names = mNames;
    return out;
  }
  FoundTable& table() { return mTable; }

 private:
  static double rateOf(const Columns& col, int i) {
    const std::optional<double> r = col.optional(i);
    return r && *r != 0 ? *r : 1.0;
  }

  // Where the columns stand in the transaction and split queries' rows (-1: not there).
  struct Layout {
    int transaction, split, account, date, number, payee, category, withdrawal, deposit, memo, rate;
  };
  static constexpr Layout kTransactionLayout{0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static constexpr Layout kSplitLayout{1, 0, 7, 8, 9, 10, 2, 3, 4, 5, 6};

  // The cells every pass fills alike, the category column's id the row's other account: a
  // direct row's category, or the account a row seen from the other side is seen from.
  FoundValue& begin(const Columns& col, const Layout& at, FoundKind kind) {
    FoundValue& row = mTable.values.emplace_back();
    const QDate date = col.date(at.date);
    mTable.setDay(row, date.isValid() ? date.toJulianDay() : FoundValue::kNoDay);
    row.kind = kind;
    mTable.setTransaction(row, col.id(at.transaction));
    const qint32 payee = mTable.narrow(col.id(at.payee));
    const qint32 recording = mTable.narrow(col.id(at.account));
    mTable.setAccounts(row, payee, recording, mTable.narrow(col.id(at.category)));
    const quint32 number = text(col, at.number);
    mTable.setTexts(row, number, text(col, at.memo), at.split < 0 ? 0 : col.id(at.split));
    return row;
  }

  // A number or memo as a place among the table's texts: most rows have none, and many share
  // one ("ATM", a check's memo).
  quint32 text(const Columns& col, int i) {
    if (sqlite3_column_bytes(col.st, i) == 0) return 0;
    return mTable.textPlace(col.text(i));
  }

  // Direct rows show the amount as recorded; the rate belongs to the other side.
  void finishDirect(const Columns& col, const Layout& at, FoundValue& row) {
    amount(row, col.optional(at.withdrawal), col.optional(at.deposit), 1.0, -1);
  }

  void transferSide(const QString& sql, const QVariantList& params, const Layout& at,
                    FoundKind kind) {
    mDb.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
      const Columns col{st};
      if (mTransferSide.contains(col.id(at.transaction))) return;
      FoundValue& row = begin(col, at, kind);
      amount(row, col.optional(at.withdrawal), col.optional(at.deposit), rateOf(col, at.rate), 1);
      // Split lines are passed over once their transaction is listed; transactions once.
      if (kind == FoundKind::TransferSide) mTransferSide.insert(col.id(at.transaction));
    });
  }

  // The amount as the seen-from account sees it, in that account's currency, and its share of
  // the total in the base currency. withdrawalSign is -1 on direct rows (money leaves the
  // account) and +1 on transfer-side rows (it arrives in the other one).
  void amount(FoundValue& row, std::optional<double> withdrawal, std::optional<double> deposit,
              double rate, int withdrawalSign) {
    const FoundAccountFormat& f = mLookups.format(mTable.accountId(row));
    std::optional<Currency> amount;
    if (withdrawal)
      amount = Currency::fromDouble(withdrawalSign * *withdrawal * rate);
    else if (deposit)
      amount = Currency::fromDouble(-withdrawalSign * *deposit * rate);
    if (!amount) return;
    mTable.setAmount(row, amount->count());
    const double w = withdrawal.value_or(0.0) * rate / f.rate;
    const double d = deposit.value_or(0.0) * rate / f.rate;
    mTable.setBase(row, withdrawalSign * w - withdrawalSign * d);
  }

  Data::CWDatabase& mDb;
  FoundTable mTable;
  Lookups mLookups;
  std::shared_ptr<FoundNames> mNames;
  IdBits mFound;
  IdBits mTransferSide;
};

bool nothingChosen(const SearchCriteria& k) {
  return !k.accountId && !k.dates && !k.amount && !k.payee && !k.category && !k.number && !k.memo &&
         !k.tagIds && !k.status;
}

}  // namespace

std::vector<quint32> NewestFirst(const FoundTable& table) {
  return FoundRowStore::orderOfDays(table);
}

CriteriaProblem checkCriteria(const SearchCriteria& k) {
  if (k.category && !k.category->id) return CriteriaProblem::CategoryBlank;
  if (k.payee && k.payee->text.isEmpty()) return CriteriaProblem::PayeeBlank;
  if (k.tagIds && k.tagIds->isEmpty()) return CriteriaProblem::TagsBlank;
  if (k.status && !*k.status) return CriteriaProblem::NoStatus;
  if (k.dates && k.dates->start > k.dates->end) return CriteriaProblem::EndBeforeStart;
  if (k.amount) {
    const Currency to = k.amount->to.value_or(k.amount->from);
    if (std::abs(k.amount->from.count()) > std::abs(to.count()))
      return CriteriaProblem::AmountRange;
  }
  if (nothingChosen(k)) return CriteriaProblem::NothingChosen;
  return CriteriaProblem::None;
}

QString problemMessage(CriteriaProblem problem) {
  switch (problem) {
    case CriteriaProblem::None:
      return {};
    case CriteriaProblem::CategoryBlank:
      return Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kCategory());
    case CriteriaProblem::PayeeBlank:
      return Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kPayee());
    case CriteriaProblem::TagsBlank:
      return Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kTags());
    case CriteriaProblem::NoStatus:
      return Strings::kPleaseChooseOneOfTheStatusOptions();
    case CriteriaProblem::EndBeforeStart:
      return Strings::kEndDateCantBeBeforeStartDate();
    case CriteriaProblem::AmountRange:
      return Strings::kAmountStartRangeCantBeGreaterThanEndRange();
    case CriteriaProblem::NothingChosen:
      return Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kFind());
  }
  return {};
}

// Some 1 MiB of 4 KiB pages: the trees' upper pages and the leaves each pass is reading.
constexpr int kSearchCachePages = 256;

FoundSearch searchTransactionsAsFound(Data::CWDatabase& db, const SearchCriteria& criteria) {
  FoundSearch refused;
  refused.problem = checkCriteria(criteria);
  if (refused.problem != CriteriaProblem::None) return refused;
  // Each pass walks its table once: a few pages of cache serve it, where the file's own cache
  // would keep every page of a search over all dates resident until the program rests.
  const Data::SmallPageCache cache(db, kSearchCachePages);
  Search search(db);
  const Conditions lines = conditions(criteria, Side::Direct, true);
  // Each pass lists a row at most once per transaction or split line.
  size_t transactions = 0, splitLines = 0;
  db.SQLStepSafe(QStringLiteral("SELECT (SELECT COUNT(*) FROM Transactions), (SELECT COUNT(*) "
                                "FROM Splits)"),
                 {}, [&](sqlite3_stmt* st) {
                   transactions = size_t(std::max<qint64>(0, sqlite3_column_int64(st, 0)));
                   splitLines = size_t(std::max<qint64>(0, sqlite3_column_int64(st, 1)));
                 });
  search.expect(2 * transactions + (lines.ownSplitColumns ? 2 : 1) * splitLines);
  search.directTransactions(conditions(criteria, Side::Direct, false));
  // A split line is listed only where its transaction is not. When every condition is one of
  // its transaction's, a line that meets them has its transaction listed already: the pass
  // would read every split line of the file to list none.
  if (lines.ownSplitColumns) search.directSplitLines(lines);
  search.transferSideTransactions(conditions(criteria, Side::TransferSide, false));
  search.transferSideSplitLines(conditions(criteria, Side::TransferSide, true));
  return search.finishAsFound();
}

SearchResult inOrder(FoundSearch&& found) {
  SearchResult out;
  out.problem = found.problem;
  out.total = found.total;
  out.rows.reserve(found.newestFirst.size());
  if (found.names)
    for (const quint32 i : found.newestFirst)
      out.rows.push_back(found.table.row(found.table.values[i], *found.names));
  return out;
}

SearchResult searchTransactions(Data::CWDatabase& db, const SearchCriteria& criteria) {
  return inOrder(searchTransactionsAsFound(db, criteria));
}

// ---- Names and texts ---------------------------------------------------------------------------

// Names by id, each looked up once: the ids of a file are small and dense, so most sit in a
// table rather than a hash.
class FoundNames::Cache {
 public:
  template <class Lookup>
  const QString& get(qint64 id, Lookup lookup) {
    if (id >= 0 && id < kDense) {
      const size_t i = size_t(id);
      if (i >= mKnown.size()) {
        mKnown.resize(std::max(i + 1, mKnown.size() * 2), 0);
        mDense.resize(mKnown.size());
      }
      if (!mKnown[i]) {
        mDense[i] = lookup(id);
        mKnown[i] = 1;
      }
      return mDense[i];
    }
    auto it = mOthers.find(id);
    if (it == mOthers.end()) it = mOthers.insert(id, lookup(id));
    return *it;
  }

 private:
  static constexpr qint64 kDense = qint64(1) << 20;
  std::vector<QString> mDense;
  std::vector<char> mKnown;
  QHash<qint64, QString> mOthers;
};

quint64 FoundNames::generation() {
  Data::CWDatabase* db = database();
  if (!db) return mGeneration;
  // The program's own writes move the connection's count, which asks nothing of the file;
  // another connection's are asked of the file once a turn of the event loop. A walk over a
  // long result reads tens of thousands of cells between two waits, and each asking would take
  // the file's lock.
  const quint64 turn = Platform::LoopTurn();
  if (db == mRead && turn != 0 && turn == mAskedTurn && db->OwnChangeCount() == mStamp.first)
    return mGeneration;
  mAskedTurn = turn;
  const std::pair<qint64, qint64> now = db->ChangeStamp();
  if (db != mRead || now != mStamp) {
    mRead = db;
    mStamp = now;
    mPayees.reset();
    mAccounts.reset();
    mNames.reset();
    ++mGeneration;
  }
  return mGeneration;
}

const QString& FoundNames::payee(qint64 id) {
  if (!mPayees) mPayees = std::make_shared<Cache>();
  return mPayees->get(id, [&](qint64 i) {
    Data::CWDatabase* db = database();
    return db ? db->GetPayeeName(i) : QString();
  });
}

const QString& FoundNames::accountName(qint64 id) {
  if (!mAccounts) mAccounts = std::make_shared<Cache>();
  return mAccounts->get(id, [&](qint64 i) {
    Data::CWDatabase* db = database();
    return db ? db->GenerateAccountName(i, false) : QString();
  });
}

const QString& FoundNames::accountOrCategory(qint64 id) {
  if (!mNames) mNames = std::make_shared<Cache>();
  return mNames->get(id, [&](qint64 i) {
    Data::CWDatabase* db = database();
    return db ? db->GenerateAccountOrCategoryName(i) : QString();
  });
}

namespace {
bool transferSideKind(FoundKind kind) {
  return kind == FoundKind::TransferSide || kind == FoundKind::TransferSideSplit;
}
}  // namespace

QDate FoundTable::date(const FoundValue& v) const {
  const qint64 d = day(v);
  return d == FoundValue::kNoDay ? QDate() : QDate::fromJulianDay(d);
}

qint64 FoundTable::accountId(const FoundValue& v) const {
  return widen(transferSideKind(v.kind) ? otherCode(v) : recordingCode(v));
}

qint64 FoundTable::categoryId(const FoundValue& v) const {
  return transferSideKind(v.kind) ? 0 : widen(otherCode(v));
}

QString FoundTable::payee(const FoundValue& v, FoundNames& names) const {
  return names.payee(payeeId(v));
}

QString FoundTable::category(const FoundValue& v, FoundNames& names) const {
  // Seen from the other side, the recording account stands in the category column.
  if (transferSideKind(v.kind)) return names.accountName(recordingAccountId(v));
  if (v.split) return Strings::kSplit2();
  return names.accountOrCategory(categoryId(v));
}

QString FoundTable::account(const FoundValue& v, FoundNames& names) const {
  return transferSideKind(v.kind) ? names.accountOrCategory(accountId(v))
                                  : names.accountName(accountId(v));
}

QString FoundTable::amountText(const FoundValue& v) const {
  if (!v.hasAmount) return {};
  const auto it = formats.constFind(accountId(v));
  static const AmountAffixes kNone;
  const bool known = it != formats.cend();
  const AmountAffixes& a = known && it->affixes ? *it->affixes : kNone;
  return UI::FormatAmount(Currency::fromCount(amountCount(v)), false, known ? it->decimals : 2,
                          a.prefix, a.suffix);
}

FoundRow FoundTable::row(const FoundValue& v, FoundNames& names) const {
  FoundRow r;
  r.kind = v.kind;
  r.transactionId = transactionId(v);
  r.splitId = splitId(v);
  r.accountId = accountId(v);
  r.recordingAccountId = recordingAccountId(v);
  r.date = date(v);
  r.amount = amount(v);
  r.baseAmount = baseAmount(v);
  r.number = number(v);
  r.memo = memo(v);
  r.payee = payee(v, names);
  r.category = category(v, names);
  r.account = account(v, names);
  const auto it = formats.constFind(r.accountId);
  if (it != formats.cend()) {
    r.currencyId = it->currencyId;
    if (v.hasAmount) {
      r.amountDecimals = it->decimals;
      r.amountAffixes = it->affixes;
    }
  }
  return r;
}

quint32 FoundCodePairs::place(qint32 first, qint32 second) {
  if (first == 0 && second == 0) return 0;
  if (mPlaces.empty())
    for (quint32 i = 1; i < mPairs.size(); ++i)
      mPlaces.add((quint64(quint32(mPairs[i].first)) << 32) | quint32(mPairs[i].second), i);
  const quint64 key = (quint64(quint32(first)) << 32) | quint32(second);
  if (const quint32* known = mPlaces.find(key)) return *known;
  if (mPairs.size() > std::numeric_limits<quint32>::max() - 1)
    throw std::length_error("too many found rows");
  const quint32 place = quint32(mPairs.size());
  mPlaces.add(key, place);
  mPairs.emplace_back(first, second);
  return place;
}

QString FoundTable::text(quint32 place) const {
  if (place == 0 || place >= mEnds.size()) return {};
  const qsizetype from = mEnds[place - 1];
  return QString(mChars.constData() + from, mEnds[place] - from);
}

quint32 FoundTable::textPlace(const QString& text) {
  if (text.isEmpty()) return 0;
  if (mPlaces.isEmpty())
    for (quint32 i = 1; i < mEnds.size(); ++i) mPlaces.insert(this->text(i), i);
  const auto it = mPlaces.constFind(text);
  if (it != mPlaces.cend()) return *it;
  const quint32 place = quint32(mEnds.size());
  mPlaces.insert(text, place);
  mChars += text;
  mEnds.push_back(mChars.size());
  return place;
}

void FoundTable::put(size_t to, const FoundTable& from, size_t at) {
  const FoundValue& source = from.values[at];
  FoundValue v = source;
  const quint32 number = textPlace(from.number(source));
  setTexts(v, number, textPlace(from.memo(source)), from.splitId(source));
  setTransaction(v, from.transactionId(source));
  setDay(v, from.day(source));
  const qint32 payee = narrow(from.payeeId(source));
  const qint32 recording = narrow(from.recordingAccountId(source));
  setAccounts(v, payee, recording, narrow(from.widen(from.otherCode(source))));
  // The amount's code may be a place among `from`'s wide amounts.
  v.amountCode = 0;
  v.hasAmount = false;
  if (source.hasAmount) setAmount(v, from.amountCount(source));
  setBase(v, from.baseAmount(source));
  // A wide figure put over a wide one takes its room (a refresh puts each row again over its
  // old value): the one just added at the end moves there.
  if (to < values.size() && isWideAmount(values[to]) && isWideAmount(v) &&
      wideAmountPlace(v) + 1 == wideAmounts.size()) {
    const size_t place = wideAmountPlace(values[to]);
    wideAmounts[place] = wideAmounts.back();
    wideAmounts.pop_back();
    v.amountCode = qint32(std::numeric_limits<qint32>::min() + qint64(place));
  }
  const qint64 account = from.accountId(source);
  if (!formats.contains(account)) {
    const auto it = from.formats.constFind(account);
    if (it != from.formats.cend()) formats.insert(account, *it);
  }
  if (to == values.size())
    values.push_back(v);
  else
    values[to] = v;
}

QString FoundRow::amountText() const {
  if (!amount) return {};
  static const AmountAffixes kNone;
  const AmountAffixes& a = amountAffixes ? *amountAffixes : kNone;
  return UI::FormatAmount(*amount, false, amountDecimals, a.prefix, a.suffix);
}

std::vector<FoundRowIds> foundRowIds(const std::vector<FoundRow>& rows) {
  std::vector<FoundRowIds> out;
  out.reserve(rows.size());
  for (const FoundRow& r : rows)
    out.push_back({r.kind, r.transactionId, r.splitId, r.accountId, r.recordingAccountId});
  return out;
}

FoundReread rereadFound(Data::CWDatabase& db, const std::vector<FoundRow>& rows) {
  return rereadFound(db, foundRowIds(rows));
}

FoundReread rereadFound(Data::CWDatabase& db, const std::vector<FoundRowIds>& rows) {
  // A row is found again by its kind and the id of what it shows: the split line for the two
  // split kinds, the transaction for the others.
  const auto isSplit = [](FoundKind kind) {
    return kind == FoundKind::SplitLine || kind == FoundKind::TransferSideSplit;
  };
  const auto keyOf = [&](FoundKind kind, qint64 transactionId, qint64 splitId) {
    return std::pair<int, qint64>(int(kind), isSplit(kind) ? splitId : transactionId);
  };
  FoundReread out;
  QHash<std::pair<int, qint64>, int> read;
  const auto readKind = [&](FoundKind kind, const QList<qint64>& ids) {
    if (ids.isEmpty()) return;
    Conditions c;
    c.add(isSplit(kind) ? QStringLiteral("s.ID IN (SELECT value FROM json_each(?))")
                        : QStringLiteral("t.ID IN (SELECT value FROM json_each(?))"),
          {Data::IdArrayText(ids)});
    Search search(db);
    switch (kind) {
      case FoundKind::Transaction:
        search.directTransactions(c);
        break;
      case FoundKind::SplitLine:
        search.directSplitLines(c);
        break;
      case FoundKind::TransferSide:
        search.transferSideTransactions(c);
        break;
      case FoundKind::TransferSideSplit:
        search.transferSideSplitLines(c);
        break;
    }
    const FoundSearch found = search.finishAsFound();
    for (const quint32 i : found.newestFirst) {
      const FoundValue& v = found.table.values[i];
      const int place = int(out.table.values.size());
      out.table.put(size_t(place), found.table, i);
      read.insert(keyOf(kind, found.table.transactionId(v), found.table.splitId(v)), place);
    }
  };
  QHash<int, QList<qint64>> wanted;
  for (const FoundRowIds& r : rows)
    wanted[int(r.kind)] << keyOf(r.kind, r.transactionId, r.splitId).second;
  for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) readKind(FoundKind(it.key()), *it);
  // What is no longer there as its kind is looked for as its transaction's own row.
  QList<qint64> fallBack;
  for (const FoundRowIds& r : rows)
    if (!read.contains(keyOf(r.kind, r.transactionId, r.splitId)) &&
        r.kind != FoundKind::Transaction &&
        !read.contains({int(FoundKind::Transaction), r.transactionId}))
      fallBack << r.transactionId;
  readKind(FoundKind::Transaction, fallBack);

  out.at.reserve(rows.size());
  for (const FoundRowIds& r : rows) {
    auto it = read.constFind(keyOf(r.kind, r.transactionId, r.splitId));
    if (it == read.cend()) it = read.constFind({int(FoundKind::Transaction), r.transactionId});
    out.at.push_back(it == read.cend() ? -1 : *it);
  }
  return out;
}

std::vector<std::optional<FoundRow>> rereadFoundRows(Data::CWDatabase& db,
                                                     const std::vector<FoundRow>& rows) {
  const FoundReread again = rereadFound(db, rows);
  FoundNames names(&db);
  std::vector<std::optional<FoundRow>> out;
  out.reserve(rows.size());
  for (const int at : again.at)
    out.push_back(at < 0 ? std::nullopt
                         : std::optional<FoundRow>(
                               again.table.row(again.table.values[size_t(at)], names)));
  return out;
}

Currency foundTotal(const std::vector<FoundRow>& rows) {
  Currency total;
  for (const FoundRow& r : rows)
    if (r.amount) total = Currency::fromDouble(total.toDouble() + r.baseAmount);
  return total;
}

QString totalText(Data::CWDatabase& db, Currency total, qint64 baseDecimals) {
  return Strings::kTotal() + QStringLiteral(": ") +
         UI::FormatAmount(total, false, baseDecimals, db.GetBaseCurrencyPrefix(),
                          db.GetBaseCurrencySuffix());
}

}  // namespace Find
