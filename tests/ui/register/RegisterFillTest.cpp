// The fill of a register list: layout, cells and tags, single-transaction refresh, balances
// over rows a search has hidden, and marking rows cleared.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <map>

#include "RegisterFixture.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/format/DateFormat.h"
#include "ui/AmountFormat.h"
#include "ui/ColumnMeasure.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/HideShowListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

using RegisterTest::RegisterFixture;

namespace {

class RegisterFillTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    Preferences::ResetAllToDefaults();
    c = UI::RegisterColumns::fromPreferences();
    list.ColumnCount(10);
    list.UseRegisterColumnPreferences();
    list.SortedColumn(c.date);
    list.ColumnSortDirection(c.date, 1);
  }
  qint64 fill(qint64 accountId, qint64 txId = -1, qint64 row = -1,
              UI::RegisterFillFlags flags = {}) {
    return UI::PopulateRegisterList(accountId, txId, row, list, QDate(), QDate(), flags);
  }
  void fillInto(CustomListBox& l) {
    UI::PopulateRegisterList(checking, -1, -1, l, QDate(), QDate(), {});
    UI::PopulateRegisterListBalances(checking, l, QDate());
  }
  // 2,400 transactions of the checking account over 300 days, withdrawals and deposits in turn;
  // memo and status are SQL over the row's number i.
  void addLongHistory(const QString& memo, const QString& status) {
    exec(QStringLiteral(
             "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
             "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
             "SELECT i + 1 FROM n WHERE i < 2400) SELECT %1, date('2024-01-01', '+' || (i % 300) "
             "|| ' days'), 700, %2, CASE WHEN i % 2 = 0 THEN (i % 97) * 1.37 END, CASE WHEN i % 2 "
             "= 1 THEN (i % 89) * 1.41 END, %3, %4 FROM n")
             .arg(checking)
             .arg(groceries)
             .arg(memo, status));
  }
  // A list with the register's columns in date order, filled as fillInto fills; drawn from
  // the model when one is given, else a list of cells.
  void fillByDate(RegisterListBox& l, Register::RegisterModel* model = nullptr) {
    if (model) l.Model = model;
    l.ColumnCount(10);
    l.UseRegisterColumnPreferences();
    l.SortedColumn(c.date);
    l.ColumnSortDirection(c.date, 1);
    fillInto(l);
  }
  // The list of cells and a list drawn from the model, filled alike in date order: the widest
  // cells of the columns in each, which must agree.
  std::array<std::vector<int>, 2> widestOfBoth(Register::RegisterModel& model,
                                               RegisterListBox& drawn,
                                               const std::vector<int>& columns) {
    drawn.Model = &model;
    drawn.ColumnCount(10);
    drawn.UseRegisterColumnPreferences();
    std::array<std::vector<int>, 2> widths;
    int k = 0;
    for (RegisterListBox* l : {&list, &drawn}) {
      l->SortedColumn(c.date);
      l->ColumnSortDirection(c.date, 1);
      fillInto(*l);
      EXPECT_GT(l->RowCount(), 2000);
      widths[size_t(k++)] = UI::WidestCellWidths(*l, columns);
    }
    EXPECT_TRUE(drawn.RowFromSource(0));
    EXPECT_EQ(widths[1], widths[0]);
    return widths;
  }
  int rowOf(qint64 id) const {
    for (int r = 0; r < list.RowCount(); ++r)
      if (list.RowTag(r).toString() == QString::number(id)) return r;
    return -1;
  }
  RegisterListBox list;
  UI::RegisterColumns c{};
};

TEST_F(RegisterFillTest, writesCellsAndTagsInTheListsOrder) {
  const qint64 a = tx(checking, QDate(2024, 3, 3), -25.00, groceries, 1);
  const qint64 b = tx(checking, QDate(2024, 3, 1), 1234.00, -1, 2);
  const qint64 s = tx(checking, QDate(2024, 3, 2), -10, -1, 0);
  split(s, groceries, -10);
  EXPECT_EQ(fill(checking), -1);
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.ColumnCount(), 10);
  EXPECT_EQ(list.Heading(c.date), Strings::kDate());
  EXPECT_EQ(list.Heading(c.cleared), QStringLiteral("C"));
  EXPECT_EQ(list.HeaderType(c.balance), 1);
  // Ascending by date: the oldest first.
  EXPECT_EQ(rowOf(b), 0);
  EXPECT_EQ(rowOf(s), 1);
  EXPECT_EQ(rowOf(a), 2);
  const int ra = rowOf(a);
  EXPECT_EQ(list.Cell(ra, c.withdrawal),
            UI::FormatAmount(Platform::Currency::fromDouble(-25), false, 2));
  EXPECT_DOUBLE_EQ(list.CellTag(ra, c.withdrawal).toDouble(), -25.0);
  EXPECT_TRUE(list.Cell(ra, c.deposit).isEmpty());
  EXPECT_EQ(list.CellTag(ra, c.deposit).toInt(), 0);
  EXPECT_EQ(list.CellTag(ra, c.date).toString(), QStringLiteral("2024-03-03"));
  EXPECT_EQ(list.CellType(ra, c.cleared), 2);
  EXPECT_TRUE(list.CellCheck(ra, c.cleared));
  EXPECT_EQ(list.CellTag(ra, c.cleared).toString(), QStringLiteral("C"));
  EXPECT_EQ(list.Cell(rowOf(b), c.cleared), QStringLiteral("R"));
  EXPECT_NE(list.CellType(rowOf(b), c.cleared), 2);
  EXPECT_EQ(list.CellTag(rowOf(s), c.category).toString(), QStringLiteral("split"));
  EXPECT_EQ(list.CellTag(rowOf(s), c.tags).toString(), QStringLiteral("split"));

  // The layout alone: no rows, result 0.
  UI::RegisterFillFlags layoutOnly;
  layoutOnly.layoutOnly = true;
  EXPECT_EQ(fill(checking, -1, -1, layoutOnly), 0);
  EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(RegisterFillTest, aRefillShowsDatesAsTheFormatAndLocaleThenRead) {
  const qint64 a = tx(checking, QDate(2024, 3, 4), -25.00, groceries, 0);
  const QLocale before;
  const auto restore = qScopeGuard([&] {
    Platform::setShortDateFormatOverride(std::nullopt);
    QLocale::setDefault(before);
  });
  // Each step refills and must show the date as formatted now, not as a fill before it did.
  struct Step {
    const char* locale;
    std::optional<QString> format;
  };
  const Step steps[] = {
      {"en_US", QStringLiteral("M/d/yyyy")},
      {"en_US", QStringLiteral("MM/dd/yyyy")},
      {"en_US", QStringLiteral("d MMM yyyy")},
      {"de_DE", QStringLiteral("d MMM yyyy")},
      {"de_DE", std::nullopt},
      {"en_GB", std::nullopt},
      {"en_US", QStringLiteral("M/d/yyyy")},
  };
  for (const Step& step : steps) {
    QLocale::setDefault(QLocale(QString::fromLatin1(step.locale)));
    Platform::setShortDateFormatOverride(step.format);
    fill(checking);
    ASSERT_GE(rowOf(a), 0);
    EXPECT_EQ(list.Cell(rowOf(a), c.date), UI::SafeShortDate(QDate(2024, 3, 4)))
        << step.locale << " " << step.format.value_or(QStringLiteral("(locale)")).toStdString();
  }
}

