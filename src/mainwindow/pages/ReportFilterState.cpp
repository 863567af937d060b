// The reports page's filter state: filling the four lists, the rules by which a report type
// decides which filters apply, the reset, and the check of what a report needs.
#include "mainwindow/pages/ReportFilterState.h"

#include <QHash>

#include "core/strings/Strings.h"
#include "ui/DateTexts.h"

namespace Reports {

// The order is its own and does not follow the enum's values, which also skip 2 and 3. A position
// in this list is therefore not a type code: position 2 holds kDateComparison, whose code is 8.
QList<int> BuiltInReportTypes() {
  return {kIncomeVsExpenseSummary, kIncomeVsExpenseDetail, kDateComparison,
          kAccountHistory,         kTransactionHistory,    kBalanceSheet,
          kExpensesChart,          kNetWorthTrendChart,    kBudgetReport};
}

}  // namespace Reports

namespace {

QString bracketed(const QString& text) { return QStringLiteral("<") + text + QStringLiteral(">"); }

}  // namespace

// ---- Lists ----------------------------------------------------------------------------------

void ReportFilterList::Fill(const QList<QPair<qint64, QString>>& items) {
  using Kind = ReportFilterRow::Kind;
  mRows.clear();
  // Group rows come first, in a fixed order that callers may count on. Categories get All,
  // TaxRelated and Blank at rows 0 to 2 with items from row 3; payees and tags have items from row
  // 2, accounts from row 1. MissingSelection skips category rows by number, so a new group row
  // would have to be matched there.
  mRows.append({Kind::All, 0, bracketed(Strings::kAll()), false});
  if (mWhich == Which::Categories)
    mRows.append({Kind::TaxRelated, 0, bracketed(Strings::kTaxRelated()), false});
  if (mWhich != Which::Accounts)
    mRows.append({Kind::Blank, 0, bracketed(Strings::kBlank()), false});
  for (const auto& [id, name] : items) mRows.append({Kind::Item, id, name, false});
}

void ReportFilterList::Refill(const QList<QPair<qint64, QString>>& items) {
  using Kind = ReportFilterRow::Kind;
  // Items and groups are remembered apart because every group row carries id 0; in one map keyed
  // by id they would overwrite each other.
  QHash<qint64, bool> itemsBefore;
  QHash<int, bool> groupsBefore;
  for (const ReportFilterRow& row : mRows) {
    if (row.kind == Kind::Item)
      itemsBefore.insert(row.id, row.checked);
    else
      groupsBefore.insert(int(row.kind), row.checked);
  }
  // Read from the saved checks, since Fill leaves every row unchecked. A list that had no rows yet
  // gives false.
  const bool all = groupsBefore.value(int(Kind::All), false);
  Fill(items);
  // With <All> checked, item 5 unchecked and item 7 checked, a refill with items 5 and 9 leaves 5
  // unchecked and checks 9, while the check of 7 is dropped with its row.
  for (ReportFilterRow& row : mRows)
    row.checked = row.kind == Kind::Item ? itemsBefore.value(row.id, all)
                                         : groupsBefore.value(int(row.kind), false);
}

// Group rows are set along with the items, so after CheckAll(true) IsChecked(Kind::All) answers
// true as well.
void ReportFilterList::CheckAll(bool checked) {
  for (ReportFilterRow& row : mRows) row.checked = checked;
}

void ReportFilterList::SetChecked(int row, bool checked) {
  if (row >= 0 && row < mRows.size()) mRows[row].checked = checked;
}

void ReportFilterList::CheckOnly(const QList<qint64>& ids, bool all, bool taxRelated, bool blank) {
  using Kind = ReportFilterRow::Kind;
  for (ReportFilterRow& row : mRows) {
    switch (row.kind) {
      case Kind::All:
        row.checked = all;
        break;
      case Kind::TaxRelated:
        row.checked = taxRelated;
        break;
      case Kind::Blank:
        row.checked = blank;
        break;
      case Kind::Item:
        // Ids that are not in the list are passed over. An id of 0, as CheckedIds gives for
        // <Blank>, does not check that row here; only the blank flag does.
        row.checked = ids.contains(row.id);
        break;
    }
  }
}

QList<bool> ReportFilterList::Checks() const {
  QList<bool> checks;
  checks.reserve(mRows.size());
  for (const ReportFilterRow& row : mRows) checks.append(row.checked);
  return checks;
}

// Checks are matched by position alone, so they fit only while the list holds the same rows in the
// same order as when Checks took them.
void ReportFilterList::SetChecks(const QList<bool>& checks) {
  const qsizetype n = std::min(checks.size(), mRows.size());
  for (qsizetype i = 0; i < n; ++i) mRows[i].checked = checks[i];
}

