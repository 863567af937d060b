// RegisterListBox: the list of the account registers, the reconcile window and the balance
// forecast. On top of CustomListBox it colours amounts (negative in the debit colour, others in
// the credit colour, light or dark) and sorts by the register's column kinds with the
// transaction id as the last key (RegisterRowOrder.h). The rows, texts and tags are the
// owner's; this class only paints and compares them.
//
// The owner's CellTextPaint runs after this class's colouring and may change the colour
// further; its answer is not used, the list always draws the text. Owners cannot change the
// comparison: there is no CompareRows event for them.
#pragma once

#include <span>

#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterRowOrder.h"
#include "ui/register/RegisterColumnTable.h"

namespace Register {
class RegisterModel;
}  // namespace Register

class RegisterListBox : public CustomListBox {
  Q_OBJECT

 public:
  explicit RegisterListBox(QWidget* parent = nullptr);

  // The register's columns where the list shows them; all but the account at 0 on a new list
  // (column 0 is then the date).
  const UI::RegisterColumns& Columns() const { return mColumns; }
  // Sets the columns from the register's column-order preferences, for a list laid out in that
  // order.
  void UseRegisterColumnPreferences();
  // What each column is and the key it sorts by: the register's table, unless a test gives one
  // with a column more.
  void UseColumnTable(std::span<const UI::RegisterColumnInfo> table);
  // The columns of the row order's rules, from the two above.
  const RegisterRowOrder::Columns& SortColumns() const { return mSortColumns; }

  bool Event_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y) override;
  bool Event_CompareRows(int row1, int row2, int column, int& result) override;
  // The same order as typed keys, so a sort of a long register compares integers: from the
  // model's values when every row shows one of them, from the cells otherwise.
  bool MakeSortKeys(int column, std::vector<Platform::ListSortKey>& keys) override;
  // The order from the model's keys outright where every row shows one of its rows: the rows
  // are counted into buckets of their keys instead of compared.
  bool MakeSortOrder(int column, bool descending, std::vector<int>& order) override;

  // The dates and cleared marks of the model's rows, keyed by what their cells show.
  CellLookKeys CellLookKeysOf(int column) const override;

  // The register model whose rows this list shows (rows written from it carry their index as
  // RowSource); none for a list filled cell by cell. The owner keeps it alive.
  Register::RegisterModel* Model = nullptr;
  // The model's sort key of a column, as the table gives it (None where the values cannot
  // answer, the balance).
  Register::SortKey ModelSortKey(int column) const;
  // True when every row, those a search hides included, shows a row of the model; `shown`, when
  // given, then holds the shown rows' sources (RowSources), read in the same walk.
  bool ShowsModelRows(std::vector<int>* shown = nullptr) const;

 private:
  UI::RegisterColumns mColumns{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::span<const UI::RegisterColumnInfo> mTable = UI::RegisterColumnTable();
  // Made once for the comparison of every pair of rows.
  RegisterRowOrder::Columns mSortColumns;
};
