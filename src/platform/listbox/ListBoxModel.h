// The list box's storage: rows of cells in a gap vector (so filling from the top and taking
// rows out while walking the list stay cheap), the columns' settings, and the Qt model face
// the tree view reads. Internal to the list box.
#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/listbox/GapVector.h"

namespace Platform {

struct ListCell {
  QString text;
  QVariant tag;
  qint16 alignmentOffset = 0;
  quint8 type = 0;       // ListBox::CellTypes
  quint8 check = 0;      // ListBox::CheckedStates
  quint8 alignment = 0;  // ListBox::Alignments
  quint8 style = 0;      // kBold | kItalic | kUnderline
  quint8 borderTop = 0, borderLeft = 0, borderBottom = 0, borderRight = 0;

  static constexpr quint8 kBold = 1, kItalic = 2, kUnderline = 4;
};

// What a row holds of its own. A row drawn from the owner's values holds none of it (its
// cells, picture and tag are the source's) until one of them is written. Aligned to 16, so that
// its address leaves four bits a row need not hold.
struct alignas(16) ListRowParts {
  std::vector<ListCell> cells;  // as many as were written; missing cells read as empty
  QVariant tag;
  std::unique_ptr<QPixmap> picture;  // most rows have none
};

// Where a row's parts are, in the 44 bits a 48-bit address aligned to 16 needs; nothing else
// can be held (new ListRowParts raises std::bad_alloc for an address past them).
namespace ListRowPartsPlace {
inline constexpr unsigned kShift = 4, kBits = 44;
quint64 of(ListRowParts* parts);
}  // namespace ListRowPartsPlace

// A row's plain fields, copied whole when a row moves; its parts are held by their place.
struct ListRowFields {
  // The owner's own row this one shows (an index into the owner's values), -1 for none.
  int source = -1;

 protected:
  quint32 mPartsLow = 0;
  quint32 mPartsHigh : ListRowPartsPlace::kBits - 32 = 0;

 public:
  // Packed, so that a row takes 12 bytes: long lists hold hundreds of thousands of them.
  qint32 depth : 16 = 0;
  bool folder : 1 = false;
  bool expanded : 1 = false;
  // The cells and picture are drawn from the list's cell source by `source` when they are
  // read, and so is the tag while the row holds no parts of its own; the first write of a
  // cell or the picture copies them in.
  bool fromSource : 1 = false;
};

struct ListRow : ListRowFields {
  ListRow() = default;
  ListRow(ListRow&& other) noexcept : ListRowFields(other) { other.forgetParts(); }
  ListRow& operator=(ListRow&& other) noexcept {
    if (this == &other) return *this;
    delete partsPointer();
    ListRowFields::operator=(other);
    other.forgetParts();
    return *this;
  }
  ListRow(const ListRow&) = delete;
  ListRow& operator=(const ListRow&) = delete;
  ~ListRow() { delete partsPointer(); }

  // The row's own cells, tag and picture: none written reads as none.
  const std::vector<ListCell>& cells() const {
    const ListRowParts* p = partsPointer();
    return p ? p->cells : noCells();
  }
  const QVariant& tag() const {
    const ListRowParts* p = partsPointer();
    return p ? p->tag : noTag();
  }
  const QPixmap* picture() const {
    const ListRowParts* p = partsPointer();
    return p ? p->picture.get() : nullptr;
  }
  bool hasParts() const { return mPartsLow != 0 || mPartsHigh != 0; }

  std::vector<ListCell>& writableCells() { return parts().cells; }
  void setTag(const QVariant& tag) { parts().tag = tag; }
  void setPicture(std::unique_ptr<QPixmap> picture) {
    if (picture || hasParts()) parts().picture = std::move(picture);
  }
  std::unique_ptr<QPixmap> takePicture() {
    ListRowParts* p = partsPointer();
    return p ? std::move(p->picture) : std::unique_ptr<QPixmap>();
  }

