// Measuring a list's columns for the no-figure-cut rule (FigureWidths.h): the widest text of
// each column in the font the list draws it in, and what a list measured last, kept by the
// list's fitter so that fitting again after a resize or a sort reads no cell it read before.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <map>
#include <vector>

class CustomListBox;

namespace UI {

// The narrowest and widest advance of a printable ASCII character (space to tilde) in a font,
// over its plain, bold and italic styles: such a text's width lies between its length times each.
struct AsciiAdvances {
  qreal narrowest = 0;
  qreal widest = 0;
};
AsciiAdvances AsciiAdvancesOf(const QFont& font);
bool IsPrintableAscii(QStringView text);

// What a font's plain style tells of a text's width from its characters alone: whether every
// digit is as wide as "0" (then texts that differ in their digits alone are as wide), and the
// narrowest printable ASCII character's part of the widest character (a text shorter than the
// longest by more than that part can never be the wider of the two; 0 where nothing is known).
struct LengthBounds {
  bool digitsAsWide = false;
  double narrowestPart = 0;
};
LengthBounds LengthBoundsOf(const QFont& font);

// The widest text of each column, its heading included, in the font the list draws it in, with
// the cell's margins, in one walk over the rows.
std::vector<int> WidestCellWidths(const CustomListBox& list, const std::vector<int>& columns);

// The widest cell of each of a list's columns, headings left out, measured again only where the
// list's texts, rows or font changed since the last time (a list drawn from its owner's values
// that only added values after those it had measures only the rows added).
class ColumnMeasures {
 public:
  std::vector<int> widest(const CustomListBox& list, const std::vector<int>& columns);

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
};

}  // namespace UI