TEST_F(RegisterFillTest, aSingleTransactionIsRefreshedInPlaceAndItsRowReported) {
  const qint64 a = tx(checking, QDate(2024, 3, 1), -10, -1, 0);
  split(a, groceries, -10);
  tx(checking, QDate(2024, 3, 5), -20, groceries);
  fill(checking);
  const int row = rowOf(a);
  ASSERT_GE(row, 0);
  // No longer split: the split texts and tags go with the refresh.
  exec(QStringLiteral("DELETE FROM Splits"));
  exec(QStringLiteral("UPDATE Transactions SET CategoryID = %1, TransactionDate = '2024-03-09' "
                      "WHERE ID = %2")
           .arg(groceries)
           .arg(a));
  EXPECT_EQ(fill(checking, a, row), 1);  // after the sort it is the newest
  EXPECT_EQ(list.RowCount(), 2);
  const int now = rowOf(a);
  EXPECT_EQ(list.Cell(now, c.category), QStringLiteral("Groceries"));
  EXPECT_FALSE(list.CellTag(now, c.category).isValid() &&
               list.CellTag(now, c.category).toString() == QLatin1String("split"));
  // A new transaction's rows are added.
  const qint64 b = tx(checking, QDate(2024, 3, 2), 5);
  EXPECT_EQ(fill(checking, b), 0);  // the oldest
  EXPECT_EQ(list.RowCount(), 3);
}

TEST_F(RegisterFillTest, balancesRunOverHiddenRowsAndTheClearedBalanceGoesToTheCaller) {
  exec(QStringLiteral("UPDATE Accounts SET InitialBalance = 130 WHERE ID = %1").arg(checking));
  const qint64 a = tx(checking, QDate(2024, 3, 1), 0, groceries, 1);
  const qint64 b = tx(checking, QDate(2024, 3, 2), 20, -1, 1);
  const qint64 cc = tx(checking, QDate(2024, 3, 3), -50, groceries, 0);
  fill(checking);
  Platform::Currency cleared;
  const Platform::Currency balance =
      UI::PopulateRegisterListBalances(checking, list, QDate(), &cleared);
  EXPECT_EQ(balance, Platform::Currency::fromDouble(100));
  EXPECT_EQ(cleared, Platform::Currency::fromDouble(150));
  auto shown = [&](qint64 id) { return list.CellTag(rowOf(id), c.balance).toDouble(); };
  EXPECT_DOUBLE_EQ(shown(cc), 100);
  EXPECT_DOUBLE_EQ(shown(b), 150);
  EXPECT_DOUBLE_EQ(shown(a), 130);

  // A search hides the middle row; the oldest still shows its true balance.
  list.CellTag(rowOf(a), c.balance, QVariant());
  HideShowListBox::HideRow(list, rowOf(b));
  UI::PopulateRegisterListBalances(checking, list, QDate(), nullptr);
  EXPECT_DOUBLE_EQ(shown(a), 130);
  EXPECT_DOUBLE_EQ(shown(cc), 100);
  HideShowListBox::ShowRow(list, 0);

  // Descending: the same figures per row.
  list.ColumnSortDirection(c.date, -1);
  list.Sort();
  UI::PopulateRegisterListBalances(checking, list, QDate(), nullptr);
  EXPECT_EQ(rowOf(cc), 0);
  EXPECT_DOUBLE_EQ(shown(cc), 100);
  EXPECT_DOUBLE_EQ(shown(a), 130);

  // An empty register gets one untagged row with the balance.
  list.DeleteAllRows();
  UI::PopulateRegisterListBalances(savings, list, QDate(), nullptr);
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_FALSE(list.RowTag(0).isValid());
}

TEST_F(RegisterFillTest, markingClearedWritesTheViewedSideAndNeverDemotesReconciled) {
  const qint64 t = tx(checking, QDate(2024, 3, 1), -40, savings, 0);
  const qint64 r = tx(savings, QDate(2024, 3, 2), 10, -1, 2);
  fill(savings);
  auto status = [&](const char* column, qint64 id) {
    auto rs = db->SQLSelectSafe(
        QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?").arg(QString::fromUtf8(column)),
        {id});
    return rs->at(0, 0).toInt();
  };
  db->BeginTransactionSafe();
  UI::MarkTransactionCleared(rowOf(t), true, false, list, c.cleared, savings);
  UI::MarkTransactionCleared(rowOf(r), true, false, list, c.cleared, savings);
  db->CommitTransactionSafe();
  EXPECT_EQ(status("Status2", t), 1);
  EXPECT_EQ(status("Status", t), 0);
  EXPECT_TRUE(list.CellCheck(rowOf(t), c.cleared));
  EXPECT_EQ(list.CellTag(rowOf(t), c.cleared).toString(), QStringLiteral("C"));
  EXPECT_EQ(status("Status", r), 2);
  EXPECT_EQ(list.Cell(rowOf(r), c.cleared), QStringLiteral("R"));
  UI::MarkTransactionCleared(rowOf(r), false, false, list, c.cleared, savings);
  EXPECT_EQ(status("Status", r), 0);
  EXPECT_EQ(list.CellType(rowOf(r), c.cleared), 2);
  EXPECT_TRUE(list.Cell(rowOf(r), c.cleared).isEmpty());
}

TEST_F(RegisterFillTest, aFailingFillRestoresTheCursorAndTheListAndPassesTheFailureOn) {
  tx(checking, QDate(2024, 3, 1), -5);
  exec(QStringLiteral("DROP TABLE Attachments"));
  ASSERT_TRUE(list.updatesEnabled());
  EXPECT_THROW(fill(checking), Data::CWDatabaseException);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(list.updatesEnabled());
}

}  // namespace

namespace {

// The shown rows' tags and balance texts, in order.
QStringList shownRows(const RegisterListBox& l, int balance) {
  QStringList out;
  for (int r = 0; r < l.RowCount(); ++r)
    out << l.RowTag(r).toString() + QLatin1Char('=') + l.Cell(r, balance);
  return out;
}

}  // namespace

// A list that draws its rows from a register model shows, searches and walks exactly as one
// that holds its cells: the same rows, order, texts and balances for every search.
TEST_F(RegisterFillTest, aListDrawnFromTheModelShowsSearchesAndWalksAsAListOfCells) {
  tx(checking, QDate(2024, 3, 1), 1234.00, -1, 2, QStringLiteral("salary"));
  tx(checking, QDate(2024, 3, 1), -25.00, groceries, 1, QStringLiteral("[weekly] shop"));
  const qint64 s = tx(checking, QDate(2024, 3, 2), -10, -1, 0, QStringLiteral("split"));
  split(s, groceries, -4, 0, QStringLiteral("milk"));
  split(s, savings, -6);
  tx(savings, QDate(2024, 3, 4), 75.5, checking, 0, QStringLiteral("back"));
  tx(checking, QDate(2024, 3, 5), -2000.00, -1, -1, QStringLiteral("_rent"));

  Register::RegisterModel model;
  RegisterListBox drawn;
  drawn.Model = &model;
  drawn.ColumnCount(10);
  drawn.UseRegisterColumnPreferences();
  for (RegisterListBox* l : {&list, &drawn}) {
    l->SortedColumn(c.date);
    l->ColumnSortDirection(c.date, 1);
    fillInto(*l);
  }
  ASSERT_GT(drawn.RowCount(), 0);
  for (int r = 0; r < drawn.RowCount(); ++r) ASSERT_TRUE(drawn.RowFromSource(r));
  // The date tags read from the values are those of the cells.
  ASSERT_EQ(drawn.RowCount(), list.RowCount());
  const QStringList dates = UI::RegisterDateTags(drawn, c.date);
  ASSERT_EQ(dates.size(), list.RowCount());
  for (int r = 0; r < drawn.RowCount(); ++r)
    EXPECT_EQ(dates[r], list.CellTag(r, c.date).toString()) << r;

  for (const char* search : {"", "abc", "1234", "1,234", "2,000", "R", "[week", "_", "milk",
                             "savings", "03", "nothing"}) {
    SCOPED_TRACE(search);
    for (RegisterListBox* l : {&list, &drawn}) {
      UI::FilterRegisterList(*l, QString::fromUtf8(search));
      UI::PopulateRegisterListBalances(checking, *l, QDate());
    }
    EXPECT_EQ(shownRows(drawn, c.balance), shownRows(list, c.balance));
    for (int r = 0; r < list.RowCount(); ++r)
      for (int col = 0; col < list.ColumnCount(); ++col) {
        EXPECT_EQ(drawn.Cell(r, col), list.Cell(r, col)) << r << ',' << col;
        EXPECT_EQ(drawn.CellTag(r, col), list.CellTag(r, col)) << r << ',' << col;
      }
  }
  // A header click on every typed column orders both alike.
  for (int col = 0; col < 10; ++col) {
    if (col == c.balance) continue;
    for (RegisterListBox* l : {&list, &drawn}) {
      UI::FilterRegisterList(*l, QString());
      l->PressHeader(col);
    }
    EXPECT_EQ(shownRows(drawn, c.date), shownRows(list, c.date)) << col;
  }
}

