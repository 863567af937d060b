// A report's columns sized by their texts: each column keeps the template's width while its
// widest cell fits; a cut column takes room from the columns that have more than their widest
// cell needs, then from the columns with nothing in any row down to their heading's first
// letter and "…", and only what no column can give leaves a text ending in "…".
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace ReportKit {

class DataTable;
class StyleSet;
struct Template;

struct Column {
  double left = 0;
  double width = 0;
  double need = 0;  // the widest cell or heading, in page units
  // What it gives way down to once no column has room beyond its need (-1: its need): a column
  // with nothing in any row of the report, its heading's first letter and "…".
  double least = -1;
};

// The columns laid out again, in the same order, keeping the gaps between them and the first
// column's left; unchanged when no column is cut. The room beyond the needs is given first, the
// room between a need and its least only while a column is still cut.
std::vector<Column> fitColumns(std::vector<Column> columns);

// The width a single-line text takes in the style at any preview scale: glyph advances are
// rounded per scale, so the widest of those (in page units) is what must fit.
double textNeed(const QString& text, const StyleSet& style);

// Per band, per item, the position the report lays the item out at: the detail band's
// single-line cells as columns, and every heading, total or cell of another band standing
// exactly over a column with it. Empty when every text fits where the template puts it.
using ItemPositions = std::vector<std::vector<QRectF>>;
ItemPositions fittedPositions(const Template& t, const DataTable* rows);

// The positions with each single-line text's cell as tall as its line at its size, as far as its
// band has room below it and no other text of the band stands there; what stays shorter has its
// text set smaller by the drawing. Returned as given when every line fits its cell.
ItemPositions fittedHeights(const Template& t, ItemPositions positions);

}  // namespace ReportKit
