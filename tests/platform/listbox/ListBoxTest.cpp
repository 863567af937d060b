// The list box against the widget (offscreen): folders and their expand event, tags, check
// cells, paint events that owners take over, sorting, widths, selection, headers, editing,
// keys and mouse presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <map>
#include <numeric>

#include "platform/currency/Currency.h"
#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBox.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/listbox/SortKeys.h"

using Platform::ListBox;

namespace {

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = std::make_unique<ListBox>();
    list->resize(400, 300);
  }

  void show() {
    list->show();
    QApplication::processEvents();
  }

  // Column 0 of every row, indented by two blanks per level.
  QStringList outline() const {
    QStringList out;
    for (int r = 0; r < list->RowCount(); ++r)
      out.append(QString(list->RowDepth(r) * 2, u' ') + list->Cell(r, 0));
    return out;
  }

  QStringList column(int c) const {
    QStringList out;
    for (int r = 0; r < list->RowCount(); ++r) out.append(list->Cell(r, c));
    return out;
  }

  QImage picture() { return list->viewport()->grab().toImage(); }

  // The middle of a cell, in viewport coordinates.
  QPoint cellCentre(int row, int column) const {
    const int x =
        list->header()->sectionViewportPosition(column) + list->header()->sectionSize(column) / 2;
    return QPoint(x, row * list->RowHeight() + list->RowHeight() / 2);
  }

  std::unique_ptr<ListBox> list;
};

// ---- Folders and the expand event ----

TEST_F(ListBoxTest, expandingRaisesTheEventBeforeTheSetterReturnsAndItsRowsBecomeChildren) {
  list->Hierarchical(true);
  list->AddFolder(QStringLiteral("Bank"));
  list->AddFolder(QStringLiteral("Cards"));
  QList<int> expandedRows;
  bool expandedWhileRaised = false;
  list->onExpandRow = [&](int row) {
    expandedRows.append(row);
    expandedWhileRaised = list->Expanded(row);
    list->AddRow(QStringLiteral("Checking"));
    list->AddRow(QStringList{QStringLiteral("Savings"), QStringLiteral("12.00")});
  };
  list->Expanded(0, true);
  EXPECT_EQ(expandedRows, QList<int>{0});  // already raised when the setter returned
  EXPECT_TRUE(expandedWhileRaised);
  EXPECT_EQ(outline(), (QStringList{"Bank", "  Checking", "  Savings", "Cards"}));
  EXPECT_EQ(list->Cell(2, 1), QStringLiteral("12.00"));
  EXPECT_EQ(list->LastIndex(), 2);

  // Setting the state it already has raises nothing; rows added afterwards are top level.
  list->Expanded(0, true);
  EXPECT_EQ(expandedRows.size(), 1);
  list->onExpandRow = nullptr;
  list->AddRow(QStringLiteral("Loose"));
  EXPECT_EQ(outline().last(), QStringLiteral("Loose"));
}

TEST_F(ListBoxTest, nestedExpansionsFillTheirOwnFolderAndTheOuterOneGoesOnAfter) {
  list->Hierarchical(true);
  list->AddFolder(QStringLiteral("Accounts"));
  list->AddFolder(QStringLiteral("Reports"));
  list->onExpandRow = [&](int row) {
    const QString tag = list->RowTag(row).toString();
    if (tag == QLatin1String("accounts")) {
      list->AddRow(QStringLiteral("All transactions"));
      list->AddFolder(QStringLiteral("Bank"));
      list->RowTag(list->LastIndex(), QStringLiteral("bank"));
      list->Expanded(list->LastIndex(), true);  // re-enters for the type folder
      list->AddFolder(QStringLiteral("Loans"));
    } else if (tag == QLatin1String("bank")) {
      // Rows added in reverse and sorted inside the event stay under their folder.
      list->AddRow(QStringLiteral("Savings"));
      list->AddRow(QStringLiteral("Checking"));
      list->SortedColumn(0);
      list->Sort();
      list->AddRow(QStringLiteral("Zeta"));
    }
  };
  list->RowTag(0, QStringLiteral("accounts"));
  list->Expanded(0, true);
  EXPECT_EQ(outline(), (QStringList{"Accounts", "  All transactions", "  Bank", "    Checking",
                                    "    Savings", "    Zeta", "  Loans", "Reports"}));
  EXPECT_FALSE(list->Expanded(6));
  EXPECT_TRUE(list->RowIsFolder(6));
}

TEST_F(ListBoxTest, collapsingRemovesTheChildrenAndExpandingAgainRebuildsThem) {
  list->Hierarchical(true);
  list->AddFolder(QStringLiteral("Bank"));
  list->AddRow(QStringLiteral("After"));
  int expansions = 0;
  QList<int> collapsed;
  list->onExpandRow = [&](int row) {
    ++expansions;
    list->AddRow(QStringLiteral("leaf"));
    if (list->RowDepth(row) < 1) {
      list->AddFolder(QStringLiteral("Sub"));
      list->Expanded(list->LastIndex(), true);
    }
  };
  list->onCollapseRow = [&](int row) { collapsed.append(row); };
  list->Expanded(0, true);
  const QStringList open = {"Bank", "  leaf", "  Sub", "    leaf", "After"};
  EXPECT_EQ(outline(), open);
  list->Expanded(2, false);
  EXPECT_EQ(outline(), (QStringList{"Bank", "  leaf", "  Sub", "After"}));
  list->Expanded(0, false);  // the whole subtree goes
  EXPECT_EQ(outline(), (QStringList{"Bank", "After"}));
  EXPECT_EQ(collapsed, (QList<int>{2, 0}));
  list->Expanded(0, true);
  EXPECT_EQ(outline(), open);
  EXPECT_EQ(expansions, 4);
}

TEST_F(ListBoxTest, removingRowsOrEmptyingTheListRaisesNoCollapseAndKeepsAFoldersChildren) {
  list->Hierarchical(true);
  list->AddFolder(QStringLiteral("Folder"));
  list->onExpandRow = [&](int) {
    list->AddRow(QStringLiteral("a"));
    list->AddRow(QStringLiteral("b"));
  };
  list->Expanded(0, true);
  int collapses = 0;
  list->onCollapseRow = [&](int) { ++collapses; };
  list->RemoveRow(0);
  EXPECT_EQ(outline(), (QStringList{"  a", "  b"}));
  list->DeleteAllRows();
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_EQ(list->LastIndex(), -1);
  EXPECT_EQ(collapses, 0);
}

TEST_F(ListBoxTest, aFolderInAFlatListIsAPlainRowAndInsertRowTakesItsIndent) {
  list->AddFolder(QStringLiteral("Not a folder"));
  EXPECT_FALSE(list->RowIsFolder(0));
  list->Expanded(0, true);
  EXPECT_FALSE(list->Expanded(0));

  list->Hierarchical(true);
  list->AddRow(QStringLiteral("last"));
  list->InsertRow(0, QStringLiteral("first"));
  list->InsertFolder(1, QStringLiteral("child folder"), 1);
  list->InsertRow(list->RowCount(), QStringLiteral("end"));
  EXPECT_EQ(outline(), (QStringList{"first", "  child folder", "Not a folder", "last", "end"}));
  EXPECT_TRUE(list->RowIsFolder(1));
  EXPECT_EQ(list->LastIndex(), 4);
}

// ---- Tags, cells and bounds ----

