// The register's columns and sort as the user leaves them (kept across a quit and a new start),
// the work after a sort, and the search field typed into as a person types, on a real file.
#include <gtest/gtest.h>

#include <QLocale>
#include <functional>

#include "RegisterFixtures.h"
#include "data/preferences/Preferences.h"
#include "datagen/DataGenerator.h"
#include "mainwindow/register/RegisterColumns.h"
#include "platform/searchfield/SearchField.h"
#include "platform/timer/Timer.h"
#include "ui/AmountFormat.h"
#include "ui/FigureWidths.h"
#include "ui/InlineEditors.h"
#include "ui/register/RegisterFill.h"

namespace {

class RegisterColumnsTest : public RegisterTest::SmallRegisterFixture {
 protected:
  // The user drags the column's right edge until the column is `width` wide.
  void dragColumn(int column, int width) {
    list()->header()->resizeSection(column, width);
    list()->viewport()->repaint();
    QCoreApplication::processEvents();
  }
  std::vector<qint64> widths() const {
    return {Preferences::DateColumnWidth,   Preferences::NumberColumnWidth,
            Preferences::PayeeColumnWidth,  Preferences::CategoryColumnWidth,
            Preferences::TagColumnWidth,    Preferences::DebitColumnWidth,
            Preferences::CreditColumnWidth, Preferences::ClearedColumnWidth,
            Preferences::MemoColumnWidth,   Preferences::BalanceColumnWidth};
  }
  // Quit (the preferences written as the last window closes) and start again.
  void quitAndStart() {
    Preferences::SaveOptions();
    window.reset();
    Preferences::ResetAllToDefaults();
    Preferences::LoadOptions();
  }
  QString balance(int row) const {
    return list()->Cell(row, int(Preferences::BalanceColumnIndex()));
  }
};

// An inline editor over this window's register, as the transaction form lays one.
class OpenInlineEditor : public QWidget, public InlineEditor {
 public:
  explicit OpenInlineEditor(QWidget* window) : QWidget(window), mWindow(window) {}
  QWidget* GetParent() const override { return mWindow; }
  void SizeInlineWindow() override { ++laidOut; }
  int laidOut = 0;

