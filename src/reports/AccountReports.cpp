#include "reports/AccountReports.h"

#include <sqlite3.h>

#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "core/money/AmountReading.h"
#include "core/money/Money.h"
#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/AccountRows.h"
#include "data/AccountTypes.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/Holdings.h"
#include "data/LentRead.h"
#include "data/preferences/Preferences.h"
#include "platform/format/NumberFormat.h"
#include "platform/listbox/SortKeys.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/services/Threads.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/ReportTemplates.h"
#include "ui/AccountFigures.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/NameCaches.h"
#include "ui/controls/RegisterRowOrder.h"

namespace Reporting {

using Platform::Currency;
using ReportKit::TemplatePatch;

namespace {

using Data::kCreditCard;
using Data::kInvestment;

QString caption(const QString& english) { return QStringLiteral("\"data\":\"") + english + u'"'; }

// A caption patch whose value goes in as JSON string content: localized texts and report values
// can hold quotes too, and must not change the template's structure.
void addCaption(TemplatePatch& patch, const QString& english, const QString& value) {
  patch.replace(caption(english), caption(ReportKit::Json::stringContent(value)));
}

}  // namespace

// ---- Account detail -------------------------------------------------------------------------

std::vector<AccountDetailRow> AccountDetailRows(const std::vector<Register::RegisterRow>& rows) {
  using Register::RowKind;
  // A figure at the type's end passed it: it says so, as the register's list and the history
  // do, instead of showing the capped number.
  const auto figure = [](Currency c, qint64 decimals) {
    return MoneyText::totalText(c,
                                [&](Currency v) { return UI::FormatAmount(v, false, decimals); });
  };
  std::vector<AccountDetailRow> out;
  out.reserve(rows.size());
  QHash<qint64, QString> dates;
  for (const Register::RegisterRow& r : rows) {
    AccountDetailRow d;
    if (r.kind == RowKind::BalanceOnly || r.kind == RowKind::BlankEntry) {
      if (r.hasBalance) d.balance = figure(r.balance, r.decimals);
      out.push_back(std::move(d));
      continue;
    }
    if (r.date.isValid()) {
      auto it = dates.find(r.date.toJulianDay());
      if (it == dates.end()) it = dates.insert(r.date.toJulianDay(), UI::SafeShortDate(r.date));
      d.date = *it;
    }
    d.number = r.number();
    d.payee = r.payee();
    d.category = r.category();
    d.tags = r.tags();
    d.memo = r.memo();
    if (r.hasWithdrawal) d.withdrawal = figure(r.withdrawal, r.decimals);
    if (r.hasDeposit) d.deposit = figure(r.deposit, r.decimals);
    const bool projected = r.kind == RowKind::Projected;
    if (!projected)
      d.cleared = r.status == 2   ? QStringLiteral("R")
                  : r.status == 1 ? QStringLiteral("C")
                                  : QString();
    if (r.hasBalance) d.balance = figure(r.balance, projected ? -1 : r.decimals);
    // Only a recorded transaction has an id the drill-down can open.
    if (!projected && r.transactionId > 0) d.transactionId = QString::number(r.transactionId);
    out.push_back(std::move(d));
  }
  return out;
}

namespace {

QStringList detailColumns() {
  return {QStringLiteral("DateDisplay"), QStringLiteral("Num"),          QStringLiteral("Payee"),
          QStringLiteral("Debit"),       QStringLiteral("Credit"),       QStringLiteral("Category"),
          QStringLiteral("Tag"),         QStringLiteral("Memo"),         QStringLiteral("Balance"),
          QStringLiteral("C"),           QStringLiteral("TransactionID")};
}

// The account detail's template for the staged rows, handed over to the kit.
// `beforeLoad` may give the wrapper its rows from memory before the preview reads them.
std::shared_ptr<ReportKit::DBWrapper> handOverDetail(
    bool outputOnly, QString& templateText, const QString& title, const ReportContext& context,
    const std::function<void(ReportKit::DBWrapper&)>& beforeLoad = {}) {
  TemplatePatch patch;
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Account Detail"), title);
  addCaption(patch, QStringLiteral("Date"), Strings::kDate());
  addCaption(patch, QStringLiteral("Balance"), Strings::kBalance());
  addCaption(patch, QStringLiteral("Payee"), Strings::kPayee());
  addCaption(patch, QStringLiteral("Tags"), Strings::kTags());
  addCaption(patch, QStringLiteral("Withdrawal"), Strings::kWithdrawal());
  addCaption(patch, QStringLiteral("Deposit"), Strings::kDeposit());
  addCaption(patch, QStringLiteral("Category"), Strings::kCategory());
  addCaption(patch, QStringLiteral("Memo"), Strings::kMemo());
  AddTextSizePatch(patch, 'A');
  HandOver h = HandOverToKit(patch.apply(TemplateText(Templates::AccountDetail())), context,
                             outputOnly, beforeLoad);
  templateText = h.templateText;
  return h.wrapper;
}

}  // namespace

std::shared_ptr<ReportKit::DBWrapper> AccountDetail(bool outputOnly, QString& templateText,
                                                    const std::vector<Register::RegisterRow>& rows,
                                                    const QString& title,
                                                    const ReportContext& context) {
  {
    StagingTable table(context.staging, QStringLiteral("AccountDetail"), detailColumns());
    for (const AccountDetailRow& r : AccountDetailRows(rows)) {
      int c = 0;
      for (const QString* text :
           {&r.date, &r.number, &r.payee, &r.withdrawal, &r.deposit, &r.category, &r.tags, &r.memo,
            &r.balance, &r.cleared, &r.transactionId})
        table.bind(c++, *text);
      table.insertRow();
    }
    table.commit();
  }
  return handOverDetail(outputOnly, templateText, title, context);
}

std::vector<Register::RegisterRow> AccountHistoryRows(Data::CWDatabase& db, qint64 accountId,
                                                      const QDate& start, const QDate& end) {
  Register::BuildOptions o;
  o.accountId = accountId;
  o.startDate = start;
  o.endDate = end;
  std::vector<Register::RegisterRow> rows = Register::BuildRegisterRows(db, o);
  // Oldest first, as a statement reads; the newest row carries the balance at the period's end.
  std::erase_if(rows, [](const Register::RegisterRow& r) {
    return r.kind == Register::RowKind::Projected || r.kind == Register::RowKind::BlankEntry ||
           r.kind == Register::RowKind::BalanceOnly;
  });
  Register::SortRows(rows, Register::SortKey::Date, false);
  // Walked back from the exact closing balance: past the type's end only the rows beyond it
  // say so.
  const Platform::RunningBalance closing =
      Platform::RunningBalance::fromExact(db.GetAccountBalances(accountId, end).exactBalance);
  Register::ComputeBalances(rows, false, closing, closing);
  return rows;
}

// ---- Account history ------------------------------------------------------------------------

namespace {

// A text of the account history in UTF-8, held by the report's TextArena.
using Span = StagingTable::Utf8Cell;
QString textOf(Span s) { return QString::fromUtf8(s.data, s.size); }

// The texts of one report in blocks that never move, so a text's bytes stay where they are
// while others are added (the staging thread binds them as the rows are formatted).
class TextArena {
 public:
  Span add(const char* bytes, int size) {
    if (size <= 0) return {};
    char* to = room(size);
    std::memcpy(to, bytes, size_t(size));
    return {to, size};
  }
  Span add(const QString& text) {
    if (text.isEmpty()) return {};
    const QByteArray utf8 = text.toUtf8();
    return add(utf8.constData(), int(utf8.size()));
  }

