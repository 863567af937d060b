// The budget store against real files: new, edited and copied budgets, one amount or twelve,
// rollover, left-out accounts, the checks of a save, and failures that leave nothing half
// written.
#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/text/NameCompare.h"
#include "entities/budgets/BudgetStore.h"
#include "platform/services/Clock.h"

namespace {

using namespace Budgets;
using Platform::Currency;

Currency money(double v) { return Currency::fromDouble(v); }

// Values fill the array from the front and the rest stay zero from the empty braces, so
// months({250.5}) is one amount per period and months({0, 0, 900}) sets the third month alone.
// Pass at most twelve values, since the index is not checked against the array's size.
MonthAmounts months(std::initializer_list<double> values) {
  MonthAmounts a{};
  size_t i = 0;
  for (double v : values) a[i++] = money(v);
  return a;
}

// Each test starts with two expense categories, one income category and one open account, but no
// budget, so tests can count rows of whole tables instead of filtering by budget.
class BudgetStoreTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    food = category(QStringLiteral("Food"));
    rent = category(QStringLiteral("Rent"));
    salary = category(QStringLiteral("Salary"), {}, false);
    checking = account(QStringLiteral("Checking"));
  }

  // The id is left as the draft type sets it, which SaveBudget takes as a new budget. An edit
  // starts from LoadBudgetFields instead, so that it carries the stored id.
  BudgetDraft draft(const QString& name) {
    BudgetDraft d;
    d.name = name;
    return d;
  }
  // The column name is put into the SQL text because a placeholder can bind a value but not a
  // name. A NULL column also reads as 0 here, so tests that care whether a row exists count rows
  // separately.
  double amount(qint64 budget, qint64 categoryId,
                const QString& column = QStringLiteral("Amount")) {
    return value(QStringLiteral("SELECT %1 FROM BudgetItems WHERE BudgetID = ? AND CategoryID = ?")
                     .arg(column),
                 {budget, categoryId})
        .toDouble();
  }

  qint64 food = 0, rent = 0, salary = 0, checking = 0;
};

