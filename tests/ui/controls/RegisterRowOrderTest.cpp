// The register's row order on plain rows: a table of comparisons by column kind, the strict
// weak ordering over seeded random rows, the number readings and the amount colours.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>
#include <vector>

#include "platform/currency/Currency.h"
#include "ui/controls/RegisterRowOrder.h"

namespace {

using RegisterRowOrder::AmountColor;

// The test register's layout.
enum Column {
  // The values double as cell indexes into Row::texts, counting from Date at 0 to Other at 10.
  Date,
  Number,
  Payee,
  Withdrawal,
  Deposit,
  Category,
  Tag,
  Memo,
  Balance,
  Cleared,
  Other
};
// Must stay one more than the last enumerator: Row::texts is sized with it and Row::set indexes
// that list without a check of its own.
constexpr int kColumns = 11;

// Tag, Balance and Other are not assigned here, so the Balance case in the table below can expect
// the comparison to be declined.
RegisterRowOrder::Columns layout() {
  RegisterRowOrder::Columns c;
  c.date = Date;
  c.cleared = Cleared;
  c.withdrawal = Withdrawal;
  c.deposit = Deposit;
  c.number = Number;
  c.payee = Payee;
  c.category = Category;
  c.memo = Memo;
  return c;
}

// A row as the register fill leaves it: texts, a few cell tags, the transaction id.
struct Row {
  QStringList texts = QStringList(kColumns, QString());
  // Sparse on purpose: a column without an entry reads as an invalid QVariant through
  // Rows::CellTagRef, which is how a row without an amount is built.
  std::map<int, QVariant> tags;
  QVariant id;

