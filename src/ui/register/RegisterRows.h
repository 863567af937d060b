// Register rows as values: what one row of an account register stands for (its kind, ids, date,
// signed amounts, status and texts), the builder that reads them from the data file, the
// running balances over the full set of rows, and the texts of the tags that commands use to
// recognise rows ("123", "123;45", "reminder;7"). No widget is involved: the fill into a list
// (RegisterFill.h) writes these rows into cells.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "data/AccountRows.h"
#include "data/Balances.h"
#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Register {

using Platform::Currency;

enum class RowKind : quint8 { Own, Incoming, SplitLine, Projected, BalanceOnly, BlankEntry };
enum class Picture : quint8 { None, Paperclip, DownArrow, Reminder };

// The texts of register rows, each distinct one held once: a row names its texts by index, so
// the rows of one fill share one table and its names (payees, categories, accounts) are held
// once, and shared with the name caches besides. Index 0 is the empty text. Entries are never
// moved or changed once added, so a text read from a row stays valid as long as its table.
class RowTexts : public QSharedData {
 public:
  RowTexts() { mTexts.emplace_back(); }
  const QString& at(quint32 index) const { return mTexts[index]; }
  quint32 add(const QString& text) {
    if (text.isEmpty()) return 0;
    mTexts.push_back(text);
    return quint32(mTexts.size() - 1);
  }
  quint32 size() const { return quint32(mTexts.size()); }

 private:
  std::deque<QString> mTexts;
};

enum class RowText : quint8 { Number, Payee, Category, Tags, Memo, AccountName, Count };

inline const QString kNoRowText;

// A row's date in four bytes: its day number, or none. Every date a data file can hold (years
// 0000 to 9999) fits; a day beyond the range is held as none.
class RowDate {
 public:
  RowDate() = default;
  RowDate(const QDate& date)  // NOLINT: a row's date is set and read as a QDate
      : mDay(date.isValid() && date.toJulianDay() > kNone &&
                     date.toJulianDay() <= std::numeric_limits<qint32>::max()
                 ? qint32(date.toJulianDay())
                 : kNone) {}
  operator QDate() const { return isValid() ? QDate::fromJulianDay(mDay) : QDate(); }
  bool isValid() const { return mDay != kNone; }
  qint64 toJulianDay() const { return QDate(*this).toJulianDay(); }
  friend bool operator==(RowDate a, RowDate b) { return a.mDay == b.mDay; }
  friend bool operator==(RowDate a, const QDate& b) { return QDate(a) == b; }

 private:
  static constexpr qint32 kNone = std::numeric_limits<qint32>::min();
  qint32 mDay = kNone;
};

// The fields are ordered by size, so a register of many rows holds no padding; the values of
// the narrow ones are all a row can take. A long register holds its rows whole, so each byte of
// one is some 48 KB of a 48,000-row register's memory.
struct RegisterRow {
  qint64 transactionId = 0;  // own and incoming rows; the parent of a split line
  union {
    qint64 splitId = 0;  // split lines
    qint64 reminderId;   // projected rows
  };
  qint64 accountId = 0;  // the account the transaction is recorded in
  // One side is filled, both for a row stored with both. The withdrawal is held negated, so that
  // withdrawal + deposit is the row's signed effect on the account.
  Currency withdrawal;
  Currency deposit;
  // Written by the balance walk.
  Currency balance;

  // The greatest index a row names a text of its table by: the indexes are held in 22 bits
  // each. A text further into a table (past four million distinct texts in one fill) goes into
  // a table of the row's own.
  static constexpr quint32 kMostTextIndex = (quint32(1) << 22) - 1;

 private:
  static constexpr int kTextIndexBits = 22;
  QExplicitlySharedDataPointer<RowTexts> mTexts;

 public:
  RowDate date;

 private:
  // The six indexes packed, the first in the lowest bits: four bytes taken from the index's
  // first byte hold it whole.
  quint8 mText[(kTextIndexBits * size_t(RowText::Count) + 7) / 8] = {};
  quint32 packedIndex(RowText which) const {
    const size_t bit = size_t(which) * kTextIndexBits;
    quint8 word[4] = {};
    std::memcpy(word, mText + bit / 8, std::min<size_t>(4, sizeof mText - bit / 8));
    const quint32 w = quint32(word[0]) | quint32(word[1]) << 8 | quint32(word[2]) << 16 |
                      quint32(word[3]) << 24;
    return (w >> (bit % 8)) & kMostTextIndex;
  }
  void setPackedIndex(RowText which, quint32 index) {
    const size_t bit = size_t(which) * kTextIndexBits;
    const size_t n = std::min<size_t>(4, sizeof mText - bit / 8);
    quint8 word[4] = {};
    std::memcpy(word, mText + bit / 8, n);
    quint32 w = quint32(word[0]) | quint32(word[1]) << 8 | quint32(word[2]) << 16 |
                quint32(word[3]) << 24;
    w = (w & ~(kMostTextIndex << (bit % 8))) | (index & kMostTextIndex) << (bit % 8);
    for (size_t k = 0; k < n; ++k) mText[bit / 8 + k] = quint8(w >> (8 * k));
  }