 private:
  char* room(int size) {
    if (mFree < size_t(size)) {
      const size_t block = std::max<size_t>(kBlock, size_t(size));
      mBlocks.push_back(std::unique_ptr<char[]>(new char[block]));
      mNext = mBlocks.back().get();
      mFree = block;
    }
    char* at = mNext;
    mNext += size;
    mFree -= size_t(size);
    return at;
  }

  static constexpr size_t kBlock = 256 * 1024;
  std::vector<std::unique_ptr<char[]>> mBlocks;
  char* mNext = nullptr;
  size_t mFree = 0;
};

struct HistoryRow {
  qint64 transactionId = 0;
  qint64 splitId = 0;                               // split lines
  qint64 day = std::numeric_limits<qint64>::min();  // Julian day; the least for no date
  Currency withdrawal, deposit, balance;            // the withdrawal held negated
  Span date, number, payee, category, tags, memo, withdrawalText, depositText, balanceText;
  qint8 status = 0;
  bool hasWithdrawal = false, hasDeposit = false;
  bool withdrawalMovesCash = true, depositMovesCash = true;
  // What the row shows by id, looked up once the rows are read.
  static constexpr qint64 kNoLookup = std::numeric_limits<qint64>::min();
  enum TagOwner : qint8 { kNoTags, kTransactionTags, kLineTags };
  qint64 payeeId = kNoLookup, categoryId = kNoLookup;
  TagOwner tagOwner = kNoTags;

  Currency effect() const { return Data::MovedCash(*this); }
};

// Rows in blocks that never move, so that the report's order can point at them where they were
// read.
class RowStore {
 public:
  size_t size() const { return mSize; }
  HistoryRow& operator[](size_t i) { return mBlocks[i / kBlock][i % kBlock]; }
  const HistoryRow& operator[](size_t i) const { return mBlocks[i / kBlock][i % kBlock]; }
  void push_back(const HistoryRow& row) {
    if (mSize == mBlocks.size() * kBlock) mBlocks.push_back(std::make_unique<HistoryRow[]>(kBlock));
    (*this)[mSize++] = row;
  }

 private:
  static constexpr size_t kBlock = 1024;
  std::vector<std::unique_ptr<HistoryRow[]>> mBlocks;
  size_t mSize = 0;
};

struct HistoryRows {
  TextArena texts;
  std::vector<TextArena> more;  // of the figures formatted on other threads
  std::vector<TextArena> read;  // of the parts read
  std::vector<RowStore> stores;
  std::vector<HistoryRow*> rows;  // oldest first
  QHash<qint64, Span> days;       // the texts of days by Julian day
};

// Tags by owner id, in the order they were given; `marked` tells at a glance which owners of
// ids from 0 up have any.
constexpr qint64 kMarkedBelow = 1 << 24;
struct OwnerTags {
  QHash<qint64, QList<qint64>> lists;
  std::vector<bool> marked;
};

// What one read of the data file shares between its rows: names by id, texts by their bytes,
// dates by their stored text, each looked up or made once.
class HistoryReader {
 public:
  explicit HistoryReader(TextArena& texts) : mTexts(texts) {}

  Span bytes(sqlite3_value* v) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (n == 0 || !chars) return {};  // NULL too
    const QByteArray key = QByteArray::fromRawData(chars, n);
    const auto it = mBytes.constFind(key);
    if (it != mBytes.cend()) return *it;
    // The text as the register reads it: decoded, so a malformed sequence shows as it does there.
    const Span s = mTexts.add(QString::fromUtf8(chars, n));
    mBytes.insert(QByteArray(chars, n), s);
    return s;
  }
  // The same for a text that seldom repeats (a memo): kept without looking for its like.
  Span ownBytes(sqlite3_value* v) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (n == 0 || !chars) return {};
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i) ascii = (static_cast<unsigned char>(chars[i]) & 0x80) == 0;
    return ascii ? mTexts.add(chars, n) : mTexts.add(QString::fromUtf8(chars, n));
  }
  Span payee(qint64 id) { return named(mPayees, id, UI::GetCachedPayee); }
  Span category(qint64 id) { return named(mCategories, id, UI::GetCachedCategory); }
  Span text(const QString& t) {
    if (t.isEmpty()) return {};
    const QByteArray utf8 = t.toUtf8();
    const auto it = mBytes.constFind(utf8);
    if (it != mBytes.cend()) return *it;
    const Span s = mTexts.add(utf8.constData(), int(utf8.size()));
    mBytes.insert(utf8, s);
    return s;
  }
  // The tag names of an owner joined as the register joins them.
  Span tags(const OwnerTags& byOwner, qint64 owner) {
    if (owner >= 0 && owner < kMarkedBelow &&
        (size_t(owner) >= byOwner.marked.size() || !byOwner.marked[size_t(owner)]))
      return {};
    const auto found = byOwner.lists.constFind(owner);
    if (found == byOwner.lists.cend()) return {};
    QString joined;
    for (const qint64 id : *found) {
      if (!joined.isEmpty()) joined += QStringLiteral(", ");
      joined += UI::GetCachedTag(id);
    }
    return text(joined);
  }
  // The stored date as the register reads it: "yyyy-mm-dd" at the start read at once, anything
  // else the general way.
  qint64 day(sqlite3_stmt* st, int c) { return day(sqlite3_column_value(st, c)); }
  qint64 day(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return std::numeric_limits<qint64>::min();
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (n >= 10 && chars[4] == '-' && chars[7] == '-') {
      if (mHasLastDate && std::memcmp(chars, mLastDate, 10) == 0) return mLastDay;
      int value = 0;
      bool digits = true;
      for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        digits = digits && chars[i] >= '0' && chars[i] <= '9';
        value = value * 10 + (chars[i] - '0');
      }
      if (digits) {
        auto it = mIsoDays.constFind(value);
        if (it == mIsoDays.cend()) {
          const QDate date(value / 10000, value / 100 % 100, value % 100);
          it = mIsoDays.insert(
              value, date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min());
        }
        std::memcpy(mLastDate, chars, 10);
        mLastDay = *it;
        mHasLastDate = true;
        return mLastDay;
      }
    }
    const QByteArray key = QByteArray::fromRawData(chars, n);
    const auto it = mDays.constFind(key);
    if (it != mDays.cend()) return *it;
    const QDate date = Register::StoredDate(chars, n);
    const qint64 day = date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
    mDays.insert(QByteArray(chars, n), day);
    return day;
  }
  // The date order's key of a check number: texts that are no number first, then numbers by
  // their whole value.
  qint64 numberKey(Span number) {
    // Most rows have no number, and a number's text is kept once: the text asked last answers
    // again at once.
    if (number.data == mLastNumber.data && number.size == mLastNumber.size) return mLastNumberKey;
    mLastNumber = number;
    mLastNumberKey = numberKeyOf(number);
    return mLastNumberKey;
  }

 private:
  qint64 numberKeyOf(Span number) {
    const QByteArray key = QByteArray::fromRawData(number.data, number.size);
    const auto it = mNumberKeys.constFind(key);
    if (it != mNumberKeys.cend()) return *it;
    double value = 0;
    const bool numeric = RegisterRowOrder::readsAsNumber(textOf(number), &value);
    const qint64 k =
        numeric ? Platform::orderedDouble(std::trunc(value)) : std::numeric_limits<qint64>::min();
    mNumberKeys.insert(QByteArray(number.data, number.size), k);
    return k;
  }

  // Ids are mostly small and dense: those are kept by place, the rest by hash.
  struct Names {
    std::vector<Span> byPlace;
    std::vector<bool> known;
    QHash<qint64, Span> others;
  };
  template <typename Ask>
  Span named(Names& names, qint64 id, Ask ask) {
    constexpr qint64 kByPlace = 1 << 20;
    const bool placed = id >= 0 && id < kByPlace;
    if (placed) {
      if (size_t(id) < names.known.size() && names.known[size_t(id)])
        return names.byPlace[size_t(id)];
    } else {
      const auto it = names.others.constFind(id);
      if (it != names.others.cend()) return *it;
    }
    const Span s = text(ask(id));
    if (placed) {
      if (size_t(id) >= names.known.size()) {
        names.known.resize(size_t(id) + 1 + size_t(id) / 2);
        names.byPlace.resize(names.known.size());
      }
      names.known[size_t(id)] = true;
      names.byPlace[size_t(id)] = s;
    } else {
      names.others.insert(id, s);
    }
    return s;
  }
  TextArena& mTexts;
  QHash<QByteArray, Span> mBytes;
  QHash<QByteArray, qint64> mDays, mNumberKeys;
  Span mLastNumber{nullptr, -1};
  qint64 mLastNumberKey = 0;
  Names mPayees, mCategories;
  QHash<int, qint64> mIsoDays;  // by yyyymmdd
  // Rows come mostly in date order: the day of the text read last.
  char mLastDate[10] = {};
  qint64 mLastDay = std::numeric_limits<qint64>::min();
  bool mHasLastDate = false;
};