TEST_F(ListBoxTest, rowAndCellTagsHoldValuesOfAnyKind) {
  list->ColumnCount(3);
  list->AddRow(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  const QVariant values[] = {QVariant(QStringLiteral("account;12")), QVariant(qint64(1) << 40),
                             QVariant(12.5), QVariant::fromValue(QList<qint64>{3, 4, 5}),
                             QVariant::fromValue(Platform::Currency::fromDouble(9.99))};
  for (const QVariant& value : values) {
    list->RowTag(0, value);
    list->CellTag(0, 1, value);
    EXPECT_EQ(list->RowTag(0), value);
    EXPECT_EQ(list->CellTag(0, 1), value);
    EXPECT_EQ(list->CellTagRef(0, 1), value);
  }
  EXPECT_EQ(list->CellTag(0, 1).value<Platform::Currency>().count(), 99900);
  EXPECT_FALSE(list->CellTag(0, 2).isValid());  // never set reads as nothing

  // Cells beyond the column count are kept; the whole row reads as tab-joined text.
  list->Cell(0, 10, QStringLiteral("kept"));
  list->CellTag(0, 10, 42);
  EXPECT_EQ(list->Cell(0, 10), QStringLiteral("kept"));
  EXPECT_EQ(list->CellTag(0, 10).toInt(), 42);
  EXPECT_EQ(list->Cell(0, -1), QStringLiteral("a\tb\tc"));
  list->Cell(0, -1, QStringLiteral("x\ty"));
  EXPECT_EQ(column(1), QStringList{"y"});
  list->Heading(7, QStringLiteral("Later"));  // a heading before its column exists
  EXPECT_EQ(list->Heading(7), QStringLiteral("Later"));
}

TEST_F(ListBoxTest, rowsThatDoNotExistThrowOutOfBounds) {
  list->AddRow(QStringLiteral("only"));
  EXPECT_THROW(list->Cell(1, 0), Platform::OutOfBoundsException);
  EXPECT_THROW(list->RowTag(-1), Platform::OutOfBoundsException);
  EXPECT_THROW(list->Cell(0, -2), Platform::OutOfBoundsException);
  EXPECT_THROW(list->Expanded(5, true), Platform::OutOfBoundsException);
  EXPECT_THROW(list->SortedColumn(1), Platform::OutOfBoundsException);
  EXPECT_NO_THROW(list->SortedColumn(-1));
  EXPECT_FALSE(list->Selected(3));
}

TEST_F(ListBoxTest, checkBoxCellsKeepTheirStateAndAClickTogglesAndRaisesCellAction) {
  list->ColumnCount(3);
  list->ColumnWidths(QStringLiteral("100, 100, *"));
  for (int i = 0; i < 3; ++i) list->AddRow(QStringList{QString::number(i), QString(), QString()});
  list->ColumnType(1, ListBox::TypeCheckBox);
  list->CellType(2, 1, ListBox::TypeNormal);  // the cell's own type wins over the column's
  EXPECT_EQ(list->CellType(0, 1), ListBox::TypeCheckBox);
  EXPECT_EQ(list->CellType(2, 1), ListBox::TypeNormal);
  list->CellState(1, 1, ListBox::Indeterminate);
  EXPECT_FALSE(list->CellCheck(1, 1));
  EXPECT_EQ(list->CellState(1, 1), ListBox::Indeterminate);

  show();
  QList<QPair<int, int>> actions;
  list->onCellAction = [&](int row, int column) { actions.append({row, column}); };
  const int boxX = list->header()->sectionViewportPosition(1) + 4 + 6;
  const int boxY = list->RowHeight() / 2;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(boxX, boxY));
  EXPECT_TRUE(list->CellCheck(0, 1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(boxX, boxY + list->RowHeight()));
  EXPECT_EQ(list->CellState(1, 1), ListBox::Checked);
  EXPECT_EQ(actions, (QList<QPair<int, int>>{{0, 1}, {1, 1}}));
  EXPECT_EQ(list->SelCount(), 0);  // a click on a box does not select its row
}

// ---- Painting ----

TEST_F(ListBoxTest, ownersTakeOverCellPaintingAndTheEmptySlotsGetBackgroundsOnly) {
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(0, 200, 0));
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 200, 0));
  list->setPalette(palette);
  list->DefaultRowHeight(30);
  list->ColumnCount(2);
  for (int i = 0; i < 3; ++i)
    list->AddRow(QStringList{QStringLiteral("WWWWWWWW"), QStringLiteral("WWWWWWWW")});
  list->ListIndex(0);
  list->Selected(1, false);

  QSet<int> backgroundRows, textRows;
  list->onCellBackgroundPaint = [&](Platform::CellGraphics& g, int row, int column) {
    backgroundRows.insert(row);
    if (row == 2 && column == 0) {
      g.ForeColor(QColor(0, 0, 255));
      g.FillRect(0, 0, g.Width(), g.Height());
      return true;
    }
    return false;
  };
  list->onCellTextPaint = [&](Platform::CellGraphics& g, int row, int column, int, int) {
    textRows.insert(row);
    if (row == 1 && column == 0) g.ForeColor(QColor(255, 0, 0));  // the list draws it red
    return row == 1 && column == 1;                               // and nothing here
  };
  show();
  const QImage image = picture();
  const auto hasColour = [&](int row, int column, QRgb colour) {
    const QPoint c = cellCentre(row, column);
    for (int x = c.x() - 40; x < c.x() + 40; ++x)
      for (int y = c.y() - 8; y < c.y() + 8; ++y)
        if (image.pixel(x, y) == colour) return true;
    return false;
  };
  EXPECT_EQ(image.pixel(cellCentre(0, 1).x(), cellCentre(0, 1).y() - 12), qRgb(0, 200, 0));
  EXPECT_TRUE(hasColour(1, 0, qRgb(255, 0, 0)));
  EXPECT_FALSE(hasColour(1, 1, qRgb(0, 0, 0)));  // text paint answered true: no text
  EXPECT_TRUE(hasColour(1, 1, qRgb(255, 255, 255)));
  EXPECT_EQ(image.pixel(cellCentre(2, 0).x(), cellCentre(2, 0).y() - 12), qRgb(0, 0, 255));
  EXPECT_TRUE(backgroundRows.contains(5));  // slots below the last row
  EXPECT_FALSE(textRows.contains(3));
}

// A text is placed by its width in the font it is drawn in: painted again after the list's text
// size changed, a list of right-aligned figures, some bold, shows what a list painted only in
// that size shows.
TEST_F(ListBoxTest, textsPaintedAgainInAnotherSizeSitWhereAListPaintedOnceInItPutsThem) {
  const auto fill = [](ListBox& l) {
    l.resize(400, 300);
    l.ColumnCount(2);
    l.ColumnAlignment(1, ListBox::AlignRight);
    for (int r = 0; r < 6; ++r) {
      l.AddRow(QStringLiteral("Payee %1").arg(r));
      l.Cell(r, 1, QString::number(1234.5 * (r + 1), 'f', 2));
      l.CellBold(r, 1, r % 2 == 1);
    }
  };
  fill(*list);
  show();
  const QImage first = picture();
  list->TextSize(list->listFont().pointSize() + 6);
  QApplication::processEvents();
  const QImage again = picture();
  ListBox fresh;
  fill(fresh);
  fresh.TextSize(list->TextSize());
  fresh.show();
  QApplication::processEvents();
  const QImage once = fresh.viewport()->grab().toImage();
  EXPECT_NE(again, first);
  EXPECT_EQ(again, once);
}

// A row wider than the list draws only the cells in sight; a text cut to its column shows the
// same after the column was widened and narrowed again as in a list drawn once at that width.
TEST_F(ListBoxTest, onlyCellsInSightAreDrawnAndCutTextsStayAsAListDrawnOnceCutsThem) {
  const auto fill = [](ListBox& l) {
    l.resize(300, 200);
    l.ColumnCount(6);
    l.ColumnWidths(QStringLiteral("120,120,120,120,120,120"));
    for (int r = 0; r < 4; ++r)
      l.AddRow(QStringList(6, QStringLiteral("A payee with a long name, number %1").arg(r)));
  };
  fill(*list);
  QSet<int> painted;
  list->onCellBackgroundPaint = [&](Platform::CellGraphics&, int row, int column) {
    if (row == 0) painted.insert(column);
    return false;
  };
  show();
  picture();
  // The view is under 300 points wide: columns 0 to 2 reach into it, 3 to 5 start past it.
  EXPECT_EQ(painted, (QSet<int>{0, 1, 2}));
  painted.clear();
  list->ScrollPositionX(720);
  picture();
  EXPECT_TRUE(painted.contains(5));
  EXPECT_FALSE(painted.contains(0));
  list->ScrollPositionX(0);

  list->ColumnWidthActual(0, 70);
  QApplication::processEvents();
  const QImage cut = picture();
  list->ColumnWidthActual(0, 200);
  QApplication::processEvents();
  const QImage wide = picture();
  list->ColumnWidthActual(0, 70);
  QApplication::processEvents();
  ListBox fresh;
  fill(fresh);
  fresh.ColumnWidthActual(0, 70);
  fresh.show();
  QApplication::processEvents();
  EXPECT_NE(wide, cut);
  EXPECT_EQ(picture(), cut);
  EXPECT_EQ(fresh.viewport()->grab().toImage(), cut);
}

