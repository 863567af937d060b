// The drawing seam of everything the program prints (checks, invoices, reconcile reports, pages):
// a canvas in points (1/72 inch) whose origin is the printable area's top-left corner. Text is
// set with its baseline at the point given and never wrapped; a "\n" starts a further line one
// line spacing lower. The printer and PDF canvases draw through one painter path; the recording
// canvas keeps the calls for tests of layouts.
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
namespace Platform {
class ReplacingFile;
}

namespace Platform::Print {

// How far the printable area lies from the paper's left and top edges, in whole points: the
// absolute values, cut toward zero.
struct Offsets {
  qint64 left = 0;
  qint64 top = 0;
};
Offsets PrintableOffsets(const QPageLayout& layout);
Offsets PrintableOffsets(const QPrinter& printer);

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The font of the texts drawn after it; a family that is not installed falls back as Qt's
  // font matching does.
  virtual void SetFont(const QString& family, double sizePoints) = 0;
  virtual void SetBold(bool bold) = 0;
  // Draws the text with the left end of its first baseline at (x, y).
  virtual void DrawText(double x, double y, const QString& text) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2, double widthPoints = 1) = 0;
  // The picture scaled into the rectangle.
  virtual void DrawPicture(const QImage& picture, const QRectF& target) = 0;
  // Starts the next sheet; false when the device refused.
  virtual bool NextPage() = 0;
  // Ends the job; false when the output could not be completed (nothing is left half-written).
  virtual bool Finish() = 0;

  // The printable area's size in points.
  virtual QSizeF PageSize() const = 0;
  // The width of a text and the distance between two baselines in the current font, in points.
  virtual double TextWidth(const QString& text) const = 0;
  virtual double LineSpacing() const = 0;
};

// Draws on a paged device with its painter scaled to points.
class PainterCanvas : public Canvas {
 public:
  ~PainterCanvas() override;

  void SetFont(const QString& family, double sizePoints) override;
  void SetBold(bool bold) override;
  void DrawText(double x, double y, const QString& text) override;
  void DrawLine(double x1, double y1, double x2, double y2, double widthPoints = 1) override;
  void DrawPicture(const QImage& picture, const QRectF& target) override;
  bool NextPage() override;
  bool Finish() override;
  QSizeF PageSize() const override;
  double TextWidth(const QString& text) const override;
  double LineSpacing() const override;

  // False when the device could not be opened for painting.
  bool isActive() const;

 protected:
  PainterCanvas() = default;
  // Opens the painter on the device, its origin at the printable area.
  bool begin(QPagedPaintDevice* device, const QPageLayout& layout);
  virtual bool finishOutput(bool painted) { return painted; }
  // Ends painting; a subclass whose device goes before the base calls it in its destructor.
  void endPainting();

 private:
  QPagedPaintDevice* mDevice = nullptr;
  std::unique_ptr<QPainter> mPainter;
  QSizeF mPageSize;
  QFont mFont;
  bool mFinished = false;
};

// A print job on the printer (or a printer set to write a file). The printer's own copy count is
// the caller's business.
class PrinterCanvas : public PainterCanvas {
 public:
  explicit PrinterCanvas(QPrinter& printer);
  ~PrinterCanvas() override;
};

// A PDF file of pages in the layout, written beside its name and put in place by Finish only.
class PdfCanvas : public PainterCanvas {
 public:
  PdfCanvas(const QString& path, const QPageLayout& layout);
  ~PdfCanvas() override;

 private:
  bool finishOutput(bool painted) override;

  std::unique_ptr<Platform::ReplacingFile> mFile;
  std::unique_ptr<class QPdfWriter> mWriter;
};

// Keeps every call, with the page it fell on and the font in force, and measures text with the
// fonts' metrics at 72 dots per inch.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { Text, Line, Picture };
  struct Item {
    Kind kind = Kind::Text;
    int page = 0;  // 0-based
    QPointF at;    // text: the baseline's left end; line: the start; picture: the top-left
    QPointF to;    // line: the end; picture: the bottom-right
    QString text;
    QString family;
    double size = 0;
    bool bold = false;
    double width = 0;  // a line's
    QSize pictureSize;
  };

  explicit RecordingCanvas(QSizeF pageSize = QSizeF(612, 792));

  void SetFont(const QString& family, double sizePoints) override;
  void SetBold(bool bold) override;
  void DrawText(double x, double y, const QString& text) override;
  void DrawLine(double x1, double y1, double x2, double y2, double widthPoints = 1) override;
  void DrawPicture(const QImage& picture, const QRectF& target) override;
  bool NextPage() override;
  bool Finish() override;
  QSizeF PageSize() const override { return mPageSize; }
  double TextWidth(const QString& text) const override;
  double LineSpacing() const override;

  QList<Item> items;
  int pageCount = 1;
  bool finished = false;

  // The texts drawn, in order.
  QStringList texts() const;

 private:
  QFont font() const;

  QSizeF mPageSize;
  QString mFamily;
  double mSize = 12;
  bool mBold = false;
};

}  // namespace Platform::Print
