// The register list's sort on typed keys orders the rows exactly as its row comparison does:
// every column, both directions, on a register with ties, projected rows, split lines and
// transfers from other accounts, empty cells, odd check numbers and amounts of both signs.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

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

// A column the table gives a key of its own sorts the rows the model draws by that key when its
// header is pressed, as the fill does, not by what the column shows: here the balance column,
// given the payees' key in a table with that one row changed, as a new column would be.
TEST_F(RegisterSortKeysTest, aNewColumnsHeaderPressSortsByItsKey) {
  std::vector<UI::RegisterColumnInfo> table(UI::RegisterColumnTable().begin(),
                                            UI::RegisterColumnTable().end());
  for (UI::RegisterColumnInfo& k : table)
    if (k.field == &UI::RegisterColumns::balance) k.sortKey = Register::SortKey::Payee;
  const auto pressed = [&](int column, bool newColumn) {
    Register::RegisterModel model;
    RegisterListBox list;
    list.Model = &model;
    list.ColumnCount(10);
    list.UseRegisterColumnPreferences();
    if (newColumn) list.UseColumnTable(table);
    list.SortedColumn(c.date);
    list.ColumnSortDirection(c.date, 1);
    UI::PopulateRegisterList(checking, -1, -1, list, QDate(), QDate(), {});
    UI::PopulateRegisterListBalances(checking, list, QDate());
    EXPECT_TRUE(list.ShowsModelRows());
    // A sortable column's header, as the fill makes the header of a column with a key.
    list.HeaderType(column, 0);
    list.ColumnSortDirection(column, 1);
    list.PressHeader(column);
    QStringList rows;
    for (int r = 0; r < list.RowCount(); ++r)
      rows << list.RowTagRef(r).toString() + QLatin1Char('|') + list.Cell(r, c.payee);
    return rows.join(QStringLiteral(", ")).toStdString();
  };
  const std::string byPayee = pressed(c.payee, false);
  // The payees' order is not the dates' nor the balances' texts', so the press shows its key.
  ASSERT_NE(byPayee, pressed(c.date, false));
  ASSERT_NE(byPayee, pressed(c.balance, false));
  EXPECT_EQ(pressed(c.balance, true), byPayee);
}

// The list shows model rows only while every row's source is one of the model's: a row of
// its own, or a source past the model's end, says otherwise, asked with or without the
// sources.
TEST_F(RegisterSortKeysTest, aRowOfNoModelRowIsSeenWhetherOrNotTheSourcesAreAskedFor) {
  Register::RegisterModel model;
  RegisterListBox list;
  list.Model = &model;
  list.ColumnCount(10);
  list.UseRegisterColumnPreferences();
  list.SortedColumn(c.date);
  list.ColumnSortDirection(c.date, 1);
  UI::PopulateRegisterList(checking, -1, -1, list, QDate(), QDate(), {});
  UI::PopulateRegisterListBalances(checking, list, QDate());
  ASSERT_GT(list.RowCount(), 1);
  std::vector<int> sources;
  ASSERT_TRUE(list.ShowsModelRows());
  ASSERT_TRUE(list.ShowsModelRows(&sources));
  EXPECT_EQ(sources, list.RowSources());
  const int last = list.RowCount() - 1;
  const int source = list.RowSource(last);
  list.RowSource(last, model.size());
  EXPECT_FALSE(list.ShowsModelRows());
  EXPECT_FALSE(list.ShowsModelRows(&sources));
  list.RowSource(last, source);
  ASSERT_TRUE(list.ShowsModelRows());
  list.AddRow(QStringLiteral("own"));
  EXPECT_FALSE(list.ShowsModelRows());
  EXPECT_FALSE(list.ShowsModelRows(&sources));
}

