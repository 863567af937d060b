// The print canvases: offsets of the printable area in whole points, text placed by its baseline
// from the printable area's corner (read back from real PDF files with poppler's tools), lines
// split at "\n", pictures, pages, and a PDF that is put in place whole or not at all.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/print/Canvas.h"

namespace {

using namespace Platform::Print;

QPageLayout letter(double left, double top) {
  return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                     QMarginsF(left, top, 18, 18), QPageLayout::Point);
}

struct Word {
  QString text;
  double xMin, yMin, xMax, yMax;
  int page;
};

// The program's output, or nothing when it failed.
std::optional<QString> run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return std::nullopt;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF with their boxes in points from the paper's top-left corner.
QList<Word> wordsOf(const QString& pdf) {
  const QString html = run(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}).value_or(QString());
  QList<Word> words;
  int page = -1;
  static const QRegularExpression re(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                  m.captured(3).toDouble(), m.captured(4).toDouble(), page});
  }
  return words;
}

std::optional<Word> find(const QList<Word>& words, const QString& text) {
  for (const Word& w : words)
    if (w.text == text) return w;
  return std::nullopt;
}

TEST(PrintableOffsets, areTheMarginsInWholePointsCutTowardZero) {
  struct Case {
    double left, top;
    qint64 wantLeft, wantTop;
  } cases[] = {{0, 0, 0, 0}, {18, 18, 18, 18}, {18.9, 36.2, 18, 36}, {12.5, 0.99, 12, 0}};
  for (const Case& c : cases) {
    const Offsets o = PrintableOffsets(letter(c.left, c.top));
    EXPECT_EQ(o.left, c.wantLeft) << c.left;
    EXPECT_EQ(o.top, c.wantTop) << c.top;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(letter(25.4, 10));
  EXPECT_EQ(PrintableOffsets(printer).left, 25);
  EXPECT_EQ(PrintableOffsets(printer).top, 10);
}

TEST(RecordingCanvas, keepsEveryCallWithItsPageAndFont) {
  RecordingCanvas canvas;
  canvas.SetFont(QStringLiteral("Times"), 9);
  canvas.DrawText(386, 62, QStringLiteral("1/31/2025"));
  canvas.DrawLine(0, 100, 612, 100, 0.5);
  ASSERT_TRUE(canvas.NextPage());
  canvas.SetBold(true);
  canvas.DrawPicture(QImage(40, 20, QImage::Format_RGB32), QRectF(10, 20, 80, 40));
  canvas.DrawText(68, 95, QStringLiteral("Payee\nAddress"));
  EXPECT_TRUE(canvas.Finish());

  ASSERT_EQ(canvas.items.size(), 4);
  EXPECT_EQ(canvas.pageCount, 2);
  EXPECT_EQ(canvas.items[0].page, 0);
  EXPECT_EQ(canvas.items[0].at, QPointF(386, 62));
  EXPECT_EQ(canvas.items[0].family, QStringLiteral("Times"));
  EXPECT_EQ(canvas.items[0].size, 9);
  EXPECT_FALSE(canvas.items[0].bold);
  EXPECT_EQ(canvas.items[1].kind, RecordingCanvas::Kind::Line);
  EXPECT_EQ(canvas.items[1].to, QPointF(612, 100));
  EXPECT_EQ(canvas.items[2].kind, RecordingCanvas::Kind::Picture);
  EXPECT_EQ(canvas.items[2].page, 1);
  EXPECT_EQ(canvas.items[2].to, QPointF(90, 60));
  EXPECT_EQ(canvas.items[2].pictureSize, QSize(40, 20));
  EXPECT_TRUE(canvas.items[3].bold);
  EXPECT_EQ(canvas.texts(), (QStringList{"1/31/2025", "Payee\nAddress"}));
  // Metrics are in points: a 9-point font spaces its lines by about its size.
  EXPECT_GT(canvas.LineSpacing(), 8);
  EXPECT_LT(canvas.LineSpacing(), 14);
}

// The same drawing on a PDF canvas and on a printer writing a PDF: text stands at the point from
// the printable area's corner, so the paper shows it the margins further right and down.
void drawSample(Canvas& canvas) {
  canvas.SetFont(QStringLiteral("Liberation Sans"), 12);
  canvas.DrawText(100, 200, QStringLiteral("Baseline"));
  canvas.DrawText(100, 300, QStringLiteral("First\nSecond"));
  ASSERT_TRUE(canvas.NextPage());
  canvas.DrawText(50, 60, QStringLiteral("Overleaf"));
}

void checkSample(const QString& pdf, double left, double top, double lineSpacing) {
  const QList<Word> words = wordsOf(pdf);
  const auto baseline = find(words, QStringLiteral("Baseline"));
  ASSERT_TRUE(baseline);
  EXPECT_NEAR(baseline->xMin, 100 + left, 1.5);
  // A 12-point face: the baseline lies under the capitals' top and above the box's bottom.
  EXPECT_LT(baseline->yMin, 200 + top - 6);
  EXPECT_GT(baseline->yMax, 200 + top);
  EXPECT_LT(baseline->yMax, 200 + top + 5);
  EXPECT_EQ(baseline->page, 0);

  const auto first = find(words, QStringLiteral("First"));
  const auto second = find(words, QStringLiteral("Second"));
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(second->xMin, first->xMin, 0.5);
  EXPECT_NEAR(second->yMax - first->yMax, lineSpacing, 1);

  const auto overleaf = find(words, QStringLiteral("Overleaf"));
  ASSERT_TRUE(overleaf);
  EXPECT_EQ(overleaf->page, 1);
  EXPECT_NEAR(overleaf->xMin, 50 + left, 1.5);
}

TEST(PdfCanvas, placesTextByItsBaselineFromThePrintableArea) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.pdf"));
  PdfCanvas canvas(path, letter(18, 36));
  ASSERT_TRUE(canvas.isActive());
  EXPECT_NEAR(canvas.PageSize().width(), 612 - 36, 0.01);
  EXPECT_NEAR(canvas.PageSize().height(), 792 - 54, 0.01);
  drawSample(canvas);
  const double spacing = canvas.LineSpacing();
  EXPECT_GT(spacing, 12);
  EXPECT_LT(spacing, 16);
  // Nothing is in place until the job ends.
  EXPECT_FALSE(QFile::exists(path));
  ASSERT_TRUE(canvas.Finish());
  checkSample(path, 18, 36, spacing);
}

