#include "reconcile/ReconcileColumns.h"

#include "ui/controls/CustomListBox.h"
#include "ui/register/RegisterFill.h"

namespace Reconcile {

void TakeRegisterWidths(CustomListBox& list, const UI::RegisterColumns& c) {
  for (int col = 0; col < list.ColumnCount(); ++col) {
    if (!list.ColumnWidthChosen(col)) continue;
    list.ColumnWidthChosen(col, false);
    // As the register does with widths it fits: a wide list gives its room to these two.
    if ((col == c.payee || col == c.category) && !list.ColumnWidthExpression(col).contains('*'))
      list.ColumnWidthExpression(col, list.ColumnWidthExpression(col) + QStringLiteral("+*"));
  }
}

}  // namespace Reconcile
