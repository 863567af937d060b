// The inline editor over a register scrolled sideways, under the window manager: a window shrunk
// by hand to 820×600, the register scrolled right, a new entry typed and Tabbed through as a
// person does it, then recorded.
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "data/CWDatabase.h"
#include "transactions/InvestmentContainer.h"
#include "transactions/TransactionContainer.h"
#include "ui/ButtonResultWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

class InlineSidewaysTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::UseTransactionForm = formBefore;
    ColumnsRoomTest::TearDown();
  }
  bool formBefore = Preferences::UseTransactionForm;
};

// The first-line fields and the columns they belong over.
std::vector<std::pair<QWidget*, int>> fieldsAndColumns(TransactionContainer& e,
                                                       const UI::RegisterColumns& c) {
  return {{e.TransactionDate, c.date},    {e.NumberField, c.number},  {e.PayeeCombo, c.payee},
          {e.DebitField, c.withdrawal},   {e.CreditField, c.deposit}, {e.CategoryCombo, c.category},
          {e.TagFieldContainer1, c.tags}, {e.MemoField, c.memo},      {e.BalanceLabel, c.balance}};
}

// Where each field stands against its column as the header shows it, in points; the cleared box
// stands 3 further in.
std::string misplaced(TransactionContainer& e, const UI::RegisterColumns& c,
                      const CustomListBox& list) {
  std::string out;
  const QHeaderView& header = *list.header();
  auto check = [&](QWidget* field, int column, int inset) {
    const int columnAt =
        list.viewport()->mapToGlobal(QPoint(header.sectionViewportPosition(column), 0)).x();
    const int fieldAt = field->mapToGlobal(QPoint(0, 0)).x();
    if (fieldAt != columnAt + inset)
      out += " field of column " + std::to_string(column) + " at " +
             std::to_string(fieldAt - columnAt);
  };
  for (const auto& [field, column] : fieldsAndColumns(e, c)) check(field, column, 2);
  check(e.ClearedBox, c.cleared, 5);
  return out;
}

// The column of the field holding the focus, -1 for none of them.
int focusedColumn(TransactionContainer& e, const UI::RegisterColumns& c) {
  auto pairs = fieldsAndColumns(e, c);
  pairs.push_back({e.ClearedBox, c.cleared});
  pairs.push_back({e.AccountPopup, c.payee});
  pairs.push_back({e.TSplitButton, c.category});
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    for (const auto& [field, column] : pairs)
      if (w == field) return column;
  return -1;
}

// A new entry in a register scrolled right: every field sits over its column, each field Tab
// reaches has its column in sight, and the entry is stored as typed.
TEST_F(InlineSidewaysTest, aNewEntryInARegisterScrolledSidewaysSitsOverItsColumnsAsTabMoves) {
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  restoreAndSize(w, 820, 600);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const qint64 checking = clickSidebarRow(w, QStringLiteral("Checking"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& list = *w->registerPage()->RegisterList;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  QScrollBar& sideways = *list.horizontalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sideways.maximum() > 0; }, 5000)) << widthsOf(list);
  // The user drags the scroll bar to its right end.
  sideways.triggerAction(QAbstractSlider::SliderToMaximum);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.ScrollPositionX() == sideways.maximum(); }, 5000));
  const int scrolledTo = list.ScrollPositionX();

  int opened = 0;
  std::string atOpen, afterScroll;
  std::vector<std::string> outOfSight, misplacedOnTab;
  std::vector<int> reached;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ++opened;
      auto* e = shown->findChild<TransactionContainer*>();
      ASSERT_TRUE(e);
      ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
      atOpen = misplaced(*e, c, list);
      screenShot("CW_INLINE_SHOTS", QStringLiteral("inline-open"));
      // The register scrolled while the editor is open: the fields follow.
      list.ScrollPositionX(scrolledTo / 2);
      QCoreApplication::processEvents();
      afterScroll = misplaced(*e, c, list);
      list.ScrollPositionX(scrolledTo);
      QCoreApplication::processEvents();
      for (int step = 0; step < 24; ++step) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_TRUE(now);
        if (now == e->RecordButtonsContainer1->RecordButton()) break;
        const int column = focusedColumn(*e, c);
        if (column >= 0) {
          reached.push_back(column);
          // (The field that had the focus when the register was scrolled away from it stays
          // where the scroll left it, as a spreadsheet's cell does.)
          const int left = list.header()->sectionViewportPosition(column);
          if (step > 0 &&
              (left < 0 || left + list.ColumnWidthActual(column) > list.viewport()->width()))
            outOfSight.push_back("column " + std::to_string(column) + " at " +
                                 std::to_string(left));
          const std::string wrong = misplaced(*e, c, list);
          if (!wrong.empty()) misplacedOnTab.push_back(wrong);
        }
        if (now == e->PayeeCombo || e->PayeeCombo->isAncestorOf(now))
          QTest::keyClicks(now, QStringLiteral("Zephyr Kiosk"));
        if (column == c.withdrawal) QTest::keyClicks(now, QStringLiteral("12.34"));
        if (column == c.cleared) screenShot("CW_INLINE_SHOTS", QStringLiteral("inline-cleared"));
        QTest::keyClick(now, Qt::Key_Tab);
        QCoreApplication::processEvents();
      }
      QTest::mouseClick(e->RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
    });
    w->registerPage()->NewTxButton->Push();
  }
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(atOpen, "");
  EXPECT_EQ(afterScroll, "");
  EXPECT_TRUE(outOfSight.empty()) << testing::PrintToString(outOfSight);
  EXPECT_TRUE(misplacedOnTab.empty()) << testing::PrintToString(misplacedOnTab);
  // Tab went through the first line in the columns' order, the last one among them.
  EXPECT_NE(std::find(reached.begin(), reached.end(), c.payee), reached.end());
  EXPECT_NE(std::find(reached.begin(), reached.end(), c.withdrawal), reached.end());
  EXPECT_NE(std::find(reached.begin(), reached.end(), c.cleared), reached.end());

  const qint64 id = app().LastAddedTransactionID;
  ASSERT_GT(id, 0);
  Data::RecordSetPtr rs = app().MainDatabase->SQLSelectSafe(
      QStringLiteral("SELECT t.AccountID, p.Name, t.Withdrawal, t.Deposit FROM Transactions t "
                     "LEFT JOIN Payees p ON p.ID = t.PayeeID WHERE t.ID = ?"),
      {id});
  ASSERT_FALSE(rs->AfterLastRow());
  EXPECT_EQ(rs->IdxField(1).Value().toLongLong(), checking);
  EXPECT_EQ(rs->IdxField(2).Value().toString(), QStringLiteral("Zephyr Kiosk"));
  EXPECT_DOUBLE_EQ(rs->IdxField(3).Value().toDouble(), 12.34);
  EXPECT_DOUBLE_EQ(rs->IdxField(4).Value().toDouble(), 0);
}

