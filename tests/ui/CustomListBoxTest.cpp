// CustomListBox against the widget (offscreen): row backgrounds, selection and grid painting,
// the notifications raised from painting, the space bar on check boxes, type-ahead, the active
// state and the Edit menu relay.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include "ui/ListUtilities.h"
#include "ui/controls/CustomListBox.h"

namespace {

const QColor kRed(200, 0, 0), kBlue(0, 0, 200), kGrey(120, 120, 120), kGreen(0, 150, 0);

class CustomListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    other = new QLineEdit(window.get());
    list = new CustomListBox(window.get());
    layout->addWidget(other);
    layout->addWidget(list);
    window->resize(420, 360);
    list->DefaultRowHeight(30);
  }

  void addRows(const QStringList& texts, int columns = 1) {
    list->ColumnCount(columns);
    for (const QString& text : texts) {
      QStringList cells{text};
      for (int c = 1; c < columns; ++c) cells.append(QString());
      list->AddRow(cells);
    }
  }

  void show() {
    window->show();
    QApplication::processEvents();
  }

  QImage paint() {
    const QImage image = list->viewport()->grab().toImage();
    QApplication::processEvents();  // the notifications noticed while painting
    return image;
  }

  // A pixel near the right end of a cell, clear of its text.
  QColor cellColour(const QImage& image, int row, int column) const {
    const int x =
        list->header()->sectionViewportPosition(column) + list->header()->sectionSize(column) - 6;
    return image.pixelColor(x, row * list->RowHeight() + 4);
  }

  std::unique_ptr<QWidget> window;
  QLineEdit* other = nullptr;
  CustomListBox* list = nullptr;
};

TEST_F(CustomListBoxTest, theFirstPaintRaisesNothingAndLaterSizeChangesRaiseOnceAtTheNextPaint) {
  addRows({"a", "b"}, 2);
  list->ColumnWidths(QStringLiteral("100, *"));
  int resized = 0;
  QList<int> headerResized;
  list->onResized = [&] { ++resized; };
  list->onHeaderResized = [&](int column) { headerResized.append(column); };
  show();
  paint();
  EXPECT_EQ(resized, 0);
  EXPECT_TRUE(headerResized.isEmpty());

  window->resize(520, 360);
  QApplication::processEvents();
  paint();
  paint();
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(headerResized, QList<int>{1});  // the share column followed the width

  headerResized.clear();
  list->ColumnWidthExpression(0, QStringLiteral("140"));
  paint();
  EXPECT_EQ(headerResized, (QList<int>{0, 1}));
  EXPECT_EQ(list->mColumnWidths[0], 140);
}

TEST_F(CustomListBoxTest, rowsAlternateTheirBackgroundsAlsoBelowTheLastRow) {
  addRows({"a", "b", "c"});
  list->HasCustomBgColor = true;
  list->CustomBgColor = kRed;
  list->CustomBgColor2 = kBlue;
  show();
  const QImage image = paint();
  EXPECT_EQ(cellColour(image, 0, 0), kRed);
  EXPECT_EQ(cellColour(image, 1, 0), kBlue);
  EXPECT_EQ(cellColour(image, 2, 0), kRed);
  EXPECT_EQ(cellColour(image, 3, 0), kBlue);  // an empty slot
}

TEST_F(CustomListBoxTest, anInactiveListTakesTheInactiveBackgroundAfterLosingTheFocus) {
  addRows({"a", "b"});
  list->HasCustomInactiveBgColor = true;
  list->CustomBgColor = kRed;
  list->CustomBgColor2 = kBlue;
  list->CustomInactiveBgColor = kGrey;
  show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  list->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(list->mIsActive);
  QImage image = paint();
  EXPECT_EQ(cellColour(image, 0, 0), kRed);
  EXPECT_EQ(cellColour(image, 1, 0), kBlue);

  other->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(list->mIsActive);
  image = paint();
  EXPECT_EQ(cellColour(image, 0, 0), kGrey);
  EXPECT_EQ(cellColour(image, 1, 0), kGrey);

  // With IgnoreLostFocus the owner decides, and is told through Activated and Deactivated.
  list->IgnoreLostFocus = true;
  QStringList raised;
  list->onActivated = [&] { raised.append(QStringLiteral("on")); };
  list->onDeactivated = [&] { raised.append(QStringLiteral("off")); };
  list->setFocus();
  other->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(list->mIsActive);
  list->IsActive(false);
  list->IsActive(false);
  list->IsActive(true);
  EXPECT_EQ(raised, (QStringList{"off", "off", "on"}));
}

