// The category editor's rules without a window: proposed names, the checks, the save, the
// delete walk with its references, the merge engine and the CSV file, against a real file.
#include <QFile>

#include "EntitiesTestSupport.h"
#include "core/strings/Strings.h"
#include "entities/CategoryRecord.h"
#include "platform/services/MainWindows.h"

namespace {

using namespace Entities;

// Fixture for the tests that need a database. Categories and accounts are rows of the same
// Accounts table, and a category is told apart by Type 10, so column() can read back any field of
// either one by its id.
class CategoryRulesTest : public EntitiesTest::EditorTest {
 protected:
  // A column name can't be a bound parameter, so it is spliced into the SQL text, while the id is
  // bound. Pass only literal column names here.
  QVariant column(qint64 id, const char* name) {
    return value(QStringLiteral("SELECT %1 FROM Accounts WHERE ID = ?").arg(QLatin1String(name)),
                 {id});
  }
};

TEST(CategoryPresetTest, aPresetNamesTheChildAndTheParentToLookFor) {
  EXPECT_EQ(ParseCategoryPreset(QStringLiteral("Rent")).name, QStringLiteral("Rent"));
  EXPECT_FALSE(ParseCategoryPreset(QStringLiteral("Rent")).parentName);
  const CategoryPreset two = ParseCategoryPreset(QStringLiteral("Food:Lunch"));
  EXPECT_EQ(two.name, QStringLiteral("Lunch"));
  EXPECT_EQ(two.parentName, QStringLiteral("Food"));
  // Only one level of parent is understood. With two colons the preset is dropped as a whole, and
  // the empty name says so, instead of part of the path being used.
  const CategoryPreset three = ParseCategoryPreset(QStringLiteral("A:B:C"));
  EXPECT_TRUE(three.name.isEmpty());
}

// Builds the chain Home > Rent > Deposit plus a closed sibling of Rent, then runs one draft per
// row through CheckCategoryDraft. Nothing is saved between rows, so each row is judged against the
// same stored tree.
TEST_F(CategoryRulesTest, theChecksRefuseBlankColonCircularAndDuplicateNames) {
  const qint64 home = category(QStringLiteral("Home"));
  const qint64 rent = category(QStringLiteral("Rent"), home);
  const qint64 deposit = category(QStringLiteral("Deposit"), rent);
  const qint64 closed = category(QStringLiteral("Old"), home);
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Closed = 1 WHERE ID = ?"), {closed},
                     Data::CommitFlag::No);
  // An ordinary account in the same table. The "Groceries" row below expects Ok, so the duplicate
  // check must look at categories only.
  account(QStringLiteral("Groceries"));
  struct Row {
    qint64 id;
    QString name;
    // Empty means a top-level category.
    std::optional<qint64> parent;
    CategoryCheck expected;
  };
  // An id of -1 stands for a category not yet stored. Home is refused under itself, its child and
  // its grandchild, so the circle check has to follow the whole chain. Rent saved again under Home
  // is Ok because its own row isn't its duplicate. " rent " is trimmed and compared without regard
  // to case, and the closed "Old" still blocks "old". Names need to be unique only under one
  // parent, so Rent may also exist at top level or under Deposit. The apostrophe in "Kid's" must
  // not break the lookup.
  const Row rows[] = {
      {-1, QStringLiteral("  "), {}, CategoryCheck::BlankName},
      {-1, QStringLiteral("A:B"), {}, CategoryCheck::ContainsColon},
      {home, QStringLiteral("Home"), home, CategoryCheck::OwnParentOrChild},
      {home, QStringLiteral("Home"), rent, CategoryCheck::OwnParentOrChild},
      {home, QStringLiteral("Home"), deposit, CategoryCheck::OwnParentOrChild},
      {rent, QStringLiteral("Rent"), home, CategoryCheck::Ok},
      {-1, QStringLiteral(" rent "), home, CategoryCheck::Duplicate},
      {-1, QStringLiteral("old"), home, CategoryCheck::Duplicate},
      {-1, QStringLiteral("Rent"), {}, CategoryCheck::Ok},
      {-1, QStringLiteral("Rent"), deposit, CategoryCheck::Ok},
      {-1, QStringLiteral("Groceries"), {}, CategoryCheck::Ok},
      {-1, QStringLiteral("Kid's"), {}, CategoryCheck::Ok},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name.toStdString());
    CategoryDraft d;
    d.id = r.id;
    d.name = r.name;
    d.parentId = r.parent;
    EXPECT_EQ(CheckCategoryDraft(*db, d), r.expected);
  }
  EXPECT_EQ(CategoryCheckMessage(CategoryCheck::ContainsColon),
            QStringLiteral("Name can’t contain the text “:\""));
}

