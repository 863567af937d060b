// The import filters on real files: what every importer stores when a filter matches (one
// table across the importers), the lookup's answer for filters whose payee or category has
// gone or whose search text is empty, saving and deleting filters, and the trainer.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "ImportTestSupport.h"
#include "importexport/CsvImport.h"
#include "importexport/ImportFilters.h"
#include "importexport/OfxImport.h"
#include "importexport/QifImport.h"

namespace {

using namespace ImportExport;

// The helpers write rows straight into the tables, not through the functions under test, so a test
// can plant what SaveImportFilter would alter, such as untrimmed text, and ids that name no row.
class ImportFiltersTest : public ImportTest::ImportFileTest {
 protected:
  // Takes variants so that a column can be left NULL: filter("TOTAL", 0, QVariant()) stores payee
  // 0 but no category value at all, and the tests tell the two apart.
  qint64 filter(const QVariant& text, const QVariant& payee, const QVariant& category) {
    return DataTest::insertRow(*db, "ImportFilters",
                               {{"SearchText", text}, {"PayeeID", payee}, {"CategoryID", category}});
  }
  qint64 payee(const QString& name) { return DataTest::insertRow(*db, "Payees", {{"Name", name}}); }
  // Every row gets the same date, so only the order of insertion tells a payee's first row from a
  // later one.
  qint64 tx(qint64 payeeId, const QVariant& categoryId, qint64 accountId = 1) {
    return DataTest::insertRow(*db, "Transactions", {{"AccountID", accountId},
                                                     {"TransactionDate", "2024-01-01"},
                                                     {"PayeeID", payeeId},
                                                     {"CategoryID", categoryId}});
  }
  QString value(const QString& sql, const QVariantList& params = {}) {
    return db->SelectValue(sql, params).toString();
  }
  // The filters as (search text, payee id, category id) in stored order.
  QStringList filters() {
    QStringList out;
    // Ordering by ID makes the list comparable as a whole: an updated filter keeps its place and a
    // new one comes last.
    auto rs = db->SQLSelectSafe("SELECT SearchText, PayeeID, CategoryID FROM ImportFilters "
                                "ORDER BY ID");
    // IdxField counts columns from 1. A NULL column comes out as empty text, so a filter with
    // payee 0 and no category reads "GROCER|0|".
    for (; !rs->AfterLastRow(); rs->MoveNext())
      out << QStringLiteral("%1|%2|%3").arg(rs->IdxField(1).StringValue(),
                                            rs->IdxField(2).StringValue(),
                                            rs->IdxField(3).StringValue());
    return out;
  }
};

// Each importer stores a bank file of one record into the account; the filters decide its
// payee and category as the importers' shared rules say.
TEST_F(ImportFiltersTest, everyImporterAppliesTheFiltersToItsRecords) {
  const qint64 checking = account("Checking");
  const qint64 food = category("Food"), fuel = category("Fuel");
  // Not the newest payee: a new one never takes its id.
  const qint64 gone = payee("Gone"), shell = payee("Shell Oil");
  filter("SHELL", shell, fuel);
  // The payee must still exist here for its id to be known; deleting it on the next line leaves
  // the filter pointing at a missing row.
  filter("corner", gone, food);
  db->SQLExecuteSafe("DELETE FROM Payees WHERE ID = ?", {gone}, Data::CommitFlag::No);

  struct Record {
    QString payee, memo, category;
  };
  struct Importer {
    const char* name;
    std::function<void(const Record&)> run;
    bool carriesCategory = true;  // an OFX statement names no category
  };
  // Shared by all importers through the reference captures, so no two runs write the same file
  // name.
  int files = 0;
  const Importer importers[] = {
      {"QIF",
       [&](const Record& r) {
         // An empty memo still writes its M line, but an L line is written only for a record with
         // a category: without one the record names none and the filter may supply it.
         QString text = "!Type:Bank\nD3/1/2025\nT-12.50\nP" + r.payee + "\nM" + r.memo + "\n";
         if (!r.category.isEmpty()) text += "L" + r.category + "\n";
         QIFImport::Options o;
         // The QIF importer applies filters only as an option; the CSV run below says the file is
         // from a bank instead, and the OFX run passes default options.
         o.importFilter = true;
         QIFImport::Hooks h;
         h.chooseAccount = [&](ImportExport::StatementKind) { return QIFImport::ChooserAnswer{checking, std::nullopt}; };
         const auto report = QIFImport::Import(
             *db, write(QString("f%1.qif").arg(++files), text + "^\n"), o, {}, h);
         EXPECT_TRUE(report.completed) << report.error.toStdString();
       }},
      {"CSV",
       [&](const Record& r) {
         CSVImport::Options o;
         o.fromBank = true;
         // The row has no header and its fields are joined unquoted, so a comma in a case's text
         // would shift the columns. An empty category still leaves its trailing comma, which keeps
         // the row at six fields.
         const auto report = CSVImport::importFile(
             *db,
             write(QString("f%1.csv").arg(++files),
                   "03/01/2025,,-12.50," + r.payee + "," + r.memo + "," + r.category + "\n"),
             o, checking, std::nullopt, {});
         EXPECT_EQ(report.stored, 1) << report.error.toStdString();
       }},
      {"OFX",
       [&](const Record& r) {
         // The transaction id is built from files + 1 before the counter moves, so it agrees with
         // the file name: after ten QIF and CSV files the first statement is f11.ofx with id F11.
         // A fresh id each time keeps a record from passing for one already imported. The payee
         // and memo go in unescaped, so the cases must hold no markup characters.
         const QString text =
             "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
             "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
             "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0"
             "<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>555"
             "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20250301<DTEND>20250331\r\n"
             "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250301<TRNAMT>-12.50<FITID>F" +
             QString::number(files + 1) + "<NAME>" + r.payee +
             (r.memo.isEmpty() ? QString() : "<MEMO>" + r.memo) +
             "</STMTTRN>\r\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n";
         const QString path = write(QString("f%1.ofx").arg(++files), text);
         ImportExport::ImportRun::Hooks runHooks;
         runHooks.chooseAccount = [&](const ImportExport::ImportStatement&) {
           return std::optional(ImportExport::AccountChoice{checking, std::nullopt});
         };
         ImportExport::ImportRun run(*db, runHooks);
         OfxImport::Hooks h;
         // No case here should raise a message, so each one fails the test with its text.
         h.showError = [](const QString& message, const QString&) {
           ADD_FAILURE() << message.toStdString();
         };
         h.message = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
         OfxImport::Importer importer(*db, {}, h);
         // The list must be exactly the chosen account: an import that went elsewhere or made an
         // account of its own fails here.
         EXPECT_EQ(OfxImport::ImportFile(importer, run, path).accounts, QList<qint64>{checking});
       },
       false},
  };
  struct Case {
    const char* what;
    Record record;
    QString payee;     // the stored payee's name
    qint64 category;   // the stored category
  };
  // The filters are written "SHELL" and "corner" while the records say "Shell", "fuel at shell"
  // and "Corner Shop", so the cases also hold the match to ignoring case and to finding the text
  // anywhere in the payee or memo.
  const Case cases[] = {
      {"the payee text matches: the filter's payee and category", {"SHELL 0042", "", ""},
       "Shell Oil", fuel},
      {"the memo matches", {"Card 77", "fuel at shell", ""}, "Shell Oil", fuel},
      {"the record's own category stays; the payee comes from the filter",
       {"Shell", "", "Food"}, "Shell Oil", food},
      {"no filter matches: the payee by its own name", {"Bakery", "bread", ""}, "Bakery", 0},
      {"a filter whose payee has gone gives its category, the payee by its own name",
       {"Corner Shop", "", ""}, "Corner Shop", food},
  };
  for (const Importer& importer : importers) {
    for (const Case& c : cases) {
      if (!importer.carriesCategory && !c.record.category.isEmpty()) continue;
      SCOPED_TRACE(std::string(importer.name) + ": " + c.what);
      // All records share one date and amount, so rows left over would spoil the count and could
      // look like duplicates. Payees are not cleared: "Bakery", made in the QIF run, is already
      // there for the CSV and OFX runs.
      db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::No);
      importer.run(c.record);
      // The queries below name no row, so they mean something only when exactly one is stored.
      ASSERT_EQ(count("Transactions"), 1);
      // The join gives nothing for a payee id without a row, so storing the deleted payee's id
      // would fail here.
      EXPECT_EQ(value("SELECT p.Name FROM Transactions t JOIN Payees p ON p.ID = t.PayeeID"),
                c.payee);
      // Text that is no number also converts to 0, so the expected 0 stands for no category
      // however it is stored.
      EXPECT_EQ(value("SELECT CategoryID FROM Transactions").toLongLong(), c.category);
    }
  }
}

