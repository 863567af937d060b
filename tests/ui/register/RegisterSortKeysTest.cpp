// The register list's sort on typed keys orders the rows exactly as its row comparison does:
// every column, both directions, on a register with ties, projected rows, split lines and
// transfers from other accounts, empty cells, odd check numbers and amounts of both signs.
#include <gtest/gtest.h>

#include <QStringList>

#include "RegisterFixture.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/SortKeys.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

using RegisterTest::RegisterFixture;

namespace {

// The same list sorted through its row comparison only.
class ComparingList : public RegisterListBox {
 public:
  bool MakeSortKeys(int, std::vector<Platform::ListSortKey>&) override { return false; }
};

class RegisterSortKeysTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    Preferences::ResetAllToDefaults();
    c = UI::RegisterColumns::fromPreferences();
    const QDate d1(2024, 3, 1), d2(2024, 3, 2), d3(2024, 2, 28);
    // Ties on date, amount, payee and memo; both signs; empty and odd check numbers.
    const qint64 a = tx(checking, d1, -25, groceries, 0, QStringLiteral("lunch"));
    const qint64 b = tx(checking, d1, -25, groceries, 1, QStringLiteral("Lunch"));
    const qint64 d = tx(checking, d1, 40, -1, 2);
    tx(checking, d2, 0, groceries, 0);
    const qint64 e = tx(checking, d2, -1000.5, savings, 1, QStringLiteral("rent"));
    const qint64 f = tx(checking, d3, 12.34, groceries, 0, QStringLiteral("\u00e9clair"));
    tx(checking, d3, -12.34, groceries, -1, QStringLiteral("Eclair"));
    const struct {
      qint64 id;
      const char* number;
    } numbers[] = {{a, "1001"}, {b, "ABC"}, {d, " -5"}, {e, "12.5"}, {f, "abc"}};
    for (const auto& n : numbers)
      exec(QStringLiteral("UPDATE Transactions SET Number = '%1' WHERE ID = %2")
               .arg(QString::fromUtf8(n.number))
               .arg(n.id));
    exec(QStringLiteral("UPDATE Transactions SET PayeeID = 701 WHERE ID = %1").arg(e));
    split(d, groceries, 30);
    split(d, savings, 10);
    // From other accounts: a transfer in, and split lines that name this account.
    tx(savings, d1, -25, checking, 0, QStringLiteral("lunch"));
    tx(savings, d2, 300, checking, 2);
    const qint64 s = tx(savings, d3, -60, -1, 0, QStringLiteral("shared"));
    split(s, checking, -20, 1);
    split(s, checking, -20, 0);
    split(s, groceries, -20);
    UI::ResetCachedItems();
  }

  // Fills the list as the register page does: the rows, the balances, projected rows at the
  // top and the balance row of the blank entry.
  void fill(RegisterListBox& list, qint64 accountId) {
    list.ColumnCount(accountId == 0 ? 11 : 10);
    list.UseRegisterColumnPreferences();
    list.SortedColumn(c.date);
    list.ColumnSortDirection(c.date, 1);
    UI::RegisterFillFlags flags;
    flags.noSort = true;
    UI::PopulateRegisterList(accountId, -1, -1, list, QDate(), QDate(), flags);
    if (accountId != 0) UI::PopulateRegisterListBalances(accountId, list, QDate());
    for (int i = 0; i < 3; ++i) {
      Register::RegisterRow p;
      p.kind = Register::RowKind::Projected;
      p.reminderId = 50 - i;
      p.date = QDate(2024, 3, 1).addDays(i == 2 ? 0 : 40);
      p.hasWithdrawal = i != 1;
      p.withdrawal = Platform::Currency::fromDouble(-25);
      p.hasDeposit = i == 1;
      p.deposit = Platform::Currency::fromDouble(25);
      p.setPayee(QStringLiteral("ABC Store"));
      p.picture = Register::Picture::Reminder;
      list.InsertRow(0, QString());
      UI::WriteRegisterRow(list, 0, p, c);
    }
    Register::RegisterRow blank;
    blank.kind = Register::RowKind::BlankEntry;
    list.AddRow(QString());
    UI::WriteRegisterRow(list, list.LastIndex(), blank, c);
  }

  static QStringList rowsOf(const RegisterListBox& list) {
    QStringList out;
    for (int r = 0; r < list.RowCount(); ++r)
      out << list.RowTagRef(r).toString() + QLatin1Char('|') + list.Cell(r, -1);
    return out;
  }

  UI::RegisterColumns c{};
};

TEST_F(RegisterSortKeysTest, typedKeysSortEveryColumnInBothDirectionsAsTheRowComparisonDoes) {
  for (const qint64 accountId : {checking, qint64(0)}) {
    SCOPED_TRACE(accountId == 0 ? "all accounts" : "one account");
    RegisterListBox typed;
    ComparingList comparing;
    fill(typed, accountId);
    fill(comparing, accountId);
    ASSERT_EQ(rowsOf(typed), rowsOf(comparing));
    ASSERT_GT(typed.RowCount(), 12);
    // One sort after another: each starts from the order the previous one left, so the way
    // ties keep their places is compared too.
    for (const int direction : {1, -1, 1}) {
      for (int column = 0; column < typed.ColumnCount(); ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column << " direction " << direction);
        for (RegisterListBox* list :
             {static_cast<RegisterListBox*>(&typed), static_cast<RegisterListBox*>(&comparing)}) {
          list->SortedColumn(column);
          list->ColumnSortDirection(column, direction);
          list->Sort();
        }
        ASSERT_EQ(rowsOf(typed), rowsOf(comparing));
      }
    }
  }
}

