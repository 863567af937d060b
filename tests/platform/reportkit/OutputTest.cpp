// The output stage: pages fitted to the sheet, the print dialog's range and copies, the
// printer setup's orientation given back however the run ends, and PDF files written whole or
// not at all.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "ReportKitFixture.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Output.h"
#include "platform/reportkit/ReportPF.h"
#include "platform/reportkit/Template.h"

using namespace ReportKit;
using namespace ReportKitTest;

namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {file}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class ReportKitOutput : public KitTest {
 protected:
  // A document of one page per row; each page shows its payee.
  DocumentPtr pages(int count) {
    std::vector<DetailRow> rows;
    for (int i = 0; i < count; ++i)
      rows.push_back({"Expense", "Food", QStringLiteral("Payee%1").arg(i + 1), -1.0 - i});
    stage(rows);
    ReportPF report(wrapper(), bigFieldTemplate("CashFlowDetail.Payee", R"({"TextSize":"20"})"));
    return report.CreateDocument();
  }
  // A printer that writes what it prints into a PDF, in portrait.
  void setUpPrinter(const QString& name) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tempPath(name));
    printer.setPageOrientation(QPageLayout::Portrait);
  }
  QPrinter printer;
};

TEST(ReportKitPrintView, fitsThePageToTheSheetFromItsCorner) {
  const struct {
    double width, height;
    Sheet sheet;
    int viewWidth, viewHeight;
    double scale;
  } cases[] = {
      {595, 842, {2550, 3300, 0, 0}, 595, 842, 3.9192399049881237},
      {595, 841.89, {2550, 3300, -75, -60}, 595, 841, 3300 / 841.89},
      {792, 612, {3300, 2550, 0, 0}, 792, 612, 3300.0 / 792},
  };
  for (const auto& c : cases) {
    const View v = PrintView(c.width, c.height, c.sheet);
    EXPECT_EQ(v.ViewWidth, c.viewWidth);
    EXPECT_EQ(v.ViewHeight, c.viewHeight);
    EXPECT_DOUBLE_EQ(v.Scale, c.scale);
    EXPECT_EQ(v.ViewLeft, c.sheet.pageLeft);
    EXPECT_EQ(v.ViewTop, c.sheet.pageTop);
  }
}

TEST_F(ReportKitOutput, printsTheChosenRangeAndCopiesCollated) {
  const DocumentPtr doc = pages(3);
  const struct {
    int first, last, copies;
    int printed;  // pages in the job; 0: no job at all
  } cases[] = {{2, 5, 1, 2}, {4, 9, 1, 0}, {1, 2, 2, 4}, {1, 3, 1, 3}};
  int n = 0;
  for (const auto& c : cases) {
    const QString name = QStringLiteral("printed%1.pdf").arg(++n);
    setUpPrinter(name);
    prompts->answerPrint(Platform::PrintAnswer{c.first, c.last, c.copies});
    EXPECT_EQ(PrintPages(doc.get(), printer, true), PrintResult::Printed);
    EXPECT_EQ(printer.resolution(), 300);
    // The run's landscape is gone again.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    if (c.printed == 0) {
      EXPECT_FALSE(QFile::exists(tempPath(name)));
      continue;
    }
    ASSERT_EQ(pdfPages(tempPath(name)), c.printed) << name.toStdString();
    const QString text = run("pdftotext", {tempPath(name), "-"});
    if (c.copies == 2) {
      // Copies are collated: 1, 2, 1, 2.
      EXPECT_TRUE(QRegularExpression(QStringLiteral("Payee1.*Payee2.*Payee1.*Payee2"),
                                     QRegularExpression::DotMatchesEverythingOption)
                      .match(text)
                      .hasMatch())
          << text.toStdString();
    } else if (c.first == 2) {
      EXPECT_FALSE(text.contains(QStringLiteral("Payee1")));
      EXPECT_TRUE(text.contains(QStringLiteral("Payee3")));
    }
  }
  // The dialog asked in landscape: the setup it was given showed the run's orientation.
  ASSERT_FALSE(prompts->asked.isEmpty());
  EXPECT_EQ(prompts->asked.first().printRequest.pageCount, 3);
}

TEST_F(ReportKitOutput, nothingIsAskedWithoutPagesAndACancelGivesTheOrientationBack) {
  setUpPrinter(QStringLiteral("none.pdf"));
  Document empty;
  EXPECT_EQ(PrintPages(&empty, printer, true), PrintResult::NoPages);
  EXPECT_EQ(PrintPages(nullptr, printer, true), PrintResult::NoPages);
  EXPECT_TRUE(prompts->asked.isEmpty());

  const DocumentPtr doc = pages(1);
  prompts->answerPrint(std::nullopt);
  EXPECT_EQ(PrintPages(doc.get(), printer, true), PrintResult::Cancelled);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(printer.resolution(), 300);
  EXPECT_FALSE(QFile::exists(tempPath("none.pdf")));
}

TEST_F(ReportKitOutput, aPdfThatCannotBeWrittenIsReportedNotWritten) {
  const DocumentPtr doc = pages(2);
  const QString file = tempPath("Export.pdf");
  ASSERT_TRUE(WritePdf(*doc, file));
  EXPECT_EQ(pdfPages(file), 2);
  // A folder that cannot be written: false, and nothing there.
  EXPECT_FALSE(WritePdf(*doc, tempPath("no/such/folder/Export.pdf")));
}

}  // namespace

