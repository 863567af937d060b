// The list box: rows and folders, cells, columns, look, scrolling and the events.
// Selection, keys and the mouse, sorting and in-cell editing have files of their own.
#include "platform/listbox/ListBox.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/listbox/ColumnWidths.h"
#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/listbox/ListBoxParts.h"

namespace Platform {

namespace {

// Sets the style bit of a cell.
void setCellStyleBit(ListCell& cell, quint8 bit, bool on) {
  // Both results are cast back because the bit operators work on int. Only the given bit changes:
  // a style of 5 with bit 4 turned off becomes 1, and turning it off again leaves 1.
  cell.style = on ? quint8(cell.style | bit) : quint8(cell.style & ~bit);
}

}  // namespace

// Builds the view in an order the later steps rely on: setModel creates the selection model, so
// its signal can be connected only afterwards, and the header must exist before applyFont gives it
// the list's font.
ListBox::ListBox(QWidget* parent) : QTreeView(parent) {
  mModel = new ListBoxModel(this);
  mHeader = new ListBoxHeader(this);
  setHeader(mHeader);
  setModel(mModel);
  SetListScrollBar(*this, new ListBoxScrollBar(Qt::Horizontal));
  SetListScrollBar(*this, new ListBoxScrollBar(Qt::Vertical));
  mDelegate = new ListBoxDelegate(this);
  setItemDelegate(mDelegate);

  // Cell rectangles, hit tests and scroll positions are computed as row * RowHeight(), which holds
  // only while all rows share one height.
  setUniformRowHeights(true);
  setRootIsDecorated(false);
  // The tree's own expansion stays off, as folders here are rows of a flat list with a depth.
  // Expanded() opens and closes them by letting rows be added and by removing them.
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setIndentation(0);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  // The bars must count pixels: ScrollPosition divides the vertical value by the row height, and
  // the setters multiply or pass pixels.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  mFlatRows = !QAccessible::isActive();

  mHeader->setSectionsClickable(true);
  mHeader->setSectionsMovable(false);
  mHeader->setStretchLastSection(false);
  // The layout may give a column any width down to 0 (a maximum of "0" hides it), so the header
  // must not impose a minimum of its own.
  mHeader->setMinimumSectionSize(0);
  mHeader->setSectionResizeMode(QHeaderView::Fixed);
  mHeader->setHighlightSections(false);
  mHeader->viewport()->installEventFilter(this);

  // Any change of the rows but a sort's lays the view's rows out again; told before the view
  // hears of it, which may lay them out at once.
  const auto rowsChanged = [this] { mLayoutStands = false; };
  connect(mModel, &QAbstractItemModel::rowsAboutToBeInserted, this, rowsChanged);
  connect(mModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, rowsChanged);
  connect(mModel, &QAbstractItemModel::rowsAboutToBeMoved, this, rowsChanged);
  connect(mModel, &QAbstractItemModel::modelAboutToBeReset, this, rowsChanged);
  connect(mModel, &QAbstractItemModel::columnsAboutToBeInserted, this, rowsChanged);
  connect(mModel, &QAbstractItemModel::columnsAboutToBeRemoved, this, rowsChanged);

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            // Removing rows above a selection moves it; Qt reports that with empty sets.
            if (selected.isEmpty() && deselected.isEmpty()) return;
            selectionChangedByModel();
          });
  connect(mHeader, &QHeaderView::sectionClicked, this,
          [this](int column) { userClickedHeader(column); });
  connect(mHeader, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    // relayoutColumns resizes sections too and lands here through the same signal. Without this
    // test its pixel results would be written back as width texts, and a "*" column would turn
    // into a fixed one.
    if (mLayingOutColumns) return;
    // The user dragged a column edge: that column keeps the width it was given.
    mModel->column(column).width = QString::number(width);
    // The width text alone can't tell a drag from a width set by code, so the choice is kept
    // beside it.
    mModel->column(column).widthChosen = true;
    mColumnsDirty = true;
    // Laying out again lets the share columns take up or give back the pixels the drag moved.
    relayoutColumns();
  });

  applyScrollBarPolicies();
  applyFont();
}

ListBox::~ListBox() {
  // An open editor must not call back into a list that is being taken apart.
  if (mEditor) {
    mEditor->detach();
    delete mEditor.data();
  }
}

// ---- Rows ----

namespace {

// Apart from the check, which every row's read makes: the message is made only when it fails.
[[noreturn, gnu::noinline]] void rowOutOfBounds(int row, int rows) {
  throw OutOfBoundsException(
      QStringLiteral("Row %1 is out of bounds (%2 rows).").arg(row).arg(rows));
}

}  // namespace

// Valid rows run from 0 to RowCount() - 1, so in an empty list every row throws.
void ListBox::checkRow(int row) const {
  const int rows = mModel->size();
  if (row < 0 || row >= rows) [[unlikely]]
    rowOutOfBounds(row, rows);
}

// Only negative columns are refused. A column past ColumnCount() may still hold settings and
// cells, which is why the cell setters test the column against ColumnCount() before reporting a
// change to the view.
void ListBox::checkColumn(int column) const {
  if (column < 0)
    throw OutOfBoundsException(QStringLiteral("Column %1 is out of bounds.").arg(column));
}

int ListBox::RowCount() const { return mModel->size(); }

void ListBox::AddRow(const QString& text) { addRow(QStringList{text}, false); }
void ListBox::AddRow(const QStringList& texts) { addRow(texts, false); }
void ListBox::AddFolder(const QString& text) { addRow(QStringList{text}, true); }
void ListBox::AddFolder(const QStringList& texts) { addRow(texts, true); }

// Finds where the next child of an expanding folder goes: just after its last descendant. The
// remembered end is tried first, so adding many children one after the other does not walk over
// all the earlier ones each time.
int ListBox::childInsertPosition(ExpandContext& context) const {
  const int n = RowCount();
  const int depth = mModel->row(context.folder).depth;
  int end = context.end;
  // The remembered end holds if the row there is no deeper than the folder and the row before it
  // is the folder itself or deeper. The test is needed because rows can also be appended or
  // inserted with other depths while the folder expands, and noteInserted shifts the end without
  // looking at depths.
  const bool valid = end > context.folder && end <= n &&
                     (end == n || mModel->row(end).depth <= depth) &&
                     (end - 1 == context.folder || mModel->row(end - 1).depth > depth);
  if (!valid) {
    // Starts over from the folder. With a folder of depth 0 at row 2, rows 3 and 4 of depth 1 and
    // row 5 of depth 0, the walk stops at 5, and the new child is put before that row.
    end = context.folder + 1;
    while (end < n && mModel->row(end).depth > depth) ++end;
  }
  context.end = end;
  return end;
}

// Adds a row at the end of the list, or as the last child of the folder whose expand event is
// running. The rows an expand handler adds thus find their place and depth without being told
// either.
void ListBox::addRow(const QStringList& texts, bool folder) {
  ListRow row;
  std::vector<ListCell>& cells = row.writableCells();
  // Takes room for all the shown columns at once, so cells filled in later need not make the
  // buffer grow.
  cells.reserve(std::max<qsizetype>(texts.size(), ColumnCount()));
  for (const QString& text : texts) {
    ListCell cell;
    cell.text = text;
    cells.push_back(std::move(cell));
  }
  // In a list that is not hierarchical, AddFolder adds a plain row.
  row.folder = folder && mHierarchical;
  int position = RowCount();
  // The innermost expansion counts, as a handler may open another folder. A folder of -1 means
  // that row has gone, and the new row then goes to the end with the depth it was made with.
  if (!mExpanding.empty() && mExpanding.back().folder >= 0) {
    ExpandContext& context = mExpanding.back();
    position = childInsertPosition(context);
    // The depth is kept in 16 bits: a child of a folder at depth 32767 stays at 32767 instead of
    // wrapping to a negative depth.
    row.depth = qint16(std::min(mModel->row(context.folder).depth + 1, 32767));
  }
  mModel->insertRow(position, std::move(row));
  // Must follow each insertion. With a folder at row 2 and an end of 3, the first child goes to 3
  // and moves the end to 4, so the second child lands after the first.
  noteInserted(position);
  mLastIndex = position;
}

