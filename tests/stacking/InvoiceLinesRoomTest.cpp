// Add Invoice over a maximized main window under the window manager, three lines typed as a
// person types them (product, Tab, description, Tab, quantity, Tab, price, Tab; Add Line
// between), at de_DE Large and fr_FR Larger on the screen the test entry gives: no heading or text
// of the lines cut while a text column keeps room beyond its widest text, no row half under the
// heading, and the window wholly over its owner, centred on it.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "StackingFixture.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "entities/invoices/InvoiceWindow.h"
#include "ui/FigureWidths.h"
#include "ui/ItemWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace {

// Text size is a static preference that outlives the window, so it goes back to 0 here, which runs
// even when an ASSERT ended the test early.
class InvoiceLinesRoomTest : public StackingTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    StackingTest::TearDown();
  }
};

// Measured at the grid's own text size and without the heading; 0 for a grid with no rows.
int widestCell(const CustomListBox& grid, int col) {
  int widest = 0;
  for (int r = 0; r < grid.RowCount(); ++r)
    widest = std::max(widest, grid.CellWidthNeeded(r, col, int(grid.CustomTextSize)));
  return widest;
}

// Focus is looked up again for each character, as typing may move it to another widget. QTest's
// char overload takes ASCII alone, so "ä" goes as text with an unknown key.
void typeCell(const QString& text) {
  for (const QChar ch : text) {
    QWidget* f = QApplication::focusWidget();
    if (ch.unicode() < 128)
      QTest::keyClick(f, ch.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

TEST_F(InvoiceLinesRoomTest, threeTypedLinesReadWholeBesideTheirBlankAndTheWindowStandsOverItsOwner) {
  main->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  (void)WindowStack::settle();
  const struct {
    const char* state;
    const char* locale;
    qint64 textSize;
    QList<QStringList> lines;
  } cases[] = {
      {"de_DE-Large", "de_DE", 1,
       {{"Beratung", "Brandschutzbegehung Gerätehaus", "4", "85,25"},
        {"Material", "Feuerlöscher-Wartung", "6", "12,40"},
        {"Fahrt", "Anfahrt", "1", "30"}}},
      {"fr_FR-Larger", "fr_FR", 2,
       {{"Conseil", "Audit du site", "3", "125,50"},
        {"Formation", "Atelier d'une journée pour l'équipe", "2", "480"},
        {"Frais", "Déplacement", "1", "64,75"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Preferences::TextSize = c.textSize;
    // Without this, a width kept from the previous case could decide the size instead of the
    // lines.
    Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    int opened = 0;
    // Runs while the invoice window is open. An ASSERT in here leaves just this lambda, not the
    // test.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* inv = qobject_cast<InvoiceWindow*>(w);
      if (!inv) return;
      ++opened;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(inv));
      (void)WindowStack::settle();
      inv->activateWindow();
      (void)QTest::qWaitForWindowActive(inv);
      CustomListBox& grid = *inv->InvoiceList;
      grid.setFocus();
      QTest::keyClick(&grid, Qt::Key_Return);
      // Return has opened the first line, so Add Line is clicked before the second and third
      // alone.
      for (qsizetype i = 0; i < c.lines.size(); ++i) {
        if (i > 0) inv->btnAddLine->click();
        for (const QString& cell : c.lines[i]) typeCell(cell);
      }
      ASSERT_EQ(grid.RowCount(), 3);
      // A remainder means a row partly scrolled under the heading: at a row height of 24, 48
      // passes and 36 fails.
      EXPECT_EQ(grid.verticalScrollBar()->value() % grid.RowHeight(), 0)
          << grid.verticalScrollBar()->value();
      if (QLineEdit* open = grid.ActiveCell()) open->clearFocus();
      QCoreApplication::processEvents();
      // The figures must be whole whatever the text columns lose.
      for (const int col : {2, 3, 4}) EXPECT_GE(grid.ColumnWidthActual(col), widestCell(grid, col));
      // A column may be cut if no other text column has width to give. Say column 1 needs 300 and
      // gets 250: column 0, with its widest text 90 and short heading 40, may then be at most 90
      // wide.
      for (int col = 0; col < 5; ++col) {
        if (grid.ColumnWidthActual(col) >=
            std::max(widestCell(grid, col), grid.HeadingWidthNeeded(col)))
          continue;
        for (const int text : {0, 1})
          if (text != col)
            EXPECT_LE(grid.ColumnWidthActual(text),
                      std::max(widestCell(grid, text), UI::ShortHeadingWidth(grid, text)))
                << "column " << col << " cut beside blank in column " << text;
      }
      const QRect frame = WindowStack::nativeFrame(inv), owner = WindowStack::nativeFrame(main);
      EXPECT_TRUE(owner.contains(frame)) << frame.width() << "x" << frame.height() << " over "
                                         << owner.width() << "x" << owner.height();
      // QRect::center() rounds to whole pixels, so an odd difference in size puts the centres one
      // apart.
      const QPoint off = frame.center() - owner.center();
      EXPECT_LE(std::abs(off.x()), 1) << off.x();
      EXPECT_LE(std::abs(off.y()), 1) << off.y();
      shoot(inv, QString::fromLatin1(c.state));
      // The answer is set before the click, because a question Cancel raises would come up inside
      // that call.
      prompts->answerYes();
      inv->RecordButtonsContainer1->CancelButton()->click();
      if (inv->isVisible()) inv->close();
    });
    UI::OpenInvoiceWindow(-1, main);
    // Catches a handler that did not run for an invoice window, where none of its checks would
    // have counted.
    EXPECT_EQ(opened, 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
}

}  // namespace
