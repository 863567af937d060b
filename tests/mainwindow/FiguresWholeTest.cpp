// What the running window shows of the generated data file at the default size, measured in
// the font in use: every sidebar name and balance and every register amount whole, the
// balance column in sight, the accounts page's cells while another window is in front, and
// the status bar's symbols drawn with real glyphs.
#include <QGlyphRun>
#include <QMenu>
#include <QScrollBar>
#include <QTextLayout>

#include "WindowLifeFixture.h"
#include "datagen/DataGenerator.h"
#include "mainwindow/pages/AccountsPage.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/ButtonResultWindow.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

class FiguresWholeTest : public WindowLifeTest {
 protected:
  MainWindow* openGenerated() {
    Bench::DataGeneratorOptions options;
    options.transactions = 1500;
    options.years = 2;
    options.attachments = 0;
    options.newFileSeed = true;
    generated = Bench::generateDataFile(tempPath(QStringLiteral("Generated.cwd")), options);
    EXPECT_FALSE(generated.path.isEmpty());
    app().InitialFilename = generated.path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(app().MainDatabase);
    QCoreApplication::processEvents();
    return w;
  }

  // The texts of the list's columns that do not show whole, as "row/column: text".
  static QStringList cut(const CustomListBox& list, const QList<int>& columns) {
    QStringList out;
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    for (int column : columns) {
      // The heading as the header draws it: elided to its room, bold, beside the sort arrow.
      QFont bold = list.listFont();
      bold.setBold(true);
      const bool sorted = list.SortedColumn() == column;
      const int room = list.ColumnWidthActual(column) - 8 - (sorted ? 12 : 0);
      const QString heading = list.Heading(column);
      if (!heading.isEmpty() &&
          QFontMetrics(bold).elidedText(heading, Qt::ElideRight, room) != heading)
        out << QStringLiteral("heading/%1: %2").arg(column).arg(heading);
      for (int row = 0; row < list.RowCount(); ++row)
        if (list.CellWidthNeeded(row, column, size) > list.ColumnWidthActual(column))
          out << QStringLiteral("%1/%2: %3").arg(row).arg(column).arg(list.CellRef(row, column));
    }
    return out;
  }
  // The columns' right edge against the room they have: nothing lies behind the right edge.
  static void allInSight(const CustomListBox& list) {
    int right = 0;
    for (int c = 0; c < list.ColumnCount(); ++c) right += list.ColumnWidthActual(c);
    EXPECT_LE(right, list.ColumnsAreaWidth());
    // The view drops a scroll bar whose range became empty at its next layout pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.horizontalScrollBar()->isVisible(); }, 5000))
        << "the columns need " << right << " of " << list.ColumnsAreaWidth();
  }

  Bench::GeneratedDataFile generated;
};