void ListBox::AppendRows(std::vector<ListRow>&& rows) {
  if (rows.empty()) return;
  const int first = RowCount();
  // Counted before the move, after which the vector's size can no longer be relied on. The same
  // holds for the source numbers in AppendSourceRows.
  const int count = int(rows.size());
  mModel->appendRows(std::move(rows));
  // Appended rows are noted one by one, as a folder that is the last thing in the list has its end
  // right where they arrive.
  for (int r = first; r < first + count; ++r) noteInserted(r);
  mLastIndex = first + count - 1;
}

void ListBox::AppendSourceRows(std::vector<int>&& sources) {
  if (sources.empty()) return;
  const int first = RowCount();
  const int count = int(sources.size());
  mModel->appendSourceRows(std::move(sources));
  for (int r = first; r < first + count; ++r) noteInserted(r);
  mLastIndex = first + count - 1;
}

void ListBox::FillInOrder(int count) {
  if (count <= 0) return;
  const int first = RowCount();
  mModel->fillInOrder(count);
  for (int r = first; r < first + count; ++r) noteInserted(r);
  // Names the last row added: 5 rows filled into a list of 10 become rows 10 to 14, and mLastIndex
  // is 14.
  mLastIndex = first + count - 1;
}

void ListBox::BeginBulkRowChanges() { mModel->beginBulk(); }

void ListBox::EndBulkRowChanges() { mModel->endBulk(); }

// Keeps the rows `keep` accepts. Row numbers held from before mean nothing afterwards, so the edit
// is cancelled first, expanding folders are forgotten (later children go to the end) and
// mLastIndex becomes -1.
void ListBox::FilterRows(const std::function<bool(const ListRow&)>& keep) {
  cancelEdit();
  // Asked before the rows change, since the answer may be different afterwards. Any earlier
  // selection raises the change event below, whichever rows were kept.
  const bool hadSelection = selectionModel()->hasSelection();
  mModel->filterRows(keep);
  for (ExpandContext& c : mExpanding) c.folder = -1;
  mLastIndex = -1;
  if (hadSelection) {
    ++mSelectionSerial;
    Event_Change();
  }
}

int ListBox::HiddenRowCount() const { return mModel->hiddenCount(); }

ListRow& ListBox::HiddenRow(int position) {
  // Hidden rows are numbered apart from the shown ones, from 0 to HiddenRowCount() - 1.
  if (position < 0 || position >= mModel->hiddenCount())
    throw OutOfBoundsException(QStringLiteral("Hidden row %1 is out of bounds (%2 rows).")
                                   .arg(position)
                                   .arg(mModel->hiddenCount()));
  return mModel->hiddenRow(position);
}

void ListBox::CellSource(std::unique_ptr<ListCellSource> source) {
  // The model takes over the source. Its texts may differ from those on screen, so the whole
  // viewport is painted again.
  mModel->setCellSource(std::move(source));
  viewport()->update();
}

const ListCellSource* ListBox::CellSource() const { return mModel->cellSource(); }

quint64 ListBox::ContentSerial() const { return mModel->serial(); }
quint64 ListBox::ContentSerialApartFromOrder() const { return mModel->serialApartFromOrder(); }

bool ListBox::RowFromSource(int row) const {
  checkRow(row);
  return mModel->row(row).fromSource;
}

// Gives the source number of each row still read from the source, and -1 for the others even if
// they carry a number: sources 4, 7 and 9 with only the middle row not from the source give 4, -1,
// 9.
std::vector<int> ListBox::DrawnRowSources() const {
  std::vector<char> drawn;
  std::vector<int> sources = RowSources(&drawn);
  for (size_t r = 0; r < sources.size(); ++r)
    if (!drawn[r]) sources[r] = -1;
  return sources;
}

ListCell& ListBox::HiddenCell(int position, int column) {
  ListRow& row = HiddenRow(position);
  // Done before a writable cell is handed out, so that the caller changes a cell of the row's own.
  mModel->ownCells(row);
  return row.cell(column);
}

const ListCell* ListBox::RowCell(const ListRow& row, int column) const {
  return mModel->cellOf(row, column);
}

QVariant ListBox::RowTagOf(const ListRow& row) const { return mModel->tagOf(row); }

void ListBox::ReplaceRow(int row, ListRow&& contents) {
  checkRow(row);
  mModel->replaceRow(row, std::move(contents));
}

void ListBox::InsertRow(int row, const QString& text, int indent) {
  insertRow(row, text, indent, false);
}

void ListBox::InsertFolder(int row, const QString& text, int indent) {
  insertRow(row, text, indent, true);
}

// Inserts at an exact place with the depth given, taking no account of an expanding folder, unlike
// addRow. A row out of range is clamped: -1 inserts at the top, and anything past the end appends.
void ListBox::insertRow(int row, const QString& text, int indent, bool folder) {
  row = std::clamp(row, 0, RowCount());
  ListRow r;
  std::vector<ListCell>& cells = r.writableCells();
  cells.reserve(ColumnCount());
  cells.push_back(ListCell{});
  cells.front().text = text;
  r.depth = qint16(std::clamp(indent, 0, 32767));
  r.folder = folder && mHierarchical;
  mModel->insertRow(row, std::move(r));
  noteInserted(row);
  mLastIndex = row;
}

// Keeps the expanding folders' positions right after a row came in at `row`. For a folder at 5
// with its end at 8, an insertion at 5 or above gives 6 and 9, one at 6 to 8 moves only the end to
// 9, and one at 9 changes nothing.
void ListBox::noteInserted(int row) {
  for (ExpandContext& c : mExpanding) {
    if (c.folder < 0) continue;
    if (row <= c.folder) {
      ++c.folder;
      ++c.end;
    } else if (row <= c.end) {
      ++c.end;
    }
  }
}

// The counterpart of noteInserted for `count` rows gone from `first` on. Ranges above the folder
// shift both numbers; ranges among its children only shorten it.
void ListBox::noteRemoved(int first, int count) {
  const int last = first + count;  // exclusive
  for (ExpandContext& c : mExpanding) {
    if (c.folder < 0) continue;
    if (last <= c.folder) {
      c.folder -= count;
      c.end -= count;
    } else if (first <= c.folder) {
      c.folder = -1;  // the expanding folder itself went: later rows go to the end
    } else if (first < c.end) {
      // Only the removed rows that were the folder's count. With a folder at 5, an end of 9 and
      // rows 7 to 10 removed, `last` is 11, so min(11, 9) - 7 = 2 and the end becomes 7.
      c.end -= std::min(last, c.end) - first;
    }
  }
}

void ListBox::RemoveRow(int row) {
  checkRow(row);
  removeRows(row, 1);
}

// Removes a range whose bounds the caller has checked. The change event is raised once if a
// selected row was among them, and an edit is cancelled only if its own row goes.
void ListBox::removeRows(int first, int count) {
  if (count <= 0) return;
  if (mEditor && mEditIndex.isValid() && mEditIndex.row() >= first &&
      mEditIndex.row() < first + count)
    cancelEdit();
  // Must be found out before the removal, while the numbers still name the same rows. The search
  // ends at the first selected row and is left out when nothing is selected.
  bool hadSelected = false;
  if (selectionModel()->hasSelection())
    for (int r = first; r < first + count && !hadSelected; ++r) hadSelected = Selected(r);
  // Compared after the removal: if the serial has moved by then, the change was already counted
  // while the rows went, and raising it here would tell it twice.
  const quint64 serial = mSelectionSerial;
  mModel->removeRows(first, count);
  noteRemoved(first, count);
  if (hadSelected && serial == mSelectionSerial) {
    ++mSelectionSerial;
    Event_Change();
  }
}

void ListBox::DeleteAllRows() {
  cancelEdit();
  const bool hadSelection = selectionModel()->hasSelection();
  mModel->clear();
  // A folder still expanding goes with the rest, so rows its handler adds from now on are put at
  // the end at depth 0.
  for (ExpandContext& c : mExpanding) c.folder = -1;
  mLastIndex = -1;
  if (hadSelection) {
    ++mSelectionSerial;
    Event_Change();
  }
}