// Whether the line edit shows all of its text: with the cursor at the end, the first character
// still at its left edge and the last at its right.
bool showsWhole(QLineEdit& edit) {
  edit.setCursorPosition(int(edit.text().size()));
  const QRect inside = edit.contentsRect();
  return edit.cursorPositionAt(QPoint(inside.left() + 3, edit.height() / 2)) == 0 &&
         edit.cursorPositionAt(QPoint(inside.right() - 1, edit.height() / 2)) == edit.text().size();
}

// Whether the line edit, as it stands, shows the start of its text at its left edge.
bool showsItsStart(QLineEdit& edit) {
  const QRect inside = edit.contentsRect();
  return edit.cursorPositionAt(QPoint(inside.left() + 3, edit.height() / 2)) == 0;
}

// Types a whole date into a new entry's date field as a person does (all of it chosen, the keys,
// Tab away) once the entry has given its first focus.
void typeDateAndTab(EditorForm& entry, const QString& typed) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return !entry.InitialFocusTimer->isActive(); }, 20000));
  CustomDateControl& date = *entry.TransactionDate;
  if (!date.hasFocus()) QTest::mouseClick(&date, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return date.hasFocus(); }, 5000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), typed);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCoreApplication::processEvents();
}

// The register scrolled down by the wheel over its rows until it goes no further.
// Windows and locales a new entry's date is typed in: the locale's widest date, as a person
// types it.
struct WidestDateSize {
  int width, height;
  const char* locale;
  const char* typed;
};
constexpr WidestDateSize kWidestDateSizes[] = {{1024, 700, "en_US", "12/28/2026"},
                                               {820, 600, "de_DE", "28.12.2026"}};

// On from the entry's # with Tab as a person goes: a payee, a withdrawal, then Record.
void recordPayeeAndWithdrawal(TransactionContainer& e) {
  for (int step = 0; step < 12 && !e.DebitField->hasFocus(); ++step) {
    QWidget* now = QApplication::focusWidget();
    ASSERT_TRUE(now);
    if (now == e.PayeeCombo || e.PayeeCombo->isAncestorOf(now))
      QTest::keyClicks(now, QStringLiteral("Zephyr Kiosk"));
    QTest::keyClick(now, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8.50"));
  QTest::mouseClick(e.RecordButtonsContainer1->RecordButton(), Qt::LeftButton);
}

void wheelToTheEnd(CustomListBox& list) {
  QScrollBar& bar = *list.verticalScrollBar();
  const QPoint at = list.viewport()->rect().center();
  for (int turn = 0; turn < 400 && bar.value() < bar.maximum(); ++turn) {
    QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
  }
  QCoreApplication::processEvents();
}

// With the form off, Ctrl+N starts a new entry under the register's last row: the date typed as
// a person types it shows whole after Tab, in a date column that holds it whole, and the wheel
// brings the last row into sight just above the entry; recorded, the row shows its date whole.
TEST_F(InlineSidewaysTest, aNewEntryLeavesTheLastRowInSightAndShowsItsDateWhole) {
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const WidestDateSize& size : kWidestDateSizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name + " " + size.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(size.locale)));
    const QString typed = QString::fromLatin1(size.typed);
    restoreAndSize(w, size.width, size.height);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    clickSidebarRow(w, QStringLiteral("Checking"));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    CustomListBox& list = *w->registerPage()->RegisterList;
    const int rowsBefore = list.RowCount();
    ASSERT_GT(rowsBefore * list.RowHeight(), list.viewport()->height())
        << "a list longer than the view";
    // No entry open: the dates keep no room beyond the widest of them.
    const auto noWiderThanItsDates = [&] {
      return list.ColumnWidthActual(c.date) <= UI::WidestCellWidths(list, {c.date})[0];
    };
    EXPECT_TRUE(noWiderThanItsDates()) << list.ColumnWidthActual(c.date) << " before the entry";

    int opened = 0;
    QString shownAfterTab;
    bool dateWhole = false, lastRowInSight = false, lastRowAboveEntry = false;
    int dateColumnWidth = 0, dateFieldWidth = 0;
    std::string placeOfLastRow;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ++opened;
        auto* e = shown->findChild<TransactionContainer*>();
        ASSERT_TRUE(e);
        typeDateAndTab(*e, typed);
        CustomDateControl& date = *e->TransactionDate;
        shownAfterTab = date.text();
        dateWhole = showsWhole(*date.findChild<QLineEdit*>());
        dateColumnWidth = list.ColumnWidthActual(c.date);
        dateFieldWidth = date.width();

        wheelToTheEnd(list);
        const QRect last = list.visualRect(list.model()->index(list.RowCount() - 1, 0));
        lastRowInSight = list.viewport()->rect().contains(last.adjusted(0, 0, -1, -1));
        const int lastBottom = list.viewport()->mapToGlobal(last.bottomLeft()).y();
        const int entryTop = shown->mapToGlobal(QPoint(0, 0)).y();
        lastRowAboveEntry = lastBottom < entryTop;
        placeOfLastRow = "last row ends at " + std::to_string(lastBottom) + ", entry starts at " +
                         std::to_string(entryTop);
        screenShot("CW_INLINE_SHOTS",
                   QStringLiteral("new-entry-at-the-end-%1").arg(QString::fromStdString(name)));

        recordPayeeAndWithdrawal(*e);
      });
      QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    }
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(shownAfterTab, typed);
    EXPECT_TRUE(dateWhole) << "shown in " << dateFieldWidth;
    // The field within its column, which the number's field follows.
    EXPECT_GE(dateColumnWidth, dateFieldWidth + 2);
    EXPECT_TRUE(lastRowInSight);
    EXPECT_TRUE(lastRowAboveEntry) << placeOfLastRow;
    // Recorded: the room goes with the entry, and the new row reads its date whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.RowCount() == rowsBefore + 1; }, 10000));
    EXPECT_EQ(list.RowsRoomBelow(), 0);
    EXPECT_TRUE(whole(list, {c.date}));
    // The entry's room goes with it from the date column too.
    EXPECT_TRUE(QTest::qWaitFor(noWiderThanItsDates, 5000))
        << list.ColumnWidthActual(c.date) << " after the entry";
  }
}

