// A long list's widest texts, measured without reading every cell: whatever the walk leaves out,
// the width it answers is that of the widest cell measured one by one.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>

#include "ui/ColumnMeasure.h"
#include "ui/controls/CustomListBox.h"

namespace {

// The widest cell of `column` as each cell measures, with its heading.
int widestOneByOne(const CustomListBox& list, int column) {
  int widest = list.HeadingWidthNeeded(column);
  for (int r = 0; r < list.RowCount(); ++r)
    widest = std::max(widest, list.CellWidthNeeded(r, column));
  return widest;
}

struct Case {
  const char* what;
  // The text of each row; `shape` may then change the list (a cell's type).
  std::function<QString(int row)> text;
  std::function<void(CustomListBox&)> shape;
  QString widest;  // the text of the widest cell, where it is a text
};

TEST(ColumnMeasureTest, aLongListsWidestCellIsFoundWhicheverTextsItSkips) {
  constexpr int kRows = 2600;
  const QString longText(5000, QLatin1Char('W'));
  const std::vector<Case> cases{
      {"a shorter but wider word among long narrow ones",
       [](int r) {
         return r == 1300 ? QStringLiteral("MMMMWWWW") : QStringLiteral("illicit lilies, iii");
       },
       {}, QStringLiteral("MMMMWWWW")},
      {"the widest the first of its length, many of that length after it",
       [](int r) { return r % 2 ? QStringLiteral("WWWWWWW") : QStringLiteral("iiiiiii"); }, {},
       QStringLiteral("WWWWWWW")},
      {"a text far longer than any column, among short ones",
       [&](int r) { return r == 7 ? longText : QStringLiteral("Rent"); }, {}, longText},
      // Bounded by the widest ASCII character, the dashes would be left out.
      {"a short text of characters wider than any ASCII one among longer ASCII texts",
       [](int r) {
         return r == 1900 ? QStringLiteral(u"\u2E3B\u2E3B") : QStringLiteral("WWWW");
       },
       {}, QStringLiteral(u"\u2E3B\u2E3B")},
      {"an empty cell showing a check box in a column of short texts",
       [](int r) { return r == 2000 ? QString() : QStringLiteral("i"); },
       [](CustomListBox& l) { l.CellType(2000, 1, Platform::ListBox::TypeCheckBox); }, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CustomListBox list;
    list.ColumnCount(2);
    list.Heading(1, QStringLiteral("i"));
    for (int r = 0; r < kRows; ++r) list.AddRow(QStringList{QStringLiteral("x"), k.text(r)});
    if (k.shape) k.shape(list);
    const int expected = widestOneByOne(list, 1);
    if (!k.widest.isEmpty()) {
      // (The case's text is the widest in the list's font, or it shows nothing.)
      int row = 0;
      while (list.CellRef(row, 1) != k.widest) ++row;
      ASSERT_EQ(list.CellWidthNeeded(row, 1), expected);
    }
    EXPECT_EQ(UI::WidestCellWidths(list, {1}), std::vector<int>{expected});
  }
}

}  // namespace

// Every cell of a short list's columns, widest first, as each cell measures, measured again when
// a cell changes; a list too long to measure cell by cell gives none (its widest alone counts).
TEST(ColumnMeasureTest, aShortListsCellsComeWidestFirstAndALongOnesNotAtAll) {
  CustomListBox list;
  list.ColumnCount(2);
  for (const char* text : {"Rent", "Groceries at the corner", "", "Fuel"})
    list.AddRow(QStringList{QStringLiteral("x"), QString::fromLatin1(text)});
  UI::ColumnMeasures measures;
  const auto oneByOne = [&] {
    QList<int> out;
    for (int r = 0; r < list.RowCount(); ++r) out << list.CellWidthNeeded(r, 1);
    std::sort(out.begin(), out.end(), std::greater<int>());
    return out;
  };
  EXPECT_EQ(measures.cells(list, {1}).front(), oneByOne());
  list.Cell(0, 1, QStringLiteral("Rent for the flat above the bakery in town"));
  EXPECT_EQ(measures.cells(list, {1}).front(), oneByOne());
  EXPECT_EQ(measures.cells(list, {1}).front().first(), list.CellWidthNeeded(0, 1));
  for (int r = 0; r < 2100; ++r) list.AddRow(QStringList{QStringLiteral("x"), QStringLiteral("i")});
  EXPECT_TRUE(measures.cells(list, {1}).front().isEmpty());
}