// A layout stacks both bars again, which draws them again: a bar that looks as it did puts up
// its last picture, which shows what a bar drawn afresh shows, and a moved bar is drawn anew.
TEST_F(ListBoxTest, aBarThatLooksTheSameAfterALayoutPutsUpItsLastPicture) {
  struct CountingStyle : QProxyStyle {
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
      if (control == CC_ScrollBar) ++drawn;
      QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    mutable int drawn = 0;
  } style;
  struct PaintCount : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      return false;
    }
    int count = 0;
  } paints;
  list->ScrollBarHorizontal(true);
  list->ColumnCount(4);
  list->ColumnWidths(QStringLiteral("200,200,200,200"));
  for (int r = 0; r < 200; ++r) list->AddRow(QStringList(4, QString::number(r)));
  QScrollBar* bar = list->verticalScrollBar();
  bar->setStyle(&style);
  bar->installEventFilter(&paints);
  show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->horizontalScrollBar()->isVisible(); }));
  const auto laidOut = [&] {
    const int before = paints.count;
    QMetaObject::invokeMethod(list.get(), "updateGeometries");
    return QTest::qWaitFor([&] { return paints.count > before; });
  };
  // The bar as the style draws it each time, which a bar pointed at is.
  const auto drawnAfresh = [&] {
    bar->setAttribute(Qt::WA_UnderMouse, true);
    const QImage image = bar->grab().toImage();
    bar->setAttribute(Qt::WA_UnderMouse, false);
    return image;
  };

  const int drawn = style.drawn;
  ASSERT_TRUE(laidOut());
  EXPECT_EQ(style.drawn, drawn);
  const QImage kept = bar->grab().toImage();
  EXPECT_EQ(kept, drawnAfresh());

  bar->setValue(bar->maximum() / 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return style.drawn > drawn; }));
  const QImage moved = bar->grab().toImage();
  EXPECT_NE(moved, kept);
  EXPECT_EQ(moved, drawnAfresh());
  list.reset();
}

// Widths set while the columns are being laid out (by a handler their resizing woke, as the
// room rule refits a register whose entry opens) are laid out too, not lost when the outer
// layout ends: the list shows what was asked last.
TEST_F(ListBoxTest, widthsSetWhileTheColumnsAreLaidOutAreLaidOutAfterIt) {
  list->ColumnCount(3);
  list->ColumnWidths(QStringLiteral("100,100,*"));
  show();
  ASSERT_EQ(list->ColumnWidthActual(0), 100);
  bool asked = false;
  QObject::connect(list->header(), &QHeaderView::sectionResized, list.get(), [&](int column) {
    if (asked || column != 0) return;
    asked = true;
    list->ColumnWidths(QStringLiteral("150,60,*"));
  });
  list->ColumnWidths(QStringLiteral("120,100,*"));
  EXPECT_TRUE(asked);
  EXPECT_EQ(list->ColumnWidthActual(0), 150);
  EXPECT_EQ(list->ColumnWidthActual(1), 60);
  // Nothing set during a layout: each layout lays out once, as asked.
  list->ColumnWidths(QStringLiteral("90,90,*"));
  EXPECT_EQ(list->ColumnWidthActual(0), 90);
  EXPECT_EQ(list->ColumnWidthActual(1), 90);
}

TEST_F(ListBoxTest, headingsPaintThroughTheHeaderEvent) {
  list->ColumnCount(2);
  list->Heading(-1, QStringLiteral("Date\tPayee"));
  EXPECT_EQ(list->Heading(1), QStringLiteral("Payee"));
  QList<int> painted;
  list->onHeaderContentPaint = [&](Platform::CellGraphics& g, int column) {
    painted.append(column);
    g.Bold(true);
    return false;
  };
  show();
  list->header()->grab();
  EXPECT_TRUE(painted.contains(0));
  EXPECT_TRUE(painted.contains(1));
  EXPECT_GT(list->HeaderHeight(), 0);
  list->HasHeader(false);
  EXPECT_EQ(list->HeaderHeight(), 0);
}

// ---- Sorting ----

