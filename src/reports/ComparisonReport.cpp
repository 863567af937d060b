/*
 * Turns up to twelve date ranges into a table of cash-flow totals, first as ComparisonRows in
 * memory, then as staged rows, a patched template and CSV text. DateComparisonRows works on the
 * connection it is given and touches no staging, while ShowDateComparison takes finished rows and
 * needs the report context; DateComparisonReport runs one after the other. Columns run against the
 * order of the requested ranges, and amounts, drill-down tags and captions must all keep that
 * reversal. The number of captions tells the later steps how many columns are in use.
 */
#include "reports/ComparisonReport.h"

#include <QDate>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/CWDatabase.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Preview.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/CashFlow.h"
#include "reports/ReportTemplates.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/NameCaches.h"

namespace Reporting {

using Platform::Currency;

namespace {

constexpr int kMaxColumns = 12;

// Pads to two digits: 3 gives F03 and 12 gives F12.
QString key(int column) { return QStringLiteral("F%1").arg(column, 2, 10, QLatin1Char('0')); }

// The order must match the values ShowDateComparison inserts: two category columns, twelve shown
// amounts, the total, twelve tags, twelve plain values, 39 in all.
QStringList comparisonColumns() {
  QStringList columns{QStringLiteral("CategorySort"), QStringLiteral("Category")};
  for (int c = 1; c <= kMaxColumns; ++c) columns << key(c);
  columns << QStringLiteral("Total");
  for (int c = 1; c <= kMaxColumns; ++c) columns << key(c) + QStringLiteral("Tag");
  for (int c = 1; c <= kMaxColumns; ++c) columns << key(c) + QStringLiteral("Val");
  return columns;
}

// An index past the end or a null string becomes a null QVariant, so a row with three periods can
// still fill all twelve columns.
QVariant cell(const std::vector<QString>& v, int i) {
  return i < int(v.size()) && !v[size_t(i)].isNull() ? QVariant(v[size_t(i)]) : QVariant();
}

}  // namespace

QString ComparisonCaption(const QString& range, bool twoRanges) {
  const QDate start = QDate::fromString(range.section(u':', 0, 0), Qt::ISODate);
  const QDate end = QDate::fromString(range.section(u':', 1), Qt::ISODate);
  // A range that does not parse as two ISO dates is its own caption.
  if (!start.isValid() || !end.isValid()) return range;
  // A month, or the part of it up to today, goes by the month's name.
  const bool month = start.day() == 1 && end.year() == start.year() && end.month() == start.month();
  if (!twoRanges && month) return UI::GetMonthName(start.month()).left(3);
  return UI::SafeShortDate(start) + QStringLiteral(" - ") + UI::SafeShortDate(end);
}

ComparisonRows DateComparisonRows(Data::CWDatabase& db, const SummaryRequest& request,
                                  const std::function<bool()>& cancelled) {
  UI::CacheDatabaseScope scope(db);
  const int n = int(request.dateRanges.size());
  if (n == 0 || n > kMaxColumns)
    throw Platform::RuntimeException(
        QStringLiteral("A date comparison compares one to twelve periods, not %1.").arg(n));
  // Without a base currency row these stay empty and the decimals stay 0.
  QString prefix, suffix;
  qint64 decimals = 0;
  {
    auto rs = db.SQLSelectSafe(QStringLiteral(
        "SELECT Prefix, Suffix, Decimals FROM Currencies WHERE BaseCurrency = '1' LIMIT 1"));
    if (rs->RecordCount() > 0) {
      prefix = rs->IdxField(1).StringValue();
      suffix = rs->IdxField(2).StringValue();
      decimals = rs->IdxField(3).IntegerValue();
    }
  }
  const int subtotal = request.subtotal;
  // The rows: the chosen categories, by payee the chosen payees, by tag the chosen tags.
  QList<qint64> ids = subtotal == kCashFlowByPayee ? request.payees
                      : subtotal == kCashFlowByTag ? request.tagIds
                                                   : request.categories;
  if (subtotal == kCashFlowByTag) ids.removeAll(0);
  // One row per id, at its first place.
  QList<qint64> unique;
  // The ids 5, 3, 5 become 5, 3; a repeated id would otherwise get a second row and count twice in
  // the total row.
  for (const qint64 id : ids)
    if (!unique.contains(id)) unique.append(id);
  ids = unique;

  // One engine pass for every period and row at once.
  if (cancelled && cancelled()) return {};
  CashFlowQuery q;
  // Parent grouping is queried by category, since each row here is looked up by the chosen id
  // itself and nothing is rolled up.
  q.subtotal = subtotal == kCashFlowByParent ? kCashFlowByCategory : subtotal;
  q.accounts = request.accounts;
  q.payees = request.payees;
  q.categories = request.categories;
  q.taxRelated = request.taxRelated;
  q.tagIds = request.tagIds;
  // As the summary: money moved between two accounts of the report is neither.
  q.leaveOutInnerTransfers = true;
  std::vector<CashFlowRange> ranges;
  for (int m = 0; m < n; ++m) {
    CashFlowQuery range;
    // This query object serves only to split the range text into its two dates.
    range.setRange(request.dateRanges[m]);
    ranges.push_back({range.startDate, range.endDate});
  }
  const std::vector<CashFlowResult> flows = DetermineCashFlows(db, q, ranges);
  std::vector<QHash<qint64, Currency>> periods(static_cast<size_t>(n));
  for (int m = 0; m < n; ++m) {
    // Results are matched to ranges by position, so flows[m] has to belong to dateRanges[m].
    const CashFlowResult& flow = flows[size_t(m)];
    QHash<qint64, Currency>& totals = periods[size_t(m)];
    // By tag the totals are added up from the details: amounts of 20 and 5 under one tagId give
    // 25, the first starting from a default Currency. Other groupings take the engine's totals as
    // they are.
    if (subtotal == kCashFlowByTag) {
      for (const CashFlowDetail& d : flow.details) {
        Currency& sum = totals[d.tagId];
        sum = Currency::saturatingAdd(sum, d.amount);
      }
    } else {
      totals = flow.totals;
    }
  }

  ComparisonRows out;
  // Sums beyond the money type show as such, never as a capped figure.
  const auto format = [&](Currency c) {
    return MoneyText::totalText(c, [&](Currency v) { return UI::FormatAmount(v, false, decimals); });
  };
  const auto formatTotal = [&](Currency c) {
    return MoneyText::totalText(
        c, [&](Currency v) { return UI::FormatAmount(v, false, decimals, prefix, suffix); });
  };
  // Holds all twelve slots whatever n is, because the total row reads every one of them.
  std::vector<Currency> sums(kMaxColumns);
  Currency grand;
  for (const qint64 id : ids) {
    ComparisonRow row;
    row.category = subtotal == kCashFlowByPayee
                       ? (id == 0 ? Strings::kBlank() : UI::GetCachedPayee(id))
                   : subtotal == kCashFlowByTag ? UI::GetCachedTag(id)
                                                : UI::GetCachedCategory(id);
    row.categorySort = row.category;
    row.shown.assign(size_t(n), QString());
    row.values.assign(size_t(n), QString());
    row.tags.assign(size_t(n), QString());
    bool data = false;
    Currency total;
    std::vector<Currency> amounts(static_cast<size_t>(n));
    for (int m = 0; m < n; ++m) {
      // With three ranges, m = 0 goes to index 2 (F03) and m = 2 to index 0 (F01).
      const int column = n - 1 - m;  // the last range in F01
      const auto found = periods[size_t(m)].constFind(id);
      const Currency amount = found == periods[size_t(m)].constEnd() ? Currency() : *found;
      // Presence counts, not the amount: an id whose entries cancel out to zero in a period still
      // keeps its row.
      if (found != periods[size_t(m)].constEnd()) data = true;
      row.shown[size_t(column)] = format(amount);
      row.values[size_t(column)] = CsvTotalText(amount);
      amounts[size_t(column)] = amount;
      row.tags[size_t(column)] = QString::number(id) + u';' + request.dateRanges[m];
      // Two periods give the first range minus the second: 100 then 130 makes -30, which is F02
      // minus F01. Any other number of periods is summed.
      total = n == 2 && m != 0 ? Currency::saturatingSub(total, amount)
                               : Currency::saturatingAdd(total, amount);
    }
    // An id found in no period is left out altogether.
    if (!data) continue;
    for (int c = 0; c < n; ++c)
      sums[size_t(c)] = Currency::saturatingAdd(sums[size_t(c)], amounts[size_t(c)]);
    // Adds up the row totals, so with two periods it is the sum of the differences: -30 and 50
    // give 20.
    grand = Currency::saturatingAdd(grand, total);
    row.total = formatTotal(total);
    out.rows.push_back(std::move(row));
  }
  // With a single row a total would only repeat it.
  if (out.rows.size() > 1) {
    ComparisonRow row;
    // The caption itself would sort among the names, so the total row has a key of its own.
    row.categorySort = QStringLiteral("ZZZZZZZZZZ");
    row.category = Strings::kTotal();
    for (int c = 0; c < kMaxColumns; ++c) {
      // Two periods use the three-column template, so the total row's F03 is left null rather than
      // showing a zero.
      row.shown.push_back(n == 2 && c == 2 ? QString() : format(sums[size_t(c)]));
      row.values.push_back(CsvTotalText(sums[size_t(c)]));
      row.tags.push_back(QStringLiteral("-1"));
    }
    row.total = formatTotal(grand);
    out.rows.push_back(std::move(row));
  }
  for (int c = 0; c < n; ++c)
    out.captions << ComparisonCaption(request.dateRanges[n - 1 - c], n == 2);
  out.totalCaption = n == 2 ? Strings::kDifference() : Strings::kTotal();
  return out;
}

// Picks the smallest layout that fits: 4 columns take the one for six, 10 the one for twelve.
QString ComparisonTemplateFor(int columns) {
  if (columns > 9) return Templates::Comparison(12);
  if (columns > 6) return Templates::Comparison(9);
  if (columns > 3) return Templates::Comparison(6);
  return Templates::Comparison(3);
}

QString ComparisonCSV(const ComparisonRows& rows) {
  Text::CsvOptions heading;
  heading.quoteAll = false;
  QStringList head{Strings::kCategory()};
  head << rows.captions << Strings::kTotal();
  QString out = Text::csvLine(head, heading);
  const int n = int(rows.captions.size());
  // In the report's order: by name, the total row last.
  std::vector<const ComparisonRow*> sorted;
  // Sorts pointers, leaving the caller's rows in their order; the stable sort keeps equal names in
  // the order of the chosen ids.
  for (const ComparisonRow& r : rows.rows) sorted.push_back(&r);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ComparisonRow* a, const ComparisonRow* b) {
                     return a->categorySort.toUpper() < b->categorySort.toUpper();
                   });
  for (const ComparisonRow* r : sorted) {
    QStringList cells{r->category};
    // Unchecked indexing: every row needs at least as many shown amounts as there are captions.
    for (int c = 0; c < n; ++c) cells << r->shown[size_t(c)];
    cells << r->total;
    out += Text::csvLine(cells);
  }
  return out;
}