  // Returns the row itself so that calls chain. On a temporary the reference lasts only to the end
  // of the full expression, so helpers such as withdrawal() return a copy by value.
  Row& set(int column, const QString& text) {
    texts[column] = text;
    return *this;
  }
  Row& tag(int column, const QVariant& value) {
    tags[column] = value;
    return *this;
  }
};

// Only the date's tag is filled; its text stays empty, so date cases built from this row rest on
// the tag.
Row row(qint64 id, const QString& date = QStringLiteral("2024-05-03")) {
  Row r;
  r.id = id;
  r.tag(Date, date);
  return r;
}
// The amount is given as a positive figure and stored negated in both text and tag: withdrawal(1,
// 30) holds "-30.00" and -30, and so sorts before withdrawal(2, 5) with its -5.
Row withdrawal(qint64 id, double amount, const QString& date = QStringLiteral("2024-05-03")) {
  return row(id, date).set(Withdrawal, QString::number(-amount, 'f', 2)).tag(Withdrawal, -amount);
}
Row deposit(qint64 id, double amount, const QString& date = QStringLiteral("2024-05-03")) {
  return row(id, date).set(Deposit, QString::number(amount, 'f', 2)).tag(Deposit, amount);
}

// Offers the three accessors that the comparison reads rows through, so the order can be tested
// without a list widget.
struct Rows {
  std::vector<Row> rows;
  // A column outside the list gives a reference to a static empty text, which stays valid after
  // the return. A bad row index throws from at() instead.
  const QString& CellRef(int r, int c) const {
    static const QString empty;
    const QStringList& texts = rows.at(r).texts;
    return c >= 0 && c < texts.size() ? texts[c] : empty;
  }
  // Uses find because operator[] would insert a missing tag and cannot be called on a const map.
  const QVariant& CellTagRef(int r, int c) const {
    static const QVariant none;
    const auto it = rows.at(r).tags.find(c);
    return it == rows.at(r).tags.end() ? none : it->second;
  }
  const QVariant& RowTagRef(int r) const { return rows.at(r).id; }
};

// Places a at row 0 and b at row 1, so a negative result means that a sorts first. The result is
// passed on as it is, which holds the table to exactly -1, 0 or 1.
int compare(const Row& a, const Row& b, int column,
            const RegisterRowOrder::Columns& columns = layout()) {
  const Rows rows{{a, b}};
  // Starting at 99 also exposes a comparison that returns true without writing its result.
  int result = 99;
  if (!RegisterRowOrder::compare(rows, columns, 0, 1, column, result)) return 99;
  return result;
}

struct Case {
  const char* what;
  Row row1;
  Row row2;
  int column;
  int expected;  // 99: not a register column, left to the list
};

// Many cases give the ids the opposite order to the expected one, such as ids 9 and 1 with -1, so
// a rule that went straight to the id would fail.
TEST(RegisterRowOrderTest, comparesEachColumnKindWithTheTransactionIdAsTheLastKey) {
  const QString atm = QStringLiteral("ATM"), eft = QStringLiteral("EFT");
  // Words in the number cell count differently by column. Under Date, "EFT" with id 2 comes before
  // "ATM" with id 8 because the ids decide; under Number the words themselves are compared first,
  // and the id only breaks ties.
  const std::vector<Case> cases = {
      {"a later date sorts after", withdrawal(1, 5, "2024-05-03"), withdrawal(2, 5, "2024-05-02"),
       Date, 1},
      {"an earlier date before, whatever the ids", withdrawal(9, 5, "2024-05-02"),
       withdrawal(1, 5, "2024-05-03"), Date, -1},
      {"on one date the deposit first", deposit(5, 10), withdrawal(1, 10), Date, -1},
      {"the withdrawal after the deposit", withdrawal(1, 10), deposit(5, 10), Date, 1},
      {"no check number before a numeric one", withdrawal(9, 1),
       withdrawal(1, 1).set(Number, "1002"), Date, -1},
      {"check numbers by value", withdrawal(1, 1).set(Number, "1002"),
       withdrawal(9, 1).set(Number, "998"), Date, 1},
      {"equal check numbers fall to the id", withdrawal(7, 1).set(Number, "1002"),
       withdrawal(3, 1).set(Number, "1002"), Date, 1},
      {"whole numbers: 12.3 and 12.7 are one number", withdrawal(3, 1).set(Number, "12.7"),
       withdrawal(7, 1).set(Number, "12.3"), Date, -1},
      {"texts that are no numbers fall to the id", withdrawal(2, 1).set(Number, eft),
       withdrawal(8, 1).set(Number, atm), Date, -1},
      {"a row with itself is equal", withdrawal(4, 1), withdrawal(4, 1), Date, 0},
      {"status: empty before cleared", row(9).tag(Cleared, ""), row(1).tag(Cleared, "C"), Cleared,
       -1},
      {"status: cleared before reconciled", row(9).tag(Cleared, "C"), row(1).tag(Cleared, "R"),
       Cleared, -1},
      {"status: equal falls to the id", row(9).tag(Cleared, "R"), row(1).tag(Cleared, "R"), Cleared,
       1},
      {"amounts by their tags", withdrawal(1, 30), withdrawal(2, 5), Withdrawal, -1},
      {"an amount without a tag counts as 0", row(1), deposit(2, 5), Deposit, -1},
      {"equal amounts fall to the id", deposit(2, 5), deposit(1, 5), Deposit, 1},
      {"number column: by value", row(1).set(Number, "1002"), row(2).set(Number, "998"), Number, 1},
      {"number column: the empty text first", row(9).set(Number, ""), row(1).set(Number, "1001"),
       Number, -1},
      {"number column: numbers before words", row(1).set(Number, "ATM"), row(9).set(Number, "1001"),
       Number, 1},
      {"number column: words upper-cased", row(9).set(Number, "atm"), row(1).set(Number, "EFT"),
       Number, -1},
      {"number column: ties fall to the id", row(9).set(Number, "atm"), row(1).set(Number, "ATM"),
       Number, 1},
      {"payees ignore case, then the id", row(9).set(Payee, "acme"), row(1).set(Payee, "ACME"),
       Payee, 1},
      {"the same id in either order is equal", row(4).set(Payee, "acme"), row(4).set(Payee, "ACME"),
       Payee, 0},
      {"the empty payee first", row(9).set(Payee, ""), row(1).set(Payee, "a"), Payee, -1},
      {"categories as text", row(1).set(Category, "Utilities"), row(9).set(Category, "auto"),
       Category, 1},
      {"memos as text", row(1).set(Memo, "b"), row(9).set(Memo, "C"), Memo, -1},
      {"another column is the list's", row(1).set(Balance, "1"), row(2).set(Balance, "2"), Balance,
       99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compare(c.row1, c.row2, c.column), c.expected);
  }
}

TEST(RegisterRowOrderTest, aNewListComparesOnlyColumnZeroAndAsADate) {
  // Left as constructed, with no layout assigned: column 0 is still compared, while Payee is
  // declined.
  const RegisterRowOrder::Columns zero;
  // Column 0 is then also the deposit, withdrawal and number cell of the date rule.
  Row a = row(2, "2024-01-01").set(0, "01/01/2024");
  Row b = row(1, "2024-01-01").set(0, "01/01/2024");
  // Date and text are equal in both rows, so the 1 can only come from the ids, 2 against 1.
  EXPECT_EQ(compare(a, b, 0, zero), 1);
  // The ids 1 and 2 alone would give -1, so the 1 shows that the date decides first.
  EXPECT_EQ(compare(row(1, "2024-01-02"), row(2, "2024-01-01"), 0, zero), 1);
  EXPECT_EQ(compare(a.set(Payee, "x"), b.set(Payee, "y"), Payee, zero), 99);
}

// Rows drawn from small sets of values, so that ties, mixed kinds, odd numbers and shared ids
// all meet; every rule must order them as a strict weak ordering.
std::vector<Row> randomRows(int count) {
  // A fixed seed repeats the same draws on each run, so the row indexes in a failure message can
  // be looked at again.
  QRandomGenerator random(20240503);
  const QStringList dates = {"2024-05-01", "2024-05-02", "2024-05-02", ""};
  // "nan", "inf" and "12a" must count as words, as the number readings test below requires, while
  // "1001" and "1001.5" share a whole part.
  const QStringList numbers = {"",    "",   "ATM", "atm", "1001", "1001.5", "998", " 12",
                               "1e1", "10", "-3",  "nan", "inf",  "#4",     "EFT", "12a"};
  const QStringList texts = {"acme", "ACME", "Bob", "", "_x", "Ax", "Émile", "zed"};
  const QStringList statuses = {"", "C", "R", "C"};
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) {
    // The upper bound is exclusive, so ids run from 1 to 11. With 36 rows, some must share an id
    // or lack one.
    Row r = row(random.bounded(1, 12), dates[random.bounded(dates.size())]);
    switch (random.bounded(4)) {  // deposit, withdrawal, neither, both
      case 0:
        r.set(Deposit, "5.00").tag(Deposit, 5.0);
        break;
      case 1:
        // The text stays "-5.00" while the tag may be -7.5, so rows that look alike can still
        // differ in amount.
        r.set(Withdrawal, "-5.00").tag(Withdrawal, random.bounded(2) ? -5.0 : -7.5);
        break;
      case 3:
        // Mixes kinds: the deposit's tag is a text rather than a double, and the withdrawal has a
        // text but no tag.
        r.set(Deposit, "1.00").set(Withdrawal, "-2.00").tag(Deposit, QStringLiteral("1"));
        break;
      default:
        break;
    }
    r.set(Number, numbers[random.bounded(numbers.size())]);
    r.set(Payee, texts[random.bounded(texts.size())]);
    r.set(Category, texts[random.bounded(texts.size())]);
    r.set(Memo, texts[random.bounded(texts.size())]);
    r.tag(Cleared, statuses[random.bounded(statuses.size())]);
    if (random.bounded(6) == 0) r.id = QVariant();  // a blank entry row has no id
    rows.push_back(r);
  }
  return rows;
}