TEST_F(ListBoxTest, filteringHidesRowsOutOfTheNumberingAndBringsThemBackInPlace) {
  list->ColumnCount(2);
  for (int i = 0; i < 6; ++i) list->AddRow(QStringList{QString::number(i), QString()});
  list->RowTag(3, QStringLiteral("three"));
  list->ListIndex(4);
  auto keepWhere = [&](std::function<bool(int)> test) {
    list->FilterRows(
        [&](const Platform::ListRow& row) { return test(row.cells()[0].text.toInt()); });
  };
  keepWhere([](int n) { return n % 2 == 0; });
  EXPECT_EQ(column(0), (QStringList{"0", "2", "4"}));
  EXPECT_EQ(list->HiddenRowCount(), 3);
  EXPECT_EQ(list->ListIndex(), -1);  // the rebuild clears the selection
  EXPECT_EQ(list->RowTagOf(list->HiddenRow(1)).toString(), QStringLiteral("three"));
  // Hidden cells can be written while hidden and show when the row is back.
  list->HiddenRow(1).cell(1).text = QStringLiteral("written");
  EXPECT_THROW(list->HiddenRow(3), Platform::OutOfBoundsException);
  // A narrower filter, then a wider one: every row comes back at its own place.
  keepWhere([](int n) { return n == 4; });
  EXPECT_EQ(column(0), (QStringList{"4"}));
  keepWhere([](int n) { return n >= 3; });
  EXPECT_EQ(column(0), (QStringList{"3", "4", "5"}));
  EXPECT_EQ(list->Cell(0, 1), QStringLiteral("written"));
  EXPECT_EQ(list->RowTag(0).toString(), QStringLiteral("three"));
  // Rows added while others are hidden keep their order; emptying forgets the hidden ones.
  list->AddRow(QStringList{"6", QString()});
  keepWhere([](int) { return true; });
  EXPECT_EQ(column(0), (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(list->HiddenRowCount(), 0);
  keepWhere([](int n) { return n == 0; });
  list->DeleteAllRows();
  EXPECT_EQ(list->HiddenRowCount(), 0);
  EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(ListBoxTest, filteringALongListKeepsEveryRowAtItsPlace) {
  // Long enough for the test to run on several threads; the rows go into the empty list whole.
  constexpr int kRows = 30000;
  list->ColumnCount(1);
  std::vector<Platform::ListRow> rows(kRows);
  for (int i = 0; i < kRows; ++i) {
    rows[size_t(i)].cell(0).text = QString::number(i);
    rows[size_t(i)].setTag(i);
  }
  list->AppendRows(std::move(rows));
  const std::vector<std::function<bool(int)>> filters = {
      [](int n) { return n % 3 == 0; },
      [](int n) { return n % 7 != 0; },
      [](int n) { return n < 100 || n >= kRows - 100; },
      [](int) { return true; },
  };
  for (const auto& keep : filters) {
    list->FilterRows([&](const Platform::ListRow& row) { return keep(row.tag().toInt()); });
    int shown = 0;
    bool inPlace = true;
    for (int n = 0; n < kRows; ++n) {
      if (!keep(n)) continue;
      inPlace = inPlace && shown < list->RowCount() && list->RowTag(shown).toInt() == n &&
                list->Cell(shown, 0) == QString::number(n);
      ++shown;
    }
    EXPECT_TRUE(inPlace);
    EXPECT_EQ(list->RowCount(), shown);
    EXPECT_EQ(list->HiddenRowCount(), kRows - shown);
  }
}

TEST_F(ListBoxTest, sortFallsBackToTextWithoutCaseAndKeepsTiesInOrder) {
  list->ColumnCount(2);
  const QStringList names = {"beta", "Alpha", "alpha", "Gamma", "BETA"};
  for (int i = 0; i < names.size(); ++i) list->AddRow(QStringList{names[i], QString::number(i)});
  list->SortedColumn(0);
  list->ColumnSortDirection(0, ListBox::SortAscending);
  list->Sort();
  EXPECT_EQ(column(0), (QStringList{"Alpha", "alpha", "beta", "BETA", "Gamma"}));
  list->ColumnSortDirection(0, ListBox::SortDescending);
  list->Sort();
  EXPECT_EQ(column(0), (QStringList{"Gamma", "beta", "BETA", "Alpha", "alpha"}));
}

// What the view finds at each row's place after the sort, as a click there would: the row it
// picks and that row's text; "" past the rows it knows.
TEST_F(ListBoxTest, theViewShowsEachSortInPlaceWhateverChangedWithIt) {
  list->ColumnCount(1);
  for (const char* name : {"c", "a", "b"}) list->AddRow(QString::fromLatin1(name));
  show();
  list->SortedColumn(0);
  const auto shown = [&](int places) {
    QApplication::processEvents();
    QStringList out;
    for (int r = 0; r < places; ++r) {
      const QModelIndex at = list->indexAt(cellCentre(r, 0));
      out.append(at.isValid() ? list->Cell(at.row(), 0) : QString());
    }
    return out;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    QStringList expected;
  } steps[] = {
      {"a sort alone", [] {}, {"a", "b", "c", "", ""}},
      {"rows added before the sort",
       [&] {
         list->AddRow(QStringLiteral("e"));
         list->AddRow(QStringLiteral("d"));
       },
       {"a", "b", "c", "d", "e"}},
      // The first row, while sorted the other way: "e".
      {"a row taken out before the sort", [&] { list->RemoveRow(0); }, {"a", "b", "c", "d", ""}},
      {"rows of another height",
       [&] { list->DefaultRowHeight(list->RowHeight() + 9); },
       {"a", "b", "c", "d", ""}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Sorted the other way first, so each step's sort moves every row.
    list->ColumnSortDirection(0, ListBox::SortDescending);
    list->Sort();
    QApplication::processEvents();
    step.change();
    list->ColumnSortDirection(0, ListBox::SortAscending);
    list->Sort();
    EXPECT_EQ(shown(5), step.expected);
  }
}

TEST_F(ListBoxTest, sortUsesCompareRowsWhereItAnswersAndTextElsewhere) {
  list->ColumnCount(2);
  const int amounts[] = {30, -5, 200, 7};
  for (int a : amounts) {
    list->AddRow(QStringList{QString::number(a), QStringLiteral("x%1").arg(a)});
    list->CellTag(list->LastIndex(), 0, double(a));
  }
  list->onCompareRows = [&](int row1, int row2, int column, int& result) {
    if (column != 0) return false;
    const double a = list->CellTagRef(row1, 0).toDouble(), b = list->CellTagRef(row2, 0).toDouble();
    result = a < b ? -1 : a > b ? 1 : 0;
    return true;
  };
  list->SortedColumn(0);
  list->Sort();  // direction 0 sorts ascending
  EXPECT_EQ(column(0), (QStringList{"-5", "7", "30", "200"}));
  list->SortedColumn(1);
  list->Sort();
  EXPECT_EQ(column(1), (QStringList{"x-5", "x200", "x30", "x7"}));
}

TEST_F(ListBoxTest, aCompareRowsThatNeverAnswersEqualStillSortsAndTiesStayStable) {
  // The register's tie-break answers -1 for equal ids either way round; a sort over many
  // such ties must stay in bounds (ASan) and order the primary key.
  list->ColumnCount(2);
  QRandomGenerator random(3);
  for (int i = 0; i < 3000; ++i) {
    list->AddRow(QStringList{QString::number(random.bounded(10)), QString::number(i)});
    list->RowTag(list->LastIndex(), qint64(random.bounded(50)));
  }
  list->onCompareRows = [&](int row1, int row2, int column, int& result) {
    const int a = list->Cell(row1, column).toInt(), b = list->Cell(row2, column).toInt();
    if (a != b) {
      result = a < b ? -1 : 1;
      return true;
    }
    result = list->RowTagRef(row2).toLongLong() < list->RowTagRef(row1).toLongLong() ? 1 : -1;
    return true;
  };
  list->SortedColumn(0);
  list->Sort();
  for (int r = 1; r < list->RowCount(); ++r)
    ASSERT_LE(list->Cell(r - 1, 0).toInt(), list->Cell(r, 0).toInt());

  // A handler that calls rows equal leaves them in the order they had (stable).
  list->onCompareRows = [&](int row1, int row2, int, int& result) {
    const int a = list->Cell(row1, 0).toInt(), b = list->Cell(row2, 0).toInt();
    result = a < b ? -1 : a > b ? 1 : 0;
    return true;
  };
  std::vector<std::pair<int, QString>> expected;
  for (int r = 0; r < list->RowCount(); ++r)
    expected.emplace_back(list->Cell(r, 0).toInt(), list->Cell(r, 1));
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  list->ColumnSortDirection(0, ListBox::SortDescending);
  list->Sort();
  std::vector<std::pair<int, QString>> actual;
  for (int r = 0; r < list->RowCount(); ++r)
    actual.emplace_back(list->Cell(r, 0).toInt(), list->Cell(r, 1));
  EXPECT_EQ(actual, expected);
}

TEST_F(ListBoxTest, ownerSortKeysOrderAsItsCompareRowsDoesAndFallBackWhenTheyCannot) {
  // Amounts in column 0 (many equal), a name in column 1; the owner orders by the amount and
  // leaves ties as they stand.
  list->ColumnCount(2);
  const auto fill = [&] {
    list->DeleteAllRows();
    QRandomGenerator random(11);
    for (int i = 0; i < 400; ++i) {
      const int amount = random.bounded(20) - 10;
      list->AddRow(QStringList{QString::number(amount), QStringLiteral("n%1").arg(i)});
      list->CellTag(list->LastIndex(), 0, double(amount));
    }
  };
  int compared = 0;
  list->onCompareRows = [&](int row1, int row2, int column, int& result) {
    if (column != 0) return false;
    ++compared;
    const double a = list->CellTagRef(row1, 0).toDouble(), b = list->CellTagRef(row2, 0).toDouble();
    result = a < b ? -1 : a > b ? 1 : 0;
    return true;
  };
  int keyed = 0;
  size_t keyCount = 0;  // 0: one per row
  const auto keysOf = [&](int column, std::vector<Platform::ListSortKey>& keys) {
    if (column != 0) return false;
    ++keyed;
    keys.assign(keyCount ? keyCount : size_t(list->RowCount()), Platform::ListSortKey{});
    for (int r = 0; r < list->RowCount() && size_t(r) < keys.size(); ++r)
      keys[size_t(r)].part[0] = qint64(list->CellTagRef(r, 0).toDouble());
    return true;
  };

  struct Case {
    const char* what;
    int direction;
    size_t keyCount;
    bool keysUsed;
  } cases[] = {{"ascending by the keys", ListBox::SortAscending, 0, true},
               {"descending by the keys", ListBox::SortDescending, 0, true},
               {"keys of the wrong count: compared instead", ListBox::SortAscending, 3, false}};
  list->SortedColumn(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list->onSortKeys = nullptr;
    fill();
    list->ColumnSortDirection(0, c.direction);
    list->Sort();
    const QStringList expected = column(1);

    list->onSortKeys = keysOf;
    keyCount = c.keyCount;
    compared = 0;
    keyed = 0;
    fill();
    list->Sort();
    EXPECT_EQ(column(1), expected);
    EXPECT_EQ(keyed, 1);
    EXPECT_EQ(compared > 0, !c.keysUsed);
  }

  // A column the owner gives no keys for sorts by its texts as before.
  list->SortedColumn(1);
  list->ColumnSortDirection(1, ListBox::SortAscending);
  list->Sort();
  QStringList sorted = column(1);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(column(1), sorted);
}

TEST_F(ListBoxTest, sortingKeepsChildrenUnderTheirFolderAndSelectionWithItsRow) {
  list->Hierarchical(true);
  list->AddFolder(QStringLiteral("b folder"));
  list->AddFolder(QStringLiteral("a folder"));
  list->onExpandRow = [&](int row) {
    const QString base = list->Cell(row, 0).left(1);
    list->AddRow(base + QStringLiteral("2"));
    list->AddRow(base + QStringLiteral("1"));
  };
  list->Expanded(0, true);
  list->Expanded(3, true);
  list->ListIndex(1);  // "b2"
  int changes = 0;
  list->onChange = [&] { ++changes; };
  list->SortedColumn(0);
  list->Sort();
  EXPECT_EQ(outline(), (QStringList{"a folder", "  a1", "  a2", "b folder", "  b1", "  b2"}));
  EXPECT_EQ(list->ListIndex(), 5);
  EXPECT_EQ(changes, 0);  // the same row stays selected: no change event
}

// Scattered rows selected (as a mark over a block of a long list leaves them) stay selected
// on the same rows through a sort that moves every row, and no other row is.
TEST_F(ListBoxTest, aSortCarriesAManyRowSelectionWithItsRows) {
  list->RowSelectionType(ListBox::SelectionMultiple);
  // Rows out of order, so the sort moves each somewhere of its own.
  for (int i = 0; i < 40; ++i)
    list->AddRow(QStringLiteral("%1").arg(i * 7 % 40, 2, 10, QLatin1Char('0')));
  QSet<QString> chosen;
  for (int r = 1; r < 40; r += 3) {
    list->Selected(r, true);
    chosen.insert(list->Cell(r, 0));
  }
  list->SortedColumn(0);
  list->ColumnSortDirection(0, ListBox::SortDescending);
  list->Sort();
  ASSERT_EQ(list->Cell(0, 0), QStringLiteral("39"));
  QSet<QString> selected;
  for (int r = 0; r < list->RowCount(); ++r)
    if (list->Selected(r)) selected.insert(list->Cell(r, 0));
  EXPECT_EQ(selected, chosen);
  EXPECT_EQ(list->SelCount(), int(chosen.size()));
}

TEST_F(ListBoxTest, headerPressSortsThroughHeaderPressedAndSortColumn) {
  list->ColumnCount(2);
  list->HeaderType(1, ListBox::HeaderNotSortable);
  for (const char* name : {"c", "a", "b"})
    list->AddRow(QStringList{QLatin1String(name), QString()});
  QStringList calls;
  bool refuse = false;
  list->onHeaderPressed = [&](int column) {
    calls.append(
        QStringLiteral("pressed %1 dir %2").arg(column).arg(list->ColumnSortDirection(column)));
    return refuse;
  };
  list->onSortColumn = [&](int column) {
    calls.append(QStringLiteral("sort %1").arg(column));
    return false;
  };
  list->PressHeader(0);
  EXPECT_EQ(calls, (QStringList{"pressed 0 dir 1", "sort 0"}));
  EXPECT_EQ(column(0), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(list->SortedColumn(), 0);

  // A press from code keeps the direction that was set.
  calls.clear();
  list->ColumnSortDirection(0, ListBox::SortDescending);
  list->PressHeader(0);
  EXPECT_EQ(column(0), (QStringList{"c", "b", "a"}));

  // A click on the sorted heading turns the direction round before HeaderPressed sees it.
  show();
  calls.clear();
  const int headingX = list->header()->sectionViewportPosition(0) + 10;
  QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, QPoint(headingX, 5));
  EXPECT_EQ(calls, (QStringList{"pressed 0 dir 1", "sort 0"}));
  EXPECT_EQ(column(0), (QStringList{"a", "b", "c"}));

  // Refused: nothing changes. Not sortable: nothing is raised.
  calls.clear();
  refuse = true;
  QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, QPoint(headingX, 5));
  EXPECT_EQ(list->ColumnSortDirection(0), ListBox::SortAscending);
  EXPECT_EQ(column(0), (QStringList{"a", "b", "c"}));
  calls.clear();
  list->PressHeader(1);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(list->SortedColumn(), 0);
}

// ---- Widths, selection, scrolling ----

TEST_F(ListBoxTest, widthTextsBecomeActualWidthsAndFollowTheListsWidth) {
  list->ColumnCount(4);
  list->ColumnWidths(QStringLiteral("40, *, 2*, 20%"));
  show();
  const int total = list->viewport()->width();
  EXPECT_EQ(list->ColumnWidthActual(0), 40);
  EXPECT_EQ(list->ColumnWidthActual(3), total / 5);
  EXPECT_NEAR(list->ColumnWidthActual(2), 2 * list->ColumnWidthActual(1), 4);
  EXPECT_EQ(list->ColumnWidthActual(0) + list->ColumnWidthActual(1) + list->ColumnWidthActual(2) +
                list->ColumnWidthActual(3),
            total);
  EXPECT_EQ(list->ColumnWidths(), QStringLiteral("40, *, 2*, 20%"));

  list->resize(600, 300);
  QApplication::processEvents();
  EXPECT_EQ(list->ColumnWidthActual(3), list->viewport()->width() / 5);
  list->ColumnMaxWidthExpression(1, QStringLiteral("0"));
  EXPECT_EQ(list->ColumnWidthActual(1), 0);
  list->ColumnWidthActual(0, 75);
  EXPECT_EQ(list->ColumnWidthExpression(0), QStringLiteral("75"));
  EXPECT_EQ(list->ColumnWidthActual(0), 75);
}

TEST_F(ListBoxTest, selectionOfOneOrSeveralRowsAndItsChangeEvent) {
  for (int i = 0; i < 6; ++i) list->AddRow(QString::number(i));
  int changes = 0;
  list->onChange = [&] { ++changes; };
  list->ListIndex(3);
  EXPECT_EQ(list->ListIndex(), 3);
  EXPECT_EQ(changes, 1);
  list->Selected(1, true);  // a single-selection list keeps one row
  EXPECT_EQ(list->SelCount(), 1);
  EXPECT_EQ(list->ListIndex(), 1);

  list->RowSelectionType(ListBox::SelectionMultiple);
  list->Selected(4, true);
  list->Selected(5, true);
  EXPECT_EQ(list->SelCount(), 3);
  EXPECT_EQ(list->ListIndex(), 1);  // the first selected row
  list->InsertRow(0, QStringLiteral("new"));
  EXPECT_TRUE(list->Selected(2));  // the selection moves with its rows
  EXPECT_TRUE(list->Selected(6));

  changes = 0;
  list->RemoveRow(6);  // a selected row goes: the selection changed
  EXPECT_EQ(changes, 1);
  list->RemoveRow(0);
  EXPECT_EQ(changes, 1);
  list->DeleteAllRows();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->SelCount(), 0);
}

TEST_F(ListBoxTest, scrollPositionIsTheFirstVisibleRowAndHitTestsUseListCoordinates) {
  list->DefaultRowHeight(20);
  list->ColumnCount(2);
  list->ColumnWidths(QStringLiteral("100, *"));
  for (int i = 0; i < 200; ++i) list->AddRow(QString::number(i));
  show();
  list->ScrollPosition(50);
  EXPECT_EQ(list->ScrollPosition(), 50);
  const QPoint viewportOrigin = list->viewport()->mapTo(list.get(), QPoint(0, 0));
  EXPECT_EQ(list->RowFromXY(viewportOrigin.x() + 5, viewportOrigin.y() + 45), 52);
  EXPECT_EQ(list->ColumnFromXY(viewportOrigin.x() + 150, viewportOrigin.y() + 5), 1);
  EXPECT_EQ(list->RowFromXY(viewportOrigin.x() + 5, 1), -1);  // the header
  list->ScrollPosition(0);
  EXPECT_EQ(list->RowFromXY(viewportOrigin.x() + 5, viewportOrigin.y() + 5), 0);
}

// A long list as a user goes through it: the keys move the selection and the view follows,
// a click and a shift-click choose the rows between, a drag the rows it passes over, and the
// place scrolled to stays when the list is made smaller.
TEST_F(ListBoxTest, aLongListFollowsTheKeysClicksAndDragsAndKeepsItsPlaceOverAResize) {
  constexpr int kRows = 1000, kHeight = 20;
  list->DefaultRowHeight(kHeight);
  list->ColumnCount(2);
  list->ColumnWidths(QStringLiteral("100, *"));
  for (int i = 0; i < kRows; ++i)
    list->AddRow(QStringList{QString::number(i), QStringLiteral("x")});
  list->RowSelectionType(ListBox::SelectionMultiple);
  show();
  list->setFocus();
  const int page = list->viewport()->height();
  // Shown from its top, as the tree view scrolls to a row below (its last line may be cut).
  const auto inSight = [&](int row) {
    return list->viewport()->rect().contains(
        list->visualRect(list->model()->index(row, 0)).topLeft());
  };
  const auto key = [&](Qt::Key k) {
    QTest::keyClick(list.get(), k);
    return list->ListIndex();
  };

  list->ListIndex(0);
  EXPECT_EQ(key(Qt::Key_Down), 1);
  EXPECT_EQ(key(Qt::Key_Up), 0);
  EXPECT_EQ(key(Qt::Key_Up), 0);
  EXPECT_EQ(key(Qt::Key_End), kRows - 1);
  EXPECT_TRUE(inSight(kRows - 1));
  EXPECT_FALSE(inSight(0));
  EXPECT_EQ(list->verticalScrollBar()->maximum(), kRows * kHeight - page);
  EXPECT_EQ(key(Qt::Key_Down), kRows - 1);
  EXPECT_EQ(key(Qt::Key_Home), 0);
  EXPECT_EQ(list->ScrollPosition(), 0);
  // Page Down from the top takes the row just below the rows in sight, and shows it at the
  // bottom; Page Up from there goes a page up, to the first row.
  EXPECT_EQ(key(Qt::Key_PageDown), page / kHeight);
  EXPECT_TRUE(inSight(page / kHeight));
  EXPECT_FALSE(inSight(0));
  EXPECT_EQ(key(Qt::Key_PageUp), 0);
  EXPECT_TRUE(inSight(0));
  EXPECT_EQ(list->SelectedRows(), (std::vector<int>{0}));

  // The rows under a click and a shift-click, and under a drag, in the scrolled list.
  list->ScrollPosition(300);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(5, 1));
  EXPECT_EQ(list->SelectedRows(), (std::vector<int>{302, 303, 304, 305}));
  // The range's first row scrolled out of sight before the shift-click.
  list->ScrollPosition(600);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(3, 1));
  std::vector<int> range(603 - 302 + 1);
  std::iota(range.begin(), range.end(), 302);
  EXPECT_EQ(list->SelectedRows(), range);
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cellCentre(7, 0));
  QMouseEvent drag(QEvent::MouseMove, cellCentre(9, 0),
                   list->viewport()->mapToGlobal(cellCentre(9, 0)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &drag);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cellCentre(9, 0));
  EXPECT_EQ(list->SelectedRows(), (std::vector<int>{607, 608, 609}));

  // Smaller and larger again: the same first row in sight, the bar's end where the rows end,
  // and a step its owner gave the bar (a row at a time) kept.
  list->ScrollPosition(500);
  list->verticalScrollBar()->setSingleStep(kHeight);
  for (const int height : {250, 300}) {
    list->resize(400, height);
    QApplication::processEvents();
    EXPECT_EQ(list->ScrollPosition(), 500) << height;
    EXPECT_EQ(list->verticalScrollBar()->maximum(), kRows * kHeight - list->viewport()->height())
        << height;
    EXPECT_EQ(list->verticalScrollBar()->singleStep(), kHeight) << height;
  }
  EXPECT_EQ(list->RowFromXY(list->viewport()->x() + 5, list->viewport()->y() + 5), 500);
}