TEST_F(CategoryRulesTest, savingWritesTheOwnRowOnlyAndKeepsAnUnlistedAggregatorCode) {
  const qint64 home = category(QStringLiteral("Home"));
  CategoryDraft d;
  d.name = QStringLiteral(" Rent ");
  d.parentId = home;
  d.expense = false;
  d.taxRelated = true;
  // The draft has no id set, so this save inserts a row and returns its new id. The name is stored
  // trimmed, and with no aggregator code given the column gets -1.
  const qint64 id = SaveCategory(*db, d);
  EXPECT_EQ(column(id, "Name").toString(), QStringLiteral("Rent"));
  EXPECT_EQ(column(id, "Type").toLongLong(), 10);
  EXPECT_EQ(column(id, "ParentCategoryID").toLongLong(), home);
  EXPECT_EQ(column(id, "Expense").toLongLong(), 0);
  EXPECT_EQ(column(id, "TaxRelated").toLongLong(), 1);
  EXPECT_EQ(column(id, "YodleeCategoryID").toLongLong(), -1);
  EXPECT_TRUE(column(id, "Closed").isNull());

  // Puts values straight into the row that the draft doesn't carry: a code, and a column outside
  // the draft. The second save must update its own columns and leave both of these alone.
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET YodleeCategoryID = 999, PlaidLastDate = 'x' "
                     "WHERE ID = ?"),
      {id}, Data::CommitFlag::No);
  d.id = id;
  d.parentId.reset();
  d.closed = true;
  // On an existing row an empty code means "keep what is stored", so 999 survives. It does not
  // fall back to the -1 that a new row gets.
  d.aggregatorCode.reset();
  SaveCategory(*db, d);
  EXPECT_TRUE(column(id, "ParentCategoryID").isNull());
  EXPECT_EQ(column(id, "Closed").toLongLong(), 1);
  EXPECT_EQ(column(id, "YodleeCategoryID").toLongLong(), 999);
  EXPECT_EQ(column(id, "PlaidLastDate").toString(), QStringLiteral("x"));
  EXPECT_EQ(column(home, "Closed").toLongLong(), 0);
}

// A is unused by splits, B is in use and C is free but comes after B. The result lists the ids
// really deleted, and the callback hears about the one that stopped the walk.
TEST_F(CategoryRulesTest, theDeleteWalkStopsAtTheFirstCategoryInUseAndClearsReferences) {
  const qint64 a = category(QStringLiteral("A"));
  const qint64 b = category(QStringLiteral("B"));
  const qint64 c = category(QStringLiteral("C"));
  insert(QStringLiteral("INSERT INTO Splits (CategoryID) VALUES (?)"), {b});
  const qint64 payee =
      insert(QStringLiteral("INSERT INTO Payees (Name, LastCategoryID) VALUES ('P', ?)"), {a});
  const qint64 reminder = insert(
      QStringLiteral(
          "INSERT INTO Reminders (LoanEscrowCategoryID, LoanInterestCategoryID) VALUES (?, ?)"),
      {a, a});
  // The transfer runs from A to C. Deleting A removes the whole row, even though C stays.
  insert(QStringLiteral(
             "INSERT INTO BudgetTransfers (SourceCategoryID, DestinationCategoryID) VALUES (?, ?)"),
         {a, c});
  // The saved list mixes the word "all" with ids. Only A's id may be cut out, so "all,1,3" becomes
  // "all,3" if A is 1 and C is 3.
  const qint64 report = insert(QStringLiteral("INSERT INTO SavedReports (Categories) VALUES (?)"),
                               {QStringLiteral("all,%1,%2").arg(a).arg(c)});
  QList<qint64> told;
  // C is never tried once B is refused, which is why both still exist below.
  EXPECT_EQ(DeleteCategories(*db, {a, b, c}, [&](qint64 id) { told << id; }), QList<qint64>{a});
  EXPECT_EQ(told, QList<qint64>{b});
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID IN (?,?)"), {b, c}), 2);
  EXPECT_TRUE(
      value(QStringLiteral("SELECT LastCategoryID FROM Payees WHERE ID = ?"), {payee}).isNull());
  EXPECT_TRUE(
      value(QStringLiteral("SELECT LoanEscrowCategoryID FROM Reminders WHERE ID = ?"), {reminder})
          .isNull());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetTransfers")), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT Categories FROM SavedReports WHERE ID = ?"), {report})
                .toString(),
            QStringLiteral("all,%1").arg(c));
  // A parent with its sub-category is refused first, as the list puts it first.
  const qint64 p = category(QStringLiteral("P"));
  const qint64 child = category(QStringLiteral("Child"), p);
  EXPECT_TRUE(DeleteCategories(*db, {p, child}, {}).isEmpty());
  // With the child first, the parent has no sub-category left when its turn comes, so both go.
  EXPECT_EQ(DeleteCategories(*db, {child, p}, {}), (QList<qint64>{child, p}));
}