// The # bound of a list drawn from the register's values reads its numbers there, and an edited
// row's own cell once it has one: six digits typed into a drawn row's # widen the bound to six
// digits, as they do in a list of cells.
TEST_F(RegisterFillTest, theNumbersBoundReadsTheValuesAndAnEditedRowsOwnCell) {
  for (int i = 0; i < 3; ++i) tx(checking, QDate(2024, 3, 1 + i), -10.0 - i);
  exec(QStringLiteral("UPDATE Transactions SET Number = CAST(1020 + ID % 10 AS TEXT)"));
  Register::RegisterModel model;
  RegisterListBox drawn;
  drawn.Model = &model;
  drawn.ColumnCount(10);
  drawn.UseRegisterColumnPreferences();
  drawn.SortedColumn(c.date);
  drawn.ColumnSortDirection(c.date, 1);
  for (RegisterListBox* l : {&list, &drawn}) fillInto(*l);
  ASSERT_EQ(drawn.RowCount(), list.RowCount());
  int edited = 0;
  while (edited < drawn.RowCount() && drawn.Cell(edited, c.number).isEmpty()) ++edited;
  ASSERT_LT(edited, drawn.RowCount());
  ASSERT_TRUE(drawn.RowFromSource(edited));
  const int four = UI::DigitsWidth(list, c.number, UI::kShortNumberDigits);
  EXPECT_EQ(UI::NumberColumnBound(drawn, c.number), four);
  EXPECT_EQ(UI::NumberColumnBound(list, c.number), four);
  for (RegisterListBox* l : {&list, &drawn}) l->Cell(edited, c.number, QStringLiteral("123456"));
  EXPECT_FALSE(drawn.RowFromSource(edited));
  const int six = UI::DigitsWidth(list, c.number, 6);
  EXPECT_EQ(UI::NumberColumnBound(list, c.number), six);
  EXPECT_EQ(UI::NumberColumnBound(drawn, c.number), six);
}

// The bound read once stands over what moves no number (a sort, a balance walk) and follows
// what does: a refill after the file's numbers grew by two digits gives the bound read afresh,
// wider than before, in a list drawn from the model as in a list of cells.
TEST_F(RegisterFillTest, theNumbersBoundStandsOverASortAndFollowsARefill) {
  for (int i = 0; i < 4; ++i) tx(checking, QDate(2024, 3, 1 + i), -10.0 - i);
  exec(QStringLiteral("UPDATE Transactions SET Number = CAST(1020 + ID % 10 AS TEXT)"));
  Register::RegisterModel model;
  RegisterListBox drawn;
  drawn.Model = &model;
  drawn.ColumnCount(10);
  drawn.UseRegisterColumnPreferences();
  drawn.SortedColumn(c.date);
  drawn.ColumnSortDirection(c.date, 1);
  // The bound as a list that never measured its numbers reads it.
  const auto afresh = [](CustomListBox& l, int column) {
    l.setProperty("cwNumberColumnBound", QVariant());
    return UI::NumberColumnBound(l, column);
  };
  std::map<RegisterListBox*, int> before;
  for (RegisterListBox* l : {&list, &drawn}) {
    SCOPED_TRACE(l == &drawn ? "drawn from the model" : "cells");
    fillInto(*l);
    before[l] = UI::NumberColumnBound(*l, c.number);
    l->PressHeader(c.number);
    UI::PopulateRegisterListBalances(checking, *l, QDate());
    EXPECT_EQ(UI::NumberColumnBound(*l, c.number), before[l]);
    EXPECT_EQ(afresh(*l, c.number), before[l]);
  }
  exec(QStringLiteral("UPDATE Transactions SET Number = CAST(102000 + ID % 10 AS TEXT)"));
  for (RegisterListBox* l : {&list, &drawn}) {
    SCOPED_TRACE(l == &drawn ? "drawn from the model" : "cells");
    fillInto(*l);
    const int after = UI::NumberColumnBound(*l, c.number);
    EXPECT_GT(after, before[l]);
    EXPECT_EQ(after, afresh(*l, c.number));
  }
}

// The short words of a long register's # share their storage from row to row: the bound is
// the widest of them and of the check numbers whatever rows share them, in a list drawn from the
// model as in a list of cells; a mixed text or one over six characters counts for nothing.
TEST_F(RegisterFillTest, theNumbersBoundTakesEachShortWordOnceHoweverManyRowsShareIt) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Number, Status) WITH "
           "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) SELECT %1, "
           "date('2024-01-01', '+' || (i % 200) || ' days'), i, CASE i % 6 WHEN 0 THEN 'ATM' "
           "WHEN 1 THEN 'EFT' WHEN 2 THEN 'DEBIT' WHEN 3 THEN 'A12' WHEN 4 THEN 'Deposit' ELSE "
           "CAST(10000 + i AS TEXT) END, 0 FROM n")
           .arg(checking));
  Register::RegisterModel model;
  RegisterListBox drawn;
  drawn.Model = &model;
  drawn.ColumnCount(10);
  drawn.UseRegisterColumnPreferences();
  drawn.SortedColumn(c.date);
  drawn.ColumnSortDirection(c.date, 1);
  for (RegisterListBox* l : {&list, &drawn}) fillInto(*l);
  ASSERT_EQ(drawn.RowCount(), 600);
  ASSERT_EQ(list.RowCount(), 600);
  // Five digits at most, and the three words of no digit within six characters.
  int expected = UI::DigitsWidth(list, c.number, 5);
  for (const char* word : {"ATM", "EFT", "DEBIT"})
    expected = std::max(expected, list.TextWidthNeeded(QString::fromLatin1(word), c.number, 0));
  EXPECT_EQ(UI::NumberColumnBound(list, c.number), expected);
  EXPECT_EQ(UI::NumberColumnBound(drawn, c.number), expected);
  // An edited row's own word counts too, beside the shared ones.
  for (RegisterListBox* l : {&list, &drawn}) l->Cell(0, c.number, QStringLiteral("WIRETX"));
  expected = std::max(expected, list.TextWidthNeeded(QStringLiteral("WIRETX"), c.number, 0));
  EXPECT_EQ(UI::NumberColumnBound(list, c.number), expected);
  EXPECT_EQ(UI::NumberColumnBound(drawn, c.number), expected);
}

