// ListBox: the multi-column, hierarchical list box the application's lists are built on. Rows
// live in the list's own model (vectors of cells), drawn by the list itself, so a register of
// 100,000 rows fills, sorts and scrolls fast. Main thread only.
//
// How to use it
// - Rows and cells are addressed by index from 0. A hierarchical list shows its rows as one
//   flat sequence: a folder's children follow it, one level deeper, while it is expanded.
// - Properties are methods named as the list's properties: the getter takes the address
//   (`Cell(row, column)`), the setter the same address plus the value
//   (`Cell(row, column, text)`). Reading or writing a row that does not exist throws
//   Platform::OutOfBoundsException; cells, headings and widths of columns at or beyond
//   ColumnCount are kept (and read back), they are just not shown.
// - Events. Every event has two parts:
//     virtual R Event_Name(args)         the hook a subclass overrides; the list calls it;
//     std::function<R(args)> onName      the owner's handler, which the base Event_Name calls.
//   An owner (the window that places the list) sets the handler:
//     list->onExpandRow = [this](int row) { ShortcutsList_ExpandRow(row); };
//     list->onCellTextPaint = [this](Platform::CellGraphics& g, int row, int column, int x,
//                                    int y) { ...; return false; };
//   Events that answer a Boolean mean "handled" with true: the list then skips its own
//   handling (paint events: its own drawing; KeyDown: the key; MouseDown: the press, whose
//   release then comes as MouseUp). Without a handler the answer is false. A subclass that
//   takes over an event overrides Event_Name, does its work and raises the event to the owner
//   by calling the base class's Event_Name at the point where it raises it.
// - Painting: CellBackgroundPaint runs for every cell shown, and also for the empty row slots
//   below the last row (row >= RowCount), so stripes and lines fill the list; CellTextPaint
//   runs for the cells of real rows, just before the list draws the cell's text at (x, y) in
//   the graphics' ForeColor and font, which the handler may change. `g` covers the one cell.
// - Change is raised whenever the set of selected rows changes, by the user or by code, and
//   when a selected row is removed; a sort moves the selection with its rows and raises none.
// - Open is raised once, by Open() or else by the first show.
// - Keys come as one-character texts with the control codes of KeyText.h (13 Return, 9 Tab,
//   31 down arrow, ...). Mouse positions are in list coordinates: (0, 0) is the list's top-left
//   corner, the header included; RowFromXY/ColumnFromXY turn them into a row and a column.
// - Expanding a folder (`Expanded(row, true)`, or the user's click on its triangle) raises
//   ExpandRow before the setter returns; every row added with AddRow/AddFolder while that event
//   runs becomes a child of that folder (nested expansions nest). Collapsing removes the
//   folder's children and raises CollapseRow. Removing rows or emptying the list raises no
//   collapse event.
// - Sort() orders the rows by SortedColumn and its ColumnSortDirection through CompareRows
//   (result < 0: row1 first in ascending order); when the handler answers false, the cells'
//   texts compare without regard to case. Ties keep their order; children stay under their
//   folder. A subclass whose order can be put as typed keys (MakeSortKeys), or an owner that
//   gives them (SortKeys), has them made once per row and compared instead, to the same order. A
//   click on a sortable heading raises HeaderPressed (true refuses it), makes it the sorted column
//   (a second click on the sorted column turns its direction round; the new direction is set before
//   HeaderPressed runs), raises SortColumn (true: no sort) and sorts.
// - Edit menu commands reach a focused list through HandleMenuCommand ("EditCopy", ...); the
//   list answers false, subclasses take them over. Copy, Paste and Select All keys on the list
//   go the same way.
#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QTreeView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/listbox/CellGraphics.h"
#include "platform/services/RuntimeException.h"

class QLineEdit;
class QScrollBar;
class QMenu;
class QAction;

namespace Platform {

struct ListSortKey;
struct ListCell;
class ListCellSource;

class ListBoxModel;
struct ListRow;
class ListBoxDelegate;
class ListBoxHeader;
class ListBoxCellEditor;
struct CellLayout;

// Raised for a row index (or column below -1) that does not exist.
class OutOfBoundsException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  QString TypeName() const override { return QStringLiteral("OutOfBoundsException"); }
};

