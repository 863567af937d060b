// The texts and names of one fill of register rows: the distinct texts of its text columns,
// the names its rows show, and those a fill over lent connections asks for on the calling
// thread. Only the row reader (RegisterRows.cpp) uses them.
#pragma once

#include <sqlite3.h>

#include <QAnyStringView>
#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QString>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/strings/Strings.h"
#include "platform/currency/Currency.h"
#include "platform/format/NumberFormat.h"
#include "platform/text/FlatHash.h"
#include "ui/AmountFormat.h"
#include "ui/NameCaches.h"
#include "ui/register/RegisterRows.h"

namespace Register::FillTexts {

// The names and properties a fill read over lent connections shows, asked of the caches on the
// calling thread once per distinct id, for the parts on other threads to read.
struct Resolved {
  QHash<qint64, QString> payees, categories, accounts, tags;
  QHash<qint64, qint64> decimals;
  QString splits, split2;
  // Of investment rows: action captions and securities.
  QHash<qint64, QString> actions, securities;
};

// A name of `names` asked by id.
struct From {
  const QHash<qint64, QString>& names;
  QString operator()(qint64 id) const { return names.value(id); }
};

// The distinct texts of a fill's text columns by the bytes SQLite gives: a table of hashes
// naming the texts already in the fill's table, so that a text seen before (most are) costs a
// hash and a compare with the text it names, and a new one no copy of its bytes beside it.
class ByteTexts {
 public:
  static constexpr quint32 kNone = std::numeric_limits<quint32>::max();
  // The index in `table` of a text these bytes read as, or kNone; `hash` is theirs, for the
  // add that follows.
  quint32 find(const RowTexts& table, const char* chars, size_t n, quint32& hash) const {
    hash = hashOf(chars, n);
    const QUtf8StringView bytes(chars, qsizetype(n));
    quint32 index = kNone;
    mPlaces.findBy(size_t(hash), [&](const Place& place) {
      if (place.hash != hash || !QAnyStringView::equal(bytes, table.at(place.index)))
        return false;
      index = place.index;
      return true;
    });
    return index;
  }
  // Bytes `find` did not know, made text `index` of the table.
  void add(quint32 hash, quint32 index) { mPlaces.add({hash, index}, {}); }

 private:
  struct Place {
    quint32 hash = 0, index = 0;
    bool operator==(const Place&) const = default;
  };
  struct Empty {};
  struct PlaceHash {
    size_t operator()(const Place& place) const { return size_t(place.hash); }
  };
  // Eight bytes at a time, each step mixed so that texts of one stem spread.
  static quint32 hashOf(const char* chars, size_t n) {
    constexpr quint64 kMix = 0xbf58476d1ce4e5b9ULL;
    quint64 h = 0x9e3779b97f4a7c15ULL ^ n;
    for (; n >= 8; chars += 8, n -= 8) {
      quint64 word;
      std::memcpy(&word, chars, 8);
      h = (h ^ word) * kMix;
      h ^= h >> 31;
    }
    if (n > 0) {
      quint64 word = 0;
      std::memcpy(&word, chars, n);
      h = (h ^ word) * kMix;
      h ^= h >> 31;
    }
    h *= 0x94d049bb133111ebULL;
    return quint32(h ^ (h >> 32));
  }
  Platform::FlatMap<Place, Empty, PlaceHash> mPlaces;
};

// The texts of one fill, each distinct one added once to the table the rows share (numbers,
// memos, tag lists repeat across a register); the names the rows show asked of the shared
// caches once per id and fill.
class TextPool {
 public:
  // Names come from `resolved` when given (read off the main thread), else from the caches.
  explicit TextPool(const Resolved* resolved = nullptr)
      : mTable(new RowTexts), mResolved(resolved) {}
  const QExplicitlySharedDataPointer<RowTexts>& table() const { return mTable; }
  void set(RegisterRow& row, RowText which, quint32 index) const {
    row.setTextIndex(mTable, which, index);
  }

