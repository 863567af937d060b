// A new inline entry typed as a person types it in the demo's Checking register under the window
// manager, at the larger text, in the ways dates read: the whole date, Tab, a payee, Tab. The
// date reads whole in a column that holds its field; the payee keeps its column's width, and the
// list its sideways scroll, wherever the other columns have the date's room to give.
// CW_INLINE_SHOTS names a folder for pictures of the entry.
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "transactions/TransactionContainer.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"

namespace {

class InlineDateRoomTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::UseTransactionForm = formBefore;
    Preferences::TextSize = sizeBefore;
    QLocale::setDefault(localeBefore);
    ColumnsRoomTest::TearDown();
  }
  bool formBefore = Preferences::UseTransactionForm;
  int sizeBefore = int(Preferences::TextSize);
  QLocale localeBefore;
};

// The line edit shows its text from its first character to its last.
bool showsWhole(QLineEdit& edit) {
  edit.setCursorPosition(int(edit.text().size()));
  const QRect inside = edit.contentsRect();
  return edit.cursorPositionAt(QPoint(inside.left() + 3, edit.height() / 2)) == 0 &&
         edit.cursorPositionAt(QPoint(inside.right() - 1, edit.height() / 2)) == edit.text().size();
}

// The line edit, as it stands, shows the start of its text.
bool showsItsStart(QLineEdit& edit) {
  const QRect inside = edit.contentsRect();
  return edit.cursorPositionAt(QPoint(inside.left() + 3, edit.height() / 2)) == 0;
}

QList<int> columnWidths(const CustomListBox& list) {
  QList<int> out;
  for (int col = 0; col < list.ColumnCount(); ++col) out.append(list.ColumnWidthActual(col));
  return out;
}

int sum(const QList<int>& widths) {
  int total = 0;
  for (const int w : widths) total += w;
  return total;
}

// What a column gives down to before the list scrolls sideways: a figure's heading its first
// letter and "…" (never under its cells), a memo's or tags' heading its first letters.
int floorOf(const UI::ColumnRoom& r, int width) {
  switch (r.kind) {
    case UI::ColumnRoom::Whole:
      return r.shortHeading > 0 ? std::min(width, r.shortHeading) : width;
    case UI::ColumnRoom::Text:
      return std::min(width, std::max(r.narrowest > 0 ? r.narrowest : r.shortHeading, 1));
    case UI::ColumnRoom::Kept:
      break;
  }
  return width;
}

TEST_F(InlineDateRoomTest, aTypedEntrysDateReadsWholeAndThePayeeKeepsItsRoom) {
  Preferences::UseTransactionForm = false;
  Preferences::TextSize = 2;
  const struct {
    int width, height;
    const char* locale;
    const char* typed;
  } cases[] = {{1024, 700, "en_US", "12/28/2026"},
               {1366, 768, "en_US", "12/28/2026"},
               {1024, 700, "de_DE", "28.12.2026"},
               {1366, 768, "fr_FR", "28/12/2026"}};
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const auto& k : cases) {
    const std::string name =
        std::to_string(k.width) + "x" + std::to_string(k.height) + "-" + k.locale;
    SCOPED_TRACE(name);
    QLocale::setDefault(QLocale(QString::fromLatin1(k.locale)));
    MainWindow* w = openDemo(false);
    ASSERT_TRUE(w);
    restoreAndSize(w, k.width, k.height);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    clickSidebarRow(w, QStringLiteral("Checking"));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    CustomListBox& list = *w->registerPage()->RegisterList;
    const QList<int> plain = columnWidths(list);
    const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(list);
    ASSERT_EQ(rooms.size(), plain.size());
    const bool scrolled = list.horizontalScrollBar()->maximum() > 0;
    // The room the entry may take beside the payees and categories.
    int spare = std::max(0, list.viewport()->width() - sum(plain));
    for (int col = 0; col < plain.size(); ++col)
      if (col != c.date && col != c.number && col != c.payee && col != c.category)
        spare += plain[col] - floorOf(rooms[col], plain[col]);

    int opened = 0;
    QString dateShown;
    bool dateWhole = false, payeeFromStart = false;
    int dateField = 0, payeeField = 0;
    QList<int> open;
    int scrollMaximum = 0;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ++opened;
        auto* e = shown->findChild<TransactionContainer*>();
        ASSERT_TRUE(e);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !e->InitialFocusTimer->isActive(); }, 20000));
        CustomDateControl& date = *e->TransactionDate;
        if (!date.hasFocus()) QTest::mouseClick(&date, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return date.hasFocus(); }, 5000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(k.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        dateShown = date.text();
        dateWhole = showsWhole(*date.findChild<QLineEdit*>());
        dateField = date.width();
        // On through the # to the payee, typed, and Tab away from it.
        for (int step = 0; step < 4 && !e->PayeeCombo->isAncestorOf(QApplication::focusWidget()) &&
                           QApplication::focusWidget() != e->PayeeCombo;
             ++step)
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Riverside Grocery"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        payeeFromStart = showsItsStart(*e->PayeeCombo->lineEdit());
        payeeField = e->PayeeCombo->width();
        open = columnWidths(list);
        scrollMaximum = list.horizontalScrollBar()->maximum();
        screenShot("CW_INLINE_SHOTS",
                   QStringLiteral("typed-entry-%1").arg(QString::fromStdString(name)));
        e->RecordButtonsContainer1->CancelButton()->click();
      });
      QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    }
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(dateShown, QString::fromLatin1(k.typed));
    EXPECT_TRUE(dateWhole) << "shown in " << dateField;
    EXPECT_GE(open[c.date], dateField + 2);
    EXPECT_TRUE(payeeFromStart);
    EXPECT_GE(payeeField, open[c.payee] - 2);
    // The date's room from the columns beside the payee while they have it; the list scrolls
    // sideways only if it did.
    const int took = open[c.date] - plain[c.date] + open[c.number] - plain[c.number];
    if (spare >= took) {
      EXPECT_GE(open[c.payee], plain[c.payee]);
      EXPECT_GE(open[c.category], plain[c.category]);
    }
    if (!scrolled) EXPECT_EQ(scrollMaximum, 0);
    // Cancelled: the columns as they were.
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_EQ(columnWidths(list), plain);
    TearDown();
    SetUp();
    Preferences::UseTransactionForm = false;
    Preferences::TextSize = 2;
  }
}

}  // namespace