class ListBox : public QTreeView {
  Q_OBJECT

 public:
  enum CellTypes {
    TypeDefault = 0,
    TypeNormal = 1,
    TypeCheckBox = 2,
    TypeTextField = 3,
    TypeTextArea = 4
  };
  enum CheckedStates { Unchecked = 0, Checked = 1, Indeterminate = 2 };
  enum Alignments {
    AlignDefault = 0,
    AlignLeft = 1,
    AlignCenter = 2,
    AlignRight = 3,
    AlignDecimal = 4
  };
  enum Borders {
    BorderDefault = 0,
    BorderNone = 1,
    BorderThinDotted = 2,
    BorderThinSolid = 3,
    BorderThickSolid = 4,
    BorderDoubleThinSolid = 5
  };
  enum HeaderTypes { HeaderSortable = 0, HeaderNotSortable = 1 };
  enum SortDirections { SortNone = 0, SortAscending = 1, SortDescending = -1 };
  enum RowSelectionTypes { SelectionSingle = 0, SelectionMultiple = 1 };

  explicit ListBox(QWidget* parent = nullptr);
  ~ListBox() override;

  // ---- Rows ----
  // AddRow appends (or, during an expand event, adds a child of the expanding folder) and
  // makes the new row LastIndex; the texts fill columns 0, 1, ...
  void AddRow(const QString& text = QString());
  void AddRow(const QStringList& texts);
  // A folder row (in a list that is not hierarchical, a plain row).
  void AddFolder(const QString& text);
  void AddFolder(const QStringList& texts);
  // Inserts at `row` (RowCount appends) with the text in column 0 at depth `indent`; the rows
  // from there on move down one. The new row becomes LastIndex.
  void InsertRow(int row, const QString& text, int indent = 0);
  void InsertFolder(int row, const QString& text, int indent = 0);
  // Removes exactly that row (a folder's children stay).
  void RemoveRow(int row);
  // Bulk forms for long fills: rows built whole (texts, tags, types, pictures) are appended in
  // one insertion, or replace a row's contents, without a change signal per cell.
  void AppendRows(std::vector<ListRow>&& rows);
  void ReplaceRow(int row, ListRow&& contents);
  // Appends a row drawn from each of the owner's values `sources` (as AppendRows' rows marked
  // fromSource): while no row holds anything of its own, the list keeps each row's value alone.
  void AppendSourceRows(std::vector<int>&& sources);
  // Appends a row drawn from each of the owner's values 0 up to `count`, in their order: an
  // empty list so filled keeps nothing a row until a row moves, goes or is put between.
  void FillInOrder(int count);
  // Between these, rows removed and inserted raise no signal each; the view is rebuilt once
  // at the end (the selection is cleared then). Calls nest.
  void BeginBulkRowChanges();
  void EndBulkRowChanges();
  // Filtering a flat list: `keep` is asked of every row, shown or hidden, in list order; the
  // rows it refuses are hidden, the others shown at their places, in one pass and one rebuild
  // of the view (the selection is cleared). Hidden rows stay in the list box but out of the
  // row numbering: RowCount, the row and cell calls and Sort see the shown rows only; an empty
  // list forgets them. A predicate that keeps every row brings all back. On long lists
  // `keep` is asked from several threads at once: it must only read the row it is given.
  void FilterRows(const std::function<bool(const ListRow&)>& keep);
  int HiddenRowCount() const;
  // A hidden row, its cells written directly (no view signal: it is not shown).
  ListRow& HiddenRow(int position);
  // Rows marked ListRow::fromSource (AppendRows) hold no cells: they are drawn from `source`,
  // the owner's values, when read (ListBoxModel.h). Writing a cell of such a row copies its
  // cells in first. Setting a source forgets the rows made from the previous one.
  void CellSource(std::unique_ptr<ListCellSource> source);
  const ListCellSource* CellSource() const;
  bool RowFromSource(int row) const;
  // Each row's source as RowFromSource and RowSource tell it, -1 for a row not drawn from one:
  // read in one call by a walk over every row.
  std::vector<int> DrawnRowSources() const;
  // Moves on with every change of the rows, their cells or their look (not their tags).
  quint64 ContentSerial() const;
  // As ContentSerial, but still over a sort (the same rows and cells in another order).
  quint64 ContentSerialApartFromOrder() const;
  // A cell of a hidden row to be written (its cells its own first).
  ListCell& HiddenCell(int position, int column);
  // A cell of a row, shown or hidden, as the list shows it; null for none.
  const ListCell* RowCell(const ListRow& row, int column) const;
  // The tag of a row, shown or hidden: its own, or its source's for a row drawn from it.
  QVariant RowTagOf(const ListRow& row) const;
  void DeleteAllRows();
  int RowCount() const;
  int ListCount() const { return RowCount(); }
  // The row added or inserted last, -1 before any.
  int LastIndex() const { return mLastIndex; }

