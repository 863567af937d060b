// Staging fixture and templates of the report kit tests.
#include "ReportKitFixture.h"

namespace ReportKitTest {

// Gives report tests a clean kit, a SQLite staging file of cash flow rows and JSON templates that
// query it. A test fills the table with stage(), passes wrapper() to the kit as its data source
// and renders one of the templates, whose SQL reads the same CashFlowDetail columns. Hooks and
// images are set without any object, so they outlive a fixture and are cleared on both sides of
// each test.
void KitTest::SetUp() {
  IsolatedTest::SetUp();
  ReportKit::setHooks({});
  ReportKit::clearImages();
}

void KitTest::TearDown() {
  ReportKit::setHooks({});
  ReportKit::clearImages();
  // The database object goes before the base class teardown, as its file sits at a path from
  // tempPath().
  staging.reset();
  IsolatedTest::TearDown();
}

// The ASSERT macros return from this method only, so a test goes on after a failed staging unless
// it checks for it.
void KitTest::stage(const std::vector<DetailRow>& rows) {
  staging = std::make_unique<Platform::SQLiteDatabase>();
  staging->setDatabaseFile(tempPath(QStringLiteral("ReportStaging.sqlite")));
  ASSERT_TRUE(staging->CreateDatabaseFile());
  staging->SQLExecute(QStringLiteral(
      "CREATE TABLE CashFlowDetail (Type TEXT, Category TEXT, Payee TEXT, Amount DOUBLE)"));
  // One transaction spans the inserts, which spares SQLite a commit per row.
  staging->BeginTransaction();
  // Values are bound in the table's column order, so a payee such as O'Neil needs no escaping.
  for (const auto& r : rows)
    staging->SQLExecute(QStringLiteral("INSERT INTO CashFlowDetail VALUES (?,?,?,?)"),
                        {r.type, r.category, r.payee, r.amount});
  staging->Commit();
  ASSERT_FALSE(staging->Error()) << staging->ErrorMessage().toStdString();
}

std::shared_ptr<ReportKit::DBWrapper> KitTest::wrapper() {
  auto w = std::make_shared<ReportKit::DBWrapper>(QStringLiteral("sqlite"));
  // The wrapper gets a raw pointer and the fixture stays the owner: call stage() first, and don't
  // use the wrapper after another stage() or TearDown().
  w->SQLiteDB(staging.get());
  return w;
}

QJsonObject parse(const QString& text) { return ReportKit::Json::parseTemplate(text); }

QJsonObject groupedTemplate(double pageHeight, const QString& title) {
  // The raw string ends at the first parenthesis followed by a quote, so SQL ending in count(*)
  // would cut it short. Rows come in insertion order through rowid. Amounts and sums share x 280
  // to 380, which is the 400 width less the right margin of 20. A pageHeight of 300 is written as
  // 300.0, and the title goes in last, so a %1 inside it stays as text.
  const QString text = QStringLiteral(R"({
  "Report":{"Page":{"Width":400.0,"Height":%1,"Margins":[20.0,20.0,20.0,20.0]},
            "Style":{"TextFont":"Arial","TextSize":"10","TextColor":"&h00000000"}},
  "Database":{"Queries":[{"Name":"Rows","Table":"CashFlowDetail",
     "SQL":"SELECT Type, Category, Payee, Amount FROM CashFlowDetail ORDER BY rowid"}]},
  "Bands":[
   {"index":0,"type":"PageHeader","height":20.0,"Items":[
     {"uid":"Title","type":"text","data":"%2","position":[20.0,0.0,200.0,14.0],"Style":{"TextSize":"12"}},
     {"uid":"PageNo","type":"text","data":"Page [Page] of [Pages]","position":[280.0,0.0,100.0,14.0]}]},
   {"index":1,"type":"GroupHeader","groupBy":"CashFlowDetail.Type","height":16.0,"Items":[
     {"uid":"TypeHead","type":"field","FieldName":"CashFlowDetail.Type","position":[20.0,0.0,200.0,14.0]}]},
   {"index":2,"type":"GroupHeader","groupBy":"CashFlowDetail.Category","height":14.0,"Items":[
     {"uid":"CatHead","type":"field","FieldName":"CashFlowDetail.Category","position":[30.0,0.0,200.0,14.0]}]},
   {"index":3,"type":"Detail","query":"Rows","height":14.0,"Items":[
     {"uid":"Payee","type":"field","FieldName":"CashFlowDetail.Payee","position":[40.0,0.0,200.0,14.0]},
     {"uid":"Amount","type":"field","FieldName":"CashFlowDetail.Amount","format":"-#,.00",
      "position":[280.0,0.0,100.0,14.0],"Style":{"TextAlign":"right"}},
     {"uid":"Hidden","type":"field","FieldName":"CashFlowDetail.Category","visible":"false",
      "position":[0.0,0.0,1.0,1.0]}]},
   {"index":4,"type":"GroupFooter","groupBy":"CashFlowDetail.Category","height":14.0,"Items":[
     {"uid":"CatSum","type":"field","FieldName":"CashFlowDetail.Amount","aggregate":"sum","format":"-#,.00",
      "position":[280.0,0.0,100.0,14.0],"Style":{"TextAlign":"right","TextBold":true}}]},
   {"index":5,"type":"ReportFooter","height":16.0,"Items":[
     {"uid":"Total","type":"text","data":"Total","position":[20.0,0.0,100.0,14.0]},
     {"uid":"TotalSum","type":"field","FieldName":"CashFlowDetail.Amount","aggregate":"sum","format":"-#,.00",
      "position":[280.0,0.0,100.0,14.0]}]},
   {"index":6,"type":"ReportHeader","visible":"false","height":30.0,"Items":[
     {"uid":"NeverShown","type":"text","data":"never","position":[20.0,0.0,100.0,14.0]}]},
   {"index":7,"type":"PageFooter","height":14.0,"Items":[
     {"uid":"Foot","type":"text","data":"[Page]/[Pages]","position":[20.0,0.0,100.0,14.0]}]}
  ]})")
                           .arg(pageHeight, 0, 'f', 1)
                           .arg(ReportKit::Json::stringContent(title));
  return parse(text);
}

// The style is pasted unquoted and must be a whole JSON object, {} at the least; the field name
// lands between quotes unescaped. Band and item are 60 high like the page, which has no margins,
// so each row fills one.
QJsonObject bigFieldTemplate(const QString& field, const QString& styleJson) {
  const QString json =
      QStringLiteral(
          R"({"Report":{"Page":{"Width":240.0,"Height":60.0,"Margins":[0.0,0.0,0.0,0.0]}},
   "Database":{"Queries":[{"Name":"Rows","Table":"CashFlowDetail","SQL":"SELECT * FROM CashFlowDetail"}]},
   "Bands":[{"index":0,"type":"Detail","height":60.0,"Items":[
     {"uid":"T","type":"field","FieldName":"%1","format":"-#,.00","position":[0.0,0.0,240.0,60.0],
      "Style":%2}]}]})")
          .arg(field, styleJson);
  return parse(json);
}

}  // namespace ReportKitTest