TEST_F(CustomListBoxTest, settingIsActiveWithoutIgnoreLostFocusDoesNothing) {
  int raised = 0;
  list->onActivated = [&] { ++raised; };
  list->IsActive(true);
  EXPECT_FALSE(list->IsActive());
  EXPECT_EQ(raised, 0);
}

TEST_F(CustomListBoxTest, aHierarchicalListHighlightsOnlyTheFirstColumnsTextUnlessFullRow) {
  list->Hierarchical(true);
  addRows({"Checking", "Savings"}, 2);
  list->ColumnWidths(QStringLiteral("200, *"));
  list->Cell(0, 1, QStringLiteral("12.00"));
  list->HasCustomBgColor = true;
  list->CustomBgColor = kRed;
  list->CustomBgColor2 = kRed;
  list->HasCustomTextColor = true;
  list->CustomTextColor = kGreen;
  list->ListIndex(0);
  show();
  const QColor highlight = list->GetHighlightColor2();
  QImage image = paint();
  // Column 0: the highlight behind the text only; column 1 keeps background and text colour.
  const int textLeft = 16 + 4;  // the indentation of a top-level row and the padding
  EXPECT_EQ(image.pixelColor(textLeft + 1, 4), highlight);
  EXPECT_EQ(cellColour(image, 0, 0), kRed);
  EXPECT_EQ(cellColour(image, 0, 1), kRed);
  bool greenText = false;
  for (int x = list->header()->sectionViewportPosition(1); x < image.width(); ++x)
    for (int y = 5; y < 25; ++y) greenText |= image.pixelColor(x, y) == kGreen;
  EXPECT_TRUE(greenText);

  list->HierarchicalFullRowHighlight = true;
  image = paint();
  EXPECT_EQ(cellColour(image, 0, 0), highlight);
  EXPECT_EQ(cellColour(image, 0, 1), highlight);
  EXPECT_EQ(cellColour(image, 1, 1), kRed);
}

TEST_F(CustomListBoxTest, gridLinesRunAlongEachCellsLastPixelColumnAndRow) {
  addRows({"a", "b"}, 2);
  list->ColumnWidths(QStringLiteral("100, *"));
  list->HasCustomVerticalGridLines = true;
  list->HasCustomHorizontalGridLines = true;
  list->CustomGridLineColor = kBlue;
  show();
  const QImage image = paint();
  EXPECT_EQ(image.pixelColor(99, 10), kBlue);
  EXPECT_NE(image.pixelColor(98, 10), kBlue);
  EXPECT_EQ(image.pixelColor(50, 29), kBlue);
  EXPECT_NE(image.pixelColor(50, 28), kBlue);
}

TEST_F(CustomListBoxTest, spaceTogglesTheFirstCheckBoxOfTheSelectedRowAndRaisesCellAction) {
  addRows({"a", "b"}, 4);
  list->ColumnType(1, Platform::ListBox::TypeCheckBox);
  list->ColumnType(3, Platform::ListBox::TypeCheckBox);
  QList<QPair<int, int>> actions;
  list->onCellAction = [&](int row, int column) { actions.append({row, column}); };
  show();
  list->setFocus();
  list->ListIndex(1);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_TRUE(list->CellCheck(1, 1));
  EXPECT_FALSE(list->CellCheck(1, 3));
  EXPECT_EQ(actions, (QList<QPair<int, int>>{{1, 1}}));
  EXPECT_TRUE(list->theSearchable.isEmpty());

  // An owner's KeyDown that answers true keeps the list from toggling.
  list->onKeyDown = [](const QString&) { return true; };
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_TRUE(list->CellCheck(1, 1));
  list->onKeyDown = nullptr;

  // With no row selected the space starts a type-ahead search for a blank.
  list->ListIndex(-1);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(list->theSearchable, QStringLiteral(" "));
  EXPECT_EQ(actions.size(), 1);
}

