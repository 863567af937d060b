// Measuring a list's columns for the no-figure-cut rule (FigureWidths.h): the widest text of
// each column in the font the list draws it in, and what a list measured last, kept by the
// list's fitter so that fitting again after a resize or a sort reads no cell it read before.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringView>
#include <map>
#include <vector>

#include "ui/FontAdvances.h"

class CustomListBox;

namespace UI {

// The widest text of each column, its heading included, in the font the list draws it in, with
// the cell's margins, in one walk over the rows.
std::vector<int> WidestCellWidths(const CustomListBox& list, const std::vector<int>& columns);

// The widest cell of each of a list's columns, headings left out, measured again only where the
// list's texts, rows or font changed since the last time (a list drawn from its owner's values
// that only added values after those it had measures only the rows added).
class ColumnMeasures {
 public:
  std::vector<int> widest(const CustomListBox& list, const std::vector<int>& columns);
  // Every cell's width of each column, headings left out, widest first, for a list short
  // enough to measure each of its cells (none for a longer one: it is weighed by its widest
  // alone); measured again only where its texts, rows or font changed.
  std::vector<QList<int>> cells(const CustomListBox& list, const std::vector<int>& columns);

 private:
  struct Kept {
    QString stamp;  // the texts, rows and font the width was measured on
    int width = 0;
    // Where the column was measured in parts: the font, and the owner's values before
    // prefixEnd (of its revision) whose widest was prefixWidth; prefixEnd -1 for none.
    QString look;
    quint64 prefixRevision = 0;
    int prefixEnd = -1;
    int prefixWidth = 0;
  };
  std::map<int, Kept> mKept;  // by column
  struct KeptCells {
    QString stamp;
    QList<int> widths;
  };
  std::map<int, KeptCells> mKeptCells;  // by column
  // By column, what it kept before its last measure, for texts that read again as they did then.
  std::map<int, Kept> mEarlier;
};

}  // namespace UI