// Plants one reference to Dining in each place that can hold one, merges Dining into Food and
// checks that every reference now names Food. Lunch is a child of Dining that isn't selected
// itself, so it must get a new parent instead of being left pointing at a deleted row.
TEST_F(CategoryRulesTest, aMergeMovesEveryReferenceRewritesReportsAndDeletesTheOthers) {
  const qint64 food = category(QStringLiteral("Food"));
  const qint64 dining = category(QStringLiteral("Dining"));
  const qint64 lunch = category(QStringLiteral("Lunch"), dining);
  const qint64 other = category(QStringLiteral("Other"));
  const qint64 t =
      insert(QStringLiteral("INSERT INTO Transactions (CategoryID) VALUES (?)"), {dining});
  const qint64 s = insert(QStringLiteral("INSERT INTO Splits (CategoryID) VALUES (?)"), {dining});
  const qint64 r = insert(QStringLiteral("INSERT INTO Reminders (CategoryID, LoanEscrowCategoryID, "
                                         "LoanInterestCategoryID) VALUES (?,?,?)"),
                          {dining, dining, dining});
  const qint64 f =
      insert(QStringLiteral("INSERT INTO ImportFilters (CategoryID) VALUES (?)"), {dining});
  const qint64 p =
      insert(QStringLiteral("INSERT INTO Payees (Name, LastCategoryID) VALUES ('P', ?)"), {dining});
  const qint64 bt =
      insert(QStringLiteral("INSERT INTO BudgetTransfers (SourceCategoryID) VALUES (?)"), {dining});
  // Both categories hold a budget item. After the merge only one row may remain, not two for Food.
  insert(QStringLiteral("INSERT INTO BudgetItems (CategoryID, Amount) VALUES (?, 10)"), {dining});
  insert(QStringLiteral("INSERT INTO BudgetItems (CategoryID, Amount) VALUES (?, 20)"), {food});
  // The list holds Food, Other, Dining. With ids 1, 3 and 2, "1,3,2" becomes "3,1": the merged ids
  // are taken out and the target is added once at the end, so it isn't listed twice.
  const qint64 both = insert(QStringLiteral("INSERT INTO SavedReports (Categories) VALUES (?)"),
                             {QStringLiteral("%1,%2,%3").arg(food).arg(other).arg(dining)});
  const qint64 all = insert(QStringLiteral("INSERT INTO SavedReports (Categories) VALUES ('all')"));

  // Stands in for an open window that is showing Dining. The merge has to switch it to Food, since
  // the id it holds is about to disappear.
  Platform::RecordingMainWindow register_;
  register_.setProperty("CurrentAccountID", dining);
  host.mainWindows << &register_;
  // The target is part of the selection as well, and must be spared when the others are deleted.
  ASSERT_TRUE(MergeCategories(*db, {food, dining}, food));
  EXPECT_EQ(register_.property("CurrentAccountID").toLongLong(), food);
  auto at = [&](const char* table, const char* col, qint64 id) {
    return value(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                     .arg(QLatin1String(col), QLatin1String(table)),
                 {id})
        .toLongLong();
  };
  EXPECT_EQ(at("Transactions", "CategoryID", t), food);
  EXPECT_EQ(at("Splits", "CategoryID", s), food);
  EXPECT_EQ(at("Reminders", "CategoryID", r), food);
  EXPECT_EQ(at("Reminders", "LoanEscrowCategoryID", r), food);
  EXPECT_EQ(at("Reminders", "LoanInterestCategoryID", r), food);
  EXPECT_EQ(at("ImportFilters", "CategoryID", f), food);
  EXPECT_EQ(at("Payees", "LastCategoryID", p), food);
  EXPECT_EQ(at("BudgetTransfers", "SourceCategoryID", bt), food);
  EXPECT_EQ(at("Accounts", "ParentCategoryID", lunch), food);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {dining}), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BudgetItems")), 1);
  EXPECT_EQ(
      value(QStringLiteral("SELECT Categories FROM SavedReports WHERE ID = ?"), {both}).toString(),
      QStringLiteral("%1,%2").arg(other).arg(food));
  EXPECT_EQ(
      value(QStringLiteral("SELECT Categories FROM SavedReports WHERE ID = ?"), {all}).toString(),
      QStringLiteral("all"));
}

