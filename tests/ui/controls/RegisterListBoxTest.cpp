// RegisterListBox on the widget: sorting through the list by the register's columns, and the
// text colours of its cells between the base colours, the owner's event and the selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "UiTestSupport.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/CellGraphics.h"
#include "ui/AmountFormat.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/WholeRowScroll.h"

namespace {

// The register's default layout: date, number, payee, withdrawal, deposit, category, tag,
// memo, balance, cleared.
class RegisterListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::ResetAllToDefaults();
    list = std::make_unique<RegisterListBox>();
    list->ColumnCount(10);
    list->UseRegisterColumnPreferences();
  }
  void TearDown() override { Preferences::ResetAllToDefaults(); }

  // withdrawal < 0, deposit > 0.
  int add(qint64 id, const QString& date, double amount, const QString& number = {},
          const QString& payee = {}) {
    const QString text = QString::number(std::abs(amount), 'f', 2);
    list->AddRow(QStringList{date, number, payee, amount < 0 ? "-" + text : QString(),
                             amount > 0 ? text : QString(), QStringLiteral("Food"), QString(),
                             QString(), QStringLiteral("100.00"), QString()});
    const int row = list->LastIndex();
    list->RowTag(row, id);
    list->CellTag(row, 0, date);
    list->CellTag(row, amount < 0 ? 3 : 4, amount);
    return row;
  }

  QList<qint64> ids() const {
    QList<qint64> out;
    for (int r = 0; r < list->RowCount(); ++r) out.append(list->RowTag(r).toLongLong());
    return out;
  }

  // The colour the list would draw a cell's text in.
  QColor textColour(int row, int column) {
    QImage image(80, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    Platform::CellGraphics g(painter, 80, 20, list->listFont(), QColor(1, 2, 3));
    list->Event_CellTextPaint(g, row, column, 0, 15);
    return g.ForeColor();
  }

  std::unique_ptr<RegisterListBox> list;
};

TEST_F(RegisterListBoxTest, sortsByDateDepositsFirstThenCheckNumbersThenIds) {
  add(5, "2024-05-03", -10, "1002");
  add(4, "2024-05-03", -10, "998");
  add(3, "2024-05-02", -10);
  add(9, "2024-05-03", 20);
  add(2, "2024-05-03", -10, "ATM");
  add(1, "2024-05-03", -10, "EFT");
  add(7, "2024-05-03", -10, "998");
  list->SortedColumn(0);
  list->ColumnSortDirection(0, Platform::ListBox::SortAscending);
  list->Sort();
  EXPECT_EQ(ids(), (QList<qint64>{3, 9, 1, 2, 4, 7, 5}));
  list->ColumnSortDirection(0, Platform::ListBox::SortDescending);
  list->Sort();
  EXPECT_EQ(ids(), (QList<qint64>{5, 7, 4, 2, 1, 9, 3}));
}

TEST_F(RegisterListBoxTest, sortsPayeesWithoutCaseAndLeavesOtherColumnsToTheList) {
  add(3, "2024-05-01", -1, {}, "acme");
  add(1, "2024-05-01", -1, {}, "ACME");
  add(2, "2024-05-01", -1, {}, "Bob");
  add(4, "2024-05-01", -1, {}, "");
  list->PressHeader(2);
  EXPECT_EQ(ids(), (QList<qint64>{4, 1, 3, 2}));

  // The balance column is no register column: the list's text order, ties kept in place.
  for (int r = 0; r < list->RowCount(); ++r) list->Cell(r, 8, QString::number(9 - r));
  list->onCompareRows = [](int, int, int, int&) -> bool {
    ADD_FAILURE() << "an owner cannot change the register's comparison";
    return false;
  };
  list->PressHeader(8);
  EXPECT_EQ(ids(), (QList<qint64>{2, 3, 1, 4}));
  list->PressHeader(2);
  EXPECT_EQ(ids(), (QList<qint64>{4, 1, 3, 2}));
}

