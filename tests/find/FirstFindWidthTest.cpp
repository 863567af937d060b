// The find window's first width for what its list will show: the widest texts the open file's
// names can give, within the screen, and the user's own width over it once they gave one.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "TestSupport.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "find/FirstFindWidth.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace {

using Find::PossibleTexts;

// A list whose font draws every letter 7 points wide at the normal text size and 9 at Larger,
// a capital W twice as wide, with 5 points of padding on either side; headings alike.
Find::ListMeasure measureAt(int perLetter) {
  const auto width = [perLetter](const QString& text) {
    int letters = 0;
    for (const QChar c : text) letters += c == QLatin1Char('W') ? 2 : 1;
    return 10 + perLetter * letters;
  };
  static const QStringList headings = {"Date", "#", "Payee", "Category", "Amount", "Memo",
                                       "Account"};
  return {[width](const QString& text, int) { return width(text); },
          [width](int column) { return width(headings[column]); }};
}

PossibleTexts shortNames() {
  PossibleTexts t;
  t[Find::kDateColumn] = {"01/28/2026", "12/28/2026"};
  t[Find::kNumberColumn] = {"ATM", "0000"};
  t[Find::kPayeeColumn] = {"Grocer"};
  t[Find::kCategoryColumn] = {"Food", "Split", "Checking"};
  t[Find::kAmountColumn] = {"-999,999.99"};
  t[Find::kAccountColumn] = {"Checking"};
  return t;
}

// A bank connection's long names: a payee of 45 letters beside a shorter one that is wider (26
// capital Ws, 52 letters' width), a category of 39 and a transfer's account of 42.
PossibleTexts longNames() {
  PossibleTexts t = shortNames();
  t[Find::kPayeeColumn] = {"Riverside Bakery and Coffee House of Old Town",
                           QString(26, QLatin1Char('W')), "Grocer"};
  t[Find::kCategoryColumn] = {"Food", "Household:Home improvement:Garden tools", "Split",
                              "Checking at the Savings Bank downtown 1234"};
  t[Find::kAccountColumn] = {"Checking", "Checking at the Savings Bank downtown 1234"};
  return t;
}

// Every state a user opens Find in: the screen (its free width less openbox's 2-point borders),
// the text size, a size stored by an earlier run or none, and a file of short or long names.
// Beside its columns the window takes 57: 40 of margins, 2 of the list's frame, 15 of its scroll
// bar. Needs at 7 a letter: short 80 + 38 + 52 + 66 + 87 + 38 + 66 = 427; long, the payee's 52
// letters 374, the category 304 (the transfer's 42 letters), the account 304, so 1225. At 9:
// short 529; long 100 + 46 + 478 + 388 + 109 + 46 + 388 = 1555. Within the room less 40.
TEST(FirstFindWidth, opensAsWideAsItsWidestNamesWithinTheScreenAndAStoredSizeWins) {
  const struct {
    const char* name;
    int screen, perLetter;
    std::optional<int> stored;
    bool longNames;
    int width;
  } cases[] = {
      {"1024 normal, fresh, short: the design", 1024, 7, std::nullopt, false, 657},
      {"1024 Larger, fresh, short: 586 is under the design", 1024, 9, std::nullopt, false, 657},
      {"1024 normal, fresh, long: 1282 wanted, 1020 - 40", 1024, 7, std::nullopt, true, 980},
      {"1024 Larger, fresh, long", 1024, 9, std::nullopt, true, 980},
      {"1440 normal, fresh, short", 1440, 7, std::nullopt, false, 657},
      {"1440 normal, fresh, long: 1225 + 57 fits", 1440, 7, std::nullopt, true, 1282},
      {"1440 Larger, fresh, long: 1612 wanted, 1436 - 40", 1440, 9, std::nullopt, true, 1396},
      {"1920 normal, fresh, long", 1920, 7, std::nullopt, true, 1282},
      {"1920 Larger, fresh, short", 1920, 9, std::nullopt, false, 657},
      {"1920 Larger, fresh, long: 1555 + 57 fits", 1920, 9, std::nullopt, true, 1612},
      {"1024 normal, stored narrower than the names", 1024, 7, 700, true, 700},
      {"1440 Larger, stored at the design", 1440, 9, 657, true, 657},
      {"1920 Larger, stored wider than the names", 1920, 9, 1500, false, 1500},
      {"1440 normal, stored, short", 1440, 7, 820, false, 820},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Find::FirstWidthRoom room;
    room.designed = 657;
    room.besideColumns = 57;
    room.screenRoom = c.screen - 4;
    EXPECT_EQ(Find::FirstFindWidth(c.longNames ? longNames() : shortNames(),
                                   measureAt(c.perLetter), room, c.stored),
              c.width);
  }
}

// A screen narrower than the design leaves it at the design: it is never narrower.
TEST(FirstFindWidth, aScreenNarrowerThanTheDesignKeepsTheDesign) {
  Find::FirstWidthRoom room;
  room.designed = 657;
  room.besideColumns = 57;
  room.screenRoom = 636;
  EXPECT_EQ(Find::FirstFindWidth(longNames(), measureAt(7), room, std::nullopt), 657);
}

class PossibleFoundTextsTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(tempPath(QStringLiteral("names.cwd")));
    ASSERT_TRUE(db->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
  }
  void insert(const char* table, const QVariantMap& values) {
    Platform::DatabaseRecord record;
    for (auto it = values.begin(); it != values.end(); ++it) record.set(it.key(), it.value());
    db->InsertRecordSafe(QString::fromLatin1(table), record, false);
  }
  std::unique_ptr<Data::CWDatabase> db;
};