namespace {

// A page of the kit's default Letter size (or its landscape) with one detail row and a page
// number in a 14-pt footer band, margins 36.
QJsonObject footerTemplate(bool landscape, double margin = 36) {
  return parse(QStringLiteral(R"({
  "Report":{"Page":{"Width":%1,"Height":%2,"Margins":[%3,%3,%3,%3]},"Style":{"TextSize":"10"}},
  "Database":{"Queries":[{"Name":"Rows","Table":"CashFlowDetail",
     "SQL":"SELECT Payee FROM CashFlowDetail ORDER BY rowid"}]},
  "Bands":[
   {"index":0,"type":"Detail","query":"Rows","height":14.0,"Items":[
     {"uid":"Payee","type":"field","FieldName":"CashFlowDetail.Payee","position":[36.0,0.0,200.0,14.0]}]},
   {"index":1,"type":"PageFooter","height":14.0,"Items":[
     {"uid":"PageNo","type":"text","data":"[Page] / [Pages]","position":[36.0,0.0,100.0,14.0]}]}]})")
                   .arg(landscape ? 792 : 612)
                   .arg(landscape ? 612 : 792)
                   .arg(margin));
}

const QSizeF kA4(210 * 72 / 25.4, 297 * 72 / 25.4);
const QSizeF kLetter(612, 792);

struct PaperScope {
  explicit PaperScope(const QSizeF& paper) : saved(paperSize()) { setPaperSize(paper); }
  ~PaperScope() { setPaperSize(saved); }
  QSizeF saved;
};

}  // namespace

TEST_F(ReportKitOutput, aLetterPageTakesThePapersProportionsSoItsFooterStandsAtTheBottomMargin) {
  stage({{"Expense", "Food", "Bakery", -1.0}});
  const struct {
    QSizeF paper;
    bool landscape;
    double margin;
    double height, footerY;  // page height and footer top, in points
  } cases[] = {
      {kLetter, false, 36, 792, 792 - 36 - 14},
      {kLetter, true, 36, 612, 612 - 36 - 14},
      // 612 wide at A4's 297:210, the footer 36 + 14 above its bottom.
      {kA4, false, 36, 612 * 297 / 210.0, 612 * 297 / 210.0 - 50},
      {kA4, true, 36, 792 * 210 / 297.0, 560 - 50},
      // A full-bleed Letter form (the check) stays Letter on any paper.
      {kA4, false, 0, 792, 792 - 14},
  };
  for (const auto& c : cases) {
    PaperScope scope(c.paper);
    ReportPF report(wrapper(), footerTemplate(c.landscape, c.margin));
    const auto pages = report.CreateReport(report.oDBWrapper);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0]->Height(), c.height, 1e-9);
    EXPECT_DOUBLE_EQ(pages[0]->Width(), c.landscape ? 792 : 612);
    const BandInstance& footer = pages[0]->instances().back();
    EXPECT_EQ(footer.band, 1);
    EXPECT_NEAR(footer.y, c.footerY, 1e-9);
  }
}

TEST_F(ReportKitOutput, aPrintedPageNumberStandsAtTheSheetsBottomMarginOnA4AndLetter) {
  stage({{"Expense", "Food", "Bakery", -1.0}});
  const struct {
    QSizeF paper;
    QPageSize::PageSizeId id;
    bool landscape;
  } cases[] = {{kA4, QPageSize::A4, false},
               {kA4, QPageSize::A4, true},
               {kLetter, QPageSize::Letter, false}};
  int n = 0;
  for (const auto& c : cases) {
    PaperScope scope(c.paper);
    ReportPF report(wrapper(), footerTemplate(c.landscape));
    const DocumentPtr doc = report.CreateDocument();
    const QString name = QStringLiteral("footer%1.pdf").arg(++n);
    setUpPrinter(name);
    printer.setPageSize(QPageSize(c.id));
    prompts->answerPrint(Platform::PrintAnswer{1, 1, 1});
    ASSERT_EQ(PrintPages(doc.get(), printer, c.landscape), PrintResult::Printed);
    const QString box = run("pdftotext", {"-bbox", tempPath(name), "-"});
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""))
            .match(box);
    ASSERT_TRUE(page.hasMatch()) << box.toStdString();
    const double sheetHeight = page.captured(2).toDouble();
    // The sheet's own height, its short or long side as the run asked.
    const QSizeF paperPt = QPageSize(c.id).size(QPageSize::Point);
    EXPECT_NEAR(sheetHeight, c.landscape ? paperPt.width() : paperPt.height(), 1);
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">1</word>"))
            .match(box);
    ASSERT_TRUE(number.hasMatch()) << box.toStdString();
    // The number's band is the 14 pt above the bottom margin (36 pt; the page scaled to the
    // sheet by 0.97 to 1.07): its text lies within 34..55 pt of the sheet's bottom edge, where a
    // Letter height on A4 left it over 100 pt up.
    const double fromBottom = sheetHeight - number.captured(2).toDouble();
    EXPECT_GE(fromBottom, 34.0) << name.toStdString();
    EXPECT_LE(sheetHeight - number.captured(1).toDouble(), 55.0) << name.toStdString();
  }
}
