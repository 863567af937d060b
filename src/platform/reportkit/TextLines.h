// The lines a wrapped text of a report is set in. They are broken once, in the page's own units
// and the layout's font, so the row the layout grows holds them, and the screen at any zoom, the
// printer and the PDF set the same words on the same lines.
#pragma once

#include <QFont>
#include <QStringList>

namespace ReportKit {

class StyleSet;

// The style's face, weight and slant at its size in page units.
QFont LineBreakFont(const StyleSet& style);

// The text's lines at `width` page units: broken at its own line ends, then at blanks, and a
// word wider than the line where it must be, so no character is left out. Trailing blanks go.
QStringList WrappedLines(const QString& text, const StyleSet& style, double width);

// Page units from one line's top to the next one's.
double LineStep(const StyleSet& style);

}  // namespace ReportKit
