// CustomListBox's measuring: the column width that fits headings and texts, the header and
// scroll-bar sizes, the whole rows on screen, and the double-click test on the clock's ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <cmath>

#include "platform/services/Clock.h"
#include "ui/controls/CustomListBox.h"

namespace {

int advance(const QFont& font, const QString& text) {
  return int(std::trunc(QFontMetricsF(font).horizontalAdvance(text)));
}

TEST(CustomListBoxMetricsTest, smartColumnWidthFitsTheWidestTextOrTheBoldHeading) {
  CustomListBox list;
  list.HasHeader(false);
  list.ColumnCount(2);
  EXPECT_EQ(list.HeaderHeight(), 0);
  EXPECT_EQ(list.SmartColumnWidth(0), -1);  // no header, no rows

  list.AddRow(QStringList{"Rent", "x"});
  list.AddRow(QStringList{"Northwind Fuel", "y"});
  const QFont font = list.listFont();
  const QFontMetricsF metrics(font);
  const int widest = int(std::trunc(metrics.horizontalAdvance(QStringLiteral("Northwind Fuel")) +
                                    metrics.horizontalAdvance(QStringLiteral("A"))));
  EXPECT_EQ(list.SmartColumnWidth(0), widest);

  // A text size given or set on the list measures at that size.
  QFont big = font;
  big.setPointSize(30);
  EXPECT_GE(list.SmartColumnWidth(0, 30), advance(big, QStringLiteral("Northwind Fuel")));
  list.HasCustomTextSize = true;
  list.CustomTextSize = 30;
  EXPECT_EQ(list.SmartColumnWidth(0), list.SmartColumnWidth(0, 30));
  list.HasCustomTextSize = false;

  // With a header: the bold heading plus "AA", and 16 more on the sorted column, when it is the
  // widest text.
  list.HasHeader(true);
  list.Heading(1, QStringLiteral("A long heading for x"));
  QFont bold = font;
  bold.setBold(true);
  const int heading = advance(bold, QStringLiteral("A long heading for xAA"));
  EXPECT_EQ(list.SmartColumnWidth(1), heading);
  list.SortedColumn(1);
  EXPECT_EQ(list.SmartColumnWidth(1), heading + 16);
  list.Heading(0, QStringLiteral("P"));
  list.SortedColumn(0);
  EXPECT_EQ(list.SmartColumnWidth(0), widest);  // the texts are wider than heading + 16

  // A column of amounts: as wide as its widest text, however many share a shape.
  CustomListBox amounts;
  amounts.HasHeader(false);
  amounts.ColumnCount(1);
  int widestAmount = 0;
  for (const char* text : {"1,234.56", "-99.10", "8,888.88", "-7,111.11", "100.00", "-7,111.19"}) {
    amounts.AddRow(QString::fromLatin1(text));
    widestAmount =
        std::max(widestAmount, int(std::trunc(metrics.horizontalAdvance(QString::fromLatin1(text)) +
                                              metrics.horizontalAdvance(u'A'))));
  }
  EXPECT_EQ(amounts.SmartColumnWidth(0), widestAmount);
}

TEST(CustomListBoxMetricsTest, rowsOnScreenCountsWholeRowsBelowTheHeader) {
  QWidget window;
  CustomListBox* list = new CustomListBox(&window);
  list->DefaultRowHeight(18);
  list->ColumnCount(1);
  list->setGeometry(0, 0, 200, 100);
  window.resize(220, 120);
  window.show();
  list->header()->setFixedHeight(20);
  QApplication::processEvents();
  ASSERT_EQ(list->HeaderHeight(), 20);
  EXPECT_EQ(list->HorizontalScrollbarHeight(), 0);
  EXPECT_EQ(list->RowsOnScreen(), 4);  // 80 / 18
  list->HasHeader(false);
  EXPECT_EQ(list->RowsOnScreen(), 5);  // 100 / 18
}

TEST(CustomListBoxMetricsTest, scrollBarSizesCountOnlyWhereTheListOverflows) {
  QWidget window;
  CustomListBox* list = new CustomListBox(&window);
  list->AutoHideScrollbars(false);
  list->ScrollBarHorizontal(true);
  list->DefaultRowHeight(20);
  list->ColumnCount(2);
  list->ColumnWidths(QStringLiteral("60, 60"));
  list->setGeometry(0, 0, 200, 150);
  window.resize(220, 170);
  window.show();
  QApplication::processEvents();
  const int bar = int(list->mScrollbarSize);
  ASSERT_GT(bar, 0);
  EXPECT_EQ(list->HorizontalScrollbarHeight(), 0);
  EXPECT_EQ(list->VerticalScrollbarWidth(), 0);

  for (int i = 0; i < 20; ++i) list->AddRow(QString::number(i));
  EXPECT_EQ(list->VerticalScrollbarWidth(), bar);
  list->ColumnWidths(QStringLiteral("150, 150"));
  QApplication::processEvents();
  EXPECT_EQ(list->HorizontalScrollbarHeight(), bar);
  const int rows = (150 - list->HeaderHeight() - bar) / 20;
  EXPECT_EQ(list->RowsOnScreen(), rows);

  // With scroll bars that hide themselves nothing was measured, so nothing is reserved.
  CustomListBox autoHide;
  autoHide.Open();
  for (int i = 0; i < 50; ++i) autoHide.AddRow(QString::number(i));
  EXPECT_EQ(autoHide.VerticalScrollbarWidth(), 0);
}

class DoubleClickTest : public ::testing::Test {
 protected:
  // A moment on a whole tick; each moment below is the first millisecond of its tick.
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(1714723200000);
  void at(int ticks) { Platform::Clock::setNow(start.addMSecs((qint64(ticks) * 50 + 2) / 3)); }
  void TearDown() override { Platform::Clock::reset(); }
};

TEST_F(DoubleClickTest, clicksWithinThirtyTicksOfTheSeriesStartAreDoubleClicks) {
  CustomListBox list;
  const std::vector<std::pair<int, bool>> clicks = {
      {0, false},  {10, true}, {20, true}, {30, true},  // measured from the first click
      {40, false}, {55, true}, {70, true}, {71, false},
      {60, false},  // the clock set back begins a new series
      {61, true},
  };
  for (const auto& [ticks, expected] : clicks) {
    at(ticks);
    EXPECT_EQ(list.WasDoubleClick(), expected) << "at tick " << ticks;
  }
}

TEST_F(DoubleClickTest, theFirstClickAfterStartIsNeverADoubleClick) {
  CustomListBox list;
  EXPECT_EQ(list.mLastClickTicks, 0);
  EXPECT_FALSE(list.WasDoubleClick());
  EXPECT_TRUE(list.WasDoubleClick());
}

}  // namespace
