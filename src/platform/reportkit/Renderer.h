// Drawing pages: the renderer interface the items call, one QPainter renderer for screen and
// printer, and the PDF renderer (QPdfWriter). Amount colours and the equal-colour skip act in
// PlainText, at the points each target's rules give.
#pragma once

#include <QFont>
#include <QHash>

#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

#include "platform/reportkit/Document.h"

class QIODevice;
class QPdfWriter;
class QPrinter;

namespace Platform {
class ReplacingFile;
}

namespace ReportKit {

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void BeginDocument() {}
  virtual void BeginPage(const Page& page) { (void)page; }
  virtual void EndPage() {}
  virtual void EndDocument() {}
  virtual void PlainText(TextItem& item, const View& view) = 0;
  virtual void Image(ImageItem& item, const View& view) = 0;
  virtual void Shape(ShapeItem& item, const View& view) = 0;
  // A row's background (zebra stripes); optional.
  virtual void Stripe(GroupItem& group, const View& view) { (void)group, (void)view; }
};

// Draws on a painter: the preview viewer, the printer, the designer's print.
class GraphicsRenderer : public IRenderer {
 public:
  enum class Target { Screen, Printer, Pdf };
  explicit GraphicsRenderer(QPainter& painter, Target target = Target::Screen);
  void PlainText(TextItem& item, const View& view) override;
  void Image(ImageItem& item, const View& view) override;
  void Shape(ShapeItem& item, const View& view) override;
  void Stripe(GroupItem& group, const View& view) override;

 protected:
  QPainter& painter() { return *mPainter; }
  void setPainter(QPainter* p) { mPainter = p; }
  QFont fontFor(const StyleSet& style, double pixelSize) const;
  Target mTarget;
  QString mPdfFamily;

 private:
  void pdfText(TextItem& item, const QRectF& out, const StyleSet& style, double size);
  // The text's lines as the layout broke them, from the box's top at the view's scale in the
  // painter's font; a line the font sets wider than the box is narrowed to it, not cut.
  void drawLines(const QString& text, const TextItem& item, const QRectF& out,
                 const StyleSet& style, double scale, Qt::Alignment align);
  // A font PDF text is set in, its metrics and the widths of texts set in it.
  struct PdfFont {
    QFont font;
    const QPaintDevice* device = nullptr;
    double height = 0, ascent = 0, maxWidth = 0;
    QHash<QString, double> widths;
    // The advances of the characters amounts and dates are written in and the kerning of each
    // pair of them, when the face sets their texts at what these add up to: such a text is
    // measured by adding, not by setting it twice.
    static constexpr int kFigures = 18;
    bool additive = false;
    double advances[128] = {};
    double kerning[kFigures][kFigures] = {};
    // What a text of those characters adds up to; -1 for a text with any other.
    double added(QStringView text) const;
    double width(const QString& text, const QFontMetricsF& fm);
  };
  std::vector<PdfFont> mPdfFonts;
  QPainter* mPainter;
};

// Writes a PDF: the file begins with the document, one PDF page per page, and is written and
// closed at the end. 1 page unit = 1 pt.
class PdfRenderer : public GraphicsRenderer {
 public:
  // Writes the file beside the name and renames it over the name at the document's end.
  explicit PdfRenderer(const QString& file);
  // Writes into an open device (a QSaveFile, so a failed export leaves an older file whole).
  explicit PdfRenderer(QIODevice* device);
  ~PdfRenderer() override;
  void BeginDocument() override;
  void BeginPage(const Page& page) override;
  void EndPage() override {}
  void EndDocument() override;
  bool ok() const { return mOk; }
  QString file() const { return mFile; }

 private:
  QString mFile;
  QIODevice* mDevice = nullptr;
  std::unique_ptr<Platform::ReplacingFile> mOwnFile;
  std::unique_ptr<QPdfWriter> mWriter;
  std::unique_ptr<QPainter> mOwnPainter;
  QPainter mDummy;
  bool mFirstPage = true;
  bool mOk = false;
};

// Writes the whole document as PDF; false when the file cannot be written.
bool SaveDocumentAsPDF(const Document& document, const QString& file);
// Prints every page fitted to the sheet: scale = min(sheet width / Width, sheet height / Height).
bool PrintDocument(const Document& document, QPrinter& printer);

}  // namespace ReportKit
