// How the register list orders its rows and colours its amounts: the kind of each column (date,
// status, amount, check number, text), the comparison of two rows by it, and the debit or
// credit colour of a cell. Plain functions over a row's texts and tags, so a sort of 100,000
// rows reads them in place, and the order is testable without a list.
//
// Every comparison is a strict weak ordering (a row never sorts before itself, and rows that
// tie on every key compare equal so that the list's stable sort keeps them as they were).
#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <vector>

namespace RegisterRowOrder {

// The list's columns of each kind; a new register list has all of them at 0.
struct Columns {
  qint64 date = 0;
  qint64 cleared = 0;
  qint64 withdrawal = 0;
  qint64 deposit = 0;
  qint64 number = 0;
  qint64 payee = 0;
  qint64 category = 0;
  qint64 memo = 0;
};

enum class Rule { None, Date, Status, Amount, Number, Text };

// The rule of a column: the first kind that holds it, in the order date, status, amount,
// number, text.
Rule ruleFor(const Columns& columns, qint64 column);

// ---- Reading texts and tags ----

// A check number or similar text that reads as a finite decimal number ("1001", " -5", "12.5",
// "1e3"); its value goes to `value`.
bool readsAsNumber(QStringView text, double* value = nullptr);
// Both texts upper-cased, in code-unit order: <0, 0 or >0.
int compareUpper(QStringView a, QStringView b);
// The ranks of texts under compareUpper (equal texts share one, a text before another has the
// smaller), each text upper-cased once rather than at every comparison.
std::vector<qint64> rankUpper(const std::vector<QStringView>& texts);
// Two tags as texts in code-unit order (a tag that is no text is read as its text form).
int compareTagTexts(const QVariant& a, const QVariant& b);
// A tag as a number; a tag that does not read as a finite number counts as 0.
double tagNumber(const QVariant& tag);
// A row tag as a 64-bit id; 0 when it does not read as one.
qint64 tagInteger(const QVariant& tag);
// True when the tag is the text `text`.
bool tagIs(const QVariant& tag, QStringView text);

// ---- Rules on values ----

// What the last key of every rule reads of a row tag: the transaction id ("123" or 123), and
// for a split line ("123;45") the split's id, for a projected row ("reminder;7") the reminder's.
struct TieKey {
  qint64 id = 0;
  qint64 part = 0;
};
TieKey tieKey(const QVariant& rowTag);
// A projected reminder row's tag ("reminder;7"): those rows stay one block at the end of the
// recorded rows in date order, whatever the column.
bool isProjectedTag(const QVariant& rowTag);

// The last key of every rule: the smaller transaction id first, then the smaller split or
// reminder id; equal tags equal.
int compareIds(const QVariant& rowTag1, const QVariant& rowTag2);
// Check numbers within one date: texts that are no number first, then by whole-number value.
int compareNumbersOnOneDate(QStringView number1, QStringView number2);
// The check-number column: the empty text first, then numbers by value, then the other texts
// upper-cased in text order.
int compareNumberTexts(QStringView number1, QStringView number2);

inline int sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// ---- Rows ----
// `Rows` is anything with CellRef(row, column), CellTagRef(row, column) and RowTagRef(row), such
// as the list box itself.

template <class Rows>
int compareByDate(const Rows& rows, const Columns& c, int row1, int row2) {
  if (int order =
          compareTagTexts(rows.CellTagRef(row1, int(c.date)), rows.CellTagRef(row2, int(c.date))))
    return sign(order);
  // On one date, deposits before withdrawals.
  const bool deposit1 = !rows.CellRef(row1, int(c.deposit)).isEmpty();
  const bool deposit2 = !rows.CellRef(row2, int(c.deposit)).isEmpty();
  if (deposit1 != deposit2) return deposit1 ? -1 : 1;
  if (int order = compareNumbersOnOneDate(rows.CellRef(row1, int(c.number)),
                                          rows.CellRef(row2, int(c.number))))
    return order;
  return compareIds(rows.RowTagRef(row1), rows.RowTagRef(row2));
}

template <class Rows>
int compareByStatus(const Rows& rows, const Columns& c, int row1, int row2) {
  if (int order = compareTagTexts(rows.CellTagRef(row1, int(c.cleared)),
                                  rows.CellTagRef(row2, int(c.cleared))))
    return sign(order);
  return compareIds(rows.RowTagRef(row1), rows.RowTagRef(row2));
}

template <class Rows>
int compareByAmount(const Rows& rows, int column, int row1, int row2) {
  const double amount1 = tagNumber(rows.CellTagRef(row1, column));
  const double amount2 = tagNumber(rows.CellTagRef(row2, column));
  if (amount1 != amount2) return amount1 > amount2 ? 1 : -1;
  return compareIds(rows.RowTagRef(row1), rows.RowTagRef(row2));
}

template <class Rows>
int compareByNumber(const Rows& rows, int column, int row1, int row2) {
  if (int order = compareNumberTexts(rows.CellRef(row1, column), rows.CellRef(row2, column)))
    return order;
  return compareIds(rows.RowTagRef(row1), rows.RowTagRef(row2));
}

template <class Rows>
int compareByText(const Rows& rows, int column, int row1, int row2) {
  if (int order = compareUpper(rows.CellRef(row1, column), rows.CellRef(row2, column)))
    return sign(order);
  return compareIds(rows.RowTagRef(row1), rows.RowTagRef(row2));
}

// The register's comparison of two rows by a column: true with `result` set (<0: row1 first in
// ascending order), false for a column of no kind, leaving `result` alone. Projected rows come
// after every recorded row (before them once the list reverses a descending sort) and among
// themselves by date, on every column.
template <class Rows>
bool compare(const Rows& rows, const Columns& columns, int row1, int row2, int column,
             int& result) {
  const bool projected1 = isProjectedTag(rows.RowTagRef(row1));
  const bool projected2 = isProjectedTag(rows.RowTagRef(row2));
  if (projected1 != projected2) {
    result = projected1 ? 1 : -1;
    return true;
  }
  if (projected1) {
    result = compareByDate(rows, columns, row1, row2);
    return true;
  }
  switch (ruleFor(columns, column)) {
    case Rule::Date:
      result = compareByDate(rows, columns, row1, row2);
      return true;
    case Rule::Status:
      result = compareByStatus(rows, columns, row1, row2);
      return true;
    case Rule::Amount:
      result = compareByAmount(rows, column, row1, row2);
      return true;
    case Rule::Number:
      result = compareByNumber(rows, column, row1, row2);
      return true;
    case Rule::Text:
      result = compareByText(rows, column, row1, row2);
      return true;
    case Rule::None:
      break;
  }
  return false;
}

// ---- Colours ----

// Where the painting finds the amount, balance, number, category and tag columns (the
// register's column preferences, read by the list for every cell).
struct PaintColumns {
  qint64 withdrawal = -1;
  qint64 deposit = -1;
  qint64 balance = -1;
  qint64 number = -1;
  qint64 category = -1;
  qint64 tag = -1;
};

// A cell as the painting sees it.
struct PaintCell {
  int column = -1;
  QStringView text;
  const QVariant* tag = nullptr;
  QStringView withdrawalText;  // the row's withdrawal and deposit cells
  QStringView depositText;
};

enum class AmountColor { None, Debit, Credit };

// The colour a cell's text takes, None when it keeps the list's colour: amounts and balances by
// their own sign, a numeric check number and a split's category or tag by the row's.
AmountColor cellColor(const PaintColumns& columns, const PaintCell& cell);

}  // namespace RegisterRowOrder