int ListBox::RowDepth(int row) const {
  checkRow(row);
  return mModel->row(row).depth;
}

bool ListBox::RowIsFolder(int row) const {
  checkRow(row);
  return mModel->row(row).folder;
}

void ListBox::RowIsFolder(int row, bool folder) {
  checkRow(row);
  mModel->writableRow(row).folder = folder;
  // A plain row can't be open. Rows already listed beneath it stay where they are, as only the
  // flag is cleared here.
  if (!folder) mModel->writableRow(row).expanded = false;
  // Column 0 is reported because the folder's triangle is laid out in that column.
  mModel->cellChanged(row, 0);
}

bool ListBox::Expanded(int row) const {
  checkRow(row);
  return mModel->row(row).expanded;
}

// Opens or closes a folder. Opening adds nothing by itself: the expand event's handler adds the
// children. Closing removes all deeper rows that follow, so the next opening has to add them
// again.
void ListBox::Expanded(int row, bool expanded) {
  checkRow(row);
  {
    // The reference lives only within this block, since the handlers called below may add rows and
    // so move the row it refers to.
    ListRow& r = mModel->writableRow(row);
    // A plain row, or a folder already in the wanted state, raises no event.
    if (!r.folder || r.expanded == expanded) return;
    r.expanded = expanded;
  }
  mModel->cellChanged(row, 0);
  if (expanded) {
    // Rows added while the event runs go under this folder; the guard also pops on a throw.
    mExpanding.push_back({row, row + 1});
    // Refers to the stack, not to the entry just pushed: a handler that opens another folder
    // pushes onto the same vector, which may move its entries.
    struct Pop {
      std::vector<ExpandContext>& stack;
      ~Pop() { stack.pop_back(); }
    } pop{mExpanding};
    Event_ExpandRow(row);
    return;
  }
  const int depth = mModel->row(row).depth;
  // The rows to remove are the following ones deeper than the folder. With the folder at row 2 of
  // depth 0 and depths 1, 2, 0 after it, `end` becomes 5 and rows 3 and 4 go.
  int end = row + 1;
  while (end < RowCount() && mModel->row(end).depth > depth) ++end;
  // A hidden selection, or the row the arrows rest on, moves to the folder that holds it before
  // its rows go: the view would otherwise move it to the row after them and select that.
  const auto hidden = [&](int r) { return r > row && r < end; };
  bool selectionHidden = false;
  for (int r = row + 1; r < end && !selectionHidden; ++r) selectionHidden = Selected(r);
  if (selectionHidden && mSelectionType == SelectionMultiple) {
    // In a multiple selection the folder joins the rows selected elsewhere in the list. The
    // current row is then moved with NoUpdate, which leaves the selection alone.
    Selected(row, true);
    selectionModel()->setCurrentIndex(mModel->index(row, 0), QItemSelectionModel::NoUpdate);
  } else if (selectionHidden) {
    ListIndex(row);
  } else if (hidden(selectionModel()->currentIndex().row())) {
    // Nothing hidden is selected here, so only the current row moves and the selection stays as it
    // was.
    selectionModel()->setCurrentIndex(mModel->index(row, 0), QItemSelectionModel::NoUpdate);
  }
  // An open folder without children gives a count of 0, for which removeRows does nothing; the
  // collapse event is raised all the same.
  removeRows(row + 1, end - row - 1);
  Event_CollapseRow(row);
}

QVariant ListBox::RowTag(int row) const {
  checkRow(row);
  return mModel->tagOf(mModel->row(row));
}

void ListBox::RowTag(int row, const QVariant& tag) {
  checkRow(row);
  mModel->detachRow(row);
  mModel->writableRow(row).setTag(tag);
}

QPixmap ListBox::RowPicture(int row) const {
  checkRow(row);
  const ListRow& r = mModel->row(row);
  const QPixmap* picture = mModel->pictureOf(r);
  return picture ? *picture : QPixmap();
}

void ListBox::RowPicture(int row, const QPixmap& picture) {
  checkRow(row);
  ListRow& r = mModel->writableRow(row);
  mModel->ownCells(r);
  // A null pixmap is kept as no picture at all, and the reader turns that back into a null pixmap.
  r.setPicture(picture.isNull() ? nullptr : std::make_unique<QPixmap>(picture));
  mModel->cellChanged(row, 0);
}

// ---- Cells ----

QString ListBox::Cell(int row, int column) const {
  checkRow(row);
  const ListRow& r = mModel->row(row);
  // Column -1 reads the whole row, tab-separated. A missing cell gives an empty text, so the
  // pieces match the columns: with three columns and no middle cell, "a" and "c" come out with two
  // tabs between them.
  if (column == -1) {
    QStringList texts;
    for (int c = 0; c < ColumnCount(); ++c) {
      const ListCell* cell = mModel->cellOf(r, c);
      texts.append(cell ? cell->text : QString());
    }
    return texts.join(u'\t');
  }
  checkColumn(column);
  const ListCell* cell = mModel->cellOf(r, column);
  return cell ? cell->text : QString();
}

void ListBox::Cell(int row, int column, const QString& text) {
  checkRow(row);
  mModel->detachRow(row);
  if (column == -1) {
    // Writing to column -1 replaces only as many cells as there are pieces: two pieces in a row of
    // three columns leave the third cell as it was. Pieces past the last column are stored as
    // well.
    const QStringList texts = text.split(u'\t');
    for (int c = 0; c < texts.size(); ++c) mModel->writableCell(row, c).text = texts[c];
    mModel->rowChanged(row);
    return;
  }
  checkColumn(column);
  // The same text again (a column of figures written anew after a sort) changes nothing shown.
  if (const ListCell* cell = mModel->cellOf(mModel->row(row), column); cell && cell->text == text)
    return;
  mModel->writableCell(row, column).text = text;
  if (column < ColumnCount()) mModel->cellChanged(row, column);
}

QVariant ListBox::CellTag(int row, int column) const {
  checkRow(row);
  checkColumn(column);
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  return cell ? cell->tag : QVariant();
}

void ListBox::CellTag(int row, int column, const QVariant& tag) {
  checkRow(row);
  mModel->detachRow(row);
  checkColumn(column);
  mModel->writableCell(row, column).tag = tag;
}

// Reads a text without copying it. The reference is good only until the cell, the row or the
// source changes, so it must not be kept across edits.
const QString& ListBox::CellRef(int row, int column) const {
  // A missing cell needs something that outlives the call to refer to.
  static const QString empty;
  checkRow(row);
  const ListRow& r = mModel->row(row);
  // A text the source holds as it stands is read where it is, no cell made for it.
  if (r.fromSource && r.source >= 0 && column >= 0)
    if (const ListCellSource* source = mModel->cellSource())
      if (const QString* text = source->cellText(r.source, column)) return *text;
  const ListCell* cell = mModel->cellOf(r, column);
  return cell ? cell->text : empty;
}

const QVariant& ListBox::CellTagRef(int row, int column) const {
  static const QVariant none;
  checkRow(row);
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  return cell ? cell->tag : none;
}

QVariant ListBox::RowTagRef(int row) const {
  checkRow(row);
  return mModel->tagOf(mModel->row(row));
}

bool ListBox::RowTagNumber(int row, qint64& id) const {
  checkRow(row);
  return mModel->tagNumberOf(mModel->row(row), id);
}

// Walks all rows once and hands out their tags by reference. The references are meant for the call
// only, and `each` must not add or remove rows, since the row count is read once at the start.
void ListBox::EachRowTags(int column,
                          const std::function<void(int row, const QVariant& cellTag,
                                                   const QVariant& rowTag)>& each) const {
  static const QVariant none;
  const int n = mModel->size();
  // A row's parts are asked for two steps before its cell, which is asked for a step before
  // its turn: each waits on memory far apart.
  constexpr int kAhead = 8;
  for (int r = 0; r < n; ++r) {
    // At row 0 this asks for the parts of row 16 and the next line for the cell tag of row 8. The
    // bounds tests stop the look-ahead near the end, so the last rows are read without it.
    if (r + 2 * kAhead < n) mModel->row(r + 2 * kAhead).prefetchParts();
    if (r + kAhead < n) mModel->row(r + kAhead).prefetchCellTag(column);
    const ListRow& row = mModel->row(r);
    const ListCell* cell = mModel->cellOf(row, column);
    const QVariant& cellTag = cell ? cell->tag : none;
    if (row.fromSource)
      each(r, cellTag, mModel->tagOf(row));
    else
      each(r, cellTag, row.tag());
  }
}