// The order of keyed items is a stable sort's by the keys: keys of few values and of wide ones
// (more passes of the radix sort, in wider words), negative parts, with ties and without
// tie-breakers, read straight or through a list's rows, in both directions.
TEST(KeyedOrder, isTheStableSortOfTheKeys) {
  using Platform::ListSortKey;
  struct Shape {
    const char* name;
    qint64 (*part)(int p, int i);
  };
  const Shape shapes[] = {
      {"a date's days, then small parts and ids",
       [](int p, int i) -> qint64 {
         return p == 1 ? 738000 + i % 97 : p == 2 ? i % 2 : p == 4 ? 997 - i : 0;
       }},
      {"three classes, then ids",
       [](int p, int i) -> qint64 { return p == 1   ? i % 3
                                           : p == 2 ? (i * 7919) % 1009
                                                    : 0; }},
      {"wide values with ties",
       [](int p, int i) -> qint64 {
         return p == 1 ? qint64(i % 50) * 1000000007LL - 3 : p == 2 ? i / 3 : 0;
       }},
      // A span of 32 bits is sorted in words of that size, one bit more in words of 64.
      {"values spanning 32 bits and one more",
       [](int p, int i) -> qint64 {
         constexpr qint64 kWord = qint64(1) << 32;
         return p == 1 ? -7 + (i % 3 == 0 ? 0 : i % 3 == 1 ? kWord - 1 : i % 5) : p == 2 ? i % 4
                : p == 3 ? (i % 7 == 0 ? kWord : i % 7) : 0;
       }},
      {"ranks and no tie-breaker",
       [](int p, int i) -> qint64 { return p == 1 ? (i * 31) % 17 : 0; }},
      {"every key equal", [](int, int) -> qint64 { return 5; }},
      {"projected first part",
       [](int p, int i) -> qint64 {
         return p == 0 ? i % 11 == 0 : p == 1 ? -(i % 40) : p == 3 ? i : 0;
       }},
  };
  for (const Shape& shape : shapes) {
    for (const int count : {0, 1, 20, 700}) {
      std::vector<ListSortKey> keys(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i)
        for (int p = 0; p < ListSortKey::kParts; ++p) keys[size_t(i)].part[p] = shape.part(p, i);
      // The items read their keys through a reversed, interleaved map too.
      std::vector<int> via(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) via[size_t(i)] = i % 2 ? i / 2 : count - 1 - i / 2;
      for (const bool mapped : {false, true}) {
        for (const bool descending : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << shape.name << ", " << count << " items" << (mapped ? ", mapped" : "")
                       << (descending ? ", descending" : ""));
          const auto keyOf = [&](int i) -> const ListSortKey& {
            return keys[size_t(mapped ? via[size_t(i)] : i)];
          };
          std::vector<int> expected(static_cast<size_t>(count));
          for (int i = 0; i < count; ++i) expected[size_t(i)] = i;
          std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int c = Platform::compareSortKeys(keyOf(a), keyOf(b));
            return descending ? c > 0 : c < 0;
          });
          EXPECT_EQ(Register::KeyedOrder(keys, mapped ? via.data() : nullptr, count, descending),
                    expected);
        }
      }
    }
  }
}

