#include "platform/reportkit/Output.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Renderer.h"
#include "platform/services/Yield.h"

namespace ReportKit {

Sheet SheetOf(const QPrinter& printer) {
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  return Sheet{paper.width(), paper.height(), paper.left() - page.left(), paper.top() - page.top()};
}

View PrintView(double pageWidth, double pageHeight, const Sheet& sheet) {
  View v;
  v.ViewLeft = sheet.pageLeft;
  v.ViewTop = sheet.pageTop;
  v.ViewWidth = int(pageWidth);
  v.ViewHeight = int(pageHeight);
  v.Scale = std::min(double(sheet.pageWidth) / pageWidth, double(sheet.pageHeight) / pageHeight);
  return v;
}

View PdfView(const Document& document) {
  const auto first = document.Page(0);
  return View{0, 0, first ? int(first->Width()) : 0, first ? int(first->Height()) : 0, 1.0};
}

PrintResult PrintPages(const Document* document, QPrinter& setup, bool landscape) {
  if (!document || document->PageCount() == 0) return PrintResult::NoPages;
  setup.setResolution(300);
  // The user's page setup is theirs: the run's orientation goes, also when printing fails.
  struct Restore {
    QPrinter& printer;
    QPageLayout::Orientation orientation;
    ~Restore() { printer.setPageOrientation(orientation); }
  } restore{setup, setup.pageLayout().orientation()};
  setup.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  const std::optional<Platform::PrintAnswer> answer =
      Platform::prompts().print({&setup, document->PageCount()});
  if (!answer) return PrintResult::Cancelled;
  const Sheet sheet = SheetOf(setup);
  const int first = answer->firstPage - 1;
  const int last = std::min(answer->lastPage, document->PageCount()) - 1;
  if (last < first || first < 0) return PrintResult::Printed;
  QPainter painter;
  if (!painter.begin(&setup)) return PrintResult::Failed;
  GraphicsRenderer renderer(painter, GraphicsRenderer::Target::Printer);
  const int copies = std::max(1, answer->copies);
  for (int copy = 1; copy <= copies; ++copy) {
    for (int i = first; i <= last; ++i) {
      const PagePtr page = document->Page(i);
      const bool built = page->isBuilt();
      page->Render(renderer, PrintView(page->Width(), page->Height(), sheet));
      if (!built) page->release();
      if ((copy < copies || i < last) && !setup.newPage()) {
        painter.end();
        return PrintResult::Failed;
      }
      Platform::yieldToBackground();
    }
  }
  return painter.end() ? PrintResult::Printed : PrintResult::Failed;
}

bool WritePdf(const Document& document, const QString& file) {
  return WritePdf(document, file, {}) == PdfResult::Written;
}

PdfResult WritePdf(const Document& document, const QString& file,
                   const std::function<bool(int done, int pages)>& progress) {
  // The layout a part at a time, so that its progress shows and a cancel stops it.
  if (progress) {
    QElapsedTimer part;
    const auto enough = [&part] { return part.elapsed() >= 50; };
    for (;;) {
      part.start();
      const bool laidOut = document.layOutMore(enough);
      if (!progress(document.laidOutCount(), 0)) return PdfResult::Cancelled;
      if (laidOut) break;
    }
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return PdfResult::Failed;
  bool drawn = true;
  {
    PdfRenderer renderer(&out);
    drawn = document.Render(renderer, PdfView(document), progress);
    if (!drawn || !renderer.ok()) {
      // Nothing of a cancelled or failed output reaches the file's name.
      out.cancelWriting();
      return drawn ? PdfResult::Failed : PdfResult::Cancelled;
    }
  }
  return out.commit() ? PdfResult::Written : PdfResult::Failed;
}

}  // namespace ReportKit