TEST_F(RegisterListBoxTest, colourFollowsTheSignThenTheOwnerThenTheSelection) {
  const QColor debit = Preferences::ToQColor(Preferences::DebitColor);
  const QColor credit = Preferences::ToQColor(Preferences::CreditColor);
  const int withdrawalColumn = int(UI::GetWithdrawalColumn());
  const int balanceColumn = int(Preferences::BalanceColumnIndex());
  const int w = add(1, "2024-05-03", -12.5, "1001", "Acme");
  const int d = add(2, "2024-05-03", 40, "ATM", "Pay");
  list->Cell(w, balanceColumn, QStringLiteral("-12.50"));
  list->CellTag(d, 5, QStringLiteral("split"));

  const QColor text = QGuiApplication::palette().color(QPalette::Text);
  EXPECT_EQ(textColour(w, withdrawalColumn), debit);
  EXPECT_EQ(textColour(w, balanceColumn), debit);
  EXPECT_EQ(textColour(d, balanceColumn), credit);
  EXPECT_EQ(textColour(w, 1), debit);   // a check number takes its row's sign
  EXPECT_EQ(textColour(d, 1), text);    // "ATM" keeps the list's colour
  EXPECT_EQ(textColour(d, 5), credit);  // a split's category
  EXPECT_EQ(textColour(w, 5), text);    // the same cell without the tag
  EXPECT_EQ(textColour(w, 2), text);

  // The owner sees the amount colour and may change it; its answer does not stop the drawing.
  QColor seen;
  list->onCellTextPaint = [&](Platform::CellGraphics& g, int, int column, int, int) {
    seen = g.ForeColor();
    if (column == 2) g.ForeColor(Qt::magenta);
    return true;
  };
  EXPECT_EQ(textColour(w, withdrawalColumn), debit);
  EXPECT_EQ(seen, debit);
  EXPECT_EQ(textColour(w, 2), QColor(Qt::magenta));

  // A selected row's text takes the selection's text colour last.
  list->ListIndex(w);
  EXPECT_EQ(textColour(w, withdrawalColumn), list->GetHighlightTextColor2());
  EXPECT_EQ(textColour(d, withdrawalColumn + 1), credit);
}

TEST_F(RegisterListBoxTest, theDarkAppearanceTakesTheDarkAmountColours) {
  const int w = add(1, "2024-05-03", -12.5);
  const int d = add(2, "2024-05-03", 12.5);
  const QPalette saved = QGuiApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  QApplication::setPalette(dark);
  EXPECT_EQ(textColour(w, int(UI::GetWithdrawalColumn())),
            Preferences::ToQColor(Preferences::DebitColorDark));
  EXPECT_EQ(textColour(d, int(UI::GetDepositColumn())),
            Preferences::ToQColor(Preferences::CreditColorDark));
  QApplication::setPalette(saved);
  EXPECT_EQ(textColour(d, int(UI::GetDepositColumn())),
            Preferences::ToQColor(Preferences::CreditColor));
}

TEST_F(RegisterListBoxTest, switchedAmountColumnsMoveTheColouringAndTheSort) {
  Preferences::SwitchAmountColumns = true;
  list->UseRegisterColumnPreferences();
  EXPECT_EQ(list->Columns().withdrawal, 4);
  EXPECT_EQ(list->Columns().deposit, 3);
  EXPECT_EQ(list->Columns().date, 0);
  EXPECT_EQ(list->Columns().cleared, 9);
  EXPECT_EQ(list->Columns().memo, 7);
  list->AddRow(QStringList{"", "", "", "5.00", "-3.00"});
  EXPECT_EQ(textColour(0, 4), Preferences::ToQColor(Preferences::DebitColor));
  EXPECT_EQ(textColour(0, 3), Preferences::ToQColor(Preferences::CreditColor));
}

// The places a list of 20-point rows may stand at: whole rows only, the end rounded on to the
// next whole row, a place between rows moved down to the next.
TEST(WholeRowScrollTest, theBarStandsOnlyAtWholeRows) {
  const struct {
    int pixelMaximum, maximum;
  } ends[] = {{0, 0}, {-4, 0}, {1, 20}, {20, 20}, {21, 40}, {437, 440}};
  for (const auto& e : ends) EXPECT_EQ(WholeRowScroll::Maximum(e.pixelMaximum, 20), e.maximum);
  EXPECT_EQ(WholeRowScroll::Maximum(437, 0), 437);  // no row height known: left as it is
  const struct {
    int value, maximum, whole;
  } places[] = {{0, 440, 0},   {-3, 440, 0},    {1, 440, 20},    {20, 440, 20},
                {39, 440, 40}, {437, 440, 440}, {440, 440, 440}, {450, 440, 440}};
  for (const auto& p : places)
    EXPECT_EQ(WholeRowScroll::Value(p.value, 20, p.maximum), p.whole) << p.value;
}

// A register scrolled to its end, by the bar or by bringing its last row into view, shows its
// top row whole under the heading and its last row whole at the bottom, at heights that hold
// no whole number of rows.
TEST_F(RegisterListBoxTest, scrolledToTheEndTheTopRowIsNeverCutByTheHeading) {
  for (int i = 0; i < 60; ++i) add(i + 1, QStringLiteral("2024-03-01"), -i - 1.0);
  list->HasHeader(true);
  const int rh = list->RowHeight();
  for (const int height : {300, 301, 300 + rh / 2, 417}) {
    list->resize(600, height);
    list->show();
    QCoreApplication::processEvents();
    for (const bool byRow : {false, true}) {
      list->verticalScrollBar()->setValue(0);
      if (byRow)
        list->scrollTo(list->model()->index(list->RowCount() - 1, 0));
      else
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      QCoreApplication::processEvents();
      const QScrollBar& bar = *list->verticalScrollBar();
      EXPECT_EQ(bar.value() % rh, 0) << height << " " << byRow;
      const QModelIndex top = list->indexAt(QPoint(1, 0));
      ASSERT_TRUE(top.isValid());
      EXPECT_EQ(list->visualRect(top).top(), 0) << height << " " << byRow;
      const QRect last = list->visualRect(list->model()->index(list->RowCount() - 1, 0));
      EXPECT_LE(last.bottom(), list->viewport()->height() - 1) << height << " " << byRow;
    }
  }
}