// The register sorted by its date column as the user sorts it, by clicks on its heading:
// newest first or oldest first.
void sortByDate(CustomListBox& list, int dateColumn, bool newestFirst) {
  const int wanted = newestFirst ? -1 : 1;
  for (int click = 0; click < 3; ++click) {
    if (list.SortedColumn() == dateColumn && list.ColumnSortDirection(dateColumn) == wanted) return;
    QHeaderView& header = *list.header();
    const QPoint at(header.sectionViewportPosition(dateColumn) + header.sectionSize(dateColumn) / 2,
                    header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(list.ColumnSortDirection(dateColumn), wanted);
}

// With the form off, Ctrl+N opens the new entry with the rows beside it in sight at once, no
// wheel turned: under the last row, that row just above it; before the first row of a list
// sorted newest first, that row just below it. At each window size from 820×600 to maximized,
// en_US and de_DE, a long list, a short one and one between; then the entry recorded.
TEST_F(InlineSidewaysTest, aNewEntryOpensWithTheRowsBesideItInSight) {
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QSize screen = w->screen()->availableGeometry().size();
  struct State {
    int width, height;  // 0: maximized; larger than the screen: as large as it allows
    const char* locale;
    const char* typed;  // the locale's widest date, as a person types it
    const char* account;
    bool newestFirst;
  } states[] = {
      {820, 600, "en_US", "12/28/2026", "Checking", false},
      {820, 600, "de_DE", "28.12.2026", "Checking", true},
      {820, 600, "en_US", "12/28/2026", "Savings", false},
      {1024, 700, "de_DE", "28.12.2026", "Checking", false},
      {1024, 700, "en_US", "12/28/2026", "Checking", true},
      {1280, 800, "en_US", "12/28/2026", "Checking", false},
      {1280, 800, "de_DE", "28.12.2026", "Wallet", false},
      {0, 0, "de_DE", "28.12.2026", "Checking", false},
      {0, 0, "en_US", "12/28/2026", "Checking", true},
      {0, 0, "en_US", "12/28/2026", "Savings", true},
  };
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const State& state : states) {
    const std::string name =
        (state.width ? std::to_string(state.width) + "x" + std::to_string(state.height)
                     : "maximized on " + std::to_string(screen.width()) + "x" +
                           std::to_string(screen.height())) +
        " " + state.locale + " " + state.account + (state.newestFirst ? " newest first" : "");
    SCOPED_TRACE(name);
    QLocale::setDefault(QLocale(QString::fromLatin1(state.locale)));
    const QString typed = QString::fromLatin1(state.typed);
    if (state.width)
      restoreAndSize(w, state.width, state.height);
    else
      maximizeAndWait(w);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    clickSidebarRow(w, QString::fromLatin1(state.account));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    CustomListBox& list = *w->registerPage()->RegisterList;
    sortByDate(list, c.date, state.newestFirst);
    const int rowsBefore = list.RowCount();
    ASSERT_GT(rowsBefore, 0);

    int opened = 0;
    bool inSight = false, beside = false;
    std::string place;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ++opened;
        auto* e = shown->findChild<TransactionContainer*>();
        ASSERT_TRUE(e);
        typeDateAndTab(*e, typed);
        const QRect entry(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        const int row = state.newestFirst ? 0 : list.RowCount() - 1;
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        inSight = list.viewport()->rect().contains(rect.adjusted(0, 0, -1, -1));
        const QRect onScreen(list.viewport()->mapToGlobal(rect.topLeft()), rect.size());
        // Right beside it: the strip shares no more than its edge's line with the row.
        const int gap = state.newestFirst ? onScreen.top() - (entry.bottom() + 1)
                                          : entry.top() - (onScreen.bottom() + 1);
        beside = gap >= 0 && gap <= 2;
        place = "row " + std::to_string(row) + " from " + std::to_string(onScreen.top()) +
                " to " + std::to_string(onScreen.bottom()) + ", entry from " +
                std::to_string(entry.top()) + " to " + std::to_string(entry.bottom()) +
                ", scrolled " + std::to_string(list.verticalScrollBar()->value()) + " of " +
                std::to_string(list.verticalScrollBar()->maximum());
        screenShot("CW_INLINE_SHOTS",
                   QStringLiteral("new-entry-opens-%1").arg(QString::fromStdString(name)));
        recordPayeeAndWithdrawal(*e);
      });
      QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    }
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(inSight) << place;
    EXPECT_TRUE(beside) << place;
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.RowCount() == rowsBefore + 1; }, 10000));
    EXPECT_EQ(list.RowsRoomAbove() + list.RowsRoomBelow(), 0);
  }
  sortByDate(*w->registerPage()->RegisterList, c.date, false);
}

