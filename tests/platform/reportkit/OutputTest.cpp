// The output stage: pages fitted to the sheet, the print dialog's range and copies, the
// printer setup's orientation given back however the run ends, and PDF files written whole or
// not at all.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "ReportKitFixture.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Output.h"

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