// ---- Keys, mouse and editing ----

TEST_F(ListBoxTest, keysReachKeyDownAsCharacterCodesAndAnsweringTrueStopsTheList) {
  for (int i = 0; i < 5; ++i) list->AddRow(QString::number(i));
  show();
  list->setFocus();
  list->ListIndex(0);
  QList<int> codes;
  bool consume = false;
  list->onKeyDown = [&](const QString& key) {
    codes.append(Platform::keyCode(key));
    return consume;
  };
  QTest::keyClick(list.get(), Qt::Key_Down);
  EXPECT_EQ(list->ListIndex(), 1);  // not consumed: the list moved down
  consume = true;
  QTest::keyClick(list.get(), Qt::Key_Down);
  EXPECT_EQ(list->ListIndex(), 1);
  QTest::keyClick(list.get(), Qt::Key_Return);
  QTest::keyClick(list.get(), Qt::Key_Tab);
  QTest::keyClick(list.get(), Qt::Key_Delete);
  QTest::keyClick(list.get(), Qt::Key_A);
  EXPECT_EQ(codes, (QList<int>{31, 31, 13, 9, 127, 'a'}));
}

TEST_F(ListBoxTest, aClaimedPressSkipsTheListsOwnHandlingAndItsReleaseComesAsMouseUp) {
  list->ColumnCount(2);
  for (int i = 0; i < 3; ++i) list->AddRow(QString::number(i));
  show();
  QList<QPoint> downs, ups;
  bool claim = true;
  list->onMouseDown = [&](int x, int y) {
    downs.append({x, y});
    return claim;
  };
  list->onMouseUp = [&](int x, int y) { ups.append({x, y}); };
  const QPoint press = cellCentre(1, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, press);
  const QPoint inList = list->viewport()->mapTo(list.get(), press);
  EXPECT_EQ(downs, QList<QPoint>{inList});
  EXPECT_EQ(ups, QList<QPoint>{inList});
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->RowFromXY(inList.x(), inList.y()), 1);

  claim = false;
  QList<QPair<int, int>> clicks;
  list->onCellClick = [&](int row, int column, int, int) {
    clicks.append({row, column});
    return false;
  };
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, press);
  EXPECT_EQ(ups.size(), 1);  // an unclaimed press has no MouseUp
  EXPECT_EQ(clicks, (QList<QPair<int, int>>{{1, 0}}));
  EXPECT_EQ(list->ListIndex(), 1);
  int doubles = 0;
  list->onDoubleClick = [&] { ++doubles; };
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, press);
  EXPECT_EQ(doubles, 1);

  // A context click asks for the menu, unless MouseDown claimed the press.
  int menus = 0;
  list->onConstructContextualMenu = [&](QMenu&, int, int) {
    ++menus;
    return false;
  };
  const auto contextClick = [&] {
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, press);
    QContextMenuEvent event(QContextMenuEvent::Mouse, press, list->viewport()->mapToGlobal(press));
    QApplication::sendEvent(list->viewport(), &event);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, press);
  };
  contextClick();
  EXPECT_EQ(menus, 1);
  list->onMouseDown = [&](int, int) { return list->IsContextualClick(); };
  contextClick();
  EXPECT_EQ(menus, 1);
}