 public:
  qint8 decimals = 2;  // of the amounts' texts
  RowKind kind : 3 = RowKind::Own;
  Picture picture : 2 = Picture::None;
  quint8 status : 2 = 0;  // 0 uncleared, 1 cleared, 2 reconciled
  bool hasWithdrawal : 1 = false;
  bool hasDeposit : 1 = false;
  // An investment row whose side moves no cash shows its amount but adds nothing to the
  // balance; a loan projection carries no amount tag either.
  bool withdrawalMovesCash : 1 = true;
  bool depositMovesCash : 1 = true;
  bool amountTagged : 1 = true;  // false: a loan projection, whose amount cell carries no tag
  bool isSplit : 1 = false;
  bool hasBalance : 1 = false;

  const QString& text(RowText which) const {
    return mTexts ? mTexts->at(packedIndex(which)) : kNoRowText;
  }
  // Where a text is held: its table (null for a row without texts) and its place there. Rows
  // that share a table share its texts, so a sort can read each table's texts once.
  const RowTexts* textTable() const { return mTexts.data(); }
  quint32 textIndex(RowText which) const { return packedIndex(which); }
  const QString& number() const { return text(RowText::Number); }
  const QString& payee() const { return text(RowText::Payee); }
  const QString& category() const { return text(RowText::Category); }
  const QString& tags() const { return text(RowText::Tags); }
  const QString& memo() const { return text(RowText::Memo); }
  const QString& accountName() const { return text(RowText::AccountName); }

  // Sets one text. A table other rows share is left as it is: the row moves to a table of
  // its own texts first.
  void setText(RowText which, const QString& text);
  void setNumber(const QString& t) { setText(RowText::Number, t); }
  void setPayee(const QString& t) { setText(RowText::Payee, t); }
  void setCategory(const QString& t) { setText(RowText::Category, t); }
  void setTags(const QString& t) { setText(RowText::Tags, t); }
  void setMemo(const QString& t) { setText(RowText::Memo, t); }
  void setAccountName(const QString& t) { setText(RowText::AccountName, t); }
  // For a reader that fills one table for many rows: the row names `index` of `texts`. A row
  // that took a table of its own for a text beyond kMostTextIndex keeps it for its other texts.
  void setTextIndex(const QExplicitlySharedDataPointer<RowTexts>& texts, RowText which,
                    quint32 index) {
    if (index <= kMostTextIndex && (mTexts == texts || !mTexts)) {
      if (!mTexts) mTexts = texts;
      setPackedIndex(which, index);
      return;
    }
    const QString text = texts->at(index);
    setText(which, text);
  }

  Currency effect() const { return Data::MovedCash(*this); }
  bool isProjected() const { return kind == RowKind::Projected; }
  // The tag the row is known by: the transaction id as a whole number, "parent;split" for a
  // split line, "reminder;id" for a projected row, none for the balance row.
  QVariant rowTag() const;
  QString rowTagText() const { return rowTag().toString(); }
  // True with `out` when that tag is the whole number, told without making it.
  bool rowTagNumber(qint64& out) const {
    if (kind != RowKind::Own && kind != RowKind::Incoming) return false;
    out = transactionId;
    return true;
  }
};

static_assert(sizeof(void*) != 8 || sizeof(RegisterRow) <= 80, "a register row grew");

// What the fill is asked for; the flags of the register's callers.
struct BuildOptions {
  qint64 accountId = 0;      // 0: every open account
  qint64 txId = -1;          // -1: all transactions
  // With txId -1 and not empty: these transactions only (at most a few thousand).
  std::vector<qint64> txIds;
  // Of txIds, those whose transfers in and whose split lines are read, when known apart
  // (Data::AccountRowsQuery's).
  std::optional<std::vector<qint64>> incomingTxIds, lineTxIds;
  QDate startDate, endDate;  // invalid: no bound
  // The start tested on the dates as stored (Data::AccountRowsQuery::startAsStored).
  bool startAsStored = false;
  bool hideReconciled = false;
  bool hideCleared = false;  // implies hideReconciled
  bool excludeTransfers = false;
  bool includeSubAccounts = false;
  bool forReconcile = false;  // no paperclip
  // Connections to read over at once: -1 as many as help, 0 the main connection alone.
  int connections = -1;
  // The UI caches hold the file's names as they are now (nothing but additions since they were
  // emptied): they are not emptied first.
  bool namesCurrent = false;
  // The rows' tags read (on the main connection; over lent ones always): a measure of the other
  // columns goes without them.
  bool withTags = true;
};

