// Hidden list rows: rows taken out by a filter come back with their texts, tags, pictures and
// formatting; each list keeps its own rows, and a list that is gone keeps none.
#include <QObject>

#include "UiTestSupport.h"
#include "platform/listbox/ListBox.h"
#include "platform/services/RuntimeException.h"
#include "ui/HideShowListBox.h"

namespace {

using HideShowListBox::ToggleCell;

// A list control in memory: rows of cells with everything the registry reads and writes.
class FakeList : public QObject, public HideShowListBox::HideableList {
 public:
  // Of these fields the interface can't set folder, so a test writes it directly, and it can't
  // read back indent, which InsertRow stores for tests to look at.
  struct Row {
    QList<ToggleCell> cells;
    QVariant tag;
    QPixmap picture;
    bool folder = false;
    int indent = 0;
  };
  // Inside the body the name means the parameter, while addRow reads the member, which is already
  // set by then. Row i gets the text "row i" and the int tag i.
  explicit FakeList(int rows = 0, int columns = 2) : columns(columns) {
    for (int i = 0; i < rows; ++i) addRow(QStringLiteral("row %1").arg(i), i);
  }
  void addRow(const QString& text, const QVariant& tag) {
    Row r;
    for (int j = 0; j < columns; ++j) {
      ToggleCell c;
      // The text carries row and column, as in "row 7 col 1", so a cell put back in the wrong
      // column shows up as a difference.
      c.data = j == 0 ? text : text + QStringLiteral(" col %1").arg(j);
      r.cells.append(c);
    }
    r.tag = tag;
    data.append(r);
    last = int(data.size()) - 1;
  }
  QStringList texts() const {
    QStringList out;
    for (const Row& r : data) out << r.cells.value(0).data;
    return out;
  }

  // The fake is its own QObject, so its destruction is the end of the list that the registry
  // knows. The cast is needed because the override is const but has to return a plain pointer.
  QObject* listObject() const override { return const_cast<FakeList*>(this); }
  int ColumnCount() const override { return columns; }
  int RowCount() const override { return int(data.size()); }
  ToggleCell cellState(int row, int column) const override { return data.at(row).cells.at(column); }
  void setCellText(int row, int column, const QString& text) override {
    data[row].cells[column].data = text;
  }
  // Replaces the whole cell and then puts the row's current text back, so the text in the given
  // cell is ignored and setCellText may run before or after it.
  void setCellFormat(int row, int column, const ToggleCell& cell) override {
    const QString text = data[row].cells[column].data;
    data[row].cells[column] = cell;
    data[row].cells[column].data = text;
  }
  QVariant RowTag(int row) const override { return data.at(row).tag; }
  void setRowTag(int row, const QVariant& tag) override { data[row].tag = tag; }
  QPixmap RowPicture(int row) const override { return data.at(row).picture; }
  void setRowPicture(int row, const QPixmap& picture) override { data[row].picture = picture; }
  bool RowIsFolder(int row) const override { return data.at(row).folder; }
  void RemoveRow(int row) override { data.removeAt(row); }
  // The new row starts with empty cells, no tag, no picture and folder false, so whatever a hidden
  // row showed must be written back afterwards. It needs at least one column, and row may equal
  // the row count, which appends.
  void InsertRow(int row, const QString& text, int indent) override {
    Row r;
    for (int j = 0; j < columns; ++j) r.cells.append(ToggleCell{});
    r.cells[0].data = text;
    r.indent = indent;
    data.insert(row, r);
    last = row;
  }
  // Gives the row most recently added or inserted, or -1 before the first one. RemoveRow doesn't
  // adjust it, so read it straight after the insertion.
  int LastIndex() const override { return last; }