TEST(FitColumnWidths, keepsTheProportionsAndGivesWholeColumnsWhatTheyNeed) {
  const struct {
    const char* name;
    QList<int> designed, needed;
    int available;
    QList<int> widths;
  } cases[] = {
      {"room enough", {100, 50}, {0, 40}, 200, {100, 50}},
      {"the list's free room first", {100, 50}, {0, 80}, 200, {100, 80}},
      {"then the others", {100, 50}, {0, 80}, 170, {90, 80}},
      {"too wide: scaled together", {200, 100, 100}, {0, 0, 0}, 200, {100, 50, 50}},
      {"a whole column takes from the others", {100, 50}, {0, 80}, 150, {70, 80}},
      {"taken in proportion to what each spares", {100, 100, 50}, {0, 20, 90}, 250, {78, 82, 90}},
      {"no spare room: the needs win", {60, 40}, {80, 70}, 100, {80, 70}},
      {"a hidden column stays hidden", {100, 0, 50}, {0, 0, 60}, 150, {90, 0, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UI::FitColumnWidths(c.designed, c.needed, c.available), c.widths);
  }
}

TEST_F(FiguresWholeTest, theSidebarShowsEveryNameAndBalanceWholeAtTheDefaultSize) {
  MainWindow* w = openGenerated();
  CustomListBox* list = w->ShortcutsList;
  ASSERT_GT(list->RowCount(), 10);
  EXPECT_EQ(cut(*list, {0, 1}), QStringList());
  allInSight(*list);
  // The page area keeps the rest of the window.
  EXPECT_GT(list->width(), 220);
  EXPECT_EQ(w->MainPanel->x(), list->x() + list->width());
  EXPECT_EQ(w->MainPanel->x() + w->MainPanel->width(), w->centralWidget()->width());
  // The narrower navigation bar still holds every tab whole.
  for (Platform::RoundRectangle* tab : {w->NavOverviewRect, w->NavAccountsRect, w->NavRemindersRect,
                                        w->NavBudgetRect, w->NavReportsRect, w->NavInvoicesRect}) {
    SCOPED_TRACE(tab->objectName().toStdString());
    EXPECT_LE(tab->geometry().right(), w->NavigationRect->width());
    EXPECT_GE(tab->width(), 80);
  }
  // Every folder opened, with all its rows: still whole.
  for (int row = 0; row < list->RowCount(); ++row)
    if (list->RowIsFolder(row) && !list->Expanded(row)) list->Expanded(row, true);
  QCoreApplication::processEvents();
  EXPECT_EQ(cut(*list, {0, 1}), QStringList());
}

TEST_F(FiguresWholeTest, theRegisterShowsEveryAmountAndTheBalanceColumnWhole) {
  MainWindow* w = openGenerated();
  for (qint64 account :
       {generated.checking, generated.euroChecking, generated.creditCard, generated.mortgage}) {
    SCOPED_TRACE(account);
    w->SwitchPage(4, account, -1, false);
    QCoreApplication::processEvents();
    CustomListBox* list = w->findChild<RegisterListBox*>(QStringLiteral("RegisterList"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->RowCount(), 1);
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    EXPECT_EQ(cut(*list, {c.date, c.withdrawal, c.deposit, c.cleared, c.balance}), QStringList());
    allInSight(*list);
    // A narrower window keeps them whole and in sight as well.
    w->resize(w->width() - 120, w->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(cut(*list, {c.date, c.withdrawal, c.deposit, c.cleared, c.balance}), QStringList());
    allInSight(*list);
    w->resize(w->width() + 120, w->height());
    QCoreApplication::processEvents();
  }
}

TEST_F(FiguresWholeTest, theStatusBarsSymbolsHaveGlyphsInItsFont) {
  MainWindow* w = openGenerated();
  const QFont font = w->StatusBar1->font();
  for (const QString& symbol : {QStringLiteral("ⓘ"), QStringLiteral("✅"), QStringLiteral("📅")}) {
    SCOPED_TRACE(symbol.toStdString());
    QTextLayout layout(symbol, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs)
      for (quint32 glyph : run.glyphIndexes())
        EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();
  }
}

TEST_F(FiguresWholeTest, theAccountsPageKeepsItsCellsWhileAWindowOrMenuIsInFront) {
  MainWindow* w = openGenerated();
  w->SwitchPage(5, -1, -1, false);
  QCoreApplication::processEvents();
  CustomListBox* list = w->accountsPage()->AccountsList;
  ASSERT_GT(list->RowCount(), 10);
  list->ListIndex(-1);
  ASSERT_TRUE(w->isActiveWindow());
  const QImage active = list->viewport()->grab().toImage();
  auto texts = [list] {
    QStringList out;
    for (int row = 0; row < list->RowCount(); ++row)
      for (int c = 0; c < list->ColumnCount(); ++c) out << list->CellRef(row, c);
    return out;
  };
  const QStringList shown = texts();

  // A dialog over the window.
  int dialogs = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      ++dialogs;
      dialog->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      EXPECT_FALSE(w->isActiveWindow());
      QCoreApplication::processEvents();
      EXPECT_EQ(texts(), shown);
      EXPECT_TRUE(list->viewport()->grab().toImage() == active);
    });
    ButtonResultWindow dialog;
    UI::OpenWindow(&dialog, true, false, nullptr);
  }
  EXPECT_EQ(dialogs, 1);

  // A menu over it.
  QMenu menu(w);
  menu.addAction(QStringLiteral("Item"));
  menu.popup(list->mapToGlobal(QPoint(40, 40)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QCoreApplication::processEvents();
  EXPECT_EQ(texts(), shown);
  EXPECT_TRUE(list->viewport()->grab().toImage() == active);
  menu.close();
}

}  // namespace