bool ReportFilterList::AnyChecked(int fromRow) const {
  // A negative start counts as 0, and a start past the end finds nothing.
  for (qsizetype i = std::max(0, fromRow); i < mRows.size(); ++i)
    if (mRows[i].checked) return true;
  return false;
}

// A checked <All> or <Tax-related> adds no id, so a list with only <All> checked gives an empty
// result.
QList<qint64> ReportFilterList::CheckedIds() const {
  QList<qint64> ids;
  for (const ReportFilterRow& row : mRows)
    if (row.checked &&
        (row.kind == ReportFilterRow::Kind::Item || row.kind == ReportFilterRow::Kind::Blank))
      ids.append(row.id);
  return ids;
}

bool ReportFilterList::IsChecked(ReportFilterRow::Kind kind) const {
  // Fill adds each group kind at most once, so the first match decides. A kind the list does not
  // have, such as Blank among the accounts, answers false.
  for (const ReportFilterRow& row : mRows)
    if (row.kind == kind) return row.checked;
  return false;
}

// ---- Choosers -------------------------------------------------------------------------------

std::optional<qint64> ReportFilterChooser::SelectedTag() const {
  // Rows can be replaced while Selected still holds an old index, so the range is checked on every
  // read.
  if (Selected < 0 || Selected >= Rows.size()) return std::nullopt;
  return Rows[Selected].tag;
}

void ReportFilterChooser::Select(int index) {
  // Select(0) on an empty chooser gives -1, and SelectedTag then answers nothing.
  Selected = index >= 0 && index < Rows.size() ? index : -1;
}

// The first row with the tag wins; when none has it, the earlier choice stays.
bool ReportFilterChooser::SelectTag(qint64 tag) {
  for (int i = 0; i < Rows.size(); ++i) {
    if (Rows[i].tag == tag) {
      Selected = i;
      return true;
    }
  }
  return false;
}

// ---- The state ------------------------------------------------------------------------------

ReportFilterState::ReportFilterState() {
  // Filling with no items still creates the group rows, so they are there before any data arrives.
  Accounts.Fill({});
  Categories.Fill({});
  Payees.Fill({});
  Tags.Fill({});
}

void ReportFilterState::PopulateSubtotals(bool withTag) {
  Subtotal.Rows = {{UI::SmartTitleCase(Strings::kCategory()), Reports::kByCategory},
                   {UI::SmartTitleCase(Strings::kParentCategory()), Reports::kByParentCategory},
                   {UI::SmartTitleCase(Strings::kPayee()), Reports::kByPayee}};
  if (withTag) Subtotal.Rows.append({UI::SmartTitleCase(Strings::kTag()), Reports::kByTag});
  Subtotal.Select(0);
}

void ReportFilterState::FillLists(const QList<QPair<qint64, QString>>& accounts,
                                  const QList<QPair<qint64, QString>>& categories,
                                  const QList<QPair<qint64, QString>>& payees,
                                  const QList<QPair<qint64, QString>>& tags) {
  // Checks kept from the old rows would land on the new ones.
  mAccountsBeforeHistory.reset();
  Accounts.Fill(accounts);
  Categories.Fill(categories);
  Payees.Fill(payees);
  Tags.Fill(tags);
}

void ReportFilterState::RefillLists(const QList<QPair<qint64, QString>>& accounts,
                                    const QList<QPair<qint64, QString>>& categories,
                                    const QList<QPair<qint64, QString>>& payees,
                                    const QList<QPair<qint64, QString>>& tags) {
  // The checks held for the account history are row by row: good only over the same rows.
  const QList<ReportFilterRow> accountsBefore = Accounts.Rows();
  Accounts.Refill(accounts);
  if (mAccountsBeforeHistory) {
    // Only kind and id are compared, so a renamed account keeps the held checks. Accounts 3, 5
    // coming back as 5, 3 drop them, because by position each check would land on the other
    // account.
    bool same = accountsBefore.size() == Accounts.RowCount();
    for (int i = 0; same && i < Accounts.RowCount(); ++i)
      same = accountsBefore[i].kind == Accounts.Row(i).kind &&
             accountsBefore[i].id == Accounts.Row(i).id;
    if (!same) mAccountsBeforeHistory.reset();
  }
  Categories.Refill(categories);
  Payees.Refill(payees);
  Tags.Refill(tags);
}

void ReportFilterState::PopulateBudgets(const QList<QPair<qint64, QString>>& budgets) {
  Budget.Rows.clear();
  for (const auto& [id, name] : budgets) Budget.Rows.append({name, id});
  Budget.Select(0);
}

