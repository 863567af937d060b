// Add Invoice and Edit Invoice over the demo's main window under the window manager, over the
// owners a user opens them over (820×600, 1024×700, 1558×785 and maximized, those the screen
// holds), in French at the Larger text and in English at the normal one: a line short, with a
// long description or with a long product typed as a person types it (each cell, then Tab), the
// long description stored and opened by Edit, and typed after the user's own resize. The window
// grows by what its columns lack with every text and heading whole, as far as its owner allows,
// centred over it; every text whole where it had the room, else none cut beside blank; the width
// the user gave kept.
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "entities/invoices/InvoiceWindow.h"
#include "ui/FigureWidths.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace {

class InvoiceLinesWidthTest : public ColumnsRoomTest {};

int widestCell(const CustomListBox& grid, int col) {
  int widest = 0;
  for (int r = 0; r < grid.RowCount(); ++r)
    widest = std::max(widest, grid.CellWidthNeeded(r, col, int(grid.CustomTextSize)));
  return widest;
}

int wholeWidth(const CustomListBox& grid, int col) {
  return std::max(widestCell(grid, col), grid.HeadingWidthNeeded(col));
}

int columnsNeed(const CustomListBox& grid) {
  int need = 0;
  for (int col = 0; col < 5; ++col) need += wholeWidth(grid, col);
  return need;
}