  // A change here affects only rows built later; rows already in data keep their cells and must be
  // padded by the caller.
  int columns;
  QList<Row> data;
  int last = -1;
};

class HideShowListBoxTest : public UiTest::WindowTest {};

TEST_F(HideShowListBoxTest, hiddenRowsComeBackInTheirPlaceWithEverythingTheyShowed) {
  FakeList list(10, 3);
  // This reference points into the list's storage, so all writes through it come before the
  // snapshot below. QList copies share their data, and a later write through it would change both.
  ToggleCell& styled = list.data[7].cells[1];
  styled.Alignment = 3;
  styled.AlignmentOffset = 5;
  styled.bold = styled.italic = styled.underline = true;
  styled.BorderBottom = 1;
  styled.BorderLeft = 2;
  styled.BorderRight = 3;
  styled.BorderTop = 4;
  styled.CellCheck = true;
  styled.type = 2;
  styled.tag = QStringLiteral("cell tag");
  QPixmap picture(4, 4);
  picture.fill(Qt::red);
  list.data[7].picture = picture;
  const auto before = list.data;

  // The higher row goes first so that both recorded positions are original ones. Had row 3 gone
  // first, the old row 7 would have been at 6.
  HideShowListBox::HideRow(list, 7);
  HideShowListBox::HideRow(list, 3);
  EXPECT_EQ(list.RowCount(), 8);
  EXPECT_EQ(HideShowListBox::HiddenRowCount(list), 2);
  // Hidden rows are numbered in the order they were hidden, so position 0 is old row 7 and
  // position 1 is old row 3.
  EXPECT_EQ(HideShowListBox::HiddenRow(list, 0)->listindex, 7);
  EXPECT_EQ(HideShowListBox::HiddenRow(list, 1)->Cell.at(0).data, QStringLiteral("row 3"));

  // Shown in the reverse order of hiding. Row 3 goes back first, which makes index 7 the right
  // place again; starting with position 0 would put row 7 between rows 8 and 9.
  HideShowListBox::ShowRow(list, 1);
  HideShowListBox::ShowRow(list, 0);
  EXPECT_EQ(HideShowListBox::HiddenRowCount(list), 0);
  // Stops the test here on a wrong count, because the loop indexes all ten rows.
  ASSERT_EQ(list.RowCount(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.data[i].tag, before[i].tag);
    for (int j = 0; j < 3; ++j) {
      const ToggleCell &a = list.data[i].cells[j], &b = before[i].cells[j];
      EXPECT_EQ(a.data, b.data);
      EXPECT_EQ(a.Alignment, b.Alignment);
      EXPECT_EQ(a.AlignmentOffset, b.AlignmentOffset);
      EXPECT_EQ(a.bold, b.bold);
      EXPECT_EQ(a.italic, b.italic);
      EXPECT_EQ(a.underline, b.underline);
      EXPECT_EQ(a.BorderBottom, b.BorderBottom);
      EXPECT_EQ(a.BorderLeft, b.BorderLeft);
      EXPECT_EQ(a.BorderRight, b.BorderRight);
      EXPECT_EQ(a.BorderTop, b.BorderTop);
      EXPECT_EQ(a.CellCheck, b.CellCheck);
      EXPECT_EQ(a.type, b.type);
      EXPECT_EQ(a.tag, b.tag);
    }
  }
  // QPixmap has no equality operator, so the pixels are compared as images.
  EXPECT_EQ(list.data[7].picture.toImage(), picture.toImage());
}

TEST_F(HideShowListBoxTest, theCountIsZeroWithoutRowsAndAfterAResetWhoseRowsStayAway) {
  FakeList never(3), allShown(3), reset(3);
  EXPECT_EQ(HideShowListBox::HiddenRowCount(never), 0);
  HideShowListBox::HideRow(allShown, 1);
  HideShowListBox::ShowRow(allShown, 0);
  EXPECT_EQ(HideShowListBox::HiddenRowCount(allShown), 0);
  HideShowListBox::HideRow(reset, 2);
  HideShowListBox::HideRow(reset, 0);
  HideShowListBox::ResetHiddenRows(reset);
  EXPECT_EQ(HideShowListBox::HiddenRowCount(reset), 0);
  // After the reset, position 0 is no longer below the count, so the call does nothing and rows 0
  // and 2 stay out.
  HideShowListBox::ShowRow(reset, 0);
  EXPECT_EQ(reset.texts(), QStringList{QStringLiteral("row 1")});
  EXPECT_EQ(HideShowListBox::HiddenRow(reset, 0), nullptr);
}

TEST_F(HideShowListBoxTest, twoListsKeepTheirOwnRows) {
  FakeList a(4), b(4);
  HideShowListBox::HideRow(a, 0);
  HideShowListBox::HideRow(b, 3);
  HideShowListBox::HideRow(b, 2);
  // Counts of 1 and 2, not 3 for both, show that the records are kept per list.
  EXPECT_EQ(HideShowListBox::HiddenRowCount(a), 1);
  EXPECT_EQ(HideShowListBox::HiddenRowCount(b), 2);
  HideShowListBox::ShowRow(a, 0);
  EXPECT_EQ(a.texts().first(), QStringLiteral("row 0"));
  EXPECT_EQ(b.RowCount(), 2);
}

TEST_F(HideShowListBoxTest, aFolderRowIsMarkedAndComesBackAsAPlainRow) {
  FakeList list(3);
  list.data[1].folder = true;
  list.data[1].indent = 0;
  HideShowListBox::HideRow(list, 1);
  // Must be an ASSERT, since the next line dereferences the pointer.
  ASSERT_NE(HideShowListBox::HiddenRow(list, 0), nullptr);
  EXPECT_TRUE(HideShowListBox::HiddenRow(list, 0)->RowIsFolder);
  EXPECT_EQ(HideShowListBox::HiddenRow(list, 1), nullptr);  // position equal to the count
  HideShowListBox::ShowRow(list, 0);
  EXPECT_FALSE(list.data[1].folder);
  EXPECT_EQ(list.data[1].indent, 0);
}

TEST_F(HideShowListBoxTest, aRowRecordedPastTheEndComesBackAtTheEnd) {
  // Hiding 9 and then 8 leaves indexes 0 to 7, so the recorded 9 is beyond the last place an
  // insertion can go, which is 8. The row lands at 8 while "row 8" is still hidden.
  FakeList list(10);
  HideShowListBox::HideRow(list, 9);
  HideShowListBox::HideRow(list, 8);
  HideShowListBox::ShowRow(list, 0);  // recorded at 9, the list has 8 rows
  ASSERT_EQ(list.RowCount(), 9);
  EXPECT_EQ(list.texts().last(), QStringLiteral("row 9"));
}

TEST_F(HideShowListBoxTest, columnsAddedSinceHidingGetAnEmptyCell) {
  FakeList list(2, 1);
  HideShowListBox::HideRow(list, 0);
  // The hidden row was recorded with one cell. The remaining row is padded by hand, and the row
  // inserted on showing gets two cells, the second with nothing recorded for it.
  list.columns = 2;
  for (auto& r : list.data) r.cells.append(ToggleCell{});
  HideShowListBox::ShowRow(list, 0);
  ASSERT_EQ(list.data[0].cells.size(), 2);
  EXPECT_EQ(list.data[0].cells[0].data, QStringLiteral("row 0"));
  EXPECT_EQ(list.data[0].cells[1].data, QString());
}

TEST_F(HideShowListBoxTest, aRowOutsideTheListIsRefusedAndNothingIsRecorded) {
  FakeList list(2);
  // Row 2 equals the count and is the first index outside. The unchanged counts below show that a
  // refused call neither removes nor records a row.
  EXPECT_THROW(HideShowListBox::HideRow(list, 2), Platform::RuntimeException);
  EXPECT_THROW(HideShowListBox::HideRow(list, -1), Platform::RuntimeException);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(HideShowListBox::HiddenRowCount(list), 0);
  // The two ends differ: a negative position throws, while one at or past the count is ignored.
  EXPECT_THROW(HideShowListBox::ShowRow(list, -1), Platform::RuntimeException);
  HideShowListBox::ShowRow(list, 5);  // not below the count: nothing
  EXPECT_EQ(list.RowCount(), 2);
}

TEST_F(HideShowListBoxTest, theRowsOfAListThatIsGoneAreForgotten) {
  // Compared with a starting value instead of zero, so lists registered elsewhere don't upset the
  // result.
  const int before = HideShowListBox::registeredListCount();
  {
    FakeList closing(3);
    HideShowListBox::HideRow(closing, 0);
    EXPECT_EQ(HideShowListBox::registeredListCount(), before + 1);
  }
  EXPECT_EQ(HideShowListBox::registeredListCount(), before);
  FakeList fresh(3);  // may well reuse the address
  EXPECT_EQ(HideShowListBox::HiddenRowCount(fresh), 0);
}

}  // namespace