// An investment account's new entry, the date typed as a person types it and left with Tab: it
// reads whole in whichever host opens it. With the form off the entry opens in the list, its
// field within the register's date column; with the form on it opens in the form window.
TEST_F(InlineSidewaysTest, aNewInvestmentEntryShowsItsDateWholeWithTheFormOnOrOff) {
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const bool form : {false, true})
    for (const WidestDateSize& size : kWidestDateSizes) {
      const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
      SCOPED_TRACE(name + " " + size.locale + (form ? " form on" : " form off"));
      Preferences::UseTransactionForm = form;
      QLocale::setDefault(QLocale(QString::fromLatin1(size.locale)));
      const QString typed = QString::fromLatin1(size.typed);
      restoreAndSize(w, size.width, size.height);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      clickSidebarRow(w, QStringLiteral("Brokerage"));
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      CustomListBox& list = *w->registerPage()->RegisterList;

      int opened = 0;
      QString host, shownAfterTab;
      bool dateWhole = false;
      int dateColumnWidth = 0, dateFieldWidth = 0;
      {
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          ++opened;
          host = shown->objectName();
          auto* e = shown->findChild<InvestmentTransactionContainer*>();
          ASSERT_TRUE(e);
          typeDateAndTab(*e, typed);
          CustomDateControl& date = *e->TransactionDate;
          shownAfterTab = date.text();
          dateWhole = showsWhole(*date.findChild<QLineEdit*>());
          dateColumnWidth = list.ColumnWidthActual(c.date);
          dateFieldWidth = date.width();
          screenShot("CW_INLINE_SHOTS",
                     QStringLiteral("new-investment-entry-%1-%2")
                         .arg(QString::fromStdString(name), form ? "form" : "inline"));
          e->mChanged = false;
          shown->close();
        });
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
      }
      ASSERT_EQ(opened, 1);
      EXPECT_EQ(host, form ? QStringLiteral("InvestmentTransactionWindow")
                           : QStringLiteral("InlineInvestmentTransactionWindow"));
      EXPECT_EQ(shownAfterTab, typed);
      EXPECT_TRUE(dateWhole) << "shown in " << dateFieldWidth;
      // In the list the field stands within its column, which the next field follows.
      if (!form) {
        EXPECT_GE(dateColumnWidth, dateFieldWidth + 2);
      }
    }
}

// An investment's new entry on a small laptop's screen, with the form off, at the normal and
// the larger text: every action picked from its field's list reads whole in it, and every
// security and category reads whole where the list holds room that shows nothing for it and
// otherwise shows its start, never cut at its left (at the larger text "Buy" read "uy",
// "Contoso Pharma" "rma" and "Transfer:House" "House"); the list does not scroll sideways for
// them. Their columns give the room back as the entry closes.
TEST_F(InlineSidewaysTest, aNewInvestmentEntryShowsEveryActionSecurityAndCategoryWholeInItsField) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const int textSize : {0, 2}) {
    SCOPED_TRACE(testing::Message() << "text size " << textSize);
    Preferences::TextSize = textSize;
    Preferences::UseTransactionForm = false;
    MainWindow* w = openDemo(false);
    ASSERT_TRUE(w);
    restoreAndSize(w, 1024, 700);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    clickSidebarRow(w, QStringLiteral("Brokerage"));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    CustomListBox& list = *w->registerPage()->RegisterList;
    const QList<int> columns{c.number, c.payee, c.category};
    QList<int> before;
    for (const int column : columns) before << list.ColumnWidthActual(column);
    int opened = 0;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ++opened;
        auto* e = shown->findChild<InvestmentTransactionContainer*>();
        ASSERT_TRUE(e);
        const std::pair<CustomComboBox*, int> fields[] = {{e->ActionCombo, c.number},
                                                          {e->InvestmentCombo, c.payee},
                                                          {e->TransferCombo, c.category}};
        for (const auto& [combo, column] : fields) {
          ASSERT_GT(combo->count(), 1);
          for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QLineEdit& edit = *combo->lineEdit();
            if (combo == e->ActionCombo)
              EXPECT_TRUE(showsWhole(edit))
                  << combo->itemText(i).toStdString() << " in " << combo->width() << " of "
                  << list.ColumnWidthActual(column);
            else
              EXPECT_TRUE(showsItsStart(edit))
                  << combo->itemText(i).toStdString() << " in " << combo->width() << " of "
                  << list.ColumnWidthActual(column);
          }
          combo->setFocus(Qt::TabFocusReason);
          QCoreApplication::processEvents();
          screenShot("CW_INLINE_SHOTS", QStringLiteral("new-investment-entry-field-%1-%2")
                                            .arg(column)
                                            .arg(textSize));
        }
        e->mChanged = false;
        shown->close();
      });
      QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    }
    ASSERT_EQ(opened, 1);
    for (int k = 0; k < columns.size(); ++k)
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return list.ColumnWidthActual(columns[k]) == before[k]; }, 5000))
          << "column " << columns[k] << ": " << list.ColumnWidthActual(columns[k])
          << " after, " << before[k] << " before";
    TearDown();
    SetUp();
  }
}

// What a right-aligned figure's line edit holds beyond its whole text, its cursor at the end
// (negative: it is cut), in its text room (its frame, its text margins and the 2 points each
// side the line edit keeps): a figure cut by a few points at its left still has its first
// character at the edge, which showsWhole takes as whole.
int roomBeyondFigure(QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect room = edit.style()
                         ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                         .marginsRemoved(edit.textMargins());
  return room.width() - 2 * 2 - QFontMetrics(edit.font()).horizontalAdvance(edit.text()) - 1;
}
bool figureFits(QLineEdit& edit) { return roomBeyondFigure(edit) >= 0; }