 private:
  QWidget* mWindow;
};

TEST_F(RegisterColumnsTest, widthsTheUserDragsAreKeptAcrossAQuitAndAStart) {
  openRegister(501);
  auto* editor = new OpenInlineEditor(window.get());
  const int payee = int(Preferences::PayeeColumnIndex());
  dragColumn(payee, 200);
  EXPECT_EQ(Preferences::PayeeColumnWidth, 200);
  EXPECT_GE(editor->laidOut, 1);

  // With the amount columns switched, the left one is the deposit column.
  Preferences::SwitchAmountColumns = true;
  window->RefreshRegister();
  QCoreApplication::processEvents();
  const qint64 debit = Preferences::DebitColumnWidth;
  dragColumn(int(Preferences::AmountColumnIndex()), 95);
  EXPECT_EQ(Preferences::CreditColumnWidth, 95);
  EXPECT_EQ(Preferences::DebitColumnWidth, debit);

  // No single account or all accounts shown: nothing is stored, the editor is still re-laid.
  const std::vector<qint64> before = widths();
  window->SetCurrentAccountID(-1);
  const int laidOut = editor->laidOut;
  dragColumn(int(Preferences::MemoColumnIndex()), 250);
  EXPECT_EQ(widths(), before);
  EXPECT_GT(editor->laidOut, laidOut);
  delete editor;

  // The all-accounts register's account column has no width setting.
  openRegister(0);
  const std::vector<qint64> allBefore = widths();
  dragColumn(10, 160);
  EXPECT_EQ(widths(), allBefore);

  quitAndStart();
  EXPECT_EQ(Preferences::PayeeColumnWidth, 200);
  EXPECT_EQ(Preferences::CreditColumnWidth, 95);
  EXPECT_TRUE(Preferences::SwitchAmountColumns);
  openRegister(501);
  // The kept width, and a share of any room the window has beside the columns.
  EXPECT_GE(list()->ColumnWidthActual(payee), 200);
  EXPECT_EQ(list()->ColumnWidthActual(int(UI::GetDepositColumn())), 95);
  EXPECT_EQ(UI::GetDepositColumn(), Preferences::AmountColumnIndex());
}

TEST_F(RegisterColumnsTest, aWideWindowGivesItsSpareRoomToPayeeAndCategoryAndKeepsTheSettings) {
  openRegister(501);
  const qint64 payeeSetting = Preferences::PayeeColumnWidth;
  const qint64 categorySetting = Preferences::CategoryColumnWidth;
  const int payee = int(Preferences::PayeeColumnIndex());
  const int category = int(Preferences::CategoryColumnIndex());
  window->resize(1920, 1040);
  list()->viewport()->repaint();
  QCoreApplication::processEvents();
  list()->viewport()->repaint();
  QCoreApplication::processEvents();
  int used = 0;
  for (int c = 0; c < list()->header()->count(); ++c) used += list()->header()->sectionSize(c);
  // No room left over beside the columns; beyond what their texts need, the two columns share
  // it evenly: half each, a point apart for an odd room.
  EXPECT_GE(used, list()->viewport()->width() - 1);
  const std::vector<int> needs = UI::WidestCellWidths(*list(), {payee, category});
  const int payeeGain = list()->ColumnWidthActual(payee) - needs[0];
  const int categoryGain = list()->ColumnWidthActual(category) - needs[1];
  EXPECT_GT(payeeGain, 100);
  EXPECT_LE(std::abs(payeeGain - categoryGain), 1);
  // The settings keep what the user chose, so a smaller window gets its old widths back.
  EXPECT_EQ(Preferences::PayeeColumnWidth, payeeSetting);
  EXPECT_EQ(Preferences::CategoryColumnWidth, categorySetting);
}

TEST_F(RegisterColumnsTest, aHeaderClickKeepsTheSortAndTheBalancesFollowTheOrder) {
  openRegister(501);
  const int payee = int(Preferences::PayeeColumnIndex());
  const QString accountBalance =
      UI::FormatAmount(db->GetAccountBalance(501, false, QDate()), false, 2);
  // The refresh selected the row at today; start from no selection.
  list()->ListIndex(-1);
  ASSERT_EQ(list()->ListIndex(), -1);

  clickHeader(payee);
  EXPECT_EQ(Preferences::RegisterSortColumn, payee);
  EXPECT_FALSE(Preferences::RegisterSortDescending);
  EXPECT_EQ(list()->ListIndex(), -1) << "no row selected stays so";
  // Ascending: the newest end is the last row, and it carries the account's balance.
  EXPECT_EQ(balance(list()->RowCount() - 1), accountBalance);
  EXPECT_EQ(list()->Cell(list()->RowCount() - 1, payee), QStringLiteral("Grocer"));

  click(rowOf("3"));
  clickHeader(payee);
  EXPECT_TRUE(Preferences::RegisterSortDescending);
  EXPECT_EQ(list()->Cell(0, payee), QStringLiteral("Grocer"));
  EXPECT_EQ(balance(0), accountBalance);
  EXPECT_EQ(list()->RowTag(list()->ListIndex()).toString(), QStringLiteral("3"))
      << "the selected row stays selected where the sort moved it";
  EXPECT_TRUE(list()->hasFocus());

  // An open inline editor refuses the sort: order and settings stay.
  QStringList order;
  for (int r = 0; r < list()->RowCount(); ++r) order << list()->RowTag(r).toString();
  auto* editor = new OpenInlineEditor(window.get());
  clickHeader(int(Preferences::DateColumnIndex()));
  QStringList after;
  for (int r = 0; r < list()->RowCount(); ++r) after << list()->RowTag(r).toString();
  EXPECT_EQ(after, order);
  EXPECT_EQ(Preferences::RegisterSortColumn, payee);
  EXPECT_TRUE(Preferences::RegisterSortDescending);
  delete editor;

  // A new window's register, filled before it is first shown, keeps the sort.
  quitAndStart();
  openRegister(501);
  EXPECT_EQ(list()->SortedColumn(), payee);
  EXPECT_EQ(list()->ColumnSortDirection(payee), -1);
  EXPECT_EQ(list()->Cell(0, payee), QStringLiteral("Grocer"));
  EXPECT_EQ(balance(0), accountBalance);
}

// A header click draws the rows once they carry the balances of their new order: never, for a
// moment, the new order under the old order's balances. The status bar, saying what it said, is
// not drawn again.
TEST_F(RegisterColumnsTest, aHeaderClickDrawsItsRowsOnlyWithTheBalancesOfTheNewOrder) {
  openRegister(501);
  settle();
  const int payee = int(Preferences::PayeeColumnIndex());
  const QString firstBefore = balance(0);
  struct Paints : QObject {
    std::function<void()> rows;
    QObject* status = nullptr;
    int statusPaints = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint) o == status ? void(++statusPaints) : rows();
      return false;
    }
  } paints;
  QStringList drawn;  // the first row's payee and balance at each paint of the rows
  paints.rows = [&] { drawn << list()->Cell(0, payee) + QLatin1Char('/') + balance(0); };
  paints.status = window->StatusBar1;
  list()->viewport()->installEventFilter(&paints);
  window->StatusBar1->installEventFilter(&paints);
  const QString statusBefore = statusLeft();

  clickHeader(payee);
  settle();
  list()->viewport()->removeEventFilter(&paints);
  window->StatusBar1->removeEventFilter(&paints);
  // By payee the first row is one of the Employer's (a deposit of 5.00 or the 30.00 moved in);
  // by date it was the Grocer's withdrawal, so its balance is another.
  ASSERT_EQ(list()->Cell(0, payee), QStringLiteral("Employer"));
  ASSERT_NE(balance(0), firstBefore);
  ASSERT_FALSE(drawn.isEmpty());
  for (const QString& seen : drawn)
    EXPECT_EQ(seen, QStringLiteral("Employer/") + balance(0));
  EXPECT_EQ(statusLeft(), statusBefore);
  EXPECT_EQ(paints.statusPaints, 0);
}