// The tree is A > B > C with D on its own. A selected category above the target is refused,
// because the target would be left hanging under a row that the merge deletes. The opposite
// direction, children into their ancestor, is allowed.
TEST_F(CategoryRulesTest, aMergeRefusesNoTargetAndAnySelectedAncestorOfTheTarget) {
  const qint64 a = category(QStringLiteral("A"));
  const qint64 b = category(QStringLiteral("B"), a);
  const qint64 c = category(QStringLiteral("C"), b);
  const qint64 d = category(QStringLiteral("D"));
  const qint64 acct = account(QStringLiteral("Checking"));
  EXPECT_EQ(CheckMerge(*db, {a}, a), MergeCheck::TooFew);
  EXPECT_EQ(CheckMerge(*db, {a, d}, 0), MergeCheck::NoTarget);
  // An account id exists in the table but is no category, so it counts as no target, just like 0.
  EXPECT_EQ(CheckMerge(*db, {a, d}, acct), MergeCheck::NoTarget);
  EXPECT_EQ(CheckMerge(*db, {a, c}, c), MergeCheck::AncestorOfTarget);
  // The target needn't be selected itself for its ancestors to be refused.
  EXPECT_EQ(CheckMerge(*db, {b, d}, c), MergeCheck::AncestorOfTarget);
  EXPECT_EQ(CheckMerge(*db, {b, c}, a), MergeCheck::Ok);
  // MergeCategories applies the check itself and returns false before changing anything: all four
  // categories remain.
  EXPECT_FALSE(MergeCategories(*db, {a, c}, c));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Type = 10")), 4);
  // Children merged into their parent: the grandchild moves up under the parent.
  ASSERT_TRUE(MergeCategories(*db, {b, d}, a));
  EXPECT_EQ(column(c, "ParentCategoryID").toLongLong(), a);
  EXPECT_EQ(db->GenerateCategoryName(c), QStringLiteral("A:C"));
}

// Makes the merge fail partway and checks that the error reaches the caller, that no transaction
// stays open and that the moved references are back on B.
TEST_F(CategoryRulesTest, aMergeThatFailsLeavesNothingOfItBehind) {
  const qint64 a = category(QStringLiteral("A"));
  const qint64 b = category(QStringLiteral("B"));
  const qint64 t = insert(QStringLiteral("INSERT INTO Transactions (CategoryID) VALUES (?)"), {b});
  // In SQLite, ABORT undoes only the failing statement and leaves the transaction open, so the
  // merge has to roll back the rest itself.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON BudgetItems BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  // The trigger fires per deleted row, so without this row the merge would go through.
  insert(QStringLiteral("INSERT INTO BudgetItems (CategoryID) VALUES (?)"), {b});
  EXPECT_THROW(MergeCategories(*db, {a, b}, a), Data::CWDatabaseException);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(
      value(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = ?"), {t}).toLongLong(),
      b);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {b}), 1);
}

TEST_F(CategoryRulesTest, theTreeLookupsEndOnACircleInTheStoredParents) {
  const qint64 a = category(QStringLiteral("A"));
  const qint64 b = category(QStringLiteral("B"), a);
  // Written directly to the table, as CheckCategoryDraft refuses such a parent. A and B now name
  // each other, and a lookup that followed parents without a stop would hang here rather than fail
  // an expectation.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET ParentCategoryID = ? WHERE ID = ?"),
                     {b, a}, Data::CommitFlag::No);
  EXPECT_FALSE(db->GenerateCategoryName(a).isEmpty());
  EXPECT_TRUE(db->IsChildOfCategory(a, b));
  EXPECT_FALSE(db->IsChildOfCategory(category(QStringLiteral("C")), b));
}

TEST_F(CategoryRulesTest, theCsvFileIsWrittenWholeOrTheFailureIsReported) {
  const QString path = tempPath(QStringLiteral("Export.csv"));
  ASSERT_TRUE(
      WriteCsvFile(path, QStringLiteral("\"Caf\u00e9\",\"Expense\"\n"), QStringLiteral("m")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is opened without the Text flag, so this compares raw bytes: UTF-8 (é as C3 A9), no
  // byte order mark and a bare line feed.
  EXPECT_EQ(file.readAll(), QByteArray("\"Caf\xc3\xa9\",\"Expense\"\n"));
  file.close();
  // Empty text is a valid export. It replaces the earlier content, leaving zero bytes.
  ASSERT_TRUE(WriteCsvFile(path, QString(), QStringLiteral("m")));
  EXPECT_EQ(QFileInfo(path).size(), 0);
  // The folder doesn't exist, so the file can't be opened. The third argument comes back as the
  // method of the reported error, and the count of one also shows that the two successful writes
  // reported nothing.
  EXPECT_FALSE(WriteCsvFile(tempPath(QStringLiteral("missing/Export.csv")), QStringLiteral("x"),
                            QStringLiteral("CategoriesWindow.btnExport.Action")));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].message, QStringLiteral("Error saving CSV file."));
  EXPECT_EQ(host.errors[0].method, QStringLiteral("CategoriesWindow.btnExport.Action"));
}

}  // namespace
