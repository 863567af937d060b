// Small services of list boxes: refusing a command without a selected row, copying a list as
// delimited text for spreadsheets, and telling whether a transaction came in by an import of
// this run.
#pragma once

#include <QString>
#include <memory>

class CustomListBox;
class QAbstractItemView;

namespace UI {

// What the list helpers read of a list box. ItemViewContents reads a Qt item view; other list
// controls can offer their own.
class ListContents {
 public:
  virtual ~ListContents() = default;
  virtual bool headingShown() const = 0;
  virtual int columnCount() const = 0;
  virtual QString heading(int column) const = 0;
  // Rows in the order the list shows them.
  virtual int rowCount() const = 0;
  virtual QString cellText(int row, int column) const = 0;
  virtual bool cellIsCheckBox(int row, int column) const = 0;
  virtual bool cellChecked(int row, int column) const = 0;
  virtual bool rowSelected(int row) const = 0;
  // The first selected row, or -1.
  virtual int selectedIndex() const = 0;
};

// A tree, table or list view: its visible rows (the children of expanded rows after their
// parent, hidden rows left out), every model column, its horizontal heading when shown.
// Check boxes are the cells that carry a check state.
class ItemViewContents : public ListContents {
 public:
  explicit ItemViewContents(const QAbstractItemView& view);
  ~ItemViewContents() override;
  bool headingShown() const override;
  int columnCount() const override;
  QString heading(int column) const override;
  int rowCount() const override;
  QString cellText(int row, int column) const override;
  bool cellIsCheckBox(int row, int column) const override;
  bool cellChecked(int row, int column) const override;
  bool rowSelected(int row) const override;
  int selectedIndex() const override;

 private:
  struct Rows;
  const QAbstractItemView& mView;
  std::unique_ptr<Rows> mRows;
};

// An editor's grid in the look the list preferences give: the appearance's row and text
// colours, the text size with its row height, and bold.
void ApplyListPreferences(CustomListBox& list);

// False, after the message "No item is selected", when no row is selected.
bool CheckSelected(const ListContents& list);
bool CheckSelected(const QAbstractItemView& list);

// The heading line (when the heading is shown) and the rows, or only the selected rows, as
// delimited text: every cell quoted, quotes inside doubled, a ticked check box "C" and an
// unticked one nothing at all, a line feed after every line. separator is a character code:
// 9 (tab) copies for the clipboard; any other (44, comma) writes a file, where a cell that a
// spreadsheet would run as a formula is made inert. Unless noClipboard, the text also replaces
// the clipboard's.
QString CopyToSpreadsheet(const ListContents& list, bool selectedOnly, bool noClipboard,
                          qint64 separator);
QString CopyToSpreadsheet(const QAbstractItemView& list, bool selectedOnly, bool noClipboard,
                          qint64 separator);

// True when an import of this run stored the transaction (App.ImportedTransactionIDs).
bool CheckImportedTransactionIDs(qint64 id);

}  // namespace UI