// A check still to print reads "Print check" in its #, the number field's own word: the bound
// holds it whole, in a list drawn from the model as in a list of cells, while a bank's long
// reference (over six characters, no digit) still counts for nothing.
TEST_F(RegisterFillTest, theNumbersBoundHoldsPrintCheckWhole) {
  tx(checking, QDate(2024, 3, 1), -10.0);
  tx(checking, QDate(2024, 3, 2), -11.0);
  tx(checking, QDate(2024, 3, 3), -12.0);
  exec(QStringLiteral("UPDATE Transactions SET Number = CASE ID % 3 WHEN 0 THEN 'Print check' "
                      "WHEN 1 THEN 'TRANSFERWEB' ELSE '1021' END"));
  Register::RegisterModel model;
  RegisterListBox drawn;
  drawn.Model = &model;
  drawn.ColumnCount(10);
  drawn.UseRegisterColumnPreferences();
  drawn.SortedColumn(c.date);
  drawn.ColumnSortDirection(c.date, 1);
  for (RegisterListBox* l : {&list, &drawn}) fillInto(*l);
  const int expected =
      std::max(UI::DigitsWidth(list, c.number, UI::kShortNumberDigits),
               list.TextWidthNeeded(QStringLiteral("Print check"), c.number, 0));
  EXPECT_EQ(UI::NumberColumnBound(list, c.number), expected);
  EXPECT_EQ(UI::NumberColumnBound(drawn, c.number), expected);
}

// A refill that reads the rows as they were keeps the widths its text and date columns measured,
// though a walk of the emptied list came between; one that reads a longer memo, check number,
// payee or date measures again: every width is the widest cell a look at every row finds.
TEST_F(RegisterFillTest, aRefillMeasuresAgainOnlyTheTextsThatReadOtherwise) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 2600) SELECT %1, date('2024-01-01', '+' || (i % 300) || ' "
           "days'), CASE WHEN i % 7 = 0 THEN i % 500 END, 700 + i % 2, %2, CASE WHEN i % 2 = 0 "
           "THEN 12.5 END, CASE WHEN i % 2 = 1 THEN 3 END, 'memo ' || (i % 37), i % 3 FROM n")
           .arg(checking)
           .arg(groceries));
  const QLocale before;
  const auto restore = qScopeGuard([&] {
    Platform::setShortDateFormatOverride(std::nullopt);
    QLocale::setDefault(before);
  });
  QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  Platform::setShortDateFormatOverride(QStringLiteral("M/d/yyyy"));
  Register::RegisterModel model;
  RegisterListBox drawn;
  const std::vector<int> columns{c.date, c.number, c.payee, c.memo, c.withdrawal};
  const int size = drawn.HasCustomTextSize && drawn.CustomTextSize > 0 ? int(drawn.CustomTextSize) : 0;
  const auto everyRow = [&] {
    std::vector<int> widest(columns.size(), 0);
    for (size_t k = 0; k < columns.size(); ++k)
      for (int r = 0; r < drawn.RowCount(); ++r)
        widest[k] = std::max(widest[k], drawn.CellWidthNeeded(r, columns[k], size));
    return widest;
  };
  UI::ColumnMeasures measures;
  fillByDate(drawn, &model);
  ASSERT_TRUE(drawn.RowFromSource(0));
  ASSERT_GT(drawn.RowCount(), 2000);
  const std::vector<int> first = measures.widest(drawn, columns);
  EXPECT_EQ(first, everyRow());
  struct Step {
    const char* change;  // what the file or the way dates read then changes
    QString sql;
    std::optional<QString> dateFormat;
    bool wider;  // some column's widest grows
  };
  const Step steps[] = {
      {"nothing", {}, QStringLiteral("M/d/yyyy"), false},
      {"an amount", QStringLiteral("UPDATE Transactions SET Withdrawal = 4.5 WHERE ID = (SELECT "
                                   "MIN(ID) FROM Transactions WHERE Withdrawal IS NOT NULL)"),
       QStringLiteral("M/d/yyyy"), false},
      {"a memo", QStringLiteral("UPDATE Transactions SET Memo = 'a memo far longer than the "
                                "others' WHERE ID = (SELECT MAX(ID) FROM Transactions)"),
       QStringLiteral("M/d/yyyy"), true},
      {"a check number", QStringLiteral("UPDATE Transactions SET Number = '9876543210' WHERE ID "
                                        "= (SELECT MIN(ID) FROM Transactions)"),
       QStringLiteral("M/d/yyyy"), true},
      {"a payee's name", QStringLiteral("UPDATE Payees SET Name = 'ABC Store of the Long Name' "
                                        "WHERE ID = 700"),
       QStringLiteral("M/d/yyyy"), true},
      {"the date format", {}, QStringLiteral("d MMMM yyyy"), true},
      {"nothing again", {}, QStringLiteral("d MMMM yyyy"), false},
  };
  std::vector<int> last = first;
  for (const Step& step : steps) {
    if (!step.sql.isEmpty()) exec(step.sql);
    Platform::setShortDateFormatOverride(step.dateFormat);
    // A walk of the list emptied as a refill begins, as a resize meets it, then the refill.
    drawn.DeleteAllRows();
    measures.widest(drawn, columns);
    fillByDate(drawn, &model);
    const std::vector<int> widths = measures.widest(drawn, columns);
    EXPECT_EQ(widths, everyRow()) << step.change;
    EXPECT_EQ(widths != last, step.wider) << step.change;
    last = widths;
  }
}

// The texts' revision the widths are kept by moves on with whatever a text or date column reads
// of a row, and stays over rows assigned again as they were or changed only in their amounts or
// marks; the date order of rows assigned again, whether kept or made anew, is that of a model
// given them first. Alike when the rows were let go ahead of the reading (as a refill does, so
// the old rows and the new never stand side by side).
TEST_F(RegisterFillTest, theTextsRevisionMovesOnOnlyWhenARowReadsOtherwise) {
  using Register::RegisterRow;
  using Register::RowText;
  const auto rows = [] {
    std::vector<RegisterRow> out(3);
    for (size_t i = 0; i < out.size(); ++i) {
      out[i].transactionId = qint64(i + 1);
      out[i].date = QDate(2024, 3, i < 2 ? 1 : 2);  // the first two share a day
      out[i].setPayee(QStringLiteral("Payee %1").arg(i));
      out[i].setMemo(i == 1 ? QStringLiteral("memo") : QString());
      out[i].withdrawal = Platform::Currency::fromDouble(-double(i));
      out[i].hasWithdrawal = true;
    }
    return out;
  };
  struct Case {
    const char* change;
    void (*apply)(std::vector<RegisterRow>&);
    bool moves;
  };
  const Case cases[] = {
      {"none", [](std::vector<RegisterRow>&) {}, false},
      {"an amount", [](std::vector<RegisterRow>& r) { r[1].withdrawal = Platform::Currency::fromDouble(-7); }, false},
      {"a mark", [](std::vector<RegisterRow>& r) { r[2].status = 1; }, false},
      {"a memo", [](std::vector<RegisterRow>& r) { r[0].setMemo(QStringLiteral("new")); }, true},
      {"a payee", [](std::vector<RegisterRow>& r) { r[2].setPayee(QStringLiteral("Payee 9")); }, true},
      {"a day", [](std::vector<RegisterRow>& r) { r[1].date = QDate(2024, 4, 2); }, true},
      {"a picture", [](std::vector<RegisterRow>& r) { r[0].picture = Register::Picture::Paperclip; }, true},
      {"a kind", [](std::vector<RegisterRow>& r) { r[0].kind = Register::RowKind::Incoming; }, true},
      {"one row fewer", [](std::vector<RegisterRow>& r) { r.pop_back(); }, true},
      {"a side", [](std::vector<RegisterRow>& r) { r[1].hasWithdrawal = false; r[1].hasDeposit = true; }, false},
      {"an id", [](std::vector<RegisterRow>& r) { r[0].transactionId = 9; }, false},
  };
  for (const bool letGo : {false, true})
    for (const Case& k : cases) {
      Register::RegisterModel model;
      model.assign(rows());
      const quint64 was = model.textsRevision();
      ASSERT_EQ(model.order(Register::SortKey::Date, false).size(), 3u);
      if (letGo) {
        model.letGoForRefill();
        ASSERT_TRUE(model.empty());
        EXPECT_NE(model.textsRevision(), was);
      }
      std::vector<RegisterRow> again = rows();
      k.apply(again);
      Register::RegisterModel fresh;
      fresh.assign(again);
      model.assign(std::move(again));
      EXPECT_EQ(model.textsRevision() != was, k.moves) << k.change << " let go " << letGo;
      for (const bool descending : {false, true})
        EXPECT_EQ(model.order(Register::SortKey::Date, descending),
                  fresh.order(Register::SortKey::Date, descending))
            << k.change << " let go " << letGo;
    }
  // Rows let go and then others assigned besides (not read again) do not stand for the next.
  Register::RegisterModel twice;
  twice.assign(rows());
  const quint64 first = twice.textsRevision();
  twice.letGoForRefill();
  twice.assign({});
  twice.assign(rows());
  EXPECT_NE(twice.textsRevision(), first);
  // Projected rows read again as they were keep it; with another memo they move it on.
  Register::RegisterModel projectedAfter;
  projectedAfter.assign(rows());
  std::vector<RegisterRow> projected = rows();
  for (RegisterRow& r : projected) r.kind = Register::RowKind::Projected;
  projectedAfter.replaceProjected(projected);
  const quint64 withProjected = projectedAfter.textsRevision();
  projectedAfter.replaceProjected(projected);
  EXPECT_EQ(projectedAfter.textsRevision(), withProjected);
  projected[1].setMemo(QStringLiteral("another"));
  projectedAfter.replaceProjected(projected);
  EXPECT_NE(projectedAfter.textsRevision(), withProjected);
  // A row changed in place moves it on.
  Register::RegisterModel model;
  model.assign(rows());
  const quint64 was = model.textsRevision();
  model.changeRow(0);
  EXPECT_NE(model.textsRevision(), was);
}

