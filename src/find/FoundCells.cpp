// The find window's cell source and the width candidates of its columns.
#include "find/FoundCells.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "find/FoundRows.h"
#include "platform/format/DateFormat.h"
#include "platform/text/FlatHash.h"
#include "ui/ColumnMeasure.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomListBox.h"

namespace Find {

namespace {

// The found rows drawn straight from the window's values: a long result writes no cell, and
// only the rows in sight are ever formatted.
class FoundCells : public Platform::ListCellSource {
 public:
  // `list` the list it draws, whose font tells which texts can be its widest. The candidates
  // are chosen newest first, as the search lists the rows.
  FoundCells(const FoundTable& table, const quint64& revision,
             const std::shared_ptr<FoundNames>& names, const CustomListBox& list)
      : mTable(table), mRows(table.values), mRevision(revision), mNames(names), mList(list) {}

  void makeRow(int source, Platform::ListRow& out) const override {
    std::vector<Platform::ListCell>& cells = out.writableCells();
    cells.assign(size_t(Find::kFoundColumns), {});
    for (int c = 0; c < Find::kFoundColumns; ++c) makeCell(source, c, cells[size_t(c)]);
  }
  void makeCell(int source, int column, Platform::ListCell& out) const override {
    out = {};
    if (source < 0 || size_t(source) >= mRows.size()) return;
    const FoundValue& row = mRows[size_t(source)];
    switch (column) {
      case Find::kDateColumn: {
        const QDate date = mTable.date(row);
        out.text = UI::SafeShortDate(date);
        out.tag = UI::SafeSQLDate(date);
        return;
      }
      case Find::kNumberColumn:
        out.text = mTable.number(row);
        return;
      case Find::kPayeeColumn:
        out.text = mTable.payee(row, names());
        // The place of the row's value, for a row whose cells were written one by one.
        out.tag = source;
        return;
      case Find::kCategoryColumn:
        out.text = mTable.category(row, names());
        return;
      case Find::kAmountColumn:
        out.text = mTable.amountText(row);
        if (row.hasAmount) out.tag = Currency::fromCount(mTable.amountCount(row)).toDouble();
        return;
      case Find::kMemoColumn:
        out.text = mTable.memo(row);
        return;
      case Find::kAccountColumn:
        out.text = mTable.account(row, names());
        out.tag = mTable.accountId(row);
        return;
      default:
        return;
    }
  }
  QVariant rowTag(int source) const override {
    return source >= 0 && size_t(source) < mRows.size()
               ? QVariant(mTable.transactionId(mRows[size_t(source)]))
               : QVariant();
  }
  // The names read afresh after a change to the file are a change of every row.
  quint64 revision() const override { return (mRevision << 32) + mNames->generation(); }

  // The values whose cell may be the widest, so a long result is not measured row by row:
  // one of each day's shape (its month, year and count of day digits: in a font whose digits
  // are all as wide, the dates of one shape are as wide; else one of each day), one of each
  // figure pattern (sign, digits before the point, decimals and currency), and one of each text
  // with its length, which the list's measure bounds by its font (a shorter name may be the
  // wider: "Savings:Emergency fund" beside "Healthcare:Prescriptions"); in digits all as wide,
  // texts that differ in their digits alone count as one. Every column's are made in two passes over the values at the first column's
  // asking: a long result is read column by column from memory, which costs more than the
  // looking.
  bool widthCandidates(int column, int from, int to, std::vector<int>& out) const override {
    if (column < 0 || column >= Find::kFoundColumns) return false;
    // The walk asks again for the same rows while the widths are shared out: answered once.
    if (!(mCandidates.made && mCandidates.revision == revision() && mCandidates.from == from &&
          mCandidates.to == to))
      makeCandidates(from, to);
    out = mCandidates.values[size_t(column)];
    return true;
  }
  const std::vector<qsizetype>* candidateLengths(int column) const override {
    if (column < 0 || column >= Find::kFoundColumns || !mCandidates.made ||
        mCandidates.revision != revision() || !mCandidates.measuredLengths[size_t(column)])
      return nullptr;
    return &mCandidates.lengths[size_t(column)];
  }
  bool orderFree(int, quint64& revision) const override {
    revision = this->revision();
    return true;
  }

