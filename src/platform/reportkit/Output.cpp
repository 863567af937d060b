#include "platform/reportkit/Output.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>

#include "platform/files/ReplacingFile.h"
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

namespace {

// The pages first to last (0-based) of every copy, onto the printer.
PrintResult printRange(const Document& document, QPrinter& setup, int first, int last, int copies) {
  const Sheet sheet = SheetOf(setup);
  QPainter painter;
  if (!painter.begin(&setup)) return PrintResult::Failed;
  GraphicsRenderer renderer(painter, GraphicsRenderer::Target::Printer);
  for (int copy = 1; copy <= copies; ++copy) {
    for (int i = first; i <= last; ++i) {
      const PagePtr page = document.Page(i);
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

}  // namespace

PrintResult PrintPages(const Document* document, QPrinter& setup, bool landscape, int* printed) {
  if (printed) *printed = 0;
  if (!document || document->PageCount() == 0) return PrintResult::NoPages;
  setup.setResolution(300);
  // The user's page setup is theirs: the run's orientation goes, also when printing fails.
  struct Restore {
    QPrinter& printer;
    QPageLayout::Orientation orientation;
    QString fileName;
    ~Restore() {
      printer.setPageOrientation(orientation);
      if (!fileName.isEmpty()) printer.setOutputFileName(fileName);
    }
  } restore{setup, setup.pageLayout().orientation(), QString()};
  setup.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  const std::optional<Platform::PrintAnswer> answer =
      Platform::prompts().print({&setup, document->PageCount()});
  if (!answer) return PrintResult::Cancelled;
  const int first = answer->firstPage - 1;
  const int last = std::min(answer->lastPage, document->PageCount()) - 1;
  if (last < first || first < 0) return PrintResult::Printed;
  const int copies = std::max(1, answer->copies);
  const int sheets = (last - first + 1) * copies;
  // Printing to a file: the printer would open the name itself and write through a link
  // planted there, so it writes the new file beside it, renamed over the name once whole.
  restore.fileName = setup.outputFileName();
  if (restore.fileName.isEmpty()) {
    const PrintResult result = printRange(*document, setup, first, last, copies);
    if (printed && result == PrintResult::Printed) *printed = sheets;
    return result;
  }
  Platform::ReplacingFile out(restore.fileName);
  if (!out.open()) return PrintResult::Failed;
  const QPrinter::OutputFormat format = setup.outputFormat();
  setup.setOutputFileName(out.writingName());
  setup.setOutputFormat(format);  // the new file's name has no ".pdf" to tell it
  const PrintResult result = printRange(*document, setup, first, last, copies);
  if (result != PrintResult::Printed || !out.commit()) return PrintResult::Failed;
  if (printed) *printed = sheets;
  return result;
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
  Platform::ReplacingFile out(file);
  if (!out.open()) return PdfResult::Failed;
  bool drawn = false;
  bool written = false;
  {
    PdfRenderer renderer(out.device());
    drawn = document.Render(renderer, PdfView(document), progress);
    written = renderer.ok();
  }
  // Dropped only once the writer has let go of the file, which it still writes as it ends.
  if (!drawn || !written) {
    // Nothing of a cancelled or failed output reaches the file's name.
    out.cancelWriting();
    return drawn ? PdfResult::Failed : PdfResult::Cancelled;
  }
  return out.commit() ? PdfResult::Written : PdfResult::Failed;
}

}  // namespace ReportKit