int ListBox::RowSource(int row) const {
  checkRow(row);
  return mModel->row(row).source;
}

std::vector<int> ListBox::RowSources(std::vector<char>* fromSource) const {
  const int n = mModel->size();
  std::vector<int> sources(size_t(n), -1);
  // Sets the size as well as the values, so the caller may pass a vector of any length. It ends
  // with one flag per row, matching the returned numbers.
  if (fromSource) fromSource->assign(size_t(n), 0);
  for (int r = 0; r < n; ++r) {
    const ListRow& row = mModel->row(r);
    sources[size_t(r)] = row.source;
    if (fromSource) (*fromSource)[size_t(r)] = row.fromSource ? 1 : 0;
  }
  return sources;
}

// `end` is exclusive: with 100, sources 0 to 99 pass, while 100 or -1 fails the whole list. A list
// without rows passes.
bool ListBox::RowSourcesWithin(int end) const {
  const int n = mModel->size();
  for (int r = 0; r < n; ++r) {
    const int source = mModel->row(r).source;
    if (source < 0 || source >= end) return false;
  }
  return true;
}

void ListBox::RowSource(int row, int source) {
  checkRow(row);
  mModel->writableRow(row).source = source;
}

int ListBox::CellType(int row, int column) const {
  checkRow(row);
  checkColumn(column);
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  const int own = cell ? int(cell->type) : int(TypeDefault);
  // The cell's own type wins; TypeDefault, or no cell at all, falls back to the column's.
  return own != TypeDefault ? own : ColumnType(column);
}

void ListBox::CellType(int row, int column, int type) {
  checkRow(row);
  mModel->detachRow(row);
  checkColumn(column);
  // Clamped before it is narrowed to 8 bits: 256 would otherwise be stored as 0, not as the
  // highest type.
  mModel->writableCell(row, column).type = quint8(std::clamp(type, 0, int(TypeTextArea)));
  if (column < ColumnCount()) mModel->cellChanged(row, column);
}

int ListBox::ColumnType(int column) const {
  // columnAt may give nothing for a column, so each reader of column settings has a default to
  // fall back on. The setters go through column() instead.
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->type : TypeDefault;
}

void ListBox::ColumnType(int column, int type) {
  checkColumn(column);
  mModel->column(column).type = std::clamp(type, 0, int(TypeTextArea));
  viewport()->update();
}

// An indeterminate cell counts as not checked; CellState tells the three states apart.
bool ListBox::CellCheck(int row, int column) const { return CellState(row, column) == Checked; }

void ListBox::CellCheck(int row, int column, bool checked) {
  CellState(row, column, checked ? Checked : Unchecked);
}

int ListBox::CellState(int row, int column) const {
  checkRow(row);
  checkColumn(column);
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  return cell ? int(cell->check) : int(Unchecked);
}

void ListBox::CellState(int row, int column, int state) {
  checkRow(row);
  mModel->detachRow(row);
  checkColumn(column);
  mModel->writableCell(row, column).check = quint8(std::clamp(state, 0, int(Indeterminate)));
  if (column < ColumnCount()) mModel->cellChanged(row, column);
}

int ListBox::CellAlignment(int row, int column) const {
  checkRow(row);
  checkColumn(column);
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  return cell ? int(cell->alignment) : int(AlignDefault);
}

void ListBox::CellAlignment(int row, int column, int alignment) {
  checkRow(row);
  checkColumn(column);
  mModel->writableCell(row, column).alignment = quint8(std::clamp(alignment, 0, int(AlignDecimal)));
  if (column < ColumnCount()) mModel->cellChanged(row, column);
}

int ListBox::ColumnAlignment(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->alignment : AlignDefault;
}

void ListBox::ColumnAlignment(int column, int alignment) {
  checkColumn(column);
  mModel->column(column).alignment = std::clamp(alignment, 0, int(AlignDecimal));
  viewport()->update();
  mHeader->viewport()->update();
}

int ListBox::CellAlignmentOffset(int row, int column) const {
  checkRow(row);
  checkColumn(column);
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  return cell ? cell->alignmentOffset : 0;
}

void ListBox::CellAlignmentOffset(int row, int column, int offset) {
  checkRow(row);
  checkColumn(column);
  // A cell's offset has 16 bits, so 40000 is stored as 32767. Narrowed without the clamp it would
  // turn into -25536 and push the text the other way.
  mModel->writableCell(row, column).alignmentOffset = qint16(std::clamp(offset, -32768, 32767));
  if (column < ColumnCount()) mModel->cellChanged(row, column);
}

int ListBox::ColumnAlignmentOffset(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->alignmentOffset : 0;
}

void ListBox::ColumnAlignmentOffset(int column, int offset) {
  checkColumn(column);
  mModel->column(column).alignmentOffset = offset;
  viewport()->update();
}

// Makes the reader and the setter of one border side, with the same checks as the other cell
// properties: the row first, then the column. A missing cell reads as BorderDefault, and the
// setter reports a change only for a column that is shown.
#define CW_LISTBOX_BORDER(Name, field)                               \
  int ListBox::Name(int row, int column) const {                     \
    checkRow(row);                                                   \
    checkColumn(column);                                             \
    const ListCell* cell = mModel->cellOf(mModel->row(row), column); \
    return cell ? int(cell->field) : int(BorderDefault);             \
  }                                                                  \
  void ListBox::Name(int row, int column, int border) {              \
    checkRow(row);                                                   \
    checkColumn(column);                                             \
    mModel->writableCell(row, column).field =                        \
        quint8(std::clamp(border, 0, int(BorderDoubleThinSolid)));   \
    if (column < ColumnCount()) mModel->cellChanged(row, column);    \
  }
CW_LISTBOX_BORDER(CellBorderTop, borderTop)
CW_LISTBOX_BORDER(CellBorderLeft, borderLeft)
CW_LISTBOX_BORDER(CellBorderBottom, borderBottom)
CW_LISTBOX_BORDER(CellBorderRight, borderRight)
#undef CW_LISTBOX_BORDER

#define CW_LISTBOX_STYLE(Name, bit)                                  \
  bool ListBox::Name(int row, int column) const {                    \
    checkRow(row);                                                   \
    checkColumn(column);                                             \
    const ListCell* cell = mModel->cellOf(mModel->row(row), column); \
    return cell && (cell->style & bit);                              \
  }                                                                  \
  void ListBox::Name(int row, int column, bool on) {                 \
    checkRow(row);                                                   \
    checkColumn(column);                                             \
    setCellStyleBit(mModel->writableCell(row, column), bit, on);     \
    if (column < ColumnCount()) mModel->cellChanged(row, column);    \
  }
CW_LISTBOX_STYLE(CellBold, ListCell::kBold)
CW_LISTBOX_STYLE(CellItalic, ListCell::kItalic)
CW_LISTBOX_STYLE(CellUnderline, ListCell::kUnderline)
#undef CW_LISTBOX_STYLE

void ListBox::InvalidateCell(int row, int column) {
  // A negative row or column stands for all of them: both negative repaint everything, one
  // negative repaints a whole row or column.
  if (row < 0 && column < 0) {
    viewport()->update();
    return;
  }
  const int rh = RowHeight();
  if (column < 0) {
    // Works in viewport coordinates: row 10 at 20 pixels a row, scrolled down by 150, starts at 10
    // * 20 - 150 = 50.
    viewport()->update(QRect(0, row * rh - verticalOffset(), viewport()->width(), rh));
  } else if (row < 0) {
    viewport()->update(QRect(mHeader->sectionViewportPosition(column), 0,
                             mHeader->sectionSize(column), viewport()->height()));
  } else {
    viewport()->update(cellRect(row, column));
  }
}