  int RowDepth(int row) const;
  // The width a cell needs to show its text whole in the font it is drawn in (its size
  // overridden by textSize when above 0): the indent, triangle, picture and check box before
  // the text, the text, the padding on both sides and the column's alignment offset.
  int CellWidthNeeded(int row, int column, int textSize = 0) const;
  // The same, the texts' widths remembered in `memo` across the cells of one column and text
  // size: a long list repeats its texts.
  struct TextWidths {
    QHash<QString, int> byStyle[8];
    // The text a column measured last: a list in order repeats a text down the rows (a day's
    // date), and a repeat needs no look-up.
    struct Last {
      QString text;
      int style = -1;
      int width = 0;
      bool patterned = false;  // measured by its pattern
    };
    Last last[16];
    // Figures by their pattern, every digit read as 0, where the font draws every digit one
    // width and kerns none of them with its neighbours: a column of balances is then a few
    // patterns, not one text a row. Only a kept memo (KeptTextWidths) asks this of the font.
    bool byPattern = false;
    // Per style: whether the digits are alike (1), not (0) or not yet asked (-1); and per
    // Latin-1 character beside a digit, whether it kerns with none of them, likewise.
    signed char digitsAlike[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    QByteArray besideDigits[8];
    QString pattern;  // the pattern being made, kept to be made again without allocating
  };
  int CellWidthNeeded(int row, int column, int textSize, TextWidths& memo) const;
  // The same, telling whether the text was measured by its pattern: then every text of the
  // same pattern, digits aside, measures the same.
  int CellWidthNeeded(int row, int column, int textSize, TextWidths& memo, bool& patterned) const;
  // For one walk over a long list's cells: what gives the cells of `column` keys, cells of one
  // key reading the same (text, type, style and offset), so that the walk makes one of each;
  // where it answers false the cell must be read. None, the default: every cell is read.
  // `source` is the value the row is drawn from when the caller knows it, else -1.
  using CellLookKeys = std::function<bool(int row, int source, qint64& key)>;
  virtual CellLookKeys CellLookKeysOf(int column) const;
  // What a walk keeps of the first cell of each key (`textWidth` -1 for an empty text).
  struct CellLook {
    qsizetype length = 0;
    int type = 0;
    int offset = 0;
    int textWidth = -1;
    int width = -1;  // the whole width where the row's own layout takes no part
  };
  using CellLooks = QHash<qint64, CellLook>;
  // CellWidthNeeded of a cell with the look key `key`, the cell made only for a key not yet in
  // `looks` (one column's, one walk's); the row's own indent and picture counted for each row.
  // `length` receives the text's length.
  int CellWidthNeeded(int row, int column, int textSize, TextWidths& memo, qint64 key,
                      CellLooks& looks, qsizetype& length) const;
  // The texts' widths measured in the list's font at `textSize`, kept from one walk over the
  // rows to the next: a list filled again shows mostly the texts it showed before. Started
  // afresh when the font, its size or the screen's resolution changes, and when it grows long.
  TextWidths& KeptTextWidths(int textSize) const;
  // The width a plain cell showing `text` needs in `column` (its padding and offset included).
  int TextWidthNeeded(const QString& text, int column, int textSize = 0) const;
  // The width a column's heading needs to show whole (in HeadingFont), with the sort arrow when
  // sorted.
  int HeadingWidthNeeded(int column) const;
  // The width the columns are laid out in: the viewport's, worked out from the list's size
  // while it is hidden.
  int ColumnsAreaWidth() const { return availableWidth(); }
  bool RowIsFolder(int row) const;
  void RowIsFolder(int row, bool folder);
  bool ExpandableRowAt(int row) const { return RowIsFolder(row); }
  bool Expanded(int row) const;
  void Expanded(int row, bool expanded);