// An investment's new entry with the form off in de_DE, a buy typed as a person types it (the
// date, Tab to the quantity, 10, Tab), at 1280x720, 1920x1200 and 1024x700, the normal and the
// larger text, with the securities' column dragged 100 wider or not: the quantity, the price and
// the total read whole in their fields (at 1280x720 the total "695,6000" read cut at its left),
// the list not scrolling sideways where it did not before, and a figure's heading that read
// whole before still whole while the securities and categories hold room beyond their least;
// closed, the figure columns are as before.
TEST_F(InlineSidewaysTest, aNewInvestmentEntryShowsItsQuantityPriceAndTotalWhole) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  const std::pair<int, int> sizes[] = {{1280, 720}, {1920, 1200}, {1024, 700}};
  for (const int textSize : {0, 2})
    for (const auto& [width, height] : sizes)
      for (const bool dragged : {false, true}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " text size " << textSize
                                        << (dragged ? ", securities dragged" : ""));
        Preferences::TextSize = textSize;
        Preferences::UseTransactionForm = false;
        MainWindow* w = openDemo(false);
        ASSERT_TRUE(w);
        restoreAndSize(w, width, height);
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        clickSidebarRow(w, QStringLiteral("Brokerage"));
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        CustomListBox& list = *w->registerPage()->RegisterList;
        // The columns are fitted again after a drag: they are measured once that is done.
        const auto settled = [&, last = QList<int>()]() mutable {
          QCoreApplication::processEvents();
          QList<int> now;
          for (int col = 0; col < list.ColumnCount(); ++col) now << list.ColumnWidthActual(col);
          const bool same = now == last;
          last = now;
          return same;
        };
        if (dragged) {
          list.header()->resizeSection(c.payee, list.ColumnWidthActual(c.payee) + 100);
          ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
        }
        const QList<int> figures{c.withdrawal, c.deposit, c.balance};
        QList<int> before;
        for (const int column : figures) before << list.ColumnWidthActual(column);
        QList<int> headingsWhole;
        for (const int column : figures)
          if (list.ColumnWidthActual(column) >= list.HeadingWidthNeeded(column))
            headingsWhole << column;
        const std::string widthsBefore = widthsOf(list);
        const bool scrolledBefore = list.horizontalScrollBar()->maximum() > 0;
        int opened = 0;
        QStringList cut, headingsCut;
        bool scrolledOpen = false, atLeast = false;
        std::string widthsOpen;
        {
          UI::ScopedModalHandler handler([&](QWidget* shown) {
            ++opened;
            auto* e = shown->findChild<InvestmentTransactionContainer*>();
            ASSERT_TRUE(e);
            typeDateAndTab(*e, QStringLiteral("20.01.2027"));
            for (int step = 0; step < 8 && !e->QuantityField->hasFocus(); ++step) {
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
              QCoreApplication::processEvents();
            }
            ASSERT_TRUE(e->QuantityField->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
            EXPECT_TRUE(e->TotalField->text().contains(QLatin1Char(',')))
                << e->TotalField->text().toStdString();
            for (QLineEdit* f : {static_cast<QLineEdit*>(e->QuantityField),
                                 static_cast<QLineEdit*>(e->PriceField),
                                 static_cast<QLineEdit*>(e->TotalField)})
              if (!showsWhole(*f) || !figureFits(*f))
                cut << QStringLiteral("\"%1\" in %2").arg(f->text()).arg(f->width());
            // The securities and categories show their start before a figure's heading is cut.
            const bool textsBeyondLeast =
                list.ColumnWidthActual(c.payee) > UI::PayeeLeastWidth(list, c.payee) &&
                list.ColumnWidthActual(c.category) > list.HeadingWidthNeeded(c.category);
            for (const int column : headingsWhole)
              if (textsBeyondLeast &&
                  list.ColumnWidthActual(column) < list.HeadingWidthNeeded(column))
                headingsCut << QString::number(column);
            // Scrolling sideways only where every column is at its least: the securities (the
            // user's drag or not) and categories at their first letters, every figure's heading
            // given way down to its cells or its field.
            atLeast = list.ColumnWidthActual(c.payee) <= UI::ShortHeadingWidth(list, c.payee, 3) &&
                      list.ColumnWidthActual(c.category) <= UI::ShortHeadingWidth(list, c.category, 3);
            const std::pair<int, QLineEdit*> fieldsOver[] = {{c.withdrawal, e->PriceField},
                                                             {c.deposit, e->QuantityField},
                                                             {c.balance, e->TotalField}};
            for (const auto& [column, field] : fieldsOver)
              atLeast =
                  atLeast &&
                  (list.ColumnWidthActual(column) < list.HeadingWidthNeeded(column) ||
                   list.ColumnWidthActual(column) <= UI::WidestCellWidths(list, {column})[0] ||
                   roomBeyondFigure(*field) <= 3);
            scrolledOpen = list.horizontalScrollBar()->maximum() > 0;
            widthsOpen = widthsOf(list) + " least " +
                         std::to_string(UI::ShortHeadingWidth(list, c.payee, 3)) + "/" +
                         std::to_string(UI::ShortHeadingWidth(list, c.category, 3));
            screenShot("CW_INLINE_SHOTS", QStringLiteral("investment-figures-%1-%2-%3")
                                              .arg(width)
                                              .arg(textSize)
                                              .arg(dragged ? "dragged" : "fresh"));
            e->mChanged = false;
            shown->close();
          });
          QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
        }
        ASSERT_EQ(opened, 1);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString() << "\n before"
                                   << widthsBefore << "\n open" << widthsOpen;
        EXPECT_TRUE(headingsCut.isEmpty())
            << "headings cut " << headingsCut.join(QStringLiteral(", ")).toStdString()
            << "\n before" << widthsBefore << "\n open" << widthsOpen;
        if (!scrolledBefore && !atLeast) {
          EXPECT_FALSE(scrolledOpen) << "\n before" << widthsBefore << "\n open" << widthsOpen;
        }
        for (int k = 0; k < figures.size(); ++k)
          EXPECT_TRUE(QTest::qWaitFor(
              [&] { return list.ColumnWidthActual(figures[k]) == before[k]; }, 5000))
              << "column " << figures[k] << ": " << list.ColumnWidthActual(figures[k])
              << " after, " << before[k] << " before";
        TearDown();
        SetUp();
      }
}