TEST_F(ImportFiltersTest, aFilterOfARemovedItemOrWithoutSearchTextGivesNothingOfIt) {
  const qint64 fuel = category("Fuel"), gas = category("Gas");
  const qint64 shell = payee("Shell"), bp = payee("BP Station");
  filter(QVariant(), bp, gas);  // NULL: as empty as ""
  // Empty text is contained in every payee, so if these first two filters counted, "Bakery" would
  // get the BP payee and the Gas category instead of -1.
  filter("", bp, gas);
  filter("SHELL", shell, fuel);
  filter("STATION", 999, 998);  // both rows gone
  filter("TOTAL", 0, QVariant());
  const ImportFilters f(*db);
  struct Case {
    const char* payee;
    bool wantCategory;
    // -1 means no filter gives an answer; 0 means a filter matched and sets none, as "TOTAL" does
    // for both of its columns.
    qint64 answer;
  };
  const Case cases[] = {
      {"SHELL 12", true, fuel},   {"SHELL 12", false, shell}, {"STATION 4", true, -1},
      {"STATION 4", false, -1},   {"Bakery", true, -1},       {"Bakery", false, -1},
      {"TOTAL 9", true, 0},       {"TOTAL 9", false, 0},
  };
  // The two flags are opposites, so each call asks for the category or the payee, never both. The
  // memo is empty, leaving the payee text alone to match.
  for (const Case& c : cases)
    EXPECT_EQ(f.lookup(c.payee, {}, c.wantCategory, !c.wantCategory), c.answer)
        << c.payee << (c.wantCategory ? " category" : " payee");
}