  QVariant RowTag(int row) const;
  void RowTag(int row, const QVariant& tag);
  QPixmap RowPicture(int row) const;
  void RowPicture(int row, const QPixmap& picture);

  // ---- Selection ----
  bool Selected(int row) const;
  void Selected(int row, bool selected);
  // The first (lowest) selected row, -1 for none; setting it selects that row alone.
  int ListIndex() const;
  void ListIndex(int row);
  int SelCount() const;
  // Whole sets of rows in one step, one Change raised: every row (a multiple-selection list),
  // or exactly the rows given, in any order, as ranges of adjacent rows.
  void SelectAllRows();
  void SelectRows(std::vector<int> rows);
  // The selected rows top to bottom, read from the selection's ranges.
  std::vector<int> SelectedRows() const;
  int RowSelectionType() const { return mSelectionType; }
  void RowSelectionType(int type);
  bool RequiresSelection() const { return mRequiresSelection; }
  void RequiresSelection(bool on) { mRequiresSelection = on; }

  // ---- Cells ----
  // Column -1 stands for the whole row, its cells joined by tabs.
  QString Cell(int row, int column) const;
  void Cell(int row, int column, const QString& text);
  QVariant CellTag(int row, int column) const;
  void CellTag(int row, int column, const QVariant& tag);
  // Copy-free reads for comparisons inside CompareRows; valid until the list next changes.
  const QString& CellRef(int row, int column) const;
  const QVariant& CellTagRef(int row, int column) const;
  // The row tag as RowTag reads it (a row drawn from its source holds none to refer to).
  QVariant RowTagRef(int row) const;
  // True with `id` when the row tag is a whole number (of type LongLong or Int), read without the
  // copy RowTagRef makes of a row drawn from its source: for a walk over every row.
  bool RowTagNumber(int row, qint64& id) const;
  // Every row's tag of its cell in `column` and its row tag, handed to `each(row, cellTag,
  // rowTag)` in the rows' order (valid during the call) by one walk that reads the rows ahead
  // meanwhile: for an owner making sort keys of a long list, where reading row by row would wait
  // on each row's cells in turn.
  void EachRowTags(int column, const std::function<void(int row, const QVariant& cellTag,
                                                        const QVariant& rowTag)>& each) const;
  // The owner's value the row shows (ListRow::source): set with the row's contents, and -1 again
  // once a cell, its tag, type or check, or the row tag is written one by one.
  int RowSource(int row) const;
  void RowSource(int row, int source);
  // Every shown row's source in the rows' order, and with `fromSource` whether each is drawn
  // from it: one read of a long list for a walk over all of its rows.
  std::vector<int> RowSources(std::vector<char>* fromSource = nullptr) const;
  // True when every shown row's source is in [0, end): the check of RowSources without the copy.
  bool RowSourcesWithin(int end) const;
  // The cell's own type; TypeDefault falls back to ColumnType.
  int CellType(int row, int column) const;
  void CellType(int row, int column, int type);
  int ColumnType(int column) const;
  void ColumnType(int column, int type);
  bool CellCheck(int row, int column) const;
  void CellCheck(int row, int column, bool checked);
  int CellState(int row, int column) const;
  void CellState(int row, int column, int state);
  int CellAlignment(int row, int column) const;
  void CellAlignment(int row, int column, int alignment);
  int ColumnAlignment(int column) const;
  void ColumnAlignment(int column, int alignment);
  int CellAlignmentOffset(int row, int column) const;
  void CellAlignmentOffset(int row, int column, int offset);
  int ColumnAlignmentOffset(int column) const;
  void ColumnAlignmentOffset(int column, int offset);
  int CellBorderTop(int row, int column) const;
  void CellBorderTop(int row, int column, int border);
  int CellBorderLeft(int row, int column) const;
  void CellBorderLeft(int row, int column, int border);
  int CellBorderBottom(int row, int column) const;
  void CellBorderBottom(int row, int column, int border);
  int CellBorderRight(int row, int column) const;
  void CellBorderRight(int row, int column, int border);
  bool CellBold(int row, int column) const;
  void CellBold(int row, int column, bool on);
  bool CellItalic(int row, int column) const;
  void CellItalic(int row, int column, bool on);
  bool CellUnderline(int row, int column) const;
  void CellUnderline(int row, int column, bool on);
  // Redraws a cell; -1 for the row or the column stands for all of them.
  void InvalidateCell(int row, int column);

