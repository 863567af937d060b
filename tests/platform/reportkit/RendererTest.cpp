// The renderers: the amount-colour table on screen (pixel probes) and in PDF (pages rasterised
// back), the equal-colour skip, the wrapped case, the PDF's narrow no-break spaces, and a
// two-page PDF read back with the PDF tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <QPaintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextItem>
#include <QTransform>

#include "ReportKitFixture.h"

using namespace ReportKit;
using namespace ReportKitTest;

namespace {

constexpr QRgb kDebit = qRgb(0x80, 0x00, 0x00), kCredit = qRgb(0x00, 0x80, 0x00);
constexpr QRgb kDebitDark = qRgb(0x9E, 0x12, 0x00), kCreditDark = qRgb(0x00, 0xA0, 0x00);
constexpr QRgb kBlue = qRgb(0, 0, 0xFF);
constexpr QRgb kNone = 0;

// The most frequent colour that is not the white background; kNone when nothing was drawn.
QRgb dominantInk(const QImage& image) {
  QMap<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) | 0xFF000000u;
      if (c != qRgb(255, 255, 255)) ++counts[c];
    }
  QRgb best = kNone;
  int most = 0;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it.value() > most) {
      most = it.value();
      best = it.key();
    }
  return best;
}

QString hex(QRgb c) { return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

void installColours(bool dark) {
  Hooks h;
  h.amountColour = [dark](bool negative) {
    return QColor::fromRgb(negative ? (dark ? kDebitDark : kDebit)
                                    : (dark ? kCreditDark : kCredit));
  };
  setHooks(h);
}

QRgb drawOnScreen(const QString& field, const QString& text, const QString& style,
                  bool wrap = false, double width = 230) {
  StyleSet styleSet(parse(style), nullptr);
  TextItem item;
  item.FieldName = field;
  item.Text = text;
  item.WrapLines = wrap;
  item.rect = QRectF(0, 0, width, 80);
  item.style = &styleSet;
  QImage image(240, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  GraphicsRenderer renderer(p, GraphicsRenderer::Target::Screen);
  renderer.PlainText(item, View{0, 0, 240, 80, 1.0});
  p.end();
  return dominantInk(image);
}

class ReportKitRenderer : public KitTest {
 protected:
  static QString run(const QString& program, const QStringList& args) {
    QProcess proc;
    proc.start(program, args);
    EXPECT_TRUE(proc.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(proc.exitCode(), 0) << program.toStdString()
                                  << proc.readAllStandardError().toStdString();
    return QString::fromUtf8(proc.readAllStandardOutput());
  }
  // The dominant ink of each page of a PDF, rasterised at 72 dpi.
  std::vector<QRgb> pdfInks(const QString& pdf) {
    const QString prefix = tempPath("page");
    run("pdftoppm", {"-r", "72", "-png", pdf, prefix});
    std::vector<QRgb> inks;
    QStringList pngs = QDir(temp->path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    for (const auto& png : pngs) inks.push_back(dominantInk(QImage(temp->path() + "/" + png)));
    return inks;
  }
};

TEST(ReportKitAmountWords, fieldNamesQualifyByTheFifteenWords) {
  struct Case {
    const char* field;
    bool amount;
  } cases[] = {{"AccountDetail.Balance", true},
               {"accountdetail.debit", true},
               {"AccountDetail.ClearedBalance", true},
               {"CashFlowDetail.DisplayAmount", true},
               {"Budget.Budget", true},
               {"budget.rollover", true},
               {"Budget.BudgetX", false},
               {"XBudget.Budget", false},
               {"Comparison.F07Tag", true},
               {"Comparison.F07Val", true},
               {"Comparison.Category", false},
               {"Comparison.Total", true},
               {"AccountDetail.Payee", false},
               {"Invoice.Invtot", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(isAmountField(c.field), c.amount) << c.field;
}

TEST_F(ReportKitRenderer, screenColoursAmountsBySignAndKeepsStyleColoursElsewhere) {
  const QString blue = R"({"TextSize":"30","TextColor":"&h000000FF"})";
  const QString equal = R"({"TextSize":"30","TextColor":"&h000000FF","FillColor":"&h000000FF"})";
  struct Case {
    bool dark;
    const char* field;
    const char* text;
    QString style;
    bool wrap;
    QRgb expected;
  } cases[] = {
      {false, "AccountDetail.Balance", "-12.00", blue, false, kDebit},
      {true, "AccountDetail.Balance", "-12.00", blue, false, kDebitDark},
      {false, "AccountDetail.Balance", "12.00", blue, false, kCredit},
      {true, "AccountDetail.Balance", "12.00", blue, false, kCreditDark},
      {false, "accountdetail.balance", "(12.00)", blue, false, kCredit},
      {false, "AccountDetail.Balance", "0.00", blue, false, kCredit},
      {false, "AccountDetail.Credit", "2025-01-02", blue, false, kDebit},
      {false, "", "Balance", blue, false, kBlue},
      {false, "Budget.BudgetX", "-5", blue, false, kBlue},
      {false, "AccountDetail.Balance", "-12.00", equal, false, kNone},
      // Wrapped over several lines: the style colour, and drawn although its colours are equal.
      {false, "AccountDetail.Balance", "-1 234 567 890 123", blue, true, kBlue},
      {false, "AccountDetail.Balance", "-1 234 567 890 123", equal, true, kBlue},
  };
  for (const auto& c : cases) {
    installColours(c.dark);
    const QRgb got = drawOnScreen(c.field, c.text, c.style, c.wrap, c.wrap ? 60 : 230);
    EXPECT_EQ(hex(got), hex(c.expected)) << c.field << " " << c.text << (c.dark ? " dark" : "");
  }
  // Zero width or a size below one output unit draws nothing.
  EXPECT_EQ(drawOnScreen("AccountDetail.Balance", "-1", blue, false, 0), kNone);
  EXPECT_EQ(drawOnScreen("AccountDetail.Balance", "-1", R"({"TextSize":"0.5"})"), kNone);
}

TEST_F(ReportKitRenderer, pdfColoursTheStoredTextAndReadsBackAsTwoPages) {
  stage({{"Expense", "Food", "Caf\u00e9\u202FBar", -5.0}, {"Income", "Pay", "Employer", 5.0}});
  for (bool dark : {false, true}) {
    installColours(dark);
    ReportPF report(wrapper(), bigFieldTemplate("CashFlowDetail.Amount",
                                                R"({"TextSize":"30","TextColor":"&h000000FF"})"));
    auto doc = report.CreateDocument();
    const QString pdf = tempPath(dark ? "dark.pdf" : "light.pdf");
    ASSERT_TRUE(SaveDocumentAsPDF(*doc, pdf));
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\b")));
    const QString text = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("-5.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("5.00"));
    for (const auto& f : QDir(temp->path()).entryList({"page*.png"}))
      QFile::remove(temp->path() + "/" + f);
    const auto inks = pdfInks(pdf);
    ASSERT_EQ(inks.size(), 2u);
    EXPECT_EQ(hex(inks[0]), hex(dark ? kDebitDark : kDebit));
    EXPECT_EQ(hex(inks[1]), hex(dark ? kCreditDark : kCredit));
  }

  // Narrow no-break spaces become blanks in the PDF and in the item; equal colours write nothing.
  // The style's font is not used for PDF text: "Arial" (Liberation Sans here) is.
  ReportPF payees(wrapper(), bigFieldTemplate("CashFlowDetail.Payee",
                                              R"({"TextSize":"20","TextFont":"DejaVu Serif"})"));
  auto doc = payees.CreateDocument();
  const QString pdf = tempPath("payees.pdf");
  auto* item = static_cast<TextItem*>(doc->Page(0)->groups()[0]->Items[0].get());  // page shown
  ASSERT_TRUE(SaveDocumentAsPDF(*doc, pdf));
  EXPECT_EQ(item->Text, QString::fromUtf8("Caf\u00e9 Bar"));
  EXPECT_TRUE(doc->Page(0)->isBuilt());
  EXPECT_FALSE(doc->Page(1)->isBuilt());  // built for the file only
  EXPECT_TRUE(run("pdftotext", {pdf, "-"}).contains(QString::fromUtf8("Caf\u00e9 Bar")));
  const QString fonts = run("pdffonts", {pdf});
  EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
  EXPECT_FALSE(fonts.contains("Serif")) << fonts.toStdString();
  ReportPF hidden(
      wrapper(),
      bigFieldTemplate("CashFlowDetail.Payee",
                       R"({"TextSize":"20","TextColor":"&h00FFFFFF","FillColor":"&h00FFFFFF"})"));
  const QString none = tempPath("equal.pdf");
  ASSERT_TRUE(SaveDocumentAsPDF(*hidden.CreateDocument(), none));
  EXPECT_FALSE(run("pdftotext", {none, "-"}).contains("Employer"));
}

TEST_F(ReportKitRenderer, printingFitsEveryPageToTheSheet) {
  stage({{"Expense", "Food", "A", -5.0}, {"Income", "Pay", "B", 5.0}});
  ReportPF report(wrapper(), bigFieldTemplate("CashFlowDetail.Amount", R"({"TextSize":"30"})"));
  auto doc = report.CreateDocument();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(tempPath("printed.pdf"));
  ASSERT_TRUE(PrintDocument(*doc, printer));
  EXPECT_TRUE(
      run("pdfinfo", {tempPath("printed.pdf")}).contains(QRegularExpression("Pages:\\s+2\\b")));
  const QString text = run("pdftotext", {tempPath("printed.pdf"), "-"});
  EXPECT_TRUE(text.contains("-5.00"));
  EXPECT_TRUE(text.contains("5.00"));
  ReportKit::Document empty;
  EXPECT_FALSE(PrintDocument(empty, printer));
}

TEST_F(ReportKitRenderer, pdfToAnUnwritablePlaceFails) {
  stage({{"Expense", "Food", "A", -5.0}});
  ReportPF report(wrapper(), groupedTemplate());
  EXPECT_FALSE(SaveDocumentAsPDF(*report.CreateDocument(), tempPath("no/such/folder/x.pdf")));
}

// Each PDF cell stands where its alignment puts it inside its box, read back from the words'
// boxes: a one-line amount or name flush with its box's side or centred in it, and a text too
// wide for one line wrapped within the box.
TEST_F(ReportKitRenderer, pdfTextStandsWhereItsAlignmentPutsItInsideItsBox) {
  stage({{"Expense", "Food", "Oak Street Bakery", -1234.5},
         {"Income", "Pay", "Caf\u00e9 Bar", 17.0},
         {"Expense", "Rent", "A payee whose name runs far beyond one line of the box", -0.07}});
  struct Case {
    const char* field;
    const char* align;
  };
  // The box is the page's whole 240 points; half a point is the reading's rounding.
  for (const Case& c : {Case{"CashFlowDetail.Amount", "right"}, Case{"CashFlowDetail.Amount", "center"},
                        Case{"CashFlowDetail.Payee", "right"}, Case{"CashFlowDetail.Payee", "left"},
                        Case{"CashFlowDetail.Payee", "center"}}) {
    SCOPED_TRACE(std::string(c.field) + " " + c.align);
    ReportPF report(wrapper(), bigFieldTemplate(c.field, QStringLiteral(R"({"TextSize":"20","TextAlign":"%1"})")
                                                             .arg(QLatin1String(c.align))));
    const QString pdf = tempPath("aligned.pdf");
    ASSERT_TRUE(SaveDocumentAsPDF(*report.CreateDocument(), pdf));
    const QString boxes = run("pdftotext", {"-bbox", pdf, "-"});
    // Each page's words: their left and right ends.
    std::vector<std::vector<std::pair<double, double>>> pages;
    static const QRegularExpression page("<page "), word(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)")re");
    for (const QString& text : boxes.split(page).mid(1)) {
      pages.emplace_back();
      for (auto m = word.globalMatch(text); m.hasNext();) {
        const auto w = m.next();
        pages.back().push_back({w.captured(1).toDouble(), w.captured(2).toDouble()});
      }
    }
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
      const auto& words = pages[i];
      ASSERT_FALSE(words.empty()) << i;
      double left = 240, right = 0;
      for (const auto& [from, to] : words) {
        left = std::min(left, from);
        right = std::max(right, to);
      }
      EXPECT_GE(left, -0.5) << i;
      EXPECT_LE(right, 240.5) << i;
      const bool wrapped = i == 2 && std::string(c.field) == "CashFlowDetail.Payee";
      if (wrapped) continue;  // its lines each take the alignment; together they fill the box
      if (std::string(c.align) == "right") {
        EXPECT_NEAR(right, 240, 0.5) << i;
      }
      if (std::string(c.align) == "left") {
        EXPECT_NEAR(left, 0, 0.5) << i;
      }
      if (std::string(c.align) == "center") {
        EXPECT_NEAR((left + right) / 2, 120, 0.5) << i;
      }
    }
  }
}

TEST_F(ReportKitRenderer, imagesResolveFromTheRegistryThenTheFolderByNameBeforeTheDot) {
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  registerImage("Expenses Chart", red);
  EXPECT_EQ(RIR_PrintKit::ResolveImage("expenses chart").pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_TRUE(RIR_PrintKit::ResolveImage("").isNull());
  EXPECT_TRUE(RIR_PrintKit::ResolveImage("Invoice Logo").isNull());  // no folder yet

  Hooks h;
  const QString folder = temp->path();
  h.imageFolder = [folder] { return folder; };
  setHooks(h);
  QImage green(3, 3, QImage::Format_RGB32);
  green.fill(Qt::green);
  // Saved as PNG under a misleading extension: the content decides.
  ASSERT_TRUE(green.save(tempPath("Invoice Logo.jpg.bak"), "PNG"));
  EXPECT_EQ(RIR_PrintKit::ResolveImage("Invoice Logo").pixel(1, 1), qRgb(0, 255, 0));
  QFile junk(tempPath("Calendar.png"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  EXPECT_TRUE(RIR_PrintKit::ResolveImage("Calendar").isNull());
  EXPECT_TRUE(decodeImage(QByteArray("\x89PNG\r\n\x1a\n garbage")).isNull());
}

// A paint device that keeps the texts drawn on it: each run of text, where its line stands.
class TextRecorder : public QPaintDevice {
 public:
  struct Drawn {
    QString text;
    double top, bottom;
    double left = 0, right = 0;
  };
  std::vector<Drawn> drawn;
  QPaintEngine* paintEngine() const override { return &mEngine; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return 4000;
      case PdmHeight:
        return 4000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 1000;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 96;  // the dots per inch asked
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    // Text comes in the painter's own coordinates and is placed on the device here, so a
    // zoomed or narrowed line is recorded as the text it is, where it stands.
    explicit Engine(TextRecorder& owner) : QPaintEngine(PrimitiveTransform), mOwner(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & DirtyTransform) mTransform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
      const QRectF at = mTransform.mapRect(
          QRectF(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent()));
      mOwner.drawn.push_back({t.text(), at.top(), at.bottom(), at.left(), at.right()});
    }
    Type type() const override { return QPaintEngine::User; }

   private:
    TextRecorder& mOwner;
    QTransform mTransform;
  };
  mutable Engine mEngine{*this};
};

QString withoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// An invoice line's description wraps in its growing row. On screen at every zoom, on the
// printer and in the PDF, every word is drawn, on lines inside the height the layout gave the
// row: none falls below it, where the next row or the page's white would hide it.
TEST_F(ReportKitRenderer, aWrappedTextIsDrawnWholeInItsRowAtEveryScale) {
  const QString texts[] = {
      QString::fromUtf8("R\u00e9paration du four et remplacement des joints"),
      QStringLiteral("Reparatur des Backofens und Austausch der Dichtungen am Herd"),
      QStringLiteral("Train"),
      QString::fromUtf8("Donaudampfschifffahrtsgesellschaftskapit\u00e4nsm\u00fctze"),
      QStringLiteral("Consulting hours for the January on-site advisory work\nand travel"),
  };
  std::vector<DetailRow> rows;
  for (const QString& t : texts) rows.push_back({"Expense", "Food", t, 1.0});
  stage(rows);
  QFont layoutFont;
  layoutFont.setPixelSize(10);
  const QFontMetricsF fm(layoutFont);
  for (int row = 0; row < int(std::size(texts)); ++row) {
    // The invoice's width, and one a hair wider than the text's first line at the layout's
    // size, where a wider set line breaks once more.
    const double tight = fm.horizontalAdvance(texts[row].section(QLatin1Char('\n'), 0, 0)) + 0.5;
    for (const double width : {220.0, tight, 90.0}) {
      const QString json =
          QStringLiteral(
              R"({"Report":{"Page":{"Width":600.0,"Height":400.0,"Margins":[0.0,0.0,0.0,0.0]}},
   "Database":{"Queries":[{"Name":"Rows","Table":"CashFlowDetail","SQL":"SELECT * FROM CashFlowDetail WHERE rowid = %1"}]},
   "Bands":[{"index":0,"type":"Detail","height":14.0,"grow":true,"query":"Rows","Items":[
     {"uid":"D","type":"field","FieldName":"CashFlowDetail.Payee","WrapLines":true,
      "position":[148.0,0.0,%2,14.0],"Style":{"TextSize":"10"}}]}]})")
              .arg(row + 1)
              .arg(width);
      ReportPF report(wrapper(), parse(json));
      const auto doc = report.CreateDocument();
      ASSERT_TRUE(doc && doc->PageCount() == 1);
      const auto& groups = doc->Page(0)->groups();
      ASSERT_EQ(groups.size(), 1u);
      const QRectF box = groups[0]->Items[0]->rect;
      for (const auto target : {GraphicsRenderer::Target::Screen, GraphicsRenderer::Target::Printer,
                                GraphicsRenderer::Target::Pdf})
        for (const double scale : {0.75, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 4.1667}) {
          SCOPED_TRACE(QStringLiteral("%1 at width %2, target %3, scale %4")
                           .arg(texts[row])
                           .arg(width)
                           .arg(int(target))
                           .arg(scale)
                           .toStdString());
          TextRecorder device;
          QPainter p(&device);
          GraphicsRenderer renderer(p, target);
          const View view{0, 0, 600, 400, scale};
          doc->Page(0)->Render(renderer, view);
          p.end();
          const QRectF out = view.map(box);
          QString drawn;
          for (const auto& d : device.drawn) {
            drawn += d.text;
            EXPECT_GE(d.top, out.top() - 1) << d.text.toStdString();
            EXPECT_LE(d.bottom, out.bottom() + 1) << d.text.toStdString() << " top " << d.top << " box " << out.top() << "-" << out.bottom();
          }
          EXPECT_EQ(withoutBlanks(drawn).toStdString(), withoutBlanks(texts[row]).toStdString());
        }
    }
  }
}

// A single-line cell on screen shows at every zoom what the page shows: a text that fits its
// column on the page is drawn whole, inside its zoomed column, and one that does not is cut at
// the same letter at every zoom. A font set at the zoomed size is rounded to whole pixels and
// comes out wider than the zoomed column, which cut texts the page shows whole.
TEST_F(ReportKitRenderer, aSingleLineOnScreenShowsWhatThePageShowsAtEveryZoom) {
  const QString texts[] = {
      QStringLiteral("Savings:Emergency fund"),
      QString::fromUtf8("Agence Immobili\u00e8re de Paris"),
      QStringLiteral("Healthcare:Prescriptions"),
      QStringLiteral("Rent"),
  };
  for (const double textSize : {9.0, 12.0}) {
    StyleSet style(parse(QStringLiteral(R"({"TextSize":"%1"})").arg(textSize)), nullptr);
    for (const QString& text : texts) {
      TextRecorder page;
      QFont font = style.TextFont();
      font.setPixelSize(int(textSize));
      const double pageWidth = QFontMetricsF(font, &page).horizontalAdvance(text);
      // The column the text fits on the page with half a unit to spare, and one it does not fit.
      for (const double column : {pageWidth + 0.5, pageWidth * 0.6}) {
        const bool fits = column > pageWidth;
        for (const double zoom : {0.5, 0.6, 0.75, 0.9, 1.0, 1.25, 1.5, 2.0}) {
          SCOPED_TRACE(QStringLiteral("%1 at %2, column %3, zoom %4")
                           .arg(text)
                           .arg(textSize)
                           .arg(column)
                           .arg(zoom)
                           .toStdString());
          TextItem item;
          item.Text = text;
          item.rect = QRectF(40, 10, column, textSize * 2);
          item.style = &style;
          TextRecorder device;
          QPainter p(&device);
          GraphicsRenderer renderer(p, GraphicsRenderer::Target::Screen);
          const View view{7, 3, 2000, 2000, zoom};
          renderer.PlainText(item, view);
          p.end();
          ASSERT_EQ(device.drawn.size(), 1u);
          const auto& d = device.drawn[0];
          const QRectF out = view.map(item.rect);
          if (fits) {
            EXPECT_EQ(d.text.toStdString(), text.toStdString());
          } else {
            EXPECT_TRUE(d.text.endsWith(QChar(0x2026))) << d.text.toStdString();
            EXPECT_LT(d.text.size(), text.size());
          }
          EXPECT_GE(d.left, out.left() - 0.01);
          EXPECT_LE(d.right, out.right() + 0.01) << d.text.toStdString();
          // The cut falls at the same letter at every zoom as on the page.
          TextRecorder atPage;
          QPainter q(&atPage);
          GraphicsRenderer pageRenderer(q, GraphicsRenderer::Target::Printer);
          pageRenderer.PlainText(item, View{0, 0, 2000, 2000, 1.0});
          q.end();
          ASSERT_EQ(atPage.drawn.size(), 1u);
          EXPECT_EQ(d.text.toStdString(), atPage.drawn[0].text.toStdString());
        }
      }
    }
  }
}

// A single line in a cell shorter than its line (a heading the layout could not grow) is set
// smaller, whole inside the cell at every zoom, not clipped at its foot; in a cell of room it
// keeps its size.
TEST_F(ReportKitRenderer, aLineTallerThanItsCellIsSetWholeInsideIt) {
  StyleSet style(parse(QStringLiteral(R"({"TextSize":"13","TextBold":true})")), nullptr);
  QFont font = style.TextFont();
  font.setPixelSize(13);
  font.setBold(true);
  TextRecorder page;
  const double line = QFontMetricsF(font, &page).height();
  ASSERT_GT(line, 14.0);
  for (const double cell : {14.0, 10.0, line + 4})
    for (const double zoom : {0.62, 1.0, 1.25, 1.5}) {
      SCOPED_TRACE(QStringLiteral("cell %1, zoom %2").arg(cell).arg(zoom).toStdString());
      TextItem item;
      item.Text = QStringLiteral("Category");
      item.rect = QRectF(40, 36, 300, cell);
      item.style = &style;
      TextRecorder device;
      QPainter p(&device);
      GraphicsRenderer renderer(p, GraphicsRenderer::Target::Screen);
      const View view{7, 3, 2000, 2000, zoom};
      renderer.PlainText(item, view);
      p.end();
      ASSERT_EQ(device.drawn.size(), 1u);
      const auto& d = device.drawn[0];
      const QRectF out = view.map(item.rect);
      EXPECT_EQ(d.text.toStdString(), "Category");
      EXPECT_GE(d.top, out.top() - 0.01);
      EXPECT_LE(d.bottom, out.bottom() + 0.01);
      if (cell > line) EXPECT_NEAR(d.bottom - d.top, line * zoom, 0.05 * line * zoom);
    }
}

}  // namespace