TEST_F(ListBoxTest, editCellCommitsWithReturnRaisesCellActionAndCellKeyDownCanMoveTheEdit) {
  list->ColumnCount(3);
  for (int i = 0; i < 2; ++i)
    list->AddRow(
        QStringList{QStringLiteral("name"), QStringLiteral("1.00"), QStringLiteral("2.00")});
  show();
  QList<QPair<int, int>> actions;
  list->onCellAction = [&](int row, int column) { actions.append({row, column}); };
  list->onCellKeyDown = [&](int row, int column, const QString& key) {
    if (Platform::keyCode(key) != Platform::Keys::Tab) return false;
    list->EditCell(row, column + 1);
    return true;
  };
  list->EditCell(0, 1);
  ASSERT_NE(list->ActiveCell(), nullptr);
  EXPECT_EQ(list->ActiveCell()->text(), QStringLiteral("1.00"));
  list->ActiveCell()->selectAll();
  QTest::keyClicks(list->ActiveCell(), QStringLiteral("5"));
  QTest::keyClick(list->ActiveCell(), Qt::Key_Tab);  // the handler moves on to column 2
  EXPECT_EQ(list->Cell(0, 1), QStringLiteral("5"));
  EXPECT_EQ(list->EditingColumn(), 2);
  QTest::keyClick(list->ActiveCell(), Qt::Key_End);
  QTest::keyClicks(list->ActiveCell(), QStringLiteral("9"));
  QTest::keyClick(list->ActiveCell(), Qt::Key_Return);
  EXPECT_EQ(list->ActiveCell(), nullptr);
  EXPECT_EQ(list->Cell(0, 2), QStringLiteral("2.009"));
  EXPECT_EQ(actions, (QList<QPair<int, int>>{{0, 1}, {0, 2}}));

  // Escape gives up the edit: the text stays, no CellAction.
  list->EditCell(1, 1);
  QTest::keyClicks(list->ActiveCell(), QStringLiteral("77"));
  QTest::keyClick(list->ActiveCell(), Qt::Key_Escape);
  EXPECT_EQ(list->Cell(1, 1), QStringLiteral("1.00"));
  EXPECT_EQ(actions.size(), 2);

  // A text-field cell opens its editor on a click.
  list->CellType(1, 2, ListBox::TypeTextField);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
  ASSERT_NE(list->ActiveCell(), nullptr);
  EXPECT_EQ(list->EditingRow(), 1);
}

TEST_F(ListBoxTest, initialValueFillsHeadingsAndRows) {
  list->ColumnCount(3);
  list->InitialValue(QStringLiteral("Visible\tName\tFavorite\nx\tChecking\ty\n"));
  EXPECT_EQ(list->Heading(-1), QStringLiteral("Visible\tName\tFavorite"));
  ASSERT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->Cell(0, 1), QStringLiteral("Checking"));
}

}  // namespace

namespace {

// Values the list draws its rows from: each value a text, the row made afresh when read.
class TextSource : public Platform::ListCellSource {
 public:
  QStringList values;
  quint64 changes = 0;
  mutable int made = 0;
  void makeRow(int source, Platform::ListRow& out) const override {
    ++made;
    std::vector<Platform::ListCell>& cells = out.writableCells();
    cells.resize(2);
    cells[0].text = values[source];
    cells[1].text = values[source].toUpper();
    cells[1].tag = source;
  }
  QVariant rowTag(int source) const override { return QStringLiteral("tag ") + values[source]; }
  quint64 revision() const override { return changes; }
};

}  // namespace

TEST_F(ListBoxTest, rowsDrawnFromASourceReadItsValuesUntilACellIsWrittenOnce) {
  auto owned = std::make_unique<TextSource>();
  TextSource* source = owned.get();
  source->values = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
  list->ColumnCount(2);
  list->CellSource(std::move(owned));
  std::vector<Platform::ListRow> rows(3);
  for (int i = 0; i < 3; ++i) {
    rows[size_t(i)].source = i;
    rows[size_t(i)].fromSource = true;
  }
  list->AppendRows(std::move(rows));
  EXPECT_EQ(list->Cell(0, 1), QStringLiteral("B"));
  EXPECT_EQ(list->CellTag(2, 1).toInt(), 2);
  EXPECT_TRUE(list->RowFromSource(1));

  // A changed value shows once the source says so; references of two rows hold together.
  source->values[1] = QStringLiteral("z");
  ++source->changes;
  const QString& first = list->CellRef(0, 0);
  const QString& second = list->CellRef(1, 0);
  EXPECT_EQ(first + second, QStringLiteral("bz"));

  // The sort and the search read the drawn cells.
  list->SortedColumn(0);
  list->ColumnSortDirection(0, ListBox::SortAscending);
  list->Sort();
  EXPECT_EQ(list->Cell(0, 0) + list->Cell(1, 0) + list->Cell(2, 0), QStringLiteral("bcz"));

  // Writing one cell gives the row cells of its own: the others keep their drawn texts, and
  // later changes of the value no longer reach it.
  list->Cell(0, 0, QStringLiteral("own"));
  EXPECT_FALSE(list->RowFromSource(0));
  EXPECT_EQ(list->Cell(0, 1), QStringLiteral("B"));
  source->values[0] = QStringLiteral("gone");
  ++source->changes;
  EXPECT_EQ(list->Cell(0, 0), QStringLiteral("own"));
  EXPECT_EQ(list->Cell(0, 1), QStringLiteral("B"));
  EXPECT_TRUE(list->RowFromSource(1));

  // Every row's source read in one call: "own" has cells of its own now, "c" and "z" show
  // values 2 and 1, and a row added with cells has none.
  list->AddRow(QStringLiteral("added"));
  EXPECT_EQ(list->DrawnRowSources(), (std::vector<int>{-1, 2, 1, -1}));
  EXPECT_THROW(list->RowSource(4), Platform::OutOfBoundsException);
  list->RemoveRow(3);

  // Painting a long list makes only the rows in view.
  std::vector<Platform::ListRow> more(5000);
  for (int i = 0; i < 5000; ++i) {
    source->values.append(QString::number(i));
    more[size_t(i)].source = 3 + i;
    more[size_t(i)].fromSource = true;
  }
  list->AppendRows(std::move(more));
  show();
  source->made = 0;
  ++source->changes;
  list->viewport()->repaint();
  EXPECT_GT(source->made, 0);
  EXPECT_LT(source->made, 200);
}