// The widest texts of a long register are found alike in a list drawn from the model, which
// reads only the figures that can be among the longest, and in a list of cells, which reads all.
// One row of a day shows a paperclip before its date, the others of that day none: its date is
// the widest.
TEST_F(RegisterFillTest, aLongListDrawnFromTheModelMeasuresItsFiguresAsAListOfCells) {
  ASSERT_EQ(c.date, 0);
  QPixmap paperclip(18, 18);
  paperclip.fill(Qt::black);
  UI::SetRegisterPictures({paperclip, {}, {}});
  const auto noPictures = qScopeGuard([] { UI::SetRegisterPictures({}); });
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 2600) SELECT %1, date('2024-01-01', '+' || (i % 300) || ' "
           "days'), 700, %2, CASE WHEN i % 2 = 0 THEN (i % 97) * 1.37 END, CASE WHEN i % 2 = 1 "
           "THEN (i % 89) * 0.71 END, 'm', i % 3 FROM n")
           .arg(checking)
           .arg(groceries));
  for (const double amount : {-1111111.11, 888888.88, -99999.99, 9999.995, -0.004, 100.0})
    tx(checking, QDate(2024, 6, 1), amount, groceries, 0);
  exec(
      QStringLiteral("INSERT INTO Attachments (TransactionID, Name) SELECT MAX(ID), 'a.pdf' FROM "
                     "Transactions WHERE TransactionDate = '2024-10-25'"));

  Register::RegisterModel model;
  RegisterListBox drawn;
  const std::vector<int> figures{c.withdrawal, c.deposit, c.balance, c.date, c.cleared};
  const auto widths = widestOfBoth(model, drawn, figures);
  EXPECT_GT(widths[1][0], 0);
  // The paperclip's row measures its date wider than the day's other rows do.
  const QString day = UI::SafeShortDate(QDate(2024, 10, 25));
  const int size = list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0;
  int plain = 0, clipped = 0;
  for (int r = 0; r < list.RowCount(); ++r) {
    if (list.Cell(r, c.date) != day) continue;
    (list.RowPicture(r).isNull() ? plain : clipped) = list.CellWidthNeeded(r, c.date, size);
  }
  EXPECT_GT(clipped, plain);
  EXPECT_GE(widths[1][3], clipped);
}

// The text columns of a long register drawn from the model measure each text once, however
// many rows share it: the widths are those a list of cells finds reading every row, and those
// of the texts one by one where the longest text is also the widest. The longest memo and
// check number are in one row each, a transfer names its other account, a split its lines.
TEST_F(RegisterFillTest, aLongListDrawnFromTheModelMeasuresItsTextsAsAListOfCells) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 2600) SELECT %1, date('2024-01-01', '+' || (i % 300) || ' "
           "days'), CASE WHEN i % 7 = 0 THEN i % 500 END, 700 + i % 2, CASE WHEN i % 11 = 0 "
           "THEN %3 ELSE %2 END, CASE WHEN i % 2 = 0 THEN 12.5 END, CASE WHEN i % 2 = 1 THEN 3 "
           "END, CASE i WHEN 1301 THEN 'the one memo longer than every other' ELSE 'memo ' || "
           "(i % 37) END, i % 3 FROM n")
           .arg(checking)
           .arg(groceries)
           .arg(savings));
  exec(
      QStringLiteral("UPDATE Transactions SET Number = '123456789' WHERE ID = (SELECT ID FROM "
                     "Transactions WHERE Number = '77' LIMIT 1)"));
  split(tx(checking, QDate(2024, 5, 5), -20, -1, 0, QStringLiteral("split")), groceries, -20);

  Register::RegisterModel model;
  RegisterListBox drawn;
  const std::vector<int> texts{c.number, c.payee, c.category, c.memo, c.tags};
  const auto widths = widestOfBoth(model, drawn, texts);
  const int size = list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0;
  for (const int col : {c.number, c.memo}) {
    int widest = list.HeadingWidthNeeded(col);
    for (int r = 0; r < list.RowCount(); ++r)
      widest = std::max(widest, list.CellWidthNeeded(r, col, size));
    const size_t at = size_t(std::find(texts.begin(), texts.end(), col) - texts.begin());
    EXPECT_EQ(widths[1][at], widest) << col;
  }
  // A search that hides the longest memo, among more rows than are measured one by one: the
  // memos shown are measured, not the hidden one.
  const QString longest = QStringLiteral("a transfer's memo longer than the one memo longer still");
  exec(QStringLiteral("UPDATE Transactions SET Memo = '%1' WHERE ID = (SELECT ID FROM "
                      "Transactions WHERE AccountID = %2 AND CategoryID = %3 LIMIT 1)")
           .arg(QString(longest).replace(QLatin1Char('\''), QStringLiteral("''")))
           .arg(checking)
           .arg(savings));
  fillInto(drawn);
  UI::FilterRegisterList(drawn, QStringLiteral("Groceries"));
  ASSERT_GT(drawn.RowCount(), 2000);
  int shownMemos = 0;
  for (int r = 0; r < drawn.RowCount(); ++r) {
    ASSERT_NE(drawn.Cell(r, c.memo), longest);
    shownMemos = std::max(shownMemos, drawn.CellWidthNeeded(r, c.memo, size));
  }
  EXPECT_EQ(UI::WidestCellWidths(drawn, {c.memo}), std::vector<int>{shownMemos});
}