// The width a combo's field needs to show `text` whole: its frame and drop-down button (what it
// keeps beside its line edit's text room) and the text.
int comboNeeds(QComboBox& combo, const QString& text) {
  QLineEdit& edit = *combo.lineEdit();
  return combo.width() - edit.width() + edit.width() - roomBeyondFigure(edit) -
         QFontMetrics(edit.font()).horizontalAdvance(edit.text()) +
         QFontMetrics(edit.font()).horizontalAdvance(text);
}

// An investment's inline entry with the form off, as a new user meets it: Ctrl+N (a buy: the
// date typed, Tab on to the quantity, 10, Tab) or a double click on the brokerage's deposit of
// 4,632.10, in windows of 820x600, 1024x700, 1440x900 and 1600x1000 at the normal and the larger
// text. The action field is as wide as the action it shows (at 1024x700 larger it held
// "Reinvest dividend"'s ≈217 for "Buy", the list scrolling sideways, the date reading
// "0-01-2027"), its list dropping down wide enough for every action; the date and the total read
// whole (the edit's total read "632.1000"), and Tab to the total brings it whole into sight (it
// stayed cut at the register's right edge); and while a figure's heading that read whole without
// the entry is cut or the list scrolls sideways, the action column keeps no room beyond the
// shown action past its width without the entry.
TEST_F(InlineSidewaysTest, anInvestmentEntryAddedOrEditedReadsItsActionDateAndTotalWhole) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const std::pair<int, int> sizes[] = {{820, 600}, {1024, 700}, {1440, 900}, {1600, 1000}};
  for (const int textSize : {0, 2})
    for (const auto& [width, height] : sizes)
      for (const bool edit : {false, true}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " text size " << textSize
                                        << (edit ? ", edit" : ", add"));
        Preferences::TextSize = textSize;
        Preferences::UseTransactionForm = false;
        MainWindow* w = openDemo(false);
        ASSERT_TRUE(w);
        restoreAndSize(w, width, height);
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        clickSidebarRow(w, QStringLiteral("Brokerage"));
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        CustomListBox& list = *w->registerPage()->RegisterList;
        const QList<int> figures{c.withdrawal, c.deposit, c.balance, c.category};
        QList<int> headingsWhole;
        for (const int column : figures)
          if (list.ColumnWidthActual(column) >= list.HeadingWidthNeeded(column))
            headingsWhole << column;
        const bool scrolledBefore = list.horizontalScrollBar()->maximum() > 0;
        const std::string widthsBefore = widthsOf(list);
        const int actionBefore = list.ColumnWidthActual(c.number);
        // The columns are fitted again as the entry's fields take their room: measured once
        // that is done.
        const auto settled = [&, last = QList<int>()]() mutable {
          QCoreApplication::processEvents();
          QList<int> now;
          for (int col = 0; col < list.ColumnCount(); ++col) now << list.ColumnWidthActual(col);
          const bool same = now == last;
          last = now;
          return same;
        };
        int row = -1;
        for (int r = 0; r < list.RowCount() && row < 0; ++r)
          if (list.Cell(r, c.deposit).remove(QRegularExpression(QStringLiteral("\\D"))) ==
              QStringLiteral("463210"))
            row = r;
        if (edit) ASSERT_GE(row, 0) << "the deposit of 4,632.10";
        int opened = 0;
        QStringList cut;
        std::string widthsOpen;
        int actionColumn = 0, actionNeeds = 0, popupWidth = 0, widestAction = 0;
        bool roomWanted = false;
        {
          UI::ScopedModalHandler handler([&](QWidget* shown) {
            ++opened;
            auto* e = shown->findChild<InvestmentTransactionContainer*>();
            ASSERT_TRUE(e);
            ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
            if (!edit) {
              typeDateAndTab(*e, QStringLiteral("1/20/2027"));
              QLineEdit& date = *e->TransactionDate->findChild<QLineEdit*>();
              if (!showsWhole(date) || date.visibleRegion().boundingRect().width() < date.width())
                cut << QStringLiteral("date \"%1\" in %2").arg(date.text()).arg(date.width());
              for (int step = 0; step < 8 && !e->QuantityField->hasFocus(); ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
              }
              ASSERT_TRUE(e->QuantityField->hasFocus());
              QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
            for (QLineEdit* f : {static_cast<QLineEdit*>(e->TotalField),
                                 e->TransactionDate->findChild<QLineEdit*>(),
                                 e->ActionCombo->lineEdit()})
              if (!f->text().isEmpty() && (!showsWhole(*f) || roomBeyondFigure(*f) < 0))
                cut << QStringLiteral("\"%1\" in %2").arg(f->text()).arg(f->width());
            // Tab on to the total, as a person goes: the register shows it whole across.
            for (int step = 0; step < 12 && !e->TotalField->hasFocus(); ++step) {
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
              QCoreApplication::processEvents();
            }
            if (!e->TotalField->hasFocus()) {
              cut << QStringLiteral("Tab did not reach the total");
            } else {
              ASSERT_TRUE(QTest::qWaitFor(settled, 5000));
              const QRect total(e->TotalField->mapToGlobal(QPoint()), e->TotalField->size());
              const QRect room(list.viewport()->mapToGlobal(QPoint()), list.viewport()->size());
              if (total.left() < room.left() || total.right() > room.right())
                cut << QStringLiteral("total at %1..%2 beside the register's %3..%4")
                           .arg(total.left())
                           .arg(total.right())
                           .arg(room.left())
                           .arg(room.right());
            }
            const QString action = e->ActionCombo->currentText();
            actionColumn = list.ColumnWidthActual(c.number);
            actionNeeds = comboNeeds(*e->ActionCombo, action) + 2;
            for (const int column : headingsWhole)
              if (list.ColumnWidthActual(column) < list.HeadingWidthNeeded(column))
                roomWanted = true;
            if (!scrolledBefore && list.horizontalScrollBar()->maximum() > 0) roomWanted = true;
            widthsOpen = widthsOf(list) + " action \"" + action.toStdString() + "\"";
            screenShot("CW_INLINE_SHOTS", QStringLiteral("investment-%1-%2-%3")
                                              .arg(width)
                                              .arg(textSize)
                                              .arg(edit ? "edit" : "add"));
            // Its list drops down wide enough for every action.
            e->ActionCombo->showPopup();
            QCoreApplication::processEvents();
            const QFontMetrics metrics(e->ActionCombo->view()->font());
            for (int i = 0; i < e->ActionCombo->count(); ++i)
              widestAction =
                  std::max(widestAction, metrics.horizontalAdvance(e->ActionCombo->itemText(i)));
            popupWidth = e->ActionCombo->view()->viewport()->width();
            e->ActionCombo->hidePopup();
            e->mChanged = false;
            shown->close();
          });
          if (edit) {
            list.ListIndex(row);
            const QPoint at = list.visualRect(list.model()->index(row, c.memo)).center();
            QCursor::setPos(list.viewport()->mapToGlobal(at));
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
            ASSERT_TRUE(QTest::qWaitFor([&] { return opened > 0; }, 20000));
          } else {
            QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
          }
        }
        ASSERT_EQ(opened, 1);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString() << "\n before"
                                   << widthsBefore << "\n open" << widthsOpen;
        EXPECT_GE(popupWidth, widestAction);
        // The action column: the shown action whole, and no room beyond it past its width
        // without the entry while a heading is cut or the list scrolls for the entry.
        EXPECT_GE(actionColumn, actionNeeds) << widthsOpen;
        if (roomWanted) {
          EXPECT_LE(actionColumn, std::max(actionBefore, actionNeeds))
              << "\n before" << widthsBefore << "\n open" << widthsOpen;
        }
        TearDown();
        SetUp();
      }
}