// Each cell typed key by key, then Tab, as a person types a line from its first cell.
void typeLine(CustomListBox& grid, const QStringList& cells) {
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Return);
  for (const QString& cell : cells) {
    for (const QChar ch : cell) {
      QWidget* f = QApplication::focusWidget();
      if (ch.unicode() < 128)
        QTest::keyClick(f, ch.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  if (QLineEdit* open = grid.ActiveCell()) open->clearFocus();
}

// The figures whole, and no text or heading cut while the other text column keeps room beyond
// its widest text (its heading's first letter and "…" aside).
void expectNothingCutBesideBlank(const CustomListBox& grid) {
  for (const int col : {2, 3, 4}) EXPECT_GE(grid.ColumnWidthActual(col), widestCell(grid, col));
  for (int col = 0; col < 5; ++col) {
    if (grid.ColumnWidthActual(col) >= wholeWidth(grid, col)) continue;
    for (const int text : {0, 1})
      if (text != col)
        EXPECT_LE(grid.ColumnWidthActual(text),
                  std::max(widestCell(grid, text), UI::ShortHeadingWidth(grid, text)))
            << "column " << col << " cut beside blank in column " << text;
  }
}

TEST_F(InvoiceLinesWidthTest, theWindowTakesTheWidthItsLinesNeedWithinItsOwnerCentredOverIt) {
  const QLocale before;
  const auto restore = qScopeGuard([&] {
    QLocale::setDefault(before);
    Preferences::TextSize = 0;
  });
  MainWindow* main = openDemo(false);
  ASSERT_TRUE(main);
  const QRect area = main->screen()->availableGeometry();
  const qint64 payee =
      app().MainDatabase->SelectValue(QStringLiteral("SELECT MIN(ID) FROM Payees")).toLongLong();
  const struct {
    const char* name;
    int width, height;  // 0: maximized
  } owners[] = {
      {"820x600", 820, 600}, {"1024x700", 1024, 700}, {"1558x785", 1558, 785}, {"maximized", 0, 0}};
  const struct {
    const char* name;
    QLocale locale;
    qint64 textSize;
  } looks[] = {{"fr_FR-Larger", QLocale(QLocale::French, QLocale::France), 2},
               {"en_US-normal", QLocale(QLocale::English, QLocale::UnitedStates), 0}};
  const struct {
    const char* name;
    QStringList cells;
  } lines[] = {
      {"short", {"Frais", "Déplacement", "1", "64"}},
      {"long-description", {"Conseil", "Accompagnement du dossier de subvention", "2", "480"}},
      {"long-product", {"Restauration de reliures anciennes en cuir", "Tome", "1", "10"}},
  };
  for (const auto& o : owners) {
    if (o.width > area.width()) continue;
    if (o.width == 0)
      maximizeAndWait(main);
    else
      restoreAndSize(main, o.width, o.height + main->menuBar()->height());
    ASSERT_TRUE(WindowStack::sizeSettled(main));
    activate(main);
    const QRect owner = WindowStack::nativeFrame(main);
    for (const auto& look : looks) {
      QLocale::setDefault(look.locale);
      Preferences::TextSize = look.textSize;
      // Opens the window (`id`, -1 for a new one), runs `work` in it once it is shown and
      // framed, and cancels it.
      const auto open = [&](qint64 id, const std::function<void(InvoiceWindow&)>& work) {
        int opened = 0;
        Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          auto* inv = qobject_cast<InvoiceWindow*>(shown);
          if (!inv) return;
          ++opened;
          ASSERT_TRUE(QTest::qWaitForWindowExposed(inv));
          (void)WindowStack::settle();
          inv->activateWindow();
          (void)QTest::qWaitForWindowActive(inv);
          work(*inv);
          prompts->answerYes();
          inv->RecordButtonsContainer1->CancelButton()->click();
          if (inv->isVisible()) inv->close();
        });
        UI::OpenInvoiceWindow(id, main);
        EXPECT_EQ(opened, 1);
      };
      // The room it takes over its owner: the owner's frame within the free area, less its own.
      const auto room = [&](InvoiceWindow& inv) {
        return std::min(area.width(), owner.width()) -
               (WindowStack::nativeFrame(&inv).width() - inv.width());
      };
      const auto expectOverOwner = [&](InvoiceWindow& inv) {
        const QRect frame = WindowStack::nativeFrame(&inv);
        EXPECT_TRUE(area.contains(frame));
        EXPECT_LE(std::abs(frame.center().x() - owner.center().x()), 2)
            << frame.x() << "+" << frame.width() << " over " << owner.x() << "+" << owner.width();
      };
      for (const auto& l : lines) {
        SCOPED_TRACE(std::string(o.name) + " " + look.name + " " + l.name);
        int typedWidth = 0;
        open(-1, [&](InvoiceWindow& inv) {
          CustomListBox& grid = *inv.InvoiceList;
          const int opened = inv.width(), roomOpened = UI::ColumnsRoom(grid);
          typeLine(grid, l.cells);
          EXPECT_TRUE(UiTest::resizeSettled(&inv));
          (void)WindowStack::settle();
          const int wanted = opened + columnsNeed(grid) - roomOpened;
          EXPECT_EQ(inv.width(), std::max(opened, std::min(wanted, room(inv))))
              << "opened " << opened << ", wanted " << wanted << ", room " << room(inv);
          if (wanted <= room(inv)) {
            for (int col = 0; col < 5; ++col)
              EXPECT_GE(grid.ColumnWidthActual(col), wholeWidth(grid, col)) << "column " << col;
          } else {
            expectNothingCutBesideBlank(grid);
          }
          expectOverOwner(inv);
          typedWidth = inv.width();
          screenShot("CW_WINDOW_PICTURES", QStringLiteral("invoice-lines-%1-%2-%3")
                                               .arg(QLatin1String(o.name), QLatin1String(look.name),
                                                    QLatin1String(l.name)));
        });
        if (QLatin1String(l.name) != QLatin1String("long-description")) continue;

        // Stored, Edit opens it as wide as the typed line grew.
        const QString items = l.cells.join(QLatin1Char('\t')) + QStringLiteral("\t960\n");
        app().MainDatabase->SQLExecuteSafe(
            QStringLiteral("INSERT INTO Invoices (Name, Address, PayeeID, PayeeAddress, Number, "
                           "InvoiceDate, DueDate, Items, Amount) VALUES ('Atelier Seize', "
                           "'12 rue des Lilas', ?, '3 place de la Gare', '2027-001', "
                           "'2027-01-05', '2027-01-05', ?, 960)"),
            QVariantList{payee, items}, Data::CommitFlag::Yes);
        const qint64 id =
            app()
                .MainDatabase->SelectValue(QStringLiteral("SELECT MAX(ID) FROM Invoices"))
                .toLongLong();
        open(id, [&](InvoiceWindow& inv) {
          EXPECT_EQ(inv.width(), typedWidth);
          expectOverOwner(inv);
        });

        // The user's own width: kept while the line is typed, the columns giving way in it.
        open(-1, [&](InvoiceWindow& inv) {
          const int given =
              inv.width() - 20 >= inv.minimumWidth() ? inv.width() - 20 : inv.width() + 20;
          if (given + (WindowStack::nativeFrame(&inv).width() - inv.width()) > area.width())
            return;  // neither narrower nor wider by hand on this screen
          inv.resize(given, inv.height());
          ASSERT_TRUE(QTest::qWaitFor([&] { return inv.width() == given; }, 10000));
          (void)WindowStack::settle();
          typeLine(*inv.InvoiceList, l.cells);
          (void)WindowStack::settle();
          EXPECT_EQ(inv.width(), given);
          expectNothingCutBesideBlank(*inv.InvoiceList);
        });
      }
    }
  }
}

}  // namespace