// Words are not figures: a shorter text may be the wider, and a long register measures it
// all the same, drawn from the model or as a list of cells.
TEST_F(RegisterFillTest, aLongRegistersShorterButWiderTextIsItsWidest) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
           "Withdrawal, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
           "FROM n WHERE i < 2600) SELECT %1, date('2024-01-01', '+' || (i % 300) || ' days'), "
           "700, %2, 12.5, CASE WHEN i = 1300 THEN 'MEMO WOMAN MW' WHEN i % 2 = 0 THEN "
           "'illicit lilies, iii' ELSE 'a memo' END, 0 FROM n")
           .arg(checking)
           .arg(groceries));
  Register::RegisterModel model;
  RegisterListBox drawn;
  const auto widths = widestOfBoth(model, drawn, {c.memo});
  const int size = list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0;
  int widest = list.HeadingWidthNeeded(c.memo), wide = 0;
  for (int r = 0; r < list.RowCount(); ++r) {
    widest = std::max(widest, list.CellWidthNeeded(r, c.memo, size));
    if (list.CellRef(r, c.memo) == QLatin1String("MEMO WOMAN MW"))
      wide = list.CellWidthNeeded(r, c.memo, size);
  }
  // (The shorter one is the wider in the list's font, or the case shows nothing.)
  ASSERT_EQ(wide, widest);
  EXPECT_EQ(widths[0][0], widest);
  EXPECT_EQ(widths[1][0], widest);
}

// Figures are measured by their pattern (every digit a 0) once per pattern: the widest of a long
// register, in each order it is sorted in, are still those its texts measure one by one.
TEST_F(RegisterFillTest, theWidestFiguresByPatternAreTheWidestTextByText) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 2400) SELECT %1, date('2023-01-01', '+' || (i % 400) || ' "
           "days'), 700, %2, CASE WHEN i % 3 = 0 THEN i * 4.07 END, CASE WHEN i % 3 <> 0 "
           "THEN (i % 113) * 1.11 END, i % 3 FROM n")
           .arg(checking)
           .arg(groceries));
  for (const double amount : {-1111111.11, 1011111.11, -7.5, 0.01})
    tx(checking, QDate(2023, 6, 1), amount, groceries, 0);
  const std::vector<int> figures{c.withdrawal, c.deposit, c.balance, c.date};
  const int size = list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0;
  for (const int direction : {1, -1}) {
    list.SortedColumn(c.date);
    list.ColumnSortDirection(c.date, direction);
    fillInto(list);
    ASSERT_GT(list.RowCount(), 2000);
    std::vector<int> textByText;
    for (const int col : figures) {
      int widest = list.HeadingWidthNeeded(col);
      for (int r = 0; r < list.RowCount(); ++r)
        widest = std::max(widest, list.CellWidthNeeded(r, col, size));
      textByText.push_back(widest);
    }
    EXPECT_EQ(UI::WidestCellWidths(list, figures), textByText) << direction;
  }
}

// The widths kept from one measurement to the next belong to one font: after a change of text
// size the figures measure as a list never measured before does, and back at the first size as
// they did at first.
// A figure that rounds up to one digit more, the longest of its column, is measured as the
// longest, and one that rounds to zero shows no minus sign: the widths are those of the texts.
TEST_F(RegisterFillTest, figuresThatRoundToAnotherLengthAreMeasuredAsTheyShow) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 2400) SELECT %1, date('2023-01-01', '+' || (i % 400) || ' "
           "days'), 700, %2, CASE WHEN i % 2 = 0 THEN 9000 + i * 0.41 END, CASE WHEN i % 2 = 1 "
           "THEN 9000 + i * 0.37 END, 0 FROM n")
           .arg(checking)
           .arg(groceries));
  // 9,999.9996 shows as 10,000.00 and -0.0004 as 0.00.
  for (const double amount : {9999.9996, -9999.9996, -0.0004})
    tx(checking, QDate(2023, 6, 1), amount, groceries, 0);
  const std::vector<int> figures{c.withdrawal, c.deposit, c.balance};
  const int size = list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0;
  list.SortedColumn(c.date);
  list.ColumnSortDirection(c.date, 1);
  fillInto(list);
  ASSERT_GT(list.RowCount(), 2000);
  const QString roundedUp = UI::FormatAmount(Platform::Currency::fromDouble(10000), false, 2);
  bool shown = false;
  std::vector<int> textByText;
  for (const int col : figures) {
    int widest = list.HeadingWidthNeeded(col);
    for (int r = 0; r < list.RowCount(); ++r) {
      widest = std::max(widest, list.CellWidthNeeded(r, col, size));
      shown = shown || list.CellRef(r, col).contains(roundedUp);
    }
    textByText.push_back(widest);
  }
  ASSERT_TRUE(shown) << roundedUp.toStdString();
  EXPECT_EQ(UI::WidestCellWidths(list, figures), textByText);
}

TEST_F(RegisterFillTest, widthsKeptAcrossShowsFollowTheTextSize) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 2100) SELECT %1, date('2024-01-01', '+' || (i % 200) || ' "
           "days'), 700, %2, CASE WHEN i % 2 = 0 THEN i * 3.17 END, CASE WHEN i % 2 = 1 "
           "THEN i * 1.91 END, 0 FROM n")
           .arg(checking)
           .arg(groceries));
  const std::vector<int> figures{c.withdrawal, c.deposit, c.balance, c.date};
  Register::RegisterModel models[2];
  RegisterListBox lists[2];
  for (int k = 0; k < 2; ++k) {
    fillByDate(lists[k], &models[k]);
    ASSERT_GT(lists[k].RowCount(), 2000);
  }
  RegisterListBox& shown = lists[0];
  const double size = shown.CustomTextSize;
  const std::vector<int> first = UI::WidestCellWidths(shown, figures);
  EXPECT_EQ(UI::WidestCellWidths(shown, figures), first);
  for (RegisterListBox& l : lists) l.CustomTextSize = size + 8;
  const std::vector<int> larger = UI::WidestCellWidths(shown, figures);
  EXPECT_EQ(larger, UI::WidestCellWidths(lists[1], figures));
  for (size_t k = 0; k < figures.size(); ++k) EXPECT_GT(larger[k], first[k]) << k;
  shown.CustomTextSize = size;
  EXPECT_EQ(UI::WidestCellWidths(shown, figures), first);
}

// A long register drawn from its model keeps its figures' cell widths over a sort where they do
// not follow the order, but a heading's sort arrow counts where it is: a column whose heading is
// wider than its cells grows by the arrow when sorted by and gives it back when the sort moves on.
TEST_F(RegisterFillTest, aSortKeepsTheCellsWidthsAndTheHeadingsArrowCountsWhereItIs) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 2100) SELECT %1, date('2024-01-01', '+' || (i % 200) || ' "
           "days'), 700, %2, CASE WHEN i % 2 = 0 THEN i * 3.17 END, CASE WHEN i % 2 = 1 "
           "THEN i * 1.91 END, i % 3 FROM n")
           .arg(checking)
           .arg(groceries));
  Register::RegisterModel model;
  list.Model = &model;
  list.HasHeader(true);
  fillInto(list);
  ASSERT_GT(list.RowCount(), 2000);
  list.Heading(c.cleared, QStringLiteral("The status of every row, cleared or not"));
  const auto needed = [&] { return UI::KeepTextsWhole(list, {{c.cleared}}); };
  const int unsorted = needed();
  EXPECT_EQ(unsorted, UI::WidestCellWidths(list, {c.cleared})[0]);
  EXPECT_EQ(unsorted, list.HeadingWidthNeeded(c.cleared));
  list.PressHeader(c.cleared);
  ASSERT_EQ(list.SortedColumn(), c.cleared);
  const int sorted = needed();
  EXPECT_EQ(sorted, UI::WidestCellWidths(list, {c.cleared})[0]);
  EXPECT_GT(sorted, unsorted);
  list.PressHeader(c.date);
  EXPECT_EQ(needed(), unsorted);
}

