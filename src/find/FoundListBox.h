// The find window's result list, its order made from the found values themselves.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "find/TransactionSearch.h"
#include "ui/controls/CustomListBox.h"

namespace Find {

class FoundListBox : public CustomListBox {
 public:
  // `table` the values' table (held by reference), `valueAt` the value of a list row, `textOf`
  // a value's text in a text column as shown now. `namesNow` brings the names up to date with
  // the file before a sort reads them.
  FoundListBox(QWidget* parent, const FoundTable& table,
               std::function<const FoundValue&(int)> valueAt,
               std::function<QString(const FoundValue&, int)> textOf,
               std::function<void()> namesNow);

  // compareFoundRows' order of dates with the row's own ties after the day, on plain keys read
  // once; `row` is what each key stands for.
  struct DateKey {
    qint64 day, transaction, split;
    int kind, row;
  };
  static DateKey dateKey(const FoundTable& table, const FoundValue& row, int at);
  // A search lists its rows a day at a time, so only each day's rows are put in order.
  static void sortByDate(std::vector<DateKey>& keys, bool descending);
  // The same order on the places of the table's values: a search's rows, a day at a time, are
  // put in order without a key of their own beside each row.
  static void sortByDate(const FoundTable& table, std::vector<quint32>& places, bool descending);

  // The rows were just put in the date column's descending order: the sort that follows leaves
  // them as they are, unless they changed since.
  void NoteInDateOrder() { mInDateOrder = ContentSerial(); }

  bool MakeSortOrder(int column, bool descending, std::vector<int>& order) override;

 private:
  const FoundTable& mTable;
  std::function<const FoundValue&(int)> mValueAt;
  std::function<QString(const FoundValue&, int)> mTextOf;
  std::function<void()> mNamesNow;
  std::optional<quint64> mInDateOrder;
};

}  // namespace Find