void ReportFilterState::ApplyReportType(
    int type, const std::optional<QList<QPair<qint64, QString>>>& budgets) {
  using namespace Reports;
  // The flags are first set for every type and then only switched off below, so nothing carries
  // over from the type chosen before.
  const bool noFilters = type == kBalanceSheet || type == kNetWorthTrendChart;
  Accounts.Enabled = true;
  Categories.Enabled = !noFilters;
  Payees.Enabled = !noFilters;
  Subtotal.Enabled = !noFilters;
  ExcludeTransfersEnabled = !noFilters;
  // Only the trend chart has no period of its own; every other type, the balance sheet
  // included, takes the period again after it.
  PeriodEnabled = type != kNetWorthTrendChart;
  const bool noSubtotal = type == kTransactionHistory || type == kDateComparison ||
                          type == kAccountHistory || type == kBudgetReport;
  if (noSubtotal) Subtotal.Enabled = false;
  Tags.Enabled = !noFilters;
  if (type == kAccountHistory || type == kBudgetReport) {
    Categories.Enabled = false;
    Payees.Enabled = false;
    Tags.Enabled = false;
    ExcludeTransfersEnabled = false;
  }
  // The rows are rebuilt and the first kind selected on every call, even when the type has not
  // changed.
  PopulateSubtotals(type == kIncomeVsExpenseSummary || type == kIncomeVsExpenseDetail);
  // The history starts with no account, so that the one to show is chosen; leaving it gives
  // back the accounts checked before, or every report after it would lack accounts.
  if (type == kAccountHistory) {
    // Choosing the history again must not overwrite the held checks with those made while it was
    // shown, hence the test; the accounts are still unchecked each time.
    if (!mAccountsBeforeHistory) mAccountsBeforeHistory = Accounts.Checks();
    Accounts.CheckAll(false);
  } else if (mAccountsBeforeHistory) {
    Accounts.SetChecks(*mAccountsBeforeHistory);
    mAccountsBeforeHistory.reset();
  }
  // Without a budget list, the budget chooser's rows, choice and enabled flag all stay as they
  // were.
  if (budgets) {
    PopulateBudgets(*budgets);
    if (type == kBudgetReport) {
      Accounts.Enabled = false;
      Budget.Enabled = true;
    } else {
      Budget.Enabled = false;
    }
  }
}

void ReportFilterState::Reset() {
  // Dropped so that leaving the account history later does not bring back the checks from before
  // the reset.
  mAccountsBeforeHistory.reset();
  Accounts.CheckAll(true);
  Categories.CheckAll(true);
  Payees.CheckAll(true);
  Tags.CheckAll(false);
  Subtotal.Select(0);
  ExcludeTransfers = false;
}

std::optional<QString> ReportFilterState::MissingSelection(int type) const {
  using namespace Reports;
  // The history shows one account: <All> over a list without accounts chooses none.
  const bool noAccount =
      type == kAccountHistory ? Accounts.CheckedIds().isEmpty() : !Accounts.AnyChecked();
  if (type != kBudgetReport && noAccount)
    return Strings::kSelectAccountsToIncludeInReport();
  // Tags are never demanded. For payees a checked <All> is enough, whereas for categories at least
  // <Blank> or one item must be checked.
  if (type != kNetWorthTrendChart && type != kBalanceSheet && type != kBudgetReport) {
    if (!Payees.AnyChecked()) return Strings::kSelectPayeesToIncludeInReport();
    // The category list's first two rows are <All> and <Tax-related>.
    if (!Categories.AnyChecked(2)) return Strings::kSelectCategoriesToIncludeInReport();
  }
  if (type == kBudgetReport && !Budget.SelectedTag())
    return Strings::kSelectBudgetToIncludeInReport();
  return std::nullopt;
}

Reporting::ReportRequest ReportFilterState::Request(int type, int period) const {
  Reporting::ReportRequest r;
  r.type = type;
  r.period = period;
  // With no subtotal row chosen the value is 0, which equals kByCategory.
  r.subtotal = Subtotal.SelectedTag().value_or(0);
  r.excludeTransfers = ExcludeTransfers;
  r.accounts = Accounts.CheckedIds();
  r.categories = Categories.CheckedIds();
  r.payees = Payees.CheckedIds();
  r.tagIds = Tags.CheckedIds();
  // A copy of the ids gathered just above, so it has to come after r.categories is set.
  r.filteredCategories = r.categories;
  using Kind = ReportFilterRow::Kind;
  // These flags mirror the group rows' own checks and are not worked out from the items: every
  // account may be checked while allAccounts is false.
  r.allAccounts = Accounts.IsChecked(Kind::All);
  r.allCategories = Categories.IsChecked(Kind::All);
  r.taxRelatedCategories = Categories.IsChecked(Kind::TaxRelated);
  r.allPayees = Payees.IsChecked(Kind::All);
  r.allTags = Tags.IsChecked(Kind::All);
  // -1 stands for no budget chosen.
  r.budgetId = Budget.SelectedTag().value_or(-1);
  return r;
}
