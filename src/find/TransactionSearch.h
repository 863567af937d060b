// The transaction search behind the find window: a criteria value and an open data file in,
// typed result rows and their total in the base currency out. Four passes: the transactions
// and split lines that match, then the transfers among them as the other account sees them.
// Every value of the criteria reaches SQL as a bound parameter; "%" and "_" typed into the
// payee and memo texts keep their LIKE meaning.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/currency/Currency.h"
#include "platform/text/FlatHash.h"

namespace Data {
class CWDatabase;
}

namespace Find {

using Platform::Currency;

// One criterion per member; an empty optional is a criterion whose check box is off.
struct SearchCriteria {
  struct Amount {
    Currency from;
    std::optional<Currency> to;  // none: the first amount alone is searched
    bool withdrawal = true;      // the type popup: withdrawal or deposit
  };
  struct Payee {
    QString text;           // matched anywhere in the payee's name
    bool blankRow = false;  // the "<Blank>" row: also transactions with payee 0
  };
  struct Category {
    std::optional<qint64> id;  // category, or an account for a transfer; none: nothing selected
    bool blankRow = false;     // the "<Blank>" row: category 0 alone
  };
  struct Dates {
    QDate start;
    QDate end;
  };

  std::optional<qint64> accountId;
  std::optional<Dates> dates;
  std::optional<Amount> amount;
  std::optional<Payee> payee;
  std::optional<Category> category;
  std::optional<QString> number;
  std::optional<QString> memo;
  std::optional<QList<qint64>> tagIds;  // every one of them must be carried
  // 0 uncleared, 1 cleared, 2 reconciled; the inner empty optional: no radio button chosen.
  std::optional<std::optional<int>> status;
};

// Why a search did not start, in the order the criteria are checked.
enum class CriteriaProblem {
  None,
  CategoryBlank,
  PayeeBlank,
  TagsBlank,  // the window then puts the focus into the tag field
  NoStatus,
  EndBeforeStart,  // focus: the end date
  AmountRange,     // focus: the first amount
  NothingChosen,
};
CriteriaProblem checkCriteria(const SearchCriteria& criteria);
// The message the window shows for a problem; empty for None.
QString problemMessage(CriteriaProblem problem);

enum class FoundKind : quint8 {
  Transaction,        // a transaction as recorded
  SplitLine,          // a split line of a transaction not listed itself
  TransferSide,       // a transfer as the account it goes to sees it
  TransferSideSplit,  // a split line that moves money to an account, as that account sees it
};

// What an account writes before and after its amounts: one for every row of the account.
struct AmountAffixes {
  QString prefix;
  QString suffix;
};

struct FoundRow {
  FoundKind kind = FoundKind::Transaction;
  // The seen-from account's decimals for the amount (beside the kind: a search at 300,000
  // transactions holds a third of a million rows).
  int amountDecimals = 2;
  qint64 transactionId = 0;
  qint64 splitId = 0;  // 0 on whole transactions
  // The account the row is seen from: the Account column and the account whose status
  // mark-cleared sets. The transaction's own account on direct rows, the other side on
  // transfer-side rows.
  qint64 accountId = 0;
  qint64 recordingAccountId = 0;  // the transaction's own AccountID
  QDate date;
  // Signed as the seen-from account sees it, in that account's currency; none when the row
  // holds neither a withdrawal nor a deposit.
  std::optional<Currency> amount;
  qint64 currencyId = 0;
  // The row's share of the total, in the base currency.
  double baseAmount = 0;
  QString number;
  QString payee;
  QString category;  // category or other account; "Split" for a transaction with split lines
  QString memo;
  QString account;  // the seen-from account's display name
  // The amount in the seen-from account's format, made when the row is shown: a long result
  // formats none of the rows nobody looks at. Empty without an amount.
  QString amountText() const;
  // The seen-from account's prefix and suffix for the amount, shared by its rows; none
  // without an amount.
  std::shared_ptr<const AmountAffixes> amountAffixes;
};

// What the commands on found rows and a reread of them need of a row: its kind, ids and
// accounts, as FoundRow's, in 40 bytes where a whole row with its names takes five times as
// many (a command on every row of a long result reads each).
struct FoundRowIds {
  FoundKind kind = FoundKind::Transaction;
  qint64 transactionId = 0;
  qint64 splitId = 0;
  qint64 accountId = 0;
  qint64 recordingAccountId = 0;
};
std::vector<FoundRowIds> foundRowIds(const std::vector<FoundRow>& rows);

struct SearchResult {
  CriteriaProblem problem = CriteriaProblem::None;
  std::vector<FoundRow> rows;  // newest first; rows of one day keep the order of the passes
  Currency total;              // in the base currency
};

// Runs one search. A failing query is shown and raised by the data layer's safe wrappers.
SearchResult searchTransactions(Data::CWDatabase& db, const SearchCriteria& criteria);

// The names a found row shows, by id, as the file holds them now: each is read once and read
// again after any change to the file (a payee renamed shows its new name in every found row).
class FoundNames {
 public:
  explicit FoundNames(Data::CWDatabase* db) : mFixed(db) {}
  // From now on the names are read from the file `database` answers, asked each time; while it
  // answers none the names last read stay.
  void follow(std::function<Data::CWDatabase*()> database) { mDatabase = std::move(database); }
  // Forgets every name when the file changed since they were read; answers a count that moves
  // whenever it forgot them. A change by another connection is seen from the event loop's
  // next turn (Platform::LoopTurn), the program's own at once.
  quint64 generation();