QString historyDateFilter(const QDate& start, const QDate& end, QVariantList& params,
                          const QString& column) {
  QString sql;
  if (start.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) >= ?").arg(column);
    params << start.toString(Qt::ISODate);
  }
  if (end.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) <= ?").arg(column);
    params << end.toString(Qt::ISODate);
  }
  return sql;
}

// One query of the history, on the main connection or on a lent one (off the main thread no
// failure may be shown): a lent read that fails is read again on the main connection, where a
// failure is shown and raised as every read there does.
using HistoryConnection = Data::ReadConnection;

// Tags by owner id, in the order they were given.
OwnerTags historyTags(const HistoryConnection& db, Data::AccountRows::TagOwner owner,
                      const QString& where, const QVariantList& params) {
  OwnerTags out;
  for (const Data::AccountRows::OwnerTag& t :
       Data::AccountRows::tags(db, owner, where, params, Data::AccountRows::TagOrder::Owner)) {
    out.lists[t.owner].append(t.tag);
    if (t.owner >= 0 && t.owner < kMarkedBelow) {
      if (size_t(t.owner) >= out.marked.size()) out.marked.resize(size_t(t.owner) + 1);
      out.marked[size_t(t.owner)] = true;
    }
  }
  return out;
}

// An amount of the row, from the viewed side: `reverse` for the receiving side of a transfer or
// split line, where what left the other account came in here.
void historyAmounts(HistoryRow& row, const Data::AccountRow& r, bool reverse) {
  Register::SetViewedAmounts(row, r.hasWithdrawal, r.withdrawal, r.hasDeposit, r.deposit,
                             reverse ? r.rate : 1.0, reverse);
}

// The account's balance at the period's end summed from the rows read, when they are every row
// up to it: each part's sums of the balance passes (data/Balances.h), joined.
class ClosingBalance {
 public:
  void add(const Data::AccountRow& r) { r.addTo(mSums); }
  // The balance not held to the type's range, which the walk back starts from.
  static __int128 total(Data::CWDatabase& db, qint64 accountId,
                        const std::vector<const ClosingBalance*>& parts) {
    std::vector<const Sums*> sums;
    for (const ClosingBalance* p : parts) sums.push_back(&p->mSums);
    Data::BalanceSums whole;
    whole.join(sums);
    return whole.exactBalance(db.GetAccountStart(accountId).initial, false);
  }

 private:
  using Sums = Data::PassColumns<Data::ExactColumn>;
  Sums mSums;
};

// What the history reads and how: the same for each part of the read.
struct HistoryQuery {
  qint64 accountId = 0;
  QDate start, end;
  bool sumClosing = false;
  Data::AccountRowsQuery rows;  // the account and the period
  QString splits, split;        // "N Splits" and "Split", in the user's language
};

// The register's date order: day, deposits first, then check numbers, then the transaction
// and its line; then the place read, so a transaction recorded in and sent to the account keeps
// its own row first.
struct OrderKey {
  qint64 day;
  int side;
  qint64 number, transaction, line;
  quint64 read;  // the part read in, then the place in it
  bool operator<(const OrderKey& o) const {
    return std::tie(day, side, number, transaction, line, read) <
           std::tie(o.day, o.side, o.number, o.transaction, o.line, o.read);
  }
};

// The parts of an investment row's texts and figures that need the name lookups.
struct InvestmentCells {
  size_t row;
  qint64 investment, payee;
  double quantity, price;
};

// The rows of one read (own rows or a range of them, transfers in, split lines in), with what
// they show by id still to be looked up: the lookups read through the main connection.
struct HistoryPart {
  TextArena texts;
  RowStore rows;
  OwnerTags tags;  // of these rows' transactions, or of their lines
  std::vector<InvestmentCells> investments;
  ClosingBalance closing;
  std::vector<OrderKey> order;  // sorted
  bool named = false;           // its names looked up

  // The rows' order keys, sorted; the place read is the part's place among the parts, then the
  // row's in the part.
  void sortRows(HistoryReader& reader, quint64 part) {
    order.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const HistoryRow& r = rows[i];
      order.push_back({r.day, r.hasDeposit ? 0 : 1, reader.numberKey(r.number), r.transactionId,
                       r.splitId, (part << 32) | quint64(i)});
    }
    std::sort(order.begin(), order.end());
  }
};