// The names are those the found rows show, from the names' tables alone: an account with its
// digits after its parent's name, a sub-category after its parents, a category whose parent is
// gone and two that name each other as parents (a broken file) read as the list reads them.
TEST_F(PossibleFoundTextsTest, theNamesAreTheFoundRowsOwnAndTheFiguresEachCurrencysForm) {
  insert("Currencies", {{"ID", 1}, {"Code", "USD"}, {"Prefix", "$"}, {"Decimals", 2},
                        {"Rate", 1.0}, {"BaseCurrency", true}});
  insert("Currencies", {{"ID", 2}, {"Code", "JPY"}, {"Suffix", "JPY"}, {"Decimals", 0},
                        {"Rate", 0.01}, {"BaseCurrency", false}});
  insert("Currencies", {{"ID", 3}, {"Code", "XXX"}, {"Suffix", "unused"}, {"Decimals", 2},
                        {"Rate", 1.0}, {"BaseCurrency", false}});
  insert("Accounts", {{"ID", 1}, {"Name", "Banking"}, {"Type", 0}, {"CurrencyID", 1}});
  insert("Accounts", {{"ID", 2}, {"Name", "Checking"}, {"Type", 0}, {"CurrencyID", 1},
                      {"ParentCategoryID", 1}, {"LastFourDigits", "1234"}});
  insert("Accounts", {{"ID", 3}, {"Name", "Yen"}, {"Type", 0}, {"CurrencyID", 2}});
  insert("Accounts", {{"ID", 10}, {"Name", "Food"}, {"Type", 10}, {"ParentCategoryID", 0}});
  insert("Accounts", {{"ID", 11}, {"Name", "Groceries"}, {"Type", 10}, {"ParentCategoryID", 10}});
  insert("Accounts", {{"ID", 12}, {"Name", "Orphan"}, {"Type", 10}, {"ParentCategoryID", 99}});
  insert("Accounts", {{"ID", 13}, {"Name", "Loop A"}, {"Type", 10}, {"ParentCategoryID", 14}});
  insert("Accounts", {{"ID", 14}, {"Name", "Loop B"}, {"Type", 10}, {"ParentCategoryID", 13}});
  insert("Payees", {{"ID", 1}, {"Name", "Grocer"}});
  insert("Payees", {{"ID", 2}, {"Name", "Riverside Bakery"}});

  const PossibleTexts t = Find::PossibleFoundTexts(*db, {"EFT", "ATM"}, 2026);
  const auto sorted = [](QStringList l) {
    l.sort();
    return l;
  };
  EXPECT_EQ(sorted(t[Find::kAccountColumn]),
            (QStringList{"Banking", "Banking:Checking 1234", "Yen"}));
  EXPECT_EQ(sorted(t[Find::kCategoryColumn]),
            (QStringList{"Banking", "Banking:Checking 1234", "Food", "Food:Groceries",
                         "Loop A:Loop B", "Loop B:Loop A", "Orphan", Strings::kSplit2(), "Yen"}));
  // As the list itself names them.
  for (const qint64 id : {1, 2, 3})
    EXPECT_TRUE(t[Find::kAccountColumn].contains(db->GenerateAccountName(id, false))) << id;
  for (const qint64 id : {1, 2, 3, 10, 11, 12, 13, 14})
    EXPECT_TRUE(t[Find::kCategoryColumn].contains(db->GenerateAccountOrCategoryName(id))) << id;
  EXPECT_EQ(sorted(t[Find::kPayeeColumn]), (QStringList{"Grocer", "Riverside Bakery"}));
  EXPECT_EQ(t[Find::kNumberColumn], (QStringList{"EFT", "ATM", "0000"}));
  EXPECT_EQ(t[Find::kDateColumn].size(), 12);
  EXPECT_EQ(t[Find::kDateColumn].first(), UI::SafeShortDate(QDate(2026, 1, 28)));
  EXPECT_TRUE(t[Find::kMemoColumn].isEmpty());
  // Six whole digits in each used currency's form; the unused one gives none.
  const QStringList amounts = t[Find::kAmountColumn];
  EXPECT_TRUE(amounts.contains(UI::FormatAmount(Platform::Currency::fromDouble(-999999.99), false,
                                                2, QStringLiteral("$"))));
  EXPECT_TRUE(amounts.contains(UI::FormatAmount(Platform::Currency::fromDouble(-999999), false, 0,
                                                {}, QStringLiteral("JPY"))));
  for (const QString& a : amounts) EXPECT_FALSE(a.contains(QLatin1String("unused"))) << a.toStdString();
}

// A file's over-long names are measured cut, and a payees' table longer than any household's is
// read by its longest names alone.
TEST_F(PossibleFoundTextsTest, aLongNameOrAHugeTableIsReadWithinBounds) {
  insert("Accounts", {{"ID", 1}, {"Name", QString(5000, QLatin1Char('x'))}, {"Type", 0}});
  db->SQLExecuteSafe(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 3000) INSERT INTO Payees (ID, Name) "
                                    "SELECT i, 'payee ' || i FROM n"),
                     Data::CommitFlag::No);
  insert("Payees", {{"ID", 4000}, {"Name", "the longest payee of them all"}});
  const PossibleTexts t = Find::PossibleFoundTexts(*db, {}, 2026);
  ASSERT_EQ(t[Find::kAccountColumn].size(), 1);
  EXPECT_LT(t[Find::kAccountColumn].first().size(), 5000);
  EXPECT_LE(t[Find::kPayeeColumn].size(), 500);
  EXPECT_TRUE(t[Find::kPayeeColumn].contains(QStringLiteral("the longest payee of them all")));
}

}  // namespace
