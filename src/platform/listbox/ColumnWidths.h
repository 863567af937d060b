// Column width texts of the list box ("40, *, 2*, 20%, 25%+10") and the layout that turns them
// into pixel widths for a given list width. Pure functions, so the rules are testable alone.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace Platform {

// One parsed width text: pixels + percent of the list width + shares of the space left over.
struct WidthExpression {
  double pixels = 0;
  double percent = 0;
  double stars = 0;
  bool valid = true;

  static WidthExpression parse(const QString& text);
  // The width without the star shares, for a list `total` pixels wide.
  double fixedWidth(int total) const { return pixels + percent * total / 100.0; }
};

// Splits "40, *, 2*" at its commas, trimming every piece.
QStringList splitColumnWidths(const QString& widthsText);

// The actual widths of `count` columns in a list `total` pixels wide. A column without a width
// text (or with a blank one) takes one share ("*"). Shares divide what the fixed and percent
// widths leave; minimum and maximum texts (blank: none) clamp each column, and a maximum of "0"
// hides it. Widths never go below 0; rounding leftovers go to the last share column.
std::vector<int> layoutColumnWidths(const QStringList& widths, const QStringList& minimums,
                                    const QStringList& maximums, int count, int total);

}  // namespace Platform
