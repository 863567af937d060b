/*
 * Implements the canvases: one paints on a printer or PDF device, the other records calls as
 * items. Painting goes through PainterCanvas, whose subclasses supply the device and, for PDF, the
 * step that commits or discards the file. A job runs from a successful begin through drawing and
 * NextPage to a single Finish; drawing calls do nothing while the painter is inactive.
 */
#include "platform/print/Canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

#include "platform/files/ReplacingFile.h"

namespace Platform::Print {

namespace {

// 18.7 becomes 18 and -17.9 becomes 17.
qint64 wholePoints(double v) { return qint64(std::trunc(std::abs(v))); }

QFont makeFont(const QString& family, double size, bool bold) {
  QFont f(family);
  // Qt rejects point sizes of zero or less, so these become 12.
  f.setPointSizeF(size > 0 ? size : 12);
  f.setBold(bold);
  return f;
}

}  // namespace

Offsets PrintableOffsets(const QPageLayout& layout) {
  const QRectF paint = layout.paintRect(QPageLayout::Point);
  const QRectF full = layout.fullRect(QPageLayout::Point);
  return Offsets{wholePoints(paint.left() - full.left()), wholePoints(paint.top() - full.top())};
}

Offsets PrintableOffsets(const QPrinter& printer) { return PrintableOffsets(printer.pageLayout()); }

// The painter draws in device pixels: positions, line widths and metrics are converted here, so
// a font keeps its size in points whatever the device's resolution.
PainterCanvas::~PainterCanvas() { endPainting(); }

// A painter must end before its device is destroyed. The active check lets both a subclass's
// destructor and the base's call this.
void PainterCanvas::endPainting() {
  if (mPainter && mPainter->isActive()) mPainter->end();
}

bool PainterCanvas::begin(QPagedPaintDevice* device, const QPageLayout& layout) {
  // The device and page size are kept even if the painter fails to open, so text can still be
  // measured; isActive tells the caller about the failure.
  mDevice = device;
  mPageSize = layout.paintRect(QPageLayout::Point).size();
  mPainter = std::make_unique<QPainter>();
  if (!mPainter->begin(device)) return false;
  mPainter->setRenderHint(QPainter::Antialiasing);
  mFont = makeFont(QStringLiteral("Helvetica"), 12, false);
  mPainter->setFont(mFont);
  return true;
}

bool PainterCanvas::isActive() const { return mPainter && mPainter->isActive(); }

// Device pixels per point: at 600 dpi the factor is about 8.33, so x = 72 points lands on pixel
// 600. The horizontal resolution serves both axes.
static double scaleOf(const QPagedPaintDevice* device) { return device->logicalDpiX() / 72.0; }

void PainterCanvas::SetFont(const QString& family, double sizePoints) {
  // The new font takes over the current bold state, so SetFont and SetBold can be called in either
  // order.
  mFont = makeFont(family, sizePoints, mFont.bold());
  // Binding the font to the device makes Qt turn its point size into pixels at that device's
  // resolution.
  if (isActive()) mPainter->setFont(QFont(mFont, mDevice));
}

void PainterCanvas::SetBold(bool bold) {
  mFont.setBold(bold);
  if (isActive()) mPainter->setFont(QFont(mFont, mDevice));
}

void PainterCanvas::DrawText(double x, double y, const QString& text) {
  if (!isActive()) return;
  const double s = scaleOf(mDevice);
  // The spacing is already in points, so it is added to y before scaling. With y = 100 and a
  // spacing of 14, three lines have their baselines at 100, 114 and 128.
  const double spacing = LineSpacing();
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i)
    mPainter->drawText(QPointF(x * s, (y + i * spacing) * s), lines[i]);
}

void PainterCanvas::DrawLine(double x1, double y1, double x2, double y2, double widthPoints) {
  if (!isActive()) return;
  const double s = scaleOf(mDevice);
  // The pen is restored afterwards because text is drawn with the painter's pen too.
  mPainter->save();
  mPainter->setPen(QPen(Qt::black, widthPoints * s));
  mPainter->drawLine(QPointF(x1 * s, y1 * s), QPointF(x2 * s, y2 * s));
  mPainter->restore();
}

void PainterCanvas::DrawPicture(const QImage& picture, const QRectF& target) {
  if (!isActive() || picture.isNull()) return;
  const double s = scaleOf(mDevice);
  mPainter->drawImage(QRectF(target.x() * s, target.y() * s, target.width() * s,
                             target.height() * s),
                      picture);
}

bool PainterCanvas::NextPage() { return isActive() && mDevice->newPage(); }

bool PainterCanvas::Finish() {
  if (mFinished) return false;
  // Set before the work, so a second call returns false even if the first one failed.
  mFinished = true;
  // The painter ends before finishOutput runs, because ending it makes the PDF writer complete the
  // document; committing earlier would store an unfinished file.
  const bool painted = isActive() && mPainter->end();
  return finishOutput(painted);
}

