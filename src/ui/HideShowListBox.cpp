// The registry of rows hidden from lists, and taking rows out of a list and back into it.
#include "ui/HideShowListBox.h"

#include "platform/listbox/ListBox.h"

namespace HideShowListBox {

namespace {

// The one registry, created on first use and shared by every function below. An entry is found by
// comparing its linkedlist pointer, so the order of entries carries no meaning.
QList<std::shared_ptr<ToggleList>>& Lists() {
  static QList<std::shared_ptr<ToggleList>> lists;
  return lists;
}

// Entries of lists that are gone go first: their rows can never be shown again, and a new
// list must not meet them.
void prune() {
  // linkedlist is a QPointer, which turns null by itself when its QObject is destroyed. That is
  // how a closed list is noticed here without having to sign off.
  Lists().removeIf([](const std::shared_ptr<ToggleList>& e) { return e->linkedlist.isNull(); });
}

// The returned pointer is borrowed: the registry owns the entry, and it stays good only until the
// list is reset or is destroyed and pruned. Null means nothing has been hidden from this list
// since it was created or last reset.
ToggleList* findEntry(const HideableList& list) {
  prune();
  QObject* const object = list.listObject();
  for (const auto& entry : Lists())
    if (entry->linkedlist == object) return entry.get();
  return nullptr;
}

[[noreturn]] void outOfBounds(qint64 index) {
  throw Platform::OutOfBoundsException(QStringLiteral("Index out of bounds: ") +
                                       QString::number(index));
}

// A list box seen through what the registry needs of it.
class ListBoxRows : public HideableList {
 public:
  // The adapter only borrows the list box and keeps no state of its own, so it is cheap to build
  // for a single call.
  explicit ListBoxRows(Platform::ListBox& list) : mList(list) {}
  QObject* listObject() const override { return &mList; }
  int ColumnCount() const override { return mList.ColumnCount(); }
  int RowCount() const override { return mList.RowCount(); }
  ToggleCell cellState(int row, int column) const override {
    ToggleCell c;
    c.data = mList.Cell(row, column);
    c.Alignment = mList.CellAlignment(row, column);
    c.AlignmentOffset = mList.CellAlignmentOffset(row, column);
    c.BorderBottom = mList.CellBorderBottom(row, column);
    c.BorderLeft = mList.CellBorderLeft(row, column);
    c.BorderRight = mList.CellBorderRight(row, column);
    c.BorderTop = mList.CellBorderTop(row, column);
    c.CellCheck = mList.CellCheck(row, column);
    c.bold = mList.CellBold(row, column);
    c.italic = mList.CellItalic(row, column);
    c.underline = mList.CellUnderline(row, column);
    c.type = mList.CellType(row, column);
    c.tag = mList.CellTag(row, column);
    return c;
  }
  void setCellText(int row, int column, const QString& text) override {
    mList.Cell(row, column, text);
  }
  void setCellFormat(int row, int column, const ToggleCell& c) override {
    mList.CellAlignment(row, column, int(c.Alignment));
    mList.CellAlignmentOffset(row, column, int(c.AlignmentOffset));
    mList.CellBorderBottom(row, column, int(c.BorderBottom));
    mList.CellBorderLeft(row, column, int(c.BorderLeft));
    mList.CellBorderRight(row, column, int(c.BorderRight));
    mList.CellBorderTop(row, column, int(c.BorderTop));
    mList.CellCheck(row, column, c.CellCheck);
    mList.CellBold(row, column, c.bold);
    mList.CellItalic(row, column, c.italic);
    mList.CellUnderline(row, column, c.underline);
    mList.CellType(row, column, int(c.type));
    mList.CellTag(row, column, c.tag);
  }
  QVariant RowTag(int row) const override { return mList.RowTag(row); }
  void setRowTag(int row, const QVariant& tag) override { mList.RowTag(row, tag); }
  QPixmap RowPicture(int row) const override { return mList.RowPicture(row); }
  void setRowPicture(int row, const QPixmap& picture) override { mList.RowPicture(row, picture); }
  bool RowIsFolder(int row) const override { return mList.RowIsFolder(row); }
  void RemoveRow(int row) override { mList.RemoveRow(row); }
  void InsertRow(int row, const QString& text, int indent) override {
    mList.InsertRow(row, text, indent);
  }
  int LastIndex() const override { return mList.LastIndex(); }

