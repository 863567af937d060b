// A print ends saying what it did: to a file, how many pages went where; a failure, why. A
// printer's own queue shows its job, and a cancelled dialog says nothing.
#pragma once

#include <QString>

class QPrinter;

namespace ReportKit {
class Document;
}

// Prints the document's pages on `setup` (ReportKit::PrintPages) and says the outcome; `where`
// names the command in an error's report. False when printing failed.
bool PrintAndSay(const ReportKit::Document* document, QPrinter& setup, bool landscape,
                 const QString& where);

// "1 page was printed to:\n<path>", "N pages were printed to:\n<path>".
QString PrintedToText(int pages, const QString& target);
