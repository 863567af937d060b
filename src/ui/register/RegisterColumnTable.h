// The register's columns, described once: what each one is, the name its heading shows, the
// preferences that place it and keep its width, its part in the rule that gives out the room,
// and the sort key of its rows. The fill, the register list, the inline editor, the column-order
// window, the sort menu and the stored widths all read their columns from here, so a new column
// is one more row of the table.
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "ui/register/RegisterRows.h"

namespace UI {

// The list columns of the register's fields, from the column-order preferences.
struct RegisterColumns {
  int date, number, payee, category, withdrawal, deposit, cleared, memo, balance, tags;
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
  ColumnPart part = ColumnPart::Figure;
  bool alignRight = false;
  // A text whose heading gives way while the texts read first are short of their claims.
  bool yieldsHeading = false;
  // With nothing in its rows, the column gives its room to the texts read first.
  bool emptyGives = false;
  Register::SortKey sortKey = Register::SortKey::None;
  // The text of its rows, for a column of one text.
  std::optional<Register::RowText> text = std::nullopt;
};

// Every column, in the order the room rule lists them; where two columns stand in one place the
// first one wins.
std::span<const RegisterColumnInfo> RegisterColumnTable();
const RegisterColumnInfo& RegisterColumnInfoOf(RegisterColumnId id);
// The list column the preferences put a column in.
int RegisterColumnPosition(RegisterColumnId id);
// The column the list shows at `column` under `c`, null for none.
const RegisterColumnInfo* RegisterColumnAt(const RegisterColumns& c, int column);

}  // namespace UI
