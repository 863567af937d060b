// Column layout, cell texts and search matching of budget lists.
#include "entities/budgets/BudgetColumns.h"

#include <limits>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "ui/AmountFormat.h"

namespace Budgets {

// Turns budget figures into rows of cell texts and matches a search against such rows. The layout
// chosen by forRollover drives it all: the text functions start from a blank row as wide as the
// layout and fill cells by its column numbers, and the search asks it which cells hold amounts. A
// row must therefore be searched with the layout it was built with.
BudgetColumns BudgetColumns::forRollover(bool rollover) {
  BudgetColumns c;
  // The rollover column takes place 2 and pushes the later ones right by one, so budget moves from
  // 2 to 3 and count from 6 to 7; these numbers have to change together.
  if (rollover) {
    c.rollover = 2;
    c.budget = 3;
    c.actual = 4;
    c.difference = 5;
    c.trailing = 6;
    c.count = 7;
  }
  return c;
}

QString BudgetAmountText(Platform::Currency value, const QString& prefix, const QString& suffix) {
  return MoneyText::totalText(
      value, [&](Platform::Currency c) { return UI::FormatAmount(c, false, -1, prefix, suffix); });
}

namespace {

QString amount(Platform::Currency value, const QString& prefix = {}, const QString& suffix = {}) {
  return BudgetAmountText(value, prefix, suffix);
}

// One empty text per column, so that cells can be assigned by index; the bar and trailing cells
// stay blank.
QStringList blankRow(const BudgetColumns& columns) {
  QStringList cells;
  for (int i = 0; i < columns.count; ++i) cells << QString();
  return cells;
}

}  // namespace

QStringList BudgetRowTexts(const BudgetRow& row, const BudgetColumns& columns) {
  QStringList cells = blankRow(columns);
  cells[columns.name] = row.caption;
  // Without a rollover column its index is -1, which must not be used to address a cell.
  if (columns.hasRollover()) cells[columns.rollover] = amount(row.rollover);
  cells[columns.budget] = amount(row.budgeted);
  cells[columns.actual] = amount(row.actual);
  cells[columns.difference] = amount(row.difference);
  return cells;
}

QList<QStringList> BudgetSummaryTexts(const BudgetResult& result, const BudgetColumns& columns,
                                      const QString& prefix, const QString& suffix) {
  const BudgetTotals& t = result.totals;
  struct Line {
    QString caption;
    Platform::Currency rollover, budgeted, actual, difference;
  };
  // The order here is the order of the rows; the third has no caption.
  const Line lines[] = {
      {Strings::kTotalIncome(), t.rolloverIncome, t.budgetedIncome, t.actualIncome,
       t.differenceIncome()},
      {Strings::kTotalExpense(), t.rolloverExpense, t.budgetedExpense, t.actualExpense,
       t.differenceExpense()},
      {QString(), t.rolloverDifference(), t.budgetedDifference(), t.actualDifference(),
       t.differenceDifference()},
  };
  QList<QStringList> out;
  for (const Line& l : lines) {
    QStringList cells = blankRow(columns);
    cells[columns.name] = l.caption;
    if (columns.hasRollover()) cells[columns.rollover] = amount(l.rollover, prefix, suffix);
    cells[columns.budget] = amount(l.budgeted, prefix, suffix);
    cells[columns.actual] = amount(l.actual, prefix, suffix);
    cells[columns.difference] = amount(l.difference, prefix, suffix);
    out << cells;
  }
  return out;
}

bool BudgetSearchMatches(const QStringList& cells, const BudgetColumns& columns,
                         const QString& text, const QString& thousandsSeparator) {
  const QString plain = text.trimmed();
  if (plain.isEmpty()) return true;
  QString bare = text;
  // The separator goes before the trimming, so blanks it leaves at the ends go too: with a comma,
  // ", 5" becomes "5".
  if (!thousandsSeparator.isEmpty()) bare.remove(thousandsSeparator);
  bare = bare.trimmed();
  for (int c = 0; c < cells.size(); ++c) {
    QString cell = cells[c].trimmed();
    // With a comma as separator, "1,234" is sought as "1234" and found in "1,234.00", read as
    // "1234.00". Other cells are searched with the separator kept, since in a name it is ordinary
    // text.
    if (columns.isAmount(c)) {
      if (!thousandsSeparator.isEmpty()) cell.remove(thousandsSeparator);
      if (cell.contains(bare, Qt::CaseInsensitive)) return true;
    } else if (cell.contains(plain, Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

}  // namespace Budgets