// Rows added to a long register drawn from its model: the balance column measures as a fresh
// fill of cells over the same rows, whether the additions leave the older rows' balances as
// they were (the newest rows, one of a wider balance) or move them (a large withdrawal dated
// among them turns the later balances negative, rows that were never the widest before).
TEST_F(RegisterFillTest, rowsAddedToALongRegisterMeasureTheirBalancesAsAFreshFill) {
  addLongHistory(QStringLiteral("NULL"), QStringLiteral("0"));
  Register::RegisterModel model;
  RegisterListBox drawn;
  fillByDate(drawn, &model);
  ASSERT_GT(drawn.RowCount(), 2000);
  ASSERT_TRUE(drawn.RowFromSource(0));
  const int before = UI::WidestCellWidths(drawn, {c.balance})[0];
  const auto freshWidth = [&] {
    RegisterListBox cells;
    fillByDate(cells);
    return UI::WidestCellWidths(cells, {c.balance})[0];
  };
  struct Case {
    const char* what;
    QDate date;
    double amount;
  };
  for (const Case& k : {Case{"newest, wider", QDate(2025, 2, 1), 7654321.5},
                        Case{"newest, narrow", QDate(2025, 2, 2), -3.5},
                        Case{"among them, negative after", QDate(2024, 5, 1), -98765432.25}}) {
    SCOPED_TRACE(k.what);
    const qint64 id = tx(checking, k.date, k.amount, groceries, 0);
    ASSERT_TRUE(UI::AddRegisterRows(checking, {id}, drawn, QDate(), QDate()));
    drawn.Sort();
    UI::PopulateRegisterListBalances(checking, drawn, QDate());
    EXPECT_EQ(UI::WidestCellWidths(drawn, {c.balance})[0], freshWidth());
  }
  EXPECT_GT(UI::WidestCellWidths(drawn, {c.balance})[0], before);
}