TEST(RegisterRowOrderTest, everyRuleIsAStrictWeakOrdering) {
  const Rows rows{randomRows(36)};
  const int n = int(rows.rows.size());
  const RegisterRowOrder::Columns columns = layout();
  for (int column : {int(Date), int(Cleared), int(Withdrawal), int(Deposit), int(Number),
                     int(Payee), int(Category), int(Memo)}) {
    SCOPED_TRACE(column);
    // A square table of signs, row a against row b at a * n + b. Filling it once takes 36 * 36 =
    // 1296 comparisons per column, and the triple loop below then only reads it.
    std::vector<int> c(n * n);
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        int result = 99;
        ASSERT_TRUE(RegisterRowOrder::compare(rows, columns, a, b, column, result));
        // Reduced to -1, 0 or 1 so that the mirrored pair can be checked by plain negation,
        // whatever size the comparison returns.
        c[a * n + b] = RegisterRowOrder::sign(result);
      }
    for (int a = 0; a < n; ++a) {
      // ASSERT leaves the whole test at the first broken rule, so the columns after a failing one
      // are not checked in that run.
      ASSERT_EQ(c[a * n + a], 0) << "row " << a << " sorts before itself";
      for (int b = 0; b < n; ++b) {
        ASSERT_EQ(c[a * n + b], -c[b * n + a]) << a << " and " << b;
        for (int x = 0; x < n; ++x) {
          // a <= b and b <= x give a <= x; a ~ b and b ~ x give a ~ x.
          if (c[a * n + b] <= 0 && c[b * n + x] <= 0) {
            ASSERT_LE(c[a * n + x], 0) << a << ", " << b << ", " << x;
          }
          if (c[a * n + b] == 0 && c[b * n + x] == 0) {
            ASSERT_EQ(c[a * n + x], 0) << a << ", " << b << ", " << x;
          }
        }
      }
    }
  }
}