// The account's balances summed from the rows a fill read, by the rules of
// CWDatabase::GetAccountBalances, with the passes' sums behind them. `known` only when the fill
// read every row those passes read: one account (an investment account's by its cash rule, as
// the reader applies it), every date, every status, every transaction; a read of some
// transactions only (BuildOptions.txIds) holds what those rows add (`summed`).
using FillBalances = Data::AccountTally;

// Reads the rows of a register from the data file: the account's own transactions, then (for
// a single account) the transfers and split lines that other transactions send to it. Names
// come from the UI caches, emptied first unless `namesCurrent`. A failing query has been shown and
// raises Data::CWDatabaseException. `balances`, when given, receives the account's balances where
// the rows read tell them.
std::vector<RegisterRow> BuildRegisterRows(Data::CWDatabase& db, const BuildOptions& options,
                                           FillBalances* balances = nullptr);
// How many connections the last fill on this thread read over at once (0: the main one alone).
int LastFillConnections();

// The order the register is sorted by: a column kind and a direction. Ties fall to the
// transaction id, so the order is a strict weak ordering over every kind of row.
enum class SortKey {
  Date,
  Number,
  Payee,
  Category,
  Withdrawal,
  Deposit,
  Cleared,
  Memo,
  Tags,
  Account,
  None
};
// Sorts the rows; projected rows stay one block at the far end (after the recorded rows when
// ascending, before them when descending) in date order.
void SortRows(std::vector<RegisterRow>& rows, SortKey key, bool descending);
// The same order as row numbers (order[i] is the row that goes i-th), the rows left in place.
std::vector<int> SortedOrder(const std::vector<RegisterRow>& rows, SortKey key, bool descending);

// Running balances over the whole sorted set: the newest end shows `balance`, each older row
// that balance less the effects of the rows after it. Projected rows are skipped by this walk
// and continue from `projectedStart` outward in their own block (the account's balance over
// all dates).
void ComputeBalances(std::vector<RegisterRow>& rows, bool descending, Currency balance,
                     Currency projectedStart);
// The same from a balance walked wider than the type (RunningBalance::fromExact): past the
// type's end only the rows beyond it say so.
void ComputeBalances(std::vector<RegisterRow>& rows, bool descending,
                     Platform::RunningBalance balance, Platform::RunningBalance projectedStart);

// The register search: true when some text of the row contains `search` (case ignored; in the
// amount columns with the locale's thousands separators removed on both sides).
bool RowMatchesSearch(const QStringList& cellTexts, const QString& search, int withdrawalColumn,
                      int depositColumn, const QString& thousandsSeparator);

// The same test prepared once for a text and asked cell by cell, so a search over many rows
// makes no copies of their texts.
class RowSearch {
 public:
  RowSearch(const QString& search, int withdrawalColumn, int depositColumn,
            const QString& thousandsSeparator);
  bool empty() const { return mSearch.isEmpty(); }
  bool cellMatches(int column, const QString& text) const;

 private:
  QString mSearch, mBareSearch, mSeparator;
  int mWithdrawal, mDeposit;
};

// The date-range codes of the register, budget and overview settings resolved to their first
// and last day relative to today. kind picks the custom dates of code 3: 3 budget, 4 register,
// 7 overview.
struct DateRange {
  QDateTime first;
  QDateTime last;
};
DateRange ProcessTxRangeSettings(qint64 code, qint64 kind);

// The caption of an investment action code; empty for an unknown code.
QString InvestmentActionName(qint64 code);

// An investment row's payee cell: "Security: 12.0000 @ 34.5600" (`figures` the last part). A
// row without a security (cash moved in or out) shows its payee, else its figures alone when it
// has shares, else nothing: a bare ": " reads as a name left out.
QString InvestmentPayee(const QString& security, const QString& payee, double quantity,
                        const QString& figures);

// A row's signed amounts from its stored columns, seen from the viewed account: `reverse` for
// the receiving side of a transfer or split line, where what left the other account came in
// here. A row with both columns set (another program's, or a damaged one) shows both, and moves
// its deposit less its withdrawal, as the account's balance counts it. For any row with the
// register's amount fields.
template <class Row>
void SetViewedAmounts(Row& row, bool hasWithdrawal, double withdrawal, bool hasDeposit,
                      double deposit, double rate, bool reverse) {
  const auto side = [&](bool depositSide, double stored) {
    const double v = stored * rate;
    if (depositSide != reverse) {
      row.hasDeposit = true;
      row.deposit = Currency::fromDouble(v);
    } else {
      row.hasWithdrawal = true;
      row.withdrawal = Currency::fromDouble(-v);
    }
  };
  if (hasWithdrawal) side(false, withdrawal);
  if (hasDeposit) side(true, deposit);
}


// A date as the data file stores it ("yyyy-mm-dd" at the start, read without the general
// parser), or anything else read the general way; null for text that is no date.
QDate StoredDate(const char* chars, int length);

}  // namespace Register