// ---- Columns and headings ----

int ListBox::ColumnCount() const { return mModel->columnCount(); }

void ListBox::ColumnCount(int count) {
  // There is at least one column, so 0 or a negative count gives 1.
  count = std::max(1, count);
  if (count == ColumnCount()) return;
  // Comes before the columns change, while the column being edited still exists to take its text.
  commitEdit();
  mModel->setColumnCount(count);
  if (mSortedColumn >= count) mSortedColumn = -1;
  mColumnsDirty = true;
  relayoutColumns();
  viewport()->update();
}

QString ListBox::ColumnWidths() const {
  QStringList parts;
  for (int c = 0; c < ColumnCount(); ++c) parts.append(ColumnWidthExpression(c));
  return parts.join(QStringLiteral(", "));
}

void ListBox::ColumnWidths(const QString& widths) {
  const QStringList parts = splitColumnWidths(widths);
  // Columns with settings but no piece in the text are covered too and lose their old width. With
  // settings for three columns, "40, *" leaves the third blank, which the layout reads as one
  // share.
  const int n = std::max<int>(int(parts.size()), mModel->columnSettingsCount());
  for (int c = 0; c < n; ++c) mModel->column(c).width = c < parts.size() ? parts[c] : QString();
  mColumnsDirty = true;
  relayoutColumns();
}

QString ListBox::ColumnWidthExpression(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->width : QString();
}

void ListBox::ColumnWidthExpression(int column, const QString& width) {
  checkColumn(column);
  mModel->column(column).width = width.trimmed();
  mColumnsDirty = true;
  relayoutColumns();
}

bool ListBox::ColumnWidthChosen(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c && c->widthChosen;
}

void ListBox::ColumnWidthChosen(int column, bool chosen) {
  if (column < 0) return;
  mModel->column(column).widthChosen = chosen;
}

QString ListBox::ColumnMinWidthExpression(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->minWidth : QString();
}

void ListBox::ColumnMinWidthExpression(int column, const QString& width) {
  checkColumn(column);
  mModel->column(column).minWidth = width.trimmed();
  mColumnsDirty = true;
  relayoutColumns();
}

QString ListBox::ColumnMaxWidthExpression(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->maxWidth : QString();
}

void ListBox::ColumnMaxWidthExpression(int column, const QString& width) {
  checkColumn(column);
  mModel->column(column).maxWidth = width.trimmed();
  mColumnsDirty = true;
  relayoutColumns();
}

int ListBox::ColumnWidthActual(int column) const {
  checkColumn(column);
  if (column >= ColumnCount()) return 0;
  // A width set earlier may still wait for its layout, so it is carried out before the section is
  // measured.
  relayoutColumns();
  return mHeader->sectionSize(column);
}

// Sets a fixed pixel width as the column's text. The layout still clamps it to the column's
// minimum and maximum, so the reader may give another number.
void ListBox::ColumnWidthActual(int column, int width) {
  ColumnWidthExpression(column, QString::number(std::max(0, width)));
}

