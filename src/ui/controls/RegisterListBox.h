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

#include <QList>
#include <span>
#include <utility>

#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterRowOrder.h"
#include "ui/register/RegisterColumnTable.h"

namespace Register {
class RegisterModel;
}  // namespace Register

namespace RegisterKeys {

// Which key presses a list acts on: a first press does; a held key's repeat only when the list
// took that key's first press. A key held down in another window (the Return that chose the
// file) repeats into the list that shows once that window has gone, and must not open its row.
// A repeat is a press marked so, or one at the very time of the key's last release: the
// window system sends a held key as release and press pairs, not always marked.
class HeldKeys {
 public:
  // True when the press acts.
  bool Press(int key, bool autoRepeat, quint64 time);
  void Release(int key, quint64 time);
  // The focus went: a release may come elsewhere.
  void Forget() {
    mHeld.clear();
    mReleased.clear();
  }

 private:
  QList<int> mHeld;
  QList<std::pair<int, quint64>> mReleased;  // each key's last release
};

}  // namespace RegisterKeys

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  RegisterKeys::HeldKeys mHeldKeys;
  UI::RegisterColumns mColumns{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::span<const UI::RegisterColumnInfo> mTable = UI::RegisterColumnTable();
  // Made once for the comparison of every pair of rows.
  RegisterRowOrder::Columns mSortColumns;
};