TEST_F(CustomListBoxTest, typingSearchesTheSortedColumnUntilTheTimerEndsTheBurst) {
  list->ColumnCount(2);
  for (const char* name : {"apple", "Banana", "bandana", "Band", "cherry"})
    list->AddRow(QStringList{QStringLiteral("x"), QLatin1String(name)});
  list->SortedColumn(1);
  show();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_B);
  ASSERT_TRUE(list->TimerSearch->isActive());
  EXPECT_TRUE(list->TimerSearch->isSingleShot());
  EXPECT_EQ(list->TimerSearch->interval(), 1250);
  const int timer = list->TimerSearch->timerId();
  QTest::keyClicks(list, QStringLiteral("an"));
  EXPECT_EQ(list->TimerSearch->timerId(), timer);  // later keys do not restart it
  EXPECT_EQ(list->ListIndex(), 1);                 // "Banana", case ignored
  QTest::keyClick(list, Qt::Key_D);
  EXPECT_EQ(list->ListIndex(), 2);  // "band": bandana comes first
  EXPECT_EQ(list->theSearchable, QStringLiteral("band"));

  // 1,300 ms after the first key a key starts a new search, with the timer's event handled by
  // then or not (the program busy meanwhile).
  QTest::qWait(1300);
  EXPECT_TRUE(list->theSearchable.isEmpty());
  QTest::keyClick(list, Qt::Key_C);
  EXPECT_EQ(list->ListIndex(), 4);
  QTest::keyClick(list, Qt::Key_B);
  QThread::msleep(1300);
  QTest::keyClick(list, Qt::Key_C);
  EXPECT_EQ(list->theSearchable, QStringLiteral("c"));
  EXPECT_EQ(list->ListIndex(), 4);
  // Within the burst the keys add up.
  list->TimerAction(list->TimerSearch);
  QTest::keyClick(list, Qt::Key_B);
  QTest::keyClick(list, Qt::Key_A);
  EXPECT_EQ(list->theSearchable, QStringLiteral("ba"));
  EXPECT_EQ(list->ListIndex(), 1);

  // No match leaves the selection; control keys are no search text.
  list->TimerAction(list->TimerSearch);
  EXPECT_FALSE(list->getAlpha(QStringLiteral("zz")));
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_FALSE(list->Event_KeyDown(QString(QChar(13))));
  EXPECT_TRUE(list->theSearchable.isEmpty());

  // Without a sorted column the row's text (first column first) is searched.
  list->SortedColumn(-1);
  EXPECT_TRUE(list->getAlpha(QStringLiteral("X\tB")));
  EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(CustomListBoxTest, editMenuCommandsAreRaisedAndReportedHandledWithoutAnOwnerHandler) {
  addRows({"a"});
  EXPECT_TRUE(list->HandleMenuCommand(QStringLiteral("EditCopy")));
  EXPECT_FALSE(list->HandleMenuCommand(QStringLiteral("FileOpen")));
  QStringList raised;
  list->onEditCopy = [&] { raised.append(QStringLiteral("copy")); };
  list->onEditSelectAll = [&] { raised.append(QStringLiteral("all")); };
  list->onEditPaste = [&] { raised.append(QStringLiteral("paste")); };
  list->onEditClear = [&] { raised.append(QStringLiteral("clear")); };
  EXPECT_TRUE(list->HandleMenuCommand(QStringLiteral("editclear")));
  show();
  list->setFocus();
  QTest::keySequence(list, QKeySequence::Copy);
  QTest::keySequence(list, QKeySequence::Paste);
  QTest::keySequence(list, QKeySequence::SelectAll);
  EXPECT_EQ(raised, (QStringList{"clear", "copy", "paste", "all"}));
}

TEST_F(CustomListBoxTest, openSetsTheHighlightColoursAndMeasuresAnAlwaysShownScrollBar) {
  addRows({"a"}, 3);
  list->ColumnWidths(QStringLiteral("50, *, 60"));
  list->AutoHideScrollbars(false);
  int opened = 0;
  list->onOpen = [&] { ++opened; };
  show();
  EXPECT_EQ(opened, 1);
  EXPECT_GT(list->mScrollbarSize, 0);
  EXPECT_EQ(list->ColumnCount(), 3);
  EXPECT_EQ(list->ColumnWidths(), QStringLiteral("50, *, 60"));
  EXPECT_EQ(list->CustomHighlightColor,
            QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));

  // In the dark appearance the highlight is the program's green.
  const QPalette saved = QGuiApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  QApplication::setPalette(dark);
  CustomListBox second;
  second.Open();
  EXPECT_EQ(second.CustomHighlightColor, QColor(0x9A, 0xC3, 0x2D));
  EXPECT_EQ(second.GetHighlightTextColor2(), QColor(Qt::white));  // inactive, dark
  QApplication::setPalette(saved);
}

TEST_F(CustomListBoxTest, theWheelReportsAScrollThatPaintingHasNotSeenYet) {
  for (int i = 0; i < 100; ++i) list->AddRow(QString::number(i));
  show();
  paint();
  int scrolled = 0;
  list->onScrolled = [&] { ++scrolled; };
  list->ScrollPosition(10);
  QWheelEvent wheel(QPointF(20, 20), list->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list->viewport(), &wheel);
  EXPECT_EQ(scrolled, 1);
  paint();
  EXPECT_EQ(scrolled, 2);  // the wheel scrolled on; the next paint notices that
}

