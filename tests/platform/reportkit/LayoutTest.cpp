// The data wrapper and the layout engine against a staging file of the test's own: read-only
// queries only, and a golden dump of pages with groups, sums, page breaks, hidden bands and
// items and page tokens.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

#include "ReportKitFixture.h"

using namespace ReportKit;
using namespace ReportKitTest;

namespace {

const std::vector<DetailRow> kRows = {{"Expense", "Food", "Bakery", -10.0},
                                      {"Expense", "Food", "Grocer", -20.5},
                                      {"Expense", "Rent", "Landlord", -1000.0},
                                      {"Income", "Salary", "Employer", 2500.25},
                                      {"Income", "Salary", "Bonus", 100.0}};

class ReportKitLayout : public KitTest {};

TEST_F(ReportKitLayout, wrapperRunsOnlyReadOnlySingleStatementsOnItsConnection) {
  stage(kRows);
  auto w = wrapper();
  // The description is read before any connection is needed.
  DBWrapper unbound;
  EXPECT_TRUE(unbound.LoadFromJSON(groupedTemplate()));
  ASSERT_EQ(unbound.queries().size(), 1u);
  EXPECT_EQ(unbound.run(unbound.queries()[0])->rowCount(), 0);
  EXPECT_FALSE(unbound.lastError().isEmpty());

  auto rows = w->run({"Rows", "CashFlowDetail", "SELECT Payee, Amount FROM CashFlowDetail"});
  ASSERT_EQ(rows->rowCount(), 5);
  EXPECT_EQ(rows->columns(), QStringList({"CashFlowDetail.Payee", "CashFlowDetail.Amount"}));
  EXPECT_EQ(rows->value(3, rows->column("cashflowdetail.amount")).toDouble(), 2500.25);
  EXPECT_EQ(rows->column("Payee"), 0);

  const char* refused[] = {"DELETE FROM CashFlowDetail",
                           "INSERT INTO CashFlowDetail (Payee) VALUES ('x')",
                           "SELECT 1; DELETE FROM CashFlowDetail",
                           "DROP TABLE CashFlowDetail",
                           "ATTACH DATABASE 'other.sqlite' AS o",
                           "PRAGMA user_version = 7",
                           "PRAGMA key = 'x'",
                           "BEGIN IMMEDIATE",
                           "REINDEX CashFlowDetail",
                           "ANALYZE"};
  // Rebuilding an index works on the staging file, which a report only reads.
  staging->SQLExecute("CREATE INDEX cw_test_payee ON CashFlowDetail (Payee)");
  for (const char* sql : refused) {
    auto t = w->run({"Q", "", QString::fromLatin1(sql)});
    EXPECT_EQ(t->rowCount(), 0) << sql;
    EXPECT_FALSE(w->lastError().isEmpty()) << sql;
  }
  EXPECT_EQ(staging->SelectValue("SELECT count(*) FROM CashFlowDetail").toInt(), 5);
  EXPECT_EQ(staging->SelectValue("PRAGMA user_version").toInt(), 0);
  EXPECT_FALSE(staging->InTransaction());
  EXPECT_FALSE(QFile::exists(tempPath("other.sqlite")));
  EXPECT_EQ(staging->SelectValue("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")
                .toInt(),
            0);
}

TEST_F(ReportKitLayout, aQueryWithoutEndIsStoppedByItsLimitAndSaysWhich) {
  stage(kRows);
  auto w = wrapper();
  const DBWrapper::Limits saved = DBWrapper::QueryLimits;
  DBWrapper::QueryLimits.timeMs = 300;
  DBWrapper::QueryLimits.maxRows = 1000;
  struct Case {
    const char* sql;
    const char* says;
  };
  const Case cases[] = {
      // Rows without end would fill memory.
      {"WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT x FROM r",
       "A report query was stopped: it gave more than 1000 rows."},
      // No row ever comes: only the clock can end it.
      {"WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT count(*) FROM r",
       "A report query was stopped: it ran longer than 0.3 s."},
  };
  for (const Case& c : cases) {
    auto t = w->run({"Q", "", QString::fromLatin1(c.sql)});
    EXPECT_EQ(t->rowCount(), 0) << c.sql;
    EXPECT_EQ(w->lastError(), QString::fromLatin1(c.says)) << c.sql;
  }
  // Within the limits all rows come, and the connection answers other work afterwards.
  auto some = w->run({"Q", "",
                      "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r LIMIT 1000) "
                      "SELECT x FROM r"});
  EXPECT_EQ(some->rowCount(), 1000);
  EXPECT_TRUE(w->lastError().isEmpty());
  EXPECT_EQ(staging->SelectValue("SELECT count(*) FROM CashFlowDetail").toInt(), 5);
  DBWrapper::QueryLimits = saved;
}

TEST_F(ReportKitLayout, functionsThatWriteOrCopyAreRefusedInsideAReadOnlyQuery) {
  stage(kRows);
  auto w = wrapper();
  for (const char* sql :
       {"SELECT sqlcipher_export('main')", "SELECT SQLCIPHER_EXPORT('main', 'main')",
        "SELECT load_extension('/tmp/x.so')",
        "SELECT sqlcipher_export('main') FROM CashFlowDetail"}) {
    auto t = w->run({"Q", "", QString::fromLatin1(sql)});
    EXPECT_EQ(t->rowCount(), 0) << sql;
    EXPECT_TRUE(w->lastError().contains("not authorized"))
        << sql << " " << w->lastError().toStdString();
  }
  EXPECT_EQ(w->run({"Q", "", "SELECT upper(Payee) FROM CashFlowDetail"})->rowCount(), 5);
}

TEST_F(ReportKitLayout, schemaListsTablesAndColumns) {
  stage(kRows);
  auto tables = wrapper()->schema();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].name, "CashFlowDetail");
  EXPECT_EQ(tables[0].columns, QStringList({"Type", "Category", "Payee", "Amount"}));
}