TEST_F(ListBoxTest, rowsDrawnFromASourceTakeTheirTagFromItUntilTheyHoldTheirOwn) {
  auto owned = std::make_unique<TextSource>();
  TextSource* source = owned.get();
  source->values = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                    QStringLiteral("d")};
  list->ColumnCount(2);
  list->CellSource(std::move(owned));
  std::vector<Platform::ListRow> rows(4);
  for (int i = 0; i < 4; ++i) {
    rows[size_t(i)].source = i;
    rows[size_t(i)].fromSource = true;
  }
  rows[3].setTag(QStringLiteral("given"));  // a tag the fill gave the row itself
  list->AppendRows(std::move(rows));
  EXPECT_EQ(list->RowTag(0).toString(), QStringLiteral("tag a"));
  EXPECT_EQ(list->RowTagRef(1).toString(), QStringLiteral("tag b"));
  EXPECT_EQ(list->RowTag(3).toString(), QStringLiteral("given"));

  // A written tag, and the tag of a row whose cell is written, are the row's own from then on.
  list->RowTag(0, QStringLiteral("written"));
  list->Cell(1, 0, QStringLiteral("own"));
  list->Cell(3, 0, QStringLiteral("own too"));
  source->values = {QStringLiteral("w"), QStringLiteral("x"), QStringLiteral("y"),
                    QStringLiteral("z")};
  ++source->changes;
  EXPECT_EQ(list->RowTag(0).toString(), QStringLiteral("written"));
  EXPECT_EQ(list->RowTag(1).toString(), QStringLiteral("tag b"));
  EXPECT_EQ(list->RowTag(2).toString(), QStringLiteral("tag y"));
  EXPECT_EQ(list->RowTag(3).toString(), QStringLiteral("given"));

  // Rows a filter hides, and those it shows again, keep reading the same tags.
  list->FilterRows([&](const Platform::ListRow& row) {
    const QString tag = list->RowTagOf(row).toString();
    return tag != QLatin1String("written") && tag != QLatin1String("tag y");
  });
  ASSERT_EQ(list->HiddenRowCount(), 2);
  EXPECT_EQ(list->RowTagOf(list->HiddenRow(0)).toString(), QStringLiteral("written"));
  EXPECT_EQ(list->RowTagOf(list->HiddenRow(1)).toString(), QStringLiteral("tag y"));
  list->FilterRows([](const Platform::ListRow&) { return true; });
  QStringList tags;
  for (int r = 0; r < list->RowCount(); ++r) tags << list->RowTag(r).toString();
  EXPECT_EQ(tags, QStringList({"written", "tag b", "tag y", "given"}));
}

TEST_F(ListBoxTest, rowsDrawnFromASourceSortByTheirTextsWithoutCaseTiesInOrder) {
  // Column 0 holds the source's own texts, column 1 texts made afresh each time a cell is read:
  // more rows than the list keeps made cells for.
  auto owned = std::make_unique<TextSource>();
  const QStringList names = {"beta", "Alpha", "alpha", "", "Gamma", "BETA", "gamma", "b"};
  for (int i = 0; i < 120; ++i) owned->values << names[(i * 5) % names.size()];
  const QStringList values = owned->values;
  list->ColumnCount(2);
  list->CellSource(std::move(owned));
  std::vector<Platform::ListRow> rows(size_t(values.size()));
  for (int i = 0; i < values.size(); ++i) {
    rows[size_t(i)].source = i;
    rows[size_t(i)].fromSource = true;
  }
  list->AppendRows(std::move(rows));
  for (const int column : {0, 1}) {
    for (const int direction : {ListBox::SortAscending, ListBox::SortDescending}) {
      SCOPED_TRACE(
          QStringLiteral("column %1, direction %2").arg(column).arg(direction).toStdString());
      std::vector<int> before;
      for (int r = 0; r < list->RowCount(); ++r) before.push_back(list->RowSource(r));
      std::vector<int> expected = before;
      std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        const int c = values[a].compare(values[b], Qt::CaseInsensitive);
        return direction == ListBox::SortDescending ? c > 0 : c < 0;
      });
      list->SortedColumn(column);
      list->ColumnSortDirection(column, direction);
      list->Sort();
      std::vector<int> after;
      for (int r = 0; r < list->RowCount(); ++r) after.push_back(list->RowSource(r));
      EXPECT_EQ(after, expected);
    }
  }
}

TEST_F(ListBoxTest, rowsAppendedAsValuesAloneReadSortSelectAndChangeAsRowsWithRecordsDo) {
  // Lists of the same values, one filled with rows of their own records, one with the values
  // alone, one with the values in their own order; every step a user's list goes through reads
  // the same in each. More rows than the list keeps made cells or rows for, so each read is
  // made afresh.
  const int n = 300;
  ListBox& recorded = *list;
  ListBox plain, inOrder;
  plain.resize(400, 300);
  inOrder.resize(400, 300);
  const std::vector<ListBox*> boxes{&recorded, &plain, &inOrder};
  std::map<ListBox*, TextSource*> sources;
  std::vector<int> values(n);
  std::iota(values.begin(), values.end(), 0);
  for (ListBox* box : boxes) {
    auto owned = std::make_unique<TextSource>();
    for (int i = 0; i < n; ++i)
      owned->values << QStringLiteral("v%1").arg((i * 37) % n, 3, 10, QChar(u'0'));
    sources[box] = owned.get();
    box->ColumnCount(2);
    box->CellSource(std::move(owned));
  }
  std::vector<Platform::ListRow> rows(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    rows[size_t(i)].source = i;
    rows[size_t(i)].fromSource = true;
  }
  recorded.AppendRows(std::move(rows));
  plain.AppendSourceRows(std::move(values));
  inOrder.FillInOrder(n);

  const auto same = [&](const char* step) {
    SCOPED_TRACE(step);
    for (ListBox* drawn : {&plain, &inOrder}) {
      ListBox& p = *drawn;
      ASSERT_EQ(p.RowCount(), recorded.RowCount());
      EXPECT_EQ(p.RowSources(), recorded.RowSources());
      EXPECT_EQ(p.DrawnRowSources(), recorded.DrawnRowSources());
      EXPECT_EQ(p.SelectedRows(), recorded.SelectedRows());
      EXPECT_EQ(p.ListIndex(), recorded.ListIndex());
      QStringList a, b;
      for (int r = 0; r < recorded.RowCount(); ++r) {
        a << recorded.Cell(r, -1) + recorded.RowTag(r).toString() +
                 recorded.CellTag(r, 1).toString();
        b << p.Cell(r, -1) + p.RowTag(r).toString() + p.CellTag(r, 1).toString();
      }
      EXPECT_EQ(b, a);
      // Two rows' texts held at once stay each its own.
      if (recorded.RowCount() >= 2) {
        const QString& first = p.CellRef(0, 0);
        const QString& last = p.CellRef(p.RowCount() - 1, 0);
        EXPECT_EQ(first + last, recorded.Cell(0, 0) + recorded.Cell(recorded.RowCount() - 1, 0));
      }
    }
  };
  same("filled");
  EXPECT_TRUE(plain.RowFromSource(7));
  EXPECT_EQ(plain.RowSource(7), 7);
  EXPECT_THROW(plain.RowSource(n), Platform::OutOfBoundsException);
  EXPECT_THROW(inOrder.RowSource(n), Platform::OutOfBoundsException);

  for (ListBox* box : boxes) {
    box->RemoveRow(n - 1);
    Platform::ListRow again;
    again.source = 5;
    again.fromSource = true;
    box->ReplaceRow(5, std::move(again));
  }
  same("the last row taken out and a row put again over its own value");
  for (ListBox* box : boxes) {
    Platform::ListRow other;
    other.source = 7;
    other.fromSource = true;
    box->ReplaceRow(6, std::move(other));
    box->RemoveRow(2);
  }
  same("a row put over another's value and one taken out");

  for (ListBox* box : boxes) {
    box->RowSelectionType(ListBox::SelectionMultiple);
    box->ListIndex(120);
    box->SelectRows({3, 4, 5, 120, 296});
    box->SortedColumn(0);
    box->ColumnSortDirection(0, ListBox::SortDescending);
    box->Sort();
  }
  same("sorted with a selection");
  ASSERT_EQ(plain.SelectedRows().size(), 5u);

  for (ListBox* box : boxes) {
    box->RemoveRow(0);
    box->RemoveRow(150);
    Platform::ListRow fresh;
    fresh.source = 42;
    fresh.fromSource = true;
    box->ReplaceRow(10, std::move(fresh));
    sources[box]->values[42] = QStringLiteral("changed");
    ++sources[box]->changes;
  }
  same("rows taken out, one put again and a value changed");

  // A row that holds more than its value: every row keeps reading as before.
  for (ListBox* box : boxes) {
    box->Cell(20, 0, QStringLiteral("own"));
    box->RowTag(21, QStringLiteral("given"));
    box->AddRow(QStringLiteral("added"));
    box->ColumnSortDirection(0, ListBox::SortAscending);
    box->Sort();
  }
  same("a cell, a tag and a row of their own");

  // Emptied and filled again with values alone.
  for (ListBox* box : boxes) box->DeleteAllRows();
  std::vector<Platform::ListRow> again(2);
  again[0].source = 5;
  again[1].source = 6;
  again[0].fromSource = again[1].fromSource = true;
  recorded.AppendRows(std::move(again));
  plain.AppendSourceRows({5, 6});
  inOrder.AppendSourceRows({5, 6});
  same("filled again");
  for (ListBox* box : boxes) {
    box->FilterRows([box](const Platform::ListRow& row) {
      return box->RowTagOf(row).toString() != QLatin1String("tag changed") &&
             box->RowCell(row, 0)->text != QLatin1String("v185");
    });
  }
  same("filtered");
  EXPECT_EQ(plain.HiddenRowCount(), 1);
}