QSizeF PainterCanvas::PageSize() const { return mPageSize; }

double PainterCanvas::TextWidth(const QString& text) const {
  // There is no device when begin was never reached, as for a PDF whose file could not be opened.
  // Otherwise the metrics are in device pixels and are divided back into points.
  if (!mDevice) return 0;
  return QFontMetricsF(mFont, mDevice).horizontalAdvance(text) / scaleOf(mDevice);
}

double PainterCanvas::LineSpacing() const {
  if (!mDevice) return 0;
  return QFontMetricsF(mFont, mDevice).lineSpacing() / scaleOf(mDevice);
}

// The printer is held by pointer and must outlive the canvas. Check isActive afterwards, as a
// constructor can't report that begin failed.
PrinterCanvas::PrinterCanvas(QPrinter& printer) { begin(&printer, printer.pageLayout()); }

PrinterCanvas::~PrinterCanvas() = default;

PdfCanvas::PdfCanvas(const QString& path, const QPageLayout& layout)
    : mFile(std::make_unique<Platform::ReplacingFile>(path)) {
  // Returning here leaves the canvas inactive, and Finish then reports false.
  if (!mFile->open()) return;
  mWriter = std::make_unique<QPdfWriter>(mFile->device());
  // The layout has to be set before begin, since painting starts the first page with it.
  mWriter->setPageLayout(layout);
  begin(mWriter.get(), layout);
}

PdfCanvas::~PdfCanvas() {
  // Called here because the writer is destroyed before the base destructor runs, and the painter
  // must not outlive it.
  endPainting();
  // An unfinished job leaves no file behind, nor an older file of the name spoilt; the writer
  // lets go of the file before the file goes.
  mWriter.reset();
  mFile.reset();
}

bool PdfCanvas::finishOutput(bool painted) {
  if (!mFile || !mFile->device()) return false;
  // A painting failure discards the new file instead of putting it in place of the old one.
  if (!painted) {
    mFile->cancelWriting();
    return false;
  }
  return mFile->commit();
}

RecordingCanvas::RecordingCanvas(QSizeF pageSize)
    : mPageSize(pageSize), mFamily(QStringLiteral("Helvetica")) {}

QFont RecordingCanvas::font() const { return makeFont(mFamily, mSize, mBold); }

void RecordingCanvas::SetFont(const QString& family, double sizePoints) {
  mFamily = family;
  mSize = sizePoints;
}

void RecordingCanvas::SetBold(bool bold) { mBold = bold; }

void RecordingCanvas::DrawText(double x, double y, const QString& text) {
  Item item;
  item.kind = Kind::Text;
  // pageCount starts at 1, so items drawn before the first NextPage fall on page 0.
  item.page = pageCount - 1;
  item.at = QPointF(x, y);
  item.text = text;
  item.family = mFamily;
  item.size = mSize;
  item.bold = mBold;
  items.append(item);
}

void RecordingCanvas::DrawLine(double x1, double y1, double x2, double y2, double widthPoints) {
  Item item;
  item.kind = Kind::Line;
  item.page = pageCount - 1;
  item.at = QPointF(x1, y1);
  item.to = QPointF(x2, y2);
  item.width = widthPoints;
  items.append(item);
}

void RecordingCanvas::DrawPicture(const QImage& picture, const QRectF& target) {
  Item item;
  item.kind = Kind::Picture;
  item.page = pageCount - 1;
  item.at = target.topLeft();
  // For a QRectF this is the true corner: (10, 20) sized 100 by 50 gives (110, 70).
  item.to = target.bottomRight();
  item.pictureSize = picture.size();
  items.append(item);
}

bool RecordingCanvas::NextPage() {
  ++pageCount;
  return true;
}

bool RecordingCanvas::Finish() {
  finished = true;
  return true;
}

// Font metrics at 72 dpi are in points.
double RecordingCanvas::TextWidth(const QString& text) const {
  QFont f = font();
  // At 72 dpi a pixel is a point, and a pixel size makes the result independent of the screen's
  // resolution. It has to be a whole number of at least 1, so 10.5 points is measured as 11.
  f.setPixelSize(qMax(1, int(std::lround(mSize))));
  return QFontMetricsF(f).horizontalAdvance(text);
}

double RecordingCanvas::LineSpacing() const {
  QFont f = font();
  f.setPixelSize(qMax(1, int(std::lround(mSize))));
  return QFontMetricsF(f).lineSpacing();
}

// A text with line breaks stays one entry, as it was passed to DrawText.
QStringList RecordingCanvas::texts() const {
  QStringList out;
  for (const Item& item : items)
    if (item.kind == Kind::Text) out.append(item.text);
  return out;
}

}  // namespace Platform::Print