  quint32 payee(qint64 id) {
    return mResolved ? name(mPayees, id, From{mResolved->payees})
                     : name(mPayees, id, UI::GetCachedPayee);
  }
  quint32 category(qint64 id) {
    return mResolved ? name(mCategories, id, From{mResolved->categories})
                     : name(mCategories, id, UI::GetCachedCategory);
  }
  quint32 account(qint64 id) {
    return mResolved ? name(mAccounts, id, From{mResolved->accounts})
                     : name(mAccounts, id, UI::GetCachedAccount);
  }
  qint64 decimals(qint64 id) {
    // The rows of one account mostly come together.
    if (mLastDecimals && mLastDecimals->first == id) return mLastDecimals->second;
    auto it = mDecimals.constFind(id);
    if (it == mDecimals.cend())
      it = mDecimals.insert(
          id, mResolved ? mResolved->decimals.value(id) : UI::GetCachedDecimalPlaces(id));
    mLastDecimals.emplace(id, it.value());
    return it.value();
  }
  const QString& split2() {
    if (!mResolved && mSplit2.isNull()) mSplit2 = Strings::kSplit2();
    return mResolved ? mResolved->split2 : mSplit2;
  }

  // A date column's value of the stepped row: rows read in order come in runs of one date,
  // whose text is read once.
  RowDate date(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return {};
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int n = sqlite3_value_bytes(value);
    if (!chars) return {};
    if (n == mLastDateLength && std::memcmp(chars, mLastDateText, size_t(n)) == 0) return mLastDate;
    mLastDate = StoredDate(chars, n);
    mLastDateLength = n <= int(sizeof mLastDateText) ? n : -1;
    if (mLastDateLength >= 0) std::memcpy(mLastDateText, chars, size_t(n));
    return mLastDate;
  }
  // A text column's value of the stepped row, NULL and empty alike the empty text.
  quint32 text(sqlite3_value* value) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int n = sqlite3_value_bytes(value);
    if (n <= 0 || !chars) return 0;
    quint32 hash = 0;
    const quint32 known = mBytes.find(*mTable, chars, size_t(n), hash);
    if (known != ByteTexts::kNone) return known;
    const QString text = QString::fromUtf8(chars, n);
    // Bytes that read as no text (an invalid sequence dropped) name the empty one.
    if (text.isEmpty()) return 0;
    const quint32 index = mTable->add(text);
    mBytes.add(hash, index);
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
    const quint32 index = shared(QString::number(count) + QLatin1Char(' ') +
                                 (mResolved ? mResolved->splits : Strings::kSplits()));
    mSplits.insert(count, index);
    return index;
  }
  // "Security: 12.0000 @ 34.5600", an investment row's payee, as FormatAmount shows its
  // figures; the separators asked once per pool, not once per figure. A row without a security
  // (a cash deposit or withdrawal) shows its payee, given as a text of this pool, else the
  // figures alone when it has shares: a bare ": " reads as a name left out.
  quint32 investmentPayee(const QString& security, double quantity, double price,
                          quint32 payeeText) {
    if (security.isEmpty() && (payeeText != 0 || quantity == 0)) return payeeText;
    if (!mFigures)
      mFigures.emplace(Figures{UI::AmountMask(true, 4), Platform::currentNumberSymbols()});
    const auto figure = [&](double value) {
      return Platform::formatNumber(Currency::fromDouble(value).toDouble(), mFigures->mask,
                                    mFigures->symbols);
    };
    const QString figures = figure(quantity) + QStringLiteral(" @ ") + figure(price);
    return shared(security.isEmpty() ? figures : security + QStringLiteral(": ") + figures);
  }
  // The names of a row's tags joined, in the database's order.
  quint32 tags(const QList<qint64>& ids) {
    QString joined;
    for (qint64 id : ids) {
      if (!joined.isEmpty()) joined += QStringLiteral(", ");
      joined += mResolved ? mResolved->tags.value(id) : UI::GetCachedTag(id);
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
  ByteTexts mBytes;
  QHash<QString, quint32> mTexts;
  Names mPayees, mCategories, mAccounts;
  QHash<qint64, qint64> mDecimals;
  std::optional<std::pair<qint64, qint64>> mLastDecimals;
  char mLastDateText[32] = {};
  int mLastDateLength = -1;
  RowDate mLastDate;
  QHash<int, quint32> mSplits;
  const Resolved* mResolved;
  QString mSplit2;
  struct Figures {
    QString mask;
    Platform::NumberSymbols symbols;
  };
  std::optional<Figures> mFigures;
};

}  // namespace Register::FillTexts