TEST_F(RegisterColumnsTest, theRunningBalancesFollowTheRowsShownOnAGeneratedFile) {
  Bench::DataGeneratorOptions options;
  options.transactions = 3000;
  options.years = 2;
  const Bench::GeneratedDataFile file =
      Bench::generateDataFile(tempPath(QStringLiteral("Generated.cwd")), options);
  ASSERT_FALSE(file.path.isEmpty());
  db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(file.path);
  ASSERT_TRUE(db->Connect());
  app().MainDatabase = db;
  Platform::Clock::setNow(QDateTime(options.lastDay, QTime(9, 0)));
  Preferences::ShowFutureTransactions = 1;
  const int bc = int(Preferences::BalanceColumnIndex());
  const int wc = int(UI::GetWithdrawalColumn()), dc = int(UI::GetDepositColumn());
  for (const bool descending : {false, true}) {
    Preferences::RegisterSortDescending = descending;
    openRegister(file.checking);
    ASSERT_GT(list()->RowCount(), 100);
    int wrong = 0, projected = 0, blank = 0;
    for (int r = 0; r < list()->RowCount(); ++r)
      if (list()->Cell(r, int(Preferences::DateColumnIndex())).isEmpty() ||
          list()->CellTag(r, bc).toString().isEmpty())
        ++blank;
    EXPECT_EQ(blank, 0) << "every row shows its date and balance; descending " << descending;
    for (int r = 1; r < list()->RowCount(); ++r) {
      const int newer = descending ? r - 1 : r;
      const int older = descending ? r : r - 1;
      if (list()->RowTag(newer).toString().contains(QLatin1String("reminder;"))) {
        ++projected;
        continue;
      }
      // Each row's balance is the older row's plus its own amount.
      const double step =
          list()->CellTag(newer, bc).toDouble() - list()->CellTag(older, bc).toDouble();
      const double amount =
          list()->CellTag(newer, wc).toDouble() + list()->CellTag(newer, dc).toDouble();
      if (std::abs(step - amount) > 0.00005) ++wrong;
    }
    EXPECT_GT(projected, 0) << descending;
    EXPECT_EQ(wrong, 0) << descending;
  }
}

// ---- The search field ---------------------------------------------------------------------

class RegisterSearchTest : public RegisterColumnsTest {
 protected:
  Platform::SearchField* field() const { return window->registerPage()->sfRegister; }
  void type(const QString& text) {
    field()->setFocus();
    QTest::keyClicks(field(), text);
  }
  // Waits, as the user does, until the register shows that many rows.
  bool rowsBecome(int rows) {
    return QTest::qWaitFor([&] { return list()->RowCount() == rows; }, 20000);
  }
};

