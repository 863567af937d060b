#include "reports/CashFlowDetailReport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/CWDatabase.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Threads.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/CashFlow.h"
#include "reports/ReportTemplates.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/NameCaches.h"

namespace Reporting {

using Platform::Currency;

namespace {

const QStringList& detailColumns() {
  static const QStringList columns = {
      QStringLiteral("DateValue"),   QStringLiteral("DateDisplay"),
      QStringLiteral("Type"),        QStringLiteral("CategorySort"),
      QStringLiteral("Category"),    QStringLiteral("SubCategory"),
      QStringLiteral("Income"),      QStringLiteral("Expense"),
      QStringLiteral("Amount"),      QStringLiteral("Payee"),
      QStringLiteral("Memo"),        QStringLiteral("TransactionID"),
      QStringLiteral("AccountName"), QStringLiteral("CheckNumber")};
  return columns;
}

}  // namespace

QString DetailPeriod(const QStringList& dateRanges) {
  QString start, end;
  for (const QString& range : dateRanges) {
    const QString from = range.section(u':', 0, 0), to = range.section(u':', 1);
    if (start.isEmpty() || from < start) start = from;
    if (end.isEmpty() || to > end) end = to;
  }
  return dateRanges.isEmpty() ? QString() : start + u':' + end;
}

namespace {

// The engine's query behind the request: its filters over the whole period, with each row's
// transaction facts.
CashFlowQuery detailQuery(const SummaryRequest& request, const QString& period) {
  CashFlowQuery query;
  if (!query.setRange(period))
    throw Platform::RuntimeException(QStringLiteral("The report has no date range."));
  query.subtotal = request.subtotal;
  query.accounts = request.accounts;
  query.payees = request.payees;
  query.categories = request.categories;
  query.taxRelated = request.taxRelated;
  query.tagIds = request.tagIds;
  query.withTransactionFacts = true;
  // As the summary: money moved between two accounts of the report is neither.
  query.leaveOutInnerTransfers = true;
  return query;
}

// One side of a key that has both: its entries alone, so the list adds up to the row.
void keepSide(CashFlowResult& flow, EntrySide side) {
  if (side == EntrySide::Both) return;
  const bool expense = side == EntrySide::Expense;
  std::erase_if(flow.details, [expense](const CashFlowDetail& d) { return d.expense != expense; });
  (expense ? flow.income : flow.expense) = Currency();
}

// A stored date: its rank among the details' dates and its short date, made once.
struct Day {
  int rank = 0;
  bool text = true;
  QString stored, shown;
};

// Each distinct stored date once, and the day of each detail. Rows then sort by whole numbers
// (formatting a date is most of a row's cost).
struct Days {
  std::vector<Day> days;
  std::vector<int> ofDetail;
};

Days daysOf(const std::vector<CashFlowDetail>& details) {
  Days out;
  QHash<QString, int> dayOf;
  out.ofDetail.reserve(details.size());
  const QString* lastDate = nullptr;
  for (const CashFlowDetail& d : details) {
    // The engine shares a date's text between rows that follow each other.
    if (lastDate && lastDate->constData() == d.date.constData() &&
        lastDate->size() == d.date.size() && !d.date.isEmpty()) {
      out.ofDetail.push_back(out.ofDetail.back());
      continue;
    }
    lastDate = &d.date;
    auto it = dayOf.constFind(d.date);
    if (it == dayOf.constEnd()) {
      it = dayOf.insert(d.date, int(out.days.size()));
      out.days.push_back({0, d.textDate, d.date, QString()});
    }
    out.ofDetail.push_back(*it);
  }
  std::vector<int> order(out.days.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  // A date stored as a number sorts before every text, numbers by value.
  std::sort(order.begin(), order.end(), [&](int x, int y) {
    const Day &a = out.days[size_t(x)], &b = out.days[size_t(y)];
    if (a.text != b.text) return b.text;
    if (!a.text) return a.stored.toDouble() < b.stored.toDouble();
    return a.stored.compare(b.stored) < 0;
  });
  for (size_t i = 0; i < order.size(); ++i) out.days[size_t(order[i])].rank = int(i);
  return out;
}

void setShortDate(Day& d) {
  if (!d.shown.isNull()) return;
  const QDate date = QDate::fromString(d.stored.left(10), Qt::ISODate);
  d.shown = date.isValid() ? UI::SafeShortDate(date) : d.stored;
}

// A detail with its key's place among the engine's keys and its day's rank.
struct Entry {
  int key, day;
  CashFlowDetail* d;
};

// Each key's records, the keys in the engine's order, each key's transactions in date order
// (then id, as ORDER BY TransactionDate, ID gives them) and each transaction's records in the
// engine's order: one stable sort.
std::vector<Entry> orderedEntries(CashFlowResult& flow, const Days& days) {
  QHash<qint64, int> keyIndex;
  keyIndex.reserve(qsizetype(flow.keys.size()));
  for (const qint64 key : flow.keys) keyIndex.insert(key, int(keyIndex.size()));
  std::vector<Entry> entries;
  entries.reserve(flow.details.size());
  for (size_t i = 0; i < flow.details.size(); ++i) {
    CashFlowDetail& d = flow.details[i];
    entries.push_back({keyIndex.value(d.key), days.days[size_t(days.ofDetail[i])].rank, &d});
  }
  // Counted into buckets by day, then by key (both keep the order they met), then each run of
  // one key and day put in transaction order: a stable sort by key, day and transaction without
  // comparing the whole list.
  std::vector<Entry> byDay(entries.size());
  const auto countInto = [](const std::vector<Entry>& from, std::vector<Entry>& to, size_t buckets,
                            auto bucketOf) {
    std::vector<size_t> start(buckets + 1, 0);
    for (const Entry& e : from) ++start[size_t(bucketOf(e)) + 1];
    for (size_t b = 1; b <= buckets; ++b) start[b] += start[b - 1];
    for (const Entry& e : from) to[start[size_t(bucketOf(e))]++] = e;
  };
  countInto(entries, byDay, days.days.size(), [](const Entry& e) { return e.day; });
  countInto(byDay, entries, flow.keys.size(), [](const Entry& e) { return e.key; });
  const auto byTransaction = [](const Entry& x, const Entry& y) {
    return x.d->transactionId < y.d->transactionId;
  };
  for (size_t i = 0; i < entries.size();) {
    size_t j = i + 1;
    while (j < entries.size() && entries[j].key == entries[i].key &&
           entries[j].day == entries[i].day)
      ++j;
    if (j - i > 1 && !std::is_sorted(entries.begin() + qsizetype(i), entries.begin() + qsizetype(j),
                                     byTransaction))
      std::stable_sort(entries.begin() + qsizetype(i), entries.begin() + qsizetype(j),
                       byTransaction);
    i = j;
  }
  return entries;
}

// What a key's rows show: its type column, category and sub-category.
struct Group {
  QString type, category, sub;
  // No category (key 0) and a transfer's other account have no kind of their own: each entry
  // stands under the side the engine counted it on, as the summary's rows and the totals have
  // it, its deposits under this type.
  bool bySide = false;
  QString incomeType;
};

// Each key's group texts, in the engine's order of the keys; false when the caller gave up
// meanwhile.
bool nameGroups(const std::vector<qint64>& keys, int subtotal, EntrySide side,
                const std::function<bool()>& cancelled, std::vector<Group>& groups) {
  const QString expenseLabel = Strings::kExpense();
  const QString incomeLabel = u' ' + Strings::kIncome();
  groups.resize(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    if (cancelled && cancelled()) break;
    const qint64 key = keys[k];
    const QString name =
        subtotal == kCashFlowByPayee ? UI::GetCachedPayee(key) : UI::GetCachedCategory(key);
    Group& g = groups[k];
    switch (subtotal) {
      case kCashFlowByParent: {
        const QStringList parts = name.split(u':');
        g.category = parts.first();
        g.sub = parts.last();
        g.type = UI::GetCachedCategoryExpense(UI::GetCachedUltimateParentID(key)) ? expenseLabel
                                                                                  : incomeLabel;
        break;
      }
      case kCashFlowByPayee:
        g.category = g.sub = name;
        g.type = QStringLiteral(" ");
        break;
      default:
        g.category = g.sub = name;
        g.type = UI::GetCachedCategoryExpense(key) ? expenseLabel : incomeLabel;
        break;
    }
    if (subtotal != kCashFlowByPayee && (key == 0 || UI::GetCachedIsAccountID(key))) {
      g.bySide = true;
      g.type = expenseLabel;
      g.incomeType = incomeLabel;
    }
    // One side's entries stand under that side, as on the row they were opened from.
    if (side != EntrySide::Both && subtotal != kCashFlowByPayee)
      g.type = side == EntrySide::Expense ? expenseLabel : incomeLabel;
  }
  return !(cancelled && cancelled());
}

// The texts the rows share: the groups', the names by id and each day's two dates.
struct Texts {
  std::vector<Group> groups;
  QHash<qint64, QString> payees, accounts, tags;
  std::vector<QString> stored, shown;  // per day
};

// The payee (by payee: the transaction's category), account and tag names the details show, each
// asked once.
void nameIds(const std::vector<CashFlowDetail>& details, int subtotal, Texts& texts) {
  // The records come mostly account by account: an id like the one before is known already.
  qint64 lastPayee = 0, lastAccount = 0;
  bool anyBefore = false;
  for (const CashFlowDetail& d : details) {
    const qint64 payeeId = subtotal == kCashFlowByPayee ? d.transactionCategory : d.payee;
    if ((!anyBefore || payeeId != lastPayee) && !texts.payees.contains(payeeId))
      texts.payees.insert(payeeId, subtotal == kCashFlowByPayee ? UI::GetCachedCategory(payeeId)
                                                                : UI::GetCachedPayee(payeeId));
    if ((!anyBefore || d.account != lastAccount) && !texts.accounts.contains(d.account))
      texts.accounts.insert(d.account, UI::GetCachedAccount(d.account));
    lastPayee = payeeId;
    lastAccount = d.account;
    anyBefore = true;
    if (subtotal == kCashFlowByTag && !texts.tags.contains(d.tagId))
      texts.tags.insert(d.tagId, UI::GetCachedTag(d.tagId));
  }
}

// A copy of the texts with data of its own: each helper thread makes its rows from its own, so
// the threads do not count references to the same texts.
Texts copyOf(const Texts& t) {
  const auto own = [](const QString& s) {
    return s.isNull() ? QString() : QString(s.constData(), s.size());
  };
  const auto ownHash = [&](const QHash<qint64, QString>& h) {
    QHash<qint64, QString> out;
    out.reserve(h.size());
    for (auto it = h.constBegin(); it != h.constEnd(); ++it) out.insert(it.key(), own(*it));
    return out;
  };
  Texts out;
  out.groups.reserve(t.groups.size());
  for (const Group& g : t.groups)
    out.groups.push_back({own(g.type), own(g.category), own(g.sub), g.bySide, own(g.incomeType)});
  out.payees = ownHash(t.payees);
  out.accounts = ownHash(t.accounts);
  out.tags = ownHash(t.tags);
  for (const QString& d : t.stored) out.stored.push_back(own(d));
  for (const QString& d : t.shown) out.shown.push_back(own(d));
  return out;
}

// The rows of entries [from, to) in `rows`, each at the entry's place, from the texts alone;
// each record's own texts move to its row.
void makeRows(const Texts& t, const std::vector<Entry>& entries, const CashFlowDetail* details,
              const std::vector<int>& dayOfDetail, int subtotal, std::vector<DetailRow>& rows,
              size_t from, size_t to) {
  qint64 shownTransaction = 0;
  const QString *payee = nullptr, *account = nullptr, *dateValue = nullptr, *dateDisplay = nullptr;
  QString idText;
  for (size_t i = from; i < to; ++i) {
    const Entry& e = entries[i];
    CashFlowDetail& d = *e.d;
    const Group& g = t.groups[size_t(e.key)];
    // The rows of one transaction share their texts.
    if (i == from || d.transactionId != shownTransaction || shownTransaction == 0) {
      shownTransaction = d.transactionId;
      payee = &*t.payees.constFind(subtotal == kCashFlowByPayee ? d.transactionCategory : d.payee);
      account = &*t.accounts.constFind(d.account);
      idText = QString::number(d.transactionId);
      const size_t day = size_t(dayOfDetail[size_t(e.d - details)]);
      dateValue = &t.stored[day];
      dateDisplay = &t.shown[day];
    }
    // Each split line on its own row.
    DetailRow& row = rows[i];
    row.dateValue = *dateValue;
    row.dateDisplay = *dateDisplay;
    row.type = subtotal == kCashFlowByTag ? *t.tags.constFind(d.tagId)
               : g.bySide && !d.expense   ? g.incomeType
                                          : g.type;
    row.categorySort = g.category;
    row.category = g.category;
    row.subCategory = g.sub;
    // The engine's classification: an incoming transfer is income, as in its totals.
    (d.expense ? row.expense : row.income) = d.amount.toDouble();
    row.amount = d.amount.toDouble();
    row.payee = *payee;
    row.memo = std::move(d.memo);
    row.transactionId = idText;
    row.accountName = *account;
    row.checkNumber = std::move(d.number);
  }
}

// By category or parent the income and expense totals after the rows.
void addTotalRows(DetailRows& out, int subtotal) {
  if (subtotal != kCashFlowByCategory && subtotal != kCashFlowByParent) return;
  for (const bool income : {true, false}) {
    DetailRow row;
    row.type = Strings::kSummary();
    row.categorySort = DetailSummarySortKey();
    row.category = Strings::kTotal();
    row.subCategory = income ? u' ' + Strings::kTotalIncome() : Strings::kTotalExpense();
    row.amount = (income ? out.income : out.expense).toDouble();
    out.rows.push_back(std::move(row));
  }
}

}  // namespace

DetailRows CashFlowDetailRows(Data::CWDatabase& db, const SummaryRequest& request,
                              const std::function<bool()>& cancelled) {
  UI::CacheDatabaseScope scope(db);
  DetailRows out;
  out.period = DetailPeriod(request.dateRanges);
  CashFlowResult flow = DetermineCashFlow(db, detailQuery(request, out.period));
  RefuseBeyondMoney(flow);
  keepSide(flow, request.side);
  out.income = flow.income;
  out.expense = flow.expense;
  // A long list is made ready on a helper while the records are ordered and named: touching
  // its memory the first time is a good part of its cost.
  const size_t count = flow.details.size();
  const auto sizeRows = [&out, count] {
    out.rows.reserve(count + 2);  // the totals too
    out.rows.resize(count);
  };
  const int subtotal = request.subtotal;
  Days days;
  std::vector<Entry> entries;
  Texts texts;
  bool givenUp = false;
  // Every name and date text once, on this thread (the caches may ask the file): the rows are
  // then made from them alone, a part of the list per thread.
  const auto orderAndName = [&] {
    days = daysOf(flow.details);
    entries = orderedEntries(flow, days);
    if (!nameGroups(flow.keys, subtotal, request.side, cancelled, texts.groups)) {
      givenUp = true;
      return;
    }
    nameIds(flow.details, subtotal, texts);
    for (Day& day : days.days) setShortDate(day);
  };
  const std::size_t parts = Platform::SliceCount(count) > 1 ? 2 : 1;
  Platform::RunParts(parts, [&](std::size_t part) { part == 0 ? orderAndName() : sizeRows(); });
  if (givenUp) {
    out.rows = {};  // given up: no rows, as before they were made
    return out;
  }
  if (parts == 1) sizeRows();
  for (Day& day : days.days) {
    texts.stored.push_back(day.stored);
    texts.shown.push_back(day.shown);
  }
  // A long list is made on several threads, each its own part of the rows.
  Platform::RunSlices(entries.size(), [&](size_t k, size_t first, size_t last) {
    if (k == 0)
      return makeRows(texts, entries, flow.details.data(), days.ofDetail, subtotal, out.rows, first,
                      last);
    const Texts own = copyOf(texts);
    makeRows(own, entries, flow.details.data(), days.ofDetail, subtotal, out.rows, first, last);
  });
  addTotalRows(out, subtotal);
  return out;
}

QString PatchDetailTemplate(const QString& templateText, int subtotal, const QString& period,
                            const QString& title, qint64 baseDecimals, const QString& basePrefix,
                            const QString& baseSuffix, bool dark) {
  ReportKit::TemplatePatch patch;
  patch.replaceEvery(QStringLiteral("[no currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals));
  patch.replaceEvery(QStringLiteral("[with currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals, basePrefix, baseSuffix));
  AddColourPatch(patch, dark);
  // By payee the payee and category columns change places: the groups are payees.
  const QString payeeCaption =
      subtotal == kCashFlowByPayee ? Strings::kCategory() : Strings::kPayee();
  const QString categoryCaption =
      subtotal == kCashFlowByPayee ? Strings::kPayee() : Strings::kCategory();
  patch.caption(QStringLiteral("Category"), categoryCaption);
  patch.caption(QStringLiteral("Date"), Strings::kDate());
  patch.caption(QStringLiteral("Payee"), payeeCaption);
  patch.caption(QStringLiteral("Memo"), Strings::kMemo());
  patch.caption(QStringLiteral("Account"), Strings::kAccount());
  patch.caption(QStringLiteral("Amount"), Strings::kAmount());
  const QString to = u' ' + Strings::kTo() + u' ';
  const QDate start = QDate::fromString(period.section(u':', 0, 0), Qt::ISODate);
  const QDate end = QDate::fromString(period.section(u':', 1), Qt::ISODate);
  if (start.isValid() && end.isValid())
    patch.replace(
        QStringLiteral("New Text Item"),
        ReportKit::Json::stringContent(UI::SafeShortDate(start) + to + UI::SafeShortDate(end)));
  patch.caption(QStringLiteral("Income vs. Expense Detail"), title);
  AddTextSizePatch(patch, 'D');
  return patch.apply(templateText);
}

void HideDetailBands(QJsonObject& root, int subtotal) {
  if (subtotal == kCashFlowByParent) return;
  ReportKit::Json::setItemMember(root, QStringLiteral("1"),
                                 QStringLiteral("CashFlowDetail.Category1"),
                                 QStringLiteral("visible"), QStringLiteral("false"));
}

namespace {

// The CSV text of the detail's transaction rows in their order.
class DetailCsvWriter {
 public:
  DetailCsvWriter(int subtotal, qint64 decimals) : mSubtotal(subtotal), mDecimals(decimals) {
    mHeading.quoteAll = false;
    QStringList head;
    switch (subtotal) {
      case kCashFlowByParent:
        head << Strings::kCategory() << Strings::kSubcategory() << Strings::kDate()
             << Strings::kPayee();
        break;
      case kCashFlowByPayee:
        head << Strings::kPayee() << Strings::kDate() << Strings::kCategory();
        break;
      case kCashFlowByTag:
        head << Strings::kTag() << Strings::kCategory() << Strings::kDate() << Strings::kPayee();
        break;
      default:
        head << Strings::kCategory() << Strings::kDate() << Strings::kPayee();
        break;
    }
    head << Strings::kMemo() << Strings::kAccount() << QStringLiteral("#") << Strings::kAmount();
    mOut = Text::csvLine(head, mHeading);
  }

  void add(const QString& type, const QString& category, const QString& subCategory,
           const QString& dateDisplay, const QString& payee, const QString& memo,
           const QString& account, const QString& checkNumber, double amount) {
    group(category, amount);
    // The line as Text::csvLine writes it, without a list and a text per cell.
    mOut.reserve(mOut.size() + 160);
    if (mSubtotal == kCashFlowByTag) {
      cell(type);
      mOut += u',';
    }
    cell(category);
    if (mSubtotal == kCashFlowByParent) {
      mOut += u',';
      cell(subCategory);
    }
    for (const QString* text : {&dateDisplay, &payee, &memo, &account, &checkNumber}) {
      mOut += u',';
      cell(*text);
    }
    mOut += u',';
    const QString number = ShownPlainNumber(amount, mDecimals);
    // A plain signed number is a value to a spreadsheet, never a formula: quoted as it is.
    if (isPlainNumber(number))
      quoted(number);
    else
      mOut += Text::csvCell(number);
    mOut += u'\n';
  }

  // A line made by Text::csvLine from the cells of the staged table.
  void addLine(const QString& category, double amount, const QStringList& cells) {
    group(category, amount);
    mOut += Text::csvLine(cells);
  }

  QString finish() {
    if (mInGroup) mOut += subtotalLine();
    return std::move(mOut);
  }

 private:
  QString subtotalLine() const {
    return QStringLiteral(",,,,,,") + Text::csvCell(Strings::kSubtotal(), mHeading) + u',' +
           Text::csvQuote(CsvTotalText(mSum, mDecimals)) + u'\n';
  }
  // By parent category a subtotal line closes each group.
  void group(const QString& category, double amount) {
    if (mSubtotal != kCashFlowByParent) return;
    if (mInGroup && category != mGroup) {
      mOut += subtotalLine();
      mSum = Currency();
    }
    mInGroup = true;
    mGroup = category;
    mSum = Currency::saturatingAdd(mSum, Currency::fromDouble(amount));
  }
  static bool isPlainNumber(const QString& s) {
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    if (i >= s.size()) return false;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
      const QChar c = s[i];
      if (c >= u'0' && c <= u'9') {
        digits = true;
      } else if (c == u'.' && digits && !point) {
        point = true;
      } else {
        return false;
      }
    }
    return digits;
  }
  void quoted(const QString& text) {
    mOut += u'"';
    if (text.contains(u'"')) {
      for (const QChar c : text) {
        if (c == u'"') mOut += u'"';
        mOut += c;
      }
    } else {
      mOut += text;
    }
    mOut += u'"';
  }
  // Text::csvCell with its default options: a cell that could start a formula goes through it.
  void cell(const QString& text) {
    if (!text.isEmpty()) {
      const QChar first = text.front();
      if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
          first == u'\r') {
        mOut += Text::csvCell(text);
        return;
      }
    }
    quoted(text);
  }
  int mSubtotal;
  qint64 mDecimals;  // the base currency's, as the report shows each amount
  Text::CsvOptions mHeading;
  QString mOut, mGroup;
  bool mInGroup = false;
  Currency mSum;
};

// Two texts in the order the staging database sorts them: by code point (its UTF-8 bytes),
// with ASCII letters alone folded when upper() is asked for, as its built-in upper() does.
int compareStored(QStringView a, QStringView b, bool upper) {
  // Rows of one group share their texts.
  if (a.data() == b.data() && a.size() == b.size()) return 0;
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (upper) {
      if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
      if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
    }
    if (x == y) continue;
    // Surrogates (characters above U+FFFF) come after U+E000...U+FFFF in code point order.
    const auto fix = [](char16_t c) {
      return c >= 0xD800 ? (c >= 0xE000 ? int(c) - 0x800 : int(c) + 0x2000) : int(c);
    };
    return fix(x) < fix(y) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The rows as a stable sort by upper-cased type, group and subgroup, then DateValue puts them,
// as the staging database sorts. Rows come in runs that share these texts, mostly by date
// already: the runs are sorted, and only the rows of a run or of runs alike sorted again.
std::vector<const DetailRow*> templateOrder(const std::vector<DetailRow>& rows) {
  const auto sameGroup = [](const DetailRow& a, const DetailRow& b) {
    return a.type == b.type && a.categorySort == b.categorySort && a.subCategory == b.subCategory;
  };
  const auto groupLess = [](const DetailRow& a, const DetailRow& b) {
    if (const int c = compareStored(a.type, b.type, true)) return c < 0;
    if (const int c = compareStored(a.categorySort, b.categorySort, true)) return c < 0;
    return compareStored(a.subCategory, b.subCategory, true) < 0;
  };
  const auto dateLess = [](const DetailRow* a, const DetailRow* b) {
    return compareStored(a->dateValue, b->dateValue, false) < 0;
  };
  std::vector<std::pair<size_t, size_t>> runs;  // [first, end) of rows
  for (size_t i = 0; i < rows.size();) {
    size_t j = i + 1;
    while (j < rows.size() && sameGroup(rows[i], rows[j])) ++j;
    runs.emplace_back(i, j);
    i = j;
  }
  std::stable_sort(runs.begin(), runs.end(), [&](const auto& a, const auto& b) {
    return groupLess(rows[a.first], rows[b.first]);
  });
  std::vector<const DetailRow*> out;
  out.reserve(rows.size());
  for (size_t r = 0; r < runs.size();) {
    // The runs alike (equal once upper-cased), in the order they came.
    size_t s = r + 1;
    while (s < runs.size() && !groupLess(rows[runs[r].first], rows[runs[s].first])) ++s;
    const size_t from = out.size();
    for (size_t k = r; k < s; ++k)
      for (size_t i = runs[k].first; i < runs[k].second; ++i) out.push_back(&rows[i]);
    if (!std::is_sorted(out.begin() + qsizetype(from), out.end(), dateLess))
      std::stable_sort(out.begin() + qsizetype(from), out.end(), dateLess);
    r = s;
  }
  return out;
}

}  // namespace

QString DetailCSV(const DetailRows& rows, int subtotal, qint64 decimals) {
  // The rows as the staged table gives them back (the same order as DetailCSV(staging)):
  // the grouping's keys case-blind, then date, payee, memo, account, number, amount, rowid.
  std::vector<const DetailRow*> order;
  order.reserve(rows.rows.size());
  const QString summary = DetailSummarySortKey();
  for (const DetailRow& r : rows.rows)
    if (r.categorySort != summary) order.push_back(&r);
  const auto keys = [subtotal](const DetailRow& r) -> std::pair<const QString*, const QString*> {
    switch (subtotal) {
      case kCashFlowByParent:
        return {&r.categorySort, &r.subCategory};
      case kCashFlowByTag:
        return {&r.type, &r.category};
      default:
        return {&r.category, nullptr};
    }
  };
  std::sort(order.begin(), order.end(), [&](const DetailRow* a, const DetailRow* b) {
    const auto [a1, a2] = keys(*a);
    const auto [b1, b2] = keys(*b);
    if (const int c = compareStored(*a1, *b1, true)) return c < 0;
    if (a2)
      if (const int c = compareStored(*a2, *b2, true)) return c < 0;
    for (const auto field : {&DetailRow::dateValue, &DetailRow::payee, &DetailRow::memo,
                             &DetailRow::accountName, &DetailRow::checkNumber})
      if (const int c = compareStored(a->*field, b->*field, false)) return c < 0;
    if (a->amount != b->amount) return a->amount < b->amount;
    return a < b;  // rowid: the order they were staged in
  });
  DetailCsvWriter csv(subtotal, decimals);
  for (const DetailRow* r : order)
    csv.add(r->type, r->category, r->subCategory, r->dateDisplay, r->payee, r->memo, r->accountName,
            r->checkNumber, r->amount);
  return csv.finish();
}

QString DetailCSV(Platform::SQLiteDatabase& staging, int subtotal, qint64 decimals) {
  // Dates in calendar order (DateValue), whatever the short date format.
  const QString tail =
      QStringLiteral("DateValue, Payee, Memo, AccountName, CheckNumber, Amount, rowid");
  QString order;
  switch (subtotal) {
    case kCashFlowByParent:
      order = QStringLiteral("Upper(CategorySort), Upper(SubCategory), ") + tail;
      break;
    case kCashFlowByTag:
      order = QStringLiteral("Upper(Type), Upper(Category), ") + tail;
      break;
    default:
      order = QStringLiteral("Upper(Category), ") + tail;
      break;
  }
  auto rs = staging.SQLSelect(
      QStringLiteral("SELECT CategorySort, Type, Category, SubCategory, DateDisplay, Payee, Memo, "
                     "AccountName, CheckNumber, Amount FROM CashFlowDetail WHERE CategorySort IS "
                     "NOT ? ORDER BY ") +
          order,
      {DetailSummarySortKey()});
  if (!rs)
    throw StagingError(
        QStringLiteral("The detail's rows could not be read back: %1").arg(staging.ErrorMessage()));
  DetailCsvWriter csv(subtotal, decimals);
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const auto f = [&](int i) { return rs->IdxField(i).StringValue(); };
    const QString category = f(3);
    const double amount = rs->IdxField(10).DoubleValue();
    QStringList cells;
    if (subtotal == kCashFlowByTag) cells << f(2);
    cells << category;
    if (subtotal == kCashFlowByParent) cells << f(4);
    cells << f(5) << f(6) << f(7) << f(8) << f(9) << ShownPlainNumber(amount, decimals);
    csv.addLine(category, amount, cells);
  }
  return csv.finish();
}

void StageCashFlowDetail(const DetailRows& rows, Platform::SQLiteDatabase* staging) {
  // Staged in the order the template lists them (upper-cased type, group and subgroup, then
  // DateValue, then as made), so the kit reads them by rowid without sorting them first.
  const std::vector<const DetailRow*> order = templateOrder(rows.rows);
  StagingTable table(staging, QStringLiteral("CashFlowDetail"), detailColumns());
  for (const DetailRow* row : order) {
    const DetailRow& r = *row;
    int c = 0;
    for (const QString* text :
         {&r.dateValue, &r.dateDisplay, &r.type, &r.categorySort, &r.category, &r.subCategory})
      table.bind(c++, *text);
    for (const std::optional<double>* v : {&r.income, &r.expense}) {
      if (*v)
        table.bind(c, **v);
      else
        table.bindNull(c);
      ++c;
    }
    table.bind(c++, r.amount);
    for (const QString* text :
         {&r.payee, &r.memo, &r.transactionId, &r.accountName, &r.checkNumber})
      table.bind(c++, *text);
    table.insertRow();
  }
  table.commit();
}

QString DetailQuerySQL() { return QStringLiteral("SELECT * FROM CashFlowDetail ORDER BY rowid"); }

namespace {

// The rows' cells, in the given order, after what the table holds.
void writeDetailCells(ReportKit::DataTable& table, const DetailRow* const* from,
                      const DetailRow* const* to) {
  table.reserve(int(to - from));
  table.reserveBytes(qsizetype(to - from) * 48);
  // Rows of a group share their texts: a text the row before held in the column is not
  // encoded again.
  struct Last {
    const QChar* data = nullptr;
    qsizetype size = -1;
  };
  std::array<Last, 15> last;
  QByteArray bytes;
  // Each cell on its own, as the staging table's binding encodes it.
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  bool first = true;
  const auto text = [&](int column, const QString& value) {
    Last& l = last[size_t(column)];
    if (!first && l.data == value.constData() && l.size == value.size() && !value.isEmpty()) {
      table.appendRepeat();
      return;
    }
    l.data = value.constData();
    l.size = value.size();
    // As the staging table's text columns hold it: an empty text is a text, not NULL.
    const qsizetype need = encoder.requiredSpace(value.size());
    if (bytes.size() < need) bytes.resize(need);
    // Most texts are ASCII: copied a character to a byte, the rest through the encoder. Read
    // through constData(): the texts are shared with other threads and must not change.
    const auto* chars = reinterpret_cast<const char16_t*>(value.constData());
    char* out = bytes.data();
    qsizetype i = 0;
    while (i < value.size() && chars[i] < 0x80) {
      out[i] = char(chars[i]);
      ++i;
    }
    const int size =
        i == value.size() ? int(i) : int(encoder.appendToBuffer(out, value) - bytes.data());
    table.appendBytes(ReportKit::DataTable::Kind::Text, bytes.constData(), size);
  };
  // A REAL column gives back what SQLite stored: NaN is NULL, and a whole number (negative
  // zero too) is kept as an integer and read back as a plain double.
  const auto real = [&](double v) {
    if (std::isnan(v))
      table.appendNull();
    else
      table.appendReal(v == 0 ? 0.0 : v);
  };
  for (const DetailRow* const* row = from; row != to; ++row) {
    const DetailRow& r = **row;
    int c = 0;
    for (const QString* t :
         {&r.dateValue, &r.dateDisplay, &r.type, &r.categorySort, &r.category, &r.subCategory})
      text(c++, *t);
    for (const std::optional<double>* v : {&r.income, &r.expense}) {
      if (*v)
        real(**v);
      else
        table.appendNull();
      ++c;
    }
    real(r.amount);
    table.appendNull();  // DisplayAmount
    c += 2;
    for (const QString* t : {&r.payee, &r.memo, &r.transactionId, &r.accountName, &r.checkNumber})
      text(c++, *t);
    table.endRow();
    first = false;
  }
}

}  // namespace

std::shared_ptr<ReportKit::DataTable> DetailTable(const DetailRows& rows) {
  // The staged table's columns in its order, named as the kit names them.
  static const QStringList names = [] {
    QStringList out;
    for (const char* c : {"DateValue", "DateDisplay", "Type", "CategorySort", "Category",
                          "SubCategory", "Income", "Expense", "Amount", "DisplayAmount", "Payee",
                          "Memo", "TransactionID", "AccountName", "CheckNumber"})
      out << QStringLiteral("CashFlowDetail.") + QLatin1String(c);
    return out;
  }();
  auto table = std::make_shared<ReportKit::DataTable>();
  table->setColumns(names);
  const std::vector<const DetailRow*> order = templateOrder(rows.rows);
  // A long list is written a part per thread, the parts then joined in order.
  const size_t threads = Platform::SliceCount(order.size());
  if (threads == 1) {
    writeDetailCells(*table, order.data(), order.data() + order.size());
    return table;
  }
  // Room for the whole list in the table the parts are joined into.
  table->reserve(int(order.size()));
  table->reserveBytes(qsizetype(order.size()) * 48);
  std::vector<ReportKit::DataTable> parts(threads - 1);
  Platform::RunSlices(order.size(), [&](size_t k, size_t first, size_t last) {
    ReportKit::DataTable& into = k == 0 ? *table : parts[k - 1];
    if (k > 0) into.setColumns(names);
    writeDetailCells(into, order.data() + first, order.data() + last);
  });
  for (ReportKit::DataTable& p : parts) table->appendRows(p);
  return table;
}

namespace {

// Whether the template reads the detail with the query its rows can be given for in memory.
bool readsDetailQuery(const QJsonObject& json) {
  const QJsonArray queries =
      json.value(QLatin1String("Database")).toObject().value(QLatin1String("Queries")).toArray();
  for (const auto& q : queries)
    if (ReportKit::Json::textOf(q.toObject().value(QLatin1String("SQL"))) == DetailQuerySQL())
      return true;
  return false;
}

}  // namespace

HandOver ShowCashFlowDetail(const DetailRows& rows, const SummaryRequest& request,
                            const ReportContext& context, bool outputOnly, QString* csv) {
  Data::CWDatabase& db = *context.data;
  const QString title = request.name.isEmpty() ? Strings::kIncomeVsExpenseDetail() : request.name;
  const QString patched = PatchDetailTemplate(
      TemplateText(Templates::CashFlowDetail()), request.subtotal, rows.period, title,
      context.baseDecimals, db.GetBaseCurrencyPrefix(), db.GetBaseCurrencySuffix(), context.dark);
  QJsonObject json = ReportKit::Json::parseTemplate(CleanUpText(patched));
  HideDetailBands(json, request.subtotal);
  // The kit takes the rows from memory, in the order the staged table would give them; a
  // template with a query of its own reads them from the staged table.
  std::shared_ptr<ReportKit::DataTable> inMemory;
  if (readsDetailQuery(json))
    inMemory = DetailTable(rows);
  else
    StageCashFlowDetail(rows, context.staging);
  HandOver h = HandOverToKit(std::move(json), context, outputOnly,
                             [&inMemory](ReportKit::DBWrapper& wrapper) {
                               if (inMemory) wrapper.provideRows(DetailQuerySQL(), inMemory);
                             });
  // From the rows in memory: the same text as reading the staged table back, without the wait.
  if (csv) *csv = DetailCSV(rows, request.subtotal, context.baseDecimals);
  return h;
}

HandOver CashFlowDetailReport(const SummaryRequest& request, const ReportContext& context,
                              bool outputOnly, QString* csv) {
  UI::ResetCachedItems();
  return ShowCashFlowDetail(CashFlowDetailRows(*context.data, request), request, context,
                            outputOnly, csv);
}

}  // namespace Reporting
