// The lines of the split editor while it is open: the caller's lines copied into rows that keep
// each line's category id and Money amount, with the texts the grid shows made from them, the
// running totals, the unassigned figure, the rate column's rule and the checks before the
// lines go back. The editor windows show these rows; nothing here touches a widget or writes
// to the data file.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "transactions/SplitLines.h"

namespace Data {
class CWDatabase;
}

namespace Transactions {

class SplitEditing {
 public:
  // accountId: the account whose entry is split; entryAmount: its signed amount (deposits
  // positive), the figure the lines should add up to; noRate: the lines carry no rates.
  SplitEditing(Data::CWDatabase& db, qint64 accountId, Platform::Currency entryAmount, bool noRate);

  qint64 accountId() const { return mAccountId; }
  bool noRate() const { return mNoRate; }
  // The decimals amounts are shown with: those of the account's currency.
  int decimals() const { return mDecimals; }

  // Takes a copy of the caller's lines, in their order, then sorts.
  void load(const SplitLines& lines);
  int count() const { return int(mRows.size()); }
  const SplitLine& line(int row) const { return mRows.at(size_t(row)).line; }

  // A new line (id -1 unless given) is added and the rows sorted; answers its row.
  int add(const SplitLine& line);
  // The row takes the edited values; its split id stays. Answers the row after sorting.
  int replace(int row, const SplitLine& edited);
  // Removes the rows and records their split ids (-1 included) in grid order.
  void remove(QList<int> rows);
  const QList<qint64>& deletedIds() const { return mDeleted; }

  // The texts of the grid's columns.
  QString categoryText(int row) const { return mRows.at(size_t(row)).categoryText; }
  QString amountText(int row) const;
  QString tagsText(int row) const;
  QString totalText(int row) const;
  QString rateText(int row) const;  // empty for no rate
  Platform::Currency runningTotal(int row) const;
  // "Unassigned: x", or empty when the entry had no amount.
  QString unassignedText() const;

  // Whether the category id names an account in another currency than the split account.
  bool isForeign(qint64 categoryId) const;
  // The grid shows the rate column once a line has a rate or transfers abroad; it stays.
  bool hasRateColumn() const { return mRateColumn; }

  enum class SaveCheck { Ok, OneLine, MissingRate };
  // Zero lines or at least two; with rates kept, every foreign transfer needs a rate above 0
  // (0 would count as 1 and credit the other account the wrong amount). failingRow gets the
  // first line without its rate.
  SaveCheck checkSave(int* failingRow = nullptr) const;
  // The lines in grid order.
  SplitLines lines() const;

 private:
  struct Row {
    SplitLine line;
    QString categoryText;
  };
  QString nameOf(qint64 categoryId) const;
  void noteRateColumn(const SplitLine& line);
  int sortKeeping(int row);

  Data::CWDatabase& mDb;
  qint64 mAccountId;
  Platform::Currency mEntryAmount;
  bool mNoRate;
  int mDecimals = 2;
  bool mRateColumn = false;
  std::vector<Row> mRows;
  QList<qint64> mDeleted;
};

// The tags cell: the names joined by ", ".
QString SplitTagsDisplay(const QStringList& names);
// The names in order with repeats (letter case ignored) left out.
QStringList UniqueTagNames(const QStringList& names);

}  // namespace Transactions
