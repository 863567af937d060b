// ReportFilterState: the filters of the reports page, kept on the main window as data: which
// accounts, categories, payees and tags a report covers, how it is subtotalled, whether it
// leaves transfers out and which budget the budget report works on, together with which of
// these filters apply to the chosen report type. The customize window edits it, the report
// generation and the saved reports read and write it; it is never shown itself.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "reports/ReportRequest.h"

namespace Reports {

// The report type codes of the type chooser's built-in rows.
enum ReportType : int {
  kIncomeVsExpenseSummary = 0,
  kIncomeVsExpenseDetail = 1,
  kExpensesChart = 4,
  kNetWorthTrendChart = 5,
  kBalanceSheet = 6,
  kTransactionHistory = 7,
  kDateComparison = 8,
  kAccountHistory = 9,
  kBudgetReport = 10,
};

// The built-in types in the order the type chooser lists them.
QList<int> BuiltInReportTypes();

// Subtotal kinds, the subtotal chooser's row tags.
enum SubtotalKind : int { kByCategory = 0, kByParentCategory = 1, kByPayee = 2, kByTag = 3 };

}  // namespace Reports

// One row of a filter list. The first rows stand for groups: <All>, in the category list
// <Tax-related>, in the category, payee and tag lists <Blank> (the items with none); the others
// are one account, category, payee or tag each, by id.
struct ReportFilterRow {
  enum class Kind { All, TaxRelated, Blank, Item };
  Kind kind = Kind::Item;
  qint64 id = 0;  // the item's id; 0 for <Blank>, unused for <All> and <Tax-related>
  QString text;
  bool checked = false;

  bool operator==(const ReportFilterRow&) const = default;
};

class ReportFilterList {
 public:
  enum class Which { Accounts, Categories, Payees, Tags };

  explicit ReportFilterList(Which which) : mWhich(which) {}

  Which which() const { return mWhich; }
  const QList<ReportFilterRow>& Rows() const { return mRows; }
  int RowCount() const { return int(mRows.size()); }
  const ReportFilterRow& Row(int index) const { return mRows.at(index); }

  // Empties the list and adds its group rows, then one row per item (id, name), unchecked.
  void Fill(const QList<QPair<qint64, QString>>& items);
  // Filled afresh with the checks kept: a group row and an item listed before keep theirs, an
  // item new to the list takes the check of <All> (a list of all takes it in).
  void Refill(const QList<QPair<qint64, QString>>& items);
  void CheckAll(bool checked);
  void SetChecked(int row, bool checked);
  // Checks exactly the item rows whose ids are given (group rows by their own flags).
  void CheckOnly(const QList<qint64>& ids, bool all = false, bool taxRelated = false,
                 bool blank = false);

  // The checks row by row, as the customize window takes them, and back.
  QList<bool> Checks() const;
  // Rows beyond the list are ignored; missing ones keep their checks.
  void SetChecks(const QList<bool>& checks);

  bool AnyChecked(int fromRow = 0) const;
  // The ids of the checked item rows, and of <Blank> (0) when it is checked.
  QList<qint64> CheckedIds() const;
  bool IsChecked(ReportFilterRow::Kind kind) const;

  // The flag of the list's filter button: whether the filter applies to the chosen type.
  bool Enabled = true;

 private:
  Which mWhich;
  QList<ReportFilterRow> mRows;
};

// A chooser of the filter state: its rows (text and tag) and the chosen row.
struct ReportFilterChooser {
  struct Entry {
    QString text;
    qint64 tag = 0;
    bool operator==(const Entry&) const = default;
  };
  QList<Entry> Rows;
  int Selected = -1;
  bool Enabled = true;

  std::optional<qint64> SelectedTag() const;
  void Select(int index);
  bool SelectTag(qint64 tag);
};

class ReportFilterState {
 public:
  ReportFilterState();

  ReportFilterList Accounts{ReportFilterList::Which::Accounts};
  ReportFilterList Categories{ReportFilterList::Which::Categories};
  ReportFilterList Payees{ReportFilterList::Which::Payees};
  ReportFilterList Tags{ReportFilterList::Which::Tags};
  // The subtotal chooser; its flag is also that of its "Subtotal by" caption.
  ReportFilterChooser Subtotal;
  ReportFilterChooser Budget;
  bool ExcludeTransfers = false;
  bool ExcludeTransfersEnabled = true;
  // Whether the period chooser and its caption apply (all but the net-worth trend chart).
  bool PeriodEnabled = true;

  // The subtotal kinds; the tag kind only where the report can subtotal by tag. Selects the
  // first row.
  void PopulateSubtotals(bool withTag);
  // The four lists filled afresh, every row unchecked.
  void FillLists(const QList<QPair<qint64, QString>>& accounts,
                 const QList<QPair<qint64, QString>>& categories,
                 const QList<QPair<qint64, QString>>& payees,
                 const QList<QPair<qint64, QString>>& tags);
  // The four lists filled afresh from the file with every choice in them kept (Refill), so that
  // coming back to the page keeps the filters of the report shown.
  void RefillLists(const QList<QPair<qint64, QString>>& accounts,
                   const QList<QPair<qint64, QString>>& categories,
                   const QList<QPair<qint64, QString>>& payees,
                   const QList<QPair<qint64, QString>>& tags);
  // The data file's budgets by name with their ids; the first is chosen.
  void PopulateBudgets(const QList<QPair<qint64, QString>>& budgets);

  // A built-in report type was chosen: which filters apply, the subtotal kinds, and for the
  // account history no account checked. budgets: the file's budgets, or nothing while no data
  // file is open (the budget chooser keeps its rows).
  void ApplyReportType(int type, const std::optional<QList<QPair<qint64, QString>>>& budgets);

  // Back to the starting state: every account, category and payee checked, no tag, the first
  // subtotal kind, transfers included.
  void Reset();

  // What a report of the type needs and the state lacks, as the message that says so, or
  // nothing when the report can be built.
  std::optional<QString> MissingSelection(int type) const;

  // The request of a report of the type and period from the checked rows and the choices;
  // the date ranges and what the window adds (custom dates, name) are left to the caller.
  Reporting::ReportRequest Request(int type, int period) const;

 private:
  // The account checks held when the account history was chosen, given back when another
  // type is chosen; none while the history is not chosen.
  std::optional<QList<bool>> mAccountsBeforeHistory;
};