  const QString& payee(qint64 id);
  // An account's name with its digits, after its parents'.
  const QString& accountName(qint64 id);
  // A category's full name, or an account's.
  const QString& accountOrCategory(qint64 id);

 private:
  class Cache;
  Data::CWDatabase* database() const { return mDatabase ? mDatabase() : mFixed; }
  Data::CWDatabase* mFixed;
  std::function<Data::CWDatabase*()> mDatabase;
  Data::CWDatabase* mRead = nullptr;  // the file the names were read from
  std::pair<qint64, qint64> mStamp{-2, -2};
  quint64 mAskedTurn = 0;  // the loop's turn when the file was last asked
  quint64 mGeneration = 0;
  std::shared_ptr<Cache> mPayees, mAccounts, mNames;
};

// A found row as a long result keeps it: its ids and figures in 16 bytes (a search over all
// dates of a long file holds hundreds of thousands); its names are looked up in FoundNames when
// it is shown or sorted, its number and memo are places in the table's texts. Its ids, day and
// amount are codes, read through its table (FoundTable::transactionId, FoundTable::day,
// FoundTable::amountCount, ...); a split line's id is kept with its texts (FoundTable::splitId):
// a long result holds few split lines.
struct FoundValue {
  // As FoundTable::setTransaction makes it.
  qint32 transactionCode : 24 = 0;
  // The day's code in two halves, each beside a code of 24 bits (FoundTable::setDay).
  quint32 dayHigh : 8 = 0;
  // Who and where: the place in the table's payee pairs of the row's payee and the place in its
  // account pairs of the transaction's own AccountID and the row's other account, a direct row's
  // category (or account; 0 for none) or the seen-from account of a row seen from the other side
  // of a transfer (FoundTable::payeeId, ::recordingCode, ::otherCode). A long result's rows
  // share a few hundred of each.
  quint32 accounts : 24 = 0;
  quint32 dayLow : 8 = 0;
  // The place in the table's text pairs of its number's and memo's places among the texts; on
  // a split line's row (by its kind), the place in the table's split texts of that place and
  // the split line's id code.
  quint32 texts : 24 = 0;
  FoundKind kind : 2 = FoundKind::Transaction;
  bool hasAmount : 1 = false;
  bool split : 1 = false;  // a direct transaction with split lines: its category reads "Split"
  // Currency's count, when hasAmount; or the place of the amount among the table's wide ones,
  // which also hold the share of the total where it is not the amount's own value.
  qint32 amountCode = 0;

  static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();
};
static_assert(sizeof(FoundValue) <= 16, "a found value grew");

// Whether rows of the kind stand for a split line, whose id their value keeps.
constexpr bool IsSplitKind(FoundKind kind) {
  return kind == FoundKind::SplitLine || kind == FoundKind::TransferSideSplit;
}

// Pairs of codes many values share, each kept once at its place; place 0 is the pair of zeros.
class FoundCodePairs {
 public:
  quint32 place(qint32 first, qint32 second);
  std::pair<qint32, qint32> at(quint32 place) const {
    return place < mPairs.size() ? mPairs[place] : std::pair<qint32, qint32>{0, 0};
  }
  // As FoundTable::doneAdding.
  void doneAdding() {
    mPlaces = {};
    mPairs.shrink_to_fit();
  }

