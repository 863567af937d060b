/*
 * Holds one constant row per register column and answers lookups by walking the rows: by field, by
 * list column or by sort key. A RegisterColumns value carries the place of each field, and the
 * rows' member pointers let a single loop copy those places into the row order's and the
 * colouring's structures. Searches stop at the first match, so the order of the rows settles which
 * column answers for a shared place. Nothing is cached: fromPreferences reads the preferences at
 * each call, and a value taken before a change of order keeps the old places.
 */
#include "ui/register/RegisterColumnTable.h"

#include <array>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "ui/AmountFormat.h"

namespace UI {

namespace {

using Part = ColumnPart;
using Order = RegisterRowOrder::Columns;
using Paint = RegisterRowOrder::PaintColumns;
using Register::SortKey;

// The room rule lists its figures and texts in this order.
const std::array<RegisterColumnInfo, 11> kColumns{{
    {.field = &RegisterColumns::date,
     .name = [] { return Strings::kDate(); },
     .position = &Preferences::DateColumnIndex,
     .storeSlot = &Preferences::SetDateColumnIndex,
     .width = &Preferences::DateColumnWidth,
     .room = &Preferences::DateColumnRoom,
     .roomList = &Preferences::DateColumnRoomList,
     .part = Part::Figure,
     .alignRight = true,
     .sortKey = SortKey::Date,
     .order = &Order::date,
     .sortMenuItem = "SortColumnDate"},
    {.field = &RegisterColumns::number,
     .name = [] { return QStringLiteral("#"); },
     .investmentName = [] { return Strings::kAction(); },
     .position = &Preferences::NumberColumnIndex,
     .storeSlot = &Preferences::SetNumberColumnIndex,
     .width = &Preferences::NumberColumnWidth,
     .room = &Preferences::NumberColumnRoom,
     .roomList = &Preferences::NumberColumnRoomList,
     .part = Part::Figure,
     .alignRight = true,
     .sortKey = SortKey::Number,
     .text = Register::RowText::Number,
     .order = &Order::number,
     .paint = &Paint::number,
     .sortMenuItem = "SortColumnNumber"},
    {.field = &RegisterColumns::payee,
     .name = [] { return Strings::kPayee(); },
     .investmentName = [] { return Strings::kInvestment(); },
     .position = &Preferences::PayeeColumnIndex,
     .storeSlot = &Preferences::SetPayeeColumnIndex,
     .width = &Preferences::PayeeColumnWidth,
     .room = &Preferences::PayeeColumnRoom,
     .roomList = &Preferences::PayeeColumnRoomList,
     .part = Part::ReadFirst,
     .sortKey = SortKey::Payee,
     .text = Register::RowText::Payee,
     .order = &Order::payee,
     .sortMenuItem = "SortColumnPayee"},
    {.field = &RegisterColumns::category,
     .name = [] { return Strings::kCategory(); },
     .position = &Preferences::CategoryColumnIndex,
     .storeSlot = &Preferences::SetCategoryColumnIndex,
     .width = &Preferences::CategoryColumnWidth,
     .room = &Preferences::CategoryColumnRoom,
     .roomList = &Preferences::CategoryColumnRoomList,
     .part = Part::ReadFirst,
     .sortKey = SortKey::Category,
     .text = Register::RowText::Category,
     .order = &Order::category,
     .paint = &Paint::category,
     .sortMenuItem = "SortColumnCategory"},
    {.field = &RegisterColumns::withdrawal,
     .name = [] { return Strings::kWithdrawal(); },
     .position = [] { return GetWithdrawalColumn(); },
     .storeSlot = &Preferences::SetAmountColumnIndex,
     .width = &Preferences::DebitColumnWidth,
     .room = &Preferences::DebitColumnRoom,
     .roomList = &Preferences::DebitColumnRoomList,
     .part = Part::Figure,
     .alignRight = true,
     .emptyGives = true,
     .sortKey = SortKey::Withdrawal,
     .order = &Order::withdrawal,
     .paint = &Paint::withdrawal,
     .sortMenuItem = "SortColumnDebit"},
    {.field = &RegisterColumns::deposit,
     .name = [] { return Strings::kDeposit(); },
     .position = [] { return GetDepositColumn(); },
     .width = &Preferences::CreditColumnWidth,
     .room = &Preferences::CreditColumnRoom,
     .roomList = &Preferences::CreditColumnRoomList,
     .part = Part::Figure,
     .alignRight = true,
     .emptyGives = true,
     .sortKey = SortKey::Deposit,
     .order = &Order::deposit,
     .paint = &Paint::deposit,
     .sortMenuItem = "SortColumnCredit"},
    {.field = &RegisterColumns::cleared,
     .name = [] { return QStringLiteral("C"); },
     .position = &Preferences::ClearedColumnIndex,
     .storeSlot = &Preferences::SetClearedColumnIndex,
     .width = &Preferences::ClearedColumnWidth,
     .room = &Preferences::ClearedColumnRoom,
     .roomList = &Preferences::ClearedColumnRoomList,
     .part = Part::Figure,
     .sortKey = SortKey::Cleared,
     .order = &Order::cleared,
     .sortMenuItem = "SortColumnCleared"},
    {.field = &RegisterColumns::memo,
     .name = [] { return Strings::kMemo(); },
     .position = &Preferences::MemoColumnIndex,
     .storeSlot = &Preferences::SetMemoColumnIndex,
     .width = &Preferences::MemoColumnWidth,
     .room = &Preferences::MemoColumnRoom,
     .roomList = &Preferences::MemoColumnRoomList,
     .part = Part::Text,
     .yieldsHeading = true,
     .emptyGives = true,
     .sortKey = SortKey::Memo,
     .text = Register::RowText::Memo,
     .order = &Order::memo,
     .sortMenuItem = "SortColumnMemo"},
    {.field = &RegisterColumns::tags,
     .name = [] { return Strings::kTags(); },
     .position = &Preferences::TagColumnIndex,
     .storeSlot = &Preferences::SetTagColumnIndex,
     .width = &Preferences::TagColumnWidth,
     .room = &Preferences::TagColumnRoom,
     .roomList = &Preferences::TagColumnRoomList,
     .part = Part::Text,
     .yieldsHeading = true,
     .emptyGives = true,
     .sortKey = SortKey::Tags,
     .text = Register::RowText::Tags,
     .paint = &Paint::tag},
    // Its running balances have no order of their own.
    {.field = &RegisterColumns::balance,
     .name = [] { return Strings::kBalance(); },
     .position = &Preferences::BalanceColumnIndex,
     .storeSlot = &Preferences::SetBalanceColumnIndex,
     .width = &Preferences::BalanceColumnWidth,
     .room = &Preferences::BalanceColumnRoom,
     .roomList = &Preferences::BalanceColumnRoomList,
     .part = Part::Figure,
     .alignRight = true,
     .paint = &Paint::balance},
    {.field = &RegisterColumns::account,
     .name = [] { return Strings::kAccount(); },
     .part = Part::ReadFirst,
     .sortKey = SortKey::Account,
     .text = Register::RowText::AccountName},
}};

}  // namespace

// The span views a constant array that lives as long as the program, so rows found in it may be
// kept by pointer or reference. A row found in a table the caller passes lives only as long as
// that table.
std::span<const RegisterColumnInfo> RegisterColumnTable() { return kColumns; }

// Compares member pointers, not list positions, so the answer does not depend on the order the
// user gave the columns.
const RegisterColumnInfo& RegisterColumnInfoOf(RegisterColumnId id) {
  for (const RegisterColumnInfo& k : kColumns)
    if (k.field == id) return k;
  // Each field of RegisterColumns has its row, so this is reached only for a null id or a field
  // added without one. It keeps the reference valid, but such a field would then read as the
  // account column.
  return kColumns.back();
}

// Asks the preferences for this one column, without building a whole RegisterColumns.
int RegisterColumnPosition(RegisterColumnId id) {
  const RegisterColumnInfo& k = RegisterColumnInfoOf(id);
  // The account row has no position function, so its place comes from the struct's default, 10.
  return k.position ? int(k.position()) : RegisterColumns{}.*k.field;
}

// Two fields may hold the same place: with payee and category both at 2, column 2 gives the payee,
// whose row comes first. The result points into the table given.
const RegisterColumnInfo* RegisterColumnAt(const RegisterColumns& c, int column,
                                           std::span<const RegisterColumnInfo> table) {
  for (const RegisterColumnInfo& k : table)
    if (c.*k.field == column) return &k;
  return nullptr;
}

// None has two sources here: no field stands at the column, or the one that does has no key, as
// the balance.
Register::SortKey SortKeyOfColumn(const RegisterColumns& c, int column,
                                  std::span<const RegisterColumnInfo> table) {
  const RegisterColumnInfo* k = RegisterColumnAt(c, column, table);
  return k ? k->sortKey : Register::SortKey::None;
}

// An empty result covers both a key that no row has and a key whose row has no single text, such
// as Date.
std::optional<Register::RowText> RowTextOfSortKey(Register::SortKey key) {
  // The balance row carries the key None by default, so None is ruled out explicitly: a column
  // without a key must not answer for it.
  for (const RegisterColumnInfo& k : kColumns)
    if (k.sortKey == key && key != Register::SortKey::None) return k.text;
  return std::nullopt;
}

// Copies the place of each row that names an order field. Tags, balance and account name none, so
// the list's other rules apply to them. An order field that no row of the table names keeps the
// default it was built with.
RegisterRowOrder::Columns RowOrderColumnsOf(const RegisterColumns& c,
                                            std::span<const RegisterColumnInfo> table) {
  RegisterRowOrder::Columns order;
  for (const RegisterColumnInfo& k : table)
    if (k.order) order.*k.order = c.*k.field;
  return order;
}

// Works as RowOrderColumnsOf does, but over the paint pointers and always with the register's own
// table. The number, category, withdrawal, deposit, tags and balance rows name a paint field.
RegisterRowOrder::PaintColumns PaintColumnsOf(const RegisterColumns& c) {
  RegisterRowOrder::PaintColumns paint;
  for (const RegisterColumnInfo& k : kColumns)
    if (k.paint) paint.*k.paint = c.*k.field;
  return paint;
}

// Starts from the struct's defaults and overwrites each field whose row has a position function.
// Only the account has none, so it keeps 10, after the ten columns numbered 0 to 9 in the default
// order.
RegisterColumns RegisterColumns::fromPreferences() {
  RegisterColumns c{};
  for (const RegisterColumnInfo& k : kColumns)
    if (k.position) c.*k.field = int(k.position());
  return c;
}

// Walks the whole table instead of stopping at a match, since a shared place is what it must
// reveal: payee and category both at 5 count 2, and a column no field holds counts 0.
int RegisterColumns::fieldsAt(int column) const {
  int n = 0;
  for (const RegisterColumnInfo& k : kColumns) n += this->*k.field == column;
  return n;
}

// With the default places, column 2 gives the payee's text, while column 0 gives none because the
// date row has no text. Column 11, which no field holds, gives none too.
std::optional<Register::RowText> RegisterColumns::textAt(int column) const {
  // This test also guards the dereference below: a count of 1 over the same table means
  // RegisterColumnAt finds a row and cannot return null. A shared column is turned away here,
  // where the lookup alone would name just its first field.
  if (fieldsAt(column) != 1) return std::nullopt;
  return RegisterColumnAt(*this, column)->text;
}

}  // namespace UI