TEST_F(ReportKitLayout, goldenDumpOfGroupsSumsPageBreaksHiddenBandsAndTokens) {
  stage(kRows);
  ReportPF report(wrapper(), groupedTemplate(200));
  const auto pages = report.CreateReport(report.oDBWrapper);
  const QString expected = QStringLiteral(
      "page 1 400.0x200.0\n"
      "  band 0 PageHeader y=20.0 h=20.0\n"
      "    Title [20.0,20.0,200.0,14.0] \"Detail\"\n"
      "    PageNo [280.0,20.0,100.0,14.0] \"Page 1 of 2\"\n"
      "  band 1 GroupHeader y=40.0 h=16.0\n"
      "    TypeHead [20.0,40.0,200.0,14.0] \"Expense\"\n"
      "  band 2 GroupHeader y=56.0 h=14.0\n"
      "    CatHead [30.0,56.0,200.0,14.0] \"Food\"\n"
      "  band 3 Detail y=70.0 h=14.0\n"
      "    Payee [40.0,70.0,200.0,14.0] \"Bakery\"\n"
      "    Amount [280.0,70.0,100.0,14.0] \"-10.00\"\n"
      "  band 3 Detail y=84.0 h=14.0\n"
      "    Payee [40.0,84.0,200.0,14.0] \"Grocer\"\n"
      "    Amount [280.0,84.0,100.0,14.0] \"-20.50\"\n"
      "  band 4 GroupFooter y=98.0 h=14.0\n"
      "    CatSum [280.0,98.0,100.0,14.0] \"-30.50\"\n"
      "  band 2 GroupHeader y=112.0 h=14.0\n"
      "    CatHead [30.0,112.0,200.0,14.0] \"Rent\"\n"
      "  band 3 Detail y=126.0 h=14.0\n"
      "    Payee [40.0,126.0,200.0,14.0] \"Landlord\"\n"
      "    Amount [280.0,126.0,100.0,14.0] \"-1,000.00\"\n"
      "  band 4 GroupFooter y=140.0 h=14.0\n"
      "    CatSum [280.0,140.0,100.0,14.0] \"-1,000.00\"\n"
      "  band 7 PageFooter y=166.0 h=14.0\n"
      "    Foot [20.0,166.0,100.0,14.0] \"1/2\"\n"
      "page 2 400.0x200.0\n"
      "  band 0 PageHeader y=20.0 h=20.0\n"
      "    Title [20.0,20.0,200.0,14.0] \"Detail\"\n"
      "    PageNo [280.0,20.0,100.0,14.0] \"Page 2 of 2\"\n"
      "  band 1 GroupHeader y=40.0 h=16.0\n"
      "    TypeHead [20.0,40.0,200.0,14.0] \"Income\"\n"
      "  band 2 GroupHeader y=56.0 h=14.0\n"
      "    CatHead [30.0,56.0,200.0,14.0] \"Salary\"\n"
      "  band 3 Detail y=70.0 h=14.0\n"
      "    Payee [40.0,70.0,200.0,14.0] \"Employer\"\n"
      "    Amount [280.0,70.0,100.0,14.0] \"2,500.25\"\n"
      "  band 3 Detail y=84.0 h=14.0\n"
      "    Payee [40.0,84.0,200.0,14.0] \"Bonus\"\n"
      "    Amount [280.0,84.0,100.0,14.0] \"100.00\"\n"
      "  band 4 GroupFooter y=98.0 h=14.0\n"
      "    CatSum [280.0,98.0,100.0,14.0] \"2,600.25\"\n"
      "  band 5 ReportFooter y=112.0 h=16.0\n"
      "    Total [20.0,112.0,100.0,14.0] \"Total\"\n"
      "    TotalSum [280.0,112.0,100.0,14.0] \"1,569.75\"\n"
      "  band 7 PageFooter y=166.0 h=14.0\n"
      "    Foot [20.0,166.0,100.0,14.0] \"2/2\"\n");
  EXPECT_EQ(dumpPages(pages).toStdString(), expected.toStdString());

  // The hidden item stays a member of its row for drill-down, but is never drawn.
  const auto& groups = pages[0]->groups();
  const GroupItem* detail = groups[3].get();
  ASSERT_EQ(detail->bandType, BandType::Detail);
  ASSERT_EQ(detail->Items.size(), 3u);
  EXPECT_FALSE(detail->Items[2]->visible);
  EXPECT_EQ(static_cast<TextItem*>(detail->Items[2].get())->Text, "Food");
}

