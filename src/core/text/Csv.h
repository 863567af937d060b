// Cells of delimited text for spreadsheets: quoted as RFC 4180 has it (embedded quotes
// doubled), and, in files, a cell that a spreadsheet would run as a formula made inert. Every
// CSV the program writes and the list copy to the clipboard build their cells here.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace Text {

// The cell between double quotes, each quote inside doubled.
QString csvQuote(const QString& cell);

// Whether a spreadsheet would take the cell as a formula: it begins with "=", "+", "-", "@",
// a tab or a carriage return and is not simply a number (such as -12.50 or -1,234.50 EUR).
bool csvLooksLikeFormula(const QString& cell);
// The cell with an apostrophe in front when it looks like a formula, so it shows as text.
QString csvInert(const QString& cell);

struct CsvOptions {
  QChar separator = u',';
  // Quote every cell, or only those that hold the separator, a quote or a line break.
  bool quoteAll = true;
  // Make formula-like cells inert (files; the clipboard copy keeps cells as they are).
  bool inertFormulas = true;
};

QString csvCell(const QString& cell, const CsvOptions& options = {});
// The cells joined by the separator, with a line feed at the end.
QString csvLine(const QStringList& cells, const CsvOptions& options = {});

}  // namespace Text