// The account's own rows with IDs in the range.
void readOwnRows(const HistoryConnection& db, const HistoryQuery& q, const Data::IdRange& ids,
                 HistoryPart& part, quint64 partIndex) {
  HistoryReader reader(part.texts);
  RowStore& rows = part.rows;
  QVariantList tagParams;
  const QString tagRange = ids.sql(QStringLiteral("TransactionID"), tagParams);
  QVariantList dateParams;
  const QString dates =
      historyDateFilter(q.start, q.end, dateParams, QStringLiteral("TransactionDate"));
  part.tags = historyTags(
      db, Data::AccountRows::TagOwner::Transaction,
      tagRange +
          QStringLiteral(" AND EXISTS (SELECT 1 FROM Transactions WHERE Transactions.ID = "
                         "TransactionTags.TransactionID AND AccountID = ?") +
          dates + QLatin1Char(')'),
      tagParams + QVariantList{q.accountId} + dateParams);
  QHash<int, Span> splitTexts;
  Span splitTag;
  Data::AccountRows::readOwn(
      db, q.rows, Data::AccountRows::own(q.rows, ids), [&](const Data::AccountRow& r) {
        if (q.sumClosing) part.closing.add(r);
        HistoryRow row;
        row.transactionId = r.transactionId;
        row.day = reader.day(r.date);
        row.number = reader.bytes(r.number);
        row.payeeId = r.payeeId;
        if (!r.hasCategory) {
          const int count = r.splitCount;
          if (count > 0) {
            auto it = splitTexts.constFind(count);
            if (it == splitTexts.cend())
              it = splitTexts.insert(count, reader.text(QString::number(count) + u' ' + q.splits));
            row.category = *it;
            if (!splitTag.size) splitTag = reader.text(q.split);
            row.tags = splitTag;
          } else {
            row.categoryId = 0;
          }
        } else {
          row.categoryId = r.categoryId;
          row.tagOwner = HistoryRow::kTransactionTags;
        }
        historyAmounts(row, r, false);
        // The reader's cash rule decides every own row, an investment row or not.
        row.withdrawalMovesCash = row.depositMovesCash = r.movesCash;
        if (r.investment) {
          row.number = reader.text(Register::InvestmentActionName(r.action));
          row.payeeId = HistoryRow::kNoLookup;
          if (!r.hasDeposit) {
            row.hasDeposit = false;
            row.hasWithdrawal = true;
            row.withdrawal = Currency::fromDouble(-r.withdrawal);
          }
          part.investments.push_back(
              {rows.size(), r.security, r.payeeId, r.quantity, r.price});
        }
        row.status = r.shownStatus();
        row.memo = reader.ownBytes(r.memo);
        rows.push_back(row);
      });
  part.sortRows(reader, partIndex);
}

// The receiving side of a transfer or a split line: its amount reversed, at its rate, and the
// other account as its category.
void addReceived(HistoryPart& part, HistoryReader& reader, HistoryRow& row,
                 const Data::AccountRow& r) {
  row.transactionId = r.transactionId;
  row.day = reader.day(r.date);
  row.number = reader.bytes(r.number);
  row.payeeId = r.payeeId;
  row.categoryId = r.accountId;
  historyAmounts(row, r, true);
  row.status = r.shownStatus();
  row.memo = reader.ownBytes(r.memo);
  part.rows.push_back(row);
}

// Transfers and categorised transactions recorded elsewhere.
void readTransfersIn(const HistoryConnection& db, const HistoryQuery& q, HistoryPart& part,
                     quint64 partIndex) {
  HistoryReader reader(part.texts);
  part.tags = historyTags(db, Data::AccountRows::TagOwner::Transaction,
                          QStringLiteral(" AND TransactionID IN (SELECT ID FROM "
                                         "Transactions WHERE CategoryID = ?)"),
                          {q.accountId});
  Data::AccountRows::readIncoming(db, Data::AccountRows::incoming(q.rows),
                                  [&](const Data::AccountRow& r) {
                                    if (q.sumClosing) part.closing.add(r);
                                    HistoryRow row;
                                    row.tagOwner = HistoryRow::kTransactionTags;
                                    addReceived(part, reader, row, r);
                                  });
  part.sortRows(reader, partIndex);
}

// Split lines sent to this account.
void readLinesIn(const HistoryConnection& db, const HistoryQuery& q, HistoryPart& part,
                 quint64 partIndex) {
  HistoryReader reader(part.texts);
  QVariantList lineParams;
  const QString lineWhere = Data::AccountRows::lineTagsOf(q.accountId, lineParams);
  part.tags = historyTags(db, Data::AccountRows::TagOwner::Line, lineWhere, lineParams);
  Data::AccountRows::readLines(db, Data::AccountRows::lines(q.rows),
                               [&](const Data::AccountRow& r) {
                                 if (q.sumClosing) part.closing.add(r);
                                 // A line whose transaction is missing shows no row (its amount
                                 // still counts).
                                 if (!r.hasTransaction) return;
                                 HistoryRow row;
                                 row.splitId = r.lineId;
                                 row.tagOwner = HistoryRow::kLineTags;
                                 addReceived(part, reader, row, r);
                               });
  part.sortRows(reader, partIndex);
}

// The names, tags and investment texts of a part's rows, looked up once per id on the calling
// thread.
void lookUpNames(HistoryPart& part, HistoryReader& names) {
  for (size_t k = 0; k < part.rows.size(); ++k) {
    HistoryRow& r = part.rows[k];
    if (r.payeeId != HistoryRow::kNoLookup) r.payee = names.payee(r.payeeId);
    if (r.categoryId != HistoryRow::kNoLookup) r.category = names.category(r.categoryId);
    if (r.tagOwner != HistoryRow::kNoTags)
      r.tags =
          names.tags(part.tags, r.tagOwner == HistoryRow::kLineTags ? r.splitId : r.transactionId);
  }
  for (const InvestmentCells& i : part.investments) {
    HistoryRow& row = part.rows[i.row];
    const QString security = UI::GetCachedInvestment(i.investment);
    row.payee = names.text(Register::InvestmentPayee(
        security, security.isEmpty() && i.payee > 0 ? UI::GetCachedPayee(i.payee) : QString(),
        i.quantity,
        UI::FormatAmount(Currency::fromDouble(i.quantity), true, 4) + QStringLiteral(" @ ") +
            UI::FormatAmount(Currency::fromDouble(i.price), true, 4)));
  }
}

