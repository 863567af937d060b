// The columns of a budget list as data: where the bar, the name and each amount stand, with or
// without the rollover column. The budget page's fill, expansion, painting, search and export
// all read one layout, so none of them keeps column numbers of its own; with the texts of a
// row formatted once here, what the list shows, finds and exports is the same.
#pragma once

#include <QString>
#include <QStringList>

#include "entities/budgets/BudgetEngine.h"

namespace Budgets {

struct BudgetColumns {
  int bar = 0;
  int name = 1;
  int rollover = -1;  // -1: no rollover column
  int budget = 2;
  int actual = 3;
  int difference = 4;
  int trailing = 5;  // a blank last column
  int count = 6;

  static BudgetColumns forRollover(bool rollover);
  bool hasRollover() const { return rollover >= 0; }
  bool isAmount(int column) const {
    return column == rollover || column == budget || column == actual || column == difference;
  }
};

// A budget figure's text (grouped, the base currency's decimals). A figure standing at the money
// type's end is a sum beyond it (the engine keeps such sums there, never wrapped): it shows "> "
// or "< -" and the largest whole amount the type holds instead of the capped figure.
QString BudgetAmountText(Platform::Currency value, const QString& prefix = {},
                         const QString& suffix = {});

// The texts of a folder row's cells (amounts grouped, the base currency's decimals, no prefix).
QStringList BudgetRowTexts(const BudgetRow& row, const BudgetColumns& columns);

// The summary folder's three rows: total income, total expense and their sum, as the totals
// header shows them (with the base currency's prefix and suffix).
QList<QStringList> BudgetSummaryTexts(const BudgetResult& result, const BudgetColumns& columns,
                                      const QString& prefix, const QString& suffix);

// Whether a row's cells contain a search text: trimmed, ignoring case; in the amount columns
// with the thousands separator left out of both, so 1234 finds 1,234.00. A text of blanks
// matches every row.
bool BudgetSearchMatches(const QStringList& cells, const BudgetColumns& columns,
                         const QString& text, const QString& thousandsSeparator);

}  // namespace Budgets
