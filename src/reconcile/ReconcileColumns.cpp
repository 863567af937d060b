/*
 * Adapts the register's column roles and widths to Reconcile's list, and bounds the window's
 * extent by its owner and the screen.
 */
#include "reconcile/ReconcileColumns.h"

#include <algorithm>

#include "ui/controls/CustomListBox.h"
#include "ui/register/RegisterFill.h"

namespace Reconcile {

UI::ColumnRoles ListRoles(const CustomListBox& list, const UI::RegisterColumns& c,
                          qint64 accountId) {
  UI::ColumnRoles roles = UI::RegisterColumnRoles(list, c, accountId);
  roles.leastUnsized.remove(c.category);
  return roles;
}

void TakeRegisterWidths(CustomListBox& list, const UI::RegisterColumns& c) {
  for (int col = 0; col < list.ColumnCount(); ++col) {
    if (!list.ColumnWidthChosen(col)) continue;
    list.ColumnWidthChosen(col, false);
    // As the register does with widths it fits: a wide list gives its room to these two.
    if ((col == c.payee || col == c.category) && !list.ColumnWidthExpression(col).contains('*'))
      list.ColumnWidthExpression(col, list.ColumnWidthExpression(col) + QStringLiteral("+*"));
  }
}

int ExtentBesideOwner(int least, int wanted, int owner, int room) {
  // With least 500, wanted 900, owner 400 and room 1200 the cap is 500 and so is the result; a
  // room of 450 would give 450, as it wins even over the least.
  const int cap = owner > 0 ? std::max(least, owner) : wanted;
  return std::max(0, std::min({wanted, cap, room}));
}

}  // namespace Reconcile