// While the parts are read: the names of the own rows' payees and categories looked up on the
// calling thread and the main connection (both may be used there only), and the texts of their
// days made. What the rows then ask is found at once.
void warmUpNames(Data::CWDatabase& db, const HistoryQuery& q, HistoryReader& names,
                 HistoryRows& out) {
  QVariantList params{q.accountId};
  const QString sql = QStringLiteral(
                          "SELECT TransactionDate, PayeeID, CategoryID FROM Transactions WHERE "
                          "AccountID = ?") +
                      historyDateFilter(q.start, q.end, params, QStringLiteral("TransactionDate"));
  std::vector<bool> payees, categories;
  QSet<qint64> otherPayees, otherCategories;
  const auto firstTime = [](std::vector<bool>& seen, QSet<qint64>& others, qint64 id) {
    if (id < 0 || id >= kMarkedBelow) {
      if (others.contains(id)) return false;
      others.insert(id);
      return true;
    }
    if (size_t(id) >= seen.size()) seen.resize(size_t(id) + 1 + size_t(id) / 2);
    if (seen[size_t(id)]) return false;
    seen[size_t(id)] = true;
    return true;
  };
  qint64 lastDay = std::numeric_limits<qint64>::min();
  std::vector<qint64> days, payeeIds, categoryIds;  // each once, in the order met
  QSet<qint64> seenDays;
  db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
    const qint64 day = names.day(st, 0);
    if (day != lastDay && day != std::numeric_limits<qint64>::min() && !seenDays.contains(day)) {
      seenDays.insert(day);
      days.push_back(day);
    }
    lastDay = day;
    const qint64 payee = sqlite3_column_int64(st, 1);
    if (firstTime(payees, otherPayees, payee)) payeeIds.push_back(payee);
    const qint64 category = sqlite3_column_int64(st, 2);
    if (firstTime(categories, otherCategories, category)) categoryIds.push_back(category);
  });
  // The days' texts are made on a few threads of their own (the date format may be asked on
  // any), each into texts of its own, while the names are looked up here.
  constexpr size_t kDaysPerThread = 256;
  const size_t slices = std::clamp<size_t>(days.size() / kDaysPerThread, 1, 3);
  const size_t share = (days.size() + slices - 1) / slices;
  const size_t firstArena = out.read.size();
  out.read.resize(firstArena + slices);
  std::vector<Span> made(days.size());
  {
    std::vector<std::jthread> helpers;
    for (size_t k = 0; k < slices; ++k)
      helpers.emplace_back([&, k, arena = &out.read[firstArena + k]] {
        for (size_t i = k * share; i < std::min(days.size(), (k + 1) * share); ++i)
          made[i] = arena->add(UI::SafeShortDate(QDate::fromJulianDay(days[i])));
      });
    for (const qint64 id : payeeIds) names.payee(id);
    for (const qint64 id : categoryIds) names.category(id);
  }
  for (size_t i = 0; i < days.size(); ++i) out.days.insert(days[i], made[i]);
}

// Reads the parts over lent connections, each part on a connection and a thread of its own (the
// own rows' IDs split evenly over the table's range, the first and last without bound, the
// transfers and split lines in two more); false when none are lent or a read failed there.
bool readPartsLent(Data::CWDatabase& db, const HistoryQuery& q,
                   std::vector<std::unique_ptr<HistoryPart>>& parts, HistoryReader& names,
                   HistoryRows& out) {
  // Lent only for the read: once it ends, the main connection may write again.
  Data::LentRead reads(db, Data::LentRead::kAsPays, Data::LentRead::kAccountHistory);
  if (reads.size() < 2) return false;
  // The calling thread (the first part runs there) looks up names meanwhile: the others read.
  const int ownParts = std::max(1, reads.size() - 3);
  std::vector<Data::IdRange> ranges;
  try {
    ranges = reads.first().span(QStringLiteral("Transactions")).ranges(ownParts);
  } catch (const Data::LentReadFailed&) {
    return false;
  }
  const int count = ownParts + 2;
  parts.clear();
  for (int k = 0; k < count; ++k) parts.push_back(std::make_unique<HistoryPart>());
  std::atomic<int> next{0};
  // Which parts are read: the calling thread looks up their names as they end.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<char> ended(size_t(count), 0);
  bool failed = false;
  const auto end = [&](int k, bool read) {
    {
      std::lock_guard lock(mutex);
      if (read)
        ended[size_t(k)] = 1;
      else
        failed = true;
    }
    changed.notify_all();
  };
  const bool read = reads.run([&](int thread, Data::CWDatabase& c) {
    if (thread == 0) {
      warmUpNames(db, q, names, out);
      for (int k = 0; k < count; ++k) {
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return ended[size_t(k)] || failed; });
          if (failed) return;
        }
        lookUpNames(*parts[size_t(k)], names);
        parts[size_t(k)]->named = true;
      }
      return;
    }
    const HistoryConnection lent{c, true};
    // The own rows' parts, the longest, go first.
    for (int k = next++; k < count; k = next++) {
      HistoryPart& part = *parts[size_t(k)];
      try {
        if (k < ownParts)
          readOwnRows(lent, q, ranges[size_t(k)], part, quint64(k));
        else if (k == ownParts)
          readTransfersIn(lent, q, part, quint64(k));
        else
          readLinesIn(lent, q, part, quint64(k));
      } catch (...) {
        // The name thread waits for every part: it is told, and the failure goes on.
        end(k, false);
        throw;
      }
      end(k, true);
    }
  });
  if (!read) parts.clear();
  return read;
}

// The rows the register shows for one account in the period (its own transactions, then the
// transfers and split lines other transactions send to it), oldest first with their running
// balances, as AccountHistoryRows gives them. The figures and dates are formatted later.
// Read in parts over connections lent for it when there are any, else one part after the other
// on the main connection; the same rows either way.
std::shared_ptr<HistoryRows> ReadHistory(Data::CWDatabase& db, qint64 accountId, const QDate& start,
                                         const QDate& end) {
  auto out = std::make_shared<HistoryRows>();
  HistoryQuery q;
  q.accountId = accountId;
  q.start = start;
  q.end = end;
  // Without a start every row up to the end is read: the closing balance is summed from them.
  q.sumClosing = !start.isValid();
  q.rows.accountId = accountId;
  q.rows.accountType = db.GetAccountStart(accountId).type;
  q.rows.start = start;
  q.rows.end = end;
  q.rows.splitCounts = true;
  q.splits = Strings::kSplits();
  q.split = Strings::kSplit2();

  std::vector<std::unique_ptr<HistoryPart>> parts;
  HistoryReader names(out->texts);
  if (!readPartsLent(db, q, parts, names, *out)) {
    const HistoryConnection main{db, false};
    for (int k = 0; k < 3; ++k) parts.push_back(std::make_unique<HistoryPart>());
    readOwnRows(main, q, {}, *parts[0], 0);
    readTransfersIn(main, q, *parts[1], 1);
    readLinesIn(main, q, *parts[2], 2);
  }

  std::vector<const ClosingBalance*> closing;
  size_t total = 0;
  for (auto& part : parts) {
    if (!part->named) lookUpNames(*part, names);
    closing.push_back(&part->closing);
    total += part->rows.size();
  }
  const __int128 closingBalance = q.sumClosing ? ClosingBalance::total(db, accountId, closing)
                                               : db.GetAccountBalances(accountId, end).exactBalance;
  // Each part's keys are in order: the least of the parts' next keys comes next.
  std::vector<HistoryRow*>& sorted = out->rows;
  sorted.reserve(total);
  {
    std::vector<size_t> next(parts.size(), 0);
    for (;;) {
      size_t least = parts.size();
      for (size_t p = 0; p < parts.size(); ++p)
        if (next[p] < parts[p]->order.size() &&
            (least == parts.size() || parts[p]->order[next[p]] < parts[least]->order[next[least]]))
          least = p;
      if (least == parts.size()) break;
      const OrderKey& k = parts[least]->order[next[least]++];
      sorted.push_back(&parts[least]->rows[k.read & 0xFFFFFFFF]);
    }
  }
  for (auto& part : parts) {
    out->read.push_back(std::move(part->texts));
    out->stores.push_back(std::move(part->rows));
  }
  parts.clear();

  // Balances from the period's end backwards: the newest row holds the closing balance. The
  // walk starts from the exact balance, so past the type's end only the rows beyond it say so,
  // as in the register.
  Platform::RunningBalance running = Platform::RunningBalance::fromExact(closingBalance);
  for (size_t k = sorted.size(); k-- > 0;) {
    if (k + 1 < sorted.size()) running.subtract(sorted[k + 1]->effect());
    sorted[k]->balance = running.shown();
  }
  return out;
}