TEST_F(BudgetStoreTest, aNewBudgetStoresItsFieldsAndOnlyTheRowsWithAmounts) {
  // Name and notes are padded on purpose: the save trims their ends but must keep the line break
  // inside the notes.
  BudgetDraft d = draft(QStringLiteral("  Home  "));
  d.notes = QStringLiteral(" line one\nline two ");
  d.unbudgetedExpenses = 1500;
  d.excludeAccounts = {QString::number(checking), QStringLiteral("7")};
  d.rolloverStart = QDate(2024, 1, 1);
  // Three items go in and two rows come out, because rent's amounts are all zero and such an item
  // is not stored.
  d.items = {{-1, food, months({250.5})}, {-1, rent, months({0})}, {-1, salary, months({3000})}};
  const qint64 id = SaveBudget(*db, d);
  EXPECT_EQ(value("SELECT Name FROM Budgets WHERE ID = ?", {id}).toString(), "Home");
  EXPECT_EQ(value("SELECT Notes FROM Budgets WHERE ID = ?", {id}).toString(), "line one\nline two");
  EXPECT_EQ(value("SELECT UnbudgetedExpenses FROM Budgets WHERE ID = ?", {id}).toDouble(), 1500);
  EXPECT_EQ(value("SELECT ExcludeAccounts FROM Budgets WHERE ID = ?", {id}).toString(),
            QString::number(checking) + ",7");
  EXPECT_EQ(value("SELECT RolloverStartDate FROM Budgets WHERE ID = ?", {id}).toString(),
            "2024-01-01");
  EXPECT_EQ(value("SELECT SeparateMonths FROM Budgets WHERE ID = ?", {id}).toInt(), 0);
  EXPECT_EQ(value("SELECT Period FROM Budgets WHERE ID = ?", {id}).toInt(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems WHERE BudgetID = ?", {id}), 2);
  EXPECT_EQ(amount(id, food), 250.5);
  EXPECT_EQ(amount(id, food, "Amount12"), 0);
  // The file's first budget becomes the one its budget page shows.
  EXPECT_EQ(value("SELECT BudgetId FROM Hollenmark WHERE ID = 1").toLongLong(), id);

  // Reading the budget back checks the other direction: the comma-joined account text must split
  // into the same list, and the date text must become the same date.
  const BudgetDraft back = LoadBudgetFields(*db, id);
  EXPECT_EQ(back.excludeAccounts, d.excludeAccounts);
  EXPECT_EQ(back.rolloverStart, d.rolloverStart);
  EXPECT_EQ(LoadBudgetItems(*db, id, false).size(), 2u);
}

TEST_F(BudgetStoreTest, anEditUpdatesDeletesAndKeepsTheMonthsItDoesNotShow) {
  BudgetDraft d = draft(QStringLiteral("Home"));
  d.separateMonths = true;
  d.rolloverStart = QDate(2024, 1, 1);
  // Twelve different amounts for food make a swapped or shifted month column visible in the checks
  // further down.
  d.items = {{-1, food, months({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120})},
             {-1, rent, months({0, 0, 900})}};
  const qint64 id = SaveBudget(*db, d);
  EXPECT_EQ(amount(id, rent, "Amount3"), 900);  // one month above zero keeps the item

  // Saved again with one amount per period and no rollover.
  std::vector<StoredItem> stored = LoadBudgetItems(*db, id, false);
  ASSERT_EQ(stored.size(), 2u);
  d = LoadBudgetFields(*db, id);
  d.separateMonths = false;
  d.rolloverStart.reset();
  d.items.clear();
  // The stored item id makes the save change that row, while -1 below inserts a new one. Rent
  // keeps its id but has no amount left, and that is what deletes its row.
  for (const StoredItem& s : stored)
    d.items.push_back({s.itemId, s.categoryId, s.categoryId == food ? months({15}) : months({0})});
  d.items.push_back({-1, salary, months({3000})});
  SaveBudget(*db, d);
  EXPECT_EQ(amount(id, food), 15);
  EXPECT_EQ(amount(id, food, "Amount2"), 20);  // the monthly columns keep what they held
  EXPECT_EQ(amount(id, food, "Amount12"), 120);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems WHERE CategoryID = ?", {rent}), 0);
  // Salary was first stored while the budget had one amount, so its month columns have nothing to
  // keep and read 0, unlike those of food.
  EXPECT_EQ(amount(id, salary, "Amount5"), 0);
  EXPECT_TRUE(value("SELECT RolloverStartDate FROM Budgets WHERE ID = ?", {id}).isNull());
  EXPECT_EQ(value("SELECT SeparateMonths FROM Budgets WHERE ID = ?", {id}).toInt(), 0);
  // Amount2 of food still holds 20, as checked above. The zero comes from loading with false, so
  // months loaded this way must not be taken for stored ones.
  EXPECT_EQ(LoadBudgetItems(*db, id, false)[0].amounts[1], Currency());  // not read

  // With separate months again every month is written.
  d.separateMonths = true;
  // Loading with true matters here. With false the later months would arrive as zeros, and a save
  // with separate months would write them over the 20 that was kept.
  stored = LoadBudgetItems(*db, id, true);
  d.items.clear();
  for (const StoredItem& s : stored) {
    MonthAmounts a = s.amounts;
    // Changing December alone shows both sides of a full write: food's February goes through
    // unchanged at 20, and salary's December goes from 0 to 5.
    a[11] = money(5);
    d.items.push_back({s.itemId, s.categoryId, a});
  }
  SaveBudget(*db, d);
  EXPECT_EQ(amount(id, food, "Amount2"), 20);
  EXPECT_EQ(amount(id, salary, "Amount12"), 5);
}

TEST_F(BudgetStoreTest, aCopyMakesNewItemsAndLeavesItsSourceAlone) {
  BudgetDraft d = draft(QStringLiteral("Home"));
  d.items = {{-1, food, months({100})}};
  const qint64 source = SaveBudget(*db, d);
  const qint64 sourceItem =
      value("SELECT ID FROM BudgetItems WHERE BudgetID = ?", {source}).toLongLong();
  BudgetDraft copy = draft(QStringLiteral("Holiday"));
  // The item id is dropped and -1 put in its place. Passing the source's id on would point the
  // save at a row that belongs to the source budget.
  for (const StoredItem& s : LoadBudgetItems(*db, source, false))
    copy.items.push_back({-1, s.categoryId, s.amounts});
  const qint64 id = SaveBudget(*db, copy);
  EXPECT_NE(id, source);
  EXPECT_EQ(amount(id, food), 100);
  EXPECT_NE(value("SELECT ID FROM BudgetItems WHERE BudgetID = ?", {id}).toLongLong(), sourceItem);
  EXPECT_EQ(amount(source, food), 100);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems"), 2);
}

TEST_F(BudgetStoreTest, theChecksComeInTheirOrder) {
  SaveBudget(*db, draft(QStringLiteral("Home")));
  const qint64 cafe = SaveBudget(*db, draft(QStringLiteral("Café")));
  // A fixed day keeps the table independent of the real clock. With 14 March 2025 the latest start
  // accepted is 28 February, and 1 March is refused although it is already past.
  const QDate today(2025, 3, 14);
  struct Case {
    QString name;
    std::optional<QDate> rollover;
    qint64 id;
    BudgetCheck expected;
  } cases[] = {
      {"   ", {}, -1, BudgetCheck::BlankName},
      {"", QDate(2030, 1, 1), -1, BudgetCheck::BlankName},
      {"New", QDate(2025, 3, 1), -1, BudgetCheck::RolloverTooLate},
      {"New", QDate(2025, 4, 1), -1, BudgetCheck::RolloverTooLate},
      {"New", QDate(2026, 1, 1), -1, BudgetCheck::RolloverTooLate},
      {"New", QDate(2025, 2, 28), -1, BudgetCheck::Ok},
      {"New", QDate(2019, 12, 31), -1, BudgetCheck::Ok},
      {"HOME", {}, -1, BudgetCheck::DuplicateName},
      {" home ", {}, -1, BudgetCheck::DuplicateName},
      {"CAFÉ", {}, -1, BudgetCheck::DuplicateName},  // beyond ASCII too
      {"café", {}, cafe, BudgetCheck::Ok},           // its own name in another case
      {"O'Brien", {}, -1, BudgetCheck::Ok},
  };
  for (const Case& c : cases) {
    BudgetDraft d = draft(c.name);
    // The id tells the check which budget to leave out of the name comparison: "café" passes with
    // its own id, while "CAFÉ" with -1 is a duplicate.
    d.id = c.id;
    d.rolloverStart = c.rollover;
    EXPECT_EQ(CheckBudgetDraft(*db, d, today), c.expected) << c.name.toStdString();
  }
  // In January, December of the year before is a month back.
  EXPECT_TRUE(RolloverStartAllowed(QDate(2024, 12, 31), QDate(2025, 1, 2)));
  // The comparison behind the duplicate check ignores outer blanks and folds case in Greek as
  // well, which a comparison limited to ASCII would miss.
  EXPECT_TRUE(Text::SameName(QStringLiteral(" ΣΟΦΙΑ"), QStringLiteral("σοφια")));
}

TEST_F(BudgetStoreTest, aFailingSaveLeavesTheBudgetAsItWas) {
  BudgetDraft d = draft(QStringLiteral("Home"));
  d.items = {{-1, food, months({100})}, {-1, rent, months({900})}};
  const qint64 id = SaveBudget(*db, d);
  const auto stored = LoadBudgetItems(*db, id, false);
  // The trigger refuses inserts into BudgetItems and nothing else, so the new name, food's update
  // and rent's delete meet no obstacle of their own and must be undone when salary's insert fails.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON BudgetItems BEGIN "
                                    "SELECT RAISE(ABORT, 'disk'); END"),
                     Data::CommitFlag::No);
  BudgetDraft edit = LoadBudgetFields(*db, id);
  edit.name = QStringLiteral("Renamed");
  edit.items = {{stored[0].itemId, food, months({1})},
                {stored[1].itemId, rent, months({0})},
                {-1, salary, months({5})}};  // the third item fails
  EXPECT_THROW(SaveBudget(*db, edit), Data::CWDatabaseException);
  // The failure is both reported to the host and thrown to the caller, and the transaction is
  // closed, so the next save can start its own.
  EXPECT_FALSE(host.errors.isEmpty());
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(value("SELECT Name FROM Budgets WHERE ID = ?", {id}).toString(), "Home");
  EXPECT_EQ(amount(id, food), 100);
  EXPECT_EQ(amount(id, rent), 900);
  // A new budget leaves no row at all.
  BudgetDraft fresh = draft(QStringLiteral("Other"));
  // The amount has to be above zero: an empty item would not be inserted, the trigger would not
  // fire and the save would succeed. The Budgets row itself is not blocked, so the count below
  // shows it was rolled back.
  fresh.items = {{-1, food, months({3})}};
  EXPECT_THROW(SaveBudget(*db, fresh), Data::CWDatabaseException);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Budgets"), 1);
}