  // ---- Columns and headings ----
  int ColumnCount() const;
  void ColumnCount(int count);
  // Width texts of all columns joined by commas: "40, *, 2*, 20%, 25%+10". A column without a
  // text takes a share ("*"); "0" hides a column.
  QString ColumnWidths() const;
  void ColumnWidths(const QString& widths);
  QString ColumnWidthExpression(int column) const;
  void ColumnWidthExpression(int column, const QString& width);
  QString ColumnMinWidthExpression(int column) const;
  void ColumnMinWidthExpression(int column, const QString& width);
  QString ColumnMaxWidthExpression(int column) const;
  void ColumnMaxWidthExpression(int column, const QString& width);
  // The width the column has now; setting it fixes the column at that many pixels.
  int ColumnWidthActual(int column) const;
  void ColumnWidthActual(int column, int width);
  // Whether the user chose the column's width: set when its edge is dragged; an owner may set
  // or clear it (a width kept from an earlier time as the user's). Width fitting leaves those.
  bool ColumnWidthChosen(int column) const;
  void ColumnWidthChosen(int column, bool chosen);
  bool ColumnsResizable() const { return mColumnsResizable; }
  void ColumnsResizable(bool on);

  // Column -1 stands for all headings joined by tabs.
  QString Heading(int column) const;
  void Heading(int column, const QString& heading);
  bool HasHeader() const { return mHasHeader; }
  void HasHeader(bool on);
  // The header's height while it is shown, else 0.
  int HeaderHeight() const;
  // Column -1 sets every column.
  int HeaderType(int column) const;
  void HeaderType(int column, int type);
  // First line: headings when the list has a header; then one row per line, cells by tabs.
  void InitialValue(const QString& value);

  // ---- Sorting ----
  int SortedColumn() const { return mSortedColumn; }
  // -1 for none; a column not below ColumnCount throws OutOfBoundsException.
  void SortedColumn(int column);
  int ColumnSortDirection(int column) const;
  void ColumnSortDirection(int column, int direction);
  void Sort();
  // As a click on that heading would.
  void PressHeader(int column);
  // Counts the list's paints: an owner's drawing rule may keep what it found for a row over the
  // cells of one paint.
  quint64 PaintSerial() const { return mPaintSerial; }