// UI::FormatAmount of an amount without currency texts, written as UTF-8 straight from the
// amount's count. The amount's decimal form is exact, so rounding it half away from zero to the
// places shown, as the number format rounds the shortest decimal form of its double, gives the
// same digits; amounts too large for that exactness, and places beyond four, are formatted by
// FormatAmount itself.
class FigureWriter {
 public:
  explicit FigureWriter(qint64 decimals)
      : mDecimals(UI::ResolvedAmountDecimals(decimals)),
        mPoint(Platform::currentNumberSymbols().decimalPoint.toUtf8()),
        mGroup(Platform::currentNumberSymbols().groupSeparator.toUtf8()) {}

  // Whether the amount is written from its count alone, without the number format (so on any
  // thread).
  bool exact(Currency amount) const {
    constexpr qint64 kExactBelow = 100'000'000'000'000;  // 10^14 ten-thousandths
    const qint64 count = amount.count();
    return mDecimals >= 0 && mDecimals <= 4 && count > -kExactBelow && count < kExactBelow;
  }
  Span write(TextArena& arena, Currency amount) const {
    const qint64 count = amount.count();
    if (!exact(amount))
      return arena.add(MoneyText::totalText(
          amount, [&](Currency c) { return UI::FormatAmount(c, false, mDecimals); }));
    static constexpr qint64 kPowers[] = {1, 10, 100, 1000, 10000};
    const qint64 unit = kPowers[4 - mDecimals];
    qint64 magnitude = count < 0 ? -count : count;
    const qint64 rest = magnitude % unit;
    magnitude = magnitude / unit + (2 * rest >= unit ? 1 : 0);
    const qint64 places = kPowers[mDecimals];
    qint64 whole = magnitude / places;
    const qint64 fraction = magnitude % places;

    // Written backwards into a buffer of ample size, then copied.
    char buffer[96];
    char* end = buffer + sizeof buffer;
    char* at = end;
    if (mDecimals > 0) {
      qint64 f = fraction;
      for (int i = 0; i < mDecimals; ++i, f /= 10) *--at = char('0' + f % 10);
      at -= mPoint.size();
      std::memcpy(at, mPoint.constData(), size_t(mPoint.size()));
    }
    int digits = 0;
    do {
      if (digits > 0 && digits % 3 == 0 && !mGroup.isEmpty()) {
        at -= mGroup.size();
        std::memcpy(at, mGroup.constData(), size_t(mGroup.size()));
      }
      *--at = char('0' + whole % 10);
      whole /= 10;
      ++digits;
    } while (whole > 0);
    if (count < 0 && magnitude > 0) *--at = '-';
    return arena.add(at, int(end - at));
  }

 private:
  qint64 mDecimals;
  QByteArray mPoint, mGroup;
};

// The days and figures of the rows as the account detail shows them, each day formatted once.
// The figures of a long report are written on a few threads at once, each into its own texts;
// a figure that needs the number format is left to the thread that asked.
void FormatHistoryDays(HistoryRows& history) {
  QHash<qint64, Span>& days = history.days;
  qint64 lastDay = std::numeric_limits<qint64>::min();
  Span lastDate;
  for (HistoryRow* row : history.rows) {
    HistoryRow& r = *row;
    if (r.day == std::numeric_limits<qint64>::min()) continue;
    if (r.day != lastDay) {
      auto it = days.constFind(r.day);
      if (it == days.cend())
        it = days.insert(r.day, history.texts.add(UI::SafeShortDate(QDate::fromJulianDay(r.day))));
      lastDay = r.day;
      lastDate = *it;
    }
    r.date = lastDate;
  }
}

void FormatHistoryFigures(HistoryRows& history, const FigureWriter& figures) {
  const std::vector<HistoryRow*>& rows = history.rows;
  const size_t threads = Platform::SliceCount(rows.size());
  history.more.resize(threads - 1);
  std::vector<std::vector<size_t>> left(threads);  // rows with a figure for the number format
  Platform::RunSlices(rows.size(), [&](size_t part, size_t from, size_t to) {
    TextArena& texts = part == 0 ? history.texts : history.more[part - 1];
    for (size_t i = from; i < to; ++i) {
      HistoryRow& r = *rows[i];
      if ((r.hasWithdrawal && !figures.exact(r.withdrawal)) ||
          (r.hasDeposit && !figures.exact(r.deposit)) || !figures.exact(r.balance)) {
        left[part].push_back(i);
        continue;
      }
      if (r.hasWithdrawal) r.withdrawalText = figures.write(texts, r.withdrawal);
      if (r.hasDeposit) r.depositText = figures.write(texts, r.deposit);
      r.balanceText = figures.write(texts, r.balance);
    }
  });
  for (const auto& part : left)
    for (const size_t i : part) {
      HistoryRow& r = *rows[i];
      if (r.hasWithdrawal) r.withdrawalText = figures.write(history.texts, r.withdrawal);
      if (r.hasDeposit) r.depositText = figures.write(history.texts, r.deposit);
      r.balanceText = figures.write(history.texts, r.balance);
    }
}

const char* clearedText(qint8 status) { return status == 2 ? "R" : status == 1 ? "C" : ""; }

// The staged cells of one row, in the order of detailColumns().
using DetailCells = std::array<Span, 11>;