TEST_F(RegisterSortKeysTest, theDateSortPutsDepositsFirstAndNumbersInOrderOnOneDay) {
  RegisterListBox list;
  fill(list, checking);
  list.SortedColumn(c.date);
  list.ColumnSortDirection(c.date, 1);
  list.Sort();
  // 1 March: the two deposits (the transfer in, with no number, before " -5"), then the
  // withdrawals, the one whose number is no number first.
  QStringList firstOfMarch;
  for (int r = 0; r < list.RowCount(); ++r)
    if (list.CellTagRef(r, c.date).toString() == QLatin1String("2024-03-01") &&
        !list.RowTagRef(r).toString().startsWith(QLatin1String("reminder;")))
      firstOfMarch << list.Cell(r, c.number);
  EXPECT_EQ(firstOfMarch, (QStringList{QString(), QStringLiteral(" -5"), QStringLiteral("ABC"),
                                       QStringLiteral("1001")}));
}

TEST(ListSortKeys, ranksFollowTheGivenOrderAndDoublesKeepTheirs) {
  const QString shared = QStringLiteral("b");
  const QStringList texts{shared,    QStringLiteral("A"), shared,
                          QString(), QStringLiteral("a"), QStringLiteral("B")};
  const auto ranks = Platform::rankTexts(
      int(texts.size()), [&](int i) { return QStringView(texts[i]); },
      [](QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive); });
  EXPECT_EQ(ranks, (std::vector<qint64>{2, 1, 2, 0, 1, 2}));
  const double values[] = {-1e300, -2.5, -0.0, 0.0, 1e-300, 3, 1e300};
  for (size_t i = 1; i < std::size(values); ++i)
    EXPECT_LE(Platform::orderedDouble(values[i - 1]), Platform::orderedDouble(values[i]))
        << values[i];
  EXPECT_EQ(Platform::orderedDouble(-0.0), Platform::orderedDouble(0.0));
  EXPECT_LT(Platform::orderedDouble(-2.5), Platform::orderedDouble(-1));
}

}  // namespace

// The register shown from its model: the fill's order, the order after a click on a header
// (from the model's values) and the row comparison's order are one, on texts that begin with
// the marks between the capitals and the small letters, on word check numbers and on ties.
TEST_F(RegisterSortKeysTest, aFillAndAHeaderClickGiveTheRowComparisonsOneOrder) {
  exec(QStringLiteral(
      "INSERT INTO Payees (ID, Name) VALUES (702, '[Bracket'), (703, '_under'), (704, '`tick'), "
      "(705, '^caret'), (706, '\\back'), (707, ']close'), (708, 'zebra')"));
  const char* marks[] = {"[x", "_atm", "`q", "^up", "\\b", "]y", "Zed"};
  for (int i = 0; i < 7; ++i) {
    const qint64 id =
        tx(checking, QDate(2024, 3, 1), -25, groceries, 0, QString::fromUtf8(marks[i]));
    exec(QStringLiteral("UPDATE Transactions SET PayeeID = %1, Number = '%2' WHERE ID = %3")
             .arg(702 + i)
             .arg(QString::fromUtf8(i % 2 ? "ATM" : marks[i]))
             .arg(id));
  }
  UI::ResetCachedItems();
  const auto tagsOf = [](const RegisterListBox& list) {
    QStringList out;
    for (int r = 0; r < list.RowCount(); ++r) out << list.RowTagRef(r).toString();
    return out;
  };
  const auto fillSorted = [&](RegisterListBox& list, qint64 accountId, int column, int direction) {
    list.DeleteAllRows();
    list.ColumnCount(accountId == 0 ? 11 : 10);
    list.UseRegisterColumnPreferences();
    list.SortedColumn(column);
    list.ColumnSortDirection(column, direction);
    UI::PopulateRegisterList(accountId, -1, -1, list, QDate(), QDate(), {});
  };
  for (const qint64 accountId : {checking, qint64(0)}) {
    SCOPED_TRACE(accountId == 0 ? "all accounts" : "one account");
    const int typedColumns[] = {c.date,       c.number,  c.payee,   c.category,
                                c.withdrawal, c.deposit, c.cleared, c.memo};
    for (const int column : typedColumns) {
      for (const int direction : {1, -1}) {
        SCOPED_TRACE(testing::Message() << "column " << column << " direction " << direction);
        Register::RegisterModel model, clickedModel;
        RegisterListBox filled, clicked;
        ComparingList comparing;
        filled.Model = &model;
        clicked.Model = &clickedModel;
        fillSorted(filled, accountId, column, direction);
        ASSERT_TRUE(filled.ShowsModelRows());
        // A click: filled by date first, then sorted by the column.
        for (RegisterListBox* list : {&clicked, static_cast<RegisterListBox*>(&comparing)}) {
          fillSorted(*list, accountId, c.date, 1);
          // As a long register's refill leaves it: the click makes its keys again.
          if (list == &clicked) clickedModel.releaseKeys();
          list->SortedColumn(column);
          list->ColumnSortDirection(column, direction);
          list->Sort();
        }
        ASSERT_TRUE(clicked.ShowsModelRows());
        EXPECT_EQ(tagsOf(filled), tagsOf(comparing));
        EXPECT_EQ(tagsOf(clicked), tagsOf(comparing));
      }
    }
  }
  // The marks sort after the letters, as the capitals they are compared as.
  RegisterListBox list;
  Register::RegisterModel model;
  list.Model = &model;
  fillSorted(list, checking, c.payee, 1);
  QStringList payees;
  for (int r = 0; r < list.RowCount(); ++r)
    if (!payees.contains(list.Cell(r, c.payee))) payees << list.Cell(r, c.payee);
  EXPECT_EQ(payees, (QStringList{"ABC Store", "Employer", "zebra", "[Bracket", "\\back", "]close",
                                 "^caret", "_under", "`tick"}));
}