  // ---- Look ----
  bool Hierarchical() const { return mHierarchical; }
  void Hierarchical(bool on);
  // The first column's text runs over the room the cells after it leave empty: a row's whole
  // width where they hold no text, else up to where the next text begins (a right-aligned
  // figure's own width taken). Off unless set.
  bool FirstColumnRunsOver() const { return mFirstColumnRunsOver; }
  void FirstColumnRunsOver(bool on);
  // The width a cell's text is drawn in: its column's, the first column's grown by what it runs
  // over (or as onFirstColumnRoom answers; a cell it then covers draws no text, 0 here).
  int TextRoom(int row, int column) const;
  // The point size a subclass paints the cells' texts in (0: the list's own).
  virtual int PaintedTextSize() const { return 0; }
  // -1: the height that fits the list's text.
  int DefaultRowHeight() const { return mDefaultRowHeight; }
  void DefaultRowHeight(int height);
  int RowHeight() const;
  QString TextFont() const { return mTextFont; }
  void TextFont(const QString& family);
  // Points; 0 is the system size.
  int TextSize() const { return mTextSize; }
  void TextSize(int points);
  bool Bold() const { return mBold; }
  void Bold(bool on);
  bool Italic() const { return mItalic; }
  void Italic(bool on);
  bool Underline() const { return mUnderline; }
  void Underline(bool on);
  // The font cells are drawn with (before a cell's own bold, italic and underline).
  QFont listFont() const;
  // Whether the window's heading painter draws the headings bold, as most lists' do; off, they
  // are drawn in the list's font. They are measured as they are drawn.
  bool HeadingsBold() const { return mHeadingsBold; }
  void HeadingsBold(bool on) { mHeadingsBold = on; }
  // The font the headings are measured in.
  QFont HeadingFont() const;
  int GridLinesHorizontal() const { return mGridHorizontal; }
  void GridLinesHorizontal(int style);
  int GridLinesVertical() const { return mGridVertical; }
  void GridLinesVertical(int style);
  bool HasBorder() const { return mHasBorder; }
  void HasBorder(bool on);
  bool ScrollBarVertical() const { return mScrollBarVertical; }
  void ScrollBarVertical(bool on);
  bool ScrollBarHorizontal() const { return mScrollBarHorizontal; }
  void ScrollBarHorizontal(bool on);
  // False keeps shown scroll bars visible also when nothing needs scrolling.
  bool AutoHideScrollbars() const { return mAutoHideScrollbars; }
  void AutoHideScrollbars(bool on);

  // ---- Scrolling and hit tests ----
  // The first visible row.
  int ScrollPosition() const;
  void ScrollPosition(int row);
  // Pixels scrolled to the right.
  int ScrollPositionX() const;
  void ScrollPositionX(int pixels);
  // The row or column at a point in list coordinates, -1 for none.
  int RowFromXY(int x, int y) const;
  int ColumnFromXY(int x, int y) const;
  // Whether the press being handled is a context click (right button or Control-click).
  bool IsContextualClick() const { return mContextualClick; }

  // ---- In-cell editing ----
  // Opens the cell's editor (ending an edit that is open, which raises CellAction).
  void EditCell(int row, int column);
  // The open cell editor, or nullptr.
  QLineEdit* ActiveCell() const;
  int EditingRow() const;
  int EditingColumn() const;

  // Raises Open once; the first show does it when nobody did before.
  void Open();
  bool IsOpen() const { return mOpened; }
  // An Edit menu command sent to the focused list ("EditClear", "EditCopy", "EditPaste",
  // "EditSelectAll", ...); true when the list handled it.
  virtual bool HandleMenuCommand(const QString& command);

  // ---- Events (see the top of this file) ----
  virtual void Event_Open();
  virtual void Event_Change();
  virtual void Event_GotFocus();
  virtual void Event_LostFocus();
  virtual bool Event_CellBackgroundPaint(CellGraphics& g, int row, int column);
  virtual bool Event_CellTextPaint(CellGraphics& g, int row, int column, int x, int y);
  virtual bool Event_HeaderContentPaint(CellGraphics& g, int column);
  virtual bool Event_CompareRows(int row1, int row2, int column, int& result);
  // Typed keys for a sort by `column`, one per row in the rows' order, that order the rows
  // exactly as CompareRows does (SortKeys.h); false, the default, sorts through CompareRows.
  virtual bool MakeSortKeys(int column, std::vector<ListSortKey>& keys);
  // The whole order of a list of no folders sorted by `column`, as the stable sort by
  // CompareRows gives it: order[k] is the row that goes k-th. False, the default, sorts.
  virtual bool MakeSortOrder(int column, bool descending, std::vector<int>& order);
  virtual void Event_ExpandRow(int row);
  virtual void Event_CollapseRow(int row);
  virtual void Event_CellAction(int row, int column);
  virtual bool Event_CellClick(int row, int column, int x, int y);
  virtual bool Event_CellKeyDown(int row, int column, const QString& key);
  virtual void Event_CellGotFocus(int row, int column);
  virtual void Event_CellLostFocus(int row, int column);
  virtual void Event_CellTextChange(int row, int column);
  virtual bool Event_KeyDown(const QString& key);
  virtual void Event_KeyUp(const QString& key);
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_MouseUp(int x, int y);
  virtual void Event_MouseDrag(int x, int y);
  virtual void Event_MouseMove(int x, int y);
  virtual void Event_MouseEnter();
  virtual void Event_MouseExit();
  virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
  virtual void Event_DoubleClick();
  virtual bool Event_HeaderPressed(int column);
  virtual bool Event_SortColumn(int column);
  virtual bool Event_ConstructContextualMenu(QMenu& base, int x, int y);
  virtual bool Event_ContextualMenuAction(QAction* hitItem);