TEST_F(RegisterSearchTest, theSearchRunsHalfASecondAfterTheLastKeyIsReleased) {
  openRegister(501);
  ASSERT_EQ(list()->RowCount(), 5);
  type(QStringLiteral("g"));
  // Each key starts the half-second wait anew; until it has run out the rows stay.
  EXPECT_EQ(window->tmrSearch->RunMode(), 1);
  EXPECT_EQ(window->tmrSearch->Period(), 500);
  type(QStringLiteral("ro"));
  EXPECT_EQ(window->tmrSearch->RunMode(), 1);
  EXPECT_EQ(list()->RowCount(), 5);
  // The two Grocer rows.
  ASSERT_TRUE(rowsBecome(2)) << list()->RowCount();
  EXPECT_TRUE(field()->hasFocus());

  // A text change by the program starts nothing.
  field()->setText(QStringLiteral("refund"));
  EXPECT_EQ(window->tmrSearch->RunMode(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(list()->RowCount(), 2);
}

TEST_F(RegisterSearchTest, emptyingTheFieldBringsEveryRowBackAndLeavesTheFocusInIt) {
  const auto ways = {"clear button", "backspace", "blanks"};
  for (const char* way : ways) {
    Preferences::RegisterSortDescending = std::string(way) == "backspace";
    openRegister(501);
    type(QStringLiteral("ref"));
    ASSERT_TRUE(rowsBecome(2)) << list()->RowCount();
    if (std::string(way) == "clear button") {
      ASSERT_TRUE(field()->ClearButtonAction());
      field()->ClearButtonAction()->trigger();
    } else if (std::string(way) == "backspace") {
      for (int i = 0; i < 3; ++i) QTest::keyClick(field(), Qt::Key_Backspace);
    } else {
      field()->selectAll();
      type(QStringLiteral("   "));
    }
    ASSERT_TRUE(rowsBecome(5)) << list()->RowCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->registerPage()->mSetFocusSearch; }, 3000));
    // The newest end selected: the last row, or the first when sorting descends.
    EXPECT_EQ(list()->ListIndex(), Preferences::RegisterSortDescending ? 0 : 4) << way;
    EXPECT_EQ(list()->SelCount(), 1) << way;
    EXPECT_TRUE(field()->hasFocus()) << way;
    // The balances match the restored order.
    const int newest = Preferences::RegisterSortDescending ? 0 : 4;
    EXPECT_EQ(balance(newest),
              UI::FormatAmount(db->GetAccountBalance(501, false, QDate()), false, 2))
        << way;
  }
  // The request was used up: a later sort leaves the focus in the list.
  clickHeader(int(Preferences::PayeeColumnIndex()));
  EXPECT_TRUE(list()->hasFocus());
}

TEST_F(RegisterSearchTest, amountsAreFoundWithOrWithoutTheThousandsSeparator) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, Withdrawal, Memo) "
      "VALUES (6, 501, '2026-01-05', 601, 1234, ' television ')");
  const QLocale previous;
  struct Case {
    QLocale locale;
    const char* shown;
    const char* withSeparator;
  };
  const Case cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "-1,234.00", "1,234"},
                        {QLocale(QLocale::German, QLocale::Germany), "-1.234,00", "1.234"}};
  for (const Case& c : cases) {
    QLocale::setDefault(c.locale);
    window.reset();
    openRegister(501);
    ASSERT_EQ(list()->Cell(rowOf("6"), int(UI::GetWithdrawalColumn())).toStdString(), c.shown);
    for (const QString& text : {QStringLiteral("1234"), QString::fromLatin1(c.withSeparator),
                                QStringLiteral("  1234 "), QStringLiteral("television")}) {
      field()->selectAll();
      type(text);
      ASSERT_TRUE(rowsBecome(1)) << list()->RowCount();
      EXPECT_EQ(list()->RowTag(0).toString(), QStringLiteral("6")) << text.toStdString();
      field()->selectAll();
      type(QStringLiteral(" "));
      ASSERT_TRUE(rowsBecome(6)) << list()->RowCount();
    }
  }
  QLocale::setDefault(previous);
}

}  // namespace
