/*
 * Turns the cash flow of the requested date ranges into income and expense rows, stages them in
 * the CashFlowSummary table and hands a patched template to the report kit. SummaryRows is the
 * computing half: it runs the engine for one range at a time and lets tagRows or keyRows shape the
 * result. ShowCashFlowSummary is the showing half: it commits the rows, patches the template as
 * text, parses it, hides the bands the grouping does not use and, if asked, reads the staged rows
 * back as CSV. The commit must therefore come before the hand-over and the CSV. CashFlowSummary
 * runs both halves in one call.
 */
#include "reports/CashFlowSummary.h"

#include <QDate>
#include <QJsonDocument>
#include <algorithm>

#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "core/money/AmountReading.h"
#include "data/CWDatabase.h"
#include "platform/format/NumberFormat.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/CashFlow.h"
#include "reports/ReportTemplates.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/NameCaches.h"

namespace Reporting {

using Platform::Currency;

namespace {

// The order matters: ShowCashFlowSummary inserts its values by position, so a column added or
// moved here needs the same change in that insert.
const QStringList& summaryColumns() {
  static const QStringList columns = {
      QStringLiteral("DateValue"),     QStringLiteral("DateDisplay"), QStringLiteral("Type"),
      QStringLiteral("Category"),      QStringLiteral("SubCategory"), QStringLiteral("Income"),
      QStringLiteral("Expense"),       QStringLiteral("Amount"),      QStringLiteral("CategoryID"),
      QStringLiteral("SubCategoryID"), QStringLiteral("PayeeID")};
  return columns;
}

// An absent part becomes an invalid QVariant, which is a NULL cell and not a zero: a row fills
// Income or Expense, and a total row neither.
QVariant optionalValue(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// Insertion-ordered sums, so rows come in the order their keys were first met.
template <typename Key>
class OrderedSums {
 public:
  // A new key is appended and its position remembered; a known key is added to in place. The
  // addition stops at the limit of Currency instead of wrapping round, so callers test atEnd()
  // once the summing is done.
  void add(const Key& key, Currency amount) {
    auto it = mIndex.find(key);
    if (it == mIndex.end()) {
      mIndex.insert(key, qsizetype(mEntries.size()));
      mEntries.push_back({key, amount});
    } else {
      Currency& sum = mEntries[size_t(*it)].second;
      sum = Currency::saturatingAdd(sum, amount);
    }
  }
  const std::vector<std::pair<Key, Currency>>& entries() const { return mEntries; }

 private:
  // Holds positions in mEntries rather than pointers, because push_back may move the entries.
  // Nothing is ever removed, so a stored position stays valid.
  QHash<Key, qsizetype> mIndex;
  std::vector<std::pair<Key, Currency>> mEntries;
};

}  // namespace

// These words are also the last part of the ids built by sideText, so changing one changes the ids
// that SideOfField has to recognise.
QString SideField(bool expense) {
  return expense ? QStringLiteral("expense") : QStringLiteral("income");
}

// The inverse of SideField. The match is exact and case-sensitive; other text, the empty one
// included, gives nullopt.
std::optional<EntrySide> SideOfField(const QString& field) {
  if (field == SideField(false)) return EntrySide::Income;
  if (field == SideField(true)) return EntrySide::Expense;
  return std::nullopt;
}

// Four decimals at most, without trailing zeros: 12.5 goes from "12.5000" to "12.5", and 12 from
// "12.0000" through "12." to "12".
QString PlainNumber(double v) {
  QString s = QString::number(v, 'f', 4);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0"; the sign is
  // dropped here.
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

QString CsvTotalText(Currency sum) {
  return MoneyText::totalText(sum, [](Currency c) { return PlainNumber(c.toDouble()); });
}

// Decimals are resolved first and then held to 0 to 4. With two places the pattern is "-#0.00", so
// 12.5 is formatted as "12.50" and trimmed to "12.5".
QString ShownPlainNumber(double v, qint64 decimals) {
  // The report's own rounding (half away from zero, from the shortest decimal form), so the
  // figure is the one the report shows; a point and no grouping, as any spreadsheet reads it.
  const qint64 places = std::clamp<qint64>(UI::ResolvedAmountDecimals(decimals), 0, 4);
  QString pattern = QStringLiteral("-#0");
  if (places > 0) pattern += u'.' + QString(qsizetype(places), u'0');
  static const Platform::NumberSymbols plain{QStringLiteral("."), QString()};
  QString s = Platform::formatNumber(v, pattern, plain);
  // Zeros are trimmed only behind a point. With no decimals there is none, and without this test
  // "100" would shrink to "1".
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  return s;
}

// Rounds as ShownPlainNumber does, so a subtotal in the CSV follows the same rule as the lines
// above it.
QString CsvTotalText(Currency sum, qint64 decimals) {
  return MoneyText::totalText(
      sum, [decimals](Currency c) { return ShownPlainNumber(c.toDouble(), decimals); });
}

namespace {

// One range in three forms: as requested, which goes into the row ids; as ISO dates, which sort by
// time even as text; and as short dates for the reader.
struct RangeTexts {
  QString range, dateValue, dateDisplay;
};

// Also fills the query: setRange must run first, since both date texts are built from the start
// and end dates it stores. The caller goes on to complete the same query.
RangeTexts rangeTexts(const QString& range, CashFlowQuery& query) {
  if (!query.setRange(range))
    throw Platform::RuntimeException(
        QStringLiteral("The date range \"%1\" has no end date.").arg(range));
  const QString to = u' ' + Strings::kTo() + u' ';
  RangeTexts t;
  t.range = range;
  t.dateValue = query.startDate + to + query.endDate;
  t.dateDisplay = UI::SafeShortDate(QDate::fromString(query.startDate, Qt::ISODate)) + to +
                  UI::SafeShortDate(QDate::fromString(query.endDate, Qt::ISODate));
  return t;
}

// The request's own range text is kept in the id, so key 12 gives "12;" followed by that text.
// sideText may append ";income" or ";expense".
QString idText(qint64 id, const QString& range) { return QString::number(id) + u';' + range; }
QString sideText(bool expense) { return u';' + SideField(expense); }

// No category (key 0) and a transfer's other account carry no income or expense flag. Their
// rows count where the engine counted each one, a deposit as income and a withdrawal as
// expense, so the report's income and expense are the engine's totals and a net deposit never
// stands among the expenses.
bool hasNoKindOfItsOwn(qint64 id) { return id == 0 || UI::GetCachedIsAccountID(id); }

// Whether a row of `category` counts as an expense: by the category's flag, or, without one,
// by how the engine counted the row.
bool countsAsExpense(qint64 category, bool countedAsExpense) {
  return hasNoKindOfItsOwn(category) ? countedAsExpense : UI::GetCachedCategoryExpense(category);
}

// The income and expense parts of each key that has no kind of its own, in the order the
// parts were first met.
struct Part {
  qint64 key;
  bool expense;
  Currency total;
};
// Works from the detail records because flow.total() has one figure per key. If key 0 has both
// deposits and withdrawals, the result holds two parts for it, not one net amount.
std::vector<Part> partsWithoutKind(const CashFlowResult& flow) {
  OrderedSums<QPair<qint64, bool>> sums;
  for (const CashFlowDetail& d : flow.details)
    if (hasNoKindOfItsOwn(d.key)) sums.add({d.key, d.expense}, d.amount);
  std::vector<Part> out;
  for (const auto& [key, total] : sums.entries()) {
    RefuseBeyondMoney(total.atEnd());
    out.push_back({key.first, key.second, total});
  }
  return out;
}

// Income and expense stay unset, so a total is not counted again by whatever sums those columns.
// The ids are the number -1 in place of a key and range text.
SummaryRow totalRow(const RangeTexts& t, const QString& type, const QString& category,
                    Currency amount) {
  SummaryRow row;
  row.dateValue = t.dateValue;
  row.dateDisplay = t.dateDisplay;
  row.type = type;
  row.category = category;
  row.subCategory = category;
  row.amount = amount.toDouble();
  row.categoryId = qint64(-1);
  row.subCategoryId = qint64(-1);
  return row;
}

// By tag: the detail records regrouped by tag and by each record's own category, with the
// exact amounts, then one total row per tag name and the range's total.
void tagRows(const CashFlowResult& flow, const RangeTexts& t, std::vector<SummaryRow>& out) {
  // The side is part of the key. A category with its own flag has one side for all its records and
  // so gives one row per tag; a key without a kind may give two.
  OrderedSums<QPair<QPair<qint64, qint64>, bool>> byTagAndCategory;
  for (const CashFlowDetail& d : flow.details)
    byTagAndCategory.add({{d.tagId, d.key}, countsAsExpense(d.key, d.expense)}, d.amount);
  // Totals go by name and not by id, so tags that share a name share one total row.
  OrderedSums<QString> byTagName;
  for (const auto& [key, total] : byTagAndCategory.entries()) {
    const auto [tag, category] = key.first;
    const bool expense = key.second;
    const QString tagName = UI::GetCachedTag(tag);
    SummaryRow row;
    row.dateValue = t.dateValue;
    row.dateDisplay = t.dateDisplay;
    row.type = tagName;
    row.category = category == 0 ? Strings::kBlank() : UI::GetCachedCategory(category);
    row.subCategory = row.category;
    (expense ? row.expense : row.income) = total.toDouble();
    row.amount = total.toDouble();
    // The parts are category, range, tag and, only for a key without a kind, the side:
    // "12;range;7" or "0;range;7;expense".
    row.categoryId = idText(category, t.range) + u';' + QString::number(tag);
    if (hasNoKindOfItsOwn(category)) row.categoryId = row.categoryId.toString() + sideText(expense);
    row.subCategoryId = row.categoryId;
    out.push_back(std::move(row));
    byTagName.add(tagName, total);
  }
  // Without detail records the range gets no rows at all, not even a zero total.
  if (byTagName.entries().empty()) return;
  const QString totalWord = Strings::kTotal();
  Currency grand;
  // With the English word, a tag Travel ends in "[Travel Total]" and the range in "{Total}". In
  // the CSV's upper-cased order "[" and "{" come after the letters A to Z, which places each total
  // behind names starting with those letters.
  for (const auto& [name, total] : byTagName.entries()) {
    out.push_back(totalRow(t, name, u'[' + name + u' ' + totalWord + u']', total));
    grand = Currency::saturatingAdd(grand, total);
    RefuseBeyondMoney(total.atEnd());
  }
  RefuseBeyondMoney(grand.atEnd());
  out.push_back(totalRow(t, u'{' + totalWord + u'}', QStringLiteral(" "), grand));
}

// Serves the groupings by category, by parent and by payee. Rows follow the order of flow.keys.
void keyRows(const CashFlowResult& flow, int subtotal, const RangeTexts& t,
             std::vector<SummaryRow>& out) {
  // The space before the income word makes income sort ahead of expense when Type is ordered as
  // text.
  const auto typeText = [](bool expense) {
    return expense ? Strings::kExpense() : u' ' + Strings::kIncome();
  };
  // One row of a category key, or of one part of a key without a kind of its own.
  const auto categoryRow = [&](qint64 key, Currency total, bool expense, bool typeExpense) {
    const QString name = key == 0 ? Strings::kBlank() : UI::GetCachedCategory(key);
    SummaryRow row;
    row.dateValue = t.dateValue;
    row.dateDisplay = t.dateDisplay;
    row.amount = total.toDouble();
    // A name "Auto:Service:Tyres" gives the category "Auto" and the subcategory "Tyres"; the
    // middle level is not shown. A top-level name fills both. The category id is then the top
    // parent's, while the subcategory id stays the key's own.
    if (subtotal == kCashFlowByParent) {
      const QStringList parts = name.split(u':');
      row.category = parts.first();
      row.subCategory = parts.last();
      row.categoryId = idText(UI::GetCachedUltimateParentID(key), t.range);
    } else {
      row.category = row.subCategory = name;
      row.categoryId = idText(key, t.range);
    }
    row.type = typeText(typeExpense);
    row.subCategoryId = idText(key, t.range);
    // Such a key may stand on an income row and an expense row: each opens its own entries.
    if (hasNoKindOfItsOwn(key)) {
      row.categoryId = row.categoryId.toString() + sideText(expense);
      row.subCategoryId = row.subCategoryId.toString() + sideText(expense);
    }
    (expense ? row.expense : row.income) = total.toDouble();
    out.push_back(std::move(row));
  };

  if (subtotal != kCashFlowByPayee) {
    const std::vector<Part> parts = partsWithoutKind(flow);
    // A key without a kind gives one row for each of its parts, so one or two rows; any other key
    // gives exactly one, with the engine's total.
    for (const qint64 key : flow.keys) {
      if (hasNoKindOfItsOwn(key)) {
        for (const Part& p : parts)
          if (p.key == key) categoryRow(key, p.total, p.expense, p.expense);
        continue;
      }
      // By parent the type is the top level's, the column the category's own.
      const bool typeExpense = UI::GetCachedCategoryExpense(
          subtotal == kCashFlowByParent ? UI::GetCachedUltimateParentID(key) : key);
      // The two flags can differ by parent: an income category under an expense parent is listed
      // with the Expense type but fills the Income column.
      categoryRow(key, flow.total(key), UI::GetCachedCategoryExpense(key), typeExpense);
    }
    return;
  }

  Currency payeeTotal;
  for (const qint64 key : flow.keys) {
    // A payee total of -50 fills the Expense column; 50 or exactly 0 fills Income.
    const Currency total = flow.total(key);
    SummaryRow row;
    row.dateValue = t.dateValue;
    row.dateDisplay = t.dateDisplay;
    row.amount = total.toDouble();
    // A payee has no income or expense flag: its total goes where its sign puts it.
    row.type = QStringLiteral(" ");
    row.category = row.subCategory = key == 0 ? Strings::kBlank() : UI::GetCachedPayee(key);
    (total.count() >= 0 ? row.income : row.expense) = total.toDouble();
    row.payeeId = idText(key, t.range);
    payeeTotal = Currency::saturatingAdd(payeeTotal, total);
    out.push_back(std::move(row));
  }
  // Checked before the total row is built, so a sum that stopped at the limit is not passed on as
  // a real figure.
  RefuseBeyondMoney(payeeTotal.atEnd());
  // A range without payees adds no total row. The "{" that starts this row's type sorts after the
  // single space used as type by the payee rows.
  if (!flow.keys.empty())
    out.push_back(totalRow(t, u'{' + Strings::kTotal() + u'}', QStringLiteral(" "), payeeTotal));
}

}  // namespace

std::vector<SummaryRow> SummaryRows(Data::CWDatabase& db, const SummaryRequest& request,
                                    const std::function<bool()>& cancelled) {
  // Must outlive the loop: tagRows and keyRows look up names, parents and flags through the UI
  // caches without passing a database themselves.
  UI::CacheDatabaseScope scope(db);
  std::vector<SummaryRow> out;
  for (const QString& range : request.dateRanges) {
    // An empty function means no cancelling and must not be called. Stopping returns the rows of
    // the ranges already finished, so the caller has to know for itself that the list is
    // incomplete.
    if (cancelled && cancelled()) break;
    CashFlowQuery query;
    const RangeTexts t = rangeTexts(range, query);
    query.subtotal = request.subtotal;
    query.accounts = request.accounts;
    query.payees = request.payees;
    query.categories = request.categories;
    query.taxRelated = request.taxRelated;
    query.tagIds = request.tagIds;
    // Money moved between two accounts of the report is neither its income nor its expense.
    query.leaveOutInnerTransfers = true;
    const CashFlowResult flow = DetermineCashFlow(db, query);
    // Refuses the engine's result before any row is made from it; the rows carry plain doubles, in
    // which a sum stopped at the limit would look like any other amount.
    RefuseBeyondMoney(flow);
    if (request.subtotal == kCashFlowByTag)
      tagRows(flow, t, out);
    else
      keyRows(flow, request.subtotal, t, out);
  }
  return out;
}

// The replacements are only collected here and take effect together in apply(). The result is
// still text, which the caller parses.
QString PatchSummaryTemplate(const QString& templateText, int subtotal, const QString& title,
                             qint64 baseDecimals, const QString& basePrefix,
                             const QString& baseSuffix, bool dark) {
  ReportKit::TemplatePatch patch;
  patch.replaceEvery(QStringLiteral("[no currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals));
  patch.replaceEvery(QStringLiteral("[with currency symbol]"),
                     UI::GetReportFormatString(false, baseDecimals, basePrefix, baseSuffix));
  AddColourPatch(patch, dark);
  // Inserted texts go in as JSON string content: a title may hold quotes or backslashes.
  patch.caption(QStringLiteral("Income vs. Expense Summary"), title);
  patch.caption(QStringLiteral("Date:"), Strings::kDate() + u':');
  patch.caption(QStringLiteral("Amount"), Strings::kAmount());
  patch.caption(QStringLiteral("Total Expense:"), Strings::kTotalExpense() + u':');
  patch.caption(QStringLiteral("Total Income:"), Strings::kTotalIncome() + u':');
  patch.caption(QStringLiteral("Difference:"), Strings::kDifference() + u':');
  // The payee names are staged in the Category column, so only its caption changes.
  if (subtotal == kCashFlowByPayee) patch.caption(QStringLiteral("Category"), Strings::kPayee());
  AddTextSizePatch(patch, 'B');
  if (subtotal == kCashFlowByTag) {
    // By tag the tag total rows carry the totals; the section total moves off the page.
    const QString indent = QStringLiteral("\r\n            0.0");
    // The match includes the line break and indentation as well as the number, so it depends on
    // the exact layout of the template text.
    patch.replaceNth(QStringLiteral("476.0,") + indent, QStringLiteral("976.0,") + indent, 2);
  }
  return patch.apply(templateText);
}

// By parent everything stays visible. By category bands 5 and 6 and the item in band 3 are hidden,
// by payee band 9 as well; by tag band 6 stays and band 9 goes.
void HideSummaryBands(QJsonObject& root, int subtotal) {
  if (subtotal == kCashFlowByParent) return;
  namespace Json = ReportKit::Json;
  // The value set is the string "false", not a JSON boolean.
  const QJsonValue hidden(QStringLiteral("false"));
  Json::setBandMember(root, QStringLiteral("5"), QStringLiteral("visible"), hidden);
  Json::setItemMember(root, QStringLiteral("3"), QStringLiteral("CashFlowSummary.Category1"),
                      QStringLiteral("visible"), hidden);
  if (subtotal == kCashFlowByCategory || subtotal == kCashFlowByPayee)
    Json::setBandMember(root, QStringLiteral("6"), QStringLiteral("visible"), hidden);
  if (subtotal == kCashFlowByPayee || subtotal == kCashFlowByTag)
    Json::setBandMember(root, QStringLiteral("9"), QStringLiteral("visible"), hidden);
}

// Reads the staged table, so the rows must be committed before the call. Only the grouping by
// parent writes subtotal lines.
QString SummaryCSV(Platform::SQLiteDatabase& staging, int subtotal, qint64 decimals) {
  Text::CsvOptions heading;
  heading.quoteAll = false;
  QStringList head{Strings::kDateRange()};
  switch (subtotal) {
    case kCashFlowByCategory:
      head << Strings::kCategory();
      break;
    case kCashFlowByPayee:
      head << Strings::kPayee();
      break;
    case kCashFlowByTag:
      head << Strings::kTag() << Strings::kCategory();
      break;
    default:
      head << Strings::kCategory() << Strings::kSubcategory();
      break;
  }
  head << Strings::kAmount();
  QString out = Text::csvLine(head, heading);

  // The range comes first, so its rows stay together. Upper() brings names that differ only in
  // case together, as the group test below expects, and rowid keeps the staged order among equals.
  const QString order =
      subtotal == kCashFlowByTag
          ? QStringLiteral(
                "DateValue, Upper(Type), Upper(Category), "
                "Upper(SubCategory), rowid")
          : QStringLiteral("DateValue, Upper(Category), Upper(SubCategory), rowid");
  auto rs = staging.SQLSelect(
      QStringLiteral("SELECT DateValue, DateDisplay, Type, Category, SubCategory, Amount FROM "
                     "CashFlowSummary ORDER BY ") +
      order);
  if (!rs)
    throw StagingError(QStringLiteral("The summary's rows could not be read back: %1")
                           .arg(staging.ErrorMessage()));
  // Fills the four columns used by parent: no date, the subtotal word, no subcategory, then the
  // amount, as in ,Subtotal,,"70".
  const auto subtotalLine = [&](Currency sum) {
    return u',' + Text::csvCell(Strings::kSubtotal(), heading) + QStringLiteral(",,") +
           Text::csvQuote(CsvTotalText(sum, decimals)) + u'\n';
  };
  QString group, groupRange;
  Currency sum;
  bool inGroup = false;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    // Fields are counted from 1 in the order of the SELECT, so a column added there shifts these
    // numbers.
    const QString range = rs->IdxField(1).StringValue();
    const QString display = rs->IdxField(2).StringValue();
    const QString type = rs->IdxField(3).StringValue();
    const QString category = rs->IdxField(4).StringValue();
    const QString sub = rs->IdxField(5).StringValue();
    const double amount = rs->IdxField(6).DoubleValue();
    if (subtotal == kCashFlowByParent) {
      // A new range always ends a group, even under the same category.
      if (inGroup && (range != groupRange || category.compare(group, Qt::CaseInsensitive) != 0)) {
        out += subtotalLine(sum);
        sum = Currency();
      }
      inGroup = true;
      group = category;
      groupRange = range;
      // Adds the staged amount, not the rounded text. With two decimals, two rows of 1.004 are
      // both written as 1 but their subtotal as 2.01.
      sum = Currency::saturatingAdd(sum, Currency::fromDouble(amount));
    }
    QStringList cells{display};
    if (subtotal == kCashFlowByTag) cells << type;
    cells << category;
    if (subtotal == kCashFlowByParent) cells << sub;
    cells << ShownPlainNumber(amount, decimals);
    out += Text::csvLine(cells);
  }
  // No later row closes the last group, so its subtotal is written here. An empty table leaves
  // only the heading.
  if (inGroup) out += subtotalLine(sum);
  return out;
}

HandOver ShowCashFlowSummary(const std::vector<SummaryRow>& rows, const SummaryRequest& request,
                             const ReportContext& context, bool outputOnly, QString* csv) {
  {
    // The block ends the table object's life before the template and the CSV are dealt with, with
    // the rows already committed.
    StagingTable table(context.staging, QStringLiteral("CashFlowSummary"), summaryColumns());
    for (const SummaryRow& r : rows)
      table.insert({r.dateValue, r.dateDisplay, r.type, r.category, r.subCategory,
                    optionalValue(r.income), optionalValue(r.expense), r.amount, r.categoryId,
                    r.subCategoryId, r.payeeId});
    table.commit();
  }
  Data::CWDatabase& db = *context.data;
  const QString title = request.name.isEmpty() ? Strings::kIncomeVsExpenseSummary() : request.name;
  const QString patched = PatchSummaryTemplate(
      TemplateText(Templates::CashFlowSummary()), request.subtotal, title, context.baseDecimals,
      db.GetBaseCurrencyPrefix(), db.GetBaseCurrencySuffix(), context.dark);
  // Text patches come before parsing and band changes after it, since HideSummaryBands works on
  // the JSON object.
  QJsonObject json = ReportKit::Json::parseTemplate(CleanUpText(patched));
  HideSummaryBands(json, request.subtotal);
  HandOver h = HandOverToKit(std::move(json), context, outputOnly);
  // The CSV is built only when the caller gives a place for it, from the rows committed above.
  if (csv) *csv = SummaryCSV(*context.staging, request.subtotal, context.baseDecimals);
  return h;
}

HandOver CashFlowSummary(const SummaryRequest& request, const ReportContext& context,
                         bool outputOnly, QString* csv) {
  // Names changed since the last report are read afresh, as at every launch.
  UI::ResetCachedItems();
  // No cancel function is passed, so this call works through all the ranges before anything is
  // staged.
  return ShowCashFlowSummary(SummaryRows(*context.data, request), request, context, outputOnly,
                             csv);
}

}  // namespace Reporting