TEST_F(ImportFiltersTest, savingTrimsAndUpdatesInPlaceAndADeleteIsAllOrNothing) {
  const qint64 fuel = category("Fuel"), food = category("Food");
  const qint64 shell = payee("Shell");
  // Id -1 asks for a new row, and its id is returned. The category comes before the payee in the
  // struct, the reverse of the order filters() prints.
  const qint64 a = SaveImportFilter(*db, {-1, "  Shell Oil  ", fuel, shell});
  EXPECT_EQ(filters(), QStringList{QString("Shell Oil|%1|%2").arg(shell).arg(fuel)});
  EXPECT_EQ(SaveImportFilter(*db, {a, "shell", food, shell}), a);
  const qint64 b = SaveImportFilter(*db, {-1, "shell", food, shell});  // same text: allowed
  EXPECT_EQ(filters(), (QStringList{QString("shell|%1|%2").arg(shell).arg(food),
                                    QString("shell|%1|%2").arg(shell).arg(food)}));
  const ImportFilterRow loaded = LoadImportFilter(*db, a);
  EXPECT_EQ(loaded.searchText, "shell");
  EXPECT_EQ(loaded.categoryId, food);
  // An unknown id is no error: the row comes back with the id asked for and empty text.
  EXPECT_EQ(LoadImportFilter(*db, 4711).searchText, "");
  EXPECT_EQ(LoadImportFilter(*db, 4711).id, 4711);

  const qint64 c = SaveImportFilter(*db, {-1, "Keep", food, shell});
  // The trigger refuses only c, so the delete of a would succeed by itself. ABORT undoes just the
  // failing statement, so keeping a takes a rollback by DeleteImportFilters. The id is written
  // into the SQL because a trigger cannot hold bound parameters.
  db->SQLExecuteSafe("CREATE TRIGGER refuse BEFORE DELETE ON ImportFilters WHEN OLD.ID = " +
                         QString::number(c) + " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                     Data::CommitFlag::No);
  EXPECT_THROW(DeleteImportFilters(*db, {a, c}), Data::CWDatabaseException);
  EXPECT_EQ(count("ImportFilters"), 3);
  EXPECT_FALSE(db->InTransaction());
  // The trigger is still in place but guards c alone.
  DeleteImportFilters(*db, {a, b});
  EXPECT_EQ(filters(), QStringList{QString("Keep|%1|%2").arg(shell).arg(food)});
}

TEST_F(ImportFiltersTest, theTrainerMakesOneFilterPerPayeeNameFromItsFirstCategorisedRow) {
  const qint64 checking = account("Checking"), savings = account("Savings");
  const qint64 food = category("Food"), fuel = category("Fuel");
  const qint64 grocer = payee("Grocer"), shop = payee("Shop Online"), acme = payee("ACME"),
               acme2 = payee("Acme"), al = payee("Al"), blank = payee(""),
               split = payee("Split Co"), bank = payee("My Bank"), none = payee("Nobody");
  // A filter without payee or category still makes its name known, in any case: Grocer gets no
  // second one.
  filter("GROCER", 0, QVariant());
  // Only the whole name counts as known, so "Shop" does not keep "Shop Online" from getting its
  // own filter.
  filter("Shop", shop, food);
  tx(grocer, food);
  tx(split, QVariant());  // a split transaction: no category
  tx(shop, food);
  tx(acme, fuel);
  tx(acme, food);  // the payee's first row counts
  // Differs from ACME only in case, so the filter made for ACME covers it.
  tx(acme2, food);
  tx(al, food);     // too short to search for
  tx(blank, food);
  tx(0, food);
  tx(none, 0);      // no category either
  tx(split, fuel);
  tx(bank, savings, checking);  // a transfer: the other account is the category
  // Every transaction row is gone through, the skipped ones too.
  const TrainedFilters trained = TrainImportFilters(*db);
  // Shop Online, ACME, Split Co and My Bank; with the two planted filters the list below has six.
  EXPECT_EQ(trained.filters, 4);
  EXPECT_EQ(trained.transactions, 12);
  EXPECT_EQ(filters(), (QStringList{QString("GROCER|0|"), QString("Shop|%1|%2").arg(shop).arg(food),
                                    QString("Shop Online|%1|%2").arg(shop).arg(food),
                                    QString("ACME|%1|%2").arg(acme).arg(fuel),
                                    QString("Split Co|%1|%2").arg(split).arg(fuel),
                                    QString("My Bank|%1|%2").arg(bank).arg(savings)}));
  EXPECT_EQ(TrainImportFilters(*db).filters, 0);  // a second run finds every name known

  // A failing insert leaves exactly the filters there were.
  db->SQLExecuteSafe("DELETE FROM ImportFilters WHERE SearchText <> 'GROCER'",
                     Data::CommitFlag::No);
  // Shop Online and ACME are inserted before Split Co, as the stored order above shows, so the
  // refusal comes with two new filters already written, and these must be rolled back.
  db->SQLExecuteSafe(
      "CREATE TRIGGER refuse BEFORE INSERT ON ImportFilters WHEN NEW.SearchText "
      "= 'Split Co' BEGIN SELECT RAISE(ABORT, 'refused'); END",
      Data::CommitFlag::No);
  EXPECT_THROW(TrainImportFilters(*db), Data::CWDatabaseException);
  EXPECT_EQ(filters(), QStringList{"GROCER|0|"});
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(ImportFiltersTest, theTrainerOnAFileWithoutTransactionsAddsNothing) {
  const TrainedFilters trained = TrainImportFilters(*db);
  EXPECT_EQ(trained.filters, 0);
  EXPECT_EQ(trained.transactions, 0);
  EXPECT_EQ(count("ImportFilters"), 0);
}

TEST(TrainedFiltersText, saysHowManyFiltersCameFromHowManyTransactionsOrThatNoneDid) {
  struct Case {
    TrainedFilters trained;
    const char* expected;
  };
  // The counts are filters, then transactions. Each noun takes its own singular or plural, and a
  // file with no transactions gets a sentence of its own.
  const Case cases[] = {
      {{1, 1}, "Finished: 1 import filter was added from 1 transaction."},
      {{4, 88}, "Finished: 4 import filters were added from 88 transactions."},
      {{0, 88}, "Finished: no import filter was added from 88 transactions."},
      {{0, 1}, "Finished: no import filter was added from 1 transaction."},
      {{0, 0}, "Finished: no import filter was added; the file holds no transactions."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrainedFiltersText(c.trained), QString::fromUtf8(c.expected))
        << c.trained.filters << " " << c.trained.transactions;
}

}  // namespace
