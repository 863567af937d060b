// What a font tells of a text's width from its characters alone: for measuring a list's columns
// (ColumnMeasure.h), and for the lists that ask whether the font's digits share one width.
#pragma once

#include <QFont>
#include <QStringView>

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

}  // namespace UI