  // Ahead of a walk over many rows: asks for the row's own parts (its tag among them), and once
  // they are in, for the tag of one of its cells.
  void prefetchParts() const {
    const ListRowParts* p = partsPointer();
    if (!p) return;
    __builtin_prefetch(p);
    __builtin_prefetch(&p->tag);
  }
  void prefetchCellTag(int column) const {
    const ListRowParts* p = partsPointer();
    if (p && column >= 0 && size_t(column) < p->cells.size())
      __builtin_prefetch(&p->cells[size_t(column)].tag);
  }

  const ListCell* cellAt(int column) const {
    const std::vector<ListCell>& own = cells();
    return column >= 0 && column < int(own.size()) ? &own[size_t(column)] : nullptr;
  }
  ListCell& cell(int column) {
    std::vector<ListCell>& own = writableCells();
    if (column >= int(own.size())) own.resize(size_t(column) + 1);
    return own[size_t(column)];
  }

 private:
  void forgetParts() {
    mPartsLow = 0;
    mPartsHigh = 0;
  }
  ListRowParts* partsPointer() const {
    const quint64 place = (quint64(mPartsHigh) << 32) | mPartsLow;
    return reinterpret_cast<ListRowParts*>(place << ListRowPartsPlace::kShift);
  }
  ListRowParts& parts() {
    if (ListRowParts* p = partsPointer()) return *p;
    auto made = std::make_unique<ListRowParts>();
    const quint64 place = ListRowPartsPlace::of(made.get());
    mPartsLow = quint32(place);
    mPartsHigh = quint32(place >> 32);
    return *made.release();
  }
  static const std::vector<ListCell>& noCells() {
    static const std::vector<ListCell> none;
    return none;
  }
  static const QVariant& noTag() {
    static const QVariant none;
    return none;
  }
};

static_assert(sizeof(void*) != 8 || sizeof(ListRow) <= 12, "a list row grew");

struct ListColumn {
  QString heading;
  QString width;  // empty: one share
  QString minWidth;
  QString maxWidth;
  int type = 0;
  int alignment = 0;
  int alignmentOffset = 0;
  int headerType = 0;
  int sortDirection = 0;
  // The user chose the width by dragging the column's edge (or the owner keeps one from an
  // earlier time as the user's): width fitting leaves it as it is.
  bool widthChosen = false;
};

// Where rows marked fromSource take their cells: the owner's values, made into a cell only when
// it is read. The cells made last are kept until the source's revision moves.
class ListCellSource {
 public:
  virtual ~ListCellSource() = default;
  // Every cell (as many as the value has) and the picture of the owner's value `source`, for a
  // row that takes cells of its own.
  virtual void makeRow(int source, ListRow& out) const = 0;
  // One cell of it; by default taken from makeRow.
  virtual void makeCell(int source, int column, ListCell& out) const;
  // The text makeCell gives that cell where the owner holds it as it stands, so reading it
  // makes no cell; null when the cell must be made (by default).
  virtual const QString* cellText(int source, int column) const;
  // The row's picture, null for none; by default none.
  virtual const QPixmap* picture(int source) const;
  // The row tag of value `source`, for a row that holds no tag of its own; by default none.
  virtual QVariant rowTag(int source) const;
  // True with `out` when that tag is a whole number, told without making it; false when it is
  // anything else or must be made (by default).
  virtual bool rowTagNumber(int source, qint64& out) const;
  // Changes whenever a value may read differently.
  virtual quint64 revision() const = 0;
  // For the widest-text walk of a long list: the text length class of a cell, where it can be
  // told without making the text. Of two cells of one group (above 0), the one ranked at least
  // kRankGap below the other has a text at least two characters shorter; group 0 holds empty
  // texts only. False: the cell must be read.
  static constexpr int kRankGap = 3;
  virtual bool lengthRank(int source, int column, int& group, int& rank) const;
  // True when the ranks of `column` are exact: the texts of one group and rank then differ only
  // in their digits, which stand at the same places, and are drawn alike (style, type, offset).
  // By default false.
  virtual bool ranksExact(int column) const;
  // For the widest-text walk of a long list: every value from `from` up to `to` (at most the
  // count of values) whose cell in `column` may be the widest of those values, so that only
  // they are measured — at least one of each text, figure pattern or mark that is not clearly
  // shorter than the longest, each standing for the values drawn alike (the first column's
  // picture included). False: every cell must be read. By default false.
  virtual bool widthCandidates(int column, int from, int to, std::vector<int>& out) const;
  // Told before widthCandidates is asked for each of `columns` over the same values, so an
  // owner can walk its values once for them all. By default nothing.
  virtual void prepareWidthCandidates(const std::vector<int>& columns, int from, int to) const;
  // The text lengths of the candidates widthCandidates gave last, for `column`, in their order,
  // where the owner read them on its walk; null when each is to be read (by default).
  virtual const std::vector<qsizetype>* candidateLengths(int column) const;
  // As widthCandidates over every value, for a list that shows each value once: values the
  // owner knows already to hold the widest cell of `column` of a ranksExact column, found
  // without a walk. By default false.
  virtual bool knownWidthCandidates(int column, std::vector<int>& out) const;
  // True when the texts of `column` are the same whatever order the rows are in (no running
  // figure), with `revision` moving whenever one of them may read differently; by default
  // false: the texts follow the order.
  virtual bool orderFree(int column, quint64& revision) const;
  // For an owner whose values only ever grow at the end: true with `end`, the count of values
  // at the start that read as they did (in every order-free column) whenever `revision` is the
  // same, no other owner's ever having it; the values from `end` on may be replaced at will.
  // By default false: any value may change.
  virtual bool stablePrefix(quint64& revision, int& end) const;
};

class ListBoxModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ListBoxModel(QObject* parent) : QAbstractTableModel(parent) {}