DetailCells cellsOf(const HistoryRow& r, TextArena& arena) {
  const char* cleared = clearedText(r.status);
  // Every row here is a recorded transaction or one of its lines.
  Span id;
  if (r.transactionId > 0) {
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, r.transactionId).ptr;
    id = arena.add(buffer, int(end - buffer));
  }
  return {r.date,     r.number, r.payee, r.withdrawalText, r.depositText,
          r.category, r.tags,   r.memo,  r.balanceText,    Span{cleared, int(std::strlen(cleared))},
          id};
}

// The account detail's rows staged for a template that reads them with a query of its own.
void stageHistory(const HistoryRows& history, Platform::SQLiteDatabase* staging) {
  StagingTable table(staging, QStringLiteral("AccountDetail"), detailColumns());
  TextArena ids;
  constexpr size_t kChunk = 4096;
  std::vector<DetailCells> cells;
  for (size_t from = 0; from < history.rows.size(); from += kChunk) {
    const size_t to = std::min(history.rows.size(), from + kChunk);
    cells.clear();
    for (size_t i = from; i < to; ++i) cells.push_back(cellsOf(*history.rows[i], ids));
    // The rows' cells lie one after another: one array of cells.
    static_assert(sizeof(DetailCells) == sizeof(Span) * std::tuple_size_v<DetailCells>);
    table.insertUtf8Rows(cells.front().data(), int(cells.size()));
  }
  table.commit();
}

// The query of the account detail's template whose rows the kit takes from memory.
const QString& detailQuerySQL() {
  static const QString sql = QStringLiteral("SELECT * FROM AccountDetail ORDER BY rowid");
  return sql;
}

// The rows as that query reads them from the staged table, cell for cell: every column of the
// table in its order (texts, an empty one too, as text; the balance as cleared never staged).
std::shared_ptr<ReportKit::DataTable> historyTable(const HistoryRows& history) {
  static const QStringList names = [] {
    QStringList out;
    for (const char* c : {"DateDisplay", "Num", "Payee", "Debit", "Credit", "Category", "Tag",
                          "Memo", "Balance", "C", "ClearedBalance", "TransactionID"})
      out << QStringLiteral("AccountDetail.") + QLatin1String(c);
    return out;
  }();
  using Kind = ReportKit::DataTable::Kind;
  auto table = std::make_shared<ReportKit::DataTable>();
  table->setColumns(names);
  table->reserve(int(history.rows.size()));
  // Room to spare costs nothing until it is written, a table grown anew costs a copy.
  table->reserveBytes(qsizetype(history.rows.size()) * 128);
  // A text the row before held in the column shares its bytes.
  std::array<const char*, 10> last{};
  const HistoryRow* previous = nullptr;
  for (const HistoryRow* row : history.rows) {
    const HistoryRow& r = *row;
    const char* cleared = clearedText(r.status);
    const Span texts[10] = {
        r.date,     r.number, r.payee, r.withdrawalText, r.depositText,
        r.category, r.tags,   r.memo,  r.balanceText,    Span{cleared, int(std::strlen(cleared))}};
    for (size_t c = 0; c < 10; ++c) {
      const Span& t = texts[c];
      if (previous && t.size > 0 && last[c] == t.data)
        table->appendRepeat();
      else
        table->appendBytes(Kind::Text, t.data, t.size);
      last[c] = t.size > 0 ? t.data : nullptr;
    }
    table->appendNull();  // ClearedBalance
    // Every row here is a recorded transaction or one of its lines.
    if (r.transactionId > 0) {
      char buffer[24];
      const char* end = std::to_chars(buffer, buffer + sizeof buffer, r.transactionId).ptr;
      table->appendBytes(Kind::Text, buffer, int(end - buffer));
    } else {
      table->appendBytes(Kind::Text, "", 0);
    }
    table->endRow();
    previous = &r;
  }
  return table;
}

QString historyCsv(const HistoryRows& history) {
  QString out;
  for (const HistoryRow* row : history.rows) {
    const HistoryRow& r = *row;
    out += Text::csvLine({textOf(r.date), textOf(r.number), textOf(r.payee), textOf(r.category),
                          textOf(r.tags), textOf(r.memo), textOf(r.withdrawalText),
                          textOf(r.depositText), textOf(r.balanceText),
                          QString::fromLatin1(clearedText(r.status))});
  }
  return out;
}

}  // namespace

AccountHistoryReport AccountHistory(bool outputOnly, QString& templateText, Data::CWDatabase& db,
                                    qint64 accountId, const QDate& start, const QDate& end,
                                    const QString& title, const ReportContext& context) {
  std::shared_ptr<HistoryRows> history;
  {
    UI::CacheDatabaseScope scope(db);
    UI::ResetCachedItems();
    history = ReadHistory(db, accountId, start, end);
    FormatHistoryDays(*history);
    FormatHistoryFigures(*history, FigureWriter(UI::GetCachedDecimalPlaces(accountId)));
  }
  AccountHistoryReport report;
  // The kit takes the rows from memory, as the staged table would give them; a template with a
  // query of its own reads them from the staged table.
  report.wrapper =
      handOverDetail(outputOnly, templateText, title, context, [&](ReportKit::DBWrapper& wrapper) {
        const auto& queries = wrapper.queries();
        if (std::any_of(queries.begin(), queries.end(), [](const ReportKit::QueryDef& q) {
              return q.sql == detailQuerySQL() && q.table == QLatin1String("AccountDetail");
            }))
          wrapper.provideRows(detailQuerySQL(), historyTable(*history));
        else
          stageHistory(*history, context.staging);
      });
  report.csv = [history] { return historyCsv(*history); };
  return report;
}

// ---- Accounts -------------------------------------------------------------------------------

QString AccountTypeCaption(int type) {
  switch (type) {
    case 0:
      return Strings::kBankAccounts();
    case 1:
      return Strings::kCreditCards();
    case 2:
      return Strings::kCashAccounts();
    case 3:
      return Strings::kLoanAccounts();
    case 4:
      return Strings::kOtherAssets();
    case 5:
      return Strings::kOtherLiabilities();
    case 6:
      return Strings::kInvestmentAccounts();
    default:
      return QString::number(type);
  }
}

std::shared_ptr<ReportKit::DBWrapper> Accounts(bool outputOnly, QString& templateText,
                                               const ReportContext& context) {
  Data::CWDatabase& db = *context.data;
  UI::AccountFigures figures(db);
  {
    StagingTable table(context.staging, QStringLiteral("Accounts"),
                       {QStringLiteral("Type"), QStringLiteral("Account"),
                        QStringLiteral("Balance"), QStringLiteral("DisplayBalance")});
    auto rs = db.SQLSelectSafe(
        QStringLiteral("SELECT ID, Name, Type FROM Accounts WHERE " CW_NOT_CATEGORY " AND "
                       "(Closed IS NULL OR Closed = 0) ORDER BY UPPER(Name)"));
    for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
      const int type = int(rs->Field(QStringLiteral("Type")).IntegerValue());
      // The shown balance: for an investment account its cash and its holdings at today's
      // prices, as the accounts page shows it.
      const std::optional<Currency> value = figures.ShownBalance(id, figures.Balance(id));
      table.insert({AccountTypeCaption(type), rs->Field(QStringLiteral("Name")).StringValue(),
                    value ? QVariant(value->toDouble() / figures.BaseRate(id)) : QVariant(),
                    figures.Format(id, value)});
    }
    table.commit();
  }
  TemplatePatch patch;
  patch.replaceEvery(
      QStringLiteral("[with currency symbol]"),
      UI::GetReportFormatString(false, context.baseDecimals, db.GetBaseCurrencyPrefix(),
                                db.GetBaseCurrencySuffix()));
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Accounts"), Strings::kAccounts());
  AddTextSizePatch(patch, 'B');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::AccountsReport())), context, outputOnly);
  templateText = h.templateText;
  return h.wrapper;
}

