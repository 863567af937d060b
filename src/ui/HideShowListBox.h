// Rows that a search filter takes out of a list and later puts back with everything they
// showed. The hidden rows of each list are kept in a registry by list identity; an entry ends
// with a reset or with its list, so a closed window's rows never reach another list.
#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

namespace Platform {
class ListBox;
}

namespace HideShowListBox {

// One cell of a hidden row, everything the list shows of it.
struct ToggleCell {
  qint64 Alignment = 0;
  qint64 AlignmentOffset = 0;
  bool bold = false;
  qint64 BorderBottom = 0;
  qint64 BorderLeft = 0;
  qint64 BorderRight = 0;
  qint64 BorderTop = 0;
  bool CellCheck = false;
  QString data;
  bool italic = false;
  QVariant tag;
  qint64 type = 0;
  bool underline = false;
};

// One hidden row; listindex is the row's index when it was hidden.
struct ToggleRow {
  QList<ToggleCell> Cell;
  qint64 listindex = 0;
  bool RowIsFolder = false;
  QPixmap RowPicture;
  QVariant RowTag;
};

// What the registry needs of a list control. The list box implements it, or an adapter does.
class HideableList {
 public:
  virtual ~HideableList() = default;
  // The list object whose identity and lifetime the registry follows.
  virtual QObject* listObject() const = 0;
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  // Everything of cell (row, column), its text in data.
  virtual ToggleCell cellState(int row, int column) const = 0;
  virtual void setCellText(int row, int column, const QString& text) = 0;
  // Everything of the cell but its text.
  virtual void setCellFormat(int row, int column, const ToggleCell& cell) = 0;
  virtual QVariant RowTag(int row) const = 0;
  virtual void setRowTag(int row, const QVariant& tag) = 0;
  virtual QPixmap RowPicture(int row) const = 0;
  virtual void setRowPicture(int row, const QPixmap& picture) = 0;
  virtual bool RowIsFolder(int row) const = 0;
  virtual void RemoveRow(int row) = 0;
  virtual void InsertRow(int row, const QString& text, int indent) = 0;
  // The row last added or inserted.
  virtual int LastIndex() const = 0;
};

// The hidden rows of one list.
class ToggleList {
 public:
  QPointer<QObject> linkedlist;
  QList<std::shared_ptr<ToggleRow>> rows;

  qint64 HiddenRowCount() const { return rows.size() - 1; }
  void hideRow(std::shared_ptr<ToggleRow> row) { rows.append(std::move(row)); }
  void showRow(qint64 position) { rows.removeAt(position); }
};

// Records row `row` with all its cells and removes it from the list. A row outside the list
// raises Platform::OutOfBoundsException and records nothing.
void HideRow(HideableList& list, qint64 row);
// Puts the hidden row at `position` (0 the first hidden) back at its recorded index, or at
// the end when the list has grown shorter, and forgets it. A position not below the count
// does nothing; a negative one raises.
void ShowRow(HideableList& list, qint64 position);
// The kept row itself, or null when the position is not below the count.
ToggleRow* HiddenRow(HideableList& list, qint64 position);
qint64 HiddenRowCount(HideableList& list);
// Forgets the list's hidden rows without putting them back.
void ResetHiddenRows(HideableList& list);

// The same on the program's list boxes.
void HideRow(Platform::ListBox& list, qint64 row);
void ShowRow(Platform::ListBox& list, qint64 position);
ToggleRow* HiddenRow(Platform::ListBox& list, qint64 position);
qint64 HiddenRowCount(Platform::ListBox& list);
void ResetHiddenRows(Platform::ListBox& list);

// The number of lists with an entry (for tests).
int registeredListCount();

}  // namespace HideShowListBox