// A long register drawn from its model, clicked on every header in turn and in both directions,
// is in the order the row comparison sorts a list of cells in: each click starts from the order
// the one before left, so ties (and the columns with no tie-breaker) keep their places alike.
TEST_F(RegisterSortKeysTest, aLongRegisterClickedOnEveryHeaderKeepsTheRowComparisonsOrder) {
  exec(QStringLiteral(
           "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, CategoryID, "
           "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
           "i + 1 FROM n WHERE i < 900) SELECT CASE WHEN i % 7 = 0 THEN %2 ELSE %1 END, "
           "date('2024-01-01', '+' || (i % 61) || ' days'), CASE i % 5 WHEN 0 THEN NULL WHEN 1 "
           "THEN CAST(i % 40 AS TEXT) WHEN 2 THEN 'ATM' WHEN 3 THEN 'atm' ELSE '' END, 700 + i "
           "% 2, CASE WHEN i % 7 = 0 THEN %1 ELSE %3 END, CASE WHEN i % 2 = 0 THEN (i % 13) * "
           "2.5 END, CASE WHEN i % 2 = 1 THEN (i % 11) * 1.25 END, CASE i % 4 WHEN 0 THEN 'b' "
           "WHEN 1 THEN 'B' WHEN 2 THEN 'a' ELSE '' END, i % 3 FROM n")
           .arg(checking)
           .arg(savings)
           .arg(groceries));
  UI::ResetCachedItems();
  for (const qint64 accountId : {checking, qint64(0)}) {
    SCOPED_TRACE(accountId == 0 ? "all accounts" : "one account");
    Register::RegisterModel model;
    RegisterListBox drawn;
    ComparingList comparing;
    drawn.Model = &model;
    for (RegisterListBox* list : {&drawn, static_cast<RegisterListBox*>(&comparing)}) {
      list->ColumnCount(accountId == 0 ? 11 : 10);
      list->UseRegisterColumnPreferences();
      list->SortedColumn(c.date);
      list->ColumnSortDirection(c.date, 1);
      UI::PopulateRegisterList(accountId, -1, -1, *list, QDate(), QDate(), {});
    }
    ASSERT_TRUE(drawn.ShowsModelRows());
    ASSERT_GT(drawn.RowCount(), 800);
    ASSERT_EQ(rowsOf(drawn), rowsOf(comparing));
    for (const int direction : {1, -1}) {
      for (int column = 0; column < drawn.ColumnCount(); ++column) {
        if (column == c.balance) continue;
        SCOPED_TRACE(testing::Message() << "column " << column << " direction " << direction);
        for (RegisterListBox* list : {&drawn, static_cast<RegisterListBox*>(&comparing)}) {
          list->ColumnSortDirection(column, direction);
          list->PressHeader(column);
        }
        ASSERT_EQ(rowsOf(drawn), rowsOf(comparing));
      }
    }
  }
}