void ListBox::ColumnsResizable(bool on) {
  mColumnsResizable = on;
  mHeader->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

int ListBox::availableWidth() const {
  if (isVisible()) return viewport()->width();
  // A hidden list has not laid out its viewport yet: work it out from the list's size.
  int width = this->width() - 2 * frameWidth();
  const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
  const int rowsHeight = RowCount() * RowHeight();
  // The vertical bar takes its width from the columns if it is always on or if the rows don't fit.
  // With 30 rows of 20 pixels, 600 are needed; a list 400 high, less its frame and heading, is too
  // low, so the bar's extent is taken off.
  if (policy == Qt::ScrollBarAlwaysOn ||
      (policy == Qt::ScrollBarAsNeeded &&
       rowsHeight > height() - 2 * frameWidth() - HeaderHeight()))
    width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  return std::max(0, width);
}

// Turns the width texts into section sizes, but only if something changed, so the readers can call
// it freely before they measure.
void ListBox::relayoutColumns() const {
  // A call from within a layout returns at once. Its request isn't lost, because mColumnsDirty
  // stays set and the loop below finds it in the next round.
  if (mLayingOutColumns) return;
  // Widths set while the sections resize (by a handler the resizing woke) mark the columns
  // again: they are laid out in another round rather than lost. Each round lays out what was
  // asked last; the bound only guards against handlers that never settle.
  bool laidOut = false;
  for (int round = 0; round < 8; ++round) {
    const int total = availableWidth();
    // Three things call for a new layout: a changed width text or setting, another available
    // width, or a header whose sections don't match the column count yet.
    if (!mColumnsDirty && total == mLaidOutWidth && mHeader->count() == ColumnCount()) break;
    mLayingOutColumns = true;
    // Cleared before the sections are resized. Cleared afterwards, it would wipe out a mark set by
    // a handler during the resizing.
    mColumnsDirty = false;
    QStringList widths, minimums, maximums;
    for (int c = 0; c < ColumnCount(); ++c) {
      widths.append(ColumnWidthExpression(c));
      minimums.append(ColumnMinWidthExpression(c));
      maximums.append(ColumnMaxWidthExpression(c));
    }
    const std::vector<int> actual =
        layoutColumnWidths(widths, minimums, maximums, ColumnCount(), total);
    for (int c = 0; c < int(actual.size()) && c < mHeader->count(); ++c)
      if (mHeader->sectionSize(c) != actual[c]) mHeader->resizeSection(c, actual[c]);
    mLayingOutColumns = false;
    // Keeps the width this round worked with. If resizing made a scroll bar come or go, the next
    // round reads another width and lays out once more.
    mLaidOutWidth = total;
    laidOut = true;
  }
  // The open editor sits over a cell, so it is moved once, after the last round, when the sections
  // have their final places.
  if (laidOut) const_cast<ListBox*>(this)->placeEditor();
}

QString ListBox::Heading(int column) const {
  if (column == -1) {
    QStringList headings;
    for (int c = 0; c < ColumnCount(); ++c) headings.append(Heading(c));
    return headings.join(u'\t');
  }
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->heading : QString();
}

void ListBox::Heading(int column, const QString& heading) {
  if (column == -1) {
    const QStringList headings = heading.split(u'\t');
    // Headings may be set for more columns than are shown; with fewer pieces than columns, the
    // rest keep their old headings.
    for (int c = 0; c < headings.size(); ++c) mModel->column(c).heading = headings[c];
  } else {
    checkColumn(column);
    mModel->column(column).heading = heading;
  }
  // Without columns the range would run from 0 to -1, so nothing is reported then.
  if (ColumnCount() > 0) emit mModel->headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
  mHeader->viewport()->update();
}

void ListBox::HasHeader(bool on) {
  mHasHeader = on;
  setHeaderHidden(!on);
}

int ListBox::HeaderHeight() const {
  if (!mHasHeader) return 0;
  // A hidden header may not have been laid out, so its size hint stands in for the height, as
  // availableWidth needs it before the list is shown.
  return isVisible() ? mHeader->height() : mHeader->sizeHint().height();
}

int ListBox::HeaderType(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->headerType : HeaderSortable;
}

void ListBox::HeaderType(int column, int type) {
  if (column == -1) {
    // Column -1 covers the shown columns and also those that have settings without being shown.
    const int n = std::max(ColumnCount(), mModel->columnSettingsCount());
    for (int c = 0; c < n; ++c) mModel->column(c).headerType = type;
    return;
  }
  checkColumn(column);
  mModel->column(column).headerType = type;
}

void ListBox::InitialValue(const QString& value) {
  // Lines end in a line feed; a carriage return before it is cut off in the loop below, so both
  // kinds of line end give the same cells.
  QStringList lines = value.split(u'\n');
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  int first = 0;
  if (mHasHeader && !lines.isEmpty()) {
    Heading(-1, lines.front());
    first = 1;
  }
  // Each line becomes a row with its cells split at tabs. An empty last line, left by a final line
  // end, adds no row, but an empty line in the middle does. With a header, a heading line and two
  // more lines give two rows.
  for (int i = first; i < lines.size(); ++i)
    if (!(i == lines.size() - 1 && lines[i].isEmpty())) AddRow(lines[i].split(u'\t'));
}

// ---- Look ----

void ListBox::Hierarchical(bool on) {
  mHierarchical = on;
  viewport()->update();
}

void ListBox::DefaultRowHeight(int height) {
  mDefaultRowHeight = height;
  scheduleDelayedItemsLayout();
  viewport()->update();
}

// A set height wins, otherwise it follows the font: a font 14 pixels high gives 18, one 10 high
// gives the least, 16. The result is always above 0, which the divisions in ScrollPosition and
// rowAtViewport need.
int ListBox::RowHeight() const {
  if (mDefaultRowHeight > 0) return mDefaultRowHeight;
  return std::max(16, QFontMetrics(listFont()).height() + 4);
}

// Works out the list's font from the widget's own and the text settings. The order matters:
// "SmallSystem" only shrinks the size, and a size set by TextSize then replaces it. Bold, italic
// and underline are set either way, overriding the widget's font.
QFont ListBox::listFont() const {
  QFont f = font();
  if (mTextFont.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
    // Two points smaller but never below 8: 13 gives 11, and 9 gives 8. A font sized in pixels
    // reports -1 point and so gets 8 as well.
    f.setPointSizeF(std::max(8.0, f.pointSizeF() - 2));
  } else if (!mTextFont.isEmpty() &&
             mTextFont.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0) {
    f.setFamily(mTextFont);
  }
  if (mTextSize > 0) f.setPointSize(mTextSize);
  f.setBold(mBold);
  f.setItalic(mItalic);
  f.setUnderline(mUnderline);
  return f;
}

// The header needs the font given to it, while the rows ask listFont() themselves. The row height
// may follow the font, so the rows are laid out again and not just repainted.
void ListBox::applyFont() {
  mHeader->setFont(listFont());
  scheduleDelayedItemsLayout();
  viewport()->update();
}

void ListBox::TextFont(const QString& family) {
  mTextFont = family;
  applyFont();
}

void ListBox::TextSize(int points) {
  mTextSize = std::max(0, points);
  applyFont();
}

void ListBox::Bold(bool on) {
  mBold = on;
  applyFont();
}

void ListBox::Italic(bool on) {
  mItalic = on;
  applyFont();
}

void ListBox::Underline(bool on) {
  mUnderline = on;
  applyFont();
}

void ListBox::GridLinesHorizontal(int style) {
  mGridHorizontal = style;
  viewport()->update();
}

void ListBox::GridLinesVertical(int style) {
  mGridVertical = style;
  viewport()->update();
}

void ListBox::HasBorder(bool on) {
  mHasBorder = on;
  setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ListBox::ScrollBarVertical(bool on) {
  mScrollBarVertical = on;
  applyScrollBarPolicies();
}

void ListBox::ScrollBarHorizontal(bool on) {
  mScrollBarHorizontal = on;
  applyScrollBarPolicies();
}

void ListBox::AutoHideScrollbars(bool on) {
  mAutoHideScrollbars = on;
  applyScrollBarPolicies();
}

void ListBox::applyScrollBarPolicies() {
  const auto policy = [this](bool shown) {
    // A bar turned off never shows, whatever mAutoHideScrollbars says; that setting only decides
    // between showing when needed and showing all the time.
    if (!shown) return Qt::ScrollBarAlwaysOff;
    return mAutoHideScrollbars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
  };
  setVerticalScrollBarPolicy(policy(mScrollBarVertical));
  setHorizontalScrollBarPolicy(policy(mScrollBarHorizontal));
  // A bar that comes or goes changes the room for the columns. They are only marked here and laid
  // out by the next relayoutColumns call.
  mColumnsDirty = true;
}

// ---- Scrolling and hit tests ----

int ListBox::ScrollPosition() const { return verticalScrollBar()->value() / RowHeight(); }

void ListBox::ScrollPosition(int row) {
  // Rows just added may not be laid out yet. The pending layout and the bars' ranges are brought
  // up to date first, or setValue would cut the new position down to the old range.
  executeDelayedItemsLayout();
  updateGeometries();
  verticalScrollBar()->setValue(std::max(0, row) * RowHeight());
}

int ListBox::ScrollPositionX() const { return horizontalScrollBar()->value(); }

void ListBox::ScrollPositionX(int pixels) {
  executeDelayedItemsLayout();
  updateGeometries();
  horizontalScrollBar()->setValue(std::max(0, pixels));
}

QRect ListBox::cellRect(int row, int column) const {
  const int rh = RowHeight();
  return QRect(mHeader->sectionViewportPosition(column), row * rh - verticalOffset(),
               mHeader->sectionSize(column), rh);
}

int ListBox::CellWidthNeeded(int row, int column, int textSize) const {
  TextWidths memo;
  return CellWidthNeeded(row, column, textSize, memo);
}

namespace {

QFont fontOfStyle(const ListBox& list, int style, int textSize) {
  // The cell's style can only add bold or italic to the list's font, not take them away. Underline
  // is left out, as it doesn't make a text wider.
  QFont font = list.listFont();
  if (textSize > 0) font.setPointSize(textSize);
  if (style & ListCell::kBold) font.setBold(true);
  if (style & ListCell::kItalic) font.setItalic(true);
  return font;
}

// Measured to the fraction and rounded up: a text a fraction wider than its room is elided.
int measuredWidth(const QFontMetricsF& metrics, const QString& text) {
  return int(std::ceil(metrics.horizontalAdvance(text)));
}

// Takes only the ten ASCII digits, since these are the ones digitsAlike measures. QChar::isDigit
// would also accept digits of other scripts.
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

QString pair(QChar a, QChar b) {
  const QChar both[2] = {a, b};
  return QString(both, 2);
}

// Whether every digit has one advance and no two digits kern.
bool digitsAlike(const QFontMetricsF& metrics) {
  // Compares each digit and all 100 pairs with the width of "0": if that is 7 pixels, "1" must be
  // 7 and "17" must be 14. Only then does a number's width depend on nothing but its length and
  // its other characters.
  const qreal one = metrics.horizontalAdvance(QLatin1Char('0'));
  for (char a = '0'; a <= '9'; ++a) {
    if (metrics.horizontalAdvance(QLatin1Char(a)) != one) return false;
    for (char b = '0'; b <= '9'; ++b)
      if (metrics.horizontalAdvance(pair(QLatin1Char(a), QLatin1Char(b))) != 2 * one) return false;
  }
  return true;
}

// Whether `c` kerns with no digit on either side (the digits being alike).
bool kernsWithNoDigit(const QFontMetricsF& metrics, QChar c) {
  const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
  const qreal alone = metrics.horizontalAdvance(c);
  for (char d = '0'; d <= '9'; ++d) {
    if (metrics.horizontalAdvance(pair(QLatin1Char(d), c)) != digit + alone) return false;
    if (metrics.horizontalAdvance(pair(c, QLatin1Char(d))) != alone + digit) return false;
  }
  return true;
}

// Makes memo.pattern the text's pattern when its width is the pattern's: a text with digits
// in a font that draws them alike, beside characters that kern with none of them.
bool patternOf(const ListBox& list, const QString& text, int style, int textSize,
               ListBox::TextWidths& memo) {
  const QChar* in = text.constData();
  const qsizetype n = text.size();
  // A text without digits has no pattern and is kept under itself.
  if (std::none_of(in, in + n, isDigit)) return false;
  // Making metrics is costly, and once the memo knows the style and its characters they are not
  // needed, so they are made at the first question.
  std::optional<QFontMetricsF> metrics;
  const auto metricsOf = [&]() -> const QFontMetricsF& {
    if (!metrics) metrics.emplace(fontOfStyle(list, style, textSize));
    return *metrics;
  };
  // -1 means not measured yet, 0 no and 1 yes. The answer is kept per style, as a bold font may
  // space its digits differently.
  signed char& alike = memo.digitsAlike[style];
  if (alike < 0) alike = digitsAlike(metricsOf()) ? 1 : 0;
  if (!alike) return false;
  QByteArray& beside = memo.besideDigits[style];
  if (beside.isEmpty()) beside = QByteArray(256, char(-1));
  // Writes over the last pattern. On a later `return false` it is left partly filled, so it may be
  // read only after a true result.
  memo.pattern.resize(n);
  QChar* out = memo.pattern.data();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = in[i];
    if (isDigit(c)) {
      // All digits become "0", so "1,204.50" and "3,771.25" both give "0,000.00" and are measured
      // once between them.
      out[i] = QLatin1Char('0');
      continue;
    }
    out[i] = c;
    // Only characters next to a digit need the kerning test, as the others keep the same
    // neighbours in the pattern. In "Room 12" that is just the space.
    if (!(i > 0 && isDigit(in[i - 1])) && !(i + 1 < n && isDigit(in[i + 1]))) continue;
    // The table of known characters has 256 places. A text with a character beyond them next to a
    // digit is measured by itself.
    if (c.unicode() > 0xFF) return false;
    char& known = beside[c.unicode()];
    if (known < 0) known = kernsWithNoDigit(metricsOf(), c) ? 1 : 0;
    if (!known) return false;
  }
  return true;
}

// A text's width in the list's font of that style, remembered in `memo`.
int textWidthOf(const ListBox& list, const QString& text, int style, int column, int textSize,
                ListBox::TextWidths& memo, bool* patterned = nullptr) {
  // Sixteen slots hold the last text met per column. Columns 3 and 19 share one, which costs only
  // a lookup, since the text and style are compared before the width is used.
  ListBox::TextWidths::Last& last = memo.last[column & 15];
  // Neither test looks at the text size, so a memo must serve a single font and size.
  // KeptTextWidths sees to that by starting anew when either changes.
  if (last.style != style || last.text != text) {
    QHash<QString, int>& known = memo.byStyle[style];
    // A figure is kept as its pattern, whose width is the figure's.
    const bool byPattern = memo.byPattern && patternOf(list, text, style, textSize, memo);
    const QString& key = byPattern ? memo.pattern : text;
    auto it = known.constFind(key);
    if (it == known.cend())
      it = known.insert(key, measuredWidth(QFontMetricsF(fontOfStyle(list, style, textSize)), key));
    last = {text, style, it.value(), byPattern};
  }
  if (patterned) *patterned = last.patterned;
  return last.width;
}

// Adds up a cell's width from its layout. A negative text width means no text: the cell then needs
// room for its check box, or none. With textLeft 20, an offset of -5 and a text of 60, the result
// is 85 plus two paddings.
int widthOfLayout(const CellLayout& layout, int textWidth, int offset) {
  if (textWidth < 0)
    return layout.checkBox.isEmpty() ? 0 : layout.checkBox.right() + 1 + ListBoxDelegate::kPadding;
  return layout.textLeft + 2 * ListBoxDelegate::kPadding + std::abs(offset) + textWidth;
}

}  // namespace

int ListBox::CellWidthNeeded(int row, int column, int textSize, TextWidths& memo) const {
  bool patterned = false;
  return CellWidthNeeded(row, column, textSize, memo, patterned);
}

int ListBox::CellWidthNeeded(int row, int column, int textSize, TextWidths& memo,
                             bool& patterned) const {
  // Set first, as a row or column out of range and an empty cell return before any text is
  // measured.
  patterned = false;
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return 0;
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  const CellLayout layout = cellLayout(row, column, RowHeight());
  if (!cell || cell->text.isEmpty()) return widthOfLayout(layout, -1, 0);
  return widthOfLayout(
      layout, textWidthOf(*this, cell->text, cell->style & 7, column, textSize, memo, &patterned),
      cell->alignmentOffset + ColumnAlignmentOffset(column));
}

ListBox::CellLookKeys ListBox::CellLookKeysOf(int) const { return {}; }

// Measures by `key`: the first cell with a key is read and the others reuse its type, length,
// offset and text width. Callers must therefore give the same key only to cells that look the
// same.
int ListBox::CellWidthNeeded(int row, int column, int textSize, TextWidths& memo, qint64 key,
                             CellLooks& looks, qsizetype& length) const {
  length = 0;
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return 0;
  auto it = looks.find(key);
  if (it == looks.end()) {
    CellLook look;
    if (const ListCell* cell = mModel->cellOf(mModel->row(row), column)) {
      look.type = cell->type;
      look.length = cell->text.size();
      look.offset = cell->alignmentOffset;
      if (!cell->text.isEmpty())
        look.textWidth = textWidthOf(*this, cell->text, cell->style & 7, column, textSize, memo);
    }
    it = looks.insert(key, look);
  }
  CellLook& look = it.value();
  length = look.length;
  // A full width is remembered only for columns after the first. In column 0 the layout is worked
  // out for every row, while the text width still comes from the look.
  if (look.width >= 0) return look.width;
  const int width = widthOfLayout(cellLayoutOfType(row, column, RowHeight(), look.type),
                                  look.textWidth, look.offset + ColumnAlignmentOffset(column));
  // Only the first column has an indent, a triangle or a picture before its cells.
  if (column != 0) look.width = width;
  return width;
}

// Returns the memo kept between calls, emptied first if it was made for another font, size or
// screen resolution. Its entries last only until a later call empties it again, so asking for two
// sizes in turn keeps nothing.
ListBox::TextWidths& ListBox::KeptTextWidths(int textSize) const {
  // Figures and dates are kept by their patterns, a few hundred; the names of a long list
  // are some tens of thousands of texts, a few megabytes.
  constexpr qsizetype kMostKept = 150000;
  QFont font = listFont();
  if (textSize > 0) font.setPointSize(textSize);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The same point size takes more pixels at a higher resolution, so the dots per inch are part of
  // the key.
  const QString key =
      font.key() + QLatin1Char('|') + QString::number(screen ? screen->logicalDotsPerInchY() : 0.0);
  qsizetype kept = 0;
  for (const auto& texts : mKeptWidths.byStyle) kept += texts.size();
  // A memo grown past the limit is dropped as a whole, not trimmed; the texts still in use are
  // simply measured again.
  if (key != mKeptWidthsKey || kept > kMostKept) {
    mKeptWidths = TextWidths{};
    mKeptWidths.byPattern = true;
    mKeptWidthsKey = key;
  }
  return mKeptWidths;
}

int ListBox::TextWidthNeeded(const QString& text, int column, int textSize) const {
  return 2 * ListBoxDelegate::kPadding + std::abs(ColumnAlignmentOffset(column)) +
         measuredWidth(QFontMetricsF(fontOfStyle(*this, 0, textSize)), text);
}

QFont ListBox::HeadingFont() const {
  QFont font = listFont();
  if (mHeadingsBold) font.setBold(true);
  return font;
}

int ListBox::HeadingWidthNeeded(int column) const {
  // A column without a heading asks for no width, so only its cells count.
  if (!mHasHeader || column < 0 || column >= ColumnCount() || Heading(column).isEmpty()) return 0;
  const QFont font = HeadingFont();
  const bool sorted = SortedColumn() == column && ColumnSortDirection(column) != SortNone;
  return 2 * ListBoxDelegate::kPadding + (sorted ? 12 : 0) +
         int(std::ceil(QFontMetricsF(font).horizontalAdvance(Heading(column))));
}

// Gives -1 below the last row as well as outside the viewport. With rows of 20 pixels scrolled by
// 150, y = 35 is (35 + 150) / 20, row 9.
int ListBox::rowAtViewport(const QPoint& point) const {
  // Needed before the division, which rounds toward zero: unscrolled, y = -5 would otherwise count
  // as row 0.
  if (point.y() < 0 || point.y() >= viewport()->height()) return -1;
  const int row = (point.y() + verticalOffset()) / RowHeight();
  return row < RowCount() ? row : -1;
}

int ListBox::RowFromXY(int x, int y) const {
  const QPoint point = viewport()->mapFrom(this, QPoint(x, y));
  if (point.x() < 0 || point.x() >= viewport()->width()) return -1;
  return rowAtViewport(point);
}

int ListBox::ColumnFromXY(int x, int y) const {
  // Here y has to lie within the list but not within the rows, so a point over the headings has a
  // column, while RowFromXY gives -1 for it.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return -1;
  const QPoint point = viewport()->mapFrom(this, QPoint(x, y));
  if (point.x() < 0 || point.x() >= viewport()->width()) return -1;
  return mHeader->logicalIndexAt(point.x());
}

QPoint ListBox::toListCoordinates(const QPoint& viewportPoint) const {
  return viewport()->mapTo(this, viewportPoint);
}

CellLayout ListBox::cellLayout(int row, int column, int height) const {
  if (row < 0 || row >= RowCount()) return {};
  const ListCell* cell = mModel->cellOf(mModel->row(row), column);
  return cellLayoutOfType(row, column, height, cell ? int(cell->type) : int(TypeDefault));
}

// Places a cell's parts from left to right, with `left` as the first free pixel after each: indent
// and triangle, picture, check box, then text. The type is passed in so that a remembered look can
// be laid out without reading the cell.
CellLayout ListBox::cellLayoutOfType(int row, int column, int height, int cellType) const {
  CellLayout layout;
  if (row < 0 || row >= RowCount()) return layout;
  const ListRow& r = mModel->row(row);
  int left = 0;
  if (column == 0) {
    if (mHierarchical) {
      const int x = r.depth * ListBoxDelegate::kIndent;
      if (r.folder) layout.disclosure = QRect(x, 0, ListBoxDelegate::kIndent, height);
      // Plain rows leave the triangle's room free too, so their texts line up with those of
      // folders at the same depth.
      left = x + ListBoxDelegate::kIndent;
    }
    if (const QPixmap* picture = mModel->pictureOf(r); picture && !picture->isNull()) {
      QSize size = picture->deviceIndependentSize().toSize();
      // A picture higher than the row is shrunk to its height in proportion, so 32 by 32 in a row
      // of 20 becomes 20 by 20. Lower ones keep their size and are centred.
      if (size.height() > height) size.scale(size.width(), height, Qt::KeepAspectRatio);
      layout.picture = QRect(QPoint(left + 2, (height - size.height()) / 2), size);
      // QRect's right() is the last pixel inside, hence the + 1; the 2 is the gap that also stands
      // before the picture. A picture 16 wide with `left` at 0 covers pixels 2 to 17, and the next
      // part starts at 20.
      left = layout.picture.right() + 1 + 2;
    }
  }
  const int type = cellType != TypeDefault ? cellType : ColumnType(column);
  if (type == TypeCheckBox) {
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    layout.checkBox = QRect(left + ListBoxDelegate::kPadding, (height - side) / 2, side, side);
    left = layout.checkBox.right() + 1;
  }
  layout.textLeft = left;
  return layout;
}

// ---- Open, focus and menu commands ----

void ListBox::Open() {
  if (mOpened) return;
  // Set before the event, so a handler that shows the list or calls Open again doesn't raise it a
  // second time.
  mOpened = true;
  Event_Open();
}

bool ListBox::HandleMenuCommand(const QString&) { return false; }

void ListBox::raiseGotFocusOnce() {
  viewport()->update();
  // The list and its cell editor count as one for the focus, so coming back from the editor raises
  // no second event.
  if (mFocusInside) return;
  mFocusInside = true;
  Event_GotFocus();
}

void ListBox::raiseLostFocusOnce() {
  viewport()->update();
  if (!mFocusInside) return;
  mFocusInside = false;
  Event_LostFocus();
}

void ListBox::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  raiseGotFocusOnce();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  // The focus went to the list's own editor, which is not a loss for the owner.
  if (mEditor && QApplication::focusWidget() == mEditor) return;
  raiseLostFocusOnce();
}

