// The category names of a file as the CSV and the QIF import read them: one look-up for both,
// where names that differ in letter case (any script) or in blanks around them are one name and
// the lowest id among them answers (each level of a path a name), and a name not found is added
// with its missing levels.
#include <gtest/gtest.h>

#include <QFile>

#include "ImportTestSupport.h"
#include "importexport/CsvImport.h"
#include "importexport/ImportCategories.h"
#include "importexport/QifImport.h"

namespace {

class ImportCategoriesTest : public ImportTest::ImportFileTest {
 protected:
  qint64 child(const QString& name, qint64 parent) {
    return DataTest::insertRow(*db, "Accounts",
                               {{"Name", name}, {"Type", 10}, {"ParentCategoryID", parent}});
  }
};

TEST_F(ImportCategoriesTest, bothImportersFindAndAddTheSameCategories) {
  DataTest::insertRow(*db, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
  const qint64 food = category("Food"), lowerFood = category("food");
  const qint64 autoId = category("Auto"), fuel = child("Fuel", autoId);
  const qint64 cafe = category(QString::fromUtf8("Caf\u00e9"));
  ASSERT_LT(food, lowerFood);
  struct Case {
    QString text;
    qint64 want;         // -1: a new category
    QString newName;     // its own name
    qint64 newParent;    // its parent, 0 for none
  };
  const QList<Case> cases = {
      {"FOOD", food, {}, 0},
      {"food", food, {}, 0},  // the lowest id of the names that fold alike
      {" Food ", food, {}, 0},
      {"auto:FUEL", fuel, {}, 0},
      {QString::fromUtf8("CAF\u00c9"), cafe, {}, 0},
      {"Food:Dining", -1, "Dining", food},
      {"food : DINING", -1, "", 0},  // the category the line before added
      {"Auto : Fuel", fuel, {}, 0},  // each level is a name: its blanks do not count
      {"Gifts", -1, "Gifts", 0},
  };
  QString csv, qif = "!Type:Bank\n";
  for (qsizetype i = 0; i < cases.size(); ++i) {
    const QString date = QStringLiteral("1/%1/2024").arg(i + 1);
    csv += date + u',' + cases[i].text + QStringLiteral(",-1.00\n");
    qif += QStringLiteral("D%1\nT-1.00\nL%2\n^\n").arg(date, cases[i].text);
  }
  const qint64 csvAccount = account("From CSV"), qifAccount = account("From QIF");

  namespace CSV = ImportExport::CSVImport;
  CSV::Options o;
  o.dateColumn = 1, o.categoryColumn = 2, o.withdrawalColumn = o.depositColumn = 3;
  o.numberColumn = o.payeeColumn = o.memoColumn = 0;
  const CSV::Report fromCsv =
      CSV::importFile(*db, write("names.csv", csv), o, csvAccount, {}, CSV::Settings{});
  ASSERT_EQ(fromCsv.newIds.size(), cases.size()) << fromCsv.error.toStdString();
  const qint64 categoriesAfterCsv = count("Accounts");

  namespace QIF = ImportExport::QIFImport;
  QIF::Hooks hooks;
  hooks.chooseAccount = [&](ImportExport::StatementKind) { return QIF::ChooserAnswer{qifAccount, std::nullopt}; };
  const QIF::Report fromQif = QIF::Import(*db, write("names.qif", qif), QIF::Options{},
                                          QIF::Settings{}, hooks);
  ASSERT_TRUE(fromQif.completed) << fromQif.error.toStdString();
  // The QIF file names what the CSV file named: nothing more is added.
  EXPECT_EQ(count("Accounts"), categoriesAfterCsv);

  auto rs = db->SQLSelectSafe("SELECT CategoryID FROM Transactions WHERE AccountID = ? ORDER BY ID",
                              {qifAccount});
  for (qsizetype i = 0; i < cases.size(); ++i, rs->MoveNext()) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text.toStdString());
    ASSERT_FALSE(rs->AfterLastRow());
    const qint64 got = read(fromCsv.newIds[i])["CategoryID"].toLongLong();
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), got);
    if (c.want != -1) {
      EXPECT_EQ(got, c.want);
      continue;
    }
    if (c.newName.isEmpty()) {
      EXPECT_EQ(got, read(fromCsv.newIds[i - 1])["CategoryID"].toLongLong());
      continue;
    }
    auto added = db->SQLSelectSafe("SELECT Name, ParentCategoryID, Type FROM Accounts WHERE ID = ?",
                                   {got});
    ASSERT_FALSE(added->AfterLastRow());
    EXPECT_EQ(added->IdxField(1).StringValue(), c.newName);
    EXPECT_EQ(added->IdxField(2).IntegerValue(), c.newParent);
    EXPECT_EQ(added->IdxField(3).IntegerValue(), 10);
  }
}

// A path of many levels costs a key per level, never a key of the whole path per level: the
// keys made grow with the levels read. Each level is added once, under the one before it, as
// settle adds them (expense) and as a list's record adds them (its own flag).
TEST_F(ImportCategoriesTest, aDeepPathCostsAKeyPerLevel) {
  constexpr int kLevels = 1000;
  QStringList levels;
  for (int i = 0; i < kLevels; ++i) levels << QStringLiteral("L%1").arg(i);
  const QString path = levels.join(u':');

  // Inside one transaction, as an import writes.
  db->BeginTransactionSafe();
  ImportExport::ImportCategories categories(*db);
  categories.load();
  const qint64 before = count("Accounts");
  const qint64 leaf = categories.settle(path);
  EXPECT_EQ(count("Accounts"), before + kLevels);
  EXPECT_LE(categories.levelKeysMade(), 2 * kLevels + 1);
  EXPECT_EQ(db->GenerateCategoryName(leaf), path);
  EXPECT_EQ(categories.settle(" l0 :" + levels.mid(1).join(u':').toUpper()), leaf);
  EXPECT_LE(categories.levelKeysMade(), 3 * kLevels + 1);

  // Under a parent path that is missing from its second level on: those levels first, with the
  // record's flag, then the record's own name.
  const QString other = "L0:M:" + levels.mid(2).join(u':');
  categories.add("Top", other, false);
  EXPECT_EQ(count("Accounts"), before + 2 * kLevels);
  EXPECT_LE(categories.levelKeysMade(), 7 * kLevels);
  const qint64 top = categories.id(other + ":top");
  ASSERT_NE(top, -1);
  EXPECT_EQ(db->GenerateCategoryName(top), other + ":Top");
  EXPECT_EQ(db->SelectValue("SELECT count(*) FROM Accounts WHERE Type = 10 AND Expense = 0 AND "
                            "ID > ?", {leaf})
                .toLongLong(),
            kLevels);
  categories.add("Top", other, false);  // known: nothing added
  EXPECT_EQ(count("Accounts"), before + 2 * kLevels);
  db->CommitTransactionSafe();
}

}  // namespace