// A double click on Checking's check 1017 with the form off, fr_FR, in windows of 1600x900 and
// 1024x700, at the normal and the larger text: its # field reads "1017" whole (it
// read "017", its first digit scrolled out beside a payee field with room to spare), and the
// payee field its payee.
TEST_F(InlineSidewaysTest, anEditedChecksNumberReadsWholeInItsField) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const std::pair<int, int> sizes[] = {{1600, 900}, {1024, 700}};
  for (const int textSize : {0, 2})
    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << " text size " << textSize);
      Preferences::TextSize = textSize;
      Preferences::UseTransactionForm = false;
      MainWindow* w = openDemo(false);
      ASSERT_TRUE(w);
      restoreAndSize(w, width, height);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      clickSidebarRow(w, QStringLiteral("Checking"));
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      CustomListBox& list = *w->registerPage()->RegisterList;
      int row = -1;
      for (int r = 0; r < list.RowCount() && row < 0; ++r)
        if (list.Cell(r, c.number) == QStringLiteral("1017")) row = r;
      ASSERT_GE(row, 0) << "check 1017";
      // (Where the rows cut the payee, its field may too.)
      const bool payeeShown =
          list.ColumnWidthActual(c.payee) >=
          list.TextWidthNeeded(list.Cell(row, c.payee), c.payee, size(list));
      int opened = 0;
      QString number, payee;
      bool numberWhole = false, payeeWhole = false;
      {
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          ++opened;
          auto* e = shown->findChild<TransactionContainer*>();
          ASSERT_TRUE(e);
          ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
          QCoreApplication::processEvents();
          number = e->NumberField->lineEdit()->text();
          numberWhole = showsWhole(*e->NumberField->lineEdit());
          payee = e->PayeeCombo->lineEdit()->text();
          payeeWhole = showsWhole(*e->PayeeCombo->lineEdit());
          screenShot("CW_INLINE_SHOTS",
                     QStringLiteral("check-1017-%1-%2").arg(width).arg(textSize));
          e->mChanged = false;
          shown->close();
        });
        list.ListIndex(row);
        const QPoint at = list.visualRect(list.model()->index(row, c.memo)).center();
        QCursor::setPos(list.viewport()->mapToGlobal(at));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened > 0; }, 20000));
      }
      EXPECT_EQ(number, QStringLiteral("1017"));
      EXPECT_TRUE(numberWhole) << widthsOf(list);
      if (payeeShown) {
        EXPECT_TRUE(payeeWhole) << payee.toStdString() << widthsOf(list);
      }
      TearDown();
      SetUp();
    }
}

// The entry's controls that are buttons, and the fields among its other controls.
struct EntryControls {
  std::vector<QWidget*> buttons, fields;
};
EntryControls entryControls(EditorForm& e) {
  EntryControls out;
  RecordButtonsContainer& bar = *e.RecordButtonsContainer1;
  out.buttons = {e.btnTransparent, e.HelpButton, bar.RecordButton(), bar.AddMoreButton(),
                 bar.CancelButton()};
  if (auto* t = qobject_cast<TransactionContainer*>(&e)) {
    out.buttons.push_back(t->TSplitButton);
    out.fields = {t->TransactionDate, t->NumberField,  t->PayeeCombo,
                  t->DebitField,      t->CreditField,  t->CategoryCombo,
                  t->MemoField,       t->AccountPopup, t->RateField};
  } else if (auto* i = qobject_cast<InvestmentTransactionContainer*>(&e)) {
    out.fields = {i->TransactionDate, i->ActionCombo,   i->InvestmentCombo, i->DividendField,
                  i->QuantityField,   i->TransferCombo, i->TotalField,      i->MemoField,
                  i->PriceField,      i->FeeField,      i->RateField,       i->AccountPopup};
  }
  return out;
}

