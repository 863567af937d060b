// The register's columns, described once: what each one is, the name its heading shows, the
// preferences that place it and keep its width, its part in the rule that gives out the room,
// the sort key of its rows, the row order's and the colouring's place it fills and the View menu
// item that sorts by it. The fill, the register list's sort and colours, the inline editor, the
// column-order window, the sort menu's marks, the room rule of the register, reconcile and the
// forecast and the stored widths all read their columns from here, so a new column is one more
// row of the table (docs/register-columns.md says what else it touches).
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "ui/controls/RegisterRowOrder.h"
#include "ui/register/RegisterRows.h"

namespace UI {

// The list columns of the register's fields, from the column-order preferences; a value made
// without them has the preferences' first order.
struct RegisterColumns {
  int date = 0, number = 1, payee = 2, category = 5, withdrawal = 3, deposit = 4, cleared = 9,
      memo = 7, balance = 8, tags = 6;
  int account = 10;
  static RegisterColumns fromPreferences();
  // How many of the fields share list column `column`.
  int fieldsAt(int column) const;
  // The text a column of that one text field shows; none for another column or a shared one.
  std::optional<Register::RowText> textAt(int column) const;
};

// A column is named by its field of RegisterColumns (&RegisterColumns::payee).
using RegisterColumnId = int RegisterColumns::*;

// A column's part in the room rule: a figure reads whole, a text shares what the figures leave,
// the texts read first (payees, categories) before the others.
enum class ColumnPart { Figure, ReadFirst, Text };

struct RegisterColumnInfo {
  RegisterColumnId field;
  // The heading's text before title case, and an investment account's where it differs.
  QString (*name)();
  QString (*investmentName)() = nullptr;
  // The list column the preferences put it in; none for every account's account column,
  // which follows the others.
  qint64 (*position)() = nullptr;
  // The column-order window's setter of its place among the movable columns; none for a column
  // that moves with another (the deposits go beside the withdrawals) or not at all.
  void (*storeSlot)(qint64 slot) = nullptr;
  // The width the user gave it; none for a column whose width is not kept.
  qint64* width = nullptr;
  // The room of the list that width was dragged in (0: not known).
  qint64* room = nullptr;
  // Which list and account it was dragged in (StoredMadeIn).
  qint64* roomList = nullptr;
  ColumnPart part = ColumnPart::Figure;
  bool alignRight = false;
  // A text whose heading gives way while the texts read first are short of their claims.
  bool yieldsHeading = false;
  // With nothing in its rows, the column gives its room to the texts read first.
  bool emptyGives = false;
  Register::SortKey sortKey = Register::SortKey::None;
  // The text of its rows, for a column of one text.
  std::optional<Register::RowText> text = std::nullopt;
  // The column of the row order's rules (RegisterRowOrder.h) it is; none for one the list
  // compares by what it shows.
  qint64 RegisterRowOrder::Columns::*order = nullptr;
  // The column of the amount colours it is; none for one that keeps the list's colour.
  qint64 RegisterRowOrder::PaintColumns::*paint = nullptr;
  // The View menu's item that sorts the registers by it; none for a column without one.
  const char* sortMenuItem = nullptr;
};

// Every column, in the order the room rule lists them; where two columns stand in one place the
// first one wins.
std::span<const RegisterColumnInfo> RegisterColumnTable();
const RegisterColumnInfo& RegisterColumnInfoOf(RegisterColumnId id);
// The list column the preferences put a column in.
int RegisterColumnPosition(RegisterColumnId id);
// The column the list shows at `column` under `c`, null for none; `table` is the register's
// unless a test gives one with a column more.
const RegisterColumnInfo* RegisterColumnAt(
    const RegisterColumns& c, int column,
    std::span<const RegisterColumnInfo> table = RegisterColumnTable());
// The model's key a column's rows sort by, None for a column that has none.
Register::SortKey SortKeyOfColumn(
    const RegisterColumns& c, int column,
    std::span<const RegisterColumnInfo> table = RegisterColumnTable());
// The text of the rows that `key` orders, as the column of that key shows it; none for a key
// whose column shows no one text (the date, the amounts, the status).
std::optional<Register::RowText> RowTextOfSortKey(Register::SortKey key);
// The row order's and the colouring's columns under `c`.
RegisterRowOrder::Columns RowOrderColumnsOf(
    const RegisterColumns& c, std::span<const RegisterColumnInfo> table = RegisterColumnTable());
RegisterRowOrder::PaintColumns PaintColumnsOf(const RegisterColumns& c);

}  // namespace UI