  std::function<void()> onOpen;
  std::function<void()> onChange;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;
  std::function<bool(CellGraphics&, int row, int column)> onCellBackgroundPaint;
  std::function<bool(CellGraphics&, int row, int column, int x, int y)> onCellTextPaint;
  // With FirstColumnRunsOver: the room a row's first text takes, given what the cells after it
  // leave (`room`) and the row's width; more than `room` covers those cells' texts.
  std::function<int(int row, int room, int rowWidth)> onFirstColumnRoom;
  std::function<bool(CellGraphics&, int column)> onHeaderContentPaint;
  std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
  // The typed keys of MakeSortKeys for an owner's order: one per row, in the rows' order, that
  // order them as onCompareRows does; false leaves the sort to onCompareRows.
  std::function<bool(int column, std::vector<ListSortKey>& keys)> onSortKeys;
  std::function<void(int row)> onExpandRow;
  std::function<void(int row)> onCollapseRow;
  std::function<void(int row, int column)> onCellAction;
  std::function<bool(int row, int column, int x, int y)> onCellClick;
  std::function<bool(int row, int column, const QString& key)> onCellKeyDown;
  std::function<void(int row, int column)> onCellGotFocus;
  std::function<void(int row, int column)> onCellLostFocus;
  std::function<void(int row, int column)> onCellTextChange;
  std::function<bool(const QString& key)> onKeyDown;
  std::function<void(const QString& key)> onKeyUp;
  std::function<bool(int x, int y)> onMouseDown;
  std::function<void(int x, int y)> onMouseUp;
  std::function<void(int x, int y)> onMouseDrag;
  std::function<void(int x, int y)> onMouseMove;
  std::function<void()> onMouseEnter;
  std::function<void()> onMouseExit;
  std::function<bool(int x, int y, int deltaX, int deltaY)> onMouseWheel;
  std::function<void()> onDoubleClick;
  std::function<bool(int column)> onHeaderPressed;
  std::function<bool(int column)> onSortColumn;
  std::function<bool(QMenu& base, int x, int y)> onConstructContextualMenu;
  std::function<bool(QAction* hitItem)> onContextualMenuAction;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
  void keyboardSearch(const QString&) override {}
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  // A sort leaves the view's rows as they were laid out (the view knows them by place): only
  // a change of the rows' number or height lays them out again, once a row.
  void doItemsLayout() override;
  // The rows stand one row height apart at the places of the list's own numbering, so the
  // view's own record of each row is not made: where a row is, what a point hits, scrolling,
  // the keys' moves and a dragged selection are worked out from the row height (a long list
  // would otherwise hold some 40 bytes a row for the view beside its own rows).
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;

 public:
  QModelIndex indexAt(const QPoint& point) const override;
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void selectAll() override;

 protected:
  // The cell's rectangle in viewport coordinates (for rows past the end: the slot it would
  // take).
  QRect cellRect(int row, int column) const;
  // Where the triangle, picture, check box and text of a cell go, relative to the cell.
  CellLayout cellLayout(int row, int column, int height) const;
  // The same for a cell of that type (CellTypes, TypeDefault for the column's).
  CellLayout cellLayoutOfType(int row, int column, int height, int cellType) const;
  // The row at a point of the viewport, -1 for none.
  int rowAtViewport(const QPoint& point) const;