// With the form off, Ctrl+N at each text size in windows of 820×600, 1024×700 and 1366×768, in
// an account's register and an investment's: every field draws in the register's font at its
// rows' size, no button stands over another control, and Tab to the split button scrolls the
// register sideways until it shows whole.
TEST_F(InlineSidewaysTest, aNewEntryAtEachTextSizeDrawsInTheListsFontWithNoButtonOverAField) {
  for (const int textSize : {0, 1, 2}) {
    Preferences::UseTransactionForm = false;
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    ASSERT_TRUE(w);
    for (const QSize size : {QSize(820, 600), QSize(1024, 700), QSize(1366, 768)})
      for (const char* account : {"Checking", "Brokerage"}) {
        const QString name = QStringLiteral("text-size-%1-%2x%3-%4")
                                 .arg(textSize)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(QString::fromLatin1(account));
        SCOPED_TRACE(name.toStdString());
        restoreAndSize(w, size.width(), size.height());
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        clickSidebarRow(w, QString::fromLatin1(account));
        ASSERT_TRUE(WindowStack::sizeSettled(w));
        CustomListBox& list = *w->registerPage()->RegisterList;
        int opened = 0;
        std::vector<std::string> notListFont, covered, splitCut;
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          ++opened;
          auto* e = shown->findChild<EditorForm*>();
          ASSERT_TRUE(e);
          ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
          QCoreApplication::processEvents();
          const EntryControls controls = entryControls(*e);
          const QFont rows = list.listFont();
          for (QWidget* field : controls.fields)
            if (field->font().family() != rows.family() ||
                field->font().pointSize() != int(list.CustomTextSize))
              notListFont.push_back(field->metaObject()->className() + std::string(" at ") +
                                    std::to_string(field->font().pointSize()));
          if (auto* t = qobject_cast<TransactionContainer*>(e);
              t && t->TagFieldContainer1->TagField()->TextSize != int(list.CustomTextSize))
            notListFont.push_back("tags at " +
                                  std::to_string(t->TagFieldContainer1->TagField()->TextSize));
          // Every control the entry shows, as it stands in the entry.
          std::vector<std::pair<QWidget*, QRect>> all;
          for (QWidget* k : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (k->isVisible() && k != e->RecordButtonsContainer1 && k->width() > 0)
              all.push_back({k, k->geometry()});
          for (QWidget* b : {e->RecordButtonsContainer1->RecordButton(),
                             e->RecordButtonsContainer1->AddMoreButton(),
                             e->RecordButtonsContainer1->CancelButton()})
            if (b->isVisible()) all.push_back({b, QRect(b->mapTo(e, QPoint()), b->size())});
          for (QWidget* b : controls.buttons) {
            if (!b->isVisible()) continue;
            const QRect at(b->mapTo(e, QPoint()), b->size());
            for (const auto& [other, place] : all)
              if (other != b && at.intersects(place))
                covered.push_back(b->metaObject()->className() + std::string(" over ") +
                                  other->metaObject()->className());
          }
          screenShot("CW_INLINE_SHOTS", name);
          if (auto* t = qobject_cast<TransactionContainer*>(e)) {
            // On from the category with Tab to the split button (after the tags), as a person
            // goes.
            t->CategoryCombo->setFocus(Qt::TabFocusReason);
            for (int step = 0; step < 4 && !t->TSplitButton->hasFocus(); ++step) {
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
              QCoreApplication::processEvents();
            }
            screenShot("CW_INLINE_SHOTS", name + QStringLiteral("-split"));
            if (!t->TSplitButton->hasFocus()) {
              splitCut.push_back("Tab did not reach the split button");
            } else {
              // Across: the strip stands in the room the list keeps beside its rows.
              const QRect split(t->TSplitButton->mapToGlobal(QPoint()), t->TSplitButton->size());
              const QRect room(list.viewport()->mapToGlobal(QPoint()), list.viewport()->size());
              if (split.left() < room.left() || split.right() > room.right())
                splitCut.push_back("split at " + testing::PrintToString(split) + " in " +
                                   testing::PrintToString(room));
            }
          }
          e->mChanged = false;
          shown->close();
        });
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(opened, 1);
        EXPECT_TRUE(notListFont.empty())
            << testing::PrintToString(notListFont) << " beside " << list.CustomTextSize;
        EXPECT_TRUE(covered.empty()) << testing::PrintToString(covered);
        EXPECT_TRUE(splitCut.empty()) << testing::PrintToString(splitCut);
      }
    TearDown();
    SetUp();
  }
}

}  // namespace


// Larger text in a 1024×700 window: Tab to the total scrolls the register sideways for it;
// Escape closes the entry and gives that scroll back, to where the list stood before.
TEST_F(InlineSidewaysTest, anInvestmentEntryClosedGivesBackTheSidewaysScrollItMade) {
  Preferences::TextSize = 2;
  Preferences::UseTransactionForm = false;
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  restoreAndSize(w, 1024, 700);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  clickSidebarRow(w, QStringLiteral("Brokerage"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& list = *w->registerPage()->RegisterList;
  const int before = list.ScrollPositionX();
  int opened = 0, whileOpen = -1;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ++opened;
      auto* e = shown->findChild<InvestmentTransactionContainer*>();
      ASSERT_TRUE(e);
      ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
      for (int step = 0; step < 12 && !e->TotalField->hasFocus(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
      }
      ASSERT_TRUE(e->TotalField->hasFocus());
      whileOpen = list.ScrollPositionX();
      screenShot("CW_INLINE_SHOTS", QStringLiteral("investment-sideways-open"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
  }
  ASSERT_EQ(opened, 1);
  QCoreApplication::processEvents();
  EXPECT_GT(whileOpen, before) << "Tab to the total scrolled the register for it";
  EXPECT_EQ(list.ScrollPositionX(), before);
  screenShot("CW_INLINE_SHOTS", QStringLiteral("investment-sideways-closed"));
}