TEST(RegisterRowOrderTest, readsNumbersAndTagsAsTheRegisterFillWritesThem) {
  double value = 0;
  EXPECT_TRUE(RegisterRowOrder::readsAsNumber(u"1001", &value));
  EXPECT_EQ(value, 1001);
  EXPECT_TRUE(RegisterRowOrder::readsAsNumber(u" -12.5 ", &value));
  EXPECT_EQ(value, -12.5);
  // QString's own conversion accepts "nan" and "inf", but a NaN is neither less than, equal to nor
  // greater than another number and would break the ordering.
  for (const char16_t* text : {u"", u"ATM", u"12a", u"-", u"nan", u"inf", u"1,000"})
    EXPECT_FALSE(RegisterRowOrder::readsAsNumber(text)) << QString::fromUtf16(text).toStdString();

  EXPECT_EQ(RegisterRowOrder::tagNumber(QVariant(-12.5)), -12.5);
  EXPECT_EQ(RegisterRowOrder::tagNumber(QVariant(QStringLiteral("7.25"))), 7.25);
  // A currency value holds ten-thousandths: a count of 15000 is 15000 / 10000 = 1.5.
  EXPECT_EQ(RegisterRowOrder::tagNumber(QVariant::fromValue(Platform::Currency::fromCount(15000))),
            1.5);
  // A NaN tag reads as 0, the same as a missing tag, so amounts stay comparable.
  EXPECT_EQ(RegisterRowOrder::tagNumber(QVariant(std::nan(""))), 0);
  EXPECT_EQ(RegisterRowOrder::tagNumber(QVariant()), 0);
  // 1 << 40 does not fit in 32 bits, so this fails if an id passes through an int on its way.
  EXPECT_EQ(RegisterRowOrder::tagInteger(QVariant(qint64(1) << 40)), qint64(1) << 40);
  EXPECT_EQ(RegisterRowOrder::tagInteger(QVariant(QStringLiteral("42"))), 42);
  EXPECT_EQ(RegisterRowOrder::tagInteger(QVariant(QStringLiteral("x"))), 0);
  // A date tag and its ISO text must tie, so rows may hold either kind.
  EXPECT_EQ(RegisterRowOrder::compareTagTexts(QVariant(QDate(2024, 5, 3)),
                                              QVariant(QStringLiteral("2024-05-03"))),
            0);
}

TEST(RegisterRowOrderTest, amountsTakeTheirOwnSignAndNumbersAndSplitsTheRowsSign) {
  RegisterRowOrder::PaintColumns columns;
  columns.withdrawal = Withdrawal;
  columns.deposit = Deposit;
  columns.balance = Balance;
  columns.number = Number;
  columns.category = Category;
  columns.tag = Tag;
  // The cases keep pointers to these two values, so both must outlive the loop below.
  const QVariant split(QStringLiteral("split"));
  const QVariant other(QStringLiteral("other"));
  struct Paint {
    const char* what;
    int column;
    QString text;
    const QVariant* tag;
    // Stands for the sign of the whole row: the check number "1001" is Debit beside "-3.00" and
    // Credit beside an empty text.
    QString withdrawalText;
    AmountColor expected;
  };
  // The payee "-minus-" begins with a minus yet expects None, so the column is what makes a text
  // an amount. An empty balance still expects Credit, not None.
  const std::vector<Paint> cases = {
      {"a negative balance", Balance, "-12.50", nullptr, "", AmountColor::Debit},
      {"a positive balance", Balance, "12.50", nullptr, "", AmountColor::Credit},
      {"an empty balance", Balance, "", nullptr, "", AmountColor::Credit},
      {"a withdrawal", Withdrawal, "-3.00", nullptr, "-3.00", AmountColor::Debit},
      {"a check number in a withdrawal row", Number, "1001", nullptr, "-3.00", AmountColor::Debit},
      {"a check number in a deposit row", Number, "1001", nullptr, "", AmountColor::Credit},
      {"a word in the number column", Number, "ATM", nullptr, "-3.00", AmountColor::None},
      {"a split's category", Category, "Split", &split, "-3.00", AmountColor::Debit},
      {"a split's tag", Tag, "", &split, "", AmountColor::Credit},
      {"a category without a tag", Category, "Food", nullptr, "-3.00", AmountColor::None},
      {"a category with another tag", Category, "Food", &other, "-3.00", AmountColor::None},
      {"a payee", Payee, "-minus-", nullptr, "-3.00", AmountColor::None},
  };
  for (const Paint& p : cases) {
    SCOPED_TRACE(p.what);
    RegisterRowOrder::PaintCell cell;
    cell.column = p.column;
    cell.text = p.text;
    cell.tag = p.tag;
    cell.withdrawalText = p.withdrawalText;
    EXPECT_EQ(RegisterRowOrder::cellColor(columns, cell), p.expected);
  }
}

}  // namespace