 private:
  friend class ListBoxDelegate;
  friend class ListBoxHeader;
  friend class ListBoxCellEditor;

  struct ExpandContext {
    int folder;  // -1 once the folder row is gone
    int end;     // where the next child goes (checked before use)
  };

  void checkRow(int row) const;
  void checkColumn(int column) const;
  void addRow(const QStringList& texts, bool folder);
  void insertRow(int row, const QString& text, int indent, bool folder);
  int childInsertPosition(ExpandContext& context) const;
  void noteInserted(int row);
  void noteRemoved(int first, int count);
  void removeRows(int first, int count);
  void relayoutColumns() const;
  int availableWidth() const;
  void applyScrollBarPolicies();
  void applyFont();
  void userClickedHeader(int column);
  void sortNow(int column, int direction);
  void sortByComparison(int column, int sign, bool flat, std::vector<int>& order);
  void selectionChangedByModel();
  QPoint toListCoordinates(const QPoint& viewportPoint) const;
  void commitEdit();
  void cancelEdit();
  void placeEditor();
  void editorFocusLeft(QWidget* newFocus);
  bool handleStandardKey(QKeyEvent* event);
  void raiseGotFocusOnce();
  void raiseLostFocusOnce();

  ListBoxModel* mModel = nullptr;
  ListBoxDelegate* mDelegate = nullptr;
  ListBoxHeader* mHeader = nullptr;
  QPointer<ListBoxCellEditor> mEditor;
  QPersistentModelIndex mEditIndex;

  std::vector<ExpandContext> mExpanding;
  int mLastIndex = -1;
  int mSortedColumn = -1;
  int mSelectionType = SelectionSingle;
  bool mRequiresSelection = false;
  bool mColumnsResizable = false;
  bool mHasHeader = true;
  bool mHierarchical = false;
  bool mFirstColumnRunsOver = false;
  // What the paint under way shows; cells outside it are not drawn. Empty outside a paint.
  QRect mPaintRect;
  quint64 mPaintSerial = 0;
  // The first column's room beside the texts after it, and the room it takes.
  std::pair<int, int> firstColumnRooms(int row) const;
  int mDefaultRowHeight = -1;
  QString mTextFont;
  int mTextSize = 0;
  bool mBold = false;
  bool mHeadingsBold = true;
  bool mItalic = false;
  bool mUnderline = false;
  int mGridHorizontal = BorderDefault;
  int mGridVertical = BorderDefault;
  bool mHasBorder = true;
  bool mScrollBarVertical = true;
  bool mScrollBarHorizontal = false;
  bool mAutoHideScrollbars = true;

  bool mOpened = false;
  bool mFocusInside = false;
  bool mMouseClaimed = false;
  bool mContextualClick = false;
  bool mContextPressClaimed = false;
  bool mSuppressChange = false;
  quint64 mSelectionSerial = 0;
  // The view's rows stand as last laid out, so many at this height: nothing since has added,
  // taken out or reset rows (a sort only moves them).
  // Rows laid out by the row height alone (above), unless an assistive technology was active
  // when the list was made: it reads the rows from the view's own record of them.
  bool mFlatRows = true;
  bool mInGeometries = false;
  // The bars' single steps as the tree view offers them for rows of one height: taken until
  // someone else sets one.
  struct ViewStep {
    const QScrollBar* bar = nullptr;
    int set = 0;
    bool owned = false;
    void offer(QScrollBar& bar, int step);
  };
  ViewStep mVerticalStep, mHorizontalStep;
  bool mLayoutStands = false;
  int mLaidOutRowHeight = -1;
  int mLaidOutRows = -1;
  // The viewport's size when the scroll bars were last set for the standing rows.
  QSize mLaidOutViewport;
  mutable bool mLayingOutColumns = false;
  mutable int mLaidOutWidth = -1;
  mutable bool mColumnsDirty = true;
  mutable TextWidths mKeptWidths;
  mutable QString mKeptWidthsKey;
};

}  // namespace Platform