// The view sets the bar's pixel end again at every layout: a sort that leaves the rows' count as
// it was leaves the bar as it was drawn, and rows added draw it again, each at a whole row.
TEST_F(RegisterListBoxTest, aLayoutThatKeepsTheRowsLeavesTheBarUndrawn) {
  for (int i = 0; i < 60; ++i)
    add(i + 1, QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), -i - 1.0);
  list->HasHeader(true);
  list->resize(600, 301);
  list->show();
  QCoreApplication::processEvents();
  QScrollBar& bar = *list->verticalScrollBar();
  UiTest::PaintCount paints(&bar);
  const int rh = list->RowHeight();
  const int end = bar.maximum();
  ASSERT_EQ(end % rh, 0);
  // Each sort's layout, and the paint it asks for, done before the next.
  const auto settle = [] {
    for (int turn = 0; turn < 3; ++turn) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  };
  list->PressHeader(2);
  settle();
  list->PressHeader(0);
  settle();
  EXPECT_EQ(bar.maximum(), end);
  EXPECT_EQ(paints.count, 0);
  for (int i = 0; i < 5; ++i) add(100 + i, QStringLiteral("2024-04-01"), -1.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 5000));
  EXPECT_EQ(bar.maximum(), end + 5 * rh);
}

// A held key's repeats act only where its first press was taken: a Return held down in the
// window that chose the file repeats into the register that shows after it. The window system
// sends the repeats as release and press pairs at one time, marked as repeats or not.
TEST(RegisterHeldKeysTest, aRepeatActsOnlyAfterTheListTookTheKeysFirstPress) {
  enum Step { Press, MarkedPair, UnmarkedPair, Release, FocusOut };
  const struct {
    const char* what;
    QList<Step> before;
    bool markedActs, unmarkedActs;  // a repeat's pair next, marked or not
  } cases[] = {
      {"held in another window", {}, false, false},
      {"held since its press here", {Press}, true, true},
      {"repeating here", {Press, MarkedPair, UnmarkedPair}, true, true},
      {"the focus went while held", {Press, FocusOut}, false, false},
      {"repeats from elsewhere, then a press here", {UnmarkedPair, MarkedPair, Press}, true, true},
  };
  const int key = Qt::Key_Return;
  for (const bool marked : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (marked ? " marked" : " unmarked"));
      RegisterKeys::HeldKeys keys;
      quint64 time = 1000;
      for (const Step step : c.before) {
        time += 40;
        if (step == Press) EXPECT_TRUE(keys.Press(key, false, time));
        if (step == MarkedPair || step == UnmarkedPair) {
          keys.Release(key, time);
          keys.Press(key, step == MarkedPair, time);
        }
        if (step == Release) keys.Release(key, time);
        if (step == FocusOut) keys.Forget();
      }
      time += 40;
      keys.Release(key, time);
      EXPECT_EQ(keys.Press(key, marked, time), marked ? c.markedActs : c.unmarkedActs);
      EXPECT_FALSE(keys.Press(Qt::Key_Down, true, time));  // another key is not held
    }
  }
  // Let go and pressed again later: a press of its own.
  RegisterKeys::HeldKeys keys;
  keys.Release(key, 900);
  EXPECT_TRUE(keys.Press(key, false, 1000));
  keys.Release(key, 1100);
  EXPECT_TRUE(keys.Press(key, false, 2000));
}

TEST_F(RegisterListBoxTest, aReturnRepeatingFromAnotherWindowOpensNoRowAndAFreshOneDoes) {
  add(1, QStringLiteral("2026-01-05"), -17.48);
  list->ListIndex(0);
  QStringList seen;
  list->onKeyDown = [&](const QString& key) {
    seen << key;
    return true;
  };
  list->show();
  quint64 time = 5000;
  auto send = [&](QEvent::Type type, bool autoRepeat) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    event.setTimestamp(time);
    QApplication::sendEvent(list.get(), &event);
  };
  // The repeats of a Return pressed in the chooser, marked or not, then its release.
  for (int i = 0; i < 4; ++i) {
    time += 40;
    send(QEvent::KeyRelease, i % 2 == 0);
    send(QEvent::KeyPress, i % 2 == 0);
  }
  time += 40;
  send(QEvent::KeyRelease, false);
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(list->ListIndex(), 0);
  // The user's own Return on the list.
  time += 500;
  send(QEvent::KeyPress, false);
  time += 80;
  send(QEvent::KeyRelease, false);
  EXPECT_EQ(seen.size(), 1);
}

}  // namespace