TEST_F(ReportKitLayout, forcedBreaksGrowingBandsStripesAndReportsWithoutRows) {
  stage(kRows);
  QJsonObject json = groupedTemplate(1000);
  // A page break before every Type group and a growing, wrapped payee text.
  QJsonArray bands = json.value("Bands").toArray();
  QJsonObject typeHead = bands[1].toObject();
  typeHead.insert("pageBreakBefore", true);
  bands.replace(1, typeHead);
  QJsonObject detail = bands[3].toObject();
  detail.insert("grow", true);
  QJsonArray items = detail.value("Items").toArray();
  QJsonObject payee = items[0].toObject();
  payee.insert("WrapLines", true);
  payee.insert("position", QJsonArray{40.0, 0.0, 30.0, 14.0});
  items.replace(0, payee);
  detail.insert("Items", items);
  bands.replace(3, detail);
  json.insert("Bands", bands);

  staging->SQLExecute(
      "UPDATE CashFlowDetail SET Payee = 'Corner grocer shop' WHERE Payee = 'Grocer'");
  ReportPF report(wrapper(), json);
  report.options.doubleRows = true;
  const auto pages = report.CreateReport(report.oDBWrapper);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[1]->groups()[1]->bandType, BandType::GroupHeader);
  int striped = 0;
  double tallest = 0;
  for (const auto& page : pages)
    for (const auto& g : page->groups())
      if (g->bandType == BandType::Detail) {
        striped += g->striped;
        tallest = std::max(tallest, g->rect.height());
      }
  EXPECT_EQ(striped, 2);     // the second and fourth of five rows
  EXPECT_GT(tallest, 14.0);  // "Corner grocer shop" does not fit 30 points on one line

  // No rows: the non-detail bands are laid out once, sums are zero.
  staging->SQLExecute("DELETE FROM CashFlowDetail");
  ReportPF empty(wrapper(), groupedTemplate(1000));
  const auto one = empty.CreateReport(empty.oDBWrapper);
  ASSERT_EQ(one.size(), 1);
  EXPECT_TRUE(dumpPages(one).contains("TotalSum [280.0,40.0,100.0,14.0] \".00\""))
      << dumpPages(one).toStdString();

  // No template, no pages.
  ReportPF none(wrapper(), QJsonObject());
  EXPECT_TRUE(none.CreateReport(none.oDBWrapper).isEmpty());
}

// A column's room is measured on its longest texts only, ranked by their length as strings:
// counted on the stored bytes, a text of many accented letters would outrank a longer one of
// plain letters and crowd it out of the texts measured.
TEST_F(ReportKitLayout, aColumnIsSizedByItsLongestTextsCountedAsCharactersNotBytes) {
  DataTable table;
  table.setColumns({"T"});
  const QString texts[] = {QString(), QStringLiteral("abc"), QStringLiteral("caf\u00e9"),
                           QStringLiteral("5 \u20ac"), QStringLiteral("a\U0001F600b")};
  for (const QString& text : texts) {
    const QByteArray bytes = text.toUtf8();
    table.appendBytes(DataTable::Kind::Text, bytes.constData(), int(bytes.size()));
    table.endRow();
  }
  table.appendInteger(12);
  table.endRow();
  table.appendNull();
  table.endRow();
  const qsizetype lengths[] = {0, 3, 4, 3, 4, -1, -1};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(table.textLength(r, 0), lengths[r]) << r;

  // Eighty payees of 16 characters in 30 bytes, and one of 24 plain letters wider than its
  // 200-point column: the column takes room from the amounts' for it.
  std::vector<DetailRow> rows;
  for (int i = 0; i < 80; ++i)
    rows.push_back({"Expense", "Food", QString(14, QChar(0xE9)) + QString::number(10 + i), -1.0});
  rows.push_back({"Expense", "Food", QString(24, QLatin1Char('W')), -2.0});
  stage(rows);
  ReportPF report(wrapper(), groupedTemplate(100000));
  const QString dump = dumpPages(report.CreateReport(report.oDBWrapper));
  const QRegularExpression payee(QStringLiteral("Payee \\[40\\.0,[0-9.]+,([0-9.]+),"));
  const QRegularExpressionMatch m = payee.match(dump);
  ASSERT_TRUE(m.hasMatch()) << dump.toStdString();
  EXPECT_GT(m.captured(1).toDouble(), 200.0);
}

}  // namespace