TEST_F(ListBoxTest, aWalkOverEveryRowsTagsReadsWhatEachRowHolds) {
  // Rows drawn from a source (tags "tag a", "tag b"; cell 1 tagged with the value's place), then
  // a row of its own with tags, one with a tag but no cells, one with no parts, and enough rows
  // of their own after them for the walk to read ahead past its end.
  auto owned = std::make_unique<TextSource>();
  owned->values = {QStringLiteral("a"), QStringLiteral("b")};
  list->ColumnCount(2);
  list->CellSource(std::move(owned));
  std::vector<Platform::ListRow> rows(2);
  for (int i = 0; i < 2; ++i) {
    rows[size_t(i)].source = i;
    rows[size_t(i)].fromSource = true;
  }
  list->AppendRows(std::move(rows));
  list->AddRow(QStringList{QStringLiteral("own"), QStringLiteral("x")});
  list->CellTag(2, 1, QStringLiteral("cell 2"));
  list->RowTag(2, qint64(2));
  list->AddRow(QString());
  list->RowTag(3, qint64(3));
  list->AddRow(QString());
  QStringList expected = {"0|tag a", "1|tag b", "cell 2|2", "|3", "|"};
  for (int r = 5; r < 40; ++r) {
    list->AddRow(QStringList{QString(), QString()});
    list->CellTag(r, 1, r * 10);
    list->RowTag(r, QStringLiteral("row %1").arg(r));
    expected << QStringLiteral("%1|row %2").arg(r * 10).arg(r);
  }

  QStringList walked;
  int next = 0;
  bool inOrder = true;
  list->EachRowTags(1, [&](int row, const QVariant& cellTag, const QVariant& rowTag) {
    inOrder = inOrder && row == next++;
    walked << cellTag.toString() + u'|' + rowTag.toString();
  });
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(walked, expected);
}

TEST_F(ListBoxTest, aFirstColumnThatRunsOverTakesTheRoomTheCellsAfterItLeaveEmpty) {
  list->HasHeader(false);
  list->ColumnCount(2);
  list->ColumnWidths(QStringLiteral("200,100"));
  list->ColumnAlignment(1, ListBox::AlignRight);
  const QString name = QStringLiteral("A name long enough to run past its own column");
  list->AddRow(name);
  list->AddRow(name);
  list->Cell(1, 1, QStringLiteral("1.00"));
  show();
  ASSERT_EQ(list->ColumnWidthActual(0), 200);
  ASSERT_EQ(list->ColumnWidthActual(1), 100);
  // Dark pixels of row `row` between x `from` and `to` in the viewport as drawn.
  const auto inked = [&](int row, int from, int to) {
    const QImage image = list->viewport()->grab().toImage();
    const int top = row * list->RowHeight();
    int count = 0;
    for (int y = top; y < top + list->RowHeight(); ++y)
      for (int x = from; x < to; ++x)
        if (qGray(image.pixel(x, y)) < 128) ++count;
    return count;
  };
  EXPECT_EQ(list->TextRoom(0, 0), 200);
  EXPECT_EQ(inked(0, 203, 290), 0) << "off unless set";

  list->FirstColumnRunsOver(true);
  QApplication::processEvents();
  // No text after it: the whole row; a right-aligned figure: up to where the figure's cell
  // needs its room.
  EXPECT_EQ(list->TextRoom(0, 0), 300);
  EXPECT_EQ(list->TextRoom(1, 0), 300 - list->CellWidthNeeded(1, 1));
  EXPECT_EQ(list->TextRoom(1, 1), 100);
  EXPECT_GT(inked(0, 203, 290), 0);
  EXPECT_GT(inked(1, 203, list->TextRoom(1, 0) - 4), 0);
  // The figure still shows: its own pixels are not painted over.
  const int figureLeft = 300 - list->CellWidthNeeded(1, 1) + 4;
  EXPECT_GT(inked(1, figureLeft, 300), 0);
  // The owner may give the first text the whole row: the figure then draws no text.
  list->onFirstColumnRoom = [](int, int, int rowWidth) { return rowWidth; };
  list->viewport()->update();
  QApplication::processEvents();
  EXPECT_EQ(list->TextRoom(1, 0), 300);
  EXPECT_EQ(list->TextRoom(1, 1), 0);
  EXPECT_EQ(list->TextRoom(0, 1), 100) << "an empty cell is run over, not covered";
  EXPECT_GT(inked(1, figureLeft, 296), 0) << "the name's text where the figure was";
  list->onFirstColumnRoom = [](int, int room, int) { return room; };
  EXPECT_EQ(list->TextRoom(1, 1), 100);
  // Columns wider than the list: the row's end is out of sight, and so would be a "…" there.
  const int sight = list->viewport()->width();
  list->ColumnWidths(QStringLiteral("200,%1").arg(2 * sight));
  QApplication::processEvents();
  ASSERT_GT(list->ColumnWidthActual(1), sight);
  list->onFirstColumnRoom = nullptr;
  EXPECT_EQ(list->TextRoom(0, 0), sight);
  EXPECT_EQ(list->TextRoom(1, 0), sight);
  list->onFirstColumnRoom = [](int, int, int rowWidth) { return rowWidth; };
  EXPECT_EQ(list->TextRoom(1, 0), sight);
  list->ColumnWidths(QStringLiteral("200,100"));
  list->onFirstColumnRoom = nullptr;
  // A text that begins at its cell's left edge (a category beside a budget's bar) leaves the
  // first column nothing of its cell, whatever blank follows it: the first cell is painted over
  // no part of that text.
  list->ColumnAlignment(1, ListBox::AlignLeft);
  QApplication::processEvents();
  EXPECT_EQ(list->TextRoom(1, 0), 200);
  EXPECT_EQ(list->TextRoom(0, 0), 300) << "an empty cell is still run over";
  EXPECT_GT(inked(1, 203, 203 + 10), 0) << "the left-aligned text where it begins";
  list->CellAlignment(1, 1, ListBox::AlignRight);
  EXPECT_EQ(list->TextRoom(1, 0), 300 - list->CellWidthNeeded(1, 1)) << "as its cell aligns it";
  list->ColumnAlignment(1, ListBox::AlignRight);
  list->CellAlignment(1, 1, ListBox::AlignDefault);
  list->FirstColumnRunsOver(false);
  QApplication::processEvents();
  EXPECT_EQ(inked(0, 203, 290), 0);
}