namespace {

TEST_F(HideShowListBoxTest, theProgramsListBoxHidesAndShowsRowsWithTheirFormatting) {
  const int before = HideShowListBox::registeredListCount();
  {
    Platform::ListBox list;
    list.ColumnCount(3);
    list.Hierarchical(true);
    for (int i = 0; i < 10; ++i) {
      list.AddRow(QStringList{QStringLiteral("r%1").arg(i), QStringLiteral("a%1").arg(i),
                              QStringLiteral("b%1").arg(i)});
      // LastIndex is read right after AddRow so the tag lands on the new row; the tags run 0, 10,
      // up to 90.
      list.RowTag(list.LastIndex(), i * 10);
    }
    // The formatting goes on rows 7 and 3 because those are the two that get hidden and rebuilt.
    list.CellBold(7, 1, true);
    list.CellAlignment(7, 2, Platform::ListBox::AlignRight);
    list.CellType(3, 0, Platform::ListBox::TypeCheckBox);
    list.CellCheck(3, 0, true);
    list.CellTag(3, 0, QStringLiteral("tag"));

    HideShowListBox::HideRow(list, 7);
    HideShowListBox::HideRow(list, 3);
    EXPECT_EQ(list.RowCount(), 8);
    EXPECT_EQ(HideShowListBox::HiddenRowCount(list), 2);
    // With two rows hidden, 8 equals the count and is the first index outside.
    EXPECT_THROW(HideShowListBox::HideRow(list, 8), Platform::OutOfBoundsException);
    HideShowListBox::ShowRow(list, 1);
    HideShowListBox::ShowRow(list, 0);
    ASSERT_EQ(list.RowCount(), 10);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(list.Cell(i, 0), QStringLiteral("r%1").arg(i));
      EXPECT_EQ(list.Cell(i, 2), QStringLiteral("b%1").arg(i));
      EXPECT_EQ(list.RowTag(i).toInt(), i * 10);
    }
    EXPECT_TRUE(list.CellBold(7, 1));
    EXPECT_EQ(list.CellAlignment(7, 2), int(Platform::ListBox::AlignRight));
    EXPECT_EQ(list.CellType(3, 0), int(Platform::ListBox::TypeCheckBox));
    EXPECT_TRUE(list.CellCheck(3, 0));
    EXPECT_EQ(list.CellTag(3, 0).toString(), QStringLiteral("tag"));

    list.AddFolder(QStringLiteral("folder"));
    // The folder was added last, so it is the final row. Both earlier rows have been shown again,
    // which makes it hidden position 0.
    HideShowListBox::HideRow(list, list.RowCount() - 1);
    EXPECT_TRUE(HideShowListBox::HiddenRow(list, 0)->RowIsFolder);
    HideShowListBox::ShowRow(list, 0);
    EXPECT_FALSE(list.RowIsFolder(list.RowCount() - 1));
    // Leaves a row hidden when the list goes out of scope, so the last check covers a real list
    // box destroyed with a record still held.
    HideShowListBox::HideRow(list, 0);
  }
  EXPECT_EQ(HideShowListBox::registeredListCount(), before);
}

}  // namespace