 private:
  std::vector<std::pair<qint32, qint32>> mPairs{{0, 0}};
  // Asked once a row for each kind of pair: a flat map answers it in a probe or two.
  Platform::FlatMap<quint64, quint32> mPlaces;
};

// How an account writes its amounts, shared by every found row seen from it.
struct FoundAccountFormat {
  int decimals = 2;
  std::shared_ptr<const AmountAffixes> affixes;
  double rate = 1.0;  // of the account's currency against the base currency
  qint64 currencyId = 0;
};

// Found rows as a long result keeps them: values, the distinct numbers and memos they show
// (each text once, at its place; place 0 is the empty one) and the formats of their accounts.
struct FoundTable {
  std::vector<FoundValue> values;
  QHash<qint64, FoundAccountFormat> formats;

  // A value's codes: an id or day that fits in 31 bits is its own code; one that does not (a
  // hand-made file's, or the none of a day) is kept in `wide`, its code then -1 - its place.
  qint32 narrow(qint64 value) {
    if (value >= 0 && value <= std::numeric_limits<qint32>::max()) return qint32(value);
    wide.push_back(value);
    return qint32(-qint64(wide.size()));
  }
  qint64 widen(qint32 code) const {
    return code >= 0 ? code : wide[size_t(-(qint64(code) + 1))];
  }
  std::vector<qint64> wide;

  qint64 transactionId(const FoundValue& v) const { return widen(v.transactionCode); }
  // A transaction's id below kOwnTransaction (some 8 million) is its own code; a larger one
  // is kept in `wide`, as narrow keeps it.
  static constexpr qint32 kOwnTransaction = qint32(1) << 23;
  void setTransaction(FoundValue& v, qint64 id) {
    if (id >= 0 && id < kOwnTransaction) {
      v.transactionCode = qint32(id);
      return;
    }
    if (wide.size() >= size_t(kOwnTransaction)) throw std::length_error("too many found rows");
    wide.push_back(id);
    v.transactionCode = qint32(-qint64(wide.size()));
  }
  // The most places a value's pairs can take (FoundValue::accounts, ::texts).
  static constexpr quint32 kPlaces = quint32(1) << 24;

  // An amount's code: a count within ±2^30 is its own code (amounts of up to some 100,000 in
  // a currency's units); a larger one, or one whose share of the total is not its own value,
  // is kept in `wideAmounts`, its code then the least code plus its place.
  void setAmount(FoundValue& v, qint64 count) {
    v.hasAmount = true;
    if (count > -kOwnAmount && count < kOwnAmount) {
      v.amountCode = qint32(count);
      return;
    }
    v.amountCode = wideAmount(count, Currency::fromCount(count).toDouble());
  }
  qint64 amountCount(const FoundValue& v) const {
    if (!v.hasAmount) return 0;
    if (!isWideAmount(v)) return v.amountCode;
    return wideAmounts[wideAmountPlace(v)].count;
  }
  std::optional<Currency> amount(const FoundValue& v) const {
    return v.hasAmount ? std::optional<Currency>(Currency::fromCount(amountCount(v)))
                       : std::nullopt;
  }
  static constexpr qint32 kOwnAmount = qint32(1) << 30;
  struct WideAmount {
    qint64 count;
    double base;  // the share of the total
  };
  std::vector<WideAmount> wideAmounts;
  // The row's share of the total in the base currency.
  double baseAmount(const FoundValue& v) const {
    if (isWideAmount(v)) return wideAmounts[wideAmountPlace(v)].base;
    return v.hasAmount ? Currency::fromCount(v.amountCode).toDouble() : 0.0;
  }
  // Sets it, after the value's amount: most rows' is the amount's own value, which takes no
  // room of its own.
  void setBase(FoundValue& v, double base) {
    if (isWideAmount(v)) {
      wideAmounts[wideAmountPlace(v)].base = base;
      return;
    }
    const double own = v.hasAmount ? Currency::fromCount(v.amountCode).toDouble() : 0.0;
    if (base != own) v.amountCode = wideAmount(amountCount(v), base);
  }