// The kept measures of a long register measure only the rows recorded at its end: whatever
// those rows hold (a wider memo or figure, or nothing wider), every column reads as a list of
// cells filled afresh reads.
// The width walk's candidates over rows whose texts come from two tables (as a fill over two
// connections makes them), with pictures before the first column and blank rows: each distinct
// text once, where one table's text shares another's storage once for both, and the same
// whether the columns are walked together or one at a time.
TEST_F(RegisterFillTest, theWidthCandidatesAreEachTextOnceWalkedTogetherOrAlone) {
  using Register::RowKind;
  using Register::RowText;
  QExplicitlySharedDataPointer<Register::RowTexts> a(new Register::RowTexts),
      b(new Register::RowTexts);
  const QString shared = QStringLiteral("shared memo");
  const quint32 aShared = a->add(shared), aLong = a->add(QStringLiteral("a long memo"));
  // Read apart, as each connection's texts are: the same words, each table its own storage.
  const quint32 bShared = b->add(shared), bLong = b->add(QString::fromUtf8("a long memo"));
  const quint32 aPayee = a->add(QString::fromUtf8("Grocer")),
                bPayee = b->add(QString::fromUtf8("Grocer"));
  struct Row {
    const QExplicitlySharedDataPointer<Register::RowTexts>* table;
    quint32 memo, payee;
    RowKind kind;
    Register::Picture picture;
    int day;
  };
  const std::vector<Row> rows{
      {&a, aShared, aPayee, RowKind::Own, Register::Picture::None, 1},          // 0
      {&b, bShared, bPayee, RowKind::Own, Register::Picture::None, 1},          // 1
      {&a, aLong, aPayee, RowKind::Own, Register::Picture::Paperclip, 2},       // 2
      {&b, bLong, bPayee, RowKind::Incoming, Register::Picture::None, 2},       // 3
      {&a, aShared, aPayee, RowKind::Own, Register::Picture::Paperclip, 3},     // 4
      {&a, 0, 0, RowKind::BalanceOnly, Register::Picture::None, 3},             // 5
      {&b, bLong, bPayee, RowKind::SplitLine, Register::Picture::DownArrow, 1},  // 6
      {&a, 0, 0, RowKind::BlankEntry, Register::Picture::None, 4},              // 7
  };
  std::vector<Register::RegisterRow> values;
  for (size_t k = 0; k < rows.size(); ++k) {
    Register::RegisterRow v;
    v.transactionId = qint64(k) + 1;
    v.kind = rows[k].kind;
    v.picture = rows[k].picture;
    v.date = QDate(2024, 1, rows[k].day);
    v.setTextIndex(*rows[k].table, RowText::Memo, rows[k].memo);
    v.setTextIndex(*rows[k].table, RowText::Payee, rows[k].payee);
    v.hasDeposit = true;
    v.deposit = Platform::Currency::fromDouble(double(k + 1) * (k % 2 ? 10 : 1));
    values.push_back(std::move(v));
  }
  Register::RegisterModel model;
  model.assign(std::move(values));
  RegisterListBox drawn;
  drawn.Model = &model;
  drawn.ColumnCount(10);
  drawn.UseRegisterColumnPreferences();
  UI::AppendModelRows(drawn, model, c);
  const Platform::ListCellSource* source = drawn.CellSource();
  ASSERT_NE(source, nullptr);
  const auto alone = [&](int column) {
    std::vector<int> out;
    EXPECT_TRUE(source->widthCandidates(column, 0, 1000, out)) << column;
    return out;
  };
  // Blank rows show no text, and the first of them stands for them all.
  EXPECT_EQ(alone(c.memo), (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(alone(c.payee), (std::vector<int>{0, 1, 5}));
  // The memo's and payee's cells read without a cell made are those made.
  for (int r = 0; r < drawn.RowCount(); ++r)
    for (const int col : {c.memo, c.payee, c.number, c.category, c.tags}) {
      Platform::ListCell made;
      source->makeCell(drawn.RowSource(r), col, made);
      EXPECT_EQ(drawn.CellRef(r, col), made.text) << r << ',' << col;
    }
  std::vector<int> columns;
  for (int col = 0; col < drawn.ColumnCount(); ++col)
    if (col != c.balance) columns.push_back(col);
  std::map<int, std::vector<int>> each;
  for (const int col : columns) each[col] = alone(col);
  source->prepareWidthCandidates(columns, 0, 1000);
  for (const int col : columns) {
    std::vector<int> out;
    ASSERT_TRUE(source->widthCandidates(col, 0, 1000, out)) << col;
    EXPECT_EQ(out, each[col]) << col;
  }
  // Asked again after every column had its own, the walk gives the same.
  for (const int col : columns) EXPECT_EQ(alone(col), each[col]) << col;
}

TEST_F(RegisterFillTest, rowsRecordedAtALongRegistersEndMeasureAsAFreshFill) {
  addLongHistory(QStringLiteral("'memo ' || (i % 13)"), QStringLiteral("i % 3"));
  Register::RegisterModel model;
  RegisterListBox drawn;
  fillByDate(drawn, &model);
  ASSERT_GT(drawn.RowCount(), 2000);
  ASSERT_TRUE(drawn.RowFromSource(0));
  const std::vector<int> columns = {c.date,    c.number,  c.payee, c.category, c.withdrawal,
                                    c.deposit, c.cleared, c.memo,  c.balance};
  UI::ColumnMeasures kept;
  kept.widest(drawn, columns);
  const auto fresh = [&] {
    RegisterListBox cells;
    fillByDate(cells);
    return UI::ColumnMeasures().widest(cells, columns);
  };
  struct Case {
    const char* what;
    double amount;
    const char* memo;
  };
  int day = 0;
  for (const Case& k : {Case{"nothing wider", -3.5, "memo 1"},
                        Case{"a wider memo", 12.25, "a memo longer than any before it"},
                        Case{"a wider figure", -98765432.25, ""}}) {
    SCOPED_TRACE(k.what);
    std::vector<qint64> added;
    for (int i = 0; i < 3; ++i)
      added.push_back(tx(checking, QDate(2025, 2, 1).addDays(day++), k.amount + i, groceries, i % 2,
                         QString::fromLatin1(k.memo)));
    ASSERT_TRUE(UI::AddRegisterRows(checking, added, drawn, QDate(), QDate()));
    drawn.Sort();
    UI::PopulateRegisterListBalances(checking, drawn, QDate());
    EXPECT_EQ(kept.widest(drawn, columns), fresh());
  }
}

namespace {

// A recorded entry goes straight to the place a refill gives it, whichever column and direction
// the register is sorted by and whichever register shows it: the account's own, every account's,
// or the other side of a transfer. The rows, their order and their balances are a refill's.
class AddedRowPlaceTest : public RegisterFillTest {
 protected:
  // The register of `shown` (0: every account) sorted by `column`, drawn from its model.
  void show(RegisterListBox& l, qint64 shown, int column, bool descending) {
    l.ColumnCount(shown == 0 ? 11 : 10);
    l.UseRegisterColumnPreferences();
    l.SortedColumn(column);
    l.ColumnSortDirection(column, descending ? -1 : 1);
    UI::PopulateRegisterList(shown, -1, -1, l, QDate(), QDate(), {});
    if (shown != 0) UI::PopulateRegisterListBalances(shown, l, QDate());
  }
  // Each row's tag and balance, in the list's order.
  static QStringList rows(const RegisterListBox& l, int balance) {
    QStringList out;
    for (int r = 0; r < l.RowCount(); ++r)
      out << l.RowTagRef(r).toString() + QLatin1Char('=') + l.CellRef(r, balance);
    return out;
  }
};

TEST_F(AddedRowPlaceTest, aRecordedEntryLandsWhereARefillPutsIt) {
  // Same-day rows, equal memos and amounts, a transfer each way and a split line to savings.
  const QDate d(2024, 5, 10);
  tx(checking, d, -20, groceries, 0, QStringLiteral("b"));
  tx(checking, d, -20, groceries, 1, QStringLiteral("a"));
  tx(checking, d.addDays(2), 300, -1, 2, QStringLiteral("pay"));
  tx(checking, d.addDays(4), -75, savings, 0, QStringLiteral("to savings"));
  tx(savings, d.addDays(1), -40, checking, 1, QStringLiteral("back"));
  split(tx(checking, d.addDays(3), -30, -1, 0, QStringLiteral("mixed")), savings, -30);
  tx(savings, d.addDays(6), 12, -1, 0, QStringLiteral("interest"));

  struct Shown {
    const char* what;
    qint64 shown, account, category;  // the entry is recorded in `account`
  };
  const Shown registers[] = {{"the account's own", checking, checking, groceries},
                             {"every account's", 0, savings, groceries},
                             {"a transfer's other side", savings, checking, savings}};
  struct Sort {
    int column;
    bool descending;
  };
  const Sort sorts[] = {{c.date, false},      {c.date, true},     {c.memo, false},
                        {c.withdrawal, true}, {c.cleared, false}, {c.payee, true}};
  int entry = 0;
  for (const Shown& reg : registers) {
    for (const Sort& sort : sorts) {
      SCOPED_TRACE(std::string(reg.what) + ", column " + std::to_string(sort.column) +
                   (sort.descending ? " descending" : " ascending"));
      Register::RegisterModel model;
      RegisterListBox shown;
      shown.Model = &model;
      show(shown, reg.shown, sort.column, sort.descending);
      const auto [changes, version] = db->ChangeStamp();
      // Among the rows by date, amount and memo, on a day that already has rows.
      const qint64 id = tx(reg.account, d.addDays(entry % 5), -20 - entry % 2, reg.category,
                           entry % 3, QStringLiteral("b"));
      ++entry;
      bool placed = false;
      ASSERT_TRUE(UI::AddRegisterRows(reg.shown, {id}, shown, QDate(), QDate(), {changes, version},
                                      &placed));
      EXPECT_TRUE(placed);
      if (reg.shown != 0) UI::PopulateRegisterListBalances(reg.shown, shown, QDate());
      Register::RegisterModel refilledModel;
      RegisterListBox refilled;
      refilled.Model = &refilledModel;
      show(refilled, reg.shown, sort.column, sort.descending);
      EXPECT_EQ(rows(shown, c.balance), rows(refilled, c.balance));
      // The list needs no sort: one leaves every row where it is.
      const QStringList before = rows(shown, c.balance);
      shown.Sort();
      EXPECT_EQ(rows(shown, c.balance), before);
    }
  }
}

// Entries recorded into every account's register carry the # column's bound over their own
// numbers: after each it is a refilled register's, widened by a new word or a longer check
// number and by nothing else; once the words run past those measured it is found afresh.
TEST_F(AddedRowPlaceTest, theNumbersBoundAfterEachRecordedEntryIsARefillsBound) {
  const QDate d(2024, 5, 10);
  const auto numbered = [&](qint64 id, const QString& number) {
    exec(QStringLiteral("UPDATE Transactions SET Number = '%1' WHERE ID = %2").arg(number).arg(id));
  };
  for (int i = 0; i < 6; ++i)
    numbered(tx(i % 3 ? checking : savings, d.addDays(i), -10 - i, groceries),
             i % 2 ? QStringLiteral("ATM") : QStringLiteral("1234"));
  Register::RegisterModel model;
  RegisterListBox shown;
  shown.Model = &model;
  show(shown, 0, c.date, false);
  const auto wordWidth = [&](const char* word) {
    return shown.TextWidthNeeded(QString::fromLatin1(word), c.number, 0);
  };
  int expected =
      std::max(UI::DigitsWidth(shown, c.number, UI::kShortNumberDigits), wordWidth("ATM"));
  ASSERT_EQ(UI::NumberColumnBound(shown, c.number), expected);
  QStringList numbers{QString(),
                      QStringLiteral("EFT"),
                      QStringLiteral("123456"),
                      QStringLiteral("WIRETX"),
                      QStringLiteral("12A"),
                      QStringLiteral("1234567"),
                      QStringLiteral("DEBITCARD")};
  // Then more words than are measured, each of two letters.
  for (int k = 0; k < UI::kNumberWordsMeasured + 2; ++k)
    numbers << QString(QChar(u'A' + k / 26)) + QChar(u'a' + k % 26);
  for (int entry = 0; entry < numbers.size(); ++entry) {
    const QString& number = numbers[entry];
    SCOPED_TRACE(number.toStdString());
    const auto [changes, version] = db->ChangeStamp();
    const qint64 id = tx(entry % 2 ? checking : savings, d.addDays(entry % 7), -5, groceries);
    numbered(id, number);
    bool placed = false;
    ASSERT_TRUE(UI::AddRegisterRows(0, {id}, shown, QDate(), QDate(), {changes, version}, &placed));
    ASSERT_TRUE(placed);
    Register::RegisterModel refilledModel;
    RegisterListBox refilled;
    refilled.Model = &refilledModel;
    show(refilled, 0, c.date, false);
    const int fresh = UI::NumberColumnBound(refilled, c.number);
    EXPECT_EQ(UI::NumberColumnBound(shown, c.number), fresh);
    // By hand while the words are few: a check number of six digits, and the words of no
    // digit within six characters.
    if (number == QLatin1String("EFT")) expected = std::max(expected, wordWidth("EFT"));
    if (number == QLatin1String("123456"))
      expected = std::max(expected, UI::DigitsWidth(shown, c.number, 6));
    if (number == QLatin1String("WIRETX")) expected = std::max(expected, wordWidth("WIRETX"));
    if (entry < 7) {
      EXPECT_EQ(fresh, expected);
    }
  }
}

}  // namespace