  static constexpr int kCheckBoxType = 2;  // ListBox::TypeCheckBox

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : size();
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : mColumnCount;
  }
  // The table model's answer without its two virtual counts: the view asks for every row's
  // index each time it lays the list out again.
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid() || row < 0 || column < 0 || row >= size() || column >= mColumnCount)
      return QModelIndex();
    return createIndex(row, column);
  }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // A row about to be written: a list of plain drawn rows takes a record for each of its rows
  // first.
  ListRow& writableRow(int r) {
    ownRows();
    return mRows[r];
  }
  // A cell as the row shows it, drawn from the cell source for a row marked fromSource (valid
  // until 31 more such cells are read or the source changes); null for no cell.
  const ListCell* cellOf(const ListRow& row, int column) const;
  const QPixmap* pictureOf(const ListRow& row) const;
  // The row's tag: its own, or the source's for a row drawn from it that holds no parts.
  QVariant tagOf(const ListRow& row) const;
  // True with `out` when that tag is a whole number (of type LongLong or Int), told without a
  // copy of it; false when it is anything else or the source cannot tell without making it.
  bool tagNumberOf(const ListRow& row, qint64& out) const;
  // A cell about to be written: a row drawn from the source gets its own cells first.
  ListCell& writableCell(int r, int column);
  // Copies the source's cells and picture into a row marked fromSource.
  void ownCells(ListRow& row) const;
  // The row no longer shows the owner's value: its cells are its own from now on.
  void detachRow(int r) {
    ++mSerial;
    ListRow& row = writableRow(r);
    ownCells(row);
    row.source = -1;
  }
  void setCellSource(std::unique_ptr<ListCellSource> source);
  // Moves on with every change of the rows, their cells or their look (not their tags).
  quint64 serial() const { return mSerial; }
  // As serial, but still over a sort: the rows hold the same cells in another order.
  quint64 serialApartFromOrder() const { return mSerial - mPermutes; }
  const ListCellSource* cellSource() const { return mSource.get(); }

  // A row as the list holds it. A plain drawn row (see plainRows) is made when it is read and
  // stays valid until kPlainReads more such rows are read.
  const ListRow& row(int r) const {
    if (!mPlain) return mRows[r];
    ListRow& made = mPlainRead[mNextPlainRead];
    mNextPlainRead = (mNextPlainRead + 1) % kPlainReads;
    made.source = mInOrder ? r : mSources[size_t(r)];
    return made;
  }
  static constexpr size_t kPlainReads = 64;
  int size() const { return mInOrder ? mInOrder : int(mPlain ? mSources.size() : mRows.size()); }
  // True while every row is a plain drawn row put by appendSourceRows: drawn from the cell
  // source by its value, with nothing of its own (no parts, depth or folder). Such a list keeps
  // only each row's value; the first row that is to hold more gives every row its record.
  bool plainRows() const { return mPlain; }
  static bool isPlain(const ListRow& row) {
    return row.fromSource && row.source >= 0 && !row.hasParts() && row.depth == 0 && !row.folder &&
           !row.expanded;
  }
  // Appends plain drawn rows of those values in one insertion.
  void appendSourceRows(std::vector<int>&& sources);
  // Fills an empty list with a plain drawn row of each of the values from 0 up to `count`, in
  // their order: until a row moves, goes or is put between, the list keeps nothing a row.
  void fillInOrder(int count);

  // Column settings exist for every column ever addressed, also beyond the column count.
  ListColumn& column(int c) {
    if (c >= int(mColumns.size())) mColumns.resize(c + 1);
    return mColumns[c];
  }
  const ListColumn* columnAt(int c) const {
    return c >= 0 && c < int(mColumns.size()) ? &mColumns[c] : nullptr;
  }
  int columnSettingsCount() const { return int(mColumns.size()); }

  void insertRow(int position, ListRow&& row);
  // Appends every row in one insertion (one signal for all of them).
  void appendRows(std::vector<ListRow>&& rows);
  // Many rows taken out or put back at once: no signal per row, one reset at the end.
  void beginBulk() {
    if (mBulkDepth++ == 0) blockSignals(true);
  }
  void endBulk() {
    ++mSerial;
    if (--mBulkDepth > 0) return;
    blockSignals(false);
    beginResetModel();
    endResetModel();
  }
  // Replaces a row's contents in place.
  void replaceRow(int position, ListRow&& row);
  void removeRows(int first, int count);
  void clear();
  void setColumnCount(int count);
  // Puts the rows into the order `order` (order[i] is the old index of the new row i) in one
  // layout change; persistent indexes (selection, current row, open editor) follow their rows.
  void permute(const std::vector<int>& order);

  void cellChanged(int r, int c);
  void rowChanged(int r);

  // Rows a filter hides stay here, out of the numbering the view and the row calls use, each
  // with its place in the whole list. filterRows asks `keep` of every row, shown or hidden, in
  // that whole order and rebuilds both sets in one pass and one reset.
  void filterRows(const std::function<bool(const ListRow&)>& keep);
  int hiddenCount() const { return int(mHidden.size()); }
  ListRow& hiddenRow(int h) { return mHidden[size_t(h)].row; }
  const ListRow& hiddenRow(int h) const { return mHidden[size_t(h)].row; }

 private:
  struct HiddenRow {
    ListRow row;
    int position = 0;  // in the whole list when last filtered
  };
  const ListCell& sourceCell(int source, int column) const;
  // Leaves the plain form: every row gets its record.
  void ownRows();
  // Leaves the rows in the values' own order: each row gets its value's place.
  void ownSources();
  void permuteRows(const std::vector<int>& order);
  void addSources(std::vector<int>&& sources);

  // While mPlain, the rows are mSources' values and mRows is empty; else mSources is.
  bool mPlain = false;
  GapVector<int> mSources;
  // Above 0: the rows are that many values in their own order, mSources empty.
  int mInOrder = 0;
  mutable std::array<ListRow, kPlainReads> mPlainRead = plainReads();
  mutable size_t mNextPlainRead = 0;
  static std::array<ListRow, kPlainReads> plainReads() {
    std::array<ListRow, kPlainReads> rows;
    for (ListRow& row : rows) row.fromSource = true;
    return rows;
  }
  GapVector<ListRow> mRows;
  std::vector<HiddenRow> mHidden;
  std::unique_ptr<ListCellSource> mSource;
  struct Made {
    int source = -1;
    int column = -1;
    quint64 revision = 0;
    ListCell cell;
  };
  mutable std::array<Made, 32> mMade;
  mutable size_t mNextMade = 0;  // by position
  std::vector<ListColumn> mColumns;
  int mColumnCount = 1;
  int mBulkDepth = 0;
  mutable quint64 mSerial = 0;
  quint64 mPermutes = 0;
};

}  // namespace Platform