TEST_F(CustomListBoxTest, theListCopyReadsHeadingsCheckBoxesAndSelectedRowsOfTheList) {
  list->ColumnCount(3);
  list->Heading(-1, QStringLiteral("Payee\tCleared\tAmount"));
  list->ColumnType(1, Platform::ListBox::TypeCheckBox);
  list->AddRow(QStringList{QStringLiteral("Acme"), QString(), QStringLiteral("-12.00")});
  list->AddRow(QStringList{QStringLiteral("Rent"), QString(), QStringLiteral("-800.00")});
  list->CellCheck(1, 1, true);
  EXPECT_EQ(UI::CopyToSpreadsheet(*list, false, true, 9),
            QStringLiteral("\"Payee\"\t\"Cleared\"\t\"Amount\"\n"
                           "\"Acme\"\t\t\"-12.00\"\n"
                           "\"Rent\"\t\"C\"\t\"-800.00\"\n"));
  list->ListIndex(1);
  list->HasHeader(false);
  EXPECT_EQ(UI::CopyToSpreadsheet(*list, true, true, 9),
            QStringLiteral("\"Rent\"\t\"C\"\t\"-800.00\"\n"));
}

// A folder that closes over the selected row takes the selection: the highlight never lands on
// the row that happens to follow (a blank row, the next folder's heading).
TEST_F(CustomListBoxTest, closingAFolderOverTheSelectionSelectsTheFolderAndNeverTheNextRow) {
  struct Case {
    int fold, selected, current;  // -1: none selected
    QStringList rowsAfter;
    int selectedAfter;
    int changes;  // Change raised: the selection moved once, or not at all
  };
  const QStringList bankShut{"Bank", "", "Cards", "  Visa"};
  const QStringList subShut{"Bank", "  Checking", "  Sub", "", "Cards", "  Visa"};
  const QStringList cardsShut{"Bank", "  Checking", "  Sub", "    leaf", "", "Cards"};
  const Case cases[] = {
      {0, 1, 1, bankShut, 0, 1},    // a child: its folder
      {0, 3, 3, bankShut, 0, 1},    // a grandchild: the folder closed, not the one inside it
      {2, 3, 3, subShut, 2, 1},     // an inner folder closed: that one
      {0, 0, 0, bankShut, 0, 0},    // the folder itself stays
      {0, 6, 6, bankShut, 3, 0},    // a row below moves up with its place
      {5, 1, 1, cardsShut, 1, 0},   // another folder closed: the selection stays
      {0, -1, 1, bankShut, -1, 0},  // only the current row hidden: nothing becomes selected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("fold %1, selected %2").arg(c.fold).arg(c.selected).toStdString());
    list->onChange = nullptr;
    list->DeleteAllRows();
    list->Hierarchical(true);
    list->onExpandRow = [&](int row) {
      const QString caption = list->Cell(row, 0).trimmed();
      if (caption == QLatin1String("Bank")) {
        list->AddRow(QStringLiteral("Checking"));
        list->AddFolder(QStringLiteral("Sub"));
        list->Expanded(list->LastIndex(), true);
      } else if (caption == QLatin1String("Sub")) {
        list->AddRow(QStringLiteral("leaf"));
      } else {
        list->AddRow(QStringLiteral("Visa"));
      }
    };
    list->AddFolder(QStringLiteral("Bank"));
    list->Expanded(0, true);
    list->AddRow(QString());
    list->AddFolder(QStringLiteral("Cards"));
    list->Expanded(list->LastIndex(), true);
    ASSERT_EQ(list->RowCount(), 7);
    show();
    list->ListIndex(c.current);
    if (c.selected < 0) list->ListIndex(-1);
    int changes = 0;
    list->onChange = [&] { ++changes; };
    list->Expanded(c.fold, false);
    QStringList rows;
    for (int row = 0; row < list->RowCount(); ++row)
      rows.append(QString(list->RowDepth(row) * 2, u' ') + list->Cell(row, 0));
    EXPECT_EQ(rows, c.rowsAfter);
    EXPECT_EQ(list->ListIndex(), c.selectedAfter);
    EXPECT_EQ(list->SelCount(), c.selectedAfter < 0 ? 0 : 1);
    EXPECT_EQ(changes, c.changes);
  }
}

}  // namespace