 private:
  Platform::ListBox& mList;
};

}  // namespace

void HideRow(HideableList& list, qint64 row) {
  // Checked before anything is created, so a refused row leaves no empty entry behind. In a list
  // of 5 rows, 4 is accepted while 5 and -1 raise.
  if (row < 0 || row >= list.RowCount()) outOfBounds(row);
  auto hidden = std::make_shared<ToggleRow>();
  ToggleList* entry = findEntry(list);
  if (!entry) {
    auto created = std::make_shared<ToggleList>();
    created->linkedlist = list.listObject();
    // The registry shares ownership from here on, which keeps the raw pointer taken next valid
    // after `created` goes out of scope.
    Lists().append(created);
    entry = created.get();
  }
  const int columns = list.ColumnCount();
  hidden->Cell.reserve(columns);
  for (int j = 0; j < columns; ++j) hidden->Cell.append(list.cellState(int(row), j));
  // The index counts only the rows still in the list, so rows return to their old order when the
  // last hidden is shown first. From A B C D, hiding row 1 twice records B at 1 and C at 1.
  // Showing C and then B gives A B C D again; showing B first and then C gives A C B D.
  hidden->listindex = row;
  hidden->RowTag = list.RowTag(int(row));
  hidden->RowPicture = list.RowPicture(int(row));
  hidden->RowIsFolder = list.RowIsFolder(int(row));
  entry->hideRow(hidden);
  // Removal comes last: once the row is gone, the same index means the row that followed it, and
  // the reads above would record the wrong one.
  list.RemoveRow(int(row));
}

void ShowRow(HideableList& list, qint64 position) {
  if (position < 0) outOfBounds(position);
  // A list without an entry counts 0 hidden rows, so it also returns here. Past this line
  // findEntry cannot give null and the position lies within rows.
  if (position >= HiddenRowCount(list)) return;
  ToggleList* entry = findEntry(list);
  const std::shared_ptr<ToggleRow> r = entry->rows.at(position);
  // After only some rows came back the recorded index can lie past the end.
  const int at = int(qMin<qint64>(r->listindex, list.RowCount()));
  list.InsertRow(at, QString(), 0);
  // The row is filled at the index the list reports for the insertion, so this must be read before
  // any other row is added.
  const int b = list.LastIndex();
  list.setRowTag(b, r->RowTag);
  list.setRowPicture(b, r->RowPicture);
  // Columns added since the row was hidden get an empty cell.
  const ToggleCell empty;
  const int columns = list.ColumnCount();
  // Cells are matched by column number. A row hidden with 3 cells and shown in a list of 5 columns
  // gets its own cells 0 to 2, then empty text and default format in 3 and 4. With fewer columns
  // than before, the surplus saved cells are dropped.
  for (int j = 0; j < columns; ++j)
    list.setCellText(b, j, j < r->Cell.size() ? r->Cell.at(j).data : QString());
  for (int j = 0; j < columns; ++j)
    list.setCellFormat(b, j, j < r->Cell.size() ? r->Cell.at(j) : empty);
  // Forgetting the row moves every later hidden row down one position: the one at 2 is now at 1. A
  // loop that shows them all should therefore run from the last position to 0.
  entry->showRow(position);
}

// The registry keeps ownership, so the pointer must not be used after the row is shown or the list
// is reset. Unlike ShowRow, a negative position gives null here and does not raise.
ToggleRow* HiddenRow(HideableList& list, qint64 position) {
  if (position < 0 || position >= HiddenRowCount(list)) return nullptr;
  return findEntry(list)->rows.at(position).get();
}

qint64 HiddenRowCount(HideableList& list) {
  // The entry's own HiddenRowCount is its last position, not a count, hence the 1 added: three
  // rows give 2 + 1 = 3. An entry whose rows have all been shown gives -1 + 1 = 0, the same as no
  // entry.
  const ToggleList* entry = findEntry(list);
  return entry ? entry->HiddenRowCount() + 1 : 0;
}

void ResetHiddenRows(HideableList& list) {
  prune();
  QObject* const object = list.listObject();
  for (qsizetype i = 0; i < Lists().size(); ++i) {
    if (Lists().at(i)->linkedlist == object) {
      Lists().removeAt(i);
      // HideRow adds an entry only when none is found, so a list has at most one and the search
      // can stop. It must stop at this point in any case, since the removal has shifted the
      // indexes.
      return;
    }
  }
}

void HideRow(Platform::ListBox& list, qint64 row) {
  // The temporary adapter can end with this call because the entry follows listObject(), the list
  // box itself. The next call builds another adapter and still finds the same entry.
  ListBoxRows rows(list);
  HideRow(rows, row);
}

void ShowRow(Platform::ListBox& list, qint64 position) {
  ListBoxRows rows(list);
  ShowRow(rows, position);
}

ToggleRow* HiddenRow(Platform::ListBox& list, qint64 position) {
  ListBoxRows rows(list);
  return HiddenRow(rows, position);
}

qint64 HiddenRowCount(Platform::ListBox& list) {
  ListBoxRows rows(list);
  return HiddenRowCount(rows);
}

void ResetHiddenRows(Platform::ListBox& list) {
  ListBoxRows rows(list);
  ResetHiddenRows(rows);
}

// Lists already destroyed are not counted. A list whose hidden rows have all been shown still is,
// because ShowRow leaves its entry in place until a reset.
int registeredListCount() {
  prune();
  return int(Lists().size());
}

}  // namespace HideShowListBox