 private:
  // A day's text is as long as any other of that day; with `byShape` as wide as any other of
  // its month with as many day digits.
  static qint64 dayKey(qint64 julianDay, bool byShape) {
    if (julianDay == FoundValue::kNoDay) return std::numeric_limits<qint64>::min();
    if (!byShape) return julianDay;
    int year = 0, month = 0, day = 0;
    QDate::fromJulianDay(julianDay).getDate(&year, &month, &day);
    return (qint64(year) * 100 + month) * 2 + (day >= 10 ? 1 : 0);
  }
  // The figure's pattern: its digits as shown (rounded to its decimals), sign, decimals and
  // currency, whose prefix and suffix it carries.
  qint64 figureKey(const FoundValue& r, qint64 decimals, qint64 currencyId) const {
    if (!r.hasAmount) return -1;
    const qint64 count = mTable.amountCount(r);
    static constexpr std::array<double, 9> kScale{1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double shown = std::round(std::abs(Currency::fromCount(count).toDouble()) *
                                    kScale[size_t(std::clamp<qint64>(decimals, 0, 8))]);
    // Counted against the powers of ten where they are exact; log10 beyond.
    static constexpr std::array<double, 14> kTens{1e1, 1e2, 1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    qint64 digits = 1;
    if (shown >= kTens.back())
      digits = qint64(std::floor(std::log10(shown))) + 1;
    else
      while (shown >= kTens[size_t(digits - 1)]) ++digits;
    return (((currencyId & 0xFFFFFFFF) * 16 + std::clamp<qint64>(decimals, 0, 15)) * 2 +
            (count < 0 ? 1 : 0)) *
               32 +
           std::min<qint64>(digits, 31);
  }

  // Each key's least rank.
  class FirstRanks {
   public:
    void note(qint64 key, int at) {
      const auto [rank, added] = mRanks.insert(key, at);
      if (!added) *rank = std::min(*rank, at);
    }
    template <typename F>
    void forEach(F&& f) const {
      mRanks.forEach([&](qint64, int at) { f(at); });
    }

   private:
    Platform::FlatMap<qint64, int> mRanks;
  };

  // A short text of Latin-1 characters as one number (its characters and length), so that its
  // shape is told from the others' without hashing a string: none for a longer one.
  static std::optional<quint64> packedShape(const QString& text, bool digitsAsZero) {
    if (text.size() > 7) return std::nullopt;
    quint64 packed = quint64(text.size());
    for (const QChar c : text) {
      char16_t u = c.unicode();
      if (u > 0xFF) return std::nullopt;
      if (digitsAsZero && u >= u'1' && u <= u'9') u = u'0';
      packed = (packed << 8) | u;
    }
    return packed;
  }
  struct Candidates {
    bool made = false;
    quint64 revision = 0;
    int from = 0, to = 0;
    std::array<std::vector<int>, Find::kFoundColumns> values;
    std::array<std::vector<qsizetype>, Find::kFoundColumns> lengths;
    std::array<bool, Find::kFoundColumns> measuredLengths{};
  };

  void makeCandidates(int from, int to) const {
    static constexpr std::array<int, 5> kTexts{Find::kNumberColumn, Find::kPayeeColumn,
                                               Find::kCategoryColumn, Find::kMemoColumn,
                                               Find::kAccountColumn};
    Candidates made;
    made.made = true;
    made.revision = revision();
    made.from = from;
    made.to = to;
    to = std::min(to, int(mRows.size()));
    from = std::max(from, 0);
    const bool tabular = UI::LengthBoundsOf(listFont()).digitsAsWide;
    const bool byShape =
        tabular && !Platform::systemShortDateFormat().contains(QLatin1String("ddd"));
    // The values are walked where they lie (in the order found: reading them newest first
    // would jump through memory at every row); each key keeps its value that comes first
    // newest first, and the candidates are put newest first at the end.
    // Made again once a revision: kept beside a long result it would hold 4 bytes a row.
    const std::vector<quint32> order = NewestFirst(mTable);
    const bool ordered = order.size() == mRows.size();
    std::vector<int> rank;
    if (ordered) {
      rank.resize(mRows.size());
      for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = int(i);
    }
    const auto rankOf = [&](int value) { return ordered ? rank[size_t(value)] : value; };
    const int values = int(mRows.size());
    std::vector<int>& days = made.values[size_t(Find::kDateColumn)];
    std::vector<int>& figures = made.values[size_t(Find::kAmountColumn)];
    FirstRanks firstDay, firstFigure;
    // Each text column's texts of one look (those that differ in their digits alone counting
    // as one where digits are all as wide), by the value that shows each first: the rest have
    // that one's length and characters' kind, so they are left out or kept with it.
    std::array<std::vector<std::pair<int, int>>, kTexts.size()> firsts;  // rank, value
    // A name or text shared by many rows is one key: it answers before its text is read; a
    // short text (a check number, "ATM") is its own shape, and no string is kept.
    std::array<Platform::FlatSet<quint64>, kTexts.size()> seenKeys;
    std::array<Platform::FlatSet<quint64>, kTexts.size()> seenShort;
    std::array<QSet<QString>, kTexts.size()> seenTexts;
    FoundNames& names = *mNames;
    QString scratch;
    // Rows come a day at a time: a day like the last row's is no look-up, its least rank kept
    // aside until the day changes.
    bool inDay = false;
    qint64 lastDay = 0;
    qint64 lastDayKey = 0;
    int lastDayFirst = 0;
    // Rows come an account at a time too: its format is looked up when the account changes.
    qint64 lastAccount = 0;
    qint64 decimals = 2, currencyId = 0;
    bool formatKnown = false;
    for (int value = 0; value < values; ++value) {
      const int at = rankOf(value);
      if (at < from || at >= to) continue;
      const FoundValue& row = mRows[size_t(value)];
      const qint64 rowDay = mTable.day(row);
      if (inDay && rowDay == lastDay) {
        lastDayFirst = std::min(lastDayFirst, at);
      } else {
        if (inDay) firstDay.note(lastDayKey, lastDayFirst);
        inDay = true;
        lastDay = rowDay;
        lastDayKey = dayKey(rowDay, byShape);
        lastDayFirst = at;
      }
      const qint64 account = mTable.accountId(row);
      if (!formatKnown || account != lastAccount) {
        const auto format = mTable.formats.constFind(account);
        decimals = format != mTable.formats.cend() ? format->decimals : 2;
        currencyId = format != mTable.formats.cend() ? format->currencyId : 0;
        lastAccount = account;
        formatKnown = true;
      }
      firstFigure.note(figureKey(row, decimals, currencyId), at);
      for (size_t t = 0; t < kTexts.size(); ++t) {
        if (!seenKeys[t].insert(FoundTextKey(mTable, row, kTexts[t]))) continue;
        const QString text = FoundText(mTable, row, kTexts[t], names);
        if (const std::optional<quint64> packed = packedShape(text, tabular)) {
          if (seenShort[t].insert(*packed)) firsts[t].push_back({at, value});
          continue;
        }
        // In digits all as wide, "Receipt 1042" stands for every receipt number of four digits.
        const QString& shape = tabular ? digitsAsZeros(text, scratch) : text;
        if (seenTexts[t].contains(shape)) continue;
        seenTexts[t].insert(shape);
        firsts[t].push_back({at, value});
      }
    }
    const auto valueAt = [&](int at) { return ordered ? int(order[size_t(at)]) : at; };
    if (inDay) firstDay.note(lastDayKey, lastDayFirst);
    firstDay.forEach([&](int at) { days.push_back(at); });
    firstFigure.forEach([&](int at) { figures.push_back(at); });
    for (std::vector<int>* ranks : {&days, &figures}) {
      std::sort(ranks->begin(), ranks->end());
      for (int& at : *ranks) at = valueAt(at);
    }
    // One of each text, newest first, with their lengths: the list's measure leaves out those
    // its font tells are too short to be the widest.
    for (size_t t = 0; t < kTexts.size(); ++t) {
      std::vector<std::pair<int, int>>& first = firsts[t];
      std::sort(first.begin(), first.end());
      std::vector<int>& out = made.values[size_t(kTexts[t])];
      std::vector<qsizetype>& lengths = made.lengths[size_t(kTexts[t])];
      out.reserve(first.size());
      lengths.reserve(first.size());
      for (const auto& [at, value] : first) {
        out.push_back(value);
        lengths.push_back(FoundText(mTable, mRows[size_t(value)], kTexts[t], names).size());
      }
      made.measuredLengths[size_t(kTexts[t])] = true;
    }
    mCandidates = std::move(made);
  }

  // The font the list draws its cells in.
  QFont listFont() const {
    QFont font = mList.listFont();
    if (mList.HasCustomTextSize && mList.CustomTextSize > 0)
      font.setPointSize(int(mList.CustomTextSize));
    return font;
  }
  // The text with each digit a "0" (in `scratch`), or the text itself when it has none.
  static const QString& digitsAsZeros(const QString& text, QString& scratch) {
    const auto digit = [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); };
    if (std::none_of(text.cbegin(), text.cend(), digit)) return text;
    scratch = text;
    for (QChar& c : scratch)
      if (digit(c)) c = QLatin1Char('0');
    return scratch;
  }
  FoundNames& names() const { return *mNames; }

  const FoundTable& mTable;
  const std::vector<FoundValue>& mRows;
  const quint64& mRevision;
  const std::shared_ptr<FoundNames>& mNames;
  const CustomListBox& mList;
  mutable Candidates mCandidates;
};

}  // namespace

std::unique_ptr<Platform::ListCellSource> FoundCellSource(const FoundTable& table,
                                                          const quint64& revision,
                                                          const std::shared_ptr<FoundNames>& names,
                                                          const CustomListBox& list) {
  return std::make_unique<FoundCells>(table, revision, names, list);
}

quint64 FoundTextKey(const FoundTable& table, const FoundValue& v, int column) {
  // A name's id beside the kind of name it is; a text's place. The id's code stands for it:
  // within one table one code is one id.
  const auto key = [](qint64 code, quint64 kind) { return (quint64(code) << 3) | kind; };
  const bool otherSide =
      v.kind == FoundKind::TransferSide || v.kind == FoundKind::TransferSideSplit;
  switch (column) {
    case kNumberColumn:
      return key(table.numberPlace(v), 4);
    case kMemoColumn:
      return key(table.memoPlace(v), 4);
    case kPayeeColumn:
      return key(table.payeeCode(v), 0);
    case kCategoryColumn:
      if (otherSide) return key(table.recordingCode(v), 1);
      return v.split ? key(0, 3) : key(table.otherCode(v), 2);
    case kAccountColumn:
      return otherSide ? key(table.otherCode(v), 2) : key(table.recordingCode(v), 1);
    default:
      return 0;
  }
}

QString FoundText(const FoundTable& table, const FoundValue& v, int column, FoundNames& names) {
  switch (column) {
    case kNumberColumn:
      return table.number(v);
    case kMemoColumn:
      return table.memo(v);
    case kPayeeColumn:
      return table.payee(v, names);
    case kCategoryColumn:
      return table.category(v, names);
    case kAccountColumn:
      return table.account(v, names);
    default:
      return {};
  }
}

}  // namespace Find
