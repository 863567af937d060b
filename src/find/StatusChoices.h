// Where Find's status choices stand. One under the other under their check box they take two
// rows of the form more than beside it, and on a short screen at a larger text size those rows
// are the result list's: it showed two rows while the form's right half stood blank beside them.
#pragma once

#include <QRect>
#include <array>

namespace Find {

struct StatusChoicePlaces {
  std::array<QRect, 3> choices;
  int freed = 0;  // how much higher the total, the buttons and the list stand
};

// The choices' places. `check` is the status check box's caption as it reads (its text's
// width), `stacked` the choices' places one under the other with `widths` their own widths.
// They stay so while the list, as it would be under them, shows `fewestRows` rows or more, or
// when the row does not hold them; else they stand in the check box's row after it, `gap`
// apart, ending before `rowEnd`, and the row under them (the total and the buttons, its top at
// `belowTop`) rises by what the two lower rows took, to `rowGap` under the check box's row at
// the most.
StatusChoicePlaces StatusChoicesPlaces(const QRect& check, const std::array<QRect, 3>& stacked,
                                       const std::array<int, 3>& widths, int gap, int rowEnd,
                                       int belowTop, int rowGap, int listRowsStacked,
                                       int fewestRows);

}  // namespace Find