TEST(PrinterCanvas, drawsThroughThePrinterFromItsPrintableArea) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printer.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageLayout(letter(30, 24));
  PrinterCanvas canvas(printer);
  ASSERT_TRUE(canvas.isActive());
  drawSample(canvas);
  const double spacing = canvas.LineSpacing();
  ASSERT_TRUE(canvas.Finish());
  checkSample(path, 30, 24, spacing);
}

TEST(PdfCanvas, drawsPicturesAndLinesWhereTheyAreAsked) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("picture.pdf"));
  {
    PdfCanvas canvas(path, letter(0, 0));
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    canvas.DrawPicture(red, QRectF(72, 72, 72, 72));  // one inch square, one inch in
    canvas.DrawLine(0, 288, 612, 288, 4);
    ASSERT_TRUE(canvas.Finish());
  }
  // At 72 dpi a pixel is a point.
  ASSERT_TRUE(run(QStringLiteral("pdftoppm"),
                  {"-r", "72", "-png", "-singlefile", path, dir.filePath(QStringLiteral("p"))}));
  const QImage page(dir.filePath(QStringLiteral("p.png")));
  ASSERT_FALSE(page.isNull());
  const auto red = [&](int x, int y) {
    const QColor c = page.pixelColor(x, y);
    return c.red() > 240 && c.green() < 16 && c.blue() < 16;
  };
  const auto white = [&](int x, int y) { return page.pixelColor(x, y).lightness() > 245; };
  EXPECT_TRUE(red(108, 108));
  EXPECT_TRUE(red(74, 142));
  EXPECT_TRUE(white(68, 108));
  EXPECT_TRUE(white(148, 108));
  EXPECT_LT(page.pixelColor(300, 288).lightness(), 60);
  EXPECT_TRUE(white(300, 282));
}

TEST(PdfCanvas, leavesAnOlderFileWholeWhenTheJobIsNotFinished) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kept.pdf"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
  }
  {
    PdfCanvas canvas(path, letter(0, 0));
    canvas.DrawText(10, 10, QStringLiteral("never"));
  }
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("older"));

  PdfCanvas nowhere(dir.filePath(QStringLiteral("missing/x.pdf")), letter(0, 0));
  EXPECT_FALSE(nowhere.isActive());
  EXPECT_FALSE(nowhere.Finish());
}

TEST(PdfCanvas, replacesALinkPlantedUnderItsNameAndLeavesWhatItPointsTo) {
  QTemporaryDir dir;
  const QString victim = dir.filePath(QStringLiteral("victim.txt"));
  {
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the victim's own");
  }
  const QString path = dir.filePath(QStringLiteral("Checks.pdf"));
  ASSERT_TRUE(QFile::link(victim, path));
  {
    PdfCanvas canvas(path, letter(0, 0));
    canvas.DrawText(10, 10, QStringLiteral("check"));
    EXPECT_TRUE(canvas.Finish());
  }
  QFile kept(victim);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("the victim's own"));
  const QFileInfo written(path);
  EXPECT_FALSE(written.isSymLink());
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == QByteArray("%PDF-"));
}

}  // namespace