TEST_F(BudgetStoreTest, deletingTakesItemsAndTransfersAndTellsTheWindowsOnlyAfterCommit) {
  BudgetDraft d = draft(QStringLiteral("Home"));
  d.items = {{-1, food, months({100})}};
  const qint64 home = SaveBudget(*db, d);
  const qint64 other = SaveBudget(*db, draft(QStringLiteral("Other")));
  insert("INSERT INTO BudgetTransfers (BudgetID, Amount) VALUES (?, 5)", {home});
  MainWindowBase shown, elsewhere;
  shown.CurrentBudgetId = home;
  elsewhere.CurrentBudgetId = other;
  host.mainWindows << &shown << &elsewhere;

  // Items and transfers have no trigger of their own, so their counts of 1 after the failure show
  // that the delete takes everything or nothing.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Budgets BEGIN "
                                    "SELECT RAISE(ABORT, 'locked'); END"),
                     Data::CommitFlag::No);
  EXPECT_THROW(DeleteBudgets(*db, {home}), Data::CWDatabaseException);
  EXPECT_EQ(shown.CurrentBudgetId, home);  // nothing was deleted, so it still shows it
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetTransfers"), 1);

  db->SQLExecuteSafe(QStringLiteral("DROP TRIGGER refuse"), Data::CommitFlag::No);
  DeleteBudgets(*db, {home});
  // The window that showed the deleted budget falls back to -1, meaning no budget, and the one
  // showing another budget is left alone.
  EXPECT_EQ(shown.CurrentBudgetId, -1);
  EXPECT_EQ(elsewhere.CurrentBudgetId, other);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetTransfers"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Budgets"), 1);
  // The host holds pointers to two windows local to this test and outlives them, so the list is
  // emptied before they are destroyed.
  host.mainWindows.clear();
}