namespace {

// The rows of the fixture's register with every other transaction held back, added later in
// two goes: the date order a model puts them into equals the one made afresh over them all.
// Held-back rows fall on the days of kept ones and between them, deposits beside withdrawals,
// numbered and unnumbered, a transfer's row and a split transaction's lines among them; the
// projected rows are replaced after each addition, and an added row of a kept transaction
// (equal to a kept row) shares its rank.
TEST_F(RegisterSortKeysTest, rowsAddedToADateOrderTakeThePlacesAFreshOrderGivesThem) {
  // More on the fixture's days: a row of the same day, number and side as a kept one.
  const QDate d1(2024, 3, 1);
  const qint64 late = tx(checking, d1, -25, groceries, 0, QStringLiteral("late"));
  exec(QStringLiteral("UPDATE Transactions SET Number = '1001' WHERE ID = %1").arg(late));
  tx(checking, QDate(2024, 2, 1), 5, -1, 0);
  UI::ResetCachedItems();
  Register::BuildOptions o;
  o.accountId = checking;
  const std::vector<Register::RegisterRow> all = Register::BuildRegisterRows(*db, o);
  ASSERT_GT(all.size(), 10u);
  std::vector<Register::RegisterRow> kept, first, second;
  for (const Register::RegisterRow& r : all)
    (r.transactionId % 2 == 0 ? kept : r.transactionId % 3 == 0 ? first : second).push_back(r);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // A row of a kept transaction added again: the same key as the kept one.
  second.push_back(kept.front());
  const auto projected = [](int n) {
    std::vector<Register::RegisterRow> rows;
    for (int i = 0; i < n; ++i) {
      Register::RegisterRow p;
      p.kind = Register::RowKind::Projected;
      p.reminderId = 60 + i;
      p.date = QDate(2024, 3, 1).addDays(i % 2 ? 0 : 30);
      p.hasWithdrawal = true;
      p.withdrawal = Platform::Currency::fromDouble(-2);
      rows.push_back(p);
    }
    return rows;
  };
  Register::RegisterModel added;
  std::vector<Register::RegisterRow> start = kept;
  for (Register::RegisterRow& p : projected(2)) start.push_back(p);
  added.assign(start);
  ASSERT_TRUE(added.ranks(Register::SortKey::Date));
  added.addRecorded(first);
  added.replaceProjected(projected(3));
  // Added to again before any sort, then sorted.
  added.addRecorded(second);
  added.replaceProjected(projected(4));
  std::vector<Register::RegisterRow> together = kept;
  together.insert(together.end(), first.begin(), first.end());
  together.insert(together.end(), second.begin(), second.end());
  for (Register::RegisterRow& p : projected(4)) together.push_back(p);
  Register::RegisterModel fresh;
  fresh.assign(together);
  ASSERT_EQ(added.size(), fresh.size());
  EXPECT_EQ(*added.ranks(Register::SortKey::Date), *fresh.ranks(Register::SortKey::Date));
  for (const bool descending : {false, true})
    EXPECT_EQ(added.order(Register::SortKey::Date, descending),
              fresh.order(Register::SortKey::Date, descending));
  // Another key after an addition is made afresh.
  EXPECT_EQ(*added.ranks(Register::SortKey::Payee), *fresh.ranks(Register::SortKey::Payee));
}

// Rows that all go after the kept ones in the date order (the newest days, one of them again
// the newest kept row, whose key it shares) keep the kept rows' ranks and take those after them,
// as an order made afresh ranks them, the projected rows after all.
TEST_F(RegisterSortKeysTest, rowsAddedAfterEveryKeptRowTakeTheRanksAfterThem) {
  UI::ResetCachedItems();
  Register::BuildOptions o;
  o.accountId = checking;
  std::vector<Register::RegisterRow> all = Register::BuildRegisterRows(*db, o);
  ASSERT_GT(all.size(), 4u);
  Register::SortRows(all, Register::SortKey::Date, false);
  const size_t keptCount = all.size() / 2;
  std::vector<Register::RegisterRow> kept(all.begin(), all.begin() + std::ptrdiff_t(keptCount));
  std::vector<Register::RegisterRow> newer(all.begin() + std::ptrdiff_t(keptCount), all.end());
  // Given newest first: their own order comes from their keys.
  std::reverse(newer.begin(), newer.end());
  newer.push_back(kept.back());
  Register::RegisterRow p;
  p.kind = Register::RowKind::Projected;
  p.reminderId = 61;
  p.date = QDate(2024, 3, 1);
  p.hasWithdrawal = true;
  p.withdrawal = Platform::Currency::fromDouble(-2);
  Register::RegisterModel added;
  std::vector<Register::RegisterRow> start = kept;
  start.push_back(p);
  added.assign(start);
  ASSERT_TRUE(added.ranks(Register::SortKey::Date));
  const std::vector<int> keptRanks(added.ranks(Register::SortKey::Date)->begin(),
                                   added.ranks(Register::SortKey::Date)->begin() +
                                       std::ptrdiff_t(keptCount));
  added.addRecorded(newer);
  added.replaceProjected({p});
  std::vector<Register::RegisterRow> together = kept;
  together.insert(together.end(), newer.begin(), newer.end());
  together.push_back(p);
  Register::RegisterModel fresh;
  fresh.assign(together);
  ASSERT_EQ(added.size(), fresh.size());
  const std::vector<int>& ranks = *added.ranks(Register::SortKey::Date);
  EXPECT_EQ(ranks, *fresh.ranks(Register::SortKey::Date));
  EXPECT_EQ(std::vector<int>(ranks.begin(), ranks.begin() + std::ptrdiff_t(keptCount)), keptRanks);
  // The newest kept row given again shares its rank.
  EXPECT_EQ(ranks[size_t(added.size() - 2)], ranks[keptCount - 1]);
  for (const bool descending : {false, true})
    EXPECT_EQ(added.order(Register::SortKey::Date, descending),
              fresh.order(Register::SortKey::Date, descending));
}

}  // namespace
