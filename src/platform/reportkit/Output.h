// The output stage of a page's document: printing through the application's printer setup
// (the print dialog through the prompt service, each page fitted to the sheet, the chosen range
// and copies, the orientation of the run undone afterwards) and PDF files written whole or not
// at all.
#pragma once

#include <QString>
#include <functional>

#include "platform/reportkit/Document.h"

class QPrinter;

namespace ReportKit {

// The sheet in printer dots: its size, and its top-left corner measured from the printable
// area's (zero or negative).
struct Sheet {
  int pageWidth = 0;
  int pageHeight = 0;
  int pageLeft = 0;
  int pageTop = 0;
};
Sheet SheetOf(const QPrinter& printer);

// A page fitted to the sheet with its proportions kept, drawn from the sheet's corner.
View PrintView(double pageWidth, double pageHeight, const Sheet& sheet);
// The PDF's one view: the first page's size at scale 1.
View PdfView(const Document& document);

enum class PrintResult { NoPages, Cancelled, Printed, Failed };

// Prints the document's pages on the printer setup at up to 300 dpi in the orientation given;
// the setup's own orientation is back when the call returns, however it returns. No document or
// no pages: nothing is asked. `printed`, when given, hears the sheets printed, copies counted.
PrintResult PrintPages(const Document* document, QPrinter& setup, bool landscape,
                       int* printed = nullptr);

// Writes every page once at scale 1 into the file through a temporary file beside it, so a
// failed write leaves an older file of the name whole. False when the file was not written.
bool WritePdf(const Document& document, const QString& file);

// The same with its progress: `progress` hears the pages laid out so far while the layout
// runs (pages 0: their count not yet known), then the pages written and their count; false
// from it stops the writing, and no file of the name is made or changed.
enum class PdfResult { Written, Cancelled, Failed };
PdfResult WritePdf(const Document& document, const QString& file,
                   const std::function<bool(int done, int pages)>& progress);

}  // namespace ReportKit