TEST_F(BudgetStoreTest, theCandidatesAreEveryCategoryAndEveryOpenAccountByIdAndName) {
  const qint64 groceries = category(QStringLiteral("Groceries"), food);
  // Categories are rows of Accounts with type 10. Being closed removes an account from the
  // candidates but not a category, as the checks on this row and on "Gone" show.
  const qint64 closedCategory =
      insert("INSERT INTO Accounts (Name, Type, Expense, Closed) VALUES ('Old', 10, 1, 1)");
  // Expense is left unset here, and a category without that flag counts as income.
  const qint64 blankFlag = insert("INSERT INTO Accounts (Name, Type) VALUES ('Gifts', 10)");
  const qint64 sameName = account(QStringLiteral("Food"));
  const qint64 closed = account(QStringLiteral("Gone"), 0, {}, {}, 1);
  const qint64 broker = account(QStringLiteral("Broker"), 6);
  const std::vector<BudgetCandidate> all = BudgetCandidates(*db);
  // An empty result means the id is not offered at all, which is different from being in an
  // unexpected folder.
  auto folderOf = [&](qint64 id) -> std::optional<Folder> {
    for (const BudgetCandidate& c : all)
      if (c.id == id) return c.folder;
    return std::nullopt;
  };
  EXPECT_EQ(folderOf(food), Folder::Expense);
  EXPECT_EQ(folderOf(sameName), Folder::Transfer);  // not lost to the category of its name
  EXPECT_EQ(folderOf(closedCategory), Folder::Expense);
  EXPECT_EQ(folderOf(blankFlag), Folder::Income);
  EXPECT_EQ(folderOf(broker), Folder::Transfer);
  EXPECT_EQ(folderOf(closed), std::nullopt);
  QStringList expense;
  for (const BudgetCandidate& c : all)
    if (c.folder == Folder::Expense) expense << c.name;
  // Sub-categories carry their parent's path, and the order follows the names rather than the ids:
  // Rent was created first of the last three but comes last.
  EXPECT_EQ(expense, (QStringList{"Food", "Food:Groceries", "Old", "Rent"}));
  Q_UNUSED(groceries);
}

}  // namespace

namespace {

TEST_F(BudgetStoreTest, aBudgetFromAnOlderFileReadsItsMissingColumnsAsTheDefaults) {
  // Only the name is given, so every other field must come from how the load reads an unset
  // column.
  const qint64 id = insert("INSERT INTO Budgets (Name) VALUES ('Old')");
  insert("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, 40)", {id, food});
  const BudgetDraft d = LoadBudgetFields(*db, id);
  EXPECT_EQ(d.name, "Old");
  EXPECT_EQ(d.period, 0);
  EXPECT_FALSE(d.separateMonths);
  EXPECT_TRUE(d.excludeAccounts.isEmpty());
  EXPECT_FALSE(d.rolloverStart);
  EXPECT_EQ(d.unbudgetedExpenses, 0);
  const auto items = LoadBudgetItems(*db, id, true);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].amounts[0], money(40));
  EXPECT_EQ(items[0].amounts[11], Currency());  // NULL months read 0
}

}  // namespace