// ---- Balance sheet --------------------------------------------------------------------------

namespace {

struct SheetRow {
  int section;  // 0 assets, 1 liabilities, 2 total: the order the report lists them in
  QString account;
  QVariant balance;  // null: beyond the money type
  QString display;
};

}  // namespace

std::shared_ptr<ReportKit::DBWrapper> NetWorth(bool outputOnly, QString& templateText,
                                               const QList<qint64>& accountIds,
                                               const QStringList& dateRanges, const QString& title,
                                               const ReportContext& context, QString* csv) {
  Data::CWDatabase& db = *context.data;
  const QString firstRange = dateRanges.value(0);
  const QDate asOf = QDate::fromString(firstRange.section(u':', 1, 1).trimmed(), Qt::ISODate);
  UI::AccountFigures figures(db, asOf);
  const QString basePrefix = db.GetBaseCurrencyPrefix();
  const QString baseSuffix = db.GetBaseCurrencySuffix();

  std::vector<SheetRow> rows;
  std::optional<Currency> netWorth = Currency();  // nothing: beyond the money type
  if (!accountIds.isEmpty()) {
    QStringList ids;
    for (const qint64 id : accountIds) ids.append(QString::number(id));
    auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Name, Type FROM Accounts WHERE ID IN "
                                              "(%1) ORDER BY UPPER(Name)")
                                   .arg(ids.join(QLatin1Char(','))));
    for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
      const int type = int(rs->Field(QStringLiteral("Type")).IntegerValue());
      const Currency balance = figures.Balance(id, asOf);
      // Holdings counted up to the day, each at its security's current price.
      const std::optional<Currency> holdings =
          type == kInvestment ? Data::GetHoldingsValue(db, id, asOf) : Currency();
      const std::optional<Currency> value = UI::AccountFigures::Sum(balance, holdings);
      const std::optional<Currency> converted = figures.WorthInBaseCurrency(id, balance, holdings);
      if ((type == kInvestment ? value : converted) == Currency()) continue;
      const bool liability =
          type == kCreditCard || (converted && *converted < Currency() && type != kInvestment);
      // A figure beyond the money type has no number to sort or chart by; its text says so.
      rows.push_back({liability ? 1 : 0, rs->Field(QStringLiteral("Name")).StringValue(),
                      converted ? QVariant(converted->toDouble()) : QVariant(),
                      figures.Format(id, value)});
      netWorth = UI::AccountFigures::Sum(netWorth, converted);
    }
  }
  // Sections in their fixed order whatever their names sort as in the user's language.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SheetRow& a, const SheetRow& b) { return a.section < b.section; });
  rows.push_back(
      {2, Strings::kNetWorth(), netWorth ? QVariant(netWorth->toDouble()) : QVariant(),
       netWorth ? UI::FormatAmount(*netWorth, false, context.baseDecimals, basePrefix, baseSuffix)
                : figures.FormatBase(netWorth)});
  {
    StagingTable table(context.staging, QStringLiteral("NetWorth"),
                       {QStringLiteral("Type"), QStringLiteral("Account"),
                        QStringLiteral("Balance"), QStringLiteral("DisplayBalance")});
    const QString sections[] = {Strings::kAssets(), Strings::kLiabilities(), Strings::kTotal()};
    for (const SheetRow& r : rows)
      table.insert({sections[r.section], r.account, r.balance, r.display});
    table.commit();
  }

  TemplatePatch patch;
  patch.replaceEvery(
      QStringLiteral("[with currency symbol]"),
      UI::GetReportFormatString(false, context.baseDecimals, basePrefix, baseSuffix));
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Balance Sheet"),
             title.isEmpty() ? UI::SmartTitleCase(Strings::kBalanceSheet()) : title);
  patch.replace(QStringLiteral("New Text Item"),
                ReportKit::Json::stringContent(UI::SafeShortDate(asOf)));
  AddTextSizePatch(patch, 'B');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::NetWorthReport())), context, outputOnly);
  templateText = h.templateText;
  if (csv) *csv = NetWorthCSV(*context.staging, context.baseDecimals, basePrefix, baseSuffix);
  return h.wrapper;
}

QString NetWorthCSV(Platform::SQLiteDatabase& staging, qint64 baseDecimals,
                    const QString& basePrefix, const QString& baseSuffix) {
  // Staged in the report's order: the sections in their fixed order, accounts by name.
  auto rs = staging.SQLSelect(
      QStringLiteral("SELECT Type, Account, Balance, DisplayBalance FROM NetWorth ORDER BY rowid"));
  if (!rs) {
    throw StagingError(QStringLiteral("The balance sheet's rows could not be read back: %1")
                           .arg(staging.ErrorMessage()));
  }
  const auto base = [&](const std::optional<Currency>& amount) {
    return amount ? UI::FormatAmount(*amount, false, baseDecimals, basePrefix, baseSuffix)
                  : QStringLiteral("> ") + MoneyText::largestAmountText();
  };
  Text::CsvOptions options;
  // The page's columns under the page's headings: each account in its own currency and, under
  // Balance, in the base currency, the figures each section's total adds up.
  QString out = Text::csvLine({QString(), QString(), Strings::kBalance()}, options);
  QString previous;
  bool started = false;
  // A section's sum, nothing once a row or the sum is beyond the money type.
  std::optional<Currency> sum = Currency();
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const QString type = rs->IdxField(1).StringValue();
    if (!started || type != previous) {
      if (started) out += Text::csvLine({QString(), QString(), base(sum)}, options);
      started = true;
      sum = Currency();
      out += Text::csvLine({type, QString(), QString()}, options);
    }
    const std::optional<Currency> balance =
        rs->IdxField(3).IsNull()
            ? std::nullopt
            : std::optional<Currency>(Currency::fromDouble(rs->IdxField(3).DoubleValue()));
    out += Text::csvLine(
        {rs->IdxField(2).StringValue(), rs->IdxField(4).StringValue(), base(balance)}, options);
    sum = balance ? UI::AccountFigures::Sum(sum, *balance) : std::nullopt;
    previous = type;
  }
  return out;
}

}  // namespace Reporting
