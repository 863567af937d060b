/*
 * Turns a computed budget into the rows of a report and, on request, into CSV text.
 * BuildBudgetReport computes the figures for the joined date span and chooses the columns by
 * whether rollover applies; BudgetReportRows then lays them out folder by folder. The same rows
 * fill the staging table and the CSV, so both carry the same lines. The table is committed before
 * the patched template is handed to the kit.
 */
#include "program/BudgetReportBuilder.h"

#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/CWDatabase.h"
#include "platform/reportkit/Json.h"
#include "reports/ReportPeriods.h"
#include "reports/ReportTemplates.h"
#include "ui/DateTexts.h"

namespace Program {

using namespace Budgets;

// Makes a key that sorts totals behind what they add up. With "Total" as the total word, "Food
// Total" becomes "Food:zzz", which falls after "Food:Groceries". Captions without the word are
// their own key.
QString BudgetCategorySort(const QString& caption) {
  // Tested before the search for the total word, so a grand total gets its fixed key whatever its
  // caption contains.
  if (caption.compare(Strings::kTotalIncome(), Qt::CaseInsensitive) == 0)
    return QStringLiteral("zzz1");
  if (caption.compare(Strings::kTotalExpense(), Qt::CaseInsensitive) == 0)
    return QStringLiteral("zzz2");
  if (caption.isEmpty()) return QStringLiteral("zzz3");
  const QString total = u' ' + Strings::kTotal();
  const qsizetype at = caption.indexOf(total, 0, Qt::CaseInsensitive);
  if (at < 0) return caption;
  return caption.left(at) + QStringLiteral(":zzz") + caption.mid(at + total.size());
}

std::vector<BudgetReportRow> BudgetReportRows(const BudgetResult& result,
                                              const BudgetColumns& columns, const QString& prefix,
                                              const QString& suffix) {
  std::vector<BudgetReportRow> out;
  const auto add = [&](const QStringList& cells) {
    BudgetReportRow r;
    // A column that is negative or beyond the row's cells reads as empty text.
    const auto cell = [&](int c) { return c >= 0 && c < cells.size() ? cells[c] : QString(); };
    r.category = cell(columns.name);
    r.categorySort = BudgetCategorySort(r.category);
    // Without a rollover column the field repeats the budget.
    r.rollover = cell(columns.hasRollover() ? columns.rollover : columns.budget);
    r.budget = cell(columns.budget);
    r.actual = cell(columns.actual);
    r.difference = cell(columns.difference);
    r.cells = cells;
    out.push_back(std::move(r));
  };
  // As wide as a full row, so that a caption can be set by column index and blank rows have as
  // many CSV fields as the headings.
  QStringList blank;
  for (int c = 0; c < columns.count; ++c) blank << QString();
  const struct {
    QString caption;
    std::optional<BudgetFolder> folder;
  } folders[] = {{Strings::kIncome(), BudgetFolder::Income},
                 {Strings::kExpense(), BudgetFolder::Expense},
                 {Strings::kTransfer(), BudgetFolder::Transfer},
                 {Strings::kSummary(), std::nullopt}};
  // Each folder opens with its caption in capitals. The summary has no BudgetFolder and takes its
  // rows from BudgetSummaryTexts; the others end with a blank row.
  for (const auto& f : folders) {
    QStringList folderRow = blank;
    folderRow[columns.bar] = f.caption.toUpper();
    add(folderRow);
    if (!f.folder) {
      for (const QStringList& cells : BudgetSummaryTexts(result, columns, prefix, suffix))
        add(cells);
      continue;
    }
    // When no budget was found the folders keep their captions but have no rows.
    if (result.found)
      for (const BudgetRow& row : result.rows(*f.folder)) add(BudgetRowTexts(row, columns));
    add(blank);
  }
  return out;
}

void BuildBudgetReport(const Reporting::ReportRequest& request, const Reporting::ReportContext& c,
                       QString* csv) {
  Data::CWDatabase& db = *c.data;
  const auto [start, end] = Reporting::JoinedSpan(request.dateRanges);
  const BudgetResult result = ComputeBudget(db, request.budgetId, start, end);
  const BudgetColumns columns = BudgetColumns::forRollover(result.rolloverApplies);
  const std::vector<BudgetReportRow> rows =
      BudgetReportRows(result, columns, db.GetBaseCurrencyPrefix(), db.GetBaseCurrencySuffix());
  {
    // The block ends the table's life before the template is handed over. The values inserted
    // below must follow the order of these column names.
    Reporting::StagingTable table(
        c.staging, QStringLiteral("Budget"),
        {QStringLiteral("CategorySort"), QStringLiteral("Category"), QStringLiteral("Rollover"),
         QStringLiteral("Budget"), QStringLiteral("Actual"), QStringLiteral("Difference")});
    for (const BudgetReportRow& r : rows)
      table.insert({r.categorySort, r.category, r.rollover, r.budget, r.actual, r.difference});
    table.commit();
  }
  // A name in the request wins over the budget's own.
  const QString name = request.name.isEmpty() ? result.name : request.name;
  // Every inserted text goes in as JSON string content: a quote in a name stays text.
  ReportKit::TemplatePatch patch;
  patch.caption(QStringLiteral("Budget Report"), UI::SmartTitleCase(Strings::kBudgetReport()))
      .caption(QStringLiteral("Category"), Strings::kCategory())
      .caption(QStringLiteral("Budget"), Strings::kBudget())
      .caption(QStringLiteral("Actual"), Strings::kActual())
      .caption(QStringLiteral("Rollover"), Strings::kRollover())
      .caption(QStringLiteral("Difference"), Strings::kDifference())
      .caption(QStringLiteral("Budget Name"), name);
  // The days the figures are for, as the other reports print them.
  patch.caption(QStringLiteral("Budget Period"),
                start.isValid() && end.isValid() ? UI::SafeShortDate(start) + u' ' +
                                                       Strings::kTo() + u' ' +
                                                       UI::SafeShortDate(end)
                                                 : QString());
  Reporting::AddColourPatch(patch, c.dark);
  // The template must suit the columns chosen above, so both depend on rollover.
  const QString file = columns.hasRollover() ? Reporting::Templates::BudgetReportRollover()
                                             : Reporting::Templates::BudgetReport();
  Reporting::HandOverToKit(patch.apply(Reporting::TemplateText(file)), c, false);
  // A null csv means that only the report is wanted.
  if (csv) {
    QStringList headings;
    // Headings are placed by column index, to stand over the cells of each row. A column that is
    // none of these five gets an empty heading.
    for (int col = 0; col < columns.count; ++col) {
      QString h;
      if (col == columns.name) h = Strings::kCategory();
      if (col == columns.rollover) h = Strings::kRollover();
      if (col == columns.budget) h = Strings::kBudget();
      if (col == columns.actual) h = Strings::kActual();
      if (col == columns.difference) h = Strings::kDifference();
      headings << h;
    }
    QString text = Text::csvLine(headings);
    // Uses the full cells, so caption and blank rows appear in the CSV too.
    for (const BudgetReportRow& r : rows) text += Text::csvLine(r.cells);
    *csv = text;
  }
}

}  // namespace Program