void ListBox::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  // listFont() starts from the widget's font, so a change there has to reach the header and the
  // row height. applyFont doesn't set the list's own font, so this does not call itself.
  if (event->type() == QEvent::FontChange) applyFont();
}

void ListBox::showEvent(QShowEvent* event) {
  // Comes first so that the open handler can fill the list before it is seen.
  Open();
  QTreeView::showEvent(event);
  // availableWidth measures the real viewport once the list is visible, where it had worked from
  // the outer size before, so the columns are laid out anew.
  mColumnsDirty = true;
  relayoutColumns();
}

// ---- Events: each raises the owner's handler ----

void ListBox::Event_Open() {
  if (onOpen) onOpen();
}
void ListBox::Event_Change() {
  if (onChange) onChange();
}
void ListBox::Event_GotFocus() {
  if (onGotFocus) onGotFocus();
}
void ListBox::Event_LostFocus() {
  if (onLostFocus) onLostFocus();
}
bool ListBox::Event_CellBackgroundPaint(CellGraphics& g, int row, int column) {
  // The events that return a bool give false when no handler is set, the same answer as from a
  // handler that declines.
  return onCellBackgroundPaint && onCellBackgroundPaint(g, row, column);
}
bool ListBox::Event_CellTextPaint(CellGraphics& g, int row, int column, int x, int y) {
  return onCellTextPaint && onCellTextPaint(g, row, column, x, y);
}
bool ListBox::Event_HeaderContentPaint(CellGraphics& g, int column) {
  return onHeaderContentPaint && onHeaderContentPaint(g, column);
}
bool ListBox::Event_CompareRows(int row1, int row2, int column, int& result) {
  // Without a handler `result` is left untouched, so it may be read only when this returns true.
  return onCompareRows && onCompareRows(row1, row2, column, result);
}
void ListBox::Event_ExpandRow(int row) {
  if (onExpandRow) onExpandRow(row);
}
void ListBox::Event_CollapseRow(int row) {
  if (onCollapseRow) onCollapseRow(row);
}
void ListBox::Event_CellAction(int row, int column) {
  if (onCellAction) onCellAction(row, column);
}
bool ListBox::Event_CellClick(int row, int column, int x, int y) {
  return onCellClick && onCellClick(row, column, x, y);
}
bool ListBox::Event_CellKeyDown(int row, int column, const QString& key) {
  return onCellKeyDown && onCellKeyDown(row, column, key);
}
void ListBox::Event_CellGotFocus(int row, int column) {
  if (onCellGotFocus) onCellGotFocus(row, column);
}
void ListBox::Event_CellLostFocus(int row, int column) {
  if (onCellLostFocus) onCellLostFocus(row, column);
}
void ListBox::Event_CellTextChange(int row, int column) {
  if (onCellTextChange) onCellTextChange(row, column);
}
bool ListBox::Event_KeyDown(const QString& key) { return onKeyDown && onKeyDown(key); }
void ListBox::Event_KeyUp(const QString& key) {
  if (onKeyUp) onKeyUp(key);
}
bool ListBox::Event_MouseDown(int x, int y) { return onMouseDown && onMouseDown(x, y); }
void ListBox::Event_MouseUp(int x, int y) {
  if (onMouseUp) onMouseUp(x, y);
}
void ListBox::Event_MouseDrag(int x, int y) {
  if (onMouseDrag) onMouseDrag(x, y);
}
void ListBox::Event_MouseMove(int x, int y) {
  if (onMouseMove) onMouseMove(x, y);
}
void ListBox::Event_MouseEnter() {
  if (onMouseEnter) onMouseEnter();
}
void ListBox::Event_MouseExit() {
  if (onMouseExit) onMouseExit();
}
bool ListBox::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
  return onMouseWheel && onMouseWheel(x, y, deltaX, deltaY);
}
void ListBox::Event_DoubleClick() {
  if (onDoubleClick) onDoubleClick();
}
bool ListBox::Event_HeaderPressed(int column) { return onHeaderPressed && onHeaderPressed(column); }
bool ListBox::Event_SortColumn(int column) { return onSortColumn && onSortColumn(column); }
bool ListBox::Event_ConstructContextualMenu(QMenu& base, int x, int y) {
  return onConstructContextualMenu && onConstructContextualMenu(base, x, y);
}
bool ListBox::Event_ContextualMenuAction(QAction* hitItem) {
  return onContextualMenuAction && onContextualMenuAction(hitItem);
}

}  // namespace Platform