HandOver ShowDateComparison(const ComparisonRows& rows, const SummaryRequest& request,
                            const ReportContext& context, bool outputOnly, QString* csv) {
  {
    // The block ends the staging table's life after its commit and before the template is handed
    // over.
    StagingTable table(context.staging, QStringLiteral("Comparison"), comparisonColumns());
    for (const ComparisonRow& r : rows.rows) {
      QVariantList values{r.categorySort, r.category};
      for (int c = 0; c < kMaxColumns; ++c) values << cell(r.shown, c);
      values << r.total;
      for (int c = 0; c < kMaxColumns; ++c) values << cell(r.tags, c);
      for (int c = 0; c < kMaxColumns; ++c) values << cell(r.values, c);
      table.insert(values);
    }
    table.commit();
  }
  const int n = int(rows.captions.size());
  ReportKit::TemplatePatch patch;
  patch.caption(
      QStringLiteral("Comparison Report Title"),
      request.name.isEmpty() ? UI::SmartTitleCase(Strings::kDateComparison()) : request.name);
  AddTextSizePatch(patch, 'C');
  // All twelve placeholders are patched, those beyond the last period with an empty text.
  for (int c = 1; c <= kMaxColumns; ++c)
    patch.caption(u'[' + key(c) + u']', c <= n ? rows.captions[c - 1] : QString());
  patch.caption(QStringLiteral("[total]"), rows.totalCaption);
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(ComparisonTemplateFor(n))), context, outputOnly);
  // A null csv skips the CSV text.
  if (csv) *csv = ComparisonCSV(rows);
  return h;
}

HandOver DateComparisonReport(const SummaryRequest& request, const ReportContext& context,
                              bool outputOnly, QString* csv) {
  // The cached names are reset before the rows look any up. No cancel callback is passed, so this
  // path runs to its end.
  UI::ResetCachedItems();
  return ShowDateComparison(DateComparisonRows(*context.data, request), request, context,
                            outputOnly, csv);
}

}  // namespace Reporting