  // The date's Julian day, FoundValue::kNoDay for none: a day up to kWideDays after the
  // table's first day less kDaysBefore (some 90 years before it, 78 after) is its own code as
  // the days since then, none has one of its own, any other is kept once in `wideDays`.
  void setDay(FoundValue& v, qint64 day) {
    quint32 code = kNoDayCode;
    if (day != FoundValue::kNoDay) {
      if (!hasDayBase) {
        hasDayBase = true;
        dayBase = day > std::numeric_limits<qint64>::min() + kDaysBefore ? day - kDaysBefore : day;
      }
      // Counted unsigned: the days since the base, exactly, whatever the two days are.
      const quint64 since = quint64(day) - quint64(dayBase);
      if (day >= dayBase && since < kWideDays) {
        code = quint32(since);
      } else {
        code = kWideDays + wideDayPlace(day);
      }
    }
    v.dayHigh = code >> 8;
    v.dayLow = code & 0xFF;
  }
  qint64 day(const FoundValue& v) const {
    const quint32 code = (quint32(v.dayHigh) << 8) | v.dayLow;
    if (code < kWideDays) return qint64(quint64(dayBase) + code);
    if (code == kNoDayCode) return FoundValue::kNoDay;
    return wideDays[code - kWideDays];
  }
  static constexpr quint32 kNoDayCode = (quint32(1) << 16) - 1;
  // A file's days lie within a few decades: the few outside the own codes' span (a hand-made
  // file's) are each kept once.
  static constexpr quint32 kWideDays = kNoDayCode - 4096;
  static constexpr qint64 kDaysBefore = qint64(1) << 15;
  qint64 dayBase = 0;  // set by the first day
  bool hasDayBase = false;
  std::vector<qint64> wideDays;

  QDate date(const FoundValue& v) const;
  // 0 on rows of whole transactions.
  qint64 splitId(const FoundValue& v) const {
    return IsSplitKind(v.kind) ? widen(splitTexts.at(v.texts).second) : 0;
  }
  qint64 payeeId(const FoundValue& v) const { return widen(payeeCode(v)); }
  qint32 payeeCode(const FoundValue& v) const { return payeePairs.at(v.accounts).second; }
  qint64 recordingAccountId(const FoundValue& v) const { return widen(recordingCode(v)); }
  qint32 recordingCode(const FoundValue& v) const { return accountsOf(v).first; }
  qint32 otherCode(const FoundValue& v) const { return accountsOf(v).second; }
  void setAccounts(FoundValue& v, qint32 payee, qint32 recording, qint32 other) {
    v.accounts = within(payeePairs.place(qint32(accountPairs.place(recording, other)), payee));
  }
  static quint32 within(quint32 place) {
    if (place >= kPlaces) throw std::length_error("too many found rows");
    return place;
  }
  FoundCodePairs accountPairs;
  // Each the place of an account pair and a payee's code.
  FoundCodePairs payeePairs;
  // As FoundRow's: the account the row is seen from.
  qint64 accountId(const FoundValue& v) const;
  // A direct row's category (or account), 0 for none and on rows seen from the other side.
  qint64 categoryId(const FoundValue& v) const;

  QString number(const FoundValue& v) const { return text(numberPlace(v)); }
  QString memo(const FoundValue& v) const { return text(memoPlace(v)); }
  // The places of the value's number and memo among the texts.
  quint32 numberPlace(const FoundValue& v) const {
    return quint32(textPairs.at(textsPlace(v)).first);
  }
  quint32 memoPlace(const FoundValue& v) const {
    return quint32(textPairs.at(textsPlace(v)).second);
  }
  // Sets the value's number and memo places and, on a split line's row (its kind set first),
  // its split line's id.
  void setTexts(FoundValue& v, quint32 number, quint32 memo, qint64 splitId = 0) {
    const quint32 texts = textPairs.place(qint32(number), qint32(memo));
    v.texts = within(IsSplitKind(v.kind) ? splitTexts.place(qint32(texts), narrow(splitId)) : texts);
  }
  FoundCodePairs textPairs;
  // A split line's row: its texts' place among textPairs and its split line's id code.
  FoundCodePairs splitTexts;
  QString payee(const FoundValue& v, FoundNames& names) const;
  QString category(const FoundValue& v, FoundNames& names) const;
  QString account(const FoundValue& v, FoundNames& names) const;
  // The amount in its account's format; empty without one.
  QString amountText(const FoundValue& v) const;
  FoundRowIds ids(const FoundValue& v) const {
    return {v.kind, transactionId(v), splitId(v), accountId(v), recordingAccountId(v)};
  }
  // The value as a whole row, its names as `names` reads them now.
  FoundRow row(const FoundValue& v, FoundNames& names) const;
  // Puts `from`'s value `at` in place `to` (appended when `to` is the count of values), its
  // texts and format made this table's.
  void put(size_t to, const FoundTable& from, size_t at);
  // The text at a place, and the place of a text, added when new.
  QString text(quint32 place) const;
  quint32 textPlace(const QString& text);
  // Forgets what finds a text's place, once no text is to be added for a while (it is made
  // again when one is), and gives back the room kept for more texts.
  void doneAdding() {
    mPlaces = {};
    mWideDayPlaces = {};
    mChars.squeeze();
    mEnds.shrink_to_fit();
    wide.shrink_to_fit();
    wideAmounts.shrink_to_fit();
    wideDays.shrink_to_fit();
    accountPairs.doneAdding();
    payeePairs.doneAdding();
    textPairs.doneAdding();
    splitTexts.doneAdding();
  }

