// The painter renderer for screen, printer and PDF. Screen and printer follow the kit's plain-text
// steps (wrapped text keeps its style colour; single lines are elided, amount-coloured and
// skipped when their own colours are equal); PDF colours the stored text, picks its own font and
// writes narrow no-break spaces back as blanks.
#include "platform/reportkit/Renderer.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPageSize>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/files/ReplacingFile.h"
#include "platform/reportkit/AmountColour.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/TextLines.h"

namespace ReportKit {

namespace {

QString withLineBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// The characters amounts and dates are written in.
constexpr char kFigureText[] = "0123456789.,-+()/ ";
const QLatin1String kFigureCharacters(kFigureText);

// Whether every character is one the PDF face itself has, none set in a fallback face.
bool latin1(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() > 0xFF) return false;
  return true;
}

Qt::Alignment horizontalAlignment(const QString& align) {
  if (align.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
  if (align.compare(QLatin1String("center"), Qt::CaseInsensitive) == 0) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

const StyleSet& styleOf(const Item& item) {
  static const StyleSet none;
  return item.style ? *item.style : none;
}

}  // namespace

GraphicsRenderer::GraphicsRenderer(QPainter& painter, Target target)
    : mTarget(target), mPainter(&painter) {}

QFont GraphicsRenderer::fontFor(const StyleSet& style, double pixelSize) const {
  QFont font(mTarget == Target::Pdf ? mPdfFamily : style.TextFont());
  const QPaintDevice* device = mPainter->device();
  const double dpi = device ? device->logicalDpiY() : 72.0;
  font.setPointSizeF(pixelSize * 72.0 / (dpi > 0 ? dpi : 72.0));
  font.setBold(style.TextBold());
  font.setItalic(style.TextItalic());
  font.setUnderline(style.TextUnderline());
  return font;
}

void GraphicsRenderer::PlainText(TextItem& item, const View& view) {
  if (!mPainter->isActive()) return;
  const QRectF out = view.map(item.rect);
  if (out.width() <= 0 || out.height() <= 0) return;
  const StyleSet& style = styleOf(item);
  const double size = style.TextSize() * view.Scale;
  if (size < 1) return;
  if (mTarget == Target::Pdf) {
    pdfText(item, out, style, size);
    return;
  }
  QPainter& p = *mPainter;
  p.save();
  // The screen measures, wraps and elides each text at its page size and draws it under the
  // zoom: a font set at the zoomed size is rounded to whole pixels and comes out wider than its
  // zoomed column, so the preview cut texts the page shows whole.
  double scale = 1.0;
  QRectF box = out;
  if (mTarget == Target::Screen && view.Scale != 1.0) {
    scale = view.Scale;
    p.translate(out.topLeft());
    p.scale(scale, scale);
    box = QRectF(QPointF(0, 0), item.rect.size());
  }
  QFont font = fontFor(style, size / scale);
  // A line taller than the cell the layout could give it is set smaller, whole inside it, not
  // clipped at its foot.
  // Faces come in whole pixel sizes: a size that rounds back up is stepped down again.
  double tall = QFontMetricsF(font, p.device()).height();
  for (int step = 0; step < 8 && box.height() > 2 && tall > box.height() + 0.01; ++step) {
    font.setPointSizeF(font.pointSizeF() * std::min(box.height() / tall, 0.96));
    tall = QFontMetricsF(font, p.device()).height();
  }
  p.setFont(font);
  const QFontMetricsF fm(font, p.device());
  const Qt::Alignment align = horizontalAlignment(style.TextAlign());

  const QString text = withLineBreaks(item.Text);
  // A wrapped text keeps the lines the layout grew its row for, on screen as on paper.
  const bool multiLine =
      text.contains(QLatin1Char('\n')) ||
      (item.WrapLines && (fm.horizontalAdvance(text) > box.width() ||
                          WrappedLines(text, style, item.Width()).size() > 1));
  if (multiLine) {
    p.setPen(Json::toQColor(style.TextColor()));
    drawLines(text, item, box, style, view.Scale / scale, align);
    p.restore();
    return;
  }
  const QString shown = fm.elidedText(text, Qt::ElideRight, box.width());
  double x = box.left();
  const double w = fm.horizontalAdvance(shown);
  if (align & Qt::AlignRight)
    x = box.right() - w;
  else if (align & Qt::AlignHCenter)
    x = box.left() + (box.width() - w) / 2;
  p.setClipRect(box);
  const QColor colour = textColourFor(item, shown);
  p.setPen(colour);
  if (!hasEqualColours(item)) p.drawText(QPointF(x, box.top() + fm.ascent()), shown);
  p.restore();
}

// PDF text sets the painter's font and pen only where they change and keeps no state of its own
// around each cell: every state change is written into the page, and a long report has many.
void GraphicsRenderer::pdfText(TextItem& item, const QRectF& out, const StyleSet& style,
                               double size) {
  const QColor colour = textColourFor(item, item.Text);
  if (hasEqualColours(item)) return;
  item.Text.replace(QChar(0x202F), QLatin1Char(' '));
  if (item.Text.isEmpty()) return;  // an empty cell sets nothing
  QPainter& p = *mPainter;
  const QFont font = fontFor(style, size);
  // Each face and size is measured once for the document; a report sets text in a few.
  PdfFont* face = nullptr;
  for (PdfFont& f : mPdfFonts)
    if (f.device == p.device() && f.font == font) face = &f;
  if (!face) {
    if (mPdfFonts.size() >= 16) mPdfFonts.clear();
    face = &mPdfFonts.emplace_back();
    const QFontMetricsF fm(font, p.device());
    face->font = font;
    face->device = p.device();
    face->height = fm.height();
    face->ascent = fm.ascent();
    face->maxWidth = fm.maxWidth();
    // The face's advance of each character and its kerning of each pair: when a few longer
    // amounts and dates are set at what these add up to, any text of them is.
    for (const QChar a : kFigureCharacters)
      face->advances[a.unicode()] = fm.horizontalAdvance(QString(a));
    for (int a = 0; a < kFigureCharacters.size(); ++a)
      for (int b = 0; b < kFigureCharacters.size(); ++b) {
        const QChar ca = kFigureCharacters[a], cb = kFigureCharacters[b];
        face->kerning[a][b] = fm.horizontalAdvance(QString(ca) + cb) -
                              face->advances[ca.unicode()] - face->advances[cb.unicode()];
      }
    face->additive = true;
    for (const QLatin1String sample :
         {QLatin1String("-1,234,567.89"), QLatin1String("(10.00)"), QLatin1String("12/31/2025"),
          QLatin1String("+4 711.0"), QLatin1String("-0.07"), QLatin1String("1,111,111.11")}) {
      const double sum = face->added(QString(sample));
      if (sum < 0 || qAbs(fm.horizontalAdvance(sample) - sum) > 1e-9) face->additive = false;
    }
  }
  if (p.font() != font) p.setFont(font);
  if (p.pen() != QPen(colour)) p.setPen(colour);
  const Qt::Alignment align = horizontalAlignment(style.TextAlign());
  const QString text = withLineBreaks(item.Text);
  // A line that fits its box whole is set where the wrapping drawing sets its one line (at the
  // box's top, by its alignment), without a line layout for every cell. Texts whose set width
  // may differ from their advance take the wrapping way.
  if (!text.isEmpty() && face->height <= out.height() && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\t')) && !text.back().isSpace() && !text.isRightToLeft() &&
      !(item.WrapLines && WrappedLines(text, style, item.Width()).size() > 1)) {
    // A left-aligned text that no glyph of the face could make too wide needs no measuring; the
    // others' widths are measured once per text, as a report repeats its dates and names.
    const bool left = !(align & (Qt::AlignRight | Qt::AlignHCenter));
    double w = 0;
    if (!left || double(text.size()) * face->maxWidth > out.width() || !latin1(text)) {
      w = face->width(text, QFontMetricsF(font, p.device()));
    }
    if (w <= out.width()) {
      double x = out.left();
      if (align & Qt::AlignRight)
        x = out.right() - w;
      else if (align & Qt::AlignHCenter)
        x = out.left() + (out.width() - w) / 2;
      p.drawText(QPointF(x, out.top() + face->ascent), text);
      return;
    }
  }
  if (item.WrapLines || text.contains(QLatin1Char('\n'))) {
    drawLines(text, item, out, style, out.width() / std::max(1e-9, item.Width()), align);
    return;
  }
  // A single line wider than its column ends in "…" there, as on screen, and never runs into
  // the next column or a clipped second line.
  const QFontMetricsF fm(font, p.device());
  if (fm.horizontalAdvance(text) > out.width()) {
    const QString shown = fm.elidedText(text, Qt::ElideRight, out.width());
    const double w = fm.horizontalAdvance(shown);
    double x = out.left();
    if (align & Qt::AlignRight)
      x = out.right() - w;
    else if (align & Qt::AlignHCenter)
      x = out.left() + (out.width() - w) / 2;
    p.drawText(QPointF(x, out.top() + face->ascent), shown);
    return;
  }
  p.drawText(out, int(align | Qt::AlignTop | Qt::TextWordWrap), text);
}

void GraphicsRenderer::drawLines(const QString& text, const TextItem& item, const QRectF& out,
                                 const StyleSet& style, double scale, Qt::Alignment align) {
  QPainter& p = *mPainter;
  const QFont given = p.font();
  const QStringList lines = WrappedLines(text, style, item.Width());
  const double step = LineStep(style) * scale;
  // A face taller than the layout's (the PDF's own) is set smaller, so its lines stay in the
  // height the row was given.
  QFont font = given;
  const double room = lines.size() == 1 ? std::max(step, out.height()) : step;
  if (const double tall = QFontMetricsF(font, p.device()).height(); tall > room && room > 0) {
    font.setPointSizeF(font.pointSizeF() * room / tall);
    p.setFont(font);
  }
  const QFontMetricsF fm(font, p.device());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const double top = out.top() + double(i) * step;
    // A box that does not grow with its text shows the lines that start inside it.
    if (i > 0 && top >= out.bottom() - 0.5) break;
    const QString& line = lines[i];
    if (line.isEmpty()) continue;
    const double w = fm.horizontalAdvance(line);
    const double narrowed = w > out.width() && w > 0 ? out.width() / w : 1.0;
    const double setWidth = w * narrowed;
    double x = out.left();
    if (align & Qt::AlignRight)
      x = out.right() - setWidth;
    else if (align & Qt::AlignHCenter)
      x = out.left() + (out.width() - setWidth) / 2;
    const QPointF baseline(x, top + fm.ascent());
    if (narrowed == 1.0) {
      p.drawText(baseline, line);
      continue;
    }
    // Narrowed about its own left edge only: its baseline stays where the layout put it.
    p.save();
    p.translate(x, 0);
    p.scale(narrowed, 1.0);
    p.drawText(QPointF(0, baseline.y()), line);
    p.restore();
  }
  if (p.font() != given) p.setFont(given);
}

double GraphicsRenderer::PdfFont::added(QStringView text) const {
  static_assert(sizeof(kFigureText) - 1 == kFigures);
  double sum = 0;
  qsizetype previous = -1;
  for (const QChar c : text) {
    const qsizetype at = c.unicode() < 128 ? kFigureCharacters.indexOf(c) : -1;
    if (at < 0) return -1;
    sum += advances[c.unicode()];
    if (previous >= 0) sum += kerning[previous][at];
    previous = at;
  }
  return sum;
}

double GraphicsRenderer::PdfFont::width(const QString& text, const QFontMetricsF& fm) {
  if (additive)
    if (const double sum = added(text); sum >= 0) return sum;
  auto found = widths.constFind(text);
  if (found == widths.constEnd()) {
    if (widths.size() > 20000) widths.clear();  // a bound on a long report's texts
    found = widths.insert(text, fm.horizontalAdvance(text));
  }
  return *found;
}

void GraphicsRenderer::Image(ImageItem& item, const View& view) {
  if (!mPainter->isActive()) return;
  const QRectF out = view.map(item.rect);
  if (out.width() <= 0 || out.height() <= 0 || item.picture.isNull()) return;
  QPainter& p = *mPainter;
  p.save();
  p.setClipRect(out);
  if (item.fit) {
    QSizeF s = QSizeF(item.picture.size()).scaled(out.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(out.topLeft() + QPointF((out.width() - s.width()) / 2, 0), s), item.picture);
  } else {
    p.drawImage(out, item.picture);
  }
  p.restore();
}

void GraphicsRenderer::Shape(ShapeItem& item, const View& view) {
  if (!mPainter->isActive()) return;
  const QRectF out = view.map(item.rect);
  const StyleSet& style = styleOf(item);
  QPainter& p = *mPainter;
  p.save();
  p.setPen(QPen(Json::toQColor(style.TextColor()), std::max(1.0, view.Scale * 0.5)));
  const QColor fill = Json::toQColor(style.FillColor());
  p.setBrush(fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(fill));
  switch (item.kind) {
    case ItemKind::Line:
      p.drawLine(out.topLeft(), out.bottomRight());
      break;
    case ItemKind::Oval:
      p.drawEllipse(out);
      break;
    default:
      p.drawRect(out);
      break;
  }
  p.restore();
}

void GraphicsRenderer::Stripe(GroupItem& group, const View& view) {
  if (!mPainter->isActive()) return;
  mPainter->fillRect(view.map(group.rect), QColor(0xEE, 0xF2, 0xF7));
}

PdfRenderer::PdfRenderer(const QString& file)
    : GraphicsRenderer(mDummy, Target::Pdf), mFile(file) {}

PdfRenderer::PdfRenderer(QIODevice* device)
    : GraphicsRenderer(mDummy, Target::Pdf), mDevice(device) {}

PdfRenderer::~PdfRenderer() {
  if (mOwnPainter && mOwnPainter->isActive()) mOwnPainter->end();
}

void PdfRenderer::BeginDocument() {
  mOk = false;
  QIODevice* device = mDevice;
  if (!device) {
    mOwnFile = std::make_unique<Platform::ReplacingFile>(mFile);
    if (!mOwnFile->open()) return;
    device = mOwnFile->device();
  }
  mWriter = std::make_unique<QPdfWriter>(device);
  mWriter->setResolution(72);
  mWriter->setCreator(QStringLiteral("Coinwick 2025"));
  mWriter->setPageMargins(QMarginsF(0, 0, 0, 0));
  mOwnPainter = std::make_unique<QPainter>();
  setPainter(mOwnPainter.get());
  mFirstPage = true;
  mOk = false;
  // Looked up once per document: the face the PDF text is set in.
  mPdfFamily = QStringLiteral("Arial");
  for (const auto& family : QFontDatabase::families())
    if (family.compare(QLatin1String("Arial Unicode MS"), Qt::CaseInsensitive) == 0) {
      mPdfFamily = QStringLiteral("Arial Unicode MS");
      break;
    }
}

void PdfRenderer::BeginPage(const Page& page) {
  if (!mWriter) return;
  mWriter->setPageSize(QPageSize(QSizeF(page.Width(), page.Height()), QPageSize::Point));
  mWriter->setPageMargins(QMarginsF(0, 0, 0, 0));
  if (mFirstPage) {
    mFirstPage = false;
    mOk = mOwnPainter->begin(mWriter.get());
  } else if (mOwnPainter->isActive()) {
    mWriter->newPage();
  }
}

void PdfRenderer::EndDocument() {
  if (!mWriter) return;
  if (mFirstPage) mOk = mOwnPainter->begin(mWriter.get());  // no pages: one empty page
  if (mOwnPainter->isActive()) mOk = mOwnPainter->end() && mOk;
  mWriter.reset();
  setPainter(&mDummy);
  if (mOwnFile) {
    mOk = mOk && mOwnFile->commit();
    mOwnFile.reset();
  }
}

bool SaveDocumentAsPDF(const Document& document, const QString& file) {
  PdfRenderer renderer(file);
  const auto first = document.Page(0);
  document.Render(
      renderer, View{0, 0, first ? int(first->Width()) : 0, first ? int(first->Height()) : 0, 1.0});
  return renderer.ok() && QFileInfo(file).size() > 0;
}

bool PrintDocument(const Document& document, QPrinter& printer) {
  QPainter painter;
  if (document.PageCount() == 0 || !painter.begin(&printer)) return false;
  GraphicsRenderer renderer(painter, GraphicsRenderer::Target::Printer);
  const QRectF sheet = printer.pageRect(QPrinter::DevicePixel);
  for (int i = 0; i < document.PageCount(); ++i) {
    const auto page = document.Page(i);
    if (i > 0 && !printer.newPage()) return false;
    const bool built = page->isBuilt();
    const double sx = printer.logicalDpiX() / 72.0, sy = printer.logicalDpiY() / 72.0;
    const double pw = sheet.width() / sx, ph = sheet.height() / sy;  // sheet in points
    const double fit = std::min(pw / page->Width(), ph / page->Height());
    // Device pixels per page unit: the sheet's points times the fit, at the printer's resolution.
    page->Render(renderer, View{0, 0, int(sheet.width()), int(sheet.height()), fit * sx});
    if (!built) page->release();
  }
  return painter.end();
}

}  // namespace ReportKit