 private:
  std::pair<qint32, qint32> accountsOf(const FoundValue& v) const {
    return accountPairs.at(quint32(payeePairs.at(v.accounts).first));
  }
  quint32 wideDayPlace(qint64 day) {
    if (mWideDayPlaces.empty())
      for (quint32 i = 0; i < wideDays.size(); ++i) mWideDayPlaces.add(quint64(wideDays[i]), i);
    if (const quint32* known = mWideDayPlaces.find(quint64(day))) return *known;
    if (wideDays.size() >= size_t(kNoDayCode - kWideDays))
      throw std::length_error("too many found rows");
    mWideDayPlaces.add(quint64(day), quint32(wideDays.size()));
    wideDays.push_back(day);
    return quint32(wideDays.size() - 1);
  }
  Platform::FlatMap<quint64, quint32> mWideDayPlaces;
  bool isWideAmount(const FoundValue& v) const { return v.amountCode <= -kOwnAmount; }
  size_t wideAmountPlace(const FoundValue& v) const {
    return size_t(qint64(v.amountCode) - std::numeric_limits<qint32>::min());
  }
  qint32 wideAmount(qint64 count, double base) {
    if (wideAmounts.size() >= size_t(kOwnAmount)) throw std::length_error("too many found rows");
    wideAmounts.push_back({count, base});
    return qint32(std::numeric_limits<qint32>::min() + qint64(wideAmounts.size() - 1));
  }
  quint32 textsPlace(const FoundValue& v) const {
    return IsSplitKind(v.kind) ? quint32(splitTexts.at(v.texts).first) : v.texts;
  }
  // The texts end to end: a long result shows tens of thousands, mostly a few characters long,
  // and a string of its own for each would take several times their characters.
  QString mChars;
  std::vector<qsizetype> mEnds{0};  // where the text at each place ends in mChars
  QHash<QString, quint32> mPlaces;
};

// The places of a table's values newest first, stably: rows of one day in the order they were
// found, an invalid date last. The order a search's rows are listed in, made again from the
// table, so a long result need not keep it beside its rows.
std::vector<quint32> NewestFirst(const FoundTable& table);

// The same search with its rows where they were found, each written once: a long result is
// not moved into its order.
struct FoundSearch {
  CriteriaProblem problem = CriteriaProblem::None;
  FoundTable table;                  // the values in the order the passes found them
  std::vector<quint32> newestFirst;  // the places of the values in SearchResult's order
  Currency total;                    // in the base currency, as SearchResult's
  // The names the search read, to be read again after a change.
  std::shared_ptr<FoundNames> names;
};
FoundSearch searchTransactionsAsFound(Data::CWDatabase& db, const SearchCriteria& criteria);
// The rows put in their order.
SearchResult inOrder(FoundSearch&& found);

// The rows again as the file holds them now, each read by its kind, into `table`: `at[i]`
// the place of row i's value, -1 for a row whose transaction is gone. A split line or transfer
// side that is gone comes back as its transaction's own row.
struct FoundReread {
  FoundTable table;
  std::vector<int> at;
};
FoundReread rereadFound(Data::CWDatabase& db, const std::vector<FoundRow>& rows);
FoundReread rereadFound(Data::CWDatabase& db, const std::vector<FoundRowIds>& rows);

// The rows again as the file holds them now, each read by its kind. A split line or transfer
// side that is gone comes back as its transaction's own row; a row whose transaction is gone
// comes back as nothing.
std::vector<std::optional<FoundRow>> rereadFoundRows(Data::CWDatabase& db,
                                                     const std::vector<FoundRow>& rows);

// The total of rows in the base currency: a search's, and the same rows' again after a change.
Currency foundTotal(const std::vector<FoundRow>& rows);

// "Total: " and the total in the base currency's format.
QString totalText(Data::CWDatabase& db, Currency total, qint64 baseDecimals);

}  // namespace Find
